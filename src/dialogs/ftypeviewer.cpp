#include "dialogs/ftypeviewer.h"

#include "base/messageport.h"
#include "dialogs/qtext.h"
#include "dialogs/typedownload.h"
#include "dialogs/typetabellen.h"
#include "editing/locationports.h"
#include "reports/exporteren.h"
#include "reports/kabeltypeexport.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"
#include "ui_ftypeviewer.h"

#include <algorithm>
#include <array>

#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QShowEvent>

namespace kelvo {

namespace {

// The hourglass while a step runs.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

void ShowSortIndicator(QTableView *view, std::int32_t code)
{
    QHeaderView *header = view->horizontalHeader();
    header->setSortIndicatorShown(code > 0);
    if (code > 0) {
        header->setSortIndicator((code - 1) / 2,
                                 code % 2 == 1 ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
}

// Where a table stood: its current cell, whether that row was chosen, and its scroll position.
struct TableViewState {
    int Row = -1;
    int Column = -1;
    bool Selected = false;
    int Horizontal = 0;
    int Vertical = 0;
};

TableViewState SaveViewState(const QTableView *view)
{
    const QModelIndex current = view->currentIndex();
    return {current.row(), current.column(),
            current.isValid() && view->selectionModel()->isRowSelected(current.row(), {}),
            view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()};
}

void RestoreViewState(QTableView *view, const TableViewState &state)
{
    const QModelIndex current = view->model()->index(state.Row, state.Column);
    if (current.isValid()) {
        view->selectionModel()->setCurrentIndex(current, state.Selected
                                                             ? QItemSelectionModel::ClearAndSelect |
                                                                   QItemSelectionModel::Rows
                                                             : QItemSelectionModel::NoUpdate);
    }
    view->horizontalScrollBar()->setValue(state.Horizontal);
    view->verticalScrollBar()->setValue(state.Vertical);
}

} // namespace

void TTypeViewForm::FitColumnsToCaptions()
{
    // Every caption readable and room for an ordinary number; the name columns as wide as a
    // long type name.
    for (QTableView *view : {ui->KabeltypeListView, ui->PatroonTypeListView}) {
        QHeaderView *header = view->horizontalHeader();
        const int getal = view->fontMetrics().horizontalAdvance(QStringLiteral("123456.789")) + 12;
        for (int c = 1; c < header->count(); ++c) {
            header->resizeSection(c, std::max(header->sectionSizeHint(c), getal));
        }
    }
    ui->KabeltypeListView->horizontalHeader()->resizeSection(0, 250);
    ui->PatroonTypeListView->horizontalHeader()->resizeSection(0, 200);
}

TTypeViewForm::TTypeViewForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TTypeViewForm>())
{
    ui->setupUi(this);
    m_kabeltypen = new KabeltypeTabelModel(this);
    m_patroonTypen = new PatroonTypeTabelModel(this);
    ui->KabeltypeListView->setModel(m_kabeltypen);
    ui->PatroonTypeListView->setModel(m_patroonTypen);
    for (QTableView *view : {ui->KabeltypeListView, ui->PatroonTypeListView}) {
        view->verticalHeader()->setVisible(false);
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->horizontalHeader()->setSectionsClickable(true);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->setSortIndicatorShown(false);
    }
    FitColumnsToCaptions();
    connect(ui->KabeltypeListView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TTypeViewForm::KabeltypeListViewColumnClick);
    connect(ui->PatroonTypeListView->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TTypeViewForm::PatroonTypeListViewColumnClick);
    connect(ui->TypesComboBox, &QComboBox::activated, this, &TTypeViewForm::TypesComboBoxClick);
    connect(ui->ExportButton, &QPushButton::clicked, this, &TTypeViewForm::ExportButtonClick);
    connect(ui->InlezenButton, &QPushButton::clicked, this, &TTypeViewForm::InlezenButtonClick);
    connect(ui->ControlerenButton, &QPushButton::clicked, this,
            &TTypeViewForm::ControlerenButtonClick);
    connect(ui->AutosizeButton, &QPushButton::clicked, this, &TTypeViewForm::AutosizeButtonClick);
    connect(ui->CloseButton, &QPushButton::clicked, this, &TTypeViewForm::reject);
}

TTypeViewForm::~TTypeViewForm() = default;

void TTypeViewForm::AddNetwerk(const std::string &caption, TNetwerk *netwerk)
{
    Netwerken.push_back({caption, netwerk});
}

int TTypeViewForm::ShowModal()
{
    return exec() == QDialog::Accepted ? mrOk : mrCancel;
}

void TTypeViewForm::Retranslate()
{
    ui->retranslateUi(this);
    if (!m_keuzes.empty()) {
        m_keuzes = TypeKeuzes(GelezenTypen, Netwerken);
        for (int i = 0; i < ui->TypesComboBox->count() && i < static_cast<int>(m_keuzes.size());
             ++i) {
            ui->TypesComboBox->setItemText(i, Q(m_keuzes[static_cast<std::size_t>(i)].Tekst));
        }
        setWindowTitle(tr("Type-viewer") + QStringLiteral(" (") + ui->TypesComboBox->currentText() +
                       QStringLiteral(")"));
    }
    m_kabeltypen->headerDataChanged(Qt::Horizontal, 0, KabeltypeKolomCount - 1);
    m_patroonTypen->headerDataChanged(Qt::Horizontal, 0, PatroonTypeKolomCount - 1);
    FitColumnsToCaptions();
}

void TTypeViewForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TTypeViewForm::hideEvent(QHideEvent *event)
{
    KelvoDialog::hideEvent(event);
    if (!event->spontaneous()) {
        // The locations may close once the viewer is gone: nothing of theirs stays listed.
        ClearTypeLists();
        Netwerken.clear();
        m_keuzes.clear();
        ui->TypesComboBox->clear();
    }
}

void TTypeViewForm::FormShow()
{
    m_keuzes = TypeKeuzes(GelezenTypen, Netwerken);
    ui->TypesComboBox->clear();
    for (const TypeKeuze &keuze : m_keuzes) {
        ui->TypesComboBox->addItem(Q(keuze.Tekst));
    }
    ui->TypesComboBox->setCurrentIndex(0);
    TypesComboBoxClick(0);
    ui->CloseButton->setFocus();
}

void TTypeViewForm::ClearTypeLists()
{
    m_kabeltypen->SetTypes(nullptr, GelezenTypen);
    m_patroonTypen->SetTypes(nullptr);
    m_lijsten.Kabeltypen.clear();
    m_lijsten.PatroonTypen.clear();
}

void TTypeViewForm::TypesComboBoxClick(int index)
{
    if (index < 0 || index >= static_cast<int>(m_keuzes.size())) {
        return;
    }
    const WaitCursor wait;
    ClearTypeLists();
    const TypeKeuze &keuze = m_keuzes[static_cast<std::size_t>(index)];
    CollectTypes(keuze, Netwerken, m_lijsten);
    setWindowTitle(tr("Type-viewer") + QStringLiteral(" (") + Q(keuze.Tekst) + QStringLiteral(")"));
    FillTypeLists();
    ui->InlezenButton->setEnabled(keuze.Soort == TypeKeuzeSoort::Library);
}

void TTypeViewForm::FillTypeLists()
{
    m_kabeltypen->SetTypes(&m_lijsten.Kabeltypen, GelezenTypen);
    m_patroonTypen->SetTypes(&m_lijsten.PatroonTypen);
    const int kabelTab = ui->PageControl->indexOf(ui->KabeltypeTab);
    const int patroonTab = ui->PageControl->indexOf(ui->PatroonTypeTab);
    const bool kabels = !m_lijsten.Kabeltypen.empty();
    const bool patronen = !m_lijsten.PatroonTypen.empty();
    ui->PageControl->setTabVisible(kabelTab, kabels);
    ui->PageControl->setTabVisible(patroonTab, patronen);
    if (!kabels && patronen) {
        ui->PageControl->setCurrentIndex(patroonTab);
    } else if (kabels && !patronen) {
        ui->PageControl->setCurrentIndex(kabelTab);
    }
}

void TTypeViewForm::KabeltypeListViewColumnClick(int column)
{
    m_kabeltypeSort = VolgendeSortCode(m_kabeltypeSort, column);
    SorteerKabeltypen(m_lijsten.Kabeltypen, m_kabeltypeSort);
    m_kabeltypen->Refresh();
    ShowSortIndicator(ui->KabeltypeListView, m_kabeltypeSort);
}

void TTypeViewForm::PatroonTypeListViewColumnClick(int column)
{
    m_patroontypeSort = VolgendeSortCode(m_patroontypeSort, column);
    SorteerPatroonTypen(m_lijsten.PatroonTypen, m_patroontypeSort);
    m_patroonTypen->Refresh();
    ShowSortIndicator(ui->PatroonTypeListView, m_patroontypeSort);
}

void TTypeViewForm::AutosizeButtonClick()
{
    const WaitCursor wait;
    QTableView *view = ui->PageControl->currentWidget() == ui->PatroonTypeTab
                           ? ui->PatroonTypeListView
                           : ui->KabeltypeListView;
    view->resizeColumnsToContents();
}

void TTypeViewForm::InlezenButtonClick()
{
    TStringList messages;
    std::string file1;
    std::string file2;
    FindTypeFiles(file1, file2);
    // Workbooks at a web address first, with their progress; the library and the lists stay as
    // they are meanwhile, and stay so when the user cancels.
    TypeWorkbookDownloads downloads(this);
    const FetchedTypeWorkbooks fetched = downloads.FetchAhead(file1, file2);
    if (fetched.Cancelled) {
        ShowMessage(Messages(), MsgDlgType::Information, Q(TypeDownloadCancelledText()), mb::OK,
                    32);
        return;
    }
    {
        const WaitCursor wait;
        // A read that fails keeps a library that holds types (ReadTypeFiles); the tables then
        // stay as they were, in their order, with their chosen row and scroll position.
        const bool hadTypes = !KabeltypeLibrary.empty() || !PatroonTypeLibrary.empty();
        const std::array<TableViewState, 2> states = {SaveViewState(ui->KabeltypeListView),
                                                      SaveViewState(ui->PatroonTypeListView)};
        // The tables let go of the library while it is read: its types may be replaced.
        m_kabeltypen->SetTypes(nullptr, GelezenTypen);
        m_patroonTypen->SetTypes(nullptr);
        const bool read = ReadTypeFiles(file1, file2, messages, fetched.Fetch);
        if (!read && hadTypes) {
            FillTypeLists();
            RestoreViewState(ui->KabeltypeListView, states[0]);
            RestoreViewState(ui->PatroonTypeListView, states[1]);
        } else {
            ClearTypeLists();
            m_keuzes.front().Tekst = LibraryKeuzeTekst(GelezenTypen);
            ui->TypesComboBox->setItemText(0, Q(m_keuzes.front().Tekst));
            ui->TypesComboBox->setCurrentIndex(0);
            TypesComboBoxClick(0);
        }
    }
    ShowMessageList(Messages(), messages, MsgDlgType::Warning, mb::OK, 32);
}

void TTypeViewForm::ExportButtonClick()
{
    std::string file;
    std::string reason;
    {
        const WaitCursor wait;
        ExportKabeltypen(m_lijsten.Kabeltypen, file, reason);
    }
    if (file.empty()) {
        ShowMessage(Messages(), MsgDlgType::Error,
                    tr("Het typenbestand is niet opgeslagen.") + QLatin1Char('\n') + Q(reason),
                    mb::OK, 32);
        return;
    }
    OpenSavedFile(
        Messages(), [this](const std::string &path) { return Desktop().Open(Q(path)); }, file,
        tr("Het typenbestand is opgeslagen als").toStdString(), 32, ExportFolderNote(file));
}

void TTypeViewForm::ControlerenButtonClick()
{
    TStringList fouten;
    {
        const WaitCursor wait;
        fouten = ControleerTypen(m_lijsten);
    }
    if (fouten.empty()) {
        ShowMessage(Messages(), MsgDlgType::Information, tr("Geen fouten in types."), mb::OK, 32);
    } else if (m_textViewer != nullptr) {
        m_textViewer->ShowStringList(tr("Fouten in types").toStdString(), fouten);
    } else {
        ShowMessageList(Messages(), fouten, MsgDlgType::Warning, mb::OK, 32);
    }
}

} // namespace kelvo
