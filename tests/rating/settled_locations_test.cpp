// Locations where the steps of a cable's own solve once stopped short of a steady state, or had
// none, while the calculation passed:
// - a location and its mirror image rate alike where drying is avoided in a duct bank and lightly
//   loaded circuits have their ducts at the temperature the ground may reach: their own heat is a
//   small part of their ducts' rise, so their currents answer the rise their neighbours give them
//   many times over. (The per-cable steps of the ratings stopped at the solver's tolerance once,
//   and the coupled passes could not carry the rises on past where those steps stopped: a 4 x 150
//   mm² circuit at 75.528 A in one, 75.537 A in its image, 1.1E-4 apart.)
// - two equally loaded flat circuits of lead-sheathed 150 kV cables side by side, whose middle
//   cables' sheaths put m of the two-circuit eddy-current formula at 0.1, where that formula once
//   jumped: their solves switched between the two factors at every step until the steps ran out,
//   and the last step was taken as the result (943.174 A); now they settle, and the temperatures
//   at the rated current bring the governing conductors to their limit.

#include "locationfile/loadnetwerk.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

std::unique_ptr<TNetwerk> Load(const std::string &file)
{
    const std::string path = std::string(KELVO_TEST_DATA_DIR) + "/rating/" + file;
    auto net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    EXPECT_GE(LoadNetwerk(*net, path, messages, warnings), 0) << path;
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    return net;
}

// Rates (or with `temperatures` solves) the location; what the solver said.
std::vector<std::string> Calculate(TNetwerk &net, bool temperatures)
{
    std::vector<std::string> said;
    SolverContext context([&said](const std::string &text) { said.push_back(text); });
    TStringList errors;
    TStringList warnings;
    const bool ok =
        temperatures
            ? CalculateTemperatures(context, net, nullptr, 0, GlobalOptions->Calc, errors, warnings,
                                    false)
            : CalculateMaxCurrents(context, net, nullptr, 0, GlobalOptions->Calc, errors, warnings);
    EXPECT_TRUE(ok) << (said.empty() ? std::string() : said.front());
    said.insert(said.end(), errors.begin(), errors.end());
    return said;
}

std::map<std::string, double> RatedCurrents(const std::string &file)
{
    auto net = Load(file);
    Calculate(*net, false);
    std::map<std::string, double> currents;
    for (const TCircuit *c : net->Omgeving->CircuitList) {
        currents[c->Naam] = c->Current_runtime;
    }
    return currents;
}

TEST(SettledLocations, LightCircuitsAtTheirDuctLimitRateAsTheirMirrorImages)
{
    // Five circuits of 12/20 kV to 0.6/1 kV in a duct bank of 1.2 K.m/W in soil of 1.65, the
    // ducts' outer surface limited to 35 degC in ground of 23 degC.
    const auto base = RatedCurrents("duct_bank_avoid_drying_light.kln");
    const auto mirrored = RatedCurrents("duct_bank_avoid_drying_light_mirrored.kln");
    ASSERT_EQ(base.size(), 5u);
    ASSERT_EQ(mirrored.size(), base.size());
    for (const auto &[name, current] : base) {
        ASSERT_EQ(mirrored.count(name), 1u) << name;
        const double image = mirrored.at(name);
        EXPECT_GT(current, 30.0) << name;
        EXPECT_LE(std::abs(current - image), 1e-5 * std::max(current, image))
            << name << ": " << current << " A, mirrored " << image << " A";
    }
}

TEST(SettledLocations, FlatPairsWhoseSheathsMeetTheEddyFormulasStepSettle)
{
    auto net = Load("flat_pairs_eddy_step.kln");
    EXPECT_TRUE(Calculate(*net, false).empty());
    const std::vector<TCircuit *> &circuits = net->Omgeving->CircuitList;
    ASSERT_EQ(circuits.size(), 2u);
    const double rated = circuits[0]->Current_runtime;
    EXPECT_GT(rated, 900.0);
    for (TCircuit *c : circuits) {
        EXPECT_EQ(c->Current_runtime, rated) << c->Naam;
        EXPECT_NEAR(c->ThetaCond[0], 90.0, 0.01) << c->Naam;
        c->Stroom = rated;
    }
    EXPECT_TRUE(Calculate(*net, true).empty());
    for (const TCircuit *c : circuits) {
        EXPECT_NEAR(c->ThetaCond[0], 90.0, 0.01) << c->Naam;
    }
}

} // namespace
} // namespace kelvo
