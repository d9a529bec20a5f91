// The EE kernel call entry.
#pragma once

#include "lifted/context.h"

namespace zo2zori {

// A guest SYSCALL: the service number is in v1 (negative for the interrupt-safe forms), the
// arguments in a0-a3; the result goes to v0.
void KernelSyscall(lifted::Context& ctx);

// The name of service |n|, or "?".
const char* SyscallName(int n);

}  // namespace zo2zori
