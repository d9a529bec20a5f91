// The EE kernel call entry.
#pragma once

#include "lifted/context.h"

namespace zo2zori {

// A guest SYSCALL: the service number is in v1, the result goes to v0.
void KernelSyscall(lifted::Context& ctx);

}  // namespace zo2zori
