// Tests of the attracted and converging particles (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): init fields, the reversed angles, and n updates that
// end on a moving target with the alpha risen as laid out. The random number and the angle
// direction routine are recording stand-ins; the vector routines run for real.
#include <gtest/gtest.h>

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

constexpr u32 kS = 0x00400000, kP = 0x00401000, kD = 0x00402000, kTarget = 0x00403000;


struct YawCase {
  float yaw, reversed;
};
// h = 3, above h subtract 6, below -3 subtract -6 (by hand): 1 + 3 = 4 -> -2; -7 + 3 = -4 -> 2;
// 0 + 3 = 3 stays.
constexpr YawCase kYaws[] = {{1, -2}, {-7, 2}, {0, 3}};

TEST(ConvergingParticle, ArrivesOnAMovingTargetOnItsLastUpdate) {
  UseGameFunctions();
  for (const YawCase& k : kYaws) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kRandom, StandIns::Returns(0x7FFF8000));  // & 0xffff: 0x8000, half
    stand_ins.Add(game::kSetContactMode);
    // The start direction +z, then the reversed one -z.
    stand_ins.Add(game::kDirectionOfAngles, StandIns::Script({
                                  // clang-format off
                                  [](lifted::Context& c) {
                                    const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
                                    PutF32(a, 0), PutF32(a + 4, 0), PutF32(a + 8, 1), PutF32(a + 12, 1);
                                  },
                                  [](lifted::Context& c) {
                                    const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
                                    PutF32(a, 0), PutF32(a + 4, 0), PutF32(a + 8, -1), PutF32(a + 12, 1);
                                  },
                                  // clang-format on
                              }));
    PutBytes(kS, std::vector<u8>(256, 0));
    Put32(kS + 72, kP);
    Put32(kS + 68, kD);
    Put32(kS + 76, kTarget);
    Put32(kS + 52, 7);
    PutF32(kS + 144, 0.25f);
    PutF32(kS + 148, k.yaw);
    Put16(kP + 0, 4);
    PutF32(kP + 16, 1.0f);
    PutF32(kD + 44, 10.0f);
    PutF32(0x43F658, 2.0f);
    PutF32(0x43F65C, 3.0f);
    PutF32(0x43F660, 6.0f);
    PutF32(0x43F664, -3.0f);
    PutF32(0x43F668, -6.0f);
    SetArgs(ctx, {kS});
    CallGuest(ctx, game::kConvergingParticleInit);
    ASSERT_EQ(stand_ins.Calls(game::kSetContactMode).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kSetContactMode)[0].Arg(1), 0u);
    EXPECT_EQ(Get16(kS + 8), 4u);
    EXPECT_EQ(Get32(kS + 48), game::kConvergingParticleUpdate);
    EXPECT_EQ(Get32(kS + 52), 0u);
    // a = 1 + 2 * 0.5 = 2; D = (4 + 16) * 2 * 0.5 = 20; alpha rate (0.5 * 64 + 128) / 4 = 40.
    EXPECT_EQ(GetF32(kS + 224), 2.0f);
    EXPECT_EQ(GetF32(kS + 120), 20.0f);
    EXPECT_EQ(GetF32(kS + 228), 40.0f);
    EXPECT_EQ(GetF32(kS + 188), 10.0f);
    EXPECT_EQ(GetF32(kS + 144), -0.25f);
    EXPECT_EQ(GetF32(kS + 148), k.reversed);
    ASSERT_EQ(stand_ins.Calls(game::kDirectionOfAngles).size(), 2u);
    EXPECT_EQ(stand_ins.Calls(game::kDirectionOfAngles)[1].Arg(0), kS + 96);
    EXPECT_EQ(stand_ins.Calls(game::kDirectionOfAngles)[1].Arg(1), kS + 144);
    // Speeds 2, 4, 6, 8: offsets 18, 14, 8, 0 while the target moves +1 in x a frame.
    const float offsets[] = {18, 14, 8, 0};
    for (int frame = 0; frame < 4; ++frame) {
      PutF32(kTarget + 0, 1.0f + static_cast<float>(frame));
      PutF32(kTarget + 4, 2.0f);
      PutF32(kTarget + 8, 3.0f);
      PutF32(kTarget + 12, 5.0f);
      SetArgs(ctx, {kS});
      CallGuest(ctx, game::kConvergingParticleUpdate);
      EXPECT_EQ(GetF32(kS + 128), 1.0f + static_cast<float>(frame));
      EXPECT_EQ(GetF32(kS + 132), 2.0f);
      EXPECT_EQ(GetF32(kS + 136), 3.0f + offsets[frame]) << frame;
      EXPECT_EQ(GetF32(kS + 140), 5.0f) << "w of the target";
    }
    EXPECT_EQ(GetF32(kS + 20), 8.0f);
    EXPECT_EQ(GetF32(kS + 188), 170.0f);
  }
}

// The attracted particle: constants at 0x43f644.. (spread 2, h 3, above h subtract 6, lower
// bound -3, below it subtract -6), the point at the spawn position (1, 2, 3) and still.
TEST(AttractedParticle, ArrivesOnItsPointOnTheLastUpdate) {
  UseGameFunctions();
  for (const YawCase& k : kYaws) {
    lifted::Context ctx = NewGuestContext();
    StandIns stand_ins;
    stand_ins.Add(game::kRandom, StandIns::Returns(0x7FFF8000));
    stand_ins.Add(game::kSetContactMode);
    stand_ins.Add(game::kDirectionOfAngles, StandIns::Script({
                                  // clang-format off
                                  [](lifted::Context& c) {
                                    const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
                                    PutF32(a, 0), PutF32(a + 4, 0), PutF32(a + 8, 1), PutF32(a + 12, 1);
                                  },
                                  [](lifted::Context& c) {
                                    const u32 a = static_cast<u32>(c.gpr[lifted::kA0]);
                                    PutF32(a, 0.6f), PutF32(a + 4, 0.8f), PutF32(a + 8, 0), PutF32(a + 12, 1);
                                  },
                                  // clang-format on
                              }));
    PutBytes(kS, std::vector<u8>(256, 0));
    Put32(kS + 72, kP);
    Put32(kS + 68, kD);
    Put32(kS + 76, kTarget);
    Put32(kS + 56, 7);
    for (u32 i = 0; i < 4; ++i) {
      PutF32(kS + 128 + 4 * i, i == 3 ? 1.0f : 1.0f + static_cast<float>(i));
      PutF32(kTarget + 4 * i, i == 3 ? 9.0f : 1.0f + static_cast<float>(i));
    }
    PutF32(kS + 144, 0.25f);
    PutF32(kS + 148, k.yaw);
    Put16(kP + 0, 4);
    PutF32(kP + 16, 1.0f);
    PutF32(kD + 44, 10.0f);
    PutF32(0x43F644, 2.0f);
    PutF32(0x43F648, 3.0f);
    PutF32(0x43F64C, 6.0f);
    PutF32(0x43F650, -3.0f);
    PutF32(0x43F654, -6.0f);
    SetArgs(ctx, {kS});
    CallGuest(ctx, game::kAttractInit);
    EXPECT_EQ(Get16(kS + 8), 4u);
    EXPECT_EQ(Get32(kS + 48), game::kAttractUpdate);
    EXPECT_EQ(Get32(kS + 56), 0u);
    // a = 2, D = 20: the start 20 out along +z; alpha rate 40.
    EXPECT_EQ(GetF32(kS + 224), 2.0f);
    EXPECT_EQ(GetF32(kS + 136), 23.0f);
    EXPECT_EQ(GetF32(kS + 140), 1.0f) << "w unchanged";
    EXPECT_EQ(GetF32(kS + 232), 40.0f);
    EXPECT_EQ(GetF32(kS + 188), 10.0f);
    EXPECT_EQ(GetF32(kS + 144), -0.25f);
    EXPECT_EQ(GetF32(kS + 148), k.reversed);
    EXPECT_EQ(GetF32(kS + 96), 0.6f) << "direction of the turned angles";
    // Speeds 2, 4, 6, 8 straight back along -z: z = 21, 17, 11, 3.
    const float zs[] = {21, 17, 11, 3};
    for (int frame = 0; frame < 4; ++frame) {
      SetArgs(ctx, {kS});
      CallGuest(ctx, game::kAttractUpdate);
      EXPECT_NEAR(GetF32(kS + 128), 1.0f, 1e-6);
      EXPECT_NEAR(GetF32(kS + 132), 2.0f, 1e-6);
      EXPECT_NEAR(GetF32(kS + 136), zs[frame], 1e-5) << frame;
      EXPECT_EQ(GetF32(kS + 140), 1.0f);
    }
    EXPECT_NEAR(GetF32(kS + 104), -1.0f, 1e-6);
    EXPECT_EQ(GetF32(kS + 108), 9.0f) << "w from the point";
    EXPECT_EQ(GetF32(kS + 188), 170.0f);
  }
}

}  // namespace
