#pragma once

// The logic of the macro editor without widgets: which file the text belongs to, opening,
// saving and closing it with the question about unsaved text, the list of recently used macro
// files, and running the text against the location the editor was opened for. The editor window
// lends it its text, its dialogs and its message boxes through the ports below; tests lend it
// fakes.

#include "base/messageport.h"
#include "model/calc.h"
#include "model/data.h"

#include <functional>
#include <string>
#include <vector>

namespace kelvo {

// The text in the editor.
class MacroEditorText {
public:
    virtual ~MacroEditorText() = default;
    virtual TStringList Lines() const = 0;
    // Replaces the text (the undo history goes with it).
    virtual void SetLines(const TStringList &lines) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
};

// A file dialog for one showing.
struct MacroFileDialog {
    std::string Title;
    std::string Filter;
    std::string DefaultExtension;
    std::string Folder;
};

// One entry of the recent list as the ribbon shows it.
struct MacroRecentItem {
    std::string Label;       // the file name without folder
    std::string Description; // the whole path
    bool operator==(const MacroRecentItem &) const = default;
};

// The editor window around the text.
class MacroEditorView {
public:
    virtual ~MacroEditorView() = default;
    virtual void SetCaption(const std::string &caption) = 0;
    virtual void SetRunEnabled(bool enabled) = 0;
    virtual void SetCodeListVisible(bool visible) = 0;
    virtual void SetRecentItems(const std::vector<MacroRecentItem> &items) = 0;
    // The chosen file; empty when the dialog was cancelled.
    virtual std::string OpenFileDialog(const MacroFileDialog &dialog) = 0;
    virtual std::string SaveFileDialog(const MacroFileDialog &dialog) = 0;
    // The output of a run in the text viewer.
    virtual void ShowOutput(const std::string &caption, const TStringList &lines) = 0;
    // The hourglass while a macro runs.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    // Brings the program to the front after a run.
    virtual void BringToFront() {}
};

// Runs the lines against the location: RunMacro of the macro language in the program.
using MacroLinesRunner =
    std::function<bool(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
                       const TCalculationOptions &calcOptions, bool resultMode, TStringList &output,
                       TStringList &checkMessages, TStringList &runMessages)>;

// Outcomes of saving and closing (modal results).
inline constexpr int mrSaved = 6;     // saved, or closed
inline constexpr int mrNotSaved = 7;  // the file could not be written
inline constexpr int mrCancelled = 2; // the user cancelled

class MacroEditorController {
public:
    MacroEditorController(MacroEditorText &text, MacroEditorView &view, UserMessagePort &messages,
                          MacroLinesRunner runner);

    // The location and sheet the text runs against (none disables running); nothing else.
    void Setup(TNetwerk *netwerk, TSheet *sheet);
    // Print margins in centimetres.
    void SetMarges(double boven, double onder, double links, double rechts);
    // The starting folder of the file dialogs.
    void SetDirOptie(const std::string &folder);

    // Every time the window shows: the code list, the recent list, the run command, and the
    // text of the last file (reloaded from disk; a file that cannot be read leaves the editor
    // empty).
    void FormShow();

    // Closes the current text, asking about saving it when it is modified; true when it was
    // closed (SluitenResult 6).
    bool FileClose();
    void FileNew();
    // Closes the current text, then asks for a file and opens it.
    void FileOpen();
    // Closes the current text, then opens the recent file at the index.
    void OpenRecent(int index);
    void FileSave();
    void FileSaveAs();
    // The window closes only when the current text could be closed; the next showing reloads
    // the file it held.
    bool FormCloseQuery();
    // Runs the text against the location, result mode off, and shows what came of it.
    void Run();

    bool RunEnabled() const { return m_netwerk != nullptr; }
    TNetwerk *ThisNetwerk() const { return m_netwerk; }
    TSheet *ThisSheet() const { return m_sheet; }
    const std::string &FileNaam() const { return m_fileNaam; }
    const std::string &LastFileNaam() const { return m_lastFileNaam; }
    int SavingResult() const { return m_savingResult; }
    int SluitenResult() const { return m_sluitenResult; }
    double MargeBoven() const { return m_boven; }
    double MargeOnder() const { return m_onder; }
    double MargeLinks() const { return m_links; }
    double MargeRechts() const { return m_rechts; }

    // The dialogs' filters and titles (translated).
    static MacroFileDialog OpenDialogSetup(const std::string &folder);
    static MacroFileDialog SaveDialogSetup(const std::string &folder);

private:
    // Reads the file into the editor; false (editor unchanged) when it cannot be read.
    bool LoadFile(const std::string &fileName);
    // Opens a file after the current text is closed, telling the user when it cannot be read.
    void OpenAfterClose(const std::string &fileName);
    void SaveTo(const std::string &fileName);
    void ClearText();
    void UpdateCaption();
    void MoveToTopOfRecent(const std::string &fileName);
    void FillRecent();

    MacroEditorText &m_text;
    MacroEditorView &m_view;
    UserMessagePort &m_messages;
    MacroLinesRunner m_runner;
    TNetwerk *m_netwerk = nullptr;
    TSheet *m_sheet = nullptr;
    double m_boven = 0.0;
    double m_onder = 0.0;
    double m_links = 0.0;
    double m_rechts = 0.0;
    std::string m_fileNaam;
    std::string m_lastFileNaam;
    std::string m_initialDir;
    int m_savingResult = mrSaved;
    int m_sluitenResult = mrSaved;
};

} // namespace kelvo
