// Tests of the drifting effect object (generated/guest/lifted_008/001a1588.cpp). The effect
// spawner and the random source are recording stand-ins; random fractions are chosen exact
// (0x8000 / 65536 = 0.5, 0x4000 / 65536 = 0.25).
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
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

// Checks an object that spawns one effect, draws two random drift speeds for it, and then moves it
// on each update until it is nearly over. The link between the two routines is the object record:
// effect address at +192, speeds at +224 and +228. The two tests fill these fields separately, so
// the update test does not depend on the start routine.
constexpr u32 kInit = 0x001A3B18;
constexpr u32 kObject = 0x00333580 + 256 * 30, kDesc = 0x01D01E00, kE = 0x01E00000, kOptions = 0x01E10000;

void Set32(std::vector<u8>& r, u32 at, u32 v) { std::memcpy(&r[at], &v, 4); }

TEST(DriftingObject, InitDrawsTwoDrifts) {
  struct Case {
    const char* name;
    u16 type;
    u32 effect, options;
    // The return value tells how far the start got: 0 without an effect, the effect's own address
    // if it has no options, and 2 after a full setup.
    u32 v0;
    bool set_up;
  } cases[] = {
      {"set up", 0x61, kE, kOptions, 2, true},
      {"type 0", 0, kE, kOptions, 0, false},
      {"no effect", 0x61, 0, kOptions, 0, false},
      {"effect without options", 0x61, kE, 0, kE, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Rows rows({kInit});
    StandIns stand_ins;
    stand_ins.Add(game::kEffectSpawn, StandIns::Returns(Arg32(k.effect)));
    // The low 16 bits are 0x8000 and 0x4000, so the fractions are 0.5 and 0.25; the bits above
    // must not count.
    stand_ins.Add(game::kRandom, StandIns::Script({StandIns::Returns(0x18000), StandIns::Returns(0x7FFF4000)}));
    Poison(kObject, 256, 0x5A);
    Put32(kObject + 32, kDesc);
    Poison(kDesc, 256, 0);
    Put16(kDesc + 2, k.type);
    Put32(kE + 72, k.options);
    PutF32(kOptions + 4, 3.0f);
    PutF32(kOptions + 12, 8.0f);
    Put32(game::kStageData, 0x00800000);
    std::vector<u8> want = GetBytes(kObject, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    EXPECT_EQ(CallGuest(ctx, kInit, Returns::kWord).v0, k.v0);
    ASSERT_EQ(stand_ins.Calls(game::kEffectSpawn).size(), k.type != 0 ? 1u : 0u);
    // No random number may be drawn unless the effect and its options both exist.
    EXPECT_EQ(stand_ins.Calls(game::kRandom).size(), k.set_up ? 2u : 0u);
    if (k.type != 0) {
      const RecordedCall& c = stand_ins.Calls(game::kEffectSpawn)[0];
      const std::vector<u64> args = {0x61, kDesc + 32, 0, kObject + 128, kObject + 144, 0, 0x00800000 + 0x795C0, 0};
      for (int n = 0; n < 8; ++n) EXPECT_EQ(c.Arg(n), args[static_cast<size_t>(n)]) << n;
      EXPECT_EQ(c.Word(0), 0u);
      EXPECT_EQ(c.Word(2), 0u);
    }
    if (k.set_up) {
      Set32(want, 192, kE);
      // Options +4 times the first fraction is 3 * 0.5 = 1.5, and options +12 times the second is
      // 8 * 0.25 = 2.
      Set32(want, 224, Bits(1.5f));
      Set32(want, 228, Bits(2.0f));
      Set32(want, 4, 2);
      Set32(want, 16, game::kDriftUpdate);
      Set32(want, 20, 0);
    }
    // When the setup stops early the record must be unchanged, even if an effect was spawned on
    // the way.
    EXPECT_EQ(GetBytes(kObject, 256), want);
  }
}

// The effect moves while its halfword at +8 is at least 2. With 1, or with no effect, neither
// record may change, so +4 is not renewed either.
TEST(DriftingObject, UpdateMovesTheEffectWhileItLives) {
  struct Case {
    u32 effect;
    u16 life;
    bool moves;
  } cases[] = {{kE, 2, true}, {kE, 40, true}, {kE, 1, false}, {0, 40, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.life + (k.effect == 0 ? 1000 : 0));
    Rows rows({game::kDriftUpdate});
    Poison(kObject, 256, 0x5A);
    PutRecord(kObject, {U32(192, k.effect), F32(224, 0.5f), F32(228, 2.0f)});
    Poison(kE, 256, 0x33);
    PutRecord(kE, {U16(8, k.life), F32(128, 10.0f), F32(132, 20.0f)});
    std::vector<u8> object = GetBytes(kObject, 256), effect = GetBytes(kE, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kObject)});
    CallGuest(ctx, game::kDriftUpdate);
    if (k.moves) {
      Set32(object, 4, 2);
      // The speeds are subtracted crosswise: +228 acts on effect +128, 10 - 2 = 8, and +224 acts
      // on effect +132, 20 - 0.5 = 19.5.
      Set32(effect, 128, Bits(8.0f));
      Set32(effect, 132, Bits(19.5f));
    }
    EXPECT_EQ(GetBytes(kObject, 256), object);
    EXPECT_EQ(GetBytes(kE, 256), effect);
  }
}

}  // namespace
