// Tests of the menu slot passes, slot finders, heap wrappers, frame start and menu frame
// (generated/guest/lifted_011/001ec3a0.cpp), on slot tables laid by hand; the routines in the slot
// words and the frame's callees are recording stand-ins.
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

// Guest addresses of the recording routines put into slot words.
constexpr u32 kRoutineA = 0x00500000, kRoutineB = 0x00500100, kRoutineC = 0x00500200;

// All slot tables and argument words, for before/after comparisons.
MemorySnapshot Tables() {
  // The second range is one run of tables: 0x1800 bytes for three tables of 512 words, 0x30 twice
  // for the ten-word screen tables with padding, 0x280 for 160 task words and 0x14 for five
  // special words. A table that grows needs its share enlarged here, or changes in it go unseen.
  return MemorySnapshot(
      {{game::kTaskArguments, 0x2A0 + 0x28}, {game::kUpdateWords, 0x1800 + 0x30 + 0x30 + 0x280 + 0x14}});
}

struct Pass {
  u32 fn, table, slots;
};
constexpr Pass kPasses[] = {{game::kUpdatePass, game::kUpdateWords, 512},
                            {game::kDrawPass, game::kDrawWords, 512},
                            {game::kClosePass, game::kCloseWords, 512},
                            {game::kScreenPassA, game::kMenuScreenPassA, 10},
                            {game::kScreenPassB, game::kMenuScreenPassB, 10}};

TEST(MenuSlotPasses, CallEveryNonZeroWordInSlotOrderWithTheSlotInA0) {
  Rows rows({game::kUpdatePass, game::kDrawPass, game::kClosePass, game::kScreenPassA, game::kScreenPassB});
  for (const Pass& p : kPasses) {
    SCOPED_TRACE(p.fn);
    StandIns stand_ins;
    stand_ins.Add(kRoutineA);
    stand_ins.Add(kRoutineB);
    const u32 last = p.slots - 1;
    // The words are written out of slot order, so the recorded order has to come from walking the
    // table upwards.
    Put32(p.table + 4 * last, kRoutineA);
    Put32(p.table + 0, kRoutineB);
    Put32(p.table + 4 * 3, kRoutineA);
    // Taken after the words are in place, so the empty description below means that these passes
    // leave the routine words set. The one-shot passes further down clear theirs.
    const MemorySnapshot before = Tables();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, p.fn);
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineB, kRoutineA, kRoutineA}));
    ASSERT_EQ(stand_ins.Calls(kRoutineA).size(), 2u);
    EXPECT_EQ(stand_ins.Calls(kRoutineB)[0].Arg(0), 0u);
    EXPECT_EQ(stand_ins.Calls(kRoutineA)[0].Arg(0), 3u);
    EXPECT_EQ(stand_ins.Calls(kRoutineA)[1].Arg(0), last);
    // Both routines see the same return address: one call site serves all slots, and the lifted
    // code must set ra to the point after it, fn + 16.
    for (u32 r : {kRoutineA, kRoutineB})
      for (const RecordedCall& call : stand_ins.Calls(r)) EXPECT_EQ(call.Ra(), p.fn + 16);
    // The loop head is reached once per slot whether its word is zero or not, and the second check
    // rules out further loop heads in the run.
    EXPECT_EQ(heads.Count(p.fn), p.slots);
    EXPECT_EQ(heads.Heads().size(), p.slots);
    EXPECT_EQ(before.Describe(), "");
    Put32(p.table, 0);
    Put32(p.table + 12, 0);
    Put32(p.table + 4 * last, 0);
  }
}

TEST(MenuSlotPasses, EachWordIsReadJustBeforeItsTest) {
  Rows rows({game::kUpdatePass});
  StandIns stand_ins;
  // Slot 5's routine adds slot 9 (beyond: runs this pass) and slot 2 (below: does not), and
  // clears slot 7 before its turn.
  stand_ins.Add(kRoutineA, [](Context&) {
    Put32(game::kUpdateWords + 4 * 9, kRoutineB);
    Put32(game::kUpdateWords + 4 * 2, kRoutineB);
    Put32(game::kUpdateWords + 4 * 7, 0);
  });
  stand_ins.Add(kRoutineB);
  stand_ins.Add(kRoutineC);
  Put32(game::kUpdateWords + 4 * 5, kRoutineA);
  Put32(game::kUpdateWords + 4 * 7, kRoutineC);
  Call(game::kUpdatePass);
  // kRoutineB appears once, for slot 9: slot 2 had already been passed when it was filled.
  // kRoutineC is missing because slot 7 was zero by the time the pass came to it. A pass that read
  // the whole table in advance would call C and not B.
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineA, kRoutineB}));
  EXPECT_EQ(stand_ins.Calls(kRoutineB)[0].Arg(0), 9u);
}

TEST(MenuOneShotPasses, TaskRunsWithItsSignExtendedArgumentAndIsClearedAfterItReturns) {
  Rows rows({game::kTaskPass});
  StandIns stand_ins;
  std::vector<u32> own_word_during;
  // Reads slot 4's own word while its task is running. It must still hold kRoutineA, since the
  // finder takes a zero word as free and would otherwise hand out the running slot.
  stand_ins.Add(kRoutineA, [&](Context&) { own_word_during.push_back(Get32(game::kTaskRoutines + 4 * 4)); });
  // Slot 159's routine writes its own slot word: it is cleared all the same.
  stand_ins.Add(kRoutineB, [](Context&) { Put32(game::kTaskRoutines + 4 * 159, kRoutineC); });
  stand_ins.Add(kRoutineC);
  Put32(game::kTaskRoutines + 4 * 4, kRoutineA);
  // Bit 31 is set so that the widening to a 64-bit register shows: the word must arrive as
  // 0xFFFFFFFF80000010, not with zeros on top.
  Put32(game::kTaskArguments + 4 * 4, 0x80000010);
  Put32(game::kTaskRoutines + 4 * 159, kRoutineB);
  Put32(game::kTaskArguments + 4 * 159, 77);
  Put32(game::kTaskArguments + 4 * 5, 0x12345678);  // an argument word without a routine: left alone
  const MemorySnapshot before = Tables();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kTaskPass);
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineA, kRoutineB}));
  EXPECT_EQ(stand_ins.Calls(kRoutineA)[0].Arg(0), 0xFFFFFFFF80000010ull);
  EXPECT_EQ(stand_ins.Calls(kRoutineB)[0].Arg(0), 77u);
  EXPECT_EQ(stand_ins.Calls(kRoutineA)[0].Ra(), game::kTaskPass + 16);
  EXPECT_EQ(own_word_during, (std::vector<u32>{kRoutineA}));
  EXPECT_EQ(heads.Count(game::kTaskPass), 160u);
  // Only the two routine words change: slot 4 at 4 * 4 = 16, and slot 159. The argument words keep
  // their values after the run.
  EXPECT_EQ(before.ChangesOutside({{game::kTaskRoutines + 16, 4}, {game::kTaskRoutines + 4 * 159, 4}}), "");
  EXPECT_EQ(Get32(game::kTaskRoutines + 16), 0u);
  // kRoutineC, written here by slot 159's routine, is lost without a call: the clear comes after
  // the routine returns, whatever the word holds by then.
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * 159), 0u);
}

TEST(MenuOneShotPasses, TaskQueuedByATaskRunsThisPassOnlyBeyondTheRunningSlot) {
  Rows rows({game::kTaskPass, game::kFreeTask});
  StandIns stand_ins;
  // Slot 1's task queues B through the finder: slot 0 is free and below, so it waits a frame.
  // Slot 4's task finds slot 0 taken by then and slot 1 (cleared when slot 1's task returned)
  // free: below again, next frame.
  auto queue = [](u32 routine, u32 arg) {
    return [routine, arg](Context& c) {
      // The finder runs on a context of its own, so its result and scratch registers do not
      // disturb those of the pass, which is in the middle of its loop.
      Context inner = NewGuestContext();
      const i32 i = CallGuest(inner, game::kFreeTask, Returns::kWord).Word();
      Put32(game::kTaskArguments + 4 * i, arg);
      Put32(game::kTaskRoutines + 4 * i, routine);
      (void)c;
    };
  };
  stand_ins.Add(kRoutineA, queue(kRoutineB, 11));
  stand_ins.Add(kRoutineB);
  stand_ins.Add(kRoutineC, queue(kRoutineB, 22));
  Put32(game::kTaskRoutines + 4 * 1, kRoutineA);
  Put32(game::kTaskRoutines + 4 * 2, kRoutineB);
  Put32(game::kTaskRoutines + 4 * 3, kRoutineB);
  Put32(game::kTaskRoutines + 4 * 4, kRoutineC);
  Call(game::kTaskPass);
  EXPECT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineA, kRoutineB, kRoutineB, kRoutineC}));
  EXPECT_EQ(Get32(game::kTaskRoutines + 0), kRoutineB);
  EXPECT_EQ(Get32(game::kTaskArguments + 0), 11u);
  // Slot 1 was cleared when its own task returned, well before slot 4's task filled it again, so
  // this new word survives the pass.
  EXPECT_EQ(Get32(game::kTaskRoutines + 4), kRoutineB);
  EXPECT_EQ(Get32(game::kTaskArguments + 4), 22u);
}

TEST(MenuOneShotPasses, TaskQueuedBeyondTheRunningSlotRunsInTheSamePass) {
  Rows rows({game::kTaskPass, game::kFreeTask});
  StandIns stand_ins;
  stand_ins.Add(kRoutineA, [](Context&) {
    Context inner = NewGuestContext();
    const i32 i = CallGuest(inner, game::kFreeTask, Returns::kWord).Word();
    EXPECT_EQ(i, 1);  // slot 0 is the running one, still set
    Put32(game::kTaskArguments + 4 * i, 5);
    Put32(game::kTaskRoutines + 4 * i, kRoutineB);
  });
  stand_ins.Add(kRoutineB);
  Put32(game::kTaskRoutines, kRoutineA);
  Call(game::kTaskPass);
  // Slot 1 was empty when the pass began. It runs because its word is read only after slot 0's
  // task has returned, and it is then cleared in its turn.
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineA, kRoutineB}));
  EXPECT_EQ(stand_ins.Calls(kRoutineB)[0].Arg(0), 5u);
  EXPECT_EQ(GetWords(game::kTaskRoutines, 2), (std::vector<u32>{0, 0}));
}

TEST(MenuOneShotPasses, SpecialRunsWithItsArgumentPairAndIsCleared) {
  Rows rows({game::kSpecialPass});
  StandIns stand_ins;
  stand_ins.Add(kRoutineA);
  Put32(game::kSpecialRoutines + 4 * 1, kRoutineA);
  // Each special has two argument words, so slot n's pair starts at 8 * n: 8 and 12 for slot 1, 32
  // and 36 for slot 4.
  Put32(game::kSpecialArguments + 8, 0xFFFFFFFE);
  Put32(game::kSpecialArguments + 12, 300);
  Put32(game::kSpecialRoutines + 4 * 4, kRoutineA);
  Put32(game::kSpecialArguments + 32, 1);
  Put32(game::kSpecialArguments + 36, 0x80000000);
  Put32(game::kTaskRoutines + 4 * 159, kRoutineB);  // the last task word, just before: not a special
  const MemorySnapshot before = Tables();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, game::kSpecialPass);
  const auto& calls = stand_ins.Calls(kRoutineA);
  ASSERT_EQ(calls.size(), 2u);
  // Both words of a pair are sign-extended to 64 bits: 0xFFFFFFFE arrives as -2 here, and
  // 0x80000000 in the other call's second argument gets ones in its upper half.
  EXPECT_EQ(calls[0].Arg(0), 0xFFFFFFFFFFFFFFFEull);
  EXPECT_EQ(calls[0].Arg(1), 300u);
  EXPECT_EQ(calls[1].Arg(0), 1u);
  EXPECT_EQ(calls[1].Arg(1), 0xFFFFFFFF80000000ull);
  EXPECT_EQ(calls[0].Ra(), game::kSpecialPass + 16);
  EXPECT_EQ(heads.Count(game::kSpecialPass), 5u);
  EXPECT_EQ(before.ChangesOutside({{game::kSpecialRoutines + 4, 4}, {game::kSpecialRoutines + 16, 4}}), "");
  EXPECT_EQ(GetWords(game::kSpecialRoutines, 5), (std::vector<u32>{0, 0, 0, 0, 0}));
}

// The argument has two forms. Zero or above asks about that one slot: its number comes back if its
// draw word is zero, -1 if not, with no scan. A negative value scans upwards from its absolute
// value to slot 511 and gives the first slot with a zero draw word, or -1. No scan can start at
// slot 0, because 0 is the single-slot form.
TEST(MenuSlotFinders, ObjectSlotTestAndScanForms) {
  Rows rows({game::kSlotAllocate});
  // Draw words taken: 0, 1, 2, 100, 511; update word of 3 set (free for the finder all the same).
  for (u32 s : {0u, 1u, 2u, 100u, 511u}) Put32(game::kDrawWords + 4 * s, kRoutineA);
  Put32(game::kUpdateWords + 4 * 3, kRoutineA);
  // For a0 = -1 the scan passes slots 1 and 2, both taken, and stops at 3: three looks. For -100
  // it passes 100 and gives 101 after two. A start of 512 or more is past the table, so nothing is
  // looked at and the result is -1.
  const struct {
    i64 a0;
    i32 v0;
    u32 looked;  // slots looked at (units charged)
  } cases[] = {
      // clang-format off
      {0, -1, 0},     {3, 3, 0},      {100, -1, 0}, {-1, 3, 3},    {-3, 3, 1},    {-100, 101, 2},
      {-511, -1, 1},  {-510, 510, 1}, {-512, -1, 0}, {-5000, -1, 0}, {-480, 480, 1}, {510, 510, 0},
      // clang-format on
  };
  const MemorySnapshot before = Tables();
  for (const auto& k : cases) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {static_cast<u64>(k.a0)});
    EXPECT_EQ(CallGuest(ctx, game::kSlotAllocate, Returns::kWord).Word(), k.v0) << k.a0;
    EXPECT_EQ(heads.Count(game::kSlotAllocate), k.looked) << k.a0;
  }
  // The finder only reports a slot and does not reserve it, which is why slot 3 comes back in
  // three of the cases.
  EXPECT_EQ(before.Describe(), "");
}

TEST(MenuSlotFinders, ObjectScanWithEverySlotTakenGivesMinusOne) {
  Rows rows({game::kSlotAllocate});
  for (u32 s = 0; s < 512; ++s) Put32(game::kDrawWords + 4 * s, kRoutineA);
  EXPECT_EQ(Call(game::kSlotAllocate, {static_cast<u64>(-1)}, Returns::kWord).Word(), -1);
}

// This query and the slot finder look at different words: slot 8, with only its draw word set, is
// not in use here, though the finder would refuse it. The plain 1 in slot 511 shows that the word
// need not be a routine address.
TEST(MenuSlotFinders, InUseLooksAtTheUpdateWord) {
  Rows rows({game::kSlotUsed});
  Put32(game::kUpdateWords + 4 * 7, kRoutineA);
  Put32(game::kDrawWords + 4 * 8, kRoutineA);
  Put32(game::kUpdateWords + 4 * 511, 1);
  const struct {
    u32 slot;
    i32 v0;
  } cases[] = {{7, 1}, {8, 0}, {0, 0}, {511, 1}};
  for (const auto& k : cases) EXPECT_EQ(Call(game::kSlotUsed, {k.slot}, Returns::kWord).Word(), k.v0) << k.slot;
}

TEST(MenuSlotFinders, ScreenTaskAndSpecialFindersGiveTheFirstZeroWord) {
  Rows rows({game::kScreenSlot, game::kFreeTask, game::kFreeSpecial});
  // none_free is the result for a full table. For the task and special finders it is 0, the same
  // as for a free slot 0, so their result alone does not tell the two apart; the screen finder
  // gives -1.
  const struct {
    u32 fn, table, slots;
    i32 none_free;
  } finders[] = {{game::kScreenSlot, game::kMenuScreenPassA, 10, -1},
                 {game::kFreeTask, game::kTaskRoutines, 160, 0},
                 {game::kFreeSpecial, game::kSpecialRoutines, 5, 0}};
  for (const auto& f : finders) {
    SCOPED_TRACE(f.fn);
    {
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      EXPECT_EQ(CallGuest(ctx, f.fn, Returns::kWord).Word(), 0);
      EXPECT_EQ(heads.Count(f.fn), 1u);
    }
    // With only the last word zero, the scan has to reach the end of the table: slots 9, 159 and 4
    // are expected.
    for (u32 s = 0; s < f.slots; ++s) Put32(f.table + 4 * s, kRoutineA);
    Put32(f.table + 4 * (f.slots - 1), 0);
    EXPECT_EQ(Call(f.fn, {}, Returns::kWord).Word(), static_cast<i32>(f.slots - 1));
    Put32(f.table + 4 * (f.slots - 1), kRoutineA);
    Context full = NewGuestContext();
    LoopHeads full_heads(full);
    EXPECT_EQ(CallGuest(full, f.fn, Returns::kWord).Word(), f.none_free);
    EXPECT_EQ(full_heads.Count(f.fn), f.slots);
  }
  // A screen slot with only its pass-B word set counts as free.
  Put32(game::kMenuScreenPassA + 4 * 6, 0);
  Put32(game::kMenuScreenPassB + 4 * 6, kRoutineA);
  EXPECT_EQ(Call(game::kScreenSlot, {}, Returns::kWord).Word(), 6);
}

TEST(MenuHeapWrappers, AllocatorPassesItsArgumentsAndResultThrough) {
  Rows rows({game::kAllocate});
  StandIns stand_ins;
  stand_ins.Add(game::kHeapAlloc, [](Context& c) { c.gpr[lifted::kV0] = 0xFFFFFFFF81C00000ull; });
  const CallResult r = Call(game::kAllocate, {2704, 1}, Returns::kWord);
  EXPECT_EQ(r.v0, 0xFFFFFFFF81C00000ull);
  const auto& calls = stand_ins.Calls(game::kHeapAlloc);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Arg(0), 2704u);
  EXPECT_EQ(calls[0].Arg(1), 1u);
  EXPECT_EQ(calls[0].Ra(), game::kAllocate + 16);
}

TEST(MenuHeapWrappers, FreeContinuesInTheHeapFreeOnlyForANonZeroBlock) {
  Rows rows({game::kHeapFree});
  StandIns stand_ins;
  stand_ins.Add(game::kFree);
  // kHeapFree is the wrapper under test and kFree the routine it goes on to; a zero block must
  // return without reaching that routine.
  Call(game::kHeapFree, {0});
  EXPECT_TRUE(stand_ins.Calls(game::kFree).empty());
  Call(game::kHeapFree, {0x01C00040});
  const auto& calls = stand_ins.Calls(game::kFree);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Arg(0), 0x01C00040u);
  EXPECT_EQ(calls[0].Ra(), kReturnSentinel);  // a tail call: the caller's ra
}

TEST(MenuFrameStart, ClearsASetOneFrameFlag) {
  Rows rows({game::kFrameStart});
  for (u32 flag : {1u, 0x80000000u, 0u}) {
    Put32(game::kSignal, flag);
    // Marks on both sides of the flag catch a store wider than one word.
    Put32(game::kSignal - 4, 0x11111111);
    Put32(game::kSignal + 4, 0x22222222);
    Call(game::kFrameStart);
    EXPECT_EQ(GetWords(game::kSignal - 4, 3), (std::vector<u32>{0x11111111, 0, 0x22222222})) << flag;
  }
}

// The frame's callees, in calling order.
constexpr u32 kFrameCallees[] = {0x00196F38,        game::kFrameStart,  0x001B3B10,       game::kScreenPassA,
                                 game::kUpdatePass, game::kDrawPass,    game::kClosePass, game::kScreenPassB,
                                 game::kTaskPass,   game::kSpecialPass, 0x00281C38,       0x00281BA0,
                                 0x00282A90,        0x002833A0,         0x00281B40,       0x001ED3C0,
                                 0x001ED288};

TEST(MenuFrame, RunsEveryStepInOrderFromItsOwnCallSites) {
  Rows rows({game::kMenuFrame});
  // env goes up by 0xF0 with the index, and field is 1 for a vsync result of zero; both 1 and the
  // all-ones value give 0.
  const struct {
    u32 index;
    u64 vsync;
    u32 env, field;
  } cases[] = {
      {0, 0, 0x003EFAC0, 1}, {1, 0, 0x003EFBB0, 1}, {0, 1, 0x003EFAC0, 0}, {1, 0xFFFFFFFFFFFFFFFFull, 0x003EFBB0, 0}};
  for (const auto& k : cases) {
    // The last label wraps around: 10 + 0xFFFFFFFFFFFFFFFF is 9 in 64 bits. The four labels are 0,
    // 10, 1 and 9, so they stay distinct.
    SCOPED_TRACE(k.index * 10 + k.vsync);
    StandIns stand_ins;
    // 99 is neither index, so a callback that did not run fails its comparison.
    u32 index_at_put = 99, index_at_send = 99;
    for (u32 a : kFrameCallees) stand_ins.Add(a);
    stand_ins.Add(game::kVsync, [&](Context& c) { c.gpr[lifted::kV0] = k.vsync; });
    stand_ins.Add(game::kFlip, [&](Context&) { index_at_put = Get32(game::kFlipIndex); });
    stand_ins.Add(game::kSecondChain, [&](Context&) { index_at_send = Get32(game::kFlipIndex); });
    Put32(game::kFlipIndex, k.index);
    Put32(game::kMenuState, 3);
    Call(game::kMenuFrame);
    ASSERT_EQ(stand_ins.Order(), std::vector<u32>(std::begin(kFrameCallees), std::end(kFrameCallees)));
    // The expected return addresses go up by 8 per call, the size of a jump and its delay slot: +
    // 16 for the first callee, + 144 for the seventeenth.
    for (size_t i = 0; i < std::size(kFrameCallees); ++i)
      EXPECT_EQ(stand_ins.Calls(kFrameCallees[i])[0].Ra(), game::kMenuFrame + 8 * (i + 1) + 8) << i;
    const RecordedCall& path = stand_ins.Calls(game::kSync)[0];
    EXPECT_EQ(path.Arg(0), 0u);
    EXPECT_EQ(path.Arg(1), 0u);
    EXPECT_EQ(stand_ins.Calls(game::kVsync)[0].Arg(0), 0u);
    const RecordedCall& offset = stand_ins.Calls(game::kDrawOffset)[0];
    EXPECT_EQ(offset.Arg(0), k.env);
    EXPECT_EQ(offset.Arg(1), 2048u);
    EXPECT_EQ(offset.Arg(2), 2048u);
    EXPECT_EQ(offset.Arg(3), k.field);
    EXPECT_EQ(stand_ins.Calls(game::kFlushCache)[0].Arg(0), 0u);
    const RecordedCall& put = stand_ins.Calls(game::kFlip)[0];
    EXPECT_EQ(put.Arg(0), 0x003EFA60u);
    EXPECT_EQ(put.Arg(1), k.index);
    EXPECT_EQ(index_at_put, k.index);
    // The index is switched between the two calls: the flip still gets the old one, and by the
    // time of kSecondChain the word already holds 1 - index.
    EXPECT_EQ(index_at_send, 1 - k.index);
    EXPECT_EQ(Get32(game::kFlipIndex), 1 - k.index);
  }
}

TEST(MenuFrame, StateFourRunsNothingAndWritesNothing) {
  Rows rows({game::kMenuFrame});
  StandIns stand_ins;
  for (u32 a : kFrameCallees) stand_ins.Add(a);
  Put32(game::kMenuState, 4);
  Put32(game::kFlipIndex, 1);
  Put32(game::kSignal, 1);
  const MemorySnapshot before({{0x003EFA60, 0x300}, {game::kMenuPadWord, 0x330}});
  Call(game::kMenuFrame);
  EXPECT_TRUE(stand_ins.Order().empty());
  EXPECT_EQ(before.Describe(), "");
}

TEST(MenuFrame, ChainedPassesRunTasksBeforeSpecialsAndClearTheFlag) {
  // The real frame start and passes, with the frame's other callees standing in.
  Rows rows({game::kMenuFrame, game::kFrameStart, game::kScreenPassA, game::kUpdatePass, game::kDrawPass,
             game::kClosePass, game::kScreenPassB, game::kTaskPass, game::kSpecialPass});
  StandIns stand_ins;
  for (u32 a : {game::kSoundTick, game::kCamera, game::kSync, game::kVsync, game::kDrawOffset, game::kFlushCache,
                game::kFlip, game::kSecondChain, game::kMainChain})
    stand_ins.Add(a);
  // Seven routines 0x10 apart, one for each kind of slot word. They are put into the tables in the
  // reverse of the expected order, so the order of the writes cannot account for the result.
  for (u32 r = 0; r < 7; ++r) stand_ins.Add(kRoutineA + 0x10 * r);
  Put32(game::kSignal, 1);
  Put32(game::kSpecialRoutines, kRoutineA + 0x60);
  Put32(game::kTaskRoutines + 4 * 159, kRoutineA + 0x50);
  Put32(game::kMenuScreenPassB + 4 * 9, kRoutineA + 0x40);
  Put32(game::kCloseWords + 4 * 2, kRoutineA + 0x30);
  Put32(game::kDrawWords + 4 * 2, kRoutineA + 0x20);
  Put32(game::kUpdateWords + 4 * 2, kRoutineA + 0x10);
  Put32(game::kMenuScreenPassA, kRoutineA);
  Call(game::kMenuFrame);
  std::vector<u32> routines;
  for (u32 a : stand_ins.Order())
    if (a >= kRoutineA && a < kRoutineA + 0x70) routines.push_back(a);
  // Screen A, update, draw, close, screen B, task, special.
  EXPECT_EQ(routines, (std::vector<u32>{kRoutineA, kRoutineA + 0x10, kRoutineA + 0x20, kRoutineA + 0x30,
                                        kRoutineA + 0x40, kRoutineA + 0x50, kRoutineA + 0x60}));
  EXPECT_EQ(Get32(game::kSignal), 0u);
  EXPECT_EQ(Get32(game::kTaskRoutines + 4 * 159), 0u);
  EXPECT_EQ(Get32(game::kSpecialRoutines), 0u);
  // A screen word stays set for the next frame, while the task and special words above are used up
  // by the run.
  EXPECT_EQ(Get32(game::kMenuScreenPassA), kRoutineA);
}

}  // namespace
