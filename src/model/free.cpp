#include "model/free.h"

#include "model/objref.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace kelvo {

namespace {

// Empties a list and gives its storage back.
template <typename T> void releaseList(std::vector<T> &list)
{
    std::vector<T>().swap(list);
}

// What a line and a circuit own beyond the common branch fields: their own cable type.
template <typename T> void releaseTakParts(T &tak)
{
    FreeTakFields(tak);
    tak.Kabeltype.reset();
}

// A line or a circuit with everything it owns.
template <typename T> void freeTak(std::unique_ptr<T> &tak)
{
    if (tak) {
        releaseTakParts(*tak);
        tak.reset();
    }
}

// Frees every presentation of the object with the free function of its class, then the list.
void releasePresentaties(TZelmarObject &object,
                         void (*freeOne)(std::unique_ptr<TZelmarObjectPresentatie> &))
{
    for (auto &p : object.Presentaties) {
        freeOne(p);
    }
    releaseList(object.Presentaties);
}

// Frees every element of an owned list with its free function, then empties the list.
template <typename T, typename Free> void freeAll(std::vector<std::unique_ptr<T>> &list, Free free)
{
    for (auto &element : list) {
        if (element) {
            free(element);
        }
        // An element that its free function left alone (a branch of an unknown class) still
        // goes with the list: nothing may outlive the list that owned it.
        element.reset();
    }
    list.clear();
}

// Frees the objects and load data of the location and empties their nine lists: selections
// first, so that no selection outlives the objects it refers to; the circuits about to go also
// leave the environment's circuit list.
void freeObjects(TNetwerk &netwerk)
{
    freeAll(netwerk.SelectieLijst, [](std::unique_ptr<TSelectie> &s) { FreeSelectie(s); });

    // The circuits about to go leave the environment's circuit list as well.
    if (netwerk.Omgeving && !netwerk.Omgeving->CircuitList.empty()) {
        std::unordered_set<const TCircuit *> leaving;
        for (const auto &tak : netwerk.TakLijst) {
            if (const auto *circuit = dynamic_cast<const TCircuit *>(tak.get())) {
                leaving.insert(circuit);
            }
        }
        auto &list = netwerk.Omgeving->CircuitList;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&leaving](const TCircuit *c) { return leaving.contains(c); }),
                   list.end());
    }
    freeAll(netwerk.TakLijst, [](std::unique_ptr<TTak> &t) { FreeTak(t); });
    freeAll(netwerk.TekstLijst, [](std::unique_ptr<TTekst> &t) { FreeTekst(t); });
    freeAll(netwerk.BuisbankLijst, [](std::unique_ptr<TBuisbank> &b) { FreeBuisbank(b); });
    freeAll(netwerk.LegendaLijst, [](std::unique_ptr<TLegenda> &l) { FreeLegenda(l); });
    freeAll(netwerk.SheetLijst, [](std::unique_ptr<TSheet> &s) { FreeSheet(s); });
    freeAll(netwerk.GedragLijst, [](std::unique_ptr<TGedrag> &g) { FreeGedrag(g); });
    freeAll(netwerk.GroeiLijst, [](std::unique_ptr<TGroei> &g) { FreeGroei(g); });
    freeAll(netwerk.PatroonLijst, [](std::unique_ptr<TPatroon> &p) { FreePatroon(p); });
}

} // namespace

void FreeSheet(std::unique_ptr<TSheet> &sheet)
{
    if (!sheet) {
        return;
    }
    releaseList(sheet->Commentaar);
    sheet.reset();
}

void FreeTakFields(TTak &tak)
{
    releaseList(tak.Bijzonderheden);
    releaseList(tak.EditStrings);
    releaseList(tak.ResultStrings);
    releaseList(tak.StoringStrings);
    FreeTakPresentaties(tak);
    ClearTakResultaten(tak, AllResultKinds);
    ClearTakSaveResultaten(tak, AllResultKinds);
}

void FreeTak(std::unique_ptr<TTak> &tak)
{
    if (!tak) {
        return;
    }
    switch (TakSoort(tak.get())) {
    case tsVerbinding:
        releaseTakParts(static_cast<TVerbinding &>(*tak));
        break;
    case tsCircuit:
        releaseTakParts(static_cast<TCircuit &>(*tak));
        break;
    default:
        return; // a branch of another class is left alone
    }
    tak.reset();
}

void FreeVerbinding(std::unique_ptr<TVerbinding> &verbinding)
{
    freeTak(verbinding);
}

void FreeCircuit(std::unique_ptr<TCircuit> &circuit)
{
    freeTak(circuit);
}

void FreeTakPresentaties(TTak &tak)
{
    releasePresentaties(tak, FreeTakPresentatie);
}

void FreeTakPresentatie(std::unique_ptr<TZelmarObjectPresentatie> &presentatie)
{
    presentatie.reset();
}

void FreeTekstPresentatie(std::unique_ptr<TZelmarObjectPresentatie> &presentatie)
{
    presentatie.reset();
}

void FreeBuisbankPresentatie(std::unique_ptr<TZelmarObjectPresentatie> &presentatie)
{
    presentatie.reset();
}

void FreeLegendaPresentatie(std::unique_ptr<TZelmarObjectPresentatie> &presentatie)
{
    presentatie.reset();
}

void FreeTekst(std::unique_ptr<TTekst> &tekst)
{
    if (!tekst) {
        return;
    }
    releaseList(tekst->Tekst);
    releaseList(tekst->Strings);
    releasePresentaties(*tekst, FreeTekstPresentatie);
    tekst.reset();
}

void FreeBuisbank(std::unique_ptr<TBuisbank> &buisbank)
{
    if (!buisbank) {
        return;
    }
    releaseList(buisbank->Strings);
    releaseList(buisbank->Bijzonderheden);
    releasePresentaties(*buisbank, FreeBuisbankPresentatie);
    buisbank.reset();
}

void FreeLegenda(std::unique_ptr<TLegenda> &legenda)
{
    if (!legenda) {
        return;
    }
    releasePresentaties(*legenda, FreeLegendaPresentatie);
    releaseList(legenda->Samenvoegingen);
    for (auto &cel : legenda->Cellen) {
        if (cel) {
            releaseList(cel->Tekst);
            releaseList(cel->Strings);
            cel->Picture.reset();
            cel.reset();
        }
    }
    releaseList(legenda->Cellen);
    legenda.reset();
}

void FreeSelectie(std::unique_ptr<TSelectie> &selectie)
{
    if (!selectie) {
        return;
    }
    // References only: the objects stay with their location.
    releaseList(selectie->ZelmarObjecten);
    selectie.reset();
}

void FreeGedrag(std::unique_ptr<TGedrag> &gedrag)
{
    gedrag.reset();
}

void FreeGroei(std::unique_ptr<TGroei> &groei)
{
    groei.reset();
}

void FreePatroon(std::unique_ptr<TPatroon> &patroon)
{
    if (!patroon) {
        return;
    }
    patroon->PatroonType.reset();
    patroon.reset();
}

void FreeOmgeving(std::unique_ptr<TOmgeving> &omgeving)
{
    if (!omgeving) {
        return;
    }
    if (omgeving->HeatMap) {
        releaseList(omgeving->HeatMap->Items);
        releaseList(omgeving->HeatMap->LegendaItems);
        omgeving->HeatMap.reset();
    }
    // The circuit list holds references only; dropping it frees no circuit.
    releaseList(omgeving->CircuitList);
    omgeving.reset();
}

void ClearNetwerk(TNetwerk &netwerk)
{
    freeObjects(netwerk);

    netwerk.Commentaar.clear();
    netwerk.ExtraCommentaar.clear();
    netwerk.Hyperlinks.clear();
    netwerk.Variabelen.clear();
    if (netwerk.Eigenschappen) {
        TNetwerkEigenschappen &e = *netwerk.Eigenschappen;
        e.Klant.clear();
        e.Plaats.clear();
        e.Regio.clear();
        e.Land.clear();
        e.Project.clear();
        e.Omschrijving.clear();
        e.Versie.clear();
        e.Status.clear();
        e.Door.clear();
        e.Datum = 0.0;
    }
    netwerk.FileNaam.clear();
}

void FreeNetwerk(std::unique_ptr<TNetwerk> &netwerk)
{
    if (!netwerk) {
        return;
    }
    TNetwerk &n = *netwerk;
    ClearNetwerkResultaten(n, AllResultKinds);
    ClearNetwerkSaveResultaten(n, AllResultKinds);
    if (n.Eigenschappen) {
        releaseList(n.Eigenschappen->OnzichtbareKenmerken);
        releaseList(n.Eigenschappen->Historie);
        releaseList(n.Eigenschappen->Gebruikers);
        n.Eigenschappen.reset();
    }
    releaseList(n.Hyperlinks);
    releaseList(n.Variabelen);
    releaseList(n.ExtraCommentaar);
    releaseList(n.Commentaar);
    FreeOmgeving(n.Omgeving);
    // Whatever a caller left in the lists goes with them.
    freeObjects(n);
    netwerk.reset();
}

void ClearTakResultaten(TTak &tak, TBerekeningSet kinds)
{
    if (kinds.contains(bMacro) && tak.MacroResult) {
        releaseList(tak.MacroResult->Strings);
        tak.MacroResult.reset();
    }
    if (auto *circuit = dynamic_cast<TCircuit *>(&tak)) {
        circuit->Current_runtime = circuit->Stroom;
        circuit->Results.reset();
        circuit->IEC287_Values.reset();
        circuit->Wtot.fill(0.0);
        circuit->lambda_1.fill(0.0);
        circuit->ThetaCond.fill(0.0);
        circuit->ThetaShe.fill(0.0);
        circuit->ThetaArm.fill(0.0);
        circuit->ThetaServ.fill(0.0);
        circuit->ThetaDuct.fill(0.0);
        // No temperature or maximum-current result is left to mark.
        kinds += SteadyStateResultKinds;
    }
    tak.Resultaten -= kinds;
}

void ClearTakSaveResultaten(TTak &tak, TBerekeningSet kinds)
{
    if (auto *circuit = dynamic_cast<TCircuit *>(&tak)) {
        for (TBerekening kind : {bGeen, bTemp, bStroom, bMacro}) {
            if (kinds.contains(kind)) {
                circuit->Onthouden[static_cast<std::int32_t>(kind)] = TOnthoudenWaarde{};
            }
        }
    }
    tak.SaveResultaten -= kinds;
}

void ClearNetwerkResultaten(TNetwerk &netwerk, TBerekeningSet kinds)
{
    if (kinds.contains(bTemp)) {
        netwerk.TemperatuurResult.reset();
    }
    netwerk.Resultaten -= kinds;
}

void ClearNetwerkSaveResultaten(TNetwerk &netwerk, TBerekeningSet kinds)
{
    netwerk.SaveResultaten -= kinds;
}

void ClearResultaten(TNetwerk &netwerk, TBerekeningSet kinds)
{
    for (auto &tak : netwerk.TakLijst) {
        if (tak) {
            ClearTakResultaten(*tak, kinds);
        }
    }
    ClearNetwerkResultaten(netwerk, kinds + SteadyStateResultKinds);
}

void ClearSaveResultaten(TNetwerk &netwerk, TBerekeningSet kinds)
{
    for (auto &tak : netwerk.TakLijst) {
        if (tak) {
            ClearTakSaveResultaten(*tak, kinds);
        }
    }
    ClearNetwerkSaveResultaten(netwerk, kinds);
}

} // namespace kelvo
