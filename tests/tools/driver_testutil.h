#pragma once

// Running a development driver as a separate program, in a temporary folder of the test's own,
// with its exit status, standard output and standard error.

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

namespace kelvo::testutil {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A test with a temporary folder named after the prefix, the process and the test, made empty
// before the test and removed after it.
class DriverTest : public ::testing::Test {
protected:
    explicit DriverTest(std::string prefix) : m_prefix(std::move(prefix)) {}

    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_dir = std::filesystem::temp_directory_path() /
                (m_prefix + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Runs the program in the temporary folder (so that no workbook of the test's own folder is
    // found as the type library) with the arguments; extra environment entries ("NAME=value")
    // replace those of the test.
    Outcome RunDriver(const char *program, const std::vector<std::string> &args,
                      const std::vector<std::string> &env)
    {
        const std::filesystem::path out = m_dir / "stdout.txt";
        const std::filesystem::path err = m_dir / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);

        std::vector<std::string> argStrings{program};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (auto &a : argStrings) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);

        std::vector<std::string> envStrings;
        for (char **e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            const std::string key = entry.substr(0, entry.find('='));
            const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string &x) {
                return x.substr(0, x.find('=')) == key;
            });
            if (!replaced) {
                envStrings.push_back(entry);
            }
        }
        envStrings.insert(envStrings.end(), env.begin(), env.end());
        std::vector<char *> envp;
        for (auto &e : envStrings) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);

        const std::filesystem::path previous = std::filesystem::current_path();
        std::filesystem::current_path(m_dir);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data());
        std::filesystem::current_path(previous);
        posix_spawn_file_actions_destroy(&actions);

        Outcome outcome;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program;
            return outcome;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.out = ReadWholeFile(out);
        outcome.err = ReadWholeFile(err);
        return outcome;
    }

    std::filesystem::path m_dir;

private:
    std::string m_prefix;
};

} // namespace kelvo::testutil
