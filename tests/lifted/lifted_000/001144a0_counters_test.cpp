// Tests of the display counters' setters of generated/guest/lifted_000/001144a0.cpp: the row of
// the current player's boost or sub-weapon block each writes, the low 16 bits of the value, and
// nothing else of the two players' blocks changed.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBoostSetTwin = 0x00117230;

TEST(HudCounterSetters, StoreTheLowHalfInTheCurrentPlayersRow) {
  GuestTable table;
  for (u32 a : {game::kSetBoost, kBoostSetTwin, game::kSetSub}) AddGameRow(table, a);
  table.Register();
  struct Case {
    u32 routine, player, row, value, at;
    u16 want;
  };
  // Addresses from the block layout: 0x1C7DB98 + 24 p + 2 row (boost), 0x1C7DBC8 + ... (sub-weapon).
  for (const Case& k :
       {Case{game::kSetBoost, 1, 3, 0x1234, 0x1C7DBB6, 0x1234}, Case{game::kSetSub, 1, 3, 0x1234, 0x1C7DBE6, 0x1234},
        Case{game::kSetBoost, 1, 3, 0x12345, 0x1C7DBB6, 0x2345}, Case{kBoostSetTwin, 0, 7, 120, 0x1C7DBA6, 120},
        Case{game::kSetSub, 0, 0, 0xFFFFFFFF, 0x1C7DBC8, 0xFFFF}}) {
    SCOPED_TRACE(k.at);
    Poison(game::kBoostRows, 96);
    Put32(game::kCurrentPlayer, k.player);
    MemorySnapshot snap({{game::kBoostRows, 96}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.row, k.value});
    CallGuest(ctx, k.routine);
    EXPECT_EQ(Get16(k.at), k.want);
    EXPECT_EQ(snap.ChangesOutside({{k.at, 2}}), "");
  }
}

}  // namespace
