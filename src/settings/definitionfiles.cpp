/*
 * Loads the view and report definitions from ini files into ViewList and ReportList and writes
 * them back. DefinitionFiles picks the files, the section readers make one definition per key, and
 * the parse functions decode its compact value. Each definition keeps its file name and read-only
 * flag, by which WriteDefinitions later sorts it to a file or passes it over. Loading appends to
 * the lists without emptying them, and takes two of the five places from GlobalOptions, which must
 * be set beforehand for these to count.
 */
#include "settings/definitionfiles.h"

#include "base/fileutils.h"
#include "base/numberformat.h"
#include "base/utils.h"
#include "editing/view.h"
#include "model/opties.h"
#include "reports/report.h"
#include "settings/meminifiles.h"

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace kelvo {

namespace {

constexpr std::string_view ViewsSuffix = "Views.ini";
constexpr std::string_view ReportsSuffix = "Reports.ini";

// The next field of a definition value: blanks and tabs separate fields; a field that starts
// with a single quote runs to the next one and loses both quotes. Empty at the end.
std::string TakeField(std::string_view &text)
{
    // The caller's view shrinks with each call, so successive calls walk through the value.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    text.remove_prefix(i);
    if (text.empty())
        return {};
    if (text[0] == '\'') {
        // For 'a b' c the field is a b, and the text left begins at the blank before c. Without a
        // closing quote the rest of the text is the field.
        const auto close = text.find('\'', 1);
        std::string field(text.substr(1, close == std::string_view::npos ? text.npos : close - 1));
        text.remove_prefix(close == std::string_view::npos ? text.size() : close + 1);
        return field;
    }
    std::size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t')
        ++end;
    std::string field(text.substr(0, end));
    text.remove_prefix(end);
    return field;
}

bool FlagAt(const std::string &field, std::size_t i)
{
    // A position beyond the end counts as off, so a short or missing field is valid input.
    return i < field.size() && field[i] == '1';
}

struct ReportCode {
    std::string_view Code;
    std::vector<std::int32_t> TReport::*List;
};

// The order here is the order in which ReportValue writes the lists. Codes must be two capitals,
// since ParseReportValue compares two upper-cased characters.
constexpr ReportCode ReportCodes[] = {
    {"LN", &TReport::Verbinding}, {"CI", &TReport::Circuit}, {"BH", &TReport::Gedrag},
    {"GR", &TReport::Groei},      {"PT", &TReport::Patroon}, {"TX", &TReport::Tekst},
    {"DB", &TReport::Buisbank},
};

// Two names of one file: the same name, the same file name in two folders with equal time and
// size (a folder reached by two paths), or one file on disk.
bool SameFileName(const std::string &a, const std::string &b)
{
    if (a == b || IsSameFile(a, b))
        return true;
    // The error_code overloads make a file system error count as "not the same" instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec) &&
           std::filesystem::equivalent(a, b, ec);
}

std::string FolderOfOption(const std::string &fileName)
{
    // Expansion comes first because a variable may itself hold a blank text or a web address.
    const std::string expanded = ExpandEnvVars(fileName);
    if (IsBlank(expanded) || IsUrl(expanded))
        return {};
    return ExtractFolder(expanded);
}

// The candidate files of the five places, each only when it denotes none of the earlier ones.
std::vector<std::string> DefinitionFiles(const SettingsFolders &folders, std::string_view suffix)
{
    // The order decides which path stands for a file reached twice: the earliest one, beginning
    // with the user's folder. Without GlobalOptions the last two places are empty and get skipped.
    const std::string places[] = {
        folders.UserMap,
        folders.StartMap,
        folders.ProgramMap,
        GlobalOptions ? FolderOfOption(GlobalOptions->TypeFile1) : std::string(),
        GlobalOptions ? FolderOfOption(GlobalOptions->CompanyInfoFile) : std::string(),
    };
    // candidates also keeps the names found to be duplicates, so a later place is compared with
    // every earlier path and not only with the accepted ones.
    std::vector<std::string> candidates;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        if (places[i].empty())
            continue;
        const std::string name = SettingsFileIn(places[i], suffix);
        bool seen = false;
        for (const std::string &earlier : candidates)
            seen = seen || SameFileName(earlier, name);
        candidates.push_back(name);
        if (!seen)
            files.push_back(name);
    }
    return files;
}

// Writes each definition that may be changed into its file, whose section then holds exactly
// the definitions of that file that are not deleted, under their present names; the files are
// saved in the order first used.
template <typename T, typename FileOf, typename ValueOf>
bool WriteDefinitions(std::vector<std::unique_ptr<T>> &list, std::string_view section,
                      std::string_view suffix, const SettingsFolders &folders,
                      TStringList &messages, FileOf fileOf, ValueOf valueOf)
{
    bool result = true;
    // The files stay open until all definitions are handled, so definitions of one file need not
    // be adjacent in the list.
    std::vector<std::pair<std::string, std::unique_ptr<TIniFile>>> files;
    bool userFolderTried = false;
    for (auto &item : list) {
        if (!item || item->ReadOnly)
            continue;
        // A reference, so the file name filled in below stays with the definition and later saves
        // go to the same file.
        std::string &fileName = fileOf(*item);
        if (IsBlank(fileName))
            fileName = SettingsFileIn(folders.UserMap, suffix);
        TIniFile *ini = nullptr;
        for (auto &[name, open] : files)
            if (name == fileName)
                ini = open.get();
        if (ini == nullptr) {
            // The user's folder is prepared only when a file in it is about to be written, and at
            // most once per call.
            if (!userFolderTried && IsFileInFolder(fileName, folders.UserMap)) {
                userFolderTried = true;
                EnsureUserFolder(folders);
            }
            files.emplace_back(fileName, std::make_unique<TIniFile>(fileName));
            ini = files.back().second.get();
            // The section is written anew: a renamed definition leaves no key under its old
            // name, a deleted one none at all.
            TStringList keys;
            ini->ReadSection(section, keys);
            for (const std::string &key : keys)
                ini->DeleteKey(section, key);
        }
        // Deleted is tested only here, after the file was opened and its section emptied. A file
        // whose last definition was deleted is therefore still saved, without that key.
        if (!item->Deleted)
            ini->WriteString(section, item->Naam, valueOf(*item));
    }
    for (auto &[name, ini] : files) {
        // A file that cannot be saved is reported by name and does not keep the others from being
        // saved. With nothing to write the answer is true.
        if (!ini->UpdateFile()) {
            messages.push_back(name);
            result = false;
        }
        ini.reset();
    }
    return result;
}

} // namespace

std::string ViewValue(const TView &view)
{
    // Four digits, a blank and three digits, in the order ParseViewValue reads them: "1010 110"
    // has the first and third edit flags and the first two result flags on.
    std::string value;
    for (bool flag :
         {view.EditTakNaam, view.EditTakType, view.EditTakBijzonderheden, view.EditTakI})
        value += flag ? '1' : '0';
    value += ' ';
    for (bool flag : {view.ResultTakNaam, view.ResultTakType, view.ResultTakBijzonderheden})
        value += flag ? '1' : '0';
    return value;
}

void ParseViewValue(std::string_view value, TView &view)
{
    // The two calls must keep this order, since each takes its field off the front of value. Every
    // flag is assigned, so an empty value turns all seven off.
    const std::string edit = TakeField(value);
    const std::string result = TakeField(value);
    view.EditTakNaam = FlagAt(edit, 0);
    view.EditTakType = FlagAt(edit, 1);
    view.EditTakBijzonderheden = FlagAt(edit, 2);
    view.EditTakI = FlagAt(edit, 3);
    view.ResultTakNaam = FlagAt(result, 0);
    view.ResultTakType = FlagAt(result, 1);
    view.ResultTakBijzonderheden = FlagAt(result, 2);
}

std::string ReportValue(const TReport &report)
{
    // Circuits 4 and 9 with text 3 give "CI:4,9 TX:3 ". The blank at the end does no harm, because
    // TakeField skips it, and an empty list leaves no entry.
    std::string value;
    for (const ReportCode &code : ReportCodes) {
        const std::vector<std::int32_t> &list = report.*code.List;
        if (list.empty())
            continue;
        value += code.Code;
        value += ':';
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i > 0)
                value += ',';
            value += std::to_string(list[i]);
        }
        value += ' ';
    }
    return value;
}

void ParseReportValue(std::string_view value, TReport &report)
{
    // A blank field ends the loop, which is how TakeField reports the end. Fields of three
    // characters or fewer, such as "CI:", hold no numbers and are passed over.
    for (std::string field = TakeField(value); !IsBlank(field); field = TakeField(value)) {
        if (field.size() <= 3 || field[2] != ':')
            continue;
        const std::string code = UpperStr(field.substr(0, 2));
        std::vector<std::int32_t> *list = nullptr;
        for (const ReportCode &c : ReportCodes)
            if (c.Code == code)
                list = &(report.*c.List);
        // An unknown code skips just its own field; the fields after it are still read.
        if (list == nullptr)
            continue;
        std::string_view rest = std::string_view(field).substr(3);
        while (true) {
            // Without a comma, substr takes all that is left and the loop ends after this part.
            // Parts that are no integer are dropped: "CI:4,x,9" adds 4 and 9.
            const auto comma = rest.find(',');
            const std::string_view part = rest.substr(0, comma);
            std::int32_t number = 0;
            if (IsIntegerStr(part) && TryStrToInteger(part, number))
                list->push_back(number);
            // Numbers are appended, so a code that occurs twice fills one list in the order read,
            // and repeated numbers are kept.
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }
}

void ReadViewsSection(const TIniFile &ini, const std::string &fileName, bool readOnly)
{
    TStringList names;
    ini.ReadSection("Views", names);
    for (const std::string &name : names) {
        if (name.empty())
            continue;
        auto view = NewView();
        view->ReadOnly = readOnly;
        // Stored exactly as given: WriteDefinitions compares file names as plain text to bring
        // definitions of one file together.
        view->ViewFileNaam = fileName;
        view->Naam = name;
        ParseViewValue(ini.ReadString("Views", name, ""), *view);
        ViewList.push_back(std::move(view));
    }
}

void ReadReportsSection(const TIniFile &ini, const std::string &fileName, bool readOnly)
{
    TStringList names;
    ini.ReadSection("Reports", names);
    for (const std::string &name : names) {
        if (name.empty())
            continue;
        auto report = NewReport();
        report->ReadOnly = readOnly;
        report->ReportFileNaam = fileName;
        report->Naam = name;
        // An empty value adds no numbers, but the definition is still listed under its name.
        ParseReportValue(ini.ReadString("Reports", name, ""), *report);
        ReportList.push_back(std::move(report));
    }
}

void ReadViewsFile(const std::string &fileName)
{
    // The temporary TIniFile lives until the call returns, which is long enough because the reader
    // only borrows it.
    ReadViewsSection(TIniFile(fileName), fileName, IsReadOnlyFile(fileName));
}

void ReadReportsFile(const std::string &fileName)
{
    // The read-only state is taken once, at reading, and copied into each definition of the file;
    // WriteDefinitions looks at that copy and not at the file.
    ReadReportsSection(TIniFile(fileName), fileName, IsReadOnlyFile(fileName));
}

void LoadViews(const SettingsFolders &folders)
{
    // Views of different files follow each other in the order of the places, and equal names from
    // two files are both kept.
    for (const std::string &file : DefinitionFiles(folders, ViewsSuffix))
        ReadViewsFile(file);
}

void LoadReports(const SettingsFolders &folders)
{
    for (const std::string &file : DefinitionFiles(folders, ReportsSuffix))
        ReadReportsFile(file);
}

bool WriteViewsFiles(const SettingsFolders &folders, TStringList &messages)
{
    // The lambda for the file name needs its explicit reference type: a plain lambda would return
    // a copy, which could not bind to the reference WriteDefinitions takes.
    return WriteDefinitions(
        ViewList, "Views", ViewsSuffix, folders, messages,
        [](TView &v) -> std::string & { return v.ViewFileNaam; },
        [](const TView &v) { return ViewValue(v); });
}

bool WriteReportsFiles(const SettingsFolders &folders, TStringList &messages)
{
    // messages receives the names of the files that failed, added after whatever it already holds,
    // so one list can serve both write functions.
    return WriteDefinitions(
        ReportList, "Reports", ReportsSuffix, folders, messages,
        [](TReport &r) -> std::string & { return r.ReportFileNaam; },
        [](const TReport &r) { return ReportValue(r); });
}

} // namespace kelvo
