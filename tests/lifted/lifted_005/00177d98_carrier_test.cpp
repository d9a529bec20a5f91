// Tests of the weapon-carrier kind's set-up and release routine
// (generated/guest/lifted_005/00177d98.cpp): recording stand-ins for the random generator, the
// state setter and the mount spawn; the release runs with the real object release. Cooldowns are
// worked by hand from the game's reductions.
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

// The routine is called by its guest address; the return addresses and stored code words checked
// below are fixed guest addresses too.
constexpr u32 kSetUp = 0x00178FE8;

// The four records are spaced so that the snapshot ranges taken below cannot overlap: the largest,
// 0x1000 bytes at kParts, ends at 0x01002000, below kObject.
constexpr u32 kUnit = 0x01000000, kBody = 0x01000400, kParams = 0x01000800, kParts = 0x01001000;
// In the set-up test this is just the number the spawn hands back; the release test also uses the
// memory behind it.
constexpr u32 kObject = 0x01004000;

// Turns the values into a script that answers successive calls of the random generator in order,
// so the position in the list decides which draw of the routine gets which value.
StandIns::Behaviour Draws(std::vector<u32> values) {
  std::vector<StandIns::Behaviour> per;
  for (u32 v : values) per.push_back(StandIns::Returns(v));
  return StandIns::Script(per);
}

TEST(CarrierSetUp, ModeFlagsCooldownsStateObjectAndRelease) {
  Rows rows({kSetUp});
  struct Case {
    const char* name;
    u32 mode;
    // Both bases are read as unsigned bytes: 255 must give n = 260 and a cooldown of 130, where a
    // signed read would give n = 4 and a cooldown of 2.
    u8 base0, base1;
    // In call order r1 to r4: the second draw of each pair picks the range n, the first scales
    // into it. The filled high halves check the masking, as 0x7FFF8000 must count as 0x8000.
    std::vector<u32> draws;
    // A spawn result of 0 is stored and returned like any other.
    u32 spawned;
    // A cooldown stays below its n, since the masked draw is below 65536: n = 30 gives at most 29.
    u32 cooldown0, cooldown1;
  };
  // Weapon 0: n = base0 + 5 * ((r2 & 0xFFFF) * 5 >> 16), word = (r1 & 0xFFFF) * n >> 16.
  // Weapon 1: n = base1 + 5 * ((r4 & 0xFFFF) * 7 >> 16), word = (r3 & 0xFFFF) * n >> 16.
  const std::vector<Case> cases = {
      // k0 = 4, n = 30: 65535 * 30 >> 16 = 29; k1 = 6, n = 50: 0x8000 * 50 >> 16 = 25.
      {"mode 3, largest k", 3, 10, 20, {0x0000FFFF, 0xFFFFFFFF, 0x7FFF8000, 0x0000FFFF}, kObject, 29, 25},
      // low halves 0: k0 = 0, word 0; k1 = 0, n = 20: 0x4000 * 20 >> 16 = 5.
      {"mode 28", 28, 10, 20, {0x7FFF0000, 0x00000000, 0xABCD4000, 0x00010000}, kObject, 0, 5},
      // 13107 * 5 >> 16 = 0, base 0: word 0; 9363 * 7 >> 16 = 1, n = 25: 65535 * 25 >> 16 = 24.
      {"base 0, spawn fails", 26, 0, 20, {0x0000FFFF, 13107, 0x0000FFFF, 9363}, 0, 0, 24},
      // 13108 * 5 >> 16 = 1, n = 255 + 5: 0x8000 * 260 >> 16 = 130; 9362 * 7 >> 16 = 0, n = 0: 0.
      {"byte 255, k 1", 27, 255, 0, {0x00008000, 13108, 0x0000FFFF, 9362}, kObject, 130, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kRandom, Draws(k.draws));
    u32 masks_at_state = 0, masks_at_spawn = 0;
    // Packs the two part bytes into one number, so 0xFFFF means that neither has been cleared yet
    // and 0 that both have.
    s.Add(game::kSetState, [&](Context&) { masks_at_state = Get8(kParts + 1466) << 8 | Get8(kParts + 2490); });
    s.Add(game::kSpawnMount, [&](Context& c) {
      masks_at_spawn = Get8(kParts + 1466) << 8 | Get8(kParts + 2490);
      c.gpr[lifted::kV0] = k.spawned;
    });
    // The routine reaches its data through these pointers: unit to body, then body to the
    // parameter record and the part array.
    Put32(kUnit, kBody);
    Put32(kBody + 220, kParams);
    Put32(kBody + 160, kParts);
    Put8(kParams + 178, k.base0);
    Put8(kParams + 194, k.base1);
    Put32(game::kMissionNumber, k.mode);
    // Each case starts with bit 54 opposite to the expected result, so leaving the word alone
    // would fail. Bit 63 and the low bits must survive both the set and the clear.
    const u64 before = k.mode == 28 ? 0x8000000012345678ull : 0x8040000012345678ull;
    Put64(kUnit + 112, before);
    // Junk in the two words makes a stored 0 visible, both for mode 28 at +192 and for a failed
    // spawn at +40.
    Put32(kUnit + 192, 0xDEADBEEF);
    Put32(kUnit + 40, 0x99999999);
    Put8(kParts + 1466, 0xFF);
    Put8(kParts + 2490, 0xFF);
    // Neighbours of the two cleared bytes hold 0xFF too, so a store that is too wide shows up in
    // the snapshot.
    Put8(kParts + 1465, 0xFF);
    Put8(kParts + 2491, 0xFF);
    // Taken after the last set-up write, so that the differences come from the call alone.
    MemorySnapshot snap({{kUnit, 0x180}, {kBody, 0x100}, {kParts, 0x1000}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kBody});
    const GuestResult r = CallGuest(ctx, kSetUp, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.spawned);
    // The second result register still holds the word that the routine also stores at unit + 376.
    EXPECT_EQ(r.v1, 0x00179130u);
    EXPECT_EQ(Get64(kUnit + 112), k.mode == 28 ? 0x8040000012345678ull : 0x8000000012345678ull);
    EXPECT_EQ(Get32(kUnit + 192), k.mode == 28 ? 0u : 0x0015D260u);
    EXPECT_EQ(Get32(kUnit + 16), k.cooldown0);
    EXPECT_EQ(Get32(kUnit + 20), k.cooldown1);
    EXPECT_EQ(Get32(kUnit + 40), k.spawned);
    EXPECT_EQ(Get32(kUnit + 376), 0x00179130u);
    EXPECT_EQ(Get8(kParts + 1466), 0u);
    EXPECT_EQ(Get8(kParts + 2490), 0u);
    // Together these two checks fix the order: the part bytes are cleared after the state setter
    // runs and before the spawn.
    EXPECT_EQ(masks_at_state, 0xFFFFu);
    EXPECT_EQ(masks_at_spawn, 0u);
    // Has to stop the test on failure, because the lines below index the recorded calls.
    ASSERT_TRUE(
        CallsAre(s, {game::kRandom, game::kRandom, game::kRandom, game::kRandom, game::kSetState, game::kSpawnMount}));
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(0), kUnit);
    EXPECT_EQ(s.Calls(game::kSetState)[0].Arg(1), 0x00179138u);
    const RecordedCall& spawn = s.Calls(game::kSpawnMount)[0];
    EXPECT_EQ(spawn.Arg(0), kUnit);
    EXPECT_EQ(spawn.Arg(1), 234u);
    EXPECT_EQ(spawn.Arg(2), 16u);
    // The saved registers in the 64-byte frame, as the spawn sees them.
    EXPECT_EQ(spawn.Sp(), kTestSp - 64);
    const u32 sp = kTestSp - 64;
    EXPECT_EQ(Get64(sp + 0), Canary(lifted::kS0));
    EXPECT_EQ(Get64(sp + 16), Canary(lifted::kS1));
    EXPECT_EQ(Get64(sp + 32), Canary(lifted::kS2));
    EXPECT_EQ(Get64(sp + 48), static_cast<u64>(kReturnSentinel));
    // The draws see the same stack pointer as the spawn, so one frame covers the whole routine.
    for (const RecordedCall& call : s.Calls(game::kRandom)) EXPECT_EQ(call.Sp(), sp);
    EXPECT_EQ(snap.ChangesOutside({{kUnit + 16, 8},
                                   {kUnit + 40, 4},
                                   {kUnit + 112, 8},
                                   {kUnit + 192, 4},
                                   {kUnit + 376, 4},
                                   {kParts + 1466, 1},
                                   {kParts + 2490, 1}}),
              "");
  }
}

TEST(CarrierRelease, ReleasesTheUnitObjectAsAJump) {
  Rows rows({game::kCarrierRelease, game::kRelease});
  // With an object: state word +4 = 2 and u16 +28 = 1, v0 = 2.
  {
    Put32(kUnit + 40, kObject);
    // State and count start at values other than the expected ones, so both writes are visible.
    Put32(kObject + 4, 1);
    Put16(kObject + 28, 0);
    MemorySnapshot snap({{kUnit, 0x180}, {kObject, 0x100}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    const GuestResult r = CallGuest(ctx, game::kCarrierRelease, Returns::kWord);
    EXPECT_EQ(r.v0, 2u);
    EXPECT_EQ(Get32(kObject + 4), 2u);
    EXPECT_EQ(Get16(kObject + 28), 1u);
    EXPECT_EQ(Get32(kUnit + 40), kObject) << "the record keeps the released object's address";
    EXPECT_EQ(snap.ChangesOutside({{kObject + 4, 4}, {kObject + 28, 2}}), "");
  }
  // Without one: nothing written, v0 as it was; the callee returns straight to the caller.
  {
    StandIns s;
    s.Add(game::kRelease);
    Put32(kUnit + 40, 0);
    MemorySnapshot snap({{kUnit, 0x180}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit});
    ctx.gpr[lifted::kV0] = 0x1234;
    const GuestResult r = CallGuest(ctx, game::kCarrierRelease, Returns::kWord);
    EXPECT_EQ(r.v0, 0x1234u);
    ASSERT_TRUE(CallsAre(s, {game::kRelease}));
    EXPECT_EQ(s.Calls(game::kRelease)[0].Arg(0), 0u);
    // A plain call would have put an address inside the carrier routine here; the caller's own
    // return address, with the unmoved stack pointer, shows a jump.
    EXPECT_EQ(s.Calls(game::kRelease)[0].Ra(), kReturnSentinel);
    EXPECT_EQ(s.Calls(game::kRelease)[0].Sp(), kTestSp);
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace
