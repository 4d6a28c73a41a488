#pragma once

// What the workbook statements share: their numbers, the workbook a statement works on, and
// turning a refusal of the workbook into error 195.

#include "macro/macrocontext.h"
#include "macro/macroerrors.h"
#include "workbook/workbook.h"

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <new>
#include <string>
#include <vector>

namespace kelvo {

// A parameter that must give a value of the type (91 for any other).
bool EvaluateOfType(MacroContext &context, const std::string &text, TValueType type,
                    TTypedValue &value, std::int32_t &err);
// A sheet, row or column number: the parameter must be a real (91); it is rounded, halves to
// the even neighbour. A value that fits no whole number (NaN too) becomes one that lies on no
// sheet, so that using it gives 195.
bool EvaluateWholeNumber(MacroContext &context, const std::string &text, std::int32_t &number,
                         std::int32_t &err);
// The parameters from `first` on as whole numbers into the numbers given, in order; the first
// failure ends it.
bool EvaluateWholeNumbers(MacroContext &context, const std::vector<std::string> &params,
                          std::size_t first, std::initializer_list<std::int32_t *> numbers,
                          std::int32_t &err);
// The same for numbers that must not be negative (171).
bool EvaluateBlockNumbers(MacroContext &context, const std::vector<std::string> &params,
                          std::size_t first, std::initializer_list<std::int32_t *> numbers,
                          std::int32_t &err);
// The first four parameters of a statement on one cell: the workbook (0 to 9), the sheet, the
// row and the column.
struct WorkbookCellArgs {
    std::int32_t Number = 0;
    std::int32_t Sheet = 0;
    std::int32_t Row = 0;
    std::int32_t Col = 0;
};
// Evaluates them in order; the first failure ends it.
bool EvaluateWorkbookCell(MacroContext &context, const std::vector<std::string> &params,
                          WorkbookCellArgs &args, std::int32_t &err);
// A text parameter (91 for any other kind).
bool EvaluateText(MacroContext &context, const std::string &text, std::string &value,
                  std::int32_t &err);

// The workbook a statement works on.
struct MacroWorkbookTarget {
    EditableWorkbook *Book = nullptr;
    MacroWorkbookSlot *Slot = nullptr; // null for workbook 0
};

// The workbook of the number (0 to 9, checked by the caller): workbook 0 as SpreadsheetReady
// gives it, or the slot, which must hold a workbook (194).
bool OpenWorkbookTarget(MacroContext &context, std::int32_t number, MacroWorkbookTarget &target,
                        std::int32_t &err);
// The target changed: a slot is marked modified, workbook 0 changed since its last SAVEAS.
void MarkWorkbookChanged(MacroContext &context, const MacroWorkbookTarget &target);

// Makes the sheet the workbook's active sheet; 195 when it has no such sheet.
bool SelectWorkbookSheet(EditableWorkbook &book, std::int32_t sheet, std::int32_t &err);
// OpenWorkbookTarget, then SelectWorkbookSheet.
bool OpenWorkbookSheet(MacroContext &context, std::int32_t number, std::int32_t sheet,
                       MacroWorkbookTarget &target, std::int32_t &err);

// True when the cell lies on a sheet.
inline bool IsOnSheet(std::int64_t row, std::int64_t col)
{
    return row >= 1 && row <= kMaxWorkbookRows && col >= 1 && col <= kMaxWorkbookCols;
}

// Runs the work; a refusal of the workbook gives 195, and what was done before it stays done.
// A lack of memory is the run's, not the line's: it passes, and the run breaks off. True when
// the work ran to its end.
template <typename Work> bool GuardWorkbook(std::int32_t &err, Work &&work)
{
    try {
        work();
        return true;
    } catch (const std::bad_alloc &) {
        throw;
    } catch (const std::exception &) {
        err = meWerkbladRijKolom;
        return false;
    }
}

} // namespace kelvo
