// Tests of the cruising unit's init (generated/guest/lifted_004/00164f68.cpp): three random draws
// give the spread value, the first cooldown and the height value; the rest is fixed.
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

// Runs the init routine once per case against scripted draws and hand-laid guest memory, then
// checks the calls it made and the fields it wrote. The snapshot is taken after all setup and just
// before the call, so any difference it reports comes from the routine itself.
constexpr u32 kInit = 0x00164F68;
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400;

TEST(CruiseInit, RandomSpreadCooldownAndHeight) {
  struct Case {
    u32 r1, r2, r3;
    float spread;  // +52 = (r1 mod 5 - 2) * 0.25 + 1.5
    u32 cooldown;  // (r2 mod 3 + 3) * 60
    float height;  // (r3 mod 3) * 30 + 500
  };
  // Second row traced: 6 mod 5 is 1, so (1 - 2) * 0.25 + 1.5 = 1.25; 4 mod 3 is 1, so (1 + 3) * 60
  // = 240; 5 mod 3 is 2, so 2 * 30 + 500 = 560.
  const std::vector<Case> cases = {
      {0, 0, 0, 1.0f, 180, 500.0f},
      {6, 4, 5, 1.25f, 240, 560.0f},
      {2, 5, 4, 1.5f, 300, 530.0f},
      {0x7FFFFFFF /* mod 5 = 2 */, 0x7FFFFFFF /* mod 3 = 1 */, 0x7FFFFFFF, 1.5f, 240, 530.0f},
      {4, 3, 3, 2.0f, 180, 500.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.r1 << " " << k.r2 << " " << k.r3);
    GuestTable table;
    AddGameRow(table, kInit);
    table.Register();
    StandIns s;
    s.Add(game::kRandom, StandIns::Script({StandIns::Returns(k.r1), StandIns::Returns(k.r2), StandIns::Returns(k.r3)}));
    s.Add(game::kSetState);
    Put32(kUnit, kBody);
    Put8(kUnit + 6, 2);
    Put32(0x0043E22C, std::bit_cast<u32>(0.25f));
    Put32(0x003CA870 + 8, std::bit_cast<u32>(-150.0f));
    Put16(kBody + 2, 0x0101);
    // Filled with ones beforehand, so the zeros expected later prove that the routine really
    // writes these three words.
    for (u32 o : {56u, 60u, 64u}) Put32(kUnit + o, 0xFFFFFFFF);
    MemorySnapshot snap({{kUnit, 384}, {kBody, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    CallGuest(ctx, kInit);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kSetState}));
    const RecordedCall& st = s.Calls(game::kSetState)[0];
    EXPECT_EQ(st.Arg(0), kUnit);
    EXPECT_EQ(st.Arg(1), 0x00165090u);
    EXPECT_EQ(st.Ra(), kReturnSentinel) << "a tail call";
    EXPECT_EQ(GetF32(kUnit + 48), 2.5f);
    EXPECT_EQ(GetF32(kUnit + 52), k.spread);
    EXPECT_EQ(Get32(kUnit + 56), 0u);
    EXPECT_EQ(Get32(kUnit + 60), 0u);
    EXPECT_EQ(Get32(kUnit + 64), 0u);
    EXPECT_EQ(GetF32(kUnit + 68), -150.0f);
    EXPECT_EQ(Get32(kUnit + 16), k.cooldown);
    EXPECT_EQ(GetF32(kUnit + 72), k.height);
    // Bit 0x80 is added while the bits already set in 0x0101 survive.
    EXPECT_EQ(Get16(kBody + 2), 0x0181u);
    // The 28 bytes from +48 cover the seven words up to and including +72; a write anywhere else
    // in the two blocks fails the case.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 4}, {kUnit + 48, 28}, {kBody + 2, 2}}), "");
  }
}

}  // namespace
