#pragma once

// What the main window's logic needs of the world around it, as small interfaces without Qt:
// the open location windows, the actions and the status bar, the ribbon (which may be absent;
// its port lies with the ribbon), and the window itself with its dialogs, timers and the program's
// processes. The program implements them with widgets; tests implement them with fakes that record
// their calls. The tool windows the main window opens are in toolwindows.h.

#include "model/data.h"
#include "ribbon/ribbonport.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// Modifier keys of key and wheel events, combined as flags.
namespace ss {
inline constexpr unsigned Shift = 1u << 0;
inline constexpr unsigned Alt = 1u << 1;
inline constexpr unsigned Ctrl = 1u << 2;
} // namespace ss

class MacroEditorWindow;
struct TView;

// A printer chosen in a print dialog; what lies behind it belongs to the widgets.
class PrinterHandle {
public:
    virtual ~PrinterHandle() = default;
};

// An open location window as the main window sees it. Nearly every action of the main window
// forwards to one of the command methods of the active location window (the M... methods);
// the window itself checks its selection, mode and location and shows its own messages. A
// window that lacks a command does nothing for it.
class LocationWindow {
public:
    virtual ~LocationWindow() = default;
    virtual std::string Caption() const = 0;
    virtual void SetCaption(const std::string &caption) = 0;
    virtual TNetwerk *Netwerk() = 0;
    // Reads the file (or web address) into the window's location; false when it was not read.
    virtual bool MOpenNetwerk(const std::string &fileNaam, bool messages) = 0;
    // A new, empty location with the default load profiles.
    virtual void InitNieuwNetwerk() = 0;
    // Shows a copy of the location, without a file name, captioned as given.
    virtual void MShowNetwerk(TNetwerk &aNetwerk, const std::string &aCaption) {}
    virtual void MEditOmgeving() = 0;
    // Asks about saving a modified location; false keeps the window open.
    virtual bool FormCloseQuery() = 0;
    // A calculation of the window still runs on its location: the window may not close.
    virtual bool IsCalculating() const { return false; }
    virtual void FormKeyDown(int key, unsigned shift) = 0;
    virtual void FormMouseWheel(unsigned shift, int wheelDelta, int x, int y, bool &handled) = 0;
    // The commands of the ribbon's galleries and mode toggles.
    virtual void MEditTekstGrootte(int textSize) = 0;
    virtual void MEditTekstStijl(int vet, int cursief, int onderstreept) = 0;
    virtual void MEditGeenTekst(bool geenTekst) = 0;
    virtual void MViewStandaardView() = 0;
    virtual void MViewView(int eigenViewNummer) = 0;
    virtual void MEditMode() = 0;
    virtual void MResultMode() = 0;
    // The window's state as the ribbon shows it: edit mode (else result mode), whether the
    // location holds results, and putting its own view into the view gallery.
    virtual bool IsEditMode() const = 0;
    virtual bool HasResultaten() const = 0;
    virtual void ZetSelectedItemsInRibbon() = 0;

    // What the main window reads of the window: the view of its labels (null: none), the
    // number of sheets not deleted, and whether the active sheet shows selected objects.
    virtual TView *View() { return nullptr; }
    virtual int NotDeletedSheets() const { return 0; }
    virtual bool SomeSelected() const { return false; }
    // The window became the active one: it switches the location commands on for itself.
    virtual void FormActivate() {}
    // The options changed: results discarded (big) or labels refreshed (little); both set the
    // backup timer and redraw.
    virtual void OptiesBigChanged() {}
    virtual void OptiesLittleChanged() {}
    // The view definitions changed.
    virtual void ViewsChanged() {}

    // File.
    virtual void MBewaarNetwerk() {}
    virtual void MBewaarAlsNetwerk() {}
    virtual void MRapporteerNetwerk(bool quickStart) {}
    virtual void MPDFNetwerk() {}
    virtual void MInfoNetwerk() {}
    virtual void MEditEigenschappen(int mode) {}
    virtual void MEditCommentaar() {}
    virtual void MEditHyperlinks() {}
    virtual void MEditVariabelen() {}
    virtual void MMailNetwerk() {}
    virtual void MFTPNetwerk() {}
    virtual void MExporteerNetwerk() {}
    virtual void MTruukje() {}
    // Edit.
    virtual void MEditCut() {}
    virtual void MEditCopy() {}
    virtual void MEditPaste(int button) {}
    virtual void MEditPasteSpecial() {}
    virtual void MEditUndo(int i) {}
    virtual void MEditRedo(int i) {}
    virtual void MEditVerwijderGeselecteerd(int verwijderenOfKnippen) {}
    virtual void MEditVerwijderSheet() {}
    virtual void MEditVerwijderBelastingsGedrag() {}
    virtual void MEditVerwijderBelastingGroei() {}
    virtual void MEditVerwijderPatroon() {}
    virtual void MEditVerwijderSelectie() {}
    virtual void MEditVerwijderBijzonderheid() {}
    virtual void MEditParameters() {}
    virtual void MEditUpdateTypen() {}
    virtual void MEditMultipleTak() {}
    virtual void MEditSheet() {}
    virtual void MEditBelastinggroei() {}
    virtual void MEditPatroon() {}
    virtual void MEditSelectie() {}
    virtual void MEditHerplaats(bool alles) {}
    // Binds the macro editor to the window's location and active sheet and shows it.
    virtual void MEditMacro(MacroEditorWindow &editor) {}
    // New objects (button 0: at the last left-press point).
    virtual void MNieuwCircuit(int button) {}
    virtual void MNieuwWarmtebron(int button) {}
    virtual void MNieuwMeetpunt(int button) {}
    virtual void MNieuwTekst(int button) {}
    virtual void MNieuwBuisbank(int button) {}
    virtual void MNieuwLegenda(int button) {}
    virtual void MNieuwBelastingGroei() {}
    virtual void MNieuwPatroon() {}
    virtual void MNieuwSheet() {}
    virtual void MNieuwSelectie() {}
    // Selecting.
    virtual void MSelecteerObject() {}
    virtual void MDeSelecteerObject() {}
    virtual void MSelecteerZoeken() {}
    virtual void MSelecteerBijzonderheden() {}
    virtual void MSelecteerNotities() {}
    virtual void MSelecteerType() {}
    virtual void MSelecteerVorig() {}
    virtual void MSelecteerInverse() {}
    virtual void MSelecteerAlles() {}
    virtual void BAddToMemSelected() {}
    virtual void BSubtractFromMemSelected() {}
    virtual void BRecallMemSelected() {}
    virtual void BClearMemSelected() {}
    // View.
    virtual void MZoomIn() {}
    virtual void MZoomOut() {}
    virtual void MZoomWindow() {}
    virtual void MZoomFull() {}
    virtual void MZoomGeselecteerd() {}
    virtual void MZoomGeselecteerdVolgendeBlad() {}
    virtual void MZoomVolgendGeselecteerd() {}
    virtual void MResultModeViewTijdSelect(int actie) {}
    // Calculations and results.
    virtual void MLastBerekening() {}
    virtual void MTemperatuurBerekening(bool quickStart, int heatmap) {}
    virtual void MMaximaleSrtoomBerekening(bool quickStart) {}
    virtual void MDagCyclusBerekening(bool quickStart) {}
    virtual void MNoodstroomBerekening(bool quickStart) {}
    virtual void MStapbelastingBerekening(bool quickStart) {}
    virtual void MGevoeligheidsBerekening(bool quickStart) {}
    virtual void MMacro(const std::string &fileNaam) {}
    virtual void MInfoBerekening() {}
    virtual void MDetailInfo() {}
    virtual void MGrafiekAlgemeen() {}
    virtual void MGrafiekDetails() {}
    virtual void MResultatenOnthouden() {}
    virtual void MResultatenExporteren() {}
    virtual void MResultatenOvernemen() {}
    // Another open location: compared with this one, or its objects added to it.
    virtual void MToolsVergelijkNetwerk(TNetwerk *other, const std::string &otherCaption) {}
    virtual void MToolsToevoegenVanNetwerk(TNetwerk *other, const std::string &otherCaption) {}
    // Printing: pages fromPage to toPage of the sheets not deleted (both 0: the active
    // sheet), the whole sheet or only its selected objects; the preview; the visible view.
    virtual void MPlotNetwerk(PrinterHandle &printer, int fromPage, int toPage, bool heleBlad,
                              bool quickStart)
    {
    }
    virtual void MPlotPreview(PrinterHandle &printer, bool heleBlad) {}
    virtual void MPrintScreen(PrinterHandle &printer, bool heleBlad) {}
};

// The child windows of the frame, in creation order.
class ChildWindowPort {
public:
    virtual ~ChildWindowPort() = default;
    virtual std::vector<LocationWindow *> ChildWindows() = 0;
    // The active location window; null when there is none.
    virtual LocationWindow *ActiveChild() = 0;
    // A new location window, shown in the frame.
    virtual LocationWindow *CreateLocationWindow() = 0;
    // Closes the window at once, which frees it (a window whose file was not read).
    virtual void CloseLocationWindow(LocationWindow *window) = 0;
    // Closes the window as the user would: it asks about saving its location first.
    virtual void RequestClose(LocationWindow *window) = 0;
    virtual void ActivateChild(LocationWindow *window) = 0;
};

// The actions of the main window, by name (see actionlist.h).
class ActionPort {
public:
    virtual ~ActionPort() = default;
    virtual void SetEnabled(std::string_view name, bool enabled) = 0;
    virtual void SetVisible(std::string_view name, bool visible) = 0;
    virtual void SetChecked(std::string_view name, bool checked) = 0;
    virtual void SetCaption(std::string_view name, const std::string &caption) = 0;
    virtual bool Enabled(std::string_view name) const = 0;
    virtual bool Visible(std::string_view name) const = 0;
    virtual bool Checked(std::string_view name) const = 0;
    virtual std::string Caption(std::string_view name) const = 0;
};

// The six panels of the status bar.
class StatusPort {
public:
    virtual ~StatusPort() = default;
    virtual void SetPanelText(int panel, const std::string &text) = 0;
    virtual std::string PanelText(int panel) const = 0;
};

struct WindowRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const WindowRect &) const = default;
};

// The settings of an open dialog for one showing.
struct OpenDialogSetup {
    std::string Title;
    std::string Filter;
    std::string DefaultExtension;
    std::string InitialFolder;
    std::string FileName;
    bool MultiSelect = false;
};

// The print dialog for one showing, and what the user chose in it.
enum class PrintRange { All, Selection, Pages };
struct PrintDialogSetup {
    bool PageNumbers = false; // pages may be entered, within MinPage to MaxPage
    int MinPage = 1;
    int MaxPage = 1;
    int FromPage = 1;
    int ToPage = 1;
    bool SelectionOffered = false;
    PrintRange Range = PrintRange::All;
};

// How the location windows are arranged.
enum class ChildArrangement { Cascade, OneBelowTheOther, SideBySide };

// The main window itself and the program's services.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    virtual void SetCaption(const std::string &caption) = 0;
    // The union of all screens.
    virtual WindowRect DesktopRect() const = 0;
    virtual void PlaceWindow(const WindowRect &rect) = 0;
    virtual void Maximize() = 0;
    // The window's bounds now (the maximised bounds when maximised) and whether it is
    // maximised.
    virtual WindowRect CurrentBounds() const = 0;
    virtual bool IsMaximized() const = 0;
    // The chosen files; empty when the dialog was cancelled.
    virtual std::vector<std::string> OpenFileDialog(const OpenDialogSetup &setup) = 0;
    // The print dialog; null when cancelled, else the printer chosen (valid until the next
    // print dialog) with the range chosen in setup.
    virtual PrinterHandle *PrintDialog(PrintDialogSetup &setup) = 0;
    // The printer set-up, page set-up and font dialogs of the program.
    virtual void PrinterSetupDialog() = 0;
    virtual void PageSetupDialog() = 0;
    virtual void FontDialog() = 0;
    virtual void ArrangeChildren(ChildArrangement arrangement) = 0;
    // The hourglass over the whole program; calls nest.
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
    // Opens a web address or a local document with the desktop's program for it; a failure is
    // not reported.
    virtual void OpenDocument(const std::string &target) = 0;
    // The folder of the help pages; empty when there is none.
    virtual std::string HelpFolder() const = 0;
    // Shows a help page (a file of the help folder, "#anchor" allowed) in the program's help
    // window.
    virtual void ShowHelp(const std::string &page) { OpenDocument(page); }
    // The folder of the help pages of the language shown ("nl", "en").
    virtual std::string HelpLanguage() const { return "nl"; }
    virtual void StartRibbonTimer(int milliseconds) = 0;
    virtual void CloseMainWindow() = 0;
    // Ends the program at once: nothing is closed, saved or asked.
    virtual void TerminateProgram() = 0;
    // Starts a program without waiting for it; false when it could not be started.
    virtual bool StartDetached(const std::string &program,
                               const std::vector<std::string> &args) = 0;
    // The primary language of the user's locale as a two-letter code ("nl", "de", "en").
    virtual std::string SystemLanguage() const = 0;
    virtual void SetEnglish(bool english) = 0;
    virtual bool RibbonAvailable() const = 0;
    // Reads the version page on a worker; the text read arrives through
    // MainWindowController::VersionTextArrived, never after the window has closed.
    virtual void StartVersionCheck(const std::string &address) = 0;
    virtual void StopVersionCheck() = 0;
    // Steps that other parts of the program fill in.
    virtual void SetSplashStatus(int status) = 0;
    virtual void HideSplash() = 0;
    virtual void ApplyOptionsLooks() = 0;
    virtual void CompanyInfoCheck() = 0;
};

} // namespace kelvo
