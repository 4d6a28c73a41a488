#pragma once

// Macro files made or confirmed on this machine. A macro file acts as a program of the user's:
// it reads and writes files with all the user's rights (only the macros kept in a location are
// restricted). One that the macro editor saved here, or that the user confirmed once, runs
// without a question; any other (received by mail, on a share, from a colleague) is asked
// about first, with No as the answer of Enter. What is remembered is the SHA-256 digest of the
// macro's lines, one a line, in the user's configuration folder, so that a file that was
// changed since is asked about again.

#include "base/messageport.h"
#include "model/data.h"

#include <string>

namespace kelvo {

// The file of the digests: "trusted-macros" in the user's configuration folder (ConfigFolder);
// empty when there is no such folder.
std::string TrustedMacrosFile();

// True when a macro of exactly these lines was saved or confirmed here.
bool IsTrustedMacro(const TStringList &lines);

// Remembers the macro of these lines; false with the translated reason when the file of the
// digests cannot be written (the macro is then asked about again next time).
bool TrustMacro(const TStringList &lines, std::string &reason);

// Whether the window may run the macro file: true for a file it cannot read (the run says why),
// for a remembered macro, and when the user answers Yes to the question, which names the file
// and says what a macro may do; the macro is then remembered.
bool MayRunMacroFile(const std::string &fileName, UserMessagePort &port);

} // namespace kelvo
