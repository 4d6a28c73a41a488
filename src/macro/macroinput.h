#pragma once

// The question INPUT puts to the user while a macro file runs: a text, a number with an optional
// unit, a Boolean (also worded as a switch state or a supply direction) or a branch of the
// location. The program asks it in the input dialog; tests and the development driver answer it
// from a script.

#include "model/data.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace kelvo {

// The kind of value asked for.
enum class TInputSoort : std::uint8_t { miText, miValue, miBoolean, miSwitch, miSupply, miObject };
using enum TInputSoort;

// One question and its answer. Before the question the answer fields hold the present value (the
// one the dialog shows first); after a confirmed question the field of the kind holds the answer.
struct MacroInputQuestion {
    std::string Kenmerk; // the prompt; for a number "prompt;unit"
    TInputSoort Soort = miText;
    bool Bool = false;
    double Real = 0.0;
    std::string Txt;
    TTak *Object = nullptr;      // a branch of Netwerk, or none
    TNetwerk *Netwerk = nullptr; // the location whose branches are offered
};

// The numbers the question accepts.
inline constexpr double MacroInputMinimum = -100000000.0;
inline constexpr double MacroInputMaximum = 100000000.0;

class MacroInputPort {
public:
    virtual ~MacroInputPort() = default;
    // Asks the question; true when the user confirmed, with the answer in the question.
    virtual bool Ask(MacroInputQuestion &question) = 0;
};

// Answers the questions in turn from a list of texts; a question with no answer left is
// cancelled. A number answer takes "." or "," as decimal separator and must lie within the limits
// above, a Boolean answer is "waar"/"true" or "onwaar"/"false" (any letter case), an object answer
// names a branch that is not deleted (its name, compared exactly; the empty text answers none).
// An answer that does not fit its question cancels it, as the dialog would not accept it.
class ScriptedMacroInput : public MacroInputPort {
public:
    std::deque<std::string> Answers;
    // Every question asked, as asked.
    std::vector<MacroInputQuestion> Asked;

    bool Ask(MacroInputQuestion &question) override;
};

} // namespace kelvo
