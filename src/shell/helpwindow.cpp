/*
 * Shows local HTML help pages in one long-lived window with its own history, toolbar and
 * shortcuts. ShowPage is the way in: it turns a path into an address, hangs the window under the
 * modal dialog in front or else the owner, loads the page, and places and raises the window.
 * Clicked links come back through Follow, which keeps existing local pages in the browser and
 * hands other targets to the opener. RideOn and eventFilter work as a pair through m_host, so that
 * the window leaves a dialog as soon as that dialog hides. Placement is computed once, before the
 * first show.
 */
#include "shell/helpwindow.h"

#include "dialogs/desktopopener.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {

namespace {

// The button gets no text here; Retranslate sets it, so that a language change can set it again.
// Without a focus policy a click leaves the keyboard focus where it was.
QToolButton *MakeButton(QWidget *parent, QStyle::StandardPixmap icon, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A bare "#anchor" is relative too and so counts as a page of the help.
bool IsPageOfTheHelp(const QUrl &url)
{
    return url.isRelative() || url.isLocalFile();
}

// The window manager's frame around a top-level window: what the shown window has around it,
// with room for a title bar of the style's height at least (a platform may report only thin
// borders).
QMargins FrameOf(const QWidget &window)
{
    // Both rectangles have inclusive right and bottom edges, so their differences are the border
    // widths as they stand. A reported side border of 1 becomes 4.
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    constexpr int Border = 4;
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + Border;
    return {std::max(inner.left() - outer.left(), Border),
            std::max(inner.top() - outer.top(), titleBar),
            std::max(outer.right() - inner.right(), Border),
            std::max(outer.bottom() - inner.bottom(), Border)};
}

// A page or address with the desktop's program for it (a page of the help as its file).
bool OpenUrl(const QUrl &url)
{
    return OpenWithDesktop(url.isLocalFile() ? url.toLocalFile() : url.toString());
}

} // namespace

// Example: area 1920 x 1040 at 0,0, main frame 1000 x 800 at 100,50, size 780 x 660, frame 4 left,
// 30 top, 4 right, 4 bottom. The outer size is 788 x 694; 1100 + 788 = 1888 fits in 1920, so left
// is 1100 and top stays 50. The result is 780 x 660 at 1104,80.
QRect HelpPlacement(const QRect &area, const QRect &mainFrame, const QSize &size,
                    const QMargins &frame)
{
    // Limiting the outer size to the area also keeps the upper bound of the clamp below from
    // falling under its lower bound, which std::clamp requires.
    const int outerWidth = std::min(size.width() + frame.left() + frame.right(), area.width());
    const int outerHeight = std::min(size.height() + frame.top() + frame.bottom(), area.height());
    int left = 0;
    // QRect::right() is the last column inside the rectangle, hence the + 1 to get the first free
    // one.
    if (mainFrame.right() + 1 + outerWidth <= area.right() + 1)
        left = mainFrame.right() + 1;
    else if (mainFrame.left() - outerWidth >= area.left())
        left = mainFrame.left() - outerWidth;
    else
        left = area.right() + 1 - outerWidth;
    // Level with the main window's top where that is on the screen.
    const int top = std::clamp(mainFrame.top(), area.top(), area.bottom() + 1 - outerHeight);
    return {left + frame.left(), top + frame.top(), outerWidth - frame.left() - frame.right(),
            outerHeight - frame.top() - frame.bottom()};
}

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Window), m_owner(owner)
{
    setObjectName(QStringLiteral("HelpWindow"));
    // Closing only hides the window, so the page, the history and the place are still there at the
    // next ShowPage.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(780, 660);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(2);
    m_back = MakeButton(this, QStyle::SP_ArrowBack, "TerugButton");
    m_forward = MakeButton(this, QStyle::SP_ArrowForward, "VooruitButton");
    m_home = MakeButton(this, QStyle::SP_DirHomeIcon, "InhoudButton");
    m_external = MakeButton(this, QStyle::SP_DesktopIcon, "BrowserButton");
    row->addWidget(m_back);
    row->addWidget(m_forward);
    row->addWidget(m_home);
    row->addStretch(1);
    row->addWidget(m_external);
    column->addLayout(row);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // The browser must not follow links by itself: anchorClicked then leaves the choice to Follow.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    column->addWidget(m_browser, 1);

    // The browser signals changes of its history only, so the buttons start out matching an empty
    // one.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_home, &QToolButton::clicked, this, [this] {
        // The contents address is not valid until ShowPage has set it.
        if (m_contents.isValid())
            m_browser->setSource(m_contents);
    });
    connect(m_external, &QToolButton::clicked, this, [this] {
        const QUrl page = m_browser->source();
        if (!page.isEmpty() && !(m_opener ? m_opener(page) : OpenUrl(page)))
            QApplication::beep();
    });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::Follow);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("Kelvo help") : title);
    });
    auto *back = new QShortcut(QKeySequence::Back, this);
    connect(back, &QShortcut::activated, m_browser, &QTextBrowser::backward);
    auto *forward = new QShortcut(QKeySequence::Forward, this);
    connect(forward, &QShortcut::activated, m_browser, &QTextBrowser::forward);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    // Comes last, as it writes to the buttons and reads the browser's title.
    Retranslate();
}

void HelpWindow::ShowPage(const QString &page, const QString &contents)
{
    // The anchor is split off first, because fromLocalFile would take "#" as part of the file
    // name: "nl/a.html#b" becomes the file "nl/a.html" with fragment "b".
    const int hash = page.indexOf(QLatin1Char('#'));
    QUrl url = QUrl::fromLocalFile(hash < 0 ? page : page.left(hash));
    if (hash >= 0)
        url.setFragment(page.mid(hash + 1));
    m_contents = QUrl::fromLocalFile(contents);
    // A modal dialog blocks every window but its own: the help rides on the dialog in front.
    QWidget *modal = QApplication::activeModalWidget();
    RideOn(modal != nullptr && modal != this ? modal : m_owner.data());
    // Asking again for the page already shown keeps the reader's scroll position.
    if (m_browser->source() != url)
        m_browser->setSource(url);
    PlaceBesideMainWindow();
    show();
    raise();
    activateWindow();
    // A window manager may map a window it was just given (the help taken over by a dialog is
    // a new window to it) after the request to raise it, and leave it behind the dialog or the
    // main window: the request comes again once the window is on the screen.
    QTimer::singleShot(0, this, [this] {
        // The window may have been closed before the timer fires. With this as its context, the
        // call is dropped if the window is destroyed first.
        if (isVisible()) {
            raise();
            activateWindow();
        }
    });
}

// Makes host the Qt parent, and with it the owner, of this window. A null host or the present
// parent changes nothing.
void HelpWindow::RideOn(QWidget *host)
{
    if (host == nullptr || host == parentWidget())
        return;
    if (m_host != nullptr)
        m_host->removeEventFilter(this);
    // Read before setParent, which hides the widget and can lose its place; both are put back
    // afterwards.
    const bool visible = isVisible();
    const QRect place = geometry();
    setParent(host, Qt::Window);
    setGeometry(place);
    // Only a dialog is remembered and watched; under the owner m_host is null and there is no
    // filter to remove later.
    m_host = host != m_owner ? host : nullptr;
    if (m_host != nullptr)
        m_host->installEventFilter(this);
    if (visible)
        show();
}

void HelpWindow::PlaceBesideMainWindow()
{
    if (m_placed)
        return;
    // Set before the screen is looked up, so this runs once whatever the outcome, and a place the
    // user chose later is kept.
    m_placed = true;
    const QWidget *main = m_owner != nullptr ? m_owner->window() : nullptr;
    const QScreen *screen = main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // For a hidden main window an empty rectangle stands in: its right() + 1 is the area's left
    // edge, so the help lands in the top left corner.
    const QRect mainFrame = main != nullptr && main->isVisible()
                                ? main->frameGeometry()
                                : QRect(area.topLeft(), QSize(0, 0));
    // The frame is measured on the main window, since the help has not been shown yet and has no
    // frame of its own to measure.
    setGeometry(HelpPlacement(area, mainFrame, size(), FrameOf(main != nullptr ? *main : *this)));
}

// Moving away at Hide matters because a Qt parent deletes its children: a help window left under
// the dialog would go with it. The event itself is passed on.
bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The dialog goes: the help stays, back with the main window.
    if (watched == m_host && event->type() == QEvent::Hide)
        RideOn(m_owner.data());
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::Follow(const QUrl &link)
{
    // A relative link is read against the page shown: "b.html#x" on "nl/a.html" gives "nl/b.html"
    // with fragment "x". An absolute address comes out unchanged.
    const QUrl target = m_browser->source().resolved(link);
    // toLocalFile leaves the fragment out, so the check is on the file alone. A local page that
    // does not exist goes to the opener below, with a beep if that refuses it.
    if (IsPageOfTheHelp(link) && QFileInfo::exists(target.toLocalFile())) {
        m_browser->setSource(target);
        return;
    }
    if (!(m_opener ? m_opener(target) : OpenUrl(target)))
        QApplication::beep();
}

void HelpWindow::changeEvent(QEvent *event)
{
    // Qt sends LanguageChange when a translator is installed or removed, so the texts follow
    // without a call from outside.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

void HelpWindow::Retranslate()
{
    m_back->setText(tr("Terug"));
    m_back->setToolTip(tr("Naar de vorige pagina (Alt+Links)"));
    m_forward->setText(tr("Vooruit"));
    m_forward->setToolTip(tr("Naar de volgende pagina (Alt+Rechts)"));
    m_home->setText(tr("Inhoud"));
    m_home->setToolTip(tr("Naar de inhoud van de help"));
    m_external->setText(tr("In browser openen"));
    m_external->setToolTip(tr("Deze pagina in de webbrowser van het bureaublad openen"));
    // The page's own title goes before the translated default, here as on each change of page.
    const QString title = m_browser->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Kelvo help") : title);
}

} // namespace kelvo
