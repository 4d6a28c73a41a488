/*
 * Keeps a window's sheet tabs, zoom, results, labels and command states in step with its TNetwerk,
 * and opens the object dialogs. Changes enter through NetwerkChanged, whose blocks settle flags,
 * results, labels, mode and drawing attributes in that order. Tab changes go through
 * TabControlChange, and zooms end in ZoomChanged, which clamps the scale and normally calls
 * DrawNetwork. Tabs and ActiveSheet hold plain pointers to sheets owned by Netwerk, so they must
 * be renewed when the location is replaced. A sheet whose Z is not above zero counts as never
 * shown, and many methods branch on that.
 */
#include "editing/locationcontroller.h"

#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/editfuncs.h"
#include "editing/extents.h"
#include "editing/sheetview.h"
#include "model/count.h"
#include "model/desktop.h"
#include "model/free.h"
#include "model/kleur.h"
#include "model/netutils.h"
#include "model/nieuw.h"
#include "model/objref.h"
#include "model/opties.h"
#include "model/select.h"
#include "model/statemode.h"
#include "model/zelmarobjectutils.h"
#include "rating/heatmap.h"
#include "rating/kabel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace kelvo {

namespace {

bool InEvents(std::uint8_t event, std::initializer_list<std::uint8_t> events)
{
    return std::find(events.begin(), events.end(), event) != events.end();
}

// The dialog in the slot, made by the factory the first time it is asked for.
template <typename Dialog>
Dialog &MadeOnce(std::unique_ptr<Dialog> &slot, ObjectDialogFactory &factory,
                 std::unique_ptr<Dialog> (ObjectDialogFactory::*create)())
{
    // The created dialog stays in the slot, so later calls return the same object with whatever it
    // last held. That is why the Show methods below run its set-up before every ShowModal.
    if (!slot) {
        slot = (factory.*create)();
    }
    return *slot;
}

} // namespace

// Inside each lambda the plain name means the free function, not the member of ops being assigned.
// The lambdas also fix the exact signatures that a replacement has to match.
LocationOperations DefaultLocationOperations()
{
    LocationOperations ops;
    ops.ClearHeatmap = [](THeatmap &heatmap) { ClearHeatmap(heatmap); };
    ops.ResetTekenAttributen = [](TNetwerk &netwerk, bool resultMode, TBerekening resultaat) {
        ResetTekenAttributen(netwerk, resultMode, resultaat);
    };
    ops.RefreshLabels = [](TNetwerk &netwerk, const TView *view, TBerekening berekening, bool edit,
                           bool result, const TTextMacros *macros, WorkBudget *budget) {
        return RefreshLabels(netwerk, view, berekening, edit, result, macros, budget);
    };
    ops.ClearLabels = [](TNetwerk &netwerk, bool clearEdit, bool clearResult) {
        ClearLabels(netwerk, clearEdit, clearResult);
    };
    ops.GetSheetExtents = [](const TNetwerk &netwerk, const TSheet *sheet, bool resultMode,
                             bool selectedOnly, TRect &rect, const CircuitLabelShifts *labels) {
        return GetSheetExtents(netwerk, sheet, resultMode, selectedOnly, rect, labels);
    };
    ops.GetObjectExtents = [](const TNetwerk &netwerk, const TZelmarObject &object,
                              const TSheet *sheet, bool resultMode, TRect &rect,
                              const CircuitLabelShifts *labels) {
        return GetObjectExtents(netwerk, object, sheet, resultMode, rect, labels);
    };
    ops.CalculateTemperatures = [](SolverContext &context, TNetwerk &netwerk, TSheet *sheet,
                                   std::uint8_t heatmap, TCalculationOptions options,
                                   TStringList &errors, TStringList &warnings, bool maxStroom) {
        return CalculateTemperatures(context, netwerk, sheet, heatmap, options, errors, warnings,
                                     maxStroom);
    };
    ops.CalculateMaxCurrents = [](SolverContext &context, TNetwerk &netwerk, TSheet *sheet,
                                  std::uint8_t heatmap, TCalculationOptions options,
                                  TStringList &errors, TStringList &warnings) {
        return CalculateMaxCurrents(context, netwerk, sheet, heatmap, options, errors, warnings);
    };
    ops.CalculateHeatmap = [](SolverContext &context, TNetwerk &netwerk, std::uint8_t mode,
                              THeatmap &heatmap, TStringList &errors, TStringList &warnings,
                              const HeatmapOptions &options) {
        return CalculateHeatmap(context, netwerk, mode, heatmap, errors, warnings, options);
    };
    return ops;
}

// ---- ObjectDialogs -----------------------------------------------------------------------

TakDialog &ObjectDialogs::CircuitForm()
{
    return MadeOnce(circuitForm_, factory_, &ObjectDialogFactory::CreateCircuitForm);
}

TakDialog &ObjectDialogs::WarmtebronForm()
{
    return MadeOnce(warmtebronForm_, factory_, &ObjectDialogFactory::CreateWarmtebronForm);
}

TakDialog &ObjectDialogs::MeetpuntForm()
{
    return MadeOnce(meetpuntForm_, factory_, &ObjectDialogFactory::CreateMeetpuntForm);
}

TekstDialog &ObjectDialogs::TekstForm()
{
    return MadeOnce(tekstForm_, factory_, &ObjectDialogFactory::CreateTekstForm);
}

BuisbankDialog &ObjectDialogs::BuisbankForm()
{
    return MadeOnce(buisbankForm_, factory_, &ObjectDialogFactory::CreateBuisbankForm);
}

LegendaDialog &ObjectDialogs::LegendaForm()
{
    return MadeOnce(legendaForm_, factory_, &ObjectDialogFactory::CreateLegendaForm);
}

// ---- creation ------------------------------------------------------------------------------

LocationController::LocationController(LocationContext context) : context_(std::move(context))
{
    // Every operation the caller left empty is the real one.
    const LocationOperations defaults = DefaultLocationOperations();
    LocationOperations &ops = context_.Operations;
    // An empty std::function tests false, so a caller can replace one operation and leave the
    // others out. An operation added to the struct needs its own keep line here: calling one left
    // empty throws std::bad_function_call.
    const auto keep = [](auto &op, const auto &real) {
        if (!op) {
            op = real;
        }
    };
    keep(ops.ClearHeatmap, defaults.ClearHeatmap);
    keep(ops.ResetTekenAttributen, defaults.ResetTekenAttributen);
    keep(ops.RefreshLabels, defaults.RefreshLabels);
    keep(ops.ClearLabels, defaults.ClearLabels);
    keep(ops.GetSheetExtents, defaults.GetSheetExtents);
    keep(ops.GetObjectExtents, defaults.GetObjectExtents);
    keep(ops.CalculateTemperatures, defaults.CalculateTemperatures);
    keep(ops.CalculateMaxCurrents, defaults.CalculateMaxCurrents);
    keep(ops.CalculateHeatmap, defaults.CalculateHeatmap);
}

LocationController::~LocationController()
{
    // Members are destroyed after this body, so Netwerk still exists while the window's backup
    // registration and its undo steps are given up. The tabs and ActiveSheet are dropped here too,
    // before the sheets they point to go.
    if (context_.Send.Backups != nullptr) {
        context_.Send.Backups->Release(this);
    }
    ClearUndoSessions(UndoSessions);
    ClearUndoSessions(RedoSessions);
    tabs_.clear();
    ActiveSheet = nullptr;
}

void LocationController::ApplyBackupInterval()
{
    const std::int32_t interval = CurrentOptions().BackupInterval;
    // Zero or a negative interval turns the timer off and leaves BackupTimerInterval at its
    // previous value.
    BackupTimerEnabled = interval > 0;
    if (BackupTimerEnabled) {
        // An interval beyond what a timer counts (only a hand-edited settings file gives one)
        // runs at the longest interval instead of keeping the window from opening.
        const std::int64_t ms = std::int64_t{interval} * 60000;
        // The product is formed in 64 bits because it can pass the 32-bit range: 35791 gives
        // 2147460000 and fits, while 35792 gives 2147520000 and is cut to 2147483647.
        BackupTimerInterval = static_cast<std::int32_t>(std::min<std::int64_t>(ms, INT32_MAX));
    }
}

void LocationController::FormCreate()
{
    ClearUndoSessions(UndoSessions);
    ClearUndoSessions(RedoSessions);

    // A remembered view that no longer exists is forgotten by name as well, and the window then
    // falls back to DefaultView. The fallback does not become the remembered name.
    View = FindView(RecentViewNaam);
    if (View == nullptr) {
        RecentViewNaam.clear();
    }
    if (context_.ReportExists && !context_.ReportExists(RecentReportNaam)) {
        RecentReportNaam.clear();
    }
    if (View == nullptr) {
        View = DefaultView.get();
    }

    ActiveBerekening = bTemp;

    ApplyBackupInterval();

    Paintmode = pmGeen;
    // The location must be in place before the notification, which returns at once without one.
    // View and ActiveBerekening are set earlier so that event 0 runs with the window's state
    // complete.
    Netwerk = NieuwNetwerk();
    NetwerkChanged(ncAangemaakt);
    AbleNetworkActionsAndStatusBar(false);
}

// ---- change notification ---------------------------------------------------------------

void LocationController::NetwerkChanged(std::uint8_t event)
{
    // The blocks below are not exclusive: one event can pass through several, and later blocks
    // rely on what earlier ones set. Event 6, for example, marks the location changed, drops the
    // results, returns to edit mode, rebuilds the edit labels and finally resets the attributes
    // for edit mode.
    BusyCursor busy(context_.Ui);
    if (!Netwerk) {
        return;
    }
    TNetwerk &netwerk = *Netwerk;
    const LocationOperations &ops = context_.Operations;

    // Events 3, 4, 10, 11 and 12 leave both flags as they were, so starting or finishing a
    // calculation does not by itself make the location count as changed.
    if (InEvents(event, {0, 1, 2})) {
        Modified = false;
        BackupModified = false;
    } else if (event >= 5 && event <= 9) {
        Modified = true;
        BackupModified = true;
    }

    // These events make existing results invalid. The heat map, the result values, the chosen
    // colours and faults and the result labels go together, and the mode returns to edit, so that
    // nothing on screen refers to values that were cleared.
    if (InEvents(event, {0, 1, 3, 4, 6, 11})) {
        if (netwerk.Omgeving && netwerk.Omgeving->HeatMap) {
            ops.ClearHeatmap(*netwerk.Omgeving->HeatMap);
        }
        if (event == 4) {
            // The run's own kind; the circuits' values go whatever the kind, and with them
            // the temperature and maximum-current results both.
            ClearResultaten(netwerk, TBerekeningSet{ActiveBerekening});
        } else {
            ClearResultaten(netwerk, AllResultKinds);
        }
        SelectResultKleur(netwerk, 0);
        SelectResultStoring(netwerk, 0);
        ActiveResultaat = bGeen;
        ops.ClearLabels(netwerk, false, true);
        NetwerkMode = nmEdit;
    }

    // Edit labels alone are enough here: either the results were just cleared, or, for event 5,
    // they stay valid with their labels. Events 9 and 10 rebuild both kinds of label.
    if (InEvents(event, {0, 1, 3, 5, 6, 11})) {
        RefreshLabelsOf(true, false);
    }
    if (InEvents(event, {9, 10})) {
        RefreshLabelsOf(true, true);
    }

    // ActiveBerekening must still be the kind that was started, because it selects the result
    // shown, the colours and the faults. Mode and ActiveResultaat are set before the labels are
    // rebuilt for them.
    if (event == 12) {
        NetwerkMode = nmResult;
        ActiveResultaat = ActiveBerekening;
        const auto slot = static_cast<std::int32_t>(ActiveBerekening);
        SelectResultKleur(netwerk, slot);
        SelectResultStoring(netwerk, slot);
        RefreshLabelsOf(false, true);
    }

    // Comes last because it passes on NetwerkMode and ActiveResultaat, which the blocks above may
    // have changed. Events 2, 7 and 9 skip it.
    if (InEvents(event, {0, 1, 3, 4, 5, 6, 8, 10, 11, 12})) {
        ops.ResetTekenAttributen(netwerk, NetwerkMode == nmResult, ActiveResultaat);
    }
}

// ---- sheets and tabs -------------------------------------------------------------------

void LocationController::FillSheetTabs()
{
    // The selected sheet must be read before the tabs are cleared. It is afterwards only compared
    // by address, not read, so it need not be in the list any more.
    const TSheet *remembered =
        selectedTab_ >= 0 && selectedTab_ < static_cast<std::int32_t>(tabs_.size())
            ? tabs_[static_cast<std::size_t>(selectedTab_)].Sheet
            : nullptr;
    tabs_.clear();
    selectedTab_ = -1;
    if (Netwerk) {
        for (const auto &sheet : Netwerk->SheetLijst) {
            if (sheet && !sheet->Deleted) {
                if (sheet.get() == remembered) {
                    // The size before the push is the index the new tab will get. With sheets A, B
                    // (deleted) and C, and C selected, C becomes tab 1. If the selected sheet has
                    // no tab any more, selectedTab_ stays -1 and a caller has to choose one.
                    selectedTab_ = static_cast<std::int32_t>(tabs_.size());
                }
                tabs_.push_back({sheet.get(), sheet->Naam});
            }
        }
    }
    if (context_.Ui != nullptr) {
        context_.Ui->TabsChanged();
    }
}

void LocationController::AddDefaultSheet()
{
    // Needs a location. The number is taken before the sheet is appended, so a list of three
    // sheets, one of them deleted, gives number 4. No tab appears until FillSheetTabs runs.
    auto sheet = CreateSheet(Netwerk.get());
    sheet->Naam =
        vertaal("LocationWindow", "Blad") + " " + std::to_string(Netwerk->SheetLijst.size() + 1);
    Netwerk->SheetLijst.push_back(std::move(sheet));
}

void LocationController::SelectFirstTabWhenNone()
{
    // Moves the tab selection only. ActiveSheet does not follow until TabControlChange runs.
    if (selectedTab_ < 0 && !tabs_.empty()) {
        selectedTab_ = 0;
        if (context_.Ui != nullptr) {
            context_.Ui->TabsChanged();
        }
    }
}

// An index outside the row is ignored. Choosing the tab that is already selected still runs
// TabControlChange and so redraws the sheet.
void LocationController::SelectTab(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(tabs_.size())) {
        return;
    }
    selectedTab_ = index;
    if (context_.Ui != nullptr) {
        context_.Ui->TabsChanged();
    }
    TabControlChange();
}

void LocationController::TabControlChange()
{
    ActiveSheet = selectedTab_ >= 0 && selectedTab_ < static_cast<std::int32_t>(tabs_.size())
                      ? tabs_[static_cast<std::size_t>(selectedTab_)].Sheet
                      : nullptr;
    // Written as a negated comparison so that a Z that is not a number also counts as never shown.
    if (ActiveSheet != nullptr && !(ActiveSheet->NetwerkSheet.Z > 0.0f)) {
        // A sheet never shown is fitted; while the drawing area has no size yet the fit waits
        // for the first size (SetViewSize), instead of ending at the smallest zoom.
        if (viewWidth_ > 0 && viewHeight_ > 0) {
            MZoomFull();
        } else {
            DrawNetwork();
        }
    } else {
        DrawNetwork();
    }
    AbleNetworkActionsAndStatusBar(false);
}

// A sheet without a tab, such as a deleted one, changes nothing.
void LocationController::ShowSheet(const TSheet *aSheet)
{
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (tabs_[i].Sheet == aSheet) {
            SelectTab(static_cast<std::int32_t>(i));
            return;
        }
    }
}

void LocationController::ShowSheetByName(std::string_view aSheetName)
{
    // With equal captions the leftmost tab wins. Captions are copies made by FillSheetTabs, so a
    // renamed sheet is found under its new name only after the tabs are rebuilt.
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        if (tabs_[i].Caption == aSheetName) {
            SelectTab(static_cast<std::int32_t>(i));
            return;
        }
    }
}

void LocationController::MoveSheetTab(std::int32_t Direction)
{
    if (Direction != 1 && Direction != -1) {
        return;
    }
    if (selectedTab_ < 0 || selectedTab_ >= static_cast<std::int32_t>(tabs_.size())) {
        return;
    }
    const std::int32_t other = selectedTab_ + Direction;
    if (other < 0 || other >= static_cast<std::int32_t>(tabs_.size())) {
        return;
    }
    TSheet *a = tabs_[static_cast<std::size_t>(selectedTab_)].Sheet;
    TSheet *b = tabs_[static_cast<std::size_t>(other)].Sheet;
    // The neighbouring tab need not be the neighbouring sheet, since deleted sheets stay in the
    // list without a tab. With A, X (deleted) and B, moving A to the right gives B, X, A. The list
    // and the tabs are both swapped, so a later FillSheetTabs yields the same order. The sheets
    // themselves do not move in memory, and ActiveSheet stays valid.
    auto &lijst = Netwerk->SheetLijst;
    const auto ia = std::find_if(lijst.begin(), lijst.end(),
                                 [a](const std::unique_ptr<TSheet> &s) { return s.get() == a; });
    const auto ib = std::find_if(lijst.begin(), lijst.end(),
                                 [b](const std::unique_ptr<TSheet> &s) { return s.get() == b; });
    if (ia != lijst.end() && ib != lijst.end()) {
        std::iter_swap(ia, ib);
    }
    std::swap(tabs_[static_cast<std::size_t>(selectedTab_)],
              tabs_[static_cast<std::size_t>(other)]);
    selectedTab_ = other;
    if (context_.Ui != nullptr) {
        context_.Ui->TabsChanged();
    }
}

// ---- object dialogs --------------------------------------------------------------------

std::int32_t LocationController::ShowTakDialog(TTak *aTak, TTakPresentatie *aTakPresentatie,
                                               bool Editable, std::uint8_t FormKind)
{
    if (aTak == nullptr) {
        return 0;
    }
    // The order of these tests decides the answer: no branch and a line give 0, and another branch
    // that is no circuit gives 2, even when there are no dialogs to show.
    const std::uint8_t soort = TakSoort(aTak);
    if (soort == tsVerbinding) {
        return 0;
    }
    auto *circuit = dynamic_cast<TCircuit *>(aTak);
    if (soort != tsCircuit || circuit == nullptr) {
        return 2;
    }
    if (context_.Dialogs == nullptr) {
        return 0;
    }
    TakDialog *dialog = nullptr;
    // With FormKind 0 the first test that holds wins, cable circuit before heat source before
    // measuring point. A circuit that is none of these, or a FormKind above 3, gets no dialog.
    if (FormKind == 1 || (FormKind == 0 && IsKabelCircuit(*circuit))) {
        dialog = &context_.Dialogs->CircuitForm();
    } else if (FormKind == 2 || (FormKind == 0 && IsWarmtebron(*circuit))) {
        dialog = &context_.Dialogs->WarmtebronForm();
    } else if (FormKind == 3 || (FormKind == 0 && IsMeetpunt(*circuit))) {
        dialog = &context_.Dialogs->MeetpuntForm();
    } else {
        return 0;
    }
    {
        // The inner block ends the busy cursor before ShowModal, so it covers the set-up and not
        // the time the user spends in the dialog.
        BusyCursor busy(context_.Ui);
        dialog->SetUp(circuit, aTakPresentatie, Netwerk.get(), Editable);
    }
    return dialog->ShowModal();
}

// The text, duct bank and legend dialogs follow one pattern: 0 without a dialog set, set-up under
// the busy cursor, then the modal result. The dialog is reused, so skipping the set-up would show
// the previous object.
std::int32_t LocationController::ShowTekstDialog(TTekst *aTekst,
                                                 TTekstPresentatie *aTekstPresentatie)
{
    if (context_.Dialogs == nullptr) {
        return 0;
    }
    TekstDialog &dialog = context_.Dialogs->TekstForm();
    {
        BusyCursor busy(context_.Ui);
        dialog.SetUp(aTekst, aTekstPresentatie, Netwerk.get());
    }
    return dialog.ShowModal();
}

std::int32_t LocationController::ShowBuisbankDialog(TBuisbank *aBuisbank,
                                                    TBuisbankPresentatie *aBuisbankPresentatie)
{
    if (context_.Dialogs == nullptr) {
        return 0;
    }
    BuisbankDialog &dialog = context_.Dialogs->BuisbankForm();
    {
        BusyCursor busy(context_.Ui);
        dialog.Setup(aBuisbank, aBuisbankPresentatie, Netwerk.get());
    }
    return dialog.ShowModal();
}

std::int32_t LocationController::ShowLegendaDialog(TLegenda *aLegenda,
                                                   TLegendaPresentatie *aLegendaPresentatie)
{
    if (context_.Dialogs == nullptr) {
        return 0;
    }
    LegendaDialog &dialog = context_.Dialogs->LegendaForm();
    {
        BusyCursor busy(context_.Ui);
        dialog.Setup(aLegenda, aLegendaPresentatie, Netwerk.get());
    }
    return dialog.ShowModal();
}

// ---- painting and zoom -----------------------------------------------------------------

void LocationController::SetViewSize(std::int32_t width, std::int32_t height)
{
    // The size is stored even while a calculation runs or no sheet is shown, because later fits
    // and transforms read it. Negative sizes become 0.
    viewWidth_ = std::max(width, 0);
    viewHeight_ = std::max(height, 0);
    // While a calculation runs the sheet waits; the next paint afterwards takes the size.
    if (ActiveSheet == nullptr || calculating_) {
        return;
    }
    // A sheet that already has a zoom keeps it and only gets a new transform, without a repaint
    // request. One still waiting is fitted as soon as both sides are above zero.
    if (ActiveSheet->NetwerkSheet.Z > 0.0f) {
        UpdateSheetTransform(ActiveSheet->NetwerkSheet, viewWidth_, viewHeight_);
    } else if (viewWidth_ > 0 && viewHeight_ > 0) {
        MZoomFull();
        AbleNetworkActionsAndStatusBar(false);
    }
}

const CircuitLabelShifts &LocationController::ShownLabelShifts()
{
    if (!Netwerk) {
        // Static, because the method returns a reference that has to outlive the call. The cache
        // is emptied as well, so that no placement of a location that is gone remains.
        static const CircuitLabelShifts none;
        labelCache_.Clear();
        return none;
    }
    return labelCache_.Shifts(*Netwerk, ActiveSheet, ResultMode());
}

void LocationController::PrepareForPaint(std::int32_t width, std::int32_t height)
{
    // SetViewSize can fit a waiting sheet, which reaches DrawNetwork through the zoom methods. The
    // flag stops it from requesting a repaint in the middle of a paint. It is also reset when an
    // exception passes, otherwise later repaint requests would stay suppressed.
    painting_ = true;
    try {
        SetViewSize(width, height);
    } catch (...) {
        painting_ = false;
        throw;
    }
    painting_ = false;
}

void LocationController::DrawNetwork()
{
    // A sheet not yet fitted has no usable scale, so its transform is left alone and the zoom
    // panel is emptied. The repaint is still requested, which replaces the picture of the sheet
    // shown before.
    const bool withSheet = ActiveSheet != nullptr && ActiveSheet->NetwerkSheet.Z > 0.0f;
    if (withSheet) {
        UpdateSheetTransform(ActiveSheet->NetwerkSheet, viewWidth_, viewHeight_);
    }
    if (!painting_ && context_.Ui != nullptr) {
        context_.Ui->Repaint();
    }
    if (IsActive()) {
        context_.Main->SetStatusPanel(1, withSheet ? ZoomPercentText(ActiveSheet->NetwerkSheet.Z)
                                                   : std::string());
    }
}

void LocationController::ZoomChanged()
{
    if (ActiveSheet == nullptr) {
        return;
    }
    // A reference into the sheet: the clamp corrects the stored zoom itself, so callers may set Z
    // to a value outside the limits first.
    float &z = ActiveSheet->NetwerkSheet.Z;
    ClampSingle(z, MinZoom, MaxZoom);
    if (!OpeningNetwork) {
        DrawNetwork();
    } else {
        UpdateSheetTransform(ActiveSheet->NetwerkSheet, viewWidth_, viewHeight_);
    }
    if (IsActive()) {
        ActionState state;
        state["InzoomenAction"].Enabled = z < MaxZoom;
        // The bound lies just above the 1 % floor, so that float rounding at the floor cannot
        // leave zooming out enabled.
        state["UitzoomenAction"].Enabled = static_cast<double>(z) > 0.0101;
        context_.Main->ApplyActionState(state);
    }
}

void LocationController::ZoomBy(double Factor)
{
    // A sheet waiting to be fitted has no scale to multiply yet.
    if (ActiveSheet == nullptr || !(ActiveSheet->NetwerkSheet.Z > 0.0f)) {
        return;
    }
    // The centre M stays put. The clamp makes steps irreversible at the limits: 3.5 zoomed in by
    // the square root of two would be 4.95 and becomes 4, and zooming out again gives about 2.83.
    float &z = ActiveSheet->NetwerkSheet.Z;
    z = static_cast<float>(z * Factor);
    ZoomChanged();
}

void LocationController::ZoomAboutPoint(double Factor, std::int32_t X, std::int32_t Y)
{
    if (ActiveSheet == nullptr || !(ActiveSheet->NetwerkSheet.Z > 0.0f)) {
        return;
    }
    TSheetZoom &v = ActiveSheet->NetwerkSheet;
    const double z = v.Z;
    // The factor is limited before the centre moves. If ZoomChanged alone cut Z, the centre would
    // have moved for a larger factor and the point would slip from under its pixel. At Z 3 with a
    // maximum of 4, a factor of 2 becomes 1.33.
    ClampReal(Factor, MinZoom / z, MaxZoom / z);
    // The distance from the point to the centre shrinks by the factor while the scale grows by it,
    // so their product in pixels is unchanged. With M.X 100, X 20 and factor 2 the centre becomes
    // 60: 80 units at the old scale equal 40 at the doubled one.
    v.M.X = CheckedAdd(Round((static_cast<double>(v.M.X) - X) / Factor), X);
    v.M.Y = CheckedAdd(Round((static_cast<double>(v.M.Y) - Y) / Factor), Y);
    v.Z = static_cast<float>(z * Factor);
    ZoomChanged();
}

void LocationController::ZoomToRect(std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                    std::int32_t Y2)
{
    if (ActiveSheet == nullptr) {
        return;
    }
    TSheetZoom &v = ActiveSheet->NetwerkSheet;
    v.M = {MidpointInt(X1, X2), MidpointInt(Y1, Y2)};
    // Adding 1 counts both edges and keeps a rectangle without width from dividing by zero. The
    // difference is 64-bit, since two 32-bit coordinates can lie further apart than 32 bits hold.
    // A view of 800 by 600 on a rectangle from (0, 0) to (399, 199) gives 2 and 3, and so Z 1.8.
    const double sx = viewWidth_ / (static_cast<double>(AbsDiffInt64(X1, X2)) + 1.0);
    const double sy = viewHeight_ / (static_cast<double>(AbsDiffInt64(Y1, Y2)) + 1.0);
    v.Z = static_cast<float>(0.9 * std::min(sx, sy));
    ZoomChanged();
}

void LocationController::SetZoom(double Z, std::int32_t MX, std::int32_t MY)
{
    if (ActiveSheet == nullptr) {
        return;
    }
    // Any Z may be passed, as ZoomChanged brings it within the limits.
    ActiveSheet->NetwerkSheet.M = {MX, MY};
    ActiveSheet->NetwerkSheet.Z = static_cast<float>(Z);
    ZoomChanged();
}

void LocationController::ZoomDefault()
{
    SetZoom(0.5, 0, 0);
}

void LocationController::ScrollHorizontal(std::int32_t Pixels)
{
    ScrollBy(Pixels, 0);
}

void LocationController::ScrollVertical(std::int32_t Pixels)
{
    ScrollBy(0, Pixels);
}

void LocationController::ScrollBy(std::int32_t DX, std::int32_t DY)
{
    if (ActiveSheet == nullptr || !(ActiveSheet->NetwerkSheet.Z > 0.0f)) {
        return;
    }
    TSheetZoom &v = ActiveSheet->NetwerkSheet;
    const double z = v.Z;
    // Pixels become sheet units by dividing by the scale, so 10 pixels at Z 0.5 move the centre 20
    // units. Z does not change, so DrawNetwork is enough and the zoom commands need no update.
    v.M.X = CheckedAdd(v.M.X, Round(DX / z));
    v.M.Y = CheckedAdd(v.M.Y, Round(DY / z));
    DrawNetwork();
}

void LocationController::MZoomIn()
{
    // Two steps in double the scale, and one step out undoes one step in unless a limit was
    // reached between them.
    ZoomBy(std::numbers::sqrt2);
}

void LocationController::MZoomOut()
{
    ZoomBy(1.0 / std::numbers::sqrt2);
}

void LocationController::MZoomCorner(std::int32_t Quarter)
{
    if (ActiveSheet == nullptr) {
        return;
    }
    const TRect v = ActiveSheet->NetwerkSheet.ShownViewPort;
    // Halving the width and adding it to the left edge avoids the sum of two coordinates, which
    // could overflow. A view from 100 to 500 has its middle at 300.
    const std::int32_t mx = v.Left + CheckedSub(v.Right, v.Left) / 2;
    const std::int32_t my = v.Top + CheckedSub(v.Bottom, v.Top) / 2;
    switch (Quarter) {
    case 1:
        ZoomToRect(v.Left, v.Top, mx, my);
        break;
    case 2:
        ZoomToRect(mx, v.Top, v.Right, my);
        break;
    case 3:
        ZoomToRect(v.Left, my, mx, v.Bottom);
        break;
    case 4:
        ZoomToRect(mx, my, v.Right, v.Bottom);
        break;
    default:
        break;
    }
}

void LocationController::MZoomFull()
{
    if (ActiveSheet == nullptr) {
        return;
    }
    TRect r;
    // Passing false takes every object into account, not just the selection. A sheet without
    // extents gets the default zoom, so either way Z ends above zero and the sheet no longer
    // counts as never shown.
    if (context_.Operations.GetSheetExtents(*Netwerk, ActiveSheet, ResultMode(), false, r,
                                            &ShownLabelShifts())) {
        ZoomToRect(r.Left, r.Top, r.Right, r.Bottom);
    } else {
        ZoomDefault();
    }
}

void LocationController::MZoomGeselecteerd()
{
    if (ActiveSheet == nullptr) {
        return;
    }
    TRect r;
    // Unlike MZoomFull there is no fallback: without an extent for the selection the view stays as
    // it is.
    if (context_.Operations.GetSheetExtents(*Netwerk, ActiveSheet, ResultMode(), true, r,
                                            &ShownLabelShifts())) {
        ZoomToRect(r.Left, r.Top, r.Right, r.Bottom);
    }
}

void LocationController::MZoomGeselecteerdVolgendeBlad()
{
    const auto n = static_cast<std::int32_t>(tabs_.size());
    // The search begins after the selected tab and wraps round, so that tab itself is tried last.
    // With three tabs and tab 1 selected the order is 2, 0, 1. Without tabs the loop does not run,
    // so the remainder by n is not taken with zero.
    const std::int32_t start = selectedTab_ >= 0 ? selectedTab_ + 1 : 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t index = (start + i) % n;
        TSheet *sheet = tabs_[static_cast<std::size_t>(index)].Sheet;
        if (AnySelectedVisibleOnSheet(*Netwerk, sheet)) {
            // The tab is set directly instead of through SelectTab, which would first draw or fit
            // the sheet before the zoom to the selection. ActiveSheet has to be set before the
            // extents are asked for, because ShownLabelShifts works on it.
            ActiveSheet = sheet;
            selectedTab_ = index;
            if (context_.Ui != nullptr) {
                context_.Ui->TabsChanged();
            }
            TRect r;
            if (context_.Operations.GetSheetExtents(*Netwerk, ActiveSheet, ResultMode(), true, r,
                                                    &ShownLabelShifts())) {
                ZoomToRect(r.Left, r.Top, r.Right, r.Bottom);
            } else if (ActiveSheet->NetwerkSheet.Z > 0.0f) {
                // The selection has no extent (a line, a text without lines): the sheet is
                // shown at the zoom it was left with, not the previous sheet left on screen.
                DrawNetwork();
            } else {
                // A sheet never shown is fitted, so that it is not left blank.
                MZoomFull();
            }
            AbleNetworkActionsAndStatusBar(false);
            return;
        }
    }
}

void LocationController::MZoomVolgendGeselecteerd()
{
    if (ActiveSheet == nullptr) {
        return;
    }
    std::vector<TZelmarObject *> objects;
    CollectNetwerkObjects(*Netwerk, ActiveSheet, smZichtbaarOpBlad, true,
                          TTakSoortSet{tsVerbinding, tsCircuit}, true, true, true, objects);
    if (objects.empty()) {
        return;
    }
    // The index is kept between calls while the list is collected anew, so it may point past a
    // selection that has shrunk. With three objects, index 2 is followed by 0.
    ++LastZoomedObjectIndex;
    if (LastZoomedObjectIndex < 0 ||
        LastZoomedObjectIndex >= static_cast<std::int32_t>(objects.size())) {
        LastZoomedObjectIndex = 0;
    }
    TRect r;
    if (context_.Operations.GetObjectExtents(
            *Netwerk, *objects[static_cast<std::size_t>(LastZoomedObjectIndex)], ActiveSheet,
            ResultMode(), r, &ShownLabelShifts())) {
        ZoomToRect(r.Left, r.Top, r.Right, r.Bottom);
    }
}

// ---- action enabling and status bar ----------------------------------------------------

bool LocationController::IsActive() const
{
    return context_.Main != nullptr && context_.Main->IsActiveWindow();
}

NetwerkActionsResult LocationController::ComputeActions() const
{
    // The inputs hold borrowed pointers, and Frame points to this local snapshot, so they are
    // valid only until this method returns. Without a main window an empty snapshot stands in.
    const MainWindowSnapshot frame =
        context_.Main != nullptr ? context_.Main->Snapshot() : MainWindowSnapshot{};
    NetwerkActionInputs in;
    in.Netwerk = Netwerk.get();
    in.ActiveSheet = ActiveSheet;
    in.NetwerkMode = NetwerkMode;
    in.ActiveResultaat = ActiveResultaat;
    in.ActiveBerekening = ActiveBerekening;
    in.ActiveHeatmap = ActiveHeatmap;
    in.View = View;
    in.UndoSessions = &UndoSessions;
    in.RedoSessions = &RedoSessions;
    in.Modified = Modified;
    in.NFProtection = NFProtection;
    in.KlembordStatus = context_.Klembord != nullptr ? context_.Klembord->KlembordStatus : 0;
    in.Frame = &frame;
    return ComputeNetwerkActions(in);
}

void LocationController::AbleNetworkActionsAndStatusBar(bool ForceerActief)
{
    // While a calculation runs the location belongs to it; the run updates the actions after.
    if (context_.Main == nullptr || !Netwerk || calculating_) {
        return;
    }
    if (!ForceerActief && !IsActive()) {
        return;
    }
    // The flag for special paste is kept in the window as well as being applied to the commands.
    // Panel 1 is also written by DrawNetwork, so whichever runs last decides its text.
    NetwerkActionsResult result = ComputeActions();
    AlleenSpeciaalPlakken = result.AlleenSpeciaalPlakken;
    context_.Main->ApplyActionState(result.Actions);
    context_.Main->SetStatusPanel(1, result.StatusPanel1);
    context_.Main->SetStatusPanel(2, result.StatusPanel2);
}

void LocationController::FormActivate()
{
    // Forced, so that the update does not depend on IsActive already answering true for this
    // window.
    AbleNetworkActionsAndStatusBar(true);
    if (context_.Main != nullptr) {
        // The position and heat-map temperature under the pointer were another window's.
        context_.Main->SetStatusPanel(0, std::string());
        context_.Main->SetStatusPanel(3, std::string());
        context_.Main->PopulateChildWindows();
    }
}

void LocationController::ZetSelectedItemsInRibbon()
{
    if (context_.Main == nullptr) {
        return;
    }
    const MainWindowSnapshot frame = context_.Main->Snapshot();
    // A ribbon without this command gets no state for it. The gallery index is worked out from the
    // labels in the same snapshot, so both describe one moment.
    if (frame.RibbonCommands.find(std::string_view("FCmdView")) == frame.RibbonCommands.end()) {
        return;
    }
    ActionState state;
    ActionProps &p = state["FCmdView"];
    p.Enabled = true;
    p.SelectedItem = ViewGalleryIndex(frame.ViewGalleryLabels, View);
    context_.Main->ApplyActionState(state);
}

bool LocationController::SomeSelected() const
{
    return ActiveSheet != nullptr && Netwerk && AnySelectedVisibleOnSheet(*Netwerk, ActiveSheet);
}

std::int32_t LocationController::NotDeletedSheets() const
{
    // CountSheets reports through its reference argument. Without a location the count stays 0.
    std::int32_t count = 0;
    if (Netwerk) {
        CountSheets(*Netwerk, count);
    }
    return count;
}

void LocationController::MSelecteerVorig()
{
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::SetCaption(const std::string &caption)
{
    caption_ = caption;
    if (context_.Ui != nullptr) {
        context_.Ui->CaptionChanged(caption_);
    }
}

} // namespace kelvo
