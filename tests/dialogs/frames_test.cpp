// The frames of the object dialogs: presentation, selections, particulars and note.

#include "base/localesettings.h"
#include "dialoglogic/substitutie.h"
#include "dialogs/frbeeld.h"
#include "dialogs/frbijzonderheden.h"
#include "dialogs/frnotitie.h"
#include "dialogs/frselectie.h"
#include "dialogs/kelvodialog.h"
#include "dialogs/kleurpanel.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"
#include "model/desktop.h"
#include "safetynet.h"
#include "testfiles.h"

#include <algorithm>
#include <filesystem>
#include <stdlib.h>

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

using testutil::Child;
using testutil::FakeDesktopPort;
using testutil::ScriptedMessagePort;

// A dialog holding one frame, with scripted ports.
template <typename Frame> class Host : public KelvoDialog {
public:
    // The ports are members, so they are already constructed when the body hands their addresses
    // to SetPorts. The frame and the layout get the dialog as parent, and Qt deletes them with it.
    Host()
    {
        auto *layout = new QVBoxLayout(this);
        frame = new Frame(this);
        layout->addWidget(frame);
        SetPorts(&messages, &desktop);
        resize(460, 300);
    }
    // Owned by the dialog as its child widget; tests call its methods directly and reach the
    // controls inside it by object name through Child.
    Frame *frame;
    // Records the messages shown, and gives the answers a test has put in place beforehand.
    ScriptedMessagePort messages;
    // Stands in for the desktop: it records what would be opened or asked, and returns the file or
    // colour a test has set.
    FakeDesktopPort desktop;
};

// ---------------------------------------------------------------------------------------------
// Presentation

TEST(BeeldFrame, DefaultsWithoutAPresentation)
{
    Host<TBeeldFrame> host;
    // A null presentation must fill the controls with defaults; the values below are those
    // defaults.
    host.frame->Setup(nullptr);
    EXPECT_EQ(Child<SpinEdit>(&host, "TekstGrootteEdit")->value(), 10);
    EXPECT_EQ(Child<QComboBox>(&host, "LettertypeComboBox")->currentText(),
              QStringLiteral("Arial"));
    EXPECT_EQ(Child<ColourPanel>(&host, "TekstKleurPanel")->Kleur(), 0);
    EXPECT_EQ(Child<ColourPanel>(&host, "KleurPanel")->Kleur(), 0);
    EXPECT_EQ(Child<SpinEdit>(&host, "GrootteEdit")->value(), 1);
    EXPECT_EQ(Child<SpinEdit>(&host, "DikteEdit")->value(), 1);
    EXPECT_EQ(Child<QComboBox>(&host, "StijlComboBox")->currentIndex(), 0);
    for (const char *name : {"VetSpeedButton", "CursiefSpeedButton", "OnderstreeptSpeedButton"}) {
        EXPECT_FALSE(Child<QToolButton>(&host, name)->isChecked()) << name;
    }
    EXPECT_FALSE(Child<QCheckBox>(&host, "GeenTekstCheckBox")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(&host, "TekstOpDeKopCheckBox")->isChecked());
    host.frame->GetOut(nullptr); // changes nothing, and does not fail
}

// Gives all ten fields a value that differs from the defaults of the test above, so a field that
// Setup or GetOut forgets shows up as a difference.
TEST(BeeldFrame, RoundTripAndTextStyle)
{
    Host<TBeeldFrame> host;
    TZelmarObjectPresentatie p;
    // Colours are numbers with red in the lowest byte, so this is red and 0x00FF00 is green.
    p.Kleur = 0x0000FF;
    p.Grootte = 3;
    p.Dikte = 2;
    p.Stijl = 4;
    p.TekstKleur = 0x00FF00;
    p.TekstGrootte = 14;
    p.Lettertype = "Courier New";
    p.TekstStijl = 2;
    p.GeenTekst = true;
    p.TekstOpDeKop = true;
    host.frame->Setup(&p);
    TZelmarObjectPresentatie back;
    host.frame->GetOut(&back);
    EXPECT_EQ(back.Kleur, p.Kleur);
    EXPECT_EQ(back.Grootte, 3);
    EXPECT_EQ(back.Dikte, 2);
    EXPECT_EQ(back.Stijl, 4);
    EXPECT_EQ(back.TekstKleur, p.TekstKleur);
    EXPECT_EQ(back.TekstGrootte, 14);
    EXPECT_EQ(back.Lettertype, "Courier New");
    EXPECT_EQ(back.TekstStijl, 2);
    EXPECT_TRUE(back.GeenTekst);
    EXPECT_TRUE(back.TekstOpDeKop);

    // The style is a sum of bits: italic was the 2 read back above, and bold with underline make 1
    // + 4 = 5.
    Child<QToolButton>(&host, "CursiefSpeedButton")->setChecked(false);
    Child<QToolButton>(&host, "VetSpeedButton")->setChecked(true);
    Child<QToolButton>(&host, "OnderstreeptSpeedButton")->setChecked(true);
    host.frame->GetOut(&back);
    EXPECT_EQ(back.TekstStijl, 5);
}

// The first Setup fills the list and later ones leave it alone; filling it again would double the
// entries and might lose the selection.
TEST(BeeldFrame, FontListFilledOnceWithoutVerticalFonts)
{
    Host<TBeeldFrame> host;
    EXPECT_FALSE(host.frame->FontsSet());
    host.frame->Setup(nullptr);
    EXPECT_TRUE(host.frame->FontsSet());
    auto *fonts = Child<QComboBox>(&host, "LettertypeComboBox");
    const int count = fonts->count();
    EXPECT_GT(count, 0);
    host.frame->Setup(nullptr);
    EXPECT_EQ(fonts->count(), count);
    for (int i = 0; i < fonts->count(); ++i) {
        EXPECT_FALSE(fonts->itemText(i).isEmpty());
        // Windows puts an @ before the names of fonts meant for vertical writing.
        EXPECT_FALSE(fonts->itemText(i).startsWith(QLatin1Char('@')));
    }
}

// The colour chooser starts with the stored custom colours and gives them back whatever the
// user decides; only a confirmed choice changes the panel.
TEST(BeeldFrame, ColourPanelsKeepTheCustomColours)
{
    Host<TBeeldFrame> host;
    host.frame->Setup(nullptr);
    testutil::ShowActive(host);
    // The list is global and holds lines of a name and a decimal colour with red in the lowest
    // byte: 255 is red and 65280, or 0x00FF00, is green.
    CustomKleuren = {"ColorA=255"};
    // Plays a user who changes the second custom colour while the chooser is open.
    host.desktop.editCustom = [](CustomColours &custom) { custom[1] = QColor(0, 255, 0); };
    auto *panel = Child<ColourPanel>(&host, "TekstKleurPanel");

    // No colour has been chosen yet in the fake desktop, so this first click counts as a cancelled
    // dialog.
    QTest::mouseClick(panel, Qt::LeftButton);
    EXPECT_EQ(host.desktop.colourRequests, 1);
    EXPECT_EQ(host.desktop.startCustom[0], QColor(255, 0, 0));
    EXPECT_EQ(host.desktop.startColour, QColor(0, 0, 0));
    EXPECT_EQ(panel->Kleur(), 0); // cancelled
    // One line went in, but all sixteen slots of the chooser are written back.
    ASSERT_EQ(CustomKleuren.size(), 16u);
    EXPECT_EQ(CustomKleuren[0], "ColorA=255");
    EXPECT_EQ(CustomKleuren[1], "ColorB=65280");

    host.desktop.chosenColour = QColor(0, 0, 255);
    QTest::mouseClick(panel, Qt::LeftButton);
    // Blue sits in the highest byte, so QColor(0, 0, 255) becomes 0xFF0000.
    EXPECT_EQ(panel->Kleur(), 0xFF0000);
    // Other tests in the same process share this list and must not find these colours in it.
    CustomKleuren.clear();
}

// The program's colour chooser is Qt's colour dialog, loaded with the custom colours and read
// back whatever the user does.
TEST(BeeldFrame, QtColourDialogCarriesTheCustomColours)
{
    QtDesktopPort port;
    CustomColours custom;
    custom[0] = QColor(255, 0, 0);
    QColor colour(0, 0, 0);
    // ChooseColour blocks until the dialog closes, so the user's part is queued first and runs
    // inside the dialog's event loop.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        // Leaves just the lambda, which is enough to avoid using a null pointer; the test itself
        // goes on.
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QColorDialog::customColor(0), QColor(255, 0, 0));
        // Qt keeps the custom colours per application and not per dialog, so the port has to copy
        // them in before and out after the dialog.
        QColorDialog::setCustomColor(3, QColor(0, 0, 255));
        dialog->setCurrentColor(QColor(0, 128, 0));
        dialog->accept();
    });
    EXPECT_TRUE(port.ChooseColour(nullptr, colour, custom));
    EXPECT_EQ(colour, QColor(0, 128, 0));
    EXPECT_EQ(custom[3], QColor(0, 0, 255));

    // The second round cancels: the colour must stay the green of the first round, while the
    // custom colour changed meanwhile is still read back.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QColorDialog::setCustomColor(4, QColor(1, 2, 3));
        dialog->reject();
    });
    EXPECT_FALSE(port.ChooseColour(nullptr, colour, custom));
    EXPECT_EQ(colour, QColor(0, 128, 0));
    EXPECT_EQ(custom[4], QColor(1, 2, 3));
}

// The key goes to the spin edit that has the focus, yet it has to reach the dialog and reject it,
// as Escape does elsewhere in a dialog.
TEST(BeeldFrame, EscapeInASpinEditCancels)
{
    Host<TBeeldFrame> host;
    host.frame->Setup(nullptr);
    testutil::ShowActive(host);
    auto *spin = Child<SpinEdit>(&host, "TekstGrootteEdit");
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Escape);
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(host.result(), QDialog::Rejected);
}

// ---------------------------------------------------------------------------------------------
// Selections

TEST(SelectieFrame, ContainingFirstAndMembershipWrittenBack)
{
    auto netwerk = testutil::LoadFixture("objecten.kln");
    TBuisbank *buisbank = netwerk->BuisbankLijst.at(0).get();
    // A deleted selection must be neither listed nor counted, although it still holds the object.
    netwerk->SelectieLijst.at(2)->Deleted = true; // "Oud", which holds the duct bank
    Host<TSelectieFrame> host;
    // Setup returns whether the object is in a selection that is not deleted; the last part of
    // this test covers the false case.
    EXPECT_TRUE(host.frame->Setup(buisbank, netwerk.get()));
    auto *list = Child<QListWidget>(&host, "SelectieListBox");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Noord"));
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Zuid"));
    EXPECT_FALSE(list->item(1)->isSelected());
    auto *label = Child<QLabel>(&host, "InAantalSelectiesLabel");
    EXPECT_EQ(label->text(), QStringLiteral("in 1 selectie"));
    // The label follows the list at once, but the network's selections stay as they are until
    // SetSelecties is called.
    list->item(1)->setSelected(true);
    EXPECT_EQ(label->text(), QStringLiteral("in 2 selecties"));
    list->item(0)->setSelected(false);
    list->item(1)->setSelected(false);
    EXPECT_EQ(label->text(), QStringLiteral("in 0 selecties"));
    list->item(1)->setSelected(true);
    // Writes both ways: the duct bank leaves the first selection, which is no longer marked, and
    // joins the second.
    host.frame->SetSelecties(buisbank);
    EXPECT_TRUE(netwerk->SelectieLijst[0]->ZelmarObjecten.empty());
    EXPECT_EQ(netwerk->SelectieLijst[1]->ZelmarObjecten, std::vector<TZelmarObject *>{buisbank});

    // An object in no selection.
    TTekst *tekst = netwerk->TekstLijst.at(0).get();
    // Empties the deleted selection as well, so it can't hold the text object either.
    netwerk->SelectieLijst[2]->ZelmarObjecten.clear();
    EXPECT_FALSE(host.frame->Setup(tekst, netwerk.get()));
    EXPECT_EQ(label->text(), QStringLiteral("in 0 selecties"));
}

// ---------------------------------------------------------------------------------------------
// Particulars

class BijzonderhedenFrameTest : public ::testing::Test {
protected:
    // Runs before each test. The name edit is a child of the host and is deleted with it.
    void SetUp() override
    {
        grid = Child<QTableWidget>(&host, "BijzonderhedenGrid");
        naam = new QLineEdit(QStringLiteral("Kabel 7"), &host);
        // Just a path, no file is written there; the tests need its folder, against which relative
        // paths are resolved.
        location = dir.File("locatie.kln");
    }
    // A test that stops at a failed ASSERT may leave MAP set, and the environment is shared by the
    // whole process.
    void TearDown() override { ::unsetenv("MAP"); }
    // Passes opties and netwerk by address. The frame reads them when a command runs, so a test
    // may change the lists after this call and see the effect at the next click.
    void ShowLines(const TStringList &lines)
    {
        host.frame->Setup(lines, 0, 0, 0, &opties, &netwerk, location, naam);
    }
    // A cell without an item reads as empty, so the tests don't tell the two apart.
    QString Cell(int row, int column) const
    {
        const QTableWidgetItem *item = grid->item(row, column);
        return item != nullptr ? item->text() : QString();
    }
    void SetCurrentValue(int row, const QString &value)
    {
        grid->item(row, 1)->setText(value);
        grid->setCurrentCell(row, 1);
    }

    Host<TBijzonderhedenFrame> host;
    QTableWidget *grid = nullptr;
    QLineEdit *naam = nullptr;
    testutil::TempDir dir;
    std::string location;
    TStringList netwerk;
    TStringList opties;
};

// Lines are split at the first = sign. One without it becomes a value with an empty name and comes
// back as "=zz"; a value is cut at 255 characters.
TEST_F(BijzonderhedenFrameTest, RowsRoundTrip)
{
    ShowLines({"Adres=Dorpsstraat 1", "a=b=c", "zz", "lang=" + std::string(300, 'w')});
    // Four lines and the empty row that Setup adds at the end for new input.
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("Adres"));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("Dorpsstraat 1"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("a"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("b=c"));
    EXPECT_EQ(Cell(2, 0), QString());
    EXPECT_EQ(Cell(2, 1), QStringLiteral("zz"));
    EXPECT_EQ(Cell(3, 1).size(), 255);
    EXPECT_EQ(Cell(4, 0), QString());
    EXPECT_FALSE(host.frame->IsRowModified(0));
    TStringList back;
    host.frame->GetOut(back);
    EXPECT_EQ(back, (TStringList{"Adres=Dorpsstraat 1", "a=b=c", "=zz",
                                 "lang=" + std::string(255, 'w')}));

    // An = in a name would move the split when the line is read again, so GetOut puts a space in
    // its place.
    grid->item(0, 0)->setText(QStringLiteral("Ad=res"));
    EXPECT_TRUE(host.frame->IsRowModified(0));
    // With no name and just spaces as value the row counts as empty and is left out: four lines
    // become three.
    grid->item(2, 1)->setText(QStringLiteral("   "));
    host.frame->GetOut(back);
    EXPECT_EQ(back.front(), "Ad res=Dorpsstraat 1");
    EXPECT_EQ(back.size(), 3u);
}

TEST_F(BijzonderhedenFrameTest, DatesShownOnlyWhenSet)
{
    LocaleSettings settings = CurrentLocaleSettings();
    // A fixed format, so that the expected text doesn't depend on the machine's settings.
    settings.shortDateFormat = "dd-mm-yyyy";
    ScopedLocaleSettings locale(settings);
    // Zero stands for a date that was not set.
    host.frame->Setup({}, 0, 0, 0, nullptr, nullptr, "");
    // Needed before the checks: isVisible() is false for any widget in a window that is not shown,
    // so they would pass without proving anything.
    host.show();
    EXPECT_FALSE(Child<QLabel>(&host, "CreatieLabel")->isVisible());
    EXPECT_FALSE(Child<QLabel>(&host, "MutatiedatumLabel")->isVisible());
    EXPECT_FALSE(Child<QLabel>(&host, "RevisiedatumLabel")->isVisible());
    const TDateTime day = EncodeDate(2024, 3, 7);
    // A TDateTime counts days, with the time as a fraction: 0.25 is six o'clock in the morning.
    // The label must drop it and show the date alone.
    host.frame->Setup({}, day + 0.25, static_cast<std::uint16_t>(day), 0, nullptr, nullptr, "");
    EXPECT_TRUE(Child<QLabel>(&host, "CreatieLabel")->isVisible());
    EXPECT_EQ(Child<QLabel>(&host, "CreatietijdLabel")->text(), QStringLiteral("07-03-2024"));
    EXPECT_EQ(Child<QLabel>(&host, "MutatiedatumLabel")->text(), QStringLiteral("07-03-2024"));
    EXPECT_FALSE(Child<QLabel>(&host, "RevisieLabel")->isVisible());
}

// The location's variables first, then the options', then the environment; "Ga naar" opens
// only what exists.
TEST_F(BijzonderhedenFrameTest, GaNaarSubstitutesInOrder)
{
    // The same file name in three folders, so the opened path tells which source supplied MAP.
    for (const char *folder : {"data", "other", "env"}) {
        std::filesystem::create_directory(dir.Path() / folder);
        testutil::WriteFile(dir.File(std::string(folder) + "/kaart.pdf"), "%PDF");
    }
    // Written in lower case while the line asks for %MAP%: names are matched without regard to
    // case.
    netwerk = {"map=" + dir.File("data")};
    opties = {"MAP=" + dir.File("other")};
    ::setenv("MAP", dir.File("env").c_str(), 1);
    ShowLines({"Tekening=%MAP%/kaart.pdf"});
    // The command works on the current cell's row, so a row must be chosen first.
    grid->setCurrentCell(0, 1);
    host.frame->MGoClick();
    // With the location's own value gone, the next click has to fall back on the options, and
    // after those on the environment.
    netwerk.clear();
    host.frame->MGoClick();
    opties.clear();
    host.frame->MGoClick();
    ::unsetenv("MAP");
    // No source is left, so %MAP% becomes empty text and the path shrinks to /kaart.pdf, which is
    // reported and not opened.
    host.frame->MGoClick();
    EXPECT_EQ(host.desktop.opened,
              (QStringList{QString::fromStdString(dir.File("data/kaart.pdf")),
                           QString::fromStdString(dir.File("other/kaart.pdf")),
                           QString::fromStdString(dir.File("env/kaart.pdf"))}));
    ASSERT_EQ(host.messages.messages.size(), 1u);
    EXPECT_EQ(host.messages.messages[0].text, QStringLiteral("Niet gevonden: /kaart.pdf"));
}

// %naam% is replaced by the text of the name edit, here Kabel 7, and the resulting relative path
// is looked for in the folder of the location file.
TEST_F(BijzonderhedenFrameTest, GaNaarNamePlaceholderAndLocationFolder)
{
    testutil::WriteFile(dir.File("Kabel 7.pdf"), "%PDF");
    ShowLines({"Blad=%naam%.pdf"});
    grid->setCurrentCell(0, 1);
    host.frame->MGoClick();
    EXPECT_EQ(host.desktop.opened, QStringList{QString::fromStdString(dir.File("Kabel 7.pdf"))});
}

// A program, script or desktop entry is shown and started only when the user agrees; so is a
// web address into which the environment wrote a value.
TEST_F(BijzonderhedenFrameTest, GaNaarAsksBeforeStartingAProgram)
{
    testutil::WriteFile(dir.File("start.sh"), "#!/bin/sh\n");
    ShowLines({"Start=start.sh", "Web=https://example.org/?u=%KELVO_SECRET%",
               "Site=https://example.org/"});
    ::setenv("KELVO_SECRET", "geheim", 1);
    grid->setCurrentCell(0, 1);
    // The answer has to be in place before the click, because the question is answered during it.
    host.messages.answers = {mr::No};
    host.frame->MGoClick();
    EXPECT_TRUE(host.desktop.opened.isEmpty());
    ASSERT_EQ(host.messages.messages.size(), 1u);
    EXPECT_EQ(host.messages.messages[0].type, MsgDlgType::Confirmation);
    // The question must show the full path, so the user knows what would be started.
    EXPECT_TRUE(
        host.messages.messages[0].text.contains(QString::fromStdString(dir.File("start.sh"))));
    host.messages.answers = {mr::Yes};
    host.frame->MGoClick();
    EXPECT_EQ(host.desktop.opened, QStringList{QString::fromStdString(dir.File("start.sh"))});

    grid->setCurrentCell(1, 1);
    host.messages.answers = {mr::No};
    host.frame->MGoClick();
    EXPECT_EQ(host.desktop.opened.size(), 1);
    // The question shows the address with the value already filled in, which is what would leave
    // the machine.
    EXPECT_TRUE(host.messages.messages.back().text.contains(
        QStringLiteral("https://example.org/?u=geheim")));
    ::unsetenv("KELVO_SECRET");

    grid->setCurrentCell(2, 1);
    // The count must stay the same below: an address without a variable opens with no question.
    const std::size_t asked = host.messages.messages.size();
    host.frame->MGoClick();
    EXPECT_EQ(host.messages.messages.size(), asked);
    EXPECT_EQ(host.desktop.opened.back(), QStringLiteral("https://example.org/"));
}

// The value in the cell, with its variables filled in, decides in which folder and with which file
// name the chooser starts. A cancelled choice is not covered here.
TEST_F(BijzonderhedenFrameTest, BladerenStoresPathsInTheLocationFolderRelative)
{
    netwerk = {"map=" + dir.File("tekeningen")};
    ShowLines({"Tekening=%map%/oud.pdf"});
    grid->setCurrentCell(0, 1);
    host.desktop.chosenFile = QString::fromStdString(dir.File("tekeningen/nieuw.pdf"));
    host.frame->MBrowseClick();
    ASSERT_EQ(host.desktop.fileRequests.size(), 1u);
    EXPECT_EQ(host.desktop.fileRequests[0].title, QStringLiteral("Selecteer bestand"));
    EXPECT_EQ(host.desktop.fileRequests[0].folder, QString::fromStdString(dir.File("tekeningen")));
    EXPECT_EQ(host.desktop.fileRequests[0].fileName, QStringLiteral("oud.pdf"));
    // The chosen file lies below the location's folder, so that folder is taken off the path; the
    // one below lies elsewhere and stays absolute.
    EXPECT_EQ(Cell(0, 1), QStringLiteral("tekeningen/nieuw.pdf"));
    host.desktop.chosenFile = QStringLiteral("/elders/plan.pdf");
    host.frame->MBrowseClick();
    EXPECT_EQ(Cell(0, 1), QStringLiteral("/elders/plan.pdf"));
}

TEST_F(BijzonderhedenFrameTest, AllesPlakkenAppendsWithoutHeaders)
{
    ShowLines({"Adres=Dorpsstraat 1"});
    // The header in English and the line with just blanks must not become rows, though both count
    // towards the hundred lines that are read.
    QString clipboard = QStringLiteral("Characteristic\tValue\r\nEigenaar\tNet BV\r\n \t \r\n");
    // Three lines come before these, so of the 120 the first 97 are read, k0 up to k96.
    for (int i = 0; i < 120; ++i) {
        clipboard += QStringLiteral("k%1\tv\r\n").arg(i);
    }
    QApplication::clipboard()->setText(clipboard);
    host.frame->PMAllesPlakkenClick();
    // The header, the pasted owner and 97 numbered lines made the first hundred.
    ASSERT_EQ(grid->rowCount(), 2 + 1 + 97);
    // Row 1 is the empty row from Setup: it stays where it is and the pasted rows come after it.
    EXPECT_EQ(Cell(2, 0), QStringLiteral("Eigenaar"));
    EXPECT_TRUE(host.frame->IsRowModified(2));
    EXPECT_EQ(Cell(grid->rowCount() - 1, 0), QStringLiteral("k96"));
    TStringList back;
    host.frame->GetOut(back);
    // A hundred rows less the empty one.
    EXPECT_EQ(back.size(), 99u);
}

TEST_F(BijzonderhedenFrameTest, AllesKopierenThenPasteElsewhere)
{
    ShowLines({"Adres=Dorpsstraat 1", "a=b=c"});
    host.frame->PMAllesKopierenClick();
    // The copy has a heading and a last line for the empty row, which holds a lone tab.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Kenmerk\tWaarde\r\nAdres\tDorpsstraat 1\r\na\tb=c\r\n\t\r\n"));
    Host<TBijzonderhedenFrame> other;
    other.frame->Setup({}, 0, 0, 0, nullptr, nullptr, "");
    // Pasting drops that Dutch heading and the empty line again, so the other frame ends up with
    // the same two lines.
    other.frame->PMAllesPlakkenClick();
    TStringList back;
    other.frame->GetOut(back);
    EXPECT_EQ(back, (TStringList{"Adres=Dorpsstraat 1", "a=b=c"}));
}

TEST_F(BijzonderhedenFrameTest, RowsOnTheFlyAndArrowDown)
{
    ShowLines({"Adres=Dorpsstraat 1"});
    // The name exists already, so its row gets the new value; an unknown name, as further on, is
    // added after the empty row.
    host.frame->SetRowOnTheFly(QStringLiteral("Adres"), QStringLiteral("Kerkweg 2"));
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(Cell(0, 1), QStringLiteral("Kerkweg 2"));
    EXPECT_TRUE(host.frame->IsRowModified(0));
    host.frame->SetRowOnTheFly(QStringLiteral("Plaats"), QStringLiteral("Ede"));
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(Cell(2, 0), QStringLiteral("Plaats"));

    testutil::ShowActive(host);
    grid->setFocus();
    grid->setCurrentCell(2, 0);
    // Arrow down on the last row adds a row and moves to it.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->currentRow(), 3);
}

// A modified row carries a mark in its row header; rows as read are not marked.
TEST_F(BijzonderhedenFrameTest, ModifiedRowsAreMarked)
{
    ShowLines({"Adres=Dorpsstraat 1", "Plaats=Ede"});
    for (int row = 0; row < grid->rowCount(); ++row) {
        EXPECT_EQ(host.frame->RowMarkOf(row), QString()) << row;
    }
    grid->item(1, 1)->setText(QStringLiteral("Wageningen"));
    EXPECT_EQ(host.frame->RowMarkOf(1), QStringLiteral("*"));
    EXPECT_EQ(host.frame->RowMarkOf(0), QString());
    host.frame->SetRowOnTheFly(QStringLiteral("Adres"), QStringLiteral("Kerkweg 2"));
    EXPECT_EQ(host.frame->RowMarkOf(0), QStringLiteral("*"));
    // Adds a row at the end, which counts as modified from the start.
    host.frame->AddRowOnTheFly(QStringLiteral("Eigenaar"), QStringLiteral("Net BV"));
    EXPECT_EQ(host.frame->RowMarkOf(grid->rowCount() - 1), QStringLiteral("*"));
    EXPECT_EQ(host.frame->RowMarkOf(2), QString()); // the empty row
    // A new Setup starts unmarked.
    ShowLines({"Adres=Dorpsstraat 1"});
    EXPECT_EQ(host.frame->RowMarkOf(0), QString());
}

// Insert puts an empty row just below the current one as shown, also after rows were moved,
// and the rows come back in the order shown.
TEST_F(BijzonderhedenFrameTest, InsertPutsARowBelowTheCurrentOne)
{
    ShowLines({"a=1", "b=2", "c=3"});
    testutil::ShowActive(host);
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_Insert);
    ASSERT_EQ(grid->rowCount(), 5);
    const int inserted = grid->currentRow();
    // The new row's index differs from its place on the screen: "c" keeps index 2 further on, so
    // the row is moved up in the header and not inserted between the existing indexes.
    EXPECT_EQ(grid->verticalHeader()->visualIndex(inserted), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    // An inserted row is unmarked until something is typed in it.
    EXPECT_FALSE(host.frame->IsRowModified(inserted));
    grid->item(inserted, 0)->setText(QStringLiteral("tussen"));
    grid->item(inserted, 1)->setText(QStringLiteral("x"));
    TStringList back;
    host.frame->GetOut(back);
    // GetOut follows the order on the screen and skips the empty last row.
    EXPECT_EQ(back, (TStringList{"a=1", "tussen=x", "b=2", "c=3"}));

    // Move "c" to the top, then insert below it.
    grid->verticalHeader()->moveSection(grid->verticalHeader()->visualIndex(2), 0);
    // Still index 2 for "c", although it is now shown at the top.
    grid->setCurrentCell(2, 0);
    QTest::keyClick(grid, Qt::Key_Insert);
    grid->item(grid->currentRow(), 0)->setText(QStringLiteral("na c"));
    host.frame->GetOut(back);
    // A name without a value is kept, with nothing after the = sign.
    EXPECT_EQ(back, (TStringList{"c=3", "na c=", "a=1", "tussen=x", "b=2"}));
}

TEST_F(BijzonderhedenFrameTest, NoContextMenuInTheFirstSecond)
{
    testutil::ShowActive(host);
    // Setup starts the wait, a timer of one second; the request comes before the event loop
    // could run it, however slow the machine.
    ShowLines({"Adres=Dorpsstraat 1"});
    // Sends the signal itself, as a right click would, without returning to the event loop in
    // between.
    emit grid->customContextMenuRequested(QPoint(10, 10));
    EXPECT_FALSE(host.frame->PopupEnabled());
    EXPECT_FALSE(host.frame->PopupMenu()->isVisible());
    const QList<QTimer *> timers = host.frame->findChildren<QTimer *>();
    // Checks the cause as well: the menu is held back by a running one-second timer, not by
    // something else that happens to be off.
    EXPECT_TRUE(std::any_of(timers.begin(), timers.end(), [](const QTimer *timer) {
        return timer->isActive() && timer->isSingleShot() && timer->interval() == 1000;
    }));
    // Runs the event loop until the timer has fired; the limit just ends the wait if it does not.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.frame->PopupEnabled(); }, testutil::SafetyNetMs));
    emit grid->customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(host.frame->PopupMenu()->isVisible());
    QStringList texts;
    for (QAction *action : host.frame->PopupMenu()->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Knippen"), QStringLiteral("Kopiëren"),
                                  QStringLiteral("Plakken"), QStringLiteral("Alles kopiëren"),
                                  QStringLiteral("Alles plakken"), QStringLiteral("Bladeren..."),
                                  QStringLiteral("Ga naar")}));
    host.frame->PopupMenu()->close();
    // A new Setup starts the wait again.
    ShowLines({});
    EXPECT_FALSE(host.frame->PopupEnabled());
}

TEST_F(BijzonderhedenFrameTest, CopyAndPasteCells)
{
    ShowLines({"Adres=Dorpsstraat 1", "Plaats=Ede"});
    // The range is given as top, left, bottom, right: two rows by two columns.
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    host.frame->PMKopierenClick();
    // Tabs between cells and a line break between rows, but none after the last one and no
    // heading, unlike copying everything.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Adres\tDorpsstraat 1\r\nPlaats\tEde"));
    grid->clearSelection();
    // Row 2 is the empty one and the last; pasting two rows from there needs a fourth row, which
    // is added.
    grid->setCurrentCell(2, 0);
    host.frame->PMPlakkenClick();
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(Cell(3, 1), QStringLiteral("Ede"));
    grid->setCurrentCell(0, 1);
    // Making a cell current also selects it, so the selection is cleared before the range to cut
    // is set.
    grid->clearSelection();
    grid->setRangeSelected(QTableWidgetSelectionRange(0, 1, 0, 1), true);
    host.frame->PMKnippenClick();
    EXPECT_EQ(Cell(0, 1), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Dorpsstraat 1"));
}

// The text edit works with single newlines, so the frame turns the stored CR LF pairs into them
// and back. Escape in the memo has to close the dialog too.
TEST(NotitieFrame, LinesKeepTheirBreaks)
{
    Host<TNotitieFrame> host;
    host.frame->SetNotitie("een\r\ntwee");
    EXPECT_EQ(host.frame->Memo()->toPlainText(), QStringLiteral("een\ntwee"));
    EXPECT_EQ(host.frame->Notitie(), "een\r\ntwee");
    testutil::ShowActive(host);
    host.frame->Memo()->setFocus();
    QTest::keyClick(host.frame->Memo(), Qt::Key_Escape);
    EXPECT_FALSE(host.isVisible());
}

TEST(Frames, Screenshots)
{
    auto netwerk = testutil::LoadFixture("objecten.kln");
    Host<TBeeldFrame> beeld;
    beeld.frame->Setup(nullptr);
    testutil::ShowActive(beeld);
    EXPECT_TRUE(testutil::SaveScreenshot(beeld, QStringLiteral("frame_beeld")));
    Host<TBijzonderhedenFrame> bijzonderheden;
    // Three dates other than zero, so that all of them appear in the picture.
    bijzonderheden.frame->Setup(netwerk->BuisbankLijst[0]->Bijzonderheden, 45000.0, 45100, 45200,
                                nullptr, nullptr, "");
    // One modified row shows its mark.
    bijzonderheden.frame->SetRowOnTheFly(QStringLiteral("a"), QStringLiteral("b=d"));
    testutil::ShowActive(bijzonderheden);
    EXPECT_TRUE(testutil::SaveScreenshot(bijzonderheden, QStringLiteral("frame_bijzonderheden")));
    Host<TSelectieFrame> selectie;
    selectie.frame->Setup(netwerk->BuisbankLijst[0].get(), netwerk.get());
    testutil::ShowActive(selectie);
    EXPECT_TRUE(testutil::SaveScreenshot(selectie, QStringLiteral("frame_selectie")));
}

// A dialog taller than the screen, or placed off it, is shown with its title bar on the screen
// (where it can be dragged); shown again after it was closed, it stays there.
TEST(KelvoDialogPlace, TheTitleBarStaysOnTheScreen)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // The part of the screen that task bars and panels leave free.
    const QRect area = screen->availableGeometry();
    // In turn: twice as tall as the screen and starting above it, above the top edge, past the
    // bottom right corner, and so far left that 10 of its 300 pixels are still in view.
    const struct {
        QSize size;
        QPoint at;
    } cases[] = {
        {QSize(300, area.height() * 2), QPoint(area.left() + 10, area.top() - area.height() / 2)},
        {QSize(300, 200), QPoint(area.left() + 10, area.top() - 150)},
        {QSize(300, 200), QPoint(area.right() + 50, area.bottom() + 50)},
        {QSize(300, 200), QPoint(area.left() - 290, area.top() + 20)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at.y());
        KelvoDialog dialog;
        dialog.resize(c.size);
        dialog.move(c.at);
        // The second round shows the same dialog again after hide(), when it has to keep to the
        // screen as well.
        for (int shown = 0; shown < 2; ++shown) {
            dialog.show();
            QCoreApplication::processEvents();
            const QRect frame = dialog.frameGeometry();
            EXPECT_GE(frame.top(), area.top()) << shown;
            // At least a strip of the title bar must lie above the bottom edge, and more than 50
            // pixels within the sides, to have something to drag.
            EXPECT_LT(frame.top() + 8, area.bottom()) << shown;
            EXPECT_GT(frame.right(), area.left() + 50) << shown;
            EXPECT_LT(frame.left(), area.right() - 50) << shown;
            dialog.hide();
        }
    }
}

} // namespace
} // namespace kelvo
