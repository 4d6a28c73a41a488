#include "base/localesettings.h"
#include "largelocation.h"
#include "locationfile/loadnetwerk.h"
#include "locationfile/savek24.h"
#include "model/check.h"
#include "model/nieuw.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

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

// The text written for a location must stay byte for byte what it was. Its length and FNV-1a hash
// were taken from the writer as it was before its numbers were formatted without the C library:
// for the large location and for every sample location read and written again, under both
// decimal separators. Run with KELVO_PRINT_WRITTEN_TEXT set to print the table anew.
std::uint64_t Fnv1a(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    return hash;
}

struct WrittenText {
    const char *location;
    char separator;
    std::size_t bytes;
    std::uint64_t hash;
};

constexpr WrittenText kWrittenTexts[] = {
    {"large", '.', 640185, 0x910b66bf192ad673ULL},
    {"buizenblok_warmtebron_meetpunt.kln", '.', 2538, 0x294ce75747507244ULL},
    {"circuit_in_lucht.kln", '.', 1014, 0x31a7bba421bcac84ULL},
    {"drie_circuits_gewijzigd.kln", '.', 1973, 0x65cf27ede5026e14ULL},
    {"drie_circuits_onderlinge_opwarming.kln", '.', 1980, 0x11f6fcab1f7b4996ULL},
    {"enkel_circuit_in_grond.kln", '.', 1062, 0xd67cc89bcd5b9434ULL},
    {"large", ',', 640185, 0xfb261c2b83202e27ULL},
    {"buizenblok_warmtebron_meetpunt.kln", ',', 2538, 0xf8ca5f2e753c7c44ULL},
    {"circuit_in_lucht.kln", ',', 1014, 0xd2beabdfa297745cULL},
    {"drie_circuits_gewijzigd.kln", ',', 1973, 0x95a705885b7985b6ULL},
    {"drie_circuits_onderlinge_opwarming.kln", ',', 1980, 0xed7f9b7a1dad3300ULL},
    {"enkel_circuit_in_grond.kln", ',', 1062, 0x2c63fc5410867dacULL},
};

std::vector<std::string> SampleLocations()
{
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(KELVO_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".kln") {
            files.push_back(entry.path().filename().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Written(const std::string &location)
{
    std::string text;
    if (location == "large") {
        WriteNetwerkK24(*MakeLargeLocation(), text);
        return text;
    }
    auto net = NieuwNetwerk();
    TStringList messages;
    EXPECT_EQ(LoadNetwerk(*net, std::string(KELVO_EXAMPLES_DIR) + "/" + location, messages),
              lnGelezen)
        << location;
    WriteNetwerkK24(*net, text);
    return text;
}

TEST(WrittenText, IsByteForByteAsBefore)
{
    std::vector<std::string> locations = SampleLocations();
    ASSERT_GE(locations.size(), 4u);
    locations.insert(locations.begin(), "large");
    const bool print = std::getenv("KELVO_PRINT_WRITTEN_TEXT") != nullptr;
    std::size_t checked = 0;
    for (const char separator : {'.', ','}) {
        ScopedLocaleSettings scoped(WithDecimalSeparator(separator));
        for (const std::string &location : locations) {
            const std::string text = Written(location);
            if (print) {
                std::printf("    {\"%s\", '%c', %zu, 0x%016llxULL},\n", location.c_str(), separator,
                            text.size(), static_cast<unsigned long long>(Fnv1a(text)));
                continue;
            }
            const auto *expected = std::find_if(
                std::begin(kWrittenTexts), std::end(kWrittenTexts), [&](const WrittenText &w) {
                    return w.location == location && w.separator == separator;
                });
            ASSERT_NE(expected, std::end(kWrittenTexts)) << location << " " << separator;
            EXPECT_EQ(text.size(), expected->bytes) << location << " " << separator;
            EXPECT_EQ(Fnv1a(text), expected->hash) << location << " " << separator;
            ++checked;
        }
    }
    if (!print) {
        EXPECT_EQ(checked, std::size(kWrittenTexts));
    }
}

} // namespace
} // namespace kelvo
