// Tests of the cooldown-counting kind's set-up (generated/guest/lifted_006/0017ae40.cpp): a
// recording stand-in for the random generator and the real state setter, whose install the
// chain shows. Cooldowns are worked by hand from the game's reduction.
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

constexpr u32 kSetUp = 0x0017AE40;
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800;

// Scripts one return value per call, in call order, so a row's draws are the pair for the first
// cooldown and then the pair for the second, r_first before r_second.
StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> per;
  for (u32 v : values) per.push_back(StandIns::Returns(v));
  return StandIns::Script(per);
}

// Only the random generator is replaced here. Both setters get real rows, so the assertions see
// what the whole chain writes.
TEST(CooldownKindSetUp, CooldownsFlagsAndFirstState) {
  GuestTable table;
  AddGameRow(table, kSetUp);
  AddGameRow(table, game::kSetState);
  AddGameRow(table, game::kSetter);
  table.Register();
  struct Case {
    const char* name;
    u8 base0, base1;
    std::vector<u32> draws;
    u32 cooldown0, cooldown1;
  };
  // word = (r_first & 0xFFFF) * (base + 5 * ((r_second & 0xFFFF) * 5 >> 16)) >> 16.
  const std::vector<Case> cases = {
      {"base 0, extra 0", 0, 0, {0x0000FFFF, 13107, 0xFFFFFFFF, 0}, 0, 0},
      {"largest", 255, 255, {0x0000FFFF, 52429, 0x7FFFFFFF, 0xFFFF}, 274, 274},
      // 52428 * 5 >> 16 = 3: n = 15 + 10 = 25 ... 0x8000 * 25 >> 16 = 12; 13108: extra 1, n = 6,
      // 0x4000 * 6 >> 16 = 1.
      {"extra 3 and 1", 10, 1, {0x00008000, 52428, 0x00004000, 13108}, 12, 1},
      // Only the low halves count: the same as the case above.
      {"high halves ignored", 10, 1, {0x7ABC8000, 0x5555CCCC, 0x12344000, 0x7FFF3334}, 12, 1},
  };
  // The largest row by hand: 52429 * 5 >> 16 = 4, so n = 255 + 20 = 275 and 0xFFFF * 275 >> 16 =
  // 274, one below n because the factor stays under 1.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kRandom, Draws(k.draws));
    Put32(kUnit, kBody);
    Put32(kBody + 220, kParams);
    Put8(kParams + 178, k.base0);
    Put8(kParams + 194, k.base1);
    // Nearly every bit starts set, so that the one cleared flag shows up, and so do the saved
    // counters 5 and 7 in the low two halfwords.
    Put64(kUnit + 112, 0xFFFFFFFFFFFF0005ull);
    Put32(kUnit + 184, kSetUp);
    Put16(kUnit + 108, 5);
    Put16(kUnit + 110, 7);
    Put32(kUnit + 192, 0);
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParams, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, kSetUp, Returns::kWord);
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(Get32(kUnit + 16), k.cooldown0);
    EXPECT_EQ(Get32(kUnit + 20), k.cooldown1);
    EXPECT_EQ(Get32(kUnit + 192), 0x0015D260u);
    // Bit 54 cleared; the counters then saved over the low halfwords by the state setter.
    EXPECT_EQ(Get64(kUnit + 112), 0xFFBFFFFF00070005ull);
    EXPECT_EQ(Get32(kUnit + 184), 0x0017AF30u);
    EXPECT_EQ(Get32(kUnit + 188), kSetUp);
    EXPECT_EQ(Get16(kUnit + 108), 0u);
    EXPECT_EQ(Get16(kUnit + 110), 0u);
    ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom}));
    // The set-up takes a 64-byte frame with its saves 16 bytes apart. They stay in memory after
    // the return, so the entry values of s0 to s2 and the return address can still be read there.
    const u32 sp = kTestSp - 64;
    for (const RecordedCall& call : s.Calls(game::kRandom)) EXPECT_EQ(call.Sp(), sp);
    EXPECT_EQ(Get64(sp + 0), Canary(lifted::kS0));
    EXPECT_EQ(Get64(sp + 16), Canary(lifted::kS1));
    EXPECT_EQ(Get64(sp + 32), Canary(lifted::kS2));
    EXPECT_EQ(Get64(sp + 48), static_cast<u64>(kReturnSentinel));
    // The 12 bytes from + 108 are the two counters and the flag doubleword; the 12 from + 184 are
    // the new state, the old state and the word at + 192.
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 8}, {kUnit + 108, 12}, {kUnit + 184, 12}}), "");
  }
}

TEST(CooldownKindSetUp, SetsTheStateByAJump) {
  GuestTable table;
  AddGameRow(table, kSetUp);
  table.Register();
  StandIns s;
  // A draw of 0 makes both cooldowns 0 whatever the bases are, so the base bytes need no values
  // here.
  s.Add(game::kRandom, StandIns::Returns(0));
  s.Add(game::kSetState, StandIns::Returns(0x5A));
  Put32(kUnit, kBody);
  Put32(kBody + 220, kParams);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kBody});
  const GuestResult r = CallGuest(ctx, kSetUp, Returns::kWord);
  EXPECT_EQ(r.v0, 0x5Au);
  ASSERT_TRUE(CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState}));
  const RecordedCall& set = s.Calls(game::kSetState)[0];
  EXPECT_EQ(set.Arg(0), kUnit);
  EXPECT_EQ(set.Arg(1), 0x0017AF30u);
  // A jump keeps the caller's return address and comes after the frame is released, so the
  // setter's result 0x5A reaches the caller directly.
  EXPECT_EQ(set.Ra(), kReturnSentinel);
  EXPECT_EQ(set.Sp(), kTestSp);
}

}  // namespace
