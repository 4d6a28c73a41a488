// The report definitions: the definitions and the object kinds shown, choosing attributes with
// ">", "<" and the moves, the working copies, names edited in place, and that only OK changes
// the definitions.

#include "dialogs/freport.h"
#include "dialogtest.h"
#include "reports/report.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace kelvo {
namespace {

using Ints = std::vector<std::int32_t>;

// Tests put their definitions in ReportList, call Open, and then drive the form through its named
// child widgets. What the user sees is read from those widgets, and what is stored is read from
// ReportList, so a test can tell a change in the working copies from a change in the definitions.
class ReportDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The report store is set up before the form is made; TearDown undoes the two in the
        // opposite order.
        InitReports();
        form = std::make_unique<TReportForm>();
        form->SetPorts(&messages, nullptr);
    }
    void TearDown() override
    {
        // The form goes first, so it is destroyed while the definitions still exist. It was also
        // given the address of messages, a member declared after it, and without this reset the
        // form would outlive that port.
        form.reset();
        FreeReports();
    }
    // Appends a definition straight to the list, without the dialog, and returns a pointer to it.
    // Ownership stays with ReportList. The pointer survives later calls, since growing the vector
    // moves the owning pointers and not the reports behind them.
    static TReport *AddReport(const std::string &naam, Ints circuit = {}, bool readOnly = false)
    {
        auto report = NewReport();
        report->Naam = naam;
        report->Circuit = std::move(circuit);
        report->ReadOnly = readOnly;
        ReportList.push_back(std::move(report));
        return ReportList.back().get();
    }
    void Open() { testutil::ShowActive(*form); }
    template <typename T> T *Child(const char *name)
    {
        return testutil::Child<T>(form.get(), name);
    }
    QTreeWidget *Tree() { return Child<QTreeWidget>("TreeView"); }
    QTreeWidget *Kinds() { return Child<QTreeWidget>("ComponentTreeView"); }
    QListWidget *List() { return Child<QListWidget>("SelectedListBox"); }
    // Captions come in display order, so comparing the result checks the order of the definitions
    // as well as their names.
    QStringList Names()
    {
        QStringList names;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            names << Tree()->topLevelItem(i)->text(0);
        return names;
    }
    QStringList Chosen()
    {
        QStringList texts;
        for (int i = 0; i < List()->count(); ++i)
            texts << List()->item(i)->text();
        return texts;
    }
    // Walks the rows instead of asking the widget for its selected items, so the texts come in
    // list order whatever the order of selecting was.
    QStringList ChosenSelected()
    {
        QStringList texts;
        for (int i = 0; i < List()->count(); ++i)
            if (List()->item(i)->isSelected())
                texts << List()->item(i)->text();
        return texts;
    }
    // Rows count the kinds as shown: 0 is Circuit, 1 is Tekst. Changing the current item raises
    // the widget's change signal, so the form reacts without mouse events being sent.
    void ChooseKind(int row) { Kinds()->setCurrentItem(Kinds()->topLevelItem(row)); }
    void ChooseDefinition(int row) { Tree()->setCurrentItem(Tree()->topLevelItem(row)); }
    // The item of the attribute tree shown with that caption (a root or a child).
    QTreeWidgetItem *Attribute(const QString &caption)
    {
        // The search runs in the tree of the current kind, so a kind has to be chosen first. The
        // recursive flag is what reaches children such as "Unom [V]" below "Kabeltype".
        const auto found =
            form->CurrentTreeView()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        // EXPECT_EQ reports but does not stop the test. Several matches give the first one and no
        // match gives null, which the callers use directly, so the caption has to exist in that
        // tree.
        EXPECT_EQ(found.size(), 1) << caption.toStdString();
        return found.isEmpty() ? nullptr : found.front();
    }
    void Click(const char *button)
    {
        QTest::mouseClick(Child<QAbstractButton>(button), Qt::LeftButton);
    }

    std::unique_ptr<TReportForm> form;
    testutil::ScriptedMessagePort messages;
};

// "Weg" sits in ReportList between the other two but is flagged as deleted, so the dialog has to
// skip it. The marks on the kinds belong to the current definition: "Eerste" has one circuit
// attribute and no text attributes, so Circuit is marked and Tekst is not.
TEST_F(ReportDialog, ShowsTheDefinitionsAndTheKindsWithCatalogues)
{
    AddReport("Eerste", {102});
    AddReport("Weg")->Deleted = true;
    AddReport("Tweede");
    Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Rapporten"));
    EXPECT_EQ(form->property(HelpContextProperty).toInt(), 789);
    EXPECT_EQ(Names(), (QStringList{"Eerste", "Tweede"}));
    EXPECT_EQ(Tree()->currentItem(), Tree()->topLevelItem(0));
    ASSERT_EQ(Kinds()->topLevelItemCount(), 2);
    EXPECT_EQ(Kinds()->topLevelItem(0)->text(0), QStringLiteral("Circuit"));
    EXPECT_EQ(Kinds()->topLevelItem(1)->text(0), QStringLiteral("Tekst"));
    // The kinds carry a number as item data, apart from their translatable caption. As long as no
    // kind is chosen, the form reports 0 as the current number.
    EXPECT_EQ(Kinds()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 12);
    EXPECT_EQ(Kinds()->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 61);
    EXPECT_EQ(form->CurrentRapportObjectNummer(), 0);
    // A widget in a hidden window is not visible either, so this check means something because
    // Open has already shown the form.
    for (const char *name :
         {"CircuitTreeView", "VerbindingTreeView", "GedragTreeView", "GroeiTreeView",
          "PatroonTreeView", "TekstTreeView", "BuisbankTreeView"})
        EXPECT_FALSE(Child<QTreeWidget>(name)->isVisible()) << name;
    EXPECT_TRUE(TReportForm::IsMarked(Kinds()->topLevelItem(0)));
    EXPECT_FALSE(TReportForm::IsMarked(Kinds()->topLevelItem(1)));
    EXPECT_TRUE(Child<QAbstractButton>("SelecteerItemButton")->isEnabled());
}

TEST_F(ReportDialog, WithoutDefinitionsOnlyAddIsOffered)
{
    Open();
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(form->focusWidget(), Child<QPushButton>("NieuwButton"));
    // These buttons act on a current definition and are disabled without one. The copy action
    // below is hidden instead, which is why that check asks for visibility.
    for (const char *name : {"SelecteerItemButton", "DeSelecteerItemButton", "ItemUpSpeedButton",
                             "ItemDownSpeedButton", "VerwijderButton"})
        EXPECT_FALSE(Child<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(Tree()->findChild<QAction *>(QStringLiteral("PMKopieren"))->isVisible());
}

TEST_F(ReportDialog, TheChosenListShowsTheEntriesInOrderAndMarksThem)
{
    // The numbers are deliberately out of numeric order: the list has to follow the definition,
    // not sort it. 999 matches no attribute and gets no row, so four entries give three texts. A
    // child attribute is listed with its group in front, as in "Kabeltype.Unom [V]".
    AddReport("Kolommen", {143, 102, 201, 999});
    Open();
    ChooseKind(0);
    ASSERT_EQ(form->CurrentTreeView(), Child<QTreeWidget>("CircuitTreeView"));
    EXPECT_TRUE(form->CurrentTreeView()->isVisible());
    EXPECT_EQ(Chosen(), (QStringList{"Kabeltype.Unom [V]", "Naam", "Temperatuur.Tgeleider [°C]"}));
    EXPECT_TRUE(TReportForm::IsMarked(Attribute(QStringLiteral("Naam"))));
    EXPECT_TRUE(TReportForm::IsMarked(Attribute(QStringLiteral("Unom [V]"))));
    EXPECT_FALSE(TReportForm::IsMarked(Attribute(QStringLiteral("Nummer"))));
    // A group does not take over the mark of its child: "Unom [V]" is marked here while
    // "Kabeltype" above it is not.
    EXPECT_FALSE(TReportForm::IsMarked(Attribute(QStringLiteral("Kabeltype"))));
    EXPECT_TRUE(TReportForm::IsMarked(Kinds()->topLevelItem(0)));
    testutil::SaveScreenshot(*form, QStringLiteral("freport"));

    ChooseKind(1);
    EXPECT_TRUE(Chosen().isEmpty());
    EXPECT_FALSE(Child<QTreeWidget>("CircuitTreeView")->isVisible());
    EXPECT_TRUE(Child<QTreeWidget>("TekstTreeView")->isVisible());
}

TEST_F(ReportDialog, AddingAndRemovingAttributes)
{
    TReport *report = AddReport("Leeg");
    Open();
    ChooseKind(0);
    // Selecting a group adds its children and not the group itself: "Kabeltype" gives 45 rows,
    // from "Typenaam" on.
    Attribute(QStringLiteral("Kabeltype"))->setSelected(true);
    Click("SelecteerItemButton");
    ASSERT_EQ(List()->count(), 45);
    EXPECT_EQ(List()->item(0)->text(), QStringLiteral("Kabeltype.Typenaam"));
    EXPECT_EQ(List()->item(1)->text(), QStringLiteral("Kabeltype.Unom [V]"));
    // The group is still selected, so a second click adds the same 45 again. Duplicates are
    // allowed, which makes 90 rows.
    Click("SelecteerItemButton");
    EXPECT_EQ(List()->count(), 90);
    EXPECT_TRUE(TReportForm::IsMarked(Attribute(QStringLiteral("Typenaam"))));
    EXPECT_TRUE(TReportForm::IsMarked(Kinds()->topLevelItem(0)));

    // Without this the group would still be selected next to the attribute that is added below.
    form->CurrentTreeView()->clearSelection();
    QTreeWidgetItem *naam = Attribute(QStringLiteral("Naam"));
    // visualItemRect gives viewport coordinates, so the item has to be scrolled into view and the
    // layout settled before its centre can be clicked.
    form->CurrentTreeView()->scrollToItem(naam);
    QApplication::processEvents();
    const QRect rect = form->CurrentTreeView()->visualItemRect(naam);
    QTest::mouseClick(form->CurrentTreeView()->viewport(), Qt::LeftButton, {}, rect.center());
    // The click and the double click together may add one row, at index 90, and not one for each
    // press.
    QTest::mouseDClick(form->CurrentTreeView()->viewport(), Qt::LeftButton, {}, rect.center());
    ASSERT_EQ(List()->count(), 91);
    EXPECT_EQ(List()->item(90)->text(), QStringLiteral("Naam"));

    List()->clearSelection();
    // Rows 1 to 90 hold the rest of the first group, the whole second group and "Naam". Row 0
    // remains, so "Typenaam" keeps its mark although its duplicate from row 45 is gone.
    for (int i = 1; i < 91; ++i)
        List()->item(i)->setSelected(true);
    Click("DeSelecteerItemButton");
    EXPECT_EQ(Chosen(), (QStringList{"Kabeltype.Typenaam"}));
    EXPECT_FALSE(TReportForm::IsMarked(Attribute(QStringLiteral("Naam"))));
    EXPECT_TRUE(TReportForm::IsMarked(Attribute(QStringLiteral("Typenaam"))));
    List()->item(0)->setSelected(true);
    Click("DeSelecteerItemButton");
    // With the last row removed the kind loses its mark too, before anything has been stored.
    EXPECT_FALSE(TReportForm::IsMarked(Kinds()->topLevelItem(0)));
    form->CurrentTreeView()->clearSelection();
    Attribute(QStringLiteral("Nummer"))->setSelected(true);
    Click("SelecteerItemButton");
    testutil::ClickOk(*form);
    // The pointer taken before opening still shows the result, so OK writes into the existing
    // report instead of replacing it.
    EXPECT_EQ(report->Circuit, (Ints{101}));
}

// The order as numbers is 101, 102, 113, 116, with 102 and 113 selected. One step up gives 102,
// 113, 101, 116, and a second changes nothing. The first step down restores the start, the second
// gives 101, 116, 102, 113, and the third is stopped by the bottom. The selection travels with the
// rows, otherwise the next click would move others.
TEST_F(ReportDialog, SelectedItemsMoveUpAndDownTogether)
{
    AddReport("Volgorde", {101, 102, 113, 116});
    Open();
    ChooseKind(0);
    ASSERT_EQ(Chosen(), (QStringList{"Nummer", "Naam", "Bijzonderheden", "Notitie"}));
    List()->item(1)->setSelected(true);
    List()->item(2)->setSelected(true);
    Click("ItemUpSpeedButton");
    EXPECT_EQ(Chosen(), (QStringList{"Naam", "Bijzonderheden", "Nummer", "Notitie"}));
    EXPECT_EQ(ChosenSelected(), (QStringList{"Naam", "Bijzonderheden"}));
    Click("ItemUpSpeedButton"); // a block at the top stays
    EXPECT_EQ(Chosen(), (QStringList{"Naam", "Bijzonderheden", "Nummer", "Notitie"}));
    Click("ItemDownSpeedButton");
    Click("ItemDownSpeedButton");
    Click("ItemDownSpeedButton");
    EXPECT_EQ(Chosen(), (QStringList{"Nummer", "Notitie", "Naam", "Bijzonderheden"}));
    EXPECT_EQ(ChosenSelected(), (QStringList{"Naam", "Bijzonderheden"}));
    testutil::ClickOk(*form);
    EXPECT_EQ(ReportList[0]->Circuit, (Ints{101, 116, 102, 113}));
}

TEST_F(ReportDialog, SwitchingKindOrDefinitionStoresTheListFirst)
{
    AddReport("Een", {101});
    AddReport("Twee", {102});
    Open();
    ChooseKind(0);
    // The Notitie row exists just in the list on screen at this point. Each switch below refills
    // that list, so the form has to put its contents into the working copy before it loads the
    // next one.
    Attribute(QStringLiteral("Notitie"))->setSelected(true);
    Click("SelecteerItemButton");
    ChooseKind(1);
    Attribute(QStringLiteral("Tekst"))->setSelected(true);
    Click("SelecteerItemButton");
    ChooseKind(0);
    EXPECT_EQ(Chosen(), (QStringList{"Nummer", "Notitie"}));
    ChooseDefinition(1);
    EXPECT_EQ(Chosen(), (QStringList{"Naam"}));
    ChooseDefinition(0);
    EXPECT_EQ(Chosen(), (QStringList{"Nummer", "Notitie"}));
    // Coming back shows both attributes while the definition still holds one, which proves that
    // the switches store into a copy.
    EXPECT_EQ(ReportList[0]->Circuit, (Ints{101})) << "not before OK";
    testutil::ClickOk(*form);
    EXPECT_EQ(ReportList[0]->Circuit, (Ints{101, 116}));
    EXPECT_EQ(ReportList[0]->Tekst, (Ints{103}));
    EXPECT_EQ(ReportList[1]->Circuit, (Ints{102}));
}

// A read-only definition can be viewed and copied but not changed. Its copy is an ordinary
// definition: ReadOnly is off, it has no file name, and its attributes come along.
TEST_F(ReportDialog, AddCopyAndReadOnlyDefinitions)
{
    AddReport("Org", {141}, true);
    Open();
    ChooseKind(0);
    EXPECT_EQ(Chosen(), (QStringList{"Kabeltype.Typenaam"}));
    for (const char *name : {"SelecteerItemButton", "DeSelecteerItemButton", "ItemUpSpeedButton",
                             "ItemDownSpeedButton", "VerwijderButton"})
        EXPECT_FALSE(Child<QWidget>(name)->isEnabled()) << name;
    // The name is edited in the tree itself, so disabling the buttons is not enough: the edit
    // triggers have to be off as well.
    EXPECT_EQ(Tree()->editTriggers(), QAbstractItemView::NoEditTriggers);

    Tree()->findChild<QAction *>(QStringLiteral("PMKopieren"))->trigger();
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the copy's name is open for editing";
    EXPECT_EQ(editor->text(), QStringLiteral("Kopie van Org"));
    // Return has to end in the name editor. If it reached the dialog it could press the default
    // button and close the form, hence the visibility check.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Child<QWidget>("SelecteerItemButton")->isEnabled());
    EXPECT_EQ(Chosen(), (QStringList{"Kabeltype.Typenaam"}));

    Click("NieuwButton");
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("Nieuw rapport"));
    // Typing replaces the proposed name, so the proposal has to be selected when the editor opens;
    // otherwise "Kort" would be added to it.
    QTest::keyClicks(editor, QStringLiteral("Kort"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Names(), (QStringList{"Org", "Kopie van Org", "Kort"}));
    Attribute(QStringLiteral("Naam"))->setSelected(true);
    Click("SelecteerItemButton");
    testutil::ClickOk(*form);
    ASSERT_EQ(ReportList.size(), 3u);
    EXPECT_TRUE(ReportList[1]->ReportFileNaam.empty());
    EXPECT_FALSE(ReportList[1]->ReadOnly);
    EXPECT_EQ(ReportList[2]->Naam, "Kort");
    EXPECT_EQ(ReportList[2]->Circuit, (Ints{102}));
}

TEST_F(ReportDialog, CancelAfterAddingTwoAndDeletingOne)
{
    AddReport("Een", {101});
    AddReport("Twee", {102});
    Open();
    Click("NieuwButton");
    // Escape ends the editing and not the dialog, and the new definition stays under its proposed
    // name. The next one then has to get a different name, "Nieuw rapport 2".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Click("NieuwButton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    ChooseDefinition(0);
    Click("VerwijderButton");
    EXPECT_EQ(Names(), (QStringList{"Twee", "Nieuw rapport", "Nieuw rapport 2"}));
    testutil::ClickCancel(*form);
    ASSERT_EQ(ReportList.size(), 2u);
    EXPECT_FALSE(ReportList[0]->Deleted);
    // The same form is shown again and has to build its working copies anew, without the two
    // additions and the deletion that were cancelled.
    Open();
    EXPECT_EQ(Names(), (QStringList{"Een", "Twee"}));
    ChooseKind(0);
    EXPECT_EQ(Chosen(), (QStringList{"Nummer"}));

    Click("VerwijderButton");
    testutil::ClickOk(*form);
    // Deleting sets a flag and leaves the report in ReportList, so "Twee" keeps index 1.
    // FindReport passes over flagged reports.
    EXPECT_TRUE(ReportList[0]->Deleted);
    EXPECT_EQ(FindReport("Een"), nullptr);
    EXPECT_EQ(FindReport("Twee"), ReportList[1].get());
}

// There is no fixture here, so the test sets up and frees the reports itself. The inner block ends
// the life of the form before FreeReports runs.
TEST(ReportDialogEnglish, ReadsInEnglish)
{
    testutil::InEnglish english;
    InitReports();
    auto report = NewReport();
    report->Naam = "Short";
    report->Circuit = {102, 143, 201};
    ReportList.push_back(std::move(report));
    {
        TReportForm form;
        testutil::ShowActive(form);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Reports"));
        auto *kinds = testutil::Child<QTreeWidget>(&form, "ComponentTreeView");
        kinds->setCurrentItem(kinds->topLevelItem(0));
        EXPECT_EQ(kinds->topLevelItem(1)->text(0), QStringLiteral("Text"));
        testutil::SaveScreenshot(form, QStringLiteral("freport_en"));
        form.reject();
    }
    FreeReports();
}

} // namespace
} // namespace kelvo
