// Tests of the per-frame mission status F_0015A778 (generated/guest/lifted_004/00158638.cpp): the
// stage objects that fire, the match decision and endings of the match modes, the mission checks
// of mode 0 and the outcome copy at the end. Values are worked by hand from the routine's steps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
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

constexpr u32 kStatus = 0x0015A778;
constexpr u32 kMissionStatus = 0x00300200;  // fixture routine word
constexpr u32 kStage = 0x01000000, kObjects = 0x01100000, kParams = 0x01200000;

void Base(u32 objects = 0) {
  Put32(game::kMissionNumber, 3);
  Put32(0x003c9fe0 + 12, kMissionStatus);
  Put32(game::kStageData, kStage);
  Put32(game::kObjectTableWord, kObjects);
  Put16(kStage, static_cast<u16>(objects));
  Put8(game::kMatchResult, 255);
  Put32(game::kTimerWord, 0xffffffff);
  Put32(game::kMachineCount, 2);
}

void AddStandIns(StandIns& s) {
  for (u32 a : {kMissionStatus, game::kScriptStart, game::kSystemMessage, game::kHudReset, game::kHudShow}) s.Add(a);
}

// The stand-in calls as {address, a0 or 0 (status routine, HUD reset)} in order, and their ra.
std::vector<std::pair<u32, u32>> Calls(const StandIns& s, std::vector<u32>* ras = nullptr) {
  std::map<u32, size_t> seen;
  std::vector<std::pair<u32, u32>> out;
  for (u32 a : s.Order()) {
    const RecordedCall& c = s.Calls(a)[seen[a]++];
    const bool has_arg = a == game::kSystemMessage || a == game::kHudShow || a == game::kScriptStart;
    out.emplace_back(a, has_arg ? static_cast<u32>(c.Arg(0)) : 0u);
    if (ras) ras->push_back(c.Ra());
  }
  return out;
}

TEST(MissionStatus, FiresTheReadyStageObjectsInTableOrder) {
  Rows rows({kStatus});
  Base(5);
  Put8(game::kFadeState, 4);  // no end checks
  // Record n: kind, flags, condition +170, params +188, +308.
  struct Obj {
    u16 kind, flags, cond;
    u32 block;
    i16 label, link;
  };
  const std::vector<Obj> objs = {
      {10, 0x0003, 0x0008, 0x308, 21, 3},  // fires, starts 21, enables 3
      {10, 0x0004, 0x0008, 0x000, 22, 3},  // already fired
      {11, 0x0000, 0x0000, 0x000, 23, 3},  // condition not holding
      {12, 0x0003, 0xfff8, 0x000, 24, 0},  // fires, no script, enables 0
      {13, 0x0000, 0x0008, 0x000, -2, 1},  // fires, label -2, enables 1 (already fired: keeps 0x4)
  };
  for (u32 n = 0; n < objs.size(); ++n) {
    const u32 r = kObjects + 384 * n, p = kParams + 0x100 * n;
    PutRecord(r, {U16(0, objs[n].kind), U16(2, objs[n].flags), U16(170, objs[n].cond), U32(188, p)});
    PutRecord(p, {U16(102, static_cast<u16>(objs[n].label)), U16(108, static_cast<u16>(objs[n].link))});
  }
  Put32(kObjects + 308, 1);  // record 0 waits on +308 ...
  Put32(kObjects + 308, 0);  // ... until it is 0
  Put32(kObjects + 384 * 2 + 308, 0);
  Put16(kObjects + 384 * 3 + 170, 0x0009);
  Put8(game::kMissionTally0 + 10, 0xff);  // the byte counter wraps
  MemorySnapshot snap({{kObjects, 384 * 6}, {game::kMissionTally0, 1024}});
  StandIns s;
  AddStandIns(s);
  Context ctx = NewGuestContext();
  std::vector<u32> ras;
  CallGuest(ctx, kStatus);
  EXPECT_EQ(Calls(s, &ras), (std::vector<std::pair<u32, u32>>{
                                {kMissionStatus, 0}, {game::kScriptStart, 21}, {game::kScriptStart, 0xfffffffe}}));
  // The script start is one call in the loop over the objects: both starts return to its site.
  EXPECT_EQ(ras, (std::vector<u32>{kStatus + 16, kStatus + 24, kStatus + 24}));
  EXPECT_EQ(s.Calls(game::kScriptStart)[0].Arg(1), kObjects);
  EXPECT_EQ(s.Calls(game::kScriptStart)[1].Arg(0), Arg32(0xfffffffe));
  EXPECT_EQ(s.Calls(game::kScriptStart)[1].Arg(1), kObjects + 384 * 4);
  // Flags: 0 fires (7), then is enabled by 3 (clears 1, 2): 4. 1 enabled by 4: 0x4 & ~3 = 4.
  // 3 fires: 7, enabled by 0 (bit 0, 1 of record 3 cleared by 0's link): order 0 then 3 -> 3's
  // flags were 3, cleared to 0, then fired to 7. 4 fires: 7.
  EXPECT_EQ(Get16(kObjects + 2), 0x0004u);
  EXPECT_EQ(Get16(kObjects + 384 + 2), 0x0004u);
  EXPECT_EQ(Get16(kObjects + 384 * 2 + 2), 0x0000u);
  EXPECT_EQ(Get16(kObjects + 384 * 3 + 2), 0x0007u);
  EXPECT_EQ(Get16(kObjects + 384 * 4 + 2), 0x0007u);
  EXPECT_EQ(Get8(game::kMissionTally0 + 10), 0x00u);
  EXPECT_EQ(Get8(game::kMissionTally0 + 12), 1u);
  EXPECT_EQ(Get8(game::kMissionTally0 + 13), 1u);
  EXPECT_EQ(snap.ChangesOutside({{kObjects + 2, 2},
                                 {kObjects + 384 + 2, 2},
                                 {kObjects + 384 * 3 + 2, 2},
                                 {kObjects + 384 * 4 + 2, 2},
                                 {game::kMissionTally0 + 10, 1},
                                 {game::kMissionTally0 + 12, 2}}),
            "");
}

TEST(MissionStatus, AnObjectWaitingOnItsWordDoesNotFire) {
  Rows rows({kStatus});
  Base(1);
  Put8(game::kFadeState, 4);
  PutRecord(kObjects, {U16(0, 1), U16(170, 8), U32(188, kParams), U32(308, 1)});
  PutRecord(kParams, {U16(102, 5), U16(108, 1)});
  StandIns s;
  AddStandIns(s);
  Context ctx = NewGuestContext();
  CallGuest(ctx, kStatus);
  EXPECT_EQ(Get16(kObjects + 2), 0u);
  EXPECT_EQ(Get8(game::kMissionTally0 + 1), 0u);
  EXPECT_TRUE(CallsAre(s, {kMissionStatus}));
}

TEST(MissionStatus, DecidesAndEndsTheMatchModes) {
  struct Case {
    const char* name;
    u8 mode;
    u32 timer;
    i32 ap1, ap2;
    bool down1, down2;  // down by +30 (1) / by state 2 (2) alternately
    i32 count;
    u8 preset;  // result before the call
    u8 no_copy;
    u8 result;
    std::vector<std::pair<u32, u32>> calls;  // after the status routine
  };
  using V = std::vector<std::pair<u32, u32>>;
  const V ends = {{game::kHudReset, 0}}, ends_timed = {{game::kHudReset, 0}, {game::kHudShow, 32}};
  const std::vector<Case> cases = {
      {"time over, machine 2 ahead", 1, 0, 100, 200, false, false, 2, 255, 0, 0, ends_timed},
      {"time over, machine 1 ahead", 1, 0, 300, 200, false, false, 2, 255, 0, 1, ends_timed},
      {"time over, equal AP: draw", 3, 0, 200, 200, true, false, 2, 255, 0, 2, ends_timed},
      {"no time limit never ends by time", 1, 0xffffffff, 100, 200, false, false, 2, 255, 0, 255, {}},
      {"both down: draw whatever the count", 2, 50, 1, 1, true, true, 0, 255, 0, 2, ends},
      {"machine 2 down", 1, 50, 1, 1, false, true, 2, 255, 0, 1, ends},
      {"machine 1 down", 3, 50, 1, 1, true, false, 2, 255, 1, 0, ends},
      {"count 1 and only machine 2 down", 1, 50, 1, 1, false, true, 1, 255, 0, 255, {}},
      {"a result set before ends at once", 2, 0, 100, 200, false, false, 2, 1, 0, 1, ends_timed},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kStatus});
    Base();
    Put8(game::kGameMode, k.mode);
    Put32(game::kTimerWord, k.timer);
    Put32(game::kMachine0 + 4, static_cast<u32>(k.ap1));
    Put32(game::kOwn + 4, static_cast<u32>(k.ap2));
    Put8(game::kFadeState, 0);
    Put8(game::kMachine0 + 30, k.down1 ? 1 : 0);
    Put16(game::kMachine0 + 20, 0);
    Put8(game::kOwn + 30, 0);
    Put16(game::kOwn + 20, k.down2 ? 2 : 0);
    Put32(game::kMachineCount, static_cast<u32>(k.count));
    Put8(game::kMatchResult, k.preset);
    Put8(game::kReplayByte, k.no_copy);
    Put8(game::kResultCopy, 0x77);
    Put8(game::kMode2Flag, 0x77);
    Put16(game::kFadeValue, 0x1234);
    Put8(game::kOutcome, 7);  // copied only in mode 0
    StandIns s;
    AddStandIns(s);
    Context ctx = NewGuestContext();
    CallGuest(ctx, kStatus);
    V expected = {{kMissionStatus, 0}};
    expected.insert(expected.end(), k.calls.begin(), k.calls.end());
    std::vector<u32> ras;
    EXPECT_EQ(Calls(s, &ras), expected);
    // The ending's calls at sites of their own: mode 3's HUD reset, the other modes' reset, the
    // element shown at time over, after the status routine's, the script start's and the six of
    // the mission checks.
    std::vector<u32> want_ras = {kStatus + 16};
    for (const auto& [a, arg] : k.calls)
      want_ras.push_back(kStatus + (a == game::kHudShow ? 96 : k.mode == 3 ? 80 : 88));
    EXPECT_EQ(ras, want_ras);
    EXPECT_EQ(Get8(game::kMatchResult), k.result);
    const bool ended = k.result != 255;
    EXPECT_EQ(Get8(game::kFadeState), ended ? 5u : 0u);
    EXPECT_EQ(Get16(game::kFadeValue), ended ? 0u : 0x1234u);
    const bool copies = ended && k.mode != 2 && k.no_copy == 0;
    EXPECT_EQ(Get8(game::kResultCopy), copies ? k.result : 0x77u);
    EXPECT_EQ(Get8(game::kMode2Flag), ended && k.mode == 2 && k.result == 1 ? 1u : 0x77u);
    EXPECT_EQ(Get8(game::kLeaveFlag), 0u);
  }
}

TEST(MissionStatus, ChecksTheMissionInModeZero) {
  struct Case {
    const char* name;
    u8 destroyed;
    u16 state;
    u8 flag, outcome, paused, alt, config;
    u16 progress;
    std::vector<u32> messages;
    u8 ending, outcome_after, copy;
  };
  const std::vector<Case> cases = {
      {"destroyed: message 3", 1, 0, 0, 0, 0, 0, 0, 0, {3}, 4, 2, 0},
      {"destroyed, alternative: 16", 1, 2, 0, 0, 0, 1, 1, 0, {16}, 4, 2, 0},
      {"destroyed, config set and progress 0: silent", 1, 0, 0, 0, 0, 0, 1, 0, {}, 4, 2, 0},
      {"destroyed, config set and progress 1: message 3", 1, 0, 0, 0, 0, 0, 1, 1, {3}, 4, 2, 0},
      {"down: message 4", 0, 2, 0, 0, 0, 0, 0, 0, {4}, 4, 2, 0},
      {"down while the flag is set: goes on", 0, 2, 1, 0, 0, 0, 0, 0, {}, 0, 0, 0},
      {"down, config set and progress 0: silent", 0, 2, 0, 0, 0, 0, 1, 0, {}, 4, 2, 0},
      {"outcome 1: message 13", 0, 0, 0, 1, 0, 0, 0, 0, {13}, 4, 1, 0},
      {"outcome 1 while paused: no message, still ends", 0, 0, 0, 1, 1, 0, 0, 0, {}, 4, 1, 0},
      {"outcome 3: message 2", 0, 0, 0, 3, 0, 0, 0, 0, {2}, 4, 3, 0},
      {"outcome 3 paused: no message", 0, 0, 0, 3, 1, 0, 0, 0, {}, 4, 3, 0},
      {"outcome 3, alternative: 15 and outcome 2", 0, 0, 0, 3, 1, 1, 0, 0, {15}, 4, 2, 0},
      {"outcome 7 copied", 0, 0, 0, 7, 0, 0, 0, 0, {}, 0, 7, 7},
      {"outcome 4 copied", 0, 0, 0, 4, 0, 0, 0, 0, {}, 0, 4, 4},
      {"outcome 5: nothing", 0, 0, 0, 5, 0, 0, 0, 0, {}, 0, 5, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kStatus});
    Base();
    Put8(game::kGameMode, 0);
    Put8(game::kMachine0 + 30, k.destroyed);
    Put16(game::kMachine0 + 20, k.state);
    Put8(game::kInputBlock, k.flag);
    Put8(game::kOutcome, k.outcome);
    Put8(game::kPaused, k.paused);
    Put8(game::kModeByte09, k.alt);
    Put8(game::kEndFlagA, k.config);
    Put16(game::kListAll, k.progress);
    Put8(game::kLeaveFlag, 0);
    Put8(game::kFadeState, 0);
    Put16(game::kFadeValue, 0x1234);
    StandIns s;
    AddStandIns(s);
    Context ctx = NewGuestContext();
    CallGuest(ctx, kStatus);
    std::vector<std::pair<u32, u32>> expected = {{kMissionStatus, 0}};
    for (u32 m : k.messages) expected.emplace_back(game::kSystemMessage, m);
    std::vector<u32> ras;
    EXPECT_EQ(Calls(s, &ras), expected);
    // Each message is a call of its own, in the order the checks write them: 16, 3 (destroyed),
    // 4 (down), 13 (outcome 1), 15 and 2 (outcome 3), after the status routine's and the script
    // start's sites.
    const std::map<u32, u32> site_of = {{16, 32}, {3, 40}, {4, 48}, {13, 56}, {15, 64}, {2, 72}};
    std::vector<u32> want_ras = {kStatus + 16};
    for (u32 m : k.messages) want_ras.push_back(kStatus + site_of.at(m));
    EXPECT_EQ(ras, want_ras);
    EXPECT_EQ(Get8(game::kFadeState), k.ending);
    EXPECT_EQ(Get16(game::kFadeValue), k.ending ? 0u : 0x1234u);
    EXPECT_EQ(Get8(game::kOutcome), k.outcome_after);
    EXPECT_EQ(Get8(game::kLeaveFlag), k.copy);
    EXPECT_EQ(Get8(game::kMatchResult), 255u);
  }
}

TEST(MissionStatus, DuringAnEndingOnlyCopiesTheOutcome) {
  struct Case {
    u8 mode, outcome, copy;
  };
  for (const Case& k : std::vector<Case>{{0, 7, 7}, {0, 4, 4}, {0, 2, 0}, {1, 7, 0}, {9, 4, 0}}) {
    SCOPED_TRACE(::testing::Message() << "mode " << int{k.mode} << " outcome " << int{k.outcome});
    Rows rows({kStatus});
    Base();
    Put8(game::kFadeState, k.mode == 9 ? 0 : 5);  // mode 9: no ending, but an unknown mode skips the checks
    Put8(game::kGameMode, k.mode);
    Put8(game::kOutcome, k.outcome);
    Put8(game::kMachine0 + 30, 1);
    Put32(game::kTimerWord, 0);
    Put8(game::kLeaveFlag, 0);
    MemorySnapshot snap({{0x002b68ec, 0x28}});
    StandIns s;
    AddStandIns(s);
    Context ctx = NewGuestContext();
    CallGuest(ctx, kStatus);
    EXPECT_TRUE(CallsAre(s, {kMissionStatus}));
    EXPECT_EQ(Get8(game::kLeaveFlag), k.copy);
    EXPECT_EQ(snap.ChangesOutside({{game::kLeaveFlag, 1}}), "");
  }
}

}  // namespace
