// Tests of behaviour update C (generated/guest/lifted_005/00169738.cpp), built by its table of
// stages: per movement state and command, the movement byte it leaves, the motion descriptor it
// starts, the calls in order with their registers, the one budget unit charged at the entry, the
// fields its steps write, and the stops at the stages the pairing of its tables does not settle.
#include <gtest/gtest.h>

#include <functional>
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
using zo2zori::Unimplemented;

constexpr u32 kThrust = 0x0016A9E8;
constexpr u32 kForward = 0x0016AB18, kScale = 0x0016AC10;
constexpr u32 kStartMotion = 0x00200000;

// The groups follow one another in memory: nine walk entries of 16 bytes end at 0x003CBA28, where
// the two turn entries begin. kAirFalling and kAirRising are entries 4 and 5 of the group at
// 0x003CBBF8.
constexpr u32 kWalk = 0x003CB998, kTurnUp = 0x003CBA28, kTurnDown = 0x003CBA38, kDash = 0x003CBA48;
constexpr u32 kDashEnd = 0x003CBAD8, kAirMoving = 0x003CBB68, kAirFalling = 0x003CBC38, kAirRising = 0x003CBC48;

// Offsets up to +312 are used in records 0x400 bytes apart, so they do not overlap.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kBlock = 0x01000800;

u32 A(const RecordedCall& r, int n) { return static_cast<u32>(r.Arg(n)); }

// Lays the descriptors, constants and parameter block that the routine reads. The numbers are
// exact in binary, so results can be compared without a tolerance.
void LayData() {
  // The three tables of code addresses are poisoned: the routine does not read them.
  Poison(0x00433EE0, 0x90);
  auto descriptors = [](u32 base, u32 count) {
    for (u32 i = 0; i < count; ++i) {
      // The entry's own address arrives at the starter as a1 and so identifies the descriptor that
      // was chosen.
      Put32(base + 16 * i, base + 16 * i);
      Put32(base + 16 * i + 4, 0x44);
      Put32(base + 16 * i + 8, 0x88);
      Put32(base + 16 * i + 12, kStartMotion);
    }
  };
  descriptors(kWalk, 9);
  descriptors(kTurnUp, 2);
  descriptors(kDash, 9);
  descriptors(kDashEnd, 9);
  descriptors(kAirMoving, 8);
  descriptors(0x003CBBF8, 6);
  PutF32(0x0043E72C, 0.125f);
  PutF32(0x0043E730, 0.25f);
  PutF32(0x0043E734, 0.5f);
  PutF32(0x0043E738, 0.375f);
  PutF32(0x0043E73C, 1.0f);
  PutF32(0x0043E740, 0.75f);
  PutF32(0x0043E744, 3.0f);
  PutF32(0x0043E748, 6.0f);
  PutF32(0x0043E74C, -3.0f);
  PutF32(0x0043E750, 6.0f);
  // Two thrust pairs with different values, 0.25 and 5.0 at +80 and +84, 0.125 and 6.0 at +88 and
  // +92, let the register checks tell the dash from the walk.
  PutRecord(kBlock, {F32(44, 2.0f), F32(68, 4.0f), F32(80, 0.25f), F32(84, 5.0f), F32(88, 0.125f), F32(92, 6.0f),
                     F32(96, 2.0f), F32(100, 2.0f)});
}

// The start state of one run, by default standing on the ground with the motion finished. In move
// the high digit is the state and the low digit the direction index, 8 for none. Cases name fields
// in the order declared here, as designated initializers require.
struct CSetup {
  u8 move = 0x08;
  u16 cmd = 0, prev = 0;
  u32 contacts = 1;  // bits 56-57
  u16 dash_timer = 0;
  i8 saved = 0;
  u16 weapon = 0;  // parameter block +240
  float vspeed = 0.0f;
  u64 motion_end = 1;
  i32 action_timer = 0;
  float heading = 0.0f, turn_rate = 0.0f, pitch = 0.0f;
  u8 band = 0;
};

// Holds what would be lost when RunC returns. Memory fields are not copied, as callers can still
// read them from the guest records.
struct Seen {
  RecordList<u32> calls;
  RecordList<u32> heads;
  u32 descriptor = 0;  // a1 of the motion starter, 0 when not called
  std::string stop;    // the text of a stop, empty when the call returned
};

Seen RunC(const CSetup& k, std::function<void(StandIns&)> check = {}) {
  GuestTable table;
  AddGameRow(table, game::kUpdC);
  table.Register();
  StandIns s;
  for (u32 a : {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot,
                game::kStartLoopSound, kThrust, kForward, kScale, game::kYawRate, game::kStageMove, kStartMotion}) {
    s.Add(a);
  }
  s.Add(game::kChannel0Finished, StandIns::Returns(k.motion_end));
  LayData();
  PutRecord(kUnit, {U32(0, kBody), U8(8, static_cast<u8>(k.saved)), U8(9, k.band),
                    U32(16, static_cast<u32>(k.action_timer))});
  Put8(kUnit + 91, k.move);
  // Ground contact is the top byte's two lowest bits, hence the shift by 56. The write covers +112
  // to +119 and clears the rest of that field.
  Put64(kUnit + 112, static_cast<u64>(k.contacts) << 56);
  Put16(kUnit + 122, k.dash_timer);
  Put16(kUnit + 124, k.cmd);
  Put16(kUnit + 126, k.prev);
  PutF32(kUnit + 160, k.vspeed);
  PutF32(kUnit + 172, k.turn_rate);
  PutF32(kUnit + 176, 0.5f);
  PutF32(kUnit + 312, k.pitch);
  Put32(kBody + 220, kBlock);
  PutF32(kBody + 20, 10.0f);
  PutF32(kBody + 36, k.heading);
  Put16(kBlock + 240, k.weapon);
  Context ctx = NewGuestContext();
  Seen seen;
  {
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    // Catching the stop here keeps the units, the calls and the memory written before it available
    // to the checks.
    try {
      CallGuest(ctx, game::kUpdC);
    } catch (const Unimplemented& stop) {
      seen.stop = stop.text;
    }
    seen.heads = heads.Heads();
  }
  seen.calls = s.Order();
  if (!s.Calls(kStartMotion).empty()) {
    const RecordedCall& m = s.Calls(kStartMotion)[0];
    EXPECT_EQ(A(m, 0), kBody);
    EXPECT_EQ(A(m, 2), 0x44u);
    EXPECT_EQ(A(m, 3), 0x88u);
    seen.descriptor = A(m, 1);
  }
  if (check) check(s);
  return seen;
}

// Follows one frame for each row. Directions turn into an index: 0x10 is 0, 0x10 with 0x400 is 1,
// 0x400 is 2, 0x40 is 4, 0x40 with 0x800 is 5 and 0x800 is 6. So command 0x0840 while walking
// leaves 0x05 and starts kWalk + 16 * 5 = kWalk + 80.
TEST(UpdateC, PerStateAndCommandTheMoveTheMotionAndTheCalls) {
  struct Case {
    const char* name;
    CSetup setup;
    u8 move;
    u32 descriptor;
    // In the rows that go from state 0, 1 or 2 into the air, the list ends with the motion
    // starter, with no thrust or stage move in that frame. A unit already in state 3 or 8 does get
    // both.
    std::vector<u32> calls;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"standing still damps", {.move = 0x08}, 0x08, 0, {game::kCopyQuadword, kScale, game::kStageMove}},
      {"walk forward from standing", {.move = 0x08, .cmd = 0x10}, 0x00, kWalk,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove}},
      {"0x10 with 0x40 counts as 0x10, 0x400 with 0x800 as 0x400", {.move = 0x00, .cmd = 0x0C50}, 0x01, kWalk + 16,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove}},
      {"0x40 with 0x800", {.move = 0x00, .cmd = 0x0840}, 0x05, kWalk + 80,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove}},
      {"0x800 alone", {.move = 0x00, .cmd = 0x0800}, 0x06, kWalk + 96,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove}},
      {"a turn bit while walking keeps walking", {.move = 0x00, .cmd = 0x90}, 0x00, 0,
       {game::kCopyQuadword, kThrust, game::kStageMove, game::kYawRate}},
      {"a direction ends the turn", {.move = 0x68, .cmd = 0x30}, 0x00, kWalk,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove,
       game::kYawRate}},
      {"no turn bit ends the turn", {.move = 0x68}, 0x08, kWalk + 128,
       {game::kCopyQuadword, kStartMotion, kScale, game::kStageMove}},
      {"dash start", {.move = 0x00, .cmd = 0x4010}, 0x10, kDash,
       {game::kCopyQuadword, game::kOneShot, game::kStartLoopSound, kStartMotion, kThrust,
       game::kStageMove}},
      {"dash held, not newly", {.move = 0x01, .cmd = 0x4410, .prev = 0x4000}, 0x11, kDash + 16,
       {game::kCopyQuadword, game::kStartLoopSound, kStartMotion, kThrust, game::kStageMove}},
      {"take-off from standing", {.move = 0x08, .cmd = 0x4000}, 0x38, kAirFalling, {game::kCopyQuadword, kStartMotion}},
      {"walking off a ledge", {.move = 0x00, .cmd = 0x10, .contacts = 0}, 0x30, kAirMoving,
       {game::kCopyQuadword, kStartMotion}},
      {"the run-out starts", {.move = 0x10, .cmd = 0x10}, 0x10, 0, {game::kCopyQuadword, kThrust, game::kStageMove}},
      {"the run-out runs on the saved direction", {.move = 0x12, .dash_timer = 5, .saved = 2}, 0x18, kDash + 32,
       {game::kCopyQuadword, kStartMotion, kThrust, game::kStageMove}},
      {"a jump out of the run-out", {.move = 0x12, .cmd = 0x4000, .dash_timer = 5, .saved = 2}, 0x38, kAirFalling,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion}},
      {"the dash leaves the ground", {.move = 0x10, .cmd = 0x10, .contacts = 0}, 0x30, kAirMoving,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion}},
      {"landing", {.move = 0x38, .contacts = 1}, 0x08, kWalk + 128,
       {game::kCopyQuadword, game::kStopLoop, game::kStopLoop, kStartMotion, kScale,
       game::kStageMove}},
      {"landing on the other contact bit", {.move = 0x33, .cmd = 0x0400, .contacts = 2}, 0x02, kWalk + 32,
       {game::kCopyQuadword, game::kStopLoop, game::kStopLoop, kStartMotion, kThrust, game::kStageMove}},
      {"airborne, falling: motion chosen again", {.move = 0x38, .contacts = 0, .vspeed = 0.0f}, 0x38, kAirFalling,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kThrust, game::kStageMove}},
      {"airborne, rising", {.move = 0x38, .contacts = 0, .vspeed = 0.5f}, 0x38, kAirRising,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kThrust, game::kStageMove}},
      {"airborne, moving", {.move = 0x34, .cmd = 0x40, .contacts = 0}, 0x34, kAirMoving + 64,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion, kThrust, game::kStageMove}},
      {"boost held", {.move = 0x38, .cmd = 0x4000, .prev = 0x4000, .contacts = 0, .vspeed = -1.0f}, 0x38, kAirFalling,
       {game::kCopyQuadword, game::kStartLoopSound, kStartMotion, kThrust, game::kStageMove}},
      {"boost newly pressed", {.move = 0x38, .cmd = 0x4000, .contacts = 0, .vspeed = 1.0f}, 0x38, kAirFalling,
       {game::kCopyQuadword, game::kOneShot, game::kStartLoopSound, kStartMotion, kThrust, game::kStageMove}},
      {"the special action overridden by the dash", {.move = 0x00, .cmd = 0x6010, .weapon = 1}, 0x10, kDash,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kOneShot, game::kStartLoopSound,
        kStartMotion, kThrust, game::kStageMove}},
      {"no special action in the kind", {.move = 0x08, .cmd = 0x2000}, 0x08, 0,
       {game::kCopyQuadword, kScale, game::kStageMove}},
      {"the motion end to airborne", {.move = 0x28}, 0x38, kAirFalling,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion}},
      {"the motion end to walk", {.move = 0x53}, 0x03, kWalk + 48,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, kThrust,
       game::kStageMove}},
      {"the action end to walk", {.move = 0x73, .action_timer = 4}, 0x03, kWalk + 48,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, kThrust, game::kStageMove}},
      {"the action end to airborne", {.move = 0x88, .action_timer = 1}, 0x38, kAirFalling,
       {game::kCopyQuadword, game::kChannel0Finished, kStartMotion, kThrust, game::kStageMove}},
      {"entry state 9: only the frame's first and last steps", {.move = 0x98, .cmd = 0x4010}, 0x98, 0,
       {game::kCopyQuadword}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Seen seen = RunC(k.setup);
    // Checked first, because a stop would leave the later values half done and their failures
    // misleading.
    EXPECT_EQ(seen.stop, "");
    EXPECT_EQ(Get8(kUnit + 91), k.move);
    EXPECT_EQ(seen.descriptor, k.descriptor);
    EXPECT_EQ(seen.calls, k.calls);
    EXPECT_EQ(seen.heads, std::vector<u32>{game::kUpdC}) << "one unit at the entry";
  }
}

// The stop's case number is the state plus 0 for its entry, 10 for its motion and 20 for its
// movement. State 7, the ground action, gives 17 when its motion is due and 27 when its movement
// is.
TEST(UpdateC, TheStagesThePairingLeavesOpenStopNamingTheRoutineAndTheCase) {
  struct Case {
    const char* name;
    CSetup setup;
    u32 stop_case;
    // Shows how far the frame got. With kStartMotion in the list the motion was chosen and the
    // stop came at the movement; without it, in case 17 for example, the motion itself was the
    // open stage.
    std::vector<u32> calls;  // made before the stop
  };
  // clang-format off
  const Case cases[] = {
      {"the entry of state 4", {.move = 0x48}, 4, {game::kCopyQuadword}},
      {"the motion of the ground action", {.move = 0x08, .cmd = 0x2000, .weapon = 1}, 17,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord}},
      {"the motion of the air action", {.move = 0x38, .cmd = 0x2000, .contacts = 0, .weapon = 1}, 18,
       {game::kCopyQuadword, game::kFire, game::kStopLoop, game::kSoundRecord, game::kStopLoop}},
      {"the turn started with 0x4000 held: no take-off", {.move = 0x08, .cmd = 0x4020}, 26,
       {game::kCopyQuadword, kStartMotion}},
      {"the movement of state 2", {.move = 0x28, .motion_end = 0}, 22, {game::kCopyQuadword, game::kChannel0Finished}},
      {"the movement of the dash end", {.move = 0x12, .dash_timer = 1, .saved = 2}, 25,
       {game::kCopyQuadword, game::kStopLoop, kStartMotion}},
      {"the movement of the turn", {.move = 0x08, .cmd = 0x20}, 26, {game::kCopyQuadword, kStartMotion}},
      {"the movement of the ground action", {.move = 0x73, .motion_end = 0, .action_timer = 4}, 27,
       {game::kCopyQuadword, game::kChannel0Finished}},
      {"the movement of the air action", {.move = 0x88, .motion_end = 0}, 28, {game::kCopyQuadword, game::kChannel0Finished}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Seen seen = RunC(k.setup);
    // The space after the number keeps case 2 from matching a text that says case 22.
    EXPECT_NE(seen.stop.find("case " + std::to_string(k.stop_case) + " "), std::string::npos) << seen.stop;
    EXPECT_NE(seen.stop.find("0x0016D340"), std::string::npos) << seen.stop;
    EXPECT_EQ(seen.calls, k.calls);
  }
  // The dash end's motion is the saved direction's; the turn's is by the sign.
  EXPECT_EQ(RunC({.move = 0x12, .dash_timer = 1, .saved = 2}).descriptor, kDashEnd + 32);
  EXPECT_EQ(RunC({.move = 0x08, .cmd = 0xA0}).descriptor, kTurnDown) << "0x80 with 0x20 turns by -1.0";
}

// Checks memory fields and call registers. Several of these runs end in a stop at a later stage;
// the fields are written before it, so they can be read all the same.
TEST(UpdateC, TheFieldsItsStepsWriteAndTheRegistersOfItsCalls) {
  {
    SCOPED_TRACE("aim pitch: both bits raise only");
    // With 0x100 and 0x200 together the result is 1.0 + 0.125, so the raise wins and the 0.25 of
    // the other bit is not subtracted.
    RunC({.cmd = 0x0300, .pitch = 1.0f});
    EXPECT_EQ(GetF32(kUnit + 312), 1.125f);
    RunC({.cmd = 0x0200, .pitch = 1.0f});
    EXPECT_EQ(GetF32(kUnit + 312), 0.75f);
  }
  {
    SCOPED_TRACE("range band: a new press steps it, 5 goes to 0, a held bit does nothing");
    struct Band { u8 before; u16 prev; u8 after; };
    for (const Band& b : {Band{0, 0, 1}, Band{5, 0, 0}, Band{2, 0x1000, 2}}) {
      RunC({.cmd = 0x1000, .prev = b.prev, .band = b.before});
      EXPECT_EQ(Get8(kUnit + 9), b.after);
    }
  }
  {
    SCOPED_TRACE("take-off from standing: no lift, vertical speed -(boost step)");
    // Unlike the jump out of the dash below, this one leaves the height alone, so 10.0 must come
    // back unchanged.
    RunC({.move = 0x08, .cmd = 0x4000});
    EXPECT_EQ(GetF32(kBody + 20), 10.0f);
    EXPECT_EQ(GetF32(kUnit + 160), -2.0f);
  }
  {
    SCOPED_TRACE("a jump out of the dash lifts and launches at -10 times the boost step");
    // The lift takes 2.5 off the height and the launch is -10 * 2.0. The timer had 5 left, so the
    // zero shows that the run-out was cancelled.
    RunC({.move = 0x12, .cmd = 0x4000, .dash_timer = 5, .saved = 2});
    EXPECT_EQ(GetF32(kBody + 20), 7.5f) << "10 - (2.0 + 0.5)";
    EXPECT_EQ(GetF32(kUnit + 160), -20.0f);
    EXPECT_EQ(Get16(kUnit + 122), 0u);
  }
  {
    SCOPED_TRACE("the take-off from state 2 lifts and launches at -(take-off speed)");
    RunC({.move = 0x28});
    EXPECT_EQ(GetF32(kBody + 20), 7.5f);
    EXPECT_EQ(GetF32(kUnit + 160), -4.0f);
  }
  {
    SCOPED_TRACE("the boost stops at -(boost limit)");
    RunC({.move = 0x38, .cmd = 0x4000, .prev = 0x4000, .contacts = 0, .vspeed = -1.0f});
    EXPECT_EQ(GetF32(kUnit + 160), -2.0f) << "-1 - 2.5 held at -2";
    // The second start value stays clear of the limit, 2.0 - 2.5 = -0.5, and so shows the plain
    // step without the clamp.
    RunC({.move = 0x38, .cmd = 0x4000, .prev = 0x4000, .contacts = 0, .vspeed = 2.0f});
    EXPECT_EQ(GetF32(kUnit + 160), -0.5f) << "2 - 2.5";
  }
  {
    SCOPED_TRACE("the run-out starts with the timer and the saved direction");
    RunC({.move = 0x13, .cmd = 0x10});
    EXPECT_EQ(Get16(kUnit + 122), 13u);
    EXPECT_EQ(Get8(kUnit + 8), 3u) << "the entry byte's index";
    // Holding 0x4000 with no direction skips the run-out and goes straight to state 5. The frame
    // then stops at that state's movement, after both bytes have been written.
    RunC({.move = 0x13, .cmd = 0x4000});
    EXPECT_EQ(Get8(kUnit + 91), 0x58u);
    EXPECT_EQ(Get8(kUnit + 8), 3u);
  }
  {
    SCOPED_TRACE("the special action sets the action timer, the dash keeps it");
    RunC({.move = 0x00, .cmd = 0x6010, .weapon = 1}, [](StandIns& s) {
      const RecordedCall& fire = s.Calls(game::kFire)[0];
      // Integer and float registers are compared in one list, which works because the float
      // registers are recorded as raw words.
      EXPECT_EQ(std::vector<u32>({A(fire, 0), A(fire, 1), A(fire, 2), A(fire, 3), A(fire, 4)}),
                std::vector<u32>({kUnit, kBody, 4, 0, 0}));
      const RecordedCall& sound = s.Calls(game::kSoundRecord)[0];
      EXPECT_EQ(std::vector<u32>({A(sound, 0), A(sound, 1), A(sound, 2), sound.fpr[0]}),
                std::vector<u32>({0x004409B8, kBody + 16, 0, Bits(1.0f)}));
      EXPECT_EQ(A(s.Calls(game::kStopLoop)[0], 0), kUnit);
    });
    // The dash replaces the state the action had chosen, but the 15 it wrote stays.
    EXPECT_EQ(Get32(kUnit + 16), 15u);
  }
  {
    SCOPED_TRACE("the action timer counts down to 0 and no further");
    RunC({.move = 0x73, .action_timer = 1});
    EXPECT_EQ(Get32(kUnit + 16), 0u);
    // Starting at 0 is the edge case: a plain decrement would wrap the word to 0xFFFFFFFF.
    RunC({.move = 0x73, .action_timer = 0});
    EXPECT_EQ(Get32(kUnit + 16), 0u);
  }
  {
    SCOPED_TRACE("the copy, the thrusts and the collision move");
    RunC({.move = 0x00, .cmd = 0x4010}, [](StandIns& s) {
      const RecordedCall& copy = s.Calls(game::kCopyQuadword)[0];
      EXPECT_EQ(A(copy, 0), kUnit + 256);
      EXPECT_EQ(A(copy, 1), kBody + 16);
      const RecordedCall& thrust = s.Calls(kThrust)[0];
      EXPECT_EQ(std::vector<u32>({A(thrust, 0), A(thrust, 1), thrust.fpr[0], thrust.fpr[1]}),
                std::vector<u32>({kUnit, kBody, Bits(0.25f), Bits(5.0f)}));
      const RecordedCall& move = s.Calls(game::kStageMove)[0];
      EXPECT_EQ(std::vector<u32>({A(move, 0), A(move, 1), A(move, 2), move.fpr[0]}),
                std::vector<u32>({kUnit, kBody, kUnit + 144, Bits(1.0f)}));
      // A MIPS call returns past its delay slot, 8 bytes after the call itself, so this places the
      // first call at the entry + 8.
      EXPECT_EQ(s.Calls(game::kCopyQuadword)[0].Ra(), game::kUpdC + 16);
    });
    RunC({.move = 0x00, .cmd = 0x10}, [](StandIns& s) {
      const RecordedCall& thrust = s.Calls(kThrust)[0];
      // Walking uses the pair at block +88 and +92, where the dash above took the one at +80 and
      // +84.
      EXPECT_EQ(thrust.fpr[0], Bits(0.125f));
      EXPECT_EQ(thrust.fpr[1], Bits(6.0f));
    });
    RunC({.move = 0x08}, [](StandIns& s) { EXPECT_EQ(s.Calls(kScale)[0].fpr[0], Bits(0.5f)); });
    RunC({.move = 0x00, .cmd = 0x90}, [](StandIns& s) {
      const RecordedCall& turn = s.Calls(game::kYawRate)[0];
      // Bit 0x80 turns by -1.0. The 0x10 that comes with it keeps the unit walking, so the turn is
      // an extra call after the stage move.
      EXPECT_EQ(std::vector<u32>({A(turn, 0), A(turn, 1), A(turn, 2), turn.fpr[0]}),
                std::vector<u32>({kUnit, kBody, kBlock, Bits(-1.0f)}));
    });
  }
  {
    SCOPED_TRACE("turn-rate decay and the heading wrap, strict at the bounds");
    struct Heading { float heading, rate, after_heading, after_rate; };
    // The rate decays before it is added: 2.5 + 0.75 = 3.25 is above 3.0 and becomes -2.75. Values
    // far outside need several passes: 14.0 goes to 8.0 and then 2.0, and -16.0 goes to -10.0,
    // -4.0 and 2.0. Exactly 3.0 or -3.0 is left as it is.
    for (const Heading& h : {Heading{2.5f, 1.0f, -2.75f, 0.75f}, Heading{3.0f, 0.0f, 3.0f, 0.0f},
                             Heading{-3.0f, 0.0f, -3.0f, 0.0f}, Heading{-8.0f, 0.0f, -2.0f, 0.0f},
                             Heading{14.0f, 0.0f, 2.0f, 0.0f}, Heading{-16.0f, 0.0f, 2.0f, 0.0f},
                             Heading{0.0f, 0.5f, 0.375f, 0.375f}}) {
      SCOPED_TRACE(h.heading);
      const Seen seen = RunC({.heading = h.heading, .turn_rate = h.rate});
      EXPECT_EQ(GetF32(kBody + 36), h.after_heading);
      EXPECT_EQ(GetF32(kUnit + 172), h.after_rate);
      // The start value -16.0 takes three passes and 3.0 none, yet both must show the same single
      // unit at the entry.
      EXPECT_EQ(seen.heads, std::vector<u32>{game::kUpdC}) << "the wrap loops charge nothing";
    }
  }
}

}  // namespace
