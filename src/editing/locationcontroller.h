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

#include "base/listchooser.h"
#include "base/messageport.h"
#include "base/vertaal.h"
#include "editing/actionstate.h"
#include "editing/analysisports.h"
#include "editing/calcrunner.h"
#include "editing/commandports.h"
#include "editing/klembord.h"
#include "editing/labelcache.h"
#include "editing/locationports.h"
#include "editing/macroports.h"
#include "editing/resultports.h"
#include "editing/sendports.h"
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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class BusyCursor;

// The location-wide operations the controller calls for its change notification and its zoom,
// replaceable so that tests can count them. DefaultLocationOperations gives the real ones.
struct LocationOperations {
    std::function<void(THeatmap &)> ClearHeatmap;
    std::function<void(TNetwerk &, bool resultMode, TBerekening)> ResetTekenAttributen;
    // Answers the message for the user when the text macros ran out of budget, else empty. The
    // budget is the one of a command of several refreshes, or null for one of its own.
    std::function<std::string(TNetwerk &, const TView *, TBerekening, bool edit, bool result,
                              const TTextMacros *, WorkBudget *)>
        RefreshLabels;
    std::function<void(TNetwerk &, bool clearEdit, bool clearResult)> ClearLabels;
    // The extents with the labels where the window's placement puts them (null: worked out).
    std::function<bool(const TNetwerk &, const TSheet *, bool resultMode, bool selectedOnly,
                       TRect &, const CircuitLabelShifts *)>
        GetSheetExtents;
    std::function<bool(const TNetwerk &, const TZelmarObject &, const TSheet *, bool resultMode,
                       TRect &, const CircuitLabelShifts *)>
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
    // The "Info netwerk" table and the result chart; null opens nothing.
    ResultViewPort *ResultViews = nullptr;
    // The analysis dialogs of one circuit; null: the analysis commands open nothing.
    AnalysisDialogPort *Analyses = nullptr;
    // Where calculations run; null runs them on the calling thread.
    CalculationRunner *Runner = nullptr;
    // Runs a macro file on the window's location (the macro command and the repeat of the last
    // calculation); empty: the macro command does nothing.
    MacroFileRunner RunMacroFile;
    // Asked before a macro file runs, before anything of the location changes; empty: every
    // file may run.
    MacroFileQuestion MayRunMacroFile;

    // The window's own modal dialogs, the text viewer and the save dialog.
    LocationDialogPort *WindowDialogs = nullptr;
    // The lock on the open location file.
    FileLockPort *FileLock = nullptr;
    ReportPort *Reports = nullptr;
    PrintPort *Print = nullptr;
    // The account name that a location's list of authorised users is compared with; empty:
    // the effective user's (CurrentUserName).
    std::function<std::string()> UserName;
    // The generic list chooser of the program, borrowed by the commands that let the user pick
    // load growths, profiles, behaviours or selections; null chooses nothing.
    ListChooser *Chooser = nullptr;
    // Mail, upload, exports and comparison, and the timed backups of all windows.
    SendPorts Send;
};

// One item of the drawing's context menu: its name, caption (to be translated in the context
// "LocationWindow"; "-" for a separator), the main-window action that decides whether it shows
// and the submenu it stands in. An item without action that is no separator heads a submenu,
// shown when any of its items is. Items that the window runs itself (RunContextMenuItem) take
// only their state from their action.
struct ContextMenuItem {
    const char *Naam;
    const char *Caption;
    const char *Action;
    const char *Submenu = nullptr;
};
inline constexpr std::array<ContextMenuItem, 54> ContextMenuItems{{
    // The result views, shown while results are (in result mode).
    {"PMResultatenOverzicht", VERTAAL_NOOP("LocationWindow", "Overzich&t..."),
     "ResultatenOverzichtAction"},
    {"PMResultatenDetails", VERTAAL_NOOP("LocationWindow", "&Details..."),
     "ResultatenDetailsAction"},
    {"PMResultatenGrafiek", VERTAAL_NOOP("LocationWindow", "&Grafiek..."),
     "ResultatenGrafiekAction"},
    {"PMResultatenOnthouden", VERTAAL_NOOP("LocationWindow", "O&nthouden"),
     "ResultatenOnthoudenAction"},
    {"PMVoorNieuw", "-", nullptr},
    {"PMNieuwCircuit", VERTAAL_NOOP("LocationWindow", "&Circuit..."), "NieuwCircuitAction"},
    {"PMNieuwWarmtebron", VERTAAL_NOOP("LocationWindow", "&Warmtebron..."),
     "NieuwWarmtebronAction"},
    {"PMNieuwMeetpunt", VERTAAL_NOOP("LocationWindow", "&Meetpunt..."), "NieuwMeetpuntAction"},
    {"PMBVoorTekst", "-", nullptr},
    {"PMNieuwTekst", VERTAAL_NOOP("LocationWindow", "&Tekst..."), "NieuwTekstAction"},
    {"PMNieuwBuisbank", VERTAAL_NOOP("LocationWindow", "&Buisbank..."), "NieuwBuisbankAction"},
    {"PMNieuwLegenda", VERTAAL_NOOP("LocationWindow", "&Legenda..."), "NieuwLegendaAction"},
    {"PMNieuwBlad", VERTAAL_NOOP("LocationWindow", "Bl&ad..."), "NieuwBladAction"},
    {"PMVoorOmgeving", "-", nullptr},
    {"PMEditOmgeving", VERTAAL_NOOP("LocationWindow", "&Omgeving..."), "EditOmgevingAction"},
    {"PMBVoorSelectie", "-", nullptr},
    {"PMNieuwSelectie", VERTAAL_NOOP("LocationWindow", "&Selectie..."), "NieuwSelectieAction"},
    {"PMBVoorPlaatsen", "-", nullptr},
    {"PMEditCut", VERTAAL_NOOP("LocationWindow", "K&nippen"), "EditCut"},
    {"PMEditCopy", VERTAAL_NOOP("LocationWindow", "&Kopiëren"), "EditCopy"},
    {"PMEditPaste", VERTAAL_NOOP("LocationWindow", "&Plakken"), "EditPaste"},
    // The three items below head submenus that the window fills when the menu opens: the style
    // of the selected objects, the other sheets to represent from, the other locations to add.
    {"PMPresentatie", VERTAAL_NOOP("LocationWindow", "P&resentatie"), "EditCut"},
    {"PMRepresenteren", VERTAAL_NOOP("LocationWindow", "R&epresenteren"), "RepresenterenActn"},
    {"PMToevoegen", VERTAAL_NOOP("LocationWindow", "&Toevoegen van locatie"),
     "NetwerkToevoegenActn"},
    {"PMVoorBewerken", "-", nullptr},
    {"PMNieuw", VERTAAL_NOOP("LocationWindow", "N&ieuw"), nullptr},
    {"PMNieuwGroei", VERTAAL_NOOP("LocationWindow", "Belasting&groei..."), "NieuwGroeiAction",
     "PMNieuw"},
    {"PMNieuwPatroon", VERTAAL_NOOP("LocationWindow", "&Profiel..."), "NieuwPatroonAction",
     "PMNieuw"},
    {"PMBewerken", VERTAAL_NOOP("LocationWindow", "&Bewerken"), nullptr},
    {"PMEditSelectie", VERTAAL_NOOP("LocationWindow", "&Selectie..."), "EditSelectieAction",
     "PMBewerken"},
    {"PMEditGedrag", VERTAAL_NOOP("LocationWindow", "Belastings&gedrag..."), "EditGedragAction",
     "PMBewerken"},
    {"PMEditGroei", VERTAAL_NOOP("LocationWindow", "Belasting&groei..."), "EditGroeiAction",
     "PMBewerken"},
    {"PMEditPatroon", VERTAAL_NOOP("LocationWindow", "&Profiel..."), "EditPatroonAction",
     "PMBewerken"},
    {"PMVerwijderen", VERTAAL_NOOP("LocationWindow", "&Verwijderen"), nullptr},
    {"PMVerwijderBlad", VERTAAL_NOOP("LocationWindow", "Bl&ad"), "VerwijderBladAction",
     "PMVerwijderen"},
    {"PMVerwijderGedrag", VERTAAL_NOOP("LocationWindow", "Belastings&gedrag..."),
     "VerwijderGedragAction", "PMVerwijderen"},
    {"PMVerwijderGroei", VERTAAL_NOOP("LocationWindow", "Belasting&groei..."),
     "VerwijderGroeiAction", "PMVerwijderen"},
    {"PMVerwijderPatroon", VERTAAL_NOOP("LocationWindow", "&Profiel..."), "VerwijderPatroonAction",
     "PMVerwijderen"},
    {"PMVerwijderSelectie", VERTAAL_NOOP("LocationWindow", "&Selectie..."),
     "VerwijderSelectieAction", "PMVerwijderen"},
    {"PMHerplaatsen", VERTAAL_NOOP("LocationWindow", "&Herplaatsen"), nullptr},
    {"PMHerplaatsObjecttekst", VERTAAL_NOOP("LocationWindow", "&Objecttekst"),
     "EditHerplaatsenObecttekstAction", "PMHerplaatsen"},
    {"PMHerplaatsObjectCompleet", VERTAAL_NOOP("LocationWindow", "Object &compleet"),
     "EditHerplaatsenObjectCompleetAction", "PMHerplaatsen"},
    {"PMUitlijnen", VERTAAL_NOOP("LocationWindow", "&Uitlijnen"), nullptr},
    {"PMUitlijnenRij", VERTAAL_NOOP("LocationWindow", "Teksten op één &rij"), "EditCut",
     "PMUitlijnen"},
    {"PMUitlijnenKolom", VERTAAL_NOOP("LocationWindow", "Teksten in één &kolom"), "EditCut",
     "PMUitlijnen"},
    {"PMSelecteren", VERTAAL_NOOP("LocationWindow", "&Selecteren"), nullptr},
    {"PMSelecteerObject", VERTAAL_NOOP("LocationWindow", "&Object..."), "SelecteerObjectAction",
     "PMSelecteren"},
    {"PMSelecteerObjectNiet", VERTAAL_NOOP("LocationWindow", "Object &niet..."),
     "SelecteerObjectNietAction", "PMSelecteren"},
    {"PMSelecteerNotitie", VERTAAL_NOOP("LocationWindow", "No&titie..."), "SelecteerNotitieAction",
     "PMSelecteren"},
    {"PMGeheugen", VERTAAL_NOOP("LocationWindow", "&Geheugen"), nullptr},
    {"PMMemSelectedAdd", VERTAAL_NOOP("LocationWindow", "S+"), "MemSelectedAddAction",
     "PMGeheugen"},
    {"PMMemSelectedSubtract", VERTAAL_NOOP("LocationWindow", "S -"), "MemSelectedSubtractAction",
     "PMGeheugen"},
    {"PMMemSelectedRecall", VERTAAL_NOOP("LocationWindow", "SR"), "MemSelectedRecallAction",
     "PMGeheugen"},
    {"PMMemSelectedClear", VERTAAL_NOOP("LocationWindow", "SC"), "MemSelectedClearAction",
     "PMGeheugen"},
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
    // The file was read in part only (the user chose to go on past its errors): saving over it
    // would replace the whole file by that part, so the first save asks first.
    bool GedeeltelijkGelezen = false;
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

    // ---- keys, wheel, gestures, the tab menu and hints (keycommands.cpp) ----
    // None of these records an undo step or marks the location changed; none acts while a
    // calculation owns the location or without a sheet shown.
    // A key pressed anywhere in the window (Key a virtual key code, vk::…); the key goes on to
    // the window's controls whatever happened here.
    void FormKeyDown(std::int32_t Key, unsigned Shift);
    // The wheel over the window, (X, Y) in pixels of the drawing area: scrolls, or zooms about
    // the point under the pointer. True when the wheel was used.
    bool FormMouseWheel(unsigned Shift, std::int32_t WheelDelta, std::int32_t X, std::int32_t Y);
    // True when the wheel with these keys zooms rather than scrolls.
    bool WheelZooms(unsigned Shift) const;
    // A zoom or pan gesture event on the drawing; true when handled. Every event is kept in
    // LastGestureEventInfo.
    bool PaintBox1Gesture(const TGestureEventInfo &EventInfo);
    TGestureEventInfo LastGestureEventInfo;
    // The tab menu: which of the two move items shows, the moves, the sheets related to the
    // active sheet (indices into SheetLijst, at most 20, in the order found) and the jumps.
    bool TabNaarLinksVisible() const;
    bool TabNaarRechtsVisible() const;
    void PMTabNaarLinksClick();
    void PMTabNaarRechtsClick();
    std::vector<std::int32_t> RelatedSheets() const;
    // The sheets the selection may be represented from: every other sheet not deleted (indices
    // into SheetLijst).
    std::vector<std::int32_t> RepresentSheets() const;
    // Show the sheet at that index of SheetLijst (nothing for an index outside it); the object
    // jump zooms to the selection there, the represent item represents the selection of that
    // sheet at the last right press.
    void PMJumpSheetXClick(std::int32_t Tag);
    void PMJumpObjectClick(std::int32_t Tag);
    void PMEditRepresenteerClick(std::int32_t Tag);
    // The hint of the object under the pointer, Part the part the hit test found: its label
    // lines of the mode shown, joined by CR LF, blank lines left out.
    std::string GetObjectHint(const TZelmarObject *aZelmarObject, std::int32_t Part) const;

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
    // Select or invert every object visible on the active sheet, or on any sheet when the option
    // SelecteerMode is 1.
    void MSelecteerAlles();
    void MSelecteerInverse();
    // The search dialog, then the count of what it found.
    void MSelecteerZoeken();
    // The selection windows: objects picked from lists (selected, or deselected), branches by
    // their particulars, by their notes or by cable type. After OK the window is redrawn and,
    // when a double click closed a list window, zoomed to the selection.
    void MSelecteerObject();
    void MDeSelecteerObject();
    void MSelecteerBijzonderheden();
    void MSelecteerNotities();
    void MSelecteerType();
    // The memory selection: add or subtract the selection of the active sheet, recall it as the
    // selection of the scope, forget it. None of them is an undo step.
    void BAddToMemSelected();
    void BSubtractFromMemSelected();
    void BRecallMemSelected();
    void BClearMemSelected();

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
    // Moves the view of the active sheet to the point (sheet coordinates) when the view does not
    // show it, keeping the zoom.
    void BringIntoView(std::int32_t x, std::int32_t y);

    // ---- calculation commands ----
    void MTemperatuurBerekening(bool QuickStart, std::uint8_t Heatmap);
    void MMaximaleSrtoomBerekening(bool QuickStart);
    // Repeats the last calculation started in this window.
    void MLastBerekening();
    // The analyses of the one cable circuit selected on the active sheet (analysecommands.cpp):
    // without exactly one, or with a heat source or measuring point, nothing happens.
    void MDagCyclusBerekening(bool QuickStart);
    void MNoodstroomBerekening(bool QuickStart);
    void MStapbelastingBerekening(bool QuickStart);
    void MGevoeligheidsBerekening(bool QuickStart);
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
    // FormKind chooses the dialog as ShowTakDialog does.
    bool AddOneZelmarObject(std::unique_ptr<TZelmarObject> &aZelmarObject,
                            TZelmarObjectPresentatie *aZelmarObjectPresentatie,
                            std::uint8_t FormKind = 0);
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

    // ---- creating, editing and deleting objects (objectcommands.cpp) ----
    // A new circuit, heat source or measuring point, text, duct bank or legend on the active
    // sheet through its dialog: the right button places it at the last right press, the left
    // one at the last left press (or the middle of the view when that has no usable point).
    void MNieuwCircuit(TMouseButton Button);
    void MNieuwWarmtebron(TMouseButton Button);
    void MNieuwMeetpunt(TMouseButton Button);
    void MNieuwTekst(TMouseButton Button);
    void MNieuwBuisbank(TMouseButton Button);
    void MNieuwLegenda(TMouseButton Button);
    void MNieuwSelectie();
    void MNieuwSheet();
    void MNieuwBelastingGroei();
    void MNieuwPatroon();
    // A growth, profile or selection chosen from a list, in its dialog.
    void MEditBelastinggroei();
    void MEditPatroon();
    void MEditSelectie();
    // The selected branches at once; the particulars of the selected objects deleted.
    void MEditMultipleTak();
    void MEditVerwijderBijzonderheid();
    // The selected objects of the active sheet: 1 deleted, 2 cut (the clipboard then holds
    // them). An object shown on other sheets too loses this sheet's presentation or, when the
    // user says so, every one.
    void MEditVerwijderGeselecteerd(std::uint8_t VerwijderenOfKnippen);
    // The active sheet, when it is empty and another sheet remains.
    void MEditVerwijderSheet();
    // Load behaviours, growths, profiles and selections chosen from a list.
    void MEditVerwijderBelastingsGedrag();
    void MEditVerwijderBelastingGroei();
    void MEditVerwijderPatroon();
    void MEditVerwijderSelectie();
    // The selected texts of the active sheet on one row (1) or in one column (2).
    void MEditUitlijnen(std::int32_t Richting);
    // The labels of the selected branches and duct banks of the active sheet back at their
    // default places; Alles does the same.
    void MEditHerplaats(bool Alles);

    // ---- the internal clipboard (klembordcommands.cpp) ----
    // Copies the selected objects of the active sheet into the program's clipboard and puts
    // their picture on the system clipboard; never blocked, records nothing.
    void MEditCopy();
    // Copy, then delete in cut mode.
    void MEditCut();
    // Pastes the clipboard at the last left (mbLeft) or right (mbRight) press, as one step.
    void MEditPaste(TMouseButton Button);
    // The same through the "Plakken speciaal" dialog, at the last left press.
    void MEditPasteSpecial();

    // ---- presentation style, represent, take-over and adding a location (stylecommands.cpp) ----
    // Each style command restyles the presentations on the active sheet of the selected objects
    // as one undo step (also when nothing is selected), raises change event 8 and redraws; none
    // is blocked in result mode. The values not named stay as they are; the text colour is never
    // changed here. Vet, Cursief, Onderstreept: 0 off, 1 on, -1 unchanged.
    void MEditKleur(TColor Kleur);
    void MEditGrootte(std::int32_t Grootte);
    void MEditDikte(std::int32_t Dikte);
    void MEditStijl(std::int32_t Stijl);
    void MEditTekstGrootte(std::int32_t TekstGrootte);
    void MEditTekstStijl(std::int32_t Vet, std::int32_t Cursief, std::int32_t Onderstreept);
    void MEditGeenTekst(bool GeenTekst);
    // Represents the objects selected on the sheet at index Tag of SheetLijst on the active
    // sheet, texts and legends placed at the last left (mbLeft) or right (mbRight) press.
    void MEditRepresenteren(TMouseButton Button, std::int32_t Tag);
    // Every circuit's current becomes its calculated maximum current, rounded to whole amperes.
    void MResultatenOvernemen();
    // Adds a copy of every object of another location; the added objects are the only ones
    // selected afterwards. The other location is not changed.
    void MToolsToevoegenVanNetwerk(TNetwerk &OtherNetwerk, const std::string &OtherCaption);

    // Runs an item of the drawing's context menu that the window carries out itself (the new
    // objects at the right press, aligning texts): true when the item was one of those.
    bool RunContextMenuItem(std::string_view naam);
    // The items of the drawing's context menu that show now, in the table's order: separators,
    // the items whose action is visible and enabled, and the submenus that hold one of those.
    std::vector<std::string> ContextMenuNames() const;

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
    // The result views (resultcommands.cpp): the object count table, the detail results of the
    // selected branches with editing of one of them, and the result chart, after which the
    // branch whose bar was clicked is the only one selected and shown.
    void MInfoNetwerk();
    void MDetailInfo();
    void MGrafiekAlgemeen();
    void MRapporteerNetwerk(bool QuickStart);
    // Every sheet, in edit mode and then with each kind of result the location holds, as one
    // PDF document of A4 landscape pages.
    void MPDFNetwerk();
    // Whether the page should be turned to show the sheet's objects (all, or the selected ones)
    // larger.
    bool AutoOrientatieRotate(const TSheet *aSheet, bool PrintAlles, const PrintTarget &printer);
    bool ViewPortAutoOrientatieRotate(const TRect &aViewPort, const PrintTarget &printer) const;

    // ---- keeping and sending the location ----
    // The backup timer's tick: a location with changes not yet backed up is written, in the
    // current format, to the window's own timed backup file; the file name, the unsaved flag and
    // the caption stay as they are. A failure is told once, until a backup succeeds again.
    void BackupTimerTimer();
    // The backup file this window writes; empty before its first backup.
    const std::string &BackupFileNaam() const { return backupFileNaam_; }
    // A time-stamped copy of the location as an attachment of a new mail message (zipped when
    // larger than 1,000,000 bytes).
    void MMailNetwerk();
    // A time-stamped copy of the location uploaded to the FTP server of the FTP dialog.
    void MFTPNetwerk();
    // The location export and the result export, through the export settings dialog; the
    // workbook is opened with its program.
    void MExporteerNetwerk();
    void MResultatenExporteren();
    // Compares this location with the location of another window (captioned OtherCaption).
    void MToolsVergelijkNetwerk(TNetwerk &OtherNetwerk, const std::string &OtherCaption);
    // Lists the raw calculation fields of the environment and the circuits ("Truukje").
    void MTruukje();

    const LocationContext &Context() const { return context_; }

    // Where the labels of the sheet shown stand in the mode shown, for painting, the pointer
    // and the extents: kept until the location, the sheet or the mode changes.
    const CircuitLabelShifts &ShownLabelShifts();
    // How often the placement of the labels shown was worked out.
    std::int64_t LabelPlacements() const { return labelCache_.Placements(); }

private:
    // Shows an analysis on a copy of the location for the one cable circuit selected on the
    // active sheet (the copy's environment, its circuit list collected, and the circuit's copy).
    void RunAnalyse(const std::function<void(TOmgeving &, TCircuit &)> &show);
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
    // The detail results window from the branch (null: the first selected one) and, when the
    // user chose one there, the dialog of the branch to edit.
    void ShowDetailInfo(TTak *tak, bool editMode);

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
    // details: kept behind the box's details button (empty: none).
    int Ask(const std::string &text, MsgDlgType type, unsigned buttons,
            const std::string &details = {});
    void Tell(MessageKind kind, const std::string &text, const std::string &details = {});
    // Rebuilds the labels through the operations; when the text macros ran out of their budget
    // the user is told once for the whole refresh, or once for the whole command that set
    // commandBudget_.
    void RefreshLabelsOf(bool edit, bool result);
    // A save went well but its backup could not be brought up to date: the user is told why
    // ("Reservekopie niet bijgewerkt: ..."), nothing when the problem is empty.
    void TellBackupProblem(const std::string &problem);
    // Undo (undo true) or redo of the steps 0 to i of from, their mirrors going to to.
    void TakeBackSteps(TUndoSessionList &from, std::int32_t i, TUndoSessionList &to, bool undo);
    // One of the location's three text lists edited through its dialog (edit: confirmed), as
    // one undo step of the given kind.
    void EditTextList(TUndoAction action, const std::string &caption,
                      const std::function<bool()> &edit);
    // Where a new object goes: false when the button places nothing. snapPress snaps the press
    // points too (the middle of the view is always snapped).
    bool NieuwPunt(TMouseButton Button, bool snapPress, TPoint &punt) const;
    // A new branch of that dialog kind (1 circuit, 2 heat source, 3 measuring point).
    void NieuwTak(TMouseButton Button, std::uint8_t FormKind);
    // A new placeable object confirmed: the scope's selection cleared, the object selected and
    // recorded as one step.
    void BewaarNieuwObject(TZelmarObject &object, const std::string &caption);
    // The temporary selections of the selected objects (visible on any sheet, visible on the
    // active sheet) around the selection dialog.
    std::int32_t ShowSelectieForm(TSelectie &selectie, bool Nieuw);
    // Marks the load objects or selections chosen with kies deleted as one step.
    template <typename T>
    void VerwijderGekozen(TUndoAction action, const std::string &meervoud,
                          const std::function<void(ListChooser &, std::vector<T *> &)> &kies);
    // One step around a dialog: started before show runs, kept (the redo list emptied) when it
    // answers 1, dropped otherwise. True when kept.
    bool DialogStep(TUndoAction action, const std::string &caption, ModelObject *focus,
                    const std::function<std::int32_t()> &show);
    // The tab to show after the selected sheet was deleted: the one at its place, else the last.
    void ShowTabAfterDeletion(std::int32_t index);
    // One paste as one undo step named caption, at the point; the errors in the text viewer.
    void Plak(const std::string &caption, const TPoint &punt, bool plakGeenSelecties);

    // The steps every style command shares, with its undo caption and the ten values of
    // ApplyPresentatieInstellingen.
    void EditPickedPresentaties(const std::string &caption, std::int32_t colour, std::int32_t size,
                                std::int32_t thickness, std::int32_t style, std::int32_t textSize,
                                std::int32_t bold, std::int32_t italic, std::int32_t underline,
                                std::int32_t noText);
    // True when the main window's action of that name is enabled.
    bool MainActionEnabled(std::string_view name) const;
    // The distance of the last zoom gesture step applied (or of the gesture's start).
    std::int32_t gestureDistance_ = 0;

    // The budget that the text macros of all refreshes of one command share (the PDF of the
    // location refreshes the labels once per kind of result), and whether its end was told.
    std::optional<WorkBudget> commandBudget_;
    bool commandBudgetTold_ = false;
    LocationContext context_;
    SheetLabelCache labelCache_;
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
    // The timed backup: the file last written to, and a failure already told.
    std::string backupFileNaam_;
    bool backupWarned_ = false;

    // The local time now.
    std::tm Now() const;
    // Writes the time-stamped copy for mail or FTP into the export folder; empty after the
    // message when it could not be written.
    std::string SaveSendCopy(const std::string &name, BusyCursor &busy);
    // Opens an export file with its program, or says where it is or that it was not written.
    void OpenExportFile(const std::string &FileName, const std::string &reason);
};

} // namespace kelvo
