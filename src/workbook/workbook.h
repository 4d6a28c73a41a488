#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kelvo {

// Raised by the workbook code for a workbook it refuses (beyond its limits, damaged); the
// message is the translated reason.
class WorkbookError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The isolated reader of a workbook crashed (ended by a signal of a fault, not by a limit): the
// program goes on, the workbook is not read, and a fuzz run counts it as a finding.
class WorkbookReaderCrash : public WorkbookError {
public:
    using WorkbookError::WorkbookError;
};

// What a workbook cell holds. Formatted (rich) text is Text with its characters; error values
// and anything else a back-end cannot place are Other.
enum class CellKind : uint8_t { Empty, Number, Boolean, Text, Other };

struct CellValue {
    CellKind Kind = CellKind::Empty;
    double Number = 0.0;  // Number
    bool Boolean = false; // Boolean
    std::string Text;     // Text and Other: the characters as stored (UTF-8)

    static CellValue MakeNumber(double value);
    static CellValue MakeBoolean(bool value);
    static CellValue MakeText(std::string value);
    static CellValue MakeOther(std::string value);
};

// The text form of a cell value as a spreadsheet shows it without formatting: numbers in their
// shortest exact form with the decimal separator of the current number settings, Booleans as
// "TRUE" and "FALSE", texts and other values as stored, the empty cell as the empty text.
std::string CellTextForm(const CellValue &value);

// A cell of a row that holds a value, with its column (from 1).
struct WorkbookCell {
    int Col = 0;
    CellValue Value;
};

// Read-only view of a workbook: sheets numbered from 1, rows and columns of a sheet from 1.
class Workbook {
public:
    virtual ~Workbook() = default;

    virtual int SheetCount() const = 0;
    virtual std::string SheetName(int sheet) const = 0;
    // Last used row and column of the sheet (0 for an empty sheet); every cell that holds a
    // value lies within them.
    virtual int RowCount(int sheet) const = 0;
    virtual int ColCount(int sheet) const = 0;
    // The cell; outside the used range (or outside the sheet list) the empty cell.
    virtual CellValue Cell(int sheet, int row, int col) const = 0;
    // The first row after the given one that holds a value; 0 when there is none. With row 0
    // the first such row. Rows without values are never visited this way.
    virtual int NextRow(int sheet, int row) const = 0;
    // The cells of the row that hold a value, in column order; valid until the workbook
    // changes.
    virtual std::span<const WorkbookCell> RowCells(int sheet, int row) const = 0;
};

// A cell with its place, as the file readers collect them.
struct PlacedCell {
    int Row = 0;
    int Col = 0;
    CellValue Value;
};

// A workbook held wholly in memory. The file back-ends fill one; tests build one directly.
// Rows are kept in row order and the cells of a row in column order, so that a row's cells
// and the rows that hold values are found without visiting empty ones.
class MemoryWorkbook : public Workbook {
public:
    // Appends a sheet and returns its number.
    int AddSheet(std::string name);
    // Appends a sheet that shows the cells of an earlier one (a workbook whose sheets name one
    // part), sharing them until either is changed. Returns its number.
    int AddSheetSharing(std::string name, int sheet);
    // Stores a value; an Empty value removes the cell. Rows and columns count from 1.
    void SetCell(int sheet, int row, int col, CellValue value);
    // Stores many cells at once, in any order; of two for one place the later wins, Empty
    // values remove. Takes time n log n whatever the order.
    void SetCells(int sheet, std::vector<PlacedCell> cells);
    // Removes the sheet; the later ones move up one number.
    void RemoveSheet(int sheet);
    void SetSheetName(int sheet, std::string name);
    // Removes every cell of the sheet.
    void ClearSheet(int sheet);

    void SetNumber(int sheet, int row, int col, double value);
    void SetBoolean(int sheet, int row, int col, bool value);
    void SetText(int sheet, int row, int col, std::string value);

    int SheetCount() const override;
    std::string SheetName(int sheet) const override;
    int RowCount(int sheet) const override;
    int ColCount(int sheet) const override;
    CellValue Cell(int sheet, int row, int col) const override;
    int NextRow(int sheet, int row) const override;
    std::span<const WorkbookCell> RowCells(int sheet, int row) const override;

private:
    struct Row {
        int Number = 0;
        std::vector<WorkbookCell> Cells; // in column order
    };
    struct Cells {
        std::vector<Row> Rows; // in row order, none empty
        int Cols = 0;
    };
    struct Sheet {
        std::string Name;
        std::shared_ptr<Cells> Data;
    };
    const Sheet *FindSheet(int sheet) const;
    // The cells of the sheet, made its own first when another sheet shares them.
    Cells &OwnCells(int sheet);
    const Row *FindRow(const Cells &cells, int row) const;
    static void Recount(Cells &cells);

    std::vector<Sheet> m_sheets;
};

// Budgets of one workbook read. A workbook that exceeds one is refused with a reason that names
// it. The defaults leave ample room for any type library (tens of thousands of types) and keep
// a crafted file from taking more than some hundreds of megabytes or a few seconds.
struct WorkbookLimits {
    // The file itself.
    std::uint64_t MaxFileBytes = 256ull << 20;
    // The parts of an .xlsx unpacked, all together.
    std::uint64_t MaxUnpackedBytes = 256ull << 20;
    // Cells that hold a value, all sheets together.
    std::uint64_t MaxCells = 3'000'000;
    // Entries of the shared text table of an .xlsx.
    std::uint64_t MaxSharedStrings = 1'000'000;
    // Characters of the texts kept (cells and shared texts), in bytes.
    std::uint64_t MaxTextBytes = 128ull << 20;
    // Sheets.
    int MaxSheets = 4096;

    // The child process that reads an .xls workbook: its address space, its processor time, the
    // time it may take in all, and the bytes it may hand back.
    std::uint64_t ChildMemoryBytes = 1ull << 30;
    int ChildCpuSeconds = 20;
    int ChildWallSeconds = 60;
    std::uint64_t ChildOutputBytes = 512ull << 20;
};

// Largest row and column numbers that a workbook may use.
inline constexpr int kMaxWorkbookRows = 1048576;
inline constexpr int kMaxWorkbookCols = 16384;

// The outcome of opening a workbook file: the workbook, or an error text (Dutch, translated)
// that says why the file could not be read.
struct WorkbookResult {
    std::unique_ptr<Workbook> Book;
    std::string Error;
    bool ReaderCrashed = false; // the error is a crash of the isolated reader

    bool Ok() const { return Book != nullptr; }
};

enum class WorkbookFormat : uint8_t { Unknown, Xlsx, Xls };

// The format of a workbook file told by its first bytes (a zip archive or an OLE2 compound
// file), whatever its extension.
WorkbookFormat DetectWorkbookFormat(const std::string &path);

// Opens an xlsx or xls workbook and reads it wholly into memory within the limits. Never
// throws: a missing, damaged, truncated or too large file gives an error result.
WorkbookResult OpenWorkbook(const std::string &path, const WorkbookLimits &limits = {});

} // namespace kelvo
