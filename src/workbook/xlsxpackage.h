#pragma once

// A user's own .xlsx or .xlsm workbook, changed in place and saved by patching.

#include "workbook/editable.h"

#include <memory>
#include <string>

namespace kelvo {

// An .xlsx or .xlsm opened for reading and changing. Values are read within the reader's
// budgets when it opens; a sheet, the styles and the workbook part are parsed only when they
// are first read for formats or changed.
//
// Saving patches the package: parts that were not changed are copied without being unpacked;
// a changed sheet is edited in its XML and keeps every element and attribute not changed, new
// elements going where the schema puts them, rows and cells in ascending order; styles are only
// appended, each new one the cell's old format with the one item changed; new texts are inline
// strings; a formula written sets full calculation on load and drops the calculation chain; an
// .xlsm saved under a name ending in ".xlsx" drops its macros. A changed package opens on its
// active sheet. Deleting a sheet removes the names local to it and makes references to it in
// the other names #REF!. A package only opened and read (or only given another active sheet)
// is never rewritten. Overwriting the anchor of a shared formula moves the anchor to another
// cell of the group; writing into an array formula raises WorkbookError.
class XlsxPackage : public EditableWorkbook {
public:
    // Opens the file; WorkbookError with the reason when it cannot be read or is beyond the
    // limits.
    static std::unique_ptr<XlsxPackage> Open(const std::string &path,
                                             const WorkbookLimits &limits = {});
    ~XlsxPackage() override;

    // The file it was opened from or last saved to.
    const std::string &FileName() const;
    // Changed since it was opened or last saved.
    bool Modified() const;
    // Saves under its own name when it was changed; nothing when it was not.
    void Save();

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

    struct Impl;

private:
    XlsxPackage();
    std::unique_ptr<Impl> m;
};

} // namespace kelvo
