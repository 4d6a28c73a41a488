// Handing files to other programs and the program's message boxes: the opener runs a stand-in
// xdg-open and believes its exit status, not its start; a file no program opens is said with
// its place and a button for its folder, which the box of the program shows in the language
// shown, as it shows OK for a box that asks nothing, No as the default where asked, and the
// letters that answer a question.

#include "base/messageport.h"
#include "base/vertaal.h"
#include "dialogs/desktopopener.h"
#include "dialogs/dialogports.h"
#include "macro/macrotrust.h"
#include "modal.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/vertaalhook.h"
#include "testfiles.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace kelvo {
namespace {

void WriteFile(const std::string &path, const std::string &text)
{
    std::ofstream(path) << text;
}

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Stand-ins for xdg-open in a folder of their own; each writes its argument to "argument".
class StandInOpeners : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path().toStdString() + "/";
        kept = DesktopOpener();
    }
    void TearDown() override
    {
        DesktopOpener() = kept;
        EndStandIn();
    }
    // A stand-in left running is ended.
    void EndStandIn()
    {
        const std::string pid = ReadFile(folder + "pid");
        std::filesystem::remove(folder + "pid");
        if (!pid.empty()) {
            ::kill(static_cast<pid_t>(std::strtol(pid.c_str(), nullptr, 10)), SIGTERM);
        }
    }
    // A stand-in whose body comes after it has noted its argument (and its process id).
    QString StandIn(const std::string &name, const std::string &body)
    {
        const std::string path = folder + name;
        WriteFile(path, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + folder + "argument\"\necho $$ > \"" +
                            folder + "pid\"\n" + body);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return QString::fromStdString(path);
    }
    std::string Argument() const { return ReadFile(folder + "argument"); }

    QTemporaryDir dir;
    std::string folder;
    DesktopOpenerSettings kept;
};

// How the stand-in ends decides; a helper still running after the wait has started the program
// that shows the file. The late failure comes when the test lets it go, while the opener waits.
TEST_F(StandInOpeners, TheExitStatusTellsWhetherTheFileWasOpened)
{
    const std::string file = folder + "Info netwerk 20240601_120000.xlsx";
    WriteFile(file, "x");
    const std::string go = folder + "go";
    struct Case {
        const char *name;
        std::string body;
        int wait;     // ms
        bool release; // the test lets the stand-in go on while the opener waits
        bool opened;
        const char *reason; // part of the reason
    };
    const Case cases[] = {
        {"opened", "exit 0\n", testutil::SafetyNetMs, false, true, ""},
        {"fails at once", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n",
         testutil::SafetyNetMs, false, false, "no method available"},
        {"fails later without a word",
         "while [ ! -e \"" + go + "\" ]; do sleep 0.02; done\nexit 3\n", testutil::SafetyNetMs,
         true, false, "er is geen programma voor gevonden"},
        {"never ends", "exec sleep 600\n", 300, false, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(go);
        DesktopOpener().Program = StandIn("xdg-open", c.body);
        DesktopOpener().WaitMilliseconds = c.wait;
        if (c.release) {
            // Runs in the opener's own wait, which the running stand-in keeps going.
            QTimer::singleShot(200, [&] { WriteFile(go, ""); });
        }
        QString reason;
        EXPECT_EQ(OpenWithDesktop(QString::fromStdString(file), &reason), c.opened);
        EXPECT_TRUE(reason.contains(QString::fromUtf8(c.reason))) << reason.toStdString();
        EXPECT_EQ(Argument(), file);
        EndStandIn();
    }
    // A relative name goes whole, so that it is never taken for an option; no helper at all is
    // a failure with its reason.
    DesktopOpener().Program = StandIn("xdg-open", "exit 0\n");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    EXPECT_TRUE(OpenWithDesktop(QStringLiteral("-rapport.xlsx")));
    EXPECT_EQ(Argument(), std::filesystem::current_path().string() + "/-rapport.xlsx");
    std::filesystem::current_path(before);
    DesktopOpener().Program = QStringLiteral("kelvo-geen-xdg-open");
    QString reason;
    EXPECT_FALSE(OpenWithDesktop(QString::fromStdString(file), &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("kelvo-geen-xdg-open"))) << reason.toStdString();
}

// A helper that fails says why in its last line; the reason is that line (named after the
// helper unless it names itself), and what it wrote before is kept only when there was more.
TEST_F(StandInOpeners, TheReasonIsTheHelpersLastLine)
{
    std::string many;
    for (const char *program : {"x-www-browser", "firefox", "w3m"}) {
        many += "echo \"/usr/bin/xdg-open: 882: " + std::string(program) + ": not found\" >&2\n";
    }
    struct Case {
        const char *name;
        std::string body;
        const char *reason; // after the stand-in's path and ": " when it starts with ":"
        const char *output;
    };
    const Case cases[] = {
        {"many lines", many + "echo \"xdg-open: no method available\" >&2\nexit 3\n",
         "xdg-open: no method available",
         "/usr/bin/xdg-open: 882: x-www-browser: not found\n/usr/bin/xdg-open: 882: firefox: not "
         "found\n/usr/bin/xdg-open: 882: w3m: not found\nxdg-open: no method available"},
        {"one line", "echo 'kapot' >&2\nexit 4\n", ": kapot", ""},
        {"nothing said", "exit 3\n", ": er is geen programma voor gevonden", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString program = StandIn("xdg-open", c.body);
        QString reason;
        QString output = QStringLiteral("niet gezet");
        EXPECT_EQ(RunDesktopProgram(program, {QStringLiteral("x")}, testutil::SafetyNetMs, reason,
                                    &output),
                  DesktopProgramOutcome::Failed);
        const QString expected = QString::fromUtf8(c.reason);
        EXPECT_EQ(reason, expected.startsWith(QLatin1Char(':')) ? program + expected : expected);
        EXPECT_EQ(output,
                  *c.output != '\0' ? QString::fromUtf8(c.output) : QStringLiteral("niet gezet"));
        EndStandIn();
    }
}

// A file no program opens: its place is said, and "Map openen" opens its folder.
TEST_F(StandInOpeners, AFileNotOpenedIsToldWithItsFolder)
{
    // A desktop with a file manager but no program for workbooks.
    DesktopOpener().Program = StandIn("xdg-open", "[ -d \"$1\" ] && exit 0\nexit 3\n");
    const std::string file = folder + "Kabels 20240601_120000.xlsx";
    QtMessagePort boxes;
    QString text;
    testutil::WhenModal<QMessageBox>([&](QMessageBox &box) {
        text = box.text();
        QPushButton *map = nullptr;
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == QStringLiteral("Map openen")) {
                map = qobject_cast<QPushButton *>(button);
            }
        }
        ASSERT_NE(map, nullptr);
        testutil::SaveScreenshot(box, QStringLiteral("melding_map_openen"));
        QTest::mouseClick(map, Qt::LeftButton);
    });
    EXPECT_FALSE(OpenSavedFile(
        boxes,
        [](const std::string &path) { return OpenWithDesktop(QString::fromStdString(path)); }, file,
        "Het typenbestand is opgeslagen als"));
    EXPECT_EQ(text.toStdString(), "Het typenbestand is opgeslagen als " + file + ".");
    // The folder went to the opener after the file.
    EXPECT_EQ(Argument() + "/", folder);
}

// The program's boxes as the user meets them, in Dutch and in English.
class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallVertaalHook();
        ASSERT_TRUE(english.load(QStringLiteral(":/i18n/kelvo_en.qm")));
    }
    void TearDown() override
    {
        QCoreApplication::removeTranslator(&english);
        SetVertaler({});
    }
    // Shows the box and acts on it; the captions of its buttons and the answer.
    int Show(const std::string &text, MsgDlgType type, unsigned buttons,
             std::function<void(QMessageBox &)> act, QStringList &captions)
    {
        testutil::WhenModal<QMessageBox>([&](QMessageBox &box) {
            for (QAbstractButton *button : box.buttons()) {
                captions << button->text();
            }
            act(box);
        });
        return boxes.MessageDlg(text, type, buttons, 0);
    }
    QtMessagePort boxes;
    QTranslator english;
};

TEST_F(MessageBoxes, ButtonsDefaultsAndLetters)
{
    const auto key = [](Qt::Key k) { return [k](QMessageBox &box) { QTest::keyClick(&box, k); }; };
    struct Case {
        bool english;
        MsgDlgType type;
        unsigned buttons;
        std::function<void(QMessageBox &)> act;
        QStringList captions;
        int answer;
    };
    const Case cases[] = {
        // An error asks nothing: its one button reads OK.
        {false, MsgDlgType::Error, mb::Cancel, key(Qt::Key_Return), {"OK"}, mr::Cancel},
        {true, MsgDlgType::Error, mb::Cancel, key(Qt::Key_Return), {"OK"}, mr::Cancel},
        // The letters answer the save question, without Alt.
        {false,
         MsgDlgType::Confirmation,
         mb::Yes | mb::No | mb::Cancel,
         key(Qt::Key_N),
         {"&Ja", "&Nee", "Annuleren"},
         mr::No},
        {false,
         MsgDlgType::Confirmation,
         mb::Yes | mb::No | mb::Cancel,
         key(Qt::Key_J),
         {"&Ja", "&Nee", "Annuleren"},
         mr::Yes},
        {true,
         MsgDlgType::Confirmation,
         mb::Yes | mb::No | mb::Cancel,
         key(Qt::Key_Y),
         {"&Yes", "&No", "Cancel"},
         mr::Yes},
        {true,
         MsgDlgType::Confirmation,
         mb::Yes | mb::No | mb::Cancel,
         key(Qt::Key_N),
         {"&Yes", "&No", "Cancel"},
         mr::No},
        // Where No is the safe answer, Enter gives it.
        {false,
         MsgDlgType::Confirmation,
         mb::Yes | mb::No | mb::DefaultNo,
         key(Qt::Key_Return),
         {"&Ja", "&Nee"},
         mr::No},
        {false,
         MsgDlgType::Confirmation,
         mb::Yes | mb::No,
         key(Qt::Key_Return),
         {"&Ja", "&Nee"},
         mr::Yes},
        {true,
         MsgDlgType::Information,
         mb::OK | mb::OpenFolder,
         key(Qt::Key_Escape),
         {"OK", "Open folder"},
         mr::OK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.captions.join(QLatin1Char(' ')).toStdString());
        if (c.english) {
            QCoreApplication::installTranslator(&english);
        } else {
            QCoreApplication::removeTranslator(&english);
        }
        QStringList captions;
        EXPECT_EQ(Show("Wijzigingen opslaan?", c.type, c.buttons, c.act, captions), c.answer);
        captions.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(captions, expected);
    }
}

// The question before a macro file from elsewhere, in the program's own box: Enter answers No,
// and nothing is remembered; a click on Yes runs it, and the next time nothing is asked.
TEST_F(MessageBoxes, AMacroFromElsewhereIsAskedAboutWithNoAsTheDefault)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const testutil::ScopedEnv config("XDG_CONFIG_HOME", folder + "/config");
    const std::string macro = folder + "/van collega.kmc";
    std::ofstream(macro) << "TEXT(1)\n";
    QString text;
    testutil::WhenModal<QMessageBox>([&](QMessageBox &box) {
        text = box.text();
        testutil::SaveScreenshot(box, QStringLiteral("macro_van_elders"));
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_FALSE(MayRunMacroFile(macro, boxes));
    EXPECT_TRUE(text.startsWith(QStringLiteral("De macro ") + QString::fromStdString(macro)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("met al uw rechten"))) << text.toStdString();
    EXPECT_FALSE(std::filesystem::exists(TrustedMacrosFile()));

    testutil::WhenModal<QMessageBox>([&](QMessageBox &box) {
        for (QAbstractButton *button : box.buttons()) {
            if (button->text() == QStringLiteral("&Ja")) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no Yes button";
        box.reject();
    });
    EXPECT_TRUE(MayRunMacroFile(macro, boxes));
    // Remembered: no box now (one would wait for an answer that never comes).
    EXPECT_TRUE(MayRunMacroFile(macro, boxes));
}

// A long message, a path without blanks among it, stays within a box of a readable width.
TEST_F(MessageBoxes, ALongMessageWrapsInsideTheBox)
{
    const std::string path = "/home/gebruiker/Documenten/Projecten/Netbeheer/Voorbeeldlocaties/"
                             "Kabeltrace_noordelijke_ringweg_tussen_de_onderstations_Oost_en_West/"
                             "Kabeltrace_noordelijke_ringweg_variant_B_20240601_120000.xlsx";
    const std::string text = "Het exportbestand is opgeslagen als " + path + ". " +
                             "Er is geen programma gevonden dat dit soort bestanden opent; open "
                             "het bestand met een rekenbladprogramma of kopieer het naar een "
                             "andere computer.";
    int width = 0;
    QStringList captions;
    Show(
        text, MsgDlgType::Information, mb::OK,
        [&](QMessageBox &box) {
            width = box.width();
            const auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            EXPECT_LE(label->geometry().right(), box.width());
            testutil::SaveScreenshot(box, QStringLiteral("melding_lang"));
            QTest::keyClick(&box, Qt::Key_Return);
        },
        captions);
    EXPECT_GT(width, 200);
    EXPECT_LE(width, 760);
}

} // namespace
} // namespace kelvo
