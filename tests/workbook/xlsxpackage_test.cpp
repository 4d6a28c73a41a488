// Changing a user's own workbook: every part not changed stays byte for byte, changed parts
// stay valid and in schema order, and the edits read back.

#include "typelib_testutil.h"
#include "workbook/workbookmodel.h"
#include "workbook/xlsutils.h"
#include "workbook/xlsxpackage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <pugixml.hpp>
#include <sys/stat.h>

namespace kelvo {
namespace {

using testutil::TempDir;
using Entries = std::map<std::string, std::string>;

// The parts of an archive, unpacked.
Entries Unzip(const std::string &path)
{
    Entries entries;
    int error = 0;
    zip_t *z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (z == nullptr)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        zip_file_t *f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        std::string content(static_cast<std::size_t>(st.size), '\0');
        zip_fread(f, content.data(), content.size());
        zip_fclose(f);
        entries[st.name] = content;
    }
    zip_discard(z);
    return entries;
}

void Replace(std::string &text, const std::string &from, const std::string &to)
{
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

using testutil::kPng;

// A workbook with the things a user's workbook holds: a picture, a chart, a comment, defined
// names, a validation, a hyperlink, a conditional format, a table and an array formula, made by
// the writer library; then a calculation chain, a shared formula and a part of an unknown kind
// added by hand. With `macros` it is an .xlsm with a macro project.
std::string MakeRichWorkbook(const TempDir &dir, bool macros)
{
    const std::string written = dir.File(macros ? "geschreven.xlsm" : "geschreven.xlsx");
    lxw_workbook *wb = workbook_new(written.c_str());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Gegevens");
    lxw_worksheet *other = workbook_add_worksheet(wb, "Anders");
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    for (int r = 0; r < 3; ++r) {
        worksheet_write_number(ws, static_cast<lxw_row_t>(r), 0, r + 1, nullptr);
        worksheet_write_string(ws, static_cast<lxw_row_t>(r), 1, "tekst", bold);
        const std::string f = "=A" + std::to_string(r + 1) + "*2";
        worksheet_write_formula_num(ws, static_cast<lxw_row_t>(r), 2, f.c_str(), nullptr,
                                    (r + 1) * 2);
    }
    worksheet_write_array_formula(ws, 4, 0, 5, 0, "{=A1:A2*10}", nullptr);
    worksheet_write_comment(ws, 0, 0, "een opmerking");
    worksheet_write_url(ws, 6, 0, "https://example.com/", nullptr);
    lxw_data_validation validation{};
    validation.validate = LXW_VALIDATION_TYPE_INTEGER;
    validation.criteria = LXW_VALIDATION_CRITERIA_BETWEEN;
    validation.minimum_number = 1;
    validation.maximum_number = 10;
    worksheet_data_validation_cell(ws, 7, 0, &validation);
    lxw_conditional_format condition{};
    condition.type = LXW_CONDITIONAL_TYPE_CELL;
    condition.criteria = LXW_CONDITIONAL_CRITERIA_GREATER_THAN;
    condition.value = 2;
    condition.format = bold;
    worksheet_conditional_format_range(ws, 0, 0, 2, 0, &condition);
    worksheet_insert_image_buffer(ws, 10, 3, kPng, sizeof kPng);
    lxw_chart *chart = workbook_add_chart(wb, LXW_CHART_COLUMN);
    chart_add_series(chart, nullptr, "=Gegevens!$A$1:$A$3");
    worksheet_insert_chart(ws, 12, 5, chart);
    workbook_define_name(wb, "Factor", "=Gegevens!$A$1");
    workbook_define_name(wb, "Breedte", "=Anders!$A$2");
    worksheet_print_area(ws, 0, 0, 5, 5);
    worksheet_print_area(other, 0, 0, 1, 0);
    worksheet_write_string(other, 0, 0, "kop", nullptr);
    worksheet_write_number(other, 1, 0, 5, nullptr);
    worksheet_add_table(other, 0, 0, 1, 0, nullptr);
    if (macros) {
        testutil::WriteFile(dir.File("vbaProject.bin"), std::string(512, '\x01'));
        workbook_add_vba_project(wb, dir.File("vbaProject.bin").c_str());
    }
    EXPECT_EQ(workbook_close(wb), LXW_NO_ERROR);

    Entries parts = Unzip(written);
    std::string &sheet = parts["xl/worksheets/sheet1.xml"];
    // C1:C3 as one shared formula.
    Replace(sheet, "<f>A1*2</f>", "<f t=\"shared\" ref=\"C1:C3\" si=\"0\">A1*2</f>");
    Replace(sheet, "<f>A2*2</f>", "<f t=\"shared\" si=\"0\"/>");
    Replace(sheet, "<f>A3*2</f>", "<f t=\"shared\" si=\"0\"/>");
    parts["xl/calcChain.xml"] =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<calcChain "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"C1\" "
        "i=\"1\"/></calcChain>";
    Replace(parts["xl/_rels/workbook.xml.rels"], "</Relationships>",
            "<Relationship Id=\"rId99\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "calcChain\" Target=\"calcChain.xml\"/></Relationships>");
    Replace(parts["[Content_Types].xml"], "</Types>",
            "<Override PartName=\"/xl/calcChain.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml."
            "calcChain+xml\"/></Types>");
    parts["customXml/eigen.bin"] = std::string("\x00\x01\x02 iets eigens", 16);
    const std::string path = dir.File(macros ? "werkmap.xlsm" : "werkmap.xlsx");
    testutil::WriteZip(path, parts);
    return path;
}

// The children of an element appear in the order the list gives (unknown names are free).
bool InOrder(pugi::xml_node parent, const std::vector<std::string> &order)
{
    std::ptrdiff_t last = -1;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        const auto it = std::find(order.begin(), order.end(), std::string(c.name()));
        if (it == order.end())
            continue;
        if (it - order.begin() < last)
            return false;
        last = it - order.begin();
    }
    return true;
}

const std::vector<std::string> kWorksheet = {
    "sheetPr",         "dimension",       "sheetViews",    "sheetFormatPr", "cols",
    "sheetData",       "sheetProtection", "autoFilter",    "mergeCells",    "conditionalFormatting",
    "dataValidations", "hyperlinks",      "printOptions",  "pageMargins",   "pageSetup",
    "headerFooter",    "drawing",         "legacyDrawing", "tableParts",    "extLst"};

// Every row and cell of the sheet in ascending order.
bool RowsAndCellsAscend(pugi::xml_node sheetData)
{
    int lastRow = 0;
    for (pugi::xml_node row : sheetData.children("row")) {
        const int r = row.attribute("r").as_int();
        if (r <= lastRow)
            return false;
        lastRow = r;
        int lastCol = 0;
        for (pugi::xml_node c : row.children("c")) {
            int rr = 0;
            int cc = 0;
            if (!ParseCellReference(c.attribute("r").as_string(), rr, cc) || rr != r ||
                cc <= lastCol)
                return false;
            lastCol = cc;
        }
    }
    return true;
}

struct Edit {
    std::string Name;
    std::function<void(XlsxPackage &)> Apply;
    std::vector<std::string> Changed; // the parts that may differ
    std::function<void(XlsxPackage &)> Check;
};

class XlsxPackageTest : public ::testing::Test {
protected:
    TempDir m_dir;
};

TEST_F(XlsxPackageTest, EachEditChangesOnlyItsPartsAndReadsBack)
{
    const std::string original = MakeRichWorkbook(m_dir, false);
    const Entries before = Unzip(original);
    const std::string sheet = "xl/worksheets/sheet1.xml";
    const std::string styles = "xl/styles.xml";
    const std::string workbook = "xl/workbook.xml";
    const std::string rels = "xl/_rels/workbook.xml.rels";
    const std::string types = "[Content_Types].xml";
    const std::vector<Edit> edits = {
        {"number",
         [](XlsxPackage &p) { p.SetValue(1, 2, 1, CellValue::MakeNumber(-2.5e-7)); },
         {sheet},
         [](XlsxPackage &p) { EXPECT_EQ(p.Cell(1, 2, 1).Number, -2.5e-7); }},
        {"text",
         [](XlsxPackage &p) { p.SetValue(1, 20, 30, CellValue::MakeText(" a\nb ")); },
         {sheet},
         [](XlsxPackage &p) { EXPECT_EQ(p.Cell(1, 20, 30).Text, " a\nb "); }},
        {"boolean",
         [](XlsxPackage &p) { p.SetValue(1, 9, 2, CellValue::MakeBoolean(true)); },
         {sheet},
         [](XlsxPackage &p) { EXPECT_TRUE(p.Cell(1, 9, 2).Boolean); }},
        {"formula",
         [](XlsxPackage &p) { p.SetFormula(1, 9, 1, "=SUM(A1:A3)"); },
         {sheet, workbook, rels, types, "xl/calcChain.xml"},
         [](XlsxPackage &p) {
             EXPECT_EQ(p.Formula(1, 9, 1), "SUM(A1:A3)");
             EXPECT_EQ(p.Cell(1, 9, 1).Kind, CellKind::Empty);
         }},
        {"rich text",
         [](XlsxPackage &p) { WriteHtmlCell(p, 3, 4, "<b>vet</b><br>gewoon"); },
         {sheet, styles},
         [](XlsxPackage &p) {
             EXPECT_EQ(p.RichText(1, 3, 4).front(), (TextRun{"vet", true, false, false}));
             EXPECT_EQ(p.Cell(1, 3, 4).Text, "vet\ngewoon");
             EXPECT_TRUE(p.EffectiveFormat(1, 3, 4).Wrap);
         }},
        {"clear cell",
         [](XlsxPackage &p) { p.SetValue(1, 1, 2, CellValue{}); },
         {sheet},
         [](XlsxPackage &p) {
             EXPECT_EQ(p.Cell(1, 1, 2).Kind, CellKind::Empty);
             EXPECT_TRUE(p.EffectiveFormat(1, 1, 2).Bold); // the format stays
         }},
        {"bold",
         [](XlsxPackage &p) { SetXlsRangeBold(p, 1, 1, 3, 1); },
         {sheet, styles},
         [](XlsxPackage &p) { EXPECT_TRUE(p.EffectiveFormat(1, 2, 1).Bold); }},
        {"colours",
         [](XlsxPackage &p) {
             FormatChange c;
             c.FontColor = Rgb{0x0000FF};
             c.SolidFill = Rgb{0xFFFF00};
             p.ChangeFormat(1, 1, 2, c);
         },
         {sheet, styles},
         [](XlsxPackage &p) {
             const CellFormat f = p.EffectiveFormat(1, 1, 2);
             EXPECT_EQ(f.FontColor, Rgb{0x0000FF});
             EXPECT_EQ(f.FillColor, Rgb{0xFFFF00});
             EXPECT_TRUE(f.Bold); // what it had stays
         }},
        {"alignment",
         [](XlsxPackage &p) { SetXlsRangeAlignment(p, 1, 1, 1, 3, 22); },
         {sheet, styles},
         [](XlsxPackage &p) {
             EXPECT_EQ(p.EffectiveFormat(1, 1, 3).Horizontal, HAlign::Center);
             EXPECT_EQ(p.EffectiveFormat(1, 1, 3).Vertical, VAlign::Center);
         }},
        {"width",
         [](XlsxPackage &p) { SetXlsColumnWidths(p, 2, 3, 5000); },
         {sheet},
         [](XlsxPackage &p) {
             EXPECT_NEAR(*p.ColumnWidth(1, 3), 5000, 1);
             EXPECT_FALSE(p.ColumnWidth(1, 4).has_value());
         }},
        {"merge",
         [](XlsxPackage &p) {
             p.Merge(1, CellRange{30, 1, 31, 2});
         },
         {sheet},
         [](XlsxPackage &p) {
             EXPECT_EQ(p.Merges(1), (std::vector<CellRange>{{30, 1, 31, 2}}));
         }},
        {"border",
         [](XlsxPackage &p) {
             FormatChange c;
             c.Top = BorderLine{BorderStyle::Medium, Rgb{0}};
             c.Left = BorderLine{BorderStyle::Medium, Rgb{0}};
             p.ChangeFormat(1, 2, 2, c);
         },
         {sheet, styles},
         [](XlsxPackage &p) {
             EXPECT_EQ(p.EffectiveFormat(1, 2, 2).Top.Style, BorderStyle::Medium);
             EXPECT_EQ(p.EffectiveFormat(1, 2, 2).Right.Style, BorderStyle::None);
         }},
        {"freeze",
         [](XlsxPackage &p) { FreezeXlsPanes(p, "B3"); },
         {sheet},
         [](XlsxPackage &p) { EXPECT_EQ(p.FrozenAt(1), std::make_pair(3, 2)); }},
        {"clear sheet",
         [](XlsxPackage &p) { p.ClearSheet(2); },
         {"xl/worksheets/sheet2.xml"},
         [](XlsxPackage &p) { EXPECT_EQ(p.NextRow(2, 0), 0); }},
        {"add sheet",
         [](XlsxPackage &p) {
             const int s = p.AddSheet("");
             p.SetValue(s, 1, 1, CellValue::MakeText("nieuw"));
         },
         {workbook, rels, types, "xl/worksheets/sheet3.xml"},
         [](XlsxPackage &p) {
             ASSERT_EQ(p.SheetCount(), 3);
             EXPECT_EQ(p.SheetName(3), "Blad1");
             EXPECT_EQ(p.Cell(3, 1, 1).Text, "nieuw");
         }},
        {"rename sheet",
         [](XlsxPackage &p) { p.RenameSheet(2, "Hernoemd"); },
         {workbook},
         [](XlsxPackage &p) { EXPECT_EQ(p.SheetName(2), "Hernoemd"); }},
        {"delete sheet",
         [](XlsxPackage &p) { p.DeleteSheet(2); },
         {workbook, rels, types, "xl/worksheets/sheet2.xml", "xl/worksheets/_rels/sheet2.xml.rels",
          "xl/calcChain.xml"},
         [](XlsxPackage &p) {
             ASSERT_EQ(p.SheetCount(), 1);
             EXPECT_EQ(p.SheetName(1), "Gegevens");
             EXPECT_EQ(p.Cell(1, 2, 1).Number, 2.0);
             EXPECT_EQ(p.Formula(1, 3, 3), "A3*2");
         }},
    };
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.Name);
        auto package = XlsxPackage::Open(original);
        package->SetActiveSheet(1);
        edit.Apply(*package);
        ASSERT_TRUE(package->Modified());
        const std::string saved = m_dir.File("na-" + std::to_string(&edit - &edits[0]) + ".xlsx");
        package->SaveAs(saved);
        EXPECT_FALSE(package->Modified());

        const Entries after = Unzip(saved);
        for (const auto &[name, content] : before) {
            const bool mayChange = std::count(edit.Changed.begin(), edit.Changed.end(), name);
            if (mayChange)
                continue;
            auto it = after.find(name);
            ASSERT_NE(it, after.end()) << name;
            EXPECT_EQ(it->second, content) << name << " changed";
        }
        for (const std::string &name : edit.Changed) {
            auto it = after.find(name);
            if (it == after.end())
                continue; // dropped (the calculation chain)
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_string(it->second.c_str())) << name;
            if (name == "xl/styles.xml") {
                EXPECT_TRUE(
                    InOrder(doc.document_element(),
                            {"numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs",
                             "cellStyles", "dxfs", "tableStyles", "colors", "extLst"}));
            }
            if (name.find("worksheets/") != std::string::npos) {
                EXPECT_TRUE(InOrder(doc.document_element(), kWorksheet)) << name;
                EXPECT_TRUE(RowsAndCellsAscend(doc.document_element().child("sheetData"))) << name;
                for (pugi::xml_node row : doc.document_element().child("sheetData").children())
                    for (pugi::xml_node c : row.children("c"))
                        EXPECT_TRUE(InOrder(c, {"f", "v", "is", "extLst"})) << name;
                for (pugi::xml_node view :
                     doc.document_element().child("sheetViews").children("sheetView"))
                    EXPECT_TRUE(InOrder(view, {"pane", "selection", "pivotSelection", "extLst"}))
                        << name;
            }
            if (name == workbook) {
                EXPECT_TRUE(InOrder(doc.document_element(),
                                    {"fileVersion", "fileSharing", "workbookPr",
                                     "workbookProtection", "bookViews", "sheets", "functionGroups",
                                     "externalReferences", "definedNames", "calcPr", "extLst"}));
            }
        }
        auto reopened = XlsxPackage::Open(saved);
        edit.Check(*reopened);
        WorkbookResult read = OpenWorkbook(saved);
        EXPECT_TRUE(read.Ok()) << read.Error;
    }
}

// The text of a defined name of the workbook part; empty when there is none of that name.
std::string DefinedName(const pugi::xml_document &workbook, const std::string &name,
                        int localSheetId = -1)
{
    for (pugi::xml_node d :
         workbook.document_element().child("definedNames").children("definedName")) {
        if (name == d.attribute("name").as_string() &&
            localSheetId == d.attribute("localSheetId").as_int(-1))
            return d.text().as_string();
    }
    return {};
}

// Deleting a sheet leaves a workbook a spreadsheet opens without repairs: names local to the
// sheet go, those of later sheets follow them, names referring to the sheet become #REF!, the
// calculation chain goes, and the sheet shown on opening is one that exists.
// Setting the width of one column inside a range of columns splits the range: the columns
// around it keep their width, and no two ranges of the saved sheet overlap.
TEST_F(XlsxPackageTest, AColumnInsideARangeIsSplitOut)
{
    const std::string original = m_dir.File("kolommen.xlsx");
    {
        lxw_workbook *wb = workbook_new(original.c_str());
        lxw_worksheet *ws = workbook_add_worksheet(wb, "Blad");
        worksheet_set_column(ws, 1, 5, 20, nullptr); // B to F: one <col min="2" max="6">
        worksheet_set_column(ws, 7, 7, 9, nullptr);  // H
        worksheet_write_number(ws, 0, 0, 1, nullptr);
        ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    }
    const double width = *XlsxPackage::Open(original)->ColumnWidth(1, 2);
    const double widthH = *XlsxPackage::Open(original)->ColumnWidth(1, 8);
    for (const int col : {2, 4, 6, 7, 8, 10}) {
        const std::string file = m_dir.File("kolom" + std::to_string(col) + ".xlsx");
        auto package = XlsxPackage::Open(original);
        package->SetColumnWidth(1, col, 5000);
        package->SaveAs(file);

        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(Unzip(file)["xl/worksheets/sheet1.xml"].c_str()));
        std::vector<std::pair<int, int>> ranges;
        for (pugi::xml_node c : doc.child("worksheet").child("cols").children("col")) {
            ranges.emplace_back(c.attribute("min").as_int(), c.attribute("max").as_int());
        }
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            EXPECT_LE(ranges[i].first, ranges[i].second) << col;
            if (i > 0) {
                EXPECT_LT(ranges[i - 1].second, ranges[i].first) << col << ": ranges overlap";
            }
        }
        auto saved = XlsxPackage::Open(file);
        for (int c = 1; c <= 10; ++c) {
            const std::optional<double> expected = c == col           ? std::optional<double>(5000)
                                                   : c >= 2 && c <= 6 ? std::optional<double>(width)
                                                   : c == 8 ? std::optional<double>(widthH)
                                                            : std::nullopt;
            EXPECT_EQ(saved->ColumnWidth(1, c), expected) << "column " << c << " after " << col;
        }
    }
}

TEST_F(XlsxPackageTest, DeletingASheetKeepsTheWorkbookSound)
{
    const std::string original = MakeRichWorkbook(m_dir, false);
    {
        pugi::xml_document wb;
        ASSERT_TRUE(wb.load_string(Unzip(original).at("xl/workbook.xml").c_str()));
        EXPECT_EQ(DefinedName(wb, "_xlnm.Print_Area", 0), "Gegevens!$A$1:$F$6");
        EXPECT_EQ(DefinedName(wb, "_xlnm.Print_Area", 1), "Anders!$A$1:$A$2");
    }
    auto package = XlsxPackage::Open(original);
    package->DeleteSheet(1);
    EXPECT_EQ(package->ActiveSheet(), 1);
    package->SaveAs(m_dir.File("zonder-eerste.xlsx"));
    const Entries before = Unzip(original);
    const Entries after = Unzip(m_dir.File("zonder-eerste.xlsx"));
    EXPECT_EQ(after.count("xl/worksheets/sheet1.xml"), 0u);
    EXPECT_EQ(after.count("xl/calcChain.xml"), 0u);
    EXPECT_EQ(after.at("[Content_Types].xml").find("sheet1.xml"), std::string::npos);
    EXPECT_EQ(after.at("[Content_Types].xml").find("calcChain"), std::string::npos);
    EXPECT_EQ(after.at("xl/_rels/workbook.xml.rels").find("sheet1.xml"), std::string::npos);
    pugi::xml_document wb;
    ASSERT_TRUE(wb.load_string(after.at("xl/workbook.xml").c_str()));
    EXPECT_EQ(DefinedName(wb, "_xlnm.Print_Area", 0), "Anders!$A$1:$A$2");
    EXPECT_EQ(DefinedName(wb, "_xlnm.Print_Area", 1), "");
    EXPECT_EQ(DefinedName(wb, "Factor"), "#REF!$A$1");
    EXPECT_EQ(DefinedName(wb, "Breedte"), "Anders!$A$2");
    EXPECT_STREQ(wb.document_element().child("calcPr").attribute("fullCalcOnLoad").value(), "1");
    EXPECT_EQ(wb.document_element()
                  .child("bookViews")
                  .child("workbookView")
                  .attribute("activeTab")
                  .as_int(0),
              0);
    // The sheet now shown is the selected one.
    pugi::xml_document sheet;
    ASSERT_TRUE(sheet.load_string(after.at("xl/worksheets/sheet2.xml").c_str()));
    EXPECT_STREQ(sheet.document_element()
                     .child("sheetViews")
                     .child("sheetView")
                     .attribute("tabSelected")
                     .value(),
                 "1");
    // The parts of the deleted sheet no longer named anywhere stay as they were.
    EXPECT_EQ(after.at("xl/drawings/drawing1.xml"), before.at("xl/drawings/drawing1.xml"));

    auto reopened = XlsxPackage::Open(m_dir.File("zonder-eerste.xlsx"));
    ASSERT_EQ(reopened->SheetCount(), 1);
    EXPECT_EQ(reopened->SheetName(1), "Anders");
    EXPECT_EQ(reopened->Cell(1, 2, 1).Number, 5.0);
    EXPECT_THROW(reopened->DeleteSheet(1), WorkbookError); // the last sheet stays

    // The active sheet, when it is the last one, hands over to the one before it.
    auto last = XlsxPackage::Open(original);
    last->SetActiveSheet(2);
    last->DeleteSheet(2);
    EXPECT_EQ(last->ActiveSheet(), 1);
}

// Two sheets that name one worksheet part, through one relationship or through two: deleting
// either keeps what the other still names, so the saved workbook opens with the other sheet and
// its cells.
TEST_F(XlsxPackageTest, DeletingASheetKeepsThePartAnotherSheetNames)
{
    const std::string written = m_dir.File("twee.xlsx");
    lxw_workbook *wb = workbook_new(written.c_str());
    worksheet_write_number(workbook_add_worksheet(wb, "Eerste"), 0, 0, 7, nullptr);
    worksheet_write_number(workbook_add_worksheet(wb, "Tweede"), 0, 0, 9, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    const Entries parts = Unzip(written);
    ASSERT_NE(parts.at("xl/workbook.xml").find("r:id=\"rId2\""), std::string::npos);
    ASSERT_NE(parts.at("xl/_rels/workbook.xml.rels").find("Target=\"worksheets/sheet2.xml\""),
              std::string::npos);

    struct Case {
        const char *name;
        bool oneRelationship; // else rId2 points at the first sheet's part too
        int deleted;
    };
    for (const Case &c : {Case{"one relationship, first deleted", true, 1},
                          Case{"one relationship, second deleted", true, 2},
                          Case{"two relationships, first deleted", false, 1},
                          Case{"two relationships, second deleted", false, 2}}) {
        SCOPED_TRACE(c.name);
        Entries shared = parts;
        if (c.oneRelationship)
            Replace(shared["xl/workbook.xml"], "r:id=\"rId2\"", "r:id=\"rId1\"");
        else
            Replace(shared["xl/_rels/workbook.xml.rels"], "Target=\"worksheets/sheet2.xml\"",
                    "Target=\"worksheets/sheet1.xml\"");
        const std::string path = m_dir.File("gedeeld.xlsx");
        testutil::WriteZip(path, shared);
        auto package = XlsxPackage::Open(path);
        ASSERT_EQ(package->SheetCount(), 2);
        ASSERT_EQ(package->Cell(2, 1, 1).Number, 7.0);
        package->DeleteSheet(c.deleted);
        package->SetValue(1, 2, 1, CellValue::MakeNumber(3));
        const std::string saved = m_dir.File("gedeeld-bewaard.xlsx");
        package->SaveAs(saved);

        const WorkbookResult reopened = OpenWorkbook(saved);
        ASSERT_TRUE(reopened.Ok()) << reopened.Error;
        ASSERT_EQ(reopened.Book->SheetCount(), 1);
        EXPECT_EQ(reopened.Book->SheetName(1), c.deleted == 1 ? "Tweede" : "Eerste");
        EXPECT_EQ(reopened.Book->Cell(1, 1, 1).Number, 7.0);
        EXPECT_EQ(reopened.Book->Cell(1, 2, 1).Number, 3.0);
    }
}

// A changed workbook opens on the sheet that was active when it was saved, and only that sheet
// is selected; a workbook whose active sheet did not change keeps its views as they were.
TEST_F(XlsxPackageTest, ASavedWorkbookOpensOnItsActiveSheet)
{
    const std::string original = MakeRichWorkbook(m_dir, false);
    const Entries before = Unzip(original);
    auto package = XlsxPackage::Open(original);
    ASSERT_EQ(package->ActiveSheet(), 1);
    package->SetActiveSheet(2);
    package->SetValue(2, 3, 1, CellValue::MakeNumber(6));
    package->SaveAs(m_dir.File("tweede-actief.xlsx"));
    const Entries after = Unzip(m_dir.File("tweede-actief.xlsx"));
    pugi::xml_document wb;
    ASSERT_TRUE(wb.load_string(after.at("xl/workbook.xml").c_str()));
    EXPECT_EQ(wb.document_element()
                  .child("bookViews")
                  .child("workbookView")
                  .attribute("activeTab")
                  .as_int(0),
              1);
    EXPECT_TRUE(InOrder(wb.document_element(), {"fileVersion", "workbookPr", "bookViews", "sheets",
                                                "definedNames", "calcPr", "extLst"}));
    const auto selected = [&after](const std::string &part) {
        pugi::xml_document d;
        EXPECT_TRUE(d.load_string(after.at(part).c_str())) << part;
        const pugi::xml_node root = d.document_element();
        EXPECT_TRUE(InOrder(root, kWorksheet)) << part;
        return std::string(
            root.child("sheetViews").child("sheetView").attribute("tabSelected").as_string("0"));
    };
    EXPECT_EQ(selected("xl/worksheets/sheet1.xml"), "0");
    EXPECT_EQ(selected("xl/worksheets/sheet2.xml"), "1");
    // Nothing else changed for it.
    for (const auto &[name, content] : before) {
        if (name == "xl/workbook.xml" || name.starts_with("xl/worksheets/sheet"))
            continue;
        EXPECT_EQ(after.at(name), content) << name;
    }
    EXPECT_EQ(XlsxPackage::Open(m_dir.File("tweede-actief.xlsx"))->ActiveSheet(), 2);

    // Back to the first sheet: the second is no longer selected.
    auto again = XlsxPackage::Open(m_dir.File("tweede-actief.xlsx"));
    again->SetActiveSheet(1);
    again->SetValue(1, 30, 1, CellValue::MakeNumber(1));
    again->SaveAs(m_dir.File("eerste-actief.xlsx"));
    EXPECT_EQ(XlsxPackage::Open(m_dir.File("eerste-actief.xlsx"))->ActiveSheet(), 1);
    const Entries third = Unzip(m_dir.File("eerste-actief.xlsx"));
    pugi::xml_document second;
    ASSERT_TRUE(second.load_string(third.at("xl/worksheets/sheet2.xml").c_str()));
    EXPECT_FALSE(
        second.document_element().child("sheetViews").child("sheetView").attribute("tabSelected"));

    // Making a sheet active and saving nothing else does not rewrite the file.
    auto onlyActive = XlsxPackage::Open(original);
    onlyActive->SetActiveSheet(2);
    EXPECT_FALSE(onlyActive->Modified());
}

// A row's style is its format only when the row says so; a cell without a style of its own in a
// formatted row keeps the default format when it is cleared.
TEST_F(XlsxPackageTest, RowFormatsCountOnlyWhenTheRowHasOne)
{
    Entries parts = Unzip(MakeRichWorkbook(m_dir, false));
    pugi::xml_document first;
    ASSERT_TRUE(first.load_string(parts.at("xl/worksheets/sheet1.xml").c_str()));
    const std::string bold = first.document_element()
                                 .child("sheetData")
                                 .find_child_by_attribute("row", "r", "1")
                                 .find_child_by_attribute("c", "r", "B1")
                                 .attribute("s")
                                 .as_string();
    ASSERT_FALSE(bold.empty());
    Replace(parts["xl/worksheets/sheet2.xml"], "</sheetData>",
            "<row r=\"5\" s=\"" + bold + "\" customFormat=\"1\"><c r=\"A5\"><v>1</v></c></row>" +
                "<row r=\"6\" s=\"" + bold + "\"><c r=\"A6\"><v>2</v></c></row></sheetData>");
    const std::string original = m_dir.File("rijopmaak.xlsx");
    testutil::WriteZip(original, parts);

    auto package = XlsxPackage::Open(original);
    EXPECT_TRUE(package->EffectiveFormat(2, 5, 3).Bold);  // the row's format
    EXPECT_FALSE(package->EffectiveFormat(2, 5, 1).Bold); // a cell of its own: the default
    EXPECT_FALSE(package->EffectiveFormat(2, 6, 3).Bold); // a style the row does not claim
    package->SetValue(2, 5, 1, CellValue{});
    package->SetValue(2, 5, 2, CellValue::MakeText("vet"));
    package->SetValue(2, 6, 2, CellValue::MakeText("gewoon"));
    EXPECT_FALSE(package->EffectiveFormat(2, 5, 1).Bold);
    package->SaveAs(m_dir.File("rijopmaak-na.xlsx"));
    auto reopened = XlsxPackage::Open(m_dir.File("rijopmaak-na.xlsx"));
    EXPECT_EQ(reopened->Cell(2, 5, 1).Kind, CellKind::Empty);
    EXPECT_FALSE(reopened->EffectiveFormat(2, 5, 1).Bold);
    EXPECT_TRUE(reopened->EffectiveFormat(2, 5, 2).Bold);
    EXPECT_FALSE(reopened->EffectiveFormat(2, 6, 2).Bold);
}

TEST_F(XlsxPackageTest, AFormulaRecalculatesOnLoadWithoutTheOldChain)
{
    const std::string original = MakeRichWorkbook(m_dir, false);
    auto package = XlsxPackage::Open(original);
    // The cached result of a formula of the file reads as its value.
    EXPECT_EQ(package->Cell(1, 1, 3).Number, 2.0);
    package->SetFormula(1, 9, 1, "A1+1");
    package->SaveAs(m_dir.File("formule.xlsx"));
    const Entries after = Unzip(m_dir.File("formule.xlsx"));
    EXPECT_EQ(after.count("xl/calcChain.xml"), 0u);
    EXPECT_EQ(after.at("xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
    EXPECT_EQ(after.at("[Content_Types].xml").find("calcChain"), std::string::npos);
    pugi::xml_document wb;
    ASSERT_TRUE(wb.load_string(after.at("xl/workbook.xml").c_str()));
    EXPECT_STREQ(wb.document_element().child("calcPr").attribute("fullCalcOnLoad").value(), "1");
    EXPECT_TRUE(InOrder(wb.document_element(), {"fileVersion", "workbookPr", "bookViews", "sheets",
                                                "definedNames", "calcPr", "extLst"}));
}

// Overwriting the anchor of a shared formula hands the formula on; writing into an array
// formula is refused.
TEST_F(XlsxPackageTest, SharedAndArrayFormulas)
{
    const std::string original = MakeRichWorkbook(m_dir, false);
    auto package = XlsxPackage::Open(original);
    EXPECT_EQ(package->Formula(1, 3, 3), "A3*2");
    package->SetValue(1, 1, 3, CellValue::MakeNumber(7));
    EXPECT_EQ(package->Formula(1, 2, 3), "A2*2");
    EXPECT_EQ(package->Formula(1, 3, 3), "A3*2");
    EXPECT_EQ(package->Formula(1, 1, 3), "");
    EXPECT_THROW(package->SetValue(1, 6, 1, CellValue::MakeNumber(1)), WorkbookError);
    EXPECT_THROW(package->SetFormula(1, 5, 1, "1"), WorkbookError);
    package->SaveAs(m_dir.File("gedeeld.xlsx"));
    const Entries after = Unzip(m_dir.File("gedeeld.xlsx"));
    const std::string &sheet = after.at("xl/worksheets/sheet1.xml");
    EXPECT_NE(sheet.find("<f t=\"shared\" si=\"0\" ref=\"C2:C3\">A2*2</f>"), std::string::npos)
        << sheet;
    auto reopened = XlsxPackage::Open(m_dir.File("gedeeld.xlsx"));
    EXPECT_EQ(reopened->Formula(1, 3, 3), "A3*2");
    EXPECT_EQ(reopened->Cell(1, 1, 3).Number, 7.0);
}

TEST_F(XlsxPackageTest, StylesAreOnlyAppendedAndEqualOnesShared)
{
    const std::string original = MakeRichWorkbook(m_dir, false);
    const std::string stylesBefore = Unzip(original).at("xl/styles.xml");
    auto package = XlsxPackage::Open(original);
    // The bold text of column B has a format of its own: bold numbers share it.
    SetXlsRangeBold(*package, 1, 1, 3, 1);
    EXPECT_EQ(package->Modified(), true);
    SetXlsCellBold(*package, 1, 2); // bold already: its format stays
    SetXlsRangeItalic(*package, 1, 1, 3, 1);
    SetXlsRangeItalic(*package, 1, 1, 3, 1); // twice: nothing more
    package->SaveAs(m_dir.File("stijl.xlsx"));
    const std::string stylesAfter = Unzip(m_dir.File("stijl.xlsx")).at("xl/styles.xml");
    pugi::xml_document a;
    pugi::xml_document b;
    ASSERT_TRUE(a.load_string(stylesBefore.c_str()));
    ASSERT_TRUE(b.load_string(stylesAfter.c_str()));
    const auto xfs = [](pugi::xml_document &d) {
        std::vector<std::string> out;
        for (pugi::xml_node xf : d.document_element().child("cellXfs").children("xf")) {
            std::ostringstream s;
            xf.print(s, "", pugi::format_raw);
            out.push_back(s.str());
        }
        return out;
    };
    const std::vector<std::string> old = xfs(a);
    const std::vector<std::string> now = xfs(b);
    ASSERT_EQ(now.size(), old.size() + 1); // one new format: bold and italic
    EXPECT_TRUE(std::equal(old.begin(), old.end(), now.begin()));
    EXPECT_EQ(b.document_element().child("cellXfs").attribute("count").as_uint(), now.size());
    // The new format is the old one with its font changed: the font keeps its theme colour and
    // scheme, the format its other items.
    const pugi::xml_node added = b.document_element().child("cellXfs").last_child();
    const pugi::xml_node base = a.document_element().child("cellXfs").first_child();
    for (const char *item : {"numFmtId", "fillId", "borderId", "xfId"})
        EXPECT_STREQ(added.attribute(item).value(), base.attribute(item).value()) << item;
    std::vector<pugi::xml_node> fonts;
    for (pugi::xml_node f : b.document_element().child("fonts").children("font"))
        fonts.push_back(f);
    const pugi::xml_node font = fonts.at(added.attribute("fontId").as_uint());
    EXPECT_TRUE(font.child("b"));
    EXPECT_TRUE(font.child("i"));
    EXPECT_STREQ(font.child("color").attribute("theme").value(), "1");
    EXPECT_STREQ(font.child("scheme").attribute("val").value(), "minor");
}

TEST_F(XlsxPackageTest, APackageOnlyReadIsNeverRewritten)
{
    const std::string original = MakeRichWorkbook(m_dir, false);
    struct stat before {};
    ASSERT_EQ(::stat(original.c_str(), &before), 0);
    {
        auto package = XlsxPackage::Open(original);
        (void)package->Cell(1, 1, 1);
        (void)package->EffectiveFormat(1, 1, 2);
        (void)package->Formula(1, 2, 3);
        (void)package->Merges(1);
        (void)package->FrozenAt(2);
        EXPECT_FALSE(package->Modified());
        package->Save();
        package->SaveAs(original);
        // Saved under another name it is the same bytes.
        package->SaveAs(m_dir.File("kopie.xlsx"));
    }
    struct stat after {};
    ASSERT_EQ(::stat(original.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ(testutil::ReadFile(m_dir.File("kopie.xlsx")), testutil::ReadFile(original));
}

TEST_F(XlsxPackageTest, MacrosGoOnlyWhenSavedAsXlsx)
{
    const std::string original = MakeRichWorkbook(m_dir, true);
    ASSERT_EQ(Unzip(original).count("xl/vbaProject.bin"), 1u);
    {
        auto package = XlsxPackage::Open(original);
        package->SetValue(1, 1, 1, CellValue::MakeNumber(3));
        package->SaveAs(m_dir.File("blijft.xlsm"));
    }
    const Entries kept = Unzip(m_dir.File("blijft.xlsm"));
    EXPECT_EQ(kept.count("xl/vbaProject.bin"), 1u);
    EXPECT_EQ(kept.at("xl/vbaProject.bin"), Unzip(original).at("xl/vbaProject.bin"));

    auto package = XlsxPackage::Open(original);
    package->SaveAs(m_dir.File("zonder.XLSX")); // only read, but the macros must go
    const Entries dropped = Unzip(m_dir.File("zonder.XLSX"));
    EXPECT_EQ(dropped.count("xl/vbaProject.bin"), 0u);
    EXPECT_EQ(dropped.at("[Content_Types].xml").find("macroEnabled"), std::string::npos);
    EXPECT_EQ(dropped.at("[Content_Types].xml").find("vbaProject"), std::string::npos);
    EXPECT_EQ(dropped.at("xl/_rels/workbook.xml.rels").find("vbaProject"), std::string::npos);
    WorkbookResult read = OpenWorkbook(m_dir.File("zonder.XLSX"));
    EXPECT_TRUE(read.Ok()) << read.Error;
}

// A failed save leaves the file as it was; a damaged package is a reason, not a crash.
TEST_F(XlsxPackageTest, FailuresLeaveTheFileAndGiveAReason)
{
    const std::string original = MakeRichWorkbook(m_dir, false);
    const std::string bytes = testutil::ReadFile(original);
    auto package = XlsxPackage::Open(original);
    package->SetValue(1, 1, 1, CellValue::MakeNumber(3));
    std::filesystem::permissions(original, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::group_read);
    EXPECT_THROW(package->Save(), WorkbookError);
    EXPECT_EQ(testutil::ReadFile(original), bytes);
    EXPECT_TRUE(package->Modified());
    EXPECT_THROW(package->SaveAs(m_dir.File("geen-map/x.xlsx")), WorkbookError);

    testutil::WriteFile(m_dir.File("kapot.xlsx"), bytes.substr(0, bytes.size() / 2));
    try {
        XlsxPackage::Open(m_dir.File("kapot.xlsx"));
        ADD_FAILURE() << "a damaged package opened";
    } catch (const WorkbookError &e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    EXPECT_THROW(XlsxPackage::Open(m_dir.File("bestaat-niet.xlsx")), WorkbookError);
}

// A picture in a made workbook: stored as given, anchored at its cell on its own sheet, shown at
// the scale asked for; anything but a PNG with a size, or a scale that is not positive, is
// refused and leaves the workbook as it was.
TEST(WorkbookModelPictures, APngAtItsCellAndBadPicturesRefused)
{
    TempDir dir;
    WorkbookModel model(2);
    const std::string png(reinterpret_cast<const char *>(kPng), sizeof kPng);
    model.InsertPicture(2, 3, 2, png, 0.5);
    std::string zeroWide = png;
    zeroWide.replace(16, 4, std::string(4, '\0'));
    for (const auto &[bad, scale] : {std::pair<std::string, double>{"geen plaatje", 1.0},
                                     {png.substr(0, 20), 1.0},
                                     {zeroWide, 1.0},
                                     {png, 0.0},
                                     {png, -1.0},
                                     {png, std::nan("")}}) {
        EXPECT_THROW(model.InsertPicture(1, 1, 1, bad, scale), WorkbookError);
    }
    EXPECT_THROW(model.InsertPicture(3, 1, 1, png), WorkbookError) << "no such sheet";
    EXPECT_TRUE(model.Pictures(1).empty());
    ASSERT_EQ(model.Pictures(2).size(), 1u);
    EXPECT_GT(model.Pictures(2)[0].Width, 0);

    const std::string path = dir.File("plaatje.xlsx");
    model.SaveAs(path);
    const Entries parts = Unzip(path);
    ASSERT_TRUE(parts.contains("xl/media/image1.png"));
    EXPECT_EQ(parts.at("xl/media/image1.png"), png);
    EXPECT_FALSE(parts.contains("xl/media/image2.png"));
    EXPECT_EQ(parts.at("xl/worksheets/sheet1.xml").find("<drawing"), std::string::npos);
    EXPECT_NE(parts.at("xl/worksheets/sheet2.xml").find("<drawing"), std::string::npos);
    pugi::xml_document drawing;
    ASSERT_TRUE(drawing.load_string(parts.at("xl/drawings/drawing1.xml").c_str()));
    const pugi::xml_node anchor = drawing.document_element().first_child();
    EXPECT_STREQ(anchor.child("xdr:from").child_value("xdr:col"), "1");
    EXPECT_STREQ(anchor.child("xdr:from").child_value("xdr:row"), "2");
    // Half the picture's size in pixels, in the drawing's units (9525 to a pixel).
    const long long cx =
        drawing.select_node("//xdr:pic/xdr:spPr/a:xfrm/a:ext").node().attribute("cx").as_llong();
    EXPECT_NEAR(static_cast<double>(cx), model.Pictures(2)[0].Width * 0.5 * 9525, 1.0);
}

} // namespace
} // namespace kelvo
