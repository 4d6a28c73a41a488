#pragma once

// What a location window needs of the macro language: the runner of its macro command and the
// macro editor it binds to its location. The program gives it the interpreter and the editor
// window; tests give it scripted ones.

#include "model/calc.h"
#include "model/data.h"

#include <functional>
#include <string>

namespace kelvo {

// Runs the macro file on the location (in result mode from the macro command): the output lines,
// the messages of the check before the run and those of the run go to the three lists. False when
// the file could not be read or did not pass the check; nothing ran then.
using MacroFileRunner =
    std::function<bool(const std::string &fileName, TNetwerk &netwerk, TSheet *sheet,
                       const TCalculationOptions &calcOptions, bool resultMode, TStringList &output,
                       TStringList &checkMessages, TStringList &runMessages)>;

// Whether the macro file may run on the user's word: a file not made on this computer nor
// confirmed before is asked about. False when the user said no; nothing may change then.
using MacroFileQuestion = std::function<bool(const std::string &fileName)>;

// The macro editor: bound to a location and its sheet, then shown modally.
class MacroEditorPort {
public:
    virtual ~MacroEditorPort() = default;
    virtual void Setup(TNetwerk *netwerk, TSheet *sheet) = 0;
    virtual int ShowModal() = 0;
};

} // namespace kelvo
