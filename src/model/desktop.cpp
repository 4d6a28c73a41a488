#include "model/desktop.h"

namespace kelvo {

TRecentList RecentNetwerken;
TRecentList RecentMacros;
TStringList CustomKleuren;
std::string RecentViewNaam;
std::string RecentReportNaam;
std::string DesktopFileNaam;
TWindowPlacement MainWindowPlacement;
TDateTime OnlineInfoDatum = 0.0;
TDateTime CompanyInfoDatum = 0.0;
std::string AvailableVersion;
bool IgnoreNoTypes = false;
TFtpTarget FtpTarget;

void ClearDesktopState()
{
    RecentNetwerken.clear();
    RecentMacros.clear();
    CustomKleuren.clear();
    RecentViewNaam.clear();
    RecentReportNaam.clear();
    DesktopFileNaam.clear();
    MainWindowPlacement = TWindowPlacement{};
    OnlineInfoDatum = 0.0;
    CompanyInfoDatum = 0.0;
    AvailableVersion.clear();
    IgnoreNoTypes = false;
    FtpTarget = TFtpTarget{};
}

} // namespace kelvo
