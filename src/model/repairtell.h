#pragma once

// Telling repairs.
//
// A reader (and a paste) checks with repair, which may move a circuit, change its ducts or the
// spacing of its cables, or change the trough and duct bank of the environment. Each of these
// changes the rating, so none is made in silence: the caller takes the state before the check
// and afterwards asks for the line that tells what changed.

#include "model/data.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

// What a repair of a circuit can change of where it lies and of what surrounds its cables.
struct CircuitRepairState {
    double X = 0.0;
    double Diepte = 0.0;
    double DductInt = 0.0;
    double DductExt = 0.0;
    double Distance = 0.0;
    double ShorizontalAir = 0.0;
    double SverticalAir = 0.0;
    double Diameter = 0.0; // the outer diameter of its cable type (the size of a heat source)
};
CircuitRepairState GetCircuitRepairState(const TCircuit &circuit);

// Whether the circuit now differs from `before` in something DescribeCircuitRepair tells: a
// buried circuit moved (in air a circuit lies where its arrangement puts it), a size of its
// ducts, the spacing of its cables in ducts, the spacing of a group in air, or its diameter.
bool IsCircuitRepairTold(const TNetwerk &netwerk, const TCircuit &circuit,
                         const CircuitRepairState &before);

// The line that tells it: "<circuit>: verplaatst van (X .., diepte ..) naar (X .., diepte ..)",
// "<label> aangepast van <old> naar <new> mm" for each size changed, and
// "overlapt nu met <circuit>, .." naming the circuits of the location (not deleted, not itself)
// whose cables its cables now overlap, the first maxNames of them and how many more. Empty when
// IsCircuitRepairTold is false.
std::string DescribeCircuitRepair(const TNetwerk &netwerk, const TCircuit &circuit,
                                  const CircuitRepairState &before, std::size_t maxNames = 10);

// A circuit a repair may have changed, with its state before the check.
struct RepairedCircuit {
    const TCircuit *Circuit = nullptr;
    CircuitRepairState Before;
};
// Appends the lines of DescribeCircuitRepair for the circuits given that are still in the
// location, in the order given, but no more than maxLines: then one line with how many more
// circuits were changed. Only the lines shown look for overlaps, so the work grows with the
// location, not with its square.
void AddCircuitRepairLines(const TNetwerk &netwerk, const std::vector<RepairedCircuit> &repaired,
                           TStringList &lines, std::size_t maxLines);

// What a repair of the environment can change of the circuits' surroundings.
struct EnvironmentRepairState {
    TTroughFilling TroughFilling = tfNone;
    std::int32_t BuisbankY = 0;
    std::int32_t BuisbankWidth = 0;
    std::int32_t BuisbankHeight = 0;
};
EnvironmentRepairState GetEnvironmentRepairState(const TOmgeving &omgeving);
// "Omgeving: .." telling a trough filling read as another and the sizes of the duct bank
// brought into range; empty when nothing changed.
std::string DescribeEnvironmentRepair(const TOmgeving &omgeving,
                                      const EnvironmentRepairState &before);

} // namespace kelvo
