// Reporting in the program: a sample location opened in the real main window, its temperatures
// calculated, then "Snel rapporteren" (F3) writes the report of "Kelvo" into the text viewer.

#include "../settings/settings_testutil.h"
#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "model/opties.h"
#include "reports/report.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/ribbonbar.h"
#include "shell/ribboncommands.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fmemo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace kelvo {
namespace {

using namespace testutil;

class ReportInTheProgram : public SettingsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
        GlobalOptions->Taal = GetParam();
        GlobalReportOptions = TReportOptions{};
        RegisterRibbonCommands();
        InstallVertaalHook();
        window =
            std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                          std::vector<std::string>{}, secrets, &messages, nullptr);
        memo = std::make_unique<TMemoForm>(window.get());
        window->SetMemoForm(memo.get());
        ASSERT_TRUE(window->Create());
    }
    void TearDown() override
    {
        memo.reset();
        window.reset();
        GlobalReportOptions = TReportOptions{};
        GlobalOptions->Taal = 0;
        SettingsTest::TearDown();
    }

    FakeSecretStore secrets;
    Log log;
    ScriptedMessages messages{&log};
    std::unique_ptr<TZelmarForm> window;
    std::unique_ptr<TMemoForm> memo;
};

TEST_P(ReportInTheProgram, F3ShowsTheDefaultReportInTheViewer)
{
    const bool english = GetParam() == 1;
    TZelmarForm &w = *window;
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }));
    ASSERT_TRUE(w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR
                                               "/drie_circuits_onderlinge_opwarming.kln"));
    auto *location = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
    ASSERT_NE(location, nullptr);
    LocationController &c = location->Form()->Controller();
    QTest::qWait(50);
    w.Action("BerekenenTemperatuurAction")->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bTemp); }));
    QTest::qWait(20);
    GlobalReportOptions.AllObjects = true;
    ASSERT_TRUE(w.Action("FileRapporterenAction")->isEnabled());
    ASSERT_TRUE(w.Action("FileSnelRapporterenAction")->isEnabled());

    bool shown = false;
    QTimer::singleShot(0, &w, [&] {
        if (!QTest::qWaitFor([&] { return memo->isVisible(); })) {
            return;
        }
        shown = true;
        QApplication::processEvents();
        const QString text = memo->TextArea()->toPlainText();
        EXPECT_EQ(memo->windowTitle(), english ? QStringLiteral("Report location")
                                               : QStringLiteral("Netwerk rapporteren"));
        EXPECT_TRUE(text.startsWith(english ? QStringLiteral("Report      : Kelvo")
                                            : QStringLiteral("Rapport     : Kelvo")))
            << text.left(80).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("CIRCUITS"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Circuit A2")));
        SaveScreenshot(*memo, english ? QStringLiteral("programma_rapport_engels")
                                      : QStringLiteral("programma_rapport"));
        memo->close();
    });
    QTest::keyClick(location->Form(), Qt::Key_F3);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(memo->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportInTheProgram, ::testing::Values(0, 1),
                         [](const auto &info) {
                             return info.param == 1 ? std::string("English") : std::string("Dutch");
                         });

} // namespace
} // namespace kelvo
