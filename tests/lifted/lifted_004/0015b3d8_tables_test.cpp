// Tests of the bulk removal of one kind of 3D object and the effect table reset
// (generated/guest/lifted_004/0015b3d8.cpp): exactly the fields named freed and nothing else, the
// in-use byte tested first, and the reset with the game's own word-clear routine and with its
// calls recorded.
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

constexpr u32 kRemove = 0x0015BD18, kReset = 0x0015BD58;

TEST(ObjectKindRemoval, FreesEveryLiveObjectOfTheIdAndNothingElse) {
  GuestTable table;
  AddGameRow(table, kRemove);
  table.Register();
  Poison(game::kSceneObjects, 512 * 256, 0x5A);
  struct Obj {
    u32 index;
    // Tested for non-zero, not for 1: the record at index 3 holds 0x80 and is still freed.
    u8 in_use;
    u16 id;
    u32 state;
  } objects[] = {
      {0, 1, 7, 1}, {3, 0x80, 7, 2},  // live, one already released
      {4, 0, 7, 1},                   // free with a stale id
      {5, 1, 8, 1}, {511, 1, 7, 1},
  };
  for (const Obj& o : objects) {
    const u32 r = game::kSceneObjects + 256 * o.index;
    Put8(r, o.in_use);
    Put16(r + 2, o.id);
    Put32(r + 4, o.state);
  }
  for (u32 i = 0; i < 512; ++i) {
    bool listed = false;
    for (const Obj& o : objects) listed = listed || o.index == i;
    if (!listed) Put8(game::kSceneObjects + 256 * i, 0);  // the rest free
  }
  // The id is matched against the whole register: 0x10007 has 7 in its low half and frees nothing.
  // Id 7 has to come last, as it empties records that are not laid again between cases.
  const struct {
    u64 a0;
    std::vector<u32> freed;
  } cases[] = {{0x10007, {}}, {0xFFFFFFFFFFFF0007ull, {}}, {9, {}}, {7, {0, 3, 511}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.a0);
    MemorySnapshot snapshot({{game::kSceneObjects, 512 * 256}});
    Context ctx = NewGuestContext();
    ctx.gpr[lifted::kA0] = k.a0;
    CallGuest(ctx, kRemove);
    for (u32 i : k.freed) {
      const u32 r = game::kSceneObjects + 256 * i;
      EXPECT_EQ(Get8(r), 0u);
      EXPECT_EQ(Get32(r + 4), 0u);
      EXPECT_EQ(Get16(r + 2), 7u) << "the id stays";
    }
    if (k.freed.empty()) {
      EXPECT_EQ(snapshot.Describe(), "");
    } else {
      // Bytes 0 to 7 of a record take in the in-use byte, the id and the state word, so the id,
      // which lies inside the allowed range, has its own check above.
      EXPECT_EQ(snapshot.ChangesOutside({{game::kSceneObjects, 8},
                                         {game::kSceneObjects + 3 * 256, 8},
                                         {game::kSceneObjects + 511 * 256, 8}}),
                "");
      EXPECT_EQ(Get8(game::kSceneObjects + 4 * 256), 0u);
      EXPECT_EQ(Get32(game::kSceneObjects + 4 * 256 + 4), 1u) << "a free record is left alone";
    }
  }
}

TEST(EffectTableReset, ClearsTheTableTheBlocksAndTheWordWithTheGamesClear) {
  UseGameFunctions();
  Poison(game::kEffects, 512 * 256, 0xEE);
  // The poison reaches 16 bytes past either end of the blocks at 0x00324D00 to 0x00324D3F, so an
  // overrun shows in the words at 0x00324CFC and 0x00324D40.
  Poison(0x00324CF0, 0x60, 0xEE);
  Put32(0x0044064C, 0x12345678);
  Put32(0x00440648, 0xAAAAAAAA);
  Context ctx = NewGuestContext();
  CallGuest(ctx, kReset);
  bool all_zero = true;
  for (u32 a = game::kEffects; a < game::kEffects + 512 * 256; a += 4) all_zero = all_zero && Get32(a) == 0;
  EXPECT_TRUE(all_zero);
  for (u32 a = 0x00324D00; a < 0x00324D40; a += 4) EXPECT_EQ(Get32(a), 0u) << std::hex << a;
  EXPECT_EQ(Get32(0x00324CFC), 0xEEEEEEEEu);
  EXPECT_EQ(Get32(0x00324D40), 0xEEEEEEEEu);
  EXPECT_EQ(Get32(0x0044064C), 0u);
  EXPECT_EQ(Get32(0x00440648), 0xAAAAAAAAu);
}

TEST(EffectTableReset, CallsTheClear514TimesInOrder) {
  GuestTable table;
  AddGameRow(table, kReset);
  table.Register();
  StandIns s;
  s.Add(game::kZeroWords);
  Put32(0x0044064C, 5);
  Context ctx = NewGuestContext();
  CallGuest(ctx, kReset);
  const auto& calls = s.Calls(game::kZeroWords);
  ASSERT_EQ(calls.size(), 514u);
  // The recorded calls do not cover this address, so the routine stores this zero itself.
  EXPECT_EQ(Get32(0x0044064C), 0u);
  for (u32 i = 0; i < 512; ++i) {
    ASSERT_EQ(calls[i].Arg(0), Arg32(game::kEffects + 256 * i)) << i;
    ASSERT_EQ(calls[i].Arg(1), 64u);
    // One return address for the 512 calls: they come from a single call site in a loop.
    ASSERT_EQ(calls[i].Ra(), 0x15BD68u);
  }
  EXPECT_EQ(calls[512].Arg(0), Arg32(0x00324D00));
  EXPECT_EQ(calls[512].Arg(1), 8u);
  EXPECT_EQ(calls[513].Arg(0), Arg32(0x00324D20));
  EXPECT_EQ(calls[513].Arg(1), 8u);
  EXPECT_EQ(calls[0].Sp(), kTestSp - 32);
}

}  // namespace
