// Editing several branches at once, through the dialog, on a fixture of three selected circuits
// on two sheets.

#include "cabletypes.h"
#include "dialogs/fmedittak.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"
#include "editing/undo.h"
#include "model/opties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace kelvo {
namespace {

// Drives the collective edit dialog through its own widgets and checks what reaches the network,
// the undo session and the error list. SetUp selects the circuits, starts the undo session that
// the dialog records into and keeps the network's file text in before. A test adjusts the network
// first if it needs to, calls Open, ticks the box belonging to a property, fills in the value and
// presses OK or Cancel. Tests that expect no change compare the file text with before. One form
// object serves repeated showings within a test, so leftovers of an earlier showing would turn up
// in the next.
class MeerdereTakkenDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        KabeltypeLibrary.clear();
        for (TKabeltype t : {testcables::Xlpe20kV240Al(), testcables::Xlpe150kV1200AlPb(),
                             testcables::Xlpe10kV240Al(), testcables::Pvc1kV4x95Cu()}) {
            // The library owns its own copy of each type, in the order of the list above; the
            // index used below to set Unom depends on that order.
            KabeltypeLibrary.push_back(std::make_unique<TKabeltype>(t));
        }
        KabeltypeLibrary[1]->Unom = 150000.0;
        netwerk = testutil::LoadFixture("drie_circuits_twee_bladen.kln");
        noord = netwerk->SheetLijst.at(0).get();
        for (std::size_t i = 0; i < 3; ++i) {
            Circuit(i)->Selected = true;
        }
        StartUndoSession(undo, uaEditZelmarObject, "Takken collectief bewerken", *netwerk, nullptr,
                         nullptr);
        form.SetPorts(&messages, &desktop);
        // Taken last, so that the text already includes what SetUp did. A test that changes the
        // network afterwards can't compare with it unless it takes the text again.
        before = testutil::FileText(*netwerk);
    }
    // The cable type library and the options live outside the fixture and would otherwise carry
    // over into the next test. The form is hidden here, while the ports and the network still
    // exist, because members are destroyed only after TearDown.
    void TearDown() override
    {
        form.hide();
        KabeltypeLibrary.clear();
        FreeOptions();
    }
    // The cast isn't checked: it relies on the first three branches of the fixture being circuits.
    // An index past the end throws, because at() is used.
    TCircuit *Circuit(std::size_t i)
    {
        return static_cast<TCircuit *>(netwerk->TakLijst.at(i).get());
    }
    // May be called more than once in a test; each call sets up the same form again with the same
    // undo session and error list.
    void Open(std::int32_t selecteerMode = 0)
    {
        form.Setup(netwerk.get(), noord, selecteerMode, &undo, &fouten);
        testutil::ShowActive(form);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }
    void Tick(const char *name) { Child<QCheckBox>(name)->setChecked(true); }
    QStringList Items(const char *combo)
    {
        QStringList items;
        auto *c = Child<QComboBox>(combo);
        for (int i = 0; i < c->count(); ++i) {
            items << c->itemText(i);
        }
        return items;
    }

    std::unique_ptr<TNetwerk> netwerk;
    TSheet *noord = nullptr;
    TUndoSessionList undo;
    // Starts with an old entry so that an empty list after Open proves that Setup clears it.
    TStringList fouten{"oud"};
    TMultipleTakEditForm form;
    testutil::ScriptedMessagePort messages;
    testutil::FakeDesktopPort desktop;
    std::string before;
};

TEST_F(MeerdereTakkenDialog, ShowsEverythingUntickedAndTheTypesInRange)
{
    Open();
    EXPECT_TRUE(fouten.empty());
    auto *pages = Child<QTabWidget>("PageControl");
    EXPECT_TRUE(pages->isTabVisible(pages->indexOf(Child<QWidget>("CircuitTab"))));
    for (const char *name : {"NaamCheckBox", "BijzonderheidCheckBox", "KabeltypeCheckBox",
                             "DiepteCheckBox", "AlleBladenCheckBox"}) {
        EXPECT_FALSE(Child<QCheckBox>(name)->isChecked()) << name;
    }
    EXPECT_FALSE(Child<QLineEdit>("NaamEdit")->isEnabled());
    EXPECT_FALSE(Child<TDoubleEdit>("DiepteEdit")->isEnabled());
    EXPECT_EQ(Child<TDoubleEdit>("DiepteEdit")->text(), QStringLiteral("1000"));
    // Circuits A (12 kV) and B (6 kV) on this sheet: 750 V to 42 kV.
    EXPECT_EQ(Items("NieuwKabeltypeComboBox"),
              (QStringList{QStringLiteral("XLPE 12/20kV 1x240Al/25Cu"),
                           QStringLiteral("XLPE 6/10kV 1x240Al/25Cu")}));
    // Index -1 means that nothing is chosen: the types are listed, but none is preselected.
    EXPECT_EQ(Child<QComboBox>("NieuwKabeltypeComboBox")->currentIndex(), -1);
    // The list of old types is filled only while this box is ticked. It begins with an empty item,
    // and unticking empties the list again.
    Tick("KabeltypeCheckBox");
    EXPECT_EQ(Items("OudKabeltypeComboBox"),
              (QStringList{QString(), QStringLiteral("XLPE 12/20kV 1x240Al/25Cu"),
                           QStringLiteral("XLPE 6/10kV 1x240Al/25Cu")}));
    Child<QCheckBox>("KabeltypeCheckBox")->setChecked(false);
    EXPECT_EQ(Child<QComboBox>("OudKabeltypeComboBox")->count(), 0);
}

TEST_F(MeerdereTakkenDialog, AllSheetsRefillsTheTypesAndKeepsAListedChoice)
{
    // Raises the upper limit once all sheets count. Going by 12 kV giving 42 kV, a factor of 3.5,
    // 50 kV gives 175 kV, which lets in the 150 kV type as the third item.
    Circuit(2)->Kabeltype->Unom = 50000.0; // circuit C on the other sheet
    Open();
    Tick("KabeltypeCheckBox");
    auto *nieuw = Child<QComboBox>("NieuwKabeltypeComboBox");
    nieuw->setCurrentIndex(nieuw->findText(QStringLiteral("XLPE 6/10kV 1x240Al/25Cu")));
    // click() emits clicked() as a user's press does, whereas setChecked() emits only toggled().
    Child<QCheckBox>("AlleBladenCheckBox")->click();
    EXPECT_EQ(Items("NieuwKabeltypeComboBox").size(), 3);
    EXPECT_EQ(nieuw->currentText(), QStringLiteral("XLPE 6/10kV 1x240Al/25Cu"));
    // Chooses the type that is listed only because of the other sheet, so going back to one sheet
    // has to drop the choice instead of moving it to another item.
    nieuw->setCurrentIndex(nieuw->findText(QStringLiteral("XLPE 87/150kV 1x1200Al/Pb")));
    Child<QCheckBox>("AlleBladenCheckBox")->click();
    EXPECT_EQ(nieuw->currentIndex(), -1); // no longer listed
}

TEST_F(MeerdereTakkenDialog, DepthForAllCircuitsOneFailsAndIsPutBack)
{
    // Only circuit C gets this position, and only C refuses the new depth. A and B are still
    // changed, so one failure doesn't stop the others.
    Circuit(2)->Xpos[0] = 150000.0;
    Open();
    Child<QCheckBox>("AlleBladenCheckBox")->click();
    Tick("DiepteCheckBox");
    testutil::TypeInto(Child<TDoubleEdit>("DiepteEdit"), QStringLiteral("1500"));
    testutil::ClickOk(form);
    ASSERT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Circuit(0)->Depth[0], 1500.0);
    EXPECT_EQ(Circuit(1)->Depth[0], 1500.0);
    EXPECT_EQ(Circuit(2)->Depth[0], 1000.0);
    EXPECT_TRUE(Circuit(0)->Selected);
    EXPECT_TRUE(Circuit(1)->Selected);
    EXPECT_EQ(fouten.size(), 1u);
    // Two objects for two changed circuits. The failed circuit must leave no undo object behind,
    // since its depth is back at 1000.
    EXPECT_EQ(undo[0]->UndoObjects.size(), 2u);
    EXPECT_EQ(FindUndoObject(*undo[0], Circuit(2)), nullptr);
}

TEST_F(MeerdereTakkenDialog, ABadNumberChangesNoBranch)
{
    Open();
    // Both boxes are ticked before any typing, because the fields are disabled while their boxes
    // are unticked.
    Tick("DiepteCheckBox");
    Tick("NaamCheckBox");
    testutil::TypeInto(Child<QLineEdit>("NaamEdit"), QStringLiteral("Nieuw"));
    // 200 is below the minimum of 250. The name is valid, yet it isn't written either: the numbers
    // have to be accepted before the first branch is touched.
    testutil::TypeInto(Child<TDoubleEdit>("DiepteEdit"), QStringLiteral("200"));
    testutil::ClickOk(form);
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("Diepte: Waarde te klein. Minimaal 250.")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    EXPECT_TRUE(undo[0]->UndoObjects.empty());
    testutil::ClickCancel(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(MeerdereTakkenDialog, NothingTickedDeselectsTheAffectedBranches)
{
    // With mode 1, OK also reaches circuit C on the other sheet, although the test never clicks
    // AlleBladenCheckBox.
    Open(1);
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Circuit(i)->Selected) << i;
    }
    EXPECT_TRUE(undo[0]->UndoObjects.empty());
    // The selection has just been cleared and the text is still the same, so the selection is no
    // part of the file text.
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(MeerdereTakkenDialog, BondingWritesOnlyAChosenItem)
{
    Open();
    Tick("BondingCheckBox");
    // The box is ticked but the combo has no choice, so there is nothing to write. The circuit
    // counts as unchanged and loses its selection.
    testutil::ClickOk(form);
    EXPECT_EQ(Circuit(0)->Bonding, bBothEnds);
    EXPECT_FALSE(Circuit(0)->Selected);

    // The first OK deselected this circuit; without selecting it again, the second showing would
    // leave it alone.
    Circuit(0)->Selected = true;
    Open();
    Tick("BondingCheckBox");
    Child<QComboBox>("BondingComboBox")->setCurrentIndex(0); // "Aan één kant"
    testutil::ClickOk(form);
    EXPECT_EQ(Circuit(0)->Bonding, bSinglePoint);
    EXPECT_TRUE(Circuit(0)->Selected);
}

TEST_F(MeerdereTakkenDialog, NameParticularAndBrowse)
{
    Open();
    // QTabWidget hides the pages that aren't current, and the typing and the mouse click below are
    // meant for visible widgets.
    Child<QTabWidget>("PageControl")->setCurrentWidget(Child<QWidget>("BijzonderheidTab"));
    Tick("BijzonderheidCheckBox");
    testutil::TypeInto(Child<QLineEdit>("KenmerkEdit"), QStringLiteral("Tekening"));
    testutil::TypeInto(Child<QLineEdit>("WaardeEdit"), QStringLiteral("oud.pdf"));
    // The answer that the fake port gives to the file request. It replaces oud.pdf, which the
    // dialog passes along as the starting file name.
    desktop.chosenFile = QStringLiteral("/tekeningen/nieuw.pdf");
    QTest::mouseClick(Child<QWidget>("BladerenButton"), Qt::LeftButton);
    ASSERT_EQ(desktop.fileRequests.size(), 1u);
    EXPECT_EQ(desktop.fileRequests[0].title, QStringLiteral("Selecteer bestand"));
    EXPECT_EQ(desktop.fileRequests[0].fileName, QStringLiteral("oud.pdf"));
    testutil::ClickOk(form);
    EXPECT_EQ(Circuit(0)->Bijzonderheden, TStringList{"Tekening=/tekeningen/nieuw.pdf"});
    EXPECT_EQ(Circuit(2)->Bijzonderheden, TStringList{}); // other sheet
}

TEST_F(MeerdereTakkenDialog, NoCircuitPageWithoutASelectedCircuitOnTheSheet)
{
    Circuit(0)->Selected = false;
    Circuit(1)->Selected = false;
    Open();
    auto *pages = Child<QTabWidget>("PageControl");
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Child<QWidget>("CircuitTab"))));
    // Circuit C is still selected on the other sheet, but including all sheets doesn't bring the
    // page back: the sheet given to Open decides.
    Child<QCheckBox>("AlleBladenCheckBox")->click();
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Child<QWidget>("CircuitTab"))));
}

TEST_F(MeerdereTakkenDialog, EveryShowingStartsAfresh)
{
    Open();
    Tick("NaamCheckBox");
    testutil::TypeInto(Child<QLineEdit>("NaamEdit"), QStringLiteral("x"));
    Tick("MateriaalCheckBox");
    Child<QComboBox>("MateriaalComboBox")->setCurrentIndex(3);
    // Cancel leaves the form object with a ticked box, a text and a chosen item, all of which the
    // next Setup has to clear.
    testutil::ClickCancel(form);
    Open();
    EXPECT_FALSE(Child<QCheckBox>("NaamCheckBox")->isChecked());
    EXPECT_EQ(Child<QLineEdit>("NaamEdit")->text(), QString());
    EXPECT_EQ(Child<QComboBox>("MateriaalComboBox")->currentIndex(), -1);
}

TEST_F(MeerdereTakkenDialog, Screenshots)
{
    Open();
    Tick("KabeltypeCheckBox");
    Tick("DiepteCheckBox");
    testutil::SaveAllPages(form, QStringLiteral("fmedittak"));
}

} // namespace
} // namespace kelvo
