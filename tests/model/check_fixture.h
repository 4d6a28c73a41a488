#pragma once

// The fixtures the tests of the checks share: phrases with a decimal point, and a circuit that
// passes every check.

#include "base/localesettings.h"
#include "model/check.h"
#include "model/data.h"
#include "model/nieuw.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kelvo {

// Every number in the phrases is written with a decimal point.
class CheckTestBase : public testing::Test {
protected:
    ScopedLocaleSettings locale{WithDecimalSeparator('.')};
};

// A buried three-core cable circuit that passes every check.
class CircuitCheckTest : public CheckTestBase {
protected:
    CircuitCheckTest()
    {
        omgeving->Lay = lBurriedNoDrying;
        circuit->Nr = 12;
        circuit->Naam = "A";
        circuit->Kabeltype->Naam = "XLPE 3x240";
        circuit->Kabeltype->n_cond = 3;
        circuit->Kabeltype->A_cond = 240;
        circuit->Kabeltype->D_ext = 100;
        circuit->Depth[0] = 1000;
        circuit->Stroom = 300;
    }

    bool Check(bool repair, std::int32_t kind = ckVanCircuit)
    {
        return CheckCircuit(circuit.get(), *omgeving, kind, report, repair);
    }

    // The phrases after the circuit's head.
    std::string Phrases() const
    {
        // A check with nothing to say leaves the report empty, without the description.
        const std::string head = "Circuit A [12]: ";
        return report.empty()             ? std::string()
               : report.starts_with(head) ? report.substr(head.size())
                                          : "<" + report + ">";
    }

    std::unique_ptr<TNetwerk> netwerk = NieuwNetwerk();
    TOmgeving *omgeving = netwerk->Omgeving.get();
    std::unique_ptr<TCircuit> circuit = CreateCircuit(nullptr);
    std::string report;
};

} // namespace kelvo
