/*
 * Starts a program with posix_spawn, sends its output to files and turns the way it ended into one
 * number. RunProcess is the whole path: StartProcess builds the argument and environment arrays
 * and spawns, WaitForExit collects the process, and only then are the two files read, since a
 * running process may still be writing. A caller that needs the process while it runs calls the
 * first two itself and passes on the process id.
 */
#include "run_process.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace kelvo::testutil {

namespace {

// Pointers to the strings followed by a null pointer, as argv and envp are passed.
std::vector<char *> NullTerminated(std::vector<std::string> &strings)
{
    // The pointers lead into the strings' own buffers, so the vector passed in must outlive the
    // result and stay unchanged while it is used.
    std::vector<char *> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string &s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// The test's environment with the entries of env in place of those of the same name; an entry
// without "=" only takes the variable of its name away. The programs speak Dutch, as the tests
// expect them to, unless env names (or takes away) LC_ALL or LC_MESSAGES.
std::vector<std::string> Environment(const std::vector<std::string> &given)
{
    // Without "=" find gives npos and substr keeps the whole entry, so "LC_ALL" and "LC_ALL=C"
    // have the same key.
    const auto key = [](const std::string &x) { return x.substr(0, x.find('=')); };
    std::vector<std::string> env = given;
    // LC_ALL is emptied because a value in it would override LC_MESSAGES. An entry "LC_ALL"
    // without "=" counts as naming it, so no default is added.
    for (const std::string language : {"LC_ALL=", "LC_MESSAGES=nl_NL.UTF-8"}) {
        if (std::none_of(env.begin(), env.end(),
                         [&](const std::string &x) { return key(x) == key(language); })) {
            env.emplace_back(language);
        }
    }
    std::vector<std::string> entries;
    for (char **e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string &x) {
            return key(x) == key(entry);
        });
        if (!replaced) {
            entries.push_back(entry);
        }
    }
    // Entries without "=" have done their work by holding back the inherited variable and are not
    // passed on.
    std::copy_if(env.begin(), env.end(), std::back_inserter(entries),
                 [](const std::string &x) { return x.find('=') != std::string::npos; });
    return entries;
}

} // namespace

std::string ReadWholeFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that did not open yields no characters, so the text stays empty.
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // "a\n\nb" gives "a", "" and "b"; an empty text gives no lines.
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

pid_t StartProcess(const std::string &program, const std::vector<std::string> &args,
                   const std::vector<std::string> &env, const std::filesystem::path &dir,
                   const ProcessStreams &streams)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, streams.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    if (streams.errIsTerminal) {
        // O_NOCTTY keeps the terminal from becoming the controlling one.
        posix_spawn_file_actions_addopen(&actions, 2, streams.err.c_str(), O_RDWR | O_NOCTTY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, streams.err.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }

    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    const std::vector<char *> argv = NullTerminated(argStrings);
    std::vector<std::string> envStrings = Environment(env);
    const std::vector<char *> envp = NullTerminated(envStrings);

    const std::filesystem::path previous = std::filesystem::current_path();
    if (!dir.empty()) {
        // The child inherits this folder, so a relative program or stream path is resolved against
        // dir.
        std::filesystem::current_path(dir);
    }
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    if (!dir.empty()) {
        // The working directory belongs to the whole test process, so it is put back whether or
        // not the spawn succeeded.
        std::filesystem::current_path(previous);
    }
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, not -1.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return -1;
    }
    return pid;
}

int WaitForExit(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    // Exit status 3 gives 3; an abort, signal 6, gives 134, as a shell reports it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

Outcome RunProcess(const std::string &program, const std::vector<std::string> &args,
                   const std::vector<std::string> &env, const std::filesystem::path &dir)
{
    const ProcessStreams streams{dir / "stdout.txt", dir / "stderr.txt", false};
    Outcome outcome;
    const pid_t pid = StartProcess(program, args, env, dir, streams);
    if (pid < 0) {
        // Status stays -1 and the files are not read, so output left by an earlier run in dir is
        // not taken for this one's.
        return outcome;
    }
    outcome.status = WaitForExit(pid);
    outcome.out = ReadWholeFile(streams.out);
    outcome.err = ReadWholeFile(streams.err);
    return outcome;
}

} // namespace kelvo::testutil
