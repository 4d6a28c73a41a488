#include "model/kleur.h"

#include "model/tekenutils.h"

namespace kelvo {

TColor GetObjectKleur(const TZelmarObject &object, const TSheet *sheet)
{
    const TZelmarObjectPresentatie *p = GetRepresentativePresentatie(object, sheet);
    return p == nullptr ? 0 : p->Kleur;
}

void GetSheetKleuren(TKleurArray &kleuren, const TNetwerk &netwerk)
{
    kleuren.clear();
    for (const auto &sheet : netwerk.SheetLijst) {
        if (sheet != nullptr && !sheet->Deleted) {
            kleuren.push_back(sheet->Kleur);
        }
    }
}

void ClearResultKleur(TNetwerk &netwerk, std::int32_t slot)
{
    for (const auto &tak : netwerk.TakLijst) {
        if (tak != nullptr) {
            tak->ResultKleuren[slot] = 0;
        }
    }
}

void SelectResultKleur(TNetwerk &netwerk, std::int32_t slot)
{
    for (const auto &tak : netwerk.TakLijst) {
        if (tak != nullptr) {
            tak->ResultKleur = tak->ResultKleuren[slot];
        }
    }
}

} // namespace kelvo
