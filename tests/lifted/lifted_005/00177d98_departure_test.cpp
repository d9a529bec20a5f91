// Tests of the weapon-carrier kind's departure flight and attack states
// (generated/guest/lifted_005/00177d98.cpp), with recording stand-ins for every callee (the motion
// start writes the new motion number into part 0). All float inputs and results are exact binary
// fractions.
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

constexpr u32 kDepart = 0x0017A8E0;

constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
// The object's word at +200 starts at 1 and is cleared when the unit goes over to its descent.
constexpr u32 kObject = 0x01002000;

// Rebuilds a little-endian word from captured bytes. The caller must leave four bytes from the
// offset; the 16-byte windows used here allow offsets up to 12.
u32 Word(const std::vector<u8>& v, size_t at) {
  return static_cast<u32>(v[at] | v[at + 1] << 8 | v[at + 2] << 16 | v[at + 3] << 24);
}

struct Recorder {
  StandIns s;
  std::vector<u32> ras, f20, f21;
  StandIns::Behaviour Rec(StandIns::Behaviour then = {}) {
    return [this, then](Context& c) {
      ras.push_back(static_cast<u32>(c.gpr[lifted::kRa]));
      f20.push_back(c.fpr[20]);
      f21.push_back(c.fpr[21]);
      if (then) then(c);
    };
  }
};

// Puts the unit, body, part and object into one known state for both tests; the arguments are what
// varies. It must run before the snapshot, since it writes into the watched ranges.
void Common(u32 mode, u8 motion, i32 count, u8 voice, u32 object) {
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Put32(kBody + 160, kParts);
  Put32(game::kMissionNumber, mode);
  const u32 k[] = {Bits(0.5f), Bits(0.25f), Bits(0.25f), Bits(0.125f), Bits(0.5f), Bits(2.0f), Bits(2.0f), Bits(4.0f)};
  for (u32 i = 0; i < 8; ++i) Put32(0x0043EC44 + 4 * i, k[i]);
  // Mode 28 measures from another reference point. The positions give the offset (0, 4) there and
  // (3, 4) in the other mode used, so the first arctangent call shows which point was taken.
  const bool m28 = mode == 28;
  PutF32(kBody + 16, m28 ? 300.0f : 3.0f);
  PutF32(kBody + 20, 10.0f);
  PutF32(kBody + 24, m28 ? 354.0f : 254.0f);
  PutF32(kBody + 36, 1.0f);
  PutF32(kBody + 216, 3.0f);
  Put8(kParts + 185, motion);
  Put32(kUnit + 32, static_cast<u32>(count));
  Put32(kUnit + 40, object);
  // Seeds that differ from the expected heading and range, so a missing store is noticed.
  PutF32(kUnit + 48, 9.0f);
  PutF32(kUnit + 56, 9.0f);
  // Turn step per call: of an angle difference of 1.0, 0.5 is turned, taking the yaw from 1.0 to
  // 1.5.
  PutF32(kUnit + 60, 0.5f);
  // Vertical speed before the call, which each path raises or lowers before it is applied to the
  // height.
  PutF32(kUnit + 64, 1.0f);
  Put8(kUnit + 121, voice);
  Put32(kObject + 200, 1);
}

TEST(CarrierDeparture, TakeOffClimbDropAndTheChoiceAt40) {
  GuestTable table;
  AddGameRow(table, kDepart);
  table.Register();
  struct Case {
    const char* name;
    u32 mode;
    // Motion 10 is the take-off step, which asks whether the motion is done; motion 12 takes the
    // climb and drop path instead.
    u8 motion;
    u64 done;
    // Goes up by 1 in motion 10 and by 2 in motion 12. The choice is made when the new value
    // equals 40, so 38 reaches it while 37 goes to 39 and steps over it. A finished motion 10
    // restarts the count, taking 17 to 1.
    i32 count;
    // 80 stands for no voice: with it the departure makes no stop call, and a stopped voice is
    // replaced by 80.
    u8 voice;
    u32 object;
    // Below 25 leads to the attack, and exactly 25.0 to the descent.
    float range;
    std::vector<u32> after_heading;
    std::vector<u32> ras;  // of the calls after the heading
    // Starting from 1.0, motion 10 adds 0.25 and the climb adds 0.125, while from count 29 on 0.5
    // is taken off.
    float speed_after;
    // When the attack is chosen the field is reloaded with 120, the countdown of that state; the
    // descent leaves it at 40.
    i32 count_after;
    // 40 when no choice is made, 1 from the state setter on the way to the attack, and 0 on the
    // way to the descent.
    u64 v0;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"motion 10 playing", 3, 10, 0, 0, 5, kObject, 0, {game::kMotionDone, game::kStageMove}, {0x0017A9B4, 0x0017AAB4},
       1.25f, 1,
       40},
      {"motion 10 finished", 3, 10, 1, 17, 5, kObject, 0, {game::kMotionDone, game::kMotionStart, game::kStageMove},
       {0x0017A9B4, 0x0017A9CC, 0x0017AAB4}, 1.25f, 1, 40},
      {"motion 10 at 39, near: attack", 28, 10, 0, 39, 5, kObject, 24.5f,
       {game::kMotionDone, game::kStageMove, game::kTargetDistance, game::kMotionStart, game::kSetState},
       {0x0017A9B4, 0x0017AAB4, 0x0017AAD0, 0x0017AAFC, 0x0017AB14}, 1.25f, 120, 1},
      {"count 28: climb, voice released", 3, 12, 0, 28, 5, kObject, 0, {game::kVoiceStop, game::kStageMove},
       {0x0017AA68, 0x0017AAB4}, 1.125f, 30, 40},
      {"count 29: drop and forward", 3, 12, 0, 29, 80, kObject, 0,
       {game::kSine, game::kCos, game::kStageMove, game::kStageMove},
       {0x0017AA14, 0x0017AA24, 0x0017AA4C, 0x0017AAB4}, 0.5f, 31, 40},
      {"count 38, range 25: descent", 3, 12, 0, 38, 5, kObject, 25.0f,
       {game::kSine, game::kCos, game::kStageMove, game::kVoiceStop, game::kStageMove, game::kTargetDistance,
        game::kMotionStart, game::kSetState},
       {0x0017AA14, 0x0017AA24, 0x0017AA4C, 0x0017AA68, 0x0017AAB4, 0x0017AAD0, 0x0017AB30, 0x0017AB44}, 0.5f, 40,
       0},
      {"count 37 never meets 40", 28, 12, 0, 37, 80, 0, 0,
       {game::kSine, game::kCos, game::kStageMove, game::kStageMove},
       {0x0017AA14, 0x0017AA24, 0x0017AA4C, 0x0017AAB4}, 0.5f, 39, 40},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Recorder r;
    StandIns& s = r.s;
    s.Add(game::kAtan2, r.Rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kAngleDiff, r.Rec(StandIns::ReturnsFloat(1.0f)));
    s.Add(game::kWrap, r.Rec([](Context& c) { c.fpr[0] = c.fpr[12]; }));
    s.Add(game::kMotionDone, r.Rec(StandIns::Returns(k.done)));
    // Writes the new motion number where the routine reads it, so any later read in the same call
    // sees the change.
    s.Add(game::kMotionStart, r.Rec([](Context& c) { Put8(kParts + 185, static_cast<u8>(c.gpr[lifted::kA1])); }));
    s.Add(game::kSine, r.Rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kCos, r.Rec(StandIns::ReturnsFloat(0.25f)));
    s.Add(game::kStageMove, r.Rec());
    // Copies the move vector at the moment of the call, so that each move can be checked after its
    // stack slot has been used again.
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Add(game::kVoiceStop, r.Rec());
    s.Add(game::kTargetDistance, r.Rec(StandIns::ReturnsFloat(k.range)));
    s.Add(game::kSetState, r.Rec(StandIns::Returns(1)));
    Common(k.mode, k.motion, k.count, k.voice, k.object);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kObject, 0x100}, {kParts, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult res = CallGuest(ctx, kDepart, Returns::kWord);
    EXPECT_EQ(res.v0, k.v0);
    // The heading is worked out first on every path, so its three calls open the expected order.
    std::vector<u32> order = {game::kAtan2, game::kAngleDiff, game::kWrap};
    order.insert(order.end(), k.after_heading.begin(), k.after_heading.end());
    ASSERT_EQ(s.Order(), order);
    std::vector<u32> ras = {0x0017A940, 0x0017A954, 0x0017A980};
    ras.insert(ras.end(), k.ras.begin(), k.ras.end());
    EXPECT_EQ(r.ras, ras);
    // The heading as in the walking state: (3, 4) from the reference point, rate 0.5, yaw 1.5.
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(k.mode == 28 ? 0.0f : 3.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(4.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(Get32(kUnit + 48), Bits(0.5f));
    EXPECT_EQ(Get32(kUnit + 60), Bits(0.5f));
    EXPECT_EQ(Get32(kBody + 36), Bits(1.5f));
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), k.count_after);
    // The state address passed to the setter tells the two outcomes apart.
    const bool descent = !s.Calls(game::kSetState).empty() && s.Calls(game::kSetState)[0].Arg(1) == 0x0017ACB0;
    EXPECT_EQ(GetF32(kUnit + 64), descent ? 0.5f : k.speed_after);
    // y = 10 - speed * 2 before the zero move, with f20 = 0.5.
    const auto& moves = s.Calls(game::kStageMove);
    // The vertical move comes last. When there are two moves, the first is the forward one.
    const RecordedCall& vertical = moves.back();
    EXPECT_EQ(Word(vertical.windows[0], 0), 0u);
    EXPECT_EQ(Word(vertical.windows[0], 8), 0u);
    EXPECT_EQ(vertical.Arg(2), kTestSp - 96);
    EXPECT_EQ(vertical.fpr[0], Bits(1.5f));
    // The new height is already in the body when the zero move is made: speed 1.25 gives 10 - 2.5
    // = 7.5, and speed 0.5 gives 9.
    EXPECT_EQ(GetF32(kBody + 20), 10.0f - k.speed_after * 2.0f);
    size_t vertical_index = 0;
    // Finds the position of the last stage move in the overall call order, which is also its index
    // in the recorder's lists.
    for (size_t i = 0; i < s.Order().size(); ++i) {
      if (s.Order()[i] == game::kStageMove) vertical_index = i;
    }
    EXPECT_EQ(r.f20[vertical_index], Bits(0.5f));
    // At the first call f20 still holds the caller's value, which the routine saves in its frame
    // and must give back.
    EXPECT_EQ(r.f20[0], FloatCanary(20));
    if (moves.size() == 2) {
      // The forward step is twice the sine and cosine results, 0.5 and 0.25. The sine takes the
      // yaw of 1.5, so the turn must be stored before the step is computed.
      EXPECT_EQ(Word(moves[0].windows[0], 0), Bits(1.0f));
      EXPECT_EQ(Word(moves[0].windows[0], 8), Bits(0.5f));
      EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.5f));
    }
    for (const RecordedCall& v : s.Calls(game::kVoiceStop)) {
      EXPECT_EQ(v.Arg(0), k.voice);
      EXPECT_EQ(v.Arg(1), 1u);
    }
    // Motion 10 leaves the voice alone, even in the call that starts the next motion.
    EXPECT_EQ(Get8(kUnit + 121), k.motion == 10 ? k.voice : 80u);
    for (const RecordedCall& m : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(2), 300u);
      EXPECT_EQ(m.Arg(3), 0u);
    }
    if (!s.Calls(game::kTargetDistance).empty()) {
      EXPECT_EQ(s.Calls(game::kTargetDistance)[0].Arg(0), kUnit);
      EXPECT_EQ(GetF32(kUnit + 56), k.range);
      const bool attack = k.range < 25.0f;
      // Motion 22 belongs to the attack and 13 to the descent; each must be started together with
      // its matching state.
      EXPECT_EQ(s.Calls(game::kMotionStart).back().Arg(1), attack ? 22u : 13u);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), attack ? 0x0017AB90u : 0x0017ACB0u);
    }
    EXPECT_EQ(Get32(kObject + 200), descent ? 0u : 1u);
    EXPECT_EQ(Get32(kTestSp - 96 + 80), FloatCanary(20));
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 4}, {kUnit + 48, 4}, {kUnit + 56, 12}, {kUnit + 121, 1},
                                   {kBody + 20, 4}, {kBody + 36, 4}, {kObject + 200, 4}, {kParts + 185, 1}}),
              "");
  }
}

TEST(CarrierAttack, FiresThroughMotion22OrFliesOutItsCountdown) {
  GuestTable table;
  AddGameRow(table, game::kCarrierAttack);
  table.Register();
  struct Case {
    const char* name;
    // Motion 22 selects the firing path. The other numbers used, 5 and 13, both take the flying
    // path.
    u8 motion;
    u64 done;
    // Counts down while flying. Reaching 0 from 1 ends the flight, whereas 0 on entry becomes -1
    // and triggers nothing. The firing path leaves it alone.
    i32 count;
    // With 0 the flag store must be skipped; the object's word then stays 1.
    u32 object;
    std::vector<u32> order;
    std::vector<u32> ras;
    // The callees return different numbers, so this shows whose result is left: 0x33 from the gun,
    // 0x44 from the move and 0x55 from the voice stop.
    u64 v0;
    bool descent;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"motion 22 playing", 22, 0, 7, kObject, {game::kMotionDone, game::kGun}, {0x0017ABCC, 0x0017ABF8}, 0x33, false},
      {"motion 22 finished", 22, 1, 7, kObject, {game::kMotionDone, game::kSetState, game::kGun},
       {0x0017ABCC, 0x0017ABE0, 0x0017ABF8},
       0x33, true},
      {"flying, countdown 5", 5, 0, 5, kObject, {game::kSine, game::kCos, game::kStageMove},
       {0x0017AC0C, 0x0017AC24, 0x0017AC44}, 0x44,
       false},
      {"flying, countdown 0", 5, 0, 0, kObject, {game::kSine, game::kCos, game::kStageMove},
       {0x0017AC0C, 0x0017AC24, 0x0017AC44}, 0x44,
       false},
      {"flying, countdown 1, no object", 13, 0, 1, 0,
       {game::kSine, game::kCos, game::kStageMove, game::kMotionStart, game::kSetState, game::kVoiceStop},
       {0x0017AC0C, 0x0017AC24, 0x0017AC44, 0x0017AC68, 0x0017AC7C, 0x0017AC94}, 0x55, true},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Recorder r;
    StandIns& s = r.s;
    s.Add(game::kMotionDone, r.Rec(StandIns::Returns(k.done)));
    s.Add(game::kSetState, r.Rec(StandIns::Returns(1)));
    s.Add(game::kGun, r.Rec(StandIns::Returns(0x33)));
    s.Add(game::kSine, r.Rec(StandIns::ReturnsFloat(0.5f)));
    s.Add(game::kCos, r.Rec(StandIns::ReturnsFloat(0.25f)));
    s.Add(game::kStageMove, r.Rec(StandIns::Returns(0x44)));
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    s.Add(game::kMotionStart, r.Rec(StandIns::Returns(9)));
    s.Add(game::kVoiceStop, r.Rec(StandIns::Returns(0x55)));
    // The voice is 80 in all cases, yet the end of the countdown still calls the stop with it,
    // unlike the departure.
    Common(3, k.motion, k.count, 80, k.object);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kObject, 0x100}, {kParts, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult res = CallGuest(ctx, game::kCarrierAttack, Returns::kWord);
    EXPECT_EQ(res.v0, k.v0);
    ASSERT_EQ(s.Order(), k.order);
    EXPECT_EQ(r.ras, k.ras);
    const bool flying = k.motion != 22;
    EXPECT_EQ(static_cast<i32>(Get32(kUnit + 32)), flying ? k.count - 1 : k.count);
    if (!flying) {
      EXPECT_EQ(s.Calls(game::kMotionDone)[0].Arg(0), kBody);
      // The gun runs in both firing cases, and when the motion is done it runs after the state has
      // been changed to the descent.
      EXPECT_EQ(s.Calls(game::kMotionDone)[0].Arg(1), 22u);
      EXPECT_EQ(s.Calls(game::kGun)[0].Arg(0), kUnit);
      EXPECT_EQ(s.Calls(game::kGun)[0].Arg(1), kBody);
    } else {
      const RecordedCall& mv = s.Calls(game::kStageMove)[0];
      EXPECT_EQ(mv.Arg(2), kTestSp - 80);
      EXPECT_EQ(mv.fpr[0], Bits(1.5f));
      // The forward step here is four times the sine and cosine results, twice that of the
      // departure.
      EXPECT_EQ(Word(mv.windows[0], 0), Bits(2.0f));
      EXPECT_EQ(Word(mv.windows[0], 8), Bits(1.0f));
      EXPECT_EQ(r.f21[0], FloatCanary(21));
      EXPECT_EQ(r.f21[1], Bits(0.5f)) << "f21 = 0.5 from the cosine call on";
    }
    if (k.descent) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x0017ACB0u);
    }
    // Starting motion 13 and stopping the voice belong to the flying path; the end of motion 22
    // changes the state without either.
    if (k.descent && flying) {
      EXPECT_EQ(s.Calls(game::kMotionStart)[0].Arg(1), 13u);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(0), 80u);
      EXPECT_EQ(s.Calls(game::kVoiceStop)[0].Arg(1), 1u);
    }
    // The speed is set to 0.5 when the countdown runs out, but a finished motion 22 keeps the old
    // speed of 1.0.
    EXPECT_EQ(GetF32(kUnit + 64), k.descent && flying ? 0.5f : 1.0f);
    EXPECT_EQ(Get32(kObject + 200), k.descent && k.object != 0 ? 0u : 1u);
    EXPECT_EQ(Get8(kUnit + 121), 80u);
    EXPECT_EQ(Get32(kTestSp - 80 + 64), FloatCanary(20));
    EXPECT_EQ(Get32(kTestSp - 80 + 72), FloatCanary(21));
    // Body and parts must not change at all: unlike in the departure, the motion start here leaves
    // the motion number alone, and the attack does not turn the body itself.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 32, 4}, {kUnit + 64, 4}, {kObject + 200, 4}}), "");
  }
}

}  // namespace
