#include "macro/macroeditor.h"

#include "base/vertaal.h"
#include "macro/macrooutput.h"
#include "macro/macrostatements.h"
#include "macro/macrotrust.h"
#include "model/desktop.h"
#include "model/opties.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kelvo {

namespace {

std::string NameWithoutFolder(const std::string &fileName)
{
    return std::filesystem::path(fileName).filename().string();
}

std::string FolderOf(const std::string &fileName)
{
    return std::filesystem::path(fileName).parent_path().string();
}

bool IsFile(const std::string &fileName)
{
    std::error_code ec;
    return !fileName.empty() && std::filesystem::is_regular_file(fileName, ec);
}

// "Bestand <name> niet te openen.", the refusal of a file that cannot be read or written.
std::string CannotOpen(const std::string &fileName)
{
    return vertaal("MacroEditor", "Bestand") + " " + fileName + " " +
           vertaal("MacroEditor", "niet te openen.");
}

} // namespace

MacroEditorController::MacroEditorController(MacroEditorText &text, MacroEditorView &view,
                                             UserMessagePort &messages, MacroLinesRunner runner)
    : m_text(text), m_view(view), m_messages(messages), m_runner(std::move(runner))
{
}

void MacroEditorController::Setup(TNetwerk *netwerk, TSheet *sheet)
{
    m_netwerk = netwerk;
    m_sheet = sheet;
}

void MacroEditorController::SetMarges(double boven, double onder, double links, double rechts)
{
    m_boven = boven;
    m_onder = onder;
    m_links = links;
    m_rechts = rechts;
}

void MacroEditorController::SetDirOptie(const std::string &folder)
{
    m_initialDir = folder;
}

MacroFileDialog MacroEditorController::OpenDialogSetup(const std::string &folder)
{
    return {vertaal("MacroEditor", "Open macro"),
            vertaal("MacroEditor", "Kelvo-macrobestanden (*.kmc)"), "kmc", folder};
}

MacroFileDialog MacroEditorController::SaveDialogSetup(const std::string &folder)
{
    return {vertaal("MacroEditor", "Opslaan macro"),
            vertaal("MacroEditor", "Kelvo-macrobestand (*.kmc)"), "kmc", folder};
}

void MacroEditorController::FormShow()
{
    m_view.SetCodeListVisible(GlobalOptions && GlobalOptions->Macro_CodeList);
    FillRecent();
    m_view.SetRunEnabled(RunEnabled());
    ClearText();
    if (IsFile(m_lastFileNaam) && LoadFile(m_lastFileNaam)) {
        m_fileNaam = m_lastFileNaam;
    }
    UpdateCaption();
}

bool MacroEditorController::LoadFile(const std::string &fileName)
{
    TStringList lines;
    if (!LoadMacroFile(lines, fileName)) {
        return false;
    }
    m_text.SetLines(lines);
    m_text.SetModified(false);
    return true;
}

void MacroEditorController::ClearText()
{
    m_text.SetLines({});
    m_text.SetModified(false);
    m_fileNaam.clear();
}

void MacroEditorController::UpdateCaption()
{
    m_view.SetCaption(m_fileNaam.empty() ? std::string() : NameWithoutFolder(m_fileNaam));
}

void MacroEditorController::FillRecent()
{
    std::vector<MacroRecentItem> items;
    for (const TRecentItem &entry : RecentMacros) {
        items.push_back({NameWithoutFolder(entry.Naam), entry.Naam});
    }
    m_view.SetRecentItems(items);
}

void MacroEditorController::MoveToTopOfRecent(const std::string &fileName)
{
    // Paths are compared as they are written: on this system two names that differ in case are
    // two files.
    auto it = std::find_if(RecentMacros.begin(), RecentMacros.end(),
                           [&](const TRecentItem &item) { return item.Naam == fileName; });
    TRecentItem item{fileName, 0};
    if (it != RecentMacros.end()) {
        item = *it;
        RecentMacros.erase(it);
    }
    RecentMacros.insert(RecentMacros.begin(), item);
    FillRecent();
}

bool MacroEditorController::FileClose()
{
    if (m_text.Modified()) {
        const int answer =
            m_messages.MessageDlg(vertaal("MacroEditor", "Opslaan macro") + " " + m_fileNaam + "?",
                                  MsgDlgType::Confirmation, mb::Yes | mb::No | mb::Cancel, 0);
        if (answer == mr::Yes) {
            FileSave();
            if (m_savingResult == mrSaved) {
                ClearText();
            }
            m_sluitenResult = m_savingResult;
        } else if (answer == mr::No) {
            ClearText();
            m_sluitenResult = mrSaved;
        } else {
            m_sluitenResult = mrCancelled;
            return false;
        }
    } else {
        ClearText();
        m_sluitenResult = mrSaved;
    }
    UpdateCaption();
    return m_sluitenResult == mrSaved;
}

void MacroEditorController::FileNew()
{
    FileClose();
}

void MacroEditorController::OpenAfterClose(const std::string &fileName)
{
    if (fileName.empty()) {
        return;
    }
    if (!LoadFile(fileName)) {
        m_messages.MessageDlg(CannotOpen(fileName), MsgDlgType::Error, mb::Cancel, 0);
        return;
    }
    m_fileNaam = fileName;
    UpdateCaption();
    MoveToTopOfRecent(fileName);
}

void MacroEditorController::FileOpen()
{
    if (!FileClose()) {
        return;
    }
    OpenAfterClose(m_view.OpenFileDialog(OpenDialogSetup(m_initialDir)));
}

void MacroEditorController::OpenRecent(int index)
{
    if (index < 0 || index >= static_cast<int>(RecentMacros.size())) {
        return;
    }
    // The entry is taken before the question: saving may move it in the list.
    const std::string fileName = RecentMacros[static_cast<std::size_t>(index)].Naam;
    if (!FileClose()) {
        return;
    }
    OpenAfterClose(fileName);
}

void MacroEditorController::SaveTo(const std::string &fileName)
{
    TStringList lines = m_text.Lines();
    // Trailing blanks are not kept.
    for (std::string &line : lines) {
        line.erase(line.find_last_not_of(' ') + 1);
    }
    std::string reason;
    if (!SaveMacroLines(lines, fileName, MacroSaveForm::Utf8, reason)) {
        m_messages.MessageDlg(CannotOpen(fileName), MsgDlgType::Error, mb::Cancel, 0);
        m_savingResult = mrNotSaved;
        return;
    }
    // A macro written here runs later without the question asked of macros from elsewhere.
    // The lines as a run reads them back.
    TStringList saved;
    std::string notRemembered;
    if (LoadMacroFile(saved, fileName)) {
        TrustMacro(saved, notRemembered);
    }
    m_text.SetModified(false);
    m_savingResult = mrSaved;
    MoveToTopOfRecent(fileName);
}

void MacroEditorController::FileSave()
{
    if (m_fileNaam.empty()) {
        FileSaveAs();
        return;
    }
    SaveTo(m_fileNaam);
}

void MacroEditorController::FileSaveAs()
{
    const std::string folder = m_fileNaam.empty() ? m_initialDir : FolderOf(m_fileNaam);
    const std::string fileName = m_view.SaveFileDialog(SaveDialogSetup(folder));
    if (fileName.empty()) {
        m_savingResult = mrCancelled;
        return;
    }
    SaveTo(fileName);
    if (m_savingResult == mrSaved) {
        m_fileNaam = fileName;
        m_lastFileNaam = fileName;
        UpdateCaption();
    }
}

bool MacroEditorController::FormCloseQuery()
{
    m_lastFileNaam = m_fileNaam;
    return FileClose();
}

void MacroEditorController::Run()
{
    if (m_netwerk == nullptr || !m_runner) {
        return;
    }
    m_view.BeginWait();
    const TStringList lines = m_text.Lines();
    TStringList output;
    TStringList checkMessages;
    TStringList runMessages;
    const TCalculationOptions calc =
        GlobalOptions ? GlobalOptions->Calc : DefaultCalculationOptions();
    m_runner(lines, *m_netwerk, m_sheet, calc, false, output, checkMessages, runMessages);
    m_view.EndWait();
    m_view.BringToFront();
    ShowMessageListNoHelp(m_messages, checkMessages, MsgDlgType::Error, mb::Cancel);
    ShowMessageListNoHelp(m_messages, runMessages, MsgDlgType::Warning, mb::OK);
    if (!output.empty()) {
        m_view.ShowOutput(vertaal("MacroEditor", "Macroresultaat"), output);
    }
    if (!checkMessages.empty() || !runMessages.empty() || !output.empty()) {
        // The boxes and the output took the front and the focus as they came and went; the
        // debug window gets them back, in front of the editor.
        m_view.BringToFront();
    }
}

} // namespace kelvo
