/*
 * Holds the fixed data that describes the macro editor's ribbon: a table of commands and a tree of
 * nodes that refer to those commands by id. The table is handed over by registration under the
 * application name, and the layout carries the same name to point back to it. The layout is built
 * from small helper functions on first use and shared from then on. An id must therefore agree in
 * three places: the constants in the header, the table and the tree.
 */
#include "macroui/macroribbon.h"

#include "base/vertaal.h"

#include <array>

namespace kelvo {

namespace {

// clang-format off
constexpr std::array Table{
    RibbonCommandDef{"CmdTabStart", 2000, VERTAAL_NOOP("Ribbon", "Start"), ""},
    RibbonCommandDef{"CmdgroupBewerken", 2001, VERTAAL_NOOP("Ribbon", "Bewerken"), ""},
    RibbonCommandDef{"CmdgroupKlembord", 2002, VERTAAL_NOOP("Ribbon", "Klembord"), ""},
    RibbonCommandDef{"CmdGroupUitvoeren", 2003, VERTAAL_NOOP("Ribbon", "Uitvoeren"), ""},
    RibbonCommandDef{"CmdUndo", 2004, VERTAAL_NOOP("Ribbon", "Ongedaan"), ""},
    RibbonCommandDef{"CmdRedo", 2005, VERTAAL_NOOP("Ribbon", "Opnieuw"), ""},
    RibbonCommandDef{"CmdOpen", 2006, VERTAAL_NOOP("Ribbon", "Openen"), ""},
    RibbonCommandDef{"CmdSave", 2007, VERTAAL_NOOP("Ribbon", "Opslaan"), ""},
    RibbonCommandDef{"CmdInfo", 2008, VERTAAL_NOOP("Ribbon", "Info"), ""},
    RibbonCommandDef{"CmdHelp", 2009, VERTAAL_NOOP("Ribbon", "Help"), ""},
    RibbonCommandDef{"CmdRecent", 2010, VERTAAL_NOOP("Ribbon", "Onlangs geopend"), ""},
    RibbonCommandDef{"CmdExit", 2011, VERTAAL_NOOP("Ribbon", "Afsluiten"), ""},
    RibbonCommandDef{"CmdQAT", 2012, VERTAAL_NOOP("Ribbon", "QAT"), ""},
    RibbonCommandDef{"CmdOptions", 2013, VERTAAL_NOOP("Ribbon", "Opties"), ""},
    RibbonCommandDef{"CmdCut", 2014, VERTAAL_NOOP("Ribbon", "Knippen"), ""},
    RibbonCommandDef{"CmdCopy", 2015, VERTAAL_NOOP("Ribbon", "Kopieren"), ""},
    RibbonCommandDef{"CmdPaste", 2016, VERTAAL_NOOP("Ribbon", "Plakken"), ""},
    RibbonCommandDef{"CmdSaveAs", 2017, VERTAAL_NOOP("Ribbon", "Opslaan als"), ""},
    RibbonCommandDef{"CmdNew", 2018, VERTAAL_NOOP("Ribbon", "Nieuw"), ""},
    RibbonCommandDef{"CmdPrint", 2019, VERTAAL_NOOP("Ribbon", "Afdrukken"), ""},
    RibbonCommandDef{"CmdZoeken", 2020, VERTAAL_NOOP("Ribbon", "Zoeken"), ""},
    RibbonCommandDef{"CmdVervangen", 2021, VERTAAL_NOOP("Ribbon", "Vervangen"), ""},
    RibbonCommandDef{"CmdSelectAll", 2022, VERTAAL_NOOP("Ribbon", "Alles selecteren"), ""},
    RibbonCommandDef{"CmdUitvoeren", 2023, VERTAAL_NOOP("Ribbon", "Uitvoeren"), ""},
};
// clang-format on

using K = RibbonKind;

// Builds one node of the tree. Containers take their children in the order given, and an id of 0
// marks a node without a command of its own, such as the application menu and its groups.
RibbonNode Node(K kind, int id, std::vector<RibbonNode> children = {})
{
    return RibbonNode{kind, id, std::move(children), 0, true};
}

// Turns a list of ids into button nodes, keeping their order, so the order in Build is the order
// in the layout.
std::vector<RibbonNode> Buttons(std::initializer_list<int> ids)
{
    std::vector<RibbonNode> nodes;
    for (int id : ids)
        nodes.push_back(Node(K::Button, id));
    return nodes;
}

// Gives the icon of a command by its id. The names are string literals, so the returned views stay
// valid for the whole run.
std::string_view IconName(int id)
{
    using namespace macroribbon;
    switch (id) {
    case Undo:
        return "breeze/edit-undo";
    case Redo:
        return "breeze/edit-redo";
    case Open:
        return "breeze/document-open";
    case Save:
        return "breeze/document-save";
    case Help:
        return "breeze/help-contents";
    case Exit:
        return "breeze/application-exit";
    case Cut:
        return "breeze/edit-cut";
    case Copy:
        return "breeze/edit-copy";
    case Paste:
        return "breeze/edit-paste";
    case SaveAs:
        return "breeze/document-save-as";
    case New:
        return "breeze/document-new";
    case Print:
        return "breeze/document-print";
    case Zoeken:
        return "breeze/edit-find";
    case Vervangen:
        return "breeze/document-edit";
    case SelectAll:
        return "breeze/edit-select-all";
    case Uitvoeren:
        return "breeze/system-run";
    // The tab, the groups, Info, Recent, QAT and Options end here with an empty name. A new button
    // needs its own case above to get an icon.
    default:
        return {};
    }
}

// Puts the tree together from ids alone; the captions stay in the command table. Info and Options
// have table entries but no node here.
RibbonLayout Build()
{
    using namespace macroribbon;
    RibbonLayout l;
    l.ApplicationMenu =
        Node(K::ApplicationMenu, 0,
             {Node(K::MenuGroup, 0, Buttons({New, Open, Save, SaveAs})),
              Node(K::MenuGroup, 0, Buttons({Print})), Node(K::MenuGroup, 0, Buttons({Exit})),
              Node(K::RecentItems, Recent)});
    l.QuickAccessToolbar = Node(K::QuickAccessToolbar, QAT, Buttons({Save, Undo, Redo}));
    l.HelpButton = Node(K::HelpButton, Help);
    l.Tabs = {Node(K::Tab, TabStart,
                   {Node(K::Group, GroupKlembord, Buttons({Paste, Cut, Copy})),
                    Node(K::Group, GroupBewerken, Buttons({Zoeken, Vervangen, SelectAll})),
                    Node(K::Group, GroupUitvoeren, Buttons({Uitvoeren}))})};
    // Must be the name used in RegisterMacroRibbonCommands, since it ties the ids in this tree to
    // their table.
    l.CommandTable = MacroRibbonApplicationName;
    l.IconName = IconName;
    l.RecentPins = false;
    return l;
}

} // namespace

std::span<const RibbonCommandDef> MacroRibbonCommandTable()
{
    return Table;
}

void RegisterMacroRibbonCommands()
{
    RegisterRibbonCommandTable(MacroRibbonApplicationName, Table);
}

const RibbonLayout &MacroRibbonLayout()
{
    // Built on the first call only; later calls return the same object, so references to it stay
    // valid until the program ends.
    static const RibbonLayout layout = Build();
    return layout;
}

} // namespace kelvo
