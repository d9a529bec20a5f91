// Tests of the projectile launches, the homing flight and its trail segment drop
// (generated/guest/lifted_006/00186bc0.cpp). The sine table and the full-turn words are fixtures:
// a full turn of 4096.0 makes an angle its own table index, and the table entries used are powers
// of two, so every product and quotient below is exact in float and the expectations are the
// launches' numbers worked by hand. The stage ray test, the distance, the spawns and the sound are
// recording stand-ins; the game's vector scale and copy run for real where fields are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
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

// Both entries take the projectile record in a0. 0x0018A1F0 also turns up as data, since the
// homing launch has to store it in the record as the update routine.
constexpr u32 kFlight = 0x0018A1F0;
constexpr u32 kHomingLaunch = 0x0018A0A0;
// Records lie 256 bytes apart, so kOlder begins where kEffect ends. Snapshots that start at
// kEffect - 256 therefore cover whole neighbouring records and catch a write that strays into one.
constexpr u32 kEffect = 0x002D4D00 + 256 * 40, kOlder = 0x002D4D00 + 256 * 41;

// Angles (100, 200) with a full turn of 4096: S[200] = 0.5, C[100] = 0.25, S[100] = 0.75,
// C[200] = 0.125, so direction = (0.25 * 0.5, 0.75, 0.125 * 0.25).
void SineFixture(u32 turn_word) {
  // The five straight types and the homing launch read their full turn from different words, so
  // the caller passes the address. Table entries are 4-byte floats, hence 4 * index. The resulting
  // direction is (0.125, 0.75, 0.03125).
  PutF32(turn_word, 4096.0f);
  PutF32(game::kSineTable + 4 * 200, 0.5f);
  PutF32(game::kCosine + 4 * 100, 0.25f);
  PutF32(game::kSineTable + 4 * 100, 0.75f);
  PutF32(game::kCosine + 4 * 200, 0.125f);
}

// The ray test's scratchpad words and result code; a distance below 0 is no hit.
StandIns::Behaviour Ray(float d) {
  return [d](Context& c) {
    Put32(0x70000050, d >= 0 ? 1 : 0);
    // On a miss the distance and the 16-bit word are left alone, so a launch must look at the hit
    // word before using them. A distance of exactly 0 still counts as a hit.
    if (d >= 0) {
      PutF32(0x70000054, d);
      Put16(0x70000064, 0x0123);
    }
    c.gpr[lifted::kV0] = 0xFFFFFFFFFFFFFF85ull;  // code -123: its low byte 0x85
  };
}

// One row per launch routine: its entry, the address of its full-turn word, the speed stored at
// +20, the ray length passed to the path test, the longest life, and the two routine addresses
// stored at +48 and +52.
struct Straight {
  u32 fn, turn;
  float speed, ray;
  u32 cap, update, impact;
};
// For four rows the cap is the ray length over the speed, cut to a whole number: 450 / 5 = 90, 250
// / 5 = 50, 350 / 6 = 58, 450 / 9 = 50. The third row differs: its ray length comes from a fixture
// word and its cap is a flat 1000.
const Straight kTypes[] = {
    {0x00188808, 0x0043F2E0, 5.0f, 450.0f, 90, 0x001889C0, 0x00188800},
    {0x00188D30, 0x0043F2E4, 5.0f, 250.0f, 50, 0x00188EE8, 0x00188D10},
    {0x00188FF8, 0x0043F2E8, 3.0f, 777.0f, 1000, 0x001891C0, 0x00188FF0},
    {0x00189748, 0x0043F308, 6.0f, 350.0f, 58, 0x00189930, 0x00189740},
    {0x00189D38, 0x0043F314, 9.0f, 450.0f, 50, 0x00189F20, 0x00189D18},
};

// Runs a routine that takes the record in a0. The flight and segment drop tests use it too, and
// all results are read back from guest memory or from the recorded calls.
Context Launch(u32 fn) {
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kEffect)});
  CallGuest(ctx, fn);
  return ctx;
}

TEST(ProjectileLaunch, StraightTypesCallInOrderWithTheirRayAndSpeed) {
  for (const Straight& t : kTypes) {
    SCOPED_TRACE(::testing::Message() << std::hex << t.fn);
    Rows rows({t.fn, game::kRayTest, game::kScale, game::kDistance});
    StandIns stand_ins;
    stand_ins.Add(game::kRayTest, Ray(-1));
    // With no behaviour given, the scale is recorded but computes nothing. This test therefore
    // checks only calls and arguments; the resulting vectors are left to the field test below.
    stand_ins.Add(game::kScale);
    stand_ins.Add(game::kDistance, [](Context& c) { c.fpr[0] = Bits(12.5f); });
    Poison(kEffect, 256);
    SineFixture(t.turn);
    // The ray length of 0x00188FF8 is read from this word, which is why its row expects 777. The
    // other types don't depend on it.
    PutF32(0x0043F2EC, 777.0f);
    Launch(t.fn);
    std::vector<u32> order;
    std::vector<u32> scales;  // a0 of each vector scale, in order
    // This type doubles the vector at +160 before the ray test, while 0x00189D38 does so after the
    // velocity has been scaled. The order list has to keep the two apart.
    if (t.fn == 0x00188FF8) order.push_back(game::kScale), scales.push_back(kEffect + 160);
    order.push_back(game::kRayTest);
    order.push_back(game::kScale), scales.push_back(kEffect + 112);
    if (t.fn == 0x00189D38) order.push_back(game::kScale), scales.push_back(kEffect + 160);
    if (t.fn == 0x00189748) order.push_back(game::kDistance);
    ASSERT_EQ(stand_ins.Order(), order);
    const RecordedCall& ray = stand_ins.Calls(game::kRayTest)[0];
    EXPECT_EQ(ray.Arg(0), kEffect + 128);
    EXPECT_EQ(ray.Arg(1), kEffect + 96);
    EXPECT_EQ(ray.Arg(2), kEffect + 80);
    EXPECT_EQ(ray.fpr[0], Bits(t.ray));
    for (size_t n = 0; n < scales.size(); ++n) {
      const RecordedCall& s = stand_ins.Calls(game::kScale)[n];
      EXPECT_EQ(s.Arg(0), scales[n]);
      // The velocity at +112 is the direction at +96 times the speed. The vector at +160 is
      // instead scaled in place by 2, so its source and destination are the same.
      EXPECT_EQ(s.Arg(1), scales[n] == kEffect + 112 ? kEffect + 96 : kEffect + 160);
      EXPECT_EQ(s.fpr[0], Bits(scales[n] == kEffect + 112 ? t.speed : 2.0f));
    }
    // Every call from its own site: entry + 8, + 16, ... in the order made.
    std::vector<u32> ras;
    for (u32 fn : {game::kScale, game::kRayTest, game::kDistance}) {
      for (const RecordedCall& c : stand_ins.Calls(fn)) ras.push_back(c.Ra());
    }
    // Calls were gathered per callee, so their return addresses are out of order until sorted. The
    // first call sits at entry + 8 and returns past its delay slot to entry + 16, and each later
    // site adds 8. A skipped or repeated site breaks the run.
    std::sort(ras.begin(), ras.end());
    for (size_t n = 0; n < ras.size(); ++n) EXPECT_EQ(ras[n], t.fn + 16 + 8 * static_cast<u32>(n));
    if (t.fn == 0x00189748) {
      const RecordedCall& d = stand_ins.Calls(game::kDistance)[0];
      EXPECT_EQ(d.Arg(0), kEffect + 80);
      EXPECT_EQ(d.Arg(1), kEffect + 128);
      // Only this type prepares the three words from +236: two zeros, then the measured distance
      // between the vectors at +80 and +128.
      EXPECT_EQ(Get32(kEffect + 236), 0u);
      EXPECT_EQ(Get32(kEffect + 240), 0u);
      EXPECT_EQ(GetF32(kEffect + 244), 12.5f);
    }
  }
}

TEST(ProjectileLaunch, StraightTypesFieldsAndLifeFromThePathTest) {
  struct Case {
    u32 fn;
    float d;  // below 0: no hit
    // Life is the hit distance over the speed, cut to a whole number and held to the cap: 123 / 5
    // = 24.6 gives 24, and 4000 / 3 = 1333 is held to 1000. A hit nearer than one step, 3 / 5,
    // gives 0. A miss gives the cap.
    u32 life;
  };
  // clang-format off
  const Case cases[] = {
      {0x00188808, 123.0f, 24}, {0x00188808, 3.0f, 0},     {0x00188808, 449.0f, 89}, {0x00188808, -1, 90},
      {0x00188D30, 249.0f, 49}, {0x00188D30, -1, 50},      {0x00188FF8, 30.0f, 10},  {0x00188FF8, 4000.0f, 1000},
      {0x00188FF8, -1, 1000},   {0x00189748, 349.0f, 58},  {0x00189748, 347.0f, 57}, {0x00189748, -1, 58},
      {0x00189D38, 90.0f, 10},  {0x00189D38, 449.0f, 49},  {0x00189D38, -1, 50},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.fn << std::dec << " d " << k.d);
    // The result is dereferenced unchecked, so every case must name a routine that has a row in
    // kTypes.
    const Straight& t =
        *std::find_if(std::begin(kTypes), std::end(kTypes), [&](const Straight& s) { return s.fn == k.fn; });
    Rows rows({t.fn, game::kRayTest, game::kScale, game::kDistance});
    StandIns stand_ins;
    stand_ins.Add(game::kRayTest, Ray(k.d));
    stand_ins.Add(game::kDistance, [](Context& c) { c.fpr[0] = Bits(12.5f); });
    Poison(kEffect, 256);
    SineFixture(t.turn);
    PutF32(0x0043F2EC, 777.0f);
    PutVec(kEffect + 144, {100.0f, 200.0f, 7.0f, 1.0f});
    PutVec(kEffect + 160, {1.0f, 1.0f, 1.0f, 0.5f});
    PutF32(kEffect + 108, 1.0f);  // direction w, copied into the velocity's w
    // The odd w of 0.5 shows whether scaling touches the fourth component: it must still be 0.5
    // after x, y and z have been doubled.
    MemorySnapshot snap({{kEffect - 256, 768}});
    Launch(t.fn);
    EXPECT_EQ(Get16(kEffect + 8), k.life);
    EXPECT_EQ(GetF32(kEffect + 20), t.speed);
    EXPECT_EQ(Get8(kEffect + 40), 1);
    EXPECT_EQ(Get8(kEffect + 43), 1);
    EXPECT_EQ(Get32(kEffect + 48), t.update);
    EXPECT_EQ(Get32(kEffect + 52), t.impact);
    // The effect pass takes its draw routine from +56, so a zero here means these projectiles have
    // none to call.
    EXPECT_EQ(Get32(kEffect + 56), 0u);
    EXPECT_EQ(Get8(kEffect + 60), k.d >= 0 ? 1 : 0);
    EXPECT_EQ(Get8(kEffect + 61), 0x85);
    // After a miss the poison must survive, which proves the launch did not copy a stale
    // scratchpad word.
    EXPECT_EQ(Get16(kEffect + 62), k.d >= 0 ? 0x0123 : 0xCDCD);
    EXPECT_EQ(GetF32(kEffect + 96), 0.125f);
    EXPECT_EQ(GetF32(kEffect + 100), 0.75f);
    EXPECT_EQ(GetF32(kEffect + 104), 0.03125f);
    EXPECT_EQ(GetF32(kEffect + 112), 0.125f * t.speed);
    EXPECT_EQ(GetF32(kEffect + 116), 0.75f * t.speed);
    EXPECT_EQ(GetF32(kEffect + 120), 0.03125f * t.speed);
    EXPECT_EQ(GetF32(kEffect + 124), 1.0f);
    EXPECT_EQ(Get32(kEffect + 192), 0u);
    const bool scaled = t.fn == 0x00188FF8 || t.fn == 0x00189D38;
    // 0x00189D38 doubles all three components through the scale call and then x and z once more
    // without a call, so 1 becomes 4, 2, 4. 0x00188FF8 stops at 2, 2, 2.
    const float sx = t.fn == 0x00189D38 ? 4.0f : (scaled ? 2.0f : 1.0f);
    EXPECT_EQ(GetF32(kEffect + 160), sx);
    EXPECT_EQ(GetF32(kEffect + 164), scaled ? 2.0f : 1.0f);
    EXPECT_EQ(GetF32(kEffect + 168), sx);
    EXPECT_EQ(GetF32(kEffect + 172), 0.5f);
    // The ranges are the union over all five types: the 12 bytes at +48 hold three routine words,
    // and the 4 at +60 hold the hit flag, the code and the 16-bit word. Because +236 is allowed
    // for everyone, the types that must not write it need the separate check below.
    std::string outside = snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 20, 4}, {kEffect + 40, 1},
                                               {kEffect + 43, 1}, {kEffect + 48, 12}, {kEffect + 60, 4},
                                               {kEffect + 96, 12}, {kEffect + 112, 16}, {kEffect + 160, 12},
                                               {kEffect + 192, 4}, {kEffect + 236, 12}});
    EXPECT_EQ(outside, "");
    if (t.fn != 0x00189748) {
      EXPECT_EQ(Get32(kEffect + 236), 0xCDCDCDCDu);
    }
  }
}

// Angles outside one turn must still land inside the table. Without the wrap, -1024 would read in
// front of it and 5096 past its 4096 entries.
TEST(ProjectileLaunch, NegativeAndQuarterTurnAnglesWrapByTheMask) {
  Rows rows({0x00188808, game::kRayTest, game::kScale});
  StandIns stand_ins;
  stand_ins.Add(game::kRayTest, Ray(-1));
  stand_ins.Add(game::kScale);
  PutF32(0x0043F2E0, 4096.0f);
  // pitch -1024 -> index 3072, yaw 5096 -> 1000.
  PutF32(game::kCosine + 4 * 3072, 0.5f);
  PutF32(game::kSineTable + 4 * 1000, 0.25f);
  PutF32(game::kSineTable + 4 * 3072, -1.0f);
  PutF32(game::kCosine + 4 * 1000, 2.0f);
  PutVec(kEffect + 144, {-1024.0f, 5096.0f, 0, 0});
  Launch(0x00188808);
  // x = C[3072] * S[1000] = 0.5 * 0.25, y = S[3072], and z = C[1000] * C[3072] = 2 * 0.5. The
  // values differ enough that a swapped index shows.
  EXPECT_EQ(GetF32(kEffect + 96), 0.125f);
  EXPECT_EQ(GetF32(kEffect + 100), -1.0f);
  EXPECT_EQ(GetF32(kEffect + 104), 1.0f);
}

TEST(ProjectileLaunch, HomingLaunchChildSoundScaleAndDirection) {
  // A failed child spawn returns 0 and must not stop the launch: the other fields come out the
  // same, and the zero at +200 makes the flight try the spawn again.
  for (u32 child : {0x002D5000u, 0u}) {
    SCOPED_TRACE(child);
    Rows rows({kHomingLaunch, game::kChildHoming, game::kScale});
    StandIns stand_ins;
    stand_ins.Add(game::kChildHoming, StandIns::Returns(Arg32(child)));
    // The handle is wider than a byte on purpose, as the record keeps only its low byte, 0x34, at
    // +28. The effect pass passes that byte to the voice stop when it frees a record.
    stand_ins.Add(game::kLoopSound, StandIns::Returns(Arg32(0x1234)));
    stand_ins.Add(game::kScale);
    Poison(kEffect, 256);
    SineFixture(0x0043F318);
    PutVec(kEffect + 144, {100.0f, 200.0f, 0, 0});
    MemorySnapshot snap({{kEffect - 256, 768}});
    Launch(kHomingLaunch);
    ASSERT_TRUE(CallsAre(stand_ins, {game::kChildHoming, game::kLoopSound, game::kScale}));
    const RecordedCall& c = stand_ins.Calls(game::kChildHoming)[0];
    EXPECT_EQ(c.Arg(0), kEffect);
    EXPECT_EQ(c.Ra(), kHomingLaunch + 16);
    const RecordedCall& s = stand_ins.Calls(game::kLoopSound)[0];
    EXPECT_EQ(s.Arg(0), 9u);
    EXPECT_EQ(s.Arg(1), 0x003C0050u);
    EXPECT_EQ(s.Arg(2), kEffect + 128);
    EXPECT_EQ(s.fpr[0], Bits(8192.0f));
    EXPECT_EQ(s.Ra(), kHomingLaunch + 24);
    const RecordedCall& k = stand_ins.Calls(game::kScale)[0];
    EXPECT_EQ(k.Arg(0), kEffect + 160);
    EXPECT_EQ(k.Arg(1), kEffect + 160);
    EXPECT_EQ(k.fpr[0], Bits(3.0f));
    EXPECT_EQ(k.Ra(), kHomingLaunch + 32);
    // Homing projectiles make no ray test, so their life is a fixed 240 rather than one worked out
    // from a path.
    EXPECT_EQ(Get16(kEffect + 8), 240);
    EXPECT_EQ(GetF32(kEffect + 20), 5.0f);
    EXPECT_EQ(Get8(kEffect + 28), 0x34);
    EXPECT_EQ(Get8(kEffect + 40), 3);
    EXPECT_EQ(Get8(kEffect + 43), 1);
    EXPECT_EQ(Get32(kEffect + 48), 0x0018A1F0u);
    EXPECT_EQ(Get32(kEffect + 52), 0x0018A080u);
    // The link at +196 must start at zero, since the segment drop takes any other value for the
    // address of an earlier segment.
    EXPECT_EQ(Get32(kEffect + 196), 0u);
    EXPECT_EQ(Get32(kEffect + 200), child);
    EXPECT_EQ(GetF32(kEffect + 96), 0.125f);
    EXPECT_EQ(GetF32(kEffect + 100), 0.75f);
    EXPECT_EQ(GetF32(kEffect + 104), 0.03125f);
    // Only 8 bytes are allowed at +48, so unlike the straight launches this one must leave the
    // word at +56 alone. The velocity at +112 is not written either; the flight works it out on
    // every step.
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 20, 4}, {kEffect + 28, 1}, {kEffect + 40, 1},
                                   {kEffect + 43, 1}, {kEffect + 48, 8}, {kEffect + 96, 12}, {kEffect + 196, 8}}),
              "");
  }
}

// The turn and the new angles come first because the velocity is built from the direction, and the
// position then moves by that velocity. The segment and the child follow, so both use the position
// after the move.
TEST(HomingFlight, StepsInOrderSegmentOnLivesDivisibleByFiveAndTheChild) {
  struct Case {
    u32 life, child;
    bool segment;
  };
  for (const Case& k :
       std::vector<Case>{{240, 0x002D6000, true}, {239, 0x002D6000, false}, {235, 0, true}, {1, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << k.life << " " << k.child);
    Rows rows({kFlight, game::kHomingTurn, game::kToAngles, game::kScale, game::kAdd, game::kSegmentSpawn,
               game::kCopyQuadword, game::kChildHoming});
    StandIns stand_ins;
    for (u32 a :
         {game::kHomingTurn, game::kToAngles, game::kScale, game::kAdd, game::kSegmentSpawn, game::kCopyQuadword})
      stand_ins.Add(a);
    // This address differs from the fixture's child, so a freshly stored link can't be mistaken
    // for the old one.
    stand_ins.Add(game::kChildHoming, StandIns::Returns(Arg32(0x002D7000)));
    Poison(kEffect, 256);
    Poison(0x002D6000, 256);
    Put16(kEffect + 8, k.life);
    PutF32(kEffect + 20, 5.0f);
    Put32(kEffect + 200, k.child);
    MemorySnapshot snap({{kEffect - 256, 768}, {0x002D6000, 256}});
    Launch(kFlight);
    std::vector<u32> order = {game::kHomingTurn, game::kToAngles, game::kScale, game::kAdd};
    if (k.segment) order.push_back(game::kSegmentSpawn);
    order.push_back(k.child != 0 ? game::kCopyQuadword : game::kChildHoming);
    ASSERT_EQ(stand_ins.Order(), order);
    for (u32 a : {game::kHomingTurn, game::kToAngles}) EXPECT_EQ(stand_ins.Calls(a)[0].Arg(0), kEffect);
    EXPECT_EQ(stand_ins.Calls(game::kHomingTurn)[0].Ra(), kFlight + 16);
    EXPECT_EQ(stand_ins.Calls(game::kToAngles)[0].Ra(), kFlight + 24);
    const RecordedCall& s = stand_ins.Calls(game::kScale)[0];
    EXPECT_EQ(s.Arg(0), kEffect + 112);
    EXPECT_EQ(s.Arg(1), kEffect + 96);
    EXPECT_EQ(s.fpr[0], Bits(5.0f));
    EXPECT_EQ(s.Ra(), kFlight + 32);
    const RecordedCall& a = stand_ins.Calls(game::kAdd)[0];
    EXPECT_EQ(a.Arg(0), kEffect + 128);
    EXPECT_EQ(a.Arg(1), kEffect + 128);
    EXPECT_EQ(a.Arg(2), kEffect + 112);
    EXPECT_EQ(a.Ra(), kFlight + 40);
    if (k.segment) {
      EXPECT_EQ(stand_ins.Calls(game::kSegmentSpawn)[0].Ra(), kFlight + 48);
    }
    if (k.child != 0) {
      const RecordedCall& c = stand_ins.Calls(game::kCopyQuadword)[0];
      EXPECT_EQ(c.Arg(0), k.child + 128);
      EXPECT_EQ(c.Arg(1), kEffect + 128);
      EXPECT_EQ(c.Ra(), kReturnSentinel);  // the copy ends the routine: a jump
      // The stack pointer is back at the caller's value, so the frame was released before the
      // jump. The copy then returns straight to the flight's caller.
      EXPECT_EQ(c.Sp(), kTestSp);
      // The pass gives a record with life 2 one more update before it is freed. Each flight step
      // renews that, so the child goes soon after its projectile stops flying.
      EXPECT_EQ(Get16(k.child + 8), 2);
      EXPECT_EQ(snap.ChangesOutside({{k.child + 8, 2}}), "");
    } else {
      // This one has to be a real call, because the result is still to be stored at +200. Its
      // return address is the same whether or not a segment was dropped.
      EXPECT_EQ(stand_ins.Calls(game::kChildHoming)[0].Ra(), kFlight + 56);
      EXPECT_EQ(Get32(kEffect + 200), 0x002D7000u);
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 200, 4}}), "");
    }
  }
}

// The segment's kind record and placement block, laid out by hand.
std::vector<u8> Block(std::initializer_list<std::pair<u32, float>> floats,
                      std::initializer_list<std::pair<u32, u32>> words) {
  // The whole block is compared byte for byte, so any offset not listed is expected to be zero.
  std::vector<u8> b(128, 0);
  for (auto [at, f] : floats) std::memcpy(&b[at], &f, 4);
  for (auto [at, w] : words) std::memcpy(&b[at], &w, 4);
  return b;
}

// Half a turn is added to angle y and the result wrapped: 1 + 3 = 4 is above 3 and becomes -4, 0 +
// 3 = 3 stays, and -5 + 3 = -2 is below -1 and becomes 6. The cases also cover a first segment, a
// linked one and a failed spawn.
TEST(HomingFlight, SegmentDropBuildsTheKindRecordAndBlockAndLinks) {
  struct Case {
    float y;         // angles y of the projectile
    float block_y;   // y after the turn and wrap (A = 3, B = 8, C = -1, D = -8)
    u32 previous;    // newer_segment before the drop
    u32 spawned;
  };
  // clang-format off
  const Case cases[] = {
      {1.0f, -4.0f, 0, 0x002D8000},          // 4 > 3: minus 8
      {0.0f, 3.0f, kOlder, 0x002D8000},      // equal to A: not wrapped
      {-5.0f, 6.0f, kOlder, 0},              // -2 < -1: minus -8; no record free
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.y);
    Rows rows({game::kSegmentSpawn, game::kCopyQuadword, game::kDistance, game::kSpawnKind});
    StandIns stand_ins;
    stand_ins.Add(game::kDistance, [](Context& c) { c.fpr[0] = Bits(6.0f); });
    stand_ins.Add(game::kSpawnKind, StandIns::Returns(Arg32(k.spawned)));
    // Both structures live in the routine's stack frame, so their bytes are copied at the moment
    // of the call rather than read after it has returned.
    stand_ins.Capture(game::kSpawnKind,
                      {StandIns::AtRegister(lifted::kA0, 16), StandIns::AtRegister(lifted::kA1, 128)});
    PutF32(0x0043F31C, 3.0f);
    PutF32(0x0043F320, 8.0f);
    PutF32(0x0043F324, -1.0f);
    PutF32(0x0043F328, -8.0f);
    Poison(kEffect, 256);
    Poison(kOlder, 256);
    // Poisoning the 192 bytes the frame will occupy makes any field the routine forgets to clear
    // show up in the captured windows.
    Poison(kTestSp - 192, 192);
    PutVec(kEffect + 112, {4.0f, -8.0f, 0.0f, 1.0f});
    PutVec(kEffect + 128, {1.0f, 2.0f, 3.0f, 1.0f});
    PutVec(kEffect + 144, {0.5f, k.y, 0.25f, 1.0f});
    PutVec(kEffect + 160, {2.0f, 2.0f, 2.0f, 1.0f});
    PutVec(kEffect + 176, {10.0f, 20.0f, 30.0f, 40.0f});
    Put32(kEffect + 196, k.previous);
    MemorySnapshot snap({{kEffect - 256, 1024}});
    Launch(game::kSegmentSpawn);
    std::vector<u32> order;  // the vector copies run for real
    if (k.previous != 0) order.push_back(game::kDistance);
    order.push_back(game::kSpawnKind);
    ASSERT_EQ(stand_ins.Order(), order);
    const RecordedCall& spawn = stand_ins.Calls(game::kSpawnKind)[0];
    EXPECT_EQ(spawn.Arg(0), kTestSp - 192);
    EXPECT_EQ(spawn.Arg(1), kTestSp - 192 + 16);
    EXPECT_EQ(spawn.Ra(), game::kSegmentSpawn + 56);
    const std::vector<u8> kind = {3, 0, 0, 0, 1, 7, 68, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(spawn.windows[0], kind);
    // Position fills +0 and the vector from +176 fills +48. Angle x is negated, and the vector at
    // +96 is the velocity times -0.25: (4, -8, 0) gives (-1, 2, -0). The minus zero matters in a
    // byte comparison. Without a previous segment, the three floats at +32 and the link at +64
    // stay zero.
    const std::vector<u8> block =
        k.previous != 0
            ? Block({{0, 1}, {4, 2}, {8, 3}, {12, 1}, {16, -0.5f}, {20, k.block_y}, {24, 0.25f}, {28, 1},
                     {32, 2}, {36, 2}, {40, 4}, {44, 1}, {48, 10}, {52, 20}, {56, 30}, {60, 40},
                     {96, -1}, {100, 2}, {104, -0.0f}},
                    {{64, k.previous}})
            : Block({{0, 1}, {4, 2}, {8, 3}, {12, 1}, {16, -0.5f}, {20, k.block_y}, {24, 0.25f}, {28, 1},
                     {44, 1}, {48, 10}, {52, 20}, {56, 30}, {60, 40}, {96, -1}, {100, 2}, {104, -0.0f}},
                    {});
    EXPECT_EQ(spawn.windows[1], block);
    if (k.previous != 0) {
      const RecordedCall& d = stand_ins.Calls(game::kDistance)[0];
      EXPECT_EQ(d.Arg(0), k.previous + 128);
      EXPECT_EQ(d.Arg(1), kEffect + 128);
      EXPECT_EQ(d.Ra(), game::kSegmentSpawn + 40);
      // The previous segment learns of its successor through its own +196, the same offset the
      // projectile uses for the latest segment.
      EXPECT_EQ(Get32(k.previous + 196), k.spawned);
    }
    // A failed spawn stores 0 here as well, so the next drop finds no previous segment and starts
    // a new trail.
    EXPECT_EQ(Get32(kEffect + 196), k.spawned);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 196, 4}, {kOlder + 196, 4}}), "");
  }
}

}  // namespace
