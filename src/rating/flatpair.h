#pragma once

// The eddy-current correction of two circuits of single-core cables in flat formation side by
// side (IEC 60287-1-2's tables, iec1_2.h) as a calculated circuit of a location gets it: which
// circuits of the environment it pairs with, how far the tables' picture of the pair holds
// there, and the sheath eddy-current loss factors that follow.
//
// The tables describe two equally loaded circuits of one cable type, in flat formation, with
// sheaths that carry no circulating current (a non-ideally cross-bonded circuit takes the tables'
// eddy currents as a cross-bonded one, its circulating current on top), in one horizontal row, at
// one spacing, a gap of at most five spacings apart, and no other current nearby. Only circuits
// that carry current count: measuring points and heat sources never change a cable's losses. Where
// the picture holds a little less, the factors move from the pair's towards the single circuit's or
// towards the safe side continuously, so that moving a cable a little never makes them jump:
// - the pair's correction holds in full up to a gap of five spacings and fades to the single
//   circuit's formula at ten; in full up to a depth difference of a tenth of a spacing and fades
//   out at half a spacing;
// - where the two spacings differ, each cable gets the larger of the pair's factors at either
//   spacing; outside the tables' ranges of m, d/2s and s/a the tables' edge values hold;
// - every other circuit that carries current within five spacings of the calculated circuit
//   (fading out at ten), and the part of a partner that the tables do not describe (lying off
//   the row), take each cable towards the larger of the pair's and the single circuit's factors;
//   with two partners at once (a circuit between two others) the factors are the largest of
//   the single circuit's and each pair's.

#include "model/data.h"

#include <vector>

namespace kelvo {

// How the calculated circuit in `slot` of the environment's circuit list stands towards the
// correction: `pairing` how fully it forms a pair (0 none, 1 a pair in full), `doubt` how far
// other currents close by take its factors to the safe side (0 none, 1 fully), and the circuits
// that cause the doubt. A slot out of range, a circuit that is not of single-core cables in flat
// formation with sheaths bonded at one point, cross-bonded (ideally or not) or not bonded, or an
// environment whose circuits are not equally loaded pairs with nothing.
struct FlatPairStanding {
    double pairing = 0.0;
    double doubt = 0.0;
    std::vector<const TCircuit *> doubtedBy;
};
FlatPairStanding FlatPairStandingOf(const TOmgeving &environment, int slot);

// The eddy-current loss factors lambda1'' [1..3] of the calculated circuit in `slot` (spacing s,
// mean sheath diameter d, Rs, R, m, gs and E as for the single-circuit formula), given the
// single-circuit formula's factors `single`: those factors themselves where the circuit pairs
// with nothing.
TLambdaArray FlatPairEddyFactors(const TOmgeving &environment, int slot, const TLambdaArray &single,
                                 double Rs, double R, double m, double s, double d, double gs,
                                 double E);

} // namespace kelvo
