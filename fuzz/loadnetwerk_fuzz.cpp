// Fuzz target for reading location files.
//
// LLVMFuzzerTestOneInput reads the bytes as a location file through LoadNetwerkFromBytes, then
// the same lines through the reader of every version, and writes each location read back in
// the current version. Malformed input must give messages, never a crash, a hang or unbounded
// memory. A location that was read is also calculated (temperatures and maximum currents): a
// circuit the calculation reports as calculated must hold finite numbers only. A location read
// also gets the check the location window makes when it opens one: the list of overlapping
// circuits (as many lines as a message box shows).
//
// Locations of many circuits are where the reader and that check once grew quadratic in the
// file: libFuzzer is given a -max_len far above the largest seed (unless the command line sets
// one), and the plain program's mutations also repeat a line of the input many times over.
// Built with libFuzzer (clang, -fsanitize=fuzzer) it is an ordinary fuzz target. Built as a
// plain program (KELVO_FUZZ_STANDALONE) its main replays a seed corpus (files and folders given
// on the command line) and then N deterministic mutations of those seeds, drawn from seed X:
//   kelvo_fuzz_loadnetwerk [--iterations N] [--seed X] [--save-crash DIR] PATH...

#include "base/messageport.h"
#include "locationfile/loadk1.h"
#include "locationfile/loadk24.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/check.h"
#include "model/circuitoverlap.h"
#include "model/free.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "rating/kabel.h"
#include "rating/reken.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kelvo;

// Inputs larger than this are not location files worth fuzzing.
constexpr std::size_t MaxInput = 1 << 20;

// The longest input libFuzzer makes unless told otherwise: room for some thousand circuits.
constexpr std::size_t DefaultMaxLen = 256 << 10;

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

#ifndef KELVO_FUZZ_STANDALONE
// libFuzzer grows its inputs no longer than its largest seed unless -max_len says so: the
// command line gets one that reaches locations of many circuits when it names none.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i) {
        if (std::string_view((*argv)[i]).starts_with("-max_len=")) {
            return 0;
        }
    }
    static std::vector<char *> args;
    static std::string maxLen = "-max_len=" + std::to_string(DefaultMaxLen);
    args.assign(*argv, *argv + *argc);
    args.push_back(maxLen.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}
#endif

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
            TStringList overlapping;
            FindOverlappingCircuits(*netwerk, overlapping,
                                    static_cast<std::size_t>(MessageListLinesPerBox));
            if (overlapping.size() > static_cast<std::size_t>(MessageListLinesPerBox)) {
                std::abort();
            }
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

// A mutation, and now and then one line of the result repeated up to 300 times over: a circuit
// line so repeated gives a location of many circuits at one place.
std::string MutateLocation(const std::string &base, std::mt19937 &rng)
{
    std::string s = kelvo::fuzz::Mutate(base, rng, Tokens, MaxInput);
    if (kelvo::fuzz::Pick(rng, 16) != 0 || s.empty()) {
        return s;
    }
    const std::size_t at = kelvo::fuzz::Pick(rng, s.size());
    const std::size_t start = s.rfind('\n', at) == std::string::npos ? 0 : s.rfind('\n', at) + 1;
    const std::size_t end = std::min(s.find('\n', at), s.size() - 1) + 1;
    const std::string line = s.substr(start, end - start);
    const std::size_t times = 2 + kelvo::fuzz::Pick(rng, 299);
    std::string repeated;
    for (std::size_t i = 0; i < times && repeated.size() + line.size() < MaxInput - s.size(); ++i) {
        repeated += line;
    }
    s.insert(end, repeated);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    kelvo::fuzz::DriverRules rules;
    rules.Name = "loadnetwerk";
    rules.MaxInput = MaxInput;
    rules.Mutate = MutateLocation;
    return kelvo::fuzz::RunDriver(argc, argv, rules);
}

#endif
