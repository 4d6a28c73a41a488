/*
 * Returns the stored label placement while its recorded inputs still match; otherwise works it out
 * again, records the new inputs and counts the run.
 */
#include "editing/labelcache.h"

namespace kelvo {

const CircuitLabelShifts &SheetLabelCache::Shifts(const TNetwerk &netwerk, const TSheet *sheet,
                                                  bool resultMode)
{
    if (!inputs_.Matches(netwerk, sheet, resultMode)) {
        shifts_ = StackCircuitLabels(netwerk, sheet, resultMode);
        inputs_.Record(netwerk, sheet, resultMode);
        ++placements_;
    }
    return shifts_;
}

void SheetLabelCache::Clear()
{
    inputs_.Clear();
    shifts_.clear();
}

} // namespace kelvo
