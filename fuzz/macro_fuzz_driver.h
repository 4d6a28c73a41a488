/*
 * Replays macro seeds and bounded mutations of them without libFuzzer. RunMacroStandalone fills a
 * DriverRules and hands it to RunDriver, which loads the seeds, runs each one and then calls back
 * into MutateMacro for every further input. All random draws come from the one generator RunDriver
 * passes in, so adding, dropping or reordering a draw or a token changes the inputs a given seed
 * yields.
 */
#pragma once

// The plain-program driver of the macro fuzz targets: the common driver with the macro tokens
// and a mutation of its own (no field replacement, shorter ranges); a fixed number of mutations:
//   <program> [--iterations N] [--seed X] [--save-crash DIR] PATH...

#include "standalone_driver.h"

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace kelvo::fuzz {

// Fragments of macro lines that the parser, the checker and the evaluator treat specially.
inline const std::vector<std::string> &MacroTokens()
{
    // Each entry is equally likely to be drawn, so ")", listed twice, comes up twice as often as
    // "(".
    static const std::vector<std::string> tokens{
        "SET(",
        "ADD(",
        "IF(",
        "ELSE",
        "END",
        "WHILE(",
        "REPEAT",
        "UNTIL(",
        "LOOP(",
        "FOR(",
        "CALL(",
        "TEXT(",
        "DEBUG(",
        "PROCEDURE(",
        "WRITE(",
        "(*",
        "*)",
        "//",
        "'",
        "''",
        "(",
        ")",
        ")",
        "[",
        "]",
        ",",
        ":",
        ":5",
        ":0:2",
        ".",
        ";",
        " ",
        "\t",
        "\r",
        "\n",
        "\r\n",
        "=",
        "<>",
        "<=",
        "=>",
        "TRUE",
        "NIL",
        "1E308",
        "1E400",
        "-0",
        "2147483648",
        "1,5",
        "0x10",
        "INF",
        "NAN",
        "CIRCUIT",
        "('K1')",
        ".CURRENT",
        "Location.",
        "SUM(",
        "QUOTIENT(",
        "MAX(",
        "CELL(",
        "CHR(",
        "MIDSTR(",
        "LN(",
        "SQRT(-1)",
        "x",
        "Total",
        "\xEF\xBB\xBF",
        "\xC3\xA9",
        "\xFF",
        "\x00",
        "999999999999",
        "-1",
        "300",
    };
    return tokens;
}

inline std::string MutateMacro(std::string s, std::mt19937 &rng, std::size_t maxInput)
{
    const auto &tokens = MacroTokens();
    auto pick = [&rng](std::size_t n) { return Pick(rng, n); };
    const int count = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < count; ++i) {
        // May equal s.size(), which makes the inserts below append.
        const std::size_t at = pick(s.size() + 1);
        switch (pick(7)) {
        case 0:
            // Pick gives 0 for an empty range, so without this test the flip would hit the
            // string's terminator.
            if (!s.empty()) {
                s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
            }
            break;
        case 1:
            s.insert(at, 1, static_cast<char>(pick(256)));
            break;
        case 2: {
            // Clipped to what is left: with 10 bytes, at 8 and a drawn length of 20, 2 bytes go;
            // at the end, none.
            const std::size_t len = std::min(s.size() - std::min(at, s.size()), pick(32) + 1);
            s.erase(std::min(at, s.size()), len);
            break;
        }
        case 3: {
            const std::size_t from = pick(s.size() + 1);
            const std::size_t len = std::min(s.size() - from, pick(256) + 1);
            // substr copies the range first, so inserting into the same string cannot disturb it.
            s.insert(at, s.substr(from, len));
            break;
        }
        case 4:
        case 5:
            s.insert(at, tokens[pick(tokens.size())]);
            break;
        default:
            s.resize(at);
            break;
        }
        // Capped after every change, as the macro targets return at once on longer input and such
        // a run would test nothing.
        if (s.size() > maxInput) {
            s.resize(maxInput);
        }
    }
    return s;
}

inline int RunMacroStandalone(int argc, char **argv, const char *name, std::size_t maxInput)
{
    DriverRules rules;
    rules.Name = name;
    rules.MaxInput = maxInput;
    // AddSeed stays unset, so each file's bytes become one seed.
    rules.Mutate = [maxInput](const std::string &s, std::mt19937 &rng) {
        return MutateMacro(s, rng, maxInput);
    };
    return RunDriver(argc, argv, rules);
}

} // namespace kelvo::fuzz
