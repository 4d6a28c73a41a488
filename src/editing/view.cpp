#include "editing/view.h"

#include "base/numberformat.h"
#include "base/utils.h"
#include "base/vertaal.h"
#include "editing/currentoptions.h"
#include "model/netutils.h"
#include "model/objref.h"
#include "model/opties.h"
#include "model/statemode.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace kelvo {

std::vector<std::unique_ptr<TView>> ViewList;
std::unique_ptr<TView> DefaultView;

std::unique_ptr<TView> NewView()
{
    auto view = std::make_unique<TView>();
    view->EditView = std::make_unique<TView>();
    return view;
}

void FreeView(std::unique_ptr<TView> &aView)
{
    if (aView)
        aView->EditView.reset();
    aView.reset();
}

void CopyView(const TView &Source, TView &Target)
{
    if (&Source == &Target)
        return;
    Target.ReadOnly = Source.ReadOnly;
    Target.ViewFileNaam = Source.ViewFileNaam;
    Target.Naam = Source.Naam;
    Target.EditTakNaam = Source.EditTakNaam;
    Target.EditTakType = Source.EditTakType;
    Target.EditTakBijzonderheden = Source.EditTakBijzonderheden;
    Target.EditTakI = Source.EditTakI;
    Target.ResultTakNaam = Source.ResultTakNaam;
    Target.ResultTakType = Source.ResultTakType;
    Target.ResultTakBijzonderheden = Source.ResultTakBijzonderheden;
}

void ClearViewList()
{
    for (auto &view : ViewList)
        FreeView(view);
    ViewList.clear();
}

TView *FindView(std::string_view Naam)
{
    if (IsBlank(Naam))
        return nullptr;
    if (DefaultView && DefaultView->Naam == Naam)
        return DefaultView.get();
    for (const auto &view : ViewList)
        if (view && !view->Deleted && view->Naam == Naam)
            return view.get();
    return nullptr;
}

TView *GetViewByIndex(int n)
{
    if (n < 0)
        return nullptr;
    int place = 0;
    for (const auto &view : ViewList) {
        if (!view || view->Deleted)
            continue;
        if (place == n)
            return view.get();
        ++place;
    }
    return nullptr;
}

void InitViews()
{
    ClearViewList();
    DefaultView = NewView();
    DefaultView->Naam = vertaal("View", "Standaard");
    DefaultView->EditTakNaam = true;
    DefaultView->EditTakType = true;
    DefaultView->EditTakI = true;
    DefaultView->ResultTakNaam = true;
    DefaultView->ResultTakType = true;
}

void FreeViews()
{
    ClearViewList();
    FreeView(DefaultView);
}

// ---------------------------------------------------------------------------------------------
// Labels

namespace {

std::string Degrees()
{
    return vertaal("View", "°C");
}

// The layers of a cable whose temperature a result label shows, in their order.
std::string LayerName(int layer)
{
    switch (layer) {
    case 0:
        return vertaal("View", "Geleider");
    case 1:
        return vertaal("View", "Afscherming");
    case 2:
        return vertaal("View", "Armering");
    case 3:
        return vertaal("View", "Buitenmantel");
    default:
        return vertaal("View", "Buis");
    }
}

bool IsHiddenKey(const TNetwerkEigenschappen *eigenschappen, std::string_view key)
{
    if (eigenschappen == nullptr) {
        return false;
    }
    const auto &hidden = eigenschappen->OnzichtbareKenmerken;
    return std::any_of(hidden.begin(), hidden.end(),
                       [key](const std::string &line) { return SameTextIgnoreCase(line, key); });
}

// "key: value", or the value alone for a blank key.
std::string KeyAndValue(const std::string &key, const std::string &value)
{
    return IsBlank(key) ? value : key + ": " + value;
}

// The lines of a macro that did not run, or did not end, for want of budget: the marker, then the
// macro as typed.
TStringList NotRunLines(const TStringList &lines)
{
    TStringList strings;
    strings.reserve(lines.size() + 1);
    strings.push_back(vertaal("View", "[niet uitgevoerd]"));
    strings.insert(strings.end(), lines.begin(), lines.end());
    return strings;
}

// Runs the macro of a text or legend cell on the budget of the refresh; its output, or the
// messages of checking or running it, become the lines. The colour it chose is handed back
// through result. Once the budget is spent the macro's own lines show, marked as not run.
void RunMacroLines(const TTextMacros &macros, const TStringList &lines, TNetwerk &netwerk,
                   TSheet *sheet, TBerekening berekening, TStringList &strings,
                   TTextMacroResult &result, WorkBudget &budget)
{
    if (budget.Spent()) {
        strings = NotRunLines(lines);
        return;
    }
    TStringList messages1;
    TStringList messages2;
    const TCalculationOptions calcOptions = CurrentOptions().Calc;
    macros.RunTextMacro(lines, netwerk, sheet, berekening, calcOptions, result, strings, messages1,
                        messages2, budget);
    if (budget.Spent()) {
        strings = NotRunLines(lines);
        result.KleurGezet = false;
    } else if (!messages1.empty()) {
        strings = std::move(messages1);
        result.KleurGezet = false;
    } else if (!messages2.empty()) {
        strings = std::move(messages2);
        result.KleurGezet = false;
    }
}

// A line naming the picture of a legend cell: its trimmed text ends in ".BMP", whatever the case.
bool IsPictureLine(const std::string &line)
{
    const std::string trimmed = Trim(line);
    return trimmed.size() >= 4 && UpperStr(trimmed.substr(trimmed.size() - 4)) == ".BMP";
}

} // namespace

void AddPropertyLabels(const TStringList &bijzonderheden,
                       const TNetwerkEigenschappen *eigenschappen, TStringList &target)
{
    std::string key;
    std::string value;
    for (const std::string &line : bijzonderheden) {
        if (IsBlank(line)) {
            continue;
        }
        if (!SplitNameValue(line, key, value)) {
            target.push_back(value);
        } else if (StartsWithStr(key, "!!")) {
            target.push_back(KeyAndValue(Trim(RemovePrefix(key, "!!")), value));
        } else if (StartsWithStr(key, "!")) {
            target.push_back(value);
        } else if (StartsWithStr(key, "//")) {
            // never shown
        } else if (StartsWithStr(key, "/")) {
            // Only a value that says something; a forced key ("!") shows even an empty one.
            if (!IsHiddenKey(eigenschappen, Trim(RemovePrefix(key, "/"))) && !IsBlank(value)) {
                target.push_back(value);
            }
        } else if (!IsHiddenKey(eigenschappen, key)) {
            target.push_back(KeyAndValue(key, value));
        }
    }
}

void BuildEditLabels(TTak &tak, const TNetwerk &netwerk, const TView *view)
{
    tak.EditStrings.clear();
    if (view == nullptr) {
        return;
    }
    if (view->EditTakNaam && !IsBlank(tak.Naam)) {
        tak.EditStrings.push_back(tak.Naam);
    }
    if (view->EditTakBijzonderheden) {
        AddPropertyLabels(tak.Bijzonderheden, netwerk.Eigenschappen.get(), tak.EditStrings);
    }
    if (TakSoort(&tak) != tsCircuit) {
        return;
    }
    const auto &circuit = static_cast<const TCircuit &>(tak);
    if (view->EditTakType && circuit.Kabeltype && !IsBlank(circuit.Kabeltype->Naam)) {
        tak.EditStrings.push_back(circuit.Kabeltype->Naam);
    }
    if (view->EditTakI && circuit.Kabeltype) {
        if (IsKabelCircuit(circuit)) {
            tak.EditStrings.push_back(FloatToCompactStr(circuit.Stroom) + " A");
        } else if (IsWarmtebron(circuit)) {
            tak.EditStrings.push_back(circuit.bWarmteBronWarmte
                                          ? FloatToCompactStr(circuit.WarmteBronWarmte) + " W/m"
                                          : FloatToCompactStr(circuit.WarmteBronTemp) + " " +
                                                Degrees());
        }
    }
}

void BuildResultLabels(TTak &tak, const TNetwerk &netwerk, const TView *view,
                       TBerekening berekening)
{
    tak.ResultStrings.clear();
    tak.StoringStrings.clear();
    if (view == nullptr) {
        return;
    }
    if (view->ResultTakNaam && !IsBlank(tak.Naam)) {
        tak.ResultStrings.push_back(tak.Naam);
    }
    if (view->ResultTakBijzonderheden) {
        AddPropertyLabels(tak.Bijzonderheden, netwerk.Eigenschappen.get(), tak.ResultStrings);
    }
    const bool isCircuit = TakSoort(&tak) == tsCircuit;
    if (isCircuit) {
        const auto &circuit = static_cast<const TCircuit &>(tak);
        if (view->ResultTakType && circuit.Kabeltype && !IsBlank(circuit.Kabeltype->Naam)) {
            tak.ResultStrings.push_back(circuit.Kabeltype->Naam);
        }
    }
    if (!tak.Resultaten.contains(berekening)) {
        return;
    }
    switch (berekening) {
    case bTemp:
    case bStroom: {
        if (!isCircuit) {
            return;
        }
        const auto &circuit = static_cast<const TCircuit &>(tak);
        if (!circuit.Kabeltype) {
            return;
        }
        if (!IsKabelCircuit(circuit)) {
            if (circuit.Results) {
                tak.ResultStrings.push_back(FloatToFixedStr(circuit.Results->T_Geleider[0], 1) +
                                            " " + Degrees());
            }
            return;
        }
        tak.ResultStrings.push_back(FloatToFixedStr(circuit.Current_runtime, 0) + " A");
        if (!circuit.Results) {
            return;
        }
        const TResults &r = *circuit.Results;
        const double temperatures[] = {r.T_Geleider[0], r.T_Afscherming[0], r.T_Armering[0],
                                       r.T_Buitenmantel[0], r.T_Buis[0]};
        for (int layer = 0; layer < 5; ++layer) {
            if (temperatures[layer] > 0) {
                tak.ResultStrings.push_back(LayerName(layer) + ": " +
                                            FloatToFixedStr(temperatures[layer], 1) + " " +
                                            Degrees());
            }
        }
        return;
    }
    case bMacro:
        if (tak.MacroResult) {
            tak.ResultStrings.insert(tak.ResultStrings.end(), tak.MacroResult->Strings.begin(),
                                     tak.MacroResult->Strings.end());
        }
        return;
    case bGeen:
        return;
    }
}

void BuildTekstLabels(TTekst &tekst, TNetwerk &netwerk, TBerekening berekening,
                      const TTextMacros *macros, WorkBudget *budget)
{
    tekst.Strings.clear();
    tekst.ResultKleur = -1;
    if (!IsMacroText(macros, tekst.Tekst)) {
        tekst.Strings = tekst.Tekst;
        return;
    }
    std::optional<WorkBudget> own;
    if (budget == nullptr) {
        budget = &own.emplace(macros->NewRefreshBudget());
    }
    TTextMacroResult result;
    RunMacroLines(*macros, tekst.Tekst, netwerk, GetFirstVisibleSheet(tekst), berekening,
                  tekst.Strings, result, *budget);
    if (result.KleurGezet) {
        tekst.ResultKleur = result.Kleur;
    }
}

void BuildBuisbankLabels(TBuisbank &buisbank, TNetwerk & /*netwerk*/, TBerekening /*berekening*/)
{
    buisbank.Strings.clear();
    buisbank.ResultKleur = -1;
}

void BuildLegendaLabels(TLegenda &legenda, TNetwerk &netwerk, TBerekening berekening,
                        const TTextMacros *macros, WorkBudget *budget)
{
    std::optional<WorkBudget> own;
    for (auto &cel : legenda.Cellen) {
        if (!cel) {
            continue;
        }
        cel->Strings.clear();
        if (IsMacroText(macros, cel->Tekst)) {
            if (budget == nullptr) {
                budget = &own.emplace(macros->NewRefreshBudget());
            }
            TTextMacroResult result; // a cell takes no colour
            RunMacroLines(*macros, cel->Tekst, netwerk, GetFirstVisibleSheet(legenda), berekening,
                          cel->Strings, result, *budget);
            continue;
        }
        for (const std::string &line : cel->Tekst) {
            if (!IsPictureLine(line)) {
                cel->Strings.push_back(line);
            }
        }
    }
}

std::string TextMacroBudgetMessage(const WorkBudget &budget)
{
    std::string message;
    std::string amount;
    switch (budget.SpentOn()) {
    case WorkBudget::Reason::None:
        return {};
    case WorkBudget::Reason::Time:
        message = vertaal("View", "De tekstmacro's van deze locatie zijn gestopt: samen mogen ze "
                                  "niet langer dan %1 s duren.");
        amount =
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(budget.Time()).count());
        break;
    case WorkBudget::Reason::Output:
        message = vertaal("View", "De tekstmacro's van deze locatie zijn gestopt: samen mogen ze "
                                  "niet meer dan %1 tekens tonen.");
        amount = std::to_string(budget.Characters());
        break;
    }
    const std::size_t at = message.find("%1");
    if (at != std::string::npos) {
        message.replace(at, 2, amount);
    }
    return message + "\n" +
           vertaal("View", "De overige teksten tonen hun macro, gemarkeerd als niet uitgevoerd.");
}

std::string RefreshLabels(TNetwerk &netwerk, const TView *view, TBerekening berekening, bool edit,
                          bool result, const TTextMacros *macros, WorkBudget *budget)
{
    for (auto &tak : netwerk.TakLijst) {
        if (edit) {
            BuildEditLabels(*tak, netwerk, view);
        }
        if (result) {
            BuildResultLabels(*tak, netwerk, view, berekening);
        }
    }
    if (!edit && !result) {
        return {};
    }
    // All macros of the refresh share one budget.
    std::optional<WorkBudget> own;
    if (macros != nullptr && budget == nullptr) {
        own.emplace(macros->NewRefreshBudget());
    }
    WorkBudget *shared = budget != nullptr ? budget : own ? &*own : nullptr;
    for (auto &tekst : netwerk.TekstLijst) {
        if (IsTekstInModeNoSheet(*tekst, smNietVerwijderd)) {
            BuildTekstLabels(*tekst, netwerk, berekening, macros, shared);
        }
    }
    for (auto &buisbank : netwerk.BuisbankLijst) {
        if (IsBuisbankInModeNoSheet(*buisbank, smNietVerwijderd)) {
            BuildBuisbankLabels(*buisbank, netwerk, berekening);
        }
    }
    for (auto &legenda : netwerk.LegendaLijst) {
        if (IsLegendaInModeNoSheet(*legenda, smNietVerwijderd)) {
            BuildLegendaLabels(*legenda, netwerk, berekening, macros, shared);
        }
    }
    return shared != nullptr ? TextMacroBudgetMessage(*shared) : std::string();
}

void ClearLabels(TNetwerk &netwerk, bool clearEdit, bool clearResult)
{
    for (auto &tak : netwerk.TakLijst) {
        if (clearEdit) {
            tak->EditStrings.clear();
        }
        if (clearResult) {
            tak->ResultStrings.clear();
            tak->StoringStrings.clear();
        }
    }
    if (!clearEdit) {
        return;
    }
    for (auto &tekst : netwerk.TekstLijst) {
        tekst->Strings.clear();
    }
    for (auto &buisbank : netwerk.BuisbankLijst) {
        buisbank->Strings.clear();
    }
    for (auto &legenda : netwerk.LegendaLijst) {
        for (auto &cel : legenda->Cellen) {
            cel->Strings.clear();
        }
    }
}

TSheet *GetFirstVisibleSheet(const TZelmarObject &object)
{
    for (const auto &presentatie : object.Presentaties) {
        if (presentatie && presentatie->Visible) {
            return presentatie->Sheet;
        }
    }
    return nullptr;
}

} // namespace kelvo
