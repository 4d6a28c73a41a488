#pragma once

// The command table of the main window's ribbon: every command by symbolic name and command id,
// with its label (translated where it is shown, context "Ribbon"). The command id is the one
// vocabulary of this table, the ribbon layout and the binding to the main window's actions.
// The table is registered once per process under the ribbon's application name; the ribbon
// looks its commands up there when it loads.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

struct RibbonCommandDef {
    std::string_view Name;
    int Id = 0;
    std::string_view Label;       // empty: the command has no label of its own
    std::string_view Description; // empty for every command but CmdSendEmail
};

// The 222 commands in registration order (ids 2 to 223).
std::span<const RibbonCommandDef> RibbonCommandTable();
// The command of that id, or of that name; null for none.
const RibbonCommandDef *FindRibbonCommand(int id);
const RibbonCommandDef *FindRibbonCommand(std::string_view name);

inline constexpr std::string_view RibbonApplicationName = "Ke_APPLICATION";

// One registered command.
struct TRibbonMarkupElement {
    std::string Name;
    int ID = 0;
    std::string LabelTitle;       // empty for none
    std::string LabelDescription; // empty for none
};

// The commands registered under one application name, in registration order.
class TRibbonMarkupElementList {
public:
    explicit TRibbonMarkupElementList(std::string applicationName)
        : m_name(std::move(applicationName))
    {
    }
    const std::string &ApplicationName() const { return m_name; }
    void Add(TRibbonMarkupElement element) { m_items.push_back(std::move(element)); }
    std::size_t Count() const { return m_items.size(); }
    const TRibbonMarkupElement &Items(std::size_t index) const { return m_items.at(index); }
    // The element of a command id; false (element untouched) when there is none.
    bool TryGetItem(int id, const TRibbonMarkupElement *&element) const;
    int GetMaxCommandId() const;

    // The list registered under the name (compared without regard to case); null for none.
    static const TRibbonMarkupElementList *LookupListByResourceName(std::string_view name);

private:
    std::string m_name;
    std::vector<TRibbonMarkupElement> m_items;
};

// Registers the table under RibbonApplicationName; a second call registers nothing more.
void RegisterRibbonCommands();
// Registers a command table of another window's ribbon under its name, once.
void RegisterRibbonCommandTable(std::string_view applicationName,
                                std::span<const RibbonCommandDef> table);

} // namespace kelvo
