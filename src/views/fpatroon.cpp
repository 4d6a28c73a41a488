/*
 * Edits a profile in a working copy and draws its values as lines while the user types. Setup
 * copies the caller's profile into EditPatroon; showing the window fills the fields and grids from
 * that copy. The chart reads the grids directly, so it shows values not yet stored. OKButtonClick
 * reads the screen back into the copy, checks it and only then writes the caller's profile. Setup
 * must therefore come before OK, which writes through the pointer stored there.
 */
#include "views/fpatroon.h"

#include "base/vertaal.h"
#include "dialoglogic/patroonraster.h"
#include "dialogs/qtext.h"
#include "model/check.h"
#include "model/kopie.h"
#include "model/nieuw.h"
#include "views/kelvochart.h"
#include "views/viewports.h"
#include "views/waardengrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace kelvo {

namespace {

using Axis = KelvoChart::Axis;

// The colours of the twelve lines (one per month; the second line of a week with factors).
const QColor LijnKleuren[12] = {Qt::blue,
                                QColor(68, 102, 163),
                                Qt::yellow,
                                QColor(243, 156, 53),
                                QColor(0, 0, 128),
                                QColor(128, 0, 0),
                                QColor(128, 128, 0),
                                QColor(128, 0, 128),
                                QColor(0, 128, 128),
                                QColor(0, 255, 0),
                                QColor(255, 0, 255),
                                QColor(128, 128, 128)};

} // namespace

TPatroonForm::TPatroonForm(QWidget *parent)
    : KelvoDialog(parent), EditPatroon(CreatePatroon(nullptr))
{
    setObjectName(QStringLiteral("TPatroonForm"));
    setProperty(HelpContextProperty, 570);
    m_naamLabel = new QLabel(this);
    m_naam = new QLineEdit(this);
    m_naam->setObjectName(QStringLiteral("NaamEdit"));
    m_typeLabel = new QLabel(this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("PatroontypeComboBox"));
    m_type->setEditable(true);
    // The user may type a type name of his own; without this policy Enter would add it to the list
    // as an item without a library type behind it.
    m_type->setInsertPolicy(QComboBox::NoInsert);
    m_type->setMaxVisibleItems(50);
    m_soortLabel = new QLabel(this);
    m_soort = new QComboBox(this);
    m_soort->setObjectName(QStringLiteral("SoortComboBox"));
    m_soort->setMaxVisibleItems(30);
    m_soort->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_aantalLabel = new QLabel(this);
    m_aantalLabel->setObjectName(QStringLiteral("AantalWaardenLabel"));
    m_aantal = new QSpinBox(this);
    m_aantal->setObjectName(QStringLiteral("AantalWaardenSpinEdit"));
    m_aantal->setRange(0, MaxVrijeWaarden);
    m_grid1 = new WaardenGrid(this);
    m_grid1->setObjectName(QStringLiteral("AdvStringGrid1"));
    m_grid2 = new WaardenGrid(this);
    m_grid2->setObjectName(QStringLiteral("AdvStringGrid2"));
    m_grid2->setFixedHeight(64);
    m_chart = new KelvoChart(this);
    m_chart->setObjectName(QStringLiteral("Chart1"));
    m_chart->SetLegendVisible(false);
    m_chart->SetZoomEnabled(true);
    m_chart->SetAxisFormat(Axis::X, QStringLiteral("0"));
    m_chart->SetAxisFormat(Axis::Y, QStringLiteral("#0.00##"));
    m_chart->setMinimumWidth(380);
    m_puntenBox = new QCheckBox(this);
    m_puntenBox->setObjectName(QStringLiteral("PuntenCheckBox"));
    m_puntenBox->setChecked(true);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("ButtonBox"));
    InitButtons(m_buttons);

    auto *fields = new QGridLayout;
    fields->addWidget(m_naamLabel, 0, 0);
    fields->addWidget(m_naam, 0, 1, 1, 3);
    fields->addWidget(m_typeLabel, 1, 0);
    fields->addWidget(m_type, 1, 1, 1, 3);
    fields->addWidget(m_soortLabel, 2, 0);
    fields->addWidget(m_soort, 2, 1);
    fields->addWidget(m_aantalLabel, 2, 2);
    fields->addWidget(m_aantal, 2, 3);
    fields->setColumnStretch(1, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(m_grid1, 1);
    left->addWidget(m_grid2);
    auto *right = new QVBoxLayout;
    right->addWidget(m_chart, 1);
    right->addWidget(m_puntenBox);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 3);
    top->addLayout(right, 4);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addWidget(m_buttons);
    resize(1100, 680);

    m_delen = m_grid1->Menu().addAction(QString(), this, &TPatroonForm::PMFactoriserenClick);
    m_chartMenu = new QMenu(this);
    m_print = m_chartMenu->addAction(QString(), this, &TPatroonForm::PrintChart);
    m_copy = m_chartMenu->addAction(QString(), this, [this] { m_chart->CopyToClipboard(); });
    m_puntenMenu = m_chartMenu->addMenu(QString());
    m_aan = m_puntenMenu->addAction(QString(), this, [this] { SetPunten(true); });
    m_uit = m_puntenMenu->addAction(QString(), this, [this] { SetPunten(false); });
    m_chart->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_chart, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QMenu *menu = ChartMenu()) {
            menu->popup(m_chart->mapToGlobal(pos));
        }
    });

    connect(m_buttons, &QDialogButtonBox::accepted, this, &TPatroonForm::OKButtonClick);
    // The activated signal comes only from a choice by the user, so setting the index in code does
    // not run these handlers. The spin box's valueChanged does fire on setValue, which is why
    // ShowSoort needs m_filling. The check box uses clicked, so that SetPunten can set the box
    // without being called again.
    connect(m_soort, &QComboBox::activated, this, &TPatroonForm::SoortComboBoxClick);
    connect(m_type, &QComboBox::activated, this, &TPatroonForm::PatroontypeComboBoxClick);
    connect(m_aantal, &QSpinBox::valueChanged, this, &TPatroonForm::AantalWaardenSpinEditChange);
    connect(m_puntenBox, &QCheckBox::clicked, this, &TPatroonForm::SetPunten);
    connect(m_grid1, &WaardenGrid::Changed, this, &TPatroonForm::UpdateChart);
    connect(m_grid2, &WaardenGrid::Changed, this, &TPatroonForm::UpdateChart);
    // Comes after all widgets and menu actions exist, since it sets their texts and fills the list
    // of kinds.
    Retranslate();
    m_naam->setFocus();
}

// The grids are child widgets, deleted by the QWidget base after this class's own members are
// gone. A Changed signal at that moment would run UpdateChart on a half-destroyed form.
TPatroonForm::~TPatroonForm()
{
    // An edit still open is committed while the grids go; the form no longer listens then.
    m_grid1->disconnect(this);
    m_grid2->disconnect(this);
}

void TPatroonForm::Retranslate()
{
    setWindowTitle(tr("Profiel"));
    m_naamLabel->setText(tr("Naam"));
    m_typeLabel->setText(tr("Type"));
    m_soortLabel->setText(tr("Soort"));
    m_aantalLabel->setText(tr("Aantal waarden"));
    m_puntenBox->setText(tr("Punten"));
    m_delen->setText(tr("Door 100 delen"));
    m_print->setText(tr("Afdrukken..."));
    m_copy->setText(tr("Kopiëren"));
    m_puntenMenu->setTitle(tr("Punten"));
    m_aan->setText(tr("Aan"));
    m_uit->setText(tr("Uit"));
    m_chart->SetAxisTitle(Axis::X, QStringLiteral("t"));
    m_chart->SetAxisTitle(Axis::Y, QStringLiteral("f"));
    // The items must be rebuilt because their texts are translated, and the index carries the
    // choice over. On the first call it is -1, so nothing is chosen until ShowSoort; Item() reads
    // that as 0.
    const int item = m_soort->currentIndex();
    const QSignalBlocker block(m_soort);
    m_soort->clear();
    for (std::int32_t i = 0; i < PatroonSoortAantal; ++i) {
        m_soort->addItem(Q(vertaal("TPatroonForm", PatroonSoortItem(i).Tekst)));
    }
    m_soort->setCurrentIndex(item);
}

// The profile must not be null and must still exist when OK is pressed. Working on a copy lets
// Cancel leave it as it was. When Editable is false, the OK button that would write changes back
// is hidden.
void TPatroonForm::Setup(TPatroon *aPatroon, bool Editable)
{
    ThisPatroon = aPatroon;
    CopyPatroon(*aPatroon, *EditPatroon);
    if (QPushButton *ok = m_buttons->button(QDialogButtonBox::Ok)) {
        ok->setVisible(Editable);
    }
}

void TPatroonForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    // Filling again when a minimised window is restored would replace what the user has typed by
    // the values of the working copy.
    if (!event->spontaneous()) {
        FormShow();
    }
}

// The order counts: filling the list of types disturbs its edit text, so the name is set
// afterwards; the grids depend on the kind and number set by ShowSoort; the chart reads the grids
// and comes last.
void TPatroonForm::FormShow()
{
    FillPatroontypen();
    m_naam->setText(Q(EditPatroon->Naam));
    m_type->setEditText(Q(EditPatroon->PatroonType->Naam));
    ShowSoort();
    FillGrids();
    UpdateChart();
    m_naam->setFocus();
}

void TPatroonForm::FillPatroontypen()
{
    const QSignalBlocker block(m_type);
    m_type->clear();
    // Two passes put the preferred types first, each group in the order of the library. The items
    // hold plain pointers to the library's types, not copies, and the list is rebuilt at each
    // showing.
    for (const bool voorkeur : {true, false}) {
        for (const auto &type : PatroonTypeLibrary) {
            if (type->Voorkeur == voorkeur) {
                m_type->addItem(Q(type->Naam),
                                QVariant::fromValue(static_cast<void *>(type.get())));
            }
        }
    }
}

std::int32_t TPatroonForm::Item() const
{
    return std::max(m_soort->currentIndex(), 0);
}

std::int32_t TPatroonForm::Aantal() const
{
    return m_aantal->value();
}

// Shows the kind and number of values of the working copy. m_filling keeps the spin box from
// changing the rows of a grid that still belongs to the previous kind; FillGrids must follow to
// renew them.
void TPatroonForm::ShowSoort()
{
    m_filling = true;
    m_soort->setCurrentIndex(PatroonSoortNaarItem(EditPatroon->PatroonType->Soort));
    m_aantal->setValue(AantalWaardenVanSoort(EditPatroon->PatroonType->Soort));
    m_filling = false;
    // Only item 0 lets the user choose the number of values.
    m_aantal->setVisible(Item() == 0);
    m_aantalLabel->setVisible(Item() == 0);
}

// Builds both grids from the working copy and not from the screen, so values typed but not yet
// read by OK are dropped when another kind is chosen.
void TPatroonForm::FillGrids()
{
    const TPatroonType &type = *EditPatroon->PatroonType;
    m_grid2->setVisible(HeeftFactorRaster(Item()));
    m_grid1->SetRaster(PatroonRaster1(Item(), Aantal(), type));
    m_grid2->SetRaster(PatroonRaster2(Item(), type));
}

void TPatroonForm::UpdateChart()
{
    m_chart->Clear();
    m_chart->ZoomReset();
    m_chart->SetAxisAutomatic(Axis::X);
    m_chart->SetAxisAutomatic(Axis::Y, true);
    const auto lijnen =
        PatroonGrafiek(Item(), Aantal(), m_grid1->Model().Raster(), m_grid2->Model().Raster());
    // The limit is the size of the colour table; a thirteenth line would read past its end.
    for (std::size_t i = 0; i < lijnen.size() && i < 12; ++i) {
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(lijnen[i].size()));
        for (const auto &[x, y] : lijnen[i]) {
            points.append(QPointF(x, y));
        }
        // Passing m_punten keeps the choice for points when the lines are made anew.
        m_chart->AddLine(QString::number(i + 1), LijnKleuren[i], points, Axis::Y, m_punten);
    }
}

void TPatroonForm::SoortComboBoxClick(int item)
{
    // The signal arrives with this index already set; for a direct call it makes Item() give the
    // new kind below.
    m_soort->setCurrentIndex(item);
    m_aantal->setVisible(Item() == 0);
    m_aantalLabel->setVisible(Item() == 0);
    FillGrids();
    UpdateChart();
}

void TPatroonForm::PatroontypeComboBoxClick(int index)
{
    auto *type = static_cast<TPatroonType *>(m_type->itemData(index).value<void *>());
    if (type == nullptr) {
        return;
    }
    // Copied into the working copy instead of pointed at, so later edits leave the library's type
    // alone. It must come first, as ShowSoort and FillGrids read the copy.
    CopyPatroonType(*type, *EditPatroon->PatroonType);
    m_type->setEditText(Q(type->Naam));
    ShowSoort();
    FillGrids();
    UpdateChart();
}

void TPatroonForm::AantalWaardenSpinEditChange(int value)
{
    if (m_filling || Item() != 0) {
        return;
    }
    // Adapts the rows of the present raster instead of building a new one as FillGrids does. The
    // raster is changed directly, so the model needs Refresh to show it.
    ZetPatroonRijen(m_grid1->Model().Raster(), value, *EditPatroon->PatroonType);
    m_grid1->Model().Refresh();
    UpdateChart();
}

void TPatroonForm::PMFactoriserenClick()
{
    if (DeelDoor100(m_grid1->Model().Raster(), m_grid1->Selection())) {
        m_grid1->Model().Refresh();
    }
    UpdateChart();
}

// Serves the check box and the chart menu and keeps them in step. The present lines are changed in
// place, because UpdateChart would also reset the zoom; m_punten serves the lines drawn later.
void TPatroonForm::SetPunten(bool on)
{
    m_punten = on;
    m_puntenBox->setChecked(on);
    for (std::int32_t i = 0; i < m_chart->LineCount(); ++i) {
        m_chart->Line(i)->setPointsVisible(on);
    }
}

QMenu *TPatroonForm::ChartMenu()
{
    return m_chart->TakePanned() ? nullptr : m_chartMenu;
}

void TPatroonForm::PrintChart()
{
    QPrinter &printer = ViewPrinter();
    // Set before the dialog, because setting it afterwards would overrule an orientation chosen
    // there.
    printer.setPageOrientation(QPageLayout::Landscape);
    ViewPort &port = m_viewPort != nullptr ? *m_viewPort : DefaultViewPort();
    if (!port.PrintDialog(this, printer, false)) {
        return;
    }
    if (!m_chart->Print(printer)) {
        ShowMessage(Messages(), MsgDlgType::Error, PrintFailure(printer), mb::OK);
    }
}

// Reads the screen into the working copy in two stages: first the cells must be readable, then the
// profile as a whole must pass CheckPatroon. A refusal at either stage leaves the caller's profile
// untouched and the window open, with the input still on screen.
void TPatroonForm::OKButtonClick()
{
    SetModalResult(mrOk);
    EditPatroon->Naam = m_naam->text().toStdString();
    TPatroonType &type = *EditPatroon->PatroonType;
    type.Naam = m_type->currentText().toStdString();
    const PatroonLezing lezing =
        LeesPatroon(Item(), Aantal(), m_grid1->Model().Raster(), m_grid2->Model().Raster(), type);
    if (!lezing.Geldig()) {
        // A negative row means that the grid has no invalid cell, while row 0 is a real one. When
        // both grids have one, the second call comes last and takes the focus.
        if (lezing.Ongeldig1.Rij >= 0) {
            m_grid1->FocusCell(lezing.Ongeldig1.Rij, lezing.Ongeldig1.Kolom);
        }
        if (lezing.Ongeldig2.Rij >= 0) {
            m_grid2->FocusCell(lezing.Ongeldig2.Rij, lezing.Ongeldig2.Kolom);
        }
        SetModalResult(mrNone);
        return;
    }
    std::string report;
    if (!CheckPatroon(EditPatroon.get(), report, false, true)) {
        Refuse(Q(report));
        return;
    }
    // The one place where the caller's profile is changed.
    CopyPatroon(*EditPatroon, *ThisPatroon);
    accept();
}

} // namespace kelvo
