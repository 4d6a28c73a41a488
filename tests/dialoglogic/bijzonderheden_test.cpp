/*
 * Checks the text rules behind particulars: name=value lines become grid rows and lines again,
 * clipboard text becomes rows, and %name% placeholders are filled in before a text is opened.
 * Substitution yields the text and a flag that tells whether the environment supplied part of it;
 * the tests of the open action pass in such a pair and expect a kind of target and whether to ask
 * first. Most tests are calls on literals. The others work on the process environment, a temporary
 * folder or the current locale settings, held by fixtures or scoped objects.
 */
#include "base/localesettings.h"
#include "base/utils.h"
#include "dialoglogic/bijzonderheden.h"
#include "dialoglogic/substitutie.h"
#include "testfiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>

namespace kelvo {
namespace {

using Rijen = std::vector<BijzonderheidRij>;

// The first "=" splits the line, so "a=b=c" gives the name "a" and the value "b=c". A line without
// "=" is all value, and it comes back as "=zz": the round trip keeps the row, not the exact text.
TEST(Bijzonderheden, RowsAndBack)
{
    const TStringList lines{"Adres=Dorpsstraat 1", "a=b=c", "zz"};
    const Rijen rijen = BijzonderhedenToRijen(lines);
    ASSERT_EQ(rijen.size(), 3u);
    EXPECT_EQ(rijen[0], (BijzonderheidRij{"Adres", "Dorpsstraat 1"}));
    EXPECT_EQ(rijen[1], (BijzonderheidRij{"a", "b=c"}));
    EXPECT_EQ(rijen[2], (BijzonderheidRij{"", "zz"}));
    EXPECT_EQ(RijenToBijzonderheden(rijen), (TStringList{"Adres=Dorpsstraat 1", "a=b=c", "=zz"}));
}

TEST(Bijzonderheden, KeysValuesAndEmptyRows)
{
    // An "=" inside a name is written as a blank, since "x=y=1" would be read back as the name "x"
    // with the value "y=1". Outer blanks go, and a row with nothing else in it gives no line.
    const Rijen rijen{{"x=y", "1"}, {"  ", "  "}, {"", ""}, {" k ", " v "}};
    EXPECT_EQ(RijenToBijzonderheden(rijen), (TStringList{"x y=1", "k=v"}));
}

TEST(Bijzonderheden, LongValuesAreCutTo255Characters)
{
    const std::string longValue(300, 'w');
    const Rijen rijen = BijzonderhedenToRijen({"lang=" + longValue, longValue});
    EXPECT_EQ(rijen[0].waarde.size(), 255u);
    EXPECT_EQ(rijen[1].waarde.size(), 255u);
    // Typed into the grid, a long value is cut when written back as well.
    const TStringList back = RijenToBijzonderheden({{"lang", longValue}});
    // The limit holds for the value alone: with the five characters of "lang=" the whole line is
    // 260 long.
    EXPECT_EQ(back.front(), "lang=" + std::string(255, 'w'));
    // Characters, not bytes: "é" is two bytes.
    std::string accents;
    // These 300 characters take 600 bytes. A cut at 255 bytes would end halfway through an "é", as
    // 255 is odd.
    for (int i = 0; i < 300; ++i) {
        accents += "é";
    }
    EXPECT_EQ(CharLength(BijzonderhedenToRijen({"k=" + accents})[0].waarde), 255);
}

TEST(Bijzonderheden, AllesPlakkenSkipsHeadersAndBlankLines)
{
    // Headers are skipped in three languages, in either case and also below the first line; a
    // third column is dropped. A line without a tab becomes a name with an empty value, the
    // reverse of what BijzonderhedenToRijen does with a line without "=".
    const std::string clipboard = "Kenmerk\tWaarde\r\n"
                                  "Adres\tDorpsstraat 1\textra\r\n"
                                  "CHARACTERISTIC\tVALUE\r\n"
                                  "  \t \r\n"
                                  "kennzeichen\twert\r\n"
                                  "los\r\n"
                                  "\r\n";
    EXPECT_EQ(ParseAllesPlakken(clipboard), (Rijen{{"Adres", "Dorpsstraat 1"}, {"los", ""}}));
}

TEST(Bijzonderheden, AllesPlakkenTakesTheFirstHundredLines)
{
    std::string clipboard = "Kenmerk\tWaarde\r\n";
    for (int i = 1; i <= 150; ++i) {
        clipboard += "k" + std::to_string(i) + "\tv\r\n";
    }
    const Rijen rijen = ParseAllesPlakken(clipboard);
    // The header counts among the hundred.
    ASSERT_EQ(rijen.size(), 99u);
    EXPECT_EQ(rijen.back().kenmerk, "k99");
}

class Substitution : public ::testing::Test {
protected:
    // The environment belongs to the whole process, so MAP is set for each test and removed after
    // it, lest a later test find it.
    void SetUp() override { ::setenv("MAP", "/env", 1); }
    void TearDown() override { ::unsetenv("MAP"); }
};

TEST_F(Substitution, LocationThenOptionsThenEnvironment)
{
    // Names match without regard to case, and the blanks around "MAP = /other" do not count. The
    // sources are handed over as pointers, so a null one drops out and the next in rank is used.
    const TStringList netwerk{"map=/data"};
    const TStringList opties{"MAP = /other"};
    BijzonderheidBronnen bronnen;
    bronnen.netwerkVariabelen = &netwerk;
    bronnen.optieVariabelen = &opties;
    EXPECT_EQ(SubstitueerBijzonderheid("%MAP%/kaart.pdf", bronnen).tekst, "/data/kaart.pdf");
    bronnen.netwerkVariabelen = nullptr;
    EXPECT_EQ(SubstitueerBijzonderheid("%MAP%/kaart.pdf", bronnen).tekst, "/other/kaart.pdf");
    bronnen.optieVariabelen = nullptr;
    const Substitutie env = SubstitueerBijzonderheid("%MAP%/kaart.pdf", bronnen);
    EXPECT_EQ(env.tekst, "/env/kaart.pdf");
    EXPECT_TRUE(env.omgevingGebruikt);
    ::unsetenv("MAP");
    // With no source left the placeholder becomes empty instead of staying in the text.
    EXPECT_EQ(SubstitueerBijzonderheid("%MAP%/kaart.pdf", bronnen).tekst, "/kaart.pdf");
}

TEST_F(Substitution, NamePlaceholders)
{
    const std::string naam = "K1";
    const std::string id = "77";
    BijzonderheidBronnen bronnen;
    bronnen.naam = &naam;
    bronnen.id = &id;
    // No value is supplied for %type%, so only the dash before it remains.
    const Substitutie s = SubstitueerBijzonderheid("%Naam%-%NAME%-%id%-%type%", bronnen);
    EXPECT_EQ(s.tekst, "K1-K1-77-");
}

class GaNaar : public ::testing::Test {
protected:
    testutil::TempDir dir;
    // No test here writes this file; its path serves to give the folder for relative names.
    std::string Location() const { return dir.File("locatie.kln"); }
};

TEST_F(GaNaar, WebAddressesOpenAsTheyAreUnlessTheEnvironmentWroteIntoThem)
{
    GaNaarDoel doel = BepaalGaNaarDoel({"https://example.org/a", false}, Location());
    EXPECT_EQ(doel.soort, GaNaarSoort::WebAdres);
    EXPECT_FALSE(doel.vragen);
    // The flag alone makes the difference: opening this address would send a value taken from the
    // environment to the site.
    doel = BepaalGaNaarDoel({"https://example.org/?k=secret", true}, Location());
    EXPECT_EQ(doel.soort, GaNaarSoort::WebAdres);
    EXPECT_TRUE(doel.vragen);
    EXPECT_EQ(BepaalGaNaarDoel({"", false}, Location()).soort, GaNaarSoort::Niets);
}

TEST_F(GaNaar, PathsFoldersAndPrograms)
{
    testutil::WriteFile(dir.File("tekening.pdf"), "%PDF");
    testutil::WriteFile(dir.File("start.sh"), "echo");
    testutil::WriteFile(dir.File("app.desktop"), "[Desktop Entry]");
    testutil::WriteFile(dir.File("noext"), "#!/bin/sh\n");
    std::filesystem::create_directory(dir.Path() / "map");

    GaNaarDoel doel = BepaalGaNaarDoel({dir.File("tekening.pdf"), false}, Location());
    EXPECT_EQ(doel.soort, GaNaarSoort::Document);
    EXPECT_FALSE(doel.vragen);
    // A relative name is found in the location's folder.
    doel = BepaalGaNaarDoel({"tekening.pdf", false}, Location());
    EXPECT_EQ(doel.soort, GaNaarSoort::Document);
    EXPECT_EQ(doel.doel, dir.File("tekening.pdf"));
    EXPECT_EQ(BepaalGaNaarDoel({"map", false}, Location()).soort, GaNaarSoort::Map);
    testutil::WriteFile(dir.File("start.jnlp"), "<jnlp/>");
    for (const char *program : {"start.sh", "app.desktop", "noext", "start.jnlp"}) {
        doel = BepaalGaNaarDoel({program, false}, Location());
        EXPECT_EQ(doel.soort, GaNaarSoort::Programma) << program;
        EXPECT_TRUE(doel.vragen) << program;
    }
    // The file that was a document above becomes a program once its owner may execute it, so this
    // step has to follow the document checks.
    std::filesystem::permissions(dir.Path() / "tekening.pdf", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(BepaalGaNaarDoel({"tekening.pdf", false}, Location()).soort, GaNaarSoort::Programma);
    // An address of a program (a Java web start file) is asked about as a program is; the
    // host's name is no file name.
    for (const char *address : {"https://example.org/app/start.jnlp?v=1", "http://x.org/a.JNLP#b",
                                "https://example.org/setup.exe"}) {
        doel = BepaalGaNaarDoel({address, false}, Location());
        EXPECT_EQ(doel.soort, GaNaarSoort::Programma) << address;
        EXPECT_TRUE(doel.vragen) << address;
    }
    // Only the path decides: ".com" belongs to the host, and "start.jnlp" stands in the query.
    for (const char *address : {"https://example.com", "https://example.com/a.pdf",
                                "https://example.org/?f=start.jnlp"}) {
        doel = BepaalGaNaarDoel({address, false}, Location());
        EXPECT_EQ(doel.soort, GaNaarSoort::WebAdres) << address;
        EXPECT_FALSE(doel.vragen) << address;
    }
    EXPECT_EQ(BepaalGaNaarDoel({"mailto:x@example.org", false}, Location()).soort,
              GaNaarSoort::NietGevonden);
    EXPECT_EQ(BepaalGaNaarDoel({"ontbreekt.pdf", false}, "").soort, GaNaarSoort::NietGevonden);
}

TEST(Substitutie, FolderAndRelativeNames)
{
    // The folder keeps its closing slash, so a name can be put straight behind it. The prefix is
    // compared with regard to case, which is why "/data/LOC/" stays.
    EXPECT_EQ(FolderOfFile("/data/loc/a.kln"), "/data/loc/");
    EXPECT_EQ(FolderOfFile("a.kln"), "");
    EXPECT_EQ(ZonderLocatieMap("/data/loc/sub/p.bmp", "/data/loc/a.kln"), "sub/p.bmp");
    EXPECT_EQ(ZonderLocatieMap("/data/other/p.bmp", "/data/loc/a.kln"), "/data/other/p.bmp");
    EXPECT_EQ(ZonderLocatieMap("/data/LOC/p.bmp", "/data/loc/a.kln"), "/data/LOC/p.bmp");
    EXPECT_EQ(ZonderLocatieMap("/p.bmp", ""), "/p.bmp");
}

TEST(Substitutie, ShortDate)
{
    LocaleSettings settings = CurrentLocaleSettings();
    settings.shortDateFormat = "dd-mm-yyyy";
    ScopedLocaleSettings a(settings);
    // The added half day is noon; the time of day must not show in the date.
    EXPECT_EQ(FormatShortDate(EncodeDate(2024, 3, 7) + 0.5), "07-03-2024");
    settings.shortDateFormat = "yyyy/mm/dd";
    ScopedLocaleSettings b(settings);
    EXPECT_EQ(FormatShortDate(EncodeDate(2024, 3, 7)), "2024/03/07");
}

} // namespace
} // namespace kelvo
