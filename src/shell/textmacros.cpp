#include "shell/textmacros.h"

#include "macro/macrorun.h"

namespace kelvo {

bool MacroTextMacros::IsMacroText(const TStringList &lines) const
{
    return kelvo::IsMacroText(lines);
}

WorkBudget MacroTextMacros::NewRefreshBudget() const
{
    return WorkBudget(Time, Characters, Clock);
}

void MacroTextMacros::RunTextMacro(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
                                   TBerekening berekening, const TCalculationOptions &calcOptions,
                                   TTextMacroResult &result, TStringList &output,
                                   TStringList &messages1, TStringList &messages2,
                                   WorkBudget &budget) const
{
    // Each label macro runs with a host of its own: it keeps nothing between runs and never
    // waits for a macro file or editor run that may be going on.
    TMacroResultColour colour;
    kelvo::RunTextMacro(lines, netwerk, sheet, berekening, calcOptions, colour, output, messages1,
                        messages2, nullptr, &budget);
    result.KleurGezet = colour.Set;
    result.Kleur = colour.Kleur;
}

} // namespace kelvo
