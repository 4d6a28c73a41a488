#pragma once

// The workbook statements of the macro language. Their first parameter chooses the workbook:
// 1 to 9 a slot that OPEN filled with a workbook file (.xlsx and .xlsm changed in place, .xls
// read and saved only as a new .xlsx), 0 the workbook the run makes itself and leaves to the
// user at its end, saved in the export folder as "<program> macro <time stamp>.xlsx" and opened
// with the program that goes with it.
//
// Files and blocks: OPEN, CLOSE, SAVEAS, GETSHEETS, GETTITLE, CLEARSHEET, FREEZEPANES,
// SETSCREENUPDATING, COPY, GET, PUT. Cells and formats: TITLE, ADDSHEETS, WRITE, READ, BOLD, FIT,
// FONTCOLOR, ALIGN, BACKCOLOR, BORDER, MERGE, ADDFORMATCONDITION.

#include "macro/macrocontext.h"

#include <array>
#include <cstdint>
#include <string>

namespace kelvo {

// No block of cells a statement reads, writes or formats at once may hold more than this many
// cells (the reader's budget of a whole workbook).
inline constexpr std::int64_t MaxMacroBlockCells = 3'000'000;
// No workbook gets more sheets than this through ADDSHEETS (the reader's budget).
inline constexpr std::int32_t MaxMacroSheets = 4096;

// Puts the executors of the workbook statements into the table.
void AddWorkbookExecutors(std::array<MacroExecutor, MacroStatementCount> &executors);

// Workbook 0 ready for a statement: made on the first call of the run (one sheet, three added,
// titled with the program's name). When it cannot be made the first call gives 220 and every
// later call false without an error; after CLOSE(0) every call gives 195.
bool SpreadsheetReady(MacroContext &context, std::int32_t &err);

// Ends workbook 0 when the run made it and it is still open: unchanged since its last SAVEAS it
// is opened from that file, otherwise saved in the export folder and opened from there. A failed
// save or opening adds a run message. True unless the save failed.
bool FinishMacroSpreadsheet(MacroContext &context);

// Releases every workbook of the run without saving; workbook 0 is dropped unsaved as well.
void ReleaseMacroWorkbooks(MacroContext &context);

// The name of the file workbook 0 is saved under at the end of a run: the export folder, the
// program's name, " macro ", the time stamp and ".xlsx".
std::string MacroSpreadsheetFileName(const std::tm &moment);

// Files and blocks.
void ExecuteWorkbookOpen(MacroContext &context, MacroStep &step);
void ExecuteWorkbookClose(MacroContext &context, MacroStep &step);
void ExecuteWorkbookSaveAs(MacroContext &context, MacroStep &step);
void ExecuteGetSheets(MacroContext &context, MacroStep &step);
void ExecuteGetTitle(MacroContext &context, MacroStep &step);
void ExecuteClearSheet(MacroContext &context, MacroStep &step);
void ExecuteFreezePanes(MacroContext &context, MacroStep &step);
void ExecuteSetScreenUpdating(MacroContext &context, MacroStep &step);
void ExecuteWorkbookCopy(MacroContext &context, MacroStep &step);
void ExecuteWorkbookGet(MacroContext &context, MacroStep &step);
void ExecuteWorkbookPut(MacroContext &context, MacroStep &step);

// Cells and formats.
void ExecuteTitle(MacroContext &context, MacroStep &step);
void ExecuteAddSheets(MacroContext &context, MacroStep &step);
void ExecuteWorkbookWrite(MacroContext &context, MacroStep &step);
void ExecuteWorkbookRead(MacroContext &context, MacroStep &step);
// BOLD, FIT, FONTCOLOR, ALIGN, BACKCOLOR, BORDER, MERGE, ADDFORMATCONDITION.
void ExecuteRangeFormat(MacroContext &context, MacroStep &step);

} // namespace kelvo
