// The detail results window: the page of the branch's kind, the fields of a laying in air, the
// result text, stepping through the selected branches, the report and choosing to edit.

#include "../editing/editing_testutil.h"
#include "model/opties.h"
#include "screenshot.h"
#include "views/fidetail.h"
#include "views/fmemo.h"
#include "viewtest.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTimer>

namespace kelvo {
namespace {

using editingtest::RichLocationTest;
using testutil::WhenShown;

// Tests mark branches as Selected, call Setup and read the form back through Current, PageShown,
// Value and ResultText. memo is declared before form, so form is destroyed first and the pointer
// it got from SetMemoForm never outlives its target.
class DetailInfoTest : public RichLocationTest {
protected:
    void SetUp() override
    {
        // The inherited set-up comes first because k1 and k2 are dereferenced below. TearDown runs
        // the other way round: the options go first, then the base.
        RichLocationTest::SetUp();
        CreateDefaultOptions();
        form.SetMemoForm(&memo);
        form.resize(780, 540);
        for (TCircuit *c : {k1, k2}) {
            c->Results = std::make_unique<TResults>();
            c->Results->T_Geleider[0] = 71.25;
            // The result text shows this value times 1000: 0.0001 becomes "Rdc: 0.10000 Ohm/km".
            c->Results->Rdc = 0.0001;
            // Only bTemp is marked as present, so a Setup that asks for another kind finds no
            // results to show even though Results is filled.
            c->Resultaten.include(bTemp);
            c->Current_runtime = 400;
        }
    }
    void TearDown() override
    {
        FreeOptions();
        RichLocationTest::TearDown();
    }
    TMemoForm memo;
    TDetailInfoForm form;
};

TEST_F(DetailInfoTest, NothingSelectedShowsNothing)
{
    form.Setup(net.get(), s1, nullptr, bTemp, true);
    EXPECT_EQ(form.Current(), nullptr);
    // QString compares null and empty as equal, so this holds for either.
    EXPECT_EQ(form.PageShown(), QString());
    EXPECT_TRUE(form.ResultText().isEmpty());
    EXPECT_FALSE(form.BewerkenEnabled());
    EXPECT_FALSE(form.VorigeEnabled());
    EXPECT_FALSE(form.VolgendeEnabled());
}

TEST_F(DetailInfoTest, AnUnselectedBranchLeadsToTheSelectedOnes)
{
    line->Selected = true;
    k2->Selected = true;
    // k1 is passed as the starting branch without being selected. It is shown first but is not
    // part of the sequence: Volgende goes to line, the first selected branch, and from there
    // Vorige is disabled, so there is no way back to k1.
    form.Setup(net.get(), s1, k1, bTemp, true);
    EXPECT_EQ(form.Current(), k1);
    EXPECT_EQ(form.PageShown(), QStringLiteral("Circuit"));
    EXPECT_FALSE(form.VorigeEnabled());
    EXPECT_TRUE(form.VolgendeEnabled());
    form.Volgende();
    EXPECT_EQ(form.Current(), line); // the first selected branch of the sheet
    EXPECT_EQ(form.PageShown(), QStringLiteral("Verbinding"));
    EXPECT_EQ(form.Value(QStringLiteral("VerbindingNaam")), QStringLiteral("Lijn 1"));
    EXPECT_FALSE(form.VorigeEnabled());
    form.Volgende();
    EXPECT_EQ(form.Current(), k2);
    EXPECT_TRUE(form.VorigeEnabled());
    EXPECT_FALSE(form.VolgendeEnabled());
    EXPECT_TRUE(form.ResultText().startsWith(QStringLiteral("Stroom: 400.0 A")));
    EXPECT_TRUE(form.ResultText().contains(QStringLiteral("Rdc: 0.10000 Ohm/km")));
    form.Vorige();
    EXPECT_EQ(form.Current(), line);
}

TEST_F(DetailInfoTest, TheCircuitPageFollowsTheLaying)
{
    k1->Selected = true;
    k1->CurrentLock = true;
    k1->ThetaCondMax = 90;
    // Without a starting branch the form opens on the selected one, here k1.
    form.Setup(net.get(), s1, nullptr, bTemp, true);
    EXPECT_EQ(form.Value(QStringLiteral("CircuitNaam")), QStringLiteral("K1"));
    EXPECT_EQ(form.Value(QStringLiteral("Stroom")), QStringLiteral("400 A"));
    EXPECT_EQ(form.Value(QStringLiteral("ThetaCondMax")), QStringLiteral("90 °C"));
    EXPECT_EQ(form.Value(QStringLiteral("CircuitDiepte")), QStringLiteral("1000 mm"));
    for (const char *buried :
         {"CircuitX", "CircuitDiepte", "Fasevolgorde", "CableConfig", "Kabelafstand"})
        EXPECT_TRUE(form.ValueShown(QString::fromLatin1(buried))) << buried;
    EXPECT_FALSE(form.ValueShown(QStringLiteral("ConfigAir")));
    form.show();
    testutil::SaveScreenshot(form, QStringLiteral("details_circuit"));
    form.hide();

    // The same form is set up again after the laying changes, so fields hidden or shown by the
    // earlier Setup must be switched back: the five buried fields go and ConfigAir comes.
    net->Omgeving->Lay = lSolar;
    form.Setup(net.get(), s1, nullptr, bTemp, true);
    for (const char *buried :
         {"CircuitX", "CircuitDiepte", "Fasevolgorde", "CableConfig", "Kabelafstand"})
        EXPECT_FALSE(form.ValueShown(QString::fromLatin1(buried))) << buried;
    EXPECT_TRUE(form.ValueShown(QStringLiteral("ConfigAir")));
    form.show();
    testutil::SaveScreenshot(form, QStringLiteral("details_circuit_in_lucht"));
    form.hide();
}

TEST_F(DetailInfoTest, ResultsOfAnotherKindShowNoTextAndNoReport)
{
    k1->Selected = true;
    // SetUp included bTemp only, so bStroom still gives the circuit page but neither text nor
    // report.
    form.Setup(net.get(), s1, nullptr, bStroom, true);
    EXPECT_EQ(form.PageShown(), QStringLiteral("Circuit"));
    EXPECT_TRUE(form.ResultText().isEmpty());
    bool shown = false;
    // If Details did open the memo, this timer would fire in its event loop, note that and close
    // it, so that the test fails instead of hanging.
    QTimer::singleShot(0, &memo, [&] {
        shown = memo.isVisible();
        memo.reject();
    });
    form.Details();
    // Runs the pending timer now. Left in the queue it could reject the memo that the second half
    // opens on purpose.
    QApplication::processEvents();
    EXPECT_FALSE(shown);

    form.Setup(net.get(), s1, nullptr, bTemp, true);
    QString caption;
    QString report;
    WhenShown(memo, [&] {
        caption = memo.windowTitle();
        report = memo.TextArea()->toPlainText();
    });
    form.Details();
    EXPECT_EQ(caption, QStringLiteral("Details"));
    EXPECT_TRUE(report.startsWith(QStringLiteral("Circuit K1\n\nKabeltype")));
}

TEST_F(DetailInfoTest, EditOrViewTheBranch)
{
    k1->Selected = true;
    // With this option on, the last argument of Setup still decides the caption: false gives
    // "Bekijken", true "Bewerken".
    GlobalOptions->EditVerhindering = true;
    form.Setup(net.get(), s1, nullptr, bTemp, false);
    EXPECT_EQ(form.EditCaption(), QStringLiteral("Bekijken"));
    form.Setup(net.get(), s1, nullptr, bTemp, true);
    EXPECT_EQ(form.EditCaption(), QStringLiteral("Bewerken"));
    // The action is arranged before exec, which blocks until the dialog closes. Bewerken ends it
    // with Accepted and leaves k1 for the caller to fetch.
    WhenShown(form, [&] { form.Bewerken(); });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(form.GetToBeEditedZelmarObject(), k1);
    // Closing otherwise chooses nothing.
    WhenShown(form, [] {});
    EXPECT_EQ(form.exec(), QDialog::Rejected);
    // The choice of the previous exec must be cleared, or a caller would get k1 again after a
    // cancelled dialog.
    EXPECT_EQ(form.GetToBeEditedZelmarObject(), nullptr);
}

TEST_F(DetailInfoTest, HeatSourcePageAndEnglish)
{
    // The form was built with the fixture, before this object existed, so its page names must
    // follow the language in force at Setup.
    testutil::English english;
    k3->Naam = "Warmtebron oost";
    // This flag makes the page "Heat source" instead of the circuit page. k3 got no results in
    // SetUp; its input values are shown all the same.
    k3->bWarmteBronWarmte = true;
    k3->WarmteBronWarmte = 25;
    k3->Selected = true;
    form.Setup(net.get(), s2, k3, bTemp, true);
    EXPECT_EQ(form.PageShown(), QStringLiteral("Heat source"));
    EXPECT_EQ(form.Value(QStringLiteral("Warmte")), QStringLiteral("25 W/m"));
    form.show();
    testutil::SaveScreenshot(form, QStringLiteral("details_warmtebron_engels"));
    form.hide();
}

} // namespace
} // namespace kelvo
