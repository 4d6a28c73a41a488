// The analysis dialogs of one circuit on a small buried location: the daily cycle (profile,
// menu, week cycle, profile types, text files, workbook), the emergency current and step load,
// and the sensitivity curves with the bottom axis title after the legend.

#include "analysetest.h"
#include "analysis/fcyclisch.h"
#include "analysis/fgevoeligheid.h"
#include "analysis/fnoodstroom.h"
#include "base/numberformat.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/dynamisch.h"
#include "testfiles.h"
#include "typelib/typeutil.h"
#include "views/kelvochart.h"
#include "views/waardengrid.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace kelvo {
namespace {

using namespace solvertest;
using Axis = KelvoChart::Axis;

using analysetest::Shot;

class AnalyseDialog : public analysetest::TweeCircuits {
protected:
    void TearDown() override { ClearPatroonTypeLibrary(); }
};

class DagcyclusDialog : public AnalyseDialog {
protected:
    void Open()
    {
        form.SetPorts(&messages, &desktop);
        form.Setup(net->Omgeving.get(), circuit, &net->Weekcyclus);
        testutil::ShowActive(form);
    }
    std::string Cel(int uur) { return form.Grid().Model().Raster().Cel(uur, 0); }
    // As typed into the cell.
    void Typ(int uur, const QString &tekst)
    {
        auto &model = form.Grid().Model();
        model.setData(model.index(uur, 0), tekst, Qt::EditRole);
    }

    TCyclischForm form;
};

// The values are stepped with a spin editor that goes no higher than 200: a step takes effect at
// once, with the results, before the editing ends; Enter ends it and leaves the dialog open.
TEST_F(DagcyclusDialog, ASpinStepTakesEffectAtOnceUpTo200)
{
    Open();
    QTableView &grid = form.Grid();
    const QModelIndex cel = form.Grid().Model().index(100, 0);
    grid.setCurrentIndex(cel);
    grid.edit(cel);
    auto *spin = grid.findChild<QSpinBox *>(QStringLiteral("ProfielSpinEdit"));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->maximum(), 200);
    EXPECT_EQ(spin->value(), 0);
    spin->stepUp();
    EXPECT_EQ(Cel(100), "1");
    EXPECT_EQ(form.Profiel()[100], 1.0);
    EXPECT_EQ(form.Resultaten().nDays, 5) << "recomputed at the step";
    spin->setValue(250);
    EXPECT_EQ(spin->value(), 200);
    QTest::keyClick(spin, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor is committed and closed after the key
    EXPECT_EQ(Cel(100), "200");
    EXPECT_TRUE(form.isVisible());
    form.reject();
}

TEST_F(DagcyclusDialog, TheDefaultDayGivesOneDayOfResults)
{
    Open();
    // The caption names the circuit the window studies.
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Dagcyclus \u2013 ") + QString::fromStdString(circuit->Naam));
    EXPECT_FALSE(circuit->Naam.empty());
    EXPECT_EQ(form.Profiel()[0], 37.0);
    EXPECT_EQ(form.Profiel()[23], 60.0);
    EXPECT_EQ(Cel(8), "100");
    EXPECT_EQ(Cel(24), "0");
    EXPECT_EQ(form.Resultaten().nDays, 1);
    EXPECT_EQ(form.Weergave().XMax, 23.0);
    ASSERT_TRUE(form.Weergave().Sound);
    EXPECT_EQ(form.Weergave().Profiel.size(), 24u);
    // The labels as numbers, the 100 % value the permissible current.
    EXPECT_TRUE(form.ImaxLabelText().endsWith(QStringLiteral(" A")));
    EXPECT_GT(form.Iselect().value(), 100);
    bool ok = false;
    EXPECT_GT(form.MLabelText().toDouble(&ok), 1.0);
    EXPECT_TRUE(ok) << form.MLabelText().toStdString();
    EXPECT_GT(form.FactorLabelText().toDouble(&ok), 1.0);
    EXPECT_TRUE(ok);
    KelvoChart &chart = form.Chart();
    ASSERT_EQ(chart.LineCount(), 4);
    EXPECT_EQ(chart.Line(3)->name(), QStringLiteral("Buitenmanteltemperatuur bij stroomprofiel"));
    EXPECT_EQ(chart.AxisMax(Axis::Y2), 120.0);
    EXPECT_LT(chart.AxisMax(Axis::X), 24.0);
    EXPECT_TRUE(messages.messages.empty());
    Shot(form, QStringLiteral("dagcyclus"));

    // One value in hour 100 (day 5) and the rest of days 2 to 7 zero: five days.
    Typ(100, QStringLiteral("50"));
    EXPECT_EQ(form.Resultaten().nDays, 5);
    EXPECT_EQ(form.Weergave().XMax, 119.0);
    EXPECT_TRUE(form.Grid().Model().Raster().Gewijzigd[100]);

    // A profile beyond the permissible current: a negative margin in red.
    form.Iselect().setValue(form.Iselect().value() * 3);
    EXPECT_TRUE(form.Weergave().NegatieveMarge);
    EXPECT_LT(form.FactorLabelText().toDouble(), 1.0);
    Shot(form, QStringLiteral("dagcyclus_negatief"));
    form.reject();
}

TEST_F(DagcyclusDialog, MenuOperationsAndTheWeekCycle)
{
    Open();
    form.DupliceerDag1();
    for (int dag = 1; dag < 7; ++dag) {
        EXPECT_EQ(Cel(24 * dag + 8), "100") << dag;
    }
    EXPECT_EQ(form.Resultaten().nDays, 7);

    // "Bewaren" keeps the profile in the week cycle; "Herstellen" gives it back rounded.
    form.Bewaren();
    EXPECT_TRUE(form.WeekcyclusGewijzigd());
    EXPECT_EQ(net->Weekcyclus[24 + 8], 100.0);
    net->Weekcyclus[0] = 12.6;
    form.VerwijderDag2Tot7();
    EXPECT_EQ(Cel(32), "0");
    form.Herstellen();
    EXPECT_EQ(Cel(0), "13");
    EXPECT_EQ(Cel(32), "100");

    // "100 % zetten" on the selected rows.
    form.Grid().setCurrentIndex(form.Grid().Model().index(2, 0));
    form.Zet100();
    EXPECT_EQ(Cel(2), "100");
    form.reject();
}

TEST_F(DagcyclusDialog, ProfileTypesOfHoursOnly)
{
    for (const auto &[naam, soort] : {std::pair{"Week", -168}, std::pair{"Vrij", 0},
                                      std::pair{"Drie dagen", -72}, std::pair{"Kwartier", -96}}) {
        auto type = std::make_unique<TPatroonType>();
        type->Naam = naam;
        type->Soort = static_cast<std::int16_t>(soort);
        type->f.fill(0.456);
        PatroonTypeLibrary.push_back(std::move(type));
    }
    Open();
    QStringList shown;
    for (QAction *a : form.ProfieltypeMenu().actions()) {
        if (a->isVisible()) {
            shown << a->text();
        }
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Week"), QStringLiteral("Drie dagen")}));
    EXPECT_TRUE(form.ProfieltypeMenu().menuAction()->isVisible());
    form.KiesProfieltype(3);
    EXPECT_EQ(Cel(0), "46");
    EXPECT_EQ(Cel(71), "46");
    EXPECT_EQ(Cel(72), "0");
    EXPECT_EQ(Cel(167), "0");
    form.reject();
}

TEST_F(DagcyclusDialog, TextFilesInAndOut)
{
    testutil::TempDir dir;
    Open();
    const std::string in = (dir.Path() / "in.txt").string();
    {
        std::ofstream f(in, std::ios::binary);
        f << "12,6\r\nabc\r\n7\r\n";
    }
    const std::string oud = Cel(1);
    ASSERT_TRUE(form.ImporteerVan(QString::fromStdString(in)));
    EXPECT_EQ(Cel(0), "13");
    EXPECT_EQ(Cel(1), oud);
    EXPECT_EQ(Cel(2), "7");
    EXPECT_EQ(form.Profiel()[0], 13.0);

    const std::string uit = (dir.Path() / "uit.txt").string();
    ASSERT_TRUE(form.ExporteerNaar(QString::fromStdString(uit)));
    std::ifstream f(uit);
    std::stringstream tekst;
    tekst << f.rdbuf();
    const std::string s = tekst.str();
    EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 168);
    EXPECT_EQ(s.substr(0, 3), "13\n");
    form.reject();
}

TEST_F(DagcyclusDialog, ACellThatIsNoNumberLeavesTheProfileAsItWas)
{
    Open();
    const TUurTabel voor = form.Profiel();
    QApplication::clipboard()->setText(QStringLiteral("55\nabc"));
    form.Grid().setCurrentIndex(form.Grid().Model().index(4, 0));
    form.Grid().Paste();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Ongeldige waarde bij uur 5."));
    EXPECT_EQ(form.Profiel(), voor); // not even the 55 of hour 4
    form.reject();
}

TEST_F(DagcyclusDialog, TheWorkbookIsOpenedOrNamed)
{
    testutil::TempDir dir;
    if (GlobalOptions == nullptr) {
        GlobalOptions = std::make_unique<TOptions>();
    }
    const std::string oud = GlobalOptions->Dir_Temp;
    GlobalOptions->Dir_Temp = dir.Path().string();
    Open();
    desktop.openResult = true;
    form.ExporteerResultaten();
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_TRUE(desktop.opened[0].contains(QStringLiteral("K1 - Dagcyclus - ")));
    EXPECT_TRUE(std::filesystem::exists(desktop.opened[0].toStdString()));
    EXPECT_TRUE(messages.messages.empty());

    desktop.openResult = false;
    form.ExporteerResultaten();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.startsWith(
        QStringLiteral("Het exportbestand is opgeslagen als ")));
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Information);

    // A folder that does not work is named, with why.
    GlobalOptions->Dir_Temp = (dir.Path() / "bestaat niet" / "ook niet").string();
    form.ExporteerResultaten();
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text.toStdString(),
              "Het exportbestand is niet opgeslagen.\nOpslaan in de map " +
                  GlobalOptions->Dir_Temp + " is mislukt: De map bestaat niet.");
    GlobalOptions->Dir_Temp = oud;
    form.reject();
}

// The hottest hour of the profile scaled by the factor the dialog shows.
double VirtuelePiek(const TCyclischForm &form)
{
    double piek = -1e9;
    for (const ReeksPunt &p : form.Weergave().VirtueleGeleider) {
        piek = std::max(piek, p.Y);
    }
    return piek;
}

// What the dialog shows is what the calculation gives: with neighbours that are not equally
// loaded (each carrying the profile in proportion to its own limit) and with partial drying, the
// profile scaled by the factor shown peaks at the maximum conductor temperature.
TEST_F(DagcyclusDialog, NeighboursOfTheirOwnAndADriedZoneShowTheScaledProfileAtTheMaximum)
{
    net->Omgeving->GelijkbelasteCircuits = false;
    net->Omgeving->CircuitList[1]->ThetaCondMax = 70; // a neighbour that may carry less
    auto droog = solvertest::NewLocation(lBurriedPartialDrying);
    solvertest::AddCircuit(*droog, solvertest::Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 300.0);
    solvertest::ListAll(*droog);
    droog->Omgeving->CircuitList.front()->Naam = "Droog";
    for (TNetwerk *locatie : {net.get(), droog.get()}) {
        SCOPED_TRACE(locatie == droog.get() ? "drying" : "neighbours");
        TCircuit *studied = locatie->Omgeving->CircuitList.front();
        form.SetPorts(&messages, &desktop);
        form.Setup(locatie->Omgeving.get(), studied, &locatie->Weekcyclus);
        testutil::ShowActive(form);
        ASSERT_TRUE(form.Weergave().Sound);
        EXPECT_NEAR(VirtuelePiek(form), 90.0, 0.01);

        SolverContext solver;
        BerekenMaximaleStroom(solver, *locatie->Omgeving, false, true, 1.0);
        DynamischContext ctx;
        RResultaten r;
        ASSERT_TRUE(BerekenDagcyclus(solver, ctx, *locatie->Omgeving, *studied,
                                     studied->Current_runtime, form.Iselect().value(),
                                     form.Profiel(), 1, r));
        EXPECT_EQ(form.MLabelText().toStdString(), FloatToFixedStr(r.Mminimum, 3));
        EXPECT_EQ(form.FactorLabelText().toStdString(), FloatToFixedStr(r.Factor, 3));
        ASSERT_EQ(ctx.Dagcyclus.PiekPerCircuit.size(), locatie->Omgeving->CircuitList.size());
        for (std::size_t i = 0; i < ctx.Dagcyclus.PiekPerCircuit.size(); ++i) {
            EXPECT_NEAR(ctx.Dagcyclus.PiekPerCircuit[i],
                        locatie->Omgeving->CircuitList[i]->ThetaCondMax, 0.01);
        }
        EXPECT_TRUE(messages.messages.empty());
        form.reject();
    }
}

// 100 % standing for 0 A: the profile carries no load, which the calculation says in an error
// box and in the middle of the empty chart; the labels stay empty.
TEST_F(DagcyclusDialog, AProfileWithoutCurrentIsRefusedWithTheReason)
{
    Open();
    ASSERT_TRUE(form.Weergave().Sound);
    QSpinBox &iselect = form.Iselect();
    iselect.setFocus();
    iselect.selectAll();
    QTest::keyClicks(&iselect, QStringLiteral("0"));
    QTest::keyClick(&iselect, Qt::Key_Return);
    EXPECT_EQ(iselect.value(), 0);
    const QString reden =
        QStringLiteral("Het stroomprofiel draagt geen belasting: de stroom is in elk uur 0 A.");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, reden);
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
    EXPECT_FALSE(form.Weergave().Sound);
    EXPECT_EQ(form.Chart().Message(), reden);
    EXPECT_TRUE(form.MLabelText().isEmpty());
    EXPECT_TRUE(form.FactorLabelText().isEmpty());
    Shot(form, QStringLiteral("dagcyclus_zonder_belasting"));

    // A current again: results again.
    iselect.selectAll();
    QTest::keyClicks(&iselect, QStringLiteral("200"));
    QTest::keyClick(&iselect, Qt::Key_Return);
    EXPECT_TRUE(form.Weergave().Sound);
    EXPECT_TRUE(form.Chart().Message().isEmpty());
    EXPECT_EQ(messages.messages.size(), 1u);
    form.reject();
}

TEST_F(AnalyseDialog, EmergencyCurrentFollowsItsInputs)
{
    TNoodstroomForm form;
    form.SetPorts(&messages, &desktop);
    form.Setup(net->Omgeving.get(), circuit);
    testutil::ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Noodstroom"));
    ASSERT_TRUE(form.Weergave().Sound);
    EXPECT_EQ(form.Weergave().Stroom.size(), 24u);
    EXPECT_EQ(form.Chart().AxisMax(Axis::X), 24.0);
    form.Tijd().setValue(168);
    EXPECT_EQ(form.Weergave().Stroom.size(), 168u);
    EXPECT_EQ(form.Weergave().Stroom.back().X, 168.0);
    EXPECT_EQ(form.Chart().AxisMax(Axis::X), 168.0);
    const double laatste = form.Weergave().Laatste;
    form.Ibefore().setValue(200);
    EXPECT_LT(form.Weergave().Laatste, laatste);
    form.Marks().setChecked(true);
    Shot(form, QStringLiteral("noodstroom"));
    EXPECT_TRUE(messages.messages.empty());
    form.reject();
}

TEST_F(AnalyseDialog, StepLoadMaxAndItsValuesAsText)
{
    TStapbelastingForm form;
    form.SetPorts(&messages, &desktop);
    form.Setup(net->Omgeving.get(), circuit);
    testutil::ShowActive(form);
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Stapbelasting \u2013 ") + QString::fromStdString(circuit->Naam));
    EXPECT_EQ(form.Weergave().Geleider.size(), 25u);
    EXPECT_TRUE(form.InvoerMelding().isEmpty());

    testutil::Child<QToolButton>(&form, "MaximaleStroomSpeedButton")->click();
    const int imax = form.Iafter().value();
    EXPECT_EQ(imax, static_cast<int>(std::lround(circuit->Current_runtime)));
    EXPECT_GT(imax, 100);
    // Either field takes the permissible current, and what lies between it and the field's
    // usual range.
    EXPECT_GE(form.Iafter().maximum(), imax);
    EXPECT_EQ(form.Ibefore().maximum(), form.Iafter().maximum());

    testutil::Child<QToolButton>(&form, "WaardenKopierenSpeedButton")->click();
    const QStringList lines =
        QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 25);
    for (const QString &line : lines) {
        EXPECT_EQ(line.split(QLatin1Char('\t')).size(), 4) << line.toStdString();
    }
    Shot(form, QStringLiteral("stapbelasting"));

    // No current before or after: the ground's temperature, hour after hour.
    EXPECT_TRUE(form.Chart().Message().isEmpty());
    form.Iafter().setValue(0);
    ASSERT_EQ(form.Weergave().Geleider.size(), 25u);
    EXPECT_EQ(form.Weergave().Geleider.back().Y, form.Weergave().Geleider.front().Y);
    EXPECT_TRUE(form.Chart().Message().isEmpty());
    EXPECT_TRUE(messages.messages.empty());
    form.reject();
}

// A field typed as a user types it: select all, the text, Tab.
void Type(QSpinBox &field, const QString &text)
{
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Tab);
    QApplication::processEvents();
}

// The current the emergency-current dialog gives for its period, typed into the step-load
// dialog as the whole amperes around it, brings the conductor in that dialog's chart and copied
// values to the maximum temperature at the end of the period.
TEST_F(AnalyseDialog, TheStepLoadDialogReachesTheLimitAtTheEmergencyCurrent)
{
    TNoodstroomForm nood;
    nood.SetPorts(&messages, &desktop);
    nood.Setup(net->Omgeving.get(), circuit);
    testutil::ShowActive(nood);
    Type(nood.Ibefore(), QStringLiteral("120"));
    Type(nood.Tijd(), QStringLiteral("48"));
    ASSERT_TRUE(nood.Weergave().Sound);
    ASSERT_EQ(nood.Weergave().Stroom.size(), 48u);
    const double current = nood.Weergave().Laatste;
    EXPECT_EQ(nood.Chart().Line(0)->points().back().y(), current);
    nood.reject();

    TStapbelastingForm stap;
    stap.SetPorts(&messages, &desktop);
    stap.Setup(net->Omgeving.get(), circuit);
    testutil::ShowActive(stap);
    const auto lo = static_cast<int>(std::floor(current));
    std::vector<double> ends;
    for (const int nieuw : {lo, lo + 1}) {
        Type(stap.Iafter(), QString::number(nieuw));
        Type(stap.Ibefore(), QStringLiteral("120"));
        Type(stap.Tijd(), QStringLiteral("48"));
        ASSERT_TRUE(stap.Weergave().Sound);
        const QList<QPointF> geleider = stap.Chart().Line(0)->points();
        ASSERT_EQ(geleider.size(), 49);
        ends.push_back(geleider.back().y());
        testutil::Child<QToolButton>(&stap, "WaardenKopierenSpeedButton")->click();
        const QStringList lines =
            QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 49);
        EXPECT_EQ(lines.back().split(QLatin1Char('\t'))[1],
                  QString::fromStdString(FloatToFixedStr(ends.back(), 1)));
    }
    const double w =
        (current * current - 1.0 * lo * lo) / ((lo + 1.0) * (lo + 1.0) - 1.0 * lo * lo);
    EXPECT_NEAR(ends[0] + w * (ends[1] - ends[0]), 90.0, 0.5);
    EXPECT_LE(ends[0], 90.0);
    EXPECT_TRUE(messages.messages.empty());
    Shot(stap, QStringLiteral("stapbelasting_naar_noodstroom"));
    stap.reject();
}

// Two equally loaded circuits carry one emergency current: below the chart the dialog names the
// one whose limit bounds it. A step well above their rating, typed in, names the other circuit
// and the hour it passes its limit, and a step below it names none.
TEST_F(AnalyseDialog, BelowTheChartTheOtherCircuitsThatBoundTheCurrentOrPassTheirLimits)
{
    TCircuit *other = net->Omgeving->CircuitList.back();
    TNoodstroomForm nood;
    nood.SetPorts(&messages, &desktop);
    nood.Setup(net->Omgeving.get(), circuit);
    testutil::ShowActive(nood);
    ASSERT_TRUE(nood.Weergave().Sound);
    ASSERT_EQ(nood.Weergave().Bepalend.size(), 24u);
    const std::string bepalend = nood.Weergave().Bepalend.front();
    // Ten per cent above the current of an hour.
    const int boven = static_cast<int>(std::lround(1.1 * nood.Weergave().Stroom.front().Y));
    EXPECT_TRUE(bepalend == circuit->Naam || bepalend == other->Naam) << bepalend;
    for (const std::string &naam : nood.Weergave().Bepalend) {
        EXPECT_EQ(naam, bepalend);
    }
    EXPECT_TRUE(nood.Toelichting().isVisible());
    EXPECT_EQ(nood.Toelichting().text().toStdString(),
              "Bepaald door " + bepalend + " (1 - 24 uur)");
    Shot(nood, QStringLiteral("noodstroom_bepalend"));
    nood.reject();

    TStapbelastingForm stap;
    stap.SetPorts(&messages, &desktop);
    stap.Setup(net->Omgeving.get(), circuit);
    testutil::ShowActive(stap);
    EXPECT_FALSE(stap.Toelichting().isVisible());
    Type(stap.Iafter(), QString::number(boven));
    Type(stap.Ibefore(), QStringLiteral("100"));
    // The current has no steady state (the chart says so), but every hour is there.
    EXPECT_EQ(stap.Weergave().Geleider.size(), 25u);
    // The other circuit passes its limit, and so does the studied one (named first, as it comes
    // first in the list).
    const std::vector<GrensOverschrijding> &passings = stap.Weergave().Overschrijdingen;
    ASSERT_EQ(passings.size(), 2u);
    EXPECT_EQ(passings.front().Naam, circuit->Naam);
    const GrensOverschrijding &o = passings.back();
    EXPECT_EQ(o.Naam, other->Naam);
    EXPECT_EQ(o.Tot, 24);
    EXPECT_TRUE(stap.Toelichting().isVisible());
    const GrensOverschrijding &eigen = passings.front();
    const auto regel = [](const GrensOverschrijding &g) {
        return g.Naam + " boven zijn grens van " + FloatToFixedStr(g.Grens, 1) +
               (g.Tot >= 24
                    ? " °C vanaf uur " + std::to_string(g.Van)
                    : " °C in uur " + std::to_string(g.Van) + " tot " + std::to_string(g.Tot));
    };
    EXPECT_EQ(stap.Toelichting().text().toStdString(), regel(eigen) + "\n" + regel(o));
    // The chart says it above the lines it draws, not over them.
    EXPECT_FALSE(stap.Chart().Message().isEmpty());
    EXPECT_GE(stap.Chart().chart()->plotArea().top(), stap.Chart().MessageBand());
    Shot(stap, QStringLiteral("stapbelasting_grens_gepasseerd"));
    Type(stap.Iafter(), QStringLiteral("150"));
    EXPECT_TRUE(stap.Weergave().Overschrijdingen.empty());
    EXPECT_FALSE(stap.Toelichting().isVisible());
    stap.reject();
}

// Cables in air: both dialogs say why they show nothing, in a box and in the chart.
TEST_F(AnalyseDialog, CablesInAirAreRefusedWithTheReason)
{
    net->Omgeving->Lay = lNoSolar;
    for (TCircuit *c : net->Omgeving->CircuitList) {
        c->ConfigAir = ca3Trefoil;
        c->Depth[0] = -500.0;
        CalcPhasePositions(*c);
    }
    net->Omgeving->CircuitList.resize(1);
    const QString reason = QStringLiteral(
        "Geen berekening in de tijd voor kabels in lucht: het model volgt de warmte van begraven "
        "kabels in de grond en kent geen opwarming van lucht.");
    TStapbelastingForm stap;
    stap.SetPorts(&messages, &desktop);
    stap.Setup(net->Omgeving.get(), circuit);
    testutil::ShowActive(stap);
    EXPECT_FALSE(stap.Weergave().Sound);
    EXPECT_TRUE(stap.Weergave().Geleider.empty());
    EXPECT_EQ(stap.Chart().Message(), reason);
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.back().text, reason);
    EXPECT_EQ(messages.messages.back().type, MsgDlgType::Error);
    stap.reject();

    TNoodstroomForm nood;
    nood.SetPorts(&messages, &desktop);
    nood.Setup(net->Omgeving.get(), circuit);
    testutil::ShowActive(nood);
    EXPECT_FALSE(nood.Weergave().Sound);
    EXPECT_EQ(nood.Chart().Message(), reason);
    nood.reject();
}

TEST_F(AnalyseDialog, SensitivityCurvesAndTheAxisTitle)
{
    TGevoeligheidsForm form;
    form.SetPorts(&messages, &desktop);
    form.Setup(net->Omgeving.get(), circuit);
    const std::int32_t diepte = circuit->Depth[0];
    testutil::ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Gevoeligheid"));
    EXPECT_EQ(form.Reeksen().Diepte.size(), 28u);
    EXPECT_EQ(form.Reeksen().Grondweerstand.size(), 21u);
    EXPECT_EQ(form.Reeksen().T4.size(), 16u);
    EXPECT_EQ(circuit->Depth[0], diepte);
    KelvoChart &chart = form.Chart();
    EXPECT_EQ(chart.AxisTitle(Axis::X),
              QStringLiteral("Diepte [m], Grondweerstand [Km/W], T4 [Km/W]"));
    form.Marks().setChecked(true);
    Shot(form, QStringLiteral("gevoeligheid"));

    chart.ToggleLegendEntry(QStringLiteral("Diepte"));
    EXPECT_EQ(chart.AxisTitle(Axis::X), QStringLiteral("Grondweerstand [Km/W], T4 [Km/W]"));
    chart.ToggleLegendEntry(QStringLiteral("T4"));
    EXPECT_EQ(chart.AxisTitle(Axis::X), QStringLiteral("Grondweerstand [Km/W]"));
    // A recomputation keeps what the legend hides; a curve without points is not drawn.
    form.MinimaleDiepte().setValue(5);
    EXPECT_TRUE(form.Reeksen().Diepte.empty());
    EXPECT_EQ(chart.AxisTitle(Axis::X), QStringLiteral("Grondweerstand [Km/W]"));
    ASSERT_EQ(chart.LineCount(), 2);
    EXPECT_TRUE(chart.Line(0)->isVisible());
    EXPECT_FALSE(chart.Line(1)->isVisible());
    EXPECT_FALSE(chart.LegendEntryShown(QStringLiteral("Diepte")));
    EXPECT_TRUE(messages.messages.empty());
    form.reject();
}

} // namespace
} // namespace kelvo
