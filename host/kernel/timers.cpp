// The guest clock, and the timers T0-T3 computed from it on demand.
#include "host/kernel/timers.h"

#include <time.h>

#include <algorithm>
#include <mutex>

#include "host/base/reset.h"
#include "host/kernel/threads.h"
#include "zo2zori/memory.h"

namespace zo2zori {

std::atomic<u8> g_virtual_clock{0};
std::atomic<u64> g_clock_ns{0};
std::atomic<i64> g_real_offset_ns{0};

namespace {

void ResetClock() {
  g_virtual_clock.store(0);
  g_clock_ns.store(0);
  g_real_offset_ns.store(0);
}

const testing::ResetHook kReset("clock", 10, ResetClock);

// ---- timers ----

constexpr u32 kBases[4] = {0x10000000, 0x10000800, 0x10001000, 0x10001800};
constexpr u32 kCount = 0x00, kMode = 0x10, kComp = 0x20;  // register offsets from a base
constexpr u32 kFirstCause = 9;                            // T0's INTC cause; T3's is 12

// MODE bits.
constexpr u32 kClockSelect = 0x003;
constexpr u32 kZeroReturn = 0x040;
constexpr u32 kCountEnable = 0x080;
constexpr u32 kCompareIrq = 0x100;
constexpr u32 kOverflowIrq = 0x200;
constexpr u32 kCompareFlag = 0x400;
constexpr u32 kOverflowFlag = 0x800;
constexpr u32 kWritten = 0x3FF;  // the bits a MODE write stores as written

// Ticks per second by clock select: the bus clock, / 16, / 256, and the horizontal blank.
constexpr double kRates[4] = {147456000.0, 9216000.0, 576000.0, 15734.25};

struct Timer {
  u32 mode = 0;
  u32 compare = 0;
  u32 count_at_base = 0;
  u64 base_ns = 0;
  u64 ticks_delivered = 0;  // ticks since the base that the last delivery pass examined
};

struct TimerTable {
  std::mutex mutex;
  Timer timers[4];
};

TimerTable& Timers() {
  static TimerTable table;
  return table;
}

double Rate(const Timer& t) { return kRates[t.mode & kClockSelect]; }

u64 TicksSinceBase(const Timer& t, u64 now) {
  if (!(t.mode & kCountEnable) || now <= t.base_ns) return 0;
  return static_cast<u64>(static_cast<double>(now - t.base_ns) * Rate(t) / 1e9);
}

u64 Period(const Timer& t) { return t.mode & kZeroReturn ? static_cast<u64>(t.compare) + 1 : 65536; }

u64 CurrentCount(const Timer& t, u64 now) { return (t.count_at_base + TicksSinceBase(t, now)) % Period(t); }

// The count under the present mode and compare value becomes the new base.
void Rebase(Timer& t, u64 now) {
  t.count_at_base = static_cast<u32>(CurrentCount(t, now));
  t.base_ns = now;
  t.ticks_delivered = 0;
}

// Compare matches up to the un-wrapped count x: at COMP, COMP + p, COMP + 2p ...
u64 Matches(u64 x, u64 compare, u64 period) { return x < compare ? 0 : (x - compare) / period + 1; }

void ResetTimers() {
  TimerTable& table = Timers();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (Timer& t : table.timers) t = Timer{};
}

const testing::ResetHook kTimersReset("timers", 10, ResetTimers);

}  // namespace

u64 HostNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<u64>(now.tv_sec) * 1000000000ull + static_cast<u64>(now.tv_nsec);
}

u64 ClockNs() {
  if (g_virtual_clock.load(std::memory_order_acquire) & 1) return g_clock_ns.load(std::memory_order_relaxed);
  return HostNs() - static_cast<u64>(g_real_offset_ns.load(std::memory_order_relaxed));
}

void SetVirtualClock(bool virtual_mode) {
  g_clock_ns.store(1000000000ull);
  g_virtual_clock.store(virtual_mode ? 1 : 0, std::memory_order_release);
}

bool VirtualClock() { return (g_virtual_clock.load(std::memory_order_acquire) & 1) != 0; }

void AdvanceClock(u64 ns) { g_clock_ns.fetch_add(ns, std::memory_order_relaxed); }

void LeaveVirtualClock() {
  if (!VirtualClock()) return;
  g_real_offset_ns.store(static_cast<i64>(HostNs() - g_clock_ns.load()), std::memory_order_release);
  g_virtual_clock.store(0, std::memory_order_release);
}

void InstallTimers() {
  Memory& memory = GuestMemory();
  for (u32 i = 0; i < 4; ++i) {
    const u32 base = kBases[i];
    memory.OnRead(base + kCount, [i](u32, u64) -> u64 {
      TimerTable& table = Timers();
      std::lock_guard<std::mutex> lock(table.mutex);
      return CurrentCount(table.timers[i], ClockNs());
    });
    memory.OnWrite(base + kCount, [i](u32, u64 v) {
      TimerTable& table = Timers();
      std::lock_guard<std::mutex> lock(table.mutex);
      Timer& t = table.timers[i];
      t.count_at_base = static_cast<u32>(v & 0xFFFF);
      t.base_ns = ClockNs();
      t.ticks_delivered = 0;
    });
    memory.OnRead(base + kMode, [i](u32, u64) -> u64 {
      TimerTable& table = Timers();
      std::lock_guard<std::mutex> lock(table.mutex);
      return table.timers[i].mode;
    });
    // Bits 0-9 as written; a 1 in bit 10 or 11 clears that flag, a 0 leaves it.
    memory.OnWrite(base + kMode, [i](u32, u64 v) {
      TimerTable& table = Timers();
      std::lock_guard<std::mutex> lock(table.mutex);
      Timer& t = table.timers[i];
      Rebase(t, ClockNs());
      const u32 written = static_cast<u32>(v);
      t.mode = (written & kWritten) | (t.mode & ~written & (kCompareFlag | kOverflowFlag));
    });
    memory.OnRead(base + kComp, [i](u32, u64) -> u64 {
      TimerTable& table = Timers();
      std::lock_guard<std::mutex> lock(table.mutex);
      return table.timers[i].compare;
    });
    memory.OnWrite(base + kComp, [i](u32, u64 v) {
      TimerTable& table = Timers();
      std::lock_guard<std::mutex> lock(table.mutex);
      Timer& t = table.timers[i];
      Rebase(t, ClockNs());
      t.compare = static_cast<u32>(v & 0xFFFF);
    });
  }
}

i64 NanosToNextTimerEvent() {
  TimerTable& table = Timers();
  std::lock_guard<std::mutex> lock(table.mutex);
  const u64 now = ClockNs();
  i64 best = -1;
  for (const Timer& t : table.timers) {
    if (!(t.mode & kCountEnable) || !(t.mode & (kCompareIrq | kOverflowIrq))) continue;
    const u64 c = CurrentCount(t, now);
    const u64 p = Period(t);
    // A match at the current count is already past: the next one is a whole period away.
    const bool to_compare = (t.mode & kCompareIrq) != 0;
    const u64 compare_ticks = c < t.compare ? t.compare - c : t.compare + p - c;
    u64 ticks;
    if ((t.mode & kOverflowIrq) && !(t.mode & kZeroReturn)) {
      ticks = to_compare ? std::min(p - c, compare_ticks) : p - c;
    } else if (to_compare) {
      ticks = compare_ticks;
    } else {
      continue;  // overflow enabled with zero return: it never comes
    }
    const i64 ns = static_cast<i64>(static_cast<double>(ticks) * 1e9 / Rate(t)) + 1;
    if (best == -1 || ns < best) best = ns;
  }
  return best;
}

void DeliverTimers() {
  bool fired[4] = {};
  {
    TimerTable& table = Timers();
    std::lock_guard<std::mutex> lock(table.mutex);
    const u64 now = ClockNs();
    for (u32 i = 0; i < 4; ++i) {
      Timer& t = table.timers[i];
      if (!(t.mode & kCountEnable)) continue;
      const u64 ticks = TicksSinceBase(t, now);
      const u64 delivered = t.ticks_delivered;
      if (ticks == delivered) continue;
      const u64 x_now = t.count_at_base + ticks;
      const u64 x_last = t.count_at_base + delivered;
      const u64 p = Period(t);
      if ((t.mode & kCompareIrq) && Matches(x_now, t.compare, p) != Matches(x_last, t.compare, p)) {
        t.mode |= kCompareFlag;
        fired[i] = true;
      }
      if (!(t.mode & kZeroReturn) && (t.mode & kOverflowIrq) && (x_now ^ x_last) >= 0x10000) {
        t.mode |= kOverflowFlag;
        fired[i] = true;
      }
      t.ticks_delivered = ticks;
    }
  }
  // Raised with the lock released: the handlers that run may use the timer registers.
  for (u32 i = 0; i < 4; ++i) {
    if (fired[i]) RaiseIntc(kFirstCause + i);
  }
}

}  // namespace zo2zori
