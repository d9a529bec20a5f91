// The link layer's timer-1 tick at its interface: the start with its one handler installation,
// the register writes in their order, the stop with and without a handler, the compare handler,
// restart and read; then the routines with the real kernel calls over the runtime's timer model,
// whose compare interrupts on cause 10 run the translated handler. Expected counts come from the
// timer's clock (bus clock / 16: 9,216,000 counts a second) and its compare value 60000.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

constexpr u32 kHandler = 0x0027F698, kRestart = 0x0027F6C8, kRead = 0x0027F6E0;
constexpr u32 kT1Count = 0x10000800, kT1Mode = 0x10000810, kT1Comp = 0x10000820;

void UseTimerRows(GuestTable& table) {
  for (const u32 a : {kHandler, kRestart, kRead, game::kTimerStart, game::kStop}) AddGameRow(table, a);
  table.Register();
}

// The device log's lines from entry `from` on.
std::string LogSince(size_t from) {
  std::string all = DescribeDeviceLog();
  size_t at = 0;
  for (size_t i = 0; i < from; ++i) at = all.find('\n', at) + 1;
  return all.substr(at);
}

struct TimerRegisters {
  ScriptedRegister count{kT1Count}, mode{kT1Mode}, comp{kT1Comp};
};

TEST(Timer1Tick, StartInstallsTheHandlerOnceThenProgramsAndRestartsTheTimer) {
  GuestTable table;
  UseTimerRows(table);
  StandIns stand_ins;
  stand_ins.Add(game::kAddIntcHandler, StandIns::Returns(7));
  stand_ins.Add(game::kEnableCause, StandIns::Returns(1));
  stand_ins.Strict({game::kTimerStart});
  TimerRegisters registers;
  Put32(game::kTicks, 55);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kTimerStart, Returns::kWord).Word(), 1);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kAddIntcHandler, game::kEnableCause}));
  const RecordedCall& add = stand_ins.Calls(game::kAddIntcHandler)[0];
  EXPECT_EQ(add.Arg(0), 10u);
  EXPECT_EQ(add.Arg(1), kHandler);
  EXPECT_EQ(add.Arg(2), ~0ull) << "position -1, sign-extended";
  EXPECT_EQ(stand_ins.Calls(game::kEnableCause)[0].Arg(0), 10u);
  EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{game::kTimerStart + 16, game::kTimerStart + 24}));
  EXPECT_EQ(DescribeDeviceLog(),
            "W 0x10000800 = 0x00000000 (4)\n"
            "W 0x10000810 = 0x000005C1 (4)\n"
            "W 0x10000820 = 0x0000EA60 (4)\n");
  EXPECT_EQ(Get32(game::kTickHandlerInstalled), 1u);
  EXPECT_EQ(Get32(game::kTickHandlerId), 7u);
  EXPECT_EQ(Get32(game::kTicks), 0u);
  // A second start installs nothing and keeps the id.
  stand_ins.Add(game::kAddIntcHandler, StandIns::Returns(8));
  Put32(game::kTicks, 3);
  EXPECT_EQ(CallGuest(ctx, game::kTimerStart, Returns::kWord).Word(), 1);
  EXPECT_EQ(stand_ins.Order().size(), 2u);
  EXPECT_EQ(Get32(game::kTickHandlerId), 7u);
  EXPECT_EQ(Get32(game::kTicks), 0u);
  EXPECT_EQ(registers.mode.Writes().size(), 2u);
}

TEST(Timer1Tick, StopRemovesTheHandlerOnlyWhenInstalledAndAlwaysClearsTheRegisters) {
  for (const u32 installed : {1u, 0u, 2u}) {
    SCOPED_TRACE(installed);
    GuestTable table;
    UseTimerRows(table);
    StandIns stand_ins;
    stand_ins.Add(game::kDisableIntc283B80, StandIns::Returns(1));
    stand_ins.Add(game::kRemoveIntcHandler, StandIns::Returns(1));
    stand_ins.Strict({game::kStop});
    TimerRegisters registers;
    const size_t logged = DeviceLog().size();
    Put32(game::kTickHandlerInstalled, installed);
    Put32(game::kTickHandlerId, 9);
    Put32(game::kTicks, 44);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kStop, Returns::kWord).Word(), 1);
    if (installed == 1) {
      ASSERT_TRUE(CallsAre(stand_ins, {game::kDisableIntc283B80, game::kRemoveIntcHandler}));
      EXPECT_EQ(stand_ins.Calls(game::kDisableIntc283B80)[0].Arg(0), 10u);
      EXPECT_EQ(stand_ins.Calls(game::kRemoveIntcHandler)[0].Arg(0), 10u);
      EXPECT_EQ(stand_ins.Calls(game::kRemoveIntcHandler)[0].Arg(1), 9u);
      EXPECT_EQ(ReturnAddresses(stand_ins), (std::vector<u32>{game::kStop + 16, game::kStop + 24}));
      EXPECT_EQ(Get32(game::kTickHandlerInstalled), 0u);
    } else {
      EXPECT_TRUE(stand_ins.Order().empty());
      EXPECT_EQ(Get32(game::kTickHandlerInstalled), installed);
    }
    EXPECT_EQ(LogSince(logged),
              "W 0x10000800 = 0x00000000 (4)\n"
              "W 0x10000810 = 0x00000000 (4)\n"
              "W 0x10000820 = 0x00000000 (4)\n");
    EXPECT_EQ(Get32(game::kTicks), 44u) << "the tick counter keeps its value";
  }
}

TEST(Timer1Tick, TheHandlerCountsAndWritesTheModeBackWithTheCompareFlagAndRestartAndReadUseTheCounter) {
  GuestTable table;
  UseTimerRows(table);
  StandIns stand_ins;
  stand_ins.Strict({kHandler, kRestart, kRead});
  {
    TimerRegisters registers;
    registers.mode.Reads({0x1C1});
    Put32(game::kTicks, 4);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, kHandler, Returns::kWord).Word(), 1);
    EXPECT_EQ(Get32(game::kTicks), 5u);
    EXPECT_EQ(DescribeDeviceLog(), "R 0x10000810 -> 0x000001C1\nW 0x10000810 = 0x000005C1 (4)\n");
  }
  struct Case {
    u32 ticks, count;
    i32 v0;
  };
  // n ticks and c counts read n x 60000 + c, 32 bits wide.
  for (const Case& k : {Case{0, 17, 17}, Case{2, 96, 120096}, Case{35791, 23647, 2147483647},
                        Case{35792, 0, static_cast<i32>(2147520000u)}}) {
    TimerRegisters registers;
    registers.count.Reads({k.count});
    Put32(game::kTicks, k.ticks);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, kRead, Returns::kWord).Word(), k.v0);
  }
  TimerRegisters registers;
  const size_t logged = DeviceLog().size();
  Put32(game::kTicks, 12);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kRestart, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(game::kTicks), 0u);
  EXPECT_EQ(LogSince(logged), "W 0x10000800 = 0x00000000 (4)\n");
}

// Guest time of `counts` counts of the 9,216,000 Hz clock (counts a multiple of 144: 15625 ns).
u64 NsOfCounts(u64 counts) { return counts / 144 * 15625; }

TEST(Timer1Tick, UnderTheRuntimesTimerTheCompareInterruptsRunTheHandlerUntilTheStop) {
  UseGameFunctions();
  InstallDevices();
  SetVirtualClock(true);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kTimerStart, Returns::kWord).Word(), 1);
  EXPECT_EQ(CallGuest(ctx, kRead, Returns::kWord).Word(), 0) << "no guest time has passed";
  // Past the first compare, then past the second one.
  AdvanceClock(NsOfCounts(60048));
  DeliverTimers();
  EXPECT_EQ(Get32(game::kTicks), 1u);
  AdvanceClock(NsOfCounts(60048));
  DeliverTimers();
  EXPECT_EQ(Get32(game::kTicks), 2u);
  // The count runs 0 ... 60000 and then starts again from 0: 60001 counts a period, so 120096
  // counts leave 2 ticks and 120096 - 2 x 60001 = 94; the read takes a tick as 60000.
  EXPECT_EQ(CallGuest(ctx, kRead, Returns::kWord).Word(), 2 * 60000 + 94);
  // A second start while running: still one handler of cause 10, measurement from 0.
  const u32 id = Get32(game::kTickHandlerId);
  EXPECT_EQ(CallGuest(ctx, game::kTimerStart, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(game::kTickHandlerId), id);
  size_t of_cause_10 = 0;
  for (const Handler& h : IntcHandlers()) of_cause_10 += h.cause == 10;
  EXPECT_EQ(of_cause_10, 1u);
  AdvanceClock(NsOfCounts(60048));
  DeliverTimers();
  EXPECT_EQ(Get32(game::kTicks), 1u);
  // A restart, 144 counts, a read.
  EXPECT_EQ(CallGuest(ctx, kRestart, Returns::kWord).Word(), 1);
  AdvanceClock(NsOfCounts(144));
  EXPECT_EQ(CallGuest(ctx, kRead, Returns::kWord).Word(), 144);
  // Stopped: no more ticks, the read gives the count that stays.
  Put32(game::kTicks, 3);
  EXPECT_EQ(CallGuest(ctx, game::kStop, Returns::kWord).Word(), 1);
  AdvanceClock(NsOfCounts(600000));
  DeliverTimers();
  EXPECT_EQ(Get32(game::kTicks), 3u);
  EXPECT_EQ(CallGuest(ctx, kRead, Returns::kWord).Word(), 180000);
  of_cause_10 = 0;
  for (const Handler& h : IntcHandlers()) of_cause_10 += h.cause == 10;
  EXPECT_EQ(of_cause_10, 0u);
}

}  // namespace
}  // namespace zo2zori::testing
