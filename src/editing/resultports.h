#pragma once

// The result windows a location window opens through its commands: the table of object counts
// ("Info netwerk") and the result chart. The program shows them with widgets, tests with
// scripted fakes.

#include "model/data.h"

namespace kelvo {

class ResultViewPort {
public:
    virtual ~ResultViewPort() = default;
    // The "Info netwerk" table of the location, modal.
    virtual void ShowNetwerkInfo(TNetwerk &netwerk) = 0;
    // The result chart of the sheet for the kind (temperatures or maximum currents), modal,
    // coloured by the result colours or the sheet's colours; the branch whose bar the user
    // clicked, null when none.
    virtual TTak *ShowGrafiek(TNetwerk &netwerk, TSheet *sheet, TBerekening kind,
                              bool resultColours) = 0;
};

} // namespace kelvo
