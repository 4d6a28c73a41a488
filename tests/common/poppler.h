#pragma once

// The poppler command-line tools (poppler-utils) that widget tests read their PDF files with.

#include "safetynet.h"

#include <vector>

#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace kelvo::testutil {

// What the tool prints for the arguments; empty when it cannot run or fails.
inline QString Poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(SafetyNetMs) || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What pdfinfo says of the file; empty when it cannot run.
inline QString PdfInfo(const QString &file)
{
    return Poppler(QStringLiteral("pdfinfo"), {file});
}

// The page count in pdfinfo's output; -1 when it has none.
inline int PdfPages(const QString &info)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Page `page` (from 1) of a PDF file rendered by pdftoppm at `dpi` into `base`.png; a null
// image when it cannot be rendered.
inline QImage RenderPdfPage(const QString &file, int page, int dpi, const QString &base)
{
    const QString number = QString::number(page);
    Poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
             QStringLiteral("-f"), number, QStringLiteral("-l"), number,
             QStringLiteral("-singlefile"), file, base});
    return QImage(base + QStringLiteral(".png"));
}

// A word of a PDF's text as pdftotext reads it: its box in points from the page's top-left
// corner (its height is the size the word is printed at) and its text.
struct PdfWord {
    QRectF Box;
    QString Text;
};

// The words of page `page` (from 1), or of every page for 0, as pdftotext -bbox reads them;
// none when it cannot run.
inline std::vector<PdfWord> PdfWords(const QString &pdf, int page = 0)
{
    QStringList args{QStringLiteral("-bbox")};
    if (page > 0) {
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    }
    args << pdf << QStringLiteral("-");
    const QString html = Poppler(QStringLiteral("pdftotext"), args);
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        words.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                         text});
    }
    return words;
}

} // namespace kelvo::testutil
