#pragma once

// The report definitions ("Rapporten"): add, copy, rename and delete definitions and choose per
// object kind the attributes of the catalogue a report lists, as columns in order. The
// definitions change only on OK. The attribute trees hold the catalogue in the language of the
// moment the form is made.

#include "dialogs/definitionform.h"

#include <array>
#include <memory>

class QListWidgetItem;

namespace kelvo {

namespace Ui {
class TReportForm;
}

class TReportForm : public DefinitionForm<TReport> {
    Q_OBJECT
public:
    explicit TReportForm(QWidget *parent = nullptr);
    ~TReportForm() override;

    // The clicks of ">", "<" and the up and down buttons.
    void SelecteerItemButtonClick();
    void DeSelecteerItemButtonClick();
    void ItemUpSpeedButtonClick();
    void ItemDownSpeedButtonClick();

    // The code of the object kind shown (0: none) and its attribute tree (null: none).
    int CurrentRapportObjectNummer() const { return m_code; }
    QTreeWidget *CurrentTreeView() const { return m_currentTree; }
    // Whether an item of the attribute or object tree carries the mark of chosen attributes.
    static bool IsMarked(const QTreeWidgetItem *item);

protected:
    void FormShowing() override;
    void ShowEdits(TReport *report) override;
    void StoreEdits(TReport &report) override;
    void Retranslate() override;

private:
    void ComponentTreeViewChange(QTreeWidgetItem *node);
    std::vector<std::int32_t> GetKindNumbers(int code) const;
    void AddChosen(const TAttribuutNode &node);
    void MarkAttributeNodes();
    void MarkComponentNodes(TReport *report);
    void Mark(QTreeWidgetItem *item, bool marked) const;
    void MoveSelected(bool up);
    void CaptionComponentNodes();

    std::unique_ptr<Ui::TReportForm> ui;
    // The catalogue of each kind (in the order of ReportObjectKinds) and its tree.
    std::array<TAttribuutNodes, std::size(ReportObjectKinds)> m_catalogues;
    std::array<QTreeWidget *, std::size(ReportObjectKinds)> m_trees{};
    int m_code = 0;
    QTreeWidget *m_currentTree = nullptr;
    bool m_choosingKind = false;
};

} // namespace kelvo
