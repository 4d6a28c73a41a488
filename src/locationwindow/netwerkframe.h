#pragma once

// What a location window needs of the main window that holds it: the multiple-document area,
// the actions and ribbon commands by name, the status bar, the list of open locations, the
// message boxes and the services every location window shares (object dialogs, clipboard,
// text macros, report names).

#include "base/listchooser.h"
#include "base/messageport.h"
#include "editing/analysisports.h"
#include "editing/commandports.h"
#include "editing/klembord.h"
#include "editing/locationports.h"
#include "editing/macroports.h"
#include "editing/resultports.h"
#include "editing/sendports.h"
#include "editing/textmacro.h"

#include <functional>
#include <optional>
#include <string_view>

#include <QString>
#include <QStringList>

class QAction;
class QMdiArea;

namespace kelvo {

// Shared by every location window of the program; owned by the main window or the
// application.
struct NetwerkformServices {
    ObjectDialogs *Dialogs = nullptr;
    TKlembord *Klembord = nullptr;
    const TTextMacros *Macros = nullptr;
    std::function<bool(std::string_view)> ReportExists;
    // Message boxes and questions of the window's commands; null: each window uses its own.
    UserMessagePort *Messages = nullptr;
    TextViewerPort *TextViewer = nullptr;
    // The detail results window; null: a right click in result mode opens nothing.
    DetailInfoPort *DetailInfo = nullptr;
    // The "Info netwerk" table and the result chart; null: those commands open nothing.
    ResultViewPort *ResultViews = nullptr;
    // The analysis dialogs of one circuit; null: the analysis commands open nothing.
    AnalysisDialogPort *Analyses = nullptr;
    // Runs a macro file on a location (the macro command and its repeat); empty: nothing.
    MacroFileRunner RunMacroFile;
    // Whether a macro file may run (a file from elsewhere is asked about); empty: every file.
    MacroFileQuestion MayRunMacroFile;
    // The window's own dialogs, the text viewer and the save dialog.
    LocationDialogPort *WindowDialogs = nullptr;
    ReportPort *Reports = nullptr;
    // The printer, the print preview and PDF documents.
    PrintPort *Print = nullptr;
    // The program's generic list chooser; null: the choosers offer nothing.
    ListChooser *Chooser = nullptr;
    // Mail, FTP, exports, comparison and the timed backups of all windows.
    SendPorts Send;
};

class NetwerkFrame {
public:
    virtual ~NetwerkFrame() = default;

    virtual QMdiArea *MdiArea() const = 0;
    // The action (or a ribbon command shown as an action) of this name; null when there is
    // none.
    virtual QAction *FrameAction(const QString &name) const = 0;
    // Status bar panels 0 to 4.
    virtual void SetStatusText(int panel, const QString &text) = 0;
    // Refreshes the main window's list of open locations.
    virtual void PopulateChildWindows() = 0;
    // Moves the file to the top of the recent-locations list.
    virtual void UpdateRecentNetwerken(const std::string &fileNaam) {}
    // Disables every location command (the active location window closes).
    virtual void DisableNetworkItems() {}
    // The ribbon commands the main window has (see MainWindowSnapshot::RibbonCommands).
    virtual QStringList RibbonCommandNames() const { return {}; }
    // The labels of the view gallery, in gallery order.
    virtual QStringList ViewGalleryLabels() const { return {}; }
    // Enables a gallery or selects its item (-1 none).
    virtual void SetGalleryState(const QString &name, std::optional<bool> enabled,
                                 std::optional<int> selectedItem)
    {
    }
    // A modal message box (or wherever the main window sends messages).
    virtual void ShowMessage(MessageKind kind, const QString &text) = 0;
    virtual NetwerkformServices &Services() = 0;
};

} // namespace kelvo
