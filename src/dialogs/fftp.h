#pragma once

// The FTP dialog ("FTP"): host, user name, password and remote path of the FTP upload of a
// location. It checks nothing and keeps nothing: the caller fills it, shows it and reads it
// back after OK. The password is shown only masked.

#include "dialogs/kelvodialog.h"

#include <memory>
#include <string>

class QLineEdit;

namespace kelvo {

namespace Ui {
class TFTPForm;
}

class TFTPForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TFTPForm(QWidget *parent = nullptr);
    ~TFTPForm() override;

    void Setup(const std::string &Host, const std::string &UserName, const std::string &Password,
               const std::string &Path);
    // The four texts as they stand in the dialog.
    void GetOut(std::string &Host, std::string &UserName, std::string &Password,
                std::string &Path) const;

    QLineEdit *HostEdit() const;
    QLineEdit *WachtwoordEdit() const;

protected:
    void Retranslate() override;
    // The cursor goes to "Host" while it is blank; otherwise OK has the focus, so that Enter
    // confirms at once.
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TFTPForm> ui;
};

} // namespace kelvo
