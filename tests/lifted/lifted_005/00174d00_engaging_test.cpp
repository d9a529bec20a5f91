// Tests of the engaging kind's initial state, timed move and aim-and-fire step
// (generated/guest/lifted_005/00174d00.cpp). Float expectations that are not exact come from a
// small model of the EE FPU (numpy float32: each operation done in double, then truncated toward
// zero to single precision).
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

// Entry addresses of the two routines that this file calls by number; the others under test are
// named through game:: constants.
constexpr u32 kInitial = 0x001767E8;
constexpr u32 kLeap = 0x00177050;

// Guest addresses for the linked records. They lie far enough apart that the snapshot ranges used
// below (0x180 bytes of unit, 0x100 of body, 0x800 of parts) never overlap, so a stray write is
// charged to one record only.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
constexpr u32 kTarget = 0x01002000;

StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> per;
  for (u32 v : values) per.push_back(StandIns::Returns(v));
  return StandIns::Script(per);
}
// The same script for callees that return a float.
StandIns::Behaviour Floats(std::vector<float> values) {
  std::vector<StandIns::Behaviour> per;
  for (float v : values) per.push_back(StandIns::ReturnsFloat(v));
  return StandIns::Script(per);
}
// Builds the pointer chain the routines follow: unit + 0 to the body, body + 220 to the
// parameters, body + 160 to the parts array, unit + 304 to the target. It has to run before the
// guest call, and each test then fills in only the fields it cares about.
void LinkUnit() {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  Put32(kUnit + 304, kTarget);
}

// Checks the first countdown, which takes two draws. The second gives k = (low 16 bits * 5) >> 16,
// so 0x3333 gives 0, 0x3334 gives 1 and 0xFFFF gives 4. The range is D = base + 5 * k, and the
// first draw scales it: (low 16 bits * D) >> 16. Base 255 with k 4 gives D = 275, and 0xFFFF * 275
// >> 16 = 274, so the result stays below D.
TEST(EngagingInitial, FirstDelayStateChangeAndAimingPartMask) {
  Rows rows({kInitial});
  struct Case {
    const char* name;
    u8 base;
    u32 r1, r2;
    u32 countdown;
  };
  const std::vector<Case> cases = {
      {"zero base, k 0", 0, 0xFFFF, 0x3333, 0},
      {"base 255, k 4", 255, 0xFFFF, 0xFFFF, 274},
      {"G 0", 200, 0x7FFF0000, 0x3334, 0},
      {"k 1 from 0x3334, upper bits ignored", 10, 0x12348000, 0x7FFF3334, 7},  // D = 15, 0x8000 * 15 >> 16
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kRandom, Draws({k.r1, k.r2}));
    s.Add(game::kSetState, StandIns::Returns(1));
    LinkUnit();
    Put8(kParams + 178, k.base);
    // All ones, so that the expected value shows bit 54 to be the only flag bit cleared.
    Put64(kUnit + 112, 0xFFFFFFFFFFFFFFFFull);
    // Parts entries are 256 bytes long; this is the mask byte of entry 6, preset to a nonzero
    // value so that clearing it is visible.
    Put8(kParts + 6 * 256 + 186, 0xFF);
    // Taken after the fields are seeded, so that only the guest's own writes count as changes.
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x800}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kInitial);
    // The word at + 192 receives a fixed routine address, the same one the descent writes again on
    // each call.
    EXPECT_EQ(Get32(kUnit + 192), 0x0015D260u);
    EXPECT_EQ(Get64(kUnit + 112), 0xFFBFFFFFFFFFFFFFull);
    EXPECT_EQ(Get32(kUnit + 16), k.countdown);
    EXPECT_EQ(Get8(kParts + 6 * 256 + 186), 0u);
    // The fatal form stops the test here when a call is missing, which protects the [0] lookups
    // that follow.
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kRandom, game::kRandom, game::kSetState}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kEngagement);
    // An empty string means that nothing changed in the snapshot apart from the four listed
    // fields.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 112, 8}, {kUnit + 192, 4}, {kParts + 6 * 256 + 186, 1}}),
              "");
  }
}

// Fixes the order of two side effects that the final memory cannot tell apart: the state change
// comes first and the mask is cleared after it. A state routine that looks at the mask therefore
// still sees the old value.
TEST(EngagingInitial, MaskWrittenAfterTheStateChange) {
  Rows rows({kInitial});
  StandIns s;
  s.Add(game::kRandom, StandIns::Returns(0));
  LinkUnit();
  Put8(kParts + 6 * 256 + 186, 0x5A);
  // Starts at a value other than 0x5A, so a state change that never happens fails the test too.
  u32 mask_at_change = 0;
  // Samples the mask byte at the moment of the call, which is the only point where the order can
  // be observed.
  s.Add(game::kSetState, [&](Context&) { mask_at_change = Get8(kParts + 6 * 256 + 186); });
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, kInitial);
  EXPECT_EQ(mask_at_change, 0x5Au);
  EXPECT_EQ(Get8(kParts + 6 * 256 + 186), 0u);
}

// The count is lowered first and the move ends only when it reaches exactly 0: 1 becomes 0 and
// returns to engagement, while 0 becomes -1 and carries on. The weapon step runs last in both
// situations, even after the state change, and its result becomes the routine's own.
TEST(TimedMove, VelocityCountAndReturnToEngagement) {
  Rows rows({game::kTimedMove});
  // In the cases, a voice byte of 79 is released on the last frame and replaced by 80, while 200
  // is left alone with no release call. Sides -1 and +1 expect the same velocity, since here the
  // side word only selects the branch and does not scale the vector.
  struct Case {
    const char* name;
    i32 side, count;
    u8 voice;
    std::vector<u32> order;
    std::vector<u32> ras;  // the calls' return addresses, from the routine's entry
    u32 x, z;
    i32 count_after;
    u8 voice_after;
  };
  // Speed 2.5, cosine 0.6, sine 0.8: across x = -2.5 * 0.6 = -1.5, z = 0.8 * 2.5 = 2.0; along
  // x = -2.5 * 0.8 = -2.0, z = -2.5 * 0.6 = -1.5. Each call written in the routine returns to a
  // place of its own, whichever way the side word sends it: the cosine and sine across (+ 16,
  // + 24), the turn, sine and cosine along (+ 32 to + 48), then the move + 56, the state change
  // + 64, the voice release + 72 and the weapon step + 80.
  // clang-format off
  const std::vector<Case> cases = {
      {"across, side -1", -1, 120, 79, {game::kCos, game::kSine, game::kStageMove, game::kAimFire},
       {16, 24, 56, 80}, Bits(-1.5f), Bits(2.0f), 119, 79},
      {"across, side +1, last frame", 1, 1, 79,
       {game::kCos, game::kSine, game::kStageMove, game::kSetState, game::kVoiceStop, game::kAimFire},
       {16, 24, 56, 64, 72, 80}, Bits(-1.5f), Bits(2.0f), 0, 80},
      {"along, turn first", 0, 60, 80, {game::kTurnTo, game::kSine, game::kCos, game::kStageMove, game::kAimFire},
       {32, 40, 48, 56, 80}, Bits(-2.0f), Bits(-1.5f), 59, 80},
      {"along, last frame, no voice", 0, 1, 200,
       {game::kTurnTo, game::kSine, game::kCos, game::kStageMove, game::kSetState, game::kAimFire},
       {32, 40, 48, 56, 64, 80}, Bits(-2.0f), Bits(-1.5f), 0, 200},
      {"along, last frame, voice released", 0, 1, 79,
       {game::kTurnTo, game::kSine, game::kCos, game::kStageMove, game::kSetState, game::kVoiceStop, game::kAimFire},
       {32, 40, 48, 56, 64, 72, 80}, Bits(-2.0f), Bits(-1.5f), 0, 80},
      {"entered at 0 keeps counting", 1, 0, 10, {game::kCos, game::kSine, game::kStageMove, game::kAimFire},
       {16, 24, 56, 80}, Bits(-1.5f), Bits(2.0f), -1, 10},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kCos, StandIns::ReturnsFloat(0.6f));
    s.Add(game::kSine, StandIns::ReturnsFloat(0.8f));
    // The turn moves the heading; the trigonometry must see the turned heading.
    s.Add(game::kTurnTo, StandIns::Writes(kBody + 36, {0x00, 0x00, 0x40, 0x40}));  // 3.0
    s.Add(game::kStageMove, StandIns::Returns(1));
    s.Add(game::kSetState, StandIns::Returns(1));
    s.Add(game::kVoiceStop);
    s.Add(game::kAimFire, StandIns::Returns(0x55));
    // Copies the 16 bytes behind the third argument when the call happens, because a vector built
    // in the routine's stack frame cannot be relied on after it returns.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    LinkUnit();
    Put32(kUnit + 36, static_cast<u32>(k.side));
    Put32(kUnit + 32, static_cast<u32>(k.count));
    Put8(kUnit + 121, k.voice);
    // The angles and rates all differ (1.0, 0.5, 0.125, 2.5), so a routine that mixes up two of
    // the fields cannot pass by accident.
    PutF32(kUnit + 48, 1.0f);
    PutF32(kBody + 36, 0.5f);
    PutF32(kParams + 76, 0.125f);
    PutF32(kParams + 84, 2.5f);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kTimedMove, Returns::kWord);
    ASSERT_EQ(s.Order(), k.order);
    std::vector<u32> ras;
    // The table holds offsets from the entry, which become absolute here. Comparing return
    // addresses as well as the order shows which call site was used, not only which function was
    // reached.
    for (u32 o : k.ras) ras.push_back(game::kTimedMove + o);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.count_after);
    EXPECT_EQ(Get8(kUnit + 121), k.voice_after);
    EXPECT_EQ(r.v0, 0x55u) << "the weapon step's v0";
    ASSERT_EQ(s.Calls(game::kStageMove).size(), 1u);
    const RecordedCall& move = s.Calls(game::kStageMove)[0];
    EXPECT_EQ(move.Arg(0), kUnit);
    EXPECT_EQ(move.Arg(1), kBody);
    const std::vector<u8>& v = move.windows[0];
    // Assembles the little-endian words at offsets 0 and 8 of the vector, its x and z. Bits are
    // compared rather than floats, so a last-place rounding difference fails.
    EXPECT_EQ(static_cast<u32>(v[0] | v[1] << 8 | v[2] << 16 | v[3] << 24), k.x);
    EXPECT_EQ(static_cast<u32>(v[8] | v[9] << 8 | v[10] << 16 | v[11] << 24), k.z);
    const u32 heading = k.side == 0 ? Bits(3.0f) : Bits(0.5f);
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], heading);
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], heading);
    // Loops rather than indexing, because the across cases make no turn call and the list is then
    // empty.
    for (const RecordedCall& call : s.Calls(game::kTurnTo)) {
      EXPECT_EQ(call.Arg(0), kBody + 36);
      EXPECT_EQ(call.fpr[0], Bits(1.0f));
      EXPECT_EQ(call.fpr[1], Bits(0.125f));
    }
    for (const RecordedCall& call : s.Calls(game::kSetState)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), game::kEngagement);
    }
    for (const RecordedCall& call : s.Calls(game::kVoiceStop)) {
      EXPECT_EQ(call.Arg(0), 79u);
      EXPECT_EQ(call.Arg(1), 1u);
    }
    EXPECT_EQ(s.Calls(game::kAimFire)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kAimFire)[0].Arg(1), kBody);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 4}, {kUnit + 121, 1}, {kBody + 36, 4}}), "");
  }
}

// The step is a chain of gates, each ending it early: a positive countdown is lowered and nothing
// more happens, then come the chance roll, the pitch distance, the heading distance and the line
// check. Only when all of them pass does it fire and draw a new countdown. The sink and the turn
// come before the gates, so they happen in each case.
TEST(EngagingAimFire, SinkTurnCountdownAndShot) {
  Rows rows({game::kAimFire});
  // Each row stops one gate further along. The sink applies only to a pitch above 0: 0.0 and -0.5
  // stay put, while 0.05 drops to about -0.05 without being clamped at 0. A distance of exactly
  // 0.2 meets the tolerance; 0.21 and 0.25 do not.
  struct Case {
    const char* name;
    float pitch;
    i32 countdown;
    u64 roll, blocked;
    std::vector<float> distances;
    u32 draw;
    std::vector<u32> order;
    u32 pitch_after;
    i32 countdown_after;
    u64 v0;
  };
  // Sink 0.1, tolerance 0.2, base delay 255. 0.3 - 0.1 = 0x3E4CCCCD, 0.05 - 0.1 = kSunk (model).
  // kAny: an exit whose v0 is not defined.
  constexpr u32 kSunk = 0xBD4CCCCD;
  // A marker with all bits set, which differs from each result listed in the table, so it cannot
  // hide a real expectation.
  constexpr u64 kAny = ~u64{0};
  // clang-format off
  const std::vector<Case> cases = {
      {"counting", 0.3f, 1, 1, 0, {}, 0, {game::kTurnTo}, 0x3E4CCCCD, 0, 0},
      {"roll fails", 0.0f, 0, 0, 0, {}, 0, {game::kTurnTo, game::kChance}, Bits(0.0f), 0, 0},
      {"pitch off", -0.5f, -3, 1, 0, {0.21f}, 0, {game::kTurnTo, game::kChance, game::kAngleDist}, Bits(-0.5f), -3,
       kAny},
      {"heading off",
       0.05f,
       0,
       1,
       0,
       {0.2f, 0.25f},
       0,
       {game::kTurnTo, game::kChance, game::kAngleDist, game::kAngleDist},
       kSunk,
       0,
       kAny},
      {"blocked",
       0.0f,
       0,
       1,
       3,
       {0.2f, 0.2f},
       0,
       {game::kTurnTo, game::kChance, game::kAngleDist, game::kAngleDist, game::kLineBlocked},
       Bits(0.0f),
       0,
       3},
      {"fires, q 4",
       0.0f,
       0,
       1,
       0,
       {0.0f, 0.0f},
       0x7FFFFFFF,
       {game::kTurnTo, game::kChance, game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kUnitFire,
        game::kRandom},
       Bits(0.0f),
       275,
       20},
      {"fires, q 1",
       0.0f,
       -1,
       1,
       0,
       {0.0f, 0.0f},
       0x3334,
       {game::kTurnTo, game::kChance, game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kUnitFire,
        game::kRandom},
       Bits(0.0f),
       260,
       5},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kTurnTo, StandIns::Returns(0x77));
    s.Add(game::kChance, StandIns::Returns(k.roll));
    // The first value answers the pitch comparison and the second the heading comparison; shorter
    // lists belong to rows that stop earlier.
    s.Add(game::kAngleDist, Floats(k.distances));
    s.Add(game::kLineBlocked, StandIns::Returns(k.blocked));
    // Checks that v0 is 0 on entry to the shot, which is what the line check returned just before.
    // The handler leaves the register as it is.
    s.Add(game::kUnitFire, [](Context& c) { EXPECT_EQ(c.gpr[lifted::kV0], 0u); });
    // The draw picks q as (low 16 bits * 5) >> 16, and the new countdown is 255 + 5 * q: 0xFFFF
    // gives q 4 and 275, 0x3334 gives q 1 and 260. The routine's result in these rows is the added
    // part alone, 20 or 5.
    s.Add(game::kRandom, StandIns::Returns(k.draw));
    LinkUnit();
    // The sink and the tolerance are read from guest data memory, so the test supplies both
    // itself.
    PutF32(0x0043EAF8, 0.1f);
    PutF32(0x0043EAFC, 0.2f);
    PutF32(kUnit + 52, k.pitch);
    PutF32(kUnit + 48, 1.25f);
    PutF32(kBody + 32, 0.75f);
    PutF32(kBody + 36, -1.0f);
    PutF32(kParams + 76, 0.0625f);
    Put8(kParams + 178, 255);
    Put32(kUnit + 16, static_cast<u32>(k.countdown));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x800}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kAimFire, Returns::kWord);
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(Get32(kUnit + 52), k.pitch_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 16)), k.countdown_after);
    // Exits marked kAny leave v0 open; the rest return 0, the line check's own value (3 when
    // blocked) or the added delay.
    if (k.v0 != kAny) {
      EXPECT_EQ(r.v0, k.v0);
    }
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    // The turn acts on the angle at + 144 of parts entry 6, with the pitch after the sink as its
    // goal.
    EXPECT_EQ(turn.Arg(0), kParts + 6 * 256 + 144);
    EXPECT_EQ(turn.fpr[0], k.pitch_after);
    EXPECT_EQ(turn.fpr[1], Bits(0.0625f));
    // Two angle comparisons in a fixed order: pitch at unit + 52 against body + 32, then aim
    // heading at unit + 48 against body + 36. The second is made only if the first passed.
    const auto& d = s.Calls(game::kAngleDist);
    if (!d.empty()) {
      EXPECT_EQ(d[0].fpr[0], k.pitch_after);
      EXPECT_EQ(d[0].fpr[1], Bits(0.75f));
    }
    if (d.size() > 1) {
      EXPECT_EQ(d[1].fpr[0], Bits(1.25f));
      EXPECT_EQ(d[1].fpr[1], Bits(-1.0f));
    }
    for (const RecordedCall& call : s.Calls(game::kUnitFire)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
      EXPECT_EQ(call.Arg(2), 0u);
      EXPECT_EQ(call.Arg(3), kTarget);
    }
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 52, 4}}), "");
  }
}

// Reads a little-endian word out of a captured window. The caller must keep at + 3 inside the
// vector; the 16-byte captures here are read at offsets 0, 4 and 8.
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}

// Moves by sine and cosine of the heading times the speed at 0x0043EB1C, and lowers the count
// after the same rule as the timed move: only a count that becomes exactly 0 switches. The switch
// starts motion 13, sets the fall speed at unit + 72 to 0.5, enters the descent and stops the
// voice, all before the weapon step.
TEST(JumpGlide, StepsAlongTheHeadingAndSwitchesToTheDescent) {
  Rows rows({game::kGlide});
  struct Case {
    const char* name;
    i32 count;
    u8 voice;
    std::vector<u32> order;
    std::vector<u32> ras;  // the calls' return addresses, from the routine's entry
    i32 count_after;
  };
  // The weapon step keeps its site (+ 64) whether the three calls of the switch ran before it.
  // clang-format off
  const std::vector<Case> cases = {
      {"gliding", 40, 30, {game::kSine, game::kCos, game::kStageMove, game::kAimFire}, {16, 24, 32, 64}, 39},
      {"last frame, voice 30", 1, 30,
       {game::kSine, game::kCos, game::kStageMove, game::kMotionStart, game::kSetState, game::kVoiceStop,
        game::kAimFire}, {16, 24, 32, 40, 48, 56, 64}, 0},
      {"last frame, no voice", 1, 80,
       {game::kSine, game::kCos, game::kStageMove, game::kMotionStart, game::kSetState, game::kVoiceStop,
        game::kAimFire}, {16, 24, 32, 40, 48, 56, 64}, 0},
      {"entered at 0", 0, 30, {game::kSine, game::kCos, game::kStageMove, game::kAimFire}, {16, 24, 32, 64}, -1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kSine, StandIns::ReturnsFloat(0.8f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.6f));
    s.Add(game::kStageMove, StandIns::Returns(1));
    s.Add(game::kMotionStart);
    s.Add(game::kSetState, StandIns::Returns(1));
    s.Add(game::kVoiceStop);
    s.Add(game::kAimFire, StandIns::Returns(0x66));
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    LinkUnit();
    PutF32(0x0043EB1C, 2.0f);
    PutF32(kBody + 36, 0.7f);
    // Gives y a known nonzero value; the snapshot then shows that gliding leaves the height alone.
    PutF32(kBody + 20, 5.0f);
    Put32(kUnit + 32, static_cast<u32>(k.count));
    Put8(kUnit + 121, k.voice);
    // A start value unlike 0.5, so that both outcomes can be seen: kept while gliding, replaced at
    // the switch.
    PutF32(kUnit + 72, -3.0f);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kGlide, Returns::kWord);
    ASSERT_EQ(s.Order(), k.order);
    std::vector<u32> ras;
    for (u32 o : k.ras) ras.push_back(game::kGlide + o);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(r.v0, 0x66u);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.count_after);
    // Entering at 0 ends at -1 and so does not count as a switch.
    const bool switched = k.count_after == 0;
    EXPECT_EQ(Get32(kUnit + 72), switched ? Bits(0.5f) : Bits(-3.0f));
    EXPECT_EQ(Get8(kUnit + 121), k.voice) << "the slot byte is not rewritten";
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.7f));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0.7f));
    // 0.8 * 2.0 and 0.6 * 2.0 (model).
    EXPECT_EQ(Word(s.Calls(game::kStageMove)[0].windows[0], 0), 0x3FCCCCCDu);
    EXPECT_EQ(Word(s.Calls(game::kStageMove)[0].windows[0], 8), 0x3F99999Au);
    for (const RecordedCall& call : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(call.Arg(0), kBody);
      EXPECT_EQ(call.Arg(1), 13u);
      EXPECT_EQ(call.Arg(2), 300u);
      EXPECT_EQ(call.Arg(3), 0u);
    }
    for (const RecordedCall& call : s.Calls(game::kSetState)) {
      EXPECT_EQ(call.Arg(1), game::kDescent);
    }
    // Unlike the timed move, the stop is requested whatever the slot byte holds, so the row with
    // 80 expects a call with 80 too.
    for (const RecordedCall& call : s.Calls(game::kVoiceStop)) {
      EXPECT_EQ(call.Arg(0), k.voice);
      EXPECT_EQ(call.Arg(1), 1u);
    }
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 4}, {kUnit + 72, 4}}), "");
  }
}

// Each call adds the acceleration to the fall speed, steps y by speed plus offset, moves, and only
// then tests for landing. Here the side word is a multiplier: x = -side * 3.0 * cosine and z =
// side * 3.0 * sine, so side 2 drifts twice as far as side 1 and the other way from side -1.
TEST(JumpDescent, SpeedStepDriftAndLanding) {
  Rows rows({game::kDescent});
  // The rows surround the landing test (+ 76) - y < 0.5. With y at 8.5, a level of 8.5 gives 0 and
  // lands, 9.0 gives exactly 0.5 and stays, 0.0 gives -8.5 and lands. In the last row the move
  // leaves y at 7.0, so 8.0 gives 1.0 and stays, whereas the old 8.5 would have given -0.5 and
  // landed.
  struct Case {
    const char* name;
    i32 side;
    float landing;
    float y_after_move;  // where the stage leaves y (0: the move leaves it)
    u32 x, z;
    bool lands;
  };
  // Landing when (+76) - y < M, y as the move leaves it. A = 0.25 (speed 0.5 -> 0.75), F = -2.0 (dy = -1.5, y 10
  // -> 8.5), M = 0.5, p = 3.0, cosine 0.6, sine 0.8. Drift (model): side -1 x 0x3FE66667 z 0xC0199999; +1 x 0xBFE66667
  // z 0x40199999; 2 x 0xC0666667 z 0x40999999.
  const std::vector<Case> cases = {
      {"no side, lands", 0, 8.5f, 0.0f, 0, 0, true},
      {"side -1, margin exactly met, stays", -1, 9.0f, 0.0f, 0x3FE66667, 0xC0199999, false},
      {"side +1, level far below y", 1, 0.0f, 0.0f, 0xBFE66667, 0x40199999, true},
      {"side 2, the y the stage leaves counts", 2, 8.0f, 7.0f, 0xC0666667, 0x40999999, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kSine, StandIns::ReturnsFloat(0.8f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.6f));
    float y_at_move = 0.0f;
    const float y_after = k.y_after_move;
    // Records y before overwriting it, which separates the step made by the routine from the
    // height that the stage leaves behind.
    s.Add(game::kStageMove, [&y_at_move, y_after](Context&) {
      y_at_move = std::bit_cast<float>(Get32(kBody + 20));
      if (y_after != 0.0f) PutF32(kBody + 20, y_after);
    });
    s.Add(game::kMotionStart);
    s.Add(game::kSetState, StandIns::Returns(1));
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    LinkUnit();
    PutF32(0x0043EB20, 0.25f);
    PutF32(0x0043EB24, -2.0f);
    PutF32(0x0043EB28, 0.5f);
    PutF32(kParams + 84, 3.0f);
    PutF32(kBody + 36, 0.3f);
    PutF32(kBody + 20, 10.0f);
    PutF32(kUnit + 72, 0.5f);
    PutF32(kUnit + 76, k.landing);
    Put32(kUnit + 36, static_cast<u32>(k.side));
    // Preset to the value the routine writes, so that write is no change for the snapshot; the
    // next test looks at it alone.
    Put32(kUnit + 192, 0x0015D260);
    // Bit 54 is clear in the base pattern and is added on top, so a landing that clears just this
    // bit gives back the pattern exactly.
    Put64(kUnit + 112, 0x0123456789ABCDEFull | (u64{1} << 54));
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kDescent);
    EXPECT_EQ(Get32(kUnit + 72), Bits(0.75f));
    EXPECT_EQ(y_at_move, 8.5f) << "y stepped before the move";
    const std::vector<u8>& v = s.Calls(game::kStageMove)[0].windows[0];
    EXPECT_EQ(Word(v, 0), k.x);
    EXPECT_EQ(Word(v, 8), k.z);
    // The drift's cosine and sine + 16 and + 24 when there is a side, the move + 32 in every case,
    // the landing's motion + 40 and state change + 48.
    const u32 e = game::kDescent;
    // Builds the expected trail step by step: without a side there is no drift and hence no
    // trigonometry, the move is common to all rows, and the landing adds two calls.
    const std::vector<u32> trig = k.side == 0 ? std::vector<u32>{} : std::vector<u32>{game::kCos, game::kSine};
    std::vector<u32> order = trig;
    std::vector<u32> ras = k.side == 0 ? std::vector<u32>{} : std::vector<u32>{e + 16, e + 24};
    order.push_back(game::kStageMove);
    ras.push_back(e + 32);
    if (k.lands) {
      order.push_back(game::kMotionStart);
      order.push_back(game::kSetState);
      ras.insert(ras.end(), {e + 40, e + 48});
    }
    EXPECT_EQ(s.Order(), order);
    EXPECT_EQ(ReturnAddresses(s), ras);
    // Landing clears bit 54 of the flags; while still falling the flag stays set.
    EXPECT_EQ(Get64(kUnit + 112), k.lands ? 0x0123456789ABCDEFull : 0x0123456789ABCDEFull | (u64{1} << 54));
    for (const RecordedCall& call : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(call.Arg(0), kBody);
      EXPECT_EQ(call.Arg(1), 11u);
      EXPECT_EQ(call.Arg(2), 60u);
      EXPECT_EQ(call.Arg(3), 0u);
    }
    for (const RecordedCall& call : s.Calls(game::kSetState)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), game::kLandingWait);
    }
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 72, 4}, {kUnit + 112, 8}, {kBody + 20, 4}}), "");
  }
}

// Covers the write to unit + 192 that the table above cannot show, since there the word already
// holds the same value.
TEST(JumpDescent, ReinstallsTheBodyRoutineEveryCall) {
  Rows rows({game::kDescent});
  StandIns s;
  s.Add(game::kStageMove);
  LinkUnit();
  PutF32(kUnit + 76, 50.0f);
  // Cleared first, so that the address can only come from the call itself.
  Put32(kUnit + 192, 0);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  CallGuest(ctx, game::kDescent);
  EXPECT_EQ(Get32(kUnit + 192), 0x0015D260u);
}

// The wait asks whether motion 11 has ended and changes state only on a yes. Its result is that of
// the last call made: 0 from the motion check while waiting, 7 from the state change afterwards.
TEST(LandingWait, WaitsForMotion11ThenReturnsToEngagement) {
  Rows rows({game::kLandingWait});
  for (u64 done : {u64{0}, u64{1}}) {
    SCOPED_TRACE(done);
    StandIns s;
    s.Add(game::kMotionDone, StandIns::Returns(done));
    s.Add(game::kSetState, StandIns::Returns(7));
    LinkUnit();
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, game::kLandingWait, Returns::kWord);
    EXPECT_EQ(s.Calls(game::kMotionDone)[0].Arg(0), kBody);
    EXPECT_EQ(s.Calls(game::kMotionDone)[0].Arg(1), 11u);
    // The loop value doubles as the expected number of state changes, 0 or 1.
    ASSERT_EQ(s.Calls(game::kSetState).size(), done);
    if (done != 0) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), game::kEngagement);
      EXPECT_EQ(r.v0, 7u);
    } else {
      EXPECT_EQ(r.v0, 0u);
    }
    // Neither path may write to the unit or the body directly; any change of state is left to the
    // called routine.
    EXPECT_EQ(snap.Describe(), "");
  }
}

// The leap keeps its phase in the playing motion, the byte at parts + 185: 10 take-off, 12 rise,
// 13 fall, 11 landing. Take-off and landing act only at frame 30 exactly. Drift and the weapon
// step follow while airborne, including the call in which take-off turns into the rise, but not
// the one in which the fall becomes a landing.
TEST(Leap, PhasesByMotionWithDriftAndWeaponStepWhileAirborne) {
  Rows rows({kLeap});
  // The rise ends when the speed is at or above 0, and -0 counts as 0. The NaN row pins the form
  // of that test: "speed >= 0" is false for NaN and keeps rising, whereas "not below 0" would
  // start the fall. For the fall, 0xFCFF... sets all flags except bits 56 and 57, showing that no
  // other bit causes a landing.
  struct Case {
    const char* name;
    u8 motion;
    u16 frame;
    float speed;
    u64 flags;
    u8 voice;
    i32 side;
    std::vector<u32> order;
    std::vector<u32> ras;  // the calls' return addresses, from the routine's entry
    u32 speed_after;
    u8 voice_after;
    u32 x, z;  // drift, when moved
  };
  // Made from its bits so that the value written to guest memory and the one expected afterwards
  // are the same pattern.
  const float kNanF = std::bit_cast<float>(0x7FC00000u);
  // Drift p = 3.0, cosine 0.6, sine 0.8 (model): side -1 x 0x3FE66667 z 0xC0199999; +1 x 0xBFE66667
  // z 0x40199999; 2 x 0xC0666667 z 0x40999999. Every written call has its own site, whichever
  // phase runs: the take-off's motion + 16, the rise's motion + 24 and voice release + 32, the
  // fall's motion + 40 and sound + 48, the landing's state change + 56, then the drift's cosine
  // + 64, sine + 72, move + 80 and the weapon step + 88.
  const std::vector<u32> drift = {game::kCos, game::kSine, game::kStageMove, game::kAimFire};
  // clang-format off
  const std::vector<Case> cases = {
      {"take-off at frame 30 starts rising and drifts", 10, 30, 5.0f, 0, 90, 1,
       {game::kMotionStart, game::kCos, game::kSine, game::kStageMove, game::kAimFire}, {16, 64, 72, 80, 88},
       Bits(-1.0f), 90, 0xBFE66667, 0x40199999},
      {"take-off at frame 29 waits", 10, 29, 5.0f, 0, 90, 1, {}, {}, Bits(5.0f), 90, 0, 0},
      {"take-off at frame 31 waits", 10, 31, 5.0f, 0, 90, 1, {}, {}, Bits(5.0f), 90, 0, 0},
      {"rising while the speed is negative", 12, 0, -0.25f, 0, 40, -1, drift, {64, 72, 80, 88}, Bits(-0.25f), 40,
       0x3FE66667, 0xC0199999},
      {"rising, speed 0 starts falling, voice released", 12, 0, 0.0f, 0, 40, 2,
       {game::kMotionStart, game::kVoiceStop, game::kCos, game::kSine, game::kStageMove, game::kAimFire},
       {24, 32, 64, 72, 80, 88}, Bits(0.0f), 80, 0xC0666667, 0x40999999},
      {"rising, speed -0 starts falling, no voice", 12, 0, -0.0f, 0, 80, 1,
       {game::kMotionStart, game::kCos, game::kSine, game::kStageMove, game::kAimFire}, {24, 64, 72, 80, 88},
       Bits(-0.0f), 80, 0xBFE66667, 0x40199999},
      {"rising, NaN speed waits", 12, 0, kNanF, 0, 40, 1, drift, {64, 72, 80, 88}, 0x7FC00000u, 40, 0xBFE66667,
       0x40199999},
      {"falling without landing flags", 13, 0, 1.0f, 0xFCFFFFFFFFFFFFFFull, 40, 1, drift, {64, 72, 80, 88},
       Bits(1.0f), 40, 0xBFE66667, 0x40199999},
      {"falling, bit 56 lands", 13, 0, 1.0f, u64{1} << 56, 40, 1, {game::kMotionStart, game::kSoundRecord}, {40, 48},
       Bits(1.0f), 40, 0, 0},
      {"falling, bit 57 lands", 13, 0, 1.0f, u64{1} << 57, 40, 1, {game::kMotionStart, game::kSoundRecord}, {40, 48},
       Bits(1.0f), 40, 0, 0},
      {"landing at frame 30 returns to engagement", 11, 30, 0.0f, 0, 40, 1, {game::kSetState}, {56}, Bits(0.0f), 40,
       0, 0},
      {"landing at frame 29 waits", 11, 29, 0.0f, 0, 40, 1, {}, {}, Bits(0.0f), 40, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    // Stores the requested motion as the one now playing, so that anything the routine reads from
    // that byte after the call belongs to the new phase. This is what separates take-off, which
    // goes on to drift, from landing, which stops.
    s.Add(game::kMotionStart, [](Context& c) { Put8(kParts + 185, static_cast<u8>(c.gpr[lifted::kA1])); });
    s.Add(game::kSoundRecord, StandIns::Returns(9));
    s.Add(game::kVoiceStop);
    s.Add(game::kSetState, StandIns::Returns(1));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.6f));
    s.Add(game::kSine, StandIns::ReturnsFloat(0.8f));
    s.Add(game::kStageMove);
    s.Add(game::kAimFire, StandIns::Returns(0x44));
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    LinkUnit();
    Put8(kParts + 185, k.motion);
    Put16(kParts + 188, k.frame);
    PutF32(kUnit + 160, k.speed);
    Put64(kUnit + 112, k.flags);
    Put8(kUnit + 121, k.voice);
    Put32(kUnit + 36, static_cast<u32>(k.side));
    PutF32(kBody + 36, 0.4f);
    PutF32(kParams + 84, 3.0f);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, kLeap, Returns::kWord);
    ASSERT_EQ(s.Order(), k.order);
    std::vector<u32> ras;
    for (u32 o : k.ras) ras.push_back(kLeap + o);
    EXPECT_EQ(ReturnAddresses(s), ras);
    EXPECT_EQ(Get32(kUnit + 160), k.speed_after);
    EXPECT_EQ(Get8(kUnit + 121), k.voice_after);
    const bool moved = !s.Calls(game::kStageMove).empty();
    EXPECT_EQ(r.v0, moved ? 0x44u : 0u);
    if (moved) {
      EXPECT_EQ(Word(s.Calls(game::kStageMove)[0].windows[0], 0), k.x);
      EXPECT_EQ(Word(s.Calls(game::kStageMove)[0].windows[0], 8), k.z);
      EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0.4f));
      EXPECT_EQ(s.Calls(game::kAimFire)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kAimFire)[0].Arg(1), kBody);
    }
    // The motion that may follow the current one: 10 leads to 12, 12 to 13 and 13 to 11. Rows that
    // start no motion never use the value.
    const std::vector<u32> motions = {k.motion == 10 ? 12u : k.motion == 12 ? 13u : 11u};
    for (const RecordedCall& call : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(call.Arg(0), kBody);
      EXPECT_EQ(call.Arg(1), motions[0]);
      EXPECT_EQ(call.Arg(2), 60u);
      EXPECT_EQ(call.Arg(3), 0u);
    }
    // A landing plays the record at params + 120 at the body's position, body + 16, with a float
    // argument of 1.0.
    for (const RecordedCall& call : s.Calls(game::kSoundRecord)) {
      EXPECT_EQ(call.Arg(0), kParams + 120);
      EXPECT_EQ(call.Arg(1), kBody + 16);
      EXPECT_EQ(call.Arg(2), 0u);
      EXPECT_EQ(call.fpr[0], Bits(1.0f));
    }
    for (const RecordedCall& call : s.Calls(game::kVoiceStop)) {
      EXPECT_EQ(call.Arg(0), 40u);
      EXPECT_EQ(call.Arg(1), 1u);
    }
    for (const RecordedCall& call : s.Calls(game::kSetState)) {
      EXPECT_EQ(call.Arg(1), game::kEngagement);
    }
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 121, 1}, {kUnit + 160, 4}}), "");
  }
}

// With side 0 the drift is not computed at all, yet the move still runs and receives the vector
// slot in the stack frame with whatever it held. The test plants two marker words there and
// expects them back unchanged, so code that zeroes the slot would fail.
TEST(Leap, SideWordZeroLeavesTheStackVectorAsItWas) {
  Rows rows({kLeap});
  StandIns s;
  s.Add(game::kStageMove);
  s.Add(game::kAimFire);
  s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
  LinkUnit();
  // Motion 13 is the fall, an airborne phase, so the move and the weapon step are reached without
  // starting another motion.
  Put8(kParts + 185, 13);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  // The frame is 32 bytes and the vector sits at its bottom, so its address is known before the
  // call and the markers can be placed in advance.
  const u32 vec = static_cast<u32>(ctx.gpr[lifted::kSp]) - 32;  // the routine's frame
  Put32(vec + 0, 0x11111111);
  Put32(vec + 8, 0x22222222);
  CallGuest(ctx, kLeap);
  ASSERT_EQ(s.Calls(game::kStageMove).size(), 1u);
  EXPECT_EQ(s.Calls(game::kStageMove)[0].Arg(2), vec);
  EXPECT_EQ(Word(s.Calls(game::kStageMove)[0].windows[0], 0), 0x11111111u);
  EXPECT_EQ(Word(s.Calls(game::kStageMove)[0].windows[0], 8), 0x22222222u);
}

}  // namespace

namespace {

// d / 100 toward zero for the distances used (model values).
u32 LeadFactor(float d) {
  // Exact comparison works because the cases pass these same literals. Anything not listed gets
  // 1.0, which is right only for 100, so a case with a new distance needs a line of its own here.
  if (d == 300.0f) return Bits(3.0f);
  if (d == 250.0f) return Bits(2.5f);
  if (d == 200.0f) return Bits(2.0f);
  if (d == 150.0f) return Bits(1.5f);
  return Bits(1.0f);
}

// Walks the decision tree of one engagement call. Beyond 300 it stops after storing the distance.
// Otherwise it finds the aim heading and either turns or sidesteps when not facing, or checks the
// pitch when facing. Once aimed it runs closer from beyond 200, and nearer than that fires an
// extra time or sidesteps. All paths within 300 finish with the centre call and the weapon step.
TEST(Engagement, OutcomesCallsAndBudgetPoints) {
  Rows rows({game::kEngagement, game::kVectorSub});
  // The values 9, 33 and 79 in the last columns are the seeds for side, count and voice, meaning
  // that the branch left them alone. A run sets side 0 and count 60, a sidestep side -1 or +1 and
  // count 120, and both release the voice.
  struct Case {
    const char* name;
    float d, delta, epsilon, alpha;
    std::vector<u32> draws, probes;
    u8 motion;
    std::vector<u32> order;
    std::vector<u32> heads;
    i32 side_after, count_after;
    u8 voice_after;
  };
  // The shared opening of all cases within range. The helpers below add to it, so a row spells out
  // only the calls of its own branch.
  const std::vector<u32> lead = {game::kTargetDistance, game::kLead, game::kAtan2, game::kWrap, game::kAngleDiff};
  const auto with = [&lead](std::vector<u32> rest) {
    std::vector<u32> v = lead;
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
  };
  const std::vector<u32> aim = {game::kArcSin, game::kAngleDiff};
  // Facing rows add the pitch calculation between the opening and their own calls; the not-facing
  // rows go through the shorter helper.
  const auto facing = [&with, &aim](std::vector<u32> rest) {
    std::vector<u32> v = aim;
    v.insert(v.end(), rest.begin(), rest.end());
    return with(v);
  };
  const std::vector<u32> tail = {game::kCentre, game::kAimFire};
  // Appends the common ending. A row with two weapon steps lists one itself and gets the other
  // from here.
  const auto end = [&tail](std::vector<u32> v) {
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  // Yaw window 0.3 / 0.2, pitch window 0.25 / 0.15, near sidestep 1.0, turn sidestep 0.4.
  // clang-format off
  const std::vector<Case> cases = {
      {"beyond 300", 300.5f, 0, 0, 0, {}, {}, 0, {game::kTargetDistance}, {}, 9, 33, 79},
      {"at 300, not facing, turns",
       300.0f,
       0.3f,
       0,
       0.4f,
       {},
       {},
       0,
       with(end({game::kAngleDist, game::kMotionStart, game::kTurnTo, game::kWrap})),
       {0x00176C90},
       9,
       33,
       79},
      {"not facing, already turning",
       100.0f,
       -0.2f,
       0,
       0.5f,
       {},
       {},
       1,
       with(end({game::kAngleDist, game::kTurnTo, game::kWrap})),
       {0x00176C90},
       9,
       33,
       79},
      {"not facing, random sidestep",
       100.0f,
       -0.2f,
       0,
       0.3f,
       {0x8000},
       {},
       1,
       with(end({game::kAngleDist, game::kRandom, game::kMotionKeep, game::kSetState, game::kVoiceStop})),
       {0x00176C90, 0x00176D1C},
       -1,
       120,
       80},
      {"facing, pitch at its limit",
       100.0f,
       0.0f,
       0.25f,
       0,
       {},
       {},
       1,
       facing(end({game::kMotionStart})),
       {0x001769A8, 0x00176C68},
       9,
       33,
       79},
      {"facing, pitch off, motion 0 playing",
       100.0f,
       0.1f,
       -0.15f,
       0,
       {},
       {},
       0,
       facing(end({})),
       {0x001769A8, 0x00176C68},
       9,
       33,
       79},
      {"aimed far: run",
       250.0f,
       0.1f,
       0.1f,
       0,
       {},
       {},
       0,
       facing(end({game::kMotionKeep, game::kVoiceStop, game::kSetState})),
       {0x001769A8, 0x00176A88},
       0,
       60,
       80},
      {"aimed at 200, small angle: fire twice",
       200.0f,
       0.1f,
       -0.1f,
       1.0f,
       {},
       {},
       0,
       facing(end({game::kAngleDist, game::kAimFire})),
       {0x001769A8, 0x00176A88},
       9,
       33,
       79},
      {"aimed, large angle, r & 3 = 0: fire twice",
       150.0f,
       0.1f,
       0.1f,
       1.5f,
       {4},
       {},
       0,
       facing(end({game::kAngleDist, game::kRandom, game::kAimFire})),
       {0x001769A8, 0x00176A88},
       9,
       33,
       79},
      {"probe 1 then 0: side +1",
       150.0f,
       0.1f,
       0.1f,
       1.5f,
       {1},
       {1, 0},
       0,
       facing(end({game::kAngleDist, game::kRandom, game::kSine, game::kCos, game::kProbe, game::kSine, game::kCos,
                   game::kProbe, game::kMotionKeep, game::kSetState,
                   game::kVoiceStop})),
       {0x001769A8, 0x00176A88, 0x00176D1C},
       1,
       120,
       80},
      {"probe 0 then 1: side -1",
       150.0f,
       0.1f,
       0.1f,
       1.5f,
       {2},
       {0, 1},
       0,
       facing(end({game::kAngleDist, game::kRandom, game::kSine, game::kCos, game::kProbe, game::kSine, game::kCos,
                   game::kProbe, game::kMotionKeep, game::kSetState,
                   game::kVoiceStop})),
       {0x001769A8, 0x00176A88, 0x00176D1C},
       -1,
       120,
       80},
      {"both probes blocked: random side",
       150.0f,
       0.1f,
       0.1f,
       1.5f,
       {3, 0x7FFF},
       {1, 1},
       0,
       facing(end({game::kAngleDist, game::kRandom, game::kSine, game::kCos, game::kProbe, game::kSine, game::kCos,
                   game::kProbe, game::kRandom, game::kMotionKeep,
                   game::kSetState, game::kVoiceStop})),
       {0x001769A8, 0x00176A88, 0x00176D1C},
       1,
       120,
       80},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(k.d));
    s.Add(game::kLead);
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.7f));
    // Hands the first float argument back as the result, so the angles stay as computed and can be
    // predicted by hand.
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    // The first answer is the yaw error and the second the pitch error. The limits themselves
    // count as outside: yaw 0.3 and -0.2 are not facing, and pitch 0.25 and -0.15 are not aimed.
    s.Add(game::kAngleDiff, Floats({k.delta, k.epsilon}));
    s.Add(game::kArcSin, StandIns::ReturnsFloat(0.2f));
    s.Add(game::kAngleDist, StandIns::ReturnsFloat(k.alpha));
    // The aimed branch tests the low two bits of its draw: 4 gives 0 and fires, while 1, 2 and 3
    // go on to the probes. A random side comes from a separate draw, where 0x8000 gives -1 and
    // 0x7FFF gives +1.
    s.Add(game::kRandom, Draws(k.draws));
    // A result of 0 means that the side is free. The first probe stands for side -1 and the second
    // for +1, so {1, 0} picks +1 and {0, 1} picks -1; when both are blocked, a draw decides.
    s.Add(game::kProbe, Draws(k.probes));
    s.Add(game::kSine, StandIns::ReturnsFloat(0.8f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.6f));
    s.Add(game::kMotionStart);
    s.Add(game::kMotionKeep);
    s.Add(game::kSetState, StandIns::Returns(1));
    s.Add(game::kVoiceStop);
    s.Add(game::kTurnTo);
    s.Add(game::kCentre);
    s.Add(game::kAimFire);
    s.Capture(game::kProbe, {StandIns::AtRegister(lifted::kA2, 16)});
    LinkUnit();
    // With the point at unit + 272 set to (4, 6, 3), the difference from this position is (3, 4,
    // 0), which supplies the 3.0 and 0.0 expected in the arctangent call.
    PutF32(kBody + 16, 1.0f);
    PutF32(kBody + 20, 2.0f);
    PutF32(kBody + 24, 3.0f);
    PutF32(kBody + 32, -0.125f);
    PutF32(kBody + 36, 1.5f);
    PutF32(kParams + 76, 0.0625f);
    PutF32(kUnit + 68, 0.25f);
    PutF32(kUnit + 272, 4.0f);
    PutF32(kUnit + 276, 6.0f);
    PutF32(kUnit + 280, 3.0f);
    PutF32(kTarget + 36, -1.0f);
    // The playing motion decides whether a start is needed: a turn does not restart motion 1, and
    // standing off-pitch does not restart motion 0.
    Put8(kParts + 185, k.motion);
    Put32(kUnit + 36, 9);
    Put32(kUnit + 32, 33);
    Put8(kUnit + 121, 79);
    const std::vector<float> data = {100.0f, 0.125f, 0.3f, 0.2f, -0.5f, 0.5f, 0.25f, 0.15f, 1.0f, 0.5f, 0.4f};
    // Fills eleven consecutive floats of guest data. Entries 2 and 3 are the yaw window, 6 and 7
    // the pitch window, 8 the near sidestep angle and 10 the turning one, so the order of the list
    // matters.
    for (size_t i = 0; i < data.size(); ++i) PutF32(0x0043EACC + 4 * static_cast<u32>(i), data[i]);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}});
    Context ctx = NewGuestContext();
    // Has to be attached to the context before the call in order to record the points it passes.
    LoopHeads heads(ctx);
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, game::kEngagement);
    ASSERT_EQ(s.Order(), k.order);
    // The recorded addresses tell the branches apart: facing rows begin with 0x001769A8 and the
    // others with 0x00176C90, while a sidestep from either adds 0x00176D1C.
    EXPECT_EQ(heads.Heads(), k.heads);
    EXPECT_EQ(Get32(kUnit + 56), Bits(k.d));
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 36)), k.side_after);
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.count_after);
    EXPECT_EQ(Get8(kUnit + 121), k.voice_after);
    EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Ra(), 0x001768DCu);
    // The early exit makes a single call, so the lookups below would have nothing to index. Only
    // the stored distance may have changed.
    if (k.order.size() == 1) {
      EXPECT_EQ(snap.ChangesOutside({{kUnit + 56, 4}}), "");
      continue;
    }
    // Lead factor d / 100 (exact for these d); aim heading 0.7 + 0.125 = 0x3F533333 (model).
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], LeadFactor(k.d));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(0.0f));
    EXPECT_EQ(Get32(kUnit + 48), 0x3F533333u);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), kUnit + 272);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
    for (const RecordedCall& call : s.Calls(game::kAimFire)) {
      EXPECT_EQ(call.Arg(0), kUnit);
      EXPECT_EQ(call.Arg(1), kBody);
    }
    // A run and a sidestep enter the same state; only side, count and motion differ between them.
    for (const RecordedCall& call : s.Calls(game::kSetState)) {
      EXPECT_EQ(call.Arg(1), 0x00176DE0u);
    }
    const auto& probes = s.Calls(game::kProbe);
    if (!probes.empty()) {
      // sin 0.8 and cos 0.6 at distance 150: x 1 + 120, z 3 + 90; y keeps the offset's 4.
      EXPECT_EQ(probes[0].Arg(0), kBody);
      EXPECT_EQ(probes[0].Arg(1), kBody + 16);
      EXPECT_EQ(probes[0].fpr[0], Bits(1.0f));
      EXPECT_EQ(Word(probes[0].windows[0], 0), Bits(121.0f));
      EXPECT_EQ(Word(probes[0].windows[0], 4), Bits(4.0f));
      EXPECT_EQ(Word(probes[0].windows[0], 8), Bits(93.0f));
    }
    for (const RecordedCall& call : s.Calls(game::kMotionKeep)) {
      const i32 side = static_cast<i32>(Get32(kUnit + 36));
      // Motion 2 belongs to the run, recognised by its count of 60; a sidestep uses 4 for side -1
      // and 5 for side +1. The side is read back from guest memory, where the call has just left
      // it.
      EXPECT_EQ(call.Arg(1), k.count_after == 60 ? 2u : side == -1 ? 4u : 5u);
      EXPECT_EQ(call.Arg(2), 300u);
      EXPECT_EQ(call.Arg(3), 1u);
    }
    for (const RecordedCall& call : s.Calls(game::kTurnTo)) {
      EXPECT_EQ(call.Arg(0), kBody + 36);
      EXPECT_EQ(call.fpr[0], 0x3F533333u);
      EXPECT_EQ(call.fpr[1], Bits(0.0625f));
    }
    // The 8 bytes at unit + 32 cover count and side, and the 12 at unit + 48 run from the aim
    // heading to the stored distance. The body's heading is allowed as well, for the turning
    // branch.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 8}, {kUnit + 48, 12}, {kUnit + 121, 1}, {kBody + 36, 4}}), "");
  }
}

}  // namespace
