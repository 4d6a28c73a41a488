#include "ribbon/ribbonstatefile.h"

#include <filesystem>

namespace kelvo {

namespace {

// A file (or a link to one); a folder of that name is no state.
bool Exists(const std::string &file)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

} // namespace

RibbonStateFiles FindRibbonStateFiles(const SettingsFolders &folders)
{
    const auto in = [](const std::string &folder, std::string_view name) {
        return folder + std::string(name);
    };
    // Beside the program when the state lies there under either name, else the user's folder.
    const bool beside =
        !folders.ProgramMap.empty() && (Exists(in(folders.ProgramMap, RibbonStateFileName)) ||
                                        Exists(in(folders.ProgramMap, FormerRibbonStateFileName)));
    const std::string &folder = beside ? folders.ProgramMap : folders.UserMap;

    RibbonStateFiles files;
    files.Write = in(folder, RibbonStateFileName);
    const std::string former = in(folder, FormerRibbonStateFileName);
    if (Exists(former)) {
        files.Former = former;
    }
    files.Read = Exists(files.Write) || files.Former.empty() ? files.Write : files.Former;
    return files;
}

bool RemoveFormerRibbonState(const RibbonStateFiles &files)
{
    if (files.Former.empty()) {
        return true;
    }
    std::error_code ec;
    std::filesystem::remove(files.Former, ec);
    return !ec;
}

} // namespace kelvo
