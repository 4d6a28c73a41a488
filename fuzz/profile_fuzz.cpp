// Fuzz target for the profile of kelvo-rate's daily cycle (one percentage per line).
//
// LLVMFuzzerTestOneInput parses the bytes as a profile file. Any input gives a profile or a
// reason: a profile of at most 168 hours, each a whole percentage of 0 or more, the hours after
// the last line 0; a refusal with a reason that names the file. Never a crash, an exception or a
// hang.
//
// Built with libFuzzer it is an ordinary fuzz target; built as a plain program
// (KELVO_FUZZ_STANDALONE) it replays the seeds and a bounded number of mutations of them:
//   kelvo_fuzz_profile [--iterations N] [--seed X] [--save-crash DIR] PATH...

#include "base/localesettings.h"
#include "ratestudy.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace kelvo;

// A profile's file holds some kilobytes; kelvo-rate refuses one beyond 1 MiB unread.
constexpr std::size_t MaxInput = 1 << 20;

std::size_t CountLines(std::string_view bytes)
{
    std::size_t lines = 0;
    for (std::size_t pos = 0; pos < bytes.size(); ++lines) {
        const std::size_t end = bytes.find('\n', pos);
        pos = end == std::string_view::npos ? bytes.size() : end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > MaxInput) {
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // Both decimal separators, as kelvo-rate runs under any locale.
    for (const char separator : {'.', ','}) {
        const ScopedLocaleSettings locale{WithDecimalSeparator(separator)};
        std::string problem;
        const auto profile = ratestudy::ParseProfile(bytes, "profiel.txt", problem);
        if (!profile) {
            if (problem.find("profiel.txt") == std::string::npos) {
                std::abort();
            }
            continue;
        }
        if (!problem.empty()) {
            std::abort();
        }
        const std::size_t lines = CountLines(bytes);
        for (std::size_t hour = 0; hour < profile->size(); ++hour) {
            const double value = (*profile)[hour];
            if (!(value >= 0.0) || std::isinf(value) || value != std::round(value) ||
                (hour >= lines && value != 0.0)) {
                std::abort();
            }
        }
    }
    return 0;
}

#ifdef KELVO_FUZZ_STANDALONE

#include "standalone_driver.h"

#include <vector>

namespace {

const std::vector<std::string> Tokens{
    "\n",    "\r\n", "\r",    " ",     "\t",           "0",        "100",  "12,6",
    "40.4",  "-1",   "1e308", "1e309", "nan",          "inf",      "0x10", "+5",
    "1.5.5", ",5",   "5,",    "1 000", "\xEF\xBB\xBF", "\xC3\xA9", "\xFF", "%",
};

} // namespace

int main(int argc, char **argv)
{
    return kelvo::fuzz::RunStandalone(argc, argv, "profile", Tokens, MaxInput);
}

#endif
