#pragma once

// The numeric edit fields of every dialog: TDoubleEdit (a real number) and TLongIntEdit (a
// whole number) are line edits with a value between Min and Max and a SpeakingName that names
// the field in messages; all four are Qt properties, so the .ui files set them. They take "1,5"
// as well as "1.5" and one operation such as "2*350". A bad entry is reported in an error box
// (only Cancel) when the field is left and whenever the program reads the value; the field is
// red while the box shows, gets the focus back, and the dialog's modal result is reset, so an
// OK in progress keeps the dialog open. SpinEdit is the spin box of the dialogs.

#include "dialoglogic/numericentry.h"

#include <cstdint>

#include <QLineEdit>
#include <QSpinBox>
#include <QString>

namespace kelvo {

// What TDoubleEdit and TLongIntEdit share: the name, the exit check and the report.
class NumericEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString SpeakingName READ SpeakingName WRITE setSpeakingName)
public:
    QString SpeakingName() const { return m_speakingName; }
    void setSpeakingName(const QString &name) { m_speakingName = name; }

    // Evaluates the text: true when it is accepted, otherwise the problem is reported.
    bool CheckValue();

signals:
    // The field was left with an accepted text (after a changed text took its display form).
    void Exit();

protected:
    explicit NumericEdit(QWidget *parent);

    void focusOutEvent(QFocusEvent *event) override;

    virtual EditOutcome Evaluate() = 0;
    // Writes the evaluated number back through the value, so the text takes its display form;
    // the modified mark stays.
    virtual void TakeChangedText() = 0;
    virtual QString LimitText(EditOutcome outcome) const = 0;

    // Reports the outcome as the field's problem (nothing when the window's focus is on its
    // Cancel button).
    void ReportBadValue(EditOutcome outcome);

private:
    void RunExitCheck();

    QString m_speakingName;
    bool m_exitPending = false;
};

class TDoubleEdit : public NumericEdit {
    Q_OBJECT
    Q_PROPERTY(double Min READ Min WRITE setMin)
    Q_PROPERTY(double Max READ Max WRITE setMax)
    Q_PROPERTY(double Value READ Value WRITE setValue)
public:
    explicit TDoubleEdit(QWidget *parent = nullptr);

    // The number of an accepted text; for a bad text the problem is reported and the last
    // accepted value (unparsable text) or the offending number (out of range) returned.
    double Value();
    // Stores the number and shows its display form; the text is no longer modified.
    void setValue(double value);
    // The last accepted value, without evaluating the text.
    double StoredValue() const { return m_value; }
    // The number Value answers, without reporting a bad text (that is for leaving the field).
    double QuietValue() const { return EvaluateText().number; }

    double Min() const { return m_min; }
    void setMin(double min) { m_min = min; }
    double Max() const { return m_max; }
    void setMax(double max) { m_max = max; }

protected:
    EditOutcome Evaluate() override;
    void TakeChangedText() override;
    QString LimitText(EditOutcome outcome) const override;

private:
    RealEvaluation EvaluateText() const;

    double m_value = 0.0;
    double m_min = 0.0;
    double m_max = 100000000.0;
};

class TLongIntEdit : public NumericEdit {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
    Q_PROPERTY(int Value READ Value WRITE setValue)
public:
    explicit TLongIntEdit(QWidget *parent = nullptr);

    int Value();
    void setValue(int value);
    int StoredValue() const { return m_value; }
    int QuietValue() const { return EvaluateText().number; }

    int Min() const { return m_min; }
    void setMin(int min) { m_min = min; }
    int Max() const { return m_max; }
    void setMax(int max) { m_max = max; }

protected:
    EditOutcome Evaluate() override;
    void TakeChangedText() override;
    QString LimitText(EditOutcome outcome) const override;

private:
    IntegerEvaluation EvaluateText() const;

    std::int32_t m_value = 0;
    std::int32_t m_min = 0;
    std::int32_t m_max = 1000000;
};

// A spin box that keeps its range: any text may be typed; when the field is left (or Enter is
// pressed) a value outside the range becomes the nearest limit and a text that is no whole
// number the minimum. Escape cancels the dialog. It remembers whether the user changed it.
class SpinEdit : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
public:
    explicit SpinEdit(QWidget *parent = nullptr);

    int MaxLength() const;
    void setMaxLength(int length);

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // Brings the typed text within the range now (as leaving the field does) and answers the
    // value.
    int CorrectedValue();

signals:
    // The field was left.
    void Exit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

private:
    void Correct();

    bool m_modified = false;
};

// True for a button that cancels its window (the reject button of a dialog's button box, or a
// button with the property "kelvoCancel").
bool IsCancelButton(const QWidget *widget);

} // namespace kelvo
