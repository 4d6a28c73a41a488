// libcurl as the transfers load it: by the soname of the library the build found, not older
// than the transfers need, and options it refuses named instead of passed over.

#include "base/curlapi.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace kelvo::curlapi {
namespace {

struct VersionCase {
    const char *text;
    unsigned number;
};

void PrintTo(const VersionCase &c, std::ostream *out)
{
    *out << '"' << c.text << '"';
}

class VersionNumberTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionNumberTest, NumbersAVersionAsLibcurlDoes)
{
    EXPECT_EQ(VersionNumber(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Table, VersionNumberTest,
                         ::testing::Values(VersionCase{"7.85.0", 0x075500},
                                           VersionCase{"7.88.1", 0x075801},
                                           VersionCase{"8.0.0", 0x080000}, VersionCase{"7.85", 0},
                                           VersionCase{"7.85.0.1", 0}, VersionCase{"7.256.0", 0},
                                           VersionCase{"7.x.0", 0}, VersionCase{"", 0},
                                           VersionCase{"-7.85.0", 0}));

TEST(CurlApi, LoadsTheLibraryOfTheBuildNoOlderThanNeeded)
{
    std::string reason;
    ASSERT_TRUE(Load(reason)) << reason;
    EXPECT_EQ(reason, "");
    EXPECT_EQ(std::string(LibraryName()).rfind("libcurl", 0), 0u) << LibraryName();
    EXPECT_GE(VersionNumber(MinimumVersion()), 0x075500u);
    const curl_version_info_data *version = Get().version_info(CURLVERSION_NOW);
    ASSERT_NE(version, nullptr);
    EXPECT_GE(version->version_num, VersionNumber(MinimumVersion())) << version->version;
}

class TransferOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string reason;
        ASSERT_TRUE(Load(reason)) << reason;
        m_curl.reset(Get().easy_init());
        ASSERT_NE(m_curl, nullptr);
    }

    struct Cleanup {
        void operator()(CURL *curl) const { Get().easy_cleanup(curl); }
    };
    std::unique_ptr<CURL, Cleanup> m_curl;
};

TEST_F(TransferOptionsTest, TakenOptionsLeaveNoProblem)
{
    TransferOptions set(m_curl.get());
    set.Set(CURLOPT_URL, "https://example.invalid/")
        .Set(CURLOPT_PROTOCOLS_STR, "http,https")
        .Set(CURLOPT_TIMEOUT, 5L);
    EXPECT_TRUE(set.AllSet());
    EXPECT_EQ(set.Problem(), "");
}

// A value libcurl refuses: the option is named by its name, with libcurl's reason, and stays the
// problem whatever is set after it.
TEST_F(TransferOptionsTest, TheFirstRefusedOptionIsNamed)
{
    TransferOptions set(m_curl.get());
    set.Set(CURLOPT_TIMEOUT, 5L)
        .Set(CURLOPT_PROTOCOLS_STR, "http,nosuchprotocol")
        .Set(CURLOPT_URL, std::string(9'000'000, 'a').c_str());
    EXPECT_FALSE(set.AllSet());
    const std::string problem = set.Problem();
    EXPECT_EQ(problem.rfind("De netwerkbibliotheek (libcurl) weigert de instelling "
                            "CURLOPT_PROTOCOLS_STR: ",
                            0),
              0u)
        << problem;
    EXPECT_GT(problem.size(), std::string("... CURLOPT_PROTOCOLS_STR: ").size());
}

// An option this libcurl does not know at all, as an option newer than the library is to it:
// refused and named by its number.
TEST_F(TransferOptionsTest, AnOptionTheLibraryDoesNotKnowIsRefused)
{
    TransferOptions set(m_curl.get());
    const auto unknown = static_cast<CURLoption>(CURLOPTTYPE_STRINGPOINT + 9999);
    set.Set(unknown, "x");
    EXPECT_FALSE(set.AllSet());
    EXPECT_NE(set.Problem().find(std::to_string(static_cast<int>(unknown)) + ": "),
              std::string::npos)
        << set.Problem();
}

} // namespace
} // namespace kelvo::curlapi
