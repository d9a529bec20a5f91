// Tests of the held, flash and expanding-shell effect types
// (generated/guest/lifted_006/00186bc0.cpp). The shell's sums (0 + 1.5, 1.5 + 1.5, 3 + 1.5) are
// exact in float, so the expectations are the types' numbers worked by hand.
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

// Drives the init and update routines of three effect types and checks what each leaves in the
// record. An init stores a life at +8 and an update address at +48, and the flash and shell also
// set the vector at +160. The updates are then called directly instead of through the address in
// +48. Record 11 has neighbours on both sides, and the snapshots cover them.
constexpr u32 kHeldInit = 0x001884E0, kProbeUpdate = 0x00188C50;
constexpr u32 kFlashInit = 0x001886B0, kShellInit = 0x00188790;
constexpr u32 kEffect = 0x002D4D00 + 256 * 11;

TEST(EffectHeld, InitAndUpdatesHoldTheLifeAtTwo) {
  Rows rows({kHeldInit, game::kHeldUpdate, kProbeUpdate});
  Poison(kEffect, 256);
  MemorySnapshot snap({{kEffect - 256, 768}});
  Call(kHeldInit, {Arg32(kEffect)});
  EXPECT_EQ(Get16(kEffect + 8), 2);
  EXPECT_EQ(Get32(kEffect + 48), 0x001884F8u);
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 48, 4}}), "");
  for (u32 fn : {game::kHeldUpdate, kProbeUpdate}) {
    Poison(kEffect, 256);
    // Life starts at 1, so an update that merely left it alone or counted it down would fail; both
    // have to write 2 back.
    Put16(kEffect + 8, 1);
    MemorySnapshot again({{kEffect - 256, 768}});
    Call(fn, {Arg32(kEffect)});
    EXPECT_EQ(Get16(kEffect + 8), 2);
    EXPECT_EQ(again.ChangesOutside({{kEffect + 8, 2}}), "");
  }
}

TEST(EffectFlash, InitAndUpdateZeroTheScaleAndAddATimedEntry) {
  Rows rows({kFlashInit, game::kFlashUpdate, game::kTimedEntry});
  for (u32 fn : {kFlashInit, game::kFlashUpdate}) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    // The recorder is created anew for each routine, so call [0] below belongs to the routine
    // being tested and not to the previous pass.
    StandIns stand_ins;
    stand_ins.Add(game::kTimedEntry, StandIns::Returns(Arg32(0xFFFFFFFF)));
    Poison(kEffect, 256);
    // Life 7 differs from the 10 that init writes. The update's allowed changes leave out +8, so
    // there the 7 must survive.
    Put16(kEffect + 8, 7);
    MemorySnapshot snap({{kEffect - 256, 768}});
    Call(fn, {Arg32(kEffect)});
    ASSERT_TRUE(CallsAre(stand_ins, {game::kTimedEntry}));
    const RecordedCall& call = stand_ins.Calls(game::kTimedEntry)[0];
    EXPECT_EQ(static_cast<u32>(call.gpr[lifted::kA0]), 3u);
    EXPECT_EQ(static_cast<u32>(call.gpr[lifted::kA1]), 0u);
    // The third argument points into the effect itself, at +128, so the callee receives an address
    // and not a copy of the data.
    EXPECT_EQ(static_cast<u32>(call.gpr[lifted::kA2]), kEffect + 128);
    EXPECT_EQ(static_cast<u32>(call.gpr[lifted::kA3]), 30u);
    EXPECT_EQ(call.fpr[0], Bits(25.0f));
    EXPECT_EQ(call.fpr[1], Bits(192.0f));
    EXPECT_EQ(call.fpr[2], Bits(160.0f));
    EXPECT_EQ(call.fpr[3], Bits(64.0f));
    EXPECT_EQ(static_cast<u32>(call.gpr[lifted::kRa]), kReturnSentinel);  // a jump, not a call
    EXPECT_EQ(Get32(kEffect + 160), 0u);
    EXPECT_EQ(Get32(kEffect + 164), 0u);
    EXPECT_EQ(Get32(kEffect + 168), 0u);
    EXPECT_EQ(Get32(kEffect + 172), Bits(1.0f));
    if (fn == kFlashInit) {
      EXPECT_EQ(Get16(kEffect + 8), 10);
      EXPECT_EQ(Get32(kEffect + 48), 0x001886E8u);
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 48, 4}, {kEffect + 160, 16}}), "");
    } else {
      // Unlike init, the update may touch neither the life nor the update address at +48; it only
      // rewrites the 16 bytes of the vector.
      EXPECT_EQ(snap.ChangesOutside({{kEffect + 160, 16}}), "");
    }
  }
}

TEST(EffectShell, GrowsByOneAndAHalfFromZOverThreeUpdates) {
  Rows rows({kShellInit, game::kShellUpdate});
  Poison(kEffect, 256);
  MemorySnapshot snap({{kEffect - 256, 768}});
  Call(kShellInit, {Arg32(kEffect)});
  EXPECT_EQ(Get16(kEffect + 8), 3);
  EXPECT_EQ(Get32(kEffect + 48), 0x001887C0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(Get32(kEffect + 160 + 4 * i), 0u);
  EXPECT_EQ(Get32(kEffect + 172), Bits(1.0f));
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 48, 4}, {kEffect + 160, 16}}), "");
  // The z value carries over from one pass to the next, starting from the 0 that init wrote, so
  // the passes depend on their order. Had x grown by itself it would read 101.5 after the first
  // pass, not 1.5.
  for (float expect : {1.5f, 3.0f, 4.5f}) {
    PutF32(kEffect + 160, 100.0f);  // x and y are lost: both follow z
    PutF32(kEffect + 164, -7.0f);
    MemorySnapshot step({{kEffect - 256, 768}});
    Call(game::kShellUpdate, {Arg32(kEffect)});
    EXPECT_EQ(Get32(kEffect + 160), Bits(expect));
    EXPECT_EQ(Get32(kEffect + 164), Bits(expect));
    EXPECT_EQ(Get32(kEffect + 168), Bits(expect));
    // The life at +8 is outside the allowed range, so the shell's update must not count it down;
    // it stays at the 3 set by init.
    EXPECT_EQ(step.ChangesOutside({{kEffect + 160, 12}}), "");
  }
}

}  // namespace
