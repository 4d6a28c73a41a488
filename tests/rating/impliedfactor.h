#pragma once

// The cyclic rating factor that a circuit's own step response implies: IEC 60853-2 takes the
// conductor's response to a step of the losses, per unit of its final rise, at whole hours 0 .. 6,
// and gives for a profile of squared per-unit currents Y (mean mu) the factor
//
//     M = 1 / sqrt(sum over j = 0 .. 5 of Y(i - j) (R(j + 1) - R(j)) + mu (1 - R(6)))
//
// at the hour i where it is smallest. The daily cycle computes its factor from responses of its
// own; the step load is another calculation of the same cable in the same ground, so the two
// factors must agree. Used by the transient tests and the location sweep.

#include "model/data.h"
#include "rating/dynamisch.h"
#include "rating/reken.h"

#include <array>
#include <cstdint>
#include <string>

namespace kelvo::impliedfactor {

// R(h) for h = 0 .. 6 hours.
using HourlyResponse = std::array<double, HistorieUren + 1>;

// IEC 60853-2's factor of the response for the profile (percent per hour) over its days.
double CyclicFactor(const HourlyResponse &R, const TUurTabel &profile, std::int32_t days);

struct StepResponse {
    bool Ok = false;
    HourlyResponse R{};
    double Before = 0.0; // the current before the step and after it (A)
    double After = 0.0;
    std::string Problem; // why there is none
    // None because one cable of the circuit is the hottest before the step and another one at
    // its end: the circuit's course (its hottest conductor) is then no one cable's response.
    bool Mixed = false;
    // Of GoverningCableOff: another cable of the circuit is clearly the hottest at one of the
    // whole hours after the step, though not before it nor at its end. The circuit's course
    // (its hottest conductor at every hour, what the step load gives) then leaves the governing
    // cable for one that cools more slowly, and the factor over it is the governing cable's
    // neither.
    bool Overtaken = false;
};

// The conductor's response of the studied circuit when its current (and that of every cable
// circuit that steps with it) is switched off after it carried its permissible current (rounded
// down to whole amperes): (theta(0) - theta(h)) / (theta(0) - theta without the current). After
// the step there are no losses that could follow the temperature, so the curve is the response of
// the cable and the ground with the thermal resistances of the rating: what the cyclic factor at
// the permissible current rests on. Of a circuit of single-core cables only where the cable that
// governs at the rating is also the hottest without current (else Mixed).
StepResponse SwitchingOff(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit);

// The switching off of SwitchingOff worked out on its own (networkstep), each cable of the
// circuit followed on its own: the response of the cable that is the circuit's hottest at the
// permissible current, the factor the cycle at that current rests on wherever another cable is
// the hottest in the hours after the step (Overtaken).
StepResponse GoverningCableOff(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit);

// The response to a step from no current to a small one (whole amperes), per unit of the steady
// rise at that current: the resistance of the conductor barely follows its temperature, but
// whatever changes with the temperature (the air in a duct conducts better when warm) is taken at
// the temperatures of that small current.
StepResponse SmallStep(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit,
                       std::int32_t current);

} // namespace kelvo::impliedfactor
