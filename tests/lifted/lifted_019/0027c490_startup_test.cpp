// The link module start-up and shutdown and the update switches at their interface: the
// start-up's clears, calls and stored address and player index, its refusal while running and its
// failure paths; the shutdown's drain, thread priority changes, terminate and delete attempts and
// closing calls, its failure end; the update enable, the running flag and the wait for the next
// exchange slot. Expected values are the routines' stated steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lifted/lifted_020/sdk_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kStartUp = 0x0027F7D8, kRunningFlag = 0x0027F960, kShutdown = 0x0027F968, kEnable = 0x0027FA90,
              kDisable = 0x0027FAB8, kSlot = 0x0027FAE0, kClear = 0x0027DBF8;
constexpr u32 kTimerStart = 0x0027F700, kTimerStop = 0x0027F778, kRestart = 0x0027F6C8, kRead = 0x0027F6E0;
constexpr u32 kBinding = 0x0027E9B0, kAddress = 0x0027E458, kSlotCall = 0x0027E4E8, kLinkStart = 0x0027F508;
constexpr u32 kFailed1 = 0x0027DC30, kFailed2 = 0x0027DC38, kApply = 0x0027EF98, kClose1 = 0x0027DC40,
              kClose17 = 0x0027E950;
constexpr u32 kPriority = 0x00282FB0, kTerminate = 0x00282F70, kDelete = 0x00282F30;
constexpr u32 kRunning = 0x004412E0, kWork = 0x01D6B480, kWorkEnd = 0x01D7F500, kSyncBlock = 0x01D7F7D0;
constexpr u32 kRingCount = 0x01D6F438, kUpdateEnable = 0x01D6F4DC;

u64 R(i64 v) { return static_cast<u64>(v); }

void UseStartupRows(GuestTable& table) {
  for (const u32 a : {kStartUp, kRunningFlag, kShutdown, kEnable, kDisable, kSlot, kClear, kFailed1, kFailed2}) {
    AddGameRow(table, a);
  }
  table.Register();
}

struct StartupScript {
  i32 binding = 0, address = 0, link = 1;
};

void StartupStandIns(StandIns& s, const StartupScript& k) {
  s.Add(kTimerStart, StandIns::Returns(1));
  s.Add(kBinding, StandIns::Returns(R(k.binding)));
  s.Add(kAddress, [k](Context& c) {
    PutBytes(static_cast<u32>(c.gpr[lifted::kA0]), {1, 2, 3, 4, 5, 6, 7, 8});
    c.gpr[lifted::kV0] = R(k.address);
  });
  s.Add(kLinkStart, StandIns::Returns(R(k.link)));
  s.Add(kSlotCall, StandIns::Returns(0x147));
  s.Strict({kStartUp, kClear, kFailed1, kFailed2});
}

TEST(LinkStartUp, ClearsTheWorkAreaAndTableThenBindsReadsTheAddressAndStartsTheLink) {
  GuestTable table;
  UseStartupRows(table);
  StandIns stand_ins;
  StartupStandIns(stand_ins, {});
  Poison(kWork, kWorkEnd + 720 + 64 + 48 - kWork, 0xEE);
  Put32(kRunning, 0);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kStartUp, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(kRunning), 1u);
  ASSERT_TRUE(CallsAre(stand_ins, {kTimerStart, kBinding, kAddress, kLinkStart, kSlotCall}));
  EXPECT_EQ(stand_ins.Calls(kBinding)[0].Arg(0), 3u);
  EXPECT_EQ(stand_ins.Calls(kBinding)[0].Arg(1), 236u);
  EXPECT_EQ(stand_ins.Calls(kAddress)[0].Arg(0), 0x01D6D488u);
  // Everything from the work area to the end of the exchange block is 0 but the address words,
  // the module's address and the player index.
  std::vector<u8> expected(kSyncBlock + 64 - kWork, 0);
  const std::vector<u8> own = {4, 3, 2, 1, 8, 7, 6, 5};
  for (u32 i = 0; i < 8; ++i) {
    expected[0x2000 + i] = own[i];
    expected[0x2008 + i] = static_cast<u8>(i + 1);
  }
  expected[0x3FBC] = 7;
  EXPECT_EQ(GetBytes(kWork, kSyncBlock + 64 - kWork), expected);
  EXPECT_EQ(Get8(kSyncBlock + 64), 0xEEu) << "only the exchange block's 64 bytes";
  // A second start-up while running changes nothing.
  MemorySnapshot snapshot({{kWork, kSyncBlock + 64 - kWork}});
  EXPECT_EQ(CallGuest(ctx, kStartUp, Returns::kWord).Word(), -1);
  EXPECT_EQ(snapshot.Describe(), "");
  EXPECT_EQ(stand_ins.Order().size(), 5u);
}

TEST(LinkStartUp, AFailedStepReturnsMinusOneAtOnceWithTheFlagLeftSet) {
  struct Case {
    std::string what;
    StartupScript script;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases = {
      {"binding", {.binding = 2, .address = 0, .link = 1}, {kTimerStart, kBinding}},
      {"address", {.binding = 0, .address = -2, .link = 1}, {kTimerStart, kBinding, kAddress}},
      {"link", {.binding = 0, .address = 0, .link = -1}, {kTimerStart, kBinding, kAddress, kLinkStart}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GuestTable table;
    UseStartupRows(table);
    StandIns stand_ins;
    StartupStandIns(stand_ins, k.script);
    stand_ins.Add(kFailed1);
    stand_ins.Add(kFailed2);
    Put32(kRunning, 0);
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, kStartUp, Returns::kWord).Word(), -1);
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
    EXPECT_EQ(Get32(kRunning), 1u);
  }
}

TEST(LinkShutdown, DrainsTheRingRaisesTheMainThreadEndsTheReceiverAndMakesTheClosingCalls) {
  struct Case {
    std::string what;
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
    stand_ins.Add(kApply, [](Context&) { Put32(kRingCount, Get32(kRingCount) - 1); });
    stand_ins.Add(kPriority, StandIns::Returns(100));
    u32 terminates = 0, deletes = 0;
    stand_ins.Add(kTerminate, [&](Context& c) { c.gpr[lifted::kV0] = ++terminates == k.terminate_on ? 9 : 0; });
    stand_ins.Add(kDelete, [&](Context& c) { c.gpr[lifted::kV0] = ++deletes == k.delete_on ? 9 : 0; });
    stand_ins.Add(kClose1);
    stand_ins.Add(kClose17);
    stand_ins.Add(kTimerStop);
    stand_ins.Strict({kShutdown});
    Put32(kRunning, 1);
    Put32(kRingCount, 2);
    Put32(0x01D6D4A0, 1);  // the main thread
    Put32(0x01D6D4A4, 9);  // the receiver thread
    Context ctx = NewGuestContext();
    EXPECT_EQ(CallGuest(ctx, kShutdown, Returns::kWord).Word(), k.v0);
    EXPECT_EQ(Get32(kRunning), 0u);
    EXPECT_EQ(Get32(kRingCount), 0u);
    std::vector<u32> expected = {kApply, kApply, kPriority};
    expected.insert(expected.end(), k.terminates, kTerminate);
    expected.insert(expected.end(), k.deletes, kDelete);
    if (k.v0 == 1) {
      expected.insert(expected.end(), {kClose1, kClose17});
    }
    expected.insert(expected.end(), {kTimerStop, kPriority});
    EXPECT_EQ(stand_ins.Order(), expected);
    const auto& priorities = stand_ins.Calls(kPriority);
    EXPECT_EQ(priorities[0].Arg(0), 1u);
    EXPECT_EQ(priorities[0].Arg(1), 98u);
    EXPECT_EQ(priorities[1].Arg(1), 0u);
    for (const RecordedCall& call : stand_ins.Calls(kTerminate)) EXPECT_EQ(call.Arg(0), 9u);
  }
  // Not running: -1 with no call.
  GuestTable table;
  UseStartupRows(table);
  StandIns stand_ins;
  stand_ins.Strict({kShutdown});
  Put32(kRunning, 0);
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kShutdown, Returns::kWord).Word(), -1);
  EXPECT_TRUE(stand_ins.Order().empty());
}

TEST(LinkUpdateSwitches, EnableAndDisableRestartTheTimerAndTheSlotWaitPollsUntil78125) {
  GuestTable table;
  UseStartupRows(table);
  StandIns stand_ins;
  stand_ins.Add(kRestart, StandIns::Returns(1));
  stand_ins.Add(kRead, StandIns::Script({StandIns::Returns(10), StandIns::Returns(78124), StandIns::Returns(78125)}));
  stand_ins.Strict({kEnable, kDisable, kRunningFlag, kSlot});
  Context ctx = NewGuestContext();
  EXPECT_EQ(CallGuest(ctx, kEnable, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(kUpdateEnable), 1u);
  EXPECT_EQ(CallGuest(ctx, kDisable, Returns::kWord).Word(), 1);
  EXPECT_EQ(Get32(kUpdateEnable), 0u);
  EXPECT_TRUE(CallsAre(stand_ins, {kRestart, kRestart}));
  Put32(kRunning, 1);
  EXPECT_EQ(CallGuest(ctx, kRunningFlag, Returns::kWord).Word(), 1);
  {
    LoopHeads heads(ctx);
    EXPECT_EQ(CallGuest(ctx, kSlot, Returns::kWord).Word(), 1);
    EXPECT_EQ(heads.Count(kSlot), 3u) << "each reading charged at the entry";
  }
  EXPECT_EQ(stand_ins.Calls(kRead).size(), 3u);
  EXPECT_EQ(stand_ins.Order().back(), kRestart);
}

}  // namespace
}  // namespace zo2zori::testing
