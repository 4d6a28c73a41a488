// The selection dialog: the list for each choice, reordering by dragging, and what OK writes.

#include "dialogs/fselectie.h"
#include "dialogtest.h"
#include "model/nieuw.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>

namespace kelvo {
namespace {

// The fixture's text X1, duct bank J1 and legend, with selections "Noord" (J1) and "Oud" (J1, X1).
class SelectieDialog : public ::testing::Test {
protected:
    // The objects are borrowed from the network, which owns them. The file text is taken at the
    // end, as the state that a cancelled dialog has to leave untouched.
    void SetUp() override
    {
        netwerk = testutil::LoadFixture("objecten.kln");
        tekst = netwerk->TekstLijst.at(0).get();
        buisbank = netwerk->BuisbankLijst.at(0).get();
        legenda = netwerk->LegendaLijst.at(0).get();
        form.SetPorts(&messages, nullptr);
        before = testutil::FileText(*netwerk);
    }
    // Fill any and sheet before this call: the form receives their addresses and builds its list
    // from them.
    void Open(TSelectie *selectie, bool nieuw)
    {
        form.Setup(selectie, &any, &sheet, nieuw);
        testutil::ShowActive(form);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }
    // Rows are read from top to bottom, so a comparison also checks the order in which OK would
    // write the objects.
    QStringList Listed()
    {
        QStringList texts;
        auto *list = Child<QListWidget>("ObjectenListBox");
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }

    // Declared before the form, so it is destroyed after it and the objects outlive the dialog
    // that lists them.
    std::unique_ptr<TNetwerk> netwerk;
    TTekst *tekst = nullptr;
    TBuisbank *buisbank = nullptr;
    TLegenda *legenda = nullptr;
    TSelectie any;   // selected, visible on any sheet
    TSelectie sheet; // selected, visible on the active sheet
    TSelectieForm form;
    testutil::ScriptedMessagePort messages;
    std::string before;
};

TEST_F(SelectieDialog, ANewSelectionTakesTheSelectedObjectsOfThisSheet)
{
    // Both selections hold the same three objects in a different order, so the order in the list
    // shows which of the two was used: the one for this sheet.
    any.ZelmarObjecten = {buisbank, tekst, legenda};
    sheet.ZelmarObjecten = {buisbank, legenda, tekst};
    auto selectie = CreateSelectie();
    Open(selectie.get(), true);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Selectie"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 162);
    EXPECT_TRUE(Child<QRadioButton>("ToevoegenRadioButton")->isChecked());
    EXPECT_EQ(Child<QTabWidget>("PageControl")->currentWidget()->objectName(),
              QStringLiteral("AlgemeenTab"));
    EXPECT_EQ(Listed(), (QStringList{"Buisbank Buizenblok", "Legenda", "Tekst Hallo"}));
    testutil::SaveAllPages(form, QStringLiteral("fselectie"));

    // An empty name is refused and the dialog stays.
    testutil::ClickOk(form);
    EXPECT_EQ(messages.Texts(), QStringList{QStringLiteral("Naam niet ingevuld!")});
    EXPECT_TRUE(form.isVisible());
    testutil::TypeInto(Child<QLineEdit>("NaamEdit"), QStringLiteral("Alles"));
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(selectie->Naam, "Alles");
    EXPECT_EQ(selectie->ZelmarObjecten, (std::vector<TZelmarObject *>{buisbank, legenda, tekst}));
}

TEST_F(SelectieDialog, ChoicesRebuildTheListAndADragWritesTheOrder)
{
    // "Oud" holds J1 and X1; this sheet has the legend and J1 selected, and X1 is selected on
    // another sheet. Adding appends the legend and does not list J1 twice. Replacing takes the
    // order of the sheet's selection. Removing drops J1 and leaves X1.
    TSelectie *oud = netwerk->SelectieLijst.at(2).get(); // J1, X1
    sheet.ZelmarObjecten = {legenda, buisbank};
    any.ZelmarObjecten = {tekst};
    Open(oud, false);
    EXPECT_TRUE(Child<QRadioButton>("NietWijzigenRadioButton")->isChecked());
    EXPECT_EQ(Child<QLineEdit>("NaamEdit")->text(), QStringLiteral("Oud"));
    EXPECT_EQ(Listed(), (QStringList{"Buisbank Buizenblok", "Tekst Hallo"}));
    const struct {
        const char *button;
        QStringList expected;
    } choices[] = {
        {"ToevoegenRadioButton", {"Buisbank Buizenblok", "Tekst Hallo", "Legenda"}},
        {"VervangenRadioButton", {"Legenda", "Buisbank Buizenblok"}},
        {"VerwijderenRadioButton", {"Tekst Hallo"}},
        {"AlleBladenCheckBox", {"Buisbank Buizenblok"}}, // removing the text of another sheet
    };
    // The clicks build on each other: AlleBladenCheckBox is ticked while removing is still chosen,
    // so X1 is removed and J1 remains. Another order of rows would need other expectations.
    for (const auto &c : choices) {
        Child<QAbstractButton>(c.button)->click();
        EXPECT_EQ(Listed(), c.expected) << c.button;
    }
    Child<QAbstractButton>("AlleBladenCheckBox")->click();
    Child<QAbstractButton>("NietWijzigenRadioButton")->click();
    // Changing the contents of the list by a choice must not count as a drag.
    EXPECT_FALSE(form.Dragged());

    // Keep, with the two objects put the other way round as a drag in the list does.
    auto *list = Child<QListWidget>("ObjectenListBox");
    // takeItem hands over the item and insertItem takes it back, so J1, X1 becomes X1, J1 and no
    // item is lost.
    list->insertItem(0, list->takeItem(1));
    EXPECT_TRUE(form.Dragged());
    testutil::ClickOk(form);
    EXPECT_EQ(oud->ZelmarObjecten, (std::vector<TZelmarObject *>{tekst, buisbank}));
}

TEST_F(SelectieDialog, KeepingWithoutADragLeavesTheListAndCancelWritesNothing)
{
    TSelectie *oud = netwerk->SelectieLijst.at(2).get();
    Open(oud, false);
    testutil::TypeInto(Child<QLineEdit>("NaamEdit"), QStringLiteral("Anders"));
    testutil::ClickCancel(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    // The typed name must not survive Cancel in the reused form. OK without a change then has to
    // give the same file text, so keeping neither reorders nor rewrites the objects.
    Open(oud, false);
    EXPECT_EQ(Child<QLineEdit>("NaamEdit")->text(), QStringLiteral("Oud"));
    testutil::ClickOk(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

} // namespace
} // namespace kelvo
