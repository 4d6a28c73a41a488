#pragma once

// The drawn cross-section of a cable type: a square of 641 pixels in which the cable's outer
// diameter spans 608 pixels around the middle. Empty while no type is shown.

#include "model/data.h"

#include <QWidget>

class QPainter;

namespace kelvo {

// Draws the type's cross-section on a painter whose device is at least 641 pixels square (the
// cable's centre at 320, 320); nothing for a null type.
void PaintKabeltypeSectie(QPainter &painter, const TKabeltype *kabeltype);

class KabeltypeSectieView : public QWidget {
    Q_OBJECT
public:
    explicit KabeltypeSectieView(QWidget *parent = nullptr);

    // The type drawn from now on (null: none); not owned. Repaints.
    void SetKabeltype(const TKabeltype *kabeltype);
    const TKabeltype *Kabeltype() const { return m_kabeltype; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const TKabeltype *m_kabeltype = nullptr;
};

} // namespace kelvo
