// The .xls reader in a child process that may crash, spin, hang, flood or fill its memory
// without harm to the program. A test program of its own, so that the optimised build CI makes
// of the programs (the preset "release-strict") builds and runs just these beside them: the
// sanitizers need an address space without limit, so only a build without one tests the memory
// limit.

#include "testfiles.h"
#include "workbook/workbook.h"
#include "workbook/xlsreader.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>

// GCC names the address sanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define KELVO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVO_TEST_ASAN 1
#endif
#endif

namespace kelvo {
namespace {

using testutil::TempDir;

std::string FakeFile(const TempDir &dir, const std::string &mode)
{
    const std::string path = dir.File(mode);
    testutil::WriteFile(path, "xls");
    return path;
}

// Limits that only the misbehaviour a case is about can reach: a child that behaves ends long
// before its processor time or the clock runs out, however slow or loaded the machine.
WorkbookLimits ChildLimits()
{
    WorkbookLimits limits;
    limits.ChildCpuSeconds = 600;
    limits.ChildWallSeconds = 1800;
    limits.ChildMemoryBytes = 256ull << 20;
    limits.ChildOutputBytes = 4ull << 20;
    return limits;
}

TEST(XlsIsolation, EveryMisbehaviourOfTheReaderIsAFailureWithAReason)
{
    TempDir dir;
    const std::pair<std::string, std::string> cases[] = {
        {"error", "Beschadigde xls-werkmap (-17)"},
        {"crash", "vastgelopen (signaal"},
        {"sleep", "duurde te lang"},
        {"flood", "te veel gegevens"},
        {"garbage", "Onverwachte uitvoer"},
        {"badcell", "Onverwachte uitvoer"},
        {"truncated", "gestopt"},
        {"exit7", "gestopt (code 7)"},
        {"unknown", "gestopt (code 65)"},
    };
    for (const auto &[mode, reason] : cases) {
        WorkbookLimits limits = ChildLimits();
        if (mode == "sleep")
            limits.ChildWallSeconds = 1; // waiting uses no processor time: only the clock ends it
        WorkbookResult result = ReadXlsWorkbook(FakeFile(dir, mode), limits, KELVO_FAKE_XLS_HELPER);
        EXPECT_FALSE(result.Ok()) << mode;
        EXPECT_NE(result.Error.find(reason), std::string::npos) << mode << ": " << result.Error;
        // Only a crash is told apart as one; a limit reached or a refusal is none.
        EXPECT_EQ(result.ReaderCrashed, mode == "crash") << mode;
    }
    WorkbookResult good =
        ReadXlsWorkbook(FakeFile(dir, "good"), ChildLimits(), KELVO_FAKE_XLS_HELPER);
    ASSERT_TRUE(good.Ok()) << good.Error;
    EXPECT_EQ(good.Book->SheetName(1), "Kabels");
    EXPECT_DOUBLE_EQ(good.Book->Cell(1, 1, 1).Number, 2.5);
    EXPECT_EQ(good.Book->Cell(1, 2, 3).Text, "NAAM");
}

// A reader that spins is ended by its processor time, whatever the clock shows meanwhile.
TEST(XlsIsolation, TheReaderCannotTakeMoreProcessorTimeThanItsLimit)
{
    TempDir dir;
    WorkbookLimits limits = ChildLimits();
    limits.ChildCpuSeconds = 1;
    WorkbookResult result = ReadXlsWorkbook(FakeFile(dir, "loop"), limits, KELVO_FAKE_XLS_HELPER);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Error, "De leesroutine voor xls-werkmappen gebruikte te veel rekentijd");
}

// Filling its address space takes the reader little processor time, but on a slow machine more
// than a second: its processor time limit is one it cannot reach here.
TEST(XlsIsolation, TheReaderCannotTakeMoreMemoryThanItsLimit)
{
#ifdef KELVO_TEST_ASAN
    GTEST_SKIP() << "the address sanitizer needs an address space without limit";
#endif
    TempDir dir;
    WorkbookResult result =
        ReadXlsWorkbook(FakeFile(dir, "alloc"), ChildLimits(), KELVO_FAKE_XLS_HELPER);
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.Error, "Onvoldoende geheugen");
}

// The budgets of the workbook hold for what the child hands back as well.
TEST(XlsIsolation, BudgetsHoldForTheCellsHandedBack)
{
    WorkbookLimits limits = ChildLimits();
    limits.MaxCells = 1;
    WorkbookResult result =
        ReadXlsWorkbook(std::string(KELVO_TEST_DATA_DIR) + "/typelib/cells.xls", limits);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error.find("te veel cellen"), std::string::npos) << result.Error;
}

// Workbooks that fuzzing found: each makes the reading library crash, and each is an error with
// a reason, the program going on.
TEST(XlsIsolation, WorkbooksThatCrashTheLibraryAreAFailureWithAReason)
{
    const std::filesystem::path folder = std::string(KELVO_TEST_DATA_DIR) + "/workbook";
    int found = 0;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("freexl_crash_"))
            continue;
        ++found;
        WorkbookResult result = OpenWorkbook(entry.path().string(), ChildLimits());
        EXPECT_FALSE(result.Ok()) << name;
        EXPECT_NE(result.Error.find("vastgelopen (signaal"), std::string::npos)
            << name << ": " << result.Error;
        // Told apart from a refusal, so that a fuzz run counts it as a finding.
        EXPECT_TRUE(result.ReaderCrashed) << name;
    }
    EXPECT_GE(found, 3);
}

TEST(XlsIsolation, AMissingReaderIsAFailureWithAReason)
{
    WorkbookResult result = ReadXlsWorkbook(std::string(KELVO_TEST_DATA_DIR) + "/typelib/cells.xls",
                                            {}, "/nonexistent/kelvo-xlsread");
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error.find("ontbreekt"), std::string::npos) << result.Error;
    EXPECT_FALSE(XlsHelperPath().empty());
}

} // namespace
} // namespace kelvo
