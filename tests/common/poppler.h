#pragma once

// The poppler command-line tools (poppler-utils) that widget tests read their PDF files with.

#include "safetynet.h"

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

} // namespace kelvo::testutil
