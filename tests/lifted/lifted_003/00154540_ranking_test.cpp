// Tests of the lock-on ranking: the base cost, the four cost routines, the comparison of two
// entries and the best pick (generated/guest/lifted_003/00154540.cpp). The hand-worked cases use
// dyadic operands, exact under either rounding. The chain case's costs and picks come from an
// independent Python model of the game's cost rules run at authoring time (numpy float32, each
// product and sum formed exactly in double precision and then truncated toward zero, as the EE
// rounds): weights 1.7 and 0.05 at 0x43de44/0x43de48, factors 0.8, 1.3 and 0.6 for the three
// routines used.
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

// Named after the last digits of their addresses. The fourth cost routine, C88 in the case names
// below, is game::kRatingRoutine.
constexpr u32 kC10 = 0x00157C10, kD00 = 0x00157D00, kDB8 = 0x00157DB8;
constexpr u32 kEmpty = 0x00157F10;
constexpr u32 kEntry = 0x01C80000;

// The fields of a 128-byte lock-on entry that the ranking tests set. A candidate of 0 marks the
// entry as empty, whatever its other fields hold.
struct Entry {
  u32 candidate;
  float dist, d0, d1;
  u16 flags;
  i16 level;
};
// Writes only the fields of Entry; the other bytes of the 128 keep what memory held before.
void PutEntry(u32 e, const Entry& x) {
  Put32(e, x.candidate);
  PutF32(e + 0x04, x.dist);
  Put16(e + 0x0e, x.flags);
  Put16(e + 0x10, static_cast<u16>(x.level));
  PutF32(e + 0x40, x.d0);
  PutF32(e + 0x44, x.d1);
}

// The routine returns t + a in f0 and leaves t alone in f1. For the first case t = 3 x 0.5 x 8 =
// 12 and a = 0.5 x 2 x 1 + 0.25 x 2 x 2 = 2, which gives 14 and 12. The differences count by
// magnitude, so a negative d0 or d1 still adds to the cost.
TEST(LockOnBaseCost, WeightsOrderAndMagnitudes) {
  GuestTable table;
  AddGameRow(table, game::kBaseCost);
  table.Register();
  struct Case {
    const char* name;
    float dist, d0, d1, ka, kd, w0, w1, w2, f0, f1;
  } cases[] = {
      // t = dist kd w2; a = |d0| ka w0 + |d1| ka w1
      {"all weights", 3, -0.5f, 0.25f, 2, 0.5f, 1, 2, 8, 14, 12},
      {"pitch weight on +0x40", 0, 1, 0, 1, 1, 4, 16, 1, 4, 0},
      {"yaw weight on +0x44", 0, 0, -1, 1, 1, 4, 16, 1, 16, 0},
      {"distance weight", 5, 0, 0, 1, 0.25f, 1, 1, 2, 2.5f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutF32(0x0043de44, c.ka);
    PutF32(0x0043de48, c.kd);
    PutEntry(kEntry, {1, c.dist, c.d0, c.d1, 0, 0});
    MemorySnapshot snap({{kEntry, 128}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEntry});
    SetFloatArg(ctx, 0, c.w0);
    SetFloatArg(ctx, 1, c.w1);
    SetFloatArg(ctx, 2, c.w2);
    EXPECT_EQ(CallGuest(ctx, game::kBaseCost, Returns::kFloat).f0, Bits(c.f0));
    EXPECT_EQ(ctx.fpr[1], Bits(c.f1));
    EXPECT_EQ(snap.Describe(), "");
  }
}

// Costs with ka = kd = 1 of an entry at distance 1 with differences 0.5 and -0.25: base 3 under
// (2, 4, 1), 9 under (1, 2, 8), 10 under (2, 4, 8); factors 0.5, 0.25, 2, 4 at 0x43de4c-0x43de58.
TEST(LockOnCostRoutines, WindowsFollowedAndLevels) {
  // C10 and D00 use the base 3, C88 the base 9 and DB8 the base 10. Being in the windows (flag 2)
  // multiplies by a fixed 0.25, and being the followed candidate multiplies by the routine's own
  // factor: 0.5 for C10, 0.25 for C88, 2 for D00 and 4 for DB8. D00 and DB8 also multiply by 0.75
  // for each level below 12, so DB8 followed at level 9 costs 10 x 4 x 0.421875 = 16.875.
  struct Case {
    const char* name;
    u32 routine;
    u16 flags;
    i16 level;
    u64 followed;
    float cost;
    u32 level_head;
    u32 heads;
  } cases[] = {
      {"C10 plain", kC10, 1, 3, 0, 3, 0, 0},
      {"C10 in windows", kC10, 3, 3, 0, 0.75f, 0, 0},
      {"C10 followed", kC10, 1, 3, Arg32(0x80001000), 1.5f, 0, 0},
      {"C10 zero-extended a1 is not the candidate", kC10, 1, 3, 0x80001000, 3, 0, 0},
      {"C88 plain", game::kRatingRoutine, 0, 0, 0, 9, 0, 0},
      {"C88 followed in windows", game::kRatingRoutine, 2, 0, Arg32(0x80001000), 0.5625f, 0, 0},
      {"D00 level 12 costs what C10 costs", kD00, 1, 12, 0, 3, 0x00157d80, 0},
      {"D00 level 10", kD00, 1, 10, 0, 1.6875f, 0x00157d80, 2},
      {"D00 level 0", kD00, 1, 0, 0, 1594323.0f / 16777216.0f, 0x00157d80, 12},  // 3^13 / 2^24
      {"D00 followed in windows at 11", kD00, 3, 11, Arg32(0x80001000), 1.125f, 0x00157d80, 1},
      {"DB8 level 12", kDB8, 0, 12, 0, 10, 0x00157e38, 0},
      {"DB8 followed at 9", kDB8, 0, 9, Arg32(0x80001000), 16.875f, 0x00157e38, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestTable table;
    AddGameRow(table, c.routine);
    AddGameRow(table, game::kBaseCost);
    table.Register();
    PutF32(0x0043de44, 1);
    PutF32(0x0043de48, 1);
    PutF32(0x0043de4c, 0.5f);
    PutF32(0x0043de50, 0.25f);
    PutF32(0x0043de54, 2);
    PutF32(0x0043de58, 4);
    // The candidate has its top bit set so that sign extension matters: it is compared as a 64-bit
    // register value, and only the form made by Arg32 matches it.
    PutEntry(kEntry, {0x80001000, 1, 0.5f, -0.25f, c.flags, c.level});
    MemorySnapshot snap({{kEntry, 128}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kEntry, c.followed});
    const GuestResult r = CallGuest(ctx, c.routine, Returns::kFloat);
    EXPECT_EQ(Float(r.f0), c.cost);
    EXPECT_EQ(ctx.fpr[1], r.f0);
    // C10 and C88 have no level loop and leave the sign-extended candidate in v0; D00 and DB8 end
    // with all ones in both v0 and v1.
    if (c.level_head == 0) {
      EXPECT_EQ(r.v0, Arg32(0x80001000));
    } else {
      EXPECT_EQ(r.v0, ~u64{0});
      EXPECT_EQ(r.v1, ~u64{0});
    }
    // The level loop passes its head 12 - level times. Checking the total as well as the count at
    // that head shows that no other loop head was passed.
    EXPECT_EQ(heads.Heads().size(), c.heads);
    if (c.heads != 0) {
      EXPECT_EQ(heads.Count(c.level_head), c.heads);
    }
    EXPECT_EQ(snap.Describe(), "");
  }
}

// The comparison with a stand-in cost routine that answers the entry's word +0x04 as its cost.
TEST(LockOnCompare, EmptyEntriesAndCosts) {
  // A positive answer means the tried entry beats the best so far, a negative one that it loses,
  // and 0 that neither is cheaper. Empty entries are settled without asking for a cost, and a NaN
  // on either side answers 0 like a tie.
  constexpr u32 kBest = kEntry, kTried = kEntry + 0x80;
  struct Case {
    const char* name;
    u32 best, tried;  // candidate words
    u32 best_cost, tried_cost;
    i64 v0;
    size_t calls;
  } cases[] = {
      {"both empty", 0, 0, 0, 0, 0, 0},
      {"tried empty", 7, 0, 0, 0, -1, 0},
      {"best empty", 0, 7, 0, 0, 1, 0},
      {"tried cheaper", 7, 8, Bits(2), Bits(1.5f), 1, 2},
      {"tried dearer", 7, 8, Bits(2), Bits(2.5f), -1, 2},
      {"equal", 7, 8, Bits(2), Bits(2), 0, 2},
      {"NaN tried cost", 7, 8, Bits(2), 0x7fc00000, 0, 2},
      {"NaN best cost", 7, 8, 0x7fc00000, Bits(1), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestTable table;
    AddGameRow(table, game::kLockComparer);
    table.Register();
    StandIns s;
    s.Add(game::kRatingRoutine, [](Context& ctx) { ctx.fpr[0] = Get32(static_cast<u32>(ctx.gpr[lifted::kA0]) + 4); });
    Put32(kBest, c.best);
    Put32(kBest + 4, c.best_cost);
    Put32(kTried, c.tried);
    Put32(kTried + 4, c.tried_cost);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBest, kTried, Arg32(0x80002000), game::kRatingRoutine});
    EXPECT_EQ(static_cast<i64>(CallGuest(ctx, game::kLockComparer, Returns::kWord).v0), c.v0);
    const auto& calls = s.Calls(game::kRatingRoutine);
    ASSERT_EQ(calls.size(), c.calls);
    if (c.calls == 2) {
      // The tried entry is costed before the best one, and both calls receive the followed
      // candidate as their second argument.
      EXPECT_EQ(calls[0].Arg(0), kTried);
      EXPECT_EQ(calls[1].Arg(0), kBest);
      for (const auto& call : calls) EXPECT_EQ(call.Arg(1), Arg32(0x80002000));
    }
  }
}

// The pick with a stand-in comparison that answers a scripted v0 and records the v0 it found.
TEST(LockOnBestPick, WalksTheArrayInOrder) {
  // Each answer decides whether the element just tried becomes the best. With {1, -1, 1}, element
  // 1 wins, element 2 loses to it and element 3 then replaces it. In the 64-bit case both answers
  // have a zero low word, so a test of 32 bits would miss the first win.
  struct Case {
    const char* name;
    i32 count;
    std::vector<u64> answers;
    u32 best;  // element index
  } cases[] = {
      {"one element: no call", 1, {}, 0},
      {"later wins", 4, {0, 1, 0}, 2},
      {"the last of several winners", 4, {1, ~u64{0}, 1}, 3},
      {"positive only as a 64-bit value", 3, {u64{1} << 32, 0xFFFFFFFF00000000}, 1},
      {"nothing wins", 3, {0, ~u64{0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestTable table;
    AddGameRow(table, game::kPick);
    table.Register();
    StandIns s;
    std::vector<u64> seen_v0;
    size_t k = 0;
    s.Add(game::kLockComparer, [&](Context& ctx) {
      seen_v0.push_back(ctx.gpr[lifted::kV0]);
      ctx.gpr[lifted::kV0] = c.answers[k++];
    });
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // The last two arguments are arbitrary marks for the cost routine and the followed candidate.
    // The comparison takes them in the opposite order, which is why 0x22 is expected third and
    // 0x11 fourth below.
    SetArgs(ctx, {game::kCand, static_cast<u64>(c.count), 0x30, game::kLockComparer, 0x11, 0x22});
    ctx.gpr[lifted::kV0] = 0x77;
    EXPECT_EQ(CallGuest(ctx, game::kPick, Returns::kWord).v0, game::kCand + 0x30 * c.best);
    const auto& calls = s.Calls(game::kLockComparer);
    ASSERT_EQ(calls.size(), c.answers.size());
    u32 best = game::kCand;
    for (size_t i = 0; i < calls.size(); ++i) {
      SCOPED_TRACE(i);
      const u32 tried = game::kCand + 0x30 * static_cast<u32>(i + 1);
      EXPECT_EQ(calls[i].Arg(0), best);
      EXPECT_EQ(calls[i].Arg(1), tried);
      EXPECT_EQ(calls[i].Arg(2), 0x22u);
      EXPECT_EQ(calls[i].Arg(3), 0x11u);
      // The first call finds the caller's v0 untouched. Later ones find what the test of the
      // previous answer left there: 0 after a win, 1 otherwise.
      const u64 want_v0 = i == 0 ? 0x77 : static_cast<i64>(c.answers[i - 1]) > 0 ? 0 : 1;
      EXPECT_EQ(seen_v0[i], want_v0);
      // Follows the running best on the test's side, since the next call must be given the new
      // winner as its first argument.
      if (static_cast<i64>(c.answers[i]) > 0) best = tried;
    }
    EXPECT_EQ(heads.Count(0x00157f60), static_cast<u32>(c.count - 1));
  }
}

TEST(LockOnBestPick, ChainPicksTheModelsCheapestEntry) {
  // The fourth entry is empty but has the smallest distance and is in the windows at full level,
  // so it would be a cheap pick if its zero candidate were not checked first.
  const Entry entries[] = {
      {0x01d00000, 12.3f, 0.1f, -0.37f, 1, 12}, {0x01d00180, 9.75f, -0.6f, 0.2f, 3, 4},
      {0x01d00300, 15.1f, 0.05f, 0.05f, 3, 11}, {0, 0.1f, 0, 0, 3, 12},
      {0x01d00480, 7.2f, 0.9f, -1.1f, 1, 9},
  };
  // Following a candidate can change the pick. Under the rating routine, entry 2 falls from about
  // 1.574 to 1.259 (factor 0.8) and passes entry 1 at 1.4. Under kDB8 the factor 1.3 makes it
  // dearer, and entry 1 stays the best.
  struct Case {
    u32 routine;
    u32 followed;
    u32 best;
    std::vector<u32> costs;  // per non-empty entry, the model's bit patterns
  } cases[] = {
      {game::kRatingRoutine, 0, 1, {0x40cb22d1, 0x3fb33332, 0x3fc970a3, 0x41026666}},
      {game::kRatingRoutine, 0x01d00300, 2, {0x40cb22d1, 0x3fb33332, 0x3fa126e8, 0x41026666}},
      {kDB8, 0, 1, {0x40f8d4fe, 0x3e3b1748, 0x3f9d3332, 0x40b52b83}},
      {kDB8, 0x01d00300, 1, {0x40f8d4fe, 0x3e3b1748, 0x3fcc5c26, 0x40b52b83}},
      {kC10, 0, 2, {0x405e24dd, 0x3f78cccc, 0x3ea1eb85, 0x412e6666}},
      {kC10, 0x01d00300, 2, {0x405e24dd, 0x3f78cccc, 0x3e424dd3, 0x412e6666}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.routine << " " << c.followed);
    GuestTable table;
    for (u32 a : {game::kPick, game::kLockComparer, game::kBaseCost, kC10, game::kRatingRoutine, kD00, kDB8})
      AddGameRow(table, a);
    table.Register();
    PutF32(0x0043de44, 1.7f);
    PutF32(0x0043de48, 0.05f);
    PutF32(0x0043de4c, 0.6f);
    PutF32(0x0043de50, 0.8f);
    PutF32(0x0043de58, 1.3f);
    for (u32 i = 0; i < 5; ++i) PutEntry(game::kCand + 0x80 * i, entries[i]);
    Context ctx = NewGuestContext();
    // The followed address has its top bit clear, so it can be passed as it is: zero and sign
    // extension give the same register value.
    SetArgs(ctx, {game::kCand, 5, 128, game::kLockComparer, c.routine, c.followed});
    EXPECT_EQ(CallGuest(ctx, game::kPick, Returns::kWord).v0, game::kCand + 0x80 * c.best);
    // Costs each non-empty entry on its own, so a wrong pick can be traced to a cost or to the
    // comparison. The match is on bits because truncation shows in the last one: entry 1 expects
    // 0x3fb33332, while the float nearest to 1.4 is 0x3fb33333.
    const u32 rows[] = {0, 1, 2, 4};
    for (u32 i = 0; i < 4; ++i) {
      Context cc = NewGuestContext();
      SetArgs(cc, {game::kCand + 0x80 * rows[i], c.followed});
      EXPECT_EQ(CallGuest(cc, c.routine, Returns::kFloat).f0, c.costs[i]) << rows[i];
    }
  }
}

TEST(LockOnEmptyRoutine, ChangesNothing) {
  GuestTable table;
  AddGameRow(table, kEmpty);
  table.Register();
  Context ctx = NewGuestContext();
  // Marks in both result registers, which must come through the call unchanged.
  ctx.gpr[lifted::kV0] = 0x1234;
  ctx.fpr[0] = 0x5678;
  CallGuest(ctx, kEmpty);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0x1234u);
  EXPECT_EQ(ctx.fpr[0], 0x5678u);
}

}  // namespace
