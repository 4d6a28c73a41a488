#pragma once

// The report options ("Rapportinstellingen"): output, sheets, contents, order, what the opening
// section holds, and the page settings of the document and of the workbook, shown from and
// stored into the report options of the run before a report is made. Cancel stores nothing.

#include "dialogs/kelvodialog.h"

#include <memory>

class QGroupBox;

namespace kelvo {

namespace Ui {
class TReportOptionsForm;
}

class TReportOptionsForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TReportOptionsForm(QWidget *parent = nullptr);
    ~TReportOptionsForm() override;

    // Before each showing: the sheet choice enabled or not (its value kept), the complex-value
    // choice shown or not; repeating cable data and other calculations are never offered.
    void SetUp(bool SheetRadioGroupEnable, bool ComplexRadioGroupVisible);

    void OKButtonClick();

    // The item checked in a group of radio buttons (-1: none); checking an item (-1: none).
    static int ItemIndex(const QGroupBox *group);
    static void SetItemIndex(QGroupBox *group, int index);

protected:
    void showEvent(QShowEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void DoelRadioGroupClick();

    std::unique_ptr<Ui::TReportOptionsForm> ui;
};

} // namespace kelvo
