#pragma once

// What the report and view definition editors share: the tree of definitions, one root item per
// definition captioned with the name of its working copy, names edited in place (F2, a click on
// the selected name, or right after "Toevoegen" and "Kopiëren"), the pop-up menu "Kopiëren",
// the buttons "Toevoegen" and "Verwijderen", OK and Cancel. The working copies follow the
// protocol of DefinitionEditor; a form of one kind fills in what it shows of a definition.
//
// While a name is being edited, Enter and Escape end the editing and do not close the dialog.
// A name the definitions file cannot keep, or one another definition has, is refused in an error
// box and the old name stays.

#include "dialogs/kelvodialog.h"
#include "settings/definitioneditor.h"

#include <functional>

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHideEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace kelvo {

// The item delegate of the definition tree: tells when a name editor opens and closes.
class DefinitionNameDelegate : public QStyledItemDelegate {
public:
    DefinitionNameDelegate(QObject *parent, std::function<void(bool)> editing)
        : QStyledItemDelegate(parent), m_editing(std::move(editing))
    {
        connect(this, &QAbstractItemDelegate::closeEditor, this, [this] { m_editing(false); });
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        m_editing(true);
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

private:
    std::function<void(bool)> m_editing;
};

template <typename T> class DefinitionForm : public KelvoDialog {
public:
    explicit DefinitionForm(QWidget *parent = nullptr) : KelvoDialog(parent) {}

    // The definition of the selected item; null when none is selected.
    T *Selected() const { return Definition(m_tree != nullptr ? m_tree->currentItem() : nullptr); }
    QTreeWidget *Tree() const { return m_tree; }

    // "Toevoegen", "Kopiëren", "Verwijderen" and OK as the user's clicks do them.
    void NieuwButtonClick()
    {
        StoreSelected();
        AddItem(m_editor.Add());
    }
    void PMKopierenClick()
    {
        T *selected = Selected();
        if (selected == nullptr)
            return;
        StoreSelected();
        AddItem(m_editor.Copy(*selected));
    }
    void VerwijderButtonClick()
    {
        QTreeWidgetItem *item = m_tree->currentItem();
        T *selected = Definition(item);
        if (selected == nullptr)
            return;
        m_editor.Delete(*selected);
        {
            const Guard guard(m_cleaningUp);
            delete item;
        }
        ShowSelected();
    }
    void OKButtonClick()
    {
        SetModalResult(mrOk);
        StoreSelected();
        m_editor.Confirm();
        accept();
    }

protected:
    // The controls of the form (after its setupUi): the tree, the two buttons, the button box.
    void InitDefinitionControls(QTreeWidget *tree, QPushButton *nieuw, QPushButton *verwijder,
                                QDialogButtonBox *buttons)
    {
        m_tree = tree;
        m_nieuw = nieuw;
        m_verwijder = verwijder;
        m_ok = buttons->button(QDialogButtonBox::Ok);
        InitButtons(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKButtonClick(); });
        connect(nieuw, &QPushButton::clicked, this, [this] { NieuwButtonClick(); });
        connect(verwijder, &QPushButton::clicked, this, [this] { VerwijderButtonClick(); });
        m_tree->setHeaderHidden(true);
        m_tree->setColumnCount(1);
        m_tree->setRootIsDecorated(false);
        m_tree->setItemDelegate(
            new DefinitionNameDelegate(m_tree, [this](bool editing) { SetEditKeys(!editing); }));
        m_kopieren = new QAction(m_tree);
        m_kopieren->setObjectName(QStringLiteral("PMKopieren"));
        m_tree->addAction(m_kopieren);
        m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(m_kopieren, &QAction::triggered, this, [this] { PMKopierenClick(); });
        connect(m_tree, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
                    if (m_cleaningUp)
                        return;
                    if (T *before = Definition(previous))
                        StoreEdits(*before);
                    (void)current;
                    ShowSelected();
                });
        connect(m_tree, &QTreeWidget::itemChanged, this,
                [this](QTreeWidgetItem *item, int) { NameEdited(item); });
        RetranslateDefinitionControls();
    }

    void RetranslateDefinitionControls()
    {
        if (m_kopieren != nullptr)
            m_kopieren->setText(QCoreApplication::translate("DefinitionForm", "Kopiëren"));
    }

    // The definition to select when the form shows: the first shown by default.
    virtual T *InitialDefinition(const std::vector<T *> &shown)
    {
        return shown.empty() ? nullptr : shown.front();
    }
    // What the form shows of the definition's working copy (null: none selected), and what it
    // stores into it.
    virtual void ShowEdits(T *definition) = 0;
    virtual void StoreEdits(T &definition) = 0;

    void showEvent(QShowEvent *event) override
    {
        KelvoDialog::showEvent(event);
        if (!event->spontaneous())
            FormShow();
    }
    void hideEvent(QHideEvent *event) override
    {
        KelvoDialog::hideEvent(event);
        if (!event->spontaneous())
            FormHide();
    }
    // While a name is edited, Enter and Escape belong to the name.
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if (!m_editKeys &&
            (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
            event->accept();
            return;
        }
        KelvoDialog::keyPressEvent(event);
    }

    // Just before the form lists the definitions when it shows.
    virtual void FormShowing() {}

    // Stores what the form shows into the selected definition's working copy; shows the
    // selected definition.
    void StoreSelected()
    {
        if (T *selected = Selected())
            StoreEdits(*selected);
    }
    void ShowSelected()
    {
        T *selected = Selected();
        const bool editable = selected != nullptr && !Working(*selected).ReadOnly;
        m_verwijder->setEnabled(editable);
        m_kopieren->setVisible(selected != nullptr);
        m_tree->setEditTriggers(editable ? QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::SelectedClicked
                                         : QAbstractItemView::NoEditTriggers);
        ShowEdits(selected);
        SetEditKeys(true);
    }

    static T *Definition(const QTreeWidgetItem *item)
    {
        return item == nullptr
                   ? nullptr
                   : reinterpret_cast<T *>(item->data(0, Qt::UserRole).value<quintptr>());
    }
    static T &Working(T &definition) { return DefinitionEditor<T>::Working(definition); }

private:
    struct Guard {
        explicit Guard(bool &flag) : m_flag(flag), m_old(flag) { m_flag = true; }
        ~Guard() { m_flag = m_old; }
        bool &m_flag;
        bool m_old;
    };

    void FormShow()
    {
        SetModalResult(mrNone);
        FormShowing();
        std::vector<T *> shown;
        {
            const Guard guard(m_cleaningUp);
            m_tree->clear();
            shown = m_editor.Show();
            for (T *definition : shown)
                NewItem(definition);
            T *initial = InitialDefinition(shown);
            for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
                if (Definition(m_tree->topLevelItem(i)) == initial)
                    m_tree->setCurrentItem(m_tree->topLevelItem(i));
        }
        if (m_tree->topLevelItemCount() > 0)
            m_tree->setFocus();
        else
            m_nieuw->setFocus();
        ShowSelected();
    }

    void FormHide()
    {
        m_editor.Hide();
        const Guard guard(m_cleaningUp);
        m_tree->clear();
        SetEditKeys(true);
    }

    QTreeWidgetItem *NewItem(T *definition)
    {
        const Guard guard(m_settingText);
        auto *item = new QTreeWidgetItem(m_tree);
        item->setText(0, QString::fromStdString(Working(*definition).Naam));
        item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(definition)));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        return item;
    }

    void AddItem(T *definition)
    {
        QTreeWidgetItem *item = NewItem(definition);
        m_tree->setCurrentItem(item);
        m_tree->setFocus();
        m_tree->editItem(item, 0);
    }

    void NameEdited(QTreeWidgetItem *item)
    {
        T *definition = Definition(item);
        if (m_settingText || m_cleaningUp || definition == nullptr)
            return;
        const std::string problem = m_editor.Rename(*definition, item->text(0).toStdString());
        {
            const Guard guard(m_settingText);
            item->setText(0, QString::fromStdString(Working(*definition).Naam));
        }
        if (!problem.empty())
            Refuse(QString::fromStdString(problem));
    }

    void SetEditKeys(bool on)
    {
        m_editKeys = on;
        if (m_ok != nullptr)
            m_ok->setDefault(on);
    }

    DefinitionEditor<T> m_editor;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_nieuw = nullptr;
    QPushButton *m_verwijder = nullptr;
    QPushButton *m_ok = nullptr;
    QAction *m_kopieren = nullptr;
    bool m_cleaningUp = false;
    bool m_settingText = false;
    bool m_editKeys = true;
};

} // namespace kelvo
