#include "base/commandline.h"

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

} // namespace kelvo::commandline
