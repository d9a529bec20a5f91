// Tests of the engaging kind's jump take-off and climb and the target-choosing kind's randomised
// initial state (generated/guest/lifted_005/00174d00.cpp). Float expectations that are not exact
// come from a small model of the EE FPU (numpy float32: each operation done in double, then
// truncated toward zero to single precision).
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

// Guest entry addresses of the two routines under test. The expected return addresses and the
// calls themselves are built from these, so each must stay at its routine's entry.
constexpr u32 kClimb = 0x00177238, kChooserInit = 0x00177790;

// Four separate regions of guest memory, chained together by LinkUnit. They must not overlap:
// kParts is used up to offset 3514, which is why the later records are placed at 0x01003000 and
// above.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;

// Turns a list into one behaviour that hands out the values one per call, in call order. The list
// must therefore follow the order in which the routine draws.
StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> per;
  for (u32 v : values) per.push_back(StandIns::Returns(v));
  return StandIns::Script(per);
}
// Assembles a little-endian word from captured bytes, the byte order of the EE. The bytes at
// through at + 3 must lie inside the capture.
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}
// Builds the pointer chain the routines follow: the unit's first word leads to the body, whose
// words at 220 and 160 lead to the parameters and the parts. It has to run before CallGuest,
// because the routines reach those two blocks through the body.
void LinkUnit() {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
}

// Each case is a single call. With motion 12 the count gains two, with motion 10 it gains one, so
// 38 and 39 both land on 40, where the state changes. A finished take-off restarts the count,
// which is why 17 ends as 1. The starts 28 and 29 sit on either side of the limit for the forward
// step.
TEST(JumpClimb, SteersCountsClimbsAndHandsOver) {
  Rows rows({kClimb});
  struct Case {
    const char* name;
    i32 mode;
    u8 motion;
    u64 motion_done;
    i32 count, side;
    u8 voice;
    std::vector<u32> order;
    std::vector<u32> ras;  // the calls' return addresses, from the routine's entry
    i32 count_after;
    u32 speed_after, y_after, x_after, z_after;
    u8 voice_after;
    u32 next_state;  // 0: none
  };
  // Position (260, 100, 470); mode 3 gives dx 10, dz 20, other modes 260 and 470. atan2 0.5,
  // difference 0.2; rate 0.1 with K1 0.5, K2 0.25 gives 0x3DCCCCCD, heading 1.0 + rate =
  // 0x3F8CCCCC (model). K3 0.5, K4 0.125, K5 0.25, K6 3.0, K7 2.0; speed 1.0; p 3.0, sine 0.8,
  // cosine 0.6. Model: y 100 - 1.125 * 2 = 0x42C38000, 100 - 0.75 * 2 = 0x42C50000, 100 - 1.5 * 2 =
  // 97 (0x42C20000); drift side 1: x 0x43811999, z 0x43EC3333.
  const u32 x = Bits(260.0f), z = Bits(470.0f);
  // Each written call returns to a place of its own, whichever branch runs: the bearing's three
  // + 16 to + 32; the take-off's motion test + 40 and motion + 48; the forward step's sine, cosine
  // and move + 56 to + 72 and the voice release + 80; the drift's cosine, sine + 88, + 96; the
  // vertical move + 104, the distance + 112; the descent's motion and state change + 120, + 128,
  // the glide's state change + 136 and the voice release + 144.
  // clang-format off
  const std::vector<Case> cases = {
      {"airborne below 30", 3, 12, 0, 28, 0, 79,
       {game::kAtan2, game::kAngleDiff, game::kWrap, game::kVoiceStop, game::kStageMove}, {16, 24, 32, 80, 104},
       30, Bits(1.125f), 0x42C38000, x, z, 80, 0},
      {"airborne at 30 steps forward", 0, 12, 0, 29, 0, 80,
       {game::kAtan2, game::kAngleDiff, game::kWrap, game::kSine, game::kCos, game::kStageMove, game::kStageMove},
       {16, 24, 32, 56, 64, 72, 104}, 31, Bits(0.75f), 0x42C50000, x, z, 80, 0},
      {"airborne switch with drift", 0, 12, 0, 38, 1, 79,
       {game::kAtan2, game::kAngleDiff, game::kWrap, game::kSine, game::kCos, game::kStageMove, game::kVoiceStop,
        game::kCos, game::kSine, game::kStageMove, game::kTargetDistance, game::kMotionStart, game::kSetState},
       {16, 24, 32, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128}, 40, Bits(0.5f), 0x42C50000, 0x43811999, 0x43EC3333,
       80, game::kDescent},
      {"take-off finished", 0, 10, 1, 17, 0, 79,
       {game::kAtan2, game::kAngleDiff, game::kWrap, game::kMotionDone, game::kMotionStart, game::kStageMove},
       {16, 24, 32, 40, 48, 104}, 1, Bits(1.5f), 0x42C20000, x, z, 79, 0},
      {"take-off playing, switch to the glide", 0, 10, 0, 39, 0, 79,
       {game::kAtan2, game::kAngleDiff, game::kWrap, game::kMotionDone, game::kStageMove, game::kTargetDistance,
        game::kSetState, game::kVoiceStop},
       {16, 24, 32, 40, 104, 112, 136, 144}, 40, Bits(0.5f), 0x42C20000, x, z, 80, game::kGlide},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // Fixed results make the steering the same in all cases, so one expected rate and one expected
    // heading serve the whole table.
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kAngleDiff, StandIns::ReturnsFloat(0.2f));
    // The wrap hands its argument back unchanged: f12 carries the first float argument and f0 the
    // float result. The expected angles can then be plain sums.
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kMotionDone, StandIns::Returns(k.motion_done));
    s.Add(game::kMotionStart);
    s.Add(game::kSine, StandIns::ReturnsFloat(0.8f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.6f));
    s.Add(game::kStageMove);
    s.Add(game::kVoiceStop);
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(55.0f));
    s.Add(game::kSetState, StandIns::Returns(1));
    // Copies the 16 bytes that a2 points to at the time of each call. The step vector has to be
    // taken then, since the routine makes up to three moves and only their contents at the call
    // tell them apart.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    LinkUnit();
    // The mission number selects the point that the bearing is measured from. In mode 3 it is
    // (250, 450), so position (260, 470) gives 10 and 20; in the other case mode, 0, the
    // coordinates go in as they are.
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    PutF32(kBody + 16, 260.0f);
    PutF32(kBody + 20, 100.0f);
    PutF32(kBody + 24, 470.0f);
    PutF32(kBody + 36, 1.0f);
    Put8(kParts + 185, k.motion);
    PutF32(kParams + 84, 3.0f);
    PutF32(kUnit + 68, 0.1f);
    PutF32(kUnit + 72, 1.0f);
    Put32(kUnit + 32, static_cast<u32>(k.count));
    Put32(kUnit + 36, static_cast<u32>(k.side));
    // A start of 79 in a case that releases the voice must give one stop call and leave 80. The
    // case that starts at 80 expects no stop call, so the release happens once per jump and not on
    // each step.
    Put8(kUnit + 121, k.voice);
    // K1 to K7 lie in order in seven consecutive floats. Apart from K1 and K3, which are both 0.5,
    // the values differ, so that most mix-ups of two constants would change a result.
    PutF32(0x0043EB00, 0.5f);
    PutF32(0x0043EB04, 0.25f);
    PutF32(0x0043EB08, 0.5f);
    PutF32(0x0043EB0C, 0.125f);
    PutF32(0x0043EB10, 0.25f);
    PutF32(0x0043EB14, 3.0f);
    PutF32(0x0043EB18, 2.0f);
    // Taken after all seeding and just before the call, so that the comparison at the end sees
    // only the routine's own writes.
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kClimb);
    // Stops the case on a mismatch, because the checks below index the recorded calls and read the
    // last move, which need those calls to exist.
    ASSERT_EQ(s.Order(), k.order);
    std::vector<u32> ras;
    // The table holds offsets from the entry, and they become guest addresses here. Matching them
    // tells apart calls to the same function from different places, such as the forward, drift and
    // vertical moves.
    for (u32 o : k.ras) ras.push_back(kClimb + o);
    EXPECT_EQ(ReturnAddresses(s), ras);
    const RecordedCall& atan = s.Calls(game::kAtan2)[0];
    EXPECT_EQ(atan.fpr[0], k.mode == 3 ? Bits(10.0f) : Bits(260.0f));
    EXPECT_EQ(atan.fpr[1], k.mode == 3 ? Bits(20.0f) : Bits(470.0f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[0], Bits(0.5f));
    EXPECT_EQ(s.Calls(game::kAngleDiff)[0].fpr[1], Bits(1.0f)) << "the heading before the turn";
    EXPECT_EQ(Get32(kUnit + 48), Bits(0.5f));
    EXPECT_EQ(Get32(kUnit + 68), 0x3DCCCCCDu);
    // Shows the EE's truncation: 1.0 + 0.1 lies just below 0x3F8CCCCD and rounding to nearest
    // would give that value, but cutting toward zero gives 0x3F8CCCCC.
    EXPECT_EQ(Get32(kBody + 36), 0x3F8CCCCCu);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.count_after);
    // In the two cases that change state this is the value stored at the switch, 0.5, not the one
    // used for the climb. Their heights still come from 0.75 and 1.5, so the move has to come
    // before the speed is replaced.
    EXPECT_EQ(Get32(kUnit + 72), k.speed_after);
    EXPECT_EQ(Get32(kBody + 20), k.y_after);
    // Only the drift changes x and z directly. With side 1 and a length of 3.0, x becomes 260 -
    // 3.0 * 0.6 = 258.2 and z becomes 470 + 3.0 * 0.8 = 472.4, a step at right angles to the
    // heading.
    EXPECT_EQ(Get32(kBody + 16), k.x_after);
    EXPECT_EQ(Get32(kBody + 24), k.z_after);
    EXPECT_EQ(Get8(kUnit + 121), k.voice_after);
    for (const RecordedCall& call : s.Calls(game::kSine)) {
      EXPECT_EQ(call.fpr[0], 0x3F8CCCCCu) << "the turned heading";
    }
    const auto& moves = s.Calls(game::kStageMove);
    // The last move is the zero step; a forward step before it is K6 * (sine, cosine) (model).
    EXPECT_EQ(Word(moves.back().windows[0], 0), 0u);
    // Offsets 0 and 8 of the captured vector are its x and z. The vertical move passes zero for
    // both, as the height is changed in the body itself.
    EXPECT_EQ(Word(moves.back().windows[0], 8), 0u);
    // Two moves mean that the forward step ran without the drift; 3.0 * 0.8 and 3.0 * 0.6 give
    // about 2.4 and 1.8. The drift case makes three moves and is checked through the body's
    // position instead.
    if (moves.size() == 2) {
      EXPECT_EQ(Word(moves[0].windows[0], 0), 0x40199999u);
      EXPECT_EQ(Word(moves[0].windows[0], 8), 0x3FE66667u);
    }
    for (const RecordedCall& call : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(call.Arg(0), kBody);
      // The motion that was playing decides the one started: a finished take-off, 10, goes on to
      // 12, and the airborne 12 goes on to 13 when the descent begins.
      EXPECT_EQ(call.Arg(1), k.motion == 10 ? 12u : 13u);
      EXPECT_EQ(call.Arg(2), 300u);
      EXPECT_EQ(call.Arg(3), 0u);
    }
    ASSERT_EQ(s.Calls(game::kSetState).size(), k.next_state != 0 ? 1u : 0u);
    if (k.next_state != 0) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), k.next_state);
      EXPECT_EQ(Get32(kUnit + 56), Bits(55.0f));
    }
    // Lists the fields the routine may write; a change to any other byte of the unit or body
    // appears in the returned text and fails the case. The 8 bytes at 68 cover rate and speed, the
    // 12 at 16 cover x, y and z.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 4},
                                   {kUnit + 48, 4},
                                   {kUnit + 56, 4},
                                   {kUnit + 68, 8},
                                   {kUnit + 121, 1},
                                   {kBody + 16, 12},
                                   {kBody + 36, 4}}),
              "");
  }
}

// The six draws work as follows. The first scales a range set by the delay and the second draw,
// the third scales E, and the fourth picks q. Draws of 0x8000 and 0x3334 give q = 1, E = 336 and a
// move count of 168. Bits 14 and 15 of the fifth give the side as 2 minus their value, so 0x4000
// gives 1 and 0xC000 gives -1. Bit 15 of the sixth selects the first state.
TEST(ChooserInitial, RandomCountdownsSideFirstStateAndMotion) {
  Rows rows({kChooserInit});
  struct Case {
    const char* name;
    i32 mode;
    std::vector<u32> draws;
    u32 fire, move;
    i32 side;
    u32 motion_routine, motion;  // 0: no motion start
    u32 state;
  };
  // Base delay 10. E = 300 + 36q.
  const std::vector<Case> cases = {
      {"bit 15 clear", 0, {0xFFFF, 0, 0xFFFF, 0xFFFF, 0x0000, 0x7FFF}, 9, 443, 2, game::kMotionStart, 1, 0x00177D98},
      {"mode 4, bit 15 clear", 4, {0, 0xFFFF, 0, 0, 0xC000, 0}, 0, 0, -1, game::kMotionStart, 1, 0x00177D98},
      {"mode 4, bit 15 set",
       4,
       {0x8000, 0x3334, 0x8000, 0x3334, 0x4000, 0x8000},
       7,
       168,
       1,
       game::kMotionStart,
       1,
       0x00177F28},
      {"side 0 keeps motion 3", 0, {0, 0, 0, 0, 0x8000, 0x8000}, 0, 0, 0, game::kMotionKeep, 3, 0x001783D0},
      {"side -1 keeps motion 4", 0, {0, 0, 0, 0, 0xFFFFC000, 0x18000}, 0, 0, -1, game::kMotionKeep, 4, 0x001783D0},
      {"side 1 keeps motion 5", 2, {0, 0, 0, 0, 0x4000, 0x8000}, 0, 0, 1, game::kMotionKeep, 5, 0x001783D0},
      {"side 2 starts no motion", 0, {0, 0, 0, 0, 0x30000, 0x8000}, 0, 0, 2, 0, 0, 0x001783D0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // Values such as 0x30000, 0xFFFFC000 and 0x18000 carry bits above the low sixteen. They must
    // give the same side and state as 0, 0xC000 and 0x8000, which shows that the high bits are
    // ignored.
    s.Add(game::kRandom, Draws(k.draws));
    s.Add(game::kMotionStart);
    s.Add(game::kMotionKeep);
    u32 masks_at_change = 0;
    // Reads both mask bytes at the moment of the state change and packs them into one value.
    // Reading them after the call would show only that they end up clear, not when.
    s.Add(game::kSetState, [&](Context&) { masks_at_change = Get8(kParts + 3258) << 8 | Get8(kParts + 3514); });
    LinkUnit();
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    Put8(kParams + 178, 10);
    PutF32(kBody + 36, -2.5f);
    Put16(kBody + 140, 0x8000);
    // Starts with bits 53 and 54 set and a pattern in the low word. Mode 4 must end with bit 52
    // alone of the three, the other modes with bit 53 alone, and the low word has to survive.
    Put64(kUnit + 112, 0x0060000012345678ull);
    // Starts nonzero so that the later check for 0 proves a write.
    Put32(kUnit + 28, 99);
    Put32(kUnit + 76, 0);
    Put8(kParts + 3258, 0xFF);
    Put8(kParts + 3514, 0xFF);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x1000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kChooserInit);
    EXPECT_EQ(Get32(kUnit + 192), 0x0015D260u);
    EXPECT_EQ(Get64(kUnit + 112), k.mode == 4 ? 0x0010000012345678ull : 0x0020000012345678ull);
    // Mode 4 adds bit 0 to the halfword; the seeded 0x8000 shows that the bits already there are
    // kept.
    EXPECT_EQ(Get16(kBody + 140), k.mode == 4 ? 0x8001u : 0x8000u);
    EXPECT_EQ(Get32(kUnit + 16), k.fire);
    EXPECT_EQ(Get32(kUnit + 32), k.move);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side);
    // Only this first state, reached in mode 4 with bit 15 set, copies the body's heading of -2.5
    // into the unit. In the other cases the field must keep its seeded 0.
    const bool keeps_heading = k.state == 0x00177F28;
    EXPECT_EQ(Get32(kUnit + 76), keeps_heading ? Bits(-2.5f) : 0u);
    std::vector<u32> order(6, game::kRandom);
    // Side 2 with the 0x001783D0 state has no motion of its own, so the state change directly
    // follows the sixth draw there.
    if (k.motion_routine != 0) order.push_back(k.motion_routine);
    order.push_back(game::kSetState);
    ASSERT_EQ(s.Order(), order);
    // The six draws + 16 to + 56; each first state has its motion and state change written apart:
    // the walk plan's + 64 and + 72, the wander's + 80 and + 88, the wander end's + 96 and + 104.
    const u32 e = kChooserInit;
    std::vector<u32> ras = {e + 16, e + 24, e + 32, e + 40, e + 48, e + 56};
    // Picks the offset of the chosen state's motion call. The state change is 8 further on even
    // when no motion is started, which is why 8 is added outside the test for a motion.
    const u32 branch = k.state == 0x00177D98 ? 64 : k.state == 0x00177F28 ? 80 : 96;
    if (k.motion_routine != 0) ras.push_back(e + branch);
    ras.push_back(e + branch + 8);
    EXPECT_EQ(ReturnAddresses(s), ras);
    if (k.motion_routine != 0) {
      const RecordedCall& m = s.Calls(k.motion_routine)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.motion);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 1u);
    }
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), k.state);
    EXPECT_EQ(masks_at_change, 0xFFFFu) << "masks cleared after the state change";
    EXPECT_EQ(Get8(kParts + 3258), 0u);
    EXPECT_EQ(Get8(kParts + 3514), 0u);
    EXPECT_EQ(Get32(kUnit + 28), 0u);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4},
                                   {kUnit + 28, 12},
                                   {kUnit + 76, 4},
                                   {kUnit + 112, 8},
                                   {kUnit + 192, 4},
                                   {kBody + 140, 2},
                                   {kParts + 3258, 1},
                                   {kParts + 3514, 1}}),
              "");
  }
}

}  // namespace

namespace {

// A body of its own for the target in the modes without a search, placed clear of the unit's
// parts.
constexpr u32 kMachineBody = 0x01003000;

// The float counterpart of Draws: one result per call, in call order. An empty list suits cases in
// which the function is not expected to be called.
StandIns::Behaviour FloatScript(std::vector<float> values) {
  std::vector<StandIns::Behaviour> per;
  for (float v : values) per.push_back(StandIns::ReturnsFloat(v));
  return StandIns::Script(per);
}

void TargetStepData() {
  // Constants and body angles shared by the tests of game::kTrack. They include the search range
  // 5000, the pitch clamp from -0.5 to 0.5 and the tolerances 0.1 for pitch and 0.2 for yaw. The
  // turn rate 0.0625 comes from the parameters, and the body starts at pitch 0.25 and heading
  // -1.0.
  PutF32(0x0043EB2C, 0.125f);
  PutF32(0x0043EB30, 5000.0f);
  PutF32(0x0043EB34, 0.125f);
  PutF32(0x0043EB38, -0.5f);
  PutF32(0x0043EB3C, 0.5f);
  PutF32(0x0043EB40, 0.1f);
  PutF32(0x0043EB44, 0.2f);
  PutF32(kParams + 76, 0.0625f);
  Put8(kParams + 178, 255);
  PutF32(kBody + 32, 0.25f);
  PutF32(kBody + 36, -1.0f);
}

// The body's turn and the two aiming parts' turns, three calls of their own after the search's.
void CheckTurns(const StandIns& s, u32 heading_goal, u32 part_goal) {
  // Each turn gets the address of the angle to change, the goal and the rate. The body turns
  // toward the heading, both parts toward the clamped pitch. The count is asserted first because
  // the lines below index three calls.
  const auto& turns = s.Calls(game::kTurnTo);
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_EQ(ReturnAddresses(turns), (std::vector<u32>{game::kTrack + 104, game::kTrack + 112, game::kTrack + 120}));
  EXPECT_EQ(turns[0].Arg(0), kBody + 36);
  EXPECT_EQ(turns[0].fpr[0], heading_goal);
  EXPECT_EQ(turns[1].Arg(0), kParts + 3216);
  EXPECT_EQ(turns[2].Arg(0), kParts + 3472);
  for (const RecordedCall& t : turns) {
    EXPECT_EQ(t.fpr[1], Bits(0.0625f));
  }
  EXPECT_EQ(turns[1].fpr[0], part_goal);
  EXPECT_EQ(turns[2].fpr[0], part_goal);
}

// The shot is tried only when the countdown is 0 on entry; then pitch, yaw and the roll must pass
// in that order, and the first failure ends the chain with the countdown still 0. Both tolerances
// are exclusive: 0.1 and 0.2 exactly do not pass. A countdown of 1 drops to 0 without a shot in
// the same step. After a shot it becomes 255 + 20 = 275.
TEST(TargetStep, MachineTargetTurnsCountdownAndShot) {
  Rows rows({game::kTrack, game::kVectorSub});
  struct Case {
    const char* name;
    i32 countdown;
    std::vector<float> distances;
    u64 roll;
    std::vector<u32> tail;  // calls after the three turns
    i32 countdown_after;
    u64 v0;  // ~0: undefined
  };
  // Marks cases whose v0 is not compared, because the routine leaves no defined result on those
  // paths.
  constexpr u64 kAny = ~u64{0};
  // clang-format off
  const std::vector<Case> cases = {
      {"fires", 0, {0.05f, 0.05f}, 1,
       {game::kAngleDist, game::kAngleDist, game::kChance, game::kUnitFire, game::kRandom}, 275, 20},
      {"pitch at its tolerance", 0, {0.1f}, 1, {game::kAngleDist}, 0, kAny},
      {"yaw at its tolerance", 0, {0.0f, 0.2f}, 1, {game::kAngleDist, game::kAngleDist}, 0, kAny},
      {"roll fails", 0, {0.0f, 0.0f}, 0, {game::kAngleDist, game::kAngleDist, game::kChance}, 0, 0},
      {"counting", 1, {}, 1, {}, 0, 0},
      {"negative countdown decrements", -1, {}, 1, {}, -2, static_cast<u64>(-2)},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.7f));
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kTurnTo);
    s.Add(game::kAngleDist, FloatScript(k.distances));
    s.Add(game::kChance, StandIns::Returns(k.roll));
    s.Add(game::kUnitFire);
    s.Add(game::kRandom, StandIns::Returns(0x7FFFFFFF));
    LinkUnit();
    TargetStepData();
    Put32(game::kMissionNumber, 0);
    Put32(game::kPlayerBody, kMachineBody);
    // The two positions differ by (3, 4), the pair the bearing call must receive, x first. Swapped
    // arguments or a reversed subtraction would show.
    PutF32(kBody + 16, 1.0f);
    PutF32(kBody + 24, 3.0f);
    PutF32(kMachineBody + 16, 4.0f);
    PutF32(kMachineBody + 24, 7.0f);
    // Lies above the clamp of 0.5 on purpose, so the goal of the parts' turns and the value used
    // in the pitch test can be told apart.
    PutF32(kUnit + 52, 0.9f);
    // These two fields belong to the mode 4 search. Their patterns must survive, since the list of
    // allowed changes at the end leaves them out.
    Put32(kUnit + 60, 0x11111111);
    Put32(kUnit + 64, 0x22222222);
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x1000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kTrack, Returns::kWord);
    std::vector<u32> order = {game::kAtan2, game::kWrap, game::kTurnTo, game::kTurnTo, game::kTurnTo};
    order.insert(order.end(), k.tail.begin(), k.tail.end());
    ASSERT_EQ(s.Order(), order);
    // The machine's bearing + 88 and + 96 (its subtraction runs for real), the turns, then the
    // tests, the roll, the shot and the draw + 128 to + 160 as far as they run.
    const u32 e = game::kTrack;
    std::vector<u32> ras = {e + 88, e + 96, e + 104, e + 112, e + 120};
    const std::vector<u32> tail = {e + 128, e + 136, e + 144, e + 152, e + 160};
    // The later calls form a chain that can stop early, so the first k.tail.size() offsets are the
    // ones expected.
    ras.insert(ras.end(), tail.begin(), tail.begin() + static_cast<long>(k.tail.size()));
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(4.0f));
    // 0.7 + 0.125 = 0x3F533333 (model); the parts turn toward the clamped pitch 0.5, the test
    // compares the unclamped 0.9.
    EXPECT_EQ(Get32(kUnit + 48), 0x3F533333u);
    EXPECT_EQ(Get32(kUnit + 40), kMachineBody);
    EXPECT_EQ(Get32(kUnit + 304), kMachineBody);
    EXPECT_EQ(Get32(kUnit + 52), Bits(0.9f));
    CheckTurns(s, 0x3F533333u, Bits(0.5f));
    const auto& d = s.Calls(game::kAngleDist);
    if (!d.empty()) {
      EXPECT_EQ(d[0].fpr[0], Bits(0.9f));
      EXPECT_EQ(d[0].fpr[1], Bits(0.25f));
    }
    if (d.size() > 1) {
      EXPECT_EQ(d[1].fpr[0], 0x3F533333u);
      EXPECT_EQ(d[1].fpr[1], Bits(-1.0f));
    }
    for (const RecordedCall& call : s.Calls(game::kUnitFire)) {
      EXPECT_EQ(call.Arg(2), 0u);
      EXPECT_EQ(call.Arg(3), kMachineBody);
    }
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.countdown_after);
    // A negative countdown comes back sign-extended to 64 bits, so -1 on entry gives -2 in the
    // full register.
    if (k.v0 != kAny) {
      EXPECT_EQ(r.v0, k.v0);
    }
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 40, 4}, {kUnit + 48, 4}, {kUnit + 304, 4}}), "");
  }
}

// With a null player body the heading is still worked out and stored, but the routine returns 0
// before the turns and the countdown. The target at 40 is cleared, while the one at 304 keeps its
// old value and the countdown stays at 5.
TEST(TargetStep, NoMachineMeansNoTarget) {
  Rows rows({game::kTrack, game::kVectorSub});
  StandIns s;
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.7f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  LinkUnit();
  TargetStepData();
  Put32(game::kMissionNumber, 3);
  Put32(game::kPlayerBody, 0);
  Put32(kUnit + 16, 5);
  Put32(kUnit + 304, 0x1234);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  const GuestResult r = CallGuest(ctx, game::kTrack, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  EXPECT_EQ(s.Order(), (std::vector<u32>{game::kAtan2, game::kWrap}));
  EXPECT_EQ(Get32(kUnit + 48), 0x3F533333u);
  EXPECT_EQ(Get32(kUnit + 40), 0u);
  EXPECT_EQ(Get32(kUnit + 304), 0x1234u);
  EXPECT_EQ(Get32(kUnit + 16), 5u);
}

// Walks seven records. The first two drop out on their flags, four reach the angle test, and the
// last is too far away. The winner is k5, at squared distance 2, although k3 has the smallest yaw
// difference: being much nearer outweighs a somewhat worse angle.
TEST(TargetStep, Mode4SearchWeighsRangeAgainstYaw) {
  Rows rows({game::kTrack, game::kVectorSub});
  StandIns s;
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.7f));
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  // Yaw differences of the candidates that reach the angle test: k2, k3, k4, k5.
  s.Add(game::kAngleDist, FloatScript({0.5f, 0.1f, 0.3f, 0.4f}));
  // One pitch for each new best, so k2, k4 and k5 use them up in turn. The last, -0.75, is what
  // must remain, and the parts then aim at the clamped -0.5.
  s.Add(game::kArcSin, FloatScript({0.2f, 0.3f, -0.75f}));
  s.Add(game::kTurnTo);
  LinkUnit();
  TargetStepData();
  Put32(game::kMissionNumber, 4);
  Put32(kUnit + 16, 3);
  struct Candidate {
    u8 flag90;
    u64 flags;
    float x, z;
  };
  // Bits 50 and 51. A candidate needs both, so k1 with bit 50 alone is passed over, while further
  // bits, as in k3 and k5, do no harm. The byte at 90 excludes a record through its top bit: 0x80
  // is refused and 0x7F accepted.
  constexpr u64 kBoth = 0x000C000000000000ull;
  // Own body at the origin. d: k2 25 (taken by the first test), k3 100 (not below 2D = 50), k4 32
  // (second test: 0.3 < 0.5 / 1.5), k5 2 (first and second angle tests fail, third: 0.4 < 1.5 *
  // 0.3), k6 10000 (beyond the range 5000).
  const std::vector<Candidate> cands = {
      {0x80, kBoth, 1, 1}, {0, u64{1} << 50, 1, 1}, {0, kBoth, 3, 4},   {0x7F, kBoth | 0xFF, 6, 8},
      {0, kBoth, 4, 4},    {0, ~u64{0}, 1, 1},      {0, kBoth, 100, 0},
  };
  for (u32 i = 0; i < cands.size(); ++i) {
    // Records lie 384 bytes apart, and each points to a body of its own. Index 5 gets the body at
    // 0x01004500, the address expected as the target below.
    const u32 rec = 0x00325380 + 384 * i, b = 0x01004000 + 0x100 * i;
    Put32(rec, b);
    Put8(rec + 90, cands[i].flag90);
    Put64(rec + 112, cands[i].flags);
    PutF32(b + 16, cands[i].x);
    PutF32(b + 24, cands[i].z);
  }
  PutF32(kBody + 16, 0.0f);
  PutF32(kBody + 24, 0.0f);
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kUnit, kBody});
  const GuestResult r = CallGuest(ctx, game::kTrack, Returns::kWord);
  // The head 0x00177A48 appears seven times, once per candidate. The other heads come right after
  // k2, k4 and k5, the passes that set a new best.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x00177A48, 0x00177A48, 0x00177A48, 0x00177B5C, 0x00177A48, 0x00177A48,
                                             0x00177B5C, 0x00177A48, 0x00177AF8, 0x00177B28, 0x00177A48}));
  EXPECT_EQ(Get32(kUnit + 40), 0x01004500u);
  EXPECT_EQ(Get32(kUnit + 304), 0x01004500u);
  // The winner's yaw difference and squared distance are left in the unit: 0.4 from the fourth
  // scripted value, and 1 * 1 + 1 * 1 = 2.
  EXPECT_EQ(Get32(kUnit + 60), Bits(0.4f));
  EXPECT_EQ(Get32(kUnit + 64), Bits(2.0f));
  EXPECT_EQ(Get32(kUnit + 52), Bits(-0.75f));
  ASSERT_EQ(s.Calls(game::kAtan2).size(), 7u);  // four angle tests, three new bests
  // The search's calls keep their sites on every pass: the angle test's bearing + 24 (and its
  // distance + 40), a new best's bearing + 48 (and its arc sine + 72).
  const u32 e = game::kTrack;
  EXPECT_EQ(ReturnAddresses(s.Calls(game::kAtan2)),
            (std::vector<u32>{e + 24, e + 48, e + 24, e + 24, e + 48, e + 24, e + 48}));
  EXPECT_EQ(ReturnAddresses(s.Calls(game::kAngleDist)), (std::vector<u32>(4, e + 40)));
  EXPECT_EQ(ReturnAddresses(s.Calls(game::kArcSin)), (std::vector<u32>(3, e + 72)));
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
  EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(4.0f));
  CheckTurns(s, 0x3F533333u, Bits(-0.5f));
  // The countdown of 3 drops by one and is returned as well. As it was not 0 on entry, no shot is
  // tried, so the four scripted yaw differences are all used by the search.
  EXPECT_EQ(Get32(kUnit + 16), 2u);
  EXPECT_EQ(r.v0, 2u);
}

// An empty search returns 0 before any turn or countdown. The aim at 48 and 52, the target at 304
// and the countdown keep their seeded values, and no helper is called.
TEST(TargetStep, Mode4WithoutCandidatesKeepsTheOldAim) {
  Rows rows({game::kTrack});
  StandIns s;
  LinkUnit();
  TargetStepData();
  Put32(game::kMissionNumber, 4);
  Put32(kUnit + 48, 0x01010101);
  Put32(kUnit + 52, 0x02020202);
  Put32(kUnit + 304, 0x03030303);
  Put32(kUnit + 16, 4);
  MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  const GuestResult r = CallGuest(ctx, game::kTrack, Returns::kWord);
  EXPECT_EQ(r.v0, 0u);
  // 0x4F000000 is the float 2147483648, the value both bests start from. It is larger than the
  // search range, and with no candidate found it stays in both fields.
  EXPECT_EQ(Get32(kUnit + 60), 0x4F000000u);
  EXPECT_EQ(Get32(kUnit + 64), 0x4F000000u);
  EXPECT_EQ(snap.ChangesOutside({{kUnit + 40, 4}, {kUnit + 60, 8}}), "");
  EXPECT_TRUE(s.Order().empty());
}

}  // namespace
