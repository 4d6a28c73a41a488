// A location and its mirror image rate alike where drying is avoided in a duct bank and lightly
// loaded circuits have their ducts at the temperature the ground may reach: their own heat is a
// small part of their ducts' rise, so their currents answer the rise their neighbours give them
// many times over. (The per-cable steps of the ratings stopped at the solver's tolerance once,
// and the coupled passes could not carry the rises on past where those steps stopped: a 4 x 150
// mm² circuit at 75.528 A in one, 75.537 A in its image, 1.1E-4 apart.)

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
#include <string>
#include <vector>

namespace kelvo {
namespace {

std::map<std::string, double> RatedCurrents(const std::string &file)
{
    const std::string path = std::string(KELVO_TEST_DATA_DIR) + "/rating/" + file;
    auto net = NieuwNetwerk();
    TStringList messages;
    TStringList warnings;
    EXPECT_GE(LoadNetwerk(*net, path, messages, warnings), 0) << path;
    if (!GlobalOptions) {
        CreateDefaultOptions();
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

TEST(MirrorLocations, LightCircuitsAtTheirDuctLimitRateAsTheirImages)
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

} // namespace
} // namespace kelvo
