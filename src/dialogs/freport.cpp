/*
 * Lets the user build, per object kind, the ordered list of attributes of a report definition. A
 * click in the object tree stores the rows of the old kind, sets m_code and lets ShowEdits show
 * the matching attribute tree and fill the list box from the stored numbers. The buttons change
 * just the list box and the marks; StoreEdits later turns the rows back into numbers. Tree items
 * and rows hold plain pointers to nodes owned by m_catalogues, so those nodes must outlive them.
 */
#include "dialogs/freport.h"

#include "ui_freport.h"

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

namespace kelvo {

namespace {

// Kept apart from Qt::UserRole, which already holds the node pointer in the attribute trees and
// the kind code in the object tree.
constexpr int MarkRole = Qt::UserRole + 1;

// The names of the attribute trees, in the order of ReportObjectKinds.
constexpr const char *TreeNames[] = {
    "CircuitTreeView", "VerbindingTreeView", "GedragTreeView",   "GroeiTreeView",
    "PatroonTreeView", "TekstTreeView",      "BuisbankTreeView",
};
// Names, kinds, catalogues and trees are matched by index, so a kind added without a tree name
// stops the build here.
static_assert(std::size(TreeNames) == std::size(ReportObjectKinds));

// The catalogue codes the object tree offers: the kinds that have a catalogue.
constexpr std::int32_t ComponentCodes[] = {12, 61};

// Gives null for a null item and also for an item without stored data, since an empty value
// converts to 0.
const TAttribuutNode *NodeOf(const QTreeWidgetItem *item)
{
    return item == nullptr ? nullptr
                           : reinterpret_cast<const TAttribuutNode *>(
                                 item->data(0, Qt::UserRole).value<quintptr>());
}

const TAttribuutNode *NodeOf(const QListWidgetItem *item)
{
    return reinterpret_cast<const TAttribuutNode *>(item->data(Qt::UserRole).value<quintptr>());
}

// The pointer travels as an integer and carries no ownership; NodeOf turns it back into a node.
QVariant PointerData(const TAttribuutNode *node)
{
    return QVariant::fromValue(reinterpret_cast<quintptr>(node));
}

// With a null parent the nodes become roots of the tree; the recursion passes the new item as
// parent, so children hang below it.
void AddNodes(QTreeWidgetItem *parent, QTreeWidget *tree,
              const std::vector<std::unique_ptr<TAttribuutNode>> &nodes)
{
    for (const auto &node : nodes) {
        auto *item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, QString::fromStdString(node->Caption));
        item->setData(0, Qt::UserRole, PointerData(node.get()));
        AddNodes(item, tree, node->Children);
    }
}

// Every item of the tree, each root followed by its children.
std::vector<QTreeWidgetItem *> AllItems(const QTreeWidget *tree)
{
    // The result is in tree order, so attributes selected together are handed on in that order and
    // not in the order they were clicked.
    std::vector<QTreeWidgetItem *> items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *root = tree->topLevelItem(i);
        items.push_back(root);
        for (int j = 0; j < root->childCount(); ++j)
            items.push_back(root->child(j));
    }
    return items;
}

} // namespace

TReportForm::TReportForm(QWidget *parent)
    : DefinitionForm<TReport>(parent), ui(std::make_unique<Ui::TReportForm>())
{
    ui->setupUi(this);
    InitDefinitionControls(ui->TreeView, ui->NieuwButton, ui->VerwijderButton, ui->ButtonBox);

    auto *panel = new QVBoxLayout(ui->AttribuutPanel);
    panel->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < std::size(ReportObjectKinds); ++i) {
        auto *tree = new QTreeWidget(ui->AttribuutPanel);
        tree->setObjectName(QString::fromLatin1(TreeNames[i]));
        tree->setHeaderHidden(true);
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
        tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // A double click chooses the attribute, so it must not fold or unfold the item as well.
        tree->setExpandsOnDoubleClick(false);
        tree->hide();
        // When filling fails the tree stays empty but still takes its place, which keeps the
        // indexes of m_trees and m_catalogues equal.
        if (FillReportKindAttributes(ReportObjectKinds[i].Code, m_catalogues[i]))
            AddNodes(nullptr, tree, m_catalogues[i].Roots);
        // Testing the button keeps a double click from changing a definition for which ShowEdits
        // switched the buttons off.
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] {
            if (ui->SelecteerItemButton->isEnabled())
                SelecteerItemButtonClick();
        });
        panel->addWidget(tree);
        m_trees[i] = tree;
    }

    ui->ComponentTreeView->setHeaderHidden(true);
    ui->ComponentTreeView->setRootIsDecorated(false);
    ui->ComponentTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Items get just their code here; the caption is derived from it, so a language change can
    // renew the text without rebuilding the tree.
    for (const std::int32_t code : ComponentCodes) {
        auto *item = new QTreeWidgetItem(ui->ComponentTreeView);
        item->setData(0, Qt::UserRole, code);
    }
    CaptionComponentNodes();
    connect(ui->ComponentTreeView, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) {
                if (!m_choosingKind)
                    ComponentTreeViewChange(current);
            });

    connect(ui->SelecteerItemButton, &QPushButton::clicked, this,
            &TReportForm::SelecteerItemButtonClick);
    connect(ui->DeSelecteerItemButton, &QPushButton::clicked, this,
            &TReportForm::DeSelecteerItemButtonClick);
    connect(ui->ItemUpSpeedButton, &QToolButton::clicked, this,
            &TReportForm::ItemUpSpeedButtonClick);
    connect(ui->ItemDownSpeedButton, &QToolButton::clicked, this,
            &TReportForm::ItemDownSpeedButtonClick);
}

TReportForm::~TReportForm()
{
    // Rows and tree items go before the catalogues are cleared, so that no item is left pointing
    // at a freed node.
    ui->SelectedListBox->clear();
    for (QTreeWidget *tree : m_trees)
        tree->clear();
    for (TAttribuutNodes &nodes : m_catalogues)
        ClearAttribuutNodes(nodes);
}

// An item that was never marked has no value under MarkRole and counts as unmarked, as does null.
bool TReportForm::IsMarked(const QTreeWidgetItem *item)
{
    return item != nullptr && item->data(0, MarkRole).toBool();
}

void TReportForm::Retranslate()
{
    ui->retranslateUi(this);
    RetranslateDefinitionControls();
    CaptionComponentNodes();
}

void TReportForm::CaptionComponentNodes()
{
    for (int i = 0; i < ui->ComponentTreeView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->ComponentTreeView->topLevelItem(i);
        item->setText(0, QString::fromStdString(
                             ReportObjectKindCaption(item->data(0, Qt::UserRole).toInt())));
    }
}

void TReportForm::FormShowing()
{
    // Clearing the current item emits currentItemChanged; the flag keeps that from being handled
    // as a choice by the user.
    m_choosingKind = true;
    ui->ComponentTreeView->setCurrentItem(nullptr);
    ui->ComponentTreeView->clearSelection();
    m_choosingKind = false;
    m_code = 0;
    m_currentTree = nullptr;
}

// Returns a copy, empty both when no report is selected and when the report has no list for this
// code.
std::vector<std::int32_t> TReportForm::GetKindNumbers(int code) const
{
    TReport *selected = Selected();
    if (selected == nullptr)
        return {};
    const std::vector<std::int32_t> *numbers = ReportKindNumbers(Working(*selected), code);
    return numbers != nullptr ? *numbers : std::vector<std::int32_t>{};
}

// When no kind has the code m_code, all attribute trees are hidden and the list box stays empty.
void TReportForm::ShowEdits(TReport *report)
{
    ui->SelectedListBox->clear();
    m_currentTree = nullptr;
    const TAttribuutNodes *catalogue = nullptr;
    for (std::size_t i = 0; i < std::size(ReportObjectKinds); ++i) {
        const bool shown = ReportObjectKinds[i].Code == m_code;
        m_trees[i]->setVisible(shown);
        if (shown) {
            m_currentTree = m_trees[i];
            catalogue = &m_catalogues[i];
        }
    }
    if (m_currentTree != nullptr) {
        // The stored order becomes the row order. A number without a node in the catalogue gets no
        // row.
        for (const std::int32_t number : GetKindNumbers(m_code))
            if (const TAttribuutNode *node = FindAttribuutNode(*catalogue, number))
                AddChosen(*node);
        MarkAttributeNodes();
    }
    const bool editable = report != nullptr && !Working(*report).ReadOnly;
    for (QWidget *button : {static_cast<QWidget *>(ui->SelecteerItemButton),
                            static_cast<QWidget *>(ui->DeSelecteerItemButton),
                            static_cast<QWidget *>(ui->ItemUpSpeedButton),
                            static_cast<QWidget *>(ui->ItemDownSpeedButton)})
        button->setEnabled(editable);
    // Comes last because MarkAttributeNodes derives the mark of the current kind from the list
    // box, while this sets the marks of all kinds from the stored numbers.
    MarkComponentNodes(report);
}

// Replaces the numbers of the current kind by those of the rows, top to bottom, so the row order
// becomes the column order. Each row's node needs Data, from which the number is read.
void TReportForm::StoreEdits(TReport &report)
{
    std::vector<std::int32_t> *numbers = ReportKindNumbers(Working(report), m_code);
    if (numbers == nullptr)
        return;
    numbers->clear();
    for (int i = 0; i < ui->SelectedListBox->count(); ++i)
        numbers->push_back(NodeOf(ui->SelectedListBox->item(i))->Data->Roepnummer);
}

void TReportForm::ComponentTreeViewChange(QTreeWidgetItem *node)
{
    if (node == nullptr)
        return;
    // Must precede the change of m_code, under which StoreEdits files the rows: going from kind 12
    // to 61, the reverse order would write the rows of 12 into the list of 61.
    StoreSelected();
    m_code = node->data(0, Qt::UserRole).toInt();
    ShowEdits(Selected());
}

void TReportForm::AddChosen(const TAttribuutNode &node)
{
    // Passing the list box to the constructor appends the row at the end and makes the list box
    // its owner.
    auto *item =
        new QListWidgetItem(QString::fromStdString(ChosenAttribuutText(node)), ui->SelectedListBox);
    item->setData(Qt::UserRole, PointerData(&node));
}

void TReportForm::SelecteerItemButtonClick()
{
    if (m_currentTree == nullptr)
        return;
    std::vector<const TAttribuutNode *> chosen;
    for (QTreeWidgetItem *item : AllItems(m_currentTree))
        if (item->isSelected())
            chosen.push_back(NodeOf(item));
    // The rows are added below the existing ones, also when an attribute is already in the list.
    for (const TAttribuutNode *node : ExpandChosenNodes(chosen))
        AddChosen(*node);
    MarkAttributeNodes();
}

void TReportForm::DeSelecteerItemButtonClick()
{
    // Runs backwards because removal shifts the later rows: with rows 1 and 2 selected, removing 1
    // first would move 2 to index 1, and a forward loop would step over it. takeItem hands over
    // ownership, hence the delete.
    for (int i = ui->SelectedListBox->count() - 1; i >= 0; --i)
        if (ui->SelectedListBox->item(i)->isSelected())
            delete ui->SelectedListBox->takeItem(i);
    if (m_currentTree != nullptr)
        MarkAttributeNodes();
}

void TReportForm::ItemUpSpeedButtonClick()
{
    MoveSelected(true);
}

void TReportForm::ItemDownSpeedButtonClick()
{
    MoveSelected(false);
}

void TReportForm::MoveSelected(bool up)
{
    QListWidget *list = ui->SelectedListBox;
    std::vector<bool> selected;
    for (int i = 0; i < list->count(); ++i)
        selected.push_back(list->item(i)->isSelected());
    // Each entry is an old index, placed at its new position: {1, 0, 2} puts the old second row
    // first. All old indexes must occur once, since the rows are taken out of the list and return
    // just through this order.
    const std::vector<int> order = MoveSelectedItems(selected, up);
    std::vector<QListWidgetItem *> items;
    while (list->count() > 0)
        items.push_back(list->takeItem(0));
    for (const int old : order) {
        list->addItem(items[static_cast<std::size_t>(old)]);
        // Selecting works only once the item is back in a list. Restoring it lets the user click
        // again to move the same rows further.
        items[static_cast<std::size_t>(old)]->setSelected(selected[static_cast<std::size_t>(old)]);
    }
}

void TReportForm::Mark(QTreeWidgetItem *item, bool marked) const
{
    // An unmarked item keeps an empty picture of the same size, so the names stay in line.
    static const QIcon none = [] {
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        return QIcon(blank);
    }();
    // The flag is stored beside the icon because IsMarked reads the flag; both must change
    // together.
    item->setData(0, MarkRole, marked);
    item->setIcon(0, marked ? style()->standardIcon(QStyle::SP_DialogApplyButton) : none);
}

void TReportForm::MarkAttributeNodes()
{
    if (m_currentTree == nullptr)
        return;
    std::vector<const TAttribuutNode *> chosen;
    for (int i = 0; i < ui->SelectedListBox->count(); ++i)
        chosen.push_back(NodeOf(ui->SelectedListBox->item(i)));
    bool any = false;
    for (QTreeWidgetItem *item : AllItems(m_currentTree)) {
        // Comparing pointers is enough, as rows and tree items refer to the same catalogue nodes.
        const bool marked = std::find(chosen.begin(), chosen.end(), NodeOf(item)) != chosen.end();
        Mark(item, marked);
        any = any || marked;
    }
    // The kind follows the list box, whose changes may not be stored yet: removing the last row
    // clears its mark at once.
    if (QTreeWidgetItem *kind = ui->ComponentTreeView->currentItem())
        Mark(kind, any);
}

void TReportForm::MarkComponentNodes(TReport *report)
{
    for (int i = 0; i < ui->ComponentTreeView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ui->ComponentTreeView->topLevelItem(i);
        // Without a report, or without a list for the kind, the numbers are null and the mark is
        // cleared.
        const std::vector<std::int32_t> *numbers =
            report != nullptr
                ? ReportKindNumbers(Working(*report), item->data(0, Qt::UserRole).toInt())
                : nullptr;
        Mark(item, numbers != nullptr && !numbers->empty());
    }
}

} // namespace kelvo
