// Tests of the unit state changes and the motion queries of a body's first part
// (generated/guest/lifted_004/0015d088.cpp): the wrappers with a recording or the real state
// setter, the end-of-motion test, the frame query, the repeat flag and the motion reset of every
// part, byte for byte.
#include <gtest/gtest.h>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

// The fixtures start 0x1000 bytes apart and the largest fills 1024 bytes, so they do not overlap.
constexpr u32 kUnit = 0x00610000, kBody = 0x00611000, kParts = 0x00612000;
constexpr u32 kOld = 0x00271000, kNew = 0x00272000, kInner = 0x00273000;

// Poisons the whole unit first, so that a field not set here still has a known value for the
// snapshots. Word 0 points to the body, +108 and +110 hold the two counters and +184 the current
// routine. The previous routine at +188 stays poisoned until the setter writes it.
void PutUnit(u32 current, u16 count, u16 step) {
  Poison(kUnit, 384);
  Put32(kUnit, kBody);
  Put16(kUnit + 108, count);
  Put16(kUnit + 110, step);
  Put32(kUnit + 184, current);
}

// Both wrappers end in the same setter and differ in the third argument they load, 0 or 1. The
// return address tells which call site was used, and the stack pointer shows a 16-byte frame
// opened before the call.
TEST(StateChange, WrappersHandTheRunFlagToTheSetter) {
  struct Case {
    u32 wrapper;
    u64 flag;
    u32 ra;
  } cases[] = {{game::kSetState, 0, 0x0015FC40}, {game::kSetStateRun, 1, 0x0015FC20}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.wrapper);
    GuestTable table;
    AddGameRow(table, k.wrapper);
    table.Register();
    StandIns s;
    s.Add(game::kSetter, StandIns::Returns(1));
    Context ctx = NewGuestContext();
    // 0x55 is junk in the third argument; a wrapper that passed it through would fail the flag
    // check below.
    SetArgs(ctx, {kUnit, kNew, 0x55});
    const GuestResult r = CallGuest(ctx, k.wrapper, Returns::kWord);
    ASSERT_EQ(s.Calls(game::kSetter).size(), 1u);
    const auto& call = s.Calls(game::kSetter)[0];
    EXPECT_EQ(call.Arg(0), kUnit);
    EXPECT_EQ(call.Arg(1), kNew);
    EXPECT_EQ(call.Arg(2), k.flag);
    EXPECT_EQ(call.Ra(), k.ra);
    EXPECT_EQ(call.Sp(), kTestSp - 16);
    EXPECT_EQ(r.v0, 1u);
  }
}

// An accepted change shifts the record: the current routine goes to +188, the counters at +108 and
// +110 are copied to +112 and +114, then cleared. With counters 37 and 2 the copies read 37 and 2
// and the originals 0. Setting the routine that is already current does the same, so +184 and +188
// end up equal.
TEST(StateChange, WithTheRealSetterTheRecordMovesToTheNewState) {
  struct Case {
    const char* name;
    u32 routine, current;
    u64 v0;
  } cases[] = {
      {"a new routine", kNew, kOld, 1},
      {"the current routine again", kOld, kOld, 1},
      {"routine 0 refused", 0, kOld, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GuestTable table;
    AddGameRow(table, game::kSetState);
    AddGameRow(table, game::kSetter);
    table.Register();
    StandIns s;
    // Both routines are registered so that a setter that ran either of them would leave an entry
    // in the call order.
    s.Add(kNew);
    s.Add(kOld);
    PutUnit(k.current, 37, 2);
    MemorySnapshot snapshot({{kUnit, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, k.routine});
    const GuestResult r = CallGuest(ctx, game::kSetState, Returns::kWord);
    EXPECT_EQ(r.v0, k.v0);
    EXPECT_TRUE(s.Order().empty()) << "the new state runs from the next frame";
    // A refused routine must leave the unit untouched, counters included, so the snapshot of all
    // 384 bytes has to match.
    if (k.routine == 0) {
      EXPECT_EQ(snapshot.Describe(), "");
      continue;
    }
    EXPECT_EQ(Get32(kUnit + 184), k.routine);
    EXPECT_EQ(Get32(kUnit + 188), k.current);
    EXPECT_EQ(Get16(kUnit + 112), 37u);
    EXPECT_EQ(Get16(kUnit + 114), 2u);
    EXPECT_EQ(Get16(kUnit + 108), 0u);
    EXPECT_EQ(Get16(kUnit + 110), 0u);
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 108, 8}, {kUnit + 184, 8}}), "");
  }
}

// The setter has to store the new state before it runs the routine. The routine here changes the
// state again, and a store made after the call would overwrite kInner with kNew. The final pair,
// kInner at +184 and kNew at +188, shows that the order holds.
TEST(StateChange, RunNowStartsTheRoutineWhichMayChangeStateAgain) {
  GuestTable table;
  AddGameRow(table, game::kSetStateRun);
  AddGameRow(table, game::kSetState);
  AddGameRow(table, game::kSetter);
  table.Register();
  StandIns s;
  s.Add(kNew, [](Context& c) {
    SetArgs(c, {kUnit, kInner});
    // The nested call is made by hand, so the return address is set here, to a spot just past the
    // start of kNew.
    c.gpr[lifted::kRa] = 0x00272010;
    zo2zori::Dispatch(c, game::kSetState);
    // Returning 0 differs from the setter's own 1, which makes the final check on v0 meaningful.
    c.gpr[lifted::kV0] = 0;
  });
  s.Add(kInner);
  PutUnit(kOld, 3, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kNew});
  const GuestResult r = CallGuest(ctx, game::kSetStateRun, Returns::kWord);
  ASSERT_EQ(s.Calls(kNew).size(), 1u);
  EXPECT_EQ(s.Calls(kNew)[0].Arg(0), kUnit);
  EXPECT_EQ(s.Calls(kNew)[0].Arg(1), kBody);
  // The nested change goes through the wrapper with flag 0, so its routine is stored but not
  // started.
  EXPECT_TRUE(s.Calls(kInner).empty());
  EXPECT_EQ(Get32(kUnit + 184), kInner);
  EXPECT_EQ(Get32(kUnit + 188), kNew);
  EXPECT_EQ(r.v0, 1u) << "whatever the state routine returned";
}

// The body's +160 points to the parts, 256 bytes each. Four are poisoned but only part 0 gets a
// frame (+188) and a length (+190), since the queries look at the first part alone.
void PutPart0(u16 frame, u16 length) {
  Poison(kBody, 384);
  Put32(kBody + 160, kParts);
  Poison(kParts, 256 * 4);
  Put16(kParts + 188, frame);
  Put16(kParts + 190, length);
}

// The motion has ended when the frame is at least length - 1: 8 of 10 is still running, 9 of 10
// has ended. Length 0 gives -1, so frame 0 counts as ended, which needs a signed comparison. Frame
// 0 with length 65535 is not ended, which needs the length zero-extended.
TEST(PartMotion, EndedWhenTheFrameReachesTheLastOne) {
  GuestTable table;
  AddGameRow(table, game::kMotionEnded);
  table.Register();
  struct Case {
    u16 frame, length;
    u64 ended;
  } cases[] = {{8, 10, 0}, {9, 10, 1}, {12, 10, 1}, {0, 0, 1}, {0, 1, 1}, {0, 2, 0}, {65535, 65535, 1}, {0, 65535, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.frame << "/" << k.length);
    PutPart0(k.frame, k.length);
    MemorySnapshot snapshot({{kBody, 384}, {kParts, 1024}});
    Context ctx = NewGuestContext();
    // The first argument is a junk address: the body is taken from the second.
    SetArgs(ctx, {0xDEAD0000, kBody});
    const GuestResult r = CallGuest(ctx, game::kMotionEnded, Returns::kWordPair);
    EXPECT_EQ(r.v0, k.ended);
    EXPECT_EQ(r.v1, kParts);
    EXPECT_EQ(snapshot.Describe(), "");
  }
}

// Frame 65535 must come back as 65535 and not as -1. The flag routine may change just the byte at
// +187, which is preset to 1 so that clearing it shows.
TEST(PartMotion, FrameIsZeroExtendedAndRepeatFlagClearedAlone) {
  GuestTable table;
  AddGameRow(table, game::kMotionFrame);
  AddGameRow(table, game::kRepeatOff15FBD0);
  table.Register();
  for (u16 frame : {u16{0}, u16{20}, u16{65535}}) {
    PutPart0(frame, 30);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0, kBody});
    const GuestResult r = CallGuest(ctx, game::kMotionFrame, Returns::kWordPair);
    EXPECT_EQ(r.v0, frame);
    EXPECT_EQ(r.v1, kParts);
  }
  PutPart0(4, 30);
  Put8(kParts + 187, 1);
  MemorySnapshot snapshot({{kBody, 384}, {kParts, 1024}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {0, kBody});
  const GuestResult r = CallGuest(ctx, game::kRepeatOff15FBD0, Returns::kWord);
  EXPECT_EQ(r.v0, kParts);
  EXPECT_EQ(Get8(kParts + 187), 0u);
  EXPECT_EQ(snapshot.ChangesOutside({{kParts + 187, 1}}), "");
}

// The part count is the u16 at +4 of the body. Count 0 must write nothing, and the part after the
// last counted one must keep its poison.
TEST(PartMotion, EveryPartTakenOffItsMotion) {
  GuestTable table;
  AddGameRow(table, game::kPartsReset);
  table.Register();
  for (u16 parts : {u16{0}, u16{1}, u16{3}}) {
    SCOPED_TRACE(parts);
    Poison(kBody, 384);
    Put16(kBody + 4, parts);
    Put32(kBody + 160, kParts);
    Poison(kParts, 256 * 4);
    MemorySnapshot snapshot({{kBody, 384}, {kParts, 1024}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kBody});
    const GuestResult r = CallGuest(ctx, game::kPartsReset, Returns::kWord);
    EXPECT_EQ(r.v0, 0u);
    for (u32 j = 0; j < 4; ++j) {
      const u32 p = kParts + 256 * j;
      if (j >= parts) {
        EXPECT_EQ(Get8(p + 185), 0xCDu) << "part " << j << " untouched";
        continue;
      }
      EXPECT_EQ(Get8(p + 184), 0u);
      EXPECT_EQ(Get8(p + 185), 255u);
      EXPECT_EQ(Get32(p + 172), 0u);
      EXPECT_EQ(Get8(p + 186), 1u);
      EXPECT_EQ(Get16(p + 188), 0u);
    }
    // The allowed ranges cover three parts whatever the count; for smaller counts the poison check
    // on +185 in the loop catches a part reset by mistake.
    EXPECT_EQ(snapshot.ChangesOutside({{kParts + 172, 4},
                                       {kParts + 184, 6},
                                       {kParts + 256 + 172, 4},
                                       {kParts + 256 + 184, 6},
                                       {kParts + 512 + 172, 4},
                                       {kParts + 512 + 184, 6}}),
              "");
  }
}

TEST(PartMotion, PartCountReadAgainAfterEachPart) {
  // A count that falls while the reset runs ends the walk: here the object's count word sits in
  // part 0's key hint, so the first reset writes 0 over it.
  GuestTable table;
  AddGameRow(table, game::kPartsReset);
  table.Register();
  // The object starts at kParts + 168, so its parts pointer at +160 falls at +72 of part 1, clear
  // of the fields the reset of part 0 writes. The count goes from 3 to 0 during that first reset.
  const u32 object = kParts + 172 - 4;  // u16 +4 of the object = part 0's +172
  Poison(kParts, 1024);
  Put32(object + 160, kParts);
  Put16(object + 4, 3);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {object});
  CallGuest(ctx, game::kPartsReset, Returns::kWord);
  EXPECT_EQ(Get8(kParts + 185), 255u);
  EXPECT_EQ(Get8(kParts + 256 + 185), 0xCDu) << "part 1 not reached";
}

}  // namespace
