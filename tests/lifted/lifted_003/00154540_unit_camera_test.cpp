// Tests of the unit-follow camera mode (generated/guest/lifted_003/00154540.cpp). Values worked by
// hand from the game's steps with exact operands: body at (10, 20, 30), height 2, so the target is
// (10, 18, 30, 1); yaw 1 + 0.5 is above 0.5, less 8: -6.5; with the scripted cosines 0.5, 0.75 and
// sines 0.25, 0.125, D = (0.125, -0.125, 0.375); twice the distance 4 is 8, so the eye is
// (10 - 1, 18 + 1 - 1, 30 - 3) = (9, 18, 27, 1). The collision stand-in moves it to
// (9.5, 18, 28, 0.5); easing by 0.5 from (1, 2, 3) and the target by 0.25 from (2, 2, 2).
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

constexpr u32 kUnit = 0x00324d80 + 384 * 2, kBody = 0x01C81000;
constexpr u32 kEye = 0x01C82000, kTarget = 0x01C82010;

std::vector<u8> FloatBytes(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float x : v) {
    const u32 b = Bits(x);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

TEST(UnitCamera, FollowsCutsAndEases) {
  struct Case {
    const char* name;
    u32 unit;
    u16 flags;
    u64 v0, v1;
    std::vector<float> eye, target;
    u16 flags_after;
    size_t calls;
  } cases[] = {
      // clang-format off
      {"no unit", 0, 0x0003, 0, 0, {-1, -1, -1, -1}, {-1, -1, -1, -1}, 0x0003, 0},
      {"cut", kUnit, 0x8003, 0x8001, 0x8003, {9, 18, 27, 1}, {10, 18, 30, 1}, 0x8001, 4},
      {"eased", kUnit, 0x0001, game::kCameraRecords + 0x10, game::kCameraRecords + 0x30, {5.25f, 10, 15.5f, 0.5f},
       {4, 6, 9, 1}, 0x0001, 6},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestTable table;
    AddGameRow(table, game::kUnitFollow);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    StandIns s;
    s.Add(game::kCos, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(0.75f)}));
    s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(0.125f)}));
    s.Add(game::kNorm);
    s.Add(game::kSight, StandIns::Writes(kEye, FloatBytes({9.5f, 18, 28, 0.5f})));
    s.Capture(game::kNorm, {StandIns::AtRegister(lifted::kA0, 16)});
    s.Capture(game::kSight, {StandIns::AtRegister(lifted::kA0, 16)});
    PutF32(0x0043dd70, 0.5f);
    PutF32(0x0043dd74, 8);
    PutF32(0x0043dd78, 0.5f);
    PutF32(0x0043dd7c, 0.25f);
    Put32(kUnit, kBody);
    PutVec(kBody + 0x10, {10, 20, 30, 3});
    PutF32(kBody + 0x20, 0.25f);
    PutF32(kBody + 0x24, 1);
    PutF32(kBody + 0xd8, 2);
    Poison(game::kCameraRecords, 256, 0);
    Put32(game::kCameraRecords + 0x0c, c.unit);
    Put16(game::kCameraRecords + 4, c.flags);
    PutF32(game::kCameraRecords + 0x50, 4);
    PutF32(game::kCameraRecords + 0x54, 1);
    PutVec(game::kCameraRecords + 0x10, {1, 2, 3, 7});
    PutVec(game::kCameraRecords + 0x30, {2, 2, 2, 9});
    PutVec(kEye, {-1, -1, -1, -1});
    PutVec(kTarget, {-1, -1, -1, -1});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEye, kTarget, game::kCameraRecords});
    const GuestResult r = CallGuest(ctx, game::kUnitFollow, Returns::kWordPair);
    EXPECT_EQ(r.v0, c.v0);
    if (c.unit != 0) {
      EXPECT_EQ(r.v1, c.v1);
    }
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(GetF32(kEye + 4 * i), c.eye[i]) << i;
      EXPECT_EQ(GetF32(kTarget + 4 * i), c.target[i]) << i;
    }
    EXPECT_EQ(Get16(game::kCameraRecords + 4), c.flags_after);
    ASSERT_EQ(s.Order().size(), c.calls);
    if (c.calls == 0) continue;
    // Each call returns to a site of its own: the four angles, then the normalisation and the
    // sight line after the difference's and the square root's sites.
    constexpr u32 e = game::kUnitFollow;
    const std::vector<u32> returns = {e + 16, e + 24, e + 32, e + 40, e + 64, e + 72};
    EXPECT_EQ(ReturnAddresses(s), std::vector<u32>(returns.begin(), returns.begin() + c.calls));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0.25f));
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(-6.5f));
    EXPECT_EQ(s.Calls(game::kSine)[1].fpr[0], Bits(0.25f));
    EXPECT_EQ(s.Calls(game::kCos)[1].fpr[0], Bits(-6.5f));
    if (c.calls == 6) {
      ASSERT_TRUE(CallsAre(s, {game::kCos, game::kSine, game::kSine, game::kCos, game::kNorm, game::kSight}));
      const RecordedCall& n = s.Calls(game::kNorm)[0];
      EXPECT_EQ(n.Arg(0), n.Arg(1));
      EXPECT_EQ(n.windows[0], FloatBytes({-1, 0, -3, 1}));
      const RecordedCall& sl = s.Calls(game::kSight)[0];
      EXPECT_EQ(sl.Arg(0), kTarget);
      EXPECT_EQ(sl.Arg(1), n.Arg(0));
      EXPECT_EQ(sl.Arg(2), kEye);
      EXPECT_NEAR(std::bit_cast<float>(sl.fpr[0]), 3.16227766f, 4e-7);  // sqrt(10)
      EXPECT_EQ(sl.windows[0], FloatBytes({10, 18, 30, 1}));
    }
  }
}

}  // namespace
