// Tests of the block height set-up (generated/guest/lifted_003/0014ea18.cpp) with the game's own
// matrix load. Blocks are moved by translation matrices with small integer entries (and one that
// swaps y and z), so each world y, and so each block's range, is exact and follows by hand:
// y = m[1][1]*v.y + m[2][1]*v.z + v.w*ty.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kCounts = 0x00710000, kBlocks = 0x00720000, kMeshes = 0x00740000, kVerts = 0x00750000;
constexpr u32 kBuffer = 0x70000100;

struct V {
  float x, y, z, w;
};
struct Block {
  float ty;                // the translation row's y
  bool swap_yz = false;    // rows 1 and 2 exchanged: world y = block z
  std::vector<V> verts;
};

void PutBlocks(const std::vector<Block>& blocks) {
  Put32(game::kObjectTableWord, kBlocks);
  Put32(game::kStageData, kCounts);
  Put16(kCounts, static_cast<u16>(blocks.size()));
  PutF32(0x0043DC40, 1.0e30f);   // initial minimum
  PutF32(0x0043DC44, -1.0e30f);  // initial maximum
  for (size_t i = 0; i < blocks.size(); ++i) {
    const u32 b = kBlocks + 384 * static_cast<u32>(i);
    const u32 mesh = kMeshes + 16 * static_cast<u32>(i), verts = kVerts + 0x1000 * static_cast<u32>(i);
    const Block& k = blocks[i];
    const float m[16] = {1, 0, 0, 0, 0, k.swap_yz ? 0.0f : 1.0f, k.swap_yz ? 1.0f : 0.0f, 0,
                         0, k.swap_yz ? 1.0f : 0.0f, k.swap_yz ? 0.0f : 1.0f, 0, 3, k.ty, -2, 1};
    for (u32 j = 0; j < 16; ++j) PutF32(b + 0x40 + 4 * j, m[j]);
    Put32(b + 0xB8, mesh);
    PutF32(b + 0x148, 111.0f);  // stale range
    PutF32(b + 0x14C, 222.0f);
    PutRecord(mesh, {U32(8, verts), U32(12, static_cast<u32>(k.verts.size()))});
    for (size_t j = 0; j < k.verts.size(); ++j) {
      const V& v = k.verts[j];
      PutRecord(verts + 16 * static_cast<u32>(j), {F32(0, v.x), F32(4, v.y), F32(8, v.z), F32(12, v.w)});
    }
  }
}

RecordList<u32> SetHeights() {
  GuestTable table;
  AddGameRow(table, game::kCollisionWork);
  AddGameRow(table, game::kLoadMatrixRegisters);
  table.Register();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kCollisionWork);
  return heads.Heads();
}

TEST(BlockHeights, RangesPerBlock) {
  Poison(kBuffer, 16 * 8);
  PutBlocks({
      // clang-format off
      {10, false, {{0, 1, 0, 1}, {0, -4, 0, 1}, {0, 2, 0, 1}, {0, 6, 0, 1}}},  // highest last
      {10, false, {{0, 1, 0, 1}, {0, 2, 0, 1}, {0, 3, 0, 1}}},                // three: kept
      {5, false, {{0, 1, 0, 0}, {0, 1, 0, 2}, {0, -1, 0, 1}, {0, 0, 0, 1}, {0, 3, 0, 1}}},
      {4, true, {{0, 100, -3, 1}, {0, -100, 8, 1}, {0, 0, 1, 1}, {0, 0, 2, 1}}},
      // clang-format on
  });
  SetHeights();
  struct Want {
    float lo, hi;
  } want[] = {{6, 16}, {111, 222}, {1, 11}, {1, 12}};
  // Block 2: w = 0 gives y = 1 (no translation), w = 2 gives 1 + 2*5 = 11.
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Get32(kBlocks + 384 * i + 0x148), Bits(want[i].lo));
    EXPECT_EQ(Get32(kBlocks + 384 * i + 0x14C), Bits(want[i].hi));
  }
  // The buffer holds the last processed block in world space: x + 3, z - 2 after the swap; its
  // vertex count is 4, so slot 4 keeps what block 2 left there (5, 3 + 5, -2, 1).
  const float last[5][4] = {{3, 1, 98, 1}, {3, 12, -102, 1}, {3, 5, -2, 1}, {3, 6, -2, 1}, {3, 8, -2, 1}};
  for (u32 j = 0; j < 5; ++j) {
    for (u32 l = 0; l < 4; ++l) EXPECT_EQ(Get32(kBuffer + 16 * j + 4 * l), Bits(last[j][l])) << j << "," << l;
  }
  EXPECT_EQ(GetBytes(kBuffer + 16 * 5, 16), std::vector<u8>(16, 0xCD));
}

TEST(BlockHeights, LoopHeadsAndNoBlocks) {
  PutBlocks({{0, false, {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}}},
             {0, false, {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}}}});
  EXPECT_EQ(SetHeights(), (std::vector<u32>{0x14FD90, 0x14FD90, 0x14FDE8, 0x14FDE8, 0x14FDE8, 0x14FDE8}));
  PutBlocks({});
  Poison(kBuffer, 64);
  Poison(kBlocks, 384);
  EXPECT_TRUE(SetHeights().empty());
  EXPECT_EQ(GetBytes(kBuffer, 64), std::vector<u8>(64, 0xCD));
  EXPECT_EQ(GetBytes(kBlocks, 384), std::vector<u8>(384, 0xCD));
}

}  // namespace
