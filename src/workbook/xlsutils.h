#pragma once

// The formatting operations every workbook the system writes is built with. Each works on the
// active sheet of an editable workbook; rows and columns count from 1, ranges are given as first
// row, first column, last row, last column. A range whose last row or column lies before its
// first changes nothing. Every format change takes the format a cell shows, changes the one item
// it names and gives the cell the result, so every other property of each cell stays. A row or
// column outside the sheet raises WorkbookError from the workbook, which passes to the caller.

#include "workbook/editable.h"

#include <string>
#include <vector>

namespace kelvo {

// The A1 reference of a cell: column letters and the row number ("A5", "AA1", "XFD1").
std::string CellReference(int Row, int Col);
// Row and column of an A1 reference ("$" signs allowed); false when it is none.
bool ParseCellReference(std::string_view ref, int &Row, int &Col);

void SetXlsRangeBold(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2);
void SetXlsCellBold(EditableWorkbook &xls, int Row, int Col);
void SetXlsRangeItalic(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2);
void SetXlsCellItalic(EditableWorkbook &xls, int Row, int Col);
void SetXlsRangeOutline(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2);

// Alignment from a two-digit code: tens 1, 2, 3 vertical top, centre, bottom; units 1, 2, 3
// horizontal left, centre, right; any other digit leaves that direction unchanged.
void SetXlsRangeAlignment(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2, int Code);
void SetXlsCellAlignment(EditableWorkbook &xls, int Row, int Col, int Code);

// Number formats of the locale: the date ("dd-mm-yyyy", "d/m/yy" ...) and the date with the
// time of day ("dd-mm-yyyy hh:mm").
std::string XlsDateFormat();
std::string XlsDateTimeFormat();
void SetXlsRangeDateTimeFormat(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2);
void SetXlsCellDateTimeFormat(EditableWorkbook &xls, int Row, int Col);
void SetXlsCellDateFormat(EditableWorkbook &xls, int Row, int Col);

// The width of a text in the default font in 1/256 of a character, as the autofit measures it.
double XlsTextWidth(std::string_view text, bool bold, double fontSize = 11.0);
// The width of the widest line of a text in the default font at the size (points), in pixels at
// 96 dots per inch.
double DefaultFontTextPixels(std::string_view text, bool bold, double fontSize = 11.0);
// The text a number shows in the General format (at most 11 characters).
std::string XlsGeneralNumberText(double value);

// Fits columns Col1 to Col2 to the widest content of rows Row1 to Row2: that width times 1.1,
// plus 200, at least 1500 (in 1/256 of a character).
void AutofitXlsColumns(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2);
// How a column is fitted: the widest content measured times Factor (truncated), plus Addition,
// at least Minimum, in 1/256 of a character; with KeepEmpty a column whose cells in the rows
// measured are all empty keeps its width.
struct ColumnFit {
    double Factor = 1.1;
    double Addition = 200.0;
    double Minimum = 1500.0;
    bool KeepEmpty = false;
};
void FitXlsColumns(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2,
                   const ColumnFit &fit);
// Fits rows Row1 to Row2 to the lines of columns Col1 to Col2: 15 points a line.
void AutofitXlsRows(EditableWorkbook &xls, int Row1, int Col1, int Row2, int Col2);
// Width in 1/256 of the width of one character of the default font.
void SetXlsColumnWidths(EditableWorkbook &xls, int Col1, int Col2, int Width);

// Freezes the rows above and the columns left of the cell ("A3": rows 1 and 2 stay in view).
void FreezeXlsPanes(EditableWorkbook &xls, const std::string &CellRef);
void FreezeXlsPanesAt(EditableWorkbook &xls, int Row, int Col);

// 1 portrait, 2 landscape; any other value leaves the orientation.
void SetXlsPageOrientation(EditableWorkbook &xls, int Kind);
void SetXlsFitToPages(EditableWorkbook &xls, int Wide, int Tall);
void SetXlsPrintGridLines(EditableWorkbook &xls);

// A column header: with a subtitle one rich text of two lines, the title bold and the subtitle
// italic, wrapped and top-aligned; without one the title as plain text, bold and top-aligned.
// Both texts are taken as they are (markup characters in them are shown, not obeyed).
void WriteHeaderCell(EditableWorkbook &xls, int Row, int Col, const std::string &Title,
                     const std::string &Subtitle);
// A cell from HTML text: a leading "<html>" (exactly so) is dropped; b, strong, i, em, u and br
// in any case become bold, italic, underline and line breaks, the common entities their
// characters, other tags stay as text. A text with "<br>" gets wrap and top alignment.
void WriteHtmlCell(EditableWorkbook &xls, int Row, int Col, const std::string &Text);

// The runs of an HTML text as WriteHtmlCell reads it.
std::vector<TextRun> ParseHtmlText(std::string_view html);
// The text with &, < and > written as entities.
std::string EscapeHtml(std::string_view text);

} // namespace kelvo
