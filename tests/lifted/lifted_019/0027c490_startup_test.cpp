// The link module start-up and shutdown and the update switches at their interface: the
// start-up's clears, calls and stored address and player index, its refusal while running and its
// failure paths; the shutdown's drain, thread priority changes, terminate and delete attempts and
// closing calls, its failure end; the update enable, the running flag and the wait for the next
// exchange slot. Expected values are the routines' steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

// kRunningFlag is the address of a routine, not of the flag: the last test calls it, while the
// flag word itself is game::kRunning.
constexpr u32 kRunningFlag = 0x0027F960, kClear = 0x0027DBF8;
constexpr u32 kRestart = 0x0027F6C8, kRead = 0x0027F6E0;
constexpr u32 kAddress = 0x0027E458, kSlotCall = 0x0027E4E8;
constexpr u32 kFailed1 = 0x0027DC30, kFailed2 = 0x0027DC38, kClose1 = 0x0027DC40, kClose17 = 0x0027E950;

// Widens through i64 first, so a negative answer fills the whole 64-bit register: -2 becomes
// 0xFFFFFFFFFFFFFFFE. The failure test compares a full argument register against R(-2).
u64 R(i64 v) { return static_cast<u64>(v); }

void UseStartupRows(GuestTable& table) {
  for (const u32 a : {game::kStartModules, kRunningFlag, game::kShutDown, game::kHoldOn, game::kHoldOff,
                      game::kWaitTimerTick, kClear, kFailed1, kFailed2}) {
    AddGameRow(table, a);
  }
  table.Register();
}

struct StartupScript {
  // The defaults describe a start-up that succeeds. The steps do not agree on what success looks
  // like: the binding and the address answer 0, the link start answers 1.
  i32 binding = 0, address = 0, link = 1;
};

void StartupStandIns(StandIns& s, const StartupScript& k) {
  s.Add(game::kTimerStart, StandIns::Returns(1));
  s.Add(game::kBinding, StandIns::Returns(R(k.binding)));
  // The script is captured by copy because this behaviour runs long after the call returns, and
  // the first test passes a temporary for it.
  s.Add(kAddress, [k](Context& c) {
    PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), {1, 2, 3, 4, 5, 6, 7, 8});
    c.gpr[lifted::kV0] = R(k.address);
  });
  s.Add(game::kLinkStart, StandIns::Returns(R(k.link)));
  // The player index expected in the exchange block is 7, so the bits 0x40 and 0x100 of this
  // answer have to be dropped before it is stored.
  s.Add(kSlotCall, StandIns::Returns(0x147));
  s.Strict({game::kStartModules, kClear, kFailed1, kFailed2});
}

TEST(LinkStartUp, ClearsTheWorkAreaAndTableThenBindsReadsTheAddressAndStartsTheLink) {
  GuestTable table;
  UseStartupRows(table);
  StandIns stand_ins;
  StartupStandIns(stand_ins, {});
  // The fill is 0xEE so that a zero found later must have been written by the start-up. It reaches
  // beyond the exchange block, which lets the byte just behind the block show a clear that runs
  // too far.
  Poison(game::kLinkWork, game::kClientTable + 720 + 64 + 48 - game::kLinkWork, 0xEE);
  Put32(game::kRunning, 0);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kStartModules, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(game::kRunning), 1u);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kTimerStart, game::kBinding, kAddress, game::kLinkStart, kSlotCall}));
  EXPECT_EQ(stand_ins.Calls(game::kBinding)[0].Arg(0), 3u);
  EXPECT_EQ(stand_ins.Calls(game::kBinding)[0].Arg(1), 236u);
  EXPECT_EQ(stand_ins.Calls(kAddress)[0].Arg(0), 0x01D6D488u);
  // Everything from the work area to the end of the exchange block is 0 but the address words,
  // the module's address and the player index.
  std::vector<u8> expected(game::kSyncBlock + 64 - game::kLinkWork, 0);
  // The module's bytes 1 to 8 with each 4-byte word reversed: 1 2 3 4 becomes 4 3 2 1. The
  // reversed form is expected at offset 0x2000 and the bytes as delivered at 0x2008.
  const std::vector<u8> own = {4, 3, 2, 1, 8, 7, 6, 5};
  for (u32 i = 0; i < 8; ++i) {
    expected[0x2000 + i] = own[i];
    expected[0x2008 + i] = static_cast<u8>(i + 1);
  }
  expected[0x3FBC] = 7;
  EXPECT_EQ(GetBytes(game::kLinkWork, game::kSyncBlock + 64 - game::kLinkWork), expected);
  EXPECT_EQ(Get8(game::kSyncBlock + 64), 0xEEu) << "only the exchange block's 64 bytes";
  // A second start-up while running changes nothing.
  MemorySnapshot snapshot({{game::kLinkWork, game::kSyncBlock + 64 - game::kLinkWork}});
  EXPECT_EQ(CallGuest(ctx, game::kStartModules, Returns::kWord).Word(), -1);
  EXPECT_EQ(snapshot.Describe(), "");
  EXPECT_EQ(stand_ins.Order().size(), 5u);
}

TEST(LinkStartUp, AFailedStepReturnsMinusOneAtOnceWithTheFlagLeftSet) {
  struct Case {
    std::string what;
    StartupScript script;
    std::vector<u32> calls;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"binding", {.binding = 2, .address = 0, .link = 1}, {game::kTimerStart, game::kBinding}},
      {"address", {.binding = 0, .address = -2, .link = 1}, {game::kTimerStart, game::kBinding, kAddress}},
      {"link", {.binding = 0, .address = 0, .link = -1},
       {game::kTimerStart, game::kBinding, kAddress, game::kLinkStart}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    UseStartupRows(table);
    StandIns stand_ins;
    StartupStandIns(stand_ins, k.script);
    stand_ins.Add(kFailed1);
    stand_ins.Add(kFailed2);
    Put32(game::kRunning, 0);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kStartModules, Returns::kWord).Word(), -1);
    std::vector<u32> calls = k.calls;
    if (k.what == "binding") calls.push_back(kFailed1);
    if (k.what == "address") calls.push_back(kFailed2);
    ASSERT_EQ(stand_ins.Order(), calls);
    if (k.what == "binding") {
      EXPECT_EQ(stand_ins.Calls(kFailed1)[0].Arg(0), 2u);
    }
    if (k.what == "address") {
      EXPECT_EQ(stand_ins.Calls(kFailed2)[0].Arg(0), R(-2));
    }
    // The flag is already set when a step fails and stays set. A further start-up is refused while
    // it is 1; the shutdown is what brings it back to 0.
    EXPECT_EQ(Get32(game::kRunning), 1u);
  }
}

TEST(LinkShutdown, DrainsTheRingRaisesTheMainThreadEndsTheReceiverAndMakesTheClosingCalls) {
  struct Case {
    std::string what;
    // Attempts count from 1, since the counters below are raised before they are compared. That is
    // why 0 can stand for an attempt that never succeeds.
    u32 terminate_on, delete_on;  // the attempt that answers the id (0: never)
    i32 v0;
    size_t terminates, deletes;
  };
  const std::vector<Case> cases = {
      {"at once", 1, 1, 1, 1, 1},
      {"terminated on the third try", 3, 1, 1, 3, 1},
      {"never terminated", 0, 1, -1, 7, 0},
      {"never deleted", 1, 0, -1, 1, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    UseStartupRows(table);
    StandIns stand_ins;
    stand_ins.Add(game::kApply, [](Context&) { Put32(game::kLinkQueueCount, Get32(game::kLinkQueueCount) - 1); });
    // The 100 answered here must not come back later: the second priority change is expected to
    // pass 0.
    stand_ins.Add(game::kChangeThreadPriority, StandIns::Returns(100));
    u32 terminates = 0, deletes = 0;
    // The attempt succeeds by answering 9, the receiver's thread id stored below. Any other
    // attempt answers 0, which makes the shutdown try again.
    stand_ins.Add(game::kTerminateThread,
                  [&](Context& c) { c.gpr[lifted::kV0] = ++terminates == k.terminate_on ? 9 : 0; });
    stand_ins.Add(game::kDeleteThread, [&](Context& c) { c.gpr[lifted::kV0] = ++deletes == k.delete_on ? 9 : 0; });
    stand_ins.Add(kClose1);
    stand_ins.Add(kClose17);
    stand_ins.Add(game::kStop);
    stand_ins.Strict({game::kShutDown});
    Put32(game::kRunning, 1);
    Put32(game::kLinkQueueCount, 2);
    Put32(0x01D6D4A0, 1);  // the main thread
    Put32(0x01D6D4A4, 9);  // the receiver thread
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, game::kShutDown, Returns::kWord).Word(), k.v0);
    // The flag is cleared on the failure ends too, so these checks hold for every case and not
    // just for the successful one.
    EXPECT_EQ(Get32(game::kRunning), 0u);
    EXPECT_EQ(Get32(game::kLinkQueueCount), 0u);
    std::vector<u32> expected = {game::kApply, game::kApply, game::kChangeThreadPriority};
    expected.insert(expected.end(), k.terminates, game::kTerminateThread);
    expected.insert(expected.end(), k.deletes, game::kDeleteThread);
    // The two closing calls belong to the successful end only. The stop and the second priority
    // change follow in every case, even after seven failed attempts.
    if (k.v0 == 1) {
      expected.insert(expected.end(), {kClose1, kClose17});
    }
    expected.insert(expected.end(), {game::kStop, game::kChangeThreadPriority});
    EXPECT_EQ(stand_ins.Order(), expected);
    const auto& priorities = stand_ins.Calls(game::kChangeThreadPriority);
    EXPECT_EQ(priorities[0].Arg(0), 1u);
    EXPECT_EQ(priorities[0].Arg(1), 98u);
    EXPECT_EQ(priorities[1].Arg(1), 0u);
    for (const RecordedCall& call : stand_ins.Calls(game::kTerminateThread)) EXPECT_EQ(call.Arg(0), 9u);
  }
  // Not running: -1 with no call.
  GuestTable table;
  UseStartupRows(table);
  StandIns stand_ins;
  stand_ins.Strict({game::kShutDown});
  Put32(game::kRunning, 0);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kShutDown, Returns::kWord).Word(), -1);
  EXPECT_TRUE(stand_ins.Order().empty());
}

TEST(LinkUpdateSwitches, EnableAndDisableRestartTheTimerAndTheSlotWaitPollsUntil78125) {
  GuestTable table;
  UseStartupRows(table);
  StandIns stand_ins;
  stand_ins.Add(kRestart, StandIns::Returns(1));
  // The readings put the limit between 78124 and 78125: the second still keeps the wait going and
  // the third, exactly at the limit, ends it.
  stand_ins.Add(kRead, StandIns::Script({StandIns::Returns(10), StandIns::Returns(78124), StandIns::Returns(78125)}));
  stand_ins.Strict({game::kHoldOn, game::kHoldOff, kRunningFlag, game::kWaitTimerTick});
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, game::kHoldOn, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(game::kUpdateEnable), 1u);
  EXPECT_EQ(CallGuest(ctx, game::kHoldOff, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(game::kUpdateEnable), 0u);
  EXPECT_TRUE(CallsAre(stand_ins, {kRestart, kRestart}));
  Put32(game::kRunning, 1);
  EXPECT_EQ(CallGuest(ctx, kRunningFlag, Returns::kWord).Word(), 1);
  {
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, game::kWaitTimerTick, Returns::kWord).Word(), 1);
    EXPECT_EQ(heads.Count(game::kWaitTimerTick), 3u) << "each reading charged at the entry";
  }
  EXPECT_EQ(stand_ins.Calls(kRead).size(), 3u);
  // The wait ends by restarting the timer, so the next slot is measured from this point.
  EXPECT_EQ(stand_ins.Order().back(), kRestart);
}

}  // namespace
}  // namespace zo2zori::testing
