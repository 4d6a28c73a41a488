#pragma once

// The real main window for tests that run a command and act on the modal windows it opens, one
// script per window in turn.

#include "../settings/settings_testutil.h"
#include "editing/locationcontroller.h"
#include "locationwindow/fnetwerk.h"
#include "model/opties.h"
#include "ribbon/ribbonbar.h"
#include "ribbon/ribboncommands.h"
#include "safetynet.h"
#include "shell/fzelmar.h"
#include "shell/netwerkformwindow.h"
#include "shell/vertaalhook.h"
#include "shell_fakes.h"
#include "typelib/typeutil.h"

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace kelvo::testutil {

// The first circuit of the location, selected; nullptr when the location has none.
inline TCircuit *SelectFirstCircuit(LocationController &c)
{
    for (const auto &tak : c.Netwerk->TakLijst) {
        if (auto *circuit = dynamic_cast<TCircuit *>(tak.get())) {
            circuit->Selected = true;
            return circuit;
        }
    }
    return nullptr;
}

class MainWindowScripts : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        ClearTypeLists();
        IgnoreNoTypes = true;
        GlobalOptions->Taal = 0;
        RegisterRibbonCommands();
        InstallVertaalHook();
        window =
            std::make_unique<TZelmarForm>(folders, folders.ProgramMap + "kelvo",
                                          std::vector<std::string>{}, secrets, &messages, nullptr);
        BeforeCreate();
        ASSERT_TRUE(window->Create());
    }
    // What a fixture gives the main window before it is created.
    virtual void BeforeCreate() {}
    void TearDown() override
    {
        window.reset();
        SettingsTest::TearDown();
    }

    // Shows the main window at 1280 x 860 with its ribbon loaded and opens the location in a
    // window of its own, which is returned in location (called under ASSERT_NO_FATAL_FAILURE).
    void ShowWithLocation(const QString &path, NetwerkformWindow *&location)
    {
        TZelmarForm &w = *window;
        w.resize(1280, 860);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, SafetyNetMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Ribbon()->Loaded(); }, SafetyNetMs));
        ASSERT_TRUE(w.Controller().OpenInNewWindow(path.toStdString()));
        location = dynamic_cast<NetwerkformWindow *>(w.ChildWindows()[0]);
        ASSERT_NE(location, nullptr);
    }

    // ShowWithLocation of a file, waiting a moment for the window to settle; its controller.
    LocationController &OpenLocation(const std::string &file, NetwerkformWindow *&location)
    {
        ShowWithLocation(QString::fromStdString(file), location);
        if (HasFatalFailure() || location == nullptr) {
            throw std::runtime_error("the location " + file + " did not open");
        }
        QTest::qWait(50);
        return location->Form()->Controller();
    }

    // Clicks a calculation's button on the ribbon's Calculate tab ("Button123" Temperature,
    // "Button124" Maximum current) and returns when the run has ended and `also` holds (called
    // under ASSERT_NO_FATAL_FAILURE).
    void ClickCalculation(LocationController &c, const char *button,
                          const std::function<bool()> &also = {})
    {
        window->Ribbon()->Tabs()->setCurrentIndex(2);
        QToolButton *b = window->Ribbon()->findChild<QToolButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !c.IsCalculating() && (!also || also()); }, SafetyNetMs));
        QTest::qWait(20);
    }

    // Opens the menu of a split button of the ribbon's Calculate tab by its arrow ("Button212"
    // the heat map) and clicks the entry of that caption (called under
    // ASSERT_NO_FATAL_FAILURE).
    void ChooseFromCalculationMenu(const char *button, const QString &caption)
    {
        window->Ribbon()->Tabs()->setCurrentIndex(2);
        auto *b = window->Ribbon()->findChild<QToolButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QMenu *menu = b->menu();
        ASSERT_NE(menu, nullptr) << button;
        QAction *entry = nullptr;
        for (QAction *a : menu->actions()) {
            if (a->text().remove(QLatin1Char('&')) == caption) {
                entry = a;
            }
        }
        ASSERT_NE(entry, nullptr) << caption.toStdString();
        QTimer::singleShot(0, menu, [menu, entry] {
            if (QTest::qWaitForWindowExposed(menu, SafetyNetMs)) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
            }
        });
        // The arrow: the right end of the split button.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 4, b->height() / 2));
    }

    // Triggers the action; each modal window that opens in turn gets the next script, and is
    // closed afterwards unless the script closed it. Returns how many scripts ran.
    int Run(const char *action, std::deque<std::function<void(QWidget &)>> scripts)
    {
        return RunFrom(
            [&] {
                EXPECT_TRUE(window->Action(action)->isEnabled()) << action;
                window->Action(action)->trigger();
            },
            std::move(scripts));
    }

    // As Run, with start doing what opens the first window (a click, a key).
    int RunFrom(const std::function<void()> &start,
                std::deque<std::function<void(QWidget &)>> scripts)
    {
        int ran = 0;
        std::function<void(QWidget *)> next = [&](QWidget *previous) {
            if (!QTest::qWaitFor(
                    [&] {
                        QWidget *modal = QApplication::activeModalWidget();
                        return modal != nullptr && modal != previous;
                    },
                    testutil::SafetyNetMs)) {
                return;
            }
            QWidget *modal = QApplication::activeModalWidget();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(modal, testutil::SafetyNetMs));
            QApplication::processEvents();
            auto script = std::move(scripts.front());
            scripts.pop_front();
            ++ran;
            const bool more = !scripts.empty();
            if (more) {
                QTimer::singleShot(0, window.get(), [&next, modal] { next(modal); });
            }
            script(*modal);
            if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible()) {
                dialog->reject();
            }
        };
        QTimer::singleShot(0, window.get(), [&] { next(nullptr); });
        start();
        return ran;
    }

    FakeSecretStore secrets;
    Log log;
    ScriptedMessages messages{&log};
    std::unique_ptr<TZelmarForm> window;
};

} // namespace kelvo::testutil
