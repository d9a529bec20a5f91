// Tests of the machine's attached part models (generated/guest/lifted_002/001389f8.cpp): the
// motion steps and the two matrix builders, the level one run on the real vector routines with
// hand-worked matrices (values chosen so that every step is exact).
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

constexpr u32 kSlot4Step = 0x0013A1B0, kPartStep = 0x0013A1D8, kRigid = 0x0013A200, kLevel = 0x0013A278;
// Fixed guest addresses for the part's node, its parent matrix and the model. They lie far enough
// apart that the offsets used in these tests do not overlap.
constexpr u32 kNode = 0x01000000, kParent = 0x01000200, kModel = 0x01000400;

// Both steps need a node and a gate, but a1 means different things: a plain flag for the slot 4
// step, a record address for the part step. For the record's byte, being non-zero is not enough,
// since 1 steps and 2 does not.
TEST(PartMotion, StepsOnlyWithTheirGates) {
  Rows rows({kSlot4Step, kPartStep});
  struct Case {
    const char* name;
    u32 routine;
    u32 a0_node;  // slot 4's word for kSlot4Step, a0 for kPartStep
    u32 a1;
    u8 gate;  // byte +0x81 of the record a1
    bool steps;
  };
  constexpr u32 rec = 0x01000600;
  const std::vector<Case> cases = {
      {"slot 4 with its word", kSlot4Step, kNode, 1, 0, true},
      {"slot 4 without its word", kSlot4Step, kNode, 0, 0, false},
      {"slot 4 empty", kSlot4Step, 0, 1, 0, false},
      {"part record byte 1", kPartStep, kNode, rec, 1, true},
      {"part record byte 2", kPartStep, kNode, rec, 2, false},
      {"no part record", kPartStep, kNode, 0, 1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMotionStep);
    // This is entry 4 of the node table at +0xC50, the table the placement routines index by slot.
    Put32(game::kMachine0 + 0xC60, k.a0_node);
    // Written in every case, so with no part record the gate byte still holds 1 and it is the zero
    // a1 that stops the step.
    Put8(rec + 0x81, k.gate);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.routine == kSlot4Step ? game::kMachine0 : k.a0_node, k.a1});
    const GuestResult r = CallGuest(ctx, k.routine);
    // When nothing is stepped the part step itself returns 1. Otherwise it ends in a tail call,
    // and v0 is whatever the motion step leaves there.
    if (k.routine == kPartStep && !k.steps) {
      EXPECT_EQ(r.v0, 1u);
    }
    ASSERT_EQ(s.Calls(game::kMotionStep).size(), k.steps ? 1u : 0u);
    if (k.steps) {
      EXPECT_EQ(s.Calls(game::kMotionStep)[0].Arg(0), kNode);
      EXPECT_EQ(s.Calls(game::kMotionStep)[0].Ra(), kReturnSentinel) << "a tail call";
    }
  }
}

// A slot's 80-byte block holds the local matrix and, at +0x40, the address of its parent. The
// product must be finished before the walk, which hands the node's new matrix on to the children
// at +0xA0.
TEST(RigidPlacement, LocalMatrixUnderTheParentThenTheChildren) {
  Rows rows({kRigid});
  for (u32 slot : {1u, 5u}) {
    SCOPED_TRACE(slot);
    StandIns s;
    AddAll(s, {game::kProduct, game::kWalk});
    const u32 m = game::kMachine0;
    Put32(m + 0xC50 + 4 * slot, kNode);
    Put32(kNode + 0xA0, 0x01000800);
    Put32(m + 0xDB0 + 80 * slot + 0x40, kParent);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {m, slot});
    CallGuest(ctx, kRigid);
    ASSERT_TRUE(CallsAre(s, {game::kProduct, game::kWalk}));
    const RecordedCall& p = s.Calls(game::kProduct)[0];
    EXPECT_EQ(p.Arg(0), kNode + 0x40);
    EXPECT_EQ(p.Arg(1), kParent);
    EXPECT_EQ(p.Arg(2), m + 0xDB0 + 80 * slot);
    const RecordedCall& ch = s.Calls(game::kWalk)[0];
    EXPECT_EQ(ch.Arg(0), 0x01000800u);
    EXPECT_EQ(ch.Arg(1), kNode + 0x40);
    EXPECT_EQ(ch.Ra(), kReturnSentinel) << "a tail call";
  }
}

TEST(PartPlacement, EmptySlotTouchesNothing) {
  Rows rows({kRigid, kLevel});
  for (u32 routine : {kRigid, kLevel}) {
    StandIns s;
    AddAll(s, {game::kProduct, game::kWalk, game::kTransform, game::kVectorSub, game::kScale, game::kCross,
               game::kNormalise});
    // Empties all six node words and then fills the six blocks with junk. The routines must test
    // the node before they follow a parent address from a block, or they would use that junk.
    Poison(game::kMachine0 + 0xC50, 0x18, 0);
    Poison(game::kMachine0 + 0xDB0, 6 * 80);
    MemorySnapshot snap({{game::kMachine0, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kMachine0, 2});
    CallGuest(ctx, routine);
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(snap.Describe(), "");
  }
}

// The vector routines run for real, and only the walk over the children is stood in, so the check
// covers the finished matrix and not the calls that build it.
TEST(LevelPlacement, KeepsTheForwardAxisLevelAlongTheFacing) {
  Rows rows({kLevel, game::kProduct, game::kTransform, game::kVectorSub, game::kScale, game::kCross, game::kNormalise});
  StandIns s;
  s.Add(game::kWalk);
  const u32 m = game::kMachine0, slot = 3, block = m + 0xDB0 + 80 * slot;
  Put32(m + 0xC50 + 4 * slot, kNode);
  Put32(kNode + 0xA0, 0x01000800);
  // Old contents of the node's matrix. None of these 9s and 7s appear in the expected result, so a
  // row left unwritten shows at once.
  PutVec(kNode + 0x40, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 7, 7, 7, 7});
  Put32(block + 0x40, kParent);
  PutVec(block + 0x30, {1, 2, 3, 1});
  // The 5 in the w of the x axis is there to be traced: it ends as -5 after the swap of rows, and
  // it adds to row 3, where 1 * 5 + 1 * 1 = 6.
  PutVec(kParent, {2, 0, 0, 5, 0, 3, 0, 0, 0, 0, 4, 0, 10, 20, 30, 1});
  Put32(m + 0xC48, kModel);
  PutF32(kModel + 0x360, 3.0f);
  PutF32(kModel + 0x364, 99.0f);  // not read: the facing is flattened
  PutF32(kModel + 0x368, 4.0f);
  PutVec(0x003C7C60, {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {m, slot});
  CallGuest(ctx, kLevel);
  // Row 0: parent x axis (2,0,0) normalised, w 5 copied; facing (3,0,4) minus 3 * row 0 gives row 2
  // (0,0,4) normalised, w 0; row 1 = row 2 x row 0 = (0,1,0). The fixed matrix then swaps rows 0
  // and 1 (negating the new row 1); row 3 = (1,2,3,1) by the parent = (12, 26, 42, 6).
  std::vector<float> got;
  for (u32 i = 0; i < 16; ++i) got.push_back(GetF32(kNode + 0x40 + 4 * i));
  EXPECT_EQ(got, (std::vector<float>{0, 1, 0, 0, -1, 0, 0, -5, 0, 0, 1, 0, 12, 26, 42, 6}));
  ASSERT_EQ(s.Calls(game::kWalk).size(), 1u);
  EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(0), 0x01000800u);
  EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(1), kNode + 0x40);
}

}  // namespace
