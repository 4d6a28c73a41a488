// Commands of the location window that change many objects in one step: the presentation style
// of the selected objects, representing the selection of another sheet, taking the calculated
// maximum currents over as the circuits' currents, and adding the objects of another location.

#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/editfuncs.h"
#include "editing/locationcontroller.h"
#include "editing/picked.h"
#include "editing/representeer.h"
#include "editing/samenvoegen.h"
#include "model/opties.h"
#include "model/select.h"

#include <cmath>

namespace kelvo {

// ---- presentation style --------------------------------------------------------------------

void LocationController::EditPickedPresentaties(const std::string &caption, std::int32_t colour,
                                                std::int32_t size, std::int32_t thickness,
                                                std::int32_t style, std::int32_t textSize,
                                                std::int32_t bold, std::int32_t italic,
                                                std::int32_t underline, std::int32_t noText)
{
    if (!Netwerk || ActiveSheet == nullptr || IsCalculating()) {
        return;
    }
    ClearPicked(*Netwerk);
    PickSelectedOnSheet(*Netwerk, ActiveSheet);
    StartUndoSession(UndoSessions, uaEditPickedPresentatie, caption, *Netwerk, nullptr, nullptr);
    ClearUndoSessions(RedoSessions);
    ApplyPresentatieInstellingen(*Netwerk, ActiveSheet, colour, size, thickness, style, -1,
                                 textSize, bold, italic, underline, noText);
    NetwerkChanged(ncStijl);
    DrawNetwork();
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditKleur(TColor Kleur)
{
    EditPickedPresentaties(vertaal("LocationWindow", "Bewerken kleur"), Kleur, -1, -1, -1, -1, -1,
                           -1, -1, -1);
}

void LocationController::MEditGrootte(std::int32_t Grootte)
{
    EditPickedPresentaties(vertaal("LocationWindow", "Bewerken grootte"), -1, Grootte, -1, -1, -1,
                           -1, -1, -1, -1);
}

void LocationController::MEditDikte(std::int32_t Dikte)
{
    EditPickedPresentaties(vertaal("LocationWindow", "Bewerken dikte"), -1, -1, Dikte, -1, -1, -1,
                           -1, -1, -1);
}

void LocationController::MEditStijl(std::int32_t Stijl)
{
    EditPickedPresentaties(vertaal("LocationWindow", "Bewerken stijl"), -1, -1, -1, Stijl, -1, -1,
                           -1, -1, -1);
}

void LocationController::MEditTekstGrootte(std::int32_t TekstGrootte)
{
    EditPickedPresentaties(vertaal("LocationWindow", "Bewerken tekstgrootte"), -1, -1, -1, -1,
                           TekstGrootte, -1, -1, -1, -1);
}

void LocationController::MEditTekstStijl(std::int32_t Vet, std::int32_t Cursief,
                                         std::int32_t Onderstreept)
{
    EditPickedPresentaties(vertaal("LocationWindow", "Bewerken tekststijl"), -1, -1, -1, -1, -1,
                           Vet, Cursief, Onderstreept, -1);
}

void LocationController::MEditGeenTekst(bool GeenTekst)
{
    EditPickedPresentaties(vertaal("LocationWindow", "Bewerken tekstzichtbaarheid"), -1, -1, -1, -1,
                           -1, -1, -1, -1, GeenTekst ? 1 : 0);
}

// ---- representing --------------------------------------------------------------------------

void LocationController::MEditRepresenteren(TMouseButton Button, std::int32_t Tag)
{
    if (!Netwerk || ActiveSheet == nullptr || IsCalculating() || BewerkingGeblokkeerd()) {
        return;
    }
    if (Tag < 0 || Tag >= static_cast<std::int32_t>(Netwerk->SheetLijst.size())) {
        return;
    }
    BusyCursor busy(context_.Ui);
    TStringList fouten;
    StartUndoSession(UndoSessions, uaNieuwPresentatie, vertaal("LocationWindow", "Representeren"),
                     *Netwerk, nullptr, nullptr);
    ClearUndoSessions(RedoSessions);
    TSheet *from = Netwerk->SheetLijst[static_cast<std::size_t>(Tag)].get();
    if (Button == mbLeft || Button == mbRight) {
        const TPoint punt = Button == mbLeft ? WorldMouseLeftDown : WorldMouseRightDown;
        RepresentOnSheet(*Netwerk, from, ActiveSheet, punt.X, punt.Y,
                         CurrentOptions().SelecteerMode, fouten, UndoSessions);
    }
    NetwerkChanged(ncResultaatBlijft);
    DrawNetwork();
    busy.End();
    if (!fouten.empty() && context_.WindowDialogs != nullptr) {
        context_.WindowDialogs->ShowStringList(
            vertaal("LocationWindow", "Fouten bij representeren"), fouten);
    }
    AbleNetworkActionsAndStatusBar(false);
}

// ---- taking the maximum currents over ------------------------------------------------------

void LocationController::MResultatenOvernemen()
{
    if (!Netwerk || IsCalculating() || BewerkingGeblokkeerd()) {
        return;
    }
    BusyCursor busy(context_.Ui);
    StartUndoSession(UndoSessions, uaEditZelmarObject,
                     vertaal("LocationWindow", "Stromen overnemen"), *Netwerk, nullptr, nullptr);
    for (const auto &tak : Netwerk->TakLijst) {
        auto *circuit = dynamic_cast<TCircuit *>(tak.get());
        // A circuit without a calculated current keeps its own.
        if (circuit == nullptr || !std::isfinite(circuit->Current_runtime)) {
            continue;
        }
        AddUndoObject(UndoSessions, 0, *Netwerk, circuit, nullptr);
        circuit->Stroom = RoundHalfEven(circuit->Current_runtime);
    }
    NetwerkChanged(ncInvoer);
    DrawNetwork();
    ClearUndoSessions(RedoSessions);
    busy.End();
    AbleNetworkActionsAndStatusBar(false);
}

// ---- adding another location ---------------------------------------------------------------

void LocationController::MToolsToevoegenVanNetwerk(TNetwerk &OtherNetwerk, const std::string &)
{
    // The other location may be written by its own window's calculation: the main window offers
    // no running window, and this one does not add while its own calculation runs.
    if (!Netwerk || IsCalculating() || &OtherNetwerk == Netwerk.get()) {
        return;
    }
    BusyCursor busy(context_.Ui);
    StartUndoSession(UndoSessions, uaNieuwObject,
                     vertaal("LocationWindow", "Toevoegen van netwerk"), *Netwerk, nullptr,
                     nullptr);
    ClearAllSelected(*Netwerk);
    const std::string refusal = AddFromLocation(*Netwerk, OtherNetwerk, UndoSessions);
    if (!refusal.empty()) {
        DropUndoSession(UndoSessions, 0);
        busy.End();
        Tell(MessageKind::Error, refusal);
        DrawNetwork();
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    ClearUndoSessions(RedoSessions);
    NetwerkChanged(ncInvoer);
    FillSheetTabs();
    DrawNetwork();
    busy.End();
    AbleNetworkActionsAndStatusBar(false);
}

} // namespace kelvo
