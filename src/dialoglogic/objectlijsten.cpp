#include "dialoglogic/objectlijsten.h"

#include "base/listchooser.h"
#include "base/textview.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/data.h"
#include "model/live.h"
#include "model/naming.h"
#include "model/select.h"

#include <algorithm>
#include <unordered_set>

namespace kelvo {

void SorteerRijen(std::vector<ObjectRij> &rijen, std::int32_t sorting)
{
    const std::int32_t kolom = SortColumn(sorting);
    if (kolom < 0)
        return;
    const auto tekst = [kolom](const ObjectRij &rij) -> std::string_view {
        const auto k = static_cast<std::size_t>(kolom);
        return k < rij.kolommen.size() ? std::string_view(rij.kolommen[k]) : std::string_view();
    };
    std::stable_sort(rijen.begin(), rijen.end(), [&](const ObjectRij &a, const ObjectRij &b) {
        return CompareSortedTexts(sorting, tekst(a), tekst(b)) < 0;
    });
}

std::string BladTekst(const TZelmarObject &object)
{
    std::string namen;
    std::int32_t aantal = 0;
    for (const auto &p : object.Presentaties) {
        if (!p->Present || p->Sheet == nullptr)
            continue;
        if (aantal > 0)
            namen += ", ";
        namen += p->Sheet->Naam;
        ++aantal;
    }
    return aantal == 0 ? std::string() : std::to_string(aantal) + ": " + namen;
}

namespace {

// A branch counts for the notes and cable type windows when it is visible on the sheet or, with
// scope 1, on any sheet.
bool TakInBereik(const TTak &tak, const TSheet *sheet, std::int32_t scope)
{
    return IsTakVisibleOnSheet(tak, sheet) || (scope == 1 && IsTakVisibleOnAnySheet(tak));
}

const TKabeltype *KabeltypeVan(const TTak &tak)
{
    if (const auto *verbinding = dynamic_cast<const TVerbinding *>(&tak))
        return verbinding->Kabeltype.get();
    if (const auto *circuit = dynamic_cast<const TCircuit *>(&tak))
        return circuit->Kabeltype.get();
    return nullptr;
}

} // namespace

ObjectSelectieLijsten ObjectSelectieVullen(const TNetwerk &netwerk, const TSheet *sheet,
                                           bool selecteren, std::int32_t scope)
{
    ObjectSelectieLijsten lijsten;
    const auto telt = [&](const TZelmarObject &object) {
        return IsObjectVisibleInScope(&object, sheet, scope) && (selecteren || object.Selected);
    };
    for (const auto &tak : netwerk.TakLijst) {
        if (telt(*tak))
            lijsten.takken.push_back(
                {{tak->Naam, GetTakNoun(tak.get()), BladTekst(*tak)}, tak.get(), {}, false});
    }
    for (const auto &tekst : netwerk.TekstLijst) {
        if (telt(*tekst))
            lijsten.teksten.push_back(
                {{tekst->Tekst.empty() ? std::string() : tekst->Tekst.front(), BladTekst(*tekst)},
                 tekst.get(),
                 {},
                 false});
    }
    for (const auto &selectie : netwerk.SelectieLijst) {
        if (!selectie->Deleted)
            lijsten.selecties.push_back({{selectie->Naam}, selectie.get(), {}, false});
    }
    return lijsten;
}

void ObjectSelectieToepassen(TNetwerk &netwerk, const TSheet *sheet, bool selecteren,
                             std::int32_t scope, std::span<TTak *const> takken,
                             std::span<TTekst *const> teksten,
                             std::span<TSelectie *const> selecties)
{
    if (selecteren)
        ClearSelection(netwerk, sheet, scope);
    for (TTak *tak : takken)
        tak->Selected = selecteren;
    for (TTekst *tekst : teksten)
        tekst->Selected = selecteren;
    for (TSelectie *selectie : selecties) {
        for (TZelmarObject *lid : selectie->ZelmarObjecten) {
            if (lid != nullptr && IsObjectVisibleInScope(lid, sheet, scope))
                lid->Selected = selecteren;
        }
    }
}

std::vector<ObjectRij> NotitieRijen(const TNetwerk &netwerk, const TSheet *sheet,
                                    std::int32_t scope)
{
    std::vector<ObjectRij> rijen;
    for (const auto &tak : netwerk.TakLijst) {
        if (tak->Notitie.empty() || !TakInBereik(*tak, sheet, scope))
            continue;
        // A line break is CR LF in a note read from a file, a lone LF or CR when typed here.
        std::string notitie;
        notitie.reserve(tak->Notitie.size());
        const std::string &n = tak->Notitie;
        for (std::size_t i = 0; i < n.size(); ++i) {
            if (n[i] == '\r' && i + 1 < n.size() && n[i + 1] == '\n')
                ++i;
            notitie += n[i] == '\r' || n[i] == '\n' ? ' ' : n[i];
        }
        rijen.push_back(
            {{std::move(notitie), GetTakNoun(tak.get()), tak->Naam}, tak.get(), {}, false});
    }
    return rijen;
}

void SelecteerTakken(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                     std::span<TTak *const> takken)
{
    ClearSelection(netwerk, sheet, scope);
    for (TTak *tak : takken)
        tak->Selected = true;
}

std::vector<TypeNaam> TypeNamen(const TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                                const std::function<bool(std::string_view)> &bekend)
{
    std::vector<std::string> namen;
    std::unordered_set<std::string_view, HashTextIgnoringCase, EqualTextIgnoringCase> gezien;
    for (const auto &tak : netwerk.TakLijst) {
        const TKabeltype *type = KabeltypeVan(*tak);
        if (type == nullptr || !TakInBereik(*tak, sheet, scope))
            continue;
        if (gezien.insert(type->Naam).second)
            namen.push_back(type->Naam);
    }
    SorteerZonderHoofdletters(namen);
    std::vector<TypeNaam> typen;
    typen.reserve(namen.size());
    for (std::string &naam : namen) {
        const bool b = bekend && bekend(naam);
        typen.push_back({std::move(naam), b});
    }
    return typen;
}

std::string TypeNaamTekst(const TypeNaam &type)
{
    if (type.bekend)
        return type.naam;
    return type.naam + std::string(10, ' ') + "(" + vertaal("SelecteerType", "onbekend") + ")";
}

void SelecteerTypen(TNetwerk &netwerk, const TSheet *sheet, std::int32_t scope,
                    const std::vector<std::string> &namen)
{
    ClearSelection(netwerk, sheet, scope);
    for (const auto &tak : netwerk.TakLijst) {
        const TKabeltype *type = KabeltypeVan(*tak);
        if (type != nullptr && TakInBereik(*tak, sheet, scope) &&
            std::find(namen.begin(), namen.end(), type->Naam) != namen.end())
            tak->Selected = true;
    }
}

void SorteerZonderHoofdletters(std::vector<std::string> &teksten)
{
    std::stable_sort(
        teksten.begin(), teksten.end(),
        [](const std::string &a, const std::string &b) { return CompareTextIgnoreCase(a, b) < 0; });
}

} // namespace kelvo
