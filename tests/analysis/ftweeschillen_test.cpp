// The two-zone ground model calculator as the user works it: values typed into the fields and
// the lists chosen, the results after leaving a field, a changed number of circuits, bad
// entries reported once, and the take-over of a selected circuit.

#include "../dialogs/dialogtest.h"
#include "../rating/solver_testutil.h"
#include "analysis/ftweeschillen.h"
#include "base/localesettings.h"
#include "calculator_testutil.h"
#include "dialogs/vedits.h"
#include "model/data.h"
#include "model/nieuw.h"
#include "rating/berekenen.h"

#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kelvo {
namespace {

using testutil::Child;

class TwoZoneForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.SetPorts(&messages, nullptr);
        netwerk = NieuwNetwerk();
        netwerk->Omgeving->ThetaAmb_Ondergronds = 15.0;
        netwerk->Omgeving->RhoWet = 1.0;
        netwerk->Omgeving->RhoDry = 2.5;
    }

    // Types the text into the field and leaves it as the user does, with Tab.
    void Enter(const char *field, const QString &text)
    {
        auto *edit = Child<TDoubleEdit>(&form, field);
        testutil::TypeInto(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void Choose(const char *list, int index)
    {
        Child<QComboBox>(&form, list)->setCurrentIndex(index);
        QApplication::processEvents();
    }
    QString Shown(const char *label) { return Child<QLabel>(&form, label)->text(); }
    QStringList AllShown()
    {
        QStringList texts;
        for (const char *label : {"L_iniwvLabel", "u_iniwvLabel", "T4_iniwvLabel", "Wg_iniwvLabel",
                                  "WTot_iniwvLabel", "Tman_iniwvLabel", "pF_krit2sLabel",
                                  "v_krit2sLabel", "Tcrit_krit2sLabel", "ris_krit2sLabel"})
            texts << Shown(label);
        return texts;
    }

    // Fixture A: single-core cables in trefoil, one circuit.
    void EnterFixtureA()
    {
        Choose("AderigComboBox", 1);
        Choose("ConfiguratieComboBox", 1);
        const std::pair<const char *, const char *> values[] = {
            {"T1_Edit", "0.45"},     {"T3_Edit", "0.08"},     {"Lambda1_Edit", "0.2"},
            {"De_Edit", "100"},      {"s1_Edit", "0.2"},      {"L_Edit", "1.0"},
            {"Wd_Edit", "0,5"},      {"Tomg_omgdEdit", "15"}, {"Tgel_omgdEdit", "90"},
            {"GLG_omgdEdit", "3.0"}, {"gwn_omgdEdit", "1.0"}, {"gwd_omgdEdit", "2.5"}};
        for (const auto &[field, text] : values)
            Enter(field, QString::fromLatin1(text));
    }

    ScopedLocaleSettings point{LocaleSettings{}};
    TTweeSchillenForm form;
    testutil::ScriptedMessagePort messages;
    std::unique_ptr<TNetwerk> netwerk;
};

TEST_F(TwoZoneForm, ShowsTheResultsOfWhatIsEntered)
{
    testutil::ShowActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Twee schillenmodel"));
    EXPECT_FALSE(Child<QPushButton>(&form, "OvernemenButton")->isEnabled());
    // As designed: three-core cables, one circuit, every number 0; L' = 0 and no u.
    EXPECT_EQ(Child<QComboBox>(&form, "ConfiguratieComboBox")->currentText(),
              QStringLiteral("3-aderig"));
    EXPECT_EQ(Child<QComboBox>(&form, "AantalCircuitsComboBox")->currentText(),
              QStringLiteral("1"));
    EXPECT_EQ(Shown("L_iniwvLabel"), QStringLiteral("0"));
    EXPECT_EQ(Shown("u_iniwvLabel"), QString());

    EnterFixtureA();
    EXPECT_EQ(AllShown(), (QStringList{"1.108", "22.16", "1.5896", "30.18", "110.15", "73.4",
                                       "2.28", "2.50", "39", "ja"}));
    EXPECT_EQ(Child<QLabel>(&form, "pF_krit2sLabelEenheid")->text(), QStringLiteral("–"));
    EXPECT_EQ(Shown("n_iniwvLabel"), QStringLiteral("1"));
    EXPECT_TRUE(messages.messages.empty()) << messages.Texts().join('\n').toStdString();
    testutil::SaveScreenshot(form, QStringLiteral("tweeschillen_fixture_a"));

    // Three circuits count at once.
    Choose("AantalCircuitsComboBox", 1);
    EXPECT_EQ(Shown("T4_iniwvLabel"), QStringLiteral("3.8903"));
    EXPECT_EQ(Shown("Tcrit_krit2sLabel"), QStringLiteral("37"));

    // Flat offers one circuit only.
    Choose("ConfiguratieComboBox", 0);
    EXPECT_EQ(Child<QComboBox>(&form, "AantalCircuitsComboBox")->count(), 1);
    EXPECT_EQ(Shown("T4_iniwvLabel"), QStringLiteral("1.3447"));
}

// A field left with a bad text reports it once; the recalculations that follow read the fields
// without a word. A value beyond the field's limits is reported and drives nothing: the results
// that depend on it stay empty, with a note naming the field, until a valid value stands.
TEST_F(TwoZoneForm, ABadEntryIsReportedOnceWhenLeft)
{
    testutil::ShowActive(form);
    EnterFixtureA();
    ASSERT_TRUE(messages.messages.empty());

    auto *melding = Child<QLabel>(&form, "InvoerMeldingLabel");
    EXPECT_FALSE(melding->isVisible());
    Enter("T1_Edit", QStringLiteral("abc"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("T1: Ongeldige waarde."));
    // Nothing is computed from the text; what does not need T1 stands.
    EXPECT_EQ(AllShown(),
              (QStringList{"1.108", "22.16", "1.5896", "", "", "", "2.28", "2.50", "", ""}));
    EXPECT_TRUE(melding->isVisible());
    EXPECT_EQ(melding->text(),
              QStringLiteral("Geen uitkomst uit een waarde buiten het bereik: T1."));
    Choose("AantalCircuitsComboBox", 1);
    Choose("AantalCircuitsComboBox", 0);
    EXPECT_EQ(messages.messages.size(), 1u);

    Enter("T1_Edit", QStringLiteral("0.45"));
    EXPECT_EQ(Shown("Wg_iniwvLabel"), QStringLiteral("30.18"));
    EXPECT_FALSE(melding->isVisible());
    Enter("T3_Edit", QStringLiteral("2.5"));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text, QStringLiteral("T3: Waarde te groot. Maximaal 2."));
    EXPECT_EQ(Shown("Wg_iniwvLabel"), QString());
    Choose("AderigComboBox", 0);
    EXPECT_EQ(messages.messages.size(), 2u);
}

// An ambient at or above the conductor's maximum leaves no margin for losses: no negative loss,
// no sheath temperature and no verdict, and the note below the results names both fields.
TEST_F(TwoZoneForm, NoResultWithoutAMarginForTheLosses)
{
    testutil::ShowActive(form);
    EnterFixtureA();
    ASSERT_EQ(Shown("ris_krit2sLabel"), QStringLiteral("ja"));
    Enter("Tomg_omgdEdit", QStringLiteral("150"));
    EXPECT_TRUE(messages.messages.empty()) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(AllShown(),
              (QStringList{"1.108", "22.16", "1.5896", "", "", "", "2.28", "2.50", "", ""}));
    auto *melding = Child<QLabel>(&form, "InvoerMeldingLabel");
    EXPECT_TRUE(melding->isVisible());
    EXPECT_EQ(melding->text(),
              QStringLiteral("Geen uitkomst: θomg (150 °C) moet lager zijn dan θgel (90 °C)."));
    testutil::SaveScreenshot(form, QStringLiteral("tweeschillen_geen_marge"));
    Enter("Tomg_omgdEdit", QStringLiteral("15"));
    EXPECT_EQ(Shown("Wg_iniwvLabel"), QStringLiteral("30.18"));
    EXPECT_FALSE(melding->isVisible());
}

// As the issue found it: after "Overnemen" of circuit A2 of the sample of three circuits, GLG 50
// is refused by its field; pF, Tcrit and the verdict, which it drives, stay empty until a valid
// value stands. The take-over counts the three circuits side by side (and their spacing as s1),
// and the depth to the top of the cables is taken to the millimetre, as the depth to the centre
// is shown.
TEST_F(TwoZoneForm, ARefusedValueDrivesNoResult)
{
    auto net = solvertest::NewLocation(lBurriedNoDrying);
    net->Omgeving->ThetaAmb_Ondergronds = 15.0;
    net->Omgeving->RhoWet = 1.0;
    net->Omgeving->RhoDry = 2.5;
    for (const double x : {-300.0, 0.0, 300.0}) {
        TCircuit &c =
            solvertest::AddCircuit(*net, solvertest::Cable10kV(), cSingleTrefoil, x, 1100.0, 500.0);
        c.Selected = x == 0.0;
    }
    solvertest::ListAll(*net);
    form.ActiveNetwerk = net.get();
    testutil::ShowActive(form);
    QTest::mouseClick(Child<QPushButton>(&form, "OvernemenButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Child<QComboBox>(&form, "AantalCircuitsComboBox")->currentText(),
              QStringLiteral("3"));
    EXPECT_EQ(Child<TDoubleEdit>(&form, "s1_Edit")->text(), QStringLiteral("0.3"));
    const QString l = Child<TDoubleEdit>(&form, "L_Edit")->text();
    EXPECT_LE(l.size() - l.indexOf(QLatin1Char('.')) - 1, 3) << l.toStdString();
    EXPECT_EQ(Shown("L_iniwvLabel"), QStringLiteral("1.1"));

    Enter("GLG_omgdEdit", QStringLiteral("3"));
    ASSERT_FALSE(Shown("Tcrit_krit2sLabel").isEmpty());
    const QString t4 = Shown("T4_iniwvLabel");
    Enter("GLG_omgdEdit", QStringLiteral("50"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("GLG: Waarde te groot. Maximaal 20."));
    for (const char *label : {"pF_krit2sLabel", "Tcrit_krit2sLabel", "ris_krit2sLabel"}) {
        EXPECT_EQ(Shown(label), QString()) << label;
    }
    EXPECT_EQ(Shown("T4_iniwvLabel"), t4);
    EXPECT_TRUE(Child<QLabel>(&form, "InvoerMeldingLabel")->isVisible());
    testutil::SaveScreenshot(form, QStringLiteral("tweeschillen_geweigerde_waarde"));
    Enter("GLG_omgdEdit", QStringLiteral("4"));
    EXPECT_FALSE(Shown("Tcrit_krit2sLabel").isEmpty());
    EXPECT_FALSE(Shown("ris_krit2sLabel").isEmpty());
    EXPECT_FALSE(Child<QLabel>(&form, "InvoerMeldingLabel")->isVisible());
}

// "Sluiten" closes the calculator while a refused value stands in a field: one typed and not yet
// left, and one already reported once (the focus back in its field); no box stands in the way.
TEST_F(TwoZoneForm, SluitenClosesWhileARefusedValueStands)
{
    for (const bool reported : {false, true}) {
        SCOPED_TRACE(reported ? "reported" : "typed");
        testutil::ShowActive(form);
        EnterFixtureA();
        messages.messages.clear();
        auto *edit = Child<TDoubleEdit>(&form, "T3_Edit");
        testutil::TypeInto(edit, QStringLiteral("2.5"));
        if (reported) {
            QTest::keyClick(edit, Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_EQ(messages.messages.size(), 1u);
            ASSERT_TRUE(edit->hasFocus());
        }
        const std::size_t shown = messages.messages.size();
        // As a hand clicks: the field's exit check runs between the press and the release (where
        // a box would take the release).
        auto *sluiten = Child<QPushButton>(&form, "SluitenButton");
        QTest::mousePress(sluiten, Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseRelease(sluiten, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(messages.messages.size(), shown) << "no further box";
    }
}

TCircuit &AddCircuit(TNetwerk &netwerk, TCableConfig config, bool selected)
{
    TCircuit &c = testutil::AddCalculatorCircuit(netwerk, 1, config, selected);
    c.Kabeltype->D_ext = 100.0;
    c.Depth[0] = 1000.0;
    c.s = 200.0;
    c.ThetaCondMax = 90;
    c.Results = std::make_unique<TResults>();
    c.Results->T1 = 0.45;
    c.Results->T3 = 0.08;
    c.Results->Lambda1[1] = 0.2;
    c.Results->Dielectrischverlies = 0.5;
    return c;
}

TEST_F(TwoZoneForm, TakesTheOneSelectedCircuitOver)
{
    AddCircuit(*netwerk, cSingleTrefoil, true);
    TCircuit &other = AddCircuit(*netwerk, cSingleFlat, false);
    form.ActiveNetwerk = netwerk.get();
    testutil::ShowActive(form);
    Enter("GLG_omgdEdit", QStringLiteral("3"));
    auto *overnemen = Child<QPushButton>(&form, "OvernemenButton");
    ASSERT_TRUE(overnemen->isEnabled());
    QTest::mouseClick(overnemen, Qt::LeftButton);

    EXPECT_EQ(Child<QComboBox>(&form, "AderigComboBox")->currentText(), QStringLiteral("1-aderig"));
    EXPECT_EQ(Child<QComboBox>(&form, "ConfiguratieComboBox")->currentText(),
              QStringLiteral("driehoek"));
    EXPECT_EQ(Child<TDoubleEdit>(&form, "L_Edit")->text(), QStringLiteral("0.892"));
    EXPECT_EQ(Child<TDoubleEdit>(&form, "GLG_omgdEdit")->text(), QStringLiteral("3"));
    // The circuit's centre at its depth of 1 m; the rest as fixture A but for L.
    EXPECT_EQ(Shown("L_iniwvLabel"), QStringLiteral("1"));
    EXPECT_EQ(Shown("u_iniwvLabel"), QStringLiteral("20.00"));
    EXPECT_EQ(Shown("T4_iniwvLabel"), QStringLiteral("1.5407"));
    EXPECT_EQ(Shown("Tcrit_krit2sLabel"), QStringLiteral("39"));
    EXPECT_TRUE(messages.messages.empty());

    // Two selected cable circuits: nothing to take over; the results are refreshed.
    form.hide();
    other.Selected = true;
    testutil::ShowActive(form);
    EXPECT_FALSE(overnemen->isEnabled());
    EXPECT_EQ(Shown("L_iniwvLabel"), QStringLiteral("1"));
}

// "Overnemen" of a circuit of a location that was never calculated, as the issue found it: a
// location without drying at 1.2 K.m/W. The cable's T1, T3 and losses come from a calculation
// of the circuit alone at its permissible current, whether its current of 300 A is locked or not
// (the calculator assumes the conductor at its maximum temperature): the same values a
// maximum-current calculation of the location gives. The results and the verdict follow from
// them, and beside "g nat" and "g droog" the dialog says that the location does not use them.
TEST_F(TwoZoneForm, AnUncalculatedCircuitIsTakenOverWithItsCable)
{
    for (const bool locked : {false, true}) {
        for (const bool engels : {false, true}) {
            SCOPED_TRACE(std::string(locked ? "locked" : "not locked") +
                         (engels ? ", en" : ", nl"));
            auto net = solvertest::NewLocation(lBurriedNoDrying);
            net->Omgeving->ThetaAmb_Ondergronds = 15.0;
            net->Omgeving->RhoGround = 1.2;
            net->Omgeving->RhoWet = 1.0;
            net->Omgeving->RhoDry = 2.5;
            TCircuit &c = solvertest::AddCircuit(*net, solvertest::Cable10kV(), cSingleTrefoil, 0.0,
                                                 1000.0, 300.0);
            c.CurrentLock = locked;
            c.Selected = true;
            solvertest::ListAll(*net);
            ASSERT_EQ(c.Results, nullptr);
            std::optional<testutil::InEnglish> english;
            if (engels) {
                english.emplace();
            }
            TTweeSchillenForm twee;
            twee.SetPorts(&messages, nullptr);
            twee.ActiveNetwerk = net.get();
            testutil::ShowActive(twee);
            QTest::mouseClick(Child<QPushButton>(&twee, "OvernemenButton"), Qt::LeftButton);
            QApplication::processEvents();
            const char *cableFields[] = {"T1_Edit",      "T2_Edit",      "T3_Edit",
                                         "Lambda1_Edit", "Lambda2_Edit", "Wd_Edit"};
            std::vector<double> taken;
            for (const char *field : cableFields) {
                taken.push_back(Child<TDoubleEdit>(&twee, field)->Value());
            }
            EXPECT_GT(taken[0], 0.0);
            EXPECT_GT(taken[2], 0.0);
            EXPECT_GT(taken[3], 0.0);
            EXPECT_FALSE(Child<QLabel>(&twee, "Wg_iniwvLabel")->text().isEmpty());
            EXPECT_FALSE(Child<QLabel>(&twee, "ris_krit2sLabel")->text().isEmpty());
            EXPECT_FALSE(Child<QLabel>(&twee, "MeldingLabel")->isVisible());
            // "g nat" and "g droog" are the location's values for partial drying, which it does
            // not calculate with.
            EXPECT_EQ(Child<TDoubleEdit>(&twee, "gwn_omgdEdit")->text(), QStringLiteral("1"));
            EXPECT_EQ(Child<TDoubleEdit>(&twee, "gwd_omgdEdit")->text(), QStringLiteral("2.5"));
            auto *herkomst = Child<QLabel>(&twee, "RhoHerkomstLabel");
            EXPECT_TRUE(herkomst->isVisible());
            EXPECT_TRUE(herkomst->text().contains(QStringLiteral("1.2 K·m/W")))
                << herkomst->text().toStdString();
            EXPECT_EQ(c.Results, nullptr) << "the location is not calculated";
            EXPECT_EQ(c.CurrentLock, locked);
            if (!locked) {
                testutil::SaveScreenshot(
                    twee, engels ? QStringLiteral("tweeschillen_overnemen_onberekend_en")
                                 : QStringLiteral("tweeschillen_overnemen_onberekend_nl"));
            }

            // After a maximum-current calculation of the location (over the lock: the conductor
            // at its maximum temperature) the cable has the same values, taken from its results.
            SolverContext context;
            ASSERT_EQ(BerekenMaximaleStroom(context, *net->Omgeving, false, true, 1.0),
                      BerekenUitkomst::Opgelost);
            ASSERT_NEAR(c.ThetaCond[0], 90.0, 0.01);
            QTest::mouseClick(Child<QPushButton>(&twee, "OvernemenButton"), Qt::LeftButton);
            for (std::size_t i = 0; i < taken.size(); ++i) {
                EXPECT_EQ(Child<TDoubleEdit>(&twee, cableFields[i])->Value(), taken[i])
                    << cableFields[i];
            }
            c.Results.reset();

            // Passing "g nat" with Tab keeps the note; entering resistivities of one's own
            // removes it.
            auto *nat = Child<TDoubleEdit>(&twee, "gwn_omgdEdit");
            nat->setFocus();
            QTest::keyClick(nat, Qt::Key_Tab);
            EXPECT_TRUE(herkomst->isVisible());
            testutil::TypeInto(nat, QStringLiteral("1.2"));
            QTest::keyClick(nat, Qt::Key_Tab);
            EXPECT_FALSE(herkomst->isVisible());
        }
    }
    EXPECT_TRUE(messages.messages.empty()) << messages.Texts().join('\n').toStdString();
}

// A circuit whose cable cannot be calculated and has no results: what needs the cable's values
// stays empty (no verdict from zeros) with the request to calculate the location first, until
// the user enters the cable's values; with partial drying the resistivities need no note.
TEST_F(TwoZoneForm, AnUnknownCableGivesNoVerdictUntilItsValuesAreEntered)
{
    netwerk->Omgeving->Lay = lBurriedPartialDrying;
    TCircuit &c = testutil::AddCalculatorCircuit(*netwerk, 1, cSingleTrefoil, true);
    c.Kabeltype->D_ext = 100.0;
    c.Depth[0] = 1000.0;
    c.s = 200.0;
    c.ThetaCondMax = 90;
    form.ActiveNetwerk = netwerk.get();
    testutil::ShowActive(form);
    Enter("GLG_omgdEdit", QStringLiteral("3"));
    QTest::mouseClick(Child<QPushButton>(&form, "OvernemenButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Child<TDoubleEdit>(&form, "T1_Edit")->Value(), 0.0);
    for (const char *label : {"Wg_iniwvLabel", "WTot_iniwvLabel", "Tman_iniwvLabel",
                              "Tcrit_krit2sLabel", "ris_krit2sLabel"}) {
        EXPECT_EQ(Shown(label), QString()) << label;
    }
    // What does not need the cable's values is shown.
    EXPECT_EQ(Shown("L_iniwvLabel"), QStringLiteral("1"));
    EXPECT_FALSE(Shown("T4_iniwvLabel").isEmpty());
    auto *melding = Child<QLabel>(&form, "MeldingLabel");
    EXPECT_TRUE(melding->isVisible());
    EXPECT_EQ(melding->text(), QStringLiteral("Bereken eerst de temperaturen van de locatie."));
    EXPECT_FALSE(Child<QLabel>(&form, "RhoHerkomstLabel")->isVisible());
    // Another field left does not make the zeros count, nor does T1 passed with Tab.
    Enter("De_Edit", QStringLiteral("101"));
    EXPECT_EQ(Shown("ris_krit2sLabel"), QString());
    Child<TDoubleEdit>(&form, "T1_Edit")->setFocus();
    QTest::keyClick(Child<TDoubleEdit>(&form, "T1_Edit"), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(Shown("Wg_iniwvLabel"), QString());
    EXPECT_TRUE(melding->isVisible());
    testutil::SaveScreenshot(form, QStringLiteral("tweeschillen_overnemen_onbekend"));

    Enter("T1_Edit", QStringLiteral("0.45"));
    EXPECT_FALSE(melding->isVisible());
    EXPECT_FALSE(Shown("Wg_iniwvLabel").isEmpty());
    EXPECT_FALSE(Shown("ris_krit2sLabel").isEmpty());
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
} // namespace kelvo
