// The circuit dialog and its cable type filter on fixture locations.

#include "base/localesettings.h"
#include "cabletypes.h"
#include "dialogs/fcircuit.h"
#include "dialogs/fkabeltypefilter.h"
#include "dialogs/frbeeld.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "typelib/comparetype.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace kelvo {
namespace {

// The parameter is a separate object, so a library entry never shares storage with the caller's
// type: temporaries are moved through and a named type such as hv is copied.
std::unique_ptr<TKabeltype> Owned(TKabeltype type)
{
    return std::make_unique<TKabeltype>(std::move(type));
}

// The library: the circuits' own 20 kV type, a preferred 150 kV type, a 10 kV type and a
// three-core type.
void FillLibrary()
{
    // The library is global, so it is emptied before filling. The order of the entries matters,
    // because tests address them by index: 0 is the 20 kV type, 1 the 150 kV type, 2 the 10 kV
    // type and 3 the three-core paper type.
    KabeltypeLibrary.clear();
    KabeltypeLibrary.push_back(Owned(testcables::Xlpe20kV240Al()));
    TKabeltype hv = testcables::Xlpe150kV1200AlPb();
    // These changes must come before Owned copies the type. The filled insulation makes the
    // temperature rule pick another option than for the other XLPE types, and the preference moves
    // the type to the top of the list.
    hv.Unom = 150000.0;
    hv.InsMat = imXLPEFilled;
    hv.Voorkeur = true;
    KabeltypeLibrary.push_back(Owned(hv));
    KabeltypeLibrary.push_back(Owned(testcables::Xlpe10kV240Al()));
    KabeltypeLibrary.push_back(Owned(testcables::PaperBelted10kV3x95Cu()));
}

// Each test calls Load to pick a network, may change the circuit directly, and then calls Open to
// fill the form. Edits go through the child widgets found by name, and the result is read from the
// circuit, the scripted messages or the file text kept by Load. The cable type library and the
// options are global: SetUp creates them for each test and TearDown removes them, so the form may
// be open only between those two.
class CircuitDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GlobalOptions has to exist before the two limits below are set.
        CreateDefaultOptions();
        // The two limits differ by one degree, so a test can tell from the value which option the
        // dialog used.
        GlobalOptions->Calc.MaxCondTemp.XLPEUnfilled = 91;
        GlobalOptions->Calc.MaxCondTemp.XLPEFilled = 92;
        FillLibrary();
        form.SetPorts(&messages, &desktop);
    }
    void TearDown() override
    {
        // Some tests end with the dialog still open, for example after a refused OK. It is hidden
        // first, because the form itself is destroyed after TearDown, when the library and the
        // options are already gone.
        form.hide();
        KabeltypeLibrary.clear();
        FreeOptions();
    }
    void Load(const char *fixture)
    {
        // A second Load in the same test destroys the previous network, so both borrowed pointers
        // and the reference text are fetched again here. The form must then be given the new
        // circuit through Open.
        netwerk = testutil::LoadFixture(fixture);
        circuit = static_cast<TCircuit *>(netwerk->TakLijst.at(0).get());
        presentatie = static_cast<TTakPresentatie *>(circuit->Presentaties.at(0).get());
        // Changes a test makes to the circuit after Load are not in this text, so such a test
        // cannot compare against it.
        before = testutil::FileText(*netwerk);
    }
    void Open(bool editable = true)
    {
        form.SetUp(circuit, presentatie, netwerk.get(), editable);
        testutil::ShowActive(form);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }
    QStringList TypeNames()
    {
        QStringList names;
        auto *combo = Child<QComboBox>("KabelTypeComboBox");
        for (int i = 0; i < combo->count(); ++i) {
            names << combo->itemText(i);
        }
        return names;
    }
    void ChooseType(const QString &naam)
    {
        // In Qt, setCurrentIndex does not emit activated, which signals a choice by the user. The
        // signal is emitted by hand so that the dialog reacts as it would to a real choice.
        auto *combo = Child<QComboBox>("KabelTypeComboBox");
        const int index = combo->findText(naam);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with the old
        // type still selected.
        ASSERT_GE(index, 0) << naam.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Runs the filter dialog with these choices, confirmed.
    void RunFilter(const QString &naam, int isolatie, int aders, int spanning, bool confirm = true)
    {
        // The click at the end opens a modal dialog and does not return until that closes. The
        // timer is therefore queued first: it fires inside the modal event loop, fills in the
        // filter and closes it. Queued after the click, it would never get its turn and the test
        // would hang.
        QTimer::singleShot(0, [=] {
            auto *filter = qobject_cast<TKabeltypeFilterForm *>(QApplication::activeModalWidget());
            ASSERT_NE(filter, nullptr);
            filter->findChild<QLineEdit *>(QStringLiteral("NaamEdit"))->setText(naam);
            // The three numbers are positions in the lists, not values; the tests pass 0 for a
            // criterion they do not use.
            filter->findChild<QComboBox *>(QStringLiteral("IsolatieComboBox"))
                ->setCurrentIndex(isolatie);
            filter->findChild<QComboBox *>(QStringLiteral("AantalAdersComboBox"))
                ->setCurrentIndex(aders);
            filter->findChild<QComboBox *>(QStringLiteral("NominaleSpanningComboBox"))
                ->setCurrentIndex(spanning);
            if (confirm) {
                testutil::ClickOk(*filter);
            } else {
                testutil::ClickCancel(*filter);
            }
        });
        QTest::mouseClick(Child<QToolButton>("KabeltypeFilterSpeedButton"), Qt::LeftButton);
    }

    std::unique_ptr<TNetwerk> netwerk;
    TCircuit *circuit = nullptr;
    TTakPresentatie *presentatie = nullptr;
    TCircuitForm form;
    testutil::ScriptedMessagePort messages;
    testutil::FakeDesktopPort desktop;
    std::string before;
};

TEST_F(CircuitDialog, ShowsTheCircuitWithItsTypeSelected)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Circuit"));
    EXPECT_EQ(Child<QLineEdit>("NaamEdit")->text(), QStringLiteral("Circuit links"));
    // Preferred first, each group in library order; the circuit's type is listed, so no copy.
    EXPECT_EQ(TypeNames(), (QStringList{QStringLiteral("XLPE 87/150kV 1x1200Al/Pb"),
                                        QStringLiteral("XLPE 12/20kV 1x240Al/25Cu"),
                                        QStringLiteral("XLPE 6/10kV 1x240Al/25Cu"),
                                        QStringLiteral("Papier gordel 6/10kV 3x95Cu")}));
    // The circuit's type is entry 0 of the library but stands second here, because the preferred
    // 150 kV type goes before it.
    EXPECT_EQ(Child<QComboBox>("KabelTypeComboBox")->currentIndex(), 1);
    EXPECT_EQ(Child<TDoubleEdit>("DiepteEdit")->text(), QStringLiteral("1200"));
    EXPECT_EQ(Child<QComboBox>("GrondFormatieComboBox")->currentText(), QStringLiteral("Plat"));
    EXPECT_EQ(Child<QComboBox>("BondingComboBox")->currentText(),
              QStringLiteral("Aan beide kanten"));
    EXPECT_TRUE(Child<QCheckBox>("InBuisCheckBox")->isChecked());
    EXPECT_TRUE(Child<QGroupBox>("BuisGroupBox")->isVisibleTo(&form));
    EXPECT_EQ(Child<QComboBox>("BuisMateriaalComboBox")->currentText(), QStringLiteral("PE"));
}

TEST_F(CircuitDialog, ATypeTheLibraryNoLongerHasComesOnTopSelected)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    KabeltypeLibrary[0]->D_ext = 40.0; // changed in the library since the circuit was placed
    Open();
    // Four library types plus the circuit's own. The names are still equal, but the diameter
    // differs (40.0 against 38.8), so the match has to be made on the contents of the type and not
    // on its name.
    const QStringList names = TypeNames();
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names[0], QStringLiteral("XLPE 12/20kV 1x240Al/25Cu"));
    EXPECT_EQ(Child<QComboBox>("KabelTypeComboBox")->currentIndex(), 0);
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    // The diameter tells the two types of the same name apart: 38.8 is the circuit's own and 40.0
    // the library's. OK without another choice must not slip in the changed library type.
    EXPECT_DOUBLE_EQ(circuit->Kabeltype->D_ext, 38.8);
}

TEST_F(CircuitDialog, ANewCircuitShowsItsNamelessType)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    // This circuit belongs to the test and not to the network, and it has no presentation, so the
    // form is set up directly instead of through Open.
    auto nieuw = CreateCircuit(nullptr);
    form.SetUp(nieuw.get(), nullptr, netwerk.get(), true);
    testutil::ShowActive(form);
    // The nameless type matches nothing in the library, so it is added on top of the four library
    // types, just like a type the library no longer has.
    EXPECT_EQ(TypeNames().size(), 5);
    EXPECT_EQ(TypeNames()[0], QString());
    EXPECT_EQ(Child<QComboBox>("KabelTypeComboBox")->currentIndex(), 0);
    auto *pages = Child<QTabWidget>("PageControl");
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Child<QWidget>("PresentatieTab"))));
}

// OK on a new circuit before a cable type is chosen asks for the type, rather than counting the
// conductors of the nameless one; the dialog stays open.
TEST_F(CircuitDialog, OkOnANewCircuitWithoutATypeAsksForOne)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    auto nieuw = CreateCircuit(nullptr);
    form.SetUp(nieuw.get(), nullptr, netwerk.get(), true);
    testutil::ShowActive(form);
    ASSERT_EQ(Child<QComboBox>("KabelTypeComboBox")->currentText(), QString());
    testutil::ClickOk(form);
    // Exactly one message: the missing type must not bring further complaints that merely follow
    // from it.
    ASSERT_EQ(messages.messages.size(), 1u);
    const QString text = messages.messages[0].text;
    EXPECT_TRUE(text.contains(QStringLiteral("geen kabeltype gekozen: kies een kabeltype")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Aantal geleiders"))) << text.toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(CircuitDialog, FilterKeepsTheRememberedTypeAndLastsForTheRun)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    // Only the 150 kV type has "150" in its name. The 20 kV type stays in the list because it is
    // the circuit's, and it now comes on top, ahead of the preferred type.
    RunFilter(QStringLiteral("150"), 0, 0, 0);
    EXPECT_EQ(TypeNames(), (QStringList{QStringLiteral("XLPE 12/20kV 1x240Al/25Cu"),
                                        QStringLiteral("XLPE 87/150kV 1x1200Al/Pb")}));
    EXPECT_EQ(Child<QComboBox>("KabelTypeComboBox")->currentIndex(), 0);
    // The empty name lifts the previous filter, so the 150 kV type is now found by its voltage
    // range alone.
    RunFilter(QString(), 0, 0, 5); // 70 to 200 kV
    EXPECT_EQ(TypeNames()[1], QStringLiteral("XLPE 87/150kV 1x1200Al/Pb"));
    RunFilter(QString(), 0, 2, 0, false); // cancelled: nothing changes
    // The cancelled run had set the voltage to 0 and the cores to 2; both must still have the
    // values of the last confirmed run.
    EXPECT_EQ(form.Filter().NominaleSpanningFilter, 5);
    EXPECT_EQ(form.Filter().AantalAdersFilter, 0);

    // A reopened dialog keeps the filter and shows the page last active.
    Child<QTabWidget>("PageControl")->setCurrentWidget(Child<QWidget>("NotitieTab"));
    testutil::ClickCancel(form);
    // The same form object is set up again. Cancelling the circuit dialog drops edits to the
    // circuit, but the filter and the active page belong to the form and survive.
    Open();
    EXPECT_EQ(form.Filter().NominaleSpanningFilter, 5);
    EXPECT_EQ(TypeNames().size(), 2);
    EXPECT_EQ(Child<QTabWidget>("PageControl")->currentWidget(), Child<QWidget>("NotitieTab"));
    // Filtering and reopening must not write anything to the network.
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

// With no type selected (a filter without the circuit's type, the list then cleared of it) OK
// keeps the circuit's own type and lets the check decide.
TEST_F(CircuitDialog, OkWithoutASelectedTypeKeepsTheOwnType)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    // Index -1 leaves the box without a selection, so OK has no list entry to take the type from.
    Child<QComboBox>("KabelTypeComboBox")->setCurrentIndex(-1);
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(circuit->Kabeltype->Naam, "XLPE 12/20kV 1x240Al/25Cu");
}

TEST_F(CircuitDialog, ChoosingATypeSetsTemperatureAndDistanceAndOkCopiesIt)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    ChooseType(QStringLiteral("XLPE 87/150kV 1x1200Al/Pb"));
    EXPECT_EQ(Child<SpinEdit>("MaximaleGeleidertemperatuurEdit")->value(), 92); // XLPE filled
    // The field shows its text with the decimal separator in use, so the expected text is adapted
    // to it. The numeric comparisons below do not need this.
    EXPECT_EQ(Child<TDoubleEdit>("KabelafstandEdit")->text(),
              QStringLiteral("103.9").replace('.', QLatin1Char(DecimalSeparator())));
    ChooseType(QStringLiteral("XLPE 6/10kV 1x240Al/25Cu"));
    EXPECT_EQ(Child<SpinEdit>("MaximaleGeleidertemperatuurEdit")->value(), 91); // unfilled
    EXPECT_EQ(Child<TDoubleEdit>("KabelafstandEdit")->StoredValue(), 34.0);
    // Bitumen-jute keeps the temperature.
    KabeltypeLibrary[3]->InsMat = imBitumenJute;
    ChooseType(QStringLiteral("Papier gordel 6/10kV 3x95Cu"));
    // The 91 is left over from the 10 kV type chosen before, which shows that this choice did not
    // touch the temperature.
    EXPECT_EQ(Child<SpinEdit>("MaximaleGeleidertemperatuurEdit")->value(), 91);

    // Back to the 10 kV type, so that OK has the temperature of 91 and the distance of 34.0 to
    // store.
    ChooseType(QStringLiteral("XLPE 6/10kV 1x240Al/25Cu"));
    Child<QCheckBox>("InBuisCheckBox")->setChecked(false);
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(circuit->Kabeltype->Naam, "XLPE 6/10kV 1x240Al/25Cu");
    // A different address with equal contents means the circuit got its own copy. Sharing the
    // library's object would let a later change to the library alter the circuit, and would leave
    // two owners.
    EXPECT_NE(circuit->Kabeltype.get(), KabeltypeLibrary[2].get());
    EXPECT_TRUE(AreKabeltypesEqual(*circuit->Kabeltype, *KabeltypeLibrary[2]));
    EXPECT_EQ(circuit->ThetaCondMax, 91);
    EXPECT_DOUBLE_EQ(circuit->Distance, 34.0);
}

TEST_F(CircuitDialog, EnableRulesBuriedThreeCoreAndBonding)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    EXPECT_TRUE(Child<TDoubleEdit>("XposEdit")->isEnabled());
    EXPECT_TRUE(Child<TDoubleEdit>("DiepteEdit")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>("LuchtGroupBox")->isVisibleTo(&form));
    EXPECT_TRUE(Child<QComboBox>("GrondFormatieComboBox")->isEnabled());
    EXPECT_TRUE(Child<TDoubleEdit>("KabelafstandEdit")->isEnabled());
    EXPECT_TRUE(Child<QComboBox>("BondingComboBox")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>("MinorSectiesGroupBox")->isVisibleTo(&form));
    // The minor sections matter only for this kind of bonding, so the choice has to bring up their
    // group at once.
    Child<QComboBox>("BondingComboBox")->setCurrentIndex(4); // "Niet-ideale cross bonding"
    EXPECT_TRUE(Child<QGroupBox>("MinorSectiesGroupBox")->isVisibleTo(&form));

    ChooseType(QStringLiteral("Papier gordel 6/10kV 3x95Cu"));
    // The bonding, phase order and formation boxes are switched off for a three-core cable. The
    // minor sections must disappear too, although the bonding that shows them was chosen just
    // before.
    EXPECT_FALSE(Child<QComboBox>("BondingComboBox")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>("FasevolgordeComboBox")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>("GrondFormatieComboBox")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>("MinorSectiesGroupBox")->isVisibleTo(&form));

    // "In buis": clearing it clears "Alle kabels in één buis" and hides the duct.
    ChooseType(QStringLiteral("XLPE 12/20kV 1x240Al/25Cu"));
    Child<QComboBox>("GrondFormatieComboBox")->setCurrentIndex(1); // Driehoek
    Child<QCheckBox>("AlleKabelsInEenBuisCheckBox")->setChecked(true);
    // A real click is needed to run the dialog's click handling, since setChecked emits toggled
    // but not clicked. The point lies near the left edge, on the box itself, because the middle of
    // a wide check box can fall outside the area that responds.
    QTest::mouseClick(Child<QCheckBox>("InBuisCheckBox"), Qt::LeftButton, Qt::NoModifier,
                      QPoint(4, 4));
    EXPECT_FALSE(Child<QCheckBox>("InBuisCheckBox")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>("AlleKabelsInEenBuisCheckBox")->isChecked());
    EXPECT_FALSE(Child<QGroupBox>("BuisGroupBox")->isVisibleTo(&form));
}

TEST_F(CircuitDialog, EnableRulesInAirAndWithoutLaying)
{
    Load("circuit_in_lucht.kln");
    KabeltypeLibrary.push_back(Owned(testcables::Xlpe10kV240Al()));
    Open();
    // In air the position in the ground has no meaning, so the position, depth and distance fields
    // are all switched off.
    for (const char *name : {"XposEdit", "DiepteEdit", "KabelafstandEdit"}) {
        EXPECT_FALSE(Child<QWidget>(name)->isEnabled()) << name;
    }
    EXPECT_FALSE(Child<QComboBox>("GrondFormatieComboBox")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>("InBuisCheckBox")->isEnabled());
    EXPECT_TRUE(Child<QGroupBox>("LuchtGroupBox")->isVisibleTo(&form));
    EXPECT_FALSE(Child<QGroupBox>("KabelsInGroepenGroupBox")->isVisibleTo(&form));
    // The group fields depend on the chosen arrangement as well as on the laying: they are hidden
    // in air until this entry is chosen.
    Child<QComboBox>("LuchtconfiguratieComboBox")->setCurrentIndex(11); // Kabels in groepen
    EXPECT_TRUE(Child<QGroupBox>("KabelsInGroepenGroupBox")->isVisibleTo(&form));
    testutil::SaveAllPages(form, QStringLiteral("fcircuit_lucht"));
    testutil::ClickCancel(form);

    // The laying is changed in the model while the dialog is closed, so the dialog is opened again
    // to take it over. Without a laying, neither the ground fields nor the group for air may be
    // available.
    netwerk->Omgeving->Lay = lNone;
    Open();
    EXPECT_FALSE(Child<TDoubleEdit>("XposEdit")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>("InBuisCheckBox")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>("LuchtGroupBox")->isVisibleTo(&form));
}

TEST_F(CircuitDialog, DistanceAndDepthButtons)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    // While the cables lie in a duct, the buttons use the outer diameter of the duct: 160 gives a
    // distance of 160 with the first button and 320 with the second.
    testutil::TypeInto(Child<TDoubleEdit>("BuisBuitendiameterEdit"), QStringLiteral("160"));
    QTest::mouseClick(Child<QToolButton>("DeSpeedButton"), Qt::LeftButton);
    EXPECT_EQ(Child<TDoubleEdit>("KabelafstandEdit")->Value(), 160.0);
    QTest::mouseClick(Child<QToolButton>("De2SpeedButton"), Qt::LeftButton);
    EXPECT_EQ(Child<TDoubleEdit>("KabelafstandEdit")->Value(), 320.0);
    // Out of the duct the same button falls back on the cable's own outer diameter, 38.8.
    Child<QCheckBox>("InBuisCheckBox")->setChecked(false);
    QTest::mouseClick(Child<QToolButton>("DeSpeedButton"), Qt::LeftButton);
    EXPECT_EQ(Child<TDoubleEdit>("KabelafstandEdit")->Value(), 38.8);

    Child<TDoubleEdit>("DiepteEdit")->setValue(1000.0);
    Child<TDoubleEdit>("KabelafstandEdit")->setValue(100.0);
    Child<QComboBox>("GrondFormatieComboBox")->setCurrentIndex(1); // Driehoek
    // With a distance of 100, a depth of 1000 becomes 1108 in trefoil and 1100 when flat. The
    // depth is put back to 1000 in between, so that both clicks start from the same value.
    QTest::mouseClick(Child<QToolButton>("BovenToCentrumSpeedButton"), Qt::LeftButton);
    EXPECT_EQ(Child<TDoubleEdit>("DiepteEdit")->Value(), 1108.0);
    Child<TDoubleEdit>("DiepteEdit")->setValue(1000.0);
    Child<QComboBox>("GrondFormatieComboBox")->setCurrentIndex(2); // Plat
    QTest::mouseClick(Child<QToolButton>("BovenToCentrumSpeedButton"), Qt::LeftButton);
    EXPECT_EQ(Child<TDoubleEdit>("DiepteEdit")->Value(), 1100.0);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(CircuitDialog, OwnT4)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    // A value other than zero counts as set: the edit is shown at once and the check box that
    // would offer it is hidden. With zero it is the other way round.
    circuit->T4_opdrukken = 0.5;
    Open();
    EXPECT_FALSE(Child<QCheckBox>("EigenT4CheckBox")->isVisibleTo(&form));
    EXPECT_TRUE(Child<TDoubleEdit>("EigenT4Edit")->isVisibleTo(&form));
    EXPECT_EQ(Child<TDoubleEdit>("EigenT4Edit")->StoredValue(), 0.5);
    testutil::ClickCancel(form);

    circuit->T4_opdrukken = 0.0;
    Open();
    auto *check = Child<QCheckBox>("EigenT4CheckBox");
    EXPECT_TRUE(check->isVisibleTo(&form));
    EXPECT_FALSE(Child<TDoubleEdit>("EigenT4Edit")->isVisibleTo(&form));
    // The click swaps the check box for the edit, which starts at 0. The check box is then hidden,
    // so the same click cannot take the choice back.
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
    EXPECT_TRUE(Child<TDoubleEdit>("EigenT4Edit")->isVisibleTo(&form));
    EXPECT_EQ(Child<TDoubleEdit>("EigenT4Edit")->text(), QStringLiteral("0"));
    EXPECT_FALSE(check->isVisibleTo(&form));
}

TEST_F(CircuitDialog, BadDepthIsReportedBeforeTheCheck)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    testutil::TypeInto(Child<TDoubleEdit>("DiepteEdit"), QStringLiteral("200"));
    testutil::ClickOk(form);
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("Diepte: Waarde te klein. Minimaal 250.")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

// Several bad entries are reported in the order in which the dialog fills its fields; the focus
// ends on the last of them and nothing is written.
TEST_F(CircuitDialog, BadEntriesAreReportedInTheOrderOfFilling)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    Child<QComboBox>("BondingComboBox")->setCurrentIndex(4); // "Niet-ideale cross bonding"
    // The bonding chosen above must really have brought up the minor sections, since the test
    // relies on the error in one of them.
    ASSERT_TRUE(Child<QGroupBox>("MinorSectiesGroupBox")->isVisible());
    // The fields are filled in another order than the messages come in: the current is typed first
    // and reported last, the minor section the reverse. "abc" is no number at all and gets its own
    // message instead of a limit.
    testutil::TypeInto(Child<TDoubleEdit>("StroomEdit"), QStringLiteral("-5"));
    testutil::TypeInto(Child<TDoubleEdit>("KabelafstandEdit"), QStringLiteral("abc"));
    testutil::TypeInto(Child<TDoubleEdit>("DiepteEdit"), QStringLiteral("200"));
    testutil::TypeInto(Child<TDoubleEdit>("XposEdit"), QStringLiteral("2e6"));
    testutil::TypeInto(Child<TLongIntEdit>("MinorSectie2Edit"), QStringLiteral("0"));
    testutil::ClickOk(form);
    EXPECT_EQ(messages.Texts(),
              (QStringList{QStringLiteral("Minor sectie: Waarde te klein. Minimaal 1."),
                           QStringLiteral("X: Waarde te groot. Maximaal 1000000."),
                           QStringLiteral("Diepte: Waarde te klein. Minimaal 250."),
                           QStringLiteral("Kabelafstand: Ongeldige waarde."),
                           QStringLiteral("Stroom: Waarde te klein. Minimaal 0.")}));
    EXPECT_EQ(QApplication::focusWidget(), Child<TDoubleEdit>("StroomEdit"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(CircuitDialog, AFailedCheckKeepsEveryEntryAndChangesNothing)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    testutil::TypeInto(Child<QLineEdit>("NaamEdit"), QStringLiteral("Nieuwe naam"));
    // 200000 lies within the field's limit of 1000000, so the entry passes the field and is
    // refused by the check of the circuit itself. This reaches the second stage of OK, where a
    // half-written circuit would show.
    testutil::TypeInto(Child<TDoubleEdit>("XposEdit"), QStringLiteral("200000"));
    testutil::ClickOk(form);
    ASSERT_EQ(messages.messages.size(), 1u);
    // The message offers nothing but Cancel, so the user cannot accept the bad circuit anyway.
    EXPECT_EQ(messages.messages[0].buttons, mb::Cancel);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("X te groot")))
        << messages.messages[0].text.toStdString();
    EXPECT_TRUE(form.isVisible());
    // The entries stay in the fields as typed, so the user can correct one and try again.
    EXPECT_EQ(Child<QLineEdit>("NaamEdit")->text(), QStringLiteral("Nieuwe naam"));
    EXPECT_EQ(Child<TDoubleEdit>("XposEdit")->text(), QStringLiteral("200000"));
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    testutil::ClickCancel(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(CircuitDialog, ListsWithoutSelectionKeepTheirFields)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    // Both values are set before opening, so that an OK which wrote some fixed choice for an empty
    // list would show up as a difference.
    circuit->PhaseSequence = psLeft;
    circuit->ConfigAir = ca3Trefoil;
    Open();
    for (const char *name : {"FasevolgordeComboBox", "BondingComboBox", "GrondFormatieComboBox",
                             "BuisMateriaalComboBox", "LuchtconfiguratieComboBox"}) {
        // OK must not turn the index -1 into an enum value; the fields have to keep what the
        // circuit had.
        Child<QComboBox>(name)->setCurrentIndex(-1);
    }
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(circuit->PhaseSequence, psLeft);
    EXPECT_EQ(circuit->Bonding, bBothEnds);
    EXPECT_EQ(circuit->CableConfig, cSingleFlat);
    EXPECT_EQ(circuit->Buis.DuctMat, dmPE);
    // The arrangement in air does not apply in the ground: the circuit keeps its own.
    EXPECT_EQ(circuit->ConfigAir, ca3Trefoil);
}

// In the ground, OK leaves what applies only in air as the circuit has it (the grid's spin boxes
// start at one circuit, which the dialog used to write), and out of a duct the duct's details;
// in air, an arrangement without selection becomes none and the grid is written.
TEST_F(CircuitDialog, OkWritesOnlyTheFieldsThatApplyWhereTheCircuitLies)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    // These conditions are asserted first because the rest depends on them: the zeros checked
    // after OK prove something only if the circuit started with zeros.
    ASSERT_TRUE(circuit->Buis.CableInDuct);
    ASSERT_EQ(circuit->NhorizontalAir, 0);
    ASSERT_EQ(circuit->NverticalAir, 0);
    Open();
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(circuit->NhorizontalAir, 0);
    EXPECT_EQ(circuit->NverticalAir, 0);
    EXPECT_EQ(circuit->ShorizontalAir, 0.0);
    EXPECT_EQ(circuit->SverticalAir, 0.0);
    EXPECT_EQ(circuit->ConfigAir, caNone);
    EXPECT_EQ(testutil::FileText(*netwerk), before) << "nothing changed, nothing written";

    // Out of its duct, the duct's sizes typed into its hidden fields stay the circuit's.
    Open();
    // The inner diameter is typed while the duct is still in use and its fields are visible.
    // Clearing the check box afterwards makes that entry irrelevant, so the stored 110 must not
    // become 90.
    testutil::TypeInto(Child<TDoubleEdit>("BuisBinnendiameterEdit"), QStringLiteral("90"));
    QTest::mouseClick(Child<QCheckBox>("InBuisCheckBox"), Qt::LeftButton, Qt::NoModifier,
                      QPoint(5, Child<QCheckBox>("InBuisCheckBox")->height() / 2));
    ASSERT_FALSE(Child<QCheckBox>("InBuisCheckBox")->isChecked());
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(circuit->Buis.CableInDuct);
    // The sizes stay with the circuit although it no longer lies in a duct, so putting it back
    // into one finds the old sizes.
    EXPECT_EQ(circuit->Buis.DductInt, 110.0);
    EXPECT_EQ(circuit->Buis.DductExt, 125.0);

    // Load brings in a new network and a new circuit; the checks from here on do not see the edits
    // made above.
    Load("circuit_in_lucht.kln");
    netwerk->Omgeving->Lay = lNoSolar; // groups are not allowed in the sun
    Open();
    Child<QComboBox>("LuchtconfiguratieComboBox")->setCurrentIndex(11); // Kabels in groepen
    // Only the horizontal count is set. The vertical one keeps the spin box's starting value,
    // which is why 1 is expected for it below.
    Child<SpinEdit>("AantalHorizontaleCircuitSpinEdit")->setValue(2);
    testutil::TypeInto(Child<TDoubleEdit>("HorizontaleAfstandEdit"), QStringLiteral("300"));
    testutil::TypeInto(Child<TDoubleEdit>("VerticaleAfstandEdit"), QStringLiteral("300"));
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(circuit->ConfigAir, caGroups);
    EXPECT_EQ(circuit->NhorizontalAir, 2);
    EXPECT_EQ(circuit->NverticalAir, 1);
    EXPECT_EQ(circuit->ShorizontalAir, 300.0);
}

TEST_F(CircuitDialog, NotEditableHasNoOkButton)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open(false);
    EXPECT_FALSE(testutil::OkButton(form)->isVisible());
    // The fields still accept typing in this mode, but without an OK button the only way out
    // leaves the network as it was.
    testutil::TypeInto(Child<QLineEdit>("NaamEdit"), QStringLiteral("Anders"));
    testutil::ClickCancel(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    // The same form is used again, so the button hidden for the previous circuit must come back.
    Open(true);
    EXPECT_TRUE(testutil::OkButton(form)->isVisible());
}

TEST_F(CircuitDialog, OkWritesEveryField)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    Open();
    testutil::TypeInto(Child<QLineEdit>("NaamEdit"), QStringLiteral("Circuit west"));
    // The entry is worked out before it is stored: 2*175 becomes 350.
    testutil::TypeInto(Child<TDoubleEdit>("StroomEdit"), QStringLiteral("2*175"));
    Child<QCheckBox>("StroomVergrendelenCheckBox")->setChecked(true);
    Child<QComboBox>("FasevolgordeComboBox")->setCurrentIndex(1);
    Child<SpinEdit>("MaximaleGeleidertemperatuurEdit")->setValue(80);
    // Typed with a decimal comma and stored as 112.5.
    testutil::TypeInto(Child<TDoubleEdit>("BuisBinnendiameterEdit"), QStringLiteral("112,5"));
    testutil::TypeInto(Child<TDoubleEdit>("DiepteEdit"), QStringLiteral("1250"));
    // Index 4 is the non-ideal cross bonding, which makes the minor sections apply; the length
    // typed next would otherwise not belong to the chosen bonding.
    Child<QComboBox>("BondingComboBox")->setCurrentIndex(4);
    testutil::TypeInto(Child<TLongIntEdit>("MinorSectie2Edit"), QStringLiteral("750"));
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted)
        << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(circuit->Naam, "Circuit west");
    EXPECT_EQ(circuit->Stroom, 350.0);
    EXPECT_TRUE(circuit->CurrentLock);
    EXPECT_EQ(circuit->PhaseSequence, psLeft);
    EXPECT_EQ(circuit->ThetaCondMax, 80);
    EXPECT_EQ(circuit->Buis.DductInt, 112.5);
    EXPECT_EQ(circuit->Depth[0], 1250.0);
    EXPECT_EQ(circuit->Bonding, bNonIdealCrossbonded);
    // The number in the field's name is the index in the array, so the third element is the one to
    // change.
    EXPECT_EQ(circuit->MinorSectiesLengte[2], 750);
    // The circuit has no particulars, and OK must not add empty ones for rows of the grid that
    // were left blank.
    EXPECT_EQ(circuit->Bijzonderheden, TStringList{});
}

TEST_F(CircuitDialog, Screenshots)
{
    Load("grond_circuit_warmtebron_meetpunt.kln");
    // Set in the model before opening, so that the minor sections group is visible in the picture.
    circuit->Bonding = bNonIdealCrossbonded;
    Open();
    testutil::SaveAllPages(form, QStringLiteral("fcircuit"));
    // The filter dialog is shown directly instead of through its button, which would start a modal
    // loop and block the test. The pointer is borrowed from the circuit form, so the dialog is
    // hidden at the end and not deleted.
    TKabeltypeFilterForm *filter = form.KabeltypeFilterForm();
    filter->Setup("XLPE", 1, 1, 2);
    testutil::ShowActive(*filter);
    testutil::SaveScreenshot(*filter, QStringLiteral("fkabeltypefilter"));
    filter->hide();
}

} // namespace
} // namespace kelvo
