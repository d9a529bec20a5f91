// The 3D preview panels' draws, recursive part draws and the machine preview's part-matrix walk,
// with recording stand-ins for the chain, VU1 upload, projection, matrix and curve routines: the
// GS register values, the projection calls with their exact return addresses (the game layer's
// menu 3D flag depends on them), the walk order and part indices over small part trees, the
// attachment table's tests, and the angle corrections.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kRecord = 0x01C10000, kData = 0x01C30000, kTree = 0x01C60000, kMeshSet = 0x01C70000;

// Sets up one guest state for both panels. Routines named in the constructor's list run for real
// and the others in its table are recorded; the two top-level draws are not in that table, so they
// are never replaced.
struct Draws {
  Rows rows{game::kItemDraw, game::kItemPartDraw, game::kMachinePreviewDraw, game::kMachinePartDraw,
            game::kMachineWalk};
  StandIns s;
  explicit Draws(std::initializer_list<u32> real = {}) {
    for (u32 a :
         {game::kOpenSection, game::kProjection, game::kProduct,       game::kVuPart,       game::kVuRows,
          game::kVuColour,    game::kVuBase,     game::kMeshPacket,    game::kCallTag,      game::kCloseSection,
          game::kCopyMatrix,  game::kHermite,    game::kIdentity,      game::kRotateX,      game::kRotateY,
          game::kRotZ,        game::kTranslate,  game::kMatrixProduct, game::kItemPartDraw, game::kMachinePartDraw,
          game::kMachineWalk}) {
      bool is_real = false;
      for (u32 r : real) is_real = is_real || r == a;
      if (!is_real) s.Add(a);
    }
    // The poison comes before a test's own fields, so tests must fill the record after
    // constructing this. A field they leave out reads as 0xCD bytes, not as a plausible zero.
    Poison(kRecord, 0xDA0);
    // Both panel words point at the same record, although the item and machine draws use different
    // offsets in it. A test is expected to drive one of the two.
    Put32(game::kItemPanelWord, kRecord);
    Put32(game::kMachinePanelWord, kRecord);
    Put32(game::kDataWord, kData);
  }
};

// A tree node at tree base + off.
void Node(u32 off, u16 code, u32 keys, u32 child, u32 sibling) {
  // The key, child and sibling links are stored as offsets from the tree base, not as guest
  // addresses, and a child or sibling of 0 ends that branch.
  Put16(kTree + off + 4, code);
  Put32(kTree + off + 0x30, keys);
  Put32(kTree + off + 0x38, child);
  Put32(kTree + off + 0x3C, sibling);
}

// A projection call takes nine floats: eight in registers and the ninth in the first word of the
// caller's stack, kept here as sp_word.
struct Projected {
  u32 ra, a0, sp_word;
  std::vector<u32> f;  // f12-f19
};
Projected Seen(const RecordedCall& c) {
  return {c.Ra(), static_cast<u32>(c.Arg(0)), c.Word(0), std::vector<u32>(c.fpr.begin(), c.fpr.end())};
}
// Floats are compared as bit patterns, so a result that is off by one unit in the last place
// fails.
std::vector<u32> Floats(std::initializer_list<float> v) {
  std::vector<u32> out;
  for (float f : v) out.push_back(Bits(f));
  return out;
}

TEST(ItemPreviewDraw, ScissorTestProjectionsAndTheWalk) {
  Draws f;
  Put32(kRecord + 0x4C4, 2);
  // These two place the panel's centre: the projection below expects 148 + 1728 = 1876 and 83 +
  // 1936 = 2019, where 1728 is 2048 - 320 and 1936 is 2048 - 112.
  Put32(kRecord + 0x4CC, Bits(148.0f));
  Put32(kRecord + 0x4D0, Bits(83.0f));
  Put32(kData + 0x8330 + 0x50 * 2, kTree);
  Put32(0x43FCE8, Bits(3000.0f));
  Put32(game::kWalkCounter, 9);
  lifted::Context ctx = NewGuestContext();
  // The draw merges its fields into whatever these registers hold. All ones in s0 and a pattern in
  // s1 make the untouched bits visible in the words passed on.
  ctx.gpr[lifted::kS0] = 0xFFFFFFFFFFFFFFFFull;
  ctx.gpr[lifted::kS1] = 0x123456789ABCDEF0ull;
  SetArgs(ctx, {51});
  CallGuest(ctx, game::kItemDraw);

  ASSERT_TRUE(
      CallsAre(f.s, {game::kVuColour, game::kOpenSection, game::kVuBase, game::kOpenSection, game::kProjection,
                     game::kProduct, game::kItemPartDraw, game::kProjection, game::kProduct, game::kOpenSection}));
  const auto& chain = f.s.Calls(game::kOpenSection);
  EXPECT_EQ(chain[0].Arg(0), 0x47u);
  // Clearing the low 19 bits of 0x9ABCDEF0 leaves 0x9AB80000, and adding 0x7100F gives 0x9ABF100F;
  // the upper half stays as it was.
  EXPECT_EQ(chain[0].Arg(1), 0x123456789ABF100Full) << "TEST_1 in bits 0-18 of s1";
  EXPECT_EQ(chain[1].Arg(0), 0x40u);
  // SCISSOR_1 has four 11-bit fields at bits 0, 16, 32 and 48. The five bits above each field come
  // through from s0, hence the 0xF800 in each halfword. The panel spans x 16 to 279 and y 40 to
  // 125.
  EXPECT_EQ(chain[1].Arg(1), 0xF800F800F800F800ull | 16 | 279ull << 16 | 40ull << 32 | 125ull << 48);
  // The last section opens the scissor to 640 by 224 again, so that what is drawn after the panel
  // is not cut to its rectangle.
  EXPECT_EQ(chain[2].Arg(1), 0xF800F800F800F800ull | 639ull << 16 | 223ull << 48);
  for (const RecordedCall& c : chain) {
    EXPECT_EQ(c.Arg(2), 1u);
    EXPECT_EQ(c.Arg(3), 0u);
  }
  EXPECT_EQ(f.s.Calls(game::kVuColour)[0].Arg(0), kRecord + 0x480);
  EXPECT_EQ(f.s.Calls(game::kVuBase)[0].Arg(0), kRecord + 0x40);
  const Projected panel = Seen(f.s.Calls(game::kProjection)[0]), screen = Seen(f.s.Calls(game::kProjection)[1]);
  EXPECT_EQ(panel.ra, 0x001D9F5Cu);
  EXPECT_EQ(screen.ra, 0x001D9FD8u);
  EXPECT_EQ(panel.a0, 0x3EFD00u);
  EXPECT_EQ(panel.sp_word, Bits(65536.0f));
  EXPECT_EQ(screen.sp_word, Bits(65536.0f));
  // The two projections differ just in the centre, 1876, 2019 for the panel and 2048, 2048 for the
  // screen afterwards; the 3000 comes from the word set above.
  EXPECT_EQ(panel.f, Floats({512, 1, 0.5f, 1876, 2019, 1, 3000, 1}));
  EXPECT_EQ(screen.f, Floats({512, 1, 0.5f, 2048, 2048, 1, 3000, 1}));
  // The product is made again after each projection from the same three addresses. Without the
  // second one the matrix at 0x3EFD40 would still be the panel's.
  for (const RecordedCall& m : f.s.Calls(game::kProduct)) {
    EXPECT_EQ(m.Arg(0), 0x3EFD40u);
    EXPECT_EQ(m.Arg(1), 0x3EFD00u);
    EXPECT_EQ(m.Arg(2), 0x3EFD80u);
  }
  const RecordedCall& walk = f.s.Calls(game::kItemPartDraw)[0];
  EXPECT_EQ(walk.Arg(0), kTree);
  EXPECT_EQ(walk.Arg(1), kTree + 0x10);
  EXPECT_EQ(walk.Arg(2), kRecord + 0x80);
  EXPECT_EQ(walk.Arg(3), 2u);
  EXPECT_EQ(walk.Arg(4), 0u);
  EXPECT_EQ(Get32(game::kWalkCounter), 0u);
}

TEST(MachinePreviewDraw, ScissorTestProjectionsAndTheWalk) {
  Draws f;
  // Unlike the item panel, which finds its tree through an index into the data block, this one
  // keeps the tree pointer and the part counter in the record itself.
  Put32(kRecord + 0xD94, kTree);
  Put32(kRecord + 0xD88, 5);
  PutVec(0x43FD00, {5000.0f, 1800.0f, 1900.0f});
  lifted::Context ctx = NewGuestContext();
  // With s0 zero no old bits are carried, so the expected words below are the written fields
  // alone.
  ctx.gpr[lifted::kS0] = 0;
  SetArgs(ctx, {51});
  CallGuest(ctx, game::kMachinePreviewDraw);
  ASSERT_TRUE(CallsAre(f.s, {game::kOpenSection, game::kOpenSection, game::kVuBase, game::kProjection, game::kProduct,
                             game::kMachinePartDraw, game::kProjection, game::kProduct, game::kOpenSection}));
  const auto& chain = f.s.Calls(game::kOpenSection);
  EXPECT_EQ(chain[0].Arg(1), 0x7100Fu);
  // The same rectangle as the item panel's except for the bottom edge, 124 here against 125 there.
  EXPECT_EQ(chain[1].Arg(1), 16 | 279ull << 16 | 40ull << 32 | 124ull << 48);
  EXPECT_EQ(chain[2].Arg(1), 639ull << 16 | 223ull << 48);
  const Projected panel = Seen(f.s.Calls(game::kProjection)[0]), screen = Seen(f.s.Calls(game::kProjection)[1]);
  EXPECT_EQ(panel.ra, 0x001DA5C4u);
  EXPECT_EQ(screen.ra, 0x001DA628u);
  EXPECT_EQ(panel.f, Floats({512, 1, 0.5f, 1800, 1900, 1, 5000, 1}));
  EXPECT_EQ(screen.f, Floats({512, 1, 0.5f, 2048, 2048, 1, 5000, 1}));
  EXPECT_EQ(panel.sp_word, Bits(65536.0f));
  EXPECT_EQ(f.s.Calls(game::kVuBase)[0].Arg(0), kRecord + 0x50);
  EXPECT_EQ(f.s.Calls(game::kMachinePartDraw)[0].Arg(0), kTree + 0x10);
  EXPECT_EQ(Get32(kRecord + 0xD88), 0u);
  // Every projection return address lies in the range the game layer watches.
  for (u32 ra : {0x001D9F5Cu, 0x001D9FD8u, 0x001DA5C4u, 0x001DA628u}) {
    EXPECT_GE(ra, 0x001D9DA0u);
    EXPECT_LE(ra, 0x001DA6FFu);
  }
}

// A tree: root (part 0) -> child A (0xFFFF, part 1) -> A's child B (part 2); A's sibling C (part 3).
void LayTree() {
  // Nodes lie 0x40 bytes apart, the last link ending at +0x40. Numbers are given in the order
  // node, child, sibling, so C comes after B although it is A's sibling.
  Node(0x10, 1, 0x100, 0x50, 0);
  Node(0x50, 0xFFFF, 0x200, 0x90, 0xD0);
  Node(0x90, 2, 0x300, 0, 0);
  Node(0xD0, 3, 0x400, 0, 0);
}

TEST(ItemPreviewPartDraw, WalksNodeChildSiblingAndSkipsGeometryFreeNodes) {
  Draws f({game::kItemPartDraw});
  LayTree();
  Put32(kData + 0xA2F0 + 8 * 2, kMeshSet);
  Put32(game::kWalkCounter, 0);
  const u32 matrices = kRecord + 0x80;
  Call(game::kItemPartDraw, {kTree, kTree + 0x10, matrices, 2, 0});
  // The node with code 0xFFFF draws nothing but still takes a number, so four parts are counted
  // for three meshes and the drawn indices are 0, 2 and 3. Skipping the count would shift the
  // later parts onto wrong matrices.
  EXPECT_EQ(Get32(game::kWalkCounter), 4u);
  const auto& mesh = f.s.Calls(game::kMeshPacket);
  ASSERT_EQ(mesh.size(), 3u);
  const u32 drawn[] = {0, 2, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mesh[i].Arg(0), kMeshSet);
    EXPECT_EQ(mesh[i].Arg(1), drawn[i]);
    EXPECT_EQ(mesh[i].Arg(2), 1u);
    EXPECT_EQ(mesh[i].Arg(3), 0u);
    EXPECT_EQ(mesh[i].Arg(4), kRecord + 0x4B0);
    EXPECT_EQ(mesh[i].Ra(), game::kItemPartDraw + 56);
    // Each drawn part makes two products from the same part matrix: one with the record's first
    // matrix, written to sp+0x80, and one with the panel's product at 0x3EFD40, written to sp+0.
    const RecordedCall& base = f.s.Calls(game::kProduct)[2 * i];
    const RecordedCall& screen = f.s.Calls(game::kProduct)[2 * i + 1];
    EXPECT_EQ(base.Arg(1), kRecord);
    EXPECT_EQ(base.Arg(2), matrices + 0x40 * drawn[i]);
    EXPECT_EQ(screen.Arg(1), 0x3EFD40u);
    EXPECT_EQ(screen.Arg(2), matrices + 0x40 * drawn[i]);
    EXPECT_EQ(base.Arg(0), screen.Sp() + 0x80);
    EXPECT_EQ(screen.Arg(0), screen.Sp());
  }
  std::vector<u32> per_part = {game::kProduct, game::kProduct,    game::kVuPart,      game::kVuRows,
                               game::kCallTag, game::kMeshPacket, game::kCloseSection};
  std::vector<u32> order;
  for (int i = 0; i < 3; ++i) order.insert(order.end(), per_part.begin(), per_part.end());
  ASSERT_EQ(f.s.Order(), order);
  // Each drawn part's seven calls from the same seven places, whichever node draws them.
  std::vector<u32> returns;
  for (int i = 0; i < 3; ++i) {
    // The seven calls return to entry + 16, 24 and so on up to 64. The mesh packet is the sixth,
    // 16 + 8 * 5 = 56, which agrees with the check above.
    for (u32 k = 0; k < 7; ++k) returns.push_back(game::kItemPartDraw + 16 + 8 * k);
  }
  EXPECT_EQ(ReturnAddresses(f.s), returns);
  EXPECT_EQ(f.s.Calls(game::kVuPart)[0].Arg(1), 1u);
  EXPECT_EQ(f.s.Calls(game::kVuRows)[0].Ra(), game::kItemPartDraw + 40);
}

TEST(MachinePreviewPartDraw, AttachmentEntriesDecideWhichMeshesAreDrawn) {
  // One four-byte entry of the attachment table. A part from first to last, both included, draws
  // mesh part + offset: for part 6, {4, 8, 3, 0} gives 9 and {6, 6, -2, 0} gives 4. A first of -1
  // marks the entry empty even where last would admit the part.
  struct Entry {
    i8 first, last, offset, category;
  };
  // The index has a meaning just for the cases that draw; the others carry 0 and it is not
  // compared.
  struct Case {
    const char* name;
    Entry e;
    bool drawn;
    u32 index;
  };
  // One drawn part with index 6; category 0's and 2's mesh sets are loaded, 2's list word is -1.
  // clang-format off
  const Case cases[] = {
      {"in range", {4, 8, 3, 0}, true, 9},
      {"negative offset", {6, 6, -2, 0}, true, 4},
      {"empty entry", {-1, 8, 0, 0}, false, 0},
      {"first above last", {7, 5, 0, 0}, false, 0},
      {"part below first", {7, 9, 0, 0}, false, 0},
      {"part above last", {0, 5, 0, 0}, false, 0},
      {"no mesh set", {0, 9, 0, 3}, false, 0},
      {"category 4 with a set", {0, 9, 0, 4}, false, 0},
      {"empty slot", {0, 9, 0, 2}, false, 0},
      {"category 1 ignores the list", {0, 9, 1, 1}, true, 7},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new fixture for each case starts the recorded calls from none, so the counts below belong
    // to this case alone.
    Draws f({game::kMachinePartDraw});
    Put32(kRecord + 0xD94, kTree);
    Put32(kRecord + 0xD88, 6);
    Node(0x10, 5, 0, 0, 0);
    Poison(kData + 0x8000, 0x3C * 3);
    // The first byte picks the list at 0x3C * 1 and the second the table row at 0x30 * 7, both
    // filled below. Neither is 0, so a routine that ignored them would read the wrong place.
    Put8(kData + 0xA43A, 1);
    Put8(kData + 0xA43B, 7);
    Put32(kData + 0x8000 + 0x3C + 0, 3);
    // Category 1's own word is -1 too, and its case still expects a mesh, which is what shows that
    // this category does not consult the list.
    Put32(kData + 0x8000 + 0x3C + 4, 0xFFFFFFFF);
    Put32(kData + 0x8000 + 0x3C + 8, 0xFFFFFFFF);
    // Each loaded category gets a different address, so the first argument of the mesh call tells
    // which set was chosen. Category 3 is left without one.
    for (u32 c = 0; c < 5; ++c) Put32(kData + 0xA2F0 + 8 * c, c == 3 ? 0 : kMeshSet + c);
    const u32 row = 0x3EECE0 + 0x30 * 7;
    Poison(row, 0x30, 0xFF);  // every other entry empty (first -1)
    Put8(row + 4 * 5 + 0, static_cast<u8>(k.e.first));
    Put8(row + 4 * 5 + 1, static_cast<u8>(k.e.last));
    Put8(row + 4 * 5 + 2, static_cast<u8>(k.e.offset));
    Put8(row + 4 * 5 + 3, static_cast<u8>(k.e.category));
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {kTree + 0x10});
    CallGuest(ctx, game::kMachinePartDraw);
    EXPECT_EQ(heads.Count(game::kMachinePartDraw), 10u);
    // The counter moves from 6 to 7 whether or not a mesh is drawn, and the part's setup runs once
    // in either case.
    EXPECT_EQ(Get32(kRecord + 0xD88), 7u);
    EXPECT_EQ(f.s.Calls(game::kVuPart).size(), 1u);
    EXPECT_EQ(f.s.Calls(game::kProduct)[0].Arg(1), kRecord + 0x10);
    EXPECT_EQ(f.s.Calls(game::kProduct)[0].Arg(2), kRecord + 0x90 + 0x40 * 6);
    ASSERT_EQ(f.s.Calls(game::kMeshPacket).size(), k.drawn ? 1u : 0u);
    if (k.drawn) {
      const RecordedCall& m = f.s.Calls(game::kMeshPacket)[0];
      EXPECT_EQ(m.Arg(0), kMeshSet + static_cast<u32>(k.e.category));
      EXPECT_EQ(m.Arg(1), k.index);
      EXPECT_EQ(m.Arg(4), kRecord + 0xD40);
      EXPECT_EQ(m.Ra(), game::kMachinePartDraw + 64);
      EXPECT_EQ(f.s.Calls(game::kVuColour)[0].Arg(0), kRecord + 0xD10);
      EXPECT_EQ(f.s.Calls(game::kVuColour)[0].Ra(), game::kMachinePartDraw + 48);
    }
  }
}

TEST(MachinePreviewPartDraw, WalksTheTreeFromModelRoot) {
  Draws f({game::kMachinePartDraw});
  LayTree();
  Put32(kRecord + 0xD94, kTree);
  Put32(kRecord + 0xD88, 0);
  Put8(kData + 0xA43B, 0);
  // With every entry of row 0 empty no mesh can match, so this test follows the tree and the
  // numbering through the part setup calls alone.
  Poison(game::kPieceMap, 0x30, 0xFF);
  Call(game::kMachinePartDraw, {kTree + 0x10});
  EXPECT_EQ(Get32(kRecord + 0xD88), 4u);
  ASSERT_EQ(f.s.Calls(game::kVuPart).size(), 3u);
  const u32 drawn[] = {0, 2, 3};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(f.s.Calls(game::kProduct)[2 * i].Arg(2), kRecord + 0x90 + 0x40 * drawn[i]);
}

TEST(MachinePreviewWalk, MatricesAnglesPoseAndParents) {
  Draws f({game::kMachineWalk});
  LayTree();
  Put32(kRecord + 0xD94, kTree);
  // Read by the expectations below as upper limit, full turn, lower limit and pose angle: an angle
  // above 3 loses 6, one below -3 gains 6, and the pose turn is 0.75.
  PutVec(0x43FD0C, {3.0f, 6.0f, -3.0f, 0.75f});
  // The curve stand-in gives its start value (a1) as the routine's result at t = 0.
  f.s.Add(game::kHermite, [](lifted::Context& ctx) {
    const u32 out = static_cast<u32>(ctx.gpr[lifted::kA0]), from = static_cast<u32>(ctx.gpr[lifted::kA1]);
    for (u32 i = 0; i < 16; ++i) Put8(out + i, Get8(from + i));
  });
  // Rotation start (keys + 0x40) and translation start (keys + 0x10) of the three keyed nodes.
  PutVec(kTree + 0x100 + 0x40, {3.5f, -3.5f, 1.0f, 0});
  PutVec(kTree + 0x100 + 0x10, {1, 2, 3, 1});
  // 3.0 and -3.0 sit exactly on the limits and must stay as they are, so the comparisons are
  // strict. 9.5 is more than one turn too far and shows that the correction is not repeated.
  PutVec(kTree + 0x300 + 0x40, {3.0f, -3.0f, 9.5f, 0});
  PutVec(kTree + 0x400 + 0x40, {0, 0, 0, 0});
  Put8(0x421CC8, 1);
  Put32(kRecord + 0xD88, 11);  // parts 11-14: the pose turn falls on part 13 (node B)
  const u32 parent = 0x01C80000;
  Call(game::kMachineWalk, {kTree + 0x10, parent});
  EXPECT_EQ(Get32(kRecord + 0xD88), 15u);
  const auto slot = [](u32 n) { return kRecord + 0x90 + 0x40 * n; };

  // Node A (0xFFFF, part 12): its parent's matrix copied.
  ASSERT_EQ(f.s.Calls(game::kCopyMatrix).size(), 1u);
  // Node A has key data at 0x200, yet no curve is run for it. Its slot must still be filled, since
  // its child B is multiplied on that slot.
  EXPECT_EQ(f.s.Calls(game::kCopyMatrix)[0].Arg(0), slot(12));
  EXPECT_EQ(f.s.Calls(game::kCopyMatrix)[0].Arg(1), slot(11));
  EXPECT_EQ(f.s.Calls(game::kCopyMatrix)[0].Ra(), game::kMachineWalk + 16);
  // Products: root (11) on the parent, B (13) on A's slot, C (14) on the root's slot.
  const auto& prod = f.s.Calls(game::kMatrixProduct);
  ASSERT_EQ(prod.size(), 3u);
  EXPECT_EQ(prod[0].Arg(0), slot(11));
  EXPECT_EQ(prod[0].Arg(1), parent);
  EXPECT_EQ(prod[1].Arg(0), slot(13));
  EXPECT_EQ(prod[1].Arg(1), slot(12));
  // C is reached through A's sibling link but hangs from the root, so the walk has to hand on the
  // matrix it was given and not A's own.
  EXPECT_EQ(prod[2].Arg(0), slot(14));
  EXPECT_EQ(prod[2].Arg(1), slot(11));
  EXPECT_EQ(prod[0].Arg(2), prod[0].Sp()) << "M at sp+0";
  EXPECT_EQ(prod[0].Ra(), game::kMachineWalk + 88);
  // Angles: one correction each (3.5 - 6, -3.5 + 6), 1.0 and 3.0 kept; 9.5 - 6 = 3.5 once only.
  const auto& x = f.s.Calls(game::kRotateX);
  const auto& y = f.s.Calls(game::kRotateY);
  const auto& z = f.s.Calls(game::kRotZ);
  // The X rotations come in the order root, B, B's pose turn, C. From index 2 on they no longer
  // line up with y and z, where index 2 would be C.
  ASSERT_EQ(x.size(), 4u) << "three nodes plus the pose turn of part 13";
  EXPECT_EQ(x[0].fpr[0], Bits(-2.5f));
  EXPECT_EQ(y[0].fpr[0], Bits(2.5f));
  EXPECT_EQ(z[0].fpr[0], Bits(1.0f));
  EXPECT_EQ(x[1].fpr[0], Bits(3.0f));
  EXPECT_EQ(y[1].fpr[0], Bits(-3.0f));
  EXPECT_EQ(z[1].fpr[0], Bits(3.5f));
  EXPECT_EQ(x[2].fpr[0], Bits(0.75f)) << "the pose turn of part 13";
  EXPECT_EQ(x[2].Ra(), game::kMachineWalk + 72);
  EXPECT_EQ(x[0].Ra(), game::kMachineWalk + 40);
  EXPECT_EQ(z[0].Ra(), game::kMachineWalk + 56);
  EXPECT_EQ(x[0].Arg(0), x[0].Arg(1));
  // Curves: rotation from keys + 0x40 / 0xC0 / 0x60 / 0xD0, translation from + 0x10 / 0x90 / 0x30 / 0xA0.
  const auto& curve = f.s.Calls(game::kHermite);
  ASSERT_EQ(curve.size(), 6u);
  const u32 k0 = kTree + 0x100;
  // The four pointers of a curve all lie in the node's key block. The rotation result goes to
  // sp+0x40 and the translation result to sp+0x50, which the translate call then reads.
  EXPECT_EQ(std::vector<u64>({curve[0].Arg(1), curve[0].Arg(2), curve[0].Arg(3), curve[0].Arg(4)}),
            (std::vector<u64>{k0 + 0x40, k0 + 0xC0, k0 + 0x60, k0 + 0xD0}));
  EXPECT_EQ(std::vector<u64>({curve[1].Arg(1), curve[1].Arg(2), curve[1].Arg(3), curve[1].Arg(4)}),
            (std::vector<u64>{k0 + 0x10, k0 + 0x90, k0 + 0x30, k0 + 0xA0}));
  EXPECT_EQ(curve[0].Arg(0), curve[0].Sp() + 0x40);
  EXPECT_EQ(curve[1].Arg(0), curve[1].Sp() + 0x50);
  EXPECT_EQ(curve[0].fpr[0], 0u) << "t = 0.0";
  EXPECT_EQ(f.s.Calls(game::kTranslate)[0].Arg(2), f.s.Calls(game::kTranslate)[0].Sp() + 0x50);
  EXPECT_EQ(f.s.Calls(game::kIdentity)[0].Arg(0), f.s.Calls(game::kIdentity)[0].Sp());
}

TEST(MachinePreviewWalk, NoPoseTurnWithoutTheFlag) {
  Draws f({game::kMachineWalk});
  Node(0x10, 1, 0x100, 0, 0);
  Put32(kRecord + 0xD94, kTree);
  // The value 2 is not zero but must not switch the pose turn on, so a plain test for non-zero
  // would fail here.
  Put8(0x421CC8, 2);
  Put32(kRecord + 0xD88, 17);
  Call(game::kMachineWalk, {kTree + 0x10, 0x01C80000});
  EXPECT_EQ(f.s.Calls(game::kRotateX).size(), 1u);
  Put8(0x421CC8, 1);
  // The first walk has moved the counter on to 18, so it is put back to make the node part 17
  // again.
  Put32(kRecord + 0xD88, 17);
  Call(game::kMachineWalk, {kTree + 0x10, 0x01C80000});
  // The recorded calls add up over both walks: one rotation from the first, then the node's own
  // and the pose turn from the second, 1 + 2 = 3.
  EXPECT_EQ(f.s.Calls(game::kRotateX).size(), 3u) << "part 17 with the flag turns again";
}

}  // namespace
}  // namespace zo2zori::testing
