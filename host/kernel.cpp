// The EE kernel call entry. Stand-in until the kernel's service table is built: every kernel
// call ends the run with a plain text.
#include "host/kernel.h"

#include <string>

#include "zo2zori/errors.h"

namespace zo2zori {

void KernelSyscall(lifted::Context& ctx) {
  const i32 service = static_cast<i32>(ctx.gpr[lifted::kV1]);
  throw Unimplemented{"EE kernel service " + std::to_string(service) + ": the kernel is not built yet"};
}

}  // namespace zo2zori
