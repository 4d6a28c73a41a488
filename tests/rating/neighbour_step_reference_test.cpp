// The step worked out on its own (networkstep.h) beside a neighbour whose current stays, and the
// program's emergency currents held in it and in the step worked out layer by layer
// (ductreference.h): a 87/150 kV 1x1000 mm2 trefoil in water-filled PE ducts beside a 0.6/1 kV
// 4x240 mm2 three-core cable in a PVC duct of its own, locked at 386 A
// (tests/data/rating/locked_three_core_beside_water_ducts.kln). The ground's line sources see the
// neighbour's heat reach the trefoil otherwise than the steady state does (through ducts and
// fillings they know nothing of); shared as the lines have it, the step took the neighbour's
// share of the trefoil's rise before the step too large, the losses that hold that state too
// small for the trefoil and too large for the neighbour, and then overheated the one (the
// program's 6-h current held ended 1.09 K above the limit) and cooled the other (2 K in the first
// hour, beside a circuit that warms it). Layer by layer, the trefoil's 1-h current (2.5 times its
// rating) ended 3.6 K above the limit while the cable's network put part of the thick
// insulation's capacity on the conductor's node. And buried cables, whose network keeps IEC
// 60853-2's two loops: their emergency currents held in the layered step end below the limit.

#include "ductreference.h"
#include "loadedlocation.h"
#include "networkstep.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kelvo {
namespace {

constexpr double HeldAboveLimit = 0.5; // K
constexpr std::int32_t LockedBefore = 314;

std::string LockedBesideWaterDucts()
{
    return std::string(KELVO_TEST_DATA_DIR) + "/rating/locked_three_core_beside_water_ducts.kln";
}

// The index of the circuit named in the step's list.
std::size_t StepIndex(const networkstep::RatingNetworkStep &step, const std::string &name)
{
    for (std::size_t j = 0; j < step.Circuits().size(); ++j) {
        if (step.Circuits()[j].Name == name) {
            return j;
        }
    }
    return step.Circuits().size();
}

TEST(NeighbourStepReference, ANeighbourThatKeepsItsCurrentDoesNotCoolAsTheStudiedCircuitWarms)
{
    auto l = testlocation::Load(LockedBesideWaterDucts());
    TCircuit *trefoil = l->Named("C1");
    ASSERT_NE(trefoil, nullptr);
    const networkstep::RatingNetworkStep step(l->solver, *l->net->Omgeving, *trefoil, LockedBefore,
                                              6);
    ASSERT_TRUE(step.Ok()) << step.Problem();
    const std::size_t neighbour = StepIndex(step, "C2");
    ASSERT_LT(neighbour, step.Circuits().size());
    EXPECT_FALSE(step.Circuits()[neighbour].Steps);
    // The cables in the order of the circuits: the trefoil's three, then the neighbour's one.
    const std::vector<std::vector<double>> courses = step.CableCourses(1780.0);
    ASSERT_EQ(courses.size(), 4u);
    // Its losses before the step are found from the steady state's rises through the step's
    // own settled responses, which the march's losses at its temperature meet to some 0.05 K.
    const std::vector<double> &held = courses.back();
    ASSERT_EQ(held.size(), 7u);
    for (std::size_t h = 1; h < held.size(); ++h) {
        EXPECT_GE(held[h], held[0] - 0.1) << "the neighbour at hour " << h;
    }
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t h = 1; h < courses[k].size(); ++h) {
            EXPECT_GT(courses[k][h], courses[k][h - 1]) << "cable " << k + 1 << " at hour " << h;
        }
    }
}

TEST(NeighbourStepReference, TheProgramsEmergencyCurrentsHeldEndAtTheLimit)
{
    constexpr std::int32_t Hours = 6;
    auto l = testlocation::Load(LockedBesideWaterDucts());
    TCircuit *trefoil = l->Named("C1");
    ASSERT_NE(trefoil, nullptr);
    const std::vector<double> program =
        testlocation::EmergencyCurrents(*l, *trefoil, LockedBefore, Hours);
    ASSERT_EQ(program.size(), static_cast<std::size_t>(Hours));
    // The trefoil's layers cell by cell, the water a resistance, the wall beyond it; the
    // neighbour's heat as in the steady state before (its losses hardly move within hours).
    const ductreference::LayeredDuctStep layered(l->solver, *l->net->Omgeving, *trefoil,
                                                 LockedBefore, Hours);
    ASSERT_TRUE(layered.Ok()) << layered.Problem();
    for (const std::int32_t h : {1, 2, 6}) {
        SCOPED_TRACE(std::to_string(h) + " h");
        const double I = program[static_cast<std::size_t>(h - 1)];
        const networkstep::RatingNetworkStep step(l->solver, *l->net->Omgeving, *trefoil,
                                                  LockedBefore, h);
        ASSERT_TRUE(step.Ok()) << step.Problem();
        const std::vector<double> ends = step.ConductorsAfter(I);
        for (std::size_t j = 0; j < ends.size(); ++j) {
            EXPECT_LE(ends[j], step.Circuits()[j].Limit + HeldAboveLimit)
                << step.Circuits()[j].Name << " at " << I << " A";
        }
        const std::size_t studied = StepIndex(step, "C1");
        ASSERT_LT(studied, ends.size());
        EXPECT_GE(ends[studied], step.Circuits()[studied].Limit - 1.0) << I << " A";
        EXPECT_LE(layered.ConductorAfter(I, h), layered.Limit() + HeldAboveLimit) << I << " A";
        EXPECT_GE(I, 0.97 * layered.EmergencyCurrent(h)) << I << " A";
    }
}

// Buried trefoils (12/20 kV 1x240 Al, and 76/132 kV 1x630 Cu whose sheaths, bonded at both ends,
// carry much): IEC 60853-2's two loops lump the insulation and put the sheath's losses in with
// the conductor's, which delays the conductor's rise in the first hour; here the ground's
// response the program adds lies on the safe side of it, and the emergency currents of 1, 2 and
// 6 hours held in the step worked out layer by layer end below the limit.
TEST(NeighbourStepReference, BuriedTrefoilsKeepTheirTwoLoopsOnTheSafeSide)
{
    struct Buried {
        const char *file;
        const char *circuit;
        const char *inDuct; // the circuit's duct fields in the file, replaced by none
        const char *buried;
        std::int32_t before;
    };
    const Buried cases[] = {
        {"rating/three_in_one_pe_duct.kln", "A", " 0 0 0 0 1 1 dmPE", " 0 0 0 0 0 0 dmPE", 200},
        {"validation/case_0_2_ducts_in_time.kln", "Case 0-2", " 0 0 0 0 1 0 dmPE",
         " 0 0 0 0 0 0 dmPE", 342},
    };
    for (const Buried &c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(KELVO_TEST_DATA_DIR) + "/" + c.file, std::ios::binary);
        std::stringstream whole;
        whole << in.rdbuf();
        std::string text = whole.str();
        const std::size_t at = text.find(c.inDuct);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(c.inDuct).size(), c.buried);
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() /
            ("kelvo_buried_layers_" + std::to_string(getpid()) + ".kln");
        {
            std::ofstream out(file, std::ios::binary);
            out << text;
        }
        auto l = testlocation::Load(file.string());
        std::filesystem::remove(file);
        TCircuit *circuit = l->Named(c.circuit);
        ASSERT_NE(circuit, nullptr);
        ASSERT_FALSE(circuit->Buis.CableInDuct);
        const std::vector<double> program =
            testlocation::EmergencyCurrents(*l, *circuit, c.before, 6);
        ASSERT_EQ(program.size(), 6u);
        const ductreference::LayeredDuctStep layered(l->solver, *l->net->Omgeving, *circuit,
                                                     c.before, 6);
        ASSERT_TRUE(layered.Ok()) << layered.Problem();
        for (const std::int32_t h : {1, 2, 6}) {
            const double I = program[static_cast<std::size_t>(h - 1)];
            EXPECT_LE(layered.ConductorAfter(I, h), layered.Limit() + HeldAboveLimit)
                << h << " h at " << I << " A";
            EXPECT_LE(I, layered.EmergencyCurrent(h)) << h << " h";
        }
    }
}

} // namespace
} // namespace kelvo
