#pragma once

// The analysis dialogs of one circuit that the location window opens: the daily load cycle, the
// emergency current, the step load and the sensitivity of the rating. Each is shown modally on a
// copy of the location made for that showing (its environment with the circuit list collected,
// and the copy of the circuit); only the daily cycle writes into the location itself, its week
// cycle. The program shows widgets, tests scripted fakes.

#include "model/data.h"

namespace kelvo {

class AnalysisDialogPort {
public:
    virtual ~AnalysisDialogPort() = default;
    // True when the dialog stored a different week cycle in weekcyclus.
    virtual bool DagcyclusForm(TOmgeving &omgeving, TCircuit &circuit, TWeekarray &weekcyclus) = 0;
    virtual void NoodstroomForm(TOmgeving &omgeving, TCircuit &circuit) = 0;
    virtual void StapbelastingForm(TOmgeving &omgeving, TCircuit &circuit) = 0;
    virtual void GevoeligheidsForm(TOmgeving &omgeving, TCircuit &circuit) = 0;
};

} // namespace kelvo
