// The VU JIT as the run paths call it: between the translated blocks and the interpreter, from a
// run state, keeping the translated block contract of host/vu/vu.h (registers, cycle, ready, the Q
// and P fields, the flag ring and the run state).
//
// There is no JIT compiler yet: every call returns at once without progress, so the run goes on
// in the interpreter from the same run state.
#pragma once

#include "zo2zori/vu.h"

namespace zo2zori {

// Runs JIT-compiled code from rs.pc until the program stops, rs.cycles reaches limit or the code
// cannot go on.
inline void VuJitRun(Vu& vu, VuRunState& rs, u64 limit) {
  (void)vu;
  (void)rs;
  (void)limit;
}

}  // namespace zo2zori
