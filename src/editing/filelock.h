#pragma once

// The lock on an open location file from the file's mode bits, and the name of the user the
// program runs as.

#include "editing/commandports.h"

#include <map>
#include <string>
#include <sys/types.h>

namespace kelvo {

// Read-only is a mode without any write bit. SetReadOnly remembers the mode the file had;
// ClearReadOnly gives its write bits back, or only the owner's write bit when it knows of none.
class PosixFileLock : public FileLockPort {
public:
    bool FileExists(const std::string &fileName) const override;
    bool IsReadOnly(const std::string &fileName) const override;
    bool SetReadOnly(const std::string &fileName) override;
    bool ClearReadOnly(const std::string &fileName) override;

private:
    std::map<std::string, mode_t> remembered_;
};

// The account name of the effective user (at most 255 characters); empty when it cannot be
// read.
std::string CurrentUserName();

// True when the name is one of the lines of the list, compared without regard to case; an
// empty name is never in it.
bool IsUserInList(const TStringList &gebruikers, const std::string &userName);

} // namespace kelvo
