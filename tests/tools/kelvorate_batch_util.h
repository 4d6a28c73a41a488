#pragma once

// What the tests of kelvo-rate's batches and output share: a temporary folder of their own with
// copies of the samples, and reading back its CSV and JSON.

#include "base/jsonreader.h"
#include "driver_testutil.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savenetwerk.h"
#include "model/data.h"
#include "model/nieuw.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kelvo::ratetest {

namespace fs = std::filesystem;

using testutil::Lines;
using testutil::Outcome;
using testutil::ReadWholeFile;

inline const std::string Examples = KELVO_EXAMPLES_DIR;
inline const std::string Refused = KELVO_REFUSED_DIR;

// The samples the tests run most: one circuit in the ground, three circuits heating each other,
// a duct bank with a heat source and a measuring point.
inline const std::string Sample = Examples + "/enkel_circuit_in_grond.kln";
inline const std::string Three = Examples + "/drie_circuits_onderlinge_opwarming.kln";
inline const std::string DuctBank = Examples + "/buizenblok_warmtebron_meetpunt.kln";

// The rows of a CSV text (RFC 4180: fields with a comma, quote or line end are quoted, a quote
// in them doubled).
inline std::vector<std::vector<std::string>> CsvRows(const std::string &text)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\n') {
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

inline const JsonValue *Member(const JsonValue &object, const std::string &name)
{
    for (const JsonMember &m : object.Members) {
        if (m.Name == name) {
            return &m.Value;
        }
    }
    return nullptr;
}

// The member's number, or NaN when it is missing or no number.
inline double NumberOf(const JsonValue &object, const std::string &name)
{
    const JsonValue *v = Member(object, name);
    return v != nullptr && v->Type == JsonValue::Kind::Number
               ? std::strtod(v->Text.c_str(), nullptr)
               : std::nan("");
}

class KelvoRateBatchTest : public testutil::DriverTest {
protected:
    KelvoRateBatchTest() : DriverTest("kelvo_rate_batch_") {}

    Outcome Rate(const std::vector<std::string> &args, const std::vector<std::string> &env = {})
    {
        return RunDriver(KELVO_RATE_EXE, args, env);
    }

    // kelvo-rate run by bash after the shell commands given (for a redirection, a limit or a
    // signal ignored): "$0" is the program, "$@" its arguments.
    Outcome Shell(const std::string &commands, const std::vector<std::string> &args,
                  const std::vector<std::string> &env = {})
    {
        std::vector<std::string> all{"-c", commands, KELVO_RATE_EXE};
        all.insert(all.end(), args.begin(), args.end());
        return RunDriver("/bin/bash", all, env);
    }

    // A name in the temporary folder, and a file written there.
    std::string Path(const std::string &name) const { return (m_dir / name).string(); }
    void Write(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }

    // A copy of a file under a name in the temporary folder (sub-folders made).
    std::string Copy(const std::string &from, const std::string &name)
    {
        const fs::path to = m_dir / name;
        fs::create_directories(to.parent_path());
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        return to.string();
    }

    // The first sample with its circuit renamed, saved under a name in the temporary folder.
    std::string Renamed(const std::string &circuitName, const std::string &name)
    {
        auto netwerk = NieuwNetwerk();
        TStringList messages;
        EXPECT_EQ(LoadNetwerk(*netwerk, Examples + "/enkel_circuit_in_grond.kln", messages),
                  lnGelezen);
        for (const auto &tak : netwerk->TakLijst) {
            if (auto *c = dynamic_cast<TCircuit *>(tak.get())) {
                c->Naam = circuitName;
            }
        }
        const std::string file = (m_dir / name).string();
        EXPECT_TRUE(SaveNetwerk(*netwerk, file, FormatK24, true));
        return file;
    }

    // Copies of the samples and of refused locations, `rounds` times over, in a folder.
    std::string ManyLocations(int rounds)
    {
        std::vector<std::string> sources;
        for (const auto &entry : fs::directory_iterator(Examples)) {
            if (entry.path().extension() == ".kln") {
                sources.push_back(entry.path().string());
            }
        }
        sources.push_back(Refused + "/negative_frequency.kln");
        sources.push_back(Refused + "/drying_isotherm_above_maximum.kln");
        for (int round = 0; round < rounds; ++round) {
            for (const std::string &source : sources) {
                Copy(source,
                     "many/" + std::to_string(round) + "_" + fs::path(source).filename().string());
            }
        }
        return (m_dir / "many").string();
    }
};

} // namespace kelvo::ratetest
