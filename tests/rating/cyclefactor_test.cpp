// The daily cycle's factor against the factor that the circuit's own step response implies
// (IEC 60853-2's formula over the response of hours 1 to 6): directly in the ground, each cable in
// a duct of its own (of PE, of PVC, filled), all three in one duct, in a duct bank. The two are
// calculations of the same cable in the same ground and must agree; the profile scaled by the
// factor peaks at the maximum conductor temperature.

#include "impliedfactor.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

enum class Laying { Buried, OwnDucts, OneDuct, DuctBank, PipeType, FlatSpacedDucts };

struct Installation {
    const char *name;
    Laying laying;
    TDuctMat duct;
};

void PrintTo(const Installation &i, std::ostream *os)
{
    *os << i.name;
}

// One trefoil of 12/20 kV 1x240 Al cables bonded at both ends, 1000 mm deep in ground of 1.0
// K.m/W: touching, or each cable in a duct of 110/125 mm with the ducts touching, or the three in
// one such duct, or in ducts in a duct bank of 600 x 600 mm of 1.2 K.m/W; or a pipe-type cable
// 1200 mm deep; or a flat 6/10 kV circuit bonded at both ends in ducts 124 mm apart in ground of
// 0.55 K.m/W.
std::unique_ptr<TNetwerk> Location(const Installation &i)
{
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->RhoGround = 1.0;
    if (i.laying == Laying::PipeType) {
        AddCircuit(*net, PipeTypeCable(), cThreeCore, 0.0, 1200.0, 300.0);
        ListAll(*net);
        return net;
    }
    if (i.laying == Laying::FlatSpacedDucts) {
        // Its outer cable the hottest, the middle one's duct the warmest.
        net->Omgeving->RhoGround = 0.55;
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleFlat, 0.0, 1090.0, 300.0);
        c.Bonding = bBothEnds;
        c.Buis.CableInDuct = true;
        c.Buis.DuctMat = i.duct;
        c.Buis.DductInt = 69.0;
        c.Buis.DductExt = 85.0;
        c.Distance = 124.0;
        CalcPhasePositions(c);
        ListAll(*net);
        return net;
    }
    TCircuit &c = AddCircuit(*net, testcables::Xlpe20kV240Al(), cSingleTrefoil, 0.0, 1000.0, 300.0);
    c.Bonding = bBothEnds;
    if (i.laying != Laying::Buried) {
        c.Buis.CableInDuct = true;
        c.Buis.CablesInOneDuct = i.laying == Laying::OneDuct;
        c.Buis.DuctMat = i.duct;
        c.Buis.DductInt = 110.0;
        c.Buis.DductExt = 125.0;
        if (i.laying != Laying::OneDuct) {
            c.Distance = 125.0;
            CalcPhasePositions(c);
        }
    }
    if (i.laying == Laying::DuctBank) {
        net->Omgeving->Buisbank = {true, 1000, 600, 600, 1.2};
    }
    ListAll(*net);
    return net;
}

TUurTabel Profile(const std::vector<double> &day)
{
    TUurTabel p{};
    std::copy(day.begin(), day.end(), p.begin());
    return p;
}

// The default day, one hour at 100 % among hours at 10 %, six hours at 100 % among hours at 20 %,
// and a flat day.
std::vector<std::pair<const char *, TUurTabel>> Profiles()
{
    std::vector<double> peak(24, 10.0);
    peak[18] = 100.0;
    std::vector<double> six(24, 20.0);
    std::fill(six.begin() + 16, six.begin() + 22, 100.0);
    return {{"default day", StandaardDagprofiel()},
            {"one hour", Profile(peak)},
            {"six hours", Profile(six)},
            {"flat", Profile(std::vector<double>(24, 100.0))}};
}

struct Cycle {
    bool ok = false;
    RResultaten r;
    std::vector<std::string> messages;
};

Cycle DailyCycle(TNetwerk &net, const TUurTabel &profile)
{
    Cycle c;
    Capture cap;
    TCircuit &circuit = *net.Omgeving->CircuitList.front();
    BerekenMaximaleStroom(cap.context, *net.Omgeving, false, true, 1.0);
    const double imax = circuit.Current_runtime;
    DynamischContext ctx;
    c.ok = BerekenDagcyclus(cap.context, ctx, *net.Omgeving, circuit, imax, std::nearbyint(imax),
                            profile, ProfielDagen(profile), c.r);
    c.messages = cap.messages;
    return c;
}

double Peak(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

class CycleAgainstStep : public ::testing::TestWithParam<Installation> {};

// Switched off after its permissible current, the circuit cools as the cable and the ground
// answer at the temperatures of its rating, which is where the daily cycle takes its responses:
// the factors agree within about 1 % for every profile (a duct's air and wall belong to the
// cable's fast response, not to the slow ground). A flat formation bonded at both ends in ducts
// is the exception on the safe side: its outer cables' circulating losses heat their ducts' air
// from the first second, and the cycle takes the studied cable's response for its neighbours'
// heat too, so that a short peak's factor may lie up to 2 % below the step's.
TEST_P(CycleAgainstStep, TheFactorIsTheOneItsOwnStepResponseImplies)
{
    auto net = Location(GetParam());
    Capture cap;
    TCircuit &circuit = *net->Omgeving->CircuitList.front();
    const impliedfactor::StepResponse off =
        impliedfactor::SwitchingOff(cap.context, *net->Omgeving, circuit);
    ASSERT_TRUE(off.Ok) << off.Problem;
    for (const auto &[name, profile] : Profiles()) {
        SCOPED_TRACE(name);
        const Cycle c = DailyCycle(*net, profile);
        ASSERT_TRUE(c.ok) << (c.messages.empty() ? "" : c.messages.front());
        const double implied = impliedfactor::CyclicFactor(off.R, profile, 1);
        const double below = GetParam().laying == Laying::FlatSpacedDucts ? 0.02 : 0.01;
        EXPECT_LE(c.r.Mminimum / implied, 1.01) << "M " << c.r.Mminimum << ", implied " << implied;
        EXPECT_GE(c.r.Mminimum / implied, 1.0 - below)
            << "M " << c.r.Mminimum << ", implied " << implied;
        EXPECT_NEAR(Peak(c.r.VirtueleGeleidertemperatuur_graden), 90.0, 0.01);
    }
}

// A step from no current to 60 A implies the same factor where nothing of the cable and its
// surroundings changes with the temperature (in a filled duct the filling conducts as it does
// cold). The air in an empty duct, and the medium in a pipe, conduct better when warm: cold, as
// at 60 A (a step keeps the duct's medium at the air before it while that air warms), the
// cable's fast share is larger and the factor smaller than at the temperatures of the rating, by
// up to 6 % (the cycle's factor up to 6.4 % above the step's: three cables in one PE duct, a peak
// of an hour; 4.0 % with the step's network keeping the rating's air, the rest the cold air the
// step keeps while it warms).
TEST_P(CycleAgainstStep, ASmallStepImpliesTheFactorWhereTheDuctDoesNotChangeWithTemperature)
{
    auto net = Location(GetParam());
    Capture cap;
    TCircuit &circuit = *net->Omgeving->CircuitList.front();
    const impliedfactor::StepResponse small =
        impliedfactor::SmallStep(cap.context, *net->Omgeving, circuit, 60);
    ASSERT_TRUE(small.Ok) << small.Problem;
    const TDuctMat duct = GetParam().duct;
    const bool warmer = GetParam().laying == Laying::PipeType ||
                        (GetParam().laying != Laying::Buried &&
                         (duct == dmPE || duct == dmPVC || duct == dmAsbestos || duct == dmFibre));
    for (const auto &[name, profile] : Profiles()) {
        SCOPED_TRACE(name);
        const Cycle c = DailyCycle(*net, profile);
        ASSERT_TRUE(c.ok);
        const double implied = impliedfactor::CyclicFactor(small.R, profile, 1);
        if (warmer) {
            EXPECT_GE(c.r.Mminimum, implied * (1.0 - 1e-3));
            EXPECT_LE(c.r.Mminimum, implied * 1.07);
        } else {
            EXPECT_NEAR(c.r.Mminimum / implied, 1.0, 0.01)
                << "M " << c.r.Mminimum << ", implied " << implied;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CycleAgainstStep,
    ::testing::Values(Installation{"buried", Laying::Buried, dmNone},
                      Installation{"own_PE_ducts", Laying::OwnDucts, dmPE},
                      Installation{"own_PVC_ducts", Laying::OwnDucts, dmPVC},
                      Installation{"own_filled_ducts", Laying::OwnDucts, dmPEfilled08KmW},
                      Installation{"all_in_one_PE_duct", Laying::OneDuct, dmPE},
                      Installation{"all_in_one_filled_duct", Laying::OneDuct, dmPVCfilledBentonite},
                      Installation{"PE_ducts_in_a_duct_bank", Laying::DuctBank, dmPE},
                      Installation{"pipe_type_cable", Laying::PipeType, dmNone},
                      Installation{"flat_bonded_at_both_ends_in_spaced_ducts",
                                   Laying::FlatSpacedDucts, dmAsbestos}),
    [](const ::testing::TestParamInfo<Installation> &info) {
        return std::string(info.param.name);
    });

// Two equally loaded trefoils, one with its three cables in one duct, the other in ducts of their
// own: the circuit that decides the factor has the factor its step response implies (both
// switched off together), its duct's three cables counted together as one line of heat, as the
// step load counts them.
TEST(CycleAgainstStepOfSeveral, EquallyLoadedCircuitsOneWithItsCablesInOneDuct)
{
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->GelijkbelasteCircuits = true;
    for (const bool one : {true, false}) {
        TCircuit &c = AddCircuit(*net, testcables::Xlpe20kV240Al(), cSingleTrefoil,
                                 one ? 0.0 : 400.0, 1000.0, 300.0);
        c.Buis.CableInDuct = true;
        c.Buis.CablesInOneDuct = one;
        c.Buis.DuctMat = dmPE;
        c.Buis.DductInt = 110.0;
        c.Buis.DductExt = 125.0;
        if (!one) {
            c.Distance = 125.0;
            CalcPhasePositions(c);
        }
    }
    ListAll(*net);
    std::size_t compared = 0;
    for (TCircuit *circuit : net->Omgeving->CircuitList) {
        SCOPED_TRACE(circuit->Naam);
        Capture cap;
        const impliedfactor::StepResponse off =
            impliedfactor::SwitchingOff(cap.context, *net->Omgeving, *circuit);
        ASSERT_TRUE(off.Ok) << off.Problem;
        BerekenMaximaleStroom(cap.context, *net->Omgeving, false, true, 1.0);
        if (std::abs(circuit->ThetaCond[0] - circuit->ThetaCondMax) > 0.05) {
            continue; // the other one governs the rating
        }
        for (const auto &[name, profile] : Profiles()) {
            SCOPED_TRACE(name);
            const double imax = circuit->Current_runtime;
            DynamischContext ctx;
            RResultaten r;
            ASSERT_TRUE(BerekenDagcyclus(cap.context, ctx, *net->Omgeving, *circuit, imax,
                                         std::nearbyint(imax), profile, 1, r));
            if (std::abs(Peak(r.VirtueleGeleidertemperatuur_graden) - circuit->ThetaCondMax) >
                0.05) {
                continue; // the other one reaches its maximum first
            }
            ++compared;
            const double implied = impliedfactor::CyclicFactor(off.R, profile, 1);
            EXPECT_NEAR(r.Mminimum / implied, 1.0, 0.01)
                << "M " << r.Mminimum << ", implied " << implied;
        }
    }
    EXPECT_GE(compared, 3u);
}

// The formula itself: a flat profile gives 1 whatever the response; a response that is complete
// after an hour gives 1 / sqrt of the highest hour's squared current; one that has not begun
// after six hours the mean.
TEST(ImpliedCyclicFactor, TheFormulaAtItsEnds)
{
    const TUurTabel flat = Profile(std::vector<double>(24, 70.0));
    const impliedfactor::HourlyResponse some{0.0, 0.3, 0.4, 0.45, 0.5, 0.52, 0.55};
    EXPECT_NEAR(impliedfactor::CyclicFactor(some, flat, 1), 1.0, 1e-12);
    std::vector<double> day(24, 50.0);
    day[7] = 100.0;
    const TUurTabel peak = Profile(day);
    const impliedfactor::HourlyResponse at{0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    EXPECT_NEAR(impliedfactor::CyclicFactor(at, peak, 1), 1.0, 1e-12);
    const impliedfactor::HourlyResponse none{};
    const double mu = (23 * 0.25 + 1.0) / 24.0;
    EXPECT_NEAR(impliedfactor::CyclicFactor(none, peak, 1), 1.0 / std::sqrt(mu), 1e-12);
}

} // namespace
} // namespace kelvo
