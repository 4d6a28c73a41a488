#include "dialogs/naamwaardegrid.h"

#include "dialogs/qtext.h"
#include "settings/optionsedit.h"

#include <algorithm>
#include <cmath>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QNativeGestureEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QWheelEvent>

namespace kelvo {

namespace {

// The mark in the row header of an edited row.
const QString RowMark = QStringLiteral("*");

QString Cell(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

} // namespace

NaamWaardeGrid::NaamWaardeGrid(QTableWidget *grid) : QObject(grid), grid_(grid)
{
    grid_->setColumnCount(2);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionsMovable(false);
    // The row header is the handle a row is dragged by, and carries its mark.
    grid_->verticalHeader()->setSectionsMovable(true);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->verticalHeader()->setMinimumWidth(grid_->fontMetrics().horizontalAdvance(RowMark) + 16);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (filling_) {
            return;
        }
        const int row = item->row();
        filling_ = true;
        QTableWidgetItem *header = grid_->verticalHeaderItem(row);
        if (header == nullptr) {
            header = new QTableWidgetItem();
            grid_->setVerticalHeaderItem(row, header);
        }
        header->setText(RowMark);
        filling_ = false;
        // Room for the next line as soon as the last row shown is filled in.
        if (grid_->verticalHeader()->visualIndex(row) == grid_->rowCount() - 1 &&
            !item->text().isEmpty()) {
            AppendEmptyRow();
        }
    });
}

void NaamWaardeGrid::Fill(const TStringList &lines)
{
    filling_ = true;
    // Without rows the order of moved rows is forgotten: the new rows come in line order.
    grid_->setRowCount(0);
    // The rule of the options' variables grid, which is this grid's too.
    const std::vector<VariabeleRij> rows = VariabelenToRows(lines);
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const VariabeleRij &rij = rows[static_cast<std::size_t>(row)];
        grid_->setItem(row, 0, new QTableWidgetItem(Q(rij.Naam)));
        grid_->setItem(row, 1, new QTableWidgetItem(Q(rij.Waarde)));
        grid_->setVerticalHeaderItem(row, new QTableWidgetItem());
    }
    filling_ = false;
    AppendEmptyRow();
    ApplyRowHeights();
}

void NaamWaardeGrid::AppendEmptyRow()
{
    filling_ = true;
    const int row = grid_->rowCount();
    grid_->insertRow(row);
    grid_->setItem(row, 0, new QTableWidgetItem());
    grid_->setItem(row, 1, new QTableWidgetItem());
    grid_->setVerticalHeaderItem(row, new QTableWidgetItem());
    filling_ = false;
    ApplyRowHeights();
}

TStringList NaamWaardeGrid::Lines() const
{
    std::vector<VariabeleRij> rows;
    for (int shown = 0; shown < grid_->rowCount(); ++shown) {
        const int row = grid_->verticalHeader()->logicalIndex(shown);
        rows.push_back({Cell(grid_, row, 0).toStdString(), Cell(grid_, row, 1).toStdString()});
    }
    return RowsToVariabelen(rows);
}

int NaamWaardeGrid::CurrentOrLastRow() const
{
    const int row = grid_->currentRow();
    return row >= 0 ? row : grid_->verticalHeader()->logicalIndex(grid_->rowCount() - 1);
}

QString NaamWaardeGrid::CurrentValue() const
{
    const int row = CurrentOrLastRow();
    return row >= 0 ? Cell(grid_, row, 1) : QString();
}

void NaamWaardeGrid::SetCurrentValue(const QString &value)
{
    const int row = CurrentOrLastRow();
    if (row < 0) {
        return;
    }
    if (QTableWidgetItem *item = grid_->item(row, 1)) {
        item->setText(value);
    } else {
        grid_->setItem(row, 1, new QTableWidgetItem(value));
    }
}

bool NaamWaardeGrid::IsRowMarked(int row) const
{
    const QTableWidgetItem *header = grid_->verticalHeaderItem(row);
    return header != nullptr && header->text() == RowMark;
}

void NaamWaardeGrid::EnableZoom()
{
    zoomEnabled_ = true;
    zoomViewport_ = grid_->viewport();
    zoomViewport_->installEventFilter(this);
    grid_->viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
}

void NaamWaardeGrid::SetZoom(int steps)
{
    zoom_ = std::clamp(steps, -20, 40);
    ApplyRowHeights();
}

void NaamWaardeGrid::ApplyRowHeights()
{
    const int standard = std::max(18, grid_->fontMetrics().height() + 4);
    const int height = std::max(10, standard + 2 * zoom_);
    grid_->verticalHeader()->setMinimumSectionSize(std::min(10, height));
    grid_->verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < grid_->rowCount(); ++row) {
        grid_->setRowHeight(row, height);
    }
    grid_->horizontalHeader()->setFixedHeight(height);
}

bool NaamWaardeGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Compared by address: the filter also sees the viewport's last events while the grid that
    // holds it is being destroyed, when the grid's own functions may no longer be called.
    if (zoomEnabled_ && watched == zoomViewport_) {
        if (event->type() == QEvent::NativeGesture) {
            auto *gesture = static_cast<QNativeGestureEvent *>(event);
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                // The gesture's value is the change of scale; every tenth is one step.
                gesture_ += gesture->value() * 10.0;
                const int steps = static_cast<int>(std::trunc(gesture_));
                if (steps != 0) {
                    gesture_ -= steps;
                    SetZoom(zoom_ + steps);
                }
                return true;
            }
        }
        if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
                SetZoom(zoom_ + (wheel->angleDelta().y() > 0 ? 1 : -1));
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- TNaamWaardeForm -------------------------------------------------------------------------

TNaamWaardeForm::TNaamWaardeForm(QWidget *parent) : KelvoDialog(parent) {}

void TNaamWaardeForm::InitList(QTableWidget *grid, QDialogButtonBox *buttons)
{
    m_buttons = buttons;
    InitButtons(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        SetModalResult(mrOk);
        accept();
    });
    m_rows = new NaamWaardeGrid(grid);
}

QTableWidget *TNaamWaardeForm::Grid() const
{
    return qobject_cast<QTableWidget *>(m_rows->parent());
}

void TNaamWaardeForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (QPushButton *ok = m_buttons->button(QDialogButtonBox::Ok)) {
        ok->setFocus();
    }
}

bool TNaamWaardeForm::EditStringList(TStringList &aStringList)
{
    m_rows->Fill(aStringList);
    SetModalResult(mrNone);
    if (exec() != QDialog::Accepted || ModalResult() != mrOk) {
        return false;
    }
    aStringList = m_rows->Lines();
    return true;
}

} // namespace kelvo
