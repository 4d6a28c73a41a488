// Fuzz target for reading location files.
//
// LLVMFuzzerTestOneInput reads the bytes as a location file through LoadNetwerkFromBytes, then
// the same lines through the reader of every version, and writes each location read back in
// the current version. Malformed input must give messages, never a crash, a hang or unbounded
// memory. A location that was read is also calculated (temperatures and maximum currents): a
// circuit the calculation reports as calculated must hold finite numbers only.
//
// Built with libFuzzer (clang, -fsanitize=fuzzer) it is an ordinary fuzz target. Built as a
// plain program (KELVO_FUZZ_STANDALONE) its main replays a seed corpus (files and folders given
// on the command line) and then N deterministic mutations of those seeds, drawn from seed X:
//   kelvo_fuzz_loadnetwerk [--iterations N] [--seed X] [--save-crash DIR] PATH...

#include "locationfile/loadk1.h"
#include "locationfile/loadk24.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace kelvo;

// Inputs larger than this are not location files worth fuzzing.
constexpr std::size_t MaxInput = 1 << 20;

void WriteBack(const TNetwerk &netwerk)
{
    std::string out;
    WriteNetwerkK24(netwerk, out);
}

// Both calculations of the location; every circuit with results (the calculation succeeded for
// it) holds finite numbers only.
void CalculateAndCheck(TNetwerk &netwerk)
{
    if (!GlobalOptions) {
        CreateDefaultOptions();
    }
    SolverContext context;
    for (const bool maxCurrent : {false, true}) {
        TStringList errors;
        TStringList warnings;
        if (maxCurrent) {
            CalculateMaxCurrents(context, netwerk, nullptr, 0, GlobalOptions->Calc, errors,
                                 warnings);
        } else {
            CalculateTemperatures(context, netwerk, nullptr, 0, GlobalOptions->Calc, errors,
                                  warnings, false);
        }
        for (const TCircuit *circuit : netwerk.Omgeving->CircuitList) {
            if (circuit->Results != nullptr && !HasOnlyFiniteResults(*circuit)) {
                std::abort();
            }
        }
    }
}

void ReadAsEveryVersion(const TStringList &lines)
{
    for (int v = 0; v <= 5; ++v) {
        auto netwerk = NieuwNetwerk();
        TStringList messages;
        bool problems = false;
        if (v == 0) {
            LoadNetwerkK1(lines, *netwerk, messages, problems);
        } else {
            LoadNetwerkK2(static_cast<K2Versie>(v - 1), lines, *netwerk, messages, problems);
        }
        WriteBack(*netwerk);
        ClearNetwerk(*netwerk);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > MaxInput) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    {
        auto netwerk = NieuwNetwerk();
        TStringList messages;
        TStringList warnings;
        const std::int32_t result = LoadNetwerkFromBytes(*netwerk, bytes, "", messages, warnings);
        if (result < 0 || result > 2 || (result == 0 && !messages.empty())) {
            std::abort();
        }
        WriteBack(*netwerk);
        if (result != lnNietGelezen) {
            CalculateAndCheck(*netwerk);
        }
        ClearNetwerk(*netwerk);
    }
    TStringList lines;
    if (DecodeFileLines(lines, bytes, false)) {
        ReadAsEveryVersion(lines);
    }
    return 0;
}

#ifdef KELVO_FUZZ_STANDALONE

#include "standalone_driver.h"

namespace {

// Fragments that the readers treat specially.
const std::vector<std::string> Tokens{
    "K2.4",
    "K2.0",
    "K2.3A",
    "NETWORK",
    "[VERSION 8.0]",
    "[CIRCUIT]",
    "[SHEET]",
    "[TEXT]",
    "[LEGEND]",
    "[DUCTBANK]",
    "[SELECTION]",
    "[PROFILE]",
    "[WEEK]",
    "[PROPERTIES]",
    "[COMMENT]",
    "[ENVIRONMENT]",
    "[LOADGROWTH]",
    "[]",
    "#1 ",
    "#2 ",
    "#3 ",
    "#4 ",
    "#8 ",
    "#9 ",
    "#10 ",
    "'",
    "\"",
    "[",
    "]",
    "\t",
    "\r",
    "\n",
    "\r\n",
    " ",
    "$FFFFFFFF",
    "$80000000",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-3456",
    "3456",
    "0",
    "-1",
    "1E308",
    "-1E308",
    "1E-320",
    "NaN",
    "inf",
    ",",
    ".",
    "True",
    "WAAR",
    "\x14",
    "\xEF\xBB\xBF",
    "\xC3\xA9",
    "\xFF",
    "K0",
    "K199999",
    "X1",
    "[[]",
    "=",
    "Date=",
    "History=",
    "logo.bmp",
    "../x.bmp",
    "*",
    "100000",
    "99999999",
    "1,5",
    "caGroups",
    "lSolar",
    "imHTPE",
};

} // namespace

int main(int argc, char **argv)
{
    return kelvo::fuzz::RunStandalone(argc, argv, "loadnetwerk", Tokens, MaxInput);
}

#endif
