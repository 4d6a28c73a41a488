/*
 * Holds the rules for names, list moves and report object kinds that the definition editors use,
 * as free functions that keep no state. DefinitionEditor::Rename asks DefinitionNameProblem first
 * and builds the DefinitionNameTaken message only after it found a clash, while Add and Copy get
 * their names from FreeDefinitionName. The report functions start from a kind code and answer an
 * unknown one with an empty text, null or false. ExpandChosenNodes and ChosenAttribuutText work on
 * attribute nodes and look no deeper than one level of grouping.
 */
#include "settings/definitioneditor.h"

#include "model/naming.h"
#include "model/objref.h"

namespace kelvo {

std::string DefinitionNameProblem(std::string_view naam)
{
    // This test must stay first: front() below needs at least one character.
    if (IsBlank(naam))
        return vertaal("Definities", "Een naam mag niet leeg zijn.");
    if (naam.find('=') != std::string_view::npos)
        return vertaal("Definities", "Een naam mag geen \"=\" bevatten.");
    if (naam.front() == ';' || naam.front() == '[')
        return vertaal("Definities", "Een naam mag niet met \";\" of \"[\" beginnen.");
    // Without the cast, a signed char would make the bytes of accented UTF-8 letters negative, and
    // they would count as control characters.
    for (const char c : naam)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return vertaal("Definities", "Een naam mag geen regeleinden of tabs bevatten.");
    return {};
}

std::string DefinitionNameTaken(std::string_view naam)
{
    return vertaal("Definities", "De naam") + " \"" + std::string(naam) + "\" " +
           vertaal("Definities", "is al in gebruik (hoofdletters tellen niet mee).");
}

std::string FreeDefinitionName(const std::string &base, const std::vector<std::string> &taken)
{
    const auto isTaken = [&taken](const std::string &naam) {
        return std::any_of(taken.begin(), taken.end(),
                           [&naam](const std::string &t) { return SameTextIgnoreCase(t, naam); });
    };
    std::string naam = base;
    // Numbering starts at 2: with "Nieuw rapport" and "Nieuw rapport 2" taken, the answer is
    // "Nieuw rapport 3".
    for (int n = 2; isTaken(naam); ++n)
        naam = base + " " + std::to_string(n);
    return naam;
}

std::vector<int> MoveSelectedItems(const std::vector<bool> &selected, bool up)
{
    const int count = static_cast<int>(selected.size());
    std::vector<int> order(count);
    // The marks travel with the items, so a block moves as a whole: {no, yes, yes} moved up gives
    // the order {1, 2, 0}.
    std::vector<bool> marks = selected;
    for (int i = 0; i < count; ++i)
        order[i] = i;
    const auto swap = [&](int a, int b) {
        std::swap(order[a], order[b]);
        // Elements of a vector<bool> are proxies and not real bool references, hence the exchange
        // through a plain bool.
        const bool mark = marks[a];
        marks[a] = marks[b];
        marks[b] = mark;
    };
    if (up) {
        for (int i = 1; i < count; ++i)
            if (marks[i] && !marks[i - 1])
                swap(i, i - 1);
    } else {
        // Runs from the end so that the item below has already moved. With fewer than two items
        // the loop does not run.
        for (int i = count - 2; i >= 0; --i)
            if (marks[i] && !marks[i + 1])
                swap(i, i + 1);
    }
    return order;
}

std::string ReportObjectKindCaption(std::int32_t code)
{
    switch (code) {
    case 12:
        return Capitalize(GetTakSoortNoun(tsCircuit));
    case 13:
        return Capitalize(GetTakSoortNoun(tsVerbinding));
    case 41:
        return Capitalize(GetGedragNoun());
    case 43:
        return Capitalize(GetGroeiNoun());
    case 42:
        return Capitalize(GetPatroonNoun());
    case 61:
        return Capitalize(GetTekstNoun());
    case 62:
        return Capitalize(GetBuisbankNoun());
    default:
        return {};
    }
}

std::vector<std::int32_t> *ReportKindNumbers(TReport &report, std::int32_t code)
{
    // The pointer leads into the report itself, so changes through it change the definition, and
    // it is valid only while the report lives.
    for (const ReportObjectKind &kind : ReportObjectKinds)
        if (kind.Code == code)
            return &(report.*kind.Numbers);
    return nullptr;
}

bool FillReportKindAttributes(std::int32_t code, TAttribuutNodes &nodes)
{
    switch (code) {
    case 12:
        FillCircuitAttributes(nodes);
        return true;
    case 61:
        FillTekstAttributes(nodes);
        return true;
    default:
        ClearAttribuutNodes(nodes);
        return false;
    }
}

std::string ChosenAttribuutText(const TAttribuutNode &node)
{
    if (node.Parent == nullptr)
        return node.Caption;
    return node.Parent->Caption + "." + node.Caption;
}

std::vector<const TAttribuutNode *>
ExpandChosenNodes(const std::vector<const TAttribuutNode *> &nodes)
{
    std::vector<const TAttribuutNode *> entries;
    for (const TAttribuutNode *node : nodes) {
        if (node == nullptr)
            continue;
        if (node->Children.empty()) {
            entries.push_back(node);
            continue;
        }
        // A child that has children of its own is left out, not expanded further. The pointers
        // refer to nodes the tree owns.
        for (const auto &child : node->Children)
            if (child->Children.empty())
                entries.push_back(child.get());
    }
    return entries;
}

} // namespace kelvo
