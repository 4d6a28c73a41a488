#pragma once

// The large location on one sheet (1,000 circuits with their labels, texts, duct banks and
// legends), prepared for painting as the location window prepares it, and the view a fit of the
// whole sheet gives in a window of a given size.

#include "editing/locationcontroller.h"
#include "editing/sheetview.h"
#include "editing/view.h"
#include "largelocation.h"

#include <algorithm>
#include <memory>

namespace kelvo {

struct LargeSheet {
    std::unique_ptr<TNetwerk> netwerk;
    TSheet *sheet = nullptr;
};

// Needs the views (InitViews).
inline LargeSheet MakeLargeSheet()
{
    LargeSheet result;
    LargeLocationSize size;
    size.sheets = 1;
    result.netwerk = MakeLargeLocation(size);
    result.sheet = result.netwerk->SheetLijst.front().get();
    const LocationOperations ops = DefaultLocationOperations();
    ops.ResetTekenAttributen(*result.netwerk, false, bGeen);
    ops.RefreshLabels(*result.netwerk, DefaultView.get(), bGeen, true, false, nullptr, nullptr);
    return result;
}

// Sets the sheet's view to what a fit of the whole sheet gives in a window of width x height.
inline void FitLargeSheet(LargeSheet &s, int width, int height)
{
    TRect r;
    if (!DefaultLocationOperations().GetSheetExtents(*s.netwerk, s.sheet, false, false, r,
                                                     nullptr)) {
        r = {-1000, -1000, 1000, 1000};
    }
    TSheetZoom &v = s.sheet->NetwerkSheet;
    v.M = {MidpointInt(r.Left, r.Right), MidpointInt(r.Top, r.Bottom)};
    v.Z = static_cast<float>(0.9 * std::min(width / (double(r.Right - r.Left) + 1.0),
                                            height / (double(r.Bottom - r.Top) + 1.0)));
    ClampSingle(v.Z, MinZoom, MaxZoom);
}

} // namespace kelvo
