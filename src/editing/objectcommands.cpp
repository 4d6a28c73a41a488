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
    // The right press is used without a range check, unlike the left one below.
    if (Button == mbRight) {
        punt = snapPress ? Snapped(WorldMouseRightDown) : WorldMouseRightDown;
        return true;
    }
    if (Button == mbLeft) {
        // A coordinate of 0 or below means the window had no usable left press.
        if (WorldMouseLeftDown.X <= 0 || WorldMouseLeftDown.Y <= 0) {
            // This fallback is snapped even when snapPress is false. A left press at (0, 50) fails
            // the test on X alone, so its Y is dropped too and the object goes to the snapped M of
            // the sheet.
            punt = Snapped(ActiveSheet->NetwerkSheet.M);
        } else {
            punt = snapPress ? Snapped(WorldMouseLeftDown) : WorldMouseLeftDown;
        }
        return true;
    }
    // With another button punt stays unset, and callers must not read it. They then make the
    // object without a presentation.
    return false;
}

// Call this after the dialog is confirmed and before the object is moved into its list, as the
// callers do. The reference stays good through that move, because moving a unique_ptr does not
// move the object it holds. The new object ends up as the selected one, and the redo steps go
// because they no longer follow from the present state.
void LocationController::BewaarNieuwObject(TZelmarObject &object, const std::string &caption)
{
    ClearSelection(*Netwerk, ActiveSheet, CurrentOptions().SelecteerMode);
    object.Selected = true;
    StartUndoSession(UndoSessions, uaNieuwObject, caption, *Netwerk, &object, nullptr);
    ClearUndoSessions(RedoSessions);
}

// The three branch commands differ only in FormKind, which passes through here unread to
// AddOneZelmarObject. Even a heat source or measuring point therefore starts as the object
// CreateCircuit makes.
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
        // Without a point the presentation stays null, and Xpos and Depth keep what CreateCircuit
        // gave them.
        presentatie = AddTakPresentatie(*circuit, ActiveSheet);
        // A circuit stands where its reference point lies in the cross-section.
        circuit->Xpos[0] = punt.X;
        circuit->Depth[0] = punt.Y;
    }
    // AddOneZelmarObject works on the base type and gets the owning pointer itself, so it can take
    // the object over. That is why the pointer is tested again after the call: only an object
    // still held here has to be freed.
    std::unique_ptr<TZelmarObject> object = std::move(circuit);
    if (!AddOneZelmarObject(object, presentatie, FormKind) && object) {
        // FreeTak wants a TTak owner, so ownership is released from the base pointer and wrapped
        // again at once. The cast holds because the object came from CreateCircuit above; it would
        // be wrong for another kind of object.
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
        // Passing false keeps a text exactly at the press, where circuits and legends jump to the
        // grid. Only the fallback to M is still snapped.
        if (NieuwPunt(Button, false, punt)) {
            presentatie = AddTekstPresentatie(*tekst, ActiveSheet, punt.X, punt.Y);
        }
        if (ShowTekstDialog(tekst.get(), presentatie) == 1) {
            // Nothing was recorded while the dialog was open, so cancelling needs no undo step
            // taken back. On OK the step must come first, since tekst is empty once it has been
            // moved into the list.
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
        // A duct bank needs no point here: the button only decides whether it gets a presentation
        // on this sheet, and the press position is not read.
        if (Button == mbLeft || Button == mbRight) {
            presentatie = AddBuisbankPresentatie(*buisbank, ActiveSheet);
        }
        if (ShowBuisbankDialog(buisbank.get(), presentatie) == 1) {
            BewaarNieuwObject(*buisbank, vertaal("LocationWindow", "Nieuw"));
            if (presentatie != nullptr) {
                // The label offsets wait until after OK, so they are worked out from the duct bank
                // as the dialog left it. This must also precede the move below, which empties
                // buisbank.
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
            // The legend starts as a rectangle with the point as its first corner, 1000 further in
            // X and 200 further in Y for the other. A point at (3000, 500) gives the second corner
            // (4000, 700).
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

// Lends the dialog two temporary selections, one gathered with smZichtbaar and one with
// smZichtbaarOpBlad. Both belong to this method and are gone when it returns, so the dialog must
// not keep references to them. WindowDialogs is used unchecked, so a caller has to test it first,
// as both do.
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
        // The temporaries go through FreeSelectie on this path as well, so a dialog that throws is
        // followed by the same cleanup as one that closes normally.
        FreeSelectie(anyAlive);
        FreeSelectie(sheetAlive);
        throw;
    }
    FreeSelectie(anyAlive);
    FreeSelectie(sheetAlive);
    return result;
}

namespace {

// A new object confirmed in its dialog joins its list as one step; on cancel it is freed.
template <typename T>
bool KeepOrFree(LocationController &window, std::unique_ptr<T> &object, bool confirmed,
                const std::string &caption, std::vector<std::unique_ptr<T>> &lijst,
                void (*free)(std::unique_ptr<T> &))
{
    // The dialog has already closed when this runs, because its result is computed as an argument
    // of the call. The object is bound by reference, so it is still owned by the caller's pointer
    // during that dialog and is not moved until the push_back below.
    if (!confirmed) {
        free(object);
        return false;
    }
    // Recording comes before the move, after which object.get() would be null. Unlike
    // BewaarNieuwObject, this leaves the selection of the drawing alone.
    StartUndoSession(window.UndoSessions, uaNieuwObject, caption, *window.Netwerk, object.get(),
                     nullptr);
    ClearUndoSessions(window.RedoSessions);
    lijst.push_back(std::move(object));
    return true;
}

} // namespace

void LocationController::MNieuwSelectie()
{
    if (context_.WindowDialogs != nullptr) {
        auto selectie = CreateSelectie();
        // On cancel KeepOrFree returns false, and the location is neither reported as changed nor
        // redrawn.
        if (KeepOrFree(*this, selectie, ShowSelectieForm(*selectie, true) == 1,
                       vertaal("LocationWindow", "Nieuwe"), Netwerk->SelectieLijst,
                       &FreeSelectie)) {
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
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
        // The plain pointer is taken now because KeepOrFree empties sheet. It stays valid after a
        // confirmed dialog, when SheetLijst owns the sheet, but dangles after a cancel, so it is
        // used only inside the branch below.
        TSheet *nieuw = sheet.get();
        if (KeepOrFree(*this, sheet, context_.WindowDialogs->SheetForm(*sheet) == 1,
                       vertaal("LocationWindow", "Nieuw"), Netwerk->SheetLijst, &FreeSheet)) {
            // The sheet is already in SheetLijst here, so the tabs can be filled with it before it
            // is shown.
            FillSheetTabs();
            ShowSheet(nieuw);
            NetwerkChanged(ncLayout);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MNieuwBelastingGroei()
{
    if (context_.WindowDialogs != nullptr) {
        auto groei = CreateGroei(Netwerk.get());
        if (KeepOrFree(*this, groei, context_.WindowDialogs->GroeiForm(*groei, true) == 1,
                       vertaal("LocationWindow", "Nieuw"), Netwerk->GroeiLijst, &FreeGroei)) {
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MNieuwPatroon()
{
    if (context_.WindowDialogs != nullptr) {
        std::unique_ptr<TPatroon> patroon;
        {
            // The inner block ends the hourglass before the dialog opens. The pointer is declared
            // outside it so that the profile outlives the block.
            BusyCursor busy(context_.Ui);
            patroon = CreatePatroon(Netwerk.get());
        }
        if (KeepOrFree(*this, patroon, context_.WindowDialogs->PatroonForm(*patroon, true) == 1,
                       vertaal("LocationWindow", "Nieuw"), Netwerk->PatroonLijst, &FreePatroon)) {
            NetwerkChanged(ncResultaatBlijft);
            DrawNetwork();
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

// ---- editing through a chooser and a dialog ------------------------------------------------

void LocationController::MEditBelastinggroei()
{
    if (context_.WindowDialogs != nullptr && context_.Chooser != nullptr) {
        // A null result means nothing was chosen, and then no undo step is opened.
        if (TGroei *groei = KiesGroei(*context_.Chooser, *Netwerk,
                                      vertaal("LocationWindow", "bewerken"), false)) {
            // Only result mode together with EditVerhindering makes this false; either one alone
            // still allows editing. The dialog opens in both cases and is merely told which
            // applies.
            const bool editable = !(ResultMode() && CurrentOptions().EditVerhindering);
            // The dialog is handed over as a function, because DialogStep has to open the undo
            // step before the dialog can change the object.
            if (DialogStep(uaEditGroei, vertaal("LocationWindow", "Bewerken"), groei,
                           [&] { return context_.WindowDialogs->GroeiForm(*groei, editable); })) {
                // An edit is reported as ncInvoer, whereas making or deleting a growth reports
                // ncResultaatBlijft.
                NetwerkChanged(ncInvoer);
                DrawNetwork();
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
            if (DialogStep(uaEditPatroon, vertaal("LocationWindow", "Bewerken"), patroon, [&] {
                    return context_.WindowDialogs->PatroonForm(*patroon, editable);
                })) {
                NetwerkChanged(ncInvoer);
                DrawNetwork();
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
            // There is no editable flag here, unlike for growths and profiles: a selection can be
            // edited in result mode too. The false tells the form that the selection already
            // exists.
            if (DialogStep(uaEditSelectie, vertaal("LocationWindow", "Bewerken"), selectie,
                           [&] { return ShowSelectieForm(*selectie, false); })) {
                NetwerkChanged(ncResultaatBlijft);
                DrawNetwork();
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
        // The step names no object because the form may change several branches. The form gets
        // UndoSessions for that, so the step must already be open when it runs.
        if (DialogStep(uaEditZelmarObject, vertaal("LocationWindow", "Bewerken takken collectief"),
                       nullptr, [&] {
                           return context_.WindowDialogs->MultipleTakEditForm(
                               *Netwerk, ActiveSheet, CurrentOptions().SelecteerMode, UndoSessions,
                               fouten);
                       })) {
            NetwerkChanged(ncInvoer);
            DrawNetwork();
            // The form fills fouten while it works, but the list is shown only after a confirmed
            // edit and its redraw, so the user reads it beside the new picture.
            if (!fouten.empty()) {
                context_.WindowDialogs->ShowStringList(
                    vertaal("LocationWindow", "Fouten bij collectief takken bewerken"), fouten);
            }
            ShowOverlappingCircuits();
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditVerwijderBijzonderheid()
{
    bool dubbelGeklikt = false;
    // The null test comes first in the condition, so the function that uses WindowDialogs never
    // runs without it. The flag dubbelGeklikt exists only because the form demands it; its value
    // is not read here.
    if (context_.WindowDialogs != nullptr &&
        DialogStep(uaEditZelmarObject, vertaal("LocationWindow", "Verwijderen bijzonderheid"),
                   nullptr, [&] {
                       return context_.WindowDialogs->BijzonderhedenForm(
                           *Netwerk, ActiveSheet, 2, 0, UndoSessions, dubbelGeklikt);
                   })) {
        NetwerkChanged(ncResultaatBlijft);
        DrawNetwork();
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
    // Selected is tested once, before the loop. Clearing it at the first hit therefore does not
    // stop the remaining presentations from being handled. An object without a hit stays selected.
    const auto verwijder = [&](TZelmarObject &object) {
        if (!object.Selected) {
            return;
        }
        for (const auto &p : object.Presentaties) {
            TZelmarObjectPresentatie *presentatie = p.get();
            const bool treft = AlleBladen ? !presentatie->Deleted
                                          : IsPresentatieVisibleOnSheet(presentatie, aSheet);
            if (treft) {
                // The presentation is only marked and stays in its list, so the loop over
                // Presentaties is not disturbed.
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
    // Any value other than 2 means deleting. The choice changes only the wording of the questions
    // and the undo caption; nothing is copied to a clipboard in this method.
    const bool knippen = VerwijderenOfKnippen == 2;
    const std::string werkwoord =
        knippen ? vertaal("LocationWindow", "knippen") : vertaal("LocationWindow", "verwijderen");
    // Selected objects may lie outside the part of the sheet now in view, and the user would not
    // see them go. Answering no leaves before any undo step exists.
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
        // The session has to be open before VerwijderPresentaties runs, because that adds its
        // records to the newest one. Otherwise they would land in an earlier step. Holding all
        // this in one function also keeps the hourglass away from the question below.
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
        // Without a message port the answer stays Cancel, so objects with several presentations
        // are never deleted unasked.
        int answer = mr::Cancel;
        if (context_.Messages != nullptr) {
            answer = ShowMessageListNoHelp(*context_.Messages, vraag, MsgDlgType::Confirmation,
                                           mb::Yes | mb::Cancel | mb::All);
        }
        // For an object shown on two sheets, Yes removes the presentation on the active sheet and
        // leaves the other, while All marks both deleted. Any other answer changes nothing.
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
    // A tab is picked here only when refilling left none selected. The old index is clamped to the
    // new row: with three tabs and index 2 deleted, two remain and index 1 is taken; with index 0
    // deleted, 0 stays and now names the next tab.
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
        // Marking comes after the step is recorded and before the tabs are filled again, so that
        // the refill meets the sheet as deleted.
        ActiveSheet->Deleted = true;
        NetwerkChanged(ncLayout);
        // The index is passed by value, so the position of the deleted tab survives even when
        // refilling the row changes selectedTab_.
        ShowTabAfterDeletion(selectedTab_);
        return;
    }
    AbleNetworkActionsAndStatusBar(false);
}

template <typename T>
void LocationController::VerwijderGekozen(
    TUndoAction action, const std::string &meervoud,
    const std::function<void(ListChooser &, std::vector<T *> &)> &kies)
{
    // Without a chooser this list stays empty, which counts as choosing nothing: no step is
    // recorded and only the actions are refreshed.
    std::vector<T *> gekozen;
    if (context_.Chooser != nullptr) {
        kies(*context_.Chooser, gekozen);
    }
    if (gekozen.size() == 1) {
        StartUndoSession(UndoSessions, action, vertaal("LocationWindow", "Verwijderen"), *Netwerk,
                         gekozen.front(), nullptr);
        ClearUndoSessions(RedoSessions);
        gekozen.front()->Deleted = true;
    } else if (gekozen.size() > 1) {
        // Several objects share one session that names none of them, and each is added to it
        // separately. Choosing three gives one undo step with three records. Each record is made
        // before its object is marked, as in the case of a single object.
        StartUndoSession(UndoSessions, action,
                         vertaal("LocationWindow", "Verwijderen meerdere") + " " + meervoud,
                         *Netwerk, nullptr, nullptr);
        ClearUndoSessions(RedoSessions);
        for (T *object : gekozen) {
            AddUndoObject(UndoSessions, 0, *Netwerk, object, nullptr);
            object->Deleted = true;
        }
    }
    if (!gekozen.empty()) {
        NetwerkChanged(ncResultaatBlijft);
        DrawNetwork();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditVerwijderBelastingsGedrag()
{
    if (!BewerkingGeblokkeerd()) {
        // The type is written out because it cannot be deduced from a lambda. It also fixes what
        // the two auto parameters become: the chooser and the list to fill.
        VerwijderGekozen<TGedrag>(uaVerwijderGedrag, GetGedragNounPlural(), [&](auto &c, auto &g) {
            KiesTeVerwijderenGedrag(c, *Netwerk, vertaal("LocationWindow", "verwijderen"), true, g);
        });
    }
}

void LocationController::MEditVerwijderBelastingGroei()
{
    if (!BewerkingGeblokkeerd()) {
        VerwijderGekozen<TGroei>(uaVerwijderGroei, GetGroeiNounPlural(), [&](auto &c, auto &g) {
            KiesTeVerwijderenGroei(c, *Netwerk, vertaal("LocationWindow", "verwijderen"), true, g);
        });
    }
}

void LocationController::MEditVerwijderPatroon()
{
    if (!BewerkingGeblokkeerd()) {
        VerwijderGekozen<TPatroon>(
            uaVerwijderPatroon, GetPatroonNounPlural(), [&](auto &c, auto &g) {
                KiesTeVerwijderenPatronen(c, *Netwerk, vertaal("LocationWindow", "verwijderen"),
                                          true, g);
            });
    }
}

void LocationController::MEditVerwijderSelectie()
{
    // Selections are no calculation input: no block in result mode.
    VerwijderGekozen<TSelectie>(
        uaVerwijderSelectie, GetSelectieNounPlural(), [&](auto &c, auto &g) {
            KiesTeVerwijderenSelecties(c, *Netwerk, vertaal("LocationWindow", "verwijderen"), g);
        });
}

// ---- aligning texts and placing labels anew -------------------------------------------------

void LocationController::MEditUitlijnen(std::int32_t Richting)
{
    // The context menu passes 1 for aligning in a row and 2 for a column.
    if (ActiveSheet != nullptr) {
        StartUndoSession(UndoSessions, uaEditPresentatie, vertaal("LocationWindow", "Uitlijnen"),
                         *Netwerk, nullptr, nullptr);
        ClearUndoSessions(RedoSessions);
        // The step was opened above without an object, since UitlijnenTeksten receives
        // UndoSessions to record what it changes.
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
        // Alles is passed on unread. As with aligning, the session must be open before this call,
        // which is given UndoSessions.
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
        // A selection has no place on the drawing, so this command takes no button.
        MNieuwSelectie();
    } else if (naam == "PMEditCut") {
        MEditCut();
    } else if (naam == "PMEditCopy") {
        MEditCopy();
    } else if (naam == "PMEditPaste") {
        MEditPaste(mbRight);
    } else if (naam == "PMUitlijnenRij") {
        MEditUitlijnen(1);
    } else if (naam == "PMUitlijnenKolom") {
        MEditUitlijnen(2);
    } else {
        // Names are compared exactly, capitals included. True tells the caller only that the name
        // was known, not that the command changed anything: a cancelled dialog also ends in true.
        return false;
    }
    return true;
}

} // namespace kelvo
