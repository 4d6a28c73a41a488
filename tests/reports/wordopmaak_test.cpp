// The layout of the document's tables: where compound headings break, the column widths measured
// from the texts, the page a table needs and its font size.

#include "reports/wordopmaak.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace kelvo {
namespace {

TEST(WordAfbreekpunten, JointsOfLongCompoundWordsOnly)
{
    const struct {
        const char *Woord;
        std::vector<std::size_t> Plaatsen;
    } gevallen[] = {
        {"geleidertemperatuur", {8}},
        {"Aardschermverbinding", {4, 10}},
        {"Armeringsconfiguratie", {9}}, // a joining "s" stays with the first part
        {"Buisbinnendiameter", {4, 10}},
        {"Luchtconfiguratie", {5}},
        {"Tbuitenmantel", {7}},      // never just after the "T" of a result
        {"Tafscherming", {}},        // "T" and one part
        {"Typenaam", {}},            // short
        {"Bijzonderheden", {}},      // no compound of known parts
        {"Geleiderverbindingx", {}}, // not wholly made of parts
        {"temperature", {}},
        {"", {}},
    };
    for (const auto &g : gevallen) {
        EXPECT_EQ(WordAfbreekpunten(g.Woord), g.Plaatsen) << g.Woord;
    }
}

int Som(const std::vector<int> &widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// A column as wide as a text needs to stand on one line in it, at the size.
int Nodig(const std::string &text, double punten, bool vet)
{
    return WordTekstMaat(text, punten, vet) + 2 * WordCelMarge;
}

using Kolommen = std::vector<std::vector<WordTabelCel>>;

// n columns, each a heading and a value.
Kolommen Tabel(int n, const std::string &kop, const std::string &waarde)
{
    return Kolommen(static_cast<std::size_t>(n),
                    {WordTabelCel{kop, true, true}, WordTabelCel{waarde, false, false}});
}

TEST(MeetWordTabel, ANarrowTableKeepsEveryTextOnOneLine)
{
    const Kolommen kolommen{{{"Naam", true, true}, {"Circuit A1", false, false}},
                            {{"Maximale geleidertemperatuur", true, true}, {"90", false, false}}};
    const WordTabelMaten m = MeetWordTabel(kolommen, 0);
    EXPECT_FALSE(m.Liggend);
    EXPECT_EQ(m.Punten, WordTabelPunten);
    EXPECT_TRUE(m.Past);
    ASSERT_EQ(m.Kolommen.size(), 2u);
    EXPECT_GE(m.Kolommen[0], Nodig("Circuit A1", WordTabelPunten, false));
    EXPECT_GE(m.Kolommen[1], Nodig("Maximale geleidertemperatuur", WordTabelPunten, true));
    // Not wider than needed: the table does not fill the page.
    EXPECT_LT(Som(m.Kolommen), WordTekstBreedte(false) / 2);
}

// The page and the font size follow from the width the texts need and the orientation chosen:
// upright when it fits, else across (without a choice), then a smaller font down to 7 points,
// then values broken between their words; a value's word is never broken. A table asked upright
// goes across rather than break a word.
TEST(MeetWordTabel, PageAndFontSizeFollowTheWidth)
{
    const std::string type = "XLPE 12/20kV 1x630Al/35Cu"; // widest word "1x630Al/35Cu"
    const std::string woord = "rechtsdraaiend";           // one word
    const int type10 = Nodig(type, WordTabelPunten, false);
    const int type7 = Nodig(type, WordTabelMinPunten, false);
    const int woord7 = Nodig(woord, WordTabelMinPunten, false);
    const int upright = WordTekstBreedte(false);
    const int across = WordTekstBreedte(true);
    const struct {
        std::string Waarde;
        int Kolommen;
        int Stand;
        bool Liggend;
        double MinPunten;
        double MaxPunten;
        std::string Breedste; // the widest text kept whole in every column
    } gevallen[] = {
        // Fits upright.
        {type, upright / type10, 0, false, 10, 10, type},
        // Too wide upright: across, same font.
        {type, upright / type10 + 1, 0, true, 10, 10, type},
        // The user chose upright: a smaller font instead.
        {type, upright / type10 + 1, 1, false, 7, 9.5, type},
        // Chosen across, narrow table: across all the same.
        {type, 1, 2, true, 10, 10, type},
        // Too wide across: a smaller font.
        {type, across / type10 + 1, 0, true, 7, 9.5, type},
        // Too wide across at 7 points: the values break between their words.
        {type, across / type7 + 2, 0, true, 7, 7, "1x630Al/35Cu"},
        // Chosen upright, too wide at 7 points: values broken between their words, upright.
        {type, upright / type7 + 2, 1, false, 7, 7, "1x630Al/35Cu"},
        // Chosen upright, a word too wide at 7 points: across, the words whole.
        {woord, upright / woord7 + 1, 1, true, 7, 10, woord},
    };
    for (const auto &g : gevallen) {
        const WordTabelMaten m = MeetWordTabel(Tabel(g.Kolommen, "Typenaam", g.Waarde), g.Stand);
        const std::string wat = std::to_string(g.Kolommen) + " columns of " + g.Waarde +
                                ", orientation " + std::to_string(g.Stand);
        EXPECT_EQ(m.Liggend, g.Liggend) << wat;
        EXPECT_GE(m.Punten, g.MinPunten) << wat;
        EXPECT_LE(m.Punten, g.MaxPunten) << wat;
        EXPECT_TRUE(m.Past) << wat;
        ASSERT_EQ(m.Kolommen.size(), static_cast<std::size_t>(g.Kolommen)) << wat;
        EXPECT_LE(Som(m.Kolommen), WordTekstBreedte(m.Liggend)) << wat;
        const int breedste = *std::max_element(m.Kolommen.begin(), m.Kolommen.end());
        const int smalste = *std::min_element(m.Kolommen.begin(), m.Kolommen.end());
        EXPECT_GE(smalste, Nodig(g.Breedste, m.Punten, false)) << wat;
        EXPECT_GE(smalste, Nodig("Typenaam", m.Punten, true)) << wat;
        if (g.Breedste == g.Waarde) {
            EXPECT_EQ(breedste, smalste) << wat;
        } else {
            EXPECT_LT(smalste, Nodig(g.Waarde, m.Punten, false)) << wat;
        }
    }
}

// The room there is goes where it keeps most texts whole: a heading that needs little more to
// stay one word gets it before the long compounds that would stay broken anyway.
TEST(MeetWordTabel, RoomGoesFirstToTheColumnsThatLackLeast)
{
    const double p = WordTabelPunten;
    const int beschikbaar = WordTekstBreedte(true);
    // As many long compounds as fit at their joints with room to spare for one whole heading,
    // too many to stand whole.
    const int n = (beschikbaar - 2 * Nodig("Kabelafstand", p, true)) /
                  (Nodig("verbinding", p, true) * 21 / 20 + 40);
    ASSERT_GT(n * Nodig("Aardschermverbinding", p, true), beschikbaar);
    Kolommen kolommen;
    kolommen.push_back({{"Kabelafstand", true, true}, {"51", false, false}});
    for (int i = 0; i < n; ++i) {
        kolommen.push_back({{"Aardschermverbinding", true, true}, {"ja", false, false}});
    }
    const WordTabelMaten m = MeetWordTabel(kolommen, 2);
    EXPECT_TRUE(m.Past);
    EXPECT_EQ(m.Punten, p);
    EXPECT_LE(Som(m.Kolommen), beschikbaar);
    EXPECT_GE(m.Kolommen[0], Nodig("Kabelafstand", p, true));
    int heel = 0;
    for (std::size_t c = 1; c < m.Kolommen.size(); ++c) {
        EXPECT_GE(m.Kolommen[c], Nodig("verbinding", p, true)) << c;
        heel += m.Kolommen[c] >= Nodig("Aardschermverbinding", p, true) ? 1 : 0;
    }
    EXPECT_LT(heel, n);
}

TEST(MeetWordTabel, AWordWiderThanThePageIsTheOnlyThingThatBreaks)
{
    const Kolommen kolommen{{{"Naam", true, true}, {std::string(400, 'x'), false, false}},
                            {{"X", true, true}, {"12", false, false}}};
    const WordTabelMaten m = MeetWordTabel(kolommen, 0);
    EXPECT_FALSE(m.Past);
    EXPECT_TRUE(m.Liggend);
    EXPECT_EQ(m.Punten, WordTabelMinPunten);
    EXPECT_LE(Som(m.Kolommen), WordTekstBreedte(true));
    EXPECT_GE(m.Kolommen[1], Nodig("12", m.Punten, false));
}

} // namespace
} // namespace kelvo
