#include "base/vertaal.h"

#include "base/dateformat.h"
#include "base/localesettings.h"

#include <gtest/gtest.h>

namespace kelvo {
namespace {

TEST(Vertaal, ReturnsInputUntilATranslatorIsInstalled)
{
    EXPECT_EQ(vertaal("model", "Blad"), "Blad");
    SetVertaler([](std::string_view, std::string_view text) {
        return text == "Blad" ? std::string("Sheet") : std::string(text);
    });
    EXPECT_EQ(vertaal("model", "Blad"), "Sheet");
    EXPECT_EQ(vertaal("model", "Kabel"), "Kabel");
    SetVertaler({});
    EXPECT_EQ(vertaal("model", "Blad"), "Blad");
}

// Printed and reported dates follow the language the program speaks, through its translation,
// and never the machine's regional settings.
TEST(Vertaal, TheDateOfTheLanguage)
{
    ScopedLocaleSettings american{LocaleSettings{'.', '/', ':', "mm/dd/yy"}};
    const TDateTime date = EncodeDate(2026, 12, 14);
    EXPECT_EQ(FormatShortDate(date), "12/14/26");
    EXPECT_EQ(FormatLanguageDate(date), "14-12-2026");
    SetVertaler([](std::string_view context, std::string_view text) {
        return context == "date" && text == "dd-mm-yyyy" ? std::string("dd/mm/yyyy")
                                                          : std::string(text);
    });
    EXPECT_EQ(FormatLanguageDate(date), "14/12/2026");
    SetVertaler({});
}

} // namespace
} // namespace kelvo
