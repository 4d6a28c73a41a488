#include "editing/sendports.h"

#include "base/download.h"
#include "base/fileutils.h"
#include "base/safefile.h"
#include "editing/currentoptions.h"
#include "locationfile/savenetwerk.h"
#include "model/opties.h"

#include <chrono>

namespace kelvo {

std::string TimedBackupNames::Claim(const void *owner, const std::string &folder,
                                    const std::string &name,
                                    const std::function<bool(const std::string &)> &taken)
{
    Release(owner);
    const std::size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (int n = 1;; ++n) {
        const std::string path =
            folder + (n == 1 ? name : stem + " (" + std::to_string(n) + ")" + extension);
        if (held_.count(path) == 0 && !(taken && taken(path))) {
            held_.emplace(path, owner);
            return path;
        }
    }
}

void TimedBackupNames::Release(const void *owner)
{
    std::erase_if(held_, [owner](const auto &entry) { return entry.second == owner; });
}

std::string MakeSendName(const std::string &caption, const std::tm &moment)
{
    std::string name = ExtractFileNameOrUrl(caption);
    if (!AppExtension.empty() && name.ends_with(AppExtension)) {
        name.resize(name.size() - AppExtension.size());
    }
    using namespace std::chrono;
    const year_month_day date{year{moment.tm_year + 1900},
                              month{static_cast<unsigned>(moment.tm_mon + 1)},
                              day{static_cast<unsigned>(moment.tm_mday)}};
    const auto days = (sys_days{date} - sys_days{year{2000} / January / 1}).count();
    const long seconds = moment.tm_hour * 3600L + moment.tm_min * 60L + moment.tm_sec;
    return name + " " + std::to_string(days) + "_" + std::to_string(seconds) + AppExtension;
}

std::string TimedBackupName(const std::string &name)
{
    return "~" + ReplaceExtension(name, BackupExtension);
}

std::string TimedBackupFolder()
{
    const std::string &option = CurrentOptions().Dir_Backup;
    if (!option.empty()) {
        return IncludeTrailingDelimiter(option);
    }
    const std::string data = DataFolder();
    return data.empty() ? std::string() : data + "/backup/";
}

} // namespace kelvo
