// Fibers and futex waits on x86-64 Linux: each fiber's stack mapped with a guard page, the switch
// routine in assembly, the sanitizer's notes around each switch, and the wait words on futexes.
#include "host/kernel/fiber.h"

#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#define ZO2ZORI_ASAN_FIBERS 1
#endif
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define ZO2ZORI_TSAN_FIBERS 1
#endif

// The switch saves the six callee-saved registers of the System V ABI on the old stack and
// restores them from the new one: no system call, no signal mask, no floating-point state.
// Suspended frame, from saved_sp upwards: r15 r14 r13 r12 rbx rbp return-address.
asm(R"(
    .text
    .globl ps2_fiber_switch
    .type ps2_fiber_switch, @function
ps2_fiber_switch:
    .cfi_startproc
    pushq %rbp
    pushq %rbx
    pushq %r12
    pushq %r13
    pushq %r14
    pushq %r15
    movq %rsp, (%rdi)
    movq %rsi, %rsp
    popq %r15
    popq %r14
    popq %r13
    popq %r12
    popq %rbx
    popq %rbp
    ret
    .cfi_endproc
    .size ps2_fiber_switch, .-ps2_fiber_switch

    .globl ps2_fiber_start
    .type ps2_fiber_start, @function
ps2_fiber_start:
    .cfi_startproc
    .cfi_undefined rip
    movq %r13, %rdi
    callq *%r12
    ud2
    .cfi_endproc
    .size ps2_fiber_start, .-ps2_fiber_start

    .globl ps2_call_on_stack
    .type ps2_call_on_stack, @function
ps2_call_on_stack:
    .cfi_startproc
    pushq %rbp
    .cfi_def_cfa_offset 16
    .cfi_offset %rbp, -16
    movq %rsp, %rbp
    .cfi_def_cfa_register %rbp
    movq %rdi, %rsp
    movq %rdx, %rdi
    callq *%rsi
    movq %rbp, %rsp
    popq %rbp
    .cfi_def_cfa %rsp, 8
    ret
    .cfi_endproc
    .size ps2_call_on_stack, .-ps2_call_on_stack
)");

namespace zo2zori {
namespace {

thread_local Fiber* t_primary_fiber = nullptr;
thread_local Fiber* t_current_fiber = nullptr;

void BeforeSwitch(Fiber* from, Fiber* to, void** fake_stack) {
#if ZO2ZORI_ASAN_FIBERS
  (void)from;
  __sanitizer_start_switch_fiber(fake_stack, to->sanitizer_bottom, to->sanitizer_size);
#else
  (void)from;
  (void)fake_stack;
#endif
#if ZO2ZORI_TSAN_FIBERS
  __tsan_switch_to_fiber(to->tsan_fiber, 0);
#else
  (void)to;
#endif
}

// On arrival at a fiber: lets the sanitizer finish the switch and, for the fiber that was left,
// learns its stack when that stack was not mapped here (the primary fiber).
void AfterSwitch(void* fake_stack, Fiber* left) {
#if ZO2ZORI_ASAN_FIBERS
  const void* bottom = nullptr;
  size_t size = 0;
  __sanitizer_finish_switch_fiber(fake_stack, &bottom, &size);
  if (left != nullptr && left->stack_base == nullptr) {
    left->sanitizer_bottom = bottom;
    left->sanitizer_size = size;
  }
#else
  (void)fake_stack;
  (void)left;
#endif
}

thread_local Fiber* t_switched_from = nullptr;

// r12 of every new fiber: finishes the sanitizer's switch, then enters the fiber's function.
void FiberEntry(void* data) {
  Fiber* self = static_cast<Fiber*>(data);
  AfterSwitch(nullptr, t_switched_from);
  self->entry(self->data);
  __builtin_trap();  // the entry function must never return
}

long Futex(volatile void* address, int op, u32 value, const timespec* timeout) {
  return syscall(SYS_futex, address, op, value, timeout, nullptr, 0);
}

}  // namespace

Fiber* ConvertThreadToFiber(void*) {
  Fiber* fiber = new Fiber{};
#if ZO2ZORI_TSAN_FIBERS
  fiber->tsan_fiber = __tsan_get_current_fiber();
#endif
  t_primary_fiber = fiber;
  t_current_fiber = fiber;
  return fiber;
}

Fiber* CreateFiber(u64 size, void (*entry)(void*), void* data) {
  const u64 page = static_cast<u64>(sysconf(_SC_PAGESIZE));
  const u64 length = (size + page - 1) / page * page + page;
  void* mapping = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  if (mprotect(mapping, page, PROT_NONE) != 0) {
    munmap(mapping, length);
    return nullptr;
  }
#if ZO2ZORI_ASAN_FIBERS
  // The range may have held a stack whose frames were abandoned with their redzones poisoned.
  __asan_unpoison_memory_region(mapping, length);
#endif
  Fiber* fiber = new Fiber{};
  fiber->stack_base = static_cast<u8*>(mapping);
  fiber->stack_len = length;
  fiber->entry = entry;
  fiber->data = data;
  fiber->sanitizer_bottom = fiber->stack_base + page;
  fiber->sanitizer_size = length - page;
#if ZO2ZORI_TSAN_FIBERS
  fiber->tsan_fiber = __tsan_create_fiber(0);
#endif
  const u64 top = (reinterpret_cast<u64>(mapping) + length) & ~u64{15};
  u64* frame = reinterpret_cast<u64*>(top - 72);
  std::memset(frame, 0, 72);
  frame[2] = reinterpret_cast<u64>(fiber);       // r13: the data pointer
  frame[3] = reinterpret_cast<u64>(&FiberEntry); // r12: the entry function
  frame[6] = reinterpret_cast<u64>(&ps2_fiber_start);
  fiber->saved_sp = top - 72;
  return fiber;
}

void SwitchToFiber(Fiber* fiber) {
  Fiber* from = t_current_fiber;
  if (fiber == from) return;
  t_current_fiber = fiber;
  t_switched_from = from;
  void* fake_stack = nullptr;
  BeforeSwitch(from, fiber, &fake_stack);
  ps2_fiber_switch(from, fiber->saved_sp);
  AfterSwitch(fake_stack, t_switched_from);
}

void DeleteFiber(Fiber* fiber) {
  if (fiber == nullptr) return;
  if (fiber->stack_base != nullptr) {
#if ZO2ZORI_ASAN_FIBERS
    // A fiber left for good keeps its frames' redzones poisoned; they must not outlive the stack.
    __asan_unpoison_memory_region(fiber->stack_base, fiber->stack_len);
#endif
    munmap(fiber->stack_base, fiber->stack_len);
#if ZO2ZORI_TSAN_FIBERS
    __tsan_destroy_fiber(fiber->tsan_fiber);
#endif
  }
  delete fiber;
}

Fiber* CurrentFiber() { return t_current_fiber; }

void* OnThreadStack(void* (*fn)(void*), void* arg) {
  if (t_primary_fiber != nullptr && t_primary_fiber != t_current_fiber) {
    const u64 top = (t_primary_fiber->saved_sp & ~u64{15}) - 512;
    return ps2_call_on_stack(reinterpret_cast<void*>(top), fn, arg);
  }
  return fn(arg);
}

bool WaitOnAddress(volatile void* address, const void* compare, u64, u32 milliseconds) {
  u32 expected;
  std::memcpy(&expected, compare, 4);
  const timespec timeout{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
  Futex(address, FUTEX_WAIT_PRIVATE, expected, &timeout);
  return true;
}

void WakeByAddressAll(void* address) { Futex(address, FUTEX_WAKE_PRIVATE, 2147483647, nullptr); }

void NoteHeavyThread(const char*) {}
void HeavyThreadsFrame() {}
const char* HeavyThreadLoad() { return ""; }
bool OnPhone() { return false; }
bool KeyboardPresent() { return true; }

}  // namespace zo2zori
