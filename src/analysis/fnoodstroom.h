#pragma once

// The emergency-current dialog ("Noodstroom"): the current one circuit may carry for 1 to 168
// hours after a current before, as a line. The step-load dialog ("Stapbelasting"): the
// conductor and outer-sheath temperatures hour by hour after the current steps, with the
// maximum conductor temperature, copied as text on request. Every change of an input
// recomputes; each dialog is made once and kept.

#include "analysis/analyseform.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace kelvo {

class TNoodstroomForm : public AnalyseForm {
    Q_OBJECT
public:
    explicit TNoodstroomForm(QWidget *parent = nullptr);

    QSpinBox &Ivoor() const { return *m_ivoor; }
    QSpinBox &Tijd() const { return *m_tijd; }
    QCheckBox &Marks() const { return *m_marks; }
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
    QLabel *m_ivoorTitel = nullptr;
    QSpinBox *m_ivoor = nullptr;
    QLabel *m_tijdTitel = nullptr;
    QSpinBox *m_tijd = nullptr;
    QLabel *m_tijdEenheid = nullptr;
    QCheckBox *m_marks = nullptr;
};

class TStapbelastingForm : public AnalyseForm {
    Q_OBJECT
public:
    explicit TStapbelastingForm(QWidget *parent = nullptr);

    QSpinBox &Ivoor() const { return *m_ivoor; }
    QSpinBox &Inieuw() const { return *m_inieuw; }
    QSpinBox &Tijd() const { return *m_tijd; }
    QCheckBox &Marks() const { return *m_marks; }
    const StapWeergave &Weergave() const { return m_weergave; }
    // "Max": the new current becomes the permissible current.
    void MaximaleStroom();
    // "Waarden kopiëren": the values to the clipboard as text.
    void WaardenKopieren();

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void BerekenStapReeks();
    void ToonMarks();

    StapWeergave m_weergave;
    QLabel *m_ivoorTitel = nullptr;
    QSpinBox *m_ivoor = nullptr;
    QLabel *m_inieuwTitel = nullptr;
    QSpinBox *m_inieuw = nullptr;
    QToolButton *m_max = nullptr;
    QLabel *m_tijdTitel = nullptr;
    QSpinBox *m_tijd = nullptr;
    QLabel *m_tijdEenheid = nullptr;
    QCheckBox *m_marks = nullptr;
    QToolButton *m_waardenKopieren = nullptr;
};

} // namespace kelvo
