// The guard of the program's macro runs: between lines pending events run at a pace of 100 ms,
// input to the windows is held back (a click does nothing, a window asked to close stays), and
// Escape stops the run with "Macro afgebroken.". The host gets the debug window and the question.

#include "../dialogs/dialogtest.h"
#include "macro/macrorun.h"
#include "macroui/programmacro.h"
#include "model/nieuw.h"
#include "model/opties.h"

#include <functional>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo {
namespace {

using namespace testutil;
using Clock = std::chrono::steady_clock;

class ProgramMacroTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        owner.resize(300, 200);
        auto *layout = new QVBoxLayout(&owner);
        button = new QPushButton(QStringLiteral("Knop"), &owner);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        owner.show();
        QApplication::processEvents();
        ports = new ProgramMacroPorts(&owner);
        ports->Attach(host);
        netwerk = NieuwNetwerk();
    }
    void TearDown() override { FreeOptions(); }

    // Runs the lines under the guard; the guard's clock moves on by the step each time it is
    // read (once a line), and what `during` posts arrives at the first line, while the run goes.
    TStringList Run(const TStringList &lines, std::chrono::milliseconds step,
                    std::function<void()> during = {})
    {
        int reads = 0;
        ports->SetClock([&, step] {
            if (++reads == 2 && during)
                during();
            now += step;
            return now;
        });
        TStringList output;
        TStringList check;
        TStringList run;
        ports->Run([&] {
            return RunMacro(lines, *netwerk, nullptr, DefaultCalculationOptions(), false, output,
                            check, run, host);
        });
        ports->SetClock([this] { return now; });
        EXPECT_TRUE(check.empty()) << check.front();
        return run;
    }
    void PostEscape()
    {
        QApplication::postEvent(button,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    }
    void PostClick()
    {
        const QPointF at = QPointF(button->rect().center());
        QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at,
                                                        button->mapToGlobal(at), Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
        QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at,
                                                        button->mapToGlobal(at), Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
    }

    QWidget owner;
    QPushButton *button = nullptr;
    int clicks = 0;
    Clock::time_point now{};
    ProgramMacroPorts *ports = nullptr;
    MacroHost host;
    std::unique_ptr<TNetwerk> netwerk;
};

TEST_F(ProgramMacroTest, TheHostGetsTheDebugWindowAndTheQuestion)
{
    EXPECT_EQ(host.Debug, ports->DebugWindow());
    EXPECT_EQ(host.Input, ports);
    EXPECT_TRUE(static_cast<bool>(host.Cancel));
    const TStringList run = Run({"DEBUG('een')", "DEBUG('twee')"}, std::chrono::milliseconds(1));
    EXPECT_TRUE(run.empty());
    EXPECT_EQ(ports->DebugWindow()->windowTitle(), QStringLiteral("Debug"));
    EXPECT_EQ(ports->DebugWindow()->Lines(), (TStringList{"een", "twee"}));
}

TEST_F(ProgramMacroTest, InputIsHeldBackAndEscapeStopsTheRun)
{
    // A click, a request to close the window and Escape while the run goes on: the run stops,
    // neither the click nor the close reaches its window.
    const TStringList run =
        Run({"LOOP(i, 1, 1000, 1)", "SET(x, i)", "END", "TEXT('klaar')"},
            std::chrono::milliseconds(30), [this] {
                PostClick();
                QMetaObject::invokeMethod(&owner, "close", Qt::QueuedConnection);
                PostEscape();
            });
    EXPECT_EQ(run, TStringList{"Macro afgebroken."});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(owner.isVisible());

    // The next run starts afresh; without Escape it runs to its end.
    EXPECT_TRUE(
        Run({"LOOP(i, 1, 50, 1)", "SET(x, i)", "END"}, std::chrono::milliseconds(30), [this] {
            PostClick();
        }).empty());
    EXPECT_EQ(clicks, 0);
    // After the run input reaches the windows again.
    PostClick();
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ProgramMacroTest, EventsRunOnlyAtThePace)
{
    // Lines 1 ms apart: pending events run once 100 ms of the run have passed, so an Escape
    // pressed during a short run is not seen by it, and during a long one it is.
    EXPECT_TRUE(
        Run({"LOOP(i, 1, 20, 1)", "SET(x, i)", "END"}, std::chrono::milliseconds(1), [this] {
            PostEscape();
        }).empty());
    QApplication::processEvents(); // the Escape the short run left
    EXPECT_EQ(Run({"LOOP(i, 1, 200, 1)", "SET(x, i)", "END"}, std::chrono::milliseconds(1),
                  [this] { PostEscape(); }),
              TStringList{"Macro afgebroken."});
}

} // namespace
} // namespace kelvo
