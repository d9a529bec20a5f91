// The attached part tree poses of the second machine model (0x1e2118 of
// generated/guest/lifted_011/001e04b8.cpp) with recording stand-ins: which trees are posed for
// which part lists and switches, in which order, at which marker, on which body part and into
// which block; the tilts of trees 2 and 3 by part kind, mode byte and tree byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e04b8_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace model;

// Runs the attached tree pose routine on a machine laid out by hand in guest memory and checks the
// calls it makes, not matrix values. The marker, product, rotation and walk routines are replaced
// by recorders, so a posed tree shows up as a marker call, a product and a walk into that tree's
// block. A test installs the recorders, lays the machine data and tree words, sets part words and
// switches, and only then calls the routine. The recorders are rebuilt for each case, so calls
// from one case do not count in the next.
constexpr u32 kPartTable = 0x01600000;
// The blocks lie 0x3C0 bytes apart, room for fifteen 64-byte matrices. A block's position in this
// array is the tree number used throughout the tests.
constexpr u32 kBlocks[6] = {0x0D10, 0x10D0, 0x1490, 0x1850, 0x1C10, 0x1FD0};

void StandInsForPoses(StandIns& s) {
  s.Add(game::kMarkerMatrix);
  s.Add(game::kMatrixProduct);
  s.Add(game::kRotateX);
  s.Add(game::kTreeWalk,
        [](Context&) { EXPECT_EQ(Get32(game::kWalkCounter), 0u) << "the walker's counter is cleared first"; });
}

void LayTreeWords() {
  for (u32 i = 0; i < 6; ++i) Put32(game::kMenuDataBlock0 + 0x8100 + 80 * i, 0x01700000 + 0x1000 * i);
  Put32(game::kMenuDataBlock0 + 0xA2F8, 0x01800000);  // slot kind 1's mesh block
  Put32(game::kMenuDataBlock0 + 0xA300, 0x01810000);  // slot kind 2's
  Put32(game::kPartDataWord, kPartTable);
  Put32(game::kWalkCounter, 77);
}

// The trees posed, by the block each walk was given, and their markers.
std::vector<u32> TreesPosed(const StandIns& s) {
  std::vector<u32> out;
  for (const RecordedCall& c : s.Calls(game::kTreeWalk)) {
    for (u32 i = 0; i < 6; ++i) {
      // A tree is recognised by its output block, the walk's third argument. A walk into some
      // other address adds nothing to the list, so it shows as a missing tree.
      if (c.Arg(2) == kRecord + kBlocks[i]) out.push_back(i);
    }
  }
  return out;
}

TEST(AttachedPoses, TreesByPartListAndSwitches) {
  Rows rows({game::kAttachedPoses});
  struct Case {
    std::string what;
    // Pairs of part list word and value. A word left out stays empty, while 0 counts as fitted:
    // word 2 is 0 in the rows for 23 and 24, and tree 4 is still posed.
    std::vector<std::pair<u32, i32>> words;
    u8 tilt_switch, tree_switches;
    // Word 9 brings trees 0 and 1, and words 10 to 13 bring trees 2 to 5 in turn. Trees 2 and 3 do
    // without word 2, and tree 4 does not depend on the two switch bits.
    std::vector<u32> trees;
    std::vector<float> markers;
  } cases[] = {
      // clang-format off
      {"everything fitted and switched on", {{2, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 5}, {13, 1}}, 0, 3,
       {0, 1, 2, 3, 4, 5}, {6.0f, 4.0f, 2.0f, 0.0f, 10.0f, 8.0f}},
      {"word 2 empty: only kinds 10 and 11", {{9, 1}, {10, 1}, {11, 1}, {12, 5}, {13, 1}}, 0, 3, {2, 3}, {2.0f, 0.0f}},
      {"bit 0 clear: no kind 9 side", {{2, 1}, {9, 1}, {13, 1}}, 0, 2, {5}, {8.0f}},
      {"bit 1 clear: no kind 13", {{2, 1}, {9, 1}, {13, 1}}, 0, 1, {0, 1}, {6.0f, 4.0f}},
      {"tilt switch set: no kind 12", {{2, 1}, {12, 5}}, 1, 3, {}, {}},
      {"word 12 = 21", {{2, 1}, {12, 21}}, 0, 0, {4}, {11.0f}},
      {"word 12 = 23", {{2, 0}, {12, 23}}, 0, 0, {4}, {11.0f}},
      {"word 12 = 24", {{2, 0}, {12, 24}}, 0, 0, {4}, {10.0f}},
      {"nothing fitted", {}, 0, 3, {}, {}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    StandInsForPoses(stand_ins);
    LayMachineData();
    LayTreeWords();
    Poison(kPartTable, 128 * 4, 0);
    for (const auto& [w, v] : k.words) PutPart(w, v);
    Put8(game::kMenuDataBlock0 + 0x8628, k.tilt_switch);
    Put8(game::kMenuDataBlock0 + 0x8629, k.tree_switches);
    Call(game::kAttachedPoses);
    EXPECT_EQ(TreesPosed(stand_ins), k.trees);
    std::vector<float> markers;
    for (const RecordedCall& c : stand_ins.Calls(game::kMarkerMatrix)) markers.push_back(Float(c.fpr[0]));
    EXPECT_EQ(markers, k.markers);
    EXPECT_TRUE(stand_ins.Calls(game::kRotateX).empty()) << "part 0 has kind 0: no tilt";
  }
}

TEST(AttachedPoses, EachTreeHangsOnItsMarkerAndBodyPart) {
  Rows rows({game::kAttachedPoses});
  StandIns stand_ins;
  StandInsForPoses(stand_ins);
  LayMachineData();
  LayTreeWords();
  Poison(kPartTable, 128 * 4, 0);
  for (const u32 w : {2u, 9u, 10u, 11u, 12u, 13u}) PutPart(w, 1);
  Put8(game::kMenuDataBlock0 + 0x8629, 3);
  Call(game::kAttachedPoses);
  const u32 meshes[6] = {0x01810000, 0x01810000, 0x01800000, 0x01800000, 0x01810000, 0x01810000};
  // The body part whose matrix carries each tree: 17 stands for the 64-byte matrix at kRecord +
  // 0x90 + 0x440. Trees 2 and 3 share part 3.
  const u32 carriers[6] = {17, 13, 3, 3, 20, 15};
  const u64 t1[6] = {0, 0, Arg32(0xFFFFFFFF), Arg32(0xFFFFFFFF), Arg32(0xFFFFFFFF), Arg32(0xFFFFFFFF)};
  ASSERT_EQ(stand_ins.Calls(game::kTreeWalk).size(), 6u);
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Args(stand_ins.Calls(game::kMarkerMatrix)[i], 2), (std::vector<u64>{0x01D218A0, meshes[i]}));
    // The product fills the tree's block from the body part's matrix and a matrix 16 bytes past
    // the address given to the marker routine.
    EXPECT_EQ(Args(stand_ins.Calls(game::kMatrixProduct)[i], 3),
              (std::vector<u64>{kRecord + kBlocks[i], kRecord + 0x90 + 64 * carriers[i], 0x01D218B0}));
    const u32 data = 0x01700000 + 0x1000 * i;
    EXPECT_EQ(Args(stand_ins.Calls(game::kTreeWalk)[i], 6),
              (std::vector<u64>{data, data + 16, kRecord + kBlocks[i], kRecord + kBlocks[i], 0, t1[i]}));
  }
  std::vector<u32> order;
  // The marker address is the same for all six trees, so a tree's product must come before the
  // next tree's marker call.
  for (u32 i = 0; i < 6; ++i) order.insert(order.end(), {game::kMarkerMatrix, game::kMatrixProduct, game::kTreeWalk});
  EXPECT_EQ(stand_ins.Order(), order);
}

TEST(AttachedPoses, TiltsOfTrees2And3ByPartKind) {
  Rows rows({game::kAttachedPoses});
  struct Case {
    std::string what;
    i8 kind;
    // Kind 2 tilts although its tree byte is set and the mode is 0; kind 3 tilts in the rows with
    // tree byte 0 and a mode other than 1.
    u8 tree_byte, mode;
    float angle;  // 0: no tilt
  } cases[] = {
      {"kind 2: tilt A", 2, 1, 0, 0.125f},
      {"kind 3, byte 0, mode 2: tilt B", 3, 0, 2, 0.25f},
      {"kind 3, byte 0, mode 255: tilt B", 3, 0, 255, 0.25f},
      {"kind 3, mode 1: none", 3, 0, 1, 0},
      {"kind 3, tree byte set: none", 3, 1, 2, 0},
      {"kind 1: none", 1, 0, 2, 0},
  };
  for (const Case& k : cases) {
    for (const u32 tree : {2u, 3u}) {
      SCOPED_TRACE(k.what + " tree " + std::to_string(tree));
      StandIns stand_ins;
      StandInsForPoses(stand_ins);
      LayMachineData();
      LayTreeWords();
      PutPart(tree == 2 ? 10 : 11, 1);
      PutF32(0x0043FDBC, 0.125f);
      PutF32(0x0043FDC0, 0.25f);
      PutF32(0x0043FDC4, 0.125f);
      PutF32(0x0043FDC8, 0.25f);
      // Index 3 picks the fourth 128-byte row of the part table, where byte 3 is the kind:
      // 0x01600000 + 384 + 3 = 0x01600183. The index and tree byte of tree 3 lie 0xA0 bytes after
      // those of tree 2.
      Put16(game::kMenuDataBlock0 + (tree == 2 ? 0x8B54 : 0x8BF4), 3);
      Put8(game::kMenuDataBlock0 + (tree == 2 ? 0x8B50 : 0x8BF0), k.tree_byte);
      Put8(game::kMenuDataBlock0 + 0x86E8, k.mode);
      // This fill covers row 3 too, so it has to come before the kind byte is written.
      Poison(kPartTable, 128 * 4, 0);
      Put8(kPartTable + 128 * 3 + 3, static_cast<u8>(k.kind));
      Call(game::kAttachedPoses);
      const u64 base = kRecord + kBlocks[tree];
      if (k.angle == 0) {
        ASSERT_TRUE(CallsAre(stand_ins, {game::kMarkerMatrix, game::kMatrixProduct, game::kTreeWalk}));
        continue;
      }
      ASSERT_TRUE(CallsAre(stand_ins, {game::kMarkerMatrix, game::kMatrixProduct, game::kRotateX, game::kMatrixProduct,
                                       game::kTreeWalk}));
      const RecordedCall& turn = stand_ins.Calls(game::kRotateX)[0];
      EXPECT_EQ(turn.Arg(1), 0x002AC180u);
      EXPECT_EQ(Float(turn.fpr[0]), k.angle);
      // The tilt is applied in place: the second product reads the tree's block and the rotation's
      // matrix and writes back to the block, so the walk starts from the tilted matrix.
      EXPECT_EQ(Args(stand_ins.Calls(game::kMatrixProduct)[1], 3), (std::vector<u64>{base, base, turn.Arg(0)}));
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
