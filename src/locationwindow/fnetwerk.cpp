/*
 * Binds one location window of the MDI frame to its LocationController. NetwerkPaintBox hands its
 * Qt events to TNetwerkform, which turns them into shift flags, virtual keys and distances and
 * calls the controller; the controller answers through ports that change widgets, menus and the
 * frame's actions. Mouse, key, wheel and gesture calls run under Guard, which turns an exception
 * into a message. Painting draws the active sheet, or a saved picture while a calculation runs.
 * Messages about failures wait for the event loop. The controller is built after its ports and
 * destroyed before them.
 */
#include "locationwindow/fnetwerk.h"

#include "base/fileutils.h"
#include "base/vertaal.h"
#include "dialogs/dialogports.h"
#include "dialogs/kleurpanel.h"
#include "dialogs/qtext.h"
#include "editing/actionstate.h"
#include "editing/filelock.h"
#include "locationwindow/calcrunner.h"
#include "locationwindow/sheettabbar.h"
#include "render/paintercanvas.h"
#include "render/pictures.h"
#include "views/fmemo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <new>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QRubberBand>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kelvo {

namespace {

// The window's background colour as a colour value.
TColor WindowKleur(const QWidget &widget)
{
    return FromQColor(widget.palette().color(QPalette::Window));
}

} // namespace

// The main window as this window's controller sees it.
class TNetwerkform::FramePort : public MainWindowPort {
public:
    FramePort(NetwerkFrame &frame, TNetwerkform &form) : frame_(frame), form_(form) {}

    // The properties of an entry are optional: one that is not set leaves that side of the action
    // as it is. Names without an action in the frame are skipped.
    void ApplyActionState(const ActionState &state) override
    {
        const QStringList ribbon = frame_.RibbonCommandNames();
        for (const auto &[name, props] : state) {
            const QString qname = Q(name);
            // An entry with a selected item is about a gallery, not an action, so its other
            // properties are not looked at.
            if (props.SelectedItem) {
                frame_.SetGalleryState(qname, props.Enabled, props.SelectedItem);
                continue;
            }
            QAction *action = frame_.FrameAction(qname);
            if (action == nullptr) {
                continue;
            }
            if (props.Enabled) {
                action->setEnabled(*props.Enabled);
            }
            if (props.Checked) {
                // A QAction shows a check mark only when it is checkable, so that is set first.
                action->setCheckable(true);
                action->setChecked(*props.Checked);
            }
            if (props.Visible) {
                action->setVisible(*props.Visible);
            }
            if (props.Caption) {
                action->setText(Q(*props.Caption));
            }
            if (props.ToolTip) {
                // The reason is kept for the ribbon's button, which keeps its own description,
                // and told after the action's name where the action is pointed at itself.
                const QString why = Q(*props.ToolTip);
                // With the text "&Opslaan" and the reason "Geen blad" the tip becomes "Opslaan", a
                // line break and "Geen blad". An empty reason gives an empty tip, which makes Qt
                // fall back on the action's own text.
                const QString tip = why.isEmpty() ? QString()
                                                  : action->text().remove(QLatin1Char('&')) +
                                                        QLatin1Char('\n') + why;
                action->setProperty(WhyDisabledProperty, why);
                // An action without a tooltip of its own reports one made from its text, so an
                // empty tip is compared with iconText(). A tip that is already there is not set
                // again.
                if (action->toolTip() != (tip.isEmpty() ? action->iconText() : tip)) {
                    action->setToolTip(tip);
                }
            }
        }
    }

    void SetStatusPanel(std::int32_t panel, const std::string &text) override
    {
        frame_.SetStatusText(panel, Q(text));
    }

    // False as long as the form has no sub-window, as during construction.
    bool IsActiveWindow() const override
    {
        const QMdiArea *area = frame_.MdiArea();
        // The current child counts also while the main window itself is not the active one.
        return area != nullptr && form_.subWindow_ != nullptr &&
               area->currentSubWindow() == form_.subWindow_;
    }

    // Copies the frame's state into plain values at the moment of the call; later changes in the
    // frame do not reach the copy.
    MainWindowSnapshot Snapshot() const override
    {
        MainWindowSnapshot s;
        const auto visible = [this](const char *name) {
            const QAction *a = frame_.FrameAction(QString::fromLatin1(name));
            return a != nullptr && a->isVisible();
        };
        s.FileSaveActnVisible = visible("FileSaveActn");
        s.FileSaveAsActnVisible = visible("FileSaveAsActn");
        // Without this action the snapshot keeps its default value.
        if (const QAction *range = frame_.FrameAction(QStringLiteral("ViewtijdRangeAction"))) {
            s.ViewtijdRangeActionEnabled = range->isEnabled();
        }
        for (const QString &name : frame_.RibbonCommandNames()) {
            s.RibbonCommands.insert(name.toStdString());
        }
        if (const QMdiArea *area = frame_.MdiArea()) {
            // ChildCaptions and ChildCalculating are filled side by side, so one index serves
            // both, and OwnChildIndex points into them. Creation order keeps the indexes the same
            // when another window is activated.
            const auto windows = area->subWindowList(QMdiArea::CreationOrder);
            for (int i = 0; i < windows.size(); ++i) {
                s.ChildCaptions.push_back(windows[i]->windowTitle().toStdString());
                const auto *form = qobject_cast<const TNetwerkform *>(windows[i]->widget());
                // A child that holds something other than a TNetwerkform counts as not
                // calculating.
                s.ChildCalculating.push_back(form != nullptr && form->Controller().IsCalculating());
                if (windows[i] == form_.subWindow_) {
                    s.OwnChildIndex = i;
                }
            }
        }
        for (const QString &label : frame_.ViewGalleryLabels()) {
            s.ViewGalleryLabels.push_back(label.toStdString());
        }
        for (const std::string_view name : SnelleBerekeningSources) {
            // The length is passed along because a string_view need not end in a null character.
            if (const QAction *a = frame_.FrameAction(
                    QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())))) {
                s.ActionCaptions[std::string(name)] = a->text().toStdString();
            }
        }
        return s;
    }

    void PopulateChildWindows() override { frame_.PopulateChildWindows(); }
    void UpdateRecentNetwerken(const std::string &fileNaam) override
    {
        frame_.UpdateRecentNetwerken(fileNaam);
    }
    void DisableNetworkItems() override { frame_.DisableNetworkItems(); }

    // Both heights are in screen coordinates, so they can be compared directly.
    PointerAndFrame PointerPosition() const override
    {
        PointerAndFrame p;
        p.PointerY = QCursor::pos().y();
        if (const QWidget *main = form_.window()) {
            p.FrameTop = main->frameGeometry().top();
        }
        return p;
    }

    // A name without an action counts as not available.
    bool ActionVisibleAndEnabled(std::string_view name) const override
    {
        const QAction *action = frame_.FrameAction(
            QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        return action != nullptr && action->isVisible() && action->isEnabled();
    }

private:
    NetwerkFrame &frame_;
    TNetwerkform &form_;
};

// The text viewer of the window's long message lists, made on first use.
class TNetwerkform::MemoViewer : public TextViewerPort {
public:
    explicit MemoViewer(QWidget *parent) : parent_(parent) {}
    void ShowStringList(const std::string &caption, const TStringList &lines) override
    {
        // The QPointer becomes null when the viewer is deleted, so the next list then gets a new
        // viewer; otherwise the existing one is used again.
        if (memo_ == nullptr) {
            memo_ = new TMemoForm(parent_);
        }
        memo_->ShowStringList(Q(caption), lines);
    }

private:
    QWidget *parent_;
    QPointer<TMemoForm> memo_;
};

// Builds the window in a fixed order: the form and its caption, the sub-window around it, the
// activation signal, FormCreate and then showing. FormCreate comes before showing so that an
// activation caused by showing meets a controller that has been set up.
TNetwerkform *TNetwerkform::Create(NetwerkFrame &frame, const QString &caption)
{
    QMdiArea *area = frame.MdiArea();
    auto *form = new TNetwerkform(frame, nullptr);
    form->SetCaption(caption);
    form->subWindow_ = area->addSubWindow(form);
    // Closing the sub-window deletes it, and the form goes with it as its child.
    form->subWindow_->setAttribute(Qt::WA_DeleteOnClose);
    // The frame may hold the focus: its keys are the window's too.
    form->subWindow_->installEventFilter(form);
    // CaptionChanged passes over the sub-window while subWindow_ is null, and SetCaption ran
    // before it was set, so the title is given here.
    form->subWindow_->setWindowTitle(caption);
    const QSize client = area->viewport()->size();
    // This is the size the window returns to when it is no longer maximized. An area of 1000 by
    // 700 gives 992 by 520; in an area 200 high the height would be 20 and becomes 80.
    form->subWindow_->resize(std::max(client.width() - 8, 100),
                             std::max(client.height() - 180, 80));
    // The signal comes for other windows too, and with null when no window is active. With the
    // form as context the connection ends when the form is deleted.
    QObject::connect(area, &QMdiArea::subWindowActivated, form, [form](QMdiSubWindow *window) {
        if (window != nullptr && window == form->subWindow_) {
            form->controller_->FormActivate();
        }
    });
    form->FormCreate();
    form->subWindow_->showMaximized();
    return form;
}

TNetwerkform::TNetwerkform(NetwerkFrame &frame, QWidget *parent)
    : QWidget(parent), frame_(frame), pictures_(std::make_unique<PictureCache>()),
      painterCache_(std::make_unique<PainterCache>())
{
    setWindowTitle(DefaultCaption());
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);

    paintBox_ = new NetwerkPaintBox(*this);
    tabControl_ = new SheetTabBar(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(paintBox_, 1);
    layout->addWidget(tabControl_);

    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, paintBox_);
    rubberBand_->hide();
    borderTimer_ = new QTimer(this);
    borderTimer_->setInterval(25);
    // The controller is made further down. The timer is not started here, so the handler finds it
    // when it runs.
    connect(borderTimer_, &QTimer::timeout, this, [this] { controller_->BorderScrollTimer(); });
    runner_ = std::make_unique<ThreadCalculationRunner>(this);

    framePort_ = std::make_unique<FramePort>(frame_, *this);
    NetwerkformServices &services = frame_.Services();
    LocationContext context;
    // The context carries plain pointers to ports this window owns, so these must outlive the
    // controller.
    context.Main = framePort_.get();
    context.Ui = this;
    context.Dialogs = services.Dialogs;
    context.Klembord = services.Klembord;
    context.Macros = services.Macros;
    context.ReportExists = services.ReportExists;
    // A message port given by the frame takes precedence; without one the window makes and owns
    // its own. The text viewer below follows the same rule.
    if (services.Messages != nullptr) {
        context.Messages = services.Messages;
    } else {
        messages_ = std::make_unique<QtMessagePort>(this);
        context.Messages = messages_.get();
    }
    if (services.TextViewer != nullptr) {
        context.TextViewer = services.TextViewer;
    } else {
        viewer_ = std::make_unique<MemoViewer>(this);
        context.TextViewer = viewer_.get();
    }
    context.DetailInfo = services.DetailInfo;
    context.ResultViews = services.ResultViews;
    context.Analyses = services.Analyses;
    context.RunMacroFile = services.RunMacroFile;
    context.MayRunMacroFile = services.MayRunMacroFile;
    context.Runner = runner_.get();
    context.WindowDialogs = services.WindowDialogs;
    context.Reports = services.Reports;
    context.Print = services.Print;
    context.Chooser = services.Chooser;
    context.Send = services.Send;
    fileLock_ = std::make_unique<PosixFileLock>();
    context.FileLock = fileLock_.get();
    // Made after the ports, because the context must be complete when it is moved into the
    // controller.
    controller_ = std::make_unique<LocationController>(std::move(context));

    connect(tabControl_, &QTabBar::tabBarClicked, this,
            [this](int index) { controller_->SelectTab(index); });
    tabControl_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabControl_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // A menu that was closed has deleted itself and left a null pointer, for which delete does
        // nothing. One that is still there goes first, so the window has one tab menu at a time.
        delete tabMenu_.data();
        tabMenu_ = MakeTabMenu().release();
        tabMenu_->setAttribute(Qt::WA_DeleteOnClose);
        tabMenu_->popup(tabControl_->mapToGlobal(at));
    });

    // The keys: a click on the drawing gives it the focus; the window sees every key first.
    paintBox_->setFocusPolicy(Qt::ClickFocus);
    for (QObject *watched : {static_cast<QObject *>(this), static_cast<QObject *>(paintBox_),
                             static_cast<QObject *>(tabControl_)}) {
        watched->installEventFilter(this);
    }
    // Qt delivers a gesture only to a widget that has grabbed its type; the events arrive in
    // NetwerkPaintBox::event.
    paintBox_->grabGesture(Qt::PinchGesture);
    paintBox_->grabGesture(Qt::PanGesture);
}

TNetwerkform::~TNetwerkform()
{
    // The lock on the file goes with the window; the controller goes first: it may still reach
    // its ports while freeing the undo lists.
    controller_->FormDestroy();
    controller_.reset();
}

// The controller is asked first and may refuse, which keeps the window open. FormClose runs only
// after the close has been accepted.
void TNetwerkform::closeEvent(QCloseEvent *event)
{
    if (!controller_->FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    controller_->FormClose();
}

void TNetwerkform::FormCreate()
{
    controller_->FormCreate();
}

QWidget *TNetwerkform::PaintBox() const
{
    return paintBox_;
}

QString TNetwerkform::DefaultCaption()
{
    return tr("Locatie");
}

void TNetwerkform::SetCaption(const QString &caption)
{
    controller_->SetCaption(caption.toStdString());
}

// The form and its sub-window each have a title, and both get the shown form of the name. The
// sub-window is still missing when the caption is first set in Create.
void TNetwerkform::CaptionChanged(const std::string &caption)
{
    const QString q = Q(ShownName(caption));
    setWindowTitle(q);
    if (subWindow_ != nullptr) {
        subWindow_->setWindowTitle(q);
    }
}

// Called from the paint event. A failure in the preparation is noted and the sheet is drawn all
// the same, so a paint does not throw on that account.
void TNetwerkform::PaintDrawing(QPainter &painter, int width, int height)
{
    LocationController &c = *controller_;
    if (c.IsCalculating()) {
        // The location belongs to the calculation: the last picture stands in for it.
        painter.fillRect(0, 0, width, height, palette().color(QPalette::Window));
        painter.drawPixmap(0, 0, calculationPicture_);
        return;
    }
    try {
        c.PrepareForPaint(width, height);
    } catch (const std::exception &) {
        failures_.Add(nullptr, tr("Beeld").toStdString());
    }
    PainterCanvas canvas(painter, CanvasKind::Screen);
    canvas.SetPictureCache(pictures_.get());
    canvas.SetPainterCache(painterCache_.get());
    PaintNetwerkSheet(canvas, *c.Netwerk, c.ActiveSheet, c.NetwerkMode, width, height,
                      WindowKleur(*this), failures_, &c.ShownLabelShifts());
    // The flag lets a series of paints share one queued report: while it waits, new failures only
    // add to the list.
    if (!reportQueued_ && failures_.HasNew()) {
        // Messages are shown after the paint, never from inside it.
        reportQueued_ = true;
        QTimer::singleShot(0, this, [this] { ReportPaintFailures(); });
    }
}

void TNetwerkform::ReportPaintFailures()
{
    // Cleared before the messages are shown, so that a paint that fails while a message is open
    // can queue a new report.
    reportQueued_ = false;
    for (const std::string &message : failures_.TakeNew()) {
        frame_.ShowMessage(MessageKind::Warning, Q(message));
    }
}

// The same reason twice in a row is told once; without this a failure on mouse moves would bring a
// message for each move.
void TNetwerkform::ReportHandlingFailure(const QString &reason)
{
    if (reason == lastHandlingFailure_) {
        return;
    }
    lastHandlingFailure_ = reason;
    const QString text = tr("De opdracht is afgebroken door een fout: %1").arg(reason);
    // The text is captured by value because this call has returned by the time the event loop
    // shows the message. With the window as context, nothing is shown once the window is gone.
    QTimer::singleShot(0, this, [this, text] { frame_.ShowMessage(MessageKind::Error, text); });
}

void TNetwerkform::BeginBusyCursor()
{
    // Qt keeps override cursors on a stack, so each begin needs its own end, or the wait cursor
    // stays.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TNetwerkform::EndBusyCursor()
{
    QApplication::restoreOverrideCursor();
}

void TNetwerkform::Repaint()
{
    // Paints at once, where update() would wait for the event loop.
    paintBox_->repaint();
}

// The captions keep the controller's order, so the index of a clicked tab can go back to SelectTab
// as it is.
void TNetwerkform::TabsChanged()
{
    QStringList captions;
    for (const SheetTab &tab : controller_->Tabs()) {
        captions << Q(tab.Caption);
    }
    tabControl_->SetTabs(captions, controller_->SelectedTab());
}

void TNetwerkform::ShowMessage(MessageKind kind, const std::string &text)
{
    frame_.ShowMessage(kind, Q(text));
}

// ---- the mouse ---------------------------------------------------------------------------

namespace {

// Combines the modifier keys as flags: Shift with Ctrl gives ssShift | ssCtrl. Mouse buttons are
// left out; WheelTurned adds its own flag for them.
unsigned ShiftOf(const QInputEvent *event)
{
    unsigned shift = 0;
    const Qt::KeyboardModifiers m = event->modifiers();
    if (m & Qt::ShiftModifier) {
        shift |= ssShift;
    }
    if (m & Qt::ControlModifier) {
        shift |= ssCtrl;
    }
    if (m & Qt::AltModifier) {
        shift |= ssAlt;
    }
    return shift;
}

// Returns false and leaves the result untouched for other buttons, such as the back button of a
// mouse; the callers then ignore the event.
bool ButtonOf(Qt::MouseButton button, TMouseButton &result)
{
    switch (button) {
    case Qt::LeftButton:
        result = mbLeft;
        return true;
    case Qt::RightButton:
        result = mbRight;
        return true;
    case Qt::MiddleButton:
        result = mbMiddle;
        return true;
    default:
        return false;
    }
}

// A failure of the window logic while handling an event or a command ends that event only, and
// is reported with its reason; a failure that is no std::exception is left to the application's
// guard of the event loop.
template <typename Handler> void Guard(TNetwerkform &form, Handler &&handler)
{
    // The handler runs here and now, so it may capture locals by reference. bad_alloc is caught
    // first because it is itself a std::exception and gets its own text.
    try {
        handler();
    } catch (const std::bad_alloc &) {
        form.ReportHandlingFailure(TNetwerkform::tr("Onvoldoende geheugen"));
        return;
    } catch (const std::exception &e) {
        form.ReportHandlingFailure(QString::fromLocal8Bit(e.what()));
        return;
    }
    // Reached only when the handler returned normally, since both catch blocks return.
    form.HandlingSucceeded();
}

} // namespace

void TNetwerkform::PaintBoxMouseDown(QMouseEvent *event)
{
    TMouseButton button{};
    if (!ButtonOf(event->button(), button)) {
        return;
    }
    // The position is relative to the drawing area and rounded to whole pixels.
    const QPoint p = event->position().toPoint();
    Guard(*this, [&] { controller_->FormMouseDown(button, ShiftOf(event), p.x(), p.y()); });
}

void TNetwerkform::PaintBoxMouseMove(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Guard(*this, [&] { controller_->FormMouseMove(ShiftOf(event), p.x(), p.y()); });
}

void TNetwerkform::PaintBoxMouseUp(QMouseEvent *event)
{
    TMouseButton button{};
    if (!ButtonOf(event->button(), button)) {
        return;
    }
    const QPoint p = event->position().toPoint();
    Guard(*this, [&] { controller_->FormMouseUp(button, ShiftOf(event), p.x(), p.y()); });
}

// ---- keys, wheel, gestures and the tab menu -----------------------------------------------

std::int32_t VirtualKeyOf(const QKeyEvent &event)
{
    // Returns 0 for a key the window has no use for, and KeyPressed drops that value.
    const int key = event.key();
    // Qt numbers the digit keys consecutively, so Key_7 becomes Digit0 + 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The digits of the numeric keypad are other keys.
        return (event.modifiers() & Qt::KeypadModifier) ? 0 : vk::Digit0 + (key - Qt::Key_0);
    }
    switch (key) {
    case Qt::Key_PageUp:
        return vk::Prior;
    case Qt::Key_PageDown:
        return vk::Next;
    case Qt::Key_Left:
        return vk::Left;
    case Qt::Key_Up:
        return vk::Up;
    case Qt::Key_Right:
        return vk::Right;
    case Qt::Key_Down:
        return vk::Down;
    case Qt::Key_F5:
        return vk::F5;
    // Plus and equals share a key on many keyboards, so both count as the same key, with or
    // without Shift; minus and underscore are treated likewise.
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return (event.modifiers() & Qt::KeypadModifier) ? 0 : vk::Plus;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return (event.modifiers() & Qt::KeypadModifier) ? 0 : vk::Minus;
    default:
        return 0;
    }
}

bool TNetwerkform::eventFilter(QObject *watched, QEvent *event)
{
    // A key goes to the control with the focus first and then, unused, up to its parents: the
    // window takes it on its first delivery only.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        KeyPressed(*static_cast<QKeyEvent *>(event));
    }
    // The key is looked at but not held back: the base filter returns false, so the focused
    // control still receives it.
    return QWidget::eventFilter(watched, event);
}

bool TNetwerkform::SeesKeysOf(const QWidget *widget) const
{
    // The sub-window is named separately because it is the parent of this form, and isAncestorOf
    // covers only the widgets inside it.
    return widget != nullptr && (widget == this || widget == subWindow_ || isAncestorOf(widget));
}

void TNetwerkform::KeyPressed(const QKeyEvent &event)
{
    const std::int32_t key = VirtualKeyOf(event);
    if (key != 0) {
        Guard(*this, [&] { controller_->FormKeyDown(key, ShiftOf(&event)); });
    }
}

// Returns whether the turn was used; the paint box accepts or ignores the wheel event accordingly.
// A failure in the controller leaves it at not used.
bool TNetwerkform::WheelTurned(const QWheelEvent &event, QPoint at)
{
    unsigned shift = ShiftOf(&event);
    if (event.buttons() != Qt::NoButton) {
        shift |= ssButton;
    }
    const QPoint angle = event.angleDelta();
    // The vertical turn takes precedence; a turn that is horizontal alone is used in its place.
    std::int32_t delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0) {
        return false;
    }
    bool handled = false;
    Guard(*this, [&] {
        // A fine-grained wheel scrolls by its own steps, but zooms once per notch of 120.
        if (delta % 120 != 0 && controller_->WheelZooms(shift)) {
            // Three turns of 50 gather 50, 100 and 150. The first two stop here, the third goes on
            // as one notch of 120 and the surplus of 30 is dropped. Turns in opposite directions
            // cancel out.
            wheelGathered_ += delta;
            if (std::abs(wheelGathered_) < 120) {
                // A turn that is still being gathered counts as used when there is a sheet, so
                // that it does not go on to the parent widget.
                handled = controller_->ActiveSheet != nullptr;
                return;
            }
            delta = wheelGathered_ > 0 ? 120 : -120;
            wheelGathered_ = 0;
        }
        handled = controller_->FormMouseWheel(shift, delta, at.x(), at.y());
    });
    return handled;
}

bool TNetwerkform::Gesture(QEvent *event)
{
    bool handled = false;
    const auto send = [&](TGestureId id, QPoint at, std::int32_t distance, unsigned flags) {
        TGestureEventInfo info;
        info.GestureID = id;
        info.LocationX = at.x();
        info.LocationY = at.y();
        info.Distance = distance;
        info.Flags = flags;
        Guard(*this, [&] { handled = controller_->PaintBox1Gesture(info) || handled; });
    };
    const auto flagsOf = [](Qt::GestureState state) {
        // Only the start and the finish carry a flag; other states are sent with 0.
        return state == Qt::GestureStarted ? gfBegin : state == Qt::GestureFinished ? gfEnd : 0u;
    };
    // The gestures reach the window as the distance between the fingers: a nominal 100 pixels
    // at the start, multiplied by the scale since.
    if (event->type() == QEvent::NativeGesture) {
        auto *native = static_cast<QNativeGestureEvent *>(event);
        const QPoint at = native->position().toPoint();
        switch (native->gestureType()) {
        case Qt::BeginNativeGesture:
            // A native zoom event carries the change since the one before, so the scale is kept as
            // a running product, started anew here. Two changes of 0.1 give 1.1 and 1.21, sent as
            // distances 110 and 121.
            nativeScale_ = 1.0;
            send(gZoom, at, 100, gfBegin);
            return true;
        case Qt::ZoomNativeGesture:
            nativeScale_ *= 1.0 + native->value();
            send(gZoom, at, static_cast<std::int32_t>(std::lround(nativeScale_ * 100.0)), 0);
            return true;
        default:
            // Other native gestures are left to the default handling of the widget.
            return false;
        }
    }
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        // One event can carry a pinch and a pan together, so both are looked for and accepted
        // separately.
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            const QPoint at = paintBox_->mapFromGlobal(pinch->centerPoint().toPoint());
            // A pinch gesture already gives the scale since its start, so nothing is multiplied
            // here: a factor of 1.5 is sent as 150.
            send(gZoom, at,
                 static_cast<std::int32_t>(std::lround(pinch->totalScaleFactor() * 100.0)),
                 flagsOf(pinch->state()));
            gestures->accept(pinch);
        }
        if (auto *pan = static_cast<QPanGesture *>(gestures->gesture(Qt::PanGesture))) {
            const QPoint start = paintBox_->mapFromGlobal(pan->hotSpot().toPoint());
            // The hot spot is where the pan began; adding the offset gives the present position. A
            // pan has no finger distance, so 0 is sent.
            send(gPan, start + pan->offset().toPoint(), 0, flagsOf(pan->state()));
            gestures->accept(pan);
        }
        return true;
    }
    return handled;
}

// The menu belongs to the caller, although the form is its parent as well. The context menu
// handler releases it to Qt, which deletes it on closing.
std::unique_ptr<QMenu> TNetwerkform::MakeTabMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    QMenu *jump = menu->addMenu(tr("Naar gerelateerd blad gaan"));
    jump->setObjectName(QStringLiteral("PMJumpSheet"));
    const std::vector<std::int32_t> related = controller_->RelatedSheets();
    // The tag is the index of the sheet in SheetLijst. It is captured by value because the item is
    // clicked long after the loop has ended.
    for (const std::int32_t tag : related) {
        QAction *item =
            jump->addAction(Q(Netwerk().SheetLijst[static_cast<std::size_t>(tag)]->Naam));
        item->setData(tag);
        connect(item, &QAction::triggered, this,
                [this, tag] { Guard(*this, [&] { controller_->PMJumpSheetXClick(tag); }); });
    }
    // Without related sheets the submenu stays visible but cannot be opened.
    jump->setEnabled(!related.empty());
    menu->addSeparator();
    // Qt shows the text after the tab character in the shortcut column; it does not bind the keys
    // to this item.
    QAction *left =
        menu->addAction(tr("Tab verplaatsen naar links") + QStringLiteral("\tShift+PgUp"));
    left->setObjectName(QStringLiteral("PMTabNaarLinks"));
    left->setVisible(controller_->TabNaarLinksVisible());
    connect(left, &QAction::triggered, this,
            [this] { Guard(*this, [&] { controller_->PMTabNaarLinksClick(); }); });
    QAction *right =
        menu->addAction(tr("Tab verplaatsen naar rechts") + QStringLiteral("\tShift+PgDn"));
    right->setObjectName(QStringLiteral("PMTabNaarRechts"));
    right->setVisible(controller_->TabNaarRechtsVisible());
    connect(right, &QAction::triggered, this,
            [this] { Guard(*this, [&] { controller_->PMTabNaarRechtsClick(); }); });
    return menu;
}

void TNetwerkform::SetDrawingCursor(TDrawingCursor cursor)
{
    switch (cursor) {
    case TDrawingCursor::Default:
        // Gives up the widget's own cursor, so that the one of its parent shows again.
        paintBox_->unsetCursor();
        break;
    case TDrawingCursor::Hand:
        paintBox_->setCursor(Qt::OpenHandCursor);
        break;
    case TDrawingCursor::SizeAll:
        paintBox_->setCursor(Qt::SizeAllCursor);
        break;
    case TDrawingCursor::Drag:
        paintBox_->setCursor(Qt::DragMoveCursor);
        break;
    case TDrawingCursor::NoDrop:
        paintBox_->setCursor(Qt::ForbiddenCursor);
        break;
    }
}

void TNetwerkform::ShowRubberBand(TPoint from, TPoint to)
{
    // The points are relative to the drawing area, the parent of the band. A drag up or to the
    // left gives corners in reverse order, which normalized() puts right.
    rubberBand_->setGeometry(QRect(QPoint(from.X, from.Y), QPoint(to.X, to.Y)).normalized());
    rubberBand_->show();
}

void TNetwerkform::HideRubberBand()
{
    rubberBand_->hide();
}

void TNetwerkform::SetHint(const std::string &text)
{
    // The hint's lines are joined by CR LF; the tooltip breaks lines at LF alone.
    paintBox_->setToolTip(Q(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Clearing the property does not take away a tooltip that is already on the screen, so it is
    // hidden here.
    if (text.empty()) {
        QToolTip::hideText();
    }
}

// Builds the menu from names looked up in ContextMenuItems, in the order given; a name missing
// from that table is skipped. An entry without an action is a separator or a submenu, and other
// entries go into the menu or the submenu they name.
std::unique_ptr<QMenu> TNetwerkform::MakeContextMenu(const std::vector<std::string> &items)
{
    auto menu = std::make_unique<QMenu>(this);
    std::map<std::string, QMenu *> submenus;
    for (const std::string &naam : items) {
        const auto it =
            std::find_if(ContextMenuItems.begin(), ContextMenuItems.end(),
                         [&](const ContextMenuItem &item) { return naam == item.Naam; });
        if (it == ContextMenuItems.end()) {
            continue;
        }
        const QString caption = Q(vertaal("LocationWindow", it->Caption));
        if (it->Action == nullptr) {
            // Compared in the table's own text, not in the translation.
            if (std::string_view(it->Caption) == "-") {
                menu->addSeparator();
            } else {
                QMenu *submenu = menu->addMenu(caption);
                submenu->setObjectName(QString::fromLatin1(it->Naam));
                submenus[it->Naam] = submenu;
            }
            continue;
        }
        QMenu *parent = menu.get();
        if (it->Submenu != nullptr) {
            const auto sub = submenus.find(it->Submenu);
            // A submenu must come before its items in the list: an item whose submenu has not been
            // made is left out.
            if (sub == submenus.end()) {
                continue;
            }
            parent = sub->second;
        }
        // True means that the item was built as a submenu with its own commands, so no plain item
        // follows.
        if (FillSubmenu(*parent, it->Naam, caption)) {
            continue;
        }
        QAction *target = frame_.FrameAction(QString::fromLatin1(it->Action));
        QAction *item = parent->addAction(caption);
        item->setObjectName(QString::fromLatin1(it->Naam));
        // An item without an action in the frame is still added, without an icon, because the
        // controller may run it itself.
        if (target != nullptr) {
            item->setIcon(target->icon());
            // "Onthouden" shows whether results are kept.
            if (target->isCheckable()) {
                item->setCheckable(true);
                item->setChecked(target->isChecked());
            }
        }
        const std::string itemNaam = it->Naam;
        connect(item, &QAction::triggered, this, [this, itemNaam, target] {
            // The window runs its own items (new objects at the press, aligning); the others
            // run the main window's action.
            if (!controller_->RunContextMenuItem(itemNaam) && target != nullptr) {
                target->trigger();
            }
        });
    }
    return menu;
}

namespace {

// A picture of a line style, as the menu shows it.
QIcon LineStyleIcon(int stijl)
{
    // The position in this table is the style number, so stijl must be 0 to 4, as in the loop that
    // fills the style menu.
    static constexpr Qt::PenStyle Styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine};
    QPixmap picture(48, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1, Styles[stijl]));
    painter.drawLine(2, 6, 46, 6);
    return QIcon(picture);
}

} // namespace

// Returns true for the three names it builds, even when the submenu ends up empty, and false for
// other names, which MakeContextMenu then adds as plain items.
bool TNetwerkform::FillSubmenu(QMenu &parent, std::string_view naam, const QString &caption)
{
    // Wraps a command in a handler for a menu item that runs it on the controller under Guard. The
    // command is captured by value, since the handler outlives this call.
    const auto run = [this](auto &&command) {
        return [this, command] { Guard(*this, [&] { command(*controller_); }); };
    };
    if (naam == "PMPresentatie") {
        QMenu *menu = parent.addMenu(caption);
        menu->setObjectName(QStringLiteral("PMPresentatie"));
        QAction *kleur = menu->addAction(tr("Kleur..."));
        kleur->setObjectName(QStringLiteral("PMKleur"));
        connect(kleur, &QAction::triggered, this, [this] {
            TColor gekozen = 0;
            // When no colour is chosen the controller is not called. The choice itself lies
            // outside Guard, which covers only the change.
            if (KiesKleur(this, gekozen)) {
                Guard(*this, [&] { controller_->MEditKleur(gekozen); });
            }
        });
        QMenu *grootte = menu->addMenu(tr("Grootte"));
        QMenu *dikte = menu->addMenu(tr("Dikte"));
        QMenu *stijl = menu->addMenu(tr("Stijl"));
        grootte->setObjectName(QStringLiteral("PMGrootte"));
        dikte->setObjectName(QStringLiteral("PMDikte"));
        stijl->setObjectName(QStringLiteral("PMStijl"));
        for (int n = 1; n <= 5; ++n) {
            // The number on the item is also the value sent, 1 to 5; n is copied into each
            // handler.
            connect(grootte->addAction(QString::number(n)), &QAction::triggered, this,
                    run([n](LocationController &c) { c.MEditGrootte(n); }));
            connect(dikte->addAction(QString::number(n)), &QAction::triggered, this,
                    run([n](LocationController &c) { c.MEditDikte(n); }));
        }
        const QString namen[] = {tr("Doorgetrokken"), tr("Gestreept"), tr("Gestippeld"),
                                 tr("Streep-punt"), tr("Streep-punt-punt")};
        // One number picks the icon, the name and the style that is sent, so the names above must
        // keep the order of the table in LineStyleIcon.
        for (int n = 0; n < 5; ++n) {
            QAction *item = stijl->addAction(LineStyleIcon(n), namen[n]);
            item->setData(n);
            connect(item, &QAction::triggered, this,
                    run([n](LocationController &c) { c.MEditStijl(n); }));
        }
        return true;
    }
    if (naam == "PMRepresenteren") {
        QMenu *menu = parent.addMenu(caption);
        menu->setObjectName(QStringLiteral("PMRepresenteren"));
        for (const std::int32_t tag : controller_->RepresentSheets()) {
            QAction *item =
                menu->addAction(Q(Netwerk().SheetLijst[static_cast<std::size_t>(tag)]->Naam));
            item->setData(tag);
            connect(item, &QAction::triggered, this,
                    run([tag](LocationController &c) { c.PMEditRepresenteerClick(tag); }));
        }
        return true;
    }
    if (naam == "PMToevoegen") {
        QMenu *menu = parent.addMenu(caption);
        menu->setObjectName(QStringLiteral("PMToevoegen"));
        for (int t = 1; t <= 5; ++t) {
            QAction *target = frame_.FrameAction(QStringLiteral("NetwerkToevoegenAction%1").arg(t));
            // The state is read when the menu is built: an action that is hidden or disabled then
            // gets no item. The others keep their own number in the object name, so the numbers
            // can have gaps.
            if (target == nullptr || !target->isVisible() || !target->isEnabled()) {
                continue;
            }
            QAction *item = menu->addAction(target->text());
            item->setObjectName(QStringLiteral("PMToevoegen%1").arg(t));
            // Triggers the frame's action directly, without the controller or Guard in between.
            connect(item, &QAction::triggered, target, &QAction::trigger);
        }
        return true;
    }
    return false;
}

void TNetwerkform::PopupContextMenu(TPoint at, const std::vector<std::string> &items)
{
    // A menu left from an earlier press is removed first; one that closed has already deleted
    // itself and set the pointer to null.
    delete contextMenu_.data();
    contextMenu_ = MakeContextMenu(items).release();
    contextMenu_->setAttribute(Qt::WA_DeleteOnClose);
    // popup() returns at once, unlike exec(), so the menu must live on after this call and is
    // deleted when it closes.
    contextMenu_->popup(paintBox_->mapToGlobal(QPoint(at.X, at.Y)));
}

void TNetwerkform::StartBorderScrolling()
{
    borderTimer_->start();
}

void TNetwerkform::StopBorderScrolling()
{
    borderTimer_->stop();
}

void TNetwerkform::CalculationStarts()
{
    calculationPicture_ = paintBox_->grab();
    // The timer calls the controller, so it must not go on ticking during the calculation.
    borderTimer_->stop();
    rubberBand_->hide();
}

void TNetwerkform::CalculationEnds()
{
    // Frees the picture; it is needed only as long as PaintDrawing cannot draw the sheet itself.
    calculationPicture_ = QPixmap();
}

// ---- NetwerkPaintBox ---------------------------------------------------------------------

NetwerkPaintBox::NetwerkPaintBox(TNetwerkform &form) : QWidget(&form), form_(form)
{
    // Qt no longer clears the background, so PaintDrawing has to cover the whole area. During a
    // calculation it therefore fills the area before placing the picture, which may be smaller
    // after a resize.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMinimumSize(1, 1);
    // Moves without a button show the pointer position, the hint and the heat map.
    setMouseTracking(true);
}

void NetwerkPaintBox::mousePressEvent(QMouseEvent *event)
{
    form_.PaintBoxMouseDown(event);
}

void NetwerkPaintBox::mouseMoveEvent(QMouseEvent *event)
{
    form_.PaintBoxMouseMove(event);
}

void NetwerkPaintBox::mouseReleaseEvent(QMouseEvent *event)
{
    form_.PaintBoxMouseUp(event);
}

void NetwerkPaintBox::wheelEvent(QWheelEvent *event)
{
    // An event that is not accepted goes on to the parent widget.
    event->setAccepted(form_.WheelTurned(*event, event->position().toPoint()));
}

bool NetwerkPaintBox::event(QEvent *event)
{
    // A gesture that the form does not use falls through to the default handling, like the other
    // events.
    if ((event->type() == QEvent::Gesture || event->type() == QEvent::NativeGesture) &&
        form_.Gesture(event)) {
        return true;
    }
    return QWidget::event(event);
}

void NetwerkPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    form_.PaintDrawing(painter, width(), height());
}

void NetwerkPaintBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    try {
        // The new size goes to the controller at once; PaintDrawing passes the size again before
        // it draws.
        form_.Controller().SetViewSize(event->size().width(), event->size().height());
    } catch (const std::exception &) {
        // Drawn (and reported) by the next paint.
    }
}

} // namespace kelvo
