// Machine screen variant 2's close routine and the hub's sub-screen, at their interface: the close
// routine over its close byte; the launcher's tail jump; the initialisation on poisoned memory
// (the 192-byte HubSubScreenState byte for byte against the layout tables, the slot words, the
// menu words, the calls with their sites) with the real screen slot search, on a first use and
// on re-entry; the pass-A timeline frame by frame, its end detection and both closing counts as
// tables of cases; pass B; and the nested frame loop as a chain under the scheduler with the
// real screen passes running the real pass routines, the other callees recording stand-ins.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/guest_program.h"
#include "zo2zori/errors.h"

namespace zo2zori::testing {
namespace {

// Guest addresses for the blocks the tests lay out. They sit 0x1000 bytes apart, so the largest
// block, the 1824 (0x720) bytes at kScreen2, ends well before kSubmenu begins.
constexpr u32 kRecord = 0x01C30000, kOldRecord = 0x01C31000, kScreen2 = 0x01C32000, kSubmenu = 0x01C33000;
// The all-ones word, which is -1 when read as signed. It serves both as a fill value in the
// expected record and as the entry word that selects the other ending of the closing count.
constexpr u32 kNo = 0xFFFFFFFF;

// The six buttons in the order the routines switch them: Up, Down, Left, Right, L1, R1.
constexpr u32 kButtons[6] = {0x10, 0x40, 0x80, 0x20, 0x400, 0x800};

// The ra of the k-th call made from routine entry (sites entry + 8, + 16, ... in calling order).
u32 RaOf(u32 entry, u32 k) { return entry + 8 * (k + 1) + 8; }

// Every screen slot's two words as laid (pass A 0x00100000 + slot, pass B 0x00200000 + slot) but
// those of slot, which are 0.
void ExpectOnlySlotCleared(u32 slot) {
  // The caller must have filled both tables with these patterns first. The values differ per slot
  // and per table, so a word cleared or written in the wrong place shows up with its index.
  for (u32 k = 0; k < 10; ++k) {
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 4 * k), k == slot ? 0u : 0x00100000 + k) << k;
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 4 * k), k == slot ? 0u : 0x00200000 + k) << k;
  }
}

// ---- machine screen variant 2's close routine ----

TEST(MachineScreen2Close, TearsTheScreenDownOnceItsCloseByteIsSet) {
  // 0x80 and 0xFF show that the routine acts on any non-zero byte, and not on bit 0 or on a value
  // that is positive as signed.
  for (u8 request : {0, 1, 0x80, 0xFF}) {
    SCOPED_TRACE(request);
    ResetRuntime();
    Rows rows({game::kClose2});
    StandIns s;
    s.Add(game::kRepeatOff);
    s.Add(game::kHeapFree);
    // Poison comes before the two writes, or it would overwrite them. The slot number sits at
    // offset 1744 and the close byte is the last of the 1824 bytes.
    Poison(kScreen2, 1824);
    Put32(kScreen2 + 1744, 3);
    Put8(kScreen2 + 1823, request);
    Put32(game::kScreen2Word, kScreen2);
    for (u32 slot = 0; slot < 10; ++slot) {
      Put32(game::kMenuScreenPassA + 4 * slot, 0x00100000 + slot);
      Put32(game::kMenuScreenPassB + 4 * slot, 0x00200000 + slot);
    }
    // This wider snapshot serves the request 0 case, where neither the slot words, the pointer
    // word nor the record may change. The second one covers the record alone, because a real close
    // does change the slots and the pointer.
    MemorySnapshot memory({{game::kMenuScreenPassA, 0x60}, {game::kScreen2Word, 4}, {kScreen2, 1824}});
    MemorySnapshot record({{kScreen2, 1824}});
    Call(game::kClose2, {3});
    if (request == 0) {
      EXPECT_TRUE(s.Order().empty());
      EXPECT_EQ(memory.Describe(), "");
      continue;
    }
    ASSERT_TRUE(CallsAre(s, {game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kRepeatOff, game::kHeapFree}));
    // For port 0 and then port 1, Up (0x10) is switched off before Down (0x40). The other four
    // buttons are not touched here.
    const u32 ports[4] = {0, 0, 1, 1}, masks[4] = {0x10, 0x40, 0x10, 0x40};
    for (u32 k = 0; k < 4; ++k) {
      const RecordedCall& c = s.Calls(game::kRepeatOff)[k];
      EXPECT_EQ(c.Arg(0), ports[k]) << k;
      EXPECT_EQ(c.Arg(1), 0u) << k;
      EXPECT_EQ(c.Arg(2), masks[k]) << k;
      EXPECT_EQ(c.Ra(), RaOf(game::kClose2, k)) << k;
      // The routine has moved sp down by its 16-byte frame at the time of each call.
      EXPECT_EQ(c.Sp(), kTestSp - 16) << k;
    }
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Arg(0), kScreen2);
    EXPECT_EQ(s.Calls(game::kHeapFree)[0].Ra(), RaOf(game::kClose2, 4));
    EXPECT_EQ(Get32(game::kScreen2Word), 0u);
    ExpectOnlySlotCleared(3);
    // The close reads its slot number from memory or argument and hands the block to the heap
    // without writing into the block itself.
    EXPECT_EQ(record.Describe(), "");
  }
}

// ---- the launcher and the initialisation ----

TEST(HubSubScreenLauncher, JumpsIntoTheInitialisationWithAZeroArgument) {
  Rows rows({game::kEntryLaunch});
  StandIns s;
  // Two distinct result words are returned so that the test can see both v0 and v1 come back to
  // the launcher's caller unchanged.
  s.Add(game::kHubSubScreenInit, StandIns::ReturnsPair(1, 0x1234));
  // The argument 0x55 must not reach the initialisation: the launcher replaces it with 0.
  const CallResult r = Call(game::kEntryLaunch, {0x55}, Returns::kWordPair);
  EXPECT_EQ(r.v0, 1u);
  EXPECT_EQ(r.v1, 0x1234u);
  ASSERT_EQ(s.Calls(game::kHubSubScreenInit).size(), 1u);
  EXPECT_EQ(s.Calls(game::kHubSubScreenInit)[0].Arg(0), 0u);
  // A normal call would have put the launcher's own return address in ra. The sentinel is still
  // there, and sp is unmoved, so the initialisation returns straight to the launcher's caller.
  EXPECT_EQ(s.Calls(game::kHubSubScreenInit)[0].Ra(), kReturnSentinel) << "a tail jump";
  EXPECT_EQ(s.Calls(game::kHubSubScreenInit)[0].Sp(), kTestSp);
}

// The expected record after the initialisation: slot s, kept the flag byte's value before.
std::vector<u8> RecordImage(u32 slot, u8 kept) {
  // The fill has to match the byte Poison leaves, so whatever is not set below is expected to be
  // untouched: offsets 78 and 79 of each 80-byte block, 179 to 191, and the 16 bytes past the
  // record's end, which catch an overrun.
  std::vector<u8> m(192 + 16, 0xCD);
  auto w = [&m](u32 at, u32 v) {
    // Words are laid low byte first, as the guest stores them: the value 11 at offset 144 becomes
    // 0B 00 00 00.
    for (u32 i = 0; i < 4; ++i) m[at + i] = static_cast<u8>(v >> (8 * i));
  };
  const float rect[2][4] = {{156, 24, 464, 40}, {16, 408, 624, 424}};
  // The two 80-byte blocks differ in their first four floats and in the word at +64, which is 10
  // for the first and 11 for the second. The rest is the same in both.
  for (u32 r = 0; r < 2; ++r) {
    const u32 b = 80 * r;
    // Floats go in as their bit patterns, so the whole record can be compared as bytes: 16.0 is
    // 0x41800000, stored as 00 00 80 41.
    for (u32 i = 0; i < 4; ++i) w(b + 4 * i, Bits(rect[r][i]));
    const float shared[8] = {16, 16, 5, 50, 5, 125, 150, 128};
    for (u32 i = 0; i < 8; ++i) w(b + 16 + 4 * i, Bits(shared[i]));
    w(b + 48, 0);
    w(b + 52, 0);
    w(b + 56, kNo);
    w(b + 60, kNo);
    w(b + 64, 10 + r);
    w(b + 68, 1);
    w(b + 72, kNo);
    m[b + 76] = 0;
    m[b + 77] = 255;
  }
  w(160, slot);
  w(164, 0);
  w(168, 0);
  // The old flag byte is widened without sign: 0x9C is kept as the word 0x0000009C, not
  // 0xFFFFFF9C.
  w(172, kept);
  m[176] = 0;
  m[177] = 0;
  m[178] = 2;
  return m;
}

// Lays out a first use: no earlier sub-screen, an allocator that answers kRecord, and the real
// slot search. Tests that need another situation change the memory or add another answer after
// construction and before the call.
struct InitFixture {
  InitFixture() {
    s.Add(game::kRepeatOff);
    s.Add(game::kRepeatOn);
    s.Add(game::kHeapFree);
    s.Add(game::kAllocate, StandIns::Returns(kRecord));
    Poison(kRecord, 192 + 16);
    for (u32 slot = 0; slot < 10; ++slot) {
      // Slots 0 and 1 are taken and the rest are free, so the real search has to answer 2.
      Put32(game::kMenuScreenPassA + 4 * slot, slot < 2 ? 0x00100000 + slot : 0);
      Put32(game::kMenuScreenPassB + 4 * slot, slot < 2 ? 0x00200000 + slot : 0);
    }
    Put32(game::kSubScreenWord, 0);
    // These three words start non-zero so that their clearing by the initialisation can be seen.
    Put32(game::kCursorCopy, 0x77);
    Put32(game::kMenuCursorWord, 0x77);
    Put32(game::kSetUpFlag, 0x77);
  }
  Rows rows{{game::kHubSubScreenInit, game::kScreenSlot}};
  StandIns s;
};

// Checks six calls on port 0 against kButtons. first_call is the site number of the first of them,
// so switching off in the initialisation starts at 0 and switching on at 9. The last two
// arguments, 20 and 10, exist for switching on only.
void ExpectRepeatCalls(const RecordList<RecordedCall>& calls, bool on, u32 entry, u32 first_call) {
  ASSERT_EQ(calls.size(), 6u);
  for (u32 k = 0; k < 6; ++k) {
    EXPECT_EQ(calls[k].Arg(0), 0u) << k;
    EXPECT_EQ(calls[k].Arg(1), 0u) << k;
    EXPECT_EQ(calls[k].Arg(2), kButtons[k]) << k;
    if (on) {
      EXPECT_EQ(calls[k].Arg(3), 20u) << k;
      EXPECT_EQ(calls[k].Arg(4), 10u) << k;
    }
    EXPECT_EQ(calls[k].Ra(), RaOf(entry, first_call + k)) << k;
  }
}

TEST(HubSubScreenInit, FirstUseFillsTheRecordAndInstallsThePassRoutines) {
  for (u8 before : {0, 1, 0x9C}) {
    SCOPED_TRACE(before);
    ResetRuntime();
    InitFixture f;
    Put8(game::kSubFlag, before);
    // The launcher passes 0, while this passes 0x1234 and still expects the same record, so the
    // argument has no part in the result.
    const CallResult r = Call(game::kHubSubScreenInit, {0x1234}, Returns::kWord);
    EXPECT_EQ(r.v0, 1u);
    ASSERT_TRUE(CallsAre(f.s, {game::kAllocate, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn, game::kRepeatOn,
                               game::kRepeatOn, game::kRepeatOn}));
    const RecordedCall& alloc = f.s.Calls(game::kAllocate)[0];
    EXPECT_EQ(alloc.Arg(0), 192u);
    EXPECT_EQ(alloc.Arg(1), 0u);
    EXPECT_EQ(alloc.Ra(), RaOf(game::kHubSubScreenInit, 8));
    EXPECT_EQ(alloc.Sp(), kTestSp - 64);
    ExpectRepeatCalls(f.s.Calls(game::kRepeatOn), true, game::kHubSubScreenInit, 9);
    EXPECT_EQ(GetBytes(kRecord, 208), RecordImage(2, before));
    EXPECT_EQ(Get32(game::kSubScreenWord), kRecord);
    // Slot 2's words are at offset 8 of each table. Slot 3's word, at offset 12, must stay 0, so
    // just the slot found is filled.
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 8), game::kHubSubScreenPassA);
    EXPECT_EQ(Get32(game::kMenuScreenPassB + 8), game::kHubSubScreenPassB);
    EXPECT_EQ(Get32(game::kMenuScreenPassA + 12), 0u);
    EXPECT_EQ(Get8(game::kSubFlag), 1u);
    EXPECT_EQ(Get32(game::kCursorCopy), 0u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), 0u);
    EXPECT_EQ(Get32(game::kSetUpFlag), 0u);
  }
}

// With a non-zero record pointer the initialisation first runs the removal: six buttons off, heap
// free, and the old slot's two words and the pointer cleared. Only then does it search for a slot,
// allocate and fill the new record. Searching earlier would find slot 2 still taken.
TEST(HubSubScreenInit, ReEntryRemovesTheEarlierSubScreenFirst) {
  InitFixture f;
  // The earlier sub-screen holds slot 2; the new one takes the slot just freed.
  Put32(kOldRecord + 160, 2);
  Put32(game::kMenuScreenPassA + 8, game::kHubSubScreenPassA);
  Put32(game::kMenuScreenPassB + 8, game::kHubSubScreenPassB);
  Put32(game::kSubScreenWord, kOldRecord);
  Put8(game::kSubFlag, 0x9C);
  // The search is recorded here in place of the real one, because the capture below needs a
  // recorded call at which to copy memory. It answers 2, the slot the old record held.
  f.s.Add(game::kScreenSlot, [](lifted::Context& c) { c.gpr[lifted::kV0] = 2; });
  f.s.Capture(game::kScreenSlot, {StandIns::At(game::kMenuScreenPassA + 8, 4),
                                  StandIns::At(game::kMenuScreenPassB + 8, 4), StandIns::At(game::kSubScreenWord, 4)});
  Call(game::kHubSubScreenInit);
  // The order is part of the contract: six calls off, the free, the search, the allocation, then
  // six calls on.
  std::vector<u32> want(6, game::kRepeatOff);
  want.insert(want.end(), {game::kHeapFree, game::kScreenSlot, game::kAllocate});
  want.insert(want.end(), 6, game::kRepeatOn);
  ASSERT_EQ(f.s.Order(), want);
  ExpectRepeatCalls(f.s.Calls(game::kRepeatOff), false, game::kHubSubScreenInit, 0);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kOldRecord);
  EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), RaOf(game::kHubSubScreenInit, 6));
  EXPECT_EQ(f.s.Calls(game::kScreenSlot)[0].Ra(), RaOf(game::kHubSubScreenInit, 7));
  const auto& seen = f.s.Calls(game::kScreenSlot)[0].windows;
  // The three captured words are slot 2's pass A word, its pass B word and the record pointer, as
  // they were when the search was entered.
  for (const std::vector<u8>& w : seen) EXPECT_EQ(w, std::vector<u8>(4, 0)) << "cleared before the search";
  EXPECT_EQ(GetBytes(kRecord, 208), RecordImage(2, 0x9C));
  EXPECT_EQ(Get32(game::kSubScreenWord), kRecord);
  EXPECT_EQ(Get32(game::kMenuScreenPassA + 8), game::kHubSubScreenPassA);
}

TEST(HubSubScreenInit, UnknownCasesStopTheRun) {
  {
    InitFixture f;
    // With all ten slots taken the search has nothing to give. The run must stop before a slot
    // word is written.
    for (u32 slot = 0; slot < 10; ++slot) Put32(game::kMenuScreenPassA + 4 * slot, 0x00100000 + slot);
    MemorySnapshot slots({{game::kMenuScreenPassA, 0x60}});
    EXPECT_THROW(Call(game::kHubSubScreenInit), Unimplemented);
    EXPECT_EQ(slots.Describe(), "");
  }
  {
    InitFixture f;
    // Replaces the fixture's answer with a null allocation. The run must stop before the pointer
    // word is stored, so it still reads 0 afterwards.
    f.s.Add(game::kAllocate, StandIns::Returns(0));
    EXPECT_THROW(Call(game::kHubSubScreenInit), Unimplemented);
    EXPECT_EQ(Get32(game::kSubScreenWord), 0u);
  }
}

// ---- pass A ----

struct PassFixture {
  // A quiet starting state for the passes. The record holds the slot at +160, the frame counter at
  // +164, the closing count at +168, the closing flag at +176 and the close request at +177. The
  // set-up flag and the submenu byte are 0, so no end is detected until a test sets them. The odd
  // values 0x33 and 0x44 make both a write and the lack of one visible.
  PassFixture() {
    s.Add(game::kFramedWindow);
    s.Add(game::kRepeatOff);
    s.Add(game::kHeapFree);
    Poison(kRecord, 192);
    Put32(kRecord + 160, 4);
    Put32(kRecord + 164, 0);
    Put32(kRecord + 168, 0);
    Put8(kRecord + 176, 0);
    Put8(kRecord + 177, 0);
    Put32(game::kSubScreenWord, kRecord);
    Put32(game::kScreenState, 0);
    Put32(game::kDecided, 0);
    Put32(game::kMenuCursorWord, 0x33);
    Put32(game::kSignal, 0);
    Put32(game::kMenuWordE4, 0x44);
    Put8(game::kSubFlag, 1);
    Put32(game::kSetUpFlag, 0);
    Put32(game::kSubmenuState, kSubmenu);
    Put8(kSubmenu + 4, 0);
    Put32(game::kEntryWord, 7);
  }
  Rows rows{{game::kHubSubScreenPassA, game::kHubSubScreenPassB}};
  StandIns s;
};

TEST(HubSubScreenPassA, OpeningTimelineFrameByFrame) {
  // The state word may move on to 2 only if the decided word is 0 at that moment. With 3 it stays
  // at 1 through the last call.
  for (u32 decided_at_45 : {0u, 3u}) {
    SCOPED_TRACE(decided_at_45);
    ResetRuntime();
    PassFixture f;
    std::vector<u32> state;
    for (u32 call = 1; call <= 60; ++call) {
      // On entry to call 46 the frame counter reads 45, so this write lands just before the step
      // that looks at the decided word.
      if (call == 46) Put32(game::kDecided, decided_at_45);
      Call(game::kHubSubScreenPassA, {4});
      state.push_back(Get32(game::kScreenState));
      if (call == 25) {
        EXPECT_TRUE(f.s.Calls(game::kFramedWindow).empty());
      }
    }
    for (u32 call = 1; call <= 60; ++call) {
      // The or binds tighter than the conditional: calls 1 to 20 give 0, calls 21 to 45 give 1,
      // and from call 46 on the result is 2, or still 1 if the decided word was set.
      const u32 want = call < 21 ? 0 : call < 46 || decided_at_45 != 0 ? 1 : 2;
      EXPECT_EQ(state[call - 1], want) << call;
    }
    ASSERT_EQ(f.s.Calls(game::kFramedWindow).size(), 1u);
    EXPECT_EQ(f.s.Calls(game::kFramedWindow)[0].Arg(0), 5u);
    EXPECT_EQ(f.s.Calls(game::kFramedWindow)[0].Ra(), RaOf(game::kHubSubScreenPassA, 0));
    EXPECT_EQ(Get32(kRecord + 164), 60u);
    EXPECT_EQ(Get32(kRecord + 168), 0u);
    EXPECT_EQ(Get8(kRecord + 176), 0u);
  }
}

TEST(HubSubScreenPassA, EndDetectionNeedsAllThreeConditions) {
  struct Case {
    u32 state, set_up;
    u8 submenu_byte;
    bool ends;
  };
  // The first two cases meet all three conditions, the second with 2, 5 and 0x80 to show that
  // non-zero is enough. The other three each set one condition to 0, which must leave everything
  // as it was.
  for (const Case& k : {Case{1, 1, 1, true}, Case{2, 5, 0x80, true}, Case{0, 1, 1, false}, Case{1, 0, 1, false},
                        Case{1, 1, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.set_up << " " << int{k.submenu_byte});
    ResetRuntime();
    PassFixture f;
    // A counter of 100 lies past the opening steps, so the state word changes here through the end
    // detection alone.
    Put32(kRecord + 164, 100);
    Put32(game::kScreenState, k.state);
    Put32(game::kSetUpFlag, k.set_up);
    Put8(kSubmenu + 4, k.submenu_byte);
    Call(game::kHubSubScreenPassA, {4});
    EXPECT_EQ(Get32(game::kScreenState), k.ends ? 0u : k.state);
    EXPECT_EQ(Get8(kRecord + 176), k.ends ? 1u : 0u);
    EXPECT_EQ(Get32(game::kDecided), k.ends ? 5u : 0u);
    EXPECT_EQ(Get32(game::kSignal), k.ends ? 1u : 0u);
    EXPECT_EQ(Get32(game::kMenuWordE4), k.ends ? 0u : 0x44u);
    EXPECT_EQ(Get8(game::kSubFlag), k.ends ? 0u : 1u);
    // The closing count starts in the same call.
    EXPECT_EQ(Get32(kRecord + 168), k.ends ? 1u : 0u);
    // The frame counter advances whether or not the end was detected.
    EXPECT_EQ(Get32(kRecord + 164), 101u);
  }
}

// The opening step sets the state word to 1 and the end detection, later in the same call, already
// sees it. That is why the word reads 0 after call 21 and not 1; in the reverse order the end
// would come a call later.
TEST(HubSubScreenPassA, EndDetectedInTheTwentyFirstCall) {
  PassFixture f;
  Put32(game::kSetUpFlag, 1);
  Put8(kSubmenu + 4, 1);
  for (u32 call = 1; call <= 21; ++call) {
    Call(game::kHubSubScreenPassA, {4});
    EXPECT_EQ(Get8(kRecord + 176), call < 21 ? 0u : 1u) << call;
  }
  EXPECT_EQ(Get32(game::kScreenState), 0u);
  EXPECT_EQ(Get32(game::kDecided), 5u);
}

TEST(HubSubScreenPassA, ClosingCountsSetTheCloseRequestAtTwenty) {
  struct Case {
    u32 decided;
    u32 entry;
    u8 closing_flag;
    bool counts;
    u32 cursor_after, decided_after;
  };
  // The count runs for decided 1 with the closing flag clear and for decided 5 with it set, but
  // not for decided 3. The entry word matters for decided 5 only: if it is -1, reaching 20 writes
  // 5 to the cursor word and clears the decided word.
  for (const Case& k : {Case{1, 7, 0, true, 0x33, 1}, Case{1, kNo, 0, true, 0x33, 1}, Case{5, 7, 1, true, 0x33, 5},
                        Case{5, kNo, 1, true, 5, 0}, Case{3, kNo, 1, false, 0x33, 3}}) {
    SCOPED_TRACE(::testing::Message() << k.decided << " " << k.entry);
    ResetRuntime();
    PassFixture f;
    Put32(kRecord + 164, 200);
    Put8(kRecord + 176, k.closing_flag);
    Put32(game::kDecided, k.decided);
    Put32(game::kEntryWord, k.entry);
    for (u32 call = 1; call <= 25; ++call) {
      Call(game::kHubSubScreenPassA, {4});
      // The request is raised when the count is exactly 20. After it is cleared below, calls 21 to
      // 25 must not raise it again, even where the count goes on.
      EXPECT_EQ(Get8(kRecord + 177), k.counts && call == 20 ? 1u : 0u) << call;
      if (call == 19) {
        EXPECT_EQ(Get32(game::kMenuCursorWord), 0x33u);
        EXPECT_EQ(Get32(game::kDecided), k.decided);
      }
      if (call == 20) Put8(kRecord + 177, 0);  // pass B would take the record away here
    }
    // Clearing the decided word stops the count, so the fourth case stays at 20 while the first
    // three reach 25 in as many calls.
    const bool still_counting = k.decided_after == 1 || k.decided_after == 5;
    EXPECT_EQ(Get32(kRecord + 168), !k.counts ? 0u : still_counting ? 25u : 20u);
    EXPECT_EQ(Get32(game::kMenuCursorWord), k.cursor_after);
    EXPECT_EQ(Get32(game::kDecided), k.decided_after);
    EXPECT_TRUE(f.s.Calls(game::kFramedWindow).empty());
  }
}

TEST(HubSubScreenPassA, FrameCounterStopsAtOneHundredThousand) {
  struct Case {
    u32 before, after;
  };
  // 99999 still steps to 100000, which then holds. 0x80000000 also stays put, which shows an
  // unsigned comparison: as a signed number it would be below the limit and would be counted up.
  for (const Case& k : {Case{99998, 99999}, Case{99999, 100000}, Case{100000, 100000}, Case{0x80000000, 0x80000000}}) {
    ResetRuntime();
    PassFixture f;
    Put32(kRecord + 164, k.before);
    Call(game::kHubSubScreenPassA, {4});
    EXPECT_EQ(Get32(kRecord + 164), k.after) << k.before;
  }
}

// ---- pass B ----

TEST(HubSubScreenPassB, RemovesTheSubScreenOnceTheCloseRequestIsSet) {
  // As with the close byte of the other screen, any non-zero request counts, and 0 must leave
  // memory and the call record untouched.
  for (u8 request : {0, 1, 0x80}) {
    SCOPED_TRACE(request);
    ResetRuntime();
    PassFixture f;
    Put8(kRecord + 177, request);
    for (u32 slot = 0; slot < 10; ++slot) {
      Put32(game::kMenuScreenPassA + 4 * slot, 0x00100000 + slot);
      Put32(game::kMenuScreenPassB + 4 * slot, 0x00200000 + slot);
    }
    MemorySnapshot memory({{game::kMenuScreenPassA, 0x60}, {game::kSubScreenWord, 4}, {kRecord, 192}});
    MemorySnapshot record({{kRecord, 192}});
    Call(game::kHubSubScreenPassB, {4});
    if (request == 0) {
      EXPECT_TRUE(f.s.Order().empty());
      EXPECT_EQ(memory.Describe(), "");
      continue;
    }
    // These are the same seven calls, in the same order, that the initialisation makes to remove
    // an earlier sub-screen.
    std::vector<u32> want(6, game::kRepeatOff);
    want.push_back(game::kHeapFree);
    ASSERT_EQ(f.s.Order(), want);
    ExpectRepeatCalls(f.s.Calls(game::kRepeatOff), false, game::kHubSubScreenPassB, 0);
    EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Arg(0), kRecord);
    EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Ra(), RaOf(game::kHubSubScreenPassB, 6));
    EXPECT_EQ(f.s.Calls(game::kHeapFree)[0].Sp(), kTestSp - 16);
    // The fixture's record holds slot 4, so only that slot's two words may become 0.
    ExpectOnlySlotCleared(4);
    EXPECT_EQ(Get32(game::kSubScreenWord), 0u);
    EXPECT_EQ(record.Describe(), "");
  }
}

// ---- the nested frame loop ----

// One whole frame's calls after the driver, in order.
const std::vector<u32> kFrameTail = {game::kScreenPassA,    game::kUpdatePass, game::kDrawPass,    game::kTaskPass,
                                     game::kSpecialPass,    game::kClosePass,  game::kScreenPassB, game::kSoundTick,
                                     game::kAfterSound,     game::kSync,       game::kVsync,       game::kDrawOffset,
                                     game::kFlushCache,     game::kFlip,       game::kSecondChain, game::kSync,
                                     game::kDrawStep245268, game::kSync,       game::kMainChain,   game::kSync,
                                     game::kDrawStep245268, game::kSync,       game::kFrameStart};

// Adds the recorded callees of a frame to a set the caller owns, since the scheduler test uses the
// one inside its Guest. The vertical blank routine captures this object, so the fixture must stay
// in place for as long as the loop can run.
struct LoopFixture {
  explicit LoopFixture(StandIns& stands) : s(stands) {
    for (u32 a :
         {game::kPadRead,     game::kCamera,         game::kUpdatePass, game::kDrawPass,    game::kTaskPass,
          game::kSpecialPass, game::kClosePass,      game::kSoundTick,  game::kAfterSound,  game::kSync,
          game::kDrawOffset,  game::kFlushCache,     game::kFlip,       game::kSecondChain, game::kMainChain,
          game::kFrameStart,  game::kDrawStep245268, game::kRepeatOff,  game::kHeapFree,    game::kFramedWindow}) {
      s.Add(a);
    }
    // The vertical blank answers 0 (field flag 1) and 1 (field flag 0) by turns.
    s.Add(game::kVsync, [this](lifted::Context& c) { c.gpr[lifted::kV0] = vblanks++ % 2; });
    // With every slot free, the real search gives the sub-screen slot 0.
    for (u32 slot = 0; slot < 10; ++slot) {
      Put32(game::kMenuScreenPassA + 4 * slot, 0);
      Put32(game::kMenuScreenPassB + 4 * slot, 0);
    }
  }
  StandIns& s;
  u32 vblanks = 0;
};

// The driver of the sub-screen: its set-up in the first call, the submenu's end from call end_at on.
void Driver(StandIns& s, u32 end_at, u32* calls) {
  // calls must outlive the run, because the routine counts through the pointer. The driver runs
  // before pass A in a frame, so what it writes is seen by the end detection of that same frame.
  s.Add(game::kHubSubScreenDriver, [end_at, calls](lifted::Context&) {
    ++*calls;
    Put32(game::kSetUpFlag, 1);
    if (*calls >= end_at) Put8(kSubmenu + 4, 1);
  });
}

TEST(HubSubScreenLoop, RunsTheSubScreenToItsEndUnderTheScheduler) {
  // The screen passes are real here, so they must find pass A and pass B through the slot words
  // that the initialisation installed.
  Rows rows({game::kEntryLaunch, game::kHubSubScreenInit, game::kEntryLoop, game::kHubSubScreenPassA,
             game::kHubSubScreenPassB, game::kScreenSlot, game::kScreenPassA, game::kScreenPassB});
  Guest guest(kTestEntry + 0x100);
  LoopFixture f(guest.Stands());
  StandIns& s = guest.Stands();
  s.Add(game::kAllocate, StandIns::Returns(kRecord));
  s.Add(game::kRepeatOn);
  u32 driver_calls = 0;
  Driver(s, 30, &driver_calls);
  Put32(game::kSubScreenWord, 0);
  Put32(game::kSubmenuState, kSubmenu);
  Put8(kSubmenu + 4, 0);
  Put32(game::kScreenState, 0);
  Put32(game::kDecided, 0);
  // With -1 in the entry word, the closing count ends by setting the cursor word to 5 and the
  // decided word to 0, as checked below.
  Put32(game::kEntryWord, kNo);
  Put32(game::kFlipIndex, 1);
  u32 v0 = 0x99;
  const std::string outcome = guest.RunEntry(
      [&v0](lifted::Context& c) {
        c.gpr[lifted::kA0] = 0;
        c.gpr[lifted::kRa] = kTestEntry + 8;
        zo2zori::Dispatch(c, game::kEntryLaunch);
        c.gpr[lifted::kRa] = kTestEntry + 16;
        // The loop uses s0, s1 and s2 for its own values, so these marks show that it restores the
        // caller's registers before it returns.
        c.gpr[lifted::kS0] = 0x5050;
        c.gpr[lifted::kS1] = 0x5151;
        c.gpr[lifted::kS2] = 0x5252;
        zo2zori::Dispatch(c, game::kEntryLoop);
        v0 = static_cast<u32>(c.gpr[lifted::kV0]);
        EXPECT_EQ(c.gpr[lifted::kS0], 0x5050u);
        EXPECT_EQ(c.gpr[lifted::kS1], 0x5151u);
        EXPECT_EQ(c.gpr[lifted::kS2], 0x5252u);
        EXPECT_EQ(c.gpr[lifted::kRa], kTestEntry + 16);
      },
      RunSettings{.budget = 17});
  EXPECT_EQ(outcome, "GuestExit 0") << guest.Errors();
  EXPECT_EQ(v0, 0u);

  // The state word becomes 1 in pass A's 21st call; the submenu's end is seen from the driver's
  // 30th call on, so pass A detects it in frame 30, the closing count reaches
  // 20 in frame 49, pass B frees the record in the same frame and the loop ends in frame 50 after
  // the driver.
  const u32 frames = 49;
  // The pad read, the camera and the driver come before the check of the record pointer, so they
  // run once more than the rest: 50 times against 49.
  EXPECT_EQ(driver_calls, frames + 1);
  EXPECT_EQ(s.Calls(game::kPadRead).size(), frames + 1);
  EXPECT_EQ(s.Calls(game::kCamera).size(), frames + 1);
  ASSERT_EQ(s.Calls(game::kFrameStart).size(), frames);
  EXPECT_EQ(s.Calls(game::kUpdatePass).size(), frames);
  EXPECT_EQ(s.Calls(game::kFramedWindow).size(), 1u);
  // No earlier sub-screen existed, so the single free and the six switch-offs all come from pass
  // B's removal.
  EXPECT_EQ(s.Calls(game::kHeapFree).size(), 1u);
  EXPECT_EQ(s.Calls(game::kRepeatOff).size(), 6u);
  EXPECT_EQ(Get32(game::kSubScreenWord), 0u);
  EXPECT_EQ(Get32(game::kMenuScreenPassA), 0u) << "the slot's words cleared";
  EXPECT_EQ(Get32(game::kMenuScreenPassB), 0u);
  EXPECT_EQ(Get32(game::kMenuCursorWord), 5u) << "the entry word was -1";
  EXPECT_EQ(Get32(game::kDecided), 0u);
  EXPECT_EQ(Get8(game::kSubFlag), 0u);
  // The index starts at 1 and toggles once per whole frame; an odd count such as 49 leaves it at
  // 0.
  EXPECT_EQ(Get32(game::kFlipIndex), frames % 2 == 0 ? 1u : 0u);

  // The order of one whole frame and of the last one, with the sites.
  std::vector<u32> frame_calls;
  for (u32 a : s.Order()) {
    // Stops at the second pad read, which begins frame 2. The filter below drops what was recorded
    // before the loop, such as the initialisation's allocation and its switch-on calls.
    if (a == game::kPadRead && !frame_calls.empty()) break;
    if (a != game::kRepeatOn && a != game::kAllocate && a != kTestEntry) frame_calls.push_back(a);
  }
  std::vector<u32> want = {game::kPadRead, game::kCamera, game::kHubSubScreenDriver};
  for (u32 a : kFrameTail) {
    if (a != game::kScreenPassA && a != game::kScreenPassB) want.push_back(a);  // the screen passes are real here
  }
  EXPECT_EQ(frame_calls, want);
  const auto& order = s.Order();
  EXPECT_EQ(std::vector<u32>(order.end() - 3, order.end()),
            std::vector<u32>({game::kPadRead, game::kCamera, game::kHubSubScreenDriver}));

  // Sites, arguments and the kept registers, frame by frame.
  for (u32 n = 0; n < frames; ++n) {
    SCOPED_TRACE(n);
    // Index and field have equal values in each frame but separate sources: the index comes from
    // the flip word, which began at 1, and the field from the vertical blank, whose first answer
    // of 0 gives 1.
    const u32 index = n % 2 == 0 ? 1 : 0;  // read before the toggle
    const u32 field = n % 2 == 0 ? 1 : 0;
    const RecordedCall& offset = s.Calls(game::kDrawOffset)[n];
    // The index selects one of two blocks 0xF0 bytes apart: 0x003EFA60 + 0x60 for index 0, and
    // 0xF0 further for index 1.
    EXPECT_EQ(offset.Arg(0), index == 1 ? 0x003EFBB0u : 0x003EFAC0u);
    EXPECT_EQ(offset.Arg(1), 2048u);
    EXPECT_EQ(offset.Arg(2), 2048u);
    EXPECT_EQ(offset.Arg(3), field);
    // Site numbers include the two screen passes at 3 and 9, although those are real routines here
    // and do not appear in the recorded order.
    EXPECT_EQ(offset.Ra(), RaOf(game::kEntryLoop, 14));
    EXPECT_EQ(offset.gpr[lifted::kS0], field);
    EXPECT_EQ(offset.gpr[lifted::kS1], 0x003EFA60u);
    EXPECT_EQ(offset.gpr[lifted::kS2], 1u);
    const RecordedCall& flip = s.Calls(game::kFlip)[n];
    EXPECT_EQ(flip.Arg(0), 0x003EFA60u);
    EXPECT_EQ(flip.Arg(1), index);
    EXPECT_EQ(flip.Ra(), RaOf(game::kEntryLoop, 16));
    for (u32 pass = 0; pass < 2; ++pass) {
      // There are two draw steps in a frame, so frame n owns records 2n and 2n + 1.
      const RecordedCall& draw = s.Calls(game::kDrawStep245268)[2 * n + pass];
      EXPECT_EQ(draw.Arg(0), pass);
      EXPECT_EQ(draw.Arg(1), field);
      EXPECT_EQ(draw.Ra(), RaOf(game::kEntryLoop, pass == 0 ? 19 : 23));
    }
    EXPECT_EQ(s.Calls(game::kFlushCache)[n].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kVsync)[n].Arg(0), 0u);
    EXPECT_EQ(s.Calls(game::kVsync)[n].Ra(), RaOf(game::kEntryLoop, 13));
    EXPECT_EQ(s.Calls(game::kFrameStart)[n].Ra(), RaOf(game::kEntryLoop, 25));
  }
  const auto& waits = s.Calls(game::kSync);
  // Five waits per frame make 245 in 49 frames. Their sites are compared for the first frame.
  ASSERT_EQ(waits.size(), 5 * frames);
  const u32 wait_calls[5] = {12, 18, 20, 22, 24};
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(waits[k].Arg(0), 0u);
    EXPECT_EQ(waits[k].Ra(), RaOf(game::kEntryLoop, wait_calls[k])) << k;
  }
  EXPECT_EQ(s.Calls(game::kHubSubScreenDriver)[0].Ra(), RaOf(game::kEntryLoop, 2));
}

TEST(HubSubScreenLoop, EndsAtTheDriverStepOfTheFrameAfterTheRecordWentAway) {
  // frames: how many whole frames run before the record is gone (0: none on entry).
  for (u32 frames : {0u, 1u, 2u}) {
    SCOPED_TRACE(frames);
    ResetRuntime();
    // Only the loop is real. Both screen passes are recorded this time, so the order can be
    // compared with the whole of kFrameTail.
    Rows rows({game::kEntryLoop});
    StandIns s;
    LoopFixture f(s);
    s.Add(game::kScreenPassA);
    u32 passes = 0;
    s.Add(game::kScreenPassB, [&passes, frames](lifted::Context&) {
      // The pointer is cleared in the middle of a frame, and the loop must still finish that frame
      // before it ends. With frames at 0 this is not reached, as the pointer is 0 from the start.
      if (++passes == frames) Put32(game::kSubScreenWord, 0);  // the sub-screen's pass B frees the record
    });
    u32 driver_calls = 0;
    Driver(s, 1, &driver_calls);
    Put32(game::kSubScreenWord, frames == 0 ? 0 : kRecord);
    Put32(game::kFlipIndex, 0);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    const GuestResult r = CallGuest(ctx, game::kEntryLoop, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    std::vector<u32> want;
    for (u32 n = 0; n < frames; ++n) {
      want.insert(want.end(), {game::kPadRead, game::kCamera, game::kHubSubScreenDriver});
      want.insert(want.end(), kFrameTail.begin(), kFrameTail.end());
    }
    // The last, partial frame: the loop returns right after the driver once it finds the pointer
    // 0.
    want.insert(want.end(), {game::kPadRead, game::kCamera, game::kHubSubScreenDriver});
    ASSERT_EQ(s.Order(), want);
    std::map<u32, size_t> seen;  // the calls of each address so far
    for (u32 k = 0; k < 26 && frames > 0; ++k) {
      // A frame has 26 call sites, and some addresses recur in it, such as the wait at sites 12,
      // 18, 20, 22 and 24. The map steps through the records of each address so that the k-th call
      // is matched with the k-th site.
      EXPECT_EQ(s.Calls(want[k])[seen[want[k]]++].Ra(), RaOf(game::kEntryLoop, k)) << k;
    }
    // The loop's head is its entry address, so it is counted once for each whole frame and once
    // more for the partial one.
    EXPECT_EQ(heads.Count(game::kEntryLoop), frames + 1);
    EXPECT_EQ(Get32(game::kFlipIndex), frames % 2);
  }
}

}  // namespace
}  // namespace zo2zori::testing
