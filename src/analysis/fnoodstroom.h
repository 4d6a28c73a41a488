#pragma once

// The emergency-current dialog ("Noodstroom"): the current one circuit may carry for 1 to 168
// hours after a current before, as a line, and below it, where other circuits take part, the
// circuit whose limit bounds it. The step-load dialog ("Stapbelasting"): the conductor and
// outer-sheath temperatures hour by hour after the current steps, with the maximum conductor
// temperature, copied as text on request, and below it the other circuits that pass their limit
// and from which hour. Every change of an input
// recomputes; each dialog is made once and kept.

#include "analysis/analyseform.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QSpinBox;

namespace kelvo {

// What the emergency-current and step-load dialogs share: the current before, the hours shown,
// marks on the lines, and the chart's buttons and time axis.
class PreloadForm : public AnalyseForm {
    Q_OBJECT
public:
    QSpinBox &Ibefore() const { return *m_ibefore; }
    QSpinBox &Tijd() const { return *m_tijd; }
    QCheckBox &Marks() const { return *m_marks; }
    QLabel &Toelichting() const { return *m_toelichting; }

protected:
    using AnalyseForm::AnalyseForm;
    // The current before (A) with its title; made in the order of the focus.
    void MakePreload(int max, int value);
    // The hours with their title, then the marks box; made in the order of the focus.
    void MakeHours(int maxHours);
    // Adds the current before to the row of fields.
    void AddPreload(QHBoxLayout *row);
    // Adds the hours and the marks box to the row of fields.
    void AddHours(QHBoxLayout *row);
    // The fields' row above the chart (`message` below it), below the chart the note on the other
    // circuits and the buttons (`extra` after "Grafiek kopiëren").
    void LayOut(QHBoxLayout *fields, QWidget *extra = nullptr, QWidget *message = nullptr);
    // The note below the chart: what other circuits of the location say of the result (empty:
    // hidden).
    void ToonToelichting(const std::string &tekst);
    // The texts of what is shared, in the language chosen.
    void RetranslateShared();

    QLabel *m_ibeforeLabel = nullptr;
    QSpinBox *m_ibefore = nullptr;
    QLabel *m_tijdTitel = nullptr;
    QSpinBox *m_tijd = nullptr;
    QLabel *m_tijdEenheid = nullptr;
    QCheckBox *m_marks = nullptr;
    QLabel *m_toelichting = nullptr;
};

class TNoodstroomForm : public PreloadForm {
    Q_OBJECT
public:
    explicit TNoodstroomForm(QWidget *parent = nullptr);

    const NoodstroomWeergave &Weergave() const { return m_weergave; }
    double ImaxWaarde() const { return Imax; }

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void BerekenNoodstroomReeks();
    void ToonMarks();

    double Imax = 0.0;
    NoodstroomWeergave m_weergave;
};

class TStapbelastingForm : public PreloadForm {
    Q_OBJECT
public:
    // The largest current either field takes at first ("Max" raises it to a larger rating).
    static constexpr int StapMaxStroom = 3000;

    explicit TStapbelastingForm(QWidget *parent = nullptr);

    QSpinBox &Iafter() const { return *m_iafter; }
    const StapWeergave &Weergave() const { return m_weergave; }
    // "Max": the new current becomes the permissible current.
    void MaximaleStroom();
    // "Waarden kopiëren": the values to the clipboard as text.
    void WaardenKopieren();
    // What is wrong with the two currents together (a current before above the new one), said
    // below the fields; empty when they make a step.
    QString InvoerMelding() const;

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void BerekenStapReeks();
    void ToonMarks();

    StapWeergave m_weergave;
    QLabel *m_invoerMelding = nullptr;
    QLabel *m_iafterLabel = nullptr;
    QSpinBox *m_iafter = nullptr;
    QToolButton *m_max = nullptr;
    QToolButton *m_waardenKopieren = nullptr;
};

} // namespace kelvo
