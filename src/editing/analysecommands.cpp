// The analysis commands of the location window: the daily cycle, the emergency current, the
// step load and the sensitivity of one cable circuit.
//
// The dialogs calculate on a copy of the location, so that the location's own circuits keep
// their results, depths, positions and the environment its resistivities whatever the dialogs
// try; only the daily cycle's "Bewaren" writes into the location (its week cycle).

#include "editing/locationcontroller.h"
#include "model/free.h"
#include "model/kopie.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "rating/kabel.h"

namespace kelvo {

void LocationController::RunAnalyse(const std::function<void(TOmgeving &, TCircuit &)> &show)
{
    TTak *tak = nullptr;
    if (context_.Analyses == nullptr || Netwerk == nullptr ||
        !GetSingleSelectedTak(*Netwerk, ActiveSheet, tak)) {
        return;
    }
    auto *circuit = dynamic_cast<TCircuit *>(tak);
    // The transient model knows cables only: heat sources and measuring points have none.
    if (circuit == nullptr || !IsKabelCircuit(*circuit)) {
        return;
    }
    auto kopie = NieuwNetwerk();
    CopyWholeNetwerk(*Netwerk, *kopie, true);
    auto *circuitKopie = dynamic_cast<TCircuit *>(circuit->CopyObject);
    if (circuitKopie != nullptr) {
        CollectCircuits(*kopie);
        show(*kopie->Omgeving, *circuitKopie);
    }
    ClearNetwerk(*kopie);
    FreeNetwerk(kopie);
}

void LocationController::MDagCyclusBerekening(bool QuickStart)
{
    (void)QuickStart;
    bool gewijzigd = false;
    RunAnalyse([&](TOmgeving &omgeving, TCircuit &circuit) {
        gewijzigd = context_.Analyses->DagcyclusForm(omgeving, circuit, Netwerk->Weekcyclus);
    });
    if (gewijzigd) {
        NetwerkChanged(ncResultaatBlijft);
    }
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MNoodstroomBerekening(bool QuickStart)
{
    (void)QuickStart;
    RunAnalyse([this](TOmgeving &omgeving, TCircuit &circuit) {
        context_.Analyses->NoodstroomForm(omgeving, circuit);
    });
}

void LocationController::MStapbelastingBerekening(bool QuickStart)
{
    (void)QuickStart;
    RunAnalyse([this](TOmgeving &omgeving, TCircuit &circuit) {
        context_.Analyses->StapbelastingForm(omgeving, circuit);
    });
}

void LocationController::MGevoeligheidsBerekening(bool QuickStart)
{
    (void)QuickStart;
    RunAnalyse([this](TOmgeving &omgeving, TCircuit &circuit) {
        context_.Analyses->GevoeligheidsForm(omgeving, circuit);
    });
}

} // namespace kelvo
