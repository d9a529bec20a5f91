// Tests of the mission HUD render of generated/guest/lifted_000/001144a0.cpp: the per-frame words
// it stores, the statistics call and its test for the value 1, the element walk over the shown
// records in order with each record's own routine, the triggers and flag routines after it, the
// radar blip record and its range test, and the one-frame event bits cleared on one or both
// machines. Every callee is a recording stand-in.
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

constexpr u32 kVariantRecord = 0x01C10000;
// Element routines of the game's table (rows 0, 1, 5, 13, 17, 33).
constexpr u32 kVsP2Routine = 0x00119990;

u32 Record(u32 i) { return game::kHudElementRecords + 64 * i; }

class MissionRender : public ::testing::Test {
 protected:
  void SetUp() override {
    AddGameRow(table_, game::kMission);
    table_.Register();
    for (u32 a :
         {game::kStatistics, game::kSubTriggers, game::kBoostTriggers, game::kConditions, game::kEmptyRoutine,
          game::kBlips, game::kRadar, game::kAp, game::kBoostInd, kVsP2Routine, game::kTargetAp, game::kPitchRoutine}) {
      stand_ins_.Add(a);
    }
    const u32 routines[34] = {game::kRadar, game::kAp, 0, 0, 0, game::kBoostInd, 0, 0, 0, 0, 0, 0,
                              0, kVsP2Routine, 0, 0, 0, game::kTargetAp, 0, 0, 0, 0, 0, 0,
                              0, 0, 0, 0, 0, 0, 0, 0, 0, game::kPitchRoutine};
    for (u32 i = 0; i < 34; ++i) {
      Put8(Record(i), 0);
      Put32(Record(i) + 8, routines[i]);
    }
    for (u32 m : {game::kMachine0, game::kOwn}) {
      Put32(m + 0x768, kVariantRecord);
      Put16(m + 16, 0xFFFF);
    }
    Put8(kVariantRecord + 40, 0x80);
    Put8(game::kGameMode, 0);
    Put32(game::kCurrentPlayer, 0);
    for (u32 k = 0; k < 32; ++k) Put8(game::kHudScale + k, static_cast<u8>(0xA0 + k));
    Poison(game::kRadarBlips, 64, 0x5A);
  }
  void Run() {
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kMission);
  }
  GuestTable table_;
  StandIns stand_ins_;
};

TEST_F(MissionRender, NothingShownStoresTheWordsRunsTheTriggersAndClearsTheEventBits) {
  MemorySnapshot snap({{0x441300, 0x60},
                       {game::kHudElementRecords, 2176},
                       {game::kMachine0, 32},
                       {game::kOwn, 32},
                       {game::kRadarBlips, 64}});
  Run();
  EXPECT_EQ(Get32(game::kRadarCentreX), 567u);
  EXPECT_EQ(Get32(game::kHudVariant), 0xFFFFFF80u) << "the variant byte sign-extended";
  EXPECT_EQ(Get32(game::kRadarCentreY), 71u);
  EXPECT_TRUE(CallsAre(stand_ins_, {game::kSubTriggers, game::kBoostTriggers, game::kConditions, game::kEmptyRoutine}));
  EXPECT_EQ(Get16(game::kMachine0 + 16), 0xFFCC);
  EXPECT_EQ(Get16(game::kOwn + 16), 0xFFFF) << "game mode 0 leaves the other machine";
  EXPECT_EQ(snap.ChangesOutside({{0x441330, 4}, {game::kRadarCentreX, 8}, {game::kMachine0 + 16, 2}}), "");
}

TEST_F(MissionRender, WalksTheShownRecordsInOrderWithTheirOwnAddress) {
  for (u32 i : {0u, 1u, 5u, 33u}) Put8(Record(i), 1);
  PutF32(game::kMachine0 + 0xC88, 0.0f);
  Run();
  ASSERT_TRUE(CallsAre(stand_ins_, {game::kRadar, game::kAp, game::kBoostInd, game::kPitchRoutine, game::kSubTriggers,
                                    game::kBoostTriggers, game::kConditions, game::kEmptyRoutine}));
  const struct {
    u32 routine, a0;
  } want[] = {
      {game::kRadar, 0x3C2AA0}, {game::kAp, 0x3C2AE0}, {game::kBoostInd, 0x3C2BE0}, {game::kPitchRoutine, 0x3C32E0}};
  for (const auto& w : want) {
    ASSERT_EQ(stand_ins_.Calls(w.routine).size(), 1u);
    EXPECT_EQ(stand_ins_.Calls(w.routine)[0].Arg(0), w.a0) << std::hex << w.routine;
  }
}

TEST_F(MissionRender, AnElementThatShowsALaterOneChangesThisFramesWalk) {
  Put8(Record(1), 1);
  // AP shows BOOST IND (5) and hides RADAR (0): 5 runs this frame, 0 had its turn already.
  Put8(Record(0), 1);
  PutF32(game::kMachine0 + 0xC88, 0.0f);
  stand_ins_.Add(game::kAp, [](Context&) {
    Put8(Record(5), 1);
    Put8(Record(0), 0);
  });
  Run();
  EXPECT_TRUE(CallsInclude(stand_ins_, {game::kRadar, game::kAp, game::kBoostInd, game::kSubTriggers}));
}

TEST_F(MissionRender, StatisticsOnlyInAGameModeWithRecord17Or13AtOne) {
  struct Case {
    u8 mode, r17, r13;
    bool called;
  };
  for (const Case& k : {Case{1, 1, 0, true}, Case{1, 0, 1, true}, Case{1, 0, 2, false}, Case{1, 2, 0, false},
                        Case{0, 1, 1, false}, Case{3, 2, 1, true}}) {
    SCOPED_TRACE(testing::Message() << int{k.mode} << " " << int{k.r17} << " " << int{k.r13});
    Put8(game::kGameMode, k.mode);
    Put8(Record(17), k.r17);
    Put8(Record(13), k.r13);
    const size_t before = stand_ins_.Order().size();
    Run();
    std::vector<u32> order(stand_ins_.Order().begin() + static_cast<std::ptrdiff_t>(before), stand_ins_.Order().end());
    const bool stats = !order.empty() && order.front() == game::kStatistics;
    EXPECT_EQ(stats, k.called);
    // A shown byte of 2 still draws its element, after the statistics.
    size_t drawn = 0;
    for (u32 a : order) drawn += (a == kVsP2Routine || a == game::kTargetAp) ? 1 : 0;
    EXPECT_EQ(drawn, size_t{k.r17 != 0} + size_t{k.r13 != 0});
  }
}

TEST_F(MissionRender, RadarBlipRecordForAPositiveRangeOfTheShownRadar) {
  struct Case {
    bool shown;
    u32 range;
    bool blips;
  };
  // 2000.0 = 0x44FA0000; 0x00000001 is a denormal, which counts as zero.
  for (const Case& k : {Case{true, 0x44FA0000, true}, Case{true, 0x00000000, false}, Case{true, 0xBF800000, false},
                        Case{true, 0x00000001, false}, Case{false, 0x44FA0000, false}}) {
    SCOPED_TRACE(k.range);
    Put32(game::kCurrentPlayer, 1);
    Put8(Record(0), k.shown ? 1 : 0);
    Put32(game::kOwn + 0xC88, k.range);
    Put32(game::kMachine0 + 0xC88, 0x44FA0000);
    Poison(game::kRadarBlips, 64, 0x5A);
    MemorySnapshot snap({{0x1C7DBF8, 64}});
    const size_t before = stand_ins_.Calls(game::kBlips).size();
    Run();
    EXPECT_EQ(stand_ins_.Calls(game::kBlips).size(), before + (k.blips ? 1 : 0));
    if (k.blips) {
      EXPECT_EQ(Get32(0x1C7DC18), 0x44FA0000u);
      for (u32 b = 4; b < 32; ++b) EXPECT_EQ(Get8(0x1C7DC18 + b), 0xA0 + b) << b;
      EXPECT_EQ(snap.ChangesOutside({{0x1C7DC18, 32}}), "");
      EXPECT_EQ(stand_ins_.Order().back(), game::kBlips) << "the blips come after the flag routines";
    } else {
      EXPECT_EQ(snap.Changes().size(), 0u) << snap.Describe();
    }
  }
}

TEST_F(MissionRender, GameModeClearsTheEventBitsOfBothMachines) {
  struct Case {
    u8 mode;
    u32 player;
    u16 want0, want1;
  };
  for (const Case& k : {Case{3, 0, 0xFFCC, 0xFFCC}, Case{1, 1, 0xFFCC, 0xFFCC}, Case{0, 1, 0xFFFF, 0xFFCC}}) {
    SCOPED_TRACE(k.player);
    Put8(game::kGameMode, k.mode);
    Put32(game::kCurrentPlayer, k.player);
    Put16(game::kMachine0 + 16, 0xFFFF);
    Put16(game::kOwn + 16, 0xFFFF);
    Run();
    EXPECT_EQ(Get16(0x2BB900), k.want0);
    EXPECT_EQ(Get16(0x2BF1E0), k.want1);
  }
}

// The render with the real triggers, condition flags and setters: an event bit set once is
// counted once and starts its row, the render clearing it after the frame; a held condition bit
// (2) is not cleared and keeps its row at 1.
TEST(MissionRenderChain, EventBitsAreConsumedOnceFrameByFrame) {
  GuestTable table;
  for (u32 a : {game::kMission, game::kSubTriggers, game::kBoostTriggers, game::kConditions, game::kEmptyRoutine,
                game::kSetSecondFlag, game::kSetSub, game::kSetBoost}) {
    AddGameRow(table, a);
  }
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kSound);
  // 0x4337e0's eight words end where the table at 0x433800 begins: laid first.
  PutJumpTable(0x4337E0, {game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit,
                          game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit, game::kBoostNextBit});
  PutJumpTable(0x433800, {game::kSubEvent0, game::kSubEvent1, game::kSubCondition2, game::kSubCondition3,
                          game::kSubEvent4, game::kSubEvent5});
  for (u32 i = 0; i < 34; ++i) Put8(Record(i), 0);
  Put32(game::kMachine0 + 0x768, kVariantRecord);
  Put16(game::kMachine0 + 16, 0x0005);  // event 0 and condition 2
  Put32(game::kViewMode, 1);                // another view: no beeps
  std::vector<u32> events;
  std::vector<u16> row0, row2;
  for (int frame = 0; frame < 3; ++frame) {
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kMission);
    events.push_back(Get32(game::kEvents));
    row0.push_back(Get16(game::kSubRows));
    row2.push_back(Get16(0x1C7DBCC));
  }
  EXPECT_EQ(events, (std::vector<u32>{1, 1, 1}));
  EXPECT_EQ(row0, (std::vector<u16>{119, 118, 117}));
  EXPECT_EQ(row2, (std::vector<u16>{1, 1, 1}));
  EXPECT_EQ(Get16(game::kMachine0 + 16), 0x0004);
  EXPECT_TRUE(stand_ins.Calls(game::kSound).empty());
}

}  // namespace
