// The emergency current of cables in ducts against a step worked out layer by layer
// (ductreference.h): the duct's wall takes the cable's heat only through the medium between cable
// and wall. Over a table of duct geometries (thin and thick walls, small and large ducts, PE, PVC
// and cement, three cables in one duct and a trefoil in ducts of its own), the emergency currents
// of the first hours, held for their duration from the current before, end at or below the
// conductor's limit there, and lie little below the largest current that does; the daily cycle's
// scaled profile, carried for days there, peaks at or below the limit.

#include "ductreference.h"
#include "loadedlocation.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kelvo {
namespace {

// How far the conductor may end above its limit; how far below the layered step's largest
// current the program may lie.
constexpr double AboveLimit = 0.5; // K
constexpr double BelowReference = 0.04;

struct DuctGeometry {
    const char *name;
    bool oneDuct; // three cables in one duct, else a trefoil in ducts of its own
    const char *material;
    double inner; // mm
    double outer;
};

// The location of the duct tests with its circuit in the duct given: three 12/20 kV 240 mm2 Al
// cables at 1 m in ground of 1 K.m/W.
std::string LocationText(const DuctGeometry &g)
{
    std::ifstream in(std::string(KELVO_TEST_DATA_DIR) + "/rating/three_in_one_pe_duct.kln",
                     std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    const auto number = [](double v) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", v);
        std::string s = buffer;
        for (char &c : s) {
            c = c == '.' ? ',' : c;
        }
        return s;
    };
    const std::string circuit =
        "#1 1 'A' 0 1000 'XLPE 12/20kV 1x240Al/25Cu' 90 cSingleTrefoil caNone bBothEnds psRight " +
        number(g.oneDuct ? 0.0 : g.outer) + " 1000 1000 1000 0 0 0 0 1 " +
        (g.oneDuct ? "1 " : "0 ") + g.material + " " + number(g.inner) + " " + number(g.outer) +
        " 200 0 0 0 0 0 ";
    const std::size_t at = text.find("#1 1 'A'");
    const std::size_t end = text.find('\n', at);
    EXPECT_NE(at, std::string::npos);
    text.replace(at, end - at, circuit);
    return text;
}

// The location with its circuit in the duct given, read as a test reads it.
std::unique_ptr<testlocation::Location> LoadGeometry(const DuctGeometry &g)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kelvo_duct_wall_" + std::to_string(getpid()) + ".kln");
    {
        std::ofstream out(file, std::ios::binary);
        out << LocationText(g);
    }
    auto l = testlocation::Load(file.string());
    std::filesystem::remove(file);
    return l;
}

TEST(DuctWall, EmergencyCurrentsHeldEndAtTheLimitWithTheWallBeyondTheMedium)
{
    const DuctGeometry geometries[] = {
        {"three in one PE duct 140.8/160", true, "dmPE", 140.8, 160.0},
        {"three in one PE duct, thick wall 140.8/180", true, "dmPE", 140.8, 180.0},
        {"three in one PVC duct, thin wall 150/160", true, "dmPVC", 150.0, 160.0},
        {"three in one cement duct 150/180", true, "dmAsbestos", 150.0, 180.0},
        {"trefoil in own PE ducts 96.8/110", false, "dmPE", 96.8, 110.0},
        {"trefoil in own PE ducts, thick wall 84/110", false, "dmPE", 84.0, 110.0},
        {"trefoil in own PVC ducts, thin wall 103.6/110", false, "dmPVC", 103.6, 110.0},
        {"trefoil in own cement ducts 96/110", false, "dmAsbestos", 96.0, 110.0},
        {"trefoil in own large PE ducts 110/125", false, "dmPE", 110.0, 125.0},
        {"trefoil in own large cement ducts 100/125", false, "dmAsbestos", 100.0, 125.0},
    };
    constexpr std::int32_t Before = 200;
    constexpr std::int32_t Hours = 2;
    for (const DuctGeometry &g : geometries) {
        SCOPED_TRACE(g.name);
        auto l = LoadGeometry(g);
        ASSERT_EQ(l->net->Omgeving->CircuitList.size(), 1u);
        TCircuit *circuit = l->net->Omgeving->CircuitList.front();
        const std::vector<double> program =
            testlocation::EmergencyCurrents(*l, *circuit, Before, Hours);
        ASSERT_EQ(program.size(), static_cast<std::size_t>(Hours));
        const ductreference::LayeredDuctStep layered(l->solver, *l->net->Omgeving, *circuit, Before,
                                                     Hours);
        ASSERT_TRUE(layered.Ok()) << layered.Problem();
        for (std::int32_t h = 1; h <= Hours; ++h) {
            const double I = program[static_cast<std::size_t>(h - 1)];
            const double held = layered.ConductorAfter(I, h);
            const double largest = layered.EmergencyCurrent(h);
            EXPECT_LE(held, layered.Limit() + AboveLimit) << h << " h at " << I << " A";
            EXPECT_GE(I, (1.0 - BelowReference) * largest)
                << h << " h: " << I << " A, the layered step's " << largest << " A";
        }
    }
}

// A 132 kV trefoil in HDPE ducts bonded at both ends, whose sheaths carry almost as much as the
// conductors (lambda1 0.83) round a thick insulation: the sheaths' losses heat the ducts' air from
// the first second and the insulation takes the heat in layers, so that here too the emergency
// currents held end at or below the limit, and little below the largest current that does.
TEST(DuctWall, ALargeCableWithLargeSheathLossesEndsAtTheLimit)
{
    auto l = testlocation::Load(std::string(KELVO_TEST_DATA_DIR) +
                                "/validation/case_0_2_ducts_in_time.kln");
    ASSERT_EQ(l->net->Omgeving->CircuitList.size(), 1u);
    TCircuit &circuit = *l->net->Omgeving->CircuitList.front();
    constexpr std::int32_t Before = 342; // A, half the rating
    constexpr std::int32_t Hours = 2;
    const std::vector<double> program = testlocation::EmergencyCurrents(*l, circuit, Before, Hours);
    ASSERT_EQ(program.size(), static_cast<std::size_t>(Hours));
    const ductreference::LayeredDuctStep layered(l->solver, *l->net->Omgeving, circuit, Before,
                                                 Hours);
    ASSERT_TRUE(layered.Ok()) << layered.Problem();
    for (std::int32_t h = 1; h <= Hours; ++h) {
        const double I = program[static_cast<std::size_t>(h - 1)];
        const double largest = layered.EmergencyCurrent(h);
        EXPECT_LE(layered.ConductorAfter(I, h), layered.Limit() + AboveLimit)
            << h << " h at " << I << " A";
        EXPECT_GE(I, (1.0 - BelowReference) * largest)
            << h << " h: " << I << " A, the layered step's " << largest << " A";
    }
}

// The daily cycle's factor moves with the wall's place: its scaled profile, carried for days in the
// step worked out layer by layer from the steady state of its mean losses, peaks at or below the
// limit, and not far below it.
TEST(DuctWall, TheDailyCyclesScaledProfileHeldForDaysPeaksAtTheLimit)
{
    const DuctGeometry geometries[] = {
        {"three in one PE duct 140.8/160", true, "dmPE", 140.8, 160.0},
        {"three in one PE duct, thick wall 140.8/180", true, "dmPE", 140.8, 180.0},
        {"trefoil in own PE ducts 96.8/110", false, "dmPE", 96.8, 110.0},
        {"trefoil in own PE ducts, thick wall 84/110", false, "dmPE", 84.0, 110.0},
    };
    constexpr std::int32_t Days = 4;
    for (const DuctGeometry &g : geometries) {
        SCOPED_TRACE(g.name);
        auto l = LoadGeometry(g);
        ASSERT_EQ(l->net->Omgeving->CircuitList.size(), 1u);
        TCircuit &circuit = *l->net->Omgeving->CircuitList.front();
        TOmgeving &o = *l->net->Omgeving;
        ASSERT_EQ(BerekenMaximaleStroom(l->solver, o, false, true, 1.0), BerekenUitkomst::Opgelost);
        const double imax = circuit.Current_runtime;
        DynamischContext context;
        RResultaten r;
        ASSERT_TRUE(BerekenDagcyclus(l->solver, context, o, circuit, imax, std::nearbyint(imax),
                                     StandaardDagprofiel(), 1, r));
        ASSERT_EQ(r.Stroom_A.size(), 24u);
        std::vector<double> hourly;
        double squares = 0.0;
        for (const double I : r.Stroom_A) {
            hourly.push_back(I * r.Factor);
            squares += hourly.back() * hourly.back();
        }
        const ductreference::LayeredDuctStep layered(l->solver, o, circuit,
                                                     std::sqrt(squares / 24.0), 24 * Days, 30);
        ASSERT_TRUE(layered.Ok()) << layered.Problem();
        const double peak = layered.PeakUnder(hourly);
        EXPECT_LE(peak, layered.Limit() + AboveLimit) << "factor " << r.Factor;
        EXPECT_GE(peak, layered.Limit() - 3.0) << "factor " << r.Factor;
    }
}

} // namespace
} // namespace kelvo
