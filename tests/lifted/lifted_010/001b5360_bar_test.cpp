// Tests of the menu bar object's constructor, update and draw
// (generated/guest/lifted_010/001b5360.cpp): worked layouts of the constructor, the cursor cell's
// rise and pulse, the other cells' decay and the fade-out frame by frame with values worked out
// by hand, and the draw's three slices per lit cell as a recording sprite stand-in sees them.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/game_functions.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kBar = 0x01C10000, kRecord = 0x01C00000;

// A bar is a 48-byte header, then cells of 96 bytes each, then its flags. Twelve cells end at 48 +
// 12 * 96 = 1200, which is where the flag bytes begin; the lit flag of cell i is the byte at 1201
// + i.
u32 Cell(u32 i) { return kBar + 48 + 96 * i; }

// Each allocation fills the bar with 0xAB again before handing it over, so a field that still
// reads 0xAB after a constructor call is one the constructor did not write.
void MakeStandIns(StandIns& s, u64 slot_reply) {
  s.Add(game::kSlotAllocate, StandIns::Returns(slot_reply));
  s.Add(game::kAllocate, [](Context& c) {
    Poison(kBar, 1232, 0xAB);
    c.gpr[lifted::kV0] = kBar;
  });
}

// x0, y0, x1, y1 of cell i.
std::vector<float> Corners(u32 i) {
  return {GetF32(Cell(i) + 16), GetF32(Cell(i) + 20), GetF32(Cell(i) + 32), GetF32(Cell(i) + 36)};
}

void PutRecordOf(float x0, float y0, float x1, float y1, float step, i32 count, i32 gap1, i32 gap2, i32 slot,
                 u8 list, u8 direction) {
  Poison(kRecord, 64, 0);
  PutVec(kRecord, {x0, y0, x1, y1, step});
  PutRecord(kRecord, {U32(32, static_cast<u32>(count)), U32(36, static_cast<u32>(gap1)),
                      U32(40, static_cast<u32>(gap2)), U32(44, static_cast<u32>(slot)), U8(48, list),
                      U8(49, direction)});
}

// Entry 0 of the table is taken, so the bar must land in entry 1. The corners leave 32 free at
// either side for the end caps the draw adds: x0 = 224 + 32 = 256 and x1 = 312 - 32 = 280. Each
// further cell lies 84 to the right, at 340 and 424.
TEST(BarConstructor, ARowOfThreeCells) {
  Rows rows({game::kBar});
  StandIns stand_ins;
  MakeStandIns(stand_ins, 411);
  Put32(game::kBarTable, 0x01D00000);
  PutRecordOf(224, 192, 312, 224, 84, 3, -1, -1, 411, 5, 0);
  Call(game::kBar, {kRecord});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kSlotAllocate, game::kAllocate}));
  EXPECT_EQ(stand_ins.Calls(game::kSlotAllocate)[0].Arg(0), 411u);
  EXPECT_EQ(stand_ins.Calls(game::kSlotAllocate)[0].Ra(), game::kBar + 16);
  EXPECT_EQ(stand_ins.Calls(game::kAllocate)[0].Arg(0), 1232u);
  EXPECT_EQ(stand_ins.Calls(game::kAllocate)[0].Arg(1), 0u);
  EXPECT_EQ(Get32(game::kBarTable + 4), kBar);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 411), 0x1B7358u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * 411), 0x1B75A0u);
  EXPECT_EQ(Get32(game::kCloseWords + 4 * 411), 0x1B78A0u);
  EXPECT_EQ(Get32(kBar), 411u);
  EXPECT_EQ(GetF32(kBar + 12), 32.0f);
  EXPECT_EQ(Get32(kBar + 32), 3u);
  EXPECT_EQ(Get32(kBar + 40), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kBar + 44), 0xFFFFFFFFu);
  EXPECT_EQ(Get32(kBar + 36), 0xABABABABu) << "not set";
  EXPECT_EQ(Corners(0), (std::vector<float>{256, 192, 280, 224}));
  EXPECT_EQ(Corners(1), (std::vector<float>{340, 192, 364, 224}));
  EXPECT_EQ(Corners(2), (std::vector<float>{424, 192, 448, 224}));
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(GetWords(Cell(i), 4), (std::vector<u32>{32, 144, 64, 176}));
    EXPECT_EQ(GetVec(Cell(i) + 48), (std::vector<float>{255, 160, 128, 0}));
    EXPECT_EQ(GetF32(Cell(i) + 24), 1.0f);
    EXPECT_EQ(GetF32(Cell(i) + 40), 1.0f);
    // Just two bytes of this doubleword change, 0x48 at +64 and 0 at +68; the other six must keep
    // what the heap held.
    EXPECT_EQ(Get64(Cell(i) + 64), 0xABABAB00ABABAB48ull);
    EXPECT_EQ(Get8(Cell(i) + 72), 1);
    EXPECT_EQ(Get32(Cell(i) + 28), 0xABABABABu);
  }
  // Bytes 1200 to 1220. With three cells the lit flags at 1201 to 1203 become 1, 0, 0, and those
  // of cells 3 to 11 at 1204 to 1212 keep the poison. The byte at 1217 is the record's cursor
  // list, 5.
  EXPECT_EQ(GetBytes(kBar + 1200, 21), (std::vector<u8>{0, 1, 0, 0, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB,
                                                        0xAB, 0, 0xAB, 0, 0, 5, 0, 0, 0}));
}

TEST(BarConstructor, ColumnsGapsAndDirections) {
  Rows rows({game::kBar});
  StandIns stand_ins;
  MakeStandIns(stand_ins, 410);
  // A column of two.
  PutRecordOf(12, 52, 200, 84, 32, 2, -1, -1, 410, 0, 1);
  Call(game::kBar, {kRecord});
  EXPECT_EQ(Get32(game::kBarTable), kBar);
  // In a column the step moves y and not x: x stays 12 + 32 to 200 - 32, while y goes from 52..84
  // to 84..116.
  EXPECT_EQ(Corners(0), (std::vector<float>{44, 52, 168, 84}));
  EXPECT_EQ(Corners(1), (std::vector<float>{44, 84, 168, 116}));
  // Both gaps at 2 in a row of four: cell 2 three steps beyond cell 1; a gap at 0 moves cell 0.
  Put32(game::kBarTable, 0);
  // Each gap adds one step before the cell it names, so two gaps on cell 2 put it (1 + 2) * 84 =
  // 252 beyond cell 1. Cell 3 keeps both added steps and lies a plain 84 further on.
  PutRecordOf(224, 192, 312, 224, 84, 4, 2, 2, 410, 0, 0);
  Call(game::kBar, {kRecord});
  EXPECT_EQ(GetF32(Cell(2) + 16) - GetF32(Cell(1) + 16), 252.0f);
  EXPECT_EQ(GetF32(Cell(3) + 16) - GetF32(Cell(2) + 16), 84.0f);
  Put32(game::kBarTable, 0);
  PutRecordOf(224, 192, 312, 224, 84, 2, 0, -1, 410, 0, 0);
  Call(game::kBar, {kRecord});
  EXPECT_EQ(GetF32(Cell(0) + 16), 340.0f);
  // Another direction: everything but the positions.
  Put32(game::kBarTable, 0);
  PutRecordOf(224, 192, 312, 224, 84, 2, -1, -1, 410, 0, 7);
  Call(game::kBar, {kRecord});
  for (u32 off : {16u, 20u, 32u, 36u}) EXPECT_EQ(Get32(Cell(1) + off), 0xABABABABu) << off;
  EXPECT_EQ(GetWords(Cell(1), 4), (std::vector<u32>{32, 144, 64, 176}));
  // No cells: registered, cell 0 lit all the same, no block written.
  Put32(game::kBarTable, 0);
  PutRecordOf(224, 192, 312, 224, 84, 0, -1, -1, 410, 0, 0);
  Call(game::kBar, {kRecord});
  EXPECT_EQ(Get32(game::kBarTable), kBar);
  EXPECT_EQ(Get8(kBar + 1201), 1);
  EXPECT_EQ(Get32(Cell(0)), 0xABABABABu);
}

// With all three table entries taken, the bar goes to the overflow word instead. The cases below
// keep those entries taken, and each prevents a bar in its own way: the overflow word taken as
// well, 13 cells where 12 fit, a negative count, and a refused slot.
TEST(BarConstructor, OverflowWordAndTheCasesThatMakeNothing) {
  Rows rows({game::kBar});
  StandIns stand_ins;
  MakeStandIns(stand_ins, 412);
  PutRecordOf(0, 0, 100, 32, 40, 1, -1, -1, 412, 0, 0);
  for (u32 j = 0; j < 3; ++j) Put32(game::kBarTable + 4 * j, 0x01D00000 + 16 * j);
  Call(game::kBar, {kRecord});
  EXPECT_EQ(Get32(game::kBarOverflow), kBar);
  EXPECT_EQ(Get32(kBar), 412u);
  EXPECT_EQ(GetWords(game::kBarTable, 3), (std::vector<u32>{0x01D00000, 0x01D00010, 0x01D00020}));

  const struct {
    i32 count;
    i64 reply;
    bool overflow_taken;
  } cases[] = {{1, 412, true}, {13, 412, false}, {-1, 412, false}, {1, -1, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.count << " " << k.reply);
    MakeStandIns(stand_ins, static_cast<u64>(k.reply));
    Put32(game::kBarOverflow, k.overflow_taken ? 0x01D00040 : 0);
    PutRecordOf(0, 0, 100, 32, 40, k.count, -1, -1, 412, 0, 0);
    // The first bar left its handler in this word. It is zeroed so that storing the same handler
    // again would show as a change in the snapshot.
    Put32(game::kUpdateWords + 4 * 412, 0);
    const size_t allocs = stand_ins.Calls(game::kAllocate).size();
    // The second range starts one word early because a refused slot of -1, used as an index, would
    // store at offset -4.
    const MemorySnapshot before({{game::kBarTable, 16}, {game::kUpdateWords - 4, 0x1808}});
    Call(game::kBar, {kRecord});
    EXPECT_EQ(before.Describe(), "");
    EXPECT_EQ(stand_ins.Calls(game::kAllocate).size(), allocs);
  }
}

// A bar of n cells with id 9 at table entry 1, cursor list 4, alphas as given, cell 0 lit.
void PutBar(std::initializer_list<float> alphas) {
  // Building the bar by hand keeps the update and draw tests independent of the constructor. The
  // zeros leave the stored cursor at +36 at 0 and the hidden, close and pulse flags clear. List 4
  // makes kCursorCopy + 16 the cursor word.
  Poison(kBar, 1232, 0);
  Put32(game::kBarTable + 4, kBar);
  Put32(kBar, 9);
  PutF32(kBar + 12, 32.0f);
  Put32(kBar + 32, static_cast<u32>(alphas.size()));
  Put8(kBar + 1217, 4);
  u32 i = 0;
  for (float a : alphas) PutF32(Cell(i++) + 60, a);
  Put8(kBar + 1201, 1);
}
std::vector<float> Alphas(u32 n) {
  std::vector<float> out;
  for (u32 i = 0; i < n; ++i) out.push_back(GetF32(Cell(i) + 60));
  return out;
}

// The cursor cell climbs by 32 a frame to 128, then swings between 128 and 64 by the pulse step of
// 20. Both ends clamp: 68 - 20 = 48 becomes 64, and 124 + 20 = 144 becomes 128. The byte at 1215
// is set once the peak is reached, in frame 4.
TEST(BarUpdate, TheCursorCellRisesThenPulsesAndTheOthersGoDark) {
  Rows rows({game::kMenuBarUpdate});
  PutBar({0, 0, 0});
  PutF32(game::kBarPulse, 20.0f);
  PutF32(game::kBarFade, 50.0f);
  Put32(game::kCursorCopy + 16, 2);
  const float expected[] = {32, 64, 96, 128, 108, 88, 68, 64, 84, 104, 124, 128, 108};
  int frame = 0;
  for (float a : expected) {
    SCOPED_TRACE(++frame);
    Call(game::kMenuBarUpdate, {9});
    EXPECT_EQ(Alphas(3), (std::vector<float>{0, 0, a}));
    EXPECT_EQ(Get8(kBar + 1201), 0) << "cell 0 dark from the first frame";
    EXPECT_EQ(Get8(kBar + 1203), 1);
    EXPECT_EQ(Get8(kBar + 1215), frame >= 4 ? 1 : 0);
    EXPECT_EQ(Get32(kBar + 36), 2u);
  }
  // The cursor moves to cell 0: the pulse state is cleared, cell 0 rises, cell 2 decays by 32.
  Put32(game::kCursorCopy + 16, 0);
  Call(game::kMenuBarUpdate, {9});
  EXPECT_EQ(Alphas(3), (std::vector<float>{32, 0, 76}));
  EXPECT_EQ(Get8(kBar + 1215), 0);
  EXPECT_EQ(Get8(kBar + 1216), 0);
  // Three more frames take cell 0 through 64 and 96 to 128, and cell 2 through 44 and 12 to a
  // clamped 0, which clears its lit flag.
  for (int k = 0; k < 3; ++k) Call(game::kMenuBarUpdate, {9});
  EXPECT_EQ(Alphas(3), (std::vector<float>{128, 0, 0}));
  EXPECT_EQ(Get8(kBar + 1203), 0) << "cell 2 went dark at 0";
}

TEST(BarUpdate, FadeOutByEachTriggerAndTheFinishedFlag) {
  Rows rows({game::kMenuBarUpdate});
  PutF32(game::kBarFade, 50.0f);
  PutF32(game::kBarPulse, 20.0f);
  // Close request: 128 and 60 fall by 50; every cell at 0 in the third frame.
  PutBar({128, 60});
  Put32(game::kCursorCopy + 16, 0);
  Put32(kBar + 36, 0);
  Put8(kBar + 1213, 1);
  // The finished flag at 1219 waits for the last cell: cell 1 is dark in the second frame, but
  // cell 0 is still at 28 and needs a third.
  const float steps[][2] = {{78, 10}, {28, 0}, {0, 0}};
  for (int k = 0; k < 3; ++k) {
    Call(game::kMenuBarUpdate, {9});
    EXPECT_EQ(Alphas(2), (std::vector<float>{steps[k][0], steps[k][1]}));
    EXPECT_EQ(Get8(kBar + 1219), k == 2 ? 1 : 0) << k;
  }
  // The decided flag for two frames, then cleared: the cursor cell (at its peak) resumes its pulse.
  PutBar({128, 0});
  Put32(game::kCursorCopy + 16, 0);
  Put32(kBar + 36, 0);
  Put8(kBar + 1215, 1);
  Put32(game::kDecided, 1);
  Call(game::kMenuBarUpdate, {9});
  Call(game::kMenuBarUpdate, {9});
  EXPECT_EQ(Alphas(2), (std::vector<float>{28, 0}));
  Put32(game::kDecided, 0);
  // Byte 1216 is still 0, so the pulse resumes downward: 28 - 20 = 8 lies below the lower end and
  // becomes 64, and the byte turns to 1 for the climb.
  Call(game::kMenuBarUpdate, {9});
  EXPECT_EQ(Alphas(2), (std::vector<float>{64, 0})) << "a falling pulse at 28 jumps to 64";
  EXPECT_EQ(Get8(kBar + 1216), 1);
  EXPECT_EQ(Get8(kBar + 1219), 0);
  // The menu word 0x3f8900 latches the fade-out.
  Put32(game::kLeave, 1);
  Call(game::kMenuBarUpdate, {9});
  // The latch at 1220 keeps the fade going after the word is cleared: 64 - 50 = 14 in the first
  // frame, then 0.
  Put32(game::kLeave, 0);
  Call(game::kMenuBarUpdate, {9});
  EXPECT_EQ(Alphas(2), (std::vector<float>{0, 0}));
  EXPECT_EQ(Get8(kBar + 1220), 1);
  EXPECT_EQ(Get8(kBar + 1219), 1);
}

TEST(BarUpdate, NoCellsAndTheOverflowWord) {
  Rows rows({game::kMenuBarUpdate});
  PutBar({});
  Put32(game::kBarTable + 4, 0);
  Put32(game::kBarOverflow, kBar);  // found through the overflow word
  Put32(game::kCursorCopy + 16, 6);
  Put32(kBar + 36, 5);
  Put8(kBar + 1215, 1);
  Put8(kBar + 1216, 1);
  Put32(game::kLeave, 3);
  const MemorySnapshot before({{kBar, 1232}});
  Call(game::kMenuBarUpdate, {9});
  EXPECT_EQ(Get32(kBar + 36), 6u);
  // The allowed changes leave out the finished flag at 1219: with no cells the fade-out is
  // latched, but the bar is not marked finished.
  EXPECT_EQ(before.ChangesOutside({{kBar + 36, 4}, {kBar + 1215, 2}, {kBar + 1220, 1}}), "");
  EXPECT_EQ(Get8(kBar + 1215), 0);
  EXPECT_EQ(Get8(kBar + 1220), 1);
}

// Captured bytes are in the guest's little-endian order. Each is widened to u32 before the shift,
// so a top byte of 0x80 or more does not run into the sign bit of an int.
u32 WordIn(const std::vector<u8>& b, u32 at) {
  return u32{b[at]} | u32{b[at + 1]} << 8 | u32{b[at + 2]} << 16 | u32{b[at + 3]} << 24;
}

TEST(BarDraw, ThreeSlicesPerLitCellAndTheBlocksRestored) {
  UseGameFunctions();  // F_0029D188 and the soft-float routines it calls
  StandIns stand_ins;
  stand_ins.Add(game::kOpenSection);
  stand_ins.Add(game::kSprite);
  stand_ins.Add(game::kCloseSection);
  // The draw passes the same cell block for all three slices and leaves it restored, so the 40
  // bytes of texels and corners are copied at each call; memory read afterwards would show only
  // the restored values.
  stand_ins.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 40)});
  PutBar({128, 0, 64});
  Put8(kBar + 1203, 1);  // cells 0 and 2 lit
  for (u32 i = 0; i < 3; ++i) {
    PutRecord(Cell(i), {U32(0, 32), U32(4, 144), U32(8, 64), U32(12, 176)});
    PutVec(Cell(i) + 16, {100.0f + 100.0f * static_cast<float>(i), 10.5f});
    PutVec(Cell(i) + 32, {150.0f + 100.0f * static_cast<float>(i), 42.5f});
  }
  const MemorySnapshot before({{kBar, 1232}});
  Call(game::kMenuBarDraw, {9});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kOpenSection, game::kSprite, game::kSprite, game::kSprite, game::kSprite,
                                   game::kSprite, game::kSprite, game::kCloseSection}));
  EXPECT_EQ(stand_ins.Calls(game::kOpenSection)[0].Arg(0), 0x47u);
  EXPECT_EQ(stand_ins.Calls(game::kOpenSection)[0].Arg(1), 0x30000u);
  EXPECT_EQ(stand_ins.Calls(game::kOpenSection)[0].Arg(2), 5u);
  EXPECT_EQ(stand_ins.Calls(game::kOpenSection)[0].Arg(3), 1u);
  EXPECT_EQ(stand_ins.Calls(game::kCloseSection)[0].Ra(), game::kMenuBarDraw + 80);
  for (int cell = 0; cell < 2; ++cell) {
    const u32 i = cell == 0 ? 0 : 2;
    const float x0 = 100.0f + 100.0f * static_cast<float>(i), x1 = x0 + 50.0f;
    // u0, v0, u1, v1, x0, y0, x1, y1 of the middle, the left cap and the right cap.
    const struct {
      // Both caps are 32 wide, in texels as on screen. For cell 0 the left cap ends at x0 and
      // covers 68..100, and the right cap starts at x1 and covers 150..182.
      u32 u0, v0, u1, v1;
      float x0, x1;
    } slices[] = {{32, 144, 64, 176, x0, x1}, {0, 144, 32, 176, x0 - 32.0f, x0}, {64, 144, 96, 176, x1, x1 + 32.0f}};
    for (int s = 0; s < 3; ++s) {
      SCOPED_TRACE(::testing::Message() << "cell " << i << " slice " << s);
      const RecordedCall& call = stand_ins.Calls(game::kSprite)[3 * cell + s];
      EXPECT_EQ(call.Arg(0), 3u);
      EXPECT_EQ(call.Arg(1), Cell(i));
      EXPECT_EQ(call.Arg(2), 1u);
      EXPECT_EQ(call.Ra(), game::kMenuBarDraw + 24 + 8 * s);
      const std::vector<u8>& b = call.windows[0];
      EXPECT_EQ(WordIn(b, 0), slices[s].u0);
      EXPECT_EQ(WordIn(b, 4), slices[s].v0);
      EXPECT_EQ(WordIn(b, 8), slices[s].u1);
      EXPECT_EQ(WordIn(b, 12), slices[s].v1);
      EXPECT_EQ(Float(WordIn(b, 16)), slices[s].x0);
      EXPECT_EQ(Float(WordIn(b, 20)), 10.5f);
      EXPECT_EQ(Float(WordIn(b, 32)), slices[s].x1);
      EXPECT_EQ(Float(WordIn(b, 36)), 42.5f);
    }
  }
  EXPECT_EQ(before.Describe(), "");
}

// A hidden bar does not even open a section, whereas a bar with no cells opens and closes one.
// Recorded calls add up over the test, so finding the same two after the second draw means that it
// made none.
TEST(BarDraw, HiddenDrawsNothingAndNoCellsGiveAnEmptySection) {
  Rows rows({game::kMenuBarDraw});
  StandIns stand_ins;
  stand_ins.Add(game::kOpenSection);
  stand_ins.Add(game::kSprite);
  stand_ins.Add(game::kCloseSection);
  PutBar({});
  Call(game::kMenuBarDraw, {9});
  EXPECT_TRUE(CallsAre(stand_ins, {game::kOpenSection, game::kCloseSection}));
  PutBar({128});
  Put8(kBar + 1200, 1);
  Call(game::kMenuBarDraw, {9});
  EXPECT_TRUE(CallsAre(stand_ins, {game::kOpenSection, game::kCloseSection})) << "nothing more";
}

}  // namespace

namespace {

// The table search and the cell loops are charged one unit a pass at the routine's entry.
TEST(BarLoops, SearchAndCellPassesChargedAtTheEntry) {
  Rows rows({game::kMenuBarUpdate, game::kMenuBarDraw});
  StandIns stand_ins;
  stand_ins.Add(game::kOpenSection);
  stand_ins.Add(game::kSprite);
  stand_ins.Add(game::kCloseSection);
  PutBar({0, 0, 0});  // at entry 1: two search passes
  Put8(kBar + 1201, 0);
  // The cursor points at cell 7 of three and no cell is lit, yet each cell still costs one pass.
  Put32(game::kCursorCopy + 16, 7);
  for (u32 fn : {game::kMenuBarUpdate, game::kMenuBarDraw}) {
    Context ctx = NewGuestContext();
    LoopHeads heads(ctx);
    SetArgs(ctx, {9});
    CallGuest(ctx, fn);
    EXPECT_EQ(heads.Count(fn), 2u + 3u) << fn;
    EXPECT_EQ(heads.Heads().size(), 5u) << fn;
  }
}

}  // namespace

namespace {

// With an uneven pulse step the cursor cell's alpha follows the EE float model frame by frame
// through the rise, the fall to 64 and the climb back to 128.
TEST(BarUpdate, UnevenPulseFollowsTheEeModel) {
  // 7.3 has no exact binary form, so rounding shows in the alpha. The comparison is therefore on
  // raw bits, and the model receives the step as the hex of its float, which rules out a
  // difference from decimal conversion.
  Rows rows({game::kMenuBarUpdate});
  PutBar({0});
  Put32(game::kCursorCopy + 16, 0);
  Put32(kBar + 36, 0);
  PutF32(game::kBarPulse, 7.3f);
  // Thirty frames cover a whole swing: 4 to rise to 128, 9 to fall to 64 (64 / 7.3 is about 8.8)
  // and 9 to climb back, 22 in all.
  constexpr int kFrames = 30;
  const std::vector<std::vector<u32>> model =
      ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001b5360_window_model.py",
                "pulse 42000000 " + [] {
                  char b[12];
                  std::snprintf(b, sizeof b, "%08x", Bits(7.3f));
                  return std::string(b);
                }() + " " + std::to_string(kFrames) + "\\n");
  ASSERT_EQ(model.size(), 1u);
  ASSERT_EQ(model[0].size(), static_cast<size_t>(kFrames));
  bool low = false, back = false;
  for (int k = 0; k < kFrames; ++k) {
    Call(game::kMenuBarUpdate, {9});
    EXPECT_EQ(Get32(Cell(0) + 60), model[0][k]) << "frame " << k + 1;
    low = low || GetF32(Cell(0) + 60) == 64.0f;
    // A peak counts only after the low point, so the 128 at the end of the first rise does not
    // satisfy the check.
    back = back || (low && GetF32(Cell(0) + 60) == 128.0f);
  }
  EXPECT_TRUE(low && back) << "the pulse went down to 64 and back up to 128";
}

}  // namespace
