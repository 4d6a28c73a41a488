#include "base/commandline.h"

#include "base/utils.h"
#include "base/vertaal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace kelvo::commandline {

Request FindRequest(const std::vector<std::string> &argv, std::span<const ValueOption> valueOptions)
{
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string &arg = argv[i];
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-h") {
            return Request::Help;
        }
        if (arg == "--version") {
            return Request::Version;
        }
        for (const ValueOption &option : valueOptions) {
            if (arg == option.Name) {
                i += static_cast<std::size_t>(option.Values);
                break;
            }
        }
    }
    return Request::Work;
}

std::string VersionLine(std::string_view program, std::string_view version)
{
    return std::string(program) + " (Kelvo) " + std::string(version);
}

std::string UnknownOptionProblem(std::string_view option)
{
    return WithArg(vertaal("commandline", "Onbekende optie: %1."), std::string(option));
}

std::string MissingValueProblem(std::string_view option)
{
    return WithArg(vertaal("commandline", "Waarde ontbreekt bij %1."), std::string(option));
}

std::string EmptyArgumentProblem(std::size_t number)
{
    return vertaal("kelvo-rate", "Leeg argument") + " (" + vertaal("kelvo-rate", "argument") + " " +
           std::to_string(number) + ").";
}

const std::string *PassedArguments::ValueOf(std::string_view name) const
{
    const std::string *found = nullptr;
    for (const auto &[option, value] : Values) {
        if (option == name) {
            found = &value;
        }
    }
    return found;
}

PassedArguments ReadPassedArguments(const std::vector<std::string> &arguments,
                                    std::span<const PassedOption> passed)
{
    PassedArguments read;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &arg = arguments[i];
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            if (read.Asked == Request::Work) {
                read.Asked = arg == "--version" ? Request::Version : Request::Help;
            }
            continue;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            continue;
        }
        std::string_view name(arg);
        name.remove_prefix(name.starts_with("--") ? 2 : 1);
        const std::size_t equals = name.find('=');
        name = name.substr(0, equals);
        const auto option = std::find_if(passed.begin(), passed.end(),
                                         [&](const PassedOption &o) { return o.Name == name; });
        if (option == passed.end()) {
            if (read.Problem.empty()) {
                read.Problem = UnknownOptionProblem(arg);
            }
            continue;
        }
        if (!option->TakesValue) {
            continue;
        }
        if (equals != std::string_view::npos) {
            read.Values.emplace_back(option->Name, std::string(arg, arg.find('=') + 1));
        } else if (i + 1 < arguments.size()) {
            read.Values.emplace_back(option->Name, arguments[++i]);
        } else if (read.Problem.empty()) {
            read.Problem = MissingValueProblem(arg);
        }
    }
    return read;
}

void HoldClosedOutputStreams()
{
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (held >= 0 && held != fd) {
                ::dup2(held, fd);
                ::close(held);
            }
        }
    }
}

bool WriteStandardOutput(std::string_view text, int &error)
{
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                         std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    error = written ? 0 : (errno != 0 ? errno : EIO);
    return written;
}

int AnswerOnStandardOutput(std::string_view text, std::string_view failure, std::string_view where)
{
    int error = 0;
    if (WriteStandardOutput(text, error)) {
        return ExitOk;
    }
    std::fprintf(stderr, "%.*s %.*s: %s.\n", static_cast<int>(failure.size()), failure.data(),
                 static_cast<int>(where.size()), where.data(), std::strerror(error));
    return ExitWriteFailed;
}

} // namespace kelvo::commandline
