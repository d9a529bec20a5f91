// Tests of the scripted path camera mode and its smoothstep (generated/guest/lifted_003/
// 00154540.cpp), with the real vector routines. The points are chosen so that every step is
// exact: P = (0, 0, 0), Q = (2, 4, 6) for the eye, and for the target P = (10,
// 10, 10), Q = (14, 10, 6), whose values are worked by hand as P + (P - Q)(2t^3 - 3t^2)
// (smoothstep) and P + (Q - P) t (linear).
#include <gtest/gtest.h>

#include <cfloat>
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

constexpr u32 kEye = 0x01C80000, kTarget = 0x01C80010;

TEST(PathCamera, StartPointsLinearAndSmoothstep) {
  GuestTable table;
  for (u32 a : {game::kPathCamera, game::kSmoothstep, game::kCopyQuadword, game::kAdd, game::kVectorSub, game::kScale})
    AddGameRow(table, a);
  table.Register();
  constexpr float kMax = FLT_MAX;
  struct Case {
    const char* name;
    u16 c, s, flags;
    std::vector<float> eye, target;
  } cases[] = {
      {"at the start, smooth", 0, 2, 2, {0, 0, 0, 5}, {10, 10, 10, 7}},
      {"at the start, linear, no count", 0, 0, 0, {0, 0, 0, 5}, {10, 10, 10, 7}},
      {"half way, smooth", 1, 2, 0xffff, {1, 2, 3, 5}, {12, 10, 8, 7}},
      {"half way, linear", 1, 2, 0xfffd, {1, 2, 3, 9}, {12, 10, 8, 3}},
      {"a quarter, linear", 1, 4, 0, {0.5f, 1, 1.5f, 9}, {11, 10, 9, 3}},
      {"a quarter, smooth", 1, 4, 2, {0.3125f, 0.625f, 0.9375f, 5}, {10.625f, 10, 9.375f, 7}},
      // t = 1 / 0 is the largest float: the products clamp to it; -max + 10 rounds toward zero to
      // the float below max in magnitude, max + 10 to max.
      {"no count, linear", 1, 0, 0, {kMax, kMax, kMax, 9}, {kMax, 10, std::nextafter(-kMax, 0.0f), 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Poison(game::kCameraRecords, 256, 0);
    PutVec(game::kCameraRecords + 0x70, {0, 0, 0, 5});
    PutVec(game::kCameraRecords + 0x80, {2, 4, 6, 9});
    PutVec(game::kCameraRecords + 0x90, {10, 10, 10, 7});
    PutVec(game::kCameraRecords + 0xa0, {14, 10, 6, 3});
    Put16(game::kCameraRecords + 0xb0, c.c);
    Put16(game::kCameraRecords + 0xb2, c.s);
    Put16(game::kCameraRecords + 0xb4, c.flags);
    const std::vector<u8> before = GetBytes(game::kCameraRecords, 256);
    Poison(kEye, 32, 0xCD);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEye, kTarget, game::kCameraRecords});
    CallGuest(ctx, game::kPathCamera);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(GetF32(kEye + 4 * i), c.eye[i]) << i;
      EXPECT_EQ(GetF32(kTarget + 4 * i), c.target[i]) << i;
    }
    EXPECT_EQ(GetBytes(game::kCameraRecords, 256), before);
  }
}

// Every call the routine writes has a site of its own, entry + 8, + 16, ... in the order of its
// text, and returns to the site + 8: the two start copies, the two smoothsteps, then the four
// calls of a linear leg, made for the eye and again for the target from the same sites. No two
// calls of the three paths return to one address.
TEST(PathCamera, EachPathCallsFromItsOwnSites) {
  Rows rows({game::kPathCamera});
  constexpr u32 e = game::kPathCamera;
  struct Case {
    const char* name;
    u16 c, flags;
    std::vector<u32> callees, returns;
  } cases[] = {
      {"at the start", 0, 2, {game::kCopyQuadword, game::kCopyQuadword}, {e + 16, e + 24}},
      {"smooth", 1, 2, {game::kSmoothstep, game::kSmoothstep}, {e + 32, e + 40}},
      {"linear",
       1,
       0,
       {game::kVectorSub, game::kScale, game::kAdd, game::kCopyQuadword, game::kVectorSub, game::kScale, game::kAdd,
        game::kCopyQuadword},
       {e + 48, e + 56, e + 64, e + 72, e + 48, e + 56, e + 64, e + 72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StandIns s;
    for (u32 a : {game::kSmoothstep, game::kCopyQuadword, game::kAdd, game::kVectorSub, game::kScale}) s.Add(a);
    Poison(game::kCameraRecords, 256, 0);
    Put16(game::kCameraRecords + 0xb0, c.c);
    Put16(game::kCameraRecords + 0xb2, 2);
    Put16(game::kCameraRecords + 0xb4, c.flags);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kEye, kTarget, game::kCameraRecords});
    CallGuest(ctx, game::kPathCamera);
    EXPECT_EQ(std::vector<u32>(s.Order().begin(), s.Order().end()), c.callees);
    EXPECT_EQ(ReturnAddresses(s), c.returns);
  }
}

}  // namespace
