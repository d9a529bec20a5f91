// Tests of the machine-follow camera mode (generated/guest/lifted_003/00154540.cpp). The turn
// cases use dyadic operands (pitch turn modulus 8, bounds 4 and -4; yaw turn the same scaled by
// 2) so that every step is exact under either rounding; the expected offsets are worked by hand
// from the game's turn rule. The sine, cosine, normalisation and sight-line test are recording
// stand-ins with scripted replies; the vector copy, difference and memory fill run for real.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

constexpr u32 kRec = 0x002b6180;    // player 1's record
constexpr u32 kEntry = 0x01C80040, kBody = 0x01C81000;
constexpr u32 kEye = 0x01C82000, kTarget = 0x01C82010;

std::vector<u8> FloatBytes(std::initializer_list<float> v) {
  std::vector<u8> out;
  for (float x : v) {
    const u32 b = Bits(x);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>(b >> (8 * i)));
  }
  return out;
}

void PutConstants(float bound) {
  PutF32(0x0043dd00, 0.5f);
  PutF32(0x0043dd04, 8.0f);
  PutVec(0x0043dd08, {8, 4, -4, 16, 8, -8});
  PutF32(0x0043dd20, bound);
  PutVec(0x0043dd24, {1, 2, 3, -4, 8, 0.5f, 0.25f});
}

struct Fixture {
  GuestTable table;
  StandIns s;
  Fixture() {
    AddGameRow(table, game::kMachineFollow);
    AddGameRow(table, game::kCopyQuadword);
    AddGameRow(table, game::kVectorSub);
    AddGameRow(table, game::kFill);
    table.Register();
    s.Add(game::kCos, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(0.75f)}));
    s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(0.125f)}));
    s.Add(game::kNorm);
    s.Add(game::kSight, StandIns::Writes(kEye, FloatBytes({9.5f, 18, 28, 0.5f})));
    s.Capture(game::kNorm, {StandIns::AtRegister(lifted::kA0, 16)});
    s.Capture(game::kSight, {StandIns::AtRegister(lifted::kA0, 16)});
    Put8(kRec + 2, 1);
    // game::kOwn: machine 1
    PutVec(game::kOwn + 0x50, {10, 20, 30, 1});
    PutF32(game::kOwn + 0xcac, 2);
    PutF32(game::kOwn + 0x30, 0.25f);
    PutF32(game::kOwn + 0x64, 1.0f);
    PutF32(kRec + 0x50, 8);
    PutF32(kRec + 0x54, 1);
    PutVec(kRec + 0x10, {1, 2, 3, 7});
    PutVec(kRec + 0x30, {2, 2, 2, 9});
  }
  void Run() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEye, kTarget, kRec});
    CallGuest(ctx, game::kMachineFollow);
  }
};

TEST(MachineCamera, OffsetsTurnByTheRule) {
  struct Case {
    const char* name;
    float c0, g0, s0, want, want_yaw;  // want_yaw: from 2 c0 and 2 g0, the same step
  } cases[] = {
      {"at the goal", 1, 1, 0.5f, 1, 2.0f},
      {"a step up", 1, 3, 0.5f, 1.5f, 2.5f},
      {"lands on the goal", 1, 1.25f, 0.5f, 1.25f, 2.5f},
      {"through zero, down", 1, 6, 0.5f, 0.5f, 1.5f},
      {"through zero, wraps below", 0.25f, 6, 0.5f, 7.75f, 0.0f},
      {"a step down", 3, 1, 0.5f, 2.5f, 5.5f},
      {"lands on the goal below", 3, 2.75f, 0.5f, 2.75f, 5.5f},
      {"through zero, up", 7, 1, 0.5f, 7.5f, 14.5f},
      {"through zero, wraps above", 7.75f, 1, 0.5f, 0.25f, 0.0f},
      {"step at the upper bound jumps", 1, 3, 4, 3, 6.0f},
      {"d equal to H turns up", 1, 5, 0.5f, 1.5f, 2.5f},
      {"d equal to N turns down", 5, 1, 0.5f, 4.5f, 9.5f},
      {"negative goal wrapped", 1, -1, 0.5f, 0.5f, 1.5f},
      {"offset wrapped first", 9, 3, 0.5f, 1.5f, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    PutConstants(100);
    Put32(game::kOwn + 0xf0, kEntry);
    Put32(kEntry, kBody);
    Put16(kEntry + 0x0e, 2);
    PutF32(kEntry + 0x40, c.g0);
    PutF32(kEntry + 0x44, 2 * c.g0);
    PutF32(kRec + 0x64, 1.0f);
    PutF32(kRec + 0x60, c.s0);
    PutF32(kRec + 0x40, c.c0);
    PutF32(kRec + 0x44, 2 * c.c0);
    f.Run();
    EXPECT_EQ(GetF32(kRec + 0x40), c.want);
    EXPECT_EQ(GetF32(kRec + 0x44), c.want_yaw);
    EXPECT_TRUE(f.s.Calls(game::kFill).empty());
  }
}

TEST(MachineCamera, NoLockClearsTheGoalsAndFoldsTheOffsets) {
  struct Case {
    const char* name;
    u32 entry, candidate;
    u16 flags;
  } cases[] = {
      {"no entry", 0, kBody, 2},
      {"empty entry", kEntry, 0, 2},
      {"outside the windows", kEntry, kBody, 0xfffd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    PutConstants(2.5f);  // signed range bound; pitch fold 1, yaw fold 2
    Put32(game::kOwn + 0xf0, c.entry);
    Put32(kEntry, c.candidate);
    Put16(kEntry + 0x0e, c.flags);
    PutF32(kEntry + 0x40, 1);
    PutF32(kEntry + 0x44, 1);
    PutF32(kRec + 0x60, 0.5f);
    PutF32(kRec + 0x40, 3);  // toward 0 on the pitch turn: 3 - 0.5 = 2.5, not above the bound
    PutF32(kRec + 0x44, 7);  // toward 0 on the yaw turn (modulus 16): 6.5, above the bound: minus 2
    f.Run();
    EXPECT_TRUE(CallsAre(f.s, {game::kCos, game::kSine, game::kSine, game::kCos, game::kNorm, game::kSight}));
    EXPECT_EQ(GetF32(kRec + 0x40), 2.5f);
    EXPECT_EQ(GetF32(kRec + 0x44), 4.5f);
  }
}

// Eye and target from the machine: target (10, 18, 30); yaw base 0.5 + 1 = 1.5, above 0.5, minus
// 8 = -6.5; view yaw -6.5 below -4, plus 8 = 1.5; view pitch 0.25. D = (0.25 x 0.5, -0.125,
// 0.75 x 0.5) = (0.125, -0.125, 0.375); eye = target - 8 D, y less 1: (9, 18, 27, 1).
TEST(MachineCamera, PlacesSmoothsCutsAndHolds) {
  struct Case {
    const char* name;
    u16 flags, hold, machine_flags;
    std::vector<float> eye, target;
    u16 flags_after;
  } cases[] = {
      {"smoothed", 0x0001, 0, 0, {5.25f, 10, 15.5f, 0.5f}, {4, 6, 9, 1}, 0x0001},
      {"cut", 0x0003, 0, 0, {9, 18, 27, 1}, {10, 18, 30, 1}, 0x0001},
      {"held by the record", 0x0001, 1, 0, {1, 2, 3, 7}, {4, 6, 9, 1}, 0x0001},
      {"held by the machine, cut", 0xfffe, 0, 2, {1, 2, 3, 7}, {10, 18, 30, 1}, 0xfffc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    PutConstants(100);
    Put16(kRec + 4, c.flags);
    Put16(kRec + 6, c.hold);
    Put16(game::kOwn + 0x14, c.machine_flags);
    f.Run();
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(GetF32(kEye + 4 * i), c.eye[i]) << i;
      EXPECT_EQ(GetF32(kTarget + 4 * i), c.target[i]) << i;
    }
    EXPECT_EQ(Get16(kRec + 4), c.flags_after);
    const bool cut = (c.flags & 2) != 0;
    EXPECT_EQ(f.s.Calls(game::kCos)[0].fpr[0], Bits(0.25f));
    EXPECT_EQ(f.s.Calls(game::kSine)[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(f.s.Calls(game::kSine)[1].fpr[0], Bits(0.25f));
    EXPECT_EQ(f.s.Calls(game::kCos)[1].fpr[0], Bits(1.5f));
    ASSERT_EQ(f.s.Calls(game::kSight).size(), cut ? 0u : 1u);
    if (!cut) {
      const RecordedCall& n = f.s.Calls(game::kNorm)[0];
      EXPECT_EQ(n.Arg(0), n.Arg(1));
      EXPECT_EQ(n.windows[0], FloatBytes({-1, 0, -3, 1}));
      const RecordedCall& sl = f.s.Calls(game::kSight)[0];
      EXPECT_EQ(sl.Arg(0), kTarget);
      EXPECT_EQ(sl.Arg(1), n.Arg(0));
      EXPECT_EQ(sl.Arg(2), kEye);
      EXPECT_NEAR(std::bit_cast<float>(sl.fpr[0]), 3.16227766f, 4e-7);  // sqrt(10)
      EXPECT_EQ(sl.windows[0], FloatBytes({10, 18, 30, 1}));
    }
    EXPECT_EQ(f.s.Order().size(), cut ? 4u : 6u);
  }
}

// With every callee a stand-in, each call returns to a site of its own in the order the routine
// writes them: the target's copy, the goal's fill, the four angles, the difference, the square
// root (not reached here), the normalisation and the sight line (left out on a cut), and the
// copy of the held eye.
TEST(MachineCamera, EachCallReturnsToASiteOfItsOwn) {
  constexpr u32 e = game::kMachineFollow;
  struct Case {
    const char* name;
    u16 flags, hold;
    std::vector<u32> returns;
  } cases[] = {
      {"smoothed", 0x0001, 0, {e + 16, e + 24, e + 32, e + 40, e + 48, e + 56, e + 64, e + 80, e + 88}},
      {"cut and held", 0x0003, 1, {e + 16, e + 24, e + 32, e + 40, e + 48, e + 56, e + 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    for (u32 a : {game::kCopyQuadword, game::kVectorSub, game::kFill}) f.s.Add(a);
    PutConstants(100);
    Put16(kRec + 4, c.flags);
    Put16(kRec + 6, c.hold);
    f.Run();
    EXPECT_EQ(ReturnAddresses(f.s), c.returns);
  }
}

}  // namespace
