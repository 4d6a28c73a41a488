// The location window's undo and redo commands and the commands that edit the location through
// a modal dialog. Each brackets its change in one undo step: started before the dialog shows,
// kept (and the redo list emptied) when the user confirms, dropped without trace on cancel.

#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/editfuncs.h"
#include "editing/locationcontroller.h"
#include "model/count.h"
#include "model/live.h"
#include "model/objref.h"
#include "model/opties.h"
#include "model/points.h"
#include "model/select.h"
#include "model/statemode.h"

#include <utility>

namespace kelvo {

// ---- messages --------------------------------------------------------------------------

int LocationController::Ask(const std::string &text, MsgDlgType type, unsigned buttons,
                            const std::string &details)
{
    // The message port gets the first turn, and its answer goes back to the caller unchanged.
    // Details choose the wider dialog only when there are any.
    if (context_.Messages != nullptr) {
        return details.empty()
                   ? context_.Messages->MessageDlg(text, type, buttons, 0)
                   : context_.Messages->MessageDlgWithDetails(text, details, type, buttons, 0);
    }
    // Without a message port the text goes to the window's own message display, which has only two
    // kinds here: an error stays an error, and confirmations or information arrive as warnings.
    // The details are not passed on, and nobody can answer.
    if (context_.Ui != nullptr) {
        context_.Ui->ShowMessage(
            type == MsgDlgType::Error ? MessageKind::Error : MessageKind::Warning, text);
    }
    // An answer is made up from the buttons offered, so callers can go on without a dialog: a set
    // containing OK yields mr::OK, any other set yields mr::Cancel. An error sent by Tell offers
    // only Cancel and therefore yields mr::Cancel.
    return (buttons & mb::OK) != 0 ? mr::OK : mr::Cancel;
}

// Picks the dialog type and its single button from the message kind and leaves the showing to Ask.
// The answer is ignored, so use Ask directly where the user's choice matters.
void LocationController::Tell(MessageKind kind, const std::string &text, const std::string &details)
{
    switch (kind) {
    case MessageKind::Error:
        Ask(text, MsgDlgType::Error, mb::Cancel, details);
        break;
    case MessageKind::Warning:
        Ask(text, MsgDlgType::Warning, mb::OK, details);
        break;
    case MessageKind::Information:
        Ask(text, MsgDlgType::Information, mb::OK, details);
        break;
    }
}

// Not a silent query: when it returns true the user has already been told, so callers just return.
// Both conditions are needed, result mode and the EditVerhindering setting. MEditParameters tests
// the same pair itself, because there the dialogs still open and no message is wanted.
bool LocationController::BewerkingGeblokkeerd()
{
    if (NetwerkMode != nmResult || !CurrentOptions().EditVerhindering) {
        return false;
    }
    Tell(MessageKind::Error, vertaal("LocationWindow", "Bewerking geblokkeerd in Result mode."));
    return true;
}

// ---- undo and redo -----------------------------------------------------------------------

void LocationController::TakeBackSteps(TUndoSessionList &from, std::int32_t i, TUndoSessionList &to,
                                       bool undo)
{
    if (BewerkingGeblokkeerd()) {
        return;
    }
    // An index outside the list, such as 0 on an empty list, changes nothing and falls through to
    // the refresh of the actions below.
    if (i >= 0 && i < static_cast<std::int32_t>(from.size())) {
        // The selection is cleared before the step is applied, while the objects it refers to are
        // still the current ones.
        if (ActiveSheet != nullptr) {
            ClearSelection(*Netwerk, ActiveSheet, CurrentOptions().SelecteerMode);
        }
        bool inputChanged = false;
        (undo ? Undo : Redo)(from, i, *Netwerk, ActiveSheet, CurrentOptions().SelecteerMode,
                             inputChanged, to);
        // The undo or redo call reports through inputChanged whether calculation input was
        // touched. If it was not, the change is announced as one that leaves the results standing.
        NetwerkChanged(inputChanged ? ncInvoer : ncResultaatBlijft);
        // The step may have been a sheet edit, so the tabs are rebuilt from the network before the
        // tab change is handled.
        FillSheetTabs();
        TabControlChange();
    }
    AbleNetworkActionsAndStatusBar(false);
}

// Undo and redo are the same move with the two lists swapped: a step taken from one list is handed
// over to the other, which is what makes it reversible.
void LocationController::MEditUndo(std::int32_t i)
{
    TakeBackSteps(UndoSessions, i, RedoSessions, true);
}

void LocationController::MEditRedo(std::int32_t i)
{
    TakeBackSteps(RedoSessions, i, UndoSessions, false);
}

// ---- dialog commands ---------------------------------------------------------------------

bool LocationController::DialogStep(TUndoAction action, const std::string &caption,
                                    ModelObject *focus, const std::function<std::int32_t()> &show)
{
    // The step must be open before the dialog runs, because the dialog edits the live objects and
    // their earlier state has to be recorded first. The new step stands at index 0, which is why
    // cancelling drops index 0.
    StartUndoSession(UndoSessions, action, caption, *Netwerk, focus, nullptr);
    // Only a result of 1 counts as confirmed; every other value is treated as cancel. A show
    // callback that returns a bool's own idea of success must therefore be mapped, as EditTextList
    // does.
    if (show() == 1) {
        // Redo steps were recorded against the state before this edit, so they are discarded once
        // the edit stands. On cancel they stay usable.
        ClearUndoSessions(RedoSessions);
        return true;
    }
    DropUndoSession(UndoSessions, 0);
    return false;
}

void LocationController::MEditSheet()
{
    // The order of the conditions matters: DialogStep comes last, so no undo step is opened when
    // there is no dialog port or no active sheet.
    if (context_.WindowDialogs != nullptr && ActiveSheet != nullptr &&
        DialogStep(uaEditSheet, vertaal("LocationWindow", "Bewerken"), ActiveSheet,
                   [this] { return context_.WindowDialogs->SheetForm(*ActiveSheet); })) {
        // The tabs hold their own copy of the sheet name, so a rename in the dialog has to be
        // carried over before the window is told to redraw them.
        for (SheetTab &tab : tabs_) {
            if (tab.Sheet == ActiveSheet) {
                tab.Caption = ActiveSheet->Naam;
            }
        }
        if (context_.Ui != nullptr) {
            context_.Ui->TabsChanged();
        }
        NetwerkChanged(ncResultaatBlijft);
        DrawNetwork();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditOmgeving()
{
    if (context_.WindowDialogs != nullptr && Netwerk->Omgeving) {
        std::int32_t count = 0;
        std::int32_t selected = 0;
        // Counts the live connections and circuits; only whether there are any is used, and the
        // dialog is told so. The selected count is a required output that goes unread.
        CountLiveTakken(*Netwerk, TTakSoortSet{tsVerbinding, tsCircuit}, count, selected);
        const bool hasBranches = count > 0;
        if (DialogStep(uaEditOmgeving, vertaal("LocationWindow", "Bewerken"),
                       Netwerk->Omgeving.get(), [&] {
                           return context_.WindowDialogs->OmgevingForm(*Netwerk->Omgeving,
                                                                       hasBranches);
                       })) {
            // The surroundings are calculation input, so this is announced as ncInvoer, unlike the
            // sheet edit above, which keeps the results.
            NetwerkChanged(ncInvoer);
            DrawNetwork();
            ShowOverlappingCircuits();
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditEigenschappen(std::uint8_t Mode)
{
    if (context_.WindowDialogs != nullptr && Netwerk->Eigenschappen &&
        DialogStep(uaEditEigenschappen, vertaal("LocationWindow", "Bewerken eigenschappen"),
                   Netwerk->Eigenschappen.get(),
                   [&] { return context_.WindowDialogs->EigenschappenForm(*Netwerk, Mode); })) {
        NetwerkChanged(ncEigenschappen);
        DrawNetwork();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::EditTextList(TUndoAction action, const std::string &caption,
                                      const std::function<bool()> &edit)
{
    // The editors answer with a bool while DialogStep expects a dialog result, so true becomes 1
    // and false becomes 2, which DialogStep takes as cancel. The port is tested here, before edit
    // can run, and the callbacks of the three commands below rely on that when they use it
    // unchecked.
    if (context_.WindowDialogs != nullptr &&
        DialogStep(action, caption, nullptr, [&] { return edit() ? 1 : 2; })) {
        NetwerkChanged(ncLayout);
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditCommentaar()
{
    EditTextList(uaEditCommentaar, vertaal("LocationWindow", "Bewerken commentaar"), [this] {
        return context_.WindowDialogs->EditStringList(vertaal("LocationWindow", "Commentaar"),
                                                      vertaal("LocationWindow", "Bewaren?"),
                                                      Netwerk->Commentaar);
    });
}

void LocationController::MEditHyperlinks()
{
    EditTextList(uaEditHyperlinks, vertaal("LocationWindow", "Bewerken hyperlinks"),
                 [this] { return context_.WindowDialogs->EditHyperlinks(Netwerk->Hyperlinks); });
}

void LocationController::MEditVariabelen()
{
    EditTextList(uaEditVariabelen, vertaal("LocationWindow", "Bewerken variabelen"),
                 [this] { return context_.WindowDialogs->EditVariabelen(Netwerk->Variabelen); });
}

void LocationController::MEditUpdateTypen()
{
    // Tested before the undo step is opened, so a blocked command leaves both lists as they were.
    if (BewerkingGeblokkeerd()) {
        return;
    }
    TStringList fouten;
    if (context_.WindowDialogs != nullptr &&
        DialogStep(uaUpdateTypen, vertaal("LocationWindow", "Updaten typen"), nullptr, [&] {
            // The form receives the undo list while its step is already open at index 0, and fills
            // fouten with the messages that are shown once the update has been confirmed and
            // drawn.
            return context_.WindowDialogs->TypeUpdateForm(
                *Netwerk, ActiveSheet, CurrentOptions().SelecteerMode, UndoSessions, fouten);
        })) {
        NetwerkChanged(ncInvoer);
        DrawNetwork();
        if (!fouten.empty()) {
            context_.WindowDialogs->ShowStringList(vertaal("LocationWindow", "Fouten bij updaten"),
                                                   fouten);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditStandaardiseerBeveiligingen() {}

// ---- object dialogs ----------------------------------------------------------------------

void LocationController::MEditParameters()
{
    // Applies to branches only. In blocked result mode their dialogs still open, with this flag
    // telling them not to allow editing; texts, duct banks and legends below pass true regardless.
    const bool editable = !(NetwerkMode == nmResult && CurrentOptions().EditVerhindering);
    // One step covers the whole series. It starts without an object, and each dialog adds its own
    // object just before it opens.
    StartUndoSession(UndoSessions, uaEditZelmarObject,
                     vertaal("LocationWindow", "Bewerken parameters"), *Netwerk, nullptr, nullptr);
    bool changed = false;
    bool stopped = false;

    // The pointer on the main window's title bar ends the series.
    const auto onTitleBar = [this] {
        if (context_.Main == nullptr) {
            return false;
        }
        const PointerAndFrame p = context_.Main->PointerPosition();
        // Both bounds are exclusive: with FrameTop at 100, positions 101 to 122 count as the title
        // bar.
        return p.PointerY > p.FrameTop && p.PointerY < p.FrameTop + 23;
    };
    const auto edit = [&](TZelmarObject *object, bool objectEditable) {
        // The pointer is tested before the object is looked at, so the series can also end on an
        // object that would have been skipped. Once set, stopped holds for the remaining lists
        // too.
        if (stopped || onTitleBar()) {
            stopped = true;
            return;
        }
        if (object == nullptr || !object->Selected ||
            !IsObjectVisibleOnSheet(object, ActiveSheet)) {
            return;
        }
        // The object is recorded before its dialog can change it, and taken out again if that
        // dialog is not confirmed. The step ends up holding just the objects whose dialogs were
        // confirmed.
        AddUndoObject(UndoSessions, 0, *Netwerk, object, nullptr);
        TZelmarObjectPresentatie *presentatie = FindPresentatieOnSheet(*object, ActiveSheet);
        if (EditOneZelmarObject(object, presentatie, false, objectEditable)) {
            changed = true;
        } else {
            RemoveUndoObject(UndoSessions, 0, object);
        }
    };
    // The dialogs change no list, but walk by position all the same.
    for (std::size_t i = 0; i < Netwerk->TakLijst.size() && !stopped; ++i) {
        edit(Netwerk->TakLijst[i].get(), editable);
    }
    for (std::size_t i = 0; i < Netwerk->TekstLijst.size() && !stopped; ++i) {
        edit(Netwerk->TekstLijst[i].get(), true);
    }
    for (std::size_t i = 0; i < Netwerk->BuisbankLijst.size() && !stopped; ++i) {
        edit(Netwerk->BuisbankLijst[i].get(), true);
    }
    for (std::size_t i = 0; i < Netwerk->LegendaLijst.size() && !stopped; ++i) {
        edit(Netwerk->LegendaLijst[i].get(), true);
    }

    // One confirmed dialog is enough to keep the step, even when the series was stopped
    // afterwards. With none confirmed the step is empty and is dropped, and the redo list
    // survives.
    if (changed) {
        ClearUndoSessions(RedoSessions);
    } else {
        DropUndoSession(UndoSessions, 0);
    }
    AbleNetworkActionsAndStatusBar(false);
}

bool LocationController::AddOneZelmarObject(std::unique_ptr<TZelmarObject> &aZelmarObject,
                                            TZelmarObjectPresentatie *aZelmarObjectPresentatie,
                                            std::uint8_t FormKind)
{
    bool result = false;
    // Only branches are added here; for any other kind, or an empty pointer, the result is false
    // and the caller keeps what it passed in.
    if (aZelmarObject && ObjectSoort(aZelmarObject.get()) == osTak) {
        auto *tak = static_cast<TTak *>(aZelmarObject.get());
        auto *presentatie = dynamic_cast<TTakPresentatie *>(aZelmarObjectPresentatie);
        if (ShowTakDialog(tak, presentatie, true, FormKind) == 1) {
            BewaarNieuwObject(*tak, vertaal("LocationWindow", "Nieuw"));
            // Ownership moves from the caller to the network here, and only after a confirmed
            // dialog. On cancel the caller's pointer still owns the branch. On success it is
            // empty, while tak stays valid because the list now owns the object.
            aZelmarObject.release();
            Netwerk->TakLijst.push_back(std::unique_ptr<TTak>(tak));
            if (presentatie != nullptr) {
                SetDefaultTakLabelOffsets(*tak, *presentatie, lcAlleLabels, true);
            }
            NetwerkChanged(ncInvoer);
            DrawNetwork();
            // A circuit whose position was typed in its dialog may stand where the window does
            // not look: the view goes to it, so the user sees what was made.
            if (auto *circuit = dynamic_cast<TCircuit *>(tak)) {
                // The view moves only if the circuit has a presentation on the active sheet, and
                // the first one found settles it. The position comes from the circuit itself,
                // index 0.
                for (const auto &p : circuit->Presentaties) {
                    if (p != nullptr && p->Sheet == ActiveSheet) {
                        BringIntoView(circuit->Xpos[0], circuit->Depth[0]);
                        break;
                    }
                }
            }
            ShowOverlappingCircuits();
            result = true;
        }
    }
    AbleNetworkActionsAndStatusBar(false);
    return result;
}

void LocationController::BringIntoView(std::int32_t x, std::int32_t y)
{
    // Written as a negated comparison so that a zoom factor that is not a number is turned away
    // along with zero and negative ones.
    if (ActiveSheet == nullptr || !(ActiveSheet->NetwerkSheet.Z > 0.0f)) {
        return;
    }
    TSheetZoom &v = ActiveSheet->NetwerkSheet;
    const TRect &shown = v.ShownViewPort;
    // The edges count as visible: with Left 0 and Right 100, an x of 100 leaves the view alone
    // while 101 moves it.
    if (x >= shown.Left && x <= shown.Right && y >= shown.Top && y <= shown.Bottom) {
        return;
    }
    v.M = {x, y};
    DrawNetwork();
}

// ---- editors outside the window ---------------------------------------------------------

void LocationController::GeografieExternalToBeChanged(TZelmarObject *aZelmarObject)
{
    StartUndoSession(UndoSessions, uaEditZelmarObject,
                     vertaal("LocationWindow", "Geografisch bewerken"), *Netwerk, aZelmarObject,
                     nullptr);
    // Outside editors report before they change the object and no cancel reaches this class, so
    // the redo list is emptied at once. The matching Changed call should follow when the edit is
    // done, to announce it.
    ClearUndoSessions(RedoSessions);
}

void LocationController::GeografieExternalChanged()
{
    NetwerkChanged(ncLayout);
}

void LocationController::ElektroExternalToBeChanged(TZelmarObject *aZelmarObject)
{
    StartUndoSession(UndoSessions, uaEditZelmarObject, vertaal("LocationWindow", "Object bewerken"),
                     *Netwerk, aZelmarObject, nullptr);
    ClearUndoSessions(RedoSessions);
}

void LocationController::ElektroExternalChanged()
{
    NetwerkChanged(ncInvoer);
}

// ---- profile moment and new locations ----------------------------------------------------

void LocationController::MEditZetPatroonSituatie()
{
    if (context_.WindowDialogs != nullptr) {
        const TDateTime moment = context_.WindowDialogs->KiesPatroonSituatie(
            *Netwerk, vertaal("LocationWindow", "selecteren"), 139);
        // A moment of zero or less counts as no choice made, and the network stays as it is.
        if (moment > 0) {
            ClearSelection(*Netwerk, ActiveSheet, CurrentOptions().SelecteerMode);
            TStringList fouten;
            NetwerkChanged(ncInvoer);
            DrawNetwork();
            if (!fouten.empty()) {
                context_.WindowDialogs->ShowStringList(
                    vertaal("LocationWindow", "Fouten bij profielsituatie zetten"), fouten);
            }
            ClearUndoSessions(RedoSessions);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::InitNieuwNetwerk()
{
    // A new location is dated today.
    if (Netwerk->Eigenschappen && Netwerk->Eigenschappen->Datum <= 0.0) {
        // Only a date that is not yet set is filled in. The tm fields count years from 1900 and
        // months from 0, so tm_year 125 with tm_mon 0 becomes January 2025.
        const std::tm today = Now();
        Netwerk->Eigenschappen->Datum =
            EncodeDate(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday);
    }
    AddDefaultPatronen(*Netwerk);
    // The sheet must exist before the tabs are filled, and a tab must be selected before the tab
    // change is handled; the order of these calls follows from that.
    AddDefaultSheet();
    FillSheetTabs();
    SelectFirstTabWhenNone();
    TabControlChange();
    if (context_.Main != nullptr) {
        context_.Main->PopulateChildWindows();
    }
}

void LocationController::ImportWizard()
{
    // Unlike InitNieuwNetwerk this sets no date and adds no default sheet; the tabs are built from
    // the sheets the network already has.
    AddDefaultPatronen(*Netwerk);
    FillSheetTabs();
    SelectFirstTabWhenNone();
    TabControlChange();
}

} // namespace kelvo
