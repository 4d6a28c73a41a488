// Locations an engineer would draw that once came out on the unsafe side or reported the wrong
// cable's value (tests/data/rating/corners): two flat circuits side by side beside things that
// carry no current, armoured cores in a steel pipe, the resistance a circuit reports, a measuring
// point inside a held heat source in drying ground, and a cable type the library lacks.

#include "location_testutil.h"
#include "locationfile/loadnetwerk.h"
#include "model/calcutils.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/iec1_1.h"
#include "reference_cases.h"
#include "typelib/leestypen.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace kelvo {
namespace {

using namespace solvertest;

// The shipped type library, read once: the locations name its cable types.
void ReadShippedLibrary()
{
    static const bool read = [] {
        if (!GlobalOptions) {
            CreateDefaultOptions();
        }
        TStringList messages;
        return ReadTypeFiles(KELVO_SHIPPED_TYPELIB, "", messages);
    }();
    ASSERT_TRUE(read);
}

std::unique_ptr<TNetwerk> Open(const std::string &name)
{
    ReadShippedLibrary();
    auto net = NieuwNetwerk();
    TStringList messages;
    EXPECT_EQ(LoadNetwerk(*net, reference::DataDir() + "/corners/" + name, messages), lnGelezen)
        << name;
    EXPECT_TRUE(messages.empty()) << messages.front();
    return net;
}

TCircuit *Named(TNetwerk &net, const std::string &name)
{
    for (const auto &tak : net.TakLijst) {
        if (auto *c = dynamic_cast<TCircuit *>(tak.get()); c != nullptr && c->Naam == name) {
            return c;
        }
    }
    ADD_FAILURE() << "no circuit " << name;
    return nullptr;
}

// A copy of a circuit of the location, under another name, as a user would add it.
TCircuit &AddCopy(TNetwerk &net, const TCircuit &source, const std::string &name)
{
    auto c = CreateCircuit(&net);
    CopyCircuit(source, *c, true);
    AssignFreeTakNr(net, *c);
    c->Naam = name;
    TCircuit &added = *c;
    net.TakLijst.push_back(std::move(c));
    return added;
}

struct Rated {
    LocationOutcome outcome;
    std::vector<std::string> solverMessages;
};

Rated RateMax(TNetwerk &net)
{
    Capture cap;
    Rated r;
    r.outcome = MaxCurrents(cap, net);
    r.solverMessages = cap.messages;
    EXPECT_TRUE(r.outcome.ok);
    return r;
}

bool Says(const TStringList &lines, const std::vector<std::string> &parts)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string &line) {
        return std::all_of(parts.begin(), parts.end(),
                           [&](const std::string &p) { return line.find(p) != std::string::npos; });
    });
}

// ---------------------------------------------------------------------------------------------
// Two flat circuits side by side, cross-bonded (the eddy-current correction for two circuits
// raises their losses: mixed phase sequences, a gap of one spacing).

// Nothing that carries no current changes their rating (a measuring point 5 m away, a heat source
// of 0 W beside them), and neither does a spacing 0.01 mm wider: each within 0.1 % of the pair
// alone, where switching the correction off raised it by 4.5 %.
TEST(TwoFlatCircuitsSideBySide, KeepTheirCorrectionBesideWhatCarriesNoCurrent)
{
    auto base = Open("two_flat_pair.kln");
    RateMax(*base);
    const double pair = Named(*base, "A")->Current_runtime;
    ASSERT_NEAR(pair, 819.275, 0.001);

    struct Variant {
        const char *name;
        std::function<std::unique_ptr<TNetwerk>()> make;
    };
    const Variant variants[] = {
        {"a measuring point 5 m away", [] { return Open("two_flat_pair_point_5m.kln"); }},
        {"a heat source of 0 W beside them",
         [] {
             auto net = Open("two_flat_pair_point_5m.kln");
             TCircuit *source = Named(*net, "MPver");
             source->Kabeltype->Naam = "Warmtebron";
             source->Naam = "Warmtebron 0 W";
             source->bWarmteBronWarmte = true;
             source->WarmteBronWarmte = 0.0;
             source->Xpos[0] = 800.0;
             CalcPhasePositions(*source);
             return net;
         }},
        {"B 0.01 mm wider",
         [] {
             auto net = Open("two_flat_pair.kln");
             TCircuit *b = Named(*net, "B");
             b->Distance += 0.01;
             CalcPhasePositions(*b);
             return net;
         }},
        {"A 0.01 mm wider",
         [] {
             auto net = Open("two_flat_pair.kln");
             TCircuit *a = Named(*net, "A");
             a->Distance += 0.01;
             CalcPhasePositions(*a);
             return net;
         }},
        {"B 1 mm closer",
         [] {
             auto net = Open("two_flat_pair.kln");
             TCircuit *b = Named(*net, "B");
             b->Xpos[0] -= 1.0;
             CalcPhasePositions(*b);
             return net;
         }},
    };
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.name);
        auto net = v.make();
        const Rated r = RateMax(*net);
        for (const char *name : {"A", "B"}) {
            EXPECT_NEAR(Named(*net, name)->Current_runtime, pair, 1e-3 * pair) << name;
        }
        EXPECT_FALSE(Says(r.outcome.warnings, {"veilige kant"}));
    }
}

// A third circuit that carries current close by: the tables of two circuits do not describe it,
// so the pair's eddy-current losses are taken on the safe side, and the warnings say so, naming
// the circuits concerned.
TEST(TwoFlatCircuitsSideBySide, BesideAThirdCurrentTakeTheSafeSideAndSaySo)
{
    auto net = Open("two_flat_pair.kln");
    TCircuit &third = AddCopy(*net, *Named(*net, "A"), "C");
    third.Depth[0] += 600.0;
    CalcPhasePositions(third);
    const Rated r = RateMax(*net);
    EXPECT_TRUE(Says(r.outcome.warnings, {"A:", "veilige kant", "C"}))
        << (r.outcome.warnings.empty() ? std::string("no warnings") : r.outcome.warnings.front());
    EXPECT_TRUE(Says(r.outcome.warnings, {"B:", "veilige kant", "C"}));
}

// Two touching circuits of 87/150 kV 1x1600 Cu, 1.2 m deep: non-ideal cross-bonding has the
// eddy currents of cross-bonding, the pair's included, and its circulating current on top. With
// equal minor sections there is none, and it rates as cross-bonded and as bonded at one point
// (928.43 A; it rated 988.10 A with the single circuit's eddy currents); as the sections grow
// more unequal, along either path, the rating falls and never rises. Beside a third current
// it takes the safe side as cross-bonding does, and says so.
TEST(TwoFlatCircuitsSideBySide, NonIdealCrossBondingAddsItsCirculatingCurrentToThePairs)
{
    const auto rated = [](TBonding bonding, std::array<std::int32_t, 3> sections,
                          bool third = false) {
        auto net = Open("two_flat_pair_1600.kln");
        for (const char *name : {"A", "B"}) {
            TCircuit *c = Named(*net, name);
            c->Bonding = bonding;
            for (int i = 1; i <= 3; ++i) {
                c->MinorSectiesLengte[i] = sections[static_cast<std::size_t>(i - 1)];
            }
        }
        if (third) {
            TCircuit &c = AddCopy(*net, *Named(*net, "A"), "C");
            c.Depth[0] += 600.0;
            CalcPhasePositions(c);
        }
        const Rated r = RateMax(*net);
        const double a = Named(*net, "A")->Current_runtime;
        EXPECT_NEAR(Named(*net, "B")->Current_runtime, a, 1e-9 * a);
        EXPECT_EQ(Says(r.outcome.warnings, {"A:", "veilige kant", "C"}), third);
        return a;
    };
    const std::array<std::int32_t, 3> equal{1000, 1000, 1000};
    const double cross = rated(bCrossbonded, equal);
    EXPECT_NEAR(cross, 928.43, 0.005);
    EXPECT_NEAR(rated(bSinglePoint, equal), cross, 1e-9 * cross);
    EXPECT_NEAR(rated(bNonIdealCrossbonded, equal), cross, 1e-9 * cross);
    EXPECT_NEAR(rated(bNonIdealCrossbonded, equal, true), rated(bCrossbonded, equal, true),
                1e-9 * cross);

    const std::array<std::array<std::int32_t, 3>, 2> steps{{{0, 0, 250}, {-150, 0, 300}}};
    for (const auto &step : steps) {
        double before = cross;
        for (std::int32_t k = 1; k <= 4; ++k) {
            std::array<std::int32_t, 3> sections{};
            for (std::size_t i = 0; i < 3; ++i) {
                sections[i] = equal[i] + k * step[i];
            }
            SCOPED_TRACE(std::to_string(sections[0]) + ":" + std::to_string(sections[1]) + ":" +
                         std::to_string(sections[2]));
            const double now = rated(bNonIdealCrossbonded, sections);
            EXPECT_LT(now, before);
            before = now;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A pipe-type cable whose three cores are each armoured with steel wires: the armour's loss counts
// in every pipe and a magnetic steel pipe adds its own, so the steel pipe rates below the
// stainless one (it rated 779.279 A against 672.900 A); without the armour both keep their
// figures.

TEST(ArmouredCoresInAPipe, RateLowerInASteelPipeThanInAStainlessOne)
{
    auto steel = Open("pipe_armoured_cores_steel.kln");
    auto stainless = Open("pipe_armoured_cores_stainless.kln");
    RateMax(*steel);
    RateMax(*stainless);
    const TCircuit &s = *Named(*steel, "Pijp");
    const TCircuit &p = *Named(*stainless, "Pijp");
    EXPECT_NEAR(p.Current_runtime, 672.900, 0.001);
    EXPECT_LT(s.Current_runtime, p.Current_runtime);
    EXPECT_GT(s.Results->Lambda2, p.Results->Lambda2);

    for (auto *net : {steel.get(), stainless.get()}) {
        TKabeltype &type = *Named(*net, "Pijp")->Kabeltype;
        type.ArmMat = samNone;
        type.ArmConfig = acNone;
        type.ArmType = atNone;
        type.ArmLay = alNone;
        RateMax(*net);
    }
    EXPECT_NEAR(Named(*steel, "Pijp")->Current_runtime, 779.28, 0.005);
    EXPECT_NEAR(Named(*stainless, "Pijp")->Current_runtime, 808.28, 0.005);
}

// ---------------------------------------------------------------------------------------------
// The a.c. resistance a circuit of single-core cables reports is its governing cable's, as its
// temperatures are: a circuit and its mirror image report the same (they were 0.21 % apart),
// and it is the resistance at the hottest conductor's temperature.

TEST(ReportedResistance, IsTheGoverningCablesInACircuitAndItsMirrorImage)
{
    for (const bool maxCurrent : {false, true}) {
        SCOPED_TRACE(maxCurrent ? "maximum currents" : "temperatures");
        auto net = Open("mirror_pair_rac.kln");
        Capture cap;
        const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
        ASSERT_TRUE(r.ok);
        const TCircuit &z = *Named(*net, "Z");
        const TCircuit &a = *Named(*net, "A");
        EXPECT_NEAR(z.Results->Rac, a.Results->Rac, 1e-6 * a.Results->Rac);
        for (const TCircuit *c : {&z, &a}) {
            TResults scratch;
            const double atHottest = CalcAcResistance(scratch, *c->Kabeltype, c->ThetaCond[0], c->s,
                                                      net->Omgeving->freq, c->Kabeltype->WireType);
            EXPECT_NEAR(c->Results->Rac, atHottest, 1e-5 * atHottest) << c->Naam;
            EXPECT_EQ(c->IEC287_Values->Rac, c->Results->Rac) << c->Naam;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// A measuring point inside a heat source held at its temperature, in ground that dries in part:
// it reads the source's temperature and the warnings say that it lies within it, as in moist
// ground.

TEST(MeasuringPointInsideAHeldSource, IsNamedInDryingGroundToo)
{
    auto net = Open("held_source_point_inside_drying.kln");
    Capture cap;
    const LocationOutcome r = Temperatures(cap, *net);
    ASSERT_TRUE(r.ok);
    EXPECT_NEAR(Named(*net, "MPin")->ThetaCond[0], 70.0, 1e-6);
    EXPECT_TRUE(Says(r.warnings, {"MPin", "ligt binnen", "HS"}));
    EXPECT_FALSE(Says(r.warnings, {"MPnear", "ligt binnen"}));
}

// ---------------------------------------------------------------------------------------------
// A circuit of a cable type the library does not have (and the file does not describe) is left
// out with the type's name, not with its number of conductors.

TEST(UnknownCableType, IsNamedWhenTheCircuitIsLeftOut)
{
    std::string text;
    {
        std::ifstream in(reference::DataDir() + "/corners/two_flat_pair.kln", std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string known = "'XLPE 87/150kV 1x1000Cu/Al-golf'";
    const auto at = text.rfind(known);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, known.size(), "'Kabel die niet bestaat'");
    ReadShippedLibrary();
    auto net = NieuwNetwerk();
    TStringList messages;
    LoadNetwerkFromBytes(*net, text, "unknown.kln", messages);
    EXPECT_TRUE(Says(messages, {"Kabel die niet bestaat", "niet gevonden"}))
        << (messages.empty() ? std::string("no messages") : messages.front());
    EXPECT_FALSE(Says(messages, {"Aantal geleiders"}));
}

} // namespace
} // namespace kelvo
