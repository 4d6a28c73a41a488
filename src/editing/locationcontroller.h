#pragma once

// The logic of one location window without widgets: it owns the location for the window's
// whole life, the undo and redo lists, the edit and result modes, the label view, the row of
// sheet tabs, the change notification that keeps flags, results, labels and drawing attributes
// consistent, the zoom and scroll of the sheet shown, the state of the main window's location
// commands, the mouse on the drawing (locationmouse.cpp) and the calculation commands
// (locationcalc.cpp). It reaches the outside only through its ports (locationports.h).
//
// Every zoom or scroll operation changes only the sheet's Z and M, recomputes the transform
// (sheetview.h) and asks for a repaint: no labels, extents or heat map are worked out, except
// by fitting the sheet and zooming to the selection, which need the extents.

#include "base/messageport.h"
#include "base/vertaal.h"
#include "editing/actionstate.h"
#include "editing/calcrunner.h"
#include "editing/commandports.h"
#include "editing/klembord.h"
#include "editing/locationports.h"
#include "editing/macroports.h"
#include "editing/textmacro.h"
#include "editing/undo.h"
#include "editing/view.h"
#include "editing/windowstate.h"
#include "model/data.h"
#include "rating/heatmap.h"
#include "rating/reken.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// The location-wide operations the controller calls for its change notification and its zoom,
// replaceable so that tests can count them. DefaultLocationOperations gives the real ones.
struct LocationOperations {
    std::function<void(THeatmap &)> ClearHeatmap;
    std::function<void(TNetwerk &, bool resultMode, TBerekening)> ResetTekenAttributen;
    std::function<void(TNetwerk &, const TView *, TBerekening, bool edit, bool result,
                       const TTextMacros *)>
        RefreshLabels;
    std::function<void(TNetwerk &, bool clearEdit, bool clearResult)> ClearLabels;
    std::function<bool(const TNetwerk &, const TSheet *, bool resultMode, bool selectedOnly,
                       TRect &)>
        GetSheetExtents;
    std::function<bool(const TOmgeving &, const TZelmarObject &, const TSheet *, bool resultMode,
                       TRect &)>
        GetObjectExtents;
    // The calculation entries of the calculation commands.
    std::function<bool(SolverContext &, TNetwerk &, TSheet *, std::uint8_t, TCalculationOptions,
                       TStringList &, TStringList &, bool)>
        CalculateTemperatures;
    std::function<bool(SolverContext &, TNetwerk &, TSheet *, std::uint8_t, TCalculationOptions,
                       TStringList &, TStringList &)>
        CalculateMaxCurrents;
    std::function<HeatmapResultaat(SolverContext &, TNetwerk &, std::uint8_t, THeatmap &,
                                   TStringList &, TStringList &, const HeatmapOptions &)>
        CalculateHeatmap;
};

LocationOperations DefaultLocationOperations();

// What a window is given when it is made.
struct LocationContext {
    MainWindowPort *Main = nullptr;
    LocationUiPort *Ui = nullptr;
    ObjectDialogs *Dialogs = nullptr;
    TKlembord *Klembord = nullptr;
    // Evaluator of the macro lines of texts and legend cells; null shows them as typed.
    const TTextMacros *Macros = nullptr;
    // True when a report definition of this name exists; empty: the name of the last report
    // chosen is left as it is.
    std::function<bool(std::string_view)> ReportExists;
    LocationOperations Operations = DefaultLocationOperations();
    // Message boxes and message lists; null shows nothing.
    UserMessagePort *Messages = nullptr;
    // The text viewer of long message lists; null shows nothing.
    TextViewerPort *TextViewer = nullptr;
    // The detail results window of a branch; null opens nothing.
    DetailInfoPort *DetailInfo = nullptr;
    // Where calculations run; null runs them on the calling thread.
    CalculationRunner *Runner = nullptr;
    // Runs a macro file on the window's location (the macro command and the repeat of the last
    // calculation); empty: the macro command does nothing.
    MacroFileRunner RunMacroFile;

    // The window's own modal dialogs, the text viewer and the save dialog.
    LocationDialogPort *WindowDialogs = nullptr;
    // The lock on the open location file.
    FileLockPort *FileLock = nullptr;
    ReportPort *Reports = nullptr;
    PrintPort *Print = nullptr;
    // The account name that a location's list of authorised users is compared with; empty:
    // the effective user's (CurrentUserName).
    std::function<std::string()> UserName;
};

// One item of the drawing's context menu: its name, caption (to be translated in the context
// "LocationWindow"; "-" for a separator) and the main-window action that decides whether it
// shows (none for a separator).
struct ContextMenuItem {
    const char *Naam;
    const char *Caption;
    const char *Action;
};
inline constexpr std::array<ContextMenuItem, 15> ContextMenuItems{{
    {"PMNieuwCircuit", VERTAAL_NOOP("LocationWindow", "&Circuit..."), "NieuwCircuitAction"},
    {"PMNieuwWarmtebron", VERTAAL_NOOP("LocationWindow", "&Warmtebron..."),
     "NieuwWarmtebronAction"},
    {"PMNieuwMeetpunt", VERTAAL_NOOP("LocationWindow", "&Meetpunt..."), "NieuwMeetpuntAction"},
    {"PMBVoorTekst", "-", nullptr},
    {"PMNieuwTekst", VERTAAL_NOOP("LocationWindow", "&Tekst..."), "NieuwTekstAction"},
    {"PMNieuwBuisbank", VERTAAL_NOOP("LocationWindow", "&Buisbank..."), "NieuwBuisbankAction"},
    {"PMNieuwLegenda", VERTAAL_NOOP("LocationWindow", "&Legenda..."), "NieuwLegendaAction"},
    {"PMVoorOmgeving", "-", nullptr},
    {"PMEditOmgeving", VERTAAL_NOOP("LocationWindow", "&Omgeving..."), "EditOmgevingAction"},
    {"PMBVoorSelectie", "-", nullptr},
    {"PMNieuwSelectie", VERTAAL_NOOP("LocationWindow", "&Selectie..."), "NieuwSelectieAction"},
    {"PMBVoorPlaatsen", "-", nullptr},
    {"PMEditCut", VERTAAL_NOOP("LocationWindow", "K&nippen"), "EditCut"},
    {"PMEditCopy", VERTAAL_NOOP("LocationWindow", "&Kopiëren"), "EditCopy"},
    {"PMEditPaste", VERTAAL_NOOP("LocationWindow", "&Plakken"), "EditPaste"},
}};

// One tab of the tab row: its sheet and caption.
struct SheetTab {
    TSheet *Sheet = nullptr;
    std::string Caption;
};

// The window's change events.
inline constexpr std::uint8_t ncAangemaakt = 0;       // the window is created
inline constexpr std::uint8_t ncAnderNetwerk = 1;     // another location is shown in the window
inline constexpr std::uint8_t ncBewaard = 2;          // the location was saved
inline constexpr std::uint8_t ncGelezen = 3;          // a file was read into the window
inline constexpr std::uint8_t ncBerekeningStart = 4;  // a calculation starts
inline constexpr std::uint8_t ncResultaatBlijft = 5;  // a change that keeps results valid
inline constexpr std::uint8_t ncInvoer = 6;           // a change of calculation input
inline constexpr std::uint8_t ncLayout = 7;           // a change of layout only
inline constexpr std::uint8_t ncStijl = 8;            // presentation style of picked objects
inline constexpr std::uint8_t ncEigenschappen = 9;    // location properties edited
inline constexpr std::uint8_t ncWeergave = 10;        // display options changed
inline constexpr std::uint8_t ncRekenopties = 11;     // calculation options changed
inline constexpr std::uint8_t ncBerekeningKlaar = 12; // a calculation finished successfully

// Whether a page of that size shows the rectangle (sheet units) larger when turned, inside the
// option margins: strictly larger only. A rectangle without width or height counts as one unit.
bool PageShouldTurn(const TRect &rect, const PrintPage &page);

class LocationController {
public:
    explicit LocationController(LocationContext context);
    ~LocationController();
    LocationController(const LocationController &) = delete;
    LocationController &operator=(const LocationController &) = delete;

    // Sets the window up: undo lists, view, calculation kind, backup timer, an empty location
    // without sheets, change event 0 and the action update.
    void FormCreate();

    // ---- window state ----
    std::unique_ptr<TNetwerk> Netwerk;
    TNetwerkMode NetwerkMode = nmEdit;
    TView *View = nullptr;
    TBerekening ActiveResultaat = bGeen;
    TSheet *ActiveSheet = nullptr; // a sheet of Netwerk; null when no tab is selected
    TUndoSessionList UndoSessions;
    TUndoSessionList RedoSessions;
    TBerekening ActiveBerekening = bGeen;
    std::uint8_t ActiveHeatmap = 0;
    bool Modified = false;
    bool BackupModified = false;
    bool NetwerkBewaard = false;
    std::int32_t NFProtection = 0;
    bool OpeningNetwork = false;
    std::int32_t LastZoomedObjectIndex = 0;
    std::string LastMacroFileName;
    bool AlleenSpeciaalPlakken = false;
    TPaintmode Paintmode = pmGeen;
    // The pointer: the pixel and sheet positions of the last left and right button press, the
    // running position of a drag, and automatic scrolling near the border (-10, 0 or 10).
    TPoint MouseLeftDown;
    TPoint MouseRightDown;
    TPoint WorldMouseLeftDown;
    TPoint WorldMouseRightDown;
    TPoint ScreenPunt;
    TPoint WorldPunt;
    std::int8_t HorizontalBorderScrolling = 0;
    std::int8_t VerticalBorderScrolling = 0;
    // The object and presentation under the last button press, the part of it that was hit,
    // the object whose hint is shown, and whether the press has started a drag or rubber band.
    TZelmarObject *ActiveZelmarObject = nullptr;
    TZelmarObjectPresentatie *ActiveZelmarObjectPresentatie = nullptr;
    std::int32_t ActiveInfoPointed = 0;
    TZelmarObject *HintedZelmarObject = nullptr;
    bool Moved = false;
    // The user is not on the list of users the opened location authorises to save it.
    bool NietGeautoriseerd = false;
    bool BackupTimerEnabled = false;
    std::int32_t BackupTimerInterval = 60000; // ms
    // The backup timer from the options: off at 0, else the interval in milliseconds (at most
    // what a timer counts).
    void ApplyBackupInterval();

    // ---- change notification ----
    // Brings flags, results, heat map, labels, mode and drawing attributes in line after a
    // change (the events above). Draws nothing; events above 12 only show the hourglass.
    void NetwerkChanged(std::uint8_t event);

    // ---- sheets and tabs ----
    const std::vector<SheetTab> &Tabs() const { return tabs_; }
    std::int32_t SelectedTab() const { return selectedTab_; }
    // Rebuilds the tabs from the sheets that are not deleted, keeping the selected sheet
    // selected when it still has a tab; ActiveSheet is not touched.
    void FillSheetTabs();
    // Appends a new sheet named "Blad" and its place among all sheets (deleted ones count).
    void AddDefaultSheet();
    // The user chose tab index (the tab row's click): select it and show its sheet.
    void SelectTab(std::int32_t index);
    // Shows the sheet of the selected tab: a sheet never shown is fitted, another drawn at its
    // own zoom; then the action update.
    void TabControlChange();
    void ShowSheet(const TSheet *aSheet);
    // The tab whose caption equals the name exactly (case counts).
    void ShowSheetByName(std::string_view aSheetName);
    // Moves the selected tab and its sheet one place right (1) or left (-1).
    void MoveSheetTab(std::int32_t Direction);

    // ---- object dialogs (each returns the dialog's modal result, 1 = OK) ----
    // FormKind 0 chooses by the circuit (cable circuit, heat source, measuring point), 1 to 3
    // force that dialog. A line gets no dialog (0); a branch that is no circuit gives 2.
    std::int32_t ShowTakDialog(TTak *aTak, TTakPresentatie *aTakPresentatie, bool Editable,
                               std::uint8_t FormKind);
    std::int32_t ShowTekstDialog(TTekst *aTekst, TTekstPresentatie *aTekstPresentatie);
    std::int32_t ShowBuisbankDialog(TBuisbank *aBuisbank,
                                    TBuisbankPresentatie *aBuisbankPresentatie);
    std::int32_t ShowLegendaDialog(TLegenda *aLegenda, TLegendaPresentatie *aLegendaPresentatie);

    // ---- painting and zoom ----
    // The size of the drawing area in pixels. A sheet waiting to be fitted (shown while the
    // area had no size) is fitted as soon as the area has one.
    void SetViewSize(std::int32_t width, std::int32_t height);
    std::int32_t ViewWidth() const { return viewWidth_; }
    std::int32_t ViewHeight() const { return viewHeight_; }
    // Called by the paint of the drawing area before it draws: takes the present size and
    // recomputes the transform, without asking for another repaint.
    void PrepareForPaint(std::int32_t width, std::int32_t height);

    // Recomputes the transform and paints the active sheet now; status panel 1 follows the zoom
    // (this window being the active one).
    void DrawNetwork();
    // Keeps Z within 1 % and 400 %, repaints (unless a file is being read) and sets the zoom
    // commands (this window being the active one).
    void ZoomChanged();
    void ZoomBy(double Factor);
    // Zooms by the factor about a sheet point, which stays under the same pixel.
    void ZoomAboutPoint(double Factor, std::int32_t X, std::int32_t Y);
    // Shows the rectangle (sheet units, corners in any order) with some room around it.
    void ZoomToRect(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
    void SetZoom(double Z, std::int32_t MX, std::int32_t MY);
    void ZoomDefault();
    void ScrollHorizontal(std::int32_t Pixels);
    void ScrollVertical(std::int32_t Pixels);
    void ScrollBy(std::int32_t DX, std::int32_t DY);

    void MZoomIn();
    void MZoomOut();
    // 1 top-left, 2 top-right, 3 bottom-left, 4 bottom-right quarter of the view.
    void MZoomCorner(std::int32_t Quarter);
    void MZoomFull();
    void MZoomGeselecteerd();
    void MZoomGeselecteerdVolgendeBlad();
    void MZoomVolgendGeselecteerd();

    // ---- action enabling and status bar ----
    // Recomputes the main window's location commands and status panels 1 and 2; does nothing
    // unless forced or this window is the active one.
    void AbleNetworkActionsAndStatusBar(bool ForceerActief);
    // The window became the active one.
    void FormActivate();
    // Selects the window's view in the main window's view gallery.
    void ZetSelectedItemsInRibbon();
    // Some selected object is visible on the active sheet.
    bool SomeSelected() const;
    std::int32_t NotDeletedSheets() const;
    void MSelecteerVorig();

    // ---- mouse editing ----
    // The drawing area's mouse events, X and Y in its pixels; Shift holds ssShift, ssAlt and
    // ssCtrl. Nothing happens unless this is the active window with a sheet shown.
    void FormMouseDown(TMouseButton Button, unsigned Shift, std::int32_t X, std::int32_t Y);
    void FormMouseMove(unsigned Shift, std::int32_t X, std::int32_t Y);
    void FormMouseUp(TMouseButton Button, unsigned Shift, std::int32_t X, std::int32_t Y);
    // One step of scrolling at the border: the view moves 10 pixels in each direction held and
    // the dragged object follows the pointer.
    void BorderScrollTimer();
    // The zoom-window command: the next left press starts a zoom rectangle.
    void MZoomWindow();
    // The pointer shape the present press asks for.
    TDrawingCursor DrawingCursor() const { return cursor_; }
    // Edits one object in its dialog (with an undo step of its own when AddUndoSessie); true
    // when the user confirmed.
    bool EditOneZelmarObject(TZelmarObject *aZelmarObject,
                             TZelmarObjectPresentatie *aZelmarObjectPresentatie, bool AddUndoSessie,
                             bool Editable);
    // Lists the circuits that overlap, when there are any, as a warning.
    void ShowOverlappingCircuits();

    // ---- calculation commands ----
    void MTemperatuurBerekening(bool QuickStart, std::uint8_t Heatmap);
    void MMaximaleSrtoomBerekening(bool QuickStart);
    // Repeats the last calculation started in this window.
    void MLastBerekening();
    // Runs the macro file on the location (macrocommands.cpp).
    void MMacro(const std::string &FileNaam);
    // Binds the macro editor to the location and the active sheet and shows it.
    void MEditMacro(MacroEditorPort &editor);
    void MEditMode();
    void MResultMode();
    // Gives the repeat command the caption of the last calculation's action.
    void ZetSnelleBerekeningCaption();
    // True while a calculation runs: nothing on this thread may touch the location then.
    bool IsCalculating() const { return calculating_; }

    // The window's caption ("Locatie 2", or the file name without folder).
    const std::string &Caption() const { return caption_; }
    void SetCaption(const std::string &caption);

    // ---- undo, redo and dialog commands ----
    // True (after the error box) when the window is in result mode and the option
    // EditVerhindering blocks editing there; the commands that change the location stop then.
    bool BewerkingGeblokkeerd();
    // Undoes (redoes) the steps 0 to i of the undo (redo) list.
    void MEditUndo(std::int32_t i);
    void MEditRedo(std::int32_t i);
    void MEditSheet();
    void MEditOmgeving();
    void MEditEigenschappen(std::uint8_t Mode);
    void MEditCommentaar();
    void MEditHyperlinks();
    void MEditVariabelen();
    void MEditUpdateTypen();
    // Standardising the protections is not offered: the command does nothing at all.
    void MEditStandaardiseerBeveiligingen();
    // Shows the dialog of every selected object of the active sheet in turn; the objects
    // confirmed form one undo step. The series ends early when the pointer is on the main
    // window's title bar.
    void MEditParameters();
    // The dialog of a new branch; on OK the branch joins the location (aZelmarObject is then
    // empty), otherwise the caller keeps it.
    bool AddOneZelmarObject(std::unique_ptr<TZelmarObject> &aZelmarObject,
                            TZelmarObjectPresentatie *aZelmarObjectPresentatie);
    // An editor outside the window is about to change, or has changed, the geometry or the
    // electrical data of an object.
    void GeografieExternalToBeChanged(TZelmarObject *aZelmarObject);
    void GeografieExternalChanged();
    void ElektroExternalToBeChanged(TZelmarObject *aZelmarObject);
    void ElektroExternalChanged();
    void MEditZetPatroonSituatie();
    // A new location: the default profiles, one sheet, its tab shown.
    void InitNieuwNetwerk();
    // The default profiles and the tabs of the sheets already there.
    void ImportWizard();

    // ---- file, print and close commands ----
    // Reads the file into this window; true when the window now holds the file's location.
    // Messages false keeps the checks after opening quiet.
    bool MOpenNetwerk(const std::string &FileNaam, bool Messages);
    // Shows a copy of another location in this (new) window, without a file name.
    void MShowNetwerk(TNetwerk &aNetwerk, const std::string &aCaption);
    void MBewaarNetwerk();
    void MBewaarAlsNetwerk();
    // Preview of the active sheet; "Afdrukken" there prints it.
    void MPlotPreview(PrintTarget &Printer, bool HeleBlad);
    // Prints the sheets FromPage to ToPage (counted over the sheets that are not deleted), or
    // the active sheet when both are 0.
    void MPlotNetwerk(PrintTarget &Printer, std::int32_t FromPage, std::int32_t ToPage,
                      bool HeleBlad, bool QuickStart);
    // Prints the visible part of the active sheet.
    void MPrintScreen(PrintTarget &Printer, bool HeleBlad);
    // The close question; false keeps the window open.
    bool FormCloseQuery();
    void FormClose();
    // Releases the lock, frees both undo lists and the location.
    void FormDestroy();

    // ---- view, result-kind, report and PDF commands ----
    void MViewStandaardView();
    // The n-th view (from 1) of the views that are not deleted; nothing at all when none.
    void MViewView(std::int32_t EigenViewNummer);
    void MKiesJaar(std::int32_t Jaar);
    void MViewHerteken();
    void MInfoBerekening();
    // Shows a result kind: tag 1 temperatures, 2 maximum currents, 41 macro results; another
    // tag keeps the kind of the last calculation.
    void MResultModeSelect(std::int32_t Tag);
    void MResultModeViewTijdSelect(std::uint8_t Actie);
    void MResultatenOnthouden();
    void MRapporteerNetwerk(bool QuickStart);
    // Every sheet, in edit mode and then with each kind of result the location holds, as one
    // PDF document of A4 landscape pages.
    void MPDFNetwerk();
    // Whether the page should be turned to show the sheet's objects (all, or the selected ones)
    // larger.
    bool AutoOrientatieRotate(const TSheet *aSheet, bool PrintAlles, const PrintTarget &printer);
    bool ViewPortAutoOrientatieRotate(const TRect &aViewPort, const PrintTarget &printer) const;

    const LocationContext &Context() const { return context_; }

private:
    // The sheet point of a pixel of the drawing area.
    TPoint SheetPoint(std::int32_t X, std::int32_t Y) const;
    bool IsPanGesture(TMouseButton Button, unsigned Shift) const;
    void SetCursor(TDrawingCursor cursor);
    void RightPress(unsigned Shift, std::int32_t X, std::int32_t Y);
    void DragStep(std::int32_t X, std::int32_t Y);
    void StopBorderScrolling();
    void RunTemperatureCalculation(std::uint8_t Heatmap, TCalculationOptions CalculationOptions);
    void RunMaxCurrentCalculation(TCalculationOptions CalculationOptions);
    // Both runs: the steps around the entries, which run through the runner.
    void RunCalculation(TBerekening kind, std::uint8_t Heatmap,
                        const TCalculationOptions &CalculationOptions);
    void SetSnelleBerekeningChecked(bool checked);
    void ShowMessageLines(const TStringList &lines, MsgDlgType type, unsigned buttons);

    bool IsActive() const;
    bool ResultMode() const { return NetwerkMode == nmResult; }
    // The main window's location commands as this window decides them.
    NetwerkActionsResult ComputeActions() const;

    void CheckOpenedNetwerk(bool Messages);
    void DropLock();
    void TakeLock();
    // The title block shows the extra comment: offered for editing; false when cancelled.
    bool EditExtraCommentaar();
    // Turns the printer when the option asks for it and the sheet fits the turned page better.
    void ApplyAutoOrientatie(PrintTarget &printer, const TSheet *sheet, bool HeleBlad);
    SheetPlot PlotOf(TSheet *sheet, bool HeleBlad, const PrintTarget &printer) const;
    bool PrintOneSheet(PrintTarget &printer, TSheet *sheet, bool HeleBlad);
    std::string CurrentUser() const;
    // Result mode with the kind of the last calculation: labels, colours, faults, attributes,
    // redraw, actions.
    void ShowResultKind();
    // Selects the first tab when none is selected (a location just read or made).
    void SelectFirstTabWhenNone();
    int Ask(const std::string &text, MsgDlgType type, unsigned buttons);
    void Tell(MessageKind kind, const std::string &text);
    // Undo (undo true) or redo of the steps 0 to i of from, their mirrors going to to.
    void TakeBackSteps(TUndoSessionList &from, std::int32_t i, TUndoSessionList &to, bool undo);
    // One of the location's three text lists edited through its dialog (edit: confirmed), as
    // one undo step of the given kind.
    void EditTextList(TUndoAction action, const std::string &caption,
                      const std::function<bool()> &edit);

    LocationContext context_;
    std::string caption_;
    std::vector<SheetTab> tabs_;
    std::int32_t selectedTab_ = -1;
    std::int32_t viewWidth_ = 0;
    std::int32_t viewHeight_ = 0;
    bool painting_ = false;
    // The press drags a branch body, or a duct bank's edge, that will not move.
    bool dragBlocked_ = false;
    TDrawingCursor cursor_ = TDrawingCursor::Default;
    // The last pointer move, repeated by the border scrolling.
    unsigned lastShift_ = 0;
    TPoint lastMove_;
    bool borderScrolling_ = false;
    bool calculating_ = false;
};

} // namespace kelvo
