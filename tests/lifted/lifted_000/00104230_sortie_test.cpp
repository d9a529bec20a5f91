// Tests of the sortie accounting of the slice generated/guest/lifted_000/00104230.cpp: the clean
// result record, the ammunition and repair charges of player 1's machine and the settlement with
// its reward and penalty lines, totals and credit limits. Expected values are worked by hand from
// the accounting rules (amount x tally per line, 32-bit sums, truncating divisions).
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

constexpr u32 kOpen = 0x00105820, kRepair = 0x00105910, kSettle = 0x00105988;
constexpr u32 kFile = 0x01000000;

struct SortieRun {
  GuestTable table;
  StandIns stand_ins;
  explicit SortieRun(std::initializer_list<u32> rows, std::initializer_list<u32> stand_ins_for = {}) {
    for (u32 r : rows) AddGameRow(table, r);
    table.Register();
    for (u32 a : stand_ins_for) stand_ins.Add(a);
  }
};

// One 128-byte equipment entry of player 1's machine.
void Slot(u32 i, u8 kind, u16 left, u16 start, u16 price, u16 flags) {
  PutRecord(game::kEquipment + 128 * i, {U8(6, kind), U16(24, left), U16(26, start), U16(28, price), U16(44, flags)});
}

TEST(SortieAccounting, OpeningTheRecordStoresItsAddressAndClearsItThroughTheFillRoutine) {
  SortieRun run({kOpen}, {game::kZeroWords});
  run.stand_ins.Add(game::kZeroWords, StandIns::Returns(Arg32(0xFFFFFFFF)));
  Context ctx = NewGuestContext();
  const GuestResult r = CallGuest(ctx, kOpen, Returns::kWord);
  EXPECT_EQ(Get32(game::kResultPointer), game::kResultRecord);
  ASSERT_EQ(run.stand_ins.Calls(game::kZeroWords).size(), 1u);
  const RecordedCall& fill = run.stand_ins.Calls(game::kZeroWords)[0];
  EXPECT_EQ(fill.Arg(0), game::kResultRecord);
  EXPECT_EQ(fill.Arg(1), 48u);
  EXPECT_EQ(fill.Ra(), kReturnSentinel) << "a jump, not a call";
  EXPECT_EQ(r.Word(), -1);
}

TEST(SortieAccounting, AmmunitionIsChargedForPaidEntriesAndEntryFourAgain) {
  struct Case {
    const char* what;
    u8 count;
    u8 kind4;  // the byte 0x2BD151
    u16 start4;
    i32 expected;  // record +0x18 after the call, from -100
  };
  // Entries 0-3: paid, kind 5, unpaid, more shots left than at the start; entry 4 paid.
  // Costs: 50 x (20 - 5) = 750; 0; 0; 10 x (2 - 5) = -30; entry 4: 7 x (10 - 4) = 42.
  for (const Case& k : std::vector<Case>{
           {"four slots, entry 4 by its own step", 4, 1, 10, -100 - 750 + 30 - 42},
           {"five slots: entry 4 charged twice", 5, 1, 10, -100 - 750 + 30 - 84},
           {"entry 4's own kind byte is 5", 5, 5, 10, -100 - 750 + 30 - 42},
           {"entry 4 without shots at the start", 4, 1, 0, -100 - 750 + 30},
           {"no slots", 0, 1, 10, -100 - 42},
       }) {
    SCOPED_TRACE(k.what);
    SortieRun run({game::kSettleCosts});
    Slot(0, 1, 5, 20, 50, 0x10);
    Slot(1, 5, 0, 20, 50, 0x10);
    Slot(2, 1, 0, 20, 50, 0x0F);
    Slot(3, 2, 5, 2, 10, 0x30);
    Slot(4, 1, 4, k.start4, 7, 0x10);
    Put8(game::kSlotCount, k.count);
    Put8(game::kSlot4Kind, k.kind4);
    Put32(game::kResultRecord + 0x18, static_cast<u32>(-100));
    MemorySnapshot memory({{game::kResultRecord, 192}, {game::kEquipment, 0x300}, {game::kResultPointer, 4}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, game::kSettleCosts);
    EXPECT_EQ(static_cast<i32>(Get32(game::kResultRecord + 0x18)), k.expected);
    EXPECT_EQ(Get32(game::kResultPointer), game::kResultRecord);
    EXPECT_EQ(memory.ChangesOutside({{game::kResultRecord + 0x18, 4}, {game::kResultPointer, 4}}), "");
  }
}

TEST(SortieAccounting, RepairCostsFollowArmourLostAndDoubleHalfForADestroyedMachine) {
  struct Case {
    i32 basis, left, restored;
    i32 cost;  // c = ((e / 100) x (o - h)) / 8000, x 3 / 2 when h <= 0
  };
  for (const Case& k : std::vector<Case>{
           // clang-format off
           {12345, 100, 1000, 13},     // 123 x 900 = 110700 / 8000
           {12345, 0, 1000, 22},       // 123 x 1000 / 8000 = 15, destroyed: 45 / 2
           {12345, -50, 1000, 24},     // 123 x 1050 / 8000 = 16, destroyed: 48 / 2
           {99, 0, 1000, 0},           // e / 100 = 0
           {-12345, 100, 1000, -13},   // -110700 / 8000 truncates toward zero
           {10000, 2000, 1000, -12},   // more armour than restored: -100000 / 8000
           {-1000, 0, 1001, -1},       // -10 x 1001 / 8000 = -1, x 3 = -3, / 2 = -1
           // clang-format on
       }) {
    SCOPED_TRACE(testing::Message() << k.basis << " " << k.left << " " << k.restored);
    SortieRun run({kRepair});
    Put32(0x002B9454, static_cast<u32>(k.basis));
    Put32(0x002BB8F4, static_cast<u32>(k.left));
    Put32(0x002BC0F0, static_cast<u32>(k.restored));
    Put32(game::kResultRecord + 0x1C, static_cast<u32>(-500));
    MemorySnapshot memory({{game::kResultRecord, 192}, {game::kResultPointer, 4}});
    Context ctx = NewGuestContext();
    const GuestResult r = CallGuest(ctx, kRepair, Returns::kWordPair);
    EXPECT_EQ(static_cast<i32>(Get32(game::kResultRecord + 0x1C)), -500 - k.cost);
    EXPECT_EQ(r.Word(), -500 - k.cost);
    EXPECT_EQ(static_cast<i32>(r.v1), k.cost);
    EXPECT_EQ(memory.ChangesOutside({{game::kResultRecord + 0x1C, 4}, {game::kResultPointer, 4}}), "");
  }
}

// The payout file's entries: tally index, category, amount per unit, table byte.
struct Entry {
  i16 k, s;
  i32 v;
  u8 table;
};
void PutFile(const std::vector<Entry>& entries) {
  for (size_t j = 0; j < entries.size(); ++j) {
    const Entry& e = entries[j];
    PutRecord(kFile + 0x40 + 16 * static_cast<u32>(j),
              {U16(0, static_cast<u16>(e.k)), U16(2, static_cast<u16>(e.s)), U32(4, static_cast<u32>(e.v)),
               U8(8, e.table)});
  }
}

struct Settlement {
  SortieRun run{{kSettle}, {game::kReadFile, game::kArchiveUpload}};
  Settlement(i32 ammo, i32 repair) {
    run.stand_ins.Add(game::kSettleCosts, [ammo](Context&) {
      Put32(game::kResultRecord + 0x18, Get32(game::kResultRecord + 0x18) + static_cast<u32>(ammo));
    });
    run.stand_ins.Add(kRepair, [repair](Context&) {
      Put32(game::kResultRecord + 0x1C, Get32(game::kResultRecord + 0x1C) + static_cast<u32>(repair));
    });
    PutBytes(game::kResultRecord, std::vector<u8>(192, 0));
    Put32(game::kResultPointer, game::kResultRecord);
    Put32(game::kMissionNumber, 7);
    Put32(0x00427140, 5000);
  }
};

TEST(SortieAccounting, TheSettlementTalliesLinesSumsThemAndAddsTheBalanceToTheCredits) {
  // Rewards: category 2 twice (tallies 4 and 1, 100 a unit), category 1 at 40000 (kept as the
  // halfword 0x9C40, read back as -25536) with tally 2; ignored: category 0, amount 0, tally 0.
  // Penalties: category 4 twice (tallies 3 and 2; -200 then -50, the later amount stays); an
  // entry of category -1 is ignored.
  const std::vector<Entry> entries = {{3, 2, 100, 0},   {10, 2, 100, 1},  {5, 1, 40000, 0},
                                      {6, 0, 500, 0},   {7, 3, 0, 0},     {8, 3, 300, 0},
                                      {9, 4, -200, 0},  {11, 4, -50, 1},  {12, -1, -10, 0}};
  struct Case {
    u8 result;
    std::vector<std::pair<u32, u16>> halfwords;  // record halfwords other than zero
    i32 base, rewards, credits;
  };
  // Accomplished: rewards 100 x 5 + 100 x 5 + (-25536) x 2 = -50072; penalties -50 x 5 twice.
  // Credits 200000 + 5000 - 50072 - 300 - 70 - 500 + 1000 = 155058.
  // Not accomplished: no lines, the amounts of the first seven entries' categories cleared
  // (categories 2, 2, 1, 0, 3, 3, 4), the tallies stay: 200000 - 300 - 70 - 500 + 1000 = 200130.
  const std::vector<std::pair<u32, u16>> penalties = {{0x60, 2}, {0x68, 5}, {0x76, 0xFFCE}, {0x80, 3}, {0x82, 3}};
  for (const Case& k : std::vector<Case>{
           // clang-format off
           {3, {{0x30, 3}, {0x32, 2}, {0x34, 5}, {0x40, 0x9C40}, {0x42, 100}, {0x50, 1}, {0x52, 1}, {0x54, 0}},
            5000, -50072, 155058},
           {2, {{0x32, 2}, {0x34, 5}, {0x50, 1}, {0x52, 1}}, 0, 0, 200130},
           // clang-format on
       }) {
    SCOPED_TRACE(testing::Message() << "result byte " << int(k.result));
    Settlement s(-300, -70);
    Put8(game::kOutcome, k.result);
    PutFile(entries);
    for (auto [i, t] : std::vector<std::pair<u32, u8>>{{3, 4}, {5, 2}, {6, 9}, {7, 9}, {9, 3}, {12, 1}})
      Put8(game::kMissionTally0 + i, t);
    for (auto [i, t] : std::vector<std::pair<u32, u8>>{{10, 1}, {11, 2}}) Put8(game::kMissionTally1 + i, t);
    Put32(game::kResultRecord + 0x24, 1000);
    Put32(game::kProgress, 200000);
    MemorySnapshot tallies({{game::kMissionTally0, 1024}, {game::kMissionTally1, 256}, {kFile, 0x240}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kFile});
    const GuestResult r = CallGuest(ctx, kSettle, Returns::kWordPair);

    std::vector<u8> expected(192, 0);
    const auto put16 = [&](u32 off, u16 v) {
      expected[off] = static_cast<u8>(v);
      expected[off + 1] = static_cast<u8>(v >> 8);
    };
    const auto put32 = [&](u32 off, i32 v) {
      put16(off, static_cast<u16>(v));
      put16(off + 2, static_cast<u16>(static_cast<u32>(v) >> 16));
    };
    for (auto [off, v] : k.halfwords) put16(off, v);
    for (auto [off, v] : penalties) put16(off, v);
    put32(0x10, k.base);
    put32(0x14, k.rewards);
    put32(0x18, -300);
    put32(0x1C, -70);
    put32(0x20, -500);
    put32(0x24, 1000);
    EXPECT_EQ(GetBytes(game::kResultRecord, 192), expected);
    EXPECT_EQ(static_cast<i32>(Get32(game::kProgress)), k.credits);
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(static_cast<i32>(r.v1), -9999999);
    EXPECT_EQ(Get32(0x00440768), kFile);
    EXPECT_EQ(tallies.Describe(), "") << "tallies and the file are only read";

    ASSERT_TRUE(CallsAre(s.run.stand_ins, {game::kReadFile, game::kArchiveUpload, game::kSettleCosts, kRepair}));
    const RecordedCall& load = s.run.stand_ins.Calls(game::kReadFile)[0];
    EXPECT_EQ((std::vector<u64>{load.Arg(0), load.Arg(1), load.Arg(2), load.Arg(3)}),
              (std::vector<u64>{2157, kFile, 0, 1}));
    EXPECT_EQ(load.Ra(), 0x001059B0u);
    const RecordedCall& upload = s.run.stand_ins.Calls(game::kArchiveUpload)[0];
    EXPECT_EQ((std::vector<u64>{upload.Arg(0), upload.Arg(1), upload.Ra()}),
              (std::vector<u64>{kFile + 0x240, 1, 0x001059C0}));
    EXPECT_EQ(s.run.stand_ins.Calls(game::kSettleCosts)[0].Ra(), 0x00105C88u);
    EXPECT_EQ(s.run.stand_ins.Calls(kRepair)[0].Ra(), 0x00105C90u);
  }
}

TEST(SortieAccounting, TheCreditsAreKeptWithinTheLimitsAfterA32BitSum) {
  struct Case {
    i32 credits, balance, stored;
    i32 below;
  };
  for (const Case& k : std::vector<Case>{
           // clang-format off
           {9999000, 1000, 9999999, 0},
           {0, 9999999, 9999999, 0},
           {-9999000, -1000, -9999999, 1},
           {-9999999, 0, -9999999, 0},
           {2147483000, 1000, -9999999, 1},  // wraps to -2147483296 before the limits
           {-2147483000, -1000, 9999999, 0},  // wraps to 2147483296
           // clang-format on
       }) {
    SCOPED_TRACE(testing::Message() << k.credits << " + " << k.balance);
    Settlement s(0, 0);
    Put8(game::kOutcome, 0);
    Put32(game::kResultRecord + 0x24, static_cast<u32>(k.balance));
    Put32(game::kProgress, static_cast<u32>(k.credits));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kFile});
    const GuestResult r = CallGuest(ctx, kSettle, Returns::kWordPair);
    EXPECT_EQ(static_cast<i32>(Get32(game::kProgress)), k.stored);
    EXPECT_EQ(r.Word(), k.below);
  }
}

}  // namespace
