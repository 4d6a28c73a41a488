// Circuits in a wide duct bank that conducts better than the soil, where the bank's factor for the
// soil beyond it is bounded so that equally heated cables stay below the soil everywhere: a
// circuit among others, however lightly loaded they are, is rated no higher than alone. (The
// bound once gave all heat one factor: a small cable beside a large one, counted as heated
// alike, lowered the correction of the large cable's own heat and raised its rating above that
// of the cable alone, by 4.6 % beside one small three-core cable and by 0.95 % for a small
// cable among five circuits of one current.) And a bank beside a heat source outside it rates
// no lower than no bank.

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
std::map<std::string, double>
PermissibleCurrents(const std::string &path, const std::string &alone = {}, bool withBank = true)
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
    net->Omgeving->Buisbank.Aanwezig = net->Omgeving->Buisbank.Aanwezig && withBank;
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

namespace kelvo {
namespace {

// Two equally loaded flat circuits in a wide bank of 1.88 in soil of 2.35, the light one heated
// mostly by a heat source of 100 W/m just outside the bank's corner (seed 31, case 16828 of the
// location sweep): the bank carries the source's heat away from the side that faces it, so the
// circuits rate no lower than without the bank. (The soil's term everywhere for the source's heat
// rated them at 79.08 A against 79.40 A without the bank.)
TEST(DuctBankNeighbours, ABetterBankBesideAHeatSourceRatesNoLowerThanNoBank)
{
    const std::string path =
        std::string(KELVO_TEST_DATA_DIR) + "/rating/duct_bank_source_beside.kln";
    const auto withBank = PermissibleCurrents(path);
    const auto withoutBank = PermissibleCurrents(path, {}, false);
    for (const char *name : {"C1", "C2"}) {
        ASSERT_EQ(withBank.count(name), 1u) << name;
        EXPECT_GT(withoutBank.at(name), 0.0) << name;
        EXPECT_GE(withBank.at(name), withoutBank.at(name) * (1.0 - 1e-6))
            << name << ": " << withBank.at(name) << " A in the bank, " << withoutBank.at(name)
            << " A without it";
    }
}

} // namespace
} // namespace kelvo
