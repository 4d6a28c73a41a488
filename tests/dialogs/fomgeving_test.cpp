// The environment dialog on fixture locations.

#include "base/localesettings.h"
#include "dialogs/fomgeving.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

namespace kelvo {
namespace {

// Runs the environment dialog on loaded networks and checks which controls are open, which input
// is refused and what OK writes. Load replaces the network, points omgeving at its environment and
// keeps the file text; Open passes that environment to the form, with a flag that blocks switching
// between ground and air. The form edits a working copy, so the network changes only when OK is
// accepted, and a refusal or Cancel must leave the file text equal to before. A test that edits
// omgeving itself has to do so between Load and Open, and take before again if it compares
// afterwards.
class OmgevingDialog : public ::testing::Test {
protected:
    void SetUp() override { form.SetPorts(&messages, nullptr); }
    void TearDown() override { form.hide(); }
    // Assigning netwerk destroys the previous network, so omgeving and before are renewed along
    // with it. A form still open on the old environment has to be closed before a second Load.
    void Load(const char *fixture)
    {
        netwerk = testutil::LoadFixture(fixture);
        omgeving = netwerk->Omgeving.get();
        before = testutil::FileText(*netwerk);
    }
    void Open(bool blocked)
    {
        form.Setup(omgeving, blocked);
        testutil::ShowActive(form);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }
    // setCurrentIndex() doesn't emit activated(), which Qt keeps for choices made by the user, so
    // the signal is sent by hand. On OK, item 1 ends up as lBurriedPartialDrying and item 2 as
    // lBurriedAvoidDrying.
    void PickDrying(int item)
    {
        auto *combo = Child<QComboBox>("UitdrogingComboBox");
        combo->setCurrentIndex(item);
        emit combo->activated(item);
    }
    // Works only on cells that the form has already filled with an item: QTableWidget::item()
    // returns null for a cell without one.
    void SetCell(int row, int column, const QString &text)
    {
        auto *grid = Child<QTableWidget>("LagenGrid");
        grid->item(row, column)->setText(text);
    }

    std::unique_ptr<TNetwerk> netwerk;
    TOmgeving *omgeving = nullptr;
    TOmgevingForm form;
    testutil::ScriptedMessagePort messages;
    std::string before;
};

TEST_F(OmgevingDialog, NoLayingShowsNoChoiceAndKeepsIt)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    omgeving->Lay = lNone;
    omgeving->Buisbank.Aanwezig = false; // refused above ground, and without a laying
    // Taken again, because the two changes above alter the environment after Load stored its text.
    before = testutil::FileText(*netwerk);
    Open(true);
    EXPECT_EQ(Child<QComboBox>("UitdrogingComboBox")->currentIndex(), -1);
    EXPECT_FALSE(Child<QRadioButton>("ZonJaRadioButton")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>("ZonNeeRadioButton")->isChecked());
    for (const char *name : {"GrondtemperatuurEdit", "RhoGroundEdit", "KritischeIsothermEdit",
                             "ThetaXVoorkomenEdit", "LuchttemperatuurEdit", "IntensiteitEdit"}) {
        EXPECT_FALSE(Child<QWidget>(name)->isEnabled()) << name;
    }
    // Both directions stay open for a location without a laying, and a line says what to
    // choose first.
    EXPECT_TRUE(Child<QComboBox>("UitdrogingComboBox")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("ZonJaRadioButton")->isEnabled());
    EXPECT_TRUE(Child<QLabel>("LiggingHintLabel")->isVisible());
    EXPECT_TRUE(Child<QLabel>("LiggingHintLabel")->text().startsWith(QStringLiteral("Kies eerst")));
    testutil::SaveScreenshot(form, QStringLiteral("omgeving_zonder_ligging"));
    // OK without any choice is accepted and must not invent a laying: Lay stays lNone.
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(omgeving->Lay, lNone);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

// The line that asks for a choice goes once a drying item or a radiation button is chosen.
TEST_F(OmgevingDialog, TheLineAskingForALayingGoesWithTheChoice)
{
    // Each pass loads the network anew and makes one of the two choices, so that either side alone
    // is shown to remove the line and open its own temperature field.
    for (const bool drying : {true, false}) {
        Load("grond_circuit_warmtebron_meetpunt.kln");
        omgeving->Lay = lNone;
        omgeving->Buisbank.Aanwezig = false;
        Open(false);
        ASSERT_TRUE(Child<QLabel>("LiggingHintLabel")->isVisible());
        if (drying)
            PickDrying(0);
        else
            Child<QRadioButton>("ZonNeeRadioButton")->click();
        EXPECT_FALSE(Child<QLabel>("LiggingHintLabel")->isVisible()) << drying;
        EXPECT_TRUE(Child<QWidget>(drying ? "GrondtemperatuurEdit" : "LuchttemperatuurEdit")
                        ->isEnabled());
        // Closes the form before the next pass, where Load destroys the network that this
        // environment belongs to.
        form.reject();
    }
}

TEST_F(OmgevingDialog, PartialDryingWhileSunIsSet)
{
    Load("circuit_in_lucht.kln");
    // Switching must not be blocked here: for a circuit in air, the blocked form disables the
    // drying combo.
    Open(false);
    EXPECT_FALSE(Child<QLabel>("LiggingHintLabel")->isVisible());
    EXPECT_TRUE(Child<QRadioButton>("ZonJaRadioButton")->isChecked());
    EXPECT_TRUE(Child<TLongIntEdit>("IntensiteitEdit")->isEnabled());
    EXPECT_TRUE(Child<TDoubleEdit>("LuchttemperatuurEdit")->isEnabled());
    // Drying and radiation exclude each other. Choosing a drying item therefore leaves both
    // radiation buttons unchecked and closes the air fields.
    PickDrying(1);
    EXPECT_FALSE(Child<QRadioButton>("ZonJaRadioButton")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>("ZonNeeRadioButton")->isChecked());
    EXPECT_FALSE(Child<TDoubleEdit>("LuchttemperatuurEdit")->isEnabled());
    EXPECT_FALSE(Child<TLongIntEdit>("IntensiteitEdit")->isEnabled());
    for (const char *name :
         {"KritischeIsothermEdit", "RhoDryEdit", "RhoWetEdit", "GrondtemperatuurEdit"}) {
        EXPECT_TRUE(Child<QWidget>(name)->isEnabled()) << name;
    }
    // Partial drying works with separate values for dry and wet ground, so the single ground
    // resistivity is closed.
    EXPECT_FALSE(Child<QWidget>("RhoGroundEdit")->isEnabled());

    // The other way: a radiation choice clears the drying item.
    Child<QRadioButton>("ZonNeeRadioButton")->click();
    EXPECT_EQ(Child<QComboBox>("UitdrogingComboBox")->currentIndex(), -1);
    EXPECT_TRUE(Child<TDoubleEdit>("LuchttemperatuurEdit")->isEnabled());
    // Without sun the air temperature still counts, but the intensity doesn't.
    EXPECT_FALSE(Child<TLongIntEdit>("IntensiteitEdit")->isEnabled());
    EXPECT_FALSE(Child<QWidget>("KritischeIsothermEdit")->isEnabled());

    // Back to the ground once more, to show that the last choice is the one OK writes.
    PickDrying(1);
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(omgeving->Lay, lBurriedPartialDrying);
}

TEST_F(OmgevingDialog, BlockedSwitchingKeepsTheLayingOnItsSide)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    // A blocked form on a location in the ground keeps the drying items and sand filling open, and
    // closes the radiation buttons and the choice of no trench filling. The second half of the
    // test expects the reverse for a circuit in air.
    Open(true);
    EXPECT_FALSE(Child<QRadioButton>("ZonJaRadioButton")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("ZonNeeRadioButton")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("GeenGeulvullingRadioButton")->isEnabled());
    EXPECT_TRUE(Child<QComboBox>("UitdrogingComboBox")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("ZandGeulvullingRadioButton")->isEnabled());
    // The form lets go of the first network here, before Load replaces it.
    testutil::ClickCancel(form);

    Load("circuit_in_lucht.kln");
    Open(true);
    EXPECT_FALSE(Child<QComboBox>("UitdrogingComboBox")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("ZandGeulvullingRadioButton")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("ZonJaRadioButton")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("GeenGeulvullingRadioButton")->isEnabled());
}

TEST_F(OmgevingDialog, AStoredAirTemperatureOutOfRangeBlocksOkEvenUnderground)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    // 60 lies above the maximum of 55. The location is underground, so the field starts out
    // disabled, but OK reads it all the same.
    omgeving->ThetaAmb_Bovengronds = 60.0;
    before = testutil::FileText(*netwerk);
    Open(true);
    auto *lucht = Child<TDoubleEdit>("LuchttemperatuurEdit");
    EXPECT_FALSE(lucht->isEnabled());
    testutil::ClickOk(form);
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("Luchttemperatuur: Waarde te groot. Maximaal 55.")});
    // The refusal opens the disabled field and brings its page to the front; otherwise the user
    // couldn't correct the value that blocks OK.
    EXPECT_TRUE(lucht->isEnabled());
    EXPECT_EQ(Child<QTabWidget>("PageControl")->currentWidget(), Child<QWidget>("BovengrondsTab"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    testutil::TypeInto(lucht, QStringLiteral("30"));
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(omgeving->ThetaAmb_Bovengronds, 30.0);
}

TEST_F(OmgevingDialog, TheEnvironmentCheckRefuses)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    // Not blocked, because the button for no trench filling is disabled on a blocked location in
    // the ground.
    Open(false);
    Child<QCheckBox>("KabelsInGeulCheckBox")->setChecked(true);
    // Cables in the trench together with no trench filling is the contradiction that the check on
    // OK refuses. Each field is valid by itself, so this isn't caught by the limits.
    Child<QRadioButton>("GeenGeulvullingRadioButton")->click();
    EXPECT_FALSE(Child<TDoubleEdit>("RhoZandEdit")->isEnabled());
    EXPECT_TRUE(Child<TDoubleEdit>("PerimeterEdit")->isEnabled());
    testutil::ClickOk(form);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].buttons, mb::Cancel);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("Geulvulling niet goed")))
        << messages.messages[0].text.toStdString();
    EXPECT_TRUE(form.isVisible());
    // The refused combination exists only in the form's working copy.
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    testutil::ClickCancel(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(OmgevingDialog, BerekenenThenCancelChangesNothing)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open(true);
    auto *resultaat = Child<QLabel>("ResultaatLabel");
    // isHidden() asks only whether the label itself was hidden. isVisible() would also be false
    // whenever its page isn't the current one.
    EXPECT_TRUE(resultaat->isHidden());
    SetCell(0, 0, QStringLiteral("500"));
    SetCell(0, 1, QStringLiteral("1,5"));
    Child<QPushButton>("BerekenenButton")->click();
    EXPECT_FALSE(resultaat->isHidden());
    EXPECT_EQ(resultaat->text(), QStringLiteral("Te moeilijk."));
    // The calculation takes the grid into the working copy: one filled row gives one layer there,
    // while the network's own list stays empty.
    EXPECT_EQ(form.WorkingOmgeving().Lagen.size(), 1u);
    testutil::ClickCancel(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    EXPECT_TRUE(omgeving->Lagen.empty());
    // The result of the earlier showing must not come back with the new one.
    Open(true);
    EXPECT_TRUE(resultaat->isHidden());
}

// Every limit, one field at a time: above its maximum and below its minimum.
TEST_F(OmgevingDialog, FieldLimits)
{
    // min and max are the limits as the message prints them; below and above are the texts put
    // into the field, just or well outside those limits.
    struct Limit {
        const char *edit;
        const char *name;
        const char *min;
        const char *max;
        const char *below;
        const char *above;
    };
    const Limit limits[] = {
        {"GrondtemperatuurEdit", "Grondtemperatuur", "0", "100000000", "-1", "1e9"},
        {"KritischeIsothermEdit", "Kritische isotherm", "0", "100000000", "-1", "1e9"},
        {"RhoDryEdit", "Grondweerstand van droge grond", "0", "100000000", "-1", "1e9"},
        {"RhoWetEdit", "Grondweerstand van natte grond", "0", "100000000", "-1", "1e9"},
        {"ThetaXVoorkomenEdit", "Maximale temperatuur buitenmantel", "0", "100000000", "-1", "1e9"},
        {"RhoGroundEdit", "Grondweerstand", "0", "100000000", "-1", "1e9"},
        {"LuchttemperatuurEdit", "Luchttemperatuur", "5", "55", "4", "56"},
        {"IntensiteitEdit", "Intensiteit", "0", "1000000", "-1", "1000001"},
        {"FrequentieEdit", "Frequentie", "0", "100000000", "-1", "1e9"},
        {"WarmtediffusiviteitEdit", "Warmtediffusiviteit", "0", "1", "-0,1", "1,1"},
        {"RhoZandEdit", "Grondweerstand van het zand", "0", "100000000", "-1", "1e9"},
        {"PerimeterEdit", "Effectieve perimeter", "0", "100000000", "-1", "1e9"},
        {"BuisbankRhoEdit", "Thermische weerstand", "0", "10", "-1", "11"},
        {"BuisbankDiepteEdit", "Diepte", "-100000", "100000", "-100001", "100001"},
        {"BuisbankHoogteEdit", "Hoogte", "0", "10000", "-1", "10001"},
        {"BuisbankBreedteEdit", "Breedte", "0", "10000", "-1", "10001"},
    };
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open(false);
    for (const Limit &l : limits) {
        // Looked up as the common base class, so that the same loop handles both TDoubleEdit and
        // TLongIntEdit fields.
        auto *edit = Child<NumericEdit>(l.edit);
        // Put back after both attempts. A bad value left behind would still be refused on the next
        // OK and spoil the message expected for the next field.
        const QString keep = edit->text();
        for (bool above : {false, true}) {
            // The comparison below expects exactly one message, so the previous one has to go.
            messages.messages.clear();
            // Disabled fields are read as well: their text is set as if typed.
            edit->setText(QString::fromLatin1(above ? l.above : l.below));
            // Must come after setText(), which resets the modified flag of a QLineEdit.
            edit->setModified(true);
            testutil::ClickOk(form);
            // For LuchttemperatuurEdit with 4 this builds "Luchttemperatuur: Waarde te klein.
            // Minimaal 5.", and with 56 "Luchttemperatuur: Waarde te groot. Maximaal 55."
            const QString expected =
                QString::fromLatin1(l.name) + QStringLiteral(": ") +
                (above
                     ? QStringLiteral("Waarde te groot. Maximaal ") + QString::fromLatin1(l.max)
                     : QStringLiteral("Waarde te klein. Minimaal ") + QString::fromLatin1(l.min)) +
                QLatin1Char('.');
            EXPECT_EQ(messages.Texts(), QStringList{expected}) << l.edit;
        }
        edit->setText(keep);
    }
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(OmgevingDialog, MoreThanNineLayersAreKept)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    for (int i = 1; i <= 12; ++i) {
        // The last pass, i = 12, gives a thickness of 1200 and a resistivity of 1.0 + 1.2 = 2.2,
        // which are the values checked at index 11.
        omgeving->Lagen.push_back({100.0 * i, 1.0 + 0.1 * i});
    }
    Open(true);
    auto *grid = Child<QTableWidget>("LagenGrid");
    // Twelve layers and one empty row at the end, in which a further layer can be typed.
    EXPECT_EQ(grid->rowCount(), 13);
    EXPECT_EQ(grid->item(11, 0)->text(), QStringLiteral("1200"));
    EXPECT_EQ(grid->item(12, 0)->text(), QString());
    SetCell(12, 0, QStringLiteral("50"));
    // Written with a decimal point, where other tests type a comma; both are accepted.
    SetCell(12, 1, QStringLiteral("0.9"));
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(omgeving->Lagen.size(), 13u);
    EXPECT_DOUBLE_EQ(omgeving->Lagen[11].Rho, 2.2);
    EXPECT_DOUBLE_EQ(omgeving->Lagen[12].Dikte, 50.0);
}

// A row with one value missing, unreadable or not above 0 is refused and named; empty rows are
// passed over.
TEST_F(OmgevingDialog, IncompleteLayerRowsAreRefused)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open(true);
    SetCell(0, 0, QStringLiteral("500"));
    SetCell(0, 1, QStringLiteral("1,2"));
    // Only the thickness is filled in. Row index 2 is reported as "Laag 3", so the empty row
    // before it counts in the numbering although it is passed over.
    SetCell(2, 0, QStringLiteral("300"));
    testutil::ClickOk(form);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.startsWith(QStringLiteral("Laag 3: ")))
        << messages.messages[0].text.toStdString();
    EXPECT_EQ(messages.messages[0].buttons, mb::Cancel);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(Child<QTabWidget>("PageControl")->currentWidget(), Child<QWidget>("LagenTab"));
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    // Now both cells have a value, but -1 isn't above 0, so the row is still refused.
    SetCell(2, 1, QStringLiteral("-1"));
    testutil::ClickOk(form);
    // The messages aren't cleared in between, so the second refusal brings the count to two.
    EXPECT_EQ(messages.messages.size(), 2u);
    // With both cells empty the row is passed over instead of refused, and only the first row
    // becomes a layer.
    SetCell(2, 0, QString());
    SetCell(2, 1, QString());
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted);
    ASSERT_EQ(omgeving->Lagen.size(), 1u);
    EXPECT_DOUBLE_EQ(omgeving->Lagen[0].Rho, 1.2);
}

TEST_F(OmgevingDialog, OkWritesEveryField)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open(true);
    PickDrying(2);
    // The comma is read as the decimal separator: 12,5 is stored as 12.5.
    testutil::TypeInto(Child<TDoubleEdit>("GrondtemperatuurEdit"), QStringLiteral("12,5"));
    testutil::TypeInto(Child<TDoubleEdit>("ThetaXVoorkomenEdit"), QStringLiteral("45"));
    testutil::TypeInto(Child<TDoubleEdit>("FrequentieEdit"), QStringLiteral("60"));
    Child<QCheckBox>("GelijkbelasteCircuitsCheckBox")->setChecked(true);
    testutil::TypeInto(Child<TLongIntEdit>("BuisbankDiepteEdit"), QStringLiteral("1300"));
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(omgeving->Lay, lBurriedAvoidDrying);
    EXPECT_EQ(omgeving->ThetaAmb_Ondergronds, 12.5);
    EXPECT_EQ(omgeving->ThetaX_Voorkomen, 45.0);
    EXPECT_EQ(omgeving->freq, 60.0);
    EXPECT_TRUE(omgeving->GelijkbelasteCircuits);
    // The depth of the duct bank is stored as its Y.
    EXPECT_EQ(omgeving->Buisbank.Y, 1300);
}

TEST_F(OmgevingDialog, Screenshots)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    // Gives the layer grid rows to show in the saved pages.
    omgeving->Lagen = {{500.0, 1.0}, {1500.0, 1.4}};
    Open(true);
    testutil::SaveAllPages(form, QStringLiteral("fomgeving"));
}

} // namespace
} // namespace kelvo
