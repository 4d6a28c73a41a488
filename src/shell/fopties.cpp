#include "shell/fopties.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "dialogs/kleurpanel.h"
#include "dialogs/qtext.h"
#include "dialogs/vedits.h"
#include "model/desktop.h"
#include "settings/folders.h"
#include "settings/ini.h"
#include "ui_fopties.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTimeZone>

#ifndef KELVO_BUILD_EPOCH
#define KELVO_BUILD_EPOCH 0
#endif

namespace kelvo {

namespace {

std::string S(const QString &text)
{
    return text.toStdString();
}

// Sets or clears a radio button; a cleared one leaves its group without a choice.
void SetRadio(QRadioButton *radio, bool checked)
{
    radio->setAutoExclusive(false);
    radio->setChecked(checked);
    radio->setAutoExclusive(true);
}

QString CellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// A combo box index, or none for a value outside its list.
void SetComboIndex(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

} // namespace

TOptiesForm::TOptiesForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TOptiesForm>()), m_edit(DefaultOptions())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &TOptiesForm::OkButtonClick);

    m_folderEdits = {ui->NetwerkFilesEdit, ui->MacroFilesEdit, ui->TempEdit, ui->BackupEdit};
    m_fileEdits = {ui->TypeFile1Edit, ui->TypeFile2Edit, ui->CompanyInfoFileEdit};
    m_footerFileEdits = {ui->FooterItem1FileEdit, ui->FooterItem2FileEdit, ui->FooterItem3FileEdit,
                         ui->FooterItem4FileEdit, ui->FooterItem5FileEdit};
    for (QLineEdit *edit : m_folderEdits)
        edit->installEventFilter(this);
    for (QLineEdit *edit : m_fileEdits)
        edit->installEventFilter(this);
    for (QLineEdit *edit : m_footerFileEdits)
        edit->installEventFilter(this);

    connect(ui->NetwerkFilesButton, &QPushButton::clicked, this,
            [this] { ChooseFolder(ui->NetwerkFilesEdit, tr("Selecteer locatiebestanden-map")); });
    connect(ui->MacroFilesButton, &QPushButton::clicked, this,
            [this] { ChooseFolder(ui->MacroFilesEdit, tr("Selecteer macrobestanden-map")); });
    connect(ui->TempButton, &QPushButton::clicked, this,
            [this] { ChooseFolder(ui->TempEdit, tr("Selecteer tijdelijke-bestanden-map")); });
    connect(ui->BackupButton, &QPushButton::clicked, this,
            [this] { ChooseFolder(ui->BackupEdit, tr("Selecteer backup-bestanden-map")); });
    const auto excel = [this](QLineEdit *edit) {
        ChooseFile(edit, tr("Selecteer Excel-bestand"),
                   tr("Excel-bestanden (*.xlsx *.xls *.xlsm)"));
    };
    connect(ui->TypeFile1Button, &QPushButton::clicked, this,
            [this, excel] { excel(ui->TypeFile1Edit); });
    connect(ui->TypeFile2Button, &QPushButton::clicked, this,
            [this, excel] { excel(ui->TypeFile2Edit); });
    connect(ui->CompanyInfoFileButton, &QPushButton::clicked, this, [this] {
        ChooseFile(ui->CompanyInfoFileEdit, tr("Selecteer RTF-bestand"),
                   tr("RTF-bestanden (*.rtf)"));
    });

    QTableWidget *grid = ui->VariabelenGrid;
    grid->verticalHeader()->setSectionsMovable(true);
    grid->verticalHeader()->setDefaultSectionSize(std::max(22, fontMetrics().height() + 6));
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->resizeSection(0, 160);
    connect(grid, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem *item) { VariabelenGridChanged(item->row()); });

    ui->PageControl->setCurrentWidget(ui->EditorTab);
}

TOptiesForm::~TOptiesForm() = default;

void TOptiesForm::Setup()
{
    if (GlobalOptions)
        CopyOptions(*GlobalOptions, m_edit);
}

int TOptiesForm::ShowModal()
{
    return exec() == QDialog::Accepted ? ToolResultOk : ToolResultCancel;
}

QString TOptiesForm::BuildTimeText(qint64 secondsSinceEpoch)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(secondsSinceEpoch, QTimeZone::utc());
    return QLocale().toString(time, QLocale::ShortFormat);
}

void TOptiesForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        SetModalResult(mrNone);
        FormShow();
        QGuiApplication::restoreOverrideCursor();
    }
}

void TOptiesForm::Retranslate()
{
    ui->retranslateUi(this);
    // The texts set by code; the fields keep what the user has typed.
    QString caption = tr("Opties");
    if (!IsBlank(m_edit.Naam))
        caption += QStringLiteral(" [") + Q(m_edit.Naam) + QLatin1Char(']');
    setWindowTitle(caption);
    FillInfo();
}

void TOptiesForm::FormShow()
{
    const TOptions &o = m_edit;
    QString caption = tr("Opties");
    if (!IsBlank(o.Naam))
        caption += QStringLiteral(" [") + Q(o.Naam) + QLatin1Char(']');
    setWindowTitle(caption);
    ui->ButtonBox->button(QDialogButtonBox::Ok)->setVisible(!o.ReadOnly);

    // Editor.
    const int taal = TaalToItem(o.Taal);
    SetRadio(ui->NationaalRadioButton, taal == TaalNationaal);
    SetRadio(ui->NederlandsRadioButton, taal == TaalNederlands);
    SetRadio(ui->EnglishRadioButton, taal == TaalEnglish);
    ui->NFProtectionCheckBox->setChecked(o.NFProtection);
    ui->ToonCommentaarCheckBox->setChecked(o.ToonCommentaar);
    ui->VerifieerOpslaanCheckBox->setChecked(o.VerifieerOpslaan);
    ui->BackupIntervalSpinEdit->setValue(o.BackupInterval);
    SetRadio(ui->SelecterenRadioButton, o.MuisMode == 0);
    SetRadio(ui->ScrollenRadioButton, o.MuisMode == 1);
    ui->SleepVerhinderingCheckBox->setChecked(o.SleepVerhindering);
    ui->FijnRasterCheckBox->setChecked(o.FijnRaster);
    ui->GrofRasterCheckBox->setChecked(o.GrofRaster);
    ui->GridKleurPanel->SetKleur(o.GridKleur);
    FillVariabelen();

    // Files and folders, as stored (references to environment variables unexpanded).
    ui->TypeFile1Edit->setText(Q(o.TypeFile1));
    ui->TypeFile2Edit->setText(Q(o.TypeFile2));
    ui->NetwerkFilesEdit->setText(Q(o.Dir_NetwerkFiles));
    ui->MacroFilesEdit->setText(Q(o.Dir_MacroFiles));
    ui->TempEdit->setText(Q(o.Dir_Temp));
    ui->BackupEdit->setText(Q(o.Dir_Backup));
    ui->CompanyInfoFileEdit->setText(Q(o.CompanyInfoFile));
    FillInfo();

    // Calculation.
    const TMaxCondTemp &t = o.Calc.MaxCondTemp;
    for (const auto &[spin, field] :
         std::initializer_list<std::pair<SpinEdit *, std::int32_t TMaxCondTemp::*>>{
             {ui->PaperOilPressureSpinEdit, &TMaxCondTemp::PaperOilPressure},
             {ui->PaperOFSelfContainedSpinEdit, &TMaxCondTemp::PaperOFSelfContained},
             {ui->PaperMassIntGasPressureSpinEdit, &TMaxCondTemp::PaperMassIntGasPressure},
             {ui->PaperMassImpregnatedSpinEdit, &TMaxCondTemp::PaperMassImpregnated},
             {ui->PaperPreIntGasPressureSpinEdit, &TMaxCondTemp::PaperPreIntGasPressure},
             {ui->PaperExternalGasPressureSpinEdit, &TMaxCondTemp::PaperExternalGasPressure},
             {ui->RubberSpinEdit, &TMaxCondTemp::Rubber},
             {ui->ButylRubberSpinEdit, &TMaxCondTemp::ButylRubber},
             {ui->EPRSpinEdit, &TMaxCondTemp::EPR},
             {ui->PVCSpinEdit, &TMaxCondTemp::PVC},
             {ui->PESpinEdit, &TMaxCondTemp::PE},
             {ui->XLPEFilledSpinEdit, &TMaxCondTemp::XLPEFilled},
             {ui->XLPEUnfilledSpinEdit, &TMaxCondTemp::XLPEUnfilled},
             {ui->PPLSpinEdit, &TMaxCondTemp::PPL},
             {ui->PolychloropreneSpinEdit, &TMaxCondTemp::Polychloroprene},
             {ui->HTPESpinEdit, &TMaxCondTemp::HTPE}})
        spin->setValue(t.*field);

    // Printing.
    ui->MargeBovenEdit->setValue(o.Plot_MargeBoven);
    ui->MargeOnderEdit->setValue(o.Plot_MargeOnder);
    ui->MargeLinksEdit->setValue(o.Plot_MargeLinks);
    ui->MargeRechtsEdit->setValue(o.Plot_MargeRechts);
    ui->BinnenMargeSpinEdit->setValue(o.Plot_BinnenMarge);
    SetComboIndex(ui->KleurModeComboBox, o.Plot_KleurMode);
    ui->AutoOrientatieCheckBox->setChecked(o.Plot_AutoOrientatie);
    ui->DikkerCheckBox->setChecked(o.Plot_Dikker);
    ui->FooterCheckBox->setChecked(o.Plot_Footer);
    ui->FooterBreedteEdit->setValue(o.Plot_Footer_Breedte);
    ui->PlotFooterBreedteOpHoogteSpinEdit->setValue(o.Plot_Footer_BreedteOpHoogte);
    TLongIntEdit *breedte[] = {ui->FooterItem1BreedteEdit, ui->FooterItem2BreedteEdit,
                               ui->FooterItem3BreedteEdit, ui->FooterItem4BreedteEdit,
                               ui->FooterItem5BreedteEdit};
    QComboBox *inhoud[] = {ui->FooterItem1InhoudComboBox, ui->FooterItem2InhoudComboBox,
                           ui->FooterItem3InhoudComboBox, ui->FooterItem4InhoudComboBox,
                           ui->FooterItem5InhoudComboBox};
    TLongIntEdit *grootte[] = {ui->FooterItem1TekstGrootteEdit, ui->FooterItem2TekstGrootteEdit,
                               ui->FooterItem3TekstGrootteEdit, ui->FooterItem4TekstGrootteEdit,
                               ui->FooterItem5TekstGrootteEdit};
    for (int n = 1; n <= 5; ++n) {
        breedte[n - 1]->setValue(o.Plot_Footer_Item_Breedte[n]);
        SetComboIndex(inhoud[n - 1], o.Plot_Footer_Item_Inhoud[n]);
        grootte[n - 1]->setValue(o.Plot_Footer_Item_TekstGrootte[n]);
        m_footerFileEdits[n - 1]->setText(Q(o.Plot_Footer_Item_FileNaam[n]));
    }

    for (SpinEdit *spin : findChildren<SpinEdit *>())
        spin->SetModified(false);
    Marking();
}

void TOptiesForm::Marking()
{
    for (QWidget *widget : findChildren<QWidget *>()) {
        const QVariant key = widget->property("settingKey");
        if (!key.isValid())
            continue;
        const int nr = key.toInt();
        const bool present = nr >= 0 && nr <= 499 && OptionPresent[SourceCompanySettings][nr];
        QFont font = widget->font();
        font.setUnderline(present);
        widget->setFont(font);
        // Only the caption of a group is marked, not its contents.
        if (qobject_cast<QGroupBox *>(widget) != nullptr) {
            for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                QFont plain = child->font();
                plain.setUnderline(false);
                child->setFont(plain);
            }
        }
    }
}

void TOptiesForm::FillVariabelen()
{
    QTableWidget *grid = ui->VariabelenGrid;
    const QSignalBlocker block(grid);
    const std::vector<VariabeleRij> rows = VariabelenToRows(m_edit.Variabelen);
    // Rows in their stored order again, however the user moved them last time.
    QHeaderView *header = grid->verticalHeader();
    grid->setRowCount(0);
    for (int visual = 0; visual < header->count(); ++visual)
        header->moveSection(header->visualIndex(visual), visual);
    grid->setRowCount(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(Q(rows[static_cast<std::size_t>(i)].Naam)));
        grid->setItem(i, 1, new QTableWidgetItem(Q(rows[static_cast<std::size_t>(i)].Waarde)));
    }
}

std::vector<VariabeleRij> TOptiesForm::ReadVariabelen() const
{
    const QTableWidget *grid = ui->VariabelenGrid;
    const QHeaderView *header = grid->verticalHeader();
    std::vector<VariabeleRij> rows;
    for (int visual = 0; visual < grid->rowCount(); ++visual) {
        const int row = header->logicalIndex(visual);
        rows.push_back({S(CellText(grid, row, 0)), S(CellText(grid, row, 1))});
    }
    return rows;
}

void TOptiesForm::VariabelenGridChanged(int row)
{
    // Typing in the last row opens a new empty one below it.
    QTableWidget *grid = ui->VariabelenGrid;
    const int last = grid->verticalHeader()->logicalIndex(grid->rowCount() - 1);
    if (row == last && (!CellText(grid, row, 0).isEmpty() || !CellText(grid, row, 1).isEmpty()))
        grid->setRowCount(grid->rowCount() + 1);
}

void TOptiesForm::FillInfo()
{
    ui->ApplicatieLabel->setText(QCoreApplication::applicationFilePath() + QLatin1Char(' ') +
                                 tr("van") + QLatin1Char(' ') + BuildTimeText(KELVO_BUILD_EPOCH) +
                                 QStringLiteral(" UTC"));
    ui->OptiesbestandLabel->setText(Q(m_edit.OptieFileNaam));
    ui->HelpbestandLabel->setText(m_helpFile);
    ui->BeeldbestandLabel->setText(Q(DesktopFileNaam));
}

bool TOptiesForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit != nullptr && event->type() == QEvent::FocusOut && isVisible() && !m_closing) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        const bool left = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (left && !IsCancelButton(QApplication::focusWidget())) {
            if (std::find(m_folderEdits.begin(), m_folderEdits.end(), edit) != m_folderEdits.end())
                FolderEditExit(edit);
            else if (std::find(m_fileEdits.begin(), m_fileEdits.end(), edit) != m_fileEdits.end())
                FileEditExit(edit);
        }
    }
    if (edit != nullptr && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (int n = 1; n <= 5; ++n)
            if (m_footerFileEdits[static_cast<std::size_t>(n - 1)] == edit)
                FooterFileClick(n);
    }
    return KelvoDialog::eventFilter(watched, event);
}

void TOptiesForm::done(int result)
{
    // Closing moves the focus too; that is no leaving of a field.
    m_closing = true;
    KelvoDialog::done(result);
    m_closing = false;
}

void TOptiesForm::FolderEditExit(QLineEdit *edit)
{
    const QString text = edit->text();
    if (!FolderEditOk(S(text)))
        ShowMessage(Messages(), MsgDlgType::Warning,
                    tr("Map") + QLatin1Char(' ') + text + QLatin1Char(' ') + tr("bestaat niet."),
                    mb::OK);
}

void TOptiesForm::FileEditExit(QLineEdit *edit)
{
    const QString text = edit->text();
    if (!FileEditOk(S(text)))
        ShowMessage(Messages(), MsgDlgType::Warning,
                    tr("Bestand") + QLatin1Char(' ') + text + QLatin1Char(' ') +
                        tr("bestaat niet."),
                    mb::OK);
}

void TOptiesForm::ChooseFolder(QLineEdit *edit, const QString &caption)
{
    const std::string expanded = ExpandEnvVars(S(edit->text()));
    const QString start =
        !IsBlank(expanded) && FolderEditOk(S(edit->text())) ? Q(expanded) : QString();
    const QString chosen = Desktop().ChooseFolder(this, caption, start);
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void TOptiesForm::ChooseFile(QLineEdit *edit, const QString &title, const QString &filter)
{
    const std::string text = S(edit->text());
    const QString chosen = Desktop().ChooseOpenFile(this, title, Q(ExtractFolder(text)),
                                                    Q(ExtractFileNameOrUrl(text)), filter);
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void TOptiesForm::FooterFileClick(int item)
{
    QComboBox *inhoud[] = {ui->FooterItem1InhoudComboBox, ui->FooterItem2InhoudComboBox,
                           ui->FooterItem3InhoudComboBox, ui->FooterItem4InhoudComboBox,
                           ui->FooterItem5InhoudComboBox};
    QLineEdit *edit = m_footerFileEdits[static_cast<std::size_t>(item - 1)];
    switch (inhoud[item - 1]->currentIndex()) {
    case 2:
        ChooseFile(edit, tr("Selecteer afbeelding"),
                   tr("Bitmap (*.bmp);;JPEG-indeling (*.jpg *.jpeg)"));
        break;
    case 3:
        ChooseFile(edit, tr("Selecteer tekstbestand"), tr("Tekstbestanden (*.txt)"));
        break;
    default:
        break;
    }
}

void TOptiesForm::OkButtonClick()
{
    SetModalResult(mrOk);
    TOptions &o = m_edit;
    // The number fields first: one that refuses its text keeps the dialog open.
    const double boven = ui->MargeBovenEdit->Value();
    const double onder = ui->MargeOnderEdit->Value();
    const double links = ui->MargeLinksEdit->Value();
    const double rechts = ui->MargeRechtsEdit->Value();
    const int footerBreedte = ui->FooterBreedteEdit->Value();
    TLongIntEdit *breedte[] = {ui->FooterItem1BreedteEdit, ui->FooterItem2BreedteEdit,
                               ui->FooterItem3BreedteEdit, ui->FooterItem4BreedteEdit,
                               ui->FooterItem5BreedteEdit};
    TLongIntEdit *grootte[] = {ui->FooterItem1TekstGrootteEdit, ui->FooterItem2TekstGrootteEdit,
                               ui->FooterItem3TekstGrootteEdit, ui->FooterItem4TekstGrootteEdit,
                               ui->FooterItem5TekstGrootteEdit};
    int itemBreedte[5];
    int itemGrootte[5];
    for (int i = 0; i < 5; ++i) {
        itemBreedte[i] = breedte[i]->Value();
        itemGrootte[i] = grootte[i]->Value();
    }
    if (ModalResult() != mrOk)
        return;

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int taal = TaalNationaal;
    if (ui->NederlandsRadioButton->isChecked())
        taal = TaalNederlands;
    else if (ui->EnglishRadioButton->isChecked())
        taal = TaalEnglish;
    o.Taal = ItemToTaal(taal);
    o.NFProtection = ui->NFProtectionCheckBox->isChecked();
    o.ToonCommentaar = ui->ToonCommentaarCheckBox->isChecked();
    o.VerifieerOpslaan = ui->VerifieerOpslaanCheckBox->isChecked();
    o.BackupInterval = ui->BackupIntervalSpinEdit->CorrectedValue();
    if (ui->SelecterenRadioButton->isChecked())
        o.MuisMode = 0;
    else if (ui->ScrollenRadioButton->isChecked())
        o.MuisMode = 1;
    else
        o.MuisMode = -1;
    o.SleepVerhindering = ui->SleepVerhinderingCheckBox->isChecked();
    o.FijnRaster = ui->FijnRasterCheckBox->isChecked();
    o.GrofRaster = ui->GrofRasterCheckBox->isChecked();
    o.GridKleur = ui->GridKleurPanel->Kleur();
    o.Variabelen = RowsToVariabelen(ReadVariabelen());

    o.TypeFile1 = S(ui->TypeFile1Edit->text());
    o.TypeFile2 = S(ui->TypeFile2Edit->text());
    o.Dir_NetwerkFiles = S(ui->NetwerkFilesEdit->text());
    o.Dir_MacroFiles = S(ui->MacroFilesEdit->text());
    o.Dir_Temp = S(ui->TempEdit->text());
    o.Dir_Backup = S(ui->BackupEdit->text());
    o.CompanyInfoFile = S(ui->CompanyInfoFileEdit->text());

    TMaxCondTemp &t = o.Calc.MaxCondTemp;
    t.PaperOilPressure = ui->PaperOilPressureSpinEdit->CorrectedValue();
    t.PaperOFSelfContained = ui->PaperOFSelfContainedSpinEdit->CorrectedValue();
    t.PaperMassIntGasPressure = ui->PaperMassIntGasPressureSpinEdit->CorrectedValue();
    t.PaperMassImpregnated = ui->PaperMassImpregnatedSpinEdit->CorrectedValue();
    t.PaperPreIntGasPressure = ui->PaperPreIntGasPressureSpinEdit->CorrectedValue();
    t.PaperExternalGasPressure = ui->PaperExternalGasPressureSpinEdit->CorrectedValue();
    t.Rubber = ui->RubberSpinEdit->CorrectedValue();
    t.ButylRubber = ui->ButylRubberSpinEdit->CorrectedValue();
    t.EPR = ui->EPRSpinEdit->CorrectedValue();
    t.PVC = ui->PVCSpinEdit->CorrectedValue();
    t.PE = ui->PESpinEdit->CorrectedValue();
    t.XLPEFilled = ui->XLPEFilledSpinEdit->CorrectedValue();
    t.XLPEUnfilled = ui->XLPEUnfilledSpinEdit->CorrectedValue();
    t.PPL = ui->PPLSpinEdit->CorrectedValue();
    t.Polychloroprene = ui->PolychloropreneSpinEdit->CorrectedValue();
    t.HTPE = ui->HTPESpinEdit->CorrectedValue();

    o.Plot_MargeBoven = boven;
    o.Plot_MargeOnder = onder;
    o.Plot_MargeLinks = links;
    o.Plot_MargeRechts = rechts;
    o.Plot_BinnenMarge = ui->BinnenMargeSpinEdit->CorrectedValue();
    o.Plot_KleurMode = ui->KleurModeComboBox->currentIndex();
    o.Plot_AutoOrientatie = ui->AutoOrientatieCheckBox->isChecked();
    o.Plot_Dikker = ui->DikkerCheckBox->isChecked();
    o.Plot_Footer = ui->FooterCheckBox->isChecked();
    o.Plot_Footer_Breedte = footerBreedte;
    o.Plot_Footer_BreedteOpHoogte = ui->PlotFooterBreedteOpHoogteSpinEdit->CorrectedValue();
    QComboBox *inhoud[] = {ui->FooterItem1InhoudComboBox, ui->FooterItem2InhoudComboBox,
                           ui->FooterItem3InhoudComboBox, ui->FooterItem4InhoudComboBox,
                           ui->FooterItem5InhoudComboBox};
    for (int n = 1; n <= 5; ++n) {
        o.Plot_Footer_Item_Breedte[n] = itemBreedte[n - 1];
        o.Plot_Footer_Item_Inhoud[n] = inhoud[n - 1]->currentIndex();
        o.Plot_Footer_Item_TekstGrootte[n] = itemGrootte[n - 1];
        o.Plot_Footer_Item_FileNaam[n] =
            S(m_footerFileEdits[static_cast<std::size_t>(n - 1)]->text());
    }

    m_typeItemsChanged = GlobalOptions && TypeFilesChanged(o, *GlobalOptions);
    m_defaultObjectsChanged = false;
    if (GlobalOptions)
        CopyOptions(o, *GlobalOptions);
    QGuiApplication::restoreOverrideCursor();
    accept();
}

} // namespace kelvo
