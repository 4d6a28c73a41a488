/*
 * Shows a text in a modal window, read-only or editable, and offers file, print and font commands
 * on it. The Show and Edit methods load the text through Fill, run exec and then call Clear, so
 * the next use starts empty. Menus, tool bar, context menu and the two buttons share one set of
 * actions, which are found again by their object names. Leaving the window ends in accept or
 * reject; in edit mode reject relies on the document's modified flag to decide whether to ask.
 * Printing measures text in the units of the printer and not of the screen.
 */
#include "views/fmemo.h"

#include "base/printutil.h"
#include "base/safefile.h"
#include "base/utf8.h"
#include "base/utils.h"
#include "dialogs/ftekst.h"
#include "locationfile/codepage.h"
#include "render/textfit.h"
#include "render/widetable.h"
#include "ui_fmemo.h"
#include "views/viewports.h"

#include <fstream>
#include <iterator>

#include <QAction>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QShowEvent>
#include <QTextBlock>
#include <QToolBar>

namespace kelvo {

QFont MonoFont(double pointSize)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    // Qt silently substitutes another font when the family is absent. QFontInfo describes the font
    // really used, so this also catches a proportional substitute, under which the columns of a
    // report would not line up.
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    }
    // Set after the choice, because the system font comes with a size of its own.
    font.setPointSizeF(pointSize);
    return font;
}

// A viewer given by Set wins, even when an own one was made before. The own viewer is a child of
// the owner and goes with it; the QPointer then turns null, so a later call makes a new one
// instead of using a dead pointer. The viewer from Set is a plain pointer: call Set with null
// before it is destroyed.
TMemoForm &MemoHolder::Get()
{
    if (m_memo != nullptr) {
        return *m_memo;
    }
    if (!m_own) {
        m_own = new TMemoForm(m_owner);
    }
    return *m_own;
}

namespace {

// The whole file; false when it cannot be read.
bool ReadBytes(const QString &fileName, std::string &bytes)
{
    std::ifstream in(fileName.toStdString(), std::ios::binary);
    if (!in) {
        return false;
    }
    // Stream buffer iterators copy each byte unchanged, white space and line ends included, as the
    // decoding needs.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal here; just a real read error counts as failure. An
    // empty file gives true and no bytes.
    return !in.bad();
}

} // namespace

// The order matters: CreateActions must come before SetTexts and SetMode, which look the actions
// up by name and use the menus without a null check.
TMemoForm::TMemoForm(QWidget *parent) : KelvoDialog(parent), ui(std::make_unique<Ui::TMemoForm>())
{
    setObjectName(QStringLiteral("MemoForm"));
    ui->setupUi(this);
    setProperty(HelpContextProperty, 202);
    setSizeGripEnabled(true);
    ui->Memo->setFont(MonoFont(9));
    // With this policy the context menu consists of the actions added to the text area itself,
    // which CreateActions limits to cut, copy and paste.
    ui->Memo->setContextMenuPolicy(Qt::ActionsContextMenu);
    CreateActions();
    SetTexts();
    // The buttons trigger the actions instead of closing the window themselves, so that button,
    // menu and shortcut take the same route, including the cancel flag.
    connect(ui->OKButton, &QPushButton::clicked, this, [this] { Action("OK")->trigger(); });
    connect(ui->CancelButton, &QPushButton::clicked, this,
            [this] { Action("Annuleren")->trigger(); });
    SetMode(false);
}

TMemoForm::~TMemoForm() = default;

// Builds each action once and places it in the menus and the tool bar. Texts stay empty here
// because SetTexts fills them, at the start and again after a change of language.
void TMemoForm::CreateActions()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MemoMenu"));
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("MemoToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ui->MemoFormLayout->insertWidget(0, m_toolBar);
    ui->MemoFormLayout->setMenuBar(m_menuBar);

    // The name becomes the object name that Action() searches for, and the form as parent makes
    // the action a direct child, which that search requires. Adding it to the form as well keeps
    // its shortcut working wherever the focus is in the window.
    const auto make = [this](const char *name, const QKeySequence &key,
                             const std::function<void()> &run) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            action->setShortcut(key);
        }
        connect(action, &QAction::triggered, this, run);
        addAction(action);
        return action;
    };
    QAction *openen = make("Openen", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { OpenFile(); });
    QAction *opslaan = make("OpslaanAls", {}, [this] { SaveAs(); });
    QAction *afdrukken =
        make("Afdrukken", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { PrintDialog(); });
    QAction *afsluiten = make("Afsluiten", {}, [this] { reject(); });
    // Cut, copy and paste: the text area has the platform's keys for them itself.
    QAction *knippen = make("Knippen", {}, [this] { ui->Memo->cut(); });
    QAction *kopieren = make("Kopieren", {}, [this] { ui->Memo->copy(); });
    QAction *plakken = make("Plakken", {}, [this] { ui->Memo->paste(); });
    QAction *groter = make("Groter", {}, [this] { Groter(); });
    QAction *kleiner = make("Kleiner", {}, [this] { Kleiner(); });
    QAction *ok = make("OK", QKeySequence(Qt::ALT | Qt::Key_O), [this] { accept(); });
    // Calls the base class directly and so skips the question in TMemoForm::reject: pressing
    // cancel is already a decision to drop the changes. "Afsluiten" above does go through that
    // question.
    QAction *annuleren = make("Annuleren", {}, [this] {
        m_cancelGedrukt = true;
        KelvoDialog::reject();
    });

    m_bestandMenu = m_menuBar->addMenu(QString());
    m_bestandMenu->addActions({openen, opslaan, afdrukken});
    m_bestandMenu->addSeparator();
    m_bestandMenu->addAction(afsluiten);
    m_bewerkenMenu = m_menuBar->addMenu(QString());
    m_bewerkenMenu->addActions({knippen, kopieren, plakken});
    m_lettertypeMenu = m_menuBar->addMenu(QString());
    m_lettertypeMenu->addActions({groter, kleiner});
    m_bevestigenMenu = m_menuBar->addMenu(QString());
    m_bevestigenMenu->addActions({ok, annuleren});
    m_toolBar->addActions({openen, opslaan, afdrukken});
    m_toolBar->addSeparator();
    m_toolBar->addActions({knippen, kopieren, plakken});
    m_toolBar->addSeparator();
    m_toolBar->addActions({groter, kleiner});
    m_confirmSeparator = m_toolBar->addSeparator();
    m_toolBar->addActions({ok, annuleren});
    ui->Memo->addActions({knippen, kopieren, plakken});
}

void TMemoForm::SetTexts()
{
    m_bestandMenu->setTitle(tr("&Bestand"));
    m_bewerkenMenu->setTitle(tr("Be&werken"));
    m_lettertypeMenu->setTitle(tr("&Lettertype"));
    // While EditStringList runs, m_bevestiging holds the caller's caption, so a change of language
    // does not replace it by the general one.
    m_bevestigenMenu->setTitle(m_bevestiging.isEmpty() ? tr("Be&vestigen") : m_bevestiging);
    Action("Openen")->setText(tr("Openen..."));
    Action("OpslaanAls")->setText(tr("Opslaan als..."));
    Action("Afdrukken")->setText(tr("Afdrukken..."));
    Action("Afsluiten")->setText(tr("Afsluiten"));
    Action("Knippen")->setText(tr("Knippen"));
    Action("Kopieren")->setText(tr("Kopiëren"));
    Action("Plakken")->setText(tr("Plakken"));
    Action("Groter")->setText(tr("Groter"));
    Action("Kleiner")->setText(tr("Kleiner"));
    Action("OK")->setText(tr("OK"));
    Action("Annuleren")->setText(tr("Annuleren"));
    ui->OKButton->setText(tr("OK"));
    ui->CancelButton->setText(tr("Annuleren"));
}

void TMemoForm::Retranslate()
{
    ui->retranslateUi(this);
    SetTexts();
}

// Gives null for an unknown name, and the callers here use the result unchecked. A name changed in
// CreateActions must therefore change in SetTexts, SetMode and the constructor too.
QAction *TMemoForm::Action(const QString &name) const
{
    return findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

QPlainTextEdit *TMemoForm::TextArea() const
{
    return ui->Memo;
}

QPushButton *TMemoForm::ConfirmButton() const
{
    return ui->OKButton;
}

QPushButton *TMemoForm::CancelButton() const
{
    return ui->CancelButton;
}

ViewPort &TMemoForm::Port() const
{
    return m_viewPort != nullptr ? *m_viewPort : DefaultViewPort();
}

void TMemoForm::Tell(MsgDlgType type, const QString &text)
{
    ShowMessage(Messages(), type, text, mb::OK);
}

void TMemoForm::TellCannotOpen(const QString &file)
{
    Tell(MsgDlgType::Error, tr("Bestand") + QLatin1Char(' ') + file + QLatin1Char(' ') +
                                tr("kan niet geopend worden."));
}

void TMemoForm::SetMarges(double boven, double onder, double links, double rechts)
{
    m_boven = boven;
    m_onder = onder;
    m_links = links;
    m_rechts = rechts;
}

// Hides or shows everything that belongs to confirming: both actions, their menu, the separator
// before them and the panel with the buttons.
void TMemoForm::SetMode(bool edit)
{
    m_editMode = edit;
    Action("OK")->setVisible(edit);
    Action("Annuleren")->setVisible(edit);
    m_bevestigenMenu->menuAction()->setVisible(edit);
    m_confirmSeparator->setVisible(edit);
    ui->BottomPanel->setVisible(edit);
    ui->Memo->setReadOnly(!edit);
    // Copying stays enabled in both modes, since it leaves the text as it is.
    for (const char *name : {"Knippen", "Plakken"}) {
        Action(QString::fromLatin1(name))->setEnabled(edit);
    }
}

void TMemoForm::Fill(const QString &caption, const QString &text, bool edit)
{
    setWindowTitle(caption);
    SetMode(edit);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ui->Memo->clear();
    ui->Memo->setPlainText(text);
    QGuiApplication::restoreOverrideCursor();
    ui->Memo->moveCursor(QTextCursor::Start);
    ui->Memo->ensureCursorVisible();
    // Loading is no change by the user; with the flag set, reject would ask to keep changes nobody
    // made.
    ui->Memo->document()->setModified(false);
}

// Also drops the check log trees, so EditStringList may call this just after it has collapsed them
// back into lines.
void TMemoForm::Clear()
{
    ui->Memo->clear();
    m_checkLogs.clear();
}

void TMemoForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Resetting the flags then would make reject forget changes already made. The cancel
    // flag is reset on showing and not on closing, so that CancelGedrukt() can still be read after
    // exec returns.
    if (!event->spontaneous()) {
        ui->Memo->setFocus();
        ui->Memo->document()->setModified(false);
        m_cancelGedrukt = false;
    }
}

// There are three outcomes: an unreadable file gives a message and false, an empty text without
// ookLegeFile gives true with no window shown, and anything else is shown until the user closes
// it.
bool TMemoForm::ShowFile(const QString &caption, const QString &fileNaam, bool ookLegeFile)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::string bytes;
    const bool read = ReadBytes(fileNaam, bytes);
    // Restored before the test, so that the error message does not appear under the hourglass.
    QGuiApplication::restoreOverrideCursor();
    if (!read) {
        TellCannotOpen(fileNaam);
        return false;
    }
    const QString text = QString::fromStdString(DecodeTextBytes(bytes));
    if (text.isEmpty() && !ookLegeFile) {
        return true;
    }
    Fill(caption, text, false);
    exec();
    Clear();
    return true;
}

void TMemoForm::ShowStrings(const QString &caption, const QStringList &lines)
{
    Fill(caption, lines.join(QLatin1Char('\n')), false);
    exec();
    Clear();
}

void TMemoForm::ShowStringList(const QString &caption, const TStringList &lines)
{
    Fill(caption, LinesToMemo(lines), false);
    exec();
    Clear();
}

// The caller's list is written only after confirmation; on cancel it keeps its old lines. The
// trees in m_checkLogs link the two conversions, so they must survive from the expanding until the
// collapsing.
bool TMemoForm::EditStringList(const QString &caption, const QString &bevestiging,
                               TStringList &lines)
{
    const TStringList shown = ExpandCheckLogs(lines, m_checkLogs, [this](const std::string &) {
        Tell(MsgDlgType::Error, tr("Fout bij het weergeven van de checking datalog"));
    });
    m_bevestiging = bevestiging;
    m_bevestigenMenu->setTitle(bevestiging);
    Fill(caption, LinesToMemo(shown), true);
    const bool confirmed = exec() == QDialog::Accepted;
    if (confirmed) {
        // Must run before Clear, which empties both the text area and m_checkLogs.
        lines = CollapseCheckLogs(MemoLines(ui->Memo->toPlainText()), m_checkLogs);
    }
    Clear();
    m_bevestiging.clear();
    m_bevestigenMenu->setTitle(tr("Be&vestigen"));
    return confirmed;
}

void TMemoForm::reject()
{
    // Closing by Escape, "Afsluiten" or the close box after a change asks first.
    if (m_editMode && !m_cancelGedrukt && ui->Memo->document()->isModified()) {
        const int answer =
            ShowMessage(Messages(), MsgDlgType::Confirmation, tr("Wilt u de wijzigingen bewaren?"),
                        mb::Yes | mb::No | mb::Cancel);
        // Accepting makes exec return Accepted, so EditStringList stores the lines just as after
        // OK.
        if (answer == mr::Yes) {
            accept();
            return;
        }
        // Only an explicit No drops the changes; Cancel, or any other answer, leaves the window
        // open.
        if (answer != mr::No) {
            return; // stays open
        }
    }
    KelvoDialog::reject();
}

void TMemoForm::OpenFile()
{
    const QString file = Port().ChooseOpenFile(this, tr("Openen"), {tr("Tekstbestanden (*.txt)")},
                                               QStringLiteral("txt"));
    if (file.isEmpty()) {
        return;
    }
    std::string bytes;
    // The file is read completely before the text area is touched, so a failure leaves the present
    // text in place.
    if (!ReadBytes(file, bytes)) {
        TellCannotOpen(file);
        return;
    }
    ui->Memo->setPlainText(QString::fromStdString(DecodeTextBytes(bytes)));
    // Set by hand so that closing in edit mode asks about the loaded text. In read-only mode
    // reject does not look at the flag.
    ui->Memo->document()->setModified(true);
}

void TMemoForm::SaveAs()
{
    int filter = 0;
    const QString file = Port().ChooseSaveFile(
        this, tr("Opslaan"), {tr("Tekstbestand (*.txt)"), tr("Unicode-tekstbestand (*.txt)")},
        QStringLiteral("txt"), filter);
    if (file.isEmpty()) {
        return;
    }
    std::string text = ui->Memo->toPlainText().toStdString();
    // The text area puts line ends between lines but not after the last one. "ab" is thus saved as
    // "ab" plus a line end, while an empty text stays empty.
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    // Filter 1 is the second entry of the list above, the Unicode one: UTF-16 little-endian behind
    // its byte-order mark FF FE. The other choice writes UTF-8 without a mark.
    const std::string content = filter == 1 ? "\xFF\xFE" + Utf8ToUtf16Le(text) : text;
    std::string reason;
    if (!ReplaceFileSafely(file.toStdString(), content, ReplaceFileOptions{}, reason)) {
        Tell(
            MsgDlgType::Error,
            QString::fromStdString(WithReason(
                (tr("Fout bij opslaan") + QLatin1Char(' ') + file + QLatin1Char('.')).toStdString(),
                reason)));
    }
}

void TMemoForm::PrintDialog()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!Port().PrintDialog(this, printer, ui->Memo->textCursor().hasSelection())) {
        return;
    }
    Print(printer, printer.printRange() == QPrinter::Selection);
}

bool TMemoForm::Print(QPrinter &printer, bool selectionOnly)
{
    // Puts the origin at the edge of the paper instead of the printable area, matching the full
    // page size passed to the layout below.
    printer.setFullPage(true);
    const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
    QFont font = MonoFont(ui->Memo->font().pointSizeF());
    // Metrics for the printer: its resolution differs from the screen's, so the height of a line
    // on screen would not fit. The size follows the text area, so Groter and Kleiner change the
    // print as well.
    const QFontMetrics metrics(font, &printer);
    const TextPrintLayout layout = MakeTextPrintLayout(
        page.width(), page.height(), printer.logicalDpiX(), printer.logicalDpiY(), m_boven, m_onder,
        m_links, m_rechts, metrics.height());
    if (!layout.Printable()) {
        Tell(MsgDlgType::Error, tr("De marges zijn te groot voor deze pagina."));
        return false;
    }
    QStringList lines;
    if (selectionOnly) {
        // Qt separates the lines of a selection by the paragraph separator U+2029 and not by a
        // newline; splitting at newlines would give one long line.
        lines = ui->Memo->textCursor().selectedText().split(QChar::ParagraphSeparator);
    } else {
        lines = ui->Memo->toPlainText().split(QLatin1Char('\n'));
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        Tell(MsgDlgType::Error, PrintFailure(printer));
        return false;
    }
    painter.setFont(font);
    const QFontMetrics printed(painter.font(), &printer);
    const int width = layout.RightLimit - layout.Left;
    int y = layout.Top;
    // A line wider than the page goes on in the lines below it, each begun with the sign of a
    // continued line: no character of a report's long rows is lost at the margin.
    const std::string mark = ContinuationMark.toStdString();
    const TextMeasure measure = [&printed](std::string_view text) {
        return printed.horizontalAdvance(
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    // A table wider than the page is split into blocks of whole columns first, so that every
    // value stays under its heading.
    std::vector<std::string> text;
    text.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString &line : lines) {
        text.push_back(line.toStdString());
    }
    // The table split needs all lines together, as a table spans several of them. Only then is
    // each resulting line cut to the width.
    for (const std::string &line : SplitWideTables(text, width, measure)) {
        for (const std::string &piece : ContinueToWidth(line, width, mark, measure)) {
            // Tested before drawing, so a full last page is not followed by an empty one. With Top
            // 100, LineHeight 50 and BottomLimit 1000, the line at 950 ends exactly at 1000 and
            // still fits; the next one starts a new page, making 18 lines a page.
            if (y + layout.LineHeight > layout.BottomLimit) {
                printer.newPage();
                y = layout.Top;
            }
            // Qt draws text at its baseline, so the ascent is added to make y the top of the line.
            painter.drawText(layout.Left, y + printed.ascent(), QString::fromStdString(piece));
            y += layout.LineHeight;
        }
    }
    return painter.end();
}

void TMemoForm::Groter()
{
    QFont font = ui->Memo->font();
    font.setPointSizeF(font.pointSizeF() + 1.0);
    ui->Memo->setFont(font);
}

void TMemoForm::Kleiner()
{
    QFont font = ui->Memo->font();
    // The limit is tested before the step: 6 still becomes 5, and 5 stays. From the initial size 9
    // that allows four steps.
    if (font.pointSizeF() >= 6.0) {
        font.setPointSizeF(font.pointSizeF() - 1.0);
        ui->Memo->setFont(font);
    }
}

} // namespace kelvo
