// Tests of behaviour update B (generated/guest/lifted_005/00169738.cpp), in the per-instruction
// form: per movement state and command, the movement byte it leaves, the motion descriptor it
// starts, the calls in order and every budget unit charged (budget 0, the recording hook), with
// jump tables laid from the routine's entry points, motion blocks and movement blocks.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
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

// UnitsOf takes the next entry here as the end of a stretch, so the list has to stay in ascending
// address order. Two entries swapped would give one stretch no units and make another run too far.
const std::vector<u32> kNamed = {game::kSharedUpdate, game::kBCommands, game::kBEndAir, game::kBEndWalk,
                                 game::kBActWalk,     game::kBActAir,   game::kBMWalk,  game::kBMTurn,
                                 game::kBMDash,       game::kBMDashEnd, game::kBM390,   game::kBM380,
                                 game::kBMAir,        game::kBM360,     game::kBM370,   game::kBVDash,
                                 game::kBVWalk,       game::kBVSlide,   game::kBVAir,   game::kBVGround,
                                 game::kBVAirAct};

constexpr u32 kFireBand = 0x0016A738;
constexpr u32 kThrust = 0x0016BD08, kForward = 0x0016AB18, kScale = 0x0016AC10, kTurnRate = 0x0016BE38;
constexpr u32 kStartMotion = 0x00200000;

// The records lie 0x400 bytes apart, and the highest offset used in them is +312 in the unit, so
// no write to one record reaches the next.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kBlock = 0x01000800, kParts = 0x01010000;

// Argument registers are wider than a guest address, so they are cut to 32 bits before being
// compared with the u32 constants.
u32 A(const RecordedCall& r, int n) { return static_cast<u32>(r.Arg(n)); }

// The units of the stretches entered, in order, each from its named address to the next.
std::vector<u32> UnitsOf(const std::vector<u32>& stretches) {
  std::vector<u32> pcs;
  for (u32 s : stretches) {
    // This end serves the last entry, kBVAirAct, which has no successor in kNamed and runs up to
    // the routine that follows.
    u32 end = game::kAimMountAtTarget;
    for (size_t i = 0; i + 1 < kNamed.size(); ++i) {
      if (kNamed[i] == s) end = kNamed[i + 1];
    }
    // Instructions are four bytes long and the per-instruction form charges one unit for each, so
    // a stretch of 0x20 bytes gives eight units.
    for (u32 pc = s; pc < end; pc += 4) pcs.push_back(pc);
  }
  return pcs;
}

// Lays the read-only data the routine looks up. The three jump tables are indexed by the high
// digit of the movement byte: 0x28 is state 2, which enters at kBEndAir, takes its motion from
// kBM360 and moves through kBVSlide. They have nine entries, states 0 to 8, so state 9 selects
// nothing.
void LayTables() {
  // State entry by entry state; motion and movement blocks by movement state.
  PutJumpTable(0x00433E50, {game::kBCommands, game::kBCommands, game::kBEndAir, game::kBCommands, game::kBEndWalk,
                            game::kBEndWalk, game::kBCommands, game::kBActWalk, game::kBActAir});
  PutJumpTable(0x00433E80, {game::kBMWalk, game::kBMDash, game::kBM360, game::kBMAir, game::kBM370, game::kBMDashEnd,
                            game::kBMTurn, game::kBM380, game::kBM390});
  // Blocks are shared here: states 2, 4 and 6 move through kBVSlide, and states 0 and 5 through
  // kBVWalk. A change to one of these blocks shows up in the cases of several states.
  PutJumpTable(0x00433EB0, {game::kBVWalk, game::kBVDash, game::kBVSlide, game::kBVAir, game::kBVSlide, game::kBVWalk,
                            game::kBVSlide, game::kBVGround, game::kBVAirAct});
  // Every descriptor names the motion starter and carries its own address in +0.
  auto descriptors = [](u32 base, u32 count) {
    for (u32 i = 0; i < count; ++i) {
      // The routine passes word +0 to the starter as a1, so a descriptor that holds its own
      // address tells the test which one was chosen. The values 0x44 and 0x88 have to arrive as a2
      // and a3.
      Put32(base + 16 * i, base + 16 * i);
      Put32(base + 16 * i + 4, 0x44);
      Put32(base + 16 * i + 8, 0x88);
      Put32(base + 16 * i + 12, kStartMotion);
    }
  };
  // The nine entries are one for each direction index 0 to 7 and one for index 8, no direction.
  // Standing therefore takes base + 16 * 8 = base + 128.
  descriptors(0x003CB100, 9);
  descriptors(0x003CB1B0, 9);
  descriptors(0x003CB240, 9);
  descriptors(0x003CB2D0, 8);
  descriptors(0x003CB360, 8);
  // The eight floats fill the 32 bytes between the first two descriptor groups, 0x003CB190 to
  // 0x003CB1AF. Entry i holds i + 0.5, so a result names the index it was read from: 1.5 is entry
  // 1.
  for (u32 i = 0; i < 8; ++i) PutF32(0x003CB190 + 4 * i, 0.5f + static_cast<float>(i));
  // The constants are sums of powers of two, so the arithmetic on them is exact in a float and the
  // tests can compare results with EXPECT_EQ instead of a tolerance.
  PutF32(0x0043E5BC, 0.125f);
  PutF32(0x0043E5C0, 0.25f);
  PutF32(0x0043E5C4, 7.0f);
  PutF32(0x0043E5C8, 0.5f);
  PutF32(0x0043E5CC, 1.0f);
  PutF32(0x0043E5D0, 0.75f);
  PutF32(0x0043E5D4, 3.0f);
  PutF32(0x0043E5D8, 6.0f);
  PutF32(0x0043E5DC, -3.0f);
  PutF32(0x0043E5E0, 6.0f);
  // The values at +120 to +124 differ from one another so that the landing sound's arguments can
  // be traced back to their fields. The 2.0 stands in three fields, so a result built from it does
  // not show which one was read.
  PutRecord(kBlock, {F32(44, 2.0f), F32(68, 4.0f), F32(80, 0.25f), F32(84, 5.0f), F32(88, 0.125f), F32(92, 6.0f),
                     F32(96, 2.0f), F32(100, 2.0f), U16(120, 0x0321), U8(122, 0x11), U8(123, 0x22),
                     F32(124, 9.0f)});
}

// The start state of one run; the defaults describe a unit standing on the ground with no command
// and its motion finished. The high digit of move is the state and the low digit the direction
// index, 8 for none. Designated initializers must follow the declaration order, so a new field has
// to be placed with the existing cases in mind.
struct BSetup {
  u8 move = 0x08;
  u16 cmd = 0, prev = 0;
  u32 contacts = 1;  // bits 56-57
  // A run-out that enters with 1 ends in this call, while 5 leaves it running, which is what lets
  // a jump break out of it.
  u16 dash_timer = 0;
  i8 saved = 0;
  i16 countdown = 0;
  // Command bit 0x2000 starts the weapon action when this is nonzero. With 0 the bit is ignored
  // and the unit keeps its state.
  u16 weapon = 0;  // parameter block +240
  float vspeed = 0.0f;
  // What kChannel0Finished returns. The states that wait for their motion (2, 4, 5, 7 and 8) leave
  // on 1 and stay on 0.
  u64 motion_end = 1;
  // The timer does not decide when an action ends: with 4 left and the motion finished, state 7
  // still goes back to walking.
  i32 action_timer = 0;
};

struct Seen {
  RecordList<u32> calls;
  RecordList<u32> heads;
  u32 descriptor = 0;  // a1 of the motion starter, 0 when not called
};

Seen RunB(const BSetup& k, std::function<void(StandIns&)> more = {}) {
  GuestTable table;
  AddGameRow(table, game::kSharedUpdate);
  table.Register();
  StandIns s;
  for (u32 a : {game::kCopyQuadword, kFireBand, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot,
                game::kStartLoopSound, game::kSoundStart, game::kMotionMove, game::kKeySound, kThrust, kForward, kScale,
                kTurnRate, game::kStageMove, kStartMotion}) {
    s.Add(a);
  }
  s.Add(game::kChannel0Finished, StandIns::Returns(k.motion_end));
  // This has to come after the default recorders, so that a handler given for the same address is
  // the one that takes effect.
  if (more) more(s);
  LayTables();
  PutRecord(kUnit, {U32(0, kBody), U8(8, static_cast<u8>(k.saved)), U32(16, static_cast<u32>(k.action_timer))});
  Put8(kUnit + 91, k.move);
  // This 64-bit write covers +112 to +119 and so also the countdown at +116. The countdown must be
  // stored after it, or it would be wiped to 0.
  Put64(kUnit + 112, static_cast<u64>(k.contacts) << 56);
  Put16(kUnit + 116, static_cast<u16>(k.countdown));
  Put16(kUnit + 122, k.dash_timer);
  Put16(kUnit + 124, k.cmd);
  Put16(kUnit + 126, k.prev);
  PutF32(kUnit + 160, k.vspeed);
  PutF32(kUnit + 176, 0.5f);
  Put32(kBody + 160, kParts);
  Put32(kBody + 220, kBlock);
  // The height before the move. Upward is negative here: a lift of 2.5 turns 10.0 into 7.5, and a
  // launch gives a negative speed at +160.
  PutF32(kBody + 20, 10.0f);
  Put16(kBlock + 240, k.weapon);
  Context ctx = NewGuestContext();
  Seen seen;
  {
    // The recorder has to exist before the call to see the entry's units, and its list has to be
    // copied out before the scope ends.
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kSharedUpdate);
    seen.heads = heads.Heads();
  }
  seen.calls = s.Order();
  // Only the first start is looked at for its registers. A second one would still fail the test,
  // because it would add an entry to the list of calls.
  if (!s.Calls(kStartMotion).empty()) {
    const RecordedCall& m = s.Calls(kStartMotion)[0];
    EXPECT_EQ(A(m, 0), kBody);
    EXPECT_EQ(A(m, 2), 0x44u);
    EXPECT_EQ(A(m, 3), 0x88u);
    seen.descriptor = A(m, 1);
  }
  return seen;
}

// A row follows one frame through the tables. For "dash held, not newly", 0x10 with 0x400 is
// direction 1 and 0x4000 selects the dash, so the byte becomes 0x11 and the motion is entry 1,
// 0x003CB1B0 + 16. Since prev already has 0x4000, kOneShot is left out and only the loop sound
// starts.
TEST(UpdateB, PerStateAndCommandTheMoveTheMotionTheCallsAndTheUnitsCharged) {
  struct Case {
    const char* name;
    BSetup setup;
    u8 move;
    // Zero means the starter was not called, as when the movement byte stays the same on the
    // ground. State 3 chooses its motion again even when the byte stays 0x38.
    u32 descriptor;
    // The full list in order, so a call that is extra, absent or moved fails the row. Landing from
    // state 3 needs kStopLoop twice, for instance.
    std::vector<u32> calls;
    // At most four stretches: the shared entry, the state's entry, the motion block if a motion
    // starts, and the movement block. A stretch is charged whole, whichever branches are taken
    // inside it: the command stretch counts the same units for a walk as for a dash.
    std::vector<u32> stretches;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"walk forward from standing", {.move = 0x08, .cmd = 0x10}, 0x00, 0x003CB100,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBMWalk, game::kBVWalk}},
      {"a turn bit while standing turns in place", {.move = 0x08, .cmd = 0x20}, 0x68, 0x003CB3C0,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove, kTurnRate},
       {game::kSharedUpdate, game::kBCommands, game::kBMTurn, game::kBVSlide}},
      {"a turn bit while walking keeps walking", {.move = 0x00, .cmd = 0x90}, 0x00, 0,
       {game::kCopyQuadword, kThrust, game::kStageMove, kTurnRate},
       {game::kSharedUpdate, game::kBCommands, game::kBVWalk}},
      {"dash start", {.move = 0x00, .cmd = 0x4010}, 0x10, 0x003CB1B0,
       {game::kCopyQuadword, game::kOneShot, game::kStartLoopSound, kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kSharedUpdate, game::kBCommands, game::kBMDash, game::kBVDash}},
      {"dash held, not newly", {.move = 0x01, .cmd = 0x4410, .prev = 0x4000}, 0x11, 0x003CB1B0 + 16,
       {game::kCopyQuadword, game::kStartLoopSound, kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kSharedUpdate, game::kBCommands, game::kBMDash, game::kBVDash}},
      {"hop start", {.move = 0x08, .cmd = 0x4000}, 0x28, 0x003CB360,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBM360, game::kBVSlide}},
      {"hop take-off when the motion ends", {.move = 0x28}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion},
       {game::kSharedUpdate, game::kBEndAir, game::kBMAir, game::kBVAir}},
      {"hop motion still playing", {.move = 0x28, .motion_end = 0}, 0x28, 0,
       {game::kCopyQuadword, game::kChannel0Finished, kScale, game::kStageMove},
       {game::kSharedUpdate, game::kBEndAir, game::kBVSlide}},
      {"hard landing", {.move = 0x38, .contacts = 2}, 0x48, 0x003CB370,
       {game::kCopyQuadword, game::kStopLoop, game::kStopLoop, game::kSoundStart, kStartMotion, kScale,
        game::kStageMove}, {game::kSharedUpdate, game::kBCommands, game::kBM370, game::kBVSlide}},
      {"soft landing", {.move = 0x38, .contacts = 1}, 0x08, 0x003CB100 + 128,
       {game::kCopyQuadword, game::kStopLoop, game::kStopLoop, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBMWalk, game::kBVWalk}},
      {"both contact bits: no landing", {.move = 0x38, .contacts = 3}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, game::kStopLoop, game::kStopLoop, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBMAir, game::kBVAir}},
      {"walking off a ledge", {.move = 0x00, .cmd = 0x10, .contacts = 0}, 0x30, 0x003CB2D0,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBMAir, game::kBVAir}},
      {"weapon action overridden by the dash", {.move = 0x00, .cmd = 0x6010, .weapon = 1}, 0x10, 0x003CB1B0,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot, game::kStartLoopSound,
        kStartMotion, game::kMotionMove, game::kKeySound},
       {game::kSharedUpdate, game::kBCommands, game::kBMDash, game::kBVDash}},
      {"weapon action standing", {.move = 0x08, .cmd = 0x2000, .weapon = 1}, 0x78, 0x003CB380,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, kStartMotion, kForward,
        game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBM380, game::kBVGround}},
      {"weapon action in the air", {.move = 0x38, .cmd = 0x2000, .contacts = 0, .weapon = 1}, 0x88, 0x003CB390,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kStopLoop, kStartMotion, kForward,
        game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBM390, game::kBVAirAct}},
      {"no weapon action in the kind", {.move = 0x08, .cmd = 0x2000}, 0x08, 0,
       {game::kCopyQuadword, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBVWalk}},
      {"band fire", {.move = 0x08, .cmd = 0x8000}, 0x08, 0, {game::kCopyQuadword, kFireBand, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBVWalk}},
      {"band fire waits for the countdown", {.move = 0x08, .cmd = 0x8000, .countdown = 3}, 0x08, 0,
       {game::kCopyQuadword, kThrust, game::kStageMove}, {game::kSharedUpdate, game::kBCommands, game::kBVWalk}},
      {"dash run-out starts", {.move = 0x10, .cmd = 0x10}, 0x10, 0,
       {game::kCopyQuadword, game::kMotionMove, game::kKeySound},
       {game::kSharedUpdate, game::kBCommands, game::kBVDash}},
      {"dash run-out ends", {.move = 0x12, .dash_timer = 1, .saved = 2}, 0x58, 0x003CB240 + 32,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBMDashEnd, game::kBVWalk}},
      {"jump out of the run-out", {.move = 0x12, .cmd = 0x4000, .dash_timer = 5, .saved = 2}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion},
       {game::kSharedUpdate, game::kBCommands, game::kBMAir, game::kBVAir}},
      {"dash stopped standing", {.move = 0x18, .cmd = 0x4000}, 0x58, 0x003CB240 + 128,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBMDashEnd, game::kBVWalk}},
      {"air thrust held", {.move = 0x38, .cmd = 0x4000, .prev = 0x4000, .contacts = 0, .vspeed = 1.0f}, 0x38,
       0x003CB3A0, {game::kCopyQuadword, game::kStartLoopSound, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBMAir, game::kBVAir}},
      {"airborne without thrust", {.move = 0x38, .contacts = 0, .vspeed = 0.5f}, 0x38, 0x003CB3B0,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBCommands, game::kBMAir, game::kBVAir}},
      {"landing ends", {.move = 0x48}, 0x08, 0x003CB100 + 128,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBEndWalk, game::kBMWalk, game::kBVWalk}},
      {"ground action ends", {.move = 0x73, .action_timer = 4}, 0x03, 0x003CB100 + 48,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, kThrust, game::kStageMove},
       {game::kSharedUpdate, game::kBActWalk, game::kBMWalk, game::kBVWalk}},
      {"ground action runs", {.move = 0x73, .motion_end = 0, .action_timer = 4}, 0x73, 0,
       {game::kCopyQuadword, game::kChannel0Finished, kForward, game::kStageMove},
       {game::kSharedUpdate, game::kBActWalk, game::kBVGround}},
      {"air action ends", {.move = 0x88, .action_timer = 1}, 0x38, 0x003CB3A0,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion,
       kThrust, game::kStageMove}, {game::kSharedUpdate, game::kBActAir, game::kBMAir, game::kBVAir}},
      {"entry state 9", {.move = 0x98, .cmd = 0x4010}, 0x98, 0, {game::kCopyQuadword}, {game::kSharedUpdate}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Seen seen = RunB(k.setup);
    EXPECT_EQ(Get8(kUnit + 91), k.move);
    EXPECT_EQ(seen.descriptor, k.descriptor);
    EXPECT_EQ(seen.calls, k.calls);
    // Compares the address of each unit and not just the total, so two errors that cancel out in
    // the count still show.
    EXPECT_EQ(seen.heads, UnitsOf(k.stretches));
  }
}

// Checks the values left in memory, which the table of cases above does not cover. The start
// values are picked so that the expected number can come from just one rule.
TEST(UpdateB, FieldsTheCommandHandlingAndTheBlocksWrite) {
  {
    SCOPED_TRACE("hop take-off lifts and launches");
    // The motion is finished by default, so state 2 takes off in this call. The launch speed of
    // -4.0 is the 4.0 at block +68 with its sign turned.
    RunB({.move = 0x28});
    EXPECT_EQ(GetF32(kBody + 20), 7.5f) << "10 - (2.0 + 0.5)";
    EXPECT_EQ(GetF32(kUnit + 160), -4.0f);
  }
  {
    SCOPED_TRACE("a dash jump launches at -10 times the jump speed");
    // The timer still has 5 left, so the zero expected at +122 shows that the jump cancels the
    // run-out instead of letting it count down.
    RunB({.move = 0x12, .cmd = 0x4000, .dash_timer = 5, .saved = 2});
    EXPECT_EQ(GetF32(kBody + 20), 7.5f);
    EXPECT_EQ(GetF32(kUnit + 160), -20.0f);
    EXPECT_EQ(Get16(kUnit + 122), 0u);
  }
  {
    SCOPED_TRACE("the thrust stops at the ceiling");
    // Upward speed is negative, so the limit is a lower bound: -1.0 - 2.5 = -3.5 passes it and
    // becomes -2.0.
    RunB({.move = 0x38, .cmd = 0x4000, .contacts = 0, .vspeed = -1.0f});
    EXPECT_EQ(GetF32(kUnit + 160), -2.0f) << "-1 - 2.5 held at -2";
  }
  {
    SCOPED_TRACE("the run-out starts with the timer and the saved direction");
    // Leaving out 0x4000 while in state 1 starts the run-out. The command's own direction, 0x10,
    // has index 0 and the movement byte has index 3, so the saved 3 proves which of the two is
    // kept.
    RunB({.move = 0x13, .cmd = 0x10});
    EXPECT_EQ(Get16(kUnit + 122), 13u);
    EXPECT_EQ(Get8(kUnit + 8), 3u) << "the entry byte's index";
  }
  {
    SCOPED_TRACE("the weapon action sets the action timer");
    // The timer starts at 0, so 15 is the value written by the action, not yet lowered in the same
    // call.
    Seen seen = RunB({.move = 0x08, .cmd = 0x2000, .weapon = 1});
    EXPECT_EQ(Get32(kUnit + 16), 15u);
  }
  {
    SCOPED_TRACE("the countdown counts down");
    // The fire bit is held during the countdown: 3 becomes 2 and, as the case above shows,
    // kFireBand is not called. It is called when the countdown enters at 0.
    RunB({.move = 0x08, .cmd = 0x8000, .countdown = 3});
    EXPECT_EQ(Get16(kUnit + 116), 2u);
  }
  {
    SCOPED_TRACE("the dash move sets the first part's heading from the dash angle table");
    // 0x10 with 0x400 gives direction index 1, and entry 1 of the angle table holds 0.5 + 1 = 1.5.
    RunB({.move = 0x00, .cmd = 0x4410});
    EXPECT_EQ(GetF32(kParts + 148), 1.5f) << "entry 1";
  }
}

TEST(UpdateB, CallArgumentsOfTheLandingWeaponAndMovement) {
  std::vector<RecordedCall> play, fire, sound, collide, thrust;
  RunB({.move = 0x38, .contacts = 2}, [&](StandIns& s) {
    s.Add(game::kSoundStart, [&](Context& c) {
      RecordedCall r;
      for (unsigned i = 0; i < 32; ++i) r.gpr[i] = c.gpr[i];
      // Register f12 carries the first float argument and f13 the second. They are stored at
      // indices 0 and 1 of the record, which is where the checks below read them.
      r.fpr[0] = c.fpr[12];
      play.push_back(r);
    });
  });
  ASSERT_EQ(play.size(), 1u);
  EXPECT_EQ(A(play[0], 0), 0x0321u);
  // The two bytes at block +122 and +123 are packed into one word as 16-bit halves: 0x11 in the
  // low half and 0x22 in the high half.
  EXPECT_EQ(A(play[0], 1), 0x00220011u);
  EXPECT_EQ(A(play[0], 2), kBody + 16);
  // The record keeps float registers as raw words, so the expected value is turned into its bit
  // pattern before comparing.
  EXPECT_EQ(play[0].fpr[0], Bits(9.0f));
  // One run serves three callees, since a weapon action from standing fires, plays its sound and
  // then makes the stage move in the same frame.
  RunB({.move = 0x08, .cmd = 0x2000, .weapon = 1}, [&](StandIns& s) {
    s.Add(game::kFire, [&](Context& c) {
      RecordedCall r;
      for (unsigned i = 0; i < 32; ++i) r.gpr[i] = c.gpr[i];
      fire.push_back(r);
    });
    s.Add(game::kSoundRecord, [&](Context& c) {
      RecordedCall r;
      for (unsigned i = 0; i < 32; ++i) r.gpr[i] = c.gpr[i];
      r.fpr[0] = c.fpr[12];
      sound.push_back(r);
    });
    s.Add(game::kStageMove, [&](Context& c) {
      RecordedCall r;
      for (unsigned i = 0; i < 32; ++i) r.gpr[i] = c.gpr[i];
      r.fpr[0] = c.fpr[12];
      collide.push_back(r);
    });
  });
  ASSERT_EQ(fire.size(), 1u);
  EXPECT_EQ(A(fire[0], 0), kUnit);
  EXPECT_EQ(A(fire[0], 1), kBody);
  EXPECT_EQ(A(fire[0], 2), 4u);
  EXPECT_EQ(A(fire[0], 3), 0u);
  EXPECT_EQ(A(fire[0], 4), 0u);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(A(sound[0], 0), 0x004409B0u);
  EXPECT_EQ(A(sound[0], 1), kBody + 16);
  EXPECT_EQ(A(sound[0], 2), 0u);
  EXPECT_EQ(sound[0].fpr[0], Bits(1.0f));
  ASSERT_EQ(collide.size(), 1u);
  EXPECT_EQ(A(collide[0], 2), kUnit + 144);
  EXPECT_EQ(collide[0].fpr[0], Bits(1.0f));
  RunB({.move = 0x00, .cmd = 0x0010}, [&](StandIns& s) {
    s.Add(kThrust, [&](Context& c) {
      RecordedCall r;
      r.fpr[0] = c.fpr[12];
      r.fpr[1] = c.fpr[13];
      thrust.push_back(r);
    });
  });
  // The pair 0.25 and 5.0 is what LayTables stores at block +80 and +84.
  ASSERT_EQ(thrust.size(), 1u);
  EXPECT_EQ(thrust[0].fpr[0], Bits(0.25f));
  EXPECT_EQ(thrust[0].fpr[1], Bits(5.0f));
}

// Isolates the steps that run in each frame whatever the state. The rate decays first and the
// heading then moves by the new rate: rate 1.0 becomes 0.75, heading 2.5 becomes 3.25, and being
// above 3.0 it loses 6.0 and ends at -2.75. The comparison with the bound is strict, so exactly
// 3.0 stays.
TEST(UpdateB, AimPitchBandStepTurnDecayAndHeadingWrap) {
  struct Case {
    const char* name;
    u16 cmd, prev;
    u8 band;
    float rate, heading;
    float pitch_out;
    u8 band_out;
    float rate_out, heading_out;
    u32 extra_passes;  // heading-wrap passes after the first
  };
  // pitch starts at 1.0; steps 0.125 up, 0.25 down; the rate decays by 0.75 without a turn bit;
  // bounds 3.0 / -3.0, steps 6.0.
  const std::vector<Case> cases = {
      {"both pitch bits raise", 0x0300, 0, 0, 0.0f, 0.0f, 1.125f, 0, 0.0f, 0.0f, 0},
      {"pitch down", 0x0200, 0, 0, 0.0f, 0.0f, 0.75f, 0, 0.0f, 0.0f, 0},
      {"band step on a new press", 0x1000, 0, 2, 0.0f, 0.0f, 1.0f, 3, 0.0f, 0.0f, 0},
      {"band held does not step", 0x1000, 0x1000, 2, 0.0f, 0.0f, 1.0f, 2, 0.0f, 0.0f, 0},
      {"band 5 steps to 0", 0x1000, 0, 5, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.0f, 0},
      {"heading at the bound stays", 0, 0, 0, 0.0f, 3.0f, 1.0f, 0, 0.0f, 3.0f, 0},
      {"heading above wraps once", 0, 0, 0, 1.0f, 2.5f, 1.0f, 0, 0.75f, -2.75f, 0},
      {"heading far above wraps twice", 0, 0, 0, 10.0f, 7.0f, 1.0f, 0, 7.5f, 2.5f, 1},
      {"heading below wraps", 0, 0, 0, -1.0f, -2.5f, 1.0f, 0, -0.75f, 2.75f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RecordList<u32> heads;
    {
      GuestTable table;
      AddGameRow(table, game::kSharedUpdate);
      table.Register();
      StandIns s;
      // The single callee these inputs reach: state 9 starts no motion or movement, and none of
      // the commands has a turn bit.
      s.Add(game::kCopyQuadword);
      LayTables();
      Put32(kUnit, kBody);
      Put32(kBody + 220, kBlock);
      Put8(kUnit + 91, 0x98);  // no state entry: only the frame steps run
      Put16(kUnit + 124, k.cmd);
      Put16(kUnit + 126, k.prev);
      Put8(kUnit + 9, k.band);
      PutF32(kUnit + 312, 1.0f);
      PutF32(kUnit + 172, k.rate);
      PutF32(kBody + 36, k.heading);
      Context ctx = NewGuestContext();
      LoopHeads lh(ctx);
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kSharedUpdate);
      heads = lh.Heads();
    }
    EXPECT_EQ(GetF32(kUnit + 312), k.pitch_out);
    EXPECT_EQ(Get8(kUnit + 9), k.band_out);
    EXPECT_EQ(GetF32(kUnit + 172), k.rate_out);
    EXPECT_EQ(GetF32(kBody + 36), k.heading_out);
    std::vector<u32> want = UnitsOf({game::kSharedUpdate});
    // The first pass is already part of the entry stretch. A further pass adds one unit, recorded
    // at the address of kBVAirAct. With rate 7.5 the heading goes 14.5, 8.5, 2.5, which is two
    // passes and so one extra unit.
    for (u32 i = 0; i < k.extra_passes; ++i) want.push_back(game::kBVAirAct);
    EXPECT_EQ(heads, want);
  }
}

// Jump tables are guest data, so the routine must cope with targets other than its named entries.
// A target inside it continues from that instruction; one outside leaves through the dispatcher
// like a tail jump.
TEST(UpdateB, TableTargetsInsideAStretchOutsideTheRoutineAndOnItsLastInstruction) {
  struct Case {
    const char* name;
    u32 target;
    std::vector<u32> heads;  // after the entry stretch
    u32 tail;                // the routine reached through the dispatcher, 0 for none
  };
  std::vector<u32> inside;
  // Entering two instructions late drops their two units from the command stretch. The rest runs
  // on as usual into the walk blocks, since the command is 0x10 from standing.
  for (u32 pc = game::kBCommands + 8; pc < game::kBEndAir; pc += 4) inside.push_back(pc);
  std::vector<u32> walk = UnitsOf({game::kBMWalk, game::kBVWalk});
  inside.insert(inside.end(), walk.begin(), walk.end());
  const std::vector<Case> cases = {
      {"inside the command handling", game::kBCommands + 8, inside, 0},
      {"past the routine", 0x00300000, {}, 0x00300000},
      {"below the routine", game::kSharedUpdate - 4, {}, game::kSharedUpdate - 4},
      {"the last instruction", game::kAimMountAtTarget - 4, {game::kAimMountAtTarget - 4}, game::kAimMountAtTarget},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kSharedUpdate);
    table.Register();
    StandIns s;
    for (u32 a :
         {game::kCopyQuadword, game::kChannel0Finished, kThrust, game::kStageMove, kStartMotion, kTurnRate, kScale})
      s.Add(a);
    s.Add(k.target == game::kAimMountAtTarget - 4 ? game::kAimMountAtTarget : k.target);
    LayTables();
    // Replaces entry 0 alone, which is the one state 0 of the byte 0x08 selects. It must follow
    // LayTables, which would otherwise write the normal entry back.
    PutJumpTable(0x00433E50, {k.target});
    PutRecord(kUnit, {U32(0, kBody)});
    Put8(kUnit + 91, 0x08);
    Put16(kUnit + 124, 0x10);
    Put64(kUnit + 112, u64{1} << 56);
    Put32(kBody + 220, kBlock);
    Context ctx = NewGuestContext();
    RecordList<u32> heads;
    {
      LoopHeads lh(ctx);
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kSharedUpdate);
      heads = lh.Heads();
    }
    std::vector<u32> want = UnitsOf({game::kSharedUpdate});
    want.insert(want.end(), k.heads.begin(), k.heads.end());
    EXPECT_EQ(heads, want);
    if (k.tail != 0) {
      ASSERT_EQ(s.Calls(k.tail).size(), 1u);
      // The outside routine is jumped to without a new return address, so it returns straight to
      // the caller of the update.
      EXPECT_EQ(s.Calls(k.tail)[0].Ra(), kReturnSentinel) << "the caller's return address";
      EXPECT_EQ(Get8(kUnit + 91), 0x08) << "nothing of the command handling ran";
    } else {
      EXPECT_EQ(Get8(kUnit + 91), 0x00);
    }
  }
}

// Runs the same frame under a budget that stops it at different units, then resumes it. The chosen
// cases pass through the weapon action, a landing and a take-off, where a step repeated or lost
// after a stop would change the result.
TEST(UpdateB, StoppedAtAnyUnitAndResumedItLeavesWhatOneRunLeaves) {
  GuestTable table;
  AddGameRow(table, game::kSharedUpdate);
  table.Register();
  struct Case {
    const char* name;
    u8 move;
    u16 cmd;
    u32 contacts;
  };
  for (const Case& k : std::vector<Case>{{"weapon action and dash", 0x00, 0x6410, 1},
                                         {"hard landing", 0x38, 0x0020, 2},
                                         {"hop take-off", 0x28, 0, 1}}) {
    SCOPED_TRACE(k.name);
    // The sweep calls this repeatedly, so the start state is laid again inside it; a run must not
    // begin from fields its predecessor changed, such as the movement byte or the height.
    const auto run = [&](Context& ctx) {
      StandIns s;
      for (u32 a : {game::kCopyQuadword, kFireBand, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot,
                    game::kStartLoopSound, game::kSoundStart, game::kMotionMove, game::kKeySound, kThrust, kForward,
                    kScale, kTurnRate, game::kStageMove, kStartMotion}) {
        s.Add(a);
      }
      s.Add(game::kChannel0Finished, StandIns::Returns(1));
      LayTables();
      PutRecord(kUnit, {U32(0, kBody), U32(16, 0)});
      Put8(kUnit + 91, k.move);
      Put64(kUnit + 112, static_cast<u64>(k.contacts) << 56);
      Put16(kUnit + 124, k.cmd);
      Put16(kUnit + 126, 0);
      PutF32(kUnit + 160, 0.0f);
      PutF32(kUnit + 172, 0.5f);
      PutF32(kUnit + 176, 0.5f);
      Put32(kBody + 160, kParts);
      Put32(kBody + 220, kBlock);
      PutF32(kBody + 20, 10.0f);
      // Close enough to the bound for the wrap to take part: without a turn bit the rate 0.5
      // decays to 0.375, and 2.75 + 0.375 = 3.125 wraps to -2.875.
      PutF32(kBody + 36, 2.75f);
      Put16(kBlock + 240, 1);
      SetArgs(ctx, {kUnit, kBody});
      CallGuest(ctx, game::kSharedUpdate);
      std::string out;
      for (u32 a : s.Order()) out += std::to_string(a) + " ";
      // Whole words are read, so neighbouring small fields are covered too: the word at +88 holds
      // the movement byte at +91, and the one at +120 the dash timer at +122. Floats appear as raw
      // bits, so the smallest difference counts.
      for (u32 o : {8u, 16u, 88u, 120u, 160u, 172u}) out += std::to_string(Get32(kUnit + o)) + " ";
      out += std::to_string(Get32(kBody + 20)) + " " + std::to_string(Get32(kBody + 36));
      return out;
    };
    const auto units = BudgetSweep(run, game::kSharedUpdate, game::kAimMountAtTarget);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kSharedUpdate);
  }
}

TEST(UpdateB, TheSwitchableKindFollowsTheScriptsCommandWithTheFlagClear) {
  // The kind's frame routine, its decision routine and update B together.
  for (bool flag : {false, true}) {
    SCOPED_TRACE(::testing::Message() << "flag " << flag);
    GuestTable table;
    for (u32 a : {0x0016AF18u, 0x0016AF78u, game::kSharedUpdate}) AddGameRow(table, a);
    table.Register();
    StandIns s;
    for (u32 a : {game::kCopyQuadword, kFireBand, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot,
                  game::kStartLoopSound, game::kSoundStart, game::kMotionMove, game::kKeySound, kThrust, kForward,
                  kScale, kTurnRate, game::kStageMove, kStartMotion, game::kChannel0Finished}) {
      s.Add(a);
    }
    for (u32 a : {game::kLookAhead, game::kChoose, game::kAction, game::kChance}) s.Add(a);
    s.Add(game::kBand, [](Context&) { Put8(kUnit + 9, 5); });
    LayTables();
    Put32(kUnit, kBody);
    Put8(kUnit + 91, 0x08);
    // Bit 56 is ground contact and bit 51 the flag under test. Both lie in the same 64-bit field
    // and so are written together.
    Put64(kUnit + 112, u64{1} << 56 | (flag ? u64{1} << 51 : 0));
    Put16(kUnit + 124, 0x0410);  // stored by the event script: forward and sideways
    Put32(kBody + 220, kBlock);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(1 << 20);
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, 0x0016AF18, Returns::kWord);
    // With the flag set the decision routine clears the script's word before the update.
    EXPECT_EQ(Get8(kUnit + 91), flag ? 0x08 : 0x01);
    // The update moves the command word it used to +126 and clears +124 for the next frame. The
    // script's 0x0410 therefore shows up as the previous command, and also as the return value of
    // the frame routine.
    EXPECT_EQ(Get16(kUnit + 126), flag ? 0u : 0x0410u);
    EXPECT_EQ(Get16(kUnit + 124), 0u);
    EXPECT_EQ(r.v0, flag ? 0u : 0x0410u);
  }
}

}  // namespace
