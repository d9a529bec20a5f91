// Tests of the menu slot passes, slot finders, heap wrappers, frame start and menu frame
// (generated/guest/lifted_011/001ec3a0.cpp), on slot tables laid by hand; the routines in the slot
// words and the frame's callees are recording stand-ins.
#include <gtest/gtest.h>

#include <vector>

#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kFrameStart = 0x001EC3A0, kUpdatePass = 0x001ED4C0, kDrawPass = 0x001ED518;
constexpr u32 kClosePass = 0x001ED570, kScreenPassB = 0x001ED5C8, kInUse = 0x001ED620, kScreenPassA = 0x001ED640;
constexpr u32 kObjectSlot = 0x001ED820, kScreenSlot = 0x001ED8A8, kMenuAlloc = 0x001ED8E0, kMenuFree = 0x001ED900;
constexpr u32 kTaskSlot = 0x001EDAD0, kTaskPass = 0x001EDB08, kSpecialSlot = 0x001EDB70, kSpecialPass = 0x001EDBA8;
constexpr u32 kMenuFrame = 0x001EED38;
constexpr u32 kHeapAlloc = 0x001B3520, kHeapFree = 0x001B3658;

constexpr u32 kUpdateWords = 0x00422CC0, kDrawWords = 0x004234C0, kCloseWords = 0x00423CC0;
constexpr u32 kScreenA = 0x004244C0, kScreenB = 0x004244F0;
constexpr u32 kTaskWords = 0x00424520, kTaskArgs = 0x0041E810, kSpecialWords = 0x004247A0, kSpecialArgs = 0x0041EA90;
constexpr u32 kOneFrameFlag = 0x003F88E8, kMenuState = 0x003F8904, kBufferIndex = 0x003EFCF0;

// Guest addresses of the recording routines put into slot words.
constexpr u32 kRoutineA = 0x00500000, kRoutineB = 0x00500100, kRoutineC = 0x00500200;

// All slot tables and argument words, for before/after comparisons.
MemorySnapshot Tables() {
  return MemorySnapshot({{kTaskArgs, 0x2A0 + 0x28}, {kUpdateWords, 0x1800 + 0x30 + 0x30 + 0x280 + 0x14}});
}

struct Pass {
  u32 fn, table, slots;
};
constexpr Pass kPasses[] = {{kUpdatePass, kUpdateWords, 512}, {kDrawPass, kDrawWords, 512}, {kClosePass, kCloseWords, 512},
                            {kScreenPassA, kScreenA, 10},     {kScreenPassB, kScreenB, 10}};

TEST(MenuSlotPasses, CallEveryNonZeroWordInSlotOrderWithTheSlotInA0) {
  Rows rows({kUpdatePass, kDrawPass, kClosePass, kScreenPassA, kScreenPassB});
  for (const Pass& p : kPasses) {
    SCOPED_TRACE(p.fn);
    StandIns stand_ins;
    stand_ins.Add(kRoutineA);
    stand_ins.Add(kRoutineB);
    const u32 last = p.slots - 1;
    Put32(p.table + 4 * last, kRoutineA);
    Put32(p.table + 0, kRoutineB);
    Put32(p.table + 4 * 3, kRoutineA);
    const MemorySnapshot before = Tables();
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, p.fn);
    ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineB, kRoutineA, kRoutineA}));
    ASSERT_EQ(stand_ins.Calls(kRoutineA).size(), 2u);
    EXPECT_EQ(stand_ins.Calls(kRoutineB)[0].Arg(0), 0u);
    EXPECT_EQ(stand_ins.Calls(kRoutineA)[0].Arg(0), 3u);
    EXPECT_EQ(stand_ins.Calls(kRoutineA)[1].Arg(0), last);
    for (u32 r : {kRoutineA, kRoutineB})
      for (const RecordedCall& call : stand_ins.Calls(r)) EXPECT_EQ(call.Ra(), p.fn + 16);
    EXPECT_EQ(heads.Count(p.fn), p.slots);
    EXPECT_EQ(heads.Heads().size(), p.slots);
    EXPECT_EQ(before.Describe(), "");
    Put32(p.table, 0);
    Put32(p.table + 12, 0);
    Put32(p.table + 4 * last, 0);
  }
}

TEST(MenuSlotPasses, EachWordIsReadJustBeforeItsTest) {
  Rows rows({kUpdatePass});
  StandIns stand_ins;
  // Slot 5's routine adds slot 9 (beyond: runs this pass) and slot 2 (below: does not), and
  // clears slot 7 before its turn.
  stand_ins.Add(kRoutineA, [](Context&) {
    Put32(kUpdateWords + 4 * 9, kRoutineB);
    Put32(kUpdateWords + 4 * 2, kRoutineB);
    Put32(kUpdateWords + 4 * 7, 0);
  });
  stand_ins.Add(kRoutineB);
  stand_ins.Add(kRoutineC);
  Put32(kUpdateWords + 4 * 5, kRoutineA);
  Put32(kUpdateWords + 4 * 7, kRoutineC);
  Call(kUpdatePass);
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineA, kRoutineB}));
  EXPECT_EQ(stand_ins.Calls(kRoutineB)[0].Arg(0), 9u);
}

TEST(MenuOneShotPasses, TaskRunsWithItsSignExtendedArgumentAndIsClearedAfterItReturns) {
  Rows rows({kTaskPass});
  StandIns stand_ins;
  std::vector<u32> own_word_during;
  stand_ins.Add(kRoutineA, [&](Context&) { own_word_during.push_back(Get32(kTaskWords + 4 * 4)); });
  // Slot 159's routine writes its own slot word: it is cleared all the same.
  stand_ins.Add(kRoutineB, [](Context&) { Put32(kTaskWords + 4 * 159, kRoutineC); });
  stand_ins.Add(kRoutineC);
  Put32(kTaskWords + 4 * 4, kRoutineA);
  Put32(kTaskArgs + 4 * 4, 0x80000010);
  Put32(kTaskWords + 4 * 159, kRoutineB);
  Put32(kTaskArgs + 4 * 159, 77);
  Put32(kTaskArgs + 4 * 5, 0x12345678);  // an argument word without a routine: left alone
  const MemorySnapshot before = Tables();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, kTaskPass);
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineA, kRoutineB}));
  EXPECT_EQ(stand_ins.Calls(kRoutineA)[0].Arg(0), 0xFFFFFFFF80000010ull);
  EXPECT_EQ(stand_ins.Calls(kRoutineB)[0].Arg(0), 77u);
  EXPECT_EQ(stand_ins.Calls(kRoutineA)[0].Ra(), kTaskPass + 16);
  EXPECT_EQ(own_word_during, (std::vector<u32>{kRoutineA}));
  EXPECT_EQ(heads.Count(kTaskPass), 160u);
  EXPECT_EQ(before.ChangesOutside({{kTaskWords + 16, 4}, {kTaskWords + 4 * 159, 4}}), "");
  EXPECT_EQ(Get32(kTaskWords + 16), 0u);
  EXPECT_EQ(Get32(kTaskWords + 4 * 159), 0u);
}

TEST(MenuOneShotPasses, TaskQueuedByATaskRunsThisPassOnlyBeyondTheRunningSlot) {
  Rows rows({kTaskPass, kTaskSlot});
  StandIns stand_ins;
  // Slot 1's task queues B through the finder: slot 0 is free and below, so it waits a frame.
  // Slot 4's task finds slot 0 taken by then and slot 1 (cleared when slot 1's task returned)
  // free: below again, next frame.
  auto queue = [](u32 routine, u32 arg) {
    return [routine, arg](Context& c) {
      Context inner = NewGuestContext();
      const i32 i = CallGuest(inner, kTaskSlot, Returns::kWord).Word();
      Put32(kTaskArgs + 4 * i, arg);
      Put32(kTaskWords + 4 * i, routine);
      (void)c;
    };
  };
  stand_ins.Add(kRoutineA, queue(kRoutineB, 11));
  stand_ins.Add(kRoutineB);
  stand_ins.Add(kRoutineC, queue(kRoutineB, 22));
  Put32(kTaskWords + 4 * 1, kRoutineA);
  Put32(kTaskWords + 4 * 2, kRoutineB);
  Put32(kTaskWords + 4 * 3, kRoutineB);
  Put32(kTaskWords + 4 * 4, kRoutineC);
  Call(kTaskPass);
  EXPECT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineA, kRoutineB, kRoutineB, kRoutineC}));
  EXPECT_EQ(Get32(kTaskWords + 0), kRoutineB);
  EXPECT_EQ(Get32(kTaskArgs + 0), 11u);
  EXPECT_EQ(Get32(kTaskWords + 4), kRoutineB);
  EXPECT_EQ(Get32(kTaskArgs + 4), 22u);
}

TEST(MenuOneShotPasses, TaskQueuedBeyondTheRunningSlotRunsInTheSamePass) {
  Rows rows({kTaskPass, kTaskSlot});
  StandIns stand_ins;
  stand_ins.Add(kRoutineA, [](Context&) {
    Context inner = NewGuestContext();
    const i32 i = CallGuest(inner, kTaskSlot, Returns::kWord).Word();
    EXPECT_EQ(i, 1);  // slot 0 is the running one, still set
    Put32(kTaskArgs + 4 * i, 5);
    Put32(kTaskWords + 4 * i, kRoutineB);
  });
  stand_ins.Add(kRoutineB);
  Put32(kTaskWords, kRoutineA);
  Call(kTaskPass);
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{kRoutineA, kRoutineB}));
  EXPECT_EQ(stand_ins.Calls(kRoutineB)[0].Arg(0), 5u);
  EXPECT_EQ(GetWords(kTaskWords, 2), (std::vector<u32>{0, 0}));
}

TEST(MenuOneShotPasses, SpecialRunsWithItsArgumentPairAndIsCleared) {
  Rows rows({kSpecialPass});
  StandIns stand_ins;
  stand_ins.Add(kRoutineA);
  Put32(kSpecialWords + 4 * 1, kRoutineA);
  Put32(kSpecialArgs + 8, 0xFFFFFFFE);
  Put32(kSpecialArgs + 12, 300);
  Put32(kSpecialWords + 4 * 4, kRoutineA);
  Put32(kSpecialArgs + 32, 1);
  Put32(kSpecialArgs + 36, 0x80000000);
  Put32(kTaskWords + 4 * 159, kRoutineB);  // the last task word, just before: not a special
  const MemorySnapshot before = Tables();
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  CallGuest(ctx, kSpecialPass);
  const auto& calls = stand_ins.Calls(kRoutineA);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Arg(0), 0xFFFFFFFFFFFFFFFEull);
  EXPECT_EQ(calls[0].Arg(1), 300u);
  EXPECT_EQ(calls[1].Arg(0), 1u);
  EXPECT_EQ(calls[1].Arg(1), 0xFFFFFFFF80000000ull);
  EXPECT_EQ(calls[0].Ra(), kSpecialPass + 16);
  EXPECT_EQ(heads.Count(kSpecialPass), 5u);
  EXPECT_EQ(before.ChangesOutside({{kSpecialWords + 4, 4}, {kSpecialWords + 16, 4}}), "");
  EXPECT_EQ(GetWords(kSpecialWords, 5), (std::vector<u32>{0, 0, 0, 0, 0}));
}

TEST(MenuSlotFinders, ObjectSlotTestAndScanForms) {
  Rows rows({kObjectSlot});
  // Draw words taken: 0, 1, 2, 100, 511; update word of 3 set (free for the finder all the same).
  for (u32 s : {0u, 1u, 2u, 100u, 511u}) Put32(kDrawWords + 4 * s, kRoutineA);
  Put32(kUpdateWords + 4 * 3, kRoutineA);
  const struct {
    i64 a0;
    i32 v0;
    u32 looked;  // slots looked at (units charged)
  } cases[] = {
      {0, -1, 0},     {3, 3, 0},      {100, -1, 0}, {-1, 3, 3},    {-3, 3, 1},    {-100, 101, 2},
      {-511, -1, 1},  {-510, 510, 1}, {-512, -1, 0}, {-5000, -1, 0}, {-480, 480, 1}, {510, 510, 0},
  };
  const MemorySnapshot before = Tables();
  for (const auto& k : cases) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {static_cast<u64>(k.a0)});
    EXPECT_EQ(CallGuest(ctx, kObjectSlot, Returns::kWord).Word(), k.v0) << k.a0;
    EXPECT_EQ(heads.Count(kObjectSlot), k.looked) << k.a0;
  }
  EXPECT_EQ(before.Describe(), "");
}

TEST(MenuSlotFinders, ObjectScanWithEverySlotTakenGivesMinusOne) {
  Rows rows({kObjectSlot});
  for (u32 s = 0; s < 512; ++s) Put32(kDrawWords + 4 * s, kRoutineA);
  EXPECT_EQ(Call(kObjectSlot, {static_cast<u64>(-1)}, Returns::kWord).Word(), -1);
}

TEST(MenuSlotFinders, InUseLooksAtTheUpdateWord) {
  Rows rows({kInUse});
  Put32(kUpdateWords + 4 * 7, kRoutineA);
  Put32(kDrawWords + 4 * 8, kRoutineA);
  Put32(kUpdateWords + 4 * 511, 1);
  const struct {
    u32 slot;
    i32 v0;
  } cases[] = {{7, 1}, {8, 0}, {0, 0}, {511, 1}};
  for (const auto& k : cases) EXPECT_EQ(Call(kInUse, {k.slot}, Returns::kWord).Word(), k.v0) << k.slot;
}

TEST(MenuSlotFinders, ScreenTaskAndSpecialFindersGiveTheFirstZeroWord) {
  Rows rows({kScreenSlot, kTaskSlot, kSpecialSlot});
  const struct {
    u32 fn, table, slots;
    i32 none_free;
  } finders[] = {{kScreenSlot, kScreenA, 10, -1}, {kTaskSlot, kTaskWords, 160, 0}, {kSpecialSlot, kSpecialWords, 5, 0}};
  for (const auto& f : finders) {
    SCOPED_TRACE(f.fn);
    {
      Context ctx = NewGuestContext();
      LoopHeads heads(ctx);
      EXPECT_EQ(CallGuest(ctx, f.fn, Returns::kWord).Word(), 0);
      EXPECT_EQ(heads.Count(f.fn), 1u);
    }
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
  Put32(kScreenA + 4 * 6, 0);
  Put32(kScreenB + 4 * 6, kRoutineA);
  EXPECT_EQ(Call(kScreenSlot, {}, Returns::kWord).Word(), 6);
}

TEST(MenuHeapWrappers, AllocatorPassesItsArgumentsAndResultThrough) {
  Rows rows({kMenuAlloc});
  StandIns stand_ins;
  stand_ins.Add(kHeapAlloc, [](Context& c) { c.gpr[lifted::kV0] = 0xFFFFFFFF81C00000ull; });
  const CallResult r = Call(kMenuAlloc, {2704, 1}, Returns::kWord);
  EXPECT_EQ(r.v0, 0xFFFFFFFF81C00000ull);
  const auto& calls = stand_ins.Calls(kHeapAlloc);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Arg(0), 2704u);
  EXPECT_EQ(calls[0].Arg(1), 1u);
  EXPECT_EQ(calls[0].Ra(), kMenuAlloc + 16);
}

TEST(MenuHeapWrappers, FreeContinuesInTheHeapFreeOnlyForANonZeroBlock) {
  Rows rows({kMenuFree});
  StandIns stand_ins;
  stand_ins.Add(kHeapFree);
  Call(kMenuFree, {0});
  EXPECT_TRUE(stand_ins.Calls(kHeapFree).empty());
  Call(kMenuFree, {0x01C00040});
  const auto& calls = stand_ins.Calls(kHeapFree);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Arg(0), 0x01C00040u);
  EXPECT_EQ(calls[0].Ra(), kReturnSentinel);  // a tail call: the caller's ra
}

TEST(MenuFrameStart, ClearsASetOneFrameFlag) {
  Rows rows({kFrameStart});
  for (u32 flag : {1u, 0x80000000u, 0u}) {
    Put32(kOneFrameFlag, flag);
    Put32(kOneFrameFlag - 4, 0x11111111);
    Put32(kOneFrameFlag + 4, 0x22222222);
    Call(kFrameStart);
    EXPECT_EQ(GetWords(kOneFrameFlag - 4, 3), (std::vector<u32>{0x11111111, 0, 0x22222222})) << flag;
  }
}

// The frame's callees, in calling order.
constexpr u32 kFrameCallees[] = {0x00196F38, kFrameStart, 0x001B3B10, kScreenPassA, kUpdatePass, kDrawPass,
                                 kClosePass, kScreenPassB, kTaskPass, kSpecialPass, 0x00281C38, 0x00281BA0,
                                 0x00282A90, 0x002833A0, 0x00281B40, 0x001ED3C0, 0x001ED288};

TEST(MenuFrame, RunsEveryStepInOrderFromItsOwnCallSites) {
  Rows rows({kMenuFrame});
  const struct {
    u32 index;
    u64 vsync;
    u32 env, field;
  } cases[] = {{0, 0, 0x003EFAC0, 1}, {1, 0, 0x003EFBB0, 1}, {0, 1, 0x003EFAC0, 0}, {1, 0xFFFFFFFFFFFFFFFFull, 0x003EFBB0, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.index * 10 + k.vsync);
    StandIns stand_ins;
    u32 index_at_put = 99, index_at_send = 99;
    for (u32 a : kFrameCallees) stand_ins.Add(a);
    stand_ins.Add(0x00281BA0, [&](Context& c) { c.gpr[lifted::kV0] = k.vsync; });
    stand_ins.Add(0x00281B40, [&](Context&) { index_at_put = Get32(kBufferIndex); });
    stand_ins.Add(0x001ED3C0, [&](Context&) { index_at_send = Get32(kBufferIndex); });
    Put32(kBufferIndex, k.index);
    Put32(kMenuState, 3);
    Call(kMenuFrame);
    ASSERT_EQ(stand_ins.Order(), std::vector<u32>(std::begin(kFrameCallees), std::end(kFrameCallees)));
    for (size_t i = 0; i < std::size(kFrameCallees); ++i)
      EXPECT_EQ(stand_ins.Calls(kFrameCallees[i])[0].Ra(), kMenuFrame + 8 * (i + 1) + 8) << i;
    const RecordedCall& path = stand_ins.Calls(0x00281C38)[0];
    EXPECT_EQ(path.Arg(0), 0u);
    EXPECT_EQ(path.Arg(1), 0u);
    EXPECT_EQ(stand_ins.Calls(0x00281BA0)[0].Arg(0), 0u);
    const RecordedCall& offset = stand_ins.Calls(0x00282A90)[0];
    EXPECT_EQ(offset.Arg(0), k.env);
    EXPECT_EQ(offset.Arg(1), 2048u);
    EXPECT_EQ(offset.Arg(2), 2048u);
    EXPECT_EQ(offset.Arg(3), k.field);
    EXPECT_EQ(stand_ins.Calls(0x002833A0)[0].Arg(0), 0u);
    const RecordedCall& put = stand_ins.Calls(0x00281B40)[0];
    EXPECT_EQ(put.Arg(0), 0x003EFA60u);
    EXPECT_EQ(put.Arg(1), k.index);
    EXPECT_EQ(index_at_put, k.index);
    EXPECT_EQ(index_at_send, 1 - k.index);
    EXPECT_EQ(Get32(kBufferIndex), 1 - k.index);
  }
}

TEST(MenuFrame, StateFourRunsNothingAndWritesNothing) {
  Rows rows({kMenuFrame});
  StandIns stand_ins;
  for (u32 a : kFrameCallees) stand_ins.Add(a);
  Put32(kMenuState, 4);
  Put32(kBufferIndex, 1);
  Put32(kOneFrameFlag, 1);
  const MemorySnapshot before({{0x003EFA60, 0x300}, {0x003F8630, 0x330}});
  Call(kMenuFrame);
  EXPECT_TRUE(stand_ins.Order().empty());
  EXPECT_EQ(before.Describe(), "");
}

TEST(MenuFrame, ChainedPassesRunTasksBeforeSpecialsAndClearTheFlag) {
  // The real frame start and passes, with the frame's other callees standing in.
  Rows rows({kMenuFrame, kFrameStart, kScreenPassA, kUpdatePass, kDrawPass, kClosePass, kScreenPassB, kTaskPass,
             kSpecialPass});
  StandIns stand_ins;
  for (u32 a : {0x00196F38u, 0x001B3B10u, 0x00281C38u, 0x00281BA0u, 0x00282A90u, 0x002833A0u, 0x00281B40u,
                0x001ED3C0u, 0x001ED288u})
    stand_ins.Add(a);
  for (u32 r = 0; r < 7; ++r) stand_ins.Add(kRoutineA + 0x10 * r);
  Put32(kOneFrameFlag, 1);
  Put32(kSpecialWords, kRoutineA + 0x60);
  Put32(kTaskWords + 4 * 159, kRoutineA + 0x50);
  Put32(kScreenB + 4 * 9, kRoutineA + 0x40);
  Put32(kCloseWords + 4 * 2, kRoutineA + 0x30);
  Put32(kDrawWords + 4 * 2, kRoutineA + 0x20);
  Put32(kUpdateWords + 4 * 2, kRoutineA + 0x10);
  Put32(kScreenA, kRoutineA);
  Call(kMenuFrame);
  std::vector<u32> routines;
  for (u32 a : stand_ins.Order())
    if (a >= kRoutineA && a < kRoutineA + 0x70) routines.push_back(a);
  // Screen A, update, draw, close, screen B, task, special.
  EXPECT_EQ(routines, (std::vector<u32>{kRoutineA, kRoutineA + 0x10, kRoutineA + 0x20, kRoutineA + 0x30,
                                        kRoutineA + 0x40, kRoutineA + 0x50, kRoutineA + 0x60}));
  EXPECT_EQ(Get32(kOneFrameFlag), 0u);
  EXPECT_EQ(Get32(kTaskWords + 4 * 159), 0u);
  EXPECT_EQ(Get32(kSpecialWords), 0u);
  EXPECT_EQ(Get32(kScreenA), kRoutineA);
}

}  // namespace
