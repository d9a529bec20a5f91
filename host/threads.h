// Guest threads and the scheduler, as far as the runtime's other parts need them now.
// The scheduler itself (threads on fibers, semaphores, the pick order) is not built yet: until it
// is, there is no guest thread and the scheduler's own call stack is always the one in use.
#pragma once

#include <vector>

#include "zo2zori/types.h"

namespace zo2zori {

// The call stack in use: the running guest thread's, or the scheduler's own while an interrupt
// handler runs or no thread is current. The scheduler repoints it at every switch.
extern std::vector<u32>* g_current_calls;
inline std::vector<u32>& CurrentCalls() { return *g_current_calls; }

// The stack of the thread an interrupt handler interrupted; empty outside handlers.
const std::vector<u32>& InterruptedCalls();

}  // namespace zo2zori
