// Macro files from elsewhere are asked about before the window runs them; those saved by the
// macro editor here or confirmed once are not.

#include "base/utf8.h"
#include "macro/macroeditor.h"
#include "macro/macrotrust.h"
#include "model/desktop.h"
#include "model/opties.h"
#include "testfiles.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testutil::TempDir;
using testutil::WriteFile;

// Answers in turn, No when none are left; every box kept.
class Answers : public UserMessagePort {
public:
    struct Box {
        std::string Text;
        unsigned Buttons = 0;
    };
    std::vector<Box> Boxes;
    std::vector<int> Given;
    int MessageDlg(const std::string &text, MsgDlgType, unsigned buttons, int) override
    {
        Boxes.push_back({text, buttons});
        if (Given.empty())
            return mr::No;
        const int answer = Given.front();
        Given.erase(Given.begin());
        return answer;
    }
};

class MacroTrustTest : public ::testing::Test {
protected:
    std::string File(const std::string &name, const std::string &bytes)
    {
        const std::string path = m_dir.File(name);
        WriteFile(path, bytes);
        return path;
    }
    // Runs the question for the file: whether it may run and whether a box was shown.
    std::pair<bool, bool> Ask(const std::string &file, std::vector<int> given = {})
    {
        port.Boxes.clear();
        port.Given = std::move(given);
        const bool may = MayRunMacroFile(file, port);
        for (const Answers::Box &box : port.Boxes)
            EXPECT_NE(box.Buttons & mb::DefaultNo, 0u) << box.Text;
        return {may, !port.Boxes.empty()};
    }

    TempDir m_dir;
    const testutil::ScopedEnv m_config{"XDG_CONFIG_HOME", m_dir.File("config")};
    Answers port;
};

TEST_F(MacroTrustTest, AMacroFromElsewhereIsAskedAboutUntilConfirmed)
{
    const std::string mail = File("van collega.kmc", "TEXT(1)\r\nSET(a, 2)\r\n");
    using Outcome = std::pair<bool, bool>;
    // Enter (No) runs nothing and remembers nothing.
    EXPECT_EQ(Ask(mail), Outcome(false, true));
    ASSERT_EQ(port.Boxes.size(), 1u);
    EXPECT_NE(port.Boxes[0].Text.find(mail), std::string::npos);
    EXPECT_NE(port.Boxes[0].Text.find("met al uw rechten"), std::string::npos);
    EXPECT_FALSE(fs::exists(TrustedMacrosFile()));
    EXPECT_EQ(Ask(mail), Outcome(false, true));
    // Yes runs it, and it is not asked about again.
    EXPECT_EQ(Ask(mail, {mr::Yes}), Outcome(true, true));
    EXPECT_EQ(Ask(mail), Outcome(true, false));
    EXPECT_EQ(TrustedMacrosFile(), m_dir.File("config") + "/kelvo/trusted-macros");
    // The same lines in another encoding and with other line ends are the same macro.
    const std::string utf16 =
        File("kopie.kmc", "\xFF\xFE" + Utf8ToUtf16Le(std::string("TEXT(1)\nSET(a, 2)\n")));
    EXPECT_EQ(Ask(utf16), Outcome(true, false));
    // Changed since: asked again.
    File("van collega.kmc", "TEXT(1)\r\nSET(a, 3)\r\n");
    EXPECT_EQ(Ask(mail), Outcome(false, true));
    // A file that cannot be read is left to the run, which says why.
    EXPECT_EQ(Ask(m_dir.File("weg.kmc")), Outcome(true, false));
}

// What the macro editor saves here runs without the question.
TEST_F(MacroTrustTest, AMacroSavedByTheEditorIsNotAskedAbout)
{
    struct Text : MacroEditorText {
        TStringList Lines() const override { return {"TEXT('één')  ", "TEXT(2)"}; }
        void SetLines(const TStringList &) override {}
        bool Modified() const override { return true; }
        void SetModified(bool) override {}
    } text;
    struct View : MacroEditorView {
        void SetCaption(const std::string &) override {}
        void SetRunEnabled(bool) override {}
        void SetCodeListVisible(bool) override {}
        void SetRecentItems(const std::vector<MacroRecentItem> &) override {}
        std::string OpenFileDialog(const MacroFileDialog &) override { return {}; }
        std::string SaveFileDialog(const MacroFileDialog &) override { return Answer; }
        void ShowOutput(const std::string &, const TStringList &) override {}
        void BeginWait() override {}
        void EndWait() override {}
        std::string Answer;
    } view;
    CreateDefaultOptions();
    view.Answer = m_dir.File("eigen.kmc");
    MacroEditorController editor(text, view, port,
                                 [](const TStringList &, TNetwerk &, TSheet *,
                                    const TCalculationOptions &, bool, TStringList &, TStringList &,
                                    TStringList &) { return true; });
    editor.FileSaveAs();
    EXPECT_EQ(editor.SavingResult(), mrSaved);
    EXPECT_EQ(Ask(view.Answer), std::make_pair(true, false));
    RecentMacros.clear();
    FreeOptions();
}

} // namespace
} // namespace kelvo
