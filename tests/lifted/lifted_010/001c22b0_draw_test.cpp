// The setup model object's draw at its interface: the handler, the part-tree draw and the
// single-mesh draw with recording stand-ins for the menu's VU1 uploads, chain sections, mesh
// packets, the projection routine and the matrix product (the part-tree draw also runs for real
// under the handler). Expected values are the game's registers, scissor boxes and part tables.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Drives the model draw at three levels and compares the arguments and order of the calls each
// level makes. The fixture builds one model record and the globals that point to it; the handler
// reads these, sets up box and projection, picks part trees or a single mesh, then restores the
// default view. The later tests call the tree draw and the mesh draw directly with records of
// their own. Results are read mostly from the recorded calls, so a changed record offset shows up
// as a wrong argument.
constexpr u32 kMenu = 0x00800000, kTable = kMenu + 0xA2F0, kBlock = 0x00A00000;

class ModelDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = heap_.Record(1680, {F32(1568, 142), F32(1572, 95), F32(1580, -3), F32(1584, 5), U8(1662, 4),
                                  U32(1628, kBlock + 0x100), U32(1632, kBlock + 0x400), U32(1624, kBlock + 0x800)});
    Put32(game::kRecordPtr, record_);
    Put8(game::kLoadState, 10);
    Put32(game::kCurrentBlock, kBlock);
    Put32(game::kDataWord, kMenu);
    PutF32(game::kModelZMax, 4000);
    PutF32(game::kDefaultZMax, 8000);
    for (u32 w = 0; w < 28; ++w) Put32(kTable + 4 * w, 0x00C00000 + 0x1000 * w);
    Put32(kBlock + 0x800, 1);
    s_.emplace();
    for (u32 a : {game::kProjection, game::kProduct, game::kVuPart, game::kVuRows, game::kVuColour, game::kVuBase,
                  game::kMeshSet, game::kMeshPacket, game::kCallTag, game::kCloseSection, game::kOpenSection,
                  game::kTreeDraw1C56F0, game::kMeshDraw}) {
      s_->Add(a);
    }
  }
  Rows rows_{game::kModelDraw};
  std::optional<StandIns> s_;
  FixtureHeap heap_;
  u32 record_ = 0;
};

TEST_F(ModelDraw, ReturnsBeforeTheModelIsLoadedOrWhileTheScreenHidesSlot0) {
  struct Case {
    u8 progress, flag;
    u32 slot;
    int v0;  // -1: draws
  };
  // Progress 0x80 must return like 9 does: the byte is compared as signed, so it counts as -128
  // and not as 128, which would pass the threshold that 10 passes. Hiding needs both the flag and
  // slot 0; either one alone still draws.
  for (const Case& k :
       {Case{9, 0, 4, 1}, Case{0x80, 0, 4, 1}, Case{10, 1, 0, 0}, Case{10, 1, 4, -1}, Case{10, 0, 0, -1}}) {
    SCOPED_TRACE(::testing::Message() << int{k.progress} << " " << int{k.flag} << " " << k.slot);
    Put8(game::kLoadState, k.progress);
    Put8(game::kBusy, k.flag);
    Put32(game::kPartSlot, k.slot);
    const size_t before = s_->Order().size();
    lifted::Context ctx = NewGuestContext();
    // Seeded with a value that is neither 0 nor 1, so a return that leaves v0 untouched cannot
    // pass for a real result.
    ctx.gpr[lifted::kV0] = 0x77;
    const GuestResult r = CallGuest(ctx, game::kModelDraw);
    if (k.v0 >= 0) {
      EXPECT_EQ(r.v0, static_cast<u64>(k.v0));
      EXPECT_EQ(s_->Order().size(), before);
    } else {
      EXPECT_GT(s_->Order().size(), before);
    }
  }
}

TEST_F(ModelDraw, SetsUpTheModelsBoxAndProjectionAndPutsTheMenusBack) {
  Put32(game::kTreeSlot, 4);
  Call(game::kModelDraw, {11});
  EXPECT_TRUE(
      CallsAre(*s_, {game::kVuColour, game::kOpenSection, game::kVuBase, game::kOpenSection, game::kProjection,
                     game::kProduct, game::kTreeDraw1C56F0, game::kProjection, game::kProduct, game::kOpenSection}));
  const RecordedCall& colour = s_->Calls(game::kVuColour)[0];
  EXPECT_EQ((std::vector<u64>{colour.Arg(0), colour.Arg(1), colour.Arg(2)}), (std::vector<u64>{record_ + 1488, 1, 0}));
  const RecordedCall& base = s_->Calls(game::kVuBase)[0];
  EXPECT_EQ((std::vector<u64>{base.Arg(0), base.Arg(1), base.Arg(2)}), (std::vector<u64>{record_ + 80, 1, 0}));
  const auto& sections = s_->Calls(game::kOpenSection);
  // A scissor value packs left, right, top and bottom into 16-bit fields from the low end. The
  // model's box is x 40 to 303 and y 54 to 135; the last section opens the full 640 by 224 area
  // again, so later menu drawing is not clipped to the model.
  const std::vector<std::vector<u64>> expected_sections = {
      // clang-format off
      {0x47, 0x7100F, 1, 0}, {0x40, 40 | 303ull << 16 | 54ull << 32 | 135ull << 48, 1, 0},
      {0x40, 639ull << 16 | 223ull << 48, 1, 0}};
      // clang-format on
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ((std::vector<u64>{sections[n].Arg(0), sections[n].Arg(1), sections[n].Arg(2), sections[n].Arg(3)}),
              expected_sections[n])
        << n;
  }
  // The model's projection: centre (142 + 1728) - 3, (95 + 1936) + 5; then the default one.
  const auto& projections = s_->Calls(game::kProjection);
  // The offsets 1728 and 1936 are 2048 less half of 640 and half of 224, so the default centre of
  // 2048, 2048 is the middle of the screen. The two rows differ only in the centre and in the
  // depth limit, 4000 from kModelZMax and 8000 from kDefaultZMax.
  const std::vector<std::vector<u32>> floats = {
      {Bits(512), Bits(1), Bits(0.5f), Bits(1867), Bits(2036), Bits(1), Bits(4000), Bits(1)},
      {Bits(512), Bits(1), Bits(0.5f), Bits(2048), Bits(2048), Bits(1), Bits(8000), Bits(1)}};
  for (u32 n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(projections[n].Arg(0), 0x3EFD00u);
    EXPECT_EQ(std::vector<u32>(projections[n].fpr.begin(), projections[n].fpr.end()), floats[n]);
    EXPECT_EQ(projections[n].Word(0), Bits(65536)) << "the far plane on the stack";
    EXPECT_GE(projections[n].Ra(), 0x1C53B0u);
    EXPECT_LT(projections[n].Ra(), 0x1C5700u);
  }
  EXPECT_EQ(projections[0].Ra(), game::kModelDraw + 48);
  EXPECT_EQ(projections[1].Ra(), game::kModelDraw + 88);
  // Both products write the same matrix from the same inputs, so each must come after its own
  // projection call. Without the second one, 0x3EFD40 would keep the model's projection after the
  // draw.
  for (const RecordedCall& product : s_->Calls(game::kProduct)) {
    EXPECT_EQ((std::vector<u64>{product.Arg(0), product.Arg(1), product.Arg(2)}),
              (std::vector<u64>{0x3EFD40, 0x3EFD00, 0x3EFD80}));
  }
}

TEST_F(ModelDraw, ChoosesTheTreesOrTheSingleMeshByTheHeldSlotAndListB) {
  s_.reset();
  struct Case {
    u8 held;
    u32 j, list_b_j, list_b_n;
    u8 second;
    std::vector<std::vector<u64>> trees;  // a0, a1, a2, a3, t0 per tree draw
    int mesh_alpha;                       // -1: no single mesh; else the record offset
  };
  const u64 t1 = kBlock + 0x100, t2 = kBlock + 0x400;
  // In these rows held slots 0, 4, 9 and 13 draw trees, and 2, 6 and 14 draw the single mesh. The
  // pair flag adds the second tree, whose matrices start at 1168, which is 144 plus 16 matrices of
  // 64 bytes. For the mesh, an all-ones list B word under the held slot picks offset 1560 instead
  // of 1552. The row with held 2 and tree slot 5 has all ones under 5 and still expects 1552, so
  // the word must be looked up by the held slot.
  for (const Case& k : {
           Case{4, 4, 0, 0, 0, {{t1, t1 + 16, 144, 4, 0}}, -1},
           Case{9, 9, 0, 0, 0, {{t1, t1 + 16, 144, 9, 1}}, -1},
           Case{13, 10, 0, 0, 1, {{t1, t1 + 16, 144, 13, 0}, {t2, t2 + 16, 1168, 11, 0}}, -1},
           Case{0, 3, 0, 0, 1, {{t1, t1 + 16, 144, 0, 0}, {t2, t2 + 16, 1168, 10, 0}}, -1},
           Case{6, 6, 0, 2, 1, {}, 1552},
           Case{6, 6, 0, 0xFFFFFFFF, 0, {}, 1560},
           Case{2, 5, 0xFFFFFFFF, 7, 0, {}, 1552},
           Case{14, 4, 0, 0, 0, {}, 1552},
       }) {
    SCOPED_TRACE(::testing::Message() << int{k.held} << " " << k.j);
    StandIns s;
    for (u32 a : {game::kProjection, game::kProduct, game::kVuColour, game::kVuBase, game::kOpenSection,
                  game::kTreeDraw1C56F0, game::kMeshDraw})
      s.Add(a);
    std::vector<u32> counters;
    // Leaves 9 in the part counter after noting its value on entry. The second tree of a pair sees
    // 0 only if the handler clears the counter before each tree, not just once per frame.
    s.Add(game::kTreeDraw1C56F0, [&](lifted::Context&) {
      counters.push_back(Get32(record_ + 1620));
      Put32(record_ + 1620, 9);
    });
    Put8(record_ + 1662, k.held);
    Put32(game::kTreeSlot, k.j);
    for (u32 w = 0; w < 15; ++w) Put32(game::kPartListB + 4 * w, 0);
    Put32(game::kPartListB + 4 * k.j, k.list_b_j);
    if (k.held != k.j) Put32(game::kPartListB + 4 * k.held, k.list_b_n);
    // When both slots are equal they share one list B word, and a mesh row's list_b_n replaces the
    // list_b_j written above. Tree rows keep list_b_j.
    if (k.held == k.j && k.trees.empty()) Put32(game::kPartListB + 4 * k.held, k.list_b_n);
    Put8(game::kCurrentPairFlag, k.second);
    Call(game::kModelDraw, {11});
    std::vector<std::vector<u64>> trees;
    for (const RecordedCall& call : s.Calls(game::kTreeDraw1C56F0)) {
      trees.push_back({call.Arg(0), call.Arg(1), call.Arg(2) - record_, call.Arg(3), call.Arg(4)});
    }
    EXPECT_EQ(trees, k.trees);
    EXPECT_EQ(counters, std::vector<u32>(k.trees.size(), 0));
    if (k.mesh_alpha < 0) {
      EXPECT_TRUE(s.Calls(game::kMeshDraw).empty());
    } else {
      ASSERT_EQ(s.Calls(game::kMeshDraw).size(), 1u);
      EXPECT_EQ(s.Calls(game::kMeshDraw)[0].Arg(0), record_ + static_cast<u32>(k.mesh_alpha));
    }
  }
}

TEST_F(ModelDraw, ATreeFileOutsideTheCurrentBlockIsNotDrawn) {
  Put32(record_ + 1628, 0x00F00000);
  Put32(game::kTreeSlot, 4);
  Call(game::kModelDraw, {11});
  EXPECT_TRUE(s_->Calls(game::kTreeDraw1C56F0).empty());
  EXPECT_EQ(s_->Calls(game::kProjection).size(), 2u) << "the default projection still comes back";
}

// A 13-part tree at kBlock + 0x100: the root (0) with one child (1) whose siblings are 2 to 12,
// so the pre-order index is the part number; part 3 has no mesh.
void LayTree() {
  // Links at +56 (first child) and +60 (next sibling) are byte offsets from the start of the file,
  // not from the part, and 0 ends a chain. Part 1 links to part 2 with 16 + 64 * 2 = 144.
  const u32 file = kBlock + 0x100;
  for (u32 p = 0; p < 13; ++p) {
    const u32 part = file + 16 + 64 * p;
    Put16(part + 4, p == 3 ? 0xFFFF : 0);
    Put32(part + 56, p == 0 ? 16 + 64 : 0);
    Put32(part + 60, p >= 1 && p < 12 ? 16 + 64 * (p + 1) : 0);
  }
}

TEST(ModelTreeDraw, SendsEveryMeshPartsMatricesAndPacketsOnlyForTheSlot3Selection) {
  struct Case {
    u32 j;
    i32 v;
    std::vector<u32> packets;
  };
  // The list B word counts only while the tree slot is 3. Values 26, 27 and 28 split the mesh
  // parts other than the root between them, 29 leaves the root alone, and -1 draws all of them, as
  // does any value under slot 4 here.
  for (const Case& k : {Case{4, 27, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, Case{3, 27, {0, 4, 5, 10, 11}},
                        Case{3, 26, {0, 1, 2, 7, 8, 9}}, Case{3, 28, {0, 6, 12}}, Case{3, 29, {0}},
                        Case{3, -1, {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}}}) {
    SCOPED_TRACE(::testing::Message() << k.j << " " << k.v);
    Rows rows({game::kTreeDraw1C56F0});
    StandIns s;
    for (u32 a : {game::kProduct, game::kVuPart, game::kVuRows, game::kCallTag, game::kCloseSection}) s.Add(a);
    std::vector<u32> indices;
    s.Add(game::kMeshPacket, [&](lifted::Context& c) { indices.push_back(static_cast<u32>(c.gpr[lifted::kA1])); });
    FixtureHeap heap;
    const u32 record = heap.Record(1680, {U32(1620, 0)});
    Put32(game::kRecordPtr, record);
    Put32(game::kDataWord, kMenu);
    // The table holds two words per slot, so a3 = 9 and t0 = 1 select byte 8 * 9 + 4 = 76.
    Put32(kTable + 8 * 9 + 4, 0x00C12345);
    Put32(game::kTreeSlot, k.j);
    Put32(game::kPartListB + 12, static_cast<u32>(k.v));
    LayTree();
    const u32 file = kBlock + 0x100;
    Call(game::kTreeDraw1C56F0, {file, file + 16, record + 144, 9, 1});
    EXPECT_EQ(indices, k.packets);
    // Part 3 is counted although it has no mesh; otherwise the parts after it would take the wrong
    // matrix and packet index.
    EXPECT_EQ(Get32(record + 1620), 13u);
    const auto& products = s.Calls(game::kProduct);
    // This holds for every case, even the one that sends a single packet: the selection holds back
    // packets, not matrix work.
    ASSERT_EQ(products.size(), 24u) << "two products for each of the 12 parts with a mesh";
    std::vector<u32> worlds;
    for (u32 n = 0; n < 24; n += 2) {
      EXPECT_EQ(products[n].Arg(1), record + 16);
      EXPECT_EQ(products[n + 1].Arg(1), 0x3EFD40u);
      EXPECT_EQ(products[n].Arg(2), products[n + 1].Arg(2));
      // Turns the matrix address back into a part number; part 4, for example, uses record + 144 +
      // 256.
      worlds.push_back(static_cast<u32>((products[n].Arg(2) - record - 144) / 64));
      EXPECT_EQ(s.Calls(game::kVuPart)[n / 2].Arg(0), products[n + 1].Arg(0));
      EXPECT_EQ(s.Calls(game::kVuRows)[n / 2].Arg(0), products[n].Arg(0));
      EXPECT_EQ(s.Calls(game::kVuRows)[n / 2].Arg(1), 1u);
    }
    EXPECT_EQ(worlds, (std::vector<u32>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (const RecordedCall& packet : s.Calls(game::kMeshPacket)) {
      EXPECT_EQ((std::vector<u64>{packet.Arg(0), packet.Arg(2), packet.Arg(3), packet.Arg(4)}),
                (std::vector<u64>{0x00C12345, 1, 0, record + 1552}));
    }
    EXPECT_EQ(s.Calls(game::kCallTag).size(), k.packets.size());
    EXPECT_EQ(s.Calls(game::kCloseSection).size(), k.packets.size());
  }
}

TEST(ModelMeshDraw, DrawsEveryMeshThroughTheCallUploadOrSendsAPlainUploadWhenThereIsNone) {
  for (u32 first : {1u, 0u}) {
    SCOPED_TRACE(first);
    Rows rows({game::kMeshDraw});
    StandIns s;
    for (u32 a : {game::kProduct, game::kVuPart, game::kVuRows, game::kMeshSet}) s.Add(a);
    FixtureHeap heap;
    const u32 record = heap.Record(1680, {U32(1624, kBlock + 0x800)});
    Put32(game::kRecordPtr, record);
    // A zero first word means there is no mesh to draw. The matrices are still computed and
    // uploaded, but the rows upload then takes 1, 0 instead of 5, 1 and no mesh set follows.
    Put32(kBlock + 0x800, first);
    Call(game::kMeshDraw, {record + 1560});
    if (first != 0) {
      ASSERT_TRUE(CallsAre(s, {game::kProduct, game::kProduct, game::kVuPart, game::kVuRows, game::kMeshSet}));
      EXPECT_EQ(s.Calls(game::kMeshSet)[0].Arg(0), kBlock + 0x800);
      EXPECT_EQ(s.Calls(game::kMeshSet)[0].Arg(1), record + 1560);
      EXPECT_EQ((std::vector<u64>{s.Calls(game::kVuRows)[0].Arg(1), s.Calls(game::kVuRows)[0].Arg(2)}),
                (std::vector<u64>{5, 1}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kProduct, game::kProduct, game::kVuPart, game::kVuRows}));
      EXPECT_EQ((std::vector<u64>{s.Calls(game::kVuRows)[0].Arg(1), s.Calls(game::kVuRows)[0].Arg(2)}),
                (std::vector<u64>{1, 0}));
    }
    const auto& products = s.Calls(game::kProduct);
    // The single mesh uses the first part matrix, at record + 144. Its product with the base
    // matrix goes to the rows upload, and its product with the projection goes to the part upload.
    EXPECT_EQ((std::vector<u64>{products[0].Arg(1), products[0].Arg(2)}),
              (std::vector<u64>{record + 16, record + 144}));
    EXPECT_EQ((std::vector<u64>{products[1].Arg(1), products[1].Arg(2)}), (std::vector<u64>{0x3EFD40, record + 144}));
    EXPECT_EQ(s.Calls(game::kVuPart)[0].Arg(0), products[1].Arg(0));
    EXPECT_EQ(s.Calls(game::kVuRows)[0].Arg(0), products[0].Arg(0));
  }
}

}  // namespace
}  // namespace zo2zori::testing
