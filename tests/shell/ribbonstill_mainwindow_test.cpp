// The ribbon stands still under the pointer in the real main window: the command that repeats
// the last calculation takes that calculation's caption, and no button of the tab moves or
// changes its size for it, so a click on a button's place keeps hitting that button.

#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "mainwindowscripts.h"
#include "ribbon/ribbonbar.h"
#include "safetynet.h"
#include "screenshot.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"

#include <gtest/gtest.h>
#include <map>

#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace kelvo {
namespace {

using namespace testutil;

class RibbonInTheProgram : public MainWindowScripts {
protected:
    // Every button of the Calculate tab by name, where it stands on the ribbon and how large it
    // is, and the groups likewise.
    std::map<QString, QRect> Places() const
    {
        RibbonBar &ribbon = *window->Ribbon();
        const auto *pages = ribbon.findChild<QStackedWidget *>(QStringLiteral("RibbonPages"));
        std::map<QString, QRect> places;
        for (QWidget *w : pages->currentWidget()->findChildren<QWidget *>()) {
            if (w->isVisible() && (qobject_cast<QToolButton *>(w) != nullptr ||
                                   w->objectName().startsWith(QStringLiteral("Group")))) {
                places[w->objectName()] = QRect(w->mapTo(&ribbon, QPoint(0, 0)), w->size());
            }
        }
        return places;
    }
    QString Caption(const char *button) const
    {
        return window->Ribbon()
            ->findChild<QToolButton *>(QString::fromLatin1(button))
            ->text()
            .remove(QLatin1Char('&'));
    }
};

// Temperature, the heat map as gradient and as bands, the maximum current, and the command
// itself clicked on the Calculate tab: the command "Laatste berekening" shows each caption in
// turn, and every button and group of the tab keeps its place and size.
TEST_F(RibbonInTheProgram, TheLastCalculationsCaptionMovesNoButton)
{
    // The tab as the program starts, before a location opens and a calculation has run.
    TZelmarForm &w = *window;
    w.resize(1280, 860);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, SafetyNetMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, SafetyNetMs));
    w.Ribbon()->Tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    const std::map<QString, QRect> before = Places();
    ASSERT_GT(before.size(), 10u);
    ASSERT_EQ(Caption("Button122"), QStringLiteral("Laatste berekening"));
    const QRect snel = before.at(QStringLiteral("Button122"));

    NetwerkformWindow *location = nullptr;
    LocationController &c =
        OpenLocation(KELVO_EXAMPLES_DIR "/drie_circuits_onderlinge_opwarming.kln", location);
    w.Ribbon()->Tabs()->setCurrentIndex(2);
    QApplication::processEvents();
    const auto ranAs = [&](const QString &caption) {
        EXPECT_EQ(Caption("Button122"), caption);
        QApplication::processEvents();
        const std::map<QString, QRect> now = Places();
        EXPECT_EQ(now.size(), before.size()) << caption.toStdString();
        for (const auto &[name, place] : before) {
            EXPECT_EQ(now.count(name) ? now.at(name) : QRect(), place)
                << name.toStdString() << " after " << caption.toStdString();
        }
    };
    ASSERT_NO_FATAL_FAILURE(ClickCalculation(c, "Button123"));
    ranAs(QStringLiteral("Temperatuur"));
    for (const QString &kind :
         {QStringLiteral("Heatmap - gradiënt"), QStringLiteral("Heatmap - band")}) {
        ASSERT_NO_FATAL_FAILURE(ChooseFromCalculationMenu("Button212", kind));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !c.IsCalculating() && !c.Netwerk->Omgeving->HeatMap->Items.empty(); },
            SafetyNetMs));
        QTest::qWait(20);
        ranAs(kind);
    }
    ASSERT_NO_FATAL_FAILURE(ClickCalculation(c, "Button124"));
    ranAs(QStringLiteral("Maximale stroom"));
    // A click where the command stood at first hits it, and repeats the maximum current.
    RibbonBar *ribbon = window->Ribbon();
    QWidget *hit = ribbon->childAt(snel.center());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->objectName(), QStringLiteral("Button122"));
    // A lower limit of the first circuit shows that the click ran the calculation again.
    auto *first = dynamic_cast<TCircuit *>(c.Netwerk->TakLijst.front().get());
    ASSERT_NE(first, nullptr);
    const double before80 = first->Current_runtime;
    first->ThetaCondMax = 80;
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(ribbon, snel.center()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !c.IsCalculating() && first->Current_runtime < before80 - 1.0; },
        SafetyNetMs));
    EXPECT_EQ(c.ActiveBerekening, bStroom);
    ranAs(QStringLiteral("Maximale stroom"));
    SaveScreenshot(*window, QStringLiteral("programma_lint_na_laatste_berekening"));
}

} // namespace
} // namespace kelvo
