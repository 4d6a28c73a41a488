#include "analysis/fgevoeligheid.h"

#include "views/kelvochart.h"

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
// A recomputation shows its progress once it has taken this long.
constexpr int ToonVoortgangNaMs = 500;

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

    connect(m_min, &QSpinBox::valueChanged, this, &TGevoeligheidsForm::BerekenGevoeligheid);
    connect(m_max, &QSpinBox::valueChanged, this, &TGevoeligheidsForm::BerekenGevoeligheid);
    connect(m_marks, &QCheckBox::toggled, this, &TGevoeligheidsForm::ToonMarks);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_stoppen = true; });
    connect(m_chart, &KelvoChart::LegendToggled, this, [this] {
        for (std::int32_t i = 0; i < std::min<std::int32_t>(m_chart->LineCount(), 3); ++i) {
            m_zichtbaar[static_cast<std::size_t>(i)] = m_chart->Line(i)->isVisible();
        }
        Chart1ClickLegend();
    });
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
    if (isVisible()) {
        Teken();
    }
}

void TGevoeligheidsForm::showEvent(QShowEvent *event)
{
    AnalyseForm::showEvent(event);
    if (!event->spontaneous()) {
        m_chart->SetTitle(QString());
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

void TGevoeligheidsForm::BerekenGevoeligheid()
{
    if (m_bezig) {
        return;
    }
    m_reeksen = GevoeligheidsReeksen{};
    if (TheOmgeving != nullptr && TheCircuit != nullptr) {
        m_bezig = true;
        m_stoppen = false;
        m_min->setEnabled(false);
        m_max->setEnabled(false);
        QElapsedTimer klok;
        klok.start();
        m_reeksen = kelvo::BerekenGevoeligheid(
            m_solver, *TheOmgeving, *TheCircuit, m_min->value(), m_max->value(),
            [&](std::int32_t gedaan, std::int32_t totaal) {
                // A short recomputation shows no progress and lets no events in.
                if (klok.elapsed() < ToonVoortgangNaMs && !m_voortgang->isVisible()) {
                    return true;
                }
                m_voortgang->setRange(0, totaal);
                m_voortgang->setValue(gedaan);
                m_voortgang->setVisible(true);
                m_stop->setVisible(true);
                QApplication::processEvents();
                return !m_stoppen;
            });
        m_voortgang->setVisible(false);
        m_stop->setVisible(false);
        m_min->setEnabled(true);
        m_max->setEnabled(true);
        m_bezig = false;
    }
    Teken();
    if (m_sluitNa) {
        m_sluitNa = false;
        QTimer::singleShot(0, this, [this] { AnalyseForm::reject(); });
    }
}

void TGevoeligheidsForm::reject()
{
    if (m_bezig) {
        m_stoppen = true;
        m_sluitNa = true;
        return;
    }
    AnalyseForm::reject();
}

void TGevoeligheidsForm::Teken()
{
    m_chart->Clear();
    m_chart->SetAxisAutomatic(Axis::X, false);
    m_chart->SetAxisAutomatic(Axis::Y, false);
    const QString namen[] = {tr("Diepte"), tr("Grondweerstand"), tr("T4")};
    m_chart->AddLine(namen[0], Qt::green, Punten(m_reeksen.Diepte));
    m_chart->AddLine(namen[1], Qt::blue, Punten(m_reeksen.Grondweerstand));
    m_chart->AddLine(namen[2], Qt::red, Punten(m_reeksen.T4));
    for (std::size_t i = 0; i < m_zichtbaar.size(); ++i) {
        if (!m_zichtbaar[i]) {
            const QSignalBlocker blocker(m_chart);
            m_chart->ToggleLegendEntry(namen[i]);
        }
    }
    ToonMarks();
    Chart1ClickLegend();
}

void TGevoeligheidsForm::Chart1ClickLegend()
{
    m_chart->SetAxisTitle(
        Axis::X,
        Vertaal(Context, GevoeligheidAsTitel(m_zichtbaar[0], m_zichtbaar[1], m_zichtbaar[2])));
}

void TGevoeligheidsForm::ToonMarks()
{
    for (std::int32_t i = 0; i < m_chart->LineCount(); ++i) {
        m_chart->SetLineMarks(i, m_marks->isChecked());
    }
}

} // namespace kelvo
