#include "dialogs/frbijzonderheden.h"

#include "dialoglogic/substitutie.h"
#include "dialogs/dialogports.h"
#include "dialogs/ganaar.h"
#include "dialogs/qtext.h"
#include "ui_frbijzonderheden.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>
#include <QWheelEvent>

namespace kelvo {

namespace {

constexpr int ModifiedRole = Qt::UserRole + 1;
// The mark in the row header of a modified row.
const QString RowMark = QStringLiteral("*");
constexpr int PopupDelayMs = 1000;

QStringList SplitClipboardLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

} // namespace

TBijzonderhedenFrame::TBijzonderhedenFrame(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::TBijzonderhedenFrame>())
{
    ui->setupUi(this);
    QTableWidget *grid = ui->BijzonderhedenGrid;
    grid->setColumnWidth(0, 150);
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setSectionsMovable(true);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);

    m_popup = new QMenu(this);
    m_popup->addAction(ui->PMKnippen);
    m_popup->addAction(ui->PMKopieren);
    m_popup->addAction(ui->PMPlakken);
    m_popup->addSeparator();
    m_popup->addAction(ui->PMAllesKopieren);
    m_popup->addAction(ui->PMAllesPlakken);
    m_popup->addSeparator();
    m_popup->addAction(ui->PMBladeren);
    m_popup->addAction(ui->PMGaNaar);
    connect(ui->PMKnippen, &QAction::triggered, this, &TBijzonderhedenFrame::PMKnippenClick);
    connect(ui->PMKopieren, &QAction::triggered, this, &TBijzonderhedenFrame::PMKopierenClick);
    connect(ui->PMPlakken, &QAction::triggered, this, &TBijzonderhedenFrame::PMPlakkenClick);
    connect(ui->PMAllesKopieren, &QAction::triggered, this,
            &TBijzonderhedenFrame::PMAllesKopierenClick);
    connect(ui->PMAllesPlakken, &QAction::triggered, this,
            &TBijzonderhedenFrame::PMAllesPlakkenClick);
    connect(ui->PMBladeren, &QAction::triggered, this, &TBijzonderhedenFrame::MBrowseClick);
    connect(ui->PMGaNaar, &QAction::triggered, this, &TBijzonderhedenFrame::MGoClick);
    connect(ui->GaNaarButton, &QToolButton::clicked, this, &TBijzonderhedenFrame::MGoClick);
    connect(ui->BladerenButton, &QToolButton::clicked, this, &TBijzonderhedenFrame::MBrowseClick);
    connect(grid, &QWidget::customContextMenuRequested, this, &TBijzonderhedenFrame::ShowPopup);
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (m_filling) {
            return;
        }
        QTableWidgetItem *key = ui->BijzonderhedenGrid->item(item->row(), 0);
        if (key != nullptr) {
            const QSignalBlocker blocker(ui->BijzonderhedenGrid);
            key->setData(ModifiedRole, true);
        }
        MarkRow(item->row());
    });
    // The row header carries the mark of a modified row (and is the handle to move a row by).
    grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->verticalHeader()->setMinimumWidth(grid->fontMetrics().horizontalAdvance(RowMark) + 12);

    // A right click right after the dialog opened (the click that opened it, held too long) shows
    // no menu.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(PopupDelayMs);
    connect(m_timer, &QTimer::timeout, this, &TBijzonderhedenFrame::Timer1Timer);
    m_timer->start();
    ApplyRowHeights();
}

TBijzonderhedenFrame::~TBijzonderhedenFrame() = default;

void TBijzonderhedenFrame::Setup(const TStringList &lines, TDateTime creatietijd,
                                 std::uint16_t mutatiedatum, std::uint16_t revisiedatum,
                                 const TStringList *omgevingsVariabelen,
                                 const TStringList *netwerkVariabelen,
                                 const std::string &netwerkFileNaam, QLineEdit *naamEdit,
                                 QLineEdit *idEdit, QComboBox *typeComboBox)
{
    QTableWidget *grid = ui->BijzonderhedenGrid;
    m_filling = true;
    // Without rows the order of moved rows is forgotten; the new rows come in line order.
    grid->setRowCount(0);
    const std::vector<BijzonderheidRij> rijen = BijzonderhedenToRijen(lines);
    grid->setRowCount(static_cast<int>(rijen.size()) + 1);
    for (int row = 0; row < grid->rowCount(); ++row) {
        const bool hasLine = row < static_cast<int>(rijen.size());
        auto *key = new QTableWidgetItem(hasLine ? Q(rijen[static_cast<std::size_t>(row)].kenmerk)
                                                 : QString());
        key->setData(ModifiedRole, false);
        grid->setItem(row, 0, key);
        grid->setItem(row, 1,
                      new QTableWidgetItem(hasLine ? Q(rijen[static_cast<std::size_t>(row)].waarde)
                                                   : QString()));
    }
    m_filling = false;
    ApplyRowHeights();
    MarkRows();

    const bool showCreatie = creatietijd > 0;
    ui->CreatieLabel->setVisible(showCreatie);
    ui->CreatietijdLabel->setVisible(showCreatie);
    ui->CreatietijdLabel->setText(showCreatie ? Q(FormatShortDate(creatietijd)) : QString());
    ui->MutatieLabel->setVisible(mutatiedatum != 0);
    ui->MutatiedatumLabel->setVisible(mutatiedatum != 0);
    ui->MutatiedatumLabel->setText(mutatiedatum != 0 ? Q(FormatShortDate(mutatiedatum))
                                                     : QString());
    ui->RevisieLabel->setVisible(revisiedatum != 0);
    ui->RevisiedatumLabel->setVisible(revisiedatum != 0);
    ui->RevisiedatumLabel->setText(revisiedatum != 0 ? Q(FormatShortDate(revisiedatum))
                                                     : QString());

    m_omgevingsVariabelen = omgevingsVariabelen;
    m_netwerkVariabelen = netwerkVariabelen;
    m_netwerkFileNaam = netwerkFileNaam;
    m_naamEdit = naamEdit;
    m_idEdit = idEdit;
    m_typeComboBox = typeComboBox;

    m_popupEnabled = false;
    m_timer->start();
}

std::vector<BijzonderheidRij> TBijzonderhedenFrame::Rows() const
{
    const QTableWidget *grid = ui->BijzonderhedenGrid;
    std::vector<BijzonderheidRij> rijen;
    for (int v = 0; v < grid->rowCount(); ++v) {
        const int row = grid->verticalHeader()->logicalIndex(v);
        const QTableWidgetItem *key = grid->item(row, 0);
        const QTableWidgetItem *value = grid->item(row, 1);
        rijen.push_back({key != nullptr ? key->text().toStdString() : std::string(),
                         value != nullptr ? value->text().toStdString() : std::string()});
    }
    return rijen;
}

void TBijzonderhedenFrame::GetOut(TStringList &lines) const
{
    lines = RijenToBijzonderheden(Rows());
}

int TBijzonderhedenFrame::RowCount() const
{
    return ui->BijzonderhedenGrid->rowCount();
}

bool TBijzonderhedenFrame::IsRowModified(int row) const
{
    const QTableWidgetItem *key = ui->BijzonderhedenGrid->item(row, 0);
    return key != nullptr && key->data(ModifiedRole).toBool();
}

QString TBijzonderhedenFrame::RowMarkOf(int row) const
{
    const QTableWidgetItem *header = ui->BijzonderhedenGrid->verticalHeaderItem(row);
    return header != nullptr ? header->text() : QString();
}

void TBijzonderhedenFrame::AddRowOnTheFly(const QString &kenmerk, const QString &waarde)
{
    QTableWidget *grid = ui->BijzonderhedenGrid;
    const int row = grid->rowCount();
    m_filling = true;
    grid->insertRow(row);
    auto *key = new QTableWidgetItem(kenmerk);
    key->setData(ModifiedRole, true);
    grid->setItem(row, 0, key);
    grid->setItem(row, 1, new QTableWidgetItem(waarde));
    m_filling = false;
    ApplyRowHeights();
    MarkRow(row);
}

void TBijzonderhedenFrame::SetRowOnTheFly(const QString &kenmerk, const QString &waarde)
{
    QTableWidget *grid = ui->BijzonderhedenGrid;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QTableWidgetItem *key = grid->item(row, 0);
        if (key != nullptr && key->text() == kenmerk) {
            m_filling = true;
            if (QTableWidgetItem *value = grid->item(row, 1)) {
                value->setText(waarde);
            } else {
                grid->setItem(row, 1, new QTableWidgetItem(waarde));
            }
            key->setData(ModifiedRole, true);
            m_filling = false;
            MarkRow(row);
            return;
        }
    }
    AddRowOnTheFly(kenmerk, waarde);
}

int TBijzonderhedenFrame::AppendEmptyRow()
{
    QTableWidget *grid = ui->BijzonderhedenGrid;
    m_filling = true;
    const int row = grid->rowCount();
    grid->insertRow(row);
    auto *key = new QTableWidgetItem();
    key->setData(ModifiedRole, false);
    grid->setItem(row, 0, key);
    grid->setItem(row, 1, new QTableWidgetItem());
    m_filling = false;
    ApplyRowHeights();
    MarkRow(row);
    return row;
}

void TBijzonderhedenFrame::InsertRowAfterCurrent()
{
    QTableWidget *grid = ui->BijzonderhedenGrid;
    QHeaderView *rows = grid->verticalHeader();
    const int current = grid->currentRow();
    const int column = std::max(grid->currentColumn(), 0);
    // A new row comes last; it is then moved to just below the current row as shown (rows may
    // have been moved, so shown and stored order can differ).
    const int row = AppendEmptyRow();
    if (current >= 0) {
        rows->moveSection(rows->visualIndex(row), rows->visualIndex(current) + 1);
    }
    grid->setCurrentCell(row, column);
}

void TBijzonderhedenFrame::MarkRow(int row)
{
    QTableWidget *grid = ui->BijzonderhedenGrid;
    if (row < 0 || row >= grid->rowCount()) {
        return;
    }
    const bool modified = IsRowModified(row);
    QTableWidgetItem *header = grid->verticalHeaderItem(row);
    if (header == nullptr) {
        header = new QTableWidgetItem();
        grid->setVerticalHeaderItem(row, header);
    }
    header->setText(modified ? RowMark : QString());
    header->setToolTip(modified ? tr("Gewijzigd") : QString());
}

void TBijzonderhedenFrame::MarkRows()
{
    for (int row = 0; row < ui->BijzonderhedenGrid->rowCount(); ++row) {
        MarkRow(row);
    }
}

Substitutie TBijzonderhedenFrame::SubstitutedCurrentValue() const
{
    std::string naam;
    std::string id;
    std::string type;
    BijzonderheidBronnen bronnen;
    if (m_naamEdit != nullptr) {
        naam = m_naamEdit->text().toStdString();
        bronnen.naam = &naam;
    }
    if (m_idEdit != nullptr) {
        id = m_idEdit->text().toStdString();
        bronnen.id = &id;
    }
    if (m_typeComboBox != nullptr) {
        type = m_typeComboBox->currentText().toStdString();
        bronnen.type = &type;
    }
    bronnen.netwerkVariabelen = m_netwerkVariabelen;
    bronnen.optieVariabelen = m_omgevingsVariabelen;
    return SubstitueerBijzonderheid(CurrentValue().toStdString(), bronnen);
}

int TBijzonderhedenFrame::CurrentOrLastRow() const
{
    const QTableWidget *grid = ui->BijzonderhedenGrid;
    const int row = grid->currentRow();
    return row >= 0 ? row : grid->rowCount() - 1;
}

QString TBijzonderhedenFrame::CurrentValue() const
{
    const int row = CurrentOrLastRow();
    const QTableWidgetItem *value = row >= 0 ? ui->BijzonderhedenGrid->item(row, 1) : nullptr;
    return value != nullptr ? value->text() : QString();
}

void TBijzonderhedenFrame::MGoClick()
{
    OpenGaNaarDoel(this, BepaalGaNaarDoel(SubstitutedCurrentValue(), m_netwerkFileNaam));
}

void TBijzonderhedenFrame::MBrowseClick()
{
    const Substitutie waarde = SubstitutedCurrentValue();
    const QFileInfo info(Q(waarde.tekst));
    const QString folder = waarde.tekst.empty() ? QString() : info.path();
    const QString chosen = DesktopFor(this).ChooseOpenFile(
        this, tr("Selecteer bestand"), folder, info.fileName(), tr("Alle bestanden (*)"));
    if (chosen.isEmpty()) {
        return;
    }
    const QString stored = Q(ZonderLocatieMap(chosen.toStdString(), m_netwerkFileNaam));
    QTableWidget *grid = ui->BijzonderhedenGrid;
    const int row = CurrentOrLastRow();
    if (row < 0) {
        return;
    }
    if (QTableWidgetItem *value = grid->item(row, 1)) {
        value->setText(stored);
    } else {
        grid->setItem(row, 1, new QTableWidgetItem(stored));
    }
}

void TBijzonderhedenFrame::PMKopierenClick()
{
    const QTableWidget *grid = ui->BijzonderhedenGrid;
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    QStringList lines;
    if (ranges.isEmpty()) {
        const QTableWidgetItem *item = grid->currentItem();
        lines << (item != nullptr ? item->text() : QString());
    } else {
        const QTableWidgetSelectionRange &range = ranges.constFirst();
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            QStringList cells;
            for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
                const QTableWidgetItem *item = grid->item(row, column);
                cells << (item != nullptr ? item->text() : QString());
            }
            lines << cells.join(QLatin1Char('\t'));
        }
    }
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void TBijzonderhedenFrame::PMKnippenClick()
{
    PMKopierenClick();
    QTableWidget *grid = ui->BijzonderhedenGrid;
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    for (const QTableWidgetSelectionRange &range : ranges) {
        for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
            for (int column = range.leftColumn(); column <= range.rightColumn(); ++column) {
                if (QTableWidgetItem *item = grid->item(row, column)) {
                    item->setText(QString());
                }
            }
        }
    }
}

void TBijzonderhedenFrame::PMPlakkenClick()
{
    QTableWidget *grid = ui->BijzonderhedenGrid;
    const QStringList lines = SplitClipboardLines(QApplication::clipboard()->text());
    const int startRow = std::max(grid->currentRow(), 0);
    const int startColumn = std::max(grid->currentColumn(), 0);
    for (int i = 0; i < lines.size(); ++i) {
        const int row = startRow + i;
        while (row >= grid->rowCount()) {
            AppendEmptyRow();
        }
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        for (int j = 0; j < cells.size() && startColumn + j < grid->columnCount(); ++j) {
            if (QTableWidgetItem *item = grid->item(row, startColumn + j)) {
                item->setText(cells[j]);
            } else {
                grid->setItem(row, startColumn + j, new QTableWidgetItem(cells[j]));
            }
        }
    }
}

void TBijzonderhedenFrame::PMAllesKopierenClick()
{
    const QTableWidget *grid = ui->BijzonderhedenGrid;
    QStringList lines;
    lines << grid->horizontalHeaderItem(0)->text() + QLatin1Char('\t') +
                 grid->horizontalHeaderItem(1)->text();
    for (const BijzonderheidRij &rij : Rows()) {
        lines << Q(rij.kenmerk) + QLatin1Char('\t') + Q(rij.waarde);
    }
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void TBijzonderhedenFrame::PMAllesPlakkenClick()
{
    const std::vector<BijzonderheidRij> rijen =
        ParseAllesPlakken(QApplication::clipboard()->text().toStdString());
    for (const BijzonderheidRij &rij : rijen) {
        AddRowOnTheFly(Q(rij.kenmerk), Q(rij.waarde));
    }
}

void TBijzonderhedenFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        MarkRows();
    }
    QWidget::changeEvent(event);
}

void TBijzonderhedenFrame::Timer1Timer()
{
    m_timer->stop();
    m_popupEnabled = true;
}

void TBijzonderhedenFrame::ShowPopup(const QPoint &position)
{
    if (!m_popupEnabled) {
        return;
    }
    m_popup->popup(ui->BijzonderhedenGrid->viewport()->mapToGlobal(position));
}

void TBijzonderhedenFrame::ApplyRowHeights()
{
    QTableWidget *grid = ui->BijzonderhedenGrid;
    const int defaultHeight = std::max(18, grid->fontMetrics().height() + 4);
    const int height = std::max(10, defaultHeight + 2 * m_zoom);
    grid->verticalHeader()->setDefaultSectionSize(height);
    grid->verticalHeader()->setMinimumSectionSize(std::min(10, height));
    for (int row = 0; row < grid->rowCount(); ++row) {
        grid->setRowHeight(row, height);
    }
    grid->horizontalHeader()->setFixedHeight(height);
}

void TBijzonderhedenFrame::SetZoom(int zoom)
{
    m_zoom = std::clamp(zoom, -4, 10);
    QTableWidget *grid = ui->BijzonderhedenGrid;
    QFont font = QApplication::font(grid);
    font.setPointSizeF(std::max(4.0, font.pointSizeF() + m_zoom));
    grid->setFont(font);
    ApplyRowHeights();
}

bool TBijzonderhedenFrame::eventFilter(QObject *watched, QEvent *event)
{
    QTableWidget *grid = ui->BijzonderhedenGrid;
    if (watched == grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Copy)) {
            PMKopierenClick();
            return true;
        }
        if (key->matches(QKeySequence::Cut)) {
            PMKnippenClick();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            PMPlakkenClick();
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            InsertRowAfterCurrent();
            return true;
        }
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            grid->currentRow() >= 0 &&
            grid->verticalHeader()->visualIndex(grid->currentRow()) == grid->rowCount() - 1) {
            const int column = std::max(grid->currentColumn(), 0);
            AppendEmptyRow();
            grid->setCurrentCell(grid->rowCount() - 1, column);
            return true;
        }
    }
    if (watched == grid->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers().testFlag(Qt::ControlModifier)) {
            SetZoom(m_zoom + (wheel->angleDelta().y() > 0 ? 1 : -1));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvo
