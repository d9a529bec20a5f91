// Tests of the stand-alone camera lock-on offset update and the angle fold
// (generated/guest/lifted_003/00154540.cpp). Dyadic fixtures (fold modulus 8; pitch turn 8, 4, -4;
// yaw turn 16, 8, -8; bound 2.5, folds 1 and 2), values worked by hand from the game's rule.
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

constexpr u32 kFold = 0x00156FD8;
constexpr u32 kEntry = 0x01C80040;

// These ten floats lie side by side from 0x43de1c to 0x43de40, so the order of k is the memory
// layout the routines read and can't be rearranged.
void PutConstants() {
  const float k[] = {8, 8, 4, -4, 16, 8, -8, 2.5f, 1, 2};
  for (u32 i = 0; i < 10; ++i) PutF32(0x0043de1c + 4 * i, k[i]);
}

TEST(CameraOffsets, AngleFold) {
  GuestTable table;
  AddGameRow(table, kFold);
  table.Register();
  PutConstants();
  // The quotient is cut toward zero and left in v0, and the modulus is added only to a negative
  // remainder: -9 gives q = -1 and remainder -1, hence 7, while 8 gives q = 1 and 0.
  struct Case {
    float x, want;
    i64 q;
  } cases[] = {{9, 1, 1}, {-1, 7, 0}, {-9, 7, -1}, {8, 0, 1}, {3, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, c.x);
    const GuestResult r = CallGuest(ctx, kFold, Returns::kFloat);
    EXPECT_EQ(r.f0, Bits(c.want));
    EXPECT_EQ(static_cast<i64>(ctx.gpr[lifted::kV0]), c.q);
  }
}

TEST(CameraOffsets, TurnTowardTheLockOrHome) {
  struct Case {
    const char* name;
    bool lock;
    float c_pitch, c_yaw, pitch, yaw;
  } cases[] = {
      // Goals 3 and 6 (factor 0.5 of 6 and 12), step 0.5: 1 -> 1.5; 2 -> 2.5.
      {"toward the lock", true, 1, 2, 1.5f, 2.5f},
      // Goals 0: 3 -> 2.5 (not above 2.5); yaw 7 -> 6.5, above 2.5: less 2.
      {"no lock", false, 3, 7, 2.5f, 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestTable table;
    AddGameRow(table, game::kOffsetUpdate);
    AddGameRow(table, game::kFill);
    table.Register();
    PutConstants();
    // The entry is filled in both cases, so the null pointer here is all that sets the goals to 0.
    Put32(game::kMachine0 + 0xf0, c.lock ? kEntry : 0);
    Put32(kEntry, 0x01C81000);
    Put16(kEntry + 0x0e, 2);
    PutF32(kEntry + 0x40, 6);
    PutF32(kEntry + 0x44, 12);
    // The clearing has to come before the four floats below, which it would otherwise wipe.
    Poison(game::kCameraRecords, 256, 0);
    PutF32(game::kCameraRecords + 0x60, 0.5f);
    PutF32(game::kCameraRecords + 0x64, 0.5f);
    PutF32(game::kCameraRecords + 0x40, c.c_pitch);
    PutF32(game::kCameraRecords + 0x44, c.c_yaw);
    // Taken after the set-up, so that it shows the routine's own writes; only the two offsets may
    // differ.
    MemorySnapshot snap({{game::kCameraRecords, 256}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {game::kCameraRecords, game::kMachine0});
    CallGuest(ctx, game::kOffsetUpdate);
    EXPECT_EQ(GetF32(game::kCameraRecords + 0x40), c.pitch);
    EXPECT_EQ(GetF32(game::kCameraRecords + 0x44), c.yaw);
    EXPECT_EQ(snap.ChangesOutside({{game::kCameraRecords + 0x40, 8}}), "");
  }
}

}  // namespace
