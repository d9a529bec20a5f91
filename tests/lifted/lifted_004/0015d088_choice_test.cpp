// Tests of the action chance roll, the behaviour selection and the range band
// (generated/guest/lifted_004/0015d088.cpp): the roll's gates, the level clamp and the draw with
// a scripted random generator; the selection's hold, ties, bonus and stuck penalty with scripted
// evaluation routines and ramp; the band of a distance. Float values from 0015d088_model.py.
#include <gtest/gtest.h>

#include <cstring>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kBlock = 0x00612000;

struct RollCase {
  const char* name;
  u8 end, flags;
  // 64 bits wide so that -1 can fill the whole register; slots 0 to 4 get past the gate, 5 and -1
  // do not.
  u64 slot;
  u8 chance;
  i32 level;
  u32 drawn;  // the random value; unused when no draw is expected
  u64 v0;
  bool draws;
  // The clamp to 0 to 4 belongs to the path that draws: level 7 becomes 4 when a value is drawn
  // but stays 7 when a chance of 100 settles the roll.
  i32 level_after;
};

TEST(ChanceRoll, GatesClampAndDraw) {
  // The drawn value is reduced by a modulus and shifted right by 14 to give r, and the roll
  // succeeds when r is below the chance: with chance 50, r 49 gives 1 and r 50 gives 0. (98 << 14)
  // + 16383 is still r 98, since the shift drops the low 14 bits.
  const RollCase cases[] = {
      {"mission ending", 1, 0, 0, 100, 0, 0, 0, false, 0},
      {"flag 0x40", 0, 0x40, 0, 100, 0, 0, 0, false, 0},
      {"flag 0x80 with others", 0, 0x83, 0, 100, 0, 0, 0, false, 0},
      {"flags 0x3f roll on", 0, 0x3f, 0, 50, 0, 49u << 14, 1, true, 0},
      {"slot 5", 0, 0, 5, 100, 0, 0, 0, false, 0},
      {"slot -1", 0, 0, ~0ull, 100, 0, 0, 0, false, 0},
      {"chance 100 at level 7", 0, 0, 0, 100, 7, 0, 1, false, 7},
      {"chance 255 at level 7", 0, 0, 4, 255, 7, 0, 1, false, 7},
      {"chance 0 at level 9", 0, 0, 0, 0, 9, 0, 0, false, 9},
      {"chance 50, level 7: r 49", 0, 0, 2, 50, 7, 8192000u + (49u << 14), 1, true, 4},
      {"chance 50, level 7: r 50", 0, 0, 2, 50, 7, 50u << 14, 0, true, 4},
      // 0x7fffffff mod 8192000 = 1179647, >> 14 = 71.
      {"chance 71, level 4: largest draw", 0, 0, 1, 71, 4, 0x7fffffff, 0, true, 4},
      {"chance 72, level 4: largest draw", 0, 0, 1, 72, 4, 0x7fffffff, 1, true, 4},
      {"chance 99, level 0: r 99", 0, 0, 3, 99, 0, 99u << 14, 0, true, 0},
      {"chance 99, level 0: r 98", 0, 0, 3, 99, 0, (98u << 14) + 16383, 1, true, 0},
      // 1638400 + 5 << 14 mod 1638400 = 5 << 14.
      {"chance 30, level -3: r 29", 0, 0, 0, 30, -3, 1638400u + (29u << 14), 1, true, 0},
      {"chance 30, level -3: r 30", 0, 0, 0, 30, -3, 30u << 14, 0, true, 0},
  };
  for (const RollCase& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kChance);
    table.Register();
    StandIns s;
    s.Add(game::kRandom, StandIns::Returns(k.drawn));
    Poison(kUnit, 384);
    Poison(kBody, 384);
    // Either of the bits 0x40 and 0x80 blocks the roll; 0x3f, the six lower bits together, does
    // not.
    Put8(kUnit + 90, k.flags);
    Put32(kBody + 220, kBlock);
    // Every slot its own chance byte: the slot's own one decides.
    for (u32 i = 0; i < 5; ++i) Put8(kBlock + 268 + 16 * i, i == k.slot ? k.chance : static_cast<u8>(i == 0 ? 0 : 100));
    Put8(game::kOutcome, k.end);
    Put32(game::kDifficultyLevel, static_cast<u32>(k.level));
    // The difficulty level is left out because the clamp may rewrite it; it is compared on its own
    // below.
    MemorySnapshot snapshot({{kUnit, 384}, {kBody, 384}, {kBlock, 512}, {game::kOutcome, 1}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    ctx.gpr[lifted::kA2] = k.slot;
    const GuestResult r = CallGuest(ctx, game::kChance, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    ASSERT_EQ(s.Calls(game::kRandom).size(), k.draws ? 1u : 0u);
    if (k.draws) {
      const u32 ra = s.Calls(game::kRandom)[0].Ra();
      EXPECT_TRUE(ra > game::kChance && ra < game::kChance + 208) << std::hex << ra;
    }
    EXPECT_EQ(static_cast<i32>(Get32(game::kDifficultyLevel)), k.level_after);
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

// ---- behaviour selection ----

constexpr u32 kTable = 0x00620000, kInput = 0x00621000;
constexpr u32 kRateA = 0x00630000, kRateB = 0x00630100, kRateC = 0x00630200;

// Lays a 32-byte entry in which the weight at 16 and the evaluation routine at 24 are set; the
// rest is poison, so a rating that depended on it would go wrong. A routine address of 0 makes the
// selection pass the entry over.
void PutEntry(u32 i, u32 rate, float weight) {
  const u32 e = kTable + 32 * i;
  Poison(e, 32);
  PutF32(e + 16, weight);
  Put32(e + 24, rate);
}

// A unit holding entry `current` for t evaluations, its body `away` from its reference position.
void PutSelector(u32 current, i32 t, u8 least, u8 stuck, float away) {
  Poison(kUnit, 384);
  Poison(kBody, 384);
  Put32(kUnit, kBody);
  Put32(kUnit + 244, static_cast<u32>(t));
  Put32(kUnit + 248, current);
  Put8(kUnit + 252, least);
  Put8(kUnit + 10, stuck);
  // The reference position is (1, 2, 3) and the body differs from it on x alone, so away is the
  // distance between them.
  PutF32(kUnit + 256, 1.0f);
  PutF32(kUnit + 260, 2.0f);
  PutF32(kUnit + 264, 3.0f);
  PutF32(kBody + 16, 1.0f + away);
  PutF32(kBody + 20, 2.0f);
  PutF32(kBody + 24, 3.0f);
}

struct SelectRun {
  u32 chosen;
  i32 held;
  u8 stuck;
};

SelectRun Select(u64 count) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kTable});
  // Written to the register directly so that a negative count keeps its upper 32 bits.
  ctx.gpr[lifted::kA2] = count;
  ctx.gpr[lifted::kA3] = kInput;
  CallGuest(ctx, game::kChoose);
  return {Get32(kUnit + 248), static_cast<i32>(Get32(kUnit + 244)), Get8(kUnit + 10)};
}

TEST(BehaviourSelection, HoldAndEmptyTableOnlyCountOn) {
  GuestTable table;
  AddGameRow(table, game::kChoose);
  table.Register();
  struct Case {
    const char* name;
    u64 count;
    i32 t;
    u8 least;
  } cases[] = {{"no entries", 0, 5, 0}, {"negative count", ~0ull, 5, 0}, {"held below the minimum", 2, 3, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(kRateA, StandIns::ReturnsFloat(5.0f));
    PutEntry(0, kRateA, 1.0f);
    PutEntry(1, kRateA, 1.0f);
    // Entry 1 is current and the stuck count is 7; neither may move. The one word allowed to
    // change is t at 244, which goes up by one even on the early way out.
    PutSelector(kTable + 32, k.t, k.least, 7, 0.0f);
    MemorySnapshot snapshot({{kUnit, 384}, {kTable, 64}});
    const SelectRun r = Select(k.count);
    EXPECT_TRUE(s.Order().empty());
    EXPECT_EQ(r.chosen, kTable + 32);
    EXPECT_EQ(r.held, k.t + 1);
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 244, 4}}), "");
  }
}

TEST(BehaviourSelection, EvaluatesEachEntryWithTheRecordAndInput) {
  GuestTable table;
  AddGameRow(table, game::kChoose);
  table.Register();
  StandIns s;
  s.Add(kRateA, StandIns::ReturnsFloat(1.0f));
  s.Add(kRateB, StandIns::ReturnsFloat(2.0f));
  // A rating is the raw value times the weight: 1 x 3 beats 2 x 1, though the second routine
  // returns more.
  PutEntry(0, kRateA, 3.0f);  // 3
  PutEntry(1, 0, 9.0f);       // skipped
  PutEntry(2, kRateB, 1.0f);  // 2
  PutSelector(0, 0, 0, 0, 0.0f);
  const SelectRun r = Select(3);
  ASSERT_EQ(s.Order(), (std::vector<u32>{kRateA, kRateB}));
  for (u32 rate : {kRateA, kRateB}) {
    EXPECT_EQ(s.Calls(rate)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(rate)[0].Arg(1), kInput);
  }
  EXPECT_EQ(r.chosen, kTable);
  EXPECT_EQ(r.held, 0);
  EXPECT_EQ(r.stuck, 0u) << "no current behaviour: the stuck counter is not touched";
}

TEST(BehaviourSelection, RatingsTiesBonusAndNonPositive) {
  struct Case {
    const char* name;
    float a, b;        // raw ratings of entries 0 and 1 (weight 1)
    u32 current;       // entry index + 1, 0 = none
    i32 t;
    u32 chosen;        // entry index + 1 expected, 0 = none
    i32 held;
  } cases[] = {
      {"tie goes to the earlier entry", 2.0f, 2.0f, 0, 0, 1, 0},
      {"tie replaces a later current one", 2.0f, 2.0f, 2, 300, 1, 0},
      {"current 10 at t 0 is rated 20: 19.9 loses", 10.0f, 19.9f, 1, 0, 1, 1},
      {"current 10 at t 0 is rated 20: 20.1 wins", 10.0f, 20.1f, 1, 0, 2, 0},
      {"current 10 at t 300 is rated 10", 10.0f, 10.1f, 1, 300, 2, 0},
      {"nothing positive keeps none", -1.0f, 0.0f, 0, 0, 0, 1},
      {"nothing positive keeps the current one", -1.0f, 0.0f, 1, 4, 1, 5},
  };
  // The current entry is rated with a bonus that fades: doubled at t 0, gone at t 300. Keeping the
  // entry, or finding none, adds 1 to t; taking another sets it to 0.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kChoose);
    table.Register();
    StandIns s;
    s.Add(kRateA, StandIns::ReturnsFloat(k.a));
    s.Add(kRateB, StandIns::ReturnsFloat(k.b));
    PutEntry(0, kRateA, 1.0f);
    PutEntry(1, kRateB, 1.0f);
    // 5 units from the reference counts as moved, which keeps the stuck penalty out of these
    // ratings.
    PutSelector(k.current ? kTable + 32 * (k.current - 1) : 0, k.t, 0, 0, 5.0f);
    const SelectRun r = Select(2);
    EXPECT_EQ(r.chosen, k.chosen ? kTable + 32 * (k.chosen - 1) : 0u);
    EXPECT_EQ(r.held, k.held);
  }
}

TEST(BehaviourSelection, BonusAtT75IsExact) {
  // 10 x (1 + sqrt(225 / 300)) = 0x41954832 under the EE rules: a rival at exactly that value
  // loses (strict), one a step above wins.
  for (u32 rival : {0x41954832u, 0x41954833u}) {
    GuestTable table;
    AddGameRow(table, game::kChoose);
    table.Register();
    StandIns s;
    s.Add(kRateA, StandIns::ReturnsFloat(10.0f));
    // Puts the raw word in f0, so the two rivals differ by a single step of the float.
    s.Add(kRateB, [rival](Context& c) { c.fpr[0] = rival; });
    PutEntry(0, kRateA, 1.0f);
    PutEntry(1, kRateB, 1.0f);
    PutSelector(kTable, 75, 0, 0, 5.0f);
    const SelectRun r = Select(2);
    EXPECT_EQ(r.chosen, rival == 0x41954832u ? kTable : kTable + 32);
  }
}

TEST(BehaviourSelection, StuckCounterAndPenalty) {
  struct Case {
    const char* name;
    float away;
    u8 before, after;
    bool ramp;
    float ramp_result;
    u32 chosen;  // entry index; the rival rates 6, the current one raw 10 at t 300
  } cases[] = {
      {"moved: counter reset", 0.5f, 17, 0, false, 0.0f, 0},
      {"stuck 29 -> 30: no penalty yet", 0.3f, 29, 30, false, 0.0f, 0},
      {"stuck 30 -> 31: ramp of 31", 0.3f, 30, 31, true, 1.0f, 0},
      {"stuck 59 -> 60: factor 0.5", 0.0f, 59, 60, true, 0.5f, 1},
      {"stuck 126 -> 127: factor 0", 0.0f, 126, 127, true, 0.0f, 1},
      {"stuck 127 -> 128 reads negative", 0.0f, 127, 128, false, 0.0f, 0},
      {"stuck 255 -> 0", 0.0f, 255, 0, false, 0.0f, 0},
  };
  // The counter is a byte read as signed: 127 + 1 becomes -128, which is not above 30, so no ramp
  // is asked for, and 255 + 1 wraps to 0. At 60 the factor 0.5 brings the current 10 down to 5,
  // below the rival's 6; at 31 the factor 1 leaves it ahead.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kChoose);
    table.Register();
    StandIns s;
    s.Add(kRateA, StandIns::ReturnsFloat(10.0f));
    s.Add(kRateB, StandIns::ReturnsFloat(6.0f));
    s.Add(game::kFalling, StandIns::ReturnsFloat(k.ramp_result));
    PutEntry(0, kRateA, 1.0f);
    PutEntry(1, kRateB, 1.0f);
    // At t 300 the holding bonus is gone, so the penalty acts on the plain 10.
    PutSelector(kTable, 300, 0, k.before, k.away);
    const SelectRun r = Select(2);
    EXPECT_EQ(r.stuck, k.after);
    ASSERT_EQ(s.Calls(game::kFalling).size(), k.ramp ? 1u : 0u);
    if (k.ramp) {
      const auto& call = s.Calls(game::kFalling)[0];
      EXPECT_EQ(call.fpr[0], Bits(static_cast<float>(k.after)));
      // Centre 60 and half-width 30 make a falling ramp that starts down at 30 and reaches 0 at
      // 90.
      EXPECT_EQ(call.fpr[1], Bits(60.0f));
      EXPECT_EQ(call.fpr[2], Bits(30.0f));
    }
    EXPECT_EQ(r.chosen, kTable + 32 * k.chosen);
  }
}

TEST(BehaviourSelection, CurrentEntryOutsideTheTableGetsNoStuckTest) {
  GuestTable table;
  AddGameRow(table, game::kChoose);
  table.Register();
  StandIns s;
  s.Add(kRateA, StandIns::ReturnsFloat(-1.0f));
  PutEntry(0, kRateA, 1.0f);
  // The current address lies outside the one-entry table. The body has not moved, yet the counter
  // keeps its 44, because the count is tied to meeting the current entry while walking the table.
  PutSelector(0x00640000, 3, 0, 44, 0.0f);
  const SelectRun r = Select(1);
  EXPECT_EQ(r.stuck, 44u);
  EXPECT_EQ(r.chosen, 0x00640000u);
  EXPECT_EQ(r.held, 4);
}

TEST(RangeBand, FirstBoundAboveTheDistance) {
  GuestTable table;
  AddGameRow(table, game::kBand);
  table.Register();
  constexpr u32 kBounds = 0x00622000;
  struct Case {
    float b0, b1;
    u64 count;
    float v;
    u8 band;
  } cases[] = {
      {10.0f, 20.0f, 2, 10.0f, 1}, {10.0f, 20.0f, 2, 9.9f, 0},  {10.0f, 20.0f, 2, 25.0f, 2},
      {30.0f, 10.0f, 2, 20.0f, 0}, {10.0f, 20.0f, 0, 25.0f, 0}, {10.0f, 20.0f, ~0ull, 25.0f, 0},
      {10.0f, 20.0f, 1, 15.0f, 1},
  };
  // A bound equal to the distance is not above it: 10 against 10 and 20 gives band 1. A distance
  // past the last bound gives the count itself, so 25 gives 2. The first match wins even in an
  // unsorted list: 20 against 30 and 10 gives 0. A count of 0 or -1 gives band 0.
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.v << " count " << k.count);
    Poison(kUnit, 384);
    PutF32(kBounds, k.b0);
    PutF32(kBounds + 4, k.b1);
    PutF32(kInput + 36, k.v);
    MemorySnapshot snapshot({{kUnit, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBounds});
    ctx.gpr[lifted::kA2] = k.count;
    ctx.gpr[lifted::kA3] = kInput;
    CallGuest(ctx, game::kBand);
    EXPECT_EQ(Get8(kUnit + 9), k.band);
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 9, 1}}), "");
  }
}

}  // namespace
