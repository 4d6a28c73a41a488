#pragma once

// The texts of the detail results window of one branch: the result text beside its page and
// the full "Details" report shown in the text viewer.

#include "model/data.h"

#include <vector>

namespace kelvo {

// The branches the detail window steps through: every branch of the location, in list order,
// that is selected and visible on the sheet.
std::vector<TTak *> DetailBrowseList(const TNetwerk &aNetwerk, const TSheet *aSheet);

// True when the branch is a circuit (heat sources and measuring points included) whose results
// hold the kind, and the kind is temperatures or maximum currents: only then is there a result
// text and a report.
bool HasDetailResults(const TTak &aTak, TBerekening aBerekening);

// The result text: for a heat source or measuring point its temperature; for a cable circuit
// the current, the layer temperatures (with the three phases when all are above 0), and the
// electrical data, losses and thermal resistances above 0. Empty without results of the kind.
TStringList DetailResultaatTekst(const TTak &aTak, TBerekening aBerekening);

// The "Details" report of a circuit; empty without results of the kind.
TStringList DetailRapport(const TTak &aTak, TBerekening aBerekening);

} // namespace kelvo
