#pragma once

// The type viewer ("Type-viewer"): the cable and profile types of the in-memory library, of one
// open location or of all open locations, side by side with all their data. From it the type
// workbooks are read again, the lists sorted by a column, the columns fitted, the listed types
// checked, and the listed cable types exported to a workbook the type reader reads back.

#include "dialoglogic/typeviewer.h"
#include "dialogs/kelvodialog.h"

#include <memory>
#include <string>
#include <vector>

namespace kelvo {

namespace Ui {
class TTypeViewForm;
}

class KabeltypeTabelModel;
class PatroonTypeTabelModel;
class TextViewerPort;

class TTypeViewForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TTypeViewForm(QWidget *parent = nullptr);
    ~TTypeViewForm() override;

    // A location the viewer offers until it is hidden, under its window caption.
    void AddNetwerk(const std::string &caption, TNetwerk *netwerk);
    // The text viewer that shows the check's findings (null: message boxes).
    void SetTextViewer(TextViewerPort *viewer) { m_textViewer = viewer; }

    int ShowModal();

    // What the form lists now (for tests and the benchmark).
    const TypeLijsten &Lijsten() const { return m_lijsten; }
    std::int32_t KabeltypeSort() const { return m_kabeltypeSort; }
    std::int32_t PatroontypeSort() const { return m_patroontypeSort; }

    void TypesComboBoxClick(int index);
    void KabeltypeListViewColumnClick(int column);
    void PatroonTypeListViewColumnClick(int column);
    void AutosizeButtonClick();
    void InlezenButtonClick();
    void ExportButtonClick();
    void ControlerenButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void FitColumnsToCaptions();
    void FillTypeLists();
    void ClearTypeLists();

    std::unique_ptr<Ui::TTypeViewForm> ui;
    KabeltypeTabelModel *m_kabeltypen = nullptr;
    PatroonTypeTabelModel *m_patroonTypen = nullptr;
    TypeLijsten m_lijsten;
    std::vector<TypeViewerNetwerk> Netwerken;
    std::vector<TypeKeuze> m_keuzes;
    std::int32_t m_kabeltypeSort = 0;
    std::int32_t m_patroontypeSort = 0;
    TextViewerPort *m_textViewer = nullptr;
};

} // namespace kelvo
