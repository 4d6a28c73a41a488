/*
 * Turns the lines of a list that hold a check log into readable trees for editing and folds them
 * back afterwards. ExpandCheckLogs replaces such a line with the lines ExpandCheckLog builds and
 * keeps the original beside them in trees. CollapseCheckLogs later needs those same trees, in the
 * same order, to recognise the unchanged ones.
 */
#include "reports/checklog.h"

#include "base/jsonreader.h"
#include "base/utf8.h"
#include "base/utils.h"

#include <algorithm>

namespace kelvo {

namespace {

// The text as ASCII: every character outside it becomes "?".
std::string Ascii(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t start = i;
        // The loop has no step of its own, so it relies on DecodeUtf8 moving i forward, past
        // malformed bytes too.
        const bool valid = DecodeUtf8(text, i, c);
        out += valid && c < 0x80 ? text[start] : '?';
    }
    return out;
}

std::string ElementText(const JsonValue &value)
{
    return value.Text;
}

} // namespace

bool ExpandCheckLog(const std::string &value, TStringList &lines)
{
    JsonValue root;
    // Returning here leaves lines untouched, so the caller can keep its original line.
    if (!ParseJson(Ascii(value), root) || root.Type != JsonValue::Kind::Object) {
        return false;
    }
    lines.push_back("Check log");
    for (const auto &[name, member] : root.Members) {
        lines.push_back(" -" + name);
        for (const auto &[innerName, inner] : member.Members) {
            lines.push_back("   -" + innerName + " [" + std::to_string(inner.Elements.size()) +
                            "]");
            for (const JsonValue &element : inner.Elements) {
                lines.push_back("      -" + ElementText(element));
            }
        }
    }
    return true;
}

TStringList ExpandCheckLogs(const TStringList &lines, std::vector<CheckLogTree> &trees,
                            const std::function<void(const std::string &line)> &unreadable)
{
    TStringList shown;
    trees.clear();
    for (const std::string &line : lines) {
        const std::size_t eq = line.find('=');
        // The name is trimmed but compared with case: " Checking =" matches, "checking=" does not.
        if (eq == std::string::npos || Trim(line.substr(0, eq)) != "Checking") {
            shown.push_back(line);
            continue;
        }
        CheckLogTree tree;
        if (ExpandCheckLog(Trim(line.substr(eq + 1)), tree.Lines)) {
            // The lines are copied to shown before the tree is moved away below.
            shown.insert(shown.end(), tree.Lines.begin(), tree.Lines.end());
            tree.Origineel = line;
            trees.push_back(std::move(tree));
        } else {
            if (unreadable) {
                unreadable(line);
            }
            shown.push_back(line);
        }
    }
    return shown;
}

TStringList CollapseCheckLogs(const TStringList &edited, const std::vector<CheckLogTree> &trees)
{
    TStringList lines;
    std::size_t next = 0; // the first tree not yet found
    for (std::size_t i = 0; i < edited.size();) {
        bool found = false;
        for (std::size_t k = next; k < trees.size() && !found; ++k) {
            const TStringList &tree = trees[k].Lines;
            // The size test comes first, so std::equal cannot read past the end of edited.
            if (tree.size() <= edited.size() - i &&
                std::equal(tree.begin(), tree.end(),
                           edited.begin() + static_cast<std::ptrdiff_t>(i))) {
                lines.push_back(trees[k].Origineel);
                i += tree.size();
                // Trees skipped before k are given up: a match of tree 2 after tree 0 means tree 1
                // was changed or removed.
                next = k + 1;
                found = true;
            }
        }
        if (!found) {
            lines.push_back(edited[i]);
            ++i;
        }
    }
    return lines;
}

} // namespace kelvo
