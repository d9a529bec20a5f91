// Tests of the animation step and model number routines of the effect slice 0x1921e8-0x1964c7
// (generated/guest/lifted_007/001921e8.cpp), called through the dispatcher on fresh guest memory.
// Expected values are worked cases.
#include <gtest/gtest.h>

#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_program.h"

namespace {

using namespace zo2zori::testing;

// Runs two guest routines on a descriptor laid at kDesc and checks their results against worked
// numbers. The step routine also reads a 16-bit counter at kObj + 64, returns the step that the
// old value gives and stores the value plus one, so the order and number of calls matter. The
// model number routine takes a descriptor and a step, and its cases pass steps directly instead of
// chaining the two. Each case starts from a new guest context and lays its own inputs before the
// call.
constexpr u32 kObj = 0x00400000, kDesc = 0x00400200;

// One layout serves both routines: the step tests leave first and models at 0, and the model
// number test puts 1 in steps and per_step.
void LayDescriptor(u8 flags, u16 steps, u16 per_step, u16 first, u16 models) {
  generated::Write8(kDesc + 4, flags);
  generated::Write16(kDesc + 8, steps);
  generated::Write16(kDesc + 10, per_step);
  generated::Write16(kDesc + 12, first);
  generated::Write16(kDesc + 14, models);
}

// Each call advances the counter in guest memory. The word pair is the step in v0 and the
// descriptor's step count in v1.
GuestResult Step(lifted::Context& ctx) {
  SetArgs(ctx, {kObj, kDesc});
  return CallGuest(ctx, game::kAnimationFrame, Returns::kWordPair);
}

struct StepCase {
  u16 per_step;
  u16 steps;
  std::vector<i32> expected;  // the steps of calls 1, 2, ... from a counter of 0
};

// The step is counter / per_step, remainder steps, with a per_step of 0 counting as 1. With 3 and
// 4, call 4 sees counter 3 and gives 1; call 13 sees 12, and 12 / 3 = 4 wraps to 0.
TEST(EffectAnimation, TheStepFollowsTheCounterFramesPerStepAndStepCount) {
  const StepCase cases[] = {
      {.per_step = 0, .steps = 4, .expected = {0, 1, 2, 3, 0, 1}},
      {.per_step = 1, .steps = 4, .expected = {0, 1, 2, 3, 0, 1}},
      {.per_step = 3, .steps = 4, .expected = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 0, 0, 0, 1}},
  };
  for (const StepCase& k : cases) {
    UseGameFunctions();
    lifted::Context ctx = NewGuestContext();
    generated::Write16(kObj + 64, 0);
    LayDescriptor(0, k.steps, k.per_step, 0, 0);
    for (size_t i = 0; i < k.expected.size(); ++i) {
      const GuestResult r = Step(ctx);
      EXPECT_EQ(r.Word(), k.expected[i]) << "frames per step " << k.per_step << ", call " << i + 1;
      EXPECT_EQ(static_cast<i32>(r.v1), k.steps);
      // The counter keeps rising when the step wraps to 0.
      EXPECT_EQ(generated::ReadU16(kObj + 64), i + 1);
    }
  }
}

TEST(EffectAnimation, TheCounterWrapsAndOnlyItChanges) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  generated::Write16(kObj + 64, 65535);
  LayDescriptor(0, 7, 1, 0, 0);
  MemorySnapshot snap({{kObj, 0x100}, {kDesc, 0x40}});
  // 65535 = 7 * 9362 + 1, so the step is 1; the wrapped counter would give 0.
  EXPECT_EQ(Step(ctx).Word(), 65535 % 7);  // the old counter counts
  // Two bytes only: a carry past the 16-bit counter would show here.
  EXPECT_EQ(snap.ChangesOutside({{kObj + 64, 2}}), "");
  EXPECT_EQ(generated::ReadU16(kObj + 64), 0u);
}

TEST(EffectAnimation, AStepCountOfZeroIsTheDivideTrap) {
  UseGameFunctions();
  lifted::Context ctx = NewGuestContext();
  // Only the step count is 0 here; a per_step of 0 does not trap.
  LayDescriptor(0, 0, 1, 0, 0);
  EXPECT_EQ(Outcome([&] { Step(ctx); }), "Abort 0x001949A0 reason 1");
}

struct ModelCase {
  u8 flags;
  u16 first;
  u16 models;
  // Signed and 64 bits wide, so that -7 reaches the argument register sign-extended.
  i64 step;
  i32 expected;
};

// Flag bit 2 selects repeating. Without it, a step at or past the model count gives first + models
// - 1.
TEST(EffectAnimation, TheModelNumberHoldsOrRepeats) {
  const ModelCase cases[] = {
      // Non-repeating, N = 5, first = 10: steps 0-4 give 10-14, later steps 14.
      {.flags = 0, .first = 10, .models = 5, .step = 0, .expected = 10},
      {.flags = 0, .first = 10, .models = 5, .step = 4, .expected = 14},
      {.flags = 0, .first = 10, .models = 5, .step = 5, .expected = 14},
      {.flags = 0, .first = 10, .models = 5, .step = 900, .expected = 14},
      // Other flag bits do not make it repeat.
      {.flags = 0xFD, .first = 10, .models = 5, .step = 6, .expected = 14},
      // Repeating: step 7 gives 12.
      {.flags = 2, .first = 10, .models = 5, .step = 7, .expected = 12},
      {.flags = 2, .first = 10, .models = 5, .step = 4, .expected = 14},
      // Negative steps: the remainder truncates toward zero (-7 rem 5 = -2).
      {.flags = 2, .first = 10, .models = 5, .step = -7, .expected = 8},
      {.flags = 0, .first = 10, .models = 5, .step = -7, .expected = 8},
      // A model count of 0 divides as 1 when repeating; holding gives first - 1.
      {.flags = 2, .first = 10, .models = 0, .step = 3, .expected = 10},
      {.flags = 0, .first = 10, .models = 0, .step = 3, .expected = 9},
      {.flags = 0, .first = 0, .models = 0, .step = 0, .expected = -1},
  };
  for (const ModelCase& k : cases) {
    UseGameFunctions();
    lifted::Context ctx = NewGuestContext();
    LayDescriptor(k.flags, 1, 1, k.first, k.models);
    SetArgs(ctx, {kDesc, static_cast<u64>(k.step)});
    EXPECT_EQ(CallGuest(ctx, game::kModelIndex, Returns::kWord).Word(), k.expected)
        << "flags " << int{k.flags} << " N " << k.models << " step " << k.step;
  }
}

}  // namespace
