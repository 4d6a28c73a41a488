#pragma once

// The location properties dialog ("Eigenschappen"): the descriptive texts and date of a
// location, the particulars keys that are not to be shown, its history (one row per line:
// when, who and what) and the list of users authorised to save it. It writes into the
// location's properties on OK and checks nothing; Cancel writes nothing. Opened for a history
// line (mode 1) it starts in the history grid with the editor open on the new row.

#include "dialogs/kelvodialog.h"
#include "model/data.h"

#include <functional>
#include <memory>

namespace kelvo {

namespace Ui {
class TEigenschappenForm;
}

class TEigenschappenForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TEigenschappenForm(QWidget *parent = nullptr);
    ~TEigenschappenForm() override;

    // Keeps both; mode 0 an ordinary opening, 1 an opening for a history line.
    void Setup(TNetwerk *aNetwerk, std::uint8_t aMode);
    // The account shown under "Mijn gebruikersnaam:" (the one the user list is checked
    // against); the program's own by default.
    void SetUserName(std::function<std::string()> userName) { userName_ = std::move(userName); }

    void OKButtonClick();
    void SelecteerKenmerkButtonClick();
    void AddUserSpeedButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Retranslate() override;

private:
    void FormShow();
    void FillHistorie();

    std::unique_ptr<Ui::TEigenschappenForm> ui;
    TNetwerk *ThisNetwerk = nullptr;
    std::uint8_t ThisMode = 0;
    std::function<std::string()> userName_;
};

// A day number as a date and back (whole days since 30 December 1899).
QDate DateOfDayNumber(TDateTime day);
TDateTime DayNumberOfDate(const QDate &date);

} // namespace kelvo
