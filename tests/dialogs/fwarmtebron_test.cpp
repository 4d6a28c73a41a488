// The heat source and measuring point dialogs on fixture locations.

#include "base/vertaal.h"
#include "dialogs/fwarmtebron.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"
#include "model/opties.h"
#include "shell/vertaalhook.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTranslator>

namespace kelvo {
namespace {

// Opens the heat source and measuring point forms on two branches of a loaded network, types into
// their fields and compares the model afterwards. Both branches are TCircuit objects, each handed
// to its form together with its first presentation and the network. SetUp creates the options
// before it loads the network, and keeps the network's file text as it was, which is what the
// tests compare with when a refused or cancelled dialog must have changed nothing. Every opening
// is a SetUp of the form followed by a showing, and refusals are read from the scripted message
// port.
class PuntDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        netwerk = testutil::LoadFixture("grond_circuit_warmtebron_meetpunt.kln");
        // The indexes and the casts depend on the fixture: branch 2 is the heat source and branch
        // 3 the measuring point. at() throws if the fixture has fewer branches.
        warmtebron = static_cast<TCircuit *>(netwerk->TakLijst.at(2).get());
        meetpunt = static_cast<TCircuit *>(netwerk->TakLijst.at(3).get());
        warmteForm.SetPorts(&messages, nullptr);
        meetForm.SetPorts(&messages, nullptr);
        // Taken before any form has opened, so it is the untouched state.
        before = testutil::FileText(*netwerk);
    }
    void TearDown() override { FreeOptions(); }
    TTakPresentatie *Presentatie(TCircuit *c)
    {
        return static_cast<TTakPresentatie *>(c->Presentaties.at(0).get());
    }
    void OpenWarmte()
    {
        // The last argument makes the form editable; NotEditableHasNoOkButton passes false.
        warmteForm.SetUp(warmtebron, Presentatie(warmtebron), netwerk.get(), true);
        testutil::ShowActive(warmteForm);
    }
    void OpenMeet()
    {
        meetForm.SetUp(meetpunt, Presentatie(meetpunt), netwerk.get(), true);
        testutil::ShowActive(meetForm);
    }
    template <typename T> T *Child(QWidget &form, const char *name)
    {
        return testutil::Child<T>(&form, name);
    }

    // Owns the two branches pointed to below. It is declared before the forms, so it is destroyed
    // after them.
    std::unique_ptr<TNetwerk> netwerk;
    TCircuit *warmtebron = nullptr;
    TCircuit *meetpunt = nullptr;
    TWarmtebronForm warmteForm;
    TMeetpuntForm meetForm;
    testutil::ScriptedMessagePort messages;
    std::string before;
};

TEST_F(PuntDialog, HeatSourceShowsAndWritesBack)
{
    OpenWarmte();
    EXPECT_EQ(warmteForm.windowTitle(), QStringLiteral("Warmtebron"));
    EXPECT_EQ(Child<QLineEdit>(warmteForm, "NaamEdit")->text(), QStringLiteral("Stadsverwarming"));
    EXPECT_EQ(Child<TDoubleEdit>(warmteForm, "DiameterEdit")->text(), QStringLiteral("315"));
    EXPECT_TRUE(Child<TDoubleEdit>(warmteForm, "XposEdit")->isEnabled());
    auto *warmte = Child<QRadioButton>(warmteForm, "WarmtebronWarmteRadioButton");
    auto *temperatuur = Child<QRadioButton>(warmteForm, "WarmtebronTemperatuurRadioButton");
    EXPECT_EQ(warmte->isChecked(), warmtebron->bWarmteBronWarmte);

    // Both numbers are entered while "Warmte" is chosen, and only then does the choice change. OK
    // therefore has to store a false flag next to both 35 and 65.
    warmte->setChecked(true);
    testutil::TypeInto(Child<TDoubleEdit>(warmteForm, "WarmtebronWarmteEdit"),
                       QStringLiteral("35"));
    testutil::TypeInto(Child<TDoubleEdit>(warmteForm, "WarmtebronTemperatuurEdit"),
                       QStringLiteral("65"));
    // "Temperatuur" chosen: the heat value entered stays stored as well.
    temperatuur->setChecked(true);
    testutil::TypeInto(Child<TDoubleEdit>(warmteForm, "DiameterEdit"), QStringLiteral("400"));
    testutil::ClickOk(warmteForm);
    ASSERT_EQ(warmteForm.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(warmtebron->bWarmteBronWarmte);
    EXPECT_EQ(warmtebron->WarmteBronWarmte, 35.0);
    EXPECT_EQ(warmtebron->WarmteBronTemp, 65.0);
    // The diameter isn't a field of the branch itself but of its cable type.
    EXPECT_EQ(warmtebron->Kabeltype->D_ext, 400.0);
}

TEST_F(PuntDialog, HeatSourceDiameterZeroFailsTheCheckAndTooLargeTheField)
{
    OpenWarmte();
    // Zero gets past the field and is refused by the check of the whole object, whose report
    // starts with the noun "Warmtebron: ". A value of 1500 is already stopped by the field, whose
    // report starts with the field's name and gives its limit of 1000.
    testutil::TypeInto(Child<TDoubleEdit>(warmteForm, "DiameterEdit"), QStringLiteral("0"));
    testutil::ClickOk(warmteForm);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("Warmtebron: ")))
        << messages.messages[0].text.toStdString();
    EXPECT_EQ(messages.messages[0].buttons, mb::Cancel);
    // After a refusal the form stays open and nothing has been written, so the same showing can be
    // used for the next value.
    EXPECT_TRUE(warmteForm.isVisible());
    EXPECT_EQ(testutil::FileText(*netwerk), before);

    testutil::TypeInto(Child<TDoubleEdit>(warmteForm, "DiameterEdit"), QStringLiteral("1500"));
    testutil::ClickOk(warmteForm);
    // The messages aren't cleared in between, so the second report is the one at index 1.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].text,
              QStringLiteral("Diameter: Waarde te groot. Maximaal 1000."));
    testutil::ClickCancel(warmteForm);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(PuntDialog, InAirPositionIsDisabledYetReadBackUnchanged)
{
    // With this laying the position fields are disabled, but OK still reads them. The fixture's
    // values, 1600 and 1000 here and 700 for the measuring point, must survive the trip into the
    // fields and back.
    netwerk->Omgeving->Lay = lNoSolar;
    OpenWarmte();
    EXPECT_FALSE(Child<TDoubleEdit>(warmteForm, "XposEdit")->isEnabled());
    EXPECT_FALSE(Child<TDoubleEdit>(warmteForm, "DiepteEdit")->isEnabled());
    testutil::ClickOk(warmteForm);
    ASSERT_EQ(warmteForm.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(warmtebron->Xpos[0], 1600.0);
    EXPECT_EQ(warmtebron->Depth[0], 1000.0);

    OpenMeet();
    EXPECT_FALSE(Child<TDoubleEdit>(meetForm, "XposEdit")->isEnabled());
    testutil::ClickOk(meetForm);
    EXPECT_EQ(meetpunt->Depth[0], 700.0);
}

TEST_F(PuntDialog, MeasuringPointHasNoHeat)
{
    // Gives the measuring point heat values that its form has no fields for. OK must put them back
    // to their neutral state: the flag true and the heat 0.
    meetpunt->WarmteBronWarmte = 12.0;
    meetpunt->bWarmteBronWarmte = false;
    OpenMeet();
    EXPECT_EQ(meetForm.windowTitle(), QStringLiteral("Meetpunt"));
    // An unnamed search, so it proves there is no radio button at all in this form.
    EXPECT_EQ(meetForm.findChild<QRadioButton *>(), nullptr);
    testutil::TypeInto(Child<QLineEdit>(meetForm, "NaamEdit"), QStringLiteral("Meetpunt 2"));
    testutil::ClickOk(meetForm);
    ASSERT_EQ(meetForm.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(meetpunt->Naam, "Meetpunt 2");
    EXPECT_TRUE(meetpunt->bWarmteBronWarmte);
    EXPECT_EQ(meetpunt->WarmteBronWarmte, 0.0);
}

TEST_F(PuntDialog, MeasuringPointReportsBeginWithItsNoun)
{
    OpenMeet();
    // The same refusal as for the heat source, but the report must start with the noun of this
    // form.
    testutil::TypeInto(Child<TDoubleEdit>(meetForm, "DiameterEdit"), QStringLiteral("0"));
    testutil::ClickOk(meetForm);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("Meetpunt: ")))
        << messages.messages[0].text.toStdString();
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(PuntDialog, CaptionFollowsTheLanguageAtEachShowing)
{
    OpenWarmte();
    EXPECT_EQ(warmteForm.windowTitle(), QStringLiteral("Warmtebron"));
    testutil::ClickCancel(warmteForm);
    // The form already exists when the translator is installed, so an English caption shows that
    // it is set again at a showing and not just once in the constructor.
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    OpenWarmte();
    EXPECT_EQ(warmteForm.windowTitle(), QStringLiteral("Heat source"));
    testutil::ClickCancel(warmteForm);
    OpenMeet();
    EXPECT_EQ(meetForm.windowTitle(), QStringLiteral("Measuring point"));
    testutil::ClickCancel(meetForm);
    // Removed before the last opening, which must bring the Dutch caption back on the same form.
    QCoreApplication::removeTranslator(&english);
    OpenWarmte();
    EXPECT_EQ(warmteForm.windowTitle(), QStringLiteral("Warmtebron"));
}

TEST_F(PuntDialog, NotEditableHasNoOkButton)
{
    warmteForm.SetUp(warmtebron, Presentatie(warmtebron), netwerk.get(), false);
    testutil::ShowActive(warmteForm);
    // The button is still there to be found; it is only hidden.
    EXPECT_FALSE(testutil::OkButton(warmteForm)->isVisible());
}

// Expects nothing itself; it saves the pages of both forms as images.
TEST_F(PuntDialog, Screenshots)
{
    OpenWarmte();
    testutil::SaveAllPages(warmteForm, QStringLiteral("fwarmtebron"));
    OpenMeet();
    testutil::SaveAllPages(meetForm, QStringLiteral("fmeetpunt"));
}

} // namespace
} // namespace kelvo
