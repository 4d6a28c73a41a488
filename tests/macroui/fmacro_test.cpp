// The macro editor as a widget: running disabled without a location, closing with the question,
// indenting, find and replace, running with its messages and output, the colours, completion
// and hints, the code list, printing, and its ribbon. Screenshots in Dutch and English.

#include "../dialogs/dialogtest.h"
#include "editing/locationports.h"
#include "macro/macrocontext.h"
#include "macroui/fmacro.h"
#include "macroui/macrohighlighter.h"
#include "macroui/macroribbon.h"
#include "macroui/macrosnippetlist.h"
#include "macroui/macrotextedit.h"
#include "model/desktop.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "ribbon/ribbonbar.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrinter>
#include <QTabBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using namespace testutil;

// Drives a real TMacroForm through key presses, actions and ribbon signals, and checks what the
// user would see. The fixture hands the form fakes for messages, output and file dialogs: a test
// first sets the scripted answers, then acts, then reads what the fakes recorded. Nothing waits
// for a person, so an answer has to be in place before the action that asks for it. The options
// and the recent list are global state, so they are set up afresh before a test and cleared after
// it. Most tests call Show() before they touch the editor.
class FakeViewer : public TextViewerPort {
public:
    // One entry per call, caption first, in call order. An empty vector therefore proves that a
    // run showed no output at all.
    std::vector<std::pair<std::string, TStringList>> Shown;
    void ShowStringList(const std::string &caption, const TStringList &lines) override
    {
        Shown.emplace_back(caption, lines);
    }
};

// Owns the form and everything the form points to. The ports and the host are members declared
// before the form, and TearDown destroys the form explicitly, so no pointer in it outlives its
// target.
class MacroFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options must exist before the form is constructed and before the next line writes to
        // them.
        CreateDefaultOptions();
        GlobalOptions->Macro_CodeList = true;
        RecentMacros.clear();
        // The folder carries the name of the running test, so tests running side by side do not
        // delete each other's files. It is emptied first because an aborted run may have left
        // files behind.
        dir = fs::temp_directory_path() /
              ("kelvo_fmacro_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        form = std::make_unique<TMacroForm>();
        // The form gets plain pointers to members of the fixture, which must stay alive until
        // form.reset().
        form->SetPorts(&messages, &viewer);
        form->SetMacroHost(&host);
        // Both callbacks record the request and return at once with whatever openAnswer or
        // saveAnswer holds at that moment, so a test can set the answer after SetUp but must do so
        // before triggering the action.
        form->SetFileDialogs(
            [this](const MacroFileDialog &d) {
                openDialogs.push_back(d);
                return openAnswer;
            },
            [this](const MacroFileDialog &d) {
                saveDialogs.push_back(d);
                return saveAnswer;
            });
        form->SetDirOptie(dir.string());
        form->resize(980, 640);
    }
    void TearDown() override
    {
        // The form goes first, while the options, the ports and the folder still exist.
        // FreeOptions before this would pull the global options from under a living form.
        form.reset();
        RecentMacros.clear();
        FreeOptions();
        std::error_code ec;
        // The overload with an error code does not throw, so a file that cannot be deleted does
        // not fail a test that has otherwise passed.
        fs::remove_all(dir, ec);
    }

    // Shows the editor as ShowModal does, without its own event loop.
    void Show()
    {
        // FormShow is called by hand because show() alone is not relied on to do its work. Tests
        // that change an option or the language call hide() and then Show() to have it picked up.
        form->FormShow();
        form->show();
        QApplication::processEvents();
    }
    MacroTextEdit &Editor() { return *form->Editor(); }
    // Sends real key events, so completion, hints and undo react as they do to a user.
    // setPlainText replaces the whole text without any key press, which is why tests of typing
    // behaviour use this instead.
    void Type(const QString &text)
    {
        Editor().setFocus();
        QTest::keyClicks(&Editor(), text);
    }
    std::string Path(const char *name) const { return (dir / name).string(); }

    // Kept as a full path from SetUp on, so TearDown finds the folder even after a test has
    // changed TMPDIR.
    fs::path dir;
    ScriptedMessagePort messages;
    FakeViewer viewer;
    MacroHost host;
    std::unique_ptr<TMacroForm> form;
    std::vector<MacroFileDialog> openDialogs;
    std::vector<MacroFileDialog> saveDialogs;
    std::string openAnswer;
    std::string saveAnswer;
};

TEST_F(MacroFormTest, RunningNeedsALocation)
{
    form->Setup(nullptr, nullptr);
    Show();
    EXPECT_FALSE(form->Action("RunAction")->isEnabled());
    EXPECT_FALSE(form->Ribbon()->Command(macroribbon::Uitvoeren)->Action()->isEnabled());
    EXPECT_EQ(form->Action("RunAction")->shortcut(), QKeySequence(Qt::Key_F9));
}

TEST_F(MacroFormTest, F9RunsAndShowsTheMessagesAndTheOutput)
{
    auto netwerk = NieuwNetwerk();
    form->Setup(netwerk.get(), nullptr);
    Show();
    EXPECT_TRUE(form->Action("RunAction")->isEnabled());
    // 31 lines that each fail, and output.
    QString text = QStringLiteral("TEXT(1)\n");
    // Division by zero passes the check and fails only while running, so each of these lines gives
    // a message and the TEXT before them still gives output. With 30 messages to a box, 31 is the
    // smallest number that needs a second one.
    for (int i = 0; i < 31; ++i)
        text += QStringLiteral("DIVIDE(x, 0)\n");
    Editor().setPlainText(text);
    messages.answers = {mr::All}; // the first box goes on to the next
    QTest::keyClick(&Editor(), Qt::Key_F9);
    ASSERT_EQ(messages.messages.size(), 2u);
    // Failures during the run come as warnings with an OK button, unlike the check below, which
    // reports an error with only Cancel.
    for (const ShownMessage &m : messages.messages) {
        EXPECT_EQ(m.type, MsgDlgType::Warning);
        EXPECT_TRUE((m.buttons & mb::OK) != 0);
    }
    // 30 messages and the closing "..." make 31 lines, which are separated by 30 line breaks.
    EXPECT_EQ(messages.messages[0].text.count(QLatin1Char('\n')), 30); // 30 lines and "..."
    ASSERT_EQ(viewer.Shown.size(), 1u);
    EXPECT_EQ(viewer.Shown[0].first, "Macroresultaat");
    EXPECT_EQ(viewer.Shown[0].second, TStringList{"1"});

    // A check that fails: errors with Cancel, nothing runs.
    messages.messages.clear();
    viewer.Shown.clear();
    // The loose END comes after a valid TEXT(1). That no output appears shows that the whole text
    // is checked before its first line runs.
    Editor().setPlainText(QStringLiteral("TEXT(1)\nEND"));
    form->Action("RunAction")->trigger();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].type, MsgDlgType::Error);
    EXPECT_EQ(messages.messages[0].buttons, mb::Cancel);
    EXPECT_TRUE(viewer.Shown.empty());
}

// Workbook 0 with TMPDIR naming a folder that does not exist and no home folder either: F9
// runs, shows the output and says why the workbook was not saved.
TEST_F(MacroFormTest, F9WithoutATemporaryFolder)
{
    const char *tmp = std::getenv("TMPDIR");
    const char *home = std::getenv("HOME");
    // Copied into strings at once, because the pointers from getenv may no longer be valid after
    // setenv changes the same variable.
    const std::string keptTmp = tmp != nullptr ? tmp : "";
    const std::string keptHome = home != nullptr ? home : "";
    ::setenv("TMPDIR", Path("weg").c_str(), 1);
    ::setenv("HOME", Path("ook weg").c_str(), 1);
    auto netwerk = NieuwNetwerk();
    form->Setup(netwerk.get(), nullptr);
    Show();
    Editor().setPlainText(QStringLiteral("TITLE(0, 1, 'Blad')\nWRITE(0, 1, 1, 1, 'A')\nTEXT(2)\n"));
    QTest::keyClick(&Editor(), Qt::Key_F9);
    // Restored before the first assertion: a failing ASSERT leaves the function, and later tests
    // in the same process would then run without a temporary folder. A variable that was unset or
    // empty before ends up unset.
    keptTmp.empty() ? ::unsetenv("TMPDIR") : ::setenv("TMPDIR", keptTmp.c_str(), 1);
    keptHome.empty() ? ::unsetenv("HOME") : ::setenv("HOME", keptHome.c_str(), 1);
    // The output is complete although the workbook could not be written: a failed save at the end
    // does not take the result of TEXT(2) away.
    ASSERT_EQ(viewer.Shown.size(), 1u);
    EXPECT_EQ(viewer.Shown[0].second, TStringList{"2"});
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_TRUE(messages.messages[0].text.startsWith(
        QStringLiteral("Het exportbestand is niet opgeslagen.")))
        << messages.messages[0].text.toStdString();
}

TEST_F(MacroFormTest, ClosingAsksAboutUnsavedText)
{
    Show();
    Type(QStringLiteral("TEXT(1)"));
    // Cancel has to veto the closing itself, so the form is still visible and the text untouched.
    // Only the second attempt, answered with No, lets the form go and drops the text.
    messages.answers = {mr::Cancel};
    form->close();
    EXPECT_TRUE(form->isVisible());
    // The space before the question mark stays because there is no file name to fill in. With a
    // file open, the full path stands between the word and the mark.
    EXPECT_EQ(messages.messages.at(0).text, QStringLiteral("Opslaan macro ?"));
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("TEXT(1)"));
    messages.answers = {mr::No};
    form->close();
    EXPECT_FALSE(form->isVisible());
}

// Escape does not close the editor: two lines typed stay, and no question about saving comes.
// The hint of a function still closes with Escape, the editor stays.
TEST_F(MacroFormTest, EscapeDoesNotCloseTheEditor)
{
    Show();
    Type(QStringLiteral("TEXT(1)"));
    QTest::keyClick(&Editor(), Qt::Key_Return);
    Type(QStringLiteral("TEXT(2)"));
    // Escape goes to the editor and then to the form itself, since a key that the one swallows
    // says nothing about how the other handles it.
    QTest::keyClick(&Editor(), Qt::Key_Escape);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messages.messages.empty()) << messages.Texts().join('\n').toStdString();
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("TEXT(1)\nTEXT(2)"));
}

TEST_F(MacroFormTest, IndentAndOutdentTheSelectedLines)
{
    Show();
    Editor().setPlainText(QStringLiteral("A\n B\nC\nD"));
    QTextCursor cursor(Editor().document());
    cursor.setPosition(1);
    cursor.setPosition(Editor().document()->findBlockByNumber(2).position() + 1,
                       QTextCursor::KeepAnchor);
    Editor().setTextCursor(cursor);
    QTest::keyClick(&Editor(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("   A\n    B\n   C\nD"));
    QTest::keyClick(&Editor(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("A\n B\nC\nD"));
    // The selection has survived both shortcuts. Outdenting takes away at most three spaces and
    // never a letter: " B" loses its single space, while "A" and "C" have nothing to lose.
    QTest::keyClick(&Editor(), Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("A\nB\nC\nD"));
}

TEST_F(MacroFormTest, EnterAfterAnOpeningLineAddsItsEnd)
{
    Show();
    Type(QStringLiteral("LOOP(i, 1, 3, 1)"));
    QTest::keyClick(&Editor(), Qt::Key_Return);
    Type(QStringLiteral("TEXT(i)"));
    // Enter writes the End below and leaves the cursor on an indented line between the two, so the
    // typed text lands inside the loop.
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("LOOP(i, 1, 3, 1)\n   TEXT(i)\nEnd"));
    // Closed already: a plain new line.
    QTextCursor cursor(Editor().document());
    // A new cursor starts at position 0, so this puts it at the end of the LOOP line.
    cursor.movePosition(QTextCursor::EndOfBlock);
    Editor().setTextCursor(cursor);
    QTest::keyClick(&Editor(), Qt::Key_Return);
    // Three lines plus the new one make 4. A second End would have made it 5.
    EXPECT_EQ(Editor().document()->blockCount(), 4);
    // Repeat closes with Until(.
    Editor().clear();
    Type(QStringLiteral("  Repeat"));
    QTest::keyClick(&Editor(), Qt::Key_Return);
    // The two spaces before Repeat are kept for Until( as well, and the line between gets those
    // two plus three for the indent, five in all.
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("  Repeat\n     \n  Until("));
}

TEST_F(MacroFormTest, FindAndReplaceSayWhenNothingIsLeft)
{
    Show();
    Editor().setPlainText(QStringLiteral("SET(x, 1)\nTEXT(x)\nTEXT(X)"));
    EXPECT_TRUE(form->FindNext(QStringLiteral("text"), false));
    EXPECT_EQ(Editor().textCursor().blockNumber(), 1);
    EXPECT_TRUE(form->FindNext(QStringLiteral("text"), false));
    EXPECT_EQ(Editor().textCursor().blockNumber(), 2);
    EXPECT_FALSE(form->FindNext(QStringLiteral("text"), false));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QStringLiteral("Document doorzocht. De zoektekst is niet gevonden."));

    messages.messages.clear();
    // The searches left the cursor on the last line, so it goes back before replacing.
    Editor().moveCursor(QTextCursor::Start);
    // Case counts here, so the capital X inside both TEXT words and in the last argument stay as
    // they are, and 2 is the number of replacements made.
    EXPECT_EQ(form->Replace(QStringLiteral("x"), QStringLiteral("n"), true, true), 2);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("SET(n, 1)\nTEXT(n)\nTEXT(X)"));
    EXPECT_EQ(form->Replace(QStringLiteral("x"), QStringLiteral("n"), true, false), 0);
    // One message after two calls: replacing that succeeds is silent, and only the call that found
    // nothing speaks.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("Tekst niet gevonden."));

    // Ctrl+F opens the dialog with the selection.
    Editor().moveCursor(QTextCursor::Start);
    // Selects from the start to the end of the first word, which is SET. The dialog takes that
    // selection over as its search text.
    Editor().moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    QTest::keyClick(&Editor(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form->SearchDialog()->isVisible());
    EXPECT_EQ(form->SearchDialog()->FindEdit()->text(), QStringLiteral("SET"));
    EXPECT_FALSE(form->SearchDialog()->ReplaceEdit()->isVisible());
    form->SearchDialog()->hide();
}

TEST_F(MacroFormTest, TheOpenDialogOffersMacroFiles)
{
    std::ofstream(dir / "a.kmc") << "TEXT('a')\n";
    openAnswer = Path("a.kmc");
    Show();
    form->Action("FileOpenAction")->trigger();
    ASSERT_EQ(openDialogs.size(), 1u);
    EXPECT_EQ(openDialogs[0].Filter, "Kelvo-macrobestanden (*.kmc)");
    EXPECT_EQ(openDialogs[0].Folder, dir.string());
    // The line break that ends the file is not shown as an extra empty line in the editor.
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("TEXT('a')"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("a.kmc"));
    EXPECT_FALSE(form->Modified());
    // The recent list of the ribbon.
    ASSERT_EQ(form->Ribbon()->Command(macroribbon::Recent)->Recent.size(), 1u);
    EXPECT_EQ(form->Ribbon()->Command(macroribbon::Recent)->Recent[0].Label, "a.kmc");

    // A recent item asks about unsaved text first.
    Type(QStringLiteral("x"));
    messages.answers = {mr::Cancel};
    emit form->Ribbon()->recentSelected(RibbonVerb::Execute, 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              QString::fromStdString("Opslaan macro " + Path("a.kmc") + "?"));
    EXPECT_TRUE(form->Modified());
}

// A macro file whose name holds a line break: the caption and the ribbon's recent list show it
// as "?" on one line; the recent entry keeps the name itself.
TEST_F(MacroFormTest, ControlCharactersOfTheFileNameShowAsQuestionMarks)
{
    std::ofstream(dir / "regel\neen.kmc") << "TEXT('a')\n";
    openAnswer = Path("regel\neen.kmc");
    Show();
    form->Action("FileOpenAction")->trigger();
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("TEXT('a')"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("regel?een.kmc"));
    const auto &recent = form->Ribbon()->Command(macroribbon::Recent)->Recent;
    ASSERT_EQ(recent.size(), 1u);
    // The description holds the real path with its line break. Putting the "?" here too would make
    // the entry point to a file that does not exist.
    EXPECT_EQ(recent[0].Description, Path("regel\neen.kmc"));
}

// Every text the editor composes itself speaks the language shown: the file dialogs' titles and
// filters, the question before closing, the refusal of a file and the caption of the output.
TEST_F(MacroFormTest, ItsOwnTextsInEnglish)
{
    auto netwerk = NieuwNetwerk();
    form->Setup(netwerk.get(), nullptr);
    // Switched before Show(), so the captions set while showing are already English. The object
    // must stay in scope until the last text has been read.
    const InEnglish english;
    RecentMacros.push_back({Path("weg.kmc"), 0});
    // The folder "geen map" is never created, so saving to this path has to fail.
    saveAnswer = Path("geen map") + "/x.kmc";
    Show();
    form->Action("FileOpenAction")->trigger();
    Type(QStringLiteral("TEXT(1)"));
    // Yes leads to the save dialog and then to a failed write, which gives the first two messages.
    // The text is still unsaved after that, so the recent item asks again; No moves on to weg.kmc,
    // which does not exist, and that gives the other two.
    messages.answers = {mr::Yes};
    form->Action("FileNewAction")->trigger();
    messages.answers = {mr::No};
    emit form->Ribbon()->recentSelected(RibbonVerb::Execute, 0);
    Editor().setPlainText(QStringLiteral("TEXT(1)"));
    form->Action("RunAction")->trigger();

    ASSERT_EQ(openDialogs.size(), 1u);
    EXPECT_EQ(openDialogs[0].Title, "Open macro");
    EXPECT_EQ(openDialogs[0].Filter, "Kelvo macro files (*.kmc)");
    ASSERT_EQ(saveDialogs.size(), 1u);
    EXPECT_EQ(saveDialogs[0].Title, "Save macro");
    EXPECT_EQ(saveDialogs[0].Filter, "Kelvo macro file (*.kmc)");
    const QStringList expected = {
        QStringLiteral("Save macro ?"),
        QString::fromStdString("File " + saveAnswer + " cannot be opened."),
        QString::fromStdString("Save macro ?"),
        QString::fromStdString("File " + Path("weg.kmc") + " cannot be opened.")};
    // Only the first four messages are compared, so anything the run reports later does not affect
    // this check.
    EXPECT_EQ(messages.Texts().mid(0, 4), expected);
    ASSERT_EQ(viewer.Shown.size(), 1u);
    EXPECT_EQ(viewer.Shown[0].first, "Macro result");
    form->SetModified(false);
}

// The format of the characters of a line at a position.
QTextCharFormat FormatAt(const QTextBlock &block, int position)
{
    for (const QTextLayout::FormatRange &range : block.layout()->formats())
        if (position >= range.start && position < range.start + range.length)
            return range.format;
    return {};
}

TEST_F(MacroFormTest, ColoursCompletionAndHints)
{
    Show();
    Editor().setPlainText(
        QStringLiteral("set(x, 12.5) // zet\n(* blok\nnog *) TEXT('12 // geen')\nforx"));
    const QTextBlock first = Editor().document()->firstBlock();
    QTextCharFormat keyword = FormatAt(first, 0);
    // "set" is written in small letters and still gets the keyword colour, so keywords are
    // recognised without regard to case.
    EXPECT_EQ(keyword.foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(keyword.fontWeight(), QFont::Bold);
    // Counted from 0, position 7 is the "1" of 12.5 and position 14 the second slash of the
    // comment.
    QTextCharFormat number = FormatAt(first, 7);
    EXPECT_EQ(number.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(number.fontWeight(), QFont::Bold);
    QTextCharFormat comment = FormatAt(first, 14);
    EXPECT_EQ(comment.foreground().color(), QColor(0, 128, 128));
    EXPECT_TRUE(comment.fontItalic());
    const QTextBlock second = first.next();
    EXPECT_TRUE(FormatAt(second, 3).fontItalic());
    const QTextBlock third = second.next();
    // Position 2 is the "g" of "nog". Its comment was opened on the line before, so the
    // highlighter has to carry that state from one line to the next.
    EXPECT_TRUE(FormatAt(third, 2).fontItalic()); // end of the block comment
    EXPECT_EQ(FormatAt(third, 8).foreground().color(), QColor(0, 0, 128)); // TEXT
    // Position 14 is the "2" inside the quotes.
    EXPECT_FALSE(FormatAt(third, 14).fontItalic());                        // quoted text
    EXPECT_FALSE(FormatAt(third.next(), 0).fontWeight() == QFont::Bold);   // "forx" is no keyword

    // "circuit." offers the 59 properties of a circuit; the chosen one is inserted.
    Editor().clear();
    Type(QStringLiteral("SET(CIRCUIT('K1')"));
    Editor().clear();
    Type(QStringLiteral("circuit."));
    ASSERT_TRUE(Editor().Completer()->popup()->isVisible());
    EXPECT_EQ(Editor().Completer()->completionModel()->rowCount(), 59);
    EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("macro_editor_completion")));
    Type(QStringLiteral("curr"));
    // Current, CurrentLock, Current_runtime
    EXPECT_EQ(Editor().Completer()->completionModel()->rowCount(), 3);
    // Choosing an entry inserts only the name out of its description and replaces the "curr"
    // already typed, so the text does not become "circuit.currCurrent".
    emit Editor().Completer()->activated(QStringLiteral("property Current: Real"));
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("circuit.Current"));
    Editor().Completer()->popup()->hide();
    Editor().clear();
    Type(QStringLiteral("sheet."));
    EXPECT_EQ(Editor().Completer()->completionModel()->rowCount(), 6);
    Editor().Completer()->popup()->hide();

    // "LOOP(" shows its hint; ")" takes it away.
    Editor().clear();
    Type(QStringLiteral("LOOP("));
    ASSERT_TRUE(Editor().HintLabel()->isVisible());
    EXPECT_EQ(Editor().HintLabel()->text(), QStringLiteral("Variabele, Van, Naar, Stap"));
    EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("macro_editor_hint")));
    Type(QStringLiteral("i, 1, 3, 1)"));
    EXPECT_FALSE(Editor().HintLabel()->isVisible());
    Editor().clear();
    // An opening bracket alone is not enough for a hint: END has none to show, so the label stays
    // hidden.
    Type(QStringLiteral("END("));
    EXPECT_FALSE(Editor().HintLabel()->isVisible());
}

TEST_F(MacroFormTest, TheCodeListAndDragAndDrop)
{
    Show();
    MacroSnippetList &list = *form->CodeList();
    EXPECT_TRUE(list.isVisible());
    ASSERT_EQ(list.count(), 15);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Zetten"));
    EXPECT_EQ(list.item(14)->text(), QStringLiteral("Aanroepen van een procedure"));
    // The option is read when the form is shown, so changing it has no effect on a visible form.
    // Each change is therefore followed by hiding and showing again.
    form->hide();
    GlobalOptions->Macro_CodeList = false;
    Show();
    EXPECT_FALSE(list.isVisible());
    GlobalOptions->Macro_CodeList = true;
    form->hide();
    Show();

    // Dropping "Als" on the text inserts its lines where it falls.
    Editor().setPlainText(QStringLiteral("SET(x, 1)\n"));
    // The caller owns the data that mimeData returns. The drag events below only borrow it, so it
    // is deleted after the last one.
    QMimeData *data = list.model()->mimeData({list.model()->index(7, 0)});
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QStringLiteral("If(\n\nElse\n\nEnd"));
    // Drag events go to the viewport, as they do in Qt for scrolling widgets, and the point is in
    // the viewport's coordinates. The empty last line is the target, so the snippet lands after
    // the existing text.
    QWidget *target = Editor().viewport();
    const QPoint at = Editor().cursorRect(QTextCursor(Editor().document()->lastBlock())).center();
    // Enter, move and drop are sent in the order in which a real drag delivers them.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_EQ(Editor().toPlainText(), QStringLiteral("SET(x, 1)\nIf(\n\nElse\n\nEnd"));
    delete data;

    // Text from the editor becomes a snippet; nothing else does.
    EXPECT_TRUE(list.AcceptsDropFrom(Editor().viewport()));
    EXPECT_TRUE(list.AcceptsDropFrom(&Editor()));
    // Qt gives a null source for a drag from another program. That one is refused, and so is a
    // drag that starts in the list itself.
    EXPECT_FALSE(list.AcceptsDropFrom(nullptr));
    EXPECT_FALSE(list.AcceptsDropFrom(&list));
    list.AddSnippet(QStringLiteral("TEXT('klaar')\nDEBUG('klaar')"));
    ASSERT_EQ(list.count(), 16);
    // The first line serves as the label, while the item keeps the complete code for inserting it
    // later.
    EXPECT_EQ(list.item(15)->text(), QStringLiteral("TEXT('klaar')"));
    EXPECT_EQ(MacroSnippetList::CodeOf(list.item(15)),
              QStringLiteral("TEXT('klaar')\nDEBUG('klaar')"));
}

TEST_F(MacroFormTest, PrintingCutsLinesAtTheMargins)
{
    Show();
    form->SetMarges(2, 2, 2, 2);
    const QString longLine(400, QLatin1Char('x'));
    Editor().setPlainText(QStringLiteral("TEXT(1)\n") + longLine);
    const QString pdf = QString::fromStdString(Path("macro.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // Writing to a PDF file makes the test independent of any installed printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const std::vector<MacroPrintedLine> printed = form->PrintTo(printer, false);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].Text, QStringLiteral("TEXT(1)"));
    EXPECT_GT(printed[1].Text.size(), 10);
    // The long line is cut, not wrapped: it gives one printed line that is a true beginning of the
    // original, so two text lines give exactly two entries.
    EXPECT_LT(printed[1].Text.size(), longLine.size());
    EXPECT_TRUE(longLine.startsWith(printed[1].Text));
    EXPECT_GT(printed[1].Top, printed[0].Top);
    EXPECT_TRUE(fs::file_size(pdf.toStdString()) > 0);

    // Margins that leave less than two lines: an empty job.
    form->SetMarges(14.8, 14.8, 2, 2); // 0.1 cm of A4 left
    QPrinter empty(QPrinter::HighResolution);
    empty.setPageSize(QPageSize(QPageSize::A4));
    empty.setOutputFormat(QPrinter::PdfFormat);
    empty.setOutputFileName(QString::fromStdString(Path("leeg.pdf")));
    EXPECT_TRUE(form->PrintTo(empty, false).empty());
    // An empty job still goes through the printer, so the file exists although no line was
    // printed.
    EXPECT_TRUE(fs::exists(Path("leeg.pdf")));

    // Only the selection, over pages when they fill.
    form->SetMarges(1, 1, 1, 1);
    QString many;
    for (int i = 0; i < 200; ++i)
        many += QStringLiteral("TEXT(%1)\n").arg(i);
    Editor().setPlainText(many);
    QPrinter pages(QPrinter::HighResolution);
    pages.setOutputFormat(QPrinter::PdfFormat);
    pages.setOutputFileName(QString::fromStdString(Path("paginas.pdf")));
    const auto all = form->PrintTo(pages, false);
    // 200 lines that each end in a line break leave an empty line behind the last one, and that
    // one is counted too.
    EXPECT_EQ(all.size(), 201u);
    EXPECT_GT(all.back().Page, 0);
    QTextCursor cursor(Editor().document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
    Editor().setTextCursor(cursor);
    QPrinter selection(QPrinter::HighResolution);
    selection.setOutputFormat(QPrinter::PdfFormat);
    selection.setOutputFileName(QString::fromStdString(Path("selectie.pdf")));
    const auto chosen = form->PrintTo(selection, true);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(chosen[0].Text, QStringLiteral("TEXT(3)"));
    EXPECT_EQ(chosen[2].Text, QStringLiteral(""));
}

TEST_F(MacroFormTest, TheRibbonAsLaidOut)
{
    Show();
    RibbonBar &ribbon = *form->Ribbon();
    ASSERT_TRUE(ribbon.Available());
    for (int id = 2000; id <= 2023; ++id) {
        const bool placed = id != macroribbon::Info && id != macroribbon::Options;
        // A command without a place in the ribbon gives null, so the result must be null for Info
        // and Options and set for the other numbers. The number is added to the message to tell
        // which turn of the loop failed.
        EXPECT_EQ(ribbon.Command(id) != nullptr, placed) << id;
    }
    ASSERT_EQ(ribbon.Tabs()->count(), 1);
    EXPECT_EQ(ribbon.Tabs()->tabText(0), QStringLiteral("Start"));
    // Copy reads the action's caption, not the table's label.
    EXPECT_EQ(ribbon.Command(macroribbon::Copy)->Action()->text(), QStringLiteral("Kopiëren"));
    EXPECT_EQ(ribbon.Command(macroribbon::Undo)->Action()->text(),
              QStringLiteral("Ongedaan maken"));
    EXPECT_EQ(ribbon.Command(macroribbon::Recent)->Action()->text(),
              QStringLiteral("Onlangs geopend"));
    // Undo, cut and copy follow the editor's state.
    EXPECT_FALSE(ribbon.Command(macroribbon::Undo)->Action()->isEnabled());
    EXPECT_FALSE(ribbon.Command(macroribbon::Copy)->Action()->isEnabled());
    Type(QStringLiteral("TEXT(1)"));
    EXPECT_TRUE(ribbon.Command(macroribbon::Undo)->Action()->isEnabled());
    Editor().selectAll();
    EXPECT_TRUE(ribbon.Command(macroribbon::Copy)->Action()->isEnabled());
    EXPECT_TRUE(ribbon.Command(macroribbon::Cut)->Action()->isEnabled());
    // The commands run their actions: select all, then cut.
    Editor().moveCursor(QTextCursor::End);
    ribbon.Command(macroribbon::SelectAll)->Action()->trigger();
    EXPECT_EQ(Editor().textCursor().selectedText(), QStringLiteral("TEXT(1)"));
    ribbon.Command(macroribbon::Cut)->Action()->trigger();
    EXPECT_TRUE(Editor().toPlainText().isEmpty());
    // The groups in their order with their commands.
    const auto places = [&](int id) { return ribbon.PlacesOf(id).size(); };
    EXPECT_EQ(places(macroribbon::Save), 2u); // the quick access toolbar and the menu
    EXPECT_EQ(places(macroribbon::Uitvoeren), 1u);
    EXPECT_EQ(places(macroribbon::Help), 1u);
}

TEST_F(MacroFormTest, Screenshots)
{
    auto netwerk = NieuwNetwerk();
    form->Setup(netwerk.get(), nullptr);
    const QString sample = QStringLiteral("// Stroomreeks van circuit A2\n"
                                          "SET(naam, 'Circuit A2')\n"
                                          "LOOP(stroom, 300, 700, 100)\n"
                                          "   SET(CIRCUIT(naam).CURRENT, stroom)\n"
                                          "   TEMPERATURE\n"
                                          "   IF(CIRCUIT(naam).T_CONDUCTOR, >, 90)\n"
                                          "      TEXT(naam, ' bij ', stroom, ' A: te warm')\n"
                                          "   END\n"
                                          "END\n"
                                          "(* einde *)");
    Show();
    Editor().setPlainText(sample);
    // The text counts as saved here, and the space inserted on the TEMPERATURE line makes that a
    // line changed since, so the picture shows both states.
    Editor().MarkSaved();
    QTextCursor cursor(Editor().document()->findBlockByNumber(4));
    cursor.insertText(QStringLiteral(" "));
    Editor().setTextCursor(cursor);
    form->setWindowTitle(QStringLiteral("stroomreeks.kmc"));
    QApplication::processEvents();
    EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("macro_editor")));
    Editor().ToggleFold(2);
    QApplication::processEvents();
    EXPECT_TRUE(Editor().IsFolded(2));
    EXPECT_FALSE(Editor().document()->findBlockByNumber(5).isVisible());
    EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("macro_editor_gevouwen")));
    Editor().ToggleFold(2);
    EXPECT_TRUE(Editor().document()->findBlockByNumber(5).isVisible());
    form->Ribbon()->ApplicationButton()->click();
    QApplication::processEvents();
    if (QWidget *menu = form->Ribbon()->ApplicationMenu()) {
        EXPECT_TRUE(SaveScreenshot(*menu, QStringLiteral("macro_editor_menu")));
    }
    form->Ribbon()->ApplicationMenu()->hide();
    {
        const InEnglish english;
        // hide() does not send a close event, so the changed text raises no question here. Showing
        // again is what gives the ribbon, the actions and the code list their English captions.
        form->hide();
        Show();
        Editor().setPlainText(sample);
        QApplication::processEvents();
        EXPECT_EQ(form->Ribbon()->Tabs()->tabText(0), QStringLiteral("Home"));
        EXPECT_EQ(form->Action("RunAction")->text(), QStringLiteral("Run"));
        EXPECT_EQ(form->CodeList()->item(0)->text(), QStringLiteral("Set"));
        EXPECT_TRUE(SaveScreenshot(*form, QStringLiteral("macro_editor_en")));
        Editor().clear();
        Type(QStringLiteral("LOOP("));
        EXPECT_EQ(Editor().HintLabel()->text(), QStringLiteral("Variable, From, To, Step"));
        form->Ribbon()->ApplicationButton()->click();
        QApplication::processEvents();
        EXPECT_TRUE(SaveScreenshot(*form->Ribbon()->ApplicationMenu(),
                                   QStringLiteral("macro_editor_menu_en")));
        form->Ribbon()->ApplicationMenu()->hide();
        form->SetModified(false);
        form->hide();
    }
}

} // namespace
} // namespace kelvo
