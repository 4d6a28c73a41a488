// The hyperlink and variable list editors, the FTP dialog and the export settings dialog, shown
// offscreen: the lines as they go in and come back, Cancel, moved rows, "Ga naar" and
// "Bladeren", the focus and the masked password of the FTP dialog, the export settings as the
// dialog maps them, and screenshots in Dutch and English.

#include "base/utils.h"
#include "dialogs/fftp.h"
#include "dialogs/fhyperlink.h"
#include "dialogs/fvariabelen.h"
#include "dialogs/naamwaardegrid.h"
#include "dialogtest.h"
#include "locationwindow/fexportinstellingen.h"
#include "reports/exporteren.h"
#include "shell/vertaalhook.h"
#include "testfiles.h"

#include <filesystem>
#include <sys/stat.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>

namespace kelvo {
namespace {

using testutil::FakeDesktopPort;
using testutil::ScriptedMessagePort;

// Runs `whileShown` once the dialog's modal loop runs, then `call`'s answer.
template <typename Call> auto WhileModal(const std::function<void()> &whileShown, Call &&call)
{
    // The timer is set first because the call blocks until the dialog closes. With a delay of zero
    // the function runs as soon as the dialog's own event loop does. It must close the dialog
    // itself, or the call never returns. Variables it holds by reference are still alive then,
    // since the caller is waiting inside this function.
    QTimer::singleShot(0, whileShown);
    return call();
}

void SetCell(QTableWidget *grid, int row, int column, const QString &text)
{
    // A cell that was never filled has no item, only a null pointer, so one is made for it. The
    // table owns the new item from then on.
    if (QTableWidgetItem *item = grid->item(row, column)) {
        item->setText(text);
    } else {
        grid->setItem(row, column, new QTableWidgetItem(text));
    }
}

// An editor of name=value lines, either of the two.
struct Editor {
    const char *Name;
    // Make, Edit and Grid of one Editor belong together: the last two cast the dialog to the type
    // that Make creates, so a dialog from the other editor must never be passed to them.
    std::function<std::unique_ptr<KelvoDialog>()> Make;
    // Changes the list in place and answers whether OK was chosen.
    std::function<bool(KelvoDialog &, TStringList &)> Edit;
    std::function<QTableWidget *(KelvoDialog &)> Grid;
};

// The tests reach both forms through their common base class, and these small functions put back
// the type that EditStringList and Grid need. Each list test that loops over them therefore holds
// for both editors.
std::vector<Editor> Editors()
{
    return {
        {"hyperlinks", [] { return std::make_unique<THyperlinkForm>(); },
         [](KelvoDialog &d, TStringList &l) {
             return static_cast<THyperlinkForm &>(d).EditStringList(l);
         },
         [](KelvoDialog &d) { return static_cast<THyperlinkForm &>(d).Grid(); }},
        {"variabelen", [] { return std::make_unique<TVariabelenForm>(); },
         [](KelvoDialog &d, TStringList &l) {
             return static_cast<TVariabelenForm &>(d).EditStringList(l);
         },
         [](KelvoDialog &d) { return static_cast<TVariabelenForm &>(d).Grid(); }},
    };
}

// Each "é" is one character but takes two bytes in UTF-8, so a limit counted in bytes gives
// another result than one counted in characters: Accents(1000) is 1000 characters and 2000 bytes.
std::string Accents(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        text += "é";
    }
    return text;
}

// ---- the list editors --------------------------------------------------------------------

TEST(ListEditors, LinesComeBackAsTheRulesSay)
{
    // Each case gives the lines put in, what is typed before OK, and the lines expected back. A
    // case with nothing typed tests the reading and writing alone. A line is divided at its first
    // "=", which is why a value can hold more of them, while one typed in a name has to be
    // replaced: "a=b" with the value "c=d" comes back as "a b=c=d", and would otherwise be read
    // again as "a" with "b=c=d".
    const struct {
        const char *Case;
        TStringList In;
        // What the user does in the grid (row and column as filled).
        std::function<void(QTableWidget *)> Typed;
        TStringList Out;
    } cases[] = {
        {"a value holding \"=\" keeps it",
         {"Site=https://example.com/?a=b&c=d"},
         {},
         {"Site=https://example.com/?a=b&c=d"}},
        {"\"=\" typed in a name becomes a blank; the value keeps its own",
         {"x=1"},
         [](QTableWidget *g) {
             SetCell(g, 0, 0, QStringLiteral("a=b"));
             SetCell(g, 0, 1, QStringLiteral("c=d"));
         },
         {"a b=c=d"}},
        {"a row of blanks goes, a row with only a value stays",
         {"x=1", "y=2"},
         [](QTableWidget *g) {
             SetCell(g, 0, 0, QStringLiteral("   "));
             SetCell(g, 0, 1, QStringLiteral("  "));
             SetCell(g, 1, 0, QString());
         },
         {"=2"}},
        {"a line without \"=\" comes back as \"=\" and its first 1000 characters",
         {Accents(1200)},
         {},
         {"=" + Accents(1000)}},
        {"names and values are trimmed", {"  naam  =\twaarde  "}, {}, {"naam=waarde"}},
    };
    for (const Editor &e : Editors()) {
        // One dialog serves all the cases of an editor, so each showing must also drop the rows
        // that the case before it left.
        const std::unique_ptr<KelvoDialog> dialog = e.Make();
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(e.Name) + ": " + c.Case);
            TStringList lines = c.In;
            const bool ok = WhileModal(
                [&] {
                    // An empty function can't be called, so cases without typing go straight to
                    // OK.
                    if (c.Typed) {
                        c.Typed(e.Grid(*dialog));
                    }
                    testutil::ClickOk(*dialog);
                },
                [&] { return e.Edit(*dialog, lines); });
            EXPECT_TRUE(ok);
            EXPECT_EQ(lines, c.Out);
        }
    }
}

TEST(ListEditors, CancelLeavesTheListAsItWasEvenAfterMovesAndEdits)
{
    for (const Editor &e : Editors()) {
        SCOPED_TRACE(e.Name);
        const std::unique_ptr<KelvoDialog> dialog = e.Make();
        // Kept apart because Edit works on the list it is given.
        const TStringList original{"a=1", "b=2", "c=3"};
        TStringList lines = original;
        const bool ok = WhileModal(
            [&] {
                QTableWidget *grid = e.Grid(*dialog);
                grid->verticalHeader()->moveSection(0, 2);
                // Row 1 is still the row of "b" after the move: the header changes the order
                // shown, not the row numbers.
                SetCell(grid, 1, 1, QStringLiteral("anders"));
                testutil::ClickCancel(*dialog);
            },
            [&] { return e.Edit(*dialog, lines); });
        EXPECT_FALSE(ok);
        EXPECT_EQ(lines, original);
    }
}

TEST(ListEditors, RowsComeBackInTheOrderShownAndEditedRowsAreMarked)
{
    for (const Editor &e : Editors()) {
        SCOPED_TRACE(e.Name);
        const std::unique_ptr<KelvoDialog> dialog = e.Make();
        TStringList lines{"a=1", "b=2", "c=3"};
        // Filled while the dialog is open and checked after it has closed, when the rows may be
        // gone.
        bool marks[4] = {};
        int rows = 0;
        WhileModal(
            [&] {
                QTableWidget *grid = e.Grid(*dialog);
                EXPECT_EQ(grid->rowCount(), 4); // one empty row to add to
                EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
                // "a" dragged below "c", then the empty last row filled in.
                grid->verticalHeader()->moveSection(0, 2);
                // Row 3 is the empty row at the end. Filling it makes the grid add another one,
                // which brings the count from 4 to 5.
                SetCell(grid, 3, 0, QStringLiteral("d"));
                rows = grid->rowCount();
                const auto *rowsOf = dialog->findChild<NaamWaardeGrid *>();
                for (int row = 0; row < 4; ++row) {
                    // The marks go by row number and not by place on the screen. Row 0 was only
                    // dragged, so it stays unmarked; row 3 was typed in.
                    marks[row] = rowsOf->IsRowMarked(row);
                }
                testutil::ClickOk(*dialog);
            },
            [&] { return e.Edit(*dialog, lines); });
        // Dragging the first row to the third place turns the order a, b, c into b, c, a. The row
        // with only a name comes back as "d=", and the new empty row at the end gives no line.
        EXPECT_EQ(lines, (TStringList{"b=2", "c=3", "a=1", "d="}));
        EXPECT_EQ(rows, 5); // a new empty row once the last was filled in
        EXPECT_FALSE(marks[0]);
        EXPECT_TRUE(marks[3]);
    }
}

TEST(ListEditors, CaptionsHeadersAndFocus)
{
    THyperlinkForm hyperlinks;
    // Stays empty: both forms are cancelled, and captions, headers and focus need no rows.
    TStringList lines;
    WhileModal(
        [&] {
            EXPECT_EQ(hyperlinks.windowTitle(), QStringLiteral("Hyperlinks"));
            EXPECT_EQ(hyperlinks.Grid()->horizontalHeaderItem(0)->text(),
                      QStringLiteral("Kenmerk"));
            EXPECT_EQ(hyperlinks.Grid()->horizontalHeaderItem(1)->text(),
                      QStringLiteral("Lokatie"));
            // The focus starts on OK and not in the grid, so Enter confirms at once.
            EXPECT_EQ(hyperlinks.focusWidget(), testutil::OkButton(hyperlinks));
            testutil::ClickCancel(hyperlinks);
        },
        [&] { return hyperlinks.EditStringList(lines); });
    TVariabelenForm variabelen;
    WhileModal(
        [&] {
            EXPECT_EQ(variabelen.Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Naam"));
            EXPECT_EQ(variabelen.Grid()->horizontalHeaderItem(1)->text(), QStringLiteral("Waarde"));
            EXPECT_EQ(variabelen.focusWidget(), testutil::OkButton(variabelen));
            testutil::ClickCancel(variabelen);
        },
        [&] { return variabelen.EditStringList(lines); });
    EXPECT_EQ(hyperlinks.property(HelpContextProperty).toInt(), 105);
    EXPECT_EQ(variabelen.property(HelpContextProperty).toInt(), 105);
}

// ---- "Ga naar", "Bladeren" and zooming ---------------------------------------------------

class HyperlinkActions : public ::testing::Test {
protected:
    // The targets are real files, because what a file is can depend on the disk as well as on its
    // name. The script gets its execute bit; the web start file gets none, so only its name can
    // mark it as a program. The accent in the document's name takes the path through the
    // conversion between UTF-8 and QString.
    void SetUp() override
    {
        form.SetPorts(&messages, &desktop);
        script = dir.File("start.sh");
        testutil::WriteFile(script, "#!/bin/sh\necho hallo\n");
        ::chmod(script.c_str(), 0755);
        document = dir.File("tracé.pdf");
        testutil::WriteFile(document, "%PDF");
        jnlp = dir.File("start.jnlp");
        testutil::WriteFile(jnlp, "<jnlp/>");
    }
    // Runs the action on the row of that target.
    void OnRow(const std::string &target, const std::function<void()> &action)
    {
        // The target lands in column 1 of row 0, under the name "Doel".
        TStringList lines{"Doel=" + target};
        WhileModal(
            [&] {
                // The actions work on the current cell, so it has to be chosen before the action
                // runs.
                form.Grid()->setCurrentCell(0, 1);
                action();
                testutil::ClickCancel(form);
            },
            [&] { return form.EditStringList(lines); });
    }

    testutil::TempDir dir;
    std::string script;
    std::string document;
    std::string jnlp;
    ScriptedMessagePort messages;
    FakeDesktopPort desktop;
    THyperlinkForm form;
};

TEST_F(HyperlinkActions, GaNaarOpensAsTypedAndAsksBeforeAProgram)
{
    // Answers are what the scripted port replies, Opened is what must reach the desktop and Asked
    // the questions shown. An empty target does nothing at all, and "%USER%" is passed on as
    // typed. The document opens without a question. In the web address the ending counts in
    // capitals too, and with a query behind it. The first web start case has no answer ready: the
    // question is still recorded, and nothing is opened.
    const struct {
        std::string Target;
        std::deque<int> Answers;
        QStringList Opened;
        QStringList Asked;
    } cases[] = {
        {"", {}, {}, {}},
        {"https://example.com/%USER%", {}, {QStringLiteral("https://example.com/%USER%")}, {}},
        {document, {}, {QString::fromStdString(document)}, {}},
        {script,
         {mr::No},
         {},
         {QStringLiteral("Dit is een programma of script. Wilt u het starten?\n") +
          QString::fromStdString(script)}},
        {script,
         {mr::Yes},
         {QString::fromStdString(script)},
         {QStringLiteral("Dit is een programma of script. Wilt u het starten?\n") +
          QString::fromStdString(script)}},
        // A Java web start file, on disk or at a web address, starts a program.
        {jnlp,
         {},
         {},
         {QStringLiteral("Dit is een programma of script. Wilt u het starten?\n") +
          QString::fromStdString(jnlp)}},
        {"https://example.com/app/start.JNLP?v=2",
         {mr::Yes},
         {QStringLiteral("https://example.com/app/start.JNLP?v=2")},
         {QStringLiteral("Dit is een programma of script. Wilt u het starten?\n"
                         "https://example.com/app/start.JNLP?v=2")}},
        {"https://example.com", {}, {QStringLiteral("https://example.com")}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Target);
        // The ports and the form are shared by all the cases, so what the case before recorded is
        // cleared and its answers are replaced.
        desktop.opened.clear();
        messages.messages.clear();
        messages.answers = c.Answers;
        OnRow(c.Target, [&] { form.MGoClick(); });
        EXPECT_EQ(desktop.opened, c.Opened);
        EXPECT_EQ(messages.Texts(), c.Asked);
        // Enter answers No to the question whether a program is to start.
        for (const testutil::ShownMessage &shown : messages.messages)
            EXPECT_NE(shown.buttons & mb::DefaultNo, 0u);
    }
}

TEST_F(HyperlinkActions, BladerenStartsAtTheTargetAndTakesTheChosenFile)
{
    // The file that the fake desktop hands back when it is asked to let the user choose one.
    desktop.chosenFile = QString::fromStdString(dir.File("ander.kln"));
    TStringList lines{"Doel=" + document};
    WhileModal(
        [&] {
            form.Grid()->setCurrentCell(0, 1);
            // The entry is found by its place in the menu, the second, so a change in the menu's
            // order breaks this line.
            form.PopupMenu()->actions().at(1)->trigger(); // "Bladeren..."
            testutil::ClickOk(form);
        },
        [&] { return form.EditStringList(lines); });
    // The request must start from the present target: its folder opened and its file name filled
    // in.
    ASSERT_EQ(desktop.fileRequests.size(), 1u);
    EXPECT_EQ(desktop.fileRequests[0].title, QStringLiteral("Selecteer bestand"));
    EXPECT_EQ(desktop.fileRequests[0].folder, QString::fromStdString(dir.Path().string()));
    EXPECT_EQ(desktop.fileRequests[0].fileName, QStringLiteral("tracé.pdf"));
    // Only the target is replaced; the name in front of it stays.
    EXPECT_EQ(lines, TStringList{"Doel=" + dir.File("ander.kln")});
}

TEST_F(HyperlinkActions, TheZoomGestureSetsEveryRowHeight)
{
    TStringList lines{"a=1", "b=2"};
    int standard = 0;
    int zoomed = 0;
    int header = 0;
    int smallest = 0;
    WhileModal(
        [&] {
            QTableWidget *grid = form.Grid();
            // Measured on row 0 before the gesture, while the result is read from row 1, so the
            // change has to reach rows other than the one measured.
            standard = grid->rowHeight(0);
            // Pinching open by 0.3: three steps of two pixels.
            QNativeGestureEvent pinch(Qt::ZoomNativeGesture,
                                      QPointingDevice::primaryPointingDevice(), 2, QPointF(5, 5),
                                      QPointF(5, 5), QPointF(5, 5), 0.3, QPointF());
            // Sent to the viewport, the widget inside a scrolling view that receives the pointer's
            // events.
            QApplication::sendEvent(grid->viewport(), &pinch);
            zoomed = grid->rowHeight(1);
            header = grid->horizontalHeader()->height();
            // Set directly, far below zero, to reach the lower limit: the rows stop at a height of
            // 10 and don't vanish.
            form.Rows().SetZoom(-20);
            smallest = grid->rowHeight(0);
            testutil::ClickCancel(form);
        },
        [&] { return form.EditStringList(lines); });
    EXPECT_EQ(zoomed, standard + 6);
    // The header had the same height as the rows, and must grow by the same 6 pixels.
    EXPECT_EQ(header, standard + 6);
    EXPECT_EQ(smallest, 10);
}

// ---- the FTP dialog ----------------------------------------------------------------------

TEST(FtpDialog, FocusMaskAndTheFourTexts)
{
    TFTPForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("FTP"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 788);
    // Already masked by the constructor, before any password is filled in.
    EXPECT_EQ(form.WachtwoordEdit()->echoMode(), QLineEdit::Password);

    // An empty host: the cursor goes there.
    form.Setup("", "", "", "");
    testutil::ShowActive(form);
    EXPECT_EQ(form.focusWidget(), form.HostEdit());
    testutil::TypeInto(form.HostEdit(), QStringLiteral("ftp.example.com"));
    EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("ftp_host")));
    form.hide();

    // A host filled in: Enter confirms at once, and the texts come back as they stand.
    form.Setup("ftps://ftp.example.com:990", "piet", "geheim wachtwoord", "upload/");
    // Cleared first, so the mrOk read below must come from this showing.
    form.SetModalResult(mrNone);
    const int result = WhileModal(
        [&] {
            // With a host filled in, the focus is on OK and not in a field, so the Return sent to
            // the focused widget accepts the dialog.
            EXPECT_EQ(form.focusWidget(), testutil::OkButton(form));
            EXPECT_TRUE(testutil::SaveScreenshot(form, QStringLiteral("ftp_ingevuld")));
            // The password shows only as stars.
            EXPECT_FALSE(form.grab().isNull());
            // displayText is what the field shows on the screen, while its text stays the real
            // password; GetOut below must give the latter.
            EXPECT_NE(form.WachtwoordEdit()->displayText(), QStringLiteral("geheim wachtwoord"));
            QTest::keyClick(form.focusWidget(), Qt::Key_Return);
        },
        [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(form.ModalResult(), mrOk);
    std::string host, user, password, path;
    // All four come back unchanged: the scheme and the port in the host, the blank in the password
    // and the slash at the end of the path.
    form.GetOut(host, user, password, path);
    EXPECT_EQ(host, "ftps://ftp.example.com:990");
    EXPECT_EQ(user, "piet");
    EXPECT_EQ(password, "geheim wachtwoord");
    EXPECT_EQ(path, "upload/");
}

// ---- the export settings dialog ----------------------------------------------------------

class ExportSettingsDialog : public ::testing::Test {
protected:
    // The dialog reads and writes the global settings directly, so they are kept here and put back
    // after each test.
    void SetUp() override { kept = GlobalExportInstellingen; }
    void TearDown() override { GlobalExportInstellingen = kept; }
    TExportInstellingen kept;
};

// The controls of the dialog by their names.
struct ExportControls {
    // Finds the controls once by their object names. The form owns them, so this struct must not
    // outlive the form. A control can be found whether or not it is visible, which the checks on
    // hidden groups rely on.
    explicit ExportControls(QWidget &form)
        : InhoudAlles(testutil::Child<QRadioButton>(&form, "InhoudAlles")),
          SheetActief(testutil::Child<QRadioButton>(&form, "SheetActief")),
          SorteerTrace(testutil::Child<QRadioButton>(&form, "SorteerTrace")),
          TypeGegevensCheckBox(testutil::Child<QCheckBox>(&form, "TypeGegevensCheckBox")),
          BijzonderhedenCheckBox(testutil::Child<QCheckBox>(&form, "BijzonderhedenCheckBox")),
          BetrouwbaarheidsGegevensCheckBox(
              testutil::Child<QCheckBox>(&form, "BetrouwbaarheidsGegevensCheckBox")),
          OokNaarParquetCheckBox(testutil::Child<QCheckBox>(&form, "OokNaarParquetCheckBox")),
          SorteerRadioGroup(testutil::Child<QGroupBox>(&form, "SorteerRadioGroup")),
          GegevensGroupBox(testutil::Child<QGroupBox>(&form, "GegevensGroupBox")),
          ExtraGroupBox(testutil::Child<QGroupBox>(&form, "ExtraGroupBox"))
    {
    }
    QRadioButton *InhoudAlles;
    QRadioButton *SheetActief;
    QRadioButton *SorteerTrace;
    QCheckBox *TypeGegevensCheckBox;
    QCheckBox *BijzonderhedenCheckBox;
    QCheckBox *BetrouwbaarheidsGegevensCheckBox;
    QCheckBox *OokNaarParquetCheckBox;
    QGroupBox *SorteerRadioGroup;
    QGroupBox *GegevensGroupBox;
    QGroupBox *ExtraGroupBox;
};

TEST_F(ExportSettingsDialog, ShowsAndWritesTheSettings)
{
    // A reference to the global settings, so every check on s below sees what the dialog wrote.
    TExportInstellingen &s = GlobalExportInstellingen;
    // Starts from the default values, so no field depends on what ran earlier.
    s = TExportInstellingen{};
    // The values differ from one another on purpose: a control tied to the wrong setting would
    // then show the wrong state.
    s.AllObjects = false;
    s.AllSheets = true;
    s.Sortering = 2;
    s.Typegegevens = true;
    s.Bijzonderheden = false;
    s.Betrouwbaarheidsgegevens = true;
    s.NaarParquet = true;
    TExportInstellingenForm form;
    ExportControls ui(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Exportinstellingen"));
    EXPECT_EQ(form.property(HelpContextProperty).toInt(), 41);

    // Shown as the settings are; Cancel after changes writes nothing.
    const TExportInstellingen before = s;
    int result = WhileModal(
        [&] {
            // The button numbers follow the settings: AllObjects false gives 0, AllSheets true
            // gives 1, and Sortering is used as it is, here 2.
            EXPECT_EQ(form.Inhoud()->checkedId(), 0);
            EXPECT_EQ(form.Blad()->checkedId(), 1);
            EXPECT_EQ(form.Sortering()->checkedId(), 2);
            EXPECT_TRUE(ui.TypeGegevensCheckBox->isChecked());
            EXPECT_FALSE(ui.BijzonderhedenCheckBox->isChecked());
            EXPECT_TRUE(ui.OokNaarParquetCheckBox->isChecked());
            EXPECT_EQ(form.focusWidget(), testutil::OkButton(form));
            EXPECT_TRUE(ui.SorteerRadioGroup->isVisible());
            EXPECT_TRUE(ui.GegevensGroupBox->isVisible());
            // This group belongs to the export of results, so here it is hidden together with its
            // box, although the setting behind the box is true.
            EXPECT_FALSE(ui.ExtraGroupBox->isVisible());
            EXPECT_FALSE(ui.BetrouwbaarheidsGegevensCheckBox->isVisible());
            ui.InhoudAlles->setChecked(true);
            ui.SorteerTrace->setChecked(true);
            ui.BijzonderhedenCheckBox->setChecked(true);
            testutil::ClickCancel(form);
        },
        [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
    // Compares just the settings changed before Cancel; the others were never touched.
    EXPECT_EQ(s.AllObjects, before.AllObjects);
    EXPECT_EQ(s.Sortering, before.Sortering);
    EXPECT_EQ(s.Bijzonderheden, before.Bijzonderheden);

    // OK writes every field from its control.
    result = WhileModal(
        [&] {
            // All choices are made again, since the Cancel before has thrown the first ones away.
            ui.InhoudAlles->setChecked(true);
            ui.SheetActief->setChecked(true);
            ui.SorteerTrace->setChecked(true);
            ui.TypeGegevensCheckBox->setChecked(false);
            ui.BijzonderhedenCheckBox->setChecked(true);
            testutil::ClickOk(form);
        },
        [&] { return form.exec(); });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(s.AllObjects);
    EXPECT_FALSE(s.AllSheets);
    // SorteerTrace is button 3 of its group, and that number is what gets stored.
    EXPECT_EQ(s.Sortering, 3);
    EXPECT_FALSE(s.Typegegevens);
    EXPECT_TRUE(s.Bijzonderheden);
    EXPECT_TRUE(s.Betrouwbaarheidsgegevens); // kept, never shown
    // Its box wasn't touched in this showing, so it is written back as it was shown.
    EXPECT_TRUE(s.NaarParquet);
}

TEST_F(ExportSettingsDialog, TheResultExportHidesOrderAndColumns)
{
    TExportInstellingenForm form;
    ExportControls ui(form);
    // Set before the showing, because it decides which groups appear.
    form.SetResultaten(true);
    WhileModal(
        [&] {
            EXPECT_FALSE(ui.SorteerRadioGroup->isVisible());
            EXPECT_FALSE(ui.GegevensGroupBox->isVisible());
            EXPECT_TRUE(ui.ExtraGroupBox->isVisible());
            testutil::ClickCancel(form);
        },
        [&] { return form.exec(); });
    form.SetResultaten(false);
    // The form is closed by now, so isVisible would be false for every control. isVisibleTo tells
    // whether a control would appear once the form is shown again.
    EXPECT_FALSE(ui.ExtraGroupBox->isVisibleTo(&form));
    EXPECT_TRUE(ui.SorteerRadioGroup->isVisibleTo(&form));
}

// ---- screenshots in both languages ------------------------------------------------------

// The four dialogs as a user sees them, saved with the suffix ("" Dutch, "_en" English); the
// captions, headers and labels they showed.
QStringList ShowAllFour(const QString &suffix)
{
    // Collects five texts in a fixed order: the hyperlink caption, its first column header, the
    // variables caption, a label of the FTP dialog and the export settings caption. The test below
    // compares the list as a whole, so a text added here needs its place there in both languages.
    // The dialogs are made anew in each call, so they start in the language that holds at that
    // moment.
    QStringList texts;
    THyperlinkForm hyperlinks;
    // The last line has no "=", so the picture also shows a row for a line without a separate
    // value.
    TStringList lines{"Handleiding=https://example.com/handleiding.pdf",
                      "Tekening=/data/tekeningen/tracé.pdf", "Overzicht"};
    WhileModal(
        [&] {
            texts << hyperlinks.windowTitle() << hyperlinks.Grid()->horizontalHeaderItem(0)->text();
            EXPECT_TRUE(
                testutil::SaveScreenshot(hyperlinks, QStringLiteral("hyperlinks") + suffix));
            testutil::ClickCancel(hyperlinks);
        },
        [&] { return hyperlinks.EditStringList(lines); });

    TVariabelenForm variabelen;
    lines = {"PROJECT=Noordring", "MAP=/data/projecten"};
    WhileModal(
        [&] {
            // The caption is set in the language of the moment at each showing.
            texts << variabelen.windowTitle();
            EXPECT_TRUE(
                testutil::SaveScreenshot(variabelen, QStringLiteral("variabelen") + suffix));
            testutil::ClickCancel(variabelen);
        },
        [&] { return variabelen.EditStringList(lines); });

    TFTPForm ftp;
    ftp.Setup("ftp.example.com", "piet", "geheim", "upload/");
    // Shown without a modal loop, so it can be read and saved in line, and is hidden by hand
    // afterwards.
    testutil::ShowActive(ftp);
    texts << testutil::Child<QLabel>(&ftp, "GebruikersnaamLabel")->text();
    EXPECT_TRUE(testutil::SaveScreenshot(ftp, QStringLiteral("ftp") + suffix));
    ftp.hide();

    TExportInstellingenForm settings;
    // The same dialog is saved in both of its forms. The second picture gets a name such as
    // "exportinstellingen_resultaten_en", so it doesn't replace the first.
    for (const bool resultaten : {false, true}) {
        settings.SetResultaten(resultaten);
        testutil::ShowActive(settings);
        EXPECT_TRUE(testutil::SaveScreenshot(
            settings, QStringLiteral("exportinstellingen") +
                          (resultaten ? QStringLiteral("_resultaten") : QString()) + suffix));
        settings.hide();
    }
    texts << settings.windowTitle();
    return texts;
}

TEST(KeepSendDialogs, ScreenshotsInDutchAndEnglish)
{
    // The Dutch round comes first, before the hook and the translator are installed.
    EXPECT_EQ(ShowAllFour(QString()),
              (QStringList{QStringLiteral("Hyperlinks"), QStringLiteral("Kenmerk"),
                           QStringLiteral("Variabelen"), QStringLiteral("Gebruikersnaam"),
                           QStringLiteral("Exportinstellingen")}));
    InstallVertaalHook();
    QTranslator english;
    // Stops the test before anything is installed, so a missing translation file leaves the
    // application in Dutch.
    ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    QCoreApplication::installTranslator(&english);
    EXPECT_EQ(ShowAllFour(QStringLiteral("_en")),
              (QStringList{QStringLiteral("Hyperlinks"), QStringLiteral("Characteristic"),
                           QStringLiteral("Variables"), QStringLiteral("User name"),
                           QStringLiteral("Export settings")}));
    // Taken away again so that tests running later in the same program see Dutch texts.
    QCoreApplication::removeTranslator(&english);
}

} // namespace
} // namespace kelvo
