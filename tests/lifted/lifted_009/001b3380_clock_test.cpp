// The game clock on timer 0 at its interface: the handler, reset and read over scripted timer
// registers (every device access with its width, in order), the worked readings and the wrap; then
// the clock under the runtime's own timer 0 in virtual time, installed through the game's timer
// set-up as game main does it, its compare interrupts running the translated handler. Expected
// values come from the timer's clock (9,216,000 counts a second) and the period 60000.
#include <gtest/gtest.h>

#include <string>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "host/kernel/devices.h"
#include "host/kernel/threads.h"
#include "host/kernel/timers.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kHandler = 0x001B3380, kReset = 0x001B33A8, kTimerSetUp = 0x00276A18;
constexpr u32 kT0Count = 0x10000000, kT0Mode = 0x10000010, kT0Comp = 0x10000020;

struct Timer0 {
  ScriptedRegister count{kT0Count}, mode{kT0Mode}, comp{kT0Comp};
};

TEST(GameClock, HandlerCountsAPeriodAndAcknowledgesOnlyTheCompareFlag) {
  Rows rows({kHandler});
  struct Case {
    u32 periods, mode_read, mode_written;
  };
  for (const Case& k : {Case{0, 0x1C1, 0x5C1}, Case{41, 0xDC1, 0xDC1}, Case{0xFFFFFFFF, 0x000, 0x400}}) {
    Timer0 timer;
    timer.mode.Reads({k.mode_read});
    Put32(game::kClockPeriods, k.periods);
    const size_t from = DeviceLog().size();
    EXPECT_EQ(Call(kHandler, {}, Returns::kWord).v0, Arg32(k.periods + 1));
    EXPECT_EQ(Get32(game::kClockPeriods), k.periods + 1);
    ASSERT_EQ(DeviceLog().size(), from + 2);
    char want[96];
    std::snprintf(want, sizeof want, "R 0x10000010 -> 0x%08X\nW 0x10000010 = 0x%08X (4)\n", k.mode_read,
                  k.mode_written);
    EXPECT_EQ(DescribeDeviceLog().substr(DescribeDeviceLog().size() - std::string(want).size()), want);
  }
}

TEST(GameClock, ReadsCountPlusPeriodsTimesSixtyThousandAndResetClearsBoth) {
  Rows rows({kReset, game::kClock});
  struct Case {
    u32 periods, count;
    i32 v0, v1;
  };
  // clang-format off
  const Case cases[] = {
      {0, 500, 500, 0},
      {2, 500, 120500, 120000},
      {35791, 23647, 2147483647, 2147460000},
      {35792, 0, static_cast<i32>(2147520000u), static_cast<i32>(2147520000u)},   // past 2^31: negative
      {71582, 47295, static_cast<i32>(4294967295u), static_cast<i32>(4294920000u)},  // the last before the wrap
      {71583, 0, static_cast<i32>(4294980000u - 4294967296u), static_cast<i32>(4294980000u - 4294967296u)},
  };
  // clang-format on
  for (const Case& k : cases) {
    Timer0 timer;
    timer.count.Reads({k.count});
    Put32(game::kClockPeriods, k.periods);
    const CallResult r = Call(game::kClock, {}, Returns::kWordPair);
    EXPECT_EQ(static_cast<i64>(r.v0), k.v0) << k.periods;
    EXPECT_EQ(static_cast<i64>(r.v1), k.v1) << k.periods;
  }
  Timer0 timer;
  Put32(game::kClockPeriods, 9);
  const size_t from = DeviceLog().size();
  Call(kReset);
  EXPECT_EQ(Get32(game::kClockPeriods), 0u);
  ASSERT_EQ(DeviceLog().size(), from + 1);
  EXPECT_EQ(DescribeDeviceLog().substr(DescribeDeviceLog().size() - 30), "W 0x10000000 = 0x00000000 (4)\n");
}

// Guest time of `counts` counts of the 9,216,000 Hz clock (counts a multiple of 144: 15625 ns).
u64 NsOfCounts(u64 counts) { return counts / 144 * 15625; }

TEST(GameClock, UnderTheRuntimesTimer0TheCompareInterruptsAdvanceTheClock) {
  UseGameFunctions();
  InstallDevices();
  SetVirtualClock(true);
  Put32(game::kClockPeriods, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0x1C1, 60000, kHandler});
  EXPECT_EQ(CallGuest(ctx, kTimerSetUp, Returns::kWord).Word(), 0);
  EXPECT_EQ(CallGuest(ctx, game::kClock, Returns::kWord).Word(), 0) << "no guest time has passed";
  AdvanceClock(NsOfCounts(60048));
  DeliverTimers();
  EXPECT_EQ(Get32(game::kClockPeriods), 1u);
  AdvanceClock(NsOfCounts(60048));
  DeliverTimers();
  EXPECT_EQ(Get32(game::kClockPeriods), 2u);
  // 0 ... 60000 and back to 0 is 60001 counts a period: 120096 counts leave 94 in the count,
  // and the read takes a period as 60000.
  EXPECT_EQ(CallGuest(ctx, game::kClock, Returns::kWord).Word(), 2 * 60000 + 94);
  // The handler acknowledged each compare: the mode reads back as set up, the flag clear.
  EXPECT_EQ(generated::ReadU32(kT0Mode) & 0x7FF, 0x1C1u);
  // After the reset the clock counts from 0 again.
  CallGuest(ctx, kReset);
  EXPECT_EQ(CallGuest(ctx, game::kClock, Returns::kWord).Word(), 0);
  AdvanceClock(NsOfCounts(1440));
  EXPECT_EQ(CallGuest(ctx, game::kClock, Returns::kWord).Word(), 1440);
}

}  // namespace
}  // namespace zo2zori::testing
