// Fuzz target for the settings files.
//
// LLVMFuzzerTestOneInput parses the bytes with the ini engine and reads every key back through
// each typed reader, renders the file again, and parses every value as a view and a report
// definition; then the same bytes go to disk and are read as a user settings file, a company
// set file, a desktop file and view and report definition files (in a private temporary
// folder). Malformed input must give
// defaults, never a crash, an exception or a hang.
//
// Built with libFuzzer it is an ordinary fuzz target; built as a plain program
// (KELVO_FUZZ_STANDALONE) it replays the seeds and a bounded number of mutations of them:
//   kelvo_fuzz_inifile [--iterations N] [--seed X] [--save-crash DIR] PATH...

#include "editing/view.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "reports/report.h"
#include "settings/definitionfiles.h"
#include "settings/desktopfile.h"
#include "settings/folders.h"
#include "settings/ini.h"
#include "settings/meminifiles.h"
#include "settings/secretstore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

using namespace kelvo;

constexpr std::size_t MaxInput = 1 << 20;

class NoSecrets : public SecretStore {
public:
    Status ReadSecret(const std::string &, std::string &) override { return Status::NotFound; }
    Status WriteSecret(const std::string &, const std::string &) override
    {
        return Status::Unavailable;
    }
    Status DeleteSecret(const std::string &) override { return Status::NotFound; }
};

// A private folder for the files of one run, removed at the end.
struct Scratch {
    Scratch()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "kelvo-fuzz-XXXXXX");
        if (::mkdtemp(templ.data()) == nullptr)
            std::abort();
        Folder = templ + "/";
        Folders.ProgramMap = Folder;
        Folders.UserMap = Folder;
        Folders.StartMap = Folder;
    }
    ~Scratch()
    {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
    std::string Folder;
    SettingsFolders Folders;
};

Scratch &TheScratch()
{
    static Scratch scratch;
    return scratch;
}

void ReadEveryKey(const TMemIniFile &ini)
{
    TStringList sections;
    ini.ReadSections(sections);
    TStringList names;
    for (const std::string &section : sections) {
        ini.SectionExists(section);
        ini.ReadSection(section, names);
        for (const std::string &name : names) {
            const std::string value = ini.ReadString(section, name, "d");
            ini.ReadInteger(section, name, 0);
            ini.ReadBool(section, name, false);
            ini.ReadFloat(section, name, 0.0);
            ini.ReadDate(section, name, 0.0);
            ini.ReadDateTime(section, name, 0.0);
            ini.ReadTime(section, name, 0.0);
            std::vector<std::uint8_t> bytes;
            ini.ReadBinaryStream(section, name, bytes);
            ini.ValueExists(section, name);
            auto view = NewView();
            ParseViewValue(value, *view);
            ViewValue(*view);
            auto report = NewReport();
            ParseReportValue(value, *report);
            ReportValue(*report);
        }
    }
    TStringList lines;
    ini.GetStrings(lines);
}

void Write(const std::string &file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > MaxInput)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    {
        TMemIniFile ini("");
        ini.SetStrings(DecodeIniText(bytes));
        ReadEveryKey(ini);
        ini.SetCaseSensitive(true);
        ReadEveryKey(ini);
    }

    Scratch &scratch = TheScratch();
    CreateDefaultOptions();
    ClearDesktopState();
    InitViews();
    InitReports();
    // The configuration file is left out: its start folder would be made wherever it pointed.
    for (const char *name :
         {"kelvo.ini", "kelvo.set", "kelvo.dsk", "kelvoViews.ini", "kelvoReports.ini"})
        Write(scratch.Folder + name, bytes);
    NoSecrets secrets;
    const SettingsFolders &folders = scratch.Folders;
    ReadDesktopFile(folders, secrets);
    GlobalOptions->Naam.clear();
    GlobalOptions->GeenSetFile = false;
    LoadSettings(folders);
    LoadViews(folders);
    LoadReports(folders);
    FreeViews();
    FreeReports();
    ClearDesktopState();
    return 0;
}

#ifdef KELVO_FUZZ_STANDALONE

#include "standalone_driver.h"

namespace {

// Fragments that the settings readers treat specially.
const std::vector<std::string> Tokens{
    "[Editor]",
    "[Directories]",
    "[Variables]",
    "[Plotter]",
    "[StandardProfile]",
    "[Temperature]",
    "[Views]",
    "[Reports]",
    "[Recent Networks]",
    "[FTP]",
    "[General]",
    "[",
    "]",
    "[]",
    "=",
    ";",
    "\r",
    "\n",
    "\r\n",
    " ",
    "\t",
    "'",
    "0x",
    "0xFFFFFFFF",
    "$7FFFFFFF",
    "2147483648",
    "-2147483648",
    "1E308",
    "-1E-320",
    "NaN",
    "2,5",
    "31-02-2024",
    "23:59:60",
    "Language=",
    "Type=",
    "Password=<keyring>",
    "File15=",
    "Pinned1=1",
    "CI:",
    "ci:1,2",
    "LN:-1,+2,x,",
    "1001 110",
    "%HOME%",
    "%",
    "https://",
    "\xEF\xBB\xBF",
    "\xFF\xFE",
    "\xFE\xFF",
    "\xC3\xA9",
    "\xE9",
    "\xD8\x00",
};

} // namespace

int main(int argc, char **argv)
{
    return kelvo::fuzz::RunStandalone(argc, argv, "inifile", Tokens, MaxInput);
}

#endif
