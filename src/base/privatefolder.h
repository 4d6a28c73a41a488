#pragma once

// A folder of the user's own for the files the program makes for itself (exports, the copies it
// sends, the picture of a copy). In a folder where every user may make names (/tmp), another
// user could put a name there first, or a link in its place to a file of this user's: such
// files go into a folder inside it that only this user may enter.

#include <string>

namespace kelvo {

// True when every user may make names in the folder (its mode lets all write).
bool AllMayWriteIn(const std::string &folder);

// A folder only this user may enter, in the given folder: "kelvo-<user id>" made with mode 0700,
// or found as such (a folder, no link, this user's own, closed to all others); when that name is
// taken otherwise (another user put something there first), a new folder of the form
// "kelvo-<user id>-XXXXXX" that no one can guess, kept for the rest of the run. Without a
// trailing delimiter; empty with errno set when none can be made.
std::string PrivateFolderIn(const std::string &folder);

} // namespace kelvo
