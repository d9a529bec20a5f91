// Tests of the mission and versus set-ups and of the mission pause check of the slice
// generated/guest/lifted_000/00104230.cpp: the calls with their sites and arguments in order,
// the game mode, player and view words, the stage-load retry, the stage preparation's -1, the
// input record for recording and replay, the flags left for the first frame; and the pause
// check's results and flag changes across modes, pads and request states, each with stand-ins
// for every routine of other slices.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/device_fakes.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kSetUp = 0x001080B0, kVersus = 0x00109190;
constexpr u32 kHeapBlock = 0x01C10000;   // the model heap block the word 0x440690 points to
constexpr u32 kRecordBuffer = 0x01C20000;
constexpr u32 kWorkArea = 0x01C30000;
constexpr u32 kSoundRecord = 0x01C40000;  // the record whose byte +0x8c picks the sound file

// One expected call. Arguments left out of args are not compared, so an empty list checks only the
// callee and its site.
struct ExpectedCall {
  u32 callee;
  u32 ra;
  std::vector<u64> args;  // a0.. as far as given
};

::testing::AssertionResult CallsWere(const StandIns& s, const std::vector<ExpectedCall>& want) {
  auto order = s.Order();
  // Counts the calls already matched for each callee. StandIns keeps its records per callee, so
  // the n-th appearance of an address in the global order belongs to that callee's n-th record.
  std::map<u32, size_t> seen;
  // Lengths are compared first, because the loop below indexes both lists with the same k; a
  // mismatch prints the whole order that was seen.
  if (order.size() != want.size()) {
    auto r = ::testing::AssertionFailure() << order.size() << " calls, want " << want.size() << ":";
    for (u32 a : order) r << std::hex << " 0x" << a;
    return r;
  }
  for (size_t k = 0; k < want.size(); ++k) {
    if (order[k] != want[k].callee) {
      return ::testing::AssertionFailure() << "call " << k << " went to 0x" << std::hex << order[k] << ", want 0x"
                                           << want[k].callee;
    }
    const RecordedCall& got = s.Calls(order[k])[seen[order[k]]++];
    if (got.Ra() != want[k].ra) {
      return ::testing::AssertionFailure() << "call " << k << " (0x" << std::hex << order[k] << ") ra 0x" << got.Ra()
                                           << ", want 0x" << want[k].ra;
    }
    for (size_t n = 0; n < want[k].args.size(); ++n) {
      if (got.Arg(static_cast<int>(n)) != want[k].args[n]) {
        return ::testing::AssertionFailure() << "call " << k << " (0x" << std::hex << order[k] << ") argument " << n
                                             << " = 0x" << got.Arg(static_cast<int>(n)) << ", want 0x"
                                             << want[k].args[n];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// ============================================================================================
// Mission set-up
// ============================================================================================

struct SetUpRun {
  GuestTable table;
  StandIns stand_ins;

  explicit SetUpRun(u32 routine) {
    AddGameRow(table, routine);
    table.Register();
    for (u32 a : {0x001248F0u, 0x00103C48u, 0x00196580u, game::kPlayLayout, game::kZeroWords, 0x0029E1A8u,
                  game::kEntryPoint, 0x00196710u, 0x00196A78u, 0x00196B08u, 0x0015A538u, 0x001243F8u, game::kGsReset,
                  game::kVsync, game::kVersus}) {
      stand_ins.Add(a);
    }
    // The default must not be zero, because both set-ups repeat the stage load as long as it gives
    // zero.
    stand_ins.Add(game::kStageLoad, StandIns::Returns(0x00ABC000));
    // 0 lets the mission set-up go on; -1 would make it return at once.
    stand_ins.Add(game::kPrepareMissionStage, StandIns::Returns(0));
    Put32(game::kHeapWord, kHeapBlock);
    // The word at +4 is handed to the stage load as its second argument and then overwritten with
    // the load's result.
    Put32(kHeapBlock + 4, 0x00000777);
    Put32(game::kWorkAreaBase, kWorkArea);
    Put32(game::kLoadBufferWord, kRecordBuffer);
    // The two machines' pointers, four bytes apart. The set-up passes each to kEntryPoint with the
    // machine's index, the second one only when there are two machines.
    Put32(game::kMachineData, 0x00541880);
    Put32(0x004406AC, 0x00741880);
    Put32(game::kNextMode, 12);  // the chosen mission
    Put32(0x002BC058, kSoundRecord);
  }
};

TEST(MissionSetUp, ModeZeroCallsEverythingFromItsSitesInOrder) {
  SetUpRun run(kSetUp);
  // Together with the group 2 below this gives the sound selector 6 * 2 + 2 * 5 + 1 = 23: six per
  // group, two per step of the low four bits, and one for bit 4.
  Put8(kSoundRecord + 0x8C, 0x35);  // x & 15 = 5, bit 4 set
  Put8(game::kClipFileP0, 2);
  // Neither value may survive: a recording starts at 0, not at the saved length and not at the old
  // count.
  Put32(game::kSavedSize, 0x4444);
  Put32(game::kRecordCount, 0x9999);
  // The flags start out non-zero, so that the zeros expected later can only come from the set-up.
  for (u32 a : {game::kReticleBlock, game::kInputBlock, game::kEndMarker, game::kPaused, 0x002B690Bu, game::kFadeState})
    Put8(a, 0x5A);
  Put16(game::kFadeValue, 0x1234);
  for (u32 a : {game::kFrameCounter, game::kFrameLoopButtons, game::kNotHeld0, game::kPadDown, game::kPadPrevious})
    Put32(a, 0xFFFF);
  Put32(game::kModePlayer, 7);
  Poison(game::kFadeStep, 0x10, 0x3C);
  Poison(game::kCombined, 0x10, 0x3C);
  // Taken after all seeding, so that only the routine's own writes count as changes. The list
  // given to ChangesOutside names the words it may touch; a change elsewhere in these ranges makes
  // the result non-empty.
  MemorySnapshot snap({{0x002B68E0, 0x40}, {0x00440600, 0x240}, {0x00441300, 0x20}, {kHeapBlock, 16}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  const GuestResult r = CallGuest(ctx, kSetUp, Returns::kWord);
  EXPECT_EQ(snap.ChangesOutside({{0x002B6914, 4},
                                 {game::kMissionNumber, 4},
                                 {game::kModePlayer, 4},
                                 {game::kMachineCount, 8},
                                 {game::kInputBlock, 4},
                                 {game::kReticleBlock, 1},
                                 {game::kEndMarker, 2},
                                 {0x002B690B, 1},
                                 {game::kHudHide, 1},
                                 {game::kFrameCounter, 4},
                                 {game::kFrameLoopButtons, 16},
                                 {game::kRecordCount, 4},
                                 {kHeapBlock + 4, 4}}),
            "");
  EXPECT_EQ(r.Word(), 0);
  // The order matters in two places. The stage load gets the old word 0x777 before its result
  // replaces it, and the record buffer is cleared only after the stage and the sound file are in,
  // just before the stage preparation.
  EXPECT_TRUE(CallsWere(run.stand_ins,
                        {{0x001248F0, 0x001080F8, {}},
                         {0x00196580, 0x0010816C, {kWorkArea}},
                         {0x00101AB8, 0x00108178, {}},
                         {0x00101888, 0x00108184, {0x002B6080, 128}},
                         {0x0012A620, 0x0010819C, {12, 0x777}},
                         {0x0029E1A8, 0x001081DC, {100}},
                         {0x001B1810, 0x00108200, {0x00541880, 0}},
                         {0x00196710, 0x0010825C, {kRecordBuffer, 6 * 2 + 2 * 5 + 1}},
                         {0x00196A78, 0x00108264, {}},
                         {0x00196B08, 0x0010826C, {Arg32(0xFFFFFFFF)}},
                         {0x00101888, 0x00108284, {kRecordBuffer, 0x40000}},
                         {0x0012AF00, 0x00108298, {12}},
                         {0x0015A538, 0x001082DC, {}},
                         {0x001243F8, 0x001082E4, {}},
                         {0x00281BA0, 0x00108310, {0}}}));
  EXPECT_EQ(Get32(game::kMissionNumber), 12u);
  EXPECT_EQ(Get32(game::kMachineCount), 1u);
  EXPECT_EQ(Get32(game::kCurrentPlayer), 0u);
  EXPECT_EQ(Get32(game::kViewMode), 0u);
  EXPECT_EQ(Get32(game::kModePlayer), 0u);
  EXPECT_EQ(Get32(kHeapBlock + 4), 0x00ABC000u);
  for (u32 a : {0x002B6905u, 0x002B6907u, 0x002B6908u, 0x002B690Bu, 0x002B68EDu})
    EXPECT_EQ(Get8(a), 0) << std::hex << a;
  EXPECT_EQ(Get8(game::kInputBlock), 1) << "mission 12 is below 50";
  EXPECT_EQ(Get8(game::kHudHide), 1);
  EXPECT_EQ(Get16(game::kFadeValue), 0);
  for (u32 a : {0x00440640u, 0x00440658u, 0x0044065Cu, 0x00440660u, 0x00440664u})
    EXPECT_EQ(Get32(a), 0u) << std::hex << a;
  EXPECT_EQ(Get32(game::kRecordCount), 0u) << "a recording starts from an empty record";
}

TEST(MissionSetUp, GameModesSetPlayersViewsPicturesSoundAndReset) {
  // The first three fields are the state before the call, the others what the set-up must leave or
  // do. The field uploads lists the arguments of the calls to 0x00103C48, and reset says whether
  // kGsReset is called.
  struct Case {
    u32 ilink;
    u8 mode;
    u32 local;
    u8 mode_after;
    u32 players, viewed, view;
    std::vector<u64> uploads;
    bool sound_file, reset;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0, 0, 1, 0, 1, 0, 0, {}, true, false},
      {0, 2, 1, 2, 2, 0, 0, {0}, false, false},
      {0, 3, 0, 3, 1, 0, 0, {}, false, false},
      {1, 0, 1, 1, 2, 1, 1, {1}, false, true},
      {5, 2, 0, 1, 2, 0, 0, {0}, false, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "iLink word " << k.ilink << ", mode " << int(k.mode) << ", local " << k.local);
    SetUpRun run(kSetUp);
    // A non-zero word here forces mode 1 whatever the mode byte says, as the last case shows by
    // starting from mode 2. It also keeps the local player's number, which is otherwise set to 0.
    Put32(game::kTitleWord, k.ilink);
    Put8(game::kGameMode, k.mode);
    Put32(game::kModePlayer, k.local);
    // None of the cases expects 9, so a set-up that left the view alone would fail in each of
    // them.
    Put32(game::kViewMode, 9);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0});
    CallGuest(ctx, kSetUp, Returns::kWord);
    EXPECT_EQ(Get8(game::kGameMode), k.mode_after);
    EXPECT_EQ(Get32(game::kMachineCount), k.players);
    EXPECT_EQ(Get32(game::kCurrentPlayer), k.viewed);
    EXPECT_EQ(Get32(game::kViewMode), k.view);
    EXPECT_EQ(Get32(game::kModePlayer), k.ilink != 0 ? k.local : 0u);
    std::vector<u64> uploads;
    for (const RecordedCall& c : run.stand_ins.Calls(0x00103C48)) uploads.push_back(c.Arg(0));
    EXPECT_EQ(uploads, k.uploads);
    EXPECT_EQ(run.stand_ins.Calls(0x00196710).size(), k.sound_file ? 1u : 0u);
    // ASSERT rather than EXPECT, because the block below takes the first record and may do so only
    // if there is one.
    ASSERT_EQ(run.stand_ins.Calls(game::kGsReset).size(), k.reset ? 1u : 0u);
    if (k.reset) {
      const RecordedCall& c = run.stand_ins.Calls(game::kGsReset)[0];
      EXPECT_EQ((std::vector<u64>{c.Arg(0), c.Arg(1), c.Arg(2), c.Arg(3)}), (std::vector<u64>{0, 1, 2, 1}));
      EXPECT_EQ(c.Ra(), 0x00108308u);
    }
    std::vector<u64> machines;
    // Pointer and machine index are packed into one number, so a single comparison covers which
    // machines were prepared and in what order.
    for (const RecordedCall& c : run.stand_ins.Calls(game::kEntryPoint)) machines.push_back(c.Arg(0) << 8 | c.Arg(1));
    std::vector<u64> want = {u64{0x00541880} << 8};
    if (k.players == 2) want.push_back(u64{0x00741880} << 8 | 1);
    EXPECT_EQ(machines, want);
    EXPECT_EQ(run.stand_ins.Calls(game::kVsync).size(), 1u);
  }
}

TEST(MissionSetUp, TheSoundFileSelectorTakesTheGroupAndTheRecordByte) {
  // The selector is 6 * group + 2 * (x & 15) + bit 4 of x.
  struct Case {
    u8 x;
    i8 group;
    u32 selector;
  };
  // Worked through: 0x35 with group 2 gives 12 + 10 + 1 = 23; 0x1F with group 0 gives 30 + 1 = 31;
  // 0xE0 with group -1 gives -6, since its upper three bits do not count and the group byte is
  // signed; 0x0A with group 3 gives 18 + 20 = 38.
  for (const Case& k : std::vector<Case>{{0x35, 2, 23}, {0x1F, 0, 31}, {0xE0, -1, 0xFFFFFFFA}, {0x0A, 3, 38}}) {
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << int(k.x) << ", group " << std::dec << int(k.group));
    SetUpRun run(kSetUp);
    Put8(kSoundRecord + 0x8C, k.x);
    Put8(game::kClipFileP0, static_cast<u8>(k.group));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {1});
    CallGuest(ctx, kSetUp, Returns::kWord);
    ASSERT_EQ(run.stand_ins.Calls(0x00196710).size(), 1u) << "mode 0 loads it when replaying too";
    EXPECT_EQ(run.stand_ins.Calls(0x00196710)[0].Arg(1), Arg32(k.selector));
  }
}

TEST(MissionSetUp, TheStageLoadIsRepeatedWhileItGivesZero) {
  SetUpRun run(kSetUp);
  run.stand_ins.Add(game::kStageLoad,
                    StandIns::Script({StandIns::Returns(0), StandIns::Returns(0), StandIns::Returns(0x5550)}));
  // Raises the chosen mission on every attempt. The first load still gets 12 although this call
  // comes before it, so the set-up reads the mission word at the start of an attempt, ahead of
  // this call; the next attempts then get 13 and 14.
  run.stand_ins.Add(0x001248F0, [](Context&) { Put32(game::kNextMode, Get32(game::kNextMode) + 1); });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  CallGuest(ctx, kSetUp, Returns::kWord);
  const auto& loads = run.stand_ins.Calls(game::kStageLoad);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0].Arg(1), 0x777u);
  EXPECT_EQ(loads[1].Arg(1), 0u) << "the failed result is stored and handed to the next attempt";
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(loads[k].Arg(0), 12 + k) << "each attempt takes the chosen mission afresh";
  // The work-area call is part of the repeated stretch and runs once per attempt, while 0x0029E1A8
  // comes after the loop and runs once.
  EXPECT_EQ(run.stand_ins.Calls(0x00196580).size(), 3u);
  EXPECT_EQ(run.stand_ins.Calls(game::kZeroWords).size(), 4u);  // three camera clears and the record
  EXPECT_EQ(run.stand_ins.Calls(0x0029E1A8).size(), 1u);
  EXPECT_EQ(Get32(kHeapBlock + 4), 0x5550u);
}

TEST(MissionSetUp, AnAbandonedStagePreparationReturnsMinusOneAtOnce) {
  SetUpRun run(kSetUp);
  run.stand_ins.Add(game::kPrepareMissionStage, StandIns::Returns(Arg32(0xFFFFFFFF)));
  // With this word set the set-up would normally end with a kGsReset call, so its absence below
  // shows that the early return skips it.
  Put8(game::kTitleWord, 1);
  Put8(game::kInputBlock, 0x33);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0});
  // The pair is asked for because the routine leaves -1 in both result registers, not only in the
  // first.
  const GuestResult r = CallGuest(ctx, kSetUp, Returns::kWordPair);
  EXPECT_EQ(r.Word(), -1);
  EXPECT_EQ(static_cast<i32>(r.v1), -1);
  EXPECT_TRUE(run.stand_ins.Calls(0x0015A538).empty());
  EXPECT_TRUE(run.stand_ins.Calls(0x001243F8).empty());
  EXPECT_TRUE(run.stand_ins.Calls(game::kGsReset).empty());
  EXPECT_TRUE(run.stand_ins.Calls(game::kVsync).empty());
  EXPECT_EQ(Get8(game::kInputBlock), 0) << "cleared after the stage load, not set again";
}

TEST(MissionSetUp, MissionsBelowFiftyTurnTheSceneFlagAndTheHudOff) {
  // 49 is the last mission that sets the flags and 50 the first that does not. 0xFFFFFFFF and
  // 0x80000000 must count as large numbers, not as negative ones below 50.
  for (u32 mission : {0u, 49u, 50u, 70u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(testing::Message() << "mission " << static_cast<i32>(mission));
    SetUpRun run(kSetUp);
    Put32(game::kNextMode, mission);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0});
    CallGuest(ctx, kSetUp, Returns::kWord);
    const u8 want = mission < 50 ? 1 : 0;
    EXPECT_EQ(Get8(game::kInputBlock), want);
    EXPECT_EQ(Get8(game::kHudHide), want);
  }
}

TEST(MissionSetUp, AReplayKeepsTheRecordAndItsSavedLength) {
  SetUpRun run(kSetUp);
  Put32(game::kSavedSize, 0x1230);
  Put32(game::kRecordCount, 0);
  Put32(kRecordBuffer, 0xDEADBEEF);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {1});
  CallGuest(ctx, kSetUp, Returns::kWord);
  EXPECT_EQ(Get32(game::kRecordCount), 0x1230u);
  for (const RecordedCall& c : run.stand_ins.Calls(game::kZeroWords)) EXPECT_NE(c.Arg(0), kRecordBuffer);
  EXPECT_EQ(Get32(kRecordBuffer), 0xDEADBEEFu);
}

// ============================================================================================
// Versus set-up
// ============================================================================================

TEST(VersusSetUp, CallsFromItsSitesAndClearsTheFlagsAroundTheBlankWait) {
  SetUpRun run(kVersus);
  // Above the 7200 limit, so the match time passes through unchanged and does not disturb this
  // test.
  Put32(game::kMachineTime, 9000);
  Put8(game::kGameMode, 1);
  Put8(game::kInputBlock, 1);
  for (u32 a : {game::kFrameLoopButtons, game::kNotHeld0, game::kPadDown, game::kPadPrevious}) Put32(a, 0xFFFF);
  // PadLatch +8 and +12 still hold their words at the blank wait; +0 and +4 are cleared before it.
  std::vector<u32> at_wait;
  // Copies the four words at the moment of the wait, because looking only after the return could
  // not tell which were cleared before it and which after.
  run.stand_ins.Add(game::kVsync, [&](Context&) {
    for (u32 a : {game::kFrameLoopButtons, game::kNotHeld0, game::kPadDown, game::kPadPrevious})
      at_wait.push_back(Get32(a));
  });
  // One failed load, so that the repeated stretch shows up twice in the call list and in the loop
  // heads.
  run.stand_ins.Add(game::kStageLoad, StandIns::Script({StandIns::Returns(0), StandIns::Returns(0x4000)}));
  Poison(game::kFadeStep, 0x10, 0x3C);
  Poison(game::kCombined, 0x10, 0x3C);
  MemorySnapshot snap({{0x002B68E0, 0x40}, {0x00440600, 0x240}, {0x00441300, 0x20}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {0});
  CallGuest(ctx, kVersus);
  EXPECT_EQ(snap.ChangesOutside({{0x002B6902, 1},
                                 {game::kMissionNumber, 4},
                                 {game::kMachineCount, 4},
                                 {game::kTimerWord, 4},
                                 {game::kRecordCount, 4},
                                 {game::kInputBlock, 4},
                                 {game::kReticleBlock, 1},
                                 {game::kEndMarker, 2},
                                 {0x002B690B, 1},
                                 {game::kFrameCounter, 4},
                                 {game::kFrameLoopButtons, 16}}),
            "");
  // Unlike the mission set-up, this one clears the record inside the repeated stretch, so that
  // call appears once per attempt. The second load gets 0, the stored result of the first. Both
  // machines are prepared from one site, which means a loop over the index.
  EXPECT_TRUE(CallsWere(run.stand_ins, {{0x00101888, 0x00109210, {kRecordBuffer, 0x40000}},
                                        {0x00196580, 0x00109228, {kWorkArea}},
                                        {0x00101AB8, 0x00109234, {}},
                                        {0x0012A620, 0x00109248, {12, 0x777}},
                                        {0x00101888, 0x00109210, {kRecordBuffer, 0x40000}},
                                        {0x00196580, 0x00109228, {kWorkArea}},
                                        {0x00101AB8, 0x00109234, {}},
                                        {0x0012A620, 0x00109248, {12, 0}},
                                        {0x001B1810, 0x00109280, {0x00541880, 0}},
                                        {0x001B1810, 0x00109280, {0x00741880, 1}},
                                        {0x0012B488, 0x00109298, {12}},
                                        {0x0029E1A8, 0x001092A0, {100}},
                                        {0x0015A538, 0x001092A8, {}},
                                        {0x00281BA0, 0x001092D8, {0}}}));
  EXPECT_EQ(at_wait, (std::vector<u32>{0, 0, 0xFFFF, 0xFFFF}));
  for (u32 a : {game::kPadDown, game::kPadPrevious}) EXPECT_EQ(Get32(a), 0u);
  EXPECT_EQ(Get8(game::kGameMode), 3);
  EXPECT_EQ(Get32(game::kMachineCount), 2u);
  EXPECT_EQ(Get8(game::kInputBlock), 0);
  EXPECT_EQ(Get32(kHeapBlock + 4), 0x4000u);
  // The retry loop's head is passed once per attempt and the machine loop's once per machine,
  // twice each here.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x001091BC, 0x001091BC, 0x00109270, 0x00109270}));
}

TEST(VersusSetUp, TheMatchTimeBelow7200BecomesMinusOne) {
  // The limit itself is kept: 7200 stays and 7199 becomes -1. The comparison is signed, so
  // 0xFFFFFF00 counts as negative and also becomes -1, while 0x7FFFFFFF stays.
  for (const auto& [time, want] : std::vector<std::pair<u32, u32>>{
           // clang-format off
           {7200, 7200}, {7201, 7201}, {7199, 0xFFFFFFFF}, {0, 0xFFFFFFFF}, {0xFFFFFF00, 0xFFFFFFFF},
           {0x7FFFFFFF, 0x7FFFFFFF}}) {
           // clang-format on
    SCOPED_TRACE(testing::Message() << "time " << static_cast<i32>(time));
    SetUpRun run(kVersus);
    Put32(game::kMachineTime, time);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0});
    CallGuest(ctx, kVersus);
    EXPECT_EQ(Get32(game::kTimerWord), want);
  }
}

TEST(VersusSetUp, AReplaySetsTheLengthBeforeAnythingLoads) {
  SetUpRun run(kVersus);
  Put32(game::kSavedSize, 0x8880);
  u32 seen = 0;
  // Reads the count inside the first call made on the replay path, the one ahead of the stage
  // load, which proves that the length is in place by then.
  run.stand_ins.Add(0x00196580, [&](Context&) { seen = Get32(game::kRecordCount); });
  Context ctx = NewGuestContext();
  // Any non-zero argument means replay, a negative one included.
  SetArgs(ctx, {Arg32(0xFFFFFF80)});
  CallGuest(ctx, kVersus);
  EXPECT_EQ(seen, 0x8880u);
  EXPECT_TRUE(run.stand_ins.Calls(game::kZeroWords).empty());
}

// ============================================================================================
// Mission pause check
// ============================================================================================

// The caller's pad words: held at sp (player 1, player 2), complements at sp + 16.
struct PauseRun {
  GuestTable table;
  StandIns stand_ins;

  PauseRun() {
    AddGameRow(table, game::kPause);
    table.Register();
    for (u32 a : {0x00100F58u, game::kSync, game::kMap, game::kPauseMenu, game::kHudReset, 0x00103C48u, 0x001248F0u,
                  0x001249C8u}) {
      stand_ins.Add(a);
    }
  }
  // One call with held words h1, h2 and fresh masks (complements) n1, n2.
  i32 Check(u32 h1, u32 h2, u32 n1, u32 n2) {
    // The check gets two pointers, one to the held words and one to the masks. A button counts as
    // newly pressed when its bit is set in both: held 0x0008 with mask 0x0008 is a press, with
    // mask 0xFFF7 it is not.
    Put32(kTestSp, h1);
    Put32(kTestSp + 4, h2);
    Put32(kTestSp + 16, n1);
    Put32(kTestSp + 20, n2);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kTestSp, kTestSp + 16});
    // The return address is the site from which the frame loop calls the check in an ordinary
    // pass.
    return CallGuestFrom(ctx, game::kPause, 0x0010883C, Returns::kWord).Word();
  }
};

TEST(PauseCheck, AnEndedMissionGivesThreeAndChangesNothing) {
  PauseRun run;
  Put8(game::kLeaveFlag, 1);
  // Fade 4 would normally clear the held words, so the 9 still found on the stack shows that the
  // ended mission is tested before the fade.
  Put8(game::kFadeState, 4);
  MemorySnapshot snap({{0x002B68E0, 0x40}, {0x00440650, 0x30}});
  EXPECT_EQ(run.Check(0x0009, 0, 0xFFFF, 0xFFFF), 3);
  EXPECT_EQ(snap.Describe(), "");
  EXPECT_EQ(Get32(kTestSp), 9u);
  EXPECT_TRUE(run.stand_ins.Order().empty());
}

TEST(PauseCheck, EndingFadesClearBothHeldWordsInEveryMode) {
  for (u8 mode : {0, 1, 2, 3}) {
    for (u8 fade : {3, 4, 5}) {
      SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ", fade " << int(fade));
      PauseRun run;
      Put8(game::kGameMode, mode);
      Put8(game::kFadeState, fade);
      // 0x0008 is a newly pressed Start, in both words. Since the held words are cleared before
      // the buttons are looked at, no pause is requested and the state byte stays 0.
      EXPECT_EQ(run.Check(0x8009, 0x4008, 0xFFFF, 0xFFFF), 0);
      EXPECT_EQ(Get32(kTestSp), 0u);
      EXPECT_EQ(Get32(kTestSp + 4), 0u);
      EXPECT_EQ(Get32(kTestSp + 16), 0xFFFFu) << "the complements are never written";
      EXPECT_TRUE(CallsAre(run.stand_ins, {0x00100F58}));
      EXPECT_EQ(Get8(game::kReticleBlock), 0);
    }
  }
}

TEST(PauseCheck, ModeZeroStartRequestsThePauseMenuForTheNextCall) {
  PauseRun run;
  // A value other than 0 or 1, so that the test can tell the saved byte being put back from the
  // HUD byte merely being set or cleared.
  Put8(game::kHudHide, 0x42);
  EXPECT_EQ(run.Check(0x0008, 0, 0x0008, 0), 0);
  // The request leaves the state at 2, the value at which the next call opens the menu. This call
  // still returns 0, so the pass in which Start was pressed runs in full.
  EXPECT_EQ(Get8(game::kReticleBlock), 2);
  EXPECT_EQ(Get8(game::kHudHide), 1);
  EXPECT_EQ(Get8(game::kSavedHudOff), 0x42);
  EXPECT_TRUE(run.stand_ins.Calls(game::kPauseMenu).empty());
  // The next call opens the menu whatever is pressed, Select included, and puts the HUD byte back.
  EXPECT_EQ(run.Check(0x0001, 0, 0x0001, 0), 2);
  ASSERT_EQ(run.stand_ins.Calls(game::kPauseMenu).size(), 1u);
  EXPECT_EQ(run.stand_ins.Calls(game::kPauseMenu)[0].Arg(0), 0u);
  EXPECT_TRUE(run.stand_ins.Calls(game::kMap).empty());
  EXPECT_EQ(Get8(game::kReticleBlock), 0);
  EXPECT_EQ(Get8(game::kHudHide), 0x42);
  EXPECT_TRUE(CallsAre(run.stand_ins, {0x00100F58, 0x00100F58, game::kSync, game::kPauseMenu}));
}

TEST(PauseCheck, ModeZeroPadCasesAndBlockingFlags) {
  struct Case {
    // held and fresh are player 1's word and mask; the next three are the flags and the state
    // before the call; calls is the full expected order and state_after the state byte left
    // behind.
    const char* what;
    u32 held, fresh;
    u8 result_byte, scene, pause_state;
    i32 result;
    std::vector<u32> calls;
    u8 state_after;
  };
  const std::vector<Case> cases = {
      {"Select new opens the map", 0x0001, 0x0001, 0, 0, 0, 2, {0x00100F58, 0x00281C38, 0x00102AC8}, 0},
      {"Select and Start new: only the map", 0x0009, 0xFFFF, 0, 0, 0, 2, {0x00100F58, 0x00281C38, 0x00102AC8}, 0},
      {"Start held, not new", 0x0008, 0xFFF7, 0, 0, 0, 0, {0x00100F58}, 0},
      {"Start cleared in the held word", 0x0000, 0x0008, 0, 0, 0, 0, {0x00100F58}, 0},
      {"player 2's Start does not count", 0x0000, 0x0000, 0, 0, 0, 0, {0x00100F58}, 0},
      {"result byte set", 0x0001, 0x0001, 1, 0, 0, 0, {0x00100F58}, 0},
      {"scene flag set", 0x0008, 0x0008, 0, 1, 0, 0, {0x00100F58}, 0},
      {"state 1 counts on", 0x0001, 0x0001, 0, 0, 1, 0, {0x00100F58}, 2},
      {"negative state counts on", 0x0000, 0x0000, 0, 0, 0xFE, 0, {0x00100F58}, 0xFF},
      {"state 0x7F opens the menu", 0x0000, 0x0000, 0, 0, 0x7F, 2, {0x00100F58, 0x00281C38, 0x001030A0}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PauseRun run;
    // Each flag is written in every case, zeros included, because guest memory lasts for the whole
    // test and not just for one case.
    Put8(game::kOutcome, k.result_byte);
    Put8(game::kInputBlock, k.scene);
    Put8(game::kReticleBlock, k.pause_state);
    // Player 2 presses Start anew in every case, so any influence of the second word in mode 0
    // would break the idle cases.
    EXPECT_EQ(run.Check(k.held, 0x0008, k.fresh, 0x0008), k.result);
    const auto& order = run.stand_ins.Order();
    EXPECT_EQ(order, k.calls);
    // The state byte is signed and counts up to 2 before the menu opens: 1 becomes 2 and 0xFE, as
    // -2, becomes 0xFF, both with result 0. 0x7F is already past 2, so it opens the menu at once
    // and goes back to 0.
    EXPECT_EQ(Get8(game::kReticleBlock), k.state_after);
    // The map's wait and call count on from the first call, the pause menu's from entry + 0x80.
    const auto& waits = run.stand_ins.Calls(game::kSync);
    for (const RecordedCall& c : run.stand_ins.Calls(game::kMap)) EXPECT_EQ(c.Ra(), game::kPause + 32);
    for (const RecordedCall& c : run.stand_ins.Calls(game::kPauseMenu)) EXPECT_EQ(c.Ra(), game::kPause + 0x90);
    if (!waits.empty()) {
      EXPECT_EQ(waits[0].Ra(), run.stand_ins.Calls(game::kMap).empty() ? game::kPause + 0x88 : game::kPause + 24);
    }
  }
}

TEST(PauseCheck, OtherModesPauseOnTheCombinedWordsUnlessReplaying) {
  for (u8 mode : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "mode " << int(mode));
    PauseRun run;
    Put8(game::kGameMode, mode);
    // The pad words given to Check are all zero here, so the request can come only from the
    // combined word and its mask.
    Put32(game::kCombined, 0x0008);
    Put32(game::kPrevCombinedNot, 0xFFFF);
    EXPECT_EQ(run.Check(0, 0, 0, 0), 0);
    EXPECT_EQ(Get8(game::kReticleBlock), 2);
    EXPECT_EQ(Get8(game::kHudHide), 1);
    // Start is still held and its mask still set, yet this call opens the menu instead of making a
    // new request, because a pending state is dealt with first.
    EXPECT_EQ(run.Check(0, 0, 0, 0), 2);
    EXPECT_EQ(run.stand_ins.Calls(game::kPauseMenu).size(), 1u);
  }
  PauseRun fading;
  Put8(game::kGameMode, 3);
  // The combined words hold a new Start press, but a running fade keeps the request from being
  // made.
  Put8(game::kFadeState, 1);
  Put32(game::kCombined, 0x0008);
  Put32(game::kPrevCombinedNot, 0x0008);
  EXPECT_EQ(fading.Check(0, 0, 0, 0), 0);
  EXPECT_EQ(Get8(game::kReticleBlock), 0);
}

TEST(PauseCheck, ReplaySquareCyclesTheViewAndCrossEndsTheReplay) {
  // local is the player of this console, which decides in mode 1 whose Square counts. viewed_after
  // stays 7 and hud_after 0x33 where the check must leave those words alone.
  struct Case {
    const char* what;
    u8 mode;
    u32 local;
    i32 view_before;
    u32 h1, h2, n1, n2;
    u32 combined, combined_complement;
    i32 view_after;
    u32 viewed_after;
    u8 hud_after;
    std::vector<u32> calls;
    std::vector<u64> upload;
    bool cross;
    std::vector<u32> ras;  // the calls' return addresses
  };
  // The first call returns to entry + 16; the replay's calls count from entry + 0x100: the view
  // change of mode 2 (three calls), its Cross request, the view change of mode 1, its Cross
  // request, each call at its own place.
  constexpr u32 kFirst = game::kPause + 16;
  // clang-format off
  const std::vector<Case> cases = {
      {"mode 2, third view to player 1", 2, 0, 2, 0x8000, 0, 0x8000, 0, 0, 0, 0, 0, 0,
       {0x00100F58, 0x00103C48, 0x001248F0}, {0}, false, {kFirst, 0x108D90, 0x108D98}},
      {"mode 2, player 1 to player 2", 2, 0, 0, 0x8000, 0, 0x8000, 0, 0, 0, 1, 1, 0,
       {0x00100F58, 0x00103C48, 0x001248F0}, {1}, false, {kFirst, 0x108D90, 0x108D98}},
      {"mode 2, player 2 to the third view", 2, 0, 1, 0x8000, 0, 0x8000, 0, 0, 0, 2, 7, 1, {0x00100F58, 0x001249C8}, {},
       false, {kFirst, 0x108DA0}},
      {"mode 2, a negative index", 2, 0, -5, 0x8000, 0, 0x8000, 0, 0, 0, -1, 7, 0x33, {0x00100F58}, {}, false,
       {kFirst}},
      {"mode 2, Cross", 2, 0, 0, 0x4000, 0, 0x4000, 0, 0, 0, 0, 7, 0x33, {0x00100F58, 0x00115758}, {}, true,
       {kFirst, 0x108DA8}},
      {"mode 2, Square wins over Cross", 2, 0, 0, 0xC000, 0, 0xC000, 0, 0, 0, 1, 1, 0,
       {0x00100F58, 0x00103C48, 0x001248F0}, {1}, false, {kFirst, 0x108D90, 0x108D98}},
      {"mode 1, player 2's Square", 1, 1, 0, 0, 0x8000, 0, 0x8000, 0, 0, 1, 1, 0, {0x00100F58, 0x00103C48, 0x001248F0},
       {1}, false, {kFirst, 0x108DB0, 0x108DB8}},
      {"mode 1, combined Cross", 1, 0, 0, 0, 0, 0, 0, 0x4000, 0x4000, 0, 7, 0x33, {0x00100F58, 0x00115758}, {}, true,
       {kFirst, 0x108DC8}},
      {"mode 1, combined Cross with the other's Square", 1, 0, 0, 0, 0x8000, 0, 0x8000, 0x4000, 0x4000, 0, 7, 0x33,
       {0x00100F58}, {}, false, {kFirst}},
      {"mode 3 replay does nothing", 3, 0, 0, 0x8000, 0, 0x8000, 0, 0x4000, 0x4000, 0, 7, 0x33, {0x00100F58}, {},
       false, {kFirst}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    PauseRun run;
    Put8(game::kGameMode, k.mode);
    Put8(game::kReplayByte, 1);
    Put32(game::kModePlayer, k.local);
    // The view goes (view + 1) % 3 with the sign kept: 0, 1, 2 and back to 0, while -5 gives -4 %
    // 3 = -1. Views 0 and 1 also set the viewed player and turn the HUD byte to 0, view 2 sets
    // that byte to 1, and -1 matches no view and changes nothing more.
    Put32(game::kViewMode, static_cast<u32>(k.view_before));
    Put32(game::kCurrentPlayer, 7);
    Put8(game::kHudHide, 0x33);
    Put16(game::kFadeValue, 0x77);
    Put8(game::kFadeState, 0);  // guest memory is fresh per test, not per case
    Put8(game::kEndMarker, 0);
    Put32(game::kCombined, k.combined);
    Put32(game::kPrevCombinedNot, k.combined_complement);
    // The replay keys never cut a pass short: the result is 0 for a view change and for Cross
    // alike.
    EXPECT_EQ(run.Check(k.h1, k.h2, k.n1, k.n2), 0);
    EXPECT_EQ(static_cast<i32>(Get32(game::kViewMode)), k.view_after);
    EXPECT_EQ(Get32(game::kCurrentPlayer), k.viewed_after);
    EXPECT_EQ(Get8(game::kHudHide), k.hud_after);
    EXPECT_EQ(run.stand_ins.Order(), k.calls);
    EXPECT_EQ(ReturnAddresses(run.stand_ins), k.ras);
    std::vector<u64> upload;
    for (const RecordedCall& c : run.stand_ins.Calls(0x00103C48)) upload.push_back(c.Arg(0));
    EXPECT_EQ(upload, k.upload);
    // Cross does not end the loop itself. It starts fade 5 from value 0 and sets the end marker; a
    // case without an accepted Cross keeps all three as seeded.
    EXPECT_EQ(Get8(game::kFadeState), k.cross ? 5 : 0);
    EXPECT_EQ(Get8(game::kEndMarker), k.cross ? 1 : 0);
    EXPECT_EQ(Get16(game::kFadeValue), k.cross ? 0 : 0x77);
    EXPECT_EQ(Get8(game::kReticleBlock), 0);
  }
}

TEST(PauseCheck, TheWaitsBeforeTheMenuPollBothChannelsUntilTheyStop) {
  PauseRun run;
  // State 2 is a pending request, so this one call goes straight to the waits and the menu without
  // a button.
  Put8(game::kReticleBlock, 2);
  ScriptedRegister d1(0x10009000);
  d1.Reads({0x145, 0x100, 0x045});
  ScriptedRegister d2(0x1000A000);
  d2.Reads({0x101, 0x001});
  // The pause menu comes only after both channels were seen stopped.
  run.stand_ins.Add(game::kPauseMenu, [](Context&) {
    const auto& log = DeviceLog();
    // The size must be right before entries 2 and 4 are read. They are the last reads of the first
    // and the second channel, so the order shows that the first is waited out before the second is
    // looked at.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[2].address, 0x10009000u);
    EXPECT_EQ(log[4].address, 0x1000A000u);
  });
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kTestSp, kTestSp + 16});
  EXPECT_EQ(CallGuest(ctx, game::kPause, Returns::kWord).Word(), 2);
  // Three heads for five reads: the first read of each channel is not a repeat, so 3 + 2 reads
  // leave 2 + 1 repeats.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{game::kPause, game::kPause, game::kPause}))
      << "each re-read is charged at the entry";
  EXPECT_EQ(run.stand_ins.Calls(game::kPauseMenu).size(), 1u);
}

}  // namespace
