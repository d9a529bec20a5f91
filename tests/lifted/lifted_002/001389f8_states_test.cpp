// Tests of the machine's action-state routines (generated/guest/lifted_002/001389f8.cpp):
// standing, the idle timer, turning on the spot, directional movement, stopping with its stop
// motion chosen through the table at 0x433b60 (per-instruction form: its units with budget 0 and
// the recording hook, and a stop at every unit), the crouch, the take-off start and the phase
// setters. The state routines' callees of other slices are recording stand-ins; the floats they
// are given are read through CurrentMachineWord, so the tests make another machine current.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_002/machine_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace zo2zori::testing::machine;
using lifted::Context;

// Most tests here run a state routine for a single frame: they set the step (+0xCE0), phase
// (+0xCE2) and frame count (+0xCE4) by hand, make one call, and check the order of the callees,
// their registers and the fields left for the next frame. A recorder may also write guest memory,
// as the braking and turning ones do, to show that the routine reads a field after the call and
// not before. The moving and stopping tests let their direction and stop-motion lookups run for
// real, so the tables and model parts those read have to be filled first. Building a new States
// puts the shared fields back to their defaults for each case.
constexpr u32 kStand = 0x0013B8F8, kIdle = 0x0013B938, kSpin = 0x0013B9F0, kMove = 0x0013BA80;
constexpr u32 kMotionDir = 0x0013BC50, kStop = 0x0013BCE0;
constexpr u32 kTakeOff6 = 0x0013BC90, kTakeOffStart = 0x0013BCB0, kPhase6 = 0x0013BC80, kPhase11 = 0x0013BFA0;
constexpr u32 kStopTable = 0x00433B60, kDirOfMotion = 0x003C7D58, kMotionOfDir = 0x003C7D30;

// Machine 0 is driven; machine 1 is current and holds the tuning floats the routines read.
struct States {
  // The records live in this heap, so the fixture has to outlast each guest call that uses them.
  FixtureHeap heap;
  u32 m = game::kMachine0, cur = game::kOwn, body = 0, model = 0, counts = 0;
  States() {
    body = heap.Record(384);
    // 24 model parts of 256 bytes, each with the motion it is playing at byte 185. Part 1 decides
    // the direction of movement and part 22 the stop motion.
    model = heap.Record(256 * 24);
    counts = heap.Record(16);
    Put32(game::kCurrentMachine, cur);
    Put32(m + 0xC44, body);
    Put32(m + 0xC48, model);
    Put32(m + 0x4, 100);
    PutF32(cur + 0xB6C, 0.125f);  // turn step
    PutF32(cur + 0xB70, 0.5f);    // turn limit
    PutF32(cur + 0xB98, 0.75f);   // braking
    PutF32(cur + 0xB94, 1.5f);    // acceleration
    PutF32(cur + 0xB9C, 6.0f);    // speed limit
    PutF32(cur + 0xB90, 3.0f);    // frame limit L
    Put32(cur + 0x7C0, counts);
    // Halfword +6 is passed along with the movement motions and +8 with the stop motions; 12 and
    // 15 differ so that a mix-up shows.
    Put16(counts + 6, 12);
    Put16(counts + 8, 15);
    // Starts at 1 so that a routine clearing it can be told from one that leaves it alone.
    Put8(m + 0xCED, 1);
    // Floats of machine 0 at the same offsets, which the routines must not read.
    for (u32 o : {0xB6Cu, 0xB70u, 0xB98u, 0xB94u, 0xB9Cu, 0xB90u, 0xB7Cu, 0xB80u, 0xBA0u}) PutF32(m + o, 777.0f);
  }
};

// The first n integer arguments at their full 64 bits, so one comparison covers them all.
std::vector<u64> Args(const RecordedCall& c, int n) {
  std::vector<u64> a;
  for (int i = 0; i < n; ++i) a.push_back(c.Arg(i));
  return a;
}

// ---- standing, idle timer, turning on the spot ----

TEST(StandingState, HoldsMotion0AndBrakesByTheCurrentMachine) {
  Rows rows({kStand});
  StandIns s;
  AddAll(s, {game::kMotionStart, game::kDecelerate});
  States f;
  Context ctx = NewGuestContext();
  // The 5 in a1 is a leftover. The motion start has to receive motion 0, set by the routine
  // itself.
  SetArgs(ctx, {f.m, 5});
  CallGuest(ctx, kStand);
  ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kDecelerate}));
  EXPECT_EQ(Args(s.Calls(game::kMotionStart)[0], 4), (std::vector<u64>{f.body, 0, 120, 0}));
  EXPECT_EQ(s.Calls(game::kDecelerate)[0].Arg(0), Arg32(f.m));
  EXPECT_EQ(s.Calls(game::kDecelerate)[0].fpr[0], Bits(0.75f));
}

// The routine only reads or clears the frame count; it never advances it. A held button from three
// of the masks, a fresh press from the fourth, scene mode, or a script driving the machine clears
// it. The time-out needs more than 1800 frames, so 1800 itself does nothing. A destroyed machine
// is left out altogether: its count stays at 1801 even with a button held, and no time-out
// follows.
TEST(IdleTimer, TimesOutAfter1801QuietFramesUnderLiveControl) {
  Rows rows({kIdle});
  struct Case {
    const char* name;
    i32 armour;
    u16 held, pressed;
    // The driven byte matters only in game mode 0, and there only the value 1 clears the count; 2
    // does not.
    u8 scene, game, driven;
    i32 frames;
    i32 frames_after;
    bool times_out;
    // How often the point 0x0013B9CC is reached. In these cases that happens once when the game
    // mode is 0 and no script drives the machine, and otherwise not at all.
    size_t heads;
  };
  // Masks: +0x746 = 0x0001, +0x744 = 0x0002, +0x73c = 0x0004 held; +0x738 = 0x0008 pressed.
  const std::vector<Case> cases = {
      {"destroyed", 0, 0x1, 0, 0, 1, 0, 1801, 1801, false, 0},
      {"held 0x746", 1, 0x1, 0, 0, 1, 0, 900, 0, false, 0},
      {"held 0x744", 1, 0x2, 0, 0, 1, 0, 900, 0, false, 0},
      {"held 0x73c", 1, 0x4, 0, 0, 1, 0, 900, 0, false, 0},
      {"pressed 0x738", 1, 0x8, 0x8, 0, 1, 0, 900, 0, false, 0},
      {"0x738 held, not pressed", 1, 0x8, 0, 0, 1, 0, 1801, 1801, true, 0},
      {"other buttons", 1, 0xFFF0, 0xFFF0, 0, 1, 0, 1801, 1801, true, 0},
      {"scene mode", 1, 0, 0, 1, 1, 0, 900, 0, false, 0},
      {"driven by the script", 1, 0, 0, 0, 0, 1, 900, 0, false, 0},
      {"game mode 0, not driven", 1, 0, 0, 0, 0, 2, 1801, 1801, true, 1},
      {"game mode 0, 1800 frames", 1, 0, 0, 0, 0, 0, 1800, 1800, false, 1},
      {"game mode set: driven byte ignored", 1, 0, 0, 0, 2, 1, 1801, 1801, true, 0},
      {"1800 frames", 1, 0, 0, 0, 1, 0, 1800, 1800, false, 0},
      {"well past", 1, 0, 0, 0, 1, 0, 5000, 5000, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kPutAwayToState2);
    States f;
    Put32(f.m + 0x4, static_cast<u32>(k.armour));
    Put16(f.m + 0x746, 0x1);
    Put16(f.m + 0x744, 0x2);
    Put16(f.m + 0x73C, 0x4);
    Put16(f.m + 0x738, 0x8);
    Put16(f.m + 0xB4, k.held);
    Put16(f.m + 0xB8, k.pressed);
    Modes(k.scene, k.game, k.driven);
    Put32(f.m + 0xCE4, static_cast<u32>(k.frames));
    MemorySnapshot snap({{f.m, 0xE00}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kIdle);
    EXPECT_EQ(static_cast<i32>(Get32(f.m + 0xCE4)), k.frames_after);
    ASSERT_EQ(s.Calls(game::kPutAwayToState2).size(), k.times_out ? 1u : 0u);
    if (k.times_out) {
      EXPECT_EQ(s.Calls(game::kPutAwayToState2)[0].Arg(0), Arg32(f.m));
    }
    EXPECT_EQ(heads.Count(0x0013B9CC), k.heads);
    EXPECT_EQ(snap.ChangesOutside({{f.m + 0xCE4, 4}}), "");
  }
}

// The button at +0x734 is tested first and picks motion 33, even when both are held; anything
// else, including no button, gives 34. Step 0 clears the turn rate before the turn call and moves
// to step 1, so later frames keep the 0.3 already built up.
TEST(SpinState, TurnsWithMotion33Or34AndStartsFromAZeroRate) {
  Rows rows({kSpin});
  struct Case {
    u16 step, held;
    u32 motion;
    bool rate_cleared;
  };
  for (const Case& k :
       std::vector<Case>{{0, 0x0010, 33, true}, {0, 0x0020, 34, true}, {1, 0, 34, false}, {1, 0x0030, 33, false}}) {
    SCOPED_TRACE(testing::Message() << k.step << " " << k.held);
    StandIns s;
    AddAll(s, {game::kMotionStart, game::kTurn, game::kDecelerate});
    States f;
    Put16(f.m + 0x734, 0x0010);
    Put16(f.m + 0x736, 0x0020);
    Put16(f.m + 0xB4, k.held);
    Put16(f.m + 0xCE0, k.step);
    PutF32(f.m + 0xA8, 0.3f);
    Put16(f.m + 0x1A, 0x0100);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kSpin);
    ASSERT_TRUE(CallsAre(s, {game::kMotionStart, game::kTurn, game::kDecelerate}));
    EXPECT_EQ(Args(s.Calls(game::kMotionStart)[0], 4), (std::vector<u64>{f.body, k.motion, 120, 0}));
    EXPECT_EQ(s.Calls(game::kTurn)[0].Arg(0), Arg32(f.m));
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[0], Bits(0.125f));
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[1], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kDecelerate)[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(GetF32(f.m + 0xA8), k.rate_cleared ? 0.0f : 0.3f);
    EXPECT_EQ(Get16(f.m + 0xCE0), 1u);
    // Bit 0x0002 is added and the 0x0100 already there is kept.
    EXPECT_EQ(Get16(f.m + 0x1A), 0x0102u);
  }
}

// ---- directional movement ----

TEST(MotionDirection, ReadsTheTableUpToMotion77) {
  Rows rows({kMotionDir});
  States f;
  // One word more than the 78 valid ones. If motion 78 were looked up, 0x14E would come back in
  // place of the expected 8.
  for (u32 i = 0; i < 79; ++i) Put32(kDirOfMotion + 4 * i, 0x100 + i);
  for (const auto& [motion, dir] :
       std::vector<std::pair<u8, u32>>{{0, 0x100}, {50, 0x132}, {77, 0x14D}, {78, 8}, {255, 8}}) {
    SCOPED_TRACE(int{motion});
    // The motion byte of part 1, one 256-byte part into the model.
    Put8(f.model + 256 + 185, motion);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    EXPECT_EQ(CallGuest(ctx, kMotionDir, Returns::kWord).v0, dir);
  }
}

// While the phase is 5 and the idle count at +0xD08 is below L, a held direction is followed and
// resets that count; direction 8, meaning none, raises it and keeps the direction of the motion
// being played. Once the count reaches L the buttons are ignored. The exit count at +0xD0C grows
// only past frame 15, and only if the buttons are ignored, the phase is not 5, or the machine is
// exhausted or locked. When it exceeds L the machine enters state 6.
TEST(MovingState, FollowsTheHeldDirectionCountsIdleFramesAndHandsOverToState6) {
  Rows rows({kMove, kMotionDir});
  struct Case {
    const char* name;
    i32 frames;
    // Frame 0 sets the phase to 5 and clears both counts, whatever they held: the first case
    // starts with phase 9 and counts of 7.
    u16 phase;
    i32 idle, exit;
    u32 dir;
    u16 flags = 0;
    i16 lock = 0;
    float limit = 3.0f;
    u16 phase_by_turn = 0;  // an action phase a callee sets during the frame
    // expected
    i32 idle_after, exit_after;
    // The direction finally used. It picks the motion, 100 plus the direction in this test's
    // table, and is also handed to the acceleration.
    u32 moved;  // direction E
    bool enters_6;
    size_t heads;
  };
  // The motion playing on part 1 is 50, which stands for direction 6.
  const std::vector<Case> cases = {
      {"first frame", 0, 9, 7, 7, 2, 0, 0, 3.0f, 0, 0, 0, 2, false, 0},
      {"no direction held", 4, 5, 1, 0, 8, 0, 0, 3.0f, 0, 2, 0, 6, false, 0},
      {"no direction for L frames", 4, 5, 2, 0, 8, 0, 0, 3.0f, 0, 3, 0, 6, false, 1},
      {"held again after L: ignored", 20, 5, 3, 0, 1, 0, 0, 3.0f, 0, 3, 1, 6, false, 1},
      {"the exit counter passes L", 20, 5, 3, 3, 1, 0, 0, 3.0f, 0, 3, 4, 6, true, 1},
      {"held direction resets the idle count", 20, 5, 2, 0, 3, 0, 0, 3.0f, 0, 0, 0, 3, false, 0},
      {"exhausted: counts toward the exit", 16, 5, 0, 0, 1, 0x4, 0, 3.0f, 0, 0, 1, 1, false, 1},
      {"locked: counts toward the exit", 15, 5, 0, 0, 1, 0, 1, 3.0f, 0, 0, 0, 1, false, 1},
      {"another phase: the motion's direction", 16, 7, 5, 0, 1, 0, 0, 3.0f, 0, 5, 1, 6, false, 0},
      {"L of 0 never follows the buttons", 0, 0, 0, 0, 1, 0, 0, 0.0f, 0, 0, 0, 6, false, 1},
      {"fractional L", 4, 5, 2, 0, 1, 0, 0, 2.5f, 0, 0, 0, 1, false, 0},
      {"phase changed during the frame", 16, 5, 0, 0, 1, 0, 0, 3.0f, 6, 0, 1, 1, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddAll(s, {game::kRequestStateBit0, game::kRequestStateBit1, game::kFlagsLayout, game::kMotionStart,
               game::kAccelerate, game::kEnterState});
    // Changes the phase in the middle of the frame. That case then expects an exit count of 1, so
    // the phase has to be read again after the turn.
    s.Add(game::kTurn, [&k](Context&) {
      if (k.phase_by_turn != 0) Put16(game::kMachine0 + 0xCE2, k.phase_by_turn);
    });
    States f;
    PutF32(f.cur + 0xB90, k.limit);
    // Nine words, one for each direction from 0 to 8. They end at 0x003C7D54, just short of the
    // table of directions by motion.
    for (u32 d = 0; d < 9; ++d) Put32(kMotionOfDir + 4 * d, 100 + d);
    Put32(kDirOfMotion + 4 * 50, 6);
    Put8(f.model + 256 + 185, 50);
    Put32(f.m + 0xCE4, static_cast<u32>(k.frames));
    Put16(f.m + 0xCE2, k.phase);
    Put32(f.m + 0xD08, static_cast<u32>(k.idle));
    Put32(f.m + 0xD0C, static_cast<u32>(k.exit));
    Put16(f.m + 0x10, k.flags);
    Put16(f.m + 0xEA, static_cast<u16>(k.lock));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    // The upper half of a1 is filled with ones because only its low 16 bits carry the direction.
    SetArgs(ctx, {f.m, 0xFFFF0000u | k.dir});
    CallGuest(ctx, kMove);
    std::vector<u32> calls = {
        game::kRequestStateBit0, game::kRequestStateBit1, game::kFlagsLayout, game::kMotionStart, game::kTurn,
        game::kAccelerate};
    if (k.enters_6) calls.push_back(game::kEnterState);
    ASSERT_EQ(s.Order(), calls);
    // Each call at a site of its own; the motion's direction (a call of its own, run for real)
    // stands between the layout's and the motion start's.
    std::vector<u32> returns = {kMove + 16, kMove + 24, kMove + 32, kMove + 48, kMove + 56, kMove + 64};
    if (k.enters_6) returns.push_back(kMove + 72);
    EXPECT_EQ(ReturnAddresses(s), returns);
    EXPECT_EQ(static_cast<i32>(Get32(f.m + 0xD08)), k.idle_after);
    EXPECT_EQ(static_cast<i32>(Get32(f.m + 0xD0C)), k.exit_after);
    EXPECT_EQ(Args(s.Calls(game::kMotionStart)[0], 4), (std::vector<u64>{f.body, 100 + k.moved, 12, 0}));
    const RecordedCall& acc = s.Calls(game::kAccelerate)[0];
    EXPECT_EQ(Args(acc, 2), (std::vector<u64>{Arg32(f.m), k.moved}));
    EXPECT_EQ(acc.fpr[0], Bits(1.5f));
    EXPECT_EQ(acc.fpr[1], Bits(6.0f));
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[0], Bits(0.125f));
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[1], Bits(0.5f));
    if (k.enters_6) {
      EXPECT_EQ(Args(s.Calls(game::kEnterState)[0], 2), (std::vector<u64>{Arg32(f.m), 6}));
    }
    // This byte is cleared only in the frame that hands over to state 6.
    EXPECT_EQ(Get8(f.m + 0xCED), k.enters_6 ? 0u : 1u);
    EXPECT_EQ(Get16(f.m + 0xCE2), k.phase_by_turn != 0 ? k.phase_by_turn : (k.frames == 0 ? 5u : k.phase));
    EXPECT_EQ(heads.Count(0x0013BBF4), k.heads);
  }
}

// Phase 7 and frame 16 make each call count toward the exit. The count is 10 after the tenth call,
// which does not exceed L, and 11 after the eleventh, which does.
TEST(MovingState, ChangesStateOnTheEleventhCountedFrameWithL10) {
  Rows rows({kMove, kMotionDir});
  StandIns s;
  AddAll(s, {game::kRequestStateBit0, game::kRequestStateBit1, game::kFlagsLayout, game::kMotionStart, game::kTurn,
             game::kAccelerate, game::kEnterState});
  States f;
  PutF32(f.cur + 0xB90, 10.0f);
  Put16(f.m + 0xCE2, 7);
  Put32(f.m + 0xCE4, 16);
  int frame = 0;
  // The registers are new on each pass but guest memory carries over, which is how the count
  // builds up. The bound of 20 ends the loop if the change never comes.
  while (s.Calls(game::kEnterState).empty() && frame < 20) {
    ++frame;
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m, 8});
    CallGuest(ctx, kMove);
  }
  EXPECT_EQ(frame, 11);
  EXPECT_EQ(Get32(f.m + 0xD0C), 11u);
}

// ---- stopping ----

// The 16 table words for motions 17 to 32 from the game's return points: motion 17 + k selects the
// point 0x13be90 + 8 (k mod 9), so the stop motion is 25 + k mod 9, except for k = 8, whose point
// 0x13bed0 returns 25.
void PutStopTable() {
  // Motions 17 and 26 both select 0x13BE90, since k is 0 and 9. Each return point takes two
  // instructions, hence the step of 8 bytes.
  std::vector<u32> words;
  for (u32 k = 0; k < 16; ++k) words.push_back(0x0013BE90 + 8 * (k % 9));
  for (u32 k = 0; k < 16; ++k) Put32(kStopTable + 4 * k, words[k]);
}

// The expected answer worked out apart from the table. Motion 24 has k = 7 and gives 32, motion 25
// has k = 8 and gives 25, and motion 32 has k = 15, so 15 mod 9 = 6 and the result is 31. Motions
// outside 17 to 32 share the answer 25.
u32 StopMotionOf(u32 motion) {
  if (motion < 17 || motion > 32) return 25;
  const u32 i = (motion - 17) % 9;
  return i == 8 ? 25 : 25 + i;
}

// The chosen motions sit on both sides of each bound and around the wrap at 25, where k mod 9 goes
// from 7 to 8 and back to 0.
TEST(StopChoice, ReturnsTheStopMotionOfEachPartMotion) {
  Rows rows({game::kStopChoice});
  States f;
  PutStopTable();
  for (u32 motion : {0u, 16u, 17u, 18u, 20u, 24u, 25u, 26u, 32u, 33u, 200u, 255u}) {
    SCOPED_TRACE(motion);
    Put8(f.model + 22 * 256 + 185, static_cast<u8>(motion));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    EXPECT_EQ(CallGuest(ctx, game::kStopChoice, Returns::kWord).v0, StopMotionOf(motion));
  }
  // Motions outside 17..32 do not read the table.
  for (u32 k = 0; k < 16; ++k) Put32(kStopTable + 4 * k, 0x00ABCDE0);
  for (u32 motion : {16u, 33u}) {
    Put8(f.model + 22 * 256 + 185, static_cast<u8>(motion));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    EXPECT_EQ(CallGuest(ctx, game::kStopChoice, Returns::kWord).v0, 25u);
  }
}

// The twelve instructions from 0x13BE60 up to 0x13BE90 are charged on each path, followed by those
// of the return point. Motion 19 has k = 2 and ends at 0x13BEA0. Motion 5 skips the table and ends
// at 0x13BED0, the same point motion 25 reaches through it.
TEST(StopChoice, ChargesEachInstructionAtItsAddressWithBudget0) {
  Rows rows({game::kStopChoice});
  struct Case {
    u8 motion;
    u32 table_word;  // word 0 of the table (motion 17), or 0 to keep the game's table
    u32 result;
    std::vector<u32> tail;  // the charged addresses after the entry's twelve
  };
  const std::vector<Case> cases = {
      {19, 0, 27, {0x13BEA0, 0x13BEA4}},
      {25, 0, 25, {0x13BED0, 0x13BED4}},
      {5, 0, 25, {0x13BED0, 0x13BED4}},
      {17, 0x0013BEB4, 29, {0x13BEB4}},  // inside the return point 0x13beb0: entered at its second instruction
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int{k.motion});
    States f;
    PutStopTable();
    // Replaces word 0 only, so it affects motion 17 and no other.
    if (k.table_word != 0) Put32(kStopTable, k.table_word);
    Put8(f.model + 22 * 256 + 185, k.motion);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {f.m});
    EXPECT_EQ(CallGuest(ctx, game::kStopChoice, Returns::kWord).v0, k.result);
    std::vector<u32> expected;
    for (u32 a = 0x13BE60; a < 0x13BE90; a += 4) expected.push_back(a);
    expected.insert(expected.end(), k.tail.begin(), k.tail.end());
    EXPECT_EQ(heads.Heads(), expected);
  }
}

TEST(StopChoice, StoppedAtAnyUnitAndResumedItLeavesWhatOneRunLeaves) {
  Rows rows({game::kStopChoice});
  for (u8 motion : {u8{20}, u8{40}, u8{25}}) {
    SCOPED_TRACE(int{motion});
    // The whole setup is inside the callable, so each repeat starts from the same memory. The
    // result comes back as text for the sweep to compare.
    const auto run = [&](Context& ctx) {
      States f;
      PutStopTable();
      Put8(f.model + 22 * 256 + 185, motion);
      SetArgs(ctx, {f.m});
      return std::to_string(CallGuest(ctx, game::kStopChoice, Returns::kWord).v0);
    };
    const auto units = BudgetSweep(run, game::kStopChoice, game::kTakeOffCrouch);
    // Twelve entry instructions and two at the return point. The count is the same for a motion in
    // the table (20), one outside it (40) and the one with k = 8 (25).
    EXPECT_EQ(units.size(), 14u);
  }
}

// Word 3 belongs to motion 20. Its target is reached by a plain jump, so it sees the caller's
// return address and the machine still in a0, and its 0x63 becomes the result.
TEST(StopChoice, ATableWordOutsideTheRoutineIsATailJump) {
  Rows rows({game::kStopChoice});
  StandIns s;
  s.Add(0x00250000, StandIns::Returns(0x63));
  States f;
  PutStopTable();
  Put32(kStopTable + 4 * 3, 0x00250000);
  Put8(f.model + 22 * 256 + 185, 20);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {f.m});
  EXPECT_EQ(CallGuest(ctx, game::kStopChoice, Returns::kWord).v0, 0x63u);
  ASSERT_EQ(s.Calls(0x00250000).size(), 1u);
  EXPECT_EQ(s.Calls(0x00250000)[0].Ra(), kReturnSentinel);
  EXPECT_EQ(s.Calls(0x00250000)[0].Arg(0), Arg32(f.m));
}

// The turn and the brake run in each step. Step 0 poses the stop motion and settles once both
// velocity parts are within 0.5, bound included, and the frame count is above 20: it restarts the
// motion through the second start call, moves to step 1 and sets the count back to 0. Step 1 waits
// until the count is above 16 and then enters state 0. Any later step does nothing more.
TEST(StoppingState, BrakesPlaysTheStopMotionSettlesAndReturnsToStanding) {
  Rows rows({kStop, game::kStopChoice});
  struct Case {
    const char* name;
    u16 step;
    i32 frames;
    float vx, vz;  // after the braking
    std::vector<u32> calls;  // after the turn and the brake
    u16 step_after;
    i32 frames_after;
    size_t heads;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"slowing down", 0, 5, 3, 4, {game::kPoseMotion, game::kRequestStateBit0, game::kFlagsLayout}, 0, 5, 0},
      {"stopped, 20 frames", 0, 20, 0, 0, {game::kPoseMotion, game::kRequestStateBit0, game::kFlagsLayout}, 0, 20, 0},
      {"stopped, 21 frames: settles", 0, 21, 0.5f, 0, {game::kPoseMotion, game::kMotionStartAt}, 1, 0, 0},
      {"still fast after 21 frames", 0, 40, 0, -0.5001f,
       {game::kPoseMotion, game::kRequestStateBit0, game::kFlagsLayout}, 0, 40, 1},
      {"settled, 16 frames", 1, 16, 0, 0, {}, 1, 16, 0},
      {"settled, 17 frames: standing", 1, 17, 0, 0, {game::kEnterState}, 1, 17, 0},
      {"another step", 2, 100, 0, 0, {}, 2, 100, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddAll(s, {game::kTurn, game::kPoseMotion, game::kMotionStartAt, game::kRequestStateBit0, game::kFlagsLayout,
               game::kEnterState});
    // Sets the velocity as the brake would leave it. With the 50.0 written below, a routine that
    // looked at the speed before braking would never settle.
    s.Add(game::kDecelerate, [&k](Context&) {
      PutF32(game::kMachine0 + 0x90, k.vx);
      PutF32(game::kMachine0 + 0x98, k.vz);
    });
    States f;
    PutStopTable();
    // The speed limit for counting as stopped. A velocity of 0.5 passes it, and -0.5001 is still
    // too fast.
    PutF32(0x0043DA24, 0.5f);
    PutF32(f.m + 0x90, 50.0f);
    Put8(f.model + 22 * 256 + 185, 19);  // stop motion 27
    Put16(f.m + 0xCE0, k.step);
    Put32(f.m + 0xCE4, static_cast<u32>(k.frames));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {f.m});
    CallGuest(ctx, kStop);
    std::vector<u32> calls = {game::kTurn, game::kDecelerate};
    calls.insert(calls.end(), k.calls.begin(), k.calls.end());
    ASSERT_EQ(s.Order(), calls);
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[0], Bits(0.125f));
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[1], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kDecelerate)[0].fpr[0], Bits(0.75f));
    if (!s.Calls(game::kPoseMotion).empty()) {
      EXPECT_EQ(Args(s.Calls(game::kPoseMotion)[0], 4), (std::vector<u64>{f.body, 27, 15, 0}));
    }
    if (!s.Calls(game::kMotionStartAt).empty()) {
      EXPECT_EQ(Args(s.Calls(game::kMotionStartAt)[0], 5), (std::vector<u64>{f.body, 27, 0, 15, 0}));
    }
    if (!s.Calls(game::kEnterState).empty()) {
      EXPECT_EQ(Args(s.Calls(game::kEnterState)[0], 2), (std::vector<u64>{Arg32(f.m), 0}));
    }
    for (u32 a : {game::kRequestStateBit0, game::kFlagsLayout}) {
      if (!s.Calls(a).empty()) {
        EXPECT_EQ(s.Calls(a)[0].Arg(0), Arg32(f.m));
      }
    }
    EXPECT_EQ(Get16(f.m + 0xCE0), k.step_after);
    EXPECT_EQ(static_cast<i32>(Get32(f.m + 0xCE4)), k.frames_after);
    // The point is reached only when the frame count has passed 20 but the speed is still too
    // high; a count of 5 with a high speed does not get there.
    EXPECT_EQ(heads.Count(0x0013BDF8), k.heads);
  }
}

// ---- take-off ----

TEST(CrouchState, TakesOffOnceMotion35HasRunOutOrHandsOverOnASetPhase) {
  Rows rows({game::kTakeOffCrouch});
  struct Case {
    const char* name;
    u16 phase;
    u64 settled, ended;
    float speed;
    std::vector<u32> calls;  // after the flags, the turn and the motion
    bool blocked, takes_off;
  };
  const std::vector<Case> cases = {
      {"motion 35 still settling", 0, 0, 1, 4.0f, {}, false, false},
      {"settled, not ended", 0, 1, 0, 4.0f, {game::kChannel0Finished}, true, false},
      {"ended: state 8", 0, 1, 1, 4.0f, {game::kChannel0Finished, game::kEnterState}, true, true},
      {"ended with speed 0: minus zero", 0, 1, 1, 0.0f, {game::kChannel0Finished, game::kEnterState}, true, true},
      {"phase set: hand-over", 11, 1, 1, 4.0f, {game::kEnterState11}, true, false},
      {"phase set, still settling", 6, 0, 1, 4.0f, {}, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    AddAll(s, {game::kRequestStateBit1, game::kTurn, game::kEnterState});
    s.Add(game::kMotionStart, StandIns::Returns(k.settled));
    s.Add(game::kChannel0Finished, StandIns::Returns(k.ended));
    s.Add(game::kEnterState11, StandIns::Returns(1));
    States f;
    PutF32(f.cur + 0xB7C, k.speed);
    // Nonzero values in all four words, so the take-off has to overwrite each of them: x and z
    // become 0, y the negated speed and the last word 1.0.
    PutF32(f.m + 0x90, 1.0f);
    PutF32(f.m + 0x94, 2.0f);
    PutF32(f.m + 0x98, 3.0f);
    PutF32(f.m + 0x9C, 0.5f);
    Put16(f.m + 0xCE2, k.phase);
    Put16(f.m + 0x1A, 0x0100);
    MemorySnapshot snap({{f.m, 0xE00}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m});
    const GuestResult r = CallGuest(ctx, game::kTakeOffCrouch);
    std::vector<u32> calls = {game::kRequestStateBit1, game::kTurn, game::kMotionStart};
    calls.insert(calls.end(), k.calls.begin(), k.calls.end());
    ASSERT_EQ(s.Order(), calls);
    EXPECT_EQ(s.Calls(game::kRequestStateBit1)[0].Arg(0), Arg32(f.m));
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[0], Bits(0.125f));
    EXPECT_EQ(s.Calls(game::kTurn)[0].fpr[1], Bits(0.5f));
    EXPECT_EQ(Args(s.Calls(game::kMotionStart)[0], 4), (std::vector<u64>{f.body, 35, 20, 0}));
    EXPECT_EQ(Get16(f.m + 0x1A), 0x0101u);
    EXPECT_EQ(Get8(f.m + 0xCED), k.blocked ? 0u : 1u);
    if (!s.Calls(game::kChannel0Finished).empty()) {
      EXPECT_EQ(s.Calls(game::kChannel0Finished)[0].Arg(0), f.body);
    }
    if (!s.Calls(game::kEnterState11).empty()) {
      const RecordedCall& h = s.Calls(game::kEnterState11)[0];
      EXPECT_EQ(h.Arg(0), Arg32(f.m));
      // The frame is already closed when the state 11 routine starts, so that routine returns
      // straight to the caller and its result is the one seen there.
      EXPECT_EQ(h.Ra(), kReturnSentinel) << "continued in, not called";
      EXPECT_EQ(h.Sp(), kTestSp);
      EXPECT_EQ(r.v0, 1u) << "its result";
    }
    if (k.takes_off) {
      EXPECT_EQ(Args(s.Calls(game::kEnterState)[0], 2), (std::vector<u64>{Arg32(f.m), 8}));
      EXPECT_EQ(Get32(f.m + 0x90), 0u);
      // Compared as bits because 0.0 and -0.0 are equal as floats, so a float comparison could not
      // tell a negation from a plain copy.
      EXPECT_EQ(Get32(f.m + 0x94), Bits(-k.speed)) << "negated, -0.0 for 0.0";
      EXPECT_EQ(Get32(f.m + 0x98), 0u);
      EXPECT_EQ(GetF32(f.m + 0x9C), 1.0f);
      EXPECT_EQ(snap.ChangesOutside({{f.m + 0x1A, 2}, {f.m + 0x90, 16}, {f.m + 0xCED, 1}}), "");
    } else {
      EXPECT_EQ(snap.ChangesOutside({{f.m + 0x1A, 2}, {f.m + 0xCED, 1}}), "");
    }
  }
}

// The entry at 0x0013BC90 takes off only in phase 6 and otherwise changes nothing; the one 0x20
// bytes further on skips that test, so phases 0 and 5 take off there. Layout 3 uses the speed at
// +0xBA0 (9.0), and the other layouts tried use +0xB80 (2.0).
TEST(TakeOff, StartsOnPhase6OrAtTheStartEntryWithTheLayoutsSpeed) {
  Rows rows({kTakeOff6, kTakeOffStart});
  struct Case {
    u32 entry;
    u16 phase;
    u8 layout;
    bool takes_off;
    float speed;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {kTakeOff6, 5, 0, false, 0},      {kTakeOff6, 7, 0, false, 0},    {kTakeOff6, 11, 0, false, 0},
      {kTakeOff6, 6, 0, true, 2.0f},    {kTakeOff6, 6, 3, true, 9.0f},  {kTakeOffStart, 0, 1, true, 2.0f},
      {kTakeOffStart, 5, 2, true, 2.0f}, {kTakeOffStart, 0, 3, true, 9.0f}, {kTakeOffStart, 0, 4, true, 2.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.entry << " " << k.phase << " " << int{k.layout});
    StandIns s;
    s.Add(game::kEnterState);
    States f;
    PutF32(f.cur + 0xB80, 2.0f);
    PutF32(f.cur + 0xBA0, 9.0f);
    Put8(f.m + 0x7A0, k.layout);
    Put16(f.m + 0xCE2, k.phase);
    PutF32(f.m + 0x90, 1.0f);
    PutF32(f.m + 0x94, 5.0f);
    MemorySnapshot snap({{f.m, 0xE00}});
    Context ctx = NewGuestContext();
    // The 77 in a1 is a leftover that has to be replaced by state number 8 before the state
    // change.
    SetArgs(ctx, {f.m, 77});
    CallGuest(ctx, k.entry);
    ASSERT_EQ(s.Calls(game::kEnterState).size(), k.takes_off ? 1u : 0u);
    if (!k.takes_off) {
      EXPECT_EQ(snap.ChangesOutside({}), "");
      continue;
    }
    EXPECT_EQ(Args(s.Calls(game::kEnterState)[0], 2), (std::vector<u64>{Arg32(f.m), 8}));
    EXPECT_EQ(GetF32(f.m + 0x94), -k.speed);
    EXPECT_EQ(snap.ChangesOutside({{f.m + 0x94, 4}}), "") << "the other velocity components kept";
  }
}

TEST(TakeOff, AZeroSpeedGivesMinusZero) {
  Rows rows({kTakeOffStart});
  StandIns s;
  s.Add(game::kEnterState);
  States f;
  // Layout 3 is not selected here, so this is the speed that gets negated; the sign bit alone
  // gives 0x80000000.
  PutF32(f.cur + 0xB80, 0.0f);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {f.m});
  CallGuest(ctx, kTakeOffStart);
  EXPECT_EQ(Get32(f.m + 0x94), 0x80000000u);
}

TEST(PhaseSetters, StoreAndReturnTheirPhase) {
  Rows rows({kPhase6, kPhase11});
  for (const auto& [entry, phase] : std::vector<std::pair<u32, u32>>{{kPhase6, 6}, {kPhase11, 11}}) {
    SCOPED_TRACE(phase);
    States f;
    // All bits set beforehand, so storing only the low byte would leave 0xFF06 or 0xFF0B and be
    // noticed.
    Put16(f.m + 0xCE2, 0xFFFF);
    MemorySnapshot snap({{f.m, 0xE00}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {f.m, 3});
    EXPECT_EQ(CallGuest(ctx, entry, Returns::kWord).v0, phase);
    EXPECT_EQ(Get16(f.m + 0xCE2), phase);
    EXPECT_EQ(snap.ChangesOutside({{f.m + 0xCE2, 2}}), "");
  }
}

}  // namespace
