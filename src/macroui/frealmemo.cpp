/*
 * Collects lines of text in a window that appears by itself when the first one arrives. Prepare
 * empties and hides it; the next AppendLine finds it hidden, places and shows it, and from then on
 * paints it at a limited pace. The window changes parent during its life: StandOverModal hangs it
 * under the active modal window and watches that window through an event filter, and GoHome
 * returns it to m_home when the watched window hides. m_over names the watched window, so it has
 * to change together with the filter.
 */
#include "macroui/frealmemo.h"

#include "dialogs/dialogports.h"
#include "dialogs/kelvodialog.h"
#include "macro/macrooutput.h"
#include "macro/macrostatements.h"
#include "ui_frealmemo.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace kelvo {

namespace {

// The least time between two forced paints: lines arriving at 0, 20, 40 and 60 ms are painted at 0
// and 60 ms.
constexpr auto RepaintPace = std::chrono::milliseconds(50);

QIcon ThemeIcon(const char *name)
{
    return QIcon::fromTheme(QString::fromLatin1(name));
}

} // namespace

TRealMemoForm::TRealMemoForm(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TRealMemoForm>()),
      m_clock([] { return std::chrono::steady_clock::now(); }), m_home(parent)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("RealMemoForm"));
    setProperty(HelpContextProperty, 901);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    ui->OpenToolButton->setIcon(ThemeIcon("document-open"));
    ui->SaveToolButton->setIcon(ThemeIcon("document-save"));
    ui->KnipToolButton->setIcon(ThemeIcon("edit-cut"));
    ui->KopieerToolButton->setIcon(ThemeIcon("edit-copy"));
    ui->PlakToolButton->setIcon(ThemeIcon("edit-paste"));
    // A theme without the icon gives a null one, and that button then shows its text.
    for (QToolButton *button : ToolButtons()) {
        button->setToolButtonStyle(button->icon().isNull() ? Qt::ToolButtonTextOnly
                                                           : Qt::ToolButtonIconOnly);
    }
    NameButtons();
    connect(ui->OpenToolButton, &QToolButton::clicked, this, [this] { OpenToolButtonClick(); });
    connect(ui->SaveToolButton, &QToolButton::clicked, this, [this] { SaveToolButtonClick(); });
    connect(ui->KnipToolButton, &QToolButton::clicked, ui->Memo1, &QPlainTextEdit::cut);
    connect(ui->KopieerToolButton, &QToolButton::clicked, ui->Memo1, &QPlainTextEdit::copy);
    connect(ui->PlakToolButton, &QToolButton::clicked, ui->Memo1, &QPlainTextEdit::paste);
    // The mode is read at each change of the text, so it can be switched at any moment.
    connect(ui->Memo1, &QPlainTextEdit::textChanged, this, [this] {
        if (AutoScrollDownMode) {
            ui->Memo1->verticalScrollBar()->setValue(ui->Memo1->verticalScrollBar()->maximum());
        }
    });
    m_open = [this](const QString &title, const QString &filter) {
        return QFileDialog::getOpenFileName(this, title, QString(), filter);
    };
    // The dialog is built by hand to give it a default suffix: "log" typed without an extension
    // becomes "log.txt".
    m_save = [this](const QString &title, const QString &filter) {
        QFileDialog dialog(this, title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().front()
                   : QString();
    };
}

TRealMemoForm::~TRealMemoForm() = default;

void TRealMemoForm::SetFileDialogs(FileDialog open, FileDialog save)
{
    m_open = std::move(open);
    m_save = std::move(save);
}

void TRealMemoForm::SetClock(std::function<std::chrono::steady_clock::time_point()> clock)
{
    m_clock = std::move(clock);
}

QPlainTextEdit *TRealMemoForm::Memo() const
{
    return ui->Memo1;
}

// Searches by object name; an unknown name gives null.
QToolButton *TRealMemoForm::ToolButton(const char *name) const
{
    return findChild<QToolButton *>(QString::fromLatin1(name));
}

std::vector<QToolButton *> TRealMemoForm::ToolButtons() const
{
    return {ui->OpenToolButton, ui->SaveToolButton, ui->KnipToolButton, ui->KopieerToolButton,
            ui->PlakToolButton};
}

void TRealMemoForm::NameButtons()
{
    // Without a theme the buttons say what they do, in the language of their tooltips.
    for (QToolButton *button : ToolButtons()) {
        button->setText(button->toolTip());
    }
}

void TRealMemoForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The caption came from Prepare at run time, and retranslateUi may put the form's own
        // title over it, so it is saved and set again.
        const QString caption = windowTitle();
        ui->retranslateUi(this);
        setWindowTitle(caption);
        NameButtons();
    }
    QWidget::changeEvent(event);
}

void TRealMemoForm::Prepare(const std::string &caption)
{
    setWindowTitle(QString::fromStdString(caption));
    ui->Memo1->clear();
    // Hiding is what makes the next AppendLine go through placing and showing again.
    hide();
}

// Called by AppendLine while the window is hidden, just before it is shown. That order matters,
// because setParent hides a widget and does not show it again.
void TRealMemoForm::StandOverModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == this || modal == m_over) {
        return;
    }
    // A modal window that is already an ancestor needs no change of parent.
    for (const QWidget *w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (w == modal) {
            return;
        }
    }
    // When another modal window takes over, the former one must no longer send this window home by
    // hiding.
    if (m_over != nullptr) {
        m_over->removeEventFilter(this);
    }
    // A window of its own still, where it stood; one the window system keeps above the modal
    // window (as its dialog), also when a box of that window (a macro's warning) raises it.
    const QPoint at = pos();
    // Only the window type is replaced, by Dialog; the other flags stay. The position is read
    // before and set after, since a change of parent does not keep it.
    setParent(modal, (windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    move(at);
    m_over = modal;
    modal->installEventFilter(this);
    // The modal window's boxes go over this window, which stays in sight with them.
    setProperty(InFrontOfModalProperty, true);
}

void TRealMemoForm::GoHome()
{
    if (m_over != nullptr) {
        m_over->removeEventFilter(this);
    }
    // The mark is taken off even when the parent is already right and the method returns early
    // below.
    setProperty(InFrontOfModalProperty, false);
    m_over = nullptr;
    if (parentWidget() == m_home) {
        return;
    }
    // Visibility has to be read before setParent, which hides the window; afterwards the answer
    // would be false and the window would stay away.
    const bool shown = isVisible();
    const QPoint at = pos();
    setParent(m_home, (windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    move(at);
    if (shown) {
        show();
    }
}

bool TRealMemoForm::eventFilter(QObject *watched, QEvent *event)
{
    // A dialog hides before it goes, so the window is never taken down with it.
    if (watched == m_over && event->type() == QEvent::Hide) {
        GoHome();
    }
    return QWidget::eventFilter(watched, event);
}

void TRealMemoForm::keyPressEvent(QKeyEvent *event)
{
    // Escape with a modifier key is passed on like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TRealMemoForm::BringToFront()
{
    if (isVisible()) {
        raise();
        activateWindow();
        // The keys go to the lines (to select and copy them), not to a button of the tool bar.
        ui->Memo1->setFocus();
    }
}

void TRealMemoForm::AppendLine(const std::string &line)
{
    if (!isVisible()) {
        // This comes before the placing because it may change the parent, and the centring below
        // uses the parent of that moment.
        StandOverModal();
        if (!m_placed && parentWidget() != nullptr) {
            // Centred on the main window (or the window it stands over) the first time.
            const QRect frame = parentWidget()->window()->geometry();
            // With the frame's centre at (500, 400) and a window of 400 by 300, whose own centre
            // is (199, 149), the top left corner goes to (301, 251).
            move(frame.center() - rect().center());
            // Later showings keep the place the user gave the window.
            m_placed = true;
        }
        show();
        BringToFront();
        // The zero time makes the line that shows the window paint at once, whatever the clock
        // says.
        m_lastRepaint = {};
    }
    ui->Memo1->appendPlainText(QString::fromStdString(line));
    const auto now = m_clock();
    // A line that comes too soon is in the text already and appears with a later paint. repaint
    // draws immediately instead of waiting for the event loop, so lines show up even while a run
    // keeps that loop from turning.
    if (m_lastRepaint == std::chrono::steady_clock::time_point{} ||
        now - m_lastRepaint >= RepaintPace) {
        m_lastRepaint = now;
        ui->Memo1->viewport()->repaint();
        ++m_repaints;
    }
}

TStringList TRealMemoForm::Lines() const
{
    TStringList lines;
    // Splitting an empty text would give one empty line; this test makes it no lines at all.
    if (ui->Memo1->document()->isEmpty()) {
        return lines;
    }
    for (const QString &line : ui->Memo1->toPlainText().split(QLatin1Char('\n'))) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

void TRealMemoForm::OpenToolButtonClick()
{
    const QString file = m_open(tr("Openen"), tr("Tekstbestanden (*.txt)"));
    if (file.isEmpty()) {
        return;
    }
    TStringList lines;
    // The file is read into a separate list first, so a failed load leaves the text in the window
    // as it was.
    if (!LoadMacroFile(lines, file.toStdString())) {
        ShowRefusal(MessagesFor(this), tr("Bestand %1 niet te openen.").arg(file));
        return;
    }
    QStringList text;
    for (const std::string &line : lines) {
        text << QString::fromStdString(line);
    }
    ui->Memo1->setPlainText(text.join(QLatin1Char('\n')));
}

void TRealMemoForm::SaveToolButtonClick()
{
    const QString file = m_save(tr("Opslaan"), tr("Tekstbestand (*.txt)"));
    if (file.isEmpty()) {
        return;
    }
    std::string reason;
    // Lines gives the present content of the memo, so text opened or pasted there is saved along
    // with what a macro wrote.
    if (!SaveMacroLines(Lines(), file.toStdString(), MacroSaveForm::Utf8, reason)) {
        ShowRefusal(MessagesFor(this), tr("Bestand %1 niet te openen.").arg(file));
    }
}

} // namespace kelvo
