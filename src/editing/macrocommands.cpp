// The macro commands of a location window: running a macro file on the location (also as the
// repeat of the last calculation) and opening the macro editor on it.
//
// A run counts as a calculation: the window cannot close and its commands wait until it ends,
// the repeat command shows pressed, and the macro results of the location are dropped first. A
// run that went ahead leaves the window in result mode with the macro results; the messages of
// the check show as errors, those of the run as warnings, and the output lines in the text
// viewer.

#include "base/fileutils.h"
#include "base/vertaal.h"
#include "editing/busycursor.h"
#include "editing/currentoptions.h"
#include "editing/locationcontroller.h"
#include "model/opties.h"

#include <exception>
#include <string>

namespace kelvo {

void LocationController::MMacro(const std::string &FileNaam)
{
    if (calculating_ || !Netwerk || !context_.RunMacroFile) {
        return;
    }
    // A macro the user does not let run leaves the location, its results and the repeat
    // command as they were.
    if (context_.MayRunMacroFile && !context_.MayRunMacroFile(FileNaam)) {
        return;
    }
    BusyCursor busy(context_.Ui);
    const TNetwerkMode before = NetwerkMode;
    ActiveBerekening = bMacro;
    NetwerkChanged(ncBerekeningStart);
    AbleNetworkActionsAndStatusBar(false);
    if (before == nmResult) {
        DrawNetwork();
    }
    SetSnelleBerekeningChecked(true);

    TStringList output;
    TStringList errors;
    TStringList warnings;
    const TCalculationOptions calc = CurrentOptions().Calc;
    if (context_.Ui != nullptr) {
        context_.Ui->CalculationStarts();
    }
    calculating_ = true;
    bool ok = false;
    try {
        ok = context_.RunMacroFile(FileNaam, *Netwerk, ActiveSheet, calc, true, output, errors,
                                   warnings);
    } catch (const std::exception &) {
        // The run ended half-way; what it reported so far is shown with the reason.
        ok = false;
        errors.push_back(
            vertaal("LocationWindow", "De macro is afgebroken door een interne fout."));
    }
    calculating_ = false;
    if (context_.Ui != nullptr) {
        context_.Ui->CalculationEnds();
    }

    if (ok) {
        NetwerkChanged(ncBerekeningKlaar);
        DrawNetwork();
        busy.End();
        ShowMessageLines(errors, MsgDlgType::Error, mb::Cancel);
        ShowMessageLines(warnings, MsgDlgType::Warning, mb::OK);
    } else {
        DrawNetwork();
        busy.End();
        ShowMessageLines(errors, MsgDlgType::Error, mb::Cancel);
    }
    if (!output.empty() && context_.TextViewer != nullptr) {
        context_.TextViewer->ShowStringList(vertaal("LocationWindow", "Macroresultaat") + " " +
                                                ExtractFileNameOrUrl(FileNaam),
                                            output);
    }
    LastMacroFileName = FileNaam;
    SetSnelleBerekeningChecked(false);
    AbleNetworkActionsAndStatusBar(false);
}

void LocationController::MEditMacro(MacroEditorPort &editor)
{
    if (calculating_ || !Netwerk) {
        return;
    }
    editor.Setup(Netwerk.get(), ActiveSheet);
    editor.ShowModal();
}

} // namespace kelvo
