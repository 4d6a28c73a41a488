#pragma once

// Bringing the cable types of selected circuits back in line with the type library, without
// widgets: the counts and difference lines the dialog shows, and the update itself with its
// undo snapshots.

#include "editing/undo.h"
#include "model/data.h"

#include <cstdint>

namespace kelvo {

// The counts of the circuits in scope (visible on the sheet, or with alleBladen on any sheet):
// all, the selected ones, those of them whose type name the library knows (without regard to
// case), and those of these whose type data differ from the library's. Verschillen holds a line
// per differing circuit and per profile whose profile type differs from the library's.
struct TypeUpdateTelling {
    std::int32_t Totaal = 0;
    std::int32_t Geselecteerd = 0;
    std::int32_t MetBekendType = 0;
    std::int32_t MetAfwijkendType = 0;
    TStringList Verschillen;
};

TypeUpdateTelling CountTypeDifferences(const TNetwerk &netwerk, const TSheet *sheet,
                                       bool alleBladen);

// The "Update" of the dialog. For every branch in list order: out of scope it is deselected when
// selecteerMode is 1; in scope and selected it gets a snapshot in the undo step at index 0 and,
// when updateKabeltypen is set and the library holds a type of its type's name that differs
// from it (as the counts tell), the library type's data and name; a circuit that then fails its
// check is restored whole from its snapshot and its report goes to fouten. A branch not updated
// loses its snapshot. In the selection scope (the sheet, or every sheet for selecteerMode 1)
// exactly the updated branches stay selected. Last, texts, duct banks and legends are
// deselected in that scope. The number of updated circuits is returned.
std::int32_t VoerTypeUpdateUit(TNetwerk &netwerk, const TSheet *sheet, std::int32_t selecteerMode,
                               bool alleBladen, bool updateKabeltypen,
                               TUndoSessionList &undoSessions, TStringList &fouten);

} // namespace kelvo
