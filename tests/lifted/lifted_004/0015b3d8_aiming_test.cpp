// Tests of the angle easing and the aiming-direction limits (generated/guest/lifted_004/
// 0015b3d8.cpp): the eased values with the worked quotient, the range corrections and their loop
// heads, the direction's pitch and yaw handed to the arc tangent, the clamps in their order, and
// the rebuilt direction through the game's own scaling routine.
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

constexpr u32 kAngle = 0x00620000, kDir = 0x00620010, kOutDir = 0x00620020;

TEST(AngleEasing, TakesTheTargetOrEasesAndBringsTheAngleBackIntoRange) {
  GuestTable table;
  AddGameRow(table, game::kEase);
  table.Register();
  Put32(0x0043DEA0, Bits(4.0f));  // U
  Put32(0x0043DEA4, Bits(8.0f));  // S1
  Put32(0x0043DEA8, Bits(-4.0f)); // B
  Put32(0x0043DEAC, Bits(8.0f));  // S2
  struct Case {
    const char* name;
    float divisor, target, angle, difference;
    u32 want;
    size_t upper, lower;  // passes of each correction loop
  } cases[] = {
      {"divisor 1: the target, even above U", 1.0f, 9.0f, 0.5f, 0, Bits(9.0f), 0, 0},
      {"divisor 0", 0.0f, -7.5f, 0.5f, 0, Bits(-7.5f), 0, 0},
      {"divisor 10: the worked quotient", 10.0f, 1.0f, 0.0f, 1.0f, 0x3DCCCCCC, 0, 0},
      {"lands on U: stays", 2.0f, 0, 0.0f, 8.0f, Bits(4.0f), 0, 0},
      {"above U once", 2.0f, 0, 0.0f, 20.0f, Bits(2.0f), 1, 0},
      {"above U twice, onto U", 2.0f, 0, 0.0f, 40.0f, Bits(4.0f), 2, 0},
      {"below B", 2.0f, 0, 1.0f, -22.0f, Bits(-2.0f), 0, 1},
      {"lands on B: stays", 2.0f, 0, 0.0f, -8.0f, Bits(-4.0f), 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kDifference, StandIns::ReturnsFloat(k.difference));
    Put32(kAngle, Bits(k.angle));
    Put32(kAngle + 4, 0xABCD);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kAngle});
    SetFloatArg(ctx, 0, k.target);
    SetFloatArg(ctx, 1, k.divisor);
    CallGuest(ctx, game::kEase);
    EXPECT_EQ(Get32(kAngle), k.want);
    EXPECT_EQ(Get32(kAngle + 4), 0xABCDu);
    EXPECT_EQ(heads.Count(0x0015C428), k.upper);
    EXPECT_EQ(heads.Count(0x0015C468), k.lower);
    EXPECT_EQ(heads.Heads().size(), k.upper + k.lower);
    if (k.divisor <= 1.0f) {
      EXPECT_TRUE(s.Order().empty());
      continue;
    }
    ASSERT_EQ(s.Calls(game::kDifference).size(), 1u);
    const auto& call = s.Calls(game::kDifference)[0];
    EXPECT_EQ(call.fpr[0], Bits(k.target));
    EXPECT_EQ(call.fpr[1], Bits(k.angle));
    EXPECT_EQ(call.Ra(), 0x15C3F4u);
  }
}

TEST(AimLimits, MeasuresClampsInOrderAndRebuildsTheDirectionWithItsLength) {
  GuestTable table;
  AddGameRow(table, game::kLimitAim);
  AddGameRow(table, game::kScale);  // the game's own scaling runs
  table.Register();
  // The direction (3, -1, 4, 9): h = 5 on x and z, length sqrt(26) over all three.
  const std::vector<u32> dir = {Bits(3), Bits(-1), Bits(4), Bits(9)};
  struct Case {
    const char* name;
    float pitch, yaw;  // what the arc tangent reports
    float lp, hp, ly, hy;
    bool limited;
    float want_pitch, want_yaw;
  } cases[] = {
      {"inside", 0.2f, 0.6f, -1, 1, -1, 1, false, 0, 0},
      {"on the limits: inside", -1.0f, 1.0f, -1, 1, -1, 1, false, 0, 0},
      {"pitch below", -1.5f, 0.6f, -1, 1, -1, 1, true, -1.0f, 0.6f},
      {"pitch above", 1.5f, 0.6f, -1, 1, -1, 1, true, 1.0f, 0.6f},
      {"yaw below", 0.2f, -2.0f, -1, 1, -1, 1, true, 0.2f, -1.0f},
      {"yaw above", 0.2f, 2.0f, -1, 1, -1, 1, true, 0.2f, 1.0f},
      {"inverted yaw window: the highest", 0.2f, 0.0f, -1, 1, 3.0f, -3.0f, true, 0.2f, -3.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kAtan2, StandIns::Script({StandIns::ReturnsFloat(k.pitch), StandIns::ReturnsFloat(k.yaw)}));
    s.Add(game::kRotateX);
    // The turned matrix the Y rotation leaves: third row (0.6, 0, 0.8, -0).
    s.Add(game::kRotateY, [](Context& c) {
      const u32 m = static_cast<u32>(c.gpr[lifted::kA0]);
      for (u32 i = 0; i < 64; i += 4) Put32(m + i, 0x11110000 + i);
      Put32(m + 32, Bits(0.6f));
      Put32(m + 36, 0);
      Put32(m + 40, Bits(0.8f));
      Put32(m + 44, 0x80000000);
    });
    for (u32 i = 0; i < 4; ++i) Put32(kDir + 4 * i, dir[i]);
    Poison(kOutDir, 16);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOutDir, kDir});
    SetFloatArg(ctx, 0, k.lp);
    SetFloatArg(ctx, 1, k.hp);
    SetFloatArg(ctx, 2, k.ly);
    SetFloatArg(ctx, 3, k.hy);
    const GuestResult r = CallGuest(ctx, game::kLimitAim, Returns::kWord);
    EXPECT_EQ(r.v0, k.limited ? 1u : 0u);
    ASSERT_EQ(s.Calls(game::kAtan2).size(), 2u);
    const auto& pitch = s.Calls(game::kAtan2)[0];
    EXPECT_EQ(pitch.fpr[0], Bits(1.0f)) << "f12 = -y";
    EXPECT_EQ(pitch.fpr[1], Bits(5.0f)) << "f13 = h";
    EXPECT_EQ(pitch.Ra(), 0x15C530u);
    const auto& yaw = s.Calls(game::kAtan2)[1];
    EXPECT_EQ(yaw.fpr[0], Bits(3.0f));
    EXPECT_EQ(yaw.fpr[1], Bits(4.0f));
    EXPECT_EQ(yaw.Ra(), 0x15C540u);
    if (!k.limited) {
      ASSERT_EQ(s.Order(), (std::vector<u32>{game::kAtan2, game::kAtan2}));
      EXPECT_EQ(Get32(kOutDir), 0xCDCDCDCDu) << "a0 untouched";
      continue;
    }
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kAtan2, game::kAtan2, game::kRotateX, game::kRotateY}));
    const u32 frame = kTestSp - 112;
    const auto& rx = s.Calls(game::kRotateX)[0];
    EXPECT_EQ(rx.Arg(0), Arg32(frame + 16));
    EXPECT_EQ(rx.Arg(1), Arg32(0x002AC180));
    EXPECT_EQ(rx.fpr[0], Bits(k.want_pitch));
    EXPECT_EQ(rx.Ra(), 0x15C5C8u);
    EXPECT_EQ(rx.Word(0), Bits(k.want_pitch)) << "pitch at sp+0";
    EXPECT_EQ(rx.Word(1), Bits(k.want_yaw)) << "yaw at sp+4";
    const auto& ry = s.Calls(game::kRotateY)[0];
    EXPECT_EQ(ry.Arg(0), Arg32(frame + 16));
    EXPECT_EQ(ry.Arg(1), Arg32(frame + 16));
    EXPECT_EQ(ry.fpr[0], Bits(k.want_yaw));
    EXPECT_EQ(ry.Ra(), 0x15C5D8u);
    // L = sqrt((9 + 1) + 16) = 0x40A32B2A in EE arithmetic, and the row times L lane by lane,
    // from the exact-rational models beside the geometry and VU0 library tests.
    EXPECT_EQ(Get32(kOutDir), 0x4043CD66u);
    EXPECT_EQ(Get32(kOutDir + 4), 0u);
    EXPECT_EQ(Get32(kOutDir + 8), 0x408288EEu);
    EXPECT_EQ(Get32(kOutDir + 12), 0x80000000u) << "w from the matrix row";
  }
}

}  // namespace
