#pragma once

// The logic of the main window without widgets: start-up (creation, showing, the start timer),
// the location windows (numbering, new, open, dropped files, the command line, the recent list,
// the five child-window actions), switching the location commands off, the update offer and
// the version check, and shut-down. It talks to the world only through the ports of
// mainports.h and the message port.

#include "base/messageport.h"
#include "settings/folders.h"
#include "shell/mainports.h"
#include "typelib/leestypen.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class SecretStore;

struct MainWindowPorts {
    MainWindowView *View = nullptr;
    ChildWindowPort *Children = nullptr;
    ActionPort *Actions = nullptr;
    StatusPort *Status = nullptr;
    UserMessagePort *Messages = nullptr;
    SecretStore *Secrets = nullptr;
    // Fetches the type workbooks before they are read (downloads with progress); null: each is
    // fetched as it is read.
    TypeWorkbookFetchPort *TypeFetch = nullptr;
};

class MainWindowController {
public:
    // folders: the settings folders of this run; programFile: the running program;
    // arguments: the command-line arguments after the program name.
    MainWindowController(MainWindowPorts ports, SettingsFolders folders, std::string programFile,
                         std::vector<std::string> arguments);

    // The ribbon, once it exists (null: none).
    void SetRibbon(RibbonPort *ribbon)
    {
        m_ribbon = ribbon;
        m_fields.clear();
        m_recentItems.clear();
    }
    RibbonPort *Ribbon() const { return m_ribbon; }
    const SettingsFolders &Folders() const { return m_folders; }

    // Start-up. FormCreate answers false when the user accepted a program update and the
    // program was ended.
    bool FormCreate();
    void FormShow();
    void RibbonLoaded();
    void RibbonTimerTimer();

    // Keys and the wheel that reach the frame go to the active location window.
    void FormKeyDown(int key, unsigned shift);
    void FormMouseWheel(unsigned shift, int wheelDelta, int x, int y, bool &handled);
    void DropFiles(const std::vector<std::string> &names);

    // Shut-down: every location window's close question in child order (false keeps the
    // program running, as does a calculation still running in any window), then FormClose
    // stores the placement and writes the desktop file.
    bool CloseQuery();
    void FormClose();

    // Location windows.
    int NextLocatieNumber();
    // Opens the file in a new window "Locatie N"; the window is closed again when it was not
    // read. True when it stays open. A file that a window already shows is not read again: that
    // window is activated (true).
    bool OpenInNewWindow(const std::string &fileNaam);
    // The location window that shows the file (by its name, or the same file under another
    // name); null when none does.
    LocationWindow *WindowShowing(const std::string &fileNaam);
    void FileNewActnExecute();
    // A new location window, numbered as "Nieuw" numbers one, showing a copy of the location
    // with the caption (a macro's SHOWNETWORK).
    void ShowNetwerkInNewWindow(TNetwerk &netwerk, const std::string &caption);
    void FileOpenExecute();
    void FileExitExecute();
    void UpdateRecentNetwerken(const std::string &fileNaam);
    void PopulateChildWindows();
    void GoToChildActionUpdate(int tag);
    void GoToChildActionExecute(int tag);
    void DisableNetworkItems();
    void OpenCommandLineLocations();

    // Language (the dictionary, the ribbon's own captions, the view gallery) and the options.
    void ApplyLanguage();
    void ApplyOptions();

    // The ribbon. CommandCreated binds a command the ribbon has made, by its id.
    void CommandCreated(int id);
    // True once the ribbon made the command of that field.
    bool HasField(int id) const;
    void FillTekstGallery();
    void FillViewGallery();
    void FillRecentItems();
    void CmdTekstSelect(RibbonVerb verb, int index);
    void CmdViewSelect(RibbonVerb verb, int index);
    void CmdModeEditToggle(RibbonVerb verb);
    void CmdModeResultToggle(RibbonVerb verb);
    void CmdModeResultQATToggle(RibbonVerb verb);
    // A recent location chosen in the application menu; a missing file is asked about first.
    void CmdRecentSelect(RibbonVerb verb, int index);
    // The pin of a recent location clicked: the entry's pinned mark follows it.
    void RecentPinned(int index, bool pinned);

    // Version check and program update.
    void StartVersionCheck();
    void VersionTextArrived(const std::string &text);
    // The update test and offer of start-up; true when the program was ended for the update.
    bool OfferProgramUpdate();

    // The settings of the open dialog as the next showing uses them, and the folder it starts
    // in from now on.
    const OpenDialogSetup &FileOpenDialog() const { return m_openDialog; }
    void SetFileOpenFolder(const std::string &folder) { m_openDialog.InitialFolder = folder; }

    // Reads the type library anew from the workbooks the options name (or Kabels.xlsx in the
    // current or the program's folder), appending the reader's messages. Workbooks at a web
    // address are fetched first (the TypeFetch port); when the user cancels a download nothing
    // is read and the library stays as it was (a message says so).
    void ReadTypeLibrary(TStringList &messages);

private:
    void ApplyDictionaryLanguage();
    void StoreCommandWithCaption(int id, std::string_view caption);
    void SetGalleryItem(int n, const std::string &text);
    void ResultToggle(RibbonVerb verb, int id);
    void ShowMessages(const TStringList &lines, MsgDlgType type, unsigned buttons, int help);

    MainWindowPorts m_ports;
    SettingsFolders m_folders;
    std::string m_programFile;
    std::vector<std::string> m_arguments;
    RibbonPort *m_ribbon = nullptr;
    std::set<int> m_fields; // the ribbon commands kept in fields
    std::vector<RecentRibbonItem> m_recentItems;
    OpenDialogSetup m_openDialog;
    bool m_versionCheckStarted = false;
    bool m_closed = false;
    // The location window opened last by OpenInNewWindow.
    LocationWindow *m_lastOpened = nullptr;
};

} // namespace kelvo
