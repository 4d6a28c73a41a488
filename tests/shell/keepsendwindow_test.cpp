// The program's main window with its own dialogs: the hyperlink and variable editors, mail
// through a stand-in xdg-email on PATH, an upload to an FTP server of the test's own, the
// location and result exports, the comparison of two open locations, the field dump by its
// shortcut and the timed backup, each reached through the main window's actions as a user
// reaches them.

#include "../dialogs/dialogtest.h"
#include "../settings/settings_testutil.h"
#include "dialogs/fcircuit.h"
#include "dialogs/fftp.h"
#include "dialogs/fhyperlink.h"
#include "dialogs/fvariabelen.h"
#include "editing/locationcontroller.h"
#include "editing/sheetview.h"
#include "ftpserver.h"
#include "locationwindow/fexportinstellingen.h"
#include "locationwindow/fnetwerk.h"
#include "locationwindow/sendservices.h"
#include "modal.h"
#include "model/calcutils.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "reports/exporteren.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace kelvo {
namespace {

using namespace testutil;

// Runs act on the first modal window of type T that shows (once); the test's own safety net
// closes any other that stays. Polling only waits for the window; no verdict depends on time.
class WhenModal {
public:
    template <typename T> explicit WhenModal(std::function<void(T &)> act)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this, act] {
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                m_timer.stop();
                ++Shown;
                act(*dialog);
            }
        });
        m_timer.start();
    }
    int Shown = 0;

private:
    QTimer m_timer;
};

void ClickButton(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    for (auto *box : dialog.findChildren<QDialogButtonBox *>()) {
        if (QPushButton *button = box->button(which)) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no such button";
}

class KeepSendWindowTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
        GlobalOptions->Taal = 0;
        GlobalOptions->Dir_Temp = Folder("export");
        GlobalOptions->Dir_Backup = Folder("reserve");
        RegisterRibbonCommands();
        InstallVertaalHook();
        TimedBackupFiles.clear();
        FtpTarget = TFtpTarget{};
        keptExport = GlobalExportInstellingen;
    }
    void TearDown() override
    {
        window.reset();
        memo.reset();
        TimedBackupFiles.clear();
        FtpTarget = TFtpTarget{};
        GlobalExportInstellingen = keptExport;
        SettingsTest::TearDown();
    }
    // ownBoxes: the program's own message boxes in place of the scripted ones.
    TZelmarForm &Make(bool ownBoxes = false)
    {
        window = std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                               std::vector<std::string>{}, secrets,
                                               ownBoxes ? nullptr : &messages);
        memo = std::make_unique<TMemoForm>();
        window->SetMemoForm(memo.get());
        window->SetDocumentOpener([this](const std::string &target) { opened.push_back(target); });
        window->SendServices().Mail.WaitMilliseconds = 10 * 60 * 1000; // the stand-in always ends
        EXPECT_TRUE(window->Create());
        window->resize(1200, 800);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), SafetyNetMs));
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->Ribbon()->Loaded(); }, SafetyNetMs));
        return *window;
    }
    // A copy of a sample location opened in a new window.
    LocationController &Open(const std::string &sample, const std::string &as = "")
    {
        const std::string file = Folder("werk") + (as.empty() ? sample : as);
        std::filesystem::copy_file(KELVO_EXAMPLES_DIR "/" + sample, file,
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(window->Controller().OpenInNewWindow(file));
        auto *child = dynamic_cast<NetwerkformWindow *>(window->ActiveChild());
        EXPECT_NE(child, nullptr);
        QTest::qWait(20);
        return child->Form()->Controller();
    }
    QAction *Action(const char *name) { return window->Action(name); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto &box : messages.Boxes)
            texts.push_back(box.Text);
        return texts;
    }

    ScriptedMessages messages;
    FakeSecretStore secrets;
    std::vector<std::string> opened;
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
    TExportInstellingen keptExport;
};

TEST_F(KeepSendWindowTest, HyperlinksAndVariablesThroughTheirEditors)
{
    Make();
    LocationController &c = Open("enkel_circuit_in_grond.kln");
    ASSERT_TRUE(Action("FileHyperlinksAction")->isEnabled());
    ASSERT_TRUE(Action("FileVariabelenAction")->isEnabled());
    // The application menu's drop-downs that hold them, and the send and compare commands, are
    // on in the ribbon too.
    EXPECT_TRUE(Action("PrepareActn")->isEnabled());
    for (int id : {38, 46, 47, 143, 166, 167, 168})
        EXPECT_TRUE(window->Ribbon()->Enabled(id)) << id;

    WhenModal links(std::function<void(THyperlinkForm &)>([](THyperlinkForm &dialog) {
        auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("HyperlinkGrid"));
        const int last = grid->rowCount() - 1;
        grid->item(last, 0)->setText(QStringLiteral("Tekening"));
        grid->item(last, 1)->setText(QStringLiteral("/data/trace.pdf"));
        SaveScreenshot(dialog, QStringLiteral("programma_hyperlinks"));
        ClickButton(dialog, QDialogButtonBox::Ok);
    }));
    Action("FileHyperlinksAction")->trigger();
    EXPECT_EQ(links.Shown, 1);
    EXPECT_EQ(c.Netwerk->Hyperlinks, TStringList{"Tekening=/data/trace.pdf"});
    EXPECT_TRUE(c.Modified);
    ASSERT_TRUE(Action("EditUndo")->isEnabled());

    // Cancel changes nothing and leaves no undo step.
    WhenModal cancelled(std::function<void(TVariabelenForm &)>([](TVariabelenForm &dialog) {
        auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("VariabelenGrid"));
        grid->item(0, 0)->setText(QStringLiteral("PROJECT"));
        ClickButton(dialog, QDialogButtonBox::Cancel);
    }));
    const std::size_t steps = c.UndoSessions.size();
    Action("FileVariabelenAction")->trigger();
    EXPECT_EQ(cancelled.Shown, 1);
    EXPECT_TRUE(c.Netwerk->Variabelen.empty());
    EXPECT_EQ(c.UndoSessions.size(), steps);

    WhenModal variables(std::function<void(TVariabelenForm &)>([](TVariabelenForm &dialog) {
        auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("VariabelenGrid"));
        grid->item(0, 0)->setText(QStringLiteral("PROJECT"));
        grid->item(0, 1)->setText(QStringLiteral("Noordring"));
        ClickButton(dialog, QDialogButtonBox::Ok);
    }));
    Action("FileVariabelenAction")->trigger();
    EXPECT_EQ(c.Netwerk->Variabelen, TStringList{"PROJECT=Noordring"});
    Action("EditUndo")->trigger();
    EXPECT_TRUE(c.Netwerk->Variabelen.empty());
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

// A stand-in for xdg-email first on PATH: it writes its arguments, one a line, and ends with the
// code in the file "exitcode" beside it.
class StandInMail {
public:
    explicit StandInMail(const std::string &folder) : m_folder(folder)
    {
        WriteFile(folder + "xdg-email", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + folder +
                                            "arguments\"\nexit $(cat \"" + folder +
                                            "exitcode\")\n");
        ::chmod((folder + "xdg-email").c_str(), 0755);
        SetExitCode(0);
        const char *path = std::getenv("PATH");
        m_oldPath = path != nullptr ? path : "";
        ::setenv("PATH", (folder + ":" + m_oldPath).c_str(), 1);
    }
    ~StandInMail() { ::setenv("PATH", m_oldPath.c_str(), 1); }
    void SetExitCode(int code) { WriteFile(m_folder + "exitcode", std::to_string(code) + "\n"); }
    std::string Arguments() const { return ReadFile(m_folder + "arguments"); }

private:
    std::string m_folder;
    std::string m_oldPath;
};

TEST_F(KeepSendWindowTest, MailStartsXdgEmailWithTheCopyAttached)
{
    StandInMail mail(Folder("bin"));
    Make();
    Open("enkel_circuit_in_grond.kln", "Kabeltracé.kln");
    ASSERT_TRUE(Action("FileVerzendenAction")->isEnabled());
    EXPECT_TRUE(Action("SendActn")->isEnabled());
    Action("FileVerzendenAction")->trigger();
    const std::string args = mail.Arguments();
    const auto lines = QString::fromStdString(args).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4) << args;
    EXPECT_EQ(lines[0], QStringLiteral("--subject"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Kabeltracé "))) << args;
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(".kln"))) << args;
    EXPECT_EQ(lines[2], QStringLiteral("--attach"));
    EXPECT_EQ(lines[3], QString::fromStdString(Folder("export")) + lines[1]);
    EXPECT_TRUE(std::filesystem::exists(lines[3].toStdString()));
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;

    // A mail program that fails: said, and the copy stays.
    mail.SetExitCode(3);
    Action("FileVerzendenAction")->trigger();
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text.rfind("Het e-mailprogramma kan niet worden gestart.\nDe kopie "
                                           "is opgeslagen als " +
                                               Folder("export"),
                                           0),
              0u)
        << messages.Boxes[0].Text;
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::Cancel);

    // No xdg-email at all: said the same way, with the reason.
    window->SendServices().Mail.Program = QStringLiteral("kelvo-geen-xdg-email");
    Action("FileVerzendenAction")->trigger();
    ASSERT_EQ(messages.Boxes.size(), 2u);
    EXPECT_NE(messages.Boxes[1].Text.find(
                  "\nkelvo-geen-xdg-email is niet gevonden of kan niet worden gestart."),
              std::string::npos)
        << messages.Boxes[1].Text;
}

// A mail program whose failure comes only after a while is still told: the port waits for
// the end of xdg-email (up to 30 s; here the stand-in is let go while it waits).
TEST_F(KeepSendWindowTest, AMailProgramThatFailsLateIsTold)
{
    const std::string bin = Folder("bin");
    const std::string go = bin + "go";
    WriteFile(bin + "xdg-email", "#!/bin/sh\nwhile [ ! -e \"" + go +
                                     "\" ]; do sleep 0.02; done\necho 'xdg-email: no method "
                                     "available' >&2\nexit 3\n");
    ::chmod((bin + "xdg-email").c_str(), 0755);
    Make();
    window->SendServices().Mail.Program = QString::fromStdString(bin + "xdg-email");
    window->SendServices().Mail.WaitMilliseconds = XdgMailPort().WaitMilliseconds;
    EXPECT_GE(window->SendServices().Mail.WaitMilliseconds, 30000);
    Open("enkel_circuit_in_grond.kln", "Laat.kln");
    QTimer::singleShot(200, [&] { WriteFile(go, ""); });
    Action("FileVerzendenAction")->trigger();
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text.rfind("Het e-mailprogramma kan niet worden gestart.\nDe kopie "
                                           "is opgeslagen als " +
                                               Folder("export") + "Laat ",
                                           0),
              0u)
        << messages.Boxes[0].Text;
    EXPECT_NE(messages.Boxes[0].Text.find("no method available"), std::string::npos);
}

// The box's button that shows and hides its details.
QAbstractButton *DetailsButton(QMessageBox &box)
{
    for (QAbstractButton *button : box.buttons()) {
        if (box.buttonRole(button) == QMessageBox::ActionRole) {
            return button;
        }
    }
    return nullptr;
}

// A desktop without a mail program: xdg-email tries one browser after another, says so for each,
// and ends with what came of it. The box says in three lines that the mail program did not
// start, where the copy is and the helper's last line; all it said is behind "Details".
// Reached as the user does: "Bestand", "Verzenden", "Per e-mail".
TEST_F(KeepSendWindowTest, AMailProgramThatIsNotThereIsToldInASentence)
{
    const std::string bin = Folder("bin");
    const char *tried[] = {"x-www-browser", "firefox",     "iceweasel", "seamonkey",
                           "mozilla",       "epiphany",    "konqueror", "chromium",
                           "google-chrome", "www-browser", "links2",    "elinks",
                           "links",         "lynx",        "w3m"};
    std::string script = "#!/bin/sh\necho 'grep: /usr/share/applications//: Is a directory' >&2\n";
    for (int round = 0; round < 2; ++round) {
        for (const char *program : tried) {
            script +=
                "echo \"/usr/bin/xdg-open: 882: " + std::string(program) + ": not found\" >&2\n";
        }
    }
    const std::string last = "xdg-email: no method available for opening 'mailto:?subject=x'";
    script += "echo \"" + last + "\" >&2\nexit 3\n";
    WriteFile(bin + "xdg-email", script);
    ::chmod((bin + "xdg-email").c_str(), 0755);
    Make(true);
    window->SendServices().Mail.Program = QString::fromStdString(bin + "xdg-email");
    Open("enkel_circuit_in_grond.kln", "Kabeltracé.kln");

    QString text;
    QString details;
    bool detailsHidden = false;
    bool detailsShown = false;
    testutil::WhenModal<QMessageBox>([&](QMessageBox &box) {
        text = box.text();
        details = box.detailedText();
        auto *area = box.findChild<QTextEdit *>();
        detailsHidden = area == nullptr || !area->isVisible();
        SaveScreenshot(box, QStringLiteral("melding_email_niet_gestart"));
        QAbstractButton *more = DetailsButton(box);
        ASSERT_NE(more, nullptr);
        QTest::mouseClick(more, Qt::LeftButton);
        area = box.findChild<QTextEdit *>();
        ASSERT_NE(area, nullptr);
        detailsShown = area->isVisible() && area->toPlainText() == details;
        SaveScreenshot(box, QStringLiteral("melding_email_niet_gestart_details"));
        ClickCaptioned(box, QStringLiteral("OK"));
    });
    // "Bestand" opens the application menu; "Verzenden" drops its menu down, which runs until
    // "Per e-mail" is clicked in it.
    QTest::mouseClick(window->Ribbon()->ApplicationButton(), Qt::LeftButton);
    RibbonApplicationMenu *menu = window->Ribbon()->ApplicationMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, SafetyNetMs));
    auto *send = menu->findChild<QToolButton *>(QStringLiteral("MenuButton168"));
    ASSERT_NE(send, nullptr);
    ASSERT_NE(send->menu(), nullptr);
    QTimer pick;
    pick.setInterval(10);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        QMenu *drop = send->menu();
        if (!drop->isVisible()) {
            return;
        }
        pick.stop();
        for (QAction *entry : drop->actions()) {
            if (entry->text() == QStringLiteral("Per e-mail")) {
                QTest::mouseClick(drop, Qt::LeftButton, {}, drop->actionGeometry(entry).center());
                return;
            }
        }
        ADD_FAILURE() << "no entry Per e-mail";
        drop->close();
    });
    pick.start();
    // The command runs in the click, its box with it.
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_FALSE(text.isEmpty());

    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Het e-mailprogramma kan niet worden gestart."));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("De kopie is opgeslagen als ") +
                                    QString::fromStdString(Folder("export")) +
                                    QStringLiteral("Kabeltracé ")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(".kln."))) << lines[1].toStdString();
    EXPECT_TRUE(std::filesystem::exists(lines[1].mid(27, lines[1].size() - 28).toStdString()));
    EXPECT_EQ(lines[2], QString::fromStdString(last));
    // Every line the helper wrote, behind the button.
    EXPECT_EQ(details.count(QStringLiteral(": not found")), 30);
    EXPECT_TRUE(details.endsWith(QString::fromStdString(last))) << details.toStdString();
    EXPECT_TRUE(detailsHidden);
    EXPECT_TRUE(detailsShown);
}

// TMPDIR names a folder that is not there: the export goes to the home folder and is opened,
// and the box every export shows when it is not opened says so and where, with "Map openen".
// With no home folder either the export is not saved, and the box names both folders.
// Reached with the ribbon's "Exporteren".
TEST_F(KeepSendWindowTest, WithoutATemporaryFolderTheExportSaysWhereItWent)
{
    const std::string weg = Folder("weg") + "nergens";
    const std::string thuis = Folder("thuis");
    GlobalOptions->Dir_Temp = "";
    Make(true);
    Open("drie_circuits_onderlinge_opwarming.kln", "Noordring.kln");
    window->Ribbon()->Tabs()->setCurrentIndex(4);
    auto *exporteren = window->Ribbon()->findChild<QToolButton *>(QStringLiteral("Button143"));
    ASSERT_NE(exporteren, nullptr);

    struct Case {
        const char *name;
        std::string home;
        bool saved;
    };
    for (const Case &c : {Case{"home folder", thuis.substr(0, thuis.size() - 1), true},
                          Case{"none", thuis + "ook weg", false}}) {
        SCOPED_TRACE(c.name);
        opened.clear();
        QString text;
        QStringList captions;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenModal settings(std::function<void(TExportInstellingenForm &)>(
            [&](TExportInstellingenForm &form) { ClickButton(form, QDialogButtonBox::Ok); }));
        testutil::WhenModal<QMessageBox>([&](QMessageBox &box) {
            text = box.text();
            icon = box.icon();
            for (QAbstractButton *button : box.buttons()) {
                captions << button->text();
            }
            SaveScreenshot(box, c.saved ? QStringLiteral("melding_export_thuismap")
                                        : QStringLiteral("melding_export_geen_map"));
            ClickCaptioned(box, QStringLiteral("OK"));
        });
        {
            const testutil::ScopedEnv tmp("TMPDIR", weg);
            const testutil::ScopedEnv home("HOME", c.home);
            QTest::mouseClick(exporteren, Qt::LeftButton);
        }
        ASSERT_FALSE(text.isEmpty());
        const std::string said = text.toStdString();
        const std::string note = "De tijdelijke map " + weg + " bestaat niet.";
        if (c.saved) {
            // Opened, and told.
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(said, note + "\nHet exportbestand is opgeslagen als " + opened[0] + ".");
            EXPECT_EQ(opened[0].rfind(c.home + "/Noordring ", 0), 0u) << opened[0];
            EXPECT_TRUE(std::filesystem::exists(opened[0]));
            EXPECT_EQ(icon, QMessageBox::Information);
            captions.sort();
            EXPECT_EQ(captions, (QStringList{"Map openen", "OK"}));
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(said.rfind("Het exportbestand is niet opgeslagen.\n" + note +
                                     "\nOpslaan in de map " + c.home + " is mislukt: ",
                                 0),
                      0u)
                << said;
            EXPECT_EQ(icon, QMessageBox::Critical);
        }
    }
}

TEST_F(KeepSendWindowTest, FtpUploadsThroughTheDialog)
{
    TestFtpServer server;
    TestFtpServer::Options options;
    std::string error;
    ASSERT_TRUE(server.Start(m_dir.Path(), options, error)) << error;
    std::filesystem::create_directories(server.Root() / "upload");
    Make();
    Open("enkel_circuit_in_grond.kln", "A.kln");
    ASSERT_TRUE(Action("FilePublicerenAction")->isEnabled());

    const QString host = QString::fromStdString(server.Host("ftp://"));
    WhenModal dialog(std::function<void(TFTPForm &)>([&](TFTPForm &form) {
        auto *hostEdit = form.findChild<QLineEdit *>(QStringLiteral("HostEdit"));
        EXPECT_EQ(form.focusWidget(), hostEdit); // an empty host gets the cursor
        hostEdit->setText(host);
        form.findChild<QLineEdit *>(QStringLiteral("GebruikersnaamEdit"))
            ->setText(QStringLiteral("kelvo"));
        form.findChild<QLineEdit *>(QStringLiteral("WachtwoordEdit"))
            ->setText(QStringLiteral("geheim"));
        form.findChild<QLineEdit *>(QStringLiteral("PadEdit"))->setText(QStringLiteral("upload/"));
        SaveScreenshot(form, QStringLiteral("programma_ftp"));
        ClickButton(form, QDialogButtonBox::Ok);
    }));
    Action("FilePublicerenAction")->trigger();
    EXPECT_EQ(dialog.Shown, 1);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text << server.Log();
    const std::vector<std::string> uploaded = FileNames(server.Root() / "upload");
    ASSERT_EQ(uploaded.size(), 1u);
    EXPECT_EQ(uploaded[0].rfind("A ", 0), 0u) << uploaded[0];
    EXPECT_EQ(ReadFile((server.Root() / "upload" / uploaded[0]).string()),
              ReadFile(Folder("export") + uploaded[0]));
    EXPECT_EQ(FtpTarget.Host, host.toStdString());
    EXPECT_EQ(FtpTarget.Password, "geheim");

    // A refused login: said; the fields typed stay for the next time.
    WhenModal again(std::function<void(TFTPForm &)>([&](TFTPForm &form) {
        EXPECT_EQ(form.focusWidget(), form.findChild<QDialogButtonBox *>()->button(
                                          QDialogButtonBox::Ok)); // Enter confirms at once
        form.findChild<QLineEdit *>(QStringLiteral("WachtwoordEdit"))
            ->setText(QStringLiteral("fout"));
        ClickButton(form, QDialogButtonBox::Ok);
    }));
    Action("FilePublicerenAction")->trigger();
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text,
              "Uploaden mislukt: De server weigert de gebruikersnaam of het wachtwoord.");
    EXPECT_EQ(FtpTarget.Password, "fout");
    EXPECT_EQ(FtpTarget.Path, "upload/");

    // Cancel: nothing.
    WhenModal cancelled(std::function<void(TFTPForm &)>(
        [](TFTPForm &form) { ClickButton(form, QDialogButtonBox::Cancel); }));
    Action("FilePublicerenAction")->trigger();
    EXPECT_EQ(cancelled.Shown, 1);
    EXPECT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(FileNames(server.Root() / "upload").size(), 1u);
}

// An upload that does not get on shows its progress with "Stoppen", which stops it.
TEST_F(KeepSendWindowTest, AnUploadThatHangsIsStoppedFromItsProgressWindow)
{
    TestFtpServer server;
    TestFtpServer::Options options;
    options.Hold = true;
    std::string error;
    ASSERT_TRUE(server.Start(m_dir.Path(), options, error)) << error;
    const std::string local = Folder("export") + "A 1_2.kln";
    WriteFile(local, "K2.4\n");
    QWidget owner;
    ThreadUploadPort upload(&owner);
    upload.ProgressDelay = 0;
    QString label;
    WhenModal progress(std::function<void(QProgressDialog &)>([&](QProgressDialog &dialog) {
        label = dialog.labelText();
        auto *stop = dialog.findChild<QPushButton *>();
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->text(), QStringLiteral("Stoppen"));
        QTest::mouseClick(stop, Qt::LeftButton);
    }));
    std::string reason;
    const TFtpTarget target{server.Host("ftp://"), "kelvo", "geheim", ""};
    EXPECT_EQ(upload.Upload(target, local, "A 1_2.kln", reason), UploadResult::Stopped) << reason;
    EXPECT_EQ(progress.Shown, 1);
    EXPECT_EQ(label.toStdString(), "Uploaden naar " + target.Host + "...");
    EXPECT_FALSE(upload.Progress()->isVisible());
}

TEST_F(KeepSendWindowTest, ExportsAreWrittenAndOpened)
{
    Make();
    LocationController &c = Open("enkel_circuit_in_grond.kln");
    ASSERT_TRUE(Action("FileExporterenAction")->isEnabled());
    EXPECT_FALSE(Action("ResultatenExporterenAction")->isEnabled());

    bool sortShown = false;
    WhenModal settings(
        std::function<void(TExportInstellingenForm &)>([&](TExportInstellingenForm &form) {
            sortShown = form.findChild<QWidget *>(QStringLiteral("SorteerRadioGroup"))->isVisible();
            ClickButton(form, QDialogButtonBox::Ok);
        }));
    Action("FileExporterenAction")->trigger();
    EXPECT_TRUE(sortShown);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(opened[0])) << opened[0];
    EXPECT_EQ(opened[0].rfind(Folder("export"), 0), 0u);

    Action("BerekenenTemperatuurAction")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.IsCalculating() && c.NetwerkMode == nmResult; },
                                SafetyNetMs));
    ASSERT_TRUE(Action("ResultatenExporterenAction")->isEnabled());
    WhenModal results(
        std::function<void(TExportInstellingenForm &)>([&](TExportInstellingenForm &form) {
            sortShown = form.findChild<QWidget *>(QStringLiteral("SorteerRadioGroup"))->isVisible();
            ClickButton(form, QDialogButtonBox::Ok);
        }));
    Action("ResultatenExporterenAction")->trigger();
    EXPECT_FALSE(sortShown);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(opened[1])) << opened[1];
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

TEST_F(KeepSendWindowTest, TwoOpenLocationsAreCompared)
{
    Make();
    Open("drie_circuits_onderlinge_opwarming.kln");
    Open("drie_circuits_onderlinge_opwarming.kln", "kopie.kln");
    // The active window (the copy) against the first.
    ASSERT_TRUE(Action("NetwerkVergelijkenAction1")->isEnabled());
    EXPECT_TRUE(Action("NetwerkVergelijkenActn")->isEnabled());
    Action("NetwerkVergelijkenAction1")->trigger();
    EXPECT_EQ(Texts(), std::vector<std::string>{"Geen verschillen."});

    // Against a changed location: the lists in the text window, then the workbook question.
    messages.Boxes.clear();
    Open("drie_circuits_gewijzigd.kln");
    QString shown;
    WhenModal viewer(std::function<void(TMemoForm &)>([&](TMemoForm &dialog) {
        shown = dialog.windowTitle() + QLatin1Char('\n') +
                dialog.findChild<QPlainTextEdit *>()->toPlainText();
        SaveScreenshot(dialog, QStringLiteral("programma_locatievergelijking"));
        dialog.reject();
    }));
    messages.Answers = {mr::Yes};
    Action("NetwerkVergelijkenAction1")->trigger();
    // The changed location is this window's; its lists come in their order, each under its
    // header and a line of dashes as long as it.
    const QString header = QStringLiteral("Objecten in drie_circuits_gewijzigd.kln, maar niet in "
                                          "drie_circuits_onderlinge_opwarming.kln");
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Locatievergelijking\n") + header +
                                 QLatin1Char('\n') + QString(header.size(), QLatin1Char('-')) +
                                 QLatin1Char('\n')))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\nObjecten met attribuutverschillen\n")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Stroom: 550 vs. 500")));
    ASSERT_FALSE(messages.Boxes.empty());
    EXPECT_EQ(messages.Boxes.back().Text, "Wilt u de resultaten in Excel zien?");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("Locatieverschil "), std::string::npos) << opened[0];
    EXPECT_TRUE(std::filesystem::exists(opened[0]));
}

// A buried circuit put into a duct through its dialog (clicked on the drawing, "Parameters" on
// the ribbon), then compared with the location as it was: the comparison tells the duct, and
// nothing of the grid of circuits in air, which does not apply in the ground and which the
// dialog used to write as one by one ("Aantal horizontaal: 0 vs. 1").
TEST_F(KeepSendWindowTest, AComparisonAfterTheCircuitDialogShowsOnlyWhatApplies)
{
    Make();
    Open("drie_circuits_onderlinge_opwarming.kln");
    LocationController &c = Open("drie_circuits_onderlinge_opwarming.kln", "kopie.kln");
    auto *child = dynamic_cast<NetwerkformWindow *>(window->ActiveChild());
    ASSERT_NE(child, nullptr);
    auto *a3 = dynamic_cast<TCircuit *>(c.Netwerk->TakLijst.at(2).get());
    ASSERT_NE(a3, nullptr);
    ASSERT_EQ(a3->Naam, "Circuit A3");
    TRect r;
    GetCircuitRect(*c.Netwerk->Omgeving, a3, false, r);
    const TPoint p =
        SheetToPixel(c.ActiveSheet->NetwerkSheet, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    QTest::mouseClick(child->Form()->PaintBox(), Qt::LeftButton, Qt::NoModifier, QPoint(p.X, p.Y));
    ASSERT_TRUE(a3->Selected);
    QApplication::processEvents();

    bool edited = false;
    WhenModal dialog(std::function<void(TCircuitForm &)>([&](TCircuitForm &form) {
        auto *inBuis = form.findChild<QCheckBox *>(QStringLiteral("InBuisCheckBox"));
        QTest::mouseClick(inBuis, Qt::LeftButton, {}, QPoint(5, inBuis->height() / 2));
        auto *eenBuis = form.findChild<QCheckBox *>(QStringLiteral("AlleKabelsInEenBuisCheckBox"));
        QTest::mouseClick(eenBuis, Qt::LeftButton, {}, QPoint(5, eenBuis->height() / 2));
        form.findChild<QComboBox *>(QStringLiteral("BuisMateriaalComboBox"))->setCurrentIndex(3);
        TypeInto(form.findChild<QWidget *>(QStringLiteral("BuisBinnendiameterEdit")),
                 QStringLiteral("160"));
        TypeInto(form.findChild<QWidget *>(QStringLiteral("BuisBuitendiameterEdit")),
                 QStringLiteral("180"));
        SaveScreenshot(form, QStringLiteral("programma_circuit_in_buis"));
        ClickOk(form);
        edited = !form.isVisible();
    }));
    RibbonBar &ribbon = *window->Ribbon();
    ribbon.Tabs()->setCurrentIndex(0);
    QApplication::processEvents();
    auto *parameters = ribbon.findChild<QToolButton *>(QStringLiteral("Button73"));
    ASSERT_NE(parameters, nullptr);
    ASSERT_TRUE(parameters->isEnabled());
    // The pointer goes to the button, as a user's does (on the main window's title bar it would
    // end a series of dialogs).
    QTest::mouseMove(parameters);
    QTest::mouseClick(parameters, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.Shown == 1; }, SafetyNetMs));
    ASSERT_TRUE(edited) << (messages.Boxes.empty() ? "" : messages.Boxes.back().Text);
    EXPECT_TRUE(a3->Buis.CableInDuct);
    EXPECT_EQ(a3->NhorizontalAir, 0);
    EXPECT_EQ(a3->NverticalAir, 0);

    QString shown;
    WhenModal viewer(std::function<void(TMemoForm &)>([&](TMemoForm &memoForm) {
        shown = memoForm.findChild<QPlainTextEdit *>()->toPlainText();
        SaveScreenshot(memoForm, QStringLiteral("programma_vergelijking_circuit_in_buis"));
        memoForm.reject();
    }));
    messages.Answers = {mr::No};
    Action("NetwerkVergelijkenAction1")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.Shown == 1; }, SafetyNetMs));
    // This window's location (A3 in its duct) against the first.
    EXPECT_TRUE(
        shown.contains(QStringLiteral("circuit Circuit A3 [3]:  - : In buis: True vs. False")))
        << shown.toStdString();
    // The duct's size is A3's in one location only: the other lies in no duct.
    for (const char *notApplying :
         {"Aantal horizontaal", "Aantal verticaal", "Afstand horizontaal", "Afstand verticaal",
          "Luchtconfiguratie", "Buisbinnendiameter", "Buismateriaal"}) {
        EXPECT_FALSE(shown.contains(QString::fromLatin1(notApplying))) << notApplying << "\n"
                                                                       << shown.toStdString();
    }
}

TEST_F(KeepSendWindowTest, TheFieldDumpByItsShortcut)
{
    Make();
    LocationController &c = Open("drie_circuits_onderlinge_opwarming.kln");
    int circuits = 0;
    for (const auto &tak : c.Netwerk->TakLijst)
        circuits += dynamic_cast<TCircuit *>(tak.get()) != nullptr ? 1 : 0;
    ASSERT_GT(circuits, 0);
    QString title;
    int lines = 0;
    WhenModal viewer(std::function<void(TMemoForm &)>([&](TMemoForm &dialog) {
        title = dialog.windowTitle();
        lines = dialog.findChild<QPlainTextEdit *>()->document()->blockCount();
        dialog.reject();
    }));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), SafetyNetMs));
    QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(viewer.Shown, 1);
    EXPECT_EQ(title, QStringLiteral("Truukje"));
    // The lines, the last empty one of the last block making no block of its own.
    EXPECT_GE(lines, 22 + 36 * circuits - 1);
}

TEST_F(KeepSendWindowTest, TheTimedBackupRunsOnItsTimer)
{
    GlobalOptions->BackupInterval = 5;
    Make();
    LocationController &c = Open("enkel_circuit_in_grond.kln", "Net.kln");
    auto *child = dynamic_cast<NetwerkformWindow *>(window->ActiveChild());
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(child->BackupTimer()->isActive());
    EXPECT_EQ(child->BackupTimer()->interval(), 5 * 60000);
    c.NetwerkChanged(ncInvoer);
    // The test does not wait five minutes: the timer runs at once.
    child->BackupTimer()->start(1);
    const std::string backup = Folder("reserve") + "~Net.~kln";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.BackupModified; }, SafetyNetMs));
    EXPECT_TRUE(std::filesystem::exists(backup));
    EXPECT_EQ(TimedBackupFiles, TStringList{backup});
    EXPECT_TRUE(c.Modified);
    EXPECT_EQ(child->Caption(), "Net.kln");

    // Switched off by the options.
    GlobalOptions->BackupInterval = 0;
    child->OptiesLittleChanged();
    EXPECT_FALSE(child->BackupTimer()->isActive());
}

} // namespace
} // namespace kelvo
