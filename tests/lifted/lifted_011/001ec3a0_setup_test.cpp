// Tests of four of the menu set-up initialisers (generated/guest/lifted_011/001ec3a0.cpp) on
// poisoned player records, with the real number-record lookup over a small number table.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

const std::vector<u32> kDefaultEntry = {0, 1, 1, 0, 0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 20, 0, 0, 0};

// Number records: value 1000 + n, key 7 except record 5 (key 0): group 0 starts at record 5.
void LayNumbers() {
  // Values rise by one per record, so each copied word names the record it came from: 1005 can
  // only be record 5.
  for (u32 n = 0; n < 200; ++n) PutWords(game::kNumbers + 16 * n, {1000 + n, n == 5 ? 0u : 7u, 0, 0});
}

std::vector<u32> ExpectedSlot() {
  std::vector<u32> v;
  for (u32 n = 0; n < 15; ++n) v.push_back(1005 + n);
  return v;
}

TEST(MenuSetUp, TriplesOfBothRecordsComeFromGroupZeroOfTheNumberTable) {
  Rows rows({game::kNumberTables, game::kFindNumber});
  LayNumbers();
  // None of the bytes expected later is 0xCC, so a byte the call writes as expected shows up as a
  // change. The length of 2 * 42112 spans both records, which lie next to each other.
  Poison(game::kMenuDataBlock0, 2 * 42112, 0xCC);
  const MemorySnapshot before({{game::kMenuDataBlock0, 2 * 42112}});
  Call(game::kNumberTables);
  std::vector<std::pair<u32, u32>> allowed;
  for (u32 r : {game::kMenuDataBlock0, game::kMenuDataBlock1})
    for (u32 g = 0; g < 3; ++g)
      for (u32 q = 0; q < 4; ++q) {
        // Three groups 768 bytes apart, each with four slots 64 bytes apart. For group 1, slot 2
        // the offset is 0x8DE0 + 768 + 128 = 0x9160.
        const u32 at = r + 0x8DE0 + 768 * g + 64 * q;
        EXPECT_EQ(GetWords(at, 15), ExpectedSlot()) << r << " " << g << " " << q;
        allowed.push_back({at, 60});
      }
  std::vector<MemorySnapshot::Change> changes = before.Changes();
  for (const auto& ch : changes) {
    bool inside = false;
    // A change has to lie wholly within one slot's 60 bytes, so both of its ends are compared. A
    // run that reached the slot's sixteenth word would end past a.first + 60 and fail.
    for (const auto& a : allowed) inside |= ch.address >= a.first && ch.address + ch.after.size() <= a.first + a.second;
    EXPECT_TRUE(inside) << "change at " << ch.address;
  }
}

TEST(MenuSetUp, ResetOfTheCurrentRecordWritesBothSetsAndTheDefaults) {
  Rows rows({game::kResetMachines, game::kFindNumber});
  LayNumbers();
  Poison(game::kMenuDataBlock0, 2 * 42112, 0xCC);
  // The record to reset is found through this word. Pointing it at the second record lets the last
  // checks show that the first one keeps its poison.
  Put32(game::kDataWord, game::kMenuDataBlock1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0x1234});
  CallGuest(ctx, game::kResetMachines);
  for (u32 e = 0; e < 3; ++e) EXPECT_EQ(GetWords(game::kMenuDataBlock1 + 0x8000 + 60 * e, 15), kDefaultEntry);
  for (u32 g = 0; g < 3; ++g)
    for (u32 q = 0; q < 4; ++q) {
      const u32 at = game::kMenuDataBlock1 + 0x8DE0 + 768 * g + 64 * q;
      EXPECT_EQ(GetWords(at, 15), ExpectedSlot());
      // The second set lies 0x200 after the first within the same 768-byte group. The first set's
      // slots fill 0x000 to 0x0FF and these fill 0x200 to 0x2FF; the gap between them must keep
      // its poison.
      EXPECT_EQ(GetWords(at + 0x200, 15), ExpectedSlot());
      EXPECT_EQ(Get32(at + 60), 0xCCCCCCCCu);
    }
  EXPECT_EQ(Get32(game::kMenuDataBlock1 + 0x8DE0 + 0x100), 0xCCCCCCCCu);
  EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0x8000), 0xCCCCCCCCu);
  EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0x8DE0), 0xCCCCCCCCu);
}

TEST(MenuSetUp, DefaultsAndClearsOfBothRecords) {
  Rows rows({game::kTables});
  Poison(game::kMenuDataBlock0, 2 * 42112, 0xCC);
  Poison(game::kProgress, 2 * 656, 0xCC);
  const MemorySnapshot before({{game::kMenuDataBlock0, 2 * 42112}, {game::kProgress, 2 * 656}});
  Call(game::kTables);
  for (u32 p = 0; p < 2; ++p) {
    const u32 r = game::kMenuDataBlock0 + 42112 * p, part = 0x003B8C80 + 656 * p;
    for (u32 e = 0; e < 3; ++e) EXPECT_EQ(GetWords(r + 0x8000 + 60 * e, 15), kDefaultEntry);
    EXPECT_EQ(GetBytes(r + 0xA374, 6), std::vector<u8>(6, 0));
    EXPECT_EQ(GetBytes(r + 0xA3AA, 144), std::vector<u8>(144, 0));
    // 0xA3AA + 144 = 0xA43A, so this byte directly follows the cleared block. The list of allowed
    // changes therefore gives 145 bytes there.
    EXPECT_EQ(Get8(r + 0xA43A), 0);
    EXPECT_EQ(GetBytes(part + 0x5D, 3), std::vector<u8>(3, 0));
  }
  EXPECT_EQ(before.ChangesOutside({{game::kMenuDataBlock0 + 0x8000, 180},
                                   {game::kMenuDataBlock0 + 0xA374, 6},
                                   {game::kMenuDataBlock0 + 0xA3AA, 145},
                                   {game::kMenuDataBlock1 + 0x8000, 180},
                                   {game::kMenuDataBlock1 + 0xA374, 6},
                                   {game::kMenuDataBlock1 + 0xA3AA, 145},
                                   {game::kProgress + 0x5D, 3},
                                   {game::kProgress + 656 + 0x5D, 3}}),
            "");
}

TEST(MenuSetUp, CurrentEntryResetSetsTheStateBytes) {
  Rows rows({game::kFirst});
  // A zero written over a zero would not show, hence the poison here and the two non-zero bytes
  // below.
  Poison(game::kSecondChain3F8940, 0x20, 0xCC);
  Put8(game::kSlotByte, 2);
  Put8(game::kAssemblySelection, 1);
  const MemorySnapshot before({{0x003F8940, 0x20}, {0x00414340, 0x10}, {0x0041E7C0, 0x10}});
  Call(game::kFirst);
  EXPECT_EQ(Get8(game::kSlotByte), 0);
  EXPECT_EQ(Get8(game::kAssemblySelection), 0);
  EXPECT_EQ(Get8(game::kKeptB), 2);
  EXPECT_EQ(Get8(game::kKeptA), 0);
  EXPECT_EQ(Get16(game::kSavedPicture), 0);
  EXPECT_EQ(before.ChangesOutside({{0x0041434A, 1},
                                   {game::kAssemblySelection, 1},
                                   {game::kKeptB, 1},
                                   {game::kKeptA, 1},
                                   {game::kSavedPicture, 2}}),
            "");
}

}  // namespace

namespace {

TEST(MenuSetUp, CurrentDataWordsAndPointerListsOfBothRecords) {
  Rows rows({game::kEverySetUp});
  // Record 0 addresses of the fourteen value tables, as the game lays them out.
  const u32 tables0[] = {0x412360, 0x412400, 0x4124B0, 0x412570, 0x412640, 0x4126D0, 0x4127A0,
                         0x412830, 0x4128C0, 0x412950, 0x4129E0, 0x412A80, 0x412B20, 0x412BB0};
  for (i8 b : {i8{2}, i8{-1}}) {
    SCOPED_TRACE(static_cast<int>(b));
    // Poisoned anew for each slot byte, or the second turn could pass on what the first had
    // written.
    Poison(game::kMenuDataBlock0, 2 * 42112, 0xCC);
    Put8(game::kSlotByte, static_cast<u8>(b));
    Call(game::kEverySetUp);
    EXPECT_EQ(Get32(0x00440BFC), 0x003B8C80u);
    EXPECT_EQ(Get32(game::kDataWord), game::kMenuDataBlock0);
    // The slot byte is taken as signed: for -1 the product -60 wraps as u32, and the sum lies 60
    // bytes below kSlotParts. Read as unsigned, 255 would give 15300 bytes above it.
    EXPECT_EQ(Get32(game::kPartListWord), game::kSlotParts + static_cast<u32>(60 * b));
    for (u32 p = 0; p < 2; ++p) {
      const u32 r = game::kMenuDataBlock0 + 42112 * p;
      EXPECT_EQ(GetWords(r + 0xA2F0, 30), std::vector<u32>(30, 0));
      // Only the first word of each 80-byte step is cleared. Seven steps end at 0x8100 + 560 =
      // 0x8330, where the next four begin, so the two loops cover eleven steps in a row.
      for (u32 i = 0; i < 7; ++i) EXPECT_EQ(Get32(r + 0x8100 + 80 * i), 0u);
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(Get32(r + 0x8330 + 80 * i), 0u);
      EXPECT_EQ(Get32(r + 0x8100 + 4), 0xCCCCCCCCu);
      // The list in each record points at that record's own tables, so the second record's
      // pointers are all 42112 higher: its first is 0x412360 + 0xA480 = 0x41C7E0.
      for (u32 s = 0; s < 14; ++s) EXPECT_EQ(Get32(r + 0xA43C + 4 * s), tables0[s] + 42112 * p) << s;
    }
    EXPECT_EQ(Get32(game::kMenuDataBlock0 + 0xA43C + 56), 0xCCCCCCCCu);
  }
}

}  // namespace

namespace {

TEST(MenuSetUp, ItemFlagTablesStartingState) {
  Rows rows({game::kItemFlags});
  // Category sizes: 64 for category 0, 0 for 1, 40 for 10 and 11, 30 elsewhere.
  for (u32 j = 0; j < 15; ++j)
    Put32(game::kCategorySizes + 4 * j, j == 0 ? 64 : j == 1 ? 0 : (j == 10 || j == 11) ? 40 : 30);
  for (u32 p : {0u, 1u}) {
    SCOPED_TRACE(p);
    Poison(game::kMenuDataBlock0, 2 * 42112, 0xCC);
    const u32 r = game::kMenuDataBlock0 + 42112 * p, other = game::kMenuDataBlock0 + 42112 * (1 - p);
    // The tables start 0x400 apart, but only 15 * 64 = 960 bytes of each are written: one row of
    // 64 bytes per category.
    const u32 first = r + 0x96E0, second = r + 0x9AE0, third = r + 0x9EE0;
    const MemorySnapshot before({{game::kMenuDataBlock0, 2 * 42112}});
    Call(game::kItemFlags, {p});
    auto at = [](u32 table, u32 j, u32 h) { return Get8(table + 64 * j + h); };
    EXPECT_EQ(GetBytes(second, 960), std::vector<u8>(960, 0)) << "the second table all zero";
    u32 ones = 0;
    // The sum also catches bytes that were never written: a single one of leftover poison would
    // add 204.
    for (u8 b : GetBytes(first, 960)) ones += b;
    EXPECT_EQ(ones, 14u) << "the first table holds 1 only at the fourteen fixed entries";
    // Category 0 (size 64): every third entry set but the fixed 0 and 1.
    EXPECT_EQ(at(third, 0, 0), 0);
    EXPECT_EQ(at(third, 0, 1), 0);
    EXPECT_EQ(at(third, 0, 63), 1);
    EXPECT_EQ(at(first, 0, 0), 1);
    // Category 1 (size 0): all cleared, the first table's fixed entry 1.
    EXPECT_EQ(GetBytes(third + 64, 64), std::vector<u8>(64, 0));
    EXPECT_EQ(at(first, 1, 1), 1);
    // Categories 10 and 11: items below 25 count 2, the fixed ones 0 or 1.
    for (u32 j : {10u, 11u}) {
      EXPECT_EQ(at(third, j, 24), 2);
      EXPECT_EQ(at(third, j, 25), 1);
      EXPECT_EQ(at(third, j, 0), 1);
      EXPECT_EQ(at(third, j, 20), 1);
      // 31 is below the size of 40 and still 0, so it is one of the fixed entries. Entry 40,
      // checked below, is 0 because it is past the size.
      EXPECT_EQ(at(third, j, 31), 0);
      EXPECT_EQ(at(third, j, 1), 2);
      EXPECT_EQ(at(third, j, 40), 0);
      EXPECT_EQ(at(first, j, 0), 1);
      EXPECT_EQ(at(first, j, 20), 1);
    }
    // Category 3 (size 30): fixed 0 at 28, nothing beyond the size.
    EXPECT_EQ(at(third, 3, 28), 0);
    EXPECT_EQ(at(third, 3, 29), 1);
    EXPECT_EQ(at(third, 3, 30), 0);
    // 13 is below the size of 30, so its 0 is a fixed entry too; its neighbour 12 has the usual 1.
    EXPECT_EQ(at(third, 14, 13), 0);
    EXPECT_EQ(at(third, 14, 12), 1);
    // Bytes 960..1023 of each table and the other record untouched.
    EXPECT_EQ(before.ChangesOutside({{first, 960}, {second, 960}, {third, 960}}), "");
    EXPECT_EQ(Get8(other + 0x96E0), 0xCC);
  }
}

}  // namespace
