#pragma once

// The program's internal clipboard: one hidden location shared by every location window.
// Copying replaces its contents, pasting leaves them, so that the same objects can be pasted
// again, into any sheet of any open location. It is owned by the application and handed to
// each window by reference.

#include "editing/undo.h"
#include "model/data.h"

#include <cstdint>
#include <memory>

namespace kelvo {

struct TKlembord {
    std::unique_ptr<TNetwerk> KlembordNetwerk; // null until something is copied
    // The copy of the sheet that was active when the objects were copied.
    TSheet *KlembordSheet = nullptr;
    // 0 empty; 1 it holds objects that can be pasted.
    std::int32_t KlembordStatus = 0;
};

// Copies the selected branches, texts, duct banks and legends visible on the sheet into the
// clipboard, with every presentation they have and the location's sheets, load data and
// selections (which keep only the copied objects). Nothing selected still leaves a clipboard
// that pastes nothing, with KlembordStatus 1. The location itself is not changed.
void KopieerSelectie(TKlembord &klembord, TNetwerk &netwerk, const TSheet *sheet);

// Pastes the clipboard's objects onto the sheet so that the top-left corner of their extent,
// labels included, lands on (x, y) snapped to the grid. Every pasted object gets the lowest
// free number of its list and keeps everything else (names included); it is shown on this sheet
// only, selected, and recorded in the undo session at index 0. Circuits, texts and legends
// move; lines and duct banks keep their places. Unless plakGeenSelecties, each pasted object
// joins the live selection of the same name as the copied selections that held it, made (and
// recorded) when the location has none. A pasted branch whose check fails adds the check's
// report to fouten. Nothing happens while the clipboard holds nothing (KlembordStatus 0).
void PlakSelectie(const TKlembord &klembord, TNetwerk &netwerk, TSheet *sheet, std::int32_t x,
                  std::int32_t y, bool plakGeenSelecties, TStringList &fouten,
                  TUndoSessionList &undoSessions);

} // namespace kelvo
