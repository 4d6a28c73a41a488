#pragma once

// Editing a workbook: one interface over new workbooks (WorkbookModel) and a user's own .xlsx
// files (XlsxPackage), on which the spreadsheet helpers (xlsutils.h) work.

#include "workbook/workbook.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

// A colour as red, green and blue (0xRRGGBB).
struct Rgb {
    std::uint32_t Value = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

enum class HAlign : std::uint8_t { General, Left, Center, Right, Fill, Justify };
enum class VAlign : std::uint8_t { Bottom, Top, Center, Justify };
enum class BorderStyle : std::uint8_t { None, Thin, Medium, Thick, Dashed, Dotted, Double, Hair };
enum class FillPattern : std::uint8_t { None, Solid, Other };

struct BorderLine {
    BorderStyle Style = BorderStyle::None;
    std::optional<Rgb> Color; // none: automatic
    friend bool operator==(const BorderLine &, const BorderLine &) = default;
};

// What a cell looks like, as far as the system reads and writes it. A colour that is not a plain
// red-green-blue value in the file (a theme or palette colour) reads as none.
struct CellFormat {
    std::string FontName = "Calibri";
    double FontSize = 11.0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Outline = false;
    bool Strike = false;
    std::optional<Rgb> FontColor;
    FillPattern Fill = FillPattern::None;
    std::optional<Rgb> FillColor; // the pattern colour
    BorderLine Left, Right, Top, Bottom;
    HAlign Horizontal = HAlign::General;
    VAlign Vertical = VAlign::Bottom;
    bool Wrap = false;
    std::string NumberFormat = "General";
    friend bool operator==(const CellFormat &, const CellFormat &) = default;
};

// A change to the format of a cell: each item that is set replaces that item, every other item
// stays as it was.
struct FormatChange {
    std::optional<bool> Bold;
    std::optional<bool> Italic;
    std::optional<bool> Outline;
    std::optional<Rgb> FontColor;
    std::optional<Rgb> SolidFill; // a solid fill of this colour
    std::optional<HAlign> Horizontal;
    std::optional<VAlign> Vertical;
    std::optional<bool> Wrap;
    std::optional<std::string> NumberFormat;
    std::optional<BorderLine> Left, Right, Top, Bottom;

    // The format with the change applied.
    CellFormat Apply(CellFormat format) const;
    bool Empty() const;
};

// A run of a rich text: characters with their own bold, italic and underline.
struct TextRun {
    std::string Text;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    friend bool operator==(const TextRun &, const TextRun &) = default;
};

// A rectangle of cells, rows and columns from 1, first corner top left.
struct CellRange {
    int Row1 = 1;
    int Col1 = 1;
    int Row2 = 1;
    int Col2 = 1;
    friend bool operator==(const CellRange &, const CellRange &) = default;
};

// A conditional format of a range: where the condition holds the cells show the font colour and
// the fill colour given (none: as they are). A cell-value condition compares each cell's value
// with the formula by the operator; an expression condition holds where the formula, written for
// the range's first cell, is true.
enum class ConditionType : std::uint8_t { CellValue, Expression };
enum class ConditionOperator : std::uint8_t {
    Equal,
    NotEqual,
    Greater,
    Less,
    GreaterOrEqual,
    LessOrEqual
};

struct ConditionalFormat {
    CellRange Range;
    ConditionType Type = ConditionType::CellValue;
    ConditionOperator Operator = ConditionOperator::Equal;
    std::string Formula; // without a leading "="
    std::optional<Rgb> FontColor;
    std::optional<Rgb> FillColor;
    friend bool operator==(const ConditionalFormat &, const ConditionalFormat &) = default;
};

enum class PageOrientation : std::uint8_t { Default, Portrait, Landscape };

struct PageSetup {
    PageOrientation Orientation = PageOrientation::Default;
    bool FitToPages = false;
    int FitWidth = 1;
    int FitHeight = 1;
    bool PrintGridLines = false;
    friend bool operator==(const PageSetup &, const PageSetup &) = default;
};

// A workbook that can be changed. Sheets, rows and columns count from 1. Values, formulas and
// rich texts are cells of the Workbook view: reading a formula cell gives its cached result, or
// the empty cell for a formula written in this session. A row or column outside the sheet, a
// sheet that does not exist, a name the format refuses raise WorkbookError (with a translated
// reason); what was done before stays done.
class EditableWorkbook : public Workbook {
public:
    // --- sheets ---
    virtual int ActiveSheet() const = 0;
    virtual void SetActiveSheet(int sheet) = 0;
    // Appends a sheet and returns its number. An empty name gives "Blad" with the lowest number
    // that no sheet has.
    virtual int AddSheet(const std::string &name) = 0;
    virtual void DeleteSheet(int sheet) = 0;
    virtual void RenameSheet(int sheet, const std::string &name) = 0;

    // --- cells ---
    // A value (Empty clears the value; the cell keeps its format).
    virtual void SetValue(int sheet, int row, int col, const CellValue &value) = 0;
    // A formula, given without its leading "=".
    virtual void SetFormula(int sheet, int row, int col, const std::string &formula) = 0;
    virtual void SetRichText(int sheet, int row, int col, const std::vector<TextRun> &runs) = 0;
    // The formula of a cell without "=", empty when it holds none.
    virtual std::string Formula(int sheet, int row, int col) const = 0;
    // The runs of a rich text cell, empty for any other cell.
    virtual std::vector<TextRun> RichText(int sheet, int row, int col) const = 0;
    // Clears every value of the sheet (formats, sizes and merges stay).
    virtual void ClearSheet(int sheet) = 0;

    // --- formats ---
    // The format the cell shows: its own, else its row's, else its column's, else the default.
    virtual CellFormat EffectiveFormat(int sheet, int row, int col) const = 0;
    // Gives the cell its effective format with the change applied.
    virtual void ChangeFormat(int sheet, int row, int col, const FormatChange &change) = 0;

    // --- merges, sizes, panes, page setup ---
    virtual void Merge(int sheet, const CellRange &range) = 0;
    virtual std::vector<CellRange> Merges(int sheet) const = 0;
    // Column widths in 1/256 of the width of a character of the default font (padding
    // included, as the file stores them); none for the default width.
    virtual void SetColumnWidth(int sheet, int col, double width) = 0;
    virtual std::optional<double> ColumnWidth(int sheet, int col) const = 0;
    // Row heights in points; none for the default height.
    virtual void SetRowHeight(int sheet, int row, double points) = 0;
    virtual std::optional<double> RowHeight(int sheet, int row) const = 0;
    // Freezes the rows above and the columns left of the cell; (1, 1) unfreezes.
    virtual void FreezePanes(int sheet, int row, int col) = 0;
    // The cell the panes are frozen at; (1, 1) when they are not.
    virtual std::pair<int, int> FrozenAt(int sheet) const = 0;
    virtual PageSetup GetPageSetup(int sheet) const = 0;
    virtual void SetPageSetup(int sheet, const PageSetup &setup) = 0;

    // --- conditional formats ---
    // Adds one after those the sheet has; a range outside the sheet or an empty formula raises
    // WorkbookError.
    virtual void AddConditionalFormat(int sheet, const ConditionalFormat &format) = 0;
    // The cell-value and expression conditions of the sheet, in order; others are not listed.
    virtual std::vector<ConditionalFormat> ConditionalFormats(int sheet) const = 0;

    // --- saving ---
    // Saves under the name (through a temporary file and a rename); WorkbookError with the
    // reason when it fails, the file left as it was.
    virtual void SaveAs(const std::string &fileName) = 0;
};

// Raises WorkbookError when the format cannot be stored: a range outside the sheet or with its
// corners swapped, or an empty formula.
void CheckConditionalFormat(const ConditionalFormat &format);

// Widths of the default column, in the units of ColumnWidth.
inline constexpr double kDefaultColumnWidth = 8.43 * 256;
// Height of a row of the default font, in points.
inline constexpr double kDefaultRowHeight = 15.0;

} // namespace kelvo
