// The files the tools write, in the corners where a file was lost: a location saved over when its
// backup cannot be made, another program's lock on the file a save replaces, a file grown past
// the size limit of the process, a run out of memory, an output onto the running program, a
// picture through a link onto the backup of a location. Each tool is run as a program.

#include "driver_testutil.h"
#include "sanitized.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelvo {
namespace {

namespace fs = std::filesystem;

using testutil::Outcome;
using testutil::ReadWholeFile;

const std::string Examples = KELVO_EXAMPLES_DIR;
const std::string Sample = Examples + "/enkel_circuit_in_grond.kln";
const std::string Three = Examples + "/drie_circuits_onderlinge_opwarming.kln";

class ToolFilesTest : public testutil::DriverTest {
protected:
    ToolFilesTest() : DriverTest("kelvo_toolfiles_") {}

    void Write(const std::string &name, const std::string &text)
    {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }

    // Runs the commands of bash with the program and the arguments as "$0" "$@".
    Outcome Shell(const std::string &commands, const std::string &program,
                  const std::vector<std::string> &args,
                  const std::vector<std::string> &env = {"QT_QPA_PLATFORM=offscreen"})
    {
        std::vector<std::string> all{"-c", commands, program};
        all.insert(all.end(), args.begin(), args.end());
        return RunDriver("/bin/bash", all, env);
    }

    // Runs kelvo-macro with the arguments under an address space narrowed in coarse steps, then in
    // fine ones from the last limit that let the run through, so that the first limit that fails
    // the run fails the line that needs more memory than any before it. `prepare` puts back before
    // each run what a run may change. The first run of the fine steps that failed (a status other
    // than 0, or a failed line) with its limit; nothing when none did.
    std::optional<std::pair<int, Outcome>>
    FirstLimitThatFailsTheMacro(const std::vector<std::string> &args,
                                const std::function<void()> &prepare)
    {
        const auto run = [&](int limit, Outcome &r) {
            prepare();
            r = Shell("ulimit -v " + std::to_string(limit) + "; exec \"$0\" \"$@\"",
                      KELVO_MACRO_EXE, args, {});
            return r.status != 0 || r.out.find("in uitvoering van regel") != std::string::npos;
        };
        Outcome r;
        int passed = 0;
        for (int limit = 90000; limit >= 8000; limit -= 2000) {
            if (run(limit, r)) {
                break;
            }
            passed = limit;
        }
        EXPECT_GT(passed, 0) << "the run failed at the first limit: " << r.err;
        for (int limit = passed - 50; passed > 0 && limit > passed - 2000; limit -= 50) {
            if (run(limit, r)) {
                return std::pair{limit, r};
            }
        }
        return std::nullopt;
    }

    // The names in the test's folder that a save left behind as temporary files.
    std::vector<std::string> Temporaries() const
    {
        std::vector<std::string> found;
        for (const auto &entry : fs::recursive_directory_iterator(m_dir)) {
            if (entry.path().filename().string().starts_with(".kelvo-")) {
                found.push_back(entry.path().filename().string());
            }
        }
        return found;
    }
};

// The ways a location is saved by the tools: kelvo-rate --save, kelvo-macro --save and the
// macro's SAVENETWORK, each into the file named.
struct SaveWay {
    const char *What;
    const char *Program;
    std::vector<std::string> Args; // "@" stands for the file saved
};

std::vector<SaveWay> SaveWays()
{
    return {
        {"kelvo-rate --save", KELVO_RATE_EXE, {"-q", "--save", "@", Sample}},
        {"kelvo-macro --save", KELVO_MACRO_EXE, {"--location", Sample, "--save", "@", "leeg.kmc"}},
        {"SAVENETWORK", KELVO_MACRO_EXE, {"--location", Sample, "bewaar.kmc"}},
    };
}

std::vector<std::string> Filled(const std::vector<std::string> &args, const std::string &file)
{
    std::vector<std::string> filled;
    for (const std::string &arg : args) {
        filled.push_back(arg == "@" ? file : arg);
    }
    return filled;
}

// A location whose backup cannot be made (its name 255 bytes, the backup's a byte too long; a
// folder under the backup's name) is not saved over: status 3, the reason, the file as it was
// and no temporary file, in every tool that saves one.
TEST_F(ToolFilesTest, ALocationWhoseBackupCannotBeMadeIsNotSavedOver)
{
    struct Case {
        std::string File;
        bool FolderAsBackup;
        std::string Problem;
    };
    const std::vector<Case> cases = {
        {std::string(251, 'l') + ".kln", false, "De naam is te lang"},
        {"x.kln", true, "Er staat een map met deze naam"},
    };
    const std::string earlier = ReadWholeFile(Three);
    for (const SaveWay &way : SaveWays()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(way.What) + ", " + c.Problem);
            fs::remove_all(m_dir / "x.~kln");
            Write(c.File, earlier);
            if (c.FolderAsBackup) {
                fs::create_directory(m_dir / "x.~kln");
            }
            Write("leeg.kmc", "");
            Write("bewaar.kmc", "SAVENETWORK('" + c.File + "')\n");
            const Outcome r = RunDriver(way.Program, Filled(way.Args, c.File), {});
            EXPECT_EQ(r.status, 3) << r.err;
            EXPECT_NE(r.err.find("De reservekopie kan niet worden gemaakt (" + c.Problem +
                                 "); het bestand is niet vervangen"),
                      std::string::npos)
                << r.err;
            EXPECT_EQ(ReadWholeFile(m_dir / c.File), earlier);
            EXPECT_EQ(Temporaries(), std::vector<std::string>{});
        }
    }
}

// While another program holds a lock (flock) on the location a save replaces, the save goes on,
// keeps the earlier file as its backup and leaves nothing else in the folder.
TEST_F(ToolFilesTest, AnotherProgramsLockOnTheLocationLeavesNothingBehind)
{
    const std::string earlier = ReadWholeFile(Three);
    for (const SaveWay &way : SaveWays()) {
        SCOPED_TRACE(way.What);
        fs::remove(m_dir / "x.~kln");
        Write("x.kln", earlier);
        Write("leeg.kmc", "");
        Write("bewaar.kmc", "SAVENETWORK('x.kln')\n");
        const int held = ::open((m_dir / "x.kln").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        const Outcome r = RunDriver(way.Program, Filled(way.Args, "x.kln"), {});
        ::close(held);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ReadWholeFile(m_dir / "x.~kln"), earlier);
        EXPECT_NE(ReadWholeFile(m_dir / "x.kln"), earlier);
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
}

// A file that grows past the size limit of the process (ulimit -f, SIGXFSZ not ignored) is a
// write that fails: status 3 with the reason, the earlier file as it was, no temporary file left.
TEST_F(ToolFilesTest, AFileGrownPastTheSizeLimitIsLostOutput)
{
    struct Case {
        const char *What;
        const char *Program;
        std::vector<std::string> Args;
        std::string File;
    };
    std::vector<Case> cases = {
        {"kelvo-rate -o", KELVO_RATE_EXE, {"--format", "json", "-o", "uit.json"}, "uit.json"},
        {"kelvo-rate --heatmap",
         KELVO_RATE_EXE,
         {"-o", "/dev/null", "--heatmap", "kaart.tsv", Three},
         "kaart.tsv"},
        {"kelvo-macro --save",
         KELVO_MACRO_EXE,
         {"--location", Three, "--save", "uit.kln", "leeg.kmc"},
         "uit.kln"},
        {"kelvo-macro TFOPENFORWRITE", KELVO_MACRO_EXE, {"tekst.kmc"}, "tabel.txt"},
    };
    for (int i = 0; i < 20; ++i) {
        cases.front().Args.push_back(Three);
    }
#ifdef KELVO_VIEW_EXE
    cases.push_back({"kelvo-view --png",
                     KELVO_VIEW_EXE,
                     {"--png", "plaat.png", "--size", "900x600", Three},
                     "plaat.png"});
#endif
    Write("leeg.kmc", "");
    Write("tekst.kmc", "TFOPENFORWRITE(1, 'tabel.txt', ';')\nSET(i, 0)\nWHILE(i, <, 400)\n"
                       "TFWRITELN(1, 'regel', i)\nADD(i, 1)\nEND\nTFCLOSE(1)\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        Write(c.File, "de vorige versie\n");
        const Outcome r = Shell("ulimit -f 1; exec \"$0\" \"$@\"", c.Program, c.Args);
        EXPECT_EQ(r.status, 3) << r.err;
        EXPECT_NE(r.err.find(c.File + ": "), std::string::npos) << r.err;
        EXPECT_EQ(ReadWholeFile(m_dir / c.File), "de vorige versie\n");
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
}

// A run of kelvo-rate that runs out of memory says so with status 4 and keeps the earlier file
// of -o, as a failed write does. The address space is narrowed step by step (ulimit -v) until
// the run no longer succeeds: the first limit that fails it must give that answer, never an
// abort and never a cut-off file.
TEST_F(ToolFilesTest, ARunOutOfMemoryKeepsTheEarlierOutput)
{
#if defined(KELVO_TEST_SANITIZED)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit here allows";
#endif
    std::vector<std::string> args{"-j", "1", "-o", "uit.tsv"};
    for (int i = 0; i < 500; ++i) {
        args.push_back(Three);
    }
    bool failed = false;
    for (int limit = 24000; limit >= 8000 && !failed; limit -= 100) {
        Write("uit.tsv", "de vorige tabel\n");
        const Outcome r = Shell("ulimit -v " + std::to_string(limit) + "; exec \"$0\" \"$@\"",
                                KELVO_RATE_EXE, args, {});
        if (r.status == 0) {
            continue;
        }
        failed = true;
        SCOPED_TRACE("ulimit -v " + std::to_string(limit));
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_EQ(r.err, "Onvoldoende geheugen: de run is afgebroken.\n");
        EXPECT_EQ(ReadWholeFile(m_dir / "uit.tsv"), "de vorige tabel\n");
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
    EXPECT_TRUE(failed) << "no limit made the run fail";
}

// On eight workers the task scheduler starts its threads from threads of its own: where the
// memory is too short for one of them, the exception comes on a thread no code of the run
// catches. Such a run must still end with status 4 and its reason, and every limit that fails
// the run must keep the earlier file of -o and leave no temporary file (an abort left the
// temporary file behind).
TEST_F(ToolFilesTest, ARunWhoseWorkersCannotStartKeepsTheEarlierOutput)
{
#if defined(KELVO_TEST_SANITIZED)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit here allows";
#endif
    std::vector<std::string> args{"-j", "8", "-o", "uit.tsv"};
    for (int i = 0; i < 200; ++i) {
        args.push_back(Three);
    }
    int failures = 0;
    for (int limit = 60000; limit >= 16000; limit -= 2000) {
        Write("uit.tsv", "de vorige tabel\n");
        const Outcome r = Shell("ulimit -v " + std::to_string(limit) + "; exec \"$0\" \"$@\"",
                                KELVO_RATE_EXE, args, {});
        if (r.status == 0) {
            continue;
        }
        if (r.status == 127) {
            break; // too little for the loader to start the program at all
        }
        ++failures;
        SCOPED_TRACE("ulimit -v " + std::to_string(limit));
        // The C library itself may end the process as an abort where it cannot give a thread
        // its storage (or before the run began); an exception is never left to abort it.
        EXPECT_TRUE(r.status == 4 || r.status == 134) << r.status << r.err;
        if (r.status == 4) {
            EXPECT_NE(r.err.find("e run is afgebroken"), std::string::npos) << r.err;
        }
        EXPECT_EQ(r.err.find("terminate called after throwing"), std::string::npos) << r.err;
        EXPECT_EQ(ReadWholeFile(m_dir / "uit.tsv"), "de vorige tabel\n");
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
    EXPECT_GT(failures, 0) << "no limit made the run fail";
}

// A macro that runs out of memory while it writes a text file says so as kelvo-rate does
// (status 4, the same message, never the exception's name) and puts no cut-off file in place:
// the earlier file stays, no temporary is left. The macro would keep more output than any limit
// tried here allows before its own bound on output ends it.
TEST_F(ToolFilesTest, AMacroOutOfMemoryKeepsTheEarlierFile)
{
#if defined(KELVO_TEST_SANITIZED)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit here allows";
#endif
    Write("groei.kmc", "TFOPENFORWRITE(1, 'tabel.txt', ';')\nSET(i, 0)\nSET(r, '" +
                           std::string(1000, 'x') +
                           "')\nWHILE(1, =, 1)\nTFWRITELN(1, 'regel', i)\nTEXT(r, i)\n"
                           "ADD(i, 1)\nEND\nTFCLOSE(1)\n");
    bool failed = false;
    for (int limit = 60000; limit >= 12000 && !failed; limit -= 2000) {
        Write("tabel.txt", "de vorige versie\n");
        const Outcome r = Shell("ulimit -v " + std::to_string(limit) + "; exec \"$0\" \"$@\"",
                                KELVO_MACRO_EXE, {"groei.kmc"}, {});
        if (r.status == 0) {
            continue;
        }
        failed = true;
        SCOPED_TRACE("ulimit -v " + std::to_string(limit));
        EXPECT_EQ(r.status, 4) << r.err;
        EXPECT_EQ(r.err, "Onvoldoende geheugen: de run is afgebroken.\n");
        EXPECT_TRUE(ReadWholeFile(m_dir / "tabel.txt") == "de vorige versie\n")
            << "the earlier file was replaced";
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
    EXPECT_TRUE(failed) << "no limit made the run fail";
}

// A calculation line that runs out of memory ends the run as out of memory does elsewhere
// (status 4, the same message), never as a calculation that failed after which the run goes on:
// the text file the macro was writing keeps its earlier content, no temporary is left. The
// macro holds some megabytes of output before a calculation of sixty circuits, which needs more
// than any line before it: the address space is narrowed in coarse steps, then in fine ones from
// the last that let the run through, so that the first limit that fails it fails the calculation.
TEST_F(ToolFilesTest, AMacroWhoseCalculationRunsOutOfMemoryBreaksOff)
{
#if defined(KELVO_TEST_SANITIZED)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit here allows";
#endif
    Write("reken.kmc", "TFOPENFORWRITE(1, 'tabel.txt', ';')\nTFWRITELN(1, 'nieuw')\nSET(i, 0)\n"
                       "SET(r, '" +
                           std::string(10000, 'x') +
                           "')\nWHILE(i, <, 500)\nTEXT(r, i)\nADD(i, 1)\nEND\nTEMPERATURE\n"
                           "TEXT('klaar')\nTFCLOSE(1)\n");
    const auto failed = FirstLimitThatFailsTheMacro(
        {"--location", KELVO_TEST_DATA_DIR "/render/zestig_circuits.kln", "reken.kmc"},
        [&] { Write("tabel.txt", "de vorige versie\n"); });
    ASSERT_TRUE(failed) << "no limit made the run fail";
    const Outcome &r = failed->second;
    SCOPED_TRACE("ulimit -v " + std::to_string(failed->first));
    EXPECT_EQ(r.status, 4) << r.out.substr(r.out.size() - std::min<std::size_t>(300, r.out.size()));
    EXPECT_EQ(r.err, "Onvoldoende geheugen: de run is afgebroken.\n");
    EXPECT_EQ(ReadWholeFile(m_dir / "tabel.txt"), "de vorige versie\n");
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// So do the lines that write a workbook, whose failures are otherwise lines that failed or files
// not written (status 3): EXPORTNETWORK, which builds and saves the location's workbook, and the
// SAVEAS of a workbook the macro filled. Each follows some megabytes of output and needs more
// than any line before it; the workbook it writes is not there after the run, the text file keeps
// its earlier content.
TEST_F(ToolFilesTest, AMacroWhoseWorkbookRunsOutOfMemoryBreaksOff)
{
#if defined(KELVO_TEST_SANITIZED)
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit here allows";
#endif
    const std::string before = "TFOPENFORWRITE(1, 'tabel.txt', ';')\nTFWRITELN(1, 'nieuw')\n"
                               "SET(i, 0)\nSET(r, '" +
                               std::string(10000, 'x') +
                               "')\nWHILE(i, <, 500)\nTEXT(r, i)\nADD(i, 1)\nEND\n";
    const struct {
        const char *What;
        std::string Lines;
    } cases[] = {
        {"EXPORTNETWORK", "EXPORTNETWORK('boek.xlsx')\n"},
        {"SAVEAS", "SET(i, 1)\nWHILE(i, <, 200)\nWRITE(0, 1, i, 1, r)\nWRITE(0, 1, i, 2, i)\n"
                   "ADD(i, 1)\nEND\nSAVEAS(0, 'boek.xlsx')\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        Write("boek.kmc", before + c.Lines + "TEXT('klaar')\nTFCLOSE(1)\n");
        const auto failed = FirstLimitThatFailsTheMacro(
            {"--location", KELVO_TEST_DATA_DIR "/render/zestig_circuits.kln", "boek.kmc"}, [&] {
                Write("tabel.txt", "de vorige versie\n");
                fs::remove(m_dir / "boek.xlsx");
            });
        ASSERT_TRUE(failed) << "no limit made the run fail";
        const Outcome &r = failed->second;
        SCOPED_TRACE("ulimit -v " + std::to_string(failed->first));
        EXPECT_EQ(r.status, 4) << r.out.substr(r.out.size() -
                                               std::min<std::size_t>(300, r.out.size()));
        // The workbook library's own lines about the zip it could not finish may come first.
        EXPECT_TRUE(r.err.ends_with("\nOnvoldoende geheugen: de run is afgebroken.\n") ||
                    r.err == "Onvoldoende geheugen: de run is afgebroken.\n")
            << r.err;
        EXPECT_EQ(ReadWholeFile(m_dir / "tabel.txt"), "de vorige versie\n");
        EXPECT_FALSE(fs::exists(m_dir / "boek.xlsx"));
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
}

// No tool writes over the program that runs: refused with status 2, the program as it was.
TEST_F(ToolFilesTest, AnOutputOntoTheRunningProgramIsRefused)
{
    fs::copy_file(fs::path(KELVO_RATE_EXE), m_dir / "kelvo-rate");
    const std::string program = (m_dir / "kelvo-rate").string();
    const auto size = fs::file_size(program);
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"-o", program, Sample},
          std::vector<std::string>{"--heatmap", "./kelvo-rate", Sample}}) {
        const Outcome r = RunDriver(program.c_str(), args, {});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("het programma zelf, dat nu draait"), std::string::npos) << r.err;
        EXPECT_EQ(fs::file_size(program), size);
    }
}

#ifdef KELVO_VIEW_EXE
// The picture of kelvo-view goes neither onto the backup a save of a location it draws keeps,
// nor there through a link that points nowhere yet: status 2, nothing made.
TEST_F(ToolFilesTest, APictureThroughADanglingLinkOntoTheBackupIsRefused)
{
    fs::copy_file(Sample, m_dir / "a.kln");
    fs::create_symlink("a.~kln", m_dir / "plaat.png");
    for (const char *png : {"a.~kln", "plaat.png"}) {
        const Outcome r =
            RunDriver(KELVO_VIEW_EXE, {"--png", png, "a.kln"}, {"QT_QPA_PLATFORM=offscreen"});
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("De uitvoer is de reservekopie van een bestand dat de opdracht "
                             "leest: --png "),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(m_dir / "a.~kln"));
    }
}
#endif

} // namespace
} // namespace kelvo
