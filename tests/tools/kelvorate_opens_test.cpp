// kelvo-rate reads each location file with one open: a location as users draw them (smaller
// than the 64 KiB looked at for the version line) is opened once in a run, alone and in a batch
// on one worker and on several, whatever else the run checks of its inputs and outputs.

#include "fileopens.h"
#include "kelvorate_batch_util.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kelvo {
namespace {

using namespace ratetest;

TEST_F(KelvoRateBatchTest, EachLocationFileIsOpenedOnce)
{
    const std::vector<std::string> files{
        Copy(Examples + "/enkel_circuit_in_grond.kln", "a.kln"),
        Copy(Examples + "/buizenblok_warmtebron_meetpunt.kln", "b.kln"),
        Copy(Examples + "/drie_circuits_onderlinge_opwarming.kln", "c.kln")};
    struct Run {
        const char *what;
        std::vector<std::string> args;
        std::size_t locations; // the first this many files are read
    };
    const Run runs[] = {
        {"one location, the table", {files[0]}, 1},
        {"one location as JSON", {"--format", "json", files[0]}, 1},
        {"one location with -o", {"-o", (m_dir / "out.tsv").string(), files[0]}, 1},
        {"a batch on one worker", {"-j", "1", "--format", "csv", files[0], files[1], files[2]}, 3},
        {"a batch on three workers", {"-j", "3", files[0], files[1], files[2]}, 3},
        {"a folder", {"-j", "2", "--max-current", m_dir.string()}, 3},
    };
    for (const Run &run : runs) {
        SCOPED_TRACE(run.what);
        std::vector<std::unique_ptr<testutil::FileOpens>> opens;
        for (const std::string &file : files) {
            opens.push_back(std::make_unique<testutil::FileOpens>(file));
            if (!opens.back()->Watching()) {
                GTEST_SKIP() << "the file's notifications cannot be had here (inotify)";
            }
        }
        const Outcome r = Rate(run.args);
        EXPECT_EQ(r.status, 0) << r.err;
        for (std::size_t i = 0; i < files.size(); ++i) {
            EXPECT_EQ(opens[i]->Count(), i < run.locations ? 1 : 0) << files[i];
        }
    }
}

} // namespace
} // namespace kelvo
