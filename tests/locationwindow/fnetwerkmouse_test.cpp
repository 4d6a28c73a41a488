// The location window's mouse and calculations with real widgets: mouse events on the drawing
// reach the controller (selecting, dragging, the rubber band, the context menu), and a
// calculation runs on a worker while the interface keeps handling its timers and paints.

#include "../dialogs/dialogtest.h"
#include "editing/sheetview.h"
#include "editing/view.h"
#include "locationwindow/calcrunner.h"
#include "locationwindow/fnetwerk.h"
#include "locationwindow/sheettabbar.h"
#include "modal.h"
#include "model/calcutils.h"
#include "model/opties.h"
#include "reports/report.h"
#include "safetynet.h"
#include "screenshot.h"
#include "standinwindowtest.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPlainTextEdit>
#include <QPointingDevice>
#include <QProgressDialog>
#include <QRubberBand>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

namespace kelvo {
namespace {

// Fixture for tests that work on an opened example location. Events go straight to the drawing
// widget with sendEvent, so their handlers have finished when Send returns and a test can check
// the result on the next line. Positions are written in sheet coordinates and turned into pixels
// by Pixel, which keeps the tests independent of the zoom the window opens with. The inherited
// message list doubles as a check: most scenarios end by expecting it empty.
class WindowMouseTest : public testwindow::StandInWindowTest {
protected:
    TNetwerkform *Open(const char *name)
    {
        TStringList loadMessages;
        TNetwerkform *window = nullptr;
        EXPECT_EQ(OpenLocationWindow(
                      *frame, QStringLiteral(KELVO_EXAMPLES_DIR "/") + QString::fromLatin1(name),
                      loadMessages, window),
                  0);
        // Pending events are handled twice on purpose: first so the new window is fully set up
        // before it is made the active one, then so the activation itself has taken effect before
        // a test sends anything.
        QApplication::processEvents();
        frame->MdiArea()->setActiveSubWindow(window->SubWindow());
        QApplication::processEvents();
        return window;
    }

    // A mouse event on the drawing with the buttons held after it.
    static void Send(TNetwerkform *window, QEvent::Type type, QPoint at, Qt::MouseButton button,
                     Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = {})
    {
        // The global position is derived from the local one on the same widget, so a handler gets
        // the same spot whichever of the two it reads. The event can live on the stack because
        // sendEvent delivers it before returning.
        QWidget *box = window->PaintBox();
        QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), button, held,
                          modifiers);
        QApplication::sendEvent(box, &event);
    }
    static QPoint Pixel(TNetwerkform *window, std::int32_t x, std::int32_t y)
    {
        // The conversion uses the zoom and scroll position of the active sheet at the moment of
        // the call. A pixel kept from before a zoom, a scroll or a change of tab may point at
        // another place on the sheet.
        const TPoint p = SheetToPixel(window->Controller().ActiveSheet->NetwerkSheet, x, y);
        return {p.X, p.Y};
    }
};

// Follows one drag from hover to release: the press selects the circuit, the move with the button
// held shifts it, and the release ends the mode and leaves a single undo step.
TEST_F(WindowMouseTest, DraggingACircuitWithTheMouse)
{
    TNetwerkform *window = Open("drie_circuits_onderlinge_opwarming.kln");
    LocationController &c = window->Controller();
    auto *circuit = dynamic_cast<TCircuit *>(c.Netwerk->TakLijst.front().get());
    ASSERT_NE(circuit, nullptr);
    TRect r;
    GetCircuitRect(*c.Netwerk->Omgeving, circuit, false, r);
    // The centre of the circuit's rectangle is used so that the press surely lands on the circuit,
    // with room for the rounding to whole pixels.
    const QPoint from = Pixel(window, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // Taken before the first event, because the drag changes the position in the circuit itself.
    const double x0 = circuit->Xpos[0];

    // A move without buttons only hovers: it must fill the status bar and the tooltip before
    // anything is selected.
    Send(window, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(frame->StatusText(0).startsWith(QStringLiteral("X: ")));
    EXPECT_FALSE(window->PaintBox()->toolTip().isEmpty());
    Send(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(circuit->Selected);
    EXPECT_EQ(window->PaintBox()->cursor().shape(), Qt::DragMoveCursor);
    // 100 sheet units to the right, in pixels at the window's zoom.
    const QPoint to = Pixel(window, (r.Left + r.Right) / 2 + 100, (r.Top + r.Bottom) / 2);
    // Qt reports a move with no button of its own and the pressed ones in the held set. For the
    // release it is the other way round: the left button is the cause and is no longer among the
    // held ones.
    Send(window, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Send(window, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(c.Paintmode, pmGeen);
    // The two checks work together. The distance may be off by up to 20 because of pixel rounding
    // and the step of the drag, but it has to be a whole number of steps of 20: a shift of 80, 100
    // or 120 passes, one of 110 does not.
    EXPECT_NEAR(circuit->Xpos[0], x0 + 100, 20.0);
    EXPECT_EQ(std::fmod(circuit->Xpos[0] - x0, 20.0), 0.0);
    // An assertion that stops the test, since front() on an empty list is undefined.
    ASSERT_EQ(c.UndoSessions.size(), 1u);
    EXPECT_EQ(c.UndoSessions.front()->LaatsteActie, "Verplaatsen");
    EXPECT_TRUE(c.Modified);
    EXPECT_EQ(window->PaintBox()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(messages.empty());
}

// A main window whose status bar fails on demand: the window logic breaks off inside a mouse
// move, where it writes the pointer's position.
class FailingStatusWindow : public StandInMainWindow {
public:
    std::function<void()> Fail;
    void SetStatusText(int panel, const QString &text) override
    {
        if (Fail) {
            Fail();
        }
        StandInMainWindow::SetStatusText(panel, text);
    }
};

// A failure inside a mouse event ends that event only, and is shown with its reason after it:
// out of memory as such, another failure by its own words; the same failure on every move of
// the mouse is shown once, and again only after an event went well.
TEST_F(WindowMouseTest, AFailureInAMouseEventIsShownWithItsReason)
{
    // The fixture's own main window goes first and its replacement takes its place before Open is
    // called, so that the location window is made inside the failing one.
    frame.reset();
    auto failing = std::make_unique<FailingStatusWindow>();
    // The frame holds the object by its base type after the move, so this plain pointer is the way
    // to reach Fail. The frame stays the owner.
    FailingStatusWindow *statusWindow = failing.get();
    frame = std::move(failing);
    // The sink belongs to the main window object, so the replacement needs its own before its
    // messages arrive in the list.
    frame->MessageSink = [this](MessageKind kind, const QString &text) {
        messages.emplace_back(kind, text);
    };
    frame->resize(1100, 760);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get(), testutil::SafetyNetMs));
    TNetwerkform *window = Open("drie_circuits_onderlinge_opwarming.kln");
    // Drops whatever opening the file reported, so the counts below start at the first mouse move.
    messages.clear();
    const QPoint a = Pixel(window, -900, 600);
    const QPoint b = Pixel(window, -800, 700);

    statusWindow->Fail = [] { throw std::bad_alloc(); };
    // The moves alternate between two points (a for 0, 2 and 4, b for 1 and 3), so each is a real
    // change of position. Five failures with the same reason must give one message.
    for (int i = 0; i < 5; ++i) {
        Send(window, QEvent::MouseMove, i % 2 == 0 ? a : b, Qt::NoButton, Qt::NoButton);
    }
    // The message comes after the failing event and not within it, so pending events have to be
    // handled before the list is counted.
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, MessageKind::Error);
    EXPECT_EQ(messages[0].second,
              QStringLiteral("De opdracht is afgebroken door een fout: Onvoldoende geheugen"));

    // One move that succeeds ends the run of equal failures. The two failures after it differ in
    // their text, so each is shown although no good event lies between them: 1 + 2 = 3 messages,
    // the last with the same reason as the first.
    statusWindow->Fail = nullptr;
    Send(window, QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(frame->StatusText(0).startsWith(QStringLiteral("X: ")));
    statusWindow->Fail = [] { throw std::runtime_error("statusbalk weg"); };
    Send(window, QEvent::MouseMove, b, Qt::NoButton, Qt::NoButton);
    statusWindow->Fail = [] { throw std::bad_alloc(); };
    Send(window, QEvent::MouseMove, a, Qt::NoButton, Qt::NoButton);
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[1].second.endsWith(QStringLiteral(": statusbalk weg")))
        << messages[1].second.toStdString();
    EXPECT_TRUE(messages[2].second.endsWith(QStringLiteral(": Onvoldoende geheugen")));
    // Keeps status texts written while the fixture is taken down from throwing.
    statusWindow->Fail = nullptr;
}

TEST_F(WindowMouseTest, RubberBandShowsOverThePicture)
{
    TNetwerkform *window = Open("drie_circuits_onderlinge_opwarming.kln");
    LocationController &c = window->Controller();
    // The two corners enclose the whole picture, which is why the loop at the end can expect every
    // element to be selected.
    const QPoint from = Pixel(window, -900, 600);
    const QPoint to = Pixel(window, 600, 1400);
    Send(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Send(window, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(window->RubberBand()->isVisible());
    // The rectangle built from two points includes both corners: from (10, 10) to (50, 30) it is
    // 41 wide and 21 high. Normalizing makes the comparison hold for a drag in any direction.
    EXPECT_EQ(window->RubberBand()->geometry(), QRect(from, to).normalized());
    QApplication::processEvents();
    testutil::SaveScreenshot(*frame, QStringLiteral("locatievenster_selectierechthoek"));
    // The release hides the band and settles the selection.
    Send(window, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(window->RubberBand()->isVisible());
    for (const auto &tak : c.Netwerk->TakLijst) {
        EXPECT_TRUE(tak->Selected);
    }
}

TEST_F(WindowMouseTest, ContextMenuOnEmptySpaceRunsTheMainWindowsActions)
{
    TNetwerkform *window = Open("drie_circuits_onderlinge_opwarming.kln");
    // The stand-in main window leaves its actions enabled as the window set them; make the
    // choice plain here.
    const auto plain = [&](std::initializer_list<const char *> enabled) {
        // First everything the menu can offer is made visible but disabled, then only the named
        // actions are enabled, so the result does not depend on an earlier call. Entries without
        // an action, or whose action the main window lacks, are passed over here; the names given
        // to the lambda have to exist.
        for (const ContextMenuItem &item : ContextMenuItems) {
            if (QAction *a = item.Action != nullptr
                                 ? frame->FrameAction(QString::fromLatin1(item.Action))
                                 : nullptr) {
                a->setVisible(true);
                a->setEnabled(false);
            }
        }
        for (const char *name : enabled) {
            frame->FrameAction(QString::fromLatin1(name))->setEnabled(true);
        }
    };
    plain({"NieuwCircuitAction", "NieuwTekstAction", "EditOmgevingAction"});
    // Counts how often the main window's own action fires. It must stay 0, because the location
    // window handles a new text from this menu itself.
    int triggered = 0;
    QObject::connect(frame->FrameAction(QStringLiteral("NieuwTekstAction")), &QAction::triggered,
                     [&] { ++triggered; });
    const QPoint at = Pixel(window, -1500, -500);
    // The menu appears on the press, not on the release, and does not block: the test goes on
    // while it is open.
    Send(window, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    QMenu *menu = window->ContextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList shown;
    for (QAction *a : menu->actions()) {
        if (!a->isSeparator()) {
            shown << a->text();
        }
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("&Circuit..."), QStringLiteral("&Tekst..."),
                                  QStringLiteral("&Omgeving...")}));
    testutil::SaveScreenshot(*menu, QStringLiteral("locatievenster_contextmenu"));
    // A text of the menu goes where the menu was asked for: the window makes it itself.
    const std::size_t teksten = window->Controller().Netwerk->TekstLijst.size();
    // Has to be set up before the trigger below, which opens the dialog modally and returns only
    // once this handler has accepted it.
    testutil::WhenModal<QDialog>([](QDialog &dialog) {
        dialog.findChild<QPlainTextEdit *>(QStringLiteral("TekstMemo"))
            ->setPlainText(QStringLiteral("Hier"));
        dialog.accept();
    });
    menu->findChild<QAction *>(QStringLiteral("PMNieuwTekst"))->trigger();
    EXPECT_EQ(triggered, 0);
    ASSERT_EQ(window->Controller().Netwerk->TekstLijst.size(), teksten + 1);
    const auto *p = static_cast<const TTekstPresentatie *>(
        window->Controller().Netwerk->TekstLijst.back()->Presentaties.front().get());
    // The text belongs at the sheet position of the right-button press, not at the place of the
    // menu entry that was chosen.
    EXPECT_EQ((TPoint{p->X, p->Y}), window->Controller().WorldMouseRightDown);
    menu->close();
    Send(window, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);

    // Commands the ribbon does not offer stand in submenus; "Uitlijnen" while texts may be cut.
    plain({"EditCut", "VerwijderGroeiAction", "EditHerplaatsenObecttekstAction"});
    Send(window, QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
    // Fetched again because the second press makes a menu for the newly enabled actions; the
    // earlier pointer must not be used any more.
    menu = window->ContextMenu();
    ASSERT_NE(menu, nullptr);
    QStringList submenus;
    for (QAction *a : menu->actions()) {
        if (a->menu() != nullptr) {
            submenus << a->text();
        }
    }
    EXPECT_EQ(submenus,
              (QStringList{QStringLiteral("P&resentatie"), QStringLiteral("&Verwijderen"),
                           QStringLiteral("&Herplaatsen"), QStringLiteral("&Uitlijnen")}));
    auto *uitlijnen = menu->findChild<QMenu *>(QStringLiteral("PMUitlijnen"));
    ASSERT_NE(uitlijnen, nullptr);
    ASSERT_EQ(uitlijnen->actions().size(), 2);
    EXPECT_EQ(uitlijnen->actions()[1]->text(), QStringLiteral("Teksten in één &kolom"));
    testutil::SaveScreenshot(*menu, QStringLiteral("locatievenster_contextmenu_submenus"));
    testutil::SaveScreenshot(*uitlijnen, QStringLiteral("locatievenster_contextmenu_uitlijnen"));
    menu->close();
    Send(window, QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
}

// ---- keys, wheel, gestures and the menus of the tabs and the presentation ------------------

TEST_F(WindowMouseTest, KeysWheelAndTouchpadZoomReachTheSheet)
{
    TNetwerkform *window = Open("drie_circuits_onderlinge_opwarming.kln");
    LocationController &c = window->Controller();
    QWidget *box = window->PaintBox();
    // Also puts the scroll position back to 0, on which the exact values of M below rest.
    c.SetZoom(1.0, 0, 0);
    TSheetZoom &v = c.ActiveSheet->NetwerkSheet;

    // A key pressed on the drawing, which has the focus after a click.
    box->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), box);
    // With Shift an arrow key scrolls 100, without it 10, and the sign follows the direction.
    // Scrolling changes only the view, so no undo step may appear.
    QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(v.M.Y, 100);
    QTest::keyClick(box, Qt::Key_Left);
    EXPECT_EQ(v.M.X, -10);
    EXPECT_TRUE(c.UndoSessions.empty());

    // The wheel: a notch scrolls, with Ctrl it zooms about the pointer.
    const auto wheel = [&](QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
        // The pixel delta is left empty, so the handler has only the angle delta to go by, in
        // which Qt counts 120 for one notch of an ordinary wheel. The return value tells whether
        // the window used the event.
        QWheelEvent event(QPointF(at), QPointF(box->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
        return event.isAccepted();
    };
    // Without this reset the 100 scrolled by the key would remain and the wheel would end at -20
    // instead of -120.
    c.SetZoom(1.0, 0, 0);
    EXPECT_TRUE(wheel(QPoint(300, 200), 120, Qt::NoModifier));
    EXPECT_EQ(v.M.Y, -120);
    // The sheet point under the pointer before the zoom. It has to stay there afterwards, give or
    // take 1 for the rounding to whole units.
    const TPoint under = PixelToSheet(v, 300, 200);
    EXPECT_TRUE(wheel(QPoint(300, 200), 120, Qt::ControlModifier));
    EXPECT_NEAR(v.Z, std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(PixelToSheet(v, 300, 200).X, under.X, 1);
    EXPECT_NEAR(PixelToSheet(v, 300, 200).Y, under.Y, 1);
    // A fine-grained wheel zooms once per 120 gathered.
    c.SetZoom(1.0, 0, 0);
    // After two events 80 has been gathered and the zoom is still 1. The third brings it to 120
    // and gives one full step, a factor of the square root of 2.
    EXPECT_TRUE(wheel(QPoint(300, 200), 40, Qt::ControlModifier));
    EXPECT_TRUE(wheel(QPoint(300, 200), 40, Qt::ControlModifier));
    EXPECT_FLOAT_EQ(v.Z, 1.0f);
    EXPECT_TRUE(wheel(QPoint(300, 200), 40, Qt::ControlModifier));
    EXPECT_NEAR(v.Z, std::sqrt(2.0), 1e-6);
    // The combination with Alt is left unaccepted, so that something else may handle it.
    EXPECT_FALSE(wheel(QPoint(300, 200), 120, Qt::AltModifier));

    // A slow zoom on the touchpad: a hundredth at a time still zooms.
    c.SetZoom(1.0, 0, 0);
    const auto native = [&](Qt::NativeGestureType type, double value) {
        const QPointF at(400, 300);
        QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                  box->mapToGlobal(at), value, QPointF());
        QApplication::sendEvent(box, &event);
    };
    native(Qt::BeginNativeGesture, 0.0);
    for (int i = 0; i < 3; ++i) {
        native(Qt::ZoomNativeGesture, 0.01);
    }
    EXPECT_FLOAT_EQ(v.Z, 1.0f);
    native(Qt::ZoomNativeGesture, 0.01);
    // Three changes add up to 0.03 and are held back; the fourth makes 0.04 and is applied as a
    // whole. The changes are summed and not multiplied: 1.01 to the fourth power is about 1.0406,
    // which falls outside the tolerance.
    EXPECT_NEAR(v.Z, 1.04, 1e-4);
    native(Qt::EndNativeGesture, 0.0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(WindowMouseTest, TheTabMenuJumpsToRelatedSheetsAndMovesTabs)
{
    TNetwerkform *window = Open("drie_circuits_onderlinge_opwarming.kln");
    LocationController &c = window->Controller();
    TNetwerk &n = *c.Netwerk;
    // A second sheet that shows the first circuit too.
    c.AddDefaultSheet();
    // The new sheet gets its tab here; the tab bar has to match the sheet list before a tab is
    // selected or moved.
    c.FillSheetTabs();
    ASSERT_EQ(n.SheetLijst.size(), 2u);
    TSheet *tweede = n.SheetLijst[1].get();
    TTak *circuit = n.TakLijst.front().get();
    // A copy of the circuit's first presentation that points to the second sheet. Because one
    // circuit is now drawn on both, the sheets count as related. The circuit owns the copy after
    // the move.
    auto extra = std::make_unique<TTakPresentatie>(
        *static_cast<TTakPresentatie *>(circuit->Presentaties.front().get()));
    extra->Sheet = tweede;
    circuit->Presentaties.push_back(std::move(extra));
    // The menu is made for the active sheet, so with the first one active only the second can be
    // listed as related.
    c.SelectTab(0);

    std::unique_ptr<QMenu> menu = window->MakeTabMenu();
    auto *jump = menu->findChild<QMenu *>(QStringLiteral("PMJumpSheet"));
    ASSERT_NE(jump, nullptr);
    ASSERT_EQ(jump->actions().size(), 1);
    EXPECT_EQ(jump->actions()[0]->text(), QString::fromStdString(tweede->Naam));
    // The first of two tabs can move right but not left. The entries are settled when the menu is
    // made, so the menu has to be made anew after the jump below.
    EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("PMTabNaarLinks"))->isVisible());
    EXPECT_TRUE(menu->findChild<QAction *>(QStringLiteral("PMTabNaarRechts"))->isVisible());
    menu->popup(window->TabControl()->mapToGlobal(QPoint(10, 5)));
    testutil::SaveScreenshot(*menu, QStringLiteral("locatievenster_tabmenu"));
    jump->actions()[0]->trigger();
    EXPECT_EQ(c.ActiveSheet, tweede);
    menu->close();

    menu = window->MakeTabMenu();
    EXPECT_TRUE(menu->findChild<QAction *>(QStringLiteral("PMTabNaarLinks"))->isVisible());
    menu->findChild<QAction *>(QStringLiteral("PMTabNaarLinks"))->trigger();
    // The move must show in both places: in the order of the sheets in the network and in the
    // order of the tabs on screen.
    EXPECT_EQ(n.SheetLijst.front().get(), tweede);
    EXPECT_EQ(window->TabControl()->tabText(0), QString::fromStdString(tweede->Naam));
    {
        // The menu takes its texts when it is made, so it has to be made while this object lives.
        // The block keeps English from reaching the rest of the test.
        const testutil::InEnglish english;
        std::unique_ptr<QMenu> engels = window->MakeTabMenu();
        EXPECT_EQ(engels->findChild<QMenu *>(QStringLiteral("PMJumpSheet"))->title(),
                  QStringLiteral("Go to related sheet"));
        engels->popup(window->TabControl()->mapToGlobal(QPoint(10, 5)));
        testutil::SaveScreenshot(*engels, QStringLiteral("locatievenster_tabmenu_en"));
        engels->close();
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(WindowMouseTest, ThePresentationMenuRestylesTheSelection)
{
    TNetwerkform *window = Open("drie_circuits_onderlinge_opwarming.kln");
    LocationController &c = window->Controller();
    TTak *circuit = c.Netwerk->TakLijst.front().get();
    circuit->Selected = true;
    // The selection was set directly on the circuit, without a mouse event, so the actions have to
    // be brought up to date by hand before the menu is built from them.
    c.AbleNetworkActionsAndStatusBar(true);
    ASSERT_TRUE(frame->FrameAction(QStringLiteral("EditCut"))->isEnabled());
    // Owns the whole tree of menus. The submenus found below are its children and go with it, so
    // they must not be deleted separately.
    const std::unique_ptr<QMenu> owned = window->MakeContextMenu(c.ContextMenuNames());
    QMenu *menu = owned.get();
    auto *presentatie = menu->findChild<QMenu *>(QStringLiteral("PMPresentatie"));
    ASSERT_NE(presentatie, nullptr);
    auto *grootte = presentatie->findChild<QMenu *>(QStringLiteral("PMGrootte"));
    auto *stijl = presentatie->findChild<QMenu *>(QStringLiteral("PMStijl"));
    ASSERT_NE(grootte, nullptr);
    ASSERT_NE(stijl, nullptr);
    ASSERT_EQ(grootte->actions().size(), 5);
    ASSERT_EQ(stijl->actions().size(), 5);
    presentatie->popup(menu->mapToGlobal(QPoint(0, 0)));
    testutil::SaveScreenshot(*presentatie, QStringLiteral("locatievenster_presentatiemenu"));
    stijl->popup(menu->mapToGlobal(QPoint(0, 0)));
    testutil::SaveScreenshot(*stijl, QStringLiteral("locatievenster_stijlmenu"));
    stijl->close();
    presentatie->close();
    // The two submenus count differently: the third size entry, index 2, stands for size 3, while
    // the second style entry, index 1, stands for style 1.
    grootte->actions()[2]->trigger();
    EXPECT_EQ(circuit->Presentaties.front()->Grootte, 3);
    ASSERT_FALSE(c.UndoSessions.empty());
    EXPECT_EQ(c.UndoSessions.front()->LaatsteActie, "Bewerken grootte");
    stijl->actions()[1]->trigger();
    EXPECT_EQ(circuit->Presentaties.front()->Stijl, 1);
    {
        const testutil::InEnglish english;
        const std::unique_ptr<QMenu> engels = window->MakeContextMenu(c.ContextMenuNames());
        auto *presentation = engels->findChild<QMenu *>(QStringLiteral("PMPresentatie"));
        ASSERT_NE(presentation, nullptr);
        EXPECT_EQ(presentation->title(), QStringLiteral("P&resentation"));
        engels->popup(window->PaintBox()->mapToGlobal(QPoint(20, 20)));
        testutil::SaveScreenshot(*engels, QStringLiteral("locatievenster_contextmenu_en"));
        presentation->popup(window->PaintBox()->mapToGlobal(QPoint(20, 20)));
        testutil::SaveScreenshot(*presentation,
                                 QStringLiteral("locatievenster_presentatiemenu_en"));
        presentation->close();
        engels->close();
    }
    EXPECT_TRUE(messages.empty());
}

// ---- calculations on a worker --------------------------------------------------------------

// Waits on the worker until the interface thread has done what the test looks for. The work
// lasts as long as the test needs, however fast or slow the machine; the safety net only ends a
// wait that would never end (the assertions then fail).
void WaitOnWorker(const std::function<bool()> &done)
{
    const auto until = std::chrono::steady_clock::now() + testutil::SafetyNet;
    while (!done() && std::chrono::steady_clock::now() < until) {
        // The short sleep leaves the processor to the interface thread, whose progress is being
        // waited for.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The worker and the interface thread wait for each other at two points, before the messages and
// after them, so the order of events is fixed without relying on timing.
TEST(ThreadCalculationRunnerTest, TheInterfaceGoesOnWhileASlowCalculationRuns)
{
    QWidget window;
    ThreadCalculationRunner runner(&window);
    runner.ProgressDelay = 200;
    // The interface thread counts the ticks of its timer and notes when the progress window is
    // up; the work waits for those before its messages and after them.
    std::atomic<int> ticks{0};
    std::atomic<bool> progressUp{false};
    std::atomic<bool> progressBack{false};
    // Needs no lock: the timer and the message handler both run on the interface thread, and the
    // test reads it after the run has ended.
    std::vector<std::string> shown;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        if (runner.Progress() != nullptr && runner.Progress()->isVisible()) {
            progressUp = true;
            // True only when the progress window is visible with both messages already handled,
            // which tells its return apart from its first appearance.
            progressBack = shown.size() == 2;
        }
    });
    timer.start(10);
    bool shownOnInterfaceThread = true;
    std::atomic<int> ticksAtMessage{-1};
    bool progressVisible = false;
    const std::exception_ptr failure = runner.Run(
        [&](CalculationChannel &channel) {
            // Waiting for the progress window first gives the later check its meaning: a window
            // that had never come up would also be invisible during a message.
            WaitOnWorker([&] { return ticks > 5 && progressUp; });
            channel.Progress("Halverwege");
            channel.Message("Eerste melding");
            channel.Message("Tweede melding");
            // If the last message came at tick 8, the work goes on until tick 14 at the earliest,
            // and until the progress window is back.
            WaitOnWorker([&] { return ticks > ticksAtMessage + 5 && progressBack; });
        },
        [&](const std::string &text) {
            shown.push_back(text);
            // Once false it stays false, so a single message on the wrong thread is enough to fail
            // the test.
            shownOnInterfaceThread =
                shownOnInterfaceThread && QThread::currentThread() == qApp->thread();
            ticksAtMessage = ticks.load();
            progressVisible = runner.Progress() != nullptr && runner.Progress()->isVisible();
        });
    EXPECT_EQ(failure, nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"Eerste melding", "Tweede melding"}));
    EXPECT_TRUE(shownOnInterfaceThread);
    // The timer kept firing before the message and after it.
    EXPECT_GT(ticksAtMessage, 5);
    EXPECT_GT(ticks, ticksAtMessage + 5);
    // The progress window came up after the delay, made way for the messages (a modal window
    // over a box would take its click and key), came back after them and went when the run
    // ended.
    EXPECT_FALSE(progressVisible);
    EXPECT_TRUE(progressBack);
    EXPECT_TRUE(runner.ProgressWasShown());
    // The progress window still exists after the run, only hidden, so its last label can be read.
    ASSERT_NE(runner.Progress(), nullptr);
    EXPECT_FALSE(runner.Progress()->isVisible());
    EXPECT_EQ(runner.Progress()->labelText(), QStringLiteral("Halverwege"));
}

TEST(ThreadCalculationRunnerTest, AQuickRunShowsNoProgressAndAnExceptionComesBack)
{
    QWidget window;
    ThreadCalculationRunner runner(&window);
    const std::exception_ptr failure =
        runner.Run([](CalculationChannel &) { throw std::runtime_error("kapot"); },
                   [](const std::string &) {});
    ASSERT_NE(failure, nullptr);
    EXPECT_THROW(std::rethrow_exception(failure), std::runtime_error);
    EXPECT_FALSE(runner.ProgressWasShown());
}

TEST_F(WindowMouseTest, HeatMapCalculationFromTheWindow)
{
    TNetwerkform *window = Open("drie_circuits_onderlinge_opwarming.kln");
    // Without a delay the progress window comes up at once; the work is held until it has been
    // seen.
    window->Runner().ProgressDelay = 0;
    LocationController &c = window->Controller();
    const QImage before = window->PaintBox()->grab().toImage();
    // While the run lasts the window shows the picture it had. The run starts its work once the
    // window was looked at with the progress window up, so that happens however fast the work.
    int probes = 0;
    int samePicture = 0;
    std::atomic<bool> seen{false};
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // The timer also fires outside the run, and only looks made during the calculation may
        // count. They happen at all because the interface keeps handling events while the call
        // below is in progress.
        if (c.IsCalculating()) {
            ++probes;
            samePicture += window->PaintBox()->grab().toImage() == before ? 1 : 0;
            const QProgressDialog *progress = window->Runner().Progress();
            if (progress != nullptr && progress->isVisible()) {
                seen = true;
            }
        }
    });
    window->Runner().BeforeWork = [&] { WaitOnWorker([&] { return seen.load(); }); };
    probe.start(5);
    c.MTemperatuurBerekening(false, 2);
    probe.stop();
    // The hook refers to local variables of this test, while the runner belongs to the window and
    // outlives them, so it is removed before they disappear.
    window->Runner().BeforeWork = nullptr;
    EXPECT_EQ(c.NetwerkMode, nmResult);
    EXPECT_FALSE(c.Netwerk->Omgeving->HeatMap->Items.empty());
    EXPECT_TRUE(window->Runner().ProgressWasShown());
    EXPECT_FALSE(c.IsCalculating());
    // A waiting cursor set for the run has to be taken off again, or it would stay over the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QApplication::processEvents();
    testutil::SaveScreenshot(*frame, QStringLiteral("locatievenster_heatmap_banden"));
    // Heat-map temperature under the pointer.
    const THeatmapItem &item = *c.Netwerk->Omgeving->HeatMap->Items.front();
    Send(window, QEvent::MouseMove,
         Pixel(window, (item.Rect.Left + item.Rect.Right) / 2,
               (item.Rect.Top + item.Rect.Bottom) / 2),
         Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(frame->StatusText(3).endsWith(QStringLiteral(" °C")));
    // Guards the next check: with no looks at all the two counts would be equal at 0 and prove
    // nothing.
    EXPECT_GT(probes, 0);
    EXPECT_EQ(samePicture, probes);
}

} // namespace
} // namespace kelvo
