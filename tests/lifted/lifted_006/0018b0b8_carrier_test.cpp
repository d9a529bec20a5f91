// Tests of the linked-effect carrier kind of the slice 0x18b0b8-0x18eb18
// (generated/guest/lifted_006/0018b0b8.cpp): the init routine and the update handler with
// stand-ins for the spin, child spawn, child follow and child end services.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori;
using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kInit = 0x0018BAC8;
constexpr u32 kRecordSize = 256;

// The init routine takes the life from descriptor +8 and stores it at effect +8, then stores the
// handler address 0x0018BAE8 at +48. The 7 at descriptor +30 differs from the life, so a read of
// the wrong halfword would show.
TEST(CarrierKind, InitSetsHandlerAndLifeThenPassesOnToTheChildSpawn) {
  GuestTable table;
  AddGameRow(table, kInit);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kSpawnChild);
  FixtureHeap heap;
  const u32 descriptor = heap.Record(160, {U16(8, 0x8123), U16(30, 7)});
  // The old life 0x5555 differs from the descriptor's, so a missing store cannot pass unnoticed.
  const u32 e = heap.Record(kRecordSize, {U32(68, descriptor), U16(8, 0x5555)});
  // Both fields are captured at the moment of the spawn call, which proves they are stored before
  // the child spawn runs and not merely by the time it returns.
  stand_ins.Capture(game::kSpawnChild, {StandIns::At(e + 8, 2), StandIns::At(e + 48, 4)});
  MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {e});
  CallGuest(ctx, kInit);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kSpawnChild}));
  const RecordedCall& call = stand_ins.Calls(game::kSpawnChild)[0];
  EXPECT_EQ(call.Arg(0), e);
  EXPECT_EQ(call.Arg(1), descriptor);
  // An unchanged return address and stack pointer mean the spawn returns straight to the caller of
  // init, with no frame of init left on the stack.
  EXPECT_EQ(call.Ra(), kReturnSentinel) << "passed on as a jump";
  EXPECT_EQ(call.Sp(), kTestSp);
  EXPECT_EQ(call.windows[0], (std::vector<u8>{0x23, 0x81}));
  EXPECT_EQ(call.windows[1], (std::vector<u8>{0xE8, 0xBA, 0x18, 0x00}));
  EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}, {e + 48, 4}}), "");
}

// The choice between follow and end uses the life as it was on entry: 1 ends the child, other
// values follow. If bit 0 of descriptor byte +4 is set, the life is also raised by one and
// returned in v0. So life 1 with the bit set still ends the child although 2 is left in the
// record, and 0xFFFF follows and wraps to 0. Flags 0xFE show that the other bits do not count.
TEST(CarrierKind, UpdateSpinsThenFollowsOrEndsTheChildByTheLifeLeft) {
  struct Case {
    u16 life;
    u8 flags;
    bool follows;
    u16 life_after;
    u32 v0;
  };
  const Case cases[] = {{5, 0x00, true, 5, 0},  {2, 0xFE, true, 2, 0},       {1, 0x00, false, 1, 0},
                        {1, 0x01, false, 2, 2}, {9, 0x01, true, 10, 10},     {0xFFFF, 0x01, true, 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.life << " flags " << int{k.flags});
    ResetRuntime();
    GuestTable table;
    AddGameRow(table, game::kLinkedCarrierUpdate);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(game::kSpinAngles);
    stand_ins.Add(game::kChildFollow);
    stand_ins.Add(game::kChildEnd);
    FixtureHeap heap;
    const u32 descriptor = heap.Record(160, {U8(4, k.flags)});
    const u32 e = heap.Record(kRecordSize, {U32(68, descriptor), U16(8, k.life)});
    MemorySnapshot snapshot({{e, kRecordSize}, {descriptor, 160}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {e});
    EXPECT_EQ(CallGuest(ctx, game::kLinkedCarrierUpdate, Returns::kWord).v0, k.v0);
    const u32 step = k.follows ? game::kChildFollow : game::kChildEnd;
    // The spin has to come first, followed by exactly one of the two child services.
    ASSERT_TRUE(CallsAre(stand_ins, {game::kSpinAngles, step}));
    EXPECT_EQ(stand_ins.Calls(game::kSpinAngles)[0].Arg(0), e);
    EXPECT_EQ(stand_ins.Calls(step)[0].Arg(0), e);
    EXPECT_EQ(Get16(e + 8), k.life_after);
    EXPECT_EQ(snapshot.ChangesOutside({{e + 8, 2}}), "");
  }
}

// Life 5 through the driver's count (set-up adds 1, the driver takes 1 before each update and
// stops at 0): four follow steps, then the end step.
TEST(CarrierKind, LifeFiveFollowsFourTimesThenEndsTheChild) {
  GuestTable table;
  AddGameRow(table, game::kLinkedCarrierUpdate);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kSpinAngles);
  stand_ins.Add(game::kChildFollow);
  stand_ins.Add(game::kChildEnd);
  FixtureHeap heap;
  // Bit 0 of byte +4 must be clear here. If it were set, the update would add back the one that
  // the loop takes off, and the loop would not end.
  const u32 descriptor = heap.Record(160);
  // The record starts at 6, the life of 5 plus the one added at set-up.
  const u32 e = heap.Record(kRecordSize, {U32(68, descriptor), U16(8, 6)});
  Context ctx = NewGuestContext();
  for (;;) {
    // The count runs 5, 4, 3, 2 for the follow steps and 1 for the end step. The next pass reaches
    // 0 and leaves the loop before a sixth update.
    Put16(e + 8, static_cast<u16>(Get16(e + 8) - 1));
    if (Get16(e + 8) == 0) break;
    SetArgs(ctx, {e});
    CallGuest(ctx, game::kLinkedCarrierUpdate);
  }
  EXPECT_TRUE(CallsAre(stand_ins, {game::kSpinAngles, game::kChildFollow, game::kSpinAngles, game::kChildFollow,
                                   game::kSpinAngles, game::kChildFollow, game::kSpinAngles, game::kChildFollow,
                                   game::kSpinAngles, game::kChildEnd}));
}

}  // namespace
