// Tests of the mounted-object kind's two weapon fire decisions
// (generated/guest/lifted_006/00183b10.cpp). The angular distance is a stand-in giving |a - b|;
// the fixture's limits equal the measured values, so every test passes at its edge unless a case
// moves one value past it. Reloads: ((0xCCCD * 5) >> 16) = 4, so base + 20.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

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

constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;

// Names the limit a case lowers below the measured value, so that exactly one aim test fails.
enum Past { kNone, kDistance, kPitch, kHeading };

// Sets measured values against limits: distance 100, pitch |0.5 - 0.25| = 0.25 and heading |1.0 -
// 0.5| = 0.5. These are exact in binary, so equality is a true edge and shows the bounds to be
// inclusive. limits is the address of three consecutive floats in that order; a case lowers the
// limit and leaves the measured value alone.
struct Fixture {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  Fixture(u32 routine, u32 limits, Past past, u32 chance) {
    AddGameRow(table, routine);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    PutF32(game::kUnitRecords + 64, 100.0f);
    PutF32(game::kUnitRecords + 52, 0.5f);
    PutF32(game::kUnitRecords + 48, 1.0f);
    PutF32(kBody + 32, 0.25f);
    PutF32(kBody + 36, 0.5f);
    Put32(kBody + 220, kParams);
    // Base reload bytes of weapons 0 and 1, 16 bytes apart: 30 + 20 = 50 for the burst and 12 + 20
    // = 32 for the single shot.
    Put8(kParams + 178, 30);
    Put8(kParams + 194, 12);
    PutF32(limits, past == kDistance ? 99.5f : 100.0f);
    PutF32(limits + 4, past == kPitch ? 0.125f : 0.25f);
    PutF32(limits + 8, past == kHeading ? 0.25f : 0.5f);
    s.Add(game::kAngleDist, [](Context& c) { c.fpr[0] = Bits(std::fabs(Float(c.fpr[12]) - Float(c.fpr[13]))); });
    s.Add(game::kChance, StandIns::Returns(chance));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(0x7777CCCD));
    SetArgs(ctx, {game::kUnitRecords, kBody});
  }
};

// The burst counter at +28 selects the path. At 0 the call checks the countdown at +16, then
// distance, pitch, heading and last the roll; success only sets the counter to 40, without a shot.
// Otherwise the counter is decremented and a shot is taken when the result is a multiple of 8, so
// 9 -> 8 fires and 40 -> 39 does not. This path neither aims nor rolls, and the countdown of 7
// does not hold it back. Reaching 0 fires and also stores the reload of 50.
TEST(BurstDecision, CounterTestsRollAndFiveShots) {
  struct Case {
    const char* what;
    i32 burst, count;
    Past past;
    u32 chance;
    i32 burst_after, count_after;
    size_t angles;
    bool rolled, fired;
  };
  const Case cases[] = {
      {"countdown 0, all at their limits, roll ok", 0, 0, kNone, 1, 40, 0, 2, true, false},
      {"roll fails: tried again next call", 0, -1, kNone, 0, 0, -1, 2, true, false},
      {"countdown running", 0, 1, kNone, 1, 0, 1, 0, false, false},
      {"too far", 0, 0, kDistance, 1, 0, 0, 0, false, false},
      {"pitch off", 0, 0, kPitch, 1, 0, 0, 1, false, false},
      {"heading off", 0, 0, kHeading, 1, 0, 0, 2, false, false},
      {"last shot reloads", 1, 7, kNone, 1, 0, 50, 0, false, true},
      {"9 -> 8 fires", 9, 7, kNone, 1, 8, 7, 0, false, true},
      {"40 -> 39 does not", 40, 7, kNone, 1, 39, 7, 0, false, false},
      {"2 -> 1 does not", 2, 7, kNone, 1, 1, 7, 0, false, false},
  };
  for (const Case& k : cases) {
    Fixture f(game::kBurstFire, 0x0043F22C, k.past, k.chance);
    Put32(game::kUnitRecords + 28, static_cast<u32>(k.burst));
    Put32(game::kUnitRecords + 16, static_cast<u32>(k.count));
    CallGuest(f.ctx, game::kBurstFire);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 28)), k.burst_after) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 16)), k.count_after) << k.what;
    ASSERT_EQ(f.s.Calls(game::kAngleDist).size(), k.angles) << k.what;
    if (k.angles >= 1) {
      EXPECT_EQ(Float(f.s.Calls(game::kAngleDist)[0].fpr[0]), 0.5f) << k.what;
      EXPECT_EQ(Float(f.s.Calls(game::kAngleDist)[0].fpr[1]), 0.25f) << k.what;
    }
    if (k.angles == 2) {
      EXPECT_EQ(Float(f.s.Calls(game::kAngleDist)[1].fpr[0]), 1.0f) << k.what;
      EXPECT_EQ(Float(f.s.Calls(game::kAngleDist)[1].fpr[1]), 0.5f) << k.what;
    }
    ASSERT_EQ(f.s.Calls(game::kChance).size(), k.rolled ? 1u : 0u) << k.what;
    if (k.rolled) {
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(1), kBody);
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(2), 0u);
    }
    ASSERT_EQ(f.s.Calls(game::kUnitFire).size(), k.fired ? 1u : 0u) << k.what;
    if (k.fired) {
      const RecordedCall& r = f.s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), 0u);
      EXPECT_EQ(r.Arg(3), kTarget);
    }
    EXPECT_EQ(f.s.Calls(game::kRandom).size(), k.burst == 1 ? 1u : 0u) << k.what;
    // Each call returns to its own place whichever path runs: the burst's shot + 16 and reload
    // draw + 24, the aim tests + 32 and + 40, the roll + 48.
    const u32 e = game::kBurstFire;
    const std::vector<u32> tests = {e + 32, e + 40};
    // Pitch is tested before heading and a failed test ends the call, so the expected sites are
    // the first k.angles of the two.
    EXPECT_EQ(ReturnAddresses(f.s.Calls(game::kAngleDist)), std::vector<u32>(tests.begin(), tests.begin() + k.angles));
    // The parentheses select the count-and-value constructor, giving one copy of the address or an
    // empty list.
    EXPECT_EQ(ReturnAddresses(f.s.Calls(game::kUnitFire)), std::vector<u32>(k.fired ? 1 : 0, e + 16)) << k.what;
    EXPECT_EQ(ReturnAddresses(f.s.Calls(game::kRandom)), std::vector<u32>(k.burst == 1 ? 1 : 0, e + 24)) << k.what;
    EXPECT_EQ(ReturnAddresses(f.s.Calls(game::kChance)), std::vector<u32>(k.rolled ? 1 : 0, e + 48)) << k.what;
  }
}

// After call n the counter is 40 - n, a multiple of 8 at n = 8, 16, 24, 32 and 40. The last of
// these brings it to 0, which is why the final shot also leaves the reload in the countdown.
TEST(BurstDecision, FortyCallsFireOnTheEighthOfEach) {
  Fixture f(game::kBurstFire, 0x0043F22C, kNone, 1);
  Put32(game::kUnitRecords + 28, 40);
  Put32(game::kUnitRecords + 16, 0);
  std::vector<int> shots;
  for (int call = 1; call <= 40; ++call) {
    // The recorded calls accumulate over the loop, so a shot in this call shows as growth of the
    // list.
    const size_t before = f.s.Calls(game::kUnitFire).size();
    // Each call gets fresh registers; the burst advances only through the counter kept in guest
    // memory.
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kBurstFire);
    if (f.s.Calls(game::kUnitFire).size() != before) shots.push_back(call);
  }
  EXPECT_EQ(shots, (std::vector<int>{8, 16, 24, 32, 40}));
  EXPECT_EQ(Get32(game::kUnitRecords + 28), 0u);
  EXPECT_EQ(Get32(game::kUnitRecords + 16), 50u);
}

// Unlike the burst, this weapon rolls before it aims. The order is countdown at +20, roll,
// distance, pitch, heading, shot, reload. A lucky roll is lost when an aim test then fails: the
// countdown keeps its value, as the -3 rows show, and the next call has to roll again.
TEST(SingleShotDecision, RollFirstThenTestsThenShotAndReload) {
  struct Case {
    const char* what;
    i32 count;
    Past past;
    u32 chance;
    i32 count_after;
    size_t angles;
    bool rolled, fired;
  };
  const Case cases[] = {
      {"countdown 0, all at their limits", 0, kNone, 1, 32, 2, true, true},
      {"countdown running", 1, kNone, 1, 1, 0, false, false},
      {"roll fails", 0, kNone, 0, 0, 0, true, false},
      {"rolled, then too far", -3, kDistance, 1, -3, 0, true, false},
      {"rolled, then pitch off", -3, kPitch, 1, -3, 1, true, false},
      {"rolled, then heading off", -3, kHeading, 1, -3, 2, true, false},
  };
  for (const Case& k : cases) {
    Fixture f(game::kSingle, 0x0043F238, k.past, k.chance);
    Put32(game::kUnitRecords + 20, static_cast<u32>(k.count));
    CallGuest(f.ctx, game::kSingle);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 20)), k.count_after) << k.what;
    EXPECT_EQ(f.s.Calls(game::kAngleDist).size(), k.angles) << k.what;
    ASSERT_EQ(f.s.Calls(game::kChance).size(), k.rolled ? 1u : 0u) << k.what;
    if (k.rolled) {
      EXPECT_EQ(f.s.Calls(game::kChance)[0].Arg(2), 1u);
    }
    // The roll + 16, the aim tests + 24 and + 32, the shot + 40, the reload draw + 48.
    const std::vector<u32> ras = {game::kSingle + 16, game::kSingle + 24, game::kSingle + 32, game::kSingle + 40,
                                  game::kSingle + 48};
    // The call sites are passed in a fixed order, so a case that stops early leaves a prefix of
    // the list. With the pitch off that is 1 roll + 1 angle = 2 entries, + 16 and + 24; a shot
    // adds the last two.
    EXPECT_EQ(ReturnAddresses(f.s),
              std::vector<u32>(ras.begin(), ras.begin() + (k.rolled ? 1 : 0) + k.angles + (k.fired ? 2 : 0)))
        << k.what;
    ASSERT_EQ(f.s.Calls(game::kUnitFire).size(), k.fired ? 1u : 0u) << k.what;
    if (k.fired) {
      // Matches the complete call list, so both aim tests must lie between the roll and the shot,
      // and the reload draw must come last.
      ASSERT_TRUE(CallsAre(f.s, {game::kChance, game::kAngleDist, game::kAngleDist, game::kUnitFire, game::kRandom}));
      const RecordedCall& r = f.s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), 1u);
      EXPECT_EQ(r.Arg(3), kTarget);
    }
  }
}

}  // namespace
