#include "dialogs/kabeltypesectie.h"

#include "dialoglogic/kabeltypeeditor.h"
#include "render/kabelsectie.h"
#include "render/paintercanvas.h"

#include <QPainter>

namespace kelvo {

void PaintKabeltypeSectie(QPainter &painter, const TKabeltype *kabeltype)
{
    if (kabeltype == nullptr) {
        return;
    }
    PainterCanvas canvas(painter, CanvasKind::Screen);
    DrawKabeltypeSection(*kabeltype, 0, 0, false, tmScherm, canvas, SectieZoom(kabeltype->D_ext),
                         SectieMidden, SectieMidden);
}

KabeltypeSectieView::KabeltypeSectieView(QWidget *parent) : QWidget(parent)
{
    setFixedSize(SectieGrootte, SectieGrootte);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

void KabeltypeSectieView::SetKabeltype(const TKabeltype *kabeltype)
{
    m_kabeltype = kabeltype;
    update();
}

void KabeltypeSectieView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintKabeltypeSectie(painter, m_kabeltype);
}

} // namespace kelvo
