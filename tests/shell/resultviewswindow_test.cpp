// The result views in the program: a sample location opened in the real main window, its
// temperatures calculated, then "Informatie", "Overzicht", "Details", "Grafiek" and "Onthouden"
// from the ribbon's actions, each into its window and back.

#include "../settings/settings_testutil.h"
#include "mainwindowscripts.h"
#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "model/opties.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/ribbonbar.h"
#include "shell/ribboncommands.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"
#include "views/fgrafiek.h"
#include "views/fidetail.h"
#include "views/fmemo.h"
#include "views/fstringgrid.h"
#include "views/kelvochart.h"
#include "views/tabelview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace kelvo {
namespace {

using namespace testutil;

class ResultViewsInTheProgram : public MainWindowScripts {
protected:
    void BeforeCreate() override
    {
        memo = std::make_unique<TMemoForm>(window.get());
        grid = std::make_unique<TStringGridForm>(window.get());
        grid->SetMemoForm(memo.get());
        window->SetMemoForm(memo.get());
        window->SetStringGridForm(grid.get());
    }
    void TearDown() override
    {
        grid.reset();
        memo.reset();
        MainWindowScripts::TearDown();
    }

    // Triggers the action; the modal window it opens gets the script and is closed afterwards
    // unless the script closed it. False when no modal window opened.
    bool Run(const char *action, std::function<void(QWidget &)> script)
    {
        return MainWindowScripts::Run(action, {std::move(script)}) == 1;
    }

    std::unique_ptr<TMemoForm> memo;
    std::unique_ptr<TStringGridForm> grid;
};

TEST_F(ResultViewsInTheProgram, EachCommandOpensItsWindowOnTheSample)
{
    TZelmarForm &w = *window;
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, testutil::SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, testutil::SafetyNetMs));
    ASSERT_TRUE(w.Controller().OpenInNewWindow(KELVO_EXAMPLES_DIR
                                               "/drie_circuits_onderlinge_opwarming.kln"));
    auto *location = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
    ASSERT_NE(location, nullptr);
    LocationController &c = location->Form()->Controller();
    QTest::qWait(50);
    // Before a calculation only "Informatie" of these is offered.
    EXPECT_FALSE(w.Action("ResultatenOverzichtAction")->isEnabled());
    EXPECT_FALSE(w.Action("ResultatenGrafiekAction")->isEnabled());

    // "Informatie": the object counts per sheet in the table window.
    EXPECT_TRUE(Run("FileInfoAction", [&](QWidget &modal) {
        auto *table = qobject_cast<TStringGridForm *>(&modal);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->windowTitle(), QStringLiteral("Info netwerk"));
        EXPECT_EQ(table->Model().index(1, 0).data().toString(), QStringLiteral("Circuits"));
        EXPECT_EQ(table->Model().index(1, table->Model().columnCount() - 1).data().toString(),
                  QStringLiteral("3"));
        SaveScreenshot(*table, QStringLiteral("programma_info_netwerk"));
    }));

    // Temperatures.
    w.Action("BerekenenTemperatuurAction")->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !c.IsCalculating() && c.Netwerk->Resultaten.contains(bTemp); },
                        testutil::SafetyNetMs));
    QTest::qWait(20);

    // "Overzicht": the temperature information in the text viewer.
    EXPECT_TRUE(Run("ResultatenOverzichtAction", [&](QWidget &modal) {
        ASSERT_EQ(&modal, memo.get());
        EXPECT_EQ(memo->windowTitle(), QStringLiteral("Info temperatuur"));
        const QString text = memo->TextArea()->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("HELE NETWERK")));
        EXPECT_TRUE(text.contains(QStringLiteral("Circuit A2")));
        SaveScreenshot(*memo, QStringLiteral("programma_info_temperatuur"));
    }));

    // "Details" needs a selection: every circuit selected.
    for (auto &tak : c.Netwerk->TakLijst)
        tak->Selected = true;
    c.AbleNetworkActionsAndStatusBar(true);
    EXPECT_TRUE(Run("ResultatenDetailsAction", [&](QWidget &modal) {
        auto *details = qobject_cast<TDetailInfoForm *>(&modal);
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->PageShown(), QStringLiteral("Circuit"));
        EXPECT_EQ(details->Current(), c.Netwerk->TakLijst[0].get());
        EXPECT_TRUE(details->ResultText().contains(QStringLiteral("Temperaturen")));
        details->Volgende();
        EXPECT_EQ(details->Current(), c.Netwerk->TakLijst[1].get());
        SaveScreenshot(*details, QStringLiteral("programma_details"));
    }));

    // "Grafiek": a click on the bar of Circuit A2 selects it alone and zooms to it.
    EXPECT_TRUE(w.Action("ResultatenGrafiekAction")->isEnabled());
    const float zoom = c.ActiveSheet->NetwerkSheet.Z;
    EXPECT_TRUE(Run("ResultatenGrafiekAction", [&](QWidget &modal) {
        auto *chart = qobject_cast<TGrafiekForm *>(&modal);
        ASSERT_NE(chart, nullptr);
        ASSERT_EQ(chart->Chart()->Bars().size(), 3u);
        SaveScreenshot(*chart, QStringLiteral("programma_grafiek"));
        const QRectF bar = chart->Chart()->BarRect(1);
        QTest::mouseClick(chart->Chart()->viewport(), Qt::LeftButton, {}, bar.center().toPoint());
        EXPECT_FALSE(chart->isVisible());
    }));
    QTest::qWait(20);
    EXPECT_FALSE(c.Netwerk->TakLijst[0]->Selected);
    EXPECT_TRUE(c.Netwerk->TakLijst[1]->Selected);
    EXPECT_FALSE(c.Netwerk->TakLijst[2]->Selected);
    EXPECT_NE(c.ActiveSheet->NetwerkSheet.Z, zoom);

    // "Onthouden": the temperatures are kept; the command shows checked.
    w.Action("ResultatenOnthoudenAction")->trigger();
    QTest::qWait(20);
    EXPECT_TRUE(c.Netwerk->SaveResultaten.contains(bTemp));
    EXPECT_TRUE(c.Netwerk->TakLijst[0]->SaveResultaten.contains(bTemp));
    EXPECT_TRUE(w.Action("ResultatenOnthoudenAction")->isChecked());
    EXPECT_TRUE(Run("ResultatenGrafiekAction", [&](QWidget &modal) {
        auto *chart = qobject_cast<TGrafiekForm *>(&modal);
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->OnthoudenEnabled());
    }));
    EXPECT_TRUE(messages.Boxes.empty()) << messages.Boxes.front().Text;
    SaveScreenshot(w, QStringLiteral("programma_na_resultaatvensters"));
}

} // namespace
} // namespace kelvo
