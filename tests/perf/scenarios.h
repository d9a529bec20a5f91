// What the instruction counts of perf_counts.cpp and the timings of benchmarks.cpp both run: an
// empty translated function, guest RAM filled with a pattern, a fiber that hands control straight
// back, and a guest thread that answers another one's semaphore with a semaphore of its own.
#pragma once

#include <span>

#include "host/guest/dispatch.h"
#include "host/kernel/fiber.h"
#include "host/kernel/threads.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori::testing::perf {

inline constexpr u32 kEntry = 0x00100008;

[[gnu::noinline]] inline void F_00100008(lifted::Context&) { asm volatile(""); }

inline const FunctionEntry kTable[] = {{kEntry, F_00100008, "empty", 8}};

inline void FillRam() {
  const std::span<u8> ram = GuestMemory().ram;
  for (size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<u8>(i * 131 + 7);
}

// ---- fibers and guest threads ----

inline Fiber* g_home = nullptr;

// The body of a fiber that switches back to g_home whenever it runs.
[[noreturn]] inline void Bounce(void*) {
  for (;;) SwitchToFiber(g_home);
}

inline u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

inline u32 Sys(lifted::Context& c, u32 number, u32 a0, u32 a1 = 0) {
  c.gpr[lifted::kA0] = S32(a0);
  c.gpr[lifted::kA1] = S32(a1);
  c.gpr[lifted::kV1] = S32(number);
  lifted::Syscall(c);
  return static_cast<u32>(c.gpr[lifted::kV0]);
}

inline constexpr u32 kPartnerEntry = 0x00100100;
inline constexpr u32 kMainEntry = 0x00100200;

// 0x00100100 partner(a0 = ping): waits for ping, signals ping + 1 (pong), for ever.
inline void F_00100100(lifted::Context& c) {
  const u32 ping = static_cast<u32>(c.gpr[lifted::kA0]);
  for (;;) {
    Sys(c, 68, ping);
    Sys(c, 66, ping + 1);
  }
}

// For the guest main at 0x00100200: makes the semaphores ping and pong and starts the partner
// (both threads of priority 0); returns ping. Every SignalSema(ping), WaitSema(pong) after it is
// two guest thread switches.
inline u32 StartPartner(lifted::Context& c) {
  constexpr u32 kSemaRecord = 0x00080000;
  constexpr u32 kPartnerRecord = 0x00080040;
  Memory& memory = GuestMemory();
  memory.Write(kSemaRecord + 4, 1, 4);
  memory.Write(kSemaRecord + 8, 0, 4);
  const u32 ping = Sys(c, 64, kSemaRecord);
  Sys(c, 64, kSemaRecord);
  memory.Write(kPartnerRecord + 4, kPartnerEntry, 4);
  memory.Write(kPartnerRecord + 8, 0x00180000, 4);
  memory.Write(kPartnerRecord + 12, 0x4000, 4);
  memory.Write(kPartnerRecord + 20, 0, 4);
  Sys(c, 34, Sys(c, 32, kPartnerRecord), ping);
  return ping;
}

// Registers table (the partner and a main at 0x00100200) and runs main as the first guest thread
// until it exits.
inline void RunMain(std::span<const FunctionEntry> table) {
  RegisterFunctions(table.data(), table.size());
  lifted::Context ctx{};
  ctx.gpr[lifted::kSp] = S32(0x01FFFFF0);
  try {
    RunThreads(ctx, kMainEntry, 1000000);
  } catch (const GuestExit&) {
  }
}

}  // namespace zo2zori::testing::perf
