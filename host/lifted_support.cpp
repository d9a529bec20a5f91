// The thin entry points of translated code: calls, kernel calls, traps and budget exhaustion.
#include "host/kernel.h"
#include "host/reset.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"

namespace lifted {

void (*loop_head_hook)(Context&, u32) = nullptr;

namespace {

void ResetLoopHeadHook() { loop_head_hook = nullptr; }

const zo2zori::testing::ResetHook kReset("lifted", 10, ResetLoopHeadHook);

}  // namespace

void BudgetSpent(Context& c, u32 loop_head) {
  if (loop_head_hook == nullptr) throw Abort{loop_head, kAbortBudget};
  loop_head_hook(c, loop_head);
}

void Call(Context& c, u32 target) { zo2zori::Dispatch(c, target); }

void TailCall(Context& c, u32 target, u32, u32) { zo2zori::Dispatch(c, target); }

void Syscall(Context& c) { zo2zori::KernelSyscall(c); }

void Trap(u32 address) { throw Abort{address, kAbortTrap}; }

}  // namespace lifted
