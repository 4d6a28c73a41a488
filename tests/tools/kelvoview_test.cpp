// kelvo-view run as a separate program: a location drawn offscreen into a picture, a file that
// cannot be read, bad arguments.

#include "driver_testutil.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using kelvo::testutil::Outcome;

class KelvoViewTest : public kelvo::testutil::DriverTest {
protected:
    KelvoViewTest() : DriverTest("kelvo_view_") {}

    // Runs kelvo-view offscreen, with the per-user folders of the test.
    Outcome View(const std::vector<std::string> &args)
    {
        return RunDriver(KELVO_VIEW_EXE, args, {"QT_QPA_PLATFORM=offscreen"});
    }

    // Width and height from the header of a PNG file; 0 x 0 when it is none.
    static std::pair<unsigned, unsigned> PngSize(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char *>(header), sizeof header);
        if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
            return {0, 0};
        }
        const auto be = [&](int at) {
            return (unsigned(header[at]) << 24) | (unsigned(header[at + 1]) << 16) |
                   (unsigned(header[at + 2]) << 8) | unsigned(header[at + 3]);
        };
        return {be(16), be(20)};
    }
};

TEST_F(KelvoViewTest, DrawsTheLocationsIntoAPicture)
{
    const fs::path png = m_dir / "locatie.png";
    const Outcome o = View({"--png", png.string(), "--size", "900x600",
                            KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln",
                            KELVO_EXAMPLES_DIR "/circuit_in_lucht.kln"});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(PngSize(png), (std::pair<unsigned, unsigned>{900, 600}));
}

// A picture that cannot be written whole (a file system with no room: a file that may grow no
// further) ends with status 3 and the system's reason, and leaves the earlier picture as it was;
// a folder that does not exist the same.
TEST_F(KelvoViewTest, APictureThatCannotBeWrittenIsLostOutput)
{
    const fs::path png = m_dir / "locatie.png";
    std::ofstream(png, std::ios::binary) << "de vorige afbeelding";
    const Outcome full = RunDriver("/bin/bash",
                                   {"-c", "trap '' XFSZ; ulimit -f 1; exec \"$0\" \"$@\"",
                                    KELVO_VIEW_EXE, "--png", png.string(), "--size", "900x600",
                                    KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln"},
                                   {"QT_QPA_PLATFORM=offscreen"});
    EXPECT_EQ(full.status, 3) << full.err;
    EXPECT_NE(full.err.find("Fout bij schrijven naar " + png.string() + ": "), std::string::npos)
        << full.err;
    std::ifstream in(png, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "de vorige afbeelding");

    const Outcome missing = View({"--png", (m_dir / "geen_map" / "a.png").string(),
                                  KELVO_EXAMPLES_DIR "/circuit_in_lucht.kln"});
    EXPECT_EQ(missing.status, 3) << missing.err;
    EXPECT_NE(missing.err.find("Fout bij schrijven naar " + (m_dir / "geen_map" / "a.png").string() +
                               ": De map bestaat niet.\n"),
              std::string::npos)
        << missing.err;
    EXPECT_FALSE(fs::exists(m_dir / "geen_map"));
}

// A name that holds control characters (an escape sequence that would clear the terminal or
// set its title) reaches standard error with them as "?", in every message that names it.
TEST_F(KelvoViewTest, ControlCharactersOfANameNeverReachTheTerminal)
{
    const std::string location = (m_dir / "a\x1b[2J\x1b]0;titel\x07.kln").string();
    const std::string png = (m_dir / "geen_map" / "b\x1b[2J.png").string();
    const Outcome o = View({"--png", png, location});
    EXPECT_EQ(o.status, 3) << o.err;
    EXPECT_EQ(o.err.find('\x1b'), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\x07'), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("a?[2J?]0;titel?.kln: niet gelezen."), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("b?[2J.png: De map bestaat niet."), std::string::npos) << o.err;
}

TEST_F(KelvoViewTest, AFileThatCannotBeReadIsLeftOut)
{
    const fs::path png = m_dir / "locatie.png";
    const std::string missing = (m_dir / "bestaat_niet.kln").string();
    const Outcome o =
        View({"--png", png.string(), missing, KELVO_EXAMPLES_DIR "/enkel_circuit_in_grond.kln"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(missing + ": niet gelezen."), std::string::npos) << o.err;
    EXPECT_GT(PngSize(png).first, 0u);
}

// The picture is none of the locations it draws, under any name, and no other location: status
// 2 with both named, every file as it was.
TEST_F(KelvoViewTest, APictureOverALocationIsRefused)
{
    const fs::path a = m_dir / "a.kln";
    const fs::path b = m_dir / "b.kln";
    fs::copy_file(fs::path(KELVO_EXAMPLES_DIR) / "enkel_circuit_in_grond.kln", a);
    fs::copy_file(fs::path(KELVO_EXAMPLES_DIR) / "drie_circuits_onderlinge_opwarming.kln", b);
    fs::create_symlink(a, m_dir / "link.png");
    const std::string before = kelvo::testutil::ReadWholeFile(a);
    const Outcome same = View({"--png", (m_dir / "link.png").string(), a.string()});
    EXPECT_EQ(same.status, 2) << same.err;
    EXPECT_EQ(same.err.rfind("De uitvoer zou een bestand overschrijven dat de opdracht leest: "
                             "--png " +
                                 (m_dir / "link.png").string() + " en de locatie " + a.string() +
                                 ".",
                             0),
              0u)
        << same.err;
    const Outcome other = View({"--png", b.string(), a.string()});
    EXPECT_EQ(other.status, 2) << other.err;
    EXPECT_NE(other.err.find("--png " + b.string() + ": een locatie"), std::string::npos)
        << other.err;
    EXPECT_EQ(kelvo::testutil::ReadWholeFile(a), before);
}

TEST_F(KelvoViewTest, BadArguments)
{
    EXPECT_EQ(View({}).status, 2);
    EXPECT_EQ(View({"--size", "12", "x.kln"}).status, 2);
    EXPECT_EQ(View({"--onbekend", "x.kln"}).status, 2);
}

} // namespace
