// Tests of the timed entry at an effect's world position (effect slice 0x1921e8-0x1964c7,
// generated/guest/lifted_007/001921e8.cpp): the early returns, the three placement modes, the
// local matrix and the angle wrap; every callee is a recording stand-in.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kE = 0x00400000, kOwner = 0x00401000, kFloats = 0x00402000;

struct Scene {
  StandIns stand_ins;
  Scene() {
    for (u32 a : {game::kBlockFill, game::kRotZ, game::kRotateX, game::kRotateY, game::kTranslate, game::kProduct})
      stand_ins.Add(a);
    stand_ins.Add(game::kTimedEntry, StandIns::Returns(5));
    // The 64 bytes behind a0 are recorded as they stand at the call, which shows the matrix after
    // its setup and before the first rotation.
    stand_ins.Capture(game::kRotZ, {StandIns::AtRegister(lifted::kA0, 64)});
    Poison(kE, 0x100);
    Put32(kE + 32, kOwner);
    PutF32(kE + 144, 2);     // x angle: -2 wraps to -2
    PutF32(kE + 148, -13);   // y: (-9 / 8) truncates to -1: -9 + 8 - 4 = -5
    PutF32(kE + 152, 9);     // z: 13 / 8 truncates to 1: 13 - 8 - 4 = 1
    PutF32(kE + 160, 0.5f);
    PutF32(kE + 164, 0.25f);
    PutF32(kE + 168, 0.125f);
    // The wrap is (a + P) - trunc((a + P) / Q) * Q - P. Truncation goes toward zero, so the y
    // angle ends at -5, below -P; rounding down would give -9 + 16 - 4 = 3 instead.
    PutF32(0x43F740, 4);     // P
    PutF32(0x43F744, 8);     // Q
    PutF32(kFloats + 0, 7);
    PutF32(kFloats + 4, 8);
    PutF32(kFloats + 8, 9);
  }
};

TEST(EffectTimedEntry, NothingWithoutLifetimeOrSize) {
  UseGameFunctions();
  struct Case {
    i64 life;
    float size;
  };
  // Zero and negative values are both refused, first for the lifetime and then for the size, while
  // the other argument stays valid.
  const Case cases[] = {{0, 1}, {-1, 1}, {5, 0}, {5, -2}};
  for (const Case& k : cases) {
    lifted::Context ctx = NewGuestContext();
    Scene scene;
    // Mode 0x40 is the placement that makes the most calls, so an empty call order shows that the
    // return comes before the matrix work too.
    Put8(kE + 12, 0x40);
    MemorySnapshot snap({{kE, 0x100}});
    SetArgs(ctx, {kE, kFloats, static_cast<u64>(k.life)});
    ctx.fpr[12] = Bits(k.size);
    // The seeded 99 must come back unchanged: the early return leaves v0 alone instead of setting
    // a result.
    ctx.gpr[lifted::kV0] = 99;
    EXPECT_EQ(CallGuest(ctx, game::kTimedEntryAdd, Returns::kWord).v0, 99u);
    EXPECT_TRUE(scene.stand_ins.Order().empty());
    EXPECT_EQ(snap.ChangesOutside({}), "");
  }
}

TEST(EffectTimedEntry, PlacementModes) {
  UseGameFunctions();
  // Bit 0x80 is tested before bit 0x40, so 0xC0 uses the owner like 0x80. 0x3F must act like 0x00,
  // which shows that the low six bits do not affect the placement.
  for (u8 mode : {u8{0xC0}, u8{0x80}, u8{0x00}, u8{0x3F}, u8{0x40}}) {
    lifted::Context ctx = NewGuestContext();
    Scene scene;
    Put8(kE + 12, mode);
    SetArgs(ctx, {kE, kFloats, 30});
    ctx.fpr[12] = Bits(1.5f);
    EXPECT_EQ(CallGuest(ctx, game::kTimedEntryAdd, Returns::kWord).v0, 5u);
    const auto& add = scene.stand_ins.Calls(game::kTimedEntry);
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].Arg(0), 3u);
    EXPECT_EQ(add[0].Arg(1), 0u);
    EXPECT_EQ(add[0].Arg(3), 30u);
    EXPECT_EQ(add[0].fpr[0], Bits(1.5f));
    EXPECT_EQ(add[0].fpr[1], Bits(7));
    EXPECT_EQ(add[0].fpr[2], Bits(8));
    EXPECT_EQ(add[0].fpr[3], Bits(9));
    if ((mode & 0x80) != 0) {
      EXPECT_EQ(add[0].Arg(2), kOwner + 48);
      ASSERT_TRUE(CallsAre(scene.stand_ins, {game::kTimedEntry}));
    } else if ((mode & 0x40) == 0) {
      EXPECT_EQ(add[0].Arg(2), kE + 128);
      ASSERT_TRUE(CallsAre(scene.stand_ins, {game::kTimedEntry}));
    } else {
      ASSERT_TRUE(CallsAre(scene.stand_ins, {game::kBlockFill, game::kRotZ, game::kRotateX, game::kRotateY,
                                             game::kTranslate, game::kProduct, game::kTimedEntry}));
      const auto& clear = scene.stand_ins.Calls(game::kBlockFill)[0];
      const u64 l = clear.Arg(0);
      EXPECT_EQ(clear.Arg(1), 1u);
      // Rows are 16 bytes, so +48 is row 3, the translation. The position is taken from the
      // combined matrix, just as the owner mode passes row 3 of the owner's matrix.
      EXPECT_EQ(add[0].Arg(2), l + 48);
      const auto& z = scene.stand_ins.Calls(game::kRotZ)[0];
      const auto& x = scene.stand_ins.Calls(game::kRotateX)[0];
      const auto& y = scene.stand_ins.Calls(game::kRotateY)[0];
      // Source and destination are the same matrix, so each rotation builds on the one before and
      // the order z, x, y matters.
      for (const auto* call : {&z, &x, &y}) {
        EXPECT_EQ(call->Arg(0), l);
        EXPECT_EQ(call->Arg(1), l);
      }
      EXPECT_EQ(z.fpr[0], Bits(1));
      EXPECT_EQ(x.fpr[0], Bits(-2));
      EXPECT_EQ(y.fpr[0], Bits(-5));
      // L before the first rotation: scale on the diagonal, 1.0 at row 3 w, the rest as cleared.
      const std::vector<u8>& m = z.windows[0];
      auto word = [&](u32 o) { return static_cast<u32>(m[o] | m[o + 1] << 8 | m[o + 2] << 16 | m[o + 3] << 24); };
      EXPECT_EQ(word(0), Bits(0.5f));
      EXPECT_EQ(word(20), Bits(0.25f));
      EXPECT_EQ(word(40), Bits(0.125f));
      EXPECT_EQ(word(60), Bits(1.0f));
      const auto& move = scene.stand_ins.Calls(game::kTranslate)[0];
      EXPECT_EQ(move.Arg(2), kE + 128);
      const auto& combine = scene.stand_ins.Calls(game::kProduct)[0];
      EXPECT_EQ(combine.Arg(0), l);
      EXPECT_EQ(combine.Arg(1), kOwner);
      EXPECT_EQ(combine.Arg(2), l);
    }
  }
}

}  // namespace
