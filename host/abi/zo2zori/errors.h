// The exceptions that end a run. Each is a plain value, thrown by value and caught by type in
// zo2zori::Run; none has a base class.
#pragma once

#include <string>

#include "zo2zori/types.h"

namespace zo2zori {

// The guest's own exit (status 0 whatever the code).
struct GuestExit {
  i32 code;
};

// An unimplemented service, an untranslated call or a failed boot step (status 2).
struct Unimplemented {
  std::string text;
};

// A guest access outside guest memory; the address is the folded guest address.
struct MemoryFault {
  u32 address;
  bool write;
};

}  // namespace zo2zori

namespace lifted {

// Reasons of Abort.
enum AbortReason : u32 {
  kAbortTrap = 1,          // a trap
  kAbortBudget = 2,        // a loop that did not finish within the budget (or a stop request)
  kAbortCallee = 3,        // a callee that failed
  kAbortMemoryFault = 4,   // a memory fault
  kAbortCop2 = 5,          // a COP2 operation (address holds the instruction word)
};

// An abort of translated code.
struct Abort {
  u32 address;
  u32 reason;
};

}  // namespace lifted
