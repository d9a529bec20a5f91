// Tests of the parameter record builder's routines (generated/guest/lifted_003/00143670.cpp):
// the button mask lookup, the part id floor, the part block pointers and the load total, the
// class and kind entries, the flag word, the clamped ratio, and the curve and ratio parameters.
// Expected floats of the parameter routines come from an independent Python model of the game's
// formulas under the EE rule (single precision, every result rounded toward zero), run when the
// tests were written on the fixture constants below; the bit patterns are pasted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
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

// Guest addresses the tests lay their data at. kMachineRecord's 4736 bytes (0x1280) run up to
// 0x00681280 and so cover 0x00681000, where the later tests place block 1; a test may use the
// machine record or that block, not both.
constexpr u32 kRecord = 0x00600000, kRecordSize = 1280, kMachineRecord = 0x00680000, kRecordBytes = 4736;
constexpr u32 kSettings = 0x00690000;

// The lookup goes in two steps: the lowest of the 16 slots holding the action, then the first of
// the 14 table entries naming that slot, whose mask is returned. Action 5 finds slot 3 before slot
// 9, and slot 3 finds entry 10 (13 - 10 = 3) before entry 12, so the mask is 0x10A and not 0x10C
// or slot 9's 0x104. A miss in either step gives 0.
TEST(ButtonMasks, FirstSlotOfTheActionThenFirstTableEntryOfTheSlot) {
  GuestTable table;
  AddGameRow(table, 0x00145D20);
  table.Register();
  // Slots 0..15 hold actions 20 + j, except: action 5 in slots 3 and 9, action 6 in slot 15,
  // action 7 in slot 14 (no table entry), action 8 in slot 11 (entry with mask 0).
  std::vector<u16> slots(16);
  for (u32 j = 0; j < 16; ++j) slots[j] = static_cast<u16>(20 + j);
  slots[3] = 5;
  slots[9] = 5;
  slots[15] = 6;
  slots[14] = 7;
  slots[11] = 8;
  // The slot halfwords start 18 bytes into the settings and end at +49, inside the 64 bytes
  // snapshotted below.
  for (u32 j = 0; j < 16; ++j) Put16(kSettings + 18 + 2 * j, slots[j]);
  // Entries k: slot 13 - k (so out of order), mask 0x100 + k; entry 2 (slot 11) has mask 0;
  // entry 12 names slot 3 again with another mask; entry 13 names slot 15.
  for (u32 k = 0; k < 14; ++k) {
    Put8(0x003C8B48 + 4 * k, static_cast<u8>(13 - k));
    // The byte after the slot number is non-zero filler: a lookup that compared the whole halfword
    // would see 0xEE03 for slot 3 and match nothing.
    Put8(0x003C8B49 + 4 * k, 0xEE);
    Put16(0x003C8B4A + 4 * k, static_cast<u16>(0x100 + k));
  }
  Put16(0x003C8B4A + 4 * 2, 0);
  Put8(0x003C8B48 + 4 * 12, 3);
  // Entry 13 named slot 0 until this line, so slot 0 is left without an entry. That is what the
  // last case, action 20, relies on.
  Put8(0x003C8B48 + 4 * 13, 15);
  struct Case {
    const char* name;
    u64 action;
    u32 mask;
  } cases[] = {
      {"two slots: the lower; two entries: the lower", 5, 0x10A},  // slot 3 = entry 10
      {"slot 15 through the last entry", 6, 0x10D},
      {"slot without an entry", 7, 0},
      {"an entry whose mask is 0", 8, 0},
      {"no slot", 19, 0},
      {"slot 0, whose entry now names slot 15", 20, 0},
  };
  // 56 bytes are the 14 entries of 4 bytes. One snapshot spans the whole loop, since the lookup
  // must write to neither the settings nor the table.
  MemorySnapshot snap({{kSettings, 64}, {0x003C8B48, 56}});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {k.action, kSettings});
    const GuestResult r = CallGuest(ctx, 0x00145D20, Returns::kWord);
    EXPECT_EQ(r.v0, k.mask);
  }
  EXPECT_EQ(snap.Describe(), "");
}

// The routine gets a pointer to the id's halfword and edits it in place. 0xFFFF must stay as it
// is: a signed "at most zero" test would turn it into 1.
TEST(PartIdFloor, RaisesZeroToOneAndLeavesOthers) {
  GuestTable table;
  AddGameRow(table, 0x00145DA8);
  table.Register();
  for (auto [before, after] : std::vector<std::pair<u16, u16>>{{0, 1}, {7, 7}, {0xFFFF, 0xFFFF}}) {
    SCOPED_TRACE(before);
    // The halfword sits at +2 of 8 poisoned bytes, so a store that is too wide or misplaced shows
    // up on either side of it.
    Poison(kRecord, 8);
    Put16(kRecord + 2, before);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord + 2});
    const GuestResult r = CallGuest(ctx, 0x00145DA8, Returns::kWord);
    // The return value is 1 whether or not the id was changed, so it does not tell a caller if the
    // floor applied.
    EXPECT_EQ(r.v0, 1u);
    EXPECT_EQ(Get16(kRecord + 2), after);
    EXPECT_EQ(Get16(kRecord), 0xCDCDu);
    EXPECT_EQ(Get32(kRecord + 4), 0xCDCDCDCDu);
  }
}

// Each block's load +114 is a distinct power of two, so the sum tells which blocks counted.
void PutBlocks(bool optional, u8 block10_flag) {
  Poison(kMachineRecord, kRecordBytes, 0);
  const u32 offsets[14] = {128, 288, 464, 656, 864, 1008, 1216, 1360, 1504, 1648, 1792, 1952, 2112, 2256};
  for (u32 n = 0; n < 14; ++n) Put16(kMachineRecord + offsets[n] + 114, static_cast<u16>(1u << n));
  Put16(kMachineRecord + 656 + 138, 0x7000);  // a large allowance
  // These eight blocks are present only when their id halfword, at twice the block number, is
  // non-zero; 0, 1, 2, 3, 5 and 6 are fixed. The id 0x8000 has just its top bit set, so a presence
  // test that looked at the low byte or at a positive signed value would drop the block.
  for (u32 n : {4u, 7u, 8u, 9u, 10u, 11u, 12u, 13u}) Put16(kMachineRecord + 2 * n, optional ? 0x8000 : 0);
  Put8(kMachineRecord + 1792 + 128, block10_flag);
}

// The two routines work as a pair: the first turns the machine record into 14 pointer words, the
// second adds up the loads through those words. The total is block 3's own load plus the sum of
// the others, with that sum cut to block 3's allowance. With every block present the others give
// 0x3FFF - 8 = 0x3FF7; an allowance of 0x0100 makes the total 0x0108, and one of 0x3FF7 leaves
// 0x3FFF.
TEST(PartBlocks, PointersInTheirOrderAndTheLoadTotal) {
  GuestTable table;
  AddGameRow(table, 0x00145DC0);
  AddGameRow(table, 0x00146120);
  table.Register();
  struct Case {
    const char* name;
    bool optional;
    u8 block10_flag;
    u16 allowance;
    i32 total;
  } cases[] = {
      {"the six fixed blocks", false, 0, 0x7000, 0x0001 | 0x0002 | 0x0004 | 0x0008 | 0x0020 | 0x0040},
      {"every block", true, 0, 0x7000, 0x3FFF},
      {"block 10 left out by its byte +128", true, 1, 0x7000, 0x3FFF - 0x0400},
      {"capped at block 3's allowance", true, 0, 0x0100, 0x0008 + 0x0100},
      {"equal to the allowance", true, 0, 0x3FFF - 0x0008, 0x3FFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutBlocks(k.optional, k.block10_flag);
    // This has to follow PutBlocks, which clears the record and writes its own allowance of 0x7000
    // here.
    Put16(kMachineRecord + 656 + 138, k.allowance);
    // With the words poisoned, the zero expected for an absent block must have been stored by the
    // routine and cannot be left over.
    Poison(game::kPartBlockPointer0, 56);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kMachineRecord});
    CallGuest(ctx, 0x00145DC0);
    const u32 o = k.optional ? 1 : 0;
    // The words do not follow the order of the offsets: word 2 is the block at 656 and word 3 the
    // one at 464, and words 4 to 7 hold 1952, 1792, 2256 and 2112. Block 10's byte +128 plays no
    // part here; it keeps the pointer and loses only its load in the total.
    const u32 expected[14] = {128, 288, 656, 464, 1952 * o, 1792 * o, 2256 * o, 2112 * o, 864 * o, 1008, 1216,
                              1360 * o, 1504 * o, 1648 * o};
    for (u32 i = 0; i < 14; ++i) {
      EXPECT_EQ(Get32(game::kPartBlockPointer0 + 4 * i), expected[i] == 0 ? 0 : kMachineRecord + expected[i])
          << "word " << i;
    }
    // Taken between the two calls, so it includes the fresh pointer words and shows that the load
    // total only reads.
    MemorySnapshot snap({{kMachineRecord, kRecordBytes}, {game::kPartBlockPointer0, 56}});
    ctx = NewGuestContext();
    // Junk arguments: the total has to come from the pointer words alone, which is why the first
    // routine must have run before.
    SetArgs(ctx, {0xDEAD, 0xBEEF});
    const GuestResult r = CallGuest(ctx, 0x00146120, Returns::kWordPair);
    EXPECT_EQ(r.Word(), k.total);
    EXPECT_EQ(r.v1, k.allowance);
    EXPECT_EQ(snap.Describe(), "");
  }
}

// The first routine takes the class as its second argument and stores the address of its 50-byte
// entry at +148 and that entry's first halfword at +1028. The second reads the kind byte at +1025
// and stores the address of a 64-byte entry at +144, using the low three bits only: kind 11 gives
// entry 3, at 0x003C8C48 + 192, and 0xFF gives entry 7.
TEST(ClassAndKind, EntriesOfTheClassAndTheKindByte) {
  GuestTable table;
  AddGameRow(table, game::kElsewhere);
  AddGameRow(table, 0x00145F10);
  table.Register();
  for (u32 klass = 0; klass < 4; ++klass) Put16(0x003C8B80 + 50 * klass, static_cast<u16>(0xA000 + klass));
  for (auto [klass, kind] : std::vector<std::pair<u32, u8>>{{0, 3}, {3, 11}, {2, 0xFF}}) {
    SCOPED_TRACE(klass);
    Poison(kRecord, kRecordSize, 0);
    Put8(kRecord + 1025, kind);
    MemorySnapshot snap({{kRecord, kRecordSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, klass});
    CallGuest(ctx, game::kElsewhere);
    ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, 0x00145F10);
    EXPECT_EQ(Get32(kRecord + 148), 0x003C8B80 + 50 * klass);
    EXPECT_EQ(Get16(kRecord + 1028), 0xA000 + klass);
    EXPECT_EQ(Get32(kRecord + 144), 0x003C8C48 + 64 * (kind & 7u));
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 144, 8}, {kRecord + 1028, 2}}), "");
  }
}

// The word at +112 has two plain bytes below and flags from bit 16 up. The class is looked up as a
// key and its flag bits are spread over 16, 17, 18, 22 and 25; the level at +113 and one byte each
// of blocks 1 and 2 add the rest. Old values of the bits it owns are cleared, or the first case
// would keep its 0xFFFF.
TEST(FlagWord, ClassLevelAndPartBits) {
  GuestTable table;
  AddGameRow(table, 0x00145F30);
  table.Register();
  // Keys 7, 1, 2, 1 with flags 0x1F, 0x05, 0x1A, 0x00: class 1 takes the first match (0x05).
  const u32 keys[4] = {7, 1, 2, 1}, flags[4] = {0x1F, 0x05, 0x1A, 0x00};
  for (u32 k = 0; k < 4; ++k) {
    Put32(0x003C8E48 + 8 * k, keys[k]);
    // Bits 5 to 15 are set in each entry as noise; only the low five flags may reach the record.
    Put32(0x003C8E48 + 8 * k + 4, flags[k] | 0xFFE0);
  }
  constexpr u32 kBlock1 = 0x00681000, kBlock2 = 0x00682000;
  Put32(game::kPartBlockPointer1, kBlock1);
  Put32(game::kPartBlockPointer2, kBlock2);
  // The part bytes are tested differently. Block 2's byte must equal 2 for bit 19, since 3 and 1
  // leave it clear. Of block 1's byte, bits 0 and 1 go to bits 20 and 21 and the others are
  // ignored: 0x02 sets 21 alone, 0xFC neither.
  struct Case {
    const char* name;
    u32 klass;
    u8 level, block2_136, block1_141;
    u32 before, after;
  } cases[] = {
      // f = 0x05: bits 16 and 18. All other flag bits cleared, bytes +112/+113 and bits 23, 24,
      // 27..31 kept.
      {"class 1, level 0", 1, 0, 0, 0, 0xFFFF0001, 0xF9850001},
      // f = 0x1A: bits 17, 22, 25; level 2: bit 26; block 2 byte 2: bit 19; block 1 byte 3: 20, 21.
      {"class 2, level 2, both part bits", 2, 2, 2, 0x03, 0x00000202, 0x067A0202},
      {"no key: level 4 sets 17 and 18 and 26", 3, 4, 3, 0x02, 0x00000403, 0x04260403},
      {"key 7 with all five flags, level 1", 7, 1, 1, 0xFC, 0x00800107, 0x02C70107},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Poison(kRecord, kRecordSize, 0);
    // The level takes the place of bits 8 to 15 of the case's word, as byte +113; the expected
    // word below is built the same way.
    Put32(kRecord + 112, (k.before & 0xFFFF00FF) | static_cast<u32>(k.level) << 8);
    Put8(kBlock2 + 136, k.block2_136);
    Put8(kBlock1 + 141, k.block1_141);
    MemorySnapshot snap({{kRecord, kRecordSize}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, k.klass});
    CallGuest(ctx, 0x00145F30);
    EXPECT_EQ(Get32(kRecord + 112), (k.after & 0xFFFF00FF) | static_cast<u32>(k.level) << 8);
    EXPECT_EQ(snap.ChangesOutside({{kRecord + 112, 4}}), "");
  }
}

// The result is 1 + gain * (x - 1), raised to the lower bound and then cut to the upper. The order
// shows only when the bounds cross: x = 3 with gain 1 gives 3, which passes 2.5 and is cut to 2,
// while the opposite order would end at 2.5. For x = 5 and gain 0.5 it is 1 + 0.5 * 4 = 3, cut to
// 2.
TEST(ClampedRatio, LowerBoundFirstThenUpper) {
  GuestTable table;
  AddGameRow(table, game::kRatio);
  table.Register();
  struct Case {
    float x, gain, lower, upper, result;
  } cases[] = {
      {1.0f, 5.0f, 0.5f, 2.0f, 1.0f},   // x = 1 whatever the gain
      {3.0f, 0.0f, 0.5f, 2.0f, 1.0f},   // gain 0
      {3.0f, 1.0f, 2.5f, 2.0f, 2.0f},   // crossed bounds: the upper
      {0.0f, 0.5f, 0.25f, 2.0f, 0.5f},  // 1 - 0.5
      {5.0f, 0.5f, 0.25f, 2.0f, 2.0f},  // 3 cut to 2
      {-1.0f, 1.0f, 0.5f, 2.0f, 0.5f},  // -1 raised to 0.5
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    Context ctx = NewGuestContext();
    SetFloatArg(ctx, 0, k.x);
    SetFloatArg(ctx, 1, k.gain);
    SetFloatArg(ctx, 2, k.lower);
    SetFloatArg(ctx, 3, k.upper);
    CallGuest(ctx, game::kRatio, Returns::kFloat);
    EXPECT_EQ(ctx.fpr[0], Bits(k.result));
    // Beyond the result, the register that carried x in must still hold x on return.
    EXPECT_EQ(ctx.fpr[12], Bits(k.x));
  }
}

// ---- the kind-to-class jump ----

// The units charged from pc for n instructions.
std::vector<u32> Units(u32 pc, u32 n) {
  std::vector<u32> units;
  for (u32 k = 0; k < n; ++k) units.push_back(pc + 4 * k);
  return units;
}

// The low three bits of the kind pick one of eight table words, so 11 acts as 3 and 0xFF as 7. The
// charged units are the ten instructions up to the jump, then those of the return it lands on:
// four for class 3, two for the others.
TEST(KindClass, EveryKindThroughTheTableWithEachInstructionCharged) {
  GuestTable table;
  AddGameRow(table, game::kClassOf);
  table.Register();
  PutJumpTable(0x00433C50, {game::kZero, game::kTwo, game::kOneClass, game::kThree, game::kThree, game::kOneClass,
                            game::kZero, game::kTwo});
  struct Case {
    u64 kind;
    u32 v0, at;
  } cases[] = {{0, 0, game::kZero},     {1, 2, game::kTwo},    {2, 1, game::kOneClass},
               {3, 3, game::kThree},    {11, 3, game::kThree}, {4, 3, game::kThree},
               {5, 1, game::kOneClass}, {6, 0, game::kZero},   {0xFF, 2, game::kTwo}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    Context ctx = NewGuestContext();
    // The kind is the second argument; the first is junk that must not affect the class.
    SetArgs(ctx, {0xBAD, k.kind});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kClassOf, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    std::vector<u32> units = Units(game::kClassOf, 10);
    const std::vector<u32> tail = Units(k.at, k.at == game::kThree ? 4 : 2);
    units.insert(units.end(), tail.begin(), tail.end());
    EXPECT_EQ(heads.Heads(), units);
  }
}

// The jump target is read from guest memory, so it may be an address other than the four returns.
// A target inside the routine continues there and charges from that instruction on; one outside
// leaves it as a call to whatever is registered at that address.
TEST(KindClass, OtherTableWordsAreIndirectJumps) {
  GuestTable table;
  AddGameRow(table, game::kClassOf);
  table.Register();
  struct Case {
    const char* name;
    u32 target;
    u32 v0;
    std::vector<u32> after;  // units after the first stretch
  } cases[] = {
      {"inside the zero return, at its second instruction", game::kZero + 4, 0, {game::kZero + 4}},
      {"the last instruction", 0x00145EE4, 3, {0x00145EE4}},
      // game::kElsewhere: the next routine: past the last instruction
      {"past the end: a tail call", game::kElsewhere, 0x77, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    StandIns s;
    s.Add(game::kElsewhere, StandIns::Returns(0x77));
    PutJumpTable(0x00433C50, {k.target});
    Context ctx = NewGuestContext();
    // Kind 8 has zero in its low three bits and so selects word 0, the single word this test
    // writes.
    SetArgs(ctx, {0, 8});
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kClassOf, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    std::vector<u32> units = Units(game::kClassOf, 10);
    units.insert(units.end(), k.after.begin(), k.after.end());
    EXPECT_EQ(heads.Heads(), units);
    if (k.target == game::kElsewhere) {
      ASSERT_EQ(s.Calls(game::kElsewhere).size(), 1u);
      // The callee sees the return address of the test's own call, so it returns straight to that
      // caller and its 0x77 becomes the result.
      EXPECT_EQ(s.Calls(game::kElsewhere)[0].Ra(), kReturnSentinel);
    }
  }
}

// Kind 4 takes the class 3 return, the longest path with 10 + 4 = 14 units, so the sweep has the
// most places to stop at. The lambda writes its own table and arguments and returns v0 as text,
// the outcome being compared.
TEST(KindClass, StoppedAtAnyUnitAndResumedLeavesWhatOneRunLeaves) {
  GuestTable table;
  AddGameRow(table, game::kClassOf);
  table.Register();
  const auto units = BudgetSweep(
      [](Context& ctx) {
        PutJumpTable(0x00433C50, {game::kZero, game::kTwo, game::kOneClass, game::kThree, game::kThree, game::kOneClass,
                                  game::kZero, game::kTwo});
        SetArgs(ctx, {0, 4});
        CallGuest(ctx, game::kClassOf, Returns::kWord);
        return std::to_string(ctx.gpr[lifted::kV0]);
      },
      game::kClassOf, game::kElsewhere);
  std::vector<u32> expected = Units(game::kClassOf, 10);
  const std::vector<u32> tail = Units(game::kThree, 4);
  expected.insert(expected.end(), tail.begin(), tail.end());
  EXPECT_EQ(units, expected);
}

// ---- the curve and ratio parameters, against the Python model ----

// The fixture constants the model was run with.
// clang-format off
const std::vector<std::pair<u32, float>> kConstants = {
    {0x429190, 400.0f}, {0x4291d8, 0.5f},  {0x4291dc, 0.7f},  {0x4291e0, 1.3f},  {0x4291d4, 250.0f},
    {0x4291e4, 0.3f},   {0x4291e8, 0.8f},  {0x4291ec, 1.25f}, {0x4291f0, 1.1f},  {0x4291f4, 1.2f},
    {0x4291f8, 1.3f},   {0x4291fc, 1.4f},  {0x429200, 1.5f},  {0x429204, 1.6f},  {0x429208, 90.0f},
    {0x429210, 0.6f},   {0x429214, 0.5f},  {0x429218, 1.5f},  {0x42920c, 2.5f},  {0x4291b0, 70.0f},
    {0x4291b4, 0.4f},   {0x4291b8, 0.6f},  {0x4291bc, 1.4f},  {0x4291c0, 3.5f},  {0x4291c4, 4.5f},
    {0x441398, 1.1f},   {0x429198, 150.0f}, {0x4292f0, 0.45f}, {0x4292f4, 0.6f}, {0x4292f8, 1.2f},
    {0x4292e8, 60.0f},  {0x4292fc, 0.35f}, {0x429300, 0.75f}, {0x429304, 1.1f},  {0x4292ec, 0.9f},
    {0x42919c, 0.55f},  {0x43dbc0, 0.65f}, {0x429194, 40.0f}, {0x4291a0, 0.25f}, {0x4291a4, 0.7f},
    {0x4291a8, 1.35f},  {0x4291ac, 0.08f}, {0x429274, 0.12f}, {0x44137c, 1.5f},  {0x4292d8, 55.0f},
    {0x4292dc, 0.4f},   {0x4292e0, 2.2f},  {0x4292e4, 0.35f}, {0x429308, 80.0f}, {0x42930c, 0.5f},
    {0x429310, 0.6f},   {0x429314, 1.4f},  {0x429278, 0.75f}, {0x42927c, 1.25f}, {0x4292a8, 50.0f},
    {0x4292ac, 0.6f},   {0x4292b0, 0.5f},  {0x4292b4, 1.5f},  {0x4292b8, 60.0f}, {0x4292bc, 0.4f},
    {0x4292c0, 0.7f},   {0x4292c4, 1.3f},  {0x4292c8, 100.0f}, {0x4292cc, 0.5f}, {0x4292d0, 0.8f},
    {0x4292d4, 1.2f},   {0x429284, 2.0f},  {0x429288, 1.5f},  {0x42928c, 0.9f},  {0x429290, 0.1f},
    {0x429294, 1.0f},   {0x4293d4, 1.75f},
};
// clang-format on
constexpr u32 kBlock1 = 0x00681000, kBlock2 = 0x00682000, kBlock3 = 0x00683000, kBlock6 = 0x00686000;
constexpr u32 kBlock7 = 0x00687000, kBlock9 = 0x00689000;

// Call this before a case writes its own fields, because it poisons the record and the six blocks.
// A field the case does not set then reads as poison and not as a harmless zero. The pasted bit
// patterns hold only for the constants above; changing one means running the model again.
void PutParameterFixture() {
  for (const auto& [at, value] : kConstants) PutF32(at, value);
  Put32(game::kPartBlockPointer1, kBlock1);
  Put32(game::kPartBlockPointer2, kBlock2);
  Put32(game::kPartBlockPointer3, kBlock3);
  Put32(game::kPartBlockPointer6, kBlock6);
  Put32(game::kPartBlockPointer7, kBlock7);
  Put32(game::kPartBlockPointer9, kBlock9);
  for (u32 b : {kBlock1, kBlock2, kBlock3, kBlock6, kBlock7, kBlock9}) Poison(b, 256);
  Poison(kRecord, kRecordSize);
}

using Floats = std::vector<std::pair<u32, u32>>;  // record offset, bit pattern

// The record after the call: the bytes it held before with the expected floats and bytes, and
// nothing else.
void ExpectRecordFloats(const std::vector<u8>& before, const Floats& expected,
                        std::vector<std::pair<u32, u32>> also = {}) {
  // The expected record is the old one with the listed values laid over it, so the full comparison
  // at the end also catches stores outside the list. The check per float comes first to name the
  // offset that differs.
  std::vector<u8> want = before;
  for (const auto& [offset, bits] : expected) {
    EXPECT_EQ(Get32(kRecord + offset), bits) << "+" << offset;
    // Guest memory is little-endian: the lowest byte of the pattern goes to the lowest address.
    for (u32 b = 0; b < 4; ++b) want[offset + b] = static_cast<u8>(bits >> (8 * b));
  }
  // Each pair here is a single byte; a halfword needs two, low byte first, as with 0x34 at +228
  // and 0x12 at +229 for 0x1234.
  for (const auto& [offset, value] : also) want[offset] = static_cast<u8>(value);
  EXPECT_EQ(GetBytes(kRecord, kRecordSize), want);
}

TEST(CurveParameters, FourCurvesByClass) {
  GuestTable table;
  AddGameRow(table, 0x00146490);
  AddGameRow(table, game::kRatio);
  table.Register();
  // The fourth ratio replaces a pair of values and does not scale it: 85 / 70 at gain 0.4 is about
  // 1.0857, times 3.5 and 4.5 gives 3.8 and 4.886. The same two patterns appear at +1124 and +1132
  // for class 2 and at +1144 and +1148 for class 3.
  struct Case {
    const char* name;
    u8 klass;
    i32 load;
    u32 a1;
    u16 h142, h140;
    Floats expected;
  } cases[] = {
      // clang-format off
      {"class 0: no fourth ratio", 0, 530, 300, 120, 85,
       {{1060, 0x3f87ae14}, {1124, 0x3fb28f5a}, {1128, 0x404ccccb}, {1132, 0x3fbe76c7}, {1136, 0x3f9ac081},
        {1140, 0x3fa6a7ee}, {1144, 0x3f82f1a9}, {1148, 0x3f8ed915}}},
      {"class 2: the fourth ratio on +1124 and +1132", 2, 530, 300, 120, 85,
       {{1060, 0x3f87ae14}, {1124, 0x40733332}, {1128, 0x404ccccb}, {1132, 0x409c57c4}, {1136, 0x3f9ac081},
        {1140, 0x3fa6a7ee}, {1144, 0x3f82f1a9}, {1148, 0x3f8ed915}}},
      {"class 3: on +1144 and +1148", 3, 530, 300, 120, 85,
       {{1060, 0x3f87ae14}, {1124, 0x3fb28f5a}, {1128, 0x404ccccb}, {1132, 0x3fbe76c7}, {1136, 0x3f9ac081},
        {1140, 0x3fa6a7ee}, {1144, 0x40733332}, {1148, 0x409c57c4}}},
      {"load 0 and zero fields", 0, 0, 0, 0, 0,
       {{1060, 0x3f4ccccd}, {1124, 0x3fc7ae14}, {1128, 0x3fa00000}, {1132, 0x3fd4fdf3}, {1136, 0x3fad0e55},
        {1140, 0x3fba5e34}, {1144, 0x3f926e97}, {1148, 0x3f9fbe76}}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutParameterFixture();
    Put8(kRecord + 112, k.klass);
    // The load is a divisor, so load 0 drives its ratio to the upper bound 1.3. With +1060 raised
    // from 0.7 to its floor 0.8, the common factor becomes 1.04, and +1124 is 1.56.
    Put32(kRecord + 216, static_cast<u32>(k.load));
    Put16(kBlock3 + 142, k.h142);
    Put16(kBlock3 + 140, k.h140);
    const std::vector<u8> before = GetBytes(kRecord, kRecordSize);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, k.a1});
    ctx.fpr[20] = 0x12345678;
    CallGuest(ctx, 0x00146490);
    ExpectRecordFloats(before, k.expected);
  }
}

// The four values from +1084 to +1096 share one factor, the ratio of 150 / (+212) at gain 0.55,
// with the input held at 1.0 up to 150. That is why 120 and 150 give equal patterns, while 400
// gives 0.375 and a factor of 1 - 0.55 * 0.625 = 0.65625. +1116 has no such flat stretch and falls
// from 120 to 150 as well.
TEST(CurveParameters, TwoCurveProducts) {
  GuestTable table;
  AddGameRow(table, 0x001466F0);
  AddGameRow(table, 0x00146798);
  AddGameRow(table, game::kRatio);
  table.Register();
  struct Case {
    const char* name;
    i32 r212;
    u32 v1116;
    Floats turn;
  } cases[] = {
      // clang-format off
      {"at most the threshold: first input 1.0", 120, 0x3f69e458,
       {{1084, 0x3cc50480}, {1088, 0x3d851eb8}, {1092, 0x3d7b98c6}, {1096, 0x3dc7ae14}}},
      {"equal to the threshold", 150, 0x3f523d6f,
       {{1084, 0x3cc50480}, {1088, 0x3d851eb8}, {1092, 0x3d7b98c6}, {1096, 0x3dc7ae14}}},
      {"above it", 400, 0x3f171c28, {{1084, 0x3c814af3}, {1088, 0x3d2eb851}, {1092, 0x3d251c42}, {1096, 0x3d830a3d}}},
      // clang-format on
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutParameterFixture();
    Put32(kRecord + 212, static_cast<u32>(k.r212));
    PutRecord(kBlock3, {U16(144, 45), U16(156, 37), U16(158, 7), U16(160, 63)});  // 7 * 1.5 truncated to 10
    const std::vector<u8> before = GetBytes(kRecord, kRecordSize);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, 0x001466F0);
    ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, 0x00146798);
    Floats all = k.turn;
    all.push_back({1116, k.v1116});
    ExpectRecordFloats(before, all);
  }
}

TEST(CurveParameters, SingleRatiosAndPartRatios) {
  GuestTable table;
  for (u32 f : {0x00146408u, 0x00146690u, 0x00146640u, 0x00146260u, game::kRatio}) AddGameRow(table, f);
  table.Register();
  // +344 is the ratio of 80 / h142 at gain 0.5: 64 gives 1.25 and so 1.125, and 0 as divisor ends
  // at the upper bound 1.4. Block 2 is not passed to the routines, so they reach it through its
  // pointer word.
  for (auto [h142, v344] : std::vector<std::pair<u16, u32>>{{64, 0x3f900000}, {0, 0x3fb33333}}) {
    SCOPED_TRACE(h142);
    PutParameterFixture();
    Put16(kBlock1 + 142, 33);
    Put16(kBlock2 + 142, h142);
    // Bytes 134 and 135 are copied unchanged to +266 and +267 of the record; 0xAB has its top bit
    // set and must arrive as the same byte.
    PutRecord(kBlock9, {U16(130, 500), U8(134, 0xAB), U8(135, 0x7F)});
    const std::vector<u8> before = GetBytes(kRecord, kRecordSize);
    for (u32 f : {0x00146408u, 0x00146690u}) {
      Context ctx = NewGuestContext();
      SetArgs(ctx, {kRecord, kBlock1});
      CallGuest(ctx, f);
    }
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, kBlock9});
    CallGuest(ctx, 0x00146640);
    ExpectRecordFloats(before,
                       {{1160, 0x3fec8b43}, {1164, 0x3f2594ae}, {1168, 0x3fec8b43}, {344, v344}, {1172, 0x3fc00000},
                        {1176, 0x40200000}},
                       {{266, 0xAB}, {267, 0x7F}});
  }
  // Part ratios: d1 = 0.885 is floored to 0.9, d2 = 0.925 stays (model); +228 and +1192.
  for (auto [level, v1192] : std::vector<std::pair<u8, float>>{{2, 1.0f}, {3, 1.75f}}) {
    SCOPED_TRACE(level);
    PutParameterFixture();
    PutRecord(kBlock7, {U16(128, 40), U16(130, 90)});
    Put16(kBlock6 + 134, 75);
    Put16(kBlock1 + 138, 0x1234);
    // The level picks +1192: 1.0 at level 2 and 1.75 at level 3.
    Put8(kRecord + 113, level);
    const std::vector<u8> before = GetBytes(kRecord, kRecordSize);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord});
    CallGuest(ctx, 0x00146260);
    // 0x3f6cccca lies three steps below 0x3f6ccccd, the float nearest to 0.925, because each
    // operation rounds toward zero. A decimal literal would not match it. The halfword at block 1
    // +138 is copied to +228.
    ExpectRecordFloats(before, {{1180, Bits(0.9f)}, {1184, 0x3f6cccca}, {1192, Bits(v1192)}},
                       {{228, 0x34}, {229, 0x12}});
  }
}

}  // namespace
