// A circuit beside its own mirror image is rated as its image is: the coupled solve ends where
// the rises settle, not merely where the heat of a pass nearly gives the rises it started from.
// Circuits side by side in a duct bank with little margin to their limit are where that shows:
// the heat of the neighbour answers a rise about as strongly as the circuit's own, so a small
// residual leaves the rises, and the currents, apart.

#include "model/netutils.h"
#include "rating/reken.h"
#include "solver_testutil.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace kelvo {
namespace {

using namespace solvertest;

// Mirror images: currents within this fraction of each other. The rises of each lie within the
// solver's tolerance of where they settle, so the two lie at most twice that apart; a current
// grows with the square root of the margin its limit leaves above the rise (in these locations
// 6 K and more), so the currents lie less than tolerance / 5 K apart.
constexpr double MirrorRelative = SolverTolerance / 5.0;

struct MirrorCase {
    TLay lay = lBurriedAvoidDrying;
    TBonding bonding = bTransposition;
    double thetaX = 38.0; // the outer surface of a duct that the ground may reach, degC
    double offset = 0.0;  // the circuit's centre from the middle of the duct bank, mm
    double spacing = 0.0; // between the cables of a circuit, mm
};

std::string Describe(const MirrorCase &m)
{
    return std::string(LayKeywords[static_cast<std::size_t>(m.lay)]) + " " +
           std::string(BondingKeywords[static_cast<std::size_t>(m.bonding)]) +
           " thetaX=" + std::to_string(m.thetaX) + " offset=" + std::to_string(m.offset) +
           " spacing=" + std::to_string(m.spacing);
}

// Two flat circuits of 10 kV cables in ducts of their own in a duct bank, in soil of 3 K.m/W: the
// circuit left of the middle and its mirror image on the right (its cables at the mirrored
// places, its phase sequence the other way round).
std::unique_ptr<TNetwerk> BesideItsMirrorImage(const MirrorCase &m)
{
    auto net = NewLocation(m.lay);
    TOmgeving &env = *net->Omgeving;
    env.ThetaAmb_Ondergronds = 5.0;
    env.ThetaX_Voorkomen = m.thetaX;
    env.RhoGround = 3.0;
    env.Buisbank = {true, 1200, 1000, 600, 1.2};
    for (const double side : {-1.0, 1.0}) {
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleFlat, side * m.offset, 1170.0, 0.0);
        c.Bonding = m.bonding;
        c.PhaseSequence = side < 0.0 ? psRight : psLeft;
        c.Distance = m.spacing;
        InOwnDucts(c, dmPE, 66.0, 60.0);
    }
    ListAll(*net);
    return net;
}

TEST(MirrorImages, AreRatedAlikeWhereTheirRisesAnswerEachOther)
{
    int rated = 0;
    for (const TLay lay : {lBurriedAvoidDrying, lBurriedNoDrying}) {
        for (const TBonding bonding : {bTransposition, bBothEnds, bSinglePoint}) {
            for (const double thetaX : {34.0, 38.0, 45.0}) {
                for (const double offset : {120.0, 141.5, 200.0, 320.0}) {
                    for (const double spacing : {70.0, 103.0}) {
                        const MirrorCase m{lay, bonding, thetaX, offset, spacing};
                        if (offset - spacing < 35.0) {
                            continue; // the inner ducts would overlap
                        }
                        Capture cap;
                        auto net = BesideItsMirrorImage(m);
                        TOmgeving &env = *net->Omgeving;
                        const std::int32_t code =
                            CalculateEnvironment(cap.context, *env.CircuitList.front(), env, false,
                                                 1.0, false, false, false, 1);
                        ASSERT_EQ(code, RekenOk)
                            << Describe(m) << ": "
                            << (cap.messages.empty() ? std::string("?") : cap.messages.front());
                        const TCircuit &left = *env.CircuitList[0];
                        const TCircuit &right = *env.CircuitList[1];
                        const double a = left.Current_runtime;
                        const double b = right.Current_runtime;
                        ASSERT_GT(a, 0.0) << Describe(m);
                        EXPECT_LE(std::abs(a - b), MirrorRelative * std::max(a, b))
                            << Describe(m) << ": " << a << " A and " << b << " A";
                        // Cable k on the left mirrors cable 4 - k on the right.
                        for (int k = 1; k <= 3; ++k) {
                            EXPECT_NEAR(left.ThetaCond[k], right.ThetaCond[4 - k],
                                        10.0 * SolverTolerance)
                                << Describe(m) << " cable " << k;
                        }
                        ++rated;
                    }
                }
            }
        }
    }
    EXPECT_GT(rated, 100);
}

} // namespace
} // namespace kelvo
