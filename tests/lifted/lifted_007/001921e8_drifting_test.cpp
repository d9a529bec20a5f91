// Tests of the drifting particle (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): the init's scale increments and colour rates from
// the descriptor's keys, the update's move, rescale and bend, and the appearance step's growth,
// damping, delayed and clamped colour lanes and its jump to the spin step. The vector routines
// run for real; the orientation, motion set-up, rescale, appearance, animation step and spin
// routines are recording stand-ins where a test says so.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kLook = 0x00193100;
constexpr u32 kE = 0x00400000, kP = 0x00401000, kD = 0x00402000;

void LayRecords() {
  // Clears all three records, which lie 0x1000 apart, so unset keys, rates and delays read as
  // zero.
  PutBytes(kE, std::vector<u8>(0x3000, 0));
  Put32(kE + 68, kD);
  Put32(kE + 72, kP);
}

// Both kinds of rate are a difference of two keys divided by a number of frames, and the inputs
// here include the divisors that need special handling.
TEST(DriftingParticle, InitDerivesIncrementsAndRatesFromTheKeys) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  stand_ins.Add(game::kAngleSetUp);
  stand_ins.Add(game::kMotionSetUp);
  LayRecords();
  Put16(kD + 8, 10);
  PutVec(kD + 80, 1, 2, 3, 0);
  PutVec(kD + 96, 3, 2, 9, 0);
  // The middle axis has equal keys as well as a count of 0, so a division would be 0 / 0; init
  // must store a plain 0 instead.
  Put16(kD + 24, 4), Put16(kD + 26, 0), Put16(kD + 28, 3);  // growth frames
  PutVec(kD + 32, 0, 0, 0, 10);
  PutVec(kD + 64, 100, 50, 25, 200);
  // A delay shortens the ramp, so lane 1 gets 50 / (10 - 5) = 10. Taking 10 or 12 from the life of
  // 10 would give a divisor of 0 or -2, so those lanes use the full life: 25 / 10 = 2.5 and (200 -
  // 10) / 10 = 19.
  Put16(kD + 16, 0), Put16(kD + 18, 5), Put16(kD + 20, 10), Put16(kD + 22, 12);  // colour delays
  // A value the keys do not contain, so the 10 found later must have been written by init.
  PutF32(kE + 188, 77);
  // Filled with 9 first, because the records start at zero and a field that init failed to clear
  // would otherwise pass.
  for (u32 o : {40u, 43u}) Put8(kE + o, 9);
  for (u32 o : {52u, 56u}) Put32(kE + o, 9);
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kDriftingParticleInit);
  EXPECT_EQ(Get16(kE + 8), 10u);
  EXPECT_EQ(Get32(kE + 48), game::kDriftingParticleUpdate);
  for (u32 o : {40u, 43u}) EXPECT_EQ(Get8(kE + o), 0u);
  for (u32 o : {52u, 56u}) EXPECT_EQ(Get32(kE + o), 0u);
  // (3 - 1) / 4, a growth count of 0 gives 0, (9 - 3) / 3.
  EXPECT_EQ(GetF32(kE + 240), 0.5f);
  EXPECT_EQ(GetF32(kE + 244), 0.0f);
  EXPECT_EQ(GetF32(kE + 248), 2.0f);
  // Delay 0: over the life 10; 5: over 10 - 5; 10 and 12 (not below the life): over 10.
  EXPECT_EQ(GetF32(kE + 224), 10.0f);
  EXPECT_EQ(GetF32(kE + 228), 10.0f);
  EXPECT_EQ(GetF32(kE + 232), 2.5f);
  EXPECT_EQ(GetF32(kE + 236), 19.0f);
  EXPECT_EQ(GetF32(kE + 188), 10.0f) << "the descriptor's start alpha";
  ASSERT_TRUE(CallsAre(stand_ins, {game::kAngleSetUp, game::kMotionSetUp}));
  const auto& setup = stand_ins.Calls(game::kMotionSetUp)[0];
  EXPECT_EQ(setup.Arg(0), kE);
  EXPECT_EQ(setup.Arg(1), kD);
  EXPECT_EQ(setup.Arg(2), kP);
}

// The order is the point of this test: appearance step, move by the old velocity, rescale, then
// bend.
TEST(DriftingParticle, UpdateMovesRescalesAndBends) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  stand_ins.Add(kLook);
  // Replaces the velocity with (0, 0, 4), so anything in x and y afterwards was added after the
  // rescale.
  stand_ins.Add(game::kReaim, [](lifted::Context&) { PutVec(kE + 112, 0, 0, 4, 1); });
  LayRecords();
  PutVec(kE + 112, 1, 2, 3, 1);
  PutVec(kE + 128, 10, 10, 10, 1);
  PutF32(kE + 20, 4.0f), PutF32(kE + 24, -1.0f);
  PutVec(0x3CC440, 1, 0, 0, 0);
  PutVec(0x3CC430, 0, 1, 0, 0);
  // Weights for the two axis vectors above. The bend gives (0, 0, 4) + 2 × (1, 0, 0) + 3 × (0, 1,
  // 0) = (2, 3, 4).
  PutF32(kP + 8, 2.0f), PutF32(kP + 12, 3.0f);
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kDriftingParticleUpdate);
  ASSERT_TRUE(CallsAre(stand_ins, {kLook, game::kReaim}));
  const auto& look = stand_ins.Calls(kLook)[0];
  EXPECT_EQ(look.Arg(1), kD);
  EXPECT_EQ(look.Arg(2), kP);
  const auto& rescale = stand_ins.Calls(game::kReaim)[0];
  EXPECT_EQ(rescale.Arg(0), kE + 96);
  EXPECT_EQ(rescale.Arg(1), kE + 112);
  EXPECT_EQ(rescale.Arg(2), kE + 112);
  EXPECT_EQ(rescale.fpr[0], Bits(4.0f));
  EXPECT_EQ(rescale.fpr[1], Bits(-1.0f));
  EXPECT_EQ(GetF32(kE + 128), 11.0f) << "moved before the rescale";
  EXPECT_EQ(GetF32(kE + 132), 12.0f);
  EXPECT_EQ(GetF32(kE + 136), 13.0f);
  EXPECT_EQ(GetF32(kE + 112), 2.0f);
  EXPECT_EQ(GetF32(kE + 116), 3.0f);
  EXPECT_EQ(GetF32(kE + 120), 4.0f);
  EXPECT_EQ(GetF32(kE + 20), 4.0f) << "speed unchanged";
}

// Growth is added before damping, so the scale is the same in all rows, and an axis is damped once
// q reaches its growth frames: at q 3, x goes from 0.5 to 0.25. A lane moves once q reaches its
// delay and is held within 0 to 255: 250 + 10 stops at 255, and at q 3 lane 1 goes from 5 - 10 to
// 0.
struct LookCase {
  i32 q;
  float scale[3], increment[3];
  float colour[4];
};
// Start: scale (1, 1, 1), increments (0.5, 1, 2), damping (0.5, 0.25, 2), growth frames (2, 5, 0);
// colour (250, 5, 40, 100), rates (10, -10, 1, 1), delays (0, 3, 4, 0) (by hand).
const LookCase kLooks[] = {
    {.q = 0, .scale = {1.5f, 2, 3}, .increment = {0.5f, 1, 4}, .colour = {255, 5, 40, 101}},
    {.q = 3, .scale = {1.5f, 2, 3}, .increment = {0.25f, 1, 4}, .colour = {255, 0, 40, 101}},
    {.q = 5, .scale = {1.5f, 2, 3}, .increment = {0.25f, 0.25f, 4}, .colour = {255, 0, 41, 101}},
};

TEST(DriftingParticle, AppearanceGrowsDampsAndRampsTheColourLanes) {
  UseGameFunctions();
  for (const LookCase& k : kLooks) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kAnimationFrame, StandIns::Returns(static_cast<u32>(k.q)));
    stand_ins.Add(game::kSpinStep);
    LayRecords();
    // The w lane of 9 lies outside the ranges allowed to change below, so the step must scale
    // three lanes and leave the fourth.
    PutVec(kE + 160, 1, 1, 1, 9);
    PutF32(kE + 240, 0.5f), PutF32(kE + 244, 1), PutF32(kE + 248, 2);
    PutF32(0x43F674, 0.5f), PutF32(0x43F678, 0.25f), PutF32(0x43F67C, 2);
    Put16(kD + 24, 2), Put16(kD + 26, 5), Put16(kD + 28, 0);
    PutVec(kE + 176, 250, 5, 40, 100);
    PutVec(kE + 224, 10, -10, 1, 1);
    Put16(kD + 16, 0), Put16(kD + 18, 3), Put16(kD + 20, 4), Put16(kD + 22, 0);
    MemorySnapshot snap({{kE, 0x100}});
    SetArgs(ctx, {kE, kD, kP});
    CallGuest(ctx, kLook);
    for (u32 i = 0; i < 3; ++i) {
      // Exact comparison works because these inputs and results are short binary fractions, with
      // no rounding in the sums or products.
      EXPECT_EQ(GetF32(kE + 160 + 4 * i), k.scale[i]) << "q " << k.q << " axis " << i;
      EXPECT_EQ(GetF32(kE + 240 + 4 * i), k.increment[i]) << "q " << k.q << " axis " << i;
    }
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(GetF32(kE + 176 + 4 * i), k.colour[i]) << "q " << k.q << " lane " << i;
    // Apart from scale, colour and increments nothing in the first 0x100 bytes of E may change;
    // the rates at E+224 in particular must stay for the next frame.
    EXPECT_EQ(snap.ChangesOutside({{kE + 160, 12}, {kE + 176, 16}, {kE + 240, 12}}), "");
    ASSERT_TRUE(CallsAre(stand_ins, {game::kAnimationFrame, game::kSpinStep}));
    EXPECT_EQ(stand_ins.Calls(game::kAnimationFrame)[0].Arg(1), kD);
    EXPECT_EQ(stand_ins.Calls(game::kSpinStep)[0].Arg(0), kE);
    EXPECT_EQ(stand_ins.Calls(game::kSpinStep)[0].Ra(), kReturnSentinel) << "a jump";
  }
}

}  // namespace
