// The macro editor's logic with fakes: running disabled without a location, closing with the
// question about unsaved text, saving to a file that cannot be written, reloading the last file
// at the next showing, the recent list, and running with the messages and output shown.

#include "macro/macroeditor.h"
#include "model/desktop.h"
#include "model/opties.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace kelvo {
namespace {

namespace fs = std::filesystem;

class FakeText : public MacroEditorText {
public:
    TStringList Text;
    bool IsModified = false;
    TStringList Lines() const override { return Text; }
    void SetLines(const TStringList &lines) override { Text = lines; }
    bool Modified() const override { return IsModified; }
    void SetModified(bool modified) override { IsModified = modified; }
    // The user types a line.
    void Type(const std::string &line)
    {
        Text.push_back(line);
        IsModified = true;
    }
};

class FakeView : public MacroEditorView {
public:
    std::string Caption = "x";
    bool RunEnabled = true;
    bool CodeList = false;
    std::vector<MacroRecentItem> Recent;
    std::vector<MacroFileDialog> OpenDialogs;
    std::vector<MacroFileDialog> SaveDialogs;
    std::string OpenAnswer;
    std::string SaveAnswer;
    std::vector<std::pair<std::string, TStringList>> Outputs;
    int Waiting = 0;

    void SetCaption(const std::string &caption) override { Caption = caption; }
    void SetRunEnabled(bool enabled) override { RunEnabled = enabled; }
    void SetCodeListVisible(bool visible) override { CodeList = visible; }
    void SetRecentItems(const std::vector<MacroRecentItem> &items) override { Recent = items; }
    std::string OpenFileDialog(const MacroFileDialog &dialog) override
    {
        OpenDialogs.push_back(dialog);
        return OpenAnswer;
    }
    std::string SaveFileDialog(const MacroFileDialog &dialog) override
    {
        SaveDialogs.push_back(dialog);
        return SaveAnswer;
    }
    void ShowOutput(const std::string &caption, const TStringList &lines) override
    {
        Outputs.emplace_back(caption, lines);
    }
    void BeginWait() override { ++Waiting; }
    void EndWait() override { --Waiting; }
};

class FakeMessages : public UserMessagePort {
public:
    struct Box {
        std::string Text;
        MsgDlgType Type;
        unsigned Buttons;
    };
    std::vector<Box> Boxes;
    std::vector<int> Answers; // answered in turn; none left: OK
    int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons, int) override
    {
        Boxes.push_back({text, type, buttons});
        if (Answers.empty()) {
            return mr::OK;
        }
        const int answer = Answers.front();
        Answers.erase(Answers.begin());
        return answer;
    }
};

class MacroEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateDefaultOptions();
        RecentMacros.clear();
        dir = fs::temp_directory_path() /
              ("kelvo_macro_editor_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        editor.SetDirOptie(dir.string());
    }
    void TearDown() override
    {
        RecentMacros.clear();
        FreeOptions();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string Path(const std::string &name) const { return (dir / name).string(); }
    std::string Contents(const std::string &name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    FakeText text;
    FakeView view;
    FakeMessages messages;
    std::vector<TStringList> ran;
    MacroEditorController editor{text, view, messages,
                                 [this](const TStringList &lines, TNetwerk &, TSheet *,
                                        const TCalculationOptions &, bool resultMode,
                                        TStringList &output, TStringList &check, TStringList &run) {
                                     EXPECT_FALSE(resultMode);
                                     EXPECT_EQ(view.Waiting, 1);
                                     ran.push_back(lines);
                                     output = {"uit"};
                                     check = {"structuur"};
                                     run = {"looptijd"};
                                     return true;
                                 }};
};

TEST_F(MacroEditorTest, RunningNeedsALocation)
{
    editor.Setup(nullptr, nullptr);
    editor.FormShow();
    EXPECT_FALSE(view.RunEnabled);
    editor.Run();
    EXPECT_TRUE(ran.empty());

    TNetwerk netwerk;
    TSheet sheet;
    editor.Setup(&netwerk, &sheet);
    editor.FormShow();
    EXPECT_TRUE(view.RunEnabled);
    text.Type("TEXT(1)");
    editor.Run();
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], TStringList{"TEXT(1)"});
    EXPECT_EQ(view.Waiting, 0);
    // Check messages as errors with Cancel, run messages as warnings with OK, then the output.
    ASSERT_EQ(messages.Boxes.size(), 2u);
    EXPECT_EQ(messages.Boxes[0].Text, "structuur");
    EXPECT_EQ(messages.Boxes[0].Type, MsgDlgType::Error);
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::Cancel);
    EXPECT_EQ(messages.Boxes[1].Text, "looptijd");
    EXPECT_EQ(messages.Boxes[1].Type, MsgDlgType::Warning);
    EXPECT_EQ(messages.Boxes[1].Buttons, mb::OK);
    ASSERT_EQ(view.Outputs.size(), 1u);
    EXPECT_EQ(view.Outputs[0].first, "Macroresultaat");
    EXPECT_EQ(view.Outputs[0].second, TStringList{"uit"});
}

TEST_F(MacroEditorTest, CancelKeepsTheModifiedText)
{
    editor.FormShow();
    text.Type("SET(x, 1)");
    messages.Answers = {mr::Cancel};
    EXPECT_FALSE(editor.FormCloseQuery());
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text, "Opslaan macro ?");
    EXPECT_EQ(messages.Boxes[0].Buttons, mb::Yes | mb::No | mb::Cancel);
    EXPECT_EQ(editor.SluitenResult(), mrCancelled);
    EXPECT_EQ(text.Text, TStringList{"SET(x, 1)"});
    EXPECT_TRUE(text.IsModified);
}

TEST_F(MacroEditorTest, NewWithYesAndACancelledSaveDialogClosesNothing)
{
    editor.FormShow();
    text.Type("SET(x, 1)");
    messages.Answers = {mr::Yes};
    view.SaveAnswer.clear();
    editor.FileNew();
    ASSERT_EQ(view.SaveDialogs.size(), 1u);
    EXPECT_EQ(view.SaveDialogs[0].Title, "Opslaan macro");
    EXPECT_EQ(view.SaveDialogs[0].Filter, "Kelvo-macrobestand (*.kmc)");
    EXPECT_EQ(view.SaveDialogs[0].Folder, dir.string());
    EXPECT_EQ(editor.SavingResult(), mrCancelled);
    EXPECT_EQ(editor.SluitenResult(), mrCancelled);
    EXPECT_EQ(text.Text, TStringList{"SET(x, 1)"});
    EXPECT_TRUE(text.IsModified);

    // No closes it.
    messages.Answers = {mr::No};
    editor.FileNew();
    EXPECT_TRUE(text.Text.empty());
    EXPECT_FALSE(text.IsModified);
    EXPECT_EQ(editor.SluitenResult(), mrSaved);
}

TEST_F(MacroEditorTest, AReadOnlyFileKeepsTheWindowOpenUntilNoOrAnotherName)
{
    std::ofstream(dir / "alleen.kmc") << "TEXT(1)\r\n";
    fs::permissions(dir / "alleen.kmc", fs::perms::owner_read | fs::perms::group_read);
    view.OpenAnswer = Path("alleen.kmc");
    editor.FormShow();
    editor.FileOpen();
    EXPECT_EQ(view.OpenDialogs.at(0).Filter, "Kelvo-macrobestanden (*.kmc)");
    EXPECT_EQ(view.OpenDialogs.at(0).Title, "Open macro");
    EXPECT_EQ(editor.FileNaam(), Path("alleen.kmc"));
    EXPECT_EQ(view.Caption, "alleen.kmc");
    text.Type("TEXT(2)");

    messages.Answers = {mr::Yes};
    EXPECT_FALSE(editor.FormCloseQuery());
    ASSERT_EQ(messages.Boxes.size(), 2u);
    EXPECT_EQ(messages.Boxes[0].Text, "Opslaan macro " + Path("alleen.kmc") + "?");
    EXPECT_EQ(messages.Boxes[1].Text, "Bestand " + Path("alleen.kmc") + " niet te openen.");
    EXPECT_EQ(messages.Boxes[1].Type, MsgDlgType::Error);
    EXPECT_EQ(messages.Boxes[1].Buttons, mb::Cancel);
    EXPECT_EQ(editor.SluitenResult(), mrNotSaved);
    EXPECT_EQ(Contents("alleen.kmc"), "TEXT(1)\r\n");

    // Saved under another name, the window closes.
    view.SaveAnswer = Path("ander.kmc");
    editor.FileSaveAs();
    EXPECT_EQ(editor.SavingResult(), mrSaved);
    EXPECT_EQ(Contents("ander.kmc"), "TEXT(1)\r\nTEXT(2)\r\n");
    EXPECT_EQ(view.SaveDialogs.back().Folder, dir.string());
    EXPECT_TRUE(editor.FormCloseQuery());
}

TEST_F(MacroEditorTest, TheNextShowingReloadsTheSavedFile)
{
    view.SaveAnswer = Path("reeks.kmc");
    editor.FormShow();
    text.Type("TEXT('één')  ");
    editor.FileSave(); // no name yet: Save As
    EXPECT_EQ(Contents("reeks.kmc"),
              "TEXT('één')\r\n"); // UTF-8, no mark, CR LF, no trailing blanks
    EXPECT_TRUE(editor.FormCloseQuery());
    EXPECT_TRUE(text.Text.empty());
    // Changed on disk in the meantime: the showing reads it again.
    std::ofstream(dir / "reeks.kmc", std::ios::binary) << "TEXT(3)\n";
    editor.FormShow();
    EXPECT_EQ(text.Text, TStringList{"TEXT(3)"});
    EXPECT_FALSE(text.IsModified);
    EXPECT_EQ(view.Caption, "reeks.kmc");
    EXPECT_EQ(editor.FileNaam(), Path("reeks.kmc"));

    // A file that is gone leaves the editor empty.
    EXPECT_TRUE(editor.FormCloseQuery());
    fs::remove(dir / "reeks.kmc");
    editor.FormShow();
    EXPECT_TRUE(text.Text.empty());
    EXPECT_EQ(view.Caption, "");
    EXPECT_TRUE(messages.Boxes.empty());
}

TEST_F(MacroEditorTest, TheRecentListMovesAFileToTheTop)
{
    for (const char *name : {"a.kmc", "b.kmc", "A.kmc"}) {
        std::ofstream(dir / name) << "TEXT(1)\n";
    }
    RecentMacros = {{Path("b.kmc"), 0}, {Path("a.kmc"), 0}};
    editor.FormShow();
    EXPECT_EQ(view.Recent,
              (std::vector<MacroRecentItem>{{"b.kmc", Path("b.kmc")}, {"a.kmc", Path("a.kmc")}}));
    view.OpenAnswer = Path("a.kmc");
    editor.FileOpen();
    EXPECT_EQ(RecentMacros, (TRecentList{{Path("a.kmc"), 0}, {Path("b.kmc"), 0}}));
    EXPECT_EQ(view.Recent.front().Label, "a.kmc");
    // Another case is another file on this system.
    view.OpenAnswer = Path("A.kmc");
    editor.FileOpen();
    EXPECT_EQ(RecentMacros,
              (TRecentList{{Path("A.kmc"), 0}, {Path("a.kmc"), 0}, {Path("b.kmc"), 0}}));

    // A recent item asks about unsaved text first; Cancel opens nothing.
    text.Type("x");
    messages.Answers = {mr::Cancel};
    editor.OpenRecent(2);
    EXPECT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(editor.FileNaam(), Path("A.kmc"));
    messages.Answers = {mr::No};
    editor.OpenRecent(2);
    EXPECT_EQ(editor.FileNaam(), Path("b.kmc"));
    EXPECT_EQ(RecentMacros.front().Naam, Path("b.kmc"));
}

TEST_F(MacroEditorTest, BadFilesOpenWithoutHarm)
{
    // Windows-1252 bytes and a binary file: read as text, nothing breaks.
    std::ofstream(dir / "ansi.kmc", std::ios::binary) << "TEXT('caf\xe9')\r\n";
    std::string binary(256, '\0');
    for (int i = 0; i < 256; ++i) {
        binary[static_cast<std::size_t>(i)] = static_cast<char>(i);
    }
    std::ofstream(dir / "binair.kmc", std::ios::binary) << binary;
    editor.FormShow();
    view.OpenAnswer = Path("ansi.kmc");
    editor.FileOpen();
    EXPECT_EQ(text.Text, TStringList{"TEXT('café')"});
    view.OpenAnswer = Path("binair.kmc");
    editor.FileOpen();
    EXPECT_EQ(editor.FileNaam(), Path("binair.kmc"));
    EXPECT_FALSE(text.Text.empty());
    // A file that is not there is said so and nothing changes.
    view.OpenAnswer = Path("weg.kmc");
    editor.FileOpen();
    ASSERT_EQ(messages.Boxes.size(), 1u);
    EXPECT_EQ(messages.Boxes[0].Text, "Bestand " + Path("weg.kmc") + " niet te openen.");
    EXPECT_EQ(editor.FileNaam(), "");
}

} // namespace
} // namespace kelvo
