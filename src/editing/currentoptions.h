#pragma once

// The program's settings as the location window reads them: GlobalOptions, or the plain
// defaults of every setting while no settings are loaded.

#include "model/opties.h"

namespace kelvo {

inline const TOptions &CurrentOptions()
{
    static const TOptions defaults;
    return GlobalOptions ? *GlobalOptions : defaults;
}

} // namespace kelvo
