#pragma once

// The generic chooser without a window: every showing is recorded as the user would have seen
// it, and a script answers it (by default the user cancels).

#include "base/listchooser.h"
#include "base/messageport.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace kelvo::testutil {

class ScriptedChooser : public ListChooser {
public:
    // What one showing offered.
    struct Showing {
        std::string Caption;
        bool MultiSelect = false;
        std::int32_t HelpContext = 0;
        std::vector<ChooserColumn> Columns;
        std::vector<std::string> Captions;
        std::vector<std::string> Selected; // the captions of the entries selected at the start
    };
    std::vector<Showing> Showings;
    std::int32_t StartFills = 0;
    // Answers a showing (mr::OK or mr::Cancel) and may select entries first.
    std::function<int(ScriptedChooser &)> OnShow;

    void StartFill() override { ++StartFills; }
    int ShowModal() override
    {
        Showing s;
        s.Caption = Caption();
        s.MultiSelect = MultiSelect();
        s.HelpContext = HelpContext();
        s.Columns = Columns();
        for (const auto &item : Items()) {
            s.Captions.push_back(item->Caption);
            if (item->Selected) {
                s.Selected.push_back(item->Caption);
            }
        }
        Showings.push_back(s);
        return OnShow ? OnShow(*this) : mr::Cancel;
    }

    // Selects the entries of those captions (the others unselected).
    void Choose(const std::vector<std::string> &captions)
    {
        for (auto &item : Items()) {
            item->Selected =
                std::find(captions.begin(), captions.end(), item->Caption) != captions.end();
        }
    }
    // A script: choose those captions and confirm.
    static std::function<int(ScriptedChooser &)> Confirm(std::vector<std::string> captions)
    {
        return [captions](ScriptedChooser &c) {
            c.Choose(captions);
            return mr::OK;
        };
    }
    // A script: confirm what was selected when the list opened.
    static int ConfirmAsOpened(ScriptedChooser &) { return mr::OK; }
};

} // namespace kelvo::testutil
