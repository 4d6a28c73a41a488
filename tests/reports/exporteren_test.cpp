// The results export and the location export: names, sheets, rows and layout, read back from
// the saved workbooks.

#include "base/localesettings.h"
#include "base/safefile.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "reports/exporteren.h"
#include "testfiles.h"
#include "workbook/xlsxpackage.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::TempDir;

// The fixed clock of these tests. The exports are handed the function itself instead of its
// result, so the names of their files can be compared in full. Month, day, hour, minute and second
// are 1 to 5, all different, so two parts exchanged in a name would show: the stamp reads
// 20240102_030405.
std::tm Moment()
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0: the year is stored as 124, and month 0 is
    // printed as 01.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 2;
    t.tm_hour = 3;
    t.tm_min = 4;
    t.tm_sec = 5;
    return t;
}

// Gives each test a network with two empty sheets, default export settings and an export folder
// inside m_dir. The options, the export settings and the translator are shared by the whole
// process, so SetUp and TearDown bring them back to a known state; a test may change them without
// cleaning up.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made once and left in place for the tests after this one; TearDown puts back a single
        // field and does not destroy the object.
        if (GlobalOptions == nullptr)
            GlobalOptions = std::make_unique<TOptions>();
        // Has to come before the next line, which overwrites the value that TearDown needs.
        m_oldTemp = GlobalOptions->Dir_Temp;
        GlobalOptions->Dir_Temp = m_dir.Path().string();
        // A file name or a flag left set by earlier code in the process would otherwise steer
        // where this test writes and which objects it exports.
        GlobalExportInstellingen = TExportInstellingen{};
        net = NieuwNetwerk();
        auto sheet = CreateSheet(net.get());
        // Taken before the move, which leaves the unique_ptr empty. The sheet itself stays at its
        // address when SheetLijst grows, so the raw pointer remains good as long as the network
        // holds the sheet.
        sheet1 = sheet.get();
        net->SheetLijst.push_back(std::move(sheet));
        auto other = CreateSheet(net.get());
        sheet2 = other.get();
        net->SheetLijst.push_back(std::move(other));
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a failed ASSERT too, so a test that stops halfway does
        // not hand its settings to the next one.
        GlobalOptions->Dir_Temp = m_oldTemp;
        GlobalExportInstellingen = TExportInstellingen{};
        // An empty translator replaces the one a test may have set; sheet names in later tests
        // would otherwise come out in that test's words.
        SetVertaler({});
    }

    // A circuit on the sheet; a cable type with conductors unless it is a heat source or a
    // measuring point (a type named so, without conductors).
    TCircuit *AddCircuit(const std::string &naam, const std::string &typeNaam, int nCond,
                         TSheet *sheet)
    {
        // Builds the circuit with a cable type of its own and hands it to the network, which owns
        // it; the caller gets a borrowed pointer for setting further fields. With a null sheet the
        // circuit has no presentation on any sheet but still stands in TakLijst.
        auto c = CreateCircuit(net.get());
        c->Naam = naam;
        c->Kabeltype = std::make_unique<TKabeltype>();
        c->Kabeltype->Naam = typeNaam;
        c->Kabeltype->n_cond = nCond;
        // Read back as 10000 from the Unom column in the test that exports the type data.
        c->Kabeltype->Unom = 10000;
        // The presentation marked present is what places a circuit on a sheet; an export limited
        // to one sheet chooses its objects by it.
        if (sheet != nullptr)
            AddTakPresentatie(*c, sheet)->Present = true;
        // The pointer must be fetched before the move on the next line, after which c is empty.
        TCircuit *raw = c.get();
        net->TakLijst.push_back(std::move(c));
        return raw;
    }

    // Sets both the bTemp mark and the temperatures, in the order of the columns of the results
    // sheet: conductor, screen, armour, outer sheath, duct. Just element 0 of each array is
    // filled. A circuit that is not passed through here has no results and gets no row in the
    // results export.
    static void GiveResults(TCircuit &c, std::array<double, 5> t)
    {
        c.Resultaten.include(bTemp);
        c.Results = std::make_unique<TResults>();
        c.Results->T_Geleider[0] = t[0];
        c.Results->T_Afscherming[0] = t[1];
        c.Results->T_Armering[0] = t[2];
        c.Results->T_Buitenmantel[0] = t[3];
        c.Results->T_Buis[0] = t[4];
    }

    // Opens a saved workbook and reports the reason when that fails. EXPECT is used because
    // GoogleTest's ASSERT macros return without a value and do not compile in a function that
    // returns one.
    WorkbookResult Read(const std::string &file)
    {
        WorkbookResult r = OpenWorkbook(file);
        EXPECT_TRUE(r.Ok()) << r.Error;
        return r;
    }

    TempDir m_dir;
    std::string m_oldTemp;
    std::unique_ptr<TNetwerk> net;
    // Borrowed from net->SheetLijst, as is sheet2; both are good as long as the network keeps its
    // sheets.
    TSheet *sheet1 = nullptr;
    TSheet *sheet2 = nullptr;
};

TEST(ExportNames, FollowTheLocationTitleAndMoment)
{
    // The folder and the .kln ending are dropped, and the three parts are joined by " - ".
    EXPECT_EQ(ExportFileName("/data/Station Noord.kln", "resultaten", Moment()),
              "Station Noord - resultaten - 20240102_030405.xlsx");
    // A location that was not saved yet has no file name; "Netwerk" takes the place of the title.
    EXPECT_EQ(ExportFileName("", "netwerk", Moment()), "Netwerk - netwerk - 20240102_030405.xlsx");
    // The ending is compared with its case: .KLN is not recognised and stays in the title.
    EXPECT_EQ(ExportFileName("/a/B.KLN", "x", Moment()), "B.KLN - x - 20240102_030405.xlsx");
    // With an empty middle part both separators go as well, so the stamp follows the title
    // directly.
    EXPECT_EQ(ExportFileName("/a/b.kln", "", Moment()), "b20240102_030405.xlsx");
}

// Five circuits go in and four come out, divided over two sheets: K1 and K3 on the first, W1 and
// M1 on the second. K2 has no results and is left out.
TEST_F(ExportTest, ResultsWorkbook)
{
    net->FileNaam = "/ergens/Station Noord.kln";
    TCircuit *a = AddCircuit("K1", "XLPE", 3, sheet1);
    // Covers the rounding to one decimal both ways, 65.04 to 65.0 and 60.06 to 60.1, and two
    // values that must give an empty cell, 0.0 for the armour and -1 for the duct.
    GiveResults(*a, {65.04, 60.06, 0.0, 55.55, -1});
    AddCircuit("K2 zonder resultaat", "XLPE", 3, sheet1);
    TCircuit *b = AddCircuit("K3", "XLPE", 3, nullptr); // on no sheet: exported all the same
    GiveResults(*b, {40, 39, 38, 37, 36});
    TCircuit *heat = AddCircuit("W1", "warmtebron", 0, sheet1);
    // Not a temperature: the row of W1 must show the conductor temperature of 0 from its results,
    // not this 20.
    heat->WarmteBronWarmte = 20;
    GiveResults(*heat, {0, 0, 0, 0, 0});
    TCircuit *point = AddCircuit("M1", "meetpunt", 0, sheet2);
    // A measuring point may be below zero. Its -3.26 is exported, rounded to -3.3, whereas a
    // circuit's values of 0 or less are left blank.
    GiveResults(*point, {-3.26, 0, 0, 0, 0});

    std::string file;
    std::string reason;
    // Success is told by the file name being filled in; on failure it is empty and the reason
    // holds the text, which is why the check below prints it.
    ExportResults(*net, file, reason, Moment);
    ASSERT_FALSE(file.empty()) << reason;
    EXPECT_EQ(file, (m_dir.Path() / "Station Noord - resultaten - 20240102_030405.xlsx").string());

    WorkbookResult r = Read(file);
    // Refers into r, so r has to stay in scope for as long as wb is used.
    const Workbook &wb = *r.Book;
    ASSERT_EQ(wb.SheetCount(), 2);
    EXPECT_EQ(wb.SheetName(1), "Circuits");
    EXPECT_EQ(wb.SheetName(2), "Warmtebronnen en meetpunten");
    const std::vector<std::string> heads = {"Naam",      "Tgeleider",     "Tafscherming",
                                            "Tarmering", "Tbuitenmantel", "Tbuis"};
    // Row 1 holds the headers, row 2 the units, and the data starts at row 3. The name column has
    // no unit; the five temperatures have °C. Cells count from 1 and the vector from 0, hence the
    // c - 1.
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(wb.Cell(1, 1, c).Text, heads[static_cast<std::size_t>(c - 1)]);
        EXPECT_EQ(wb.Cell(1, 2, c).Text, c == 1 ? "" : "°C");
    }
    EXPECT_EQ(wb.Cell(1, 3, 1).Text, "K1");
    EXPECT_EQ(wb.Cell(1, 3, 2).Number, 65.0);
    EXPECT_EQ(wb.Cell(1, 3, 3).Number, 60.1);
    EXPECT_EQ(wb.Cell(1, 3, 4).Kind, CellKind::Empty); // 0 or less: empty
    EXPECT_EQ(wb.Cell(1, 3, 6).Kind, CellKind::Empty);
    EXPECT_EQ(wb.Cell(1, 4, 1).Text, "K3");
    // Two header rows plus K1 and K3. A row for K2, even an empty one, would make this 5.
    EXPECT_EQ(wb.RowCount(1), 4);
    EXPECT_EQ(wb.Cell(2, 1, 2).Text, "T");
    EXPECT_EQ(wb.Cell(2, 3, 1).Text, "W1");
    EXPECT_EQ(wb.Cell(2, 3, 2).Number, 0.0); // a heat source shows 0
    EXPECT_EQ(wb.Cell(2, 4, 2).Number, -3.3);

    // The same file is opened a second time through XlsxPackage, which gives the layout: active
    // sheet, widths, frozen panes and formats.
    auto package = XlsxPackage::Open(file);
    EXPECT_EQ(package->ActiveSheet(), 1);
    for (int c = 2; c <= 6; ++c)
        EXPECT_NEAR(*package->ColumnWidth(1, c), 4000, 256.0 / 7) << c;
    // The name column has a lower bound only, unlike the temperature columns with their one fixed
    // width.
    EXPECT_GE(*package->ColumnWidth(1, 1), 1500);
    EXPECT_FALSE(package->ColumnWidth(2, 2).has_value());
    // Row and column of the first cell that scrolls: (3, 1) keeps the two header rows in view and
    // freezes no column.
    EXPECT_EQ(package->FrozenAt(1), std::make_pair(3, 1));
    EXPECT_EQ(package->FrozenAt(2), std::make_pair(3, 1));
    EXPECT_TRUE(package->EffectiveFormat(1, 1, 6).Bold);
    EXPECT_TRUE(package->EffectiveFormat(1, 2, 6).Italic);
    // Headers above numbers stand to the right like the numbers; the header of the name column
    // keeps the general alignment.
    EXPECT_EQ(package->EffectiveFormat(1, 1, 2).Horizontal, HAlign::Right);
    EXPECT_EQ(package->EffectiveFormat(1, 1, 1).Horizontal, HAlign::General);
}

// Exports within one second get names of their own; a name the user gave is written as given.
TEST_F(ExportTest, ExportsInOneSecondKeepEachOther)
{
    // The clock stands still, so all three exports below ask for the same name. The second and
    // third must step aside with a number before the extension instead of writing over the first.
    net->FileNaam = "/ergens/Station Noord.kln";
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i) {
        std::string file;
        std::string reason;
        ExportResults(*net, file, reason, Moment);
        ASSERT_FALSE(file.empty()) << reason;
        files.push_back(fs::path(file).filename().string());
    }
    // The numbering starts at (2), the file without a number counting as the first.
    EXPECT_EQ(files,
              (std::vector<std::string>{"Station Noord - resultaten - 20240102_030405.xlsx",
                                        "Station Noord - resultaten - 20240102_030405 (2).xlsx",
                                        "Station Noord - resultaten - 20240102_030405 (3).xlsx"}));
    for (const std::string &file : files)
        EXPECT_TRUE(fs::exists(m_dir.Path() / file)) << file;

    // A name set here replaces both the folder and the generated name. The second round must write
    // over the file of the first, so no "precies (2).xlsx" may appear.
    GlobalExportInstellingen.SaveAsFileNaam = (m_dir.Path() / "precies.xlsx").string();
    for (int i = 0; i < 2; ++i) {
        std::string file;
        std::string reason;
        ExportNetwerk(*net, sheet1, file, reason, Moment);
        EXPECT_EQ(file, GlobalExportInstellingen.SaveAsFileNaam);
    }
    EXPECT_FALSE(fs::exists(m_dir.Path() / "precies (2).xlsx"));
    GlobalExportInstellingen.SaveAsFileNaam.clear();
}

TEST_F(ExportTest, ResultsOfALocationWithoutResultsAreTheHeadersOnly)
{
    AddCircuit("K1", "XLPE", 3, sheet1);
    std::string file;
    // Called without a reason and without the fixed clock, so the stamp in the name is not known
    // beforehand.
    ExportResults(*net, file);
    ASSERT_FALSE(file.empty());
    // rfind with position 0 looks at the start of the text alone, so a result of 0 means "begins
    // with". The stamp after this prefix is left uncompared.
    EXPECT_EQ(fs::path(file).filename().string().rfind("Netwerk - resultaten - ", 0), 0u);
    WorkbookResult r = Read(file);
    // Both sheets are written even without any row of data; the 2 rows are the headers and the
    // units.
    EXPECT_EQ(r.Book->RowCount(1), 2);
    EXPECT_EQ(r.Book->RowCount(2), 2);
}

// The export folder when the option is blank: the temporary folder, or in a temporary folder
// every user may write (/tmp) the user's own folder in it.
std::string TempExportFolder()
{
    // Works the folder out again on the test's side, from the permissions of the temporary folder
    // of the machine the test runs on, so that the tests hold both with a /tmp open to everyone
    // and with a private one.
    const fs::path temp = fs::temp_directory_path();
    const bool shared =
        (fs::status(temp).permissions() & fs::perms::others_write) != fs::perms::none;
    // The effective user id keeps the folders of different users apart. The closing slash belongs
    // to the result, since ExportFolder() gives it too and callers put a file name straight behind
    // it.
    return (shared ? (temp / ("kelvo-" + std::to_string(::geteuid()))).string() : temp.string()) +
           "/";
}

// In a folder where every user may make names (/tmp), named by the option or as the temporary
// folder, the exports go into a folder only this user may enter: another user's link or file
// put there first under an export's name (the picture of a copy has a fixed one) is never
// reached.
TEST_F(ExportTest, InASharedFolderTheExportsGoIntoTheUsersOwn)
{
    const std::string shared = (m_dir.Path() / "gedeeld").string();
    fs::create_directories(shared);
    // Set by chmod after the folder is made, because the umask would take write bits from a mode
    // given at creation. 01777 is write access for everyone plus the sticky bit, the usual mode of
    // /tmp.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string own = shared + "/kelvo-" + std::to_string(::geteuid()) + "/";
    const std::string victim = (m_dir.Path() / "eigen.kln").string();
    testutil::WriteFile(victim, "van de gebruiker");
    // A link under the fixed name of the picture, placed before any export runs. Anything written
    // through it would change the contents of eigen.kln, and that is what the last check of the
    // loop looks at.
    ASSERT_EQ(::symlink(victim.c_str(), (shared + "/Kelvo.svg").c_str()), 0);
    // Two ways to the same shared folder: first named by the option, with TMPDIR elsewhere, then
    // as TMPDIR with a blank option. The second round also finds the user's own folder already
    // there and must go on using it.
    for (const bool option : {true, false}) {
        SCOPED_TRACE(option);
        const testutil::ScopedEnv tmp("TMPDIR", option ? m_dir.Path().string() : shared);
        GlobalOptions->Dir_Temp = option ? shared : " ";
        EXPECT_EQ(ExportFolder(), own);
        struct stat st {};
        ASSERT_EQ(::lstat(own.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        // The mask 07777 drops the file type and keeps the permissions with the set-id and sticky
        // bits, so 0700 means access for the owner and nothing else at all.
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        std::string file;
        std::string reason;
        ExportResults(*net, file, reason, Moment);
        // parent_path() gives the folder without its closing slash, so the slash is put back
        // before comparing with own.
        EXPECT_EQ(fs::path(file).parent_path().string() + "/", own) << reason;
        std::string svgReason;
        // The same file name as the link, but in the user's own folder: the picture must be
        // written there while the link beside that folder stays as it was.
        EXPECT_TRUE(ReplaceFileSafely(ExportFolder() + "Kelvo.svg", "<svg/>", ReplaceFileOptions{},
                                      svgReason))
            << svgReason;
        EXPECT_EQ(testutil::ReadFile(victim), "van de gebruiker");
    }
    // After both rounds the shared folder holds the link and the one folder of the user, so no
    // export was left directly in it. own ends in a slash and its filename() would be empty; going
    // through parent_path() first gives "kelvo-" with the user id.
    EXPECT_EQ(
        testutil::FileNames(shared),
        (std::vector<std::string>{"Kelvo.svg", fs::path(own).parent_path().filename().string()}));
    // A folder others may not write is used as it is.
    GlobalOptions->Dir_Temp = m_dir.Path().string();
    EXPECT_EQ(ExportFolder(), m_dir.Path().string() + "/");
}

// Follows the folder from its option, with an environment reference and with blanks alone, and
// then lets a save fail and the next one succeed using the same variables.
TEST_F(ExportTest, TheExportFolderAndAFailedSave)
{
    // A folder given with an environment reference.
    fs::create_directories(m_dir.Path() / "sub");
    ::setenv("KELVO_TEST_EXPORT", (m_dir.Path() / "sub").c_str(), 1);
    // The name between percent signs is replaced by the value of that environment variable.
    GlobalOptions->Dir_Temp = "%KELVO_TEST_EXPORT%";
    EXPECT_EQ(ExportFolder(), (m_dir.Path() / "sub").string() + "/");
    // An option of spaces alone counts as blank and leads to the temporary folder.
    GlobalOptions->Dir_Temp = "   ";
    EXPECT_EQ(ExportFolder(), TempExportFolder());
    GlobalOptions->Dir_Temp = m_dir.Path().string();

    // The folder "geen" does not exist. The export must report the failure and must not create the
    // folder to make the save work.
    GlobalExportInstellingen.SaveAsFileNaam = (m_dir.Path() / "geen" / "x.xlsx").string();
    // Starts with an old name to show that a failed export empties it; a caller that tests for an
    // empty name would otherwise take the old file for the new one.
    std::string file = "oud";
    std::string reason;
    ExportResults(*net, file, reason, Moment);
    EXPECT_TRUE(file.empty());
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(fs::exists(m_dir.Path() / "geen"));

    GlobalExportInstellingen.SaveAsFileNaam = (m_dir.Path() / "precies.xlsx").string();
    // The variables of the failed export are used again: the file name must be filled in anew.
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    EXPECT_EQ(file, GlobalExportInstellingen.SaveAsFileNaam);
    EXPECT_TRUE(fs::exists(file));
}

// TMPDIR naming no folder: the export goes to the home folder, and its note says why; a file
// anywhere else has no note. When the home folder fails too, the reason names the folder tried
// and why it was tried; so does a failure in a folder the option names.
TEST_F(ExportTest, WithoutATemporaryFolderTheHomeFolderIsSaidAndAFailureNamesItsFolder)
{
    // Only the path is formed; unlike "thuis" the folder is never created, so TMPDIR can point at
    // something that does not exist.
    const std::string weg = (m_dir.Path() / "weg").string();
    const std::string thuis = (m_dir.Path() / "thuis").string();
    fs::create_directories(thuis);
    GlobalOptions->Dir_Temp = " ";
    {
        // The block limits both variables to these checks; the ones after it need the ordinary
        // temporary folder again.
        const testutil::ScopedEnv tmp("TMPDIR", weg);
        const testutil::ScopedEnv home("HOME", thuis);
        EXPECT_EQ(ExportFolder(), thuis + "/");
        std::string file;
        std::string reason;
        ExportResults(*net, file, reason, Moment);
        ASSERT_FALSE(file.empty()) << reason;
        EXPECT_EQ(file.rfind(thuis + "/Netwerk - resultaten - ", 0), 0u) << file;
        // The note belongs to a file directly in the home folder that was used as a way out. The
        // two checks after this one show that a subfolder of it and another folder get no note.
        EXPECT_EQ(ExportFolderNote(file), "De tijdelijke map " + weg + " bestaat niet.");
        EXPECT_EQ(ExportFolderNote(thuis + "/sub/x.xlsx"), "");
        EXPECT_EQ(ExportFolderNote(m_dir.Path().string() + "/x.xlsx"), "");

        // Hides the HOME set above with a second folder that does not exist. file still holds the
        // name of the export that succeeded, so the check for an empty name has something to
        // detect.
        const testutil::ScopedEnv none("HOME", thuis + "/ook weg");
        ExportResults(*net, file, reason, Moment);
        EXPECT_TRUE(file.empty());
        // Two lines: first why the temporary folder was not used, then the folder where saving
        // failed. The cause after the colon is not compared.
        EXPECT_EQ(reason.rfind("De tijdelijke map " + weg + " bestaat niet.\nOpslaan in de map " +
                                   thuis + "/ook weg is mislukt: ",
                               0),
                  0u)
            << reason;
    }
    // The temporary folder there again: no note.
    EXPECT_EQ(ExportFolder(), TempExportFolder());
    EXPECT_EQ(ExportFolderNote(TempExportFolder() + "x.xlsx"), "");

    // A folder named by the option is not replaced by another one when it does not exist. The
    // reason then starts at once with the folder, without the line about the temporary folder.
    GlobalOptions->Dir_Temp = (m_dir.Path() / "niet gemaakt").string();
    std::string file;
    std::string reason;
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    EXPECT_TRUE(file.empty());
    EXPECT_EQ(reason.rfind("Opslaan in de map " + GlobalOptions->Dir_Temp + " is mislukt: ", 0), 0u)
        << reason;
}

// Checks which lines the environment sheet has and in what order, for four combinations of laying,
// trough and duct bank. The values get their own test below.
TEST_F(ExportTest, EnvironmentSheetLines)
{
    struct Case {
        TLay Lay;
        bool Trough;
        TTroughFilling Filling;
        bool DuctBank;
        std::vector<std::string> Labels; // column A, row by row ("" for an empty row)
    };
    // The part about the surroundings comes first, then a blank row and the two general lines; one
    // more blank row precedes the trough and the duct bank together. The third case gives 3 + 1 +
    // 2 + 1 + 3 + 5 = 15 rows, with no blank row between trough and bank. With lNone the first
    // part is empty, yet its blank row remains.
    const std::vector<Case> cases = {
        {lNone, false, tfNone, false, {"", "Frequentie", "Gelijkbelaste circuits"}},
        {lBurriedPartialDrying,
         false,
         tfNone,
         true,
         {"Grondtemperatuur", "Grondweerstand", "Uitdroging", "Kritische isotherm",
          "Grondweerstand droge grond", "Grondweerstand natte grond", "", "Frequentie",
          "Gelijkbelaste circuits", "", "Buisbank", "Diepte", "Hoogte", "Breedte",
          "Thermische weerstand"}},
        {lSolar,
         true,
         tfUnFilled,
         true,
         {"Luchttemperatuur", "Zoninstraling", "Zonintensiteit", "", "Frequentie",
          "Gelijkbelaste circuits", "", "Kabels in geul", "Vulling", "Effectieve perimeter",
          "Buisbank", "Diepte", "Hoogte", "Breedte", "Thermische weerstand"}},
        {lBurriedAvoidDrying,
         true,
         tfSandFilled,
         false,
         {"Grondtemperatuur", "Grondweerstand", "Uitdroging", "Maximale temperatuur buitenmantel",
          "", "Frequentie", "Gelijkbelaste circuits", "", "Kabels in geul", "Vulling",
          "Grondweerstand van het zand", "Effectieve perimeter"}},
    };
    for (const Case &c : cases) {
        // The cases share one network, so each pass sets every field that decides about a line;
        // otherwise the trough or the bank of one case would turn up in the next.
        TOmgeving &o = *net->Omgeving;
        o.Lay = c.Lay;
        o.Geul.CableInTrough = c.Trough;
        o.Geul.TroughFilling = c.Filling;
        // Set in each case, although its line appears only with sand filling. The other cases show
        // that the value alone does not bring the line.
        o.Geul.RhoFilling = 1.25;
        o.Buisbank.Aanwezig = c.DuctBank;
        o.Buisbank.Y = 800;
        o.HSol = 1000;
        o.freq = 50;
        // Fifteen digits, to show that the location export does not round as the results export
        // does.
        o.RhoGround = 0.123456789012345;
        o.GelijkbelasteCircuits = true;
        std::string file;
        std::string reason;
        ExportNetwerk(*net, sheet1, file, reason, Moment);
        ASSERT_FALSE(file.empty()) << reason;
        WorkbookResult r = Read(file);
        const Workbook &wb = *r.Book;
        ASSERT_EQ(wb.SheetCount(), 1); // no circuits: the environment alone
        EXPECT_EQ(wb.SheetName(1), "Omgeving");
        // An ASSERT, since the loop below reads a row for each label and a different row count
        // would bury the cause under a string of failures.
        ASSERT_EQ(wb.RowCount(1), static_cast<int>(c.Labels.size())) << static_cast<int>(c.Lay);
        for (std::size_t i = 0; i < c.Labels.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(wb.Cell(1, row, 1).Text, c.Labels[i]) << row;
            if (c.Labels[i] == "Frequentie") {
                EXPECT_EQ(wb.Cell(1, row, 2).Number, 50.0);
                EXPECT_EQ(wb.Cell(1, row, 3).Text, "Hz");
            }
            if (c.Labels[i] == "Gelijkbelaste circuits") {
                EXPECT_EQ(wb.Cell(1, row, 2).Kind, CellKind::Boolean);
            }
            if (c.Labels[i] == "Grondweerstand") {
                EXPECT_EQ(wb.Cell(1, row, 2).Number, 0.123456789012345); // full precision
            }
            if (c.Labels[i] == "Zonintensiteit") {
                EXPECT_EQ(wb.Cell(1, row, 2).Number, 1000.0);
            }
        }
        // With the clock standing still the next case asks for the same name; removing the file
        // lets it have that name instead of one with a number.
        fs::remove(file);
    }
}

// Every line of the environment sheet with the value of its own field: each field has a value
// no other field has, so that a value taken from the wrong field shows.
TEST_F(ExportTest, EnvironmentSheetValues)
{
    struct Line {
        std::string Label;
        // Headings and blank rows are written with {}, which gives the first alternative, the
        // double 0.0. The loop therefore has to tell them by their label and not by the value.
        // Numbers in the tables need a decimal point, as in 60.0: an int does not convert to this
        // variant.
        std::variant<double, std::string, bool> Value; // a number, a text or a truth value
        std::string Unit;
    };
    TOmgeving &o = *net->Omgeving;
    o.ThetaAmb_Ondergronds = 11;
    o.RhoGround = 1.02;
    // Two limits for two ways of laying: this 43 must appear with partial drying and the 57 of
    // ThetaX_Voorkomen with avoided drying. The same goes for the ambient temperatures, 11 under
    // the ground and 27 above it.
    o.ThetaX_Gedeeltelijk = 43;
    o.RhoDry = 2.04;
    o.RhoWet = 0.86;
    o.ThetaX_Voorkomen = 57;
    o.ThetaAmb_Bovengronds = 27;
    o.HSol = 950;
    o.freq = 60;
    o.GelijkbelasteCircuits = true;
    o.Geul.RhoFilling = 1.33;
    o.Geul.Perimeter = 2.75;
    o.Buisbank.Y = 810;
    o.Buisbank.Height = 620;
    o.Buisbank.Width = 1430;
    o.Buisbank.Rho = 1.17;
    // Begins and ends with a blank row. The last one is right for each case here because the loop
    // switches the duct bank on every time.
    const std::vector<Line> common = {{"", {}, ""},
                                      {"Frequentie", 60.0, "Hz"},
                                      {"Gelijkbelaste circuits", true, ""},
                                      {"", {}, ""}};
    const std::vector<Line> ductBank = {{"Buisbank", {}, ""},
                                        {"Diepte", 810.0, "mm"},
                                        {"Hoogte", 620.0, "mm"},
                                        {"Breedte", 1430.0, "mm"},
                                        {"Thermische weerstand", 1.17, "Km/W"}};
    struct Case {
        TLay Lay;
        TTroughFilling Filling;
        std::vector<Line> Lines;
    };
    const std::vector<Case> cases = {
        {lBurriedPartialDrying,
         TTroughFilling::tfNone,
         {{"Grondtemperatuur", 11.0, "°C"},
          {"Grondweerstand", 1.02, "Km/W"},
          {"Uitdroging", GetLayText(lBurriedPartialDrying), ""},
          {"Kritische isotherm", 43.0, "°C"},
          {"Grondweerstand droge grond", 2.04, "Km/W"},
          {"Grondweerstand natte grond", 0.86, "Km/W"}}},
        {lBurriedAvoidDrying,
         TTroughFilling::tfSandFilled,
         {{"Grondtemperatuur", 11.0, "°C"},
          {"Grondweerstand", 1.02, "Km/W"},
          {"Uitdroging", GetLayText(lBurriedAvoidDrying), ""},
          {"Maximale temperatuur buitenmantel", 57.0, "°C"}}},
        {lSolar,
         TTroughFilling::tfUnFilled,
         {{"Luchttemperatuur", 27.0, "°C"},
          {"Zoninstraling", GetLayText(lSolar), ""},
          {"Zonintensiteit", 950.0, "W/m²"}}},
    };
    for (const Case &c : cases) {
        o.Lay = c.Lay;
        // The trough follows from the filling: tfNone means no trough, so a case needs no flag of
        // its own for it.
        o.Geul.CableInTrough = c.Filling != TTroughFilling::tfNone;
        o.Geul.TroughFilling = c.Filling;
        o.Buisbank.Aanwezig = true;
        // The expected sheet is put together in the order of the rows: the lines of the case, the
        // common ones, the trough and the duct bank. Avoided drying with sand gives 4 + 4 + 4 + 5
        // = 17 rows, partial drying without a trough 6 + 4 + 5 = 15.
        std::vector<Line> lines = c.Lines;
        lines.insert(lines.end(), common.begin(), common.end());
        if (o.Geul.CableInTrough) {
            lines.push_back({"Kabels in geul", {}, ""});
            lines.push_back({"Vulling", GetTroughFillingText(c.Filling), ""});
            // The resistance of the sand has a line just for sand filling, between the filling and
            // the perimeter.
            if (c.Filling == TTroughFilling::tfSandFilled) {
                lines.push_back({"Grondweerstand van het zand", 1.33, ""});
            }
            lines.push_back({"Effectieve perimeter", 2.75, "m"});
        }
        lines.insert(lines.end(), ductBank.begin(), ductBank.end());

        std::string file;
        std::string reason;
        ExportNetwerk(*net, sheet1, file, reason, Moment);
        ASSERT_FALSE(file.empty()) << reason;
        WorkbookResult r = Read(file);
        const Workbook &wb = *r.Book;
        ASSERT_EQ(wb.RowCount(1), static_cast<int>(lines.size())) << static_cast<int>(c.Lay);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line &line = lines[i];
            const int row = static_cast<int>(i) + 1;
            EXPECT_EQ(wb.Cell(1, row, 1).Text, line.Label) << row;
            const CellValue &value = wb.Cell(1, row, 2);
            // Comes before the tests on the type: these lines hold the double 0.0 and would
            // otherwise be expected to show a number.
            if (line.Label.empty() || line.Label == "Buisbank" || line.Label == "Kabels in geul") {
                EXPECT_EQ(value.Kind, CellKind::Empty) << line.Label;
            } else if (const double *number = std::get_if<double>(&line.Value)) {
                EXPECT_EQ(value.Kind, CellKind::Number) << line.Label;
                // Compared exactly, without a tolerance: the number must come back from the file
                // as it went in.
                EXPECT_EQ(value.Number, *number) << line.Label;
            } else if (const bool *truth = std::get_if<bool>(&line.Value)) {
                EXPECT_EQ(value.Kind, CellKind::Boolean) << line.Label;
                EXPECT_EQ(value.Boolean, *truth) << line.Label;
            } else {
                EXPECT_EQ(value.Text, std::get<std::string>(line.Value)) << line.Label;
            }
            EXPECT_EQ(wb.Cell(1, row, 3).Text, line.Unit) << line.Label;
        }
        fs::remove(file);
    }
}

// One export with all four sheets: fixed columns, columns made from the particulars, texts that
// look like formulas, a deleted circuit and the two kinds of heat source.
TEST_F(ExportTest, ObjectSheetsTheirColumnsAndRows)
{
    TCircuit *k1 = AddCircuit("K1", "XLPE 10 kV", 3, sheet1);
    k1->Stroom = 400;
    k1->Xpos[0] = -150;
    k1->Depth[0] = 1000;
    k1->Buis.CableInDuct = true;
    // Key and value are divided at the first "=", so the third one gives the key Formule and the
    // value "=SUM(A1)". The slashes in front of Datum do not appear in its header.
    k1->Bijzonderheden = {"ID=A-17", "//Datum=03-04-2024", "Formule==SUM(A1)"};
    // Stands on sheet2 while the export is called with sheet1; with the default settings it is
    // exported nonetheless. Its name begins with "=" and must come back as plain text.
    TCircuit *k2 = AddCircuit("=K2", "XLPE 10 kV", 3, sheet2);
    k2->Bijzonderheden = {"Eigenaar=net"};
    TCircuit *deleted = AddCircuit("weg", "XLPE 10 kV", 3, nullptr);
    // A deleted circuit is still in TakLijst, so the export itself has to pass over it.
    deleted->ForceDeleted = true;
    TCircuit *w = AddCircuit("W1", "warmtebron", 0, sheet1);
    // The flag decides which of two columns is filled: true gives the heat in column 6, false the
    // temperature in column 7. The other one stays empty, as W1 and W2 show.
    w->bWarmteBronWarmte = true;
    w->WarmteBronWarmte = 25.5;
    TCircuit *w2 = AddCircuit("W2", "warmtebron", 0, sheet1);
    w2->bWarmteBronWarmte = false;
    w2->WarmteBronTemp = 80;
    AddCircuit("M1", "meetpunt", 0, sheet1);
    GlobalExportInstellingen.Bijzonderheden = true;

    // Day, month, year, so that the date among the particulars is read the same way on every
    // machine, whatever its own settings.
    ScopedLocaleSettings dmy(LocaleSettingsFromFormats(".", "%d-%m-%Y", "%H:%M:%S"));
    std::string file;
    std::string reason;
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    ASSERT_FALSE(file.empty()) << reason;
    EXPECT_EQ(fs::path(file).filename().string(), "Netwerk - netwerk - 20240102_030405.xlsx");
    WorkbookResult r = Read(file);
    const Workbook &wb = *r.Book;
    // The environment, then one sheet for each kind of object that occurs.
    ASSERT_EQ(wb.SheetCount(), 4);
    EXPECT_EQ(wb.SheetName(1), "Omgeving");
    EXPECT_EQ(wb.SheetName(2), "Circuits");
    EXPECT_EQ(wb.SheetName(3), "Warmtebronnen");
    EXPECT_EQ(wb.SheetName(4), "Meetpunten");
    // 18, 7 and 5 fixed columns, then one per particulars key.
    EXPECT_EQ(wb.Cell(2, 1, 18).Text, "Kabeltypenaam");
    // The keys follow in the order in which the circuits bring them: three from K1, then Eigenaar
    // from K2, giving 18 + 4 = 22 columns. The heat sources and measuring points have no
    // particulars here and stay at 7 and 5.
    EXPECT_EQ(wb.Cell(2, 1, 19).Text, "ID");
    EXPECT_EQ(wb.Cell(2, 1, 20).Text, "Datum");
    EXPECT_EQ(wb.Cell(2, 1, 21).Text, "Formule");
    EXPECT_EQ(wb.Cell(2, 1, 22).Text, "Eigenaar");
    EXPECT_EQ(wb.ColCount(2), 22);
    EXPECT_EQ(wb.ColCount(3), 7);
    EXPECT_EQ(wb.ColCount(4), 5);
    EXPECT_EQ(wb.Cell(2, 2, 1).Kind, CellKind::Empty); // "Nummer": a count, no unit text
    EXPECT_EQ(wb.Cell(2, 2, 16).Text, "A");
    EXPECT_EQ(wb.Cell(2, 3, 1).Number, k1->Nr);
    EXPECT_EQ(wb.Cell(2, 3, 2).Text, "K1");
    EXPECT_EQ(wb.Cell(2, 3, 9).Kind, CellKind::Boolean);
    EXPECT_EQ(wb.Cell(2, 3, 14).Number, -150.0);
    EXPECT_EQ(wb.Cell(2, 3, 16).Number, 400.0);
    EXPECT_EQ(wb.Cell(2, 3, 18).Text, "XLPE 10 kV");
    EXPECT_EQ(wb.Cell(2, 3, 19).Text, "A-17");
    EXPECT_EQ(wb.Cell(2, 3, 20).Text, "04-03-2024"); // day and month exchanged
    EXPECT_EQ(wb.Cell(2, 3, 21).Text, "=SUM(A1)");   // text, never a formula
    // K1 has no Eigenaar. A key that another circuit brought gives an empty cell, so the values
    // stay under their own headers.
    EXPECT_EQ(wb.Cell(2, 3, 22).Kind, CellKind::Empty);
    EXPECT_EQ(wb.Cell(2, 4, 2).Text, "=K2");
    EXPECT_EQ(wb.Cell(2, 4, 22).Text, "net");
    EXPECT_EQ(wb.RowCount(2), 4); // the deleted circuit is left out
    EXPECT_EQ(wb.Cell(3, 3, 6).Number, 25.5);
    EXPECT_EQ(wb.Cell(3, 3, 7).Kind, CellKind::Empty);
    EXPECT_EQ(wb.Cell(3, 4, 6).Kind, CellKind::Empty);
    EXPECT_EQ(wb.Cell(3, 4, 7).Number, 80.0);

    auto package = XlsxPackage::Open(file);
    EXPECT_EQ(package->ActiveSheet(), 4); // the last sheet made active
    // The object sheets keep the number and the name in view as well as the two header rows, so
    // scrolling starts at row 3, column 3.
    for (int s = 2; s <= 4; ++s)
        EXPECT_EQ(package->FrozenAt(s), std::make_pair(3, 3)) << s;
    EXPECT_TRUE(package->EffectiveFormat(2, 1, 2).Bold);
    // The quoted marks here and below are the units that steer the layout: a space for a number
    // without a unit, "!" for a truth value, nothing for text.
    EXPECT_EQ(package->EffectiveFormat(2, 1, 1).Horizontal, HAlign::Right); // " "
    EXPECT_TRUE(package->EffectiveFormat(2, 2, 1).Italic);
    EXPECT_EQ(package->EffectiveFormat(2, 1, 9).Horizontal, HAlign::Center); // "!"
    EXPECT_EQ(package->EffectiveFormat(2, 1, 14).Horizontal, HAlign::Right); // "mm"
    EXPECT_EQ(package->EffectiveFormat(2, 1, 2).Horizontal, HAlign::General);
    EXPECT_GE(*package->ColumnWidth(2, 2), 1500);

    // With the type data, 62 fixed columns.
    GlobalExportInstellingen.Bijzonderheden = false;
    GlobalExportInstellingen.Typegegevens = true;
    // The folder and the stamp are the same as for the first export, so this one gets a numbered
    // name, and file is overwritten with it.
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    WorkbookResult typed = Read(file);
    // The type data adds 44 columns to the 18. With the particulars off, column 19 is now Unom,
    // where ID stood before.
    EXPECT_EQ(typed.Book->ColCount(2), 62);
    EXPECT_EQ(typed.Book->Cell(2, 1, 19).Text, "Unom");
    EXPECT_EQ(typed.Book->Cell(2, 3, 19).Number, 10000.0);
    EXPECT_EQ(typed.Book->Cell(2, 1, 62).Text, "Wiretype");
}

// The headers and units of every column of the three object sheets, in their order, and how
// each unit marks its column.
TEST_F(ExportTest, EveryColumnWithItsHeaderAndUnit)
{
    // One object of each kind, so that all three object sheets exist and have the numbers 2, 3 and
    // 4.
    AddCircuit("K1", "XLPE", 3, sheet1);
    AddCircuit("W1", "warmtebron", 0, sheet1);
    AddCircuit("M1", "meetpunt", 0, sheet1);
    GlobalExportInstellingen.Typegegevens = true;
    std::string file;
    std::string reason;
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    ASSERT_FALSE(file.empty()) << reason;
    using Columns = std::vector<std::pair<std::string, std::string>>;
    // Pairs of header and unit mark. The mark is not always what the sheet shows: " " and "!" both
    // leave the unit cell empty and differ in how the column is laid out.
    const Columns common = {{"Nummer", " "}, {"Naam", ""}};
    // A copy of the two common columns to which the other 60 are added; the check on 62 below
    // guards the table itself against a line too many or too few.
    Columns cable = common;
    for (const auto &c :
         Columns{{"Maximale geleidertemperatuur", "°C"},
                 {"Fasevolgorde", ""},
                 {"Aardschermverbinding", ""},
                 {"Luchtconfiguratie", ""},
                 {"Grondformatie", ""},
                 {"Kabelafstand", "mm"},
                 {"In buis", "!"},
                 {"Alle kabels in één buis", "!"},
                 {"Buismateriaal", ""},
                 {"Buisbinnendiameter", "mm"},
                 {"Buisbuitendiameter", "mm"},
                 {"X", "mm"},
                 {"Diepte", "mm"},
                 {"Stroom", "A"},
                 {"Stroom vergrendelen", "!"},
                 {"Kabeltypenaam", ""},
                 {"Unom", "V"},
                 {"Aantal geleiders", " "},
                 {"Vorm van de geleider", ""},
                 {"Opbouw van de geleider", ""},
                 {"Materiaal van de geleider", ""},
                 {"Materiaal van de isolatie", ""},
                 {"Materiaal van het scherm", ""},
                 {"Materiaal van de afscherming", ""},
                 {"Soort afscherming", ""},
                 {"Materiaal van de bedding", ""},
                 {"Materiaal van de armering", ""},
                 {"Armeringsconfiguratie", ""},
                 {"Soort armering", ""},
                 {"Ligging van de draden tapes", ""},
                 {"Materiaal van de buitenmantel", ""},
                 {"Soort oliekanaal", ""},
                 {"Materiaal van de pijp", ""},
                 {"Geleideroppervlakte", "mm²"},
                 {"Diameter van een ronde geleider", "mm"},
                 {"Diameter van een intern oliekanaal", "mm"},
                 {"Grootste diameter van een ovale geleider", "mm"},
                 {"Kleinste diameter van een ovale geleider", "mm"},
                 {"Dikte van het isolatiemateriaal tussen geleider en afscherming", "mm"},
                 {"Dikte van het geleiderscherm", "mm"},
                 {"Afschermingoppervlakte", "mm²"},
                 {"Externe diameter van een ronde afscherming", "mm"},
                 {"Buitendiameter over de toppen van een geribbelde afscherming", "mm"},
                 {"Buitendiameter over de dalen van een geribbelde afscherming", "mm"},
                 {"Grootste diameter over de afzonderlijke afscherming van een "
                  "ovale geleider",
                  "mm"},
                 {"Kleinste diameter over de afzonderlijke afscherming van een "
                  "ovale geleider",
                  "mm"},
                 {"Dikte van de afscherming", "mm"},
                 {"Dikte van de beddinglaag", "mm"},
                 {"Interne diameter van de armering", "mm"},
                 {"Externe diameter van de armering", "mm"},
                 {"Grootste diameter over de afzonderlijke armering", "mm"},
                 {"Kleinste diameter over de afzonderlijke armering", "mm"},
                 {"Diameter van de armeringsdraden", "mm"},
                 {"Oppervlakte van de armeringstape", "mm²"},
                 {"Aantal armeringsdraden", " "},
                 {"Interne diameter van de pijp", "mm"},
                 {"Externe diameter van de pijp", "mm"},
                 {"Externe diameter van de kabel", "mm"},
                 {"Diameter over de geslagen aders", "mm"},
                 {"Wiretype", " "}})
        cable.push_back(c);
    Columns heat = common;
    for (const auto &c : Columns{{"X", "mm"},
                                 {"Diepte", "mm"},
                                 {"Diameter", "mm"},
                                 {"Warmte", "W/m"},
                                 {"Temperatuur", "°C"}})
        heat.push_back(c);
    Columns point = common;
    for (const auto &c : Columns{{"X", "mm"}, {"Diepte", "mm"}, {"Diameter", "mm"}})
        point.push_back(c);
    ASSERT_EQ(cable.size(), 62u);

    auto package = XlsxPackage::Open(file);
    ASSERT_EQ(package->SheetCount(), 4);
    // Points at the tables above without copying them; they live until the end of the test.
    const std::vector<std::pair<int, const Columns *>> sheets = {
        {2, &cable}, {3, &heat}, {4, &point}};
    for (const auto &[sheet, columns] : sheets) {
        EXPECT_EQ(package->ColCount(sheet), static_cast<int>(columns->size())) << sheet;
        for (std::size_t i = 0; i < columns->size(); ++i) {
            const int col = static_cast<int>(i) + 1;
            const auto &[title, unit] = (*columns)[i];
            SCOPED_TRACE(std::to_string(sheet) + ": " + title);
            EXPECT_EQ(package->Cell(sheet, 1, col).Text, title);
            EXPECT_TRUE(package->EffectiveFormat(sheet, 1, col).Bold);
            // True for real units and for the single space, false for text and truth values.
            const bool numeric = unit != "" && unit != "!";
            // A count (" ") is numeric but has no unit to show, so its cell is empty and still has
            // the italic, right-aligned layout of a unit.
            EXPECT_EQ(package->Cell(sheet, 2, col).Text, numeric && unit != " " ? unit : "");
            EXPECT_EQ(package->EffectiveFormat(sheet, 2, col).Italic, numeric);
            // "mm" and " " put the header to the right, "!" in the centre, and a text column keeps
            // the general alignment. The centring holds for the header alone: the unit cell of a
            // "!" column is General, as the next check expects.
            EXPECT_EQ(package->EffectiveFormat(sheet, 1, col).Horizontal, numeric ? HAlign::Right
                                                                          : unit == "!"
                                                                              ? HAlign::Center
                                                                              : HAlign::General);
            EXPECT_EQ(package->EffectiveFormat(sheet, 2, col).Horizontal,
                      numeric ? HAlign::Right : HAlign::General);
        }
    }
}

// The results sheet of circuits is the plural noun in lower case with its first letter raised;
// the location export raises the first letter only.
TEST_F(ExportTest, CircuitSheetNamesFromTheTranslatedNoun)
{
    // Translates one word and returns other texts unchanged. The capitals tell the two exports
    // apart: the results export lowers them and raises the first letter, Stroomkringen, while the
    // location export leaves the rest alone, STROOMKRINGEN.
    SetVertaler([](std::string_view, std::string_view text) -> std::string {
        return text == "circuits" ? "STROOMKRINGEN" : std::string(text);
    });
    AddCircuit("K1", "XLPE", 3, sheet1);
    std::string file;
    std::string reason;
    ExportResults(*net, file, reason, Moment);
    ASSERT_FALSE(file.empty()) << reason;
    // The temporary result of Read lives until the end of this statement, long enough for the
    // comparison; a reference to its Book could not be kept.
    EXPECT_EQ(Read(file).Book->SheetName(1), "Stroomkringen");
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    ASSERT_FALSE(file.empty()) << reason;
    EXPECT_EQ(Read(file).Book->SheetName(2), "STROOMKRINGEN");
}

// Two separate limits: AllObjects off leaves the selected objects, AllSheets off leaves those on
// the sheet handed to the export. K1 and K2 differ in sheet as well as in selection, so each limit
// gives a different circuit.
TEST_F(ExportTest, SelectionAndSheetChooseTheObjects)
{
    TCircuit *k1 = AddCircuit("K1", "XLPE", 3, sheet1);
    AddCircuit("K2", "XLPE", 3, sheet2);
    AddCircuit("W1", "warmtebron", 0, sheet2);
    std::string file;
    std::string reason;

    GlobalExportInstellingen.AllObjects = false; // nothing selected
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    // With no object chosen the export still succeeds, with the environment as its single sheet.
    EXPECT_EQ(Read(file).Book->SheetCount(), 1);

    k1->Selected = true;
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    WorkbookResult selected = Read(file);
    ASSERT_EQ(selected.Book->SheetCount(), 2);
    // Two header rows and K1; K2 is not selected.
    EXPECT_EQ(selected.Book->RowCount(2), 3);

    // K1 is still selected, but that has no influence any more: the sheet now decides, and sheet2
    // holds K2 and W1.
    GlobalExportInstellingen.AllObjects = true;
    GlobalExportInstellingen.AllSheets = false; // only what is on sheet 2
    ExportNetwerk(*net, sheet2, file, reason, Moment);
    WorkbookResult onSheet = Read(file);
    ASSERT_EQ(onSheet.Book->SheetCount(), 3);
    EXPECT_EQ(onSheet.Book->Cell(2, 3, 2).Text, "K2");
    EXPECT_EQ(onSheet.Book->RowCount(2), 3);
    EXPECT_EQ(onSheet.Book->SheetName(3), "Warmtebronnen");
}

TEST_F(ExportTest, AtMostTwoHundredParticularsColumns)
{
    // Each of the 250 keys is different and would want a column of its own; the export stops at
    // 200.
    TCircuit *c = AddCircuit("K1", "XLPE", 3, sheet1);
    for (int k = 0; k < 250; ++k)
        c->Bijzonderheden.push_back("Sleutel" + std::to_string(k) + "=w" + std::to_string(k));
    GlobalExportInstellingen.Bijzonderheden = true;
    std::string file;
    std::string reason;
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    ASSERT_FALSE(file.empty()) << reason;
    WorkbookResult r = Read(file);
    EXPECT_EQ(r.Book->ColCount(2), 18 + 200);
    // The keys count from 0, so the two hundredth is Sleutel199, in column 18 + 200 = 218. The
    // first ones are kept and the rest dropped.
    EXPECT_EQ(r.Book->Cell(2, 1, 218).Text, "Sleutel199");
}

// Names from translations and data go through one sanitiser; texts that a workbook cannot
// hold still give a file that opens.
TEST_F(ExportTest, BadNamesAndTextsStillGiveAWorkbook)
{
    // Two sheet names with characters that Excel does not allow, and the first also with
    // apostrophes at its ends. Once cleaned they differ in nothing but upper and lower case, which
    // Excel treats as the same name.
    SetVertaler([](std::string_view, std::string_view text) -> std::string {
        if (text == "Warmtebronnen")
            return "'Warmte/bronnen: [alle]*?'";
        if (text == "Meetpunten")
            return "warmte\\BRONNEN: [ALLE]*?";
        return std::string(text);
    });
    // Three difficult things in one name: a control character, a byte that is not valid UTF-8, and
    // more text than a cell can hold.
    TCircuit *c = AddCircuit(std::string("ctrl\x02 en \xFF en ") + std::string(40000, 'x'),
                             "warmtebron", 0, sheet1);
    c->WarmteBronTemp = 1;
    AddCircuit("M1", "meetpunt", 0, sheet1);
    std::string file;
    std::string reason;
    ExportNetwerk(*net, sheet1, file, reason, Moment);
    ASSERT_FALSE(file.empty()) << reason;
    WorkbookResult r = Read(file);
    // There are no ordinary circuits, so the heat sources come directly after the environment, as
    // sheet 2.
    ASSERT_EQ(r.Book->SheetCount(), 3);
    // The apostrophes at the ends are dropped and each forbidden character becomes one underscore,
    // so "]*?" gives three of them.
    EXPECT_EQ(r.Book->SheetName(2), "Warmte_bronnen_ _alle___");
    // The original case is kept, but the name clashes with sheet 2 when case is ignored and so
    // gets a number.
    EXPECT_EQ(r.Book->SheetName(3), "warmte_BRONNEN_ _ALLE___ (2)");
    const std::string name = r.Book->Cell(2, 3, 2).Text;
    // The control character comes back unchanged, while the invalid byte FF has become the
    // replacement character U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(name.rfind("ctrl\x02 en \xEF\xBF\xBD en xxx", 0), 0u);
    // 32767 is the most Excel allows in one cell. It is counted in characters, not bytes; the
    // replacement character alone takes three bytes.
    EXPECT_EQ(CharLength(name), 32767);
}

// A program that reads workbooks without this one's code opens the exports as well.
TEST_F(ExportTest, AnotherReaderOpensTheExports)
{
    // Fails both when Python is absent and when the module is; the test is then skipped and not
    // counted as a failure.
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    TCircuit *k1 = AddCircuit("K1", "XLPE", 3, sheet1);
    GiveResults(*k1, {65.04, 60.06, 0.0, 55.55, 50});
    k1->Bijzonderheden = {"ID=7"};
    GlobalExportInstellingen.Bijzonderheden = true;
    GlobalExportInstellingen.Typegegevens = true;
    std::string results;
    std::string location;
    ExportResults(*net, results);
    ExportNetwerk(*net, sheet1, location);
    ASSERT_FALSE(results.empty());
    ASSERT_FALSE(location.empty());
    const std::string script = m_dir.File("lees.py");
    // Prints one line per sheet, with its title, the first cell that scrolls, the number of filled
    // cells and the first three values, and then the title of the active sheet. The checks below
    // search for parts of these lines.
    testutil::WriteFile(script, R"(import sys, openpyxl
for path in sys.argv[1:]:
    wb = openpyxl.load_workbook(path)
    for ws in wb.worksheets:
        cells = [c.value for row in ws.iter_rows() for c in row if c.value is not None]
        print(ws.title, ws.freeze_panes, len(cells), cells[:3])
    print(wb.active.title)
)");
    const std::string out = m_dir.File("uit.txt");
    // The paths stand in single quotes because the names of the exports contain spaces. The error
    // output goes into the same file, so a Python traceback becomes the message of a failed check.
    const std::string command = "/usr/bin/python3 '" + script + "' '" + results + "' '" + location +
                                "' > '" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << testutil::ReadFile(out);
    const std::string text = testutil::ReadFile(out);
    // A3 means two frozen rows and no frozen column. The 16 filled cells are 6 headers, 5 units
    // and 5 in the row of K1: its name and four temperatures, the armour's 0.0 being left empty.
    EXPECT_NE(text.find("Circuits A3 16 ['Naam', 'Tgeleider', 'Tafscherming']"), std::string::npos)
        << text;
    // The environment sheet has no header rows and nothing frozen, which openpyxl reports as None.
    EXPECT_NE(text.find("Omgeving None"), std::string::npos) << text;
    EXPECT_NE(text.find("Circuits C3"), std::string::npos) << text;
}

} // namespace
} // namespace kelvo
