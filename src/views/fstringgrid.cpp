/*
 * Shows a TTabel as a grid in which the user can copy, sort, filter, delete, save and export, and
 * pick the objects behind rows. Prepare turns the table into a grid held by the model and resets
 * the results of the previous one; ShowTabel does this and then runs the dialog. The actions
 * change that grid through the model and afterwards call Refresh or emit dataChanged to update the
 * view. View rows and grid rows can differ under a filter, so work on selected rows translates
 * them with GridRow. DoubleClicked and Selected hold the picked objects until the next Prepare.
 */
#include "views/fstringgrid.h"

#include "base/utils.h"
#include "dialogs/qtext.h"
#include "reports/exporteren.h"
#include "ui_fstringgrid.h"
#include "views/fmemo.h"
#include "views/tabelview.h"
#include "views/viewports.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

namespace kelvo {

namespace {

// Hourglass for the life of the object.
struct Hourglass {
    // Override cursors form a stack in Qt, so nested hourglasses are fine as long as each push has
    // its pop.
    Hourglass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for one override, so copying is ruled out.
    Hourglass(const Hourglass &) = delete;
    Hourglass &operator=(const Hourglass &) = delete;
};

} // namespace

TStringGridForm::TStringGridForm(QWidget *parent)
    : KelvoDialog(parent), ui(std::make_unique<Ui::TStringGridForm>())
{
    setObjectName(QStringLiteral("StringGridForm"));
    ui->setupUi(this);
    setSizeGripEnabled(true);
    ui->Beschrijving->setFont(MonoFont(9));
    m_model = new TabelModel(this);
    m_view = new TabelView(*m_model, ui->GridPlace);
    ui->GridPlaceLayout->addWidget(m_view);
    // Needs m_view for the copy shortcut and the context menu, and has to precede SetTexts, which
    // looks the actions up by name and uses them without a null check.
    CreateActions();
    SetTexts();
    connect(ui->SluitenButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->SelecterenButton, &QPushButton::clicked, this, &TStringGridForm::Selecteren);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &TStringGridForm::CellDoubleClicked);
    connect(m_view->Header(), &TabelHeader::SortRequested, this, &TStringGridForm::SortByColumn);
    connect(m_view->Header(), &TabelHeader::FilterRequested, this,
            &TStringGridForm::ShowFilterList);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TStringGridForm::UpdateSortActions);
    // A reset clears the selection without a selectionChanged signal, so the sort actions are
    // brought up to date here. The connection is made again in case the view has a new selection
    // model; UniqueConnection prevents a double one when it is still the same.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TStringGridForm::UpdateSortActions, Qt::UniqueConnection);
        UpdateSortActions();
    });
}

TStringGridForm::~TStringGridForm() = default;

void TStringGridForm::CreateActions()
{
    // The object name is the key by which Action finds the action again. A name changed here has
    // to change in SetTexts and in the other lookups too, or they get null.
    const auto make = [this](const char *name, const std::function<void()> &run) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    QAction *kopieren = make("Kopieren", [this] { Kopieren(); });
    kopieren->setShortcut(QKeySequence::Copy);
    // Ctrl+C works while the focus is in a widget that holds this action, such as the table, so a
    // press in the description is not taken by it.
    kopieren->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_view->addAction(kopieren);
    QAction *sorteren = make("Sorteren", [this] { Sorteren(); });
    QAction *kolomSorteren = make("KolomSorteren", [this] { KolomSorteren(); });
    // The callback is empty because make passes no checked state; the connection below receives
    // the new state and picks FilterAan or FilterUit by it.
    QAction *filter = make("Filter", [] {});
    filter->setCheckable(true);
    connect(filter, &QAction::triggered, this, [this](bool on) {
        if (on) {
            FilterAan();
        } else {
            FilterUit();
        }
    });
    QAction *filterAan = make("FilterAan", [this] { FilterAan(); });
    QAction *filterUit = make("FilterUit", [this] { FilterUit(); });
    QAction *allesKopieren = make("AllesKopieren", [this] { AllesKopieren(); });
    QAction *alsTekst = make("AlsTekstTonen", [this] { AlsTekstTonen(); });
    QAction *opslaan = make("OpslaanAls", [this] { OpslaanAls(); });
    QAction *exporteren = make("Exporteren", [this] { Exporteren(); });
    QAction *rijen = make("VerwijderRijen", [this] { VerwijderRijen(); });
    QAction *kolommen = make("VerwijderKolommen", [this] { VerwijderKolommen(); });

    // The two submenus serve both the context menu and the toolbar buttons. Since the same action
    // objects appear in both places, a text or enabled state set once holds for both.
    m_allesMenu = new QMenu(this);
    m_allesMenu->addActions({allesKopieren, alsTekst, opslaan, exporteren});
    m_verwijderenMenu = new QMenu(this);
    m_verwijderenMenu->addActions({rijen, kolommen});

    m_contextMenu = new QMenu(this);
    m_contextMenu->addActions({kopieren, sorteren, kolomSorteren});
    m_contextMenu->addSeparator();
    m_contextMenu->addActions({filterAan, filterUit});
    m_contextMenu->addSeparator();
    m_contextMenu->addMenu(m_allesMenu);
    m_contextMenu->addMenu(m_verwijderenMenu);
    // The current cell can move without a selection change, and Selection falls back on that cell,
    // so the states are worked out again just before the menu opens.
    connect(m_contextMenu, &QMenu::aboutToShow, this, &TStringGridForm::UpdateSortActions);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // For a scroll area the requested position is in viewport coordinates, so the viewport has
        // to do the mapping.
        m_contextMenu->popup(m_view->viewport()->mapToGlobal(at));
    });

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("GridToolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->addActions({kopieren, sorteren, kolomSorteren, filter});
    m_toolBar->addSeparator();
    m_allesButton = new QToolButton(m_toolBar);
    m_allesButton->setMenu(m_allesMenu);
    m_allesButton->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addWidget(m_allesButton);
    m_verwijderenButton = new QToolButton(m_toolBar);
    m_verwijderenButton->setMenu(m_verwijderenMenu);
    m_verwijderenButton->setPopupMode(QToolButton::InstantPopup);
    m_toolBar->addWidget(m_verwijderenButton);
    ui->StringGridLayout->insertWidget(1, m_toolBar);
}

void TStringGridForm::SetTexts()
{
    Action(QStringLiteral("Kopieren"))->setText(tr("Kopiëren"));
    Action(QStringLiteral("Sorteren"))->setText(tr("Sorteren"));
    Action(QStringLiteral("KolomSorteren"))->setText(tr("Kolom sorteren"));
    Action(QStringLiteral("Filter"))->setText(tr("Filter"));
    Action(QStringLiteral("FilterAan"))->setText(tr("Filter aan"));
    Action(QStringLiteral("FilterUit"))->setText(tr("Filter uit"));
    Action(QStringLiteral("AllesKopieren"))->setText(tr("Kopiëren"));
    Action(QStringLiteral("AlsTekstTonen"))->setText(tr("Als tekst tonen..."));
    Action(QStringLiteral("OpslaanAls"))->setText(tr("Opslaan als..."));
    Action(QStringLiteral("Exporteren"))->setText(tr("Exporteren..."));
    Action(QStringLiteral("VerwijderRijen"))->setText(tr("Rij(en)"));
    Action(QStringLiteral("VerwijderKolommen"))->setText(tr("Kolom(men)"));
    m_allesMenu->setTitle(tr("Alles"));
    m_verwijderenMenu->setTitle(tr("Verwijderen"));
    m_allesButton->setText(tr("Alles"));
    m_verwijderenButton->setText(tr("Verwijderen"));
}

void TStringGridForm::Retranslate()
{
    // retranslateUi would replace the title of the shown table by that of the form, so it is kept
    // and put back.
    const QString caption = windowTitle();
    ui->retranslateUi(this);
    setWindowTitle(caption);
    SetTexts();
}

QAction *TStringGridForm::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// A port that was set takes precedence; otherwise the default serves, so callers need no null
// check.
ViewPort &TStringGridForm::Port() const
{
    return m_viewPort != nullptr ? *m_viewPort : DefaultViewPort();
}

void TStringGridForm::Tell(MsgDlgType type, const QString &text)
{
    ShowMessage(Messages(), type, text, mb::OK);
}

bool TStringGridForm::DescriptionVisible() const
{
    // isHidden tells whether the widget itself was hidden, so the answer also holds before the
    // dialog is on screen, when isVisible would be false.
    return !ui->Beschrijving->isHidden();
}

int TStringGridForm::DescriptionHeight() const
{
    // Prepare fixes the height, which makes the maximum equal to the actual height. After a table
    // without description it still gives the earlier value.
    return ui->Beschrijving->maximumHeight();
}

bool TStringGridForm::SelecterenVisible() const
{
    return !ui->SelecterenButton->isHidden();
}

// Loads a table without running the dialog. The filter state is reset before the new grid goes in,
// and the first cell is chosen after it, as the model must hold the rows by then.
void TStringGridForm::Prepare(const TTabel &aTabel, int aHelpContext)
{
    Hourglass hourglass;
    setWindowTitle(Q(aTabel.Titel));
    ui->SelecterenButton->hide();
    ui->Beschrijving->clear();
    const std::size_t lines = aTabel.Beschrijving.size();
    ui->Beschrijving->setVisible(lines > 0);
    if (lines > 0) {
        QStringList text;
        for (const std::string &line : aTabel.Beschrijving) {
            text << Q(line);
        }
        ui->Beschrijving->setPlainText(text.join(QLatin1Char('\n')));
        const int height = lines > 9 ? 85 : 15 * static_cast<int>(lines) + 8;
        // The heights assume text lines of 15 pixels and grow with a larger font. Three lines give
        // 15 * 3 + 8 = 53; with a font height of 20 that becomes 53 * 20 / 15 = 70. The maximum
        // below keeps a smaller font from shrinking the box.
        const int scaled = height * ui->Beschrijving->fontMetrics().height() / 15;
        ui->Beschrijving->setFixedHeight(std::max(height, scaled));
    }
    m_view->Header()->SetFilterButtons(false);
    // setChecked emits toggled but not triggered, so this does not run FilterUit.
    Action(QStringLiteral("Filter"))->setChecked(false);
    m_model->SetGrid(BuildTabelGrid(aTabel));
    m_view->FitColumns();
    m_view->clearSelection();
    m_view->scrollToTop();
    if (m_model->rowCount() > 0 && m_model->columnCount() > 0) {
        // Gives copying and sorting a cell to work on from the start. An empty table has none, and
        // Selection then returns nothing.
        m_view->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                  QItemSelectionModel::ClearAndSelect);
    }
    // The button was hidden above and comes back only for a grid that has objects to select.
    if (m_model->Grid().AnyObject()) {
        ui->SelecterenButton->show();
    }
    // Results of an earlier table must not pass for a choice made in this one.
    DoubleClicked = nullptr;
    Selected.clear();
    // A table without a help context of its own has the help of the table window.
    setProperty(HelpContextProperty, aHelpContext != 0 ? aHelpContext : 201);
    UpdateSortActions();
}

void TStringGridForm::ShowTabel(const TTabel &aTabel, int aHelpContext)
{
    Prepare(aTabel, aHelpContext);
    exec();
    ui->Beschrijving->clear();
}

void TStringGridForm::showEvent(QShowEvent *event)
{
    KelvoDialog::showEvent(event);
    if (!event->spontaneous()) {
        ui->SluitenButton->setFocus();
        UpdateSortActions();
    }
}

// Gives the selected block in view rows and columns, both ends included. With an empty selection
// the current cell counts as a block of one, and without a current cell there is no block. Of a
// selection in several parts, the first range alone is used.
std::optional<TStringGridForm::Range> TStringGridForm::Selection() const
{
    const QItemSelection selection = m_view->selectionModel()->selection();
    if (selection.isEmpty()) {
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid()) {
            return std::nullopt;
        }
        return Range{current.row(), current.column(), current.row(), current.column()};
    }
    const QItemSelectionRange &range = selection.first();
    return Range{range.top(), range.left(), range.bottom(), range.right()};
}

void TStringGridForm::UpdateSortActions()
{
    const std::optional<Range> r = Selection();
    const bool oneColumn = r && r->Col1 == r->Col2;
    // Sorting a block takes one column and at least two rows, sorting a column just the one
    // column. Rows 2 to 5 of column 1 enable both; a single cell enables the column sort alone.
    // Without a block oneColumn is false, which also keeps r from being read.
    Action(QStringLiteral("Sorteren"))->setEnabled(oneColumn && r->Row2 > r->Row1);
    Action(QStringLiteral("KolomSorteren"))->setEnabled(oneColumn);
}

void TStringGridForm::Kopieren()
{
    const std::optional<Range> r = Selection();
    if (!r) {
        return;
    }
    QStringList rows;
    // Rows are copied one at a time, since neighbours in the view may lie apart in the grid. If
    // view rows 0 and 1 are grid rows 2 and 5, one call for 2 to 5 would also span the rows
    // between them.
    for (std::int32_t row = r->Row1; row <= r->Row2; ++row) {
        const std::int32_t g = m_model->GridRow(row);
        rows << Q(TabelCopyText(m_model->Grid(), g, r->Col1, g, r->Col2));
    }
    QGuiApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
}

void TStringGridForm::Sorteren()
{
    const std::optional<Range> r = Selection();
    if (!r || r->Col1 != r->Col2 || r->Row2 <= r->Row1) {
        return;
    }
    Hourglass hourglass;
    std::vector<std::int32_t> rows;
    for (std::int32_t row = r->Row1; row <= r->Row2; ++row) {
        // The sort gets the grid numbers of the selected view rows, so it is told exactly which
        // rows take part.
        rows.push_back(m_model->GridRow(row));
    }
    SortTabelRows(m_model->Grid(), r->Col1, rows);
    // Unlike a model reset, dataChanged leaves the selection in place. It covers the full width of
    // the block, not just the column that was sorted on.
    emit m_model->dataChanged(m_model->index(r->Row1, 0),
                              m_model->index(r->Row2, m_model->columnCount() - 1));
}

void TStringGridForm::KolomSorteren()
{
    if (const std::optional<Range> r = Selection(); r && r->Col1 == r->Col2) {
        SortByColumn(r->Col1);
    }
}

// Reached both from a click in the header and from KolomSorteren, which passes the column of the
// selection.
void TStringGridForm::SortByColumn(int column)
{
    Hourglass hourglass;
    SortTabelColumn(m_model->Grid(), column);
    m_model->Refresh();
}

void TStringGridForm::FilterAan()
{
    m_view->Header()->SetFilterButtons(true);
    // The frozen view has a header of its own, which needs the buttons as well. The cast gives
    // null for another kind of header, which is then left alone.
    if (auto *frozen = qobject_cast<TabelHeader *>(m_view->FrozenView()->horizontalHeader())) {
        frozen->SetFilterButtons(true);
    }
    Action(QStringLiteral("Filter"))->setChecked(true);
}

void TStringGridForm::FilterUit()
{
    m_view->Header()->SetFilterButtons(false);
    if (auto *frozen = qobject_cast<TabelHeader *>(m_view->FrozenView()->horizontalHeader())) {
        frozen->SetFilterButtons(false);
    }
    Action(QStringLiteral("Filter"))->setChecked(false);
    // Removing the buttons does not undo the filters themselves; they are cleared in the grid, and
    // Refresh then brings the view in line with it.
    ClearTabelFilters(m_model->Grid());
    m_model->Refresh();
}

void TStringGridForm::ShowFilterList(int column, QPoint at)
{
    QMenu menu(this);
    QAction *all = menu.addAction(tr("(All)"));
    all->setData(QString());
    menu.addSeparator();
    for (const std::string &value : TabelColumnValues(m_model->Grid(), column)) {
        QAction *action = menu.addAction(value.empty() ? tr("(leeg)") : Q(value));
        // The value travels as data because the shown text may differ from it: an empty value is
        // shown as a translated word.
        action->setData(Q(value));
    }
    QAction *chosen = menu.exec(at);
    // Closing the list without a choice keeps the present filter.
    if (chosen == nullptr) {
        return;
    }
    const QString value = chosen->data().toString();
    if (chosen == all) {
        SetTabelFilter(m_model->Grid(), column, std::string());
    } else {
        SetTabelFilter(m_model->Grid(), column, value.toStdString());
    }
    m_model->Refresh();
}

void TStringGridForm::AllesKopieren()
{
    const TabelGrid &grid = m_model->Grid();
    // Both ends are inclusive, hence the minus one on the counts.
    QGuiApplication::clipboard()->setText(
        Q(TabelCopyText(grid, 0, 0, grid.RowCount() - 1, grid.Columns() - 1)));
}

void TStringGridForm::AlsTekstTonen()
{
    const TStringList lines = TabelAlignedText(m_model->Grid(), m_view->ColumnWidths());
    m_memo.Get().ShowStringList(windowTitle(), lines);
}

void TStringGridForm::OpslaanAls()
{
    int filter = 0;
    const QString file = Port().ChooseSaveFile(this, tr("Opslaan"), {tr("Tekstbestand (*.txt)")},
                                               QStringLiteral("txt"), filter);
    // Without a file name nothing is written and no message appears.
    if (file.isEmpty()) {
        return;
    }
    std::string reason;
    if (!SaveTabelText(m_model->Grid(), file.toStdString(), reason)) {
        Tell(
            MsgDlgType::Error,
            Q(WithReason(
                (tr("Fout bij opslaan") + QLatin1Char(' ') + file + QLatin1Char('.')).toStdString(),
                reason)));
    }
}

void TStringGridForm::Exporteren()
{
    std::string file;
    std::string reason;
    {
        // The inner block ends the hourglass before a message opens, so the user does not answer
        // it under a wait cursor.
        Hourglass hourglass;
        ExportTabel(m_model->Grid(), windowTitle().toStdString(), ExportFolder(),
                    m_clock ? m_clock() : LocalNow(), file, reason);
    }
    // An empty file name is the sign that the export failed; reason then goes into the message.
    if (file.empty()) {
        Tell(MsgDlgType::Error,
             Q(WithReason(tr("Het exportbestand is niet opgeslagen.").toStdString(), reason)));
        return;
    }
    OpenSavedFile(
        Messages(), [this](const std::string &path) { return Port().OpenDocument(Q(path)); }, file,
        tr("Het exportbestand is opgeslagen als").toStdString(), 0, ExportFolderNote(file));
}

void TStringGridForm::VerwijderRijen()
{
    const std::optional<Range> r = Selection();
    if (!r) {
        return;
    }
    // Each view row is a grid row of its own (filters may hide the rows between).
    for (std::int32_t row = r->Row2; row >= r->Row1; --row) {
        const std::int32_t g = m_model->GridRow(row);
        DeleteTabelRows(m_model->Grid(), g, g);
    }
    m_model->Refresh();
}

void TStringGridForm::VerwijderKolommen()
{
    const std::optional<Range> r = Selection();
    if (!r) {
        return;
    }
    // The widths are read before the deletion, while they still match the old columns, and put
    // back after Refresh.
    std::vector<std::int32_t> widths = m_view->ColumnWidths();
    DeleteTabelColumns(m_model->Grid(), r->Col1, r->Col2);
    // The end of erase is exclusive, so one is added to the inclusive Col2. Deleting columns 1 and
    // 2 of five erases positions 1 up to 3 and leaves three widths.
    widths.erase(widths.begin() + r->Col1, widths.begin() + r->Col2 + 1);
    m_model->Refresh();
    for (std::size_t col = 0; col < widths.size(); ++col) {
        m_view->setColumnWidth(static_cast<int>(col), widths[col]);
    }
    m_view->UpdateFrozen();
}

// A row without an object ignores the double click and the dialog stays open.
void TStringGridForm::CellDoubleClicked(const QModelIndex &index)
{
    TZelmarObject *object = m_model->RowObject(index.row());
    if (object != nullptr) {
        DoubleClicked = object;
        accept();
    }
}

void TStringGridForm::Selecteren()
{
    if (const std::optional<Range> r = Selection()) {
        for (std::int32_t row = r->Row1; row <= r->Row2; ++row) {
            // RowObject takes the view row, so no translation with GridRow is needed. Rows without
            // an object are passed over, which can leave Selected empty although the dialog is
            // accepted.
            if (TZelmarObject *object = m_model->RowObject(row)) {
                Selected.push_back(object);
            }
        }
    }
    accept();
}

} // namespace kelvo
