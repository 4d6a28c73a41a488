#pragma once

// Two layout operations on the selected objects of one sheet, each recording what it changes in
// the newest session of the undo list: lining texts up, and putting the labels of branches and
// duct banks back at their default places.

#include "editing/undo.h"
#include "model/data.h"

#include <cstdint>

namespace kelvo {

// Every presentation visible on the sheet of every selected text: with direction 1 they all
// take the mean of their Y (one row), with 2 the mean of their X (one column), rounded to the
// nearest whole unit with halves to the even one. Fewer than two such presentations, or another
// direction, change nothing.
void UitlijnenTeksten(TNetwerk &aNetwerk, const TSheet *aSheet, std::int32_t Richting,
                      TUndoSessionList &aUndoSessions);

// Every presentation visible on the sheet of every selected branch gets its default label
// offsets (label lines (20, -20), fault lines (-20, 20), note (20, 20)) and every such
// presentation of a selected duct bank its default name and label places, all forced. Texts and
// legends are not touched; Alles gives the same result.
void HerplaatsLabels(TNetwerk &aNetwerk, const TSheet *aSheet, bool Alles,
                     TUndoSessionList &aUndoSessions);

} // namespace kelvo
