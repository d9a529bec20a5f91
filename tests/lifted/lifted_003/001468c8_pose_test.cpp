// Tests of the equipment aim and pose routines (generated/guest/lifted_003/001468c8.cpp): the
// part hold of a channel mask, the list-aiming hold routines, the arm-pose routine, the slot
// model aiming with blend-in and the leaving routine's frame. Expected values from the game's
// steps with exact operands.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Routines that are called by their guest address; each test registers the row of the routine it
// runs before calling it.
constexpr u32 kListA = 0x0014A8B8, kListB = 0x0014ABC8, kTwoJoints = 0x0014ADA8, kAhead = 0x0014AFC0;
constexpr u32 kMachine = 0x01C80000;
// These three lie inside the machine block, so the fill in LayMachine clears them too. kS is the
// slot record, kP the entry it points to, and kRecA the routine's own record: halfword +0 becomes
// 1 once a routine has run, halfword +2 is a frame count.
constexpr u32 kS = kMachine + 6624, kP = kMachine + 2224, kRecA = kMachine + 3472;
// Each part takes 256 bytes, so part n of an array starts at 256 x n; part 3 of kParts is kParts +
// 768. The blocks are 0x10000 apart, which leaves room for the few parts laid here.
constexpr u32 kModel = 0x01D00000, kParts = 0x01D10000, kSlotModel = 0x01D20000, kSlotParts = 0x01D30000,
              kSlotModel2 = 0x01D40000, kSlotParts2 = 0x01D50000;

// The context is new on each call, so whatever a routine remembers between two calls has to be in
// guest memory, above all in its record.
void Call3(u32 fn, u32 record) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMachine, record, kS});
  CallGuest(ctx, fn, Returns::kNothing);
}

// Lays the smallest machine the aiming routines can follow. The model and part blocks are outside
// the fill and keep their bytes from one case to the next, so a test that reads angles or flags
// there has to clear them itself.
void LayMachine(u32 second_model = 0) {
  // The fill has to come first, since the pointers written next lie in the same block.
  Poison(kMachine, 0x2200, 0);
  Put32(kS, kP);
  Put32(kMachine + 3140, kModel);
  Put32(kMachine + 3144, kParts);
  Put32(kS + 4, kSlotModel);
  // Zero here means that the slot has no second model. The part pointer of kSlotModel2 is laid
  // either way, so this word alone decides whether the second model is worked on.
  Put32(kS + 8, second_model);
  Put32(kSlotModel + 160, kSlotParts);
  Put32(kSlotModel2 + 160, kSlotParts2);
  Put32(game::kDataPack, 0x01D60000);
  Put8(kP + 102, 3);
}

// The mask argument 4 is tested against byte +186 of each part: 4 & 0x04 and 4 & 0x24 are
// non-zero, 4 & 0x03 is zero, so parts 0 and 2 are held and part 1 is left alone.
TEST(PoseRoutines, HoldTakesTheMaskedPartsOutOfPlaybackAndResetsTheirKicks) {
  GuestTable table;
  AddGameRow(table, game::kHoldParts);
  table.Register();
  LayMachine();
  Put16(kModel + 4, 3);
  Poison(kParts, 3 * 256, 0xAA);
  const u8 masks[3] = {0x04, 0x03, 0x24};
  for (u32 i = 0; i < 3; ++i) Put8(kParts + 256 * i + 186, masks[i]);
  Poison(kMachine + 5424, 3 * 32, 0xEE);
  // Taken after the fills, so that the differences found later come from the routine and not from
  // the set-up.
  MemorySnapshot snap({{kParts, 3 * 256}, {kMachine + 5424, 3 * 32}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kMachine, 4, 30});
  CallGuest(ctx, game::kHoldParts, Returns::kNothing);
  for (u32 i : {0u, 2u}) {
    const u32 part = kParts + 256 * i, k = kMachine + 5424 + 32 * i;
    EXPECT_EQ(Get8(part + 184), 1);
    EXPECT_EQ(Get8(part + 185), 255);
    EXPECT_EQ(Get32(part + 192), 0u);
    // The third argument, 30, arrives here unchanged.
    EXPECT_EQ(Get32(part + 196), 30u);
    EXPECT_EQ(GetBytes(k, 6), std::vector<u8>(6, 0));
    EXPECT_EQ(GetF32(k + 12), 1.0f);
    EXPECT_EQ(GetBytes(k + 16, 12), std::vector<u8>(12, 0));
  }
  const u32 p0 = kParts, p2 = kParts + 512, k0 = kMachine + 5424, k2 = kMachine + 5424 + 64;
  // Covers part 1 and its 32-byte record, which must stay as filled, and also the gaps in the
  // records that are written: bytes 6 to 11 and 28 to 31 keep 0xEE.
  EXPECT_EQ(
      snap.ChangesOutside(
          {{p0 + 184, 2}, {p0 + 192, 8}, {p2 + 184, 2}, {p2 + 192, 8}, {k0, 6}, {k0 + 12, 16}, {k2, 6}, {k2 + 12, 16}}),
      "");
}

// Each routine is run twice on one record. The first run finds halfword +0 of kRecA zero, holds
// the parts and sets it to 1; the second run finds the 1 and goes straight to aiming.
TEST(PoseRoutines, ListAimingHoldRoutinesInTheirOrder) {
  GuestTable table;
  AddGameRow(table, kListA);
  AddGameRow(table, kListB);
  table.Register();
  for (u32 fn : {kListA, kListB}) {
    StandIns s;
    s.Add(game::kHoldParts);
    s.Add(game::kAimPoint);
    s.Add(game::kJoints);
    LayMachine();
    Call3(fn, kRecA);
    Call3(fn, kRecA);
    if (fn == kListA) {
      ASSERT_TRUE(CallsAre(s, {game::kHoldParts, game::kAimPoint, game::kJoints, game::kAimPoint, game::kJoints}));
      EXPECT_EQ(s.Calls(game::kHoldParts)[0].Arg(1), 4u);
    } else {
      // This routine asks for the aim point before it holds any part, and it makes two holds with
      // separate masks, 32 and then 2, where the other makes one with mask 4.
      ASSERT_TRUE(CallsAre(s, {game::kAimPoint, game::kHoldParts, game::kHoldParts, game::kJoints, game::kAimPoint,
                               game::kJoints}));
      EXPECT_EQ(s.Calls(game::kHoldParts)[0].Arg(1), 32u);
      EXPECT_EQ(s.Calls(game::kHoldParts)[1].Arg(1), 2u);
    }
    EXPECT_EQ(s.Calls(game::kHoldParts)[0].Arg(2), 30u);
    EXPECT_EQ(Get16(kRecA), 1);
    // The buffer filled by the aim point call is the one handed to the joints, so the two calls
    // share one target.
    EXPECT_EQ(s.Calls(game::kJoints)[0].Arg(1), s.Calls(game::kAimPoint)[0].Arg(0));
    // An address inside the data pack, reached through the pointer laid by LayMachine: 0x01D60000
    // + 40.
    EXPECT_EQ(s.Calls(game::kJoints)[0].Arg(2), 0x01D60000u + 16 + 24);
  }
}

// The frame count changes two numbers together: at 29 the divisor and the blend length are both
// 20, at 30 they drop to 3 and 2. The two cases also cover a slot with and without a second model.
TEST(PoseRoutines, ArmAimDivisorsAndBlendLengthsByFrameCount) {
  GuestTable table;
  AddGameRow(table, game::kHoldA);
  table.Register();
  struct Case {
    u16 n;
    u32 second;
    float ease;
    u32 blend;
  } cases[] = {{29, kSlotModel2, 20.0f, 20}, {30, 0, 3.0f, 2}};
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kAimPoint);
    s.Add(game::kJoints);
    s.Add(game::kAimPart);
    s.Add(game::kWalk);
    s.Add(game::kTranspose);
    // Gives the transformed vector known components, so the checks can tell which of them reach
    // the arc tangent and in which order: +4 comes first, +8 second.
    s.Add(game::kTransform, [](Context& ctx) {
      const u32 v = static_cast<u32>(ctx.gpr[lifted::kA0]);
      PutF32(v + 4, 0.25f);
      PutF32(v + 8, -0.5f);
    });
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.125f));
    s.Add(game::kArmPose);
    LayMachine(k.second);
    // Written after LayMachine, whose fill would otherwise set the count back to zero.
    Put16(kRecA + 2, k.n);
    Call3(game::kHoldA, kRecA);
    const u32 models = k.second ? 2 : 1;
    ASSERT_EQ(s.Calls(game::kAimPart).size(), models);
    for (u32 m = 0; m < models; ++m) {
      const RecordedCall& t = s.Calls(game::kAimPart)[m];
      const u32 model = m ? kSlotModel2 : kSlotModel, parts = m ? kSlotParts2 : kSlotParts;
      EXPECT_EQ(t.Arg(0), parts);
      EXPECT_EQ(t.Arg(1), model + 64);
      EXPECT_EQ(t.Arg(2), model + 80);
      EXPECT_EQ(t.Arg(4), 0x3C8F20u);
      EXPECT_EQ(t.fpr[0], Bits(k.ease));
      EXPECT_EQ(t.fpr[1], 0u);
      EXPECT_EQ(Get8(parts + 184), 1);
    }
    EXPECT_EQ(Get16(kRecA), 1);
    // The source is the matrix at +64 of part 3. The transpose of a pure rotation is its inverse,
    // so the transform that follows brings a direction into that part's own frame.
    EXPECT_EQ(s.Calls(game::kTranspose)[0].Arg(1), kParts + 768 + 64);
    EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(1), s.Calls(game::kTranspose)[0].Arg(0));
    // Offset 96 is 32 bytes into the matrix at +64, that is its third row: the direction being
    // measured is an axis of the first slot model's part.
    EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(2), kSlotParts + 96);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(0.25f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(-0.5f));
    EXPECT_EQ(s.Calls(game::kArmPose)[0].Arg(1), k.blend);
    EXPECT_EQ(s.Calls(game::kArmPose)[0].fpr[0], Bits(0.125f));
  }
}

// The expected frames agree with (clamped angle - lo) / H x K. For 0.0 that is (0 + 1) / 2 x 100 =
// 50, for -0.5 it is 25; 5.0 is first cut to 1.0 and gives 100, -7.0 is cut to -1.0 and gives 0.
TEST(PoseRoutines, ArmPoseFrameFromTheClampedAngle) {
  GuestTable table;
  AddGameRow(table, game::kArmPose);
  table.Register();
  PutF32(0x43DBF0, -1.0f);  // lo
  PutF32(0x43DBF4, 1.0f);   // hi
  PutF32(0x43DBF8, 2.0f);   // H
  PutF32(0x43DBFC, 100.0f); // K
  struct Case {
    float angle;
    i32 want;
  } cases[] = {{5.0f, 100}, {1.0f, 100}, {0.0f, 50}, {-0.5f, 25}, {-7.0f, 0}};
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kMotionChannel);
    s.Add(game::kEvaluate);
    s.Add(game::kWalk);
    LayMachine();
    Put32(kParts + 768 + 160, 0x01D70000);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, 17});
    SetFloatArg(ctx, 0, k.angle);
    EXPECT_EQ(CallGuest(ctx, game::kArmPose, Returns::kWord).Word(), k.want);
    const auto& ch = s.Calls(game::kMotionChannel);
    ASSERT_EQ(ch.size(), 2u);
    // Two set-ups of the same channel, in this order: the first with 30 in its fifth argument, the
    // second with the computed frame and the caller's blend length, 17.
    const u64 first[6] = {kModel, 64, 0, 0, 30, 0}, second[6] = {kModel, 64, 60, static_cast<u64>(k.want), 17, 0};
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(ch[0].Arg(i), first[i]);
      EXPECT_EQ(ch[1].Arg(i), second[i]);
    }
    EXPECT_EQ(s.Calls(game::kEvaluate)[0].Arg(1), 64u);
    // The walk starts from the pointer at +160 of part 3 and is given that part's matrix.
    EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(0), 0x01D70000u);
    EXPECT_EQ(s.Calls(game::kWalk)[0].Arg(1), kParts + 768 + 64);
  }
}

// The aiming stands in by writing the aimed angles (2, 4, 8) into the part it turns.
void AimedAngles(Context& ctx) {
  const u32 part = static_cast<u32>(ctx.gpr[lifted::kA0]);
  PutF32(part + 144, 2.0f);
  PutF32(part + 148, 4.0f);
  PutF32(part + 152, 8.0f);
}

// With the saved angles at zero, each result is the weight times the aimed angle. At 15 of 30
// frames the first joint has weight 0.5 and the second 0.25, the square of it. From 30 on both are
// 1, and a count of 31 is brought back to 30.
TEST(PoseRoutines, TwoJointsBlendedInOverThirtyFrames) {
  GuestTable table;
  AddGameRow(table, kTwoJoints);
  AddGameRow(table, game::kCopyQuadword);
  table.Register();
  struct Case {
    u16 n;
    float s0, s1;
    u16 want_n;
  } cases[] = {{0, 0.0f, 0.0f, 0}, {15, 0.5f, 0.25f, 15}, {30, 1.0f, 1.0f, 30}, {31, 1.0f, 1.0f, 30}};
  for (const Case& k : cases) {
    StandIns s;
    s.Add(game::kAimPoint);
    s.Add(game::kAimPart, AimedAngles);
    s.Add(game::kWalk);
    LayMachine();
    // Clears both parts, so that angles left by the case before do not count as the saved ones.
    Poison(kSlotParts, 512, 0);
    Put16(kRecA + 2, k.n);
    Call3(kTwoJoints, kRecA);
    EXPECT_EQ(Get8(kSlotParts + 184), 1);
    EXPECT_EQ(Get8(kSlotParts + 256 + 184), 1);
    EXPECT_EQ(Get16(kRecA), 1);
    EXPECT_EQ(Get16(kRecA + 2), k.want_n);
    const float aimed[3] = {2.0f, 4.0f, 8.0f};
    for (u32 a = 0; a < 3; ++a) {
      EXPECT_EQ(GetF32(kSlotParts + 144 + 4 * a), k.s0 * aimed[a]) << k.n;
      EXPECT_EQ(GetF32(kSlotParts + 256 + 144 + 4 * a), k.s1 * aimed[a]) << k.n;
    }
    const auto& turns = s.Calls(game::kAimPart);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(turns[0].Arg(1), kSlotModel + 64);
    EXPECT_EQ(turns[0].Arg(2), kSlotModel + 80);
    EXPECT_EQ(turns[0].Arg(4), 0x3C8F40u);
    EXPECT_EQ(turns[1].Arg(0), kSlotParts + 256);
    // The second joint is aimed relative to the first part's matrix, where the first joint used
    // the slot model's.
    EXPECT_EQ(turns[1].Arg(1), kSlotParts + 64);
    EXPECT_EQ(turns[1].Arg(2), kSlotParts + 80);
    EXPECT_EQ(turns[1].Arg(4), 0x3C8F50u);
    EXPECT_EQ(turns[0].fpr[0], Bits(1.0f));
    EXPECT_EQ(s.Calls(game::kWalk)[1].Arg(0), kSlotParts + 256);
  }
}

// At frame 15 the weight is 0.5. The angles saved as 0 end at half the aimed ones, 1 and 4, while
// the middle one starts from 2 and ends at 3, which shows that the blend starts from the saved
// angle and not from zero.
TEST(PoseRoutines, SlotModelsAimedAheadAtHalfWayForFifteenFrames) {
  GuestTable table;
  AddGameRow(table, kAhead);
  AddGameRow(table, game::kCopyQuadword);
  table.Register();
  for (u32 second : {kSlotModel2, 0u}) {
    StandIns s;
    s.Add(game::kPointAhead);
    s.Add(game::kAimPart, AimedAngles);
    s.Add(game::kWalk);
    LayMachine(second);
    // Both part blocks are cleared in each round; without this the flag set on the second model's
    // part in the first round would still be there when the slot has no second model.
    Poison(kSlotParts, 256, 0);
    Poison(kSlotParts2, 256, 0);
    PutF32(kSlotParts + 148, 2.0f);  // saved 2 -> 2 + 0.5 x (4 - 2)
    PutF32(kMachine + 100, 0.75f);
    Put16(kRecA + 2, 15);
    Call3(kAhead, kRecA);
    EXPECT_EQ(s.Calls(game::kPointAhead)[0].fpr[0], 0u);
    EXPECT_EQ(s.Calls(game::kPointAhead)[0].fpr[1], Bits(0.75f));
    EXPECT_EQ(GetF32(kSlotParts + 144), 1.0f);
    EXPECT_EQ(GetF32(kSlotParts + 148), 3.0f);
    EXPECT_EQ(GetF32(kSlotParts + 152), 4.0f);
    ASSERT_EQ(s.Calls(game::kAimPart).size(), second ? 2u : 1u);
    EXPECT_EQ(Get8(kSlotParts2 + 184), second ? 1 : 0);
    EXPECT_EQ(s.Calls(game::kAimPart)[0].Arg(4), 0x3C8F60u);
  }
}

// Builds an orthogonal frame from part 3: one normalised axis, the fixed vector with its share
// along that axis taken out (7 times the axis), and their cross product. Part 3's position is the
// fourth row. The frame is then tilted and used to place the target for the joints.
TEST(PoseRoutines, LeavingFrameOnPartThreeWithItsTilt) {
  GuestTable table;
  AddGameRow(table, game::kLeaving);
  table.Register();
  const float cvec[4] = {1.0f, 2.0f, 3.0f, 1.0f};
  for (u32 i = 0; i < 4; ++i) PutF32(0x3C8F30 + 4 * i, cvec[i]);
  PutF32(0x43DC00, 0.1f);
  PutF32(0x43DC04, 0.2f);
  // Modes 1 and 3 are the two ends of the range that takes the second tilt, 0 and 4 the nearest
  // values outside it.
  for (u8 mode : {0, 1, 3, 4}) {
    StandIns s;
    // x = (0.5, 0.25, 2, 0): d = (0.25 x 2 + 0.5 x 1) + 2 x 3 = 7.
    s.Add(game::kNormalise, [](Context& ctx) {
      const u32 out = static_cast<u32>(ctx.gpr[lifted::kA0]);
      PutF32(out + 0, 0.5f);
      PutF32(out + 4, 0.25f);
      PutF32(out + 8, 2.0f);
    });
    s.Add(game::kScale);
    s.Add(game::kVectorSub);
    s.Add(game::kCross);
    s.Add(game::kCopyQuadword);
    s.Add(game::kRotateX);
    s.Add(game::kProduct);
    s.Add(game::kTransform);
    s.Add(game::kJoints);
    LayMachine();
    Put8(kMachine + 1952, mode);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachine, 0, 0});
    CallGuest(ctx, game::kLeaving, Returns::kNothing);
    ASSERT_TRUE(CallsAre(s, {game::kNormalise, game::kScale, game::kVectorSub, game::kNormalise, game::kCross,
                             game::kCopyQuadword, game::kRotateX, game::kProduct, game::kTransform, game::kJoints}));
    // The routine chooses where its frame lies, so the address is taken from the first call and
    // the later rows are checked relative to it, 16 bytes apart.
    const u32 f = static_cast<u32>(s.Calls(game::kNormalise)[0].Arg(0));
    EXPECT_EQ(s.Calls(game::kNormalise)[0].Arg(1), kParts + 768 + 64);
    EXPECT_EQ(s.Calls(game::kScale)[0].fpr[0], Bits(7.0f));
    EXPECT_EQ(s.Calls(game::kScale)[0].Arg(1), f);
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(1), 0x3C8F30u);
    EXPECT_EQ(s.Calls(game::kVectorSub)[0].Arg(2), s.Calls(game::kScale)[0].Arg(0));
    EXPECT_EQ(s.Calls(game::kNormalise)[1].Arg(0), f + 16);
    EXPECT_EQ(s.Calls(game::kNormalise)[1].Arg(1), s.Calls(game::kVectorSub)[0].Arg(0));
    EXPECT_EQ(s.Calls(game::kCross)[0].Arg(0), f + 32);
    EXPECT_EQ(s.Calls(game::kCross)[0].Arg(1), f);
    EXPECT_EQ(s.Calls(game::kCross)[0].Arg(2), f + 16);
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), f + 48);
    // Offset 112 is the fourth row of the matrix at +64, the position of part 3.
    EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), kParts + 768 + 112);
    EXPECT_EQ(s.Calls(game::kRotateX)[0].Arg(1), 0x2AC180u);
    EXPECT_EQ(s.Calls(game::kRotateX)[0].fpr[0], Bits(mode >= 1 && mode <= 3 ? 0.2f : 0.1f));
    // The product is written over its own left operand, so the tilted frame replaces the untilted
    // one.
    EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(0), f);
    EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(1), f);
    EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(2), s.Calls(game::kRotateX)[0].Arg(0));
    EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(1), f);
    EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(2), 0x3C8EF0u);
    EXPECT_EQ(s.Calls(game::kJoints)[0].Arg(1), s.Calls(game::kTransform)[0].Arg(0));
    EXPECT_EQ(s.Calls(game::kJoints)[0].Arg(2), 0x440888u);
  }
}

}  // namespace
