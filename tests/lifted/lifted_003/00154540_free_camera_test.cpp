// Tests of the pad-steered free camera mode (generated/guest/lifted_003/00154540.cpp). The sine
// and cosine are recording stand-ins with scripted replies, and so is the normalisation (it
// answers a fixed right vector); the vector copy, scale, sum and cross product run for real.
// The partial turn rates come from a Python model of the EE's float rules run at authoring time
// (fractions: n / 15 and each product and sum formed exactly, then truncated toward zero to
// float32): with rate 1.5 and yaw 0.25, n = 1 gives 0x3eb33333, n = 3 0x3f0ccccc, n = 7 0x3f733332.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kReal[] = {0x00276440, 0x00276910, 0x00276970, 0x002769A0};
constexpr u32 kEye = 0x01C82000, kTarget = 0x01C82010;
constexpr u32 kUp = 0x0010, kRight = 0x0020, kDown = 0x0040, kLeft = 0x0080, kL2 = 0x0100, kR2 = 0x0200,
              kL1 = 0x0400, kR1 = 0x0800, kTriangle = 0x1000, kCircle = 0x2000, kCross = 0x4000, kSquare = 0x8000;

struct Fresh {
  Fresh() { ResetRuntime(); }
};

// cos: pitch 0.5, yaw 0.75, then 0 -> 1 and yaw 0.75; sin: yaw 0.25, pitch 0.125, yaw 0.25, 0 -> 0.
// So V = 100 (0.125, -0.125, 0.375) = (12.5, -12.5, 37.5, 1) and F = (0.25, -0, 0.75, 1); the
// normalisation answers the right vector N = (0.5, 0, -0.25, 1).
struct Fixture {
  Fresh fresh;
  GuestTable table;
  StandIns s;
  Fixture() {
    AddGameRow(table, game::kFreeCamera);
    for (u32 a : kReal) AddGameRow(table, a);
    table.Register();
    s.Add(game::kCos, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(0.75f),
                                  StandIns::ReturnsFloat(1), StandIns::ReturnsFloat(0.75f)}));
    s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(0.125f),
                                  StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(0)}));
    s.Add(game::kNormalise, [](Context& ctx) { PutVec(static_cast<u32>(ctx.gpr[lifted::kA0]), {0.5f, 0, -0.25f, 1}); });
    s.Capture(game::kNormalise, {StandIns::AtRegister(lifted::kA1, 16)});
    PutVec(game::kFreeAxis, {0, 2, 0, 1});
    PutVec(game::kCameraRecords + 0x10, {1, 2, 3, 7});
    PutF32(game::kCameraRecords + 0x20, 0.5f);
    PutF32(game::kCameraRecords + 0x24, 0.25f);
    // rows: rate, upper bound, subtracted, lower bound, added
    PutVec(0x0043dd80, {1.5f, 3, 2, -3, 2});
    PutVec(0x0043dd94, {-1.5f, 3, 2, -3, 2});
    PutVec(0x0043dda8, {0.75f, 1, 0.5f, -1, 0.5f});
    PutVec(0x0043ddbc, {-0.75f, 1, 0.5f, -1, 0.5f});
    PutVec(0x0043ddd0, {4, -4});
  }
  void Run(u32 buttons) {
    Put32(game::kPadDown, buttons);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEye, kTarget, game::kCameraRecords});
    CallGuest(ctx, game::kFreeCamera);
  }
  void Hold(u32 i, i32 n) { Put32(game::kHoldCounters + 4 * i, static_cast<u32>(n)); }
};

TEST(FreeCamera, HoldCountersFollowTheButtonSequence) {
  Fixture f;
  f.Hold(0, 59);  // up held before the mode was entered carries on
  f.Hold(6, 9);   // square: cleared at the first call that finds it up
  struct Step {
    u32 buttons;
    std::vector<i32> counters;  // up, down, left, right, triangle, cross, square, circle, L1, L2, R1, R2
  } steps[] = {
      {kUp | kL2 | kCircle, {60, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}},
      {kUp | kR2 | kCircle | kSquare, {61, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0, 1}},
      {kDown | kLeft | kRight | kTriangle | kCross | kL1 | kR1, {0, 1, 1, 1, 1, 1, 0, 0, 1, 0, 1, 0}},
      {0xFFFF, {1, 2, 2, 2, 2, 2, 1, 1, 2, 1, 2, 1}},
      {0xFFFF000F, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE(k);
    f.Run(steps[k].buttons);
    for (u32 i = 0; i < 12; ++i)
      EXPECT_EQ(static_cast<i32>(Get32(game::kHoldCounters + 4 * i)), steps[k].counters[i]) << i;
  }
}

TEST(FreeCamera, YawTurnsAtTheHoldRateAndWraps) {
  struct Case {
    const char* name;
    u32 buttons;
    i32 right, left;  // counters before the call (raised by one while held)
    float yaw;
    u32 want;  // bits at +0x24
  } cases[] = {
      {"right once: 1/15 of the rate", kRight, 0, 0, 0.25f, 0x3eb33333},
      {"right the third call", kRight, 2, 0, 0.25f, 0x3f0ccccc},
      {"right the seventh call", kRight, 6, 0, 0.25f, 0x3f733332},
      {"right at 15 calls: the full rate", kRight, 14, 0, 0.25f, Bits(1.75f)},
      {"right at 100 calls: never above the rate", kRight, 99, 0, 0.25f, Bits(1.75f)},
      {"right past the bound: subtracted until not above", kRight, 20, 0, 6.5f, Bits(2)},
      {"left past the lower bound: added until not below", kLeft, 0, 20, -6.5f, Bits(-2)},
      {"right then left, each wrapped", kRight | kLeft, 20, 20, 2.5f, Bits(0.5f)},  // 4 -> 2, then 0.5
      {"no yaw button: not wrapped", 0, 0, 0, 50, Bits(50)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Hold(3, c.right);
    f.Hold(2, c.left);
    PutF32(game::kCameraRecords + 0x24, c.yaw);
    f.Run(c.buttons);
    EXPECT_EQ(Get32(game::kCameraRecords + 0x24), c.want);
    EXPECT_EQ(f.s.Calls(game::kSine)[0].fpr[0], c.want);  // the yaw of this call
    EXPECT_EQ(f.s.Calls(game::kSine)[2].fpr[0], c.want);
    EXPECT_EQ(f.s.Calls(game::kCos)[1].fpr[0], c.want);
    EXPECT_EQ(f.s.Calls(game::kCos)[3].fpr[0], c.want);
  }
}

TEST(FreeCamera, PitchButtonsAndLimit) {
  struct Case {
    const char* name;
    u32 buttons;
    float pitch, high, low;
    float want;
  } cases[] = {
      {"L2 and R2: exactly 0, no limit", kL2 | kR2, 0.5f, 4, 1, 0},
      {"L2 alone", kL2, 0.5f, 4, -4, 0.75f},  // 1.25 at the full rate: past 1, minus 0.5 once
      {"R2 alone", kR2, 0.5f, 4, -4, -0.25f},
      {"R2 past the lower bound", kR2, -0.5f, 4, -4, -0.75f},  // -1.25: below -1, plus 0.5 once
      {"no button: the upper limit", 0, 5, 2, -2, 2},
      {"no button: the lower limit", 0, -5, 2, -2, -2},
      {"the upper limit is tested first", 0, 3, 2, 2.5f, 2},
      {"within the limits", 0, 0.5f, 2, -2, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.Hold(9, 20);
    f.Hold(11, 20);
    PutF32(game::kCameraRecords + 0x20, c.pitch);
    PutVec(0x0043dda8, {0.75f, 1, 0.5f, -1, 0.5f});
    PutVec(0x0043ddbc, {-0.75f, 1, 0.5f, -1, 0.5f});
    PutVec(0x0043ddd0, {c.high, c.low});
    f.Run(c.buttons);
    EXPECT_EQ(GetF32(game::kCameraRecords + 0x20), c.want);
    EXPECT_EQ(f.s.Calls(game::kCos)[0].fpr[0], Bits(c.want));
    EXPECT_EQ(f.s.Calls(game::kSine)[1].fpr[0], Bits(c.want));
    EXPECT_EQ(f.s.Calls(game::kCos)[2].fpr[0], 0u);  // the forward vector at pitch 0.0
    EXPECT_EQ(f.s.Calls(game::kSine)[3].fpr[0], 0u);
  }
}

// Moves from the stored eye (1, 2, 3, 7) along F = (0.25, -0, 0.75), N = (0.5, 0, -0.25) and the
// axis (0, 2, 0); the target is the moved eye plus V = (12.5, -12.5, 37.5) with the eye's w.
TEST(FreeCamera, MovesAddUpInOrder) {
  struct Case {
    const char* name;
    u32 buttons;
    std::vector<std::pair<u32, i32>> holds;  // counter index, count before the call
    std::vector<float> eye;
  } cases[] = {
      {"nothing held", 0, {}, {1, 2, 3, 7}},
      {"up once", kUp, {}, {1.25f, 2, 3.75f, 7}},
      {"up at 60 calls", kUp, {{0, 59}}, {1.25f, 2, 3.75f, 7}},
      {"up at 61 calls: five times", kUp, {{0, 60}}, {2.25f, 2, 6.75f, 7}},
      {"down at 61 calls", kDown, {{1, 60}}, {-0.25f, 2, -0.75f, 7}},
      {"L1", kL1, {}, {1.5f, 2, 2.75f, 7}},
      {"R1 fast", kR1, {{10, 70}}, {-1.5f, 2, 4.25f, 7}},
      {"triangle and cross cancel", kTriangle | kCross, {}, {1, 2, 3, 7}},
      {"cross fast", kCross, {{5, 61}}, {1, -8, 3, 7}},
      {"square and circle only count", kSquare | kCircle, {}, {1, 2, 3, 7}},
      {"all six", kUp | kDown | kL1 | kR1 | kTriangle | kCross, {{4, 61}}, {1, 10, 3, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    for (const auto& [i, n] : c.holds) f.Hold(i, n);
    f.Run(c.buttons);
    EXPECT_EQ(GetVec(kEye), c.eye);
    EXPECT_EQ(GetVec(kTarget), (std::vector<float>{c.eye[0] + 12.5f, c.eye[1] - 12.5f, c.eye[2] + 37.5f, 7}));
    ASSERT_TRUE(CallsAre(f.s, {game::kCos, game::kSine, game::kSine, game::kCos, game::kCos, game::kSine, game::kSine,
                               game::kCos, game::kNormalise}));
    EXPECT_EQ(f.s.Order().size(), 9u);
    const RecordedCall& n = f.s.Calls(game::kNormalise)[0];
    EXPECT_EQ(n.Arg(0), n.Arg(1));
    const std::vector<u8> want_cross = [] {  // axis x F = (2 x 0.75, 0, -(2 x 0.25)), w of the axis
      std::vector<u8> out;
      for (float x : {1.5f, 0.0f, -0.5f, 1.0f}) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(Bits(x) >> (8 * i)));
      }
      return out;
    }();
    EXPECT_EQ(n.windows[0], want_cross);
  }
}

// With every callee a stand-in, the calls return to sites of their own in the order the routine
// writes them: the copy, the view vector's four angles and its scale, the forward vector's four,
// the cross product and the normalisation, the pair of a move, made from the same two sites for
// each move held, and the target's sum.
TEST(FreeCamera, EachCallReturnsToASiteOfItsOwn) {
  constexpr u32 e = game::kFreeCamera;
  const std::vector<u32> head = {e + 16, e + 24, e + 32, e + 40, e + 48, e + 56,
                                 e + 64, e + 72, e + 80, e + 88, e + 96, e + 104};
  struct Case {
    const char* name;
    u32 buttons;
    u32 moves;
  } cases[] = {
      {"nothing held", 0, 0},
      {"up and cross", kUp | kCross, 2},
      {"all six", kUp | kDown | kL1 | kR1 | kTriangle | kCross, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    for (u32 a : kReal) f.s.Add(a);
    f.Run(c.buttons);
    std::vector<u32> want = head;
    for (u32 i = 0; i < c.moves; ++i) {
      want.push_back(e + 112);
      want.push_back(e + 120);
    }
    want.push_back(e + 128);
    EXPECT_EQ(ReturnAddresses(f.s), want);
  }
}

}  // namespace
