// Conditional formats in new workbooks and in a user's own .xlsx, copying a range as a
// spreadsheet pastes it, clearing a sheet with its formats, the document title, and fitting
// columns without touching empty ones.

#include "typelib_testutil.h"
#include "workbook/workbookmodel.h"
#include "workbook/xlsutils.h"
#include "workbook/xlsxpackage.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <pugixml.hpp>

namespace kelvo {
namespace {

using testutil::TempDir;

} // namespace

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stand
// in kelvo itself; in the unnamed namespace it would not be found. That is why that namespace is
// closed above and opened again below. A colour that is not set prints as -1.
void PrintTo(const ConditionalFormat &f, std::ostream *out)
{
    *out << CellReference(f.Range.Row1, f.Range.Col1) << ":"
         << CellReference(f.Range.Row2, f.Range.Col2) << " " << static_cast<int>(f.Type) << "/"
         << static_cast<int>(f.Operator) << " '" << f.Formula << "' "
         << (f.FontColor ? static_cast<long>(f.FontColor->Value) : -1L) << " "
         << (f.FillColor ? static_cast<long>(f.FillColor->Value) : -1L);
}

namespace {

// A workbook of the writer library with a conditional format of its own, a merge and page
// margins, so that a new condition has neighbours on both sides.
std::string MakeWorkbookWithCondition(const TempDir &dir)
{
    // The writer library creates the file only in workbook_close, so the path is of use only after
    // this function has returned.
    const std::string path = dir.File("voorwaarden.xlsx");
    lxw_workbook *wb = workbook_new(path.c_str());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Blad1");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    // A1 to A5 get 0, 5, 10, 15 and 20, so the condition "less than 2" holds for A1 alone.
    for (int r = 0; r < 5; ++r)
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 0, r * 5, nullptr);
    // The braces set all fields to zero, so the library sees the options that are not filled in as
    // absent.
    lxw_conditional_format condition{};
    condition.type = LXW_CONDITIONAL_TYPE_CELL;
    condition.criteria = LXW_CONDITIONAL_CRITERIA_LESS_THAN;
    condition.value = 2;
    condition.format = bold;
    // The writer library counts rows and columns from 0, the package and the model from 1: 0,0 to
    // 4,0 is A1:A5, which they call 1,1 to 5,1. The merge below is A8:C8.
    worksheet_conditional_format_range(ws, 0, 0, 4, 0, &condition);
    worksheet_merge_range(ws, 7, 0, 7, 2, "samen", nullptr);
    worksheet_set_margins(ws, 0.5, 0.5, 0.5, 0.5);
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);
    return path;
}

// Seven conditions: one for each of the six operators and one expression. The list is built at the
// first call and shared by the tests, which take copies when they need a change.
const std::vector<ConditionalFormat> &NewConditions()
{
    static const std::vector<ConditionalFormat> conditions = [] {
        std::vector<ConditionalFormat> list;
        const ConditionOperator operators[] = {
            ConditionOperator::Equal,          ConditionOperator::NotEqual,
            ConditionOperator::Greater,        ConditionOperator::Less,
            ConditionOperator::GreaterOrEqual, ConditionOperator::LessOrEqual};
        int row = 1;
        for (const ConditionOperator op : operators) {
            ConditionalFormat f;
            // Ranges overlap by one row: row 1 gives B1:C2 with formula 10, row 2 gives B2:C3 with
            // formula 20, up to B6:C7 with 60.
            f.Range = CellRange{row, 2, row + 1, 3};
            f.Operator = op;
            f.Formula = std::to_string(row * 10);
            f.FontColor = Rgb{0xFF0000};
            // Rows 1, 3 and 5 get a fill and the others none, so both a set and an absent colour
            // must survive the trip through the file.
            f.FillColor = row % 2 == 0 ? std::optional<Rgb>{} : std::optional<Rgb>{Rgb{0xFFFF00}};
            list.push_back(f);
            ++row;
        }
        ConditionalFormat expression;
        // This one has a fill but no font colour, the reverse of the even rows above.
        expression.Range = CellRange{1, 1, 5, 1};
        expression.Type = ConditionType::Expression;
        expression.Formula = "MOD(A1,2)=0";
        expression.FillColor = Rgb{0x00FF00};
        list.push_back(expression);
        return list;
    }();
    return conditions;
}

// Adds eight conditions to a file that has one, then checks the result twice: through the
// package's own reader, and in the raw XML, where a fault that the reader overlooks would show.
TEST(ConditionalFormats, UserWorkbookGetsThemAfterItsOwnInSchemaOrder)
{
    TempDir dir;
    const std::string path = MakeWorkbookWithCondition(dir);
    {
        // The inner block closes this package before the file is opened again, so what is read
        // below comes from the disk.
        auto package = XlsxPackage::Open(path);
        ASSERT_EQ(package->ConditionalFormats(1).size(), 1u);
        for (const ConditionalFormat &f : NewConditions())
            package->AddConditionalFormat(1, f);
        // An "=" in front is the spreadsheet's way of writing a formula, not part of it.
        ConditionalFormat withEquals = NewConditions()[0];
        withEquals.Formula = "=$A$1";
        package->AddConditionalFormat(1, withEquals);
        package->Save();
    }
    auto reopened = XlsxPackage::Open(path);
    const std::vector<ConditionalFormat> read = reopened->ConditionalFormats(1);
    // The workbook's own condition, the seven new ones and the one with "=" make nine: the first
    // is at index 0, the seven at 1 to 7 and the last at 8.
    ASSERT_EQ(read.size(), NewConditions().size() + 2);
    EXPECT_EQ(read[0].Operator, ConditionOperator::Less);
    for (std::size_t i = 0; i < NewConditions().size(); ++i)
        EXPECT_EQ(read[i + 1], NewConditions()[i]) << i;
    EXPECT_EQ(read.back().Formula, "$A$1");

    pugi::xml_document sheet;
    ASSERT_TRUE(sheet.load_string(testutil::ZipPart(path, "xl/worksheets/sheet1.xml").c_str()));
    std::vector<std::string> order;
    std::vector<int> priorities;
    for (pugi::xml_node c : sheet.document_element().children()) {
        // Neighbours of the same name count once, so the nine conditions give one entry if they
        // stand together. One that strayed elsewhere would add a second entry and fail the
        // comparison.
        if (order.empty() || order.back() != c.name())
            order.push_back(c.name());
        for (pugi::xml_node rule : c.children("cfRule"))
            priorities.push_back(rule.attribute("priority").as_int());
    }
    // The file format fixes the order of these elements, and a spreadsheet program may refuse a
    // sheet that departs from it. Conditions belong after the merges and before the margins.
    const std::vector<std::string> expected = {"dimension",  "sheetViews", "sheetFormatPr",
                                               "sheetData",  "mergeCells", "conditionalFormatting",
                                               "pageMargins"};
    EXPECT_EQ(order, expected);
    // Priorities must run from 1 to 9 in the order of the file, so the new rules come after the
    // existing one without gaps or duplicates.
    std::vector<int> ascending(priorities.size());
    std::iota(ascending.begin(), ascending.end(), 1);
    EXPECT_EQ(priorities, ascending);
    pugi::xml_document styles;
    ASSERT_TRUE(styles.load_string(testutil::ZipPart(path, "xl/styles.xml").c_str()));
    // Each rule has a format of its own in this table, even the copy of the first condition, which
    // has the same colours. The count attribute must agree with the number of elements.
    pugi::xml_node dxfs = styles.document_element().child("dxfs");
    EXPECT_EQ(dxfs.attribute("count").as_int(), static_cast<int>(read.size()));
    EXPECT_EQ(std::distance(dxfs.children("dxf").begin(), dxfs.children("dxf").end()),
              static_cast<std::ptrdiff_t>(read.size()));
}

TEST(ConditionalFormats, NewWorkbookSavesThemForTheReaderOfUserWorkbooks)
{
    TempDir dir;
    // Two sheets with conditions on the second only, so that one written to the wrong sheet shows
    // up in the first.
    WorkbookModel model(2);
    for (const ConditionalFormat &f : NewConditions())
        model.AddConditionalFormat(2, f);
    model.SaveAs(dir.File("nieuw.xlsx"));
    auto package = XlsxPackage::Open(dir.File("nieuw.xlsx"));
    EXPECT_TRUE(package->ConditionalFormats(1).empty());
    // The writer library orders them by their ranges.
    auto byRange = [](std::vector<ConditionalFormat> list) {
        // Start row, start column and formula together are unique in this list, so the sort gives
        // one fixed order and both sides can be compared item by item.
        std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) {
            return std::tie(a.Range.Row1, a.Range.Col1, a.Formula) <
                   std::tie(b.Range.Row1, b.Range.Col1, b.Formula);
        });
        return list;
    };
    EXPECT_EQ(byRange(package->ConditionalFormats(2)), byRange(NewConditions()));
}

// The package and the model must both refuse each case, and refuse it before they change anything.
TEST(ConditionalFormats, RefusedOnesChangeNothing)
{
    TempDir dir;
    auto package = XlsxPackage::Open(MakeWorkbookWithCondition(dir));
    WorkbookModel model;
    struct Case {
        CellRange Range;
        std::string Formula;
    };
    // In turn: no formula, a formula of blanks only, a row below 1, a row past the last one of a
    // sheet (1048576), and a range whose first row comes after its last.
    const Case cases[] = {{{1, 1, 2, 2}, ""},
                          {{1, 1, 2, 2}, "  "},
                          {{0, 1, 2, 2}, "1"},
                          {{1, 1, 1048577, 1}, "1"},
                          {{3, 1, 2, 1}, "1"}};
    for (const Case &c : cases) {
        ConditionalFormat f;
        f.Range = c.Range;
        f.Formula = c.Formula;
        EXPECT_THROW(package->AddConditionalFormat(1, f), WorkbookError) << c.Formula;
        EXPECT_THROW(model.AddConditionalFormat(1, f), WorkbookError) << c.Formula;
    }
    EXPECT_EQ(package->ConditionalFormats(1).size(), 1u);
    // A refused condition must not mark the package as changed either.
    EXPECT_FALSE(package->Modified());
    EXPECT_TRUE(model.ConditionalFormats(1).empty());
}

TEST(CopyRange, ValuesFormatsAndMergesWithFormulasMoved)
{
    WorkbookModel book(2);
    book.SetValue(1, 1, 1, CellValue::MakeNumber(1));
    book.SetValue(1, 2, 1, CellValue::MakeText("twee"));
    book.SetFormula(1, 1, 2, "=SUM(A1:A2)+$A$1");
    book.SetRichText(1, 2, 2, {TextRun{"vet", true}, TextRun{" niet"}});
    FormatChange bold;
    bold.Bold = true;
    book.ChangeFormat(1, 1, 1, bold);
    CellFormat italic;
    italic.Italic = true;
    // Set on the row and not on its cells, so the copy has to work out the format that B2 takes
    // from its row.
    book.SetRowFormat(1, 2, italic);
    book.Merge(1, CellRange{3, 1, 3, 2});
    // What lies in the target before is replaced, empty cells included.
    book.SetValue(2, 6, 6, CellValue::MakeText("weg"));

    // The corners are given in reverse and stand for A1:B3, which CopyRange accepts although a
    // condition refuses such a range. The target starts at E5, so everything moves four rows down
    // and four columns to the right, to E5:F7.
    book.CopyRange(1, CellRange{3, 2, 1, 1}, 2, 5, 5);
    EXPECT_EQ(book.Cell(2, 5, 5).Number, 1);
    EXPECT_EQ(book.Cell(2, 6, 5).Text, "twee");
    // Relative references move along, from A1:A2 to E5:E6, while the absolute $A$1 stays. The
    // formula is returned without its "=".
    EXPECT_EQ(book.Formula(2, 5, 6), "SUM(E5:E6)+$A$1");
    EXPECT_EQ(book.RichText(2, 6, 6), (std::vector<TextRun>{TextRun{"vet", true}, {" niet"}}));
    EXPECT_TRUE(book.EffectiveFormat(2, 5, 5).Bold);
    EXPECT_TRUE(book.EffectiveFormat(2, 6, 6).Italic); // the row's format came along
    EXPECT_FALSE(book.EffectiveFormat(2, 5, 6).Italic);
    EXPECT_EQ(book.Merges(2), (std::vector<CellRange>{{7, 5, 7, 6}}));
    EXPECT_EQ(book.Cell(1, 1, 1).Number, 1); // the source stays

    // A copy onto itself moved by one row reads the source before it writes.
    WorkbookModel column;
    column.SetValue(1, 1, 1, CellValue::MakeNumber(1));
    column.SetValue(1, 2, 1, CellValue::MakeText("twee"));
    // A1:A2 goes to A2:A3. If A1 were written to A2 before A2 was read, the 1 would end up in A3
    // as well and "twee" would be lost.
    column.CopyRange(1, CellRange{1, 1, 2, 1}, 1, 2, 1);
    EXPECT_EQ(column.Cell(1, 1, 1).Number, 1);
    EXPECT_EQ(column.Cell(1, 2, 1).Number, 1);
    EXPECT_EQ(column.Cell(1, 3, 1).Text, "twee");

    // A merge that the target cuts through is refused.
    book.Merge(2, CellRange{20, 1, 20, 3});
    // The target B20 lies inside the merge A20:C20. The next copy is refused for its size: two
    // rows from row 1048576 would need row 1048577.
    EXPECT_THROW(book.CopyRange(1, CellRange{1, 1, 1, 1}, 2, 20, 2), WorkbookError);
    EXPECT_THROW(book.CopyRange(1, CellRange{1, 1, 2, 2}, 2, 1048576, 1), WorkbookError);
}

TEST(WorkbookModelSheet, ClearedWithItsFormatsButNotItsSizes)
{
    WorkbookModel book;
    book.SetValue(1, 1, 1, CellValue::MakeNumber(1));
    SetXlsRangeBold(book, 1, 1, 2, 2);
    book.Merge(1, CellRange{4, 1, 4, 2});
    ConditionalFormat f;
    f.Range = CellRange{1, 1, 1, 1};
    f.Formula = "1";
    book.AddConditionalFormat(1, f);
    book.SetColumnWidth(1, 1, 4000);
    book.ClearCellsAndFormats(1);
    // No row may remain in use, not even row 4, which held nothing but the merge.
    EXPECT_EQ(book.RowCount(1), 0);
    EXPECT_FALSE(book.EffectiveFormat(1, 1, 1).Bold);
    EXPECT_TRUE(book.Merges(1).empty());
    EXPECT_TRUE(book.ConditionalFormats(1).empty());
    EXPECT_EQ(book.ColumnWidth(1, 1), 4000);
}

TEST(WorkbookModelSheet, TitleOfTheDocument)
{
    TempDir dir;
    WorkbookModel book;
    book.SetTitle("Kelvo");
    book.SaveAs(dir.File("titel.xlsx"));
    // The title is searched for with its tags, so the same text in another property would not
    // pass.
    EXPECT_NE(testutil::ZipPart(dir.File("titel.xlsx"), "docProps/core.xml")
                  .find("<dc:title>Kelvo</dc:title>"),
              std::string::npos);
}

TEST(FitColumns, KeepEmptyLeavesColumnsWithoutContent)
{
    WorkbookModel book;
    book.SetValue(1, 1, 1, CellValue::MakeText("een tekst van enige lengte"));
    book.SetColumnWidth(1, 2, 3000);
    // The first number of the fit is the factor on the text width, and the final true keeps empty
    // columns as they are. Column 2 keeps its 3000 and column 3 stays without a width of its own.
    FitXlsColumns(book, 1, 1, 5, 3, ColumnFit{1.1, 0.0, 0.0, true});
    // An ASSERT, because the width is dereferenced in the next check.
    ASSERT_TRUE(book.ColumnWidth(1, 1).has_value());
    EXPECT_EQ(*book.ColumnWidth(1, 1),
              std::trunc(XlsTextWidth("een tekst van enige lengte", false) * 1.1));
    EXPECT_EQ(book.ColumnWidth(1, 2), 3000);
    EXPECT_FALSE(book.ColumnWidth(1, 3).has_value());
    // The export's fit gives every column a width, empty ones at least 1500.
    AutofitXlsColumns(book, 1, 1, 5, 3);
    EXPECT_EQ(book.ColumnWidth(1, 3), 1500);
}

} // namespace
} // namespace kelvo
