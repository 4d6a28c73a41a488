// The program's application object around commands that fail with an exception: the command is
// named in an error box, the locations stay open and the program goes on with the next command.
// This test program has the program's application object instead of a plain one, so it brings
// its own main function.

#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "modal.h"
#include "ribbon/ribbonbar.h"
#include "safetynet.h"
#include "shell/fzelmar.h"
#include "shell/kelvoapplication.h"
#include "shell/netwerkformwindow.h"
#include "test_environment.h"

#include <clocale>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

using namespace testutil;

class FailingCommands : public MainWindowScripts {
protected:
    void SetUp() override
    {
        MainWindowScripts::SetUp();
        app = qobject_cast<KelvoApplication *>(QCoreApplication::instance());
        ASSERT_NE(app, nullptr);
        app->SetMessagePort(&messages);
        TZelmarForm &w = *window;
        w.resize(1280, 860);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, SafetyNetMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, SafetyNetMs));
        ASSERT_TRUE(
            w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln"));
        location = dynamic_cast<NetwerkformWindow *>(w.ActiveChild());
        ASSERT_NE(location, nullptr);
        QTest::qWait(20);
    }
    void TearDown() override
    {
        if (app != nullptr) {
            app->SetMessagePort(nullptr);
        }
        MainWindowScripts::TearDown();
    }
    // The program is still there: the location open, and the next command does its work.
    void StillWorks()
    {
        ASSERT_EQ(window->ChildWindows().size(), 1u);
        LocationController &c = location->Form()->Controller();
        c.SetZoom(1.0, 0, 0);
        window->Ribbon()->Tabs()->setCurrentIndex(3);
        auto *zoomIn = window->Ribbon()->findChild<QToolButton *>(QStringLiteral("Button136"));
        ASSERT_NE(zoomIn, nullptr);
        QTest::mouseClick(zoomIn, Qt::LeftButton);
        EXPECT_GT(c.ActiveSheet->NetwerkSheet.Z, 1.0f);
    }

    KelvoApplication *app = nullptr;
    NetwerkformWindow *location = nullptr;
};

// Every failure gets its box, not only the first of the run: the second time the same command
// fails, and then another command, the user is told again.
TEST_F(FailingCommands, AShortcutsCommandIsNamedEachTimeItFails)
{
    int failures = 0;
    QObject::connect(window->Action("ZoomNetwerkAction"), &QAction::triggered, [&failures] {
        ++failures;
        throw std::runtime_error("kapot " + std::to_string(failures));
    });
    QWidget *drawing = location->Form()->PaintBox();
    drawing->setFocus();
    QTest::keyClick(drawing, Qt::Key_0);
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::OK);
    EXPECT_EQ(messages.Boxes[0].Text,
              "De opdracht \"Zoom hele locatie\" is afgebroken door een fout: kapot 1\nDe open "
              "locaties blijven open; sla ze op.");

    drawing->setFocus();
    QTest::keyClick(drawing, Qt::Key_0);
    ASSERT_EQ(failures, 2);
    ASSERT_EQ(messages.Boxes.size(), 2u) << "the second failure gets a box of its own";
    EXPECT_EQ(messages.Boxes[1].Type, MsgDlgType::Error);
    EXPECT_EQ(messages.Boxes[1].Text.substr(0, messages.Boxes[1].Text.find('\n')),
              "De opdracht \"Zoom hele locatie\" is afgebroken door een fout: kapot 2");

    QTimer::singleShot(0, window.get(), [] { throw std::out_of_range("index 3"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.Boxes.size() == 3u; }, SafetyNetMs));
    EXPECT_EQ(messages.Boxes[2].Text.substr(0, messages.Boxes[2].Text.find('\n')),
              "Een opdracht is afgebroken door een fout: index 3");
    StillWorks();
}

// A button of a modal window: the window stays open with its own loop.
TEST_F(FailingCommands, AButtonInADialogIsNamedAndTheDialogStays)
{
    QDialog dialog(window.get());
    auto *layout = new QVBoxLayout(&dialog);
    auto *button = new QPushButton(QStringLiteral("&Berekenen"), &dialog);
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, [] { throw std::bad_alloc(); });
    bool stayed = false;
    WhenModal<QDialog>([&](QDialog &shown) {
        QTest::mouseClick(button, Qt::LeftButton);
        stayed = shown.isVisible();
        shown.reject();
    });
    dialog.exec();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text.substr(0, messages.Boxes[0].Text.find('\n')),
              "De opdracht \"Berekenen\" is afgebroken door een fout: Onvoldoende geheugen");
    StillWorks();
}

// A failure outside any command (a timer) is told without a name.
TEST_F(FailingCommands, ATimersFailureIsToldWithoutAName)
{
    QTimer::singleShot(0, window.get(), [] { throw std::out_of_range("index 7"); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.Boxes.empty(); }, SafetyNetMs));
    EXPECT_EQ(messages.Boxes[0].Text.substr(0, messages.Boxes[0].Text.find('\n')),
              "Een opdracht is afgebroken door een fout: index 7");
    StillWorks();
}

} // namespace
} // namespace kelvo

int main(int argc, char **argv)
{
    kelvo::testutil::SetTestEnvironment();
    QStandardPaths::setTestModeEnabled(true);
    kelvo::KelvoApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
