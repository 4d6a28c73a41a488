/*
 * Edits a growth through a name field, a kind box and a grid of values, and redraws a chart of the
 * resulting factors while the user types. Setup copies the caller's growth into EditGroei, the
 * show event fills the widgets, and OK reads them back into EditGroei, checks it and copies it to
 * the caller. Setup has to run before the window is shown, because FormShow dereferences
 * ThisGroei. Typed values live in the grid's raster until OK, so the chart reads the raster and
 * not EditGroei.
 */
#include "views/fgroei.h"

#include "dialoglogic/groeiraster.h"
#include "dialogs/qtext.h"
#include "model/check.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "views/kelvochart.h"
#include "views/waardengrid.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace kelvo {

namespace {

using Axis = KelvoChart::Axis;

} // namespace

TGroeiForm::TGroeiForm(QWidget *parent) : KelvoDialog(parent), EditGroei(CreateGroei(nullptr))
{
    setObjectName(QStringLiteral("TGroeiForm"));
    setProperty(HelpContextProperty, 572);
    m_naamLabel = new QLabel(this);
    m_naam = new QLineEdit(this);
    m_naam->setObjectName(QStringLiteral("NaamEdit"));
    m_soortLabel = new QLabel(this);
    m_soort = new QComboBox(this);
    m_soort->setObjectName(QStringLiteral("GroeiSoortComboBox"));
    m_grid = new WaardenGrid(this);
    m_grid->setObjectName(QStringLiteral("AdvStringGrid1"));
    m_grid->Model().SetEditable(IsGroeiCelBewerkbaar);
    m_grid->setColumnWidth(0, 64);
    m_chart = new KelvoChart(this);
    m_chart->setObjectName(QStringLiteral("Chart1"));
    m_chart->SetLegendVisible(false);
    m_chart->SetAxisFormat(Axis::X, QStringLiteral("0"));
    m_chart->SetAxisFormat(Axis::Y, QStringLiteral("#0.00"));
    m_chart->SetAxisRange(Axis::X, 0.0, 30.0);
    m_chart->setMinimumWidth(420);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("ButtonBox"));
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
    InitButtons(m_buttons);

    auto *fields = new QGridLayout;
    fields->addWidget(m_naamLabel, 0, 0);
    fields->addWidget(m_naam, 0, 1);
    fields->addWidget(m_soortLabel, 1, 0);
    fields->addWidget(m_soort, 1, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(m_grid, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(m_chart, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addWidget(m_buttons);
    resize(860, 620);

    connect(m_buttons, &QDialogButtonBox::accepted, this, &TGroeiForm::OkButtonClick);
    // activated fires on a choice by the user, not on setCurrentIndex, so FormShow and Retranslate
    // can set the box without a redraw.
    connect(m_soort, &QComboBox::activated, this, &TGroeiForm::UpdateChart);
    // The raster is adjusted in place first; the refresh and the chart then both work from the
    // adjusted values.
    connect(m_grid, &WaardenGrid::Changed, this, [this] {
        HerstelGroeiRaster(m_grid->Model().Raster());
        m_grid->Model().Refresh();
        UpdateChart();
    });
    Retranslate();
    m_naam->setFocus();
}

TGroeiForm::~TGroeiForm()
{
    // An edit still open is committed while the grids go; the form no longer listens then.
    m_grid->disconnect(this);
}

void TGroeiForm::Retranslate()
{
    setWindowTitle(tr("Belastinggroei"));
    m_naamLabel->setText(tr("Naam"));
    m_soortLabel->setText(tr("Groeisoort"));
    // clear() drops the selection and adding items to an empty box selects the first one, so the
    // old index is put back: lineair goes 1, -1, 0, 1. An index of -1, as during construction, is
    // restored too. The item order must match Soort and FormShow.
    const int item = m_soort->currentIndex();
    m_soort->clear();
    m_soort->addItems({tr("exponentieel"), tr("lineair")});
    m_soort->setCurrentIndex(item);
    m_chart->SetTitle(tr("Schaling gecombineerd met groei"));
    m_chart->SetAxisTitle(Axis::X, tr("jaar"));
    m_chart->SetAxisTitle(Axis::Y, tr("factor"));
    if (ThisGroei != nullptr && isVisible()) {
        // The headers follow the language; the values typed stay.
        WaardenRaster raster = m_grid->Model().Raster();
        // EditGroei doesn't hold the typed values yet, so only the headings are taken from this
        // fresh raster.
        const WaardenRaster koppen = GroeiRaster(*EditGroei);
        raster.HoekKop = koppen.HoekKop;
        raster.KolomKoppen = koppen.KolomKoppen;
        m_grid->SetRaster(std::move(raster));
    }
}

void TGroeiForm::Setup(TGroei *aGroei, bool Editable)
{
    // The pointer is kept until OK writes through it, so the growth must outlive the dialog's use.
    ThisGroei = aGroei;
    CopyGroei(*aGroei, *EditGroei);
    m_buttons->button(QDialogButtonBox::Ok)->setVisible(Editable);
}

void TGroeiForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window; refilling then would discard what was typed.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TGroeiForm::FormShow()
{
    m_naam->setText(Q(ThisGroei->Naam));
    m_soort->setCurrentIndex(ThisGroei->GroeiSoort == bgLineair ? 1 : 0);
    m_grid->SetRaster(GroeiRaster(*EditGroei));
    m_grid->setColumnWidth(0, 64);
    m_grid->setColumnWidth(1, 96);
    UpdateChart();
    m_naam->setFocus();
}

TGroeiSoort TGroeiForm::Soort() const
{
    // Without a selection (-1) this answers bgExponentieel, which is why OkButtonClick tests the
    // index before storing the kind.
    return m_soort->currentIndex() == 1 ? bgLineair : bgExponentieel;
}

void TGroeiForm::UpdateChart()
{
    m_chart->Clear();
    m_chart->SetAxisRange(Axis::X, 0.0, 30.0);
    m_chart->SetAxisAutomatic(Axis::Y, true);
    QList<QPointF> points;
    const std::vector<double> factoren = GroeiFactoren(m_grid->Model().Raster(), Soort());
    // The position in the list is the year: factoren[5] is drawn at x = 5.
    for (std::size_t jaar = 0; jaar < factoren.size(); ++jaar) {
        points.append(QPointF(static_cast<double>(jaar), factoren[jaar]));
    }
    m_chart->AddLine(tr("factor"), Qt::blue, points);
}

void TGroeiForm::OkButtonClick()
{
    SetModalResult(mrOk);
    EditGroei->Naam = m_naam->text().toStdString();
    if (m_soort->currentIndex() >= 0) {
        EditGroei->GroeiSoort = Soort();
    }
    std::int32_t rij = -1;
    std::int32_t kolom = -1;
    // On failure rij and kolom point to the offending cell.
    if (!LeesGroei(m_grid->Model().Raster(), *EditGroei, rij, kolom)) {
        // Text that is no number is not taken as 0: the cell is shown for correction.
        m_grid->FocusCell(rij, kolom);
        SetModalResult(mrNone);
        return;
    }
    std::string report;
    if (!CheckGroei(EditGroei.get(), report, false, true)) {
        Refuse(Q(report));
        return;
    }
    // Reached only when reading and checking both succeeded. A refused OK may have changed
    // EditGroei, but the caller's growth is still as it was.
    CopyGroei(*EditGroei, *ThisGroei);
    accept();
}

} // namespace kelvo
