#pragma once

// Running a program of the build as a separate process, the way a user or a script runs it: its
// exit status, what it wrote on standard output and standard error.

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kelvo::testutil {

struct Outcome {
    int status = -1; // the exit status, or 128 + the signal that ended the process
    std::string out;
    std::string err;
};

// The whole file, byte for byte; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path &path);

// The lines of a text split at '\n': a last line without one counts, a text that ends in '\n'
// has no empty line after it.
std::vector<std::string> Lines(const std::string &text);

// What a started process writes to: standard output into the file out (made empty), standard
// error into the file err (made empty) or, with errIsTerminal, onto the terminal err names.
struct ProcessStreams {
    std::filesystem::path out;
    std::filesystem::path err;
    bool errIsTerminal = false;
};

// Starts the program with the arguments, in the folder dir (the test's own folder when dir is
// empty); the entries of env ("NAME=value") replace those of the test's environment with the same
// name or are added, and an entry "NAME" takes that variable away. The programs get a Dutch
// locale (LC_MESSAGES, LC_ALL empty) unless env names one. The process id, or -1 (and a test
// failure) when it cannot be started.
pid_t StartProcess(const std::string &program, const std::vector<std::string> &args,
                   const std::vector<std::string> &env, const std::filesystem::path &dir,
                   const ProcessStreams &streams);

// Waits for a started process to end; its exit status, or 128 + the signal that ended it.
int WaitForExit(pid_t pid);

// Runs the program to its end in the folder dir, its standard output and error written to
// stdout.txt and stderr.txt there and read back.
Outcome RunProcess(const std::string &program, const std::vector<std::string> &args,
                   const std::vector<std::string> &env, const std::filesystem::path &dir);

} // namespace kelvo::testutil
