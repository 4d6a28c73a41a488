#include "shell/startuplogic.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "model/opties.h"
#include "settings/ini.h"
#include "settings/meminifiles.h"
#include "settings/shellinfo.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvo {

namespace fs = std::filesystem;

MainWindowPlacementPlan PlanMainWindowPlacement(TWindowPlacement stored, const WindowRect &desktop)
{
    if (stored.Left > desktop.Left + desktop.Width)
        stored.Width = 0;
    if (stored.Top > desktop.Top + desktop.Height)
        stored.Height = 0;
    if (stored.Left + stored.Width < desktop.Left)
        stored.Width = 0;
    if (stored.Top + stored.Height < desktop.Top)
        stored.Height = 0;
    MainWindowPlacementPlan plan;
    if (stored.Width > 0 && stored.Height > 0) {
        plan.Place = true;
        if (stored.Maximized)
            plan.Rect = {stored.Left + 100, stored.Top + 100, stored.Width - 200,
                         stored.Height - 200};
        else
            plan.Rect = {stored.Left, stored.Top, stored.Width, stored.Height};
    }
    plan.Maximize = stored.Maximized;
    return plan;
}

namespace {

bool IsExistingFile(const std::string &name)
{
    std::error_code ec;
    return !name.empty() && fs::is_regular_file(name, ec);
}

} // namespace

std::vector<std::string> CommandLineNames(const std::string &argument, const TRecentList &recent,
                                          const std::string &locationsFolder)
{
    std::vector<std::string> names;
    if (argument.empty())
        return names;
    for (std::size_t n = 1; n <= 9; ++n) {
        if (argument == "#" + std::to_string(n) && recent.size() >= n) {
            const std::string &entry = recent[n - 1].Naam;
            if (IsUrl(entry) || IsExistingFile(entry))
                names.push_back(entry);
        }
    }
    const std::string inLocations =
        IncludeTrailingDelimiter(ExpandEnvVars(locationsFolder)) + argument;
    std::error_code ec;
    // Files by their whole name: the recent list keeps them, and it is read again from other
    // folders.
    if (IsUrl(argument) || IsExistingFile(argument)) {
        names.push_back(AbsoluteFileName(argument));
    } else if (IsExistingFile(inLocations)) {
        names.push_back(AbsoluteFileName(inLocations));
    } else if (fs::is_directory(argument, ec)) {
        std::vector<std::string> files;
        for (const auto &entry : fs::directory_iterator(argument, ec)) {
            const std::string name = entry.path().filename().string();
            std::error_code fileEc;
            if (name.empty() || name[0] == '.' || !entry.is_regular_file(fileEc))
                continue;
            if (SameTextAscii(entry.path().extension().string(), AppExtension))
                files.push_back(name);
        }
        std::sort(files.begin(), files.end());
        for (const std::string &file : files)
            names.push_back(AbsoluteFileName(IncludeTrailingDelimiter(argument) + file));
    }
    return names;
}

std::string CommandLineTarget(const std::string &argument, const TRecentList &recent)
{
    for (std::size_t n = 1; n <= recent.size() && n <= 9; ++n)
        if (argument == "#" + std::to_string(n))
            return recent[n - 1].Naam;
    return argument;
}

std::optional<std::string> ParseVersionText(std::string_view pageStart)
{
    pageStart = pageStart.substr(0, 64);
    const auto end = pageStart.find_first_of("\r\n");
    const std::string line = Trim(pageStart.substr(0, end));
    if (line.empty() || line.front() == '.' || line.back() == '.' ||
        line.find("..") != std::string::npos)
        return std::nullopt;
    for (char c : line)
        if (!(c == '.' || (c >= '0' && c <= '9')))
            return std::nullopt;
    return line;
}

int CompareVersions(std::string_view a, std::string_view b)
{
    auto nextPart = [](std::string_view &s) {
        std::uint64_t value = 0;
        std::size_t i = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            value = std::min<std::uint64_t>(value * 10 + static_cast<unsigned>(s[i] - '0'),
                                            1'000'000'000'000ULL);
        // The rest of a part that is not a number (a suffix) does not count.
        while (i < s.size() && s[i] != '.')
            ++i;
        s.remove_prefix(i < s.size() ? i + 1 : i);
        return value;
    };
    while (!a.empty() || !b.empty()) {
        const std::uint64_t x = nextPart(a);
        const std::uint64_t y = nextPart(b);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

std::string VersionPageAddress(const SettingsFolders &folders)
{
    const std::string site = WebsiteAddress(folders);
    if (site.empty())
        return {};
    return site + "online/" + AppName + ".html";
}

bool IsTrustedUpdateFile(const std::string &path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return false;
    if (st.st_uid != 0 && st.st_uid != ::geteuid())
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool FindProgramUpdate(const std::string &companyInfoFile, const std::string &programFile,
                       std::string &candidate, std::string &script)
{
    candidate.clear();
    script.clear();
    if (IsBlank(companyInfoFile))
        return false;
    const std::string folder = IncludeTrailingDelimiter(fs::path(companyInfoFile).parent_path());
    candidate = folder + fs::path(programFile).filename().string();
    script = folder + "update.sh";
    if (!IsExistingFile(candidate) || !IsExistingFile(script))
        return false;
    std::error_code ec;
    const auto candidateTime = fs::last_write_time(candidate, ec);
    if (ec)
        return false;
    const auto programTime = fs::last_write_time(programFile, ec);
    if (ec)
        return false;
    if (candidateTime - programTime <= std::chrono::hours(24))
        return false;
    return IsTrustedUpdateFile(candidate) && IsTrustedUpdateFile(script) &&
           IsTrustedUpdateFile(folder);
}

} // namespace kelvo
