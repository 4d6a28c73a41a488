#include "model/zelmarobjectutils.h"

#include "model/data.h"

namespace kelvo {

void SelectResultStoring(TNetwerk &netwerk, std::int32_t slot)
{
    for (const auto &tak : netwerk.TakLijst) {
        if (tak != nullptr) {
            tak->Storing = tak->Storingen[slot];
        }
    }
}

} // namespace kelvo
