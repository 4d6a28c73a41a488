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

// Mirror images: currents within this fraction of each other. The passes of the maximum current
// carry the rises on to within 1E-6 K of where they settle once the solver's tolerance is met; a
// current grows with the square root of the margin its limit leaves above the rise (a few kelvin
// and more here), so the same state reached through the other cable lies 1E-7 or less apart.
constexpr double MirrorRelative = 1e-6;
// Where the outer surface of a duct governs at the temperature the ground may reach, the
// circuit's own heat is a small part of its surface's rise beside a neighbour that heats it as
// much, and its current answers that rise many times over: its steps settle to 1E-6 K there, and
// its current lies within this fraction of its image's (2.8E-6 apart when they stopped at the
// solver's tolerance of 0.001 K).
constexpr double MirrorRelativeAtSurfaceLimit = 1e-6;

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
                        const bool surfaceLimited =
                            lay == lBurriedAvoidDrying &&
                            std::abs(std::max({left.ThetaDuct[1], left.ThetaDuct[2],
                                               left.ThetaDuct[3]}) -
                                     thetaX) < 1e-3;
                        EXPECT_LE(std::abs(a - b),
                                  (surfaceLimited ? MirrorRelativeAtSurfaceLimit : MirrorRelative) *
                                      std::max(a, b))
                            << Describe(m) << ": " << a << " A and " << b << " A";
                        // Cable k on the left mirrors cable 4 - k on the right.
                        for (int k = 1; k <= 3; ++k) {
                            EXPECT_NEAR(left.ThetaCond[k], right.ThetaCond[4 - k], 1e-4)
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

// Two trefoils of 150 kV cables in the sand of a trough, beside each other as mirror images, in
// soil of 1.7 K.m/W at 21 degC: the left one is governed by its last cable, its image by its
// first, and the margin to the critical surface temperature is a few kelvin.
TEST(MirrorImages, TrefoilsInTheSandOfATroughAreRatedAlike)
{
    int rated = 0;
    for (const TLay lay : {lBurriedAvoidDrying, lBurriedNoDrying}) {
        for (const TBonding bonding : {bCrossbonded, bSinglePoint, bBothEnds}) {
            for (const double thetaX : {30.0, 38.0, 45.0}) {
                for (const double offset : {132.5, 200.0}) {
                    auto net = NewLocation(lay);
                    TOmgeving &env = *net->Omgeving;
                    env.ThetaAmb_Ondergronds = 21.0;
                    env.ThetaX_Voorkomen = thetaX;
                    env.RhoGround = 1.7;
                    env.Geul = {true, tfSandFilled, 2.7, 2.5};
                    for (const double side : {-1.0, 1.0}) {
                        TCircuit &c = AddCircuit(*net, Cable150kV(), cSingleTrefoil, side * offset,
                                                 1130.0, 0.0);
                        c.Bonding = bonding;
                        c.PhaseSequence = side < 0.0 ? psRight : psLeft;
                    }
                    ListAll(*net);
                    const std::string what =
                        std::string(LayKeywords[static_cast<std::size_t>(lay)]) + " " +
                        std::string(BondingKeywords[static_cast<std::size_t>(bonding)]) +
                        " thetaX=" + std::to_string(thetaX) + " offset=" + std::to_string(offset);
                    Capture cap;
                    ASSERT_EQ(CalculateEnvironment(cap.context, *env.CircuitList.front(), env,
                                                   false, 1.0, false, false, false, 1),
                              RekenOk)
                        << what << ": "
                        << (cap.messages.empty() ? std::string("?") : cap.messages.front());
                    const TCircuit &left = *env.CircuitList[0];
                    const TCircuit &right = *env.CircuitList[1];
                    const double a = left.Current_runtime;
                    const double b = right.Current_runtime;
                    ASSERT_GT(a, 0.0) << what;
                    EXPECT_LE(std::abs(a - b), MirrorRelative * std::max(a, b))
                        << what << ": " << a << " A and " << b << " A";
                    for (int k = 1; k <= 3; ++k) {
                        EXPECT_NEAR(left.ThetaCond[k], right.ThetaCond[4 - k], 1e-4)
                            << what << " cable " << k;
                    }
                    ++rated;
                }
            }
        }
    }
    EXPECT_EQ(rated, 36);
}

} // namespace
} // namespace kelvo
