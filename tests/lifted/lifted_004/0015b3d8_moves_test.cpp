// Tests of the body-frame moves and thrusts and of the aim angles eased toward a matrix
// (generated/guest/lifted_004/0015b3d8.cpp): chains through the game's own VU0 transform, sum and
// scale routines with the body's matrix rebuild stood in for (it installs a turned matrix, so the
// move is seen to use the rebuilt frame), the strict speed limits, and the easing's calls and loop
// head.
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

// Both routines build a vector from their float arguments and go through the frame move: forward
// uses f12 as z, sideways uses f12 as x and f13 as z.
constexpr u32 kForward = 0x0015CE30, kSideways = 0x0015CE60;
constexpr u32 kBody = 0x00630000, kUnit = 0x00631000, kVec = 0x00632000;

// Writes as many words as it is given, so a four-float list fills one vector and a sixteen-float
// list a whole matrix.
void PutV(u32 at, const std::vector<float>& v) {
  for (size_t i = 0; i < v.size(); ++i) Put32(at + 4 * static_cast<u32>(i), Bits(v[i]));
}
// Returns raw bits, so the comparisons are exact and tell -0 from 0.
std::vector<u32> GetV(u32 at) { return {Get32(at), Get32(at + 4), Get32(at + 8), Get32(at + 12)}; }
std::vector<u32> V(const std::vector<float>& v) {
  std::vector<u32> out;
  for (float f : v) out.push_back(Bits(f));
  return out;
}

// The rebuild as the test's stand-in: a matrix turned a quarter about y and scaled by 2 (x -> -2z,
// z -> 2x), translation (100, 200, 300).
void InstallTurnedMatrix(Context& c) {
  // Only the 64 bytes at +64 are written. The position at +16 is left alone, so a change there
  // comes from the routine under test.
  const u32 body = static_cast<u32>(c.gpr[lifted::kA0]);
  PutV(body + 64, {0, 0, -2, 0, 0, 2, 0, 0, 2, 0, 0, 0, 100, 200, 300, 1});
}

// Vectors are rows multiplied into the matrix. The direction (1, 0.5, 3, 0) becomes (3 * 2, 0.5 *
// 2, 1 * -2) = (6, 1, -2), and added to (10, 3, 10) gives (16, 4, 8). Sideways with x = 0.25 and z
// = -1 gives (-2, 0, -0.5). The position's fourth word stays 9 even when w = 1.
TEST(BodyFrameMoves, MoveTheBodyAlongItsRebuiltFrame) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u32 routine;
    std::vector<float> vec;  // at a1 (the move) or nothing
    float f12, f13;
    std::vector<float> want;
  } cases[] = {
      {"a direction", game::kFrameMove, {1, 0.5f, 3, 0}, 0, 0, {16, 4, 8, 9}},
      {"w = 1 adds the translation", game::kFrameMove, {1, 0.5f, 3, 1}, 0, 0, {116, 204, 308, 9}},
      {"forward", kForward, {}, 1.5f, 0, {13, 3, 10, 9}},
      {"forward by 0", kForward, {}, 0, 0, {10, 3, 10, 9}},
      {"sideways", kSideways, {}, 0.25f, -1, {8, 3, 9.5f, 9}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMatrixUpdate, InstallTurnedMatrix);
    PutV(kBody + 16, {10, 3, 10, 9});
    // The old matrix is all 7s, so a move that used it before the rebuild, or skipped the rebuild,
    // would give other numbers.
    PutV(kBody + 64, std::vector<float>(16, 7.0f));
    if (!k.vec.empty()) PutV(kVec, k.vec);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBody, kVec});
    SetFloatArg(ctx, 0, k.f12);
    SetFloatArg(ctx, 1, k.f13);
    CallGuest(ctx, k.routine);
    EXPECT_EQ(GetV(kBody + 16), V(k.want));
    ASSERT_EQ(s.Calls(game::kMatrixUpdate).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Arg(0), Arg32(kBody));
    // The same return address for all three routines shows that forward and sideways reach the
    // rebuild through the one move routine.
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Ra(), 0x15CDFCu);
  }
}

TEST(BodyFrameMoves, CallsAndFrameOfTheMove) {
  GuestTable table;
  AddGameRow(table, game::kFrameMove);
  AddGameRow(table, kForward);
  table.Register();
  StandIns s;
  for (u32 r : {game::kMatrixUpdate, game::kTransform, game::kAdd}) s.Add(r);
  // Saves the 16 bytes a2 points at when the transform is called. They lie on the guest stack, so
  // they must be read before the frames are closed.
  s.Capture(game::kTransform, {StandIns::AtRegister(lifted::kA2, 16)});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kBody});
  SetFloatArg(ctx, 0, 2.5f);
  CallGuest(ctx, kForward);
  ASSERT_EQ(s.Order(), (std::vector<u32>{game::kMatrixUpdate, game::kTransform, game::kAdd}));
  // The stack pointer once both nested frames are open, 32 + 48 = 80 bytes down. The transform's
  // result goes at its bottom and the input vector 16 bytes above.
  const u32 move_sp = kTestSp - 32 - 48;
  const auto& t = s.Calls(game::kTransform)[0];
  EXPECT_EQ(t.Arg(0), Arg32(move_sp));
  EXPECT_EQ(t.Arg(1), Arg32(kBody + 64));
  EXPECT_EQ(t.Arg(2), Arg32(move_sp + 16));
  EXPECT_EQ(t.Ra(), 0x15CE0Cu);
  // Little-endian floats: 2.5 is 0x40200000, so its last two bytes are 0x20 and 0x40. The w of 0
  // keeps the translation out of the move.
  const std::vector<u8> want = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0x40, 0, 0, 0, 0};  // (0, 0, 2.5, 0)
  EXPECT_EQ(t.windows[0], want);
  const auto& a = s.Calls(game::kAdd)[0];
  // The sum is made in place on the body's position, with the turned vector as second operand.
  EXPECT_EQ(a.Arg(0), Arg32(kBody + 16));
  EXPECT_EQ(a.Arg(1), Arg32(kBody + 16));
  EXPECT_EQ(a.Arg(2), Arg32(move_sp));
  EXPECT_EQ(a.Ra(), 0x15CE20u);
}

TEST(Thrusts, PushTheVelocityAndKeepItToTheStrictLimit) {
  UseGameFunctions();
  struct Case {
    const char* name;
    u32 routine;
    std::vector<float> vec;
    std::vector<float> velocity;
    // The two routines read these differently. For the space thrust f12 is the limit on the full
    // speed; for the forward thrust f12 is the push and f13 the limit on the horizontal speed.
    float f12, f13;
    std::vector<float> want;
    bool scaled;
  } cases[] = {
      // v in the turned frame: (0, 1.5, 1, 0) -> (2, 3, 0); velocity (1, 1, 4) + that = (3, 4, 4).
      {"under the limit", game::kSpaceThrust, {0.5f, 1.5f, 0, 0}, {1, 1, 4, 7}, 10, 0, {1, 4, 3, 7}, false},
      {"speed equal to the limit", game::kSpaceThrust, {0, 0, 0, 0}, {3, 0, 4, 7}, 5, 0, {3, 0, 4, 7}, false},
      {"over the limit", game::kSpaceThrust, {0, 0, 0, 0}, {3, 0, 4, 7}, 2.5f, 0, {1.5f, 0, 2, 7}, true},
      // The push (-0, 0, -p) turned: x = 2 * -p; velocity (0, -50, 0): h = 2p.
      {"falling, no horizontal speed", game::kForwardThrust, {}, {0, -50, 0, 7}, 0, 1, {0, -50, 0, 7}, false},
      {"push over the horizontal limit", game::kForwardThrust, {}, {0, -8, 0, 7}, 2, 2, {-2, -4, 0, 7}, true},
      {"negative push along +z", game::kForwardThrust, {}, {0, 0, 0, 7}, -1, 10, {2, 0, 0, 7}, false},
  };
  // The forward thrust measures x and z only, so falling at 50 passes a limit of 1. Once over, it
  // scales y as well: push 2 gives (-4, -8, 0) with a horizontal speed of 4, and 2 / 4 = 0.5
  // yields (-2, -4, 0). The fourth word stays 7 in each case.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kMatrixUpdate, InstallTurnedMatrix);
    // The unit's first word points to its body, and the rebuild must receive that pointer, not the
    // unit.
    Put32(kUnit, kBody);
    PutV(kUnit + 144, k.velocity);
    if (!k.vec.empty()) PutV(kVec, k.vec);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kVec});
    SetFloatArg(ctx, 0, k.f12);
    SetFloatArg(ctx, 1, k.f13);
    CallGuest(ctx, k.routine);
    EXPECT_EQ(GetV(kUnit + 144), V(k.want));
    ASSERT_EQ(s.Calls(game::kMatrixUpdate).size(), 1u);
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Arg(0), Arg32(kBody));
    EXPECT_EQ(s.Calls(game::kMatrixUpdate)[0].Ra(), k.routine == game::kSpaceThrust ? 0x15CEE8u : 0x15CFECu);
  }
}

// The transform and sum do nothing here, so the limit is tested against the velocity exactly as
// stored. Both routines are over their limit and must call the scale last.
TEST(Thrusts, CallTheScaleOnlyOverTheLimitFromItsSite) {
  GuestTable table;
  AddGameRow(table, game::kSpaceThrust);
  AddGameRow(table, game::kForwardThrust);
  table.Register();
  for (u32 routine : {game::kSpaceThrust, game::kForwardThrust}) {
    StandIns s;
    for (u32 r : {game::kMatrixUpdate, game::kTransform, game::kAdd, game::kScale}) s.Add(r);
    s.Capture(game::kTransform, {StandIns::AtRegister(lifted::kA2, 16)});
    Put32(kUnit, kBody);
    PutV(kUnit + 144, {6, 1, 8, 0});  // speed sqrt(101), horizontal 10
    PutV(kVec, {1, 2, 3, 4});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kVec});
    // The space thrust gets its limit of 5 here and the forward thrust its push of 3, while the
    // f13 set next is the forward thrust's limit.
    SetFloatArg(ctx, 0, routine == game::kSpaceThrust ? 5.0f : 3.0f);
    SetFloatArg(ctx, 1, 5.0f);
    CallGuest(ctx, routine);
    ASSERT_EQ(s.Order(), (std::vector<u32>{game::kMatrixUpdate, game::kTransform, game::kAdd, game::kScale}));
    const auto& t = s.Calls(game::kTransform)[0];
    EXPECT_EQ(t.Arg(1), Arg32(kBody + 64));
    const auto& sc = s.Calls(game::kScale)[0];
    EXPECT_EQ(sc.Arg(0), Arg32(kUnit + 144));
    EXPECT_EQ(sc.Arg(1), Arg32(kUnit + 144));
    if (routine == game::kForwardThrust) {
      // -0 is 0x80000000 and -3 is 0xC0400000, low byte first. The sign on the zero x is part of
      // the expected bits.
      const std::vector<u8> push = {0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0x40, 0xC0, 0, 0, 0, 0};  // (-0, 0, -3, 0)
      EXPECT_EQ(t.windows[0], push);
      EXPECT_EQ(t.Arg(2), Arg32(kTestSp - 64 + 32));
      EXPECT_EQ(sc.fpr[0], Bits(0.5f)) << "H / h = 5 / 10";
      EXPECT_EQ(sc.Ra(), 0x15D064u);
    } else {
      EXPECT_EQ(t.Arg(2), Arg32(kTestSp - 48 + 16));
      EXPECT_EQ(sc.Ra(), 0x15CF6Cu);
    }
  }
}

// The routine asks for the matrix's three angles in a temporary on its stack, then eases the
// stored angles one by one toward them. With a divisor of 1 each lands on its target in a single
// step, so the results can be read directly.
TEST(AimEasing, EasesTheThreeAnglesTowardTheMatrixsInOrder) {
  GuestTable table;
  AddGameRow(table, 0x0015CAD0);
  AddGameRow(table, game::kEase);  // the game's easing runs: divisor 1 takes the targets
  table.Register();
  constexpr u32 kAngles = 0x00633000, kMatrix = 0x00633100;
  StandIns s;
  s.Add(game::kAngles142D18, [](Context& c) {
    const u32 out = static_cast<u32>(c.gpr[lifted::kA0]);
    Put32(out, Bits(0.25f));
    Put32(out + 4, Bits(-1.5f));
    Put32(out + 8, Bits(3.0f));
  });
  // The fourth word must still be 9 afterwards, which shows that the loop stops after three
  // angles.
  PutV(kAngles, {9, 9, 9, 9});
  Context ctx = NewGuestContext();
  // Set up on the context before the call, so that it can record the loop's passes during it.
  LoopHeads heads(ctx);
  SetArgs(ctx, {kAngles, kMatrix});
  SetFloatArg(ctx, 0, 1.0f);
  CallGuest(ctx, 0x0015CAD0);
  EXPECT_EQ(GetV(kAngles), V({0.25f, -1.5f, 3.0f, 9}));
  const auto& call = s.Calls(game::kAngles142D18)[0];
  EXPECT_EQ(call.Arg(0), Arg32(kTestSp - 32));
  EXPECT_EQ(call.Arg(1), Arg32(kMatrix));
  EXPECT_EQ(call.Ra(), 0x15CAFCu);
  // One entry for each angle, so the loop head is passed exactly three times.
  EXPECT_EQ(heads.Heads(), (std::vector<u32>{0x15CB08, 0x15CB08, 0x15CB08}));
}

// With the easing stood in for, its inputs can be seen: the address of one angle in a0, that
// angle's target as the first float and the same divisor as the second.
TEST(AimEasing, HandsEachAngleItsTargetAndTheDivisor) {
  GuestTable table;
  AddGameRow(table, 0x0015CAD0);
  table.Register();
  constexpr u32 kAngles = 0x00633000;
  StandIns s;
  s.Add(game::kAngles142D18, [](Context& c) {
    const u32 out = static_cast<u32>(c.gpr[lifted::kA0]);
    // Targets 0.5, 1.5 and 2.5 are distinct, so an angle paired with another's target would be
    // caught.
    for (u32 i = 0; i < 3; ++i) Put32(out + 4 * i, Bits(0.5f + static_cast<float>(i)));
  });
  s.Add(game::kEase);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kAngles, 0x00633100});
  SetFloatArg(ctx, 0, 8.0f);
  CallGuest(ctx, 0x0015CAD0);
  ASSERT_EQ(s.Calls(game::kEase).size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    const auto& call = s.Calls(game::kEase)[i];
    EXPECT_EQ(call.Arg(0), Arg32(kAngles + 4 * i));
    EXPECT_EQ(call.fpr[0], Bits(0.5f + static_cast<float>(i)));
    EXPECT_EQ(call.fpr[1], Bits(8.0f));
    // The return address is the same on each pass because a single call site inside the loop
    // serves all three angles.
    EXPECT_EQ(call.Ra(), 0x15CB1Cu);
  }
}

}  // namespace
