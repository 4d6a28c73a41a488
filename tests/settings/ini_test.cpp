#include "base/localesettings.h"
#include "base/utils.h"
#include "settings/ini.h"
#include "settings/meminifiles.h"
#include "settings_testutil.h"

#include <clocale>
#include <filesystem>
#include <random>
#include <algorithm>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::FakeSecretStore;
using testutil::ReadFile;

class SettingsFilesTest : public testutil::SettingsTest {
protected:
    TOptions &O() { return *GlobalOptions; }
    std::string User(const std::string &name) { return folders.UserMap + name; }
    // The key names of a written file in order, "[Section]" lines included.
    static TStringList KeyOrder(const std::string &path)
    {
        TStringList keys;
        for (const std::string &line : DecodeIniText(ReadFile(path))) {
            if (line.empty())
                continue;
            keys.push_back(line[0] == '[' ? line : line.substr(0, line.find('=')));
        }
        return keys;
    }
};

// --- LoadSettings: the user settings file ------------------------------------------------------

struct UserFileCase {
    const char *name;
    bool inProgram, inUser, inStart;
    const char *expectedSource;  // folder whose file is read, "" for none
    const char *expectedOptions; // folder of OptieFileNaam
};

void PrintTo(const UserFileCase &c, std::ostream *os)
{
    *os << c.name;
}

class UserFilePrecedence : public SettingsFilesTest,
                           public ::testing::WithParamInterface<UserFileCase> {};

TEST_P(UserFilePrecedence, FirstPlaceThatHasTheFileWins)
{
    const UserFileCase &c = GetParam();
    MakeUserFolder();
    // Each file names its own folder in a variable, so the test sees which one was read.
    if (c.inProgram)
        Put(folders.ProgramMap + "kelvo.ini", "[Variables]\nfrom=program\n");
    if (c.inUser)
        Put(folders.UserMap + "kelvo.ini", "[Variables]\nfrom=user\n");
    if (c.inStart)
        Put(folders.StartMap + "kelvo.ini", "[Variables]\nfrom=start\n");
    LoadSettings(folders);
    const std::string expected =
        c.expectedSource[0] == '\0' ? "" : "from=" + std::string(c.expectedSource);
    EXPECT_EQ(O().Variabelen, expected.empty() ? TStringList{} : TStringList{expected});
    const std::string folder =
        std::string(c.expectedOptions) == "program" ? folders.ProgramMap : folders.UserMap;
    EXPECT_EQ(O().OptieFileNaam, folder + "kelvo.ini");
    EXPECT_FALSE(O().ReadOnly);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UserFilePrecedence,
    ::testing::Values(UserFileCase{"everywhere", true, true, true, "program", "program"},
                      UserFileCase{"user_and_start", false, true, true, "user", "user"},
                      UserFileCase{"start_only_is_a_template", false, false, true, "start", "user"},
                      UserFileCase{"nowhere", false, false, false, "", "user"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SettingsFilesTest, AMissingUserFileRecordsEveryKeyAbsent)
{
    OptionPresent[1][10] = true;
    LoadSettings(folders);
    EXPECT_FALSE(OptionPresent[1][10]);
    EXPECT_FALSE(O().FijnRaster);
}

TEST_F(SettingsFilesTest, AReadOnlyUserFileMakesTheOptionsReadOnly)
{
    // In the user folder as beside the program.
    MakeUserFolder();
    for (const std::string &folder : {folders.UserMap, folders.ProgramMap}) {
        const std::string file = folder + "kelvo.ini";
        Put(file, "[Editor]\nGrid=1\n");
        ::chmod(file.c_str(), 0444);
        EXPECT_TRUE(testutil::AsOtherUser([&] {
            CreateDefaultOptions();
            LoadSettings(folders);
            return O().ReadOnly && O().FijnRaster && O().OptieFileNaam == file;
        })) << folder;
    }
}

TEST_F(SettingsFilesTest, TheOlderSpellingIsTakenWhenOnlyItExists)
{
    MakeUserFolder();
    Put(User("Kelvo.ini"), "[Editor]\nGrid=1\n");
    LoadSettings(folders);
    EXPECT_TRUE(O().FijnRaster);
    EXPECT_EQ(O().OptieFileNaam, User("Kelvo.ini"));
}

TEST_F(SettingsFilesTest, AProfileSelectsItsOwnUserFileButNotItsOwnSetFile)
{
    MakeUserFolder();
    O().Naam = "test";
    Put(User("kelvo.ini"), "[Editor]\nCross=1\n");
    Put(User("kelvo_test.ini"), "[Editor]\nGrid=1\n");
    Put(folders.ProgramMap + "kelvo.set", "[Editor]\nBigGrid=0\n");
    Put(folders.ProgramMap + "kelvo_test.set", "[Editor]\nSelectMode=1\n");
    LoadSettings(folders);
    EXPECT_EQ(O().OptieFileNaam, User("kelvo_test.ini"));
    EXPECT_TRUE(O().FijnRaster);
    EXPECT_FALSE(O().Kruisdraden);
    EXPECT_FALSE(O().GrofRaster);
    EXPECT_EQ(O().SelecteerMode, 0);
}

// --- LoadSettings: the company set file -------------------------------------------------------

TEST_F(SettingsFilesTest, TheSetFileComesFromTheFirstPlaceThatHasOne)
{
    const std::string setFolder = Folder("set");
    const std::string company = Folder("company");
    const std::string types = Folder("types");
    ::setenv("KELVO_TEST_TYPES", types.c_str(), 1);
    struct Row {
        bool set, program, company, types;
        const char *expected;
    };
    const Row rows[] = {
        {true, true, true, true, "set"},       {false, true, true, true, "program"},
        {false, false, true, true, "company"}, {false, false, false, true, "types"},
        {false, false, false, false, ""},
    };
    for (const Row &row : rows) {
        CreateDefaultOptions();
        fs::remove(setFolder + "kelvo.set");
        fs::remove(folders.ProgramMap + "kelvo.set");
        fs::remove(company + "kelvo.set");
        fs::remove(types + "kelvo.set");
        if (row.set)
            Put(setFolder + "kelvo.set", "[Variables]\nfrom=set\n");
        if (row.program)
            Put(folders.ProgramMap + "kelvo.set", "[Variables]\nfrom=program\n");
        if (row.company)
            Put(company + "kelvo.set", "[Variables]\nfrom=company\n");
        if (row.types)
            Put(types + "kelvo.set", "[Variables]\nfrom=types\n");
        MakeUserFolder();
        Put(User("kelvo.ini"), "[Directories]\nCompany=" + company +
                                   "info.rtf\nTypeFile1=%KELVO_TEST_TYPES%Kabels.xlsx\n");
        folders.SetMap = setFolder;
        LoadSettings(folders);
        const std::string expected = row.expected;
        EXPECT_EQ(O().Variabelen,
                  expected.empty() ? TStringList{} : TStringList{"from=" + expected})
            << expected;
    }
    ::unsetenv("KELVO_TEST_TYPES");
}

TEST_F(SettingsFilesTest, TheCompanyFolderIsTakenAsWrittenTheTypeFolderExpanded)
{
    const std::string company = Folder("company");
    Put(company + "kelvo.set", "[Variables]\nfrom=company\n");
    ::setenv("KELVO_TEST_COMPANY", company.c_str(), 1);
    MakeUserFolder();
    Put(User("kelvo.ini"), "[Directories]\nCompany=%KELVO_TEST_COMPANY%info.rtf\n");
    LoadSettings(folders);
    EXPECT_TRUE(O().Variabelen.empty());

    CreateDefaultOptions();
    Put(User("kelvo.ini"), "[Directories]\nTypeFile1=%KELVO_TEST_COMPANY%Kabels.xlsx\n");
    LoadSettings(folders);
    EXPECT_EQ(O().Variabelen, TStringList{"from=company"});
    ::unsetenv("KELVO_TEST_COMPANY");
}

TEST_F(SettingsFilesTest, NoSetInTheUserFileSkipsTheSetFileButNotInTheSetFileItself)
{
    MakeUserFolder();
    Put(folders.ProgramMap + "kelvo.set", "[Editor]\nNoSet=1\nGrid=1\n");
    LoadSettings(folders);
    EXPECT_TRUE(O().FijnRaster);

    CreateDefaultOptions();
    Put(User("kelvo.ini"), "[Editor]\nNoSet=1\n");
    LoadSettings(folders);
    EXPECT_FALSE(O().FijnRaster);
}

TEST_F(SettingsFilesTest, ASetFileIsDownloadedFromTheSetAddress)
{
    testutil::LocalWebServer server;
    server.Set("/company/kelvo.set", {200, "[Editor]\nGrid=1\n", ""});
    server.Set("/old/Kelvo.set", {200, "[Editor]\nCross=1\n", ""});
    Put(folders.ProgramMap + "kelvo.set", "[Editor]\nSelectMode=1\n");

    folders.SetMap = server.Url("/company/");
    LoadSettings(folders);
    EXPECT_TRUE(O().FijnRaster);
    EXPECT_EQ(O().SelecteerMode, 0);
    EXPECT_TRUE(OptionPresent[2][10]);

    CreateDefaultOptions();
    folders.SetMap = server.Url("/old/");
    LoadSettings(folders);
    EXPECT_TRUE(O().Kruisdraden);

    // A missing file and a server that is not there fall through to the program folder.
    for (const std::string &address : {server.Url("/none/"), std::string("http://127.0.0.1:1/")}) {
        CreateDefaultOptions();
        folders.SetMap = address;
        LoadSettings(folders);
        EXPECT_EQ(O().SelecteerMode, 1) << address;
    }
}

// --- ReadSettingsFile --------------------------------------------------------------------------

TEST_F(SettingsFilesTest, EveryKeyIsReadAndEveryNumberedKeyRecorded)
{
    const std::string file = folders.StartMap + "all.set";
    Put(file, "[Editor]\nLanguage=1\nNFprotection=1\nShow comment=1\nBackupinterval=15\n"
              "VerifySaving=1\nMouseMode=1\nSelectMode=1\nGrid=1\nBigGrid=0\nCross=1\n"
              "Selectedcolor=255\nGridcolor=0x00FF00\nAutocolor1=1\nAutocolor16=16\n"
              "Editprotection=1\nDragprotection=1\nCopysize=4000\nJpeg=/tmp/p.jpg\nNoSet=1\n"
              "[Directories]\nTypeFile1=/t/1.xlsx\nTypeFile2=/t/2.xlsx\nNetwork=/n\nMacro=/m\n"
              "Temp=/tmp/k\nBackup=/b\nCompany=/c/info.rtf\n"
              "[Plotter]\nTopmargin=1.5\nBottommargin=1.25\nLeftmargin=3\nRightmargin=0.5\n"
              "Innermargin=7\nAutoorientation=1\nColormode=2\nThicker=1\nFooter=0\n"
              "FooterWidth=80\nFooterWidthTimesHeight=15\nFooterItemWidth1=30\n"
              "FooterItemContent5=3\nFooterItemTextsize2=12\nFooterItemFile3=/f/logo.png\n"
              "[Macro]\nMaxiterations=1000\nMaxtime=60\nCodeList=1\n"
              "[Temperature]\nPaperOilPressure=80\nXLPEUnfilled=95\nHTPE=120\n");
    ReadSettingsFile(file, SourceCompanySettings);
    const TOptions &o = O();
    EXPECT_EQ(o.Taal, 1);
    EXPECT_TRUE(o.NFProtection && o.ToonCommentaar && o.VerifieerOpslaan && o.FijnRaster &&
                o.Kruisdraden && o.EditVerhindering && o.SleepVerhindering && o.GeenSetFile &&
                !o.GrofRaster);
    EXPECT_EQ(o.BackupInterval, 15);
    EXPECT_EQ(o.MuisMode, 1);
    EXPECT_EQ(o.SelecteerMode, 1);
    EXPECT_EQ(o.GeselecteerdKleur, 255);
    EXPECT_EQ(o.GridKleur, 0x00FF00);
    EXPECT_EQ(o.AutoKleuren[0], 1);
    EXPECT_EQ(o.AutoKleuren[1], 255); // default kept
    EXPECT_EQ(o.AutoKleuren[15], 16);
    EXPECT_EQ(o.KopieGrootte, 4000);
    EXPECT_EQ(o.JpegFileNaam, "/tmp/p.jpg");
    EXPECT_EQ(o.TypeFile1, "/t/1.xlsx");
    EXPECT_EQ(o.TypeFile2, "/t/2.xlsx");
    EXPECT_EQ(o.Dir_NetwerkFiles, "/n");
    EXPECT_EQ(o.Dir_MacroFiles, "/m");
    EXPECT_EQ(o.Dir_Temp, "/tmp/k");
    EXPECT_EQ(o.Dir_Backup, "/b");
    EXPECT_EQ(o.CompanyInfoFile, "/c/info.rtf");
    EXPECT_DOUBLE_EQ(o.Plot_MargeBoven, 1.5);
    EXPECT_DOUBLE_EQ(o.Plot_MargeOnder, 1.25);
    EXPECT_DOUBLE_EQ(o.Plot_MargeLinks, 3);
    EXPECT_DOUBLE_EQ(o.Plot_MargeRechts, 0.5);
    EXPECT_EQ(o.Plot_BinnenMarge, 7);
    EXPECT_TRUE(o.Plot_AutoOrientatie && o.Plot_Dikker && !o.Plot_Footer);
    EXPECT_EQ(o.Plot_KleurMode, 2);
    EXPECT_EQ(o.Plot_Footer_Breedte, 80);
    EXPECT_EQ(o.Plot_Footer_BreedteOpHoogte, 15);
    EXPECT_EQ(o.Plot_Footer_Item_Breedte[1], 30);
    EXPECT_EQ(o.Plot_Footer_Item_Breedte[2], 20);
    EXPECT_EQ(o.Plot_Footer_Item_Inhoud[5], 3);
    EXPECT_EQ(o.Plot_Footer_Item_TekstGrootte[2], 12);
    EXPECT_EQ(o.Plot_Footer_Item_FileNaam[3], "/f/logo.png");
    EXPECT_EQ(o.Macro_MaxIteraties, 1000);
    EXPECT_EQ(o.Macro_MaxTijd, 60);
    EXPECT_TRUE(o.Macro_CodeList);
    EXPECT_EQ(o.Calc.MaxCondTemp.PaperOilPressure, 80);
    EXPECT_EQ(o.Calc.MaxCondTemp.XLPEUnfilled, 95);
    EXPECT_EQ(o.Calc.MaxCondTemp.HTPE, 120);
    EXPECT_EQ(o.Calc.MaxCondTemp.PVC, 70);

    for (int nr : {1,  4,  5,  7,  12, 9,  10, 6,  11, 17, 18, 21, 22, 51, 61, 52,
                   53, 54, 55, 58, 71, 72, 73, 74, 77, 78, 79, 75, 76, 35, 36, 37})
        EXPECT_TRUE(OptionPresent[2][nr]) << nr;
    int present = 0;
    for (int nr = 0; nr < 500; ++nr)
        present += OptionPresent[2][nr] ? 1 : 0;
    EXPECT_EQ(present, 32);
    for (int nr = 0; nr < 500; ++nr)
        EXPECT_FALSE(OptionPresent[1][nr]);
}

TEST_F(SettingsFilesTest, EveryInsulationHasItsOwnTemperatureKey)
{
    const std::pair<const char *, std::int32_t TMaxCondTemp::*> keys[] = {
        {"PaperOilPressure", &TMaxCondTemp::PaperOilPressure},
        {"PaperOFSelfContained", &TMaxCondTemp::PaperOFSelfContained},
        {"PaperMassIntGasPressure", &TMaxCondTemp::PaperMassIntGasPressure},
        {"PaperMassImpregnated", &TMaxCondTemp::PaperMassImpregnated},
        {"PaperPreIntGasPressure", &TMaxCondTemp::PaperPreIntGasPressure},
        {"PaperExternalGasPressure", &TMaxCondTemp::PaperExternalGasPressure},
        {"Rubber", &TMaxCondTemp::Rubber},
        {"ButylRubber", &TMaxCondTemp::ButylRubber},
        {"EPR", &TMaxCondTemp::EPR},
        {"PVC", &TMaxCondTemp::PVC},
        {"PE", &TMaxCondTemp::PE},
        {"XLPEUnfilled", &TMaxCondTemp::XLPEUnfilled},
        {"XLPEFilled", &TMaxCondTemp::XLPEFilled},
        {"PPL", &TMaxCondTemp::PPL},
        {"Polychloroprene", &TMaxCondTemp::Polychloroprene},
        {"HTPE", &TMaxCondTemp::HTPE},
    };
    std::string text = "[Temperature]\n";
    for (std::size_t i = 0; i < std::size(keys); ++i)
        text += std::string(keys[i].first) + "=" + std::to_string(200 + i) + "\n";
    const std::string file = folders.StartMap + "temp.ini";
    Put(file, text);
    ReadSettingsFile(file, SourceUserSettings);
    for (std::size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(O().Calc.MaxCondTemp.*keys[i].second, static_cast<int>(200 + i)) << keys[i].first;
}

TEST_F(SettingsFilesTest, AKeyTheFileLacksOrCannotConvertKeepsTheOption)
{
    O().BackupInterval = 5;
    O().Plot_MargeBoven = 3.5;
    O().Dir_Temp = "/keep";
    const std::string file = folders.StartMap + "x.ini";
    Put(file, "[Editor]\nBackupinterval=vijf\n[Plotter]\nTopmargin=3,x\n");
    ReadSettingsFile(file, SourceUserSettings);
    EXPECT_EQ(O().BackupInterval, 5);
    EXPECT_DOUBLE_EQ(O().Plot_MargeBoven, 3.5);
    EXPECT_EQ(O().Dir_Temp, "/keep");
    EXPECT_TRUE(OptionPresent[1][7]); // present, though unusable
    EXPECT_FALSE(OptionPresent[1][54]);
}

TEST_F(SettingsFilesTest, LanguageOutsideItsRange)
{
    const std::pair<const char *, int> cases[] = {{"-2", -1}, {"-1", -1}, {"0", 0},  {"1", 1},
                                                  {"2", 2},   {"3", 0},   {"4", -1}, {"7", -1}};
    for (const auto &[text, expected] : cases) {
        CreateDefaultOptions();
        const std::string file = folders.StartMap + "lang.ini";
        Put(file, std::string("[Editor]\nLanguage=") + text + "\n");
        ReadSettingsFile(file, SourceUserSettings);
        EXPECT_EQ(O().Taal, expected) << text;
    }
}

TEST_F(SettingsFilesTest, OlderTypeFolderKeys)
{
    const std::string file = folders.StartMap + "type.ini";
    Put(file, "[Directories]\nType=/data/t\nType2=/data/u/\n");
    ReadSettingsFile(file, SourceUserSettings);
    EXPECT_EQ(O().TypeFile1, "/data/t/Kabels.xlsx");
    EXPECT_EQ(O().TypeFile2, "/data/u/Kabels.xlsx");
    Put(file, "[Directories]\nType=/data/t\nTypeFile1=/x/eigen.xlsx\nType2= \n");
    ReadSettingsFile(file, SourceUserSettings);
    EXPECT_EQ(O().TypeFile1, "/x/eigen.xlsx");
    EXPECT_EQ(O().TypeFile2, "/data/u/Kabels.xlsx");
}

TEST_F(SettingsFilesTest, VariablesAndStandardProfilesMerge)
{
    O().Variabelen = {"A=1"};
    O().Default_Patroonnamen = {"Huis"};
    O().Default_Patroontypenamen = {"H1"};
    const std::string user = folders.StartMap + "u.ini";
    const std::string set = folders.StartMap + "s.set";
    Put(user, "[Variables]\na=1\nX=1\n[StandardProfile]\nhuis=H2\nBedrijf=B1\n=leeg\n");
    Put(set, "[Variables]\nX=2\n[StandardProfile]\nKantoor=\n");
    ReadSettingsFile(user, SourceUserSettings);
    ReadSettingsFile(set, SourceCompanySettings);
    EXPECT_EQ(O().Variabelen, (TStringList{"A=1", "X=1", "X=2"}));
    EXPECT_EQ(O().Default_Patroonnamen, (TStringList{"Huis", "Bedrijf", "Kantoor"}));
    EXPECT_EQ(O().Default_Patroontypenamen, (TStringList{"H2", "B1", ""}));

    MakeUserFolder();
    O().OptieFileNaam = User("kelvo.ini");
    ASSERT_TRUE(WriteSettingsFile(folders));
    const TIniFile written(User("kelvo.ini"));
    TStringList lines;
    written.ReadSectionValues("Variables", lines);
    EXPECT_EQ(lines, (TStringList{"A=1", "X=2"})); // the later line of a name wins
    written.ReadSectionValues("StandardProfile", lines);
    EXPECT_EQ(lines, (TStringList{"Huis=H2", "Bedrijf=B1", "Kantoor="}));
}

// Lines equal but for case, also beyond a to z, are one variable; the first one stays.
TEST_F(SettingsFilesTest, VariablesMergeIgnoresCaseBeyondAscii)
{
    O().Variabelen = {"Één=1"};
    const std::string user = folders.StartMap + "u.ini";
    Put(user, "[Variables]\néén=1\nÉÉN=1\nTwee=2\ntwee=2\nTwee=3\n");
    ReadSettingsFile(user, SourceUserSettings);
    EXPECT_EQ(O().Variabelen, (TStringList{"Één=1", "Twee=2", "Twee=3"}));
}

// Many lines, most of them equal but for case to another: the merge keeps what comparing each
// line with every line kept before it keeps.
TEST_F(SettingsFilesTest, VariablesMergeAsLineByLineOnRandomSections)
{
    std::mt19937 rng(62);
    const std::vector<std::string> words{"a=1", "één=2", "Twee=3", "x=", "ÿ=ß", "B=1", "b=2"};
    auto randomLine = [&] {
        std::string line = words[std::uniform_int_distribution<std::size_t>(0, 6)(rng)];
        return std::uniform_int_distribution<int>(0, 1)(rng) == 0 ? UpperCaseText(line) : line;
    };
    for (int round = 0; round < 20; ++round) {
        TStringList existing;
        for (int i = std::uniform_int_distribution<int>(0, 3)(rng); i > 0; --i)
            existing.push_back(randomLine());
        TStringList file;
        std::string text = "[Variables]\n";
        for (int i = std::uniform_int_distribution<int>(0, 60)(rng); i > 0; --i) {
            file.push_back(randomLine());
            text += file.back() + "\n";
        }
        TStringList expected = existing;
        for (const std::string &line : file) {
            if (std::none_of(expected.begin(), expected.end(), [&](const std::string &kept) {
                    return SameTextIgnoreCase(kept, line);
                }))
                expected.push_back(line);
        }
        O().Variabelen = existing;
        const std::string user = folders.StartMap + "r.ini";
        Put(user, text);
        ReadSettingsFile(user, SourceUserSettings);
        EXPECT_EQ(O().Variabelen, expected) << text;
    }
}

// A settings file beyond 16 MB, or with a line beyond 1 MB, is not read: the program goes on
// with the defaults for that file, says so once naming the file, and never writes over it.
TEST_F(SettingsFilesTest, OversizedFilesAreRefusedAndLeftAsTheyAre)
{
    struct Case {
        const char *name;
        bool companyFile;
        std::string padding;
        const char *problem;
    };
    const std::string big(MaxIniFileBytes, ';');
    const std::string line(MaxIniLineBytes + 1, 'v');
    const Case cases[] = {
        {"user file too large", false, "[Rest]\n" + big + "\n", "is groter dan 16 MB"},
        {"user file with a long value", false, "[Rest]\nLang=" + line + "\n",
         "bevat een regel langer dan 1 MB"},
        {"set file too large", true, "[Rest]\n" + big + "\n", "is groter dan 16 MB"},
        {"at the limits", false, "[Rest]\nLang=" + line.substr(6) + "\n", nullptr},
    };
    for (const Case &c : cases) {
        CreateDefaultOptions();
        IniLoadProblems().clear();
        MakeUserFolder();
        const std::string userFile = User("kelvo.ini");
        const std::string setFile = folders.ProgramMap + "kelvo.set";
        const std::string settings = "[Editor]\nLanguage=2\nBigGrid=1\n";
        Put(userFile, settings + (c.companyFile ? "" : c.padding));
        Put(setFile, c.companyFile ? "[Editor]\nGrid=1\n" + c.padding : "");
        const std::string refusedFile = c.companyFile ? setFile : userFile;
        const std::string before = ReadFile(refusedFile);
        const TOptions defaults = O();

        LoadSettings(folders);

        if (c.problem == nullptr) {
            EXPECT_TRUE(IniLoadProblems().empty()) << c.name;
            EXPECT_EQ(O().Taal, 2) << c.name;
            continue;
        }
        ASSERT_EQ(IniLoadProblems().size(), 1u) << c.name;
        EXPECT_EQ(LoadProblemText(IniLoadProblems()[0]),
                  "Het instellingenbestand " + refusedFile + " " + c.problem +
                      " en is niet gelezen; de standaardinstellingen "
                      "gelden.")
            << c.name;
        EXPECT_EQ(O().Taal, c.companyFile ? 2 : defaults.Taal) << c.name;
        EXPECT_EQ(O().GrofRaster, c.companyFile || defaults.GrofRaster) << c.name;
        EXPECT_EQ(O().FijnRaster, defaults.FijnRaster) << c.name;
        if (!c.companyFile) {
            EXPECT_EQ(O().OptieFileNaam, userFile) << c.name;
            // Saving names the same reason the file was refused for.
            std::string refusal;
            EXPECT_FALSE(WriteSettingsFile(folders, &refusal)) << c.name;
            EXPECT_EQ(refusal, "De instellingen zijn niet opgeslagen: het instellingenbestand " +
                                   userFile + " " + c.problem + " en is ongewijzigd gelaten.")
                << c.name;
        }
        EXPECT_TRUE(ReadFile(refusedFile) == before) << c.name;
    }
    IniLoadProblems().clear();
}

TEST_F(SettingsFilesTest, DefinitionsInASettingsFileAreReadOnly)
{
    const std::string file = folders.StartMap + "d.set";
    Put(file, "[Views]\nKabels=1001 110\n=0000 000\n[Reports]\nKort=CI:1,2 TX:3 \n");
    ReadSettingsFile(file, SourceCompanySettings);
    ASSERT_EQ(ViewList.size(), 1u);
    EXPECT_EQ(ViewList[0]->Naam, "Kabels");
    EXPECT_TRUE(ViewList[0]->ReadOnly);
    EXPECT_EQ(ViewList[0]->ViewFileNaam, file);
    EXPECT_TRUE(ViewList[0]->EditTakNaam && ViewList[0]->EditTakI && ViewList[0]->ResultTakType);
    ASSERT_EQ(ReportList.size(), 1u);
    EXPECT_TRUE(ReportList[0]->ReadOnly);
    EXPECT_EQ(ReportList[0]->ReportFileNaam, file);
    EXPECT_EQ(ReportList[0]->Circuit, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ReportList[0]->Tekst, (std::vector<std::int32_t>{3}));
}

TEST_F(SettingsFilesTest, ASetFileGridSettingIsMarkedAndCarriedIntoTheUserFile)
{
    MakeUserFolder();
    Put(User("kelvo.ini"), "[Editor]\nCross=1\n");
    Put(folders.ProgramMap + "kelvo.set", "[Editor]\nGrid=1\n");
    LoadSettings(folders);
    EXPECT_TRUE(O().FijnRaster);
    EXPECT_TRUE(OptionPresent[2][10]);
    EXPECT_FALSE(OptionPresent[1][10]);
    EXPECT_TRUE(OptionPresent[1][11]);
    ASSERT_TRUE(WriteSettingsFile(folders));
    const TIniFile written(User("kelvo.ini"));
    EXPECT_EQ(written.ReadString("Editor", "Grid", ""), "1");
}

// --- WriteSettingsFile -------------------------------------------------------------------------

TEST_F(SettingsFilesTest, WritesTheKeysInTableOrderAndKeepsTheRest)
{
    MakeUserFolder();
    O().OptieFileNaam = User("kelvo.ini");
    O().Variabelen = {"V=1", "geen scheiding"};
    O().Default_Patroonnamen = {"P"};
    O().Default_Patroontypenamen = {"T"};
    Put(O().OptieFileNaam, "; opmerking\n[Eigen]\nsleutel=waarde\n[Editor]\nCopysize=10\n"
                           "Jpeg=a.jpg\nNoSet=1\nLanguage=0\n[Directories]\nType=/d\nType2=/e\n"
                           "[Views]\nV=1000 000\n[Reports]\nR=CI:1 \n[Variables]\nOud=1\n"
                           "[StandardProfile]\nWeg=T0\n");
    ASSERT_TRUE(WriteSettingsFile(folders));

    TStringList expected = {"[Eigen]",       "sleutel",        "[Editor]",     "Copysize",
                            "Jpeg",          "NoSet",          "Language",     "NFprotection",
                            "Show comment",  "Backupinterval", "VerifySaving", "MouseMode",
                            "SelectMode",    "Grid",           "BigGrid",      "Cross",
                            "Selectedcolor", "Gridcolor"};
    for (int n = 1; n <= 16; ++n)
        expected.push_back("Autocolor" + std::to_string(n));
    for (const char *k : {"Editprotection",  "Dragprotection",
                          "[Directories]",   "Type",
                          "Type2",           "TypeFile1",
                          "TypeFile2",       "Network",
                          "Macro",           "Temp",
                          "Backup",          "Company",
                          "[Views]",         "V",
                          "[Reports]",       "R",
                          "[Variables]",     "V",
                          "[Plotter]",       "Topmargin",
                          "Bottommargin",    "Leftmargin",
                          "Rightmargin",     "Innermargin",
                          "Autoorientation", "Colormode",
                          "Thicker",         "Footer",
                          "FooterWidth",     "FooterWidthTimesHeight"})
        expected.push_back(k);
    for (int n = 1; n <= 5; ++n)
        for (const char *k :
             {"FooterItemWidth", "FooterItemContent", "FooterItemTextsize", "FooterItemFile"})
            expected.push_back(k + std::to_string(n));
    for (const char *k : {"[Macro]",
                          "Maxiterations",
                          "Maxtime",
                          "CodeList",
                          "[StandardProfile]",
                          "P",
                          "[Temperature]",
                          "PaperOilPressure",
                          "PaperOFSelfContained",
                          "PaperMassIntGasPressure",
                          "PaperMassImpregnated",
                          "PaperPreIntGasPressure",
                          "PaperExternalGasPressure",
                          "Rubber",
                          "ButylRubber",
                          "EPR",
                          "PVC",
                          "PE",
                          "XLPEUnfilled",
                          "XLPEFilled",
                          "PPL",
                          "Polychloroprene",
                          "HTPE"})
        expected.push_back(k);
    EXPECT_EQ(KeyOrder(O().OptieFileNaam), expected);

    const TIniFile written(O().OptieFileNaam);
    EXPECT_EQ(written.ReadString("Editor", "Language", ""), "-1");
    EXPECT_EQ(written.ReadString("Editor", "BigGrid", ""), "1");
    EXPECT_EQ(written.ReadString("Editor", "Selectedcolor", ""), "16777215");
    EXPECT_EQ(written.ReadString("Editor", "Copysize", ""), "10");
    EXPECT_EQ(written.ReadString("Directories", "Type", ""), "/d");
    EXPECT_EQ(written.ReadString("Plotter", "Topmargin", ""), "2");
    EXPECT_EQ(written.ReadString("Plotter", "FooterItemContent2", ""), "6");
    EXPECT_EQ(written.ReadString("Temperature", "HTPE", ""), "110");
    EXPECT_EQ(written.ReadString("Views", "V", ""), "1000 000");
}

TEST_F(SettingsFilesTest, RealsAreWrittenWithAPointUnderADutchLocale)
{
    MakeUserFolder();
    const std::string file = User("kelvo.ini");
    // The Dutch locale of the build needs LOCPATH, which glibc keeps for the rest of the
    // process: the writing runs in a child process that ends without the leak check.
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv("LOCPATH", KELVO_TEST_LOCALES, 1);
        if (std::setlocale(LC_ALL, "nl_NL.UTF-8") == nullptr)
            ::_exit(77);
        ::setenv("LC_ALL", "nl_NL.UTF-8", 1);
        const LocaleSettings fromLocale = LocaleSettingsFromEnvironment();
        ScopedLocaleSettings user{fromLocale};
        O().OptieFileNaam = file;
        O().Plot_MargeBoven = 2.5;
        bool ok = fromLocale.decimalSeparator == ',' && WriteSettingsFile(folders);
        CreateDefaultOptions();
        ReadSettingsFile(file, SourceUserSettings);
        ok = ok && O().Plot_MargeBoven == 2.5 && DecimalSeparator() == ',';
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "the locale nl_NL.UTF-8 could not be made";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(ReadFile(file).find("Topmargin=2.5\r\n"), std::string::npos);
}

TEST_F(SettingsFilesTest, WritingMakesTheUserFolder)
{
    LoadSettings(folders);
    ASSERT_FALSE(fs::exists(folders.UserMap));
    EXPECT_TRUE(WriteSettingsFile(folders));
    EXPECT_TRUE(fs::is_regular_file(User("kelvo.ini")));
    EXPECT_EQ(fs::status(folders.UserMap).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(SettingsFilesTest, WritingFailsWhenTheUserFolderCannotBeMade)
{
    Put(m_dir.File("blocker"), "a file where the folder should be");
    folders.UserMap = m_dir.File("blocker") + "/kelvo/";
    LoadSettings(folders);
    EXPECT_FALSE(WriteSettingsFile(folders));
}

// --- configuration file and start-up -----------------------------------------------------------

TEST_F(SettingsFilesTest, ConfigurationFileStartAndSet)
{
    const std::string made = m_dir.File("made/deep");
    const std::string existing = Folder("bestaand");
    ::setenv("KELVO_TEST_BASE", m_dir.Path().c_str(), 1);
    struct Row {
        std::string start, set;
        std::string expectedStart, expectedSet;
    };
    const std::string current = folders.StartMap;
    const Row rows[] = {
        {"%KELVO_TEST_BASE%/made/deep", "https://intra.net/kelvo", made + "/",
         "https://intra.net/kelvo/"},
        {existing, existing, existing, existing},
        {m_dir.File("blocker") + "/x", m_dir.File("geen"), current, ""},
        {"", "ftp:x", current, "ftp:x/"},
        {"", "HTTP://x", current, ""},
    };
    Put(m_dir.File("blocker"), "");
    for (const Row &row : rows) {
        Put(folders.ProgramMap + "kelvo.cfg",
            "[Directories]\nStart=" + row.start + "\nSet=" + row.set + "\n");
        SettingsFolders f = folders;
        f.SetMap.clear();
        ReadConfigFile(f);
        EXPECT_EQ(f.StartMap, row.expectedStart) << row.start;
        EXPECT_EQ(f.SetMap, row.expectedSet) << row.set;
    }
    ::unsetenv("KELVO_TEST_BASE");
}

TEST_F(SettingsFilesTest, TheConfigurationFileIsTakenFromTheUserFolderWhenNoneIsBesideTheProgram)
{
    MakeUserFolder();
    const std::string set = Folder("set");
    Put(User("kelvo.cfg"), "[Directories]\nSet=" + set + "\n");
    EXPECT_EQ(ConfigFileNaam(folders), User("kelvo.cfg"));
    ReadConfigFile(folders);
    EXPECT_EQ(folders.SetMap, set);
    Put(folders.ProgramMap + "Kelvo.cfg", "[Directories]\n");
    EXPECT_EQ(ConfigFileNaam(folders), folders.ProgramMap + "Kelvo.cfg");
}

TEST_F(SettingsFilesTest, StartUpReadsTheFilesInOrder)
{
    MakeUserFolder();
    const std::string start = Folder("werk");
    Put(folders.ProgramMap + "kelvo.cfg", "[Directories]\nStart=" + start + "\n");
    // The desktop file names the profile, the start folder holds its template.
    Put(User("kelvo.dsk"), "[Ini]\nFile=p\n");
    Put(start + "kelvo_p.ini", "[Editor]\nGrid=1\n[Views]\nUitInstellingen=1000 000\n");
    Put(folders.ProgramMap + "kelvo.set", "[Views]\nUitSet=0100 000\n[Reports]\nS=CI:1 \n");
    Put(User("kelvoViews.ini"), "[Views]\nEigen=0010 000\n");
    Put(start + "kelvoViews.ini", "[Views]\nStart=0001 000 \n");
    Put(User("kelvoReports.ini"), "[Reports]\nEigen=TX:2 \n");
    FakeSecretStore secrets;
    InitSettings(folders, secrets);
    EXPECT_EQ(folders.StartMap, start);
    EXPECT_EQ(O().Naam, "p");
    EXPECT_TRUE(O().FijnRaster);
    EXPECT_EQ(O().OptieFileNaam, User("kelvo_p.ini"));
    EXPECT_EQ(DesktopFileNaam, User("kelvo.dsk"));
    TStringList names;
    for (const auto &view : ViewList)
        names.push_back(view->Naam);
    EXPECT_EQ(names, (TStringList{"UitInstellingen", "UitSet", "Eigen", "Start"}));
    names.clear();
    for (const auto &report : ReportList)
        names.push_back(report->Naam);
    EXPECT_EQ(names, (TStringList{"S", "Eigen"}));
    EXPECT_EQ(secrets.Reads, 0);
}

TEST_F(SettingsFilesTest, EndSettingsDeletesTheTimedBackups)
{
    const std::string backup = folders.StartMap + "~a.~kln";
    Put(backup, "x");
    TimedBackupFiles = {backup, folders.StartMap + "~gone.~kln"};
    EndSettings();
    EXPECT_FALSE(fs::exists(backup));
    EXPECT_TRUE(TimedBackupFiles.empty());
}

} // namespace
} // namespace kelvo
