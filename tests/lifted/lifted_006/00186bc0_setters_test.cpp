// Tests of the effect field setters, the stock routines and the strike mark
// (generated/guest/lifted_006/00186bc0.cpp). Expected values are worked by hand from the routines'
// steps, their edge cases included.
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

constexpr u32 kStrikeMark = 0x0018A868;
// The 256-byte record is the eighth of its row, so the 768-byte snapshots that start at kEffect -
// 256 take in a whole neighbour on each side and catch a write that strays out of the record.
constexpr u32 kEffect = 0x002D4D00 + 256 * 7;

TEST(EffectStock, KeepAliveCopiesSetLifeTwoAndEmptyRoutinesTouchNothing) {
  const std::vector<u32> keep = {0x0018A4D8, 0x0018A4E8, 0x0018A4F8, 0x0018A508,
                                 0x0018A518, 0x0018A528, 0x0018A538, 0x0018A548};
  Rows rows({0x0018A4D8, 0x0018A4E8, 0x0018A4F8, 0x0018A508, 0x0018A518, 0x0018A528, 0x0018A538, 0x0018A548,
             0x0018A558, 0x0018A560});
  for (u32 fn : keep) {
    SCOPED_TRACE(::testing::Message() << std::hex << fn);
    Poison(kEffect, 256);
    // The life starts at 1, so a routine that leaves it alone cannot pass for one that stores 2.
    Put16(kEffect + 8, 1);
    MemorySnapshot snap({{kEffect - 256, 768}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    EXPECT_EQ(CallGuest(ctx, fn, Returns::kWord).Word(), 2);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 8, 2}}), "");
    EXPECT_EQ(Get16(kEffect + 8), 2);
  }
  for (u32 fn : {0x0018A558u, 0x0018A560u}) {
    Poison(kEffect, 256);
    MemorySnapshot snap({{kEffect - 256, 768}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect), Arg32(5)});
    // The marker in v0 has to come back unchanged, which shows that the empty routines produce no
    // result as well as no write.
    ctx.gpr[lifted::kV0] = 0x1234;
    EXPECT_EQ(CallGuest(ctx, fn).v0, 0x1234u);
    EXPECT_EQ(snap.Describe(), "");
  }
}

// The new mode is (old & 0x3F) | 0x40: the top two bits are replaced by 01 and the low six are
// kept. For example 0x85 keeps 0x05 and becomes 0x45, and 0xC1 loses bit 7 and becomes 0x41.
TEST(EffectSetters, OwnerLinkRewritesModeBitsAndSkipsNull) {
  Rows rows({game::kEffectOwner});
  struct Case {
    u8 mode, expect;
  };
  for (const Case& k : std::vector<Case>{{0x85, 0x45}, {0x3F, 0x7F}, {0x00, 0x40}, {0xC1, 0x41}}) {
    Poison(kEffect, 256);
    Put8(kEffect + 12, k.mode);
    MemorySnapshot snap({{kEffect - 256, 768}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect), Arg32(0x01234530)});
    EXPECT_EQ(CallGuest(ctx, game::kEffectOwner, Returns::kWord).Word(), k.expect);
    EXPECT_EQ(Get8(kEffect + 12), k.expect);
    EXPECT_EQ(Get32(kEffect + 32), 0x01234530u);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 12, 1}, {kEffect + 32, 4}}), "");
  }
  // With a null record the routine leaves before it forms a result, so v0 still holds the caller's
  // value.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, Arg32(0x01234530)});
  ctx.gpr[lifted::kV0] = 0x77;
  EXPECT_EQ(CallGuest(ctx, game::kEffectOwner).v0, 0x77u);
}

// The byte at +40 takes the low eight bits of a1, while +43 and the result tell whether the 64-bit
// register is nonzero. The two can disagree: 0x100 and 1 << 40 both store mode 0 and still switch
// on, so a test of the stored byte or of the low word would fail here.
TEST(EffectSetters, CollisionSwitchTestsTheWholeRegister) {
  Rows rows({game::kSetContactMode});
  struct Case {
    u64 a1;
    u8 mode, on;
  };
  for (const Case& k : std::vector<Case>{{3, 3, 1}, {0, 0, 0}, {0x100, 0, 1}, {1ull << 40, 0, 1}, {0x1FF, 0xFF, 1}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.a1);
    Poison(kEffect, 256);
    MemorySnapshot snap({{kEffect - 256, 768}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect), k.a1});
    EXPECT_EQ(CallGuest(ctx, game::kSetContactMode, Returns::kWord).Word(), k.on);
    EXPECT_EQ(Get8(kEffect + 40), k.mode);
    EXPECT_EQ(Get8(kEffect + 43), k.on);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 40, 1}, {kEffect + 43, 1}}), "");
    // A null record: nothing written, the result still given.
    MemorySnapshot none({{0, 256}});
    // A fresh context keeps the registers of the first call out of this one. Offsets 40 and 43
    // from a null record would fall inside the 256 bytes watched at address 0.
    ctx = NewGuestContext();
    SetArgs(ctx, {0, k.a1});
    EXPECT_EQ(CallGuest(ctx, game::kSetContactMode, Returns::kWord).Word(), k.on);
    EXPECT_EQ(none.Describe(), "");
  }
}

// The request is taken only while bits 0 and 1 of the flags are both clear; it then sets bit 0 and
// stores the low halfword of the delay, so 0x12345 becomes 0x2345. When it is refused, +10 keeps
// its poison 0xCDCD. In every row v1 is the old flags byte and v0 is that byte with bit 0 set,
// even for 0x02, where 3 is returned but not stored.
TEST(EffectSetters, EndRequestArmsOnceOnlyOnALiveRecord) {
  Rows rows({game::kEffectEnd});
  struct Case {
    u8 flags;
    u32 delay;
    u8 flags_after;
    u16 delay_after;
    u64 v0, v1;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0x00, 30, 0x01, 30, 1, 0},       {0x00, 0, 0x01, 0, 1, 0},
      {0x02, 30, 0x02, 0xCDCD, 3, 2},   {0x01, 5, 0x01, 0xCDCD, 1, 1},
      {0xF4, 0x12345, 0xF5, 0x2345, 0xF5, 0xF4},  // flags read as an unsigned byte
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << int{k.flags});
    Poison(kEffect, 256);
    Put8(kEffect + 2, k.flags);
    MemorySnapshot snap({{kEffect - 256, 768}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect), Arg32(k.delay)});
    const GuestResult r = CallGuest(ctx, game::kEffectEnd, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_EQ(r.v1, k.v1);
    EXPECT_EQ(Get8(kEffect + 2), k.flags_after);
    EXPECT_EQ(Get16(kEffect + 10), k.delay_after);
    EXPECT_EQ(snap.ChangesOutside({{kEffect + 2, 1}, {kEffect + 10, 2}}), "");
  }
  // The first delay wins.
  Poison(kEffect, 256);
  Put8(kEffect + 2, 0);
  // The record is not reset between the two calls, so the second one finds bit 0 set and must
  // leave 30 in place.
  for (u32 delay : {30u, 5u}) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect), Arg32(delay)});
    CallGuest(ctx, game::kEffectEnd, Returns::kWordPair);
  }
  EXPECT_EQ(Get16(kEffect + 10), 30);
  // A null record: v0 and v1 as they were.
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, Arg32(9)});
  ctx.gpr[lifted::kV0] = 0x55;
  ctx.gpr[lifted::kV1] = 0x66;
  const GuestResult r = CallGuest(ctx, game::kEffectEnd);
  EXPECT_EQ(r.v0, 0x55u);
  EXPECT_EQ(r.v1, 0x66u);
}

TEST(EffectStrikeMark, MarksTheShootersMachineUnlessTheUnitTakesNoHits) {
  Rows rows({kStrikeMark});
  // The source kind must be 2 for a mark, and the source index then picks the machine. The
  // exemption counts only when the struck kind is 1 and its index is not -1; the stage and player
  // rows carry index 3 with unit 3 exempt, and are still marked, to show that the kind is looked
  // at first.
  struct Case {
    const char* name;
    i8 source_kind, source_index, struck_kind, struck_index;
    bool exempt;  // bit 55 of +112 of unit 3
    i32 marked;   // player whose machine gets bit 0 of +16, -1 = none
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"not a machine's shot", 1, 0, 0, 0, false, -1},
      {"on the stage", 2, 0, 0, 3, true, 0},
      {"unit without index", 2, 0, 1, -1, true, 0},
      {"unit that takes hits", 2, 1, 1, 3, false, 1},
      {"exempt unit", 2, 1, 1, 3, true, -1},
      {"player 2 on a machine", 2, 1, 2, 3, true, 1},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kEffect, 256);
    Put8(kEffect + 44, static_cast<u8>(k.source_kind));
    Put8(kEffect + 45, static_cast<u8>(k.source_index));
    Put8(kEffect + 46, static_cast<u8>(k.struck_kind));
    Put8(kEffect + 47, static_cast<u8>(k.struck_index));
    const u32 unit = game::kUnitRecords + 384 * 3;
    // The unit that takes hits has all bits but 55 set, so testing any other bit of the doubleword
    // would give the wrong answer.
    Put64(unit + 112, k.exempt ? (1ull << 55) : ~(1ull << 55));
    // Both words start with bit 0 clear and other bits set, so a plain store of 1 in place of an
    // OR would show.
    Put16(game::kMachine0 + 16, 0x8AAA);
    Put16(game::kMachine0 + 14560 + 16, 0x0002);  // player 2's machine at 0x2bf1d0
    MemorySnapshot snap({{kEffect, 256}, {unit, 384}, {game::kMachine0, 14560 * 2}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {Arg32(kEffect)});
    CallGuest(ctx, kStrikeMark);
    EXPECT_EQ(Get16(game::kMachine0 + 16), k.marked == 0 ? 0x8AAB : 0x8AAA);
    EXPECT_EQ(Get16(game::kOwn + 16), k.marked == 1 ? 0x0003 : 0x0002);
    EXPECT_EQ(snap.ChangesOutside({{0x002BB900, 2}, {0x002BF1E0, 2}}), "");
  }
}

}  // namespace
