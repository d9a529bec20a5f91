// The preview panel's draw, its part-tree draw and its single-matrix draw at their interface,
// with recording stand-ins for the VU1 uploads, the display-chain writes, the mesh packet
// builders, the projection and the matrix product: nothing while the model is not loaded, the
// chain's order with its register values, the two projections (their centres, far bounds, farz
// word and return addresses inside the draw), the meshes chosen by the entry, and the pre-order
// walk with a part that has no mesh.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kPanel = 0x01D00000, kEntryRecord = 0x01D10000, kTreeBase = 0x01D20000, kSecondBase = 0x01D21000;
constexpr u32 kMeshSet = 0x01D30000, kSecondMeshSet = 0x01D31000;

// A part node at base + at: mesh word, child and sibling offsets from base.
void PutPart(u32 base, u32 at, u16 mesh, u32 child, u32 sibling) {
  PutRecord(base + at, {U16(4, mesh), U32(56, child), U32(60, sibling)});
}

struct Drawing {
  Rows rows{{game::kPreviewPanelDraw, game::kSingleDraw, game::kTree}};
  StandIns s;
  explicit Drawing(u8 entry, u8 has_second = 0) {
    for (u32 a : {game::kVuColour, game::kVuPart, game::kVuRows, game::kVuBase, game::kMeshPacket, game::kMeshSet,
                  game::kProjection, game::kOpenSection, game::kCallTag, game::kCloseSection, game::kProduct}) {
      s.Add(a);
    }
    Poison(kPanel, 1648);
    Put32(game::kPanelWord4415B8, kPanel);
    Put32(game::kEntryTable + 4 * static_cast<u32>(static_cast<i8>(entry)), kEntryRecord);
    PutRecord(kEntryRecord, {U32(120, Bits(-250.0f)), U16(124, 0), U16(126, 0)});
    PutRecord(kPanel, {U8(1612, 1), U8(1613, has_second), U8(1634, entry), F32(1560, 432.0f), F32(1564, 95.0f),
                       U16(1604, 288), U16(1606, 552), U32(1616, kMeshSet), U32(1620, kSecondMeshSet),
                       U32(1624, kTreeBase), U32(1628, kSecondBase)});
    PutF32(0x0043FFB4, 9000.0f);
    PutF32(0x0043FFB8, 7000.0f);
    // One part with a mesh in each tree.
    PutPart(kTreeBase, 16, 0, 0, 0);
    PutPart(kSecondBase, 16, 0, 0, 0);
    Put32(kMeshSet, 1);
  }
  std::vector<u32> TreeCalls() const {
    std::vector<u32> bases;
    for (const RecordedCall& m : s.Calls(game::kMeshPacket)) bases.push_back(static_cast<u32>(m.Arg(0)));
    return bases;
  }
};

constexpr u64 ScissorValue(u64 x0, u64 x1, u64 y0, u64 y1) { return x0 | x1 << 16 | y0 << 32 | y1 << 48; }

TEST(PreviewPanelDraw, NotLoadedAppendsNothing) {
  Drawing d(0);
  Put8(kPanel + 1612, 0);
  MemorySnapshot snap({{game::kViewScreen, 0xC0}, {kPanel, 1648}});
  Call(game::kPreviewPanelDraw, {145});
  EXPECT_TRUE(CallsAre(d.s, {}));
  EXPECT_EQ(snap.Describe(), "");
}

TEST(PreviewPanelDraw, ChainOrderRegistersAndProjections) {
  Drawing d(0);
  Call(game::kPreviewPanelDraw, {145});
  ASSERT_TRUE(
      CallsAre(d.s, {game::kVuColour, game::kOpenSection, game::kVuBase, game::kOpenSection, game::kProjection,
                     game::kProduct, game::kProduct, game::kProduct, game::kVuPart, game::kVuRows, game::kCallTag,
                     game::kMeshPacket, game::kCloseSection, game::kProjection, game::kProduct, game::kOpenSection}));
  const auto& colour = d.s.Calls(game::kVuColour)[0];
  EXPECT_EQ(colour.Arg(0), kPanel + 1488);
  EXPECT_EQ(colour.Arg(1), 1u);
  EXPECT_EQ(colour.Arg(2), 0u);
  EXPECT_EQ(d.s.Calls(game::kVuBase)[0].Arg(0), kPanel + 80);
  const auto& regs = d.s.Calls(game::kOpenSection);
  ASSERT_EQ(regs.size(), 3u);
  const u64 values[3][2] = {{0x47, 0x7300F},
                            {0x40, ScissorValue(288, 552, 54, 135)},
                            {0x40, ScissorValue(0, 639, 0, 223)}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(regs[k].Arg(0), values[k][0]) << k;
    EXPECT_EQ(regs[k].Arg(1), values[k][1]) << k;
    EXPECT_EQ(regs[k].Arg(2), 1u) << k;
    EXPECT_EQ(regs[k].Arg(3), 0u) << k;
  }

  const auto& proj = d.s.Calls(game::kProjection);
  ASSERT_EQ(proj.size(), 2u);
  const float centres[2][3] = {{2160.0f, 2031.0f, 9000.0f}, {2048.0f, 2048.0f, 7000.0f}};
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(proj[k].Arg(0), game::kViewScreen);
    EXPECT_GE(proj[k].Ra(), game::kPreviewPanelDraw);
    EXPECT_LT(proj[k].Ra(), 0x00216C60u);
    const std::vector<float> expected = {512.0f, 1.0f, 0.5f, centres[k][0], centres[k][1], 1.0f, centres[k][2], 1.0f};
    for (int f = 0; f < 8; ++f) EXPECT_EQ(Float(proj[k].fpr[f]), expected[f]) << k << " f" << 12 + f;
    EXPECT_EQ(Float(proj[k].Word(0)), 65536.0f) << k;
  }
  const auto& products = d.s.Calls(game::kProduct);
  for (size_t k : {size_t{0}, products.size() - 1}) {
    EXPECT_EQ(products[k].Arg(0), game::kWorldToScreen);
    EXPECT_EQ(products[k].Arg(1), game::kViewScreen);
    EXPECT_EQ(products[k].Arg(2), game::kWorldView);
  }
  // The entry record's values are taken again.
  EXPECT_EQ(GetF32(kPanel + 1568), -250.0f);
  EXPECT_EQ(GetF32(kPanel + 1572), 0.0f);
}

TEST(PreviewPanelDraw, CentreOffsetsMoveTheProjection) {
  Drawing d(3);
  PutRecord(kEntryRecord, {U16(124, 0xFFF6), U16(126, 7)});
  PutF32(kPanel + 1560, 100.5f);
  PutF32(kPanel + 1564, -20.0f);
  Call(game::kPreviewPanelDraw, {0});
  const auto& proj = d.s.Calls(game::kProjection);
  ASSERT_EQ(proj.size(), 2u);
  EXPECT_EQ(Float(proj[0].fpr[3]), 1818.5f);
  EXPECT_EQ(Float(proj[0].fpr[4]), 1923.0f);
  EXPECT_EQ(GetF32(kPanel + 1572), -10.0f);
  EXPECT_EQ(GetF32(kPanel + 1576), 7.0f);
}

// Which trees and mesh sets each entry draws.
TEST(PreviewPanelDraw, EntrySelectsTreesAndMeshSets) {
  struct Case {
    u8 entry, has_second;
    std::vector<u32> tree_sets;  // mesh set of each part-tree mesh call, in order
    bool single;
  };
  const std::vector<Case> cases = {
      {0, 1, {kMeshSet}, false},
      {4, 0, {kMeshSet}, false},
      {9, 1, {kSecondMeshSet}, false},
      {10, 1, {kMeshSet, kSecondMeshSet}, false},
      {11, 1, {kMeshSet, kSecondMeshSet}, false},
      {10, 0, {kMeshSet}, false},
      {12, 1, {kMeshSet}, false},
      {13, 0, {kMeshSet}, false},
      {5, 1, {}, true},
      {8, 0, {}, true},
      {14, 0, {}, true},
      {0xF0, 0, {}, true},
  };
  for (const Case& k : cases) {
    Drawing d(k.entry, k.has_second);
    Call(game::kPreviewPanelDraw, {0});
    EXPECT_EQ(d.TreeCalls(), k.tree_sets) << int{k.entry};
    ASSERT_EQ(d.s.Calls(game::kMeshSet).size(), k.single ? 1u : 0u) << int{k.entry};
    if (k.single) {
      EXPECT_EQ(d.s.Calls(game::kMeshSet)[0].Arg(0), kMeshSet);
      EXPECT_EQ(d.s.Calls(game::kMeshSet)[0].Arg(1), kPanel + 1536);
    }
    if (k.tree_sets.size() == 2) {
      // The second tree's part takes element 0 of the second matrices.
      const auto& products = d.s.Calls(game::kProduct);
      EXPECT_EQ(products[3].Arg(2), kPanel + 1168) << int{k.entry};
      EXPECT_EQ(products[4].Arg(2), kPanel + 1168) << int{k.entry};
    }
    EXPECT_EQ(Get32(kPanel + 1556), k.single ? 0xCDCDCDCDu : 1u) << int{k.entry};
  }
}

// A (no mesh, child B), B (no child, sibling C), C: meshes for B and C as parts 1 and 2.
TEST(PreviewPanelDraw, PreOrderWalkCountsPartsWithoutMesh) {
  Drawing d(2);
  PutPart(kTreeBase, 16, 0xFFFF, 0x100, 0);
  PutPart(kTreeBase, 0x100, 0, 0, 0x200);
  PutPart(kTreeBase, 0x200, 0, 0, 0);
  Call(game::kPreviewPanelDraw, {0});
  const auto& meshes = d.s.Calls(game::kMeshPacket);
  ASSERT_EQ(meshes.size(), 2u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(meshes[k].Arg(0), kMeshSet);
    EXPECT_EQ(meshes[k].Arg(1), k + 1);
    EXPECT_EQ(meshes[k].Arg(2), 1u);
    EXPECT_EQ(meshes[k].Arg(3), 0u);
    EXPECT_EQ(meshes[k].Arg(4), kPanel + 1536);
  }
  EXPECT_EQ(Get32(kPanel + 1556), 3u);
  // Products: projection rebuild, then per part L = M · base_matrix_a and S = M · world-to-screen.
  const auto& products = d.s.Calls(game::kProduct);
  ASSERT_EQ(products.size(), 6u);
  for (u32 k = 0; k < 2; ++k) {
    const RecordedCall& l = products[1 + 2 * k];
    const RecordedCall& s = products[2 + 2 * k];
    EXPECT_EQ(l.Arg(1), kPanel + 16);
    EXPECT_EQ(l.Arg(2), kPanel + 144 + 64 * (k + 1));
    EXPECT_EQ(s.Arg(1), game::kWorldToScreen);
    EXPECT_EQ(s.Arg(2), kPanel + 144 + 64 * (k + 1));
    EXPECT_EQ(d.s.Calls(game::kVuPart)[k].Arg(0), s.Arg(0));
    EXPECT_EQ(d.s.Calls(game::kVuRows)[k].Arg(0), l.Arg(0));
    EXPECT_EQ(d.s.Calls(game::kVuRows)[k].Arg(1), 1u);
    EXPECT_EQ(d.s.Calls(game::kVuRows)[k].Arg(2), 0u);
  }
  // The walk's recursion: child and sibling calls with the tree base and the same matrices.
  EXPECT_EQ(d.s.Calls(game::kCallTag).size(), 2u);
  EXPECT_EQ(d.s.Calls(game::kCloseSection).size(), 2u);
}

TEST(PreviewPanelDraw, SingleMatrixDraw) {
  for (u32 first : {1u, 0u}) {
    Drawing d(14);
    Put32(kMeshSet, first);
    Call(game::kSingleDraw, {0x01C00008});
    const auto& products = d.s.Calls(game::kProduct);
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].Arg(1), kPanel + 16);
    EXPECT_EQ(products[0].Arg(2), kPanel + 144);
    EXPECT_EQ(products[1].Arg(1), game::kWorldToScreen);
    EXPECT_EQ(products[1].Arg(2), kPanel + 144);
    EXPECT_EQ(d.s.Calls(game::kVuPart)[0].Arg(0), products[1].Arg(0));
    EXPECT_EQ(d.s.Calls(game::kVuRows)[0].Arg(0), products[0].Arg(0));
    EXPECT_EQ(d.s.Calls(game::kVuRows)[0].Arg(1), 5u);
    EXPECT_EQ(d.s.Calls(game::kVuRows)[0].Arg(2), 1u);
    if (first != 0) {
      ASSERT_TRUE(CallsAre(d.s, {game::kProduct, game::kProduct, game::kVuPart, game::kVuRows, game::kMeshSet}));
      EXPECT_EQ(d.s.Calls(game::kMeshSet)[0].Arg(0), kMeshSet);
      EXPECT_EQ(d.s.Calls(game::kMeshSet)[0].Arg(1), 0x01C00008u);
    } else {
      EXPECT_TRUE(CallsAre(d.s, {game::kProduct, game::kProduct, game::kVuPart, game::kVuRows, game::kCloseSection}));
    }
  }
}

}  // namespace
}  // namespace zo2zori::testing
