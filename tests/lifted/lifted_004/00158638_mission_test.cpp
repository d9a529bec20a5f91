// Tests of the mission routines (generated/guest/lifted_004/00158638.cpp): the mission start
// set-up with its whole call sequence and the HUD choice of each game mode, the frame routine
// caller, the empty routines, the map-marker trackers and the progress-flag routines. Values are
// the game's (block addresses, sizes, field offsets, pairs and flags).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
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

// Expected return addresses in these tests are offsets from the entry address. A MIPS call leaves
// ra 8 bytes past itself, because the delay slot follows it, so a call at entry + 8 records entry
// + 16.
constexpr u32 kStart = 0x0015A538, kFrameCaller = 0x0015B198;

constexpr u32 kSoundIndex = 0x003e6b3c;
// The fixtures build the stage data and the body table at these addresses. The routines reach them
// through the pointer words kStageData and kBodyTableWord, so a test has to set those words first.
constexpr u32 kStage = 0x01000000, kBodies = 0x01100000;
constexpr u32 kMissionStart = 0x00300000, kMissionFrame = 0x00300100;  // fixture routine words

void AddAll(StandIns& s, std::initializer_list<u32> addresses) {
  for (u32 a : addresses) s.Add(a);
}

// The stand-in calls as (address, ra) in the order made.
std::vector<std::pair<u32, u32>> CallsWithRa(const StandIns& s) {
  // Order() lists addresses while Calls(a) holds the records of one address. The counter pairs the
  // n-th appearance of an address with its n-th record, so the second kHudShow in the order gets
  // the second kHudShow call's ra.
  std::map<u32, size_t> seen;
  std::vector<std::pair<u32, u32>> out;
  for (u32 a : s.Order()) out.emplace_back(a, s.Calls(a)[seen[a]++].Ra());
  return out;
}

// Inputs get distinct values, so that a read from a wrong offset shows, and outputs get values
// that differ from the expected results, so that a missing store shows. Call it before a test sets
// its own mode or limit.
void MissionFixture(u32 mission) {
  Put32(game::kMissionNumber, mission);
  Put32(game::kStageData, kStage);
  Put32(game::kBodyTableWord, kBodies);
  Put16(kStage + 4, 9);
  PutF32(kStage + 464, 1.5f);
  PutF32(kStage + 468, -2.25f);
  // The start routine is looked up in a table of words indexed by mission: mission 5 uses
  // 0x003c9e50 + 20.
  Put32(0x003c9e50 + 4 * mission, kMissionStart);
  const u32 e = 0x002ac480 + 32 * mission;
  // The sound entries are 32 bytes each. The byte 0xfd and the halfwords 0xfffe and 0xfff7 have
  // their top bit set, so a load that zero-extends would pass 253, 65534 or 65527 in place of -3,
  // -2 or -9.
  PutRecord(e, {U8(0, 0xfd), U16(4, 0xfffe), U16(6, 300), U16(8, 7), U16(10, 0xfff7)});
  Put32(game::kMarkerCount, 5);
  Put8(game::kOutcome, 7);
  Put8(game::kInputBlock, 9);
  // The pattern fills the three angle words of both machines, which lets a test tell a stored zero
  // from a word that was not written yet.
  for (u32 m : {game::kMachine0, game::kOwn}) {
    for (u32 off : {96u, 100u, 104u}) Put32(m + off, 0xcdcdcdcd);
  }
  Put32(game::kTimerWord, 0x12345678);
}

// Mode 2 is used because it takes the longest HUD path: element 27, the timed HUD and element 7.
// The handlers check the state in the middle of the run, and the recorded calls are checked after
// it.
TEST(MissionStart, MakesTheWholeSequenceInOrderWithItsArguments) {
  Rows rows({kStart});
  MissionFixture(5);
  Put8(game::kGameMode, 2);
  StandIns s;
  AddAll(s, {game::kZeroWords, game::kStationCounterClear, game::kEffectSend, game::kAreaTable, game::kCollisionWork,
             game::kCreateUnits, game::kCopyQuadword, game::kScriptStart, game::kScriptFrame, game::kHudShow,
             game::kHudTimed, game::kHudVersus, game::kHudPlain});
  // The register leaves -2 (no entry free) and other values in a1-t2, which the send gets as left.
  s.Add(game::kEffectRecord, [](Context& c) {
    c.gpr[lifted::kV0] = Arg32(0xfffffffe);
    // Marking each register with its own number shows that nothing between the two calls reloads
    // a1 to t2.
    for (unsigned r : {lifted::kA1, lifted::kA2, lifted::kA3, lifted::kT0, lifted::kT1, lifted::kT2}) {
      c.gpr[r] = 0x100 + r;
    }
  });
  // Expectations inside a handler are skipped silently if the handler is not called, so this flag
  // proves that the start routine ran.
  bool start_checked = false;
  // The start routine must find the outcome and input bytes already cleared from 7 and 9, while
  // the angle words still hold the fixture's pattern. Moving either step across this call would
  // break the order checked here.
  s.Add(kMissionStart, [&](Context&) {
    EXPECT_EQ(Get8(game::kOutcome), 0u);
    EXPECT_EQ(Get8(game::kInputBlock), 0u);
    EXPECT_EQ(Get32(game::kMachine0 + 100), 0xcdcdcdcdu) << "the machines are placed after the start routine";
    start_checked = true;
  });
  Context ctx = NewGuestContext();
  CallGuest(ctx, kStart);
  EXPECT_TRUE(start_checked);

  // Calls from entry + 8 on, 8 bytes apart in the order written: ra = entry + 16 + 8n for the
  // n-th written call; the plain HUD's call (mode 0 only) stands before the timed HUD's.
  const std::vector<u32> order = {
      game::kZeroWords,           game::kZeroWords,   game::kZeroWords,    game::kZeroWords,    game::kZeroWords,
      game::kStationCounterClear, game::kZeroWords,   game::kEffectRecord, game::kEffectSend,   game::kAreaTable,
      game::kCollisionWork,       game::kCreateUnits, kMissionStart,       game::kCopyQuadword, game::kCopyQuadword,
      game::kScriptStart,         game::kScriptFrame, game::kHudShow,      game::kHudTimed,     game::kHudShow};
  const auto calls = CallsWithRa(s);
  ASSERT_EQ(calls.size(), order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(calls[k].first, order[k]) << k;
    // Index 17 is the first HUD call. Its site is number 18, as site 17 belongs to mode 0's plain
    // HUD, which is not called here. So calls 0 to 16 use 8 * k and later ones 8 * (k + 1): call
    // 17 returns to kStart + 160, not kStart + 152.
    EXPECT_EQ(calls[k].second, kStart + 16 + 8 * (k < 17 ? k : k + 1)) << k;
  }
  const std::vector<std::pair<u32, u32>> clears = {
      // clang-format off
      {0x3ca300, 32}, {0x3ca380, 32}, {0x3b9260, 256}, {0x3b9660, 64}, {0x3eb350, 16}, {0x3eaf50, 256}};
      // clang-format on
  ASSERT_EQ(s.Calls(game::kZeroWords).size(), clears.size());
  for (size_t k = 0; k < clears.size(); ++k) {
    EXPECT_EQ(s.Calls(game::kZeroWords)[k].Arg(0), clears[k].first) << k;
    EXPECT_EQ(s.Calls(game::kZeroWords)[k].Arg(1), clears[k].second) << k;
  }
  // Sound entry: kind s8 -3, parameters s16 -2, -2, 300, 7, -9, -9, sign-extended.
  const RecordedCall& reg = s.Calls(game::kEffectRecord)[0];
  const std::vector<u64> sound = {Arg32(0xfffffffd), Arg32(0xfffffffe), Arg32(0xfffffffe), 300, 7,
                                  Arg32(0xfffffff7), Arg32(0xfffffff7)};
  // The entry has four halfwords but the call takes six parameters: the one at +4 fills arguments
  // 1 and 2, and the one at +10 fills arguments 5 and 6.
  for (int n = 0; n < 7; ++n) {
    EXPECT_EQ(reg.Arg(n), sound[n]) << n;
  }
  const RecordedCall& send = s.Calls(game::kEffectSend)[0];
  EXPECT_EQ(send.Arg(0), Arg32(0xfffffffe));
  for (int n = 1; n < 7; ++n) {
    // The arguments run a0 to a3 and then t0 to t2. For n = 3 the marker is 0x100 + kA3, and for n
    // = 4 it is 0x100 + kT0.
    EXPECT_EQ(send.Arg(n), 0x100u + (n < 4 ? lifted::kA0 + n : lifted::kT0 + n - 4)) << n;
  }
  // The index is stored even when it is negative, and the send call is still made with it.
  EXPECT_EQ(Get32(kSoundIndex), 0xfffffffeu);
  EXPECT_EQ(Get32(game::kMarkerCount), 0u);

  const RecordedCall& units = s.Calls(game::kCreateUnits)[0];
  // The 9 is the halfword at +4 of the stage data, and the third argument is the body table's
  // address read from its pointer word.
  EXPECT_EQ(units.Arg(0), 9u);
  EXPECT_EQ(units.Arg(1), 0x324d80u);
  EXPECT_EQ(units.Arg(2), kBodies);
  // The two destinations are 14560 bytes apart, the size of one machine record. Each machine
  // therefore gets its own quadword of the stage data, from +432 and +448.
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), 0x2bb940u);
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), kStage + 432);
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Arg(0), 0x2bf220u);
  EXPECT_EQ(s.Calls(game::kCopyQuadword)[1].Arg(1), kStage + 448);
  EXPECT_EQ(s.Calls(game::kScriptStart)[0].Arg(0), 0x7fffu);
  EXPECT_EQ(s.Calls(game::kScriptStart)[0].Arg(1), 0u);
  EXPECT_EQ(s.Calls(game::kHudShow)[0].Arg(0), 27u);
  EXPECT_EQ(s.Calls(game::kHudShow)[1].Arg(0), 7u);

  // The machines' angles, the result byte, and nothing else of the two records or the mode block.
  EXPECT_EQ(Get32(game::kMachine0 + 96), 0u);
  EXPECT_EQ(Get32(game::kMachine0 + 104), 0u);
  EXPECT_EQ(Get32(game::kOwn + 96), 0u);
  EXPECT_EQ(Get32(game::kOwn + 104), 0u);
  // The middle angle comes from the stage data, +464 for the first machine and +468 for the other,
  // while the words on both sides of it are zeroed.
  EXPECT_EQ(GetF32(game::kMachine0 + 100), 1.5f);
  EXPECT_EQ(GetF32(game::kOwn + 100), -2.25f);
  EXPECT_EQ(Get8(game::kMatchResult), 255u);
  EXPECT_EQ(Get32(game::kTimerWord), 0xffffffffu) << "mode 2 has no time limit";
}

TEST(MissionStart, ChangesOnlyItsOwnWordsOfTheMachinesAndTheModeBlock) {
  Rows rows({kStart});
  MissionFixture(0);
  Put8(game::kGameMode, 3);
  // The fill gives the block a known non-zero content, so a stray zero store is visible. The mode
  // byte is stored again afterwards, so the run is in mode 3 whatever the fill covered.
  Poison(game::kInputBlock, 0x28, 0x5a);
  Put8(game::kGameMode, 3);
  StandIns s;
  AddAll(s, {game::kZeroWords, game::kStationCounterClear, game::kEffectRecord, game::kEffectSend, game::kAreaTable,
             game::kCollisionWork, game::kCreateUnits, game::kCopyQuadword, game::kScriptStart, game::kScriptFrame,
             game::kHudShow, game::kHudTimed, game::kHudVersus, game::kHudPlain, kMissionStart});
  // The snapshot is taken after all set-up, so the differences are the routine's own. Its machine
  // range spans both 14560-byte records.
  MemorySnapshot snap({{0x002b68ec, 0x28}, {game::kMachine0, 14560 * 2}, {kStage, 0x200}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, kStart);
  EXPECT_EQ(snap.ChangesOutside({{game::kOutcome, 1},
                                 {game::kInputBlock, 1},
                                 {game::kMatchResult, 1},
                                 {game::kMachine0 + 96, 12},
                                 {game::kOwn + 96, 12}}),
            "");
}

// The routine reads the mode twice: before element 27 is shown, where 0 leads straight to the
// plain HUD, and again after it to choose the rest. The timer word changes only on the timed path,
// to 7200 for a limit of 7200 and to -1 for 7199. The limit is compared as signed, since
// 0xfffff000 would pass as a large unsigned number.
TEST(MissionStart, ChoosesTheHudAndTimerByTheGameMode) {
  struct Case {
    const char* name;
    u8 mode;
    i8 mode_after_start;  // the byte as element 27's show leaves it; -128: unchanged
    u32 limit;
    std::vector<std::pair<u32, u32>> hud;  // {routine, a0 or 0}
    u32 timer;
  };
  // This is the value MissionFixture stores in the timer word, so finding it after the run means
  // that the word was left alone.
  constexpr u32 kKept = 0x12345678;
  // clang-format off
  const std::vector<Case> cases = {
      {"mode 0: the plain HUD only", 0, -128, 9000, {{game::kHudPlain, 0}}, kKept},
      {"mode 1 at 7200", 1, -128, 7200, {{game::kHudShow, 27}, {game::kHudTimed, 0}, {game::kHudShow, 7}}, 7200},
      {"mode 1 at 7199", 1, -128, 7199, {{game::kHudShow, 27}, {game::kHudTimed, 0}, {game::kHudShow, 7}}, 0xffffffff},
      {"mode 1 negative limit", 1, -128, 0xfffff000, {{game::kHudShow, 27}, {game::kHudTimed, 0}, {game::kHudShow, 7}},
       0xffffffff},
      {"mode 2 ignores the limit", 2, -128, 9000, {{game::kHudShow, 27}, {game::kHudTimed, 0}, {game::kHudShow, 7}},
       0xffffffff},
      {"mode 3: the versus HUD", 3, -128, 9000, {{game::kHudShow, 27}, {game::kHudVersus, 0}}, kKept},
      {"mode 4: the plain HUD", 4, -128, 9000, {{game::kHudShow, 27}, {game::kHudPlain, 0}}, kKept},
      {"mode -1 (signed byte)", 0xff, -128, 9000, {{game::kHudShow, 27}, {game::kHudPlain, 0}}, kKept},
      {"the byte read again after START", 3, 1, 7200, {{game::kHudShow, 27}, {game::kHudTimed, 0}, {game::kHudShow, 7}},
       7200},
      {"re-read 0 takes the last row", 2, 0, 7200, {{game::kHudShow, 27}, {game::kHudPlain, 0}}, kKept},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kStart});
    MissionFixture(1);
    Put8(game::kGameMode, k.mode);
    Put32(game::kMachineTime, k.limit);
    StandIns s;
    AddAll(s, {game::kZeroWords, game::kStationCounterClear, game::kEffectRecord, game::kEffectSend, game::kAreaTable,
               game::kCollisionWork, game::kCreateUnits, game::kCopyQuadword, game::kScriptStart, kMissionStart,
               game::kHudTimed, game::kHudVersus, game::kHudPlain});
    s.Add(game::kHudShow, [&](Context& c) {
      // Changing the mode inside the call for element 27 separates the two reads. Starting from 3
      // and leaving 1, the timed HUD must follow; a routine that kept its first reading would show
      // the versus HUD.
      if (c.gpr[lifted::kA0] == 27 && k.mode_after_start != -128) {
        Put8(game::kGameMode, static_cast<u8>(k.mode_after_start));
      }
    });
    s.Add(game::kScriptFrame);
    Context ctx = NewGuestContext();
    CallGuest(ctx, kStart);
    std::vector<std::pair<u32, u32>> hud;
    std::vector<u32> ras;
    bool after_frame = false;
    std::map<u32, size_t> seen;
    for (u32 a : s.Order()) {
      const RecordedCall& call = s.Calls(a)[seen[a]++];
      if (after_frame) {
        // Only kHudShow has an argument under test. The other routines get 0, so that leftover
        // register contents cannot fail the comparison.
        hud.emplace_back(a, a == game::kHudShow ? static_cast<u32>(call.Arg(0)) : 0u);
        ras.push_back(call.Ra());
      }
      // The flag is raised after the test above it, which keeps the script frame call itself out
      // of the HUD list.
      if (a == game::kScriptFrame) after_frame = true;
    }
    EXPECT_EQ(hud, k.hud);
    // The HUD's written calls, each at a site of its own: mode 0's plain HUD (the 18th call), then
    // element 27, the timed HUD and element 7, and the last row's versus or plain HUD.
    std::vector<u32> want_ras;
    // The length of the HUD list identifies the path. One call is mode 0 at site 17, three calls
    // are the timed path at sites 18 to 20, and two calls are site 18 followed by site 21, which
    // the versus and plain HUDs share.
    if (k.hud.size() == 1) {
      want_ras = {kStart + 16 + 8 * 17};
    } else {
      want_ras = {kStart + 16 + 8 * 18};
      if (k.hud.size() == 3) {
        want_ras.insert(want_ras.end(), {kStart + 16 + 8 * 19, kStart + 16 + 8 * 20});
      } else {
        want_ras.push_back(kStart + 16 + 8 * 21);
      }
    }
    EXPECT_EQ(ras, want_ras);
    EXPECT_EQ(Get32(game::kTimerWord), k.timer);
  }
}

TEST(MissionFrameCaller, CallsTheMissionsFrameRoutineWord) {
  Rows rows({kFrameCaller});
  Put32(game::kMissionNumber, 7);
  Put32(0x003ca170 + 28, kMissionFrame);
  Put32(0x003ca170 + 24, kMissionStart);
  StandIns s;
  AddAll(s, {kMissionFrame, kMissionStart});
  Context ctx = NewGuestContext();
  CallGuest(ctx, kFrameCaller);
  ASSERT_TRUE(CallsAre(s, {kMissionFrame}));
  EXPECT_EQ(s.Calls(kMissionFrame)[0].Ra(), kFrameCaller + 16);
}

TEST(EmptyMissionRoutines, ChangeNothing) {
  for (u32 a : {0x0015A770u, 0x0015ACE0u, 0x0015ACE8u, 0x0015B1D0u, 0x0015B1D8u, 0x0015B2D0u, 0x0015B2F0u}) {
    SCOPED_TRACE(a);
    Rows rows({a});
    StandIns s;
    // These ranges cover the progress flags, the marker table and the input block, the data that
    // the neighbouring mission routines change.
    MemorySnapshot snap({{0x003b8c80, 656}, {game::kMarkers3EAF50, 1024}, {game::kInputBlock, 0x28}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, a);
    EXPECT_EQ(snap.Describe(), "");
    EXPECT_TRUE(CallsAre(s, {}));
  }
}

// ---- map markers ----

void PutBody(u32 n, float x, bool flagged) {
  // Bit 2 is the flag under test. Bit 0 is set in both values, so a routine that tests for any
  // non-zero halfword would hide too many markers.
  Put16(kBodies + 384 * n + 2, flagged ? 0x0005 : 0x0001);
  PutF32(kBodies + 384 * n + 16, x);
}

// Each routine works through a fixed list of marker and body pairs in two passes, first the
// positions and then the hiding. For the pair {2, 13} the copy goes from body table + 384 * 13 +
// 16 to marker table + 32 * 2 + 16.
TEST(MarkerTrackers, CopyEveryPositionThenHideTheFlaggedBodiesMarkers) {
  struct Case {
    u32 routine;
    std::vector<std::pair<u32, u32>> pairs;  // {marker, body}
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0x0015ADB0, {{0, 0}, {1, 7}}},          {0x0015AD20, {{1, 12}, {2, 13}, {3, 14}}},
      {0x0015AE20, {{2, 0}, {3, 1}}},          {0x0015AE90, {{0, 8}}},
      {0x0015AED8, {{0, 2}, {1, 7}}},          {0x0015AF48, {{0, 9}, {1, 10}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.routine);
    Rows rows({k.routine});
    Put32(game::kBodyTableWord, kBodies);
    for (u32 m = 0; m < 4; ++m) {
      // Byte 0 is the icon kind, which must survive, and byte 1 is the shown byte, which the
      // hiding pass clears.
      Put8(game::kMarkers3EAF50 + 32 * m, 3);
      Put8(game::kMarkers3EAF50 + 32 * m + 1, 1);
    }
    // Every second pair's body flagged (the first one of each list).
    for (size_t i = 0; i < k.pairs.size(); ++i) PutBody(k.pairs[i].second, 10.0f + i, i % 2 == 0);
    StandIns s;
    s.Add(game::kCopyQuadword, [](Context& c) {
      // The copies come before any hiding.
      for (u32 m = 0; m < 4; ++m) {
        EXPECT_EQ(Get8(game::kMarkers3EAF50 + 32 * m + 1), 1u);
      }
      (void)c;
    });
    MemorySnapshot snap({{game::kMarkers3EAF50, 1024}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, k.routine);
    const auto& copies = s.Calls(game::kCopyQuadword);
    ASSERT_EQ(copies.size(), k.pairs.size());
    std::vector<std::pair<u32, u32>> allowed;
    for (size_t i = 0; i < k.pairs.size(); ++i) {
      const auto [m, n] = k.pairs[i];
      EXPECT_EQ(copies[i].Arg(0), game::kMarkers3EAF50 + 32 * m + 16) << i;
      EXPECT_EQ(copies[i].Arg(1), kBodies + 384 * n + 16) << i;
      EXPECT_EQ(copies[i].Ra(), k.routine + 16) << i << ": the copy is one call, repeated for each marker";
      EXPECT_EQ(Get8(game::kMarkers3EAF50 + 32 * m + 1), i % 2 == 0 ? 0u : 1u) << i;
      EXPECT_EQ(Get8(game::kMarkers3EAF50 + 32 * m), 3u) << "the icon kind stays";
    }
    std::string expected;
    for (size_t i = 0; i < k.pairs.size(); i += 2) {
      char line[64];
      std::snprintf(line, sizeof line, "0x%08X: 01 -> 00\n", game::kMarkers3EAF50 + 32 * k.pairs[i].first + 1);
      expected += line;
    }
    EXPECT_EQ(snap.Describe(), expected);
  }
}

// ---- progress flags ----

TEST(ProgressFlags, SetOnceAndCountWhereTheyCount) {
  struct Case {
    const char* name;
    u32 routine;
    u32 flag;
    std::function<void(bool)> condition;  // makes the condition hold (true) or not
    u8 set_to;
    bool counts;
  };
  // Off is 0xfffb, every bit except bit 2, and on is bit 2 alone, so a test of any other bit fails
  // in both directions.
  auto body = [](u32 n) { return [n](bool on) { Put16(kBodies + 384 * n + 2, on ? 0x0004 : 0xfffb); }; };
  // Off is the value 2, which is non-zero but matches none of the values waited for, so the
  // routine has to compare for equality.
  auto byte = [](u32 at, u8 value) { return [at, value](bool on) { Put8(at, on ? value : 2); }; };
  const std::vector<Case> cases = {
      {"outcome 3", 0x0015AFB8, 0x003b8e09, byte(game::kOutcome, 3), 255, true},
      {"body 14", 0x0015AFF8, 0x003b8dfa, body(14), 255, true},
      {"body 7", 0x0015AFF8, 0x003b8e00, body(7), 255, true},
      {"body 4 (set to 1)", 0x0015B070, 0x003b8ce1, body(4), 1, true},
      {"body 8", 0x0015B0B0, 0x003b8e03, body(8), 255, true},
      {"body 0", 0x0015B0F0, 0x003b8e10, body(0), 255, true},
      {"body 1", 0x0015B0F0, 0x003b8e04, body(1), 255, true},
      {"byte 0x2b6a82", 0x0015ACF0, 0x003b8e11, byte(0x002b6a82, 1), 255, false},
      {"byte 0x2b74c2", 0x0015B168, 0x003b8dfc, byte(0x002b74c2, 1), 255, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({k.routine});
    Put32(game::kBodyTableWord, kBodies);
    // Two of the routines watch two bodies each. Zeroing all fifteen halfwords keeps the second
    // condition off, so one call can add only 1 to the counter.
    for (u32 n = 0; n < 15; ++n) Put16(kBodies + 384 * n + 2, 0);
    Put32(game::kProgressCounter, 41);
    const u8 clear = k.set_to == 1 ? 0 : 254;  // 254 is not set for the 255 flags
    Put8(k.flag, clear);
    MemorySnapshot snap({{0x003b8c80, 656}});
    Context ctx = NewGuestContext();

    k.condition(false);
    CallGuest(ctx, k.routine);
    EXPECT_EQ(snap.Describe(), "") << "condition not holding";

    k.condition(true);
    CallGuest(ctx, k.routine);
    EXPECT_EQ(Get8(k.flag), k.set_to);
    EXPECT_EQ(Get32(game::kProgressCounter), k.counts ? 42u : 41u);
    EXPECT_EQ(snap.ChangesOutside({{k.flag, 1}, {game::kProgressCounter, 4}}), "");

    CallGuest(ctx, k.routine);
    EXPECT_EQ(Get32(game::kProgressCounter), k.counts ? 42u : 41u) << "once only";
  }
}

// The conditions are split between the two routines: the first has a clear flag and wrong
// outcomes, the second has a body that meets its condition and a flag that is already non-zero.
// Neither may store or count.
TEST(ProgressFlags, OutcomesOtherThanThreeAndSetFlagsDoNothing) {
  Rows rows({0x0015AFB8, 0x0015B070});
  Put32(game::kBodyTableWord, kBodies);
  Put16(kBodies + 384 * 4 + 2, 0x0004);
  Put32(game::kProgressCounter, 5);
  Put8(0x003b8e09, 0);
  Put8(0x003b8ce1, 255);  // counts as set: non-zero
  Context ctx = NewGuestContext();
  for (u8 outcome : {1, 2, 4, 7}) {
    Put8(game::kOutcome, outcome);
    CallGuest(ctx, 0x0015AFB8);
  }
  CallGuest(ctx, 0x0015B070);
  EXPECT_EQ(Get8(0x003b8e09), 0u);
  EXPECT_EQ(Get8(0x003b8ce1), 255u);
  EXPECT_EQ(Get32(game::kProgressCounter), 5u);
}

}  // namespace

namespace {

// The kind is an unsigned byte: 254 gives 254 - 5 * 50 = 4 and 255 gives 0, where a signed reading
// would start from -2 and -1.
TEST(LockDispatcher, RunsTheRoutineOfTheLockKindModuloFive) {
  constexpr u32 kParams = 0x01000000, kRoutine = 0x00300300;
  struct Case {
    u8 kind;
    u32 slot;  // the table word holding the routine
  };
  for (const Case& k : std::vector<Case>{{0, 0}, {4, 4}, {5, 0}, {7, 2}, {254, 4}, {255, 0}}) {
    SCOPED_TRACE(int{k.kind});
    Rows rows({game::kDispatch});
    // With the other slots zero, a wrong index finds an empty word and makes no call, so the call
    // count below catches it.
    for (u32 i = 0; i < 5; ++i) Put32(0x003c9d80 + 4 * i, 0);
    Put32(0x003c9d80 + 4 * k.slot, kRoutine);
    Put8(kParams + 52, k.kind);
    StandIns s;
    // Both result registers must come back unchanged, including the sign extension of 0x80000001
    // in v0.
    s.Add(kRoutine, StandIns::ReturnsPair(Arg32(0x80000001), 0x22));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x2bb9e0, 0x01000100, 0x01000200, kParams});
    const GuestResult r = CallGuest(ctx, game::kDispatch, Returns::kWordPair);
    ASSERT_EQ(s.Calls(kRoutine).size(), 1u);
    const RecordedCall& call = s.Calls(kRoutine)[0];
    EXPECT_EQ(call.Arg(0), 0x2bb9e0u);
    EXPECT_EQ(call.Arg(1), 0x01000100u);
    EXPECT_EQ(call.Arg(2), 0x01000200u);
    EXPECT_EQ(call.Arg(3), kParams);
    EXPECT_EQ(call.Ra(), game::kDispatch + 16);
    EXPECT_EQ(r.v0, Arg32(0x80000001));
    EXPECT_EQ(r.v1, 0x22u);
  }
}

TEST(LockDispatcher, AnEmptyWordReturnsZeroAndCallsNothing) {
  constexpr u32 kParams = 0x01000000;
  Rows rows({game::kDispatch});
  Put32(0x003c9d80 + 8, 0);
  // Kind 12 gives 12 - 5 * 2 = 2, so slot 2 at table + 8 is read, the word zeroed just above.
  Put8(kParams + 52, 12);
  StandIns s;
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, 0, 0, kParams});
  // The stale value shows that the routine itself puts zero in v0 when it skips the call.
  ctx.gpr[lifted::kV0] = 0x1234;
  const GuestResult r = CallGuest(ctx, game::kDispatch, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_TRUE(CallsAre(s, {}));
}

}  // namespace
