// Tests of the moving-leg state (generated/guest/lifted_006/0017dd30.cpp) against recording
// stand-ins, with the real vector subtraction and 16-byte copy. The fixture's floats make every
// step exact; the heights follow the game's band rules worked by hand.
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

// The three blocks stand 4096 bytes apart, so a snapshot window of up to 512 bytes never reaches
// into the next one.
constexpr u32 kBody = 0x01000000, kParams = 0x01001000, kTarget = 0x01002000;
constexpr u32 kObjectA = 0x01003000, kObjectB = 0x01003400;

// Lays floats out low byte first, as guest memory holds them, so an expected vector compares
// directly with a captured window: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
std::vector<u8> Floats(std::initializer_list<float> values) {
  std::vector<u8> out;
  for (float v : values) {
    const u32 b = Bits(v);
    for (u32 i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

// Body z stays 20, so bx alone decides the test against the squared radius of 10000: 10 gives 100
// + 400 = 500, inside, and 200 gives 40400, outside. The words at +168 and +204 are not written
// here; a test that depends on them sets them after this call.
void Lay(i32 mode, i32 leg, float f60, float ty, float y, float bx) {
  Put32(game::kMissionNumber, static_cast<u32>(mode));
  Put8(game::kUnitRecords + 15, 0xFF);  // side -1
  Put32(game::kUnitRecords + 32, static_cast<u32>(leg));
  Put32(game::kUnitRecords + 36, kObjectA);
  Put32(game::kUnitRecords + 44, 0);
  PutF32(game::kUnitRecords + 60, f60);
  Put32(game::kUnitRecords + 304, kTarget);
  PutF32(kTarget + 20, ty);
  PutF32(kBody + 16, bx);
  PutF32(kBody + 20, y);
  PutF32(kBody + 24, 20.0f);
  PutF32(kBody + 28, 1.0f);
  // The aim point: the body plus (0, 4, 0).
  PutF32(game::kUnitRecords + 272, bx);
  PutF32(game::kUnitRecords + 276, y + 4.0f);
  PutF32(game::kUnitRecords + 280, 20.0f);
  PutF32(game::kUnitRecords + 284, 1.0f);
  PutF32(kBody + 36, 1.0f);
  PutF32(kBody + 212, 3.0f);
  PutF32(kBody + 216, 6.0f);
  Put32(kBody + 220, kParams);
  PutF32(kParams + 76, 0.25f);
  PutF32(kParams + 84, 2.0f);
  // A marker value: settled cases must turn it into 0 and the others must leave it alone, so a
  // missing write and an unwanted one both show.
  Put32(kObjectA + 200, 0xEEEEEEEE);
  PutF32(0x0043EE18, 16.0f);     // shot speed
  PutF32(0x0043EE1C, 0.25f);     // yaw offset
  PutF32(0x0043EE20, 10000.0f);  // squared radius
  PutF32(0x0043EE24, 8.0f);      // band
  PutF32(0x0043EE28, -4.0f);     // speed above the band
  PutF32(0x0043EE2C, 0.25f);     // probe angle
}

// Gives the called game functions fixed answers that keep sums and products exact. probe1 and
// probe2 answer the stage probes in call order; draw is what the random call returns.
void AddStandIns(StandIns& s, u32 probe1, u32 probe2, u32 draw) {
  s.Add(game::kTargetDistance, StandIns::ReturnsFloat(64.0f));
  s.Add(game::kPlayArea);
  s.Add(game::kLead);
  s.Add(game::kAtan2, StandIns::ReturnsFloat(0.5f));
  // Hands the angle back unchanged: the first float argument arrives in f12 and the result leaves
  // in f0. In a recorded call, by contrast, fpr[0] is the first float argument.
  s.Add(game::kWrap, [](Context& c) { c.fpr[0] = c.fpr[12]; });
  s.Add(game::kArcSin, StandIns::ReturnsFloat(0.125f));
  s.Add(game::kSine, StandIns::ReturnsFloat(0.5f));
  s.Add(game::kCos, StandIns::ReturnsFloat(0.25f));
  s.Add(game::kStageMove);
  s.Add(game::kMotionStart);
  s.Add(game::kSetState);
  s.Add(game::kStageProbe, StandIns::Script({StandIns::Returns(probe1), StandIns::Returns(probe2)}));
  s.Add(game::kRandom, StandIns::Returns(draw));
  s.Add(game::kBurst);
  s.Add(game::kCentre);
}

// Each case runs the state once, which lowers the counter at +32 by one. Of these cases only 1 ->
// 0 ends the leg. An ended leg settles when the value at +60 is below -80; otherwise two probes
// choose the next side and the counter restarts at 120.
TEST(MovingLeg, LegEndsSettleOrProbe) {
  struct Case {
    const char* what;
    i32 leg;
    float f60;
    // A nonzero word at +168 makes the state copy +204 over +60 before the -80 test. With -10 in
    // +60 and -81 in +204, a later copy would lead to probes instead of settling.
    u32 ground, copied;  // +168 and +204
    // A probe that answers alone decides the side: the first gives 1, the second 0xFF, which is -1
    // as a signed byte. When both answers agree, bit 15 of the draw decides. 0x00008000 has that
    // bit alone and gives -1; 0x7FFF7FFF has neither bit 15 nor bit 31 and gives 1, so its other
    // bits do not sway the choice.
    u32 probe1, probe2, draw;
    std::vector<u32> after_move;
    i32 want_leg;
    u8 want_side;
  };
  const u32 kMinus81 = Bits(-81.0f);
  // clang-format off
  const std::vector<Case> cases = {
      {"mid leg", 5, 0.0f, 0, 0, 0, 0, 0, {}, 4, 0xFF},
      {"counter at 0 runs on", 0, -90.0f, 0, 0, 0, 0, 0, {}, -1, 0xFF},
      {"settles below -80", 1, -80.5f, 0, 0, 0, 0, 0, {game::kMotionStart, game::kSetState}, 0, 0xFF},
      {"+60 from +204 while +168 is set", 1, -10.0f, 1, kMinus81, 0, 0, 0, {game::kMotionStart, game::kSetState}, 0,
       0xFF},
      {"-80 exactly: first probe only", 1, -80.0f, 0, 0, 1, 0, 0,
       {game::kSine, game::kCos, game::kStageProbe, game::kSine, game::kCos, game::kStageProbe}, 120, 1},
      {"second probe only", 1, 0.0f, 0, 0, 0, 1, 0,
       {game::kSine, game::kCos, game::kStageProbe, game::kSine, game::kCos, game::kStageProbe}, 120, 0xFF},
      {"both: bit 15 set", 1, 0.0f, 0, 0, 1, 1, 0x00008000,
       {game::kSine, game::kCos, game::kStageProbe, game::kSine, game::kCos, game::kStageProbe, game::kRandom}, 120,
       0xFF},
      {"neither: bit 15 clear", 1, 0.0f, 0, 0, 0, 0, 0x7FFF7FFF,
       {game::kSine, game::kCos, game::kStageProbe, game::kSine, game::kCos, game::kStageProbe, game::kRandom}, 120, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kLegState);
    AddGameRow(table, game::kVectorSub);
    AddGameRow(table, game::kCopyQuadword);
    table.Register();
    // Target height -50 asks for height -100, where the body already is, so the vertical speed is
    // 0 and the cases differ only in how the leg ends.
    Lay(0, k.leg, k.f60, -50.0f, -100.0f, 10.0f);
    Put32(game::kUnitRecords + 168, k.ground);
    Put32(game::kUnitRecords + 204, k.copied);
    // Taken after the fixture writes, or the setup itself would count as a change.
    MemorySnapshot snap({{game::kUnitRecords, 512}, {kBody, 384}, {kParams, 512}, {kTarget, 384}, {kObjectA, 512}});
    StandIns s;
    AddStandIns(s, k.probe1, k.probe2, k.draw);
    s.Capture(game::kStageMove, {StandIns::AtRegister(lifted::kA2, 16)});
    // Both probes are given the same stack slot, so each point has to be copied at the moment of
    // its call.
    s.Capture(game::kStageProbe, {StandIns::AtRegister(lifted::kA2, 16)});
    // 144 bytes from sp + 32 reach the end of the 176-byte frame. The distance call is the first
    // one made, so the registers must already be saved by then.
    s.Capture(game::kTargetDistance, {StandIns::AtRegister(lifted::kSp, 144, 32)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kLegState);
    std::vector<u32> want = {game::kTargetDistance, game::kPlayArea, game::kLead, game::kAtan2, game::kWrap,
                             game::kArcSin,         game::kWrap,     game::kSine, game::kCos,   game::kStageMove};
    want.insert(want.end(), k.after_move.begin(), k.after_move.end());
    want.insert(want.end(), {game::kBurst, game::kCentre});
    // Stops the test on a mismatch, because the indexing below relies on these calls having been
    // made.
    ASSERT_EQ(s.Order(), want) << k.what;
    // The frame: s0-s6 and ra at sp + 32 ... 144, f20 and f21 at sp + 160 and 168.
    const RecordedCall& first = s.Calls(game::kTargetDistance)[0];
    EXPECT_EQ(first.Sp(), kTestSp - 176);
    for (unsigned i = 0; i < 7; ++i) {
      u64 word;
      std::memcpy(&word, first.windows[0].data() + 16 * i, 8);
      EXPECT_EQ(word, Canary(lifted::kS0 + i)) << i;
    }
    u64 ra;
    std::memcpy(&ra, first.windows[0].data() + 112, 8);
    EXPECT_EQ(ra, kReturnSentinel);
    u32 f20, f21;
    std::memcpy(&f20, first.windows[0].data() + 128, 4);
    std::memcpy(&f21, first.windows[0].data() + 136, 4);
    EXPECT_EQ(f20, FloatCanary(20));
    EXPECT_EQ(f21, FloatCanary(21));
    EXPECT_EQ(s.Calls(game::kLead)[0].fpr[0], Bits(4.0f));  // 64 / 16
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[0], Bits(0.0f));
    EXPECT_EQ(s.Calls(game::kAtan2)[0].fpr[1], Bits(0.0f));
    EXPECT_EQ(s.Calls(game::kWrap)[0].fpr[0], Bits(0.75f));  // 0.5 + 0.25
    EXPECT_EQ(s.Calls(game::kArcSin)[0].fpr[0], Bits(1.0f));  // 4 / 4
    EXPECT_EQ(s.Calls(game::kWrap)[1].fpr[0], Bits(0.75f));  // yaw 1.0 + (-1) * 0.25
    EXPECT_EQ(s.Calls(game::kSine)[0].fpr[0], Bits(0.75f));
    EXPECT_EQ(s.Calls(game::kCos)[0].fpr[0], Bits(0.75f));
    // The step: -2 * (0.5, 0.25) in x and z; y and w left from the aim vector.
    EXPECT_EQ(s.Calls(game::kStageMove)[0].windows[0], Floats({-1.0f, 4.0f, -0.5f, 1.0f})) << k.what;
    EXPECT_EQ(GetF32(game::kUnitRecords + 48), 0.75f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 52), 0.125f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 56), 64.0f);
    // The new yaw is the wrapped 1.0 - 0.25, and the step's sine and cosine already take it
    // instead of the old 1.0.
    EXPECT_EQ(GetF32(kBody + 36), 0.75f);
    EXPECT_EQ(static_cast<i32>(Get32(game::kUnitRecords + 32)), k.want_leg) << k.what;
    EXPECT_EQ(Get8(game::kUnitRecords + 15), k.want_side) << k.what;
    if (k.ground != 0) {
      EXPECT_EQ(Get32(game::kUnitRecords + 60), k.copied);
    }
    const bool settled = !s.Calls(game::kSetState).empty();
    if (settled) {
      const RecordedCall& m = s.Calls(game::kMotionStart)[0];
      EXPECT_EQ(m.Arg(0), kBody);
      EXPECT_EQ(m.Arg(1), 11u);
      EXPECT_EQ(m.Arg(2), 60u);
      EXPECT_EQ(m.Arg(3), 0u);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), game::kUnitRecords);
      EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x0017DD30u);
      EXPECT_EQ(Get32(kObjectA + 200), 0u);
    } else {
      EXPECT_EQ(Get32(kObjectA + 200), 0xEEEEEEEEu);
    }
    const auto& probes = s.Calls(game::kStageProbe);
    const float sines[2] = {0.5f, 1.0f};  // 0.75 -/+ 0.25
    for (size_t i = 0; i < probes.size(); ++i) {
      // Call 0 of sine and cosine belongs to the step, so the calls for the probes start at 1.
      EXPECT_EQ(s.Calls(game::kSine)[1 + i].fpr[0], Bits(sines[i]));
      EXPECT_EQ(s.Calls(game::kCos)[1 + i].fpr[0], Bits(sines[i]));
      EXPECT_EQ(probes[i].Arg(0), kBody);
      EXPECT_EQ(probes[i].Arg(1), kBody + 16);
      // The probe point lies at the bottom of the frame and the result vector 16 bytes above it.
      // The point's y of 4 is still the aim offset's, not the body's -100, since only x and z are
      // computed anew.
      EXPECT_EQ(probes[i].Arg(2), kTestSp - 176);
      EXPECT_EQ(probes[i].Arg(3), kTestSp - 160);
      EXPECT_EQ(probes[i].fpr[0], Bits(3.0f));
      EXPECT_EQ(probes[i].fpr[1], Bits(6.0f));
      // 10 - 64 * 0.5 and 20 - 64 * 0.25.
      EXPECT_EQ(probes[i].windows[0], Floats({-22.0f, 4.0f, 4.0f, 1.0f}));
    }
    EXPECT_EQ(s.Calls(game::kBurst)[0].Arg(0), game::kUnitRecords);
    EXPECT_EQ(s.Calls(game::kBurst)[0].Arg(1), kBody);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(0), game::kUnitRecords + 272);
    EXPECT_EQ(s.Calls(game::kCentre)[0].Arg(1), kTarget);
    // The body's position saved at +256.
    EXPECT_EQ(GetF32(game::kUnitRecords + 256), 10.0f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 260), -100.0f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 264), 20.0f);
    EXPECT_EQ(GetF32(game::kUnitRecords + 268), 1.0f);
    EXPECT_EQ(snap.ChangesOutside({{game::kUnitRecords + 15, 1},
                                   {game::kUnitRecords + 32, 4},
                                   {game::kUnitRecords + 48, 16},
                                   {game::kUnitRecords + 60, 4},
                                   {game::kUnitRecords + 160, 4},
                                   {game::kUnitRecords + 256, 16},
                                   {kBody + 36, 4},
                                   {kObjectA + 200, 4}}),
              "")
        << k.what;
  }
}

// With h as the desired height, a body more than 8 above it gets -4 and one more than 8 below gets
// 8. Within the band, its upper edge included, the speed is h - y: y = -142 with h = -150 gives
// -8. A target height of -50 is taken as h = -100.
TEST(MovingLeg, VerticalSpeedTowardTheDesiredHeight) {
  struct Case {
    // Mode 90 adds two rules: h stops at -200, and outside the radius the body is not sent across
    // the strip from -130 to -110. At y = -135 with the target at -120, h becomes -140 and the
    // speed -140 + 135 = -5.
    i32 mode;
    float ty, y, bx;
    float want;
  };
  // Band 8, speed -4 above it, squared radius 10000 (body z = 20).
  // clang-format off
  const Case cases[] = {
      {0, -50.0f, -100.0f, 10.0f, 0.0f},    // h = -100
      {0, -150.0f, -100.0f, 10.0f, -4.0f},  // above h + 8
      {0, -150.0f, -170.0f, 10.0f, 8.0f},   // below h - 8
      {0, -150.0f, -142.0f, 10.0f, -8.0f},  // exactly h + 8: h - y
      {0, -250.0f, -250.0f, 10.0f, 0.0f},   // other modes: h = ty
      {90, -250.0f, -200.0f, 10.0f, 0.0f},  // h no lower than -200
      {90, -150.0f, -105.0f, 200.0f, 5.0f},  // outside: y > -110 and h < -110: h = -100
      {90, -150.0f, -105.0f, 10.0f, -4.0f},  // inside: h stays -150, y above the band
      {90, -120.0f, -135.0f, 200.0f, -5.0f},  // outside: y < -130 and h > -130: h = -140
  };
  // clang-format on
  for (const Case& k : cases) {
    GuestTable table;
    AddGameRow(table, game::kLegState);
    AddGameRow(table, game::kVectorSub);
    AddGameRow(table, game::kCopyQuadword);
    table.Register();
    // A counter of 5 drops to 4, so the leg does not end and the zero probe and draw answers are
    // not asked for.
    Lay(k.mode, 5, 0.0f, k.ty, k.y, k.bx);
    StandIns s;
    AddStandIns(s, 0, 0, 0);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kUnitRecords, kBody});
    CallGuest(ctx, game::kLegState);
    EXPECT_EQ(GetF32(game::kUnitRecords + 160), k.want) << k.mode << " " << k.ty << " " << k.y << " " << k.bx;
  }
}

}  // namespace
