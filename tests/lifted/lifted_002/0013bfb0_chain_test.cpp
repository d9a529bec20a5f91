// Chain tests of the machine's state routines with the real state change F_0013F960 of the
// action-state machine: the end of the two-cycle attack into state 12 and the entry into state
// 0, each through the leave routine F_0013D8B0 that the current state's record names.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_state_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace machine_state_kit;
using lifted::Context;

constexpr u32 kToState0 = 0x0013D848;
constexpr u32 kStates = 0x01D40000;  // 40-byte ActionStateRecords
constexpr u32 kCurrentEntry = kStates + 40 * 20;

// The state table: entry n has code 0x100 + n and per-frame routine 0x00200000 + 16n; the current
// entry (state 20) names the leave routine F_0013D8B0.
void LayStates() {
  for (u32 n = 0; n < 24; ++n) {
    Put16(kStates + 40 * n, 0x100 + n);
    Put32(kStates + 40 * n + 4, 0x00200000 + 16 * n);
    Put32(kStates + 40 * n + 8, 0);
  }
  Put32(kCurrentEntry + 8, game::kLeave13D8B0);
  Put32(game::kMachine0 + 3436, kStates);
  Put32(game::kMachine0 + 3432, kCurrentEntry);
  Put16(game::kMachine0 + 12, 20);
  Put16(game::kMachine0 + 3296, 4);
  Put16(game::kMachine0 + 3298, 11);
  Put32(game::kMachine0 + 3300, 121);
}

void ExpectState(u32 n) {
  EXPECT_EQ(Get16(game::kMachine0 + 12), n);
  EXPECT_EQ(Get16(game::kMachine0 + 14), 0x100 + n);
  EXPECT_EQ(Get16(game::kMachine0 + 3296), 0);
  EXPECT_EQ(Get16(game::kMachine0 + 3298), 0);
  EXPECT_EQ(Get32(game::kMachine0 + 3300), 0u);
  EXPECT_EQ(Get32(game::kMachine0 + 3432), kStates + 40 * n);
  EXPECT_EQ(Get32(game::kMachine0 + 3400), 0x00200000 + 16 * n);
}

TEST(StateChain, TwoCycleAttackEndsInState12ThroughTheLeaveRoutine) {
  GuestTable table;
  for (u32 f : {game::kAttack, game::kToState12, game::kEnterState, game::kLeave13D8B0, game::kPose})
    AddGameRow(table, f);
  table.Register();
  LayMachine();
  LayStates();
  PutJumpTable(game::kAttackTable, {game::kA, game::kAttackA2, game::kB, game::kAttackC, game::kAttackTail});
  Put16(kParts + 256 + 188, 30);
  Put32(game::kMachine0 + 3168, 0x01C88000);  // the second model: the leave routine's pose
  StandIns s;
  s.Add(game::kPoseMotion);
  s.Add(game::kEquipmentOut);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0, 8});
  CallGuest(ctx, game::kAttack);
  // the attack's tail pose (motion 1, 60), then the leave routine's (motion 0, 120); state 12 brings
  // no equipment out
  ASSERT_EQ(s.Calls(game::kPoseMotion).size(), 2u);
  EXPECT_EQ(A(s.Calls(game::kPoseMotion)[0], 1), 1u);
  EXPECT_EQ(A(s.Calls(game::kPoseMotion)[1], 1), 0u);
  EXPECT_EQ(A(s.Calls(game::kPoseMotion)[1], 2), 120u);
  EXPECT_TRUE(s.Calls(game::kEquipmentOut).empty());
  ExpectState(12);
}

TEST(StateChain, EntryIntoState0BringsTheEquipmentOut) {
  GuestTable table;
  for (u32 f : {kToState0, game::kEnterState, game::kLeave13D8B0, game::kPose}) AddGameRow(table, f);
  table.Register();
  LayMachine();
  LayStates();
  StandIns s;
  s.Add(game::kEquipmentOut);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {game::kMachine0});
  EXPECT_EQ(static_cast<u32>(CallGuest(ctx, kToState0).v0), kStates);
  ASSERT_EQ(s.Calls(game::kEquipmentOut).size(), 1u);
  EXPECT_EQ(A(s.Calls(game::kEquipmentOut)[0], 0), game::kMachine0);
  ExpectState(0);
}

}  // namespace
