// The menu machine model's extra tree placement, its draw routine and its recursive body part draw
// (generated/guest/lifted_011/001dcf78.cpp): with recording stand-ins, which trees are placed and
// drawn under which part-list slots and flags, the markers, tilts, blocks and return addresses,
// the body part draw's matrices, pieces by MenuPieceTable entry and its register contract with
// its callers (a recording wrapper at 0x1dfcb0, as the game layer's override); with the real
// matrix routines and walker, a placed tree's block against an independent numpy float32 model.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001dcf78_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"
#include "tests/support/model_rows.h"

// The recording wrapper set up in WrapBodyDraw calls this routine directly. Guest calls to
// 0x1dfcb0, the routine's own recursive ones included, go through the wrapper instead, so every
// level of the recursion is recorded.
void F_001DFCB0(lifted::Context& ctx);

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace machine;
using model::Args;
using model::LayTree;
using model::Part;

constexpr u32 kPartList = 0x01370000, kPartTable = 0x01374000;
constexpr u32 kBody = model::kBodyData, kTrees = 0x01440000;

// Tree j's matrices in the model, 64 bytes per entry. The 0x3C0 stride leaves room for 15 of them,
// and Block(2) starts at kModel + 0x1490.
u32 Block(u32 j) { return kModel + 0xD10 + 0x3C0 * j; }
// Body part n's matrix. Fifty of these fit before Block(0), since 0x90 + 64 * 50 = 0xD10.
u32 BodyMatrix(u32 n) { return kModel + 0x90 + 64 * n; }
u32 TreeData(u32 j) { return kTrees + 0x1000 * j; }

// Part list slots 2 and 9-13 filled (the others -1), the tree flags given, trees at TreeData(j),
// mesh packs of categories 1 and 2, a part parameter table.
void LayScene(u8 tree_flags = 3, u8 tilt_flag = 0) {
  LayWork();
  LayModel();
  // 56 bytes of 0xFF make all 14 words -1, which the routines take as an empty slot. Tests change
  // single words after LayScene, because calling it again would undo them.
  Poison(kPartList, 56, 0xFF);
  for (const u32 k : {2u, 9u, 10u, 11u, 12u, 13u}) Put32(kPartList + 4 * k, 1);
  Put32(game::kPartListWord, kPartList);
  // Bit 0 lets trees 0 and 1 through and bit 1 tree 5. The byte at 0x8628 holds back tree 4 when
  // set. Trees 2 and 3 depend on neither.
  Put8(kWork + 0x8629, tree_flags);
  Put8(kWork + 0x8628, tilt_flag);
  for (u32 j = 0; j < 6; ++j) Put32(kWork + 0x8100 + 0x50 * j, TreeData(j));
  // The pack pointers sit 8 bytes apart from 0xA2F0, so these two are entries 1 and 2. The body
  // draw tests fill other entries of the same table by piece kind.
  Put32(kWork + 0xA2F8, 0x01480000);
  Put32(kWork + 0xA300, 0x01490000);
  Put32(game::kPartDataWord, kPartTable);
  // Eight zeroed rows of 128 bytes. The mode byte at offset 3 of a row is therefore 0 until a test
  // writes it.
  Poison(kPartTable, 128 * 8, 0);
}

std::vector<u32> Ras(const StandIns& s) {
  std::vector<u32> out;
  std::map<u32, size_t> next;
  for (const u32 a : s.Order()) out.push_back(s.Calls(a)[next[a]++].Ra());
  return out;
}

TEST(ExtraTreePlacement, PlacesTheTreesTheSlotsAndFlagsCallFor) {
  Rows rows({game::kPlacement});
  struct Case {
    std::string what;
    std::vector<std::pair<u32, i32>> slots;  // part list words set
    u8 tree_flags, tilt_flag;
    // Each placed tree contributes three addresses in a row, so six trees give 18. A tree is
    // recognised by its call sites alone: with item 22 in word 12, tree 4's marker call returns to
    // 0x1df6b8 instead of 0x1df6d4, while its other two addresses stay the same.
    std::vector<u32> ras;  // the marker, product and walk calls' return addresses
  } cases[] = {
      // clang-format off
      {"every tree", {}, 3, 0,
       {0x1df350, 0x1df364, 0x1df390, 0x1df3ac, 0x1df3c0, 0x1df3ec, 0x1df424, 0x1df438, 0x1df524, 0x1df558, 0x1df56c,
        0x1df660, 0x1df6d4, 0x1df6ec, 0x1df71c, 0x1df76c, 0x1df780, 0x1df7ac}},
      {"word 2 empty: trees 2 and 3 only", {{2, -1}}, 3, 0,
       {0x1df424, 0x1df438, 0x1df524, 0x1df558, 0x1df56c, 0x1df660}},
      {"bit 0 clear, item 22 at marker 11", {{12, 22}}, 2, 0,
       {0x1df424, 0x1df438, 0x1df524, 0x1df558, 0x1df56c, 0x1df660, 0x1df6b8, 0x1df6ec, 0x1df71c, 0x1df76c, 0x1df780,
        0x1df7ac}},
      {"tilt flag set: no tree 4, tree 5 still", {{9, -1}, {10, -1}, {11, -1}}, 2, 1, {0x1df76c, 0x1df780, 0x1df7ac}},
      {"word 12 empty, bit 1 clear", {{9, -1}, {10, -1}, {12, -1}}, 1, 0, {0x1df558, 0x1df56c, 0x1df660}},
      {"word 13 empty", {{9, -1}, {10, -1}, {11, -1}, {12, -1}, {13, -1}}, 3, 0, {}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    for (const u32 a : {game::kMarkerMatrix, game::kMatrixProduct, game::kRotateX}) stand_ins.Add(a);
    stand_ins.Add(game::kTreeWalk, [](Context&) {
      EXPECT_EQ(Get32(game::kWalkCounter), 0u) << "the counter cleared before each walk";
      Put32(game::kWalkCounter, 9);
    });
    LayScene(k.tree_flags, k.tilt_flag);
    for (const auto& [w, v] : k.slots) Put32(kPartList + 4 * w, static_cast<u32>(v));
    // A nonzero start value shows two things: the first walk finds the counter cleared, and a call
    // that places no tree leaves it alone.
    Put32(game::kWalkCounter, 77);
    Call(game::kPlacement);
    EXPECT_EQ(Ras(stand_ins), k.ras);
    if (k.ras.empty()) {
      EXPECT_EQ(Get32(game::kWalkCounter), 77u);
    }
  }
  // Every tree's arguments.
  StandIns stand_ins;
  for (const u32 a : {game::kMarkerMatrix, game::kMatrixProduct, game::kRotateX, game::kTreeWalk}) stand_ins.Add(a);
  LayScene();
  Call(game::kPlacement);
  // Indexed by tree number. The t1 value is compared over the full 64 bits, so -1 has to arrive
  // sign-extended as all ones.
  struct Tree {
    u32 pack;
    float marker;
    u32 part;
    u64 t1;
  } trees[] = {{0x01490000, 6.0f, 17, 0}, {0x01490000, 4.0f, 13, 0}, {0x01480000, 2.0f, 3, ~0ull},
               {0x01480000, 0.0f, 3, ~0ull}, {0x01490000, 10.0f, 20, ~0ull}, {0x01490000, 8.0f, 15, ~0ull}};
  ASSERT_EQ(stand_ins.Calls(game::kTreeWalk).size(), 6u);
  for (u32 j = 0; j < 6; ++j) {
    SCOPED_TRACE(j);
    const RecordedCall& marker = stand_ins.Calls(game::kMarkerMatrix)[j];
    EXPECT_EQ(Args(marker, 2), (std::vector<u64>{0x01D21840, trees[j].pack}));
    EXPECT_EQ(Float(marker.fpr[0]), trees[j].marker);
    // The block receives the product of the part's matrix and the marker matrix, which the marker
    // call has just left at kMarkerMatrixAt. The walk then gets that block as both its third and
    // fourth argument.
    EXPECT_EQ(Args(stand_ins.Calls(game::kMatrixProduct)[j], 3),
              (std::vector<u64>{Block(j), BodyMatrix(trees[j].part), game::kMarkerMatrixAt}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kTreeWalk)[j], 6),
              (std::vector<u64>{TreeData(j), TreeData(j) + 16, Block(j), Block(j), 0, trees[j].t1}));
  }
  // Pins the routine's 192-byte stack frame. The tilt test derives its scratch matrix addresses
  // from it.
  EXPECT_EQ(stand_ins.Calls(game::kMarkerMatrix)[0].Sp(), kTestSp - 192);
}

TEST(ExtraTreePlacement, TiltsTreesTwoAndThreeByTheirPartParameters) {
  Rows rows({game::kPlacement});
  struct Case {
    std::string what;
    i8 mode;
    u8 flag, body_mode;
    float angle;  // the tilt expected (0: none)
    // These are tree 2's return addresses. Tree 3 runs its own copy of the code, and its addresses
    // are derived below.
    u32 ra_rotate, ra_product;
  } cases[] = {
      {"mode 2: the first angle", 2, 1, 0, 0.5f, 0x1df478, 0x1df48c},
      {"mode 3, flag 0, body mode 2: the second angle", 3, 0, 2, 0.25f, 0x1df4e4, 0x1df4f8},
      {"mode 3, body mode 7", 3, 0, 7, 0.25f, 0x1df4e4, 0x1df4f8},
      {"mode 3 with the flag set", 3, 1, 2, 0.0f, 0, 0},
      {"mode 3 with body mode 1", 3, 0, 1, 0.0f, 0, 0},
      {"mode 1", 1, 0, 2, 0.0f, 0, 0},
  };
  for (const u32 tree : {2u, 3u}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::to_string(tree) + ": " + k.what);
      StandIns stand_ins;
      for (const u32 a : {game::kMarkerMatrix, game::kMatrixProduct, game::kRotateX, game::kTreeWalk}) stand_ins.Add(a);
      LayScene();
      // Leaves just one slot filled, word 10 for tree 2 or word 11 for tree 3. With a single tree
      // placed, the call counts and indexes below belong to the tree under test.
      for (const u32 w : {2u, 9u, 12u, 13u, tree == 2 ? 11u : 10u}) Put32(kPartList + 4 * w, 0xFFFFFFFF);
      // The two trees' fields are 0xA0 apart: the row number of the part parameters, and the flag
      // that blocks the tilt in mode 3.
      const u32 row_at = tree == 2 ? 0x8B54 : 0x8BF4, flag_at = tree == 2 ? 0x8B50 : 0x8BF0;
      Put16(kWork + row_at, 5);
      // The mode is byte 3 of the chosen row, here kPartTable + 0x283 for row 5.
      Put8(kPartTable + 128 * 5 + 3, static_cast<u8>(k.mode));
      Put8(kWork + flag_at, k.flag);
      Put8(kWork + 0x86E8, k.body_mode);
      // The angle pair is laid twice, so 0.5 is expected in mode 2 and 0.25 in mode 3 for either
      // tree.
      PutVec(0x0043FD48, {0.5f, 0.25f, 0.5f, 0.25f});
      Call(game::kPlacement);
      // Each tree has its own 64-byte scratch matrix at the bottom of the stack frame, tree 3's
      // directly above tree 2's.
      const u32 scratch = kTestSp - 192 + (tree == 2 ? 0 : 64);
      // An exact comparison is right here, because 0.0f is the table's own mark for "no tilt" and
      // not a computed value.
      if (k.angle == 0.0f) {
        EXPECT_TRUE(stand_ins.Calls(game::kRotateX).empty());
        continue;
      }
      ASSERT_EQ(stand_ins.Calls(game::kRotateX).size(), 1u);
      const RecordedCall& rotate = stand_ins.Calls(game::kRotateX)[0];
      EXPECT_EQ(Args(rotate, 2), (std::vector<u64>{scratch, game::kBaseMatrix}));
      EXPECT_EQ(Float(rotate.fpr[0]), k.angle);
      // Distance from tree 2's call sites to tree 3's: 0x138 in the mode 2 branch and 0x13C in the
      // mode 3 branch. For example, tree 3's mode 2 product returns to 0x1df48c + 0x138 =
      // 0x1df5c4.
      const u32 delta = tree == 2 ? 0 : 0x1df5b0 - 0x1df478;
      const u32 delta2 = tree == 2 ? 0 : 0x1df620 - 0x1df4e4;
      EXPECT_EQ(rotate.Ra(), k.ra_rotate + (k.mode == 2 ? delta : delta2));
      // The first product places the block and the second applies the tilt in place, with the
      // block as both destination and first operand.
      ASSERT_EQ(stand_ins.Calls(game::kMatrixProduct).size(), 2u);
      EXPECT_EQ(Args(stand_ins.Calls(game::kMatrixProduct)[1], 3),
                (std::vector<u64>{Block(tree), Block(tree), scratch}));
      EXPECT_EQ(stand_ins.Calls(game::kMatrixProduct)[1].Ra(), k.ra_product + (k.mode == 2 ? delta : delta2));
    }
  }
}

// Floats travel to the Python model as their bit patterns (1.0f is 3f800000), so no decimal
// rounding gets into the comparison.
std::string Hex(float f) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", Bits(f));
  return text;
}
// Writes the 16 floats row by row, which puts the translation in words 12 to 14. The vector must
// hold at least 16 values.
void PutMatrix(u32 at, const std::vector<float>& m) {
  for (u32 k = 0; k < 16; ++k) PutF32(at + 4 * k, m[k]);
}
std::string MatrixLine(const std::string& head, const std::vector<float>& m) {
  std::string line = head;
  for (const float f : m) line += " " + Hex(f);
  return line;
}

TEST(ExtraTreePlacement, ATiltedTreesBlockMatchesAFloat32Model) {
  gslib::UseEveryRow();
  StandIns stand_ins;
  // Copies the four floats at a1 to a0, so the walker sees the laid vectors and angles unchanged
  // and the Python model needs no interpolation.
  stand_ins.Add(game::kHermite, [](Context& c) {
    const u32 to = static_cast<u32>(c.gpr[lifted::kA0]), from = static_cast<u32>(c.gpr[lifted::kA1]);
    for (u32 k = 0; k < 16; k += 4) Put32(to + k, Get32(from + k));
  });
  // The marker search answers the base matrix's rows 0-2 and a marker point.
  const std::vector<float> base = {0.8f, 0, -0.6f, 0, 0, 1, 0, 0, 0.6f, 0, 0.8f, 0, 0, 0, 0, 1};
  const std::vector<float> marker = {0.8f, 0, -0.6f, 0, 0, 1, 0, 0, 0.6f, 0, 0.8f, 0, 0.5f, -1.5f, 2.0f, 1};
  stand_ins.Add(game::kMarkerMatrix, [marker](Context&) { PutMatrix(game::kMarkerMatrixAt, marker); });
  // Taylor terms from the ninth power down to the third: 9! = 362880, 7! = 5040, 5! = 120, 3! = 6.
  PutVec(game::kCoefficients, {1.0f / 362880, -1.0f / 5040, 1.0f / 120, -1.0f / 6});  // the sine's coefficients
  LayScene();
  // Only word 10 stays filled, so tree 2 is the one tree placed and the walk counter at the end is
  // its own.
  for (const u32 w : {2u, 9u, 11u, 12u, 13u}) Put32(kPartList + 4 * w, 0xFFFFFFFF);
  // Row 2 with mode 2 selects the tilt by the first angle, 0.4 here.
  Put16(kWork + 0x8B54, 2);
  Put8(kPartTable + 128 * 2 + 3, 2);
  PutF32(0x0043FD48, 0.4f);
  PutMatrix(game::kBaseMatrix, base);
  // A quarter turn plus a translation of (3, 4, 5), stored as part 3's matrix because tree 2 hangs
  // from that part. A wrong multiplication order would show in the result.
  const std::vector<float> body = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 3, 4, 5, 1};
  PutMatrix(BodyMatrix(3), body);
  // Pi, two pi and minus pi as float32 values. They go both into guest memory and into the model's
  // input, so the two sides work with the same bits.
  const float u = 3.14159274f, s = 6.28318548f, l = -3.14159274f;
  PutVec(0x0043FD68, {u, s, l, 0.3f});
  // Tree 2: a root with a child and a grandchild, and the root's sibling.
  const u32 data = TreeData(2);
  // The third number of each part is its depth and the second the offset of its key data from the
  // start of the tree. The grandchild, marked 0xFFFF, has neither geometry nor keys.
  LayTree(data, {{1, 0x800, 0}, {1, 0x900, 1}, {0xFFFF, 0, 2}, {1, 0xA00, 0}});
  const std::string bounds = "B " + Hex(u) + " " + Hex(s) + " " + Hex(l) + " " + Hex(0.3f);
  // The tilt angle and the base matrix are both needed: the routine turns kBaseMatrix by the angle
  // into a scratch matrix and multiplies the block by that.
  std::vector<std::string> input = {MatrixLine("M", body), MatrixLine("L", marker), "LX " + Hex(0.4f),
                                    MatrixLine("L", base), bounds, "X", "Z"};
  const u32 depths[4] = {0, 1, 2, 0};
  const u32 keys[4] = {0x800, 0x900, 0, 0xA00};
  for (u32 i = 0; i < 4; ++i) {
    const float fi = static_cast<float>(i);
    // Entry 0's third angle, 3.5, lies above the upper bound of about 3.14159. The other angles
    // are within the bounds, so both situations are covered.
    const float a[3] = {0.5f + 0.2f * fi, -0.7f - 0.1f * fi, 3.5f - fi};
    const float v[3] = {fi, 0.25f * fi, -2.0f};
    // Entry 2's key offset is 0, so writing keys for it would overwrite the head of the tree
    // itself.
    if (i != 2) {
      // Filled with 0x3F bytes, each word reads as a float of about 0.747, so a read at a wrong
      // offset gives a visible error where zeros could hide it. The vector then goes to +16 and
      // the angles to +64.
      Poison(data + keys[i], 256, 0x3F);
      PutVec(data + keys[i] + 16, {v[0], v[1], v[2], 1.0f});
      PutVec(data + keys[i] + 64, {a[0], a[1], a[2], 0.0f});
    }
    std::string line = "P " + std::to_string(depths[i]) + (i == 2 ? " 0" : " 1");
    for (const float f : a) line += " " + Hex(f);
    for (const float f : v) line += " " + Hex(f);
    input.push_back(line);
  }
  input.push_back("E");
  Call(game::kPlacement);
  // The walker counts an entry without keys as well, so all four entries have a matrix in the
  // block.
  EXPECT_EQ(Get32(game::kWalkCounter), 4u);
  std::string text;
  for (const std::string& line : input) text += line + "\n";
  const std::string script = std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_011/001dcf78_walker_model.py";
  const auto rows = ModelRows(script, text);
  ASSERT_EQ(rows.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    for (u32 w = 0; w < 16; ++w) {
      const float want = Float(rows[i][w]), got = GetF32(Block(2) + 64 * i + 4 * w);
      // The model and the routines may round differently along the way. The margin grows with the
      // value: for 5.0 it is 1.5e-4.
      EXPECT_NEAR(got, want, 5e-5f + 2e-5f * std::fabs(want)) << "entry " << i << " word " << w;
    }
  }
}

// ---- the draw ----

void StandInsForDraw(StandIns& s) {
  for (const u32 a : {game::kOpenSection, game::kVuBase, game::kIdentity4, game::kBodyDraw}) s.Add(a);
  // Leaving 4 behind makes the check fail at the next tree unless the draw clears the counter
  // again.
  s.Add(game::kFirstTreeDraw, [](Context&) {
    EXPECT_EQ(Get32(game::kTreeCounter), 0u) << "the counter cleared before each tree";
    Put32(game::kTreeCounter, 4);
  });
}

TEST(MachineModelDraw, OpensTheSectionAndDrawsTheBodyAndTheCalledForTrees) {
  Rows rows({game::kFirstDraw});
  {
    StandIns stand_ins;
    StandInsForDraw(stand_ins);
    LayScene();
    // This byte hides the model. The two counters get odd values first, so a reset on the hidden
    // path would be noticed.
    Put8(kModel + 0x23B1, 1);
    Put32(kModel + 0x23AC, 33);
    Put32(game::kTreeCounter, 44);
    Call(game::kFirstDraw, {12});
    EXPECT_TRUE(stand_ins.Order().empty()) << "hidden: nothing appended";
    EXPECT_EQ(Get32(kModel + 0x23AC), 33u);
    EXPECT_EQ(Get32(game::kTreeCounter), 44u);
  }
  struct Case {
    std::string what;
    std::vector<std::pair<u32, i32>> slots;
    u8 tree_flags, tilt_flag;
    // Trees 0, 1, 4 and 5 also need word 2, which is why emptying it leaves only 2 and 3. Tree 4
    // needs no bit of the tree flags, so it is still drawn when they are 0.
    std::vector<u32> trees;
  } cases[] = {
      {"every tree", {}, 3, 0, {0, 1, 2, 3, 4, 5}},
      {"word 2 empty", {{2, -1}}, 3, 0, {2, 3}},
      {"no flags", {}, 0, 0, {2, 3, 4}},
      {"tilt flag set", {}, 2, 1, {2, 3, 5}},
      {"words 9, 10 and 13 empty", {{9, -1}, {10, -1}, {13, -1}}, 3, 0, {3, 4}},
  };
  const u32 ras[6] = {0x1df894, 0x1df8bc, 0x1df8f8, 0x1df930, 0x1df980, 0x1df9d4};
  // The kind passed for each tree is also the part list word that has to be filled for it. Trees 0
  // and 1 share word 9 and are told apart by the fifth argument, which is 1 for tree 1 alone.
  const u32 kinds[6] = {9, 9, 10, 11, 12, 13};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    StandInsForDraw(stand_ins);
    LayScene(k.tree_flags, k.tilt_flag);
    for (const auto& [w, v] : k.slots) Put32(kPartList + 4 * w, static_cast<u32>(v));
    Put32(kWork + 0xA364, kBody);
    Put32(kModel + 0x23AC, 33);
    Call(game::kFirstDraw, {12});
    const auto& section = stand_ins.Calls(game::kOpenSection);
    ASSERT_EQ(section.size(), 1u);
    EXPECT_EQ(Args(section[0], 4), (std::vector<u64>{0x47, 0x7100F, 1, 0}));
    EXPECT_EQ(section[0].Ra(), 0x001DF800u);
    EXPECT_EQ(Args(stand_ins.Calls(game::kVuBase)[0], 3), (std::vector<u64>{kModel + 0x50, 1, 0}));
    EXPECT_EQ(stand_ins.Calls(game::kVuBase)[0].Ra(), 0x001DF818u);
    // The identity matrix is built on the draw's stack and handed to the body draw as the root's
    // parent matrix, so both calls must name the same address.
    const u64 identity = stand_ins.Calls(game::kIdentity4)[0].Arg(0);
    EXPECT_EQ(identity, kTestSp - 112);
    EXPECT_EQ(stand_ins.Calls(game::kIdentity4)[0].Ra(), 0x001DF820u);
    const RecordedCall& body = stand_ins.Calls(game::kBodyDraw)[0];
    EXPECT_EQ(Args(body, 3), (std::vector<u64>{kBody + 16, identity, 12}));
    EXPECT_EQ(body.Ra(), 0x001DF844u);
    EXPECT_EQ(Get32(kModel + 0x23AC), 0u);
    std::vector<u32> order = {game::kOpenSection, game::kVuBase, game::kIdentity4, game::kBodyDraw};
    for (size_t i = 0; i < k.trees.size(); ++i) order.push_back(game::kFirstTreeDraw);
    ASSERT_EQ(stand_ins.Order(), order);
    ASSERT_EQ(stand_ins.Calls(game::kFirstTreeDraw).size(), k.trees.size());
    for (size_t i = 0; i < k.trees.size(); ++i) {
      const u32 j = k.trees[i];
      const RecordedCall& tree = stand_ins.Calls(game::kFirstTreeDraw)[i];
      EXPECT_EQ(Args(tree, 5), (std::vector<u64>{TreeData(j), TreeData(j) + 16, Block(j), kinds[j], j == 1 ? 1u : 0u}));
      EXPECT_EQ(tree.Ra(), ras[j]);
    }
  }
}

// A MenuPieceTable row r of ten entries {first, last, offset, kind}.
void LayPieces(u32 r, const std::vector<std::vector<i8>>& entries) {
  // A row is 48 bytes, of which the ten 4-byte entries take 40. Row 7 starts at 0x003EEE30.
  const u32 row = 0x003EECE0 + 48 * r;
  Poison(row, 48, 0xFF);  // unused entries: firstPart -1
  for (size_t i = 0; i < entries.size(); ++i) {
    for (u32 b = 0; b < 4; ++b) Put8(row + 4 * static_cast<u32>(i) + b, static_cast<u8>(entries[i][b]));
  }
}

// The recording wrapper at 0x1dfcb0 that runs the draw unchanged, as the game layer's does.
void WrapBodyDraw(StandIns& s) {
  // Passes the same context on, so arguments, stack and return address reach the routine exactly
  // as the caller left them.
  s.Add(game::kBodyDraw, [](Context& c) { F_001DFCB0(c); });
  for (const u32 a :
       {game::kProduct, game::kVuPart, game::kVuRows, game::kVuColour, game::kCallTag, game::kCloseSection})
    s.Add(a);
  s.Add(game::kMeshPacket);
}

TEST(MachineBodyDraw, DrawsEachPartsMatricesAndPiecesInWalkOrder) {
  Rows rows({});
  StandIns stand_ins;
  WrapBodyDraw(stand_ins);
  LayScene();
  Put32(kWork + 0xA364, kBody);
  // Selects the MenuPieceTable row, matching the 7 given to LayPieces below.
  Put8(kWork + 0xA43B, 7);
  // Packs for kinds 5 and 6, at different addresses so that each recorded packet shows which kind
  // it came from.
  Put32(kWork + 0xA2F0 + 8 * 5, 0x01500000);
  Put32(kWork + 0xA2F0 + 8 * 6, 0x01510000);
  // root (0) > A (1, no geometry) > A1 (2); B (3).
  LayTree(kBody, {{0, 0, 0}, {0xFFFF, 0, 1}, {0, 0, 2}, {0, 0, 1}});
  LayPieces(7, {{-1, 9, 0, 5},    // skipped whatever it holds
                {0, 3, 0, 5},     // every part
                {2, 3, -2, 6},    // parts 2 and 3 at mesh parts 0 and 1
                {5, 3, 0, 5},     // no part
                {0, 9, 0, 7},     // kind 7 has no pack
                {3, 3, 10, 6}});  // part 3's second piece of kind 6
  Put32(kModel + 0x23AC, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kBody + 16, 0x01234560, 12});
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kBodyDraw);
  EXPECT_EQ(Get32(kModel + 0x23AC), 4u);
  EXPECT_EQ(heads.Count(game::kBodyDraw), 30u) << "ten entries for each of the three parts with geometry";
  // The register contract: a1 and a2 of every call.
  const auto& calls = stand_ins.Calls(game::kBodyDraw);
  ASSERT_EQ(calls.size(), 4u);
  // The calls run depth first: a child's call returns to 0x1DFF70 and a sibling's to 0x1DFF98. A
  // child gets its parent's own matrix, while sibling B gets the matrix its sibling A was given,
  // BodyMatrix(0). Part 1 has no geometry but still takes a number, so A1 is part 2.
  const std::vector<std::vector<u64>> want = {{kBody + 16, 0x01234560, 12, kReturnSentinel},
                                              {kBody + 16 + 0x40, BodyMatrix(0), 12, 0x1DFF70},
                                              {kBody + 16 + 0x80, BodyMatrix(1), 12, 0x1DFF70},
                                              {kBody + 16 + 0xC0, BodyMatrix(0), 12, 0x1DFF98}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ((std::vector<u64>{calls[i].Arg(0), calls[i].Arg(1), calls[i].Arg(2), calls[i].Ra()}), want[i]) << i;
  }
  // The matrices: n = 0, 2, 3 (part 1 has no geometry).
  const auto& products = stand_ins.Calls(game::kProduct);
  ASSERT_EQ(products.size(), 6u);
  const u32 parts[3] = {0, 2, 3};
  for (u32 i = 0; i < 3; ++i) {
    // Each recursion level has its own frame, so its stack pointer is worked out from the first
    // product's destination. Only the root's frame is checked against a fixed address, after the
    // loop.
    const u64 sp = products[2 * i].Arg(0) - 0x80;
    EXPECT_EQ(Args(products[2 * i], 3), (std::vector<u64>{sp + 0x80, kModel + 0x10, BodyMatrix(parts[i])}));
    EXPECT_EQ(products[2 * i].Ra(), 0x001DFD24u);
    EXPECT_EQ(Args(products[2 * i + 1], 3), (std::vector<u64>{sp, 0x003EFD40, BodyMatrix(parts[i])}));
    EXPECT_EQ(products[2 * i + 1].Ra(), 0x001DFD48u);
    EXPECT_EQ(Args(stand_ins.Calls(game::kVuPart)[i], 3), (std::vector<u64>{sp, 1, 0}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kVuRows)[i], 3), (std::vector<u64>{sp + 0x80, 1, 0}));
  }
  EXPECT_EQ(products[0].Arg(0), kTestSp - 336 + 0x80);
  // The pieces: pack, mesh part.
  std::vector<std::vector<u64>> pieces;
  for (const RecordedCall& c : stand_ins.Calls(game::kMeshPacket)) pieces.push_back(Args(c, 5));
  const u64 alpha = kModel + 0x23A0;
  // A packet's mesh part is the part number plus the entry's offset. Part 0 matches one entry,
  // part 2 matches two (2 + 0 and 2 - 2), and part 3 matches three (3 + 0, 3 - 2 and 3 + 10),
  // which makes six packets in table order within each part.
  EXPECT_EQ(pieces, (std::vector<std::vector<u64>>{{0x01500000, 0, 1, 0, alpha},
                                                   {0x01500000, 2, 1, 0, alpha},
                                                   {0x01510000, 0, 1, 0, alpha},
                                                   {0x01500000, 3, 1, 0, alpha},
                                                   {0x01510000, 1, 1, 0, alpha},
                                                   {0x01510000, 13, 1, 0, alpha}}));
  // Each piece: colour, CALL, packet, RET, with their return addresses.
  std::vector<u32> piece_ras;
  // The same merge of the logs as in Ras, keeping only the four calls that make up a piece.
  std::map<u32, size_t> next;
  for (const u32 a : stand_ins.Order()) {
    const RecordedCall& c = stand_ins.Calls(a)[next[a]++];
    if (a == game::kVuColour) {
      EXPECT_EQ(Args(c, 3), (std::vector<u64>{kModel + 0x2390, 1, 0}));
    }
    if (a == game::kVuColour || a == game::kCallTag || a == game::kMeshPacket || a == game::kCloseSection)
      piece_ras.push_back(c.Ra());
  }
  ASSERT_EQ(piece_ras.size(), 24u);
  for (size_t i = 0; i < 24; i += 4) {
    EXPECT_EQ(std::vector<u32>(piece_ras.begin() + i, piece_ras.begin() + i + 4),
              (std::vector<u32>{0x1dfed8, 0x1dfee0, 0x1dff18, 0x1dff20}));
  }
}

TEST(MachineBodyDraw, PiecesOfKinds0To4FollowThePartList) {
  Rows rows({});
  struct Case {
    std::string what;
    u32 kind;
    std::vector<std::pair<u32, i32>> slots;
    u8 body_mode;
    // Kinds 0, 2 and 3 need the word of their own number filled, and a value of 0 counts as
    // filled. Kind 4 needs word 4, and word 1 then picks the pair: 0, 3 and 4 give parts 8 and 9,
    // while 1, 2 and 5 give 10 and 11. Values 6 and -1 give nothing, nor does body mode 3 with
    // word 3 filled.
    std::vector<u64> parts;  // the parts 0..11 that get the piece
  } cases[] = {
      {"kind 0, word 0 filled", 0, {{0, 1}}, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"kind 0, word 0 empty", 0, {{0, -1}}, 0, {}},
      {"kind 2, word 2 empty", 2, {{2, -1}}, 0, {}},
      {"kind 3, word 3 filled", 3, {{3, 0}}, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"kind 1 follows no slot", 1, {{1, -1}, {0, -1}}, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"kind 4, word 1 = 3", 4, {{4, 1}, {1, 3}}, 0, {8, 9}},
      {"kind 4, word 1 = 0", 4, {{4, 1}, {1, 0}}, 0, {8, 9}},
      {"kind 4, word 1 = 5", 4, {{4, 1}, {1, 5}}, 0, {10, 11}},
      {"kind 4, word 1 = 2", 4, {{4, 1}, {1, 2}}, 0, {10, 11}},
      {"kind 4, word 1 = 6", 4, {{4, 1}, {1, 6}}, 0, {}},
      {"kind 4, word 1 = -1", 4, {{4, 1}, {1, -1}}, 0, {}},
      {"kind 4, word 4 empty", 4, {{4, -1}, {1, 3}}, 0, {}},
      {"kind 4, body mode 3 and word 3 filled", 4, {{4, 1}, {1, 3}, {3, 0}}, 3, {}},
      {"kind 4, body mode 4 and word 3 empty", 4, {{4, 1}, {1, 1}, {3, -1}}, 4, {10, 11}},
      {"kind 4, body mode 5, word 3 filled", 4, {{4, 1}, {1, 4}, {3, 0}}, 5, {8, 9}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    WrapBodyDraw(stand_ins);
    LayScene();
    // All five words start filled, so a piece that is missing can only be due to the words or the
    // mode that the case changes.
    for (u32 w = 0; w < 5; ++w) Put32(kPartList + 4 * w, 1);
    for (const auto& [w, v] : k.slots) Put32(kPartList + 4 * w, static_cast<u32>(v));
    Put8(kWork + 0x86E8, k.body_mode);
    Put32(kWork + 0xA364, kBody);
    Put8(kWork + 0xA43B, 0);
    Put32(kWork + 0xA2F0 + 8 * k.kind, 0x01500000);
    // Twelve parts at the same depth, reached one after another through the sibling call and
    // numbered 0 to 11.
    LayTree(kBody, std::vector<Part>(12, Part{0, 0, 0}));
    // One entry covers all twelve parts with offset 0, so the mesh part recorded for a packet
    // equals the part number.
    LayPieces(0, {{0, 11, 0, static_cast<i8>(k.kind)}});
    Put32(kModel + 0x23AC, 0);
    Call(game::kBodyDraw, {kBody + 16, 0, 12});
    std::vector<u64> parts;
    for (const RecordedCall& c : stand_ins.Calls(game::kMeshPacket)) parts.push_back(c.Arg(1));
    EXPECT_EQ(parts, k.parts);
    EXPECT_EQ(stand_ins.Calls(game::kVuPart).size(), 12u) << "every part with geometry uploads its matrices";
  }
}

}  // namespace
}  // namespace zo2zori::testing
