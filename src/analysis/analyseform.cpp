#include "analysis/analyseform.h"

#include "base/messageport.h"
#include "rating/berekenen.h"
#include "views/kelvochart.h"

#include <cmath>

#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>

namespace kelvo {

AnalyseForm::AnalyseForm(QWidget *parent) : KelvoDialog(parent)
{
    // A calculation error shows in an error box with Cancel only, as the calculations show it.
    m_solver.SetMessageSink([this](const std::string &text) {
        Messages().MessageDlg(text, MsgDlgType::Error, mb::Cancel, 0);
    });
    m_chart = new KelvoChart(this);
    m_chart->setObjectName(QStringLiteral("Chart1"));
    m_chart->setMinimumSize(560, 340);
    m_kopieren = new QToolButton(this);
    m_kopieren->setObjectName(QStringLiteral("KopierenSpeedButton"));
    m_kopieren->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    m_kopieren->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_sluiten = new QPushButton(this);
    m_sluiten->setObjectName(QStringLiteral("CloseButton"));
    m_sluiten->setDefault(true);
    connect(m_kopieren, &QToolButton::clicked, this, [this] { m_chart->CopyToClipboard(); });
    connect(m_sluiten, &QPushButton::clicked, this, &QDialog::reject);
}

AnalyseForm::~AnalyseForm() = default;

void AnalyseForm::Setup(TOmgeving *aOmgeving, TCircuit *aCircuit)
{
    TheOmgeving = aOmgeving;
    TheCircuit = aCircuit;
}

QString AnalyseForm::Vertaal(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

QList<QPointF> AnalyseForm::Punten(const Reeks &reeks)
{
    QList<QPointF> punten;
    punten.reserve(static_cast<qsizetype>(reeks.size()));
    for (const ReeksPunt &p : reeks) {
        punten.append(QPointF(p.X, p.Y));
    }
    return punten;
}

double AnalyseForm::BerekenImax()
{
    if (TheOmgeving == nullptr || TheCircuit == nullptr) {
        return 0.0;
    }
    MessageRun run(m_solver);
    const BerekenUitkomst uitkomst =
        BerekenMaximaleStroom(m_solver, *TheOmgeving, false, true, 1.0);
    const double imax = TheCircuit->Current_runtime;
    return uitkomst == BerekenUitkomst::Opgelost && std::isfinite(imax) ? imax : 0.0;
}

} // namespace kelvo
