// The debug window: prepared by a run, shown by its first line, painted at a pace while lines
// pour in, opening a text file replaces its text and saving writes the lines shown.

#include "../dialogs/dialogtest.h"
#include "macro/macrorun.h"
#include "macroui/frealmemo.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QPlainTextEdit>
#include <QToolButton>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using namespace testutil;

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RealMemoForm, ARunShowsItsLinesAndPreparesTheWindow)
{
    TRealMemoForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Realmemoform"));
    EXPECT_FALSE(form.AutoScrollDownMode);
    EXPECT_TRUE(form.Memo()->isReadOnly());
    MacroHost host;
    host.Debug = &form;
    auto netwerk = std::make_unique<TNetwerk>();
    TStringList output;
    TStringList check;
    TStringList run;
    EXPECT_TRUE(RunMacro({"DEBUG('stap ', 1)", "DEBUG('stap ', 2)"}, *netwerk, nullptr,
                         DefaultCalculationOptions(), false, output, check, run, host));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Debug"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Lines(), (TStringList{"stap 1", "stap 2"}));
    EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("macro_debug")));
    // A run without DEBUG hides and empties it.
    EXPECT_TRUE(RunMacro({"TEXT(1)"}, *netwerk, nullptr, DefaultCalculationOptions(), false, output,
                         check, run, host));
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Lines().empty());
}

// Escape in the window (on its lines, with the focus there) closes it, as it closes the other
// tool windows; the lines stay for the next look.
TEST(RealMemoForm, EscapeClosesIt)
{
    TRealMemoForm form;
    form.Prepare("Debug");
    form.AppendLine("regel");
    ASSERT_TRUE(form.isVisible());
    QTest::keyClick(form.Memo(), Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Lines(), TStringList{"regel"});
}

TEST(RealMemoForm, PaintedAtMostEvery50Milliseconds)
{
    TRealMemoForm form;
    auto now = std::chrono::steady_clock::time_point(std::chrono::seconds(100));
    form.SetClock([&now] { return now; });
    form.Prepare("Debug");
    for (int i = 0; i < 10; ++i) {
        form.AppendLine("regel " + std::to_string(i));
        now += std::chrono::milliseconds(20);
    }
    // Painted for the first line, then at 60 and 120 ms... : every third line of 20 ms.
    EXPECT_EQ(form.Repaints(), 4);
    EXPECT_EQ(form.Lines().size(), 10u);
}

TEST(RealMemoForm, OpeningReplacesTheTextAndSavingWritesTheLinesShown)
{
    const fs::path dir = fs::temp_directory_path() / "kelvo_realmemo_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Windows-1252 and a binary byte: read without harm.
    std::ofstream(dir / "in.txt", std::ios::binary) << "caf\xe9\r\ntweede\r\n\x01";
    TRealMemoForm form;
    ScriptedMessagePort messages;
    QStringList titles;
    form.SetFileDialogs(
        [&](const QString &title, const QString &filter) {
            titles << title << filter;
            return QString::fromStdString((dir / "in.txt").string());
        },
        [&](const QString &title, const QString &filter) {
            titles << title << filter;
            return QString::fromStdString((dir / "uit.txt").string());
        });
    form.Prepare("Debug");
    form.AppendLine("weg");
    form.ToolButton("OpenToolButton")->click();
    EXPECT_EQ(form.Lines(), (TStringList{"café", "tweede", "\x01"}));
    form.ToolButton("SaveToolButton")->click();
    EXPECT_EQ(ReadFile(dir / "uit.txt"), "café\r\ntweede\r\n\x01\r\n");
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Openen"), QStringLiteral("Tekstbestanden (*.txt)"),
                           QStringLiteral("Opslaan"), QStringLiteral("Tekstbestand (*.txt)")}));
    fs::remove_all(dir);
}

// The window is made once, in the language of the moment; its buttons follow a later switch,
// their texts (shown without an icon theme) as well as their tooltips.
TEST(RealMemoForm, InEnglish)
{
    TRealMemoForm form;
    const struct {
        const char *button;
        const char *dutch;
        const char *english;
    } buttons[] = {{"OpenToolButton", "Openen", "Open"},
                   {"SaveToolButton", "Opslaan", "Save"},
                   {"KnipToolButton", "Knippen", "Cut"},
                   {"KopieerToolButton", "Kopiëren", "Copy"},
                   {"PlakToolButton", "Plakken", "Paste"}};
    for (const auto &b : buttons)
        EXPECT_EQ(form.ToolButton(b.button)->text(), QString::fromUtf8(b.dutch)) << b.button;
    {
        const InEnglish english;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        form.Prepare(vertaal("macro", "Debug"));
        form.AppendLine("Circuit A2 bij 300 A");
        for (const auto &b : buttons) {
            EXPECT_EQ(form.ToolButton(b.button)->toolTip(), QString::fromUtf8(b.english))
                << b.button;
            EXPECT_EQ(form.ToolButton(b.button)->text(), QString::fromUtf8(b.english)) << b.button;
        }
        EXPECT_TRUE(SaveScreenshot(form, QStringLiteral("macro_debug_en")));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    for (const auto &b : buttons)
        EXPECT_EQ(form.ToolButton(b.button)->text(), QString::fromUtf8(b.dutch)) << b.button;
    form.hide();
}

} // namespace
} // namespace kelvo
