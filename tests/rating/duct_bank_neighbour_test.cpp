// Circuits in a wide duct bank that conducts better than the soil, where the bank's factor for the
// soil beyond it is bounded so that equally heated cables stay below the soil everywhere: a
// circuit among others, however lightly loaded they are, is rated no higher than alone. (The
// bound once gave all heat one factor: a small cable beside a large one, counted as heated
// alike, lowered the correction of the large cable's own heat and raised its rating above that
// of the cable alone, by 4.6 % beside one small three-core cable and by 0.95 % for a small
// cable among five circuits of one current.)

#include "locationfile/loadnetwerk.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// The permissible current of every circuit of the location, with only the circuit `alone` left
// when it is named.
std::map<std::string, double> PermissibleCurrents(const std::string &path,
                                                  const std::string &alone = {})
{
    auto net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    EXPECT_GE(LoadNetwerk(*net, path, messages, warnings), 0) << path;
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    if (!alone.empty()) {
        std::vector<std::unique_ptr<TTak>> kept;
        for (auto &tak : net->TakLijst) {
            const auto *c = dynamic_cast<const TCircuit *>(tak.get());
            if (c == nullptr || c->Naam == alone) {
                kept.push_back(std::move(tak));
            }
        }
        net->TakLijst = std::move(kept);
    }
    std::vector<std::string> said;
    SolverContext context([&said](const std::string &text) { said.push_back(text); });
    TStringList errors;
    EXPECT_TRUE(
        CalculateMaxCurrents(context, *net, nullptr, 0, GlobalOptions->Calc, errors, warnings))
        << path << (said.empty() ? std::string() : ": " + said.front());
    std::map<std::string, double> currents;
    for (const TCircuit *c : net->Omgeving->CircuitList) {
        currents[c->Naam] = c->Current_runtime;
    }
    return currents;
}

TEST(DuctBankNeighbours, ACircuitAmongLighterOnesIsRatedNoHigherThanAlone)
{
    // Banks of 1108 x 166 and 2352 x 272 mm of 0.6 and 1.5 K.m/W in soil of 2.65 and 3.
    for (const char *file : {"duct_bank_weak_neighbour.kln", "duct_bank_unequal_six.kln"}) {
        SCOPED_TRACE(file);
        const std::string path = std::string(KELVO_TEST_DATA_DIR) + "/rating/" + file;
        const auto together = PermissibleCurrents(path);
        ASSERT_GE(together.size(), 2u);
        for (const auto &[name, current] : together) {
            const auto alone = PermissibleCurrents(path, name);
            ASSERT_EQ(alone.count(name), 1u) << name;
            EXPECT_GT(current, 0.0) << name;
            EXPECT_LE(current, alone.at(name) * (1.0 + 1e-6))
                << name << ": " << current << " A among the others, " << alone.at(name)
                << " A alone";
        }
    }
}

} // namespace
} // namespace kelvo
