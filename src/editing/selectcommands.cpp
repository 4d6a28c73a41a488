// The location window's selection commands: all, inverse, the search, the selection windows
// (objects from lists, particulars, notes, cable types) and the memory selection.
// Selections are no undo steps and do not mark the location modified.

#include "editing/busycursor.h"
#include "editing/commandports.h"
#include "editing/currentoptions.h"
#include "editing/locationcontroller.h"
#include "editing/memselect.h"
#include "model/opties.h"
#include "model/select.h"

namespace kelvo {

void LocationController::MSelecteerAlles()
{
    if (Netwerk && ActiveSheet != nullptr) {
        if (CurrentOptions().SelecteerMode == 1)
            SelectAllVisible(*Netwerk);
        else
            SelectAllVisibleOnSheet(*Netwerk, ActiveSheet);
        DrawNetwork();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MSelecteerInverse()
{
    if (Netwerk && ActiveSheet != nullptr) {
        if (CurrentOptions().SelecteerMode == 1)
            InvertSelectionVisible(*Netwerk);
        else
            InvertSelectionVisibleOnSheet(*Netwerk, ActiveSheet);
        DrawNetwork();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MSelecteerZoeken()
{
    ZoekResultaat resultaat;
    if (Netwerk && ActiveSheet != nullptr && context_.WindowDialogs != nullptr &&
        context_.WindowDialogs->ZoekForm(*Netwerk, ActiveSheet, CurrentOptions().SelecteerMode,
                                         resultaat) == 1) {
        DrawNetwork();
        const ZoekMelding melding = ZoekResultaatMelding(resultaat);
        Ask(melding.tekst, melding.waarschuwing ? MsgDlgType::Warning : MsgDlgType::Information,
            mb::OK);
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MSelecteerObject()
{
    bool dubbel = false;
    if (Netwerk && ActiveSheet != nullptr && context_.WindowDialogs != nullptr &&
        context_.WindowDialogs->SelecteerZelmarForm(*Netwerk, ActiveSheet, true,
                                                    CurrentOptions().SelecteerMode, dubbel) == 1) {
        DrawNetwork();
        if (dubbel)
            MZoomGeselecteerd();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MDeSelecteerObject()
{
    bool dubbel = false;
    if (Netwerk && ActiveSheet != nullptr && context_.WindowDialogs != nullptr &&
        context_.WindowDialogs->SelecteerZelmarForm(*Netwerk, ActiveSheet, false,
                                                    CurrentOptions().SelecteerMode, dubbel) == 1) {
        DrawNetwork();
        if (dubbel)
            MZoomGeselecteerd();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MSelecteerBijzonderheden()
{
    bool dubbel = false;
    TUndoSessionList geenUndo;
    if (Netwerk && ActiveSheet != nullptr && context_.WindowDialogs != nullptr &&
        context_.WindowDialogs->BijzonderhedenForm(
            *Netwerk, ActiveSheet, 1, CurrentOptions().SelecteerMode, geenUndo, dubbel) == 1) {
        DrawNetwork();
        if (dubbel)
            MZoomGeselecteerd();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MSelecteerNotities()
{
    bool dubbel = false;
    if (Netwerk && ActiveSheet != nullptr && context_.WindowDialogs != nullptr &&
        context_.WindowDialogs->NotitiesForm(*Netwerk, ActiveSheet, CurrentOptions().SelecteerMode,
                                             dubbel) == 1) {
        DrawNetwork();
        if (dubbel)
            MZoomGeselecteerd();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MSelecteerType()
{
    if (Netwerk && ActiveSheet != nullptr && context_.WindowDialogs != nullptr &&
        context_.WindowDialogs->SelecteerTypeForm(*Netwerk, ActiveSheet,
                                                  CurrentOptions().SelecteerMode) == 1)
        DrawNetwork();
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::BAddToMemSelected()
{
    if (Netwerk)
        StoreMemSelected(*Netwerk, ActiveSheet, true);
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::BSubtractFromMemSelected()
{
    if (Netwerk)
        StoreMemSelected(*Netwerk, ActiveSheet, false);
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::BRecallMemSelected()
{
    if (Netwerk) {
        const std::int32_t scope = CurrentOptions().SelecteerMode;
        ClearSelection(*Netwerk, ActiveSheet, scope);
        RecallMemSelected(*Netwerk, ActiveSheet, scope);
        DrawNetwork();
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::BClearMemSelected()
{
    if (Netwerk)
        ClearMemSelected(*Netwerk);
    AbleNetworkActionsAndStatusBar(false);
}

} // namespace kelvo
