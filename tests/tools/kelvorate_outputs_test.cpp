// Where the outputs of kelvo-rate go, run as a separate program as a script runs it: a name of
// standard output (or of another open descriptor) is written through that descriptor as the shell
// opened it; reports of runs started together never share a file; a temporary file is removed
// only by its own run (also when that run is interrupted), never while it is alive; a writable
// file in a folder that may not be changed is written in place.

#include "kelvorate_batch_util.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kelvo {
namespace {

using namespace ratetest;

class KelvoRateOutputsTest : public KelvoRateBatchTest {
protected:
    // The names in a folder of the test's folder.
    std::set<std::string> Names(const std::string &folder) const
    {
        std::set<std::string> names;
        for (const auto &entry : fs::directory_iterator(m_dir / folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // The temporary files in a folder of the test's folder.
    std::vector<std::string> Temporaries(const std::string &folder) const
    {
        std::vector<std::string> found;
        for (const std::string &name : Names(folder)) {
            if (name.starts_with(".kelvo-") && name.ends_with(".tmp")) {
                found.push_back(name);
            }
        }
        return found;
    }
};

// Each output pointed at standard output, which the shell opened to append to a log: the log
// keeps its earlier line, gets the output after it, and is never replaced (its inode stays).
// --heatmap keeps the table's rows before the map's; the report's document goes there without a
// name after it.
TEST_F(KelvoRateOutputsTest, StandardOutputNamedAsAFileIsAppendedTo)
{
    const std::string a = Copy(Sample, "a.kln");
    const std::string b = Copy(Three, "b.kln");
    struct Case {
        std::string Name;
        std::vector<std::string> Args;
        std::string Starts; // what follows the earlier line
        std::string Holds;  // what the log holds somewhere after it
    };
    const std::vector<Case> cases = {
        {"-o", {"-q", "-o", "/dev/stdout", a}, "Nr\tNaam\t", "Voeding wijk Noord"},
        {"-o through /dev/fd", {"-q", "-o", "/dev/fd/1", a}, "Nr\tNaam\t", "Voeding wijk Noord"},
        {"-o by the log's own name", {"-q", "-o", Path("log.txt"), a}, "Nr\tNaam\t", "350"},
        {"--heatmap",
         {"-q", "--heatmap", "/dev/stdout", b},
         "Nr\tNaam\t",
         "\nLeft\tTop\tRight\tBottom\tTemperatuur\n"},
        {"--save", {"-q", "--save", "/dev/stdout", "--no-calc", a}, "K2.4", "\nNr\tNaam\t"},
        {"--report docx -o",
         {"-q", "--report", "docx", "-o", "/dev/stdout", b},
         "PK\3\4",
         "word/document.xml"},
        {"--difference-workbook",
         {"--difference-workbook", "/dev/stdout", "--compare", a, b},
         "[OnlyInA]",
         "PK\3\4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Write("log.txt", "the earlier line\n");
        struct stat before {};
        ASSERT_EQ(::stat(Path("log.txt").c_str(), &before), 0);
        const Outcome r = Shell("exec \"$0\" \"$@\" >> log.txt", c.Args);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string log = ReadWholeFile(m_dir / "log.txt");
        ASSERT_EQ(log.rfind("the earlier line\n" + c.Starts, 0), 0u) << log.substr(0, 200);
        EXPECT_NE(log.find(c.Holds), std::string::npos) << log.substr(0, 400);
        struct stat after {};
        ASSERT_EQ(::stat(Path("log.txt").c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_TRUE(Temporaries("").empty());
    }
    // The heat map follows the whole table: its header comes after the last circuit's row.
    Write("log.txt", "");
    ASSERT_EQ(Shell("exec \"$0\" \"$@\" >> log.txt", {"-q", "--heatmap", "/dev/stdout", b}).status,
              0);
    const auto lines = Lines(ReadWholeFile(m_dir / "log.txt"));
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(lines[0].rfind("Nr\tNaam\t", 0), 0u);
    EXPECT_EQ(lines[3].rfind("3\tCircuit A3\t", 0), 0u) << lines[3];
    EXPECT_EQ(lines[4], "Left\tTop\tRight\tBottom\tTemperatuur");
}

// Standard output appended to a file (">> FILE") without -o writes that file as -o /dev/stdout
// would: onto a location the run reads (the only one, or one a batch reads after the results of
// those before it went there) or onto another location it is refused with status 2 before
// anything is read, the file as it was; onto a log it appends as before.
TEST_F(KelvoRateOutputsTest, StandardOutputAppendedToALocationIsRefused)
{
    const std::string a = Copy(Sample, "a.kln");
    const std::string b = Copy(Three, "b.kln");
    const std::string c = Copy(Three, "c.kln");
    struct Case {
        const char *What;
        std::vector<std::string> Args;
        const char *Onto;
        const char *Says;
    };
    const std::vector<Case> cases{
        {"the location read",
         {"-q", a},
         "a.kln",
         "De uitvoer zou een bestand overschrijven dat de opdracht leest: de standaarduitvoer "
         "/dev/stdout en de locatie "},
        {"a location a batch reads later",
         {"-q", "--format", "json", a, b},
         "b.kln",
         "De uitvoer zou een bestand overschrijven dat de opdracht leest: de standaarduitvoer "
         "/dev/stdout en de locatie "},
        {"another location",
         {"-q", a},
         "c.kln",
         "de standaarduitvoer /dev/stdout: een locatie; alleen --save schrijft over een "
         "locatie."},
        {"a location saved there too",
         {"-q", "--save", "c.kln", a},
         "c.kln",
         "de standaarduitvoer /dev/stdout: een locatie; alleen --save schrijft over een "
         "locatie."},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.What);
        const std::string before = ReadWholeFile(m_dir / k.Onto);
        const Outcome r = Shell(std::string("exec \"$0\" \"$@\" >> ") + k.Onto, k.Args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err.rfind(k.Says, 0), 0u) << r.err;
        EXPECT_EQ(ReadWholeFile(m_dir / k.Onto), before);
    }
    Write("log.txt", "the earlier line\n");
    const Outcome log = Shell("exec \"$0\" \"$@\" >> log.txt", {"-q", a, b});
    EXPECT_EQ(log.status, 0) << log.err;
    const std::string text = ReadWholeFile(m_dir / "log.txt");
    EXPECT_EQ(text.rfind("the earlier line\n", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("\tCircuit A3\t"), std::string::npos) << text.substr(0, 400);
}

// A descriptor named that is closed, or the stream of JSON taking another file, is no output:
// status 3 with the reason, or 2 before anything is read.
TEST_F(KelvoRateOutputsTest, AClosedDescriptorOrAJsonStreamSharedIsRefused)
{
    const std::string a = Copy(Sample, "a.kln");
    const Outcome closed = Shell("exec \"$0\" \"$@\" >&-", {"-q", "-o", "/dev/stdout", a});
    EXPECT_EQ(closed.status, 3) << closed.err;
    EXPECT_NE(closed.err.find("Fout bij schrijven naar /dev/stdout: "), std::string::npos)
        << closed.err;
    const Outcome unopened = Rate({"-q", "-o", "/dev/fd/9", a});
    EXPECT_EQ(unopened.status, 3) << unopened.err;

    const Outcome json = Rate({"--format", "json", "--heatmap", "/dev/stdout", a});
    EXPECT_EQ(json.status, 2) << json.err;
    EXPECT_EQ(Lines(json.err).front(),
              "Met --format json of csv gaat geen ander bestand naar de uitvoer: --heatmap "
              "/dev/stdout.");
    EXPECT_EQ(json.out, "");
}

// Four runs started at once, each on a location named route.kln in a folder of its own, each
// writing its report into the one temporary folder: four files, each the one its run names.
TEST_F(KelvoRateOutputsTest, ReportsOfRunsStartedTogetherGetFilesOfTheirOwn)
{
    constexpr int Runs = 4;
    fs::create_directories(m_dir / "tmp");
    std::vector<pid_t> started;
    for (int i = 0; i < Runs; ++i) {
        const std::string folder = "d" + std::to_string(i);
        const std::string route = Copy(Three, folder + "/route.kln");
        const testutil::ProcessStreams streams{m_dir / (folder + ".out"), m_dir / (folder + ".err"),
                                               false};
        started.push_back(testutil::StartProcess(KELVO_RATE_EXE, {"-q", "--report", "xlsx", route},
                                                 {"TMPDIR=" + Path("tmp")}, m_dir, streams));
    }
    std::set<std::string> named;
    for (int i = 0; i < Runs; ++i) {
        const std::string folder = "d" + std::to_string(i);
        EXPECT_EQ(testutil::WaitForExit(started[static_cast<std::size_t>(i)]), 0)
            << ReadWholeFile(m_dir / (folder + ".err"));
        const auto out = Lines(ReadWholeFile(m_dir / (folder + ".out")));
        ASSERT_EQ(out.size(), 1u);
        named.insert(out[0]);
        EXPECT_TRUE(ReadWholeFile(out[0]).starts_with("PK\3\4")) << out[0];
    }
    EXPECT_EQ(named.size(), std::size_t{Runs});
    EXPECT_EQ(Names("tmp").size(), std::size_t{Runs});
}

// A run writing -o for a long time (it waits for a location on standard input): its temporary
// file stays while another save in the folder runs, also when it looks two days old; SIGTERM
// ends the run and removes it, leaving no file under the name.
TEST_F(KelvoRateOutputsTest, ATemporaryFileIsRemovedOnlyByItsOwnRun)
{
    const std::string a = Copy(Sample, "a.kln");
    const std::string b = Copy(Three, "b.kln");
    fs::create_directories(m_dir / "uit");
    ASSERT_EQ(::mkfifo(Path("in.fifo").c_str(), 0600), 0);
    const testutil::ProcessStreams streams{m_dir / "first.out", m_dir / "first.err", false};
    const pid_t shell = testutil::StartProcess(
        "/bin/bash",
        {"-c",
         "exec 3<>in.fifo; \"$0\" -q -o uit/tabel.tsv \"$1\" - <&3 & echo $! > pid.txt; wait $!",
         KELVO_RATE_EXE, a},
        {}, m_dir, streams);
    ASSERT_GT(shell, 0);
    std::vector<std::string> temporaries;
    for (int i = 0; i < 500 && temporaries.empty(); ++i) {
        ::usleep(10000);
        temporaries = Temporaries("uit");
    }
    ASSERT_EQ(temporaries.size(), 1u) << "the first run made no temporary file";
    const std::string temporary = Path("uit/" + temporaries[0]);
    const timespec old[2] = {{::time(nullptr) - 2 * 86400, 0}, {::time(nullptr) - 2 * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, temporary.c_str(), old, 0), 0);

    const Outcome other = Rate({"-q", "--heatmap", Path("uit/kaart.tsv"), b});
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_TRUE(fs::exists(temporary)) << "a live run's temporary file was removed";

    const pid_t rate = std::stoi(ReadWholeFile(m_dir / "pid.txt"));
    ASSERT_EQ(::kill(rate, SIGTERM), 0);
    EXPECT_EQ(testutil::WaitForExit(shell), 128 + SIGTERM);
    EXPECT_EQ(Names("uit"), std::set<std::string>{"kaart.tsv"});
}

// A table file that may be written, in a folder where nothing may be made (the run as another
// user than the folder's owner): -o writes it in place, whole, keeping its name and mode, and
// leaves nothing else; a new name there fails with the folder's reason.
TEST_F(KelvoRateOutputsTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    if (::geteuid() == 0 && !fs::exists("/usr/bin/setpriv")) {
        GTEST_SKIP() << "setpriv (util-linux) is needed to run as another user";
    }
    const std::string a = Copy(Sample, "a.kln");
    fs::create_directories(m_dir / "vast");
    Write("vast/tabel.tsv", "the earlier table, longer than a short one would be\n");
    ASSERT_EQ(::chmod(Path("vast/tabel.tsv").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(Path("vast").c_str(), 0555), 0);
    ASSERT_EQ(::chmod(m_dir.c_str(), 0755), 0);
    const std::string as = ::geteuid() == 0 ? "exec setpriv --reuid=65534 --regid=65534 "
                                              "--clear-groups \"$0\" \"$@\""
                                            : "exec \"$0\" \"$@\"";
    const Outcome r = Shell(as, {"-q", "-o", Path("vast/tabel.tsv"), a});
    const Outcome fresh = Shell(as, {"-q", "-o", Path("vast/nieuw.tsv"), a});
    ::chmod(Path("vast").c_str(), 0755);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string table = ReadWholeFile(m_dir / "vast/tabel.tsv");
    EXPECT_EQ(table.rfind("Nr\tNaam\t", 0), 0u) << table;
    EXPECT_EQ(Lines(table).size(), 2u);
    EXPECT_EQ(Names("vast"), std::set<std::string>{"tabel.tsv"});
    struct stat st {};
    ASSERT_EQ(::stat(Path("vast/tabel.tsv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(fresh.status, 3);
    EXPECT_NE(fresh.err.find("Geen toestemming om in deze map te schrijven"), std::string::npos)
        << fresh.err;
}

} // namespace
} // namespace kelvo
