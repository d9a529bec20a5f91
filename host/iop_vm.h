// The IOP model, as the EE side steps it.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori::iop {

// Advances the IOP model by at most budget IOP instructions.
void Run(u64 budget);

}  // namespace zo2zori::iop
