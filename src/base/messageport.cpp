/*
 * Pages message lines over modal boxes and reports where a saved file lies, both through the
 * caller's port. The paging loop sends a box only once a further line is waiting, so the last box
 * always goes out after the loop. Nothing is kept between calls.
 */
#include "base/messageport.h"

#include "base/utils.h"
#include "base/vertaal.h"

namespace kelvo {

int ShowMessageList(UserMessagePort &port, const std::vector<std::string> &lines, MsgDlgType type,
                    unsigned buttons, int helpContext)
{
    if (lines.empty())
        return mr::None;
    std::string box;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Tested before line i is added: 30 lines give one box without "...", 31 give a full box
        // and then one line.
        if (i > 0 && i % MessageListLinesPerBox == 0 && !box.empty()) {
            box += "\n...";
            // With All among the caller's own buttons, that answer could not be told from "go on".
            if ((buttons & mb::All) != 0)
                return port.MessageDlg(box, type, buttons, helpContext);
            const int answer = port.MessageDlg(box, type, buttons | mb::All, helpContext);
            if (answer != mr::All)
                return answer;
            box.clear();
        }
        if (!box.empty())
            box += '\n';
        box += lines[i];
    }
    return port.MessageDlg(box, type, buttons, helpContext);
}

int ShowMessageListNoHelp(UserMessagePort &port, const std::vector<std::string> &lines,
                          MsgDlgType type, unsigned buttons)
{
    return ShowMessageList(port, lines, type, buttons, 0);
}

bool OpenSavedFile(UserMessagePort &port, const std::function<bool(const std::string &)> &open,
                   const std::string &file, const std::string &savedAs, int helpContext,
                   const std::string &note)
{
    const bool opened = open && open(file);
    if (opened && note.empty())
        return true;
    // The folder button is offered only when open is callable, since its answer calls open again.
    const int answer = port.MessageDlg(
        (note.empty() ? std::string() : note + "\n") + savedAs + " " + file + ".",
        MsgDlgType::Information, mb::OK | (open ? mb::OpenFolder : 0u), helpContext);
    if (answer == mr::OpenFolder) {
        // "/a.txt" gives "/", "a.txt" gives "." and "/x/a.txt" gives "/x".
        const std::size_t slash = file.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string(".")
                                   : slash == 0               ? std::string("/")
                                                              : file.substr(0, slash);
        if (!open(folder))
            port.MessageDlg(WithArg(vertaal("base", "De map %1 kan niet worden geopend."), folder),
                            MsgDlgType::Warning, mb::OK, helpContext);
    }
    // Opening the folder does not change the result.
    return opened;
}

} // namespace kelvo
