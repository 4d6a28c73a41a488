// Pictures of legend cells: only well-formed bitmaps inside the location's own folder.

#include "bitmaps.h"
#include "load_testutil.h"
#include "locationfile/loadpicture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

using loadtest::TempFolder;

// A well-formed bitmap of width x height pixels.
std::string Bitmap(std::int32_t width, std::int32_t height)
{
    return testutil::Bitmap24(width, height);
}

TEST(LoadPicture, SafeRelativePaths)
{
    // The test makes no files, so each path is judged by its text alone. Both kinds of slash
    // separate folders, and "./a/../b.bmp" is refused although it comes down to "b.bmp" inside the
    // folder.
    const std::pair<std::string, bool> cases[] = {
        {"logo.bmp", true},
        {"pictures/logo.bmp", true},
        {"pictures\\logo.bmp", true},
        {"./a/../b.bmp", false},
        {"..\\logo.bmp", false},
        {"a/../../logo.bmp", false},
        {"/etc/logo.bmp", false},
        {"\\\\server\\share\\logo.bmp", false},
        {"//server/share/logo.bmp", false},
        {"C:\\logo.bmp", false},
        {"c:logo.bmp", false},
        {"", false},
    };
    for (const auto &[path, safe] : cases) {
        EXPECT_EQ(IsSafeRelativePath(path), safe) << path;
    }
}

TEST(LoadPicture, WellFormedBitmaps)
{
    EXPECT_TRUE(IsWellFormedBitmap(Bitmap(3, 2)));
    // At 24 bits a row of 3 pixels takes 9 bytes, padded to 12, so two rows need 24. With the last
    // byte gone the pixel data is one short.
    std::string truncated = Bitmap(3, 2);
    truncated.pop_back();
    EXPECT_FALSE(IsWellFormedBitmap(truncated));
    std::string magic = Bitmap(1, 1);
    magic[0] = 'X';
    EXPECT_FALSE(IsWellFormedBitmap(magic));
    // The width is a little-endian 32-bit number at bytes 18 to 21. Changing its highest byte
    // turns 1 into 0x7F000001, or 2130706433, and a row of three bytes a pixel then no longer fits
    // in 32 bits.
    std::string huge = Bitmap(1, 1);
    huge[21] = 0x7F; // width of about two billion
    EXPECT_FALSE(IsWellFormedBitmap(huge));
    std::string offset = Bitmap(1, 1);
    offset[13] = 0x7F; // pixel data far beyond the end
    EXPECT_FALSE(IsWellFormedBitmap(offset));
    EXPECT_FALSE(IsWellFormedBitmap("BM"));
    EXPECT_FALSE(IsWellFormedBitmap(""));
}

TEST(LoadPicture, OnlyInsideTheFolder)
{
    TempFolder outside;
    TempFolder folder;
    const std::string bmp = Bitmap(2, 2);
    folder.Write("pictures/logo.BMP", bmp);
    folder.Write("fake.bmp", "not a bitmap");
    const std::string secret = outside.Write("secret.bmp", bmp);
    // The link itself lies inside the folder and its target is a sound bitmap, so only a check on
    // where the link leads can refuse it.
    std::filesystem::create_symlink(secret, folder.Path() / "link.bmp");

    const std::string base = folder.Path().string();
    // Blanks around the path and a backslash are accepted, but the case of the name must match:
    // "pictures/logo.bmp" in the list below finds nothing.
    auto picture = LoadLegendaPicture(base, "  pictures\\logo.BMP  ");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bytes.size(), bmp.size());

    for (const std::string &line : std::vector<std::string>{
             secret, "../" + outside.Path().filename().string() + "/secret.bmp", "link.bmp",
             "fake.bmp", "missing.bmp", "pictures/logo.png", "pictures", "pictures/logo.bmp"}) {
        EXPECT_EQ(LoadLegendaPicture(base, line), nullptr) << line;
    }
    // Without a folder there is nothing for the path to lie inside, so even a path that loaded
    // above gives null.
    EXPECT_EQ(LoadLegendaPicture("", "pictures/logo.BMP"), nullptr);

    const std::string big = folder.Write("big.bmp", Bitmap(1, 1));
    std::filesystem::resize_file(big, MaxLegendaPictureBytes + 1);
    EXPECT_EQ(LoadLegendaPicture(base, "big.bmp"), nullptr);
}

TEST(LoadPicture, LegendCellsOfALocationFile)
{
    TempFolder folder;
    folder.Write("logo.bmp", Bitmap(4, 4));
    const std::string absolute = folder.Write("other/abs.bmp", Bitmap(4, 4));
    const std::string file = folder.Write(
        "plan.kln", loadtest::K24("[LEGEND]\r\n#1 1 2 2 \r\n#3 1 1 10 \r\n#4 logo.bmp\r\n"
                                  "#3 1 2 10 \r\n#4 " +
                                  absolute +
                                  "\r\n"
                                  "#3 2 1 10 \r\n#4 missing.bmp\r\n[]\r\n"));
    const auto l = loadtest::LoadFile(file);
    ASSERT_EQ(l.result, lnGelezen) << l.AllMessages();
    const auto &cellen = l.net->LegendaLijst.at(0)->Cellen;
    ASSERT_EQ(cellen.size(), 3u);
    // A cell keeps its line as text whether or not the picture loads, so a refused or missing
    // picture loses nothing of the file.
    ASSERT_NE(cellen[0]->Picture, nullptr);
    EXPECT_EQ(cellen[0]->Tekst, TStringList{"logo.bmp"});
    EXPECT_EQ(cellen[1]->Picture, nullptr) << "an absolute path is never opened";
    EXPECT_EQ(cellen[1]->Tekst, TStringList{absolute});
    EXPECT_EQ(cellen[2]->Picture, nullptr);
    EXPECT_EQ(cellen[2]->Tekst, TStringList{"missing.bmp"});
}

} // namespace
} // namespace kelvo
