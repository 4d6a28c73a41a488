#pragma once

// Printing for the location window's commands on Qt: a QPrinter (a printer, or a PDF file) as a
// page target, the program's shared printer with its print preview, PDF documents, and the
// progress of long print work.

#include "editing/commandports.h"

#include <cstdint>
#include <functional>
#include <memory>

#include <QPainter>
#include <QPointer>
#include <QProgressDialog>

class QPrinter;

class QWidget;

namespace kelvo {

class TPreviewForm;
class UserMessagePort;

// Pages on a QPrinter. Objects that could not be drawn are reported once a document ends.
class QtPrintTarget : public PrintTarget {
public:
    QtPrintTarget(QPrinter &printer, UserMessagePort *messages);
    ~QtPrintTarget() override;

    TPrinterOrientation Orientation() const override;
    void SetOrientation(TPrinterOrientation orientation) override;
    PrintPage Page() const override;
    bool IsFileOutput() const override;
    bool BeginDoc(const std::string &title) override;
    bool NewPage() override;
    bool EndDoc() override;
    void Abort() override;
    void PlotSheet(TNetwerk &netwerk, const SheetPlot &plot) override;
    void PrintScherm(TNetwerk &netwerk, TSheet &sheet, const TRect &viewPort, bool HeleBlad,
                     bool ResultMode) override;

    QPrinter &Printer() { return printer_; }

private:
    QPrinter &printer_;
    UserMessagePort *messages_;
    QPainter painter_;
    TStringList failures_;
};

// A PDF document of A4 pages in a file, with its own printer.
class PdfPrintTarget : public QtPrintTarget {
public:
    PdfPrintTarget(std::unique_ptr<QPrinter> printer, UserMessagePort *messages);
    ~PdfPrintTarget() override;

private:
    std::unique_ptr<QPrinter> owned_;
};

// Resolution of the PDF documents, pixels per inch.
inline constexpr int PdfResolution = 300;

// A QPrinter writing a PDF document of A4 pages to the file.
std::unique_ptr<QPrinter> NewPdfPrinter(const QString &fileName);

class QtPrintPort : public PrintPort {
public:
    // Dialogs and the progress open over parent; messages reports drawing failures.
    QtPrintPort(QWidget *parent, UserMessagePort *messages);
    ~QtPrintPort() override;
    QtPrintPort(const QtPrintPort &) = delete;
    QtPrintPort &operator=(const QtPrintPort &) = delete;

    PrintTarget *Printer() override;
    bool ShowPreview(TNetwerk &netwerk, const SheetPlot &plot, const PrintPage &page) override;
    std::unique_ptr<PrintTarget> CreatePdf(const std::string &fileName) override;
    void BeginProgress(const std::string &caption, std::int32_t total) override;
    bool StepProgress(std::int32_t done) override;
    void EndProgress() override;

    // The shared printer, as the print dialog sets it up.
    QPrinter &SharedPrinter();
    // The progress window of the work under way (null when none or not shown yet).
    QProgressDialog *Progress() const { return progress_.data(); }
    // How long work runs before its progress shows, in milliseconds.
    int ProgressDelay = 500;
    // The clock of that delay, in milliseconds; empty: the monotonic clock of the system.
    // Tests move it by hand.
    std::function<std::int64_t()> Clock;

private:
    std::int64_t Now() const;

    QPointer<QWidget> parent_;
    UserMessagePort *messages_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QtPrintTarget> target_;
    QPointer<TPreviewForm> preview_;
    QPointer<QProgressDialog> progress_;
    std::int64_t progressStart_ = 0;
    bool progressShown_ = false;
};

} // namespace kelvo
