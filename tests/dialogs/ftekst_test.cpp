// The text dialog on a fixture location.

#include "dialogs/ftekst.h"
#include "dialogs/kleurpanel.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"
#include "model/desktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace kelvo {
namespace {

// Runs the text dialog on the first text of a fixture location and checks what reaches the model.
// SetUp loads a fresh location for each test, takes plain pointers to the text and its first
// presentation, which stay owned by that location, and keeps the location's file text for
// comparison. Open hands both to the form and shows it. The tests then work the child widgets by
// object name, close with OK, Cancel or Escape, and compare the model's fields, or the whole file
// text, with what went in.
class TekstDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        netwerk = testutil::LoadFixture("objecten.kln");
        tekst = netwerk->TekstLijst.at(0).get();
        // The cast is unchecked: the first presentation of the first text in the fixture must be a
        // text presentation.
        presentatie = static_cast<TTekstPresentatie *>(tekst->Presentaties.at(0).get());
        form.SetPorts(&messages, &desktop);
        before = testutil::FileText(*netwerk);
    }
    // Passing false gives the form a null presentation while the member still points at the real
    // one, so a test can check that it was left alone.
    void Open(bool withPresentatie = true)
    {
        form.SetUp(tekst, withPresentatie ? presentatie : nullptr, netwerk.get());
        testutil::ShowActive(form);
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }

    // Declared before the form, so it is destroyed after it: the form is given plain pointers into
    // this location.
    std::unique_ptr<TNetwerk> netwerk;
    TTekst *tekst = nullptr;
    TTekstPresentatie *presentatie = nullptr;
    TTekstForm form;
    testutil::ScriptedMessagePort messages;
    testutil::FakeDesktopPort desktop;
    std::string before;
};

TEST_F(TekstDialog, ShowsAndWritesBack)
{
    Open();
    auto *memo = Child<QPlainTextEdit>("TekstMemo");
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Hallo\nwereld"));
    EXPECT_EQ(Child<SpinEdit>("GrootteEdit")->value(), 12);
    EXPECT_EQ(Child<QComboBox>("LettertypeComboBox")->currentText(), QStringLiteral("Courier New"));
    EXPECT_EQ(Child<QComboBox>("StijlComboBox")->currentIndex(), 2);
    EXPECT_EQ(Child<QComboBox>("StijlComboBox")->currentText(), QStringLiteral("Cursief"));
    EXPECT_EQ(Child<ColourPanel>("KleurPanel")->Kleur(), 0xFF0000);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tekst"));

    // The empty line in the middle must survive, while the line break at the end must not add a
    // fourth, empty line: the list expected below has three entries.
    memo->setPlainText(QStringLiteral("Eerste\n\nDerde\n"));
    Child<SpinEdit>("GrootteEdit")->setValue(20);
    Child<QComboBox>("LettertypeComboBox")->setEditText(QStringLiteral("DejaVu Sans"));
    // The index in the list is also the value stored: the fixture's 2 showed as index 2 above, and
    // index 5 is stored as 5.
    Child<QComboBox>("StijlComboBox")->setCurrentIndex(5);
    Child<QCheckBox>("TekstOpDeKopCheckBox")->setChecked(true);
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(tekst->Tekst, (TStringList{"Eerste", "", "Derde"}));
    EXPECT_EQ(presentatie->TekstGrootte, 20);
    EXPECT_EQ(presentatie->Lettertype, "DejaVu Sans");
    EXPECT_EQ(presentatie->TekstStijl, 5); // bold + underline
    EXPECT_TRUE(presentatie->TekstOpDeKop);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(TekstDialog, BlankLinesOnlyAreRefusedAndStayAsTyped)
{
    Open();
    auto *memo = Child<QPlainTextEdit>("TekstMemo");
    memo->setPlainText(QStringLiteral("   \n  "));
    testutil::ClickOk(form);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
    EXPECT_EQ(messages.messages[0].buttons, mb::Cancel);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("Tekst leeg")))
        << messages.messages[0].text.toStdString();
    EXPECT_TRUE(form.isVisible());
    // A refusal leaves the modal result at none, which goes with the dialog still being open for
    // the user to correct the text.
    EXPECT_EQ(form.ModalResult(), mrNone);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("   \n  "));
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    testutil::ClickCancel(form);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(TekstDialog, EscapeInTheMemoCancels)
{
    Open();
    auto *memo = Child<QPlainTextEdit>("TekstMemo");
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("extra"));
    Child<SpinEdit>("GrootteEdit")->setValue(30);
    // The key goes to the memo, which has the focus, and not to the form: an editor that kept
    // Escape to itself would leave the dialog open.
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(TekstDialog, WithoutAPresentationNoPageAndNoChange)
{
    Open(false);
    auto *pages = Child<QTabWidget>("PageControl");
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Child<QWidget>("PresentatieTab"))));
    Child<QPlainTextEdit>("TekstMemo")->setPlainText(QStringLiteral("Anders"));
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(tekst->Tekst, TStringList{"Anders"});
    // 12 and 2 are the values the fixture came with, as the first test shows.
    EXPECT_EQ(presentatie->TekstGrootte, 12);
    EXPECT_EQ(presentatie->TekstStijl, 2);
}

TEST_F(TekstDialog, ColourChoiceAndCustomColours)
{
    Open();
    // The letter gives the place in the list: C is the third, so the green must turn up at index 2
    // of the custom colours handed to the colour chooser.
    CustomKleuren = {"ColorC=00FF00"};
    desktop.chosenColour = QColor(0, 0, 255);
    QTest::mouseClick(Child<ColourPanel>("KleurPanel"), Qt::LeftButton);
    EXPECT_EQ(desktop.startCustom[2], QColor(0, 255, 0));
    EXPECT_EQ(desktop.startColour, QColor(0, 0, 255)); // the stored $00FF0000 is blue
    desktop.chosenColour = QColor(255, 0, 0);
    QTest::mouseClick(Child<ColourPanel>("KleurPanel"), Qt::LeftButton);
    testutil::ClickOk(form);
    // Red sits in the lowest byte, so the QColor with red 255 is stored as 0x0000FF.
    EXPECT_EQ(presentatie->TekstKleur, 0x0000FF);
    EXPECT_EQ(CustomKleuren.size(), 16u);
    // This list is global and now holds 16 entries; emptying it keeps them out of the tests that
    // run later.
    CustomKleuren.clear();
}

// The dialog is kept between showings: after one closed with a click on OK, the next starts in
// the text again, so what the user types goes there.
TEST_F(TekstDialog, EveryShowingStartsInTheText)
{
    Open();
    Child<QTabWidget>("PageControl")->setCurrentIndex(1);
    testutil::ClickOk(form);
    ASSERT_FALSE(form.isVisible());
    Open();
    auto *memo = Child<QPlainTextEdit>("TekstMemo");
    EXPECT_EQ(Child<QTabWidget>("PageControl")->currentWidget()->objectName(),
              QStringLiteral("TekstTab"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The keys go to whichever widget has the focus, not to the memo by name, so the text arrives
    // only if the dialog put the focus there. It lands in front of "Hallo", which also shows that
    // the cursor starts at the beginning.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nieuw "));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Nieuw Hallo\nwereld"));
    testutil::ClickCancel(form);
}

TEST_F(TekstDialog, Screenshots)
{
    Open();
    testutil::SaveAllPages(form, QStringLiteral("ftekst"));
}

} // namespace
} // namespace kelvo
