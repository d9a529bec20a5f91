// The IOP model. Until the interpreter is built no module can be loaded into it, so a step has
// nothing to run.
#include "host/iop_vm.h"

namespace zo2zori::iop {

void Run(u64) {}

}  // namespace zo2zori::iop
