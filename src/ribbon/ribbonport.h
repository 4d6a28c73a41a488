#pragma once

// The ribbon as the logic of a window sees it, without Qt; the ribbon widget (ribbonbar.h)
// implements it, tests implement it with fakes.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

// The ribbon as the window logic sees it: its commands by command id (see ribboncommands.h, and
// the main window's binding in shell/ribbonbinding.h). A command exists once the ribbon has
// made it; every call on a command that does not exist does nothing.
struct RecentRibbonItem {
    std::string Label;       // the file name, or the last part of a web address
    std::string Description; // the whole entry
    bool Pinned = false;
    bool operator==(const RecentRibbonItem &) const = default;
};

// What a selection in a gallery or the recent list, or a toggle, asks for.
enum class RibbonVerb { Execute, Preview, CancelPreview };

class RibbonPort {
public:
    virtual ~RibbonPort() = default;
    virtual bool Exists(int id) const = 0;
    virtual void SetCaption(int id, const std::string &caption) = 0;
    virtual void SetEnabled(int id, bool enabled) = 0;
    virtual bool Enabled(int id) const = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual bool Checked(int id) const = 0;
    // The command runs the action and shows its caption (unless keepCaption), enabled state,
    // hint, visibility and (for a toggle) checked state, now and whenever they change.
    virtual void LinkToAction(int id, std::string_view action, bool keepCaption) = 0;
    // The command's buttons keep the width of the widest caption they may show, their own or
    // that of one of these actions (whose caption the linked action takes over), so that a new
    // caption moves no button.
    virtual void KeepWidthFor(int id, std::span<const std::string_view> actions) = 0;
    // Galleries: categories, items (an index at the end appends), the text that sizes the
    // gallery, and the selected item (-1 for none).
    virtual void SetGalleryCategories(int id, const std::vector<std::string> &categories) = 0;
    virtual int GalleryItemCount(int id) const = 0;
    virtual std::string GalleryItemLabel(int id, int index) const = 0;
    virtual void SetGalleryItem(int id, int index, const std::string &label, int category) = 0;
    virtual void SetGalleryRepresentativeString(int id, const std::string &text) = 0;
    virtual void SetGallerySelectedItem(int id, int index) = 0;
    virtual void SetRecentItems(const std::vector<RecentRibbonItem> &items) = 0;
    // Shows the nodes of the application modes in the mask (bit n: mode n).
    virtual void SetApplicationModes(unsigned modes) = 0;
};

} // namespace kelvo
