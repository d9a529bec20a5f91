// Tests of the lock-on state's reset, the candidate lookup and the lock total with its random
// release (generated/guest/lifted_003/00154540.cpp). The generator's draws are those of a Python
// model of the game's generator (state = state * 1103515245 + 12345 mod 2^32, draw = state &
// 0x7fffffff): from state 0x55c the four draws give m = draw & 0x7fff = 101, 8506, 491, 6984, so
// the first and third non-empty entries are examined for release (m < 547), the others are not.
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

constexpr u32 kState = 0x01C80000;
constexpr u32 kLibRecord = 0x01C90000;

u32 Entry(u32 base, u32 i) { return base + 0x40 + 0x80 * i; }

TEST(LockOnReset, ClearsTheEntriesAndHeaderOnly) {
  GuestTable table;
  AddGameRow(table, game::kLockReset);
  table.Register();
  Poison(kState - 16, 1600 + 32, 0xCD);
  Put32(kState + 0x20, 0x7FC00001);  // a NaN pattern: moved, not computed
  std::vector<u8> want = GetBytes(kState, 1600);
  auto put32 = [&want](u32 off, u32 v) {
    for (int i = 0; i < 4; ++i) want[off + i] = static_cast<u8>(v >> (8 * i));
  };
  for (u32 i = 0; i < 12; ++i) {
    const u32 e = 0x40 + 0x80 * i;
    put32(e + 0x00, 0);
    put32(e + 0x70, 0x8000);
    put32(e + 0x74, 0x8000);
    want[e + 0x0e] = want[e + 0x0f] = 0;
  }
  put32(0x00, 0);
  put32(0x04, 0);
  put32(0x18, 0x7FC00001);
  put32(0x1c, 0);
  MemorySnapshot outside({{kState - 16, 16}, {kState + 1600, 16}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kState});
  const GuestResult r = CallGuest(ctx, game::kLockReset, Returns::kWordPair);
  EXPECT_EQ(GetBytes(kState, 1600), want);
  EXPECT_EQ(outside.Describe(), "");
  EXPECT_EQ(r.v0, kState + 0x640);
  EXPECT_EQ(r.v1, ~u64{0});
  EXPECT_EQ(ctx.fpr[0], 0x7FC00001u);
  EXPECT_EQ(heads.Count(0x00157B78), 12u);
  EXPECT_EQ(heads.Heads().size(), 12u);
}

TEST(LockOnFind, FirstMatchingEntry) {
  GuestTable table;
  AddGameRow(table, game::kLookup);
  table.Register();
  const u32 words[] = {0x00300000, 0x80001000, 0x00300100, 0x80001000};
  for (u32 i = 0; i < 4; ++i) Put32(game::kCand + 0x80 * i, words[i]);
  struct Case {
    const char* name;
    i32 count;
    u64 a0;
    u64 v0, v1;
    u32 heads;
  } cases[] = {
      {"empty table", 0, 0x00300000, 0, ~u64{0}, 0},
      {"first entry", 4, 0x00300000, game::kCand, 2, 1},
      {"first of two", 4, 0xFFFFFFFF80001000, game::kCand + 0x80, 1, 2},
      {"zero-extended a0 misses", 4, 0x80001000, 0, ~u64{0}, 4},
      {"beyond the count", 2, 0x00300100, 0, ~u64{0}, 2},
      {"last entry", 3, 0x00300100, game::kCand + 0x100, ~u64{0}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put32(game::kCandCount, static_cast<u32>(c.count));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {c.a0});
    const GuestResult r = CallGuest(ctx, game::kLookup, Returns::kWordPair);
    EXPECT_EQ(r.v0, c.v0);
    EXPECT_EQ(r.v1, c.v1);
    EXPECT_EQ(heads.Count(0x00158530), c.heads);
  }
}

TEST(LockOnTotal, SumsConfirmedLevelsWithRandomRelease) {
  GuestTable table;
  AddGameRow(table, game::kLockTotal);
  AddGameRow(table, game::kRandom);
  table.Register();
  Put32(game::kReentWord, kLibRecord);
  Put32(kLibRecord + 0x58, 0x55c);
  constexpr u32 kShaker = 0x01C88000, kSteady = 0x01C88200;
  Put16(kShaker + 0x8c, 0x0800);
  Put16(kSteady + 0x8c, 0xF7FF);
  Poison(kState, 1600, 0);
  for (u32 i = 0; i < 12; ++i) {  // empty entries: confirmed, with a level, never drawn for
    Put16(Entry(kState, i) + 0x0e, 0x0008);
    Put16(Entry(kState, i) + 0x10, 100);
  }
  struct Body {
    u32 index, candidate;
    u16 flags;
    i16 level;
    u8 effect;
    u16 flags_after;
    i16 level_after;
  } bodies[] = {
      {0, kShaker, 0x000F, 5, 0, 0x0007, 0},    // m = 101: released
      {2, kShaker, 0x0009, -3, 0, 0x0009, -3},  // m = 8506: kept, adds -3
      {5, kShaker, 0x000B, 7, 1, 0x000B, 7},    // m = 491: an effect object, kept, adds 7
      {11, kSteady, 0x0007, 9, 0, 0x0007, 9},   // m = 6984: not confirmed, adds nothing
  };
  for (const Body& b : bodies) {
    Put32(Entry(kState, b.index), b.candidate);
    Put16(Entry(kState, b.index) + 0x0e, b.flags);
    Put16(Entry(kState, b.index) + 0x10, static_cast<u16>(b.level));
    Put8(Entry(kState, b.index) + 0x12, b.effect);
  }
  MemorySnapshot snap({{kState, 1600}, {kShaker, 0x400}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kState});
  EXPECT_EQ(CallGuest(ctx, game::kLockTotal, Returns::kWord).Word(), 4);
  EXPECT_EQ(Get32(kLibRecord + 0x58), 0x81361b48u);  // four draws
  for (const Body& b : bodies) {
    SCOPED_TRACE(b.index);
    EXPECT_EQ(Get16(Entry(kState, b.index) + 0x0e), b.flags_after);
    EXPECT_EQ(static_cast<i16>(Get16(Entry(kState, b.index) + 0x10)), b.level_after);
  }
  EXPECT_EQ(snap.ChangesOutside({{Entry(kState, 0) + 0x0e, 4}}), "");
  EXPECT_EQ(heads.Count(0x00158588), 12u);
}

}  // namespace
