// The table and its grid without widgets: building the table, the header rows and merged
// groups, sorting, filters, the aligned and tab-separated texts and the workbook export.

#include "base/localesettings.h"
#include "reports/exporteren.h"
#include "reports/tabel.h"
#include "workbook/xlsxreader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kelvo {
namespace {

// Reads one column from the first row below the header, so index 0 of the result is data row 0
// however many header rows the grid has.
std::vector<std::string> Column(const TabelGrid &grid, std::int32_t col)
{
    std::vector<std::string> values;
    for (std::int32_t r = grid.VasteRijen; r < grid.RowCount(); ++r)
        values.push_back(grid.Cell(r, col));
    return values;
}

TEST(TTabelTest, CellsRowsAndTheLastCell)
{
    TTabel t;
    t.Titel = "Proef";
    t.VasteKolommen = 1;
    // Before anything is written, a next cell starts row 0 (not row -1).
    t.AddNextCell("a");
    // Cellen is indexed by column first and then by row. AddNextCell moves one column to the right
    // in the current row, and AddNextRow goes back to column 0 of a new row, so "a" and "b" share
    // row 0 and "c" and "d" share row 1.
    t.AddNextCell("b");
    t.AddNextRow("c");
    t.AddNextCell("d");
    // Writing column 3, row 4 lengthens only that column, to five entries; columns 0 and 1 keep
    // their own lengths. It does move the last row to 4, so the AddNextRow after it puts "f" in
    // row 5 and fills the gap in column 0 with empty texts.
    t.AddCell(3, 4, "e");
    t.AddNextRow("f");
    t.AddObject(2, nullptr);
    ASSERT_EQ(t.Cellen.size(), 4u);
    EXPECT_EQ(t.Cellen[0], (std::vector<std::string>{"a", "c", "", "", "", "f"}));
    EXPECT_EQ(t.Cellen[1], (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(t.Cellen[3].size(), 5u);
    EXPECT_EQ(t.Objects.size(), 3u);
    // AddKolom returns the index of the new column. The form with one text less has no group, so
    // "Tweede" becomes the name and Groep stays empty.
    EXPECT_EQ(t.AddKolom("G", "Naam", "A", 'R', 8, 2), 0);
    EXPECT_EQ(t.AddKolom("Tweede", "", 'I', 8, 0), 1);
    EXPECT_EQ(t.Kolommen[1].Groep, "");

    // Clear keeps the title and frozen columns; the next row is row 0 again.
    t.AddBeschrijving("regel");
    t.Clear();
    EXPECT_TRUE(t.Kolommen.empty() && t.Cellen.empty() && t.Objects.empty() &&
                t.Beschrijving.empty());
    EXPECT_EQ(t.Titel, "Proef");
    EXPECT_EQ(t.VasteKolommen, 1);
    // Clear has to reset the row counter together with the cells; otherwise "x" would land in row
    // 6, after the old "f", instead of in row 0.
    t.AddNextRow("x");
    EXPECT_EQ(t.LaatsteRij(), 0);
    EXPECT_EQ(t.Cellen[0], std::vector<std::string>{"x"});
}

TEST(TabelGridTest, HeaderRows)
{
    // Holds the expected grid row of each kind of header, with -1 for a kind that gets no row, and
    // the number of header rows in all.
    struct Case {
        std::vector<TTabelKolom> kolommen;
        std::int32_t groep, naam, eenheid, vast;
    };
    // A header row exists only when at least one column has something other than blanks for it, so
    // the group " " and the unit "  " in the second case give no rows. The rows that remain close
    // up: without a group the name is in row 0 and the unit in row 1, with a group they are in
    // rows 1 and 2.
    const std::vector<Case> cases = {
        {{}, -1, -1, -1, 0},
        {{{" ", "a", "  ", 'S', 5, 0}, {"", "b", "", 'S', 5, 0}}, -1, 0, -1, 1},
        {{{"G", "a", "", 'S', 5, 0}}, 0, 1, -1, 2},
        {{{"", "a", "A", 'R', 5, 0}}, -1, 0, 1, 2},
        {{{"G", "a", "A", 'R', 5, 0}}, 0, 1, 2, 3},
    };
    for (const Case &c : cases) {
        TTabel t;
        t.Kolommen = c.kolommen;
        const TabelGrid g = BuildTabelGrid(t);
        EXPECT_EQ(g.GroepRij, c.groep);
        EXPECT_EQ(g.NaamRij, c.naam);
        EXPECT_EQ(g.EenheidRij, c.eenheid);
        EXPECT_EQ(g.VasteRijen, c.vast);
    }
}

TEST(TabelGridTest, AnEmptyTableHasOneEmptyRowAndTheFrozenColumnsPlusOne)
{
    TTabel t;
    // Two frozen columns and no defined columns give 2 + 1 = 3 grid columns, so one column that is
    // not frozen remains. The single row is a data row, as VasteRijen is 0.
    t.VasteKolommen = 2;
    const TabelGrid g = BuildTabelGrid(t);
    EXPECT_EQ(g.VasteRijen, 0);
    EXPECT_EQ(g.RowCount(), 1);
    EXPECT_EQ(g.Columns(), 3);
    EXPECT_EQ(g.VasteKolommen, 2);
    EXPECT_FALSE(g.AnyObject());
}

TEST(TabelGridTest, GroupsMergeOnlyNeighbours)
{
    TTabel t;
    // The first two columns merge into the pair {0, 2}. The "A" in column 3 is cut off from them
    // by "B" and stays by itself, and a group over a single column gives no entry in Merges.
    for (const char *groep : {"A", "A", "B", "A"})
        t.AddKolom(groep, "k", "", 'S', 5, 0);
    // This reference points into Kolommen, so no column may be added while it is in use.
    TTabelKolom &right = t.Kolommen[1];
    right.Soort = 'R';
    t.AddCell(0, 0, "x");
    TZelmarObject object;
    // The grid hands back the same pointer, not a copy of the object. RowObjects is indexed by
    // grid row, header rows included, so data row 0 is found at VasteRijen, which is 2 here: a
    // group row and a name row.
    t.AddObject(0, &object);
    const TabelGrid g = BuildTabelGrid(t);
    EXPECT_EQ(g.Merges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}}));
    EXPECT_EQ(g.RightAligned, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(g.RowObjects[static_cast<std::size_t>(g.VasteRijen)], &object);
    EXPECT_TRUE(g.AnyObject());
}

// Gives seven data rows under one header row. Column 1 holds the original row number of each
// value, so after a sort it shows where every row came from and whether whole rows moved.
TabelGrid SortGrid()
{
    TTabel t;
    t.AddKolom("Waarde", "", 'S', 5, 0);
    t.AddKolom("Nr", "", 'I', 5, 0);
    const char *values[] = {"10", "x", "9", "B", "2,5", "E5", "1.5"};
    for (int i = 0; i < 7; ++i) {
        t.AddCell(0, i, values[i]);
        t.AddCell(1, i, std::to_string(i));
    }
    return BuildTabelGrid(t);
}

TEST(TabelGridTest, SortingPutsNumbersFirstThenTextsByCode)
{
    // The comparison reads numbers with the decimal separator of the locale, so the test fixes it
    // for its own duration instead of depending on the machine.
    ScopedLocaleSettings point(WithDecimalSeparator('.'));
    EXPECT_TRUE(TabelSortsBefore("9", "10"));
    EXPECT_TRUE(TabelSortsBefore("10", "B"));
    EXPECT_TRUE(TabelSortsBefore("B", "x"));
    EXPECT_TRUE(TabelSortsBefore("E5", "x")); // a text beginning with E is no number
    // Equal texts do not sort before each other; a comparison given to a standard sorting
    // algorithm must be strict in this way.
    EXPECT_FALSE(TabelSortsBefore("x", "x"));

    // "Sorteren" on the selected rows 0 to 3 only; whole rows move.
    TabelGrid g = SortGrid();
    // The indices are grid rows, so data rows 0 to 3 are passed as 1 to 4. The values 10, x, 9, B
    // become 9, 10, B, x, which were rows 2, 0, 3, 1; the last three rows stay where they were.
    SortTabelRows(g, 0, {1, 2, 3, 4});
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"9", "10", "B", "x", "2,5", "E5", "1.5"}));
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"2", "0", "3", "1", "4", "5", "6"}));

    // "Kolom sorteren" on every row: a comma reads as the decimal point too.
    SortTabelColumn(g, 0);
    EXPECT_EQ(Column(g, 0), (std::vector<std::string>{"1.5", "2,5", "9", "10", "B", "E5", "x"}));
    // Sorting on the original row numbers brings the rows back to the order in which SortGrid
    // added them.
    SortTabelColumn(g, 1);
    EXPECT_EQ(Column(g, 1), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
}

TEST(TabelGridTest, FiltersDeletingAndCopying)
{
    TTabel t;
    t.AddKolom("Soort", "", 'S', 5, 0);
    t.AddKolom("N", "", 'I', 5, 0);
    const char *kinds[] = {"a", "b", "a", "c"};
    for (int i = 0; i < 4; ++i) {
        t.AddCell(0, i, kinds[i]);
        t.AddCell(1, i, std::to_string(i));
    }
    TabelGrid g = BuildTabelGrid(t);
    // The value "a" occurs in two rows but is listed once.
    EXPECT_EQ(TabelColumnValues(g, 0), (std::vector<std::string>{"a", "b", "c"}));
    // Only data rows 0 and 2 pass the filter, and copying leaves out the others even though the
    // range runs to the last row. The arguments are first row, first column, last row, last
    // column, and the header row is copied when the range includes it.
    SetTabelFilter(g, 0, "a");
    EXPECT_EQ(TabelCopyText(g, 0, 0, g.RowCount() - 1, 1), "Soort\tN\na\t0\na\t2");
    // The filter hid rows without removing them: grid rows 2 and 3 are again data rows 1 and 2,
    // "b" and "a". There is no line end after the last copied row.
    ClearTabelFilters(g);
    EXPECT_EQ(TabelCopyText(g, 2, 0, 3, 0), "b\na");

    // Header rows are never deleted; columns go with their alignment and filters.
    DeleteTabelRows(g, 0, 1);
    // Rows 0 and 1 were asked for, but only row 1 went, which leaves 4 of the 5 rows. The first
    // "b" has moved up to just below the header.
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cell(1, 0), "b");
    DeleteTabelColumns(g, 0, 0);
    EXPECT_EQ(g.Columns(), 1);
    EXPECT_EQ(g.RightAligned, std::vector<bool>{true});
    EXPECT_EQ(g.Cell(0, 0), "N");
}

TEST(TabelGridTest, AlignedTextFitsEachColumnToItsWidth)
{
    TTabel t;
    t.AddBeschrijving("Titelregel");
    t.AddKolom("", "Naam", "", 'S', 10, 0);
    // The last argument is the number of extra blanks in front of the column, on top of the one
    // blank that separates columns.
    t.AddKolom("", "Aantal", "st", 'I', 10, 2);
    t.AddCell(0, 0, "Circuit met een lange naam");
    t.AddCell(1, 0, "123");
    // A third column without a definition: no extra blanks (not a definition read past the end).
    t.AddCell(2, 0, "z");
    TabelGrid g = BuildTabelGrid(t);
    // 60 pixels hold 10 characters, 35 pixels 5.
    const TStringList lines = TabelAlignedText(g, {60, 60, 35});
    // The columns take 10, 10 and 5 characters. In front of the second come 1 + 2 = 3 blanks and
    // in front of the third 1, so each grid line is 10 + 3 + 10 + 1 + 5 = 29 long. A text that is
    // too long is cut, and the 'I' column is aligned to the right.
    const TStringList expected{
        "Titelregel",
        "",
        "Naam             Aantal      ",
        "                     st      ",
        "----------   ---------- -----",
        "Circuit me          123 z    ",
    };
    EXPECT_EQ(lines, expected);

    // After a column went, the positions keep the extra blanks of the table as it was shown.
    DeleteTabelColumns(g, 0, 0);
    // Alignment goes with the column, but the extra blanks stay with the position. "Aantal" is now
    // first and gets none, while the column that was third is now second and gets 1 + 2 blanks
    // before its 5 characters.
    EXPECT_EQ(TabelAlignedText(g, {60, 35})[2], "    Aantal        ");
}

TEST(TabelGridTest, TabSeparatedTextWithCrLf)
{
    TTabel t;
    t.AddBeschrijving("Regel 1");
    t.AddKolom("", "A", "", 'S', 5, 0);
    t.AddKolom("", "B", "", 'S', 5, 0);
    t.AddCell(0, 0, "één");
    t.AddCell(1, 0, "2");
    const TabelGrid g = BuildTabelGrid(t);
    EXPECT_EQ(TabelTabSeparatedText(g), (TStringList{"Regel 1", "", "A\tB", "één\t2"}));
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "kelvo_tabel_test.txt";
    std::string reason;
    ASSERT_TRUE(SaveTabelText(g, file.string(), reason)) << reason;
    // Binary mode keeps the bytes as written; text mode may turn CR LF into a single line feed on
    // some platforms. Each line ends with CR LF, the last one too.
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(), "Regel 1\r\n\r\nA\tB\r\néén\t2\r\n");
    std::filesystem::remove(file);

    // A file that cannot be written says why.
    EXPECT_FALSE(SaveTabelText(g, "/nonexistent-folder/x.txt", reason));
    EXPECT_FALSE(reason.empty());
}

TEST(TabelGridTest, ExportTypesEachCell)
{
    // Dates, times and the decimal comma are recognised by these settings, so the cases below hold
    // only while they are in force.
    ScopedLocaleSettings locale(LocaleSettings{',', '-', ':', "dd-mm-yyyy"});
    struct Case {
        const char *text;
        TabelCelSoort soort;
        double value;
    };
    // Leading zeros make "007" a text, so that they are not lost, while "0" alone is a number. A
    // date is a count of days and a time is a part of a day: noon adds 0.5, and 6:00 without a
    // date is 6 / 24 = 0.25.
    const Case cases[] = {
        {"007", TabelCelSoort::Tekst, 0},
        {"0", TabelCelSoort::Getal, 0},
        {"7", TabelCelSoort::Getal, 7},
        {"0,5", TabelCelSoort::Getal, 0.5},
        {"0.5", TabelCelSoort::Getal, 0.5},
        {"E5", TabelCelSoort::Tekst, 0},
        {"24-12-2023", TabelCelSoort::Datum, 45284},
        {"24-12-2023 12:00", TabelCelSoort::DatumTijd, 45284.5},
        {"6:00", TabelCelSoort::DatumTijd, 0.25},
        {"circuits", TabelCelSoort::Tekst, 0},
    };
    for (const Case &c : cases) {
        double value = 0.0;
        EXPECT_EQ(TabelExportSoort(c.text, value), c.soort) << c.text;
        // For a text the expected value is only filler, so what the function leaves in value is
        // not compared.
        if (c.soort != TabelCelSoort::Tekst) {
            EXPECT_NEAR(value, c.value, 1e-9) << c.text;
        }
    }
}

TEST(TabelGridTest, TheExportWorkbookReadsBack)
{
    ScopedLocaleSettings locale(LocaleSettings{',', '-', ':', "dd-mm-yyyy"});
    TTabel t;
    t.Titel = "Info netwerk";
    t.AddBeschrijving("Programma   : Kelvo");
    t.AddKolom("", "Soort", "", 'S', 25, 0);
    t.AddKolom("", "Totaal", "", 'I', 10, 0);
    t.VasteKolommen = 1;
    t.AddCell(0, 0, "circuits");
    t.AddCell(1, 0, "007");
    t.AddCell(0, 1, "24-12-2023");
    t.AddCell(1, 1, "0,5");
    const TabelGrid g = BuildTabelGrid(t);
    std::tm moment{};
    // In std::tm the year counts from 1900 and the month from 0, so month 2 is March and the
    // moment reads 20240305_090703.
    moment.tm_year = 2024 - 1900;
    moment.tm_mon = 2;
    moment.tm_mday = 5;
    moment.tm_hour = 9;
    moment.tm_min = 7;
    moment.tm_sec = 3;
    EXPECT_EQ(TabelExportName("Info netwerk", moment), "Info netwerk 20240305_090703.xlsx");
    // Each character that cannot stand in a file name becomes one underscore, so "c*?" ends as
    // "c__".
    EXPECT_EQ(TabelExportName("a/b:c*?", moment), "a_b_c__ 20240305_090703.xlsx");

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "kelvo_tabel_export";
    std::filesystem::create_directories(folder);
    std::string file;
    std::string reason;
    ExportTabel(g, t.Titel, folder.string(), moment, file, reason);
    // An empty file name is the sign of a failed export, and the reading below cannot do without
    // the file.
    ASSERT_FALSE(file.empty()) << reason;
    EXPECT_EQ(file, (folder / "Info netwerk 20240305_090703.xlsx").string());
    WorkbookResult read = ReadXlsxWorkbook(file);
    ASSERT_TRUE(read.Ok()) << read.Error;
    const std::unique_ptr<Workbook> &book = read.Book;
    // Sheets, rows and columns count from 1 here. The description is row 1, row 2 is empty, the
    // header is row 3 and the data starts in row 4.
    EXPECT_EQ(book->SheetName(1), "Info netwerk");
    EXPECT_EQ(book->Cell(1, 1, 1).Text, "Programma   : Kelvo");
    EXPECT_EQ(book->Cell(1, 3, 1).Text, "Soort"); // the grid starts after an empty line
    EXPECT_EQ(book->Cell(1, 4, 2).Kind, CellKind::Text);
    EXPECT_EQ(book->Cell(1, 4, 2).Text, "007");
    // A date is read back as a plain number, the same day count that TabelExportSoort gives for
    // it.
    EXPECT_EQ(book->Cell(1, 5, 1).Kind, CellKind::Number);
    EXPECT_EQ(book->Cell(1, 5, 1).Number, 45284);
    EXPECT_EQ(book->Cell(1, 5, 2).Number, 0.5);
    std::filesystem::remove_all(folder);

    // A folder that cannot be written to leaves no name and a reason.
    ExportTabel(g, t.Titel, "/nonexistent-folder", moment, file, reason);
    // The variable still held the name from the first export, so this shows that a failed call
    // clears it.
    EXPECT_TRUE(file.empty());
    EXPECT_FALSE(reason.empty());
}

} // namespace
} // namespace kelvo
