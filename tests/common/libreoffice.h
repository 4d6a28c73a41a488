#pragma once

// Documents as a reader gets them: converted to PDF by the word processor LibreOffice (headless,
// with a profile of the test's own so that parallel runs do not share one), then read back with
// the poppler tools: each page's text lines, the words a hyphen at a line's end split (joined
// again), and each picture's place on its page.

#include "safetynet.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace kelvo::testutil {

inline const QString LibreOfficeProgram = QStringLiteral("/usr/bin/soffice");

inline bool HasLibreOffice()
{
    return QFileInfo(LibreOfficeProgram).isExecutable();
}

// Converts the documents to PDF files of the same names in `outDir`, all in one run of the word
// processor. Empty when every PDF was written; else what went wrong.
inline std::string ConvertToPdf(const QStringList &documents, const QString &outDir)
{
    QTemporaryDir profile;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("-env:UserInstallation=") +
                         QUrl::fromLocalFile(profile.path()).toString(),
                     QStringLiteral("--headless"),
                     QStringLiteral("--norestore"),
                     QStringLiteral("--convert-to"),
                     QStringLiteral("pdf"),
                     QStringLiteral("--outdir"),
                     outDir};
    args << documents;
    p.start(LibreOfficeProgram, args);
    if (!p.waitForFinished(SafetyNetMs)) {
        p.kill();
        p.waitForFinished();
        return "soffice did not finish";
    }
    const std::string output = QString::fromUtf8(p.readAll()).toStdString();
    for (const QString &document : documents) {
        const QString pdf =
            QDir(outDir).filePath(QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"));
        if (!QFileInfo::exists(pdf)) {
            return "no " + pdf.toStdString() + " (exit " + std::to_string(p.exitCode()) +
                   "): " + output;
        }
    }
    return {};
}

struct PdfPicture {
    double Left = 0, Top = 0, Width = 0, Height = 0;
};

struct PdfPage {
    double Width = 0, Height = 0; // of the pictures' coordinates
    std::vector<std::string> Lines;
    std::vector<PdfPicture> Pictures;
};

struct PdfContents {
    std::vector<PdfPage> Pages;
    // Every word of every line, and the words split at a line's end by a hyphen, joined.
    std::set<std::string> Words;
    std::string Problem; // not empty when the file could not be read

    bool HasLine(const std::string &text) const
    {
        for (const PdfPage &page : Pages) {
            for (const std::string &line : page.Lines) {
                if (line.find(text) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    }
};

// Reads the PDF: text lines and words by pdftotext -bbox-layout, the pictures' places by
// pdftohtml -xml (which writes its files into `workDir`).
inline PdfContents ReadPdf(const QString &pdf, const QString &workDir)
{
    const QString script = QDir(workDir).filePath(QStringLiteral("leespdf.py"));
    {
        std::ofstream out(script.toStdString());
        out << R"PY(import subprocess, sys, xml.etree.ElementTree as ET
pdf, base = sys.argv[1], sys.argv[2]
subprocess.run(['pdftotext', '-bbox-layout', pdf, base + '.html'], check=True)
X = '{http://www.w3.org/1999/xhtml}'
root = ET.parse(base + '.html').getroot()
for page in root.iter(X + 'page'):
    print('page')
    words = []
    for line in page.iter(X + 'line'):
        ws = [w for w in line.iter(X + 'word')]
        print('line', ' '.join(w.text or '' for w in ws))
        words += [(float(w.get('xMin')), float(w.get('yMin')), float(w.get('yMax')), w.text or '')
                  for w in ws]
    # A word that ends a line in a hyphen goes on in the word below it at the same left edge.
    for x, top, bottom, text in words:
        if len(text) > 1 and text.endswith('-'):
            below = [w for w in words if abs(w[0] - x) < 1.5 and bottom - 1 < w[1] < bottom + (bottom - top)]
            if below:
                print('joined', text[:-1] + min(below, key=lambda w: w[1])[3])
subprocess.run(['pdftohtml', '-q', '-xml', pdf, base], check=True)
for page in ET.parse(base + '.xml').getroot().iter('page'):
    print('pictures', page.get('width'), page.get('height'))
    for image in page.iter('image'):
        print('picture', image.get('left'), image.get('top'), image.get('width'), image.get('height'))
)PY";
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {script, pdf, QDir(workDir).filePath(QFileInfo(pdf).completeBaseName())});
    PdfContents contents;
    if (!p.waitForFinished(SafetyNetMs) || p.exitCode() != 0) {
        contents.Problem = QString::fromUtf8(p.readAllStandardError()).toStdString();
        return contents;
    }
    std::istringstream in(QString::fromUtf8(p.readAllStandardOutput()).toStdString());
    std::string line;
    std::size_t picturePage = 0;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        std::string rest;
        std::getline(fields, rest);
        if (!rest.empty() && rest.front() == ' ') {
            rest.erase(0, 1);
        }
        if (kind == "page") {
            contents.Pages.emplace_back();
        } else if (kind == "line" && !contents.Pages.empty()) {
            contents.Pages.back().Lines.push_back(rest);
            std::istringstream words(rest);
            for (std::string word; words >> word;) {
                contents.Words.insert(word);
            }
        } else if (kind == "joined") {
            contents.Words.insert(rest);
        } else if (kind == "pictures") {
            ++picturePage;
            if (picturePage <= contents.Pages.size()) {
                std::istringstream size(rest);
                size >> contents.Pages[picturePage - 1].Width >>
                    contents.Pages[picturePage - 1].Height;
            }
        } else if (kind == "picture" && picturePage >= 1 && picturePage <= contents.Pages.size()) {
            PdfPicture picture;
            std::istringstream place(rest);
            place >> picture.Left >> picture.Top >> picture.Width >> picture.Height;
            contents.Pages[picturePage - 1].Pictures.push_back(picture);
        }
    }
    return contents;
}

} // namespace kelvo::testutil
