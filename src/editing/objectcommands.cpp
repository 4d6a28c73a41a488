// The location window's commands that make new objects of every kind through their dialogs,
// edit load growths, profiles, selections and several branches at once, delete selected objects,
// sheets, load behaviours, growths, profiles and selections, line texts up and put labels back.
// Each change is one undo step: a new object is recorded once the user confirmed it, an edit
// before its dialog opens (and dropped on cancel), a deletion as it happens.

#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/editfuncs.h"
#include "editing/herplaatsen.h"
#include "editing/locationcontroller.h"
#include "editing/preselect.h"
#include "model/free.h"
#include "model/live.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/points.h"
#include "model/select.h"
#include "model/selectieutils.h"
#include "model/statemode.h"

#include <algorithm>

namespace kelvo {

namespace {

TPoint Snapped(TPoint p)
{
    return {SnapToGrid(p.X), SnapToGrid(p.Y)};
}

} // namespace

// ---- new objects ---------------------------------------------------------------------------

bool LocationController::NieuwPunt(TMouseButton Button, bool snapPress, TPoint &punt) const
{
    if (Button == mbRight) {
        punt = snapPress ? Snapped(WorldMouseRightDown) : WorldMouseRightDown;
        return true;
    }
    if (Button == mbLeft) {
        // A coordinate of 0 or below means the window had no usable left press.
        if (WorldMouseLeftDown.X <= 0 || WorldMouseLeftDown.Y <= 0) {
            punt = Snapped(ActiveSheet->NetwerkSheet.M);
        } else {
            punt = snapPress ? Snapped(WorldMouseLeftDown) : WorldMouseLeftDown;
        }
        return true;
    }
    return false;
}

void LocationController::BewaarNieuwObject(TZelmarObject &object, const std::string &caption)
{
    ClearSelection(*Netwerk, ActiveSheet, CurrentOptions().SelecteerMode);
    object.Selected = true;
    StartUndoSession(UndoSessions, uaNieuwObject, caption, *Netwerk, &object, nullptr);
    ClearUndoSessions(RedoSessions);
}

void LocationController::NieuwTak(TMouseButton Button, std::uint8_t FormKind)
{
    if (ActiveSheet == nullptr) {
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    auto circuit = CreateCircuit(Netwerk.get());
    TTakPresentatie *presentatie = nullptr;
    TPoint punt;
    if (NieuwPunt(Button, true, punt)) {
        presentatie = AddTakPresentatie(*circuit, ActiveSheet);
        // A circuit stands where its reference point lies in the cross-section.
        circuit->Xpos[0] = punt.X;
        circuit->Depth[0] = punt.Y;
    }
    std::unique_ptr<TZelmarObject> object = std::move(circuit);
    if (!AddOneZelmarObject(object, presentatie, FormKind) && object) {
        std::unique_ptr<TTak> tak(static_cast<TTak *>(object.release()));
        FreeTak(tak);
    }
}

void LocationController::MNieuwCircuit(TMouseButton Button)
{
    NieuwTak(Button, 1);
}

void LocationController::MNieuwWarmtebron(TMouseButton Button)
{
    NieuwTak(Button, 2);
}

void LocationController::MNieuwMeetpunt(TMouseButton Button)
{
    NieuwTak(Button, 3);
}

void LocationController::MNieuwTekst(TMouseButton Button)
{
    if (ActiveSheet != nullptr) {
        auto tekst = CreateTekst(Netwerk.get());
        TTekstPresentatie *presentatie = nullptr;
        TPoint punt;
        if (NieuwPunt(Button, false, punt)) {
            presentatie = AddTekstPresentatie(*tekst, ActiveSheet, punt.X, punt.Y);
        }
        if (ShowTekstDialog(tekst.get(), presentatie) == 1) {
            BewaarNieuwObject(*tekst, vertaal("LocationWindow", "Nieuwe"));
            Netwerk->TekstLijst.push_back(std::move(tekst));
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
        } else {
            FreeTekst(tekst);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MNieuwBuisbank(TMouseButton Button)
{
    if (ActiveSheet != nullptr) {
        auto buisbank = CreateBuisbank(Netwerk.get());
        TBuisbankPresentatie *presentatie = nullptr;
        if (Button == mbLeft || Button == mbRight) {
            presentatie = AddBuisbankPresentatie(*buisbank, ActiveSheet);
        }
        if (ShowBuisbankDialog(buisbank.get(), presentatie) == 1) {
            BewaarNieuwObject(*buisbank, vertaal("LocationWindow", "Nieuw"));
            if (presentatie != nullptr) {
                SetDefaultBuisbankLabelOffsets(*buisbank, *presentatie, false);
            }
            Netwerk->BuisbankLijst.push_back(std::move(buisbank));
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
        } else {
            FreeBuisbank(buisbank);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MNieuwLegenda(TMouseButton Button)
{
    if (ActiveSheet != nullptr) {
        auto legenda = CreateLegenda(Netwerk.get());
        TLegendaPresentatie *presentatie = nullptr;
        TPoint punt;
        if (NieuwPunt(Button, true, punt)) {
            presentatie = AddLegendaPresentatie(*legenda, ActiveSheet, punt.X, punt.Y,
                                                CheckedAdd(punt.X, 1000), CheckedAdd(punt.Y, 200));
        }
        if (ShowLegendaDialog(legenda.get(), presentatie) == 1) {
            BewaarNieuwObject(*legenda, vertaal("LocationWindow", "Nieuw"));
            Netwerk->LegendaLijst.push_back(std::move(legenda));
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
        } else {
            FreeLegenda(legenda);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

std::int32_t LocationController::ShowSelectieForm(TSelectie &selectie, bool Nieuw)
{
    auto anyAlive = CreateSelectie();
    auto sheetAlive = CreateSelectie();
    AddObjectsToSelectie(*Netwerk, ActiveSheet, true, smZichtbaar, *anyAlive);
    AddObjectsToSelectie(*Netwerk, ActiveSheet, true, smZichtbaarOpBlad, *sheetAlive);
    std::int32_t result = 2;
    try {
        result = context_.WindowDialogs->SelectieForm(selectie, *anyAlive, *sheetAlive, Nieuw);
    } catch (...) {
        FreeSelectie(anyAlive);
        FreeSelectie(sheetAlive);
        throw;
    }
    FreeSelectie(anyAlive);
    FreeSelectie(sheetAlive);
    return result;
}

void LocationController::MNieuwSelectie()
{
    if (context_.WindowDialogs != nullptr) {
        auto selectie = CreateSelectie();
        if (ShowSelectieForm(*selectie, true) == 1) {
            StartUndoSession(UndoSessions, uaNieuwObject, vertaal("LocationWindow", "Nieuwe"),
                             *Netwerk, selectie.get(), nullptr);
            ClearUndoSessions(RedoSessions);
            Netwerk->SelectieLijst.push_back(std::move(selectie));
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
        } else {
            FreeSelectie(selectie);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MNieuwSheet()
{
    if (context_.WindowDialogs != nullptr) {
        auto sheet = CreateSheet(Netwerk.get());
        // A name to start from, as a new location's first sheet has one.
        sheet->Naam =
            vertaal("LocationWindow", "Blad") + " " + std::to_string(NotDeletedSheets() + 1);
        if (context_.WindowDialogs->SheetForm(*sheet) == 1) {
            TSheet *nieuw = sheet.get();
            StartUndoSession(UndoSessions, uaNieuwObject, vertaal("LocationWindow", "Nieuw"),
                             *Netwerk, nieuw, nullptr);
            ClearUndoSessions(RedoSessions);
            Netwerk->SheetLijst.push_back(std::move(sheet));
            FillSheetTabs();
            ShowSheet(nieuw);
            NetwerkChanged(ncLayout);
        } else {
            FreeSheet(sheet);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MNieuwBelastingGroei()
{
    if (context_.WindowDialogs != nullptr) {
        auto groei = CreateGroei(Netwerk.get());
        if (context_.WindowDialogs->GroeiForm(*groei, true) == 1) {
            StartUndoSession(UndoSessions, uaNieuwObject, vertaal("LocationWindow", "Nieuw"),
                             *Netwerk, groei.get(), nullptr);
            ClearUndoSessions(RedoSessions);
            Netwerk->GroeiLijst.push_back(std::move(groei));
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
        } else {
            FreeGroei(groei);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MNieuwPatroon()
{
    if (context_.WindowDialogs != nullptr) {
        std::unique_ptr<TPatroon> patroon;
        {
            BusyCursor busy(context_.Ui);
            patroon = CreatePatroon(Netwerk.get());
        }
        if (context_.WindowDialogs->PatroonForm(*patroon, true) == 1) {
            StartUndoSession(UndoSessions, uaNieuwObject, vertaal("LocationWindow", "Nieuw"),
                             *Netwerk, patroon.get(), nullptr);
            ClearUndoSessions(RedoSessions);
            Netwerk->PatroonLijst.push_back(std::move(patroon));
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
        } else {
            FreePatroon(patroon);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

// ---- editing through a chooser and a dialog ------------------------------------------------

namespace {

// Confirms or drops the step started for a dialog.
template <typename Show>
bool EditInStep(LocationController &window, TUndoAction action, ModelObject *object, Show &&show)
{
    StartUndoSession(window.UndoSessions, action, vertaal("LocationWindow", "Bewerken"),
                     *window.Netwerk, object, nullptr);
    if (show() == 1) {
        return true;
    }
    DropUndoSession(window.UndoSessions, 0);
    return false;
}

} // namespace

void LocationController::MEditBelastinggroei()
{
    if (context_.WindowDialogs != nullptr && context_.Chooser != nullptr) {
        if (TGroei *groei = KiesGroei(*context_.Chooser, *Netwerk,
                                      vertaal("LocationWindow", "bewerken"), false)) {
            const bool editable = !(ResultMode() && CurrentOptions().EditVerhindering);
            if (EditInStep(*this, uaEditGroei, groei,
                           [&] { return context_.WindowDialogs->GroeiForm(*groei, editable); })) {
                NetwerkChanged(ncInvoer);
                DrawNetwork();
                ClearUndoSessions(RedoSessions);
            }
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditPatroon()
{
    if (context_.WindowDialogs != nullptr && context_.Chooser != nullptr) {
        if (TPatroon *patroon = KiesPatroon(*context_.Chooser, *Netwerk,
                                            vertaal("LocationWindow", "bewerken"), false)) {
            const bool editable = !(ResultMode() && CurrentOptions().EditVerhindering);
            if (EditInStep(*this, uaEditPatroon, patroon, [&] {
                    return context_.WindowDialogs->PatroonForm(*patroon, editable);
                })) {
                NetwerkChanged(ncInvoer);
                DrawNetwork();
                ClearUndoSessions(RedoSessions);
            }
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditSelectie()
{
    if (context_.WindowDialogs != nullptr && context_.Chooser != nullptr) {
        if (TSelectie *selectie =
                KiesSelectie(*context_.Chooser, *Netwerk, vertaal("LocationWindow", "bewerken"))) {
            if (EditInStep(*this, uaEditSelectie, selectie,
                           [&] { return ShowSelectieForm(*selectie, false); })) {
                NetwerkChanged(ncResultaatBlijft);
                DrawNetwork();
                ClearUndoSessions(RedoSessions);
            }
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditMultipleTak()
{
    if (BewerkingGeblokkeerd()) {
        return;
    }
    if (context_.WindowDialogs != nullptr) {
        TStringList fouten;
        StartUndoSession(UndoSessions, uaEditZelmarObject,
                         vertaal("LocationWindow", "Bewerken takken collectief"), *Netwerk, nullptr,
                         nullptr);
        if (context_.WindowDialogs->MultipleTakEditForm(
                *Netwerk, ActiveSheet, CurrentOptions().SelecteerMode, UndoSessions, fouten) == 1) {
            NetwerkChanged(ncInvoer);
            DrawNetwork();
            if (!fouten.empty()) {
                context_.WindowDialogs->ShowStringList(
                    vertaal("LocationWindow", "Fouten bij collectief takken bewerken"), fouten);
            }
            ShowOverlappingCircuits();
            ClearUndoSessions(RedoSessions);
        } else {
            DropUndoSession(UndoSessions, 0);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditVerwijderBijzonderheid()
{
    if (context_.WindowDialogs != nullptr) {
        StartUndoSession(UndoSessions, uaEditZelmarObject,
                         vertaal("LocationWindow", "Verwijderen bijzonderheid"), *Netwerk, nullptr,
                         nullptr);
        if (context_.WindowDialogs->BijzonderhedenForm(*Netwerk, ActiveSheet, 2, 0, UndoSessions) ==
            1) {
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
            ClearUndoSessions(RedoSessions);
        } else {
            DropUndoSession(UndoSessions, 0);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

// ---- deleting --------------------------------------------------------------------------

namespace {

// Marks deleted every presentation of the selected objects that is visible on the sheet (with
// alleBladen: every one not deleted yet), unselects the objects and records each presentation
// with its object in the newest undo session.
void VerwijderPresentaties(TNetwerk &aNetwerk, const TSheet *aSheet,
                           TUndoSessionList &aUndoSessions, bool AlleBladen)
{
    const auto verwijder = [&](TZelmarObject &object) {
        if (!object.Selected) {
            return;
        }
        for (const auto &p : object.Presentaties) {
            TZelmarObjectPresentatie *presentatie = p.get();
            const bool treft = AlleBladen ? !presentatie->Deleted
                                          : IsPresentatieVisibleOnSheet(presentatie, aSheet);
            if (treft) {
                presentatie->Deleted = true;
                object.Selected = false;
                AddUndoObject(aUndoSessions, 0, aNetwerk, presentatie, &object);
            }
        }
    };
    for (const auto &tak : aNetwerk.TakLijst) {
        verwijder(*tak);
    }
    for (const auto &tekst : aNetwerk.TekstLijst) {
        verwijder(*tekst);
    }
    for (const auto &buisbank : aNetwerk.BuisbankLijst) {
        verwijder(*buisbank);
    }
    for (const auto &legenda : aNetwerk.LegendaLijst) {
        verwijder(*legenda);
    }
}

} // namespace

void LocationController::MEditVerwijderGeselecteerd(std::uint8_t VerwijderenOfKnippen)
{
    if (BewerkingGeblokkeerd()) {
        return;
    }
    if (ActiveSheet == nullptr) {
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    const bool knippen = VerwijderenOfKnippen == 2;
    const std::string werkwoord =
        knippen ? vertaal("LocationWindow", "knippen") : vertaal("LocationWindow", "verwijderen");
    if (!SelectedObjectsInRect(*Netwerk, ActiveSheet, ActiveSheet->NetwerkSheet.ShownViewPort)) {
        const int answer =
            Ask(vertaal("LocationWindow", "Niet alle geselecteerde objecten zijn nu zichtbaar.") +
                    "\n" + vertaal("LocationWindow", "Wilt u toch") + " " + werkwoord + "?",
                MsgDlgType::Confirmation, mb::Yes | mb::No);
        if (answer != mr::Yes) {
            AbleNetworkActionsAndStatusBar(false);
            return;
        }
    }
    TStringList lijst;
    ListSelectedWithSeveralPresentaties(*Netwerk, ActiveSheet, lijst);
    const auto verwijder = [&](bool alleBladen) {
        BusyCursor busy(context_.Ui);
        StartUndoSession(UndoSessions, uaVerwijderPresentatie,
                         knippen ? vertaal("LocationWindow", "Knippen")
                                 : vertaal("LocationWindow", "Verwijderen"),
                         *Netwerk, nullptr, nullptr);
        ClearUndoSessions(RedoSessions);
        VerwijderPresentaties(*Netwerk, ActiveSheet, UndoSessions, alleBladen);
        NetwerkChanged(ncInvoer);
    };
    if (lijst.empty()) {
        verwijder(false);
    } else {
        TStringList vraag{
            lijst.size() == 1
                ? vertaal("LocationWindow", "Onderstaand object heeft meerdere presentaties.")
                : vertaal("LocationWindow", "Onderstaande objecten hebben meerdere presentaties."),
            vertaal("LocationWindow", "Wilt u alleen de presentatie op dit blad") + " " +
                werkwoord + "?",
            std::string()};
        vraag.insert(vraag.end(), lijst.begin(), lijst.end());
        int answer = mr::Cancel;
        if (context_.Messages != nullptr) {
            answer = ShowMessageListNoHelp(*context_.Messages, vraag, MsgDlgType::Confirmation,
                                           mb::Yes | mb::Cancel | mb::All);
        }
        if (answer == mr::Yes) {
            verwijder(false);
        } else if (answer == mr::All) {
            verwijder(true);
        }
    }
    DrawNetwork();
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::ShowTabAfterDeletion(std::int32_t index)
{
    FillSheetTabs();
    if (selectedTab_ < 0 && !tabs_.empty()) {
        selectedTab_ = std::clamp(index, 0, static_cast<std::int32_t>(tabs_.size()) - 1);
        if (context_.Ui != nullptr) {
            context_.Ui->TabsChanged();
        }
    }
    TabControlChange();
}

void LocationController::MEditVerwijderSheet()
{
    // Only an empty sheet goes, and never the last one.
    if (ActiveSheet != nullptr && !AnyObjectPresentOnSheet(*Netwerk, ActiveSheet) &&
        NotDeletedSheets() > 1) {
        StartUndoSession(UndoSessions, uaVerwijderSheet, vertaal("LocationWindow", "Verwijderen"),
                         *Netwerk, ActiveSheet, nullptr);
        ClearUndoSessions(RedoSessions);
        ActiveSheet->Deleted = true;
        NetwerkChanged(ncLayout);
        ShowTabAfterDeletion(selectedTab_);
        return;
    }
    AbleNetworkActionsAndStatusBar(false);
}

template <typename T>
void LocationController::VerwijderGekozen(TUndoAction action, const std::string &meervoud,
                                          const std::vector<T *> &gekozen)
{
    if (gekozen.empty()) {
        AbleNetworkActionsAndStatusBar(false);
        return;
    }
    if (gekozen.size() == 1) {
        StartUndoSession(UndoSessions, action, vertaal("LocationWindow", "Verwijderen"), *Netwerk,
                         gekozen.front(), nullptr);
        ClearUndoSessions(RedoSessions);
        gekozen.front()->Deleted = true;
    } else {
        StartUndoSession(UndoSessions, action,
                         vertaal("LocationWindow", "Verwijderen meerdere") + " " + meervoud,
                         *Netwerk, nullptr, nullptr);
        ClearUndoSessions(RedoSessions);
        for (T *object : gekozen) {
            AddUndoObject(UndoSessions, 0, *Netwerk, object, nullptr);
            object->Deleted = true;
        }
    }
    NetwerkChanged(ncResultaatBlijft);
    DrawNetwork();
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditVerwijderBelastingsGedrag()
{
    if (BewerkingGeblokkeerd()) {
        return;
    }
    std::vector<TGedrag *> gekozen;
    if (context_.Chooser != nullptr) {
        KiesTeVerwijderenGedrag(*context_.Chooser, *Netwerk,
                                vertaal("LocationWindow", "verwijderen"), true, gekozen);
    }
    VerwijderGekozen(uaVerwijderGedrag, GetGedragNounPlural(), gekozen);
}

void LocationController::MEditVerwijderBelastingGroei()
{
    if (BewerkingGeblokkeerd()) {
        return;
    }
    std::vector<TGroei *> gekozen;
    if (context_.Chooser != nullptr) {
        KiesTeVerwijderenGroei(*context_.Chooser, *Netwerk,
                               vertaal("LocationWindow", "verwijderen"), true, gekozen);
    }
    VerwijderGekozen(uaVerwijderGroei, GetGroeiNounPlural(), gekozen);
}

void LocationController::MEditVerwijderPatroon()
{
    if (BewerkingGeblokkeerd()) {
        return;
    }
    std::vector<TPatroon *> gekozen;
    if (context_.Chooser != nullptr) {
        KiesTeVerwijderenPatronen(*context_.Chooser, *Netwerk,
                                  vertaal("LocationWindow", "verwijderen"), true, gekozen);
    }
    VerwijderGekozen(uaVerwijderPatroon, GetPatroonNounPlural(), gekozen);
}

void LocationController::MEditVerwijderSelectie()
{
    // Selections are no calculation input: no block in result mode.
    std::vector<TSelectie *> gekozen;
    if (context_.Chooser != nullptr) {
        KiesTeVerwijderenSelecties(*context_.Chooser, *Netwerk,
                                   vertaal("LocationWindow", "verwijderen"), gekozen);
    }
    VerwijderGekozen(uaVerwijderSelectie, GetSelectieNounPlural(), gekozen);
}

// ---- aligning texts and placing labels anew -------------------------------------------------

void LocationController::MEditUitlijnen(std::int32_t Richting)
{
    if (ActiveSheet != nullptr) {
        StartUndoSession(UndoSessions, uaEditPresentatie, vertaal("LocationWindow", "Uitlijnen"),
                         *Netwerk, nullptr, nullptr);
        ClearUndoSessions(RedoSessions);
        UitlijnenTeksten(*Netwerk, ActiveSheet, Richting, UndoSessions);
        NetwerkChanged(ncLayout);
        DrawNetwork();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditHerplaats(bool Alles)
{
    if (ActiveSheet != nullptr) {
        StartUndoSession(UndoSessions, uaEditPresentatie, vertaal("LocationWindow", "Herplaatsen"),
                         *Netwerk, nullptr, nullptr);
        ClearUndoSessions(RedoSessions);
        HerplaatsLabels(*Netwerk, ActiveSheet, Alles, UndoSessions);
        NetwerkChanged(ncLayout);
        DrawNetwork();
    }
    AbleNetworkActionsAndStatusBar(false);
}

// ---- the drawing's context menu ------------------------------------------------------------

bool LocationController::RunContextMenuItem(std::string_view naam)
{
    // The new objects of the menu go where the menu was asked for.
    if (naam == "PMNieuwCircuit") {
        MNieuwCircuit(mbRight);
    } else if (naam == "PMNieuwWarmtebron") {
        MNieuwWarmtebron(mbRight);
    } else if (naam == "PMNieuwMeetpunt") {
        MNieuwMeetpunt(mbRight);
    } else if (naam == "PMNieuwTekst") {
        MNieuwTekst(mbRight);
    } else if (naam == "PMNieuwBuisbank") {
        MNieuwBuisbank(mbRight);
    } else if (naam == "PMNieuwLegenda") {
        MNieuwLegenda(mbRight);
    } else if (naam == "PMNieuwSelectie") {
        MNieuwSelectie();
    } else if (naam == "PMUitlijnenRij") {
        MEditUitlijnen(1);
    } else if (naam == "PMUitlijnenKolom") {
        MEditUitlijnen(2);
    } else {
        return false;
    }
    return true;
}

} // namespace kelvo
