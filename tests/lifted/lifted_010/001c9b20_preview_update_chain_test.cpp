// The machine preview panel's update as a chain with the part-tree walkers run for real: the
// update's pose step, its own pose matrix (identity, rotation by the stepped angles, translation
// by the stepped offset, through the real matrix routines), the machine tree posed from it by the
// real pose walker (curve, rotations, sine, product and copy real) and the attached mounts' walker
// with every mount closed. The update's matrix and every posed slot are checked against the numpy
// float32 model of 001ce6e8_pose_model.py (the update's matrix as the local matrix of a single
// node over the identity, rotated Z, Y, X), the part counter, and the slots past the tree, the
// tree's block and the mount records left alone.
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

constexpr u32 kPanelSize = 0x3DC0, kSetupSize = 0xA500;
constexpr u32 kFrameCount = 0x3D28, kModelEntrySeen = 0x3D70, kPartCounter = 0x3D74, kFirstUpdate = 0x3DA8,
              kShownSlot = 0x3DAE, kSlots = 6544;
constexpr u32 kModelEntry = 0xA364, kAngles = 0x8430, kOffset = 0x8440;

struct Spec {
  bool plain;
  int child, sibling;
  float px, py, pz, ax, ay, az;
};

std::string Line(const Spec& n) {
  std::string s = "node " + std::string(n.plain ? "1" : "0") + " " + std::to_string(n.child) + " " +
                  std::to_string(n.sibling);
  for (float v : {n.px, n.py, n.pz, n.ax, n.ay, n.az}) s += " " + std::to_string(v);
  return s + "\\n";
}

std::vector<std::vector<u32>> PoseModel(const std::array<float, 16>& base, const std::vector<Spec>& nodes,
                                        const char* order = "xyz") {
  std::string input = "order " + std::string(order) + "\\nbase";
  for (float v : base) input += " " + std::to_string(v);
  input += "\\nwrap 3.14159 6.28318 -3.14159\\n";
  for (const Spec& n : nodes) input += Line(n);
  input += "go\\n";
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001ce6e8_pose_model.py", input);
}

void ExpectNear(u32 at, const std::vector<u32>& want, const char* what) {
  ASSERT_EQ(want.size(), 16u) << what;
  for (u32 i = 0; i < 16; ++i) {
    const float got = GetF32(at + 4 * i), w = Float(want[i]);
    EXPECT_NEAR(got, w, 2e-4f * (1 + std::fabs(w))) << what << " word " << i;
  }
}

TEST(PreviewUpdateChain, PosesTheMachineThroughTheRealWalkers) {
  Rows rows({game::kPreviewUpdate, game::kFindEntry, game::kMemCopy, game::kPackEntry,  // pack search, copy, entry
             game::kIdentity4, game::kRotate, game::kTranslate,                         // the update's matrix
             game::kWalkMachine, game::kHermite, game::kWeightedSum, game::kIdentity, game::kRotateX,
             game::kRotateY,  // the pose walker
             game::kRotZ, game::kSineCosine, game::kMatrixProduct, game::kCopyMatrix, game::kMounts});
  FixtureHeap heap{0x01000000, 0x00C00000};
  const u32 panel = heap.Alloc(kPanelSize), setup = heap.Alloc(kSetupSize), block = heap.Alloc(0x2000);
  Poison(panel, kPanelSize, 0);
  Poison(setup, kSetupSize, 0);
  Poison(block, 0x2000, 0x3C);
  Put32(game::kPanelWord, panel);
  Put32(game::kDataWord, setup);
  // A later frame of the same model: no lookup, no slot work; every mount closed.
  Put32(panel + kFrameCount, 41);
  Put32(panel + kModelEntrySeen, 33);
  Put8(panel + kFirstUpdate, 1);
  Put8(panel + kShownSlot, 3);
  Put32(game::kPartSlot, 3);
  for (u32 k = 0; k < 14; ++k) Put32(game::kPartListB + 4 * k, 0xFFFFFFFF);  // entry number 33
  Put32(game::kMountRecord, 0x55);
  Put32(game::kWalkCounter, 0x77);
  Put32(panel + kPartCounter, 0x99);
  // The data image's constants, chosen here: offset step 2, limit 10; angle step 0.5, bounds
  // +-3 with 6 taken or added; the pose's wrap at +-3.14159 by 6.28318; the sine routine's
  // coefficients as the Taylor terms of x^9 ... x^3.
  PutF32(0x0043FC28, 2);
  PutF32(0x0043FC2C, 10);
  PutF32(0x0043FC30, 0.5f);
  PutF32(0x0043FC34, 3);
  PutF32(0x0043FC38, 6);
  PutF32(0x0043FC3C, -3);
  PutF32(0x0043FC40, 6);
  PutF32(game::kAngleHigh, 3.14159f);
  PutF32(game::kAngleWrap, 6.28318f);
  PutF32(game::kAngleLow, -3.14159f);
  PutVec(game::kCoefficients, 1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6);
  // The pose steps take the offset x 4 to 6 and the angle y 1 to 0.5 (the PoseSteps table's first row).
  PutVec(setup + kAngles, 0.25f, 1.0f, 0.75f, 1);
  PutVec(setup + kOffset, 4, 7, 8, 1);

  // The machine tree: a root, its child with a child and a plain sibling; nodes at block + 16 +
  // 64 j, keys at block + 0x800 + 256 j (key 1 and the tangents differ: at t = 0 they must not show).
  const std::vector<Spec> tree = {
      {false, 1, -1, 1, 2, 3, 0.5f, -0.25f, 1.0f},
      {false, 2, 3, 4, -1, 0.5f, 4.0f, 0.3f, -0.7f},
      {false, -1, -1, 0, 2, -3, -0.1f, 2.5f, -3.5f},
      {true, -1, -1, 9, 9, 9, 1, 1, 1},
  };
  for (u32 j = 0; j < tree.size(); ++j) {
    const Spec& n = tree[j];
    const u32 node = block + 16 + 64 * j, key = 0x800 + 256 * j;
    Put16(node + 4, n.plain ? 0xFFFF : 1);
    Put32(node + 48, key);
    Put32(node + 56, n.child < 0 ? 0 : 16 + 64 * static_cast<u32>(n.child));
    Put32(node + 60, n.sibling < 0 ? 0 : 16 + 64 * static_cast<u32>(n.sibling));
    PutVec(block + key + 16, n.px, n.py, n.pz, 1);
    PutVec(block + key + 64, n.ax, n.ay, n.az, 0);
    for (u32 o : {32u, 48u, 80u, 96u, 144u, 160u, 192u, 208u}) PutVec(block + key + o, 7, -5, 3, 2);
  }
  Put32(setup + kModelEntry, block);
  const MemorySnapshot untouched({{panel + kSlots + 64 * 4, 64 * 40},
                                  {game::kMountRecord, 4},
                                  {game::kWalkCounter, 4},
                                  {game::kWorkRecord, 80},
                                  {block, 0x2000}});

  const CallResult r = Call(game::kPreviewUpdate, {0}, Returns::kWord);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(GetVec(setup + kOffset), (std::vector<float>{6, 7, 8, 1}));
  EXPECT_EQ(GetVec(setup + kAngles), (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(Get32(setup + kModelEntry), block) << "no lookup on a later frame";

  // The update's own matrix, left in its frame: the identity rotated about Z, Y and X by the
  // stepped angles (the whole-vector rotation's order) and translated by the stepped offset.
  const std::array<float, 16> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const std::vector<std::vector<u32>> local =
      PoseModel(identity, {{false, -1, -1, 6, 7, 8, 0.25f, 0.5f, 0.75f}}, "zyx");
  ASSERT_EQ(local.size(), 1u);
  const u32 m = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 80;
  ExpectNear(m, local[0], "the update's matrix");

  // The tree posed from that matrix.
  std::array<float, 16> base{};
  for (u32 i = 0; i < 16; ++i) base[i] = Float(local[0][i]);
  const std::vector<std::vector<u32>> slots = PoseModel(base, tree);
  ASSERT_EQ(slots.size(), 4u);
  for (u32 slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    ExpectNear(panel + kSlots + 64 * slot, slots[slot], "slot");
  }
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(Get32(panel + kSlots + 192 + 4 * i), Get32(panel + kSlots + 4 * i)) << i;
  EXPECT_EQ(Get32(panel + kPartCounter), 0u) << "cleared again before the mounts' walker, which counts nothing";
  EXPECT_TRUE(untouched.Changes().empty()) << untouched.Describe();
  EXPECT_EQ(Get32(panel + kFrameCount), 42u);
}

}  // namespace
}  // namespace zo2zori::testing
