// Tests of the camera record's start, the per-frame camera update and the view-matrix builder
// (generated/guest/lifted_003/00154540.cpp). The matrices are compared with a numpy float32 model
// (nearest rounding, float64 sine, cosine, arc tangent and arc sine rounded to float32; rotations
// for row vectors Ry(a) = [[c,0,-s],[0,1,0],[s,0,c]], Rx(a) = [[1,0,0],[0,c,s],[0,-s,c]], the
// only pair under which the target lands straight ahead on +z). The guest's math library and the
// EE rounding differ from it by a few units in the last place, hence the tolerances.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kModeRoutine = 0x00155000;  // a fixture mode routine address

u32 Rec(u32 p) { return game::kCameraRecords + 256 * p; }

void PutMatrix(u32 a, const std::vector<float>& m) {
  for (u32 i = 0; i < 16; ++i) PutF32(a + 4 * i, m[i]);
}
std::vector<u8> FloatBytes(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float x : v) {
    const u32 b = Bits(x);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}
void PutStartData() {
  Put32(0x0043dcec, Bits(0.125f));
  Put32(0x0043dcf0, 0x11111111);
  Put32(0x0043dcf4, 0x22222222);
  Put32(0x0043dcf8, 0x33333333);
  Put32(0x0043dcfc, 0x44444444);
}

TEST(CameraStart, StartsOrLeavesTheRecord) {
  struct Case {
    const char* name;
    u32 player;
    u16 flags;  // +0x04 before
    u32 again;  // a1
    i8 game_mode;
    bool starts;
    float distance;
    u32 p3, p4;
  } cases[] = {
      {"not started, versus", 0, 0, 0, 3, true, 30.0f, 0x11111111, 0x22222222},
      {"not started, other mode", 1, 2, 0, 1, true, 21.0f, 0x33333333, 0x44444444},
      {"started, restart forced", 1, 0xfffd, 1, 3, true, 30.0f, 0x11111111, 0x22222222},
      {"started, a1 = 0", 0, 0x0001, 0, 3, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestTable table;
    AddGameRow(table, game::kStartCamera);
    AddGameRow(table, game::kSetParams);
    AddGameRow(table, game::kZeroWords);
    table.Register();
    PutStartData();
    Put8(game::kGameMode, static_cast<u8>(c.game_mode));
    Poison(game::kCameraRecords, 512, 0xA5);
    Put16(Rec(c.player) + 4, c.flags);
    MemorySnapshot snap({{game::kCameraRecords, 512}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {c.player, c.again});
    const GuestResult r = CallGuest(ctx, game::kStartCamera, Returns::kWord);
    if (!c.starts) {
      EXPECT_EQ(r.Word(), 1);
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    EXPECT_EQ(r.Word(), static_cast<i32>(game::kCameraRecords));
    const u32 b = Rec(c.player);
    EXPECT_EQ(snap.ChangesOutside({{b, 256}}), "");
    for (u32 off = 0; off < 256; off += 4) {
      u32 want = 0;
      if (off == 0x00) want = c.player << 16;
      if (off == 0x04) want = 3;
      if (off == 0x50) want = Bits(c.distance);
      if (off == 0x54) want = Bits(1.0f);
      if (off == 0x58) want = c.p3;
      if (off == 0x5c) want = c.p4;
      if (off == 0x60) want = Bits(0.125f);
      if (off == 0x64) want = Bits(0.5f);
      EXPECT_EQ(Get32(b + off), want) << "offset " << off;
    }
  }
}

TEST(CameraUpdate, RunsTheModeRoutineThenTheMatrices) {
  struct Case {
    const char* name;
    u8 mode;
    u32 routine;  // table word for the mode
    u32 counter;
  } cases[] = {
      {"mode 0", 0, kModeRoutine, 5},
      {"mode 3", 3, kModeRoutine, 0xffffffff},
      {"no routine", 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestTable table;
    AddGameRow(table, game::kUpdateCamera);
    table.Register();
    StandIns s;
    s.Add(game::kStartCamera);
    s.Add(game::kViewMatrices);
    s.Add(kModeRoutine, [](Context& ctx) {
      PutVec(static_cast<u32>(ctx.gpr[lifted::kA0]), {1, 2, 3, 4});
      PutVec(static_cast<u32>(ctx.gpr[lifted::kA1]), {5, 6, 7, 8});
    });
    s.Capture(game::kViewMatrices, {StandIns::AtRegister(lifted::kA1, 16), StandIns::AtRegister(lifted::kA2, 16)});
    for (u32 m = 0; m < 6; ++m) Put32(game::kModeRoutines + 4 * m, 0x00DEAD00 + m);  // other modes: never run
    Put32(game::kModeRoutines + 4 * c.mode, c.routine);
    Put32(game::kCurrentPlayer, 1);
    Put8(Rec(1), c.mode);
    Put32(Rec(1) + 8, c.counter);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1, game::kViewProjectionMatrix});
    const GuestResult r = CallGuest(ctx, game::kUpdateCamera, Returns::kWord);
    EXPECT_EQ(r.Word(), static_cast<i32>(c.counter + 1));
    EXPECT_EQ(Get32(Rec(1) + 8), c.counter + 1);
    if (c.routine != 0) {
      ASSERT_TRUE(CallsAre(s, {game::kStartCamera, kModeRoutine, game::kViewMatrices}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kStartCamera, game::kViewMatrices}));
    }
    const RecordedCall& st = s.Calls(game::kStartCamera)[0];
    EXPECT_EQ(st.Arg(0), 1u);
    EXPECT_EQ(st.Arg(1), 0u);
    EXPECT_EQ(st.Ra(), game::kUpdateCamera + 16);
    const RecordedCall& vm = s.Calls(game::kViewMatrices)[0];
    EXPECT_EQ(vm.Arg(0), Rec(1));
    EXPECT_EQ(vm.Arg(3), game::kViewProjectionMatrix);
    const u64 eye = vm.Arg(1), target = vm.Arg(2);
    EXPECT_NE(eye, target);
    EXPECT_EQ(eye % 16, 0u);
    EXPECT_EQ(target % 16, 0u);
    EXPECT_LT(vm.Sp(), eye);
    if (c.routine != 0) {
      const RecordedCall& mr = s.Calls(kModeRoutine)[0];
      EXPECT_EQ(mr.Arg(0), eye);
      EXPECT_EQ(mr.Arg(1), target);
      EXPECT_EQ(mr.Arg(2), Rec(1));
      EXPECT_EQ(vm.windows[0], FloatBytes({1, 2, 3, 4}));
      EXPECT_EQ(vm.windows[1], FloatBytes({5, 6, 7, 8}));
    }
  }
}

TEST(CameraUpdate, OtherPlayerDoesNothing) {
  GuestTable table;
  AddGameRow(table, game::kUpdateCamera);
  table.Register();
  StandIns s;
  s.Add(game::kStartCamera);
  s.Add(game::kViewMatrices);
  Put32(game::kCurrentPlayer, 0);
  Poison(game::kCameraRecords, 512, 0x5A);
  MemorySnapshot snap({{game::kCameraRecords, 512}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1, game::kViewProjectionMatrix});
  EXPECT_EQ(CallGuest(ctx, game::kUpdateCamera, Returns::kWord).Word(), 0);
  EXPECT_TRUE(CallsAre(s, {}));
  EXPECT_EQ(snap.Describe(), "");
}

// The builder's calls with their registers: the angles from the normalised direction, both
// rotations taking the angles back from the record, the eye negated before the inverse and
// transformed into itself, the view-to-screen matrix multiplied in last.
TEST(ViewMatrices, CallsInOrderWithTheirArguments) {
  GuestTable table;
  AddGameRow(table, game::kViewMatrices);
  AddGameRow(table, game::kCopyQuadword);
  AddGameRow(table, game::kVectorSub);
  AddGameRow(table, game::kNormalise);
  table.Register();
  StandIns s;
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kArcSin, StandIns::ReturnsFloat(-0.5f));
  for (u32 a :
       {game::kRotateY, game::kRotateX, game::kRigidInverse, game::kTransform, game::kTranslate, game::kMatrixProduct})
    s.Add(a);
  const u32 eye = 0x01C80000, target = 0x01C80010, rec = Rec(0), dest = 0x01C80100;
  s.Capture(game::kRigidInverse, {StandIns::At(eye, 16)});
  s.Capture(game::kAtan2, {StandIns::At(rec, 64)});
  PutVec(eye, {1, 2, 3, 7});
  PutVec(target, {1, 2 + 3, 3 + 4, 9});
  Poison(rec, 256, 0);
  MemorySnapshot snap({{rec, 256}, {target, 16}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {rec, eye, target, dest});
  CallGuest(ctx, game::kViewMatrices);
  ASSERT_TRUE(CallsAre(s, {game::kAtan2, game::kArcSin, game::kRotateY, game::kRotateX, game::kRigidInverse,
                           game::kTransform, game::kTranslate, game::kMatrixProduct}));
  // D = (0, 3, 4) / 5.
  const RecordedCall& at = s.Calls(game::kAtan2)[0];
  EXPECT_EQ(at.fpr[0], Bits(0.0f));
  // 4 / 5 and -(3 / 5) as VU0 makes them: 1 / 5 rounded toward zero (0x3E4CCCCC) times 4 and 3.
  EXPECT_EQ(at.fpr[1], 0x3F4CCCCCu);
  EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], 0xBF199999u);
  const RecordedCall& ry = s.Calls(game::kRotateY)[0];
  EXPECT_EQ(ry.Arg(0), game::kWorldToView);
  EXPECT_EQ(ry.Arg(1), game::kBaseMatrix);
  EXPECT_EQ(ry.fpr[0], Bits(-0.25f));
  const RecordedCall& rx = s.Calls(game::kRotateX)[0];
  EXPECT_EQ(rx.Arg(0), game::kWorldToView);
  EXPECT_EQ(rx.Arg(1), game::kWorldToView);
  EXPECT_EQ(rx.fpr[0], Bits(0.5f));
  const RecordedCall& inv = s.Calls(game::kRigidInverse)[0];
  EXPECT_EQ(inv.Arg(0), game::kInverseView);
  EXPECT_EQ(inv.Arg(1), game::kWorldToView);
  EXPECT_EQ(inv.windows[0], FloatBytes({-1, -2, -3, 7}));
  const RecordedCall& tr = s.Calls(game::kTransform)[0];
  EXPECT_EQ(tr.Arg(0), eye);
  EXPECT_EQ(tr.Arg(1), game::kWorldToView);
  EXPECT_EQ(tr.Arg(2), eye);
  const RecordedCall& tl = s.Calls(game::kTranslate)[0];
  EXPECT_EQ(tl.Arg(0), game::kWorldToView);
  EXPECT_EQ(tl.Arg(1), game::kWorldToView);
  EXPECT_EQ(tl.Arg(2), eye);
  const RecordedCall& pr = s.Calls(game::kMatrixProduct)[0];
  EXPECT_EQ(pr.Arg(0), dest);
  EXPECT_EQ(pr.Arg(1), game::kViewToScreen);
  EXPECT_EQ(pr.Arg(2), game::kWorldToView);
  // The record holds eye and target by the time of the first angle call; then the angles.
  std::vector<u8> want(64, 0);
  const std::vector<u8> e = FloatBytes({1, 2, 3, 7}), t = FloatBytes({1, 5, 7, 9});
  std::copy(e.begin(), e.end(), want.begin() + 0x10);
  std::copy(t.begin(), t.end(), want.begin() + 0x30);
  EXPECT_EQ(at.windows[0], want);
  EXPECT_EQ(GetF32(rec + 0x24), 0.25f);
  EXPECT_EQ(GetF32(rec + 0x20), -0.5f);
  EXPECT_EQ(snap.ChangesOutside({{rec + 0x10, 0x30}}), "");
}

// The whole update with the real start, builder, vector, matrix and math routines; the mode
// routine places eye (10, 5, -20) and target (13, 1, -8), D = (3, -4, 12) / 13. Expected values
// from the numpy float32 model at the top.
//
// The arc tangent stands in with the model's atan2(3, 12) and the two rotations with the model's
// source x R(angle): the game's arc tangent and the SDK's sine evaluate their series from
// coefficients in the game's data, which a fixture does not have (on zero memory the arc tangent
// answers its argument). The arc sine and every other routine run for real.
void Rotate(Context& ctx, bool about_x) {
  const u32 out = static_cast<u32>(ctx.gpr[lifted::kA0]), src = static_cast<u32>(ctx.gpr[lifted::kA1]);
  const double a = std::bit_cast<float>(ctx.fpr[12]);
  const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
  float r[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  if (about_x) {
    r[1][1] = c, r[1][2] = s, r[2][1] = -s, r[2][2] = c;
  } else {
    r[0][0] = c, r[0][2] = -s, r[2][0] = s, r[2][2] = c;
  }
  float m[4][4], o[4][4];
  for (u32 i = 0; i < 16; ++i) m[i / 4][i % 4] = GetF32(src + 4 * i);
  for (u32 i = 0; i < 4; ++i) {
    for (u32 j = 0; j < 4; ++j) {
      float acc = 0;
      for (u32 k = 0; k < 4; ++k) acc += m[i][k] * r[k][j];
      o[i][j] = acc;
    }
  }
  for (u32 i = 0; i < 16; ++i) PutF32(out + 4 * i, o[i / 4][i % 4]);
}

TEST(ViewMatrices, UpdateChainAgainstTheModel) {
  UseGameFunctions();
  StandIns s;
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.244978666f));
  s.Add(game::kRotateY, [](Context& ctx) { Rotate(ctx, false); });
  s.Add(game::kRotateX, [](Context& ctx) { Rotate(ctx, true); });
  s.Add(kModeRoutine, [](Context& ctx) {
    PutVec(static_cast<u32>(ctx.gpr[lifted::kA0]), {10, 5, -20, 1});
    PutVec(static_cast<u32>(ctx.gpr[lifted::kA1]), {13, 1, -8, 1});
  });
  PutStartData();
  Put32(game::kModeRoutines, kModeRoutine);
  Put32(game::kCurrentPlayer, 0);
  PutMatrix(game::kBaseMatrix, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  PutMatrix(game::kViewToScreen, {2, 0, 0, 0, 0, -3, 0, 0, 0, 0, 1.5f, 1, 0.25f, 0.5f, -4, 0});
  MemorySnapshot snap({{0x002b5800, 0x600}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, game::kViewProjectionMatrix});
  EXPECT_EQ(CallGuest(ctx, game::kUpdateCamera, Returns::kWord).Word(), 1);
  const u32 r = Rec(0);
  EXPECT_EQ(Get16(r + 4), 3);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(GetF32(r + 0x10 + 4 * i), std::vector<float>({10, 5, -20, 1})[i]);
    EXPECT_EQ(GetF32(r + 0x30 + 4 * i), std::vector<float>({13, 1, -8, 1})[i]);
  }
  EXPECT_NEAR(GetF32(r + 0x24), 0.244978666f, 1e-6);  // atan2(3, 12)
  EXPECT_NEAR(GetF32(r + 0x20), 0.312766731f, 1e-6);  // asin(4 / 13)
  const std::vector<float> view = {0.970142484f, 0.0746263489f, 0.230769232f, 0, 0, 0.951485932f, -0.307692319f, 0,
                                   -0.242535621f, 0.298505396f, 0.923076928f, 0, -14.5521374f, 0.466414928f,
                                   17.6923084f, 1};
  const std::vector<float> screen = {1.94028497f, -0.223879039f, 0.346153855f, 0.230769232f, 0, -2.85445786f,
                                     -0.461538494f, -0.307692319f, -0.485071242f, -0.895516157f, 1.38461542f,
                                     0.923076928f, -28.8542747f, -0.899244785f, 22.5384636f, 17.6923084f};
  for (u32 i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(GetF32(game::kWorldToView + 4 * i), view[i], 2e-5);
    EXPECT_NEAR(GetF32(game::kViewProjectionMatrix + 4 * i), screen[i], 4e-5);
  }
  // The inverse rotation: the transpose of the 3 x 3 rotation, no translation.
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      EXPECT_NEAR(GetF32(game::kInverseView + 16 * i + 4 * j), view[4 * j + i], 2e-6);
    }
    EXPECT_NEAR(GetF32(game::kInverseView + 48 + 4 * i), 0.0f, 1e-6);
  }
  // Only the three written matrices changed in the view matrix set; the view-to-screen matrix and
  // 0x2b5d80 are left alone.
  EXPECT_EQ(
      snap.ChangesOutside({{game::kWorldToView, 64}, {game::kInverseView, 64}, {game::kViewProjectionMatrix, 64}}), "");

  // A second update reads the view-to-screen matrix again (rescaled in between by the host).
  PutMatrix(game::kViewToScreen, {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1});
  Context again = NewGuestContext();
  SetArgs(again, {0, game::kViewProjectionMatrix});
  EXPECT_EQ(CallGuest(again, game::kUpdateCamera, Returns::kWord).Word(), 2);
  const std::vector<float> screen2 = {0.970142484f, 0.149252698f, 0.692307711f, 0, 0, 1.90297186f, -0.923076987f, 0,
                                      -0.242535621f, 0.597010791f, 2.76923084f, 0, -14.5521374f, 0.932829857f,
                                      53.0769272f, 1};
  for (u32 i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(GetF32(game::kViewProjectionMatrix + 4 * i), screen2[i], 4e-5);
  }
}

}  // namespace
