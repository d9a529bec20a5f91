// Tests of the keyed particle kind (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): init, the update's two steps and its tail jump, the
// motion step along the fixed axes and the appearance step's curve calls. Callees in other slices
// are recording stand-ins; the vector routines and the hit-test switch run for real.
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

constexpr u32 kUpdate = 0x001926D8;
constexpr u32 kE = 0x00400000, kP = 0x00401000, kD = 0x00402000;

void LayRecord() {
  // The 256 bytes reach past the highest offset read back from this record, the float at +228.
  // Only kE is cleared here; what a test needs at kD or kP it writes itself.
  PutBytes(kE, std::vector<u8>(256, 0));
  Put32(kE + 68, kD);
  Put32(kE + 72, kP);
}

TEST(KeyedParticle, InitSetsAlphaRateAndInstallsTheUpdate) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  // LayRecord leaves +8 at zero, so the divisor 4 exists only once the set-up routine has run. The
  // rate 100 / 4 = 25 expected at +228 therefore also proves that init divides after that call and
  // not before it.
  stand_ins.Add(game::kMotionSetUp, [](lifted::Context&) { Put16(kE + 8, 4); });
  LayRecord();
  PutF32(kE + 188, 100.0f);
  // The record has just been cleared, so these four fields are filled with nonzero values first;
  // otherwise the zeros expected after init would prove nothing.
  Put8(kE + 40, 9);
  Put8(kE + 43, 9);
  Put32(kE + 52, 7);
  Put32(kE + 56, 7);
  SetArgs(ctx, {kE});
  CallGuest(ctx, game::kKeyedParticleInit);
  const auto& setup = stand_ins.Calls(game::kMotionSetUp);
  ASSERT_EQ(setup.size(), 1u);
  EXPECT_EQ(setup[0].Arg(1), kD);
  EXPECT_EQ(setup[0].Arg(2), kP);
  EXPECT_EQ(GetF32(kE + 228), 25.0f);
  EXPECT_EQ(Get8(kE + 40), 0u);
  EXPECT_EQ(Get8(kE + 43), 0u);
  EXPECT_EQ(Get32(kE + 48), kUpdate);
  EXPECT_EQ(Get32(kE + 52), 0u);
  EXPECT_EQ(Get32(kE + 56), 0u);
}

TEST(KeyedParticle, UpdateRunsMotionThenJumpsToTheAppearanceStep) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  stand_ins.Add(game::kKeyedParticleMotion);
  stand_ins.Add(game::kKeyedParticleLook);
  LayRecord();
  SetArgs(ctx, {kE});
  CallGuest(ctx, kUpdate);
  ASSERT_TRUE(CallsAre(stand_ins, {game::kKeyedParticleMotion, game::kKeyedParticleLook}));
  EXPECT_EQ(stand_ins.Calls(game::kKeyedParticleMotion)[0].Arg(1), kP);
  // A MIPS call returns past its delay slot, so this address places an ordinary call at kUpdate +
  // 8. The update has to get control back here in order to start the second step.
  EXPECT_EQ(stand_ins.Calls(game::kKeyedParticleMotion)[0].Ra(), kUpdate + 16);
  // Nothing of the update runs after the second step, which returns straight to the update's
  // caller. Stack pointer and return address must therefore already hold their entry values when
  // it starts.
  const auto& look = stand_ins.Calls(game::kKeyedParticleLook)[0];
  EXPECT_EQ(look.Arg(0), kE);
  EXPECT_EQ(look.Arg(1), kD);
  EXPECT_EQ(look.Ra(), kReturnSentinel) << "a jump: the caller's ra";
  EXPECT_EQ(look.Sp(), kTestSp) << "frame released before the jump";
}

TEST(KeyedParticle, MotionStepRescalesAndBendsAlongTheAxes) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  StandIns stand_ins;
  // The rescale stand-in: velocity (0, 0, 7.5).
  stand_ins.Add(game::kReaim, [](lifted::Context&) {
    // Overwriting the velocity makes the order of the steps visible: if the position were moved
    // after the rescale, z would end at 10 + 7.5 = 17.5 and not at 11.
    PutF32(kE + 112, 0), PutF32(kE + 116, 0), PutF32(kE + 120, 7.5f);
  });
  LayRecord();
  for (u32 i = 0; i < 4; ++i) {
    PutF32(kE + 112 + 4 * i, i == 3 ? 6.0f : 1.0f);     // previous velocity (1, 1, 1), w 6
    PutF32(kE + 128 + 4 * i, 10.0f);                    // position
    PutF32(0x3CC440 + 4 * i, i == 0 ? 1.0f : 0.0f);     // first axis +x
    PutF32(0x3CC430 + 4 * i, i == 1 ? 1.0f : 0.0f);     // second axis +y
  }
  PutF32(kE + 20, 10.0f);
  PutF32(kE + 24, -2.5f);
  PutF32(kP + 8, 2.0f);
  PutF32(kP + 12, 3.0f);
  SetArgs(ctx, {kE, kP});
  CallGuest(ctx, game::kKeyedParticleMotion);
  const auto& rescale = stand_ins.Calls(game::kReaim);
  ASSERT_EQ(rescale.size(), 1u);
  EXPECT_EQ(rescale[0].Arg(0), kE + 96);
  EXPECT_EQ(rescale[0].Arg(1), kE + 112);
  // Float registers are recorded as raw bits, hence the comparison with Bits. The two values come
  // from +20 and +24 of the record.
  EXPECT_EQ(rescale[0].fpr[0], Bits(10.0f));
  EXPECT_EQ(rescale[0].fpr[1], Bits(-2.5f));
  EXPECT_EQ(GetF32(kE + 128), 11.0f) << "moved by the previous velocity";
  EXPECT_EQ(GetF32(kE + 136), 11.0f);
  // The velocity's w of 6 is not added: only x, y and z of the position move.
  EXPECT_EQ(GetF32(kE + 140), 10.0f);
  // The bend is added to the rescaled velocity, each axis weighted by its factor from kP: (0, 0,
  // 7.5) + 2 * (1, 0, 0) + 3 * (0, 1, 0) = (2, 3, 7.5).
  EXPECT_EQ(GetF32(kE + 112), 2.0f);
  EXPECT_EQ(GetF32(kE + 116), 3.0f);
  EXPECT_EQ(GetF32(kE + 120), 7.5f);
}

TEST(KeyedParticle, AppearanceStepCurvesAndSpin) {
  UseGameFunctions();
  // The flag byte changes just one thing here: the seventh argument of the colour curve goes from
  // 0 to 3. The scale curve gets 0 in both rounds.
  for (u8 flags : {u8{0}, u8{4}}) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    // The frame number 2 is used twice: as second argument of the model lookup and as the
    // numerator of the curve position.
    stand_ins.Add(game::kAnimationFrame, StandIns::Returns(2));
    stand_ins.Add(game::kModelIndex, StandIns::Returns(5));
    stand_ins.Add(game::kKeyed);
    stand_ins.Add(game::kSpinStep);
    LayRecord();
    Put8(kE + 2, flags);
    Put16(kD + 8, 5);
    SetArgs(ctx, {kE, kD});
    CallGuest(ctx, game::kKeyedParticleLook);
    ASSERT_TRUE(
        CallsAre(stand_ins, {game::kAnimationFrame, game::kModelIndex, game::kKeyed, game::kKeyed, game::kSpinStep}));
    EXPECT_EQ(stand_ins.Calls(game::kModelIndex)[0].Arg(0), kD);
    EXPECT_EQ(stand_ins.Calls(game::kModelIndex)[0].Arg(1), 2u);
    EXPECT_EQ(Get32(kE + 4), 0x2F4D00u + 384u * 5u);
    const auto& curves = stand_ins.Calls(game::kKeyed);
    // p = 2 / (5 - 1) = 0.5.
    const u64 scale[] = {kE + 160, kD + 24, kD + 80, kD + 96, kD + 112, 5, 0, 3};
    // Both argument lists run alike: output, middle keys, then start, middle and end values, step
    // count, a flag word and the number of channels, three for scale and four for colour.
    const u64 colour[] = {kE + 176, kD + 16, kD + 32, kD + 48, kD + 64, 5, flags != 0 ? 3u : 0u, 4};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(curves[0].Arg(i), scale[i]) << i;
      EXPECT_EQ(curves[1].Arg(i), colour[i]) << i;
    }
    EXPECT_EQ(curves[0].Word(0), 2u) << "eased";
    EXPECT_EQ(curves[1].Word(0), 0u) << "piecewise linear";
    EXPECT_EQ(curves[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(curves[1].fpr[0], Bits(0.5f));
    const auto& spin = stand_ins.Calls(game::kSpinStep)[0];
    EXPECT_EQ(spin.Arg(0), kE);
    EXPECT_EQ(spin.Ra(), kReturnSentinel);
  }
}

}  // namespace
