/*
 * Connects the name and value grid of the base form to two actions on the current row, opening its
 * target and choosing a file for it. The button and the context menu entry of each action lead to
 * the same method, which reads and writes the row through Rows().
 */
#include "dialogs/fhyperlink.h"

#include "dialoglogic/bijzonderheden.h"
#include "dialogs/ganaar.h"
#include "ui_fhyperlink.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

namespace kelvo {

THyperlinkForm::THyperlinkForm(QWidget *parent)
    : TNaamWaardeForm(parent), ui(std::make_unique<Ui::THyperlinkForm>())
{
    ui->setupUi(this);
    InitList(ui->HyperlinkGrid, ui->ButtonBox);
    Rows().EnableZoom();
    m_popup = new QMenu(this);
    m_popup->addAction(ui->PMGaNaar);
    m_popup->addAction(ui->PMBladeren);
    connect(ui->PMGaNaar, &QAction::triggered, this, &THyperlinkForm::MGoClick);
    connect(ui->PMBladeren, &QAction::triggered, this, &THyperlinkForm::MBrowseClick);
    connect(ui->GaNaarButton, &QPushButton::clicked, this, &THyperlinkForm::MGoClick);
    connect(ui->BladerenButton, &QPushButton::clicked, this, &THyperlinkForm::MBrowseClick);
    connect(ui->HyperlinkGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) {
                // A scroll area reports this point in viewport coordinates; mapping it from the
                // grid itself would shift the menu by the headers.
                m_popup->popup(ui->HyperlinkGrid->viewport()->mapToGlobal(at));
            });
}

THyperlinkForm::~THyperlinkForm() = default;

void THyperlinkForm::Retranslate()
{
    ui->retranslateUi(this);
}

void THyperlinkForm::MGoClick()
{
    const QString target = Rows().CurrentValue();
    if (target.isEmpty()) {
        return;
    }
    // As typed: the hyperlinks name their targets in full, without variables.
    OpenGaNaarDoel(this, BepaalGaNaarDoel(Substitutie{target.toStdString(), false}, {}));
}

void THyperlinkForm::MBrowseClick()
{
    const QString target = Rows().CurrentValue();
    const QFileInfo info(target);
    // For a target "/docs/a.pdf" the file dialog gets folder "/docs" and file name "a.pdf".
    const QString folder = target.isEmpty() ? QString() : info.path();
    const QString chosen = Desktop().ChooseOpenFile(this, tr("Selecteer bestand"), folder,
                                                    info.fileName(), tr("Alle bestanden (*)"));
    // An empty answer means no file was chosen, and the row keeps its target.
    if (!chosen.isEmpty()) {
        Rows().SetCurrentValue(chosen);
    }
}

} // namespace kelvo
