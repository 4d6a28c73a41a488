#pragma once

// Sheath eddy-current loss factors of two circuits of single-core cables in flat formation lying
// side by side: the single-circuit factor corrected by three factors read from tables (F1 by m and
// d/2s, F2 by s/a, F3 by m, s/a and d/2s).
//
// Symbols: Rs sheath resistance and R conductor a.c. resistance (Ohm/m), m = omega/Rs * 1e-7,
// s the axial spacing within a circuit, a the gap between the two circuits (first circuit's
// third cable to the second circuit's first cable) and d the mean sheath diameter (all mm).
// Cable positions 1..6 number the six cables of the pair from the first circuit's cable 1 to the
// second circuit's cable 3.
//
// Every function is pure: it reads only its arguments and constant tables.

#include "model/data.h"
#include "model/vocab.h"

#include <algorithm>

namespace kelvo {

// The eddy-current formulas of IEC 60287-1-1 and the two-circuit formula here take further terms
// (Delta1 and Delta2, the (beta1 t)^4 term, the tables' corrections) from m = 0.1 on and leave
// them out below: read as written the factors jump there, and a cable whose sheath temperature
// brings m there has no steady state (its losses switch with every step of its solve). Over m
// from 0.098 to 0.102 (about 5 K of a sheath's temperature) each factor runs from its value
// without the terms to its value with them, through the larger of the two at 0.1: continuous,
// never below the formula's value, and that value itself outside the band.
inline constexpr double EddyCorrectionsFrom = 0.1;
inline constexpr double EddyCorrectionsBand = 0.002;

// A formula that changes form at x = at, `below` its value by the form below and `above` by the
// form above, across that step: over at - band to at + band from the one to the other through the
// larger of the two at `at`, each form's own value outside the band (the skin effect's forms of
// IEC 60287-1-1 too, whose ends differ by up to 1 %).
inline double AcrossFormulaStep(double below, double above, double x, double at, double band)
{
    if (x < at) {
        const double in = std::clamp((x - (at - band)) / band, 0.0, 1.0);
        return below + in * std::max(above - below, 0.0);
    }
    const double out = std::clamp((at + band - x) / band, 0.0, 1.0);
    return above + out * std::max(below - above, 0.0);
}

inline double AcrossEddyCorrectionsStep(double without, double with, double m)
{
    return AcrossFormulaStep(without, with, m, EddyCorrectionsFrom, EddyCorrectionsBand);
}

// Loss factors lambda1'' [1..3] of the three cables of the calculated circuit. phases1 is the
// phase sequence of the circuit on the left, phases2 of the one on the right; circuitPosition 0:
// the calculated circuit is the left one, any other value: the right one. gs and E are the
// sheath-thickness factor and the extra term of the single-circuit formula. The tables are read
// with m, d/2s and s/a held inside their ranges (an s/a of 1 or more, a of 0 included), and the
// step at m = 0.1 crossed as AcrossEddyCorrectionsStep says, so the factors are continuous in
// every argument but at m = 1 (where the term E begins, some 1E-5 of a factor).
TLambdaArray EddyLossTwoCircuitsFlat(TPhaseSequence phases1, TPhaseSequence phases2,
                                     int circuitPosition, double Rs, double R, double m, double s,
                                     double a, double d, double gs, double E);

// Correction factor F1 for cable position 1..6 (bilinear in m and d/2s). 1 outside the table
// (m < 0.1, m >= 3.0, d/2s < 0.1, d/2s >= 0.5). A position outside 1..6 raises RangeError.
double TwoCircuitFactorF1(int position, double m, double d2s);

// Correction factor F2 for cable position 1..6 (linear in s/a); the table depends on whether
// both circuits have the same phase sequence. 1 outside 0.1 <= s/a < 1.0.
double TwoCircuitFactorF2(int position, TPhaseSequence phases1, TPhaseSequence phases2, double sa);

// Correction factor F3 for cable position 1..6 (trilinear in m, s/a and d/2s). Only some planes
// of these tables are known; an unknown plane counts as one of 1 (no further correction), and so
// does s/a = 0 (circuits far apart), so that F3 goes linearly from a known plane to 1 at the
// planes beside it. Outside 0.1 <= m < 3.0, 0 <= s/a < 1.0, 0.1 <= d/2s < 0.5, F3 = 1.
double TwoCircuitFactorF3(int position, TPhaseSequence phases1, TPhaseSequence phases2, double m,
                          double sa, double d2s);

} // namespace kelvo
