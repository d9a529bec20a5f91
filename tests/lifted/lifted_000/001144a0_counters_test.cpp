// Tests of the display counters' setters of generated/guest/lifted_000/001144a0.cpp: the row of
// the current player's boost or sub-weapon block each writes, the low 16 bits of the value, and
// nothing else of the two players' blocks changed.
#include <gtest/gtest.h>

#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBoostSet = 0x001173B8, kBoostSetTwin = 0x00117230, kSubWeaponSet = 0x00117390;
constexpr u32 kCurrentPlayer = 0x440728, kBlocks = 0x1C7DB98;

TEST(HudCounterSetters, StoreTheLowHalfInTheCurrentPlayersRow) {
  GuestTable table;
  for (u32 a : {kBoostSet, kBoostSetTwin, kSubWeaponSet}) AddGameRow(table, a);
  table.Register();
  struct Case {
    u32 routine, player, row, value, at;
    u16 want;
  };
  // Addresses from the block layout: 0x1C7DB98 + 24 p + 2 row (boost), 0x1C7DBC8 + ... (sub-weapon).
  for (const Case& k : {Case{kBoostSet, 1, 3, 0x1234, 0x1C7DBB6, 0x1234}, Case{kSubWeaponSet, 1, 3, 0x1234, 0x1C7DBE6, 0x1234},
                        Case{kBoostSet, 1, 3, 0x12345, 0x1C7DBB6, 0x2345}, Case{kBoostSetTwin, 0, 7, 120, 0x1C7DBA6, 120},
                        Case{kSubWeaponSet, 0, 0, 0xFFFFFFFF, 0x1C7DBC8, 0xFFFF}}) {
    SCOPED_TRACE(k.at);
    Poison(kBlocks, 96);
    Put32(kCurrentPlayer, k.player);
    MemorySnapshot snap({{kBlocks, 96}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.row, k.value});
    CallGuest(ctx, k.routine);
    EXPECT_EQ(Get16(k.at), k.want);
    EXPECT_EQ(snap.ChangesOutside({{k.at, 2}}), "");
  }
}

}  // namespace
