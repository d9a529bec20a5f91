// The guest clock: virtual time that only the scheduler advances, real time from the host's
// monotonic clock, and the one-way switch from the first to the second.
#include "host/kernel/timers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zo2zori {
namespace {

// The clock's mode and offset outlive a test, so each test first picks its mode with
// SetVirtualClock.
TEST(Clock, VirtualTimeStartsAtOneSecondAndMovesOnlyWhenAdvanced) {
  SetVirtualClock(true);
  EXPECT_TRUE(VirtualClock());
  EXPECT_EQ(ClockNs(), 1000000000u);
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(ClockNs(), 1000000000u) << "host time does not move it";
  AdvanceClock(16683333);
  EXPECT_EQ(ClockNs(), 1016683333u);
  // A zero step is accepted and adds nothing, so only the 1 ns step shows in the next reading.
  AdvanceClock(0);
  AdvanceClock(1);
  EXPECT_EQ(ClockNs(), 1016683334u);
  SetVirtualClock(true);
  EXPECT_EQ(ClockNs(), 1000000000u) << "a new run starts at one second again";
}

TEST(Clock, RealTimeIsTheHostsMonotonicClock) {
  SetVirtualClock(false);
  EXPECT_FALSE(VirtualClock());
  // Bracketing the guest reading between two host readings keeps the bounds true however long the
  // thread is held up.
  const u64 before = HostNs();
  const u64 guest = ClockNs();
  const u64 after = HostNs();
  EXPECT_GE(guest, before);
  EXPECT_LE(guest, after);
  // Five seconds far exceeds the test's normal running time, so a step wrongly added would push
  // the reading past HostNs().
  AdvanceClock(5000000000ull);
  const u64 advanced = ClockNs();
  EXPECT_LE(advanced, HostNs()) << "advancing has no visible effect in real time";
  LeaveVirtualClock();  // already real: nothing happens
  EXPECT_EQ(g_real_offset_ns.load(), 0);
  const u64 left = ClockNs();
  EXPECT_GE(left, after);
  EXPECT_LE(left, HostNs());
}

TEST(Clock, LeavingVirtualTimeContinuesWithoutAJumpAndOnlyOnce) {
  SetVirtualClock(true);
  AdvanceClock(123456789);
  const u64 last = ClockNs();
  // Taken before the switch, so host_after - host_before covers at least the real time that first
  // can include.
  const u64 host_before = HostNs();
  LeaveVirtualClock();
  const u64 first = ClockNs();
  const u64 host_after = HostNs();
  EXPECT_FALSE(VirtualClock());
  EXPECT_GE(first, last);
  EXPECT_LE(first, last + (host_after - host_before)) << "only the real time since the switch is added";

  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const u64 later = ClockNs();
  EXPECT_GE(later, first + 20000000) << "real time runs on from the virtual reading";

  // The offset is host time minus guest time. It is negative when the host clock reads less than
  // the guest's; the unsigned subtraction below still comes out right, modulo 2^64.
  const i64 offset = g_real_offset_ns.load();
  LeaveVirtualClock();
  EXPECT_EQ(g_real_offset_ns.load(), offset) << "a second switch does nothing";
  EXPECT_GE(ClockNs(), later);
  AdvanceClock(1000000000);
  const u64 guest = ClockNs();
  EXPECT_LE(guest, HostNs() - static_cast<u64>(offset)) << "advancing has no visible effect any more";
}

}  // namespace
}  // namespace zo2zori
