/*
 * Lets the user edit an hourly current profile in a grid and shows the cyclic rating and
 * temperatures it gives for one circuit. Setup hands over the objects, and each showing then
 * calculates the steady current before the cycle. An edit runs through EditingDone, which reads
 * the cell texts into CyclicCurrent, and then through BerekenCyclus, which fills m_resultaten and
 * m_weergave, to ToonResultaten, which draws them. The menu operations take the cell texts, change
 * them and put them back through ZetTeksten, so they end in the same path. The results can be
 * drawn again without being calculated again.
 */
#include "analysis/fcyclisch.h"

#include "base/fileclash.h"
#include "base/messageport.h"
#include "base/numberformat.h"
#include "base/safefile.h"
#include "base/utils.h"
#include "dialoglogic/waardenraster.h"
#include "dialogs/qtext.h"
#include "reports/exporteren.h"
#include "views/kelvochart.h"
#include "views/waardengrid.h"

#include <cmath>
#include <functional>

#include <QApplication>
#include <QChart>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QMenu>
#include <QPen>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {

namespace {

using Axis = KelvoChart::Axis;

// The translation context under which Vertaal looks up the margin and external titles that other
// functions return.
constexpr const char *Context = "TCyclischForm";
// A profile text file holds 168 short lines; anything far larger is no profile.
constexpr qint64 MaxProfielBestand = 1 << 20;

// The highest value the spin editor of a profile cell steps to, in percent.
constexpr int MaxSpinWaarde = 200;

// A spin box that says when its buttons or arrow keys stepped it, apart from typing.
class StapSpinBox : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // Stays empty until createEditor fills it, which is why stepBy tests it before the call.
    std::function<void()> Gestapt;
    void stepBy(int steps) override
    {
        // The step comes first, so that the callback already finds the new value in the box.
        QSpinBox::stepBy(steps);
        if (Gestapt)
            Gestapt();
    }
};

// The values of the profile are edited with a spin editor: a step of its buttons takes effect at
// once, a typed value when the editing ends.
class ProfielSpinDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Makes the spin box for one cell and ties its steps to commitData. The view answers that
    // signal by calling setModelData while the editor stays open, so holding an arrow button
    // updates the profile step by step.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new StapSpinBox(parent);
        editor->setObjectName(QStringLiteral("ProfielSpinEdit"));
        editor->setRange(0, MaxSpinWaarde);
        editor->setFrame(false);
        editor->setAlignment(Qt::AlignRight);
        // createEditor is const but the signal commitData is not, hence the cast.
        auto *self = const_cast<ProfielSpinDelegate *>(this);
        editor->Gestapt = [self, editor] { emit self->commitData(editor); };
        return editor;
    }
    // Turns the cell text into a whole percentage, accepting a comma or a point as decimal sign.
    // "87,6" becomes 87.6 and opens as 88; a text that is no number opens as 0. The spin box keeps
    // to its range, so 250 opens as 200.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        bool ok = false;
        const double waarde = index.data(Qt::EditRole)
                                  .toString()
                                  .trimmed()
                                  .replace(QLatin1Char(','), QLatin1Char('.'))
                                  .toDouble(&ok);
        static_cast<QSpinBox *>(editor)->setValue(ok ? static_cast<int>(std::lround(waarde)) : 0);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *spin = static_cast<QSpinBox *>(editor);
        // Typed text may not have been parsed yet when the commit comes, so it is parsed here
        // before value() is read.
        spin->interpretText();
        model->setData(index, QString::number(spin->value()), Qt::EditRole);
    }
    // Enter ends the editing of the cell and goes no further: the dialog does not close on it.
    bool eventFilter(QObject *editor, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The base filter starts the commit and the closing of the editor. Its result is
                // not used, because the key has to stop here whatever it returns.
                QStyledItemDelegate::eventFilter(editor, event);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }
};

} // namespace

// Builds the widgets, the grid's menu and the layout, then fills the grid with the default day.
// Nothing is calculated yet: that needs the objects from Setup and happens at the first showing.
TCyclischForm::TCyclischForm(QWidget *parent) : AnalyseForm(parent)
{
    setObjectName(QStringLiteral("TCyclischForm"));
    setProperty(HelpContextProperty, 580);
    m_profielGroep = new QGroupBox(this);
    m_grid = new WaardenGrid(m_profielGroep);
    m_grid->setObjectName(QStringLiteral("AdvStringGrid1"));
    // The view does not take ownership of a delegate, so the grid is made its parent and deletes
    // it.
    m_grid->setItemDelegateForColumn(0, new ProfielSpinDelegate(m_grid));
    m_imaxTitel = new QLabel(this);
    m_imax = new QLabel(this);
    m_imax->setObjectName(QStringLiteral("ImaxLabel"));
    m_iselectTitel = new QLabel(this);
    m_iselect = new QSpinBox(this);
    m_iselect->setObjectName(QStringLiteral("IselectSpinEdit"));
    // These limits also hold for the calculated current that FormShow puts in the box.
    m_iselect->setRange(0, 99999);
    m_iselectEenheid = new QLabel(QStringLiteral("A"), this);
    m_mTitel = new QLabel(this);
    m_m = new QLabel(this);
    m_m->setObjectName(QStringLiteral("MLabel"));
    m_factorTitel = new QLabel(this);
    m_factor = new QLabel(this);
    m_factor->setObjectName(QStringLiteral("FactorLabel"));
    m_exporteren = new QToolButton(this);
    m_exporteren->setObjectName(QStringLiteral("ExporterenSpeedButton"));
    m_exporteren->setIcon(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet")));
    m_exporteren->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    m_chart->SetLegendVisible(true);
    // Six long legend texts: one under the other beside the plot.
    m_chart->chart()->legend()->setAlignment(Qt::AlignRight);
    m_chart->SetAxisFormat(Axis::X, QStringLiteral("0"));
    m_chart->SetAxisFormat(Axis::Y, QStringLiteral("#,##0"));
    m_chart->SetAxisFormat(Axis::Y2, QStringLiteral("0"));

    // The grid's own menu, then the profile's operations.
    QMenu &menu = m_grid->Menu();
    menu.addSeparator();
    m_dupliceer = menu.addAction(QString(), this, &TCyclischForm::DupliceerDag1);
    m_verwijder = menu.addAction(QString(), this, &TCyclischForm::VerwijderDag2Tot7);
    m_honderd = menu.addAction(QString(), this, &TCyclischForm::Zet100);
    menu.addSeparator();
    m_bewaren = menu.addAction(QString(), this, &TCyclischForm::Bewaren);
    m_herstellen = menu.addAction(QString(), this, &TCyclischForm::Herstellen);
    m_typeMenu = menu.addMenu(QString());
    m_typeMenu->setObjectName(QStringLiteral("ProfieltypeMenu"));
    // Ten entries are made once, with entry n stored at index n - 1. They stay hidden and without
    // text until FormShow has compared them with the library; the lambda holds its own copy of n.
    for (int n = 1; n <= 10; ++n) {
        QAction *a = m_typeMenu->addAction(QString(), this, [this, n] { KiesProfieltype(n); });
        a->setData(n);
        a->setVisible(false);
        m_typeActies[static_cast<std::size_t>(n - 1)] = a;
    }
    // Hiding the menu's action takes the whole submenu out of the grid's menu.
    m_typeMenu->menuAction()->setVisible(false);
    menu.addSeparator();
    m_menuExporteren = menu.addAction(QString(), this, &TCyclischForm::Exporteren);
    m_menuImporteren = menu.addAction(QString(), this, &TCyclischForm::Importeren);

    auto *groep = new QVBoxLayout(m_profielGroep);
    groep->addWidget(m_grid);
    auto *labels = new QGridLayout;
    labels->addWidget(m_imaxTitel, 0, 0);
    labels->addWidget(m_imax, 0, 1);
    labels->addWidget(m_iselectTitel, 1, 0);
    auto *iselect = new QHBoxLayout;
    iselect->addWidget(m_iselect);
    iselect->addWidget(m_iselectEenheid);
    iselect->addStretch();
    labels->addLayout(iselect, 1, 1);
    labels->addWidget(m_mTitel, 2, 0);
    labels->addWidget(m_m, 2, 1);
    labels->addWidget(m_factorTitel, 3, 0);
    labels->addWidget(m_factor, 3, 1);
    labels->setColumnStretch(2, 1);
    auto *knoppen = new QHBoxLayout;
    // The copy and close buttons and the chart come from the base class and are only given their
    // place here.
    knoppen->addWidget(m_kopieren);
    knoppen->addWidget(m_exporteren);
    knoppen->addStretch();
    knoppen->addWidget(m_sluiten);
    auto *rechts = new QVBoxLayout;
    rechts->addLayout(labels);
    rechts->addWidget(m_chart, 1);
    rechts->addLayout(knoppen);
    auto *main = new QHBoxLayout(this);
    main->addWidget(m_profielGroep);
    main->addLayout(rechts, 1);
    resize(1240, 700);

    // The default day, shown as the profile until the user changes it.
    CyclicCurrent = StandaardDagprofiel();
    WaardenRaster raster;
    // One column with a row for each hour. The row labels count on through the days, so the row
    // labelled 24 is the first hour of day 2.
    raster.Maak(ProfielUren, {std::string()});
    const ProfielTeksten teksten = ProfielNaarTeksten(CyclicCurrent);
    for (std::int32_t uur = 0; uur < ProfielUren; ++uur) {
        raster.RijLabels[static_cast<std::size_t>(uur)] = std::to_string(uur);
        raster.ZetCel(uur, 0, teksten[static_cast<std::size_t>(uur)]);
    }
    m_grid->SetRaster(std::move(raster));
    m_grid->setColumnWidth(0, 90);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_profielGroep->setFixedWidth(220);

    // Connected after the grid is filled, so that filling it cannot start a calculation.
    connect(m_grid, &WaardenGrid::Changed, this, &TCyclischForm::EditingDone);
    VolgVeld(*m_iselect);
    // Only the current belonging to 100 % changes here. The profile in CyclicCurrent still holds,
    // so the grid is not read again.
    connect(m_iselect, &QSpinBox::valueChanged, this, [this] {
        BerekenCyclus();
        ToonResultaten();
    });
    connect(m_exporteren, &QToolButton::clicked, this, &TCyclischForm::ExporteerResultaten);
    Retranslate();
}

// The child widgets are deleted by the base class destructor, when members such as CyclicCurrent
// and m_resultaten are already gone. A Changed signal arriving then would run EditingDone on
// destroyed members.
TCyclischForm::~TCyclischForm()
{
    // An edit still open is committed while the grid goes; the form no longer listens then.
    m_grid->disconnect(this);
}

// Sets all texts in the current language. The constructor calls it last, since it needs the
// widgets, the menu actions and the filled raster to exist.
void TCyclischForm::Retranslate()
{
    SetCaption(tr("Dagcyclus"));
    m_profielGroep->setTitle(tr("Stroomprofiel"));
    m_imaxTitel->setText(tr("Maximale stationaire stroombelastbaarheid:"));
    m_iselectTitel->setText(tr("100 %-waarde van het stroomprofiel"));
    m_mTitel->setText(tr("M-factor:"));
    m_mTitel->setToolTip(
        tr("De factor waarmee de maximaal berekende stationaire stroombelasting kan worden "
           "vermenigvuldigd om de maximale geleidertemperatuur te bereiken, bij dit "
           "stroomprofiel"));
    m_m->setToolTip(m_mTitel->toolTip());
    m_factorTitel->setText(tr("Maximale factor stroomprofiel:"));
    m_factorTitel->setToolTip(
        tr("De factor waarmee alle stroomwaarden van dit stroomprofiel kunnen worden "
           "vermenigvuldigd zonder dat de kabel zijn maximale temperatuur zal overschrijden"));
    m_factor->setToolTip(m_factorTitel->toolTip());
    m_kopieren->setText(tr("Grafiek kopiëren"));
    m_kopieren->setToolTip(tr("Grafiek kopiëren"));
    m_exporteren->setText(tr("Resultaten exporteren"));
    m_exporteren->setToolTip(tr("Resultaten exporteren"));
    m_sluiten->setText(tr("Sluiten"));
    m_dupliceer->setText(tr("Dag 1 dupliceren"));
    m_verwijder->setText(tr("Dag 2 tot 7 verwijderen"));
    m_honderd->setText(tr("100 % zetten"));
    m_bewaren->setText(tr("Bewaren"));
    m_herstellen->setText(tr("Herstellen"));
    m_typeMenu->setTitle(tr("Profieltype kiezen"));
    m_menuExporteren->setText(tr("Exporteren"));
    m_menuImporteren->setText(tr("Importeren"));
    // The headings are part of the raster, so a copy with the same cells and new headings replaces
    // the present one.
    WaardenRaster raster = m_grid->Model().Raster();
    raster.HoekKop = tr("Uur").toStdString();
    raster.KolomKoppen = {tr("Waarde (%)").toStdString()};
    m_grid->Model().SetRaster(std::move(raster));
    m_chart->SetAxisTitle(Axis::X, tr("Tijd [uur]"));
    m_chart->SetAxisTitle(Axis::Y, tr("Stroom [A]"));
    m_chart->SetAxisTitle(Axis::Y2, tr("Temperatuur [°C]"));
    // The names of the bars and lines are given while drawing, so a visible chart is drawn again
    // from the stored results. A hidden dialog gets its new names at the next showing.
    if (isVisible()) {
        ToonResultaten();
    }
}

// Call this before showing the dialog. The week cycle is held by pointer and not copied, so it
// must outlive its use here; with a null pointer, keeping and restoring do nothing. The flag for a
// changed week cycle starts again at false.
void TCyclischForm::Setup(TOmgeving *aOmgeving, TCircuit *aCircuit, TWeekarray *aWeekcyclus)
{
    AnalyseForm::Setup(aOmgeving, aCircuit);
    TheWeekcyclus = aWeekcyclus;
    m_weekGewijzigd = false;
}

void TCyclischForm::showEvent(QShowEvent *event)
{
    AnalyseForm::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // returns. That must not recalculate, because FormShow would also reset the current the user
    // entered.
    if (!event->spontaneous()) {
        SetCaption(tr("Dagcyclus"));
        FormShow();
    }
}

// Prepares a showing in a fixed order: first the steady current, then the 100 % value taken from
// it, then the profile from the grid, and last the cycle, which uses all three. The library's
// profile types are matched with the menu afterwards.
void TCyclischForm::FormShow()
{
    m_chart->SetTitle(QString());
    NieuweBerekening();
    Imax = BerekenImax();
    m_imax->setText(Q(FloatToFixedStr(Imax, 0)) + QStringLiteral(" A"));
    {
        // Without the blocker, setValue would run BerekenCyclus and ToonResultaten here, before
        // the profile has been read, and the whole calculation would then run a second time below.
        const QSignalBlocker blocker(m_iselect);
        // The box holds whole amperes and a half goes to the even number, so 412.5 gives 412. Imax
        // itself stays unrounded for the calculation.
        m_iselect->setValue(static_cast<int>(RoundHalfEven(Imax)));
    }
    // The texts are read into a copy, which is taken over only when no invalid hour comes back. If
    // a cell is no number, the dialog opens with the profile it had and without an error box.
    TUurTabel profiel = CyclicCurrent;
    if (!LeesProfielTeksten(Teksten(), profiel)) {
        CyclicCurrent = profiel;
    }
    BerekenCyclus();
    ToonResultaten();
    // The profile types of the library that describe hours of a day or a week.
    bool eenType = false;
    for (std::size_t n = 0; n < m_typeActies.size(); ++n) {
        QAction *a = m_typeActies[n];
        // The order of the tests matters: the library may hold fewer than ten types, and a place
        // in it may be empty, so both are checked before the type is looked at.
        const bool aanwezig = n < PatroonTypeLibrary.size() && PatroonTypeLibrary[n] != nullptr &&
                              IsDagcyclusProfieltype(*PatroonTypeLibrary[n]);
        a->setText(aanwezig ? Q(PatroonTypeLibrary[n]->Naam) : QString());
        a->setVisible(aanwezig);
        eenType = eenType || aanwezig;
    }
    // With no suitable type the submenu would open empty, so it is hidden altogether.
    m_typeMenu->menuAction()->setVisible(eenType);
}

// Collects the cell texts as they stand, without checking them. The menu operations can therefore
// also work on a grid with an invalid cell.
ProfielTeksten TCyclischForm::Teksten() const
{
    ProfielTeksten teksten;
    const WaardenRaster &raster = m_grid->Model().Raster();
    for (std::int32_t uur = 0; uur < ProfielUren; ++uur) {
        teksten[static_cast<std::size_t>(uur)] = raster.Cel(uur, 0);
    }
    return teksten;
}

// Works on a copy of the raster and puts it back in one go, so the model does not pass through
// half-changed states. The call to EditingDone then checks the new texts and recalculates.
void TCyclischForm::ZetTeksten(const ProfielTeksten &teksten)
{
    WaardenRaster raster = m_grid->Model().Raster();
    for (std::int32_t uur = 0; uur < ProfielUren; ++uur) {
        const std::string &tekst = teksten[static_cast<std::size_t>(uur)];
        // The comparison is on text and not on value: replacing "100" by "100,0" marks the row as
        // changed, while putting "100" over "100" does not.
        if (raster.Cel(uur, 0) != tekst) {
            raster.ZetCel(uur, 0, tekst);
            raster.Gewijzigd[static_cast<std::size_t>(uur)] = true;
        }
    }
    m_grid->Model().SetRaster(std::move(raster));
    EditingDone();
}

// Runs after an edit in the grid and at the end of ZetTeksten. The reader returns the index of an
// hour it could not read, or nothing when all cells are valid; only in the latter case are the
// results renewed.
void TCyclischForm::EditingDone()
{
    const std::optional<std::int32_t> ongeldig = LeesProfielTeksten(Teksten(), CyclicCurrent);
    if (ongeldig) {
        // Nothing is taken from a grid with a cell that is no number: the cell is shown and the
        // profile stays as it was.
        Messages().MessageDlg(OngeldigUurMelding(*ongeldig), MsgDlgType::Error, mb::OK, 0);
        m_grid->FocusCell(*ongeldig, 0);
        // Returning here leaves the chart and labels showing the results from before the edit.
        return;
    }
    BerekenCyclus();
    ToonResultaten();
}

// Recalculates from Imax, the 100 % value and CyclicCurrent, and derives the series to draw. It
// neither reads the grid nor draws, so the profile must be up to date before the call and
// ToonResultaten has to follow it.
void TCyclischForm::BerekenCyclus()
{
    // The old results are dropped first, so that an early return or a failed calculation cannot
    // leave them to be drawn or exported.
    m_resultaten = RResultaten{};
    m_gaaf = false;
    if (TheOmgeving == nullptr || TheCircuit == nullptr) {
        // The view is built here too, marked as not sound, so that ToonResultaten shows its
        // message instead of old curves.
        m_weergave = DagcyclusReeksen(m_resultaten, false);
        return;
    }
    // One calculation error box for the whole recomputation. Without a permissible current the
    // reason stays the one its calculation gave.
    if (Imax > 0.0) {
        NieuweBerekening();
    }
    MessageRun run(m_solver);
    const std::int32_t nDays = ProfielDagen(CyclicCurrent);
    // The test on Imax comes first, so without a positive steady current the cycle calculation is
    // not started and the result counts as not sound.
    m_gaaf = Imax > 0.0 && BerekenDagcyclus(m_solver, m_dynamisch, *TheOmgeving, *TheCircuit, Imax,
                                            m_iselect->value(), CyclicCurrent, nDays, m_resultaten);
    // Filled in after the calculation, so that the number of days is also there when the
    // calculation was skipped or failed.
    m_resultaten.nDays = nDays;
    m_weergave = DagcyclusReeksen(m_resultaten, m_gaaf);
}

QString TCyclischForm::MLabelText() const
{
    return m_m->text();
}

QString TCyclischForm::FactorLabelText() const
{
    return m_factor->text();
}

QString TCyclischForm::ImaxLabelText() const
{
    return m_imax->text();
}

// Draws m_weergave without calculating, which lets a change of language use it as well. The chart
// is cleared and built up again from nothing at each call.
void TCyclischForm::ToonResultaten()
{
    const DagcyclusWeergave &w = m_weergave;
    // Without a sound result the labels are emptied, so that no factor of an earlier profile stays
    // beside an empty chart.
    m_m->setText(w.Sound ? Q(FloatToFixedStr(w.Mminimum, 3)) : QString());
    m_factor->setText(w.Sound ? Q(FloatToFixedStr(w.Factor, 3)) : QString());
    m_chart->Clear();
    // Leaves half an hour free on both sides: with XMax 23 the axis runs from -0.5 to 23.5.
    m_chart->SetAxisRange(Axis::X, -0.5, w.XMax + 0.5);
    m_chart->SetAxisAutomatic(Axis::Y, true);
    m_chart->SetAxisRange(Axis::Y2, 0.0, 120.0);
    m_chart->SetMessage(w.Sound ? QString() : GeenResultaatTekst());
    if (!w.Sound) {
        return;
    }
    // One flag decides the colour and title for the whole margin group, not hour by hour.
    const QColor margeKleur = w.NegatieveMarge ? QColor(Qt::red) : QColor(Qt::green);
    const QString margeTitel = Vertaal(Context, DagcyclusMargeTitel(w.NegatieveMarge));
    // The legend knows the series by Dutch keys: the margin keeps what the legend chose when it
    // turns from positive to negative, and every series when the language changes.
    const std::int32_t profielGroep =
        m_chart->AddBarGroup(tr("Stroomprofiel"), Qt::blue, QStringLiteral("Stroomprofiel"));
    const std::int32_t margeGroep =
        m_chart->AddBarGroup(margeTitel, margeKleur, QStringLiteral("Marge"));
    std::vector<KelvoChart::Bar> bars;
    // Each hour gives two bars, one for the profile and one for the margin.
    bars.reserve(w.Profiel.size() * 2);
    // Stops at the shorter of the two series, since both are read with the same index.
    for (std::size_t i = 0; i < w.Profiel.size() && i < w.Marge.size(); ++i) {
        KelvoChart::Bar profiel;
        profiel.Position = w.Profiel[i].X;
        profiel.To = w.Profiel[i].Y;
        profiel.Colour = Qt::blue;
        profiel.Group = profielGroep;
        bars.push_back(profiel);
        // The copy takes over the position, so the margin stands at the same hour and starts where
        // the profile bar ends. With a profile of 300 A, a margin of 50 runs from 300 to 350 and a
        // margin of -40 from 300 back to 260.
        KelvoChart::Bar marge = profiel;
        marge.From = w.Profiel[i].Y;
        marge.To = w.Profiel[i].Y + w.Marge[i].Y;
        marge.Colour = margeKleur;
        marge.Group = margeGroep;
        bars.push_back(marge);
    }
    m_chart->SetBarBand(0.2, 1);
    m_chart->SetBars(std::move(bars), Qt::Vertical, Axis::Y);
    const std::int32_t max =
        m_chart->AddLine(tr("Maximaal toegestane geleidertemperatuur"), Qt::black,
                         Punten(w.MaxGeleider), Axis::Y2, false, QStringLiteral("MaxGeleider"));
    QPen pen(Qt::black, 2, Qt::DashLine);
    // AddLine returns an index, through which the series is fetched again to give the limit its
    // dashed pen.
    m_chart->Line(max)->setPen(pen);
    m_chart->AddLine(tr("Geleidertemperatuur bij stroomprofiel"), Qt::red, Punten(w.Geleider),
                     Axis::Y2, false, QStringLiteral("Geleider"));
    m_chart->AddLine(tr("Geleidertemperatuur bij maximaal stroomprofiel"), QColor(64, 128, 128),
                     Punten(w.VirtueleGeleider), Axis::Y2, false,
                     QStringLiteral("VirtueleGeleider"));
    const QString extern_ =
        TheCircuit != nullptr ? Vertaal(Context, DagcyclusExternTitel(*TheCircuit)) : QString();
    m_chart->AddLine(extern_, QColor(0, 64, 128), Punten(w.Extern), Axis::Y2, false,
                     QStringLiteral("Extern"));
}

// Takes the texts out, changes them and puts them back. The free function needs its kelvo::
// prefix, because the member of the same name hides it; this also goes for the next two
// operations.
void TCyclischForm::DupliceerDag1()
{
    ProfielTeksten teksten = Teksten();
    kelvo::DupliceerDag1(teksten);
    ZetTeksten(teksten);
}

void TCyclischForm::VerwijderDag2Tot7()
{
    ProfielTeksten teksten = Teksten();
    kelvo::VerwijderDag2Tot7(teksten);
    ZetTeksten(teksten);
}

// Works on the rows of the grid's selection; with nothing selected the profile stays as it is.
void TCyclischForm::Zet100()
{
    const RasterBlok blok = m_grid->Selection();
    if (blok.Leeg()) {
        return;
    }
    ProfielTeksten teksten = Teksten();
    kelvo::Zet100(teksten, blok.Rij0, blok.Rij1);
    ZetTeksten(teksten);
}

// Keeps the cell texts and not CyclicCurrent. The flag is set only when BewaarWeekcyclus returns
// true, and it stays set until the next Setup.
void TCyclischForm::Bewaren()
{
    if (TheWeekcyclus != nullptr && BewaarWeekcyclus(Teksten(), *TheWeekcyclus)) {
        m_weekGewijzigd = true;
    }
}

// The stored week is worked into the present texts and then goes through ZetTeksten, so it is
// checked and calculated like an edit.
void TCyclischForm::Herstellen()
{
    if (TheWeekcyclus == nullptr) {
        return;
    }
    ProfielTeksten teksten = Teksten();
    HerstelWeekcyclus(*TheWeekcyclus, teksten);
    ZetTeksten(teksten);
}

// Tests the library again, because the method is public and can be called with a number whose menu
// entry is hidden.
void TCyclischForm::KiesProfieltype(int n)
{
    // For n = 0 the unsigned index wraps to a huge number. This does no harm, as n < 1 is tested
    // first and the index is not used then.
    const auto index = static_cast<std::size_t>(n - 1);
    if (n < 1 || index >= PatroonTypeLibrary.size() || PatroonTypeLibrary[index] == nullptr ||
        !IsDagcyclusProfieltype(*PatroonTypeLibrary[index])) {
        return;
    }
    ProfielTeksten teksten = Teksten();
    NeemProfieltype(*PatroonTypeLibrary[index], teksten);
    ZetTeksten(teksten);
}

// Writes the texts as they stand in the grid, without reading them as numbers. On failure the
// reason filled in by ReplaceFileSafely is what the user sees.
bool TCyclischForm::ExporteerNaar(const QString &fileName)
{
    std::string reason;
    if (!ReplaceFileSafely(fileName.toStdString(), ExporteerProfiel(Teksten()), {}, reason)) {
        Messages().MessageDlg(reason, MsgDlgType::Error, mb::OK, 0);
        return false;
    }
    return true;
}

// The return value tells whether the file could be read. Its contents are judged afterwards by
// EditingDone, through ZetTeksten, which shows its own message for a cell that is no number.
bool TCyclischForm::ImporteerVan(const QString &fileName)
{
    QFile file(fileName);
    // The size is tested before reading, so a file of more than 1048576 bytes is refused without
    // being loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxProfielBestand) {
        Messages().MessageDlg(tr("Het bestand kan niet worden gelezen.").toStdString(),
                              MsgDlgType::Error, mb::OK, 0);
        return false;
    }
    const QByteArray inhoud = file.readAll();
    // No save of the program writes over the profile it read.
    NoteFileRead(VERTAAL_NOOP("LocationWindow", "het profiel"), fileName.toStdString());
    ProfielTeksten teksten = Teksten();
    // The view points into inhoud without copying, so the byte array has to stay alive during the
    // call.
    ImporteerProfiel(std::string_view(inhoud.constData(), static_cast<std::size_t>(inhoud.size())),
                     teksten);
    ZetTeksten(teksten);
    return true;
}

void TCyclischForm::Exporteren()
{
    QString file = QFileDialog::getSaveFileName(this, tr("Opslaan als"), QString(),
                                                tr("Tekstbestand (*.txt)"));
    if (file.isEmpty()) {
        return;
    }
    if (!file.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive)) {
        file += QStringLiteral(".txt");
    }
    // The result is not needed here, as a failure has already been shown in a message box.
    ExporteerNaar(file);
}

void TCyclischForm::Importeren()
{
    const QString file = Desktop().ChooseOpenFile(this, tr("Importeren"), QString(), QString(),
                                                  tr("Tekstbestanden (*.txt)"));
    if (!file.isEmpty()) {
        ImporteerVan(file);
    }
}

// Exports the results of the last calculation without calculating again. Without a circuit there
// is nothing to export.
void TCyclischForm::ExporteerResultaten()
{
    if (TheCircuit == nullptr) {
        return;
    }
    std::string file;
    std::string reason;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExporteerDagcyclus(m_resultaten, *TheCircuit, file, reason);
    // Override cursors are stacked, so this undoes the one set above. It happens before any
    // message box, which would otherwise appear under a wait cursor.
    QApplication::restoreOverrideCursor();
    // An empty file name means that nothing was saved; the reason then goes into the message.
    if (file.empty()) {
        Messages().MessageDlg(
            WithReason(tr("Het exportbestand is niet opgeslagen.").toStdString(), reason),
            MsgDlgType::Error, mb::OK, 0);
        return;
    }
    OpenSavedFile(
        Messages(), [this](const std::string &path) { return Desktop().Open(Q(path)); }, file,
        tr("Het exportbestand is opgeslagen als").toStdString(), 0, ExportFolderNote(file));
}

} // namespace kelvo
