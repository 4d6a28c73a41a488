/*
 * Empties and counts the two global type lists and decides which workbooks should fill them. The
 * short FindTypeFiles supplies the current folder and the program's folder to the long one, where
 * a name from the options wins and the disk is searched only without one. ClearTypeLists keeps
 * GelezenTypen in step with the lists, which the two single clears do not touch.
 */
#include "typelib/typeutil.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "model/opties.h"

#include <filesystem>
#include <system_error>

namespace kelvo {

TGelezenTypen GelezenTypen;

void ClearKabeltypeLibrary()
{
    KabeltypeLibrary.clear();
}

void ClearPatroonTypeLibrary()
{
    PatroonTypeLibrary.clear();
}

void ClearTypeLists()
{
    ClearKabeltypeLibrary();
    ClearPatroonTypeLibrary();
    // Items1 and Items2 point into the lists just emptied, so they must be cleared in the same
    // call.
    GelezenTypen.FileNaam1.clear();
    GelezenTypen.FileNaam2.clear();
    GelezenTypen.Items1.clear();
    GelezenTypen.Items2.clear();
}

std::string ProgramFolder()
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return {};
    return exe.parent_path().string();
}

std::string InstalledDataFolder(const std::string &programFolder)
{
    if (programFolder.empty())
        return {};
    std::filesystem::path folder = std::filesystem::path(programFolder).lexically_normal();
    // "/usr/bin/" has an empty last part, so the slash goes first; otherwise the parent would be
    // "/usr/bin" instead of "/usr".
    if (!folder.has_filename())
        folder = folder.parent_path();
    return (folder.parent_path() / "share" / "kelvo").string();
}

void FindTypeFiles(std::string &file1, std::string &file2, const std::string &currentFolder,
                   const std::string &programFolder)
{
    file1.clear();
    file2.clear();
    const std::string typeFile1 = GlobalOptions ? GlobalOptions->TypeFile1 : std::string();
    const std::string typeFile2 = GlobalOptions ? GlobalOptions->TypeFile2 : std::string();

    if (IsBlank(typeFile1)) {
        for (const std::string &folder :
             {currentFolder, programFolder, InstalledDataFolder(programFolder)}) {
            if (folder.empty())
                continue;
            bool found = false;
            // Within a folder the xlsx wins, but an xls in an earlier folder beats an xlsx in a
            // later one.
            for (const char *name : {"Kabels.xlsx", "Kabels.xls"}) {
                std::string candidate = IncludeTrailingDelimiter(folder) + name;
                std::error_code ec;
                if (std::filesystem::exists(candidate, ec)) {
                    file1 = candidate;
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
    } else {
        file1 = Trim(typeFile1);
    }
    if (!IsBlank(typeFile2))
        file2 = Trim(typeFile2);
}

void FindTypeFiles(std::string &file1, std::string &file2)
{
    std::error_code ec;
    std::string current = std::filesystem::current_path(ec).string();
    FindTypeFiles(file1, file2, ec ? std::string() : current, ProgramFolder());
}

int32_t TypeCount()
{
    return static_cast<int32_t>(KabeltypeLibrary.size() + PatroonTypeLibrary.size());
}

} // namespace kelvo
