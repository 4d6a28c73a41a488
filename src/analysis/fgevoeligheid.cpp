/*
 * Calculates and draws how the maximum current of a circuit depends on depth, ground resistance
 * and T4, between two depths the user sets. A showing or a changed depth leads to
 * BerekenGevoeligheid, which fills m_reeksen, and then to Teken. During a long calculation events
 * are let in, so the handlers do not interrupt it but set the flags m_stoppen, m_opnieuw and
 * m_sluitNa. The calculation looks at these between its points, while m_bezig keeps a second one
 * from starting inside the first.
 */
#include "analysis/fgevoeligheid.h"

#include "views/kelvochart.h"

#include <array>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QShowEvent>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvo {

namespace {

using Axis = KelvoChart::Axis;

constexpr const char *Context = "TGevoeligheidsForm";
// The legend knows the three curves by their Dutch names, whatever the language.
constexpr std::array<const char *, 3> Curves{"Diepte", "Grondweerstand", "T4"};

} // namespace

TGevoeligheidsForm::TGevoeligheidsForm(QWidget *parent) : AnalyseForm(parent)
{
    setObjectName(QStringLiteral("TGevoeligheidsForm"));
    setProperty(HelpContextProperty, 583);
    m_minTitel = new QLabel(this);
    m_min = new QSpinBox(this);
    m_min->setObjectName(QStringLiteral("MinimaleDiepteSpinEdit"));
    m_min->setRange(0, 49);
    m_min->setValue(0);
    m_maxTitel = new QLabel(this);
    m_max = new QSpinBox(this);
    m_max->setObjectName(QStringLiteral("MaximaleDiepteSpinEdit"));
    m_max->setRange(1, 50);
    m_max->setValue(3);
    m_marks = new QCheckBox(this);
    m_marks->setObjectName(QStringLiteral("MarksCheckBox"));
    m_voortgang = new QProgressBar(this);
    m_voortgang->setObjectName(QStringLiteral("VoortgangBar"));
    // The bar and the stop button stay hidden until a calculation has run long enough to need
    // them.
    m_voortgang->setVisible(false);
    m_stop = new QPushButton(this);
    m_stop->setObjectName(QStringLiteral("StopButton"));
    m_stop->setVisible(false);
    m_chart->SetLegendVisible(true);
    m_chart->SetAxisFormat(Axis::X, QStringLiteral("0.###"));
    m_chart->SetAxisFormat(Axis::Y, QStringLiteral("#,##0"));

    auto *invoer = new QHBoxLayout;
    invoer->addWidget(m_minTitel);
    invoer->addWidget(m_min);
    invoer->addWidget(new QLabel(QStringLiteral("m"), this));
    invoer->addSpacing(12);
    invoer->addWidget(m_maxTitel);
    invoer->addWidget(m_max);
    invoer->addWidget(new QLabel(QStringLiteral("m"), this));
    invoer->addSpacing(12);
    invoer->addWidget(m_marks);
    invoer->addStretch();
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(m_kopieren);
    knoppen->addStretch();
    knoppen->addWidget(m_voortgang, 1);
    knoppen->addWidget(m_stop);
    knoppen->addWidget(m_sluiten);
    auto *main = new QVBoxLayout(this);
    main->addLayout(invoer);
    main->addWidget(m_chart, 1);
    main->addLayout(knoppen);
    resize(860, 600);

    VolgVeld(*m_min);
    VolgVeld(*m_max);
    connect(m_min, &QSpinBox::valueChanged, this, &TGevoeligheidsForm::BerekenGevoeligheid);
    connect(m_max, &QSpinBox::valueChanged, this, &TGevoeligheidsForm::BerekenGevoeligheid);
    connect(m_marks, &QCheckBox::toggled, this, &TGevoeligheidsForm::ToonMarks);
    // Clearing m_opnieuw makes Stop win over a restart requested just before it; otherwise the
    // loop would begin again.
    connect(m_stop, &QPushButton::clicked, this, [this] {
        m_stoppen = true;
        m_opnieuw = false;
    });
    connect(m_chart, &KelvoChart::LegendToggled, this, &TGevoeligheidsForm::Chart1ClickLegend);
    Retranslate();
}

void TGevoeligheidsForm::Retranslate()
{
    setWindowTitle(tr("Gevoeligheid"));
    m_minTitel->setText(tr("Minimale diepte"));
    m_maxTitel->setText(tr("Maximale diepte"));
    m_marks->setText(tr("Marks"));
    m_kopieren->setText(tr("Grafiek kopiëren"));
    m_kopieren->setToolTip(tr("Grafiek kopiëren"));
    m_sluiten->setText(tr("Sluiten"));
    m_stop->setText(tr("Stoppen"));
    m_chart->SetAxisTitle(Axis::Y, tr("Maximale stroom [A]"));
    // Curve names and the title of the X axis are set while drawing, so a visible chart is drawn
    // again from the stored curves.
    if (isVisible()) {
        Teken();
    }
}

void TGevoeligheidsForm::showEvent(QShowEvent *event)
{
    AnalyseForm::showEvent(event);
    if (!event->spontaneous()) {
        m_chart->SetTitle(QString());
        // The curves of the previous showing are dropped, since Setup may have given another
        // circuit in the meantime.
        m_reeksen = GevoeligheidsReeksen{};
        Teken();
        // Computed once the dialog stands on the screen, so that a long recomputation can show
        // its progress in it and be stopped.
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) {
                BerekenGevoeligheid();
            }
        });
    }
}

// Runs the calculation and repeats it as long as the depths change during it. It can be entered
// again through processEvents; such a call only sets flags and returns, leaving the restart to the
// outer call.
void TGevoeligheidsForm::BerekenGevoeligheid()
{
    if (m_bezig) {
        // A depth changed while the curves are computed (the events come in between the
        // points): the computation stops and starts again with the new depths.
        m_opnieuw = true;
        m_stoppen = true;
        return;
    }
    // The chart keeps showing the curves before until the new ones are there.
    GevoeligheidsReeksen nieuw;
    if (TheOmgeving != nullptr && TheCircuit != nullptr) {
        m_bezig = true;
        do {
            // Both flags are cleared at the start of each round, before the depths are read, so a
            // change made later in the round is noticed.
            m_opnieuw = false;
            m_stoppen = false;
            NieuweBerekening();
            QElapsedTimer klok;
            klok.start();
            // The fields stay enabled and keep the focus: typing goes on while it computes.
            nieuw = kelvo::BerekenGevoeligheid(
                m_solver, *TheOmgeving, *TheCircuit, m_min->value(), m_max->value(),
                [&](std::int32_t gedaan, std::int32_t totaal) {
                    // A short recomputation shows no progress and lets no events in.
                    if (klok.elapsed() < m_voortgangNa.count() && !m_voortgang->isVisible()) {
                        // Once the bar is visible this way out is closed. A restarted round
                        // therefore stays stoppable from its first point, although klok begins
                        // again at zero.
                        return true;
                    }
                    m_voortgang->setRange(0, totaal);
                    m_voortgang->setValue(gedaan);
                    m_voortgang->setVisible(true);
                    m_stop->setVisible(true);
                    // Changed depths, Stop and closing come in here and set their flags, so
                    // m_stoppen is read after this call.
                    QApplication::processEvents();
                    return !m_stoppen;
                });
        } while (m_opnieuw && !m_sluitNa);
        m_voortgang->setVisible(false);
        m_stop->setVisible(false);
        m_bezig = false;
    }
    // Without an environment or circuit nieuw is still empty, and the chart is cleared.
    m_reeksen = std::move(nieuw);
    Teken();
    if (m_sluitNa) {
        m_sluitNa = false;
        // The postponed closing goes through the event loop, so that this method has returned
        // before the dialog closes.
        QTimer::singleShot(0, this, [this] { AnalyseForm::reject(); });
    }
}

// While a calculation runs, this call comes from inside it. Closing is therefore only noted, and
// BerekenGevoeligheid carries it out when it has finished.
void TGevoeligheidsForm::reject()
{
    if (m_bezig) {
        m_stoppen = true;
        m_sluitNa = true;
        return;
    }
    AnalyseForm::reject();
}

// Builds the chart anew from m_reeksen. Clearing removes the lines, so the marks and the axis
// title are set again at the end, when the new lines are there.
void TGevoeligheidsForm::Teken()
{
    m_chart->Clear();
    m_chart->SetAxisAutomatic(Axis::X, false);
    m_chart->SetAxisAutomatic(Axis::Y, false);
    const QString namen[] = {tr("Diepte"), tr("Grondweerstand"), tr("T4")};
    const Reeks *reeksen[] = {&m_reeksen.Diepte, &m_reeksen.Grondweerstand, &m_reeksen.T4};
    const QColor kleuren[] = {Qt::green, Qt::blue, Qt::red};
    // Only the curves that have points: after a stop the others were never computed.
    for (std::size_t i = 0; i < Curves.size(); ++i) {
        if (!reeksen[i]->empty()) {
            m_chart->AddLine(namen[i], kleuren[i], Punten(*reeksen[i]), Axis::Y, true,
                             QString::fromLatin1(Curves[i]));
        }
    }
    // The message appears only when a stop left no curve at all; a partly computed chart speaks
    // for itself.
    m_chart->SetMessage(
        m_reeksen.Gestopt && !m_chart->HasData() ? tr("Gestopt voor het eerste punt.") : QString());
    ToonMarks();
    Chart1ClickLegend();
}

// Chooses the title of the X axis from the curves on view. With T4 switched off in the legend and
// the other two computed, the title is asked for true, true, false.
void TGevoeligheidsForm::Chart1ClickLegend()
{
    // A curve counts when it was computed and the legend shows it.
    const Reeks *reeksen[] = {&m_reeksen.Diepte, &m_reeksen.Grondweerstand, &m_reeksen.T4};
    std::array<bool, 3> getoond{};
    for (std::size_t k = 0; k < Curves.size(); ++k) {
        getoond[k] =
            !reeksen[k]->empty() && m_chart->LegendEntryShown(QString::fromLatin1(Curves[k]));
    }
    m_chart->SetAxisTitle(
        Axis::X, Vertaal(Context, GevoeligheidAsTitel(getoond[0], getoond[1], getoond[2])));
}

// Goes by the lines present in the chart, which can be fewer than three after a stop.
void TGevoeligheidsForm::ToonMarks()
{
    for (std::int32_t i = 0; i < m_chart->LineCount(); ++i) {
        m_chart->SetLineMarks(i, m_marks->isChecked());
    }
}

} // namespace kelvo
