#pragma once

#include "model/data.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

// State of the desktop kept between runs in the desktop file (read and written by the
// settings code). Everything starts empty or zero.

// A line of a recent-files list: the file and its object value (1 = pinned).
struct TRecentItem {
    std::string Naam;
    std::int32_t Waarde = 0;
    bool operator==(const TRecentItem &) const = default;
};
using TRecentList = std::vector<TRecentItem>;

struct TWindowPlacement {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool Maximized = false;
};

// Where a location is uploaded by FTP.
struct TFtpTarget {
    std::string Host;
    std::string UserName;
    std::string Password;
    std::string Path;
};

extern TRecentList RecentNetwerken; // recently opened location files (at most 15 are stored)
extern TRecentList RecentMacros;    // recently used macro files
extern TStringList CustomKleuren;   // custom colours of the colour dialogs, name=value lines
extern std::string RecentViewNaam;
extern std::string RecentReportNaam;
extern std::string DesktopFileNaam;
extern TWindowPlacement MainWindowPlacement;
extern TDateTime OnlineInfoDatum;
extern TDateTime CompanyInfoDatum;
extern std::string AvailableVersion; // the newer version last announced to the user
extern bool IgnoreNoTypes;           // do not warn when no cable types were read
extern TFtpTarget FtpTarget;

// Empties the lists and clears every desktop value.
void ClearDesktopState();

} // namespace kelvo
