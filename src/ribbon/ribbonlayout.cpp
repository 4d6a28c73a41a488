/*
 * Describes the main window's ribbon as a tree of nodes that refer to commands by id, and answers
 * questions about that tree. Small helpers make the nodes, one builder puts them together on first
 * use, and the result is then shared as a constant. The placement queries walk such a tree and
 * compare it with the command table, which brings out the commands the ribbon leaves out. Icons
 * and tab keytips are separate lookups keyed by the same ids, so a renumbered command has to be
 * changed there as well as in the tree.
 */
#include "ribbon/ribbonlayout.h"

#include "ribbon/ribboncommands.h"

#include <algorithm>
#include <set>

namespace kelvo {

namespace {

using K = RibbonKind;

// Id 0 marks a container that stands for no command, and Collect skips it. A node made here is
// always shown; one that starts hidden comes from Qat. The mode is only stored in the node and not
// interpreted here.
RibbonNode N(K kind, int id, std::vector<RibbonNode> children = {}, int mode = 0)
{
    return RibbonNode{kind, id, std::move(children), mode, true};
}

RibbonNode Btn(int id)
{
    return N(K::Button, id);
}

// Buttons of a list of ids.
std::vector<RibbonNode> Btns(std::initializer_list<int> ids)
{
    std::vector<RibbonNode> nodes;
    for (int id : ids)
        nodes.push_back(Btn(id));
    return nodes;
}

// Both ends are included: Range(181, 189) gives nine buttons, and a first above last gives none.
// It suits only ids without gaps, which is why 208, 209, 210, 213 and 216 are listed through Btns.
std::vector<RibbonNode> Range(int first, int last)
{
    std::vector<RibbonNode> nodes;
    for (int id = first; id <= last; ++id)
        nodes.push_back(Btn(id));
    return nodes;
}

// A hidden entry still belongs to the tree, so PlacedCommandIds counts it. Command 88 is placed by
// its hidden toolbar entry alone.
RibbonNode Qat(int id, bool shown, K kind = K::Button)
{
    return RibbonNode{kind, id, {}, 0, shown};
}

// Ids are not checked against the command table while building. One id may stand in several
// places, as 162 does in the application menu and in tab 5.
RibbonLayout Build()
{
    RibbonLayout l;
    l.ApplicationMenu =
        N(K::ApplicationMenu, 0,
          {
              N(K::MenuGroup, 0, Btns({33, 34, 35, 36})),
              N(K::MenuGroup, 0,
                {
                    N(K::SplitButton, 37, {N(K::MenuGroup, 57, Btns({37, 49, 50, 52, 51}))}),
                    N(K::DropDownButton, 38,
                      {N(K::MenuGroup, 56, Btns({43, 44, 45, 46, 47, 48}), 1)}, 1),
                    N(K::DropDownButton, 168, {N(K::MenuGroup, 169, Btns({166, 167}))}, 1),
                    Btn(162),
                }),
              N(K::MenuGroup, 0,
                {
                    N(K::SplitButton, 40, {N(K::MenuGroup, 0, Btns({53, 54, 55}))}),
                    Btn(41),
                    Btn(42),
                }),
              N(K::RecentItems, 32),
          });
    // Edit mode has id 150 both here and in tab 5, but Result mode is 152 here and 151 there, with
    // the same label and icon. Code that looks for 151 therefore does not reach the toolbar's
    // toggle.
    l.QuickAccessToolbar = N(K::QuickAccessToolbar, 161,
                             {
                                 Qat(35, true),
                                 Qat(37, false),
                                 Qat(52, false),
                                 Qat(159, true),
                                 Qat(160, true),
                                 Qat(88, false),
                                 Qat(136, true),
                                 Qat(137, true),
                                 Qat(138, true),
                                 Qat(139, true),
                                 Qat(150, true, K::ToggleButton),
                                 Qat(152, true, K::ToggleButton),
                                 Qat(122, true),
                                 Qat(129, false),
                                 Qat(130, false),
                                 Qat(131, false),
                                 Qat(132, false),
                             });
    l.HelpButton = N(K::HelpButton, 31);

    l.Tabs.push_back(
        N(K::Tab, 2,
          {
              N(K::Group, 7,
                {N(K::SplitButton, 58, {N(K::MenuGroup, 0, Btns({58, 59}))}), Btn(60), Btn(61)}),
              N(K::Group, 9, {N(K::DropDownGallery, 64)}),
              N(K::Group, 10,
                {
                    N(K::DropDownButton, 65, {N(K::MenuGroup, 0, Btns({66, 72}))}),
                    Btn(73),
                    Btn(85),
                    Btn(74),
                    N(K::DropDownButton, 86, {N(K::MenuGroup, 0, Btns({87}))}),
                    N(K::DropDownButton, 84, {N(K::MenuGroup, 0, Btns({76}))}),
                    // A click on the caption undoes (redoes) the last step, the arrow opens
                    // the list of steps.
                    N(K::SplitButton, 180, {N(K::MenuGroup, 0, Range(181, 189))}),
                    N(K::SplitButton, 170, {N(K::MenuGroup, 0, Range(171, 179))}),
                }),
              N(K::Group, 11, Btns({90, 91, 93, 96, 97, 98})),
          }));
    l.Tabs.push_back(N(K::Tab, 3,
                       {
                           N(K::Group, 14, Btns({108, 109, 223})),
                           N(K::Group, 15, Btns({110, 112})),
                       },
                       1));
    l.Tabs.push_back(N(
        K::Tab, 4,
        {
            N(K::Group, 18, Btns({122})),
            N(K::Group, 217,
              {Btn(123), Btn(124), N(K::SplitButton, 212, {N(K::MenuGroup, 0, Btns({125, 126}))})}),
            N(K::Group, 218, Btns({127, 128, 211, 220}), 2),
            N(K::Group, 219, Btns({158}), 3),
            N(K::Group, 19, Btns({130, 134, 135})),
        },
        1));
    l.Tabs.push_back(N(
        K::Tab, 5,
        {
            N(K::Group, 20, Btns({136, 137, 138, 139, 140})),
            N(K::Group, 23, {N(K::ToggleButton, 150), N(K::ToggleButton, 151)}),
            N(K::Group, 24, {N(K::ComboBoxGallery, 149)}),
            N(K::Group, 25,
              {
                  Btn(118),
                  Btn(119),
                  Btn(120),
                  N(K::DropDownButton, 121, {N(K::MenuGroup, 0, Btns({208, 209, 210, 213, 216}))}),
                  Btn(162),
              }),
        }));
    l.Tabs.push_back(
        N(K::Tab, 6,
          {
              N(K::Group, 26, {N(K::DropDownButton, 190, {N(K::MenuGroup, 0, Range(191, 195))})}),
              N(K::Group, 27, Btns({143})),
              N(K::Group, 28, Btns({144, 145, 146, 147})),
              N(K::Group, 29, Btns({214, 215})),
              N(K::Group, 30, Btns({148})),
          },
          1));
    return l;
}

// Recurses down to the leaves. The set drops repeats and keeps the ids sorted: 37 occurs as a
// split button, inside that button's menu and in the toolbar, yet counts once.
void Collect(const RibbonNode &node, std::set<int> &ids)
{
    if (node.Id != 0)
        ids.insert(node.Id);
    for (const RibbonNode &child : node.Children)
        Collect(child, ids);
}

struct IconDef {
    int Id;
    std::string_view Icon;
};

// clang-format off
constexpr IconDef Icons[] = {
    {31, "breeze/help-contents"}, {33, "breeze/document-new"}, {34, "breeze/document-open"},
    {35, "breeze/document-save"}, {36, "breeze/document-save-as"}, {37, "breeze/document-print"},
    {38, "breeze/document-properties"}, {40, "breeze/help-about"}, {41, "breeze/configure"},
    {42, "breeze/application-exit"}, {43, "breeze/documentinfo"},
    {44, "breeze/document-properties"}, {45, "breeze/edit-comment"}, {46, "breeze/insert-link"},
    {47, "breeze/code-variable"}, {48, "breeze/tools-check-spelling"},
    {49, "breeze/document-print-preview"}, {50, "breeze/document-print-direct"},
    {51, "breeze/application-pdf"}, {52, "breeze/view-list-text"}, {53, "breeze/go-home"},
    {54, "breeze/network-connect"}, {55, "breeze/view-preview"}, {58, "breeze/edit-paste"},
    {59, "breeze/edit-paste"}, {60, "breeze/edit-cut"}, {61, "breeze/edit-copy"},
    {64, "breeze/format-text-bold"}, {65, "breeze/edit-delete"}, {66, "breeze/edit-delete"},
    {72, "breeze/edit-clear"}, {73, "breeze/document-edit"}, {74, "kelvo/blad"},
    {76, "breeze/view-refresh"}, {84, "breeze/system-run"}, {85, "kelvo/omgeving"},
    {86, "kelvo/collectief"}, {87, "kelvo/circuit"}, {88, "breeze/edit-select"},
    {90, "breeze/edit-find"}, {91, "breeze/view-filter"}, {93, "kelvo/kabeltype"},
    {96, "breeze/go-previous"}, {97, "breeze/edit-select-invert"},
    {98, "breeze/edit-select-all"}, {108, "kelvo/circuit"}, {109, "kelvo/warmtebron"},
    {110, "breeze/insert-text"}, {112, "kelvo/legenda"}, {118, "breeze/view-split-left-right"},
    {119, "breeze/view-split-top-bottom"}, {120, "breeze/window-duplicate"},
    {121, "breeze/window"}, {122, "kelvo/snel"}, {123, "kelvo/temperatuur"},
    {124, "kelvo/maxstroom"}, {125, "kelvo/heatmap-gradient"}, {126, "kelvo/heatmap-band"},
    {127, "kelvo/dagcyclus"}, {128, "kelvo/noodstroom"}, {129, "breeze/view-list-text"},
    {130, "breeze/view-list-details"}, {131, "breeze/office-chart-bar"},
    {132, "breeze/office-chart-line"}, {134, "breeze/document-export"}, {135, "kelvo/overnemen"},
    {136, "breeze/zoom-in"}, {137, "breeze/zoom-out"}, {138, "breeze/zoom-fit-best"},
    {139, "breeze/zoom-fit-selection"}, {140, "breeze/zoom-select"},
    {143, "breeze/document-export"}, {144, "kelvo/kabeltype"}, {145, "kelvo/typeviewer"},
    {146, "breeze/view-list-details"}, {147, "breeze/view-list-text"},
    {148, "breeze/code-context"}, {150, "kelvo/mode-edit"}, {151, "kelvo/mode-result"},
    {152, "kelvo/mode-result"}, {158, "breeze/system-run"}, {159, "breeze/edit-undo"},
    {160, "breeze/edit-redo"}, {162, "breeze/document-close"}, {166, "breeze/mail-send"},
    {167, "breeze/document-export"}, {168, "breeze/document-send"}, {170, "breeze/edit-redo"},
    {180, "breeze/edit-undo"}, {190, "kelvo/vergelijken"}, {211, "kelvo/stapbelasting"},
    {212, "kelvo/heatmap"}, {214, "kelvo/twee-schillen"}, {215, "kelvo/kruisende"},
    {220, "kelvo/gevoeligheid"}, {223, "kelvo/meetpunt"},
};
// clang-format on

} // namespace

// Built on the first call, which the language makes thread-safe, and the same constant object from
// then on, so callers may keep the reference.
const RibbonLayout &MainRibbonLayout()
{
    static const RibbonLayout layout = Build();
    return layout;
}

// The ids come out ascending and without repeats because they are copied from a set;
// UnplacedCommandIds relies on that order. Ids of tabs and groups are included, not just those of
// buttons.
std::vector<int> PlacedCommandIds(const RibbonLayout &layout)
{
    std::set<int> ids;
    Collect(layout.ApplicationMenu, ids);
    Collect(layout.QuickAccessToolbar, ids);
    Collect(layout.HelpButton, ids);
    for (const RibbonNode &tab : layout.Tabs)
        Collect(tab, ids);
    return {ids.begin(), ids.end()};
}

// Starts from the command table, so it reports commands the tree lacks, such as 39 in the main
// layout, but not an id in the tree that has no row in the table.
std::vector<int> UnplacedCommandIds(const RibbonLayout &layout)
{
    const std::vector<int> placed = PlacedCommandIds(layout);
    std::vector<int> unplaced;
    for (const RibbonCommandDef &command : RibbonCommandTable())
        if (!std::binary_search(placed.begin(), placed.end(), command.Id))
            unplaced.push_back(command.Id);
    // The table is not in id order: with a layout that places neither, 212 would be collected
    // before 125.
    std::sort(unplaced.begin(), unplaced.end());
    return unplaced;
}

// Returns an empty view for an id without an icon, such as the tab ids 2 to 6, so callers have to
// allow for that.
std::string_view RibbonIconName(int id)
{
    for (const IconDef &icon : Icons)
        if (icon.Id == id)
            return icon.Icon;
    return {};
}

// The letters must differ from each other. Each occurs in its tab's label: Berekenen has B, so
// Beeld takes L. A tab added in Build gets '\0' until it has a case here.
char RibbonTabKeytip(int tabId)
{
    switch (tabId) {
    case 2:
        return 'S';
    case 3:
        return 'I';
    case 4:
        return 'B';
    case 5:
        return 'L';
    case 6:
        return 'X';
    default:
        return '\0';
    }
}

} // namespace kelvo
