#include "bitmaps.h"
#include "dialoglogic/kleurlijst.h"
#include "dialoglogic/legendacel.h"
#include "dialoglogic/selectielijst.h"
#include "model/nieuw.h"
#include "model/zoek.h"
#include "testfiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace kelvo {
namespace {

TEST(LegendaCel, TextLines)
{
    TStringList tekst;
    VulLegendaCelTekst("een regel", tekst);
    EXPECT_EQ(tekst, TStringList{"een regel"});
    VulLegendaCelTekst("a\r\n\r\nb\r\n\r\n", tekst);
    EXPECT_EQ(tekst, (TStringList{"a", "", "b"}));
    VulLegendaCelTekst("a\nb", tekst);
    EXPECT_EQ(tekst, (TStringList{"a", "b"}));

    std::string many;
    for (int i = 1; i <= 120; ++i) {
        many += "r" + std::to_string(i) + "\r\n";
    }
    VulLegendaCelTekst(many, tekst);
    ASSERT_EQ(tekst.size(), 100u);
    EXPECT_EQ(tekst.back(), "r100");
}

TEST(LegendaCel, StoreAddRemove)
{
    auto legenda = CreateLegenda(nullptr);
    const TStringList none;
    BewaarLegendaCel(*legenda, 1, 2, "", 9, none, none, "");
    EXPECT_TRUE(legenda->Cellen.empty());
    BewaarLegendaCel(*legenda, 1, 2, "tekst", 9, none, none, "");
    TLegendaCel *cel = FindLegendaCel(*legenda, 3, 2);
    ASSERT_NE(cel, nullptr);
    EXPECT_EQ(cel->TekstGrootte, 9);
    EXPECT_EQ(cel->Tekst, TStringList{"tekst"});
    BewaarLegendaCel(*legenda, 1, 2, "ander", 12, none, none, "");
    EXPECT_EQ(legenda->Cellen.size(), 1u);
    EXPECT_EQ(cel->TekstGrootte, 12);
    BewaarLegendaCel(*legenda, 1, 2, "", 12, none, none, "");
    EXPECT_TRUE(legenda->Cellen.empty());
}

class LegendaPicture : public ::testing::Test {
protected:
    testutil::TempDir dir;
    void SetUp() override
    {
        std::filesystem::create_directory(dir.Path() / "pics");
        testutil::WriteFile(dir.File("pics/logo.bmp"), testutil::Bitmap24(1, 1));
        testutil::WriteFile(dir.File("pics/Kaart.BMP"), testutil::Bitmap24(1, 1));
        testutil::WriteFile(dir.File("pics/fake.bmp"), "BM not a bitmap");
    }
    void TearDown() override { ::unsetenv("KELVO_PICS"); }
};

// Location variables first, then options, then the environment, then the location's folder; the
// cell keeps the variable in its text.
TEST_F(LegendaPicture, VariablesThenFolder)
{
    const std::string location = dir.File("locatie.kln");
    const TStringList netwerk{"plaatjes=" + dir.File("pics")};
    const TStringList opties{"plaatjes=/nergens", "anders=" + dir.File("pics")};
    const TStringList none;
    EXPECT_EQ(LegendaAfbeeldingPad(" %PLAATJES%/Kaart.BMP ", netwerk, opties, location),
              dir.File("pics/Kaart.BMP"));
    EXPECT_EQ(LegendaAfbeeldingPad("%plaatjes%/logo.bmp", none, opties, location),
              "/nergens/logo.bmp");
    EXPECT_EQ(LegendaAfbeeldingPad("%anders%/logo.bmp", none, opties, location),
              dir.File("pics/logo.bmp"));
    ::setenv("KELVO_PICS", dir.File("pics").c_str(), 1);
    EXPECT_EQ(LegendaAfbeeldingPad("%KELVO_PICS%/logo.bmp", none, none, location),
              dir.File("pics/logo.bmp"));
    EXPECT_EQ(LegendaAfbeeldingPad("pics/logo.bmp", none, none, location),
              dir.File("pics/logo.bmp"));
    EXPECT_EQ(LegendaAfbeeldingPad("logo.png", none, none, location), "");

    auto legenda = CreateLegenda(nullptr);
    BewaarLegendaCel(*legenda, 0, 0, "%plaatjes%/logo.bmp", 10, netwerk, opties, location);
    ASSERT_EQ(legenda->Cellen.size(), 1u);
    EXPECT_EQ(legenda->Cellen[0]->Tekst, TStringList{"%plaatjes%/logo.bmp"});
    ASSERT_NE(legenda->Cellen[0]->Picture, nullptr);
    EXPECT_EQ(legenda->Cellen[0]->Picture->bytes.size(), testutil::Bitmap24(1, 1).size());

    // A file that is no bitmap, or a missing one, leaves the cell without a picture, silently.
    BewaarLegendaCel(*legenda, 0, 0, "pics/fake.bmp", 10, none, none, location);
    EXPECT_EQ(legenda->Cellen[0]->Picture, nullptr);
    EXPECT_EQ(legenda->Cellen[0]->Tekst, TStringList{"pics/fake.bmp"});
    BewaarLegendaCel(*legenda, 0, 0, "pics/weg.bmp", 10, none, none, location);
    EXPECT_EQ(legenda->Cellen[0]->Picture, nullptr);
}

TEST_F(LegendaPicture, TooLargeFilesAreNotRead)
{
    std::string big = testutil::Bitmap24(1, 1);
    big.resize(17u * 1024u * 1024u, '\0');
    testutil::WriteFile(dir.File("big.bmp"), big);
    EXPECT_EQ(LeesBitmapBestand(dir.File("big.bmp")), nullptr);
    EXPECT_NE(LeesBitmapBestand(dir.File("pics/logo.bmp")), nullptr);
    EXPECT_EQ(LeesBitmapBestand(dir.File("pics")), nullptr);
}

TEST(CustomKleuren, BothWays)
{
    CustomKleurSlots slots;
    slots[0] = 0x0000FF; // red
    slots[15] = 0x123456;
    const TStringList lines = SlotsToCustomKleuren(slots);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "ColorA=255");
    EXPECT_EQ(lines[1], "ColorB=-1");
    EXPECT_EQ(lines[15], "ColorP=1193046");
    EXPECT_EQ(CustomKleurenToSlots(lines), slots);
    const CustomKleurSlots read = CustomKleurenToSlots(
        {"colorc=65280", "ColorZ=0", "ColorD=xyz", "ColorE", "ColorF=16777216", "ColorG=0"});
    EXPECT_EQ(read[2], 0x00FF00);
    EXPECT_EQ(read[6], 0);
    for (int i : {0, 3, 4, 5}) {
        EXPECT_FALSE(read[static_cast<std::size_t>(i)].has_value()) << i;
    }
    // Older files kept the values in hexadecimal.
    const CustomKleurSlots old = CustomKleurenToSlots(
        {"ColorA=0000FF", "ColorB=$00FF00", "ColorC=FFFFFFFF", "ColorD=00FF0A"});
    EXPECT_EQ(old[0], 0x0000FF);
    EXPECT_EQ(old[1], 0x00FF00);
    EXPECT_FALSE(old[2].has_value());
    EXPECT_EQ(old[3], 0x00FF0A);
}

TEST(SelectieKeuzes, ContainingFirstDeletedLeftOut)
{
    auto netwerk = NieuwNetwerk();
    auto object = CreateBuisbank(netwerk.get());
    for (const char *naam : {"Zuid", "Noord", "Oud", "Oost"}) {
        auto s = CreateSelectie();
        s->Naam = naam;
        netwerk->SelectieLijst.push_back(std::move(s));
    }
    netwerk->SelectieLijst[1]->ZelmarObjecten.push_back(object.get());
    netwerk->SelectieLijst[2]->ZelmarObjecten.push_back(object.get());
    netwerk->SelectieLijst[2]->Deleted = true;
    netwerk->SelectieLijst[3]->ZelmarObjecten.push_back(object.get());

    std::vector<SelectieKeuze> keuzes = SelectieKeuzes(*netwerk, object.get());
    ASSERT_EQ(keuzes.size(), 3u);
    EXPECT_EQ(keuzes[0].selectie->Naam, "Noord");
    EXPECT_TRUE(keuzes[0].gekozen);
    EXPECT_EQ(keuzes[1].selectie->Naam, "Oost");
    EXPECT_TRUE(keuzes[1].gekozen);
    EXPECT_EQ(keuzes[2].selectie->Naam, "Zuid");
    EXPECT_FALSE(keuzes[2].gekozen);

    keuzes[0].gekozen = false;
    keuzes[2].gekozen = true;
    PasSelectiesAan(keuzes, object.get());
    PasSelectiesAan(keuzes, object.get()); // added once only
    EXPECT_TRUE(netwerk->SelectieLijst[1]->ZelmarObjecten.empty());
    EXPECT_EQ(netwerk->SelectieLijst[0]->ZelmarObjecten,
              std::vector<TZelmarObject *>{object.get()});
    EXPECT_EQ(netwerk->SelectieLijst[2]->ZelmarObjecten.size(), 1u); // deleted: untouched

    EXPECT_EQ(InAantalSelectiesTekst(1), "in 1 selectie");
    EXPECT_EQ(InAantalSelectiesTekst(0), "in 0 selecties");
    EXPECT_EQ(InAantalSelectiesTekst(3), "in 3 selecties");
}

} // namespace
} // namespace kelvo
