// The program in one language at a time: every window, dialog, message box, menu and tooltip
// the program shows through its main window is opened (each enabled command of the action list,
// which the ribbon and the context menus reach, on a small location with every kind of object,
// before and after a calculation, then the commands that location does not offer on a sample
// whose circuits heat each other; the context menu of every widget; the macro editor's own
// commands with a macro that asks, writes, debugs and fails; the debug window; a file that
// cannot be saved and a settings file refused at start-up), everything readable in it is
// collected, and each text is checked against the translation file. In English no text may
// hold a word only the Dutch texts use; in Dutch no text may be the English of the toolkit's own
// dialogs or hold a word only the English texts use, and dates and the numbers of charts are
// written as a Dutch reader reads them. Windows added later are found the same way.
// Every window of the program has a help context with its page in both languages, F1 in it shows
// that page, and no window is narrower than its title.

#include "../settings/settings_testutil.h"
#include "dialogs/kelvodialog.h"
#include "locationwindow/fnetwerk.h"
#include "macroui/fmacro.h"
#include "macroui/macrotextedit.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "screenshot.h"
#include "settings/meminifiles.h"
#include "settings/shellinfo.h"
#include "shell/actionlist.h"
#include "shell/fzelmar.h"
#include "shell/helpwindow.h"
#include "shell/mainports.h"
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
#include <QCategoryAxis>
#include <QChartView>
#include <QColorDialog>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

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
    QStringLiteral("per"),
    QStringLiteral("printer"),
    QStringLiteral("was"),
    QStringLiteral("export"),
    // The machine's user name; symbols and quantity names of the calculation ("θamb",
    // "I derated").
    QStringLiteral("root"),
    QStringLiteral("θamb"),
    QStringLiteral("derated"),
    // The debug window's caption until a macro run names it "Debug".
    QStringLiteral("realmemoform"),
    // Paper sizes the toolkit names in English in every language.
    QStringLiteral("small"),
    QStringLiteral("statement"),
    // Names in the type library: types and profiles.
    QStringLiteral("warmtebron"),
    QStringLiteral("meetpunt"),
    QStringLiteral("papier"),
    QStringLiteral("gordel"),
    QStringLiteral("gemengd"),
    QStringLiteral("wiretype"),
    // Words of the library's profile names ("Huishoudens (dag)", "Gemengd net (week en maanden)").
    QStringLiteral("dag"),
    QStringLiteral("maanden"),
    QStringLiteral("kabels"), // the type library's file, Kabels.xlsx
    // The statement of the walk's macro that fails, quoted in the message of its line; the
    // Booleans of a comparison of two locations, "True" and "False" in every language.
    QStringLiteral("divide"),
    QStringLiteral("true"),
    QStringLiteral("false"),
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
        // A macro of the recent list that is gone, and a settings file read at start-up that is
        // refused: both are told in a message box.
        RecentMacros = {{Folder("werk") + "verdwenen.kmc", 0}};
        Put(Folder("werk") + "kelvo.set",
            "[Rest]\nLang=" + std::string(MaxIniLineBytes + 1, 'x') + "\n");
        IniLoadProblems().clear();
        const TMemIniFile refused(Folder("werk") + "kelvo.set");
    }
    void TearDown() override
    {
        closer.stop();
        ::setenv("PATH", oldPath.c_str(), 1);
        window.reset();
        RecentMacros.clear();
        IniLoadProblems().clear();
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
        connect();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->Ribbon()->Loaded(); }));
        // The start-up's messages come once the ribbon is there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return IniLoadProblems().empty(); }));
        return *window;
    }

    void connect()
    {
        closer.setInterval(15);
        QObject::connect(&closer, &QTimer::timeout, [this] { CloseWhatIsInFront(); });
        closer.start();
    }

    // A modal window or popup in front is read, asked for its help page, photographed and
    // closed as Cancel would close it. A save dialog is answered once with a file that cannot
    // be written, a print dialog with a PDF file; the macro editor is driven first.
    void CloseWhatIsInFront()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            Read(popup, QStringLiteral("popup"));
            popup->close();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible() || driving.contains(modal))
            return;
        if (qobject_cast<QProgressDialog *>(modal) != nullptr)
            return; // it goes by itself
        // A window kept for the run shows other texts at another time (the text viewer), and a
        // new box may take the place of one gone: each is read once per title and text.
        auto *asBox = qobject_cast<QMessageBox *>(modal);
        const int times =
            ++modalCounts[{modal, modal->windowTitle() + QLatin1Char('\n') +
                                      (asBox != nullptr ? asBox->text() : QString())}];
        if (times == 1) {
            Read(modal, QStringLiteral("modal"));
            AskHelp(modal);
            if (auto *editor = qobject_cast<TMacroForm *>(modal)) {
                driving.insert(modal);
                QTimer::singleShot(0, editor, [this, editor] { DriveMacroEditor(*editor); });
                return;
            }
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
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            // A name below a file, which no one can write. The dialog may ask first: it
            // accepts from the event loop, where its question is answered like every other box.
            if (files->acceptMode() == QFileDialog::AcceptSave &&
                answered.insert(files->windowTitle()).second) {
                files->selectFile(QString::fromStdString(Folder("werk")) +
                                  QStringLiteral("walk.kln/walk"));
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
                return;
            }
        }
        if (auto *print = qobject_cast<QPrintDialog *>(modal)) {
            // Accepted with the dialog's PDF file as printer, so that the preview and the
            // printing behind it are reached; never sent to a real printer.
            auto *printers = print->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *file = print->findChild<QLineEdit *>(QStringLiteral("filename"));
            const int pdf = printers != nullptr
                                ? printers->findText(QStringLiteral("PDF"), Qt::MatchContains)
                                : -1;
            if (pdf >= 0 && file != nullptr) {
                printers->setCurrentIndex(pdf);
                file->setText(QString::fromStdString(Folder("werk")) + QStringLiteral("walk.pdf"));
                QMetaObject::invokeMethod(print, "accept", Qt::QueuedConnection);
            } else {
                print->reject();
            }
            return;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
            return;
        }
        modal->close();
    }

    // The macro editor's own commands, with a macro that fails its check, then one that writes
    // output, a debug line, fails a line and asks the user; the debug window it opens; a save
    // that fails, the question about unsaved text, the open dialog and a recent macro that is
    // gone. The boxes and windows they show are read by CloseWhatIsInFront.
    void DriveMacroEditor(TMacroForm &editor)
    {
        MacroTextEdit *text = editor.Editor();
        text->setFocus();
        text->setPlainText(QStringLiteral("END\n"));
        editor.Action("RunAction")->trigger();
        text->setPlainText(QStringLiteral("SET(x, 3)\nTEXT('walk ', x)\nDEBUG('walk ', x)\n"
                                          "DIVIDE(x, 0)\nINPUT(x, 'walk')\n"));
        editor.Action("RunAction")->trigger();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("RealMemoForm") && top->isVisible())
                DriveDebugWindow(*top);
        editor.Action("FileSaveAs1")->trigger();
        editor.Action("FileNewAction")->trigger();
        text->document()->setModified(false);
        editor.Action("FileOpenAction")->trigger();
        emit editor.Ribbon()->recentSelected(RibbonVerb::Execute, 0);
        editor.Action("ReplaceAction")->trigger();
        ReadOtherWindows();
        text->document()->setModified(false);
        driving.erase(&editor);
        static_cast<QDialog &>(editor).reject();
    }

    // The debug window: read, asked for help, and its open and save buttons pressed (the save
    // goes to a file that cannot be written).
    void DriveDebugWindow(QWidget &debug)
    {
        Read(&debug, QStringLiteral("window"));
        AskHelp(&debug);
        for (const char *name : {"OpenToolButton", "SaveToolButton"})
            if (auto *button = debug.findChild<QToolButton *>(QString::fromLatin1(name)))
                button->click();
    }

    // F1 in a window with a help context shows the page of that context; a window of the
    // program without one is noted.
    void AskHelp(QWidget *modal)
    {
        const int context = HelpContextOf(modal);
        if (context == 0) {
            if (!OwnDialogOfTheToolkit(modal))
                withoutHelp.insert(QString::fromLatin1(modal->metaObject()->className()) +
                                   QStringLiteral(" \"") + modal->windowTitle() + QLatin1Char('"'));
            return;
        }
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
                  QDir::cleanPath(expected.section(QLatin1Char('#'), 0, 0)))
            << "F1 in " << modal->windowTitle().toStdString() << " (" << context << ")";
        Read(help, QStringLiteral("help"));
        help->close();
    }

    // Message boxes carry a help context only where they offer Help; the toolkit's own file,
    // font, colour and progress windows have none.
    static bool OwnDialogOfTheToolkit(const QWidget *w)
    {
        return qobject_cast<const QMessageBox *>(w) != nullptr ||
               qobject_cast<const QFileDialog *>(w) != nullptr ||
               qobject_cast<const QFontDialog *>(w) != nullptr ||
               qobject_cast<const QColorDialog *>(w) != nullptr ||
               qobject_cast<const QProgressDialog *>(w) != nullptr ||
               qobject_cast<const HelpWindow *>(w) != nullptr;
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
        if (qobject_cast<QMenu *>(w) == nullptr && w->isWindow()) {
            TitleFits(*w);
            ChartNumbers(*w);
            if (auto *files = qobject_cast<QFileDialog *>(w))
                FileDates(*files);
        }
    }

    // The title bar shows the whole title: the window is at least as wide as the title in bold
    // with room for an icon and the buttons.
    void TitleFits(const QWidget &w)
    {
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(w.windowTitle()) + 100;
        if (!w.windowTitle().isEmpty() && w.width() < needed)
            cutTitles.insert(QStringLiteral("\"%1\": %2 pixels wide, %3 needed")
                                 .arg(w.windowTitle())
                                 .arg(w.width())
                                 .arg(needed));
    }

    // A number on a chart's axis reads, for a reader of the language shown, as the value it
    // stands at ("1,100" at 1100 is 1.1 to a Dutch reader).
    void ChartNumbers(const QWidget &w)
    {
        const QLocale reader(language == QStringLiteral("nl") ? QLocale::Dutch : QLocale::English);
        for (const QChartView *view : w.findChildren<QChartView *>()) {
            if (view->chart() == nullptr)
                continue;
            for (QAbstractAxis *axis : view->chart()->axes()) {
                auto *categories = qobject_cast<QCategoryAxis *>(axis);
                if (categories == nullptr)
                    continue;
                for (const QString &label : categories->categoriesLabels()) {
                    QString number = label;
                    number.remove(QChar(0x200B)).remove(QLatin1Char(' '));
                    bool ok = false;
                    const double read = reader.toDouble(number, &ok);
                    const double value = categories->endValue(label);
                    if (ok && std::abs(read - value) > 1e-6 * std::max(1.0, std::abs(value)))
                        misreadNumbers.insert(QStringLiteral("%1: \"%2\" stands at %3")
                                                  .arg(w.windowTitle(), number)
                                                  .arg(value));
                }
            }
        }
    }

    // The files' dates of a file dialog in the language's own form: in Dutch a date the Dutch
    // short form reads.
    void FileDates(QFileDialog &dialog)
    {
        if (language != QStringLiteral("nl") || datesSeen)
            return;
        auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        if (view == nullptr || view->model() == nullptr)
            return;
        dialog.setDirectory(QString::fromStdString(Folder("werk")));
        // A dialog whose filter lists nothing here leaves the dates to a later one; the walk
        // fails when none showed any.
        (void)QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }, 3000);
        const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
            const QString date =
                view->model()->index(r, 3, view->rootIndex()).data(Qt::DisplayRole).toString();
            if (date.isEmpty())
                continue;
            datesSeen = true;
            if (!dutch.toDateTime(date, QLocale::ShortFormat).isValid())
                foreignDates.insert(date);
        }
    }

    // Windows the program shows beside the main window (tool windows, viewers, help).
    void ReadOtherWindows()
    {
        QApplication::processEvents();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top == window.get() || !top->isVisible() || top->isModal() ||
                qobject_cast<QMenu *>(top) != nullptr || driving.contains(top))
                continue;
            Read(top, QStringLiteral("window"));
            if (QApplication::activeModalWidget() == nullptr)
                AskHelp(top);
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

    // Runs the command, when it is offered, on every object of the location.
    void Trigger(const std::string &name)
    {
        QAction *action = window->Action(name);
        if (action == nullptr || !action->isEnabled() || !action->isVisible())
            return;
        ran.insert(name);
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
        // Each command before the calculation and after it.
        for (const std::string &name : first)
            Trigger(name);
        ContextMenus();
        Trigger("BerekenenTemperatuurAction");
        for (const std::string &name : first)
            Trigger(name);
        ContextMenus();
        // The commands the first location does not offer (the analyses of one circuit, the
        // heat map) on a location of one circuit in the ground.
        const std::string second = Folder("tweede") + "walk.kln";
        std::filesystem::copy_file(KELVO_TEST_DATA_DIR "/shell/walk_een.kln", second);
        ASSERT_TRUE(window->Controller().OpenInNewWindow(second));
        QApplication::processEvents();
        Trigger("BerekenenTemperatuurAction");
        for (const std::string &name : first)
            if (!ran.contains(name))
                Trigger(name);
        // Then those that end things.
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
                EXPECT_TRUE(std::filesystem::exists(page.substr(0, page.find('#')))) << page;
            }
        }
    }

    // What the walk found besides mixed words, one finding per line.
    static QString Lines(const std::set<QString> &found)
    {
        QString lines;
        for (const QString &line : found)
            lines += line + QLatin1Char('\n');
        return lines;
    }

    // The checks every walk ends with.
    void Verdicts(bool english)
    {
        EXPECT_GT(harvest.Texts().size(), 500u);
        const QString mixed = Mixed(english);
        EXPECT_TRUE(mixed.isEmpty())
            << (english ? "Dutch in English:\n" : "English in Dutch:\n") << mixed.toStdString();
        ContextsHavePages();
        EXPECT_TRUE(withoutHelp.empty()) << "windows without a help context:\n"
                                         << Lines(withoutHelp).toStdString();
        EXPECT_TRUE(cutTitles.empty()) << "titles cut off:\n" << Lines(cutTitles).toStdString();
        EXPECT_TRUE(misreadNumbers.empty()) << "chart numbers a reader of the language misreads:\n"
                                            << Lines(misreadNumbers).toStdString();
        EXPECT_TRUE(foreignDates.empty()) << "file dates not in the language's form:\n"
                                          << Lines(foreignDates).toStdString();
        // The windows the walk must have met: the macro editor's and the analyses'.
        for (const char *shot : {"MacroForm", "RealMemoForm", "MacroInputForm", "TPreviewForm",
                                 "TCyclischForm", "TNoodstroomForm", "TStapbelastingForm",
                                 "TGevoeligheidsForm", "TTweeSchillenForm", "TKruisendeForm"})
            EXPECT_TRUE(SeenWindowNamed(QString::fromLatin1(shot))) << shot;
    }

    bool SeenWindowNamed(const QString &name) const
    {
        for (const QString &shot : shots)
            if (shot.endsWith(QLatin1Char('_') + name))
                return true;
        return false;
    }

    std::set<QString> dutchWords;
    std::set<QString> englishWords;
    std::set<QString> qtEnglish;
    std::set<QString> dutchTexts;
    std::string oldPath;
    QString language;
    TextHarvest harvest;
    QTimer closer;
    std::map<std::pair<QWidget *, QString>, int> modalCounts;
    std::set<QWidget *> driving;
    std::set<QString> answered;
    std::set<std::string> ran;
    std::set<int> contexts;
    std::set<QString> shots;
    std::set<QString> withoutHelp;
    std::set<QString> cutTitles;
    std::set<QString> misreadNumbers;
    std::set<QString> foreignDates;
    bool datesSeen = false;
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
    Verdicts(true);
}

TEST_F(LanguageWalk, DutchEverywhere)
{
    ASSERT_FALSE(qtEnglish.empty()) << "qtbase_nl.qm (qt6-translations-l10n) is not installed";
    Make(0);
    ASSERT_FALSE(window->EnglishLoaded());
    Walk(KELVO_TEST_DATA_DIR "/shell/walk.kln");
    Verdicts(false);
    EXPECT_TRUE(datesSeen) << "no file dialog showed a file's date";
}

} // namespace
} // namespace kelvo
