// Tests of the submenu cell arena, its pool allocator and the record cell constructors with their
// fading steps (generated/guest/lifted_015/0022e930.cpp), on an arena laid at a fixed guest
// address; the quadword copies are the game's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "zo2zori/memory.h"

namespace {

using namespace zo2zori::testing;
using namespace submenu_kit;
using lifted::Context;

// Filling the arena with 1 marks each cell as in use and makes a 0 written by the reset show up as
// a change. 0x40000 bytes are 1024 cells of 256, so 1024 changes of one byte must come out, at +1
// of each cell. The result is the address just past the arena.
TEST(SubmenuArena, ResetLaysThePoolsFreesEveryCellAndTouchesNothingElse) {
  Rows rows({game::kArenaReset});
  for (u32 p = 0; p < 6; ++p) Put32(game::kPoolWords + 4 * p, 0x11111111);
  Put32(game::kGifHalfIndex, 1);
  Poison(kArena, 0x40000, 0x01);
  const MemorySnapshot before({{kArena, 0x40000}});
  Context ctx = NewGuestContext();
  LoopHeads heads(ctx);
  SetArgs(ctx, {kArena});
  const GuestResult r = CallGuest(ctx, game::kArenaReset, Returns::kWord);
  EXPECT_EQ(r.v0, kArena + 0x40000u);
  for (u32 p = 0; p < 6; ++p) EXPECT_EQ(Get32(game::kPoolWords + 4 * p), kArena + kPools[p].offset) << p;
  EXPECT_EQ(Get32(game::kGifHalfIndex), 0u);
  EXPECT_EQ(heads.Count(game::kArenaReset), 1024u);
  std::vector<std::pair<u32, u32>> in_use;
  for (const MemorySnapshot::Change& ch : before.Changes())
    in_use.push_back({ch.address, static_cast<u32>(ch.after.size())});
  ASSERT_EQ(in_use.size(), 1024u);
  for (u32 n = 0; n < 1024; ++n) {
    EXPECT_EQ(in_use[n].first, kArena + 256 * n + 1);
    EXPECT_EQ(in_use[n].second, 1u);
    EXPECT_EQ(Get8(kArena + 256 * n + 1), 0u);
  }
}

TEST(SubmenuArena, EachPoolHandsOutItsOwnCellsFirstFitThenZero) {
  Rows rows({game::kTakeCell});
  for (u32 p = 0; p < 6; ++p) {
    SCOPED_TRACE(p);
    LayArena();
    const u32 n = kPools[p].cells;
    for (u32 i = 0; i < n; ++i) {
      const CallResult r = Call(game::kTakeCell, {p}, Returns::kWord);
      ASSERT_EQ(r.v0, CellOf(p, i)) << i;
    }
    const MemorySnapshot before({{kArena, 0x40000}});
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {p});
    EXPECT_EQ(CallGuest(ctx, game::kTakeCell, Returns::kWord).v0, 0u);
    EXPECT_EQ(before.Describe(), "");
    // The loop head is reached once for each of the n taken cells and once more to find the end of
    // the pool.
    EXPECT_EQ(heads.Count(game::kTakeCell), n + 1);
    // A cell freed in the middle is the next one taken.
    Put8(CellOf(p, 5) + 1, 0);
    EXPECT_EQ(Call(game::kTakeCell, {p}, Returns::kWord).v0, CellOf(p, 5));
  }
}

// At +1 only 0 counts as free here: 0xFF and 2 are passed over and the third cell is handed out.
// The allocator writes within the 12 header bytes, and the poison at +12 survives, so a
// constructor must not count on a cleared body.
TEST(SubmenuArena, ATakenCellGetsItsHeaderInOrderAndKeepsItsBody) {
  Rows rows({game::kTakeCell});
  LayArena();
  Poison(CellOf(3, 0), 3 * 256, 0x77);
  Put8(CellOf(3, 0) + 1, 0xFF);  // -1: skipped
  Put8(CellOf(3, 1) + 1, 2);     // neither 0 nor 1: skipped too
  Put8(CellOf(3, 2) + 1, 0);
  const MemorySnapshot before({{CellOf(3, 0), 3 * 256}});
  EXPECT_EQ(Call(game::kTakeCell, {3}, Returns::kWord).v0, CellOf(3, 2));
  EXPECT_EQ(before.ChangesOutside({{CellOf(3, 2), 12}}), "");
  const u32 c = CellOf(3, 2);
  EXPECT_EQ(GetBytes(c, 4), (std::vector<u8>{0xFF, 1, 0, 1}));
  EXPECT_EQ(Get32(c + 4), 0u);
  EXPECT_EQ(Get32(c + 8), 0u);
  EXPECT_EQ(Get32(c + 12), 0x77777777u);
}

TEST(SubmenuArena, TheHeaderIsWrittenInTheGamesOrderAndWidths) {
  Rows rows({game::kTakeCell});
  LayArena();
  const u32 c = CellOf(1, 0);
  std::vector<u32> watched;
  for (u32 off : {0u, 1u, 2u, 3u, 4u, 8u}) watched.push_back(c + off);
  // Memory read afterwards cannot show the order of writes, so the six header addresses are
  // watched, the log is captured from stderr around the call, and each entry is turned back into a
  // cell offset and a width.
  zo2zori::GuestMemory().WatchWrites(watched);
  ::testing::internal::CaptureStderr();
  Call(game::kTakeCell, {1}, Returns::kWord);
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Emptied so that writes after this call are no longer logged.
  zo2zori::GuestMemory().WatchWrites({});
  std::vector<std::pair<u32, u32>> got;
  for (size_t at = log.find("[write] "); at != std::string::npos; at = log.find("[write] ", at + 1)) {
    unsigned address = 0, width = 0;
    unsigned long long value = 0;
    std::sscanf(log.c_str() + at, "[write] 0x%X <- 0x%llX (%u bytes)", &address, &value, &width);
    got.push_back({address - c, width});
  }
  EXPECT_EQ(got, (std::vector<std::pair<u32, u32>>{{0, 1}, {3, 1}, {1, 1}, {2, 1}, {4, 4}, {8, 4}}));
}

// Pools are numbered 0 to 5. The first two numbers past the end and all bits set must be refused
// before any cell is touched.
TEST(SubmenuArena, PoolNumbersOutsideTheSixTakeNothing) {
  Rows rows({game::kTakeCell});
  LayArena();
  const MemorySnapshot before({{kArena, 0x40000}});
  for (u32 p : {6u, 7u, 0xFFFFFFFFu}) EXPECT_EQ(Call(game::kTakeCell, {Arg32(p)}, Returns::kWord).v0, 0u);
  EXPECT_EQ(before.Describe(), "");
}

TEST(SubmenuArena, AReleasedCellIsHandedOutOnlyAfterTheWalkHasFreedIt) {
  Rows rows({game::kTakeCell});
  LayArena();
  const u32 first = Call(game::kTakeCell, {4}, Returns::kWord).v0;
  // Setting +2 only asks for release. The allocator goes by +1, so the next cell out is number 1;
  // WalkPool then clears +1 and first fit comes back to cell 0.
  Put8(first + 2, 1);
  EXPECT_EQ(Call(game::kTakeCell, {4}, Returns::kWord).v0, CellOf(4, 1));
  WalkPool(4);
  EXPECT_EQ(Get8(first + 1), 0u);
  EXPECT_EQ(Call(game::kTakeCell, {4}, Returns::kWord).v0, first);
}

// The record has 48 bytes but 45 are copied, to +16 through +60. Its values run from 0xA0 to 0xCF,
// so the 0x5A poison that must survive at +12 to +15 and from +61 on cannot be mistaken for copied
// data.
TEST(RecordCells, KindOneCopiesItsFieldsAndLeavesTheRest) {
  Rows rows({game::kSpriteCell, game::kTakeCell});
  LayArena();
  FixtureHeap heap;
  const u32 s = heap.Alloc(48, 8) + 0;
  std::vector<u8> record(48);
  for (u32 i = 0; i < 48; ++i) record[i] = static_cast<u8>(0xA0 + i);
  PutBytes(s, record);
  Poison(CellOf(5, 0), 256, 0x5A);
  Put8(CellOf(5, 0) + 1, 0);
  const MemorySnapshot before({{CellOf(5, 0), 256}});
  EXPECT_EQ(Call(game::kSpriteCell, {5, s}, Returns::kWord).v0, CellOf(5, 0));
  const u32 c = CellOf(5, 0);
  EXPECT_EQ(Get8(c), 1u);
  EXPECT_EQ(GetBytes(c + 16, 45), std::vector<u8>(record.begin(), record.begin() + 45));
  EXPECT_EQ(before.ChangesOutside({{c, 12}, {c + 16, 45}}), "");
}

TEST(RecordCells, KindFiveCopiesSixWordsThenTheAlignedQuadwordBelowTheRecord) {
  Rows rows({game::kRectCell, game::kTakeCell, game::kCopyQuad});
  LayArena();
  FixtureHeap heap;
  const u32 area = heap.Alloc(80, 16);
  std::vector<u8> bytes(80);
  for (u32 i = 0; i < 80; ++i) bytes[i] = static_cast<u8>(i + 1);
  PutBytes(area, bytes);
  Poison(CellOf(0, 0), 256, 0x5A);
  Put8(CellOf(0, 0) + 1, 0);
  // An aligned record: the 48 bytes as they are.
  EXPECT_EQ(Call(game::kRectCell, {0, area}, Returns::kWord).v0, CellOf(0, 0));
  EXPECT_EQ(Get8(CellOf(0, 0)), 5u);
  EXPECT_EQ(GetBytes(CellOf(0, 0) + 16, 48), std::vector<u8>(bytes.begin(), bytes.begin() + 48));
  EXPECT_EQ(Get8(CellOf(0, 0) + 64), 0x5Au);
  // A record 8 bytes past a multiple of 16: +16..+31 end up as the quadword that starts 8 below.
  const u32 c = Call(game::kRectCell, {0, area + 8}, Returns::kWord).v0;
  // The record starts at area + 8, and the quadword copy reads from that address rounded down to
  // 16, which is area. So +16 to +31 hold eight bytes from before the record and then its first
  // eight; its bytes 8 to 15 are nowhere in the cell. The other 32 bytes come from area + 24, the
  // record plus 16, as they should.
  EXPECT_EQ(GetBytes(c + 16, 16), std::vector<u8>(bytes.begin(), bytes.begin() + 16));
  EXPECT_EQ(GetBytes(c + 32, 32), std::vector<u8>(bytes.begin() + 24, bytes.begin() + 56));
}

// Each of the four constructors must pass the allocator's 0 on as its result and leave the cells
// of the full pool as they were.
TEST(RecordCells, FullPoolsGiveZeroAndWriteNothing) {
  Rows rows({game::kSpriteCell, game::kRectCell, game::kTextCell, game::kValueCell, game::kTakeCell});
  LayArena();
  for (u32 i = 0; i < 16; ++i) Put8(CellOf(2, i) + 1, 1);
  FixtureHeap heap;
  const u32 s = heap.Alloc(64, 16);
  const MemorySnapshot before({{kArena, 0x40000}});
  for (u32 fn : {game::kSpriteCell, game::kRectCell, game::kTextCell, game::kValueCell})
    EXPECT_EQ(Call(fn, {2, s}, Returns::kWord).v0, 0u) << fn;
  EXPECT_EQ(before.Describe(), "");
}

// Both kinds run the same fade on fields in different places. make and step are guest functions,
// bytes is the length copied from the record to +16, and alpha, close and state are offsets in the
// cell.
struct Fading {
  u32 make, step, bytes, alpha, close, state;
  u8 kind;
};
// The value cell's fields sit 8 bytes after the text cell's. Both sets lie inside the copied part,
// up to +39 and +47, so the record supplies the starting alpha and state.
constexpr Fading kFading[] = {{game::kTextCell, game::kTextStep, 24, 28, 37, 38, 2},
                              {game::kValueCell, game::kValueStep, 32, 36, 45, 46, 3}};

TEST(FadingCells, ConstructorsCopyUnalignedRecordsAndClearTheCloseByte) {
  Rows rows({game::kTextCell, game::kValueCell, game::kTakeCell});
  for (const Fading& f : kFading) {
    SCOPED_TRACE(f.make);
    LayArena();
    FixtureHeap heap;
    const u32 s = heap.Alloc(48, 16) + 3;
    std::vector<u8> record(f.bytes);
    for (u32 i = 0; i < f.bytes; ++i) record[i] = static_cast<u8>(0x40 + i);
    PutBytes(s, record);
    const u32 c = Call(f.make, {1, s}, Returns::kWord).v0;
    ASSERT_EQ(c, CellOf(1, 0));
    // The text record brings 0x40 + 37 - 16 = 0x55 for this byte, yet the cell must hold 0, so a
    // new cell does not begin with a close already requested.
    record[f.close - 16] = 0;
    EXPECT_EQ(GetBytes(c + 16, f.bytes), record);
    EXPECT_EQ(Get8(c), f.kind);
    EXPECT_EQ(Get32(c + 4), f.step);
  }
}

// The alpha and state after each step from a start.
struct FadeCase {
  // The first three are the cell's fields before the first call; course lists alpha and state
  // after each call, and released is the cell's +2 once the course is done.
  i32 alpha;
  i8 state;
  i8 close;
  std::vector<std::pair<i32, i8>> course;
  bool released;
};

TEST(FadingCells, FadeInOutAndReleaseFollowTheCourse) {
  Rows rows({game::kTextStep, game::kValueStep});
  // State 0 adds 16 up to 128, so 120 ends at 128 and not 136, and turns into state 1, which
  // holds. State 2 takes 25 off: 128 comes down to 3, then -22 is held at 0, the state becomes 3
  // and +2 is set. A close request acts within the same call, so 48 in state 0 drops straight to
  // 23 in state 2. State 5 is left alone.
  const std::vector<FadeCase> cases = {
      {0, 0, 0, {{16, 0}, {32, 0}, {48, 0}, {64, 0}, {80, 0}, {96, 0}, {112, 0}, {128, 1}, {128, 1}}, false},
      {120, 0, 0, {{128, 1}}, false},
      {77, 1, 0, {{77, 1}}, false},
      {48, 0, 1, {{23, 2}, {0, 3}}, true},
      {128, 2, 0, {{103, 2}, {78, 2}, {53, 2}, {28, 2}, {3, 2}, {0, 3}, {0, 3}}, false},
      {10, 5, 0, {{10, 5}}, false},
  };
  for (const Fading& f : kFading) {
    for (const FadeCase& fc : cases) {
      SCOPED_TRACE(testing::Message() << f.step << " from " << fc.alpha);
      FixtureHeap heap;
      const u32 c = heap.Record(256, {U32(f.alpha, static_cast<u32>(fc.alpha)), U8(f.state, static_cast<u8>(fc.state)),
                                      U8(f.close, static_cast<u8>(fc.close))});
      for (const auto& [alpha, state] : fc.course) {
        Call(f.step, {c});
        EXPECT_EQ(static_cast<i32>(Get32(c + f.alpha)), alpha);
        EXPECT_EQ(static_cast<i8>(Get8(c + f.state)), state);
      }
      EXPECT_EQ(Get8(c + 2), fc.released ? 1u : 0u);
    }
  }
}

}  // namespace
