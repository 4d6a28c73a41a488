#include "reports/toelaatbaar.h"

#include "model/kopie.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <cmath>

namespace kelvo {

namespace {

// A copy of the location (with the presentations that place its circuits on their sheets), with
// the copy of each source circuit asked for.
struct Kopie {
    std::unique_ptr<TNetwerk> Netwerk = NieuwNetwerk();
    std::map<const TCircuit *, TCircuit *> Circuits;
};

Kopie KopieVan(TNetwerk &aNetwerk, const std::vector<const TCircuit *> &circuits)
{
    Kopie kopie;
    CopyWholeNetwerk(aNetwerk, *kopie.Netwerk, true);
    for (const TCircuit *circuit : circuits) {
        if (auto *copied = dynamic_cast<TCircuit *>(circuit->CopyObject)) {
            kopie.Circuits[circuit] = copied;
        }
    }
    return kopie;
}

// Runs the maximum-current calculation quietly: the chart shows no message boxes.
bool MaximaleStromen(TNetwerk &aNetwerk)
{
    SolverContext context;
    TStringList errors;
    TStringList warnings;
    const TCalculationOptions options = GlobalOptions ? GlobalOptions->Calc : TCalculationOptions{};
    CollectCircuits(aNetwerk);
    return CalculateMaxCurrents(context, aNetwerk, nullptr, 0, options, errors, warnings);
}

bool Berekend(const TCircuit &circuit)
{
    return circuit.Results != nullptr && circuit.Resultaten.contains(bStroom) &&
           std::isfinite(circuit.Current_runtime) && circuit.Current_runtime > 0.0;
}

} // namespace

std::map<const TCircuit *, double> ToelaatbareStromen(TNetwerk &aNetwerk,
                                                      const std::vector<const TCircuit *> &circuits)
{
    std::map<const TCircuit *, double> stromen;
    if (circuits.empty()) {
        return stromen;
    }
    std::vector<const TCircuit *> locked;
    {
        Kopie kopie = KopieVan(aNetwerk, circuits);
        MaximaleStromen(*kopie.Netwerk);
        for (const auto &[circuit, copied] : kopie.Circuits) {
            if (copied->CurrentLock) {
                locked.push_back(circuit);
            } else if (Berekend(*copied)) {
                stromen[circuit] = copied->Current_runtime;
            }
        }
    }
    // A locked circuit carries its lock in the calculation above; its own permissible current
    // is that with only its lock lifted.
    for (const TCircuit *circuit : locked) {
        Kopie kopie = KopieVan(aNetwerk, {circuit});
        const auto found = kopie.Circuits.find(circuit);
        if (found == kopie.Circuits.end()) {
            continue;
        }
        found->second->CurrentLock = false;
        MaximaleStromen(*kopie.Netwerk);
        if (Berekend(*found->second)) {
            stromen[circuit] = found->second->Current_runtime;
        }
    }
    return stromen;
}

} // namespace kelvo
