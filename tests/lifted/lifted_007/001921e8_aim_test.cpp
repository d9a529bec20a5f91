// Tests of the aim angles from the direction of travel (the three copies of the effect slice
// 0x1921e8-0x1964c7, generated/guest/lifted_007/001921e8.cpp): against the angles the game's code computes, with a
// stand-in arc tangent that models the guest routine by the host's atan2f (the guest routine, run on
// fresh guest memory without the game's data, did not give those angles), and with a scripted
// recording stand-in for the order of the calls and stores.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kAimRoutines[] = {0x00195AA0, 0x00195E58, 0x001961B8};
constexpr u32 kObj = 0x00400000;
constexpr float kPi = 3.14159265f;

void LayTravel(float x, float y, float z) {
  generated::Write32(kObj + 96, Bits(x));
  generated::Write32(kObj + 100, Bits(y));
  generated::Write32(kObj + 104, Bits(z));
  for (u32 o : {144u, 148u, 152u, 156u}) generated::Write32(kObj + o, Bits(9.5f));
}

// A stand-in arc tangent: f0 = atan2f(f12, f13).
void ModelArcTangent(lifted::Context& c) {
  c.fpr[0] = Bits(std::atan2(std::bit_cast<float>(c.fpr[12]), std::bit_cast<float>(c.fpr[13])));
}

struct AimCase {
  float x, y, z;
  float pitch, yaw;
};

TEST(EffectAim, AnglesFollowTheDirectionOfTravel) {
  UseGameFunctions();
  // clang-format off
  const AimCase cases[] = {
      {.x = 0, .y = 0, .z = 1, .pitch = 0, .yaw = 0},
      {.x = 1, .y = 0, .z = 0, .pitch = 0, .yaw = kPi / 2},
      {.x = 0, .y = 1, .z = 0, .pitch = kPi / 2, .yaw = 0},
      {.x = 0, .y = 0, .z = -1, .pitch = 0, .yaw = kPi},
      {.x = 0, .y = 2, .z = 2, .pitch = kPi / 4, .yaw = 0},
      {.x = 0, .y = 1, .z = 1, .pitch = kPi / 4, .yaw = 0},
      {.x = 0, .y = -1, .z = 1, .pitch = -kPi / 4, .yaw = 0},
  };
  // clang-format on
  for (u32 routine : kAimRoutines) {
    for (const AimCase& k : cases) {
      const float yaw = k.yaw;
      lifted::Context ctx = NewGuestContext();
      StandIns stand_ins;
      stand_ins.Add(game::kAtan2, ModelArcTangent);
      LayTravel(k.x, k.y, k.z);
      SetArgs(ctx, {kObj});
      MemorySnapshot snap({{kObj, 0x100}});
      const GuestResult r = CallGuest(ctx, routine, Returns::kFloat);
      EXPECT_NEAR(GetF32(kObj + 144), k.pitch, 1e-6) << std::hex << routine << " " << k.x << k.y << k.z;
      EXPECT_NEAR(GetF32(kObj + 148), yaw, 1e-6) << std::hex << routine;
      EXPECT_EQ(r.f0, static_cast<u32>(generated::ReadU32(kObj + 148))) << "f0 holds the yaw";
      EXPECT_EQ(snap.ChangesOutside({{kObj + 144, 8}}), "");
    }
  }
}

TEST(EffectAim, ThePitchIsStoredBeforeTheYawIsTaken) {
  UseGameFunctions();
  for (u32 routine : kAimRoutines) {
    lifted::Context ctx = NewGuestContext();
    // x = 3, z = 4: h = 5.
    LayTravel(3, -2, 4);
    StandIns stand_ins;
    stand_ins.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(-0.5f)}));
    stand_ins.Capture(game::kAtan2, {StandIns::At(kObj + 144, 4)});
    SetArgs(ctx, {kObj});
    CallGuest(ctx, routine, Returns::kFloat);
    const auto& calls = stand_ins.Calls(game::kAtan2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].fpr[0], Bits(-2));
    EXPECT_EQ(calls[0].fpr[1], Bits(5));
    EXPECT_EQ(calls[0].Ra(), routine + 16);
    EXPECT_EQ(calls[1].fpr[0], Bits(3));
    EXPECT_EQ(calls[1].fpr[1], Bits(4));
    EXPECT_EQ(calls[1].Ra(), routine + 24);
    const std::vector<u8> pitch_bytes = {0x00, 0x00, 0x80, 0x3E};  // 0.25f
    EXPECT_EQ(calls[1].windows[0], pitch_bytes);
    EXPECT_EQ(GetF32(kObj + 144), 0.25f);
    EXPECT_EQ(GetF32(kObj + 148), -0.5f);
    EXPECT_EQ(GetF32(kObj + 152), 9.5f);
  }
}

}  // namespace
