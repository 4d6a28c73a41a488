// The two-zone ground model calculator as the user works it: values typed into the fields and
// the lists chosen, the results after leaving a field, a changed number of circuits, bad
// entries reported once, and the take-over of a selected circuit.

#include "../dialogs/dialogtest.h"
#include "analysis/ftweeschillen.h"
#include "base/localesettings.h"
#include "calculator_testutil.h"
#include "dialogs/vedits.h"
#include "model/data.h"
#include "model/nieuw.h"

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
    EXPECT_EQ(AllShown(), (QStringList{"1.10755", "22.15", "1.5894", "30.19", "110.18", "73.4",
                                       "2.28", "2.50", "39", "ja"}));
    EXPECT_EQ(Shown("n_iniwvLabel"), QStringLiteral("1"));
    EXPECT_TRUE(messages.messages.empty()) << messages.Texts().join('\n').toStdString();
    testutil::SaveScreenshot(form, QStringLiteral("tweeschillen_fixture_a"));

    // Three circuits count at once.
    Choose("AantalCircuitsComboBox", 1);
    EXPECT_EQ(Shown("T4_iniwvLabel"), QStringLiteral("3.8897"));
    EXPECT_EQ(Shown("Tcrit_krit2sLabel"), QStringLiteral("37"));

    // Flat offers one circuit only.
    Choose("ConfiguratieComboBox", 0);
    EXPECT_EQ(Child<QComboBox>(&form, "AantalCircuitsComboBox")->count(), 1);
    EXPECT_EQ(Shown("T4_iniwvLabel"), QStringLiteral("1.3447"));
}

// A field left with a bad text reports it once; the recalculations that follow read the fields
// without a word. A value beyond the field's limits is reported and used.
TEST_F(TwoZoneForm, ABadEntryIsReportedOnceWhenLeft)
{
    testutil::ShowActive(form);
    EnterFixtureA();
    ASSERT_TRUE(messages.messages.empty());

    Enter("T1_Edit", QStringLiteral("abc"));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("T1: Ongeldige waarde."));
    // The last accepted value stands.
    EXPECT_EQ(Shown("Wg_iniwvLabel"), QStringLiteral("30.19"));
    Choose("AantalCircuitsComboBox", 1);
    Choose("AantalCircuitsComboBox", 0);
    EXPECT_EQ(messages.messages.size(), 1u);

    Enter("T1_Edit", QStringLiteral("0.45"));
    Enter("T3_Edit", QStringLiteral("2.5"));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text, QStringLiteral("T3: Waarde te groot. Maximaal 2."));
    EXPECT_EQ(Shown("Wg_iniwvLabel"), QStringLiteral("13.60")); // computed with 2.5
    Choose("AderigComboBox", 0);
    EXPECT_EQ(messages.messages.size(), 2u);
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
    EXPECT_EQ(Child<TDoubleEdit>(&form, "L_Edit")->text(), QStringLiteral("0.89245"));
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

} // namespace
} // namespace kelvo
