#pragma once

// The text viewer of the program: shows lines or a text file read-only, or lets the user edit a
// list of lines and confirm it. One window serves the whole program; it opens and saves text
// files, prints with the print margins the options give it, and makes its font larger or
// smaller. A line "Checking=" holding a JSON object (a check log) is shown as a tree while the
// lines are edited.

#include "dialogs/kelvodialog.h"
#include "model/data.h"
#include "reports/checklog.h"

#include <memory>
#include <vector>

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QToolBar;

namespace kelvo {

namespace Ui {
class TMemoForm;
}

class ViewPort;
class TMemoForm;

// "Courier New" where the system has it, else the system's monospaced font, at the size.
QFont MonoFont(double pointSize);

// What begins a printed line that continues a line too wide for the page.
inline const QString ContinuationMark = QStringLiteral("  \u00BB ");

// The program's text viewer when one is set, else one of the owner's own, made when first
// needed.
class MemoHolder {
public:
    explicit MemoHolder(QWidget *owner) : m_owner(owner) {}
    void Set(TMemoForm *memo) { m_memo = memo; }
    TMemoForm &Get();

private:
    QWidget *m_owner;
    TMemoForm *m_memo = nullptr;
    QPointer<TMemoForm> m_own;
};

class TMemoForm : public KelvoDialog {
    Q_OBJECT
public:
    explicit TMemoForm(QWidget *parent = nullptr);
    ~TMemoForm() override;

    // The choosers and print dialogs (null: the Qt ones). Not owned.
    void SetViewPort(ViewPort *port) { m_viewPort = port; }

    // Print margins in cm (2.0 each at first).
    void SetMarges(double boven, double onder, double links, double rechts);
    double MargeBoven() const { return m_boven; }
    double MargeOnder() const { return m_onder; }
    double MargeLinks() const { return m_links; }
    double MargeRechts() const { return m_rechts; }

    // Modal and read-only. ShowFile shows the file's text (a byte-order mark chooses its
    // encoding; otherwise UTF-8, or Windows-1252 when it is no UTF-8) when it has a line or
    // when ookLegeFile; a file that cannot be read is not shown: the user is told and the
    // result is false.
    bool ShowFile(const QString &caption, const QString &fileNaam, bool ookLegeFile);
    void ShowStrings(const QString &caption, const QStringList &lines);
    void ShowStringList(const QString &caption, const TStringList &lines);
    // Modal and editable; the menu "Bevestigen" takes the caption bevestiging. True when
    // confirmed, and then the list holds the edited lines (a check log whose tree was not
    // changed as its original line).
    bool EditStringList(const QString &caption, const QString &bevestiging, TStringList &lines);

    // The text as the viewer holds it now.
    QPlainTextEdit *TextArea() const;
    QPushButton *ConfirmButton() const;
    QPushButton *CancelButton() const;
    QMenu *BevestigenMenu() const { return m_bevestigenMenu; }
    QMenuBar *MenuBar() const { return m_menuBar; }
    QToolBar *ToolBar() const { return m_toolBar; }
    // The actions by name: Openen, OpslaanAls, Afdrukken, Afsluiten, Knippen, Kopieren, Plakken,
    // Groter, Kleiner, OK, Annuleren.
    QAction *Action(const QString &name) const;
    bool InEditMode() const { return m_editMode; }
    bool CancelGedrukt() const { return m_cancelGedrukt; }

    // The menu commands.
    void OpenFile();
    void SaveAs();
    void PrintDialog();
    // Prints every line, or the selected text; a line wider than the page goes on in the lines
    // below it, each begun with ContinuationMark. False (after saying so) when the margins leave
    // no room for two lines or the printer fails.
    bool Print(QPrinter &printer, bool selectionOnly);
    void Groter();
    void Kleiner();

public slots:
    void reject() override;

protected:
    void Retranslate() override;
    void showEvent(QShowEvent *event) override;

private:
    void CreateActions();
    void SetTexts();
    void SetMode(bool edit);
    // Fills the text area with the hourglass shown; the view at the first line.
    void Fill(const QString &caption, const QString &text, bool edit);
    void Clear();
    ViewPort &Port() const;
    void Tell(MsgDlgType type, const QString &text);
    void TellCannotOpen(const QString &file);

    std::unique_ptr<Ui::TMemoForm> ui;
    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_bestandMenu = nullptr;
    QMenu *m_bewerkenMenu = nullptr;
    QMenu *m_lettertypeMenu = nullptr;
    QMenu *m_bevestigenMenu = nullptr;
    QAction *m_confirmSeparator = nullptr;
    QString m_bevestiging;
    ViewPort *m_viewPort = nullptr;
    bool m_editMode = false;
    bool m_cancelGedrukt = false;
    double m_boven = 2.0;
    double m_onder = 2.0;
    double m_links = 2.0;
    double m_rechts = 2.0;
    // The check logs shown as trees.
    std::vector<CheckLogTree> m_checkLogs;
};

} // namespace kelvo
