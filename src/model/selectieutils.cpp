#include "model/selectieutils.h"

#include "model/data.h"
#include "model/statemode.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace kelvo {

void AddObjectsToSelectie(const TNetwerk &netwerk, const TSheet *sheet, bool onlySelected,
                          std::uint8_t mode, TSelectie &selectie)
{
    std::vector<TZelmarObject *> found;
    CollectNetwerkObjects(netwerk, sheet, mode, onlySelected, TTakSoortSet{1, 2}, true, true, true,
                          found);
    if (selectie.ZelmarObjecten.empty()) {
        selectie.ZelmarObjecten = std::move(found);
        return;
    }
    std::unordered_set<const TZelmarObject *> present(selectie.ZelmarObjecten.begin(),
                                                      selectie.ZelmarObjecten.end());
    for (TZelmarObject *o : found) {
        if (present.insert(o).second) {
            selectie.ZelmarObjecten.push_back(o);
        }
    }
}

} // namespace kelvo
