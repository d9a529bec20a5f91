// The hub menu update from its item dispatch on: the six case bodies reached through a fixture
// case table (the machine screen task, the sub-screens run as nested loops of two frames with the
// hub out of the object table, the record list's special slot, the first-screen submenu and its
// outcomes), the common exit's frame count, the computed jump's targets inside and outside the
// routine, the loop charges, and the budget sweep of the per-instruction form.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_013/hub_update_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace zo2zori::testing {
namespace {

using namespace hub_update;

// A hub at frame count 200 whose hub item 3 has just been confirmed, dispatched with value 2 to
// the case table word target.
u32 LayConfirmed(FixtureHeap& heap, u32 target) {
  const u32 r = LayHub(heap, 200);
  Put32(game::kFirstFlags, heap.Record(128));
  Put32(game::kFirstFlags + 4, heap.Record(128));
  Put32(game::kHubItem, 3);
  // The table holds one word for each hub item, so item 3 reads byte offset 3 * 4 = 12 and gets
  // the dispatch value 2.
  Put32(game::kChoiceTable + 12, 2);
  // Dispatch value 2 picks the third word, which is target. The other five words lead to
  // 0x00310000, so a dispatch with a wrong index cannot reach the body under test.
  PutJumpTable(game::kCaseTable435870, {0x00310000, 0x00310000, target, 0x00310000, 0x00310000, 0x00310000});
  Put32(game::kScreenState, 2);
  Put64(game::kMenuPadWord, 0x20000000);
  // The tests need the record's address to read the frame count at +0xB4, which starts at 200
  // here.
  return r;
}

// An expected task. Its two fields lie in two parallel word arrays, kTaskRoutines and
// kTaskArguments, both read at 4 * kTaskSlot.
struct Task {
  u32 routine, argument;
};

// Each row runs the update once on a fresh runtime, then compares the ordered calls, the task
// slot, the object table and the menu words. The rows differ in the body reached, the menu state
// before it and the results that the nested loops hand back.
TEST(HubMenuUpdateCases, EveryCaseBodyQueuesOrEndsAsItsPartStates) {
  struct Case {
    const char* name;
    u32 body;
    u32 menu_state;            // 0x3F8904 before
    u32 entry_index, sub_result, first_a, first_b;  // what the nested loops leave
    std::optional<Task> task;  // in task slot 4
    bool removed;              // the hub left the object table and its record was freed
    std::vector<u32> calls;    // after the confirm sound
    std::vector<u32> sites;    // ra - 8 of each
    u32 menu_state_after, outcome, exit_word, machine_field, state_a, state_b;
  };
  constexpr u32 kKeep = 0x55;  // the task argument word, the outcome, the exit word and the machine field before
  const u32 u = game::kUpEntry;
  // clang-format off
  const Case cases[] = {
      {"machine, state 2", game::kUpMachine, 2, 0, 0, 0, 0, Task{game::kMachineInit, 8}, false, {game::kFreeTask},
       {u + 120},
       0, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state 0", game::kUpMachine, 0, 0, 0, 0, 0, Task{game::kMachineInit, 0}, false, {game::kFreeTask},
       {u + 120},
       0, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state 7", game::kUpMachine, 7, 0, 0, 0, 0, Task{game::kMachineInit, 0}, false, {game::kFreeTask},
       {u + 120},
       7, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state 1", game::kUpMachine, 1, 0, 0, 0, 0, Task{game::kMachineInit, kKeep}, false, {game::kFreeTask},
       {u + 120},
       1, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state 5", game::kUpMachine, 5, 0, 0, 0, 0, Task{game::kMachineInit, kKeep}, false, {game::kFreeTask},
       {u + 120},
       5, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state -1", game::kUpMachine, 0xFFFFFFFF, 0, 0, 0, 0, Task{game::kMachineInit, kKeep}, false,
       {game::kFreeTask},
       {u + 120}, 0xFFFFFFFF, kKeep, kKeep, kKeep, 7, 1},
      {"entry sub-screen, none chosen", game::kUpSubScreen, 1, 0xFFFFFFFF, 0, 0, 0, Task{game::kReentryRoutine, 5},
       true,
       {game::kVsync, game::kEntryLaunch, game::kEntryLoop, game::kHeapFree, game::kFreeTask},
       {u + 128, u + 136, u + 144, u + 152, u + 160},
       1, kKeep, kKeep, kKeep, 7, 1},
      {"entry sub-screen, entry 3", game::kUpSubScreen, 1, 3, 0, 0, 0, std::nullopt, true,
       {game::kVsync, game::kEntryLaunch, game::kEntryLoop, game::kHeapFree}, {u + 128, u + 136, u + 144, u + 152},
       1, 0, 1, 0x00C8, 7, 1},
      {"second submenu", game::kUpSecondSub, 1, 0, 7, 0, 0, Task{game::kReentryRoutine, 4}, true,
       {game::kVsync, game::kSecondLaunch, game::kSecondLoop, game::kHeapFree, game::kFreeTask},
       {u + 168, u + 176, u + 184, u + 192, u + 200},
       1, kKeep, kKeep, kKeep, 7, 1},
      {"first submenu, none chosen", game::kUpFirstSub, 1, 0, 0xFFFFFFFF, 0, 0, Task{game::kReentryRoutine, 1}, true,
       {game::kVsync, game::kFirstLaunch, game::kFirstLoop, game::kHeapFree, game::kFreeTask},
       {u + 208, u + 216, u + 224, u + 232, 0x001FC6E8},
       0, kKeep, kKeep, kKeep, 7, 1},
      {"first submenu, result 2", game::kUpFirstSub, 1, 0, 2, 0, 0, std::nullopt, true,
       {game::kVsync, game::kFirstLaunch, game::kFirstLoop, game::kHeapFree}, {u + 208, u + 216, u + 224, u + 232},
       0, 1, 1, 0xFFFF, 7, 1},
      {"first screen, both results 0", game::kUpFirstScreen, 1, 0, 0, 0, 0, Task{game::kReentryRoutine, 3}, true,
       {game::kVsync, game::kFirstScreen, game::kSubmenuLoop, game::kHeapFree, game::kFreeTask},
       {0x001FC7BC, 0x001FC7C4, 0x001FC7CC, 0x001FC7D4, 0x001FC828}, 1, kKeep, kKeep, kKeep, 7, 1},
      {"first screen, both results set", game::kUpFirstScreen, 1, 0, 0, 1, 1, std::nullopt, true,
       {game::kVsync, game::kFirstScreen, game::kSubmenuLoop, game::kHeapFree},
       {0x001FC7BC, 0x001FC7C4, 0x001FC7CC, 0x001FC7D4}, 1, 5, 1, kKeep, 7, 1},
      {"first screen, second result", game::kUpFirstScreen, 1, 0, 0, 0, 0xFFFFFFFF, std::nullopt, true,
       {game::kVsync, game::kFirstScreen, game::kSubmenuLoop, game::kHeapFree},
       {0x001FC7BC, 0x001FC7C4, 0x001FC7CC, 0x001FC7D4}, 1, 3, 1, kKeep, 0, 3},
  };
  // clang-format on
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    // An index of 0xFFFFFFFF stands for no entry: the row expects the re-entry routine queued with
    // 5. With entry 3 nothing is queued, and the outcome becomes 0 and the exit word 1.
    k.entry_index = t.entry_index;
    // In the first submenu, 0xFFFFFFFF queues the re-entry routine with 1, while 2 queues nothing
    // and gives outcome 1. The second submenu's row has result 7 and still queues a return, with
    // argument 4.
    k.sub_result = t.sub_result;
    // The first result takes precedence: with both set to 1 the outcome is 5, and only with
    // first_a at 0 does a set first_b give outcome 3. With both at 0 the re-entry routine is
    // queued with 3.
    k.first_a = t.first_a;
    k.first_b = t.first_b;
    FixtureHeap heap;
    const u32 r = LayConfirmed(heap, t.body);
    // In the machine body, state 2 gives argument 8 and is cleared to 0, states 0 and 7 give
    // argument 0 and stay, and 1, 5 and 0xFFFFFFFF leave the argument word as it was. The first
    // submenu turns state 1 into 0.
    Put32(game::kMenuState, t.menu_state);
    // These words start at kKeep rather than 0, so that a body writing 0 can be told from a body
    // that writes nothing.
    Put32(game::kTaskArguments + 4 * kTaskSlot, kKeep);
    Put32(game::kExitKind, kKeep);
    Put32(game::kExitWord, kKeep);
    Put16(game::kRecord0Half22, kKeep);
    // The byte has its top bit set, so the expected halfword 0x00C8 after choosing entry 3 shows
    // that it is widened without its sign; a signed load would leave 0xFFC8.
    Put8(game::kEntryByte, 0xC8);
    // This halfword turns up unchanged in the machine field when the first submenu ends with
    // result 2.
    Put16(game::kSubValue, 0xFFFF);
    const CallResult res = Call(game::kUpEntry, {kSlot});

    std::vector<u32> calls = {game::kSound};
    calls.insert(calls.end(), t.calls.begin(), t.calls.end());
    // This must stop the test on a mismatch, because the loop below takes the first recorded call
    // of each expected routine and would index an empty list if one were absent.
    ASSERT_EQ(k.s.Order(), calls);
    for (size_t i = 0; i < t.calls.size(); ++i) {
      // No row names the same routine twice, so the first recorded call is the one that belongs to
      // position i.
      const RecordedCall& call = k.s.Calls(t.calls[i])[0];
      // A MIPS call leaves ra behind its delay slot, 8 bytes after the call instruction, so adding
      // 8 to the listed site gives the expected ra.
      EXPECT_EQ(call.Ra(), t.sites[i] + 8) << i;
      // The stack pointer and s0 must be the same at every call after the sound, which shows that
      // the bodies share one frame and keep s0 intact across their calls.
      EXPECT_EQ(call.Sp(), kFrame) << i;
      EXPECT_EQ(call.gpr[lifted::kS0], 0x00400000u) << i;
      // These five routines are called with a0 = 0. For the others only the heap free has its
      // argument checked, and it must get the hub's record.
      if (t.calls[i] == game::kVsync || t.calls[i] == game::kEntryLaunch || t.calls[i] == game::kSecondLaunch ||
          t.calls[i] == game::kFirstLaunch || t.calls[i] == game::kFirstScreen) {
        EXPECT_EQ(call.Arg(0), 0u) << i;
      }
      if (t.calls[i] == game::kHeapFree) {
        EXPECT_EQ(call.Arg(0), r);
      }
    }
    if (t.task) {
      EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), t.task->routine);
      EXPECT_EQ(Get32(game::kTaskArguments + 4 * kTaskSlot), t.task->argument);
    } else {
      // With no task expected, only the routine word is checked, since a 0 there means that
      // nothing was queued.
      EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), 0u);
    }
    // In rows that remove the hub, its update, draw and close words and the hub word all end at 0.
    // The frame count must stay at 200, because the exit must not write to a record that has been
    // freed.
    if (t.removed) {
      EXPECT_EQ(GetWords(game::kUpdateWords + 4 * kSlot, 1), (std::vector<u32>{0}));
      EXPECT_EQ(Get32(game::kDrawWords + 4 * kSlot), 0u);
      EXPECT_EQ(Get32(game::kCloseWords + 4 * kSlot), 0u);
      EXPECT_EQ(Get32(game::kHubWord), 0u);
      EXPECT_EQ(Get32(r + 0xB4), 200u) << "the freed record is left alone";
      ASSERT_EQ(k.frames.size(), 2u) << "the nested loop ran two frames";
      // During both nested frames the three table words are already 0 while the hub word still
      // points to r. So the hub leaves the table before the loop, and the free and the clearing of
      // the hub word come after it.
      for (const LoopFrame& f : k.frames) {
        EXPECT_EQ((std::vector<u32>{f.update, f.draw, f.close, f.hub_word}), (std::vector<u32>{0, 0, 0, r}));
      }
    } else {
      // A hub that stays keeps its table entry, runs through the common exit, which counts 200 up
      // to 201, and enters no nested loop.
      EXPECT_EQ(Get32(game::kUpdateWords + 4 * kSlot), game::kUpEntry);
      EXPECT_EQ(Get32(game::kHubWord), r);
      EXPECT_EQ(Get32(r + 0xB4), 201u);
      EXPECT_TRUE(k.frames.empty());
    }
    EXPECT_EQ(Get32(game::kMenuState), t.menu_state_after);
    EXPECT_EQ(Get32(game::kExitKind), t.outcome);
    EXPECT_EQ(Get32(game::kExitWord), t.exit_word);
    EXPECT_EQ(Get16(game::kRecord0Half22), t.machine_field);
    // Only the row where the second result alone is set expects 0 and 3 here; the other rows
    // expect 7 and 1.
    EXPECT_EQ(Get32(game::kMenuWordE4), t.state_a);
    EXPECT_EQ(Get32(game::kSignal), t.state_b);
    // The update has to give s0 back to its caller although it uses the register itself.
    EXPECT_EQ(res.ctx.gpr[lifted::kS0], Canary(lifted::kS0));
  }
}

TEST(HubMenuUpdateCases, FirstScreenBodyHandsTheSubmenuItsDataBlocks) {
  Rows rows({game::kUpEntry});
  Callees k;
  FixtureHeap heap;
  LayConfirmed(heap, game::kUpFirstScreen);
  // A value other than 0 is laid in the third word, so the 0 expected there must have been written
  // by the body.
  Put32(game::kRecordWord + 8, 0x77);
  // The windows are copied at the moment of the call, and kVsync is the body's first call. They
  // show that the data words are set and the hub's update word cleared before anything else is
  // called; the state after the run could not prove that order.
  k.s.Capture(game::kVsync, {StandIns::At(game::kRecordWord, 12), StandIns::At(game::kUpdateWords + 4 * kSlot, 4)});
  Call(game::kUpEntry, {kSlot});
  ASSERT_EQ(k.s.Calls(game::kVsync).size(), 1u);
  EXPECT_EQ(WordsOf(k.s.Calls(game::kVsync)[0].windows[0]), (std::vector<u32>{0x003B8C80, 0x00409F10, 0}));
  EXPECT_EQ(WordsOf(k.s.Calls(game::kVsync)[0].windows[1]), (std::vector<u32>{0}));
}

TEST(HubMenuUpdateCases, RecordListBodyFillsAFreeSpecialSlotAndTheHubStays) {
  Rows rows({game::kUpEntry});
  Callees k;
  FixtureHeap heap;
  const u32 r = LayConfirmed(heap, game::kUpRecordList);
  // Both argument words of the slot start with other values, so that their clearing is visible.
  Put32(game::kSpecialArguments + 16, 0x11);
  Put32(game::kSpecialArguments + 20, 0x22);
  // The snapshot spans five routine words and five argument pairs, so a write to a neighbouring
  // slot would be noticed.
  const MemorySnapshot snap({{game::kSpecialRoutines, 20}, {game::kSpecialArguments, 40}});
  Call(game::kUpEntry, {kSlot});
  ASSERT_TRUE(CallsAre(k.s, {game::kSound, game::kFreeSpecial}));
  EXPECT_EQ(k.s.Calls(game::kFreeSpecial)[0].Ra(), game::kUpRecordList + 8);
  // The expected addresses are those of slot 2: a routine word takes 4 bytes, giving 2 * 4 = 8,
  // and an argument pair takes 8 bytes, giving 2 * 8 = 16.
  EXPECT_EQ(Get32(game::kSpecialRoutines + 8), game::kScreen5SetUp);
  EXPECT_EQ(GetWords(game::kSpecialArguments + 16, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(snap.ChangesOutside({{game::kSpecialRoutines + 8, 4}, {game::kSpecialArguments + 16, 8}}), "");
  // Unlike the sub-screen bodies, this one leaves the hub in place, so the common exit still
  // counts the frame.
  EXPECT_EQ(Get32(game::kHubWord), r);
  EXPECT_EQ(Get32(r + 0xB4), 201u);
}

TEST(HubMenuUpdateCases, CommonExitAdvancesTheFrameCountUpTo100000) {
  struct Case {
    u32 before, after;
  };
  // The count stops at 100000: 99999 takes the last step and 100000 stays. The limit is compared
  // without sign, since a signed test would take 0x80000000 and 0xFFFFFFFF for small numbers and
  // count them up.
  const Case cases[] = {{150, 151}, {10000, 10001}, {99999, 100000}, {100000, 100000}, {0x7FFFFFFF, 0x7FFFFFFF},
                        {0x80000000, 0x80000000}, {0xFFFFFFFF, 0xFFFFFFFF}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.before);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    const u32 r = LayHub(heap, t.before);
    const CallResult res = Call(game::kUpEntry, {kSlot});
    EXPECT_EQ(Get32(r + 0xB4), t.after);
    // When the count stands still, v0 is not part of the check.
    if (t.before != t.after) {
      EXPECT_EQ(res.v0, t.after) << "v0 keeps the new count";
    }
  }
}

// Each row puts an address into the case table that is not the start of a case body. Inside the
// routine, execution must go on from that very instruction; outside it or off alignment, the jump
// must leave as a call to that address.
TEST(HubMenuUpdateCases, TableWordsResumeAtTheirInstructionOrJumpOut) {
  struct Case {
    const char* name;
    u32 target;
    std::vector<u32> calls;  // after the confirm sound
    u32 frames_after;
    u32 tail_sp;  // sp at the routine jumped to (0: none); the update then leaves ra and s0 as they were at the jump
    u32 exit_word;
  };
  const Case cases[] = {
      {"the jump's empty delay slot runs on into the machine body", 0x001FC470, {game::kFreeTask}, 201, 0, 0},
      {"inside the machine body", 0x001FC4A0, {game::kFreeTask}, 201, 0, 0},
      {"the delay slot 0x1fc6e4 writes the exit word and queues the return", 0x001FC6E4, {game::kFreeTask}, 200, 0, 1},
      {"the delay slot 0x1fc718 runs on into the record list body", 0x001FC718, {game::kFreeSpecial}, 201, 0, 0},
      {"back to the decided test: a second collapse step", 0x001FC0D4, {}, 201, 0, 0},
      {"the task store: routine v1 at v0, argument a1 at a0", 0x001FC858, {}, 200, 0, 0},
      {"the task store's delay slot: a1 at a0, then the exit with reload", 0x001FC860, {}, 201, 0, 0},
      {"the exit with reload", 0x001FC864, {}, 201, 0, 0},
      {"the plain return", 0x001FC888, {}, 200, 0, 0},
      {"the last delay slot releases the frame and goes on at 0x1fc898", 0x001FC894, {game::kHubDraw}, 200, kTestSp, 0},
      {"past the end", 0x001FC898, {game::kHubDraw}, 200, kFrame, 0},
      {"not aligned", 0x001FC476, {0x001FC476}, 200, kFrame, 0},
      {"below the routine", 0x001FBDAC, {0x001FBDAC}, 200, kFrame, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    // These two addresses belong to no routine the fixture knows, so they are registered here to
    // have the jump recorded.
    if (t.target == 0x001FC476 || t.target == 0x001FBDAC) k.s.Add(t.target);
    FixtureHeap heap;
    const u32 r = LayConfirmed(heap, t.target);
    Put32(game::kMenuState, 0);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kSlot});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, game::kUpEntry, Returns::kNothing, &slips);
    std::vector<u32> calls = {game::kSound};
    calls.insert(calls.end(), t.calls.begin(), t.calls.end());
    ASSERT_EQ(k.s.Order(), calls);
    // A count of 200 tells that the path went round the frame count of the common exit, and 201
    // that it passed through it once.
    EXPECT_EQ(Get32(r + 0xB4), t.frames_after);
    EXPECT_EQ(Get32(game::kExitWord), t.exit_word);
    if (t.tail_sp == 0) {
      // The message is only evaluated when the check fails, so slips[0] is read only when there is
      // an entry.
      EXPECT_TRUE(slips.empty()) << slips[0];
    } else {
      ASSERT_FALSE(k.s.Calls(calls.back()).empty());
      // The row for 0x001FC894 expects kTestSp because that delay slot releases the frame before
      // going on. The other jumps out happen with the frame still in place, so they expect kFrame.
      EXPECT_EQ(k.s.Calls(calls.back())[0].Sp(), t.tail_sp);
      EXPECT_EQ(k.s.Calls(calls.back())[0].gpr[lifted::kA0], t.target);
    }
    if (t.target == 0x001FC6E4) {
      EXPECT_EQ(Get32(game::kTaskRoutines + 4 * kTaskSlot), game::kReentryRoutine);
      // This path joins the one taken when the first submenu ends with no choice: the same
      // argument 1, and a free-task call from 0x001FC6E8, so ra is 0x001FC6F0.
      EXPECT_EQ(Get32(game::kTaskArguments + 4 * kTaskSlot), 1u);
      EXPECT_EQ(k.s.Calls(game::kFreeTask)[0].Ra(), 0x001FC6F0u);
    }
    // At the jump v0 = the case table, v1 = its word 2, a0 = the target, a1 = the hub item 3.
    if (t.target == 0x001FC858) {
      // The store puts v1 at v0, so the table's first word becomes the address of its own word 2,
      // at +8. The second store puts the item 3 at a0, which is the jump target itself.
      EXPECT_EQ(Get32(game::kCaseTable435870), game::kCaseTable435870 + 8);
      EXPECT_EQ(Get32(0x001FC858), 3u);
    }
    if (t.target == 0x001FC860) {
      // Entering at the delay slot skips the first store, so the table's first word keeps its laid
      // value and only the item is written.
      EXPECT_EQ(Get32(game::kCaseTable435870), 0x00310000u);
      EXPECT_EQ(Get32(0x001FC860), 3u);
    }
    if (t.target == 0x001FC0D4) {
      // Going back before the decided test runs the collapse step a second time within one update,
      // which brings this value to 2.0.
      EXPECT_EQ(GetF32(r + 0xBC), 2.0f);
    }
  }
}

TEST(HubMenuUpdateCases, ChargesEveryStretchAndEachFurtherLoopPass) {
  {
    // A refusal: the flag scan runs all 64 passes, the copy steps three.
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    LayHub(heap, 10);
    Put32(game::kFirstFlags, heap.Record(128));
    Put32(game::kFirstFlags + 4, heap.Record(128));
    Put32(game::kScreenState, 2);
    Put64(game::kMenuPadWord, 0x20000000);
    lifted::Context ctx = NewGuestContext();
    // The recorder is attached to the context before the call, so it sees the charge of the entry
    // as well.
    LoopHeads heads(ctx);
    SetArgs(ctx, {kSlot});
    CallGuest(ctx, game::kUpEntry);
    // Neither flag record offers a hit, so the scan does not leave early, and the stretch after
    // it, at 0x001FBF38, is charged once.
    EXPECT_EQ(heads.Count(0x001FBF34), 64u);
    EXPECT_EQ(heads.Count(0x001FC1F8), 3u);
    EXPECT_EQ(heads.Count(0x001FC25C), 5u) << "the folds' and caps' further passes";
    EXPECT_EQ(heads.Count(0x001FBF38), 1u);
    EXPECT_EQ(heads.Heads().front(), game::kUpEntry);
    EXPECT_EQ(heads.Heads().back(), 0x001FC890u);
  }
  {
    // A table word inside a stretch is charged from that instruction on.
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    FixtureHeap heap;
    LayConfirmed(heap, 0x001FC4A0);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kSlot});
    CallGuest(ctx, game::kUpEntry);
    const auto& h = heads.Heads();
    const auto jump = std::find(h.begin(), h.end(), 0x001FC46Cu);
    ASSERT_NE(jump, h.end());
    // This guards jump[1] and jump[2] below, which would otherwise read past the end of the list.
    ASSERT_GE(h.end() - jump, 3);
    // After the jump at 0x001FC46C, the target instruction is charged by itself and the next
    // charge starts at 0x001FC4A4. The head of the machine body must not appear, since its first
    // instructions are not run.
    EXPECT_EQ((std::vector<u32>{jump[1], jump[2]}), (std::vector<u32>{0x001FC4A0, 0x001FC4A4}));
    EXPECT_EQ(heads.Count(game::kUpMachine), 0u);
  }
}

// Each path is run through BudgetSweep with a callback that lays the whole state anew and returns
// everything observable as one string, so that runs can be compared by their text.
TEST(HubMenuUpdateCases, BudgetSweep) {
  struct Path {
    const char* name;
    u32 frames;
    bool confirm;
    u32 target;
    u8 reentry;
  };
  const Path paths[] = {{"schedule at 60", 60, false, 0, 0},
                        {"schedule at 120", 120, false, 0, 0},
                        {"re-entry", 10000, false, 0, 1},
                        {"refusal", 200, false, 1, 0},
                        {"machine screen", 200, true, game::kUpMachine, 0},
                        {"entry sub-screen", 200, true, game::kUpSubScreen, 0},
                        {"second submenu", 200, true, game::kUpSecondSub, 0},
                        {"first submenu", 200, true, game::kUpFirstSub, 0},
                        {"record list", 200, true, game::kUpRecordList, 0},
                        {"first screen", 200, true, game::kUpFirstScreen, 0},
                        {"last delay slot", 200, true, 0x001FC894, 0}};
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    ResetRuntime();
    Rows rows({game::kUpEntry});
    Callees k;
    const auto units = BudgetSweep(
        [&p, &k](lifted::Context& ctx) {
          FixtureHeap heap;
          // The recorder k outlives a single run, so the calls of this run are those from mark on.
          const size_t mark = k.s.Order().size();
          k.frames.clear();
          // These words are left over from the previous run and have to be cleared by hand,
          // because ResetRuntime is called once per path and not once per run.
          for (u32 a : {game::kTaskRoutines + 4 * kTaskSlot, game::kTaskArguments + 4 * kTaskSlot, game::kOutro,
                        game::kEntryChoice, game::kMenuWordE4, game::kSignal, game::kMenuCursorWord, game::kDecided,
                        game::kExitWord, game::kExitKind}) {
            Put32(a, 0);
          }
          // LayConfirmed fixes the frame count at 200, so the frames field matters only for paths
          // without a confirmed item.
          const u32 r = p.confirm ? LayConfirmed(heap, p.target) : LayHub(heap, p.frames);
          // A target of 1 is a marker for the refusal path and is not put into the case table.
          if (p.target == 1) {  // refused: item 0 and no flags
            Put32(game::kFirstFlags, heap.Record(128));
            Put32(game::kFirstFlags + 4, heap.Record(128));
            Put32(game::kHubItem, 0);
            Put32(game::kScreenState, 2);
            Put64(game::kMenuPadWord, 0x20000000);
          }
          Put8(game::kReentry, p.reentry);
          SetArgs(ctx, {kSlot});
          std::vector<std::string> slips;  // the jump out through 0x1fc894 leaves ra and s0 as they were
          CallGuestChecked(ctx, game::kUpEntry, Returns::kNothing, &slips);
          // The string joins the record's words, the global words, this run's calls and the number
          // of nested frames, so a difference in one of them makes two runs unequal.
          std::string left;
          for (u32 w : GetWords(r, kSize / 4)) left += std::to_string(w) + " ";
          for (u32 a : {game::kTaskRoutines + 4 * kTaskSlot, game::kTaskArguments + 4 * kTaskSlot, game::kHubWord,
                        game::kOutro, game::kEntryChoice, game::kMenuWordE4, game::kSignal, game::kMenuCursorWord,
                        game::kDecided, game::kExitWord, game::kExitKind, game::kScreenState}) {
            left += "|" + std::to_string(Get32(a));
          }
          for (size_t i = mark; i < k.s.Order().size(); ++i) left += " " + std::to_string(k.s.Order()[i]);
          left += " frames " + std::to_string(k.frames.size());
          return left;
        },
        game::kUpEntry, game::kHubDraw);
    EXPECT_FALSE(units.empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
