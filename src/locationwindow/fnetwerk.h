#pragma once

// The location window: the child of the main window's multiple-document area that shows one open
// location, one sheet at a time, in a drawing area above a row of sheet tabs. Its logic lives in
// LocationController; this widget turns Qt events into controller calls and paints.

#include "editing/locationcontroller.h"
#include "locationwindow/netwerkframe.h"
#include "locationwindow/paintsheet.h"

#include <memory>

#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QKeyEvent;
class QMdiSubWindow;
class QMouseEvent;
class QWheelEvent;
class QPainter;
class QRubberBand;
class QTimer;

namespace kelvo {

// The virtual key code (vk::…) of a key event: the digits of the main keyboard, the arrows, the
// page keys, F5, and the keys of - and = whichever of their two signs they give; 0 for others.
std::int32_t VirtualKeyOf(const QKeyEvent &event);

class PainterCache;
class PictureCache;
class PosixFileLock;
class SheetTabBar;
class NetwerkPaintBox;
class ThreadCalculationRunner;
class QtMessagePort;

class TNetwerkform : public QWidget, private LocationUiPort {
    Q_OBJECT
public:
    // Makes a location window in the frame's area, sized to the frame and maximised, with an
    // empty location (no sheets yet).
    static TNetwerkform *Create(NetwerkFrame &frame, const QString &caption);
    ~TNetwerkform() override;

    LocationController &Controller() { return *controller_; }
    const LocationController &Controller() const { return *controller_; }
    TNetwerk &Netwerk() { return *controller_->Netwerk; }
    QMdiSubWindow *SubWindow() const { return subWindow_; }
    SheetTabBar *TabControl() const { return tabControl_; }
    QWidget *PaintBox() const;

    // The caption of the window and of its frame in the main window.
    void SetCaption(const QString &caption);
    // The caption of a new window before it gets its number or file name: "Locatie".
    static QString DefaultCaption();

    // Paints the drawing area on a painter of its size.
    void PaintDrawing(QPainter &painter, int width, int height);
    // Drawing failures not yet reported go to the frame's message port.
    void ReportPaintFailures();
    const PaintFailures &Failures() const { return failures_; }
    // A command or a mouse, key or wheel event that the window logic broke off: the reason is
    // shown after the event (never from inside it). The same reason again, before any handler
    // has ended normally, is not shown twice: a failing mouse move gives one message, not one
    // per move.
    void ReportHandlingFailure(const QString &reason);
    // A handler ended normally: the next failure is shown even when its reason is the same.
    void HandlingSucceeded() { lastHandlingFailure_.clear(); }
    // What painting worked out and keeps for the next paint.
    const PainterCache &PaintCache() const { return *painterCache_; }

    // The mouse on the drawing area, handed to the controller.
    void PaintBoxMouseDown(QMouseEvent *event);
    void PaintBoxMouseMove(QMouseEvent *event);
    void PaintBoxMouseUp(QMouseEvent *event);
    // The context menu of the drawing with the items named (ContextMenuItems); its items run the
    // main window's actions.
    std::unique_ptr<QMenu> MakeContextMenu(const std::vector<std::string> &items);
    // The context menu last opened (null when closed), the rubber band and the runner.
    QMenu *ContextMenu() const { return contextMenu_; }
    // The keys, wheel and gestures, handed to the controller. Every key pressed while the focus
    // is in the window comes here before the control that has the focus, which gets it too. The
    // wheel's position is in pixels of the drawing area; true when the wheel was used.
    void KeyPressed(const QKeyEvent &event);
    // True when the widget is the window, its frame in the main window's area or one of its
    // controls: the keys it gets reach the window through KeyPressed.
    bool SeesKeysOf(const QWidget *widget) const;
    bool WheelTurned(const QWheelEvent &event, QPoint at);
    // A pinch, pan or touchpad zoom on the drawing area; true when handled.
    bool Gesture(QEvent *event);
    // The menu of the sheet tabs as it opens now, and the one last opened (null when closed).
    std::unique_ptr<QMenu> MakeTabMenu();
    QMenu *TabMenu() const { return tabMenu_; }
    QRubberBand *RubberBand() const { return rubberBand_; }
    ThreadCalculationRunner &Runner() { return *runner_; }

protected:
    // The close question; a window that may close tells the main window.
    void closeEvent(QCloseEvent *event) override;
    // Sees the keys of the window's controls before they do.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TNetwerkform(NetwerkFrame &frame, QWidget *parent);
    void FormCreate();

    // The context menu's submenus that the window fills itself (style, represent, add); false
    // for any other item.
    bool FillSubmenu(QMenu &parent, std::string_view naam, const QString &caption);

    // LocationUiPort
    void BeginBusyCursor() override;
    void EndBusyCursor() override;
    void Repaint() override;
    void TabsChanged() override;
    void ShowMessage(MessageKind kind, const std::string &text) override;
    void CaptionChanged(const std::string &caption) override;
    void SetDrawingCursor(TDrawingCursor cursor) override;
    void ShowRubberBand(TPoint from, TPoint to) override;
    void HideRubberBand() override;
    void SetHint(const std::string &text) override;
    void PopupContextMenu(TPoint at, const std::vector<std::string> &items) override;
    void StartBorderScrolling() override;
    void StopBorderScrolling() override;
    void CalculationStarts() override;
    void CalculationEnds() override;

    class FramePort;
    class MemoViewer;

    NetwerkFrame &frame_;
    std::unique_ptr<FramePort> framePort_;
    std::unique_ptr<PosixFileLock> fileLock_;
    std::unique_ptr<LocationController> controller_;
    // Kept from paint to paint: decoded legend pictures, and the fonts, text layouts and disc
    // pictures of the painter canvas.
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<PainterCache> painterCache_;
    PaintFailures failures_;
    bool reportQueued_ = false;
    QString lastHandlingFailure_;
    QMdiSubWindow *subWindow_ = nullptr;
    NetwerkPaintBox *paintBox_ = nullptr;
    SheetTabBar *tabControl_ = nullptr;
    QRubberBand *rubberBand_ = nullptr;
    QTimer *borderTimer_ = nullptr;
    QPointer<QMenu> contextMenu_;
    QPointer<QMenu> tabMenu_;
    // Wheel steps of a fine-grained wheel gathered towards one zoom step, and the scale of the
    // touchpad's zoom gesture so far.
    std::int32_t wheelGathered_ = 0;
    double nativeScale_ = 1.0;
    // The picture shown while a calculation owns the location.
    QPixmap calculationPicture_;
    std::unique_ptr<ThreadCalculationRunner> runner_;
    std::unique_ptr<QtMessagePort> messages_;
    std::unique_ptr<MemoViewer> viewer_;
};

// The drawing area: paints through its window and passes its size on.
class NetwerkPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit NetwerkPaintBox(TNetwerkform &form);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    TNetwerkform &form_;
};

} // namespace kelvo
