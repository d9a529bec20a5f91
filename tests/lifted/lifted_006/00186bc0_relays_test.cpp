// Tests of the projectile impact relays and the probe's impact routine
// (generated/guest/lifted_006/00186bc0.cpp): each passes control on with the registers as they are
// (ra as received), the choosing ones with v0 = 1 and the whole a1 register compared with 1.
#include <gtest/gtest.h>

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

TEST(EffectImpactRelays, PassControlOnWithTheRegistersAsTheyAre) {
  struct Case {
    u32 relay;
    u64 a1;
    u32 target;
    bool sets_v0;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0x00188800, 1, 0x00188B28, false}, {0x00188BE0, 1, 0x00188C60, false}, {0x00188FF0, 1, 0x00189240, false},
      {0x00189740, 1, 0x00188B28, false}, {0x00188D10, 1, game::kSharedImpact, true},
      {0x00188D10, 2, 0x00188F68, true},
      {0x00189D18, 1, game::kSharedImpact, true},     {0x00189D18, 0, 0x00189FA0, true},
      {0x0018A080, 1, game::kSharedImpact, true},
      {0x0018A080, 1 | (1ull << 32), 0x0018A2C8, true},  // the whole register: not 1
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.relay << " " << k.a1);
    GuestTable table;
    AddGameRow(table, k.relay);
    table.Register();
    StandIns stand_ins;
    stand_ins.Add(k.target);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(0x002D4E00), k.a1, Arg32(0x77), Arg32(0x88)});
    ctx.gpr[lifted::kV0] = 0x99;
    CallGuest(ctx, k.relay);
    ASSERT_TRUE(CallsAre(stand_ins, {k.target}));
    const RecordedCall& c = stand_ins.Calls(k.target)[0];
    EXPECT_EQ(c.Arg(0), 0x002D4E00u);
    EXPECT_EQ(c.Arg(1), k.a1);
    EXPECT_EQ(c.Arg(2), 0x77u);
    EXPECT_EQ(c.Arg(3), 0x88u);
    EXPECT_EQ(c.gpr[lifted::kV0], k.sets_v0 ? 1u : 0x99u);
    EXPECT_EQ(c.Ra(), kReturnSentinel);
    EXPECT_EQ(c.Sp(), kTestSp);
  }
}

}  // namespace
