#pragma once

// What the tests of the two calculators share: a circuit as a take-over reads it, and the check
// that a label shows a finite number or nothing.

#include "model/data.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

namespace kelvo::testutil {

// A cable circuit added to the branches of the location, alive without presentations, with its
// own cable type and the configuration given; the test sets the rest.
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

// True for an empty label, for one of the words given and for the text of a finite number ("."
// as decimal separator), never for "nan" or "inf".
inline bool IsEmptyOrFiniteText(const std::string &text,
                                std::initializer_list<const char *> words = {})
{
    if (text.empty()) {
        return true;
    }
    for (const char *word : words) {
        if (text == word) {
            return true;
        }
    }
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

} // namespace kelvo::testutil
