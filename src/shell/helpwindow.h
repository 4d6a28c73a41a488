#pragma once

// The program's own help window: the HTML help pages in a text browser with back, forward and
// the contents, so that help works on any desktop. Links between the pages stay in the window;
// web addresses and, on request, the page shown go to the desktop's browser.
//
// Opened from a modal dialog, the window rides on that dialog (a window the dialog does not
// block) and comes back to the main window when the dialog closes, still open.

#include <functional>

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace kelvo {

// Where the help window goes the first time it shows: beside the main window (its frame
// mainFrame) on the screen's free area, right of it when the help fits there, else left of it,
// else against the right edge over the main window; never larger than the area. frame holds the
// window manager's frame around a window (its title bar on top). The result is the window's
// inner rectangle, its frame and title bar inside the area.
QRect HelpPlacement(const QRect &area, const QRect &mainFrame, const QSize &size,
                    const QMargins &frame);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // owner: the window the help belongs to when no modal dialog is in front.
    explicit HelpWindow(QWidget *owner);

    // Where web addresses and "open in browser" go (the desktop's browser unless set); true when
    // it took the address.
    void SetOpener(std::function<bool(const QUrl &)> opener) { m_opener = std::move(opener); }

    // Shows the page (a local HTML file, with or without "#anchor") and brings the window to the
    // front; contents: the contents page of the same language.
    void ShowPage(const QString &page, const QString &contents);

    QTextBrowser *Browser() const { return m_browser; }
    QToolButton *BackButton() const { return m_back; }
    QToolButton *ForwardButton() const { return m_forward; }
    QToolButton *HomeButton() const { return m_home; }
    QToolButton *BrowserButton() const { return m_external; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Retranslate();
    void Follow(const QUrl &link);
    void RideOn(QWidget *host);
    // Beside the main window, on the screen (HelpPlacement), once.
    void PlaceBesideMainWindow();

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_host;
    QTextBrowser *m_browser = nullptr;
    QToolButton *m_back = nullptr;
    QToolButton *m_forward = nullptr;
    QToolButton *m_home = nullptr;
    QToolButton *m_external = nullptr;
    QUrl m_contents;
    std::function<bool(const QUrl &)> m_opener;
    bool m_placed = false;
};

} // namespace kelvo
