// The type viewer as a user works with it (offscreen, scripted message boxes and opener): the
// choice list, the two tables, sorting, reading the library again, the export and the check.

#include "base/vertaal.h"
#include "cabletypes.h"
#include "dialogs/ftypeviewer.h"
#include "dialogtest.h"
#include "editing/locationports.h"
#include "modal.h"
#include "model/opties.h"
#include "reports/kabeltypeexport.h"
#include "shell/vertaalhook.h"
#include "testfiles.h"
#include "typelib/comparetype.h"
#include "typelib/typeutil.h"

#include <fstream>

#include <QComboBox>
#include <QHeaderView>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTranslator>

namespace kelvo {
namespace {

using testutil::Child;

// Works the type viewer through its widgets, on a library of three cable types and two profile
// types and on two fixture locations. The library lists, the record of what was read and the
// options are globals: SetUp fills them before each test, and TearDown hides the form before
// emptying them. Locations are added to the form before it is shown, and the choice list then
// decides whose types the two tables hold. Tests read the tables as text and catch messages,
// opened files and listed faults in fakes, of which this text viewer is one.
class FakeTextViewer : public TextViewerPort {
public:
    // Both lists grow together, so the same index in each belongs to one call.
    void ShowStringList(const std::string &caption, const TStringList &lines) override
    {
        captions.push_back(caption);
        shown.push_back(lines);
    }
    std::vector<std::string> captions;
    std::vector<TStringList> shown;
};

class TypeViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creates the options object that the next lines write to, so it has to come first.
        CreateDefaultOptions();
        ASSERT_TRUE(folder.isValid());
        GlobalOptions->Dir_Temp = folder.path().toStdString();
        // The lists are shared by the whole program; the row counts in the tests hold only if they
        // start empty.
        ClearTypeLists();
        for (TKabeltype t : {testcables::Xlpe20kV240Al(), testcables::Xlpe10kV240Al(),
                             testcables::Pvc1kV4x95Cu()}) {
            KabeltypeLibrary.push_back(std::make_unique<TKabeltype>(t));
        }
        // The size of the negative kind is the number of values in the profile: -24 gives 24
        // values and -168 gives 168.
        for (int soort : {-24, -168}) {
            auto p = std::make_unique<TPatroonType>();
            p->Naam = "Profiel " + std::to_string(-soort);
            p->Soort = static_cast<std::int16_t>(soort);
            // The values count from 1, and each tells its own index: f[24] is 0.524. A column that
            // is off by one therefore shows a wrong number.
            for (int i = 1; i <= -soort; ++i)
                p->f[i] = 0.5 + i / 1000.0;
            PatroonTypeLibrary.push_back(std::move(p));
        }
        GelezenTypen.FileNaam1 = "Kabels.xlsx";
        // Only the first two types are recorded as read from the workbook. The third belongs to no
        // file, so its source column must stay empty. The pointers lead to objects the library
        // owns and are valid until it is cleared.
        GelezenTypen.Items1 = {KabeltypeLibrary[0].get(), KabeltypeLibrary[1].get()};
        netwerk = testutil::LoadFixture("drie_circuits_twee_bladen.kln");
        tweede = testutil::LoadFixture("circuit_in_lucht.kln");
        form.SetPorts(&messages, &desktop);
        form.SetTextViewer(&viewer);
    }
    void TearDown() override
    {
        // Hidden first, because the tables refer to the library's types, which the next line
        // destroys.
        form.hide();
        ClearTypeLists();
        FreeOptions();
    }
    template <typename T> T *C(const char *name) { return Child<T>(&form, name); }
    QTableView *Kabels() { return C<QTableView>("KabeltypeListView"); }
    QTableView *Profielen() { return C<QTableView>("PatroonTypeListView"); }
    QString Cell(QTableView *view, int row, int col)
    {
        return view->model()->index(row, col).data().toString();
    }
    QStringList Column(QTableView *view, int col)
    {
        QStringList texts;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            texts << Cell(view, r, col);
        return texts;
    }
    // Setting the index from code does not make Qt send activated, which is kept for choices by
    // the user, so it is sent by hand. It also goes out when the index does not change, as with
    // Choose(0) on a list already at 0.
    void Choose(int index)
    {
        auto *types = C<QComboBox>("TypesComboBox");
        types->setCurrentIndex(index);
        emit types->activated(index);
    }
    // An item view gets its mouse events on its viewport, so the click goes there. The section's
    // position already takes horizontal scrolling into account; five pixels further lies inside
    // the section, and half the height keeps clear of the top and bottom edges.
    void ClickHeader(QTableView *view, int column)
    {
        const int x = view->horizontalHeader()->sectionViewportPosition(column) + 5;
        QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(x, view->horizontalHeader()->height() / 2));
    }
    // Asks whether the tab is offered at all, not whether it is the current page. The page is
    // looked up by its widget, so the order of the tabs does not matter.
    bool TabVisible(const char *tab)
    {
        auto *pages = C<QTabWidget>("PageControl");
        return pages->isTabVisible(pages->indexOf(C<QWidget>(tab)));
    }

    QTemporaryDir folder;
    // Both locations are declared before the form and so are destroyed after it; the form receives
    // them as plain pointers.
    std::unique_ptr<TNetwerk> netwerk;
    std::unique_ptr<TNetwerk> tweede;
    TTypeViewForm form;
    testutil::ScriptedMessagePort messages;
    testutil::FakeDesktopPort desktop;
    FakeTextViewer viewer;
};

TEST_F(TypeViewer, TheLibraryAloneWithItsSources)
{
    testutil::ShowActive(form);
    auto *types = C<QComboBox>("TypesComboBox");
    ASSERT_EQ(types->count(), 1);
    EXPECT_EQ(types->itemText(0), QStringLiteral("Kabels.xlsx"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Type-viewer (Kabels.xlsx)"));
    EXPECT_TRUE(C<QPushButton>("InlezenButton")->isEnabled());
    EXPECT_TRUE(C<QPushButton>("ControlerenButton")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), C<QPushButton>("CloseButton"));
    EXPECT_EQ(Kabels()->model()->columnCount(), 50);
    EXPECT_EQ(Kabels()->model()->headerData(49, Qt::Horizontal).toString(), QStringLiteral("Bron"));
    EXPECT_EQ(Kabels()->columnWidth(0), 250);
    EXPECT_EQ(Column(Kabels(), 0), (QStringList{"XLPE 12/20kV 1x240Al/25Cu",
                                                "XLPE 6/10kV 1x240Al/25Cu", "PVC 0.6/1kV 4x95Cu"}));
    EXPECT_EQ(Column(Kabels(), 49), (QStringList{"Kabels.xlsx", "Kabels.xlsx", ""}));
    EXPECT_EQ(Profielen()->model()->columnCount(), 252);
    // The values start in the third column, so f[i] stands in column i + 1: column 25 shows f[24],
    // 0.524. Column 26 would show f[25], which a profile of 24 values does not have, so it is
    // empty.
    EXPECT_EQ(Cell(Profielen(), 0, 25), QStringLiteral("0.524"));
    EXPECT_EQ(Cell(Profielen(), 0, 26), QString());
    EXPECT_TRUE(TabVisible("KabeltypeTab"));
    EXPECT_TRUE(TabVisible("PatroonTypeTab"));
    testutil::SaveScreenshot(form, QStringLiteral("ftypeviewer"));
    C<QTabWidget>("PageControl")->setCurrentIndex(1);
    testutil::SaveScreenshot(form, QStringLiteral("ftypeviewer_profieltype"));
}

TEST_F(TypeViewer, LocationsAndAllTogether)
{
    form.AddNetwerk("drie_circuits_twee_bladen.kln", netwerk.get());
    testutil::ShowActive(form);
    EXPECT_EQ(C<QComboBox>("TypesComboBox")->count(), 2); // no "Alle netwerken" for one
    form.hide();
    EXPECT_EQ(C<QComboBox>("TypesComboBox")->count(), 0); // hiding forgets the locations
    EXPECT_EQ(Kabels()->model()->rowCount(), 0);

    form.AddNetwerk("drie_circuits_twee_bladen.kln", netwerk.get());
    form.AddNetwerk("circuit_in_lucht.kln", tweede.get());
    testutil::ShowActive(form);
    auto *types = C<QComboBox>("TypesComboBox");
    // The library at 0, the two locations at 1 and 2 in the order they were added, and the joint
    // entry at 3.
    ASSERT_EQ(types->count(), 4);
    EXPECT_EQ(types->itemText(3), QStringLiteral("Alle netwerken"));
    Choose(1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Type-viewer (drie_circuits_twee_bladen.kln)"));
    EXPECT_FALSE(C<QPushButton>("InlezenButton")->isEnabled());
    // B and C carry one type: listed once. "Bron" stays empty though the library has the name.
    EXPECT_EQ(Column(Kabels(), 0), (QStringList{"XLPE 12/20kV 1x240Al/25Cu",
                                                "XLPE 6/10kV 1x240Al/25Cu", "Warmtebron leiding"}));
    EXPECT_EQ(Column(Kabels(), 49), (QStringList{"", "", ""}));
    EXPECT_FALSE(TabVisible("PatroonTypeTab")); // the location has no profiles
    EXPECT_TRUE(TabVisible("KabeltypeTab"));
    Choose(3);
    EXPECT_FALSE(C<QPushButton>("InlezenButton")->isEnabled());
    // The bridge's cable equals circuit B's type: still three rows across both locations.
    EXPECT_EQ(Kabels()->model()->rowCount(), 3);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Type-viewer (Alle netwerken)"));
    // Going back to the library must undo both effects of choosing a location: reading is possible
    // again and the profile page returns.
    Choose(0);
    EXPECT_TRUE(C<QPushButton>("InlezenButton")->isEnabled());
    EXPECT_TRUE(TabVisible("PatroonTypeTab"));
}

TEST_F(TypeViewer, HeaderClicksSort)
{
    // A name in lower case shows that sorting heeds case: capitals come before small letters, so
    // "aardkabel" follows both XLPE names in rising order.
    KabeltypeLibrary[2]->Naam = "aardkabel";
    testutil::ShowActive(form);
    ClickHeader(Kabels(), 0);
    // For the name column the sort value is 1 when rising and 2 when falling; the second click on
    // the same header turns the order round.
    EXPECT_EQ(form.KabeltypeSort(), 1);
    EXPECT_EQ(Column(Kabels(), 0),
              (QStringList{"XLPE 12/20kV 1x240Al/25Cu", "XLPE 6/10kV 1x240Al/25Cu", "aardkabel"}));
    ClickHeader(Kabels(), 0);
    EXPECT_EQ(form.KabeltypeSort(), 2);
    EXPECT_EQ(Column(Kabels(), 0),
              (QStringList{"aardkabel", "XLPE 6/10kV 1x240Al/25Cu", "XLPE 12/20kV 1x240Al/25Cu"}));
    // A new column starts rising again, and compares numbers rather than text: as text, 12000
    // would come before 600.
    ClickHeader(Kabels(), 1); // Unom
    EXPECT_EQ(Column(Kabels(), 1), (QStringList{"600", "6000", "12000"}));
    ClickHeader(Kabels(), 5); // any other column keeps the order
    EXPECT_EQ(Column(Kabels(), 1), (QStringList{"600", "6000", "12000"}));
    C<QTabWidget>("PageControl")->setCurrentIndex(1);
    ClickHeader(Profielen(), 26); // f25: the 24-hour profile has none and comes first
    EXPECT_EQ(Column(Profielen(), 0), (QStringList{"Profiel 24", "Profiel 168"}));
    ClickHeader(Profielen(), 26);
    EXPECT_EQ(Column(Profielen(), 0), (QStringList{"Profiel 168", "Profiel 24"}));
    // Auto breedte fits the visible page's columns to their texts.
    C<QPushButton>("AutosizeButton")->click();
    EXPECT_LT(Profielen()->columnWidth(0), 200);
    // The cable page was not in view, so it keeps the width of 250 it was opened with.
    EXPECT_EQ(Kabels()->columnWidth(0), 250);
    testutil::SaveScreenshot(form, QStringLiteral("ftypeviewer_auto_breedte"));
}

TEST_F(TypeViewer, ExportOpensTheWorkbookOrSaysWhereItIs)
{
    testutil::ShowActive(form);
    C<QPushButton>("ExportButton")->click();
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString file = desktop.opened[0];
    EXPECT_TRUE(file.startsWith(folder.path() + QStringLiteral("/Kabels "))) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(messages.messages.empty());

    // The fake now reports that the file could not be opened. The export itself still succeeds, so
    // the message is information, not an error, and gives the path. The fake records the attempt
    // all the same, hence opened[1].
    desktop.openResult = false;
    C<QPushButton>("ExportButton")->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Information);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Het typenbestand is opgeslagen als ") +
                                             desktop.opened[1] + QLatin1Char('.'));

    // A folder that does not exist makes the writing itself fail.
    GlobalOptions->Dir_Temp = (folder.path() + QStringLiteral("/bestaat/niet")).toStdString();
    C<QPushButton>("ExportButton")->click();
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].type, MsgDlgType::Error);
    EXPECT_TRUE(messages.messages[1].text.startsWith(
        QStringLiteral("Het typenbestand is niet opgeslagen.\n")));
    // The fixed first line with its line break takes 37 characters, so a text longer than 40 must
    // carry a reason after it.
    EXPECT_GT(messages.messages[1].text.size(), 40);
}

// Reading the library again replaces the types the tables point at: they show the new library
// at once.
TEST_F(TypeViewer, ReadingTheLibraryAgainShowsTheNewTypes)
{
    // A workbook of one type, written by the export.
    TKabeltype nieuw = testcables::Xlpe150kV1200AlPb();
    const TKabeltype *refs[] = {&nieuw};
    std::string file;
    std::string reason;
    ExportKabeltypen(refs, file, reason);
    // An empty file name means the export failed; the reason then explains why the test cannot go
    // on.
    ASSERT_FALSE(file.empty()) << reason;
    GlobalOptions->TypeFile1 = file;
    testutil::ShowActive(form);
    // Selects a row that will not exist afterwards: the new library has one type, so a selection
    // carried over by number would point past the end.
    Kabels()->selectRow(1);
    C<QPushButton>("InlezenButton")->click();
    // Lets events still waiting in the queue run before the tables are read.
    QApplication::processEvents();
    EXPECT_EQ(Column(Kabels(), 0), QStringList{"XLPE 87/150kV 1x1200Al/Pb"});
    EXPECT_EQ(C<QComboBox>("TypesComboBox")->itemText(0), QString::fromStdString(file));
    EXPECT_EQ(Column(Kabels(), 49), QStringList{QString::fromStdString(file)});
    EXPECT_FALSE(TabVisible("PatroonTypeTab"));
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_EQ(KabeltypeLibrary.size(), 1u);
    EXPECT_TRUE(AreKabeltypesEqual(*KabeltypeLibrary[0], nieuw));
    // Paints at once instead of at some later moment, so that a table still pointing at a
    // destroyed type would come to light inside this test.
    Kabels()->viewport()->repaint();
}

// A type workbook at a web address on a slow server (two bytes a second, as one that once held
// the window for ten minutes): it downloads on a worker while the window waits in its own event
// loop, a progress window appears, and its "Annuleren" (clicked) ends the transfer at once. The
// click on "Inlezen" returns, the library and the tables stay as they were, the cache holds no
// part of the file, and a message says that nothing was read.
TEST_F(TypeViewer, ACancelledDownloadChangesNothing)
{
    // Puts the download cache inside the test's own temporary folder, so the user's cache is not
    // touched and everything goes when the folder does.
    const std::string cache = folder.filePath(QStringLiteral("cache")).toStdString();
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    testutil::LocalWebServer server;
    // At two bytes a second, 100000 bytes take 50000 seconds, nearly fourteen hours, so the
    // download cannot finish before it is cancelled.
    server.Set("/Kabels.xlsx", {200, std::string(100000, 'k'), "", 500});
    GlobalOptions->TypeFile1 = server.Url("/Kabels.xlsx");
    testutil::ShowActive(form);
    const QStringList before = Column(Kabels(), 0);
    bool shown = false;
    QString label;
    // Has to be set up before the click below, which does not return until the transfer has ended;
    // only code run from the inner event loop can press the button in the meantime.
    testutil::WhenModal<QProgressDialog>([&](QProgressDialog &progress) {
        shown = true;
        label = progress.labelText();
        testutil::SaveScreenshot(progress, QStringLiteral("typedownload_progress"));
        auto *cancel = progress.findChild<QPushButton *>();
        // A failed ASSERT in here leaves only this lambda, not the test.
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Annuleren"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    QTest::mouseClick(C<QPushButton>("InlezenButton"), Qt::LeftButton);
    ::unsetenv("XDG_CACHE_HOME");

    EXPECT_TRUE(shown);
    EXPECT_TRUE(label.startsWith(QStringLiteral("Typebestand downloaden van 127.0.0.1")))
        << label.toStdString();
    // Exactly one request: cancelling must not lead to a second attempt.
    EXPECT_EQ(server.Requests("/Kabels.xlsx"), 1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Het downloaden van een typebestand is geannuleerd; de typen zijn "
                             "niet opnieuw ingelezen."));
    EXPECT_EQ(Column(Kabels(), 0), before);
    EXPECT_EQ(KabeltypeLibrary.size(), 3u);
    EXPECT_EQ(GelezenTypen.FileNaam1, "Kabels.xlsx");
    std::error_code ec;
    // An empty cache folder and one that was never created both pass: for a missing folder the
    // call sets ec, which the right-hand side then accepts. The left side is evaluated first, so
    // ec is filled in by then.
    EXPECT_TRUE(std::filesystem::is_empty(cache + "/kelvo", ec) || ec) << "a part was kept";
    testutil::SaveScreenshot(form, QStringLiteral("typedownload_cancelled"));
}

// A workbook the server does not have, a server that refuses the connection, or a workbook that
// cannot be opened: the message names the workbook and says why in words, and the library, the
// choice list and both tables stay as they were.
TEST_F(TypeViewer, AFailedDownloadIsSaidInWords)
{
    const std::string cache = folder.filePath(QStringLiteral("cache")).toStdString();
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    testutil::LocalWebServer server;
    const std::string kapot = folder.filePath(QStringLiteral("kapot.xlsx")).toStdString();
    {
        std::ofstream out(kapot, std::ios::binary);
        out << "dit is geen werkmap";
        ASSERT_TRUE(out.good());
    }
    // One case for each way to fail: a running server that was given no such page, a local port
    // where nothing is expected to listen, and a file that has the right extension but plain text
    // inside.
    const struct {
        std::string Url;
        QString Reason; // empty: any reason
    } cases[] = {
        {server.Url("/Kabels.xlsx"),
         QStringLiteral("De server heeft dit bestand niet (HTTP-fout 404)")},
        {"http://127.0.0.1:1/Kabels.xlsx",
         QStringLiteral("De server weigert de verbinding of is niet bereikbaar")},
        {kapot, QString()},
    };
    testutil::ShowActive(form);
    // The cable types sorted by name (not the library's order) and one of them chosen.
    const QStringList libraryOrder = Column(Kabels(), 0);
    ClickHeader(Kabels(), 0);
    QTest::mouseClick(Kabels()->viewport(), Qt::LeftButton, {},
                      Kabels()->visualRect(Kabels()->model()->index(1, 0)).center());
    const QStringList kabels = Column(Kabels(), 0);
    const QStringList bronnen = Column(Kabels(), 49);
    const QStringList profielen = Column(Profielen(), 0);
    ASSERT_EQ(kabels.size(), 3);
    // Without this, a reread that lost the sorting would go unnoticed, because the table would
    // look the same either way. The checks around it likewise make sure there is a state to lose.
    ASSERT_NE(kabels, libraryOrder);
    ASSERT_EQ(profielen.size(), 2);
    ASSERT_EQ(Kabels()->currentIndex().row(), 1);
    const int sort = form.KabeltypeSort();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Url);
        // Emptied for each case, so that message 0 belongs to the attempt just made.
        messages.messages.clear();
        GlobalOptions->TypeFile1 = c.Url;
        QTest::mouseClick(C<QPushButton>("InlezenButton"), Qt::LeftButton);
        ASSERT_FALSE(messages.messages.empty());
        // With an empty reason the text sought ends after "niet ingelezen: ", so whatever
        // explanation follows is accepted.
        EXPECT_TRUE(messages.messages[0].text.contains(QString::fromStdString(
            "Typebestand " + c.Url + " niet ingelezen: " + c.Reason.toStdString())))
            << messages.messages[0].text.toStdString();
        EXPECT_TRUE(messages.messages[0].text.contains(
            QStringLiteral("De typen die eerder zijn ingelezen blijven in gebruik.")))
            << messages.messages[0].text.toStdString();
        EXPECT_EQ(Column(Kabels(), 0), kabels);
        EXPECT_EQ(Column(Kabels(), 49), bronnen);
        EXPECT_EQ(Column(Profielen(), 0), profielen);
        // The form's sort value and the arrow in the header are checked separately: either could
        // be reset while the rows still happened to be in order.
        EXPECT_EQ(form.KabeltypeSort(), sort);
        EXPECT_TRUE(Kabels()->horizontalHeader()->isSortIndicatorShown());
        EXPECT_EQ(Kabels()->horizontalHeader()->sortIndicatorSection(), 0);
        EXPECT_EQ(Kabels()->currentIndex().row(), 1);
        // The current cell and the selection are separate things in Qt, so both must have stayed
        // on row 1.
        EXPECT_TRUE(Kabels()->selectionModel()->isRowSelected(1, {}));
        EXPECT_TRUE(TabVisible("KabeltypeTab"));
        EXPECT_TRUE(TabVisible("PatroonTypeTab"));
        EXPECT_EQ(C<QComboBox>("TypesComboBox")->itemText(0), QStringLiteral("Kabels.xlsx"));
        EXPECT_EQ(KabeltypeLibrary.size(), 3u);
        EXPECT_EQ(PatroonTypeLibrary.size(), 2u);
        EXPECT_EQ(GelezenTypen.FileNaam1, "Kabels.xlsx");
    }
    testutil::SaveScreenshot(form, QStringLiteral("ftypeviewer_failed_reread"));
    ::unsetenv("XDG_CACHE_HOME");
}

TEST_F(TypeViewer, TheCheckListsTheFailingTypes)
{
    testutil::ShowActive(form);
    C<QPushButton>("ControlerenButton")->click();
    // With nothing to report the viewer is not opened at all; a message box says so instead.
    EXPECT_TRUE(viewer.shown.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Geen fouten in types."));
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Information);

    // Spoils one type of each sort directly in the library. Only the name of the cable changes, so
    // it alone turns a type that passed into one that fails.
    KabeltypeLibrary[1]->Naam = "Kabel 'a'";
    PatroonTypeLibrary[0]->Soort = -25;
    // The library was changed behind the form's back; choosing it again makes the form take up its
    // types anew before the check.
    Choose(0);
    C<QPushButton>("ControlerenButton")->click();
    ASSERT_EQ(viewer.captions, std::vector<std::string>{"Fouten in types"});
    ASSERT_EQ(viewer.shown[0].size(), 2u);
    EXPECT_TRUE(viewer.shown[0][0].starts_with("Kabeltype Kabel 'a': ")) << viewer.shown[0][0];
    // Each line gives the sort of type, its name and the fault, which is closed by a semicolon and
    // a space.
    EXPECT_EQ(viewer.shown[0][1], "Profieltype Profiel 24: Onbekend soort; ");
}

TEST_F(TypeViewer, InEnglish)
{
    // Must exist before the form is made. The fixture's own form was built earlier, in Dutch, so
    // the test makes a second one; the inner block destroys that one while English is still in
    // force.
    const testutil::InEnglish english;
    {
        TTypeViewForm engels;
        engels.SetPorts(&messages, &desktop);
        engels.AddNetwerk("drie_circuits_twee_bladen.kln", netwerk.get());
        engels.AddNetwerk("circuit_in_lucht.kln", tweede.get());
        testutil::ShowActive(engels);
        EXPECT_EQ(engels.windowTitle(), QStringLiteral("Type viewer (Kabels.xlsx)"));
        auto *types = engels.findChild<QComboBox *>(QStringLiteral("TypesComboBox"));
        EXPECT_EQ(types->itemText(3), QStringLiteral("All locations"));
        auto *view = engels.findChild<QTableView *>(QStringLiteral("KabeltypeListView"));
        EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        // The contents of cells are translated too, not just the headers and captions.
        EXPECT_EQ(view->model()->index(0, 3).data().toString(), QStringLiteral("Round"));
        testutil::SaveScreenshot(engels, QStringLiteral("ftypeviewer_en"));
        engels.hide();
    }
}

} // namespace
} // namespace kelvo
