// Tests of the lock-on volley (kind B) slot routines and the slot handler sub-routines
// (generated/guest/lifted_003/001468c8.cpp): the installer, select, put-away, ready and use, the
// volley sequence over a scripted lock-on cursor, one shot, the machine routine and the
// background easing; the state and machine routine setters, the end of the hold routines and the
// mount matrix, position and angles. Expected values from the game's steps.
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

constexpr u32 kMachine = 0x01C80000;
// The slot starts at offset 6624 (0x19E0) and the parameter block at 2224, so both fall inside the
// 0x2200 bytes LaySlot clears. The full slot address, 0x01C819E0, appears byte by byte in the
// setter test.
constexpr u32 kS = kMachine + 6624, kP = kMachine + 2224;

// Zeroes the whole machine area, then points the slot's first word at the parameter block. This
// also wipes step counters, countdown and handler words, so it must run before a case puts its own
// fields.
void LaySlot() {
  Poison(kMachine, 0x2200, 0);
  Put8(kMachine + 2864, 1);
  Put32(kS, kP);
}

TEST(KindB, InstallerSelectPutAwayAndReady) {
  GuestTable table;
  AddGameRow(table, game::kInstallB);
  AddGameRow(table, game::kBSelect);
  AddGameRow(table, game::kBPutAway);
  AddGameRow(table, game::kBReady);
  table.Register();
  LaySlot();
  // Taken after the slot is laid and before the installer runs, so that the comparison below sees
  // the installer's writes alone.
  MemorySnapshot snap({{kMachine, 0x2200}});
  Call(game::kInstallB, {kMachine, kS});
  EXPECT_EQ(Get32(kS + 68), game::kBSelect);
  EXPECT_EQ(Get32(kS + 96), game::kBBackground);
  EXPECT_EQ(Get32(kS + 92), game::kBPutAway);
  EXPECT_EQ(Get32(kS + 84), game::kBReady);
  EXPECT_EQ(Get32(kS + 76), game::kBMachineRoutine);
  EXPECT_EQ(Get32(kS + 72), game::kBUse);
  // The allowed window covers slot offsets 68 to 99: the six words checked above, and also words
  // 80 and 88, whose contents this check leaves open.
  EXPECT_EQ(snap.ChangesOutside({{kS + 68, 32}}), "");

  {
    StandIns s;
    s.Add(game::kSetState14A720);
    s.Add(game::kStartHold);
    s.Add(game::kEndHold);
    s.Add(game::kMotionStart1482E0, StandIns::Returns(0x42));
    // The two motion numbers are single bytes, +14 for select and +15 for put-away. 0xFF is chosen
    // to show the sign: it must reach the motion start as -1, where an unsigned load would pass
    // 255.
    Put8(kP + 14, 0xFF);
    Put8(kP + 15, 3);
    EXPECT_EQ(Call(game::kBSelect, {kMachine, kS}, Returns::kWord).Word(), 0x42);
    EXPECT_EQ(Call(game::kBPutAway, {kMachine, kS}, Returns::kWord).Word(), 1);
    ASSERT_TRUE(CallsAre(s, {game::kSetState14A720, game::kStartHold, game::kMotionStart1482E0, game::kEndHold,
                             game::kMotionStart1482E0}));
    EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), game::kBReady);
    EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Arg(1), Arg32(0xFFFFFFFFu));
    EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[0].Ra(), kReturnSentinel);  // a jump: ra kept
    EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[1].Arg(1), 3u);
    EXPECT_EQ(s.Calls(game::kMotionStart1482E0)[1].Arg(2), 10u);
  }

  // ended and fire are the answers given by the motion query and the trigger, hold is the
  // countdown at kS + 18, and calls is the exact order expected. Lock-on needs both a finished
  // motion and a zero countdown, while the trigger is asked in all three cases.
  struct Case {
    const char* name;
    i32 ended;
    u16 hold;
    i32 fire;
    std::vector<u32> calls;
  } cases[] = {
      {"motion done, no hold: lock-on, fire", 1, 0, 1, {game::kEnded, game::kLockOn, game::kTrigger, 0x00300000}},
      {"motion playing: no lock-on", 0, 0, 0, {game::kEnded, game::kTrigger}},
      {"hold running: no lock-on", 1, 4, 0, {game::kEnded, game::kTrigger}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns r;
    r.Add(game::kEnded, StandIns::Returns(static_cast<u64>(k.ended)));
    r.Add(game::kLockOn);
    r.Add(game::kTrigger, StandIns::Returns(static_cast<u64>(k.fire)));
    r.Add(0x00300000);
    Put32(kS + 72, 0x00300000);
    Put16(kS + 18, k.hold);
    EXPECT_EQ(Call(game::kBReady, {kMachine, kS}, Returns::kWord).Word(), 1);
    ASSERT_EQ(r.Order(), k.calls);
    // The slot is not laid again for these cases, so the 0xFF put at kP + 14 for select is still
    // there, and -1 is the motion expected in the query.
    EXPECT_EQ(r.Calls(game::kEnded)[0].Arg(1), Arg32(0xFFFFFFFFu));
  }
}

// The cursor step decides the outcome. With a target found, use returns 1, sets the countdown to
// 255 and asks for the volley state; with none it returns 0, leaves the countdown at 7 and changes
// no state.
TEST(KindB, UseNeedsALockedTarget) {
  GuestTable table;
  AddGameRow(table, game::kBUse);
  table.Register();
  for (i32 found : {1, 0}) {
    StandIns s;
    s.Add(game::kCursorSetUp);
    s.Add(game::kCursorStep, StandIns::Returns(static_cast<u64>(found)));
    s.Add(game::kSetState14A720);
    LaySlot();
    // A countdown other than 0 and 255, so that both an unwanted clear and an unwanted reload
    // would show in the case without a target.
    Put16(kS + 18, 7);
    EXPECT_EQ(Call(game::kBUse, {kMachine, kS}, Returns::kWord).Word(), found);
    EXPECT_EQ(Get16(kS + 18), found ? 255 : 7);
    // The lock-on cursor is part of the slot, at kS + 52, and is set up from the machine's data at
    // offset 240 before it is stepped.
    EXPECT_EQ(s.Calls(game::kCursorSetUp)[0].Arg(0), kS + 52);
    EXPECT_EQ(s.Calls(game::kCursorSetUp)[0].Arg(1), kMachine + 240);
    EXPECT_EQ(s.Calls(game::kCursorStep)[0].Arg(0), kS + 52);
    ASSERT_EQ(s.Calls(game::kSetState14A720).size(), found ? 1u : 0u);
    if (found) {
      EXPECT_EQ(s.Calls(game::kSetState14A720)[0].Arg(1), game::kBVolleys);
    }
  }
}

// The volley sequence over frames, with a cursor that finds the given targets in turn.
TEST(KindB, VolleySequenceOverFrames) {
  GuestTable table;
  AddGameRow(table, game::kBVolleys);
  table.Register();
  constexpr u32 kEntryA = 0x01D00000, kEntryB = 0x01D00080;
  // One rescan follows each volley, so the rescans list has as many entries as there are volleys
  // and its closing 0 ends the sequence. With a gap of 8 the volleys fall in frames 0 and 8; a gap
  // of 0 still waits for the next frame, giving 0 and 1.
  struct Case {
    const char* name;
    u8 shots, gap;
    std::vector<u32> rescans;  // the entry each rescan finds, 0 = none left
    u32 frames;
    std::vector<u32> volley_frames;  // frames (0-based) with a volley
    u32 want_volleys;
  } cases[] = {
      {"one target once, two shots", 2, 8, {0}, 1, {0}, 1},
      {"two targets, 8 frames apart", 2, 8, {kEntryB, 0}, 9, {0, 8}, 2},
      {"three locks on one target", 1, 3, {kEntryA, kEntryA, 0}, 7, {0, 3, 6}, 3},
      {"gap 0: the next frame", 1, 0, {kEntryA, 0}, 2, {0, 1}, 2},
      {"no shots per volley", 0, 1, {0}, 1, {0}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    size_t scan = 0;
    s.Add(game::kCursorSetUp);
    // Plays the cursor: a found entry is stored at kS + 56, where the volley looks for its target,
    // and an empty scan leaves that word alone. The index is not bounded, so a case must list an
    // answer for every step call.
    s.Add(game::kCursorStep, [&](Context& ctx) {
      const u32 found = k.rescans[scan++];
      if (found) Put32(kS + 56, found);
      ctx.gpr[lifted::kV0] = found ? 1 : 0;
    });
    s.Add(game::kBShot, StandIns::Returns(1));
    s.Add(game::kBMachineRoutine);
    s.Add(game::kLowerLock);
    // Keeps only the setter's store of the state word at +80, which the check after the loop
    // reads. The step counters that the real setter clears stay as the volley routine left them.
    s.Add(game::kSetState14A720, [](Context& ctx) {
      Put32(static_cast<u32>(ctx.gpr[lifted::kA0]) + 80, static_cast<u32>(ctx.gpr[lifted::kA1]));
    });
    LaySlot();
    // The first word of a cursor entry is the target handed to the shot; the entry's own address
    // is what lies in the slot.
    Put32(kEntryA, 0x7A);
    Put32(kEntryB, 0x7B);
    // Offset 7 holds the shots per volley, 9 the frames between volleys and 11 the countdown
    // loaded when the sequence ends.
    Put8(kP + 7, k.shots);
    Put8(kP + 9, k.gap);
    Put8(kP + 11, 12);
    // The first target is already in the cursor, as use would have left it, so the first volley
    // fires without a scan of its own.
    Put32(kS + 56, kEntryA);
    Put32(kS + 80, game::kBVolleys);
    std::vector<u32> volley_frames;
    for (u32 f = 0; f < k.frames; ++f) {
      const size_t before = s.Calls(game::kLowerLock).size();
      Call(game::kBVolleys, {kMachine, kS});
      // The lock is lowered once per volley even when the volley has no shots, which makes its
      // call count the sign of a volley; counting shots would miss the last case.
      if (s.Calls(game::kLowerLock).size() != before) volley_frames.push_back(f);
    }
    EXPECT_EQ(volley_frames, k.volley_frames);
    EXPECT_EQ(Get32(kS + 20), k.want_volleys);
    EXPECT_EQ(Get32(kS + 80), 0x001491C8u);  // ready again
    EXPECT_EQ(Get16(kS + 18), 12);
    ASSERT_EQ(s.Calls(game::kBShot).size(), k.shots * k.want_volleys);
    // The machine routine runs once per volley, not once per shot: two volleys of two shots give
    // four shot calls but two of these. Without a shot it is not run at all.
    EXPECT_EQ(s.Calls(game::kBMachineRoutine).size(), k.shots ? k.want_volleys : 0u);
    for (u32 n = 0; n < s.Calls(game::kBShot).size(); ++n) {
      // The shot index starts again at 0 in each volley. With zero shots the loop body is not
      // entered, so the remainder by zero is never taken.
      EXPECT_EQ(s.Calls(game::kBShot)[n].Arg(2), n % k.shots);
    }
    if (!s.Calls(game::kBShot).empty()) {
      EXPECT_EQ(s.Calls(game::kBShot)[0].Arg(3), 0x7Au);
    }
  }
}

// With five shots allowed, the script accepts the first and refuses the second, so exactly two
// calls are made and the remaining three are dropped. The machine routine still runs because one
// shot went out. With an empty target neither is called, yet in both cases the lock is lowered and
// the volley counted.
TEST(KindB, RefusedShotEndsTheVolleyAndAnEmptyTargetFiresNothing) {
  GuestTable table;
  AddGameRow(table, game::kBVolleys);
  table.Register();
  for (u32 target : {0x7Au, 0u}) {
    StandIns s;
    s.Add(game::kCursorSetUp);
    s.Add(game::kCursorStep, StandIns::Returns(0));
    s.Add(game::kBShot, StandIns::Script({StandIns::Returns(1), StandIns::Returns(0)}));
    s.Add(game::kBMachineRoutine);
    s.Add(game::kLowerLock);
    s.Add(game::kSetState14A720);
    LaySlot();
    Put32(0x01D00000, target);
    Put32(kS + 56, 0x01D00000);
    Put8(kP + 7, 5);
    Call(game::kBVolleys, {kMachine, kS});
    EXPECT_EQ(s.Calls(game::kBShot).size(), target ? 2u : 0u);
    EXPECT_EQ(s.Calls(game::kBMachineRoutine).size(), target ? 1u : 0u);
    ASSERT_EQ(s.Calls(game::kLowerLock).size(), 1u);
    // The lock is lowered on the cursor entry, not on the target value stored in it.
    EXPECT_EQ(s.Calls(game::kLowerLock)[0].Arg(0), 0x01D00000u);
    EXPECT_EQ(Get32(kS + 20), 1u);
  }
}

TEST(KindB, OneShotMachineRoutineAndBackground) {
  GuestTable table;
  AddGameRow(table, game::kBShot);
  AddGameRow(table, game::kBMachineRoutine);
  AddGameRow(table, game::kBBackground);
  table.Register();
  // Payment comes first: when it is refused the routine returns 0 and nothing is spawned.
  for (i32 paid : {1, 0}) {
    StandIns s;
    s.Add(game::kPay, StandIns::Returns(static_cast<u64>(paid)));
    s.Add(game::kSpawnAtMount);
    LaySlot();
    Put8(kMachine, 3);
    Put16(kP + 20, 44);
    EXPECT_EQ(Call(game::kBShot, {kMachine, kS, 2, 0x7A}, Returns::kWord).Word(), paid);
    ASSERT_EQ(s.Calls(game::kSpawnAtMount).size(), paid ? 1u : 0u);
    if (paid) {
      const RecordedCall& sp = s.Calls(game::kSpawnAtMount)[0];
      EXPECT_EQ(sp.Arg(0), 44u);
      EXPECT_EQ(sp.Arg(1), 2u);
      EXPECT_EQ(sp.Arg(2), 3u);
      EXPECT_EQ(sp.Arg(3), kP + 44);
      // Mount records are 80 bytes each from slot offset 112, so mount 2 begins at 112 + 2 x 80 =
      // 272.
      EXPECT_EQ(sp.Arg(4), kS + 112 + 160);
      EXPECT_EQ(sp.Arg(5), 0u);
      EXPECT_EQ(sp.Arg(6), 0x7Au);
    }
  }
  {
    StandIns s;
    s.Add(0x00300000, StandIns::Returns(0x5151));
    LaySlot();
    // A zero word at machine offset 3412 means no machine routine: the result is 0 and nothing is
    // called. Once an address is there, it is called with machine and slot, and its result is
    // passed on.
    EXPECT_EQ(Call(game::kBMachineRoutine, {kMachine, kS}, Returns::kWord).Word(), 0);
    ASSERT_TRUE(CallsAre(s, {}));
    Put32(kMachine + 3412, 0x00300000);
    EXPECT_EQ(Call(game::kBMachineRoutine, {kMachine, kS}, Returns::kWord).Word(), 0x5151);
    EXPECT_EQ(s.Calls(0x00300000)[0].Arg(0), kMachine);
    EXPECT_EQ(s.Calls(0x00300000)[0].Arg(1), kS);
  }
  constexpr u32 kFirst = 0x01D00000, kSecond = 0x01D01000, kParts1 = 0x01D10000, kParts2 = 0x01D20000;
  // Only selector 5 eases anything, and the second model may be absent: the three cases give two
  // models, one and none.
  for (auto [selector, second] : {std::pair<u8, u32>{5, kSecond}, {5, 0}, {2, kSecond}}) {
    StandIns s;
    s.Add(game::kEase);
    s.Add(game::kWalk);
    LaySlot();
    Put8(kP + 5, selector);
    Put32(kS + 4, kFirst);
    Put32(kS + 8, second);
    Put32(kFirst + 160, kParts1);
    Put32(kSecond + 160, kParts2);
    // Cleared beforehand, so that the 1 expected at parts + 184 must come from the routine.
    Put8(kParts1 + 184, 0);
    Put8(kParts2 + 184, 0);
    Call(game::kBBackground, {kMachine, kS});
    const u32 models = selector != 5 ? 0 : (second ? 2 : 1);
    ASSERT_EQ(s.Calls(game::kEase).size(), 3 * models);
    ASSERT_EQ(s.Calls(game::kWalk).size(), models);
    for (u32 m = 0; m < models; ++m) {
      const u32 parts = m == 0 ? kParts1 : kParts2;
      EXPECT_EQ(Get8(parts + 184), 1);
      for (u32 a = 0; a < 3; ++a) {
        // Three consecutive floats at +144, +148 and +152 are eased toward 0 before the walk for
        // that model; the model's matrix at +64 is the walk's second argument.
        EXPECT_EQ(s.Calls(game::kEase)[3 * m + a].Arg(0), parts + 144 + 4 * a);
        EXPECT_EQ(s.Calls(game::kEase)[3 * m + a].fpr[0], 0u);
        EXPECT_EQ(s.Calls(game::kEase)[3 * m + a].fpr[1], Bits(10.0f));
      }
      EXPECT_EQ(s.Calls(game::kWalk)[m].Arg(0), parts);
      EXPECT_EQ(s.Calls(game::kWalk)[m].Arg(1), (m == 0 ? kFirst : kSecond) + 64);
    }
  }
}

TEST(HandlerSubroutines, StateAndMachineRoutineSetters) {
  GuestTable table;
  AddGameRow(table, game::kSetState14A720);
  AddGameRow(table, game::kSetRoutine);
  table.Register();
  // A non-zero fill makes the two halfword clears at +14 and +16 visible; over zeroed memory they
  // could not be told from no write.
  Poison(kS, 512, 0xEE);
  MemorySnapshot snap({{kS, 512}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kS, 0x1491C8});
  // A value is planted in the return register to show that the setter leaves it alone, so a caller
  // may keep a result there across the call.
  ctx.gpr[lifted::kV0] = 0x1234;
  EXPECT_EQ(CallGuest(ctx, game::kSetState14A720, Returns::kWord).v0, 0x1234u);
  EXPECT_EQ(Get32(kS + 80), 0x1491C8u);
  EXPECT_EQ(Get16(kS + 14), 0);
  EXPECT_EQ(Get16(kS + 16), 0);
  EXPECT_EQ(snap.ChangesOutside({{kS + 14, 4}, {kS + 80, 4}}), "");
  const u32 r = kMachine + 3472;
  Poison(r, 16, 0xEE);
  Call(game::kSetRoutine, {r, 0x14A940, kS});
  // The record is a cleared word, the slot address, then the routine address, in little-endian
  // order: 0x01C819E0 is stored as E0 19 C8 01. The last four bytes keep the fill, so the setter
  // writes 12 bytes.
  EXPECT_EQ(GetBytes(r, 16),
            (std::vector<u8>{0, 0, 0, 0, 0xE0, 0x19, 0xC8, 0x01, 0x40, 0xA9, 0x14, 0, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST(HandlerSubroutines, EndHoldHandsThePartsBackAndStartsTheLeaving) {
  GuestTable table;
  AddGameRow(table, game::kEndHold);
  table.Register();
  // A selector of 0 stops everything, even in mode 6. Otherwise the groups 2, 4 and 8 are handed
  // back in that order, except that 8 is held back when the byte at machine offset 25 is 1; the
  // value 2 does not hold it back.
  struct Case {
    const char* name;
    u8 selector, mode, flag25;
    std::vector<u32> masks;
    bool leaving;
  } cases[] = {{"plain", 1, 0, 0, {2, 4, 8}, false}, {"own part action keeps 8", 3, 0, 1, {2, 4}, false},
               {"mode 6 leaves", 2, 6, 2, {2, 4, 8}, true}, {"no hold routine", 0, 6, 0, {}, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kHandBack);
    s.Add(game::kSetRoutine);
    s.Add(game::kHoldParts);
    LaySlot();
    Put8(kP + 5, k.selector);
    Put8(kP + 6, k.mode);
    Put8(kMachine + 25, k.flag25);
    Call(game::kEndHold, {kMachine, kS});
    const auto& backs = s.Calls(game::kHandBack);
    ASSERT_EQ(backs.size(), k.masks.size());
    for (u32 i = 0; i < backs.size(); ++i) {
      EXPECT_EQ(backs[i].Arg(0), kMachine);
      EXPECT_EQ(backs[i].Arg(1), 1u);
      EXPECT_EQ(backs[i].Arg(2), k.masks[i]);
      EXPECT_EQ(backs[i].Arg(3), 60u);
    }
    const auto& sets = s.Calls(game::kSetRoutine);
    ASSERT_EQ(sets.size(), k.selector ? (k.leaving ? 2u : 1u) : 0u);
    if (k.selector) {
      // The hold routine's record at 3472 is emptied before the leaving routine is put into the
      // separate record at 3440, so the order of the two calls matters here.
      EXPECT_EQ(sets[0].Arg(0), kMachine + 3472);
      EXPECT_EQ(sets[0].Arg(1), 0u);
      EXPECT_EQ(sets[0].Arg(2), 0u);
    }
    if (k.leaving) {
      EXPECT_EQ(s.Calls(game::kHoldParts)[0].Arg(1), 32u);
      EXPECT_EQ(s.Calls(game::kHoldParts)[0].Arg(2), 30u);
      EXPECT_EQ(sets[1].Arg(0), kMachine + 3440);
      EXPECT_EQ(sets[1].Arg(1), game::kLeaving);
      EXPECT_EQ(sets[1].Arg(2), kS);
    } else {
      EXPECT_EQ(s.Calls(game::kHoldParts).size(), 0u);
    }
  }
}

TEST(HandlerSubroutines, MountMatrixPositionAndAnglesForValidAndInvalidIndices) {
  GuestTable table;
  AddGameRow(table, game::kMountMatrix);
  AddGameRow(table, game::kMountPos);
  AddGameRow(table, game::kMountAngles);
  table.Register();
  constexpr u32 kModel = 0x01D00000, kParent = 0x01D00400, kOut = 0x01D00800, kOut2 = 0x01D00900;
  LaySlot();
  Put32(kS + 4, kModel);
  // The slot holds two mounts, so index 1 is the last valid one, 2 tests the boundary and 3 lies
  // beyond it.
  Put16(kS + 12, 2);
  // A mount record is a 64-byte local matrix followed by a pointer to its parent matrix, which
  // puts the pointer of mount 1 at 112 + 80 + 64.
  Put32(kS + 112 + 80 + 64, kParent);
  for (i32 i : {1, 2, 3}) {
    StandIns s;
    s.Add(game::kProduct);
    s.Add(game::kMatrixCopy);
    s.Add(game::kTransform);
    const bool valid = i < 2;
    EXPECT_EQ(Call(game::kMountMatrix, {kOut, kS, static_cast<u32>(i)}, Returns::kWord).Word(), valid ? 1 : 0);
    if (valid) {
      ASSERT_EQ(s.Calls(game::kProduct).size(), 1u);
      EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(0), kOut);
      EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(1), kParent);
      EXPECT_EQ(s.Calls(game::kProduct)[0].Arg(2), kS + 112 + 80);
    } else {
      ASSERT_EQ(s.Calls(game::kMatrixCopy).size(), 1u);
      // For a bad index the model's own matrix is copied instead and 0 is returned, so the caller
      // still gets a usable matrix.
      EXPECT_EQ(s.Calls(game::kMatrixCopy)[0].Arg(1), kModel + 64);
    }
    Poison(kOut, 16, 0xEE);
    EXPECT_EQ(Call(game::kMountPos, {kOut, kS, static_cast<u32>(i), 0x99}, Returns::kWord).Word(), valid ? 1 : 0);
    if (valid) {
      ASSERT_EQ(s.Calls(game::kTransform).size(), 1u);
      EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(1), kParent);
      // Only the translation row of the local matrix, 48 bytes in, goes through the parent; no
      // full product is needed for a position.
      EXPECT_EQ(s.Calls(game::kTransform)[0].Arg(2), kS + 112 + 80 + 48);
    } else {
      // A bad index gives the point (0, 0, 0, 1); the bytes 00 00 80 3F are 1.0f. The fill before
      // the call proves that all 16 bytes are written.
      EXPECT_EQ(GetBytes(kOut, 16), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F}));
    }
  }
  // The flag matters only when the mount is invalid: 1 writes the rest value to both outputs, 0
  // leaves them untouched.
  struct Case {
    i32 valid;
    u32 flag;
  } cases[] = {{1, 0}, {0, 1}, {0, 0}};
  for (const Case& k : cases) {
    StandIns s;
    u32 buffer = 0;
    // Notes where the routine keeps its temporary matrix, since the later copies can only be
    // checked relative to that address.
    s.Add(game::kMountMatrix, [&](Context& ctx) {
      buffer = static_cast<u32>(ctx.gpr[lifted::kA0]);
      ctx.gpr[lifted::kV0] = static_cast<u64>(k.valid);
    });
    s.Add(game::kCopyQuadword);
    s.Add(game::kMatrixAngles);
    Poison(kOut, 16, 0xEE);
    Poison(kOut2, 16, 0xEE);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kOut, kOut2, kS, 1, k.flag});
    EXPECT_EQ(CallGuest(ctx, game::kMountAngles, Returns::kWord).Word(), k.valid);
    EXPECT_EQ(s.Calls(game::kMountMatrix)[0].Arg(1), kS);
    EXPECT_EQ(s.Calls(game::kMountMatrix)[0].Arg(2), 1u);
    // The temporary matrix must start on a 16-byte boundary because its rows are moved as
    // quadwords.
    EXPECT_EQ(buffer % 16, 0u);
    if (k.valid) {
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(0), kOut);
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Arg(1), buffer + 48);
      EXPECT_EQ(s.Calls(game::kMatrixAngles)[0].Arg(0), kOut2);
      EXPECT_EQ(s.Calls(game::kMatrixAngles)[0].Arg(1), buffer);
    } else {
      const std::vector<u8> rest = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F};
      const std::vector<u8> kept(16, 0xEE);
      EXPECT_EQ(GetBytes(kOut, 16), k.flag ? rest : kept);
      EXPECT_EQ(GetBytes(kOut2, 16), k.flag ? rest : kept);
    }
  }
}

}  // namespace
