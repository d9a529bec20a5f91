// The part selection stepping at its interface: a table of moves over a category of size 20 with
// groups at 0, 5, 10 and 15 and held items 2, 7, 8 and 17, its other rows (every item held, a -1
// group entry, an empty group row, category 1, an empty category) and the pairing of categories 10
// and 11. Expected values are worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kHeld = 0x004135F0;

// Categories 0..9 of size 14 (140 before category 10), 10 and 11 of size 40, the rest 20.
void LaySizes(u32 sized_category = 99, u32 size = 0) {
  for (u32 c = 0; c < 15; ++c) Put32(game::kCategorySizes + 4 * c, c < 10 ? 14 : c < 12 ? 40 : 20);
  if (sized_category < 15) Put32(game::kCategorySizes + 4 * sized_category, size);
  Put32(game::kFirstFlags, kHeld);
}

void LayGroups(u32 category, std::vector<i8> entries) {
  entries.resize(10, -2);
  for (u32 k = 0; k < 10; ++k) Put8(game::kGroupStarts + 10 * category + k, static_cast<u8>(entries[k]));
  Put8(game::kGroupStarts + 10 * (category + 1), static_cast<u8>(-2));
}

void Hold(u32 category, std::vector<u32> items, u8 count = 1) {
  for (u32 i = 0; i < 64; ++i) Put8(kHeld + 64 * category + i, 0);
  for (u32 i : items) Put8(kHeld + 64 * category + i, count);
}

enum Move { kRight, kLeft, kJumpRight, kJumpLeft, kStay };

// The caller's change and the call: the selection word from `from` moved by the move, a0 the
// direction, L1 held for the jumps. The result word.
i32 Step(u32 category, i32 from, Move move) {
  const i32 direction = move == kRight || move == kJumpRight ? 1 : move == kStay ? 0 : -1;
  Put32(game::kPartSlot, category);
  Put32(game::kPartListA + 4 * category, static_cast<u32>(from + direction));
  Put16(game::kMenuPadWord + 4, move == kJumpRight || move == kJumpLeft ? 0x0400 : 0);
  Call(game::kNormaliseItem, {static_cast<u64>(static_cast<i64>(direction))});
  return static_cast<i32>(Get32(game::kPartListA + 4 * category));
}

TEST(PartStepping, TheMovesOfThePartsTable) {
  Rows rows({game::kNormaliseItem});
  LaySizes(3, 20);
  LayGroups(3, {0, 5, 10, 15});
  Hold(3, {2, 7, 8, 17});
  struct Case {
    Move move;
    i32 from_first, from_last, result;
  };
  for (const Case& k :
       {Case{kRight, -1, -1, 2}, Case{kRight, 2, 2, 7}, Case{kRight, 8, 8, 17}, Case{kRight, 17, 17, -1},
        Case{kLeft, -1, -1, 17}, Case{kLeft, 2, 2, -1}, Case{kLeft, 9, 9, 8}, Case{kJumpRight, 0, 4, 7},
        Case{kJumpRight, 5, 14, 17}, Case{kJumpRight, 15, 18, -1}, Case{kJumpRight, 19, 19, 2},
        Case{kJumpRight, -1, -1, 2}, Case{kJumpLeft, 3, 7, 2}, Case{kJumpLeft, 8, 17, 7}, Case{kJumpLeft, 18, 19, 17},
        Case{kJumpLeft, 0, 2, 17}, Case{kJumpLeft, -1, -1, 17}}) {
    for (i32 from = k.from_first; from <= k.from_last; ++from) {
      SCOPED_TRACE(::testing::Message() << "move " << k.move << " from " << from);
      EXPECT_EQ(Step(3, from, k.move), k.result);
      EXPECT_EQ(Get32(game::kCursorItem), k.result == -1 ? 234u : 42u + static_cast<u32>(k.result));
    }
  }
}

TEST(PartStepping, TheOtherRowsOfGroupsAndCategories) {
  Rows rows({game::kNormaliseItem});
  LaySizes(3, 20);
  struct Case {
    u32 category;
    std::vector<i8> groups;
    std::vector<u32> held;
    Move move;
    i32 from_first, from_last, result;
  };
  std::vector<u32> all;
  for (u32 i = 0; i < 20; ++i) all.push_back(i);
  const std::vector<i8> groups = {0, 5, 10, 15};
  for (const Case& k : {
           // clang-format off
           Case{3, groups, all, kJumpLeft, 1, 5, 0}, Case{3, groups, all, kJumpLeft, 0, 0, 15},
           Case{3, {-1, 0, 5, 10, 15}, {2, 7, 8, 17}, kJumpLeft, 0, 2, -1},
           Case{3, {-1, 0, 5, 10, 15}, {2, 7, 8, 17}, kJumpRight, 15, 19, -1},
           Case{3, {}, {2, 7, 8, 17}, kJumpLeft, 3, 9, -1}, Case{3, {}, {2, 7, 8, 17}, kJumpRight, 3, 9, -1},
           Case{1, groups, {2, 7, 8, 17}, kRight, 17, 17, 2}, Case{1, groups, {2, 7, 8, 17}, kJumpRight, 15, 19, 2},
           Case{3, groups, {2, 7, 8, 17}, kStay, 5, 5, -1}, Case{1, groups, {2, 7, 8, 17}, kStay, 5, 5, -1},
           Case{3, groups, {2, 7, 8, 17}, kStay, 7, 7, 7},
           // clang-format on
       }) {
    if (k.category == 1) {
      LaySizes(1, 20);
      Put32(game::kCategorySizes + 12, 20);
    }
    LayGroups(k.category, k.groups);
    Hold(k.category, k.held);
    for (i32 from = k.from_first; from <= k.from_last; ++from) {
      SCOPED_TRACE(::testing::Message() << "category " << k.category << " move " << k.move << " from " << from);
      EXPECT_EQ(Step(k.category, from, k.move), k.result);
      if (k.result == -1) {
        EXPECT_EQ(Get32(game::kCursorItem), 234u);
      }
    }
  }
  LaySizes(5, 0);
  for (Move move : {kStay, kRight, kJumpLeft}) {
    Put32(game::kCursorItem, 0);
    EXPECT_EQ(Step(5, 0, move), -1);
    EXPECT_EQ(Get32(game::kCursorItem), 234u);
  }
}

TEST(PartStepping, KeepsThePairedCategories10And11Consistent) {
  Rows rows({game::kNormaliseItem});
  LaySizes();
  LayGroups(10, {0});
  struct Case {
    u32 category;
    u8 count10;
    i32 word10, word11;
    u32 saved_slot;
    u32 saved_flat;
    i32 after10, after11;
    u32 flat;
  };
  for (const Case& k : {
           // Both on item 3 (flat 143): a count of 1 steps the current side off, 2 keeps both.
           // clang-format off
           Case{10, 1, 3, 3, 0, 0, -1, 3, 234}, Case{10, 2, 3, 3, 0, 0, 3, 3, 143},
           Case{11, 1, 3, 3, 0, 0, 3, -1, 234},
           // Items from 25 up stay on both sides with a count of 1 (flat 165, 205).
           Case{10, 1, 25, 25, 0, 0, 25, 25, 165}, Case{11, 1, 25, 25, 0, 0, 25, 25, 205},
           // Flat 146 copies the selection to the partner; flat 140 leaves it.
           Case{10, 1, 6, 9, 0, 0, 6, 6, 146}, Case{10, 1, 0, 9, 0, 0, 0, 9, 140},
           Case{11, 1, 9, 1, 0, 0, 1, 1, 181},
           // The edges of the two ranges 145..151 and 177..183.
           Case{10, 1, 5, 9, 0, 0, 5, 5, 145}, Case{10, 1, 11, 9, 0, 0, 11, 11, 151},
           Case{10, 1, 12, 9, 0, 0, 12, 9, 152}, Case{10, 1, 4, 9, 0, 0, 4, 9, 144},
           Case{10, 1, 37, 9, 0, 0, 37, 37, 177}, Case{10, 1, 36, 9, 0, 0, 36, 9, 176},
           Case{11, 1, 9, 3, 0, 0, 3, 3, 183}, Case{11, 1, 9, 4, 0, 0, 9, 4, 184},
           // No item in category 10 with the saved flat index in range clears the saved side.
           Case{10, 1, -1, 7, 10, 146, -1, -1, 234}, Case{10, 1, -1, 7, 11, 146, -1, 7, 234},
           Case{10, 1, -1, 7, 10, 144, -1, 7, 234}, Case{10, 1, -1, 7, 10, 152, -1, 7, 234},
           Case{11, 1, 7, -1, 11, 180, -1, -1, 234},
           // clang-format on
       }) {
    SCOPED_TRACE(::testing::Message() << k.category << " " << int{k.count10} << " " << k.word10 << " " << k.word11);
    Hold(10, {3, 6, 0, 9, 25, 4, 5, 11, 12, 36, 37}, k.count10);
    Hold(11, {3, 6, 0, 1, 9, 25, 4}, 1);
    Put32(game::kPartListA + 40, static_cast<u32>(k.word10));
    Put32(game::kPartListA + 44, static_cast<u32>(k.word11));
    Put32(game::kTreeSlot, k.saved_slot);
    Put32(game::kSavedFlat, k.saved_flat);
    Put32(game::kPartSlot, k.category);
    Put16(game::kMenuPadWord + 4, 0);
    Call(game::kNormaliseItem, {0});
    EXPECT_EQ(static_cast<i32>(Get32(game::kPartListA + 40)), k.after10);
    EXPECT_EQ(static_cast<i32>(Get32(game::kPartListA + 44)), k.after11);
    EXPECT_EQ(Get32(game::kCursorItem), k.flat);
  }
}

}  // namespace
}  // namespace zo2zori::testing
