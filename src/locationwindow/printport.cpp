#include "locationwindow/printport.h"

#include "base/messageport.h"
#include "base/printutil.h"
#include "dialogs/fpreview.h"
#include "dialogs/printing.h"
#include "dialogs/qtext.h"
#include "render/paintercanvas.h"
#include "render/printpage.h"

#include <chrono>
#include <limits>

#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProgressDialog>

namespace kelvo {

// ---- QtPrintTarget -------------------------------------------------------------------------

QtPrintTarget::QtPrintTarget(QPrinter &printer, UserMessagePort *messages)
    : printer_(printer), messages_(messages)
{
}

QtPrintTarget::~QtPrintTarget()
{
    if (painter_.isActive()) {
        painter_.end();
    }
}

TPrinterOrientation QtPrintTarget::Orientation() const
{
    return printer_.pageLayout().orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
}

void QtPrintTarget::SetOrientation(TPrinterOrientation orientation)
{
    printer_.setPageOrientation(orientation == poLandscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
}

PrintPage QtPrintTarget::Page() const
{
    const PrinterPage p = PrinterPageOf(printer_);
    PrintPage page;
    page.Width = p.Width;
    page.Height = p.Height;
    page.PixelsPerInch = p.PixelsPerInch;
    page.Colours = p.Colours;
    return page;
}

bool QtPrintTarget::IsFileOutput() const
{
    return printer_.outputFormat() == QPrinter::PdfFormat || !printer_.outputFileName().isEmpty();
}

bool QtPrintTarget::BeginDoc(const std::string &title)
{
    failures_.clear();
    printer_.setDocName(Q(title));
    printer_.setFullPage(true);
    if (!painter_.begin(&printer_)) {
        return false;
    }
    SetDpiScaleForDevice(printer_);
    return true;
}

bool QtPrintTarget::NewPage()
{
    return painter_.isActive() && printer_.newPage();
}

bool QtPrintTarget::EndDoc()
{
    const bool ok =
        painter_.isActive() && painter_.end() && printer_.printerState() != QPrinter::Error;
    if (!failures_.empty() && messages_ != nullptr) {
        TStringList lines{QCoreApplication::translate("kelvo::QtPrintPort",
                                                      "Niet afgedrukt wegens een tekenfout:")
                              .toStdString()};
        lines.insert(lines.end(), failures_.begin(), failures_.end());
        ShowMessageListNoHelp(*messages_, lines, MsgDlgType::Warning, mb::OK);
    }
    failures_.clear();
    return ok;
}

void QtPrintTarget::Abort()
{
    printer_.abort();
    if (painter_.isActive()) {
        painter_.end();
    }
    failures_.clear();
}

void QtPrintTarget::PlotSheet(TNetwerk &netwerk, const SheetPlot &plot)
{
    if (!painter_.isActive()) {
        return;
    }
    const PrintPage page = Page();
    PlotPagina pagina;
    pagina.Setup(&netwerk, plot.Sheet, plot.Resultaat, page.Width, page.Height, page.PixelsPerInch,
                 plot.HeleBlad, plot.ResultMode, plot.Kleurenprinter);
    painter_.save();
    const TStringList failed =
        pagina.PlotNetwerk(painter_, page.Width, page.Height, page.PixelsPerInch);
    painter_.restore();
    pagina.CleanUp();
    failures_.insert(failures_.end(), failed.begin(), failed.end());
}

void QtPrintTarget::PrintScherm(TNetwerk &netwerk, TSheet &sheet, const TRect &viewPort,
                                bool HeleBlad, bool ResultMode)
{
    if (!painter_.isActive()) {
        return;
    }
    const PrinterPage page = PrinterPageOf(printer_);
    painter_.save();
    const TStringList failed =
        kelvo::PrintScherm(painter_, page, netwerk, &sheet, viewPort, HeleBlad, ResultMode);
    painter_.restore();
    failures_.insert(failures_.end(), failed.begin(), failed.end());
}

PdfPrintTarget::PdfPrintTarget(std::unique_ptr<QPrinter> printer, UserMessagePort *messages)
    : QtPrintTarget(*printer, messages), owned_(std::move(printer))
{
}

PdfPrintTarget::~PdfPrintTarget() = default;

std::unique_ptr<QPrinter> NewPdfPrinter(const QString &fileName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(PdfResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    printer->setFullPage(true);
    printer->setColorMode(QPrinter::Color);
    printer->setCopyCount(1);
    printer->setOutputFileName(fileName);
    return printer;
}

// ---- QtPrintPort ---------------------------------------------------------------------------

QtPrintPort::QtPrintPort(QWidget *parent, UserMessagePort *messages)
    : parent_(parent), messages_(messages)
{
}

QtPrintPort::~QtPrintPort()
{
    target_.reset();
    delete preview_.data();
    delete progress_.data();
}

QPrinter &QtPrintPort::SharedPrinter()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

PrintTarget *QtPrintPort::Printer()
{
    if (!target_) {
        target_ = std::make_unique<QtPrintTarget>(SharedPrinter(), messages_);
    }
    return target_.get();
}

bool QtPrintPort::ShowPreview(TNetwerk &netwerk, const SheetPlot &plot, const PrintPage &page)
{
    if (!preview_) {
        preview_ = new TPreviewForm(parent_.data());
    }
    preview_->Setup(&netwerk, plot.Sheet, plot.Resultaat, page.Width, page.Height,
                    page.PixelsPerInch, plot.HeleBlad, plot.ResultMode, plot.Kleurenprinter);
    const bool print = preview_->exec() == QDialog::Accepted;
    preview_->CleanUp();
    return print;
}

std::unique_ptr<PrintTarget> QtPrintPort::CreatePdf(const std::string &fileName)
{
    if (fileName.empty()) {
        return nullptr;
    }
    return std::make_unique<PdfPrintTarget>(NewPdfPrinter(Q(fileName)), messages_);
}

void QtPrintPort::BeginProgress(const std::string &caption, std::int32_t total)
{
    delete progress_.data();
    progress_ = new QProgressDialog(Q(caption),
                                    QCoreApplication::translate("kelvo::QtPrintPort", "Stoppen"), 0,
                                    total, parent_.data());
    progress_->setWindowTitle(Q(caption));
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    // Shown by StepProgress once the work has lasted long enough, never by itself.
    progress_->setMinimumDuration(std::numeric_limits<int>::max());
    progress_->setValue(0);
    progressShown_ = false;
    progressStart_ = Now();
}

bool QtPrintPort::StepProgress(std::int32_t done)
{
    if (!progress_) {
        return true;
    }
    if (!progressShown_ && Now() - progressStart_ >= ProgressDelay) {
        progressShown_ = true;
        progress_->show();
    }
    progress_->setValue(done);
    if (progressShown_) {
        QCoreApplication::processEvents();
    }
    return !progress_->wasCanceled();
}

std::int64_t QtPrintPort::Now() const
{
    if (Clock) {
        return Clock();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void QtPrintPort::EndProgress()
{
    if (progress_) {
        progress_->hide();
        progress_->deleteLater();
        progress_ = nullptr;
    }
    progressShown_ = false;
}

} // namespace kelvo
