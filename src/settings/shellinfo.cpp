#include "settings/shellinfo.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "model/opties.h"
#include "settings/ini.h"
#include "settings/meminifiles.h"

#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace kelvo {

std::string WebsiteAddress(const SettingsFolders &folders)
{
    const TMemIniFile ini(ConfigFileNaam(folders));
    const std::string site = Trim(ini.ReadString("Internet", "Website", ""));
    return site.empty() ? std::string() : IncludeTrailingDelimiter(site);
}

std::string OnlineLanguageCode(int taal, const std::string &systemLanguage)
{
    switch (taal) {
    case -1:
        if (systemLanguage == "de")
            return "DE";
        if (systemLanguage == "nl")
            return "NL";
        return "EN";
    case 0:
        return "NL";
    case 1:
        return "EN";
    case 2:
        return "DE";
    default:
        return {};
    }
}

std::string OnlinePageAddress(const std::string &website, int taal,
                              const std::string &systemLanguage)
{
    if (website.empty())
        return {};
    return IncludeTrailingDelimiter(website) + "online/" + AppName + "_" +
           std::to_string(AppVersionMajor) + "." + std::to_string(AppVersionMinor) + "." +
           std::to_string(AppVersionRelease) + "." + std::to_string(AppVersionBuild) +
           AppVersionSuffix + "_" + OnlineLanguageCode(taal, systemLanguage) + ".html";
}

std::string SplashVersionText(const std::string &systemLanguage)
{
    return (systemLanguage == "nl" ? "Versie " : "Version ") + AppVersionText;
}

std::string SplashStatusText(int status, const std::string &systemLanguage,
                             const std::string &current)
{
    switch (status) {
    case 0:
        return {};
    case 1:
        if (systemLanguage == "nl")
            return "Types inlezen...";
        if (systemLanguage == "de")
            return "Typen einlesen...";
        return "Reading types...";
    default:
        return current;
    }
}

bool CompanyInfoDue(const std::string &companyInfoFile, TDateTime fileTime, TDateTime shownDate)
{
    return !IsBlank(companyInfoFile) && fileTime > shownDate;
}

TDateTime CompanyInfoShownDate(TDateTime now, TDateTime fileTime)
{
    return fileTime > now ? fileTime : now;
}

namespace {

// Seconds since 1970 (UTC) as a local date and time in days since 30 December 1899.
TDateTime LocalDateTime(std::time_t seconds, long long nanoseconds)
{
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return 0.0;
    TDateTime date = 0.0;
    if (!TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date))
        return 0.0;
    const double secondsOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                                static_cast<double>(nanoseconds) / 1e9;
    return date + secondsOfDay / 86400.0;
}

} // namespace

bool FileModificationDate(const std::string &fileName, TDateTime &date)
{
    std::error_code ec;
    if (fileName.empty() || !std::filesystem::exists(fileName, ec))
        return false;
    const auto time = std::filesystem::last_write_time(fileName, ec);
    if (ec)
        return false;
    const auto system = std::chrono::file_clock::to_sys(time);
    const auto since = system.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
    date = LocalDateTime(static_cast<std::time_t>(seconds.count()), nanos.count());
    return date != 0.0;
}

TDateTime NowDateTime()
{
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
    return LocalDateTime(static_cast<std::time_t>(seconds.count()), nanos.count());
}

HelpTopics ReadHelpTopics(const std::string &folder)
{
    HelpTopics topics;
    if (folder.empty())
        return topics;
    topics.Folder = IncludeTrailingDelimiter(folder);
    const TMemIniFile ini(topics.Folder + "contexts.ini");
    TStringList keys;
    ini.ReadSection("Contexts", keys);
    for (const std::string &key : keys) {
        const std::string trimmed = Trim(key);
        int number = 0;
        const auto [end, error] =
            std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), number);
        if (error != std::errc() || end != trimmed.data() + trimmed.size())
            continue;
        const std::string page = Trim(ini.ReadString("Contexts", key, ""));
        // Only a page of the folder itself: no path may lead out of it.
        if (page.empty() || page.find('/') != std::string::npos ||
            page.find('\\') != std::string::npos || page.starts_with("."))
            continue;
        topics.Pages[number] = page;
    }
    return topics;
}

std::string HelpPageFor(const HelpTopics &topics, int command, int data,
                        const std::string &language)
{
    if (topics.Folder.empty())
        return {};
    const std::string folder = topics.Folder + (language.empty() ? "" : language + "/");
    switch (command) {
    case HelpContext:
    case HelpContextPopup: {
        auto it = topics.Pages.find(data);
        return folder + (it != topics.Pages.end() ? it->second : HelpContentsPage);
    }
    case HelpContents:
        return folder + HelpContentsPage;
    default:
        return {};
    }
}

} // namespace kelvo
