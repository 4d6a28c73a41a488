// kelvo-validation: computes the CIGRE TB 880 reference cases with Kelvo and writes the page
// docs/validation.md, Kelvo's values beside the published ones, to standard output.
//
//   kelvo-validation [--data FOLDER] [--types WORKBOOK] > docs/validation.md
//   kelvo-validation --help | --version
//
// FOLDER holds the locations of the cases (tests/data/validation of the source tree by
// default), WORKBOOK their cable types: by default the workbook the build makes of the source
// tree's tests/data/validation/TB880.csv, whatever FOLDER is; locations elsewhere with types of
// their own need both.
// Exit status 0 when every case was computed, 1 on a problem (a location not read, read with
// messages or not calculated, a cable type unlike the workbook's; the page then lists the
// problems, which also go to standard error; FOLDER not there: said, and no page), 2 on bad
// arguments, 3 when the page could not be written (a full device, a closed standard output).

#include "base/commandline.h"
#include "base/ownedtemp.h"
#include "model/opties.h"
#include "validation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr const char *Usage =
    "Usage: kelvo-validation [--data FOLDER] [--types WORKBOOK]\n"
    "\n"
    "Computes the CIGRE TB 880 reference cases with Kelvo and writes the page\n"
    "docs/validation.md (Kelvo's values beside the published ones) to standard output.\n"
    "\n"
    "  --data FOLDER     the locations of the cases (default: the source tree's\n"
    "                    " KELVO_VALIDATION_DATA ")\n"
    "  --types WORKBOOK  their cable types (default, whatever FOLDER is: the workbook the\n"
    "                    build made of the source tree's TB880.csv,\n"
    "                    " KELVO_VALIDATION_TYPES ")\n"
    "  --help            this text\n"
    "  --version         program and version\n"
    "\n"
    "Exit status: 0 every case computed, 1 a problem (listed on the page and on standard\n"
    "error: a location not read, read with messages or not calculated, a cable type unlike\n"
    "the workbook's; FOLDER not there: said, no page), 2 usage, 3 the page could not be\n"
    "written (the reason follows).\n";

} // namespace

int main(int argc, char **argv)
{
    kelvo::commandline::HoldClosedOutputStreams();
    // A page that grows past the file size limit (ulimit -f) is a write that fails (status 3),
    // not a kill.
    kelvo::RemoveTemporariesOnSignals();
    std::string data = KELVO_VALIDATION_DATA;
    std::string types = KELVO_VALIDATION_TYPES;
    // A bad argument: the problem, then the usage, status 2.
    const auto refuse = [](const std::string &problem) {
        std::fprintf(stderr, "%s\n\n%s", problem.c_str(), Usage);
        return 2;
    };
    // An empty name would stand for the current folder or for no workbook: refused as the other
    // tools refuse it, in this tool's language (English, whatever the locale).
    const auto empty = [&](int at) {
        return refuse("Empty argument (argument " + std::to_string(at) + ").");
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") {
            // Lost (a full device, a closed standard output, a dead pipe), it is status 3.
            return kelvo::commandline::AnswerOnStandardOutput(Usage, "Error writing to",
                                                              "standard output");
        }
        if (arg == "--version") {
            return kelvo::commandline::AnswerOnStandardOutput(
                kelvo::commandline::VersionLine("kelvo-validation", kelvo::AppVersionText) + "\n",
                "Error writing to", "standard output");
        }
        if ((arg == "--data" || arg == "--types") && i + 1 < argc) {
            ++i;
            if (argv[i][0] == '\0') {
                return empty(i);
            }
            (arg == "--data" ? data : types) = argv[i];
            continue;
        }
        if (arg.empty()) {
            return empty(i);
        }
        return refuse(std::string(arg == "--data" || arg == "--types" ? "Missing value of"
                                                                      : "Unknown argument") +
                      ": " + argv[i]);
    }
    // Without the folder of the cases there is nothing to compute: one line says so, rather than
    // every case as a location not found, and no page is written.
    if (std::error_code ec; !std::filesystem::is_directory(data, ec)) {
        std::fprintf(stderr, "No folder of cases: %s (%s).\n", data.c_str(),
                     std::filesystem::exists(data, ec) ? "not a folder" : "not there");
        return 1;
    }
    const kelvo::validation::Validation v = kelvo::validation::ComputeTb880(data, types);
    const std::string page = kelvo::validation::ValidationPage(v);
    errno = 0;
    const bool written = std::fwrite(page.data(), 1, page.size(), stdout) == page.size() &&
                         std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
    if (!written) {
        // The page is lost (a full device, a closed standard output, a pipe closed early while
        // SIGPIPE is ignored): said with the system's reason, never passed as done.
        std::fprintf(stderr, "Error writing to standard output: %s.\n",
                     std::strerror(errno != 0 ? errno : EIO));
        return 3;
    }
    for (const std::string &problem : v.problems) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    return v.problems.empty() ? 0 : 1;
}
