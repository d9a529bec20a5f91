// Tests of the empty menu frame hook (generated/guest/lifted_012/001f03e8.cpp): it changes no
// register but the upper half of ra, and no guest memory.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;

TEST(MenuFrameHook, ReturnsWithRaZeroExtendedAndNothingElseChanged) {
  Rows rows({game::kEmpty});
  StandIns s;
  s.Strict({game::kEmpty});
  // The fill comes before the snapshot, so the snapshot holds the poisoned bytes and the final
  // comparison is made against them.
  Poison(0x00421960, 0x100, 0x5A);
  MemorySnapshot memory({{0x00421960, 0x100}, {kTestStackLow, kTestStackTop - kTestStackLow}});
  lifted::Context ctx = NewGuestContext();
  for (unsigned r = 1; r < 32; ++r) ctx.gpr[r] = 0x0123456789ABCDEFull * r;
  // Set after the loop, which would overwrite it. The upper half is all ones, so clearing it
  // shows: 0xFFFFFFFF001E57B0 must become 0x001E57B0.
  ctx.gpr[lifted::kRa] = 0xFFFFFFFF001E57B0ull;
  ctx.fpr[0] = 0x3F800000;
  const lifted::Context before = ctx;
  // The second pass starts with ra already zero-extended and must leave it so; comparing with the
  // same copy also catches drift across calls.
  for (int call = 0; call < 2; ++call) {
    zo2zori::Dispatch(ctx, game::kEmpty);
    EXPECT_EQ(ctx.gpr[lifted::kRa], 0x00000000001E57B0ull);
    for (unsigned r = 0; r < 32; ++r) {
      if (r != lifted::kRa) {
        EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << "register " << r;
      }
    }
    for (unsigned f = 0; f < 32; ++f) EXPECT_EQ(ctx.fpr[f], before.fpr[f]) << "f" << f;
    // Equality here means neither call charges any units.
    EXPECT_EQ(ctx.budget, before.budget);
  }
  EXPECT_EQ(memory.Describe(), "");
}

}  // namespace
