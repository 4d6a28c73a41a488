#include "macro/macroinput.h"

#include "base/utils.h"
#include "macro/macrovalue.h"
#include "model/statemode.h"

#include <algorithm>

namespace kelvo {

namespace {

bool ParseBoolean(const std::string &text, bool &value)
{
    if (SameTextAscii(text, "waar") || SameTextAscii(text, "true")) {
        value = true;
        return true;
    }
    if (SameTextAscii(text, "onwaar") || SameTextAscii(text, "false")) {
        value = false;
        return true;
    }
    return false;
}

bool ParseNumber(std::string text, double &value)
{
    std::replace(text.begin(), text.end(), ',', '.');
    std::int32_t err = 0;
    const double x = MacroTextToReal(Trim(text), err);
    if (err != 0 || x < MacroInputMinimum || x > MacroInputMaximum) {
        return false;
    }
    value = x;
    return true;
}

bool FindBranch(TNetwerk *netwerk, const std::string &naam, TTak *&tak)
{
    tak = nullptr;
    if (naam.empty()) {
        return true;
    }
    if (netwerk == nullptr) {
        return false;
    }
    for (const auto &candidate : netwerk->TakLijst) {
        if (candidate && candidate->Naam == naam &&
            IsTakInModeNoSheet(*candidate, smNietVerwijderd2)) {
            tak = candidate.get();
            return true;
        }
    }
    return false;
}

} // namespace

bool ScriptedMacroInput::Ask(MacroInputQuestion &question)
{
    Asked.push_back(question);
    if (Answers.empty()) {
        return false;
    }
    const std::string answer = Answers.front();
    Answers.pop_front();
    switch (question.Soort) {
    case miText:
        question.Txt = answer;
        return true;
    case miValue:
        return ParseNumber(answer, question.Real);
    case miBoolean:
    case miSwitch:
    case miSupply:
        return ParseBoolean(answer, question.Bool);
    case miObject:
        return FindBranch(question.Netwerk, answer, question.Object);
    }
    return false;
}

} // namespace kelvo
