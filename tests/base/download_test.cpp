/*
 * Checks that a download arrives as a whole file in the cache folder, and that a failed, stalled
 * or cancelled one gives a reason and leaves no partial file. The fixture points XDG_CACHE_HOME at
 * a temporary folder during a test, and a local web server gives the answers a test has set for
 * its paths. A test sets its answers first, then calls DownloadToCacheFile, then looks at the
 * returned path, the error text and the names in the cache folder. The tests without the fixture
 * cover the redirect rule and ReadUrlStart, which hand back text instead of a file.
 */
#include "base/download.h"
#include "testfiles.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using testutil::LocalWebServer;
using testutil::TempDir;

// GoogleTest makes a new fixture object for every test, so no cached file or server answer passes
// from one test to the next.
class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char *old = std::getenv("XDG_CACHE_HOME");
        // The value is copied because the setenv below may invalidate the pointer that getenv
        // returned. The optional keeps a variable that was unset apart from one that was set but
        // empty.
        m_oldCache = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("XDG_CACHE_HOME", m_dir.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_oldCache)
            ::setenv("XDG_CACHE_HOME", m_oldCache->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
    }

    // Every file in the cache folder.
    std::vector<std::string> CacheFiles() const
    {
        std::vector<std::string> files;
        std::error_code ec;
        // With the error code a cache folder that does not exist yet gives an empty list instead
        // of an exception, which the tests that download nothing rely on.
        for (const auto &e : std::filesystem::directory_iterator(CacheFolder(), ec))
            files.push_back(e.path().filename().string());
        return files;
    }

    TempDir m_dir;
    std::optional<std::string> m_oldCache;
    LocalWebServer m_server;
};

TEST_F(DownloadTest, CacheFolderFollowsTheEnvironment)
{
    EXPECT_EQ(CacheFolder(), m_dir.Path().string() + "/kelvo");
    ::unsetenv("XDG_CACHE_HOME");
    // HOME may be unset, and a std::string must not be built from a null pointer. Without a home
    // folder the fallback is not checked.
    std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    if (!home.empty()) {
        EXPECT_EQ(CacheFolder(), home + "/.cache/kelvo");
    }
}

TEST_F(DownloadTest, LocalPathsAreUsedAsTheyStand)
{
    // The spaces in the name make the file address below need its %20 decoded before the file can
    // be found.
    std::string file = m_dir.File("Kabels op schijf.xlsx");
    testutil::WriteFile(file, "data");
    std::string local;
    std::string error;
    ASSERT_TRUE(DownloadToCacheFile(file, local, error)) << error;
    EXPECT_EQ(local, file);
    ASSERT_TRUE(DownloadToCacheFile(
        "file://" + m_dir.Path().string() + "/Kabels%20op%20schijf.xlsx", local, error))
        << error;
    EXPECT_EQ(local, file);

    // local still holds the path of the success above, so the check that it is empty shows that a
    // failure clears it.
    EXPECT_FALSE(DownloadToCacheFile(m_dir.File("missing.xlsx"), local, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(local.empty());
    EXPECT_FALSE(DownloadToCacheFile(m_dir.Path().string(), local, error));
    EXPECT_FALSE(DownloadToCacheFile("", local, error));
    // Neither the local files nor the failures put anything in the cache: a local path is handed
    // back, not copied.
    EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(DownloadTest, DownloadsIntoTheCacheAndFollowsRedirects)
{
    std::string body(100000, 'k');
    // A first byte unlike the rest makes a body that was shifted or joined wrongly differ from the
    // right one, even at the same length.
    body[0] = 'P';
    m_server.Set("/lib/Kabels.xlsx", {200, body, ""});
    m_server.Set("/moved", {302, "", "/lib/Kabels.xlsx"});

    for (const char *path : {"/lib/Kabels.xlsx", "/moved"}) {
        std::string local;
        std::string error;
        ASSERT_TRUE(DownloadToCacheFile(m_server.Url(path), local, error)) << path << error;
        // rfind with position 0 can match only at the start, so this asks whether the path begins
        // with the cache folder.
        EXPECT_EQ(local.rfind(CacheFolder() + "/", 0), 0u) << local;
        EXPECT_EQ(testutil::ReadFile(local), body) << path;
    }
    // One file per address, no temporary files left behind.
    std::vector<std::string> files = CacheFiles();
    // Both addresses end at the same content but give two files: the cached name follows the
    // address asked for, not the one redirected to.
    EXPECT_EQ(files.size(), 2u);
    for (const std::string &f : files)
        EXPECT_EQ(f.find(".part"), std::string::npos) << f;
}

// A transfer from an encrypted address may be redirected only to an encrypted one; any other
// keeps the protocols it may use.
TEST(RedirectProtocolsFor, NoRedirectFromHttpsToAWeakerScheme)
{
    const struct {
        const char *Url;
        const char *Protocols;
        const char *Allowed;
    } cases[] = {
        {"https://bedrijf.example/Kelvo.set", "http,https,ftp", "https"},
        {"HTTPS://bedrijf.example/Kabels.xlsx", "http,https,ftp", "https"},
        {"Https://bedrijf.example/", "http,https", "https"},
        {"http://bedrijf.example/Kelvo.set", "http,https,ftp", "http,https,ftp"},
        {"ftp://bedrijf.example/Kabels.xlsx", "http,https,ftp", "http,https,ftp"},
        {"http://https:/", "http,https", "http,https"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RedirectProtocolsFor(c.Url, c.Protocols), c.Allowed) << c.Url;
}

TEST_F(DownloadTest, FailuresGiveAReasonAndLeaveNoPartialFile)
{
    m_server.Set("/error", {500, "server error page", ""});
    m_server.Set("/gone", {200, std::string(5000, 'x'), ""});
    m_server.Set("/big", {200, std::string(5000, 'x'), ""});
    m_server.Set("/loop", {302, "", "/loop"});

    // The default time limits: none of these answers waits for one.
    DownloadOptions small;
    // The limit lies below the 5000 bytes that /big sends, so that answer must fail although its
    // status is 200.
    small.MaxBytes = 4000;

    struct Case {
        std::string Url;
        std::string ReasonPart;
    };
    const std::vector<Case> cases = {
        {m_server.Url("/missing"), "De server heeft dit bestand niet (HTTP-fout 404)"},
        {m_server.Url("/error"), "De server meldt een fout (HTTP-fout 500)"},
        {m_server.Url("/gone"), ""},
        {m_server.Url("/big"), "te groot"},
        {m_server.Url("/loop"), ""},
        {"http://127.0.0.1:1/Kabels.xlsx", "De server weigert de verbinding"},
        // An address longer than libcurl takes: the option it refuses is named, no transfer.
        {"http://127.0.0.1:1/" + std::string(9'000'000, 'a'), "CURLOPT_URL"},
    };
    for (const Case &c : cases) {
        // The outputs start with values a failure must not leave, so the checks below pass only if
        // the call itself clears local and resets timedOut.
        std::string local = "stale";
        std::string error;
        bool timedOut = true;
        EXPECT_FALSE(DownloadToCacheFile(c.Url, local, error, small, &timedOut)) << c.Url;
        EXPECT_FALSE(timedOut) << c.Url;
        EXPECT_TRUE(local.empty()) << c.Url;
        EXPECT_FALSE(error.empty()) << c.Url;
        EXPECT_NE(error.find(c.ReasonPart), std::string::npos) << c.Url << ": " << error;
    }
    // One check after the loop is enough, since no case succeeds and a file left by any of them
    // would still be there.
    EXPECT_TRUE(CacheFiles().empty());
}

// A server that sends nothing after its headers: only the stall limit can end the download.
TEST_F(DownloadTest, AStalledDownloadEndsWithATimeOut)
{
    m_server.Set("/stall", {200, "never sent", ""});
    DownloadOptions stall;
    // The shortest whole second keeps the test quick. The flag below starts as false, so a true
    // can only come from the call.
    stall.StallTimeoutSeconds = 1;
    std::string local = "stale";
    std::string error;
    bool timedOut = false;
    EXPECT_FALSE(DownloadToCacheFile(m_server.Url("/stall"), local, error, stall, &timedOut));
    EXPECT_TRUE(timedOut);
    EXPECT_TRUE(local.empty());
    EXPECT_NE(error.find("Time-out"), std::string::npos) << error;
    EXPECT_TRUE(CacheFiles().empty());
}

// A server that sends two bytes a second: the progress is told as bytes come, and its answer
// false stops the transfer at once, leaving the file of the last good download as it was.
TEST_F(DownloadTest, ProgressIsToldAndItsAnswerStopsTheTransfer)
{
    // Both transfers use one address and so one cache file, which is what puts the first version
    // at risk during the second.
    const std::string url = m_server.Url("/Kabels.xlsx");
    m_server.Set("/Kabels.xlsx", {200, "first version", ""});
    std::string local;
    std::string error;
    ASSERT_TRUE(DownloadToCacheFile(url, local, error)) << error;
    const std::string first = local;

    m_server.Set("/Kabels.xlsx", {200, std::string(100000, 'k'), "", 500});
    DownloadOptions options;
    // No transfer reports -1, so a progress function that is never called fails the checks on both
    // values.
    long long lastReceived = -1;
    long long lastTotal = -1;
    options.Progress = [&](long long received, long long total) {
        lastReceived = received;
        lastTotal = total;
        // Reports of 0, 1 or 2 bytes let the transfer go on, and the first report of 3 or more
        // stops it.
        return received < 3;
    };
    EXPECT_FALSE(DownloadToCacheFile(url, local, error, options));
    EXPECT_EQ(error, "Downloaden geannuleerd");
    EXPECT_TRUE(local.empty());
    EXPECT_GE(lastReceived, 3);
    // A few bytes of leeway for what arrives together; a transfer that went on after the answer
    // would pass this bound.
    EXPECT_LE(lastReceived, 10);
    // The total is the full length of the body although only a few bytes have come in.
    EXPECT_EQ(lastTotal, 100000);
    EXPECT_EQ(testutil::ReadFile(first), "first version");
    EXPECT_EQ(CacheFiles().size(), 1u); // no partial file beside it
}

TEST_F(DownloadTest, AFailedDownloadKeepsTheFileOfTheLastGoodOne)
{
    m_server.Set("/Kabels.xlsx", {200, "first version", ""});
    std::string local;
    std::string error;
    ASSERT_TRUE(DownloadToCacheFile(m_server.Url("/Kabels.xlsx"), local, error)) << error;
    const std::string first = local;

    m_server.Set("/Kabels.xlsx", {503, "down", ""});
    EXPECT_FALSE(DownloadToCacheFile(m_server.Url("/Kabels.xlsx"), local, error));
    // The old file is read through the path kept in first, because the failed call has had local
    // as its output.
    EXPECT_EQ(testutil::ReadFile(first), "first version");

    m_server.Set("/Kabels.xlsx", {200, "second version", ""});
    ASSERT_TRUE(DownloadToCacheFile(m_server.Url("/Kabels.xlsx"), local, error)) << error;
    // The same address gives the same cache path, so the new version takes the place of the old
    // one.
    EXPECT_EQ(local, first);
    EXPECT_EQ(testutil::ReadFile(local), "second version");
}

TEST(ReadUrlStart, ReadsAtMostTheBytesAskedFor)
{
    LocalWebServer server;
    server.Set("/v", {200, "2.16.100.12 and a long page after it", ""});
    server.Set("/short", {200, "2.7.0", ""});
    std::string text;
    EXPECT_TRUE(ReadUrlStart(server.Url("/v"), 10, text, 5));
    // Ten bytes end within the last number of the text. The call still succeeds, so a cut text is
    // not reported as a failure.
    EXPECT_EQ(text, "2.16.100.1");
    EXPECT_TRUE(ReadUrlStart(server.Url("/short"), 64, text, 5));
    EXPECT_EQ(text, "2.7.0");
    EXPECT_FALSE(ReadUrlStart(server.Url("/missing"), 64, text, 5));
    EXPECT_FALSE(ReadUrlStart("ftp://127.0.0.1/x", 64, text, 5));
}

// The request has no time limit and the server never answers: only the stop can end it (a
// stop that did not would leave the test hanging until its time-out).
TEST(ReadUrlStart, AStopEndsAHangingRequest)
{
    LocalWebServer server;
    server.Set("/stall", {200, "2.7.0 never sent", ""});
    std::atomic<bool> stop{false};
    std::atomic<bool> returned{false};
    std::string text;
    std::thread stopper([&] {
        // Waiting until the server has counted the request makes the stop arrive while it is under
        // way. The second condition ends the loop if the call returns without reaching the server,
        // as join would otherwise wait forever.
        while (server.Requests("/stall") == 0 && !returned)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        stop = true;
    });
    EXPECT_FALSE(ReadUrlStart(server.Url("/stall"), 64, text, 0, &stop));
    // Must be set before join, since the stopper may still be waiting for a request.
    returned = true;
    stopper.join();
    EXPECT_EQ(server.Requests("/stall"), 1); // the stop ended a request that was under way
    EXPECT_TRUE(text.empty());
}

} // namespace
} // namespace kelvo
