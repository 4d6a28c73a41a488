#pragma once

// The property dialogs of a heat source ("Warmtebron") and a measuring point ("Meetpunt"): both
// are circuits without conductors, edited like the circuit dialog with a working copy and the
// circuit check (as a heat source or as a measuring point) before anything is written back.

#include "dialogs/circuitdialog.h"

#include <memory>

namespace kelvo {

namespace Ui {
class TWarmtebronForm;
class TMeetpuntForm;
} // namespace Ui

class TWarmtebronForm : public CircuitDialog {
    Q_OBJECT
public:
    explicit TWarmtebronForm(QWidget *parent = nullptr);
    ~TWarmtebronForm() override;

protected:
    void Retranslate() override;
    void FillControls() override;
    void ReadControls() override;

private:
    std::unique_ptr<Ui::TWarmtebronForm> ui;
};

class TMeetpuntForm : public CircuitDialog {
    Q_OBJECT
public:
    explicit TMeetpuntForm(QWidget *parent = nullptr);
    ~TMeetpuntForm() override;

protected:
    void Retranslate() override;
    void FillControls() override;
    void ReadControls() override;

private:
    std::unique_ptr<Ui::TMeetpuntForm> ui;
};

} // namespace kelvo
