#pragma once

// The layout of the main window's ribbon as data: the application menu, the quick access
// toolbar, the help button and the tabs with their groups and controls, each node a control
// kind and a command id (0: a node without command, such as an uncaptioned menu group). The
// ribbon widget builds itself from it; the icons of the commands are named here too.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

enum class RibbonKind {
    ApplicationMenu,
    QuickAccessToolbar,
    HelpButton,
    Tab,
    Group,
    MenuGroup,
    Button,
    ToggleButton,
    DropDownButton, // a button that opens a menu of menu groups
    SplitButton,    // a button with its own command and a menu
    DropDownGallery,
    ComboBoxGallery,
    RecentItems,
};

struct RibbonNode {
    RibbonKind Kind = RibbonKind::Button;
    int Id = 0;
    std::vector<RibbonNode> Children;
    int ApplicationMode = 0;
    // Entries of the quick access toolbar: on it by default (else offered in its menu).
    bool ShownByDefault = true;
};

struct RibbonLayout {
    RibbonNode ApplicationMenu;
    RibbonNode QuickAccessToolbar;
    RibbonNode HelpButton;
    std::vector<RibbonNode> Tabs;
    // Another window's ribbon: the name its command table is registered under, and the icon of
    // a command id. Empty and null: the main window's table and icons.
    std::string_view CommandTable;
    std::string_view (*IconName)(int id) = nullptr;
    // The entries of the recent list can be pinned.
    bool RecentPins = true;
};

// The layout of the main window's ribbon.
const RibbonLayout &MainRibbonLayout();

// Every command id the layout places, each once, in ascending order.
std::vector<int> PlacedCommandIds(const RibbonLayout &layout);
// The ids of the command table that the layout does not place, ascending.
std::vector<int> UnplacedCommandIds(const RibbonLayout &layout);

// The icon of a command: "breeze/<name>" (the icon theme's drawing) or "kelvo/<name>" (our
// own); empty for a command shown without an icon.
std::string_view RibbonIconName(int id);

// Keytip letters of the five tabs (Alt plus the letter selects the tab).
char RibbonTabKeytip(int tabId);

} // namespace kelvo
