// The options of kelvo-rate: one table that the parser, the help, the bash completion and
// docs/driver.md agree with; the parsing and the checks of the options together, as tables of
// cases; the text shown from files; the language chosen by the locale.

#include "driver_util.h"
#include "ratecheck.h"
#include "ratehelp.h"
#include "ratelanguage.h"
#include "rateoptions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
std::string_view EnglishTranslationFile();
} // namespace kelvo

namespace kelvo::rateoptions {
namespace {

std::string SourceFile(const std::string &path)
{
    std::ifstream in(std::string(KELVO_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bash completion of kelvo-rate in share/bash-completion/kelvo is the function the table
// makes. After a change of the table, KELVO_WRITE_COMPLETION=1 has this test write it there.
TEST(RateOptions, TheCompletionIsMadeFromTheTable)
{
    const std::string path = std::string(KELVO_SOURCE_DIR) + "/share/bash-completion/kelvo";
    std::string file = SourceFile("share/bash-completion/kelvo");
    const std::size_t start = file.find("_kelvo_rate()\n{\n");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = file.find("\n}\n", start);
    ASSERT_NE(end, std::string::npos);
    if (std::getenv("KELVO_WRITE_COMPLETION") != nullptr) {
        file.replace(start, end + 3 - start, ratehelp::BashCompletion());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << file;
        return;
    }
    EXPECT_EQ(file.substr(start, end + 3 - start), ratehelp::BashCompletion());
}

// Every option of the table is explained in the help and named in docs/driver.md, and every
// option docs/driver.md gives kelvo-rate is one of the table's (or of the calculators').
TEST(RateOptions, HelpAndDocsNameEveryOption)
{
    const std::string help = ratehelp::Help();
    const std::string docs = SourceFile("docs/driver.md");
    const std::string usage = ratehelp::Usage();
    for (const OptionEntry &entry : Options()) {
        for (const std::string_view name : {entry.Name, entry.Short}) {
            if (name.empty()) {
                continue;
            }
            const std::string option(name);
            EXPECT_NE(help.find(option), std::string::npos) << option << " is not in the help";
            EXPECT_NE(docs.find("`" + option), std::string::npos)
                << option << " is not in docs/driver.md";
        }
        if (entry.Id != OptionId::Help && entry.Id != OptionId::Version &&
            entry.Id != OptionId::Calculators) {
            const std::string shortest(entry.Short.empty() ? entry.Name : entry.Short);
            EXPECT_NE(usage.find("[" + shortest), std::string::npos) << shortest;
        }
    }
    // The options of the calculators and of the other tools, which docs/driver.md describes too.
    const std::vector<std::string> others{"--png", "--size", "--data", "--two-zone", "--crossing"};
    const std::size_t from = docs.find("## The development driver");
    const std::size_t to = docs.find("## Trying the location window");
    ASSERT_NE(from, std::string::npos);
    for (std::size_t i = docs.find("`--", from); i < to; i = docs.find("`--", i + 1)) {
        std::size_t end = i + 1;
        while (end < docs.size() &&
               (std::isalnum(static_cast<unsigned char>(docs[end])) || docs[end] == '-')) {
            ++end;
        }
        const std::string option = docs.substr(i + 1, end - i - 1);
        const bool known = option == "--" ||
                           std::any_of(Options().begin(), Options().end(),
                                       [&](const OptionEntry &s) { return s.Name == option; }) ||
                           std::find(others.begin(), others.end(), option) != others.end();
        EXPECT_TRUE(known) << option << " in docs/driver.md is no option of kelvo-rate";
    }
}

struct ParseCase {
    std::vector<std::string> argv;
    std::string problem; // empty: parsed (and checked) without one
};

// The command line taken apart and checked: the first problem said, exactly.
TEST(RateOptions, ParseAndCheckTable)
{
    const std::vector<ParseCase> cases{
        {{"a.kln"}, ""},
        {{"--", "-x.kln", "--help"}, ""},
        {{"-", "--format=json", "-j4", "-q"}, ""},
        {{"-o", "out.tsv", "a.kln"}, ""},
        {{"--output=out.tsv", "a.kln"}, ""},
        {{"", "a.kln"}, "Leeg argument (argument 1)."},
        {{"a.kln", "--"}, ""},
        {{"--frobnicate", "a.kln"}, "Onbekende optie: --frobnicate."},
        {{"--bands=1", "a.kln"}, "Geen waarde bij --bands."},
        {{"a.kln", "--types"}, "Waarde ontbreekt bij --types."},
        {{"a.kln", "--types="}, "Waarde ontbreekt bij --types."},
        {{"a.kln", "-o"}, "Waarde ontbreekt bij -o."},
        {{"--format", "xml", "a.kln"}, "--format kent tsv, json en csv."},
        {{"--report=pdf", "a.kln"}, "--report kent text, docx en xlsx."},
        {{"--format", "csv", "--format", "csv", "a.kln"}, "Dubbele optie: --format."},
        {{"-j", "0", "a.kln"}, "Ongeldige waarde bij -j: 0 (1 tot 1024 tegelijk)."},
        {{"--jobs=2000", "a.kln"}, "Ongeldige waarde bij --jobs: 2000 (1 tot 1024 tegelijk)."},
        {{"--circuit", "C", "--step-load", "1:2", "a.kln"},
         "Ongeldige waarde bij --step-load: 1:2 (stroom voor en nieuwe stroom in A, 1 tot 720 "
         "uur)."},
        {{"--circuit", "C", "--emergency", "1:2", "--daily-cycle", "a.kln"},
         "Eén analyse tegelijk."},
        {{"--circuit", "--help", "--daily-cycle", "p.txt", "a.kln"}, ""},
        {{"--iselect", "5", "a.kln"}, "--iselect vraagt --daily-cycle."},
        {{"--no-calc", "--max-current", "a.kln"}, "--no-calc en --max-current sluiten elkaar uit."},
        {{"--format", "json", "--report", "text", "a.kln"},
         "--format json en csv gaan niet samen met --report, --compare of --list-types."},
        {{"--serial", "a.kln"}, "--serial en --difference-workbook horen bij --compare."},
        {{"--types", "a", "--types", "b", "--types", "c", "a.kln"},
         "Hoogstens twee typebestanden."},
        {{}, "Locatiebestand ontbreekt."},
        {{"--list-types"}, ""},
        {{"--save", "o.kln", "a.kln", "b.kln"},
         "--save, --heatmap, --report en --list-types nemen één locatiebestand (2 gevonden)."},
        {{"--compare", "b.kln", "a.kln", "c.kln"}, "Meer dan één locatiebestand."},
        {{"-", "-"}, "De standaardinvoer is één locatie."},
        // Files that are written compared with those read and with each other, by path also
        // where none of them exists yet.
        {{"-o", "-", "--heatmap", "-", "a.kln"}, ""},
        {{"-o", "a.kln", "a.kln"},
         "De uitvoer zou een bestand overschrijven dat de opdracht leest: -o a.kln en de "
         "locatie a.kln."},
        {{"-o", "x.tsv", "--heatmap", "./x.tsv", "a.kln"},
         "Twee uitvoeren in één bestand: -o x.tsv en --heatmap ./x.tsv."},
        {{"--save", "d/../s.kln", "--heatmap", "s.kln", "a.kln"},
         "Twee uitvoeren in één bestand: --save d/../s.kln en --heatmap s.kln."},
        {{"-o", "p.txt", "--circuit", "C", "--daily-cycle", "p.txt", "a.kln"},
         "De uitvoer zou een bestand overschrijven dat de opdracht leest: -o p.txt en "
         "--daily-cycle p.txt."},
        {{"--difference-workbook", "b.kln", "--compare", "b.kln", "a.kln"},
         "De uitvoer zou een bestand overschrijven dat de opdracht leest: --difference-workbook "
         "b.kln en --compare b.kln."},
    };
    for (const ParseCase &c : cases) {
        std::string problem;
        const auto args = Parse(c.argv, problem);
        bool ok = args.has_value() && ratecheck::CheckArguments(*args, problem);
        if (ok) {
            std::vector<ratebatch::Entry> entries;
            for (const std::string &location : args->locations) {
                entries.push_back({location, {}});
            }
            ok = ratecheck::CheckLocations(*args, entries, problem);
        }
        std::string line;
        for (const std::string &arg : c.argv) {
            line += "'" + arg + "' ";
        }
        EXPECT_EQ(ok ? std::string() : problem, c.problem) << line;
    }
}

TEST(RateOptions, WhatTheParserTakes)
{
    std::string problem;
    const auto args =
        Parse({"-j4", "-q", "-o", "x.csv", "--format=csv", "--", "-", "--bands"}, problem);
    ASSERT_TRUE(args) << problem;
    EXPECT_EQ(args->jobs, 4);
    EXPECT_TRUE(args->quiet);
    EXPECT_EQ(args->output, "x.csv");
    EXPECT_EQ(args->format, rateoutput::Format::Csv);
    EXPECT_EQ(args->locations, (std::vector<std::string>{"-", "--bands"}));
    // The profile of --daily-cycle is optional: a location or an option is not taken for it.
    const auto cycle = Parse({"--circuit", "C", "--daily-cycle", "a.kln"}, problem);
    ASSERT_TRUE(cycle) << problem;
    EXPECT_EQ(cycle->profile, "");
    EXPECT_EQ(cycle->locations, std::vector<std::string>{"a.kln"});
}

// What reaches a terminal from a file: control characters (C0, DEL, C1) as "?", a byte that is
// no UTF-8 as U+FFFD, everything else as it is.
TEST(RateOptions, ShownText)
{
    EXPECT_EQ(driver::ShownText("\x1b]0;pwned\x07\x1b[2J"), "?]0;pwned??[2J");
    EXPECT_EQ(driver::ShownText("a\xc2\x9b"
                                "1m\x7f"),
              "a?1m?");
    EXPECT_EQ(driver::ShownText("\xff"
                                "b\xc3\xa9 \xe2\x82\xac"),
              "\xef\xbf\xbd"
              "b\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(driver::ShownText("Voeding \"Noord\", 10 kV"), "Voeding \"Noord\", 10 kV");
}

TEST(RateLanguage, TheLocaleChoosesDutchOrEnglish)
{
    using ratelanguage::LocaleLanguage;
    EXPECT_EQ(LocaleLanguage(nullptr, nullptr, nullptr), "en");
    EXPECT_EQ(LocaleLanguage("", "", "nl_NL.UTF-8"), "nl");
    EXPECT_EQ(LocaleLanguage("C.UTF-8", "nl_NL", "nl_BE"), "en");
    EXPECT_EQ(LocaleLanguage(nullptr, "nl_BE.UTF-8@euro", "en_GB"), "nl");
    EXPECT_EQ(LocaleLanguage("POSIX", nullptr, nullptr), "en");
    EXPECT_EQ(LocaleLanguage("de_DE.UTF-8", nullptr, nullptr), "de");
}

// Every text of the option table and of the checks has its English in the translation file
// built into the program.
TEST(RateLanguage, EveryOptionIsExplainedInEnglish)
{
    const ratelanguage::Translations english(EnglishTranslationFile());
    EXPECT_GT(english.Count(), 1000u);
    for (const OptionEntry &entry : Options()) {
        EXPECT_NE(english.Translate("kelvo-rate", entry.Help), entry.Help) << entry.Help;
        if (!entry.Value.empty()) {
            EXPECT_NE(english.Translate("kelvo-rate", entry.Value), entry.Value) << entry.Value;
        }
    }
    for (const char *text :
         {"Gebruik", "Onbekende optie", "Waarde ontbreekt bij", "Fout bij schrijven naar",
          "de standaarduitvoer", "De run is afgebroken", "Locatiebestand ontbreekt"}) {
        EXPECT_NE(english.Translate("kelvo-rate", text), text) << text;
    }
    const ratelanguage::Translations small(
        R"(<?xml version="1.0"?><TS><context><name>c</name>)"
        R"(<message><source>Ja</source><translation>Yes</translation></message>)"
        R"(<message><source>Nee</source><translation type="unfinished"></translation></message>)"
        R"(</context></TS>)");
    EXPECT_EQ(small.Translate("c", "Ja"), "Yes");
    EXPECT_EQ(small.Translate("c", "Nee"), "Nee");
    EXPECT_EQ(small.Translate("d", "Ja"), "Ja");
}

} // namespace
} // namespace kelvo::rateoptions
