// The legend dialog on a fixture location.

#include "dialogs/flegenda.h"
#include "dialogs/legendagrid.h"
#include "dialogs/vedits.h"
#include "dialogtest.h"
#include "model/zoek.h"
#include "testfiles.h"

#include <filesystem>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace kelvo {
namespace {

// Runs the legend dialog on a copy of a location in a temporary folder, so that relative picture
// paths have a real place to start from. Setup gives the dialog a working copy of the legend,
// which the grid and the fields edit; OK writes it back and Cancel drops it. Tests look at the
// copy through Working and at the result in the legend itself, or compare the text of the whole
// location with the one kept in before.
class LegendaDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The location lies in a folder of its own, with a picture beside it.
        std::filesystem::copy_file(testutil::FixturePath("objecten.kln"), dir.File("objecten.kln"));
        std::filesystem::create_directory(dir.Path() / "pics");
        testutil::WriteFile(dir.File("pics/logo.bmp"), testutil::Bitmap24(2, 2));
        // Starts like a bitmap but has no usable contents, for the case of a file that exists and
        // cannot be read.
        testutil::WriteFile(dir.File("pics/kapot.bmp"), "BM kapot");
        netwerk = testutil::LoadLocation(dir.File("objecten.kln"));
        legenda = netwerk->LegendaLijst.at(0).get();
        // The cast is not checked: the first presentation of this legend in the fixture has to be
        // a legend presentation.
        presentatie = static_cast<TLegendaPresentatie *>(legenda->Presentaties.at(0).get());
        form.SetPorts(&messages, &desktop);
        before = testutil::FileText(*netwerk);
    }
    void Open(bool withPresentatie = true)
    {
        // Setup comes before showing, and grid is set only here, so Cell and grid cannot be used
        // before Open.
        form.Setup(legenda, withPresentatie ? presentatie : nullptr, netwerk.get());
        testutil::ShowActive(form);
        grid = Child<LegendaGrid>("CelGrid");
    }
    template <typename T> T *Child(const char *name) { return testutil::Child<T>(&form, name); }
    QString Cell(int row, int column) { return grid->item(row, column)->text(); }
    // Takes row and column from 1, as the legend counts them, while the grid counts from 0: grid
    // cell (3, 1) is Working(4, 2). Gives nullptr where the legend has no cell.
    const TLegendaCel *Working(int rij, int kolom)
    {
        return FindLegendaCel(form.WorkingLegenda(), rij, kolom);
    }

    testutil::TempDir dir;
    std::unique_ptr<TNetwerk> netwerk;
    TLegenda *legenda = nullptr;
    TLegendaPresentatie *presentatie = nullptr;
    TLegendaForm form;
    LegendaGrid *grid = nullptr;
    testutil::ScriptedMessagePort messages;
    testutil::FakeDesktopPort desktop;
    std::string before;
};

TEST_F(LegendaDialog, FewerRowsHideCellsWithoutLosingThem)
{
    Open();
    auto *rijen = Child<SpinEdit>("RijenSpinEdit");
    EXPECT_EQ(rijen->value(), 5);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("Kleur"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("Rij vier"));
    EXPECT_EQ(Cell(4, 4), QStringLiteral("Rij vijf\ntweede regel"));
    rijen->setValue(3);
    EXPECT_EQ(grid->rowCount(), 3);
    // Lowering the number of rows changes only what is shown; the cells in rows 4 and 5 stay in
    // the working copy and come back with the rows.
    EXPECT_EQ(form.WorkingLegenda().Cellen.size(), 3u);
    rijen->setValue(5);
    EXPECT_EQ(Cell(3, 1), QStringLiteral("Rij vier"));
    EXPECT_EQ(Cell(4, 4), QStringLiteral("Rij vijf\ntweede regel"));

    // Confirmed with three rows, the hidden cells stay in the legend.
    rijen->setValue(3);
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(legenda->Rijen, 3);
    // The legend may thus hold cells outside its own number of rows, and code that walks the cells
    // has to expect that.
    EXPECT_EQ(legenda->Cellen.size(), 3u);
}

TEST_F(LegendaDialog, CellTextsAreStoredRemovedAndCut)
{
    Open();
    grid->item(3, 1)->setText(QString());
    // A cell without text is removed, not kept empty, so three cells become two.
    EXPECT_EQ(Working(4, 2), nullptr);
    grid->item(2, 2)->setText(QString()); // an empty position: nothing
    EXPECT_EQ(form.WorkingLegenda().Cellen.size(), 2u);

    QStringList lines;
    for (int i = 1; i <= 120; ++i) {
        // The third line is empty on purpose: it must be kept and counted, unlike a cell that is
        // empty as a whole.
        lines << (i == 3 ? QString() : QStringLiteral("r%1").arg(i));
    }
    grid->setCurrentCell(1, 0);
    // Position (2, 1) has no cell yet, so the size has to be held until the text below creates
    // one.
    Child<SpinEdit>("CelTekstGrootteEdit")->setValue(14);
    grid->item(1, 0)->setText(lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n"));
    const TLegendaCel *cel = Working(2, 1);
    ASSERT_NE(cel, nullptr);
    // Of the 120 lines the first 100 stay. The empty third line counts, so the last one kept is
    // r100.
    ASSERT_EQ(cel->Tekst.size(), 100u);
    EXPECT_EQ(cel->Tekst[2], "");
    EXPECT_EQ(cel->Tekst.back(), "r100");
    EXPECT_EQ(cel->TekstGrootte, 14);

    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(FindLegendaCel(*legenda, 4, 2), nullptr);
    ASSERT_NE(FindLegendaCel(*legenda, 2, 1), nullptr);
    EXPECT_EQ(FindLegendaCel(*legenda, 2, 1)->Tekst.size(), 100u);
}

// A picture named through a variable is read while the cell keeps the variable; one that cannot
// be read leaves the cell without a picture, without a word; clearing the cell drops it.
TEST_F(LegendaDialog, PicturesThroughVariablesAndSilentFailures)
{
    netwerk->Variabelen.push_back("plaatjes=" + dir.File("pics"));
    Open();
    grid->item(1, 1)->setText(QStringLiteral("%plaatjes%/logo.BMP"));
    ASSERT_NE(Working(2, 2), nullptr);
    // The cell keeps the variable as typed, so the path follows when the variable changes.
    EXPECT_EQ(Working(2, 2)->Tekst, TStringList{"%plaatjes%/logo.BMP"});
    EXPECT_EQ(Working(2, 2)->Picture, nullptr); // logo.BMP: no such file (names are exact)
    grid->item(1, 1)->setText(QStringLiteral("%plaatjes%/logo.bmp"));
    // The picture is read anew for each text: the same cell had none a moment ago.
    ASSERT_NE(Working(2, 2)->Picture, nullptr);
    grid->item(1, 2)->setText(QStringLiteral("pics/kapot.bmp"));
    EXPECT_EQ(Working(2, 3)->Picture, nullptr);
    grid->item(1, 3)->setText(QStringLiteral("pics/logo.bmp")); // relative to the location
    EXPECT_NE(Working(2, 4)->Picture, nullptr);
    EXPECT_TRUE(messages.messages.empty());

    testutil::ClickOk(form);
    ASSERT_NE(FindLegendaCel(*legenda, 2, 2), nullptr);
    EXPECT_NE(FindLegendaCel(*legenda, 2, 2)->Picture, nullptr);

    // A new Setup makes a fresh working copy from the legend as OK left it.
    form.Setup(legenda, presentatie, netwerk.get());
    testutil::ShowActive(form);
    grid->item(1, 1)->setText(QString());
    EXPECT_EQ(Working(2, 2), nullptr);
    testutil::ClickCancel(form);
    // The cell was removed from the copy only, so after Cancel the legend still has it.
    EXPECT_NE(FindLegendaCel(*legenda, 2, 2), nullptr);
}

TEST_F(LegendaDialog, BladerenStoresAPathInTheLocationFolderRelative)
{
    Open();
    // The chosen path goes into the current cell, which must therefore be set before the button is
    // clicked.
    grid->setCurrentCell(2, 3);
    desktop.chosenFile = QString::fromStdString(dir.File("pics/logo.bmp"));
    QTest::mouseClick(Child<QPushButton>("BrowseButton"), Qt::LeftButton);
    ASSERT_EQ(desktop.fileRequests.size(), 1u);
    EXPECT_EQ(desktop.fileRequests[0].title, QStringLiteral("Selecteer afbeelding"));
    EXPECT_EQ(desktop.fileRequests[0].filter, QStringLiteral("Bitmapbestanden (*.bmp)"));
    // The full path that was chosen lies inside the location's folder and is stored from there, so
    // the folder can be moved as a whole.
    EXPECT_EQ(Cell(2, 3), QStringLiteral("pics/logo.bmp"));
    ASSERT_NE(Working(3, 4), nullptr);
    EXPECT_NE(Working(3, 4)->Picture, nullptr);

    desktop.chosenFile.clear();
    QTest::mouseClick(Child<QPushButton>("BrowseButton"), Qt::LeftButton);
    // The second request starts at the file the cell already names, split into folder and name.
    EXPECT_EQ(desktop.fileRequests[1].folder, QStringLiteral("pics"));
    EXPECT_EQ(desktop.fileRequests[1].fileName, QStringLiteral("logo.bmp"));
    EXPECT_EQ(Cell(2, 3), QStringLiteral("pics/logo.bmp"));
}

TEST_F(LegendaDialog, TextSizeOfTheSelectedCell)
{
    Open();
    auto *size = Child<SpinEdit>("CelTekstGrootteEdit");
    grid->setCurrentCell(4, 4);
    // This cell has a size of its own, 11, which goes before the presentation's 10.
    EXPECT_EQ(size->value(), 11);
    grid->setCurrentCell(2, 2); // no cell: the presentation's text size
    EXPECT_EQ(size->value(), 10);
    grid->setCurrentCell(4, 4);
    // The field must be on the visible page to get the focus for typing.
    Child<QTabWidget>("PageControl")->setCurrentWidget(Child<QWidget>("CelTab"));
    testutil::TypeInto(size, QStringLiteral("22"));
    // Leaving the field stores the typed size.
    QTest::keyClick(size, Qt::Key_Tab);
    EXPECT_EQ(Working(5, 5)->TekstGrootte, 22);
}

TEST_F(LegendaDialog, CheckOnOkRefuses)
{
    legenda->Nr = 0;
    // Taken again, as the text kept by SetUp still has the old Nr.
    before = testutil::FileText(*netwerk);
    Open();
    Child<QPlainTextEdit>("SamenvoegingenMemo")->setPlainText(QStringLiteral("2 1 3 1"));
    testutil::ClickOk(form);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].buttons, mb::Cancel);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("Nr")));
    EXPECT_TRUE(form.isVisible());
    // The merge line was valid, but one refused field stops the whole write.
    EXPECT_EQ(testutil::FileText(*netwerk), before);
    legenda->Nr = 1;
    // The dialog still has the copy with Nr 0; Setup reads the corrected legend and drops what was
    // typed, so the merge line is entered again.
    form.Setup(legenda, presentatie, netwerk.get());
    Child<QPlainTextEdit>("SamenvoegingenMemo")->setPlainText(QStringLiteral("2 1 3 1"));
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(legenda->Samenvoegingen, TStringList{"2 1 3 1"});
}

TEST_F(LegendaDialog, EscapeInASpinCancelsEverything)
{
    Open();
    grid->item(0, 0)->setText(QStringLiteral("Anders"));
    auto *kolommen = Child<SpinEdit>("KolommenSpinEdit");
    kolommen->setValue(2);
    kolommen->setFocus();
    // Escape must reach the dialog even when a spin field has the focus, and drop the changed text
    // and the columns together.
    QTest::keyClick(kolommen, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(LegendaDialog, WithoutAPresentationNoPage)
{
    Open(false);
    auto *pages = Child<QTabWidget>("PageControl");
    // The page is hidden, not taken out, so indexOf still finds it.
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(Child<QWidget>("PresentatieTab"))));
    testutil::ClickOk(form);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // OK without any change has to give the same file text, so passing through the working copy
    // loses nothing.
    EXPECT_EQ(testutil::FileText(*netwerk), before);
}

TEST_F(LegendaDialog, Screenshots)
{
    Open();
    grid->setCurrentCell(0, 0);
    testutil::SaveAllPages(form, QStringLiteral("flegenda"));
}

} // namespace
} // namespace kelvo
