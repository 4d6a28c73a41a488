#include "base/commandline.h"

#include "base/utils.h"
#include "base/vertaal.h"

#include <algorithm>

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

} // namespace kelvo::commandline
