#include "settings/ini.h"

#include "base/download.h"
#include "base/fileutils.h"
#include "base/localesettings.h"
#include "base/textview.h"
#include "base/utils.h"
#include "editing/view.h"
#include "model/opties.h"
#include "reports/report.h"
#include "settings/definitionfiles.h"
#include "settings/desktopfile.h"
#include "settings/meminifiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <variant>
#include <vector>

namespace kelvo {

namespace {

// The settings files' real numbers use "." for the length of one file operation.
class PointSeparator {
public:
    PointSeparator() : m_scope(WithPoint()) {}

private:
    static LocaleSettings WithPoint()
    {
        LocaleSettings s = CurrentLocaleSettings();
        s.decimalSeparator = '.';
        return s;
    }
    ScopedLocaleSettings m_scope;
};

using FieldRef = std::variant<std::int32_t *, bool *, std::string *, double *>;

// One key of the user settings and company set files: its section and name, its number in
// OptionPresent (0: none), whether WriteSettingsFile writes it, and the option it holds.
struct OptionKey {
    std::string_view Section;
    std::string Name;
    int Nr = 0;
    bool Write = true;
    std::function<FieldRef(TOptions &)> Field;
};

std::vector<OptionKey> EditorKeys()
{
    std::vector<OptionKey> keys = {
        {"Editor", "Language", 1, true, [](TOptions &o) { return FieldRef(&o.Taal); }},
        {"Editor", "NFprotection", 4, true, [](TOptions &o) { return FieldRef(&o.NFProtection); }},
        {"Editor", "Show comment", 5, true,
         [](TOptions &o) { return FieldRef(&o.ToonCommentaar); }},
        {"Editor", "Backupinterval", 7, true,
         [](TOptions &o) { return FieldRef(&o.BackupInterval); }},
        {"Editor", "VerifySaving", 12, true,
         [](TOptions &o) { return FieldRef(&o.VerifieerOpslaan); }},
        {"Editor", "MouseMode", 0, true, [](TOptions &o) { return FieldRef(&o.MuisMode); }},
        {"Editor", "SelectMode", 9, true, [](TOptions &o) { return FieldRef(&o.SelecteerMode); }},
        {"Editor", "Grid", 10, true, [](TOptions &o) { return FieldRef(&o.FijnRaster); }},
        {"Editor", "BigGrid", 6, true, [](TOptions &o) { return FieldRef(&o.GrofRaster); }},
        {"Editor", "Cross", 11, true, [](TOptions &o) { return FieldRef(&o.Kruisdraden); }},
        {"Editor", "Selectedcolor", 17, true,
         [](TOptions &o) { return FieldRef(&o.GeselecteerdKleur); }},
        {"Editor", "Gridcolor", 18, true, [](TOptions &o) { return FieldRef(&o.GridKleur); }},
    };
    for (int n = 1; n <= 16; ++n)
        keys.push_back({"Editor", "Autocolor" + std::to_string(n), 0, true,
                        [n](TOptions &o) { return FieldRef(&o.AutoKleuren[n - 1]); }});
    std::vector<OptionKey> rest = {
        {"Editor", "Editprotection", 21, true,
         [](TOptions &o) { return FieldRef(&o.EditVerhindering); }},
        {"Editor", "Dragprotection", 22, true,
         [](TOptions &o) { return FieldRef(&o.SleepVerhindering); }},
        {"Editor", "Copysize", 0, false, [](TOptions &o) { return FieldRef(&o.KopieGrootte); }},
        {"Editor", "Jpeg", 0, false, [](TOptions &o) { return FieldRef(&o.JpegFileNaam); }},
        {"Editor", "NoSet", 0, false, [](TOptions &o) { return FieldRef(&o.GeenSetFile); }},
    };
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

std::vector<OptionKey> DirectoryKeys()
{
    return {
        {"Directories", "TypeFile1", 51, true, [](TOptions &o) { return FieldRef(&o.TypeFile1); }},
        {"Directories", "TypeFile2", 61, true, [](TOptions &o) { return FieldRef(&o.TypeFile2); }},
        {"Directories", "Network", 52, true,
         [](TOptions &o) { return FieldRef(&o.Dir_NetwerkFiles); }},
        {"Directories", "Macro", 53, true, [](TOptions &o) { return FieldRef(&o.Dir_MacroFiles); }},
        {"Directories", "Temp", 54, true, [](TOptions &o) { return FieldRef(&o.Dir_Temp); }},
        {"Directories", "Backup", 55, true, [](TOptions &o) { return FieldRef(&o.Dir_Backup); }},
        {"Directories", "Company", 58, true,
         [](TOptions &o) { return FieldRef(&o.CompanyInfoFile); }},
    };
}

std::vector<OptionKey> PlotterKeys()
{
    std::vector<OptionKey> keys = {
        {"Plotter", "Topmargin", 71, true,
         [](TOptions &o) { return FieldRef(&o.Plot_MargeBoven); }},
        {"Plotter", "Bottommargin", 72, true,
         [](TOptions &o) { return FieldRef(&o.Plot_MargeOnder); }},
        {"Plotter", "Leftmargin", 73, true,
         [](TOptions &o) { return FieldRef(&o.Plot_MargeLinks); }},
        {"Plotter", "Rightmargin", 74, true,
         [](TOptions &o) { return FieldRef(&o.Plot_MargeRechts); }},
        {"Plotter", "Innermargin", 77, true,
         [](TOptions &o) { return FieldRef(&o.Plot_BinnenMarge); }},
        {"Plotter", "Autoorientation", 78, true,
         [](TOptions &o) { return FieldRef(&o.Plot_AutoOrientatie); }},
        {"Plotter", "Colormode", 79, true, [](TOptions &o) { return FieldRef(&o.Plot_KleurMode); }},
        {"Plotter", "Thicker", 75, true, [](TOptions &o) { return FieldRef(&o.Plot_Dikker); }},
        {"Plotter", "Footer", 76, true, [](TOptions &o) { return FieldRef(&o.Plot_Footer); }},
        {"Plotter", "FooterWidth", 0, true,
         [](TOptions &o) { return FieldRef(&o.Plot_Footer_Breedte); }},
        {"Plotter", "FooterWidthTimesHeight", 0, true,
         [](TOptions &o) { return FieldRef(&o.Plot_Footer_BreedteOpHoogte); }},
    };
    for (int n = 1; n <= 5; ++n) {
        const std::string s = std::to_string(n);
        keys.push_back({"Plotter", "FooterItemWidth" + s, 0, true,
                        [n](TOptions &o) { return FieldRef(&o.Plot_Footer_Item_Breedte[n]); }});
        keys.push_back({"Plotter", "FooterItemContent" + s, 0, true,
                        [n](TOptions &o) { return FieldRef(&o.Plot_Footer_Item_Inhoud[n]); }});
        keys.push_back({"Plotter", "FooterItemTextsize" + s, 0, true, [n](TOptions &o) {
                            return FieldRef(&o.Plot_Footer_Item_TekstGrootte[n]);
                        }});
        keys.push_back({"Plotter", "FooterItemFile" + s, 0, true,
                        [n](TOptions &o) { return FieldRef(&o.Plot_Footer_Item_FileNaam[n]); }});
    }
    return keys;
}

std::vector<OptionKey> MacroKeys()
{
    return {
        {"Macro", "Maxiterations", 35, true,
         [](TOptions &o) { return FieldRef(&o.Macro_MaxIteraties); }},
        {"Macro", "Maxtime", 36, true, [](TOptions &o) { return FieldRef(&o.Macro_MaxTijd); }},
        {"Macro", "CodeList", 37, true, [](TOptions &o) { return FieldRef(&o.Macro_CodeList); }},
    };
}

std::vector<OptionKey> TemperatureKeys()
{
    auto key = [](const char *name, std::int32_t TMaxCondTemp::*field) {
        return OptionKey{"Temperature", name, 0, true,
                         [field](TOptions &o) { return FieldRef(&(o.Calc.MaxCondTemp.*field)); }};
    };
    return {
        key("PaperOilPressure", &TMaxCondTemp::PaperOilPressure),
        key("PaperOFSelfContained", &TMaxCondTemp::PaperOFSelfContained),
        key("PaperMassIntGasPressure", &TMaxCondTemp::PaperMassIntGasPressure),
        key("PaperMassImpregnated", &TMaxCondTemp::PaperMassImpregnated),
        key("PaperPreIntGasPressure", &TMaxCondTemp::PaperPreIntGasPressure),
        key("PaperExternalGasPressure", &TMaxCondTemp::PaperExternalGasPressure),
        key("Rubber", &TMaxCondTemp::Rubber),
        key("ButylRubber", &TMaxCondTemp::ButylRubber),
        key("EPR", &TMaxCondTemp::EPR),
        key("PVC", &TMaxCondTemp::PVC),
        key("PE", &TMaxCondTemp::PE),
        key("XLPEUnfilled", &TMaxCondTemp::XLPEUnfilled),
        key("XLPEFilled", &TMaxCondTemp::XLPEFilled),
        key("PPL", &TMaxCondTemp::PPL),
        key("Polychloroprene", &TMaxCondTemp::Polychloroprene),
        key("HTPE", &TMaxCondTemp::HTPE),
    };
}

void ReadKeys(const TIniFile &ini, const std::vector<OptionKey> &keys, TOptions &o, int source)
{
    for (const OptionKey &key : keys) {
        const FieldRef field = key.Field(o);
        if (auto *i = std::get_if<std::int32_t *>(&field))
            **i = ini.ReadInteger(key.Section, key.Name, **i);
        else if (auto *b = std::get_if<bool *>(&field))
            **b = ini.ReadBool(key.Section, key.Name, **b);
        else if (auto *s = std::get_if<std::string *>(&field))
            **s = ini.ReadString(key.Section, key.Name, **s);
        else if (auto *r = std::get_if<double *>(&field))
            **r = ini.ReadFloat(key.Section, key.Name, **r);
        if (key.Nr > 0 && key.Nr < 500)
            OptionPresent[source][key.Nr] = ini.ValueExists(key.Section, key.Name);
        if (key.Name == "Language") {
            if (o.Taal == 3)
                o.Taal = 0;
            else if (o.Taal < -1 || o.Taal > 2)
                o.Taal = -1;
        }
    }
}

void WriteKeys(TIniFile &ini, const std::vector<OptionKey> &keys, TOptions &o)
{
    for (const OptionKey &key : keys) {
        if (!key.Write)
            continue;
        const FieldRef field = key.Field(o);
        if (auto *i = std::get_if<std::int32_t *>(&field))
            ini.WriteInteger(key.Section, key.Name, **i);
        else if (auto *b = std::get_if<bool *>(&field))
            ini.WriteBool(key.Section, key.Name, **b);
        else if (auto *s = std::get_if<std::string *>(&field))
            ini.WriteString(key.Section, key.Name, **s);
        else if (auto *r = std::get_if<double *>(&field))
            ini.WriteFloat(key.Section, key.Name, **r);
    }
}

// Appends, in order, every line that is not empty and not equal without regard to case to a line
// of the list or to one appended before it. Equal lines have equal hashes: sorted by hash and
// place, a line need only be compared with the earlier lines of its hash, and a long section
// (hundreds of thousands of variables) takes time in proportion to its size without a set of
// its own per line.
void AppendNewLinesIgnoringCase(TStringList &list, TStringList &lines)
{
    const std::size_t old = list.size();
    const auto textAt = [&](std::size_t place) -> const std::string & {
        return place < old ? list[place] : lines[place - old];
    };
    std::vector<std::pair<std::size_t, std::size_t>> keys; // hash, place in list then lines
    keys.reserve(old + lines.size());
    for (std::size_t place = 0; place < old + lines.size(); ++place) {
        if (place >= old && textAt(place).empty())
            continue;
        keys.emplace_back(HashIgnoringCase(textAt(place)), place);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<bool> repeated(lines.size(), false);
    for (std::size_t first = 0; first < keys.size();) {
        std::size_t end = first + 1;
        while (end < keys.size() && keys[end].first == keys[first].first)
            ++end;
        for (std::size_t k = first + 1; k < end; ++k) {
            const std::size_t place = keys[k].second;
            if (place < old)
                continue;
            for (std::size_t m = first; m < k; ++m) {
                if (SameTextIgnoreCase(textAt(keys[m].second), textAt(place))) {
                    repeated[place - old] = true;
                    break;
                }
            }
        }
        first = end;
    }
    list.reserve(old + lines.size());
    for (std::size_t j = 0; j < lines.size(); ++j)
        if (!lines[j].empty() && !repeated[j])
            list.push_back(std::move(lines[j]));
}

bool FileExists(const std::string &name)
{
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(name, ec);
}

// The folder part of a file option, for the places beside it; empty for a web address.
std::string FolderOfOption(const std::string &fileName)
{
    if (IsBlank(fileName) || IsUrl(fileName))
        return {};
    return ExtractFolder(fileName);
}

} // namespace

std::string ConfigFileNaam(const SettingsFolders &folders)
{
    const std::string beside = SettingsFileIn(folders.ProgramMap, ".cfg");
    if (FileExists(beside))
        return beside;
    return SettingsFileIn(folders.UserMap, ".cfg");
}

void ReadConfigFile(SettingsFolders &folders)
{
    std::string start;
    std::string set;
    {
        const TIniFile ini(ConfigFileNaam(folders));
        start = ExpandEnvVars(ini.ReadString("Directories", "Start", ""));
        set = ExpandEnvVars(ini.ReadString("Directories", "Set", ""));
    }
    std::error_code ec;
    if (!IsBlank(start)) {
        if (!std::filesystem::is_directory(start, ec))
            std::filesystem::create_directories(start, ec);
        if (std::filesystem::is_directory(start, ec))
            folders.StartMap = start;
    }
    if (!IsBlank(set) && (IsUrl(set) || std::filesystem::is_directory(set, ec)))
        folders.SetMap = set;
    folders.StartMap = IncludeTrailingDelimiter(folders.StartMap);
    folders.SetMap = IncludeTrailingDelimiter(folders.SetMap);
}

void ReadSettingsFile(const std::string &fileName, int source)
{
    if (!GlobalOptions || (source != SourceUserSettings && source != SourceCompanySettings))
        return;
    PointSeparator point;
    TOptions &o = *GlobalOptions;
    const TIniFile ini(fileName);

    ReadKeys(ini, EditorKeys(), o, source);

    const std::string type = ini.ReadString("Directories", "Type", "");
    if (!IsBlank(type))
        o.TypeFile1 = IncludeTrailingDelimiter(type) + "Kabels.xlsx";
    const std::string type2 = ini.ReadString("Directories", "Type2", "");
    if (!IsBlank(type2))
        o.TypeFile2 = IncludeTrailingDelimiter(type2) + "Kabels.xlsx";
    ReadKeys(ini, DirectoryKeys(), o, source);

    TStringList lines;
    ini.ReadSectionValues("Variables", lines);
    AppendNewLinesIgnoringCase(o.Variabelen, lines);

    ReadKeys(ini, PlotterKeys(), o, source);
    ReadKeys(ini, MacroKeys(), o, source);

    TStringList names;
    ini.ReadSection("StandardProfile", names);
    // The place of each name, compared as the names are compared; the keys are views of the
    // names, which stay put meanwhile (the list's room is taken beforehand).
    o.Default_Patroonnamen.reserve(o.Default_Patroonnamen.size() + names.size());
    std::unordered_map<std::string_view, std::size_t, HashTextIgnoringCase, EqualTextIgnoringCase>
        places;
    for (std::size_t i = 0; i < o.Default_Patroonnamen.size(); ++i)
        places.emplace(o.Default_Patroonnamen[i], i);
    for (const std::string &name : names) {
        if (name.empty())
            continue;
        const std::string value = ini.ReadString("StandardProfile", name, "");
        const auto [place, added] = places.emplace(name, o.Default_Patroonnamen.size());
        const std::size_t at = place->second;
        if (added) {
            o.Default_Patroonnamen.push_back(name);
            o.Default_Patroontypenamen.push_back(value);
        } else {
            if (o.Default_Patroontypenamen.size() <= at)
                o.Default_Patroontypenamen.resize(at + 1);
            o.Default_Patroontypenamen[at] = value;
        }
    }

    ReadKeys(ini, TemperatureKeys(), o, source);

    // Definitions in the settings files are never written back.
    ReadViewsSection(ini, fileName, true);
    ReadReportsSection(ini, fileName, true);
}

bool FetchSetFileToCache(const std::string &address, std::string &localName, bool *timedOut)
{
    DownloadOptions limits;
    limits.ConnectTimeoutSeconds = 10;
    limits.TimeoutSeconds = 20;
    limits.StallTimeoutSeconds = 20;
    limits.MaxBytes = 16LL * 1024 * 1024;
    std::string local;
    std::string error;
    if (!DownloadToCacheFile(address, local, error, limits, timedOut) || !FileExists(local))
        return false;
    localName = local;
    return true;
}

void LoadSettings(const SettingsFolders &folders)
{
    if (!GlobalOptions)
        return;
    TOptions &o = *GlobalOptions;
    const std::string suffix = (IsBlank(o.Naam) ? std::string() : "_" + o.Naam) + ".ini";

    const std::string inProgram = SettingsFileIn(folders.ProgramMap, suffix);
    const std::string inUser = SettingsFileIn(folders.UserMap, suffix);
    const std::string inStart = SettingsFileIn(folders.StartMap, suffix);
    if (FileExists(inProgram)) {
        ReadSettingsFile(inProgram, SourceUserSettings);
        o.OptieFileNaam = inProgram;
        o.ReadOnly = IsReadOnlyFile(inProgram);
    } else if (FileExists(inUser)) {
        ReadSettingsFile(inUser, SourceUserSettings);
        o.OptieFileNaam = inUser;
        o.ReadOnly = IsReadOnlyFile(inUser);
    } else if (FileExists(inStart)) {
        ReadSettingsFile(inStart, SourceUserSettings);
        o.OptieFileNaam = inUser;
        o.ReadOnly = false;
    } else {
        o.OptieFileNaam = inUser;
        ReadSettingsFile(inUser, SourceUserSettings);
        o.ReadOnly = false;
    }

    if (o.GeenSetFile)
        return;
    // 1. The set location of the configuration file (a web address or a folder). A download
    // that fails or times out falls through to the next place.
    if (!folders.SetMap.empty()) {
        std::string local;
        if (IsUrl(folders.SetMap)) {
            bool timedOut = false;
            bool fetched = FetchSetFileToCache(folders.SetMap + LowerCaseText(AppName) + ".set",
                                               local, &timedOut);
            // The older spelling only when the first try did not wait for a time limit (a
            // missing file, a server that refused), so an unreachable server costs one wait,
            // not two.
            if (!fetched && !timedOut && LowerCaseText(AppName) != AppName)
                fetched = FetchSetFileToCache(folders.SetMap + AppName + ".set", local);
            if (fetched) {
                ReadSettingsFile(local, SourceCompanySettings);
                return;
            }
        } else if (FetchSetFileToCache(SettingsFileIn(folders.SetMap, ".set"), local)) {
            ReadSettingsFile(local, SourceCompanySettings);
            return;
        }
    }
    // 2. Beside the program; 3. beside the company information; 4. beside the type library.
    const std::string candidates[] = {
        folders.ProgramMap,
        FolderOfOption(o.CompanyInfoFile),
        FolderOfOption(ExpandEnvVars(o.TypeFile1)),
    };
    for (const std::string &folder : candidates) {
        const std::string name = SettingsFileIn(folder, ".set");
        if (FileExists(name)) {
            ReadSettingsFile(name, SourceCompanySettings);
            return;
        }
    }
}

bool WriteSettingsFile(const SettingsFolders &folders, std::string *refusal)
{
    if (!GlobalOptions || GlobalOptions->OptieFileNaam.empty())
        return false;
    TOptions &o = *GlobalOptions;
    if (IsFileInFolder(o.OptieFileNaam, folders.UserMap) && !EnsureUserFolder(folders))
        return false;
    PointSeparator point;
    TIniFile ini(o.OptieFileNaam);
    WriteKeys(ini, EditorKeys(), o);
    WriteKeys(ini, DirectoryKeys(), o);

    ini.EraseSection("Variables");
    for (const std::string &line : o.Variabelen) {
        std::string name;
        std::string value;
        if (SplitNameValue(line, name, value))
            ini.WriteString("Variables", name, value);
    }

    WriteKeys(ini, PlotterKeys(), o);
    WriteKeys(ini, MacroKeys(), o);

    ini.EraseSection("StandardProfile");
    for (std::size_t i = 0; i < o.Default_Patroonnamen.size(); ++i)
        ini.WriteString("StandardProfile", o.Default_Patroonnamen[i],
                        i < o.Default_Patroontypenamen.size() ? o.Default_Patroontypenamen[i]
                                                              : std::string());

    WriteKeys(ini, TemperatureKeys(), o);
    if (refusal != nullptr)
        *refusal = ini.SaveRefusal();
    return ini.UpdateFile();
}

void InitSettings(SettingsFolders &folders, SecretStore &secrets)
{
    IniLoadProblems().clear();
    folders.SetMap.clear();
    ReadConfigFile(folders);
    ReadDesktopFile(folders, secrets);
    LoadSettings(folders);
    LoadViews(folders);
    LoadReports(folders);
}

void EndSettings()
{
    DeleteTimedBackupFiles();
}

} // namespace kelvo
