#pragma once

// Macro lines in text objects and legend cells. The labels of a text or a legend cell may be the
// output of a macro held in its lines; the macro language evaluates them through this interface,
// which the location window hands to the label routines. Without an evaluator (null) no text
// counts as a macro and every text is shown as typed. The macros of one label refresh share one
// budget of time and output, so a location full of them cannot hold up the program: once it is
// spent the remaining macros do not run.

#include "base/workbudget.h"
#include "model/calc.h"
#include "model/data.h"

namespace kelvo {

// What a text macro may set for the object that holds it.
struct TTextMacroResult {
    bool KleurGezet = false; // the macro chose a colour
    TColor Kleur = 0;
};

class TTextMacros {
public:
    virtual ~TTextMacros() = default;

    // True when, among the lines that are not comments, those that parse as allowed macro
    // statements outnumber the others.
    virtual bool IsMacroText(const TStringList &lines) const = 0;

    // The budget that all text macros of one label refresh share: 1 s and 10,000,000
    // characters of label lines in all, on the system clock.
    virtual WorkBudget NewRefreshBudget() const
    {
        return WorkBudget(std::chrono::seconds(1), 10'000'000);
    }

    // Runs the macro lines on the location, drawing on the budget: its output lines go to
    // output, the messages of checking the lines (such as "niet-toegestane commando's
    // aanwezig") to messages1, those of the run (such as "Maximale uitvoeringstijd (1 s)
    // bereikt.") to messages2. A budget spent before or during the run leaves it spent.
    virtual void RunTextMacro(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
                              TBerekening berekening, const TCalculationOptions &calcOptions,
                              TTextMacroResult &result, TStringList &output, TStringList &messages1,
                              TStringList &messages2, WorkBudget &budget) const = 0;
};

// False without an evaluator.
inline bool IsMacroText(const TTextMacros *macros, const TStringList &lines)
{
    return macros != nullptr && macros->IsMacroText(lines);
}

} // namespace kelvo
