// Uploads to an FTP server of the test's own on 127.0.0.1: plain FTP only when asked for with
// "ftp://", explicit and implicit TLS with the certificate checked, the file renamed into place
// (also over an existing file on a server that will not rename over one), and the failures that
// leave nothing on the server.

#include "base/ftpupload.h"
#include "ftpserver.h"
#include "safetynet.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

using testutil::FileNames;
using testutil::ReadFile;
using testutil::TempDir;
using testutil::TestFtpServer;
using testutil::WriteFile;

// ---- the address -------------------------------------------------------------------------

struct AddressCase {
    const char *Name;
    // As a user may type it: with or without a scheme, in capitals or not, with a port, a final
    // slash or blanks around it.
    const char *Host;
    const char *RemoteName;
    // The address of the temporary file that is written first, not of the final name: a dot before
    // the name, ".part" behind it, and special characters percent-encoded as UTF-8.
    const char *Url;
    // The folder part of RemoteName, without percent-encoding and without empty segments; "/"
    // stands for the server's root.
    const char *Folder;
    bool Implicit;
    bool RequireTls;
};

class FtpAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(FtpAddressTest, IsMadeFromHostAndName)
{
    const AddressCase &c = GetParam();
    FtpAddress address;
    std::string reason;
    ASSERT_TRUE(MakeFtpAddress(c.Host, c.RemoteName, address, reason)) << reason;
    EXPECT_EQ(address.Url, c.Url);
    EXPECT_EQ(address.Folder, c.Folder);
    EXPECT_EQ(address.ImplicitTls, c.Implicit);
    EXPECT_EQ(address.RequireTls, c.RequireTls);
}

// A leading slash in the remote name has to survive in the address, because a path in an FTP
// address counts from the login folder: "/srv/x.kln" is therefore written as "%2Fsrv/.x.kln.part".
// "a//b/x.kln" loses its empty segment and gives the folder "a/b".
INSTANTIATE_TEST_SUITE_P(
    Cases, FtpAddressTest,
    ::testing::Values(
        // A bare host requires TLS on the ordinary port; the path is relative to the login.
        AddressCase{"BareHost", "ftp.example.com", "uploadA 1_2.kln",
                    "ftp://ftp.example.com/.uploadA%201_2.kln.part", "", false, true},
        AddressCase{"BareHostWithPort", "ftp.example.com:2121", "upload/A 1_2.kln",
                    "ftp://ftp.example.com:2121/upload/.A%201_2.kln.part", "upload", false, true},
        AddressCase{"ImplicitTls", "ftps://ftp.example.com", "a/b/Ä#?.kln",
                    "ftps://ftp.example.com/a/b/.%C3%84%23%3F.kln.part", "a/b", true, true},
        AddressCase{"PlainFtpAbsolutePath", "FTP://ftp.example.com/", "/srv/x.kln",
                    "ftp://ftp.example.com/%2Fsrv/.x.kln.part", "/srv", false, false},
        AddressCase{"ServerRoot", "  ftp://10.0.0.1  ", "/x.kln", "ftp://10.0.0.1/%2F/.x.kln.part",
                    "/", false, false},
        AddressCase{"Ipv6EmptySegments", "[::1]:21", "a//b/x.kln", "ftp://[::1]:21/a/b/.x.kln.part",
                    "a/b", false, true}),
    [](const ::testing::TestParamInfo<AddressCase> &info) { return info.param.Name; });

// MakeFtpAddress sees only the two texts, so these refusals need no connection. Line breaks matter
// most: an FTP command ends at one, and the rest of the name would reach the server as a command
// of its own.
TEST(FtpAddress, RefusesWhatCannotBeUsed)
{
    const std::pair<const char *, const char *> cases[] = {
        {"", "x.kln"},                          // no host
        {"ftp://", "x.kln"},                    // no host after the scheme
        {"sftp://example.com", "x.kln"},        // another protocol
        {"http://example.com", "x.kln"},        // another protocol
        {"piet:geheim@example.com", "x.kln"},   // a login belongs in its own fields
        {"example.com/upload", "x.kln"},        // a path belongs in "Pad"
        {"example.com\r\nUSER x", "x.kln"},     // control characters
        {"example.com", "upload/"},             // no file name
        {"example.com", "a.kln\r\nDELE b.kln"}, // a second command hidden in the name
    };
    for (const auto &[host, name] : cases) {
        FtpAddress address;
        std::string reason;
        EXPECT_FALSE(MakeFtpAddress(host, name, address, reason)) << host << " " << name;
        EXPECT_FALSE(reason.empty()) << host;
    }
}

// ---- uploads -----------------------------------------------------------------------------

class FtpUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        local_ = dir_.File("A 1_2.kln");
        WriteFile(local_, content_);
    }

    // Starts a server in the mode; a certificate for 127.0.0.1 is made for the TLS modes.
    void StartServer(const std::string &mode, bool noReplace = false,
                     std::vector<std::string> names = {"IP:127.0.0.1", "DNS:localhost"})
    {
        TestFtpServer::Options options;
        options.Mode = mode;
        options.NoReplace = noReplace;
        std::string error;
        // A plain server gets no certificate and cert_ stays empty; in the TLS modes each call
        // makes a new certificate under the same file name.
        if (mode != "plain") {
            cert_ = dir_.File("cert.pem");
            ASSERT_TRUE(testutil::MakeTestCertificate(cert_, names, error)) << error;
            options.CertFile = cert_;
        }
        ASSERT_TRUE(server_.Start(dir_.Path(), options, error)) << error;
    }

    // Builds a request with the login that the server accepts. A test about one bad field changes
    // just that field afterwards. CaFile keeps its default, so a test that needs a certain
    // certificate to be trusted sets it itself.
    FtpUploadRequest Request(const std::string &host, const std::string &remote)
    {
        FtpUploadRequest r;
        r.Host = host;
        r.UserName = "kelvo";
        r.Password = "geheim";
        r.RemoteName = remote;
        r.LocalFile = local_;
        // Only a server that hangs may reach a limit: a loaded machine still gets its answer.
        r.ConnectTimeoutSeconds = r.StallTimeoutSeconds = testutil::SafetyNet.count();
        return r;
    }

    // Declared before server_ and so destroyed after it: the folder outlives the server that works
    // in it.
    TempDir dir_;
    std::string local_;
    // Holds line ends and a character outside ASCII, so a transfer that converted either would
    // fail the comparison with what the server stored.
    std::string content_ = "K2.4\n[PROPERTIES]\nNaam=Kabeltracé\n";
    // Path of the server's certificate, empty until StartServer runs in a TLS mode. Tests that
    // trust the server pass it as CaFile, so they must read it after that call.
    std::string cert_;
    TestFtpServer server_;
};

TEST_F(FtpUploadTest, PlainFtpStoresTheFileUnderItsName)
{
    StartServer("plain");
    std::string reason;
    EXPECT_EQ(FtpUpload(Request(server_.Host("ftp://"), "uploadA 1_2.kln"), reason),
              FtpUploadResult::Ok)
        << reason << server_.Log();
    // Renamed into place: no temporary file is left.
    EXPECT_EQ(FileNames(server_.Root()), std::vector<std::string>{"uploadA 1_2.kln"});
    EXPECT_EQ(ReadFile((server_.Root() / "uploadA 1_2.kln").string()), content_);
}

TEST_F(FtpUploadTest, ReplacesAFileOfThatName)
{
    // With noReplace the server refuses the rename while the old file is there; the upload must
    // still end with the new contents under the name and nothing beside it.
    for (const bool noReplace : {false, true}) {
        SCOPED_TRACE(noReplace ? "server refuses to rename over a file" : "server renames over");
        TestFtpServer &server = server_;
        // One server object serves both rounds, so it is stopped before each start; in the first
        // round nothing runs yet.
        server.Stop();
        StartServer("plain", noReplace);
        std::filesystem::create_directories(server.Root() / "upload");
        WriteFile((server.Root() / "upload" / "A 1_2.kln").string(), "oud");
        std::string reason;
        EXPECT_EQ(FtpUpload(Request(server.Host("ftp://"), "upload/A 1_2.kln"), reason),
                  FtpUploadResult::Ok)
            << reason << server.Log();
        EXPECT_EQ(FileNames(server.Root() / "upload"), std::vector<std::string>{"A 1_2.kln"});
        EXPECT_EQ(ReadFile((server.Root() / "upload" / "A 1_2.kln").string()), content_);
        std::filesystem::remove_all(server.Root());
    }
}

TEST_F(FtpUploadTest, AnAbsolutePathStartsAtTheServerRoot)
{
    StartServer("plain");
    std::filesystem::create_directories(server_.Root() / "srv");
    std::string reason;
    EXPECT_EQ(FtpUpload(Request(server_.Host("ftp://"), "/srv/A 1_2.kln"), reason),
              FtpUploadResult::Ok)
        << reason;
    EXPECT_EQ(ReadFile((server_.Root() / "srv" / "A 1_2.kln").string()), content_);
}

TEST_F(FtpUploadTest, TlsWithATrustedCertificate)
{
    // A bare host asks for TLS on the control connection (AUTH TLS); "ftps://" starts with it.
    for (const auto &[mode, scheme] :
         {std::pair{"explicit", ""}, std::pair{"implicit", "ftps://"}}) {
        SCOPED_TRACE(mode);
        server_.Stop();
        StartServer(mode);
        FtpUploadRequest request = Request(server_.Host(scheme), "A 1_2.kln");
        request.CaFile = cert_;
        std::string reason;
        EXPECT_EQ(FtpUpload(request, reason), FtpUploadResult::Ok) << reason << server_.Log();
        EXPECT_EQ(ReadFile((server_.Root() / "A 1_2.kln").string()), content_);
        // Without this the file of the explicit round would still be there, and the implicit round
        // could pass its comparison without having stored anything.
        std::filesystem::remove_all(server_.Root());
    }
}

TEST_F(FtpUploadTest, AnUntrustedCertificateIsRefused)
{
    StartServer("explicit");
    // The trusted certificates are another one than the server's: the verdict does not depend on
    // the bundle of the machine the test runs on.
    const std::string other = dir_.File("other.pem");
    std::string error;
    // The names are the same as in the server's certificate, so the name check cannot be what
    // refuses it; only the missing trust is left.
    ASSERT_TRUE(testutil::MakeTestCertificate(other, {"IP:127.0.0.1", "DNS:localhost"}, error))
        << error;
    FtpUploadRequest request = Request(server_.Host(), "A 1_2.kln");
    request.CaFile = other;
    std::string reason;
    EXPECT_EQ(FtpUpload(request, reason), FtpUploadResult::Failed);
    EXPECT_NE(reason.find("niet vertrouwd"), std::string::npos) << reason;
    EXPECT_TRUE(FileNames(server_.Root()).empty());
    // The user name and password may go out only after the certificate has been checked, so the
    // log must not show a login.
    EXPECT_EQ(server_.Log().find("logged in"), std::string::npos) << "no login before the check";
}

TEST_F(FtpUploadTest, TrustedCertificatesThatCannotBeReadAreNamedAsSuch)
{
    StartServer("explicit");
    // One path with no file behind it and one that is a folder.
    const std::string unreadable[] = {dir_.File("geen-bundel.pem"), dir_.Path().string()};
    for (const std::string &caFile : unreadable) {
        SCOPED_TRACE(caFile);
        FtpUploadRequest request = Request(server_.Host(), "A 1_2.kln");
        request.CaFile = caFile;
        std::string reason;
        EXPECT_EQ(FtpUpload(request, reason), FtpUploadResult::Failed);
        // A search with position 0 can match only at the start, so this asks whether the reason
        // begins with the sentence; what follows the colon is left open.
        EXPECT_EQ(reason.rfind("De certificaten van dit systeem zijn niet te lezen:", 0), 0u)
            << reason;
        EXPECT_TRUE(FileNames(server_.Root()).empty());
        EXPECT_EQ(server_.Log().find("logged in"), std::string::npos) << "no login without a check";
    }
}

// The certificate itself is trusted through CaFile, but it names only ander.example while the
// client connects to this machine's own address, so the name check alone has to refuse it.
TEST_F(FtpUploadTest, ACertificateForAnotherHostIsRefused)
{
    StartServer("implicit", false, {"DNS:ander.example"});
    FtpUploadRequest request = Request(server_.Host("ftps://"), "A 1_2.kln");
    request.CaFile = cert_;
    std::string reason;
    EXPECT_EQ(FtpUpload(request, reason), FtpUploadResult::Failed);
    EXPECT_TRUE(FileNames(server_.Root()).empty());
}

TEST_F(FtpUploadTest, ABareHostNeverFallsBackToPlainFtp)
{
    StartServer("plain");
    std::string reason;
    EXPECT_EQ(FtpUpload(Request(server_.Host(), "A 1_2.kln"), reason), FtpUploadResult::Failed);
    EXPECT_NE(reason.find("ftp://"), std::string::npos) << reason;
    EXPECT_TRUE(FileNames(server_.Root()).empty());
    EXPECT_EQ(server_.Log().find("logged in"), std::string::npos) << "the password stayed here";
}

TEST_F(FtpUploadTest, ARefusedLoginSaysSoWithoutThePassword)
{
    StartServer("plain");
    FtpUploadRequest request = Request(server_.Host("ftp://"), "A 1_2.kln");
    request.Password = "verkeerd-wachtwoord";
    std::string reason;
    EXPECT_EQ(FtpUpload(request, reason), FtpUploadResult::Failed);
    EXPECT_NE(reason.find("gebruikersnaam of het wachtwoord"), std::string::npos) << reason;
    EXPECT_EQ(reason.find("verkeerd-wachtwoord"), std::string::npos);
    EXPECT_TRUE(FileNames(server_.Root()).empty());
}

TEST_F(FtpUploadTest, NoServerAndNoFileAreFailures)
{
    StartServer("plain");
    // Taken while the server still runs, because the address is needed after it has stopped.
    const std::string host = server_.Host("ftp://");
    server_.Stop(); // the port is closed now
    std::string reason;
    EXPECT_EQ(FtpUpload(Request(host, "A 1_2.kln"), reason), FtpUploadResult::Failed);
    EXPECT_FALSE(reason.empty());

    // Two things are wrong here, a closed port and a missing local file. The reason must name the
    // file, so a report about the connection alone would not do.
    FtpUploadRequest missing = Request(host, "A 1_2.kln");
    missing.LocalFile = dir_.File("weg.kln");
    EXPECT_EQ(FtpUpload(missing, reason), FtpUploadResult::Failed);
    EXPECT_NE(reason.find("weg.kln"), std::string::npos) << reason;
}

TEST_F(FtpUploadTest, TheProgressCanStopTheUpload)
{
    StartServer("plain");
    int calls = 0;
    std::string reason;
    // The callback answers true on its first call (1 < 2) and false on its second (2 < 2), so
    // Stopped is reached only if progress is reported at least twice, even for this small file.
    EXPECT_EQ(FtpUpload(Request(server_.Host("ftp://"), "A 1_2.kln"), reason,
                        [&](std::int64_t, std::int64_t) { return ++calls < 2; }),
              FtpUploadResult::Stopped);
    EXPECT_FALSE(std::filesystem::exists(server_.Root() / "A 1_2.kln"));
}

} // namespace
} // namespace kelvo
