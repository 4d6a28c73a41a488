#pragma once

// Calculating a whole location: the environment's circuit list is rebuilt from the location's
// branches, every circuit is solved (alone, or all together with mutual heating) and the result
// flags are set on each circuit and on the location.
//
// Both calculations write the same values of a circuit, so a run that goes ahead leaves the
// flag of its own kind only: the other one's (bTemp or bStroom) leaves every circuit it solved
// and the location. A refused run touches nothing; deleted circuits keep what they had.
//
// The solver's own messages go to the message sink of the context; the refusals of these
// entries go to the Errors list for the caller to show. Within one call every distinct solver
// message is shown once.

#include "model/calc.h"
#include "model/data.h"
#include "rating/reken.h"

#include <cstdint>
#include <string>

namespace kelvo {

// Why circuits in this environment are not calculated at all, or empty when they are: cables in
// a trough above the ground ("Circuits in bovengrondse geul worden tijdelijk niet berekend.").
// The location's commands and the analyses' calculation entries refuse with this same text.
std::string RefusedEnvironment(const TOmgeving &omgeving);

// What a reader of the location's results must be told beside them, one line each: the circuits
// the reader left out (no circuit is calculated without their heat), and the circuits held at a
// current that takes them past their limit in a maximum-current calculation, with the excess.
TStringList ResultCaveats(const TNetwerk &aNetwerk);

// Clears the environment's circuit list and appends every circuit of the location (heat
// sources and measuring points included) that is not deleted, in list order.
void CollectCircuits(TNetwerk &aNetwerk);

// Temperatures of every circuit at its current. aSheet, Heatmap, CalculationOptions and
// Warnings are accepted for the callers and not read. MaxStroom is true when the
// maximum-current calculation asks this for a circuit whose current is locked: the circuits
// are then flagged bStroom and the location is not flagged. True when every circuit was solved.
bool CalculateTemperatures(SolverContext &context, TNetwerk &aNetwerk, TSheet *aSheet,
                           std::uint8_t Heatmap, TCalculationOptions CalculationOptions,
                           TStringList &Errors, TStringList &Warnings, bool MaxStroom);

// Permissible current of every circuit. aSheet, Heatmap, CalculationOptions and Warnings are
// only handed on for a single circuit whose current is locked. True when every circuit was
// solved.
bool CalculateMaxCurrents(SolverContext &context, TNetwerk &aNetwerk, TSheet *aSheet,
                          std::uint8_t Heatmap, TCalculationOptions CalculationOptions,
                          TStringList &Errors, TStringList &Warnings);

} // namespace kelvo
