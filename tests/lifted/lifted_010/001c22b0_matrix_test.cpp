// The setup model object's update, its base matrices and part-tree poses bit for bit: the update
// runs with the real VU0 library routines (unit matrix, sine and cosine, the three one-axis
// rotations, the three-angle rotation, translate, product) and the real part-tree walker with its
// Hermite curve, identity and copy; the expected matrices come from 001c22b0_matrix_model.py, an
// exact lane-by-lane model of those routines' arithmetic on the EE float oracle (EE FPU
// and VU0 lanes rounding toward zero, no denormals).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e04b8_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kWrap = 0x0043FD68;
constexpr u32 kSize = 1680, kBlock = 0x00A00000, kTree1File = kBlock + 0x1000, kTree2File = kBlock + 0x8000;
constexpr u32 kTree1 = 144, kTree2 = 1168;

const std::string kModel = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001c22b0_matrix_model.py";

// The sine series of the VU0 rotations as the fixtures lay it: the Taylor terms of x^9, x^7, x^5, x^3.
const float kSeries[4] = {1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6};
// The walker's wrap bounds and step.
constexpr float kUpper = 3.14159274f, kStep = 6.28318548f, kLower = -3.14159274f;

std::string Words(std::initializer_list<float> values) {
  std::string out;
  for (const float v : values) out += " " + ModelHex(Bits(v));
  return out;
}

class ModelMatrices : public ::testing::Test {
 protected:
  void SetUp() override {
    // An idle model on a quiet frame: no slide, no load, no gate, no picture refresh.
    record_ = heap_.Record(kSize, {U8(1661, 255), F32(1500, 128), F32(1548, 1), F32(1516, 1)});
    Put32(game::kRecordPtr, record_);
    Put8(game::kLoadState, 10);
    Put32(game::kCurrentBlock, kBlock);
    PutVec(game::kCoefficients, kSeries[0], kSeries[1], kSeries[2], kSeries[3]);
    input_ = "C" + Words({kSeries[0], kSeries[1], kSeries[2], kSeries[3]}) + "\n";
  }
  // The 16 words of the matrix at record + offset.
  std::vector<u32> Matrix(u32 offset, u32 slot = 0) const { return GetWords(record_ + offset + 64 * slot, 16); }

  Rows rows_{game::kModelUpdate, game::kIdentity4,  game::kRotate,    game::kRotZ,          game::kRotateX,
             game::kRotateY,     game::kSineCosine, game::kTranslate, game::kMatrixProduct, game::kTreeWalk,
             game::kCopyMatrix,  game::kIdentity,   game::kHermite,   game::kWeightedSum};
  FixtureHeap heap_;
  u32 record_ = 0;
  std::string input_;
};

TEST_F(ModelMatrices, TheBaseMatricesMatchTheVu0LibraryModelBitForBit) {
  struct Case {
    float ax, ay, az, tx, ty, depth;
    u8 second;
  };
  const float pi = 3.14159274f, half_pi = 1.57079637f, negative_denormal = Float(0x80000001);
  // The create's angles (x, z 0) with the turntable's y angles: the first frame's 0, one step,
  // the half and whole turns, the fixtures' limits (3 with no item saved, 6 and -6) and the
  // values next to them; -0.0 and a negative denormal read as +0 by the angle reduction; then all
  // three angles and a translation off the z axis, which the routines take as they come.
  // clang-format off
  const Case cases[] = {
      {0, 0, 0, 0, 0, 30, 1},           {0, 0.25f, 0, 0, 0, 15, 0},        {0, 1.0f, 0, 0, 0, 12.5f, 1},
      {0, -1.0f, 0, 0, 0, 10, 0},       {0, half_pi, 0, 0, 0, 30, 0},      {0, -half_pi, 0, 0, 0, 30, 1},
      {0, pi, 0, 0, 0, 30, 1},          {0, -pi, 0, 0, 0, 30, 0},          {0, 3.0f, 0, 0, 0, 15, 0},
      {0, 3.125f, 0, 0, 0, 15, 1},      {0, 5.875f, 0, 0, 0, 20, 0},       {0, 6.0f, 0, 0, 0, 20, 1},
      {0, -6.0f, 0, 0, 0, 20, 0},       {0, -5.75f, 0, 0, 0, 0, 1},        {0, -0.0f, 0, 0, 0, -2.5f, 0},
      {0, negative_denormal, 0, 0, 0, 1000, 1}, {0.5f, 1.0f, -0.75f, 2.0f, -3.0f, 25, 1},
      {-2.0f, 0.6f, 2.5f, 0, 0, 8, 0},
  };
  // clang-format on
  std::string input = input_;
  for (const Case& k : cases) input += "B" + Words({k.ax, k.ay, k.az, k.tx, k.ty, k.depth}) + "\n";
  const auto want = ModelRows(kModel, input);
  ASSERT_EQ(want.size(), std::size(cases));
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& k = cases[n];
    SCOPED_TRACE(::testing::Message() << k.ax << " " << k.ay << " " << k.az << " depth " << k.depth);
    PutRecord(record_, {F32(1504, k.ax), F32(1508, k.ay), F32(1512, k.az), F32(1536, k.tx), F32(1540, k.ty),
                        F32(1576, k.depth)});
    Put8(game::kCurrentPairFlag, k.second);
    Poison(record_ + kTree2, 64);
    Call(game::kModelUpdate, {11});
    EXPECT_EQ(Matrix(kTree1), want[n]);
    if (k.second != 0) {
      EXPECT_EQ(Matrix(kTree2), want[n]) << "tree 2 from the same angles and translation";
    } else {
      EXPECT_EQ(GetBytes(record_ + kTree2, 64), std::vector<u8>(64, 0xCD)) << "tree 2 left while the flag is clear";
    }
    EXPECT_EQ(GetF32(record_ + 1544), k.depth) << "the depth copied into the translation's z";
  }
}

// Key data at file + keys: key 0's rotation and position; key 1 and the tangents 0x3F bytes,
// weighted by 0 at t = 0.
void LayKeys(u32 file, u32 keys, const float (&angles)[3], const float (&position)[3]) {
  Poison(file + keys, 256, 0x3F);
  PutVec(file + keys + 16, position[0], position[1], position[2], 1.0f);
  PutVec(file + keys + 64, angles[0], angles[1], angles[2], 0.0f);
}

struct TreePart {
  u32 depth;
  bool data;
  float angles[3], position[3];
};

// Lays the tree at file (parts at file + 16 + 0x40 i, keys at file + 0x800 + 0x100 i) and adds
// its model lines.
void LayModelTree(u32 file, const std::vector<TreePart>& parts, std::string& input) {
  std::vector<model::Part> laid;
  for (u32 i = 0; i < parts.size(); ++i) {
    const TreePart& p = parts[i];
    const u32 keys = 0x800 + 0x100 * i;
    laid.push_back({static_cast<u16>(p.data ? 1 : 0xFFFF), keys, p.depth});
    if (p.data) LayKeys(file, keys, p.angles, p.position);
    input += "P " + ModelHex(p.depth) + " " + ModelHex(p.data ? 1 : 0) +
             Words({p.angles[0], p.angles[1], p.angles[2], p.position[0], p.position[1], p.position[2]}) + "\n";
  }
  input += "E\n";
  model::LayTree(file, laid);
}

TEST_F(ModelMatrices, ThePosesAreTheWalkersWorldMatricesOverTheBaseMatrices) {
  PutF32(kWrap, kUpper);
  PutF32(kWrap + 4, kStep);
  PutF32(kWrap + 8, kLower);
  PutF32(kWrap + 12, 0.5f);  // the tilt angle, not used with t1 = -1
  Put8(game::kTiltRecords + 136, 1);
  // Tree 1: the root (z angle above the upper bound), a child (x angle below the lower bound)
  // with a part without data under it, the child's sibling, and the root's own sibling, whose
  // parent is slot 0 after the root has replaced the base matrix there. Tree 2: a root and a child.
  // clang-format off
  const std::vector<TreePart> tree1 = {
      {0, true, {0.4f, -0.9f, 3.5f}, {0.5f, 1.0f, -2.0f}},   {1, true, {-3.5f, 0.2f, 1.1f}, {0.0f, 2.0f, 0.25f}},
      {2, false, {}, {}},                                     {1, true, {1.0f, 2.0f, -1.5f}, {-1.0f, 0.75f, 0.25f}},
      {0, true, {0.0f, 0.7f, 0.0f}, {3.0f, 0.125f, 0.5f}},
  };
  // clang-format on
  const std::vector<TreePart> tree2 = {{0, true, {0.1f, 0.2f, 0.3f}, {0.25f, 0.5f, 1.0f}},
                                       {1, true, {-0.6f, 2.8f, -3.25f}, {1.5f, -0.5f, 2.0f}}};
  std::string input = input_ + "W" + Words({kUpper, kStep, kLower}) + "\n";
  input += "B" + Words({0.3f, 1.0f, -0.2f, 0.5f, -1.0f, 20.0f}) + "\n";
  LayModelTree(kTree1File, tree1, input);
  LayModelTree(kTree2File, tree2, input);
  const auto want = ModelRows(kModel, input);
  ASSERT_EQ(want.size(), 1 + tree1.size() + tree2.size());

  PutRecord(record_, {F32(1504, 0.3f), F32(1508, 1.0f), F32(1512, -0.2f), F32(1536, 0.5f), F32(1540, -1.0f),
                      F32(1576, 20.0f), U32(1628, kTree1File), U32(1632, kTree2File)});
  Poison(record_ + kTree1, kTree2 + 5 * 64 - kTree1);
  Put8(game::kCurrentPairFlag, 1);
  Put32(game::kWalkCounter, 77);
  Call(game::kModelUpdate, {11});
  for (u32 n = 0; n < tree1.size(); ++n) EXPECT_EQ(Matrix(kTree1, n), want[1 + n]) << "tree 1 part " << n;
  for (u32 n = 0; n < tree2.size(); ++n) {
    EXPECT_EQ(Matrix(kTree2, n), want[1 + tree1.size() + n]) << "tree 2 part " << n;
  }
  EXPECT_EQ(Get32(game::kWalkCounter), tree2.size()) << "tree 2's part count, walked last";
  EXPECT_EQ(Matrix(kTree1, 2), Matrix(kTree1, 1)) << "the part without data copies its parent's";
  const u32 end1 = kTree1 + 64 * static_cast<u32>(tree1.size()), end2 = kTree2 + 64 * static_cast<u32>(tree2.size());
  EXPECT_EQ(GetBytes(record_ + end1, kTree2 - end1), std::vector<u8>(kTree2 - end1, 0xCD)) << "tree 1's unused slots";
  EXPECT_EQ(GetBytes(record_ + end2, kTree2 + 5 * 64 - end2), std::vector<u8>(kTree2 + 5 * 64 - end2, 0xCD))
      << "tree 2's unused slots";

  // The same frame with the flag clear poses tree 1 alone from the same base, and tree 2's
  // array keeps the last frame's poses.
  const std::vector<u32> tree2_slot1 = Matrix(kTree2, 1);
  Poison(record_ + kTree1, 64 * static_cast<u32>(tree1.size()));
  Put8(game::kCurrentPairFlag, 0);
  Call(game::kModelUpdate, {11});
  for (u32 n = 0; n < tree1.size(); ++n) EXPECT_EQ(Matrix(kTree1, n), want[1 + n]) << "tree 1 part " << n;
  EXPECT_EQ(Matrix(kTree2, 1), tree2_slot1);
  EXPECT_EQ(Get32(game::kWalkCounter), tree1.size());
}

}  // namespace
}  // namespace zo2zori::testing
