// The triangle-normal routine of the machine's ground plane (generated/guest/lifted_003/
// 00143670.cpp): with the game's own vector difference, cross product and normalisation it leaves
// the unit normal of (C - B) x (B - A) with w = 0.0, whose sign follows the winding; with
// recording stand-ins it hands the two edge vectors, built in its frame's first 32 bytes, to the
// cross product in that order and normalises the result in place. Each case names the points.
#include <gtest/gtest.h>

#include <string>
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

constexpr u32 kNormal = 0x001442A0;
constexpr u32 kFixture = 0x01C10000;
constexpr u32 kN = kFixture, kA = kFixture + 0x10, kB = kFixture + 0x20, kC = kFixture + 0x30;

struct Case {
  std::string name;
  std::vector<float> a, b, c;  // x, y, z (w 1.0)
  std::vector<float> n;        // the unit normal's x, y, z
  float tolerance = 0.0f;
};

void PutPoints(const Case& k) {
  PutVec(kN, {9.0f, 9.0f, 9.0f, 9.0f});
  PutVec(kA, {k.a[0], k.a[1], k.a[2], 1.0f});
  PutVec(kB, {k.b[0], k.b[1], k.b[2], 1.0f});
  PutVec(kC, {k.c[0], k.c[1], k.c[2], 1.0f});
}

TEST(TriangleNormal, TheUnitNormalOfTheTwoEdgesWithItsWinding) {
  const std::vector<Case> cases = {
      {"a unit right angle", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, -1}},
      {"the same triangle wound the other way", {1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 1}},
      {"long edges away from the origin", {5, 7, -3}, {9, 7, -3}, {9, 7, -1}, {0, 1, 0}},
      {"a slanted plane", {0, 0, 0}, {2, 0, 0}, {2, 2, 2}, {0, 0.70710678f, -0.70710678f}, 1e-6f},
      {"three points on one line give a zero normal", {0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {0, 0, 0}},
  };
  {
    Rows rows({kNormal, game::kVectorSub, game::kCross, game::kNorm});
    for (const Case& k : cases) {
      SCOPED_TRACE(k.name);
      PutPoints(k);
      MemorySnapshot points({{kA, 0x30}});
      Call(kNormal, {kN, kA, kB, kC});
      const std::vector<float> n = GetVec(kN);
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(n[i], k.n[i], k.tolerance) << "lane " << i;
      EXPECT_EQ(Bits(n[3]), 0u) << "w = +0.0";
      EXPECT_EQ(points.Describe(), "") << "the points are only read";
    }
  }
  Rows rows({kNormal});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name + ", stood in for");
    PutPoints(k);
    StandIns s;
    for (const u32 a : {game::kVectorSub, game::kCross, game::kNorm}) s.Add(a);
    Call(kNormal, {kN, kA, kB, kC});
    ASSERT_TRUE(CallsAre(s, {game::kVectorSub, game::kVectorSub, game::kCross, game::kNorm}));
    // The frame is 112 bytes, the edges at its offsets 0 and 16.
    const u32 e1 = kTestSp - 112, e2 = e1 + 16;
    const auto args = [](const RecordedCall& call) {
      return std::vector<u32>{static_cast<u32>(call.Arg(0)), static_cast<u32>(call.Arg(1)),
                              static_cast<u32>(call.Arg(2))};
    };
    EXPECT_EQ(args(s.Calls(game::kVectorSub)[0]), (std::vector<u32>{e1, kB, kA})) << "E1 = B - A";
    EXPECT_EQ(args(s.Calls(game::kVectorSub)[1]), (std::vector<u32>{e2, kC, kB})) << "E2 = C - B";
    EXPECT_EQ(args(s.Calls(game::kCross)[0]), (std::vector<u32>{kN, e2, e1})) << "N = E2 x E1";
    EXPECT_EQ(static_cast<u32>(s.Calls(game::kNorm)[0].Arg(0)), kN);
    EXPECT_EQ(static_cast<u32>(s.Calls(game::kNorm)[0].Arg(1)), kN);
  }
}

}  // namespace
