// The item count tables' wrapping searches and flat-index sums at their interface, on hand-laid
// category sizes and count rows. Expected values are edge cases worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

// Checks two kinds of lookup over tables laid in guest memory: a circular search for a non-zero
// count byte in one category's row, and a sum of category sizes that turns a category and an index
// into one flat number. LaySizes must run first in both tests, since it writes the sizes and table
// pointers they share. The searches are also held to an exact number of loop passes.
constexpr u32 kHeld = 0x004135F0, kSecond = 0x004139F0;

// Sizes 5, 3, 0, 64, 7, then 1 for the rest.
void LaySizes() {
  // The sums before categories 0 to 5 are 0, 5, 8, 8, 72 and 79; the flat-index results below
  // build on them.
  const u32 sizes[15] = {5, 3, 0, 64, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  for (u32 c = 0; c < 15; ++c) Put32(game::kCategorySizes + 4 * c, sizes[c]);
  Put32(game::kFirstFlags, kHeld);
  Put32(game::kSecondFlags, kSecond);
}

TEST(ItemCountSearch, FindsTheFirstNonZeroCountFromTheStartWrappingOnceAtTheSize) {
  Rows rows({game::kFirstItem, game::kSecondItem});
  LaySizes();
  // Held row 0: item 3 (count 200); row 4: only the last item (6); row 2 has size 0; row 1 none
  // below the size (byte 3, past the size, is set).
  Put8(kHeld + 3, 200);
  Put8(kHeld + 4 * 64 + 6, 1);
  Put8(kHeld + 2 * 64, 1);
  Put8(kHeld + 64 + 3, 1);
  // Second row 0: item 1 only.
  Put8(kSecond + 1, 2);
  struct Case {
    u32 routine, category, start;
    i32 result;
    u32 probes;
  };
  // From start 4 in category 0 the search reads item 4, wraps, then reads 0 to 3: five probes. A
  // start equal to the size wraps before the first read, so start 5 takes four.
  for (const Case& k :
       {Case{game::kFirstItem, 0, 0, 3, 4}, Case{game::kFirstItem, 0, 3, 3, 1}, Case{game::kFirstItem, 0, 4, 3, 5},
        Case{game::kFirstItem, 0, 5, 3, 4}, Case{game::kFirstItem, 4, 0, 6, 7}, Case{game::kFirstItem, 4, 7, 6, 7},
        Case{game::kFirstItem, 2, 0, -1, 0}, Case{game::kFirstItem, 1, 0, -1, 3}, Case{game::kSecondItem, 0, 2, 1, 5},
        Case{game::kSecondItem, 4, 0, -1, 7}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << std::dec << " " << k.category << " " << k.start);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {k.category, k.start});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.Word(), k.result);
    EXPECT_EQ(heads.Count(k.routine), k.probes);
  }
}

TEST(ItemFlatIndex, SumsTheSizesBeforeTheCategoryAndAddsTheIndex) {
  Rows rows({game::kFlatItem, game::kFlatByWords, game::kFlatCounted, game::kFlatByHalves});
  LaySizes();
  FixtureHeap heap;
  const u32 words = heap.Alloc(64), halves = heap.Alloc(32);
  for (u32 c = 0; c < 15; ++c) {
    // The word table marks an absent category with all ones, the halfword table with zero.
    Put32(words + 4 * c, c == 4 ? 0xFFFFFFFF : 0);
    Put16(halves + 2 * c, c == 3 ? 0 : 1);
  }
  struct Case {
    u32 routine;
    std::vector<u64> args;
    i32 result;
  };
  // Category 4, index 2 gives 5 + 3 + 0 + 64 + 2 = 74. kFlatItem adds an index of -1 as it is (8 -
  // 1 = 7), while kFlatCounted and kFlatByWords add nothing for it (8 and 79). An absent category
  // gives 234 in place of the sum.
  for (const Case& k : {
           // clang-format off
           Case{game::kFlatItem, {0, 5}, 5}, Case{game::kFlatItem, {2, 0xFFFFFFFFFFFFFFFFull}, 7},
           Case{game::kFlatItem, {4, 2}, 74},
           Case{game::kFlatItem, {0xFFFFFFFFFFFFFFFFull, 3}, 3},
           Case{game::kFlatCounted, {3, 0xFFFFFFFFFFFFFFFFull}, 8}, Case{game::kFlatCounted, {3, 0}, 8},
           Case{game::kFlatCounted, {3, 2}, 10}, Case{game::kFlatCounted, {0, 4}, 4},
           Case{game::kFlatByWords, {words, 4, 3}, 234}, Case{game::kFlatByWords, {words, 3, 6}, 14},
           Case{game::kFlatByWords, {words, 5, 0xFFFFFFFFFFFFFFFFull}, 79},
           Case{game::kFlatByHalves, {halves, 3, 1}, 234}, Case{game::kFlatByHalves, {halves, 4, 1}, 73},
           // clang-format on
       }) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.routine << std::dec << " " << k.args[0] << " " << k.args[1]);
    lifted::Context ctx = NewGuestContext();
    std::vector<u64> args = k.args;
    if (args.size() == 2) {
      SetArgs(ctx, {args[0], args[1]});
    } else {
      SetArgs(ctx, {args[0], args[1], args[2]});
    }
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWord);
    EXPECT_EQ(r.Word(), k.result);
  }
}

}  // namespace
}  // namespace zo2zori::testing
