// Tests of list screen 6's purchase confirmation F_00224500 and sale confirmation F_002246D0
// (generated/guest/lifted_015/00224500.cpp) at their interface: the balance, the three item
// count tables, the stored assemblies and the menu state words, byte for byte, from fixture
// records, with stand-ins for the parameter list panels' state requests and the game's own entry
// list search for category 14.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/errors.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kState = 0x01C80000, kPart = 0x01C90000, kBlock = 0x01CA0000, kData = 0x01CC0000;
// The tables lie 0x1000 apart, so one snapshot of 0x3000 bytes from kT1 takes in all three.
constexpr u32 kT1 = 0x01CD0000, kT2 = 0x01CD1000, kT3 = 0x01CD2000;

// Screen 6 showing category k with part n selected, price p, balance b.
void World(u32 k, u32 n, i32 price, i32 balance) {
  Put32(game::kListScreen6Word, kState);
  Put32(kState + 0x23B4, k);
  // With this byte at 0 a purchase makes no list panel request. A test that needs the switch on
  // has to write it after World, which clears it on each call.
  Put8(kState + 0x2418, 0);
  // The entry table holds one 4-byte pointer per category. It leads to the part record, whose word
  // at +36 is the price.
  Put32(game::kEntryTable + 4 * k, kPart);
  Put32(kPart + 36, static_cast<u32>(price));
  Put32(game::kProgress, static_cast<u32>(balance));
  Put32(game::kCursorEntry, n);
  Put32(game::kFirstFlags, kT1);
  Put32(game::kSecondFlags, kT2);
  Put32(game::kThirdFlags, kT3);
  Put32(game::kDataWord, kBlock);
  Put32(game::kDataFileWord, kData);
  // Answer 0 is the first item, the one that confirms. A test of another item overwrites this
  // after World.
  Put8(game::kAnswer, 0);
}
// Mirrors the guest layout: 64 bytes per category row, one byte per part. It returns a reference
// so that a test can both seed a table and patch its expected copy.
u8& Entry(std::vector<u8>& t, u32 row, u32 n) { return t[64 * row + n]; }

// Purchase and sale leave the same menu words behind, so their tests share this check. Two of the
// bytes checked lie in the screen record, so World must have pointed the screen word at kState
// first.
void ExpectMenuWords() {
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get8(kState + 0x241E), 1u);
  EXPECT_EQ(Get32(game::kMenuWordE4), 7u);
  EXPECT_EQ(Get32(game::kDecided), 5u);
  EXPECT_EQ(Get32(game::kSignal), 1u);
}

TEST(Purchase, DebitsThePriceAndMovesAUnitFromTable3ToTable1) {
  struct Case {
    u32 k, n;
    u8 t2_10, t2_11;
    std::vector<std::pair<u32, u8>> t1, t2, t3;  // {row, value} of entry n after the purchase
  };
  // The tables start at 2 in tables 1 and 3. Category 10 moves a unit in rows 10 and 11 together,
  // and where table 2 holds units it gives up one per row as well: row 10 of table 1 goes 2 + 1 +
  // 1 = 4 while table 2 drops 4 to 3. Category 11 touches row 11 alone and leaves table 2 as it
  // was.
  const Case cases[] = {
      {3, 5, 0, 0, {{3, 3}}, {}, {{3, 1}}},
      {10, 5, 0, 0, {{10, 3}, {11, 3}}, {}, {{10, 1}, {11, 1}}},
      {10, 5, 4, 1, {{10, 4}, {11, 4}}, {{10, 3}, {11, 0}}, {{10, 1}, {11, 1}}},
      {11, 5, 4, 1, {{11, 3}}, {}, {{11, 1}}},
  };
  for (const Case& k : cases) {
    Rows rows({game::kBuyAnswer});
    StandIns s;
    s.Add(game::kCloseRequest);
    s.Add(game::kListPanel21CA9D0);
    World(k.k, k.n, 1500, 4000);
    std::vector<u8> t1(0x400, 2), t2(0x400, 0), t3(0x400, 2);
    Entry(t2, 10, k.n) = k.t2_10;
    Entry(t2, 11, k.n) = k.t2_11;
    PutBytes(kT1, t1);
    PutBytes(kT2, t2);
    PutBytes(kT3, t3);
    Call(game::kBuyAnswer, {0x00421970});
    EXPECT_EQ(static_cast<i32>(Get32(game::kProgress)), 2500);
    // The guest already has its input, so the vectors can now become the expected result. Patching
    // just the listed entries and comparing the full 0x400 bytes also catches a write to a wrong
    // row or part.
    for (auto [row, v] : k.t1) Entry(t1, row, k.n) = v;
    for (auto [row, v] : k.t2) Entry(t2, row, k.n) = v;
    for (auto [row, v] : k.t3) Entry(t3, row, k.n) = v;
    EXPECT_EQ(GetBytes(kT1, 0x400), t1) << k.k;
    EXPECT_EQ(GetBytes(kT2, 0x400), t2) << k.k;
    EXPECT_EQ(GetBytes(kT3, 0x400), t3) << k.k;
    EXPECT_TRUE(s.Order().empty());
    ExpectMenuWords();
  }
}

TEST(Purchase, WithTheSwitchSetRequestsBothListPanelsAndWrapsUnchecked) {
  Rows rows({game::kBuyAnswer});
  StandIns s;
  s.Add(game::kCloseRequest);
  s.Add(game::kListPanel21CA9D0);
  // The price of 10 exceeds the balance of 5 and the tables are left at zero, so the debit gives
  // -5 and table 3 wraps from 0 to 0xFF. The routine refuses neither.
  World(4, 0, 10, 5);
  Put8(kState + 0x2418, 1);
  Call(game::kBuyAnswer);
  EXPECT_EQ(static_cast<i32>(Get32(game::kProgress)), -5);
  EXPECT_EQ(Get8(kT3 + 4 * 64), 0xFFu);
  EXPECT_EQ(Get8(kT1 + 4 * 64), 1u);
  ASSERT_TRUE(CallsAre(s, {game::kCloseRequest, game::kListPanel21CA9D0}));
  // A MIPS call returns 8 bytes past itself, after its delay slot, so these return addresses place
  // the two calls at +8 and +16 of the routine.
  EXPECT_EQ(s.Calls(game::kCloseRequest)[0].Ra(), game::kBuyAnswer + 16);
  EXPECT_EQ(s.Calls(game::kListPanel21CA9D0)[0].Ra(), game::kBuyAnswer + 24);
}

TEST(Confirmations, AnyItemButTheFirstChangesNothing) {
  for (u32 fn : {game::kBuyAnswer, game::kSellAnswer}) {
    Rows rows({fn});
    StandIns s;
    s.Strict({fn});
    World(10, 5, 100, 1000);
    // Must follow World, which sets the answer back to 0.
    Put8(game::kAnswer, 1);
    const MemorySnapshot before({{0x003B8000, 0x1000}, {0x003F8000, 0x1000}, {kState, 0x2430},
                                 {kT1, 0x3000}, {kBlock, 0xB000}});
    Call(fn, {1});
    EXPECT_EQ(before.Describe(), "");
    EXPECT_TRUE(s.Order().empty());
  }
}

TEST(Sale, CreditsThePriceCappedAt9999999) {
  struct Case {
    i32 balance, price, after;
  };
  // 9995000 + 10000 and 9990000 + 10000 both pass the limit and are cut to 9999999. 9989999 +
  // 10000 lands on it exactly, and a price of 0 at the limit changes nothing.
  const Case cases[] = {{9995000, 10000, 9999999}, {9990000, 10000, 9999999}, {9989999, 10000, 9999999},
                        {5000, 1200, 6200}, {9999999, 0, 9999999}};
  for (const Case& k : cases) {
    Rows rows({game::kSellAnswer});
    World(3, 1, k.price, k.balance);
    Call(game::kSellAnswer, {0x00421970});
    EXPECT_EQ(static_cast<i32>(Get32(game::kProgress)), k.after) << k.balance << " + " << k.price;
    ExpectMenuWords();
  }
}

TEST(Sale, MovesAUnitBackToTable3FromTable1OrElseTable2) {
  struct Case {
    u32 k;
    u8 t1, t2, t3, t1_after, t2_after, t3_after;
    size_t changed;  // bytes changed over the three tables
  };
  // Table 1 is lowered first, and table 2 only when table 1 holds none. With both at 0 neither is
  // lowered, yet table 3 still rises from 1 to 2. Table 3 wraps from 255 to 0, and category 10
  // does the move in two rows, hence 4 changes.
  const Case cases[] = {
      {3, 2, 3, 255, 1, 3, 0, 2}, {3, 0, 3, 1, 0, 2, 2, 2}, {3, 0, 0, 1, 0, 0, 2, 1}, {10, 1, 1, 0, 0, 1, 1, 4}};
  for (const Case& k : cases) {
    Rows rows({game::kSellAnswer});
    World(k.k, 7, 0, 0);
    // Row 11 is seeded for the other categories too, so that the check further down can show a
    // category 3 sale leaves it alone.
    for (u32 row : {k.k, 11u}) {
      Put8(kT1 + 64 * row + 7, k.t1);
      Put8(kT2 + 64 * row + 7, k.t2);
      Put8(kT3 + 64 * row + 7, k.t3);
    }
    const MemorySnapshot before({{kT1, 0x3000}});
    Call(game::kSellAnswer);
    for (u32 row : k.k == 10 ? std::vector<u32>{10, 11} : std::vector<u32>{k.k}) {
      EXPECT_EQ(Get8(kT1 + 64 * row + 7), k.t1_after) << k.k << " row " << row;
      EXPECT_EQ(Get8(kT2 + 64 * row + 7), k.t2_after);
      EXPECT_EQ(Get8(kT3 + 64 * row + 7), k.t3_after);
    }
    if (k.k != 10) {
      EXPECT_EQ(Get8(kT3 + 64 * 11 + 7), k.t3);
    }
    EXPECT_EQ(before.Changes().size(), k.changed) << before.Describe();
  }
}

// The assemblies' part lists: word c of assembly i.
u32 Slot(u32 i, u32 c) { return kBlock + 0x8000 + 60 * i + 4 * c; }
// An assembly is 15 words: slots 0 to 13 hold part numbers, and word 14, at +56, holds the bit
// mask used by category 14.
void Fit(u32 i, u32 c, u32 n) { Put32(Slot(i, c), n); }

TEST(Sale, TakesAnOrdinaryPartOutOfEveryAssemblyThatHoldsIt) {
  Rows rows({game::kSellAnswer});
  World(2, 6, 0, 0);
  for (u32 i = 0; i < 3; ++i) {
    // The filler values 20 to 33 differ from slot to slot and from part 6, so a slot cleared by
    // mistake shows up and assembly 1 has no match.
    for (u32 c = 0; c < 14; ++c) Fit(i, c, 20 + c);
  }
  Fit(0, 2, 6);
  Fit(2, 2, 6);
  const MemorySnapshot before({{kBlock + 0x8000, 180}});
  Call(game::kSellAnswer);
  for (u32 i : {0u, 2u}) {
    for (u32 c : {2u, 13u, 9u, 12u}) EXPECT_EQ(Get32(Slot(i, c)), 0xFFFFFFFFu) << i << " " << c;
  }
  // Changes are counted as runs of adjacent bytes, so slots 12 and 13 form one run and each of the
  // two assemblies gives three.
  EXPECT_EQ(before.Changes().size(), 2u * 3u) << before.Describe();  // slot 2, then 9, then 12-13
  EXPECT_EQ(Get32(Slot(1, 2)), 22u);
  EXPECT_EQ(Get32(Slot(1, 13)), 33u);
}

// Selling category 10 lowers rows 10 and 11 of table 1 before the slots are judged. With part 5 in
// both slots and a count of 2, one unit is left, which cannot fill both, so slot 10 is emptied and
// slot 11 keeps it.
TEST(Sale, Category10ClearsThePairedSlotsByTheRulesOfTheCounts) {
  struct Case {
    u32 n, slot10, slot11;
    u8 t1_10, t1_11;  // table 1 before the sale (it is lowered by one when not 0)
    u32 after10, after11;
    bool flags_cleared;
  };
  const u32 kNone = 0xFFFFFFFF;
  // clang-format off
  const Case cases[] = {
      {30, 30, 3, 5, 5, kNone, kNone, true},   // part above 24: both slots and the flags
      {5, 5, 5, 2, 2, kNone, 5, false},        // in both slots with count 1 left: slot 10 cleared
      {5, 5, 9, 1, 1, kNone, 9, false},        // count 0 after the move: slot 10 cleared
      {5, 3, 5, 1, 1, 3, kNone, false},        // only in slot 11, its count 0 after the move
      {5, 3, 5, 1, 3, 3, 5, false},            // only in slot 11, count 2 left
      {5, 5, 3, 3, 3, 5, 3, false},            // in slot 10 with count 2 left and not in slot 11
  };
  // clang-format on
  for (const Case& k : cases) {
    Rows rows({game::kSellAnswer});
    World(10, k.n, 0, 0);
    // 640 and 704 are rows 10 and 11 at 64 bytes each.
    Put8(kT1 + 640 + k.n, k.t1_10);
    Put8(kT1 + 704 + k.n, k.t1_11);
    Fit(1, 10, k.slot10);
    Fit(1, 11, k.slot11);
    // Assemblies 0 and 2 hold parts that no case sells, so they have to come through unchanged.
    Fit(0, 10, 40);
    Fit(0, 11, 41);
    Fit(2, 10, 40);
    Fit(2, 11, 41);
    Put8(kBlock + 0x8B50, 7);
    Put8(kBlock + 0x8BF0, 8);
    Call(game::kSellAnswer);
    EXPECT_EQ(Get32(Slot(1, 10)), k.after10) << k.n << " " << k.slot10 << " " << k.slot11;
    EXPECT_EQ(Get32(Slot(1, 11)), k.after11) << k.n << " " << k.slot10 << " " << k.slot11;
    EXPECT_EQ(Get8(kBlock + 0x8B50), k.flags_cleared ? 0u : 7u);
    EXPECT_EQ(Get8(kBlock + 0x8BF0), k.flags_cleared ? 0u : 8u);
    EXPECT_EQ(Get32(Slot(0, 10)), 40u);
    EXPECT_EQ(Get32(Slot(2, 11)), 41u);
  }
}

TEST(Sale, Category14ClearsTheBitAndLowersTheCountOfEachAssemblyFittedWithIt) {
  Rows rows({game::kSellAnswer, game::kFindEntry});
  World(14, 33, 0, 0);
  // The part's entry list: types 1, 3, then the end; entry 1 (type 3) at +128 + 0x40.
  PutBytes(kData + 6, {1, 3, 0xFF});
  Put32(kData + 52 + 4, 0x40);
  // This 9 is what the sale takes off the count of each assembly that has the part.
  Put8(kData + 128 + 0x40, 9);
  // Part 33 shows as bit 1 of the mask. Assemblies 0 and 2 have it and assembly 1 does not; the
  // other bits set here must survive.
  Put32(kBlock + 0x8000 + 56, 0x00000002 | 0x100);
  Put32(kBlock + 0x8000 + 60 + 56, 0x00000100);
  Put32(kBlock + 0x8000 + 120 + 56, 0x80000002);
  // One 16-bit count per assembly. 20 - 9 = 11 for the first, the second stays at 20, and 5 - 9 =
  // -4 is stored as 0xFFFC, with no stop at zero.
  Put16(kBlock + 0xA374, 20);
  Put16(kBlock + 0xA376, 20);
  Put16(kBlock + 0xA378, 5);
  Call(game::kSellAnswer);
  EXPECT_EQ(Get32(kBlock + 0x8000 + 56), 0x100u);
  EXPECT_EQ(Get32(kBlock + 0x8000 + 60 + 56), 0x100u);
  EXPECT_EQ(Get32(kBlock + 0x8000 + 120 + 56), 0x80000000u);
  EXPECT_EQ(Get16(kBlock + 0xA374), 11u);
  EXPECT_EQ(Get16(kBlock + 0xA376), 20u);
  EXPECT_EQ(Get16(kBlock + 0xA378), 0xFFFCu);
  ExpectMenuWords();
}

TEST(Sale, ACategory14PartWithoutAType3EntryStops) {
  Rows rows({game::kSellAnswer, game::kFindEntry});
  World(14, 1, 0, 0);
  PutBytes(kData + 6, {1, 2, 0xFF});
  // The range runs to kBlock + 0xA480, so it covers the masks and the three counts as well as the
  // slots.
  const MemorySnapshot assemblies({{kBlock + 0x8000, 0x2480}});
  EXPECT_THROW(Call(game::kSellAnswer), zo2zori::Unimplemented);
  EXPECT_EQ(assemblies.Describe(), "") << "the stop comes before the stored assemblies change";
}

}  // namespace
