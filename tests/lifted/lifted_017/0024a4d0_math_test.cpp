// The three vector approaches of generated/guest/lifted_017/0024a4d0.cpp with the real math
// library (the arc tangent 0x002977B0, the cosine 0x002972B8 and the sine 0x002973C0 of
// generated/guest/lifted_021/002959b8.cpp): the arc tangent's constant tables laid at their
// guest addresses, every angle below pi/4 so that the cosine and sine go straight to their
// kernels (the reduction's tables are not laid). The point must move by the step, or land on the
// target, along the line to it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_021/math_tables.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kVecProp = 0x0024BD08, kVecClamp = 0x0024BFD8;
constexpr u32 kVecAddress[3] = {game::kVecStep, kVecProp, kVecClamp};
constexpr u32 kTarget = 0x00330000, kPoint = 0x00330010;

using math_tables::PutArcTangentTables;

TEST(VectorApproachWithTheMathLibrary, MovesByTheStepAlongTheLine) {
  struct Case {
    int mode;
    std::vector<float> target, point, floats;
    double moved;  // the expected length of the step
    i32 result;
  };
  // Point minus target mostly along +z: yaw and pitch within (-pi/4, pi/4).
  // clang-format off
  const std::vector<Case> cases = {
      {0, {0, 0, 0, 9}, {1, 1, 5, 2}, {0.5f}, 0.5f, 0},
      {0, {10, -4, 2, 9}, {8, -5, 12, 2}, {3.0f}, 3.0f, 0},    // decreasing z, increasing x and y
      {0, {0, 0, 0, 9}, {0, 0, 8, 2}, {2.0f}, 2.0f, 0},         // along z only
      {1, {0, 0, 0, 9}, {3, -2, 12, 2}, {0.25f, 0.5f}, 0.25 * std::sqrt(157.0), 0},  // a quarter of the distance
      {1, {0, 0, 0, 9}, {1, 1, 6, 2}, {0.01f, 1.0f}, 1.0f, 0},  // raised to the minimum
      {2, {0, 0, 0, 9}, {2, 1, 10, 2}, {0.5f, 0.1f, 1.5f}, 1.5f, 0},  // cut to the maximum
      {1, {0, 0, 0, 9}, {1, 1, 6, 2}, {1.5f, 0.1f}, std::sqrt(38.0), 0},  // past the target: onto it
  };
  // clang-format on
  UseGameFunctions();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << k.mode << " point " << k.point[0] << " " << k.point[1] << " "
                                      << k.point[2]);
    PutArcTangentTables();
    Poison(kTarget - 16, 64);
    PutVec(kTarget, {k.target[0], k.target[1], k.target[2], k.target[3]});
    PutVec(kPoint, {k.point[0], k.point[1], k.point[2], k.point[3]});
    const MemorySnapshot snap({{kTarget - 16, 64}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kTarget, kPoint});
    for (size_t f = 0; f < k.floats.size(); ++f) SetFloatArg(ctx, static_cast<int>(f), k.floats[f]);
    EXPECT_EQ(CallGuest(ctx, kVecAddress[k.mode], Returns::kWord).Word(), k.result);
    EXPECT_EQ(snap.ChangesOutside({{kPoint, 12}}), "");
    const std::vector<float> p = GetVec(kPoint);
    double before = 0, after = 0, moved = 0, cross = 0;
    double d[3], m[3];
    for (int i = 0; i < 3; ++i) {
      d[i] = k.point[i] - k.target[i];
      m[i] = p[i] - k.point[i];
      before += d[i] * d[i];
      after += (p[i] - k.target[i]) * (p[i] - k.target[i]);
      moved += m[i] * m[i];
    }
    for (int i = 0; i < 3; ++i) {
      const double c = d[(i + 1) % 3] * m[(i + 2) % 3] - d[(i + 2) % 3] * m[(i + 1) % 3];
      cross += c * c;
    }
    const double want = k.moved;
    EXPECT_NEAR(std::sqrt(moved), want, 2e-5 * std::sqrt(before)) << p[0] << " " << p[1] << " " << p[2];
    EXPECT_NEAR(std::sqrt(before) - std::sqrt(after), want, 2e-5 * std::sqrt(before));
    EXPECT_LT(std::sqrt(cross), 1e-5 * std::sqrt(before) * std::sqrt(moved) + 1e-6) << "along the line";
    EXPECT_EQ(GetF32(kPoint + 12), 2.0f) << "w is left";
  }
}

}  // namespace
}  // namespace zo2zori::testing
