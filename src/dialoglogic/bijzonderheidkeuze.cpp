#include "dialoglogic/bijzonderheidkeuze.h"

#include "base/textview.h"
#include "base/utils.h"
#include "model/data.h"
#include "model/live.h"
#include "model/naming.h"
#include "model/select.h"
#include "model/statemode.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace kelvo {

namespace {

const TStringList *RegelsVan(const TZelmarObject *object)
{
    if (const auto *tak = dynamic_cast<const TTak *>(object))
        return &tak->Bijzonderheden;
    if (const auto *bank = dynamic_cast<const TBuisbank *>(object))
        return &bank->Bijzonderheden;
    return nullptr;
}

// Texts equal but for case once, in the form met first, then sorted for the list.
class VerschillendeTeksten {
public:
    void Voeg(const std::string &tekst)
    {
        if (gezien_.insert(tekst).second)
            teksten_.push_back(tekst);
    }
    std::vector<std::string> Gesorteerd() &&
    {
        gezien_.clear();
        SorteerZonderHoofdletters(teksten_);
        return std::move(teksten_);
    }

private:
    std::vector<std::string> teksten_;
    std::unordered_set<std::string, HashTextIgnoringCase, EqualTextIgnoringCase> gezien_;
};

// Calls bezoek with every line with "=" of the branches and duct banks among the objects.
template <typename Bezoek>
void ElkeBijzonderheid(std::span<TZelmarObject *const> objecten, Bezoek bezoek)
{
    for (const TZelmarObject *object : objecten) {
        const TStringList *regels = RegelsVan(object);
        if (regels == nullptr)
            continue;
        for (const std::string &regel : *regels) {
            const BijzonderheidDelen delen = LeesBijzonderheidRegel(regel);
            if (delen.heeftIs)
                bezoek(delen);
        }
    }
}

bool EenVan(const std::vector<std::string> &teksten, std::string_view tekst)
{
    return std::any_of(teksten.begin(), teksten.end(),
                       [&](const std::string &t) { return SameTextIgnoreCase(t, tekst); });
}

// Whether a choice picks the line.
using RegelKeuze = std::function<bool(const BijzonderheidDelen &)>;

// The choices that are made, in the order the dialog applies them after "Lijst".
std::vector<RegelKeuze> Keuzes(const BijzonderheidKeuze &keuze, const ZoekPatroon &patroon)
{
    std::vector<RegelKeuze> keuzes;
    if (!keuze.waarden.empty()) {
        keuzes.emplace_back([&](const BijzonderheidDelen &d) {
            return d.heeftIs && EenVan(keuze.waarden, d.waarde);
        });
    }
    if (!keuze.kenmerk.empty() && !keuze.kenmerkWaarden.empty()) {
        keuzes.emplace_back([&](const BijzonderheidDelen &d) {
            return d.heeftIs && d.naam == keuze.kenmerk && EenVan(keuze.kenmerkWaarden, d.waarde);
        });
    }
    if (!keuze.kenmerken.empty()) {
        keuzes.emplace_back([&](const BijzonderheidDelen &d) {
            return d.heeftIs && EenVan(keuze.kenmerken, d.naam);
        });
    }
    if (!keuze.zoekTekst.empty()) {
        keuzes.emplace_back([&](const BijzonderheidDelen &d) {
            return (keuze.inKenmerk && patroon.Past(d.naam)) ||
                   (keuze.inWaarde && patroon.Past(d.waarde));
        });
    }
    return keuzes;
}

ZoekOpties ZonderVraagteken(ZoekOpties opties)
{
    opties.vraagteken = false;
    return opties;
}

} // namespace

std::vector<TZelmarObject *> BijzonderheidObjecten(const TNetwerk &netwerk, const TSheet *sheet,
                                                   std::uint8_t mode, std::int32_t scope)
{
    std::vector<TZelmarObject *> objecten;
    CollectNetwerkObjects(netwerk, sheet, scope == 1 ? smZichtbaar : smZichtbaarOpBlad,
                          mode == BijzonderheidVerwijderen, TTakSoortSet{1, 2}, true, true, true,
                          objecten);
    return objecten;
}

std::vector<std::string> BijzonderheidKenmerken(std::span<TZelmarObject *const> objecten)
{
    VerschillendeTeksten namen;
    ElkeBijzonderheid(objecten, [&](const BijzonderheidDelen &d) {
        if (!d.naam.empty())
            namen.Voeg(d.naam);
    });
    return std::move(namen).Gesorteerd();
}

std::vector<std::string> BijzonderheidKenmerkWaarden(std::span<TZelmarObject *const> objecten,
                                                     std::string_view kenmerk)
{
    VerschillendeTeksten waarden;
    ElkeBijzonderheid(objecten, [&](const BijzonderheidDelen &d) {
        if (d.naam == kenmerk)
            waarden.Voeg(d.waarde);
    });
    return std::move(waarden).Gesorteerd();
}

std::vector<std::string> BijzonderheidWaarden(std::span<TZelmarObject *const> objecten)
{
    VerschillendeTeksten waarden;
    ElkeBijzonderheid(objecten, [&](const BijzonderheidDelen &d) { waarden.Voeg(d.waarde); });
    return std::move(waarden).Gesorteerd();
}

std::vector<ObjectRij> BijzonderheidLijst(const TNetwerk &netwerk, const TSheet *sheet,
                                          std::uint8_t mode, std::int32_t scope)
{
    std::vector<ObjectRij> rijen;
    for (const auto &tak : netwerk.TakLijst) {
        if (!IsObjectVisibleInScope(tak.get(), sheet, scope) ||
            (mode == BijzonderheidVerwijderen && !tak->Selected))
            continue;
        const std::string soort = GetTakNoun(tak.get());
        for (const std::string &regel : tak->Bijzonderheden) {
            const std::size_t is = regel.find('=');
            ObjectRij rij;
            if (is == std::string::npos) {
                rij.kolommen = {std::string(), regel, soort, tak->Naam};
            } else {
                rij.kolommen = {regel.substr(0, is), regel.substr(is + 1), soort, tak->Naam};
            }
            rij.object = tak.get();
            rij.regel = regel;
            rijen.push_back(std::move(rij));
        }
    }
    return rijen;
}

std::vector<GekozenRegel> GekozenRegels(const std::vector<ObjectRij> &rijen)
{
    std::vector<GekozenRegel> gekozen;
    for (const ObjectRij &rij : rijen)
        if (rij.gekozen)
            if (auto *tak = dynamic_cast<TTak *>(rij.object))
                gekozen.push_back({tak, rij.regel});
    return gekozen;
}

std::int32_t BijzonderhedenSelecteren(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                                      const BijzonderheidKeuze &keuze)
{
    const ZoekPatroon patroon(keuze.zoekTekst, ZonderVraagteken(keuze.opties));
    ClearSelection(netwerk, sheet, scope);
    for (const GekozenRegel &r : keuze.lijst)
        r.tak->Selected = true;
    const std::vector<RegelKeuze> keuzes = Keuzes(keuze, patroon);
    std::int32_t aantal = 0;
    for (auto &tak : netwerk.TakLijst) {
        if (!tak->Selected && !keuzes.empty() && IsObjectVisibleInScope(tak.get(), sheet, scope)) {
            tak->Selected = std::any_of(
                tak->Bijzonderheden.begin(), tak->Bijzonderheden.end(), [&](const std::string &r) {
                    const BijzonderheidDelen delen = LeesBijzonderheidRegel(r);
                    return std::any_of(keuzes.begin(), keuzes.end(),
                                       [&](const RegelKeuze &k) { return k(delen); });
                });
        }
        if (tak->Selected)
            ++aantal;
    }
    return aantal;
}

std::int32_t BijzonderhedenVerwijderen(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                                       const BijzonderheidKeuze &keuze, TUndoSessionList &sessions)
{
    const ZoekPatroon patroon(keuze.zoekTekst, ZonderVraagteken(keuze.opties));
    // The selected branches, gathered before the selection is cleared.
    std::vector<TZelmarObject *> kandidaten;
    CollectNetwerkObjects(netwerk, nullptr, smNietVerwijderd, true, TTakSoortSet{1, 2}, false,
                          false, false, kandidaten);
    ClearSelection(netwerk, sheet, scope);

    std::int32_t verwijderd = 0;
    for (const GekozenRegel &r : keuze.lijst) {
        r.tak->Selected = true;
        AddUndoObject(sessions, 0, netwerk, r.tak, nullptr);
        TStringList &regels = r.tak->Bijzonderheden;
        const auto gelijk = std::find_if(regels.begin(), regels.end(), [&](const std::string &l) {
            return SameTextIgnoreCase(l, r.regel);
        });
        if (gelijk != regels.end()) {
            regels.erase(gelijk);
            ++verwijderd;
        }
    }
    for (const RegelKeuze &k : Keuzes(keuze, patroon)) {
        for (TZelmarObject *object : kandidaten) {
            auto *tak = dynamic_cast<TTak *>(object);
            if (tak == nullptr || !IsObjectVisibleInScope(tak, sheet, scope))
                continue;
            TStringList &regels = tak->Bijzonderheden;
            for (auto it = regels.begin(); it != regels.end();) {
                if (!k(LeesBijzonderheidRegel(*it))) {
                    ++it;
                    continue;
                }
                AddUndoObject(sessions, 0, netwerk, tak, nullptr);
                it = regels.erase(it);
                ++verwijderd;
                tak->Selected = true;
            }
        }
    }
    return verwijderd;
}

} // namespace kelvo
