// Tests of the two-frame routines, the flipbook flash and the empty routine
// (generated/guest/lifted_006/00186bc0.cpp), the doubled scale through the game's own vector scale.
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

// Runs guest routines on one effect record and checks both the fields they write and the bytes
// they must leave alone. Each test poisons the 256-byte record, seeds any inputs, takes a
// snapshot, passes the record address as the first argument and then compares memory. The
// snapshots start one record early and span three, so a stray write into either neighbour also
// shows. Record 3 is used because it has a neighbour on both sides.
constexpr u32 kDoubled = 0x00189300, kTwoFrame = 0x00189730, kFlipInit = 0x001899E8;
constexpr u32 kEmpty = 0x00189A28;
constexpr u32 kEffect = 0x002D4D00 + 256 * 3;

TEST(EffectTwoFrame, LifeTwoWhateverItHeld) {
  Rows rows({kTwoFrame});
  for (u16 life : {0, 1, 2, 500}) {
    Poison(kEffect, 256);
    Put16(kEffect + 8, life);
    // The snapshot has to follow Poison and Put16, otherwise the seeded bytes would themselves
    // count as changes. With life 2 the store alters nothing, so the returned word is the check
    // that still tells something.
    MemorySnapshot snap({{kEffect - 256, 768}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    EXPECT_EQ(CallGuest(ctx, kTwoFrame, Returns::kWord).Word(), 2);
    EXPECT_EQ(Get16(kEffect + 8), 2);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}}), "");
  }
}

TEST(EffectTwoFrame, DoubledScaleJumpsIntoTheVectorScale) {
  // Stand-in: the jump's registers, and ra as the caller gave it.
  Rows rows({kDoubled, game::kScale});
  {
    StandIns stand_ins;
    stand_ins.Add(game::kScale);
    Poison(kEffect, 256);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    CallGuest(ctx, kDoubled);
    // This must be an ASSERT, because Calls(...)[0] below needs a recorded call.
    ASSERT_TRUE(CallsAre(stand_ins, {game::kScale}));
    const RecordedCall& call = stand_ins.Calls(game::kScale)[0];
    // Both pointer arguments are the vector at +160, so the scale works in place.
    EXPECT_EQ(static_cast<u32>(call.gpr[lifted::kA0]), kEffect + 160);
    EXPECT_EQ(static_cast<u32>(call.gpr[lifted::kA1]), kEffect + 160);
    EXPECT_EQ(call.fpr[0], Bits(2.0f));
    EXPECT_EQ(static_cast<u32>(call.gpr[lifted::kRa]), kReturnSentinel);
    EXPECT_EQ(Get16(kEffect + 8), 2);  // life written before the jump
  }
}

TEST(EffectTwoFrame, DoubledScaleChainedWithTheVectorScale) {
  // (1, 2, 3, 1) becomes (2, 4, 6, 1).
  Rows rows({kDoubled, game::kScale});
  Poison(kEffect, 256);
  Put16(kEffect + 8, 9);
  for (u32 i = 0; i < 4; ++i) PutF32(kEffect + 160 + 4 * i, std::vector<float>{1, 2, 3, 1}[i]);
  MemorySnapshot snap({{kEffect - 256, 768}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kEffect)});
  CallGuest(ctx, kDoubled);
  EXPECT_EQ(Get16(kEffect + 8), 2);
  EXPECT_EQ(Get32(kEffect + 160), Bits(2.0f));
  EXPECT_EQ(Get32(kEffect + 164), Bits(4.0f));
  EXPECT_EQ(Get32(kEffect + 168), Bits(6.0f));
  EXPECT_EQ(Get32(kEffect + 172), Bits(1.0f));
  // Only 12 bytes are allowed at +160. The fourth float at +172 lies outside them, so scaling it
  // would fail here as well.
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 160, 12}}), "");
}

TEST(EffectFlipbook, InitSetsLifeAndUpdateOnly) {
  Rows rows({kFlipInit});
  Poison(kEffect, 256);
  MemorySnapshot snap({{kEffect - 256, 768}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kEffect)});
  CallGuest(ctx, kFlipInit);
  EXPECT_EQ(Get16(kEffect + 8), 2);
  EXPECT_EQ(Get32(kEffect + 48), 0x00189A00u);
  EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}, {kEffect + 48, 4}}), "");
}

TEST(EffectFlipbook, UpdatePicksTheModelByTheFrameCounter) {
  Rows rows({game::kFlipbookUpdate});
  // Counter 15 gives 15 AND 7 = 7, and 0x2F9680 + 7 * 384 = 0x2FA100. Counter 16 wraps to entry 0,
  // and 0xFFFFFFF9 gives entry 1, 0x2F9800, which shows that a counter with its top bit set still
  // yields a small index.
  struct Case {
    u32 counter, model;
  };
  // 0x2F9680 + 384 * (counter AND 7).
  for (const Case& k : std::vector<Case>{{15, 0x2FA100}, {16, 0x2F9680}, {16, 0x2F9680}, {0xFFFFFFF9, 0x2F9800}}) {
    Poison(kEffect, 256);
    Put32(game::kFrameCounter, k.counter);
    // The counter is in the snapshot but not among the allowed changes, so the update may read it
    // and must not advance it.
    MemorySnapshot snap({{kEffect - 256, 768}, {game::kFrameCounter, 4}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    CallGuest(ctx, game::kFlipbookUpdate);
    EXPECT_EQ(Get32(kEffect + 4), k.model);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 4, 4}}), "");
  }
}

TEST(EffectEmpty, ReturnsAtOnce) {
  Rows rows({kEmpty});
  Poison(kEffect, 256);
  MemorySnapshot snap({{kEffect - 256, 768}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {Arg32(kEffect)});
  // A value planted in the return register has to survive, which shows the routine leaves v0 alone
  // as well as memory.
  ctx.gpr[lifted::kV0] = 0x99;
  EXPECT_EQ(CallGuest(ctx, kEmpty).v0, 0x99u);
  EXPECT_EQ(snap.Describe(), "");
}

}  // namespace
