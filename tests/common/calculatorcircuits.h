#pragma once

// Circuits for the tests of the two calculators, which read only what a take-over needs: a
// cable circuit added to the branches of a location, alive without presentations, with its own
// cable type and the configuration given; the test sets the rest.

#include "model/data.h"

#include <memory>

namespace kelvo::testutil {

inline TCircuit &AddCalculatorCircuit(TNetwerk &netwerk, std::int32_t nCond, TCableConfig config,
                                      bool selected)
{
    auto circuit = std::make_unique<TCircuit>();
    circuit->Kabeltype = std::make_unique<TKabeltype>();
    circuit->Kabeltype->n_cond = nCond;
    circuit->CableConfig = config;
    circuit->ForceUndeleted = true;
    circuit->Selected = selected;
    TCircuit &ref = *circuit;
    netwerk.TakLijst.push_back(std::move(circuit));
    return ref;
}

} // namespace kelvo::testutil
