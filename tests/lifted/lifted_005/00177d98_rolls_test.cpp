// Tests of the game mode 37 routine's enrolment check and its two weapon action rolls
// (generated/guest/lifted_005/00177d98.cpp), with recording stand-ins for the random generator
// and the chance roll. Expected values are worked by hand from the game's reductions.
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

// Checks an enrolment routine and two roll routines by filling a few guest bytes, running the
// routine once and comparing registers, calls and memory. The enrolment check scans unit records
// and either admits the unit, writing its flag, a timer and two cooldown words, or refuses and
// writes nothing. The rolls ask a chance routine first and touch the unit's command bits and
// cooldown only when it answers nonzero. Both take their cooldown values from the parameter block
// that LinkUnit hangs below the body, so that chain must be in place before a call.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800;

// The unit's first word leads to the body and the body's word at +220 to the parameters. The two
// base bytes lie 16 bytes apart, one for each weapon, and differing values show which one a
// routine read.
void LinkUnit(u8 base0, u8 base1) {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put8(kParams + 178, base0);
  Put8(kParams + 194, base1);
}

TEST(EnrolmentCheck, CountsTheFirstSixRecords) {
  Rows rows({game::kAdmit});
  struct Case {
    const char* name;
    // A record counts when its flag at +11 is nonzero and bit 0x80 of its state flags is clear.
    // One counted record still leaves room, but the second one refuses the unit.
    std::vector<std::pair<u8, u8>> records;  // {flag +11, state flags +90} of records 0..5
    u32 draw;
    u64 v0;
    // An admitted unit gets 120 + (low half of the draw * 120 >> 16): 0 gives 120, 0x8000 gives
    // 180 and 0xFFFF gives 239.
    u32 timer;  // 0: refused, nothing written
    // On refusal this holds the flag of the second counted record as a signed byte, so 0xFD comes
    // back as -3. On admission it equals the timer.
    u64 v1;
    // A is reached once for each record examined and C once the record is passed without bit 0x80.
    // A flagged record skips C, which gives the A, A pair, and a refusal ends the list on an A.
    std::vector<u32> heads;
  };
  constexpr u32 A = 0x001789A8, C = 0x001789C8;
  // clang-format off
  const std::vector<Case> cases = {
      {"none enrolled, low half 0", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}, 0x7FFF0000, 1, 120, 120,
       {A, C, A, C, A, C, A, C, A, C, A, C}},
      {"one enrolled, low half 0xFFFF", {{0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}}, 0x0000FFFF, 1, 239, 239,
       {A, C, A, C, A, C, A, C, A, C, A, C}},
      {"two enrolled, negative flag", {{0, 0}, {5, 0}, {0, 0}, {0xFD, 0}, {0, 0}, {0, 0}}, 0, 0, 0,
       0xFFFFFFFFFFFFFFFDull, {A, C, A, C, A, C, A}},
      {"second enrolled one is flagged 0x80", {{0, 0}, {5, 0}, {0, 0}, {7, 0x80}, {0, 0}, {0, 0}}, 0x12348000, 1,
       180, 180, {A, C, A, C, A, C, A, A, C, A, C}},
      {"the last record is the second", {{1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0x7F}, {2, 0}}, 0, 0, 0, 2,
       {A, C, A, C, A, C, A, C, A, C, A}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kRandom, StandIns::Returns(k.draw));
    LinkUnit(200, 7);
    for (u32 i = 0; i < 6; ++i) {
      Put8(game::kUnitRecords + 384 * i + 11, k.records[i].first);
      Put8(game::kUnitRecords + 384 * i + 90, k.records[i].second);
    }
    // The unit's own flag must be clear, since a nonzero one returns before the scan starts.
    Put8(kUnit + 11, 0);
    // A seventh record's flag lies beyond the scan.
    Put8(game::kUnitRecords + 384 * 6 + 11, 1);
    // Three different fillers make a missed or misplaced write at +32, +36 or +40 visible.
    Put32(kUnit + 32, 0x11111111);
    Put32(kUnit + 36, 0x22222222);
    Put32(kUnit + 40, 0x33333333);
    MemorySnapshot snap({{kUnit, 0x180}, {game::kUnitRecords, 384 * 7}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kV1] = 0x4444;
    SetArgs(ctx, {kUnit, kBody});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kAdmit, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
    EXPECT_EQ(heads.Heads(), k.heads);
    if (k.timer == 0) {
      ASSERT_TRUE(CallsAre(s, {}));
      EXPECT_EQ(snap.Describe(), "");
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kRandom}));
    EXPECT_EQ(s.Calls(game::kRandom)[0].Ra(), 0x001789F4u);
    EXPECT_EQ(s.Calls(game::kRandom)[0].Sp(), kTestSp - 32);
    EXPECT_EQ(Get8(kUnit + 11), 1u);
    EXPECT_EQ(Get32(kUnit + 32), k.timer);
    // The two cooldown words are loaded straight from the base bytes that LinkUnit stored, 200 and
    // 7.
    EXPECT_EQ(Get32(kUnit + 36), 200u);
    EXPECT_EQ(Get32(kUnit + 40), 7u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 11, 1}, {kUnit + 32, 12}}), "");
  }
}

TEST(EnrolmentCheck, EnrolledUnitChangesNothing) {
  Rows rows({game::kAdmit});
  // The values 0x80 and 0xFF are negative as signed bytes, so the routine has to test for nonzero
  // and not for greater than zero.
  for (u8 flag : {u8{1}, u8{0x80}, u8{0xFF}}) {
    SCOPED_TRACE(flag);
    StandIns s;
    s.Add(game::kRandom);
    LinkUnit(200, 7);
    Put8(kUnit + 11, flag);
    // Two enrolled records would refuse a new enrolment.
    Put8(game::kUnitRecords + 11, 1);
    Put8(game::kUnitRecords + 384 + 11, 1);
    MemorySnapshot snap({{kUnit, 0x180}, {game::kUnitRecords, 384 * 6}});
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kV1] = 0x4444;
    SetArgs(ctx, {kUnit, kBody});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kAdmit, Returns::kWord);
    EXPECT_EQ(r.v0, 1u);
    // The value put in v1 before the call survives, which together with the empty list of loop
    // heads shows that the scan was never entered.
    EXPECT_EQ(r.v1, 0x4444u);
    EXPECT_TRUE(heads.Heads().empty());
    EXPECT_TRUE(CallsAre(s, {}));
    EXPECT_EQ(snap.Describe(), "");
  }
}

TEST(WeaponActionRolls, SetTheActionBitAndReloadTheNamedWeapon) {
  Rows rows({game::kRoll0, game::kRoll1});
  struct Case {
    const char* name;
    u32 routine;
    // Weapon 0 belongs to variant 1 and weapon 1 to variant 2. A matching pair sets 0x8000 and
    // loads the cooldown, while any other pairing in the table sets 0x1000 and leaves the cooldown
    // alone.
    u8 variant;
    u64 roll;
    u16 command;
    u8 base;  // the cooldown base byte of both weapons
    u16 command_after;
    i32 loaded;  // -1: no cooldown written, else the word written at +36 (weapon 0) / +40 (weapon 1)
    // After a failed roll v0 is the variant and v1 is what the chance routine left. After a
    // success v0 is the new command, and v1 is the loaded cooldown or the variant as a signed
    // byte, so 0xFF reads back as -1.
    u64 v0, v1;
  };
  const std::vector<Case> cases = {
      {"weapon 0 roll fails", game::kRoll0, 1, 0, 0x0001, 200, 0x0001, -1, 1, 0x77},
      {"weapon 1 roll fails", game::kRoll1, 2, 0, 0x0001, 200, 0x0001, -1, 2, 0x77},
      {"variant 1, weapon 0", game::kRoll0, 1, 1, 0x0001, 200, 0x8001, 200, 0x8001, 200},
      {"variant 1, weapon 1", game::kRoll1, 1, 1, 0x0001, 200, 0x1001, -1, 0x1001, 1},
      {"variant 2, weapon 1", game::kRoll1, 2, 5, 0x0004, 9, 0x8004, 9, 0x8004, 9},
      {"variant 2, weapon 0", game::kRoll0, 2, 1, 0x0004, 9, 0x1004, -1, 0x1004, 2},
      {"variant 0, weapon 0", game::kRoll0, 0, 1, 0x0000, 9, 0x1000, -1, 0x1000, 0},
      {"variant 3, weapon 1", game::kRoll1, 3, 1, 0x0000, 9, 0x1000, -1, 0x1000, 3},
      {"variant -1, weapon 0", game::kRoll0, 0xFF, 1, 0x0000, 9, 0x1000, -1, 0x1000, 0xFFFFFFFFFFFFFFFFull},
      {"variant -1, weapon 1", game::kRoll1, 0xFF, 1, 0x0000, 9, 0x1000, -1, 0x1000, 0xFFFFFFFFFFFFFFFFull},
      {"base byte 0", game::kRoll0, 1, 1, 0x0000, 0, 0x8000, 0, 0x8000, 0},
      {"bit already set", game::kRoll0, 1, 1, 0x8000, 200, 0x8000, 200, 0x8000, 200},
      {"bit already set, weapon 1", game::kRoll1, 2, 1, 0x9010, 200, 0x9010, 200, 0x9010, 200},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kChance, StandIns::ReturnsPair(k.roll, 0x77));
    LinkUnit(k.base, k.base);
    Put8(kUnit + 9, k.variant);
    Put16(kUnit + 124, k.command);
    // No base byte can produce this word, so an untouched cooldown differs even from one loaded
    // with 0.
    Put32(kUnit + 36, 0x55555555);
    Put32(kUnit + 40, 0x55555555);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, k.routine, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
    ASSERT_TRUE(CallsAre(s, {game::kChance}));
    const RecordedCall& roll = s.Calls(game::kChance)[0];
    EXPECT_EQ(roll.Arg(0), kUnit);
    EXPECT_EQ(roll.Arg(1), kBody);
    // The weapon number is the third argument and is the only argument that differs between the
    // two routines.
    EXPECT_EQ(roll.Arg(2), k.routine == game::kRoll0 ? 0u : 1u);
    EXPECT_EQ(roll.Ra(), k.routine == game::kRoll0 ? 0x00178F38u : 0x00178FA0u);
    EXPECT_EQ(roll.Sp(), kTestSp - 48);
    EXPECT_EQ(Get16(kUnit + 124), k.command_after);
    const u32 cooldown = k.routine == game::kRoll0 ? kUnit + 36 : kUnit + 40;
    // The other weapon's cooldown must keep its filler whatever the roll gives.
    const u32 other = k.routine == game::kRoll0 ? kUnit + 40 : kUnit + 36;
    EXPECT_EQ(Get32(cooldown), k.loaded < 0 ? 0x55555555u : static_cast<u32>(k.loaded));
    EXPECT_EQ(Get32(other), 0x55555555u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 124, 2}, {cooldown, 4}}), "");
  }
}

}  // namespace
