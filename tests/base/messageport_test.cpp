/*
 * Checks how ShowMessageList spreads a long list over several boxes and how OpenSavedFile reports
 * a saved file. Both talk to a UserMessagePort, here one that records each box and gives answers
 * queued beforehand, so a test can follow the whole exchange without a window.
 */
#include "base/messageport.h"

#include <deque>
#include <gtest/gtest.h>

namespace kelvo {
namespace {

// Stands in for the user: it notes what would be shown and answers at once. Boxes and Answers are
// public so that a test can queue answers before a call and read the boxes after it.
class RecordingPort : public UserMessagePort {
public:
    struct Box {
        std::string Text;
        unsigned Buttons;
    };
    int MessageDlg(const std::string &text, MsgDlgType, unsigned buttons, int) override
    {
        Boxes.push_back({text, buttons});
        // Without a queued answer the user is taken to press OK, so tests in which the answer
        // plays no part need not queue one.
        if (Answers.empty())
            return mr::OK;
        const int a = Answers.front();
        Answers.pop_front();
        return a;
    }
    std::vector<Box> Boxes;
    std::deque<int> Answers;
};

// Numbered from 1, so the text of a box shows which lines it holds.
std::vector<std::string> Lines(int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i)
        lines.push_back("regel " + std::to_string(i));
    return lines;
}

TEST(ShowMessageList, ThirtyLinesABox)
{
    RecordingPort port;
    // An empty list shows no box, and None tells that nothing was asked.
    EXPECT_EQ(ShowMessageList(port, {}, MsgDlgType::Warning, mb::OK, 0), mr::None);
    EXPECT_TRUE(port.Boxes.empty());

    EXPECT_EQ(ShowMessageList(port, Lines(30), MsgDlgType::Warning, mb::OK, 0), mr::OK);
    ASSERT_EQ(port.Boxes.size(), 1u);
    EXPECT_EQ(port.Boxes[0].Text.find("..."), std::string::npos);
    EXPECT_EQ(port.Boxes[0].Buttons, mb::OK);

    port.Boxes.clear();
    // The 61 lines make boxes of 30, 30 and 1. The boxes before the last offer All besides the
    // caller's buttons; that answer brings the next box, and the last answer is the result.
    port.Answers = {mr::All, mr::All, mr::OK};
    EXPECT_EQ(ShowMessageList(port, Lines(61), MsgDlgType::Warning, mb::OK, 0), mr::OK);
    ASSERT_EQ(port.Boxes.size(), 3u);
    EXPECT_EQ(port.Boxes[0].Buttons, mb::OK | mb::All);
    EXPECT_TRUE(port.Boxes[0].Text.ends_with("regel 30\n..."));
    EXPECT_TRUE(port.Boxes[1].Text.starts_with("regel 31\n"));
    EXPECT_EQ(port.Boxes[2].Text, "regel 61");
    EXPECT_EQ(port.Boxes[2].Buttons, mb::OK);
}

TEST(ShowMessageList, AnotherAnswerEndsTheListAndAllInTheButtonsShowsOneBox)
{
    RecordingPort port;
    port.Answers = {mr::Cancel};
    EXPECT_EQ(ShowMessageList(port, Lines(31), MsgDlgType::Error, mb::Cancel, 0), mr::Cancel);
    EXPECT_EQ(port.Boxes.size(), 1u);

    port.Boxes.clear();
    // The caller offers All itself here, so that answer belongs to the caller: the list ends after
    // the first 30 of 90 lines and All is returned.
    port.Answers = {mr::All};
    EXPECT_EQ(ShowMessageList(port, Lines(90), MsgDlgType::Warning, mb::OK | mb::All, 0), mr::All);
    ASSERT_EQ(port.Boxes.size(), 1u);
    EXPECT_EQ(port.Boxes[0].Buttons, mb::OK | mb::All);
}

// A saved file is told when it did not open, and whenever a note says it lies elsewhere than
// expected, the note first; the answer is whether the file opened.
TEST(OpenSavedFile, TellsWhenNotOpenedOrWithANote)
{
    const std::string file = "/home/piet/Netwerk 20240601_120000.xlsx";
    const std::string savedAs = "Het exportbestand is opgeslagen als";
    const std::string note = "De tijdelijke map /tmp/weg bestaat niet.";
    struct Case {
        bool opens;
        std::string note;
        // The texts of the expected boxes; empty when the file opened and there is no note, since
        // then there is nothing to tell.
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {true, "", {}},
        {false, "", {savedAs + " " + file + "."}},
        {true, note, {note + "\n" + savedAs + " " + file + "."}},
        {false, note, {note + "\n" + savedAs + " " + file + "."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.opens);
        SCOPED_TRACE(c.note);
        RecordingPort port;
        std::vector<std::string> opened;
        const auto open = [&](const std::string &target) {
            opened.push_back(target);
            return c.opens;
        };
        EXPECT_EQ(OpenSavedFile(port, open, file, savedAs, 0, c.note), c.opens);
        std::vector<std::string> boxes;
        for (const auto &box : port.Boxes) {
            boxes.push_back(box.Text);
            EXPECT_EQ(box.Buttons, mb::OK | mb::OpenFolder);
        }
        EXPECT_EQ(boxes, c.boxes);
        // Opening is tried exactly once, with the file itself, whether it works or not.
        EXPECT_EQ(opened, std::vector<std::string>{file});
    }
}

} // namespace
} // namespace kelvo
