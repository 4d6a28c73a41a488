#pragma once

// The colours of macro text: statement keywords navy and bold, comments teal and italic ("//" to
// the end of the line outside quotes, and "(*" ... "*)" over any number of lines), numbers blue
// and bold. Quoted texts keep the plain colour.

#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace kelvo {

class MacroHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit MacroHighlighter(QTextDocument *document);

    static QColor KeywordColour() { return QColor(0, 0, 128); }
    static QColor CommentColour() { return QColor(0, 128, 128); }
    static QColor NumberColour() { return QColor(0, 0, 255); }

protected:
    void highlightBlock(const QString &text) override;

private:
    QSet<QString> m_keywords; // lower case
    QTextCharFormat m_keyword;
    QTextCharFormat m_comment;
    QTextCharFormat m_number;
};

} // namespace kelvo
