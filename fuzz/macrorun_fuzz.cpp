// Fuzz target for running macros of text objects and for the expression evaluator. The lines
// of a text object come from other people's locations and run whenever labels are built:
// arbitrary input must give messages, never a crash, a hang or unbounded memory. The runs use
// a clock that moves on with every reading, so the time limit of a text macro ends every run
// after a bounded number of lines.

#include "macro/macrocontext.h"
#include "macro/macroeval.h"
#include "macro/macrorun.h"
#include "macro/macrostatements.h"
#include "model/free.h"
#include "model/nieuw.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kelvo;

constexpr std::size_t MaxInput = 1 << 16;

void Require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// A location with a sheet, two circuits, a line and a selection.
std::unique_ptr<TNetwerk> SmallLocation()
{
    auto netwerk = NieuwNetwerk();
    auto sheet = CreateSheet(netwerk.get());
    sheet->Naam = "Blad 1";
    TSheet *s = sheet.get();
    netwerk->SheetLijst.push_back(std::move(sheet));
    auto selectie = CreateSelectie();
    selectie->Naam = "Alle";
    for (const char *naam : {"K1", "K2"}) {
        auto c = CreateCircuit(netwerk.get());
        c->Naam = naam;
        c->Stroom = 100;
        AddTakPresentatie(*c, s);
        selectie->ZelmarObjecten.push_back(c.get());
        netwerk->TakLijst.push_back(std::move(c));
    }
    auto l = CreateVerbinding(netwerk.get());
    l->Naam = "L1";
    AddTakPresentatie(*l, s);
    netwerk->TakLijst.push_back(std::move(l));
    netwerk->SelectieLijst.push_back(std::move(selectie));
    return netwerk;
}

struct SteppingClock {
    std::chrono::steady_clock::time_point now{};
    std::chrono::steady_clock::time_point operator()()
    {
        now += std::chrono::milliseconds(10);
        return now;
    }
};

void CheckValue(const TTypedValue &v)
{
    Require(v.ValueType != vReal || std::isfinite(v.Real));
    Require(v.Txt.size() <= 4 * MaxMacroTextLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > MaxInput) {
        return 0;
    }
    TStringList lines;
    DecodeMacroText(std::string_view(reinterpret_cast<const char *>(data), size), lines);
    auto netwerk = SmallLocation();

    MacroHost host;
    host.Random.seed(1);
    host.Clock = SteppingClock{};
    TMacroResultColour colour;
    TStringList labels;
    TStringList check;
    TStringList run;
    IsMacroText(lines);
    RunTextMacro(lines, *netwerk, netwerk->SheetLijst.front().get(), bTemp,
                 DefaultCalculationOptions(), colour, labels, check, run, &host);
    Require(!host.Running);
    for (const std::string &label : labels) {
        Require(label.size() <= 4 * MaxMacroTextLength);
    }

    // Every line and every parameter as an expression, with a few variables about.
    MacroContext context(host);
    context.Netwerk = netwerk.get();
    std::int32_t err = 0;
    SetMacroVariable(context.Variables, "x", opSet, TTypedValue::Number(2.5), err);
    SetMacroVariable(context.Variables, "s", opSet, TTypedValue::Text("K1"), err);
    SetMacroVariable(context.Variables, "c", opSet,
                     TTypedValue::Object(netwerk->TakLijst.front().get()), err);
    std::vector<std::string> params;
    for (const std::string &line : lines) {
        TTypedValue value;
        EvaluateMacroExpression(context, line, value, err);
        CheckValue(value);
        Require(context.EvaluationDepth == 0);
        std::uint8_t code = 0;
        ParseMacroStatement(line, code, params, err);
        for (const std::string &p : params) {
            TTypedValue v;
            EvaluateMacroExpression(context, p, v, err);
            CheckValue(v);
            Require(context.EvaluationDepth == 0);
        }
    }
    context.Release();
    ClearNetwerk(*netwerk);
    return 0;
}

#ifdef KELVO_FUZZ_STANDALONE
#include "macro_fuzz_driver.h"

int main(int argc, char **argv)
{
    return kelvo::fuzz::RunMacroStandalone(argc, argv, "macrorun", MaxInput);
}
#endif
