// The slot part record copy at its interface, with the slot table of the game's data laid from the
// slots' group addresses: every slot's record byte for byte from 8-aligned and from 4-aligned
// records (the bytes past the record and the other records left alone), the pair modes of slots 10
// and 11, the out-of-range slots, the entries a table word can name (the empty instruction after the
// jump, a group's middle, a shared remainder, the empty last instruction, an address outside), the
// charges of the stretches and the budget sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;

constexpr u32 kFrom = 0x01C10000, kTo = 0x01C10040;  // the two pointer arrays
constexpr u32 kArea = 0x01C20000;                    // the records, 512 bytes apart

// The game's table: group address and record bytes of each slot.
constexpr u32 kGroups[14] = {0x0020C314, 0x0020C3CC, 0x0020C4A0, 0x0020C558, 0x0020C62C, 0x0020C6E4, 0x0020C7B8,
                             0x0020C870, 0x0020C928, 0x0020C9E0, 0x0020CA98, 0x0020CC20, 0x0020CDA0, 0x0020CE58};
constexpr u32 kBytes[14] = {160, 176, 192, 208, 144, 208, 144, 144, 144, 144, 160, 160, 144, 176};

void LayTable() {
  for (u32 k = 0; k < 14; ++k) Put32(game::kSlotTable + 4 * k, kGroups[k]);
}

// Source record of slot k at kArea + 1024 k + offset, destination at + 512; random source bytes,
// poisoned destinations.
u32 Source(u32 k, u32 offset) { return kArea + 1024 * k + offset; }
u32 Destination(u32 k, u32 offset) { return kArea + 1024 * k + 512 + offset; }

void Lay(u32 offset, u32 seed) {
  std::mt19937 random(seed);
  Poison(kArea, 14 * 1024, 0xC5);
  for (u32 k = 0; k < 14; ++k) {
    std::vector<u8> bytes(kBytes[k] + 32);
    for (u8& b : bytes) b = static_cast<u8>(random());
    PutBytes(Source(k, offset), bytes);
    Put32(kFrom + 4 * k, Source(k, offset));
    Put32(kTo + 4 * k, Destination(k, offset));
  }
  LayTable();
}

// Every destination: the records in copied a copy of their source's first bytes, the rest poison.
void ExpectCopied(const std::vector<u32>& copied, u32 offset) {
  for (u32 k = 0; k < 14; ++k) {
    SCOPED_TRACE("slot " + std::to_string(k));
    const bool in = std::find(copied.begin(), copied.end(), k) != copied.end();
    const std::vector<u8> got = GetBytes(Destination(k, offset) - 16, kBytes[k] + 48);
    std::vector<u8> want(kBytes[k] + 48, 0xC5);
    if (in) {
      const std::vector<u8> source = GetBytes(Source(k, offset), kBytes[k]);
      std::copy(source.begin(), source.end(), want.begin() + 16);
    }
    for (size_t i = 0; i < got.size(); ++i) {
      if (got[i] != want[i]) {
        ADD_FAILURE() << "byte " << i << " " << int(got[i]) << " " << int(want[i]);
        break;
      }
    }
  }
}

TEST(SlotRecordCopy, EverySlotCopiesItsRecordSizeFromAlignedAndUnalignedRecords) {
  Rows rows({game::kCheck});
  for (u32 offset : {0u, 4u, 12u}) {
    for (u32 k = 0; k < 14; ++k) {
      SCOPED_TRACE("slot " + std::to_string(k) + " offset " + std::to_string(offset));
      Lay(offset, 100 * k + offset);
      if (k == 10 || k == 11) Put8(Source(k, offset) + 128, 0);
      const MemorySnapshot pointers({{kFrom, 0x80}});
      const CallResult r = Call(game::kCheck, {k, kFrom, kTo, 1});
      ExpectCopied({k}, offset);
      EXPECT_EQ(pointers.Describe(), "");
      EXPECT_EQ(static_cast<u32>(r.ctx.gpr[lifted::kT0]), 4 * k) << "t0 ends as the slot times 4";
      EXPECT_EQ(static_cast<u32>(r.ctx.gpr[lifted::kT1]), kFrom) << "t1 the source array";
    }
  }
}

TEST(SlotRecordCopy, PairModesOfSlotsTenAndEleven) {
  Rows rows({game::kCheck});
  struct Case {
    u32 slot;
    u64 a3;
    u8 pair;
    bool partner;
  };
  // clang-format off
  const Case cases[] = {
      {10, 1, 1, true},      {10, 1, 0, false},     {10, 2, 0, true},      {10, 2, 1, true},
      {10, 0, 1, false},     {10, 3, 1, false},     {10, 0x101, 1, true},  {10, 0x100, 1, false},
      {10, 0x1FF, 1, false}, {11, 1, 1, true},      {11, 1, 0, false},     {11, 2, 0, false},
      {11, 2, 1, true},      {11, 0, 1, false},     {11, 3, 1, true},      {11, 0xFF, 1, true},
      {11, 0x100, 1, false}, {11, 0x101, 2, false},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE("slot " + std::to_string(k.slot) + " a3 " + std::to_string(k.a3) + " byte " + std::to_string(k.pair));
    for (u32 offset : {0u, 4u}) {
      Lay(offset, k.slot + offset);
      Put8(Source(k.slot, offset) + 128, k.pair);
      Put8(Source(21 - k.slot, offset) + 128, static_cast<u8>(1 - (k.pair & 1)));
      Call(game::kCheck, {k.slot, kFrom, kTo, k.a3});
      if (k.partner) {
        ExpectCopied({k.slot, 21 - k.slot}, offset);
      } else {
        ExpectCopied({k.slot}, offset);
      }
    }
  }
}

TEST(SlotRecordCopy, SlotsFourteenAndAboveCopyNothing) {
  Rows rows({game::kCheck});
  for (u64 slot : {14ull, 255ull, ~0ull, 0x100000000ull, 0x80000000ull}) {
    Lay(0, 5);
    const MemorySnapshot all({{kArea, 14 * 1024}});
    const CallResult r = Call(game::kCheck, {slot, kFrom, kTo, 1}, Returns::kWord);
    EXPECT_EQ(r.v0, 0u) << slot;
    EXPECT_EQ(all.Describe(), "") << slot;
  }
}

TEST(SlotRecordCopy, EntriesATableWordCanName) {
  Rows rows({game::kCheck});
  {
    // The empty instruction after the jump runs on into slot 0's group.
    Lay(0, 1);
    Put32(game::kSlotTable + 4 * 7, 0x0020C310);
    Call(game::kCheck, {7, kFrom, kTo, 0});
    ExpectCopied({0}, 0);
  }
  {
    // A word inside slot 2's group enters it there and runs its step.
    Lay(0, 2);
    Put32(game::kSlotTable + 4 * 5, kGroups[2] + 8);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {5, kFrom, kTo, 0});
    CallGuest(ctx, game::kCheck);
    ExpectCopied({2}, 0);
    ASSERT_GE(heads.Heads().size(), 13u);
    EXPECT_EQ(heads.Heads()[12], kGroups[2] + 8) << "charged from the word's instruction on";
  }
  {
    // A shared remainder copies 16 bytes from t2 to t3.
    Lay(0, 3);
    Put32(game::kSlotTable + 4 * 3, 0x0020C794);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {3, kFrom, kTo, 0, 0, 0, Source(9, 0), Destination(9, 0) + 1});
    CallGuest(ctx, game::kCheck);
    EXPECT_EQ(GetBytes(Destination(9, 0) + 1, 16), GetBytes(Source(9, 0), 16));
    EXPECT_EQ(Get8(Destination(9, 0)), 0xC5);
    EXPECT_EQ(Get8(Destination(9, 0) + 17), 0xC5);
  }
  {
    // The empty last instruction continues in the next routine; an address outside is a jump.
    for (u32 target : {0x0020CF2Cu, 0x00300000u, 0x0020C2DCu}) {
      Lay(0, 4);
      Put32(game::kSlotTable + 4 * 6, target);
      StandIns s;
      const u32 next = target == 0x0020CF2C ? game::kPartCheck : target;
      s.Add(next);
      const MemorySnapshot all({{kArea, 14 * 1024}});
      Call(game::kCheck, {6, kFrom, kTo, 0});
      ASSERT_TRUE(CallsAre(s, {next})) << std::hex << target;
      EXPECT_EQ(s.Calls(next)[0].Arg(0), target) << "a0 holds the table word";
      EXPECT_EQ(all.Describe(), "");
    }
  }
}

TEST(SlotRecordCopy, ChargesEachStretchItCrossesAndSurvivesEveryStop) {
  Rows rows({game::kCheck});
  {
    // Slot 6: the entry's 13 instructions, slot 6's group, its further three passes at the group,
    // then the shared remainder A.
    Lay(0, 9);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {6, kFrom, kTo, 0});
    CallGuest(ctx, game::kCheck);
    std::vector<u32> want;
    for (u32 a = game::kCheck; a < kGroups[0]; a += 4) want.push_back(a);
    want.erase(want.begin() + 12, want.end());  // the jump's empty delay slot is a stretch of its own
    for (u32 a = kGroups[6]; a < kGroups[7]; a += 4) want.push_back(a);
    for (int i = 0; i < 3; ++i) want.push_back(kGroups[6]);
    for (u32 a = 0x0020C608; a < kGroups[4]; a += 4) want.push_back(a);
    EXPECT_EQ(heads.Heads(), want);
  }
  for (u32 slot : {3u, 10u}) {
    SCOPED_TRACE(slot);
    const auto units = BudgetSweep(
        [slot](Context& ctx) {
          Lay(4, slot);
          Put8(Source(10, 4) + 128, 1);
          SetArgs(ctx, {slot, kFrom, kTo, 2});
          CallGuest(ctx, game::kCheck);
          std::string left;
          for (u32 k = 0; k < 14; ++k) {
            for (u32 w : GetWords(Destination(k, 4), kBytes[k] / 4)) left += std::to_string(w) + " ";
          }
          return left;
        },
        game::kCheck, game::kPartCheck);
    EXPECT_FALSE(units.empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
