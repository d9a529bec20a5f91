// Tests of the item flag increment (generated/guest/lifted_011/001ec3a0.cpp) on three item flag
// tables laid at their player record offsets, with worked cases.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// Calls the item increment with a selector, a category and an item, and compares the changed bytes
// and the number of loop passes with worked cases. The routine finds its tables through three
// pointer words at kFirstFlags, which the tests fill themselves. Selector 1 picks the first table,
// 2 the second and 0 the third. An item already counted in one of the three tables is left alone.
constexpr u32 kFirst = game::kMenuDataBlock0 + 0x96E0, kSecond = game::kMenuDataBlock0 + 0x9AE0,
              kThird = game::kMenuDataBlock0 + 0x9EE0;
// 15 categories of 64 one-byte counts are 0x3C0 bytes, while the tables start 0x400 apart.
constexpr u32 kTableBytes = 15 * 64;

u32 Entry(u32 table, u32 c, u32 i) { return table + 64 * c + i; }

TEST(ItemFlagTables, IncrementCases) {
  Rows rows({game::kGiveItem});
  struct Preset {
    u32 address;
    u8 value;
  };
  struct Change {
    u32 address;
    u8 value;
  };
  const struct {
    const char* what;
    u64 selector, category, item;
    std::vector<Preset> preset;
    std::vector<Change> want;
    // Loop heads expected. Categories 10 and 11 are raised together, and twice for items below 25:
    // 2 entries times 2 raises are 4 passes. Selector 3 still makes its 4 passes but writes
    // nothing, and an item already present makes none.
    u32 passes;
  } cases[] = {
      // clang-format off
      {"paired item below 25", 1, 10, 3, {}, {{Entry(kFirst, 10, 3), 2}, {Entry(kFirst, 11, 3), 2}}, 4},
      {"paired item from 25", 1, 10, 30, {}, {{Entry(kFirst, 10, 30), 1}, {Entry(kFirst, 11, 30), 1}}, 2},
      {"plain category, third table", 0, 4, 7, {}, {{Entry(kThird, 4, 7), 1}}, 1},
      {"second table, category 11 item 24", 2, 11, 24, {}, {{Entry(kSecond, 11, 24), 2}, {Entry(kSecond, 10, 24), 2}},
       4},
      {"selector 3", 3, 10, 3, {}, {}, 4},
      {"selector from the low byte: 0x101 is 1", 0x101, 4, 7, {}, {{Entry(kFirst, 4, 7), 1}}, 1},
      {"selector -1", 0xFF, 4, 7, {}, {}, 1},
      {"partner raised whatever it holds", 1, 11, 5, {{Entry(kFirst, 10, 5), 1}},
       {{Entry(kFirst, 11, 5), 2}, {Entry(kFirst, 10, 5), 3}}, 4},
      {"present in the third table", 1, 10, 3, {{Entry(kThird, 10, 3), 1}}, {}, 0},
      {"present in the second table", 0, 4, 7, {{Entry(kSecond, 4, 7), 0x80}}, {}, 0},
      {"present in the first table", 2, 11, 5, {{Entry(kFirst, 11, 5), 7}}, {}, 0},
      {"partner count wraps", 1, 10, 30, {{Entry(kFirst, 11, 30), 0xFF}},
       {{Entry(kFirst, 10, 30), 1}, {Entry(kFirst, 11, 30), 0}}, 2},
      {"item 0xC0 sign-extended: index 64 c - 64", 1, 5, 0xC0, {}, {{Entry(kFirst, 4, 0), 1}}, 1},
      // clang-format on
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Zeroes all three tables, since a count left by the previous case would make the item look
    // present.
    Poison(game::kMenuDataBlock0 + 0x96E0, 0xC00, 0);
    PutWords(game::kFirstFlags, {kFirst, kSecond, kThird});
    for (const Preset& p : k.preset) Put8(p.address, p.value);
    const MemorySnapshot before(
        {{kFirst, kTableBytes}, {kSecond, kTableBytes}, {kThird, kTableBytes}, {game::kFirstFlags, 12}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {k.selector, k.category, k.item});
    CallGuest(ctx, game::kGiveItem);
    EXPECT_EQ(heads.Count(game::kGiveItem), k.passes);
    std::vector<MemorySnapshot::Change> got = before.Changes();
    // Each wanted change is a single byte, so equal numbers here and equal values below leave no
    // room for a stray write.
    ASSERT_EQ(got.size(), k.want.size()) << before.Describe();
    for (const Change& w : k.want) EXPECT_EQ(Get8(w.address), w.value) << w.address;
  }
}

// Points the three words at tables elsewhere; selector 2 must then write there and leave the usual
// second table at 0.
TEST(ItemFlagTables, TablesComeFromTheWordsInUse) {
  Rows rows({game::kGiveItem});
  const u32 other = 0x01000000;
  Poison(other, 0xC00, 0);
  Poison(game::kMenuDataBlock0 + 0x96E0, 0xC00, 0);
  PutWords(game::kFirstFlags, {other, other + 0x400, other + 0x800});
  Call(game::kGiveItem, {2, 10, 1});
  // 641 is 64 * 10 + 1 and 705 is 64 * 11 + 1: item 1 of both paired categories, raised twice.
  EXPECT_EQ(Get8(other + 0x400 + 641), 2);
  EXPECT_EQ(Get8(other + 0x400 + 705), 2);
  EXPECT_EQ(Get8(kSecond + 641), 0);
}

}  // namespace
