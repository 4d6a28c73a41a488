// Workbooks from outside: budgets of the xlsx reader and checked numbers. The .xls reader in its
// child process is tested in xlsisolation_test.cpp.

#include "typelib_testutil.h"
#include "workbook/workbook.h"
#include "workbook/xlsxreader.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using testutil::TempDir;

const std::string kNs =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";

// A hand-made xlsx: sheets named in workbook order, each with the part its relationship names,
// the parts themselves, and the shared texts when given.
struct HandMade {
    std::vector<std::pair<std::string, std::string>> Sheets; // name, part (under xl/)
    std::map<std::string, std::string> Parts;                // part (under xl/) -> content
    std::string Shared;                                      // content of sharedStrings.xml

    void Write(const std::string &path) const
    {
        std::string sheets;
        std::string rels;
        int n = 0;
        std::map<std::string, std::string> idOfPart;
        for (const auto &[name, part] : Sheets) {
            if (!idOfPart.count(part)) {
                const std::string id = "rId" + std::to_string(++n);
                idOfPart[part] = id;
                rels += R"(<Relationship Id=")" + id + R"(" Type="x/worksheet" Target=")" + part +
                        R"("/>)";
            }
            sheets +=
                R"(<sheet name=")" + name + R"(" sheetId="1" r:id=")" + idOfPart[part] + R"("/>)";
        }
        if (!Shared.empty())
            rels += R"(<Relationship Id="rS" Type="x/sharedStrings" Target="sharedStrings.xml"/>)";
        std::map<std::string, std::string> entries{
            {"xl/workbook.xml", "<workbook " + kNs + "><sheets>" + sheets + "</sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels", "<Relationships>" + rels + "</Relationships>"},
        };
        for (const auto &[part, content] : Parts)
            entries["xl/" + part] = content;
        if (!Shared.empty())
            entries["xl/sharedStrings.xml"] = Shared;
        testutil::WriteZip(path, entries);
    }
};

std::string SheetXml(const std::string &rows)
{
    return "<worksheet " + kNs + "><sheetData>" + rows + "</sheetData></worksheet>";
}

// n rows of one number cell each.
std::string NumberRows(int n)
{
    std::string rows;
    for (int r = 1; r <= n; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
                std::to_string(r) + "</v></c></row>";
    return rows;
}

WorkbookResult Open(const HandMade &book, const WorkbookLimits &limits = {})
{
    TempDir dir;
    const std::string path = dir.File("book.xlsx");
    book.Write(path);
    return OpenWorkbook(path, limits);
}

// Each budget is kept by the workbook as a whole and refused with a reason that names it.
TEST(XlsxLimits, EachBudgetRefusesWithAReason)
{
    struct Case {
        std::string Name;
        HandMade Book;
        WorkbookLimits Limits;
        std::string Reason; // part of the reason; empty: read without error
    };
    std::vector<Case> cases;
    {
        // Two parts that each fit the budget but not together: the budget is for all parts.
        Case c{"unpacked", {}, {}, "uitgepakt te groot"};
        c.Book.Sheets = {{"A", "a.xml"}, {"B", "b.xml"}};
        c.Book.Parts = {{"a.xml", SheetXml(NumberRows(10))}, {"b.xml", SheetXml(NumberRows(10))}};
        c.Limits.MaxUnpackedBytes = 1000;
        ASSERT_LT(c.Book.Parts["a.xml"].size(), 1000u);
        ASSERT_GT(2 * c.Book.Parts["a.xml"].size(), 1000u);
        cases.push_back(c);
    }
    {
        Case c{"cells", {}, {}, "te veel cellen"};
        c.Book.Sheets = {{"A", "a.xml"}, {"B", "b.xml"}};
        c.Book.Parts = {{"a.xml", SheetXml(NumberRows(60))}, {"b.xml", SheetXml(NumberRows(60))}};
        c.Limits.MaxCells = 100;
        cases.push_back(c);
    }
    {
        Case c{"shared strings", {}, {}, "te veel gedeelde teksten"};
        c.Book.Sheets = {{"A", "a.xml"}};
        c.Book.Parts = {{"a.xml", SheetXml("")}};
        std::string items;
        for (int i = 0; i < 11; ++i)
            items += "<si/>";
        c.Book.Shared = "<sst " + kNs + ">" + items + "</sst>";
        c.Limits.MaxSharedStrings = 10;
        cases.push_back(c);
    }
    {
        // One shared text of 100 bytes used by 20 cells is 2000 bytes of text kept.
        Case c{"text", {}, {}, "te veel tekst"};
        c.Book.Sheets = {{"A", "a.xml"}};
        std::string rows;
        for (int r = 1; r <= 20; ++r)
            rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) +
                    "\" t=\"s\"><v>0</v></c></row>";
        c.Book.Parts = {{"a.xml", SheetXml(rows)}};
        c.Book.Shared = "<sst " + kNs + "><si><t>" + std::string(100, 'x') + "</t></si></sst>";
        c.Limits.MaxTextBytes = 1500;
        cases.push_back(c);
    }
    {
        Case c{"sheets", {}, {}, "te veel bladen"};
        for (int i = 0; i < 5; ++i)
            c.Book.Sheets.emplace_back("S" + std::to_string(i), "a.xml");
        c.Book.Parts = {{"a.xml", SheetXml("")}};
        c.Limits.MaxSheets = 4;
        cases.push_back(c);
    }
    {
        // Twenty sheets on one part of 80 cells: the part is read once, its cells counted once.
        Case c{"shared part", {}, {}, ""};
        for (int i = 0; i < 20; ++i)
            c.Book.Sheets.emplace_back("S" + std::to_string(i), "a.xml");
        c.Book.Parts = {{"a.xml", SheetXml(NumberRows(80))}};
        c.Limits.MaxCells = 100;
        c.Limits.MaxUnpackedBytes = 8 * 1024;
        ASSERT_GT(20 * c.Book.Parts["a.xml"].size(), 8u * 1024);
        cases.push_back(c);
    }
    {
        Case c{"file size", {}, {}, "bestand is te groot"};
        c.Book.Sheets = {{"A", "a.xml"}};
        c.Book.Parts = {{"a.xml", SheetXml(NumberRows(10))}};
        c.Limits.MaxFileBytes = 100;
        cases.push_back(c);
    }
    for (const Case &c : cases) {
        WorkbookResult result = Open(c.Book, c.Limits);
        if (c.Reason.empty()) {
            EXPECT_TRUE(result.Ok()) << c.Name << ": " << result.Error;
        } else {
            EXPECT_FALSE(result.Ok()) << c.Name;
            EXPECT_NE(result.Error.find(c.Reason), std::string::npos)
                << c.Name << ": " << result.Error;
        }
    }
}

TEST(XlsxLimits, SheetsNamingOnePartShowTheSameCells)
{
    HandMade book;
    book.Sheets = {{"Een", "a.xml"}, {"Twee", "b.xml"}, {"Drie", "a.xml"}};
    book.Parts = {{"a.xml", SheetXml(NumberRows(3))}, {"b.xml", SheetXml(NumberRows(1))}};
    WorkbookResult result = Open(book);
    ASSERT_TRUE(result.Ok()) << result.Error;
    const Workbook &wb = *result.Book;
    ASSERT_EQ(wb.SheetCount(), 3);
    EXPECT_EQ(wb.SheetName(3), "Drie");
    EXPECT_EQ(wb.RowCount(1), 3);
    EXPECT_EQ(wb.RowCount(2), 1);
    EXPECT_EQ(wb.RowCount(3), 3);
    EXPECT_DOUBLE_EQ(wb.Cell(3, 3, 1).Number, 3.0);
}

// A shared-text index is a whole number of digits within the table; anything else is refused
// before it is used. A number that is not finite is kept as the text it is.
TEST(XlsxLimits, NumbersAreCheckedBeforeTheyAreUsed)
{
    const std::string shared = "<sst " + kNs + "><si><t>nul</t></si><si><t>een</t></si></sst>";
    for (const std::string index : {"1e20", "nan", "-nan", "inf", "-1", "1.0", "2", "0x1", "",
                                    "18446744073709551616", "99999999999999999999999"}) {
        HandMade book;
        book.Sheets = {{"A", "a.xml"}};
        book.Parts = {
            {"a.xml", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + index + "</v></c></row>")}};
        book.Shared = shared;
        WorkbookResult result = Open(book);
        EXPECT_FALSE(result.Ok()) << index;
        EXPECT_NE(result.Error.find("gedeelde tekst"), std::string::npos) << index;
    }
    HandMade good;
    good.Sheets = {{"A", "a.xml"}};
    good.Parts = {
        {"a.xml", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v> 1 </v></c>"
                           "<c r=\"B1\"><v>nan</v></c><c r=\"C1\"><v>inf</v></c>"
                           "<c r=\"D1\"><v>1e400</v></c><c r=\"E1\"><v>-2.5e-3</v></c></row>")}};
    good.Shared = shared;
    WorkbookResult result = Open(good);
    ASSERT_TRUE(result.Ok()) << result.Error;
    EXPECT_EQ(result.Book->Cell(1, 1, 1).Text, "een");
    for (int col : {2, 3, 4}) {
        EXPECT_EQ(result.Book->Cell(1, 1, col).Kind, CellKind::Other) << col;
    }
    EXPECT_EQ(result.Book->Cell(1, 1, 3).Text, "inf");
    EXPECT_DOUBLE_EQ(result.Book->Cell(1, 1, 5).Number, -0.0025);

    for (const std::string row : {"0", "1048577", "1e3", "-5", "x"}) {
        HandMade book;
        book.Sheets = {{"A", "a.xml"}};
        book.Parts = {{"a.xml", SheetXml("<row r=\"" + row + "\"><c><v>1</v></c></row>")}};
        WorkbookResult bad = Open(book);
        EXPECT_FALSE(bad.Ok()) << row;
        EXPECT_NE(bad.Error.find("rijnummer"), std::string::npos) << row << ": " << bad.Error;
    }
}

// A small file whose shared texts unpack to many megabytes of empty items is refused early,
// with the default budgets.
TEST(XlsxLimits, ASharedTextBombIsRefused)
{
    std::string items;
    items.reserve(16u << 20);
    while (items.size() < (16u << 20))
        items += "<si/>";
    HandMade book;
    book.Sheets = {{"A", "a.xml"}};
    book.Parts = {{"a.xml", SheetXml("")}};
    book.Shared = "<sst " + kNs + ">" + items + "</sst>";
    TempDir dir;
    const std::string path = dir.File("bom.xlsx");
    book.Write(path);
    EXPECT_LT(std::filesystem::file_size(path), 200u * 1024);
    WorkbookResult result = OpenWorkbook(path);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error.find("te veel gedeelde teksten"), std::string::npos) << result.Error;
}

TEST(MemoryWorkbook, RowsAndCellsInOrderWhateverTheOrderOfStoring)
{
    MemoryWorkbook book;
    const int s = book.AddSheet("A");
    book.SetCells(s, {{5, 3, CellValue::MakeNumber(1)},
                      {2, 9, CellValue::MakeText("x")},
                      {5, 1, CellValue::MakeNumber(2)},
                      {5, 3, CellValue::MakeNumber(3)}, // the later one wins
                      {7, 2, CellValue::MakeText("weg")},
                      {7, 2, CellValue{}}}); // and an empty one removes
    EXPECT_EQ(book.NextRow(s, 0), 2);
    EXPECT_EQ(book.NextRow(s, 2), 5);
    EXPECT_EQ(book.NextRow(s, 4), 5);
    EXPECT_EQ(book.NextRow(s, 5), 0);
    EXPECT_EQ(book.RowCount(s), 5);
    EXPECT_EQ(book.ColCount(s), 9);
    const auto cells = book.RowCells(s, 5);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].Col, 1);
    EXPECT_EQ(cells[1].Col, 3);
    EXPECT_DOUBLE_EQ(cells[1].Value.Number, 3.0);
    EXPECT_TRUE(book.RowCells(s, 6).empty());
    EXPECT_TRUE(book.RowCells(9, 1).empty());

    // Cells stored one by one out of order end in order too; a shared sheet is copied first.
    const int t = book.AddSheetSharing("B", s);
    book.SetText(t, 5, 2, "tussen");
    book.SetText(t, 3, 4, "nieuw");
    EXPECT_EQ(book.RowCells(s, 5).size(), 2u);
    ASSERT_EQ(book.RowCells(t, 5).size(), 3u);
    EXPECT_EQ(book.RowCells(t, 5)[1].Value.Text, "tussen");
    EXPECT_EQ(book.NextRow(t, 2), 3);
    EXPECT_EQ(book.NextRow(s, 2), 5);
    book.SetCell(t, 2, 9, CellValue{});
    EXPECT_EQ(book.ColCount(t), 4);
    EXPECT_EQ(book.ColCount(s), 9);
}

} // namespace
} // namespace kelvo
