// Tests of the screen projections of the geometry slice (generated/guest/lifted_001/001237d8.cpp):
// the fixed-point form's matrix load and its jump into the VU0 projection (registers, frame words
// and the result the game layer's replacement reads), and the float form's VU0 arithmetic against
// the independent model beside these tests (001237d8_geometry_model.py).
#include <gtest/gtest.h>

#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/capture.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kFloat = 0x00123D08;
constexpr u32 kPoint = 0x00500040, kResult = 0x00500080;

std::string Hex(u32 v) {
  std::ostringstream o;
  o << std::hex << v;
  return o.str();
}

TEST(FixedProjection, LoadsTheMatrixThenJumpsIntoTheVu0Projection) {
  GuestTable table;
  AddGameRow(table, game::kProject);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kLoadMatrixRegisters);
  // The VU0 projection's part: the result the game layer reads at a0 when the routine returns.
  stand_ins.Add(game::kProjectFixed, [](Context& c) {
    const u32 at = static_cast<u32>(c.gpr[lifted::kA0]);
    Put32(at, 0x8000);
    Put32(at + 4, 0xFFFF8000);
    Put32(at + 8, 0x123);
    Put32(at + 12, 16);
  });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kPoint, kResult});
  CallGuest(ctx, game::kProject);
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kLoadMatrixRegisters, game::kProjectFixed}));
  const RecordedCall& load = stand_ins.Calls(game::kLoadMatrixRegisters)[0];
  EXPECT_EQ(load.Arg(0), Arg32(game::kFrameWorldToScreen));
  EXPECT_EQ(load.Arg(1), Arg32(kResult)) << "a1 unchanged";
  EXPECT_EQ(load.Ra(), 0x123CECu);
  EXPECT_EQ(load.Sp(), kTestSp - 48);
  EXPECT_EQ(load.gpr[lifted::kS0], Arg32(kPoint)) << "s0 = the point";
  EXPECT_EQ(load.gpr[lifted::kS1], Arg32(kResult)) << "s1 = the result";
  // The frame: s0 at +0, s1 at +16 and ra at +32, eight bytes each.
  EXPECT_EQ(load.StackSlot(0), Canary(lifted::kS0));
  EXPECT_EQ(load.StackSlot(2), Canary(lifted::kS1));
  EXPECT_EQ(load.StackSlot(4), u64{kReturnSentinel});
  const RecordedCall& jump = stand_ins.Calls(game::kProjectFixed)[0];
  EXPECT_EQ(jump.Arg(0), Arg32(kResult));
  EXPECT_EQ(jump.Arg(1), Arg32(kPoint));
  EXPECT_EQ(jump.Ra(), kReturnSentinel) << "a jump: it returns straight to the caller";
  EXPECT_EQ(jump.Sp(), kTestSp) << "the frame is closed before the jump";
  EXPECT_EQ(jump.gpr[lifted::kS0], Canary(lifted::kS0));
  EXPECT_EQ(jump.gpr[lifted::kS1], Canary(lifted::kS1));
  EXPECT_EQ(Get32(kResult), 0x8000u);
  EXPECT_EQ(Get32(kResult + 4), 0xFFFF8000u);
}

std::vector<u32> Model(const std::vector<u32>& m, const std::vector<u32>& p) {
  std::string input = "proj";
  for (u32 v : m) input += " " + Hex(v);
  for (u32 v : p) input += " " + Hex(v);
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_001/001237d8_geometry_model.py";
  int status = 0;
  const std::string text = CommandOutput("echo '" + input + "' | python3 " + script + " 2>&1", &status);
  EXPECT_EQ(status, 0) << text;
  std::istringstream in(text);
  std::vector<u32> out;
  std::string w;
  while (in >> w) out.push_back(static_cast<u32>(std::stoul(w, nullptr, 16)));
  return out;
}

// A model of the VU0 matrix load: VF1-VF4 = the four quadwords at a0.
void LoadsMatrix(Context& c) {
  const u32 at = static_cast<u32>(c.gpr[lifted::kA0]) & ~15u;
  for (u32 r = 0; r < 4; ++r) {
    const auto q = Get128(at + 16 * r);
    c.vf[1 + r].d[0] = q.first;
    c.vf[1 + r].d[1] = q.second;
  }
}

void PutMatrix(u32 at, const std::vector<u32>& m) {
  for (u32 i = 0; i < 16; ++i) Put32(at + 4 * i, m[i]);
}

TEST(FloatProjection, AgreesWithTheModel) {
  GuestTable table;
  AddGameRow(table, kFloat);
  table.Register();
  // The main view-screen matrix of a 640 screen distance with an identity view (near depth value
  // 16777215, far distance 65536: B and A as the SDK routine gives them), and a rotated, moved one.
  const std::vector<u32> screen = {Bits(640), 0, 0, 0, 0, Bits(320), 0, 0, Bits(2048), Bits(2048), 0xCB7FFF00, Bits(1),
                                   0, 0, 0x4B800000, 0};
  const std::vector<u32> turned = {Bits(0.8f),   Bits(-0.6f),   Bits(0.1f), 0,
                                   Bits(0.6f),   Bits(0.8f),    Bits(0.3f), 0,
                                   Bits(300.5f), Bits(-20.25f), Bits(0.7f), Bits(1.1f),
                                   Bits(1e3f),   Bits(-7.0f),   Bits(3.0f), Bits(2.5f)};
  struct Case {
    const std::vector<u32>* m;
    std::vector<u32> p;
    std::vector<u32> fixed;  // worked values where they are known (empty: the model only)
  } cases[] = {
      // clang-format off
      {&screen, {0, 0, Bits(1), Bits(1)}, {Bits(2048), Bits(2048), 0, Bits(1)}},  // on the view axis, w' = 1
      {&screen, {0, 0, Bits(10), Bits(1)}, {}},                                     // 1/w' = 0.1 toward zero
      {&screen, {Bits(3), Bits(-2), Bits(-5), Bits(1)}, {}},                        // behind the camera
      {&screen, {Bits(1), Bits(1), 0, Bits(1)}, {}},                                // on the camera plane: w' = 0
      {&turned, {Bits(12.5f), Bits(-3.25f), Bits(40.0f), Bits(1)}, {}},
      {&turned, {Bits(-1e20f), Bits(2), Bits(3), Bits(1)}, {}},                     // products clamp
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(Hex(k.p[0]) + " " + Hex(k.p[1]) + " " + Hex(k.p[2]));
    PutMatrix(game::kFrameWorldToScreen, *k.m);
    for (u32 i = 0; i < 4; ++i) Put32(kPoint + 4 * i, k.p[i]);
    Put128(kResult, 0xEEEEEEEEEEEEEEEEull, 0xEEEEEEEEEEEEEEEEull);
    Put128(kResult + 16, 0x1111111111111111ull, 0x1111111111111111ull);
    StandIns stand_ins;
    stand_ins.Add(game::kLoadMatrixRegisters, LoadsMatrix);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kPoint + 4, kResult + 8});  // both taken down to a multiple of 16
    CallGuest(ctx, kFloat);
    const std::vector<u32> expected = Model(*k.m, k.p);
    ASSERT_EQ(expected.size(), 4u);
    std::vector<u32> got;
    for (u32 i = 0; i < 4; ++i) got.push_back(Get32(kResult + 4 * i));
    EXPECT_EQ(got, expected);
    if (!k.fixed.empty()) {
      EXPECT_EQ(got[0], k.fixed[0]);
      EXPECT_EQ(got[1], k.fixed[1]);
      EXPECT_EQ(got[3], k.fixed[3]);
    }
    EXPECT_EQ(Get128(kResult + 16), (std::pair<u64, u64>{0x1111111111111111ull, 0x1111111111111111ull}));
    ASSERT_EQ(stand_ins.Calls(game::kLoadMatrixRegisters).size(), 1u);
    EXPECT_EQ(stand_ins.Calls(game::kLoadMatrixRegisters)[0].Arg(0), Arg32(game::kFrameWorldToScreen));
    EXPECT_EQ(stand_ins.Calls(game::kLoadMatrixRegisters)[0].Ra(), 0x123D2Cu);
    EXPECT_EQ(ctx.gpr[lifted::kA0], Arg32(game::kFrameWorldToScreen)) << "a0 = the matrix";
    EXPECT_EQ(Get128(kPoint), (std::pair<u64, u64>{ctx.vf[16].d[0], ctx.vf[16].d[1]})) << "VF16 = the point";
    EXPECT_EQ(ctx.vf[26].d[0], Get64(kResult)) << "VF26 = the result";
    EXPECT_EQ(ctx.vf[26].d[1], Get64(kResult + 8));
  }
}

// Result and point in the same quadword: the point is read whole before the store.
TEST(FloatProjection, ResultMayOverwriteThePoint) {
  GuestTable table;
  AddGameRow(table, kFloat);
  table.Register();
  const std::vector<u32> m = {Bits(2), 0, 0, 0, 0, Bits(2), 0, 0, 0, 0, Bits(2), Bits(1), 0, 0, 0, Bits(1)};
  PutMatrix(game::kFrameWorldToScreen, m);
  const std::vector<u32> p = {Bits(1.5f), Bits(-4), Bits(3), Bits(1)};
  for (u32 i = 0; i < 4; ++i) Put32(kPoint + 4 * i, p[i]);
  StandIns stand_ins;
  stand_ins.Add(game::kLoadMatrixRegisters, LoadsMatrix);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kPoint, kPoint});
  CallGuest(ctx, kFloat);
  // w' = 3 + 1 = 4: (3/4, -8/4, 6/4, 1/4).
  EXPECT_EQ(Get32(kPoint), Bits(0.75f));
  EXPECT_EQ(Get32(kPoint + 4), Bits(-2.0f));
  EXPECT_EQ(Get32(kPoint + 8), Bits(1.5f));
  EXPECT_EQ(Get32(kPoint + 12), Bits(0.25f));
}

}  // namespace
