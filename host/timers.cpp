// The guest clock. The timers T0-T3 join it with the device registers; until then no timer can
// be programmed, so none is ever due.
#include "host/timers.h"

#include <time.h>

#include "host/reset.h"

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
  // Stored before the flag's release store, so a reader whose acquire load sees virtual mode also
  // sees the counter at its start.
  g_clock_ns.store(1000000000ull);
  g_virtual_clock.store(virtual_mode ? 1 : 0, std::memory_order_release);
}

bool VirtualClock() { return (g_virtual_clock.load(std::memory_order_acquire) & 1) != 0; }

void AdvanceClock(u64 ns) { g_clock_ns.fetch_add(ns, std::memory_order_relaxed); }

void LeaveVirtualClock() {
  // A second call must stop here: a new offset taken from the counter, which ClockNs no longer
  // follows, would throw guest time back.
  if (!VirtualClock()) return;
  // With the host at 50 s and the guest at 3 s the offset is 47 s, so ClockNs still gives 3 s
  // after the switch; it must be in place before the flag clears.
  g_real_offset_ns.store(static_cast<i64>(HostNs() - g_clock_ns.load()), std::memory_order_release);
  g_virtual_clock.store(0, std::memory_order_release);
}

i64 NanosToNextTimerEvent() { return -1; }

void DeliverTimers() {}

}  // namespace zo2zori
