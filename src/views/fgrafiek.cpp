/*
 * Shows calculation results per branch as horizontal bars in a modal window, and holds the port
 * that opens this window and the information table. SetUp stores what to show, and FormShow fills
 * the view list, calls FillChart and places the rows. The vertical axis counts rows: its minimum
 * is the scroll position and its span follows from the chart's height, so FillChart, SetLeftAxis
 * and the scroll bar must agree on it. The flags m_filling and ChangingTakBar keep changes made by
 * the code from being handled as the user's. A click on a bar stores its branch in Clicked and
 * closes the window, after which ShowGrafiek returns it.
 */
#include "views/fgrafiek.h"

#include "dialogs/kleurpanel.h"
#include "dialogs/qtext.h"
#include "render/printpage.h"
#include "reports/grafiek.h"
#include "reports/info.h"
#include "ui_fgrafiek.h"
#include "views/fstringgrid.h"
#include "views/kelvochart.h"
#include "views/viewports.h"

#include <algorithm>
#include <cmath>

#include <QCategoryAxis>
#include <QGuiApplication>
#include <QMenu>
#include <QPrinter>
#include <QResizeEvent>

namespace kelvo {

namespace {

using Axis = KelvoChart::Axis;

// One bar row takes this many pixels of the chart's height, less a margin for the rest.
constexpr int RowPixels = 15;
// A chart 680 pixels high thus shows (680 - 80) / 15 = 40 rows.
constexpr int ChartMargin = 80;
// The kept value beside a bar.
const QColor KeptColour(165, 165, 165);

} // namespace

TGrafiekForm::TGrafiekForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TGrafiekForm>())
{
    setObjectName(QStringLiteral("GrafiekForm"));
    ui->setupUi(this);
    setProperty(HelpContextProperty, 203);
    setSizeGripEnabled(true);
    m_chart = new KelvoChart(ui->TakPage);
    m_chart->setObjectName(QStringLiteral("TakChart"));
    ui->TakPageLayout->insertWidget(0, m_chart, 1);
    // Lets eventFilter see the chart's resizes, on which the number of visible rows depends.
    m_chart->installEventFilter(this);
    m_chart->SetAxisTexts(Axis::Y, {});
    // The branch names in a font that fits the rows, so that no name is left out.
    QFont names = m_chart->AxisObject(Axis::Y)->labelsFont();
    // Shrinks by half a point until a line fits in 14 pixels or the size reaches 5 points. A font
    // sized in pixels reports -1 here and stays as it is.
    while (names.pointSizeF() > 5.0 && QFontMetricsF(names).height() > RowPixels - 1) {
        names.setPointSizeF(names.pointSizeF() - 0.5);
    }
    m_chart->AxisObject(Axis::Y)->setLabelsFont(names);

    m_chartMenu = new QMenu(this);
    QAction *afdrukken = m_chartMenu->addAction(QString(), this, &TGrafiekForm::Afdrukken);
    // Retranslate finds both menu actions by these names to set their texts, so the names must
    // match there.
    afdrukken->setObjectName(QStringLiteral("AfdrukkenItem"));
    QAction *kopieren = m_chartMenu->addAction(QString(), this, &TGrafiekForm::Kopieren);
    kopieren->setObjectName(QStringLiteral("KopierenItem"));
    m_chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_chart, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_chartMenu->popup(m_chart->mapToGlobal(at)); });

    connect(m_chart, &KelvoChart::BarClicked, this, &TGrafiekForm::BarClicked);
    connect(ui->AfdrukkenButton, &QToolButton::clicked, this, &TGrafiekForm::Afdrukken);
    connect(ui->KopierenButton, &QToolButton::clicked, this, &TGrafiekForm::Kopieren);
    connect(ui->SluitenButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->WeergaveComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (m_filling) {
            return;
        }
        // The text is kept and not the index, because another calculation can offer a different
        // list of views.
        m_lastWeergave = ui->WeergaveComboBox->currentText();
        FillChart();
        // Must follow FillChart, since it takes the number of rows and the top row from the filled
        // chart.
        SetScrollBar();
    });
    connect(ui->SorteringComboBox, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling) {
            FillChart();
        }
    });
    connect(ui->MarksCheckBox, &QCheckBox::toggled, this, [this] {
        if (!m_filling) {
            FillChart();
        }
    });
    connect(ui->OnthoudenCheckBox, &QCheckBox::toggled, this, [this] {
        if (!m_filling) {
            FillChart();
        }
    });
    connect(ui->TakScrollBar, &QScrollBar::valueChanged, this, [this](int position) {
        if (ChangingTakBar) {
            return;
        }
        // The span is kept while the top moves: with 40 rows visible, position 12 shows 12 to 52.
        const double span = m_chart->AxisMax(Axis::Y) - m_chart->AxisMin(Axis::Y);
        m_chart->SetAxisRange(Axis::Y, position, position + span);
    });
    connect(ui->DomeinMinMinButton, &QToolButton::clicked, this, [this] { Domein(-2); });
    connect(ui->DomeinMinButton, &QToolButton::clicked, this, [this] { Domein(-1); });
    connect(ui->DomeinPlusButton, &QToolButton::clicked, this, [this] { Domein(1); });
    connect(ui->DomeinPlusPlusButton, &QToolButton::clicked, this, [this] { Domein(2); });
    Retranslate();
}

TGrafiekForm::~TGrafiekForm() = default;

void TGrafiekForm::Retranslate()
{
    // The choice is put back after the texts are set again; -1, no choice, becomes the first
    // entry.
    const int sortering = ui->SorteringComboBox->currentIndex();
    ui->retranslateUi(this);
    ui->SorteringComboBox->setCurrentIndex(std::max(0, sortering));
    findChild<QAction *>(QStringLiteral("AfdrukkenItem"))->setText(tr("Afdrukken..."));
    findChild<QAction *>(QStringLiteral("KopierenItem"))->setText(tr("Kopiëren"));
    // The view names and chart texts come from the report functions and not from the form, so a
    // visible window is rebuilt to get them in the new language.
    if (ThisNetwerk != nullptr && isVisible()) {
        FormShow();
    }
}

ViewPort &TGrafiekForm::Port() const
{
    return m_viewPort != nullptr ? *m_viewPort : DefaultViewPort();
}

void TGrafiekForm::SetUp(TNetwerk *aNetwerk, TSheet *aSheet, TBerekening aBerekening,
                         bool aResultaatKleuren)
{
    ThisNetwerk = aNetwerk;
    ThisSheet = aSheet;
    ThisBerekening = aBerekening;
    ThisResultaatKleuren = aResultaatKleuren;
    // Forgets the branch of an earlier showing, so closing without a click returns none.
    Clicked = nullptr;
}

void TGrafiekForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TGrafiekForm::FormShow()
{
    if (ThisNetwerk == nullptr) {
        return;
    }
    // Clearing and filling the box changes its current index. Unguarded, the handler would
    // overwrite m_lastWeergave before it is looked up below and would refill the chart on the way.
    m_filling = true;
    ui->WeergaveComboBox->clear();
    for (const std::string &view : GrafiekWeergaven(ThisBerekening)) {
        ui->WeergaveComboBox->addItem(Q(view));
    }
    // findText gives -1 when this calculation lacks the remembered view; the first one is then
    // chosen.
    const int previous = ui->WeergaveComboBox->findText(m_lastWeergave);
    ui->WeergaveComboBox->setCurrentIndex(previous >= 0 ? previous : 0);
    const bool kept = ThisNetwerk->SaveResultaten.contains(ThisBerekening);
    ui->OnthoudenCheckBox->setEnabled(kept);
    // Unticked as well as disabled, because FillChart reads the tick without looking at whether
    // the box is enabled.
    if (!kept) {
        ui->OnthoudenCheckBox->setChecked(false);
    }
    m_filling = false;
    FillChart();
    const bool active = ActiveChart() != nullptr;
    ui->WeergaveLabel->setVisible(active && ui->WeergaveComboBox->count() > 0);
    ui->WeergaveComboBox->setVisible(active && ui->WeergaveComboBox->count() > 0);
    // Sets only the top, at -1, which puts the first bar (position 0) one row below it.
    // SetLeftAxis then adds the span: 40 rows give -1 to 39.
    m_chart->SetAxisRange(Axis::Y, -1.0, -1.0);
    SetLeftAxis();
    SetScrollBar();
    ui->SluitenButton->setFocus();
}

void TGrafiekForm::FillChart()
{
    if (ThisNetwerk == nullptr) {
        return;
    }
    // Read before the chart is cleared and used again at the end, so that a new sorting or view
    // does not scroll the rows.
    const double top = m_chart->AxisMin(Axis::Y);
    m_chart->Clear();
    // Only the temperature calculation passes on the chosen view; the others use 0, as does an
    // empty box, whose index is -1.
    const int weergave =
        ThisBerekening == bTemp ? std::max(0, ui->WeergaveComboBox->currentIndex()) : 0;
    const GrafiekInhoud inhoud = VulGrafiek(
        *ThisNetwerk, ThisSheet, ThisBerekening, ThisResultaatKleuren, weergave,
        std::max(0, ui->SorteringComboBox->currentIndex()), ui->OnthoudenCheckBox->isChecked());
    m_chart->SetTitle(Q(inhoud.Titel));
    m_chart->SetAxisTitle(Axis::X, Q(inhoud.AsTitel));
    QStringList names;
    std::vector<KelvoChart::Bar> bars;
    bool anyKept = false;
    for (std::size_t i = 0; i < inhoud.Balken.size(); ++i) {
        const GrafiekBalk &balk = inhoud.Balken[i];
        names << Q(balk.Naam);
        KelvoChart::Bar bar;
        // The index in Balken serves as both row position and tag, in step with the names, which
        // are added in the same order.
        bar.Position = static_cast<double>(i);
        bar.To = balk.Waarde;
        bar.Colour = ToQColor(balk.Kleur);
        bar.Limit = balk.Limiet;
        bar.Tag = static_cast<std::int32_t>(i);
        bars.push_back(bar);
        if (balk.HeeftOnthouden) {
            // The copy shares the row and tag of the current bar but lies in the second lane. Its
            // infinite limit is one that no value can exceed.
            KelvoChart::Bar kept = bar;
            kept.To = balk.Onthouden;
            kept.Colour = KeptColour;
            kept.Limit = std::numeric_limits<double>::infinity();
            kept.Lane = 1;
            bars.push_back(kept);
            anyKept = true;
        }
    }
    m_chart->SetAxisTexts(Axis::Y, names);
    m_chart->SetAxisReversed(Axis::Y, true);
    m_chart->SetAxisGrid(Axis::Y, false);
    // A second lane is reserved in every row as soon as one bar has a kept value, which keeps the
    // bars equally thick.
    m_chart->SetBarBand(0.75, anyKept ? 2 : 1);
    m_chart->SetBarMarks(ui->MarksCheckBox->isChecked());
    m_chart->SetAxisAutomatic(Axis::X, true);
    m_chart->SetBars(std::move(bars));
    // Comes after SetBars because the number format depends on the width of the value axis, which
    // is automatic and follows the bars.
    m_chart->SetAxisFormat(
        Axis::X,
        Q(AdaptValueFormat(inhoud.Format, m_chart->AxisMax(Axis::X) - m_chart->AxisMin(Axis::X))));
    m_chart->SetLabelSeparation(Axis::X, 1.5);
    // The rows stay where they were (the top row at -1 after showing).
    const double span =
        std::max(0, m_chart->height() - ChartMargin) / static_cast<double>(RowPixels);
    m_chart->SetAxisRange(Axis::Y, top, top + span);
    // Without bars the chart says what to select, as the empty analysis charts say why, and
    // there is nothing to print, copy, widen or scroll.
    m_chart->SetMessage(Q(inhoud.Reden));
    const bool anyBar = !inhoud.Balken.empty();
    for (QWidget *control : std::initializer_list<QWidget *>{
             ui->AfdrukkenButton, ui->KopierenButton, ui->DomeinMinMinButton, ui->DomeinMinButton,
             ui->DomeinPlusButton, ui->DomeinPlusPlusButton, ui->TakScrollBar}) {
        control->setEnabled(anyBar);
    }
    for (QAction *action : m_chartMenu->actions()) {
        action->setEnabled(anyBar);
    }
}

KelvoChart *TGrafiekForm::ActiveChart() const
{
    // Null on another tab or without data. Domein, Afdrukken and Kopieren then do nothing, and
    // FormShow hides the view choice.
    return ui->PageControl->currentWidget() == ui->TakPage && m_chart->HasData() ? m_chart
                                                                                 : nullptr;
}

bool TGrafiekForm::TakTabVisible() const
{
    return ui->PageControl->isTabVisible(0);
}

void TGrafiekForm::SetLeftAxis()
{
    const double min = m_chart->AxisMin(Axis::Y);
    // A chart lower than the margin gets a span of 0, where the plain subtraction would turn the
    // axis round.
    const double span =
        std::max(0, m_chart->height() - ChartMargin) / static_cast<double>(RowPixels);
    m_chart->SetAxisRange(Axis::Y, min, min + span);
}

void TGrafiekForm::SetScrollBar()
{
    // Changing the maximum or the value can signal valueChanged, whose handler would move the
    // chart to the rounded position.
    ChangingTakBar = true;
    const auto rows = static_cast<int>(m_chart->AxisLabels(Axis::Y).size());
    // The last row can be scrolled to the top: 30 rows give a maximum of 29. The maximum is at
    // least 1, even without rows.
    ui->TakScrollBar->setMaximum(std::max(1, rows - 1));
    const int position = static_cast<int>(std::lround(m_chart->AxisMin(Axis::Y)));
    // The top of -1 after showing is clamped to the bar's minimum, while the guard leaves the
    // chart itself at -1.
    ui->TakScrollBar->setValue(
        std::clamp(position, ui->TakScrollBar->minimum(), ui->TakScrollBar->maximum()));
    ChangingTakBar = false;
}

bool TGrafiekForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chart && event->type() == QEvent::Resize) {
        // The top row stays and only the bottom moves. The event is then passed on, so the chart
        // still handles its own resize.
        SetLeftAxis();
    }
    return KelvoDialog::eventFilter(watched, event);
}

QStringList TGrafiekForm::Weergaven() const
{
    QStringList items;
    for (int i = 0; i < ui->WeergaveComboBox->count(); ++i) {
        items << ui->WeergaveComboBox->itemText(i);
    }
    return items;
}

int TGrafiekForm::Weergave() const
{
    return ui->WeergaveComboBox->currentIndex();
}

void TGrafiekForm::SetWeergave(int index)
{
    // Goes through the box, so its handler refills the chart as for a user's choice. Setting the
    // index it already has signals nothing and refills nothing.
    ui->WeergaveComboBox->setCurrentIndex(index);
}

void TGrafiekForm::SetSortering(int index)
{
    ui->SorteringComboBox->setCurrentIndex(index);
}

void TGrafiekForm::SetMarks(bool on)
{
    ui->MarksCheckBox->setChecked(on);
}

void TGrafiekForm::SetOnthouden(bool on)
{
    ui->OnthoudenCheckBox->setChecked(on);
}

bool TGrafiekForm::OnthoudenEnabled() const
{
    return ui->OnthoudenCheckBox->isEnabled();
}

bool TGrafiekForm::OnthoudenChecked() const
{
    return ui->OnthoudenCheckBox->isChecked();
}

int TGrafiekForm::ScrollMaximum() const
{
    return ui->TakScrollBar->maximum();
}

int TGrafiekForm::ScrollPosition() const
{
    return ui->TakScrollBar->value();
}

void TGrafiekForm::Scroll(int position)
{
    ui->TakScrollBar->setValue(position);
}

void TGrafiekForm::Domein(int step)
{
    KelvoChart *chart = ActiveChart();
    if (chart == nullptr) {
        return;
    }
    double min = chart->AxisMin(Axis::X);
    double max = chart->AxisMax(Axis::X);
    // Works on copies of the bounds, so the axis stays as it is when the step is refused.
    if (DomainStep(min, max, step)) {
        chart->SetAxisRange(Axis::X, min, max);
    }
}

void TGrafiekForm::Afdrukken()
{
    KelvoChart *chart = ActiveChart();
    if (chart == nullptr) {
        return;
    }
    QPrinter &printer = ViewPrinter();
    // Set before the dialog opens, so that landscape is the starting choice and the user's own
    // choice is not overwritten.
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!Port().PrintDialog(this, printer, false)) {
        return;
    }
    // The page says what it shows: the location and the date, the sheet, the calculation.
    QStringList heading;
    if (ThisNetwerk != nullptr) {
        TStringList lines = TitleBlockLines(5, *ThisNetwerk, ThisSheet, ThisBerekening, Now());
        const TStringList sheet = TitleBlockLines(10, *ThisNetwerk, ThisSheet, ThisBerekening, 0);
        // Only the first line of this block is used, and the block can be empty.
        if (!sheet.empty()) {
            lines.push_back(sheet.front());
        }
        for (const std::string &line :
             TitleBlockLines(11, *ThisNetwerk, ThisSheet, ThisBerekening, 0)) {
            lines.push_back(line);
        }
        for (const std::string &line : lines) {
            heading << QString::fromStdString(line);
        }
    }
    if (!chart->Print(printer, heading)) {
        ShowMessage(Messages(), MsgDlgType::Error, PrintFailure(printer), mb::OK);
    }
}

void TGrafiekForm::Kopieren()
{
    if (KelvoChart *chart = ActiveChart()) {
        chart->CopyToClipboard();
    }
}

void TGrafiekForm::BarClicked(std::int32_t row)
{
    if (ThisNetwerk == nullptr) {
        return;
    }
    Clicked = GrafiekTak(*ThisNetwerk, row);
    // Without a branch for the row the window stays open and the click has no effect.
    if (Clicked != nullptr) {
        accept();
    }
}

// ---- the port ----------------------------------------------------------------------------

QtResultViewPort::QtResultViewPort(QWidget *parent, std::function<TStringGridForm *()> table)
    : m_parent(parent), m_table(std::move(table))
{
}

QtResultViewPort::~QtResultViewPort()
{
    // Deleting null does nothing, so windows that were never opened need no test. A table obtained
    // through m_table is not deleted here.
    delete m_grafiek.data();
    delete m_ownTable.data();
}

TStringGridForm *QtResultViewPort::Table()
{
    // The supplied table is asked for at each call and goes first; the port makes its own only
    // when there is none, and then reuses it.
    if (m_table) {
        if (TStringGridForm *table = m_table()) {
            return table;
        }
    }
    if (!m_ownTable) {
        m_ownTable = new TStringGridForm(m_parent.data());
    }
    return m_ownTable;
}

void QtResultViewPort::ShowNetwerkInfo(TNetwerk &netwerk)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const TTabel tabel = NetwerkInfoTabel(netwerk);
    // Restored before the table is shown, so the wait cursor covers only the gathering of the
    // data.
    QGuiApplication::restoreOverrideCursor();
    Table()->ShowTabel(tabel, 0);
}

TTak *QtResultViewPort::ShowGrafiek(TNetwerk &netwerk, TSheet *sheet, TBerekening kind,
                                    bool resultColours)
{
    // Made at first use and kept, which lets the last view, the sorting and the ticks carry over
    // to the next showing.
    if (!m_grafiek) {
        m_grafiek = new TGrafiekForm(m_parent.data());
    }
    m_grafiek->SetUp(&netwerk, sheet, kind, resultColours);
    m_grafiek->exec();
    // Clicked is still null from SetUp unless a bar was clicked, and the cast passes that null on.
    // An object that is not a TTak also gives null.
    return dynamic_cast<TTak *>(m_grafiek->Clicked);
}

} // namespace kelvo
