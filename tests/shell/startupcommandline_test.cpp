// The command line of the program, answered before the application object exists: the help in
// both languages with every text translated, the problems of bad arguments, the display the
// arguments name, and a help that cannot be written.

#include "shell/startupcommandline.h"
#include "shell/vertaalhook.h"
#include "textharvest.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {
namespace {

// The language of the command line for one test; Dutch again after it.
class InLanguage {
public:
    explicit InLanguage(bool english) { EXPECT_TRUE(InstallCommandLineVertaalHook(english)); }
    ~InLanguage() { InstallCommandLineVertaalHook(false); }
};

std::vector<std::string> LinesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::size_t Characters(const std::string &text)
{
    return static_cast<std::size_t>(QString::fromStdString(text).size());
}

TEST(StartupCommandLine, HelpAndVersionAnswerOnStandardOutput)
{
    InLanguage dutch(false);
    const auto help = AnswerCommandLine({"a.kln", "-style", "fusion", "--help"});
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(help->Status, 0);
    EXPECT_EQ(help->Err, "");
    EXPECT_EQ(help->Out.rfind("Gebruik: kelvo [--help | --version] ", 0), 0u) << help->Out;
    EXPECT_NE(help->Out.find("3 geen beeldscherm"), std::string::npos) << help->Out;

    const auto version = AnswerCommandLine({"--version"});
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->Status, 0);
    EXPECT_EQ(version->Out.rfind("kelvo (Kelvo) ", 0), 0u);

    EXPECT_FALSE(AnswerCommandLine({}).has_value());
    EXPECT_FALSE(AnswerCommandLine({"a.kln", "-reverse", "--style=fusion", "-platform", "xcb"}));
}

// The options a list of the help names: the words that start with "-" from the heading to the
// first empty line.
std::set<std::string> ListedOptions(const std::string &help, const std::string &heading)
{
    const std::size_t from = help.find(heading);
    if (from == std::string::npos)
        return {};
    const std::size_t to = help.find("\n\n", from);
    std::istringstream words(help.substr(from + heading.size(), to - from - heading.size()));
    std::set<std::string> listed;
    for (std::string word; words >> word;) {
        if (word.back() == ',')
            word.pop_back();
        if (word.starts_with("-"))
            listed.insert(word);
        else
            break; // the next heading
    }
    return listed;
}

// The help lists each option passed on to Qt as it is taken: with a value or without; and each
// is taken so.
TEST(StartupCommandLine, EveryQtOptionOfTheHelpIsTakenAsTheHelpSaysIt)
{
    InLanguage dutch(false);
    const std::string help = KelvoHelp();
    const std::set<std::string> withValue = ListedOptions(help, "met een waarde:");
    const std::set<std::string> withoutValue = ListedOptions(help, "zonder waarde:");
    std::set<std::string> expectedWith;
    std::set<std::string> expectedWithout;
    for (const commandline::PassedOption &option : QtOptions()) {
        const std::string name = "-" + std::string(option.Name);
        (option.TakesValue ? expectedWith : expectedWithout).insert(name);
        // Taken with its value, the value being no option of its own.
        const std::vector<std::string> args = option.TakesValue
                                                  ? std::vector<std::string>{name, "--frobnicate"}
                                                  : std::vector<std::string>{name};
        EXPECT_FALSE(AnswerCommandLine(args).has_value()) << name;
        if (option.TakesValue) {
            const auto missing = AnswerCommandLine({name});
            EXPECT_TRUE(missing.has_value() && missing->Status == 2) << name;
        }
    }
    EXPECT_EQ(withValue, expectedWith);
    EXPECT_EQ(withoutValue, expectedWithout);
    EXPECT_GE(withValue.size() + withoutValue.size(), 20u);
}

TEST(StartupCommandLine, BadArgumentsGiveTheProblemAndTheUsageWithStatusTwo)
{
    for (const bool english : {false, true}) {
        InLanguage language(english);
        const auto unknown = AnswerCommandLine({"--frobnicate", "a.kln"});
        ASSERT_TRUE(unknown.has_value());
        EXPECT_EQ(unknown->Status, 2);
        EXPECT_EQ(unknown->Out, "");
        EXPECT_EQ(unknown->Err, english
                                    ? "Unknown option: --frobnicate.\n" + KelvoUsageLine() + "\n"
                                    : "Onbekende optie: --frobnicate.\n" + KelvoUsageLine() + "\n");
        const auto missing = AnswerCommandLine({"a.kln", "-stylesheet"});
        ASSERT_TRUE(missing.has_value());
        EXPECT_EQ(missing->Status, 2);
        EXPECT_EQ(LinesOf(missing->Err).front(), english ? "Value missing after -stylesheet."
                                                         : "Waarde ontbreekt bij -stylesheet.");
    }
}

// In English no line of the help holds a word that only the Dutch texts of the program use, and
// in both languages no line of the help is wider than 80 characters.
TEST(StartupCommandLine, HelpIsTranslatedWholeAndFitsEightyColumns)
{
    testutil::TranslationPairs pairs =
        testutil::ReadTsFile(QStringLiteral(KELVO_SOURCE_DIR "/i18n/kelvo_en.ts"));
    ASSERT_FALSE(pairs.Pairs.empty());
    const std::set<QString> dutchOnly = testutil::OwnWords(pairs, true);

    std::string dutchHelp;
    {
        InLanguage dutch(false);
        dutchHelp = KelvoHelp();
    }
    InLanguage english(true);
    const std::string usage = KelvoUsageLine();
    const std::string help = KelvoHelp();
    EXPECT_EQ(usage.rfind("Usage: kelvo [--help | --version] ", 0), 0u) << usage;
    EXPECT_NE(help, dutchHelp);
    EXPECT_NE(help.find("Exit status: 0 done"), std::string::npos) << help;
    for (const std::string &text : {usage, help}) {
        for (const QString &word : testutil::WordsOf(QString::fromStdString(text)))
            EXPECT_EQ(dutchOnly.count(word), 0u)
                << "Dutch word '" << word.toStdString() << "' in the English help:\n"
                << text;
    }
    for (const std::string &text : {help, dutchHelp})
        for (const std::string &line : LinesOf(text))
            EXPECT_LE(Characters(line), 80u) << line;
}

TEST(StartupCommandLine, DisplayNamedByTheArguments)
{
    const DisplayArguments both = DisplayArgumentsOf({"a.kln", "-platform", "xcb", "--display=:5"});
    EXPECT_EQ(both.Platform, "xcb");
    EXPECT_EQ(both.Display, ":5");
    // "-platform" here is the value of -style, not an option.
    const DisplayArguments none = DisplayArgumentsOf({"-style", "-platform", "a.kln"});
    EXPECT_EQ(none.Platform, "");
    EXPECT_EQ(none.Display, "");
}

// A help that cannot be written (a full disk) is a failure with the reason, never a success.
TEST(StartupCommandLine, AHelpThatCannotBeWrittenFailsWithTheReason)
{
    InLanguage dutch(false);
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> full(std::fopen("/dev/full", "w"),
                                                                &std::fclose);
    ASSERT_NE(full, nullptr);
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> err(std::tmpfile(), &std::fclose);
    ASSERT_NE(err, nullptr);
    const auto help = AnswerCommandLine({"--help"});
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(PrintAnswer(*help, full.get(), err.get()), 1);
    std::rewind(err.get());
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, err.get()), nullptr);
    EXPECT_EQ(std::string(line).rfind("kelvo: De uitvoer kan niet worden geschreven: ", 0), 0u)
        << line;

    // Written: its own status, and the problems of the arguments on standard error.
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> out(std::tmpfile(), &std::fclose);
    const auto usage = AnswerCommandLine({"-x"});
    ASSERT_TRUE(usage.has_value());
    EXPECT_EQ(PrintAnswer(*usage, out.get(), err.get()), 2);
}

} // namespace
} // namespace kelvo
