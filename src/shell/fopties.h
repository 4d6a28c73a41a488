#pragma once

// The options dialog: the user's settings of GlobalOptions on tab pages (Editor, Bestandslokaties,
// Berekening, Afdrukken). It edits a working copy that Setup loads from GlobalOptions and OK
// copies back; it reads and writes no file itself. Settings the company set file provides are
// shown with an underlined caption (a dynamic property "settingKey" on the control names the
// setting's number). The OK button is hidden when the user settings file is read-only.

#include "dialogs/kelvodialog.h"
#include "model/opties.h"
#include "settings/optionsedit.h"
#include "shell/toolwindows.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace kelvo {

namespace Ui {
class TOptiesForm;
}

class TOptiesForm : public KelvoDialog, public OptionsWindow {
    Q_OBJECT
public:
    explicit TOptiesForm(QWidget *parent = nullptr);
    ~TOptiesForm() override;

    // The files the Info page names besides the settings and desktop files: the help file.
    void SetHelpFile(const QString &helpFile) { m_helpFile = helpFile; }

    // OptionsWindow
    void Setup() override;
    int ShowModal() override;
    bool TypeItemsChanged() const override { return m_typeItemsChanged; }
    bool DefaultObjectsChanged() const override { return m_defaultObjectsChanged; }

    // The build time the Info page shows, from seconds since 1970 (UTC).
    static QString BuildTimeText(qint64 secondsSinceEpoch);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Retranslate() override;
    void done(int result) override;

private:
    void FormShow();
    void OkButtonClick();
    void Marking();
    void FillVariabelen();
    std::vector<VariabeleRij> ReadVariabelen() const;
    void FillInfo();
    void FolderEditExit(QLineEdit *edit);
    void FileEditExit(QLineEdit *edit);
    void ChooseFolder(QLineEdit *edit, const QString &caption);
    void ChooseFile(QLineEdit *edit, const QString &title, const QString &filter);
    void FooterFileClick(int item);
    void VariabelenGridChanged(int row);

    std::unique_ptr<Ui::TOptiesForm> ui;
    TOptions m_edit;
    bool m_typeItemsChanged = false;
    bool m_defaultObjectsChanged = false;
    QString m_helpFile;
    bool m_closing = false;
    std::vector<QLineEdit *> m_folderEdits;
    std::vector<QLineEdit *> m_fileEdits;
    std::vector<QLineEdit *> m_footerFileEdits;
};

} // namespace kelvo
