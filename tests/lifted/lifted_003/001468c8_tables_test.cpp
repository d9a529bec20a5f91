// Tests of the two routines that continue through a table of their own code addresses
// (generated/guest/lifted_003/001468c8.cpp): the optional part block's action (table 0x433c70)
// and the start of a hold routine (table 0x433d10). Fixture tables hold the game's entry points;
// every instruction is one budget unit at its own address, checked with the budget sweep.
#include <gtest/gtest.h>

#include <string>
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

// kRecord lies 0x10000 above kBlock, so the 1280-byte fill of the record in RunPart cannot reach
// the block. kElsewhere is the jump target for the table word that leads out of the routine.
constexpr u32 kRecord = 0x01D10000, kBlock = 0x01D00000, kElsewhere = 0x00300000;
// Both areas lie inside the machine and hold one element per slot. The hold tests use element 0 of
// each, while RunSlot uses element 1, at kS + 512 and kP + 128.
constexpr u32 kMachine = 0x01C80000, kS = kMachine + 6624, kP = kMachine + 2224;

// The units of a stretch [from, to): one address an instruction.
std::vector<u32> Units(u32 from, u32 to) {
  // The end is exclusive, so neighbouring stretches join without a repeated address:
  // Units(0x1479EC, 0x1479F4) gives 0x1479EC and 0x1479F0, and the next stretch starts at
  // 0x1479F4.
  std::vector<u32> out;
  for (u32 a = from; a < to; a += 4) out.push_back(a);
  return out;
}
// The first list is taken by value and extended, so the caller's copy stays as it was. Nothing is
// sorted: the result keeps the order in which the stretches are expected to run.
std::vector<u32> Join(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct PartCase {
  const char* name;
  bool block;
  u8 kind, flag128;
  u32 mode;
  i16 percent;
  u64 appended;  // F_00147378's answer
  i32 want;
  std::vector<u32> calls;
  // The flagged action and a set byte +128 both hand on the caller's mode plus 3, so 1 becomes 4
  // and 2 becomes 5; the plain append passes 2 through as 2. A case that expects an append needs a
  // nonzero value here, because 0 leaves the "n" piece out of the expected text.
  u32 want_n;       // mode handed to the append
  i32 p1, p2;       // percentage totals after (from 10 and 20)
  bool bit23;
  u32 stretch;      // the action's entry, 0 = none
};

// Kinds 0..4 lead to actions 5, 1, 2, 3, 4 in this fixture.
void LayPartTable() {
  PutJumpTable(0x433C70,
               {game::kPartAppend, game::kPartMerge, game::kPartFirst, game::kPartBoth, game::kPartAppendFlagged});
}

// Lays all its input afresh on each call, since the routine changes the totals and the record's
// flags, and the budget sweep takes this function as its callback. The result is one line of text,
// so a case is checked with a single comparison.
std::string RunPart(Context& ctx, const PartCase& k) {
  LayPartTable();
  Poison(kRecord, 1280, 0);
  // Two low bits are set beforehand to show that the flagged append adds bit 23 and keeps the
  // rest: 0x11 becomes 0x800011.
  Put32(kRecord + 112, 0x11);
  Put32(game::kFactors, 10);
  Put32(0x44135C, 20);
  // The percentage is stored as a raw halfword and must be read back signed: -7 is stored as
  // 0xFFF9 and takes the first total from 10 to 3. The 77 beside it differs on purpose from the
  // percentages: a total taken from +132 would come out as 87.
  PutRecord(kBlock, {U8(128, k.flag128), U8(129, k.kind), U16(132, 77), U16(134, static_cast<u16>(k.percent))});
  StandIns s;
  s.Add(game::kMerge);
  s.Add(game::kAppendEquipment, StandIns::Returns(k.appended));
  // The block is laid even when the case passes a null pointer. The "no block" case has kind 1
  // there, so a routine that skipped the null check would show up as a merge call.
  SetArgs(ctx, {kRecord, k.block ? kBlock : 0u, k.mode});
  const GuestResult r = CallGuest(ctx, game::kPartEntry, Returns::kWord);
  std::string out = std::to_string(r.Word()) + " " + std::to_string(Get32(game::kFactors)) + " " +
                    std::to_string(Get32(0x44135C)) + " " + std::to_string(Get32(kRecord + 112));
  for (u32 a : s.Order()) out += " " + std::to_string(a);
  // The third argument is printed once per append call, after all the call addresses; the expected
  // text in the test follows the same order.
  for (const RecordedCall& call : s.Calls(game::kAppendEquipment)) out += " n" + std::to_string(call.Arg(2));
  return out;
}

// Only the entry gets a row in the table. The five actions are stretches of the same routine,
// reached through the words that LayPartTable puts down.
TEST(PartAction, EachActionThroughTheTable) {
  GuestTable table;
  AddGameRow(table, game::kPartEntry);
  table.Register();
  // clang-format off
  const PartCase cases[] = {
      {"no block", false, 1, 0, 1, 5, 0, 0, {}, 0, 10, 20, false, 0},
      {"kind 5", true, 5, 0, 1, 5, 0, 0, {}, 0, 10, 20, false, 0},
      {"merge", true, 1, 0, 1, 5, 0, 0, {game::kMerge}, 0, 10, 20, false, game::kPartMerge},
      {"first total, lowered", true, 2, 0, 1, -7, 0, 0, {}, 0, 3, 20, false, game::kPartFirst},
      {"both totals", true, 3, 0, 2, 5, 0, 0, {}, 0, 15, 25, false, game::kPartBoth},
      {"flagged append, position 11", true, 4, 0, 1, 5, kRecord + 384, 1, {game::kAppendEquipment}, 4, 10, 20, true,
       game::kPartAppendFlagged},
      {"flagged append fails, bit still set", true, 4, 0, 2, 5, 0, 0, {game::kAppendEquipment}, 5, 10, 20, true,
       game::kPartAppendFlagged},
      {"append with the caller's mode", true, 0, 0, 2, 5, kRecord + 384, 1, {game::kAppendEquipment}, 2, 10, 20, false,
       game::kPartAppend},
      {"append, byte +128 set, position 11", true, 0, 1, 1, 5, kRecord + 384, 1, {game::kAppendEquipment}, 4, 10, 20, false,
       game::kPartAppend},
      {"append, byte +128 set, position 10", true, 0, 1, 2, 5, kRecord + 384, 1, {game::kAppendEquipment}, 5, 10, 20, false,
       game::kPartAppend},
  };
  // clang-format on
  const u32 named[] = {game::kPartMerge,         game::kPartFirst,  game::kPartBoth,
                       game::kPartAppendFlagged, game::kPartAppend, game::kAppendEquipment};
  for (const PartCase& k : cases) {
    SCOPED_TRACE(k.name);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    std::string out = RunPart(ctx, k);
    // The pieces must stay in the order RunPart prints them: result, first total, second total,
    // flag word, call addresses, append modes.
    std::string want = std::to_string(k.want) + " " + std::to_string(k.p1) + " " + std::to_string(k.p2) + " " +
                       std::to_string(k.bit23 ? 0x800011 : 0x11);
    for (u32 a : k.calls) want += " " + std::to_string(a);
    if (k.want_n) want += " n" + std::to_string(k.want_n);
    EXPECT_EQ(out, want);
    // The stretch up to the first action is expected in full in all cases, also when there is no
    // block or the kind is past the table; those two cases have stretch 0 and add nothing to it.
    std::vector<u32> units = Units(game::kPartEntry, game::kPartMerge);
    // The named addresses are in ascending order and each action ends where the next begins. The
    // sixth entry is just the end of the last action, which is why the loop stops at 5 and named[i
    // + 1] stays in range.
    for (u32 i = 0; k.stretch && i < 5; ++i) {
      if (named[i] == k.stretch) units = Join(units, Units(named[i], named[i + 1]));
    }
    EXPECT_EQ(heads.Heads(), units);
  }
}

TEST(PartAction, MergeArgumentsAndTableWordsInsideAndOutside) {
  GuestTable table;
  AddGameRow(table, game::kPartEntry);
  table.Register();
  {
    StandIns s;
    s.Add(game::kMerge);
    LayPartTable();
    // Kind 1 picks the second table word, the merge.
    PutRecord(kBlock, {U8(129, 1)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, kBlock, 1});
    CallGuest(ctx, game::kPartEntry, Returns::kWord);
    EXPECT_EQ(s.Calls(game::kMerge)[0].Arg(0), kRecord);
    // The merge gets the address of the part data inside the block, 144 bytes in, and not the
    // block itself.
    EXPECT_EQ(s.Calls(game::kMerge)[0].Arg(1), kBlock + 144);
  }
  {
    // A word inside the second action's stretch enters it there: charged from that instruction.
    StandIns s;
    // The third word, the one kind 2 picks, points two instructions past the start of its action.
    PutJumpTable(0x433C70, {game::kPartAppend, game::kPartMerge, game::kPartFirst + 8, game::kPartBoth,
                            game::kPartAppendFlagged});
    PutRecord(kBlock, {U8(129, 2), U16(134, 4)});
    Put32(game::kFactors, 1);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    SetArgs(ctx, {kRecord, kBlock, 1});
    EXPECT_EQ(CallGuest(ctx, game::kPartEntry, Returns::kWord).Word(), 0);
    // The addition still happens without the two skipped instructions: 1 + 4 = 5.
    EXPECT_EQ(Get32(game::kFactors), 5u);
    EXPECT_EQ(heads.Heads(),
              Join(Units(game::kPartEntry, game::kPartMerge), Units(game::kPartFirst + 8, game::kPartBoth)));
  }
  {
    // A word past the routine is a jump there, with the caller's return address.
    StandIns s;
    s.Add(kElsewhere, StandIns::Returns(9));
    PutJumpTable(0x433C70, {kElsewhere, game::kPartMerge, game::kPartFirst, game::kPartBoth, game::kPartAppendFlagged});
    PutRecord(kBlock, {U8(129, 0)});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kRecord, kBlock, 1});
    EXPECT_EQ(CallGuest(ctx, game::kPartEntry, Returns::kWord).Word(), 9);
    ASSERT_EQ(s.Calls(kElsewhere).size(), 1u);
    EXPECT_EQ(s.Calls(kElsewhere)[0].Ra(), kReturnSentinel);
    // The second argument register still holds the block at the jump, so the target sees what the
    // caller passed.
    EXPECT_EQ(s.Calls(kElsewhere)[0].Arg(1), kBlock);
  }
}

TEST(PartAction, EveryInstructionIsOneBudgetUnit) {
  GuestTable table;
  AddGameRow(table, game::kPartEntry);
  table.Register();
  // clang-format off
  const PartCase cases[] = {
      {"first total", true, 2, 0, 1, -7, 0, 0, {}, 0, 3, 20, false, game::kPartFirst},
      {"flagged append", true, 4, 0, 1, 5, kRecord + 384, 1, {game::kAppendEquipment}, 4, 10, 20, true,
       game::kPartAppendFlagged},
      {"append", true, 0, 1, 2, 5, kRecord + 384, 1, {game::kAppendEquipment}, 5, 10, 20, false, game::kPartAppend},
  };
  // clang-format on
  for (const PartCase& k : cases) {
    SCOPED_TRACE(k.name);
    // The bounds are the routine's entry and the address just past its last action.
    const auto units =
        BudgetSweep([&k](Context& ctx) { return RunPart(ctx, k); }, game::kPartEntry, game::kAppendEquipment);
    // This must be an assertion that ends the test, because front() on an empty vector is
    // undefined.
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kPartEntry);
  }
}

// Selector n takes table word n - 1, so 1 leads to 0x14A7B0 and 5 to 0x14A770. The words run
// downwards in address, so an index that is off by one or reversed gives a different body.
std::string RunHold(Context& ctx, u8 selector) {
  PutJumpTable(0x433D10, {0x14A7B0, 0x14A7A0, 0x14A790, 0x14A780, 0x14A770});
  Poison(kMachine, 0x2200, 0);
  // The selector is found through a pointer: the first word at kS leads to kP, and the byte at +5
  // there is the selector. Both writes must follow the zero fill, which covers the two areas.
  Put32(kS, kP);
  Put8(kP + 5, selector);
  StandIns s;
  s.Add(game::kSetRoutine);
  SetArgs(ctx, {kMachine, kS});
  const GuestResult r = CallGuest(ctx, game::kStartHold, Returns::kWord);
  std::string out = std::to_string(r.Word());
  for (const RecordedCall& call : s.Calls(game::kSetRoutine)) {
    // The first argument is printed as an offset into the machine, so the cases can give 3440 or
    // 3472 instead of a full address.
    out += " " + std::to_string(call.Arg(0) - kMachine) + " " + std::to_string(call.Arg(1)) + " " +
           std::to_string(call.Arg(2));
  }
  return out;
}

TEST(HoldStart, EachSelectorThroughTheTable) {
  GuestTable table;
  AddGameRow(table, game::kStartHold);
  table.Register();
  struct Case {
    u8 selector;
    i32 want;
    // All three stay 0 for the selectors 0, 6 and 255, which lie outside the five table words: the
    // answer is 0, the routine is not set and no body runs.
    u32 record, routine, body;
  } cases[] = {{0, 0, 0, 0, 0},           {6, 0, 0, 0, 0},           {255, 0, 0, 0, 0},
               {1, 1, 3440, 0x14ABC8, 0x14A7B0}, {2, 1, 3472, 0x14A940, 0x14A7A0}, {3, 1, 3472, 0x14AFC0, 0x14A790},
               {4, 1, 3472, 0x14ADA8, 0x14A780}, {5, 1, 3472, 0x14A8B8, 0x14A770}};
  // In ascending order, unlike the table. The first four bodies are 16 bytes long, four units
  // each, and kEndHold closes the last one.
  const u32 bodies[] = {0x14A770, 0x14A780, 0x14A790, 0x14A7A0, 0x14A7B0, game::kEndHold};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.selector));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    std::string want = std::to_string(k.want);
    if (k.want) want += " " + std::to_string(k.record) + " " + std::to_string(k.routine) + " " + std::to_string(kS);
    EXPECT_EQ(RunHold(ctx, k.selector), want);
    std::vector<u32> units = Units(game::kStartHold, 0x14A770);
    for (u32 i = 0; k.body && i < 5; ++i) {
      if (bodies[i] == k.body) units = Join(units, Units(bodies[i], bodies[i + 1]));
    }
    EXPECT_EQ(heads.Heads(), units);
  }
}

TEST(HoldStart, EveryInstructionIsOneBudgetUnit) {
  GuestTable table;
  AddGameRow(table, game::kStartHold);
  table.Register();
  // These cover the body highest in memory, the lowest one, and the path that runs no body.
  for (u8 selector : {1, 5, 0}) {
    SCOPED_TRACE(static_cast<int>(selector));
    const auto units =
        BudgetSweep([selector](Context& ctx) { return RunHold(ctx, selector); }, game::kStartHold, game::kEndHold);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kStartHold);
  }
}

// Four distinct addresses stand for the models, so the words stored in the slot tell which machine
// field each came from.
constexpr u32 kMain = 0x01D20000, kPartA = 0x01D21000, kPartB = 0x01D22000, kPartC = 0x01D23000;

// Modes 0..6 lead to the bodies 0x1479ec, 0x1479f4, 0x1479fc, 0x147a04, 0x147a10, 0x1479ec, 0x147a10.
std::string RunSlot(Context& ctx, u8 mode, u8 kind) {
  PutJumpTable(0x433C90, {0x1479EC, 0x1479F4, 0x1479FC, 0x147A04, 0x147A10, 0x1479EC, 0x147A10});
  Poison(kMachine, 0x2200, 0);
  Put32(kMachine + 3140, kMain);
  Put32(kMachine + 3152, kPartA);
  Put32(kMachine + 3156, kPartB);
  Put32(kMachine + 3172, kPartC);
  // The routine is called with index 1: entries are 128 bytes apart and slots 512 bytes apart.
  const u32 e = kMachine + 2224 + 128, slot = kMachine + 6624 + 512;
  Put8(e + 4, kind);
  Put8(e + 6, mode);
  // The slot lies inside the machine area, so this fill must come after the zero fill above. With
  // 0xEE underneath, a printed 0 proves that the routine wrote it, and a field it leaves alone
  // prints as 0xEEEEEEEE.
  Poison(slot, 512, 0xEE);
  StandIns s;
  for (u32 a : {game::kResetMountModel, game::kSearchMounts, game::kInstallA, game::kInstallB, game::kInstallC})
    s.Add(a);
  SetArgs(ctx, {kMachine, 1});
  const GuestResult r = CallGuest(ctx, game::kSetUpSlot, Returns::kWord);
  std::string out = std::to_string(r.Word());
  for (u32 w : {0u, 4u, 8u, 88u}) out += " " + std::to_string(Get32(slot + w));
  for (u32 w : {14u, 16u, 18u}) out += " " + std::to_string(Get16(slot + w));
  for (u32 w : {68u, 72u, 76u, 80u, 84u, 92u, 96u, 104u, 108u}) out += " " + std::to_string(Get32(slot + w));
  // Call addresses come first in the order made, then the arguments grouped by callee: resets, the
  // search, and the installers.
  for (u32 a : s.Order()) out += " c" + std::to_string(a);
  for (const RecordedCall& call : s.Calls(game::kResetMountModel)) out += " r" + std::to_string(call.Arg(0));
  for (const RecordedCall& call : s.Calls(game::kSearchMounts)) out += " a" + std::to_string(call.Arg(0));
  for (u32 a : {game::kInstallA, game::kInstallB, game::kInstallC}) {
    for (const RecordedCall& call : s.Calls(a))
      out += " a" + std::to_string(call.Arg(0)) + "," + std::to_string(call.Arg(1));
  }
  return out;
}

TEST(SlotSetUpOne, MountModelsByTheModeTableAndTheKindInstaller) {
  GuestTable table;
  AddGameRow(table, game::kSetUpSlot);
  table.Register();
  const u32 e = kMachine + 2224 + 128, slot = kMachine + 6624 + 512;
  struct Case {
    u8 mode, kind;
    // The model words expected at +4 and +8 of the slot, and the address of the body the mode
    // leads to; 0 where there is none.
    u32 first, second, body;
    std::vector<u32> calls;
  } cases[] = {
      // clang-format off
      {0, 0, kPartC, 0, 0x1479EC, {game::kResetMountModel, game::kSearchMounts, game::kInstallA}},
      {1, 1, kPartA, 0, 0x1479F4, {game::kResetMountModel, game::kSearchMounts, game::kInstallB}},
      {2, 2, kPartB, 0, 0x1479FC, {game::kResetMountModel, game::kSearchMounts, game::kInstallC}},
      {3, 0, kPartA, kPartB, 0x147A04,
       {game::kResetMountModel, game::kResetMountModel, game::kSearchMounts, game::kInstallA}},
      {4, 3, kMain, 0, 0x147A10, {game::kSearchMounts}},  // the main model is not reset; kind 3 installs nothing
      {7, 1, 0, 0, 0, {game::kSearchMounts, game::kInstallB}},
      // clang-format on
  };
  // The bodies are two instructions long, except the one at 0x147A04, which sets two models and
  // takes three units; the last one ends at kResetMountModel.
  const u32 bodies[] = {0x1479EC, 0x1479F4, 0x1479FC, 0x147A04, 0x147A10, game::kResetMountModel};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.mode));
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    heads.Refill(0);
    // Of the fields printed after 0x1483B8, the word at +96 is the one left untouched; the other
    // eleven are cleared.
    std::string want = "1 " + std::to_string(e) + " " + std::to_string(k.first) + " " + std::to_string(k.second) + " " +
                       std::to_string(0x1483B8) + " 0 0 0 0 0 0 0 0 0 " + std::to_string(0xEEEEEEEEu) + " 0 0";
    for (u32 a : k.calls) want += " c" + std::to_string(a);
    // Mode 7 has no table word and stores no model, so it gets no reset either, yet the search and
    // the installer still run and the answer is still 1.
    if (k.first && k.first != kMain) want += " r" + std::to_string(k.first);
    if (k.second) want += " r" + std::to_string(k.second);
    want += " a" + std::to_string(slot);
    // Kinds 0, 1 and 2 each have an installer, called with the machine and the slot.
    if (k.kind <= 2) want += " a" + std::to_string(kMachine) + "," + std::to_string(slot);
    EXPECT_EQ(RunSlot(ctx, k.mode, k.kind), want);
    std::vector<u32> units = Units(game::kSetUpSlot, 0x1479EC);
    for (u32 i = 0; k.body && i < 5; ++i) {
      if (bodies[i] == k.body) units = Join(units, Units(bodies[i], bodies[i + 1]));
    }
    EXPECT_EQ(heads.Heads(), units);
  }
}

TEST(SlotSetUpOne, EveryInstructionIsOneBudgetUnit) {
  GuestTable table;
  AddGameRow(table, game::kSetUpSlot);
  table.Register();
  // Mode 3 resets two models, mode 4 takes the main model without a reset, and mode 9 is past the
  // seven table words.
  for (u8 mode : {3, 4, 9}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const auto units =
        BudgetSweep([mode](Context& ctx) { return RunSlot(ctx, mode, 0); }, game::kSetUpSlot, game::kResetMountModel);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kSetUpSlot);
  }
}

}  // namespace
