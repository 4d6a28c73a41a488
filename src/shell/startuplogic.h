#pragma once

// Pure pieces of start-up and of the version and update checks: where the main window goes,
// which files the command line names, what a version page says and whether an update in the
// company folder may be offered.

#include "model/desktop.h"
#include "settings/folders.h"
#include "shell/mainports.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// Where the main window goes at start-up. A stored placement that lies wholly off the desktop
// loses its size. With a size, a maximised window is placed 100 pixels in from the stored
// corner and 200 smaller, so restoring it gives a smaller window; a plain one where it was.
struct MainWindowPlacementPlan {
    bool Place = false; // else the window keeps its designed size where the desktop puts it
    WindowRect Rect;
    bool Maximize = false;
};
MainWindowPlacementPlan PlanMainWindowPlacement(TWindowPlacement stored, const WindowRect &desktop);

// The locations the first command-line argument names: "#1" to "#9" an entry of the recent list
// (a web address or an existing file), then the argument itself as a web address, an existing
// file, a file in the locations folder (its %NAME% references expanded), or a folder, whose
// location files (".kln" in any letter case, hidden files skipped) come sorted by name.
std::vector<std::string> CommandLineNames(const std::string &argument, const TRecentList &recent,
                                          const std::string &locationsFolder);
// The file the first command-line argument means: the recent entry of "#1" to "#9", else the
// argument itself.
std::string CommandLineTarget(const std::string &argument, const TRecentList &recent);

// The version text of the start of a version page: at most the first 64 bytes, the first line
// trimmed, digits and dots only, every part a number. Nothing for anything else.
std::optional<std::string> ParseVersionText(std::string_view pageStart);
// Compares versions part by part as numbers, a missing part counting as 0: <0, 0 or >0.
int CompareVersions(std::string_view a, std::string_view b);

// The address of the version page under the web site named in the configuration file
// ([Internet] Website); empty when none is configured.
std::string VersionPageAddress(const SettingsFolders &folders);

// An update of the program lies in the company folder: the program file under the running
// program's name, more than a day newer than the running one, beside the script update.sh.
// Only files (and a folder) that belong to root or this user and that nobody else may write
// count. script is set whenever CompanyInfoFile is set.
bool FindProgramUpdate(const std::string &companyInfoFile, const std::string &programFile,
                       std::string &candidate, std::string &script);

// True when the file (or folder) belongs to root or this user and neither its group nor
// others may write it.
bool IsTrustedUpdateFile(const std::string &path);

} // namespace kelvo
