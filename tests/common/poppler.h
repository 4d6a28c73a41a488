#pragma once

// The poppler command-line tools (poppler-utils) that widget tests read their PDF files with.

#include "safetynet.h"

#include <QImage>
#include <QProcess>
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

} // namespace kelvo::testutil
