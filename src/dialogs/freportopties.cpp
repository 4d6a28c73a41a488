#include "dialogs/freportopties.h"

#include "reports/report.h"
#include "ui_freportopties.h"

#include <QRadioButton>
#include <QShowEvent>

namespace kelvo {

namespace {

QList<QRadioButton *> Items(const QGroupBox *group)
{
    return group->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
}

// 1 portrait, 2 landscape: the button of that page; 0 (or anything else) leaves both as they
// are.
void LoadOrientation(std::int32_t orientation, QRadioButton *staand, QRadioButton *liggend)
{
    if (orientation == 1)
        staand->setChecked(true);
    else if (orientation == 2)
        liggend->setChecked(true);
}

void StoreOrientation(std::int32_t &orientation, const QRadioButton *staand,
                      const QRadioButton *liggend)
{
    if (staand->isChecked())
        orientation = 1;
    else if (liggend->isChecked())
        orientation = 2;
}

// A choice of a Boolean field: the second item when true.
int BoolIndex(bool value)
{
    return value ? 1 : 0;
}

void StoreIndex(std::int32_t &field, const QGroupBox *group)
{
    const int index = TReportOptionsForm::ItemIndex(group);
    if (index >= 0)
        field = index;
}

void StoreBool(bool &field, const QGroupBox *group, int trueIndex)
{
    const int index = TReportOptionsForm::ItemIndex(group);
    if (index >= 0)
        field = index == trueIndex;
}

} // namespace

TReportOptionsForm::TReportOptionsForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TReportOptionsForm>())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TReportOptionsForm::OKButtonClick);
    for (QRadioButton *item : Items(ui->DoelRadioGroup))
        connect(item, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                DoelRadioGroupClick();
        });
}

TReportOptionsForm::~TReportOptionsForm() = default;

int TReportOptionsForm::ItemIndex(const QGroupBox *group)
{
    const QList<QRadioButton *> items = Items(group);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}

void TReportOptionsForm::SetItemIndex(QGroupBox *group, int index)
{
    const QList<QRadioButton *> items = Items(group);
    if (index >= 0 && index < items.size()) {
        items[index]->setChecked(true);
        return;
    }
    for (QRadioButton *item : items) {
        item->setAutoExclusive(false);
        item->setChecked(false);
        item->setAutoExclusive(true);
    }
}

void TReportOptionsForm::SetUp(bool SheetRadioGroupEnable, bool ComplexRadioGroupVisible)
{
    ui->SheetRadioGroup->setEnabled(SheetRadioGroupEnable);
    ui->ComplexRadioGroup->setVisible(ComplexRadioGroupVisible);
    ui->RepeatTakCheckBox->setVisible(false);
    ui->HerhaalVerbindingLabel->setVisible(false);
    ui->AndereBerekeningenCheckBox->setVisible(false);
}

void TReportOptionsForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TReportOptionsForm::Retranslate()
{
    ui->retranslateUi(this);
}

void TReportOptionsForm::FormShow()
{
    SetModalResult(mrNone);
    const TReportOptions &o = GlobalReportOptions;
    SetItemIndex(ui->DoelRadioGroup, o.Doel);
    SetItemIndex(ui->SheetRadioGroup, BoolIndex(o.AllSheets));
    SetItemIndex(ui->InhoudRadioGroup, BoolIndex(o.AllObjects));
    SetItemIndex(ui->SorteerRadioGroup, o.Sortering);
    SetItemIndex(ui->ComplexRadioGroup, BoolIndex(o.ComplexAsReal));
    ui->EigenschappenCheckBox->setChecked(o.Eigenschappen);
    ui->CommentaarCheckBox->setChecked(o.Commentaar);
    ui->HyperlinksCheckBox->setChecked(o.Hyperlinks);
    ui->AndereBerekeningenCheckBox->setChecked(o.AndereBerekeningen);
    ui->GrafischCheckBox->setChecked(o.Graphics);
    ui->RepeatTakCheckBox->setChecked(o.RepeatTak);
    LoadOrientation(o.Word.PageOrientation, ui->WordStaandRadioButton, ui->WordLiggendRadioButton);
    ui->WordRasterlijnenCheckBox->setChecked(o.Word.Tabellijnen);
    LoadOrientation(o.Excel.PageOrientation, ui->ExcelStaandRadioButton,
                    ui->ExcelLiggendRadioButton);
    ui->ExcelEenPaginaBreedCheckBox->setChecked(o.Excel.FitPageWidth);
    ui->ExcelRasterlijnenCheckBox->setChecked(o.Excel.Rasterlijnen);
    SetItemIndex(ui->ExcelHeaderRadioGroup, o.Excel.EenregelHeader ? 0 : 1);
    DoelRadioGroupClick();
    ui->PageControl->setCurrentWidget(ui->AlgemeenTab);
}

void TReportOptionsForm::DoelRadioGroupClick()
{
    const int doel = ItemIndex(ui->DoelRadioGroup);
    ui->GrafischCheckBox->setEnabled(doel == 1);
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(ui->WordTab), doel == 1);
    ui->PageControl->setTabVisible(ui->PageControl->indexOf(ui->ExcelTab), doel == 2);
}

void TReportOptionsForm::OKButtonClick()
{
    SetModalResult(mrOk);
    TReportOptions &o = GlobalReportOptions;
    StoreIndex(o.Doel, ui->DoelRadioGroup);
    StoreBool(o.AllSheets, ui->SheetRadioGroup, 1);
    StoreBool(o.AllObjects, ui->InhoudRadioGroup, 1);
    StoreIndex(o.Sortering, ui->SorteerRadioGroup);
    StoreBool(o.ComplexAsReal, ui->ComplexRadioGroup, 1);
    o.Eigenschappen = ui->EigenschappenCheckBox->isChecked();
    o.Commentaar = ui->CommentaarCheckBox->isChecked();
    o.Hyperlinks = ui->HyperlinksCheckBox->isChecked();
    o.AndereBerekeningen = ui->AndereBerekeningenCheckBox->isChecked();
    o.Graphics = ui->GrafischCheckBox->isChecked();
    o.RepeatTak = ui->RepeatTakCheckBox->isChecked();
    StoreOrientation(o.Word.PageOrientation, ui->WordStaandRadioButton, ui->WordLiggendRadioButton);
    o.Word.Tabellijnen = ui->WordRasterlijnenCheckBox->isChecked();
    StoreOrientation(o.Excel.PageOrientation, ui->ExcelStaandRadioButton,
                     ui->ExcelLiggendRadioButton);
    o.Excel.FitPageWidth = ui->ExcelEenPaginaBreedCheckBox->isChecked();
    o.Excel.Rasterlijnen = ui->ExcelRasterlijnenCheckBox->isChecked();
    StoreBool(o.Excel.EenregelHeader, ui->ExcelHeaderRadioGroup, 0);
    accept();
}

} // namespace kelvo
