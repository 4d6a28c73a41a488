#include "dialogs/fpreview.h"

#include "base/printutil.h"
#include "base/utils.h"
#include "dialogs/kelvodialog.h"
#include "render/paintercanvas.h"
#include "ui_fpreview.h"

#include <algorithm>

#include <QPainter>
#include <QPushButton>

namespace kelvo {

PreviewPaintBox::PreviewPaintBox(TPreviewForm &form, QWidget *parent) : QWidget(parent), form_(form)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setObjectName(QStringLiteral("PaintBox"));
}

void PreviewPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    form_.PaintBoxPaint(painter);
}

TPreviewForm::TPreviewForm(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TPreviewForm>())
{
    ui->setupUi(this);
    setProperty(HelpContextProperty, 770);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
    paintBox_ = new PreviewPaintBox(*this, this);
    paintBox_->raise();
    connect(ui->PlotButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TPreviewForm::~TPreviewForm() = default;

QWidget &TPreviewForm::PaintBox()
{
    return *paintBox_;
}

void TPreviewForm::Setup(TNetwerk *aNetwerk, TSheet *aSheet, TBerekening aBerekening,
                         std::int32_t aPrinterPageWidth, std::int32_t aPrinterPageHeight,
                         std::int32_t aPrinterPixelsPerInch, bool aHeleBlad, bool aResultMode,
                         bool aKleurenPrinter)
{
    pagina_.Setup(aNetwerk, aSheet, aBerekening, aPrinterPageWidth, aPrinterPageHeight,
                  aPrinterPixelsPerInch, aHeleBlad, aResultMode, aKleurenPrinter);
    PlacePaintBox();
    paintBox_->update();
}

void TPreviewForm::CleanUp()
{
    pagina_.CleanUp();
}

double TPreviewForm::PlacePaintBox()
{
    const int cw = width();
    const int ch = height();
    const double pw = pagina_.ThisPrinterPageWidth;
    const double ph = pagina_.ThisPrinterPageHeight;
    const double w = std::max(0, cw - 16);
    const double h = std::max(0, ch - 50);
    double s = 0.0;
    if (pw > 0 && ph > 0) {
        s = std::min(w / pw, h / ph);
    }
    const int bw = std::max(10, Round(pw * s));
    const int bh = std::max(10, Round(ph * s));
    const int left = std::max(1, (cw - bw) / 2);
    const int top = std::max(1, (ch - 34 - bh) / 2);
    const QRect box(left, top, bw, bh);
    if (paintBox_->geometry() != box) {
        paintBox_->setGeometry(box);
    }
    scale_ = s;
    return s;
}

void TPreviewForm::PaintBoxPaint(QPainter &painter)
{
    const QRect box = paintBox_->rect();
    painter.fillRect(box, Qt::white);
    if (pagina_.ThisNetwerk == nullptr) {
        return;
    }
    // The preview is the printed page: laid out at the printer's size and resolution (the one
    // layout the print uses, its depths, labels and title-block lines), drawn scaled down.
    const std::int32_t ppi = pagina_.ThisPrinterPixelsPerInch;
    if (ppi <= 0 || !(scale_ > 0.0)) {
        return;
    }
    const float screenScale = DpiScale;
    SetDpiScale(ppi);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(static_cast<double>(box.width()) / pagina_.ThisPrinterPageWidth,
                  static_cast<double>(box.height()) / pagina_.ThisPrinterPageHeight);
    PainterCanvas canvas(painter, CanvasKind::Paper);
    canvas.SetFontDpi(ppi);
    pagina_.PlotNetwerk(canvas, pagina_.ThisPrinterPageWidth, pagina_.ThisPrinterPageHeight, ppi);
    painter.restore();
    DpiScale = screenScale;
}

void TPreviewForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PlacePaintBox();
    ui->PlotButton->setFocus();
}

void TPreviewForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PlacePaintBox();
    paintBox_->update();
}

} // namespace kelvo
