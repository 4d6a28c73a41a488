// The program in one language at a time: every window, dialog, message box, menu and tooltip
// the program shows through its main window is opened (each enabled command of the action list,
// which the ribbon and the context menus reach, on a small location with every kind of object,
// before and after a calculation; the context menu of every widget), everything readable in it
// is collected, and each text is checked against the translation file. In English no text may
// hold a word only the Dutch texts use; in Dutch no text may be the English of the toolkit's own
// dialogs or hold a word only the English texts use. Windows added later are found the same way.
// Every window with a help context must have its page, and F1 in it must show that page.

#include "../settings/settings_testutil.h"
#include "dialogs/kelvodialog.h"
#include "locationwindow/fnetwerk.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "screenshot.h"
#include "settings/shellinfo.h"
#include "shell/actionlist.h"
#include "shell/fzelmar.h"
#include "shell/helpwindow.h"
#include "shell/ribbonbar.h"
#include "shell/ribboncommands.h"
#include "shell/vertaalhook.h"
#include "textharvest.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

namespace kelvo {
namespace {

using namespace testutil;

// Words of the test location and of names that stay as they are in both languages.
const QStringList DataWords = {
    QStringLiteral("acme"),  // the customer of the location
    QStringLiteral("kelvo"), // the program
    QStringLiteral("arial"), // a font
    QStringLiteral("xlpe"),  // cable insulation
    QStringLiteral("kln"),   // the location files' extension
    QStringLiteral("kmc"),   // the macro files' extension
    QStringLiteral("walk"),  // the location's file
    // Words English and Dutch share.
    QStringLiteral("per"), QStringLiteral("printer"), QStringLiteral("was"),
    QStringLiteral("export"),
    // The machine's user name; symbols and quantity names of the calculation ("θamb",
    // "I derated").
    QStringLiteral("root"), QStringLiteral("θamb"), QStringLiteral("derated"),
    // The debug window's caption until a macro run names it "Debug".
    QStringLiteral("realmemoform"),
    // Paper sizes the toolkit names in English in every language.
    QStringLiteral("small"), QStringLiteral("statement"),
    // Names in the type library: types and profiles.
    QStringLiteral("warmtebron"), QStringLiteral("meetpunt"), QStringLiteral("papier"),
    QStringLiteral("gordel"), QStringLiteral("gemengd"), QStringLiteral("wiretype"),
    // Words of the library's profile names ("Huishoudens (dag)", "Gemengd net (week en maanden)").
    QStringLiteral("dag"), QStringLiteral("maanden"),
    QStringLiteral("kabels"), // the type library's file, Kabels.xlsx
};

// Commands that end the location or the program, or remove objects: after every other.
bool RunsLast(std::string_view name)
{
    for (std::string_view last :
         {"EditCut", "EditDelete", "FileNewActn", "FileCloseActn", "FileExit", "FileOpen"})
        if (name == last)
            return true;
    return name.find("Verwijder") != std::string_view::npos;
}

class LanguageWalk : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
        RegisterRibbonCommands();
        InstallVertaalHook();
        // The desktop's mail and open commands stand in: the walk sends and opens nothing.
        const std::string bin = Folder("bin");
        for (const char *tool : {"xdg-email", "xdg-open"}) {
            Put(bin + tool, "#!/bin/sh\nexit 0\n");
            std::filesystem::permissions(bin + tool, std::filesystem::perms::owner_all);
        }
        const char *path = std::getenv("PATH");
        oldPath = path != nullptr ? path : "";
        ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
        TranslationPairs pairs = ReadTsFile(QStringLiteral(KELVO_I18N_DIR "/kelvo_en.ts"));
        for (const QFileInfo &tsv : QDir(QStringLiteral(KELVO_I18N_DIR "/en"))
                                        .entryInfoList({QStringLiteral("*.tsv")}, QDir::Files))
            ReadTsvFile(tsv.filePath(), pairs);
        for (const auto &[nl, en] : pairs.Pairs)
            dutchTexts.insert(QString(nl).remove(QLatin1Char('&')));
        dutchWords = OwnWords(pairs, true);
        englishWords = OwnWords(pairs, false);
        qtEnglish = QmSourceTexts(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                                  QStringLiteral("/qtbase_nl.qm"));
        for (const QString &word : DataWords) {
            dutchWords.erase(word);
            englishWords.erase(word);
        }
    }
    void TearDown() override
    {
        closer.stop();
        ::setenv("PATH", oldPath.c_str(), 1);
        window.reset();
        GlobalOptions->Taal = 0;
        SettingsTest::TearDown();
    }

    // The program's main window with its own dialogs, tool windows and message boxes.
    TZelmarForm &Make(int taal)
    {
        GlobalOptions->Taal = taal;
        language = taal == 0 ? QStringLiteral("nl") : QStringLiteral("en");
        window = std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                               std::vector<std::string>{}, secrets);
        memo = std::make_unique<TMemoForm>();
        window->SetMemoForm(memo.get());
        window->SetHelpFolder(std::string(KELVO_SHARE_DIR) + "/kelvo/help/");
        window->SetDocumentOpener([this](const std::string &target) { opened.push_back(target); });
        EXPECT_TRUE(window->Create());
        window->resize(1280, 860);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->Ribbon()->Loaded(); }));
        connect();
        return *window;
    }

    void connect()
    {
        closer.setInterval(15);
        QObject::connect(&closer, &QTimer::timeout, [this] { CloseWhatIsInFront(); });
        closer.start();
    }

    // A modal window or popup in front is read, asked for its help page, photographed and
    // closed as Cancel would close it.
    void CloseWhatIsInFront()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            Read(popup, QStringLiteral("popup"));
            popup->close();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (qobject_cast<QProgressDialog *>(modal) != nullptr)
            return; // it goes by itself
        const int times = ++modalCounts[modal];
        if (times == 1) {
            Read(modal, QStringLiteral("modal"));
            AskHelp(modal);
        }
        ASSERT_LT(times, 50) << "a window that will not close: "
                             << modal->windowTitle().toStdString();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (QAbstractButton *escape = box->escapeButton()) {
                escape->click();
                return;
            }
            const QList<QAbstractButton *> buttons = box->buttons();
            if (!buttons.isEmpty()) {
                buttons.back()->click();
                return;
            }
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
            return;
        }
        modal->close();
    }

    // F1 in a window with a help context shows the page of that context.
    void AskHelp(QWidget *modal)
    {
        const int context = HelpContextOf(modal);
        if (context == 0)
            return;
        contexts.insert(context);
        QTest::keyClick(modal, Qt::Key_F1);
        QApplication::processEvents();
        HelpWindow *help = window->findChild<HelpWindow *>();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (help == nullptr)
                help = qobject_cast<HelpWindow *>(top);
        const QString expected = QString::fromStdString(HelpPageFor(
            ReadHelpTopics(window->HelpFolder()), HelpContext, context, language.toStdString()));
        if (help == nullptr || !help->isVisible()) {
            ADD_FAILURE() << "F1 showed no help for " << modal->windowTitle().toStdString();
            return;
        }
        EXPECT_EQ(QDir::cleanPath(help->Browser()->source().toLocalFile()),
                  QDir::cleanPath(expected))
            << "F1 in " << modal->windowTitle().toStdString() << " (" << context << ")";
        Read(help, QStringLiteral("help"));
        help->close();
    }

    void Read(QWidget *w, const QString &how)
    {
        const QString name = w->objectName().isEmpty()
                                 ? QString::fromLatin1(w->metaObject()->className())
                                 : w->objectName();
        if (auto *menu = qobject_cast<QMenu *>(w))
            harvest.Menu(menu, how + QLatin1Char('/') + name);
        else
            harvest.Window(w, how);
        if (int context = HelpContextOf(w); context != 0)
            contexts.insert(context);
        for (QWidget *child : w->findChildren<QWidget *>())
            if (int context = child->property(HelpContextProperty).toInt(); context != 0)
                contexts.insert(context);
        const QString shot = QStringLiteral("walk_%1_%2").arg(language, name);
        if (shots.insert(shot).second && qobject_cast<QMenu *>(w) == nullptr)
            SaveScreenshot(*w, shot);
    }

    // Windows the program shows beside the main window (tool windows, viewers, help).
    void ReadOtherWindows()
    {
        QApplication::processEvents();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top == window.get() || !top->isVisible() || top->isModal() ||
                qobject_cast<QMenu *>(top) != nullptr)
                continue;
            Read(top, QStringLiteral("window"));
            top->close();
        }
    }

    void WaitForCalculations()
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (LocationWindow *child : window->ChildWindows())
                    if (child->IsCalculating())
                        return false;
                return true;
            },
            600000));
    }

    void Trigger(const std::string &name)
    {
        QAction *action = window->Action(name);
        if (action == nullptr || !action->isEnabled() || !action->isVisible())
            return;
        if (QAction *all = window->Action("SelecteerAllesAction");
            all != nullptr && all->isEnabled())
            all->trigger();
        action->trigger();
        QApplication::processEvents();
        WaitForCalculations();
        ReadOtherWindows();
        harvest.Window(window.get(), QStringLiteral("main after ") + QString::fromStdString(name));
    }

    // The context menu of every widget of the main window (the location window's drawing and
    // sheet tabs, the ribbon's fields).
    void ContextMenus()
    {
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->isWindow())
                continue;
            const QPoint centre = w->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Mouse, centre, w->mapToGlobal(centre));
            QApplication::sendEvent(w, &event);
            QApplication::processEvents();
        }
        ReadOtherWindows();
    }

    // Every popup of the main window, read as it will be shown.
    void Popups()
    {
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->isWindow() && qobject_cast<QMenu *>(w) == nullptr)
                harvest.Window(w, QStringLiteral("popup"));
    }

    void Walk(const std::string &sample)
    {
        const std::string file = Folder("werk") + "walk.kln";
        std::filesystem::copy_file(sample, file);
        harvest.Window(window.get(), QStringLiteral("main"));
        Popups();
        ASSERT_TRUE(window->Controller().OpenInNewWindow(file));
        QApplication::processEvents();
        std::vector<std::string> first;
        std::vector<std::string> last;
        for (const ActionDef &def : MainWindowActions())
            (RunsLast(def.Name) ? last : first).emplace_back(def.Name);
        // Each command before the calculation and after it, then those that end things.
        for (const std::string &name : first)
            Trigger(name);
        ContextMenus();
        Trigger("BerekenenTemperatuurAction");
        for (const std::string &name : first)
            Trigger(name);
        ContextMenus();
        for (const std::string &name : last)
            Trigger(name);
        ReadOtherWindows();
    }

    // The texts that hold a word of the other language, one per line.
    QString Mixed(bool english) const
    {
        QString report;
        std::set<QString> reported;
        for (const ShownText &t : harvest.Texts()) {
            QStringList found;
            // A text of the program's own Dutch is Dutch, whatever the toolkit calls it.
            if (!english && dutchTexts.contains(QString(t.Text).remove(QLatin1Char('&'))))
                continue;
            if (!english && qtEnglish.contains(QString(t.Text).remove(QLatin1Char('&'))))
                found << QStringLiteral("(the toolkit's English)");
            for (const QString &w : WordsOf(t.Text))
                if ((english ? dutchWords : englishWords).contains(w))
                    found << w;
            if (found.isEmpty() || !reported.insert(t.Text).second)
                continue;
            report += t.Where + QStringLiteral(": \"") + t.Text + QStringLiteral("\" [") +
                      found.join(QLatin1Char(' ')) + QStringLiteral("]\n");
        }
        return report;
    }

    // Every help context seen has its page in both languages.
    void ContextsHavePages() const
    {
        const HelpTopics topics = ReadHelpTopics(window->HelpFolder());
        for (int context : contexts) {
            EXPECT_TRUE(topics.Pages.contains(context)) << "no help page for context " << context;
            for (const char *lang : {"nl", "en"}) {
                const std::string page = HelpPageFor(topics, HelpContext, context, lang);
                EXPECT_TRUE(std::filesystem::exists(page)) << page;
            }
        }
    }

    std::set<QString> dutchWords;
    std::set<QString> englishWords;
    std::set<QString> qtEnglish;
    std::set<QString> dutchTexts;
    std::string oldPath;
    QString language;
    TextHarvest harvest;
    QTimer closer;
    std::map<QWidget *, int> modalCounts;
    std::set<int> contexts;
    std::set<QString> shots;
    std::vector<std::string> opened;
    FakeSecretStore secrets;
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
};

TEST_F(LanguageWalk, EnglishEverywhere)
{
    Make(1);
    ASSERT_TRUE(window->EnglishLoaded());
    Walk(KELVO_TEST_DATA_DIR "/shell/walk.kln");
    EXPECT_GT(harvest.Texts().size(), 500u);
    const QString mixed = Mixed(true);
    EXPECT_TRUE(mixed.isEmpty()) << "Dutch in English:\n" << mixed.toStdString();
    ContextsHavePages();
}

TEST_F(LanguageWalk, DutchEverywhere)
{
    ASSERT_FALSE(qtEnglish.empty()) << "qtbase_nl.qm (qt6-translations-l10n) is not installed";
    Make(0);
    ASSERT_FALSE(window->EnglishLoaded());
    Walk(KELVO_TEST_DATA_DIR "/shell/walk.kln");
    EXPECT_GT(harvest.Texts().size(), 500u);
    const QString mixed = Mixed(false);
    EXPECT_TRUE(mixed.isEmpty()) << "English in Dutch:\n" << mixed.toStdString();
    ContextsHavePages();
}

} // namespace
} // namespace kelvo
