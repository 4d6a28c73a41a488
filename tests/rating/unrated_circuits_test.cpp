// Circuits that get no result, and what the calculation says about them, over generated
// locations: a circuit the reader left out beside others, circuits held at a current past their
// limit in a maximum-current run, and circuits left without a result because another one failed.

#include "location_testutil.h"
#include "locationfile/loadnetwerk.h"
#include "model/netutils.h"
#include "rating/kabel.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace kelvo {
namespace {

using namespace solvertest;

// Everything a run said, in one text.
std::string AllSaid(const Capture &cap, const LocationOutcome &r)
{
    std::string text;
    for (const auto *list : {&cap.messages, &r.errors, &r.warnings}) {
        for (const std::string &line : *list) {
            text += line + "\n";
        }
    }
    return text;
}

bool Mentions(const std::string &text, const std::string &name)
{
    return text.find(name) != std::string::npos;
}

// Up to five buried trefoil circuits of Cable10kV at random places and currents.
std::unique_ptr<TNetwerk> RandomLocation(std::mt19937 &rng, int circuits)
{
    auto net = NewLocation(lBurriedNoDrying);
    net->Omgeving->ThetaAmb_Ondergronds = 15.0;
    net->Omgeving->RhoGround = 1.0;
    net->Omgeving->freq = 50.0;
    std::uniform_real_distribution<double> x(-1500.0, 1500.0);
    std::uniform_real_distribution<double> depth(700.0, 1600.0);
    std::uniform_real_distribution<double> current(50.0, 350.0);
    for (int i = 0; i < circuits; ++i) {
        // Spread apart so that no two overlap.
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, x(rng) + 4000.0 * i, depth(rng),
                   current(rng));
    }
    return net;
}

// ---------------------------------------------------------------------------------------------
// A circuit the reader left out

// Beside a left-out circuit that gives off heat no circuit has a result, in either calculation;
// the refusal names every circuit left without one and the circuit left out with its reason. A
// left-out measuring point gives off no heat: the others are rated as without it.
TEST(UnratedCircuits, NoCircuitIsRatedWithoutTheHeatOfOneLeftOut)
{
    std::mt19937 rng(8601);
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int count = 1 + run % 4;
        const bool measuringPoint = run % 5 == 4;
        const bool maxCurrent = run % 2 == 1;
        auto net = RandomLocation(rng, count);
        TLeftOutCircuit left;
        left.Nr = 99;
        left.Naam = "Weggelaten";
        left.GivesOffHeat = !measuringPoint;
        left.MeasuringPoint = measuringPoint;
        left.Reason = "Alle kabels in één buis uitsluitend toegestaan in driehoek";
        net->Omgeving->LeftOut.push_back(left);

        Capture cap;
        const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
        const std::string said = AllSaid(cap, r);
        if (measuringPoint) {
            // The same as without it.
            net->Omgeving->LeftOut.clear();
            Capture again;
            const LocationOutcome without =
                maxCurrent ? MaxCurrents(again, *net) : Temperatures(again, *net);
            EXPECT_EQ(r.ok, without.ok);
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(Mentions(said, "Weggelaten")) << said;
        EXPECT_TRUE(Mentions(said, left.Reason)) << said;
        for (const TCircuit *c : Circuits(*net)) {
            EXPECT_EQ(c->Results, nullptr) << c->Naam;
            EXPECT_FALSE(c->Resultaten.contains(bTemp) || c->Resultaten.contains(bStroom));
            EXPECT_TRUE(Mentions(said, c->Naam)) << c->Naam << "\n" << said;
        }
        // What is printed with the results says it too.
        const TStringList caveats = ResultCaveats(*net);
        ASSERT_FALSE(caveats.empty());
        EXPECT_TRUE(Mentions(caveats.front(), "Weggelaten"));
    }
}

// The lines of a location in the oldest format (one value a line): circuits of "Eigen type" and
// the environment of a buried location. Each circuit: name, number, type, formation, X, whether
// its cables lie in one duct and the current.
struct OldFormatCircuit {
    std::string name;
    int nr;
    std::string type;
    std::string formation;
    double x;
    bool inOneDuct;
    double current;
};

std::string OldFormatLocation(const std::vector<OldFormatCircuit> &circuits, bool cutInLast)
{
    std::vector<std::string> lines{"[VERSION 9.0]", std::to_string(circuits.size())};
    for (const OldFormatCircuit &c : circuits) {
        const std::string duct = c.inOneDuct ? "True" : "False";
        const std::vector<std::string> block{c.name,
                                             std::to_string(c.nr),
                                             c.type,
                                             c.formation,
                                             "caNone",
                                             "bBothEnds",
                                             "1",
                                             "1000",
                                             "1",
                                             std::to_string(c.x),
                                             "0",
                                             "0",
                                             duct,
                                             duct,
                                             c.inOneDuct ? "dmPE" : "dmNone",
                                             "-",
                                             c.inOneDuct ? "160" : "0",
                                             c.inOneDuct ? "150" : "0",
                                             "psRight",
                                             "-",
                                             "0",
                                             "0",
                                             std::to_string(c.current),
                                             std::to_string(c.current),
                                             "False",
                                             "-",
                                             "0",
                                             "0",
                                             "False",
                                             "90",
                                             "-",
                                             "-",
                                             "20",
                                             "-20"};
        const bool last = &c == &circuits.back();
        lines.insert(lines.end(), block.begin(),
                     cutInLast && last ? block.begin() + 10 : block.end());
    }
    if (!cutInLast) {
        for (const char *v : {"lBurriedNoDrying",
                              "25",
                              "15",
                              "30",
                              "40",
                              "1",
                              "2.5",
                              "1",
                              "False",
                              "tfSandFilled",
                              "2.5",
                              "1",
                              "False",
                              "1",
                              "0",
                              "1",
                              "0",
                              "-",
                              "0",
                              "0",
                              "0",
                              "1",
                              "False",
                              "-",
                              "-",
                              "50",
                              "0"}) {
            lines.emplace_back(v);
        }
    }
    std::string text;
    for (const std::string &l : lines) {
        text += l + "\r\n";
    }
    return text;
}

// The reader keeps what it refused, in every format: the circuit, its name and why; the circuits
// it kept are read as they were, and none of them is rated without the heat of those left out.
TEST(UnratedCircuits, TheReaderRemembersEveryCircuitItLeavesOut)
{
    // The oldest format finds its types in the library by name.
    TKabeltype *libraryType =
        KabeltypeLibrary.emplace_back(std::make_unique<TKabeltype>(Cable10kV())).get();
    libraryType->Naam = "Eigen type";

    const std::string type = "'Eigen type' 90 ";
    const std::string record3 =
        "#3 12000 1 ccRound ctCompact cmAl imXLPEUnfilled scrNone samCopper scSeparate imNone "
        "samNone acNone atNone alNone pcPE odNone pmNone 240 18,2 0 0 0 0,125 0 0 5,5 0 25 38,8 "
        "0 0 0 0 0,9 0 0 0 0 0 0 0 0 0 0 38,8 0 0 \n";
    const std::string sheet = "#9 1 $00000080 1 1 0  $00000000 10 'Arial' 0 0 0 20 -20  -20 20  "
                              "20 20  # \n";
    const std::string k24 =
        "K2.4\nNETWORK\n\n[SHEET]\n#1 1 'Blad' $00FFFFFF 20 20 \n[]\n\n[ENVIRONMENT]\n"
        "#1 lBurriedNoDrying 25 15 30 40 1 2,5 1 1000 50 0 5E-7 0 tfSandFilled 2,5 1 0 0 0 0 1 "
        "\n[]\n\n[CIRCUIT]\n"
        "#1 1 'A' 0 1000 " +
        type +
        "cSingleTrefoil caNone bBothEnds psRight 0 1000 1000 1000 0 0 0 0 0 0 dmNone 0 0 300 0 0 "
        "0 0 0 \n" +
        record3 + sheet + "#1 2 'Plat in een buis' 250 1000 " + type +
        "cSingleFlat caNone bBothEnds psRight 0 1000 1000 1000 0 0 0 0 1 1 dmPE 150 160 400 0 0 "
        "0 0 0 \n" +
        record3 + sheet +
        "#1 3 'Zonder type' 600 1000 'Onbekend' 90 cSingleTrefoil caNone bBothEnds psRight 0 1000 "
        "1000 1000 0 0 0 0 0 0 dmNone 0 0 300 0 0 0 0 0 \n" +
        sheet + "[]\n";
    const OldFormatCircuit a{"A", 1, "Eigen type", "cSingleTrefoil", 0.0, false, 300.0};
    const OldFormatCircuit flat{
        "Plat in een buis", 2, "Eigen type", "cSingleFlat", 250.0, true, 400.0};
    const OldFormatCircuit unknown{"Zonder type", 3,     "Onbekend", "cSingleTrefoil",
                                   600.0,         false, 300.0};

    struct Left {
        std::int32_t nr;
        std::string name;
        std::string reason; // a part of it
    };
    struct Case {
        const char *name;
        std::string text;
        std::vector<Left> left;
    };
    const std::string oneDuct = "driehoek";
    const Case cases[] = {
        {"current format: flat in one duct, a type without its record",
         k24,
         {{2, "Plat in een buis", oneDuct},
          {3, "Zonder type", "kabeltype 'Onbekend' niet gevonden"}}},
        {"oldest format: flat in one duct, a type the library does not know",
         OldFormatLocation({a, flat, unknown}, false),
         {{2, "Plat in een buis", oneDuct},
          {3, "Zonder type", "kabeltype 'Onbekend' niet gevonden"}}},
        {"oldest format: the file ends inside the last circuit",
         OldFormatLocation(
             {a, {"Afgebroken", 2, "Eigen type", "cSingleTrefoil", 250.0, false, 300.0}}, true),
         {{2, "Afgebroken", "onvolledig"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("weggelaten_" + std::to_string(getpid()) + ".kln");
        {
            std::ofstream out(file, std::ios::binary);
            out << c.text;
        }
        auto net = NieuwNetwerk();
        TStringList messages;
        EXPECT_EQ(LoadNetwerk(*net, file.string(), messages), 2);
        std::filesystem::remove(file);
        ASSERT_EQ(Circuits(*net).size(), 1u);
        EXPECT_EQ(Circuits(*net).front()->Naam, "A");
        EXPECT_DOUBLE_EQ(Circuits(*net).front()->Stroom, 300.0);
        const std::vector<TLeftOutCircuit> &left = net->Omgeving->LeftOut;
        ASSERT_EQ(left.size(), c.left.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            EXPECT_EQ(left[i].Nr, c.left[i].nr);
            EXPECT_EQ(left[i].Naam, c.left[i].name);
            EXPECT_TRUE(left[i].GivesOffHeat);
            EXPECT_TRUE(Mentions(left[i].Reason, c.left[i].reason)) << left[i].Reason;
            // The reason without the circuit's description or the separators around it.
            EXPECT_FALSE(Mentions(left[i].Reason, "[" + std::to_string(c.left[i].nr) + "]"))
                << left[i].Reason;
            EXPECT_FALSE(left[i].Reason.ends_with(";") || left[i].Reason.ends_with("."));
        }

        for (const bool maxCurrent : {false, true}) {
            Capture cap;
            const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(Circuits(*net).front()->Results, nullptr);
            // The first left out is named (the others where the line has room).
            const std::string said = AllSaid(cap, r);
            EXPECT_TRUE(Mentions(said, c.left.front().name)) << said;
        }
    }
    std::erase_if(KabeltypeLibrary,
                  [libraryType](const auto &k) { return k.get() == libraryType; });
}

// A heat source the reader leaves out (its number taken by another circuit, or a position that
// is no number) gives off heat all the same: the circuits beside it in the sample's duct bank
// (321.45 and 314.74 A with it) get no result, and the refusal names the source and why. A
// measuring point left out gives off none: they are rated as without it.
TEST(UnratedCircuits, AHeatSourceLeftOutBlocksItsNeighbours)
{
    std::ifstream in(KELVO_EXAMPLES_DIR "/buizenblok_warmtebron_meetpunt.kln", std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    struct Case {
        const char *name;
        const char *from;
        const char *to;
        const char *left; // the circuit left out
        bool heat;        // whether it gives off heat
        const char *reason;
    };
    const Case cases[] = {
        {"a heat source with a number taken", "#1 3 'Stadsverwarming' 1600 1000",
         "#1 2 'Stadsverwarming' 1600 1000", "Stadsverwarming", true, "dubbel nummer"},
        {"a heat source at a place that is no number", "#1 3 'Stadsverwarming' 1600 1000",
         "#1 3 'Stadsverwarming' 16OO 1000", "Stadsverwarming", true, "ongeldige waarde"},
        {"a measuring point at a place that is no number", "#1 4 'Meetpunt boven blok' 0 700",
         "#1 4 'Meetpunt boven blok' O 700", "Meetpunt boven blok", false, "ongeldige waarde"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = sample;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string_view(c.from).size(), c.to);
        auto net = NieuwNetwerk();
        TStringList messages;
        ASSERT_EQ(LoadNetwerkFromBytes(*net, text, "bron.kln", messages), lnMetProblemen);
        const std::vector<TLeftOutCircuit> &left = net->Omgeving->LeftOut;
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0].Naam, c.left);
        EXPECT_EQ(left[0].GivesOffHeat, c.heat);
        EXPECT_TRUE(Mentions(left[0].Reason, c.reason)) << left[0].Reason;

        for (const bool maxCurrent : {true, false}) {
            Capture cap;
            const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
            const std::string said = AllSaid(cap, r);
            std::vector<const TCircuit *> cables;
            for (const TCircuit *circuit : Circuits(*net)) {
                if (IsKabelCircuit(*circuit)) {
                    cables.push_back(circuit);
                }
            }
            ASSERT_EQ(cables.size(), 2u);
            if (!c.heat) {
                EXPECT_TRUE(r.ok) << said;
                if (maxCurrent) {
                    EXPECT_NEAR(cables[0]->Current_runtime, 321.45, 0.01);
                    EXPECT_NEAR(cables[1]->Current_runtime, 314.74, 0.01);
                }
                continue;
            }
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(Mentions(said, c.left)) << said;
            EXPECT_TRUE(Mentions(said, c.reason)) << said;
            for (const TCircuit *cable : cables) {
                EXPECT_EQ(cable->Results, nullptr) << cable->Naam;
                EXPECT_TRUE(Mentions(said, cable->Naam)) << cable->Naam << "\n" << said;
            }
        }
    }
}

// A record line whose tag is damaged, in the samples with three circuits side by side and with
// a duct bank, a heat source and a measuring point: every record of every circuit and duct bank,
// its tag made unreadable ("#x") or turned into another record's. The records after the damaged
// line never reach another object: every circuit and bank kept is the one of the sound file, the
// object the line belonged to is refused with a message that names the line, a circuit among
// them is named as left out, and no circuit rates higher (or runs cooler) than in the sound file.
TEST(UnratedCircuits, ADamagedRecordTagNeverGivesItsRecordsToAnotherCircuit)
{
    for (const char *file :
         {"/drie_circuits_onderlinge_opwarming.kln", "/buizenblok_warmtebron_meetpunt.kln"}) {
        std::ifstream in(std::string(KELVO_EXAMPLES_DIR) + file, std::ios::binary);
        const std::string sample((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
        ASSERT_FALSE(sample.empty()) << file;

        auto sound = NieuwNetwerk();
        TStringList soundMessages;
        ASSERT_EQ(LoadNetwerkFromBytes(*sound, sample, "goed.kln", soundMessages), lnGelezen);
        std::map<std::int32_t, const TCircuit *> soundCircuits;
        for (const TCircuit *c : Circuits(*sound)) {
            soundCircuits[c->Nr] = c;
        }
        std::map<std::int32_t, std::pair<double, double>> soundResults; // temperature, current
        {
            Capture cap;
            ASSERT_TRUE(Temperatures(cap, *sound).ok);
            for (const TCircuit *c : Circuits(*sound)) {
                soundResults[c->Nr].first = c->ThetaCond[0];
            }
            Capture again;
            ASSERT_TRUE(MaxCurrents(again, *sound).ok);
            for (const TCircuit *c : Circuits(*sound)) {
                soundResults[c->Nr].second = c->Current_runtime;
            }
        }

        // Every record line of the circuit and duct bank sections: where its tag stands, the
        // section, and the number of the object it belongs to.
        struct Record {
            std::size_t at;
            std::string tag;
            bool bank;
            std::int32_t nr;
            std::size_t lineNr;
        };
        std::vector<Record> records;
        {
            std::string section;
            std::int32_t nr = 0;
            std::size_t lineNr = 0;
            for (std::size_t at = 0; at < sample.size();) {
                const std::size_t end = std::min(sample.find('\n', at), sample.size());
                const std::string line = sample.substr(at, end - at);
                ++lineNr;
                if (line.starts_with("[")) {
                    section = line.substr(0, line.find(']') + 1);
                } else if ((section == "[CIRCUIT]" || section == "[DUCTBANK]") &&
                           line.starts_with("#")) {
                    const std::string tag = line.substr(0, line.find(' '));
                    if (tag == "#1") {
                        nr = std::stoi(line.substr(3));
                    }
                    records.push_back({at, tag, section == "[DUCTBANK]", nr, lineNr});
                }
                at = end + 1;
            }
        }
        ASSERT_GT(records.size(), 8u);

        for (const Record &record : records) {
            // Each tag made unreadable; an opening's tag also turned into that of each other
            // record of its section.
            std::vector<std::string> damages{"#x"};
            if (record.tag == "#1") {
                for (const char *other : record.bank
                                             ? std::vector<const char *>{"#8", "#9"}
                                             : std::vector<const char *>{"#3", "#8", "#9", "#10"}) {
                    damages.emplace_back(other);
                }
            }
            for (const std::string &damaged : damages) {
                SCOPED_TRACE(std::string(file) + " line " + std::to_string(record.lineNr) + " " +
                             record.tag + " -> " + damaged);
                std::string text = sample;
                text.replace(record.at, record.tag.size(), damaged);
                auto net = NieuwNetwerk();
                TStringList messages;
                const std::int32_t read = LoadNetwerkFromBytes(*net, text, "stuk.kln", messages);
                std::string said;
                for (const std::string &m : messages) {
                    said += m + "\n";
                }
                EXPECT_EQ(read, lnMetProblemen) << said;
                EXPECT_TRUE(Mentions(said, "regel " + std::to_string(record.lineNr))) << said;

                // What is kept is what the sound file holds.
                for (const TCircuit *c : Circuits(*net)) {
                    ASSERT_TRUE(soundCircuits.contains(c->Nr)) << c->Naam;
                    const TCircuit &s = *soundCircuits[c->Nr];
                    EXPECT_EQ(c->Naam, s.Naam);
                    EXPECT_EQ(c->Xpos[0], s.Xpos[0]) << c->Naam;
                    EXPECT_EQ(c->Kabeltype->n_cond, s.Kabeltype->n_cond) << c->Naam;
                    EXPECT_EQ(c->Kabeltype->D_ext, s.Kabeltype->D_ext) << c->Naam;
                    EXPECT_EQ(c->Kabeltype->d_cond, s.Kabeltype->d_cond) << c->Naam;
                    EXPECT_EQ(c->Kabeltype->Unom, s.Kabeltype->Unom) << c->Naam;
                    EXPECT_EQ(c->Presentaties.size(), s.Presentaties.size()) << c->Naam;
                    EXPECT_EQ(c->Bijzonderheden, s.Bijzonderheden) << c->Naam;
                }
                for (const auto &b : net->BuisbankLijst) {
                    ASSERT_EQ(b->Nr, 1) << b->Naam;
                    EXPECT_EQ(b->Presentaties.size(),
                              sound->BuisbankLijst.front()->Presentaties.size());
                    EXPECT_EQ(b->Bijzonderheden, sound->BuisbankLijst.front()->Bijzonderheden);
                }
                // The object the damaged line belongs to is refused; a circuit is named as left
                // out, giving off heat unless it is a measuring point.
                const std::vector<TLeftOutCircuit> &left = net->Omgeving->LeftOut;
                bool heatLeftOut = false;
                if (record.bank) {
                    EXPECT_TRUE(net->BuisbankLijst.empty());
                    EXPECT_TRUE(left.empty());
                } else {
                    const TCircuit &s = *soundCircuits[record.nr];
                    const bool kept = std::ranges::any_of(
                        Circuits(*net), [&](const TCircuit *c) { return c->Nr == record.nr; });
                    EXPECT_FALSE(kept) << s.Naam;
                    const bool named = std::ranges::any_of(
                        left, [&](const TLeftOutCircuit &l) { return l.Naam == s.Naam; });
                    EXPECT_TRUE(named) << s.Naam << "\n" << said;
                }
                for (const TLeftOutCircuit &l : left) {
                    heatLeftOut = heatLeftOut || l.GivesOffHeat;
                }

                // No circuit runs cooler or carries more than in the sound file; beside a circuit
                // left out that gives off heat, none is rated.
                for (const bool maxCurrent : {false, true}) {
                    Capture cap;
                    const LocationOutcome r =
                        maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
                    if (heatLeftOut) {
                        EXPECT_FALSE(r.ok);
                    }
                    for (const TCircuit *c : Circuits(*net)) {
                        if (c->Results == nullptr) {
                            continue;
                        }
                        EXPECT_FALSE(heatLeftOut) << c->Naam;
                        const auto &[theta, current] = soundResults[c->Nr];
                        if (maxCurrent) {
                            EXPECT_LE(c->Current_runtime, current * (1 + 1e-12)) << c->Naam;
                        } else {
                            EXPECT_GE(c->ThetaCond[0], theta * (1 - 1e-12)) << c->Naam;
                        }
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Held currents

// The text of x with two decimals, with the decimal point or comma.
bool MentionsHundredths(const std::string &line, double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", x);
    std::string comma = text;
    std::replace(comma.begin(), comma.end(), '.', ',');
    return Mentions(line, text) || Mentions(line, comma);
}

// A circuit held at its current in a maximum-current run is named exactly when that current
// takes its conductor past its limit, with the temperature it reaches and the excess, both to the
// hundredth of a kelvin: even the smallest excess named (just past the solver's tolerance of
// 0.01 K, by holding the circuit a little above the current it would be rated at) never reads as
// none.
TEST(UnratedCircuits, AHeldCircuitPastItsLimitIsNamedWithItsExcess)
{
    std::mt19937 rng(8604);
    std::uniform_real_distribution<double> held(100.0, 900.0);
    std::uniform_real_distribution<double> gap(300.0, 3000.0);
    // Held near the current it would be rated at: a hair below, and a few small steps above.
    const double nearLimit[] = {0.9995, 1.0002, 1.0005, 1.002};
    int overs = 0;
    int within = 0;
    int small = 0;
    for (int run = 0; run < 30 + 4 * 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto net = NewLocation(lBurriedNoDrying);
        net->Omgeving->ThetaAmb_Ondergronds = 15.0;
        net->Omgeving->RhoGround = 1.0;
        net->Omgeving->freq = 50.0;
        AddCircuit(*net, Cable10kV(), cSingleTrefoil, 0.0, 1000.0, 200.0);
        TCircuit &vast = AddCircuit(*net, Cable10kV(), cSingleTrefoil, gap(rng), 1000.0, held(rng));
        vast.Naam = "Vast";
        if (run >= 30) {
            Capture rated;
            ASSERT_TRUE(MaxCurrents(rated, *net).ok);
            vast.Stroom = vast.Current_runtime * nearLimit[(run - 30) % 4];
        }
        vast.CurrentLock = true;
        Capture cap;
        const LocationOutcome r = MaxCurrents(cap, *net);
        if (vast.Results == nullptr) {
            // The held heat leaves the other no current: both are named (below).
            EXPECT_FALSE(r.ok);
            continue;
        }
        EXPECT_DOUBLE_EQ(vast.Current_runtime, vast.Stroom);
        const double excess = vast.ThetaCond[0] - vast.ThetaCondMax;
        const bool over = excess > 0.01;
        std::string line;
        for (const std::string &w : r.warnings) {
            if (w.rfind("Vast: ", 0) == 0 && Mentions(w, "vastgehouden")) {
                line = w;
            }
        }
        EXPECT_EQ(!line.empty(), over) << vast.ThetaCond[0] << " " << line;
        ++(over ? overs : within);
        if (over) {
            small += excess < 0.1 ? 1 : 0;
            EXPECT_TRUE(MentionsHundredths(line, vast.ThetaCond[0])) << line;
            EXPECT_TRUE(MentionsHundredths(line, excess)) << line;
            EXPECT_FALSE(Mentions(line, " 0.00 K") || Mentions(line, " 0,00 K")) << line;
            const TStringList caveats = ResultCaveats(*net);
            EXPECT_NE(std::find(caveats.begin(), caveats.end(), line), caveats.end());
        }
    }
    // The cases reach both sides of the limit, and excesses that one decimal would show as none.
    EXPECT_GT(overs, 0);
    EXPECT_GT(within, 0);
    EXPECT_GT(small, 0);
}

// ---------------------------------------------------------------------------------------------
// Circuits left without a result because another failed

// Whatever makes one circuit fail (a current no cable carries, a held current whose heat leaves
// the others no permissible current), every circuit without a result is named in what the run
// said, and no warning says a pair was calculated when neither got a result.
TEST(UnratedCircuits, EveryCircuitWithoutAResultIsNamed)
{
    std::mt19937 rng(8605);
    int voided = 0;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const int count = 2 + run % 5;
        auto net = RandomLocation(rng, count);
        std::vector<TCircuit *> circuits = Circuits(*net);
        TCircuit &bad = *circuits[static_cast<std::size_t>(run) % circuits.size()];
        const bool maxCurrent = run % 2 == 1;
        switch (run % 3) {
        case 0:
            bad.Stroom = 1e308;
            break;
        case 1:
            // Far above what the cable carries: it runs away, or in a maximum-current run its
            // held heat leaves the others nothing.
            bad.Stroom = 5000.0;
            bad.CurrentLock = true;
            break;
        default:
            // A second circuit on top of another: they overlap, and one of them fails.
            bad.Stroom = 1e308;
            circuits[(static_cast<std::size_t>(run) + 1) % circuits.size()]->Xpos[0] = bad.Xpos[0];
            circuits[(static_cast<std::size_t>(run) + 1) % circuits.size()]->Depth[0] =
                bad.Depth[0];
            for (TCircuit *c : circuits) {
                CalcPhasePositions(*c);
            }
            break;
        }
        Capture cap;
        const LocationOutcome r = maxCurrent ? MaxCurrents(cap, *net) : Temperatures(cap, *net);
        const std::string said = AllSaid(cap, r);
        bool anyResult = false;
        for (const TCircuit *c : circuits) {
            if (c->Results == nullptr && c != &bad) {
                ++voided;
            }
            if (c->Results == nullptr) {
                EXPECT_TRUE(Mentions(said, c->Naam + ":") || Mentions(said, c->Naam + " ") ||
                            Mentions(said, c->Naam + ","))
                    << c->Naam << "\n"
                    << said;
            } else {
                anyResult = true;
            }
        }
        if (!anyResult) {
            for (const std::string &w : r.warnings) {
                EXPECT_FALSE(Mentions(w, "berekend alsof")) << w;
            }
        }
    }
    // Good circuits were left without a result beside the failing ones.
    EXPECT_GT(voided, 0);
}

// The names of a line: all where they fit, else the first ones and how many more.
TEST(UnratedCircuits, NamesAreListedWhereTheyFit)
{
    EXPECT_EQ(NamesForMessage({"A"}), "A");
    EXPECT_EQ(NamesForMessage({"A", "B"}), "A en B");
    EXPECT_EQ(NamesForMessage({"A", "B", "C"}), "A, B en C");
    std::vector<std::string> many;
    for (int i = 0; i < 30; ++i) {
        many.push_back("Circuit " + std::to_string(i + 1));
    }
    const std::string line = NamesForMessage(many);
    EXPECT_EQ(line.rfind("Circuit 1, Circuit 2, ", 0), 0u) << line;
    EXPECT_NE(line.find(" circuits"), std::string::npos) << line;
    EXPECT_LT(line.size(), 140u) << line;
    EXPECT_EQ(NamesForMessage({"A", std::string(99, 'x')}), "A en nog 1 circuit");
}

} // namespace
} // namespace kelvo
