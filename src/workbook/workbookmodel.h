#pragma once

// A new workbook built in memory and saved as .xlsx.

#include "workbook/editable.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace kelvo {

// A workbook made by the program: values, formulas and rich texts, a format table of its own
// (equal formats share one index), row and column formats and sizes, merges, frozen panes and
// page setup per sheet. It starts with the given number of sheets, named "Blad1", "Blad2", ...,
// and saves through the spreadsheet writer library as a new .xlsx. It can be filled from any
// workbook (values only), so that a workbook read from an .xls is saved as .xlsx.
class WorkbookModel : public EditableWorkbook {
public:
    explicit WorkbookModel(int sheets = 1);
    ~WorkbookModel() override;

    // Appends the sheets of the other workbook with their values (sanitised unique names).
    void FillFrom(const Workbook &other);
    // A workbook with the sheets and values of the other one only (one empty sheet when it has
    // none).
    static std::unique_ptr<WorkbookModel> CopyOf(const Workbook &other);

    // The title of the document's properties; empty: none.
    void SetTitle(std::string title) { m_title = std::move(title); }
    const std::string &Title() const { return m_title; }

    // Removes the values, formulas, texts, cell formats, merges and conditional formats of the
    // sheet; row and column formats and sizes stay.
    void ClearCellsAndFormats(int sheet);
    // Copies the range (corners in any order) of one sheet to the cell (toRow, toCol) of a
    // sheet, as a spreadsheet pastes a copied range: values, texts, the formats the cells show
    // and the merges within it, formulas moved by the distance copied. The cells of the target
    // range that the source leaves empty become empty. A merge that lies partly in the target
    // range, or a target beyond the sheet, raises WorkbookError.
    void CopyRange(int fromSheet, const CellRange &from, int toSheet, int toRow, int toCol);

    // Workbook
    int SheetCount() const override;
    std::string SheetName(int sheet) const override;
    int RowCount(int sheet) const override;
    int ColCount(int sheet) const override;
    CellValue Cell(int sheet, int row, int col) const override;
    int NextRow(int sheet, int row) const override;
    std::span<const WorkbookCell> RowCells(int sheet, int row) const override;

    // EditableWorkbook
    int ActiveSheet() const override;
    void SetActiveSheet(int sheet) override;
    int AddSheet(const std::string &name) override;
    void DeleteSheet(int sheet) override;
    void RenameSheet(int sheet, const std::string &name) override;
    void SetValue(int sheet, int row, int col, const CellValue &value) override;
    void SetFormula(int sheet, int row, int col, const std::string &formula) override;
    void SetRichText(int sheet, int row, int col, const std::vector<TextRun> &runs) override;
    std::string Formula(int sheet, int row, int col) const override;
    std::vector<TextRun> RichText(int sheet, int row, int col) const override;
    void ClearSheet(int sheet) override;
    CellFormat EffectiveFormat(int sheet, int row, int col) const override;
    void ChangeFormat(int sheet, int row, int col, const FormatChange &change) override;
    void Merge(int sheet, const CellRange &range) override;
    std::vector<CellRange> Merges(int sheet) const override;
    void SetColumnWidth(int sheet, int col, double width) override;
    std::optional<double> ColumnWidth(int sheet, int col) const override;
    void SetRowHeight(int sheet, int row, double points) override;
    std::optional<double> RowHeight(int sheet, int row) const override;
    void FreezePanes(int sheet, int row, int col) override;
    std::pair<int, int> FrozenAt(int sheet) const override;
    PageSetup GetPageSetup(int sheet) const override;
    void SetPageSetup(int sheet, const PageSetup &setup) override;
    void AddConditionalFormat(int sheet, const ConditionalFormat &format) override;
    std::vector<ConditionalFormat> ConditionalFormats(int sheet) const override;
    void SaveAs(const std::string &fileName) override;

    // A PNG picture placed with its top left corner on a cell, shown at Scale times its size
    // in pixels. Anything but a PNG with a size raises WorkbookError.
    struct Picture {
        int Row = 1;
        int Col = 1;
        std::string Png;
        double Scale = 1;
        int Width = 0; // of the picture, in pixels
        int Height = 0;
    };
    void InsertPicture(int sheet, int row, int col, std::string png, double scale = 1);
    const std::vector<Picture> &Pictures(int sheet) const { return SheetAt(sheet).Pictures; }

    // The format table: index 0 is the default format.
    const std::vector<CellFormat> &Formats() const { return m_formats; }
    // Gives a row or a column a format of the table.
    void SetRowFormat(int sheet, int row, const CellFormat &format);
    void SetColumnFormat(int sheet, int col, const CellFormat &format);

private:
    struct Extra {
        int Format = 0; // 0: none of its own
        std::string Formula;
        std::vector<TextRun> Runs;
        bool Empty() const { return Format == 0 && Formula.empty() && Runs.empty(); }
    };
    struct LineInfo {
        int Format = 0;
        std::optional<double> Size;
    };
    struct Sheet {
        std::string Name;
        std::unordered_map<std::uint64_t, Extra> Extras;
        std::map<int, LineInfo> Rows;
        std::map<int, LineInfo> Columns;
        std::vector<CellRange> Merges;
        int FreezeRow = 1;
        int FreezeCol = 1;
        PageSetup Page;
        std::vector<ConditionalFormat> Conditions;
        std::vector<Picture> Pictures;
    };

    Sheet &SheetAt(int sheet);
    const Sheet &SheetAt(int sheet) const;
    std::vector<std::string> NamesExcept(int sheet) const;
    int Intern(const CellFormat &format);
    static std::uint64_t Key(int row, int col);
    static void CheckCell(int row, int col);
    void SaveTo(const std::string &path) const;

    MemoryWorkbook m_values;
    std::vector<Sheet> m_sheets;
    int m_active = 1;
    std::vector<CellFormat> m_formats;
    std::map<std::string, int> m_formatIndex; // a key of each format -> its index
    std::string m_title;
};

} // namespace kelvo
