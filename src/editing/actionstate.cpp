#include "editing/actionstate.h"

#include "base/vertaal.h"
#include "editing/memselect.h"
#include "editing/sheetview.h"
#include "model/count.h"
#include "model/live.h"
#include "model/naming.h"
#include "model/netutils.h"
#include "model/objref.h"

#include <array>

namespace kelvo {

namespace {

// The counts the rules read, worked out once per run. "Visible" means a presentation with
// Visible set: on any sheet (state mode 7) or on the active sheet (mode 8).
struct Counts {
    std::int32_t nBranchesAll = 0;
    std::int32_t selAll = 0;
    std::int32_t selBranchesAll = 0;
    std::int32_t selBranches = 0;
    std::int32_t selTexts = 0;
    std::int32_t selDuctBanks = 0;
    std::int32_t selLegends = 0;
    std::int32_t selOnSheet = 0;
    const TTak *singleBranch = nullptr;
    std::int32_t nGedrag = 0;
    std::int32_t nGroei = 0;
    std::int32_t nPatroon = 0;
    std::int32_t nSelectie = 0;
};

Counts CountFor(const TNetwerk &netwerk, const TSheet *sheet)
{
    Counts c;
    const TTakSoortSet branches{tsVerbinding, tsCircuit};
    std::int32_t count = 0;
    std::int32_t selected = 0;
    TTak *single = nullptr;
    TBuisbank *singleBuisbank = nullptr;

    CountTakken(netwerk, nullptr, smZichtbaar, branches, c.nBranchesAll, c.selBranchesAll, single);
    c.selAll = c.selBranchesAll;
    CountTeksten(netwerk, nullptr, smZichtbaar, count, selected);
    c.selAll += selected;
    CountBuisbanken(netwerk, nullptr, smZichtbaar, count, selected, singleBuisbank);
    c.selAll += selected;
    CountLegendas(netwerk, nullptr, smZichtbaar, count, selected);
    c.selAll += selected;

    if (sheet != nullptr) {
        CountTakken(netwerk, sheet, smZichtbaarOpBlad, branches, count, c.selBranches, single);
        c.singleBranch = single;
        CountTeksten(netwerk, sheet, smZichtbaarOpBlad, count, c.selTexts);
        CountBuisbanken(netwerk, sheet, smZichtbaarOpBlad, count, c.selDuctBanks, singleBuisbank);
        CountLegendas(netwerk, sheet, smZichtbaarOpBlad, count, c.selLegends);
    }
    c.selOnSheet = c.selBranches + c.selTexts + c.selDuctBanks + c.selLegends;

    CountGedragingen(netwerk, c.nGedrag);
    CountGroeien(netwerk, c.nGroei);
    CountPatronen(netwerk, c.nPatroon);
    CountSelecties(netwerk, c.nSelectie);
    return c;
}

class Rules {
public:
    explicit Rules(ActionState &state) : state_(state) {}

    void Enable(std::string_view name, bool enabled) { Props(name).Enabled = enabled; }
    void EnableAll(std::initializer_list<const char *> names, bool enabled)
    {
        for (const char *name : names) {
            Enable(name, enabled);
        }
    }
    bool Enabled(std::string_view name) const { return IsActionEnabled(state_, name); }
    bool AnyEnabled(std::initializer_list<const char *> names) const
    {
        for (const char *name : names) {
            if (Enabled(name)) {
                return true;
            }
        }
        return false;
    }
    ActionProps &Props(std::string_view name)
    {
        auto it = state_.find(name);
        if (it == state_.end()) {
            it = state_.emplace(std::string(name), ActionProps{}).first;
        }
        return it->second;
    }

private:
    ActionState &state_;
};

bool IsNotDryingBuried(TLay lay)
{
    return lay == lBurriedNoDrying || lay == lBurriedAvoidDrying;
}

// Why the studies of one circuit (daily cycle, emergency current, step load, sensitivity) cannot
// run on the selection; empty when they can.
std::string WhyNoOneCircuitStudy(TLay lay, const Counts &c, const TOmgeving *omgeving)
{
    if (!IsNotDryingBuried(lay)) {
        return vertaal("LocationWindow", "Alleen voor een circuit in de grond zonder gedeeltelijke "
                                         "gronduitdroging.");
    }
    if (c.selBranches != 1 || c.singleBranch == nullptr || TakSoort(c.singleBranch) != tsCircuit) {
        return vertaal("LocationWindow", "Selecteer één circuit.");
    }
    // The transient model knows cables only, not heat sources or measuring points.
    if (!IsKabelCircuit(static_cast<const TCircuit &>(*c.singleBranch))) {
        return vertaal("LocationWindow",
                       "Alleen voor een kabelcircuit, niet voor een warmtebron of meetpunt.");
    }
    if (c.nBranchesAll != 1 && (omgeving == nullptr || !omgeving->GelijkbelasteCircuits)) {
        return vertaal("LocationWindow",
                       "De locatie heeft meer circuits: één ervan wordt alleen berekend met "
                       "Gelijkbelaste circuits aan (Omgeving).");
    }
    return {};
}

// Why the heat map cannot be made of the location; empty when it can. The map is a field of the
// ground alone: a duct bank has its own field inside it, a trough none.
std::string WhyNoHeatmap(TLay lay, const TOmgeving *omgeving)
{
    if (omgeving == nullptr || !IsNotDryingBuried(lay)) {
        return vertaal("LocationWindow", "Alleen voor kabels in de grond zonder gedeeltelijke "
                                         "gronduitdroging.");
    }
    if (omgeving->Geul.CableInTrough) {
        return vertaal("LocationWindow", "Niet voor kabels in een geul (Omgeving).");
    }
    return {};
}

std::string FocusSuffix(const TUndoSession &s)
{
    const ModelObject *focus = s.FocusObject;
    if (focus == nullptr) {
        return {};
    }
    if (const auto *sheet = dynamic_cast<const TSheet *>(focus)) {
        return " " + GetSheetNoun() + " " + sheet->Naam;
    }
    if (const auto *selectie = dynamic_cast<const TSelectie *>(focus)) {
        return " " + GetSelectieNoun() + " " + selectie->Naam;
    }
    if (const auto *gedrag = dynamic_cast<const TGedrag *>(focus)) {
        return " " + GetGedragNoun() + " " + gedrag->Naam;
    }
    if (const auto *groei = dynamic_cast<const TGroei *>(focus)) {
        return " " + GetGroeiNoun() + " " + groei->Naam;
    }
    if (const auto *patroon = dynamic_cast<const TPatroon *>(focus)) {
        return " " + GetPatroonNoun() + " " + patroon->Naam;
    }
    if (dynamic_cast<const TOmgeving *>(focus) != nullptr) {
        return " " + GetOmgevingNoun();
    }
    if (const auto *object = dynamic_cast<const TZelmarObject *>(focus)) {
        return " " + DescribeObject(object, 3);
    }
    if (dynamic_cast<const TZelmarObjectPresentatie *>(focus) != nullptr) {
        return " " + DescribeObject(dynamic_cast<const TZelmarObject *>(s.InfoObject), 3);
    }
    return {};
}

void SetUndoEntries(Rules &r, const char *prefix, const TUndoSessionList *sessions)
{
    for (std::int32_t t = 0; t < static_cast<std::int32_t>(MaxUndoSessions); ++t) {
        ActionProps &p = r.Props(std::string(prefix) + std::to_string(t));
        const bool enabled = sessions != nullptr && t < static_cast<std::int32_t>(sessions->size());
        p.Enabled = enabled;
        p.Visible = enabled;
        p.Caption = enabled ? UndoEntryCaption(*sessions, t) : std::string(" ");
    }
}

void SetWindowEntries(Rules &r, const char *prefix, const MainWindowSnapshot &frame)
{
    const auto childCount = static_cast<std::int32_t>(frame.ChildCaptions.size());
    for (std::int32_t t = 0; t < 5; ++t) {
        ActionProps &p = r.Props(std::string(prefix) + std::to_string(t + 1));
        bool enabled = t < childCount;
        if (enabled) {
            p.Caption = frame.ChildCaptions[static_cast<std::size_t>(t)];
            enabled = t != frame.OwnChildIndex &&
                      !(static_cast<std::size_t>(t) < frame.ChildCalculating.size() &&
                        frame.ChildCalculating[static_cast<std::size_t>(t)]);
        }
        if (!enabled) {
            p.Caption = " ";
        }
        p.Enabled = enabled;
        p.Visible = enabled;
    }
}

bool AnyWindowEntry(const Rules &r, const char *prefix)
{
    for (std::int32_t t = 1; t <= 5; ++t) {
        if (r.Enabled(std::string(prefix) + std::to_string(t))) {
            return true;
        }
    }
    return false;
}

bool AnyUndoEntry(const Rules &r, const char *prefix)
{
    for (std::int32_t t = 0; t < static_cast<std::int32_t>(MaxUndoSessions); ++t) {
        if (r.Enabled(std::string(prefix) + std::to_string(t))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsActionEnabled(const ActionState &state, std::string_view name)
{
    const auto it = state.find(name);
    return it != state.end() && it->second.Enabled.value_or(false);
}

std::string UndoEntryCaption(const TUndoSessionList &sessions, std::int32_t t)
{
    if (t < 0 || t >= static_cast<std::int32_t>(sessions.size()) ||
        !sessions[static_cast<std::size_t>(t)]) {
        return " ";
    }
    const TUndoSession &s = *sessions[static_cast<std::size_t>(t)];
    return "&" + std::to_string(t + 1) + " " + vertaal("LocationWindow", "t/m") + " " +
           s.LaatsteActie + FocusSuffix(s);
}

std::optional<std::string> SnelleBerekeningCaption(TBerekening activeBerekening,
                                                   std::uint8_t activeHeatmap,
                                                   const MainWindowSnapshot &frame)
{
    // The place in SnelleBerekeningSources.
    std::optional<std::size_t> source;
    switch (activeBerekening) {
    case bTemp:
        if (activeHeatmap <= 2) {
            source = activeHeatmap;
        }
        break;
    case bStroom:
        source = 3;
        break;
    case bMacro:
        source = 4;
        break;
    case bGeen:
        break;
    }
    if (!source) {
        return std::nullopt;
    }
    const auto it = frame.ActionCaptions.find(SnelleBerekeningSources.at(*source));
    if (it == frame.ActionCaptions.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::int32_t ViewGalleryIndex(const std::vector<std::string> &labels, const TView *view)
{
    if (view != nullptr) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i] == view->Naam) {
                return static_cast<std::int32_t>(i);
            }
        }
    }
    return 0;
}

NetwerkActionsResult ComputeNetwerkActions(const NetwerkActionInputs &in)
{
    static const MainWindowSnapshot noFrame;
    const MainWindowSnapshot &frame = in.Frame != nullptr ? *in.Frame : noFrame;
    NetwerkActionsResult result;
    if (in.Netwerk == nullptr) {
        return result;
    }
    const TNetwerk &netwerk = *in.Netwerk;
    const TSheet *sheet = in.ActiveSheet;
    const bool hasSheet = sheet != nullptr;
    const Counts c = CountFor(netwerk, sheet);
    const TOmgeving *omgeving = netwerk.Omgeving.get();
    const TLay lay = omgeving != nullptr ? omgeving->Lay : lNone;
    const float z = hasSheet ? sheet->NetwerkSheet.Z : 0.0f;
    const auto hasRibbon = [&](std::string_view name) {
        return frame.RibbonCommands.find(name) != frame.RibbonCommands.end();
    };

    Rules r(result.Actions);

    r.EnableAll({"FileCloseActn", "FileInfoAction", "FileEigenschappenAction",
                 "FileCommentaarAction", "FileHyperlinksAction", "FileVariabelenAction",
                 "FileControleAction", "FileRapporterenAction", "FileSnelRapporterenAction",
                 "FilePDFAction", "FileExporterenAction", "FileVerzendenAction",
                 "FilePublicerenAction"},
                true);
    r.Enable("FileSaveActn", frame.FileSaveActnVisible && in.NFProtection != -1);
    r.Enable("FileSaveAsActn", frame.FileSaveAsActnVisible);
    r.EnableAll({"PrintDlg", "PrintPreviewDlg", "PrintScreenDlg"}, hasSheet);
    // Sheets are counted without the deleted ones: a location whose sheets are all deleted has
    // none to the user and offers a new one, and its last sheet is never deleted.
    std::int32_t sheets = 0;
    CountSheets(netwerk, sheets);
    r.Enable("NieuwBladAction", sheets < 1);

    const bool nieuwCircuit =
        lay != lNone && omgeving != nullptr &&
        (IsOmgevingBuried(*omgeving) || (IsOmgevingInAir(*omgeving) && c.nBranchesAll == 0));
    r.EnableAll({"NieuwCircuitAction", "NieuwWarmtebronAction", "NieuwMeetpuntAction"},
                nieuwCircuit);
    r.EnableAll({"NieuwTekstAction", "NieuwLegendaAction"}, hasSheet);
    r.EnableAll({"NieuwBuisbankAction", "NieuwSelectieAction", "SelecteerVorigAction"}, false);
    r.EnableAll(
        {"NieuwGedragAction", "NieuwGroeiAction", "NieuwPatroonAction", "EditOmgevingAction"},
        true);

    r.Enable("EditUndo", in.UndoSessions != nullptr && !in.UndoSessions->empty());
    r.Enable("EditRedo", in.RedoSessions != nullptr && !in.RedoSessions->empty());
    SetUndoEntries(r, "UndoAction", in.UndoSessions);
    SetUndoEntries(r, "RedoAction", in.RedoSessions);

    r.EnableAll({"EditDelete", "EditCut", "EditParametersAction", "MemSelectedAddAction"},
                c.selOnSheet > 0);
    r.Enable("EditCopy", r.Enabled("EditCut"));
    r.Enable("VerwijderBladAction",
             hasSheet && !AnyObjectPresentOnSheet(netwerk, sheet) && sheets > 1);
    r.EnableAll({"VerwijderGedragAction", "EditGedragAction"}, c.nGedrag > 0);
    r.EnableAll({"VerwijderGroeiAction", "EditGroeiAction"}, c.nGroei > 0);
    r.EnableAll({"VerwijderPatroonAction", "EditPatroonAction"}, c.nPatroon > 0);
    r.EnableAll({"VerwijderSelectieAction", "EditSelectieAction"}, c.nSelectie > 0);
    r.Enable("VerwijderBijzonderhedenAction", c.selBranches > 0);

    r.Enable("EditPaste", in.KlembordStatus == 1);
    r.Enable("EditPasteSpecial", r.Enabled("EditPaste"));
    // Paste special takes the state of paste, so this ends false; kept as the rule stands.
    result.AlleenSpeciaalPlakken = r.Enabled("EditPasteSpecial") && !r.Enabled("EditPaste");
    if (r.Enabled("EditPasteSpecial")) {
        r.Enable("EditPaste", true);
    }

    r.EnableAll({"EditCollectiefTakAction", "EditTypeUpdatenAction"}, c.selBranchesAll > 0);
    r.Enable("EditBladAction", hasSheet);
    r.Enable("EditHerplaatsenObecttekstAction", c.selBranches + c.selDuctBanks > 0);
    r.Enable("EditHerplaatsenObjectCompleetAction", r.Enabled("EditHerplaatsenObecttekstAction"));
    r.EnableAll({"SelecteerObjectAction", "SelecteerObjectNietAction", "SelecteerZoekendAction",
                 "SelecteerBijzonderheidAction", "SelecteerNotitieAction", "SelecteerTypeAction",
                 "SelecteerGeavanceerdAction", "SelecteerSpeciaalRevisieAction",
                 "SelecteerSpeciaalDubbelIDAction", "SelecteerInverseAction",
                 "SelecteerAllesAction"},
                true);
    if (hasRibbon("FCmdJaar")) {
        r.Enable("FCmdJaar", true);
    }

    r.Enable("InzoomenAction", hasSheet && z < MaxZoom);
    r.Enable("UitzoomenAction", hasSheet && static_cast<double>(z) > 0.0101);
    r.Enable("ZoomRechthoekAction", hasSheet);
    r.Enable("ZoomNetwerkAction", hasSheet && AnyObjectVisibleOnSheet(netwerk, sheet));
    r.Enable("ZoomGeselecteerdVolgendeBladAction", c.selAll > 0);
    r.Enable("ZoomGeselecteerdAction",
             r.Enabled("ZoomGeselecteerdVolgendeBladAction") || (hasSheet && c.selOnSheet > 0));
    r.EnableAll({"ZoomGeselecteerdBladAction", "ZoomVolgendGeselecteerdBladAction"},
                r.Enabled("ZoomGeselecteerdAction"));

    if (hasRibbon("FCmdModeEdit")) {
        ActionProps &p = r.Props("FCmdModeEdit");
        p.Enabled = true;
        p.Checked = in.NetwerkMode == nmEdit;
    }
    for (const char *name : {"FCmdModeResult", "FCmdModeResultQAT"}) {
        if (hasRibbon(name)) {
            ActionProps &p = r.Props(name);
            p.Enabled = !netwerk.Resultaten.empty();
            p.Checked = in.NetwerkMode == nmResult;
        }
    }
    r.EnableAll({"ViewtijdVorigeAction", "ViewtijdVolgendeAction", "ViewtijdSelectAction"},
                frame.ViewtijdRangeActionEnabled);
    if (hasRibbon("FCmdViewTijd")) {
        ActionProps &p = r.Props("FCmdViewTijd");
        p.Enabled = frame.ViewtijdRangeActionEnabled;
        if (!(frame.ViewtijdRangeActionEnabled && in.ActiveResultaat == bTemp)) {
            p.Caption = std::string();
        }
    }

    r.EnableAll({"WindowCascade", "WindowTileHorizontal", "WindowTileVertical",
                 "SnelleBerekeningAction", "BerekenenTemperatuurAction", "BerekenenMaxStroomAction",
                 "BerekenenMacroAction"},
                true);
    const std::string whyNotOneCircuit = WhyNoOneCircuitStudy(lay, c, omgeving);
    for (const char *name : {"BerekenenDagcyclusAction", "BerekenenNoodstroomAction",
                             "BerekenenStapbelastingAction", "BerekenenGevoeligheidAction"}) {
        ActionProps &p = r.Props(name);
        p.Enabled = whyNotOneCircuit.empty();
        p.ToolTip = whyNotOneCircuit;
    }
    const std::string whyNoHeatmap = WhyNoHeatmap(lay, omgeving);
    for (const char *name : {"BerekenenHeatmapAction", "BerekenenHeatmapGradientAction",
                             "BerekenenHeatmapBandAction"}) {
        ActionProps &p = r.Props(name);
        p.Enabled = r.Enabled("BerekenenTemperatuurAction") && whyNoHeatmap.empty();
        p.ToolTip = whyNoHeatmap;
    }

    const bool tempOfStroom = in.ActiveResultaat == bTemp || in.ActiveResultaat == bStroom;
    // The chart shows the same results as the overview.
    r.EnableAll(
        {"ResultatenOverzichtAction", "ResultatenExporterenAction", "ResultatenGrafiekAction"},
        tempOfStroom);
    r.Enable("ResultatenDetailsAction", in.ActiveResultaat != bGeen && c.selBranches > 0);
    {
        ActionProps &p = r.Props("ResultatenOnthoudenAction");
        p.Enabled = tempOfStroom;
        p.Checked = !netwerk.SaveResultaten.empty();
    }
    r.Enable("ResultatenOvernemenAction", in.ActiveResultaat == bStroom);

    SetWindowEntries(r, "NetwerkVergelijkenAction", frame);
    SetWindowEntries(r, "NetwerkOvernemenAction", frame);
    SetWindowEntries(r, "NetwerkToevoegenAction", frame);

    if (auto caption = SnelleBerekeningCaption(in.ActiveBerekening, in.ActiveHeatmap, frame)) {
        r.Props("SnelleBerekeningAction").Caption = std::move(*caption);
    }

    r.EnableAll({"MemSelectedRecallAction", "MemSelectedClearAction"}, AnyMemSelected(netwerk));
    r.Enable("MemSelectedSubtractAction",
             r.Enabled("MemSelectedAddAction") && r.Enabled("MemSelectedRecallAction"));
    for (const char *name : {"FCmdOmtrek", "FCmdGrootte", "FCmdTekst"}) {
        if (hasRibbon(name)) {
            ActionProps &p = r.Props(name);
            p.Enabled = r.Enabled("EditCut");
            p.SelectedItem = -1;
        }
    }

    r.Enable("DeleteActn",
             r.AnyEnabled({"EditDelete", "VerwijderBladAction", "VerwijderGedragAction",
                           "VerwijderGroeiAction", "VerwijderPatroonAction",
                           "VerwijderSelectieAction", "VerwijderBijzonderhedenAction"}));
    r.Enable("CollectiefActn", r.Enabled("EditCollectiefTakAction"));
    // Representing takes the selection of another sheet onto this one: there must be another
    // sheet and something selected.
    r.Enable("RepresenterenActn",
             hasSheet && sheets - (sheet->Deleted ? 0 : 1) > 0 && c.selAll > 0);
    r.Enable("EditSpeciaalActn", r.Enabled("EditTypeUpdatenAction"));
    r.Enable("EditTrendsActn",
             r.AnyEnabled({"EditGedragAction", "EditGroeiAction", "EditPatroonAction"}));
    r.Enable("UndoActn", AnyUndoEntry(r, "UndoAction"));
    r.Enable("RedoActn", AnyUndoEntry(r, "RedoAction"));
    r.Enable("SelecterenSpeciaalActn", true);
    r.Enable("NetwerkVergelijkenActn", AnyWindowEntry(r, "NetwerkVergelijkenAction"));
    r.Enable("NetwerkOvernemenActn", AnyWindowEntry(r, "NetwerkOvernemenAction"));
    r.Enable("NetwerkToevoegenActn", AnyWindowEntry(r, "NetwerkToevoegenAction"));
    r.Enable("PrepareActn",
             r.AnyEnabled({"FileInfoAction", "FileEigenschappenAction", "FileCommentaarAction",
                           "FileHyperlinksAction", "FileVariabelenAction", "FileControleAction"}));
    r.Enable("SendActn", r.AnyEnabled({"FileVerzendenAction", "FilePublicerenAction"}));

    // The view gallery follows the window's view.
    if (hasRibbon("FCmdView")) {
        ActionProps &p = r.Props("FCmdView");
        p.Enabled = true;
        p.SelectedItem = ViewGalleryIndex(frame.ViewGalleryLabels, in.View);
    }

    // A sheet still waiting to be fitted (scale 0) shows no zoom, as the paint does.
    result.StatusPanel1 = hasSheet && z > 0.0f ? ZoomPercentText(z) : std::string();
    result.StatusPanel2 = in.Modified ? vertaal("LocationWindow", "Gewijzigd") : std::string();
    return result;
}

const std::vector<std::string> &NetwerkActionNames()
{
    static const std::vector<std::string> names = [] {
        NetwerkActionInputs in;
        const auto netwerk = std::make_unique<TNetwerk>();
        MainWindowSnapshot frame;
        in.Netwerk = netwerk.get();
        in.Frame = &frame;
        std::vector<std::string> list;
        for (const auto &entry : ComputeNetwerkActions(in).Actions) {
            list.push_back(entry.first);
        }
        return list;
    }();
    return names;
}

} // namespace kelvo
