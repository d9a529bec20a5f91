// Tests of the first-person camera mode (generated/guest/lifted_003/00154540.cpp). The turn cases
// use dyadic operands (pitch turn modulus 8, bounds 4 and -4 at 0x43dd40; the yaw turn the same
// scaled by 2 at 0x43dd4c), so every step is exact under either rounding; the expected offsets
// are worked by hand from the game's turn rule. The sine and cosine are recording stand-ins with
// scripted replies; the memory fill and the vector sum run for real.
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

constexpr u32 kRec = 0x002b6180;      // player 1's record
constexpr u32 kEntry = 0x01C80040, kBody = 0x01C81000;
constexpr u32 kEye = 0x01C82000, kTarget = 0x01C82010;

// Turn constants, the signed-range bound and folds, and the pitch limits.
void PutConstants(float bound, float high = 100, float low = -100) {
  PutVec(0x0043dd40, {8, 4, -4, 16, 8, -8});
  PutF32(0x0043dd58, bound);
  PutVec(0x0043dd5c, {1, 2, 8});
  PutF32(0x0043dd68, high);
  PutF32(0x0043dd6c, low);
}

struct Fixture {
  GuestTable table;
  StandIns s;
  Fixture() {
    AddGameRow(table, game::kFirstPerson);
    AddGameRow(table, game::kAdd);
    AddGameRow(table, game::kFill);
    table.Register();
    s.Add(game::kCos, StandIns::Script({StandIns::ReturnsFloat(0.5f), StandIns::ReturnsFloat(0.75f)}));
    s.Add(game::kSine, StandIns::Script({StandIns::ReturnsFloat(0.25f), StandIns::ReturnsFloat(0.125f)}));
    Put8(kRec + 2, 1);
    // game::kOwn: machine 1
    PutVec(game::kOwn + 0x50, {10, 20, 30, 5});
    PutF32(game::kOwn + 0xcac, 2);
    PutF32(game::kOwn + 0x30, 0.25f);
    PutF32(game::kOwn + 0x64, 1.0f);
    Poison(kEye, 32, 0xCD);
  }
  void Run() {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEye, kTarget, kRec});
    CallGuest(ctx, game::kFirstPerson);
  }
};

TEST(FirstPersonCamera, OffsetsTurnByTheRule) {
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
      {"through zero, wraps above", 7.75f, 1, 0.5f, 0.25f, 0.0f},
      {"step at the upper bound jumps", 1, 3, 4, 3, 6.0f},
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
    PutF32(kEntry + 0x40, c.g0 / 2);  // the lock factor 2 doubles the entry's angles
    PutF32(kEntry + 0x44, c.g0);
    PutF32(kRec + 0x64, 2.0f);
    PutF32(kRec + 0x60, c.s0);
    PutF32(kRec + 0x40, c.c0);
    PutF32(kRec + 0x44, 2 * c.c0);
    f.Run();
    EXPECT_EQ(GetF32(kRec + 0x40), c.want);
    EXPECT_EQ(GetF32(kRec + 0x44), c.want_yaw);
    EXPECT_TRUE(CallsAre(f.s, {game::kCos, game::kSine, game::kSine, game::kCos}));
    EXPECT_EQ(f.s.Order().size(), 4u);
  }
}

TEST(FirstPersonCamera, NoLockTurnsBackAndFoldsOnce) {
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
    PutF32(kRec + 0x64, 1);
    PutF32(kRec + 0x60, 0.5f);
    PutF32(kRec + 0x40, 3);  // toward 0 on the pitch turn: 2.5, not above the bound
    PutF32(kRec + 0x44, 7);  // toward 0 on the yaw turn (modulus 16): 6.5, above: minus 2 once
    f.Run();
    EXPECT_TRUE(CallsAre(f.s, {game::kCos, game::kSine, game::kSine, game::kCos}));
    EXPECT_EQ(GetF32(kRec + 0x40), 2.5f);
    EXPECT_EQ(GetF32(kRec + 0x44), 4.5f);
  }
}

// Eye at the machine (10, 20 - 2, 30, 1); with cosines 0.5, 0.75 and sines 0.25, 0.125 the
// direction is (0.5 x 0.25, -0.125, 0.75 x 0.5) = (0.125, -0.125, 0.375).
TEST(FirstPersonCamera, ViewAnglesPitchLimitAndPoints) {
  struct Case {
    const char* name;
    float offset_pitch, machine_yaw, bound, high, low;
    float view_pitch, view_yaw;
  } cases[] = {
      // view yaw = B + (machine yaw + 0); above B: minus 8 once
      {"within the limits", 0, 1, 100, 4, -4, 0.25f, 101 - 8},
      {"above the largest pitch", 2, 1, 100, 1, -4, 1, 93},
      {"below the smallest pitch", -2, 1, 100, 4, -1, -1, 93},
      {"yaw at the bound is not folded", 0, 0, 2, 4, -4, 0.25f, 2},
      {"yaw far below the bound is not raised", 0, -20, 2, 4, -4, 0.25f, -18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    PutConstants(c.bound, c.high, c.low);
    PutF32(game::kOwn + 0x30, c.offset_pitch + 0.25f);
    PutF32(game::kOwn + 0x64, c.machine_yaw);
    PutF32(kRec + 0x60, 0.5f);
    f.Run();
    ASSERT_EQ(f.s.Calls(game::kCos).size(), 2u);
    ASSERT_EQ(f.s.Calls(game::kSine).size(), 2u);
    EXPECT_EQ(f.s.Calls(game::kCos)[0].fpr[0], Bits(c.view_pitch));
    EXPECT_EQ(f.s.Calls(game::kSine)[0].fpr[0], Bits(c.view_yaw));
    EXPECT_EQ(f.s.Calls(game::kSine)[1].fpr[0], Bits(c.view_pitch));
    EXPECT_EQ(f.s.Calls(game::kCos)[1].fpr[0], Bits(c.view_yaw));
    EXPECT_EQ(GetF32(kRec + 0x40), 0.0f);  // the limit leaves the stored offset alone
    const float eye[] = {10, 18, 30, 1}, target[] = {10.125f, 17.875f, 30.375f, 1};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(GetF32(kEye + 4 * i), eye[i]) << i;
      EXPECT_EQ(GetF32(kTarget + 4 * i), target[i]) << i;
    }
  }
}

// With every callee a stand-in, each call returns to a site of its own in the order the routine
// writes them: the goal's fill (left out while a lock-on entry gives the goal), the four angles
// and the target's sum.
TEST(FirstPersonCamera, EachCallReturnsToASiteOfItsOwn) {
  constexpr u32 e = game::kFirstPerson;
  const std::vector<u32> tail = {e + 24, e + 32, e + 40, e + 48, e + 56};
  struct Case {
    const char* name;
    u32 entry;
    std::vector<u32> head;
  } cases[] = {
      {"no entry: the fill", 0, {e + 16}},
      {"a lock-on entry: no fill", kEntry, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.s.Add(game::kAdd);
    f.s.Add(game::kFill);
    PutConstants(100);
    Put32(game::kOwn + 0xf0, c.entry);
    Put32(kEntry, kBody);
    Put16(kEntry + 0x0e, 2);
    f.Run();
    std::vector<u32> want = c.head;
    want.insert(want.end(), tail.begin(), tail.end());
    EXPECT_EQ(ReturnAddresses(f.s), want);
  }
}

}  // namespace
