/*
 * Pins the ribbon's static data to literal expected values: the command table, the layout tree,
 * the links from commands to actions, and the icon names. Command ids tie these together: the
 * table defines them, MainRibbonLayout places part of them, the binding tables connect the placed
 * ones to actions, and RibbonIconName names their icons. The layout is compared as text through
 * KindName and Dump, the rest mainly as sets, sorted lists and counts of ids. A new command
 * therefore touches several tests at once, and the placed and unplaced totals, 155 and 67, must
 * keep adding up to 222.
 */
#include "ribbon/ribboncommands.h"
#include "ribbon/ribbonlayout.h"
#include "shell/actionlist.h"
#include "shell/ribbonbinding.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

#include <QFile>
#include <QSvgRenderer>

namespace kelvo {
namespace {

TEST(RibbonCommandTable, TwoHundredTwentyTwoCommandsInRegistrationOrder)
{
    const auto table = RibbonCommandTable();
    ASSERT_EQ(table.size(), 222u);
    std::set<int> ids;
    std::set<std::string_view> names;
    for (const RibbonCommandDef &c : table) {
        ids.insert(c.Id);
        names.insert(c.Name);
        EXPECT_TRUE(c.Name.starts_with("Cmd")) << c.Name;
    }
    // 222 distinct ids from 2 to 223 leave no gap, as 223 - 2 + 1 = 222. A duplicate would make
    // the set smaller than the table.
    EXPECT_EQ(ids.size(), 222u);
    EXPECT_EQ(*ids.begin(), 2);
    EXPECT_EQ(*ids.rbegin(), 223);
    EXPECT_EQ(names.size(), 222u);
    // The ids the markup placed out of numeric order.
    auto at = [&](std::size_t i) { return table[i].Id; };
    // In plain numeric order position i would hold id i + 2. Position 122 fits that with 124, but
    // 123 holds 212 instead of 125, and 128 holds 211 instead of 130.
    EXPECT_EQ(at(122), 124);
    EXPECT_EQ(at(123), 212); // CmdCalcHeatmap after CmdCalcStroom
    EXPECT_EQ(at(128), 211); // CmdCalcStapbelasting after CmdCalcNoodstroom
    // The last ten positions hold ids 214 to 223, each once but shuffled, so sorting the table by
    // id would fail here.
    EXPECT_EQ(std::vector<int>({at(212), at(213), at(214), at(215), at(216), at(217), at(218),
                                at(219), at(220), at(221)}),
              std::vector<int>({216, 217, 218, 219, 221, 222, 214, 215, 220, 223}));
    EXPECT_EQ(table.back().Name, "CmdNewMeetpunt");
    // The number in the name is no fixed offset from the id: 1 to 3 go with 208 to 210, but 4 goes
    // with 213 and 5 with 216.
    const std::pair<const char *, int> children[] = {{"CmdAnderNetwerk1", 208},
                                                     {"CmdAnderNetwerk2", 209},
                                                     {"CmdAnderNetwerk3", 210},
                                                     {"CmdAnderNetwerk4", 213},
                                                     {"CmdAnderNetwerk5", 216}};
    for (const auto &[name, id] : children)
        EXPECT_EQ(FindRibbonCommand(name)->Id, id) << name;
}

TEST(RibbonCommandTable, LabelsAndTheOneDescription)
{
    std::set<std::string_view> unlabelled;
    int described = 0;
    for (const RibbonCommandDef &c : RibbonCommandTable()) {
        if (c.Label.empty())
            unlabelled.insert(c.Name);
        // A second description fails here under its command's name. The count is still needed,
        // since the loop would also pass with no description at all.
        if (!c.Description.empty()) {
            ++described;
            EXPECT_EQ(c.Name, "CmdSendEmail");
            EXPECT_EQ(c.Description, "Met het e-mailprogramma");
        }
    }
    std::set<std::string_view> expected = {"CmdQAT"};
    // The set below holds string_views into these strings, so they must outlive it and stay where
    // they are. The views are taken once the vector is complete, because a push_back that
    // reallocates would leave earlier ones dangling.
    static const std::vector<std::string> numbered = [] {
        std::vector<std::string> n;
        for (int i = 0; i <= 8; ++i) {
            n.push_back("CmdUndo" + std::to_string(i));
            n.push_back("CmdRedo" + std::to_string(i));
        }
        for (int i = 1; i <= 5; ++i)
            for (const char *family : {"CmdNetwerkVergelijken", "CmdNetwerkOvernemen",
                                       "CmdNetwerkToevoegen", "CmdAnderNetwerk"})
                n.push_back(family + std::to_string(i));
        return n;
    }();
    for (const std::string &name : numbered)
        expected.insert(name);
    EXPECT_EQ(unlabelled, expected);
    // CmdQAT is 1, undo and redo 0 to 8 are 9 x 2 = 18, and the four network families 1 to 5 are 5
    // x 4 = 20, together 39.
    EXPECT_EQ(unlabelled.size(), 39u);
    EXPECT_EQ(described, 1);
    EXPECT_EQ(FindRibbonCommand(12)->Label, "Geheugen");
    EXPECT_EQ(FindRibbonCommand(165)->Label, "Volgend geselecteerde object op dit blad");
    EXPECT_EQ(FindRibbonCommand(222)->Label, "Pakken");
}

TEST(RibbonCommandTable, RegisteredOnceAndLookedUpById)
{
    // Called twice on purpose: if the second call added the commands again, Count would be 444.
    RegisterRibbonCommands();
    RegisterRibbonCommands();
    const TRibbonMarkupElementList *list =
        TRibbonMarkupElementList::LookupListByResourceName("KE_APPLICATION");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ApplicationName(), "Ke_APPLICATION");
    EXPECT_EQ(list->Count(), 222u);
    EXPECT_EQ(list->GetMaxCommandId(), 223);
    EXPECT_EQ(TRibbonMarkupElementList::LookupListByResourceName("OTHER"), nullptr);
    // Starts as null and is checked after the misses but before the first hit, so it shows that a
    // failed lookup hands out no element. Ids 1 and 224 lie just outside the valid range.
    const TRibbonMarkupElement *element = nullptr;
    for (int id : {0, 1, 224, -1, 61000, 65146})
        EXPECT_FALSE(list->TryGetItem(id, element)) << id;
    EXPECT_EQ(element, nullptr);
    for (int id = 2; id <= 223; ++id)
        EXPECT_TRUE(list->TryGetItem(id, element)) << id;
    ASSERT_TRUE(list->TryGetItem(166, element));
    EXPECT_EQ(element->Name, "CmdSendEmail");
    EXPECT_EQ(element->LabelDescription, "Met het e-mailprogramma");
}

// Gives each kind the short tag used in the expected layout strings. Without a default label,
// compilers that check enum switches can warn about a new kind; until it gets a case, it is dumped
// as "?".
std::string KindName(RibbonKind kind)
{
    switch (kind) {
    case RibbonKind::ApplicationMenu:
        return "AppMenu";
    case RibbonKind::QuickAccessToolbar:
        return "QAT";
    case RibbonKind::HelpButton:
        return "Help";
    case RibbonKind::Tab:
        return "Tab";
    case RibbonKind::Group:
        return "Group";
    case RibbonKind::MenuGroup:
        return "Menu";
    case RibbonKind::Button:
        return "B";
    case RibbonKind::ToggleButton:
        return "T";
    case RibbonKind::DropDownButton:
        return "Drop";
    case RibbonKind::SplitButton:
        return "Split";
    case RibbonKind::DropDownGallery:
        return "Gallery";
    case RibbonKind::ComboBoxGallery:
        return "Combo";
    case RibbonKind::RecentItems:
        return "Recent";
    }
    return "?";
}

// Writes a node and all below it, depth first: tag, colon, id, "(offered)" if not shown by
// default, then the children in brackets with a space between them. A node without children gets
// no brackets, so group 18 with its one button becomes Group:18[B:122]. The expected strings rely
// on this exact form.
std::string Dump(const RibbonNode &node)
{
    std::string s = KindName(node.Kind) + ":" + std::to_string(node.Id);
    if (!node.ShownByDefault)
        s += "(offered)";
    if (!node.Children.empty()) {
        s += "[";
        for (std::size_t i = 0; i < node.Children.size(); ++i)
            s += (i > 0 ? " " : "") + Dump(node.Children[i]);
        s += "]";
    }
    return s;
}

// Comparing whole subtrees as text makes a change in order, nesting, kind, id or default
// visibility fail. Id 0 marks nodes without a command in the table, where ids start at 2.
TEST(RibbonLayoutData, NodeForNode)
{
    const RibbonLayout &l = MainRibbonLayout();
    // Ids may repeat in the tree: 37 is both a split button and the first entry of its own menu,
    // and 35 is here and in the quick access toolbar.
    EXPECT_EQ(Dump(l.ApplicationMenu),
              "AppMenu:0[Menu:0[B:33 B:34 B:35 B:36] "
              "Menu:0[Split:37[Menu:57[B:37 B:49 B:50 B:52 B:51]] "
              "Drop:38[Menu:56[B:43 B:44 B:45 B:46 B:47 B:48]] Drop:168[Menu:169[B:166 B:167]] "
              "B:162] Menu:0[Split:40[Menu:0[B:53 B:54 B:55]] B:41 B:42] Recent:32]");
    EXPECT_EQ(Dump(l.QuickAccessToolbar),
              "QAT:161[B:35 B:37(offered) B:52(offered) B:159 B:160 B:88(offered) B:136 B:137 "
              "B:138 B:139 T:150 T:152 B:122 B:129(offered) B:130(offered) B:131(offered) "
              "B:132(offered)]");
    EXPECT_EQ(Dump(l.HelpButton), "Help:31");
    ASSERT_EQ(l.Tabs.size(), 5u);
    EXPECT_EQ(Dump(l.Tabs[0]),
              "Tab:2[Group:7[Split:58[Menu:0[B:58 B:59]] B:60 B:61] Group:9[Gallery:64] "
              "Group:10[Drop:65[Menu:0[B:66 B:72]] B:73 B:85 B:74 Drop:86[Menu:0[B:87]] "
              "Drop:84[Menu:0[B:76]] Split:180[Menu:0[B:181 B:182 B:183 B:184 B:185 B:186 B:187 "
              "B:188 B:189]] Split:170[Menu:0[B:171 B:172 B:173 B:174 B:175 B:176 B:177 B:178 "
              "B:179]]] Group:11[B:90 B:91 B:93 B:96 B:97 B:98]]");
    EXPECT_EQ(Dump(l.Tabs[1]), "Tab:3[Group:14[B:108 B:109 B:223] Group:15[B:110 B:112]]");
    EXPECT_EQ(Dump(l.Tabs[2]),
              "Tab:4[Group:18[B:122] Group:217[B:123 B:124 Split:212[Menu:0[B:125 B:126]]] "
              "Group:218[B:127 B:128 B:211 B:220] Group:219[B:158] Group:19[B:130 B:134 B:135]]");
    EXPECT_EQ(Dump(l.Tabs[3]),
              "Tab:5[Group:20[B:136 B:137 B:138 B:139 B:140] Group:23[T:150 T:151] "
              "Group:24[Combo:149] Group:25[B:118 B:119 B:120 Drop:121[Menu:0[B:208 B:209 "
              "B:210 B:213 B:216]] B:162]]");
    EXPECT_EQ(Dump(l.Tabs[4]),
              "Tab:6[Group:26[Drop:190[Menu:0[B:191 B:192 B:193 B:194 B:195]]] Group:27[B:143] "
              "Group:28[B:144 B:145 B:146 B:147] Group:29[B:214 B:215] Group:30[B:148]]");
}

TEST(RibbonLayoutData, PlacedAndUnplacedCommands)
{
    const RibbonLayout &l = MainRibbonLayout();
    // Counts each id once however often it is placed; only then do 155 placed and 67 unplaced
    // commands make 222.
    EXPECT_EQ(PlacedCommandIds(l).size(), 155u);
    std::vector<int> expected = {8,  12, 13, 16, 17,  21,  22,  39,  62,  63, 75,
                                 89, 92, 94, 95, 111, 133, 141, 142, 221, 222};
    for (int range : {67, 68, 69, 70, 71})
        expected.push_back(range);
    for (int id = 77; id <= 83; ++id)
        expected.push_back(id);
    for (int id = 99; id <= 107; ++id)
        expected.push_back(id);
    for (int id = 113; id <= 117; ++id)
        expected.push_back(id);
    for (int id = 153; id <= 157; ++id)
        expected.push_back(id);
    for (int id = 163; id <= 165; ++id)
        expected.push_back(id);
    for (int id = 196; id <= 207; ++id)
        expected.push_back(id);
    // Vectors compare in order and the ranges were appended after 222, so the list is sorted to
    // match the ascending result of UnplacedCommandIds.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected.size(), 67u);
    EXPECT_EQ(UnplacedCommandIds(l), expected);
}

TEST(RibbonBindingData, EveryPlacedCommandButTheToolbarIsBoundOnce)
{
    // Counts instead of a set, so that an id bound in two places shows up as 2 and fails.
    std::map<int, int> bound;
    for (const RibbonCaptionDef &c : RibbonCaptionFields())
        ++bound[c.Id];
    for (const RibbonActionLinkDef &link : RibbonActionLinks()) {
        ++bound[link.Id];
        EXPECT_NE(FindActionDef(link.Action), nullptr) << link.Action;
    }
    for (const RibbonWindowActionDef &w : RibbonWindowActions()) {
        ++bound[w.Id];
        EXPECT_NE(FindActionDef(w.Action), nullptr) << w.Action;
    }
    // These six are bound outside the three tables above; listing one there as well would raise
    // its count to 2.
    for (int id : {ribbonid::Recent, ribbonid::Tekst, ribbonid::View, ribbonid::ModeEdit,
                   ribbonid::ModeResult, ribbonid::ModeResultQAT})
        ++bound[id];
    std::vector<int> placed = PlacedCommandIds(MainRibbonLayout());
    // The toolbar itself is placed but not bound, which leaves 154 ids. The map yields its keys
    // ascending, so PlacedCommandIds must be ascending too for the comparison to hold.
    placed.erase(std::remove(placed.begin(), placed.end(), ribbonid::QAT), placed.end());
    std::vector<int> boundIds;
    for (const auto &[id, count] : bound) {
        boundIds.push_back(id);
        EXPECT_EQ(count, 1) << id;
    }
    EXPECT_EQ(boundIds, placed);
    const std::pair<int, const char *> children[] = {{208, "GoToChildAction1"},
                                                     {209, "GoToChildAction2"},
                                                     {210, "GoToChildAction3"},
                                                     {213, "GoToChildAction4"},
                                                     {216, "GoToChildAction5"}};
    for (const auto &[id, action] : children) {
        // The iterators come from separate calls, so RibbonActionLinks must refer to the same
        // storage each time. The capture copies id because older compilers refuse to capture a
        // structured binding by name.
        auto it = std::find_if(RibbonActionLinks().begin(), RibbonActionLinks().end(),
                               [id = id](const RibbonActionLinkDef &l) { return l.Id == id; });
        ASSERT_NE(it, RibbonActionLinks().end());
        EXPECT_EQ(it->Action, action);
    }
}

TEST(RibbonIcons, EveryIconLoadsAndTheOnesWithoutAreOnPurpose)
{
    // Collected instead of failed at once, so the final comparison works both ways: it catches a
    // command that lacks an icon and one listed as bare that has gained one.
    std::set<int> without;
    for (int id : PlacedCommandIds(MainRibbonLayout())) {
        const std::string_view name = RibbonIconName(id);
        if (name.empty()) {
            without.insert(id);
            continue;
        }
        const QString icon = QString::fromUtf8(name.data(), static_cast<int>(name.size()));
        // The part before the first slash picks the folder. A name breeze/x needs both
        // breeze/16/x.svg and breeze/32/x.svg; with another prefix one file in the kelvo folder is
        // enough.
        const QString theme = icon.section('/', 0, 0);
        const QString base = icon.section('/', 1);
        QStringList files;
        if (theme == "breeze")
            files << QStringLiteral(KELVO_SHARE_DIR "/kelvo/icons/breeze/16/") + base + ".svg"
                  << QStringLiteral(KELVO_SHARE_DIR "/kelvo/icons/breeze/32/") + base + ".svg";
        else
            files << QStringLiteral(KELVO_SHARE_DIR "/kelvo/icons/kelvo/") + base + ".svg";
        for (const QString &file : files) {
            QSvgRenderer renderer(file);
            EXPECT_TRUE(renderer.isValid()) << file.toStdString();
        }
    }
    // Tabs, groups and menu groups, the numbered items (their captions say it all), the recent
    // list, the view gallery (a list of names) and the quick access toolbar itself.
    std::set<int> expected = {2,  3,  4,  5,  6,  7,  9,  10, 11, 14,  15,  18,  19,  20,  23, 24,
                              25, 26, 27, 28, 29, 30, 32, 56, 57, 149, 161, 169, 217, 218, 219};
    // The loops add the entries under 170, 180, 190 and 121. Those four parents are not in the
    // list, so they do need an icon.
    for (int id = 171; id <= 179; ++id)
        expected.insert(id);
    for (int id = 181; id <= 189; ++id)
        expected.insert(id);
    for (int id = 191; id <= 195; ++id)
        expected.insert(id);
    for (int id : {208, 209, 210, 213, 216})
        expected.insert(id);
    EXPECT_EQ(without, expected);
    // Our own drawings and the theme's licence lie beside the icons.
    for (const char *file : {"/kelvo/icons/breeze/COPYRIGHT", "/kelvo/icons/breeze/LICENSE.LGPL-3",
                             "/kelvo/icons/breeze/16/window-pin.svg"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(KELVO_SHARE_DIR) + file)) << file;
}

} // namespace
} // namespace kelvo
