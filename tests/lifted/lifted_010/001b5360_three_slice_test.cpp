// Tests of the three-slice menu window's update and draw (generated/guest/lifted_010/001b5360.cpp):
// the update frame by frame against the independent EE float model beside this test
// (001b5360_window_model.py), the window's edge cases, and the draw's calls to recording stand-ins
// of the display-list section and the sprite primitive.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "generated/guest/names.h"
#include "lifted/context.h"
#include "tests/support/guest_call.h"
#include "tests/support/guest_fixtures.h"
#include "tests/support/guest_kit.h"
#include "tests/support/model_rows.h"

namespace {

using namespace zo2zori::testing;
using lifted::Context;

constexpr u32 kWindow = 0x01C00000;
constexpr i32 kId = 77;
constexpr u32 kList = 3;

// The model's output offsets (001b5360_window_model.py, OUT), then byte +133.
const u32 kOut[] = {4,   8,   52,  56,  60,  64,  160, 164, 176, 180, 192,
                    196, 200, 204, 288, 292, 296, 300, 384, 388, 392, 396};

std::string Hex(u32 v) {
  char b[12];
  std::snprintf(b, sizeof b, "%08x", v);
  return b;
}

// A window as the three-slice constructor leaves it for a layout with edges 100, 200, 400, 240,
// caps 16 and 16, opening frames 5, overshoot 8, base colour (40, 60, 80), full alpha 128,
// item 2 and cursor list 3 (the derived fields written out from the constructor's formulas);
// entered at table entry 4. The same words go to the model as `word` lines.
struct Window {
  std::string model;  // the model's input so far
  void Word(u32 off, u32 v) {
    Put32(kWindow + off, v);
    model += "word " + std::to_string(off) + " " + Hex(v) + "\\n";
  }
  void Byte(u32 off, u8 v) {
    Put8(kWindow + off, v);
    model += "byte " + std::to_string(off) + " " + Hex(v) + "\\n";
  }
  void F(u32 off, float v) { Word(off, Bits(v)); }
  explicit Window(float step = 134.0f / 6.0f) {
    Poison(kWindow, 432, 0x00);
    Put32(game::kMenuWindowTable + 16, kWindow);
    Word(0, kId);
    Word(4, 0);
    Word(8, 0);
    Word(12, 6);
    F(16, 116.0f), F(20, 200.0f), F(24, 384.0f), F(28, 240.0f);
    F(48, step);
    F(60, 0.0f);
    F(68, 8.0f * step);  // any word will do for the model; with an exact step, the overshoot is 8 / k
    F(72, 16.0f), F(76, 16.0f);
    F(80, 25.6f);
    F(84, (240.0f - 40.0f) * 0.25f), F(88, (110.0f - 60.0f) * 0.25f), F(92, (15.0f - 80.0f) * 0.25f);
    F(100, 40.0f), F(104, 60.0f), F(108, 80.0f), F(112, 128.0f);
    Word(116, 0xFFFFFFFF);
    Word(120, kList);
    Byte(124, 0), Byte(125, 1), Byte(126, 0), Byte(130, 2), Byte(132, 0), Byte(133, 0);
    for (u32 block : {144u, 240u, 336u}) {
      F(block + 16, 250.0f), F(block + 20, 200.0f), F(block + 32, 250.0f), F(block + 36, 240.0f);
      F(block + 48, 40.0f), F(block + 52, 60.0f), F(block + 56, 80.0f), F(block + 60, 0.0f);
    }
  }
  void Constants(float c1, float c2, float c3, u32 at1 = game::kCloseC1, u32 at2 = game::kCloseC2,
                 u32 at3 = game::kCloseC3) {
    PutF32(at1, c1), PutF32(at2, c2), PutF32(at3, c3);
    model += "const " + Hex(Bits(c1)) + " " + Hex(Bits(c2)) + " " + Hex(Bits(c3)) + "\\n";
  }
};

struct FrameInput {
  i32 decided = 0, screen = 0, cursor = 0;
};

std::vector<std::vector<u32>> Model(const std::string& input) {
  return ModelRows(std::string(ZO2ZORI_SOURCE_DIR) + "/tests/lifted/lifted_010/001b5360_window_model.py", input);
}

// Runs the frames through the update and through the model; every frame's fields must agree.
void RunAgainstModel(Window& w, const std::vector<FrameInput>& frames,
                     const std::vector<std::pair<size_t, std::pair<u32, u8>>>& bytes_at = {},
                     u32 update = game::kWindowUpdate) {
  std::string input = w.model;
  std::vector<std::vector<u32>> ours;
  for (size_t k = 0; k < frames.size(); ++k) {
    for (const auto& [frame, byte] : bytes_at)
      if (frame == k) {
        Put8(kWindow + byte.first, byte.second);
        input += "byte " + std::to_string(byte.first) + " " + Hex(byte.second) + "\\n";
      }
    const FrameInput& f = frames[k];
    Put32(game::kDecided, static_cast<u32>(f.decided));
    Put32(game::kScreenState, static_cast<u32>(f.screen));
    Put32(game::kCursorCopy + 4 * kList, static_cast<u32>(f.cursor));
    input += "frame " + Hex(static_cast<u32>(f.decided)) + " " + Hex(static_cast<u32>(f.screen)) + " " +
             Hex(static_cast<u32>(f.cursor)) + "\\n";
    Call(update, {kId});
    std::vector<u32> row;
    for (u32 off : kOut) row.push_back(Get32(kWindow + off));
    row.push_back(Get8(kWindow + 133));
    ours.push_back(row);
  }
  const std::vector<std::vector<u32>> model = Model(input);
  ASSERT_EQ(model.size(), ours.size());
  for (size_t k = 0; k < ours.size(); ++k) {
    for (size_t i = 0; i < ours[k].size(); ++i)
      EXPECT_EQ(ours[k][i], model[k][i]) << "frame " << k + 1 << " field +" << (i < 22 ? kOut[i] : 133);
  }
}

TEST(ThreeSliceUpdate, OpenHighlightAndCloseFollowTheEeModelFrameByFrame) {
  Rows rows({game::kWindowUpdate});
  Window w;
  w.Constants(3.0f, 0.3f, 17.0f);
  w.Byte(126, 1);
  std::vector<FrameInput> frames;
  for (int k = 0; k < 9; ++k) frames.push_back({0, 0, k < 6 ? 2 : 1});  // cursor on the item, then off
  for (int k = 0; k < 11; ++k) frames.push_back({0, 0, 2});  // 12 + 8 frames
  RunAgainstModel(w, frames, {{12, {132, 1}}});  // close request from frame 13 on
  EXPECT_EQ(Get8(kWindow + 133), 1) << "128 / 17 rounds up to 8 closing frames";
  EXPECT_EQ(Get32(kWindow + 8), 8u);
  EXPECT_EQ(GetF32(kWindow + 204), 0.0f);
}

// The bordered and alternative updates: the same steps with their own closing constants, no
// highlight and no closable flag; the alternative style ignores the menu decided flag. A closing
// by the decided flag alone falls back to the opening step when the flag clears.
TEST(StyleUpdates, BorderedAndAlternativeFollowTheEeModelFrameByFrame) {
  constexpr u32 kBorderedUpdate = 0x001B62C0, kAlternativeUpdate = 0x001B6C30;
  Rows rows({kBorderedUpdate, kAlternativeUpdate});
  const struct {
    u32 update, c1, c2, c3;
    int style;
  } styles[] = {{kBorderedUpdate, 0x0043FAD8, 0x0043FAD4, 0x0043FADC, 1},
                {kAlternativeUpdate, 0x0043FAE4, 0x0043FAE0, 0x0043FAE8, 2}};
  for (const auto& k : styles) {
    SCOPED_TRACE(k.style);
    Window w;
    PutF32(game::kCloseC1, 1000.0f), PutF32(game::kCloseC2, 1000.0f),
        PutF32(game::kCloseC3, 1000.0f);  // the three-slice constants: unused
    w.Constants(2.5f, 0.7f, 13.0f, k.c1, k.c2, k.c3);
    w.model += "style " + std::to_string(k.style) + "\\n";
    w.Byte(125, 0);
    w.Byte(126, 1);
    std::vector<FrameInput> frames;
    for (int f = 0; f < 8; ++f) frames.push_back({0, 2, 2});
    for (int f = 0; f < 3; ++f) frames.push_back({1, 2, 2});
    for (int f = 0; f < 2; ++f) frames.push_back({0, 2, 2});
    for (int f = 0; f < 12; ++f) frames.push_back({0, 2, 2});
    RunAgainstModel(w, frames, {{13, {132, 1}}}, k.update);
    EXPECT_EQ(Get8(kWindow + 133), 1);
    EXPECT_EQ(GetF32(kWindow + 192), 40.0f) << "no highlight";
  }
}

TEST(ThreeSliceUpdate, OpeningSnapsEdgesInFrameSixAndAlphaInFrameFive) {
  Rows rows({game::kWindowUpdate});
  Window w(22.25f);  // exact steps: edges at 250 -/+ 22.25 k, the targets 133.5 away
  w.F(16, 116.5f), w.F(24, 383.5f);
  for (int k = 1; k <= 7; ++k) {
    SCOPED_TRACE(k);
    Call(game::kWindowUpdate, {kId});
    const float left = k <= 5 ? 250.0f - 22.25f * static_cast<float>(k) : 116.5f;
    const float right = k <= 5 ? 250.0f + 22.25f * static_cast<float>(k) : 383.5f;
    EXPECT_EQ(GetF32(kWindow + 160), left);
    EXPECT_EQ(GetF32(kWindow + 176), right);
    if (k <= 5) {
      // overshoot = +68 / (k * step) = 8 / k beyond the targets
      EXPECT_NEAR(GetF32(kWindow + 164), 200.0f - 8.0f / static_cast<float>(k), 1e-4);
      EXPECT_NEAR(GetF32(kWindow + 180), 240.0f + 8.0f / static_cast<float>(k), 1e-4);
    } else {
      EXPECT_EQ(GetF32(kWindow + 164), 200.0f);
      EXPECT_EQ(GetF32(kWindow + 180), 240.0f);
    }
    for (u32 off : {204u, 300u, 396u}) {
      if (k == 5) {
        EXPECT_NEAR(GetF32(kWindow + off), 128.0f, 1e-4);
      } else if (k >= 6) {
        EXPECT_EQ(GetF32(kWindow + off), 128.0f) << "full alpha exactly";
      }
    }
    EXPECT_EQ(Get32(kWindow + 4), static_cast<u32>(k));
  }
}

TEST(ThreeSliceUpdate, ZeroWidthTakesTheTargetsAtOnceWithoutDividing) {
  Rows rows({game::kWindowUpdate});
  Window w(0.0f);
  Put32(kWindow + 24, Bits(116.0f));
  Put32(kWindow + 160, Bits(116.0f));
  Put32(kWindow + 176, Bits(116.0f));
  Put32(kWindow + 52, 0xCDCDCDCD);
  Call(game::kWindowUpdate, {kId});
  EXPECT_EQ(GetF32(kWindow + 160), 116.0f);
  EXPECT_EQ(GetF32(kWindow + 176), 116.0f);
  EXPECT_EQ(GetF32(kWindow + 164), 200.0f);
  EXPECT_EQ(GetF32(kWindow + 180), 240.0f);
  EXPECT_EQ(Get32(kWindow + 52), 0xCDCDCDCDu) << "no overshoot written";
}

TEST(ThreeSliceUpdate, CloseRequestWithoutClosableFlagHoldsTheWindow) {
  Rows rows({game::kWindowUpdate});
  Window w;
  w.Constants(3.0f, 0.3f, 17.0f);
  w.Byte(125, 0);
  w.Byte(132, 1);
  w.Byte(126, 1);
  const MemorySnapshot before({{kWindow, 432}});
  std::vector<FrameInput> frames(6, FrameInput{0, 0, 2});
  RunAgainstModel(w, frames);
  // Only the colours of the highlight and the frame counter moved.
  EXPECT_EQ(before.ChangesOutside({{kWindow + 4, 4}, {kWindow + 192, 12}, {kWindow + 288, 12}, {kWindow + 384, 12}}),
            "");
  EXPECT_EQ(Get8(kWindow + 133), 0);
  EXPECT_EQ(GetF32(kWindow + 192), 240.0f) << "snapped after four steps of 50";
  EXPECT_EQ(GetF32(kWindow + 392), 15.0f) << "right cap's blue at the highlight colour";
}

TEST(ThreeSliceUpdate, DecidedFlagClosesAndAlphaEqualToTheStepEndsAtOnce) {
  Rows rows({game::kWindowUpdate});
  Window w;
  w.Constants(3.0f, 0.3f, 17.0f);
  for (u32 off : {204u, 300u, 396u}) w.F(off, 17.0f);
  w.F(160, 200.0f), w.F(176, 300.0f), w.F(164, 190.0f), w.F(180, 250.0f);
  RunAgainstModel(w, {{1, 0, 0}});
  EXPECT_EQ(Get8(kWindow + 133), 1);
  EXPECT_EQ(Get32(kWindow + 8), 1u);
  EXPECT_EQ(GetF32(kWindow + 56), 220.0f) << "centre of the targets 200 and 240";
  EXPECT_EQ(GetF32(kWindow + 64), 3.0f);
  EXPECT_EQ(GetF32(kWindow + 164), 193.0f);
  EXPECT_EQ(GetF32(kWindow + 180), 247.0f);
  for (u32 off : {204u, 300u, 396u}) EXPECT_EQ(GetF32(kWindow + off), 0.0f);
}

TEST(ThreeSliceUpdate, HighlightConditionsAndSignedItem) {
  Rows rows({game::kWindowUpdate});
  const struct {
    u8 flag, item;
    i32 screen;
    u32 watch;
    i32 cursor;
    float red;  // the middle red after one frame from the base 40 (step 50)
  } cases[] = {
      {1, 0xFF, 0, 0xFFFFFFFF, -1, 90.0f},   // item 0xFF is -1 and matches cursor -1
      {1, 0xFF, 0, 0xFFFFFFFF, 255, 40.0f},  // 255 is not -1: back towards the base, snapped
      {0, 2, 2, 5, 2, 90.0f},                // screen state 2 with the watch word set
      {0, 2, 2, 0xFFFFFFFF, 2, 77.0f},       // watch word -1 needs the flag: nothing
      {0, 2, 1, 5, 2, 77.0f},                // other screen state: nothing
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.flag) << " " << int(k.item) << " " << k.screen << " " << k.cursor);
    Window w;
    w.Byte(126, k.flag);
    w.Byte(130, k.item);
    w.Word(116, k.watch);
    if (k.red == 77.0f) w.F(192, 77.0f);
    Put32(game::kScreenState, static_cast<u32>(k.screen));
    Put32(game::kCursorCopy + 4 * kList, static_cast<u32>(k.cursor));
    Call(game::kWindowUpdate, {kId});
    EXPECT_EQ(GetF32(kWindow + 192), k.red);
  }
}

TEST(ThreeSliceUpdate, FrameCounterStopsAt100000AndAMissingWindowIsLeftAlone) {
  Rows rows({game::kWindowUpdate, game::kWindowDraw});
  const struct {
    u32 before, after;
  } cases[] = {{99998, 99999}, {99999, 100000}, {100000, 100000}, {0x80000000, 0x80000000}};
  for (const auto& k : cases) {
    Window w;
    Put32(kWindow + 4, k.before);
    Call(game::kWindowUpdate, {kId});
    EXPECT_EQ(Get32(kWindow + 4), k.after) << k.before;
  }
  Window w;
  const MemorySnapshot before({{kWindow, 432}, {game::kMenuWindowTable, 512}});
  Call(game::kWindowUpdate, {kId + 1});
  Call(game::kWindowDraw, {kId + 1});
  EXPECT_EQ(before.Describe(), "");
}

// Stand-ins that advance the display list as the real routines do: the section opening by 64
// chain bytes, each sprite by 240 packet bytes, the section end by 16.
void DisplayListStandIns(StandIns& s) {
  s.Add(game::kOpenSection, [](Context&) { Put32(game::kChainPointer, Get32(game::kChainPointer) + 64); });
  s.Add(game::kSprite, [](Context&) { Put32(game::kPacketPointer, Get32(game::kPacketPointer) + 240); });
  s.Add(game::kCloseSection, [](Context&) { Put32(game::kPacketPointer, Get32(game::kPacketPointer) + 16); });
  s.Capture(game::kSprite, {StandIns::AtRegister(lifted::kA1, 73)});
}

TEST(ThreeSliceDraw, OneSectionOfThreeSpritesWithTheCapsPlacedBesideTheMiddle) {
  Rows rows({game::kWindowDraw});
  StandIns stand_ins;
  DisplayListStandIns(stand_ins);
  Window w;
  w.F(160, 120.5f), w.F(164, 198.0f), w.F(176, 380.25f), w.F(180, 242.0f);
  w.F(72, 12.0f), w.F(76, 20.0f);
  Put32(game::kPacketPointer, 0x00500000);
  Put32(game::kChainPointer, 0x00600000);
  const MemorySnapshot before({{kWindow, 432}});
  Call(game::kWindowDraw, {kId});
  ASSERT_TRUE(
      CallsAre(stand_ins, {game::kOpenSection, game::kSprite, game::kSprite, game::kSprite, game::kCloseSection}));
  const RecordedCall& open = stand_ins.Calls(game::kOpenSection)[0];
  EXPECT_EQ(open.Arg(0), 0x47u);
  EXPECT_EQ(open.Arg(1), 0x30000u);
  EXPECT_EQ(open.Arg(2), 5u);
  EXPECT_EQ(open.Arg(3), 1u);
  EXPECT_EQ(open.Ra(), game::kWindowDraw + 16);
  const u32 blocks[] = {kWindow + 144, kWindow + 240, kWindow + 336};
  // x0, y0, x1, y1 of each sprite as the primitive saw them.
  const float corners[3][4] = {{120.5f, 198.0f, 380.25f, 242.0f},
                               {108.5f, 198.0f, 120.5f, 242.0f},
                               {380.25f, 198.0f, 400.25f, 242.0f}};
  for (int i = 0; i < 3; ++i) {
    const RecordedCall& call = stand_ins.Calls(game::kSprite)[i];
    EXPECT_EQ(call.Arg(0), 6u);
    EXPECT_EQ(call.Arg(1), blocks[i]);
    EXPECT_EQ(call.Arg(2), 1u);
    EXPECT_EQ(call.Ra(), game::kWindowDraw + 24 + 8 * i);
    const std::vector<u8>& b = call.windows[0];
    const size_t at[4] = {16, 20, 32, 36};
    for (int j = 0; j < 4; ++j) {
      u32 v = 0;
      for (int n = 0; n < 4; ++n) v |= u32{b[at[j] + n]} << (8 * n);
      EXPECT_EQ(Float(v), corners[i][j]) << "sprite " << i << " corner " << j;
    }
  }
  EXPECT_EQ(stand_ins.Calls(game::kCloseSection)[0].Ra(), game::kWindowDraw + 48);
  EXPECT_EQ(Get32(game::kPacketPointer), 0x00500000u + 736u);
  EXPECT_EQ(Get32(game::kChainPointer), 0x00600000u + 64u);
  // Only the caps' corners changed; what the game layer reads is the window drawn.
  EXPECT_EQ(before.ChangesOutside({{kWindow + 256, 8}, {kWindow + 272, 8}, {kWindow + 352, 8}, {kWindow + 368, 8}}),
            "");
  EXPECT_EQ(GetF32(kWindow + 160) - GetF32(kWindow + 72), 108.5f);
  EXPECT_EQ(GetF32(kWindow + 176) + GetF32(kWindow + 76), 400.25f);
}

TEST(ThreeSliceDraw, AHiddenWindowAppendsAndWritesNothing) {
  Rows rows({game::kWindowDraw});
  StandIns stand_ins;
  DisplayListStandIns(stand_ins);
  Window w;
  w.Byte(124, 1);
  const MemorySnapshot before({{kWindow, 432}});
  Call(game::kWindowDraw, {kId});
  EXPECT_TRUE(stand_ins.Order().empty());
  EXPECT_EQ(before.Describe(), "");
}

}  // namespace

namespace {

// One menu frame's passes for a window whose fade ends: the update sets the destroy flag, the
// draw of that frame still appends its whole section, and the close routine then frees it.
TEST(ThreeSliceFrame, TheLastFrameIsDrawnThenTheWindowIsFreed) {
  Rows rows({game::kWindowUpdate, game::kWindowDraw, game::kWindowClose});
  StandIns stand_ins;
  DisplayListStandIns(stand_ins);
  stand_ins.Add(game::kHeapFree);
  Window w;
  w.Constants(3.0f, 0.3f, 17.0f);
  for (u32 off : {204u, 300u, 396u}) w.F(off, 10.0f);
  w.Byte(132, 1);
  Put32(game::kUpdateWords + 4 * kId, 0x1B5360);
  Put32(game::kDrawWords + 4 * kId, 0x1B57D0);
  Put32(game::kCloseWords + 4 * kId, 0x1B58E0);
  Put32(game::kPacketPointer, 0x00500000);
  Call(game::kWindowUpdate, {kId});
  EXPECT_EQ(Get8(kWindow + 133), 1);
  Call(game::kWindowDraw, {kId});
  EXPECT_EQ(Get32(game::kPacketPointer), 0x00500000u + 736u);
  EXPECT_EQ(GetF32(kWindow + 204), 0.0f) << "drawn at alpha 0";
  Call(game::kWindowClose, {kId});
  ASSERT_TRUE(CallsAre(stand_ins, {game::kOpenSection, game::kSprite, game::kSprite, game::kSprite, game::kCloseSection,
                                   game::kHeapFree}));
  EXPECT_EQ(stand_ins.Calls(game::kHeapFree)[0].Arg(0), kWindow);
  EXPECT_EQ(Get32(game::kMenuWindowTable + 16), 0u);
  EXPECT_EQ(Get32(game::kDrawWords + 4 * kId), 0u);
}

}  // namespace
