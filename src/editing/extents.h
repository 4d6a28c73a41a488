#pragma once

// How far the objects of a sheet reach, labels included, in sheet units: for zooming to fit,
// zooming to the selection, the print layout, copying a sheet as a picture, pasting and
// representing objects on another sheet. Label boxes are those of labelgeometry.h.

#include "editing/labelplacement.h"
#include "model/data.h"

namespace kelvo {

// The rectangle of the objects visible on the sheet (only the selected ones with selectedOnly):
// texts by their line boxes (unless their labels are hidden), duct banks by their rectangle,
// name and label lines, legends by their corners, circuits by their rectangle, label and fault
// lines (by the mode) and the point where their note hangs. Without selectedOnly the heat map
// counts too, and the result always reaches from 100 above to 100 below ground level. False
// when nothing was found (rect untouched). The labels lie where labelShifts places them (the
// screen's placement of this sheet and mode, kept by the window); without it the placement is
// worked out here.
bool GetSheetExtents(const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                     bool selectedOnly, TRect &rect,
                     const CircuitLabelShifts *labelShifts = nullptr);

// The same for one object of the location (its labels where they are drawn, stacked with those
// of circuits drawn at the same place); false when it has nothing visible on the sheet or the
// location has no environment.
bool GetObjectExtents(const TNetwerk &netwerk, const TZelmarObject &object, const TSheet *sheet,
                      bool resultMode, TRect &rect,
                      const CircuitLabelShifts *labelShifts = nullptr);

} // namespace kelvo
