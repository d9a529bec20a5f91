// Tests of the field cutter 0x1f9a08 and the part file number lookup 0x1f99e8 (generated/guest/
// lifted_012/001f7f70.cpp): fields laid on poisoned memory, the byte written (or none) checked
// against what the case expects, v0 and v1, the registers it must leave, and its search loop's
// head charged once a byte examined; the lookup's sums, sign-extended, reading only its word.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;

constexpr u32 kField = 0x00500003;  // an odd address: the routine reads bytes

struct CutCase {
  const char* name;
  std::vector<u8> bytes;
  int zero_at;     // offset of the byte set to 0, -1 for none
  u32 v1;
  size_t heads;    // arrivals at the search loop's head
};

TEST(FieldCutter, WritesZeroOverTheFirstBlankOnly) {
  const std::vector<CutCase> cases = {
      {"first byte 0, blanks after", {0x00, 0x20, 0x20}, -1, 0, 0},
      {"first byte a blank", {0x20, 0x41, 0x20}, 0, 32, 0},
      {"two letters then blanks", {0x41, 0x42, 0x20, 0x20}, 2, 32, 2},
      {"one letter then a blank", {0x5A, 0x20, 0x41}, 1, 32, 1},
      {"a 0 inside does not stop the search", {0x41, 0x42, 0x00, 0x43, 0x20, 0x20}, 4, 32, 4},
      {"a byte with the top bit set is no blank", {0xA0, 0xE0, 0x20}, 2, 32, 2},
  };
  Rows rows({game::kCut});
  for (const CutCase& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kField - 16, 96, 0x77);
    PutBytes(kField, k.bytes);
    MemorySnapshot memory({{kField - 16, 96}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kField});
    for (unsigned r : {lifted::kA1, lifted::kA2, lifted::kA3, lifted::kT0, lifted::kT9}) ctx.gpr[r] = 0x1111 * r;
    const lifted::Context before = ctx;
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kCut, Returns::kWordPair);
    EXPECT_EQ(r.v0, 32u);
    EXPECT_EQ(r.v1, k.v1);
    for (unsigned reg = 1; reg < 32; ++reg) {
      if (reg != lifted::kV0 && reg != lifted::kV1) {
        EXPECT_EQ(ctx.gpr[reg], before.gpr[reg]) << "register " << reg;
      }
    }
    const std::vector<MemorySnapshot::Change> changes = memory.Changes();
    if (k.zero_at < 0) {
      EXPECT_EQ(memory.Describe(), "");
    } else {
      ASSERT_EQ(changes.size(), 1u) << memory.Describe();
      EXPECT_EQ(changes[0].address, kField + static_cast<u32>(k.zero_at));
      EXPECT_EQ(changes[0].after, std::vector<u8>{0});
    }
    EXPECT_EQ(heads.Heads(), std::vector<u32>(k.heads, game::kSearchHead));
  }
}

TEST(FieldCutter, ATwoLetterFieldReadsAsItsLettersAfterTheCut) {
  Rows rows({game::kCut});
  PutBytes(kField, {'A', 'B', ' ', ' ', ' '});
  Call(game::kCut, {kField}, Returns::kWordPair);
  EXPECT_EQ(GetString(kField), "AB");
}

TEST(PartFileNumber, TheSlotsTableWordPlusThePartNumber) {
  constexpr u32 kLookup = 0x001F99E8;
  Rows rows({kLookup});
  Poison(game::kPartFileBase, 64, 0x11);
  Put32(game::kPartFileBase + 4 * 3, 1200);
  Put32(game::kPartFileBase + 4 * 13, 0x7FFFFFFF);
  struct Case {
    u64 slot, part;
    u64 v0;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {3, 0, 1200},                                      // a part number of 0: the word itself
      {3, 17, 1217},
      {3, 0xFFFFFFFFFFFFFFFFull, 1199},                  // -1
      {13, 1, 0xFFFFFFFF80000000ull},                    // a 32-bit sum, sign-extended
      {0x100000003ull, 0x500000002ull, 1202},            // only the low words count
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.slot);
    MemorySnapshot memory({{game::kPartFileBase, 64}});
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {k.slot, k.part});
    const lifted::Context before = ctx;
    const GuestResult r = CallGuest(ctx, kLookup, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    for (unsigned reg = 1; reg < 32; ++reg) {
      if (reg != lifted::kV0) {
        EXPECT_EQ(ctx.gpr[reg], before.gpr[reg]) << "register " << reg;
      }
    }
    EXPECT_EQ(memory.Describe(), "");
  }
}

}  // namespace
