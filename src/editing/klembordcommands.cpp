// The location window's clipboard commands: copy, cut, paste and paste special through the
// program's one internal clipboard, shared by every window.

#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/klembord.h"
#include "editing/locationcontroller.h"
#include "model/opties.h"
#include "model/select.h"

namespace kelvo {

void LocationController::MEditCopy()
{
    if (ActiveSheet == nullptr || context_.Klembord == nullptr || IsCalculating()) {
        return;
    }
    // KopieerSelectie replaces the previous clipboard contents, for every window that shares them.
    BusyCursor busy(context_.Ui);
    KopieerSelectie(*context_.Klembord, *Netwerk, ActiveSheet);
    if (context_.WindowDialogs != nullptr) {
        // The name stays empty when there is no export service to give a folder.
        std::string fileName;
        if (context_.Send.Exports != nullptr) {
            fileName = context_.Send.Exports->ExportFolder() + AppName + ".svg";
        }
        context_.WindowDialogs->KopieerBladAlsPlaatje(CurrentOptions().KopieGrootte, *Netwerk,
                                                      ActiveSheet, false, ResultMode(), fileName);
    }
    busy.End();
    // Paste may be offered now.
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditCut()
{
    if (BewerkingGeblokkeerd()) {
        return;
    }
    // The copy has to come first, since it takes the selected objects that the next call deletes.
    MEditCopy();
    MEditVerwijderGeselecteerd(2);
}

// Shared by both paste commands. It uses the clipboard and the active sheet without testing them,
// so a caller must have checked both.
void LocationController::Plak(const std::string &caption, const TPoint &punt,
                              bool plakGeenSelecties)
{
    BusyCursor busy(context_.Ui);
    // Comes before the paste, because PlakSelectie marks what it adds as selected and clearing
    // afterwards would undo that.
    ClearSelection(*Netwerk, ActiveSheet, CurrentOptions().SelecteerMode);
    TStringList fouten;
    // The session must be open before PlakSelectie runs, which records each pasted object in the
    // session at index 0.
    StartUndoSession(UndoSessions, uaNieuwObject, caption, *Netwerk, nullptr, nullptr);
    ClearUndoSessions(RedoSessions);
    PlakSelectie(*context_.Klembord, *Netwerk, ActiveSheet, punt.X, punt.Y, plakGeenSelecties,
                 fouten, UndoSessions);
    NetwerkChanged(ncInvoer);
    DrawNetwork();
    // Ended before the messages appear, so that the busy cursor does not last while the user reads
    // them.
    busy.End();
    if (!fouten.empty() && context_.WindowDialogs != nullptr) {
        context_.WindowDialogs->ShowStringList(vertaal("LocationWindow", "Fouten bij plakken"),
                                               fouten);
    }
}

void LocationController::MEditPaste(TMouseButton Button)
{
    // Hands over before any test, as MEditPasteSpecial makes the same ones itself.
    if (AlleenSpeciaalPlakken) {
        MEditPasteSpecial();
        return;
    }
    if (BewerkingGeblokkeerd()) {
        return;
    }
    // The middle button pastes nothing. The left button pastes at the point of the last left
    // press, any other at that of the right press.
    if (ActiveSheet != nullptr && context_.Klembord != nullptr && !IsCalculating() &&
        Button != TMouseButton::mbMiddle) {
        Plak(vertaal("LocationWindow", "Plakken"),
             Button == TMouseButton::mbLeft ? WorldMouseLeftDown : WorldMouseRightDown, false);
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditPasteSpecial()
{
    if (BewerkingGeblokkeerd()) {
        return;
    }
    if (ActiveSheet != nullptr && context_.Klembord != nullptr && !IsCalculating() &&
        context_.WindowDialogs != nullptr) {
        bool plakGeenSelecties = false;
        const std::string bijzonderheden = context_.Klembord->KlembordStatus == 1
                                               ? vertaal("LocationWindow", "Geen bijzonderheden")
                                               : std::string();
        // Only the answer 1 pastes. The place is then always the left press point, since no button
        // is passed in here.
        if (context_.WindowDialogs->PlakkenSpeciaalForm(bijzonderheden, plakGeenSelecties) == 1) {
            Plak(vertaal("LocationWindow", "Plakken speciaal"), WorldMouseLeftDown,
                 plakGeenSelecties);
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

} // namespace kelvo
