// Tests of the part-tree walk of the submenu preview (generated/guest/lifted_016/0023bc40.cpp)
// over fixture part trees, with the finished VU0 matrix routines, the identity and the matrix copy
// as real callees and a stand-in of the Hermite curve (its slice is not built) that evaluates the
// curve's formula; the matrices against an independent numpy model (0023bc40_parts_model.py), to
// the precision of the library's sine and cosine.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kModel = 0x01C00000, kOut = 0x01C80000, kParent = 0x01C90000;
constexpr float kHigh = 3.14159274f, kPeriod = 6.28318548f, kLow = -3.14159274f, kExtra = 0.5f;

struct Part {
  bool no_transform;
  float ax, ay, az, tx, ty, tz;
  int child, sibling;
};

class PartWalk : public testing::Test {
 protected:
  void SetUp() override {
    PutVec(0x00440098, {kHigh, kPeriod, kLow, kExtra});
    // The VU0 library's sine coefficients (x^9, x^7, x^5, x^3), game data: the Taylor terms.
    PutVec(game::kCoefficients, {1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6});
    stand_ins_.Add(game::kHermite, [](Context& c) {
      const float t = Float(c.fpr[12]);
      const float h00 = 2 * t * t * t - 3 * t * t + 1, h01 = -2 * t * t * t + 3 * t * t;
      const float h10 = t * t * t - 2 * t * t + t, h11 = t * t * t - t * t;
      const auto p0 = GetVec(static_cast<u32>(c.gpr[lifted::kA1])), p1 = GetVec(static_cast<u32>(c.gpr[lifted::kA2]));
      const auto t0 = GetVec(static_cast<u32>(c.gpr[lifted::kA3])), t1 = GetVec(static_cast<u32>(c.gpr[lifted::kT0]));
      for (u32 i = 0; i < 3; ++i) {
        Put32(static_cast<u32>(c.gpr[lifted::kA0]) + 4 * i,
              Bits(p0[i] * h00 + p1[i] * h01 + t0[i] * h10 + t1[i] * h11));
      }
    });
    parent_ = {1.0f, 0.5f, 0.0f, 0.0f, -0.25f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.5f, 0.0f, 10.0f, -20.0f, 30.0f, 1.0f};
    for (u32 i = 0; i < 16; ++i) Put32(kParent + 4 * i, Bits(parent_[i]));
  }
  // Lays the parts at 64 + 80 n into the model entry, their keys at 0x1000 + 256 n (key 1 and the
  // tangents filled with values the walk must not use at t = 0).
  void Lay(const std::vector<Part>& parts) {
    for (size_t n = 0; n < parts.size(); ++n) {
      const Part& p = parts[n];
      const u32 part = kModel + 64 + 80 * static_cast<u32>(n), keys = 0x1000 + 256 * static_cast<u32>(n);
      Poison(part, 80, 0x11);
      Put16(part + 4, p.no_transform ? 0xFFFF : static_cast<u16>(n));
      Put32(part + 48, keys);
      Put32(part + 56, p.child < 0 ? 0 : 64 + 80 * static_cast<u32>(p.child));
      Put32(part + 60, p.sibling < 0 ? 0 : 64 + 80 * static_cast<u32>(p.sibling));
      for (u32 q = 0; q < 256; q += 16) PutVec(kModel + keys + q, 7.0f, -9.0f, 11.0f, 13.0f);
      PutVec(kModel + keys + 16, p.tx, p.ty, p.tz, 1.0f);
      PutVec(kModel + keys + 64, p.ax, p.ay, p.az, 0.0f);
    }
  }
  // The walk from part 0 with mode byte t1.
  void Walk(u64 mode) {
    Put32(game::kNodeCounter, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kModel, kModel + 64, kParent, 0xABCD, kOut, mode, static_cast<u64>(-3)});
    CallGuest(ctx, game::kPartWalk);
  }
  std::vector<std::vector<u32>> Model(const std::vector<Part>& parts, int mode) {
    std::ostringstream in;
    in << mode << " " << kExtra << " " << kPeriod << " " << kHigh << " " << kLow << "\\n";
    for (float v : parent_) in << v << " ";
    in << "\\n";
    for (const Part& p : parts) {
      in << (p.no_transform ? 1 : 0) << " " << p.ax << " " << p.ay << " " << p.az << " " << p.tx << " " << p.ty << " "
         << p.tz << " " << p.child << " " << p.sibling << "\\n";
    }
    return HexRows(ModelText(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_016/0023bc40_parts_model.py",
                             in.str()));
  }
  void ExpectSlots(const std::vector<std::vector<u32>>& model) {
    ASSERT_EQ(Get32(game::kNodeCounter), model.size());
    for (size_t n = 0; n < model.size(); ++n) {
      for (u32 i = 0; i < 16; ++i) {
        const float got = Float(Get32(kOut + 64 * static_cast<u32>(n) + 4 * i)), want = Float(model[n][i]);
        // The library takes the cosine as the root of 1 - sin^2, which loses some three decimal
        // places near the axes: the tolerance is that of the library, far below any fault of
        // order, angle or composition.
        EXPECT_NEAR(got, want, 4e-3f * (1.0f + std::fabs(want))) << "slot " << n << " element " << i;
      }
    }
  }
  Rows rows_{game::kPartWalk, 0x001B3BF0, 0x0028A9A8, 0x0028AA50, 0x0028A900,
             0x0028A7B8,      0x0028A570, 0x001ED958, 0x0028A888};
  StandIns stand_ins_;
  std::vector<float> parent_;
};

TEST_F(PartWalk, ChildrenComposeWithTheirParentAndSiblingsWithTheFirstOnesParent) {
  const std::vector<Part> parts = {
      {false, 0.3f, -0.2f, 0.1f, 1.0f, 2.0f, 3.0f, 1, -1},   // 0: root
      {true, 0, 0, 0, 0, 0, 0, 2, 3},                        // 1: no transform, child 2, sibling 3
      {false, 0.0f, 0.7f, 0.0f, -4.0f, 0.5f, 0.0f, -1, -1},  // 2
      {false, 1.0f, 0.0f, -1.2f, 0.0f, 0.0f, 8.0f, 4, 5},    // 3
      {false, 0.2f, 0.2f, 0.2f, 1.0f, 1.0f, 1.0f, -1, -1},   // 4
      {false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1, -1},   // 5
  };
  Lay(parts);
  Poison(kOut, 64 * 8, 0x55);
  Walk(0);
  ExpectSlots(Model(parts, 0));
  EXPECT_EQ(GetBytes(kOut + 64, 64), GetBytes(kOut, 64)) << "a part without transform copies its parent";
  EXPECT_EQ(GetBytes(kOut + 64 * 6, 64), std::vector<u8>(64, 0x55)) << "six slots only";
  // The curve is asked for key 0, key 1 and the tangents as listed, at t = 0.
  const auto& curves = stand_ins_.Calls(game::kHermite);
  ASSERT_EQ(curves.size(), 10u);
  const u32 keys = kModel + 0x1000;
  EXPECT_EQ(std::vector<u64>({curves[0].Arg(1), curves[0].Arg(2), curves[0].Arg(3), curves[0].Arg(4)}),
            (std::vector<u64>{keys + 64, keys + 192, keys + 96, keys + 208}));
  EXPECT_EQ(std::vector<u64>({curves[1].Arg(1), curves[1].Arg(2), curves[1].Arg(3), curves[1].Arg(4)}),
            (std::vector<u64>{keys + 16, keys + 144, keys + 48, keys + 160}));
  EXPECT_EQ(curves[0].fpr[0], 0u);
  EXPECT_EQ(curves[0].Ra(), game::kPartWalk + 24);
  EXPECT_EQ(curves[1].Ra(), game::kPartWalk + 64);
}

// The angles each part's rotations took, read back from its work area (the curve's result, then
// wrapped in place), as the limits say: a limit itself stays, one period at most is taken off.
TEST_F(PartWalk, AnglesWrapOnceOutsideTheLimits) {
  struct Case {
    float angle, wrapped;
  };
  const std::vector<Case> cases = {{kHigh, kHigh},           {kLow, kLow},           {4.0f, 4.0f - kPeriod},
                                   {-4.0f, -4.0f + kPeriod}, {12.0f, 12.0f - kPeriod}, {-12.0f, -12.0f + kPeriod},
                                   {0.5f, 0.5f}};
  std::vector<Part> parts;
  for (size_t i = 0; i < cases.size(); ++i) {
    parts.push_back({false, cases[i].angle, cases[(i + 1) % cases.size()].angle, cases[(i + 2) % cases.size()].angle,
                     0.0f, 0.0f, 0.0f, -1, i + 1 < cases.size() ? static_cast<int>(i + 1) : -1});
  }
  Lay(parts);
  Walk(1);
  const auto& curves = stand_ins_.Calls(game::kHermite);
  ASSERT_EQ(curves.size(), 2 * cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const std::vector<float> angles = GetVec(static_cast<u32>(curves[2 * i].Arg(0)));
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(angles[k], cases[(i + k) % cases.size()].wrapped, 1e-6f) << "part " << i << " angle " << k;
    }
  }
  EXPECT_EQ(Get32(game::kNodeCounter), cases.size());
}

TEST_F(PartWalk, ModeOneTurnsSlotsThirteenAndSeventeenOnly) {
  std::vector<Part> parts = {{false, 0.1f, 0.2f, 0.3f, 5.0f, 0.0f, 0.0f, 1, -1}};
  for (int n = 1; n < 20; ++n) {
    parts.push_back({n == 6, 0.05f * n, -0.03f * n, 0.02f * n, 1.0f * n, 0.0f, -2.0f, -1, n + 1 < 20 ? n + 1 : -1});
  }
  Lay(parts);
  for (const auto& [mode, model_mode] : std::vector<std::pair<u64, int>>{{1, 1}, {0x201, 1}, {2, 2}, {0x101 << 8, 0}}) {
    SCOPED_TRACE(mode);
    Walk(mode);
    ExpectSlots(Model(parts, model_mode));
  }
}

}  // namespace
