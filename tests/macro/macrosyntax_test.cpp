// The lists of the macro editor: keywords, property completion, parameter hints, block words and
// snippets.

#include "macro/macrostatements.h"
#include "macro/macrosyntax.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace kelvo {
namespace {

TEST(MacroSyntax, KeywordsAreTheStatementsOfTheTable)
{
    TStringList keywords{"blijft niet"};
    FillMacroKeywords(keywords);
    ASSERT_EQ(keywords.size(), 70u);
    EXPECT_EQ(keywords.front(), "set");
    EXPECT_EQ(keywords.back(), "createdir");
    std::set<std::string> fromTable;
    for (const MacroStatement &s : MacroStatementTable()) {
        std::string lower(s.Keyword);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        fromTable.insert(lower);
    }
    EXPECT_EQ(std::set<std::string>(keywords.begin(), keywords.end()), fromTable);
}

TEST(MacroSyntax, PropertyListsByKindWord)
{
    struct Case {
        const char *word;
        std::size_t count;
        const char *first;
        const char *last;
    };
    for (const Case &c :
         {Case{"circuit", 59, "property Name: Text", "property Object2: Object"},
          Case{"CIRCUIT", 59, "property Name: Text", "property Object2: Object"},
          Case{"sheet", 6, "property Name: Text", "property Nr: Integer"},
          Case{"Environment", 26, "property Name: Text", "property Object2: Object"},
          Case{"loadgrowth", 7, "property Name: Text", "property GrowthSort: Integer"},
          Case{"selection", 3, "property Name: Text", "property MainSort: Integer"},
          Case{"object", 0, "", ""}, Case{"foo", 0, "", ""}}) {
        TStringList list{"weg"};
        MacroPropertyList(c.word, list);
        ASSERT_EQ(list.size(), c.count) << c.word;
        if (c.count > 0) {
            EXPECT_EQ(list.front(), c.first) << c.word;
            EXPECT_EQ(list.back(), c.last) << c.word;
        }
    }
    TStringList circuit;
    MacroPropertyList("circuit", circuit);
    EXPECT_EQ(std::set<std::string>(circuit.begin(), circuit.end()).size(), 59u);
}

TEST(MacroSyntax, ParameterHints)
{
    struct Case {
        const char *keyword;
        const char *hint;
    };
    for (const Case &c :
         {Case{"LOOP", "Variabele, Van, Naar, Stap"}, Case{"loop", ""}, Case{"END", ""},
          Case{"SETSCREENUPDATING", ""}, Case{"FOO", ""},
          Case{"COLOR", "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, Kleur"},
          Case{"FONTCOLOR", "BestandsIndex, Blad, Rij1, Kolom1, Rij2, Kolom2, Kleur"},
          Case{"INPUT", "Variabele/Object.Attribuut, Kenmerk"}}) {
        std::string hint = "oud";
        MacroParameterHint(c.keyword, hint);
        EXPECT_EQ(hint, c.hint) << c.keyword;
    }
}

TEST(MacroSyntax, EveryHintIsInTheTranslationList)
{
    const auto texts = MacroHintTexts();
    const std::set<std::string_view> known(texts.begin(), texts.end());
    EXPECT_EQ(known.size(), texts.size());
    std::set<std::string_view> used;
    for (const MacroStatement &s : MacroStatementTable()) {
        if (!s.Hint.empty()) {
            used.insert(s.Hint);
        }
    }
    EXPECT_EQ(used, known);
}

TEST(MacroSyntax, Snippets)
{
    const auto snippets = MacroSnippets();
    ASSERT_EQ(snippets.size(), 15u);
    EXPECT_EQ(snippets[0].Caption, "Zetten");
    EXPECT_EQ(snippets[7].Caption, "Als");
    EXPECT_EQ(std::vector<std::string_view>(snippets[7].Lines.begin(), snippets[7].Lines.end()),
              (std::vector<std::string_view>{"If(", "", "Else", "", "End"}));
    EXPECT_EQ(snippets[14].Caption, "Aanroepen van een procedure");
    EXPECT_EQ(MacroBlockOpeners().size(), 7u);
    EXPECT_EQ(MacroBlockClosers().size(), 2u);
}

} // namespace
} // namespace kelvo
