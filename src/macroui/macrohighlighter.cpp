/*
 * Colours macro text one line at a time while Qt walks the document. The constructor loads the
 * keyword set and three formats, and highlightBlock then scans each line from left to right,
 * applying them to comments, numbers and keywords. The only thing carried from one line to the
 * next is the block state, which says whether a "(*" comment is still open. Quotes and "//"
 * comments end with their line.
 */
#include "macroui/macrohighlighter.h"

#include "macro/macrosyntax.h"

namespace kelvo {

namespace {

constexpr int InBlockComment = 1;

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

} // namespace

MacroHighlighter::MacroHighlighter(QTextDocument *document) : QSyntaxHighlighter(document)
{
    TStringList keywords;
    FillMacroKeywords(keywords);
    for (const std::string &keyword : keywords) {
        m_keywords.insert(QString::fromStdString(keyword));
    }
    m_keyword.setForeground(KeywordColour());
    m_keyword.setFontWeight(QFont::Bold);
    m_comment.setForeground(CommentColour());
    m_comment.setFontItalic(true);
    m_number.setForeground(NumberColour());
    m_number.setFontWeight(QFont::Bold);
}

void MacroHighlighter::highlightBlock(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Start from "no open comment", so that each path that leaves one open must say so. Qt
    // highlights the next line again when this state changes, which carries an opened or closed
    // comment down the text.
    setCurrentBlockState(0);
    if (previousBlockState() == InBlockComment) {
        const qsizetype end = text.indexOf(QLatin1String("*)"));
        if (end < 0) {
            setFormat(0, static_cast<int>(n), m_comment);
            setCurrentBlockState(InBlockComment);
            return;
        }
        setFormat(0, static_cast<int>(end + 2), m_comment);
        i = end + 2;
    }
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'')) {
            // Skipping the quoted text as a whole keeps "//", "(*" and digits inside it from being
            // coloured. Without a closing quote the rest of the line is skipped.
            const qsizetype close = text.indexOf(QLatin1Char('\''), i + 1);
            i = close < 0 ? n : close + 1;
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('/')) {
            setFormat(static_cast<int>(i), static_cast<int>(n - i), m_comment);
            return;
        } else if (c == QLatin1Char('(') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            // The search starts after both opening characters, so "(*)" does not close itself.
            const qsizetype end = text.indexOf(QLatin1String("*)"), i + 2);
            if (end < 0) {
                setFormat(static_cast<int>(i), static_cast<int>(n - i), m_comment);
                setCurrentBlockState(InBlockComment);
                return;
            }
            setFormat(static_cast<int>(i), static_cast<int>(end + 2 - i), m_comment);
            i = end + 2;
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < n && (text[j].isDigit() || text[j] == QLatin1Char('.'))) {
                ++j;
            }
            // An exponent counts only when a digit follows it: "2.5e-3" is one number, but in "3e"
            // only the "3" is, and the "e" is read next as a word.
            if (j < n && (text[j] == QLatin1Char('e') || text[j] == QLatin1Char('E'))) {
                qsizetype k = j + 1;
                if (k < n && (text[k] == QLatin1Char('+') || text[k] == QLatin1Char('-'))) {
                    ++k;
                }
                if (k < n && text[k].isDigit()) {
                    j = k;
                    while (j < n && text[j].isDigit()) {
                        ++j;
                    }
                }
            }
            setFormat(static_cast<int>(i), static_cast<int>(j - i), m_number);
            i = j;
        } else if (IsWordChar(c)) {
            qsizetype j = i;
            while (j < n && IsWordChar(text[j])) {
                ++j;
            }
            // The set holds lower case words, so lowering the word makes the match ignore case.
            if (m_keywords.contains(text.mid(i, j - i).toLower())) {
                setFormat(static_cast<int>(i), static_cast<int>(j - i), m_keyword);
            }
            i = j;
        } else {
            ++i;
        }
    }
}

} // namespace kelvo
