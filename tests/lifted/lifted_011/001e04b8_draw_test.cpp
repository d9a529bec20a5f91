// The recursive part draws and the second model's draw handler (generated/guest/lifted_011/
// 001e04b8.cpp) with recording stand-ins for the matrix product and the display-list routines:
// the uploads and mesh links of each part, numbering in pre-order, the missing mesh block, the
// body pass's mesh map with its slot tests and kind 4 rules, the first model's counter word and
// ALPHA_1 value, and the draw handler's section, matrix B and the order of the attached trees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e04b8_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace model;

constexpr u32 kTreeData = 0x01420000, kBlock = 0x01310000;

// None of these recorders has a handler, so no packet is built and a draw is judged by its calls
// alone.
void StandInsForDraws(StandIns& s) {
  for (const u32 a : {game::kProduct, game::kVuPart, game::kVuRows, game::kVuColour, game::kCallTag, game::kMeshPacket,
                      game::kCloseSection})
    s.Add(a);
}

// What the draws appended, as a short text: "U<world>" for a part's uploads (the world matrix's
// entry in its block), "M<block>:<mesh>" for a mesh link.
std::string Drawn(const StandIns& s, u32 matrices) {
  // A drawn part makes two products with the same world matrix, so the even ones are enough to
  // name it: a third argument of matrices + 64 gives U1. The mesh block is named by its low byte,
  // and the mesh number is read as signed so that a negative one would show as such.
  std::string out;
  size_t product = 0, mesh = 0;
  const auto& products = s.Calls(game::kProduct);
  const auto& meshes = s.Calls(game::kMeshPacket);
  for (const u32 a : s.Order()) {
    if (a == game::kProduct) {
      if (product % 2 == 0) out += "U" + std::to_string((products[product].Arg(2) - matrices) / 64) + " ";
      ++product;
    } else if (a == game::kMeshPacket) {
      out += "M" + std::to_string(meshes[mesh].Arg(0) & 0xFF) + ":" +
             std::to_string(static_cast<i32>(meshes[mesh].Arg(1))) + " ";
      ++mesh;
    }
  }
  return out;
}

// Both versions run the same tree and must make the same calls. They differ in the record they
// read, in where the walk counter lives and in the offset of the ALPHA_1 value.
TEST(TreeDraw, UploadsAndMeshLinksOfEachPart) {
  for (const bool second : {true, false}) {
    SCOPED_TRACE(second ? "second model" : "first model");
    Rows rows({second ? game::kTreeDraw1E2650 : game::kFirstTreeDraw});
    StandIns stand_ins;
    StandInsForDraws(stand_ins);
    LayMachineData();
    const u32 model = second ? kRecord : kFirstRecord;
    Put32(game::kModelWord, kFirstRecord);
    Put32(game::kTreeCounter, 0);
    // The mesh pointers form a table of 8 bytes per kind with 4 per side. Kind 10, side 1
    // therefore lies at 0xA2F0 + 84, and the draw must use both its fourth and its fifth argument
    // to find it.
    Put32(game::kMenuDataBlock0 + 0xA2F0 + 8 * 10 + 4 * 1, 0x01900007);  // kind 10, side 1
    // root (no geometry) > A (1) > B (2); C (3) the root's second child.
    LayTree(kTreeData, {{0xFFFF, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 1}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTreeData, kTreeData + 16, kBlock, 10, 1});
    CallGuest(ctx, second ? game::kTreeDraw1E2650 : game::kFirstTreeDraw);
    // The root draws nothing but takes index 0, so the first upload is U1. Mesh numbers follow the
    // same index, and the counter ends at 4 although three parts were drawn.
    EXPECT_EQ(Drawn(stand_ins, kBlock), "U1 M7:1 U2 M7:2 U3 M7:3 ");
    EXPECT_EQ(Get32(second ? kRecord + 0x2438 : game::kTreeCounter), 4u);
    // One part's calls in full.
    const auto& p = stand_ins.Calls(game::kProduct);
    EXPECT_EQ(Args(p[0], 3), (std::vector<u64>{p[0].Arg(0), model + 0x10, kBlock + 64}));
    EXPECT_EQ(Args(p[1], 3), (std::vector<u64>{p[1].Arg(0), 0x003EFD40, kBlock + 64}));
    // The uploads run opposite to the products: the second product's result goes to kVuPart first,
    // then the first product's result to kVuRows. The two products must therefore have separate
    // destinations.
    EXPECT_EQ(Args(stand_ins.Calls(game::kVuPart)[0], 3), (std::vector<u64>{p[1].Arg(0), 1, 0}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kVuRows)[0], 3), (std::vector<u64>{p[0].Arg(0), 1, 0}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kVuColour)[0], 3), (std::vector<u64>{model + 0x2390, 1, 0}));
    const RecordedCall& m = stand_ins.Calls(game::kMeshPacket)[0];
    EXPECT_EQ(Args(m, 3), (std::vector<u64>{0x01900007, 1, 1}));
    EXPECT_EQ(m.Arg(4), model + (second ? 0x23E0u : 0x23A0u));
    std::vector<u32> part = {game::kProduct,  game::kProduct, game::kVuPart,     game::kVuRows,
                             game::kVuColour, game::kCallTag, game::kMeshPacket, game::kCloseSection};
    std::vector<u32> all;
    for (int i = 0; i < 3; ++i) all.insert(all.end(), part.begin(), part.end());
    EXPECT_EQ(stand_ins.Order(), all);
  }
}

// The mesh pointer is tested before the walk begins, so neither part is counted. The body pass
// differs: there a kind without a mesh block loses its link while uploads and counting go on.
TEST(TreeDraw, NoMeshBlockDrawsNothingAndLeavesTheCounter) {
  Rows rows({game::kTreeDraw1E2650});
  StandIns stand_ins;
  StandInsForDraws(stand_ins);
  LayMachineData();
  LayTree(kTreeData, {{0, 0, 0}, {0, 0, 1}});
  Call(game::kTreeDraw1E2650, {kTreeData, kTreeData + 16, kBlock, 12, 0});
  EXPECT_TRUE(stand_ins.Order().empty());
  EXPECT_EQ(Get32(kRecord + 0x2438), 0u);
}

// A block holds 15 matrices, 0x3C0 bytes. Indices 0 to 14 are drawn, while 15 and 16 would read
// beyond the block and so are counted without being drawn.
TEST(TreeDraw, PartsPastTheBlockAreCountedNotDrawn) {
  Rows rows({game::kTreeDraw1E2650});
  StandIns stand_ins;
  StandInsForDraws(stand_ins);
  LayMachineData();
  Put32(game::kMenuDataBlock0 + 0xA2F0 + 8 * 13, 0x01900005);
  LayTree(kTreeData, std::vector<Part>(17, Part{0, 0, 0}));
  Call(game::kTreeDraw1E2650, {kTreeData, kTreeData + 16, kBlock, 13, 0});
  EXPECT_EQ(stand_ins.Calls(game::kMeshPacket).size(), 15u);
  EXPECT_EQ(Get32(kRecord + 0x2438), 17u);
}

// ---- the body pass ----

void PutMapEntry(u32 row, u32 e, i8 first, i8 last, i8 offset, u8 kind) {
  // A row is 48 bytes with 4 per entry: first part, last part (inclusive), the offset added to the
  // part index to get the mesh number, and the kind. The first three are signed, so an offset of
  // -2 is stored as 0xFE.
  const u32 at = game::kPieceMap + 48 * row + 4 * e;
  Put8(at, static_cast<u8>(first));
  Put8(at + 1, static_cast<u8>(last));
  Put8(at + 2, static_cast<u8>(offset));
  Put8(at + 3, kind);
}

// Each part goes through the map after its uploads, so a part that matches no entry still prints
// its U. Kind 4 is narrowed further by word 1: 0 lets parts 8 and 9 through, 2 lets 10 and 11
// through, and 6 none.
TEST(BodyDraw, MeshMapEntriesAndSlotTests) {
  Rows rows({game::kBodyDraw1E1D18});
  struct Case {
    std::string what;
    std::vector<std::pair<u32, i32>> words;  // part list words set (others -1)
    u8 mode;
    i32 current_word3;
    std::string drawn;
  } cases[] = {
      // clang-format off
      {"kinds 0, 2, 3 need their slot", {{0, 1}, {3, 1}}, 0, -1,
       "U0 M0:0 M3:10 U1 M0:1 M3:11 U2 M0:2 U3 M5:1 U4 M5:2 U5 U6 U7 U8 U9 U10 U11 U12 "},
      {"kind 4 with word 1 = 0: parts 8 and 9", {{4, 1}, {1, 0}}, 0, -1,
       "U0 U1 U2 U3 M5:1 U4 M5:2 U5 U6 U7 U8 M4:8 U9 M4:9 U10 U11 U12 "},
      {"kind 4 with word 1 = 2: parts 10 and 11", {{4, 1}, {1, 2}}, 0, -1,
       "U0 U1 U2 U3 M5:1 U4 M5:2 U5 U6 U7 U8 U9 U10 M4:10 U11 M4:11 U12 "},
      {"kind 4 with word 1 = 6: none", {{4, 1}, {1, 6}}, 0, -1, "U0 U1 U2 U3 M5:1 U4 M5:2 U5 U6 U7 U8 U9 U10 U11 U12 "},
      {"mode 3 with word 3 of the current list filled: no kind 4", {{4, 1}, {1, 0}}, 3, 7,
       "U0 U1 U2 U3 M5:1 U4 M5:2 U5 U6 U7 U8 U9 U10 U11 U12 "},
      {"mode 5: the current list is not looked at", {{4, 1}, {1, 0}}, 5, 7,
       "U0 U1 U2 U3 M5:1 U4 M5:2 U5 U6 U7 U8 M4:8 U9 M4:9 U10 U11 U12 "},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    StandInsForDraws(stand_ins);
    LayMachineData();
    for (const auto& [w, v] : k.words) PutPart(w, v);
    Put8(game::kMenuDataBlock0 + 0x86E8, k.mode);
    // The current part list is reached through a pointer, apart from the list PutPart fills. Its
    // word 3 blocks kind 4 in mode 3 when filled, and is ignored in mode 5.
    Put32(game::kPartListWord, 0x01A00000);
    Put32(0x01A00000 + 12, static_cast<u32>(k.current_word3));
    // Mesh blocks of kinds 0, 3, 4 and 5 (low byte the kind); kind 6 has none.
    for (const u32 kind : {0u, 3u, 4u, 5u}) Put32(game::kMenuDataBlock0 + 0xA2F0 + 8 * kind, 0x01900000 + kind);
    const u32 row = 2;
    Put8(game::kMenuDataBlock0 + 0xA43B, row);
    Poison(game::kPieceMap + 48 * row, 48, 0xFF);  // every entry empty (byte 0 negative)
    PutMapEntry(row, 0, 0, 2, 0, 0);      // parts 0-2: kind 0, mesh c
    // This range overlaps the one before, so part 1 gets two links, M0:1 and M3:11, in the order
    // of the entries. The search does not stop at the first match.
    PutMapEntry(row, 1, 0, 1, 10, 3);     // parts 0-1: kind 3, mesh c + 10
    PutMapEntry(row, 2, 3, 4, -2, 5);     // parts 3-4: kind 5 (no slot test), mesh c - 2
    PutMapEntry(row, 3, 8, 11, 0, 4);     // parts 8-11: kind 4
    PutMapEntry(row, 4, 0, 12, 0, 6);     // kind 6: no mesh block
    // Without the sign test this entry would cover parts 0 to 12 and add a kind 0 link to each of
    // them in the first case, where word 0 is filled.
    PutMapEntry(row, 9, -1, 12, 0, 0);    // negative first index: ignored
    // 13 parts: 0 > 1 > 2, then siblings 3 ... 12 of 1.
    std::vector<Part> parts = {{0, 0, 0}, {0, 0, 1}, {0, 0, 2}};
    for (u32 i = 3; i < 13; ++i) parts.push_back({0, 0, 1});
    LayTree(kBodyData, parts);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kBodyData + 16});
    CallGuest(ctx, game::kBodyDraw1E1D18);
    EXPECT_EQ(Drawn(stand_ins, kRecord + 0x90), k.drawn);
    EXPECT_EQ(Get32(kRecord + 0x2438), 13u);
    EXPECT_EQ(heads.Count(game::kBodyDraw1E1D18), 130u) << "ten map entries looked at for each of the 13 parts";
    for (const RecordedCall& m : stand_ins.Calls(game::kMeshPacket)) EXPECT_EQ(m.Arg(4), kRecord + 0x23E0u);
  }
}

// The entry covers part 0 too, yet that part gets neither uploads nor a link. Its child is still
// index 1, which picks both its matrix and its mesh. Kind 5 is used because it needs no word in
// the part list.
TEST(BodyDraw, APartWithoutGeometryTakesItsIndexOnly) {
  Rows rows({game::kBodyDraw1E1D18});
  StandIns stand_ins;
  StandInsForDraws(stand_ins);
  LayMachineData();
  Put32(game::kMenuDataBlock0 + 0xA2F0 + 8 * 5, 0x01900005);
  Poison(game::kPieceMap, 48, 0xFF);
  PutMapEntry(0, 0, 0, 5, 0, 5);
  LayTree(kBodyData, {{0xFFFF, 0, 0}, {0, 0, 1}});
  Call(game::kBodyDraw1E1D18, {kBodyData + 16});
  EXPECT_EQ(Drawn(stand_ins, kRecord + 0x90), "U1 M5:1 ");
}

// ---- the draw handler ----

TEST(DrawHandler, SectionMatrixBBodyAndAttachedTreesInOrder) {
  Rows rows({game::kSecondModelDraw});
  // The cases take conditions away from the full set. With word 2 empty, the trees of kinds 9, 12
  // and 13 disappear while 10 and 11 stay. Kind 9 also needs bit 0 of the tree switches, and the
  // tilt switch suppresses kind 12 but not 13.
  struct Case {
    std::string what;
    std::vector<std::pair<u32, i32>> words;
    u8 tilt_switch, tree_switches;
    std::vector<std::pair<u32, u32>> trees;  // kind, side
  } cases[] = {
      // clang-format off
      {"all", {{2, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}}, 0, 3,
       {{9, 0}, {9, 1}, {12, 0}, {13, 0}, {10, 0}, {11, 0}}},
      {"word 2 empty", {{9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}}, 0, 3, {{10, 0}, {11, 0}}},
      {"bit 0 clear", {{2, 1}, {9, 1}, {12, 1}}, 0, 2, {{12, 0}}},
      {"tilt switch set", {{2, 1}, {12, 1}, {13, 1}}, 1, 3, {{13, 0}}},
      {"nothing fitted", {}, 0, 3, {}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    StandIns stand_ins;
    for (const u32 a : {game::kOpenSection, game::kVuBase, game::kBodyDraw1E1D18}) stand_ins.Add(a);
    // A tree draw picks its matrices by this counter, so it must be 0 on entry. The value 9 laid
    // below stays there unless the handler clears it, since the body recorder does not touch it.
    stand_ins.Add(game::kTreeDraw1E2650, [](Context&) { EXPECT_EQ(Get32(kRecord + 0x2438), 0u); });
    LayMachineData();
    Put32(kRecord + 0x2438, 9);
    // The six tree pointers lie 80 bytes apart. Their targets are 0x1000 apart, so the slot can be
    // worked out again from a recorded address: 0x01703000 is slot 3.
    for (u32 i = 0; i < 6; ++i) Put32(game::kMenuDataBlock0 + 0x8100 + 80 * i, 0x01700000 + 0x1000 * i);
    for (const auto& [w, v] : k.words) PutPart(w, v);
    Put8(game::kMenuDataBlock0 + 0x8628, k.tilt_switch);
    Put8(game::kMenuDataBlock0 + 0x8629, k.tree_switches);
    Call(game::kSecondModelDraw, {4});
    // The range built next reads three elements, so the test has to stop here if fewer calls were
    // recorded.
    ASSERT_GE(stand_ins.Order().size(), 3u);
    EXPECT_EQ((std::vector<u32>(stand_ins.Order().begin(), stand_ins.Order().begin() + 3)),
              (std::vector<u32>{game::kOpenSection, game::kVuBase, game::kBodyDraw1E1D18}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kOpenSection)[0], 4), (std::vector<u64>{0x47, 0x7100F, 1, 0}));
    EXPECT_EQ(Args(stand_ins.Calls(game::kVuBase)[0], 3), (std::vector<u64>{kRecord + 0x50, 1, 0}));
    EXPECT_EQ(stand_ins.Calls(game::kBodyDraw1E1D18)[0].Arg(0), kBodyData + 16);
    std::vector<std::pair<u32, u32>> trees;
    // The blocks are 0x3C0 bytes apart, 15 matrices each, and the last one ends at 0x2390, where
    // the model's colour begins. Kind 9 fills two slots, one per side.
    const u32 blocks[6] = {0x0D10, 0x10D0, 0x1490, 0x1850, 0x1C10, 0x1FD0};
    const u32 kinds[6] = {9, 9, 10, 11, 12, 13};
    for (const RecordedCall& c : stand_ins.Calls(game::kTreeDraw1E2650)) {
      trees.push_back({static_cast<u32>(c.Arg(3)), static_cast<u32>(c.Arg(4))});
      // The slot comes from the data address and not from the position in the call list, because
      // the trees of slots 4 and 5 (kinds 12 and 13) are drawn before those of slots 2 and 3.
      const u32 i = static_cast<u32>(c.Arg(0) - 0x01700000) / 0x1000;
      EXPECT_EQ(c.Arg(1), c.Arg(0) + 16);
      EXPECT_EQ(c.Arg(2), kRecord + blocks[i]);
      EXPECT_EQ(c.Arg(3), kinds[i]);
    }
    EXPECT_EQ(trees, k.trees);
  }
}

}  // namespace
}  // namespace zo2zori::testing
