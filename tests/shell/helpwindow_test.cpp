// The help: every help context has its page in Dutch and in English, every page loads in the
// help window with links that lead somewhere, and F1 in a dialog of the main window shows the
// page of its context in the language shown.

#include "../settings/settings_testutil.h"
#include "dialogs/kelvodialog.h"
#include "model/opties.h"
#include "safetynet.h"
#include "screenshot.h"
#include "settings/shellinfo.h"
#include "shell/fzelmar.h"
#include "shell/helpwindow.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

using namespace testutil;

// The value ends in a slash, so a language and a page name can be appended directly. The F1 test
// compares a cleaned path with this text, so KELVO_SHARE_DIR has to be free of ".." and doubled
// slashes.
const QString HelpDir = QStringLiteral(KELVO_SHARE_DIR "/kelvo/help/");

// Gives bare file names sorted by name, so the lists of two languages can be compared with ==. A
// folder that does not exist gives an empty list.
QStringList PagesOf(const QString &language)
{
    return QDir(HelpDir + language).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

// The help context numbers the program's windows carry: in their forms (the property
// "helpContext" of a .ui file) and set by their code (HelpContextProperty, a number).
std::set<int> ContextsOfTheWindows()
{
    std::set<int> contexts;
    // In a form, `<property name="helpContext">` followed by `<number>310</number>` yields 310;
    // the line break and indent between the two tags are allowed for.
    static const QRegularExpression inForm(
        QStringLiteral("name=\"helpContext\"[^>]*>\\s*<number>(\\d+)</number>"));
    // Takes the first number directly followed by ")" after the property name, without crossing a
    // semicolon into the next statement. `HelpContextProperty, 310)` yields 310, while
    // `HelpContextProperty, a ? 12 : 34)` yields only 34. A context passed as a named constant is
    // not found.
    static const QRegularExpression inCode(QStringLiteral("HelpContextProperty,[^;]*?(\\d+)\\)"));
    QDirIterator it(QStringLiteral(KELVO_SOURCE_DIR "/src"),
                    {QStringLiteral("*.ui"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // Both patterns run over each file, whatever its extension. A 0 is left out, which is also
        // what toInt gives for a number too large for an int; the set merges contexts that several
        // windows share.
        for (const QRegularExpression *pattern : {&inForm, &inCode})
            for (auto m = pattern->globalMatch(text); m.hasNext();)
                if (const int context = m.next().captured(1).toInt(); context != 0)
                    contexts.insert(context);
    }
    return contexts;
}

TEST(HelpPages, EveryContextHasItsPageInBothLanguages)
{
    const HelpTopics topics = ReadHelpTopics(HelpDir.toStdString());
    // The contexts the windows of the program carry, and those of message boxes with Help.
    std::set<int> contexts = ContextsOfTheWindows();
    // Guards against a scan that finds nothing, for instance through a wrong source folder: with
    // an empty set the loop below would pass without checking the windows. It comes before the
    // insert so that the contexts added by hand do not count towards the 40.
    EXPECT_GE(contexts.size(), 40u);
    contexts.insert({32, 139, 771, 788});
    for (int context : contexts)
        EXPECT_TRUE(topics.Pages.contains(context)) << "no page for help context " << context;
    // The other direction: each page that the topics name must exist as a file in both languages,
    // also when no window carries its context.
    for (const auto &[context, page] : topics.Pages)
        for (const char *language : {"nl", "en"})
            EXPECT_TRUE(std::filesystem::is_regular_file(
                HelpPageFor(topics, HelpContext, context, language)))
                << context << " " << language << "/" << page;
    EXPECT_EQ(PagesOf(QStringLiteral("nl")), PagesOf(QStringLiteral("en")));
    // Two empty lists would be equal too, so the comparison above needs this lower bound.
    EXPECT_GE(PagesOf(QStringLiteral("nl")).size(), 15);
}

TEST(HelpPages, EveryPageLoadsAndEveryLinkLeadsToAPage)
{
    HelpWindow help(nullptr);
    static const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    for (const QString &language : {QStringLiteral("nl"), QStringLiteral("en")}) {
        const QString contents = HelpDir + language + QStringLiteral("/index.html");
        for (const QString &name : PagesOf(language)) {
            const QString file = HelpDir + language + QLatin1Char('/') + name;
            help.ShowPage(file, contents);
            EXPECT_FALSE(help.Browser()->toPlainText().trimmed().isEmpty()) << file.toStdString();
            EXPECT_FALSE(help.Browser()->documentTitle().isEmpty()) << file.toStdString();
            QFile f(file);
            // Fatal, unlike the checks around it, because the language and link checks below need
            // the text of the page.
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            EXPECT_TRUE(text.contains(QStringLiteral("lang=\"%1\"").arg(language)))
                << file.toStdString();
            for (auto it = link.globalMatch(text); it.hasNext();) {
                const QString target = it.next().captured(1);
                // Web addresses are not looked up, so the test needs no network.
                if (target.startsWith(QStringLiteral("http")))
                    continue;
                // Drops the anchor, so "page.html#part" is checked as "page.html"; whether the
                // anchor exists in that page is not tested.
                const QString path = target.section(QLatin1Char('#'), 0, 0);
                // Links are relative, so they are resolved against the folder of the page that
                // holds them, not the working directory.
                EXPECT_TRUE(QFileInfo(QFileInfo(file).dir(), path).isFile())
                    << file.toStdString() << ": dead link " << target.toStdString();
            }
        }
    }
}

TEST(HelpPages, LinksStayInTheWindowWithBackForwardAndContents)
{
    HelpWindow help(nullptr);
    std::vector<QUrl> outside;
    // Takes the place of the desktop browser: addresses leaving the window are recorded, and true
    // reports them as opened.
    help.SetOpener([&](const QUrl &url) {
        outside.push_back(url);
        return true;
    });
    const QString nl = HelpDir + QStringLiteral("nl/");
    help.ShowPage(nl + QStringLiteral("index.html"), nl + QStringLiteral("index.html"));
    EXPECT_FALSE(help.BackButton()->isEnabled());
    // Emitting the signal follows a link without having to find and click it in the page. The
    // relative address must resolve against the page shown, in the nl folder.
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("aan-de-slag.html")));
    EXPECT_EQ(help.Browser()->source().fileName(), "aan-de-slag.html");
    EXPECT_EQ(help.windowTitle(), "Kelvo - Aan de slag");
    EXPECT_TRUE(help.BackButton()->isEnabled());
    help.BackButton()->click();
    EXPECT_EQ(help.Browser()->source().fileName(), "index.html");
    EXPECT_TRUE(help.ForwardButton()->isEnabled());
    help.ForwardButton()->click();
    EXPECT_EQ(help.Browser()->source().fileName(), "aan-de-slag.html");
    help.HomeButton()->click();
    EXPECT_EQ(help.Browser()->source().fileName(), "index.html");
    EXPECT_TRUE(outside.empty());
    // Web addresses and "open in browser" leave the window.
    emit help.Browser()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    help.BrowserButton()->click();
    // Fatal, because the lines below index both entries: first the web address, then the page that
    // was on show when the browser button was clicked.
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_EQ(outside[0].toString(), "https://example.org/");
    EXPECT_EQ(outside[1].fileName(), "index.html");
    EXPECT_EQ(help.Browser()->source().fileName(), "index.html");
}

// The help goes beside the main window, on the screen with its title bar: right of it when it
// fits there, else left of it, else against the right edge; never larger than the screen.
TEST(HelpPlacement, BesideTheMainWindowWithItsTitleBarOnTheScreen)
{
    const QRect area(0, 0, 1920, 1040);
    // Left, top, right and bottom. With this frame the 780 x 660 window takes up 788 x 694 on the
    // screen.
    const QMargins frame(4, 30, 4, 4);
    const QSize size(780, 660);
    const struct {
        const char *name;
        QRect area;
        QRect main;
        // Worked out from the frame: to the right of a main window ending at 1000 the inner left
        // is 1000 + 4 = 1004; to the left of one starting at 900 it is 900 - 4 - 780 = 116;
        // against the right edge it is 1920 - 4 - 780 = 1136. A window too low moves up until its
        // frame ends at 1040, and on the 700 x 600 screen the size shrinks to 692 x 566.
        QRect expected; // the window's inner rectangle
    } cases[] = {
        {"room on the right", area, QRect(0, 0, 1000, 800), QRect(1004, 30, 780, 660)},
        {"room on the left only", area, QRect(900, 100, 1000, 800), QRect(116, 130, 780, 660)},
        {"maximised main window", area, area, QRect(1136, 30, 780, 660)},
        {"main window above the screen", area, QRect(0, -50, 1000, 800), QRect(1004, 30, 780, 660)},
        {"main window low on the screen", area, QRect(0, 900, 1000, 800),
         QRect(1004, 1040 - 664, 780, 660)},
        {"screen smaller than the help", QRect(0, 0, 700, 600), QRect(0, 0, 700, 600),
         QRect(4, 30, 692, 566)},
        {"screen beside another", QRect(1920, 0, 1280, 1024), QRect(1920, 0, 400, 300),
         QRect(2324, 30, 780, 660)},
    };
    for (const auto &c : cases) {
        const QRect placed = HelpPlacement(c.area, c.main, size, frame);
        EXPECT_EQ(placed, c.expected) << c.name;
        // Checks the outer rectangle, since the inner one could fit while the title bar or a
        // border falls off the screen.
        EXPECT_TRUE(c.area.contains(placed.marginsAdded(frame))) << c.name;
    }
}

class HelpFromTheMainWindow : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
    }
    void TearDown() override
    {
        // The window goes before the base class cleans up, also when a fatal check left the test
        // early. The language is global and the test ends in English, so it is put back for the
        // tests that follow.
        window.reset();
        GlobalOptions->Taal = 0;
        SettingsTest::TearDown();
    }
    Log log;
    // Holds the address of log, so log must be declared first. The window in turn is given
    // messages and secrets, which is why it is declared after them.
    ScriptedMessages messages{&log};
    FakeSecretStore secrets;
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
};

TEST_F(HelpFromTheMainWindow, F1InADialogShowsItsPageInTheLanguageShown)
{
    for (const int taal : {0, 1}) {
        // Set before the window is created, so that the window is built in this language.
        GlobalOptions->Taal = taal;
        window = std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                               std::vector<std::string>{}, secrets, &messages);
        memo = std::make_unique<TMemoForm>();
        window->SetMemoForm(memo.get());
        window->SetHelpFolder(HelpDir.toStdString());
        std::vector<std::string> opened;
        window->SetDocumentOpener([&](const std::string &target) { opened.push_back(target); });
        ASSERT_TRUE(window->Create());
        window->show();
        const QString language = taal == 0 ? QStringLiteral("nl") : QStringLiteral("en");

        // The dialog has both a parent and a unique_ptr. It must be deleted before the window,
        // which would otherwise delete it as a child and leave the unique_ptr to delete it again.
        auto dialogOwner = std::make_unique<KelvoDialog>(window.get());
        KelvoDialog &dialog = *dialogOwner;
        dialog.setProperty(HelpContextProperty, 310);
        auto *edit = new QLineEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(edit);
        bool shown = false;
        // exec() blocks until the dialog closes, so the steps are queued beforehand and run inside
        // its event loop. If they never ran, shown would stay false and fail the check after
        // exec().
        QTimer::singleShot(0, &dialog, [&] {
            edit->setFocus();
            // The key goes to the edit, which has no help context of its own, so the page must be
            // found through the dialog around it.
            QTest::keyClick(edit, Qt::Key_F1);
            HelpWindow *help = window->Help();
            shown = help != nullptr && help->isVisible();
            if (shown) {
                EXPECT_EQ(QDir::cleanPath(help->Browser()->source().toLocalFile()),
                          HelpDir + language + QStringLiteral("/objecten.html"));
                // On the screen, with room above for its title bar.
                const QRect area = help->screen()->availableGeometry();
                EXPECT_TRUE(area.contains(help->geometry())) << help->geometry().x();
                // geometry() leaves out the window frame, so the height of the title bar is
                // subtracted separately.
                EXPECT_GE(help->geometry().top() -
                              help->style()->pixelMetric(QStyle::PM_TitleBarHeight),
                          area.top());
                // The help rides on the modal dialog, so it can be used while the dialog is open.
                EXPECT_EQ(help->parentWidget(), &dialog);
                SaveScreenshot(*help, QStringLiteral("help_%1_objecten").arg(language));
            }
            // Stands outside the if, because without it exec() would not return when the help
            // failed to appear.
            dialog.reject();
        });
        dialog.exec();
        EXPECT_TRUE(shown) << taal;
        // The dialog gone, the help stays with the main window; no desktop browser was asked.
        ASSERT_NE(window->Help(), nullptr);
        // Had the help remained a child of the dialog, it would be deleted along with it.
        EXPECT_EQ(window->Help()->parentWidget(), window.get());
        EXPECT_TRUE(opened.empty());
        // F1 in the main window: the contents.
        window->Action("HelpAction")->trigger();
        EXPECT_EQ(window->Help()->Browser()->source().fileName(), "index.html");
        // The help open already, F1 in a dialog brings it to the front, active over the dialog.
        bool inFront = false;
        QTimer::singleShot(0, &dialog, [&] {
            dialog.activateWindow();
            // Activation arrives asynchronously from the window system, hence the waits. Their
            // results are dropped because inFront, worked out at the end, decides.
            static_cast<void>(QTest::qWaitFor([&] { return dialog.isActiveWindow(); },
                                              testutil::SafetyNetMs));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_F1);
            HelpWindow *help = window->Help();
            static_cast<void>(QTest::qWaitFor(
                [&] { return QApplication::activeWindow() == help; }, testutil::SafetyNetMs));
            inFront = help->isVisible() && QApplication::activeWindow() == help &&
                      help->parentWidget() == &dialog;
            dialog.reject();
        });
        dialog.exec();
        EXPECT_TRUE(inFront) << taal;
        // First the dialog, then its parent window, and both before the next round builds a window
        // in the other language.
        dialogOwner.reset();
        window.reset();
    }
}

} // namespace
} // namespace kelvo
