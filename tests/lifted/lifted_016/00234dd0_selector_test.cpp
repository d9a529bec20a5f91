// Tests of the submenu screen selector (generated/guest/lifted_016/00234dd0.cpp): each of the
// sixteen blocks through an entry table fixture of the game's block addresses (its routine's
// registers, the init's result at +152, the hand-over, the state byte and the sound jump),
// indexes out of range, registers a block leaves alone, table words at the no-op, inside a block
// and outside the routine, the frame's saves and the budget sweep of its per-instruction form,
// with recording stand-ins for every routine a block calls.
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
using lifted::Context;

constexpr u32 kBlocks[17] = {0,          0x00236190, 0x002361E4, 0x00236208, 0x0023622C, 0x00236250,
                             0x00236298, 0x002362E0, 0x00236324, 0x00236374, 0x002363C4, 0x00236408,
                             0x00236448, 0x0023648C, 0x002364CC, 0x00236508, 0x0023652C};
constexpr u32 kRoutines[17] = {0,          0x00236C20, 0x00236880, 0x00236710, 0x002369F8, 0x00238010,
                               0x00238010, 0x002384F8, 0x002388E8, 0x002388E8, 0x002397D8, 0x00239C88,
                               0x0023AF50, 0x0023A338, 0x0023B198, 0x00236BB0, 0x0023BC40};
constexpr u32 kCell = 0x01C00000, kStarted = 0x01C80000;

// The menu cell with the selected index; entry widgets 0x01c1kk00; words +100 .. +116 named.
void PutMenu(u8 index) {
  Poison(kCell, 256, 0);
  for (u32 k = 0; k < 16; ++k) Put32(kCell + 32 + 4 * k, 0x01C10000 + 0x100 * k);
  PutRecord(kCell, {U32(100, 0x01C20000), U32(104, 0x01C30000), U32(108, 0x01C40000), U32(112, 0x01C50000),
                    U32(116, 0x01C60000), U32(152, 0x55555555), U8(182, index), U8(185, 1)});
}

// The table in the game's block order: entry k leads to block k + 1.
void PutTable() {
  PutJumpTable(game::kEntryTable436800,
               {kBlocks[1], kBlocks[2], kBlocks[3], kBlocks[4], kBlocks[5], kBlocks[6], kBlocks[7], kBlocks[8],
                kBlocks[9], kBlocks[10], kBlocks[11], kBlocks[12], kBlocks[13], kBlocks[14], kBlocks[15], kBlocks[16]});
}

// What block k's routine returns (blocks that share a routine share it).
u32 Started(u32 k) { return kStarted + (kRoutines[k] & 0xFFFF); }

struct Blocks {
  StandIns s;
  u32 seen_152 = 0;
  Blocks() {
    for (u32 k = 1; k <= 16; ++k) s.Add(kRoutines[k], StandIns::Returns(Started(k)));
    s.Add(game::kCollapse, [this](Context&) {
      seen_152 = Get32(kCell + 152);
      Put8(kCell + 185, 2);
    });
    s.Add(game::kSound, StandIns::Returns(0x1E));
  }
};

constexpr u64 kMark = 0x0BADC0DE;  // what the registers a block does not set hold on entry

TEST(ScreenSelector, EachBlockAsItsTableRow) {
  Rows rows({game::kScreenSelector});
  const u32 c = kCell;
  const u32 w100 = 0x01C20000, w104 = 0x01C30000, w108 = 0x01C40000, w112 = 0x01C50000, w116 = 0x01C60000;
  struct Row {
    u32 block;
    std::vector<u64> regs;  // a0 a1 a2 a3 t0 t1 t2 t3; kMark: not set (E: the entry word)
    bool keeps;
    int hand_over;  // -2: none
    u32 state;
    u32 sound;
  };
  const u64 E = 0xEEEE;  // stands for the entry word
  const std::vector<Row> table = {
      {1, {w100, w104, c + 160, c + 164, c + 176, E, w108, w112}, true, 0, 7, 1002},
      {2, {c, kMark, kMark, kMark, kMark, E, kMark, kMark}, false, -2, 1, 1006},
      {3, {c, kMark, kMark, kMark, kMark, E, kMark, kMark}, false, -2, 1, 1006},
      {4, {c, kMark, kMark, kMark, kMark, E, kMark, kMark}, false, -2, 1, 1006},
      {5, {w100, w104, c + 160, c + 164, w116, c + 176, 0, kMark}, true, -2, 7, 1002},
      {6, {w100, w104, c + 160, c + 164, w116, 0, 1, kMark}, true, -2, 7, 1002},
      {7, {w100, w104, c + 160, c + 164, w116, c + 176, kMark, kMark}, true, -2, 7, 1002},
      {8, {w100, w104, c + 160, c + 164, w116, c + 176, E, 0}, true, 0, 2, 1002},
      {9, {w100, w104, c + 160, c + 164, w116, c + 176, E, 1}, true, 0, 2, 1002},
      {10, {w100, w104, c + 160, c + 164, w116, c + 176, kMark, kMark}, true, -2, 7, 1002},
      {11, {w100, w104, c + 160, c + 164, w116, E, kMark, kMark}, true, -2, 7, 1002},
      {12, {w100, w104, c + 160, c + 164, w116, c + 176, kMark, kMark}, true, -2, 7, 1002},
      {13, {w100, w104, c + 160, c + 164, w116, E, kMark, kMark}, true, -2, 7, 1002},
      {14, {w100, w104, c + 160, c + 164, kMark, E, kMark, kMark}, true, -2, 7, 1002},
      {15, {c, kMark, kMark, kMark, kMark, E, kMark, kMark}, false, -2, 1, 1009},
      {16, {c, kMark, kMark, kMark, kMark, E, kMark, kMark}, true, -1, 2, 1002},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.block);
    const u8 index = static_cast<u8>(row.block == 16 ? 3 : (row.block + 4) % 16);  // any entry may lead anywhere
    PutMenu(index);
    PutJumpTable(game::kEntryTable436800,
                 {kBlocks[row.block], kBlocks[row.block], kBlocks[row.block], kBlocks[row.block], kBlocks[row.block],
                  kBlocks[row.block], kBlocks[row.block], kBlocks[row.block], kBlocks[row.block], kBlocks[row.block],
                  kBlocks[row.block], kBlocks[row.block], kBlocks[row.block], kBlocks[row.block], kBlocks[row.block],
                  kBlocks[row.block]});
    Blocks b;
    Context ctx = NewGuestContext();
    for (unsigned r : {lifted::kA1, lifted::kA2, lifted::kA3, lifted::kT0, lifted::kT1, lifted::kT2, lifted::kT3})
      ctx.gpr[r] = kMark;
    SetArg(ctx, 0, kCell);
    const GuestResult result = CallGuest(ctx, game::kScreenSelector, Returns::kWord);
    const u64 e = 0x01C10000 + 0x100 * index;
    ASSERT_EQ(b.s.Calls(kRoutines[row.block]).size(), 1u);
    const RecordedCall& call = b.s.Calls(kRoutines[row.block])[0];
    for (int n = 0; n < 8; ++n)
      EXPECT_EQ(call.Arg(n), row.regs[static_cast<size_t>(n)] == E ? e : row.regs[static_cast<size_t>(n)]) << n;
    EXPECT_GT(call.Ra(), game::kScreenSelector);
    EXPECT_LT(call.Ra(), game::kPlotter);
    EXPECT_EQ(Get32(kCell + 152), row.keeps ? Started(row.block) : 0x55555555u);
    if (row.hand_over == -2) {
      EXPECT_TRUE(b.s.Calls(game::kCollapse).empty());
    } else {
      ASSERT_EQ(b.s.Calls(game::kCollapse).size(), 1u);
      EXPECT_EQ(b.s.Calls(game::kCollapse)[0].Arg(0), kCell);
      EXPECT_EQ(b.s.Calls(game::kCollapse)[0].Arg(1), row.hand_over == -1 ? ~u64{0} : u64{index});
      EXPECT_EQ(b.seen_152, Started(row.block));  // +152 written before the hand-over
    }
    EXPECT_EQ(Get8(kCell + 185), row.state);
    ASSERT_EQ(b.s.Calls(game::kSound).size(), 1u);
    const RecordedCall& sound = b.s.Calls(game::kSound)[0];
    EXPECT_EQ(sound.Arg(0), row.sound);
    EXPECT_EQ(sound.Arg(1), 127u);
    EXPECT_EQ(sound.Ra(), kReturnSentinel);  // the jump returns straight to the caller
    EXPECT_EQ(sound.Sp(), kTestSp);
    EXPECT_EQ(result.v0, 0x1Eu);
    EXPECT_EQ(b.s.Order().back(), game::kSound);
  }
}

TEST(ScreenSelector, IndexOutOfRangeReturnsZero) {
  Rows rows({game::kScreenSelector});
  for (u8 index : {u8{16}, u8{127}, u8{0x80}, u8{0xFF}}) {
    SCOPED_TRACE(index);
    PutMenu(index);
    PutTable();
    Blocks b;
    const MemorySnapshot cell({{kCell, 256}});
    const CallResult r = Call(game::kScreenSelector, {kCell}, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    EXPECT_TRUE(b.s.Order().empty());
    EXPECT_EQ(cell.Describe(), "");
    // The entry word is read before the range test: t1 holds the word at +32 + 4 * index.
    EXPECT_EQ(static_cast<u32>(r.ctx.gpr[lifted::kT1]),
              Get32(kCell + 32 + 4 * static_cast<u32>(static_cast<i8>(index))));
  }
}

TEST(ScreenSelector, FrameHoldsTheSaves) {
  Rows rows({game::kScreenSelector});
  PutMenu(2);
  PutTable();
  Blocks b;
  Context ctx = NewGuestContext();
  const u64 s0 = ctx.gpr[lifted::kS0], s1 = ctx.gpr[lifted::kS1];
  SetArgs(ctx, {kCell});
  CallGuest(ctx, game::kScreenSelector, Returns::kWord);
  const u32 sp = kTestSp - 48;
  EXPECT_EQ(Get64(sp + 0), s0);
  EXPECT_EQ(Get64(sp + 16), s1);
  EXPECT_EQ(Get64(sp + 32), u64{kReturnSentinel});
  // While the block's routine runs, s1 is the cell and s0 the cell + 16.
  const RecordedCall& call = b.s.Calls(kRoutines[3])[0];
  EXPECT_EQ(call.gpr[lifted::kS1], kCell);
  EXPECT_EQ(call.gpr[lifted::kS0], kCell + 16);
  EXPECT_EQ(call.Sp(), sp);
}

TEST(ScreenSelector, TableWordsAtTheNoOpInsideABlockAndOutside) {
  Rows rows({game::kScreenSelector});
  {
    // The no-op before block 1 runs on into block 1.
    PutMenu(0);
    PutTable();
    Put32(game::kEntryTable436800, game::kSelectorNoOp);
    Blocks b;
    Call(game::kScreenSelector, {kCell}, Returns::kWord);
    ASSERT_TRUE(CallsAre(b.s, {kRoutines[1], game::kCollapse, game::kSound}));
  }
  {
    // A word inside block 7: the block's step from its start, charged from that word.
    PutMenu(6);
    PutTable();
    Put32(game::kEntryTable436800 + 24, kBlocks[7] + 12);
    Blocks b;
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kCell});
    CallGuest(ctx, game::kScreenSelector, Returns::kWord);
    ASSERT_TRUE(CallsAre(b.s, {kRoutines[7], game::kSound}));
    EXPECT_EQ(heads.Count(kBlocks[7]), 0u);
    EXPECT_EQ(heads.Count(kBlocks[7] + 12), 1u);
  }
  {
    // A word outside: a jump there with the frame open; its return ends the selector.
    PutMenu(5);
    PutTable();
    Put32(game::kEntryTable436800 + 20, 0x00500000);
    Blocks b;
    b.s.Add(0x00500000, StandIns::Returns(77));
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kCell});
    std::vector<std::string> slips;
    const GuestResult r = CallGuestChecked(ctx, game::kScreenSelector, Returns::kWord, &slips);
    ASSERT_TRUE(CallsAre(b.s, {0x00500000}));
    EXPECT_EQ(b.s.Calls(0x00500000)[0].Sp(), kTestSp - 48);
    EXPECT_EQ(r.v0, 77u);
    EXPECT_FALSE(slips.empty());  // sp comes back lowered, as the guest's jump leaves it
  }
}

// One call for the budget sweep.
std::string RunSelector(Context& ctx, u8 index, u32 word) {
  PutMenu(index);
  PutTable();
  if (word != 0) Put32(game::kEntryTable436800 + 4 * index, word);
  Blocks b;
  SetArgs(ctx, {kCell});
  const GuestResult r = CallGuest(ctx, game::kScreenSelector, Returns::kWord);
  std::string out = std::to_string(r.v0) + " " + std::to_string(b.s.Order().size());
  for (u32 w : GetWords(kCell + 150, 10)) out += " " + std::to_string(w);
  return out;
}

TEST(ScreenSelector, BudgetSweep) {
  Rows rows({game::kScreenSelector});
  struct Case {
    u8 index;
    u32 word;
  };
  for (const Case& k :
       {Case{0, 0}, Case{8, 0}, Case{15, 0}, Case{0, game::kSelectorNoOp}, Case{20, 0}, Case{4, kBlocks[5] + 8}}) {
    SCOPED_TRACE(k.index);
    const auto units = BudgetSweep([&k](Context& ctx) { return RunSelector(ctx, k.index, k.word); },
                                   game::kScreenSelector, game::kPlotter);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.front(), game::kScreenSelector);
  }
}

}  // namespace
