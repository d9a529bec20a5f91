// Deterministic cost figures of the runtime's hot paths, counted by callgrind. Each scenario sets
// itself up, warms up, and turns callgrind's collection on around exactly the measured loop
// (run it with --collect-atstart=no; tests/perf/check_counts.py does). It prints one line:
//
//   <scenario> operations <n> allocations <operator new calls inside the loop>
//
// Scenarios:
//   dispatch     an empty translated function called through zo2zori::Dispatch (call cache hit)
//   direct       the same function called through a function pointer
//   read-u32     32 MiB of guest RAM summed word by word through generated::ReadU32
//   read-raw     the same bytes summed through a host pointer
//   device-read  zo2zori::Memory::Read of a 32-bit device register without a handler
//   fiber-switch   one zo2zori::SwitchToFiber, two fibers handing control back and forth
//   thread-switch  one guest thread switch: two guest threads of one priority hand a pair of
//                  semaphores back and forth (SignalSema, WaitSema), through the scheduler
//   loop           a tight translated loop (a word sum), registers in locals, no loop head
//   loop-spilled   the same loop writing its registers back and reloading them at its head,
//                  as translated code does around the loop-head check, but without the check
//   loop-head      the same loop with the write-back and lifted::LoopHead at its head
//
// Compiled without auto-vectorisation (see tests/perf/perf.cmake): translated code makes one
// access per guest load, and both loops of a pair must have the same shape.
#include <valgrind/callgrind.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>

#include "generated/accessors.h"
#include "tests/support/allocations.h"
#include "host/dispatch.h"
#include "host/fiber.h"
#include "host/threads.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace {

constexpr u32 kEntry = 0x00100008;
constexpr long kCalls = 1000000;
constexpr u32 kDeviceRegister = 0x1000F010;  // INTC_MASK: plain register memory here

[[gnu::noinline]] void F_00100008(lifted::Context&) { asm volatile(""); }

const zo2zori::FunctionEntry kTable[] = {{kEntry, F_00100008, "empty", 8}};

// Opaque to the optimiser: the loops must not be folded into their results.
volatile u32 g_ram_start = 0;
volatile u32 g_ram_bytes = zo2zori::Memory::kRamSize;
lifted::Function volatile g_function = F_00100008;
volatile u64 g_sink = 0;

struct Measured {
  long operations;
  unsigned long allocations;
};

template <typename Loop>
Measured Measure(long operations, Loop loop) {
  const unsigned long before = zo2zori::testing::Allocations();
  CALLGRIND_TOGGLE_COLLECT;
  loop();
  CALLGRIND_TOGGLE_COLLECT;
  return {operations, zo2zori::testing::Allocations() - before};
}

Measured Dispatch() {
  zo2zori::RegisterFunctions(kTable, 1);
  lifted::Context ctx{};
  for (int i = 0; i < 1000; ++i) zo2zori::Dispatch(ctx, kEntry);  // fills the call cache
  return Measure(kCalls, [&] {
    for (long i = 0; i < kCalls; ++i) zo2zori::Dispatch(ctx, kEntry);
  });
}

Measured Direct() {
  lifted::Context ctx{};
  for (int i = 0; i < 1000; ++i) g_function(ctx);
  return Measure(kCalls, [&] {
    for (long i = 0; i < kCalls; ++i) g_function(ctx);
  });
}

void FillRam() {
  const std::span<u8> ram = zo2zori::GuestMemory().ram;
  for (size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<u8>(i * 131 + 7);
}

Measured ReadU32() {
  FillRam();
  const u32 start = g_ram_start;
  const u32 end = start + g_ram_bytes;
  return Measure(g_ram_bytes / 4, [&] {
    u64 sum = 0;
    for (u32 a = start; a != end; a += 4) sum += generated::ReadU32(a);
    g_sink = sum;
  });
}

Measured ReadRaw() {
  FillRam();
  const u8* const base = zo2zori::GuestMemory().ram.data();
  const u32 start = g_ram_start;
  const u32 end = start + g_ram_bytes;
  return Measure(g_ram_bytes / 4, [&] {
    u64 sum = 0;
    for (u32 a = start; a != end; a += 4) {
      u32 v;
      std::memcpy(&v, base + a, 4);
      sum += v;
    }
    g_sink = sum;
  });
}

Measured DeviceRead() {
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  memory.Write(kDeviceRegister, 0x1234, 4);
  for (int i = 0; i < 1000; ++i) g_sink = memory.Read(kDeviceRegister, 4);
  return Measure(kCalls, [&] {
    for (long i = 0; i < kCalls; ++i) g_sink = memory.Read(kDeviceRegister, 4);
  });
}


// ---- fibers and guest threads ----

zo2zori::Fiber* g_home = nullptr;

[[noreturn]] void Bounce(void*) {
  for (;;) zo2zori::SwitchToFiber(g_home);
}

Measured FiberSwitch() {
  g_home = zo2zori::ConvertThreadToFiber();
  zo2zori::Fiber* other = zo2zori::CreateFiber(0x100000, Bounce, nullptr);
  for (int i = 0; i < 1000; ++i) zo2zori::SwitchToFiber(other);
  return Measure(2 * kCalls, [&] {
    for (long i = 0; i < kCalls; ++i) zo2zori::SwitchToFiber(other);
  });
}

constexpr long kRounds = 100000;
constexpr u32 kSemaRecord = 0x00080000;
constexpr u32 kPartnerRecord = 0x00080040;
Measured g_thread_switch{};

u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

u32 Sys(lifted::Context& c, u32 number, u32 a0, u32 a1 = 0) {
  c.gpr[lifted::kA0] = S32(a0);
  c.gpr[lifted::kA1] = S32(a1);
  c.gpr[lifted::kV1] = S32(number);
  lifted::Syscall(c);
  return static_cast<u32>(c.gpr[lifted::kV0]);
}

// 0x00100100 partner(a0 = ping): waits for ping, signals ping + 1 (pong), for ever.
void F_00100100(lifted::Context& c) {
  const u32 ping = static_cast<u32>(c.gpr[lifted::kA0]);
  for (;;) {
    Sys(c, 68, ping);
    Sys(c, 66, ping + 1);
  }
}

// 0x00100200 main: makes ping and pong and the partner (both priority 0), then plays rounds;
// every round is two guest thread switches.
void F_00100200(lifted::Context& c) {
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  memory.Write(kSemaRecord + 4, 1, 4);
  memory.Write(kSemaRecord + 8, 0, 4);
  const u32 ping = Sys(c, 64, kSemaRecord);
  Sys(c, 64, kSemaRecord);
  memory.Write(kPartnerRecord + 4, 0x00100100, 4);
  memory.Write(kPartnerRecord + 8, 0x00180000, 4);
  memory.Write(kPartnerRecord + 12, 0x4000, 4);
  memory.Write(kPartnerRecord + 20, 0, 4);
  Sys(c, 34, Sys(c, 32, kPartnerRecord), ping);
  auto rounds = [&](long n) {
    for (long i = 0; i < n; ++i) {
      Sys(c, 66, ping);
      Sys(c, 68, ping + 1);
    }
  };
  rounds(1000);
  g_thread_switch = Measure(2 * kRounds, [&] { rounds(kRounds); });
  Sys(c, 4, 0);  // Exit
}

const zo2zori::FunctionEntry kThreadTable[] = {
    {0x00100100, F_00100100, "partner", 0},
    {0x00100200, F_00100200, "main", 0},
};

Measured ThreadSwitch() {
  zo2zori::RegisterFunctions(kThreadTable, 2);
  lifted::Context ctx{};
  ctx.gpr[lifted::kSp] = S32(0x01FFFFF0);
  try {
    zo2zori::RunThreads(ctx, 0x00100200, 1000000);
  } catch (const zo2zori::GuestExit&) {
  }
  return g_thread_switch;
}

// ---- the loop-head check ----

// 0x00100300 WordSum: v0 = the sum of the a1 (> 0) words at a0.
//   00100300  00001025  move  v0, zero
//   00100304  8C880000  lw    t0, 0(a0)      <- loop head
//   00100308  24A5FFFF  addiu a1, a1, -1
//   0010030C  00481021  addu  v0, v0, t0
//   00100310  14A0FFFC  bnez  a1, 0x00100304
//   00100314  24840004  addiu a0, a0, 4
//   00100318  03E00008  jr    ra
//   0010031C  00000000  nop
// Translated as translated code is written: registers in locals, written back before the
// loop-head check (which may call out) and reloaded after it.
enum class Head { kNone, kSpilled, kChecked };

// Opaque to the optimiser, like the check's own accesses: the write-back cannot be dropped.
inline void Barrier() { asm volatile("" ::: "memory"); }

template <Head kHead>
[[gnu::noinline]] void WordSum(lifted::Context& c) {
  u64 a0 = c.gpr[lifted::kA0], a1 = c.gpr[lifted::kA1], t0 = c.gpr[lifted::kT0];
  u64 v0 = 0;
  for (;;) {
    if constexpr (kHead != Head::kNone) {
      c.gpr[lifted::kA0] = a0, c.gpr[lifted::kA1] = a1, c.gpr[lifted::kV0] = v0, c.gpr[lifted::kT0] = t0;
      if constexpr (kHead == Head::kChecked) {
        lifted::LoopHead(c, 0x00100304);
      } else {
        Barrier();
      }
      a0 = c.gpr[lifted::kA0], a1 = c.gpr[lifted::kA1], v0 = c.gpr[lifted::kV0], t0 = c.gpr[lifted::kT0];
    }
    t0 = generated::ReadS32(static_cast<u32>(a0));
    a1 = S32(static_cast<u32>(a1) - 1);
    v0 = S32(static_cast<u32>(v0) + static_cast<u32>(t0));
    const bool again = a1 != 0;
    a0 = S32(static_cast<u32>(a0) + 4);
    if (!again) break;
  }
  c.gpr[lifted::kA0] = a0, c.gpr[lifted::kA1] = a1, c.gpr[lifted::kV0] = v0, c.gpr[lifted::kT0] = t0;
}

template <Head kHead>
Measured Loop() {
  FillRam();
  lifted::Context ctx{};
  const u32 words = g_ram_bytes / 4;
  auto run = [&] {
    ctx.gpr[lifted::kA0] = g_ram_start;
    ctx.gpr[lifted::kA1] = words;
    lifted::StoreBudget(ctx, INT64_MAX);
    WordSum<kHead>(ctx);
    g_sink = ctx.gpr[lifted::kV0];
  };
  run();
  return Measure(words, run);
}
}  // namespace

int main(int argc, char** argv) {
  const std::string scenario = argc == 2 ? argv[1] : "";
  Measured m{};
  if (scenario == "dispatch") {
    m = Dispatch();
  } else if (scenario == "direct") {
    m = Direct();
  } else if (scenario == "read-u32") {
    m = ReadU32();
  } else if (scenario == "read-raw") {
    m = ReadRaw();
  } else if (scenario == "device-read") {
    m = DeviceRead();
  } else if (scenario == "fiber-switch") {
    m = FiberSwitch();
  } else if (scenario == "thread-switch") {
    m = ThreadSwitch();
  } else if (scenario == "loop") {
    m = Loop<Head::kNone>();
  } else if (scenario == "loop-spilled") {
    m = Loop<Head::kSpilled>();
  } else if (scenario == "loop-head") {
    m = Loop<Head::kChecked>();
  } else {
    std::fprintf(stderr,
                 "usage: %s dispatch|direct|read-u32|read-raw|device-read|fiber-switch|thread-switch|loop|"
                 "loop-spilled|loop-head\n",
                 argv[0]);
    return 2;
  }
  std::printf("%s operations %ld allocations %lu\n", scenario.c_str(), m.operations, m.allocations);
  return 0;
}
