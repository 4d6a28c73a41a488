#pragma once

// The handlers of the main window's actions without widgets: every action of the action list
// (actionlist.h) by name. Nearly every one forwards to a command method of the active location
// window and does nothing without one; the others open the tool windows (made on first use and
// kept), the options dialog and what follows from it, help, the about box, the web pages and
// the company information, arrange the location windows, print and run a macro file. They talk
// to the world only through the main window's ports, the tool window factory and the message
// port.

#include "base/messageport.h"
#include "model/data.h"
#include "shell/mainports.h"
#include "shell/toolwindows.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class MainWindowController;

struct MainActionPorts {
    MainWindowView *View = nullptr;
    ChildWindowPort *Children = nullptr;
    ActionPort *Actions = nullptr;
    UserMessagePort *Messages = nullptr;
    ToolWindowFactory *Tools = nullptr;
};

// The rectangles of count windows that fill the area side by side (sideBySide) or one below
// the other; the last window takes what the division leaves over.
std::vector<WindowRect> TileWindows(int count, const WindowRect &area, bool sideBySide);

// The rectangles of count windows cascaded over the area, each step further right and down:
// every window as large as the steps leave room for, and never smaller than two thirds of the
// area each way; when the steps would take a window out of the area they begin again at its
// corner.
std::vector<WindowRect> CascadeWindows(int count, const WindowRect &area, int step);

class MainActions {
public:
    MainActions(MainWindowController &main, MainActionPorts ports);
    ~MainActions();
    MainActions(const MainActions &) = delete;
    MainActions &operator=(const MainActions &) = delete;

    // Runs the action's handler; false when the action list has no action of that name.
    bool Execute(std::string_view name);
    // True when the action does something (an action "without handler" does nothing).
    bool HasHandler(std::string_view name) const;

    // The enabled state of the actions that need no location: a tool window only when the
    // program provides it, the home and online pages when a web site is configured, the
    // company information while a file is set.
    void UpdateActions();

    // Help requests of every window: commands 1 and 8 open the topic of the context number, 3
    // the contents; any other command nothing.
    void ApplicationHelp(int command, int data);
    // Every minute and once when the main window is shown: the company information when its
    // file changed since it was last shown.
    void CompanyInfoTimerTimer();
    // The options dialog and everything that follows its OK.
    void OptiesActionExecute();

    // The settings of the macro file dialog as its next showing uses them.
    const OpenDialogSetup &MacroDialog() const { return m_macroDialog; }
    // The clock of the company information (local date and time).
    void SetClock(std::function<TDateTime()> now) { m_now = std::move(now); }
    // The report definition editor exists (it is released after confirmed options).
    bool HasReportForm() const { return m_reportForm != nullptr; }

private:
    using Forward = std::function<void(LocationWindow &)>;
    void Add(std::string_view name, std::function<void()> handler);
    void AddForward(std::string_view name, Forward forward);
    void AddNothing(std::string_view name);
    void BuildHandlers();

    // Without an active location window: nothing.
    void ForwardToActive(const Forward &forward);

    void PrintExecute(int kind);
    void CompareOrAdd(int index, bool add);
    void MacroExecute();
    void NetwerkTool(std::unique_ptr<NetwerkToolWindow> &window,
                     std::unique_ptr<NetwerkToolWindow> (ToolWindowFactory::*create)());
    void TypeViewerExecute();
    void DefineViewsExecute();
    void DefineReportsExecute();
    void MacroEditorExecute();
    void ConfigExecute();
    void InfoExecute();
    void HomePageExecute();
    void OnlineExecute();
    void CompanyExecute();
    void ReReadTypes();

    MainWindowController &m_main;
    MainActionPorts m_ports;
    std::map<std::string, std::function<void()>, std::less<>> m_handlers;
    std::function<TDateTime()> m_now;
    OpenDialogSetup m_macroDialog;
    std::string m_website;

    std::unique_ptr<OptionsWindow> m_optionsForm;
    std::unique_ptr<ModalWindow> m_configForm;
    std::unique_ptr<CompanyInfoWindow> m_companyForm;
    std::unique_ptr<NetwerkToolWindow> m_kabeltypeEditor;
    std::unique_ptr<TypeViewerWindow> m_typeViewer;
    std::unique_ptr<ViewDefinitionWindow> m_viewForm;
    std::unique_ptr<ModalWindow> m_reportForm;
    std::unique_ptr<MacroEditorWindow> m_macroForm;
    std::unique_ptr<NetwerkToolWindow> m_tweeSchillenForm;
    std::unique_ptr<NetwerkToolWindow> m_kruisendeForm;
};

} // namespace kelvo
