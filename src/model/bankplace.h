#pragma once

// Where a circuit that a repair moved into the duct bank goes: the nearest place in the bank
// where its cables lie clear of the other circuits'.

#include "model/repairtell.h"

#include <vector>

namespace kelvo {

// Moves the circuit, which lies within the duct bank of the location's environment, to the place
// in the bank nearest to (fromX, fromDepth) where its cables overlap no cable of another circuit
// of the location (not deleted), and brings its phase positions along; a move is logged in its
// Notitie. Stays where it is when it already lies clear, when the environment is not buried or
// has no duct bank, or when the bank has no such place (the overlap is then told as such). True
// when it moved.
bool PlaceClearInBuisbank(TNetwerk &netwerk, TCircuit &circuit, double fromX, double fromDepth);

// PlaceClearInBuisbank for each circuit given that is still in the location and that its repair
// moved, in the order given, each from where it was read: so that a reader or a paste does not
// leave one circuit on another.
void PlaceRepairedClearInBuisbank(TNetwerk &netwerk, const std::vector<RepairedCircuit> &repaired);

} // namespace kelvo
