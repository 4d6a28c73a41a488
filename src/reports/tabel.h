#pragma once

// A small general table: a title, description lines, column definitions (group, name, unit,
// kind) and cells by column and row, optionally one object per row. The table window shows it
// as a grid with header rows and frozen columns; what the grid does with it (sorting, copying,
// the aligned text, the tab-separated text, the workbook export) lives here as TabelGrid, without
// widgets.

#include "base/utils.h"
#include "model/data.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

class EditableWorkbook;

// One column definition.
struct TTabelKolom {
    std::string Groep;   // group caption; neighbouring columns of one group share a cell
    std::string Naam;    // column caption
    std::string Eenheid; // unit caption
    char Soort = ' ';    // 'I' and 'R' (numbers) are right-aligned, any other kind left-aligned
    std::int32_t Breedte = 0;      // width in characters, kept with the column
    std::int32_t ExtraSpaties = 0; // blanks before the column in the aligned text
};

// The table a caller builds and hands to the table window; the caller keeps it.
class TTabel {
public:
    std::string Titel;        // the window caption and the name of the workbook sheet
    TStringList Beschrijving; // lines shown above the grid
    std::int32_t VasteKolommen = 0;
    std::vector<TTabelKolom> Kolommen;
    // Cells by column, then by data row; columns may differ in length (missing cells are empty).
    std::vector<std::vector<std::string>> Cellen;
    // One object per data row (references, not owned); null where a row has none.
    std::vector<TZelmarObject *> Objects;

    void AddBeschrijving(const std::string &Regel);
    // Appends a column definition and returns its index.
    std::int32_t AddKolom(const std::string &Groep, const std::string &Naam,
                          const std::string &Eenheid, char Soort, std::int32_t Breedte,
                          std::int32_t ExtraSpaties);
    std::int32_t AddKolom(const std::string &Naam, const std::string &Eenheid, char Soort,
                          std::int32_t Breedte, std::int32_t ExtraSpaties);
    // Stores the value, growing the columns and the column as needed, and remembers the cell.
    void AddCell(std::int32_t kolom, std::int32_t rij, const std::string &Waarde);
    // Column 0 of the row after the last cell's row.
    void AddNextRow(const std::string &Waarde);
    // The column after the last cell's, in its row (row 0 when nothing was written yet).
    void AddNextCell(const std::string &Waarde);
    void AddObject(std::int32_t rij, TZelmarObject *aObject);
    // Empties the description, the columns, the cells and the objects; the next AddNextRow
    // writes row 0. Titel and VasteKolommen stay.
    void Clear();

    std::int32_t LaatsteRij() const { return m_rij; }
    std::int32_t LaatsteKolom() const { return m_kolom; }

private:
    // The last cell written. Each table keeps its own, so that two tables built side by side do
    // not continue each other's rows.
    std::int32_t m_rij = -1;
    std::int32_t m_kolom = -1;
};

// The table as the window's grid holds it: header rows and data rows in one list of rows, each
// with its cells, its object and whether a filter hides it. Operations change the grid only,
// never the table it came from.
struct TabelGrid {
    std::int32_t GroepRij = -1; // the rows of the headers, -1 when absent
    std::int32_t NaamRij = -1;
    std::int32_t EenheidRij = -1;
    std::int32_t VasteRijen = 0;
    std::int32_t VasteKolommen = 0;
    std::vector<std::vector<std::string>> Rows; // every row has Columns() cells
    std::vector<TZelmarObject *> RowObjects;    // one per row; header rows have none
    std::vector<bool> Hidden;                   // rows a filter hides
    std::vector<bool> RightAligned;             // per column (data and name and unit rows)
    // Merged cells of the group row: first column and count.
    std::vector<std::pair<std::int32_t, std::int32_t>> Merges;
    // The extra blanks of each column position as the table was shown; positions keep them
    // when columns are removed.
    std::vector<std::int32_t> ExtraSpaties;
    TStringList Beschrijving;
    std::string Titel;
    // The value each column is filtered on; empty: no filter.
    std::vector<std::string> Filters;

    std::int32_t Columns() const;
    std::int32_t RowCount() const { return static_cast<std::int32_t>(Rows.size()); }
    const std::string &Cell(std::int32_t row, std::int32_t col) const;
    bool AnyObject() const;
};

// The grid of a table: header rows (group row when a group caption is not blank, name row when
// there are columns, unit row when a unit is not blank), data rows (at least one), at least
// VasteKolommen + 1 columns, the merged group cells and the alignment of each column.
TabelGrid BuildTabelGrid(const TTabel &aTabel);

// The order of the grid's sorting: numbers first by value (a comma or the locale's decimal
// separator read as the point, a text that begins with "E" or "e" is no number), then the other
// texts by their character codes. True when a belongs before b.
bool TabelSortsBefore(const std::string &a, const std::string &b);
// Sorts the rows given (grid rows, in grid order) among their places by column col; whole rows
// move with their objects. Rows with equal keys keep their order.
void SortTabelRows(TabelGrid &grid, std::int32_t col, const std::vector<std::int32_t> &rows);
// Sorts every data row by column col.
void SortTabelColumn(TabelGrid &grid, std::int32_t col);
// Removes rows first .. last (grid rows; header rows stay) or columns first .. last.
void DeleteTabelRows(TabelGrid &grid, std::int32_t first, std::int32_t last);
void DeleteTabelColumns(TabelGrid &grid, std::int32_t first, std::int32_t last);
// Moves column from to position to (the others shift); the extra blanks stay with positions.
void MoveTabelColumn(TabelGrid &grid, std::int32_t from, std::int32_t to);

// Filters: the distinct values of a column's data rows in the grid's order, and the filter that
// shows only the rows whose cell equals the value (empty: no filter on the column).
std::vector<std::string> TabelColumnValues(const TabelGrid &grid, std::int32_t col);
void SetTabelFilter(TabelGrid &grid, std::int32_t col, const std::string &value);
void ClearTabelFilters(TabelGrid &grid);

// The visible rows first .. last and columns of the grid as text: cells joined by a tab, rows
// by a line break (what the clipboard gets).
std::string TabelCopyText(const TabelGrid &grid, std::int32_t row1, std::int32_t col1,
                          std::int32_t row2, std::int32_t col2);

// The aligned text: the description and an empty line, then each visible row with each column
// fitted to its width in characters (widthsPx: the columns' widths in pixels; a width of
// (pixels - 10) / 5 characters), after one blank and the column's extra blanks; a line of dashes
// under the header rows. A column without a definition gets no extra blanks.
TStringList TabelAlignedText(const TabelGrid &grid, const std::vector<std::int32_t> &widthsPx);
// The tab-separated text: the description and an empty line, then each visible row.
TStringList TabelTabSeparatedText(const TabelGrid &grid);
// Writes the tab-separated text with CR LF line ends; false with the reason when it fails.
bool SaveTabelText(const TabelGrid &grid, const std::string &fileName, std::string &Reason);

// How the export writes a cell: as text, as a number, or as a date value (with the short date
// format, or the date and time format).
enum class TabelCelSoort : std::uint8_t { Tekst, Getal, Datum, DatumTijd };
// The kind of the cell's text, and its number or day number: a text of two characters or more
// that begins with "0" and a digit stays text (its leading zero counts); a number is a number;
// a text the locale reads as a date and time, a date or a time is a date; anything else text.
TabelCelSoort TabelExportSoort(const std::string &text, double &value);

// Writes the grid into the active sheet of the workbook (named after the caption) as the table
// export does: description, rows, formats, widths, frozen panes.
void WriteTabelWorkbook(EditableWorkbook &xls, const TabelGrid &grid, const std::string &caption);
// The export file name: the caption with the characters a file name cannot hold as "_", a
// blank, the time stamp and ".xlsx".
std::string TabelExportName(const std::string &caption, const std::tm &moment);
// Writes and saves the export workbook in the folder; FileName is the path written, empty on
// failure (Reason says why).
void ExportTabel(const TabelGrid &grid, const std::string &caption, const std::string &folder,
                 const std::tm &moment, std::string &FileName, std::string &Reason);

} // namespace kelvo
