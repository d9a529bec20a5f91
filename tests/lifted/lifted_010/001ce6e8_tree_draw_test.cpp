// The part-tree draw packets at their interfaces, with stand-ins for the matrix product and the
// packet builders: the machine's tree (matrix packets of every node with geometry in both calls,
// the piece items with their category rules, the colours, the alpha flag and ALPHA value of the
// mesh packets, node numbers and the child and sibling calls), one attached tree (the slot that
// does not fit ends the call, a missing model file stops at the root) and the category test of
// a flat item index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPanelSize = 15808, kDataSize = 0xA500;
// Two distinct slot numbers, stored by Lay at panel + 0x1900 and + 0x1904. A test passes one of
// them as the slot argument, and that choice together with the highlight answer decides whether a
// piece is drawn.
constexpr u32 kTaken = 37, kOwn = 260;

// ---- the category test ----

TEST(InCategory, FlatItemRanges) {
  Rows rows({game::kInCategory});
  // Categories take consecutive runs of the flat index. These sizes give category 0 the items 0 to
  // 2, category 1 none, category 2 items 3 to 6, category 3 items 7 and 8, and category 4 items 9
  // to 13.
  const u32 sizes[5] = {3, 0, 4, 2, 5};
  for (u32 j = 0; j < 5; ++j) Put32(game::kCategorySizes + 4 * j, sizes[j]);
  struct Case {
    i32 value, category;
    i32 expected;
  };
  // The cases sit on both sides of each run's edges. Category 0 has no lower limit, so -5 belongs
  // to it, while -1 is not in category 2. A negative category answers 0.
  for (const Case& k : {Case{0, 0, 1}, Case{2, 0, 1}, Case{-5, 0, 1}, Case{3, 0, 0}, Case{3, 1, 0}, Case{3, 2, 1},
                        Case{6, 2, 1}, Case{7, 2, 0}, Case{7, 3, 1}, Case{8, 3, 1}, Case{9, 3, 0}, Case{13, 4, 1},
                        Case{14, 4, 0}, Case{0, -1, 0}, Case{0, -7, 0}, Case{-1, 2, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.value << " in " << k.category);
    // Both arguments are sign-extended to 64 bits, as the EE holds 32-bit values in its registers,
    // so -5 arrives as a negative number and not as a large positive one.
    EXPECT_EQ(Call(game::kInCategory,
                   {static_cast<u64>(static_cast<i64>(k.value)), static_cast<u64>(static_cast<i64>(k.category))},
                   Returns::kWord)
                  .v0,
              static_cast<u64>(k.expected));
  }
}

// ---- the trees ----

struct World {
  // Guest addresses of the three heap areas. Zero only stands until Lay has allocated them.
  u32 panel = 0, data = 0, block = 0;
};

// Must run before Node, Item and a case's own settings, because it poisons the areas and empties
// the item list. The poison bytes 0xCD and 0x5A make a read of a field that was not laid stand
// out.
World Lay(FixtureHeap& heap, StandIns& s) {
  World w;
  w.panel = heap.Alloc(kPanelSize);
  Poison(w.panel, kPanelSize, 0xCD);
  w.data = heap.Alloc(kDataSize);
  Poison(w.data, kDataSize, 0x5A);
  w.block = heap.Alloc(0x400);
  Poison(w.block, 0x400, 0);
  Put32(game::kPanelWord, w.panel);
  Put32(game::kDataWord, w.data);
  Put32(w.data + 0xA364, w.block);
  Put32(w.panel + 0x1900, kTaken);
  Put32(w.panel + 0x1904, kOwn);
  Put32(w.panel + 0x3D74, 0);
  Put32(w.panel + 0x3D7C, 1000);
  for (u32 c = 0; c < 14; ++c) {
    // Each category has a pair of model file words. The first words count up from 0x00F00000 and
    // the second from 0x00F10000 in steps of 0x100, so a recorded file address tells both the
    // category and the word it came from: 0x00F00600 is the first word of category 6.
    Put32(w.data + 0xA2F0 + 8 * c, 0x00F00000 + 0x100 * c);
    Put32(w.data + 0xA2F4 + 8 * c, 0x00F10000 + 0x100 * c);
    Put32(w.panel + 0x3D38 + 4 * c, 0);
  }
  Put8(w.data + 0xA43B, 2);
  // Stored little-endian, 0xFF lands in the first byte, which is the start of the item's node
  // range. It reads as -1, and a negative start marks the item as unused.
  for (u32 i = 0; i < 10; ++i) Put32(game::kPieceMap + 96 + 4 * i, 0x000000FFu);  // all empty
  Put32(game::kTreeSlot, 0);
  // The cases of one test share guest memory: every setting a case changes starts over here.
  Put8(game::kBusy, 0);
  for (u32 c = 0; c < 5; ++c) Put32(game::kFilled + 4 * c, 1);
  Put32(game::kListWord1, 0);
  Put8(game::kStyle, 0);
  for (u32 a : {game::kProduct, game::kVuPart, game::kVuRows, game::kVuColour, game::kCallTag, game::kMeshPacket,
                game::kCloseSection})
    s.Add(a);
  // The category test answers 0, not highlighted, unless a case registers another answer after
  // this.
  s.Add(game::kInCategory, StandIns::Returns(0));
  return w;
}

// Node j at block + 16 + 64 j.
void Node(const World& w, u32 j, bool plain, i32 child, i32 sibling) {
  // The links written below are offsets from the block, not addresses, and 0 means no link. That
  // is unambiguous because node 0 already sits at offset 16; a link to node 2 is 16 + 128 = 144.
  const u32 n = w.block + 16 + 64 * j;
  Put16(n + 4, plain ? 0xFFFF : 0);
  Put32(n + 0x38, child < 0 ? 0 : 16 + 64 * static_cast<u32>(child));
  Put32(n + 0x3C, sibling < 0 ? 0 : 16 + 64 * static_cast<u32>(sibling));
}

// The range from first to last is inclusive and counts node numbers. The piece drawn is the node
// number plus offset, and all four bytes are signed.
void Item(u32 i, i8 first, i8 last, i8 offset, i8 category) {
  const u32 a = game::kPieceMap + 96 + 4 * i;
  Put8(a + 0, static_cast<u8>(first));
  Put8(a + 1, static_cast<u8>(last));
  Put8(a + 2, static_cast<u8>(offset));
  Put8(a + 3, static_cast<u8>(category));
}

// The pieces drawn, as "file:piece:alpha:ALPHA-address" strings, with their colours.
struct Drawn {
  // The file part is the distance from 0x00F00000 in decimal, so category 6 shows as 1536. The
  // last part is "own" for a zero address, otherwise the offset in the panel.
  std::vector<std::string> meshes;
  // Offsets in the panel of the colours sent. They are kept apart from the meshes because a colour
  // can be sent with no mesh after it.
  std::vector<u32> colours;
};

// The recorded addresses are made relative to their bases, so the expected values do not depend on
// where the heap placed the panel.
Drawn Pieces(const StandIns& s, const World& w) {
  Drawn d;
  for (const RecordedCall& m : s.Calls(game::kMeshPacket)) {
    const u32 t0 = static_cast<u32>(m.Arg(4));
    d.meshes.push_back(std::to_string(static_cast<u32>(m.Arg(0)) - 0x00F00000) + ":" +
                       std::to_string(static_cast<u32>(m.Arg(1))) + ":" + std::to_string(m.Arg(2)) + ":" +
                       (t0 == 0 ? std::string("own") : std::to_string(t0 - w.panel)));
  }
  for (const RecordedCall& c : s.Calls(game::kVuColour)) d.colours.push_back(static_cast<u32>(c.Arg(0)) - w.panel);
  return d;
}

TEST(MachineTreeDraw, MatrixPacketsOfEveryNodeWithGeometryAndTheWalk) {
  Rows rows({game::kMachineDraw});
  StandIns s;
  FixtureHeap heap;
  const World w = Lay(heap, s);
  // Root (geometry) -> child 1 (plain) -> its child 2 (geometry); root's sibling 3 (geometry).
  Node(w, 0, false, 1, 3);
  Node(w, 1, true, 2, -1);
  Node(w, 2, false, -1, -1);
  Node(w, 3, false, -1, -1);
  const u32 parent = 0x00123450;
  const CallResult r = Call(game::kMachineDraw, {w.block + 16, parent, kTaken});
  // The stack pointer is back at its entry value after the return, so the root call's 368-byte
  // frame lies just below it and can still be read.
  const u32 sp = static_cast<u32>(r.ctx.gpr[lifted::kSp]) - 368;
  // The plain node is counted too, which is why the counter ends at 4 with only three nodes
  // sending matrices.
  EXPECT_EQ(Get32(w.panel + 0x3D74), 4u);
  EXPECT_EQ(Get32(sp + 192), parent);
  ASSERT_EQ(s.Calls(game::kProduct).size(), 6u);  // nodes 0, 2, 3
  // The child's subtree is walked before the sibling. Node 2 keeps its number although plain node
  // 1 sent nothing, so its matrix is at 0x1990 + 128.
  const u32 nodes[3] = {0, 2, 3};
  for (int i = 0; i < 3; ++i) {
    const RecordedCall& based = s.Calls(game::kProduct)[2 * i];
    const RecordedCall& camera = s.Calls(game::kProduct)[2 * i + 1];
    EXPECT_EQ(based.Arg(1), w.panel + 0x1910);
    EXPECT_EQ(based.Arg(2), w.panel + 0x1990 + 64 * nodes[i]);
    EXPECT_EQ(camera.Arg(1), 0x003EFD40u);
    EXPECT_EQ(camera.Arg(2), w.panel + 0x1990 + 64 * nodes[i]);
    EXPECT_EQ(s.Calls(game::kVuPart)[i].Arg(0), camera.Arg(0));
    EXPECT_EQ(s.Calls(game::kVuRows)[i].Arg(0), based.Arg(0));
    EXPECT_EQ(s.Calls(game::kVuPart)[i].Arg(1), 1u);
    EXPECT_EQ(s.Calls(game::kVuPart)[i].Arg(2), 0u);
  }
  // The root's own call: camera product at sp + 0, base product at sp + 128.
  EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(0), sp + 128);
  EXPECT_EQ(s.Calls(game::kProduct)[1].Arg(0), sp);
  // Lay left every item unused, so matrices go out but no pieces.
  EXPECT_TRUE(s.Calls(game::kMeshPacket).empty());
}

// The item rules, for one node with geometry at node number k.
struct RuleCase {
  // Shown as the trace when a case fails.
  const char* what;
  // Written to the node counter before the call, so a single-node tree can be tested at any
  // position in a range.
  u32 node_number;
  u32 slot;
  i8 category;
  u32 highlight;  // the category test's answer
  std::vector<std::string> meshes;
  std::vector<u32> colours;
  // Runs last, just before the call, so that it can override what Lay and Item wrote.
  void (*setup)(const World&) = nullptr;
};

// A plain piece is drawn for the taken slot and a highlighted one for the own slot; the other two
// pairings draw nothing. Categories 1, 2, 4 and 5 then have exceptions. With the item below, node
// 3 gives piece 3 + 2 = 5.
TEST(MachineTreeDraw, PieceItemRules) {
  const std::vector<RuleCase> cases = {
      {"plain piece, taken slot", 3, kTaken, 6, 0, {"1536:5:0:own"}, {0x3D10}},
      {"plain piece, own slot", 3, kOwn, 6, 0, {}, {}},
      {"highlighted, own slot", 3, kOwn, 6, 1, {"1536:5:1:own"}, {0x3CE0}},
      {"highlighted, taken slot", 3, kTaken, 6, 1, {}, {}},
      {"category 2 plain: panel ALPHA", 3, kTaken, 2, 0, {"512:5:1:15648"}, {0x3D10}},
      {"category 2 highlighted: own ALPHA", 3, kOwn, 2, 1, {"512:5:1:own"}, {0x3CE0}},
      {"category 2 empty", 3, kTaken, 2, 0, {}, {}, [](const World& w) { Put32(w.panel + 0x3D40, 0xFFFFFFFFu); }},
      {"no model file", 3, kTaken, 6, 0, {}, {}, [](const World& w) { Put32(w.data + 0xA2F0 + 48, 0); }},
      {"enable word 0 with the switch",
       3,
       kTaken,
       3,
       0,
       {},
       {},
       [](const World&) {
         // Category 3's enable word is at 4 * 3 = 12. A zero there hides the piece only while this
         // switch is set, as the next case shows by drawing with the switch clear.
         Put8(game::kBusy, 1);
         Put32(game::kFilled + 12, 0);
       }},
      {"enable word 0 without the switch",
       3,
       kTaken,
       3,
       0,
       {"768:5:0:own"},
       {0x3D10},
       [](const World&) { Put32(game::kFilled + 12, 0); }},
      {"category 1 has no enable word",
       3,
       kTaken,
       1,
       0,
       {"256:5:0:own"},
       {0x3D10},
       [](const World& w) {
         // Neither the zero enable word nor the 0xFFFFFFFF that empties category 2 stops category
         // 1 from being drawn.
         Put8(game::kBusy, 1);
         Put32(game::kFilled + 4, 0);
         Put32(w.panel + 0x3D3C, 0xFFFFFFFFu);
       }},
      {"category 1, K 6, own slot",
       3,
       kOwn,
       1,
       0,
       {"256:5:1:own"},
       {0x3CF0},
       [](const World&) { Put32(game::kTreeSlot, 6); }},
      {"category 1, K 6, other slot",
       3,
       99,
       1,
       0,
       {"256:5:1:own"},
       {0x3CF0},
       [](const World&) { Put32(game::kTreeSlot, 6); }},
      {"category 1, K 6, taken slot", 3, kTaken, 1, 1, {}, {}, [](const World&) { Put32(game::kTreeSlot, 6); }},
      {"category 1, K 9", 3, kTaken, 1, 0, {"256:5:0:own"}, {0x3D10}, [](const World&) { Put32(game::kTreeSlot, 9); }},
      {"category 5, K 8, taken slot: colour only",
       3,
       kTaken,
       5,
       0,
       {},
       {0x3D00},
       [](const World&) { Put32(game::kTreeSlot, 8); }},
      {"category 5, K 8, own slot", 3, kOwn, 5, 1, {}, {}, [](const World&) { Put32(game::kTreeSlot, 8); }},
      {"category 4, g 0, node 8",
       8,
       kTaken,
       4,
       0,
       {"1024:10:0:own"},
       {0x3D10},
       [](const World&) { Put32(game::kListWord1, 0); }},
      {"category 4, g 4, node 10", 10, kTaken, 4, 0, {}, {}, [](const World&) { Put32(game::kListWord1, 4); }},
      {"category 4, g 5, node 11",
       11,
       kTaken,
       4,
       0,
       {"1024:13:0:own"},
       {0x3D10},
       [](const World&) { Put32(game::kListWord1, 5); }},
      {"category 4, g 6", 10, kTaken, 4, 0, {}, {}, [](const World&) { Put32(game::kListWord1, 6); }},
      {"category 4, style 3, category 3 word 2",
       8,
       kTaken,
       4,
       0,
       {},
       {},
       [](const World& w) {
         Put32(game::kListWord1, 3);
         Put8(game::kStyle, 3);
         // Category 3's word is at 0x3D38 + 4 * 3. With these three settings node 8 draws nothing,
         // though it lies inside the item's range.
         Put32(w.panel + 0x3D44, 2);
       }},
      {"category 4, style 4, category 3 word 4",
       9,
       kTaken,
       4,
       0,
       {"1024:11:0:own"},
       {0x3D10},
       [](const World& w) {
         Put32(game::kListWord1, 3);
         Put8(game::kStyle, 4);
         // The same list word with style 4 and word 4 lets node 9 through, as piece 9 + 2 = 11.
         Put32(w.panel + 0x3D44, 4);
       }},
      {"node below the range", 1, kTaken, 6, 0, {}, {}},
      {"node above the range", 12, kTaken, 6, 0, {}, {}},
  };
  for (const RuleCase& k : cases) {
    SCOPED_TRACE(k.what);
    Rows rows({game::kMachineDraw});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s);
    // Has to follow Lay, which registers the answer 0 for the same routine.
    s.Add(game::kInCategory, StandIns::Returns(k.highlight));
    Node(w, 0, false, -1, -1);
    Put32(w.panel + 0x3D74, k.node_number);
    Item(0, -1, 30, 0, 6);  // empty items before and after are skipped
    // The one live item covers nodes 2 to 11, so the last two cases, at 1 and 12, fall just
    // outside it.
    Item(4, 2, 11, 2, k.category);
    // A start of -3 is skipped like -1: the sign decides, not one marker value.
    Item(9, -3, 30, 0, 6);
    if (k.setup != nullptr) k.setup(w);
    Call(game::kMachineDraw, {w.block + 16, 0, k.slot});
    const Drawn d = Pieces(s, w);
    EXPECT_EQ(d.meshes, k.meshes);
    EXPECT_EQ(d.colours, k.colours);
    // Compared with the meshes and not the colours, since the colour-only case must open and close
    // no section.
    EXPECT_EQ(s.Calls(game::kCallTag).size(), k.meshes.size());
    EXPECT_EQ(s.Calls(game::kCloseSection).size(), k.meshes.size());
    // The counter moves on by one even when the node draws nothing, which keeps later nodes'
    // numbers right.
    EXPECT_EQ(Get32(w.panel + 0x3D74), k.node_number + 1);
  }
}

// One item drawing several nodes: piece = node number + offset; the category test gets the flat
// item index and the category.
TEST(MachineTreeDraw, RangeDrawsAPiecePerNodeAndTellsTheCategoryTest) {
  Rows rows({game::kMachineDraw});
  StandIns s;
  FixtureHeap heap;
  const World w = Lay(heap, s);
  Node(w, 0, false, 1, -1);
  Node(w, 1, false, -1, 2);
  Node(w, 2, false, -1, -1);
  // Node 0 gives piece -1, which is passed on unclamped and reads as 4294967295, and node 1 gives
  // piece 0.
  Item(2, 0, 1, -1, 7);
  Item(7, 1, 2, 4, 8);
  Call(game::kMachineDraw, {w.block + 16, 0, kTaken});
  EXPECT_EQ(Pieces(s, w).meshes,
            (std::vector<std::string>{"1792:4294967295:0:own", "1792:0:0:own", "2048:5:0:own", "2048:6:0:own"}));
  // The test is asked once for each item whose range holds the node: once for node 0, twice for
  // node 1 and once for node 2. The last call is therefore for category 8.
  ASSERT_EQ(s.Calls(game::kInCategory).size(), 4u);
  EXPECT_EQ(s.Calls(game::kInCategory)[0].Arg(0), 1000u);
  EXPECT_EQ(s.Calls(game::kInCategory)[0].Arg(1), 7u);
  EXPECT_EQ(s.Calls(game::kInCategory)[3].Arg(1), 8u);
  // Order of one piece: colour, CALL, mesh, RET.
  const auto& order = s.Order();
  // The root's nine calls come before those of its child: four for the matrices, then five for its
  // one piece.
  const std::vector<u32> head(order.begin(), order.begin() + 9);
  EXPECT_EQ(head, (std::vector<u32>{game::kProduct, game::kProduct, game::kVuPart, game::kVuRows, game::kInCategory,
                                    game::kVuColour, game::kCallTag, game::kMeshPacket, game::kCloseSection}));
}

// The slot and highlight pairing is as for the machine, but a mismatch ends the whole walk. The
// root has already made its two products by then, while the counter stays 0 and neither child nor
// sibling is visited.
TEST(AttachedTreeDraw, HighlightSlotsAndTheCutOfACallThatDoesNotFit) {
  struct Case {
    u32 slot, highlight;
    std::vector<u32> pieces;  // node numbers drawn
    u32 products, counter;
  };
  // Root 0 (geometry) -> child 1 (plain) -> child 2 (geometry); root's sibling 3 (geometry).
  for (const Case& k : {Case{kTaken, 0, {0, 2, 3}, 6, 4}, Case{kOwn, 1, {0, 2, 3}, 6, 4}, Case{kOwn, 0, {}, 2, 0},
                        Case{kTaken, 1, {}, 2, 0}}) {
    SCOPED_TRACE(::testing::Message() << "slot " << k.slot << " flag " << k.highlight);
    Rows rows({game::kTreeDraw});
    StandIns s;
    FixtureHeap heap;
    const World w = Lay(heap, s);
    Node(w, 0, false, 1, 3);
    Node(w, 1, true, 2, -1);
    Node(w, 2, false, -1, -1);
    Node(w, 3, false, -1, -1);
    const u32 array = w.panel + 0x2D90;
    // The fifth argument picks the word of the file pair: 1 here takes the second word, so file 10
    // is 0x00F10A00.
    Call(game::kTreeDraw, {w.block, w.block + 16, array, 10, 1, k.highlight, k.slot});
    ASSERT_EQ(s.Calls(game::kProduct).size(), k.products);
    EXPECT_EQ(Get32(w.panel + 0x3D74), k.counter);
    std::vector<u32> pieces;
    for (const RecordedCall& m : s.Calls(game::kMeshPacket)) {
      EXPECT_EQ(m.Arg(0), 0x00F10000u + 0x100 * 10);
      EXPECT_EQ(m.Arg(2), k.highlight);
      EXPECT_EQ(m.Arg(4), 0u);
      pieces.push_back(static_cast<u32>(m.Arg(1)));
    }
    EXPECT_EQ(pieces, k.pieces);
    for (const RecordedCall& c : s.Calls(game::kVuColour)) {
      EXPECT_EQ(c.Arg(0), w.panel + (k.highlight != 0 ? 0x3CE0 : 0x3CD0));
    }
    // A cut call leaves only two products, so index 2 exists only when something was drawn. It is
    // node 2's base product, as plain node 1 makes none, and its matrix is 64 * 2 bytes into the
    // array.
    if (!k.pieces.empty()) {
      EXPECT_EQ(s.Calls(game::kProduct)[2].Arg(2), array + 128);
    }
  }
}

TEST(AttachedTreeDraw, NoModelFileStopsAtTheRoot) {
  Rows rows({game::kTreeDraw});
  StandIns s;
  FixtureHeap heap;
  const World w = Lay(heap, s);
  Node(w, 0, false, -1, -1);
  // Only the first word of pair 12 is cleared, the one the fifth argument 0 selects. The file is
  // looked up before any packet is built, so not even a matrix product is recorded.
  Put32(w.data + 0xA2F0 + 8 * 12, 0);
  Call(game::kTreeDraw, {w.block, w.block + 16, w.panel + 0x3510, 12, 0, 0, kTaken});
  EXPECT_TRUE(s.Order().empty());
  EXPECT_EQ(Get32(w.panel + 0x3D74), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
