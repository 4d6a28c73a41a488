#pragma once

// The macro language behind the label routines: text objects and legend cells whose lines form
// a macro show the macro's output as their labels.

#include "editing/textmacro.h"

namespace kelvo {

class MacroTextMacros : public TTextMacros {
public:
    bool IsMacroText(const TStringList &lines) const override;
    // The budget of one refresh: Time and Characters, on the clock (the system's when empty).
    WorkBudget NewRefreshBudget() const override;
    void RunTextMacro(const TStringList &lines, TNetwerk &netwerk, TSheet *sheet,
                      TBerekening berekening, const TCalculationOptions &calcOptions,
                      TTextMacroResult &result, TStringList &output, TStringList &messages1,
                      TStringList &messages2, WorkBudget &budget) const override;

    std::chrono::steady_clock::duration Time = std::chrono::seconds(1);
    std::size_t Characters = 10'000'000;
    WorkBudget::Clock Clock;
};

} // namespace kelvo
