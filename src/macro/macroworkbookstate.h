#pragma once

// The workbooks of one macro run: nine slots that OPEN fills with a user's workbook files, and
// workbook 0, which the run makes itself when a statement first asks for it and leaves to the
// user at its end (saved in the export folder and opened).

#include "workbook/editable.h"
#include "workbook/workbookmodel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace kelvo {

struct MacroWorkbookSlot {
    // The open workbook; null when the slot is free.
    std::unique_ptr<EditableWorkbook> Workbook;
    // The file it was opened from or last saved to.
    std::string FileName;
    // Changed since it was opened or last saved under a name.
    bool Modified = false;
    // Read from an .xls file, which is never written: it is saved only under a name ending in
    // ".xlsx", as a new workbook.
    bool FromXls = false;
};

// States of workbook 0.
inline constexpr std::int32_t ssNotMade = 0;
inline constexpr std::int32_t ssMade = 1;
inline constexpr std::int32_t ssFailed = -1;

struct MacroSpreadsheet {
    std::int32_t State = ssNotMade;
    // The workbook; null when it was not made, or was ended by CLOSE(0).
    std::unique_ptr<WorkbookModel> Book;
    // The file of its last SAVEAS; empty when there was none.
    std::string SavedAs;
    // Changed since that SAVEAS (or since it was made).
    bool Changed = false;
};

struct MacroWorkbooks {
    // Slots 1 to 9 at positions 0 to 8.
    std::array<MacroWorkbookSlot, 9> Slots;
    MacroSpreadsheet Spreadsheet;
};

} // namespace kelvo
