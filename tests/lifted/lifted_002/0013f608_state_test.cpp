// Tests of the machine's action state machine and its event-script triggers
// (generated/guest/lifted_002/0013f608.cpp): entering a state with the old entry's exit routine,
// the action step's routine word, step and frame-counter rule frame by frame, the direction code,
// the choice of one transition routine from the held and newly pressed buttons, and the two
// script triggers, with recording stand-ins at the routine words of a fixture state table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

// Drives the state machine through a small table of states built in guest memory. An entry is 40
// bytes and carries a code, a routine, an exit routine and seven transition words; entering a
// state copies the first two into the machine and points +3432 at the entry. A step runs the
// routine word at +3400, decides whether to count the frame, then lets the entry at +3432 pick a
// transition. PutMachine has to run before a test writes its own fields, since it resets the entry
// pointer to entry 0.
constexpr u32 kDirection = 0x0013FA68;
constexpr u32 kM = game::kMachine0;
constexpr u32 kTable = 0x01C10000, kParts = 0x01C20000;
// Routine words of the fixture table.
constexpr u32 kR0 = 0x00271000, kR1 = 0x00271100, kExit0 = 0x00271200, kExit1 = 0x00271300;
// These six stand for transition words 0 to 4 and word 6 of an entry, in that order. Word 5 has no
// routine here, because the tests use it as a plain nonzero permission.
constexpr u32 kOnMove = 0x00272000, kOnTurn = 0x00272100, kOnMask5Free = 0x00272200, kOnMask5 = 0x00272300;
constexpr u32 kOnMask7 = 0x00272400, kOnIdle = 0x00272500;

// Masks 0, 1, 8, 9 (movement), 2, 3 (turn), 5 and 7.
constexpr u16 kM0 = 0x1, kM1 = 0x2, kM2 = 0x4, kM3 = 0x8, kM5 = 0x20, kM7 = 0x80, kM8 = 0x100, kM9 = 0x200;

// The list needs at least seven words, since the loop reads that many without checking the size.
// They fill +12 to +39, the rest of the 40 bytes. The 0xEEEE after the code is filler: a copy
// wider than 16 bits would carry it to machine +16, which the entry test does not allow to change.
void PutEntry(u32 n, u16 code, u32 routine, u32 exit, std::vector<u32> transitions = {0, 0, 0, 0, 0, 0, 0}) {
  const u32 e = kTable + 40 * n;
  Put16(e, code);
  Put16(e + 2, 0xEEEE);
  Put32(e + 4, routine);
  Put32(e + 8, exit);
  for (u32 i = 0; i < 7; ++i) Put32(e + 12 + 4 * i, transitions[i]);
}

// Mask j is the single bit 1 << j, so mask 5 is 0x20 and mask 9 is 0x200, and a held or pressed
// word can combine masks without overlap. The state number at +12 and the routine word at +3400
// are not written here; a test that depends on them sets them itself.
void PutMachine() {
  Put32(game::kCurrentMachine, kM);
  Put32(kM + 3436, kTable);
  Put32(kM + 3432, kTable);
  Put32(kM + 3144, kParts);
  Put32(kM + 3140, game::kMachines);
  const u16 masks[14] = {kM0, kM1, kM2, kM3, 0x10, kM5, 0x40, kM7, kM8, kM9, 0x400, 0x800, 0x1000, 0x2000};
  for (u32 j = 0; j < 14; ++j) Put16(kM + 1840 + 2 * j, masks[j]);
}

struct Fields {
  u32 state, code, routine, entry, step, phase, frames;
};
// The widths matter: step and phase are neighbouring halfwords at +3296 and +3298, and the frame
// counter is a full word at +3300.
Fields Read() {
  return {Get16(kM + 12), Get16(kM + 14), Get32(kM + 3400), Get32(kM + 3432),
          Get16(kM + 3296), Get16(kM + 3298), Get32(kM + 3300)};
}

// A stand-in behaviour that enters state n from inside a routine.
StandIns::Behaviour Enters(u32 n, u32 ra) {
  // The state number and return address are captured by value because the behaviour runs long
  // after this function has returned. It sets a0, a1 and ra as a guest call would, then dispatches
  // the real entry routine, so a nested entry takes the same path as an outer one.
  return [n, ra](Context& c) {
    c.gpr[lifted::kA0] = kM;
    c.gpr[lifted::kA1] = n;
    c.gpr[lifted::kRa] = ra;
    zo2zori::Dispatch(c, game::kEnterState);
  };
}

// The exit routine has to see the machine as the old state left it, so the counters are cleared
// and the new entry copied only after it returns. It also receives the number of the state to
// come. The result is the address of the new entry: state 3 gives kTable + 120.
TEST(ActionStates, EnteringAStateRunsTheOldExitRoutineThenCopiesTheNewEntry) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u32 from, to;
    u32 exit;  // of the entry being left
  } cases[] = {
      {"a new state", 0, 3, kExit0},
      {"the same state again", 3, 3, kExit1},
      {"no exit routine", 1, 2, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutMachine();
    PutEntry(k.from, 0x1234, kR0, k.exit);
    // When a state enters itself, the second PutEntry overwrites the first, so it has to repeat
    // the exit word or the case would lose the routine it checks.
    if (k.to != k.from) {
      PutEntry(k.to, 0x0041, kR1, 0);
    } else {
      PutEntry(k.to, 0x0041, kR1, k.exit);
    }
    Put16(kM + 12, k.from);
    Put32(kM + 3432, kTable + 40 * k.from);
    Put32(kM + 3400, 0xAAAA0000);
    Put16(kM + 3296, 7);
    Put16(kM + 3298, 8);
    Put32(kM + 3300, 9);
    StandIns s;
    if (k.exit != 0) {
      s.Add(k.exit);
      // The two windows are copied at the moment of the call. Reading the machine afterwards would
      // show only cleared counters and the new state.
      s.Capture(k.exit, {StandIns::At(kM + 3296, 8), StandIns::At(kM + 12, 4)});
    }
    MemorySnapshot snap({{kM, kMachineSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM, k.to});
    const GuestResult r = CallGuest(ctx, game::kEnterState, Returns::kWord);
    if (k.exit != 0) {
      ASSERT_EQ(s.Calls(k.exit).size(), 1u);
      const RecordedCall& call = s.Calls(k.exit)[0];
      EXPECT_EQ(call.Arg(0), kM);
      EXPECT_EQ(call.Arg(1), k.to);
      // The bytes are little-endian: step 7 and phase 8 as halfwords, then frame count 9 as a
      // word.
      EXPECT_EQ(call.windows[0], (std::vector<u8>{7, 0, 8, 0, 9, 0, 0, 0})) << "counters of the old state";
      EXPECT_EQ(call.windows[1][0], k.from);
    } else {
      EXPECT_TRUE(s.Order().empty());
    }
    const Fields f = Read();
    EXPECT_EQ(f.state, k.to);
    EXPECT_EQ(f.code, 0x41u);
    EXPECT_EQ(f.routine, kR1);
    EXPECT_EQ(f.entry, kTable + 40 * k.to);
    EXPECT_EQ(f.step + f.phase + f.frames, 0u);
    EXPECT_EQ(static_cast<u32>(r.Word()), kTable + 40 * k.to);
    EXPECT_EQ(snap.ChangesOutside({{kM + 12, 4}, {kM + 3296, 8}, {kM + 3400, 4}, {kM + 3432, 4}}), "");
  }
}

// The entry pointer moves only after the exit routine returns, so the nested entry into state 4
// still finds entry 0 and calls kExit0 a second time. The script's empty second behaviour ends
// that recursion. State 4 is then written in full, and the outer call overwrites it with state 6.
TEST(ActionStates, AnExitRoutineThatEntersAStateIsOverriddenByTheOuterEntry) {
  UseGameFunctions();
  PutMachine();
  PutEntry(0, 1, kR0, kExit0);
  PutEntry(4, 4, kR1, 0);
  PutEntry(6, 6, kR0, 0);
  StandIns s;
  // The inner entry runs the same exit routine again (the entry is still 0's); it enters once.
  s.Add(kExit0, StandIns::Script({Enters(4, 0x00271208), [](Context&) {}}));
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM, 6});
  CallGuest(ctx, game::kEnterState, Returns::kWord);
  const Fields f = Read();
  EXPECT_EQ(f.state, 6u);
  EXPECT_EQ(f.entry, kTable + 240);
  EXPECT_EQ(f.code, 6u);
  EXPECT_EQ(f.routine, kR0);
}

// The step compares the routine word and the step halfword before and after the routine, and adds
// a frame only if both are the same. The comparison is by value, so the last row re-enters state 2
// with the same kR0 and step 0: entry clears the count, and the step then raises it to 1. The
// machine is set up once and carries over from row to row.
TEST(ActionStates, TheStepCountsFramesOnlyWhileRoutineAndStepStay) {
  UseGameFunctions();
  PutMachine();
  PutEntry(0, 0x10, kR0, 0);
  PutEntry(1, 0x11, kR1, 0);
  PutEntry(2, 0x12, kR0, 0);
  Put16(kM + 12, 0);
  Put32(kM + 3400, kR0);
  StandIns s;
  auto nothing = [](Context&) {};
  auto set_step = [](Context&) { Put16(kM + 3296, 5); };
  auto set_phase = [](Context&) { Put16(kM + 3298, 9); };
  // One behaviour is used per call. kR0 runs in frames 1 to 5 and again in frame 8, and kR1 runs
  // in frames 6 and 7, which matches the six and two behaviours; a new row needs a new behaviour
  // in the right script.
  s.Add(kR0, StandIns::Script({nothing, nothing, set_step, set_phase, Enters(1, 0x00271008), Enters(2, 0x00271008)}));
  s.Add(kR1, StandIns::Script({nothing, Enters(2, 0x00271108)}));
  struct Frame {
    u32 routine_run;
    u32 state, routine, step, phase, frames;
  } frames[] = {
      // clang-format off
      {kR0, 0, kR0, 0, 0, 1},  // nothing changed
      {kR0, 0, kR0, 0, 0, 2},
      {kR0, 0, kR0, 5, 0, 2},  // action_step changed: not counted
      {kR0, 0, kR0, 5, 9, 3},  // the phase is not compared
      {kR0, 1, kR1, 0, 0, 0},  // a state with another routine entered
      {kR1, 1, kR1, 0, 0, 1},
      {kR1, 2, kR0, 0, 0, 0},
      {kR0, 2, kR0, 0, 0, 1},  // the same routine and step entered again: the entry's 0, then counted
      // clang-format on
  };
  u32 n = 0;
  for (const Frame& want : frames) {
    SCOPED_TRACE("frame " + std::to_string(++n));
    // The recordings pile up over the frames, so the counts from before the step are needed to
    // tell what this one frame called.
    const size_t r0 = s.Calls(kR0).size(), r1 = s.Calls(kR1).size();
    // Cleared before each step, so that the 1 read at the end can only come from that step.
    Put8(kM + 3309, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    CallGuest(ctx, game::kStates);
    EXPECT_EQ(s.Calls(kR0).size() - r0, want.routine_run == kR0 ? 1u : 0u);
    EXPECT_EQ(s.Calls(kR1).size() - r1, want.routine_run == kR1 ? 1u : 0u);
    const RecordedCall& call = s.Calls(want.routine_run).back();
    EXPECT_EQ(call.Arg(0), kM);
    EXPECT_EQ(call.Arg(1), 8u) << "no button held: direction code 8";
    const Fields f = Read();
    EXPECT_EQ(f.state, want.state);
    EXPECT_EQ(f.routine, want.routine);
    EXPECT_EQ(f.step, want.step);
    EXPECT_EQ(f.phase, want.phase);
    EXPECT_EQ(f.frames, want.frames);
    EXPECT_EQ(Get8(kM + 3309), 1u) << "transition_enable set by the step";
  }
}

// The transition is looked up after the routine has run, through the entry pointer as it then
// stands. kR0 moves to state 1, so kIdle1 is called and kIdle0 is not. The routine word has
// changed as well, so that frame is not counted; the second step leaves it alone and gives 1.
TEST(ActionStates, ARoutineThatEntersAStateHasTheNewEntryChooseTheTransition) {
  UseGameFunctions();
  constexpr u32 kIdle0 = 0x00272600, kIdle1 = 0x00272700;
  PutMachine();
  PutEntry(0, 0, kR0, 0, {0, 0, 0, 0, 0, 0, kIdle0});
  PutEntry(1, 0, kR1, 0, {0, 0, 0, 0, 0, 0, kIdle1});
  Put32(kM + 3400, kR0);
  StandIns s;
  s.Add(kR0, Enters(1, 0x00271008));
  for (u32 a : {kR1, kIdle0, kIdle1}) s.Add(a);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM});
  CallGuest(ctx, game::kStates);
  EXPECT_TRUE(CallsAre(s, {kR0, kIdle1})) << "the new state's routine first runs in the next step";
  EXPECT_EQ(Get32(kM + 3300), 0u);
  ctx = NewGuestContext();
  SetArgs(ctx, {kM});
  CallGuest(ctx, game::kStates);
  EXPECT_TRUE(CallsAre(s, {kR0, kIdle1, kR1, kIdle1}));
  EXPECT_EQ(Get32(kM + 3300), 1u);
}

// A routine word of 0 skips the call but nothing else. The routine and step count as unchanged, so
// the frame counter still goes from 0 to 1.
TEST(ActionStates, AStepWithoutARoutineStillRunsTheTransitions) {
  UseGameFunctions();
  PutMachine();
  PutEntry(0, 0, 0, 0, {0, 0, 0, 0, 0, 0, kOnIdle});
  StandIns s;
  s.Add(kOnIdle);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kM});
  CallGuest(ctx, game::kStates);
  ASSERT_TRUE(CallsAre(s, {kOnIdle}));
  EXPECT_EQ(s.Calls(kOnIdle)[0].Arg(0), kM);
  EXPECT_EQ(Get32(kM + 3300), 1u);
}

// Mask 0 starts a group at 0 and mask 1 a group at 5; within a group mask 8 adds 1 and mask 9 adds
// 2, so masks 1 and 9 give 7. Without masks 0 and 1, masks 8 and 9 give 3 and 4, and none of the
// four gives 8. If opposing masks are held, mask 0 wins over 1 and mask 8 over 9.
TEST(ActionStates, DirectionCodeOfTheHeldMovementMasks) {
  UseGameFunctions();
  struct Case {
    u16 held;
    i32 code;
  } cases[] = {
      // clang-format off
      {kM0, 0}, {kM0 | kM8, 1}, {kM0 | kM9, 2}, {kM8, 3}, {kM9, 4}, {kM1, 5}, {kM1 | kM8, 6}, {kM1 | kM9, 7},
      {0, 8}, {kM2 | kM3 | kM5, 8}, {kM0 | kM1, 0}, {kM8 | kM9, 3}, {kM0 | kM1 | kM8 | kM9, 1}, {kM1 | kM8 | kM9, 6},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.held);
    PutMachine();
    Put16(kM + 180, k.held);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    EXPECT_EQ(CallGuest(ctx, kDirection, Returns::kWord).Word(), k.code);
  }
}

// The rows fix an order of choice: a new press of mask 7, held mask 5 through word 2, movement,
// mask 5 through word 3, turn, idle. A word of 0 or a failed condition passes the choice on. The
// mask 7 press needs energy above the threshold, so 50 against 40 passes and 40 does not; state
// 14, a cooldown or a lock also stops it. Kind 2 is the exception that makes two calls, as the
// part action does not end the search.
TEST(ActionStates, OneTransitionRoutineFromTheButtons) {
  UseGameFunctions();
  // The 1 in word 5 is only tested for being nonzero. It lets kind 2 start the part action, and a
  // 0 there forbids it.
  const std::vector<u32> all = {kOnMove, kOnTurn, kOnMask5Free, kOnMask5, kOnMask7, 1, kOnIdle};
  struct Case {
    const char* name;
    u16 held, pressed;
    std::vector<u32> words;  // the entry's seven transition words
    u8 kind;                 // mask7_kind
    u16 state, flags, cooldown;
    i16 lock;
    i32 energy;
    u8 part13;  // motion-channel byte of body part 13
    u8 enable;  // transition_enable after the routine
    std::vector<u32> calls;
  } cases[] = {
      // clang-format off
      {"mask 5 with free energy first", kM5 | kM0, 0, all, 0, 0, 0, 0, 0, 50, 0, 1, {kOnMask5Free}},
      {"free energy blocked by flag 4", kM5 | kM0, 0, all, 0, 0, 0x4, 0, 0, 50, 0, 1, {kOnMove}},
      {"free energy blocked by the lock", kM5, 0, all, 0, 0, 0, 0, 1, 50, 0, 1, {kOnMask5}},
      {"movement before mask 5", kM5 | kM9, 0, {kOnMove, kOnTurn, 0, kOnMask5, 0, 0, kOnIdle}, 0, 0, 0, 0, 0, 50, 0, 1,
       {kOnMove}},
      {"mask 5", kM5 | kM2, 0, {kOnMove, kOnTurn, 0, kOnMask5, 0, 0, kOnIdle}, 0, 0, 0, 0, 0, 50, 0, 1, {kOnMask5}},
      {"turn", kM3, 0, all, 0, 0, 0, 0, 0, 50, 0, 1, {kOnTurn}},
      {"idle", 0, 0, all, 0, 0, 0, 0, 0, 50, 0, 1, {kOnIdle}},
      {"no idle routine", 0, 0, {kOnMove, 0, 0, 0, 0, 0, 0}, 0, 0, 0, 0, 0, 50, 0, 1, {}},
      {"mask 7 pressed", kM0, kM7, all, 1, 0, 0, 0, 0, 50, 0, 1, {kOnMask7}},
      {"mask 7 at the energy threshold", kM0, kM7, all, 0, 0, 0, 0, 0, 40, 0, 1, {kOnMove}},
      {"mask 7 in state 14", 0, kM7, all, 0, 14, 0, 0, 0, 50, 0, 1, {kOnIdle}},
      {"mask 7 cooling down", 0, kM7, all, 0, 0, 0, 1, 0, 50, 0, 1, {kOnIdle}},
      {"mask 7 blocked by the lock", 0, kM7, all, 0, 0, 0, 0, 2, 50, 0, 1, {kOnIdle}},
      {"mask 7 of kind 2 starts the part action", 0, kM7, all, 2, 0, 0, 0, 0, 50, 0, 1, {game::kPartAction, kOnIdle}},
      {"kind 2 with part 13 on channel 64", 0, kM7, all, 2, 0, 0, 0, 0, 50, 64, 1, {kOnIdle}},
      {"kind 2 not allowed by the entry", 0, kM7, {0, 0, 0, 0, 0, 0, kOnIdle}, 2, 0, 0, 0, 0, 50, 0, 1, {kOnIdle}},
      {"kind 3", 0, kM7, all, 3, 0, 0, 0, 0, 50, 0, 1, {kOnIdle}},
      {"transitions suppressed", kM0, kM7, all, 0, 0, 0, 0, 0, 50, 0, 0, {}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutMachine();
    PutEntry(0, 0, 0, 0, k.words);
    Put16(kM + 180, k.held);
    Put16(kM + 184, k.pressed);
    Put8(kM + 2866, k.kind);
    Put16(kM + 2194, 1);
    Put16(kM + 12, k.state);
    Put16(kM + 16, k.flags);
    Put16(kM + 3202, k.cooldown);
    Put16(kM + 234, static_cast<u16>(k.lock));
    Put32(kM + 8, static_cast<u32>(k.energy));
    Put32(kM + 2916, 40);
    // Body parts are 256 bytes apart, so this is byte 186 of part 13. The value 64 there keeps
    // kind 2 from starting the part action.
    Put8(kParts + 13 * 256 + 186, k.part13);
    Put8(kM + 3309, k.enable);
    StandIns s;
    for (u32 w : {kOnMove, kOnTurn, kOnMask5Free, kOnMask5, kOnMask7, kOnIdle, game::kPartAction}) s.Add(w);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    CallGuest(ctx, game::kTransition13F9D8);
    auto got = s.Order();
    // The whole order is compared, so an extra transition fails the case just as a wrong one does.
    EXPECT_EQ(got, k.calls);
    for (u32 w : got) {
      EXPECT_EQ(s.Calls(w)[0].Arg(0), kM);
    }
    if (!s.Calls(game::kPartAction).empty()) {
      const RecordedCall& call = s.Calls(game::kPartAction)[0];
      EXPECT_EQ(call.Arg(1), kM);
      EXPECT_EQ(call.Arg(2), kTable);
    }
  }
}

// A script that starts on the press uses the press up: kOnMask7 is not called, and the choice goes
// on to the idle word as if nothing had been pressed. The script id comes from +100 of the block
// that the record's word at +188 points to.
TEST(ActionStates, AMask7PressThatStartsAScriptLeavesTheHeldTransition) {
  UseGameFunctions();
  constexpr u32 kRecord = 0x01C30000, kBlock = 0x01C31000;
  for (u8 enable : {u8{1}, u8{0}}) {
    SCOPED_TRACE(enable);
    PutMachine();
    PutEntry(0, 0, 0, 0, {0, 0, 0, 0, kOnMask7, 0, kOnIdle});
    Put16(kM + 184, kM7);
    Put32(kM + 8, 50);
    Put16(kM + 2194, 1);
    Put32(kM + 3148, kRecord);
    Put32(kRecord + 188, kBlock);
    Put16(kBlock + 100, 0x0123);
    Put8(kM + 3309, enable);
    StandIns s;
    s.Add(game::kScriptStart, StandIns::Returns(1));
    s.Add(kOnMask7);
    s.Add(kOnIdle);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    CallGuest(ctx, game::kTransition13F9D8);
    if (enable != 0) {
      ASSERT_TRUE(CallsAre(s, {game::kScriptStart, kOnIdle}));
    } else {
      ASSERT_TRUE(CallsAre(s, {game::kScriptStart})) << "the trigger runs while transitions are off";
    }
    EXPECT_EQ(s.Calls(game::kScriptStart)[0].Arg(0), 0x123u);
    EXPECT_EQ(s.Calls(game::kScriptStart)[0].Arg(1), kRecord);
  }
}

// Both routines find a record, follow its word at +188 to a block and start the script whose id is
// there, but they report differently. The stood-on routine returns the id even when the start
// gives -1. The press routine turns -1 into 0, yet still returns the id when the start gives 0. An
// id of 0, index 0xffff, a null record or state 16 ends the routine before a start is tried.
TEST(ScriptTriggers, StartTheRecordScriptsAndReportTheirIds) {
  UseGameFunctions();
  constexpr u32 kStage = 0x01C40000, kBlock = 0x01C50000;
  struct Case {
    const char* name;
    u32 routine;
    u16 index;      // body +280
    u32 record;     // script_record
    u16 state;
    i16 id;
    i64 started;    // what the script start returns
    i32 want;
    bool calls;
  } cases[] = {
      {"stage record script", game::kStoodOnScript, 2, 0, 0, 77, 1, 77, true},
      {"stage script already running still reports its id", game::kStoodOnScript, 2, 0, 0, 77, -1, 77, true},
      {"no stage record", game::kStoodOnScript, 0xffff, 0, 0, 77, 1, 0, false},
      {"stage script 0", game::kStoodOnScript, 2, 0, 0, 0, 1, 0, false},
      {"press script", game::kScriptOnPress, 0, kStage + 384, 0, -3, 1, -3, true},
      {"press script already running", game::kScriptOnPress, 0, kStage + 384, 0, 5, -1, 0, true},
      {"all script slots busy", game::kScriptOnPress, 0, kStage + 384, 0, 5, 0, 5, true},
      {"no script record", game::kScriptOnPress, 0, 0, 0, 5, 1, 0, false},
      {"state 16", game::kScriptOnPress, 0, kStage + 384, 16, 5, 1, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutMachine();
    Put32(game::kObjectTableWord, kStage);
    Put16(game::kMachines + 280, k.index);
    Put32(kM + 3148, k.record);
    Put16(kM + 12, k.state);
    // The stood-on routine computes its record from the object table, 384 bytes per index, so
    // index 2 lies at kStage + 768. The press routine takes the pointer at machine +3148 as it is.
    const u32 record = k.routine == game::kStoodOnScript ? kStage + 384 * 2 : k.record;
    Put32(kStage + 384 * 2 + 188, kBlock);
    Put32(kStage + 384 + 188, kBlock + 256);
    // The same id sits at +110 of one block and +100 of the other. The separate blocks and offsets
    // let a case pass only if its routine reads the right field of its own record.
    Put16(kBlock + 110, static_cast<u16>(k.id));
    Put16(kBlock + 256 + 100, static_cast<u16>(k.id));
    StandIns s;
    s.Add(game::kScriptStart, StandIns::Returns(static_cast<u64>(k.started)));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kM});
    EXPECT_EQ(CallGuest(ctx, k.routine, Returns::kWord).Word(), k.want);
    ASSERT_EQ(s.Calls(game::kScriptStart).size(), k.calls ? 1u : 0u);
    if (k.calls) {
      EXPECT_EQ(s.Calls(game::kScriptStart)[0].Arg(0), Arg32(static_cast<u32>(static_cast<i32>(k.id))));
      EXPECT_EQ(s.Calls(game::kScriptStart)[0].Arg(1), record);
    }
  }
}

}  // namespace
