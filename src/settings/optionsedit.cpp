#include "settings/optionsedit.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "model/opties.h"
#include "settings/ini.h"
#include "settings/meminifiles.h"

#include <filesystem>

namespace kelvo {

std::vector<VariabeleRij> VariabelenToRows(const TStringList &variabelen)
{
    std::vector<VariabeleRij> rows;
    rows.reserve(variabelen.size());
    for (const std::string &line : variabelen) {
        VariabeleRij row;
        const std::size_t is = line.find('=');
        if (is == std::string::npos) {
            row.Waarde = line;
        } else {
            row.Naam = line.substr(0, is);
            row.Waarde = line.substr(is + 1);
        }
        // Characters, not bytes: a cut never splits a character.
        row.Waarde = LeftChars(row.Waarde, static_cast<std::int32_t>(MaxVariabeleWaarde));
        rows.push_back(std::move(row));
    }
    return rows;
}

TStringList RowsToVariabelen(const std::vector<VariabeleRij> &rows)
{
    TStringList lines;
    for (const VariabeleRij &row : rows) {
        std::string naam = row.Naam;
        for (char &c : naam)
            if (c == '=')
                c = ' ';
        naam = Trim(naam);
        const std::string waarde = Trim(row.Waarde);
        if (naam.empty() && waarde.empty())
            continue;
        lines.push_back(naam + "=" + waarde);
    }
    return lines;
}

int TaalToItem(int taal)
{
    switch (taal) {
    case 0:
    case 3:
        return TaalNederlands;
    case 1:
        return TaalEnglish;
    default:
        return TaalNationaal;
    }
}

int ItemToTaal(int item)
{
    switch (item) {
    case TaalNederlands:
        return 0;
    case TaalEnglish:
        return 1;
    default:
        return -1;
    }
}

bool TypeFilesChanged(const TOptions &edited, const TOptions &current)
{
    return edited.TypeFile1 != current.TypeFile1 || edited.TypeFile2 != current.TypeFile2;
}

bool FolderEditOk(const std::string &text)
{
    if (IsBlank(text))
        return true;
    std::error_code ec;
    return std::filesystem::is_directory(ExpandEnvVars(text), ec);
}

bool FileEditOk(const std::string &text)
{
    if (IsBlank(text))
        return true;
    std::error_code ec;
    return std::filesystem::is_regular_file(ExpandEnvVars(text), ec);
}

ConfigFolders ReadConfigFolders(const SettingsFolders &folders)
{
    ConfigFolders config;
    const TMemIniFile ini(ConfigFileNaam(folders));
    config.Start = ini.ReadString("Directories", "Start", "");
    config.Set = ini.ReadString("Directories", "Set", "");
    return config;
}

bool WriteConfigFolders(const SettingsFolders &folders, const ConfigFolders &config, bool &written)
{
    written = false;
    const std::string configFile = ConfigFileNaam(folders);
    const std::string start = Trim(config.Start);
    const std::string set = Trim(config.Set);
    std::error_code ec;
    if (start.empty() && set.empty() && !std::filesystem::exists(configFile, ec))
        return true;
    if (IsFileInFolder(configFile, folders.UserMap) && !EnsureUserFolder(folders))
        return false;
    TMemIniFile ini(configFile);
    ini.WriteString("Directories", "Start", start);
    ini.WriteString("Directories", "Set", set);
    written = true;
    return ini.UpdateFile();
}

} // namespace kelvo
