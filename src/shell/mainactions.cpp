/*
 * Maps action names to handlers and runs them, and works out the rectangles for tiled and cascaded
 * windows. The constructor fills m_handlers once through BuildHandlers; Execute then finds a
 * handler by name and calls it, and a forwarded command goes to the location window that is active
 * at that moment. Tool windows, apart from the about box, are made through the factory at first
 * use and kept in a member. Confirmed options run through the main window, the location windows
 * and UpdateActions before the settings are written. Of the ports only Tools may be null; the
 * other four are used without a check.
 */
#include "shell/mainactions.h"

#include "base/fileutils.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "settings/definitionfiles.h"
#include "settings/folders.h"
#include "settings/ini.h"
#include "settings/shellinfo.h"
#include "shell/actionlist.h"
#include "shell/mainwindowcontroller.h"
#include "typelib/typeutil.h"

#include <algorithm>

namespace kelvo {

namespace {

// Travels as a plain int to PrintExecute, where it decides whether a page range is offered before
// the dialog and which plot method runs after it.
enum PrintKind { PrintPages = 0, PrintPreview = 1, PrintScreen = 2 };

// Actions that need no location and open a tool window, by the kind of window.
struct ToolAction {
    std::string_view Action;
    ToolKind Kind;
};
// Read only by UpdateActions. The handlers are registered separately in BuildHandlers, so a new
// tool window needs an entry in both places. The company information is left out because it also
// depends on an option.
constexpr ToolAction ToolActions[] = {
    {"OptiesAction", ToolKind::Options},
    {"ConfigAction", ToolKind::Configuration},
    {"InfoAction", ToolKind::About},
    {"KabeltypeEditorAction", ToolKind::KabeltypeEditor},
    {"TypeViewerAction", ToolKind::TypeViewer},
    {"DefineViewsAction", ToolKind::ViewDefinitions},
    {"DefineReportsAction", ToolKind::ReportDefinitions},
    {"MacroEditorAction", ToolKind::MacroEditor},
    {"TweeSchillendAction", ToolKind::TweeSchillen},
    {"KruisendeKabelsAction", ToolKind::KruisendeKabels},
};

} // namespace

// Cuts one direction into equal whole parts and leaves the other at full size. Three windows side
// by side over a width of 1000 get 333, 333 and 334, starting at 0, 333 and 666 from the left
// edge. A count of zero or less gives an empty list.
std::vector<WindowRect> TileWindows(int count, const WindowRect &area, bool sideBySide)
{
    std::vector<WindowRect> rects;
    if (count <= 0)
        return rects;
    const int total = sideBySide ? area.Width : area.Height;
    const int each = total / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * each;
        // The last size is measured from its start to the end of the area, so the remainder of the
        // integer division leaves no uncovered strip.
        const int size = i == count - 1 ? total - start : each;
        if (sideBySide)
            rects.push_back({area.Left + start, area.Top, size, area.Height});
        else
            rects.push_back({area.Left, area.Top + start, area.Width, size});
    }
    return rects;
}

// Both directions share one offset per window. For 4 windows, step 20 and an area of 900 by 600,
// each window is 840 by 540 and the offsets are 0, 20, 40 and 60. For 20 windows the two-thirds
// limit gives 600 by 400, which leaves room for 11 places, so the twelfth window starts at the
// corner again.
std::vector<WindowRect> CascadeWindows(int count, const WindowRect &area, int step)
{
    std::vector<WindowRect> rects;
    if (count <= 0)
        return rects;
    // The step is a divisor below, so zero must not reach it; a negative step would also move the
    // windows out of the area to the left and top.
    step = std::max(step, 1);
    const auto size = [&](int extent) {
        // The first window has no offset, so count windows need count - 1 steps of free space.
        const int shrunk = extent - (count - 1) * step;
        return std::min(extent, std::max(shrunk, extent * 2 / 3));
    };
    const int width = size(area.Width);
    const int height = size(area.Height);
    // The offset is the same to the right and down, so the direction with the least free space
    // sets the limit for both.
    const int room = std::min(area.Width - width, area.Height - height);
    // Offset 0 counts as a place too, hence the + 1. Together with the lower bound of 0 it keeps
    // places at 1 or more, which the modulo below relies on.
    const int places = std::max(room, 0) / step + 1;
    for (int i = 0; i < count; ++i) {
        const int offset = (i % places) * step;
        rects.push_back({area.Left + offset, area.Top + offset, width, height});
    }
    return rects;
}

// No port is called here, but main must already be able to give its folders. The handlers hold
// this and a reference to main, so the controller has to outlive this object.
MainActions::MainActions(MainWindowController &main, MainActionPorts ports)
    : m_main(main), m_ports(ports), m_now(NowDateTime)
{
    // The extension is set once because it does not depend on the language; the title and filter
    // are set again by MacroExecute at each showing.
    m_macroDialog.DefaultExtension = "kmc";
    m_macroDialog.InitialFolder =
        GlobalOptions ? ExpandEnvVars(GlobalOptions->Dir_MacroFiles) : std::string();
    // Read once and kept: HomePageExecute, OnlineExecute and UpdateActions all use this value, so
    // a later change of the configured address has no effect on this object.
    m_website = WebsiteAddress(m_main.Folders());
    BuildHandlers();
}

MainActions::~MainActions() = default;

void MainActions::Add(std::string_view name, std::function<void()> handler)
{
    // Assigning through the index operator means that a name registered twice keeps its last
    // handler, without a message.
    m_handlers[std::string(name)] = std::move(handler);
}

// The active window is looked up when the action runs, not when it is registered, so one handler
// serves whichever window is active then.
void MainActions::AddForward(std::string_view name, Forward forward)
{
    Add(name, [this, forward = std::move(forward)] { ForwardToActive(forward); });
}

// Stores an empty function rather than leaving the name out. Execute then still reports the name
// as known, while HasHandler returns false for it.
void MainActions::AddNothing(std::string_view name)
{
    m_handlers[std::string(name)] = nullptr;
}

void MainActions::ForwardToActive(const Forward &forward)
{
    if (LocationWindow *active = m_ports.Children->ActiveChild())
        forward(*active);
}

bool MainActions::Execute(std::string_view name)
{
    // The map compares with std::less<>, so the search takes the string_view as it is and builds
    // no temporary string.
    auto it = m_handlers.find(name);
    if (it == m_handlers.end())
        return false;
    // Calling an empty std::function throws std::bad_function_call, so the entries made by
    // AddNothing have to be skipped here.
    if (it->second)
        it->second();
    return true;
}

// Looks only at the registration. A forwarded action counts as having a handler even while no
// location window is active and running it would do nothing.
bool MainActions::HasHandler(std::string_view name) const
{
    auto it = m_handlers.find(name);
    return it != m_handlers.end() && it->second != nullptr;
}

void MainActions::BuildHandlers()
{
    // A capture by reference of this local reference binds to the controller itself, so the
    // handlers stay valid after BuildHandlers has returned.
    MainWindowController &main = m_main;
    using W = LocationWindow;

    // File.
    Add("FileOpen", [&main] { main.FileOpenExecute(); });
    Add("FilePrintSetup", [this] { m_ports.View->PrinterSetupDialog(); });
    Add("FilePageSetup", [this] { m_ports.View->PageSetupDialog(); });
    Add("OptiesAction", [this] { OptiesActionExecute(); });
    Add("FileExit", [&main] { main.FileExitExecute(); });
    AddForward("FileSaveActn", [](W &w) { w.MBewaarNetwerk(); });
    Add("FileNewActn", [&main] { main.FileNewActnExecute(); });
    // Closing goes through the child window port, which receives the window to close, and not
    // through a command method of the window itself.
    Add("FileCloseActn", [this] {
        if (LocationWindow *active = m_ports.Children->ActiveChild())
            m_ports.Children->RequestClose(active);
    });
    // Both report actions end in the same method; the flag is the only difference between them.
    AddForward("FileRapporterenAction", [](W &w) { w.MRapporteerNetwerk(false); });
    AddForward("FileSnelRapporterenAction", [](W &w) { w.MRapporteerNetwerk(true); });
    AddForward("FilePDFAction", [](W &w) { w.MPDFNetwerk(); });
    AddForward("FileSaveAsActn", [](W &w) { w.MBewaarAlsNetwerk(); });
    AddForward("FileInfoAction", [](W &w) { w.MInfoNetwerk(); });
    AddForward("FileEigenschappenAction", [](W &w) { w.MEditEigenschappen(0); });
    AddForward("FileCommentaarAction", [](W &w) { w.MEditCommentaar(); });
    AddForward("FileHyperlinksAction", [](W &w) { w.MEditHyperlinks(); });
    AddForward("FileVariabelenAction", [](W &w) { w.MEditVariabelen(); });
    AddNothing("FileControleAction");
    AddForward("FileVerzendenAction", [](W &w) { w.MMailNetwerk(); });
    AddForward("FilePublicerenAction", [](W &w) { w.MFTPNetwerk(); });
    Add("InfoAction", [this] { InfoExecute(); });
    Add("HomePageAction", [this] { HomePageExecute(); });
    Add("ZelmarOnlineAction", [this] { OnlineExecute(); });
    Add("ZelmarCompanyAction", [this] { CompanyExecute(); });
    Add("HelpAction", [this] { ApplicationHelp(HelpContents, 0); });
    Add("ConfigAction", [this] { ConfigExecute(); });

    // Edit.
    AddForward("EditCut", [](W &w) { w.MEditCut(); });
    AddForward("EditCopy", [](W &w) { w.MEditCopy(); });
    AddForward("EditPaste", [](W &w) { w.MEditPaste(0); });
    AddForward("EditUndo", [](W &w) { w.MEditUndo(0); });
    AddForward("EditDelete", [](W &w) { w.MEditVerwijderGeselecteerd(1); });
    AddForward("EditPasteSpecial", [](W &w) { w.MEditPasteSpecial(); });
    AddForward("EditRedo", [](W &w) { w.MEditRedo(0); });
    AddForward("VerwijderBladAction", [](W &w) { w.MEditVerwijderSheet(); });
    AddForward("VerwijderGedragAction", [](W &w) { w.MEditVerwijderBelastingsGedrag(); });
    AddForward("VerwijderGroeiAction", [](W &w) { w.MEditVerwijderBelastingGroei(); });
    AddForward("VerwijderPatroonAction", [](W &w) { w.MEditVerwijderPatroon(); });
    AddForward("VerwijderSelectieAction", [](W &w) { w.MEditVerwijderSelectie(); });
    AddForward("VerwijderBijzonderhedenAction", [](W &w) { w.MEditVerwijderBijzonderheid(); });
    AddForward("EditParametersAction", [](W &w) { w.MEditParameters(); });
    AddForward("EditTypeUpdatenAction", [](W &w) { w.MEditUpdateTypen(); });
    AddForward("EditCollectiefTakAction", [](W &w) { w.MEditMultipleTak(); });
    AddForward("EditBladAction", [](W &w) { w.MEditSheet(); });
    AddForward("EditOmgevingAction", [](W &w) { w.MEditOmgeving(); });
    AddNothing("EditGedragAction");
    AddForward("EditGroeiAction", [](W &w) { w.MEditBelastinggroei(); });
    AddForward("EditPatroonAction", [](W &w) { w.MEditPatroon(); });
    AddForward("EditSelectieAction", [](W &w) { w.MEditSelectie(); });
    AddForward("EditHerplaatsenObecttekstAction", [](W &w) { w.MEditHerplaats(false); });
    AddForward("EditHerplaatsenObjectCompleetAction", [](W &w) { w.MEditHerplaats(true); });
    // Registers UndoAction0 to UndoAction8 and the same for redo. The tag is captured by value
    // because the loop variable is gone when the handler runs. UndoAction3 calls MEditUndo(3); tag
    // 0 makes the same call as EditUndo and UndoActn.
    for (int tag = 0; tag <= 8; ++tag) {
        AddForward("UndoAction" + std::to_string(tag), [tag](W &w) { w.MEditUndo(tag); });
        AddForward("RedoAction" + std::to_string(tag), [tag](W &w) { w.MEditRedo(tag); });
    }

    // New.
    AddForward("NieuwCircuitAction", [](W &w) { w.MNieuwCircuit(0); });
    AddForward("NieuwWarmtebronAction", [](W &w) { w.MNieuwWarmtebron(0); });
    AddForward("NieuwMeetpuntAction", [](W &w) { w.MNieuwMeetpunt(0); });
    AddForward("NieuwTekstAction", [](W &w) { w.MNieuwTekst(0); });
    AddForward("NieuwBuisbankAction", [](W &w) { w.MNieuwBuisbank(0); });
    AddForward("NieuwLegendaAction", [](W &w) { w.MNieuwLegenda(0); });
    AddNothing("NieuwGedragAction");
    AddForward("NieuwGroeiAction", [](W &w) { w.MNieuwBelastingGroei(); });
    AddForward("NieuwPatroonAction", [](W &w) { w.MNieuwPatroon(); });
    AddForward("NieuwBladAction", [](W &w) { w.MNieuwSheet(); });
    AddForward("NieuwSelectieAction", [](W &w) { w.MNieuwSelectie(); });

    // Selecting.
    AddForward("SelecteerObjectAction", [](W &w) { w.MSelecteerObject(); });
    AddForward("SelecteerObjectNietAction", [](W &w) { w.MDeSelecteerObject(); });
    AddForward("SelecteerZoekendAction", [](W &w) { w.MSelecteerZoeken(); });
    AddForward("SelecteerBijzonderheidAction", [](W &w) { w.MSelecteerBijzonderheden(); });
    AddForward("SelecteerNotitieAction", [](W &w) { w.MSelecteerNotities(); });
    AddForward("SelecteerTypeAction", [](W &w) { w.MSelecteerType(); });
    AddNothing("SelecteerGeavanceerdAction");
    AddNothing("SelecteerSpeciaalRevisieAction");
    AddNothing("SelecteerSpeciaalDubbelIDAction");
    AddNothing("SelecteerSpeciaalEenTiendeHertzMetingAction");
    AddNothing("SelecteerSpeciaalMetAfbeeldingAction");
    AddForward("SelecteerVorigAction", [](W &w) { w.MSelecteerVorig(); });
    AddForward("SelecteerInverseAction", [](W &w) { w.MSelecteerInverse(); });
    AddForward("SelecteerAllesAction", [](W &w) { w.MSelecteerAlles(); });
    AddForward("MemSelectedAddAction", [](W &w) { w.BAddToMemSelected(); });
    AddForward("MemSelectedSubtractAction", [](W &w) { w.BSubtractFromMemSelected(); });
    AddForward("MemSelectedRecallAction", [](W &w) { w.BRecallMemSelected(); });
    AddForward("MemSelectedClearAction", [](W &w) { w.BClearMemSelected(); });

    // View.
    AddForward("InzoomenAction", [](W &w) { w.MZoomIn(); });
    AddForward("UitzoomenAction", [](W &w) { w.MZoomOut(); });
    AddForward("ZoomRechthoekAction", [](W &w) { w.MZoomWindow(); });
    AddForward("ZoomNetwerkAction", [](W &w) { w.MZoomFull(); });
    AddForward("ZoomGeselecteerdAction", [](W &w) { w.MZoomGeselecteerd(); });
    AddForward("ZoomGeselecteerdBladAction", [](W &w) { w.MZoomGeselecteerd(); });
    AddForward("ZoomGeselecteerdVolgendeBladAction",
               [](W &w) { w.MZoomGeselecteerdVolgendeBlad(); });
    AddForward("ZoomVolgendGeselecteerdBladAction", [](W &w) { w.MZoomVolgendGeselecteerd(); });
    // The four time actions share one method and differ only in the number 1 to 4 they pass.
    AddForward("ViewtijdRangeAction", [](W &w) { w.MResultModeViewTijdSelect(1); });
    AddForward("ViewtijdVolgendeAction", [](W &w) { w.MResultModeViewTijdSelect(2); });
    AddForward("ViewtijdVorigeAction", [](W &w) { w.MResultModeViewTijdSelect(3); });
    AddForward("ViewtijdSelectAction", [](W &w) { w.MResultModeViewTijdSelect(4); });
    // These tags count from 1 and are passed on as they are, unlike the compare and add actions
    // below, which turn their number into an index from 0.
    for (int tag = 1; tag <= 5; ++tag)
        Add("GoToChildAction" + std::to_string(tag),
            [&main, tag] { main.GoToChildActionExecute(tag); });

    // Calculations.
    AddForward("SnelleBerekeningAction", [](W &w) { w.MLastBerekening(); });
    // The heatmap actions further down use this same calculation; their second argument is 1 or 2
    // where the plain temperature calculation passes 0.
    AddForward("BerekenenTemperatuurAction", [](W &w) { w.MTemperatuurBerekening(false, 0); });
    AddForward("BerekenenMaxStroomAction", [](W &w) { w.MMaximaleSrtoomBerekening(false); });
    Add("BerekenenMacroAction", [this] { MacroExecute(); });
    AddForward("BerekenenDagcyclusAction", [](W &w) { w.MDagCyclusBerekening(false); });
    AddForward("BerekenenNoodstroomAction", [](W &w) { w.MNoodstroomBerekening(false); });
    AddForward("BerekenenHeatmapAction", [](W &w) { w.MTemperatuurBerekening(false, 1); });
    AddForward("BerekenenHeatmapGradientAction", [](W &w) { w.MTemperatuurBerekening(false, 1); });
    AddForward("BerekenenHeatmapBandAction", [](W &w) { w.MTemperatuurBerekening(false, 2); });
    AddForward("BerekenenStapbelastingAction", [](W &w) { w.MStapbelastingBerekening(false); });
    AddForward("BerekenenGevoeligheidAction", [](W &w) { w.MGevoeligheidsBerekening(false); });

    // Results.
    AddForward("ResultatenOverzichtAction", [](W &w) { w.MInfoBerekening(); });
    AddForward("ResultatenDetailsAction", [](W &w) { w.MDetailInfo(); });
    AddForward("ResultatenGrafiekAction", [](W &w) { w.MGrafiekAlgemeen(); });
    AddForward("ResultatenGrafiekDetailsAction", [](W &w) { w.MGrafiekDetails(); });
    AddForward("ResultatenOnthoudenAction", [](W &w) { w.MResultatenOnthouden(); });
    AddForward("ResultatenExporterenAction", [](W &w) { w.MResultatenExporteren(); });
    AddForward("ResultatenOvernemenAction", [](W &w) { w.MResultatenOvernemen(); });

    // Extra.
    AddForward("FileExporterenAction", [](W &w) { w.MExporteerNetwerk(); });
    AddNothing("GeografieNaarExcelAction");
    // Passes the member that keeps the window together with the factory method that can fill it,
    // so that NetwerkTool serves three different tools.
    Add("KabeltypeEditorAction",
        [this] { NetwerkTool(m_kabeltypeEditor, &ToolWindowFactory::CreateKabeltypeEditor); });
    Add("TypeViewerAction", [this] { TypeViewerExecute(); });
    Add("DefineViewsAction", [this] { DefineViewsExecute(); });
    Add("DefineReportsAction", [this] { DefineReportsExecute(); });
    Add("MacroEditorAction", [this] { MacroEditorExecute(); });
    AddForward("TruukjeAction", [](W &w) { w.MTruukje(); });
    AddNothing("OptiesBestandSelecterenAction0");
    AddNothing("OptiesBestandToevoegenAction");
    for (int n = 1; n <= 5; ++n) {
        // The names count from 1, the list of child windows from 0: NetwerkVergelijkenAction3
        // compares with the window at index 2.
        const int tag = n - 1;
        Add("NetwerkVergelijkenAction" + std::to_string(n),
            [this, tag] { CompareOrAdd(tag, false); });
        AddNothing("NetwerkOvernemenAction" + std::to_string(n));
        Add("NetwerkToevoegenAction" + std::to_string(n), [this, tag] { CompareOrAdd(tag, true); });
    }
    Add("TweeSchillendAction",
        [this] { NetwerkTool(m_tweeSchillenForm, &ToolWindowFactory::CreateTweeSchillen); });
    Add("KruisendeKabelsAction",
        [this] { NetwerkTool(m_kruisendeForm, &ToolWindowFactory::CreateKruisendeKabels); });

    // Window.
    Add("WindowCascade", [this] { m_ports.View->ArrangeChildren(ChildArrangement::Cascade); });
    Add("WindowTileHorizontal",
        [this] { m_ports.View->ArrangeChildren(ChildArrangement::OneBelowTheOther); });
    Add("WindowTileVertical",
        [this] { m_ports.View->ArrangeChildren(ChildArrangement::SideBySide); });

    // Dialogs.
    Add("FontEdit1", [this] { m_ports.View->FontDialog(); });
    Add("PrintDlg", [this] { PrintExecute(PrintPages); });
    Add("PrintPreviewDlg", [this] { PrintExecute(PrintPreview); });
    Add("PrintScreenDlg", [this] { PrintExecute(PrintScreen); });

    // The undo and redo buttons of the ribbon: their caption takes the last step, their arrow
    // opens the list.
    AddForward("UndoActn", [](W &w) { w.MEditUndo(0); });
    AddForward("RedoActn", [](W &w) { w.MEditRedo(0); });
    // The placeholders behind the ribbon's drop-down menus.
    for (std::string_view name :
         {"DeleteActn", "PrepareActn", "SendActn", "EditTrendsActn", "CollectiefActn",
          "EditSpeciaalActn", "RepresenterenActn", "SelecterenSpeciaalActn", "BeveiligingActn",
          "NetwerkVergelijkenActn", "NetwerkOvernemenActn", "NetwerkToevoegenActn"})
        AddNothing(name);
}

// --- enabled states -------------------------------------------------------------------------

void MainActions::UpdateActions()
{
    ActionPort &a = *m_ports.Actions;
    // The enabled state is only for display. The handlers check for a missing tool or address
    // themselves, so running a disabled action by name does nothing.
    for (const ToolAction &tool : ToolActions)
        a.SetEnabled(tool.Action, m_ports.Tools != nullptr && m_ports.Tools->Provides(tool.Kind));
    a.SetEnabled("HomePageAction", !m_website.empty());
    a.SetEnabled("ZelmarOnlineAction", !m_website.empty());
    // Depends on an option besides the factory, which is why OptiesActionExecute calls
    // UpdateActions again after the options have been applied.
    a.SetEnabled("ZelmarCompanyAction",
                 m_ports.Tools != nullptr && m_ports.Tools->Provides(ToolKind::CompanyInfo) &&
                     GlobalOptions && !GlobalOptions->CompanyInfoFile.empty());
}

// --- printing -------------------------------------------------------------------------------

void MainActions::PrintExecute(int kind)
{
    LocationWindow *active = m_ports.Children->ActiveChild();
    if (active == nullptr)
        return;
    PrintDialogSetup setup;
    // Only printing of pages fills in a page range; for the preview and the screen print the setup
    // keeps its own defaults.
    if (kind == PrintPages) {
        const int sheets = active->NotDeletedSheets();
        setup.PageNumbers = sheets >= 1;
        setup.MinPage = 1;
        // A location without sheets gives the range 1 to 1, so the maximum never falls below the
        // minimum, while PageNumbers is false.
        setup.MaxPage = std::max(sheets, 1);
        setup.FromPage = 1;
        setup.ToPage = std::max(sheets, 1);
    }
    setup.SelectionOffered = active->SomeSelected();
    // With something selected the dialog starts on the selection, otherwise on everything.
    setup.Range = setup.SelectionOffered ? PrintRange::Selection : PrintRange::All;
    PrinterHandle *printer = m_ports.View->PrintDialog(setup);
    // The dialog may have run events: the window must still be the active one.
    if (printer == nullptr || m_ports.Children->ActiveChild() != active)
        return;
    // The range is read again after the dialog. Both All and Pages count as whole sheets here;
    // only Selection makes this false.
    const bool heleBlad = setup.Range != PrintRange::Selection;
    switch (kind) {
    case PrintPages:
        // A page range is used only if it was also offered. Pages 2 to 3 give the call with 2, 3
        // and true; All gives 0, 0 and true; Selection gives 0, 0 and false.
        if (setup.Range == PrintRange::Pages && setup.PageNumbers)
            active->MPlotNetwerk(*printer, setup.FromPage, setup.ToPage, true, false);
        else
            active->MPlotNetwerk(*printer, 0, 0, heleBlad, false);
        break;
    case PrintPreview:
        active->MPlotPreview(*printer, heleBlad);
        break;
    case PrintScreen:
        active->MPrintScreen(*printer, heleBlad);
        break;
    default:
        break;
    }
}

// --- other locations, macros ----------------------------------------------------------------

void MainActions::CompareOrAdd(int index, bool add)
{
    LocationWindow *active = m_ports.Children->ActiveChild();
    if (active == nullptr)
        return;
    const std::vector<LocationWindow *> children = m_ports.Children->ChildWindows();
    // Five compare and five add actions exist however many windows are open. With two windows
    // open, NetwerkToevoegenAction3 asks for index 2 and ends here.
    if (index < 0 || index >= static_cast<int>(children.size()))
        return;
    LocationWindow *other = children[static_cast<std::size_t>(index)];
    // A location whose calculation runs on a worker is not read.
    if (other->IsCalculating())
        return;
    const std::string caption = other->Caption();
    if (add)
        active->MToolsToevoegenVanNetwerk(other->Netwerk(), caption);
    else
        active->MToolsVergelijkNetwerk(other->Netwerk(), caption);
}

void MainActions::MacroExecute()
{
    // Captioned in the language shown now, which may have changed since the start.
    m_macroDialog.Title = vertaal("MainWindow", "Voer macro uit");
    m_macroDialog.Filter = vertaal("MainWindow", "Kelvo-macrobestanden (*.kmc)");
    // The file name of the previous run is cleared, but the folder is kept, so the dialog opens
    // where the last macro was chosen.
    m_macroDialog.FileName.clear();
    m_macroDialog.MultiSelect = false;
    const std::vector<std::string> files = m_ports.View->OpenFileDialog(m_macroDialog);
    if (files.empty())
        return;
    const std::string &file = files.front();
    // The folder is remembered even when no location is active to run the macro. It stays until
    // another file is chosen or confirmed options bring a different macro folder.
    m_macroDialog.InitialFolder = ExtractFolder(file);
    // The active window is asked for only after the dialog has closed, so no pointer is held while
    // the dialog runs.
    if (LocationWindow *active = m_ports.Children->ActiveChild())
        active->MMacro(file);
}

// --- tool windows ---------------------------------------------------------------------------

void MainActions::NetwerkTool(std::unique_ptr<NetwerkToolWindow> &window,
                              std::unique_ptr<NetwerkToolWindow> (ToolWindowFactory::*create)())
{
    // The parameter refers to the member itself, so the window made here is still there at the
    // next call. If the factory returns nothing, the member stays empty and the next call tries
    // again.
    if (!window && m_ports.Tools != nullptr)
        window = (m_ports.Tools->*create)();
    if (!window)
        return;
    LocationWindow *active = m_ports.Children->ActiveChild();
    // Set before every showing, with null when no location is active; the kept tool window would
    // otherwise still hold the network of an earlier showing.
    window->SetActiveNetwerk(active != nullptr ? active->Netwerk() : nullptr);
    window->ShowModal();
}

void MainActions::TypeViewerExecute()
{
    if (!m_typeViewer && m_ports.Tools != nullptr)
        m_typeViewer = m_ports.Tools->CreateTypeViewer();
    if (!m_typeViewer)
        return;
    LocationWindow *active = m_ports.Children->ActiveChild();
    // The active location is added first and skipped in the loop below, so it heads the list and
    // is not added twice. Without an active one, the loop adds every window.
    if (active != nullptr)
        m_typeViewer->AddNetwerk(active->Caption(), active->Netwerk());
    for (LocationWindow *window : m_ports.Children->ChildWindows())
        if (window != active)
            m_typeViewer->AddNetwerk(window->Caption(), window->Netwerk());
    m_typeViewer->ShowModal();
}

void MainActions::DefineViewsExecute()
{
    // Every BeginWait here is matched by an EndWait on each way out. The wait state is also ended
    // before the dialog and the error message, because both need the user.
    m_ports.View->BeginWait();
    if (!m_viewForm && m_ports.Tools != nullptr)
        m_viewForm = m_ports.Tools->CreateViewDefinitions();
    if (!m_viewForm) {
        m_ports.View->EndWait();
        return;
    }
    LocationWindow *active = m_ports.Children->ActiveChild();
    // Done before every showing because the form is kept: the view of the active location may
    // differ from that of the last time, or there may be none.
    m_viewForm->PreSet(active != nullptr ? active->View() : nullptr);
    m_ports.View->EndWait();
    if (m_viewForm->ShowModal() != ToolResultOk)
        return;
    m_ports.View->BeginWait();
    // The windows are told before the files are written, so they have heard of the new definitions
    // even when writing fails below.
    for (LocationWindow *window : m_ports.Children->ChildWindows())
        window->ViewsChanged();
    TStringList messages;
    if (!WriteViewsFiles(m_main.Folders(), messages)) {
        m_ports.View->EndWait();
        std::string text = vertaal("MainWindow", "Fout bij schrijven naar view-bestand(en)") + ":";
        // Each message gets its own line below the heading, starting with a dash.
        for (const std::string &line : messages)
            text += "\n- " + line;
        m_ports.Messages->MessageDlg(text, MsgDlgType::Error, mb::OK, 0);
        m_ports.View->BeginWait();
    }
    // Reached after a failed write as well, so the gallery is refilled on both paths.
    m_main.FillViewGallery();
    m_ports.View->EndWait();
}

void MainActions::DefineReportsExecute()
{
    m_ports.View->BeginWait();
    if (!m_reportForm && m_ports.Tools != nullptr)
        m_reportForm = m_ports.Tools->CreateReportDefinitions();
    // Ended before the test below, so that a missing form and a cancelled dialog can both return
    // without leaving the wait state on.
    m_ports.View->EndWait();
    if (!m_reportForm || m_reportForm->ShowModal() != ToolResultOk)
        return;
    m_ports.View->BeginWait();
    TStringList messages;
    // Unlike the view definitions, confirmed report definitions are only written to file here; no
    // location window is notified.
    if (!WriteReportsFiles(m_main.Folders(), messages)) {
        m_ports.View->EndWait();
        std::string text =
            vertaal("MainWindow", "Fout bij schrijven naar rapport-bestand(en)") + ":";
        for (const std::string &line : messages)
            text += "\n- " + line;
        m_ports.Messages->MessageDlg(text, MsgDlgType::Error, mb::OK, 0);
        m_ports.View->BeginWait();
    }
    m_ports.View->EndWait();
}

void MainActions::MacroEditorExecute()
{
    if (!m_macroForm && m_ports.Tools != nullptr)
        m_macroForm = m_ports.Tools->CreateMacroEditor();
    if (!m_macroForm)
        return;
    // Unbound at every use: a location bound at an earlier showing may be gone since; the
    // active window binds its own.
    m_macroForm->Setup(nullptr, nullptr);
    // Margins and folder are passed at every use, since the form is kept while the options may
    // have changed in between.
    if (GlobalOptions) {
        const TOptions &o = *GlobalOptions;
        m_macroForm->SetMarges(o.Plot_MargeBoven, o.Plot_MargeOnder, o.Plot_MargeLinks,
                               o.Plot_MargeRechts);
        m_macroForm->SetDirOptie(ExpandEnvVars(o.Dir_MacroFiles));
    }
    // An active window receives the form and takes over from here; only without one is the form
    // shown directly.
    if (LocationWindow *active = m_ports.Children->ActiveChild())
        active->MEditMacro(*m_macroForm);
    else
        m_macroForm->ShowModal();
}

void MainActions::ConfigExecute()
{
    if (!m_configForm && m_ports.Tools != nullptr)
        m_configForm = m_ports.Tools->CreateConfiguration();
    if (m_configForm)
        m_configForm->ShowModal();
}

void MainActions::InfoExecute()
{
    if (m_ports.Tools == nullptr)
        return;
    // A new box for every showing; it is gone when it closes.
    std::unique_ptr<ModalWindow> about = m_ports.Tools->CreateAboutBox();
    if (about)
        about->ShowModal();
}

// --- web pages and company information ------------------------------------------------------

void MainActions::HomePageExecute()
{
    if (!m_website.empty())
        m_ports.View->OpenDocument(m_website);
}

void MainActions::OnlineExecute()
{
    if (m_website.empty())
        return;
    OnlineInfoDatum = m_now();
    m_ports.View->BeginWait();
    // Passes -1 as the language when there are no options; the system language goes along in
    // either case.
    m_ports.View->OpenDocument(OnlinePageAddress(
        m_website, GlobalOptions ? GlobalOptions->Taal : -1, m_ports.View->SystemLanguage()));
    m_ports.View->EndWait();
}

void MainActions::CompanyExecute()
{
    // Without a form the method returns before CompanyInfoDatum is set, so the information does
    // not count as shown.
    if (!m_companyForm && m_ports.Tools != nullptr)
        m_companyForm = m_ports.Tools->CreateCompanyInfo();
    if (!m_companyForm)
        return;
    // The later of now and the file's time: a file stamped ahead of this clock is shown once,
    // not every minute until the clock catches up.
    TDateTime fileTime = 0.0;
    const TDateTime now = m_now();
    // When the file's time cannot be read, or there are no options, the moment of showing is
    // recorded instead.
    if (GlobalOptions &&
        FileModificationDate(ExpandEnvVars(GlobalOptions->CompanyInfoFile), fileTime))
        CompanyInfoDatum = CompanyInfoShownDate(now, fileTime);
    else
        CompanyInfoDatum = now;
    m_companyForm->Show();
}

void MainActions::CompanyInfoTimerTimer()
{
    // An empty file name means there is no company information to watch, so the timer does
    // nothing.
    if (!GlobalOptions || GlobalOptions->CompanyInfoFile.empty())
        return;
    TDateTime fileTime = 0.0;
    if (!FileModificationDate(ExpandEnvVars(GlobalOptions->CompanyInfoFile), fileTime))
        return;
    // CompanyExecute moves CompanyInfoDatum forward when it shows the window, and that date is
    // what the next tick compares the file with.
    if (CompanyInfoDue(GlobalOptions->CompanyInfoFile, fileTime, CompanyInfoDatum))
        CompanyExecute();
}

// --- help -----------------------------------------------------------------------------------

void MainActions::ApplicationHelp(int command, int data)
{
    // The topics are read again for each request, so nothing about them is kept between calls. An
    // empty page means there is no help for the request, and nothing is shown.
    const std::string page = HelpPageFor(ReadHelpTopics(m_ports.View->HelpFolder()), command, data,
                                         m_ports.View->HelpLanguage());
    if (page.empty())
        return;
    m_ports.View->ShowHelp(page);
}

// --- options --------------------------------------------------------------------------------

void MainActions::OptiesActionExecute()
{
    if (!GlobalOptions)
        return;
    // 1. The dialog, made on its first use, loaded from the options.
    m_ports.View->BeginWait();
    if (!m_optionsForm && m_ports.Tools != nullptr)
        m_optionsForm = m_ports.Tools->CreateOptions();
    if (!m_optionsForm) {
        m_ports.View->EndWait();
        return;
    }
    // Loaded at every showing, because the form is kept and may still hold entries from a dialog
    // that was cancelled.
    m_optionsForm->Setup();
    // 2. What is compared afterwards.
    const std::string typeFile1 = GlobalOptions->TypeFile1;
    const std::string typeFile2 = GlobalOptions->TypeFile2;
    const std::string netwerkFolder = GlobalOptions->Dir_NetwerkFiles;
    const std::string macroFolder = GlobalOptions->Dir_MacroFiles;
    // 3. Nothing is applied or written unless the user confirms.
    m_ports.View->EndWait();
    if (m_optionsForm->ShowModal() != ToolResultOk)
        return;
    m_ports.View->BeginWait();
    // 4. The report definition editor is built afresh at its next use.
    m_reportForm.reset();
    // 5. - 7. The main window, every location window, the location commands.
    m_main.ApplyOptions();
    // Either kind of change is enough for the heavier update, and the choice is the same for every
    // window. It is made once, before the loop.
    const bool big = m_optionsForm->TypeItemsChanged() || m_optionsForm->DefaultObjectsChanged();
    for (LocationWindow *window : m_ports.Children->ChildWindows()) {
        if (big)
            window->OptiesBigChanged();
        else
            window->OptiesLittleChanged();
    }
    // Activating the window again brings its commands up to date with the new options; without a
    // window the location commands are switched off instead.
    if (LocationWindow *active = m_ports.Children->ActiveChild())
        active->FormActivate();
    else
        m_main.DisableNetworkItems();
    UpdateActions();
    // 8. The user settings file; the options hold for this run whether it is written or not.
    // A file refused on purpose (too large to read) is no writing error: said as it is.
    std::string refusal;
    // On failure, an empty refusal means the write itself went wrong and the message names the
    // settings file; otherwise the refusal text takes that place. Both are followed by the line
    // that the changes hold for this session.
    if (!WriteSettingsFile(m_main.Folders(), &refusal)) {
        m_ports.View->EndWait();
        m_ports.Messages->MessageDlg(
            (refusal.empty() ? vertaal("MainWindow", "Fout bij schrijven naar") + " " +
                                   GlobalOptions->OptieFileNaam + "."
                             : refusal) +
                "\n" +
                vertaal(
                    "MainWindow",
                    "De optiewijzigingen zijn echter wel van toepassing gedurende deze sessie."),
            MsgDlgType::Warning, mb::OK | mb::Help, 788);
        m_ports.View->BeginWait();
    }
    // 9.
    m_ports.View->EndWait();
    // 10. The dialogs start in a changed folder at once.
    if (GlobalOptions->Dir_NetwerkFiles != netwerkFolder)
        m_main.SetFileOpenFolder(ExpandEnvVars(GlobalOptions->Dir_NetwerkFiles));
    // Only a changed option replaces the dialog's folder. Otherwise the folder of the last chosen
    // macro file stays in use.
    if (GlobalOptions->Dir_MacroFiles != macroFolder)
        m_macroDialog.InitialFolder = ExpandEnvVars(GlobalOptions->Dir_MacroFiles);
    // 11. A changed type library may be read again.
    if (GlobalOptions->TypeFile1 != typeFile1 || GlobalOptions->TypeFile2 != typeFile2) {
        // Reading again happens only on Yes; after any other answer the types already loaded stay
        // as they are, although the options name other files.
        if (m_ports.Messages->MessageDlg(
                vertaal("MainWindow", "Objecttypenbestand(en) opnieuw inlezen?"),
                MsgDlgType::Confirmation, mb::Yes | mb::No | mb::Help, 32) == mr::Yes)
            ReReadTypes();
    }
}

void MainActions::ReReadTypes()
{
    m_ports.View->BeginWait();
    TStringList messages;
    m_main.ReadTypeLibrary(messages);
    // The wait state ends before the messages appear, because they wait for the user.
    m_ports.View->EndWait();
    ShowMessageList(*m_ports.Messages, messages, MsgDlgType::Warning, mb::OK, 0);
    // Checked after the reading messages, so an empty library is reported in addition to them,
    // unless IgnoreNoTypes suppresses that warning.
    if (!IgnoreNoTypes && TypeCount() == 0)
        m_ports.Messages->MessageDlg(vertaal("MainWindow", "Er zijn geen objecttypen ingelezen."),
                                     MsgDlgType::Warning, mb::OK | mb::Help, 32);
}

} // namespace kelvo
