/*
 * Works on the selected objects of a sheet in two steps: it first gathers the matching
 * presentations with their objects, then hands each pair to the undo list and changes the
 * presentation. Both operations share that gathering step, so selection and visibility are judged
 * in one place. The caller supplies the undo sessions.
 */
#include "editing/herplaatsen.h"

#include "base/utils.h"
#include "model/live.h"
#include "model/points.h"

#include <vector>

namespace kelvo {

namespace {

// The presentations of the class visible on the sheet of every selected object of the list,
// each with its object.
template <typename Presentatie, typename Object>
std::vector<std::pair<Presentatie *, Object *>>
VisibleSelected(const std::vector<std::unique_ptr<Object>> &lijst, const TSheet *sheet)
{
    // The pairs hold plain pointers into the network's lists and own nothing, so they are good
    // only while no object or presentation is removed. An object shown twice on the sheet appears
    // twice.
    std::vector<std::pair<Presentatie *, Object *>> found;
    for (const auto &object : lijst) {
        if (!object || !object->Selected) {
            continue;
        }
        for (const auto &p : object->Presentaties) {
            auto *presentatie = dynamic_cast<Presentatie *>(p.get());
            if (presentatie != nullptr && IsPresentatieVisibleOnSheet(presentatie, sheet)) {
                found.emplace_back(presentatie, object.get());
            }
        }
    }
    return found;
}

} // namespace

void UitlijnenTeksten(TNetwerk &aNetwerk, const TSheet *aSheet, std::int32_t Richting,
                      TUndoSessionList &aUndoSessions)
{
    const auto teksten = VisibleSelected<TTekstPresentatie>(aNetwerk.TekstLijst, aSheet);
    const auto n = static_cast<std::int64_t>(teksten.size());
    if (n <= 1) {
        return;
    }
    // Sums are 64-bit because adding many 32-bit coordinates could overflow.
    std::int64_t sx = 0;
    std::int64_t sy = 0;
    for (const auto &[presentatie, tekst] : teksten) {
        sx += presentatie->X;
        sy += presentatie->Y;
    }
    // The mean of whole numbers fits a whole number again.
    const std::int32_t mx = Round(static_cast<double>(sx) / static_cast<double>(n));
    // Y values 10 and 15 average 12.5, which becomes 12.
    const std::int32_t my = Round(static_cast<double>(sy) / static_cast<double>(n));
    for (const auto &[presentatie, tekst] : teksten) {
        // Recorded before the assignment below, since afterwards the old coordinate is gone.
        AddUndoObject(aUndoSessions, 0, aNetwerk, presentatie, tekst);
        if (Richting == 1) {
            presentatie->Y = my;
        } else if (Richting == 2) {
            presentatie->X = mx;
        }
    }
}

void HerplaatsLabels(TNetwerk &aNetwerk, const TSheet *aSheet, [[maybe_unused]] bool Alles,
                     TUndoSessionList &aUndoSessions)
{
    for (const auto &[presentatie, tak] :
         VisibleSelected<TTakPresentatie>(aNetwerk.TakLijst, aSheet)) {
        AddUndoObject(aUndoSessions, 0, aNetwerk, presentatie, tak);
        SetDefaultTakLabelOffsets(*tak, *presentatie, lcAlleLabels, true);
    }
    for (const auto &[presentatie, buisbank] :
         VisibleSelected<TBuisbankPresentatie>(aNetwerk.BuisbankLijst, aSheet)) {
        // As with the branches, the entry is made before the offsets are overwritten.
        AddUndoObject(aUndoSessions, 0, aNetwerk, presentatie, buisbank);
        SetDefaultBuisbankLabelOffsets(*buisbank, *presentatie, true);
    }
}

} // namespace kelvo
