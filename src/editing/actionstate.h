#pragma once

// The state of the main window's location commands (enabled, checked, visible, caption, the
// selected item of a gallery) as the active location window decides it, and the two status-bar
// panels it writes. Computed by a pure function from the window's state and what the main
// window tells about itself; the main window applies the result to its actions and ribbon
// commands, found by these names.

#include "editing/undo.h"
#include "editing/view.h"
#include "editing/windowstate.h"
#include "model/data.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// What to set on one action or ribbon command; an empty field is left as it is.
struct ActionProps {
    std::optional<bool> Enabled;
    std::optional<bool> Checked;
    std::optional<bool> Visible;
    std::optional<std::string> Caption;
    std::optional<std::int32_t> SelectedItem; // galleries: -1 none
    // What pointing at the entry says: why it is greyed out, or empty for its own caption.
    std::optional<std::string> ToolTip;
    bool operator==(const ActionProps &) const = default;
};

// The name of the property on a window's action that holds why it is greyed out (ToolTip), for
// the ribbon button that follows the action.
inline constexpr const char *WhyDisabledProperty = "kelvoWhyDisabled";

// Keyed by the action's or ribbon command's name ("EditCut", "UndoAction3", "FCmdView").
using ActionState = std::map<std::string, ActionProps, std::less<>>;

// True when the state sets the entry enabled.
bool IsActionEnabled(const ActionState &state, std::string_view name);

// What the location window reads from the main window.
struct MainWindowSnapshot {
    bool FileSaveActnVisible = true;
    bool FileSaveAsActnVisible = true;
    // Enabled state of ViewtijdRangeAction, which the location window does not set.
    bool ViewtijdRangeActionEnabled = false;
    // The ribbon commands the main window has (FCmdJaar, FCmdModeEdit, FCmdModeResult,
    // FCmdModeResultQAT, FCmdViewTijd, FCmdOmtrek, FCmdGrootte, FCmdTekst, FCmdView).
    std::set<std::string, std::less<>> RibbonCommands;
    // Captions of the child windows in the frame's order, and the place of this window among
    // them (-1 when it is not there).
    std::vector<std::string> ChildCaptions;
    std::int32_t OwnChildIndex = -1;
    // The child windows (same order) whose calculation runs now: their location is being
    // written, so it is neither compared nor added.
    std::vector<bool> ChildCalculating;
    // Labels of the view gallery FCmdView, in gallery order.
    std::vector<std::string> ViewGalleryLabels;
    // Captions of the actions, by name, where the window copies one (the calculation actions
    // whose caption the repeat command takes).
    std::map<std::string, std::string, std::less<>> ActionCaptions;
};

// The state of the window that the rules read.
struct NetwerkActionInputs {
    const TNetwerk *Netwerk = nullptr;
    const TSheet *ActiveSheet = nullptr;
    TNetwerkMode NetwerkMode = nmEdit;
    TBerekening ActiveResultaat = bGeen;
    TBerekening ActiveBerekening = bGeen;
    std::uint8_t ActiveHeatmap = 0;
    const TView *View = nullptr;
    const TUndoSessionList *UndoSessions = nullptr;
    const TUndoSessionList *RedoSessions = nullptr;
    bool Modified = false;
    // 0 unprotected, 1 locked read-only by this window, -1 may not be saved over its file.
    std::int32_t NFProtection = 0;
    // The internal clipboard: 1 when it holds objects.
    std::int32_t KlembordStatus = 0;
    const MainWindowSnapshot *Frame = nullptr;
};

struct NetwerkActionsResult {
    ActionState Actions;
    std::string StatusPanel1; // the zoom ("100 %"), empty without a sheet
    std::string StatusPanel2; // "Gewijzigd" while the location has unsaved changes
    bool AlleenSpeciaalPlakken = false;
};

// Every rule of the location commands, in an order in which a rule that reads another
// command's state finds it already set.
NetwerkActionsResult ComputeNetwerkActions(const NetwerkActionInputs &in);

// The caption of undo or redo entry t (0 to 8) of the list: "&<t+1> t/m <step>" and what the
// step was about; " " when the list has no step t.
std::string UndoEntryCaption(const TUndoSessionList &sessions, std::int32_t t);

// The actions whose caption the repeat command takes after a calculation: the temperature, the
// heat map as gradient and as bands, the maximum current and the macro.
inline constexpr std::array<std::string_view, 5> SnelleBerekeningSources{
    "BerekenenTemperatuurAction", "BerekenenHeatmapGradientAction", "BerekenenHeatmapBandAction",
    "BerekenenMaxStroomAction", "BerekenenMacroAction"};

// The caption the repeat command takes after the last calculation (the caption of the
// temperature, heat map, maximum-current or macro action); nothing when there is none to copy.
std::optional<std::string> SnelleBerekeningCaption(TBerekening activeBerekening,
                                                   std::uint8_t activeHeatmap,
                                                   const MainWindowSnapshot &frame);

// The item of the view gallery to select: the first label equal to the view's name (case
// counts), else 0.
std::int32_t ViewGalleryIndex(const std::vector<std::string> &labels, const TView *view);

// The names of the location commands: everything ComputeNetwerkActions may set, apart from the
// ribbon commands that a main window may lack.
const std::vector<std::string> &NetwerkActionNames();

} // namespace kelvo
