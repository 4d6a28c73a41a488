#pragma once

// Where the main window keeps the user's ribbon between runs: the quick access toolbar as the
// user chose it and whether the ribbon is collapsed.
//
// The file is kelvoRibbon.xml in the user's settings folder, or beside the program when an
// installation puts one there (for every user). Earlier versions called it
// ZelmarForm_RibbonOptions.xml: in the folder where the state lies, a file of that name is read
// while the new one does not exist yet, and removed once the state was saved under the new
// name.

#include "settings/folders.h"

#include <string>
#include <string_view>

namespace kelvo {

inline constexpr std::string_view RibbonStateFileName = "kelvoRibbon.xml";
inline constexpr std::string_view FormerRibbonStateFileName = "ZelmarForm_RibbonOptions.xml";

struct RibbonStateFiles {
    std::string Read;   // the state is read from here (a missing file: the defaults)
    std::string Write;  // and saved here
    std::string Former; // a file of the former name that the saved state replaces; empty: none
};

// The files of the ribbon state as the folders hold them now.
RibbonStateFiles FindRibbonStateFiles(const SettingsFolders &folders);

// After the state was saved under files.Write: the file of the former name goes. True when
// there is none left.
bool RemoveFormerRibbonState(const RibbonStateFiles &files);

} // namespace kelvo
