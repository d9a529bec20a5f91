// Tests of the indicator triggers of generated/guest/lifted_000/001144a0.cpp: the sub-weapon
// events and conditions through the case table at 0x433800 with the real sub-weapon counter
// setter, their beeps, the event-0 counters and the count-down; the boost requests through the
// table at 0x4337e0 with the real boost setter, the beeping and start cases, the restart after a
// row runs out, frame by frame, and the other player's rows in game modes 1 and 2; a table word
// past the routine as a jump; the units charged per instruction and the budget sweep. The sound
// entry is a recording stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

std::vector<u32> Units(u32 from, u32 to) {
  std::vector<u32> out;
  for (u32 a = from; a < to; a += 4) out.push_back(a);
  return out;
}
void Append(std::vector<u32>& a, const std::vector<u32>& b) { a.insert(a.end(), b.begin(), b.end()); }

std::vector<i16> GetRows(u32 block, u32 n) {
  std::vector<i16> out;
  for (u32 i = 0; i < n; ++i) out.push_back(static_cast<i16>(Get16(block + 2 * i)));
  return out;
}
void PutRows(u32 block, const std::vector<i16>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) Put16(block + 2 * static_cast<u32>(i), static_cast<u16>(rows[i]));
}

class Triggers : public ::testing::Test {
 protected:
  void SetUp() override {
    for (u32 a : {game::kSubTriggers, game::kBoostTriggers, game::kSetSub, game::kSetBoost}) AddGameRow(table_, a);
    table_.Register();
    stand_ins_.Add(game::kSound);
    // 0x4337e0's eight words end where the table at 0x433800 begins: laid first.
    PutJumpTable(0x4337E0, {game::kBoostBeep, game::kBoostStart, game::kBoostBeepStart, game::kBoostNextBit,
                            game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit});
    PutJumpTable(0x433800, {game::kSubEvent0, game::kSubEvent1, game::kSubCondition2, game::kSubCondition3,
                            game::kSubEvent4, game::kSubEvent5});
    Put32(game::kCurrentPlayer, 0);
    Put8(game::kGameMode, 0);
    Put32(game::kViewMode, 0);
    Put32(game::kFrameCounter, 120);
    Poison(game::kBoostRows, 96, 0);
    Put32(game::kEvents, 0);
    Put32(game::kEvents + 4, 0);
  }
  std::vector<u32> Sounds(size_t from = 0) const {
    std::vector<u32> out;
    const auto& calls = stand_ins_.Calls(game::kSound);
    for (size_t i = from; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].Arg(1), 0x3C0050u);
      out.push_back(static_cast<u32>(calls[i].Arg(0)));
    }
    return out;
  }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(Triggers, SubWeaponEventsAndConditionsWithTheirBeeps) {
  struct Case {
    u32 frames, view;
    std::vector<u32> sounds;
  };
  // Frame 120 is a multiple of 30 and the view is player 1's: both beeps, 22 before 23.
  for (const Case& k : {Case{120, 0, {22, 23}}, Case{151, 0, {}}, Case{120, 1, {}}}) {
    SCOPED_TRACE(testing::Message() << k.frames << " view " << k.view);
    Poison(game::kBoostRows, 96, 0);
    PutRows(game::kSubRows, {50, 50, 50, 50, 50, 50, 9, 9});
    Put32(game::kEvents, 7);
    Put16(game::kMachine0 + 16, 0x003F);
    Put32(game::kFrameCounter, k.frames);
    Put32(game::kViewMode, k.view);
    MemorySnapshot snap({{game::kBoostRows, 96}, {game::kEvents, 8}});
    const size_t before = stand_ins_.Calls(game::kSound).size();
    Call(game::kSubTriggers);
    EXPECT_EQ(GetRows(game::kSubRows, 8), (std::vector<i16>{119, 119, 1, 1, 119, 119, 9, 9}));
    EXPECT_EQ(Get32(game::kEvents), 8u);
    EXPECT_EQ(Sounds(before), k.sounds);
    EXPECT_EQ(snap.ChangesOutside({{game::kSubRows, 12}, {game::kEvents, 4}}), "");
  }
}

TEST_F(Triggers, SubWeaponCountDownAndTheOtherPlayersEvents) {
  PutRows(game::kSubRows, {1, 2, 3, 0, -1, 7});
  Call(game::kSubTriggers);
  EXPECT_EQ(GetRows(game::kSubRows, 6), (std::vector<i16>{0, 1, 2, 0, -1, 6}));
  struct Case {
    u8 mode;
    u32 player, other_events;
  };
  // Player 2's machine has bit 0: counted in modes 1 and 2 only; player 1's bit 0 counted by p = 1.
  for (const Case& k : {Case{1, 0, 1}, Case{2, 0, 1}, Case{3, 0, 0}, Case{0, 0, 0}}) {
    SCOPED_TRACE(int{k.mode});
    Put8(game::kGameMode, k.mode);
    Put32(game::kCurrentPlayer, k.player);
    Put16(game::kMachine0 + 16, 0);
    Put16(game::kOwn + 16, 0x003F);
    Put32(game::kEvents + 4, 0);
    PutRows(game::kSubRows, {0, 0, 0, 0, 0, 0});
    PutRows(game::kSubRows + 24, {5, 5, 5, 5, 5, 5});
    MemorySnapshot snap({{game::kBoostRows, 96}, {game::kEvents, 8}});
    Call(game::kSubTriggers);
    EXPECT_EQ(Get32(game::kEvents + 4), k.other_events);
    EXPECT_EQ(snap.ChangesOutside({{game::kEvents + 4, 4}}), "") << "nothing else of either player";
  }
}

TEST_F(Triggers, SubWeaponConditionHeldFrameByFrame) {
  Put16(game::kMachine0 + 16, 0x0004);
  const size_t before = stand_ins_.Calls(game::kSound).size();
  std::vector<u32> beep_frames;
  for (u32 f = 0; f < 61; ++f) {
    Put32(game::kFrameCounter, f);
    const size_t n = stand_ins_.Calls(game::kSound).size();
    Call(game::kSubTriggers);
    if (stand_ins_.Calls(game::kSound).size() > n) beep_frames.push_back(f);
    EXPECT_EQ(Get16(game::kSubRows + 4), 1) << f;
  }
  EXPECT_EQ(beep_frames, (std::vector<u32>{0, 30, 60}));
  EXPECT_EQ(Sounds(before), (std::vector<u32>{22, 22, 22}));
  Put16(game::kMachine0 + 16, 0);
  Call(game::kSubTriggers);
  EXPECT_EQ(Get16(game::kSubRows + 4), 0) << "one frame after the condition clears";
}

TEST_F(Triggers, BoostBeepAndStartCases) {
  Put16(game::kMachine0 + 18, 0x0003);
  MemorySnapshot snap({{game::kBoostRows, 96}});
  Call(game::kBoostTriggers);
  EXPECT_EQ(Sounds(), std::vector<u32>{27});
  EXPECT_EQ(GetRows(game::kBoostRows, 8), (std::vector<i16>{119, 119, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(snap.ChangesOutside({{game::kBoostRows, 4}}), "");
  // A running row is not restarted: 5 becomes 4. Frame 121 is no multiple of 60: no beep.
  PutRows(game::kBoostRows, {5});
  Put32(game::kFrameCounter, 121);
  Call(game::kBoostTriggers);
  EXPECT_EQ(Get16(game::kBoostRows), 4);
  EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(Triggers, BoostRequestHeldRestartsAfterTheRowRunsOut) {
  // Entry 2 is the start half of the beeping case: it starts without a beep.
  Put16(game::kMachine0 + 18, 0x0004);
  std::vector<i16> seen;
  for (u32 f = 1; f <= 121; ++f) {
    Put32(game::kFrameCounter, f);
    Call(game::kBoostTriggers);
    seen.push_back(static_cast<i16>(Get16(game::kBoostRows + 4)));
  }
  EXPECT_EQ(seen[0], 119);
  EXPECT_EQ(seen[118], 1);
  EXPECT_EQ(seen[119], 0) << "hidden for one frame";
  EXPECT_EQ(seen[120], 119) << "and started again";
  EXPECT_TRUE(stand_ins_.Calls(game::kSound).empty());
}

TEST_F(Triggers, BoostOtherPlayersRowsInGameModesOneAndTwo) {
  struct Case {
    u8 mode;
    u32 player;
    std::vector<i16> other_after;
  };
  for (const Case& k : {Case{1, 0, {2, 0, -3, 0, 9, 0, 0, 1}}, Case{2, 1, {2, 0, -3, 0, 9, 0, 0, 1}},
                        Case{3, 0, {3, 1, -3, 0, 10, 0, 0, 2}}}) {
    SCOPED_TRACE(int{k.mode});
    Put8(game::kGameMode, k.mode);
    Put32(game::kCurrentPlayer, k.player);
    Put16(game::kMachine0 + 18, 0);
    Put16(game::kOwn + 18, 0x00FF);
    const u32 other = k.player == 0 ? game::kBoostRows + 24 : game::kBoostRows;
    PutRows(other, {3, 1, -3, 0, 10, 0, 0, 2});
    Call(game::kBoostTriggers);
    EXPECT_EQ(GetRows(other, 8), k.other_after);
  }
}

TEST_F(Triggers, ATableWordPastTheRoutineIsAJumpAndAnUnlistedOneInsideStops) {
  stand_ins_.Add(game::kBoostInd);
  PutJumpTable(0x4337E0, {game::kBoostInd});
  PutJumpTable(0x433800, {game::kBoostInd});
  Put16(game::kMachine0 + 18, 1);
  Put16(game::kMachine0 + 16, 1);
  for (u32 routine : {game::kBoostTriggers, game::kSubTriggers}) {
    SCOPED_TRACE(routine);
    Call(routine);
    EXPECT_EQ(stand_ins_.Calls(game::kBoostInd).back().Ra(), kReturnSentinel);
  }
  EXPECT_EQ(stand_ins_.Calls(game::kBoostInd).size(), 2u);
  EXPECT_EQ(GetRows(game::kBoostRows, 8), (std::vector<i16>(8, 0))) << "no count-down after the jump";
  // A word inside the routine that names no case (the instruction after a case address) stops.
  PutJumpTable(0x4337E0, {game::kBoostStart + 4});
  EXPECT_THROW(Call(game::kBoostTriggers), zo2zori::Unimplemented);
  PutJumpTable(0x433800, {game::kSubEvent0 + 4});
  EXPECT_THROW(Call(game::kSubTriggers), zo2zori::Unimplemented);
}

// The stretches between the named addresses, each charged on every arrival; the passes of the
// loops whose heads have no address of their own, one unit at the first address of their stretch.
TEST_F(Triggers, UnitsAreChargedStretchByStretch) {
  Put16(game::kMachine0 + 16, 0x0001);
  Put16(game::kMachine0 + 18, 0x0002);
  {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    CallGuest(ctx, game::kSubTriggers);
    std::vector<u32> want = Units(game::kSubTriggers, game::kSubEvent0);
    Append(want, Units(game::kSubEvent0, game::kSubEvent1));
    Append(want, Units(game::kSubNextBit, game::kConditions));
    for (int i = 1; i < 6; ++i) {
      want.push_back(game::kSubTriggers);
      Append(want, Units(game::kSubNextBit, game::kConditions));
    }
    for (int i = 0; i < 5; ++i) want.push_back(game::kSubNextBit);
    EXPECT_EQ(heads.Heads(), want);
  }
  {
    Put8(game::kGameMode, 1);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    CallGuest(ctx, game::kBoostTriggers);
    std::vector<u32> want = Units(game::kBoostTriggers, game::kBoostBeep);
    Append(want, Units(game::kBoostNextBit, game::kSubTriggers));
    want.push_back(game::kBoostTriggers);
    Append(want, Units(game::kBoostStart, game::kBoostNextBit));
    Append(want, Units(game::kBoostNextBit, game::kSubTriggers));
    for (int i = 2; i < 8; ++i) {
      want.push_back(game::kBoostTriggers);
      Append(want, Units(game::kBoostNextBit, game::kSubTriggers));
    }
    for (int i = 0; i < 14; ++i) want.push_back(game::kBoostNextBit);  // the two count-downs' further passes
    EXPECT_EQ(heads.Heads(), want);
  }
}

std::string RunTriggers(Context& ctx, u32 routine, u16 bits) {
  Poison(game::kBoostRows, 96, 0);
  PutRows(game::kSubRows, {3, 0, 0, 0, 0, 2});
  Put32(game::kEvents, 0);
  Put16(game::kMachine0 + 16, bits);
  Put16(game::kMachine0 + 18, bits);
  Put8(game::kGameMode, 1);
  StandIns s;
  s.Add(game::kSound);
  CallGuest(ctx, routine);
  std::string out;
  for (u32 a = game::kBoostRows; a < game::kBoostRows + 96; a += 2) out += std::to_string(Get16(a)) + " ";
  out += "events " + std::to_string(Get32(game::kEvents));
  for (const RecordedCall& call : s.Calls(game::kSound)) out += " sound " + std::to_string(call.Arg(0));
  return out;
}

TEST(TriggerBudget, StoppedAtAnyUnitAndResumedLeavesOneRunsEffects) {
  GuestTable table;
  for (u32 a : {game::kSubTriggers, game::kBoostTriggers, game::kSetSub, game::kSetBoost}) AddGameRow(table, a);
  table.Register();
  // 0x4337e0's eight words end where the table at 0x433800 begins: laid first.
  PutJumpTable(0x4337E0, {game::kBoostBeep, game::kBoostStart, game::kBoostBeepStart, game::kBoostNextBit,
                          game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit});
  PutJumpTable(0x433800, {game::kSubEvent0, game::kSubEvent1, game::kSubCondition2, game::kSubCondition3,
                          game::kSubEvent4, game::kSubEvent5});
  Put32(game::kFrameCounter, 120);
  for (u32 routine : {game::kSubTriggers, game::kBoostTriggers}) {
    SCOPED_TRACE(routine);
    const u32 end = routine == game::kSubTriggers ? game::kConditions : game::kSubTriggers;
    const auto units =
        BudgetSweep([routine](Context& ctx) { return RunTriggers(ctx, routine, 0x000D); }, routine, end);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), routine);
  }
}

}  // namespace
