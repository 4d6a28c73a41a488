// The daily-cycle profile without widgets: reading the hour texts, the menu operations, the
// text import and export and the workbook's name.

#include "reports/dagcyclusprofiel.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// The texts are percentages, 24 for each of seven days, indexed from 0 to 167.
ProfielTeksten Standaard()
{
    return ProfielNaarTeksten(StandaardDagprofiel());
}

TEST(DagcyclusProfiel, DefaultDayAndDuplicating)
{
    ProfielTeksten teksten = Standaard();
    EXPECT_EQ(teksten[0], "37");
    EXPECT_EQ(teksten[23], "60");
    EXPECT_EQ(teksten[24], "0");
    // The result holds the index of a rejected hour, so an empty one means that the whole profile
    // was read.
    TUurTabel profiel{};
    ASSERT_FALSE(LeesProfielTeksten(teksten, profiel));
    EXPECT_EQ(ProfielDagen(profiel), 1);

    DupliceerDag1(teksten);
    // Index 24 * 6 + 8 = 152 is hour 8 of the seventh day, and 167 is that day's last hour.
    EXPECT_EQ(teksten[24 * 6 + 8], "100");
    EXPECT_EQ(teksten[167], "60");
    ASSERT_FALSE(LeesProfielTeksten(teksten, profiel));
    EXPECT_EQ(ProfielDagen(profiel), 7);

    VerwijderDag2Tot7(teksten);
    EXPECT_EQ(teksten[24], "0");
    EXPECT_EQ(teksten[167], "0");
    // Index 100 lies in day 5 (100 / 24 = 4, counted from 0). The count follows the last day that
    // is filled, even though days 2 to 4 are all zero.
    teksten[100] = "5";
    ASSERT_FALSE(LeesProfielTeksten(teksten, profiel));
    EXPECT_EQ(ProfielDagen(profiel), 5);
    // Hours count from 0 here: index 1 keeps its 25, while index 3 must become 100.
    Zet100(teksten, 2, 3);
    EXPECT_EQ(teksten[1], "25");
    EXPECT_EQ(teksten[3], "100");
}

// A pasted text that is no number used to stop the reading half-way; now nothing is taken.
TEST(DagcyclusProfiel, AnInvalidHourLeavesTheProfileAsItWas)
{
    ProfielTeksten teksten = Standaard();
    // This value is valid and comes before the bad one, so a reading that stored hours as it went
    // would already have changed the profile.
    teksten[3] = "12,6";
    teksten[40] = "abc";
    TUurTabel profiel = StandaardDagprofiel();
    const TUurTabel voor = profiel;
    const auto fout = LeesProfielTeksten(teksten, profiel);
    ASSERT_TRUE(fout);
    EXPECT_EQ(*fout, 40);
    EXPECT_EQ(profiel, voor);
    EXPECT_EQ(OngeldigUurMelding(40), "Ongeldige waarde bij uur 40.");

    teksten[40] = "7";
    ASSERT_FALSE(LeesProfielTeksten(teksten, profiel));
    // The comma is read as a decimal sign and 12.6 is rounded to a whole percentage.
    EXPECT_DOUBLE_EQ(profiel[3], 13.0);
}

TEST(DagcyclusProfiel, KeepingAndRestoringTheWeekCycle)
{
    ProfielTeksten teksten = Standaard();
    // An empty text counts as 0 and does not make the call fail.
    teksten[5] = "";
    teksten[6] = "24.6";
    TWeekarray week{};
    EXPECT_TRUE(BewaarWeekcyclus(teksten, week));
    EXPECT_DOUBLE_EQ(week[0], 37.0);
    EXPECT_DOUBLE_EQ(week[5], 0.0);
    EXPECT_DOUBLE_EQ(week[6], 24.6);
    EXPECT_FALSE(BewaarWeekcyclus(teksten, week)); // unchanged: nothing to mark
    // The week keeps 24.6 unrounded; rounding to 25 happens only on the way back to text.
    ProfielTeksten terug;
    HerstelWeekcyclus(week, terug);
    EXPECT_EQ(terug[6], "25");
    EXPECT_EQ(terug[5], "0");
}

TEST(DagcyclusProfiel, ProfileTypesOfferedAndTaken)
{
    TPatroonType type;
    // Patterns hold fractions, so 0.456 becomes the text 46.
    type.f.fill(0.456);
    for (const auto &[soort, aangeboden] :
         {std::pair{24, true}, std::pair{168, true}, std::pair{169, false}, std::pair{23, false},
          std::pair{-24, true}, std::pair{-72, true}, std::pair{-168, true}, std::pair{-48, false},
          std::pair{-180, false}}) {
        type.Soort = static_cast<std::int16_t>(soort);
        EXPECT_EQ(IsDagcyclusProfieltype(type), aangeboden) << soort;
    }
    type.Soort = -72;
    ProfielTeksten teksten = Standaard();
    // Filling all seven days first makes the zeros from index 72 on prove that hours beyond the
    // pattern's 72 are cleared.
    DupliceerDag1(teksten);
    NeemProfieltype(type, teksten);
    EXPECT_EQ(teksten[0], "46");
    EXPECT_EQ(teksten[71], "46");
    EXPECT_EQ(teksten[72], "0");
    EXPECT_EQ(teksten[167], "0");
}

TEST(DagcyclusProfiel, ImportAndExport)
{
    ProfielTeksten teksten = Standaard();
    // Line endings are mixed on purpose. The line with letters keeps the old text but still uses
    // up its hour, so 3.4 lands at index 2.
    std::string bestand = "12,6\r\nletters\r\n3.4\r";
    // These 172 lines run past the 168 hours, and the surplus must be ignored.
    for (int i = 3; i < 175; ++i) {
        bestand += "9\n";
    }
    ImporteerProfiel(bestand, teksten);
    EXPECT_EQ(teksten[0], "13");
    EXPECT_EQ(teksten[1], "25"); // unchanged
    EXPECT_EQ(teksten[2], "3");
    EXPECT_EQ(teksten[167], "9");
    const std::string uit = ExporteerProfiel(teksten);
    EXPECT_EQ(std::count(uit.begin(), uit.end(), '\n'), 168);
    EXPECT_EQ(uit.substr(0, 6), "13\n25\n");
}

TEST(DagcyclusProfiel, WorkbookNameStaysInTheExportFolder)
{
    std::tm moment{};
    // tm_year counts from 1900 and tm_mon from 0, so this is December 2026.
    moment.tm_year = 126;
    moment.tm_mon = 11;
    moment.tm_mday = 15;
    moment.tm_hour = 4;
    moment.tm_min = 5;
    moment.tm_sec = 6;
    EXPECT_EQ(DagcyclusBestandsnaam("/tmp/x/", "Circuit A", "Dagcyclus", moment),
              "/tmp/x/Circuit A - Dagcyclus - 20261215_040506.xlsx");
    EXPECT_EQ(DagcyclusBestandsnaam("/tmp/x/", "", "Dagcyclus", moment),
              "/tmp/x/Dagcyclus - 20261215_040506.xlsx");
    // Slashes and the tab become underscores; the dots stay, but without a slash they are merely
    // part of the name.
    EXPECT_EQ(DagcyclusBestandsnaam("/tmp/x/", "../../etc/a\tb", "Dagcyclus", moment),
              "/tmp/x/.._.._etc_a_b - Dagcyclus - 20261215_040506.xlsx");
}

} // namespace
} // namespace kelvo
