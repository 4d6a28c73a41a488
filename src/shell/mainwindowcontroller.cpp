/*
 * Runs the main window's logic through the ports in MainWindowPorts, so that it can run with
 * widgets or with fakes. FormCreate sets the language, may end in a program update, reads the type
 * library and switches the location commands off; FormShow restores the window, and the ribbon
 * timer then opens the location named on the command line and starts the version check. Files from
 * the dialog, a drop, the recent list or the command line pass through OpenInNewWindow.
 * CommandCreated enters ribbon commands in m_fields, and HasField lets later updates skip what the
 * ribbon has not made yet. Options, recent files, views and window placement are program-wide data
 * shared with other code.
 */
#include "shell/mainwindowcontroller.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/actionstate.h"
#include "editing/view.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "settings/desktopfile.h"
#include "settings/meminifiles.h"
#include "shell/ribbonbinding.h"
#include "shell/startuplogic.h"
#include "typelib/leestypen.h"
#include "typelib/typeutil.h"

#include <filesystem>
#include <iostream>
#include <sys/stat.h>

namespace kelvo {

namespace {

// The position in this table is the position in the text gallery: index 5 gives size 18 and index
// 13 gives 72. CmdTekstSelect expects exactly fourteen sizes, because the choices Wel and Niet
// follow from position 14; adding a size here shifts those numbers.
constexpr int TekstGrootten[14] = {8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Actions that DisableNetworkItems switches off, step by step.
constexpr std::string_view DummyActions[] = {
    "DeleteActn", "CollectiefActn", "EditSpeciaalActn",       "RepresenterenActn", "UndoActn",
    "RedoActn",   "EditTrendsActn", "SelecterenSpeciaalActn", "BeveiligingActn"};
// These need a location to work on. Making or opening a location and leaving the program are not
// in the list, so they stay usable when no window is open.
constexpr std::string_view WindowAndFileActions[] = {
    "WindowCascade",         "WindowTileHorizontal",
    "WindowTileVertical",    "FileSaveActn",
    "FileSaveAsActn",        "PrintDlg",
    "PrintScreenDlg",        "PrintPreviewDlg",
    "FileRapporterenAction", "FileSnelRapporterenAction",
    "FilePDFAction",         "FileExporterenAction",
    "FileInfoAction",        "FileEigenschappenAction",
    "FileCommentaarAction",  "FileHyperlinksAction",
    "FileVariabelenAction",  "FileControleAction",
    "FileVerzendenAction",   "FilePublicerenAction",
    "FileCloseActn"};
constexpr std::string_view InsertActions[] = {
    "NieuwCircuitAction",  "NieuwWarmtebronAction", "NieuwMeetpuntAction", "NieuwTekstAction",
    "NieuwBuisbankAction", "NieuwLegendaAction",    "NieuwGedragAction",   "NieuwGroeiAction",
    "NieuwPatroonAction",  "NieuwBladAction",       "NieuwSelectieAction"};
constexpr std::string_view ClipboardAndDeleteActions[] = {"EditCut",
                                                          "EditCopy",
                                                          "EditPaste",
                                                          "EditPasteSpecial",
                                                          "EditUndo",
                                                          "EditRedo",
                                                          "EditDelete",
                                                          "VerwijderBladAction",
                                                          "VerwijderGedragAction",
                                                          "VerwijderGroeiAction",
                                                          "VerwijderPatroonAction",
                                                          "VerwijderSelectieAction",
                                                          "VerwijderBijzonderhedenAction"};
constexpr std::string_view EditActions[] = {"EditParametersAction",
                                            "EditCollectiefTakAction",
                                            "EditTypeUpdatenAction",
                                            "EditBladAction",
                                            "EditOmgevingAction",
                                            "EditGedragAction",
                                            "EditGroeiAction",
                                            "EditPatroonAction",
                                            "EditSelectieAction",
                                            "EditHerplaatsenObecttekstAction",
                                            "EditHerplaatsenObjectCompleetAction"};
constexpr std::string_view SelectActions[] = {"SelecteerObjectAction",
                                              "SelecteerObjectNietAction",
                                              "SelecteerZoekendAction",
                                              "SelecteerBijzonderheidAction",
                                              "SelecteerNotitieAction",
                                              "SelecteerTypeAction",
                                              "SelecteerGeavanceerdAction",
                                              "SelecteerSpeciaalRevisieAction",
                                              "SelecteerSpeciaalDubbelIDAction",
                                              "SelecteerSpeciaalEenTiendeHertzMetingAction",
                                              "SelecteerSpeciaalMetAfbeeldingAction",
                                              "SelecteerVorigAction",
                                              "SelecteerInverseAction",
                                              "SelecteerAllesAction",
                                              "MemSelectedAddAction",
                                              "MemSelectedSubtractAction",
                                              "MemSelectedRecallAction",
                                              "MemSelectedClearAction"};
constexpr std::string_view ZoomActions[] = {"InzoomenAction",
                                            "UitzoomenAction",
                                            "ZoomRechthoekAction",
                                            "ZoomNetwerkAction",
                                            "ZoomGeselecteerdAction",
                                            "ZoomGeselecteerdBladAction",
                                            "ZoomGeselecteerdVolgendeBladAction",
                                            "ZoomVolgendGeselecteerdBladAction",
                                            "ViewtijdRangeAction",
                                            "ViewtijdVolgendeAction",
                                            "ViewtijdVorigeAction",
                                            "ViewtijdSelectAction"};
constexpr std::string_view CalculationActions[] = {
    "SnelleBerekeningAction",      "BerekenenTemperatuurAction", "BerekenenMaxStroomAction",
    "BerekenenDagcyclusAction",    "BerekenenNoodstroomAction",  "BerekenenStapbelastingAction",
    "BerekenenGevoeligheidAction", "BerekenenHeatmapAction",     "BerekenenHeatmapGradientAction",
    "BerekenenHeatmapBandAction",  "BerekenenMacroAction",       "ResultatenOverzichtAction",
    "ResultatenDetailsAction",     "ResultatenGrafiekAction",    "ResultatenGrafiekDetailsAction",
    "ResultatenOnthoudenAction",   "ResultatenExporterenAction", "ResultatenOvernemenAction"};
// The first three end in Actn and are other actions than the numbered NetwerkVergelijkenAction1 to
// 5 and their like, whose names DisableNetworkItems puts together itself.
constexpr std::string_view GroupActions[] = {"NetwerkVergelijkenActn", "NetwerkOvernemenActn",
                                             "NetwerkToevoegenActn", "PrepareActn", "SendActn"};

// Tags count from 1 in creation order, so tag 3 gives "GoToChildAction3" and stands for
// children[2].
std::string GoToChildName(int tag)
{
    return "GoToChildAction" + std::to_string(tag);
}

// Whether a file name (or web address) names the file a location window shows: the same text,
// or the same file on disk under another name (a relative name, a link).
bool ShowsFile(const std::string &shown, const std::string &name)
{
    // A location that was never saved has no file name. Without this test an empty name would
    // match such a window as equal text.
    if (shown.empty() || name.empty()) {
        return false;
    }
    // Equal text settles it without touching the disk, which also covers web addresses and files
    // that have since disappeared.
    if (shown == name) {
        return true;
    }
    struct stat a {};
    struct stat b {};
    // Device and inode number together identify a file; an inode number alone can occur again on
    // another file system. stat follows symbolic links, so a link counts as its target. If either
    // file cannot be examined, the two count as different.
    return !IsUrl(shown) && !IsUrl(name) && ::stat(shown.c_str(), &a) == 0 &&
           ::stat(name.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

MainWindowController::MainWindowController(MainWindowPorts ports, SettingsFolders folders,
                                           std::string programFile,
                                           std::vector<std::string> arguments)
    : m_ports(ports), m_folders(std::move(folders)), m_programFile(std::move(programFile)),
      m_arguments(std::move(arguments))
{
    // Only what does not depend on the language is set once here. FileOpenExecute sets the title
    // and the filter at each showing.
    m_openDialog.DefaultExtension = "kln";
    m_openDialog.MultiSelect = true;
}

void MainWindowController::ShowMessages(const TStringList &lines, MsgDlgType type, unsigned buttons,
                                        int help)
{
    // Without a message port the lines are dropped.
    if (m_ports.Messages != nullptr)
        ShowMessageList(*m_ports.Messages, lines, type, buttons, help);
}

// --- start-up -------------------------------------------------------------------------------

bool MainWindowController::FormCreate()
{
    // The language comes first, because the update question and the messages below are translated
    // when their text is put together.
    ApplyLanguage();
    // False tells the caller that start-up ends here: the installation script has been started and
    // the program was told to terminate.
    if (OfferProgramUpdate())
        return false;
    // The folder in the options may contain environment variables, so it is expanded before the
    // dialog gets it. Without options the dialog has no folder of its own to start in.
    m_openDialog.InitialFolder =
        GlobalOptions ? ExpandEnvVars(GlobalOptions->Dir_NetwerkFiles) : std::string();
    // The ribbon's list is filled here only if its command already exists; otherwise
    // CommandCreated fills it once the ribbon makes the command.
    UpdateRecentNetwerken("");
    m_ports.View->SetCaption(AppName);

    m_ports.View->SetSplashStatus(1);
    // Messages are collected while reading and shown as one list afterwards, when the splash
    // status has been set back.
    TStringList messages;
    ReadTypeLibrary(messages);
    m_ports.View->SetSplashStatus(0);
    ShowMessages(messages, MsgDlgType::Warning, mb::OK, 0);

    // No location window is open yet, so the commands start switched off; a location window
    // switches them on when it becomes active.
    DisableNetworkItems();
    return true;
}

// Finds the two type files from the current folder and the program folder, lets the fetch port, if
// there is one, get them ahead, and then reads them. Problems are added to messages, which the
// caller shows.
void MainWindowController::ReadTypeLibrary(TStringList &messages)
{
    std::string file1;
    std::string file2;
    std::error_code ec;
    // The form with an error code does not throw when the current folder has been removed or
    // cannot be read. The search then gets an empty string for it.
    const std::string current = std::filesystem::current_path(ec).string();
    FindTypeFiles(file1, file2, ec ? std::string() : current, m_folders.ProgramMap);
    // Without a fetch port this keeps its default values, and reading goes on with the default
    // Fetch.
    FetchedTypeWorkbooks fetched;
    if (m_ports.TypeFetch != nullptr) {
        fetched = m_ports.TypeFetch->FetchAhead(file1, file2);
    }
    // After a cancelled download nothing is read, not even files that are on disk. If no types are
    // loaded by then, RibbonTimerTimer asks the user about it.
    if (fetched.Cancelled) {
        messages.push_back(TypeDownloadCancelledText());
        return;
    }
    ReadTypeFiles(file1, file2, messages, fetched.Fetch);
}

void MainWindowController::FormShow()
{
    // The plan weighs the placement that FormClose stored against the screens present now, and
    // says separately whether to place and whether to maximise.
    const MainWindowPlacementPlan plan =
        PlanMainWindowPlacement(MainWindowPlacement, m_ports.View->DesktopRect());
    // Placing goes before maximising, since setting bounds afterwards could undo the maximised
    // state.
    if (plan.Place)
        m_ports.View->PlaceWindow(plan.Rect);
    if (plan.Maximize)
        m_ports.View->Maximize();
    ApplyOptions();
    m_ports.View->CompanyInfoCheck();
    // Without a ribbon the user is told and the window is asked to close. The method still runs to
    // its end, so that the splash screen is taken away in this case too.
    if (!m_ports.View->RibbonAvailable()) {
        m_ports.Messages->MessageDlg(
            vertaal("MainWindow", "Deze versie werkt niet op dit systeem."), MsgDlgType::Error,
            mb::Cancel, 0);
        m_ports.View->CloseMainWindow();
    }
    m_ports.View->HideSplash();
}

void MainWindowController::RibbonLoaded()
{
    // The remaining start-up work shows dialogs and opens files. The timer moves it out of the
    // ribbon's loading call to half a second later.
    m_ports.View->StartRibbonTimer(500);
}

void MainWindowController::RibbonTimerTimer()
{
    // Settings files refused at start-up (too large): said once, the program runs on defaults.
    std::vector<IniLoadProblem> &refused = IniLoadProblems();
    if (!refused.empty()) {
        std::string text;
        for (const IniLoadProblem &problem : refused)
            text += (text.empty() ? "" : "\n") + LoadProblemText(problem);
        // refused refers to the shared list, so this empties the list itself. That happens before
        // the dialog opens, so a timer event arriving while the dialog is open finds nothing to
        // report again.
        refused.clear();
        m_ports.Messages->MessageDlg(text, MsgDlgType::Warning, mb::OK, 0);
    }
    // Only the answer Ignore sets IgnoreNoTypes and silences the question from then on; after any
    // other answer the flag stays off and the question can come again.
    if (!IgnoreNoTypes && TypeCount() == 0) {
        const int answer = m_ports.Messages->MessageDlg(
            vertaal("MainWindow", "Er zijn geen objecttypen ingelezen."), MsgDlgType::Warning,
            mb::OK | mb::Ignore | mb::Help, 32);
        IgnoreNoTypes = answer == mr::Ignore;
    }
    OpenCommandLineLocations();
}

// Only the first argument is looked at, but CommandLineNames can turn it into several files. The
// version check follows in every case, with or without an argument.
void MainWindowController::OpenCommandLineLocations()
{
    if (!m_arguments.empty()) {
        const std::vector<std::string> names =
            CommandLineNames(m_arguments.front(), RecentNetwerken,
                             GlobalOptions ? GlobalOptions->Dir_NetwerkFiles : std::string());
        // The result is not used: a file that cannot be read does not keep the following ones from
        // being opened.
        for (const std::string &name : names)
            OpenInNewWindow(name);
        if (names.empty()) {
            // Nothing to open: say so, and start as without a file.
            const std::string text = vertaal("MainWindow", "Locatiebestand") + " " +
                                     CommandLineTarget(m_arguments.front(), RecentNetwerken) + " " +
                                     vertaal("MainWindow", "bestaat niet.");
            // The text also goes to the error stream, where someone who started the program from a
            // terminal sees it.
            std::cerr << text << '\n';
            m_ports.Messages->MessageDlg(text, MsgDlgType::Error, mb::OK, 0);
        }
    }
    StartVersionCheck();
}

// --- events ---------------------------------------------------------------------------------

void MainWindowController::FormKeyDown(int key, unsigned shift)
{
    if (LocationWindow *active = m_ports.Children->ActiveChild())
        active->FormKeyDown(key, shift);
}

void MainWindowController::FormMouseWheel(unsigned shift, int wheelDelta, int x, int y,
                                          bool &handled)
{
    // With no active location window, handled keeps the value the caller gave it.
    if (LocationWindow *active = m_ports.Children->ActiveChild())
        active->FormMouseWheel(shift, wheelDelta, x, y, handled);
}

void MainWindowController::DropFiles(const std::vector<std::string> &names)
{
    // A dropped file that is already open only brings its window to the front, as OpenInNewWindow
    // checks for that.
    for (const std::string &name : names)
        OpenInNewWindow(name);
}

bool MainWindowController::CloseQuery()
{
    // A running calculation keeps its location: nothing closes, and no window is asked about
    // saving for a close that cannot happen.
    for (LocationWindow *window : m_ports.Children->ChildWindows())
        if (window->IsCalculating())
            return false;
    // The windows are asked in creation order and the first refusal ends the asking. Nothing is
    // closed here, so windows that already agreed stay open as well.
    for (LocationWindow *window : m_ports.Children->ChildWindows())
        if (!window->FormCloseQuery())
            return false;
    return true;
}

void MainWindowController::FormClose()
{
    // Set before anything else, so that a version text arriving while the steps below run is
    // ignored by VersionTextArrived, and StartVersionCheck no longer begins.
    m_closed = true;
    m_ports.View->StopVersionCheck();
    // The placement is stored before WriteDesktopFile runs, so that it is up to date when the
    // settings are written. For a maximised window these are the maximised bounds, with the flag
    // beside them.
    const WindowRect bounds = m_ports.View->CurrentBounds();
    MainWindowPlacement = {bounds.Left, bounds.Top, bounds.Width, bounds.Height,
                           m_ports.View->IsMaximized()};
    // Writing the desktop file needs the secrets port; without it the file is left as it was.
    if (m_ports.Secrets != nullptr) {
        TStringList messages;
        WriteDesktopFile(m_folders, *m_ports.Secrets, messages);
        ShowMessages(messages, MsgDlgType::Warning, mb::OK, 0);
    }
}

// --- location windows -----------------------------------------------------------------------

int MainWindowController::NextLocatieNumber()
{
    const std::vector<LocationWindow *> children = m_ports.Children->ChildWindows();
    int n = 0;
    bool used = true;
    // Finds the lowest number no window caption uses, ignoring case. With "Locatie 1" and "Locatie
    // 3" open, 1 is taken and 2 is free, so 2 is returned. The loop ends because the list is
    // finite and each pass tries a higher number.
    while (used) {
        ++n;
        const std::string caption = vertaal("MainWindow", "Locatie") + " " + std::to_string(n);
        used = false;
        for (const LocationWindow *window : children)
            used = used || SameTextIgnoreCase(window->Caption(), caption);
    }
    return n;
}

// Returns the first window in creation order that shows the file, or null. Windows without a
// location are passed over.
LocationWindow *MainWindowController::WindowShowing(const std::string &fileNaam)
{
    for (LocationWindow *window : m_ports.Children->ChildWindows()) {
        const TNetwerk *netwerk = window->Netwerk();
        if (netwerk != nullptr && ShowsFile(netwerk->FileNaam, fileNaam)) {
            return window;
        }
    }
    return nullptr;
}

// Returns true when the file is shown, in a new window or in one that was already open, and leaves
// that window in m_lastOpened. Read m_lastOpened only directly after a true result, since the
// window can be closed and freed later.
bool MainWindowController::OpenInNewWindow(const std::string &fileNaam)
{
    // A file already open is not read a second time into a window of the same caption: its
    // window comes to the front, with whatever was changed in it.
    if (LocationWindow *open = WindowShowing(fileNaam)) {
        m_ports.Children->ActivateChild(open);
        m_lastOpened = open;
        return true;
    }
    // The number is chosen before the window exists, so the caption a new window starts with
    // cannot take a number.
    const int n = NextLocatieNumber();
    LocationWindow *window = m_ports.Children->CreateLocationWindow();
    if (window == nullptr)
        return false;
    window->SetCaption(vertaal("MainWindow", "Locatie") + " " + std::to_string(n));
    // The window holds nothing worth keeping after a failed read, so it is closed without asking
    // about saving. That frees it, which is why m_lastOpened is set only after this test.
    if (!window->MOpenNetwerk(fileNaam, true)) {
        m_ports.Children->CloseLocationWindow(window);
        return false;
    }
    m_lastOpened = window;
    return true;
}

void MainWindowController::FileNewActnExecute()
{
    const int n = NextLocatieNumber();
    LocationWindow *window = m_ports.Children->CreateLocationWindow();
    if (window == nullptr)
        return;
    window->SetCaption(vertaal("MainWindow", "Locatie") + " " + std::to_string(n));
    // MEditOmgeving works on the window's location, so the new location has to be made first.
    window->InitNieuwNetwerk();
    window->MEditOmgeving();
}

void MainWindowController::ShowNetwerkInNewWindow(TNetwerk &netwerk, const std::string &caption)
{
    const int n = NextLocatieNumber();
    LocationWindow *window = m_ports.Children->CreateLocationWindow();
    if (window == nullptr)
        return;
    // This caption is provisional: MShowNetwerk gives the window the caption passed in by the
    // caller.
    window->SetCaption(vertaal("MainWindow", "Locatie") + " " + std::to_string(n));
    // The window's location is still empty: the copy fills it whole.
    window->MShowNetwerk(netwerk, caption);
}

void MainWindowController::FileOpenExecute()
{
    // m_openDialog is kept between showings; without clearing, the dialog would offer a name left
    // from an earlier time.
    m_openDialog.FileName.clear();
    // In the language shown now.
    m_openDialog.Title = vertaal("MainWindow", "Open locatie");
    m_openDialog.Filter = vertaal("MainWindow", "Kelvo-locatiebestanden (*.kln)");
    const std::vector<std::string> files = m_ports.View->OpenFileDialog(m_openDialog);
    LocationWindow *last = nullptr;
    for (const std::string &file : files) {
        // The folder is remembered even if the file then fails to open, so the next showing starts
        // where the user last chose something.
        m_openDialog.InitialFolder = ExtractFolder(file);
        // Only files that were opened count. With three files chosen and the third unreadable, the
        // window of the second comes to the front.
        if (OpenInNewWindow(file))
            last = m_lastOpened;
    }
    // The location chosen comes to the front, not the window that was active before the dialog.
    if (last != nullptr)
        m_ports.Children->ActivateChild(last);
}

void MainWindowController::FileExitExecute()
{
    m_ports.View->CloseMainWindow();
}

void MainWindowController::UpdateRecentNetwerken(const std::string &name)
{
    // A file by its whole name, so that the entry opens from any folder the program starts in.
    const std::string fileNaam = AbsoluteFileName(name);
    if (!fileNaam.empty()) {
        // The comparison is on the exact text of the absolute name, so the same file reached
        // through a link gets an entry of its own.
        auto it = std::find_if(RecentNetwerken.begin(), RecentNetwerken.end(),
                               [&](const TRecentItem &item) { return item.Naam == fileNaam; });
        if (it != RecentNetwerken.end()) {
            // Copied before the erase, which invalidates the iterator. Moving the whole entry
            // keeps its Waarde, so a pinned file stays pinned; a new entry starts at 0, not
            // pinned.
            const TRecentItem item = *it;
            RecentNetwerken.erase(it);
            RecentNetwerken.insert(RecentNetwerken.begin(), item);
        } else {
            RecentNetwerken.insert(RecentNetwerken.begin(), TRecentItem{fileNaam, 0});
        }
    }
    // Runs for an empty name too, which makes a call without a name a plain refresh of the
    // ribbon's list.
    FillRecentItems();
}

void MainWindowController::PopulateChildWindows()
{
    const std::vector<LocationWindow *> children = m_ports.Children->ChildWindows();
    bool any = false;
    // There are five actions for going to a window; a sixth window and later ones have none. With
    // two windows open, actions 1 and 2 get their captions and 3 to 5 are switched off, unchecked
    // and hidden.
    for (int n = 1; n <= 5; ++n) {
        const std::string name = GoToChildName(n);
        const bool enabled = static_cast<int>(children.size()) >= n;
        m_ports.Actions->SetEnabled(name, enabled);
        if (enabled) {
            m_ports.Actions->SetVisible(name, true);
            m_ports.Actions->SetCaption(name, children[n - 1]->Caption());
            any = true;
        } else {
            m_ports.Actions->SetChecked(name, false);
            m_ports.Actions->SetVisible(name, false);
            m_ports.Actions->SetCaption(name, " ");
        }
    }
    // The ribbon may make this command later than the first windows. CommandCreated therefore
    // calls this method again when the command appears.
    if (HasField(ribbonid::ChildWindows))
        m_ribbon->SetEnabled(ribbonid::ChildWindows, any);
}

// Brings one action up to date, including the check mark of the active window, which
// PopulateChildWindows does not set. A tag outside the list of windows switches the action off and
// hides it.
void MainWindowController::GoToChildActionUpdate(int tag)
{
    const std::vector<LocationWindow *> children = m_ports.Children->ChildWindows();
    const std::string name = GoToChildName(tag);
    const bool enabled = tag >= 1 && static_cast<int>(children.size()) >= tag;
    m_ports.Actions->SetEnabled(name, enabled);
    m_ports.Actions->SetVisible(name, enabled);
    if (enabled) {
        m_ports.Actions->SetCaption(name, children[tag - 1]->Caption());
        m_ports.Actions->SetChecked(name, children[tag - 1] == m_ports.Children->ActiveChild());
    }
}

void MainWindowController::GoToChildActionExecute(int tag)
{
    // The list is fetched again at the moment of the click, as windows may have closed since the
    // action was last updated. A tag with no window behind it does nothing.
    const std::vector<LocationWindow *> children = m_ports.Children->ChildWindows();
    if (tag >= 1 && static_cast<int>(children.size()) >= tag)
        m_ports.Children->ActivateChild(children[tag - 1]);
}

// Puts the commands in the state for having no location open. The ribbon parts go through
// HasField, so this also works before the ribbon exists or without one; CommandCreated starts
// those controls switched off itself.
void MainWindowController::DisableNetworkItems()
{
    ActionPort &a = *m_ports.Actions;
    // 1. The mode toggles and the text gallery (the quick-access result toggle stays).
    for (int toggle : {ribbonid::ModeEdit, ribbonid::ModeResult}) {
        if (HasField(toggle)) {
            m_ribbon->SetEnabled(toggle, false);
            m_ribbon->SetChecked(toggle, false);
        }
    }
    if (HasField(ribbonid::Tekst))
        m_ribbon->SetEnabled(ribbonid::Tekst, false);
    // 2. The placeholders behind the drop-down menus.
    for (std::string_view name : DummyActions)
        a.SetEnabled(name, false);
    // 3. The view gallery.
    if (HasField(ribbonid::View))
        m_ribbon->SetEnabled(ribbonid::View, false);
    // 4 - 6. Window arrangement and file actions, insert actions, clipboard and delete.
    for (std::string_view name : WindowAndFileActions)
        a.SetEnabled(name, false);
    for (std::string_view name : InsertActions)
        a.SetEnabled(name, false);
    for (std::string_view name : ClipboardAndDeleteActions)
        a.SetEnabled(name, false);
    // 7. The undo and redo lists: off and hidden.
    for (const char *family : {"UndoAction", "RedoAction"}) {
        // Nine entries for each list, numbered from 0, whereas the lists of other locations in
        // step 12 run from 1 to 5.
        for (int i = 0; i <= 8; ++i) {
            const std::string name = family + std::to_string(i);
            a.SetEnabled(name, false);
            a.SetVisible(name, false);
        }
    }
    // 8 - 11. Edit, selection, zoom and time items, calculations and results.
    for (std::string_view name : EditActions)
        a.SetEnabled(name, false);
    for (std::string_view name : SelectActions)
        a.SetEnabled(name, false);
    for (std::string_view name : ZoomActions)
        a.SetEnabled(name, false);
    for (std::string_view name : CalculationActions)
        a.SetEnabled(name, false);
    // 12. The lists of the other locations.
    for (const char *family :
         {"NetwerkVergelijkenAction", "NetwerkOvernemenAction", "NetwerkToevoegenAction"})
        for (int i = 1; i <= 5; ++i)
            a.SetEnabled(family + std::to_string(i), false);
    // This action is in none of the tables above, so it is switched off by name.
    a.SetEnabled("GeografieNaarExcelAction", false);
    // 13. The status panels of the location, the temperature under the pointer (3) and the
    // hint of a drag (4) included: they belong to a location that is no longer there.
    for (int panel : {0, 1, 2, 3, 4, 5})
        m_ports.Status->SetPanelText(panel, "");
    // 14. The group actions.
    for (std::string_view name : GroupActions)
        a.SetEnabled(name, false);
}

// --- language and options -------------------------------------------------------------------

void MainWindowController::ApplyLanguage()
{
    // The dictionary is switched first, since each call of vertaal below gives the text of the
    // language set at that moment. Commands the ribbon has not made yet are skipped and get their
    // caption in CommandCreated.
    ApplyDictionaryLanguage();
    // The captions the binding gives, in the new language; the commands linked to actions
    // follow their actions.
    for (const RibbonCaptionDef &field : RibbonCaptionFields())
        if (HasField(field.Id))
            m_ribbon->SetCaption(field.Id, vertaal("Ribbon", field.Caption));
    if (HasField(ribbonid::Tekst))
        m_ribbon->SetCaption(ribbonid::Tekst, vertaal("Ribbon", "Tekst"));
    if (HasField(ribbonid::ModeEdit))
        m_ribbon->SetCaption(ribbonid::ModeEdit, vertaal("Ribbon", "Edit"));
    for (int id : {ribbonid::ModeResult, ribbonid::ModeResultQAT})
        if (HasField(id))
            m_ribbon->SetCaption(id, vertaal("Ribbon", "Result"));
    // The first entry of the view gallery is a translated word, so the gallery is filled again
    // along with the caption.
    if (HasField(ribbonid::View)) {
        m_ribbon->SetCaption(ribbonid::View, vertaal("Ribbon", "View"));
        FillViewGallery();
    }
    if (HasField(ribbonid::Recent))
        m_ribbon->SetCaption(ribbonid::Recent, vertaal("Ribbon", "Onlangs geopende locaties"));
    // CommandCreated links these commands to actions without entering them in m_fields, so
    // HasField would be false for them. The ribbon itself is asked whether they exist.
    for (const RibbonWindowActionDef &window : RibbonWindowActions())
        if (m_ribbon != nullptr && m_ribbon->Exists(window.Id))
            m_ribbon->SetCaption(window.Id, vertaal("Ribbon", window.Caption));
}

// Without options the setting counts as -1, which follows the user's locale: "nl" gives Dutch, and
// any other language, "de" for example, gives English. A value outside -1 to 2 leaves the language
// as it is.
void MainWindowController::ApplyDictionaryLanguage()
{
    const int taal = GlobalOptions ? GlobalOptions->Taal : -1;
    switch (taal) {
    case -1:
        m_ports.View->SetEnglish(m_ports.View->SystemLanguage() != "nl");
        break;
    case 0:
        m_ports.View->SetEnglish(false);
        break;
    case 1:
    case 2:
        m_ports.View->SetEnglish(true);
        break;
    default:
        break;
    }
}

void MainWindowController::ApplyOptions()
{
    ApplyLanguage();
    if (m_ribbon != nullptr)
        m_ribbon->SetApplicationModes(0xF);
    m_ports.View->ApplyOptionsLooks();
}

// --- the ribbon -----------------------------------------------------------------------------

bool MainWindowController::HasField(int id) const
{
    // True only for commands that CommandCreated entered in m_fields; commands linked to an action
    // are not among them. The null test comes first, so callers may use m_ribbon after a true
    // result without testing it.
    return m_ribbon != nullptr && m_fields.count(id) > 0;
}

void MainWindowController::StoreCommandWithCaption(int id, std::string_view caption)
{
    // The caller must have made sure that there is a ribbon. Once the id is entered, ApplyLanguage
    // also renews its caption when the language changes.
    m_fields.insert(id);
    m_ribbon->SetCaption(id, vertaal("Ribbon", caption));
}

// Looks the id up in the caption fields, then the action links, then the window actions, and
// returns at the first match. What is left is set up one by one in the switch. A command can be
// made after locations were opened, so each gets the state that holds now.
void MainWindowController::CommandCreated(int id)
{
    if (m_ribbon == nullptr || !m_ribbon->Exists(id))
        return;
    for (const RibbonCaptionDef &field : RibbonCaptionFields()) {
        if (field.Id == id) {
            StoreCommandWithCaption(id, field.Caption);
            // Windows may have been opened before this command existed, so its enabled state is
            // worked out at once.
            if (id == ribbonid::ChildWindows)
                PopulateChildWindows();
            return;
        }
    }
    for (const RibbonActionLinkDef &link : RibbonActionLinks()) {
        if (link.Id == id) {
            // A linked command takes its caption and state from the action, so it is not entered
            // in m_fields and ApplyLanguage leaves it alone.
            m_ribbon->LinkToAction(id, link.Action, false);
            // The repeat command takes the caption of the last calculation: room for each.
            if (link.Action == "SnelleBerekeningAction")
                m_ribbon->KeepWidthFor(id, SnelleBerekeningSources);
            return;
        }
    }
    for (const RibbonWindowActionDef &window : RibbonWindowActions()) {
        if (window.Id == id) {
            // Linked to its action but with a caption of its own, which is why ApplyLanguage
            // renews it separately.
            m_ribbon->LinkToAction(id, window.Action, true);
            m_ribbon->SetCaption(id, vertaal("Ribbon", window.Caption));
            return;
        }
    }
    LocationWindow *active = m_ports.Children->ActiveChild();
    switch (id) {
    case ribbonid::Recent:
        m_fields.insert(id);
        m_ribbon->SetCaption(id, vertaal("Ribbon", "Onlangs geopende locaties"));
        FillRecentItems();
        break;
    case ribbonid::Tekst:
        m_fields.insert(id);
        m_ribbon->SetCaption(id, vertaal("Ribbon", "Tekst"));
        m_ribbon->SetEnabled(id, false);
        FillTekstGallery();
        break;
    case ribbonid::View:
        m_fields.insert(id);
        m_ribbon->SetCaption(id, vertaal("Ribbon", "View"));
        m_ribbon->SetGalleryRepresentativeString(id, "een lange viewnaam.....");
        // The gallery has to be filled before the active window puts its own view into it,
        // otherwise there is no entry to select.
        FillViewGallery();
        m_ribbon->SetEnabled(id, false);
        if (active != nullptr)
            active->ZetSelectedItemsInRibbon();
        break;
    case ribbonid::ModeEdit:
        m_fields.insert(id);
        m_ribbon->SetEnabled(id, false);
        m_ribbon->SetCaption(id, vertaal("Ribbon", "Edit"));
        // The toggle stays switched off unless a location window is active, and then shows the
        // mode of that window.
        if (active != nullptr) {
            m_ribbon->SetEnabled(id, true);
            m_ribbon->SetChecked(id, active->IsEditMode());
        }
        break;
    case ribbonid::ModeResult:
    case ribbonid::ModeResultQAT:
        m_fields.insert(id);
        m_ribbon->SetEnabled(id, false);
        m_ribbon->SetCaption(id, vertaal("Ribbon", "Result"));
        if (active != nullptr) {
            // Switched on only when the location holds results, while the check mark follows the
            // window's mode; the two are set independently.
            m_ribbon->SetEnabled(id, active->HasResultaten());
            m_ribbon->SetChecked(id, !active->IsEditMode());
        }
        break;
    default:
        break; // the quick access toolbar and the ribbon's own commands
    }
}

void MainWindowController::FillTekstGallery()
{
    if (!HasField(ribbonid::Tekst))
        return;
    m_ribbon->SetGalleryCategories(ribbonid::Tekst,
                                   {vertaal("Ribbon", "Grootte"), vertaal("Ribbon", "Vet"),
                                    vertaal("Ribbon", "Cursief"), vertaal("Ribbon", "Onderstreept"),
                                    vertaal("Ribbon", "Zichtbaar")});
    int index = 0;
    for (int size : TekstGrootten)
        m_ribbon->SetGalleryItem(ribbonid::Tekst, index++, std::to_string(size), 0);
    // The sizes took positions 0 to 13, so category 1 gets 14 and 15, category 2 gets 16 and 17,
    // category 3 gets 18 and 19, and category 4 gets 20 and 21, with Wel before Niet each time.
    // CmdTekstSelect decodes the choice by these positions, so both must change together.
    for (int category = 1; category <= 4; ++category) {
        m_ribbon->SetGalleryItem(ribbonid::Tekst, index++, vertaal("Ribbon", "Wel"), category);
        m_ribbon->SetGalleryItem(ribbonid::Tekst, index++, vertaal("Ribbon", "Niet"), category);
    }
}

void MainWindowController::SetGalleryItem(int n, const std::string &text)
{
    // An existing entry is replaced only when its label differs, so an unchanged list gives the
    // ribbon no work. A position past the end is appended at the current count, which leaves no
    // gaps. The caller checks that the ribbon is there.
    if (m_ribbon->GalleryItemCount(ribbonid::View) > n) {
        if (m_ribbon->GalleryItemLabel(ribbonid::View, n) != text)
            m_ribbon->SetGalleryItem(ribbonid::View, n, text, -1);
    } else {
        m_ribbon->SetGalleryItem(ribbonid::View, m_ribbon->GalleryItemCount(ribbonid::View), text,
                                 -1);
    }
}

void MainWindowController::FillViewGallery()
{
    if (!HasField(ribbonid::View))
        return;
    SetGalleryItem(0, vertaal("View", "Standaard"));
    // Views are numbered from 1 after the standard view at 0, and null entries take no number:
    // with A, null, B in ViewList, A is at 1 and B at 2.
    int k = 1;
    for (const auto &view : ViewList)
        if (view)
            SetGalleryItem(k++, view->Naam);
}

void MainWindowController::FillRecentItems()
{
    if (!HasField(ribbonid::Recent))
        return;
    // m_recentItems holds the entries in the order the ribbon shows them, because CmdRecentSelect
    // and RecentPinned receive only a position. The label is the short name; Description holds the
    // full name that is opened.
    m_recentItems.clear();
    for (const TRecentItem &entry : RecentNetwerken)
        m_recentItems.push_back({ExtractFileNameOrUrl(entry.Naam), entry.Naam, entry.Waarde != 0});
    m_ribbon->SetRecentItems(m_recentItems);
}

void MainWindowController::CmdTekstSelect(RibbonVerb verb, int index)
{
    LocationWindow *active = m_ports.Children->ActiveChild();
    // Only a definite choice counts, so other verbs change nothing in the location. A negative
    // index means that no entry was chosen.
    if (verb != RibbonVerb::Execute || index < 0 || active == nullptr)
        return;
    if (index <= 13) {
        active->MEditTekstGrootte(TekstGrootten[index]);
        return;
    }
    // From position 14 on, even is Wel and odd is Niet: 16 gives 1 for cursief and 17 gives 0. The
    // two styles that were not chosen are passed as -1.
    const int on = index % 2 == 0 ? 1 : 0;
    switch (index) {
    case 14:
    case 15:
        active->MEditTekstStijl(on, -1, -1);
        break;
    case 16:
    case 17:
        active->MEditTekstStijl(-1, on, -1);
        break;
    case 18:
    case 19:
        active->MEditTekstStijl(-1, -1, on);
        break;
    case 20:
    case 21:
        // The gallery asks whether text is visible, the command whether it is absent, so the sense
        // is turned round: 21 (Niet) passes true and 20 (Wel) passes false.
        active->MEditGeenTekst(index == 21);
        break;
    default:
        break;
    }
}

void MainWindowController::CmdViewSelect(RibbonVerb verb, int index)
{
    LocationWindow *active = m_ports.Children->ActiveChild();
    if (verb != RibbonVerb::Execute || index < 0 || active == nullptr)
        return;
    // Position 0 is the standard view. Other positions are passed on as the view number, counted
    // as in FillViewGallery, where null entries have no number.
    if (index == 0)
        active->MViewStandaardView();
    else
        active->MViewView(index);
}

void MainWindowController::CmdModeEditToggle(RibbonVerb verb)
{
    if (verb != RibbonVerb::Execute || !HasField(ribbonid::ModeEdit))
        return;
    // The ribbon has already flipped the toggle when this runs. Unchecked means the user clicked
    // the mode that was on, so the check mark is put back and the window is not called; a click
    // cannot leave it without a mode.
    if (!m_ribbon->Checked(ribbonid::ModeEdit)) {
        m_ribbon->SetChecked(ribbonid::ModeEdit, true);
        return;
    }
    // Result mode can be shown by two toggles, one of them in the quick access toolbar, and both
    // must go off when edit mode begins.
    for (int id : {ribbonid::ModeResult, ribbonid::ModeResultQAT})
        if (HasField(id))
            m_ribbon->SetChecked(id, false);
    if (LocationWindow *active = m_ports.Children->ActiveChild())
        active->MEditMode();
}

// Serves both result toggles, with id naming the one clicked. As with the edit toggle, a click on
// one that was already on only restores its check mark.
void MainWindowController::ResultToggle(RibbonVerb verb, int id)
{
    if (verb != RibbonVerb::Execute || !HasField(id))
        return;
    if (!m_ribbon->Checked(id)) {
        m_ribbon->SetChecked(id, true);
        return;
    }
    if (HasField(ribbonid::ModeEdit))
        m_ribbon->SetChecked(ribbonid::ModeEdit, false);
    if (LocationWindow *active = m_ports.Children->ActiveChild())
        active->MResultMode();
}

void MainWindowController::CmdModeResultToggle(RibbonVerb verb)
{
    ResultToggle(verb, ribbonid::ModeResult);
}

void MainWindowController::CmdModeResultQATToggle(RibbonVerb verb)
{
    ResultToggle(verb, ribbonid::ModeResultQAT);
}

void MainWindowController::CmdRecentSelect(RibbonVerb verb, int index)
{
    if (verb != RibbonVerb::Execute || index < 0 || index >= static_cast<int>(m_recentItems.size()))
        return;
    // A copy, not a reference: opening a location can lead to the recent list being rebuilt, which
    // clears m_recentItems while the name is still needed.
    const std::string name = m_recentItems[index].Description;
    std::error_code ec;
    // Web addresses are not looked up on disk. The error code keeps an unreadable path from
    // throwing; it counts as missing.
    if (!IsUrl(name) && !std::filesystem::is_regular_file(name, ec)) {
        const int answer =
            m_ports.Messages->MessageDlg(vertaal("MainWindow", "Locatiebestand") + " " + name +
                                             " " + vertaal("MainWindow", "bestaat niet."),
                                         MsgDlgType::Error, mb::Cancel | mb::Ignore, 0);
        // Ignore tries to open the name all the same, and the location window then reports what
        // goes wrong; any other answer stops here.
        if (answer != mr::Ignore)
            return;
    }
    OpenInNewWindow(name);
}

void MainWindowController::RecentPinned(int index, bool pinned)
{
    if (index < 0 || index >= static_cast<int>(m_recentItems.size()))
        return;
    const std::string &name = m_recentItems[index].Description;
    // The entry is found by its full name and not by its position. Both lists are changed, so the
    // ribbon need not be filled again and a later refill gives the same pin.
    for (TRecentItem &entry : RecentNetwerken)
        if (entry.Naam == name)
            entry.Waarde = pinned ? 1 : 0;
    m_recentItems[index].Pinned = pinned;
}

// --- version check and program update -------------------------------------------------------

void MainWindowController::StartVersionCheck()
{
    if (m_versionCheckStarted || m_closed)
        return;
    // Set before the address is known, so an empty address also uses up the one attempt of this
    // run.
    m_versionCheckStarted = true;
    const std::string address = VersionPageAddress(m_folders);
    if (!address.empty())
        m_ports.View->StartVersionCheck(address);
}

void MainWindowController::VersionTextArrived(const std::string &text)
{
    // A text that still arrives during closing must not open a dialog.
    if (m_closed)
        return;
    const std::optional<std::string> version = ParseVersionText(text);
    // Text that holds no version is ignored silently, and AvailableVersion keeps its value.
    if (!version)
        return;
    // Reported only when it is newer than this program and differs from the version already in
    // AvailableVersion, so the same version is not announced again while that value is kept.
    if (CompareVersions(*version, AppVersionText) > 0 && *version != AvailableVersion)
        m_ports.Messages->MessageDlg(vertaal("MainWindow", "De laatste versie van") + " " +
                                         AppName + " " + vertaal("MainWindow", "is") + " " +
                                         *version + ".",
                                     MsgDlgType::Information, mb::OK, 0);
    // Stored even when it is not newer, so AvailableVersion always follows the last version that
    // could be read.
    AvailableVersion = *version;
}

// Returns true only when the user agreed and the script was started. In the other cases, a failed
// start of the script included, start-up goes on with the present program.
bool MainWindowController::OfferProgramUpdate()
{
    std::string candidate;
    std::string script;
    if (!GlobalOptions ||
        !FindProgramUpdate(GlobalOptions->CompanyInfoFile, m_programFile, candidate, script))
        return false;
    const std::string text = vertaal("MainWindow", "Er is een update van") + " " + AppName + " " +
                             vertaal("MainWindow", "beschikbaar") + ".\n" +
                             vertaal("MainWindow", "Deze zal nu worden geïnstalleerd.") + "\n" +
                             AppName + " " +
                             vertaal("MainWindow", "zal hiertoe worden afgesloten.") + "\n" +
                             vertaal("MainWindow", "Start") + " " + AppName + " " +
                             vertaal("MainWindow", "opnieuw over één minuut.") + "\n\n" +
                             vertaal("MainWindow", "Nieuw programma:") + " " + candidate + "\n" +
                             vertaal("MainWindow", "Installatiescript:") + " " + script + "\n\n" +
                             vertaal("MainWindow", "Nu installeren?");
    if (m_ports.Messages->MessageDlg(text, MsgDlgType::Confirmation, mb::Yes | mb::No, 0) !=
        mr::Yes)
        return false;
    // The script gets the folder without trailing slashes: "/opt/kelvo//" becomes "/opt/kelvo".
    // The size test keeps the root folder "/" from becoming empty.
    std::string folder = m_folders.ProgramMap;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // The shell is given the script as an argument, so the file needs no execute permission. The
    // arguments go as separate strings, so spaces in a path need no quoting.
    if (!m_ports.View->StartDetached("/bin/sh", {script, folder})) {
        m_ports.Messages->MessageDlg(
            vertaal("MainWindow", "Het installatiescript kan niet worden gestart:") + " " + script,
            MsgDlgType::Error, mb::OK, 0);
        return false;
    }
    // The program ends without saving or asking. FormCreate makes this offer before any location
    // can be opened, so there is no changed location to lose.
    m_ports.View->TerminateProgram();
    return true;
}

} // namespace kelvo
