// Tests of the extend and retract steps of a stretching effect (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp), with the vector routines run for real.
#include <gtest/gtest.h>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kE = 0x00400000, kD = 0x00401000;

struct StretchCase {
  u32 routine;
  float extension, rate, unit, largest;
  float new_extension;
  u32 scale;  // bit pattern of +168
};

// Values by hand: 1 + 0.5 = 1.5, scale 1.5 / 2; 3.5 + 0.5 reaches 4 exactly (kept), 4 / 2;
// 3.75 + 0.5 = 4.25 clamped to 4; 0.25 - 0.5 below 0 gives +0; unit 0: 3 / 0 gives the largest
// float with the sign of extension ^ unit (0x7F7FFFFF, -0: 0xFF7FFFFF).
// clang-format off
constexpr StretchCase kCases[] = {
    {.routine = game::kStretchFly, .extension = 1, .rate = 0.5f, .unit = 2, .largest = 4, .new_extension = 1.5f,
     .scale = 0x3F400000},
    {.routine = game::kStretchFly, .extension = 3.5f, .rate = 0.5f, .unit = 2, .largest = 4, .new_extension = 4,
     .scale = 0x40000000},
    {.routine = game::kStretchFly, .extension = 3.75f, .rate = 0.5f, .unit = 2, .largest = 4, .new_extension = 4,
     .scale = 0x40000000},
    {.routine = game::kStretchFly, .extension = 2.5f, .rate = 0.5f, .unit = 0, .largest = 4, .new_extension = 3,
     .scale = 0x7F7FFFFF},
    {.routine = game::kStretchFly, .extension = 2.5f, .rate = 0.5f, .unit = -0.0f, .largest = 4, .new_extension = 3,
     .scale = 0xFF7FFFFF},
    {.routine = game::kStretchHold, .extension = 3, .rate = 1, .unit = 4, .largest = 4, .new_extension = 2,
     .scale = 0x3F000000},
    {.routine = game::kStretchHold, .extension = 0.25f, .rate = 0.5f, .unit = 4, .largest = 4, .new_extension = 0,
     .scale = 0},
};
// clang-format on

TEST(StretchSteps, ExtensionAndZScale) {
  UseGameFunctions();
  for (const StretchCase& k : kCases) {
    lifted::Context ctx = NewGuestContext();
    Poison(kE, 0x100);
    Poison(kD, 0x80);
    Put32(kE + 68, kD);
    PutF32(kE + 20, k.rate);
    PutF32(kE + 224, k.extension);
    PutF32(kD + 104, k.unit);
    PutF32(kD + 120, k.largest);
    for (u32 i = 0; i < 4; ++i) {
      PutF32(kE + 80 + 4 * i, 10.0f + static_cast<float>(i));   // anchor
      PutF32(kE + 112 + 4 * i, 1.0f + static_cast<float>(i));   // velocity
      PutF32(kE + 128 + 4 * i, 20.0f + static_cast<float>(i));  // position
    }
    MemorySnapshot snap({{kE, 0x100}, {kD, 0x80}});
    SetArgs(ctx, {kE});
    CallGuest(ctx, k.routine);
    EXPECT_EQ(GetF32(kE + 224), k.new_extension) << k.extension;
    EXPECT_EQ(Get32(kE + 224) >> 31, 0u) << "no negative zero";
    EXPECT_EQ(Get32(kE + 168), k.scale) << k.extension;
    if (k.routine == game::kStretchFly) {
      // Position + velocity in x, y, z; w kept.
      EXPECT_EQ(GetF32(kE + 128), 21.0f);
      EXPECT_EQ(GetF32(kE + 132), 23.0f);
      EXPECT_EQ(GetF32(kE + 136), 25.0f);
      EXPECT_EQ(GetF32(kE + 140), 23.0f);
    } else {
      for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(GetF32(kE + 128 + 4 * i), 10.0f + static_cast<float>(i)) << "back on the anchor";
      }
    }
    EXPECT_EQ(snap.ChangesOutside({{kE + 128, 16}, {kE + 168, 4}, {kE + 224, 4}}), "");
  }
}

}  // namespace
