/*
 * Gives analysis dialogs a common base: a chart with copy and close buttons, a solver run for the
 * permissible current, and number fields that hold back half-typed values. Setup has to come
 * first, since the calculation and the caption read the pointers it stores. A solver error reaches
 * the user through the message sink, which also keeps the text in m_melding for GeenResultaatTekst
 * until the next recomputation clears it.
 */
#include "analysis/analyseform.h"

#include "base/messageport.h"
#include "rating/berekenen.h"
#include "views/kelvochart.h"

#include <cmath>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace kelvo {

namespace {

// A field whose typing pauses this long takes what was typed.
constexpr int TypPauzeMs = 700;

// Enter in a field takes what was typed there and goes no further: the dialog stays open.
class EnterNeemtOver : public QObject {
public:
    // The field is the parent, so the filter is deleted along with the field it refers to.
    EnterNeemtOver(QSpinBox &veld, QTimer &pauze) : QObject(&veld), m_veld(veld), m_pauze(pauze) {}
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object == &m_veld && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Without the stop, the pause would still run out and interpret the same text a
                // second time.
                m_pauze.stop();
                m_veld.interpretText();
                m_veld.selectAll();
                // Passed on, the key would reach the dialog and press its default button, which
                // closes it.
                return true;
            }
        }
        return QObject::eventFilter(object, event);
    }

private:
    QSpinBox &m_veld;
    QTimer &m_pauze;
};

} // namespace

AnalyseForm::AnalyseForm(QWidget *parent) : KelvoDialog(parent)
{
    // A calculation error shows in an error box with Cancel only, as the calculations show it.
    m_solver.SetMessageSink([this](const std::string &text) {
        // A later message replaces an earlier one, so only the last is kept.
        m_melding = text;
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

void AnalyseForm::VolgVeld(QSpinBox &veld)
{
    // Holds valueChanged back during typing; interpretText, Enter or leaving the field then brings
    // it.
    veld.setKeyboardTracking(false);
    auto *pauze = new QTimer(&veld);
    // Each edit restarts the timer, so the pause counts from the last keystroke: keys at 0, 300
    // and 600 ms let it fire at 1300 ms.
    pauze->setSingleShot(true);
    pauze->setInterval(TypPauzeMs);
    if (auto *edit = veld.findChild<QLineEdit *>()) {
        // textEdited comes only from the user's typing, so a value set by code or the arrows
        // starts no pause.
        connect(edit, &QLineEdit::textEdited, pauze, qOverload<>(&QTimer::start));
    }
    // Left: the spin box takes the text itself.
    connect(&veld, &QSpinBox::editingFinished, pauze, &QTimer::stop);
    veld.installEventFilter(new EnterNeemtOver(veld, *pauze));
    connect(pauze, &QTimer::timeout, &veld, [&veld] {
        // A text still being typed (empty, below the minimum) waits for more or for leaving.
        if (veld.hasAcceptableInput()) {
            veld.interpretText();
        }
    });
}

QString AnalyseForm::GeenResultaatTekst() const
{
    return m_melding.empty() ? tr("Geen betrouwbaar resultaat voor dit circuit.")
                             : QString::fromStdString(m_melding);
}

double AnalyseForm::BerekenImax()
{
    if (TheOmgeving == nullptr || TheCircuit == nullptr) {
        return 0.0;
    }
    MessageRun run(m_solver);
    const BerekenUitkomst uitkomst =
        BerekenMaximaleStroomVan(m_solver, *TheOmgeving, *TheCircuit, 1.0);
    // The return value tells only how the calculation ended; the current itself is read from the
    // circuit.
    const double imax = TheCircuit->Current_runtime;
    // A NaN or infinite current also becomes 0, even when the outcome is Opgelost.
    return uitkomst == BerekenUitkomst::Opgelost && std::isfinite(imax) ? imax : 0.0;
}

void AnalyseForm::SetCaption(const QString &what)
{
    // The name is read at this moment, so a caption set before Setup lacks the circuit.
    setWindowTitle(TheCircuit == nullptr ? what
                                         : what + QStringLiteral(" \u2013 ") +
                                               QString::fromStdString(TheCircuit->Naam));
}

} // namespace kelvo
