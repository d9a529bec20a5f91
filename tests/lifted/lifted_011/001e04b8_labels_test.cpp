// The value displays and the fading screen label of generated/guest/lifted_011/001e04b8.cpp, run
// frame by frame through the real object passes (the value displays with every routine of the
// game's table running but the heap, the formatted print and the display-list writers): the
// value display's create, fade in and out by the menu decision word, its right-aligned text
// measured by the real text width, its release and table; the label's create (replacing an
// earlier one), its fade once no screen flag holds it, its sprite, hide and show, its release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generated/guest/names.h"
#include "tests/lifted/lifted_011/001e04b8_kit.h"
#include "tests/lifted/lifted_019/gs_kit.h"

namespace zo2zori::testing {
namespace {

using lifted::Context;
using namespace model;

constexpr u32 kBlocks = 0x01200000;

void ClearObjects() {
  for (u32 s = 0; s < 512; ++s) {
    Put32(game::kUpdateWords + 4 * s, 0);
    Put32(game::kDrawWords + 4 * s, 0);
    Put32(game::kCloseWords + 4 * s, 0);
  }
}

StandIns::Behaviour Blocks() {
  return [n = 0u](Context& c) mutable { c.gpr[lifted::kV0] = kBlocks + 0x100 * n++; };
}

void Frame() {
  for (const u32 pass : {game::kUpdatePass, game::kDrawPass, game::kClosePass}) Call(pass);
}

u32 LayValueLayout(u32 at, u32 slot, i32 frames, i32 value, float right) {
  PutRecord(at, {F32(0, 210.0f), F32(4, 211.0f), F32(8, 212.0f), F32(0x10, right), F32(0x14, 88.0f), U32(0x18, slot),
                 U32(0x1C, static_cast<u32>(frames)), U32(0x20, static_cast<u32>(value)), U32(0x24, 1)});
  return at;
}

class ValueDisplays : public ::testing::Test {
 protected:
  void SetUp() override {
    gslib::UseEveryRow();
    stand_ins_.Add(game::kAllocate, Blocks());
    // The formatted print, for the format "%d" the draw hands it.
    stand_ins_.Add(game::kSprintf, [](Context& c) {
      EXPECT_EQ(static_cast<u32>(c.gpr[lifted::kA1]), 0x00440C48u);
      const std::string text = std::to_string(static_cast<i32>(c.gpr[lifted::kA2]));
      PutString(static_cast<u32>(c.gpr[lifted::kA0]), text);
      c.gpr[lifted::kV0] = text.size();
    });
    for (const u32 a : {game::kOpenSection, game::kCloseSection, game::kFree}) stand_ins_.Add(a);
    stand_ins_.Add(game::kDrawText);
    stand_ins_.Capture(game::kDrawText, {StandIns::AtRegister(lifted::kA0, 0x50)});
    ClearObjects();
    Poison(game::kValueTable, 20, 0);
    PutString(0x00440C48, "%d");
    Put32(game::kDecided, 0);
    PutF32(0x0043FDCC, 40.0f);
  }
  StandIns stand_ins_;
};

TEST_F(ValueDisplays, FadeInShowRightAlignedFadeOutAndRelease) {
  Poison(kBlocks, 0x100, 0x99);
  Call(game::kValueBox, {LayValueLayout(0x01100000, 75, 10, 123, 400.0f)});
  const u32 r = kBlocks;
  EXPECT_EQ(Get32(game::kValueTable), r);
  EXPECT_EQ(Get32(r + 0x44), 75u);
  EXPECT_EQ((std::vector<u32>{Get32(game::kUpdateWords + 300), Get32(game::kDrawWords + 300),
                              Get32(game::kCloseWords + 300)}),
            (std::vector<u32>{game::kValueUpdate, game::kValueDraw, game::kValueClose}));
  EXPECT_EQ(GetVec(r), (std::vector<float>{400.0f, 88.0f, 1.0f, Float(0x99999999)}));
  EXPECT_EQ(GetVec(r + 0x10), (std::vector<float>{210.0f, 211.0f, 212.0f, 0.0f}));
  EXPECT_EQ(Get8(r + 0x20), 0x48u);
  EXPECT_EQ(Get8(r + 0x21), 0x99u) << "only the selector byte of the ALPHA word is set";
  EXPECT_EQ(Get8(r + 0x24), 0u);
  EXPECT_EQ(Get32(r + 0x28), 0u);
  EXPECT_EQ((std::vector<u32>{Get8(r + 0x30), Get8(r + 0x31), Get8(r + 0x54)}), (std::vector<u32>{1, 1, 0}));
  EXPECT_EQ(Get32(r + 0x48), 123u);
  EXPECT_EQ(GetF32(r + 0x4C), 400.0f);
  // 128 / 10 and the sums in EE single precision, which rounds toward zero (from
  // tests/oracle/ee_float_oracle.py): the step is 12.799999, and the tenth sum stays below 128.0,
  // so the alpha reaches 128.0 at the eleventh update.
  EXPECT_EQ(Get32(r + 0x50), 0x414CCCCCu);
  std::vector<u32> alphas;
  for (int f = 0; f < 11; ++f) {
    Frame();
    alphas.push_back(Get32(r + 0x1C));
  }
  EXPECT_EQ(alphas, (std::vector<u32>{0x414CCCCC, 0x41CCCCCC, 0x42199999, 0x424CCCCC, 0x427FFFFF, 0x42999999,
                                      0x42B33332, 0x42CCCCCB, 0x42E66664, 0x42FFFFFD, 0x43000000}));
  // Every draw: "123", 36 pixels, left edge 364.0.
  const auto& draws = stand_ins_.Calls(game::kDrawText);
  ASSERT_EQ(draws.size(), 11u);
  EXPECT_EQ(draws[0].Arg(0), r);
  EXPECT_EQ(Get32(r + 0x2C), stand_ins_.Calls(game::kSprintf)[0].Arg(0)) << "the draw's own buffer";
  EXPECT_EQ(stand_ins_.Calls(game::kSprintf)[0].Arg(2), 123u);
  EXPECT_EQ(GetF32(r), 364.0f);
  EXPECT_EQ(Args(stand_ins_.Calls(game::kOpenSection)[0], 4), (std::vector<u64>{0x47, 0x30000, 5, 1}));
  EXPECT_EQ(stand_ins_.Calls(game::kCloseSection).size(), 11u);
  EXPECT_EQ(Get32(r + 0x40), 11u);
  // The decision: 128 - 40 a frame; the update that leaves it below 1.0 sets the close flag; that
  // frame still draws, and its close pass frees the object.
  Put32(game::kDecided, 1);
  for (int f = 0; f < 3; ++f) Frame();
  EXPECT_EQ(GetF32(r + 0x1C), 8.0f);
  EXPECT_EQ(Get32(game::kValueTable), r);
  Frame();
  EXPECT_EQ(stand_ins_.Calls(game::kDrawText).size(), 15u);
  EXPECT_EQ(Get32(game::kValueTable), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 300), 0u);
  ASSERT_EQ(stand_ins_.Calls(game::kFree).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kFree)[0].Arg(0), r);
}

TEST_F(ValueDisplays, TextWidthsZeroFramesAndTheTable) {
  struct Case {
    i32 value;
    float left;  // right edge 300.0
  } cases[] = {{-5, 276.0f}, {7, 288.0f}, {1000000, 216.0f}};
  u32 block = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.value);
    ClearObjects();
    Poison(game::kValueTable, 20, 0);
    Call(game::kValueBox, {LayValueLayout(0x01100000, 76, 0, k.value, 300.0f)});
    Frame();
    const u32 r = kBlocks + 0x100 * block++;
    EXPECT_EQ(GetF32(r + 0x1C), 128.0f) << "a fade-in of 0 frames: the largest step";
    EXPECT_EQ(GetF32(r), k.left);
  }
  // Five entries in use: a sixth create makes nothing; a freed entry is taken again first.
  ClearObjects();
  Poison(game::kValueTable, 20, 0);
  for (u32 i = 0; i < 5; ++i) Call(game::kValueBox, {LayValueLayout(0x01100000, 80 + i, 10, 1, 100.0f)});
  const size_t allocated = stand_ins_.Calls(game::kAllocate).size();
  Call(game::kValueBox, {LayValueLayout(0x01100000, 90, 10, 1, 100.0f)});
  EXPECT_EQ(stand_ins_.Calls(game::kAllocate).size(), allocated);
  EXPECT_EQ(Get32(game::kUpdateWords + 4 * 90), 0u);
  const u32 third = Get32(game::kValueTable + 8);
  Put8(third + 0x54, 1);
  Call(game::kValueClose, {82});
  EXPECT_EQ(Get32(game::kValueTable + 8), 0u);
  Call(game::kValueBox, {LayValueLayout(0x01100000, 91, 10, 1, 100.0f)});
  EXPECT_EQ(Get32(Get32(game::kValueTable + 8) + 0x44), 91u);
  // A slot in use is refused by the allocator: nothing is created.
  Put8(Get32(game::kValueTable + 16) + 0x54, 1);
  Call(game::kValueClose, {84});
  Call(game::kValueBox, {LayValueLayout(0x01100000, 91, 10, 1, 100.0f)});
  EXPECT_EQ(Get32(game::kValueTable + 16), 0u);
  EXPECT_EQ(stand_ins_.Calls(game::kAllocate).size(), allocated + 1);
}

// ---- the screen label ----

class ScreenLabel : public ::testing::Test {
 protected:
  void SetUp() override {
    stand_ins_.Add(game::kAllocate, Blocks());
    for (const u32 a : {game::kOpenSection, game::kCloseSection, game::kFree, game::kSprite}) stand_ins_.Add(a);
    ClearObjects();
    Put32(game::kLabelWord, 0);
    for (u32 row = 0; row < 6; ++row) {
      PutRecord(game::kLabelRows + 16 * row,
                {U32(0, 10 * row), U32(4, 20 * row), U32(8, 10 * row + 100 + row), U32(12, 20 * row + 16)});
    }
    Poison(game::kInitFlag, 8, 0);
    PutF32(0x0043FD88, 48.0f);
  }
  Rows rows_{{game::kFramedWindow, game::kLabelUpdate, game::kLabelDraw, game::kLabelClose, game::kHideFramed,
              game::kShowFramed, game::kSlotAllocate, game::kUpdatePass, game::kDrawPass, game::kClosePass,
              game::kHeapFree}};
  StandIns stand_ins_;
};

TEST_F(ScreenLabel, CreateFillsTheSpriteOfItsStyle) {
  Poison(kBlocks, 0x100, 0x77);
  Call(game::kFramedWindow, {5});
  const u32 r = kBlocks;
  EXPECT_EQ(Get32(game::kLabelWord), r);
  EXPECT_EQ(Get32(r), 4u);
  EXPECT_EQ((std::vector<u32>{Get32(game::kUpdateWords + 16), Get32(game::kDrawWords + 16),
                              Get32(game::kCloseWords + 16)}),
            (std::vector<u32>{game::kLabelUpdate, game::kLabelDraw, game::kLabelClose}));
  EXPECT_EQ(GetWords(r + 0x10, 4), (std::vector<u32>{50, 100, 155, 116})) << "row 5";
  EXPECT_EQ(GetVec(r + 0x20), (std::vector<float>{16.0f, 24.0f, 1.0f, Float(0x77777777)}));
  EXPECT_EQ(GetVec(r + 0x30), (std::vector<float>{121.0f, 40.0f, 1.0f, Float(0x77777777)})) << "16 + 155 - 50";
  EXPECT_EQ(GetVec(r + 0x40), (std::vector<float>{5.0f, 125.0f, 150.0f, 128.0f}));
  EXPECT_EQ(Get8(r + 0x50), 0x44u);
  EXPECT_EQ(Get8(r + 0x51), 0x77u);
  EXPECT_EQ(Get8(r + 0x54), 0u);
  EXPECT_EQ(Get8(r + 0x58), 1u);
  EXPECT_EQ(Get32(r + 0x70), 0u);
  EXPECT_EQ(GetWords(r + 0x80, 1)[0], 0x00000500u) << "shown, style 5, not fading, not finished";
  EXPECT_EQ(Args(stand_ins_.Calls(game::kAllocate)[0], 2), (std::vector<u64>{144, 0}));
}

TEST_F(ScreenLabel, HeldByTheFlagsThenFadesAndIsReleased) {
  Put8(game::kInitFlag + 3, 1);
  Call(game::kFramedWindow, {2});
  const u32 r = kBlocks;
  // Bytes 0x3f8651 and 0x3f8652 do not hold it; byte 0x3f8653 does.
  Put8(game::kModeFlag, 1);
  Put8(game::kShownBefore, 1);
  Frame();
  EXPECT_EQ(GetF32(r + 0x4C), 128.0f);
  EXPECT_EQ(Get8(r + 0x82), 0u);
  ASSERT_EQ(stand_ins_.Calls(game::kSprite).size(), 1u);
  EXPECT_EQ(Args(stand_ins_.Calls(game::kSprite)[0], 3), (std::vector<u64>{1, r + 0x10, 1}));
  EXPECT_EQ(Args(stand_ins_.Calls(game::kOpenSection)[0], 4), (std::vector<u64>{0x47, 0x30000, 5, 1}));
  Put8(0x003F8653, 0);
  Frame();
  EXPECT_EQ(GetF32(r + 0x4C), 80.0f) << "the fade starts in the update that sets the byte";
  Put8(game::kSubFlag, 1);  // too late: the fade goes on
  Call(game::kHideFramed);
  Frame();
  EXPECT_EQ(GetF32(r + 0x4C), 32.0f);
  EXPECT_EQ(stand_ins_.Calls(game::kSprite).size(), 2u) << "hidden: not drawn";
  Call(game::kShowFramed);
  Frame();
  EXPECT_EQ(stand_ins_.Calls(game::kSprite).size(), 3u) << "the frame that finishes the fade still draws";
  EXPECT_EQ(Get32(game::kLabelWord), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 16), 0u);
  ASSERT_EQ(stand_ins_.Calls(game::kFree).size(), 1u);
  EXPECT_EQ(stand_ins_.Calls(game::kFree)[0].Arg(0), r);
  EXPECT_EQ(Get32(r + 0x70), 4u);
  Call(game::kHideFramed);  // no label: nothing is written
  Call(game::kShowFramed);
}

TEST_F(ScreenLabel, ACreateReplacesTheLabelAndTheCounterStops) {
  Call(game::kFramedWindow, {0});
  Put32(kBlocks + 0x70, 9999);
  Put8(game::kInitFlag, 1);
  Frame();
  Frame();
  EXPECT_EQ(Get32(kBlocks + 0x70), 10000u);
  Put32(kBlocks + 0x70, 0xFFFFFFFF);
  Frame();
  EXPECT_EQ(Get32(kBlocks + 0x70), 0xFFFFFFFFu) << "a negative count counts as large";
  Put8(kBlocks + 0x80, 1);
  Put32(kBlocks + 0x4C, 0);
  Call(game::kFramedWindow, {1});
  EXPECT_EQ(stand_ins_.Calls(game::kFree)[0].Arg(0), kBlocks);
  const u32 r = kBlocks + 0x100;
  EXPECT_EQ(Get32(game::kLabelWord), r);
  EXPECT_EQ(GetF32(r + 0x4C), 128.0f);
  EXPECT_EQ(Get8(r + 0x80), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords + 16), game::kLabelUpdate);
  // Slot 4 taken by another object: no label.
  Put32(game::kLabelWord, 0);
  Put32(game::kDrawWords + 16, 0x1FCBD0);
  const size_t allocated = stand_ins_.Calls(game::kAllocate).size();
  Call(game::kFramedWindow, {1});
  EXPECT_EQ(stand_ins_.Calls(game::kAllocate).size(), allocated);
  EXPECT_EQ(Get32(game::kLabelWord), 0u);
  EXPECT_EQ(Get32(game::kUpdateWords - 4), 0u);
}

}  // namespace
}  // namespace zo2zori::testing
