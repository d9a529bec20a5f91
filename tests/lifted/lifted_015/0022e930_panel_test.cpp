// Tests of the panel cell, the record cells of kinds 7 and 8, the pulse step and the GS state
// switch routines (generated/guest/lifted_015/0022e930.cpp), with the game's allocator and
// quadword copies, the game's float constants laid by hand and a recording stand-in for the direct
// GS register write.
#include <gtest/gtest.h>

#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/lifted/lifted_015/0022e930_kit.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"

namespace {

using namespace zo2zori::testing;
using namespace submenu_kit;
using lifted::Context;

constexpr u32 kPulse = 0x00231CF0;

// The rectangle is laid as left, top, right, bottom in a fixture heap of its own, and the creator
// takes it by address together with the pool number 0 and the style. The result is the cell's
// address, or 0 when the pool is full.
u32 MakePanel(std::initializer_list<float> rect, u32 style) {
  FixtureHeap heap(0x01D00000);
  const u32 r = heap.Alloc(16);
  PutVec(r, rect);
  return static_cast<u32>(Call(game::kFrameCell, {0, r, style}, Returns::kWord).v0);
}

TEST(PanelCell, OpensFrameByFrame) {
  Rows rows({game::kFrameCell, game::kPanelOpening, game::kTakeCell, game::kCopyQuadword});
  LayArena();
  const u32 c = MakePanel({100, 40, 300, 120}, 1);
  ASSERT_EQ(c, CellOf(0, 0));
  EXPECT_EQ(Get8(c), 6u);
  EXPECT_EQ(GetBytes(c + 92, 4), (std::vector<u8>{0, 0, 1, 255}));
  EXPECT_EQ(GetF32(c + 84), 16.0f);
  // The sideways step is the half width less the margin, spread over eight frames: (100 - 16) / 8
  // = 10.5. The panel therefore starts as a strip 16 either side of the centre 200, from 184 to
  // 216.
  EXPECT_EQ(GetF32(c + 48), 10.5f);
  EXPECT_EQ(GetF32(c + 76), 525.0f);
  EXPECT_EQ(GetF32(c + 16), 184.0f);
  EXPECT_EQ(GetF32(c + 24), 216.0f);
  EXPECT_EQ(GetF32(c + 68), 16.0f);
  EXPECT_EQ(Get32(c + 72), 0xF4440u);
  EXPECT_EQ(Get32(c + 4), game::kPanelOpening);
  struct Step {
    float left, right, top, bottom, alpha;
  };
  // Each frame widens the strip by 10.5 a side, while top and bottom overshoot the target by 525
  // divided by the distance moved so far: 525 / 10.5 = 50 gives -10 and 170, then 525 / 21 = 25
  // gives 15 and 145. Alpha rises by 16 a frame.
  const Step course[] = {{173.5f, 226.5f, -10, 170, 16}, {163, 237, 15, 145, 32}};
  for (const Step& s : course) {
    Call(game::kPanelOpening, {c});
    EXPECT_EQ(GetVec(c + 16), (std::vector<float>{s.left, s.top, s.right, s.bottom}));
    EXPECT_EQ(GetF32(c + 64), s.alpha);
  }
  // After seven frames the sides have moved 73.5 and the overshoot is 525 / 73.5, the same as 75 /
  // 10.5. That quotient has no exact float, hence the tolerance on the bottom edge alone.
  for (int k = 3; k <= 7; ++k) Call(game::kPanelOpening, {c});
  EXPECT_EQ(GetF32(c + 16), 110.5f);
  EXPECT_EQ(GetF32(c + 24), 289.5f);
  EXPECT_NEAR(GetF32(c + 28) - 120.0f, 75.0 / 10.5, 1e-4);
  EXPECT_EQ(GetF32(c + 64), 112.0f);
  EXPECT_EQ(Get8(c + 93), 0u);
  // The eighth frame lands on the target exactly, with no overshoot left, and only now do the
  // state byte and the step routine change.
  Call(game::kPanelOpening, {c});
  EXPECT_EQ(GetVec(c + 16), (std::vector<float>{100, 40, 300, 120}));
  EXPECT_EQ(GetF32(c + 64), 128.0f);
  EXPECT_EQ(Get8(c + 93), 1u);
  EXPECT_EQ(Get32(c + 4), game::kPanelOpen);
}

TEST(PanelCell, OnlyTheLowByteOfTheStyleCountsAndAFullPoolGivesZero) {
  Rows rows({game::kFrameCell, game::kTakeCell, game::kCopyQuadword});
  // 257 has the low byte 1 and gets the margin of style 1, while 256 has the low byte 0 and gets
  // that of style 0.
  for (const auto& [style, margin] :
       std::vector<std::pair<u32, float>>{{1, 16}, {257, 16}, {0, 64}, {2, 64}, {256, 64}}) {
    LayArena();
    const u32 c = MakePanel({0, 0, 400, 10}, style);
    EXPECT_EQ(GetF32(c + 84), margin) << style;
    EXPECT_EQ(Get8(c + 94), style & 0xFF);
  }
  LayArena();
  // Byte 1 of a cell marks it as taken, so setting it in all 608 cells of pool 0 leaves the
  // allocator nothing to give. The failed creation must not write to the arena.
  for (u32 i = 0; i < 608; ++i) Put8(CellOf(0, i) + 1, 1);
  const MemorySnapshot before({{kArena, 0x40000}});
  EXPECT_EQ(MakePanel({0, 0, 10, 10}, 1), 0u);
  EXPECT_EQ(before.Describe(), "");
}

TEST(PanelCell, AZeroStepCopiesTheTargetAndOpensWithTheAlpha) {
  Rows rows({game::kFrameCell, game::kPanelOpening, game::kTakeCell, game::kCopyQuadword});
  LayArena();
  // The step is (16 - 16) / 8 = 0, so the rectangle stands at its target from the first frame. The
  // state still waits for the eighth frame, when alpha reaches 8 x 16 = 128.
  const u32 c = MakePanel({10, 20, 42, 30}, 1);  // half width 16 = margin
  for (int k = 1; k <= 8; ++k) {
    Call(game::kPanelOpening, {c});
    EXPECT_EQ(GetVec(c + 16), (std::vector<float>{10, 20, 42, 30}));
    EXPECT_EQ(Get8(c + 93), k == 8 ? 1u : 0u) << k;
  }
}

TEST(PanelCell, CloseRequestIsSeenWhenOpenAndTheClosingFadesToAStop) {
  Rows rows({game::kPanelOpen, game::kPanelClosing});
  // These three constants drive the closing: alpha lost per frame, growth of the vertical speed
  // per frame, and the factor on the sideways speed.
  PutF32(0x0044007C, 30.0f);
  PutF32(0x00440080, 2.0f);
  PutF32(0x00440084, 0.5f);
  FixtureHeap heap;
  const u32 c = heap.Record(256, {F32(16, 100), F32(20, 40), F32(24, 300), F32(28, 120), F32(36, 40), F32(44, 120),
                                  F32(64, 128), U8(93, 1), U32(4, game::kPanelOpen)});
  Call(game::kPanelOpen, {c});
  EXPECT_EQ(Get8(c + 93), 1u);
  EXPECT_EQ(Get32(c + 4), game::kPanelOpen);
  // A nonzero request byte is what the open step waits for; the call before this one saw 0 and
  // left state and step alone.
  Put8(c + 92, 5);
  Call(game::kPanelOpen, {c});
  EXPECT_EQ(Get8(c + 93), 2u);
  EXPECT_EQ(Get32(c + 4), game::kPanelClosing);
  EXPECT_EQ(GetF32(c + 68), 30.0f);
  // The height, 120 - 40, is taken down as the closing begins, and the frame count at +88 starts
  // from 0.
  EXPECT_EQ(GetF32(c + 80), 80.0f);
  EXPECT_EQ(Get32(c + 88), 0u);
  EXPECT_EQ(Get8(c + 92), 5u);  // the request byte is not cleared
  // Speeds: vertical 2, 4, 6; horizontal 0.5 x (4), (4 + 9), (4 + 9 + 16).
  const float h[] = {2, 6.5f, 14.5f}, v[] = {2, 4, 6};
  float left = 100, right = 300, top = 40, bottom = 120;
  const float alphas[] = {98, 68, 38, 8};
  for (int k = 0; k < 3; ++k) {
    Call(game::kPanelClosing, {c});
    left -= h[k];
    right += h[k];
    top += v[k];
    bottom -= v[k];
    EXPECT_EQ(GetVec(c + 16), (std::vector<float>{left, top, right, bottom})) << k;
    EXPECT_EQ(GetF32(c + 64), alphas[k]);
  }
  // Past the centre line: a line there, no sideways move.
  PutVec(c + 16, {100, 79, 300, 81});
  Call(game::kPanelClosing, {c});
  EXPECT_EQ(GetVec(c + 16), (std::vector<float>{100, 80, 300, 80}));
  EXPECT_EQ(GetF32(c + 64), 8.0f);
  // Alpha would fall to 8 - 30 = -22 and is held at 0, which ends the closing: state 3, no step
  // routine, five frames counted. A further call changes nothing in the cell.
  Call(game::kPanelClosing, {c});
  EXPECT_EQ(GetF32(c + 64), 0.0f);
  EXPECT_EQ(Get8(c + 93), 3u);
  EXPECT_EQ(Get32(c + 4), 0u);
  EXPECT_EQ(Get32(c + 88), 5u);
  const MemorySnapshot before({{c, 256}});
  Call(game::kPanelClosing, {c});
  EXPECT_EQ(before.Describe(), "");
}

TEST(RecordCellsSevenAndEight, CopyTheirRecordsAndLeaveTheRest) {
  Rows rows({game::kOverlayCell, game::kKind8, game::kTakeCell, game::kCopyQuadword, game::kCopyQuad});
  struct Case {
    u32 fn, bytes;
    u8 kind;
  };
  for (const Case& k : {Case{game::kOverlayCell, 64, 7}, Case{game::kKind8, 48, 8}}) {
    SCOPED_TRACE(k.fn);
    LayArena();
    FixtureHeap heap;
    const u32 s = heap.Alloc(64, 16);
    std::vector<u8> rec(64);
    for (u32 i = 0; i < 64; ++i) rec[i] = static_cast<u8>(0x90 + i);
    PutBytes(s, rec);
    // The fill makes stray writes visible. It also covers the taken mark in byte 1, which has to
    // be cleared again or the allocator would pass over this cell.
    Poison(CellOf(5, 0), 256, 0x3C);
    Put8(CellOf(5, 0) + 1, 0);
    const MemorySnapshot before({{CellOf(5, 0), 256}});
    const u32 c = Call(k.fn, {5, s}, Returns::kWord).v0;
    ASSERT_EQ(c, CellOf(5, 0));
    EXPECT_EQ(Get8(c), k.kind);
    EXPECT_EQ(Get32(c + 4), 0u);
    EXPECT_EQ(GetBytes(c + 16, k.bytes), std::vector<u8>(rec.begin(), rec.begin() + k.bytes));
    // Only the first 12 bytes and the copied record may change. For kind 8 the copy ends after 48
    // bytes, so the record's last 16 must not reach the cell.
    EXPECT_EQ(before.ChangesOutside({{c, 12}, {c + 16, k.bytes}}), "");
    for (u32 i = 0; i < 128; ++i) Put8(CellOf(5, i) + 1, 1);
    const MemorySnapshot full({{kArena, 0x40000}});
    EXPECT_EQ(Call(k.fn, {5, s}, Returns::kWord).v0, 0u);
    EXPECT_EQ(full.Describe(), "");
  }
}

TEST(PulseStep, MovesBetweenThirtyTwoAndTwoTwentyFour) {
  Rows rows({kPulse});
  struct Case {
    i32 value, step;
    u8 dir;
    std::vector<std::pair<i32, u8>> course;
  };
  // A step that reaches or passes a limit is held there and turns the direction in the same frame:
  // 208 + 16 = 224 turns, 207 + 16 = 223 does not. Only the limit ahead is checked, so 1 rises to
  // 9 without being lifted to 32, and any nonzero direction, such as 7, counts as falling.
  const std::vector<Case> cases = {
      {200, 16, 0, {{216, 0}, {224, 1}, {208, 1}, {192, 1}}},
      {40, 16, 1, {{32, 0}, {48, 0}}},
      {208, 16, 0, {{224, 1}}},
      {207, 16, 0, {{223, 0}, {224, 1}}},
      {49, 16, 1, {{33, 1}, {32, 0}}},
      {300, 5, 0, {{224, 1}}},
      {20, 5, 7, {{32, 0}}},
      {1, 8, 0, {{9, 0}, {17, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    FixtureHeap heap;
    const u32 r =
        heap.Record(64, {U32(32, static_cast<u32>(k.value)), U32(40, static_cast<u32>(k.step)), U8(48, k.dir)});
    for (const auto& [v, d] : k.course) {
      Call(kPulse, {r});
      EXPECT_EQ(static_cast<i32>(Get32(r + 32)), v);
      EXPECT_EQ(Get8(r + 48), d);
    }
  }
}

TEST(GsStateSwitches, EachWritesItsRegistersInOrder) {
  Rows rows({game::kAlpha44, game::kAlpha48, 0x00230D78, 0x00230D88, 0x00230D98});
  // The last routine reads these two pairs, a value followed by its register number, from memory.
  // Both name register 0x40, so their differing values are what shows the order of the writes.
  Put64(0x003EFAF0, 0x0123456789ABCDEFull);
  Put64(0x003EFAF8, 0x40);
  Put64(0x003EFBE0, 0x00FF00FF00FF00FFull);
  Put64(0x003EFBE8, 0x40);
  struct Case {
    u32 fn;
    std::vector<std::pair<u64, u64>> writes;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {0x00230D58, {{0x42, 0x44}}},
      {0x00230D68, {{0x42, 0x48}}},
      {0x00230D78, {{0x47, 0x70000}}},
      {0x00230D88, {{0x47, 0x30000}}},
      {0x00230D98,
       {{0x14, 0}, {0x42, 0x48}, {0x47, 0x7000F}, {0x40, 0x0123456789ABCDEFull}, {0x40, 0x00FF00FF00FF00FFull}}},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fn);
    // A fresh recorder for each case keeps the writes of one routine out of the next one's count.
    StandIns stand_ins;
    stand_ins.Add(game::kGsRegister);
    Call(k.fn, {0x01C00000});
    const auto& calls = stand_ins.Calls(game::kGsRegister);
    ASSERT_EQ(calls.size(), k.writes.size());
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].Arg(0), k.writes[i].first) << i;
      EXPECT_EQ(calls[i].Arg(1), k.writes[i].second) << i;
    }
  }
}

}  // namespace
