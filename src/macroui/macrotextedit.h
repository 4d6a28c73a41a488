#pragma once

// The text area of the macro editor: a plain-text editor in the system's monospace font, without
// word wrap, tab stops every 3 characters, with a gutter of 60 pixels at the left (line numbers,
// the current line, the lines changed since the text was last loaded or saved, and a fold marker
// on every line that opens a block), the macro colours, a completion list of the properties of
// an object kind after "kind.", and the parameter hint of a statement shown below the line after
// "statement(". Ctrl+I and Ctrl+U move the selected lines 3 positions right and left; Enter
// after a line that opens a block that is not closed yet adds the closing line ("End", or
// "Until(" after "Repeat").

#include <QPlainTextEdit>

class QCompleter;
class QLabel;
class QStringListModel;

namespace kelvo {

class MacroHighlighter;

class MacroTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MacroTextEdit(QWidget *parent = nullptr);

    static constexpr int GutterWidth = 60;
    static constexpr int IndentStep = 3;

    // Marks the present text as the saved one: no line counts as changed.
    void MarkSaved();
    // True when the line (0-based) changed since MarkSaved.
    bool LineChanged(int line) const;

    // Moves the lines of the selection (or the cursor's line) by IndentStep positions: to the
    // right (indent) or to the left as far as they have blanks (outdent).
    void IndentSelection(bool indent);

    // Line number of a line opening a block whose body can be folded, and folding it.
    bool CanFold(int line) const;
    bool IsFolded(int line) const;
    void ToggleFold(int line);

    // The completion list and the parameter hint.
    QCompleter *Completer() const { return m_completer; }
    QLabel *HintLabel() const { return m_hint; }
    // Offers the completion for the word before the cursor (as typing "." does).
    void RequestCompletion();
    // Shows the parameter hint of the statement before the cursor (as typing "(" does).
    void RequestHint();

    QWidget *Gutter() const { return m_gutter; }
    void PaintGutter(QPaintEvent *event);
    void GutterClicked(int y);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The word before the cursor, not counting a last character "." or "(".
    QString WordBefore(int skip) const;
    // The line that closes the block the line opens; -1 when none does.
    int ClosingLine(int line) const;
    // Enter after an opening line without its closing line.
    bool AddBlockEnd();
    void InsertCompletion(const QString &completion);
    void HighlightCurrentLine();
    void ApplyFont();

    QWidget *m_gutter = nullptr;
    MacroHighlighter *m_highlighter = nullptr;
    QCompleter *m_completer = nullptr;
    QStringListModel *m_completions = nullptr;
    QLabel *m_hint = nullptr;
    int m_savedRevision = 0;
};

} // namespace kelvo
