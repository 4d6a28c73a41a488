#include "base/localesettings.h"
#include "model/opties.h"
#include "typelib/comparetype.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"
#include "typelib_testutil.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using testutil::FixtureCell;
using testutil::FixtureRow;
using testutil::FixtureSheet;
using testutil::LocalWebServer;
using testutil::TempDir;

const std::string kDataDir = std::string(KELVO_TEST_DATA_DIR) + "/typelib/";

MemoryWorkbook MakeBook(const std::vector<FixtureSheet> &sheets)
{
    MemoryWorkbook book;
    for (const FixtureSheet &s : sheets) {
        int sheet = book.AddSheet(s.Name);
        for (std::size_t r = 0; r < s.Rows.size(); ++r) {
            for (std::size_t c = 0; c < s.Rows[r].size(); ++c) {
                const FixtureCell &cell = s.Rows[r][c];
                int row = static_cast<int>(r) + 1;
                int col = static_cast<int>(c) + 1;
                if (const double *d = std::get_if<double>(&cell))
                    book.SetNumber(sheet, row, col, *d);
                else if (const bool *b = std::get_if<bool>(&cell))
                    book.SetBoolean(sheet, row, col, *b);
                else if (const std::string *t = std::get_if<std::string>(&cell))
                    book.SetText(sheet, row, col, *t);
            }
        }
    }
    return book;
}

FixtureCell S(const char *text)
{
    return std::string(text);
}
FixtureCell N(double value)
{
    return value;
}
const FixtureCell E{};

// Every test starts and ends with an empty library and the locale's settings.
class TypeLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearTypeLists();
        const char *old = std::getenv("XDG_CACHE_HOME");
        m_oldCache = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("XDG_CACHE_HOME", m_dir.Path().c_str(), 1);
    }
    void TearDown() override
    {
        ClearTypeLists();
        if (m_oldCache)
            ::setenv("XDG_CACHE_HOME", m_oldCache->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }

    // Reads a fake workbook into Items1 and returns the messages.
    TStringList Read(const std::vector<FixtureSheet> &sheets)
    {
        MemoryWorkbook book = MakeBook(sheets);
        TStringList messages;
        ReadTypeSheets(book, GelezenTypen.Items1, &messages);
        return messages;
    }

    // The .xlsx twin of a .cells fixture, written into the temporary folder.
    std::string XlsxOf(const std::string &name)
    {
        std::string path = m_dir.File(name + ".xlsx");
        if (!std::filesystem::exists(path))
            testutil::WriteXlsx(path, testutil::ReadCellsFile(kDataDir + name + ".cells"));
        return path;
    }
    static std::string XlsOf(const std::string &name) { return kDataDir + name + ".xls"; }

    TempDir m_dir;
    std::optional<std::string> m_oldCache;
};

TEST(ColumnLetters, FollowTheSpreadsheetConvention)
{
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "A"},      {4, "D"},      {26, "Z"},      {27, "AA"},     {52, "AZ"},
        {53, "BA"},    {702, "ZZ"},   {703, "AAA"},   {728, "AAZ"},   {729, "ABA"},
        {1378, "AZZ"}, {1379, "BAA"}, {16384, "XFD"}, {18278, "ZZZ"},
    };
    for (const auto &[n, letters] : cases)
        EXPECT_EQ(ColumnLetters(n), letters) << n;
    EXPECT_THROW(ColumnLetters(0), std::out_of_range);
}

// The readers of one cell: value and message for each kind of cell, at D7 of sheet Kabels.
TEST(CellReaders, ReadEveryKindOfCellWithItsMessage)
{
    enum Reader { Real, Integer, Truth, Text };
    struct Case {
        Reader Kind;
        FixtureCell Cell;
        double Expected;
        std::string Message; // empty: none
        std::string ExpectedText = {};
    };
    const std::string noNumber = "Geen getal in cel D7 van blad Kabels";
    const std::string noInteger = "Geen geheel getal in cel D7 van blad Kabels";
    const std::string noTruth = "Geen waarheidswaarde in cel D7 van blad Kabels";
    const std::string outOfRange = "Getal buiten bereik in cel D7 van blad Kabels";
    const std::vector<Case> cases = {
        {Real, E, 7.0, ""},
        {Real, N(2.5), 2.5, ""},
        {Real, S(" 1,5 "), 1.5, ""},
        {Real, S("1.5"), 1.5, ""},
        {Real, S("   "), 7.0, ""},
        {Real, S("abc"), 7.0, noNumber},
        {Real, S("1.234,5"), 7.0, noNumber},
        {Real, true, 7.0, noNumber},
        {Integer, E, 7, ""},
        {Integer, N(2.5), 2, ""},
        {Integer, N(3.5), 4, ""},
        {Integer, N(-2.5), -2, ""},
        {Integer, S(" 12 "), 12, ""},
        {Integer, S("+12"), 12, ""},
        {Integer, S("-12"), -12, ""},
        {Integer, S("1.5"), 7, noInteger},
        {Integer, S("12a"), 7, noInteger},
        {Integer, false, 7, noInteger},
        {Integer, N(2147483647.0), 2147483647, ""},
        {Integer, N(3e9), 7, outOfRange},
        {Integer, S("99999999999"), 7, outOfRange},
        {Integer, S("-99999999999999999999999"), 7, outOfRange},
        {Truth, E, 0, ""},
        {Truth, true, 1, ""},
        {Truth, S(" ja "), 1, ""},
        {Truth, S("Waar"), 1, ""},
        {Truth, S("NEIN"), 0, ""},
        {Truth, N(1), 1, ""},
        {Truth, N(0), 0, ""},
        {Truth, S("nee"), 0, noTruth},
        {Truth, N(2), 0, noTruth},
        {Text, N(12), 0, "", "12"},
        {Text, true, 0, "", "TRUE"},
        {Text, S(" NAAM "), 0, "", " NAAM "},
        {Text, E, 0, "", ""},
    };
    for (const Case &c : cases) {
        FixtureRow row(4);
        row[3] = c.Cell;
        std::vector<FixtureRow> rows(6);
        rows.push_back(row);
        MemoryWorkbook book = MakeBook({FixtureSheet{"Kabels", rows}});
        TStringList messages;
        std::string label = std::to_string(static_cast<int>(c.Kind)) + "/" +
                            std::to_string(static_cast<int>(c.Cell.index())) + "/" +
                            std::to_string(c.Expected);
        switch (c.Kind) {
        case Real:
            EXPECT_DOUBLE_EQ(CellFloat(book, 1, 4, 7, 7.0, &messages), c.Expected) << label;
            break;
        case Integer:
            EXPECT_EQ(CellInteger(book, 1, 4, 7, 7, &messages), c.Expected) << label;
            break;
        case Truth:
            EXPECT_EQ(CellBoolean(book, 1, 4, 7, &messages), c.Expected != 0) << label;
            break;
        case Text:
            EXPECT_EQ(CellText(book, 1, 4, 7), c.ExpectedText) << label;
            break;
        }
        if (c.Message.empty()) {
            EXPECT_TRUE(messages.empty()) << label << ": " << messages.front();
        } else {
            ASSERT_EQ(messages.size(), 1u) << label;
            EXPECT_EQ(messages[0], c.Message) << label;
        }
        // Without a message list the value is the same and nothing is reported.
        if (c.Kind == Real) {
            EXPECT_DOUBLE_EQ(CellFloat(book, 1, 4, 7, 7.0, nullptr), c.Expected) << label;
        }
    }
}

TEST_F(TypeLibraryTest, EveryKeyFillsItsField)
{
    // Header texts in a shuffled order, half of them in their other forms; the diameters lie
    // inside each other as a type's must.
    const std::vector<std::pair<std::string, FixtureCell>> columns = {
        {"D_EXT", N(46)},
        {"NAAM", S("Alles")},
        {"U_0", N(2)},
        {"AANTAL GELEIDERS", N(3)},
        {"SHAPE", S("ccOval")},
        {"TYPE", S("ctMilliken")},
        {"MATERIAAL", S("cmAl")},
        {"ISOLATION MATERIAL", S("imEPR")},
        {"GELEIDER-/ISOLATIESCHERM", S("scrCuTape")},
        {"SCHERMMATERIAAL", S("samAluminium")},
        {"AFSCHERMINGSOORT/KABELTYPE", S("scCorrugated")},
        {"BEDDINGMATERIAAL", S("imPVC")},
        {"ARM MATERIAL", S("samSteel")},
        {"ARMERINGCONFIGURATIE", S("acCommon")},
        {"ARM TYPE", S("atWire")},
        {"LIGGING DRADEN TAPES", S("alShortLay")},
        {"CABLE SERVING MATERIAL", S("pcPE")},
        {"OLIEKANAAL", S("odExternal")},
        {"PIJPMATERIAAL", S("pmAluminium")},
        {"A_COND", N(19)},
        {"D_COND", N(21)},
        {"D_INT_COND", N(20)},
        {"D_COND_MA", N(22)},
        {"D_COND_MI", N(23)},
        {"MY_RDC", N(24)},
        {"MY_KS", N(25)},
        {"MY_KP", N(26)},
        {"T1", N(27)},
        {"DELTA_1", N(28)},
        {"A_SHE", N(29)},
        {"D_SHE_EXT", N(30)},
        {"D_OC", N(32)},
        {"D_OT", N(31)},
        {"D_SHE_MA", N(33)},
        {"D_SHE_MI", N(34)},
        {"T_SHE", N(35)},
        {"T_2", N(36)},
        {"D_ARM_INT", N(37)},
        {"D_ARM_EXT", N(38)},
        {"D_ARM_MA", N(39)},
        {"D_ARM_MI", N(40)},
        {"D_WIRE", N(41)},
        {"A_TAPE", N(42)},
        {"N_WIREORTAPE", N(43)},
        {"D_PIPE_INT", N(44)},
        {"D_PIPE_EXT", N(45)},
        {"DOGA", N(36.5)},
        {"WIRETYPE", N(48)},
        {"PREFER", true},
    };
    FixtureRow header;
    FixtureRow data;
    for (const auto &[text, value] : columns) {
        header.push_back(std::string(text));
        data.push_back(value);
    }
    const TStringList said = Read({FixtureSheet{"Kabels", {header, data}}});
    EXPECT_TRUE(said.empty()) << said.front();
    ASSERT_EQ(KabeltypeLibrary.size(), 1u);

    TKabeltype expected;
    expected.Naam = "Alles";
    expected.Unom = 2;
    expected.n_cond = 3;
    expected.CondConfig = ccOval;
    expected.CondType = ctMilliken;
    expected.CondMat = cmAl;
    expected.InsMat = imEPR;
    expected.ScreenMat = scrCuTape;
    expected.SheMat = samAluminium;
    expected.SheConfig = scCorrugated;
    expected.BedMat = imPVC;
    expected.ArmMat = samSteel;
    expected.ArmConfig = acCommon;
    expected.ArmType = atWire;
    expected.ArmLay = alShortLay;
    expected.ServMat = pcPE;
    expected.OilDuct = odExternal;
    expected.PipeMat = pmAluminium;
    expected.A_cond = 19;
    expected.d_cond = 21;
    expected.d_int_cond = 20;
    expected.d_cond_ma = 22;
    expected.d_cond_mi = 23;
    expected.Eigen_Rdc = 24;
    expected.Eigen_ks = 25;
    expected.Eigen_kp = 26;
    expected.t_1 = 27;
    expected.delta_1 = 28;
    expected.A_she = 29;
    expected.D_she_ext = 30;
    expected.D_oc = 32;
    expected.D_ot = 31;
    expected.d_she_ma = 33;
    expected.d_she_mi = 34;
    expected.t_she = 35;
    expected.t_2 = 36;
    expected.D_arm_int = 37;
    expected.D_arm_ext = 38;
    expected.d_arm_ma = 39;
    expected.d_arm_mi = 40;
    expected.d_wire = 41;
    expected.A_tape = 42;
    expected.n_wireOrTape = 43;
    expected.D_pipe_int = 44;
    expected.D_pipe_ext = 45;
    expected.D_ext = 46;
    expected.Doga = 36.5;
    expected.WireType = 48;
    std::string report;
    EXPECT_TRUE(CompareKabeltypes(*KabeltypeLibrary[0], expected, report)) << report;
    EXPECT_TRUE(KabeltypeLibrary[0]->Voorkeur);
    ASSERT_EQ(GelezenTypen.Items1.size(), 1u);
    EXPECT_EQ(GelezenTypen.Items1[0], KabeltypeLibrary[0].get());
}

TEST_F(TypeLibraryTest, HeaderRowsDecideWhichRowsAreRead)
{
    TStringList messages = Read({
        // "Naam" in column 2 beside a number is a header; missing columns stay zero.
        FixtureSheet{"Kabels",
                     {
                         {S("voor de kop"), N(1), N(1)},
                         {N(5), S("Naam"), S("UNOM"), S("AANTAL GELEIDERS"), S("ONBEKEND")},
                         {E, S("A"), N(400), N(4), N(99)},
                         {E, E, N(1), N(1)}, // columns 1 and 2 blank: skipped
                         // A new header row starts a new assignment: no conductor column.
                         {S("NAME"), S("UNOM")},
                         {S("B"), N(400)},
                         // Another one with the columns in another order; the later D_EXT wins.
                         {S("D_EXT"), S("NAME"), S("UNOM"), S("NUMBER OF CONDUCTORS"), S("D_EXT")},
                         {N(10), S("C"), N(1000), N(3), N(20)},
                     }},
        // A trailing blank keeps "NAME " from being a header.
        FixtureSheet{"Andere kop",
                     {{S("NAME "), S("UNOM"), S("AANTAL GELEIDERS")}, {S("D"), N(1), N(1)}}},
        // Without the conductor column nothing is read, and nothing said.
        FixtureSheet{"Zonder aders", {{S("NAAM"), S("UNOM")}, {S("E"), N(1)}}},
        FixtureSheet{"Leeg", {}},
    });
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(KabeltypeLibrary.size(), 2u);
    EXPECT_EQ(KabeltypeLibrary[0]->Naam, "A");
    EXPECT_DOUBLE_EQ(KabeltypeLibrary[0]->Unom, 400);
    EXPECT_EQ(KabeltypeLibrary[0]->n_cond, 4);
    EXPECT_DOUBLE_EQ(KabeltypeLibrary[0]->D_ext, 0);
    EXPECT_EQ(KabeltypeLibrary[1]->Naam, "C");
    EXPECT_EQ(KabeltypeLibrary[1]->n_cond, 3);
    EXPECT_DOUBLE_EQ(KabeltypeLibrary[1]->D_ext, 20);
}

TEST_F(TypeLibraryTest, KeywordCellsUseTheLocationFileKeywords)
{
    TStringList messages = Read(
        {FixtureSheet{"Kabels",
                      {
                          {S("NAAM"), S("UNOM"), S("AANTAL GELEIDERS"), S("VORM"), S("MATERIAAL")},
                          {S("A"), N(1), N(1), S("ccOval"), S("cmAl")},
                          {S("B"), N(1000), N(1), S("CCOVAL"), S("Aluminium")},
                          {S("C"), N(1e6), N(1), S("ccOval "), E},
                      }}});
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(KabeltypeLibrary.size(), 3u);
    EXPECT_EQ(KabeltypeLibrary[0]->CondConfig, ccOval);
    EXPECT_EQ(KabeltypeLibrary[0]->CondMat, cmAl);
    // Other capitals, a trailing blank, a display text or nothing: the first value.
    EXPECT_EQ(KabeltypeLibrary[1]->CondConfig, ccRound);
    EXPECT_EQ(KabeltypeLibrary[1]->CondMat, cmCu);
    EXPECT_EQ(KabeltypeLibrary[2]->CondConfig, ccRound);
    EXPECT_EQ(KabeltypeLibrary[2]->CondMat, cmCu);
}

TEST_F(TypeLibraryTest, DuplicateCableTypesAreLeftOut)
{
    const FixtureRow header = {S("NAAM"), S("UNOM"), S("AANTAL GELEIDERS"), S("D_EXT")};
    // Same name, voltage and construction: left out silently.
    TStringList messages = Read({FixtureSheet{
        "Kabels", {header, {S("X"), N(400), N(4), N(30)}, {S("X"), N(400), N(4), N(30)}}}});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(KabeltypeLibrary.size(), 1u);

    // 20000 lies in the window 1.1 U to 2 U of U = 10000: the second is a differing duplicate.
    ClearTypeLists();
    messages = Read({FixtureSheet{
        "Kabels", {header, {S("X"), N(20000), N(3), N(60)}, {S("X"), N(10000), N(3), N(50)}}}});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Dubbel kabeltype X niet ingelezen.");
    ASSERT_EQ(KabeltypeLibrary.size(), 1u);
    EXPECT_DOUBLE_EQ(KabeltypeLibrary[0]->Unom, 20000);

    // The other way round 10000 lies in no window of 20000: both are read.
    ClearTypeLists();
    messages = Read({FixtureSheet{
        "Kabels", {header, {S("X"), N(10000), N(3), N(50)}, {S("X"), N(20000), N(3), N(60)}}}});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(KabeltypeLibrary.size(), 2u);
    EXPECT_EQ(GelezenTypen.Items1.size(), 2u);

    // Names are compared without regard to case, accented letters included.
    ClearTypeLists();
    messages = Read({FixtureSheet{"Kabels",
                                  {header,
                                   {S("Één kabel"), N(400), N(4), N(30)},
                                   {S("één KABEL"), N(400), N(4), N(31)},
                                   {S("Één kabel"), N(400), N(4), N(30)}}}});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Dubbel kabeltype één KABEL niet ingelezen.");
    EXPECT_EQ(KabeltypeLibrary.size(), 1u);
}

// A cable type whose layers shrink outward (an outer diameter under its armour, a sheath under
// its conductor) is left out with the key of the diameter that is too small; the sound rows
// around it are read.
TEST_F(TypeLibraryTest, CableTypesWhoseLayersShrinkOutwardAreLeftOut)
{
    const FixtureRow header = {S("NAAM"),      S("UNOM"),      S("AANTAL GELEIDERS"), S("D_COND"),
                               S("D_SHE_EXT"), S("D_ARM_INT"), S("D_ARM_EXT"),        S("D_EXT")};
    const TStringList messages = Read({FixtureSheet{
        "Kabels",
        {header,
         {S("Goed"), N(12000), N(1), N(18.2), N(40), N(44), N(50), N(56)},
         {S("Mantel te klein"), N(12000), N(1), N(18.2), N(1), N(44), N(50), N(56)},
         {S("Buiten te klein"), N(12000), N(1), N(18.2), N(40), N(55.5), N(62.3), N(10)},
         {S("Ook goed"), N(12000), N(1), N(18.2), N(40), N(0), N(0), N(45)}}}});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Kabeltype Mantel te klein niet ingelezen: D_SHE_EXT te klein: 1, "
                           "kleiner dan D_COND 18.2.");
    EXPECT_EQ(messages[1], "Kabeltype Buiten te klein niet ingelezen: D_EXT te klein: 10, "
                           "kleiner dan D_ARM_EXT 62.3.");
    ASSERT_EQ(KabeltypeLibrary.size(), 2u);
    EXPECT_EQ(KabeltypeLibrary[0]->Naam, "Goed");
    EXPECT_EQ(KabeltypeLibrary[1]->Naam, "Ook goed");
}

// A round conductor's insulation that does not fit inside its sheath (the 12/20 kV 630 mm2
// type's 29.8 mm conductor with 20 mm of insulation in a 45.2 mm sheath) or inside the cable
// is left out with T1 and the room it lacks; one that fits exactly is read.
TEST_F(TypeLibraryTest, CableTypesWhoseInsulationDoesNotFitAreLeftOut)
{
    const FixtureRow header = {S("NAAM"),   S("UNOM"), S("AANTAL GELEIDERS"),
                               S("D_COND"), S("T1"),   S("D_SHE_EXT"),
                               S("T_SHE"),  S("D_EXT")};
    const TStringList messages = Read(
        {FixtureSheet{"Kabels",
                      {header,
                       {S("Past"), N(12000), N(1), N(29.8), N(5.5), N(45.2), N(0.9), N(51)},
                       {S("Te dik"), N(12000), N(1), N(29.8), N(20), N(45.2), N(0.9), N(51)},
                       {S("Precies"), N(12000), N(1), N(29.8), N(6.8), N(45.2), N(0.9), N(51)},
                       {S("Zonder mantel"), N(1000), N(1), N(29.8), N(12), N(0), N(0), N(51)}}}});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Kabeltype Te dik niet ingelezen: T1 te groot: 20, D_COND + 2 × T1 "
                           "69.8 groter dan D_SHE_EXT - 2 × T_SHE 43.4.");
    EXPECT_EQ(messages[1], "Kabeltype Zonder mantel niet ingelezen: T1 te groot: 12, D_COND + 2 "
                           "× T1 53.8 groter dan D_EXT 51.");
    ASSERT_EQ(KabeltypeLibrary.size(), 2u);
    EXPECT_EQ(KabeltypeLibrary[0]->Naam, "Past");
    EXPECT_EQ(KabeltypeLibrary[1]->Naam, "Precies");
}

// A header row is read from the cells it has, however far to the right they lie: twenty
// thousand header rows with a cell in the last column are read in an instant, not by visiting
// every column of every one.
TEST_F(TypeLibraryTest, HeaderRowsAreReadFromTheCellsPresent)
{
    MemoryWorkbook book;
    const int sheet = book.AddSheet("Kabels");
    std::vector<PlacedCell> cells;
    int row = 0;
    for (; row < 20000; ++row) {
        cells.push_back({row + 1, 1, CellValue::MakeText("NAAM")});
        cells.push_back({row + 1, kMaxWorkbookCols, CellValue::MakeText("D_EXT")});
    }
    cells.push_back({++row, 1, CellValue::MakeText("NAAM")});
    cells.push_back({row, 2, CellValue::MakeText("UNOM")});
    cells.push_back({row, kMaxWorkbookCols, CellValue::MakeText("AANTAL GELEIDERS")});
    cells.push_back({++row, 1, CellValue::MakeText("K")});
    cells.push_back({row, 2, CellValue::MakeNumber(10000)});
    cells.push_back({row, kMaxWorkbookCols, CellValue::MakeNumber(3)});
    // A row far below, after a million empty ones.
    cells.push_back({kMaxWorkbookRows, 1, CellValue::MakeText("L")});
    cells.push_back({kMaxWorkbookRows, kMaxWorkbookCols, CellValue::MakeNumber(1)});
    book.SetCells(sheet, std::move(cells));

    TStringList messages;
    ReadTypeSheets(book, GelezenTypen.Items1, &messages);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(KabeltypeLibrary.size(), 2u);
    EXPECT_EQ(KabeltypeLibrary[0]->Naam, "K");
    EXPECT_EQ(KabeltypeLibrary[0]->n_cond, 3);
    EXPECT_DOUBLE_EQ(KabeltypeLibrary[0]->Unom, 10000);
    EXPECT_EQ(KabeltypeLibrary[1]->Naam, "L");
    EXPECT_DOUBLE_EQ(KabeltypeLibrary[1]->Unom, 0);
}

// A workbook may make a few thousand profile types, duplicates included; beyond that it is
// not read on, so that a crafted one cannot fill the memory with profiles of 3456 values.
TEST_F(TypeLibraryTest, TooManyProfileTypesEndTheWorkbook)
{
    FixtureSheet profiles{"PROFILE", {{S("NAME"), S("SORT"), S("F1")}}};
    for (int i = 0; i < 5001; ++i)
        profiles.Rows.push_back({S("P"), N(24), N(0.5)});
    const std::string path = m_dir.File("profielen.xlsx");
    testutil::WriteXlsx(path, {profiles});

    TStringList messages;
    EXPECT_FALSE(ReadTypeFiles(path, "", messages));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "Typebestand " + path +
                               " niet ingelezen: Te veel profieltypen in de werkmap (meer dan "
                               "5000)");
    EXPECT_EQ(GelezenTypen.FileNaam1, "");
    EXPECT_EQ(PatroonTypeLibrary.size(), 1u);
}

TEST_F(TypeLibraryTest, ProfileSheetRules)
{
    TStringList messages = Read({FixtureSheet{
        "profile",
        {
            {S("Voor de kop"), N(3)},
            {S("NAME"), S("SORT"), S("PREFER"), S("F0012"), S("F3457"), S("F1.5"), S("F12345"),
             S("F1"), S("F1"), S("F25")},
            {S("Dag"), N(-24), S("ja"), N(0.5), N(9), N(9), N(0.75), N(0.1), N(0.2), N(0.3)},
            {S("Leeg soort"), E, S("misschien"), S("2,5"), E, E, S("x")},
            {S("  "), N(5), E, N(0.5)},
            {S("Te groot"), N(40000), E, N(0.25)},
            {S("Na de fout"), N(-48)},
        }}});
    ASSERT_EQ(PatroonTypeLibrary.size(), 4u);
    const TPatroonType &dag = *PatroonTypeLibrary[0];
    EXPECT_EQ(dag.Naam, "Dag");
    EXPECT_EQ(dag.Soort, -24);
    EXPECT_TRUE(dag.Voorkeur);
    EXPECT_DOUBLE_EQ(dag.f[12], 0.5);
    EXPECT_DOUBLE_EQ(dag.f[1234], 0.75);
    EXPECT_DOUBLE_EQ(dag.f[1], 0.2);  // the later F1 column wins
    EXPECT_DOUBLE_EQ(dag.f[25], 0.3); // beyond the kind's 24 values, kept all the same
    EXPECT_DOUBLE_EQ(dag.f[2], 1.0);
    EXPECT_DOUBLE_EQ(dag.f[3456], 1.0);

    const TPatroonType &leeg = *PatroonTypeLibrary[1];
    EXPECT_EQ(leeg.Soort, 0); // an empty cell in the SORT column
    EXPECT_FALSE(leeg.Voorkeur);
    EXPECT_DOUBLE_EQ(leeg.f[12], 2.5);
    EXPECT_DOUBLE_EQ(leeg.f[1234], 1.0); // the bad cell keeps the initial value

    // A kind beyond the field is a bad cell: message, kind 0, and reading goes on.
    EXPECT_EQ(PatroonTypeLibrary[2]->Naam, "Te groot");
    EXPECT_EQ(PatroonTypeLibrary[2]->Soort, 0);
    EXPECT_DOUBLE_EQ(PatroonTypeLibrary[2]->f[12], 0.25);
    EXPECT_EQ(PatroonTypeLibrary[3]->Soort, -48);

    const TStringList expected = {
        "Geen waarheidswaarde in cel C4 van blad profile",
        "Geen getal in cel G4 van blad profile",
        "Getal buiten bereik in cel B6 van blad profile",
    };
    EXPECT_EQ(messages, expected);
}

TEST_F(TypeLibraryTest, ProfileSheetWithoutKindColumnOrHeader)
{
    TStringList messages = Read({
        FixtureSheet{"PROFILE", {{S("NAME"), S("F2")}, {S("Vrij"), N(0.5)}}},
        // "NAAM" is no header on a profile sheet.
        FixtureSheet{"Profile", {{S("NAAM"), S("SORT")}, {S("Niet gelezen"), N(4)}}},
    });
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(PatroonTypeLibrary.size(), 1u);
    EXPECT_EQ(PatroonTypeLibrary[0]->Soort, 250);
    EXPECT_DOUBLE_EQ(PatroonTypeLibrary[0]->f[2], 0.5);
    EXPECT_FALSE(PatroonTypeLibrary[0]->Voorkeur);
}

TEST_F(TypeLibraryTest, DuplicateProfileTypes)
{
    TStringList messages = Read({FixtureSheet{"PROFILE",
                                              {
                                                  {S("NAME"), S("SORT"), S("F1")},
                                                  {S("Dag"), N(2), N(0.5)},
                                                  {S("DAG"), N(2), N(0.5)},
                                                  {S("Dag"), N(2), N(0.6)},
                                              }}});
    // The name is looked up without regard to case, then compared with regard to it.
    const TStringList expected = {"Dubbel profieltype DAG niet ingelezen.",
                                  "Dubbel profieltype Dag niet ingelezen."};
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(PatroonTypeLibrary.size(), 1u);
}

// A bad number in a cable type row does not end the workbook: message and default.
TEST_F(TypeLibraryTest, IntegerBeyondItsFieldIsABadCell)
{
    TStringList messages =
        Read({FixtureSheet{"Kabels",
                           {
                               {S("NAAM"), S("UNOM"), S("AANTAL GELEIDERS"), S("A_COND")},
                               {S("A"), N(1), N(3e10), S("99999999999")},
                               {S("B"), N(1), N(3), N(240)},
                           }}});
    const TStringList expected = {"Getal buiten bereik in cel C2 van blad Kabels",
                                  "Getal buiten bereik in cel D2 van blad Kabels"};
    EXPECT_EQ(messages, expected);
    ASSERT_EQ(KabeltypeLibrary.size(), 2u);
    EXPECT_EQ(KabeltypeLibrary[0]->n_cond, 0);
    EXPECT_EQ(KabeltypeLibrary[0]->A_cond, 0);
    EXPECT_EQ(KabeltypeLibrary[1]->A_cond, 240);
}

// The type workbooks in both formats.
class TypeWorkbookFormats : public TypeLibraryTest,
                            public ::testing::WithParamInterface<std::string> {
protected:
    std::string FileOf(const std::string &name)
    {
        return GetParam() == "xls" ? XlsOf(name) : XlsxOf(name);
    }
};

TEST_P(TypeWorkbookFormats, ReadsOneWorkbook)
{
    TStringList messages;
    const std::string file = FileOf("library_a");
    EXPECT_TRUE(ReadTypeFiles(file, "", messages));
    const TStringList expected = {
        "Geen getal in cel K6 van blad Kabels",
        "Geen waarheidswaarde in cel O6 van blad Kabels",
        "Dubbel kabeltype XLPE 3x150 Cu niet ingelezen.",
        "Geen waarheidswaarde in cel C4 van blad PROFILE",
    };
    EXPECT_EQ(messages, expected);
    EXPECT_EQ(GelezenTypen.FileNaam1, file);
    EXPECT_EQ(GelezenTypen.FileNaam2, "");
    EXPECT_EQ(TypeCount(), 6);
    EXPECT_EQ(GelezenTypen.Items1.size(), 6u);

    ASSERT_EQ(KabeltypeLibrary.size(), 4u);
    const TKabeltype &al = *KabeltypeLibrary[0];
    EXPECT_EQ(al.Naam, "XLPE 1x630 Al");
    EXPECT_DOUBLE_EQ(al.Unom, 10000);
    EXPECT_EQ(al.n_cond, 1);
    EXPECT_EQ(al.CondConfig, ccSector);
    EXPECT_EQ(al.CondType, ctCompact);
    EXPECT_EQ(al.CondMat, cmAl);
    EXPECT_EQ(al.InsMat, imXLPEFilled);
    EXPECT_EQ(al.SheMat, samCopper);
    EXPECT_EQ(al.ServMat, pcPE);
    EXPECT_EQ(al.A_cond, 630);
    EXPECT_DOUBLE_EQ(al.d_cond, 30.2);
    EXPECT_DOUBLE_EQ(al.t_1, 5.5);
    EXPECT_DOUBLE_EQ(al.t_she, 0.8);
    EXPECT_DOUBLE_EQ(al.D_ext, 52.1);
    EXPECT_TRUE(al.Voorkeur);
    EXPECT_EQ(al.WireType, 2);
    EXPECT_TRUE(KabeltypeLibrary[1]->Voorkeur); // "ja"

    const TKabeltype &text = *KabeltypeLibrary[2];
    EXPECT_EQ(text.Naam, "Tekst getallen");
    EXPECT_DOUBLE_EQ(text.Unom, 1.5);
    EXPECT_EQ(text.n_cond, 3);
    EXPECT_EQ(text.CondConfig, ccRound);
    EXPECT_EQ(text.A_cond, 2);
    EXPECT_DOUBLE_EQ(text.d_cond, 0);
    EXPECT_DOUBLE_EQ(text.D_ext, 40);
    EXPECT_FALSE(text.Voorkeur);
    EXPECT_EQ(text.WireType, 4);

    const TKabeltype &pipe = *KabeltypeLibrary[3];
    EXPECT_EQ(pipe.Naam, "Pipe 3x300");
    EXPECT_DOUBLE_EQ(pipe.Unom, 150000);
    EXPECT_EQ(pipe.CondConfig, ccOval);
    EXPECT_EQ(pipe.InsMat, imPaperOFSelfContained);
    EXPECT_EQ(pipe.PipeMat, pmSteel);
    EXPECT_DOUBLE_EQ(pipe.D_ext, 120);

    ASSERT_EQ(PatroonTypeLibrary.size(), 2u);
    const TPatroonType &werkdag = *PatroonTypeLibrary[0];
    EXPECT_EQ(werkdag.Soort, -24);
    EXPECT_TRUE(werkdag.Voorkeur);
    EXPECT_DOUBLE_EQ(werkdag.f[3], 0.7);
    EXPECT_DOUBLE_EQ(werkdag.f[4], 0.8);
    EXPECT_DOUBLE_EQ(werkdag.f[25], 0.9);
    EXPECT_DOUBLE_EQ(werkdag.f[5], 1.0);
    const TPatroonType &vrij = *PatroonTypeLibrary[1];
    EXPECT_EQ(vrij.Soort, 0);
    EXPECT_DOUBLE_EQ(vrij.f[2], 2.5);
    EXPECT_DOUBLE_EQ(vrij.f[3], 1.0);
}

TEST_P(TypeWorkbookFormats, ReadsTwoWorkbooks)
{
    TStringList messages;
    const std::string first = FileOf("library_a");
    const std::string second = FileOf("library_b");
    EXPECT_TRUE(ReadTypeFiles(first, second, messages));
    ASSERT_GE(messages.size(), 2u);
    const TStringList lastTwo(messages.end() - 2, messages.end());
    const TStringList expected = {"Dubbel kabeltype XLPE 3x150 Cu niet ingelezen.",
                                  "Dubbel profieltype Werkdag niet ingelezen."};
    EXPECT_EQ(lastTwo, expected);
    EXPECT_EQ(GelezenTypen.FileNaam1, first);
    EXPECT_EQ(GelezenTypen.FileNaam2, second);
    EXPECT_EQ(TypeCount(), 8);
    ASSERT_EQ(GelezenTypen.Items2.size(), 2u);
    EXPECT_EQ(static_cast<TKabeltype *>(GelezenTypen.Items2[0])->Naam, "EPR 1x95 Cu");
    EXPECT_EQ(static_cast<TPatroonType *>(GelezenTypen.Items2[1])->Naam, "Weekend");
    EXPECT_EQ(PatroonTypeLibrary.back()->Soort, 250);
    for (ModelObject *item : GelezenTypen.Items1)
        EXPECT_EQ(std::count(GelezenTypen.Items2.begin(), GelezenTypen.Items2.end(), item), 0);

    // A second workbook that repeats the first adds nothing and says nothing, yet counts as read.
    messages.clear();
    EXPECT_TRUE(ReadTypeFiles(second, second, messages));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(GelezenTypen.Items1.size(), 5u);
    EXPECT_TRUE(GelezenTypen.Items2.empty());
    EXPECT_EQ(GelezenTypen.FileNaam2, second);
    EXPECT_EQ(TypeCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Formats, TypeWorkbookFormats, ::testing::Values("xls", "xlsx"),
                         [](const auto &info) { return info.param; });

// A snapshot of the library to compare two reads.
struct LibrarySnapshot {
    std::vector<TKabeltype> Kabeltypes;
    std::vector<TPatroonType> PatroonTypes;
    TStringList Messages;
};

LibrarySnapshot Snapshot(const TStringList &messages)
{
    LibrarySnapshot s;
    for (const auto &k : KabeltypeLibrary)
        s.Kabeltypes.push_back(*k);
    for (const auto &p : PatroonTypeLibrary)
        s.PatroonTypes.push_back(*p);
    s.Messages = messages;
    return s;
}

TEST_F(TypeLibraryTest, BothFormatsGiveTheSameLibrary)
{
    TStringList messages;
    ReadTypeFiles(XlsOf("library_a"), XlsOf("library_b"), messages);
    LibrarySnapshot fromXls = Snapshot(messages);
    messages.clear();
    ReadTypeFiles(XlsxOf("library_a"), XlsxOf("library_b"), messages);
    LibrarySnapshot fromXlsx = Snapshot(messages);

    EXPECT_EQ(fromXls.Messages, fromXlsx.Messages);
    ASSERT_EQ(fromXls.Kabeltypes.size(), fromXlsx.Kabeltypes.size());
    for (std::size_t i = 0; i < fromXls.Kabeltypes.size(); ++i) {
        std::string report;
        EXPECT_TRUE(CompareKabeltypes(fromXls.Kabeltypes[i], fromXlsx.Kabeltypes[i], report))
            << report;
        EXPECT_EQ(fromXls.Kabeltypes[i].Voorkeur, fromXlsx.Kabeltypes[i].Voorkeur);
        EXPECT_EQ(fromXls.Kabeltypes[i].A_cond, fromXlsx.Kabeltypes[i].A_cond);
    }
    ASSERT_EQ(fromXls.PatroonTypes.size(), fromXlsx.PatroonTypes.size());
    for (std::size_t i = 0; i < fromXls.PatroonTypes.size(); ++i) {
        const TPatroonType &a = fromXls.PatroonTypes[i];
        const TPatroonType &b = fromXlsx.PatroonTypes[i];
        EXPECT_EQ(a.Naam, b.Naam);
        EXPECT_EQ(a.Soort, b.Soort);
        EXPECT_EQ(a.Voorkeur, b.Voorkeur);
        EXPECT_TRUE(a.f == b.f) << a.Naam;
    }
}

// A workbook that cannot be fetched or read says so in the messages, naming it and the reason.
TEST_F(TypeLibraryTest, UnreadableWorkbooksAreReported)
{
    LocalWebServer server;
    const std::string damaged = m_dir.File("damaged.xlsx");
    testutil::WriteFile(damaged, "NAAM;UNOM\n");
    const std::string missing = m_dir.File("missing.xlsx");
    const std::string notThere = server.Url("/Kabels.xlsx");

    struct Case {
        std::string File;
        std::string ReasonPart;
    };
    const std::vector<Case> cases = {
        {missing, "Bestand niet gevonden"},
        {damaged, "Geen xlsx- of xls-werkmap"},
        {notThere, "De server heeft dit bestand niet (HTTP-fout 404)"},
    };
    for (const Case &c : cases) {
        TStringList messages;
        EXPECT_FALSE(ReadTypeFiles(c.File, XlsOf("library_b"), messages)) << c.File;
        ASSERT_FALSE(messages.empty()) << c.File;
        EXPECT_EQ(messages[0], "Typebestand " + c.File + " niet ingelezen: " + c.ReasonPart);
        EXPECT_EQ(GelezenTypen.FileNaam1, "");
        // The second workbook is read all the same (the library was empty before).
        EXPECT_EQ(GelezenTypen.FileNaam2, XlsOf("library_b"));
        EXPECT_EQ(TypeCount(), 5) << c.File;
        ClearTypeLists();
    }

    TStringList messages;
    EXPECT_FALSE(ReadTypeFiles(missing, "", messages));
    EXPECT_EQ(TypeCount(), 0);
}

// A workbook that makes the reading library crash is a message; the program goes on and reads
// the second workbook.
TEST_F(TypeLibraryTest, AWorkbookThatCrashesTheReaderIsAMessage)
{
    const std::string crashing = std::string(KELVO_TEST_DATA_DIR) + "/workbook/freexl_crash_1.xls";
    TStringList messages;
    EXPECT_FALSE(ReadTypeFiles(crashing, XlsOf("library_b"), messages));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].rfind("Typebestand " + crashing +
                                    " niet ingelezen: De leesroutine voor xls-werkmappen is "
                                    "vastgelopen (signaal ",
                                0),
              0u)
        << messages[0];
    EXPECT_EQ(GelezenTypen.FileNaam1, "");
    EXPECT_EQ(GelezenTypen.FileNaam2, XlsOf("library_b"));
    EXPECT_EQ(TypeCount(), 5);
}

// A re-read that fails (the network is down) keeps the library read before.
TEST_F(TypeLibraryTest, AFailedReReadKeepsTheLibrary)
{
    TStringList messages;
    ASSERT_TRUE(ReadTypeFiles(XlsOf("library_a"), XlsOf("library_b"), messages));
    const int32_t count = TypeCount();
    const TKabeltype *first = KabeltypeLibrary.front().get();

    messages.clear();
    const std::string down = "http://127.0.0.1:1/Kabels.xlsx";
    EXPECT_FALSE(ReadTypeFiles(XlsOf("library_a"), down, messages));
    EXPECT_EQ(TypeCount(), count);
    EXPECT_EQ(KabeltypeLibrary.front().get(), first);
    EXPECT_EQ(GelezenTypen.FileNaam1, XlsOf("library_a"));
    EXPECT_EQ(GelezenTypen.FileNaam2, XlsOf("library_b"));
    EXPECT_EQ(GelezenTypen.Items1.front(), first);
    EXPECT_EQ(GelezenTypen.Items2.size(), 2u);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[messages.size() - 2].rfind("Typebestand " + down + " niet ingelezen: ", 0),
              0u);
    EXPECT_EQ(messages.back(), "De typen die eerder zijn ingelezen blijven in gebruik.");

    // A read that succeeds replaces the library, also by a smaller one.
    messages.clear();
    EXPECT_TRUE(ReadTypeFiles(XlsOf("library_b"), "", messages));
    EXPECT_EQ(TypeCount(), 5);
    EXPECT_EQ(GelezenTypen.FileNaam1, XlsOf("library_b"));
    EXPECT_EQ(GelezenTypen.FileNaam2, "");
    EXPECT_TRUE(GelezenTypen.Items2.empty());
}

TEST_F(TypeLibraryTest, ReadsFromAWebAddressAndExpandsEnvironmentVariables)
{
    LocalWebServer server;
    server.Set("/lib/Kabels.xlsx", {200, testutil::ReadFile(XlsxOf("library_a")), ""});
    TStringList messages;
    EXPECT_TRUE(ReadTypeFiles(server.Url("/lib/Kabels.xlsx"), "", messages));
    EXPECT_EQ(GelezenTypen.FileNaam1, server.Url("/lib/Kabels.xlsx"));
    EXPECT_EQ(TypeCount(), 6);

    ::setenv("KELVO_TYPELIB_TEST_DIR", kDataDir.c_str(), 1);
    const std::string named = "%KELVO_TYPELIB_TEST_DIR%library_b.xls";
    messages.clear();
    EXPECT_TRUE(ReadTypeFiles(named, "", messages));
    EXPECT_EQ(GelezenTypen.FileNaam1, named);
    EXPECT_EQ(TypeCount(), 5);
    ::unsetenv("KELVO_TYPELIB_TEST_DIR");
}

// Where the workbooks are looked for.
class FindTypeFilesTest : public TypeLibraryTest {
protected:
    void SetUp() override
    {
        TypeLibraryTest::SetUp();
        CreateDefaultOptions();
        std::filesystem::create_directories(m_dir.Path() / "cwd");
        std::filesystem::create_directories(m_dir.Path() / "prog");
    }
    void TearDown() override
    {
        FreeOptions();
        TypeLibraryTest::TearDown();
    }
    void Touch(const std::string &name) { testutil::WriteFile(m_dir.File(name), "x"); }
    std::string Cwd() const { return m_dir.File("cwd"); }
    std::string Prog() const { return m_dir.File("prog"); }
};

TEST_F(FindTypeFilesTest, SearchesTheFoldersInOrder)
{
    std::string file1 = "stale";
    std::string file2 = "stale";
    FindTypeFiles(file1, file2, Cwd(), Prog());
    EXPECT_EQ(file1, "");
    EXPECT_EQ(file2, "");

    Touch("prog/Kabels.xls");
    FindTypeFiles(file1, file2, Cwd(), Prog());
    EXPECT_EQ(file1, Prog() + "/Kabels.xls");

    Touch("prog/Kabels.xlsx");
    FindTypeFiles(file1, file2, Cwd(), Prog());
    EXPECT_EQ(file1, Prog() + "/Kabels.xlsx");

    // The folder order comes before the extension order.
    Touch("cwd/Kabels.xls");
    FindTypeFiles(file1, file2, Cwd(), Prog() + "/");
    EXPECT_EQ(file1, Cwd() + "/Kabels.xls");
    EXPECT_EQ(file2, "");

    // A link to a missing file does not count.
    std::filesystem::remove(m_dir.File("cwd/Kabels.xls"));
    std::filesystem::create_symlink(m_dir.File("nowhere.xlsx"), m_dir.File("cwd/Kabels.xlsx"));
    FindTypeFiles(file1, file2, Cwd(), Prog());
    EXPECT_EQ(file1, Prog() + "/Kabels.xlsx");

    // The overload without folders searches the current folder.
    std::filesystem::path old = std::filesystem::current_path();
    Touch("cwd/Kabels.xls");
    std::filesystem::current_path(Cwd());
    FindTypeFiles(file1, file2);
    std::filesystem::current_path(old);
    EXPECT_EQ(std::filesystem::path(file1), std::filesystem::path(Cwd()) / "Kabels.xls");
}

// An installation keeps the library in <prefix>/share/kelvo, its programs in <prefix>/bin; a
// build keeps it beside the programs, which comes first.
TEST_F(FindTypeFilesTest, InstalledInTheDataFolderBesideTheProgramsFolder)
{
    std::filesystem::create_directories(m_dir.Path() / "share" / "kelvo");
    const std::string installed = m_dir.File("share/kelvo/Kabels.xlsx");
    EXPECT_EQ(std::filesystem::path(InstalledDataFolder(Prog())),
              std::filesystem::path(m_dir.File("share/kelvo")));
    EXPECT_EQ(InstalledDataFolder(Prog() + "/"), InstalledDataFolder(Prog()));
    EXPECT_EQ(InstalledDataFolder(""), "");

    std::string file1;
    std::string file2;
    Touch("share/kelvo/Kabels.xlsx");
    FindTypeFiles(file1, file2, Cwd(), Prog() + "/");
    EXPECT_EQ(std::filesystem::path(file1), std::filesystem::path(installed));

    Touch("prog/Kabels.xls");
    FindTypeFiles(file1, file2, Cwd(), Prog());
    EXPECT_EQ(file1, Prog() + "/Kabels.xls");
    Touch("cwd/Kabels.xlsx");
    FindTypeFiles(file1, file2, Cwd(), Prog());
    EXPECT_EQ(file1, Cwd() + "/Kabels.xlsx");
}

TEST_F(FindTypeFilesTest, OptionsNameTheWorkbooks)
{
    Touch("cwd/Kabels.xlsx");
    std::string file1;
    std::string file2;

    GlobalOptions->TypeFile1 = "   ";
    GlobalOptions->TypeFile2 = "  ";
    FindTypeFiles(file1, file2, Cwd(), Prog());
    EXPECT_EQ(file1, Cwd() + "/Kabels.xlsx"); // spaces only count as not set
    EXPECT_EQ(file2, "");                     // never searched for

    GlobalOptions->TypeFile1 = "  http://server/lib/Kabels.xlsx ";
    GlobalOptions->TypeFile2 = " /nergens/Extra.xls ";
    FindTypeFiles(file1, file2, Cwd(), Prog());
    EXPECT_EQ(file1, "http://server/lib/Kabels.xlsx");
    EXPECT_EQ(file2, "/nergens/Extra.xls"); // not tested for existence
}

TEST_F(TypeLibraryTest, ClearTypeListsEmptiesEverything)
{
    ClearTypeLists(); // on an empty library
    EXPECT_EQ(TypeCount(), 0);
    EXPECT_EQ(GelezenTypen.FileNaam1, "");

    TStringList messages;
    ReadTypeFiles(XlsOf("library_a"), XlsOf("library_b"), messages);
    EXPECT_GT(TypeCount(), 0);
    ClearTypeLists();
    EXPECT_EQ(TypeCount(), 0);
    EXPECT_TRUE(KabeltypeLibrary.empty());
    EXPECT_TRUE(PatroonTypeLibrary.empty());
    EXPECT_EQ(GelezenTypen.FileNaam1, "");
    EXPECT_EQ(GelezenTypen.FileNaam2, "");
    EXPECT_TRUE(GelezenTypen.Items1.empty());
    EXPECT_TRUE(GelezenTypen.Items2.empty());
}

} // namespace
} // namespace kelvo
