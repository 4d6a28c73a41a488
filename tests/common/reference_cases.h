#pragma once

// The tables of end-to-end cases under tests/data/rating: reference_cases.csv (values computed
// independently of the program, one row per checked quantity, inputs in reference/) and
// refused_cases.csv (locations that must be refused or that once came out wrong, inputs in
// refused/). Lines beginning with "#" are comments; the first other line names the columns.

#include <fstream>
#include <string>
#include <vector>

namespace kelvo::reference {

inline std::string DataDir()
{
    return std::string(KELVO_TEST_DATA_DIR) + "/rating";
}

// The fields of one line of comma-separated values; a field in double quotes may hold commas.
inline std::vector<std::string> SplitCsvLine(const std::string &line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// The data lines of a table, without comments and the line of column names.
inline std::vector<std::vector<std::string>> ReadTable(const std::string &path)
{
    std::ifstream in(path);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        rows.push_back(SplitCsvLine(line));
    }
    return rows;
}

struct ReferenceRow {
    std::string file;     // location file in reference/
    std::string circuit;  // circuit name
    std::string mode;     // "temperatures" or "max-current"
    std::string quantity; // as the driver names its column: "Current_runtime", "ThetaCond[0]", ...
    double expected = 0.0;
    double tolerance = 0.0; // absolute
};

inline std::vector<ReferenceRow> ReferenceRows()
{
    std::vector<ReferenceRow> rows;
    for (const auto &f : ReadTable(DataDir() + "/reference_cases.csv")) {
        if (f.size() == 6) {
            rows.push_back({f[0], f[1], f[2], f[3], std::stod(f[4]), std::stod(f[5])});
        }
    }
    return rows;
}

struct RefusedCase {
    std::string file;    // location file in refused/
    std::string mode;    // "temperatures" or "max-current"
    bool ok = false;     // the calculation succeeds
    std::string warning; // the reader's warning line, or empty
    std::string
        message;     // the calculation's messages, or empty; "\n" (two characters) between lines
    std::string run; // what else the run says (its warning lines), or empty; "\n" between lines

    // The calculation's messages one by one: the solver's, then those naming the circuits left
    // without a result because of it.
    std::vector<std::string> Messages() const { return Lines(message); }
    // The run's warning lines one by one.
    std::vector<std::string> RunWarnings() const { return Lines(run); }

private:
    static std::vector<std::string> Lines(const std::string &text)
    {
        std::vector<std::string> lines;
        if (text.empty()) {
            return lines;
        }
        std::size_t start = 0;
        for (std::size_t at; (at = text.find("\\n", start)) != std::string::npos; start = at + 2) {
            lines.push_back(text.substr(start, at - start));
        }
        lines.push_back(text.substr(start));
        return lines;
    }
};

inline std::vector<RefusedCase> RefusedCases()
{
    std::vector<RefusedCase> cases;
    for (const auto &f : ReadTable(DataDir() + "/refused_cases.csv")) {
        if (f.size() == 5 || f.size() == 6) {
            cases.push_back({f[0], f[1], f[2] == "ok", f[3], f[4], f.size() == 6 ? f[5] : ""});
        }
    }
    return cases;
}

} // namespace kelvo::reference
