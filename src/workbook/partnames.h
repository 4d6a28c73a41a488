#pragma once

// Names of the parts of a workbook package (.xlsx): the folder of a part, the part that holds its
// relationships, and the part a relationship's target names.

#include <string>

namespace kelvo {

// The folder of a part name with its trailing '/' ("xl/workbook.xml" -> "xl/"); empty for a part
// at the top.
std::string PartFolder(const std::string &part);

// The relationships part of a part ("xl/workbook.xml" -> "xl/_rels/workbook.xml.rels").
std::string RelationshipsPartOf(const std::string &part);

// A relationship target resolved against the folder of its source part: a target starting with
// '/' from the top of the package, "." and empty pieces dropped, ".." taking back one folder
// (never above the top).
std::string ResolvePartTarget(const std::string &folder, const std::string &target);

} // namespace kelvo
