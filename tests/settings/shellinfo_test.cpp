#include "base/utils.h"
#include "model/opties.h"
#include "settings/ini.h"
#include "settings/shellinfo.h"
#include "settings_testutil.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

class ShellInfoTest : public testutil::SettingsTest {};

TEST_F(ShellInfoTest, WebsiteFromTheConfigurationFile)
{
    EXPECT_EQ(WebsiteAddress(folders), "");
    MakeUserFolder();
    Put(ConfigFileNaam(folders), "[Internet]\r\nWebsite= https://kelvo.example/site \r\n");
    EXPECT_EQ(WebsiteAddress(folders), "https://kelvo.example/site/");
}

TEST(OnlinePage, AddressByLanguage)
{
    const std::string site = "https://kelvo.example/";
    const struct {
        int taal;
        const char *system;
        const char *ending;
    } cases[] = {
        {-1, "nl", "Kelvo_2.6.2.0_NL.html"}, {-1, "de", "Kelvo_2.6.2.0_DE.html"},
        {-1, "fr", "Kelvo_2.6.2.0_EN.html"}, {0, "de", "Kelvo_2.6.2.0_NL.html"},
        {1, "nl", "Kelvo_2.6.2.0_EN.html"},  {2, "nl", "Kelvo_2.6.2.0_DE.html"},
        {5, "nl", "Kelvo_2.6.2.0_.html"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OnlinePageAddress(site, c.taal, c.system), site + "online/" + c.ending)
            << c.taal << " " << c.system;
    EXPECT_EQ(OnlinePageAddress("", 0, "nl"), "");
}

TEST(Splash, TextsFollowTheSystemLanguage)
{
    EXPECT_EQ(SplashVersionText("nl"), "Versie 2.6.2");
    EXPECT_EQ(SplashVersionText("de"), "Version 2.6.2");
    EXPECT_EQ(SplashVersionText("en"), "Version 2.6.2");
    EXPECT_EQ(SplashStatusText(1, "nl", ""), "Types inlezen...");
    EXPECT_EQ(SplashStatusText(1, "de", ""), "Typen einlesen...");
    EXPECT_EQ(SplashStatusText(1, "fr", ""), "Reading types...");
    EXPECT_EQ(SplashStatusText(0, "nl", "Types inlezen..."), "");
    EXPECT_EQ(SplashStatusText(7, "nl", "blijft"), "blijft");
}

TEST(CompanyInfo, DueOncePerChange)
{
    const TDateTime shown = EncodeDate(2024, 5, 1) + 0.5;
    EXPECT_FALSE(CompanyInfoDue("", shown + 1, shown));
    EXPECT_FALSE(CompanyInfoDue("info.rtf", shown, shown));
    EXPECT_FALSE(CompanyInfoDue("info.rtf", shown - 0.1, shown));
    EXPECT_TRUE(CompanyInfoDue("info.rtf", shown + 0.001, shown));
    // A file stamped in the future is shown once: the stored date moves to its time.
    const TDateTime now = shown;
    const TDateTime future = now + 2.0;
    const TDateTime stored = CompanyInfoShownDate(now, future);
    EXPECT_EQ(stored, future);
    EXPECT_FALSE(CompanyInfoDue("info.rtf", future, stored));
    EXPECT_EQ(CompanyInfoShownDate(now, now - 1), now);
}

TEST_F(ShellInfoTest, FileDatesAreLocalTimes)
{
    const std::string file = Folder("info") + "info.rtf";
    Put(file, "{\\rtf1 x}");
    TDateTime date = 0;
    ASSERT_TRUE(FileModificationDate(file, date));
    const TDateTime now = NowDateTime();
    EXPECT_NEAR(date, now, 60.0 / 86400.0);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) +
                                               std::chrono::hours(48));
    ASSERT_TRUE(FileModificationDate(file, date));
    EXPECT_NEAR(date - now, 2.0, 0.01);
    EXPECT_FALSE(FileModificationDate(file + ".weg", date));
    EXPECT_FALSE(FileModificationDate("", date));
}

TEST_F(ShellInfoTest, HelpPagesByContext)
{
    const std::string help = Folder("help");
    Put(help + "contexts.ini", "[Contexts]\r\n10=info.html\r\n700=opties.html\r\n"
                               "x=fout.html\r\n99=../buiten.html\r\n98=/etc/passwd\r\n");
    const HelpTopics topics = ReadHelpTopics(help);
    EXPECT_EQ(topics.Pages.size(), 2u);
    struct Case {
        int Command;
        int Data;
        std::string Language;
        std::string Page;
    };
    for (const Case &c : {Case{HelpContext, 700, "nl", "nl/opties.html"},
                          Case{HelpContextPopup, 10, "en", "en/info.html"},
                          Case{HelpContext, 12345, "en", "en/index.html"},
                          Case{HelpContext, 99, "nl", "nl/index.html"},
                          Case{HelpContents, 700, "en", "en/index.html"},
                          Case{HelpContext, 700, "", "opties.html"}})
        EXPECT_EQ(HelpPageFor(topics, c.Command, c.Data, c.Language), help + c.Page)
            << c.Command << " " << c.Data << " " << c.Language;
    EXPECT_EQ(HelpPageFor(topics, 2, 700, "nl"), "");
    EXPECT_EQ(HelpPageFor(ReadHelpTopics(""), HelpContents, 0, "nl"), "");
}

} // namespace
} // namespace kelvo
