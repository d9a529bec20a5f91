// Tests of the per-frame effect pass (generated/guest/lifted_006/00186bc0.cpp): the life rule, the
// frame list, the end request, the strike handling's outcome and the calls in order. Records,
// routines and the game clock are fixtures and recording stand-ins; expectations follow the pass
// step by step.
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

constexpr u32 kUpdate = 0x00F10000, kDraw = 0x00F20000;  // routine addresses of the fixture records

// Address of record i in the effect table, at 256 bytes a record.
u32 Rec(u32 i) { return game::kEffects + 256 * i; }

// Sets up an empty effect table, a poisoned draw list and recorders for whatever the pass calls.
// Records stay in guest memory between runs, so each Run on the same fixture acts as the next
// frame.
struct Fixture {
  GuestTable table;
  StandIns stand_ins;
  u32 clock = 100;
  Fixture() {
    AddGameRow(table, game::kEffectPass);
    table.Register();
    // Each read returns the current value and then moves it on by 35, so two reads in one pass
    // always differ by 35. The lambda holds this, so a Fixture must stay where it was built.
    stand_ins.Add(game::kClock, [this](Context& c) {
      c.gpr[lifted::kV0] = clock;
      clock += 35;
    });
    stand_ins.Add(game::kVoiceStop);
    stand_ins.Add(kUpdate);
    stand_ins.Add(kDraw);
    stand_ins.Add(game::kStrike);
    // Zeroing all 512 records makes their ids 0, which the pass treats as free. The list gets 0xCD
    // instead, with room for 512 addresses, so an entry written past the count is visible.
    Poison(game::kEffects, 512 * 256, 0);
    Poison(game::kDrawList, 2048, 0xCD);
  }
  void Record(u32 i, u16 life, u32 update, u32 draw, u8 voice = 80) {
    // The id is i + 1 because an id of 0 would make record 0 look free.
    Put16(Rec(i), static_cast<u16>(i + 1));
    Put16(Rec(i) + 8, life);
    Put32(Rec(i) + 48, update);
    Put32(Rec(i) + 56, draw);
    Put8(Rec(i) + 28, voice);
  }
  void Run() {
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kEffectPass);
  }
  size_t Count(u32 fn, u32 record) const {
    size_t n = 0;
    for (const RecordedCall& c : stand_ins.Calls(fn)) n += static_cast<u32>(c.gpr[lifted::kA0]) == record;
    return n;
  }
};

// Life is counted down before the update, so a record starting at 3 gets two updates and one
// starting at 1 gets none. Records without routines still take part in the counts and the list.
TEST(EffectPass, LifeCountDownListAndCallsInOrder) {
  Fixture f;
  f.Record(0, 0, kUpdate, kDraw, 7);  // freed at once, no update
  f.Record(2, 1, kUpdate, kDraw);     // count-down reaches 0: freed, no update
  f.Record(5, 3, kUpdate, kDraw);     // two updates
  f.Record(7, 2, 0, 0);               // no routines: still listed and counted
  Put16(Rec(9) + 8, 5);               // id 0: skipped
  Put32(Rec(9) + 48, kUpdate);
  f.Run();
  EXPECT_EQ(Get32(game::kDrawCount), 2u);
  EXPECT_EQ(Get32(game::kDrawList), Rec(5));
  EXPECT_EQ(Get32(game::kDrawList + 4), Rec(7));
  EXPECT_EQ(Get32(game::kDrawList + 8), 0xCDCDCDCDu);
  EXPECT_EQ(Get32(game::kUpdatedCount), 2u);
  EXPECT_EQ(Get32(game::kPassTicks), 35u);
  EXPECT_EQ(Get16(Rec(0)), 0);
  EXPECT_EQ(Get16(Rec(2)), 0);
  EXPECT_EQ(Get16(Rec(5)), 6);
  EXPECT_EQ(Get16(Rec(5) + 8), 2);
  // Records 0 and 2 are freed first, each with a voice stop, then record 5 is updated and drawn.
  // The two clock reads enclose all of it.
  const std::vector<u32> order = {game::kClock, game::kVoiceStop, game::kVoiceStop, kUpdate, kDraw, game::kClock};
  ASSERT_EQ(f.stand_ins.Order(), order);
  const auto& stops = f.stand_ins.Calls(game::kVoiceStop);
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_EQ(stops[0].gpr[lifted::kA0], 7u);
  EXPECT_EQ(stops[1].gpr[lifted::kA0], 80u);
  EXPECT_EQ(stops[0].gpr[lifted::kA1], 0u);
  EXPECT_EQ(static_cast<u32>(stops[0].gpr[lifted::kRa]), game::kEffectPass + 40);
  const RecordedCall& update = f.stand_ins.Calls(kUpdate)[0];
  EXPECT_EQ(static_cast<u32>(update.gpr[lifted::kA0]), Rec(5));
  EXPECT_EQ(static_cast<u32>(update.gpr[lifted::kRa]), game::kEffectPass + 24);
  EXPECT_EQ(static_cast<u32>(f.stand_ins.Calls(kDraw)[0].gpr[lifted::kRa]), game::kEffectPass + 48);
  EXPECT_EQ(static_cast<u32>(f.stand_ins.Calls(game::kClock)[0].gpr[lifted::kRa]), game::kEffectPass + 16);
  EXPECT_EQ(static_cast<u32>(f.stand_ins.Calls(game::kClock)[1].gpr[lifted::kRa]), game::kEffectPass + 56);
  // Later frames: record 5 gets its second update, then it and record 7 are freed.
  f.Run();
  // Record 7 went from 1 to 0 in this frame and was freed, which leaves record 5 alone in the
  // list.
  EXPECT_EQ(Get32(game::kDrawCount), 1u);
  f.Run();
  EXPECT_EQ(Get32(game::kDrawCount), 0u);
  EXPECT_EQ(Get32(game::kUpdatedCount), 0u);
  EXPECT_EQ(Get32(game::kPassTicks), 35u);
  EXPECT_EQ(f.Count(kUpdate, Rec(5)), 2u);
  EXPECT_EQ(f.Count(kUpdate, Rec(9)), 0u);
  EXPECT_EQ(f.Count(kDraw, Rec(5)), 2u);
  EXPECT_EQ(Get16(Rec(5)), 0);
  EXPECT_EQ(Get16(Rec(7)), 0);
}

// A request of 1 at +2 becomes 2 and cuts the life from 50 to 2. The delay at +10 then sets how
// long the record goes on: 0 gives one further update, 5 gives six.
TEST(EffectPass, EndRequestGivesTheDelayPlusOneFurtherUpdates) {
  for (u16 delay : {0, 2, 5}) {
    SCOPED_TRACE(::testing::Message() << "delay " << delay);
    Fixture f;
    f.Record(3, 50, kUpdate, kDraw);
    Put8(Rec(3) + 2, 1);  // end requested during this frame
    Put16(Rec(3) + 10, delay);
    f.Run();
    EXPECT_EQ(Get8(Rec(3) + 2), 2);
    EXPECT_EQ(Get16(Rec(3) + 8), 2);
    // Updates made in the requesting frame are subtracted, so only later frames are measured.
    const size_t before = f.Count(kUpdate, Rec(3));
    // The limit of 20 only keeps a record that is never freed from hanging the test; the longest
    // case needs six updates and a freeing frame.
    for (int frame = 0; frame < 20 && Get16(Rec(3)) != 0; ++frame) f.Run();
    EXPECT_EQ(f.Count(kUpdate, Rec(3)) - before, delay + 1u);
    EXPECT_EQ(Get16(Rec(3)), 0);
  }
}

// When the strike is not handled, or not asked for, +41 takes the path-hit byte, +3 drops from 3
// to 2 and the record counts as updated. A handled strike skips all three, yet the record is still
// listed.
TEST(EffectPass, StrikeHandlingOutcome) {
  struct Case {
    u8 collide_on;
    u32 handled;  // the strike handling's result
    u8 path_hit;
    u8 struck, fresh;
    u32 updated;
    bool strike_called;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 2, 1, false}, {0, 0, 1, 1, 2, 1, false}, {1, 0, 0, 0, 2, 1, true},
      {1, 0, 1, 1, 2, 1, true},  {1, 1, 0, 1, 3, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int{k.collide_on} << " " << k.handled << " " << int{k.path_hit});
    Fixture f;
    // The result decides the outcome, so this entry has to take over from the fixture's plain
    // recorder.
    f.stand_ins.Add(game::kStrike, StandIns::Returns(k.handled));
    f.Record(4, 9, 0, 0);
    Put8(Rec(4) + 43, k.collide_on);
    Put8(Rec(4) + 60, k.path_hit);
    // Starting at 1 shows the difference between the outcomes: an unhandled strike with no path
    // hit clears it, a handled one leaves it set.
    Put8(Rec(4) + 41, 1);
    Put8(Rec(4) + 3, 3);
    f.Run();
    EXPECT_EQ(Get8(Rec(4) + 41), k.struck);
    EXPECT_EQ(Get8(Rec(4) + 3), k.fresh);
    EXPECT_EQ(Get32(game::kUpdatedCount), k.updated);
    EXPECT_EQ(Get32(game::kDrawCount), 1u);
    ASSERT_EQ(f.stand_ins.Calls(game::kStrike).size(), k.strike_called ? 1u : 0u);
    if (k.strike_called) {
      EXPECT_EQ(static_cast<u32>(f.stand_ins.Calls(game::kStrike)[0].gpr[lifted::kA0]), Rec(4));
      EXPECT_EQ(static_cast<u32>(f.stand_ins.Calls(game::kStrike)[0].gpr[lifted::kRa]), game::kEffectPass + 32);
    }
  }
}

}  // namespace
