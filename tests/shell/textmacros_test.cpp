#include "editing/view.h"
#include "model/nieuw.h"
#include "model/opties.h"
#include "shell/textmacros.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace kelvo {
namespace {

// The program's label routines run text macros through the macro language: a text object's
// labels are its macro's output, the check message when it asks for a forbidden statement, and
// its lines as typed when they are no macro.
class TextMacrosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        m_netwerk = NieuwNetwerk();
        m_netwerk->SheetLijst.push_back(CreateSheet(m_netwerk.get()));
        m_sheet = m_netwerk->SheetLijst.back().get();
        // A clock that stands still: a short macro never meets the one-second budget however
        // slow the machine; a test of the budget sets a clock of its own.
        m_macros.Clock = [] { return std::chrono::steady_clock::time_point{}; };
    }

    TTekst &AddText(TStringList lines)
    {
        auto tekst = CreateTekst(m_netwerk.get());
        tekst->Tekst = std::move(lines);
        AddTekstPresentatie(*tekst, m_sheet, 0, -100);
        m_netwerk->TekstLijst.push_back(std::move(tekst));
        return *m_netwerk->TekstLijst.back();
    }

    std::unique_ptr<TNetwerk> m_netwerk;
    TSheet *m_sheet = nullptr;
    MacroTextMacros m_macros;
};

TEST_F(TextMacrosTest, LabelsShowTheOutputOfAMacro)
{
    TTekst &macro = AddText({"SET(a, 2)", "TEXT(a)"});
    TTekst &plain = AddText({"Kabeltracé Noord", "aangelegd 2019"});
    EXPECT_TRUE(m_macros.IsMacroText(macro.Tekst));
    EXPECT_FALSE(m_macros.IsMacroText(plain.Tekst));

    EXPECT_EQ(RefreshLabels(*m_netwerk, nullptr, TBerekening::bGeen, true, false, &m_macros), "");
    EXPECT_EQ(macro.Strings, (TStringList{"2"}));
    EXPECT_EQ(plain.Strings, (TStringList{"Kabeltracé Noord", "aangelegd 2019"}));

    // Without the macro language every text shows as typed.
    RefreshLabels(*m_netwerk, nullptr, TBerekening::bGeen, true, false, nullptr);
    EXPECT_EQ(macro.Strings, (TStringList{"SET(a, 2)", "TEXT(a)"}));
}

TEST_F(TextMacrosTest, AForbiddenStatementShowsTheCheckMessageAndRunsNothing)
{
    TTekst &macro = AddText({"SET(a, 2)", "TEXT(a)", "TFOPENFORWRITE(1, 'x.txt', ';')"});
    ASSERT_TRUE(m_macros.IsMacroText(macro.Tekst));
    RefreshLabels(*m_netwerk, nullptr, TBerekening::bGeen, true, false, &m_macros);
    ASSERT_EQ(macro.Strings.size(), 1u);
    EXPECT_NE(macro.Strings.front().find("niet-toegestane commando's aanwezig"), std::string::npos)
        << macro.Strings.front();
}

// A location of 20 texts that each loop for ever: together they get the budget of one refresh
// (1 s here on a clock that moves 1 ms at every reading), the first one spends it and the others
// do not run at all; their labels are their lines marked as not run. A text without a macro
// keeps its lines.
TEST_F(TextMacrosTest, TwentyLoopingTextsShareOneSecond)
{
    auto readings = std::make_shared<std::int64_t>(0);
    m_macros.Clock = [readings] {
        return std::chrono::steady_clock::time_point{} + std::chrono::milliseconds(++*readings);
    };
    const TStringList looping{"SET(n, 0)", "WHILE(1, =, 1)", "ADD(n, 1)", "END", "TEXT(n)"};
    for (int i = 0; i < 20; ++i) {
        AddText(looping);
    }
    TTekst &plain = AddText({"Kabeltracé Noord"});
    TStringList expected{"[niet uitgevoerd]"};
    expected.insert(expected.end(), looping.begin(), looping.end());

    const std::string message =
        RefreshLabels(*m_netwerk, nullptr, TBerekening::bGeen, true, false, &m_macros);
    EXPECT_EQ(message, "De tekstmacro's van deze locatie zijn gestopt: samen mogen ze niet langer "
                       "dan 1 s duren.\nDe overige teksten tonen hun macro, gemarkeerd als niet "
                       "uitgevoerd.");
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(m_netwerk->TekstLijst[static_cast<std::size_t>(i)]->Strings, expected) << i;
    }
    EXPECT_EQ(plain.Strings, TStringList{"Kabeltracé Noord"});
    // About one second's worth of readings in all, not twenty.
    EXPECT_LT(*readings, 1100);
    EXPECT_GT(*readings, 1000);
}

} // namespace
} // namespace kelvo
