#pragma once

// The ports through which a location window's controller reaches what lies outside it: the
// main window (its actions, status bar and child windows), the window's own widgets (cursor,
// repaint, tabs, messages) and the modal object dialogs. The widgets implement them in the
// program, scripted fakes in the tests.

#include "editing/actionstate.h"
#include "editing/windowstate.h"
#include "model/data.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct PointerAndFrame {
    std::int32_t PointerY = 0;
    std::int32_t FrameTop = 0;
};

// The main window as one location window sees it.
class MainWindowPort {
public:
    virtual ~MainWindowPort() = default;

    // Sets what the state names on the main window's actions and ribbon commands.
    virtual void ApplyActionState(const ActionState &state) = 0;
    // Status bar panel 0 to 4.
    virtual void SetStatusPanel(std::int32_t panel, const std::string &text) = 0;
    // True when this window is the frame's active child window.
    virtual bool IsActiveWindow() const = 0;
    // What the window reads of the main window before it decides the actions.
    virtual MainWindowSnapshot Snapshot() const = 0;
    // Refreshes the main window's list of open locations.
    virtual void PopulateChildWindows() = 0;

    // Moves the file to the top of the recent-locations list.
    virtual void UpdateRecentNetwerken(const std::string &fileNaam) {}
    // Disables every location command of the main window (no location window left active).
    virtual void DisableNetworkItems() {}
    // The pointer's vertical position on the screen and the main window's top edge, in screen
    // pixels.
    virtual PointerAndFrame PointerPosition() const { return {}; }
    // True when the main window's action of this name is visible and enabled (the context menu
    // of the drawing shows an item exactly then).
    virtual bool ActionVisibleAndEnabled(std::string_view name) const { return false; }
};

// Message box kinds.
enum class MessageKind : std::uint8_t { Error, Warning, Information };

// The window's own widgets.
class LocationUiPort {
public:
    virtual ~LocationUiPort() = default;

    // The hourglass over the whole program while work runs; calls nest, and each End returns
    // to what the cursor was before the matching Begin.
    virtual void BeginBusyCursor() = 0;
    virtual void EndBusyCursor() = 0;
    // Paints the drawing area now, before returning.
    virtual void Repaint() = 0;
    // The tabs or the selected tab changed: the tab row shows them again.
    virtual void TabsChanged() = 0;
    // A modal message box with one button (Cancel for an error, OK otherwise).
    virtual void ShowMessage(MessageKind kind, const std::string &text) = 0;
    // The window's caption changed.
    virtual void CaptionChanged(const std::string &caption) {}

    // The mouse on the drawing (the defaults do nothing):
    // the pointer shape over the drawing area;
    virtual void SetDrawingCursor(TDrawingCursor cursor) {}
    // the rubber band of a selection or zoom rectangle, drawn over the picture between two
    // pixels, and taken away;
    virtual void ShowRubberBand(TPoint from, TPoint to) {}
    virtual void HideRubberBand() {}
    // the hint of the object under the pointer; an empty text switches it off;
    virtual void SetHint(const std::string &text) {}
    // the context menu at a pixel of the drawing area, with the items named (the names of
    // ContextMenuItems, separators included, in the table's order);
    virtual void PopupContextMenu(TPoint at, const std::vector<std::string> &items) {}
    // the timer of scrolling at the border while a dragged object is held there: every step it
    // calls LocationController::BorderScrollTimer.
    virtual void StartBorderScrolling() {}
    virtual void StopBorderScrolling() {}

    // A calculation is about to run on another thread: until CalculationEnds the window shows
    // the picture it shows now and does not draw the location.
    virtual void CalculationStarts() {}
    virtual void CalculationEnds() {}
};

// The detail results window of a branch (modal). Returns its modal result; with 1 the branch
// chosen there for editing is in toEdit (null when none).
class DetailInfoPort {
public:
    virtual ~DetailInfoPort() = default;
    virtual std::int32_t ShowDetailInfo(TNetwerk &netwerk, TSheet *sheet, TTak *tak,
                                        TBerekening berekening, bool editMode,
                                        TZelmarObject *&toEdit) = 0;
};

// The text viewer, read-only and modal.
class TextViewerPort {
public:
    virtual ~TextViewerPort() = default;
    virtual void ShowStringList(const std::string &caption, const TStringList &lines) = 0;
};

// Modal object dialogs. Each takes its object with SetUp, edits a working copy, copies it back
// on OK and returns its modal result from ShowModal (1 = OK).
class TakDialog {
public:
    virtual ~TakDialog() = default;
    virtual void SetUp(TCircuit *aCircuit, TTakPresentatie *aTakPresentatie, TNetwerk *aNetwerk,
                       bool Editable) = 0;
    virtual std::int32_t ShowModal() = 0;
};

class TekstDialog {
public:
    virtual ~TekstDialog() = default;
    virtual void SetUp(TTekst *aTekst, TTekstPresentatie *aTekstPresentatie,
                       TNetwerk *aNetwerk) = 0;
    virtual std::int32_t ShowModal() = 0;
};

class BuisbankDialog {
public:
    virtual ~BuisbankDialog() = default;
    virtual void Setup(TBuisbank *aBuisbank, TBuisbankPresentatie *aBuisbankPresentatie,
                       TNetwerk *aNetwerk) = 0;
    virtual std::int32_t ShowModal() = 0;
};

class LegendaDialog {
public:
    virtual ~LegendaDialog() = default;
    virtual void Setup(TLegenda *aLegenda, TLegendaPresentatie *aLegendaPresentatie,
                       TNetwerk *aNetwerk) = 0;
    virtual std::int32_t ShowModal() = 0;
};

// Makes the dialogs.
class ObjectDialogFactory {
public:
    virtual ~ObjectDialogFactory() = default;
    virtual std::unique_ptr<TakDialog> CreateCircuitForm() = 0;
    virtual std::unique_ptr<TakDialog> CreateWarmtebronForm() = 0;
    virtual std::unique_ptr<TakDialog> CreateMeetpuntForm() = 0;
    virtual std::unique_ptr<TekstDialog> CreateTekstForm() = 0;
    virtual std::unique_ptr<BuisbankDialog> CreateBuisbankForm() = 0;
    virtual std::unique_ptr<LegendaDialog> CreateLegendaForm() = 0;
};

// The object dialogs of the program, shared by every location window: each is made on its first
// use and kept for the rest of the run.
class ObjectDialogs {
public:
    explicit ObjectDialogs(ObjectDialogFactory &factory) : factory_(factory) {}

    TakDialog &CircuitForm();
    TakDialog &WarmtebronForm();
    TakDialog &MeetpuntForm();
    TekstDialog &TekstForm();
    BuisbankDialog &BuisbankForm();
    LegendaDialog &LegendaForm();

private:
    ObjectDialogFactory &factory_;
    std::unique_ptr<TakDialog> circuitForm_;
    std::unique_ptr<TakDialog> warmtebronForm_;
    std::unique_ptr<TakDialog> meetpuntForm_;
    std::unique_ptr<TekstDialog> tekstForm_;
    std::unique_ptr<BuisbankDialog> buisbankForm_;
    std::unique_ptr<LegendaDialog> legendaForm_;
};

} // namespace kelvo
