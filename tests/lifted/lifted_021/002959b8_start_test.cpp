// The guest run time's start and exit support at its interface: the start-routine list walked
// last entry first (counted or zero-terminated), run once; the exit-routine list walked from its
// cursor, also when a routine walks it again; exit running the list, flushing the streams and
// ending the program; the frames' saved registers and the budget points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "host/base/reset.h"
#include "tests/lifted/lifted_021/slice_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_program.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using slice021::UseRows;

constexpr u32 kExitWalk = 0x00299D50;
constexpr u32 kStartWalk = 0x00299DA8;
constexpr u32 kStartOnce = 0x00299E58;
constexpr u32 kExit = 0x0029A568;
constexpr u32 kFlush = 0x0029D490;
constexpr u32 kEnd = 0x001000B0;

constexpr u32 kA = 0x00F40000, kB = 0x00F40100, kC = 0x00F40200;

TEST(StartRoutines, TheListIsWalkedLastEntryFirst) {
  struct Case {
    const char* what;
    std::vector<u32> list;
    std::vector<u32> calls;
    size_t counting_heads;
  };
  // Word 0 is the count and the routines follow from word 1. A count of 0xFFFFFFFF means that the
  // words are counted up to the first zero, with one arrival at the counting loop for each. With
  // an explicit 3 the fourth routine is past the count and is not called, and with 0 nothing is
  // called although a routine follows.
  const Case cases[] = {
      {"counted to the zero word", {0xFFFFFFFF, kA, kB, kC, 0}, {kC, kB, kA}, 3},
      {"a count of 3", {3, kA, kB, kC, kA}, {kC, kB, kA}, 0},
      {"the first zero word ends it", {0xFFFFFFFF, kA, 0, kC, 0}, {kA}, 1},
      {"an empty counted list", {0xFFFFFFFF, 0}, {}, 0},
      {"a count of 0", {0, kA}, {}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ResetRuntime();
    GuestTable table;
    UseRows(table, {kStartWalk});
    StandIns stand_ins;
    for (const u32 routine : {kA, kB, kC}) stand_ins.Add(routine);
    PutWords(game::kStartRoutineList, k.list);
    Context ctx = NewGuestContext();
    const u64 s0 = ctx.gpr[lifted::kS0], s1 = ctx.gpr[lifted::kS1];
    LoopHeads heads(ctx);
    CallGuest(ctx, kStartWalk);
    ASSERT_EQ(stand_ins.Order(), k.calls);
    EXPECT_EQ(heads.Count(0x00299DE8), k.counting_heads);
    EXPECT_EQ(heads.Count(0x00299E30), k.calls.size());
    EXPECT_EQ(Get64(kTestSp - 48), s0) << "s0 saved at sp+0 of the 48-byte frame";
    EXPECT_EQ(Get64(kTestSp - 32), s1) << "s1 at +16";
    EXPECT_EQ(Get64(kTestSp - 16), Arg32(kReturnSentinel)) << "ra at +32";
    // During each call s0 names word i - 1 and s1 holds i - 1.
    u32 left = static_cast<u32>(k.calls.size());
    for (const u32 routine : k.calls) {
      const RecordedCall& call = stand_ins.Calls(routine)[0];
      --left;
      EXPECT_EQ(call.gpr[lifted::kS0], game::kStartRoutineList + 4 * left);
      EXPECT_EQ(call.gpr[lifted::kS1], left);
      EXPECT_EQ(call.Sp(), kTestSp - 48);
    }
  }
}

TEST(StartRoutines, RunOnlyOnTheFirstCall) {
  GuestTable table;
  UseRows(table, {kStartWalk, kStartOnce});
  StandIns stand_ins;
  stand_ins.Add(kA);
  PutWords(game::kStartRoutineList, {1, kA});
  Put32(game::kStartRoutinesDone, 0);
  // Each call gets a fresh context, so the flag in guest memory is all that can carry over from
  // the first to the second.
  for (int call = 0; call < 2; ++call) {
    Context ctx = NewGuestContext();
    CallGuest(ctx, kStartOnce);
  }
  EXPECT_TRUE(CallsAre(stand_ins, {kA}));
  EXPECT_EQ(Get32(game::kStartRoutinesDone), 1u);
  // Another nonzero value tests that the flag is compared with zero and not with 1, and that a
  // skipped run does not write it.
  Put32(game::kStartRoutinesDone, 7);
  Context again = NewGuestContext();
  CallGuest(again, kStartOnce);
  EXPECT_EQ(stand_ins.Calls(kA).size(), 1u) << "any nonzero flag";
  EXPECT_EQ(Get32(game::kStartRoutinesDone), 7u);
}

TEST(ExitRoutines, TheCursorMovesPastEachEntryBeforeItsCallAlsoWhenARoutineWalksAgain) {
  GuestTable table;
  UseRows(table, {kExitWalk});
  constexpr u32 kExitList = 0x00350000;
  // Both rounds must give the same calls. When kB walks the list again, the inner walk calls kC
  // and leaves the cursor on the zero word, so the outer walk finds nothing more to do. Had the
  // cursor been moved after the call, the inner walk would enter kB again without end.
  for (const bool reentered : {false, true}) {
    SCOPED_TRACE(reentered ? "B walks the list again" : "a plain walk");
    StandIns stand_ins;
    stand_ins.Add(kA);
    stand_ins.Add(kB, [reentered](Context& c) {
      if (reentered) zo2zori::Dispatch(c, kExitWalk);
    });
    stand_ins.Add(kC);
    for (const u32 routine : {kA, kB, kC}) stand_ins.Capture(routine, {StandIns::At(game::kExitRoutineCursor, 4)});
    PutWords(kExitList, {kA, kB, kC, 0});
    Put32(game::kExitRoutineCursor, kExitList);
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    CallGuest(ctx, kExitWalk);
    ASSERT_TRUE(CallsAre(stand_ins, {kA, kB, kC}));
    u32 entry = kExitList;
    for (const u32 routine : {kA, kB, kC}) {
      entry += 4;
      EXPECT_EQ(sdk::WindowWords(stand_ins.Calls(routine)[0].windows[0])[0], entry) << "the cursor past the entry";
    }
    EXPECT_EQ(Get32(game::kExitRoutineCursor), kExitList + 12) << "left on the zero word";
    // The inner walk shares the context, so its arrivals count too: two outer and one inner make
    // three, as in a plain walk.
    EXPECT_EQ(heads.Count(0x00299D78), 3u);
  }
  StandIns none;
  none.Add(kA);
  // The cursor is not set again here: it still stands on the zero word where the last walk left
  // it.
  Context empty = NewGuestContext();
  CallGuest(empty, kExitWalk);
  EXPECT_TRUE(none.Order().empty()) << "a cursor on the zero word calls nothing";
}

TEST(Exit, RunsTheExitRoutinesThenFlushesAndEndsWithTheCallersRa) {
  GuestTable table;
  UseRows(table, {kExitWalk, kExit});
  StandIns stand_ins;
  stand_ins.Add(kA);
  stand_ins.Add(kFlush);
  stand_ins.Add(kEnd);
  PutWords(0x00350000, {kA, 0});
  Put32(game::kExitRoutineCursor, 0x00350000);
  Context ctx = NewGuestContext();
  const u64 s0 = ctx.gpr[lifted::kS0];
  // The status is -5, held sign-extended, so a loss of its high bits on the way through s0 to the
  // final routine would show.
  SetArgs(ctx, {Arg32(0xFFFFFFFB)});
  CallGuest(ctx, kExit);
  ASSERT_TRUE(CallsAre(stand_ins, {kA, kFlush, kEnd}));
  // The status has to outlive two calls, so it sits in s0, which called routines preserve. The
  // caller's own s0 is therefore saved in the frame first.
  EXPECT_EQ(stand_ins.Calls(kFlush)[0].gpr[lifted::kS0], Arg32(0xFFFFFFFB)) << "s0 = the status";
  EXPECT_EQ(stand_ins.Calls(kFlush)[0].Sp(), kTestSp - 32);
  // The last step is a jump and not a call: the frame is closed and s0 and ra are put back before
  // it, and a0 is loaded from s0 while that still holds the status.
  const RecordedCall& end = stand_ins.Calls(kEnd)[0];
  EXPECT_EQ(end.Arg(0), Arg32(0xFFFFFFFB));
  EXPECT_EQ(end.Ra(), kReturnSentinel) << "continued in with the caller's ra";
  EXPECT_EQ(end.Sp(), kTestSp) << "with the frame released";
  EXPECT_EQ(end.gpr[lifted::kS0], s0) << "and s0 restored";
  EXPECT_EQ(Get64(kTestSp - 32), s0) << "s0 saved at sp+0 of the 32-byte frame";
  EXPECT_EQ(Get64(kTestSp - 16), Arg32(kReturnSentinel)) << "ra at +16";
}

}  // namespace
}  // namespace zo2zori::testing
