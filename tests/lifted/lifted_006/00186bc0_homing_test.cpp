// Tests of the homing turn and the angles from a direction (generated/guest/lifted_006/00186bc0.cpp).
// The calls are checked against recording stand-ins; the homing turn also runs with the game's
// vector routines, against a numpy float32 model of the same steps (values within the VU0 square
// root's last place).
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

// Record 50, at 0x002D7F00. The aim point lies outside the table and is reached through the
// pointer at +192 of the record.
constexpr u32 kEffect = 0x002D4D00 + 256 * 50, kAim = 0x01300000;

TEST(EffectHoming, TurnCallsInOrder) {
  Rows rows({game::kHomingTurn, game::kVectorSub, game::kNormalise, game::kScale, game::kAdd});
  StandIns stand_ins;
  for (u32 a : {game::kVectorSub, game::kNormalise, game::kScale, game::kAdd}) stand_ins.Add(a);
  Put32(kEffect + 192, kAim);
  PutF32(game::kHomingStep, 0.125f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kEffect)});
  CallGuest(ctx, game::kHomingTurn);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kVectorSub, game::kNormalise, game::kScale, game::kAdd, game::kNormalise}));
  // The routine opens a 32-byte frame and keeps its working vector 16 bytes above the new sp,
  // which puts it at kTestSp - 16.
  const u32 v = kTestSp - 32 + 16;
  // Gives the three integer arguments of the n-th call to fn. For a routine that takes two, the
  // third is just what the register held, so it is not compared.
  auto args = [&](u32 fn, size_t n) {
    const RecordedCall& c = stand_ins.Calls(fn)[n];
    return std::vector<u32>{static_cast<u32>(c.gpr[lifted::kA0]), static_cast<u32>(c.gpr[lifted::kA1]),
                            static_cast<u32>(c.gpr[lifted::kA2])};
  };
  // Aim minus position, so the vector points from the effect towards its target.
  EXPECT_EQ(args(game::kVectorSub, 0), (std::vector<u32>{v, kAim, kEffect + 128}));
  EXPECT_EQ(args(game::kNormalise, 0)[0], v);
  EXPECT_EQ(args(game::kNormalise, 0)[1], v);
  EXPECT_EQ(args(game::kScale, 0)[0], v);
  EXPECT_EQ(args(game::kScale, 0)[1], v);
  EXPECT_EQ(stand_ins.Calls(game::kScale)[0].fpr[0], Bits(0.125f));
  EXPECT_EQ(args(game::kAdd, 0), (std::vector<u32>{kEffect + 96, kEffect + 96, v}));
  // The sum is longer or shorter than one, so the direction is brought back to unit length as the
  // last step.
  EXPECT_EQ(args(game::kNormalise, 1)[0], kEffect + 96);
  EXPECT_EQ(args(game::kNormalise, 1)[1], kEffect + 96);
}

TEST(EffectHoming, TurnChainedWithTheVectorRoutines) {
  Rows rows({game::kHomingTurn, game::kVectorSub, game::kNormalise, game::kScale, game::kAdd});
  Poison(kEffect, 256);
  PutVec(kEffect + 128, {1, 2, 3, 1});
  // The w of 0.5 differs from the w of the other vectors, so a fourth component that leaks in from
  // them shows.
  PutVec(kEffect + 96, {1, 0, 0, 0.5f});
  PutVec(kAim, {1, 2, 7, 1});
  // A step of 1 weighs the old direction and the pull equally, which turns the effect halfway, by
  // 45 degrees.
  PutF32(game::kHomingStep, 1.0f);
  Put32(kEffect + 192, kAim);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kEffect)});
  CallGuest(ctx, game::kHomingTurn);
  // numpy float32: v = (0, 0, 4) -> (0, 0, 1) -> (0, 0, 1); d = (1, 0, 1) / sqrt(2) = 0.70710677.
  EXPECT_NEAR(std::bit_cast<float>(Get32(kEffect + 96)), 0.70710677f, 2e-7);
  EXPECT_EQ(Get32(kEffect + 100), 0u);
  // Neighbouring floats are about 6e-8 apart here, so the tolerance allows some three steps.
  EXPECT_NEAR(std::bit_cast<float>(Get32(kEffect + 104)), 0.70710677f, 2e-7);
  EXPECT_EQ(Get32(kEffect + 108), Bits(0.5f));  // w of the direction kept
  EXPECT_EQ(Get32(kEffect + 20), 0xCDCDCDCDu);   // speed untouched
}

TEST(EffectAngles, AnglesFromTheDirectionByAtan2) {
  Rows rows({game::kToAngles, game::kAtan2});
  // The first call is atan2f(y, h), where h is the root of x * x + z * z, and the second is
  // atan2f(x, z).
  struct Case {
    float x, y, z;
    float h;  // the horizontal length handed to the first atan2f
  };
  // (3, 5, 4): 9 + 16 = 25, root 5 exactly; (0, 1, 0): the sum is 0, so h = 0 without a root.
  for (const Case& k : std::vector<Case>{{3, 5, 4, 5}, {0, 1, 0, 0}, {0, 0, 1, 1}}) {
    SCOPED_TRACE(::testing::Message() << k.x << " " << k.y << " " << k.z);
    StandIns stand_ins;
    float result = 10.0f;
    // Returns 10 and then 11, so the two angles cannot be mixed up. Here fpr[0] takes the result,
    // whereas in a recorded call fpr[0] is the first float argument.
    stand_ins.Add(game::kAtan2, [&result](Context& c) {
      c.fpr[0] = Bits(result);
      result += 1.0f;
    });
    Poison(kEffect, 256);
    PutVec(kEffect + 96, {k.x, k.y, k.z, 1});
    MemorySnapshot snap({{kEffect, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    CallGuest(ctx, game::kToAngles);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kAtan2, game::kAtan2}));
    const auto& calls = stand_ins.Calls(game::kAtan2);
    EXPECT_EQ(calls[0].fpr[0], Bits(k.y));
    EXPECT_EQ(calls[0].fpr[1], Bits(k.h));
    EXPECT_EQ(calls[1].fpr[0], Bits(k.x));
    EXPECT_EQ(calls[1].fpr[1], Bits(k.z));
    EXPECT_EQ(static_cast<u32>(calls[0].gpr[lifted::kRa]), game::kToAngles + 16);
    EXPECT_EQ(static_cast<u32>(calls[1].gpr[lifted::kRa]), game::kToAngles + 24);
    EXPECT_EQ(Get32(kEffect + 144), Bits(10.0f));
    EXPECT_EQ(Get32(kEffect + 148), Bits(11.0f));
    // Two floats are written; the third component at +152 stays as it was.
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 144, 8}}), "");
  }
}

}  // namespace
