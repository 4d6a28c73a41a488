/*
 * Feeds a test's scripted answers into the window logic and turns the calls that logic makes into
 * plain text lines, so that the order of events across different ports can be compared in one
 * list. A test sets public fields or queues before the call that reads them; queued answers are
 * used up one by one, while plain fields give the same answer until changed. The log is borrowed
 * by reference or pointer and has to outlive the fakes. FakeChildren creates and owns the location
 * windows, whereas FakeTools passes ownership of each tool window to its caller.
 */
#pragma once

// Fakes of the main window's ports that record what the window logic does, in one log.

#include "base/messageport.h"
#include "editing/commandports.h"
#include "shell/mainports.h"
#include "shell/toolwindows.h"

#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace kelvo::testutil {

using Log = std::vector<std::string>;

// Answers boxes from a script (OK when the script is empty) and keeps every box shown.
class ScriptedMessages : public UserMessagePort {
public:
    // MessageDlgWithDetails fills this by position, so the order of the fields matters: Details
    // comes last here although it is the second parameter there.
    struct Box {
        std::string Text;
        MsgDlgType Type;
        unsigned Buttons;
        int Help;
        std::string Details; // behind the box's details button
    };
    explicit ScriptedMessages(Log *log = nullptr) : m_log(log) {}
    int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons,
                   int helpContext) override
    {
        // Forwards with empty details, so both kinds of box share one record and one queue of
        // answers.
        return MessageDlgWithDetails(text, std::string(), type, buttons, helpContext);
    }
    int MessageDlgWithDetails(const std::string &text, const std::string &details, MsgDlgType type,
                              unsigned buttons, int helpContext) override
    {
        Boxes.push_back({text, type, buttons, helpContext, details});
        // Only the first line of the text is logged: "Opslaan?\nTweede regel" gives
        // "box:Opslaan?". Without a line break find returns npos and substr keeps the whole text.
        // The full text stays in Boxes.
        if (m_log)
            m_log->push_back("box:" + text.substr(0, text.find('\n')));
        // OK is returned whichever buttons were offered, so a test about another button has to
        // queue its answer first.
        if (Answers.empty())
            return mr::OK;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    // One entry per box, taken from the front. Entries left over at the end mean that fewer boxes
    // were shown than the test scripted.
    std::deque<int> Answers;
    std::vector<Box> Boxes;

private:
    // May be null; boxes are then still kept and answered, only not logged.
    Log *m_log;
};

// A location window that records its calls; files named "*bad*" or folders are not read.
class FakeLocationWindow : public LocationWindow {
public:
    FakeLocationWindow(Log &log, int id) : m_log(log), Id(id) {}
    std::string Caption() const override { return m_caption; }
    void SetCaption(const std::string &caption) override
    {
        m_caption = caption;
        m_log.push_back("caption:" + caption);
    }
    TNetwerk *Netwerk() override { return NetwerkOfWindow; }
    bool MOpenNetwerk(const std::string &fileNaam, bool messages) override
    {
        // Logged before the outcome is known, so a refused file leaves a line too. With messages
        // off, "/tmp/a.kln" gives "open:/tmp/a.kln (stil)".
        m_log.push_back("open:" + fileNaam + (messages ? "" : " (stil)"));
        // The whole path is searched, not just the file name, so a folder with "bad" in its name
        // refuses every file below it. No file is touched on disk: any other path succeeds,
        // whether it exists or not.
        if (fileNaam.find("bad") != std::string::npos)
            return false;
        // Keeps what follows the last slash: "/tmp/a.kln" becomes "a.kln". Without a slash, npos +
        // 1 wraps round to 0 and the whole name stays. The field is set directly, so opening a
        // file adds no "caption:" line to the log.
        m_caption = fileNaam.substr(fileNaam.rfind('/') + 1);
        return true;
    }
    void InitNieuwNetwerk() override { m_log.push_back("InitNieuwNetwerk"); }
    void MEditOmgeving() override { m_log.push_back("MEditOmgeving"); }
    bool FormCloseQuery() override
    {
        // The question is logged even when MayClose refuses, so a test can tell a window that
        // declined from one that was not asked.
        m_log.push_back("closequery:" + m_caption);
        return MayClose;
    }
    bool IsCalculating() const override { return Calculating; }
    void FormKeyDown(int key, unsigned shift) override
    {
        m_log.push_back("key:" + m_caption + ":" + std::to_string(key));
    }
    void FormMouseWheel(unsigned, int delta, int, int, bool &handled) override
    {
        m_log.push_back("wheel:" + m_caption + ":" + std::to_string(delta));
        // Reports the wheel turn as used up, whatever the delta, so the caller sees no unhandled
        // turn from this window.
        handled = true;
    }
    void MEditTekstGrootte(int size) override
    {
        m_log.push_back("MEditTekstGrootte(" + std::to_string(size) + ")");
    }
    void MEditTekstStijl(int vet, int cursief, int onderstreept) override
    {
        m_log.push_back("MEditTekstStijl(" + std::to_string(vet) + "," + std::to_string(cursief) +
                        "," + std::to_string(onderstreept) + ")");
    }
    void MEditGeenTekst(bool geen) override
    {
        m_log.push_back(std::string("MEditGeenTekst(") + (geen ? "True" : "False") + ")");
    }
    void MViewStandaardView() override { m_log.push_back("MViewStandaardView"); }
    void MViewView(int n) override { m_log.push_back("MViewView(" + std::to_string(n) + ")"); }
    void MEditMode() override
    {
        // MEditMode and MResultMode really switch the flag that IsEditMode reads, so window logic
        // that asks for the mode after a switch gets a consistent answer.
        EditMode = true;
        m_log.push_back("MEditMode");
    }
    void MResultMode() override
    {
        EditMode = false;
        m_log.push_back("MResultMode");
    }
    bool IsEditMode() const override { return EditMode; }
    bool HasResultaten() const override { return Results; }
    void ZetSelectedItemsInRibbon() override { m_log.push_back("ZetSelectedItemsInRibbon"); }

    TView *View() override { return ViewOfWindow; }
    // The sheets of its location that are not deleted; Sheets without a location.
    int NotDeletedSheets() const override
    {
        // Without a location the count is whatever the test put in Sheets; once NetwerkOfWindow is
        // set, Sheets is ignored.
        if (NetwerkOfWindow == nullptr)
            return Sheets;
        int n = 0;
        // The condition as a whole picks 1 or 0, and an empty entry counts as no sheet. A list of
        // three sheets with one deleted gives 2.
        for (const auto &sheet : NetwerkOfWindow->SheetLijst)
            n += sheet && !sheet->Deleted ? 1 : 0;
        return n;
    }
    bool SomeSelected() const override { return Selected; }
    // From here on calls go through Record and carry the caption in front, so the same command
    // sent to two windows can be told apart. Several calls above, such as MEditMode, are logged
    // without a caption, and expected lines have to follow that difference.
    void FormActivate() override { Record("FormActivate"); }
    void OptiesBigChanged() override { Record("OptiesBigChanged"); }
    void OptiesLittleChanged() override { Record("OptiesLittleChanged"); }
    void ViewsChanged() override { Record("ViewsChanged"); }

// The method name is also its log text through #Name, so the two cannot drift apart. The override
// makes the build fail when a name or signature no longer matches the interface.
#define KELVO_FAKE_COMMAND(Name)                                                                   \
    void Name() override                                                                           \
    {                                                                                              \
        Record(#Name);                                                                             \
    }
// The two literals join into one before the number is appended: MEditUndo(1) on a window captioned
// "a.kln" logs "a.kln:MEditUndo(1)".
#define KELVO_FAKE_COMMAND_INT(Name)                                                               \
    void Name(int n) override                                                                      \
    {                                                                                              \
        Record(#Name "(" + std::to_string(n) + ")");                                               \
    }
// The std::string around the first part is needed: a literal plus the chosen "True" or "False"
// would add two pointers, which does not compile.
#define KELVO_FAKE_COMMAND_BOOL(Name)                                                              \
    void Name(bool b) override                                                                     \
    {                                                                                              \
        Record(std::string(#Name "(") + (b ? "True" : "False") + ")");                             \
    }
    KELVO_FAKE_COMMAND(MBewaarNetwerk)
    KELVO_FAKE_COMMAND(MBewaarAlsNetwerk)
    KELVO_FAKE_COMMAND_BOOL(MRapporteerNetwerk)
    KELVO_FAKE_COMMAND(MPDFNetwerk)
    KELVO_FAKE_COMMAND(MInfoNetwerk)
    KELVO_FAKE_COMMAND_INT(MEditEigenschappen)
    KELVO_FAKE_COMMAND(MEditCommentaar)
    KELVO_FAKE_COMMAND(MEditHyperlinks)
    KELVO_FAKE_COMMAND(MEditVariabelen)
    KELVO_FAKE_COMMAND(MMailNetwerk)
    KELVO_FAKE_COMMAND(MFTPNetwerk)
    KELVO_FAKE_COMMAND(MExporteerNetwerk)
    KELVO_FAKE_COMMAND(MTruukje)
    KELVO_FAKE_COMMAND(MEditCut)
    KELVO_FAKE_COMMAND(MEditCopy)
    KELVO_FAKE_COMMAND_INT(MEditPaste)
    KELVO_FAKE_COMMAND(MEditPasteSpecial)
    KELVO_FAKE_COMMAND_INT(MEditUndo)
    KELVO_FAKE_COMMAND_INT(MEditRedo)
    KELVO_FAKE_COMMAND_INT(MEditVerwijderGeselecteerd)
    KELVO_FAKE_COMMAND(MEditVerwijderSheet)
    KELVO_FAKE_COMMAND(MEditVerwijderBelastingsGedrag)
    KELVO_FAKE_COMMAND(MEditVerwijderBelastingGroei)
    KELVO_FAKE_COMMAND(MEditVerwijderPatroon)
    KELVO_FAKE_COMMAND(MEditVerwijderSelectie)
    KELVO_FAKE_COMMAND(MEditVerwijderBijzonderheid)
    KELVO_FAKE_COMMAND(MEditParameters)
    KELVO_FAKE_COMMAND(MEditUpdateTypen)
    KELVO_FAKE_COMMAND(MEditMultipleTak)
    KELVO_FAKE_COMMAND(MEditSheet)
    KELVO_FAKE_COMMAND(MEditBelastinggroei)
    KELVO_FAKE_COMMAND(MEditPatroon)
    KELVO_FAKE_COMMAND(MEditSelectie)
    KELVO_FAKE_COMMAND_BOOL(MEditHerplaats)
    void MEditMacro(MacroEditorWindow &) override
    {
        Record("MEditMacro");
    }
    KELVO_FAKE_COMMAND_INT(MNieuwCircuit)
    KELVO_FAKE_COMMAND_INT(MNieuwWarmtebron)
    KELVO_FAKE_COMMAND_INT(MNieuwMeetpunt)
    KELVO_FAKE_COMMAND_INT(MNieuwTekst)
    KELVO_FAKE_COMMAND_INT(MNieuwBuisbank)
    KELVO_FAKE_COMMAND_INT(MNieuwLegenda)
    KELVO_FAKE_COMMAND(MNieuwBelastingGroei)
    KELVO_FAKE_COMMAND(MNieuwPatroon)
    KELVO_FAKE_COMMAND(MNieuwSheet)
    KELVO_FAKE_COMMAND(MNieuwSelectie)
    KELVO_FAKE_COMMAND(MSelecteerObject)
    KELVO_FAKE_COMMAND(MDeSelecteerObject)
    KELVO_FAKE_COMMAND(MSelecteerZoeken)
    KELVO_FAKE_COMMAND(MSelecteerBijzonderheden)
    KELVO_FAKE_COMMAND(MSelecteerNotities)
    KELVO_FAKE_COMMAND(MSelecteerType)
    KELVO_FAKE_COMMAND(MSelecteerVorig)
    KELVO_FAKE_COMMAND(MSelecteerInverse)
    KELVO_FAKE_COMMAND(MSelecteerAlles)
    KELVO_FAKE_COMMAND(BAddToMemSelected)
    KELVO_FAKE_COMMAND(BSubtractFromMemSelected)
    KELVO_FAKE_COMMAND(BRecallMemSelected)
    KELVO_FAKE_COMMAND(BClearMemSelected)
    KELVO_FAKE_COMMAND(MZoomIn)
    KELVO_FAKE_COMMAND(MZoomOut)
    KELVO_FAKE_COMMAND(MZoomWindow)
    KELVO_FAKE_COMMAND(MZoomFull)
    KELVO_FAKE_COMMAND(MZoomGeselecteerd)
    KELVO_FAKE_COMMAND(MZoomGeselecteerdVolgendeBlad)
    KELVO_FAKE_COMMAND(MZoomVolgendGeselecteerd)
    KELVO_FAKE_COMMAND_INT(MResultModeViewTijdSelect)
    KELVO_FAKE_COMMAND(MLastBerekening)
    void MTemperatuurBerekening(bool quick, int heatmap) override
    {
        // Both arguments end up in one line without spaces: a call with false and 2 logs
        // "MTemperatuurBerekening(False,2)" after the caption.
        Record(std::string("MTemperatuurBerekening(") + (quick ? "True" : "False") + "," +
               std::to_string(heatmap) + ")");
    }
    KELVO_FAKE_COMMAND_BOOL(MMaximaleSrtoomBerekening)
    KELVO_FAKE_COMMAND_BOOL(MDagCyclusBerekening)
    KELVO_FAKE_COMMAND_BOOL(MNoodstroomBerekening)
    KELVO_FAKE_COMMAND_BOOL(MStapbelastingBerekening)
    KELVO_FAKE_COMMAND_BOOL(MGevoeligheidsBerekening)
    void MMacro(const std::string &file) override
    {
        Record("MMacro(" + file + ")");
    }
    KELVO_FAKE_COMMAND(MInfoBerekening)
    KELVO_FAKE_COMMAND(MDetailInfo)
    KELVO_FAKE_COMMAND(MGrafiekAlgemeen)
    KELVO_FAKE_COMMAND(MGrafiekDetails)
    KELVO_FAKE_COMMAND(MResultatenOnthouden)
    KELVO_FAKE_COMMAND(MResultatenExporteren)
    KELVO_FAKE_COMMAND(MResultatenOvernemen)
#undef KELVO_FAKE_COMMAND
#undef KELVO_FAKE_COMMAND_INT
#undef KELVO_FAKE_COMMAND_BOOL
    void MToolsVergelijkNetwerk(TNetwerk *other, const std::string &caption) override
    {
        // A null location shows as a suffix: "(b.kln)" when one is passed, "(b.kln,nil)" when not.
        // The location itself is not read.
        Record("MToolsVergelijkNetwerk(" + caption + (other == nullptr ? ",nil" : "") + ")");
    }
    void MToolsToevoegenVanNetwerk(TNetwerk *other, const std::string &caption) override
    {
        Record("MToolsToevoegenVanNetwerk(" + caption + (other == nullptr ? ",nil" : "") + ")");
    }
    void MPlotNetwerk(PrinterHandle &, int from, int to, bool heleBlad, bool quick) override
    {
        // Page numbers come first, then the two flags, as in "MPlotNetwerk(1,3,True,False)". The
        // printer is left out of the log.
        Record("MPlotNetwerk(" + std::to_string(from) + "," + std::to_string(to) + "," +
               (heleBlad ? "True" : "False") + "," + (quick ? "True" : "False") + ")");
    }
    void MPlotPreview(PrinterHandle &, bool heleBlad) override
    {
        Record(std::string("MPlotPreview(") + (heleBlad ? "True" : "False") + ")");
    }
    void MPrintScreen(PrinterHandle &, bool heleBlad) override
    {
        Record(std::string("MPrintScreen(") + (heleBlad ? "True" : "False") + ")");
    }

    // Logs "<caption>:<call>".
    void Record(const std::string &call)
    {
        // The caption is read at the moment of the call, so lines written before a rename keep the
        // old one. A window that has no caption yet logs a line that starts with the colon.
        m_log.push_back(m_caption + ":" + call);
    }

    bool MayClose = true;
    bool Calculating = false;
    bool EditMode = true;
    bool Results = false;
    int Sheets = 1;
    bool Selected = false;
    // Borrowed, like NetwerkOfWindow below: the test owns the object and keeps it alive as long as
    // the window can be asked for it.
    TView *ViewOfWindow = nullptr;
    // The location the window holds (none unless a test gives one).
    TNetwerk *NetwerkOfWindow = nullptr;

private:
    Log &m_log;
    std::string m_caption;

public:
    // Numbered by FakeChildren from 1 upwards in order of creation. It lets a test recognise a
    // window after its caption has changed.
    int Id;
};

// Holds the location windows and keeps the active one up to date when windows are created,
// activated and closed. Active points into Windows or is null, unless a test sets it otherwise.
class FakeChildren : public ChildWindowPort {
public:
    explicit FakeChildren(Log &log) : m_log(log) {}
    std::vector<LocationWindow *> ChildWindows() override
    {
        // A fresh list of borrowed pointers in order of creation. Closing a window leaves an
        // earlier copy of the list with a dangling entry, so callers that close windows while
        // walking it must not use that entry again.
        std::vector<LocationWindow *> list;
        for (auto &w : Windows)
            list.push_back(w.get());
        return list;
    }
    LocationWindow *ActiveChild() override { return Active; }
    LocationWindow *CreateLocationWindow() override
    {
        // The counter is raised first, so the first window gets 1, and a number is not given out
        // again after its window closes. Each window sits in its own unique_ptr, so its address
        // stays the same when the vector grows.
        Windows.push_back(std::make_unique<FakeLocationWindow>(m_log, ++m_made));
        m_log.push_back("create");
        Active = Windows.back().get();
        return Active;
    }
    void CloseLocationWindow(LocationWindow *window) override
    {
        // The caption has to be read before the erase below, which destroys the window.
        m_log.push_back("close:" + window->Caption());
        for (auto it = Windows.begin(); it != Windows.end(); ++it) {
            if (it->get() == window) {
                // Erasing makes the iterator invalid, so the loop must stop right here. A window
                // that is not in the list leaves the list as it was, though the close is still
                // logged.
                Windows.erase(it);
                break;
            }
        }
        // Only the address is compared, as the window may be gone by now. The newest remaining
        // window takes over, not the one that was active before: with windows 1, 2 and 3 open and
        // 2 active, closing 2 activates 3. Closing an inactive window leaves Active alone.
        if (Active == window)
            Active = Windows.empty() ? nullptr : Windows.back().get();
    }
    void RequestClose(LocationWindow *window) override
    {
        // An accepted request leaves three lines in this order: "requestclose:", "closequery:" and
        // "close:". With MayClose false it ends after the second and the window stays in the list.
        m_log.push_back("requestclose:" + window->Caption());
        if (window->FormCloseQuery())
            CloseLocationWindow(window);
    }
    void ActivateChild(LocationWindow *window) override
    {
        Active = window;
        m_log.push_back("activate:" + window->Caption());
    }
    FakeLocationWindow *Add(const std::string &caption)
    {
        // Unlike CreateLocationWindow this logs no "create" and does not make the window active.
        // SetCaption does log a "caption:" line, so a test that compares the whole log should
        // clear it after adding its windows.
        Windows.push_back(std::make_unique<FakeLocationWindow>(m_log, ++m_made));
        Windows.back()->SetCaption(caption);
        return Windows.back().get();
    }
    std::vector<std::unique_ptr<FakeLocationWindow>> Windows;
    LocationWindow *Active = nullptr;

private:
    Log &m_log;
    int m_made = 0;
};

// The defaults are also the answer for an action that was not changed yet: enabled, visible,
// unchecked and without a caption.
struct FakeActionState {
    bool Enabled = true;
    bool Visible = true;
    bool Checked = false;
    std::string Caption;
};

// Every action of the list, enabled and visible; every change is logged as "name.property".
class FakeActions : public ActionPort {
public:
    explicit FakeActions(Log &log) : m_log(log) {}
    void SetEnabled(std::string_view name, bool enabled) override
    {
        // The first change creates the entry with the defaults, so setting one property leaves the
        // others as they would have been reported before. A line is logged even when the new value
        // equals the old one.
        State[std::string(name)].Enabled = enabled;
        m_log.push_back(std::string(name) + (enabled ? ".enable" : ".disable"));
    }
    void SetVisible(std::string_view name, bool visible) override
    {
        State[std::string(name)].Visible = visible;
        m_log.push_back(std::string(name) + (visible ? ".show" : ".hide"));
    }
    void SetChecked(std::string_view name, bool checked) override
    {
        State[std::string(name)].Checked = checked;
        m_log.push_back(std::string(name) + (checked ? ".check" : ".uncheck"));
    }
    void SetCaption(std::string_view name, const std::string &caption) override
    {
        State[std::string(name)].Caption = caption;
        m_log.push_back(std::string(name) + ".caption=" + caption);
    }
    bool Enabled(std::string_view name) const override { return Get(name).Enabled; }
    bool Visible(std::string_view name) const override { return Get(name).Visible; }
    bool Checked(std::string_view name) const override { return Get(name).Checked; }
    std::string Caption(std::string_view name) const override { return Get(name).Caption; }
    FakeActionState Get(std::string_view name) const
    {
        // A plain lookup instead of operator[], which a const method cannot use and which would
        // add entries. State therefore holds just the actions that were changed or that a test
        // filled in. The map is keyed by std::string, hence the conversion.
        auto it = State.find(std::string(name));
        return it != State.end() ? it->second : FakeActionState{};
    }
    std::map<std::string, FakeActionState> State;

private:
    Log &m_log;
};

class FakeStatus : public StatusPort {
public:
    explicit FakeStatus(Log &log) : m_log(log)
    {
        // Each panel starts with its own text, "paneel 0" to "paneel 5", so a panel that was left
        // alone reads differently from one that was set to an empty text.
        for (int i = 0; i < 6; ++i)
            Panels[i] = "paneel " + std::to_string(i);
    }
    void SetPanelText(int panel, const std::string &text) override
    {
        // The index goes straight into the array, so panel has to lie between 0 and 5; the same
        // holds for PanelText.
        Panels[panel] = text;
        m_log.push_back("panel" + std::to_string(panel) + "=" + text);
    }
    std::string PanelText(int panel) const override { return Panels[panel]; }
    std::string Panels[6];

private:
    Log &m_log;
};

// A ribbon whose commands exist as listed in Present; records captions, states, links, gallery
// items and recent items.
class FakeRibbon : public RibbonPort {
public:
    explicit FakeRibbon(Log &log) : m_log(log) {}
    struct Command {
        std::string Caption;
        bool Enabled = true;
        bool Checked = false;
        std::string Action;
        bool KeepCaption = false;
        std::vector<std::string> WidthOf; // KeepWidthFor's actions
        std::vector<std::string> Categories;
        std::vector<std::pair<std::string, int>> Items;
        std::string Representative;
        int Selected = -1;
    };
    // Present alone decides this. State set for an id that is not in Present is still stored in
    // Commands, so a test can find out about it.
    bool Exists(int id) const override { return Present.count(id) > 0; }
    // Stored without a log line. Of the per-command setters only SetEnabled and SetChecked write
    // to the log; the others are checked through Commands or Get.
    void SetCaption(int id, const std::string &caption) override { Commands[id].Caption = caption; }
    void SetEnabled(int id, bool enabled) override
    {
        Commands[id].Enabled = enabled;
        m_log.push_back("ribbon" + std::to_string(id) + (enabled ? ".enable" : ".disable"));
    }
    bool Enabled(int id) const override { return Get(id).Enabled; }
    void SetChecked(int id, bool checked) override
    {
        Commands[id].Checked = checked;
        m_log.push_back("ribbon" + std::to_string(id) + (checked ? ".check" : ".uncheck"));
    }
    bool Checked(int id) const override { return Get(id).Checked; }
    void LinkToAction(int id, std::string_view action, bool keepCaption) override
    {
        // Copied into a string of its own, because a string_view does not keep the characters it
        // points at alive.
        Commands[id].Action = std::string(action);
        Commands[id].KeepCaption = keepCaption;
    }
    void KeepWidthFor(int id, std::span<const std::string_view> actions) override
    {
        // Replaces the earlier list instead of adding to it, and copies each name.
        Commands[id].WidthOf.assign(actions.begin(), actions.end());
    }
    void SetGalleryCategories(int id, const std::vector<std::string> &categories) override
    {
        Commands[id].Categories = categories;
    }
    int GalleryItemCount(int id) const override { return int(Get(id).Items.size()); }
    std::string GalleryItemLabel(int id, int index) const override
    {
        // Throws std::out_of_range for an index outside the list, which includes every index of a
        // command that has no items.
        return Get(id).Items.at(index).first;
    }
    void SetGalleryItem(int id, int index, const std::string &label, int category) override
    {
        auto &items = Commands[id].Items;
        // An index equal to the size appends, a lower one overwrites. With two items, 2 adds a
        // third, 1 replaces the second, and 3 makes at() throw, so a gallery has to be filled
        // without gaps. A negative index becomes a huge one in the conversion and throws as well.
        if (index == int(items.size()))
            items.emplace_back(label, category);
        else
            items.at(index) = {label, category};
        // Counts appends and overwrites alike, also when the label stays the same, so a test can
        // see whether a refresh wrote items again.
        ++ItemWrites;
    }
    void SetGalleryRepresentativeString(int id, const std::string &text) override
    {
        Commands[id].Representative = text;
    }
    void SetGallerySelectedItem(int id, int index) override { Commands[id].Selected = index; }
    void SetRecentItems(const std::vector<RecentRibbonItem> &items) override { Recent = items; }
    void SetApplicationModes(unsigned modes) override { Modes = modes; }
    Command Get(int id) const
    {
        // Returns a copy, so changing the result does not change the ribbon. An id without an
        // entry reads as enabled, unchecked, with no items and with -1 as the selected one.
        auto it = Commands.find(id);
        return it != Commands.end() ? it->second : Command{};
    }
    std::set<int> Present;
    std::map<int, Command> Commands;
    std::vector<RecentRibbonItem> Recent;
    unsigned Modes = 0;
    int ItemWrites = 0;

private:
    Log &m_log;
};

class FakeView : public MainWindowView {
public:
    explicit FakeView(Log &log) : m_log(log) {}
    void SetCaption(const std::string &caption) override { m_log.push_back("title:" + caption); }
    WindowRect DesktopRect() const override { return Desktop; }
    void PlaceWindow(const WindowRect &rect) override
    {
        Placed = rect;
        m_log.push_back("place");
    }
    void Maximize() override { m_log.push_back("maximize"); }
    WindowRect CurrentBounds() const override { return Bounds; }
    bool IsMaximized() const override { return MaximizedNow; }
    std::vector<std::string> OpenFileDialog(const OpenDialogSetup &setup) override
    {
        // The setup is kept for inspection. DialogAnswer is not used up, so each later dialog
        // returns the same files; the initial empty list stands for a dialog that chose nothing.
        Dialogs.push_back(setup);
        m_log.push_back("opendialog");
        return DialogAnswer;
    }
    PrinterHandle *PrintDialog(PrintDialogSetup &setup) override
    {
        // Copied before the answer is written into setup, so PrintDialogs shows what the caller
        // asked for and not what the user chose.
        PrintDialogs.push_back(setup);
        m_log.push_back("printdialog");
        if (!PrintAnswer)
            return nullptr;
        // Only the range and the two page numbers come from the answer; other fields of setup stay
        // as the caller filled them. After a cancel nothing in setup changes.
        setup.Range = PrintAnswer->Range;
        setup.FromPage = PrintAnswer->FromPage;
        setup.ToPage = PrintAnswer->ToPage;
        // Points at a member of this view, so the caller must not delete it, and every accepted
        // dialog returns the same printer.
        return &Printer;
    }
    void PrinterSetupDialog() override { m_log.push_back("printersetup"); }
    void PageSetupDialog() override { m_log.push_back("pagesetup"); }
    void FontDialog() override { m_log.push_back("fontdialog"); }
    void ArrangeChildren(ChildArrangement arrangement) override
    {
        // Indexed by the numeric value of the arrangement, so the order of the names has to follow
        // the enum's, and a new arrangement needs a name here.
        const char *names[] = {"cascade", "onebelowtheother", "sidebyside"};
        m_log.push_back(std::string("arrange:") + names[static_cast<int>(arrangement)]);
    }
    void BeginWait() override
    {
        // Counts nested waits: two BeginWait calls and one EndWait leave 1. A test that expects 0
        // afterwards finds a wait that was not ended on some path.
        ++WaitDepth;
        m_log.push_back("wait");
    }
    void EndWait() override
    {
        --WaitDepth;
        m_log.push_back("endwait");
    }
    void OpenDocument(const std::string &target) override
    {
        Opened.push_back(target);
        m_log.push_back("open-document:" + target);
    }
    std::string HelpFolder() const override { return Help; }
    void StartRibbonTimer(int ms) override { m_log.push_back("timer:" + std::to_string(ms)); }
    void CloseMainWindow() override { m_log.push_back("closemain"); }
    void TerminateProgram() override { m_log.push_back("terminate"); }
    bool StartDetached(const std::string &program, const std::vector<std::string> &args) override
    {
        // Program and arguments are joined with single spaces: "start:prog a b". An argument with
        // a space in it looks the same as two arguments here.
        std::string line = "start:" + program;
        for (const std::string &a : args)
            line += " " + a;
        m_log.push_back(line);
        return CanStart;
    }
    std::string SystemLanguage() const override { return Language; }
    void SetEnglish(bool english) override { m_log.push_back(english ? "english" : "dutch"); }
    bool RibbonAvailable() const override { return Ribbon; }
    void StartVersionCheck(const std::string &address) override
    {
        m_log.push_back("versioncheck:" + address);
    }
    void StopVersionCheck() override { m_log.push_back("stopversioncheck"); }
    void SetSplashStatus(int status) override
    {
        m_log.push_back("splash:" + std::to_string(status));
    }
    void HideSplash() override { m_log.push_back("hidesplash"); }
    void ApplyOptionsLooks() override { m_log.push_back("looks"); }
    void CompanyInfoCheck() override { m_log.push_back("companyinfo"); }

    WindowRect Desktop{0, 0, 1920, 1080};
    WindowRect Bounds{10, 20, 800, 600};
    bool MaximizedNow = false;
    WindowRect Placed;
    std::vector<OpenDialogSetup> Dialogs;
    std::vector<std::string> DialogAnswer;
    std::vector<PrintDialogSetup> PrintDialogs;
    std::optional<PrintDialogSetup> PrintAnswer; // empty: the user cancels
    PrinterHandle Printer;
    int WaitDepth = 0;
    std::vector<std::string> Opened;
    std::string Help;
    bool CanStart = true;
    std::string Language = "nl";
    bool Ribbon = true;

private:
    Log &m_log;
};

// Tool windows that log what is done with them as "<name>:<call>" and answer ShowModal with
// their Result; the factory provides the kinds in Provided and counts what it made.
class FakeModal : public ModalWindow {
public:
    FakeModal(Log &log, std::string name) : m_log(log), m_name(std::move(name)) {}
    int ShowModal() override
    {
        // Logged before OnShow runs, so whatever the script does while the window is open appears
        // after this line.
        m_log.push_back(m_name + ":ShowModal");
        if (OnShow)
            OnShow();
        // Read after OnShow, so the script can still decide how the window is closed by setting
        // Result itself.
        return Result;
    }
    int Result = ToolResultOk;
    std::function<void()> OnShow;

protected:
    Log &m_log;
    std::string m_name;
};

// Has no script: it always closes with ToolResultOk, and a test checks only which location was set
// and whether that came before ShowModal.
class FakeNetwerkTool : public NetwerkToolWindow {
public:
    FakeNetwerkTool(Log &log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void SetActiveNetwerk(TNetwerk *netwerk) override
    {
        m_log.push_back(m_name + ":SetActiveNetwerk(" + (netwerk ? "location" : "nil") + ")");
    }
    int ShowModal() override
    {
        m_log.push_back(m_name + ":ShowModal");
        return ToolResultOk;
    }

private:
    Log &m_log;
    std::string m_name;
};

class FakeTypeViewer : public TypeViewerWindow {
public:
    explicit FakeTypeViewer(Log &log) : m_log(log) {}
    void AddNetwerk(const std::string &caption, TNetwerk *) override
    {
        // Only the caption is recorded; the location pointer is ignored and may be null here.
        m_log.push_back("typeviewer:AddNetwerk(" + caption + ")");
    }
    int ShowModal() override
    {
        m_log.push_back("typeviewer:ShowModal");
        return ToolResultOk;
    }

private:
    Log &m_log;
};

class FakeViewDefinitions : public ViewDefinitionWindow {
public:
    explicit FakeViewDefinitions(Log &log) : m_log(log) {}
    void PreSet(TView *view) override
    {
        m_log.push_back(std::string("views:PreSet(") + (view ? "view" : "nil") + ")");
    }
    int ShowModal() override
    {
        m_log.push_back("views:ShowModal");
        if (OnShow)
            OnShow();
        return Result;
    }
    int Result = ToolResultOk;
    std::function<void()> OnShow;

private:
    Log &m_log;
};

class FakeMacroEditor : public MacroEditorWindow {
public:
    explicit FakeMacroEditor(Log &log) : m_log(log) {}
    void Setup(TNetwerk *netwerk, TSheet *sheet) override
    {
        // Shows only whether each pointer was given: a location without a sheet logs
        // "macroeditor:Setup(location,nil)".
        m_log.push_back(std::string("macroeditor:Setup(") + (netwerk ? "location" : "nil") + "," +
                        (sheet ? "sheet" : "nil") + ")");
    }
    void SetMarges(double b, double o, double l, double r) override
    {
        char text[96];
        // %g drops trailing zeros, so 10.0 and 0.5 are logged as "10" and "0.5". The buffer is
        // large enough for any value: 22 characters of text, four numbers of at most 13, three
        // commas and a bracket make 78, plus the closing zero.
        std::snprintf(text, sizeof text, "macroeditor:SetMarges(%g,%g,%g,%g)", b, o, l, r);
        m_log.push_back(text);
    }
    void SetDirOptie(const std::string &folder) override
    {
        m_log.push_back("macroeditor:SetDirOptie(" + folder + ")");
    }
    int ShowModal() override
    {
        m_log.push_back("macroeditor:ShowModal");
        return ToolResultOk;
    }

private:
    Log &m_log;
};

class FakeOptionsWindow : public OptionsWindow {
public:
    explicit FakeOptionsWindow(Log &log) : m_log(log) {}
    void Setup() override { m_log.push_back("options:Setup"); }
    int ShowModal() override
    {
        m_log.push_back("options:ShowModal");
        if (OnShow)
            OnShow();
        return Result;
    }
    // This and DefaultObjectsChanged return flags that the test sets, before the window is shown
    // or from OnShow. Changing options in OnShow does not raise them by itself.
    bool TypeItemsChanged() const override { return TypeItems; }
    bool DefaultObjectsChanged() const override { return DefaultObjects; }
    int Result = ToolResultOk;
    bool TypeItems = false;
    bool DefaultObjects = false;
    // What the user does in the dialog (changes to GlobalOptions).
    std::function<void()> OnShow;

private:
    Log &m_log;
};

class FakeCompanyWindow : public CompanyInfoWindow {
public:
    explicit FakeCompanyWindow(Log &log) : m_log(log) {}
    void Show() override { m_log.push_back("company:Show"); }

private:
    Log &m_log;
};

class FakeTools : public ToolWindowFactory {
public:
    explicit FakeTools(Log &log) : m_log(log) {}
    // Starts out false for every kind, since Provided is empty. A test that needs a tool window
    // has to add its kind first, or the matching Create method returns null.
    bool Provides(ToolKind kind) const override { return Provided.count(kind) > 0; }
    std::unique_ptr<OptionsWindow> CreateOptions() override
    {
        if (!Provides(ToolKind::Options))
            return nullptr;
        Made.push_back("options");
        auto window = std::make_unique<FakeOptionsWindow>(m_log);
        // A borrowed pointer for the test, while the caller owns the window. It is not cleared
        // when the caller destroys the window, so it may be used only while that window lives; a
        // script in OnShow runs within that time.
        Options = window.get();
        // Runs before the caller receives the window, which is the moment to set Result, the flags
        // or OnShow for a window that is created and shown in one go.
        if (OnOptionsMade)
            OnOptionsMade(*window);
        return window;
    }
    std::unique_ptr<ModalWindow> CreateConfiguration() override
    {
        return Modal(ToolKind::Configuration, "configuration");
    }
    std::unique_ptr<ModalWindow> CreateAboutBox() override
    {
        return Modal(ToolKind::About, "about");
    }
    std::unique_ptr<CompanyInfoWindow> CreateCompanyInfo() override
    {
        if (!Provides(ToolKind::CompanyInfo))
            return nullptr;
        Made.push_back("company");
        return std::make_unique<FakeCompanyWindow>(m_log);
    }
    std::unique_ptr<NetwerkToolWindow> CreateKabeltypeEditor() override
    {
        return Tool(ToolKind::KabeltypeEditor, "kabeltypeeditor");
    }
    std::unique_ptr<TypeViewerWindow> CreateTypeViewer() override
    {
        if (!Provides(ToolKind::TypeViewer))
            return nullptr;
        Made.push_back("typeviewer");
        return std::make_unique<FakeTypeViewer>(m_log);
    }
    std::unique_ptr<ViewDefinitionWindow> CreateViewDefinitions() override
    {
        if (!Provides(ToolKind::ViewDefinitions))
            return nullptr;
        Made.push_back("views");
        auto window = std::make_unique<FakeViewDefinitions>(m_log);
        // Borrowed in the same way as Options, and replaced by the next window of this kind.
        Views = window.get();
        return window;
    }
    std::unique_ptr<ModalWindow> CreateReportDefinitions() override
    {
        auto window = Modal(ToolKind::ReportDefinitions, "reports");
        // The cast holds because Modal creates nothing but FakeModal. When the kind is not
        // provided it turns null into null, so Reports is then reset, whereas Options and Views
        // keep their old value.
        Reports = static_cast<FakeModal *>(window.get());
        return window;
    }
    std::unique_ptr<MacroEditorWindow> CreateMacroEditor() override
    {
        if (!Provides(ToolKind::MacroEditor))
            return nullptr;
        Made.push_back("macroeditor");
        return std::make_unique<FakeMacroEditor>(m_log);
    }
    std::unique_ptr<NetwerkToolWindow> CreateTweeSchillen() override
    {
        return Tool(ToolKind::TweeSchillen, "tweeschillen");
    }
    std::unique_ptr<NetwerkToolWindow> CreateKruisendeKabels() override
    {
        return Tool(ToolKind::KruisendeKabels, "kruisende");
    }

    std::set<ToolKind> Provided;
    // Names in order of creation, with repeats, so a test can tell a window that is reused from
    // one that is made again. A kind that is not provided leaves no entry.
    std::vector<std::string> Made;
    FakeOptionsWindow *Options = nullptr;
    FakeViewDefinitions *Views = nullptr;
    FakeModal *Reports = nullptr;
    std::function<void(FakeOptionsWindow &)> OnOptionsMade;

private:
    std::unique_ptr<ModalWindow> Modal(ToolKind kind, const std::string &name)
    {
        if (!Provides(kind))
            return nullptr;
        // The name serves twice: as the entry in Made and as the prefix of the window's log lines,
        // for example "about:ShowModal".
        Made.push_back(name);
        return std::make_unique<FakeModal>(m_log, name);
    }
    std::unique_ptr<NetwerkToolWindow> Tool(ToolKind kind, const std::string &name)
    {
        if (!Provides(kind))
            return nullptr;
        Made.push_back(name);
        return std::make_unique<FakeNetwerkTool>(m_log, name);
    }
    Log &m_log;
};

// The index of the first log line equal to s at or after from; -1 when none.
inline int IndexIn(const Log &log, const std::string &s, int from = 0)
{
    // The text has to match a whole line exactly. Order is tested by searching on from the
    // previous hit: in {"a", "b", "a"}, "a" is found at 0, and at 2 when the search starts from 1.
    // A start past the end gives -1; a negative start is not allowed.
    for (int i = from; i < static_cast<int>(log.size()); ++i)
        if (log[i] == s)
            return i;
    return -1;
}

// The location windows' own dialogs: each showing is logged as "dialog:<what>" and cancelled,
// unless the test scripted an answer: the next text-list edits confirm with EditedLines, the next
// save dialogs choose SaveAnswers (each save dialog's setup is kept in SaveSetups).
class CancellingWindowDialogs : public LocationDialogPort {
public:
    std::deque<TStringList> EditedLines;
    std::deque<SaveDialogResult> SaveAnswers;
    std::vector<SaveDialogSetup> SaveSetups;

    explicit CancellingWindowDialogs(std::vector<std::string> *log = nullptr) : m_log(log) {}
    std::int32_t SheetForm(TSheet &) override { return Note("Blad", 2); }
    std::int32_t OmgevingForm(TOmgeving &, bool) override { return Note("Omgeving", 2); }
    std::int32_t EigenschappenForm(TNetwerk &, std::uint8_t) override
    {
        return Note("Eigenschappen", 2);
    }
    // The 0 passed to Note becomes false, and the list is left as the caller gave it.
    bool EditHyperlinks(TStringList &) override { return Note("Hyperlinks", 0) != 0; }
    bool EditVariabelen(TStringList &) override { return Note("Variabelen", 0) != 0; }
    std::int32_t TypeUpdateForm(TNetwerk &, TSheet *, std::int32_t, TUndoSessionList &,
                                TStringList &) override
    {
        return Note("Typen", 2);
    }
    TDateTime KiesPatroonSituatie(TNetwerk &, const std::string &, std::int32_t) override
    {
        // Note's number is dropped here, since the method returns a date; that date is always 0.
        Note("Profielsituatie", 0);
        return 0;
    }
    void ShowStringList(const std::string &caption, const TStringList &) override
    {
        Note("memo " + caption, 0);
    }
    bool EditStringList(const std::string &caption, const std::string &,
                        TStringList &lines) override
    {
        // Logs the same "memo" text as ShowStringList, so the log alone does not show whether the
        // list was opened for reading or for editing.
        Note("memo " + caption, 0);
        if (EditedLines.empty())
            return false;
        // The scripted lines replace the caller's list completely. Without a scripted answer the
        // method has already returned and the caller's lines are unchanged.
        lines = EditedLines.front();
        EditedLines.pop_front();
        return true;
    }
    void ShowTemperatuurInfo(TNetwerk &, TSheet *) override { Note("Info temperatuur", 0); }
    // Only the showing is logged; no results are kept in the location.
    void OnthoudResultaten(TNetwerk &, TBerekening) override { Note("Onthouden", 0); }
    std::optional<SaveDialogResult> SaveDialog(const SaveDialogSetup &setup) override
    {
        Note("save " + setup.Title, 0);
        // Kept before the answer is looked up, so the setup of a cancelled dialog can be inspected
        // as well.
        SaveSetups.push_back(setup);
        if (SaveAnswers.empty())
            return std::nullopt;
        // Copied before pop_front, which destroys the front element. Each answer serves one
        // dialog, and once the queue is empty later dialogs are cancelled again.
        SaveDialogResult answer = SaveAnswers.front();
        SaveAnswers.pop_front();
        return answer;
    }

private:
    std::int32_t Note(const std::string &what, std::int32_t result)
    {
        // Logging is optional, but the given result is returned either way, which lets the
        // one-line dialogs above log and answer in a single expression.
        if (m_log != nullptr)
            m_log->push_back("dialog:" + what);
        return result;
    }
    std::vector<std::string> *m_log;
};

} // namespace kelvo::testutil
