/*
 * Provides two dialogs on one shared base: the emergency current over a number of hours after a
 * preload, and the conductor and sheath temperatures after a step in load. The base makes the
 * common fields and arranges the window; each dialog calls the Make methods first, then the Add
 * methods, then LayOut, and sets its texts last. A changed field, a showing, or a language change
 * while visible leads to the dialog's calculation method. That method resets m_weergave, fills it
 * again if a location and a circuit are set, and redraws the chart, the message and the
 * explanation from it.
 */
#include "analysis/fnoodstroom.h"

#include "base/utils.h"
#include "views/kelvochart.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kelvo {

namespace {

using Axis = KelvoChart::Axis;

QSpinBox *SpinEdit(QWidget *parent, const char *naam, int min, int max, int waarde)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(naam));
    // The range goes first because QSpinBox limits a value to its current range, by default 0 to
    // 99: a start value of 100 set before it would become 99.
    spin->setRange(min, max);
    spin->setValue(waarde);
    spin->setMinimumWidth(90);
    return spin;
}

// A label, the field and its unit; returns the unit's label.
QLabel *Veld(QHBoxLayout *rij, QLabel *titel, QWidget *veld, const QString &eenheid)
{
    rij->addWidget(titel);
    rij->addWidget(veld);
    // The row does not belong to a widget yet when the forms call this, so the label takes the
    // parent of the field beside it.
    auto *label = new QLabel(eenheid, veld->parentWidget());
    rij->addWidget(label);
    rij->addSpacing(12);
    return label;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// What both share

void PreloadForm::MakePreload(int max, int value)
{
    // The label stays without text until RetranslateShared, which the form's constructor reaches
    // through Retranslate.
    m_ibeforeLabel = new QLabel(this);
    m_ibefore = SpinEdit(this, "IvoorSpinEdit", 0, max, value);
}

// The time runs from 24 hours, also the start value, up to the maximum of the form. The check box
// is not connected here; each form ties it to its own ToonMarks.
void PreloadForm::MakeHours(int maxHours)
{
    m_tijdTitel = new QLabel(this);
    m_tijd = SpinEdit(this, "TijdSpinEdit", 24, maxHours, 24);
    m_marks = new QCheckBox(this);
    m_marks->setObjectName(QStringLiteral("MarksCheckBox"));
}

void PreloadForm::AddPreload(QHBoxLayout *row)
{
    Veld(row, m_ibeforeLabel, m_ibefore, QStringLiteral("A"));
}

void PreloadForm::AddHours(QHBoxLayout *row)
{
    // This unit label is kept because its word is translated, unlike the "A" of the preload.
    // RetranslateShared uses the pointer, so AddHours has to be called before it.
    m_tijdEenheid = Veld(row, m_tijdTitel, m_tijd, QString());
    row->addWidget(m_marks);
    // The stretch pushes the fields to the left and so closes the row: whatever a form adds after
    // AddHours ends up at the far right.
    row->addStretch();
}

// Installs the layout of the window, so it is called once, after the fields row has been filled.
// From top to bottom come the fields, the optional message, the chart, the explanation and the
// buttons, with the optional extra button beside the copy button.
void PreloadForm::LayOut(QHBoxLayout *fields, QWidget *extra, QWidget *message)
{
    auto *knoppen = new QHBoxLayout;
    knoppen->addWidget(m_kopieren);
    if (extra != nullptr) {
        knoppen->addWidget(extra);
    }
    knoppen->addStretch();
    knoppen->addWidget(m_sluiten);
    m_toelichting = new QLabel(this);
    m_toelichting->setObjectName(QStringLiteral("ToelichtingLabel"));
    m_toelichting->setWordWrap(true);
    m_toelichting->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_toelichting->hide();
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    if (message != nullptr) {
        main->addWidget(message);
    }
    // The stretch factor 1 gives the chart the spare height when the window grows.
    main->addWidget(m_chart, 1);
    main->addWidget(m_toelichting);
    main->addLayout(knoppen);
}

// An empty text hides the label altogether, so it takes no room below the chart.
void PreloadForm::ToonToelichting(const std::string &tekst)
{
    m_toelichting->setText(QString::fromStdString(tekst));
    m_toelichting->setVisible(!tekst.empty());
}

void PreloadForm::RetranslateShared()
{
    m_ibeforeLabel->setText(tr("Voorbelasting"));
    m_tijdTitel->setText(tr("Tijd"));
    m_tijdEenheid->setText(tr("uur"));
    m_marks->setText(tr("Marks"));
    m_kopieren->setText(tr("Grafiek kopiëren"));
    m_kopieren->setToolTip(tr("Grafiek kopiëren"));
    m_sluiten->setText(tr("Sluiten"));
    m_chart->SetAxisTitle(Axis::X, tr("Tijd [uur]"));
}

// ---------------------------------------------------------------------------------------------
// Emergency current

TNoodstroomForm::TNoodstroomForm(QWidget *parent) : PreloadForm(parent)
{
    setObjectName(QStringLiteral("TNoodstroomForm"));
    setProperty(HelpContextProperty, 581);
    // The preload runs from 0 to 99999 A and starts at 100 A.
    MakePreload(99999, 100);
    MakeHours(NoodstroomMaxUren);
    m_chart->SetLegendVisible(false);
    m_chart->SetAxisFormat(Axis::X, QStringLiteral("0"));
    m_chart->SetAxisFormat(Axis::Y, QStringLiteral("#,##0"));

    auto *invoer = new QHBoxLayout;
    AddPreload(invoer);
    AddHours(invoer);
    LayOut(invoer);
    resize(820, 560);

    VolgVeld(*m_ibefore);
    VolgVeld(*m_tijd);
    connect(m_ibefore, &QSpinBox::valueChanged, this, &TNoodstroomForm::BerekenNoodstroomReeks);
    connect(m_tijd, &QSpinBox::valueChanged, this, &TNoodstroomForm::BerekenNoodstroomReeks);
    connect(m_marks, &QCheckBox::toggled, this, &TNoodstroomForm::ToonMarks);
    // The form is not visible yet, so this sets the texts only; the first calculation comes with
    // showEvent.
    Retranslate();
}

void TNoodstroomForm::Retranslate()
{
    setWindowTitle(tr("Noodstroom"));
    RetranslateShared();
    m_chart->SetAxisTitle(Axis::Y, tr("Stroom [A]"));
    // A hidden form can skip the calculation, since showEvent does it again in the language of
    // that moment.
    if (isVisible()) {
        BerekenNoodstroomReeks(); // the line's name and a message in the new language
    }
}

void TNoodstroomForm::showEvent(QShowEvent *event)
{
    AnalyseForm::showEvent(event);
    if (!event->spontaneous()) {
        m_chart->SetTitle(QString());
        // Gives Imax a value before the course is computed; a sound course then replaces it with
        // its last current, and without one this value stands.
        Imax = BerekenImax();
        BerekenNoodstroomReeks();
    }
}

void TNoodstroomForm::BerekenNoodstroomReeks()
{
    // Emptied first, so that without a location or a circuit the code below draws no line and
    // shows the message instead of an earlier outcome.
    m_weergave = NoodstroomWeergave{};
    NieuweBerekening();
    if (TheOmgeving != nullptr && TheCircuit != nullptr) {
        // The qualifier is required: inside the class the plain name means this method, which
        // hides the free function of the same name.
        m_weergave = kelvo::BerekenNoodstroomReeks(m_solver, m_dynamisch, *TheOmgeving, *TheCircuit,
                                                   m_ibefore->value(), m_tijd->value());
        if (m_weergave.Sound) {
            Imax = m_weergave.Laatste;
        }
    }
    m_chart->Clear();
    // The axis is at least one hour long, so it keeps a width when there is no course: with Uren
    // at 0 it runs from 0 to 1.
    m_chart->SetAxisRange(Axis::X, 0.0, std::max(m_weergave.Uren, 1));
    m_chart->SetAxisAutomatic(Axis::Y, true);
    if (m_weergave.Sound) {
        m_chart->AddLine(tr("Noodstroom"), Qt::red, Punten(m_weergave.Stroom));
    }
    m_chart->SetMessage(m_weergave.Sound ? QString() : GeenResultaatTekst());
    ToonToelichting(BepalendTekst(m_weergave));
    // The line has just been made anew, so the choice of the check box has to be applied to it
    // again.
    ToonMarks();
}

void TNoodstroomForm::ToonMarks()
{
    if (m_chart->LineCount() > 0) {
        m_chart->SetLineMarks(0, m_marks->isChecked());
    }
}

// ---------------------------------------------------------------------------------------------
// Step load

TStapbelastingForm::TStapbelastingForm(QWidget *parent) : PreloadForm(parent)
{
    setObjectName(QStringLiteral("TStapbelastingForm"));
    setProperty(HelpContextProperty, 582);
    MakePreload(100, 0);
    m_iafterLabel = new QLabel(this);
    // The new load starts at 100 A and the preload at 0 A, so the form opens with a valid step.
    m_iafter = SpinEdit(this, "InieuwSpinEdit", 0, StapMaxStroom, 100);
    m_max = new QToolButton(this);
    m_max->setObjectName(QStringLiteral("MaximaleStroomSpeedButton"));
    MakeHours(StapMaxUren);
    // Set before the check box is connected, so nothing is drawn yet; the first calculation
    // applies it through ToonMarks.
    m_marks->setChecked(true);
    m_waardenKopieren = new QToolButton(this);
    m_waardenKopieren->setObjectName(QStringLiteral("WaardenKopierenSpeedButton"));
    m_waardenKopieren->setIcon(QIcon::fromTheme(QStringLiteral("edit-copy")));
    m_waardenKopieren->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_kopieren->setObjectName(QStringLiteral("GrafiekKopierenSpeedButton"));
    m_chart->SetLegendVisible(true);
    m_chart->SetAxisFormat(Axis::X, QStringLiteral("0"));
    m_chart->SetAxisFormat(Axis::Y, QStringLiteral("0"));

    // Both currents take what is typed; a current before above the new one is said below them
    // and gives no course (a field that took only what fits would keep 30 of a typed 300).
    m_ibefore->setMaximum(StapMaxStroom);
    m_invoerMelding = new QLabel(this);
    m_invoerMelding->setObjectName(QStringLiteral("InvoerMeldingLabel"));
    m_invoerMelding->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_invoerMelding->setWordWrap(true);
    m_invoerMelding->setVisible(false);

    auto *invoer = new QHBoxLayout;
    AddPreload(invoer);
    Veld(invoer, m_iafterLabel, m_iafter, QStringLiteral("A"));
    invoer->addWidget(m_max);
    invoer->addSpacing(12);
    AddHours(invoer);
    LayOut(invoer, m_waardenKopieren, m_invoerMelding);
    resize(900, 580);

    for (QSpinBox *veld : {m_ibefore, m_iafter, m_tijd}) {
        VolgVeld(*veld);
    }
    connect(m_iafter, &QSpinBox::valueChanged, this, &TStapbelastingForm::BerekenStapReeks);
    connect(m_ibefore, &QSpinBox::valueChanged, this, &TStapbelastingForm::BerekenStapReeks);
    connect(m_tijd, &QSpinBox::valueChanged, this, &TStapbelastingForm::BerekenStapReeks);
    connect(m_marks, &QCheckBox::toggled, this, &TStapbelastingForm::ToonMarks);
    connect(m_max, &QToolButton::clicked, this, &TStapbelastingForm::MaximaleStroom);
    connect(m_waardenKopieren, &QToolButton::clicked, this, &TStapbelastingForm::WaardenKopieren);
    Retranslate();
}

void TStapbelastingForm::Retranslate()
{
    SetCaption(tr("Stapbelasting"));
    RetranslateShared();
    m_iafterLabel->setText(tr("Nieuwe belasting"));
    m_max->setText(tr("Max"));
    m_max->setToolTip(tr("Nieuwe belasting = maximale stroom"));
    m_waardenKopieren->setText(tr("Waarden kopiëren"));
    m_waardenKopieren->setToolTip(tr("Waarden kopiëren"));
    m_chart->SetAxisTitle(Axis::Y, tr("Temperatuur [°C]"));
    if (isVisible()) {
        BerekenStapReeks();
    }
}

void TStapbelastingForm::showEvent(QShowEvent *event)
{
    AnalyseForm::showEvent(event);
    if (!event->spontaneous()) {
        SetCaption(tr("Stapbelasting"));
        m_chart->SetTitle(QString());
        BerekenStapReeks();
    }
}

// Puts the permissible current into the field for the new load and leaves the calculation to its
// valueChanged signal. If the field already holds that current, it sends no signal and the course
// shown still stands.
void TStapbelastingForm::MaximaleStroom()
{
    const double imax = BerekenImax();
    // A permissible current above the field's range raises it; the change recomputes.
    const int stroom = static_cast<int>(RoundHalfEven(imax));
    // The maximum is set before the value, as the spin box would otherwise cut the value off. It
    // is the larger of StapMaxStroom and the rounded current, so it also drops back when a later
    // circuit permits less. RoundHalfEven takes 612.5 to 612 and 613.5 to 614.
    m_iafter->setMaximum(std::max(StapMaxStroom, stroom));
    m_ibefore->setMaximum(m_iafter->maximum());
    m_iafter->setValue(stroom);
}

QString TStapbelastingForm::InvoerMelding() const
{
    // Equal currents are accepted: 100 A before and 100 A after give no message, while 150 A
    // before and 100 A after do.
    if (m_ibefore->value() <= m_iafter->value()) {
        return {};
    }
    return tr("Geen uitkomst: de voorbelasting (%1 A) mag niet groter zijn dan de nieuwe "
              "belasting (%2 A).")
        .arg(m_ibefore->value())
        .arg(m_iafter->value());
}

void TStapbelastingForm::BerekenStapReeks()
{
    // Emptied before the input is checked, so a rejected input leaves no earlier temperatures for
    // the chart or for WaardenKopieren.
    m_weergave = StapWeergave{};
    NieuweBerekening();
    const QString melding = InvoerMelding();
    m_invoerMelding->setText(melding);
    m_invoerMelding->setVisible(!melding.isEmpty());
    if (melding.isEmpty() && TheOmgeving != nullptr && TheCircuit != nullptr) {
        // The new current is passed before the preload, the reverse of how the fields stand on the
        // form. Both are plain integers, so the compiler would not notice an exchange.
        m_weergave =
            kelvo::BerekenStapReeks(m_solver, m_dynamisch, *TheOmgeving, *TheCircuit,
                                    m_iafter->value(), m_ibefore->value(), m_tijd->value());
    }
    m_chart->Clear();
    m_chart->SetAxisRange(Axis::X, 0.0, std::max(m_weergave.Uren, 1));
    m_chart->SetAxisAutomatic(Axis::Y, true);
    // The legend knows the lines by their Dutch names, whatever the language.
    m_chart->AddLine(tr("Geleidertemperatuur"), Qt::green, Punten(m_weergave.Geleider), Axis::Y,
                     true, QStringLiteral("Geleidertemperatuur"));
    m_chart->AddLine(tr("Buitenmanteltemperatuur"), Qt::blue, Punten(m_weergave.Mantel), Axis::Y,
                     true, QStringLiteral("Buitenmanteltemperatuur"));
    m_chart->AddLine(tr("Maximale geleidertemperatuur"), Qt::red, Punten(m_weergave.Max), Axis::Y,
                     true, QStringLiteral("Maximale geleidertemperatuur"));
    // Without a step only the start carries temperatures: the series after it are not sound.
    m_chart->SetMessage(!melding.isEmpty() ? melding
                        : m_weergave.Sound ? QString()
                                           : GeenResultaatTekst());
    ToonToelichting(OverschrijdingenTekst(m_weergave));
    ToonMarks();
}

// Marks only the two computed temperatures and leaves out the limit line. The minimum with
// LineCount keeps the loop from addressing a line that has not been added.
void TStapbelastingForm::ToonMarks()
{
    for (std::int32_t line = 0; line < std::min(m_chart->LineCount(), 2); ++line) {
        m_chart->SetLineMarks(line, m_marks->isChecked());
    }
}

void TStapbelastingForm::WaardenKopieren()
{
    // Copies the values of the last calculation from m_weergave, the same data the chart was drawn
    // from.
    QApplication::clipboard()->setText(QString::fromStdString(StapWaardenTekst(m_weergave)));
}

} // namespace kelvo
