// Tests of the turn-and-fire state with its settle, rest and rise phases
// (generated/guest/lifted_006/0017dd30.cpp) against recording stand-ins, with the real vector
// subtraction. Probe points, leg lengths and sides are worked out by hand from the game's rules.
#include <gtest/gtest.h>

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

constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kParts = 0x01004000, kObjectA = 0x01003000, kObjectB = 0x01003400;
// The state's stack frame is 160 bytes: the probe point at its bottom, the probe's result at +16,
// and the saved f20 and f21 at +144 and +152.
constexpr u32 kFrame = kTestSp - 160;

// Bytes go out low first, as in guest memory. A list of three floats makes 12 bytes, which leaves
// the fourth word of a guest vector as it was.
std::vector<u8> Floats(std::initializer_list<float> values) {
  std::vector<u8> out;
  for (float v : values) {
    const u32 b = Bits(v);
    for (u32 i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

// The motion byte picks the phase: 11 settles, 10 rises, and the other motions in the table rest.
// The end of settling starts motion 0 and a new countdown, the end of the rest starts motion 10,
// and the end of the rise starts motion 12 and hands over to the next state.
TEST(TurnAndFire, PhasesByMotion) {
  struct Case {
    const char* what;
    u8 motion;
    u32 done;
    // While resting, the countdown starts motion 10 only on 1 -> 0; a countdown of 0 runs on to
    // -1. After the rise the same word receives the length of the next leg.
    i32 countdown;
    // The end of settling stops voice 5 and stores 80. A rising run that finds 80 requests a new
    // sound, while one that finds 5 does not.
    u8 voice;
    float y;
    // n is the horizontal length of the probe's result over 2, and the next leg lasts n - 10:
    // (300, 400) has length 500, so n = 250 and the countdown is 240; 142 gives n = 71 and 61.
    // Without contact it is 240. At n = 70 the side probes run too; at 71 they do not, and the
    // side becomes 0.
    std::vector<float> probe_result;  // rx, rz written by a probe reporting contact; empty: no contact
    // Contact on the first side alone gives side 1, on the second alone 0xFF, that is -1. With
    // contact on both, the draw decides, and bit 15 set gives -1.
    u32 side1, side2, draw;
    std::vector<u32> calls;  // after the turn
    i32 want_countdown;
    u8 want_side, want_voice;
    // Settling and resting use fixed speeds, -3 and -5. Rising steers for level -100: y = -80 is
    // more than 8 above it and gives -2, y = -115 is more than 8 below it and gives 8, and y =
    // -100 gives 0.
    float want_speed;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"settling ends", 11, 1, 7, 5, -100.0f, {}, 0, 0, 0x0000FFFF,
       {game::kMotionDone, game::kVoiceStop, game::kMotionStart, game::kRandom, game::kBurst}, 179, 0x77, 80, -3.0f},
      {"settling goes on", 11, 0, 7, 5, -100.0f, {}, 0, 0, 0, {game::kMotionDone, game::kBurst}, 7, 0x77, 5, -3.0f},
      {"rest countdown 1: motion 10", 3, 0, 1, 5, -100.0f, {}, 0, 0, 0, {game::kBurst, game::kMotionStart}, 0, 0x77, 5,
       -5.0f},
      {"rest countdown 0 runs on", 0, 0, 0, 5, -100.0f, {}, 0, 0, 0, {game::kBurst}, -1, 0x77, 5, -5.0f},
      {"rising, sound started", 10, 0, 7, 80, -100.0f, {}, 0, 0, 0,
       {game::kMotionDone, game::kSoundRecord, game::kBurst}, 7, 0x77, 0x34,
       0.0f},
      {"rising ends, nothing ahead", 10, 1, 7, 5, -80.0f, {}, 0, 0, 0,
       {game::kMotionDone, game::kMotionStart, game::kSine, game::kCos, game::kStageProbe, game::kSetState,
        game::kBurst}, 240, 0, 5, -2.0f},
      {"contact at n = 250", 10, 1, 7, 5, -115.0f, {300.0f, 400.0f}, 0, 0, 0,
       {game::kMotionDone, game::kMotionStart, game::kSine, game::kCos, game::kStageProbe, game::kSetState,
        game::kBurst}, 240, 0, 5, 8.0f},
      {"contact at n = 71", 10, 1, 7, 5, -100.0f, {142.0f, 0.0f}, 0, 0, 0,
       {game::kMotionDone, game::kMotionStart, game::kSine, game::kCos, game::kStageProbe, game::kSetState,
        game::kBurst}, 61, 0, 5, 0.0f},
      {"n = 70: first side only", 10, 1, 7, 5, -100.0f, {140.0f, 0.0f}, 1, 0, 0,
       {game::kMotionDone, game::kMotionStart, game::kSine, game::kCos, game::kStageProbe, game::kSine, game::kCos,
        game::kStageProbe, game::kSine, game::kCos, game::kStageProbe, game::kSetState, game::kBurst}, 60, 1,
       5, 0.0f},
      {"n = 70: second side only", 10, 1, 7, 5, -100.0f, {140.0f, 0.0f}, 0, 1, 0,
       {game::kMotionDone, game::kMotionStart, game::kSine, game::kCos, game::kStageProbe, game::kSine, game::kCos,
        game::kStageProbe, game::kSine, game::kCos, game::kStageProbe, game::kSetState, game::kBurst}, 60, 0xFF,
       5, 0.0f},
      {"n = 70: both, bit 15 set", 10, 1, 7, 5, -100.0f, {140.0f, 0.0f}, 1, 1, 0x00008000,
       {game::kMotionDone, game::kMotionStart, game::kSine, game::kCos, game::kStageProbe, game::kSine, game::kCos,
        game::kStageProbe, game::kSine, game::kCos, game::kStageProbe, game::kRandom, game::kSetState, game::kBurst},
       60, 0xFF, 5, 0.0f},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kKindState);
    AddGameRow(table, game::kVectorSub);
    table.Register();
    Put32(game::kMissionNumber, 0);
    // 0x77 is none of -1, 0 and 1, so finding it afterwards shows that the side was not written.
    Put8(game::kUnitRecords + 15, 0x77);
    Put32(game::kUnitRecords + 32, static_cast<u32>(k.countdown));
    Put32(game::kUnitRecords + 36, kObjectA);
    Put32(game::kUnitRecords + 44, kObjectB);
    Put8(game::kUnitRecords + 121, k.voice);
    Put32(game::kUnitRecords + 304, kTarget);
    PutF32(kTarget + 20, -50.0f);  // level -100
    PutF32(kBody + 16, 10.0f);
    PutF32(kBody + 20, k.y);
    PutF32(kBody + 24, 20.0f);
    PutF32(kBody + 28, 1.0f);
    PutF32(game::kUnitRecords + 272, 10.0f);
    PutF32(game::kUnitRecords + 276, k.y + 4.0f);
    PutF32(game::kUnitRecords + 280, 20.0f);
    PutF32(kBody + 36, 1.0f);
    Put32(kBody + 160, kParts);
    Put8(kParts + 185, k.motion);
    PutF32(kBody + 212, 3.0f);
    PutF32(kBody + 216, 6.0f);
    Put32(kBody + 220, kParams);
    PutF32(kParams + 76, 0.25f);
    PutF32(kParams + 84, 2.0f);
    PutF32(0x0043EDF8, 16.0f);   // lead divisor
    PutF32(0x0043EDFC, 0.25f);   // heading offset
    PutF32(0x0043EE00, -3.0f);   // settling speed
    PutF32(0x0043EE08, 8.0f);    // height tolerance
    PutF32(0x0043EE0C, -2.0f);   // speed above the band
    PutF32(0x0043EE10, 0.125f);  // side angle
    PutF32(0x0043EE14, -5.0f);   // rest speed
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}, {kTarget, 384}, {kParts, 256},
                         {kObjectA, 256}, {kObjectB, 256}});
    StandIns s;
    s.Add(game::kTargetDistance, StandIns::ReturnsFloat(64.0f));
    s.Add(game::kPlayArea);
    s.Add(game::kLead);
    s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
    s.Add(game::kArcSin, StandIns::ReturnsFloat(0.125f));
    // Leaves the body's yaw at 1.0, which is why the probe ahead takes the sine of 1.0 and not of
    // the requested 0.75.
    s.Add(game::kTurnTo);
    s.Add(game::kMotionDone, StandIns::Returns(k.done));
    s.Add(game::kVoiceStop);
    s.Add(game::kMotionStart);
    s.Add(game::kRandom, StandIns::Returns(k.draw));
    s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
    s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
    // The script follows the call order: the probe ahead, then the first and the second side. Runs
    // that stop earlier leave the later answers unused.
    std::vector<StandIns::Behaviour> probes;
    if (k.probe_result.empty()) {
      probes.push_back(StandIns::Returns(0));
    } else {
      probes.push_back(StandIns::Writes(kFrame + 16, Floats({k.probe_result[0], 0.0f, k.probe_result[1]}),
                                        StandIns::Returns(1)));
    }
    probes.push_back(StandIns::Returns(k.side1));
    probes.push_back(StandIns::Returns(k.side2));
    s.Add(game::kStageProbe, StandIns::Script(probes));
    // Every probe is given the same address, so the point is copied at the call, before the next
    // one overwrites it.
    s.Capture(game::kStageProbe, {StandIns::At(kFrame, 16)});
    s.Add(game::kSetState);
    // Captured during the hand-over call, which shows that the side was stored before the state
    // changed and not merely by the end of the run.
    s.Capture(game::kSetState, {StandIns::At(game::kUnitRecords + 15, 1), StandIns::At(game::kUnitRecords + 32, 4)});
    // Wider than the voice byte, so the record keeps only the low byte, 0x34.
    s.Add(game::kSoundRecord, StandIns::Returns(0x1234));
    s.Add(game::kBurst);
    s.Capture(game::kTargetDistance, {StandIns::AtRegister(lifted::kSp, 16, 144)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kKindState);
    std::vector<u32> want = {game::kTargetDistance, game::kPlayArea, game::kLead,  game::kAtan2,
                             game::kWrap,           game::kArcSin,   game::kTurnTo};
    want.insert(want.end(), k.calls.begin(), k.calls.end());
    ASSERT_EQ(s.Order(), want) << k.what;
    const RecordedCall& first = s.Calls(game::kTargetDistance)[0];
    EXPECT_EQ(first.Sp(), kFrame);
    u32 f20, f21;
    std::memcpy(&f20, first.windows[0].data(), 4);
    std::memcpy(&f21, first.windows[0].data() + 8, 4);
    EXPECT_EQ(f20, FloatCanary(20));
    EXPECT_EQ(f21, FloatCanary(21));
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(4.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], Bits(1.0f));
    const RecordedCall& turn = s.Calls(game::kTurnTo)[0];
    EXPECT_EQ(turn.Arg(0), kBody + 36);
    EXPECT_EQ(turn.fpr[0], Bits(0.75f));
    EXPECT_EQ(turn.fpr[1], Bits(0.25f));
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 32)), k.want_countdown) << k.what;
    EXPECT_EQ(Get8(game::kUnitRecords + 15), k.want_side) << k.what;
    EXPECT_EQ(Get8(game::kUnitRecords + 121), k.want_voice) << k.what;
    EXPECT_EQ(GetF32(game::kUnitRecords + 160), k.want_speed) << k.what;
    // Loops like this one run zero times in phases without the call; the order check above has
    // already fixed how many calls there are.
    for (const RecordedCall& r : s.Calls(game::kMotionDone)) EXPECT_EQ(r.Arg(1), k.motion == 11 ? 11u : 10u);
    // The argument is the voice held before 80 replaced it in the record.
    for (const RecordedCall& r : s.Calls(game::kVoiceStop)) {
      EXPECT_EQ(r.Arg(0), k.voice);
      EXPECT_EQ(r.Arg(1), 1u);
    }
    const u32 next_motion = k.motion == 11 ? 0 : k.motion == 10 ? 12 : 10;
    for (const RecordedCall& r : s.Calls(game::kMotionStart)) {
      EXPECT_EQ(r.Arg(0), kBody);
      EXPECT_EQ(r.Arg(1), next_motion);
      EXPECT_EQ(r.Arg(2), 300u);
      EXPECT_EQ(r.Arg(3), 0u);
    }
    const auto& probe_calls = s.Calls(game::kStageProbe);
    if (!probe_calls.empty()) {
      // Ahead: L = 2 * 120 = 240: (10 - 240 * 0.5, y, 20 - 240 * 0.25, 1).
      EXPECT_EQ(probe_calls[0].windows[0], Floats({-110.0f, k.y, -40.0f, 1.0f}));
      EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(1.0f));
    }
    for (size_t i = 0; i < probe_calls.size(); ++i) {
      EXPECT_EQ(probe_calls[i].Arg(0), kBody);
      EXPECT_EQ(probe_calls[i].Arg(1), kBody + 16);
      EXPECT_EQ(probe_calls[i].Arg(2), kFrame);
      EXPECT_EQ(probe_calls[i].Arg(3), kFrame + 16);
      EXPECT_EQ(probe_calls[i].fpr[0], Bits(3.0f));
      EXPECT_EQ(probe_calls[i].fpr[1], Bits(6.0f));
    }
    // Starts at 1 because call 0 is the probe ahead. The side angles lie around the aim heading
    // 0.75, not the yaw 1.0, and the points reach as far as the target distance 64 instead of 240.
    for (size_t i = 1; i < probe_calls.size(); ++i) {
      // Sides at D = 64: (10 - 64 * 0.5, y kept, 20 - 64 * 0.25, 1 kept); angles 0.75 -/+ 0.125.
      EXPECT_EQ(probe_calls[i].windows[0], Floats({-22.0f, k.y, 4.0f, 1.0f}));
      EXPECT_EQ(s.Calls(game::kSine)[i].fpr[0], Bits(i == 1 ? 0.625f : 0.875f));
      EXPECT_EQ(s.Calls(game::kCos)[i].fpr[0], Bits(i == 1 ? 0.625f : 0.875f));
    }
    if (!s.Calls(game::kSetState).empty()) {
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x0017E2D0u);
      EXPECT_EQ(s.Calls(game::kSetState)[0].windows[0], std::vector<u8>{k.want_side});
    }
    for (const RecordedCall& r : s.Calls(game::kSoundRecord)) {
      EXPECT_EQ(r.Arg(0), kParams + 112);
      EXPECT_EQ(r.Arg(1), kBody + 16);
      EXPECT_EQ(r.Arg(2), 1u);
      EXPECT_EQ(r.fpr[0], 0x3F800000u);
    }
    // Judged by the motion the run began with: a rest that has just started motion 10 still leaves
    // 0 in both objects.
    const bool rising = k.motion == 10;
    EXPECT_EQ(Get32(kObjectA + 200), rising ? 1u : 0u) << k.what;
    EXPECT_EQ(Get32(kObjectB + 200), rising ? 0xFFFFFFFFu : 0u) << k.what;
    // The body is not among the ranges: its yaw changes only through the turn call, which does
    // nothing here, so a direct write to the body would be reported.
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 15, 1},
                                   {game::kUnitRecords + 32, 4},
                                   {game::kUnitRecords + 48, 12},
                                   {game::kUnitRecords + 121, 1},
                                   {game::kUnitRecords + 160, 4},
                                   {kObjectA + 200, 4},
                                   {kObjectB + 200, 4}}),
              "")
        << k.what;
  }
}

}  // namespace
