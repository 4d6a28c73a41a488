// Running out of memory while a location is read, at every allocation of the read in turn (this
// program's operator new fails the one asked for): the read says so and keeps nothing, or it
// reads the location whole. A circuit never goes missing as holding an invalid value.

#include "failingallocation.h"
#include "load_testutil.h"
#include "locationfile/loadnetwerk.h"
#include "model/nieuw.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace kelvo {
namespace {

struct Read {
    std::int32_t Result = -1;
    TStringList Messages;
    std::size_t Objects = 0;
};

// Reads the bytes (or the file of that name), the allocation after the first `allowed` failing
// when `allowed` is given; `failed` tells whether it did.
Read ReadWith(const std::string &bytes, const std::string &file, bool fromFile,
              std::uint64_t allowed, bool failAny, bool &failed)
{
    Read r;
    auto net = NieuwNetwerk();
    if (failAny) {
        testalloc::FailAllocationAfterOnThisThread(allowed);
    }
    r.Result = fromFile ? LoadNetwerk(*net, file, r.Messages)
                        : LoadNetwerkFromBytes(*net, bytes, file, r.Messages);
    failed = failAny && testalloc::AllocationFailed();
    testalloc::FailNoAllocationOnThisThread();
    r.Objects = net->TakLijst.size() + net->SheetLijst.size() + net->TekstLijst.size() +
                net->BuisbankLijst.size() + net->LegendaLijst.size();
    return r;
}

TEST(ReadingOutOfMemory, EveryFailedAllocationIsSaidAsSuch)
{
    struct Case {
        std::string file;
        bool fromFile;
    };
    const Case cases[] = {
        // The current version with a duct bank, a heat source and a measuring point.
        {std::string(KELVO_EXAMPLES_DIR) + "/buizenblok_warmtebron_meetpunt.kln", false},
        {std::string(KELVO_EXAMPLES_DIR) + "/drie_circuits_onderlinge_opwarming.kln", true},
        // The oldest version, one value a line.
        {loadtest::Fixture("v1/variant9_full.kln"), false},
        {loadtest::Fixture("v1/variant5_two_circuits.kln"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = loadtest::ReadBytes(c.file);
        bool failed = false;
        const Read whole = ReadWith(bytes, c.file, c.fromFile, 0, false, failed);
        ASSERT_NE(whole.Result, lnNietGelezen);
        ASSERT_GT(whole.Objects, 0u);
        const std::string outOfMemory = "Onvoldoende geheugen bij het lezen van " + c.file + ".";
        std::uint64_t allowed = 0;
        for (;; ++allowed) {
            const Read r = ReadWith(bytes, c.file, c.fromFile, allowed, true, failed);
            if (!failed) {
                // More allocations allowed than the read makes.
                EXPECT_EQ(r.Result, whole.Result);
                EXPECT_EQ(r.Messages, whole.Messages);
                EXPECT_EQ(r.Objects, whole.Objects);
                break;
            }
            // Said as such after what the read said before it ran out.
            std::string all;
            for (const std::string &m : r.Messages) {
                all += m + "\n";
            }
            const bool said = r.Result == lnNietGelezen && !r.Messages.empty() &&
                              r.Messages.back() == outOfMemory &&
                              all.find("ongeldige waarde") == std::string::npos;
            const bool read = r.Result == whole.Result && r.Messages == whole.Messages &&
                              r.Objects == whole.Objects;
            if (!said && !read) {
                ADD_FAILURE() << "allocation " << allowed << ": result " << r.Result << ", " << all;
                break;
            }
        }
        EXPECT_GT(allowed, 20u);
    }
}

} // namespace
} // namespace kelvo
