#pragma once

// A location file read for a test of the transient studies, with a solver whose messages are
// kept, and its circuits found by name.

#include "locationfile/loadnetwerk.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/dynamisch.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvo::testlocation {

struct Location {
    std::unique_ptr<TNetwerk> net;
    std::vector<std::string> messages;
    SolverContext solver{[this](const std::string &text) { messages.push_back(text); }};
    TCircuit *Named(const std::string &name)
    {
        for (TCircuit *c : net->Omgeving->CircuitList) {
            if (c->Naam == name) {
                return c;
            }
        }
        return nullptr;
    }
};

inline std::unique_ptr<Location> Load(const std::string &path)
{
    auto l = std::make_unique<Location>();
    l->net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    EXPECT_GE(LoadNetwerk(*l->net, path, messages, warnings), 0) << path;
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    CollectCircuits(*l->net);
    return l;
}

// The emergency currents of the circuit for 1 .. hours hours after `before` A, each hour's; empty
// (and a failed expectation) where the calculation refuses.
inline std::vector<double> EmergencyCurrents(Location &l, TCircuit &circuit, std::int32_t before,
                                             std::int32_t hours)
{
    DynamischContext context;
    std::vector<std::int32_t> uur;
    std::vector<double> currents;
    double last = 0.0;
    const bool sound = BerekenNoodstroom(l.solver, context, *l.net->Omgeving, circuit, before,
                                         hours, uur, currents, last);
    EXPECT_TRUE(sound) << (l.messages.empty() ? "" : l.messages.front());
    EXPECT_EQ(currents.size(), static_cast<std::size_t>(hours));
    if (!sound || currents.size() != static_cast<std::size_t>(hours)) {
        currents.clear();
    }
    return currents;
}

} // namespace kelvo::testlocation
