#pragma once

// A step of the current worked out on its own, as IEC 60853-2 has it: the network of the cable as
// it is at the permissible current (its two loops, the duct's air and wall at their resistance
// there), the ground's line sources of every cable with their images, and the conductor's losses
// following its temperature, marched on a fine grid by superposition of the steps of the losses.
// It shares with the program only the steady states it starts from and the cable's network at the
// rating, not the course of a step: what the step load and the emergency current give must never
// lie below it. For locations whose cable circuits step together, without drying. Used by the
// location sweep.

#include "model/data.h"
#include "rating/reken.h"

#include <cstdint>
#include <string>

namespace kelvo::networkstep {

struct StepEnd {
    bool Ok = false;
    double Conductor = 0.0;     // the studied conductor at the end of the step (degC)
    double Permissible = 0.0;   // the permissible current (A)
    double AtPermissible = 0.0; // the conductor at it (degC)
    double Before = 0.0;        // the conductor in the steady state before the step (degC)
    std::string Problem;        // why there is none
};

// The conductor of the circuit's studied cable `hours` hours after every cable circuit steps from
// `before` to `after` A (from the steady state at `before`).
StepEnd AfterStep(SolverContext &solver, TOmgeving &omgeving, TCircuit &circuit, double before,
                  double after, std::int32_t hours);

} // namespace kelvo::networkstep
