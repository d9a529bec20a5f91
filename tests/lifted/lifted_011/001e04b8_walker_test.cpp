// The body part tree pose walker of the second machine model (0x1e1a50 of
// generated/guest/lifted_011/001e04b8.cpp) with recording stand-ins for the matrix routines: the
// pre-order numbering and the output entries, parents of children and siblings, the parts without
// geometry, the angle wrap, the tilt of parts 13 and 17, and the guard of the 50-entry array; and
// the walk with the real matrix routines against an independent numpy float32 model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e04b8_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace model;

constexpr u32 kMachine = 0x01500000;  // the parent matrix of the root

u32 Entry(u32 n) { return kRecord + 0x90 + 64 * n; }

// Stand-ins for every callee; the Hermite curve answers P0 (its value at t = 0.0).
void StandInsForWalker(StandIns& s) {
  s.Add(game::kHermite, [](Context& c) {
    for (u32 k = 0; k < 16; k += 4)
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + k, Get32(static_cast<u32>(c.gpr[lifted::kA1]) + k));
  });
  for (const u32 a : {game::kCopyMatrix, game::kIdentity, game::kRotateX, game::kRotateY, game::kRotZ, game::kTranslate,
                      game::kMatrixProduct})
    s.Add(a);
}

// Key frames at kBodyData + keys: frame 0 angles and position, frame 1 different.
void LayKeys(u32 keys, std::vector<float> angles, std::vector<float> position) {
  const u32 s = kBodyData + keys;
  Poison(s, 256, 0x3F);
  PutVec(s + 0x10, {position[0], position[1], position[2], 1.0f});
  PutVec(s + 0x40, {angles[0], angles[1], angles[2], 0.0f});
}

void LayBounds() {
  PutF32(0x0043FDAC, 3.5f);
  PutF32(0x0043FDB0, 6.25f);
  PutF32(0x0043FDB4, -3.5f);
  PutF32(0x0043FDB8, 0.75f);
}

TEST(BodyWalker, NumbersInPreOrderAndHandsEachPartItsParent) {
  Rows rows({game::kWalker});
  StandIns stand_ins;
  StandInsForWalker(stand_ins);
  LayMachineData();
  LayBounds();
  // root (0) > A (1, no geometry) > B (2); C (3), A's sibling.
  LayTree(kBodyData, {{0, 0x1000, 0}, {0xFFFF, 0x7777, 1}, {0, 0x1100, 2}, {0, 0x1200, 1}});
  LayKeys(0x1000, {1.0f, 4.0f, -4.0f}, {1.0f, 2.0f, 3.0f});
  LayKeys(0x1100, {3.5f, -3.5f, 10.0f}, {4.0f, 5.0f, 6.0f});
  LayKeys(0x1200, {0.0f, -10.0f, 0.25f}, {7.0f, 8.0f, 9.0f});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kBodyData + 16, kMachine, kRecord});
  CallGuest(ctx, game::kWalker);
  EXPECT_EQ(Get32(kRecord + 0x2438), 4u);
  // The products: entry, parent, local matrix.
  const auto& products = stand_ins.Calls(game::kMatrixProduct);
  ASSERT_EQ(products.size(), 3u);
  EXPECT_EQ(Args(products[0], 2), (std::vector<u64>{Entry(0), kMachine}));
  EXPECT_EQ(Args(products[1], 2), (std::vector<u64>{Entry(2), Entry(1)})) << "B under A's copy";
  EXPECT_EQ(Args(products[2], 2), (std::vector<u64>{Entry(3), Entry(0)})) << "C under the root, A's parent";
  ASSERT_EQ(stand_ins.Calls(game::kCopyMatrix).size(), 1u);
  EXPECT_EQ(Args(stand_ins.Calls(game::kCopyMatrix)[0], 2), (std::vector<u64>{Entry(1), Entry(0)}));
  // The angles each rotation got, wrapped once against U, P, L; the key frames of A not read.
  std::vector<float> x, y, z;
  for (const RecordedCall& c : stand_ins.Calls(game::kRotateX)) x.push_back(Float(c.fpr[0]));
  for (const RecordedCall& c : stand_ins.Calls(game::kRotateY)) y.push_back(Float(c.fpr[0]));
  for (const RecordedCall& c : stand_ins.Calls(game::kRotZ)) z.push_back(Float(c.fpr[0]));
  EXPECT_EQ(x, (std::vector<float>{1.0f, 3.5f, 0.0f}));
  EXPECT_EQ(y, (std::vector<float>{-2.25f, -3.5f, -3.75f}));
  EXPECT_EQ(z, (std::vector<float>{2.25f, 3.75f, 0.25f}));
  // Hermite arguments: frame 0 and 1 angles, leaving and arriving tangents, t = 0.0; then the
  // position's.
  const auto& curves = stand_ins.Calls(game::kHermite);
  ASSERT_EQ(curves.size(), 6u);
  const u32 s = kBodyData + 0x1000;
  EXPECT_EQ(Args(curves[0], 5).back(), s + 0xD0);
  EXPECT_EQ((std::vector<u64>{curves[0].Arg(1), curves[0].Arg(2), curves[0].Arg(3)}),
            (std::vector<u64>{s + 0x40, s + 0xC0, s + 0x60}));
  EXPECT_EQ((std::vector<u64>{curves[1].Arg(1), curves[1].Arg(2), curves[1].Arg(3), curves[1].Arg(4)}),
            (std::vector<u64>{s + 0x10, s + 0x90, s + 0x30, s + 0xA0}));
  for (const RecordedCall& c : curves) EXPECT_EQ(c.fpr[0], 0u);
  // Each posed part: identity, X, Y, Z on the local matrix, then translation by the position.
  const auto& moves = stand_ins.Calls(game::kTranslate);
  ASSERT_EQ(moves.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const u64 local = stand_ins.Calls(game::kIdentity)[i].Arg(0);
    EXPECT_EQ(Args(moves[i], 2), (std::vector<u64>{local, local}));
    EXPECT_EQ(products[i].Arg(2), local);
    EXPECT_EQ(GetVec(static_cast<u32>(moves[i].Arg(2))).size(), 4u);
  }
  std::vector<u32> order;
  for (const u32 a : stand_ins.Order()) {
    if (a != game::kHermite) order.push_back(a);
  }
  const std::vector<u32> posed = {game::kIdentity, game::kRotateX,   game::kRotateY,
                                  game::kRotZ,     game::kTranslate, game::kMatrixProduct};
  std::vector<u32> expected = posed;
  expected.push_back(game::kCopyMatrix);
  expected.insert(expected.end(), posed.begin(), posed.end());
  expected.insert(expected.end(), posed.begin(), posed.end());
  EXPECT_EQ(order, expected);
}

TEST(BodyWalker, TiltsParts13And17OnlyWhenTheSwitchIs1) {
  Rows rows({game::kWalker});
  struct Case {
    u8 tilt_switch;
    u16 geometry17;
    std::vector<u32> tilted;  // part indexes whose X rotation list gets the tilt angle
  } cases[] = {{1, 0, {13, 17}}, {1, 0xFFFF, {13}}, {2, 0, {}}, {0, 0, {}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.tilt_switch));
    StandIns stand_ins;
    StandInsForWalker(stand_ins);
    LayMachineData();
    LayBounds();
    Put8(game::kMenuDataBlock0 + 0x8628, k.tilt_switch);
    std::vector<Part> parts(20, Part{0, 0x1000, 0});
    parts[17].geometry = k.geometry17;
    LayTree(kBodyData, parts);
    LayKeys(0x1000, {0.5f, 0.5f, 0.5f}, {0, 0, 0});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBodyData + 16, kMachine});
    CallGuest(ctx, game::kWalker);
    std::vector<u32> tilted;
    u32 part = 0;
    const auto& x = stand_ins.Calls(game::kRotateX);
    for (size_t i = 0; i < x.size(); ++i) {
      if (Float(x[i].fpr[0]) == 0.75f) tilted.push_back(part - 1);
      else ++part;
      if (part == 17 && k.geometry17 == 0xFFFF) ++part;
    }
    EXPECT_EQ(tilted, k.tilted);
    EXPECT_EQ(Get32(kRecord + 0x2438), 20u);
    // The tilt comes after Z and before the translation.
    for (size_t i = 0; i + 1 < stand_ins.Order().size(); ++i) {
      if (stand_ins.Order()[i] == game::kRotZ) {
        const u32 next = stand_ins.Order()[i + 1];
        EXPECT_TRUE(next == game::kHermite) << "the position follows Z";
      }
    }
  }
}

TEST(BodyWalker, PartsPastFiftyAreCountedButNotWritten) {
  Rows rows({game::kWalker});
  StandIns stand_ins;
  StandInsForWalker(stand_ins);
  LayMachineData();
  LayBounds();
  // 51 siblings, the last with a child.
  std::vector<Part> parts(51, Part{0xFFFF, 0, 0});
  parts.push_back({0xFFFF, 0, 0});
  parts.push_back({0, 0x1000, 1});
  LayTree(kBodyData, parts);
  LayKeys(0x1000, {0, 0, 0}, {0, 0, 0});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kBodyData + 16, kMachine});
  CallGuest(ctx, game::kWalker);
  EXPECT_EQ(Get32(kRecord + 0x2438), 53u);
  EXPECT_EQ(stand_ins.Calls(game::kCopyMatrix).size(), 50u);
  EXPECT_TRUE(stand_ins.Calls(game::kMatrixProduct).empty()) << "the child of part 51 lies past the array too";
  for (const RecordedCall& c : stand_ins.Calls(game::kCopyMatrix)) EXPECT_LT(c.Arg(0), u64{Entry(50)});
}


std::string Hex(float f) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", Bits(f));
  return text;
}

TEST(BodyWalker, MatricesOfARealWalkMatchAFloat32Model) {
  gslib::UseEveryRow();
  StandIns stand_ins;
  // The Hermite curve is not translated yet: it answers its value at t = 0.0, P0.
  stand_ins.Add(game::kHermite, [](Context& c) {
    for (u32 k = 0; k < 16; k += 4)
      Put32(static_cast<u32>(c.gpr[lifted::kA0]) + k, Get32(static_cast<u32>(c.gpr[lifted::kA1]) + k));
  });
  for (const u8 tilt_switch : {u8{1}, u8{0}}) {
    SCOPED_TRACE(static_cast<int>(tilt_switch));
    LayMachineData();
    Put8(game::kMenuDataBlock0 + 0x8628, tilt_switch);
    const float u = 3.14159274f, period = 6.28318548f, lower = -3.14159274f, tilt = 0.3f;
    PutF32(0x0043FDAC, u);
    PutF32(0x0043FDB0, period);
    PutF32(0x0043FDB4, lower);
    PutF32(0x0043FDB8, tilt);
    PutVec(game::kCoefficients, {1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6});  // the sine's coefficients
    const std::vector<float> machine = {0.8f, 0, -0.6f, 0, 0, 1, 0, 0, 0.6f, 0, 0.8f, 0, 1, 2, 3, 1};
    for (u32 k = 0; k < 16; ++k) PutF32(kMachine + 4 * k, machine[k]);
    // 20 parts at depths making children and siblings, parts 5 and 11 without geometry.
    const u32 depths[20] = {0, 1, 2, 2, 3, 1, 2, 2, 1, 2, 3, 3, 4, 2, 3, 1, 2, 2, 3, 0};
    std::vector<Part> parts;
    std::string input = "M";
    for (const float m : machine) input += " " + Hex(m);
    input += "\\nB " + Hex(u) + " " + Hex(period) + " " + Hex(lower) + " " + Hex(tilt) + " " +
             std::to_string(tilt_switch) + "\\n";
    for (u32 i = 0; i < 20; ++i) {
      const bool geometry = i != 5 && i != 11;
      const u32 keys = 0x2000 + 0x100 * i;
      parts.push_back({static_cast<u16>(geometry ? 1 : 0xFFFF), keys, depths[i]});
      // Angles kept 0.3 and more from 0 and from a half turn: near there the library's sine
      // polynomial with these Taylor coefficients passes 1.0, and its cosine (a square root of
      // 1 - s^2) loses its precision. Some of them lie outside the wrap bounds.
      const float fi = static_cast<float>(i);
      const float a[3] = {(i % 2 ? -1.0f : 1.0f) * (0.3f + 0.13f * fi), i % 2 ? -(0.4f + 0.12f * fi) : 3.5f + 0.1f * fi,
                          i % 3 == 0 ? -3.5f + 0.01f * fi : 0.7f + 0.05f * fi};
      const float v[3] = {0.5f * static_cast<float>(i), -1.25f, 2.0f + static_cast<float>(i % 4)};
      LayKeys(keys, {a[0], a[1], a[2]}, {v[0], v[1], v[2]});
      input += "P " + std::to_string(depths[i]) + " " + (geometry ? "1" : "0");
      for (const float f : a) input += " " + Hex(f);
      for (const float f : v) input += " " + Hex(f);
      input += "\\n";
    }
    input += "E\\n";
    LayTree(kBodyData, parts);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBodyData + 16, kMachine, kRecord});
    CallGuest(ctx, game::kWalker);
    EXPECT_EQ(Get32(kRecord + 0x2438), 20u);
    const auto rows =
        ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001e04b8_walker_model.py", input);
    ASSERT_EQ(rows.size(), 20u);
    for (u32 i = 0; i < 20; ++i) {
      ASSERT_EQ(rows[i].size(), 16u);
      for (u32 k = 0; k < 16; ++k) {
        const float want = Float(rows[i][k]), got = GetF32(Entry(i) + 4 * k);
        // The library's sine polynomial and EE rounding against numpy's float32: a few 1e-6
        // apart, while a wrong order, sign or parent shows at 1e-2 and more.
        EXPECT_NEAR(got, want, 5e-5f + 2e-5f * std::fabs(want)) << "part " << i << " word " << k;
      }
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
