#include "dialogs/fhyperlink.h"

#include "dialoglogic/bijzonderheden.h"
#include "dialogs/ganaar.h"
#include "dialogs/naamwaardegrid.h"
#include "ui_fhyperlink.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

namespace kelvo {

THyperlinkForm::THyperlinkForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::THyperlinkForm>())
{
    ui->setupUi(this);
    InitButtons(ui->ButtonBox);
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, [this] {
        SetModalResult(mrOk);
        accept();
    });
    m_rows = new NaamWaardeGrid(ui->HyperlinkGrid);
    m_rows->EnableZoom();
    m_popup = new QMenu(this);
    m_popup->addAction(ui->PMGaNaar);
    m_popup->addAction(ui->PMBladeren);
    connect(ui->PMGaNaar, &QAction::triggered, this, &THyperlinkForm::MGoClick);
    connect(ui->PMBladeren, &QAction::triggered, this, &THyperlinkForm::MBrowseClick);
    connect(ui->GaNaarButton, &QPushButton::clicked, this, &THyperlinkForm::MGoClick);
    connect(ui->BladerenButton, &QPushButton::clicked, this, &THyperlinkForm::MBrowseClick);
    connect(ui->HyperlinkGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) {
                m_popup->popup(ui->HyperlinkGrid->viewport()->mapToGlobal(at));
            });
}

THyperlinkForm::~THyperlinkForm() = default;

QTableWidget *THyperlinkForm::Grid() const
{
    return ui->HyperlinkGrid;
}

void THyperlinkForm::Retranslate()
{
    ui->retranslateUi(this);
}

void THyperlinkForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (QPushButton *ok = ui->ButtonBox->button(QDialogButtonBox::Ok)) {
        ok->setFocus();
    }
}

bool THyperlinkForm::EditStringList(TStringList &aStringList)
{
    return m_rows->EditModally(*this, aStringList);
}

void THyperlinkForm::MGoClick()
{
    const QString target = m_rows->CurrentValue();
    if (target.isEmpty()) {
        return;
    }
    // As typed: the hyperlinks name their targets in full, without variables.
    OpenGaNaarDoel(this, BepaalGaNaarDoel(Substitutie{target.toStdString(), false}, {}));
}

void THyperlinkForm::MBrowseClick()
{
    const QString target = m_rows->CurrentValue();
    const QFileInfo info(target);
    const QString folder = target.isEmpty() ? QString() : info.path();
    const QString chosen = Desktop().ChooseOpenFile(this, tr("Selecteer bestand"), folder,
                                                    info.fileName(), tr("Alle bestanden (*)"));
    if (!chosen.isEmpty()) {
        m_rows->SetCurrentValue(chosen);
    }
}

} // namespace kelvo
