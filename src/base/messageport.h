#pragma once

// Messages and questions of the window logic (code without Qt) go through one port: message
// boxes in the program, a scripted fake in tests. The port shows one box; ShowMessageList pages a
// long list of message lines over several boxes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvo {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Buttons of a box, combined as flags.
namespace mb {
inline constexpr unsigned Yes = 1u << 0;
inline constexpr unsigned No = 1u << 1;
inline constexpr unsigned OK = 1u << 2;
inline constexpr unsigned Cancel = 1u << 3;
inline constexpr unsigned Abort = 1u << 4;
inline constexpr unsigned Retry = 1u << 5;
inline constexpr unsigned Ignore = 1u << 6;
inline constexpr unsigned All = 1u << 7;
inline constexpr unsigned NoToAll = 1u << 8;
inline constexpr unsigned YesToAll = 1u << 9;
inline constexpr unsigned Help = 1u << 10;
inline constexpr unsigned Close = 1u << 11;
// "Map openen": opens the folder of a file the box names.
inline constexpr unsigned OpenFolder = 1u << 12;
// Not a button: No, not the first button, is the default (Enter answers No).
inline constexpr unsigned DefaultNo = 1u << 13;
} // namespace mb

// The answer of a box: the button chosen (mrNone when the box was closed without one).
namespace mr {
inline constexpr int None = 0;
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
inline constexpr int Close = 8;
inline constexpr int Help = 9;
inline constexpr int All = 12;
inline constexpr int NoToAll = 13;
inline constexpr int YesToAll = 14;
inline constexpr int OpenFolder = 15;
} // namespace mr

class UserMessagePort {
public:
    virtual ~UserMessagePort() = default;
    // Shows one modal box with the text (lines separated by line feeds) and answers with the
    // button chosen. The Help button opens the help topic helpContext and keeps the box open.
    virtual int MessageDlg(const std::string &text, MsgDlgType type, unsigned buttons,
                           int helpContext) = 0;
    // The same box with details kept behind its details button (what a helper program wrote,
    // for instance); empty details give the plain box. A port without such a button shows the
    // text alone.
    virtual int MessageDlgWithDetails(const std::string &text, const std::string &details,
                                      MsgDlgType type, unsigned buttons, int helpContext)
    {
        return MessageDlg(text, type, buttons, helpContext);
    }
};

// Lines per box of ShowMessageList.
inline constexpr int MessageListLinesPerBox = 30;

// Shows the lines in boxes of at most 30 lines. Every full box that is not the last ends in a
// line "..." and gets the All button besides the given buttons: All goes on to the next box,
// any other answer ends the list. When the given buttons hold All themselves, only the first
// box is shown. The answer of the last box shown is the result; an empty list shows nothing and
// answers mr::None.
int ShowMessageList(UserMessagePort &port, const std::vector<std::string> &lines, MsgDlgType type,
                    unsigned buttons, int helpContext);
int ShowMessageListNoHelp(UserMessagePort &port, const std::vector<std::string> &lines,
                          MsgDlgType type, unsigned buttons);

// Opens a file just saved with the desktop's program for it (open answers whether that worked).
// When none opens it, an information box tells where the file is: savedAs (such as "Het
// exportbestand is opgeslagen als"), a blank, the full name and "."; its button "Map openen"
// opens the file's folder. A note (the file lies elsewhere than the user expects, and why) goes
// on the line before, and with a note the box is shown even when the file opened. False when
// the file was not opened.
bool OpenSavedFile(UserMessagePort &port, const std::function<bool(const std::string &)> &open,
                   const std::string &file, const std::string &savedAs, int helpContext = 0,
                   const std::string &note = {});

} // namespace kelvo
