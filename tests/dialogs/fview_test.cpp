// The view definitions: what the dialog shows of each view, the working copies it edits, names
// edited in place, and that only OK changes the views.

#include "dialogs/fview.h"
#include "dialogtest.h"
#include "editing/view.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace kelvo {
namespace {

// Drives the view definitions form through its named child widgets and compares what it shows and
// stores with the global ViewList. A test first fills ViewList, opens the form with PreSet
// followed by a showing, works on the tree, the check boxes and the buttons, and closes it with OK
// or Cancel before it reads ViewList again. The form is one object for the whole test, so later
// openings in the same test also show whether anything of an earlier one is left behind. Reports
// go to the scripted message port, where the tests count and read them.
class ViewDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitViews();
        form.SetPorts(&messages, nullptr);
    }
    void TearDown() override
    {
        form.hide();
        FreeViews();
    }
    // The view is owned by ViewList, and the pointer is taken from the list because the local one
    // is empty after the move. It stays good when more views are added, since the list holds
    // pointers and growing it doesn't move the views themselves.
    static TView *AddView(const std::string &naam, bool readOnly = false,
                          const std::string &file = "/home/u/.config/kelvo/kelvoViews.ini")
    {
        auto view = NewView();
        view->Naam = naam;
        view->ReadOnly = readOnly;
        view->ViewFileNaam = file;
        ViewList.push_back(std::move(view));
        return ViewList.back().get();
    }
    // PreSet comes before the showing because it tells the form which view to select; null leaves
    // that choice to the form.
    void Open(TView *shown = nullptr)
    {
        form.PreSet(shown);
        testutil::ShowActive(form);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }
    QTreeWidget *Tree() { return Child<QTreeWidget>("TreeView"); }
    QStringList Names()
    {
        QStringList names;
        for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
            names << Tree()->topLevelItem(i)->text(0);
        return names;
    }
    // Without a selected row this gives an empty string, so a test fails on its comparison and not
    // on a null item.
    QString Current() { return Tree()->currentItem() ? Tree()->currentItem()->text(0) : QString(); }
    QAction *Kopieren() { return Tree()->findChild<QAction *>(QStringLiteral("PMKopieren")); }
    // F2 on the selected name, the text typed, then the key that ends the editing.
    void EditName(const QString &text, Qt::Key end = Qt::Key_Return)
    {
        Tree()->setFocus();
        QTest::keyClick(Tree(), Qt::Key_F2);
        // The item view makes the editor itself, so it is found as the widget that has the focus.
        // The cast gives null when that is something other than a line edit, for example when F2
        // did nothing.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "F2 opened no editor";
        // The old name is selected so that the first key typed replaces it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, end);
        // Ending an edit with Return can be finished by a queued call; handling the events here
        // lets callers read the final name at once.
        QApplication::processEvents();
    }

    TViewForm form;
    testutil::ScriptedMessagePort messages;
};

// Runs parallel to Flags below: box i must show flag i. Both lists are read with the same index,
// so a flag added to one needs its partner at the same place in the other.
const char *const FlagBoxNames[] = {
    "EditTakNaamCheckBox",   "EditTakBijzonderhedenCheckBox", "EditTakTypeCheckBox",
    "EditTakICheckBox",      "ResultTakNaamCheckBox",         "ResultTakBijzonderhedenCheckBox",
    "ResultTakTypeCheckBox",
};
// Pointers to members let one loop set and read each flag of any view; index 3, for instance,
// pairs EditTakI with EditTakICheckBox.
bool TView::*const Flags[] = {
    &TView::EditTakNaam,   &TView::EditTakBijzonderheden,   &TView::EditTakType,   &TView::EditTakI,
    &TView::ResultTakNaam, &TView::ResultTakBijzonderheden, &TView::ResultTakType,
};

TEST_F(ViewDialog, TheViewShownFirstAndItsFlagsBothWays)
{
    AddView("Eerste");
    TView *tweede = AddView("Tweede", false, "/org/kelvoViews.ini");
    tweede->ResultTakType = true;

    Open(nullptr);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Views"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 710);
    EXPECT_EQ(Names(), (QStringList{"Eerste", "Tweede"}));
    EXPECT_EQ(Current(), QStringLiteral("Eerste"));
    form.reject();
    // DefaultView isn't among the names listed, so the form falls back to the first view, as it
    // does for null.
    Open(DefaultView.get());
    EXPECT_EQ(Current(), QStringLiteral("Eerste"));
    form.reject();
    Open(tweede);
    EXPECT_EQ(Current(), QStringLiteral("Tweede"));
    EXPECT_EQ(Child<QLabel>("ViewFileLabel")->text(), QStringLiteral("/org/kelvoViews.ini"));
    EXPECT_TRUE(Child<QCheckBox>("ResultTakTypeCheckBox")->isChecked());
    testutil::SaveAllPages(form, QStringLiteral("fview"));
    form.reject();

    // One flag at a time is set on Tweede. With i = 2 only EditTakType is true, so box 2 must be
    // the only one checked; two boxes wired the wrong way round would show up here.
    for (std::size_t i = 0; i < std::size(Flags); ++i) {
        // The round before stored a true flag in Eerste, so both views are cleared first.
        for (const auto &view : ViewList)
            for (bool TView::*flag : Flags)
                view.get()->*flag = false;
        tweede->*Flags[i] = true;
        Open(tweede);
        for (std::size_t j = 0; j < std::size(Flags); ++j)
            EXPECT_EQ(Child<QCheckBox>(FlagBoxNames[j])->isChecked(), i == j) << FlagBoxNames[j];
        // The boxes belong to the selected view. Unchecking here changes Tweede, and checking
        // after the selection has moved changes Eerste, so after OK the flag must have gone from
        // one view to the other.
        Child<QCheckBox>(FlagBoxNames[i])->setChecked(false);
        Tree()->setCurrentItem(Tree()->topLevelItem(0)); // stores Tweede's boxes
        Child<QCheckBox>(FlagBoxNames[i])->setChecked(true);
        testutil::ClickOk(form);
        EXPECT_FALSE(tweede->*Flags[i]) << FlagBoxNames[i];
        EXPECT_TRUE(ViewList[0].get()->*Flags[i]) << FlagBoxNames[i];
    }
}

TEST_F(ViewDialog, AReadOnlyViewIsShownAndItsCopyIsEditable)
{
    AddView("Org", true, "/org/kelvoViews.ini")->EditTakType = true;
    Open();
    for (const char *name : FlagBoxNames)
        EXPECT_FALSE(Child<QCheckBox>(name)->isEnabled()) << name;
    // The box is disabled but still shows the stored flag.
    EXPECT_TRUE(Child<QCheckBox>("EditTakTypeCheckBox")->isChecked());
    EXPECT_FALSE(Child<QPushButton>("VerwijderButton")->isEnabled());
    EXPECT_EQ(Tree()->editTriggers(), QAbstractItemView::NoEditTriggers);
    ASSERT_TRUE(Kopieren()->isVisible());

    // Copying opens the editor on the new row, with the name already filled in.
    Kopieren()->trigger();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // the new name as offered
    EXPECT_EQ(Current(), QStringLiteral("Kopie van Org"));
    EXPECT_TRUE(Child<QCheckBox>("EditTakTypeCheckBox")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>("EditTakTypeCheckBox")->isChecked());
    // The copy belongs to no file yet, unlike the view it was made from.
    EXPECT_TRUE(Child<QLabel>("ViewFileLabel")->text().isEmpty());
    EXPECT_TRUE(Child<QPushButton>("VerwijderButton")->isEnabled());
    EXPECT_TRUE(form.isVisible());
    testutil::ClickOk(form);
    ASSERT_EQ(ViewList.size(), 2u);
    // The copy is added behind its source, which stays read-only.
    EXPECT_TRUE(ViewList[0]->ReadOnly);
    EXPECT_FALSE(ViewList[1]->ReadOnly);
    EXPECT_EQ(ViewList[1]->Naam, "Kopie van Org");
}

TEST_F(ViewDialog, WithoutViewsEverythingIsClearedAndAddHasTheFocus)
{
    Open();
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    for (const char *name : FlagBoxNames) {
        EXPECT_FALSE(Child<QCheckBox>(name)->isEnabled()) << name;
        EXPECT_FALSE(Child<QCheckBox>(name)->isChecked()) << name;
    }
    EXPECT_FALSE(Child<QPushButton>("VerwijderButton")->isEnabled());
    EXPECT_FALSE(Kopieren()->isVisible());
    EXPECT_EQ(form.focusWidget(), Child<QPushButton>("NieuwButton"));
}

TEST_F(ViewDialog, CancelRemovesAddedViewsAndBringsDeletedOnesBack)
{
    AddView("Een")->EditTakNaam = true;
    AddView("Twee");
    Open();
    QTest::mouseClick(Child<QPushButton>("NieuwButton"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The second new view gets a number because "Nieuwe view" is taken by then. Escape only ends
    // the naming: the view stays, under the name offered.
    QTest::mouseClick(Child<QPushButton>("NieuwButton"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(Names(), (QStringList{"Een", "Twee", "Nieuwe view", "Nieuwe view 2"}));
    Tree()->setCurrentItem(Tree()->topLevelItem(0));
    // Een is changed and then deleted, so Cancel has two things to undo on the same view.
    Child<QCheckBox>("EditTakNaamCheckBox")->setChecked(false);
    QTest::mouseClick(Child<QPushButton>("VerwijderButton"), Qt::LeftButton);
    EXPECT_EQ(Names(), (QStringList{"Twee", "Nieuwe view", "Nieuwe view 2"}));
    testutil::ClickCancel(form);

    ASSERT_EQ(ViewList.size(), 2u);
    EXPECT_FALSE(ViewList[0]->Deleted);
    EXPECT_TRUE(ViewList[0]->EditTakNaam);
    // A second opening must build its rows from ViewList and not from the working copies that were
    // cancelled.
    Open();
    EXPECT_EQ(Names(), (QStringList{"Een", "Twee"}));
    EXPECT_TRUE(Child<QCheckBox>("EditTakNaamCheckBox")->isChecked());
}

TEST_F(ViewDialog, NamesAreEditedInPlaceAndRefusedWhenTheFileCannotKeepThem)
{
    AddView("Een");
    AddView("Twee");
    Open();
    // Blanks around a typed name are dropped.
    EditName(QStringLiteral("  Kabels  "));
    EXPECT_TRUE(form.isVisible()) << "Enter ends the editing, not the dialog";
    EXPECT_EQ(Current(), QStringLiteral("Kabels"));
    EditName(QStringLiteral("Weg"), Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()) << "Escape ends the editing, not the dialog";
    EXPECT_EQ(Current(), QStringLiteral("Kabels"));
    EXPECT_TRUE(messages.messages.empty());

    // "twee" equals "Twee" when case is ignored, "=" separates key and value in an ini file, ";"
    // starts a comment there, and a single blank is empty once trimmed.
    const QString refused[] = {QStringLiteral("twee"), QStringLiteral("a=b"), QStringLiteral(";x"),
                               QStringLiteral(" ")};
    for (const QString &naam : refused) {
        // Cleared in each round, so the count of one below belongs to this name alone.
        messages.messages.clear();
        EditName(naam);
        ASSERT_EQ(messages.messages.size(), 1u) << naam.toStdString();
        EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
        EXPECT_EQ(messages.messages[0].buttons, unsigned(mb::Cancel));
        EXPECT_EQ(Current(), QStringLiteral("Kabels")) << naam.toStdString();
        EXPECT_TRUE(form.isVisible());
    }
    testutil::ClickOk(form);
    EXPECT_EQ(ViewList[0]->Naam, "Kabels");
    EXPECT_EQ(FindView("Een"), nullptr);
}

TEST(ViewDialogEnglish, ReadsInEnglish)
{
    testutil::InEnglish english;
    InitViews();
    auto view = NewView();
    view->Naam = "Kabels";
    view->EditTakType = true;
    view->ViewFileNaam = "/home/u/.config/kelvo/kelvoViews.ini";
    ViewList.push_back(std::move(view));
    {
        // The inner block destroys the form before FreeViews releases the views it was opened on.
        TViewForm form;
        form.PreSet(nullptr);
        testutil::ShowActive(form);
        EXPECT_EQ(testutil::Child<QPushButton>(&form, "NieuwButton")->text(),
                  QStringLiteral("Add"));
        testutil::SaveAllPages(form, QStringLiteral("fview_en"));
        form.reject();
    }
    FreeViews();
}

} // namespace
} // namespace kelvo
