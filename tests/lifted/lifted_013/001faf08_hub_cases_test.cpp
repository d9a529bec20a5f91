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
  Put32(kFlagTables, heap.Record(128));
  Put32(kFlagTables + 4, heap.Record(128));
  Put32(kHubItem, 3);
  Put32(kChoiceTable + 12, 2);
  PutJumpTable(kCaseTable, {0x00310000, 0x00310000, target, 0x00310000, 0x00310000, 0x00310000});
  Put32(kScreenState, 2);
  Put64(kPadWord, 0x20000000);
  return r;
}

struct Task {
  u32 routine, argument;
};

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
  const u32 u = kUpdate;
  const Case cases[] = {
      {"machine, state 2", kMachine, 2, 0, 0, 0, 0, Task{kMachineInit, 8}, false, {kFreeTask}, {u + 120},
       0, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state 0", kMachine, 0, 0, 0, 0, 0, Task{kMachineInit, 0}, false, {kFreeTask}, {u + 120},
       0, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state 7", kMachine, 7, 0, 0, 0, 0, Task{kMachineInit, 0}, false, {kFreeTask}, {u + 120},
       7, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state 1", kMachine, 1, 0, 0, 0, 0, Task{kMachineInit, kKeep}, false, {kFreeTask}, {u + 120},
       1, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state 5", kMachine, 5, 0, 0, 0, 0, Task{kMachineInit, kKeep}, false, {kFreeTask}, {u + 120},
       5, kKeep, kKeep, kKeep, 7, 1},
      {"machine, state -1", kMachine, 0xFFFFFFFF, 0, 0, 0, 0, Task{kMachineInit, kKeep}, false, {kFreeTask},
       {u + 120}, 0xFFFFFFFF, kKeep, kKeep, kKeep, 7, 1},
      {"entry sub-screen, none chosen", kSubScreen, 1, 0xFFFFFFFF, 0, 0, 0, Task{kReentryRoutine, 5}, true,
       {kVerticalBlank, kEntryLaunch, kEntryLoop, kHeapFree, kFreeTask}, {u + 128, u + 136, u + 144, u + 152, u + 160},
       1, kKeep, kKeep, kKeep, 7, 1},
      {"entry sub-screen, entry 3", kSubScreen, 1, 3, 0, 0, 0, std::nullopt, true,
       {kVerticalBlank, kEntryLaunch, kEntryLoop, kHeapFree}, {u + 128, u + 136, u + 144, u + 152},
       1, 0, 1, 0x00C8, 7, 1},
      {"second submenu", kSecondSub, 1, 0, 7, 0, 0, Task{kReentryRoutine, 4}, true,
       {kVerticalBlank, kSecondLaunch, kSecondLoop, kHeapFree, kFreeTask}, {u + 168, u + 176, u + 184, u + 192, u + 200},
       1, kKeep, kKeep, kKeep, 7, 1},
      {"first submenu, none chosen", kFirstSub, 1, 0, 0xFFFFFFFF, 0, 0, Task{kReentryRoutine, 1}, true,
       {kVerticalBlank, kFirstLaunch, kFirstLoop, kHeapFree, kFreeTask}, {u + 208, u + 216, u + 224, u + 232, 0x001FC6E8},
       0, kKeep, kKeep, kKeep, 7, 1},
      {"first submenu, result 2", kFirstSub, 1, 0, 2, 0, 0, std::nullopt, true,
       {kVerticalBlank, kFirstLaunch, kFirstLoop, kHeapFree}, {u + 208, u + 216, u + 224, u + 232},
       0, 1, 1, 0xFFFF, 7, 1},
      {"first screen, both results 0", kFirstScreen, 1, 0, 0, 0, 0, Task{kReentryRoutine, 3}, true,
       {kVerticalBlank, kFirstScreenLaunch, kFirstScreenLoop, kHeapFree, kFreeTask},
       {0x001FC7BC, 0x001FC7C4, 0x001FC7CC, 0x001FC7D4, 0x001FC828}, 1, kKeep, kKeep, kKeep, 7, 1},
      {"first screen, both results set", kFirstScreen, 1, 0, 0, 1, 1, std::nullopt, true,
       {kVerticalBlank, kFirstScreenLaunch, kFirstScreenLoop, kHeapFree},
       {0x001FC7BC, 0x001FC7C4, 0x001FC7CC, 0x001FC7D4}, 1, 5, 1, kKeep, 7, 1},
      {"first screen, second result", kFirstScreen, 1, 0, 0, 0, 0xFFFFFFFF, std::nullopt, true,
       {kVerticalBlank, kFirstScreenLaunch, kFirstScreenLoop, kHeapFree},
       {0x001FC7BC, 0x001FC7C4, 0x001FC7CC, 0x001FC7D4}, 1, 3, 1, kKeep, 0, 3},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({kUpdate});
    Callees k;
    k.entry_index = t.entry_index;
    k.sub_result = t.sub_result;
    k.first_a = t.first_a;
    k.first_b = t.first_b;
    FixtureHeap heap;
    const u32 r = LayConfirmed(heap, t.body);
    Put32(kMenuState, t.menu_state);
    Put32(kTaskArguments + 4 * kTaskSlot, kKeep);
    Put32(kOutcome, kKeep);
    Put32(kExitWord, kKeep);
    Put16(kMachineField, kKeep);
    Put8(kEntryByte, 0xC8);
    Put16(kSubValue, 0xFFFF);
    const CallResult res = Call(kUpdate, {kSlot});

    std::vector<u32> calls = {kPlaySound};
    calls.insert(calls.end(), t.calls.begin(), t.calls.end());
    ASSERT_EQ(k.s.Order(), calls);
    for (size_t i = 0; i < t.calls.size(); ++i) {
      const RecordedCall& call = k.s.Calls(t.calls[i])[0];
      EXPECT_EQ(call.Ra(), t.sites[i] + 8) << i;
      EXPECT_EQ(call.Sp(), kFrame) << i;
      EXPECT_EQ(call.gpr[lifted::kS0], 0x00400000u) << i;
      if (t.calls[i] == kVerticalBlank || t.calls[i] == kEntryLaunch || t.calls[i] == kSecondLaunch ||
          t.calls[i] == kFirstLaunch || t.calls[i] == kFirstScreenLaunch) {
        EXPECT_EQ(call.Arg(0), 0u) << i;
      }
      if (t.calls[i] == kHeapFree) {
        EXPECT_EQ(call.Arg(0), r);
      }
    }
    if (t.task) {
      EXPECT_EQ(Get32(kTaskRoutines + 4 * kTaskSlot), t.task->routine);
      EXPECT_EQ(Get32(kTaskArguments + 4 * kTaskSlot), t.task->argument);
    } else {
      EXPECT_EQ(Get32(kTaskRoutines + 4 * kTaskSlot), 0u);
    }
    if (t.removed) {
      EXPECT_EQ(GetWords(kUpdateWords + 4 * kSlot, 1), (std::vector<u32>{0}));
      EXPECT_EQ(Get32(kDrawWords + 4 * kSlot), 0u);
      EXPECT_EQ(Get32(kCloseWords + 4 * kSlot), 0u);
      EXPECT_EQ(Get32(kHubWord), 0u);
      EXPECT_EQ(Get32(r + 0xB4), 200u) << "the freed record is left alone";
      ASSERT_EQ(k.frames.size(), 2u) << "the nested loop ran two frames";
      for (const LoopFrame& f : k.frames) {
        EXPECT_EQ((std::vector<u32>{f.update, f.draw, f.close, f.hub_word}), (std::vector<u32>{0, 0, 0, r}));
      }
    } else {
      EXPECT_EQ(Get32(kUpdateWords + 4 * kSlot), kUpdate);
      EXPECT_EQ(Get32(kHubWord), r);
      EXPECT_EQ(Get32(r + 0xB4), 201u);
      EXPECT_TRUE(k.frames.empty());
    }
    EXPECT_EQ(Get32(kMenuState), t.menu_state_after);
    EXPECT_EQ(Get32(kOutcome), t.outcome);
    EXPECT_EQ(Get32(kExitWord), t.exit_word);
    EXPECT_EQ(Get16(kMachineField), t.machine_field);
    EXPECT_EQ(Get32(kStateA), t.state_a);
    EXPECT_EQ(Get32(kStateB), t.state_b);
    EXPECT_EQ(res.ctx.gpr[lifted::kS0], Canary(lifted::kS0));
  }
}

TEST(HubMenuUpdateCases, FirstScreenBodyHandsTheSubmenuItsDataBlocks) {
  Rows rows({kUpdate});
  Callees k;
  FixtureHeap heap;
  LayConfirmed(heap, kFirstScreen);
  Put32(kFirstWords + 8, 0x77);
  k.s.Capture(kVerticalBlank, {StandIns::At(kFirstWords, 12), StandIns::At(kUpdateWords + 4 * kSlot, 4)});
  Call(kUpdate, {kSlot});
  ASSERT_EQ(k.s.Calls(kVerticalBlank).size(), 1u);
  EXPECT_EQ(WordsOf(k.s.Calls(kVerticalBlank)[0].windows[0]), (std::vector<u32>{0x003B8C80, 0x00409F10, 0}));
  EXPECT_EQ(WordsOf(k.s.Calls(kVerticalBlank)[0].windows[1]), (std::vector<u32>{0}));
}

TEST(HubMenuUpdateCases, RecordListBodyFillsAFreeSpecialSlotAndTheHubStays) {
  Rows rows({kUpdate});
  Callees k;
  FixtureHeap heap;
  const u32 r = LayConfirmed(heap, kRecordList);
  Put32(kSpecialArguments + 16, 0x11);
  Put32(kSpecialArguments + 20, 0x22);
  const MemorySnapshot snap({{kSpecialRoutines, 20}, {kSpecialArguments, 40}});
  Call(kUpdate, {kSlot});
  ASSERT_TRUE(CallsAre(k.s, {kPlaySound, kFreeSpecial}));
  EXPECT_EQ(k.s.Calls(kFreeSpecial)[0].Ra(), kRecordList + 8);
  EXPECT_EQ(Get32(kSpecialRoutines + 8), kRecordListInit);
  EXPECT_EQ(GetWords(kSpecialArguments + 16, 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(snap.ChangesOutside({{kSpecialRoutines + 8, 4}, {kSpecialArguments + 16, 8}}), "");
  EXPECT_EQ(Get32(kHubWord), r);
  EXPECT_EQ(Get32(r + 0xB4), 201u);
}

TEST(HubMenuUpdateCases, CommonExitAdvancesTheFrameCountUpTo100000) {
  struct Case {
    u32 before, after;
  };
  const Case cases[] = {{150, 151}, {10000, 10001}, {99999, 100000}, {100000, 100000}, {0x7FFFFFFF, 0x7FFFFFFF},
                        {0x80000000, 0x80000000}, {0xFFFFFFFF, 0xFFFFFFFF}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.before);
    ResetRuntime();
    Rows rows({kUpdate});
    Callees k;
    FixtureHeap heap;
    const u32 r = LayHub(heap, t.before);
    const CallResult res = Call(kUpdate, {kSlot});
    EXPECT_EQ(Get32(r + 0xB4), t.after);
    if (t.before != t.after) {
      EXPECT_EQ(res.v0, t.after) << "v0 keeps the new count";
    }
  }
}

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
      {"the jump's empty delay slot runs on into the machine body", 0x001FC470, {kFreeTask}, 201, 0, 0},
      {"inside the machine body", 0x001FC4A0, {kFreeTask}, 201, 0, 0},
      {"the delay slot 0x1fc6e4 writes the exit word and queues the return", 0x001FC6E4, {kFreeTask}, 200, 0, 1},
      {"the delay slot 0x1fc718 runs on into the record list body", 0x001FC718, {kFreeSpecial}, 201, 0, 0},
      {"back to the decided test: a second collapse step", 0x001FC0D4, {}, 201, 0, 0},
      {"the task store: routine v1 at v0, argument a1 at a0", 0x001FC858, {}, 200, 0, 0},
      {"the task store's delay slot: a1 at a0, then the exit with reload", 0x001FC860, {}, 201, 0, 0},
      {"the exit with reload", 0x001FC864, {}, 201, 0, 0},
      {"the plain return", 0x001FC888, {}, 200, 0, 0},
      {"the last delay slot releases the frame and goes on at 0x1fc898", 0x001FC894, {kDraw}, 200, kTestSp, 0},
      {"past the end", 0x001FC898, {kDraw}, 200, kFrame, 0},
      {"not aligned", 0x001FC476, {0x001FC476}, 200, kFrame, 0},
      {"below the routine", 0x001FBDAC, {0x001FBDAC}, 200, kFrame, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    ResetRuntime();
    Rows rows({kUpdate});
    Callees k;
    if (t.target == 0x001FC476 || t.target == 0x001FBDAC) k.s.Add(t.target);
    FixtureHeap heap;
    const u32 r = LayConfirmed(heap, t.target);
    Put32(kMenuState, 0);
    lifted::Context ctx = NewGuestContext();
    SetArgs(ctx, {kSlot});
    std::vector<std::string> slips;
    CallGuestChecked(ctx, kUpdate, Returns::kNothing, &slips);
    std::vector<u32> calls = {kPlaySound};
    calls.insert(calls.end(), t.calls.begin(), t.calls.end());
    ASSERT_EQ(k.s.Order(), calls);
    EXPECT_EQ(Get32(r + 0xB4), t.frames_after);
    EXPECT_EQ(Get32(kExitWord), t.exit_word);
    if (t.tail_sp == 0) {
      EXPECT_TRUE(slips.empty()) << slips[0];
    } else {
      ASSERT_FALSE(k.s.Calls(calls.back()).empty());
      EXPECT_EQ(k.s.Calls(calls.back())[0].Sp(), t.tail_sp);
      EXPECT_EQ(k.s.Calls(calls.back())[0].gpr[lifted::kA0], t.target);
    }
    if (t.target == 0x001FC6E4) {
      EXPECT_EQ(Get32(kTaskRoutines + 4 * kTaskSlot), kReentryRoutine);
      EXPECT_EQ(Get32(kTaskArguments + 4 * kTaskSlot), 1u);
      EXPECT_EQ(k.s.Calls(kFreeTask)[0].Ra(), 0x001FC6F0u);
    }
    // At the jump v0 = the case table, v1 = its word 2, a0 = the target, a1 = the hub item 3.
    if (t.target == 0x001FC858) {
      EXPECT_EQ(Get32(kCaseTable), kCaseTable + 8);
      EXPECT_EQ(Get32(0x001FC858), 3u);
    }
    if (t.target == 0x001FC860) {
      EXPECT_EQ(Get32(kCaseTable), 0x00310000u);
      EXPECT_EQ(Get32(0x001FC860), 3u);
    }
    if (t.target == 0x001FC0D4) {
      EXPECT_EQ(GetF32(r + 0xBC), 2.0f);
    }
  }
}

TEST(HubMenuUpdateCases, ChargesEveryStretchAndEachFurtherLoopPass) {
  {
    // A refusal: the flag scan runs all 64 passes, the copy steps three.
    Rows rows({kUpdate});
    Callees k;
    FixtureHeap heap;
    LayHub(heap, 10);
    Put32(kFlagTables, heap.Record(128));
    Put32(kFlagTables + 4, heap.Record(128));
    Put32(kScreenState, 2);
    Put64(kPadWord, 0x20000000);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kSlot});
    CallGuest(ctx, kUpdate);
    EXPECT_EQ(heads.Count(0x001FBF34), 64u);
    EXPECT_EQ(heads.Count(0x001FC1F8), 3u);
    EXPECT_EQ(heads.Count(0x001FC25C), 5u) << "the folds' and caps' further passes";
    EXPECT_EQ(heads.Count(0x001FBF38), 1u);
    EXPECT_EQ(heads.Heads().front(), kUpdate);
    EXPECT_EQ(heads.Heads().back(), 0x001FC890u);
  }
  {
    // A table word inside a stretch is charged from that instruction on.
    ResetRuntime();
    Rows rows({kUpdate});
    Callees k;
    FixtureHeap heap;
    LayConfirmed(heap, 0x001FC4A0);
    lifted::Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {kSlot});
    CallGuest(ctx, kUpdate);
    const std::vector<u32>& h = heads.Heads();
    const auto jump = std::find(h.begin(), h.end(), 0x001FC46Cu);
    ASSERT_NE(jump, h.end());
    ASSERT_GE(h.end() - jump, 3);
    EXPECT_EQ((std::vector<u32>{jump[1], jump[2]}), (std::vector<u32>{0x001FC4A0, 0x001FC4A4}));
    EXPECT_EQ(heads.Count(0x001FC474), 0u);
  }
}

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
                        {"machine screen", 200, true, kMachine, 0},
                        {"entry sub-screen", 200, true, kSubScreen, 0},
                        {"second submenu", 200, true, kSecondSub, 0},
                        {"first submenu", 200, true, kFirstSub, 0},
                        {"record list", 200, true, kRecordList, 0},
                        {"first screen", 200, true, kFirstScreen, 0},
                        {"last delay slot", 200, true, 0x001FC894, 0}};
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    ResetRuntime();
    Rows rows({kUpdate});
    Callees k;
    const std::vector<u32> units = BudgetSweep(
        [&p, &k](lifted::Context& ctx) {
          FixtureHeap heap;
          const size_t mark = k.s.Order().size();
          k.frames.clear();
          for (u32 a : {kTaskRoutines + 4 * kTaskSlot, kTaskArguments + 4 * kTaskSlot, kDecided, kChoice, kStateA,
                        kStateB, kCursor, kMenuDecided, kExitWord, kOutcome}) {
            Put32(a, 0);
          }
          const u32 r = p.confirm ? LayConfirmed(heap, p.target) : LayHub(heap, p.frames);
          if (p.target == 1) {  // refused: item 0 and no flags
            Put32(kFlagTables, heap.Record(128));
            Put32(kFlagTables + 4, heap.Record(128));
            Put32(kHubItem, 0);
            Put32(kScreenState, 2);
            Put64(kPadWord, 0x20000000);
          }
          Put8(kReentry, p.reentry);
          SetArgs(ctx, {kSlot});
          std::vector<std::string> slips;  // the jump out through 0x1fc894 leaves ra and s0 as they were
          CallGuestChecked(ctx, kUpdate, Returns::kNothing, &slips);
          std::string left;
          for (u32 w : GetWords(r, kSize / 4)) left += std::to_string(w) + " ";
          for (u32 a : {kTaskRoutines + 4 * kTaskSlot, kTaskArguments + 4 * kTaskSlot, kHubWord, kDecided, kChoice,
                        kStateA, kStateB, kCursor, kMenuDecided, kExitWord, kOutcome, kScreenState}) {
            left += "|" + std::to_string(Get32(a));
          }
          for (size_t i = mark; i < k.s.Order().size(); ++i) left += " " + std::to_string(k.s.Order()[i]);
          left += " frames " + std::to_string(k.frames.size());
          return left;
        },
        kUpdate, kUpdateEnd);
    EXPECT_FALSE(units.empty());
  }
}

}  // namespace
}  // namespace zo2zori::testing
