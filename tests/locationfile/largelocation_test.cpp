#include "largelocation.h"
#include "locationfile/savek24.h"
#include "model/check.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

// The generated location must be one a reader keeps whole: every object passes its check.
TEST(LargeLocation, EveryObjectPassesItsCheck)
{
    auto net = MakeLargeLocation();
    ASSERT_EQ(net->TakLijst.size(), 1000u);
    ASSERT_EQ(net->SheetLijst.size(), 20u);
    std::string report;
    ASSERT_TRUE(CheckOmgeving(net->Omgeving.get(), report, false)) << report;
    for (const auto &sheet : net->SheetLijst) {
        ASSERT_TRUE(CheckSheet(sheet.get(), report, false)) << report;
    }
    for (const auto &tak : net->TakLijst) {
        ASSERT_TRUE(CheckTak(tak.get(), *net->Omgeving, report, false)) << report;
    }
    for (const auto &tekst : net->TekstLijst) {
        ASSERT_TRUE(CheckTekst(tekst.get(), report, false)) << report;
    }
    for (const auto &buisbank : net->BuisbankLijst) {
        ASSERT_TRUE(CheckBuisbank(buisbank.get(), report)) << report;
    }
    for (const auto &legenda : net->LegendaLijst) {
        ASSERT_TRUE(CheckLegenda(legenda.get(), report, false, false)) << report;
    }
    for (const auto &patroon : net->PatroonLijst) {
        ASSERT_TRUE(CheckPatroon(patroon.get(), report, false, false)) << report;
    }
    for (const auto &gedrag : net->GedragLijst) {
        ASSERT_TRUE(CheckGedrag(gedrag.get(), report, false)) << report;
    }
    for (const auto &groei : net->GroeiLijst) {
        ASSERT_TRUE(CheckGroei(groei.get(), report, false, false)) << report;
    }
}

TEST(LargeLocation, WrittenWithEveryLiveRecord)
{
    auto net = MakeLargeLocation();
    std::string text;
    WriteNetwerkK24(*net, text);
    std::size_t circuits = 0;
    std::size_t presentations = 0;
    std::size_t notes = 0;
    bool inCircuits = false;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const std::string_view line(text.data() + start, end - start);
        if (line == "[CIRCUIT]") {
            inCircuits = true;
        } else if (line == "[]") {
            inCircuits = false;
        } else if (inCircuits) {
            circuits += line.starts_with("#1 ");
            presentations += line.starts_with("#9 ");
            notes += line.starts_with("#10 ");
        }
        start = end + 2;
    }
    EXPECT_EQ(circuits, 1000u);
    EXPECT_EQ(presentations, 1250u); // one each, a second on every fourth, deleted ones left out
    EXPECT_EQ(notes, 500u);
}

} // namespace
} // namespace kelvo
