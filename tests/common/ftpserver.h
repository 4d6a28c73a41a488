#pragma once

// An FTP server of the test's own on 127.0.0.1 (tests/data/base/ftpserver.py, which needs
// python3-pyftpdlib and python3-openssl): plain FTP, explicit TLS or implicit TLS, one user, one
// folder in the test's temporary folder, a free port. The server runs while the object lives; it
// stops when its standard input closes, so a test that dies takes it along.

#include "safetynet.h"
#include "testfiles.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace kelvo::testutil {

inline std::string FtpServerScript()
{
    return std::string(KELVO_TEST_DATA_DIR) + "/base/ftpserver.py";
}

// Runs /usr/bin/python3 with the arguments; its output goes to the log file. The write end of a
// pipe to its standard input comes back in stdinWrite (-1 when it should read nothing).
inline pid_t SpawnPython(const std::vector<std::string> &arguments, const std::string &logFile,
                         int *stdinWrite)
{
    std::vector<std::string> argv{"/usr/bin/python3"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char *> args;
    for (std::string &a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);

    int fds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdinWrite != nullptr && ::pipe2(fds, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (fds[0] >= 0)
        ::close(fds[0]);
    if (stdinWrite != nullptr)
        *stdinWrite = fds[1];
    return rc == 0 ? pid : -1;
}

// Writes a self-signed certificate with its key for the names ("DNS:localhost",
// "IP:127.0.0.1"); false with the script's output in error.
inline bool MakeTestCertificate(const std::filesystem::path &certFile,
                                const std::vector<std::string> &names, std::string &error)
{
    const std::string log = certFile.string() + ".log";
    std::vector<std::string> arguments{FtpServerScript(), "--cert", certFile.string(),
                                       "--make-cert"};
    arguments.insert(arguments.end(), names.begin(), names.end());
    const pid_t pid = SpawnPython(arguments, log, nullptr);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        error = "certificate not made: " + ReadFile(log);
        return false;
    }
    return true;
}

class TestFtpServer {
public:
    struct Options {
        std::string Mode = "plain"; // "plain", "explicit" or "implicit"
        std::filesystem::path CertFile;
        bool NoReplace = false; // rename refuses to replace an existing file
        bool Hold = false;      // a data connection is never granted (plain mode)
        std::string User = "kelvo";
        std::string Password = "geheim";
    };

    TestFtpServer() = default;
    TestFtpServer(const TestFtpServer &) = delete;
    TestFtpServer &operator=(const TestFtpServer &) = delete;
    ~TestFtpServer() { Stop(); }

    // Starts the server over root (made when missing) with its files in folder; false with the
    // reason when it does not come up.
    bool Start(const std::filesystem::path &folder, const Options &options, std::string &error)
    {
        root_ = folder / "ftproot";
        std::filesystem::create_directories(root_);
        const std::filesystem::path portFile = folder / ("ftpport-" + options.Mode);
        log_ = folder / ("ftpserver-" + options.Mode + ".log");
        std::filesystem::remove(portFile);
        std::vector<std::string> arguments{
            FtpServerScript(), "--root", root_.string(), "--port-file", portFile.string(), "--mode",
            options.Mode,      "--user", options.User,   "--password",  options.Password};
        if (!options.CertFile.empty()) {
            arguments.push_back("--cert");
            arguments.push_back(options.CertFile.string());
        }
        if (options.NoReplace)
            arguments.push_back("--no-replace");
        if (options.Hold)
            arguments.push_back("--hold");
        pid_ = SpawnPython(arguments, log_.string(), &stdin_);
        if (pid_ < 0) {
            error = "python3 could not be started";
            return false;
        }
        // The server says its port once it listens. The limit is only a safety net against a
        // server that hangs; a server that fails ends at once.
        const auto deadline = std::chrono::steady_clock::now() + testutil::SafetyNet;
        while (!std::filesystem::exists(portFile)) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                error = "the FTP server ended: " + ReadFile(log_.string());
                return false;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                error = "the FTP server did not start: " + ReadFile(log_.string());
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        port_ = std::stoi(ReadFile(portFile.string()));
        return true;
    }

    void Stop()
    {
        if (stdin_ >= 0) {
            ::close(stdin_);
            stdin_ = -1;
        }
        if (pid_ > 0) {
            // Closing its input ends the server; a kill makes sure.
            int status = 0;
            bool ended = false;
            for (int i = 0; i < 500 && !ended; ++i) {
                ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
                if (!ended)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            if (!ended) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
            pid_ = -1;
        }
    }

    int Port() const { return port_; }
    const std::filesystem::path &Root() const { return root_; }
    std::string Log() const { return ReadFile(log_.string()); }
    // "127.0.0.1:port", optionally behind a scheme.
    std::string Host(const std::string &scheme = "") const
    {
        return scheme + "127.0.0.1:" + std::to_string(port_);
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
    std::filesystem::path root_;
    std::filesystem::path log_;
};

} // namespace kelvo::testutil
