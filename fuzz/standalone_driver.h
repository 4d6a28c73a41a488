#pragma once

// The plain-program form of the fuzz targets: replays a seed corpus (files and folders given on
// the command line) through LLVMFuzzerTestOneInput and then a fixed number of deterministic
// mutations of those seeds, drawn from a fixed seed; a target chooses how a file becomes a seed
// and how a seed is mutated (by default: its bytes, mutated with the target's own tokens mixed
// in). The same arguments run the same inputs on every machine, however fast: there is no time
// cap (the test's time-out is the safety net), so the verdict is only a crash, a sanitizer
// report or a broken property:
//   <program> [--iterations N] [--seed X] [--save-crash DIR] [--write-seeds DIR] PATH...
// --write-seeds writes each seed as the target takes it (a workbook's .cells source as the .xlsx
// it becomes) into the folder, as seed-N, for a libFuzzer program to start from, and runs
// nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace kelvo::fuzz {

inline std::string ReadFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A number from 0 to n - 1 (0 when n is 0).
inline std::size_t Pick(std::mt19937 &rng, std::size_t n)
{
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

// One to eight changes of the bytes: a bit flipped, a byte inserted, a range deleted or
// duplicated, a token inserted or put in place of the field after a blank, the input cut short.
inline std::string Mutate(std::string s, std::mt19937 &rng, const std::vector<std::string> &Tokens,
                          std::size_t MaxInput)
{
    auto pick = [&rng](std::size_t n) { return Pick(rng, n); };
    const int count = 1 + static_cast<int>(pick(8));
    for (int i = 0; i < count; ++i) {
        const std::size_t at = pick(s.size() + 1);
        switch (pick(8)) {
        case 0: // flip a byte
            if (!s.empty()) {
                s[pick(s.size())] ^= static_cast<char>(1u << pick(8));
            }
            break;
        case 1: // insert a random byte
            s.insert(at, 1, static_cast<char>(pick(256)));
            break;
        case 2: { // delete a range
            const std::size_t len = std::min(s.size() - std::min(at, s.size()), pick(64) + 1);
            s.erase(std::min(at, s.size()), len);
            break;
        }
        case 3: { // duplicate a range
            const std::size_t from = pick(s.size() + 1);
            const std::size_t len = std::min(s.size() - from, pick(512) + 1);
            s.insert(at, s.substr(from, len));
            break;
        }
        case 4: // insert a token
        case 5:
            s.insert(at, Tokens[pick(Tokens.size())]);
            break;
        case 6: { // replace the field at a blank with a token
            const std::size_t blank = s.find(' ', at);
            if (blank != std::string::npos) {
                const std::size_t next = s.find(' ', blank + 1);
                const std::size_t end = next == std::string::npos ? s.size() : next;
                s.replace(blank + 1, end - blank - 1, Tokens[pick(Tokens.size())]);
            }
            break;
        }
        default: // cut the input short
            s.resize(at);
            break;
        }
        if (s.size() > MaxInput) {
            s.resize(MaxInput);
        }
    }
    return s;
}

// How the driver of one target runs.
struct DriverRules {
    // The target's name in the closing lines ("<name> fuzz: ...").
    const char *Name = "";
    // Files in the folders named that are larger than this are no seeds.
    std::size_t MaxInput = 0;
    // One mutation of a seed.
    std::function<std::string(const std::string &, std::mt19937 &)> Mutate;
    // Adds what a file gives to the corpus; when empty, its bytes.
    std::function<void(const std::filesystem::path &, std::vector<std::string> &)> AddSeed;
    // The message when no seed was found (status 2).
    const char *NoSeeds = "no seed files";
};

inline int RunDriver(int argc, char **argv, const DriverRules &rules)
{
    std::uint64_t iterations = 2000;
    std::uint32_t seed = 20240611;
    std::string saveCrash;
    std::string writeSeeds;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--iterations" && i + 1 < argc) {
            iterations = std::stoull(argv[++i]);
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
        } else if (arg == "--save-crash" && i + 1 < argc) {
            saveCrash = argv[++i];
        } else if (arg == "--write-seeds" && i + 1 < argc) {
            writeSeeds = argv[++i];
        } else if (arg.starts_with("--")) {
            std::cerr << rules.Name << " fuzz: unknown option " << arg << "\n";
            return 2;
        } else {
            paths.emplace_back(arg);
        }
    }

    std::vector<std::string> corpus;
    auto add = [&](const std::filesystem::path &file) {
        if (rules.AddSeed) {
            rules.AddSeed(file, corpus);
        } else {
            corpus.push_back(ReadFile(file));
        }
    };
    for (const auto &path : paths) {
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(path)) {
                if (entry.is_regular_file() && entry.file_size() <= rules.MaxInput) {
                    add(entry.path());
                }
            }
        } else if (std::filesystem::is_regular_file(path)) {
            add(path);
        }
    }
    if (corpus.empty()) {
        std::cerr << rules.NoSeeds << "\n";
        return 2;
    }
    if (!writeSeeds.empty()) {
        std::filesystem::create_directories(writeSeeds);
        for (std::size_t n = 0; n < corpus.size(); ++n) {
            std::ofstream out(std::filesystem::path(writeSeeds) / ("seed-" + std::to_string(n)),
                              std::ios::binary);
            out << corpus[n];
            if (!out.flush()) {
                std::cerr << rules.Name << " fuzz: cannot write " << writeSeeds << "\n";
                return 2;
            }
        }
        std::cout << rules.Name << " fuzz: " << corpus.size() << " seeds written\n";
        return 0;
    }

    auto run = [&](const std::string &input) {
        if (!saveCrash.empty()) {
            // Kept until the input has run, so that a crash leaves it behind.
            std::ofstream(std::filesystem::path(saveCrash) / "last-input", std::ios::binary)
                << input;
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.data()), input.size());
    };
    for (const std::string &input : corpus) {
        run(input);
    }

    std::mt19937 rng(seed);
    for (std::uint64_t done = 0; done < iterations; ++done) {
        const std::string &base = corpus[rng() % corpus.size()];
        run(rules.Mutate(base, rng));
    }
    std::cout << rules.Name << " fuzz: " << corpus.size() << " seeds, " << iterations
              << " mutations (seed " << seed << ")\n";
    return 0;
}

// The driver of a target whose seeds are the bytes of the files, mutated with its tokens.
inline int RunStandalone(int argc, char **argv, const char *name,
                         const std::vector<std::string> &tokens, std::size_t maxInput)
{
    DriverRules rules;
    rules.Name = name;
    rules.MaxInput = maxInput;
    rules.Mutate = [&tokens, maxInput](const std::string &s, std::mt19937 &rng) {
        return Mutate(s, rng, tokens, maxInput);
    };
    return RunDriver(argc, argv, rules);
}

} // namespace kelvo::fuzz
