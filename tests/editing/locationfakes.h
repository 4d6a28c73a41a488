/*
 * Lets tests drive a LocationController without a real window: the controller's calls end up in
 * counters and lists that a test reads back, and preset fields decide what the fakes answer.
 * Harness owns the fakes, puts their addresses in a LocationContext, builds the controller from it
 * and calls FormCreate unless told not to. The dialogs write to one shared DialogLog and read the
 * busy depth from FakeUi, so a test can see whether the busy cursor was on at a given call. The
 * location operations stay real and are merely wrapped to count. ShowLocation comes after the
 * harness, since it needs a finished window.
 */
#pragma once

// Scripted stand-ins for the ports of the location window's controller, and location
// operations that count their calls.

#include "editing/locationcontroller.h"
#include "editing/locationports.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kelvo::locationtest {

// Copies just the fields that the source has set, so a later state adds to the earlier ones. Being
// set is what counts, not being true: an Enabled that is set to false does replace an earlier
// true, while an unset one leaves it standing.
inline void MergeProps(ActionProps &target, const ActionProps &source)
{
    if (source.Enabled) {
        target.Enabled = source.Enabled;
    }
    if (source.Checked) {
        target.Checked = source.Checked;
    }
    if (source.Visible) {
        target.Visible = source.Visible;
    }
    if (source.Caption) {
        target.Caption = source.Caption;
    }
    if (source.SelectedItem) {
        target.SelectedItem = source.SelectedItem;
    }
}

class FakeMainWindow : public MainWindowPort {
public:
    bool Active = true;
    MainWindowSnapshot Frame;
    ActionState Actions; // everything applied so far, merged
    // The states as they were handed in, in call order. Use this to see what one call sent;
    // Actions shows just the sum.
    std::vector<ActionState> Applied;
    // Holds the last text for each panel number. Reading a panel that was not written gives an
    // empty string through operator[], the same as one that was cleared.
    std::map<std::int32_t, std::string> Panels;
    std::int32_t PanelWrites = 0;
    std::int32_t Populated = 0;

    void ApplyActionState(const ActionState &state) override
    {
        Applied.push_back(state);
        // A name seen for the first time gets an entry with nothing set before the merge.
        for (const auto &[name, props] : state) {
            MergeProps(Actions[name], props);
        }
    }
    void SetStatusPanel(std::int32_t panel, const std::string &text) override
    {
        ++PanelWrites;
        Panels[panel] = text;
    }
    bool IsActiveWindow() const override { return Active; }
    MainWindowSnapshot Snapshot() const override { return Frame; }
    void PopulateChildWindows() override { ++Populated; }

    bool Enabled(const std::string &name) const { return IsActionEnabled(Actions, name); }
    // Visible unless set invisible, and enabled.
    bool ActionVisibleAndEnabled(std::string_view name) const override
    {
        // Uses find because the method is const, and because an action that was not applied must
        // count as unavailable.
        const auto it = Actions.find(name);
        // Unset fields default differently: Enabled to false, Visible to true. An action with
        // Enabled true and Visible false is refused, and so is one that has just a caption.
        return it != Actions.end() && it->second.Enabled.value_or(false) &&
               it->second.Visible.value_or(true);
    }
    // Drops what was recorded so far, so that a test can start counting after its set-up. Active,
    // Frame and Populated keep their values.
    void Forget()
    {
        Actions.clear();
        Applied.clear();
        Panels.clear();
        PanelWrites = 0;
    }
};

class FakeUi : public LocationUiPort {
public:
    // Begins minus ends: 0 when they balance, negative when an end came without a begin.
    // BusyBegins does not go down, so it still tells that the cursor was on after the depth is
    // back at 0.
    std::int32_t BusyDepth = 0;
    std::int32_t BusyBegins = 0;
    std::int32_t Repaints = 0;
    std::int32_t TabChanges = 0;
    std::vector<std::pair<MessageKind, std::string>> Messages;

    void BeginBusyCursor() override
    {
        ++BusyDepth;
        ++BusyBegins;
    }
    void EndBusyCursor() override { --BusyDepth; }
    void Repaint() override { ++Repaints; }
    void TabsChanged() override { ++TabChanges; }
    void ShowMessage(MessageKind kind, const std::string &text) override
    {
        Messages.emplace_back(kind, text);
    }

    // The mouse on the drawing.
    TDrawingCursor Cursor = TDrawingCursor::Default;
    bool RubberBand = false;
    // Both corners keep their last values after the band is hidden; RubberBand tells whether it
    // shows.
    TPoint BandFrom;
    TPoint BandTo;
    std::string Hint;
    // Counts calls even when the text is the same, which lets a test prove that a hint was left
    // alone.
    std::int32_t HintsSet = 0;
    // One entry for each popup, with the item names in order. MenuAt keeps just the last position.
    std::vector<std::vector<std::string>> Menus;
    TPoint MenuAt;
    // No clock runs behind this flag: a test calls the controller's BorderScrollTimer itself for
    // each tick.
    bool BorderTimer = false;
    std::int32_t BorderTimerStarts = 0;
    std::int32_t CalculationsStarted = 0;
    std::int32_t CalculationsEnded = 0;

    void SetDrawingCursor(TDrawingCursor cursor) override { Cursor = cursor; }
    void ShowRubberBand(TPoint from, TPoint to) override
    {
        RubberBand = true;
        BandFrom = from;
        BandTo = to;
    }
    void HideRubberBand() override { RubberBand = false; }
    void SetHint(const std::string &text) override
    {
        Hint = text;
        ++HintsSet;
    }
    void PopupContextMenu(TPoint at, const std::vector<std::string> &items) override
    {
        MenuAt = at;
        Menus.push_back(items);
    }
    void StartBorderScrolling() override
    {
        BorderTimer = true;
        ++BorderTimerStarts;
    }
    void StopBorderScrolling() override { BorderTimer = false; }
    void CalculationStarts() override { ++CalculationsStarted; }
    void CalculationEnds() override { ++CalculationsEnded; }
};

// Message boxes: records every box and answers with its only or first button.
class FakeMessages : public UserMessagePort {
public:
    struct Box {
        std::string Text;
        MsgDlgType Type = MsgDlgType::Information;
        unsigned Buttons = 0;
    };
    std::vector<Box> Boxes;
    // Called as each box shows (tests look at the window's state then).
    std::function<void(const Box &)> OnShow;

    int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons, int) override
    {
        // Stored before the callback runs, so OnShow can find the box in Boxes as well. The
        // reference it receives points into the vector and holds until the next box is added.
        Boxes.push_back({text, type, buttons});
        if (OnShow) {
            OnShow(Boxes.back());
        }
        // All goes before OK, and OK before Cancel: a box with OK and Cancel is answered with OK.
        // A box that has neither All nor OK gets Cancel, whatever buttons it does offer.
        if ((buttons & mb::All) != 0) {
            return mr::All;
        }
        return (buttons & mb::OK) != 0 ? mr::OK : mr::Cancel;
    }
};

class FakeTextViewer : public TextViewerPort {
public:
    std::vector<std::pair<std::string, TStringList>> Shown;
    void ShowStringList(const std::string &caption, const TStringList &lines) override
    {
        Shown.emplace_back(caption, lines);
    }
};

// The detail results window: answers with Result and names ToEdit for editing.
class FakeDetailInfo : public DetailInfoPort {
public:
    // With 1 the call hands ToEdit back; with other values, such as this default, the caller gets
    // a null object.
    std::int32_t Result = 2;
    // Not owned; it must stay alive as long as the window may ask for it.
    TZelmarObject *ToEdit = nullptr;
    std::vector<TTak *> Shown;
    std::vector<TBerekening> Berekeningen;
    std::int32_t ShowDetailInfo(TNetwerk &, TSheet *, TTak *tak, TBerekening berekening,
                                bool editMode, TZelmarObject *&toEdit) override
    {
        // The three lists grow together, so one index describes one call in all of them.
        Shown.push_back(tak);
        Berekeningen.push_back(berekening);
        EditModes.push_back(editMode);
        // Written on every call, so the caller's variable does not keep an older object.
        toEdit = Result == 1 ? ToEdit : nullptr;
        return Result;
    }
    std::vector<bool> EditModes;
};

// What a fake dialog saw.
struct DialogLog {
    std::vector<std::string> Calls; // "<dialog> SetUp", "<dialog> ShowModal"
    std::vector<ModelObject *> Objects;
    // Filled by the branch dialogs alone. Once other dialogs have been set up too, its indexes no
    // longer match those of Objects.
    std::vector<bool> Editable;
    std::vector<std::int32_t> BusyDepthAtSetUp;
    std::vector<std::int32_t> BusyDepthAtShow;
};

// The part that the fake dialogs share. Base is the dialog interface and Object the type it edits;
// because the interfaces differ in the signature of their set-up method, the derived classes
// override that and pass the object to Record. The log and the ui are references and must outlive
// the dialog.
template <typename Base, typename Object> class FakeObjectDialog : public Base {
public:
    FakeObjectDialog(std::string name, DialogLog &log, FakeUi &ui, std::int32_t result)
        : name_(std::move(name)), log_(log), ui_(ui), result_(result)
    {
    }
    // Notes the busy depth at this moment, to be compared with the one ShowModal notes later.
    void Record(Object *object)
    {
        log_.Calls.push_back(name_ + " SetUp");
        log_.Objects.push_back(object);
        log_.BusyDepthAtSetUp.push_back(ui_.BusyDepth);
    }
    // Returns at once with the preset result, so the caller goes on as if the user had closed the
    // dialog.
    std::int32_t ShowModal() override
    {
        log_.Calls.push_back(name_ + " ShowModal");
        log_.BusyDepthAtShow.push_back(ui_.BusyDepth);
        return result_;
    }

protected:
    std::string name_;
    DialogLog &log_;
    FakeUi &ui_;
    // Fixed when the dialog is made: changing the factory's Result affects just the dialogs
    // created afterwards.
    std::int32_t result_;
};

// Serves the circuit, heat source and measuring point forms alike; the name in the log tells them
// apart.
class FakeTakDialog : public FakeObjectDialog<TakDialog, TCircuit> {
public:
    using FakeObjectDialog::FakeObjectDialog;
    void SetUp(TCircuit *aCircuit, TTakPresentatie *, TNetwerk *, bool Editable) override
    {
        Record(aCircuit);
        log_.Editable.push_back(Editable);
    }
};

class FakeTekstDialog : public FakeObjectDialog<TekstDialog, TTekst> {
public:
    using FakeObjectDialog::FakeObjectDialog;
    void SetUp(TTekst *aTekst, TTekstPresentatie *, TNetwerk *) override { Record(aTekst); }
};

class FakeBuisbankDialog : public FakeObjectDialog<BuisbankDialog, TBuisbank> {
public:
    using FakeObjectDialog::FakeObjectDialog;
    void Setup(TBuisbank *aBuisbank, TBuisbankPresentatie *, TNetwerk *) override
    {
        // The interface spells this method Setup, but Record logs "SetUp" as for the other
        // dialogs, so tests compare one spelling.
        Record(aBuisbank);
    }
};

class FakeLegendaDialog : public FakeObjectDialog<LegendaDialog, TLegenda> {
public:
    using FakeObjectDialog::FakeObjectDialog;
    void Setup(TLegenda *aLegenda, TLegendaPresentatie *, TNetwerk *) override { Record(aLegenda); }
};

class FakeDialogFactory : public ObjectDialogFactory {
public:
    FakeDialogFactory(DialogLog &log, FakeUi &ui) : log_(log), ui_(ui) {}
    std::map<std::string, std::int32_t> Created;
    // Tests set 2 to cancel the dialogs; with 1 the controller carries the edit through.
    std::int32_t Result = 1;

    std::unique_ptr<TakDialog> CreateCircuitForm() override { return Tak("Circuit"); }
    std::unique_ptr<TakDialog> CreateWarmtebronForm() override { return Tak("Warmtebron"); }
    std::unique_ptr<TakDialog> CreateMeetpuntForm() override { return Tak("Meetpunt"); }
    std::unique_ptr<TekstDialog> CreateTekstForm() override
    {
        ++Created["Tekst"];
        return std::make_unique<FakeTekstDialog>("Tekst", log_, ui_, Result);
    }
    std::unique_ptr<BuisbankDialog> CreateBuisbankForm() override
    {
        ++Created["Buisbank"];
        return std::make_unique<FakeBuisbankDialog>("Buisbank", log_, ui_, Result);
    }
    std::unique_ptr<LegendaDialog> CreateLegendaForm() override
    {
        ++Created["Legenda"];
        return std::make_unique<FakeLegendaDialog>("Legenda", log_, ui_, Result);
    }

private:
    // Returns a new dialog for each request and passes ownership to the caller.
    std::unique_ptr<TakDialog> Tak(const std::string &name)
    {
        ++Created[name];
        return std::make_unique<FakeTakDialog>(name, log_, ui_, Result);
    }
    DialogLog &log_;
    FakeUi &ui_;
};

// How often the change notification and the zoom called each location-wide operation.
struct OperationCounts {
    std::int32_t ClearHeatmap = 0;
    std::int32_t ResetTekenAttributen = 0;
    std::int32_t RefreshEdit = 0;   // edit labels only
    std::int32_t RefreshAll = 0;    // edit and result labels
    std::int32_t RefreshResult = 0; // result labels only
    std::int32_t ClearResultLabels = 0;
    std::int32_t ClearOther = 0;
    std::int32_t SheetExtents = 0;
    std::int32_t ObjectExtents = 0;

    // Zero means that none of the counted operations ran. A counter added to this struct must be
    // added here too.
    std::int32_t Total() const
    {
        return ClearHeatmap + ResetTekenAttributen + RefreshEdit + RefreshAll + RefreshResult +
               ClearResultLabels + ClearOther + SheetExtents + ObjectExtents;
    }
};

// The real operations, counted.
inline LocationOperations CountingOperations(OperationCounts &counts)
{
    // The lambdas copy this local, so it may go out of scope. They refer to counts, which
    // therefore has to outlive the returned operations.
    const LocationOperations real = DefaultLocationOperations();
    LocationOperations ops;
    ops.ClearHeatmap = [&counts, real](THeatmap &h) {
        ++counts.ClearHeatmap;
        real.ClearHeatmap(h);
    };
    ops.ResetTekenAttributen = [&counts, real](TNetwerk &n, bool mode, TBerekening b) {
        ++counts.ResetTekenAttributen;
        real.ResetTekenAttributen(n, mode, b);
    };
    ops.RefreshLabels = [&counts, real](TNetwerk &n, const TView *v, TBerekening b, bool edit,
                                        bool result, const TTextMacros *m, WorkBudget *w) {
        // A call with neither flag is passed on but not counted.
        if (edit && result) {
            ++counts.RefreshAll;
        } else if (edit) {
            ++counts.RefreshEdit;
        } else if (result) {
            ++counts.RefreshResult;
        }
        return real.RefreshLabels(n, v, b, edit, result, m, w);
    };
    ops.ClearLabels = [&counts, real](TNetwerk &n, bool clearEdit, bool clearResult) {
        // Clearing both kinds of labels counts as ClearOther, as does a call that clears neither.
        if (!clearEdit && clearResult) {
            ++counts.ClearResultLabels;
        } else {
            ++counts.ClearOther;
        }
        real.ClearLabels(n, clearEdit, clearResult);
    };
    ops.GetSheetExtents = [&counts, real](const TNetwerk &n, const TSheet *s, bool mode,
                                          bool selectedOnly, TRect &r,
                                          const CircuitLabelShifts *labels) {
        ++counts.SheetExtents;
        return real.GetSheetExtents(n, s, mode, selectedOnly, r, labels);
    };
    ops.GetObjectExtents = [&counts, real](const TNetwerk &n, const TZelmarObject &obj,
                                           const TSheet *s, bool mode, TRect &r,
                                           const CircuitLabelShifts *labels) {
        ++counts.ObjectExtents;
        return real.GetObjectExtents(n, obj, s, mode, r, labels);
    };
    return ops;
}

// Text macros that count how often they run; every text counts as a macro. With SpendBudget a
// run spends all of the refresh's budget.
class CountingMacros : public TTextMacros {
public:
    // Mutable because RunTextMacro is const in the interface.
    mutable std::int32_t Runs = 0;
    bool SpendBudget = false;
    bool IsMacroText(const TStringList &) const override { return true; }
    void RunTextMacro(const TStringList &lines, TNetwerk &, TSheet *, TBerekening,
                      const TCalculationOptions &, TTextMacroResult &, TStringList &output,
                      TStringList &, TStringList &, WorkBudget &budget) const override
    {
        ++Runs;
        // The text comes out unchanged, so labels read the same as without macros.
        output = lines;
        if (SpendBudget) {
            // Asks for one character more than Characters() reports, so the amount fits whatever
            // budget the refresh was given.
            budget.TakeCharacters(budget.Characters() + 1);
        }
    }
};

// A controller with fakes for every port, created as a window is.
struct Harness {
    // The order of these members matters. Factory keeps references to Log and Ui, and Dialogs one
    // to Factory, so they come after them. The context holds addresses inside this object, which
    // must therefore stay where it is.
    FakeMainWindow Main;
    FakeUi Ui;
    DialogLog Log;
    FakeDialogFactory Factory{Log, Ui};
    ObjectDialogs Dialogs{Factory};
    TKlembord Klembord;
    OperationCounts Counts;
    CountingMacros Macros;
    FakeMessages Messages;
    FakeTextViewer Viewer;
    FakeDetailInfo Detail;
    // Declared last and so destroyed first, while the fakes it points to still exist.
    std::unique_ptr<LocationController> Window;

    // adjust may change the context before the window is made (scripted entries, a runner).
    explicit Harness(bool create = true, const std::function<void(LocationContext &)> &adjust = {})
    {
        LocationContext context;
        context.Main = &Main;
        context.Ui = &Ui;
        context.Dialogs = &Dialogs;
        context.Klembord = &Klembord;
        context.Macros = &Macros;
        context.Operations = CountingOperations(Counts);
        context.Messages = &Messages;
        context.TextViewer = &Viewer;
        context.DetailInfo = &Detail;
        // Runs after the fakes are filled in, so it can replace any of them.
        if (adjust) {
            adjust(context);
        }
        Window = std::make_unique<LocationController>(std::move(context));
        // With create false a test can look at the window before FormCreate, or call that itself.
        if (create) {
            Window->FormCreate();
        }
    }

    LocationController &W() { return *Window; }
};

// Gives the window a location on a drawing area of 800 x 600 with its sheet tabs filled and the
// first one selected.
inline void ShowLocation(LocationController &w, std::unique_ptr<TNetwerk> netwerk)
{
    // The location goes in first, because the tabs are made from its sheets; selecting tab 0 needs
    // at least one sheet.
    w.Netwerk = std::move(netwerk);
    w.SetViewSize(800, 600);
    w.FillSheetTabs();
    w.SelectTab(0);
}

} // namespace kelvo::locationtest
