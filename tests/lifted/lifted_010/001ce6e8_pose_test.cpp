// The cubic Hermite curve and the pose of the machine's part tree at their interfaces: the curve's
// weights and results at t = 0, 1 and 0.5 through the real weighted sum; the pose's pre-order slot
// numbering, parent copies and translations through the real matrix routines (rotations by 0
// standing in, exact), and a tree with angles, one of them wrapped, through every real routine
// against the numpy float32 model of 001ce6e8_pose_model.py; and, with stand-ins, the angle wrap,
// the fixed pose and the extra rotation of the mode byte, the call order, the frame's vectors and
// the count.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

// ---- the curve ----

TEST(Hermite, WeightsAndValuesAtTheSegmentEndsAndMiddle) {
  Rows rows({game::kHermite, game::kWeightedSum});
  struct Case {
    float t;
    std::array<float, 4> expected;
  };
  // P0 (2, 4, 8), P1 (6, 2, -4), T0 (8, 16, -8), T1 (16, -8, 8); at 0.5 the weights are
  // (0.5, 0.5, 0.125, -0.125): 0.5 P0 + 0.5 P1 + 0.125 T0 - 0.125 T1.
  for (const Case& k : {Case{0.0f, {2, 4, 8, 0}}, Case{1.0f, {6, 2, -4, 0}}, Case{0.5f, {3, 6, 0, -0.125f}}}) {
    SCOPED_TRACE(k.t);
    FixtureHeap heap;
    const u32 out = heap.Alloc(16), p0 = heap.Alloc(16), p1 = heap.Alloc(16), t0 = heap.Alloc(16), t1 = heap.Alloc(16);
    PutVec(out, 99, 99, 99, 99);
    PutVec(p0, 2, 4, 8, 77);
    PutVec(p1, 6, 2, -4, 77);
    PutVec(t0, 8, 16, -8, 77);
    PutVec(t1, 16, -8, 8, 77);
    Call(game::kHermite, {out, p0, p1, t0, t1}, Returns::kNothing, {k.t});
    const std::vector<float> got = GetVec(out);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(got[i], k.expected[i]) << i;
    }
  }
}

TEST(Hermite, HandsTheWeightVectorFromItsFrameToTheWeightedSum) {
  Rows rows({game::kHermite});
  StandIns s;
  s.Add(game::kWeightedSum);
  s.Capture(game::kWeightedSum, {StandIns::AtRegister(lifted::kT1, 16)});
  const CallResult r = Call(game::kHermite, {0x100, 0x110, 0x120, 0x130, 0x140}, Returns::kNothing, {0.5f});
  ASSERT_EQ(s.Calls(game::kWeightedSum).size(), 1u);
  const RecordedCall& call = s.Calls(game::kWeightedSum)[0];
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(call.Arg(i), 0x100u + 0x10u * i);
  }
  EXPECT_EQ(call.Arg(5), static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 32);
  EXPECT_EQ(call.Ra(), game::kHermite + 16);
  const std::vector<u8>& w = call.windows[0];
  const float expected[4] = {0.5f, 0.5f, 0.125f, -0.125f};
  for (int i = 0; i < 4; ++i) {
    u32 bits = 0;
    for (int b = 0; b < 4; ++b) bits |= static_cast<u32>(w[4 * i + b]) << (8 * b);
    EXPECT_EQ(Float(bits), expected[i]) << i;
  }
}

// ---- the pose ----

struct Tree {
  u32 panel = 0, data = 0, block = 0;
};

constexpr u32 kPanelSize = 15808, kDataSize = 0xA500;

// A block of nodes at block + 16 + 64 j; keys at block + 0x800 + 256 j.
struct NodeSpec {
  bool plain;          // u16 +4 = 0xFFFF
  int child, sibling;  // node indices, -1 = none
  std::array<float, 3> position, angles;
};

Tree LayTree(FixtureHeap& heap, const std::vector<NodeSpec>& nodes) {
  Tree t;
  t.panel = heap.Alloc(kPanelSize);
  Poison(t.panel, kPanelSize, 0xCD);
  t.data = heap.Alloc(kDataSize);
  Poison(t.data, kDataSize, 0x5A);
  t.block = heap.Alloc(0x2000);
  Poison(t.block, 0x2000, 0x3C);
  Put32(game::kPanelWord, t.panel);
  Put32(game::kDataWord, t.data);
  Put32(t.data + 0xA364, t.block);
  Put32(t.panel + 15732, 0);
  for (size_t j = 0; j < nodes.size(); ++j) {
    const NodeSpec& n = nodes[j];
    const u32 node = t.block + 16 + 64 * static_cast<u32>(j);
    const u32 key = 0x800 + 256 * static_cast<u32>(j);
    Put16(node + 4, n.plain ? 0xFFFF : 1);
    Put32(node + 48, key);
    Put32(node + 56, n.child < 0 ? 0 : 16 + 64 * static_cast<u32>(n.child));
    Put32(node + 60, n.sibling < 0 ? 0 : 16 + 64 * static_cast<u32>(n.sibling));
    PutVec(t.block + key + 16, n.position[0], n.position[1], n.position[2], 1);
    PutVec(t.block + key + 64, n.angles[0], n.angles[1], n.angles[2], 0);
    // Key 1 and every tangent differ: at t = 0 they must not show.
    for (u32 o : {32u, 48u, 80u, 96u, 128u + 16u, 128u + 32u, 128u + 64u, 128u + 80u})
      PutVec(t.block + key + o, 7, -5, 3, 2);
  }
  return t;
}

// A translation matrix (identity rotation) as 16 floats.
std::array<float, 16> Translation(float x, float y, float z) {
  return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

void ExpectMatrix(u32 at, const std::array<float, 16>& m) {
  for (u32 i = 0; i < 16; ++i) {
    EXPECT_EQ(GetF32(at + 4 * i), m[i]) << "word " << i;
  }
}

// A root with children c1 and c2, c1 with child g: slots 0 = root, 1 = c1, 2 = g, 3 = c2, the
// count at 4; every world matrix the parent's translation plus the node's position, through the
// real curve, identity, translation, product and copy.
TEST(Pose, NumbersTheNodesInPreOrderThroughTheRealMatrixRoutines) {
  Rows rows({game::kWalkMachine, game::kHermite, game::kWeightedSum, game::kIdentity, game::kTranslate,
             game::kMatrixProduct, game::kCopyMatrix});
  // The rotations by the keys' angles of 0 leave the matrix as it was (their sine table is game
  // data): stand-ins that copy the source.
  StandIns s;
  for (u32 a : {game::kRotateX, game::kRotateY, game::kRotZ}) {
    s.Add(a, [](lifted::Context& c) {
      const u32 out = static_cast<u32>(c.gpr[lifted::kA0]), in = static_cast<u32>(c.gpr[lifted::kA1]);
      EXPECT_EQ(c.fpr[12], 0u);
      PutBytes(out, GetBytes(in, 64));
    });
  }
  FixtureHeap heap;
  const Tree t = LayTree(heap, {
                                   {false, 1, -1, {1, 2, 3}, {0, 0, 0}},    // root
                                   {false, 2, 3, {10, 0, 0}, {0, 0, 0}},    // c1
                                   {false, -1, -1, {0, 20, 0}, {0, 0, 0}},  // g
                                   {true, -1, -1, {0, 0, 30}, {0, 0, 0}},   // c2: plain
                               });
  const u32 base = heap.Alloc(64);
  PutVec(base, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 200, 300, 1});
  Call(game::kWalkMachine, {t.block + 16, base});
  EXPECT_EQ(Get32(t.panel + 15732), 4u);
  ExpectMatrix(t.panel + 6544 + 0, Translation(101, 202, 303));
  ExpectMatrix(t.panel + 6544 + 64, Translation(111, 202, 303));
  ExpectMatrix(t.panel + 6544 + 128, Translation(111, 222, 303));
  ExpectMatrix(t.panel + 6544 + 192, Translation(101, 202, 303));  // the parent's copy
  EXPECT_EQ(Get32(t.panel + 6544 + 256), 0xCDCDCDCDu);
}

// Every routine real, with the sine routine's coefficients (game data) laid as the Taylor terms of
// x^9, x^7, x^5 and x^3: a root, its child with a child and a plain sibling, angles within half a
// turn after the wrap (4.0 above the upper limit, -3.5 below the lower one); the slots against the
// numpy model within the sine polynomial's accuracy.
TEST(Pose, AnglesAndTheWalkAgainstTheNumpyModel) {
  Rows rows({game::kWalkMachine, game::kHermite, game::kWeightedSum, game::kIdentity, game::kRotateX, game::kRotateY,
             game::kRotZ, game::kSineCosine, game::kTranslate, game::kMatrixProduct, game::kCopyMatrix});
  PutVec(game::kCoefficients, 1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6);
  PutF32(game::kAngleHigh, 3.14159f);
  PutF32(game::kAngleWrap, 6.28318f);
  PutF32(game::kAngleLow, -3.14159f);
  struct Spec {
    bool plain;
    int child, sibling;
    float px, py, pz, ax, ay, az;
  };
  const std::vector<Spec> specs = {
      {false, 1, -1, 1, 2, 3, 0.5f, -0.25f, 1.0f},
      {false, 2, 3, 4, -1, 0.5f, 4.0f, 0.3f, -0.7f},
      {false, -1, -1, 0, 2, -3, -0.1f, 2.5f, -3.5f},
      {true, -1, -1, 9, 9, 9, 1, 1, 1},
  };
  FixtureHeap heap;
  std::vector<NodeSpec> nodes;
  for (const Spec& n : specs) nodes.push_back({n.plain, n.child, n.sibling, {n.px, n.py, n.pz}, {n.ax, n.ay, n.az}});
  const Tree t = LayTree(heap, nodes);
  const std::array<float, 16> base = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
  const u32 parent = heap.Alloc(64);
  for (u32 i = 0; i < 16; ++i) PutF32(parent + 4 * i, base[i]);
  Call(game::kWalkMachine, {t.block + 16, parent});
  EXPECT_EQ(Get32(t.panel + 15732), 4u);

  std::string input = "base";
  for (float v : base) input += " " + std::to_string(v);
  input += "\\nwrap 3.14159 6.28318 -3.14159\\n";
  for (const Spec& n : specs) {
    input +=
        "node " + std::string(n.plain ? "1" : "0") + " " + std::to_string(n.child) + " " + std::to_string(n.sibling);
    for (float v : {n.px, n.py, n.pz, n.ax, n.ay, n.az}) input += " " + std::to_string(v);
    input += "\\n";
  }
  input += "go\\n";
  const std::vector<std::vector<u32>> model =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001ce6e8_pose_model.py", input);
  ASSERT_EQ(model.size(), 4u);
  for (u32 slot = 0; slot < 4; ++slot) {
    ASSERT_EQ(model[slot].size(), 16u);
    for (u32 i = 0; i < 16; ++i) {
      const float got = GetF32(t.panel + 6544 + 64 * slot + 4 * i), want = Float(model[slot][i]);
      EXPECT_NEAR(got, want, 2e-4f * (1 + std::fabs(want))) << "slot " << slot << " word " << i;
    }
  }
  // The plain sibling of the root's child takes an exact copy of the root's world matrix.
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(Get32(t.panel + 6544 + 192 + 4 * i), Get32(t.panel + 6544 + 4 * i)) << i;
}

// Stand-ins: the angles the curve gives are wrapped once, strictly, each axis on its own, then
// rotated X, Y, Z; the extra rotation of slot 17 under mode 1 comes after Z, before the
// translation; the product has a0 = slot, a1 = parent, a2 = the local matrix.
struct PoseCase {
  u8 mode;
  u32 count;
  bool plain;
  std::vector<u32> calls;
};

TEST(Pose, CallsAndArgumentsByModeAndSlot) {
  const std::vector<u32> posed = {game::kHermite, game::kIdentity, game::kRotateX,   game::kRotateY,
                                  game::kRotZ,    game::kHermite,  game::kTranslate, game::kMatrixProduct};
  const std::vector<u32> extra = {game::kHermite, game::kIdentity, game::kRotateX,   game::kRotateY, game::kRotZ,
                                  game::kHermite, game::kRotateX,  game::kTranslate, game::kMatrixProduct};
  const std::vector<u32> fixed = {game::kIdentity, game::kRotate, game::kTranslate, game::kCopyMatrix};
  // clang-format off
  const std::vector<PoseCase> cases = {
      {0, 0, false, posed},  {0, 14, false, posed}, {1, 14, true, fixed},        {1, 16, false, fixed},
      {1, 20, false, fixed}, {1, 17, false, extra}, {1, 13, false, extra},       {1, 12, false, posed},
      {1, 21, false, posed}, {2, 17, false, posed}, {0, 5, true, {game::kCopyMatrix}},
      {1, 17, true, {game::kCopyMatrix}},
  };
  // clang-format on
  for (const PoseCase& k : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << int{k.mode} << " slot " << k.count);
    Rows rows({game::kWalkMachine});
    StandIns s;
    FixtureHeap heap;
    const Tree t = LayTree(heap, {{k.plain, -1, -1, {1, 2, 3}, {0, 0, 0}}});
    Put32(t.panel + 15732, k.count);
    Put8(game::kModeByte, k.mode);
    PutF32(game::kExtraAngle, 0.25f);
    PutF32(game::kAngleHigh, 3.0f);
    PutF32(game::kAngleWrap, 6.0f);
    PutF32(game::kAngleLow, -3.0f);
    int hermite = 0;
    s.Add(game::kHermite, [&](lifted::Context& c) {
      // The angles first: x above the limit (reduced once, still above), y equal to the upper
      // limit, z below the lower one.
      const u32 out = static_cast<u32>(c.gpr[lifted::kA0]);
      if (hermite++ == 0)
        PutVec(out, 10.0f, 3.0f, -4.0f, 0.0f);
      else
        PutVec(out, 5, 6, 7, 0);
    });
    for (u32 a : {game::kIdentity, game::kRotate, game::kTranslate, game::kCopyMatrix, game::kRotateX, game::kRotateY,
                  game::kRotZ, game::kMatrixProduct})
      s.Add(a);
    const u32 parent = heap.Alloc(64);
    const CallResult r = Call(game::kWalkMachine, {t.block + 16, parent});
    const u32 sp = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 224;
    auto order = s.Order();
    EXPECT_EQ(order, k.calls);
    EXPECT_EQ(Get32(t.panel + 15732), k.count + 1);
    const u32 slot = t.panel + 6544 + 64 * k.count;
    if (k.calls == fixed) {
      EXPECT_EQ(s.Calls(game::kRotate)[0].Arg(2), t.data + 0x8430);
      EXPECT_EQ(s.Calls(game::kTranslate)[0].Arg(2), t.data + 0x8440);
      EXPECT_EQ(s.Calls(game::kCopyMatrix)[0].Arg(0), slot);
      EXPECT_EQ(s.Calls(game::kCopyMatrix)[0].Arg(1), sp);
    } else if (k.calls.size() == 1) {
      EXPECT_EQ(s.Calls(game::kCopyMatrix)[0].Arg(0), slot);
      EXPECT_EQ(s.Calls(game::kCopyMatrix)[0].Arg(1), parent);
    } else {
      const u32 key = t.block + 0x800;
      const RecordedCall& a = s.Calls(game::kHermite)[0];
      EXPECT_EQ(a.Arg(0), sp + 64);
      EXPECT_EQ(a.Arg(1), key + 64);
      EXPECT_EQ(a.Arg(2), key + 192);
      EXPECT_EQ(a.Arg(3), key + 96);
      EXPECT_EQ(a.Arg(4), key + 208);
      EXPECT_EQ(a.fpr[0], 0u);
      const RecordedCall& p = s.Calls(game::kHermite)[1];
      EXPECT_EQ(p.Arg(0), sp + 80);
      EXPECT_EQ(p.Arg(1), key + 16);
      EXPECT_EQ(p.Arg(2), key + 144);
      EXPECT_EQ(p.Arg(3), key + 48);
      EXPECT_EQ(p.Arg(4), key + 160);
      EXPECT_EQ(Float(s.Calls(game::kRotateX)[0].fpr[0]), 4.0f);
      EXPECT_EQ(Float(s.Calls(game::kRotateY)[0].fpr[0]), 3.0f);
      EXPECT_EQ(Float(s.Calls(game::kRotZ)[0].fpr[0]), 2.0f);
      if (k.calls == extra) {
        EXPECT_EQ(Float(s.Calls(game::kRotateX)[1].fpr[0]), 0.25f);
      }
      for (u32 rot : {game::kRotateX, game::kRotateY, game::kRotZ}) {
        EXPECT_EQ(s.Calls(rot)[0].Arg(0), sp);
        EXPECT_EQ(s.Calls(rot)[0].Arg(1), sp);
      }
      EXPECT_EQ(s.Calls(game::kTranslate)[0].Arg(2), sp + 80);
      const RecordedCall& m = s.Calls(game::kMatrixProduct)[0];
      EXPECT_EQ(m.Arg(0), slot);
      EXPECT_EQ(m.Arg(1), parent);
      EXPECT_EQ(m.Arg(2), sp);
    }
  }
}

// The child gets this node's slot as parent, the sibling the node's own parent; the count goes on
// from the caller's value.
TEST(Pose, ChildTakesTheSlotAndSiblingTheParent) {
  Rows rows({game::kWalkMachine});
  StandIns s;
  FixtureHeap heap;
  const Tree t = LayTree(heap, {{true, 1, 2, {0, 0, 0}, {0, 0, 0}}, {true, -1, -1, {}, {}}, {true, -1, -1, {}, {}}});
  Put32(t.panel + 15732, 5);
  s.Add(game::kCopyMatrix);
  const u32 parent = heap.Alloc(64);
  Call(game::kWalkMachine, {t.block + 16, parent});
  ASSERT_EQ(s.Calls(game::kCopyMatrix).size(), 3u);
  const u32 slot5 = t.panel + 6544 + 64 * 5;
  EXPECT_EQ(s.Calls(game::kCopyMatrix)[0].Arg(1), parent);
  EXPECT_EQ(s.Calls(game::kCopyMatrix)[1].Arg(0), slot5 + 64);
  EXPECT_EQ(s.Calls(game::kCopyMatrix)[1].Arg(1), slot5);
  EXPECT_EQ(s.Calls(game::kCopyMatrix)[2].Arg(0), slot5 + 128);
  EXPECT_EQ(s.Calls(game::kCopyMatrix)[2].Arg(1), parent);
  EXPECT_EQ(Get32(t.panel + 15732), 8u);
}

}  // namespace
}  // namespace zo2zori::testing
