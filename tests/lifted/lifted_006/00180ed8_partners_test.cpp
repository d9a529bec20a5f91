// Tests of the engage kind's partner states and their two attack routines
// (generated/guest/lifted_006/00180ed8.cpp). The angle routines are stand-ins with simple rules
// (distance |a - b|, wrap = identity, difference a - b); sine and cosine give 0.5 and 0.25, so every
// expected float below is exact in single precision and needs no rounding model.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kOutward = 0x001816F0;
constexpr u32 kSequence = 0x00181460;
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kParts = 0x01003000;

// The recorded float array starts with the guest's first float argument register, so entry 0 is
// f12 and entry 1 is f13.
float Arg12(const RecordedCall& r) { return Float(r.fpr[0]); }
float Arg13(const RecordedCall& r) { return Float(r.fpr[1]); }

struct Fixture {
  GuestTable table;
  StandIns s;
  Context ctx = NewGuestContext();
  explicit Fixture(std::initializer_list<u32> rows) {
    for (u32 r : rows) AddGameRow(table, r);
    table.Register();
    Put32(game::kUnitRecords, kBody);
    Put32(game::kUnitRecords + 304, kTarget);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    s.Add(game::kAngleDist, [](Context& c) { c.fpr[0] = Bits(std::fabs(Float(c.fpr[12]) - Float(c.fpr[13]))); });
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kAngleDiff, [](Context& c) { c.fpr[0] = Bits(Float(c.fpr[12]) - Float(c.fpr[13])); });
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    // The bearing is a constant here, so the arguments of the arc tangent can be checked apart
    // from what the routine does with the result.
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kVectorSub, [](Context& c) {
      const u32 d = static_cast<u32>(c.gpr[lifted::kA0]), a = static_cast<u32>(c.gpr[lifted::kA1]);
      const u32 b = static_cast<u32>(c.gpr[lifted::kA2]);
      for (u32 i = 0; i < 12; i += 4) PutF32(d + i, GetF32(a + i) - GetF32(b + i));
    });
    for (u32 a : {game::kChance, game::kLineBlocked, game::kUnitFire, game::kRandom, game::kTurnTo, game::kStageMove,
                  game::kMotionMove, game::kKeySound, game::kSetState, game::kVoiceStop, game::kMotionStart,
                  game::kMotionDone, game::kTargetDistance, game::kSoundRecord})
      if (s.Calls(a).empty()) s.Add(a);
    // The displacement is built in the caller's stack frame, so its 16 bytes are copied during the
    // call, before the frame is released.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    Reset();
  }
  // Prepares registers for another frame while guest memory and the recorded calls stay. Tests
  // that run many frames call it before each one, since a finished call leaves the registers
  // changed; the arguments must be set after the context is replaced.
  void Reset() {
    ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
  }
};

// ---- the mode-11 clamp ----

TEST(BoundaryClamp, RaisesXToTheFloorOnlyInMode11) {
  // Heights and depths of the body stay out of the table because only x may change. The x values
  // are kept as bit patterns, so an untouched word has to match exactly.
  struct Case {
    const char* what;
    i32 mode;
    u32 x;
    u32 x_after;
  };
  const Case cases[] = {
      {"below the floor", 11, Bits(3.0f), Bits(5.0f)},
      {"equal: not written", 11, Bits(5.0f), Bits(5.0f)},
      {"above", 11, Bits(7.0f), Bits(7.0f)},
      {"mode 43 below", 43, Bits(3.0f), Bits(3.0f)},
      {"mode 0 below", 0, Bits(-100.0f), Bits(-100.0f)},
  };
  for (const Case& k : cases) {
    Fixture f({game::kClamp});
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    PutF32(0x0043EF8C, 5.0f);
    Put32(kBody + 16, k.x);
    PutF32(kBody + 20, 1.0f);
    PutF32(kBody + 24, 2.0f);
    // The first 64 bytes of the body cover all three coordinates and the words around them. Any
    // change apart from the four bytes of x is reported.
    MemorySnapshot snap({{kBody, 64}});
    CallGuest(f.ctx, game::kClamp);
    EXPECT_EQ(Get32(kBody + 16), k.x_after) << k.what;
    EXPECT_EQ(snap.ChangesOutside({{kBody + 16, 4}}), "") << k.what;
    EXPECT_TRUE(f.s.Order().empty()) << k.what;
  }
}

TEST(BoundaryClamp, ADenormalXCountsAsZeroAgainstAZeroFloor) {
  Fixture f({game::kClamp});
  Put32(game::kMissionNumber, 11);
  PutF32(0x0043EF8C, 0.0f);
  // Bit pattern 1 is the smallest positive denormal. It is not below a floor of 0, so the word
  // must come back unchanged; writing the floor would leave 0.
  Put32(kBody + 16, 0x00000001);
  CallGuest(f.ctx, game::kClamp);
  EXPECT_EQ(Get32(kBody + 16), 0x00000001u);
}

// ---- the attack routines ----

enum Block { kNoBlock, kFirstAngle, kSecondAngle, kLine };

// Sets both angle distances to 0.25 and 0.5, equal to their tolerances, so the open case also
// proves that equality passes. A blocked angle lowers just its own tolerance, to 0.125 or 0.375,
// and leaves the rest of the chain able to succeed. The tolerances are a pair of floats whose
// address differs between the two routines.
void PutAttack(Fixture& f, u32 tolerances, Block block, u32 chance) {
  PutF32(game::kUnitRecords + 52, 0.5f);
  PutF32(kBody + 32, 0.25f);   // first distance 0.25
  PutF32(game::kUnitRecords + 48, 1.0f);
  PutF32(kBody + 36, 0.5f);    // second distance 0.5
  PutF32(tolerances, block == kFirstAngle ? 0.125f : 0.25f);
  PutF32(tolerances + 4, block == kSecondAngle ? 0.375f : 0.5f);
  // Reload bases of weapons 0 and 2, 32 bytes apart. Having different values, they show which one
  // a routine read.
  Put8(kParams + 178, 30);
  Put8(kParams + 210, 12);
  f.s.Add(game::kChance, StandIns::Returns(chance));
  f.s.Add(game::kLineBlocked, StandIns::Returns(block == kLine ? 1 : 0));
  f.s.Add(game::kRandom, StandIns::Returns(0x7777CCCD));  // (0xCCCD * 6) >> 16 = 4
}

// A positive counter only drops, even when it reaches 0, and the roll waits for the next frame. At
// 0 or below the checks run from the roll through the two angles to the line, and the first
// failure ends the routine with the counter untouched, so -4 stays -4.
TEST(AttackRoutines, CountdownRollAnglesLineAndReload) {
  struct Case {
    const char* what;
    bool b;
    i32 count;
    Block block;
    u32 chance;
    i32 after;
    // The exact call order. A list that stops early proves that later checks, the shot and the
    // random draw were not reached.
    std::vector<u32> calls;
  };
  // clang-format off
  const Case cases[] = {
      {"A: 1 becomes 0 without a roll", false, 1, kNoBlock, 1, 0, {}},
      {"A: 7 becomes 6", false, 7, kNoBlock, 1, 6, {}},
      {"A: roll fails", false, 0, kNoBlock, 0, 0, {game::kChance}},
      {"A: first angle off", false, -4, kFirstAngle, 1, -4, {game::kChance, game::kAngleDist}},
      {"A: second angle off", false, 0, kSecondAngle, 1, 0, {game::kChance, game::kAngleDist, game::kAngleDist}},
      {"A: line blocked", false, 0, kLine, 1, 0,
       {game::kChance, game::kAngleDist, game::kAngleDist, game::kLineBlocked}},
      {"A: at both tolerances it fires", false, 0, kNoBlock, 1, 30,
       {game::kChance, game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kUnitFire}},
      {"B: 1 becomes 0", true, 1, kNoBlock, 1, 0, {}},
      {"B: roll fails draws nothing more", true, 0, kNoBlock, 0, 0, {game::kChance}},
      {"B: line blocked", true, -1, kLine, 1, -1,
       {game::kChance, game::kAngleDist, game::kAngleDist, game::kLineBlocked}},
      {"B: fires, then base 12 + 5 * 4", true, -1, kNoBlock, 1, 32,
       {game::kChance, game::kAngleDist, game::kAngleDist, game::kLineBlocked, game::kUnitFire, game::kRandom}},
  };
  // clang-format on
  for (const Case& k : cases) {
    const u32 routine = k.b ? game::kAttackB : game::kAttackA;
    Fixture f({routine});
    // Routine A keeps its counter at +16, its tolerances at 0x0043EF98 and fires weapon 0; routine
    // B uses +24, 0x0043EFA0 and weapon 2.
    PutAttack(f, k.b ? 0x0043EFA0 : 0x0043EF98, k.block, k.chance);
    const u32 word = k.b ? 24 : 16;
    Put32(game::kUnitRecords + word, static_cast<u32>(k.count));
    // The snapshot covers the record and the body, so an attack that wrote anything except its own
    // counter would show.
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 256}});
    CallGuest(f.ctx, routine);
    // Routine A reloads to the plain base of 30 and draws nothing; routine B adds 5 times a draw,
    // which is why only its list ends in the random call.
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + word)), k.after) << k.what;
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + word, 4}}), "") << k.what;
    ASSERT_EQ(f.s.Order(), k.calls) << k.what;
    if (!f.s.Calls(game::kChance).empty()) {
      const RecordedCall& r = f.s.Calls(game::kChance)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), k.b ? 2u : 0u) << k.what;
    }
    // Both distances are taken between a stored goal and the body's present angle: +52 against
    // body +32, then +48 against body +36.
    if (f.s.Calls(game::kAngleDist).size() == 2) {
      EXPECT_EQ(Arg12(f.s.Calls(game::kAngleDist)[0]), 0.5f);
      EXPECT_EQ(Arg13(f.s.Calls(game::kAngleDist)[0]), 0.25f);
      EXPECT_EQ(Arg12(f.s.Calls(game::kAngleDist)[1]), 1.0f);
      EXPECT_EQ(Arg13(f.s.Calls(game::kAngleDist)[1]), 0.5f);
    }
    if (!f.s.Calls(game::kUnitFire).empty()) {
      const RecordedCall& r = f.s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), k.b ? 2u : 0u);
      EXPECT_EQ(r.Arg(3), kTarget);
    }
  }
}

TEST(AttackRoutines, RoutineBReloadIsBasePlusFiveTimesTheDraw) {
  struct Case {
    u32 rand;
    u32 after;
  };
  // The draw is the low half times 6, shifted right by 16, so it runs from 0 to 5. 0x2AAA * 6 =
  // 65532 still gives 0, 0x8000 * 6 = 196608 gives 3 and 12 + 15 = 27, and 0xFFFF gives 5 and 12 +
  // 25 = 37. The high half is ignored.
  const Case cases[] = {{0x00000000, 12}, {0x7FFF2AAA, 12}, {0x0000FFFF, 37}, {0x12348000, 27}};
  for (const Case& k : cases) {
    Fixture f({game::kAttackB});
    PutAttack(f, 0x0043EFA0, kNoBlock, 1);
    // Takes the place of the fixed draw that PutAttack has just set up.
    f.s.Add(game::kRandom, StandIns::Returns(k.rand));
    Put32(game::kUnitRecords + 24, 0);
    CallGuest(f.ctx, game::kAttackB);
    EXPECT_EQ(Get32(game::kUnitRecords + 24), k.after) << std::hex << k.rand;
  }
}

// ---- approach and turning ----

void PutWalker(Fixture& f, u8 motion, i32 n, i32 duration, u8 voice, u32 rand) {
  // Target and body differ on all three axes, so a swapped operand or a wrong component would show
  // in the arguments of the arc tangent.
  PutF32(kTarget + 16, 10.0f);
  PutF32(kTarget + 20, 4.0f);
  PutF32(kTarget + 24, -6.0f);
  PutF32(kBody + 16, 2.0f);
  PutF32(kBody + 20, 1.0f);
  PutF32(kBody + 24, 3.0f);
  PutF32(kBody + 36, 0.125f);
  Put8(kParts + 185, motion);
  // A signed factor: it scales the walk in the approach state and the turn in the turning state,
  // and its sign gives the direction.
  Put32(game::kUnitRecords + 36, static_cast<u32>(n));
  Put32(game::kUnitRecords + 32, static_cast<u32>(duration));
  Put8(game::kUnitRecords + 121, voice);
  PutF32(kParams + 76, 0.0625f);
  PutF32(kParams + 84, 2.0f);
  // Added to the bearing in the approach state. The word after it is the turn per unit of n in the
  // turning state.
  PutF32(0x0043EF90, 0.25f);
  PutF32(0x0043EF94, 0.125f);
  // Bit 0 of this word picks the attack routine at the end of a frame: odd calls A, even calls B.
  f.s.Add(game::kRandom, StandIns::Returns(rand));
  f.s.Add(game::kClamp);
  f.s.Add(game::kAttackA);
  f.s.Add(game::kAttackB);
}

// Motions 6 to 9 get a displacement computed here from the body's heading, while the motions on
// either side, 5 and 10, move by their own animation data. The cases sit on both edges of the
// range.
TEST(ApproachState, TurnsTowardTheTargetAndWalksByMotion) {
  struct Case {
    const char* what;
    u8 motion;
    i32 n;
    bool walk;
    float vx, vz;
  };
  // sin 0.5, cos 0.25, p 2: along: n(0.5 * -2), n(0.25 * -2); across: n(0.25 * -2), n(0.5 * 2).
  // clang-format off
  const Case cases[] = {
      {"motion 6 along", 6, 3, true, -3.0f, -1.5f},
      {"motion 7 along, n negative", 7, -2, true, 2.0f, 1.0f},
      {"motion 8 across", 8, 3, true, -1.5f, 3.0f},
      {"motion 9 across, n = 0", 9, 0, true, -0.0f, 0.0f},
      {"motion 5: own displacement", 5, 3, false, 0, 0},
      {"motion 10: own displacement", 10, 3, false, 0, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f({game::kSideState});
    PutWalker(f, k.motion, k.n, 9, 80, 2);
    CallGuest(f.ctx, game::kSideState);
    // V = target - body = (8, 3, -9); the bearing 0.5 + 0.25.
    ASSERT_EQ(f.s.Calls(game::kVectorSub).size(), 1u);
    // The difference runs from the body to the target, both read at +16.
    EXPECT_EQ(f.s.Calls(game::kVectorSub)[0].Arg(1), kTarget + 16);
    EXPECT_EQ(f.s.Calls(game::kVectorSub)[0].Arg(2), kBody + 16);
    EXPECT_EQ(Arg12(f.s.Calls(game::kAtan2)[0]), 8.0f) << k.what;
    EXPECT_EQ(Arg13(f.s.Calls(game::kAtan2)[0]), -9.0f) << k.what;
    EXPECT_EQ(Arg12(f.s.Calls(game::kWrap)[0]), 0.75f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.75f);
    const RecordedCall& turn = f.s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(Arg12(turn), 0.75f);
    EXPECT_EQ(Arg13(turn), 0.0625f);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 32)), 8);
    if (k.walk) {
      // Walking along the heading asks for the sine first and walking across it asks for the
      // cosine first. In both cases the clamp follows the stage move, so it corrects the new
      // position, and the attack choice comes last.
      ASSERT_TRUE(CallsAre(f.s, {game::kVectorSub, game::kAtan2, game::kWrap, game::kTurnTo,
                                 k.motion <= 7 ? game::kSine : game::kCos, k.motion <= 7 ? game::kCos : game::kSine,
                                 game::kStageMove, game::kClamp, game::kRandom, game::kAttackB}))
          << k.what;
      const RecordedCall& move = f.s.Calls(game::kStageMove)[0];
      EXPECT_EQ(move.Arg(0), game::kUnitRecords);
      EXPECT_EQ(move.Arg(1), kBody);
      EXPECT_EQ(Arg12(f.s.Calls(game::kSine)[0]), 0.125f);
      const std::vector<u8>& v = move.windows[0];
      float vx, vz;
      std::memcpy(&vx, v.data(), 4);
      std::memcpy(&vz, v.data() + 8, 4);
      // Compared as bits because n = 0 gives 0 * -0.5 = -0 for x and 0 * 1 = +0 for z, which a
      // float comparison would treat as equal.
      EXPECT_EQ(Bits(vx), Bits(k.vx)) << k.what;
      EXPECT_EQ(Bits(vz), Bits(k.vz)) << k.what;
    } else {
      ASSERT_TRUE(CallsAre(f.s, {game::kVectorSub, game::kAtan2, game::kWrap, game::kTurnTo, game::kMotionMove,
                                 game::kKeySound, game::kClamp, game::kRandom, game::kAttackB}))
          << k.what;
      // The animation's own displacement is applied at a scale of 1, and the key sounds of the
      // parameters at +112 are handled only on this path.
      EXPECT_EQ(Arg13(f.s.Calls(game::kMotionMove)[0]), 1.0f);
      EXPECT_EQ(f.s.Calls(game::kMotionMove)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(f.s.Calls(game::kKeySound)[0].Arg(0), kBody);
      EXPECT_EQ(f.s.Calls(game::kKeySound)[0].Arg(1), kParams + 112);
    }
  }
}

// The counter drops first and the state ends only when it becomes exactly 0. Starting from 0 it
// goes to -1 and the state keeps running, with no end reached on the way down.
TEST(ApproachState, DurationEndVoiceAndAttackChoice) {
  struct Case {
    const char* what;
    i32 duration;
    // Voice 80 means that none is held. Any other number has to be released once and replaced by
    // 80, or it would be released again later.
    u8 voice;
    u32 rand;
    i32 after;
    bool ends, released;
    u32 attack;
  };
  const Case cases[] = {
      {"1: ends, voice 5 released", 1, 5, 3, 0, true, true, game::kAttackA},
      {"1: ends, voice 80 kept", 1, 80, 4, 0, true, false, game::kAttackB},
      {"0: keeps running", 0, 5, 1, -1, false, false, game::kAttackA},
      {"-3: keeps falling", -3, 5, 0x7FFFFFFE, -4, false, false, game::kAttackB},
  };
  for (const Case& k : cases) {
    Fixture f({game::kSideState});
    PutWalker(f, 0, 1, k.duration, k.voice, k.rand);
    CallGuest(f.ctx, game::kSideState);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 32)), k.after) << k.what;
    ASSERT_EQ(f.s.Calls(game::kSetState).size(), k.ends ? 1u : 0u) << k.what;
    if (k.ends) {
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kEngageState);
    }
    ASSERT_EQ(f.s.Calls(game::kVoiceStop).size(), k.released ? 1u : 0u) << k.what;
    if (k.released) {
      EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(0), 5u);
      EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(1), 1u);
    }
    EXPECT_EQ(Get8(game::kUnitRecords + 121), k.released ? 80 : k.voice) << k.what;
    // The clamp and one attack still run in the frame that ends the state; asking for a new state
    // does not cut the frame short.
    EXPECT_EQ(f.s.Calls(game::kClamp).size(), 1u);
    ASSERT_EQ(f.s.Calls(k.attack).size(), 1u) << k.what;
    EXPECT_EQ(f.s.Calls(k.attack)[0].Arg(1), kBody);
    EXPECT_EQ(f.s.Calls(k.attack == game::kAttackA ? game::kAttackB : game::kAttackA).size(), 0u) << k.what;
  }
}

TEST(ApproachState, KeepsItsWorkVectorAndSavesF20F21InIts96ByteFrame) {
  Fixture f({game::kSideState});
  PutWalker(f, 6, 1, 5, 80, 1);
  // Takes the whole 96-byte frame at the first call made after the registers were saved.
  f.s.Capture(game::kVectorSub, {StandIns::AtRegister(lifted::kSp, 96)});
  const u32 sp = static_cast<u32>(f.ctx.gpr[lifted::kSp]);
  CallGuest(f.ctx, game::kSideState);
  const RecordedCall& sub = f.s.Calls(game::kVectorSub)[0];
  // The work vector lies at the bottom of the frame, so its address equals the lowered stack
  // pointer.
  EXPECT_EQ(sub.Sp(), sp - 96);
  EXPECT_EQ(sub.Arg(0), sp - 96);
  u32 f20, f21;
  std::memcpy(&f20, sub.windows[0].data() + 80, 4);
  std::memcpy(&f21, sub.windows[0].data() + 88, 4);
  // The context starts with a known marker in each of these registers. Finding the markers at +80
  // and +88 shows that the caller's values were saved before the routine used the registers.
  EXPECT_EQ(f20, FloatCanary(20));
  EXPECT_EQ(f21, FloatCanary(21));
}

// This state turns the body by itself and never asks for the target's bearing. It shares the
// countdown at +32 with the approach state, but on ending it leaves the voice alone: 5 is still
// held afterwards.
TEST(TurningState, TurnsByTheStepTimesNAndLeavesTheVoice) {
  struct Case {
    const char* what;
    i32 n, duration;
    // For n = -3 the heading is 0.125 - 0.375 = -0.25. The sum goes through the wrap before it is
    // stored.
    float heading;
    bool ends;
  };
  // heading 0.125 + 0.125 * n
  const Case cases[] = {
      {"n = 2", 2, 4, 0.375f, false},
      {"n = -3, ends", -3, 1, -0.25f, true},
      {"n = 0", 0, 0, 0.125f, false},
  };
  for (const Case& k : cases) {
    Fixture f({game::kTurnState});
    PutWalker(f, 6, k.n, k.duration, 5, 5);
    CallGuest(f.ctx, game::kTurnState);
    EXPECT_EQ(GetF32(kBody + 36), k.heading) << k.what;
    EXPECT_EQ(Arg12(f.s.Calls(game::kWrap)[0]), k.heading) << k.what;
    // Checks that these calls occur without fixing the whole list, because the case that ends also
    // makes a state change.
    ASSERT_TRUE(CallsInclude(f.s, {game::kWrap, game::kMotionMove, game::kClamp, game::kRandom, game::kAttackA}))
        << k.what;
    EXPECT_EQ(Arg13(f.s.Calls(game::kMotionMove)[0]), 1.0f);
    EXPECT_EQ(f.s.Calls(game::kKeySound).size(), 0u);
    EXPECT_EQ(f.s.Calls(game::kVoiceStop).size(), 0u);
    EXPECT_EQ(Get8(game::kUnitRecords + 121), 5u);
    EXPECT_EQ(f.s.Calls(game::kSetState).size(), k.ends ? 1u : 0u) << k.what;
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 32)), k.duration - 1);
    EXPECT_EQ(f.s.Calls(game::kAtan2).size(), 0u);
  }
}

// ---- weapon 1 ----

TEST(Weapon1State, ReArmsOnMotion21EndAndFiresOnFrame5) {
  struct Case {
    const char* what;
    u32 done;
    u16 frame;
    bool ends, fires;
  };
  // The end of motion 21 and frame 5 are tested separately, so all four combinations are possible
  // and one frame may both leave the state and fire.
  const Case cases[] = {
      {"done on frame 5: both", 1, 5, true, true},
      {"done on frame 4", 1, 4, true, false},
      {"playing, frame 5", 0, 5, false, true},
      {"playing, frame 6", 0, 6, false, false},
  };
  for (const Case& k : cases) {
    Fixture f({game::kFireState});
    f.s.Add(game::kMotionDone, StandIns::Returns(k.done));
    Put16(kParts + 188, k.frame);
    // The reload of weapon 1, copied to its counter at +20 when the motion ends. The 3 put there
    // first shows that a playing motion leaves the counter alone.
    Put8(kParams + 194, 44);
    Put32(game::kUnitRecords + 20, 3);
    CallGuest(f.ctx, game::kFireState);
    EXPECT_EQ(f.s.Calls(game::kMotionDone)[0].Arg(0), kBody);
    EXPECT_EQ(f.s.Calls(game::kMotionDone)[0].Arg(1), 21u);
    EXPECT_EQ(Get32(game::kUnitRecords + 20), k.ends ? 44u : 3u) << k.what;
    ASSERT_EQ(f.s.Calls(game::kSetState).size(), k.ends ? 1u : 0u) << k.what;
    if (k.ends) {
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kEngageState);
    }
    ASSERT_EQ(f.s.Calls(game::kUnitFire).size(), k.fires ? 1u : 0u) << k.what;
    if (k.fires) {
      const RecordedCall& r = f.s.Calls(game::kUnitFire)[0];
      EXPECT_EQ(r.Arg(0), game::kUnitRecords);
      EXPECT_EQ(r.Arg(1), kBody);
      EXPECT_EQ(r.Arg(2), 1u);
      EXPECT_EQ(r.Arg(3), kTarget);
      // The shot is the last thing the state does, and it jumps there with the stack already
      // restored. The fire routine therefore sees the return address and stack pointer of the
      // state's own caller.
      EXPECT_EQ(r.Ra(), kReturnSentinel) << "a tail call returns to the state's caller";
      EXPECT_EQ(r.Sp(), static_cast<u32>(NewGuestContext().gpr[lifted::kSp]));
    }
  }
}

// ---- motion sequence ----

TEST(MotionSequence, StepsThroughMotions10_12_13_11AndWalksDuring12And13) {
  struct Case {
    const char* what;
    u8 motion;
    u16 frame;
    // The word at +160. Motion 12 goes on while it is negative and changes to motion 13 once it is
    // 0 or more.
    float mark;
    u64 flags;
    i32 mode;
    float y;
    u8 voice;
    std::vector<u32> calls;
    u32 started;
  };
  // Each frame begins by turning the body, whatever the motion, so these three calls open each
  // expected list.
  const std::vector<u32> turn = {game::kAtan2, game::kAngleDiff, game::kWrap};
  auto with = [&](std::vector<u32> tail) {
    std::vector<u32> all = turn;
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  // The walk ends with attack routine A, so a frame without a walk does not attack either.
  const std::vector<u32> walk = {game::kSine, game::kCos, game::kStageMove, game::kAttackA};
  auto plus_walk = [&](std::vector<u32> head) {
    head.insert(head.end(), walk.begin(), walk.end());
    return with(head);
  };
  // clang-format off
  const Case cases[] = {
      {"10 at frame 30: 12 starts and walks at once", 10, 30, 0.0f, 0, 0, 50.0f, 80, plus_walk({game::kMotionStart}),
       12},
      {"10 at frame 29", 10, 29, 0.0f, 0, 0, 50.0f, 80, with({}), 0},
      {"12, mark negative", 12, 5, -0.5f, 0, 0, 50.0f, 5, plus_walk({}), 0},
      {"12, mark 0: 13 and the voice released", 12, 5, 0.0f, 0, 0, 50.0f, 5,
       plus_walk({game::kMotionStart, game::kVoiceStop}), 13},
      {"12, mark 0, no voice", 12, 5, 0.0f, 0, 0, 50.0f, 80, plus_walk({game::kMotionStart}), 13},
      {"13, bit 56", 13, 5, 0.0f, 0x0100000000000000ull, 0, 50.0f, 80, with({game::kMotionStart, game::kSoundRecord}),
       11},
      {"13, bit 57", 13, 5, 0.0f, 0x0200000000000000ull, 0, 50.0f, 80, with({game::kMotionStart, game::kSoundRecord}),
       11},
      {"13, other bits", 13, 5, 0.0f, 0xFCFFFFFFFFFFFFFFull, 0, 50.0f, 80, plus_walk({}), 0},
      {"13, mode 11 at y 31", 13, 5, 0.0f, 0, 11, 31.0f, 80, plus_walk({}), 0},
      {"13, mode 11 above y 31", 13, 5, 0.0f, 0, 11, 31.5f, 80, with({game::kMotionStart, game::kSoundRecord}), 11},
      {"13, mode 0 high", 13, 5, 0.0f, 0, 0, 90.0f, 80, plus_walk({}), 0},
      {"11 at frame 30: back to deciding", 11, 30, 0.0f, 0, 0, 50.0f, 80, with({game::kSetState}), 0},
      {"11 at frame 29", 11, 29, 0.0f, 0, 0, 50.0f, 80, with({}), 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f({kSequence});
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    PutF32(0x0043EFB8, 0.0f);
    PutF32(0x0043EFBC, 0.0f);
    // The turn rate at +60 loses a quarter of itself and gains twice the angle difference. The
    // start values make this a fixed point: 2 - 0.5 + 0.5 = 2.
    PutF32(0x0043EFC0, 0.25f);
    PutF32(0x0043EFC4, 2.0f);
    PutF32(game::kUnitRecords + 60, 2.0f);
    PutF32(kBody + 36, 0.25f);
    PutF32(kBody + 20, k.y);
    PutF32(kParams + 84, 2.0f);
    Put8(kParts + 185, k.motion);
    Put16(kParts + 188, k.frame);
    PutF32(game::kUnitRecords + 160, k.mark);
    Put64(game::kUnitRecords + 112, k.flags);
    Put8(game::kUnitRecords + 121, k.voice);
    f.s.Add(game::kAttackA);
    // The motion number has to change inside the call, because the routine reads it again in the
    // same frame. That is how motion 10 at frame 30 starts motion 12 and walks at once, and why
    // starting motion 11 suppresses the walk.
    f.s.Add(game::kMotionStart, [](Context& c) { Put8(kParts + 185, static_cast<u8>(c.gpr[lifted::kA1])); });
    CallGuest(f.ctx, kSequence);
    // Motion 13 gives way to 11 when flag bit 56 or 57 is set, or in mode 11 when y is above 31.
    // The value 0xFCFFFFFFFFFFFFFF sets every bit except those two and must change nothing, and a
    // large y in mode 0 has no effect.
    ASSERT_EQ(f.s.Order(), k.calls) << k.what;
    EXPECT_EQ(GetF32(game::kUnitRecords + 60), 2.0f) << k.what;      // (2 - 0.25 * 2) + 2 * (0.5 - 0.25)
    EXPECT_EQ(GetF32(kBody + 36), 2.25f) << k.what;
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.5f);
    if (k.started != 0) {
      const RecordedCall& m = f.s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), k.started) << k.what;
      EXPECT_EQ(m.Arg(2), 60u);
      EXPECT_EQ(m.Arg(3), 0u);
    }
    // Starting motion 12 writes -1 here, which keeps that motion from ending at once on an old
    // mark.
    EXPECT_EQ(GetF32(game::kUnitRecords + 160), k.motion == 10 && k.frame == 30 ? -1.0f : k.mark) << k.what;
    // After motion 13 starts the voice is always 80, whether one was released or none was held.
    EXPECT_EQ(Get8(game::kUnitRecords + 121), k.started == 13 ? 80u : k.voice) << k.what;
    if (!f.s.Calls(game::kVoiceStop).empty()) {
      EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(0), 5u);
      EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(1), 1u);
    }
    if (!f.s.Calls(game::kSoundRecord).empty()) {
      const RecordedCall& r = f.s.Calls(game::kSoundRecord)[0];
      // The sound comes from the parameters at +128 and plays at the body's position.
      EXPECT_EQ(r.Arg(0), kParams + 128);
      EXPECT_EQ(r.Arg(1), kBody + 16);
      EXPECT_EQ(r.Arg(2), 0u);
      EXPECT_EQ(Arg12(r), 1.0f);
    }
    if (!f.s.Calls(game::kSetState).empty()) {
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kEngageState);
    }
    if (!f.s.Calls(game::kStageMove).empty()) {
      u32 x, z;
      std::memcpy(&x, f.s.Calls(game::kStageMove)[0].windows[0].data(), 4);
      std::memcpy(&z, f.s.Calls(game::kStageMove)[0].windows[0].data() + 8, 4);
      EXPECT_EQ(Float(x), -1.0f);   // 0.5 * -2
      EXPECT_EQ(Float(z), -0.5f);   // 0.25 * -2
      // The walk uses the heading after this frame's turn, 0.25 + 2 = 2.25, not the one the frame
      // began with.
      EXPECT_EQ(Arg12(f.s.Calls(game::kSine)[0]), 2.25f);
      EXPECT_EQ(f.s.Calls(game::kAttackA)[0].Arg(1), kBody);
    }
  }
}

TEST(MotionSequence, CentrePointOfTheGameModeAndTheFrame) {
  struct Case {
    i32 mode;
    float dx, dz;
  };
  // The bearing points from the centre to the body, which stands at (10, 20). Mode 11 takes the
  // centre from the two constants: 10 - 7 = 3 and 20 + 5 = 25. Mode 43 gives 570, so its centre is
  // at x -560 and z 0, and mode 4 uses the origin.
  const Case cases[] = {{11, 3.0f, 25.0f}, {43, 570.0f, 20.0f}, {4, 10.0f, 20.0f}};
  for (const Case& k : cases) {
    Fixture f({kSequence});
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    PutF32(0x0043EFB8, 7.0f);
    PutF32(0x0043EFBC, -5.0f);
    PutF32(kBody + 16, 10.0f);
    PutF32(kBody + 24, 20.0f);
    Put8(kParts + 185, 12);
    // A negative mark keeps motion 12 playing, so the frame reaches the stage move whose vector
    // address is checked below.
    PutF32(game::kUnitRecords + 160, -1.0f);
    f.s.Add(game::kAttackA);
    f.s.Capture(game::kAtan2, {StandIns::AtRegister(lifted::kSp, 80)});
    const u32 sp = static_cast<u32>(f.ctx.gpr[lifted::kSp]);
    CallGuest(f.ctx, kSequence);
    const RecordedCall& a = f.s.Calls(game::kAtan2)[0];
    EXPECT_EQ(Arg12(a), k.dx) << k.mode;
    EXPECT_EQ(Arg13(a), k.dz) << k.mode;
    // This routine's frame is 80 bytes, with the move vector at the bottom and the two saved
    // registers at +64 and +72.
    EXPECT_EQ(a.Sp(), sp - 80);
    EXPECT_EQ(f.s.Calls(game::kStageMove)[0].Arg(2), sp - 80);
    u32 f20, f21;
    std::memcpy(&f20, a.windows[0].data() + 64, 4);
    std::memcpy(&f21, a.windows[0].data() + 72, 4);
    EXPECT_EQ(f20, FloatCanary(20));
    EXPECT_EQ(f21, FloatCanary(21));
  }
}

// ---- outward flight, air attack, fall, landing ----

void PutFlight(Fixture& f, i32 mode) {
  // Gives the flight states one set of constants made of powers of two and small integers, so
  // repeated sums stay exact. The turn rate starts at the same fixed point as in the motion
  // sequence, the vertical speed at 0 and the voice at 80, none held.
  Put32(game::kMissionNumber, static_cast<u32>(mode));
  PutF32(0x0043EFB8, 7.0f);
  PutF32(0x0043EFBC, -5.0f);
  PutF32(0x0043EFC0, 0.25f);  // k1
  PutF32(0x0043EFC4, 2.0f);   // k2
  PutF32(0x0043EFC8, 0.125f);
  PutF32(0x0043EFCC, 0.5f);
  PutF32(0x0043EFD0, 0.25f);
  PutF32(0x0043EFD4, 4.0f);
  PutF32(0x0043EFD8, 2.0f);
  PutF32(0x0043EFDC, 8.0f);
  PutF32(kBody + 16, 10.0f);
  PutF32(kBody + 20, 100.0f);
  PutF32(kBody + 24, 20.0f);
  PutF32(kBody + 36, 0.25f);
  PutF32(game::kUnitRecords + 60, 2.0f);
  PutF32(game::kUnitRecords + 64, 0.0f);
  Put8(game::kUnitRecords + 121, 80);
  f.s.Add(game::kAttackA);
  f.s.Add(game::kAttackB);
}

TEST(OutwardFlight, CentrePointOfTheGameMode) {
  struct Case {
    i32 mode;
    float dx, dz;
  };
  const Case cases[] = {{11, 3.0f, 25.0f}, {43, 570.0f, 20.0f}, {0, 10.0f, 20.0f}, {35, 10.0f, 20.0f}};
  for (const Case& k : cases) {
    Fixture f({kOutward});
    PutFlight(f, k.mode);
    if (k.mode == 43) {
      // Mode 43 has to use its fixed centre. With NaN bits in both constants, a result of 570 and
      // 20 shows that they took no part in it.
      Put32(0x0043EFB8, 0x7FC00000);
      Put32(0x0043EFBC, 0x7FC00000);
    }
    Put8(kParts + 185, 0);
    Put32(game::kUnitRecords + 32, 0);
    CallGuest(f.ctx, kOutward);
    EXPECT_EQ(Arg12(f.s.Calls(game::kAtan2)[0]), k.dx) << k.mode;
    EXPECT_EQ(Arg13(f.s.Calls(game::kAtan2)[0]), k.dz) << k.mode;
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.5f);
  }
}

TEST(OutwardFlight, OneFrameTurnVerticalSpeedAndDrop) {
  Fixture f({kOutward});
  PutFlight(f, 0);
  Put8(kParts + 185, 0);
  Put32(game::kUnitRecords + 32, 0);
  Put8(game::kUnitRecords + 121, 7);
  CallGuest(f.ctx, kOutward);
  // d = 0.5 - 0.25; w' = (2 - 0.25 * 2) + 2 * 0.25 = 2.0; heading = wrap(0.25 + 2.0).
  EXPECT_EQ(Arg12(f.s.Calls(game::kAngleDiff)[0]), 0.5f);
  EXPECT_EQ(Arg13(f.s.Calls(game::kAngleDiff)[0]), 0.25f);
  EXPECT_EQ(GetF32(game::kUnitRecords + 60), 2.0f);
  EXPECT_EQ(GetF32(kBody + 36), 2.25f);
  EXPECT_EQ(GetF32(game::kUnitRecords + 64), 0.5f);
  EXPECT_EQ(GetF32(kBody + 20), 99.0f);  // 100 - 0.5 * 2
  // Outside motion 10 the frame counter rises by 2 a frame, so 15 frames bring it to 30.
  EXPECT_EQ(Get32(game::kUnitRecords + 32), 2u);
  ASSERT_EQ(f.s.Calls(game::kVoiceStop).size(), 1u);
  EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(0), 7u);
  EXPECT_EQ(Get8(game::kUnitRecords + 121), 80u);
  ASSERT_EQ(f.s.Calls(game::kStageMove).size(), 1u);
  u32 x, z;
  std::memcpy(&x, f.s.Calls(game::kStageMove)[0].windows[0].data(), 4);
  std::memcpy(&z, f.s.Calls(game::kStageMove)[0].windows[0].data() + 8, 4);
  // The first frame still makes a stage move, with a zero horizontal vector, although the height
  // was changed directly. Both words must be positive zero, since they are compared as integers.
  EXPECT_EQ(x, 0u);
  EXPECT_EQ(z, 0u);
}

TEST(OutwardFlight, TwentyFramesFromZeroEndInTheAirAttackOrTheFall) {
  // The limit for the air attack is 25 and belongs to the fall: 10 leads to the attack, exactly 25
  // does not.
  for (float dist : {10.0f, 25.0f}) {
    Fixture f({kOutward});
    PutFlight(f, 0);
    Put8(kParts + 185, 0);
    Put32(game::kUnitRecords + 32, 0);
    f.s.Add(game::kTargetDistance, StandIns::ReturnsFloat(dist));
    std::vector<i32> counters;
    for (int frame = 1; frame <= 20; ++frame) {
      // Only the registers are renewed. The counter, speeds and heading carry over in guest
      // memory, which is what makes these calls one continuous flight.
      f.Reset();
      CallGuest(f.ctx, kOutward);
      counters.push_back(static_cast<i32>(Get32(game::kUnitRecords + 32)));
      // The vertical speed gains 0.5 in each of the first 15 frames and then loses 0.25 a frame.
      // It is read one frame before the end because choosing the fall overwrites it.
      if (frame == 19) {
        EXPECT_EQ(GetF32(game::kUnitRecords + 64), 6.5f);  // 15 * 0.5 - 4 * 0.25
      }
    }
    // 25 stage moves: one without movement per frame, one outward step in frames 16 to 20.
    EXPECT_EQ(f.s.Calls(game::kStageMove).size(), 25u);
    EXPECT_EQ(counters[14], 30);
    // The distance is measured once, in the deciding frame, and not while the unit is still flying
    // outward.
    ASSERT_EQ(f.s.Calls(game::kTargetDistance).size(), 1u);
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), dist);
    ASSERT_EQ(f.s.Calls(game::kSetState).size(), 1u);
    ASSERT_EQ(f.s.Calls(game::kMotionStart).size(), 1u);
    if (dist < 25.0f) {
      // The attack replaces the counter by 120 for the next state to count down. The fall leaves
      // the flight's own count, 20 * 2 = 40.
      EXPECT_EQ(counters[19], 120);
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kAirAttack);
      EXPECT_EQ(f.s.Calls(game::kMotionStart)[0].Arg(1), 22u);
    } else {
      EXPECT_EQ(counters[19], 40);
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kFall);
      EXPECT_EQ(f.s.Calls(game::kMotionStart)[0].Arg(1), 13u);
      EXPECT_EQ(GetF32(game::kUnitRecords + 64), 0.5f);
      // These are the bits of 2^31 as a float, stored as the last height. No real height is near
      // it, so the first frame of the fall cannot look settled.
      EXPECT_EQ(Get32(game::kUnitRecords + 68), 0x4F000000u);
    }
    EXPECT_EQ(f.s.Calls(game::kMotionStart)[0].Arg(0), kBody);
    EXPECT_EQ(f.s.Calls(game::kMotionStart)[0].Arg(2), 300u);
    EXPECT_EQ(f.s.Calls(game::kMotionStart)[0].Arg(3), 0u);
  }
}

TEST(OutwardFlight, Motion10AddsItsSpeedAndStartsMotion12WhenDone) {
  for (u32 done : {0u, 1u}) {
    Fixture f({kOutward});
    PutFlight(f, 0);
    Put8(kParts + 185, 10);
    // During motion 10 the counter rises by 1, from 9 to 10. When the motion is done it restarts,
    // and the same frame already counts, which leaves 1.
    Put32(game::kUnitRecords + 32, 9);
    f.s.Add(game::kMotionDone, StandIns::Returns(done));
    CallGuest(f.ctx, kOutward);
    // Motion 10 has its own smaller gain of 0.125, in place of the 0.5 used outside it.
    EXPECT_EQ(GetF32(game::kUnitRecords + 64), 0.125f);
    EXPECT_EQ(f.s.Calls(game::kMotionDone)[0].Arg(1), 10u);
    ASSERT_EQ(f.s.Calls(game::kMotionStart).size(), done);
    if (done) {
      EXPECT_EQ(f.s.Calls(game::kMotionStart)[0].Arg(1), 12u);
    }
    EXPECT_EQ(Get32(game::kUnitRecords + 32), done ? 1u : 10u);
  }
}

// Motion 22 stands still and calls both attack routines, even in the frame that hands over to the
// fall. Any other motion steps outward and counts down, and attacks in neither case.
TEST(AirAttack, Motion22AttacksAndOtherwiseStepsAndCountsDown) {
  struct Case {
    const char* what;
    u8 motion;
    u32 done;
    i32 count;
    std::vector<u32> calls;
  };
  // clang-format off
  const Case cases[] = {
      {"22 playing", 22, 0, 5, {game::kMotionDone, game::kAttackA, game::kAttackB}},
      {"22 finished", 22, 1, 5, {game::kMotionDone, game::kSetState, game::kAttackA, game::kAttackB}},
      {"stepping", 0, 0, 3, {game::kSine, game::kCos, game::kStageMove}},
      {"counter 1: the fall", 0, 0, 1,
       {game::kSine, game::kCos, game::kStageMove, game::kMotionStart, game::kSetState, game::kVoiceStop}},
  };
  // clang-format on
  for (const Case& k : cases) {
    Fixture f({game::kAirAttack});
    PutFlight(f, 0);
    PutF32(game::kUnitRecords + 64, 3.0f);
    Put32(game::kUnitRecords + 68, 0);
    Put8(kParts + 185, k.motion);
    Put32(game::kUnitRecords + 32, static_cast<u32>(k.count));
    f.s.Add(game::kMotionDone, StandIns::Returns(k.done));
    CallGuest(f.ctx, game::kAirAttack);
    ASSERT_EQ(f.s.Order(), k.calls) << k.what;
    const bool falls = !f.s.Calls(game::kSetState).empty();
    if (falls) {
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kFall);
    }
    EXPECT_EQ(Get32(game::kUnitRecords + 68), falls ? 0x4F000000u : 0u) << k.what;
    // Only the path through the counter sets the speed to 0.5. When motion 22 ends, the fall is
    // entered with the speed already in the record, here 3.
    EXPECT_EQ(GetF32(game::kUnitRecords + 64), k.motion != 22 && falls ? 0.5f : 3.0f) << k.what;
    // The countdown belongs to the stepping path; motion 22 ends by its own length and leaves the
    // counter as it was.
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 32)), k.motion == 22 ? k.count : k.count - 1) << k.what;
    if (!f.s.Calls(game::kVoiceStop).empty()) {
      // On this path the voice is released without asking whether one is held, so the call is made
      // with 80 as well.
      EXPECT_EQ(f.s.Calls(game::kVoiceStop)[0].Arg(0), 80u);
      EXPECT_EQ(Get8(game::kUnitRecords + 121), 80u);
    }
    if (k.motion != 22) {
      u32 x, z;
      std::memcpy(&x, f.s.Calls(game::kStageMove)[0].windows[0].data(), 4);
      std::memcpy(&z, f.s.Calls(game::kStageMove)[0].windows[0].data() + 8, 4);
      // The outward step is 8 times sine and cosine: 8 * 0.5 = 4 and 8 * 0.25 = 2.
      EXPECT_EQ(Float(x), 4.0f);
      EXPECT_EQ(Float(z), 2.0f);
      EXPECT_EQ(GetF32(kBody + 36), 0.25f);
    }
  }
}

TEST(FallState, LandsOnSettlingOrAboveTheFloorOfItsMode) {
  struct Case {
    const char* what;
    i32 mode;
    // The height remembered from the frame before. With 0 or 2^31 the change is far too large to
    // count as settled, so those cases depend on the floor alone.
    float y0, last;
    bool lands;
  };
  // y = y0 + (0 + 1) * 1; the change test against 0.5.
  const Case cases[] = {
      {"first frame: 2^31 - y, no floor", 0, 20.0f, 2147483648.0f, false},
      {"settled", 0, 20.0f, 20.75f, true},
      {"mode 11 at 27 exactly", 11, 26.0f, 2147483648.0f, false},
      {"mode 11 above 27", 11, 26.5f, 2147483648.0f, true},
      {"mode 35 above its floor", 35, 40.0f, 0.0f, true},
      {"mode 35 at its floor", 35, 39.0f, 0.0f, false},
      {"mode 43 above its floor", 43, 50.0f, 0.0f, true},
      {"mode 43 at its floor", 43, 49.0f, 0.0f, false},
  };
  for (const Case& k : cases) {
    Fixture f({game::kFall});
    Put32(game::kMissionNumber, static_cast<u32>(k.mode));
    PutF32(0x0043EFE0, 1.0f);
    PutF32(0x0043EFE4, 1.0f);
    PutF32(0x0043EFE8, 0.5f);
    // Floors of mode 43 and mode 35, in that order. Being on the floor is not enough: 49 + 1 = 50
    // keeps falling and 50 + 1 = 51 lands. The 27 of mode 11 is not among the constants set here.
    PutF32(0x0043EFEC, 50.0f);
    PutF32(0x0043EFF0, 40.0f);
    PutF32(game::kUnitRecords + 64, 0.0f);
    PutF32(game::kUnitRecords + 68, k.last);
    PutF32(kBody + 20, k.y0);
    // All bits are set so that landing can be seen to clear bit 54 alone.
    Put64(game::kUnitRecords + 112, ~0ull);
    CallGuest(f.ctx, game::kFall);
    const float y = k.y0 + 1.0f;
    EXPECT_EQ(GetF32(kBody + 20), y) << k.what;
    EXPECT_EQ(GetF32(game::kUnitRecords + 64), 1.0f);
    EXPECT_EQ(Get32(game::kUnitRecords + 192), 0x0015D260u);
    // The new height is remembered on landing and on falling frames alike, ready for the next
    // comparison.
    EXPECT_EQ(GetF32(game::kUnitRecords + 68), y) << k.what;
    EXPECT_EQ(Get64(game::kUnitRecords + 112), k.lands ? ~0x0040000000000000ull : ~0ull) << k.what;
    if (k.lands) {
      ASSERT_TRUE(CallsAre(f.s, {game::kStageMove, game::kMotionStart, game::kSetState})) << k.what;
      EXPECT_EQ(f.s.Calls(game::kMotionStart)[0].Arg(1), 11u);
      EXPECT_EQ(f.s.Calls(game::kMotionStart)[0].Arg(2), 60u);
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kLanding);
    } else {
      EXPECT_TRUE(CallsAre(f.s, {game::kStageMove})) << k.what;
    }
  }
}

// The state only waits for motion 11. Whether or not the motion is done, the record and the body
// must stay as they were, and the one effect is the state change.
TEST(LandingState, HandsBackWhenMotion11Ends) {
  for (u32 done : {0u, 1u}) {
    Fixture f({game::kLanding});
    f.s.Add(game::kMotionDone, StandIns::Returns(done));
    MemorySnapshot snap({{game::kUnitRecords, 384}, {kBody, 256}});
    CallGuest(f.ctx, game::kLanding);
    EXPECT_EQ(f.s.Calls(game::kMotionDone)[0].Arg(1), 11u);
    ASSERT_EQ(f.s.Calls(game::kSetState).size(), done);
    if (done) {
      EXPECT_EQ(f.s.Calls(game::kSetState)[0].Arg(1), game::kEngageState);
    }
    EXPECT_EQ(snap.Describe(), "");
  }
}

// The chain on real routines: outward flight with a far target, the fall to the mode-11 floor,
// the landing and the hand-back, the state word kept by a recording state change.
TEST(FlightChain, OutwardFlightFallAndLandingRunInTurn) {
  // All four flight states have rows, so whichever state is stored can be called by its address.
  // The air attack is there although the far target leads past it.
  Fixture f({kOutward, game::kAirAttack, game::kFall, game::kLanding});
  PutFlight(f, 11);
  PutF32(0x0043EFE0, 1.0f);
  PutF32(0x0043EFE4, 1.0f);
  // No change of height can be less than 0, so the settling test never succeeds and only the floor
  // of mode 11 can end the fall.
  PutF32(0x0043EFE8, 0.0f);
  PutF32(kBody + 20, 20.0f);
  Put8(kParts + 185, 0);
  Put32(game::kUnitRecords + 32, 0);
  Put32(game::kUnitRecords + 184, kOutward);
  // 30 is beyond the attack limit of 25, so the outward flight hands over to the fall.
  f.s.Add(game::kTargetDistance, StandIns::ReturnsFloat(30.0f));
  // Stores the requested state where the loop reads it, so each frame runs the state that the one
  // before asked for.
  f.s.Add(game::kSetState, [](Context& c) { Put32(game::kUnitRecords + 184, static_cast<u32>(c.gpr[lifted::kA1])); });
  f.s.Add(game::kMotionDone, StandIns::Returns(1));
  std::vector<u32> states;
  // The bound of 100 frames stops the loop if a state never hands over; the checks after it would
  // then fail instead of the test hanging.
  for (int frame = 0; frame < 100 && Get32(game::kUnitRecords + 184) != game::kEngageState; ++frame) {
    f.Reset();
    const u32 state = Get32(game::kUnitRecords + 184);
    // A state that lasts many frames is listed once, so the list shows the order of states and not
    // their length.
    if (states.empty() || states.back() != state) states.push_back(state);
    CallGuest(f.ctx, state);
  }
  EXPECT_EQ(states, (std::vector<u32>{kOutward, game::kFall, game::kLanding}));
  EXPECT_EQ(Get32(game::kUnitRecords + 184), game::kEngageState);
  EXPECT_GT(GetF32(kBody + 20), 27.0f);
}

}  // namespace
