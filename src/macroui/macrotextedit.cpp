/*
 * A plain text editor for macros with a gutter, folding, block indenting, completion after a dot
 * and parameter hints after a bracket. Key presses arrive in keyPressEvent, which either handles
 * them itself or lets the base class change the text first and then asks for a list or a hint.
 * Folding rests on ClosingLine, which pairs opening and closing words by counting, and keeps its
 * state in user data on the opening line. The gutter is a child widget that leaves painting and
 * clicks to the editor, and both walk the lines from the first visible one.
 */
#include "macroui/macrotextedit.h"

#include "macro/macrosyntax.h"
#include "macroui/macrohighlighter.h"

#include <span>

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>

namespace kelvo {

namespace {

// The gutter: it paints and takes clicks for the editor.
class GutterWidget : public QWidget {
public:
    explicit GutterWidget(MacroTextEdit &editor) : QWidget(&editor), m_editor(editor)
    {
        setObjectName(QStringLiteral("Gutter"));
    }
    QSize sizeHint() const override { return {MacroTextEdit::GutterWidth, 0}; }

protected:
    void paintEvent(QPaintEvent *event) override { m_editor.PaintGutter(event); }
    void mousePressEvent(QMouseEvent *event) override
    {
        // The gutter and the viewport start at the same height, so this y can be compared with
        // line positions in the editor.
        m_editor.GutterClicked(static_cast<int>(event->position().y()));
    }

private:
    MacroTextEdit &m_editor;
};

// Whether a folded block hides the lines after its opening line.
class FoldData : public QTextBlockUserData {
public:
    // Stored on the opening line itself, so the state moves with the line when text above it is
    // added or removed.
    bool Folded = false;
};

// The first word of a line in lower case ("for", "end", ...).
QString FirstWord(const QString &line)
{
    // A line that starts with any other sign, such as a bracket, gives an empty word; "  End;"
    // gives "end".
    const QString trimmed = line.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && (trimmed[end].isLetterOrNumber() || trimmed[end] == '_')) {
        ++end;
    }
    return trimmed.left(end).toLower();
}

// Compares exactly. FirstWord gives lower case, so only lower case entries in the list can match.
bool Contains(std::span<const std::string_view> words, const QString &word)
{
    const std::string w = word.toStdString();
    for (std::string_view candidate : words) {
        if (candidate == w) {
            return true;
        }
    }
    return false;
}

// Only the first word of the line decides; an opening word further on does not count.
bool OpensBlock(const QString &line)
{
    return Contains(MacroBlockOpeners(), FirstWord(line));
}

bool ClosesBlock(const QString &line)
{
    return Contains(MacroBlockClosers(), FirstWord(line));
}

QString LeadingBlanks(const QString &line)
{
    qsizetype n = 0;
    while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) {
        ++n;
    }
    return line.left(n);
}

} // namespace

MacroTextEdit::MacroTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("AdvMemo1"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    ApplyFont();
    m_gutter = new GutterWidget(*this);
    // Keeps a strip free at the left of the text, where resizeEvent places the gutter.
    setViewportMargins(GutterWidth, 0, 0, 0);
    m_highlighter = new MacroHighlighter(document());

    m_completions = new QStringListModel(this);
    m_completer = new QCompleter(m_completions, this);
    m_completer->setWidget(this);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    // The entries stay in the order in which RequestCompletion lists them.
    m_completer->setModelSorting(QCompleter::UnsortedModel);
    // Entries may begin with "property ", so what is typed has to be found inside them and not
    // only at their start.
    m_completer->setFilterMode(Qt::MatchContains);
    connect(m_completer, qOverload<const QString &>(&QCompleter::activated), this,
            &MacroTextEdit::InsertCompletion);

    // A child of the viewport, because cursorRect, which places it, gives viewport coordinates.
    m_hint = new QLabel(viewport());
    m_hint->setObjectName(QStringLiteral("ParameterHint"));
    m_hint->setStyleSheet(QStringLiteral("QLabel { background: #ffffe1; color: black; border: 1px "
                                         "solid #767676; padding: 1px 4px; }"));
    m_hint->hide();

    // Keeps the gutter level with the text: a scroll moves its pixels by the same distance, and
    // any other update repaints the same rows.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (dy != 0) {
            m_gutter->scroll(0, dy);
        } else {
            m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
        }
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        HighlightCurrentLine();
        m_gutter->update();
        // The hint belongs to the line it was asked on.
        if (m_hint->isVisible() && textCursor().block().position() != m_hint->property("block")) {
            m_hint->hide();
        }
    });
    connect(document(), &QTextDocument::contentsChanged, m_gutter, qOverload<>(&QWidget::update));
    HighlightCurrentLine();
    MarkSaved();
}

void MacroTextEdit::ApplyFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(font);
    // A tab is as wide as IndentStep blanks, so tabs and indents made of blanks line up. It
    // depends on the font, so changeEvent sets it again when the font changes.
    setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * IndentStep);
}

void MacroTextEdit::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * IndentStep);
    }
}

void MacroTextEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    m_gutter->setGeometry(QRect(area.left(), area.top(), GutterWidth, area.height()));
}

void MacroTextEdit::MarkSaved()
{
    // Each line carries the document revision of its last change. With 12 stored here, a line
    // edited later has a higher number and counts as changed.
    m_savedRevision = document()->revision();
    m_gutter->update();
}

bool MacroTextEdit::LineChanged(int line) const
{
    // A line number outside the document gives an invalid block, and so false.
    const QTextBlock block = document()->findBlockByNumber(line);
    return block.isValid() && block.revision() > m_savedRevision;
}

void MacroTextEdit::HighlightCurrentLine()
{
    QTextEdit::ExtraSelection line;
    line.format.setBackground(QColor(232, 242, 254));
    // The full width is only painted for a cursor without a selection, which is why the selection
    // is cleared below.
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    line.cursor = textCursor();
    line.cursor.clearSelection();
    setExtraSelections({line});
}

// Walks the lines from the first visible one and draws those that touch the area to be repainted:
// change bar, arrow, number and fold box.
void MacroTextEdit::PaintGutter(QPaintEvent *event)
{
    QPainter painter(m_gutter);
    painter.fillRect(event->rect(), QColor(240, 240, 240));
    painter.setPen(QColor(200, 200, 200));
    painter.drawLine(GutterWidth - 1, event->rect().top(), GutterWidth - 1, event->rect().bottom());
    QTextBlock block = firstVisibleBlock();
    // The content offset turns the document position into a viewport position, the same step
    // GutterClicked takes.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int current = textCursor().blockNumber();
    const int lineHeight = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top()) {
            const int number = block.blockNumber();
            // Changed since saved: a bar at the left edge.
            if (block.revision() > m_savedRevision) {
                painter.fillRect(1, top, 3, height, QColor(255, 170, 0));
            }
            // The current line: a small arrow.
            if (number == current) {
                const int y = top + lineHeight / 2;
                const QPoint arrow[3] = {{6, y - 4}, {6, y + 4}, {10, y}};
                painter.setBrush(QColor(0, 0, 128));
                painter.setPen(Qt::NoPen);
                painter.drawPolygon(arrow, 3);
            }
            painter.setPen(number == current ? QColor(0, 0, 0) : QColor(120, 120, 120));
            // Blocks count from 0, the shown numbers from 1. The numbers end at GutterWidth - 16,
            // three pixels before the fold box.
            painter.drawText(QRect(12, top, GutterWidth - 28, lineHeight), Qt::AlignRight,
                             QString::number(number + 1));
            if (CanFold(number)) {
                const QRect box(GutterWidth - 13, top + (lineHeight - 9) / 2, 9, 9);
                painter.setPen(QColor(120, 120, 120));
                painter.setBrush(Qt::white);
                painter.drawRect(box);
                painter.drawLine(box.left() + 2, box.center().y(), box.right() - 2,
                                 box.center().y());
                // The second stroke turns the minus into a plus while the block is folded.
                if (IsFolded(number)) {
                    painter.drawLine(box.center().x(), box.top() + 2, box.center().x(),
                                     box.bottom() - 2);
                }
            }
        }
        // Folded lines take no height, so the next visible line follows directly.
        top += block.isVisible() ? height : 0;
        block = block.next();
    }
}

int MacroTextEdit::ClosingLine(int line) const
{
    QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid() || !OpensBlock(block.text())) {
        return -1;
    }
    int depth = 1;
    for (block = block.next(); block.isValid(); block = block.next()) {
        if (OpensBlock(block.text())) {
            ++depth;
        } else if (ClosesBlock(block.text()) && --depth == 0) {
            return block.blockNumber();
        }
    }
    return -1;
}

bool MacroTextEdit::CanFold(int line) const
{
    return ClosingLine(line) >= 0;
}

bool MacroTextEdit::IsFolded(int line) const
{
    const QTextBlock block = document()->findBlockByNumber(line);
    // The user data is null until a line is first folded, which reads as not folded.
    const auto *data = block.isValid() ? dynamic_cast<FoldData *>(block.userData()) : nullptr;
    return data != nullptr && data->Folded;
}

// Folds or unfolds the block that starts on this line; a line without a closing line is left
// alone.
void MacroTextEdit::ToggleFold(int line)
{
    const int closing = ClosingLine(line);
    if (closing < 0) {
        return;
    }
    QTextBlock block = document()->findBlockByNumber(line);
    auto *data = dynamic_cast<FoldData *>(block.userData());
    if (data == nullptr) {
        data = new FoldData;
        // The block owns the data from here on and deletes it.
        block.setUserData(data);
    }
    data->Folded = !data->Folded;
    // The body and the closing line go and come; a folded block inside stays folded.
    int skipUntil = -1;
    for (QTextBlock b = block.next(); b.isValid() && b.blockNumber() <= closing; b = b.next()) {
        const int number = b.blockNumber();
        if (data->Folded) {
            b.setVisible(false);
        } else if (number > skipUntil) {
            b.setVisible(true);
            if (IsFolded(number)) {
                skipUntil = ClosingLine(number);
            }
        }
    }
    // Changing the visibility does not lay out the text again by itself; marking the range from
    // the opening line to the end of the closing line does.
    document()->markContentsDirty(
        block.position(), document()->findBlockByNumber(closing).position() +
                              document()->findBlockByNumber(closing).length() - block.position());
    // The cursor must not stay on a line that is now hidden, so it goes to the start of the
    // opening line.
    if (data->Folded && textCursor().blockNumber() > line &&
        textCursor().blockNumber() <= closing) {
        QTextCursor cursor(block);
        setTextCursor(cursor);
    }
    viewport()->update();
    m_gutter->update();
}

// Finds the line at this height with the same walk as PaintGutter. A click anywhere beside a line
// that can fold toggles it, not only one on the box.
void MacroTextEdit::GutterClicked(int y)
{
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid()) {
        const int height = block.isVisible() ? qRound(blockBoundingRect(block).height()) : 0;
        if (y >= top && y < top + height) {
            if (CanFold(block.blockNumber())) {
                ToggleFold(block.blockNumber());
            }
            return;
        }
        top += height;
        block = block.next();
    }
}

// Moves the selected lines, or the cursor's line without a selection, one step to the right or
// left.
void MacroTextEdit::IndentSelection(bool indent)
{
    QTextCursor cursor = textCursor();
    const int first = document()->findBlock(cursor.selectionStart()).blockNumber();
    int last = document()->findBlock(cursor.selectionEnd()).blockNumber();
    // A selection that ends at the start of a line does not take that line.
    if (cursor.hasSelection() && last > first &&
        document()->findBlock(cursor.selectionEnd()).position() == cursor.selectionEnd()) {
        --last;
    }
    QTextCursor edit(document());
    // One edit block, so a single undo takes back the change on all lines.
    edit.beginEditBlock();
    for (int line = first; line <= last; ++line) {
        // Looked up by number each time, because every edit shifts the positions of the lines
        // after it.
        const QTextBlock block = document()->findBlockByNumber(line);
        edit.setPosition(block.position());
        if (indent) {
            edit.insertText(QString(IndentStep, QLatin1Char(' ')));
        } else {
            // Counts at most one step of blanks, so a line with fewer loses just those. Tabs are
            // not removed.
            int blanks = 0;
            while (blanks < IndentStep && blanks < block.text().size() &&
                   block.text()[blanks] == QLatin1Char(' ')) {
                ++blanks;
            }
            edit.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, blanks);
            edit.removeSelectedText();
        }
    }
    edit.endEditBlock();
    // The lines stay selected.
    QTextCursor selection(document()->findBlockByNumber(first));
    const QTextBlock end = document()->findBlockByNumber(last);
    // The block length includes the line end, so one less stops after the last character. The same
    // lines are then taken when the key is pressed again.
    selection.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(selection);
}

// Gives the word that ends the given number of characters before the cursor. With "x := Foo(" and
// the cursor at 9, skipping 1 puts the end at 8 and the start at 5, which gives "Foo". At the
// start of a line the end is negative and the result is empty.
QString MacroTextEdit::WordBefore(int skip) const
{
    const QTextCursor cursor = textCursor();
    const QString text = cursor.block().text();
    int end = cursor.positionInBlock() - skip;
    int start = end;
    while (start > 0 &&
           (text[start - 1].isLetterOrNumber() || text[start - 1] == QLatin1Char('_'))) {
        --start;
    }
    return end > start ? text.mid(start, end - start) : QString();
}

// Shows the properties of the word before the dot just typed, or closes the list when there are
// none.
void MacroTextEdit::RequestCompletion()
{
    TStringList lines;
    MacroPropertyList(WordBefore(1).toStdString(), lines);
    if (lines.empty()) {
        m_completer->popup()->hide();
        return;
    }
    QStringList items;
    for (const std::string &line : lines) {
        items << QString::fromStdString(line);
    }
    m_completions->setStringList(items);
    // An empty prefix shows all entries and clears what was typed for an earlier list.
    m_completer->setCompletionPrefix(QString());
    QRect rect = cursorRect();
    // The popup takes its width from this rectangle, so it must hold the widest entry and the
    // scroll bar.
    rect.setWidth(m_completer->popup()->sizeHintForColumn(0) +
                  m_completer->popup()->verticalScrollBar()->sizeHint().width());
    m_completer->complete(rect);
}

void MacroTextEdit::InsertCompletion(const QString &completion)
{
    // "property Name: Text" gives "Name".
    QString name = completion;
    if (name.startsWith(QLatin1String("property "))) {
        name = name.mid(9);
    }
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        name = name.left(colon);
    }
    QTextCursor cursor = textCursor();
    // What was typed after the dot to narrow the list is replaced.
    const QString typed = m_completer->completionPrefix();
    // Selects the typed characters backwards from the cursor, so that insertText replaces them:
    // after ".na" the "na" goes and the dot stays.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, static_cast<int>(typed.size()));
    cursor.insertText(name.trimmed());
    setTextCursor(cursor);
}

void MacroTextEdit::RequestHint()
{
    std::string hint;
    // The word is looked up in upper case, so the way it was typed does not matter.
    MacroParameterHint(WordBefore(1).toUpper().toStdString(), hint);
    if (hint.empty()) {
        m_hint->hide();
        return;
    }
    m_hint->setText(QCoreApplication::translate("MacroHint", hint.c_str()));
    m_hint->adjustSize();
    const QRect rect = cursorRect();
    // Moves back by the width of the word to stand below it, but not past the left edge of the
    // viewport.
    m_hint->move(qMax(0, rect.left() - fontMetrics().horizontalAdvance(WordBefore(1)) - 4),
                 rect.bottom() + 2);
    // Remembers the line for the cursor handler set up in the constructor, which hides the hint
    // once the cursor is on another line.
    m_hint->setProperty("block", textCursor().block().position());
    m_hint->show();
}

// Completes a block when Return is pressed at the end of its opening line. Returns false without
// touching the text when there is a selection, the cursor is not at the line's end, the line opens
// nothing, or the block is already closed; the caller then adds a plain new line.
bool MacroTextEdit::AddBlockEnd()
{
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    if (cursor.hasSelection() || !cursor.atBlockEnd() || !OpensBlock(block.text()) ||
        ClosingLine(block.blockNumber()) >= 0) {
        return false;
    }
    const QString indent = LeadingBlanks(block.text());
    const QString closing = FirstWord(block.text()) == QLatin1String("repeat")
                                ? QStringLiteral("Until(")
                                : QStringLiteral("End");
    cursor.beginEditBlock();
    cursor.insertText(QLatin1Char('\n') + indent + QString(IndentStep, QLatin1Char(' ')));
    // Taken before the closing line is inserted, so the cursor can return to the indented empty
    // line between the two.
    const int inside = cursor.position();
    cursor.insertText(QLatin1Char('\n') + indent + closing);
    cursor.endEditBlock();
    cursor.setPosition(inside);
    setTextCursor(cursor);
    return true;
}

// The order of the tests matters: the open list comes first, then the editor's own keys, and only
// then ordinary typing.
void MacroTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (m_completer->popup()->isVisible()) {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            event->ignore(); // the list takes them
            return;
        default:
            break;
        }
    }
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    if (ctrl && (event->key() == Qt::Key_I || event->key() == Qt::Key_U)) {
        IndentSelection(event->key() == Qt::Key_I);
        return;
    }
    if (event->key() == Qt::Key_Escape && m_hint->isVisible()) {
        m_hint->hide();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !ctrl &&
        AddBlockEnd()) {
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !ctrl) {
        // The new line starts where the last one did.
        const QString indent = LeadingBlanks(textCursor().block().text());
        // The indent was read before this call, since afterwards the cursor stands on the new
        // line.
        QPlainTextEdit::keyPressEvent(event);
        textCursor().insertText(indent);
        return;
    }
    // The character must be in the text first: RequestCompletion and RequestHint skip one
    // character to reach the word before it.
    QPlainTextEdit::keyPressEvent(event);
    const QString typed = event->text();
    if (typed == QLatin1String(".")) {
        RequestCompletion();
    } else if (typed == QLatin1String("(")) {
        RequestHint();
    } else if (typed == QLatin1String(")")) {
        m_hint->hide();
    } else if (m_completer->popup()->isVisible()) {
        // Typing after the dot narrows the list.
        const QString text = textCursor().block().text().left(textCursor().positionInBlock());
        // Everything after the last dot before the cursor narrows the list, so "Foo.na" filters on
        // "na". InsertCompletion later replaces this same prefix. Once the dot itself is deleted,
        // the list closes.
        const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
        if (dot < 0) {
            m_completer->popup()->hide();
        } else {
            m_completer->setCompletionPrefix(text.mid(dot + 1));
            m_completer->complete();
        }
    }
}

} // namespace kelvo
