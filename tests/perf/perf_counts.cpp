// Deterministic cost figures of the runtime's hot paths, counted by callgrind (tests/perf/measure.h;
// tests/perf/check_counts.py runs them).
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
#include <cstdint>
#include <cstring>

#include "generated/accessors.h"
#include "host/guest/dispatch.h"
#include "host/kernel/fiber.h"
#include "lifted/context.h"
#include "tests/perf/measure.h"
#include "tests/perf/scenarios.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace {

using namespace zo2zori::testing::perf;

constexpr long kCalls = 1000000;
constexpr u32 kDeviceRegister = 0x1000F010;  // INTC_MASK: plain register memory here

// Opaque to the optimiser: the loops must not be folded into their results.
volatile u32 g_ram_start = 0;
volatile u32 g_ram_bytes = zo2zori::Memory::kRamSize;
lifted::Function volatile g_function = F_00100008;
volatile u64 g_sink = 0;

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

Measured FiberSwitch() {
  g_home = zo2zori::ConvertThreadToFiber();
  zo2zori::Fiber* other = zo2zori::CreateFiber(0x100000, Bounce, nullptr);
  for (int i = 0; i < 1000; ++i) zo2zori::SwitchToFiber(other);
  return Measure(2 * kCalls, [&] {
    for (long i = 0; i < kCalls; ++i) zo2zori::SwitchToFiber(other);
  });
}

constexpr long kRounds = 100000;
Measured g_thread_switch{};

// 0x00100200 main: starts the partner, then plays rounds; every round is two guest thread
// switches.
void F_00100200(lifted::Context& c) {
  const u32 ping = StartPartner(c);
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
    {kPartnerEntry, F_00100100, "partner", 0},
    {kMainEntry, F_00100200, "main", 0},
};

Measured ThreadSwitch() {
  RunMain(kThreadTable);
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
  return Main(argc, argv,
              {{"dispatch", Dispatch},
               {"direct", Direct},
               {"read-u32", ReadU32},
               {"read-raw", ReadRaw},
               {"device-read", DeviceRead},
               {"fiber-switch", FiberSwitch},
               {"thread-switch", ThreadSwitch},
               {"loop", Loop<Head::kNone>},
               {"loop-spilled", Loop<Head::kSpilled>},
               {"loop-head", Loop<Head::kChecked>}});
}
