#include "locationfile/savenetwerk.h"

#include "locationfile/savek24.h"

namespace kelvo {

std::string BackupFileName(const std::string &fileName)
{
    return ReplaceExtension(fileName, BackupExtension);
}

namespace {

ReplaceFileOptions LocationFileOptions(bool verify, bool hardLinks, bool backupRequired,
                                       const SafeFileSystemCalls *system)
{
    ReplaceFileOptions options;
    options.BackupExtension = std::string(BackupExtension);
    options.HardLinks = hardLinks;
    options.BackupRequired = backupRequired;
    options.Verify = verify;
    options.System = system;
    return options;
}

} // namespace

bool ReplaceFileContent(const std::string &fileName, std::string_view content, bool verify,
                        std::string &reason, std::string &backupProblem, bool hardLinks,
                        const SafeFileSystemCalls *system)
{
    return ReplaceFileSafely(fileName, content,
                             LocationFileOptions(verify, hardLinks, false, system), reason,
                             backupProblem);
}

bool ReplaceFileContent(const std::string &fileName, std::string_view content, bool verify,
                        std::string &reason, bool hardLinks, const SafeFileSystemCalls *system)
{
    return ReplaceFileSafely(fileName, content,
                             LocationFileOptions(verify, hardLinks, true, system), reason);
}

bool ReplaceFileContent(const std::string &fileName, std::string_view content, bool verify)
{
    std::string reason;
    return ReplaceFileContent(fileName, content, verify, reason);
}

bool SaveNetwerk(const TNetwerk &netwerk, const std::string &fileName, std::int32_t format,
                 bool verify, std::string &reason, std::string &backupProblem)
{
    reason.clear();
    backupProblem.clear();
    if (format != FormatK24) {
        return false;
    }
    return SaveNetwerkK24(netwerk, fileName, verify, reason, backupProblem);
}

bool SaveNetwerk(const TNetwerk &netwerk, const std::string &fileName, std::int32_t format,
                 bool verify, std::string &reason)
{
    reason.clear();
    if (format != FormatK24) {
        return false;
    }
    return SaveNetwerkK24(netwerk, fileName, verify, reason);
}

bool SaveNetwerk(const TNetwerk &netwerk, const std::string &fileName, std::int32_t format,
                 bool verify)
{
    std::string reason;
    return SaveNetwerk(netwerk, fileName, format, verify, reason);
}

} // namespace kelvo
