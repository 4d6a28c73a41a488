#include "reports/sorteer.h"

#include "model/netutils.h"
#include "model/objref.h"

#include <algorithm>

namespace kelvo {

namespace {

bool HasResults(const TTak &tak)
{
    return tak.Resultaten.contains(bTemp) || tak.Resultaten.contains(bStroom);
}

double ResultKey(const TTak &tak)
{
    const auto *circuit = dynamic_cast<const TCircuit *>(&tak);
    return circuit != nullptr && circuit->Results != nullptr ? circuit->Results->T_Geleider[0]
                                                             : 0.0;
}

} // namespace

std::vector<TTak *> SorteerTakLijst(const TNetwerk &aNetwerk, TTakSoortSet KindMask,
                                    const TSheet *aSheet, std::uint8_t StateMode, bool SelectedOnly,
                                    std::int32_t SortMode, TBerekening aBerekening,
                                    std::int32_t /*ResultIndex*/)
{
    std::vector<TTak *> list;
    for (const auto &tak : aNetwerk.TakLijst) {
        if (!tak) {
            continue;
        }
        const std::uint8_t soort = TakSoort(tak.get());
        if (soort >= 8 || !KindMask.contains(soort) || !IsTakInMode(*tak, aSheet, StateMode) ||
            (SelectedOnly && !tak->Selected)) {
            continue;
        }
        list.push_back(tak.get());
    }
    switch (SortMode) {
    case SorteerNaam:
        std::stable_sort(list.begin(), list.end(),
                         [](const TTak *a, const TTak *b) { return a->Naam < b->Naam; });
        break;
    case SorteerID: {
        std::vector<std::pair<std::string, TTak *>> keyed;
        keyed.reserve(list.size());
        for (TTak *tak : list) {
            keyed.emplace_back(GetObjectID(tak), tak);
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
            if (a.first.empty() != b.first.empty()) {
                return b.first.empty();
            }
            return a.first < b.first;
        });
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i] = keyed[i].second;
        }
        break;
    }
    case SorteerResultaat:
        if (aBerekening == bTemp) {
            std::stable_sort(list.begin(), list.end(), [](const TTak *a, const TTak *b) {
                const bool ra = HasResults(*a);
                const bool rb = HasResults(*b);
                if (ra != rb) {
                    return ra;
                }
                return ra && ResultKey(*a) > ResultKey(*b);
            });
        }
        break;
    default:
        break;
    }
    return list;
}

} // namespace kelvo
