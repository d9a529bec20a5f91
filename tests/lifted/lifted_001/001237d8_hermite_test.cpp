// Tests of the Hermite segment of the geometry slice (generated/guest/lifted_001/001237d8.cpp): the
// basis weights it lays in its frame for the VU0 weighted sum (against the independent model
// beside these tests and the worked values), the registers the sum receives, and a chain through
// a model of the weighted sum.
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
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Five consecutive quadwords, with the output below the inputs, so each vector has its own 16
// bytes and a write to the output can't touch an input.
constexpr u32 kOut = 0x00500100, kP0 = 0x00500110, kP1 = 0x00500120, kM0 = 0x00500130, kM1 = 0x00500140;

// Gives the bits as bare hexadecimal, so the model gets the exact float word and no decimal
// rounding comes between the two sides.
std::string Hex(u32 v) {
  std::ostringstream o;
  o << std::hex << v;
  return o.str();
}

// Asks for all the weights in one run of the model. Row i must belong to ts[i], which is why the
// caller checks the row count before indexing.
std::vector<std::vector<u32>> ModelWeights(const std::vector<u32>& ts) {
  std::string input;
  for (u32 t : ts) input += "hermite " + Hex(t) + "\\n";
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_001/001237d8_geometry_model.py";
  return ModelRows(script, input);
}

TEST(Hermite, LaysTheBasisWeightsForTheWeightedSum) {
  GuestTable table;
  AddGameRow(table, game::kHermite126E10);
  table.Register();
  // Beside the two ends and the midpoint there are values with inexact cubes, values outside 0 to
  // 1 (-0.25 and 1.5), and a denormal as the last word.
  const std::vector<u32> ts = {0,          Bits(1),     Bits(0.5f), Bits(0.3f), Bits(0.77f), Bits(-0.25f),
                               Bits(1.5f), Bits(1e-3f), 0x00000003};
  const auto expected = ModelWeights(ts);
  ASSERT_EQ(expected.size(), ts.size());
  for (size_t i = 0; i < ts.size(); ++i) {
    SCOPED_TRACE(Hex(ts[i]));
    StandIns stand_ins;
    stand_ins.Add(game::kWeightedSum);
    // The weights lie in the routine's own stack frame, so their 16 bytes are taken at the moment
    // of the call, through the pointer in t1.
    stand_ins.Capture(game::kWeightedSum, {StandIns::AtRegister(lifted::kT1, 16)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, kP0, kP1, kM0, kM1});
    SetFloatBits(ctx, 0, ts[i]);
    CallGuest(ctx, game::kHermite126E10);
    ASSERT_EQ(stand_ins.Calls(game::kWeightedSum).size(), 1u);
    const RecordedCall& call = stand_ins.Calls(game::kWeightedSum)[0];
    EXPECT_EQ(call.Arg(0), Arg32(kOut));
    EXPECT_EQ(call.Arg(1), Arg32(kP0));
    EXPECT_EQ(call.Arg(2), Arg32(kP1));
    EXPECT_EQ(call.Arg(3), Arg32(kM0));
    EXPECT_EQ(call.Arg(4), Arg32(kM1)) << "t0";
    EXPECT_EQ(call.Arg(5), Arg32(kTestSp - 32)) << "t1 = the frame's base";
    EXPECT_EQ(call.fpr[0], ts[i]) << "f12 unchanged";
    // Puts the captured bytes together as little-endian words. The comparison is then on bits, so
    // a last-place rounding difference or a wrong zero sign fails.
    std::vector<u32> weights(4);
    for (u32 w = 0; w < 4; ++w)
      weights[w] = static_cast<u32>(call.windows[0][4 * w]) | static_cast<u32>(call.windows[0][4 * w + 1]) << 8 |
                   static_cast<u32>(call.windows[0][4 * w + 2]) << 16 |
                   static_cast<u32>(call.windows[0][4 * w + 3]) << 24;
    EXPECT_EQ(weights, expected[i]);
  }
  // The worked weights.
  EXPECT_EQ(expected[0], (std::vector<u32>{Bits(1), 0, 0, 0}));
  // The order is P0, P1, M0, M1. At t = 0.5, with t² = 0.25 and t³ = 0.125: 2t³ - 3t² + 1 = 0.5,
  // -2t³ + 3t² = 0.5, t³ - 2t² + t = 0.125 and t³ - t² = -0.125.
  EXPECT_EQ(expected[1], (std::vector<u32>{0, Bits(1), 0, 0}));
  EXPECT_EQ(expected[2], (std::vector<u32>{Bits(0.5f), Bits(0.5f), Bits(0.125f), Bits(-0.125f)}));
}

// A model of the weighted sum (exact in these small binary fractions).
void WeightedSum(Context& c) {
  const auto f = [](u32 a) { return std::bit_cast<float>(Get32(a)); };
  const u32 w = static_cast<u32>(c.gpr[lifted::kT1]);
  const u32 in[4] = {static_cast<u32>(c.gpr[lifted::kA1]), static_cast<u32>(c.gpr[lifted::kA2]),
                     static_cast<u32>(c.gpr[lifted::kA3]), static_cast<u32>(c.gpr[lifted::kT0])};
  const u32 out = static_cast<u32>(c.gpr[lifted::kA0]);
  float sum[3] = {0, 0, 0};
  // Only x, y and z are summed. The fourth word of the output is the fourth weight as it stands,
  // so the inputs' w never reaches the result.
  for (u32 k = 0; k < 4; ++k)
    for (u32 lane = 0; lane < 3; ++lane) sum[lane] += f(in[k] + 4 * lane) * f(w + 4 * k);
  for (u32 lane = 0; lane < 3; ++lane) PutF32(out + 4 * lane, sum[lane]);
  Put32(out + 12, Get32(w + 12));
}

TEST(Hermite, WorkedSegmentsThroughTheWeightedSum) {
  GuestTable table;
  AddGameRow(table, game::kHermite126E10);
  table.Register();
  const auto put = [](u32 a, float x, float y, float z, float w) {
    PutF32(a, x);
    PutF32(a + 4, y);
    PutF32(a + 8, z);
    PutF32(a + 12, w);
  };
  // The w of 9 in all four inputs would show up in the output if the sum took in the fourth lane.
  put(kP0, 1, 2, 4, 9);
  put(kP1, 3, -2, 8, 9);
  put(kM0, 8, 0, -16, 9);
  put(kM1, 0, 8, 16, 9);
  // At t = 0.5 the x lane is 1 × 0.5 + 3 × 0.5 + 8 × 0.125 + 0 × -0.125 = 3. The last number of
  // each row is the M1 weight: 0 at both ends and -0.125 in the middle.
  struct Case {
    float t;
    std::vector<float> out;
  } cases[] = {
      {0.0f, {1, 2, 4, 0}},
      {1.0f, {3, -2, 8, 0}},
      {0.5f, {0.5f + 1.5f + 1.0f, 1.0f - 1.0f - 1.0f, 2.0f + 4.0f - 2.0f - 2.0f, -0.125f}},
  };
  for (const Case& k : cases) {
    StandIns stand_ins;
    stand_ins.Add(game::kWeightedSum, WeightedSum);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, kP0, kP1, kM0, kM1});
    SetFloatArg(ctx, 0, k.t);
    CallGuest(ctx, game::kHermite126E10);
    std::vector<float> got;
    for (u32 i = 0; i < 4; ++i) got.push_back(GetF32(kOut + 4 * i));
    EXPECT_EQ(got, k.out) << k.t;
  }
}

}  // namespace
