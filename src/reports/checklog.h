#pragma once

// The check log of a list of lines: a line "Checking=" whose value is a JSON object is shown as a
// tree while the lines are edited, and goes back into the list as it was when its tree was not
// changed.

#include "model/data.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kelvo {

// A tree shown in place of its line: the lines of the tree and the original line.
struct CheckLogTree {
    TStringList Lines;
    std::string Origineel;
};

// The tree of a check log: "Check log", then per member of the object " -" and its name, per
// member of that "   -", its name, " [" the number of elements of its array "]", and per element
// "      -" and the element's text. The value is read as ASCII (other characters as "?"). False
// when it is no JSON object.
bool ExpandCheckLog(const std::string &value, TStringList &lines);

// The lines to edit: each line split at its first "=" whose trimmed name is exactly "Checking"
// and whose trimmed value expands is replaced by its tree (recorded in trees); unreadable is
// called for each such line that does not expand, which stays as it is. Other lines unchanged.
TStringList ExpandCheckLogs(const TStringList &lines, std::vector<CheckLogTree> &trees,
                            const std::function<void(const std::string &line)> &unreadable);

// The edited lines with every tree that is still there unchanged (in order) put back as its
// original line.
TStringList CollapseCheckLogs(const TStringList &edited, const std::vector<CheckLogTree> &trees);

} // namespace kelvo
