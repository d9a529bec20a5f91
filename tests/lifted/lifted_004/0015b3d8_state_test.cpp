// Tests of the unit record's state setter (generated/guest/lifted_004/0015b3d8.cpp): the fields
// it keeps and resets, byte for byte, its results, and the state routine it runs at once with its
// registers, frame and return address, a nested change included.
#include <gtest/gtest.h>

#include <vector>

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

constexpr u32 kUnit = 0x00610000, kBody = 0x00611000;
constexpr u32 kOld = 0x00271000, kNew = 0x00272000, kInner = 0x00273000;

// Fills the record with a known pattern before setting the four live fields, so a stray write
// elsewhere is noticed. The setter moves count, step and routine from +108, +110 and +184 to +112,
// +114 and +188.
void PutRecord(u32 current, u16 count, u16 step) {
  Poison(kUnit, 384);
  Put32(kUnit, kBody);
  Put16(kUnit + 108, count);
  Put16(kUnit + 110, step);
  Put32(kUnit + 184, current);
}

// With a2 = 0 the setter only changes the record and does not run the new routine. Setting the
// current state again is not a special case: the routine's address ends up in both slots and the
// counters still restart at 0.
TEST(StateSetter, KeepsThePreviousStateAndStartsTheNewOneAtZero) {
  GuestTable table;
  AddGameRow(table, game::kSetter);
  table.Register();
  struct Case {
    const char* name;
    u64 a1;
    u32 current;
    u16 count, step;
  } cases[] = {
      {"a new state", kNew, kOld, 12, 3},
      {"the current state again", kOld, kOld, 40, 2},
      {"counters of 0xFFFF", kNew, kOld, 0xFFFF, 0xFFFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PutRecord(k.current, k.count, k.step);
    MemorySnapshot snapshot({{kUnit, 384}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, k.a1, 0});
    const GuestResult r = CallGuest(ctx, game::kSetter, Returns::kWordPair);
    EXPECT_EQ(r.v0, 1u);
    // With a step of 0xFFFF a sign-extending load would give 0xFFFFFFFF here.
    EXPECT_EQ(r.v1, k.step) << "v1 = the old step word, unsigned";
    EXPECT_EQ(Get32(kUnit + 188), k.current);
    EXPECT_EQ(Get16(kUnit + 114), k.step);
    EXPECT_EQ(Get16(kUnit + 112), k.count);
    EXPECT_EQ(Get32(kUnit + 184), static_cast<u32>(k.a1));
    EXPECT_EQ(Get16(kUnit + 110), 0u);
    EXPECT_EQ(Get16(kUnit + 108), 0u);
    // The two 8-byte ranges cover the four counters at +108 to +115 and the two routine words at
    // +184 to +191. The rest of the 384 bytes must be unchanged.
    EXPECT_EQ(snapshot.ChangesOutside({{kUnit + 108, 8}, {kUnit + 184, 8}}), "");
  }
}

// A zero routine is refused with v0 = 0 even though a2 asks for a run. v1 keeps its 0x77, unlike
// in a successful change, which leaves the old step there.
TEST(StateSetter, NoRoutineChangesNothingWhateverTheRunFlag) {
  GuestTable table;
  AddGameRow(table, game::kSetter);
  table.Register();
  StandIns s;
  s.Strict({game::kSetter});
  PutRecord(kOld, 5, 6);
  MemorySnapshot snapshot({{kUnit, 384}});
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, 0, 1});
  ctx.gpr[lifted::kV1] = 0x77;
  CallGuest(ctx, game::kSetter);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 0u);
  EXPECT_EQ(ctx.gpr[lifted::kV1], 0x77u);
  EXPECT_EQ(snapshot.Describe(), "");
  EXPECT_TRUE(s.Order().empty());
}

TEST(StateSetter, RunsTheNewStateAtOnceAndReturnsOneWhateverItReturns) {
  GuestTable table;
  AddGameRow(table, game::kSetter);
  table.Register();
  // A unit without a body is run as well, its zero pointer being handed on in a1 unchecked.
  for (u32 body : {kBody, 0u}) {
    SCOPED_TRACE(body);
    StandIns s;
    // The 0 in v0 must be replaced by the setter's own 1, while 0xABC in v1 must come through.
    s.Add(kNew, StandIns::ReturnsPair(0, 0xABC));
    // The window starts at +104, so the field at +108 is seen[4] and the one at +184 is seen[80].
    // Its 88 bytes end just after the word at +188.
    s.Capture(kNew, {StandIns::At(kUnit + 104, 88)});
    PutRecord(kOld, 9, 4);
    Put32(kUnit, body);
    Context ctx = NewGuestContext();
    SetArgs(ctx, {kUnit, kNew, 2});
    CallGuest(ctx, game::kSetter);
    ASSERT_EQ(s.Calls(kNew).size(), 1u);
    const auto& run = s.Calls(kNew)[0];
    EXPECT_EQ(run.Arg(0), Arg32(kUnit));
    EXPECT_EQ(run.Arg(1), Arg32(body));
    // The run flag reaches the state routine with its value kept, 2 and not reduced to 1.
    EXPECT_EQ(run.Arg(2), 2u);
    EXPECT_EQ(run.Arg(3), Arg32(kUnit));
    EXPECT_EQ(run.Arg(4), Arg32(kNew)) << "t0 = the routine";
    EXPECT_EQ(run.gpr[lifted::kV0], Arg32(kOld));
    EXPECT_EQ(run.gpr[lifted::kV1], 4u);
    EXPECT_EQ(run.Ra(), 0x15CB94u);
    EXPECT_EQ(run.Sp(), kTestSp - 16);
    // The record is already in the new state when it runs.
    const std::vector<u8>& seen = run.windows[0];
    EXPECT_EQ(seen[4] | seen[5] << 8, 0) << "+108";
    EXPECT_EQ(seen[80] | seen[81] << 8 | seen[82] << 16 | static_cast<u32>(seen[83]) << 24, kNew) << "+184";
    EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
    EXPECT_EQ(ctx.gpr[lifted::kV1], 0xABCu) << "v1 as the state routine left it";
  }
}

// The outer setter must finish its writes before it runs the routine. Were it to write afterwards,
// it would overwrite the inner change. As it is, the inner call finds kNew as the current state
// and moves it to +188.
TEST(StateSetter, AStateThatChangesStateAgainLeavesTheInnerOne) {
  GuestTable table;
  AddGameRow(table, game::kSetter);
  table.Register();
  StandIns s;
  s.Add(kNew, [](Context& c) {
    SetArgs(c, {kUnit, kInner, 0});
    // Dispatch is called directly, so the return address that a guest call would leave is set by
    // hand, to a place inside kNew. The outer setter must therefore keep its own return address
    // elsewhere.
    c.gpr[lifted::kRa] = 0x00272010;
    zo2zori::Dispatch(c, game::kSetter);
  });
  PutRecord(kOld, 1, 1);
  Context ctx = NewGuestContext();
  SetArgs(ctx, {kUnit, kNew, 1});
  CallGuest(ctx, game::kSetter);
  EXPECT_EQ(Get32(kUnit + 184), kInner);
  EXPECT_EQ(Get32(kUnit + 188), kNew);
  EXPECT_EQ(ctx.gpr[lifted::kV0], 1u);
}

}  // namespace
