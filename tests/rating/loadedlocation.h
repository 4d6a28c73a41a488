#pragma once

// A location file read for a test of the transient studies, with a solver whose messages are
// kept, and its circuits found by name.

#include "locationfile/loadnetwerk.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"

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

} // namespace kelvo::testlocation
