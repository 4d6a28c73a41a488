#pragma once

// The detail results window ("Details"): one branch at a time, its main properties on the page
// of its kind and, for a circuit with results of the kind shown, its current, temperatures,
// electrical data, losses and thermal resistances. The user steps through the selected branches
// of the sheet, asks for the full report in the text viewer, or chooses to edit the branch.

#include "dialogs/kelvodialog.h"
#include "editing/locationports.h"
#include "model/data.h"
#include "views/fmemo.h"

#include <memory>
#include <vector>

#include <QPointer>

namespace kelvo {

namespace Ui {
class TDetailInfoForm;
}

class TMemoForm;

class TDetailInfoForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TDetailInfoForm(QWidget *parent = nullptr);
    ~TDetailInfoForm() override;

    // The text viewer of the "Details" report (null: one of its own). Not owned.
    void SetMemoForm(TMemoForm *memo) { m_memo.Set(memo); }

    // The location, sheet, branch shown first (null: the first selected branch of the sheet),
    // kind of results and whether the location window is in edit mode.
    void Setup(TNetwerk *aNetwerk, TSheet *aSheet, TTak *aTak, TBerekening aBerekening,
               bool EditMode);
    // After the window closed with "Bewerken" (or "Bekijken"): the branch to edit; else null.
    TZelmarObject *GetToBeEditedZelmarObject() const { return ToBeEditedZelmarObject; }

    // The branch shown, and the window's commands.
    TTak *Current() const { return ThisTak; }
    void Vorige();
    void Volgende();
    void Details();
    void Bewerken();

    // For tests: the result text, the page shown and a value shown on it.
    QString ResultText() const;
    QString PageShown() const;
    QString Value(const QString &name) const;
    bool ValueShown(const QString &name) const;
    QString EditCaption() const;
    bool VorigeEnabled() const;
    bool VolgendeEnabled() const;
    bool BewerkenEnabled() const;

protected:
    void Retranslate() override;
    void showEvent(QShowEvent *event) override;

private:
    void Fill();
    void FillPage();
    void SetButtons();
    std::int32_t Position() const;

    std::unique_ptr<Ui::TDetailInfoForm> ui;
    TNetwerk *ThisNetwerk = nullptr;
    TSheet *ThisSheet = nullptr;
    TTak *ThisTak = nullptr;
    TBerekening ThisBerekening = bGeen;
    bool ThisEditMode = true;
    std::vector<TTak *> SelectedTakLijst;
    TZelmarObject *ToBeEditedZelmarObject = nullptr;
    MemoHolder m_memo{this};
};

// The detail window behind the location window's port: made on its first use and kept.
class QtDetailInfoPort : public DetailInfoPort {
public:
    QtDetailInfoPort(QWidget *parent, std::function<TMemoForm *()> memo);
    ~QtDetailInfoPort() override;
    std::int32_t ShowDetailInfo(TNetwerk &netwerk, TSheet *sheet, TTak *tak, TBerekening berekening,
                                bool editMode, TZelmarObject *&toEdit) override;
    // The window, once made (for tests).
    TDetailInfoForm *Form() const { return m_form; }

private:
    QPointer<QWidget> m_parent;
    std::function<TMemoForm *()> m_memo;
    QPointer<TDetailInfoForm> m_form;
};

} // namespace kelvo
