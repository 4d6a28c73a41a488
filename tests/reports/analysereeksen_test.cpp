// What the analysis dialogs show, without widgets: the daily cycle's bars, lines and workbook,
// the emergency and step-load series, and the sensitivity curves.

#include "../rating/solver_testutil.h"
#include "model/calcutils.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "reports/analysereeksen.h"
#include "testfiles.h"
#include "workbook/workbook.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace kelvo {
namespace {

using namespace solvertest;

// Builds a one-day result by hand, one entry per value of `stroom`, with the hour numbers counting
// from 0. `marge` must have the same length, because the hour list of the margins is filled from
// the size of `stroom`.
RResultaten Resultaten(std::vector<double> stroom, std::vector<double> marge, double factor)
{
    RResultaten r;
    r.nDays = 1;
    r.Factor = factor;
    r.Mminimum = 1.1;
    for (std::size_t i = 0; i < stroom.size(); ++i) {
        r.Stroom_uur.push_back(static_cast<std::int32_t>(i));
        r.Marge_uur.push_back(static_cast<std::int32_t>(i));
        r.Geleidertemperatuur_uur.push_back(static_cast<std::int32_t>(i));
        r.Externetemperatuur_uur.push_back(static_cast<std::int32_t>(i));
        // The second decimal is there to be rounded: the workbook test reads 40.04 back as 40.0
        // and 30.06 as 30.1.
        r.Geleidertemperatuur_graden.push_back(40.04 + static_cast<double>(i));
        r.Externetemperatuur_graden.push_back(30.06);
    }
    // Moved only after the loop, which is bounded by `stroom.size()`; moved earlier, the vector
    // would no longer give the number of hours.
    r.Stroom_A = std::move(stroom);
    r.Marge_A = std::move(marge);
    return r;
}

TEST(DagcyclusReeksen, BarsStackTheProfileAndItsMargin)
{
    // Hour 0 below the permissible current (reserve 50), hour 1 above it by 30.
    const DagcyclusWeergave w = DagcyclusReeksen(Resultaten({100, 330}, {50, -30}, 0.9), true);
    ASSERT_TRUE(w.Sound);
    EXPECT_TRUE(w.NegatieveMarge);
    // The axis runs over hours 0 to 23 of the one day, although only two hours are given.
    EXPECT_EQ(w.XMax, 23.0);
    ASSERT_EQ(w.Profiel.size(), 2u);
    EXPECT_EQ(w.Profiel[0].Y, 100.0);
    EXPECT_EQ(w.Marge[0].Y, 50.0);
    // The two bars are stacked, so with a negative margin the lower one is shortened: 330 - 30 =
    // 300, and the 30 on top brings the total back to the current of 330.
    EXPECT_EQ(w.Profiel[1].Y, 300.0); // up to the permissible current
    EXPECT_EQ(w.Marge[1].Y, 30.0);    // the part above it
    EXPECT_EQ(w.Geleider.size(), 2u);

    // A factor of exactly 1: a positive margin of zero bars.
    const DagcyclusWeergave een = DagcyclusReeksen(Resultaten({100, 200}, {0, 0}, 1.0), true);
    // A margin of exactly 0 counts as not negative, so the series stays on the positive side and
    // its bars have no height.
    EXPECT_FALSE(een.NegatieveMarge);
    for (const ReeksPunt &p : een.Marge) {
        EXPECT_EQ(p.Y, 0.0);
    }
}

TEST(DagcyclusReeksen, ResultsThatAreNotSoundShowNothing)
{
    // The second way to be unsound: the caller says the result is good, but the lowest margin is
    // not a number. The other pair in the loop has proper numbers and a false flag, so each
    // condition is shown to be enough alone.
    RResultaten nan = Resultaten({100}, {50}, 0.9);
    nan.Mminimum = std::nan("");
    for (const auto &[r, gaaf] :
         {std::pair{Resultaten({100}, {50}, 0.9), false}, std::pair{nan, true}}) {
        const DagcyclusWeergave w = DagcyclusReeksen(r, gaaf);
        EXPECT_FALSE(w.Sound);
        EXPECT_TRUE(w.Profiel.empty());
        EXPECT_TRUE(w.Geleider.empty());
    }
}

TEST(DagcyclusReeksen, TheSurfaceIsTheDuctOrThePipe)
{
    TCircuit c;
    c.Kabeltype = std::make_unique<TKabeltype>();
    EXPECT_STREQ(DagcyclusExternTitel(c), "Buitenmanteltemperatuur bij stroomprofiel");
    c.Buis.CableInDuct = true;
    EXPECT_STREQ(DagcyclusExternTitel(c), "Buistemperatuur bij stroomprofiel");
    // The duct is switched off again so that the pipe-type cable alone has to give the pipe title.
    c.Buis.CableInDuct = false;
    c.Kabeltype->SheConfig = TSheConfig::scPipeType;
    EXPECT_STREQ(DagcyclusExternTitel(c), "Buistemperatuur bij stroomprofiel");
}

TEST(DagcyclusWerkboek, ReadBackFromTheExportFolder)
{
    testutil::TempDir dir;
    // The options are global to the test program: they are made only when no earlier test did so,
    // and stay in place afterwards.
    if (GlobalOptions == nullptr) {
        GlobalOptions = std::make_unique<TOptions>();
    }
    // The export takes its folder from the global options. The old value is put back right after
    // the export and before the first ASSERT, since a failing ASSERT leaves the test at once and
    // would let later tests write to a folder that is gone.
    const std::string oud = GlobalOptions->Dir_Temp;
    GlobalOptions->Dir_Temp = dir.Path().string();
    TCircuit c;
    c.Naam = "K/1";
    c.Kabeltype = std::make_unique<TKabeltype>();
    std::string file, reason;
    // The clock is passed in, so the time stamp in the file name is fixed. `std::tm` counts years
    // from 1900 and months from 0: 124 and 0 give January 2024, and the whole stamp becomes
    // 20240102_030405.
    ExporteerDagcyclus(Resultaten({100.4, 200.6}, {1, 2}, 1.2), c, file, reason, [] {
        std::tm t{};
        t.tm_year = 124;
        t.tm_mon = 0;
        t.tm_mday = 2;
        t.tm_hour = 3;
        t.tm_min = 4;
        t.tm_sec = 5;
        return t;
    });
    GlobalOptions->Dir_Temp = oud;
    ASSERT_FALSE(file.empty()) << reason;
    // The "/" of the name stays inside the export folder.
    EXPECT_EQ(std::filesystem::path(file).parent_path(), dir.Path());
    EXPECT_EQ(std::filesystem::path(file).filename(), "K_1 - Dagcyclus - 20240102_030405.xlsx");
    WorkbookResult r = OpenWorkbook(file);
    ASSERT_TRUE(r.Ok()) << r.Error;
    const Workbook &book = *r.Book;
    EXPECT_EQ(book.SheetName(1), "Dagcyclus");
    EXPECT_EQ(book.Cell(1, 1, 1).Text, "Tijd");
    EXPECT_EQ(book.Cell(1, 1, 4).Text, "Buitenmanteltemperatuur bij stroomprofiel");
    EXPECT_EQ(book.Cell(1, 2, 2).Text, "A");
    EXPECT_EQ(book.Cell(1, 2, 3).Text, "°C");
    // Two heading rows, the titles and the units, come before the two hours. Hour 0 is therefore
    // in row 3 and hour 1 in row 4; the arguments of `Cell` are sheet, row and column, counted
    // from 1.
    EXPECT_EQ(book.RowCount(1), 4);
    EXPECT_EQ(book.Cell(1, 4, 1).Number, 1.0);
    // Currents are written in whole amperes, 200.6 as 201, and temperatures with one decimal.
    EXPECT_EQ(book.Cell(1, 4, 2).Number, 201.0);
    EXPECT_DOUBLE_EQ(book.Cell(1, 3, 3).Number, 40.0);
    EXPECT_DOUBLE_EQ(book.Cell(1, 3, 4).Number, 30.1);
}

// Two buried 10 kV trefoil circuits 500 mm apart, equally loaded.
std::unique_ptr<TNetwerk> TweeCircuits()
{
    // The caller owns the network and must keep it as long as it uses a circuit reference taken
    // from its list; the tests below hold both in the same scope.
    auto net = NewLocation(lBurriedNoDrying);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 500.0, 800.0, 250.0);
    net->Omgeving->GelijkbelasteCircuits = true;
    ListAll(*net);
    return net;
}

TEST(TransientReeksen, TheDurationIsCutBackToItsMaximum)
{
    Capture cap;
    DynamischContext ctx;
    auto net = TweeCircuits();
    TCircuit &c = *net->Omgeving->CircuitList.front();
    const NoodstroomWeergave nood =
        BerekenNoodstroomReeks(cap.context, ctx, *net->Omgeving, c, 100, 200);
    ASSERT_TRUE(nood.Sound);
    // 200 hours are asked for and 168, seven days, are calculated. The emergency series has no
    // point for hour 0: it begins at hour 1, so there are as many points as hours.
    EXPECT_EQ(nood.Uren, 168);
    ASSERT_EQ(nood.Stroom.size(), 168u);
    EXPECT_EQ(nood.Stroom.front().X, 1.0);
    EXPECT_EQ(nood.Stroom.back().X, 168.0);
    EXPECT_EQ(nood.Laatste, nood.Stroom.back().Y);

    const StapWeergave stap = BerekenStapReeks(cap.context, ctx, *net->Omgeving, c, 300, 0, 800);
    ASSERT_TRUE(stap.Sound);
    EXPECT_EQ(stap.Uren, 720);
    // The step series does include hour 0, so 720 hours, cut back from 800, give 721 points.
    ASSERT_EQ(stap.Geleider.size(), 721u);
    EXPECT_EQ(stap.Max.back().Y, c.ThetaCondMax);
    EXPECT_TRUE(cap.messages.empty());
}

TEST(TransientReeksen, StepValuesAsTextAndAStepOfNothing)
{
    Capture cap;
    DynamischContext ctx;
    auto net = TweeCircuits();
    TCircuit &c = *net->Omgeving->CircuitList.front();
    const StapWeergave stap = BerekenStapReeks(cap.context, ctx, *net->Omgeving, c, 300, 0, 24);
    std::istringstream lines(StapWaardenTekst(stap));
    std::string line;
    std::int32_t n = 0;
    while (std::getline(lines, line)) {
        std::int32_t tabs = 0;
        for (char ch : line) {
            tabs += ch == '\t' ? 1 : 0;
        }
        // Three tabs make four columns, the first of which is the hour. Hours 0 to 24 give 25
        // lines, without a heading line before them.
        EXPECT_EQ(tabs, 3) << line;
        EXPECT_EQ(line.substr(0, line.find('\t')), std::to_string(n));
        ++n;
    }
    EXPECT_EQ(n, 25);
    EXPECT_EQ(StapWaardenTekst(stap).substr(0, 2), "0\t");

    // Both currents 0: the ground's temperature, hour after hour.
    const StapWeergave niets = BerekenStapReeks(cap.context, ctx, *net->Omgeving, c, 0, 0, 24);
    EXPECT_TRUE(niets.Sound);
    ASSERT_EQ(niets.Geleider.size(), 25u);
    for (const ReeksPunt &p : niets.Geleider) {
        // Compared without a tolerance: with no current at all, no hour may drift from hour 0 even
        // in the last digit.
        EXPECT_EQ(p.Y, niets.Geleider[0].Y);
    }
    const std::string tekst = StapWaardenTekst(niets);
    // Counting the line ends shows that the last line is closed too, which reading with `getline`
    // would not reveal.
    EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\n'), 25);
    EXPECT_TRUE(cap.messages.empty());
}

// The chart and the values show the hours calculated: none when the step is refused, those
// before the conductor runs away when it does.
TEST(TransientReeksen, ARefusedStepShowsNothingAndARunawayTheHoursBefore)
{
    {
        // This scope has a `Capture` of its own, so the single message of the refused step is not
        // counted with the one of the runaway below.
        Capture cap;
        DynamischContext ctx;
        auto net = NewLocation(lNoSolar);
        TCircuit &c = AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, -500.0, 200.0);
        ListAll(*net);
        const StapWeergave stap = BerekenStapReeks(cap.context, ctx, *net->Omgeving, c, 300, 0, 24);
        EXPECT_FALSE(stap.Sound);
        EXPECT_TRUE(stap.Geleider.empty());
        EXPECT_TRUE(StapWaardenTekst(stap).empty());
        ASSERT_EQ(cap.messages.size(), 1u);
    }
    Capture cap;
    DynamischContext ctx;
    auto net = TweeCircuits();
    TCircuit &c = *net->Omgeving->CircuitList.front();
    const StapWeergave stap = BerekenStapReeks(cap.context, ctx, *net->Omgeving, c, 750, 0, 720);
    // A runaway also makes the series not sound, yet unlike a refusal it keeps its points. Code
    // that shows a step must therefore not take an unsound series to be an empty one.
    EXPECT_FALSE(stap.Sound);
    ASSERT_GT(stap.Geleider.size(), 2u);
    ASSERT_LT(stap.Geleider.size(), 721u);
    // The points are consecutive hours from 0, so the last hour is one less than their number: 40
    // points would end at hour 39.
    EXPECT_EQ(stap.Geleider.back().X, static_cast<double>(stap.Geleider.size() - 1));
    EXPECT_GT(stap.Geleider.back().Y, 100.0);
    EXPECT_LT(stap.Geleider.back().Y, 515.0);
    // The series stop together; a sheath series of another length would put values beside the
    // wrong hour or read past the end.
    EXPECT_EQ(stap.Mantel.size(), stap.Geleider.size());
    ASSERT_EQ(cap.messages.size(), 1u);
    EXPECT_NE(cap.messages[0].find("geen stationaire toestand: de geleider loopt weg"),
              std::string::npos);
}

// The notes below the charts: the circuits that bound an emergency current, run by run of hours,
// only where other circuits take part; the other circuits above their limit in a step, from an
// hour on to the end, or over the hours of a step down from above it.
TEST(TransientReeksen, TheNotesNameTheCircuitsThatBoundOrPassTheirLimit)
{
    // Filled by hand, so only the making of the text is tested here, without a calculation.
    NoodstroomWeergave nood;
    nood.Sound = true;
    nood.Uren = 6;
    nood.Bepalend = {"Klein", "Klein", "Groot", "Groot", "Groot", "Klein"};
    // The names are present, but without `Groep` no other circuit takes part and there is nothing
    // to tell.
    EXPECT_EQ(BepalendTekst(nood), "");
    nood.Groep = true;
    // Entry 0 is hour 1, so entries 2 to 4 become hours 3 to 5. Only neighbouring hours are
    // joined, which is why Klein appears twice, and a run of one hour is written without a range.
    EXPECT_EQ(BepalendTekst(nood),
              "Bepaald door Klein (1 - 2 uur), Groot (3 - 5 uur), Klein (6 uur)");
    // An unsound series gives no note, even with `Groep` still set.
    nood.Sound = false;
    EXPECT_EQ(BepalendTekst(nood), "");

    StapWeergave stap;
    stap.Uren = 24;
    EXPECT_EQ(OverschrijdingenTekst(stap), "");
    // Each entry holds a name, a limit, and the first and last hour. Klein's last hour, 24, equals
    // `Uren`, so its text is open-ended; Groot's ends at 5 and gets both hours. The limit 65.25
    // lies exactly halfway and must be rounded up to 65.3.
    stap.Overschrijdingen = {{"Klein", 90.0, 3, 24}, {"Groot", 65.25, 0, 5}};
    EXPECT_EQ(OverschrijdingenTekst(stap), "Klein boven zijn grens van 90.0 °C vanaf uur 3\n"
                                           "Groot boven zijn grens van 65.3 °C in uur 0 tot 5");

    // Two equally loaded circuits: the emergency current names one of them, for every hour.
    Capture cap;
    DynamischContext ctx;
    auto net = TweeCircuits();
    TCircuit &c = *net->Omgeving->CircuitList.front();
    const NoodstroomWeergave twee =
        BerekenNoodstroomReeks(cap.context, ctx, *net->Omgeving, c, 100, 24);
    ASSERT_TRUE(twee.Sound);
    EXPECT_TRUE(twee.Groep);
    ASSERT_EQ(twee.Bepalend.size(), 24u);
    // Which of the two circuits is named is left open; the single run from 1 to 24 shows that it
    // is the same one throughout.
    EXPECT_NE(BepalendTekst(twee).find(" (1 - 24 uur)"), std::string::npos) << BepalendTekst(twee);
}

TEST(Gevoeligheid, DepthRangesAndTheirPoints)
{
    // The range is given in whole metres and walked in steps of 0.1 m. From 0 to 3 the curve
    // starts at 0.3, giving (3.0 - 0.3) / 0.1 + 1 = 28 points; 49 to 50 gives 11; a range whose
    // minimum lies above its maximum gives none.
    struct Case {
        std::int32_t Min, Max;
        std::size_t Punten;
        double Eerste, Laatste;
    };
    for (const Case &k :
         {Case{0, 3, 28, 0.3, 3.0}, Case{5, 3, 0, 0, 0}, Case{49, 50, 11, 49.0, 50.0}}) {
        SCOPED_TRACE(std::to_string(k.Min) + " .. " + std::to_string(k.Max));
        Capture cap;
        auto net = TweeCircuits();
        TCircuit &c = *net->Omgeving->CircuitList.front();
        // Copied before the calculation, which changes the circuit and the ground while it runs;
        // the copies are what the restored values are compared with below.
        const TDepthArray depth = c.Depth;
        const TXposArray xpos = c.Xpos;
        const double rho = net->Omgeving->RhoGround;
        const GevoeligheidsReeksen r =
            BerekenGevoeligheid(cap.context, *net->Omgeving, c, k.Min, k.Max);
        ASSERT_EQ(r.Diepte.size(), k.Punten);
        // `front` and `back` may not be called on an empty vector, which the reversed range
        // yields.
        if (k.Punten > 0) {
            EXPECT_NEAR(r.Diepte.front().X, k.Eerste, 1e-12);
            EXPECT_NEAR(r.Diepte.back().X, k.Laatste, 1e-12);
            // Deeper lies warmer.
            EXPECT_GT(r.Diepte.front().Y, r.Diepte.back().Y);
        }
        // From 0.5 to 2.5 in steps of 0.1 makes 21 points. This curve and the one of T4 do not
        // depend on the depth range, so they are full even when the depth curve is empty.
        ASSERT_EQ(r.Grondweerstand.size(), 21u);
        EXPECT_NEAR(r.Grondweerstand.front().X, 0.5, 1e-12);
        EXPECT_NEAR(r.Grondweerstand.back().X, 2.5, 1e-12);
        ASSERT_EQ(r.T4.size(), 16u);
        EXPECT_LT(r.T4.front().X, r.T4.back().X);
        EXPECT_GT(r.T4.front().Y, r.T4.back().Y);
        // The circuit lies where it lay, the ground is as it was.
        for (std::int32_t i = 0; i <= 3; ++i) {
            // Compared exactly: the old values must be put back as they were, not reached again by
            // calculation.
            EXPECT_EQ(c.Depth[i], depth[i]);
            EXPECT_EQ(c.Xpos[i], xpos[i]);
        }
        EXPECT_EQ(net->Omgeving->RhoGround, rho);
        EXPECT_TRUE(cap.messages.empty());
    }
}

// Each point of the depth curve is the permissible current of the circuit laid at that depth,
// as a plain calculation of the location gives it (a depth step of the wrong size puts the
// current of another depth at the point).
TEST(Gevoeligheid, APointOfTheDepthCurveIsTheRatingAtThatDepth)
{
    Capture cap;
    auto net = TweeCircuits();
    TCircuit &c = *net->Omgeving->CircuitList.front();
    const GevoeligheidsReeksen r = BerekenGevoeligheid(cap.context, *net->Omgeving, c, 0, 3);
    ASSERT_EQ(r.Diepte.size(), 28u);
    for (const double meter : {0.3, 1.0, 2.5, 3.0}) {
        SCOPED_TRACE(meter);
        // The point is looked up with a small margin, since a depth made up of tenths need not
        // equal the written decimal to the last bit.
        const auto punt = std::find_if(r.Diepte.begin(), r.Diepte.end(), [&](const ReeksPunt &p) {
            return std::abs(p.X - meter) < 1e-9;
        });
        ASSERT_NE(punt, r.Diepte.end());
        // A new network for each depth, so that nothing left by the sweep or by the previous depth
        // can influence the plain calculation.
        auto plain = TweeCircuits();
        TCircuit &d = *plain->Omgeving->CircuitList.front();
        // The curve is in metres and the circuit in millimetres: 2.5 becomes 2500. The phase
        // positions have to be calculated anew after this, before the rating uses them.
        d.Depth[0] = std::round(meter * 1000.0);
        CalcPhasePositions(d);
        ASSERT_EQ(BerekenMaximaleStroom(cap.context, *plain->Omgeving, false, true, 1.0),
                  BerekenUitkomst::Opgelost);
        // The margin is relative, a millionth of the current: 0.0003 A at 300 A.
        EXPECT_NEAR(punt->Y, d.Current_runtime, 1e-6 * d.Current_runtime);
    }
    EXPECT_TRUE(cap.messages.empty());
}

TEST(Gevoeligheid, PartialDryingVariesTheMoistGround)
{
    Capture cap;
    auto net = NewLocation(lBurriedPartialDrying);
    AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 800.0, 150.0);
    ListAll(*net);
    TOmgeving &o = *net->Omgeving;
    o.RhoGround = 1.0;
    o.RhoWet = 1.0;
    o.RhoDry = 2.5;
    TCircuit &c = *o.CircuitList.front();
    // The reversed range from 5 to 3 leaves out the depth curve; the ground curve is still
    // calculated.
    const GevoeligheidsReeksen r = BerekenGevoeligheid(cap.context, o, c, 5, 3);
    ASSERT_EQ(r.Grondweerstand.size(), 21u);
    // The current falls as the moist ground resists more; both values are back afterwards.
    EXPECT_GT(r.Grondweerstand.front().Y, r.Grondweerstand.back().Y);
    // The sweep must restore both values, the general ground resistivity and that of the moist
    // ground.
    EXPECT_EQ(o.RhoGround, 1.0);
    EXPECT_EQ(o.RhoWet, 1.0);
}

TEST(Gevoeligheid, StoppingKeepsThePointsSoFarAndPutsTheDepthBack)
{
    Capture cap;
    auto net = TweeCircuits();
    TCircuit &c = *net->Omgeving->CircuitList.front();
    const TDepthArray depth = c.Depth;
    std::int32_t totaal = 0;
    // The callback is given the number of points done and the total, and stops the calculation by
    // returning false. It does so at 5, and the fifth point is kept.
    const GevoeligheidsReeksen r = BerekenGevoeligheid(cap.context, *net->Omgeving, c, 0, 3,
                                                       [&](std::int32_t gedaan, std::int32_t t) {
                                                           totaal = t;
                                                           return gedaan < 5;
                                                       });
    EXPECT_TRUE(r.Gestopt);
    // The total covers all three curves, 65 points, and is known while the first is still being
    // calculated.
    EXPECT_EQ(totaal, 28 + 21 + 16);
    EXPECT_EQ(r.Diepte.size(), 5u);
    // The depth curve comes first, so stopping within it leaves the ground curve without a point.
    EXPECT_TRUE(r.Grondweerstand.empty());
    // Stopping halfway must restore the depth just as a full run does.
    EXPECT_EQ(c.Depth[0], depth[0]);
    EXPECT_EQ(c.Depth[1], depth[1]);
}

TEST(Gevoeligheid, AFailingCircuitShowsEachMessageOncePerRecomputation)
{
    Capture cap;
    auto net = NewLocation(lNoSolar);
    AddOverheatedAirGroups(*net, 300.0);
    ListAll(*net);
    TCircuit &c = *net->Omgeving->CircuitList.front();
    BerekenGevoeligheid(cap.context, *net->Omgeving, c, 0, 3);
    ASSERT_FALSE(cap.messages.empty());
    std::vector<std::string> gezien = cap.messages;
    // `std::unique` only finds equal neighbours, so the copy is sorted first. If it returns the
    // end, nothing was removed and no message occurred twice.
    std::sort(gezien.begin(), gezien.end());
    EXPECT_EQ(std::unique(gezien.begin(), gezien.end()), gezien.end());
}

TEST(Gevoeligheid, TheAxisTitleFollowsTheCurvesShown)
{
    // The flags stand for the depth, ground resistance and T4 curves. All eight combinations are
    // listed: the order of the titles is fixed, and a comma stands only between two that are
    // shown.
    struct Case {
        bool D, R, T;
        const char *Titel;
    };
    for (const Case &k :
         {Case{true, true, true, "Diepte [m], Grondweerstand [Km/W], T4 [Km/W]"},
          Case{true, true, false, "Diepte [m], Grondweerstand [Km/W]"},
          Case{true, false, true, "Diepte [m], T4 [Km/W]"}, Case{true, false, false, "Diepte [m]"},
          Case{false, true, true, "Grondweerstand [Km/W], T4 [Km/W]"},
          Case{false, true, false, "Grondweerstand [Km/W]"}, Case{false, false, true, "T4 [Km/W]"},
          Case{false, false, false, ""}}) {
        // Compares the characters, not the pointers. With no curve shown the result has to be an
        // empty string; a null pointer would not match it.
        EXPECT_STREQ(GevoeligheidAsTitel(k.D, k.R, k.T), k.Titel);
    }
}

} // namespace
} // namespace kelvo
