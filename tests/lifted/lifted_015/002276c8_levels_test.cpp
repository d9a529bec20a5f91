// The submenu widgets' float levels (generated/guest/lifted_015/002276c8.cpp) against the
// independent EE float model 002276c8_levels_model.py, with steps that do not divide evenly so
// that the EE's rounding toward zero shows: the colour panel's glow wave and the cursor's level
// through the level setter, the cursor's fade-out, and the gauge bar's width from float edges.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_015/002276c8_kit.h"
#include "tests/support/model_rows.h"

namespace zo2zori::testing {
namespace {

using namespace widget_kit;

// Runs the widget steps and a Python model on the same inputs and compares the results as raw
// 32-bit words, so a difference in the last bit of a float fails. Inputs go to the model as text,
// with floats written as their bits through Hex, and its answer comes back as rows of hex words.
// The glow and gauge tests call one step routine on hand-built records, while the fade-out test
// makes a real cursor and walks the arena frame by frame.
const std::string kModel = ZO2ZORI_SOURCE_DIR "/tests/lifted/lifted_015/002276c8_levels_model.py";

std::string Hex(u32 v) {
  char b[16];
  std::snprintf(b, sizeof b, "%x", v);
  return b;
}

TEST(WidgetLevels, ThePanelsGlowWaveAndTheCursorsLevelFollowTheEeModel) {
  Rows rows({game::kCpActive, game::kSetLevel, game::kColourOf});
  constexpr u32 kP = 0x01100000, kCursor = 0x01100100, kRow = 0x01100400, kColour = 0x01100404;
  PutF32(0x00440054, 3.1f);
  Put32(game::kPaletteWord, 0x01110000);
  Put32(kRow, 1);
  Put32(kColour, 0);
  // Hand-built children: three labels, numbers and bars and the cursor, all plain records.
  for (u32 j = 0; j < 3; ++j) {
    // The offsets follow the panel's layout: labels from 28, numbers from 40 and bars from 52, one
    // word each.
    Put32(kP + 28 + 4 * j, 0x01120000 + 0x100 * j);
    Put32(kP + 40 + 4 * j, 0x01130000 + 0x100 * j);
    Put32(kP + 52 + 4 * j, 0x01140000 + 0x100 * j);
  }
  PutWords(kP + 64, {kCursor, kRow, kColour, Bits(28.0f), Bits(7.3f)});
  // In order: the wave is falling, no close is requested, and the panel is in its active phase.
  PutBytes(kP + 84, {1, 0, 1});
  PutF32(kCursor + 28, 28.0f);
  constexpr int kFrames = 60;
  // The model gets the same start as the record: level 28.0 (41e00000), step 7.3, falling, cursor
  // level 28.0 and the cursor's own step 3.1. Its rows hold the level, the falling flag and the
  // cursor level.
  const auto rows_out = HexRows(ModelText(kModel, "panel 41e00000 " + Hex(Bits(7.3f)) + " 1 41e00000 " +
                                                      Hex(Bits(3.1f)) + " " + std::to_string(kFrames) + "\\n"));
  ASSERT_EQ(rows_out.size(), static_cast<size_t>(kFrames));
  bool rounded = false;
  for (int k = 0; k < kFrames; ++k) {
    Call(game::kCpActive, {kP});
    ASSERT_EQ(rows_out[k].size(), 3u);
    ASSERT_EQ(Get32(kP + 76), rows_out[k][0]) << k;
    ASSERT_EQ(Get8(kP + 84), rows_out[k][1]) << k;
    ASSERT_EQ(Get32(kCursor + 28), rows_out[k][2]) << k;
    // Round to nearest would differ somewhere in the wave.
    const float nearest = Float(k == 0 ? 0 : rows_out[k - 1][0]) + (rows_out[k][1] ? -7.3f : 7.3f);
    // The host adds with round to nearest, so a differing result shows the EE's truncation. Frames
    // at 28.0 or 128.0 are left out because there the level was clamped, not summed.
    if (k > 0 && Bits(nearest) != rows_out[k][0] && rows_out[k][0] != Bits(28.0f) && rows_out[k][0] != Bits(128.0f))
      rounded = true;
  }
  EXPECT_TRUE(rounded) << "the fixture shows the rounding toward zero";
}

TEST(WidgetLevels, TheCursorsFadeOutFollowsTheEeModel) {
  Chain chain;
  StandIns s;
  s.Add(game::kGsRegister);
  LayArena();
  constexpr u32 kStep = 0x414B3333;  // 12.7
  Put32(0x00440050, kStep);
  const u32 p = static_cast<u32>(Call(game::kMakeCursor, {0, 30, 40}, Returns::kWord).v0);
  const u32 b = Get32(p + 16);
  // The cursor has to finish its fade-in before the close request is made; its phase byte is then
  // 1.
  Frames(8);
  ASSERT_EQ(Get8(p + 33), 1u);
  Put8(p + 32, 1);
  WalkFrame();
  ASSERT_EQ(Get8(p + 33), 2u);
  // From 128.0 at 12.7 a frame, ten steps leave about 1.0 and the eleventh goes below zero, hence
  // 11 rows.
  const auto levels = HexRows(ModelText(kModel, "fade 43000000 414b3333 11\\n"));
  ASSERT_EQ(levels.size(), 11u);
  for (u32 k = 0; k < 11; ++k) {
    WalkFrame();
    EXPECT_EQ(Get32(p + 28), levels[k][0]) << k;
    EXPECT_EQ(Get32(b + 48), levels[k][1]) << k;
    // The sign bit covers any negative level, and -0.0 as well.
    const bool ended = (levels[k][0] & 0x80000000u) != 0 || levels[k][0] == 0;
    EXPECT_EQ(Get8(p + 2), ended ? 1u : 0u) << "released on the step that reaches 0.0 or less";
    // The cell is now marked for release, so another walk could free it and its fields would no
    // longer be the cursor's.
    if (ended) break;
  }
}

TEST(WidgetLevels, TheGaugeWidthFollowsTheEeModel) {
  Rows rows({game::kGaugeStep});
  constexpr u32 kBar = 0x01100000, kChild = 0x01100100;
  struct Case {
    float left, right;
    i32 value, max;
  };
  // Besides a plain case, these cover values above the maximum, a left edge below zero, and a
  // right edge slightly left of the left one.
  for (const Case& k : {Case{10.2f, 200.7f, 77, 255}, Case{0.1f, 0.3f, 5, 1}, Case{-3.7f, 120.45f, 1000, 7},
                        Case{33.3f, 33.29f, 9, 3}}) {
    PutVec(kBar + 16, {k.left, 0.0f, k.right, 1.0f});
    PutWords(kBar + 32, {kChild, static_cast<u32>(k.max), static_cast<u32>(k.value), 128, 1, 2});
    PutBytes(kBar + 56, {3, 0, 1});
    Call(game::kGaugeStep, {kBar});
    const auto fill = HexRows(ModelText(kModel, "bar " + Hex(Bits(k.left)) + " " + Hex(Bits(k.right)) + " " +
                                                    std::to_string(k.value) + " " + std::to_string(k.max) + "\\n"));
    ASSERT_EQ(fill.size(), 1u);
    // Compares right edge minus left edge. The unsigned subtraction wraps, so a negative edge
    // still yields the proper width word.
    EXPECT_EQ(Get32(kChild + 24) - Get32(kChild + 16), fill[0][0]) << k.left << " " << k.right;
  }
}

}  // namespace
}  // namespace zo2zori::testing
