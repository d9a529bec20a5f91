// The colour component panel (generated/guest/lifted_015/002276c8.cpp) as a chain in the real
// cell arena with the real cursor, gauge bars, level setter, palette accessor and closing step:
// the cells as made, the header kept on the animating frame, the cursor made once the frame has
// opened, the components following the palette, the pulsing glow against the rules' model, and
// the close that frees every cell of the arena.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/002276c8_kit.h"

namespace zo2zori::testing {
namespace {

using namespace widget_kit;

// Builds the colour panel in the cell arena and follows it through its phases: 0 opening, 1
// active, 2 closing, 3 ended. LayArena and LayPanelData must both run before the panel is made,
// since its rectangles, speeds, sprites and colours are read from guest memory. The panel keeps
// pointers to its child cells from offset 16 on, and the tests reach the children through them.
// The row and colour words stay outside the panel, so changing them between frames steers it.
// GlowModel runs beside the real cells to predict the pulsing levels.
constexpr u32 kRowWord = 0x01400000, kColourWord = 0x01400004, kPalette = 0x01410000;

void LayPanelData() {
  // The frame, the header and the first gauge bar, each as left, top, right, bottom. The header
  // starts 16 above the frame and is 32 high, a relation the opening test checks on each frame.
  PutVec(0x00436500, {24.0f, 280.0f, 330.0f, 346.0f});
  PutVec(0x00436510, {24.0f, 264.0f, 330.0f, 296.0f});
  PutVec(0x00436520, {80.0f, 292.0f, 260.0f, 300.0f});
  // The glow moves 20.0 a frame, the cursor fades by 16.0 a frame (128 / 16 = 8 frames), and its
  // level falls back by 5.0 a frame.
  PutF32(0x0044005C, 20.0f);
  PutF32(0x00440050, 16.0f);
  PutF32(0x00440054, 5.0f);
  // A different value in each row, so the cursor's sprite shows which row it came from.
  for (u32 n = 0; n < 48; ++n) Put32(game::kSpriteRows + 32 * n, 0x1000 + n);
  Put32(game::kPaletteWord, kPalette);
  // Colour 40 lies at entry 48 (bits 3 and 4 exchanged): red 0x12, green 0x34, blue 0x56.
  Put32(kPalette + 4 * 48, 0x80563412);
  // Colour 3 at entry 3: red 255, green 0, blue 128.
  Put32(kPalette + 4 * 3, 0x808000FF);
  Put32(kRowWord, 2);
  Put32(kColourWord, 40);
}

TEST(ColourPanel, MakesEveryCell) {
  Chain chain;
  LayArena();
  LayPanelData();
  const u32 p = static_cast<u32>(Call(game::kColourEditor, {kRowWord, kColourWord}, Returns::kWord).v0);
  ASSERT_EQ(p, CellOf(1, 0));
  const u32 frame = CellOf(0, 0), header = CellOf(1, 1), title = CellOf(1, 2);
  EXPECT_EQ(Get8(p), 0u);
  EXPECT_EQ(Get32(p + 4), game::kCpOpening);
  // The expected cells also fix the order of allocation: frame, header and title first, then label
  // and number in turn for each component, with the bars on every second cell of pool 0.
  EXPECT_EQ(GetWords(p + 16, 3), (std::vector<u32>{frame, header, title}));
  EXPECT_EQ(GetWords(p + 28, 6), (std::vector<u32>{CellOf(1, 3), CellOf(1, 5), CellOf(1, 7), CellOf(1, 4),
                                                  CellOf(1, 6), CellOf(1, 8)}));
  // The zero is the cursor's place, which stays empty until the frame has opened.
  EXPECT_EQ(GetWords(p + 52, 6),
            (std::vector<u32>{CellOf(0, 1), CellOf(0, 3), CellOf(0, 5), 0, kRowWord, kColourWord}));
  EXPECT_EQ(GetWords(p + 76, 2), (std::vector<u32>{Bits(28.0f), Bits(20.0f)}));
  // The wave starts as falling, no close is requested, and the phase is opening.
  EXPECT_EQ(GetBytes(p + 84, 3), (std::vector<u8>{1, 0, 0}));
  EXPECT_EQ(GetWords(frame + 88, 2), (std::vector<u32>{0x26377, 0xF4640}));
  EXPECT_EQ(Get8(frame + 109), 4u);
  EXPECT_EQ(Get8(frame + 112), 0u) << "the frame opens";
  EXPECT_EQ(GetWords(header + 88, 2), (std::vector<u32>{0x57D96, 0xF4340}));
  EXPECT_EQ(Get8(header + 109), 2u);
  EXPECT_EQ(Get8(header + 112), 1u);
  EXPECT_EQ(Get16(title + 16), 32u);
  EXPECT_EQ(Get16(title + 18), 268u);
  EXPECT_EQ(GetWords(title + 20, 4), (std::vector<u32>{0x004261C8, 210, 0, 0xF5240}));
  EXPECT_EQ(GetBytes(title + 36, 3), (std::vector<u8>{1, 0, 0}));
  // Colour 40 is looked up at entry 48, whose bytes from the lowest up are 0x12, 0x34 and 0x56.
  const u32 values[] = {0x12, 0x34, 0x56};
  for (u32 j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const u32 label = CellOf(1, 3 + 2 * j), number = CellOf(1, 4 + 2 * j), bar = CellOf(0, 1 + 2 * j);
    EXPECT_EQ(Get16(label + 16), 46u);
    EXPECT_EQ(Get16(label + 18), 289 + 16 * j);
    EXPECT_EQ(GetWords(label + 20, 4), (std::vector<u32>{0x004261E8 + 2 * j, 210, 0, 0xF5240}));
    EXPECT_EQ(Get8(number), 3u);
    EXPECT_EQ(Get16(number + 16), 271u);
    EXPECT_EQ(Get16(number + 18), 289 + 16 * j);
    EXPECT_EQ(GetWords(number + 20, 6), (std::vector<u32>{values[j], 0, 3, 210, 0, 0xF5240}));
    EXPECT_EQ(GetBytes(number + 44, 3), (std::vector<u8>{1, 0, 0}));
    // The component rows are 16 apart, so the bars start at 292, 308 and 324.
    EXPECT_EQ(GetVec(bar + 16),
              (std::vector<float>{80.0f, 292.0f + 16.0f * float(j), 260.0f, 300.0f + 16.0f * float(j)}));
    // The bar's maximum, then its value: the component is shown as a share of 255.
    EXPECT_EQ(GetWords(bar + 36, 2), (std::vector<u32>{255, values[j]}));
    EXPECT_EQ(Get8(bar + 56), 3u);
  }
  EXPECT_EQ(Get32(CellOf(0, 1) + 48), 0xF50917u) << "colour set 0 on row 0";
  EXPECT_EQ(Get32(CellOf(0, 5) + 48), 0x311AD4u) << "colour set 2 on row 2";
  LayArena();
  FillPool(1);
  // With no free cell in pool 1 there is no place for the panel itself, and the call returns 0.
  EXPECT_EQ(Call(game::kColourEditor, {kRowWord, kColourWord}, Returns::kWord).v0, 0u);
}

// The glow level rules: the panel's triangle wave and the level setter's step down at 28.0.
struct GlowModel {
  // The level starts at its lower limit yet marked as falling, so the first step only turns the
  // wave round.
  float level = 28.0f, cursor = 28.0f;
  bool falling = true;
  // The levels run 28, 48, 68, 88, 108, 128, 108, 88, 68, 48, 28, so a full wave takes ten steps.
  // Reaching a limit exactly already turns it: 108 + 20 is not below 128, and 48 - 20 is not above
  // 28.
  void Step() {
    const float v = falling ? level - 20.0f : level + 20.0f;
    if (falling && v > 28.0f) {
      level = v;
    } else if (falling) {
      level = 28.0f;
      falling = false;
    } else if (v < 128.0f) {
      level = v;
    } else {
      level = 128.0f;
      falling = true;
    }
    // The cursor copies the level except at 28.0, where it steps down on its own. Coming from 48
    // it shows 43 for that one frame, then follows the level up to 48 again.
    if (level != 28.0f) {
      cursor = level;
    } else if (cursor > 28.0f) {
      cursor = cursor - 5.0f < 28.0f ? 28.0f : cursor - 5.0f;
    } else {
      cursor = 28.0f;
    }
  }
};

TEST(ColourPanel, OpensFollowsThePaletteGlowsAndClosesFreeingEveryCell) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  LayPanelData();
  const u32 p = static_cast<u32>(Call(game::kColourEditor, {kRowWord, kColourWord}, Returns::kWord).v0);
  const u32 frame = Get32(p + 16), header = Get32(p + 20), title = Get32(p + 24);
  int frames = 0;
  // Runs until the panel has stored its cursor; the limit of 100 frames keeps a panel that never
  // opens from hanging the test.
  while (Get32(p + 64) == 0 && frames < 100) {
    WalkFrame();
    ++frames;
    EXPECT_EQ(GetWords(header + 32, 1), GetWords(frame + 32, 1));
    EXPECT_EQ(GetVec(header + 32)[1], GetVec(frame + 32)[1] - 16.0f);
    EXPECT_EQ(GetVec(header + 32)[2], GetVec(frame + 32)[2]);
    EXPECT_EQ(GetVec(header + 32)[3], GetVec(header + 32)[1] + 32.0f);
    EXPECT_EQ(Get32(header + 96), Get32(frame + 96));
    // The title is placed on whole pixels, 4 below the header's top with the fraction cut off; at
    // rest that is 264 + 4 = 268.
    EXPECT_EQ(static_cast<i16>(Get16(title + 18)), static_cast<i32>(GetVec(header + 32)[1] + 4.0f));
    EXPECT_EQ(Get32(p + 64) != 0, Get8(frame + 112) == 1) << "the cursor is made once the frame has opened";
  }
  const u32 cursor = Get32(p + 64);
  ASSERT_NE(cursor, 0u);
  EXPECT_EQ(Get16(cursor + 24), 20u);
  // Row 2 gives 284 + 2 * 16 = 316; row 0, set further down, gives 284.
  EXPECT_EQ(Get16(cursor + 26), 316u);
  EXPECT_EQ(Get16(Get32(cursor + 16) + 16), 0x1000u + 39) << "row 39 of the sprite rows";
  // Eight frames is the cursor's fade-in at 16.0 a frame, and the panel must stay in its opening
  // phase until the last of them.
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(Get8(p + 86), 0u) << k;
    WalkFrame();
  }
  EXPECT_EQ(Get8(p + 86), 1u) << "active once the cursor's fade-in has ended";
  EXPECT_EQ(Get32(p + 4), game::kCpActive);
  // Started together with the first active frame, because the glow does not move before that.
  GlowModel model;
  for (int k = 0; k < 30; ++k) {
    WalkFrame();
    model.Step();
    ASSERT_EQ(Get32(p + 76), Bits(model.level)) << k;
    ASSERT_EQ(Get32(cursor + 28), Bits(model.cursor)) << k;
    EXPECT_EQ(Get8(p + 84), model.falling ? 1u : 0u);
  }
  // The components follow the colour number and the row word at the next active step.
  Put32(kColourWord, 3);
  // Both words change between two frames, so one walk must bring the new colour and the new row.
  Put32(kRowWord, 0);
  WalkFrame();
  const u32 values[] = {255, 0, 128};
  for (u32 j = 0; j < 3; ++j) {
    EXPECT_EQ(Get32(Get32(p + 40 + 4 * j) + 20), values[j]);
    EXPECT_EQ(Get32(Get32(p + 52 + 4 * j) + 40), values[j]);
  }
  EXPECT_EQ(Get16(cursor + 26), 284u);
  // A second frame is allowed before looking at the bar's child, which takes the value from the
  // bar and not from the panel. Red 255 of 255 fills the full 180 from 80 to 260.
  WalkFrame();
  EXPECT_EQ(Get32(Get32(Get32(p + 52) + 32) + 24), 80u + 180u) << "the bar child follows (255 of 255)";
  // Close.
  Put8(p + 85, 1);
  // In the frame that sees the request, the panel passes it on to the title, labels, numbers, bars
  // and cursor, each at its own offset.
  WalkFrame();
  EXPECT_EQ(Get8(p + 86), 2u);
  EXPECT_EQ(Get32(p + 4), game::kClosing);
  EXPECT_EQ(Get8(title + 37), 1u);
  for (u32 j = 0; j < 3; ++j) {
    EXPECT_EQ(Get8(Get32(p + 28 + 4 * j) + 37), 1u);
    EXPECT_EQ(Get8(Get32(p + 40 + 4 * j) + 45), 1u);
    EXPECT_EQ(Get8(Get32(p + 52 + 4 * j) + 57), 1u);
  }
  EXPECT_EQ(Get8(cursor + 32), 1u);
  frames = 0;
  while (Get8(p + 86) != 3 && frames < 200) {
    WalkFrame();
    ++frames;
  }
  EXPECT_EQ(Get8(p + 86), 3u);
  // The panel's last phase comes before its cells are free: a marked cell is cleared by a later
  // walk, so some frames are added before counting.
  Frames(20);
  std::set<u32> in_use;
  // Scans the whole arena by the in-use byte and not just the panel's pointers, so a child of a
  // child left behind is found too.
  for (u32 n = 0; n < 1024; ++n)
    if (Get8(kArena + 256 * n + 1) != 0) in_use.insert(n);
  EXPECT_TRUE(in_use.empty()) << "cells still in use: " << in_use.size();
}

TEST(ColourPanel, ACloseRequestFromTheStartStillOpensTheCursorFirst) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  LayPanelData();
  const u32 p = static_cast<u32>(Call(game::kColourEditor, {kRowWord, kColourWord}, Returns::kWord).v0);
  // Set before the first frame, so the request has to survive the opening.
  Put8(p + 85, 1);
  std::vector<u32> phases;
  for (int k = 0; k < 100 && Get8(p + 86) != 2; ++k) {
    WalkFrame();
    // Records a phase when it changes, so the list gives the order of phases whatever their length
    // in frames.
    if (phases.empty() || phases.back() != Get8(p + 86)) phases.push_back(Get8(p + 86));
  }
  // Phase 1 must appear between 0 and 2: the early request does not skip the active phase.
  EXPECT_EQ(phases, (std::vector<u32>{0, 1, 2}));
  EXPECT_NE(Get32(p + 64), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
