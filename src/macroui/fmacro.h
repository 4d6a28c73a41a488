#pragma once

// The macro editor: a modal window in which the user writes, files, prints and runs macros. Its
// text area colours the language and offers completion and hints, a code list at the right holds
// ready-made snippets, a ribbon of its own carries the commands, and find and replace work
// downward from the cursor. The logic (files, the question about unsaved text, the recent list,
// running) is MacroEditorController's; this window lends it the text, the dialogs and the boxes.
// One editor serves the whole program; every showing reloads the file it held last.

#include "macro/macroeditor.h"
#include "macroui/macroprint.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QCheckBox;
class QPushButton;
class QPrinter;

namespace kelvo {

class MacroHost;
class MacroSnippetList;
class MacroTextEdit;
class RibbonBar;
class TextViewerPort;
class UserMessagePort;

namespace Ui {
class TMacroForm;
}

// The find and replace dialog of the editor (not modal; one for each form).
class MacroSearchDialog : public QDialog {
    Q_OBJECT
public:
    MacroSearchDialog(QWidget *parent, std::function<bool(bool replace, bool all)> act);
    // Shown for finding only, or with the replacement.
    void Prepare(bool replace, const QString &text);
    QLineEdit *FindEdit() const { return m_find; }
    QLineEdit *ReplaceEdit() const { return m_replace; }
    QCheckBox *CaseCheckBox() const { return m_case; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void Retranslate();

    QLineEdit *m_find = nullptr;
    QLineEdit *m_replace = nullptr;
    QLabel *m_findLabel = nullptr;
    QLabel *m_replaceLabel = nullptr;
    QCheckBox *m_case = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_replaceOne = nullptr;
    QPushButton *m_replaceAll = nullptr;
    QPushButton *m_close = nullptr;
    bool m_replaceMode = false;
};

// The main window reaches it as one of its tool windows through an adapter of its own.
class TMacroForm : public QDialog, public MacroEditorText, public MacroEditorView {
    Q_OBJECT
public:
    explicit TMacroForm(QWidget *parent = nullptr);
    ~TMacroForm() override;

    // The host of the program's macro runs (the debug window, the questions of INPUT); without
    // one the editor runs on a host of its own. How a run is wrapped (the program holds input
    // back and lets Escape stop it): the wrapper calls the run it gets.
    void SetMacroHost(MacroHost *host) { m_host = host; }
    void SetRunWrapper(std::function<bool(const std::function<bool()> &run)> wrapper)
    {
        m_wrapper = std::move(wrapper);
    }
    // The message boxes and the text viewer of the output (the program's; tests' fakes).
    void SetPorts(UserMessagePort *messages, TextViewerPort *viewer);
    // The file and print dialogs of tests (the platform's unless set). The print dialog answers
    // the printer to use and whether only the selection is printed; null when cancelled.
    using FileDialogFunction = std::function<std::string(const MacroFileDialog &)>;
    void SetFileDialogs(FileDialogFunction open, FileDialogFunction save);
    void SetPrintDialog(std::function<QPrinter *(bool &selectionOnly)> dialog)
    {
        m_printDialog = std::move(dialog);
    }

    // Bound to a location and sheet (or none), with its print margins (cm) and the folder of
    // its file dialogs; shown modally (true when closed with OK).
    void Setup(TNetwerk *netwerk, TSheet *sheet);
    void SetMarges(double boven, double onder, double links, double rechts);
    void SetDirOptie(const std::string &folder);
    bool ShowModal();

    // MacroEditorText
    TStringList Lines() const override;
    void SetLines(const TStringList &lines) override;
    bool Modified() const override;
    void SetModified(bool modified) override;

    // MacroEditorView
    void SetCaption(const std::string &caption) override;
    void SetRunEnabled(bool enabled) override;
    void SetCodeListVisible(bool visible) override;
    void SetRecentItems(const std::vector<MacroRecentItem> &items) override;
    std::string OpenFileDialog(const MacroFileDialog &dialog) override;
    std::string SaveFileDialog(const MacroFileDialog &dialog) override;
    void ShowOutput(const std::string &caption, const TStringList &lines) override;
    void BeginWait() override;
    void EndWait() override;
    void BringToFront() override;

    // Every showing: the controller's steps and the ribbon's captions.
    void FormShow();
    // Binds a command of the ribbon when the ribbon makes it.
    void CommandCreated(int id);

    // Finding downward from the cursor: true when found (and selected); otherwise the box that
    // says so. Replacing: the selection when it is the text sought, then the next one; all: every
    // one after the cursor. The number replaced.
    bool FindNext(const QString &text, bool caseSensitive);
    int Replace(const QString &text, const QString &with, bool caseSensitive, bool all);

    // Prints the text (or only the selection) on the printer; what was printed.
    std::vector<MacroPrintedLine> PrintTo(QPrinter &printer, bool selectionOnly);
    void PrintDlg1Execute();

    // The actions by their name (FileNewAction, RunAction, AdvMemoCopy1, ...).
    QAction *Action(const char *name) const;
    MacroEditorController &Controller() { return *m_controller; }
    MacroTextEdit *Editor() const;
    MacroSnippetList *CodeList() const;
    RibbonBar *Ribbon() const { return m_ribbon; }
    MacroSearchDialog *SearchDialog() const { return m_search; }

protected:
    void reject() override;
    void changeEvent(QEvent *event) override;
    // Escape does not close the editor (a text editor keeps its text in front of the user); the
    // window closes with its close button or the ribbon's Close.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *AddAction(const char *name, std::function<void()> handler);
    void RetranslateActions();
    void UpdateEditActions();
    void ShowSearch(bool replace);
    bool RunLines(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
                  const TCalculationOptions &calc, bool resultMode, TStringList &output,
                  TStringList &check, TStringList &run);

    std::unique_ptr<Ui::TMacroForm> ui;
    RibbonBar *m_ribbon = nullptr;
    std::unique_ptr<UserMessagePort> m_forward;
    std::unique_ptr<MacroEditorController> m_controller;
    std::map<std::string, QAction *, std::less<>> m_actions;
    MacroSearchDialog *m_search = nullptr;
    MacroHost *m_host = nullptr;
    std::unique_ptr<MacroHost> m_ownHost;
    std::function<bool(const std::function<bool()> &)> m_wrapper;
    UserMessagePort *m_messages = nullptr;
    std::unique_ptr<UserMessagePort> m_ownMessages;
    TextViewerPort *m_viewer = nullptr;
    std::unique_ptr<TextViewerPort> m_ownViewer;
    FileDialogFunction m_openDialog;
    FileDialogFunction m_saveDialog;
    std::function<QPrinter *(bool &)> m_printDialog;
    std::unique_ptr<QPrinter> m_printer;
    QString m_lastSearch;
    int m_waiting = 0;
};

} // namespace kelvo
