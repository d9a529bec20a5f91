// Tests of the default button assignment (generated/guest/lifted_017/0025a3e0.cpp): its 14 entries
// checked halfword by halfword against the table of defaults, on zeroed, poisoned and customised
// blocks of both players.
#include <gtest/gtest.h>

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

constexpr u32 kBlockSize = 656;

// The table of defaults: slot k (at a0 + 18 + 2k, block offset 530 + 2k) and its action.
struct Slot {
  u32 slot, at, block_offset, action;
};
// clang-format off
const std::vector<Slot> kDefaults = {
    {0, 18, 530, 0},  {1, 20, 532, 1},  {2, 22, 534, 2},    {3, 24, 536, 3},   {4, 26, 538, 8},
    {5, 28, 540, 9},  {6, 30, 542, 10}, {7, 32, 544, 11},   {8, 34, 546, 4},   {9, 36, 548, 5},
    {10, 38, 550, 6}, {11, 40, 552, 7}, {12, 42, 554, 12},  {13, 44, 556, 13},
};
// clang-format on

void ExpectDefaults(u32 block) {
  for (const Slot& s : kDefaults) {
    SCOPED_TRACE(::testing::Message() << "slot " << s.slot);
    EXPECT_EQ(Get16(block + 512 + s.at), s.action);
    EXPECT_EQ(Get16(block + s.block_offset), s.action);
  }
}

void Assign(u32 a0) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {a0});
  CallGuest(ctx, game::kDefaultMap, Returns::kWordPair);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 13u);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 1u);
}

TEST(DefaultButtonAssignment, WritesTheTableOfDefaultsIntoEitherPlayersBlockOnly) {
  struct Case {
    const char* name;
    u32 block;
    u8 fill;  // the byte both blocks hold before the call
  };
  const std::vector<Case> cases = {
      {"first player, poisoned", game::kProgress, 0xCD},
      {"second player, poisoned", game::kPlayer2, 0xCD},
      {"first player, zeroed", game::kProgress, 0x00},
      {"second player, all ones", game::kPlayer2, 0xFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({game::kDefaultMap});
    Poison(game::kProgress, 2 * kBlockSize, k.fill);
    MemorySnapshot snap({{game::kProgress - 64, 2 * kBlockSize + 128}});
    Assign(k.block + 512);
    ExpectDefaults(k.block);
    EXPECT_EQ(snap.ChangesOutside({{k.block + 530, 28}}), "");
    // Halfwords beside the table keep their value.
    EXPECT_EQ(Get16(k.block + 528), static_cast<u16>(k.fill * 0x0101));
    EXPECT_EQ(Get16(k.block + 558), static_cast<u16>(k.fill * 0x0101));
  }
}

TEST(DefaultButtonAssignment, ZeroedBlockGetsThirteenNonZeroEntries) {
  Rows rows({game::kDefaultMap});
  Poison(game::kProgress, 2 * kBlockSize, 0);
  Assign(game::kProgress + 512);
  int non_zero = 0;
  for (u32 k = 0; k < 14; ++k) non_zero += Get16(game::kProgress + 530 + 2 * k) != 0;
  EXPECT_EQ(non_zero, 13);
  EXPECT_EQ(Get16(game::kProgress + 512 + 16), 0u);
  EXPECT_EQ(Get16(game::kProgress + 512 + 46), 0u);
}

TEST(DefaultButtonAssignment, ReplacesACustomAssignmentWholeAndRepeatsTheSame) {
  Rows rows({game::kDefaultMap});
  Poison(game::kProgress, 2 * kBlockSize);
  // A custom assignment on the second player (every slot action 13 - k), a different one on the
  // first: the game-main call resets the second and leaves the first as it was.
  for (u32 k = 0; k < 14; ++k) {
    Put16(game::kPlayer2 + 530 + 2 * k, static_cast<u16>(13 - k));
    Put16(game::kProgress + 530 + 2 * k, static_cast<u16>((k * 5) % 14));
  }
  const std::vector<u8> first_before = GetBytes(game::kProgress, kBlockSize);
  Assign(game::kPlayer2 + 512);
  ExpectDefaults(game::kPlayer2);
  const std::vector<u8> second_once = GetBytes(game::kPlayer2, kBlockSize);
  Assign(game::kPlayer2 + 512);
  EXPECT_EQ(GetBytes(game::kPlayer2, kBlockSize), second_once);
  EXPECT_EQ(GetBytes(game::kProgress, kBlockSize), first_before);
}

}  // namespace
