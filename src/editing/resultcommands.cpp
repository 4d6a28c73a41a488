// The location window's result views: the object count table, the detail results and the result
// chart.

#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/locationcontroller.h"
#include "model/live.h"
#include "model/opties.h"
#include "model/select.h"

namespace kelvo {

void LocationController::MInfoNetwerk()
{
    if (context_.ResultViews != nullptr) {
        context_.ResultViews->ShowNetwerkInfo(*Netwerk);
    }
}

void LocationController::ShowDetailInfo(TTak *tak, bool editMode)
{
    if (context_.DetailInfo == nullptr) {
        return;
    }
    TZelmarObject *toEdit = nullptr;
    const std::int32_t result = context_.DetailInfo->ShowDetailInfo(
        *Netwerk, ActiveSheet, tak, ActiveResultaat, editMode, toEdit);
    if (result == 1 && toEdit != nullptr) {
        EditOneZelmarObject(toEdit, FindPresentatieOnSheet(*toEdit, ActiveSheet), true,
                            NetwerkMode == nmEdit || !CurrentOptions().EditVerhindering);
    }
}

void LocationController::MDetailInfo()
{
    ShowDetailInfo(nullptr, NetwerkMode == nmEdit);
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MGrafiekAlgemeen()
{
    if ((ActiveResultaat == bTemp || ActiveResultaat == bStroom) &&
        context_.ResultViews != nullptr) {
        TTak *clicked = context_.ResultViews->ShowGrafiek(*Netwerk, ActiveSheet, ActiveResultaat,
                                                          NetwerkMode == nmResult);
        if (clicked != nullptr && IsObjectVisibleOnSheet(clicked, ActiveSheet)) {
            ClearSelection(*Netwerk, ActiveSheet, CurrentOptions().SelecteerMode);
            clicked->Selected = true;
            DrawNetwork();
            MZoomGeselecteerd();
        }
    }
    AbleNetworkActionsAndStatusBar(false);
}

} // namespace kelvo
