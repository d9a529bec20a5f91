// Tests of the four keyed record lookups (generated/guest/lifted_011/001ec3a0.cpp) on key words
// laid by hand in the name, message, list and number tables.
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

struct Table {
  u32 fn, base, size, key, count;
};
constexpr Table kTables[] = {{0x001EEB20, 0x003FF460, 44, 0, 512},
                             {0x001EEB58, 0x00404C60, 76, 0, 128},
                             {0x001EEB90, 0x00407260, 32, 0, 256},
                             {0x001EEBC8, 0x00409260, 16, 4, 200}};

TEST(MenuRecordLookups, FirstMatchingKeyWinsAndAMissingKeyGivesZeroAndTheCount) {
  Rows rows({game::kFindName, game::kFindMessage, game::kFindList, game::kFindNumber});
  for (const Table& t : kTables) {
    SCOPED_TRACE(t.fn);
    // Keys: record i holds i / 3 (groups of three), the last record -7, record 10 also key 1;
    // the word beside the key (the value or the text) holds the key we look for, to be ignored.
    for (u32 i = 0; i < t.count; ++i) {
      Put32(t.base + t.size * i + t.key, i / 3);
      Put32(t.base + t.size * i + (t.key ^ 4), 40);
    }
    Put32(t.base + t.size * (t.count - 1) + t.key, static_cast<u32>(-7));
    Put32(t.base + t.size * 10 + t.key, 1);
    Put32(t.base + t.size * t.count + t.key, 1000);  // just past the table: not scanned
    const MemorySnapshot before({{t.base, t.size * t.count + 16}});
    const struct {
      u64 key;
      i32 v0, v1;
      u32 compared;
    } cases[] = {
        {0, 0, 0, 1},
        {1, 3, 3, 4},
        {5, 15, 15, 16},
        {40, 120, 120, 121},
        {0xFFFFFFFFFFFFFFF9ull, static_cast<i32>(t.count - 1), static_cast<i32>(t.count - 1), t.count},
        {0xFFFFFFF9ull, 0, static_cast<i32>(t.count), t.count},  // the upper half counts
        {1000, 0, static_cast<i32>(t.count), t.count},
    };
    for (const auto& k : cases) {
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      SetArgs(ctx, {k.key});
      const GuestResult r = CallGuest(ctx, t.fn, Returns::kWordPair);
      EXPECT_EQ(r.Word(), k.v0) << k.key;
      EXPECT_EQ(static_cast<i32>(r.v1), k.v1) << k.key;
      EXPECT_EQ(heads.Count(t.fn), k.compared) << k.key;
    }
    EXPECT_EQ(before.Describe(), "");
  }
}

}  // namespace
