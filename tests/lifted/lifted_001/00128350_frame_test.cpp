// Tests of the per-frame dynamic object list step and the post-match table clears of the slice
// generated/guest/lifted_001/00128350.cpp: the quadword copied from stage object 0's data
// record, the frame and registers at the copy, the jump to the list build with the caller's ra;
// the clears record by record (stand-in calls, then the real zeroing routine over poisoned
// tables), the draw-list count emptied last, and the two empty routines.
#include <gtest/gtest.h>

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

constexpr u32 kDynStep = 0x0012B5D0;

TEST(DynamicObjectStep, CopiesObjectZerosParameterQuadThenJumpsToTheListBuild) {
  GuestTable table;
  AddGameRow(table, kDynStep);
  table.Register();
  StandIns stand_ins;
  stand_ins.Add(game::kCopyQuadword, [](Context& c) {
    const auto q = Get128(static_cast<u32>(c.gpr[lifted::kA1]) & ~15u);
    Put128(static_cast<u32>(c.gpr[lifted::kA0]) & ~15u, q.first, q.second);
    c.gpr[lifted::kA2] = 0x1111;  // what the copy leaves stays for the build
  });
  stand_ins.Add(game::kDynObjBuild);
  stand_ins.Capture(game::kDynObjBuild, {StandIns::At(0x002B6070, 16)});
  constexpr u32 objects = 0x01C00000, desc = 0x01C01000, data = 0x01C02000;
  Put32(game::kObjectTableWord, objects);
  // The step follows a chain: the word at object 0 + 192 gives the descriptor, the word at
  // descriptor + 44 the data record, and the quadword lies 16 bytes into that. Here 0x01C000C0
  // holds 0x01C01000, 0x01C0102C holds 0x01C02000, and the source is 0x01C02010.
  Put32(objects + 192, desc);
  Put32(objects + 384 + 192, desc + 64);  // object 1 is never looked at
  Put32(desc + 44, data);
  Put128(data + 16, 0x0807060504030201ull, 0x100F0E0D0C0B0A09ull);
  Put32(game::kDynamicHead, 0x5A5A5A5A);
  MemorySnapshot snap({{0x002B6000, 0x100}, {0x00440600, 0x400}, {objects, 0x400}, {desc, 0x100}, {data, 0x40}});
  Context ctx = NewGuestContext();
  CallGuest(ctx, kDynStep);
  ASSERT_EQ(stand_ins.Order(), (std::vector<u32>{game::kCopyQuadword, game::kDynObjBuild}));
  const RecordedCall& copy = stand_ins.Calls(game::kCopyQuadword)[0];
  EXPECT_EQ(copy.Arg(0), 0x002B6070u);
  EXPECT_EQ(copy.Arg(1), data + 16);
  // A MIPS call returns past its delay slot, so this ra places the call at 0x0012B5EC, 28 bytes
  // into the step.
  EXPECT_EQ(copy.Ra(), 0x0012B5F4u);
  EXPECT_EQ(copy.Sp(), kTestSp - 16);
  EXPECT_EQ(copy.StackSlot(0), kReturnSentinel) << "the saved ra at sp+0";
  EXPECT_EQ(copy.gpr[lifted::kV0], desc);
  EXPECT_EQ(copy.gpr[lifted::kV1], objects);
  const RecordedCall& build = stand_ins.Calls(game::kDynObjBuild)[0];
  EXPECT_EQ(build.Ra(), kReturnSentinel) << "a jump: the build returns to the step's caller";
  EXPECT_EQ(build.Sp(), kTestSp);
  EXPECT_EQ(build.gpr[lifted::kA2], 0x1111u);
  EXPECT_EQ(build.windows[0], GetBytes(data + 16, 16)) << "the copy is made before the build";
  EXPECT_EQ(snap.ChangesOutside({{0x002B6070, 16}}), "");
}

struct ClearCase {
  u32 routine, base, count, record;
};
// Each table takes count * record bytes. The last three adjoin: 0x00333580 + 512 * 256 is
// 0x00353580, adding 128 * 128 gives 0x00357580, and adding 64 * 64 ends at 0x00358580. A clear
// that runs one record too far would enter the next table.
const std::vector<ClearCase> kClears = {
    {0x0012C1B0, 0x002D4D00, 512, 256},
    {0x0012C160, 0x00333580, 512, 256},
    {0x0012C200, 0x00353580, 128, 128},
    {0x0012C250, 0x00357580, 64, 64},
};

TEST(TableClears, EachRecordIsClearedByItsOwnCallInIncreasingOrder) {
  for (const ClearCase& k : kClears) {
    SCOPED_TRACE(testing::Message() << std::hex << "routine 0x" << k.routine);
    GuestTable table;
    AddGameRow(table, k.routine);
    table.Register();
    StandIns stand_ins;
    Put32(game::kDrawCount, 9);
    std::vector<u32> count_seen;
    // The count is sampled inside the calls because its final value cannot tell whether it was
    // emptied before or after the loop.
    stand_ins.Add(game::kZeroWords, [&](Context&) { count_seen.push_back(Get32(game::kDrawCount)); });
    MemorySnapshot snap({{0x00440700, 0x100}, {k.base, k.count * k.record}});
    Context ctx = NewGuestContext();
    CallGuest(ctx, k.routine);
    const auto& calls = stand_ins.Calls(game::kZeroWords);
    ASSERT_EQ(calls.size(), k.count);
    for (u32 j = 0; j < k.count; ++j) {
      ASSERT_EQ(calls[j].Arg(0), k.base + k.record * j) << "record " << j;
      // The second argument is a length in words, not bytes: 64 for a 256-byte record.
      ASSERT_EQ(calls[j].Arg(1), k.record / 4) << "record " << j;
    }
    // The draw-list count: left alone by three, emptied by the effect clear after its last call.
    const bool effects = k.routine == 0x0012C1B0;
    EXPECT_EQ(count_seen.back(), 9u);
    EXPECT_EQ(Get32(game::kDrawCount), effects ? 0u : 9u);
    EXPECT_EQ(snap.Describe(), effects ? "0x004407C4: 09 -> 00\n" : "");
  }
}

TEST(TableClears, AfterTheFourClearsEveryTableIsZeroAndItsNeighboursUntouched) {
  GuestTable table;
  for (const ClearCase& k : kClears) AddGameRow(table, k.routine);
  AddGameRow(table, game::kZeroWords);
  table.Register();
  // Both poisoned ranges reach 256 bytes beyond the tables at either end, so an overrun in either
  // direction shows up as a change outside the permitted ranges.
  Poison(0x002D4C00, 0x20200);
  Poison(0x00333480, 0x25200);
  Put32(game::kDrawCount, 3);
  MemorySnapshot snap({{0x002D4C00, 0x20200}, {0x00333480, 0x25200}, {game::kShadowChains, 0x100}});
  Context ctx = NewGuestContext();
  for (u32 routine : {0x0012C1B0u, 0x0012C160u, 0x0012C200u, 0x0012C250u}) {
    const GuestResult r = CallGuest(ctx, routine, Returns::kWord);
    EXPECT_EQ(r.Word(), -1) << "v0 as the last clear call left it";
  }
  for (u32 a = 0x002D4D00; a < 0x002F4D00; a += 4) ASSERT_EQ(Get32(a), 0u) << std::hex << "0x" << a;
  for (u32 a = 0x00333580; a < 0x00358580; a += 4) ASSERT_EQ(Get32(a), 0u) << std::hex << "0x" << a;
  EXPECT_EQ(snap.ChangesOutside({{0x002D4D00, 0x20000}, {game::kSceneObjects, 0x25000}, {game::kDrawCount, 4}}), "");
  EXPECT_EQ(Get32(game::kDrawCount), 0u);
}

TEST(TableClears, TheEmptyRoutinesChangeNothing) {
  for (u32 routine : {0x0012C158u, 0x0012C2A0u}) {
    GuestTable table;
    AddGameRow(table, routine);
    table.Register();
    StandIns stand_ins;
    stand_ins.Strict({routine});
    // The window spans 256 bytes on both sides of the stack pointer, which also catches a register
    // save below it.
    MemorySnapshot snap({{0x00440000, 0x1000}, {kTestSp - 0x100, 0x200}});
    Context ctx = NewGuestContext();
    SetArgs(ctx, {0x11, 0x22, 0x33, 0x44});
    ctx.gpr[lifted::kV0] = 0x55;
    ctx.gpr[lifted::kV1] = 0x66;
    const Context before = ctx;
    CallGuest(ctx, routine);
    for (unsigned r = 0; r < 32; ++r) EXPECT_EQ(ctx.gpr[r], before.gpr[r]) << "r" << r;
    EXPECT_EQ(snap.Describe(), "");
  }
}

}  // namespace
