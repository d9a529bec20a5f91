// Fibers: separately mapped stacks on one host thread, entered and left by explicit switches,
// and the futex wait words through which host threads wait for one another. x86-64 Linux.
#pragma once

#include "zo2zori/types.h"

namespace zo2zori {

struct Fiber {
  u64 saved_sp;     // stack pointer while suspended (the switch routine stores it here: keep first)
  u8* stack_base;   // start of the mapping (guard page included); null for a primary fiber
  u64 stack_len;    // length of the mapping; 0 for a primary fiber
  void (*entry)(void*);
  void* data;
  // Sanitizer bookkeeping: the usable stack for AddressSanitizer, the fiber handle for
  // ThreadSanitizer. Unused in ordinary builds.
  const void* sanitizer_bottom;
  u64 sanitizer_size;
  void* tsan_fiber;
};

// The host thread's own stack as a fiber; stored as the thread's primary and current fiber.
Fiber* ConvertThreadToFiber(void* param = nullptr);
// A new suspended fiber with size bytes of stack (padded to pages) above one guard page; its
// first switch calls entry(data), which must never return. Null when the stack cannot be mapped.
Fiber* CreateFiber(u64 size, void (*entry)(void*), void* data);
void SwitchToFiber(Fiber* fiber);
// Unmaps the fiber's stack and frees the record; not for the running fiber. Null is ignored.
void DeleteFiber(Fiber* fiber);
Fiber* CurrentFiber();

// Runs fn(arg) on the host thread's own stack when called from another fiber of that thread.
void* OnThreadStack(void* (*fn)(void*), void* arg);

// Waits while the 32-bit word at address equals the one at compare, at most milliseconds.
// Always true: callers re-check their condition.
bool WaitOnAddress(volatile void* address, const void* compare, u64 size, u32 milliseconds);
void WakeByAddressAll(void* address);

// Platform queries with fixed answers on this system.
void NoteHeavyThread(const char* name);
void HeavyThreadsFrame();
const char* HeavyThreadLoad();
bool OnPhone();
bool KeyboardPresent();

}  // namespace zo2zori

extern "C" {
void ps2_fiber_switch(zo2zori::Fiber* from, u64 to_sp);
void ps2_fiber_start();
void* ps2_call_on_stack(void* stack_top, void* (*fn)(void*), void* arg);
}
