#pragma once

// The particulars frame: the object's lines name=value as a two-column grid "Kenmerk" /
// "Waarde", the creation, mutation and revision dates, clipboard commands, and "Ga naar" and
// "Bladeren" on the value of the current row after its placeholders and variables are filled
// in. "Ga naar" decides what it opens before anything is launched: web addresses, folders and
// documents open directly; a program, script or desktop entry, or a web address into which an
// environment variable was put, is shown and opened only when the user agrees.

#include "dialoglogic/bijzonderheden.h"
#include "model/data.h"

#include <memory>
#include <string>

#include <QWidget>

class QComboBox;
class QLineEdit;
class QMenu;
class QTimer;

namespace kelvo {

namespace Ui {
class TBijzonderhedenFrame;
}

class TBijzonderhedenFrame : public QWidget {
    Q_OBJECT
public:
    explicit TBijzonderhedenFrame(QWidget *parent = nullptr);
    ~TBijzonderhedenFrame() override;

    // Fills the grid from the lines; the dates are shown when not 0; the variable lists, file
    // name and controls are kept for the substitution (the lists are not owned and must outlive
    // the frame's use; null for none).
    void Setup(const TStringList &lines, TDateTime creatietijd, std::uint16_t mutatiedatum,
               std::uint16_t revisiedatum, const TStringList *omgevingsVariabelen,
               const TStringList *netwerkVariabelen, const std::string &netwerkFileNaam,
               QLineEdit *naamEdit = nullptr, QLineEdit *idEdit = nullptr,
               QComboBox *typeComboBox = nullptr);
    // Writes the grid back (rows in the order shown).
    void GetOut(TStringList &lines) const;

    // Appends a row, marked modified.
    void AddRowOnTheFly(const QString &kenmerk, const QString &waarde);
    // The first row with exactly that key takes the value; without one a row is appended.
    void SetRowOnTheFly(const QString &kenmerk, const QString &waarde);

    void MGoClick();
    void MBrowseClick();
    void PMKnippenClick();
    void PMKopierenClick();
    void PMPlakkenClick();
    void PMAllesKopierenClick();
    void PMAllesPlakkenClick();
    // Switches the context menu on (its first tick, 1000 ms after Setup).
    void Timer1Timer();

    bool PopupEnabled() const { return m_popupEnabled; }
    QMenu *PopupMenu() const { return m_popup; }
    int RowCount() const;
    bool IsRowModified(int row) const;
    // The mark shown in the header of the row ("*" when it was modified, else empty).
    QString RowMarkOf(int row) const;
    // Changes the zoom of the grid (Ctrl and the wheel); rows keep the height rule.
    void SetZoom(int zoom);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ShowPopup(const QPoint &position);
    void ApplyRowHeights();
    std::vector<BijzonderheidRij> Rows() const;
    QString CurrentValue() const;
    int CurrentOrLastRow() const;
    // Appends an empty row, not modified; returns its row.
    int AppendEmptyRow();
    // Insert: an empty row just below the current one as shown, which becomes current.
    void InsertRowAfterCurrent();
    // The row header shows whether the row was modified.
    void MarkRow(int row);
    void MarkRows();
    // The value of the current (else the last) row with its placeholders and variables filled in
    // from the dialog's fields and the variable lists.
    Substitutie SubstitutedCurrentValue() const;

    std::unique_ptr<Ui::TBijzonderhedenFrame> ui;
    QMenu *m_popup = nullptr;
    QTimer *m_timer = nullptr;
    bool m_popupEnabled = false;
    bool m_filling = false;
    int m_zoom = 0;
    const TStringList *m_omgevingsVariabelen = nullptr;
    const TStringList *m_netwerkVariabelen = nullptr;
    std::string m_netwerkFileNaam;
    QLineEdit *m_naamEdit = nullptr;
    QLineEdit *m_idEdit = nullptr;
    QComboBox *m_typeComboBox = nullptr;
};

} // namespace kelvo
