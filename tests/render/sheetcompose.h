#pragma once

// How the drawing tests frame a whole cross-section: its objects, the environment's duct bank,
// the heat map and the ground line.

#include "model/netutils.h"
#include "sheetpicture.h"

namespace kelvo::testdraw {

// The extents used to fit a whole sheet: its objects, the environment's duct bank, the heat
// map and the ground line from x -1000 to 1000.
inline TRect ComposeExtents(const TNetwerk &net, const TSheet *sheet)
{
    TRect r = SheetExtents(net, sheet);
    const auto add = [&](std::int32_t x, std::int32_t y) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x);
        r.Bottom = std::max(r.Bottom, y);
    };
    const RBuisbank &bank = net.Omgeving->Buisbank;
    if (bank.Aanwezig) {
        add(-bank.Width / 2, bank.Y - bank.Height / 2);
        add(bank.Width / 2, bank.Y + bank.Height / 2);
    }
    if (net.Omgeving->HeatMap != nullptr) {
        for (const auto &item : net.Omgeving->HeatMap->Items) {
            add(item->Rect.Left, item->Rect.Top);
            add(item->Rect.Right, item->Rect.Bottom);
        }
    }
    add(-1000, 0);
    add(1000, 0);
    return r;
}

} // namespace kelvo::testdraw
