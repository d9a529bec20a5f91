// Record list screen 5's row counter at its interface: a table of rows of the two owned-item
// tables (none flagged, flagged in A only, in B only, in both, all 64, flags of any sign, a row
// beside flagged rows) with the counts worked by hand, v1 the last flag byte read, the 64
// passes charged at the entry, and no byte of guest memory written.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

constexpr u32 kTableA = 0x01C00000, kTableB = 0x01C01000, kTableBytes = 64 * 8;

struct Flag {
  u32 j;
  u8 value;
};

struct Case {
  const char* name;
  u32 row;
  std::vector<Flag> a, b;
  u64 count, v1;
};

// Lays both tables: every other row fully flagged (so a wrong row shows), the row under test
// cleared and given the case's flags.
void Lay(const Case& k) {
  for (u32 r = 0; r < 8; ++r) {
    const std::vector<u8> row(64, r == k.row ? 0 : 1);
    PutBytes(kTableA + 64 * r, row);
    PutBytes(kTableB + 64 * r, row);
  }
  for (const Flag& f : k.a) Put8(kTableA + 64 * k.row + f.j, f.value);
  for (const Flag& f : k.b) Put8(kTableB + 64 * k.row + f.j, f.value);
  Put32(game::kFirstFlags, kTableA);
  Put32(game::kSecondFlags, kTableB);
}

std::vector<Flag> All(u8 value) {
  std::vector<Flag> v;
  for (u32 j = 0; j < 64; ++j) v.push_back({j, value});
  return v;
}

TEST(ListScreen5RowCounter, CountsTheEntriesFlaggedInEitherTable) {
  const u64 kMinus1 = ~u64{0}, kMinus128 = ~u64{0} - 127;
  const Case cases[] = {
      {"none", 0, {}, {}, 0, 0},
      {"A only", 3, {{0, 1}, {17, 1}, {63, 1}}, {}, 3, 1},
      {"B only, last entry not flagged", 5, {}, {{2, 1}, {40, 7}}, 2, 0},
      {"both tables, counted once", 7, {{10, 1}, {11, 1}}, {{10, 1}, {12, 1}}, 3, 0},
      {"all 64 in A", 1, All(1), {}, 64, 1},
      {"all 64 in both", 2, All(2), All(3), 64, 2},
      {"negative flags count; v1 sign-extended from B", 4, {{5, 0x80}}, {{63, 0xFF}}, 2, kMinus1},
      {"v1 from A when A's last byte is set", 6, {{63, 0x80}}, {{63, 0x05}}, 1, kMinus128},
  };
  for (const Case& k : cases) {
    ResetRuntime();
    Rows rows{{game::kGroupCount}};
    Lay(k);
    MemorySnapshot snap({{kTableA, kTableBytes}, {kTableB, kTableBytes}, {game::kFirstFlags, 8}});
    const CallResult r = Call(game::kGroupCount, {k.row}, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.count) << k.name;
    EXPECT_EQ(r.v1, k.v1) << k.name;
    EXPECT_EQ(snap.Describe(), "") << k.name;
  }
}

TEST(ListScreen5RowCounter, ChargesItsEntryOncePerEntryOfTheRow) {
  Rows rows{{game::kGroupCount}};
  Lay({"", 0, {{1, 1}}, {}, 1, 0});
  lifted::Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  LoopHeads heads(ctx);
  EXPECT_EQ(CallGuest(ctx, game::kGroupCount, Returns::kWordPair).v0, 1u);
  EXPECT_EQ(heads.Count(game::kGroupCount), 64u);
  EXPECT_EQ(heads.Heads().size(), 64u);
}

}  // namespace
}  // namespace zo2zori::testing
