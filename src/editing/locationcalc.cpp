// The calculation commands of a location window: the temperature calculation (with or without
// a heat map), the maximum-current calculation, repeating the last calculation, and switching
// between edit and result mode.
//
// A run clears the results of its kind, shows the repeat command pressed, runs the entries
// through the window's runner (on a worker in the program; the location belongs to the run
// until it ends) and ends in one of two states: result mode with the results of its kind, or
// edit mode without them. A temperature run (with or without a heat map) and a maximum-current
// run write the same values of the circuits, so the results of the other kind go as well. Errors
// are shown in error boxes of 30 lines, warnings in one warning box when they fit, else in the
// text viewer.

#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/locationcontroller.h"
#include "model/free.h"
#include "model/opties.h"
#include "rating/berekenen.h"
#include "rating/heatmap.h"

#include <exception>
#include <string>
#include <vector>

namespace kelvo {

namespace {

std::string HeatmapProgressText(const HeatmapVoortgang &v)
{
    return vertaal("LocationWindow", "Heatmap berekenen") + ": " + std::to_string(v.Pass) + "/" +
           std::to_string(v.Passes) + ", " + std::to_string(v.Done) + "/" + std::to_string(v.Total);
}

// Adds to `lines` each line of `more` that it does not hold already, counted line by line so that
// a line `more` repeats is added as often as `lines` holds it less.
void AddNewMessageLines(TStringList &lines, const TStringList &more)
{
    const std::size_t own = lines.size();
    std::vector<bool> matched(own, false);
    for (const std::string &line : more) {
        bool found = false;
        for (std::size_t i = 0; i < own; ++i) {
            if (!matched[i] && lines[i] == line) {
                matched[i] = true;
                found = true;
                break;
            }
        }
        if (!found) {
            lines.push_back(line);
        }
    }
}

} // namespace

void LocationController::MTemperatuurBerekening(bool /*QuickStart*/, std::uint8_t Heatmap)
{
    RunTemperatureCalculation(Heatmap, CurrentOptions().Calc);
}

void LocationController::MMaximaleSrtoomBerekening(bool /*QuickStart*/)
{
    RunMaxCurrentCalculation(CurrentOptions().Calc);
}

void LocationController::MLastBerekening()
{
    switch (ActiveBerekening) {
    case bTemp:
        MTemperatuurBerekening(true, ActiveHeatmap);
        break;
    case bStroom:
        MMaximaleSrtoomBerekening(true);
        break;
    case bMacro:
        MMacro(LastMacroFileName);
        break;
    case bGeen:
        break;
    }
}

void LocationController::RunTemperatureCalculation(std::uint8_t Heatmap,
                                                   TCalculationOptions CalculationOptions)
{
    RunCalculation(bTemp, Heatmap, CalculationOptions);
}

void LocationController::RunMaxCurrentCalculation(TCalculationOptions CalculationOptions)
{
    RunCalculation(bStroom, ActiveHeatmap, CalculationOptions);
}

void LocationController::SetSnelleBerekeningChecked(bool checked)
{
    if (context_.Main == nullptr) {
        return;
    }
    ActionState state;
    state["SnelleBerekeningAction"].Checked = checked;
    context_.Main->ApplyActionState(state);
}

void LocationController::ShowMessageLines(const TStringList &lines, MsgDlgType type,
                                          unsigned buttons)
{
    if (context_.Messages != nullptr && !lines.empty()) {
        ShowMessageListNoHelp(*context_.Messages, lines, type, buttons);
    }
}

void LocationController::RunCalculation(TBerekening kind, std::uint8_t Heatmap,
                                        const TCalculationOptions &CalculationOptions)
{
    if (calculating_ || !Netwerk || !Netwerk->Omgeving) {
        return;
    }
    BusyCursor busy(context_.Ui);
    const TNetwerkMode before = NetwerkMode;
    ActiveBerekening = kind;
    if (kind == bTemp) {
        ActiveHeatmap = Heatmap;
    }
    NetwerkChanged(ncBerekeningStart);
    AbleNetworkActionsAndStatusBar(false);
    if (before == nmResult) {
        // The old results leave the screen before the run.
        DrawNetwork();
    }
    SetSnelleBerekeningChecked(true);

    TNetwerk &netwerk = *Netwerk;
    TSheet *sheet = ActiveSheet;
    const LocationOperations &ops = context_.Operations;
    TStringList errors;
    TStringList warnings;
    bool ok = false;
    const auto work = [&](CalculationChannel &channel) {
        SolverContext solver([&channel](const std::string &text) { channel.Message(text); });
        if (kind == bTemp) {
            const bool withMap = Heatmap == 1 || Heatmap == 2;
            if (withMap) {
                HeatmapOptions options;
                options.Progress = [&channel](const HeatmapVoortgang &v) {
                    channel.Progress(HeatmapProgressText(v));
                    return true;
                };
                const HeatmapResultaat map = ops.CalculateHeatmap(
                    solver, netwerk, Heatmap == 1 ? HeatmapGradient : HeatmapBands,
                    *netwerk.Omgeving->HeatMap, errors, warnings, options);
                if (map.Status == HeatmapStatus::TemperaturenMislukt) {
                    // The map's own temperature calculation failed; the same calculation once
                    // more would fail for the same reasons and tell them a second time.
                    ok = false;
                    return;
                }
            }
            TStringList ownErrors;
            TStringList ownWarnings;
            ok = ops.CalculateTemperatures(solver, netwerk, sheet, Heatmap, CalculationOptions,
                                           withMap ? ownErrors : errors,
                                           withMap ? ownWarnings : warnings, false);
            if (withMap) {
                // The map began with this same calculation: its lines are told once.
                AddNewMessageLines(errors, ownErrors);
                AddNewMessageLines(warnings, ownWarnings);
            }
        } else {
            ok = ops.CalculateMaxCurrents(solver, netwerk, sheet, Heatmap, CalculationOptions,
                                          errors, warnings);
        }
    };
    const auto show = [this](const std::string &text) {
        if (context_.Messages != nullptr) {
            context_.Messages->MessageDlg(text, MsgDlgType::Error, mb::Cancel, 0);
        }
    };

    InlineCalculationRunner inlineRunner;
    CalculationRunner &runner = context_.Runner != nullptr
                                    ? *context_.Runner
                                    : static_cast<CalculationRunner &>(inlineRunner);
    if (context_.Ui != nullptr) {
        context_.Ui->CalculationStarts();
    }
    calculating_ = true;
    const std::exception_ptr failure = runner.Run(work, show);
    calculating_ = false;
    if (context_.Ui != nullptr) {
        context_.Ui->CalculationEnds();
    }

    if (failure == nullptr && ok) {
        NetwerkChanged(ncBerekeningKlaar);
        DrawNetwork();
        busy.End();
    } else {
        // A failed run leaves no results of its kind behind: nothing the entries flagged before
        // they failed or stopped, and no heat map of a temperature run.
        ClearResultaten(netwerk, TBerekeningSet{kind});
        if (kind == bTemp && netwerk.Omgeving->HeatMap) {
            context_.Operations.ClearHeatmap(*netwerk.Omgeving->HeatMap);
        }
        DrawNetwork();
        busy.End();
        if (failure != nullptr && context_.Messages != nullptr) {
            // The entries do not catch; the run reports it as the guarded entry does.
            context_.Messages->MessageDlg(CalcErrorText, MsgDlgType::Error, mb::Cancel, 0);
        }
        ShowMessageLines(errors, MsgDlgType::Error, mb::Cancel);
    }

    if (static_cast<std::int32_t>(warnings.size()) <= MessageListLinesPerBox) {
        ShowMessageLines(warnings, MsgDlgType::Warning, mb::OK);
    } else if (context_.TextViewer != nullptr) {
        context_.TextViewer->ShowStringList(vertaal("LocationWindow", "Waarschuwingen"), warnings);
    }
    SetSnelleBerekeningChecked(false);
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::ZetSnelleBerekeningCaption()
{
    if (context_.Main == nullptr) {
        return;
    }
    if (auto caption =
            SnelleBerekeningCaption(ActiveBerekening, ActiveHeatmap, context_.Main->Snapshot())) {
        ActionState state;
        state["SnelleBerekeningAction"].Caption = std::move(*caption);
        context_.Main->ApplyActionState(state);
    }
}

void LocationController::MEditMode()
{
    if (NetwerkMode == nmEdit || !Netwerk || calculating_) {
        return;
    }
    BusyCursor busy(context_.Ui);
    NetwerkMode = nmEdit;
    context_.Operations.ResetTekenAttributen(*Netwerk, false, ActiveResultaat);
    DrawNetwork();
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MResultMode()
{
    if (NetwerkMode == nmResult || !Netwerk || calculating_) {
        return;
    }
    BusyCursor busy(context_.Ui);
    NetwerkMode = nmResult;
    context_.Operations.ResetTekenAttributen(*Netwerk, true, ActiveResultaat);
    DrawNetwork();
    AbleNetworkActionsAndStatusBar(false);
}

} // namespace kelvo
