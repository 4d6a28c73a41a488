#pragma once

// What the options and configuration dialogs decide without widgets: the rows of the variables
// grid and the lines they give back, the language choice, the folder and file checks of the
// folder and file edits, and the two folders of the configuration file.

#include "model/data.h"
#include "settings/folders.h"

#include <string>
#include <vector>

namespace kelvo {

struct TOptions;

// One row of the variables grid.
struct VariabeleRij {
    std::string Naam;
    std::string Waarde;
    bool operator==(const VariabeleRij &) const = default;
};

// The longest value the grid shows, in characters.
inline constexpr std::size_t MaxVariabeleWaarde = 1000;

// A row per line: the text before the first "=" is the name, the rest (at most 1000 characters,
// not bytes) the value; a line without "=" gives an empty name and the whole line as value.
std::vector<VariabeleRij> VariabelenToRows(const TStringList &variabelen);
// The lines of the rows: every "=" in a name becomes a blank, name and value are trimmed, and a
// row gives name + "=" + value unless both are empty.
TStringList RowsToVariabelen(const std::vector<VariabeleRij> &rows);

// The language group: 0 "Nationaal", 1 "Nederlands", 2 "English".
inline constexpr int TaalNationaal = 0;
inline constexpr int TaalNederlands = 1;
inline constexpr int TaalEnglish = 2;
// The item a stored language selects: 0 and 3 Dutch, 1 English, anything else the system's.
int TaalToItem(int taal);
// The language an item stores: Dutch 0, English 1, the system's (or no selection) -1.
int ItemToTaal(int item);

// True when the type library files of the two options differ (exact text comparison).
bool TypeFilesChanged(const TOptions &edited, const TOptions &current);

// The check of a folder or file edit when it is left: a blank text is fine; otherwise the text
// with its %NAME% references expanded must be an existing folder (or file).
bool FolderEditOk(const std::string &text);
bool FileEditOk(const std::string &text);

// The two folders of the configuration file as they stand there ([Directories] Start and Set),
// %NAME% references unexpanded; empty when absent.
struct ConfigFolders {
    std::string Start;
    std::string Set;
};
// The configuration file is the one start-up reads (ConfigFileNaam).
ConfigFolders ReadConfigFolders(const SettingsFolders &folders);

// Writes both folders, trimmed, into the configuration file, keeping everything else in it;
// the user folder is made first when the file goes there. With both empty and no file, nothing
// is written (written false, result true). False when the file could not be saved.
bool WriteConfigFolders(const SettingsFolders &folders, const ConfigFolders &config, bool &written);

} // namespace kelvo
