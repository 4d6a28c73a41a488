#pragma once

// What the dialogs that change the selected branches of a location together (editing several
// branches at once, the type update) receive from the location window: the location, its active
// sheet, the selection scope, the window's undo steps (the newest, at index 0, is the one the
// window started for the dialog) and the error list. None is owned.

#include "editing/undo.h"
#include "model/data.h"

#include <cstdint>

namespace kelvo {

class TakkenDialogRefs {
public:
    // Keeps the five references and empties the error list.
    void Setup(TNetwerk *aNetwerk, TSheet *aSheet, std::int32_t aSelecteerMode,
               TUndoSessionList *aUndoSessions, TStringList *aFouten)
    {
        ThisNetwerk = aNetwerk;
        ThisSheet = aSheet;
        ThisSelecteerMode = aSelecteerMode;
        ThisUndoSessions = aUndoSessions;
        ThisFouten = aFouten;
        if (ThisFouten != nullptr) {
            ThisFouten->clear();
        }
    }

protected:
    TNetwerk *ThisNetwerk = nullptr;
    TSheet *ThisSheet = nullptr;
    std::int32_t ThisSelecteerMode = 0; // 0 the active sheet, 1 every sheet
    TUndoSessionList *ThisUndoSessions = nullptr;
    TStringList *ThisFouten = nullptr;
};

} // namespace kelvo
