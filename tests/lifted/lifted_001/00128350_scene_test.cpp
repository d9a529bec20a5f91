// Tests of the mission scene render of the slice generated/guest/lifted_001/00128350.cpp: the
// draw sequence with and without the draw flag and the dynamic chain, the reticle conditions and
// the letterbox bands; the scene mode branches as a table of levels, steps, fade colours and
// results worked out from the game's rules; the result display's machine resets, result element
// and endings. Every callee is a stand-in.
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

// Registers the scene render with callees that record their calls and change nothing. Each test
// writes the state globals, calls Run and reads the globals back, so a changed value can come just
// from the render routine itself.
struct Scene {
  GuestTable table;
  StandIns stand_ins;
  Scene() {
    AddGameRow(table, game::kRenderMissionScene);
    table.Register();
    for (u32 a :
         {game::kMatrixPass, game::kSort, game::kSync, game::kAlphaPreset, game::kSetPixelTest, game::kBlockBack,
          game::kKick, game::kStagePassA, game::kShadowPass, game::kRenderList, game::kReticles, game::kFadeSprite,
          game::kHudReset, game::kHudShow, game::kActionReset, game::kMessageStateReset, game::kBands}) {
      stand_ins.Add(a);
    }
  }
  // The draw flag is the routine's single argument here, and the call is made as if from the site
  // that returns to 0x00108B04.
  void Run(u32 draw) {
    Context ctx = NewGuestContext();
    SetArgs(ctx, {draw});
    CallGuestFrom(ctx, game::kRenderMissionScene, 0x00108B04);
  }
  // Collects the first count arguments of the n-th call. The index is not checked, so a caller
  // must know that the call was made.
  std::vector<u64> Args(u32 routine, size_t n, int count) const {
    std::vector<u64> a;
    for (int k = 0; k < count; ++k) a.push_back(stand_ins.Calls(routine)[n].Arg(k));
    return a;
  }
};

// Checks the drawing order in mode 0. A nonzero chain adds the kick, the draw flag adds the stage
// and shadow passes, and the bands flag adds one call between the last pixel test and the last
// upload.
TEST(SceneRender, TheDrawSequenceFollowsTheFlagTheChainAndTheReticleConditions) {
  struct Case {
    u32 draw, chain;
    // Any reticles at all need this byte to be 0; the third case sets it to 1 and loses the call.
    i8 no_reticles;
    // Values 0 and 1 still draw the reticles, while 2 leaves them out.
    u32 reticle_word;
    u8 bands;
    std::vector<u32> calls;
  };
  // These seven calls open the frame in all four cases, whatever the flags.
  const std::vector<u32> head = {game::kMatrixPass,   game::kSort, game::kSync,     game::kAlphaPreset,
                                 game::kSetPixelTest, game::kSync, game::kBlockBack};
  // Puts the fixed opening in front of the part that depends on the flags and the closing part.
  auto seq = [&](std::vector<u32> middle, std::vector<u32> tail) {
    std::vector<u32> v = head;
    v.insert(v.end(), middle.begin(), middle.end());
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, 0x01D00000, 0, 0, 0,
       seq({game::kKick, game::kStagePassA, game::kBlockBack, game::kSync, game::kShadowPass, game::kRenderList,
            game::kBlockBack, game::kReticles}, {game::kSetPixelTest, game::kSetPixelTest, game::kBlockBack})},
      {0, 0x01D00000, 0, 1, 1,
       seq({game::kKick, game::kBlockBack, game::kSync, game::kRenderList, game::kBlockBack, game::kReticles},
           {game::kSetPixelTest, game::kSetPixelTest, game::kBands, game::kBlockBack})},
      {1, 0, 1, 0, 0,
       seq({game::kStagePassA, game::kBlockBack, game::kSync, game::kShadowPass, game::kRenderList, game::kBlockBack},
           {game::kSetPixelTest, game::kSetPixelTest, game::kBlockBack})},
      {0, 0, 0, 2, 0,
       seq({game::kBlockBack, game::kSync, game::kRenderList, game::kBlockBack},
           {game::kSetPixelTest, game::kSetPixelTest, game::kBlockBack})},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "draw " << k.draw << ", chain " << k.chain << ", reticle word "
                                    << k.reticle_word);
    Scene s;
    Put32(game::kDynamicHead, k.chain);
    Put8(game::kReticleBlock, static_cast<u8>(k.no_reticles));
    Put32(game::kViewMode, k.reticle_word);
    Put8(game::kBandFlag, k.bands);
    Put8(game::kTopBand, 24);
    // A value above 127 shows that the band heights are read as unsigned bytes; read as signed,
    // 200 would arrive as -56.
    Put8(game::kBottomBand, 200);
    // The fade state is not written in this test, so the run relies on it starting at 0. The 77 is
    // there to be cleared.
    Put16(game::kFadeValue, 77);
    s.Run(k.draw);
    ASSERT_EQ(s.stand_ins.Order(), k.calls);
    EXPECT_EQ(Get16(game::kFadeValue), 0u) << "mode 0 clears the level";
    std::vector<u64> uploads;
    for (const RecordedCall& u : s.stand_ins.Calls(game::kBlockBack)) uploads.push_back(u.Arg(0));
    // The four uploads must be numbered in order even when the passes between them are left out.
    EXPECT_EQ(uploads, (std::vector<u64>{0, 1, 2, 3}));
    EXPECT_EQ(s.Args(game::kAlphaPreset, 0, 6), (std::vector<u64>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(s.Args(game::kSetPixelTest, 0, 8), (std::vector<u64>{1, 0, 0, 1, 0, 0, 1, 2}));
    EXPECT_EQ(s.stand_ins.Calls(game::kSetPixelTest)[0].Word(0), 1u);
    EXPECT_EQ(s.Args(game::kSetPixelTest, 1, 8), (std::vector<u64>{1, 2, 255, 1, 0, 0, 1, 1}));
    // The first pixel test belongs to the opening and the next two to the closing part, which
    // holds them at indexes 1 and 2 in every case.
    EXPECT_EQ(s.stand_ins.Calls(game::kSetPixelTest)[1].Word(0), 1u);
    EXPECT_EQ(s.Args(game::kSetPixelTest, 2, 8), (std::vector<u64>{0, 0, 255, 1, 0, 0, 1, 1}));
    EXPECT_EQ(s.stand_ins.Calls(game::kSetPixelTest)[2].Word(0), 2u);
    if (k.chain != 0) { EXPECT_EQ(s.stand_ins.Calls(game::kKick)[0].Arg(0), k.chain); }
    if (k.bands != 0) { EXPECT_EQ(s.Args(game::kBands, 0, 2), (std::vector<u64>{24, 200})); }
    // The return address fixes the call site as well as the order.
    if (k.draw != 0) { EXPECT_EQ(s.stand_ins.Calls(game::kShadowPass)[0].Ra(), 0x0012B730u); }
    if (!s.stand_ins.Calls(game::kReticles).empty()) {
      // The argument is 1 with the draw flag set and with it clear.
      EXPECT_EQ(s.Args(game::kReticles, 0, 1), (std::vector<u64>{1}));
    }
  }
}

// Runs one frame in each fade mode. Modes 1 and 6 add the step and cap at 255 (250 + 10 gives
// 255). Mode 2 does the same but draws 255 minus the level, so 105 draws 150. Mode 3 draws the
// level capped at 255, and mode 4 draws the level less 500, not below 0, so 603 draws 103. Modes 7
// and -1 change nothing.
TEST(SceneRender, TheFadeModesStepTheLevelAndDrawTheirColour) {
  struct Case {
    i8 mode;
    u16 level;
    // A signed byte: -20 takes level 10 to -10, stored as 0xFFF6, since there is no lower cap.
    // Modes 3 and 4 advance even with a step of 0, by 1 at 159 and 399 and by 3 at 160 and 499.
    i8 step;
    u16 want_level;
    // Mode 2 falls back to mode 0 on reaching 255. The level still reads 255 after that frame,
    // because clearing it belongs to a frame run in mode 0.
    i8 want_mode;
    std::vector<u64> alpha;  // a0, a1 of the mode's ALPHA preset; empty: none
    // The marker lies outside the colours used, which run from -10 to 255.
    i64 colour;              // -1000: no overlay
    // Modes 1, 2 and 6 share one overlay call site, while modes 3 and 4 each have their own.
    u32 overlay_ra;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {1, 250, 10, 255, 1, {2, 0}, 255, 0x12BCB8},
      {1, 300, 0, 255, 1, {2, 0}, 255, 0x12BCB8},
      {6, 10, 5, 15, 6, {0, 2}, 15, 0x12BCB8},
      {1, 10, -20, 0xFFF6, 1, {2, 0}, -10, 0x12BCB8},
      {2, 250, 10, 255, 0, {2, 0}, 0, 0x12BCB8},
      {2, 100, 5, 105, 2, {2, 0}, 150, 0x12BCB8},
      {3, 159, 0, 160, 3, {2, 0}, 160, 0x12B8BC},
      {3, 160, 0, 163, 3, {2, 0}, 163, 0x12B8BC},
      {3, 254, 0, 257, 3, {2, 0}, 255, 0x12B8BC},
      {4, 499, 0, 502, 4, {2, 0}, 2, 0x12B960},
      {4, 399, 0, 400, 4, {2, 0}, 0, 0x12B960},
      {4, 600, 0, 603, 4, {2, 0}, 103, 0x12B960},
      {4, 747, 0, 750, 4, {2, 0}, 250, 0x12B960},
      {7, 1234, 0, 1234, 7, {}, -1000, 0},
      {-1, 1234, 0, 1234, -1, {}, -1000, 0},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(k.mode) << ", level " << k.level << ", step " << int(k.step));
    Scene s;
    Put8(game::kFadeState, static_cast<u8>(k.mode));
    Put16(game::kFadeValue, k.level);
    Put8(game::kFadeStep, static_cast<u8>(k.step));
    // The levels here stay below the end levels of modes 3 and 4, so the marker must survive.
    Put8(game::kLeaveFlag, 0x5A);
    s.Run(1);
    EXPECT_EQ(Get16(game::kFadeValue), k.want_level);
    EXPECT_EQ(static_cast<i8>(Get8(game::kFadeState)), k.want_mode);
    EXPECT_EQ(Get8(game::kLeaveFlag), 0x5A);
    EXPECT_TRUE(s.stand_ins.Calls(game::kReticles).empty()) << "reticles only in mode 0";
    const auto& alphas = s.stand_ins.Calls(game::kAlphaPreset);
    // The first preset belongs to the frame's opening; a second appears when the mode draws an
    // overlay, which is why index 1 is read below.
    ASSERT_EQ(alphas.size(), k.alpha.empty() ? 1u : 2u);
    if (!k.alpha.empty()) {
      EXPECT_EQ(s.Args(game::kAlphaPreset, 1, 6), (std::vector<u64>{k.alpha[0], k.alpha[1], 0, 1, 128, 2}));
    }
    const auto& overlays = s.stand_ins.Calls(game::kFadeSprite);
    if (k.colour == -1000) {
      EXPECT_TRUE(overlays.empty());
    } else {
      ASSERT_EQ(overlays.size(), 1u);
      // The cast keeps the sign extension, so -10 is compared as the full 64-bit register value.
      const u64 c = static_cast<u64>(k.colour);
      EXPECT_EQ(s.Args(game::kFadeSprite, 0, 4), (std::vector<u64>{c, c, c, 128}));
      EXPECT_EQ(overlays[0].Ra(), k.overlay_ra);
      // The last sync of the frame returns 12 bytes after the overlay call, which ties it to that
      // same overlay.
      EXPECT_EQ(s.stand_ins.Calls(game::kSync).back().Ra(), k.overlay_ra + 12);
    }
    // Mode 3 resets the HUD on each of its tested frames, at levels 159, 160 and 254 alike.
    EXPECT_EQ(s.stand_ins.Calls(game::kHudReset).size(), k.mode == 3 ? 1u : 0u);
  }
}

// Checks the exact frame on which a fade hands over its result. Mode 3 does so at 512, so 508 + 3
// = 511 writes nothing and 509 + 3 does. Mode 4 does so at 900, reached from 897 but not from 896.
TEST(SceneRender, TheClosingAndDelayedFadesWriteTheSceneResultAtTheirEndLevels) {
  struct Case {
    i8 mode;
    u16 level;
    // Mode 3 copies this code into the result. Mode 4 chooses 2 or 4 from the fields below, and
    // the code is 0 in its cases.
    u8 code;
    i8 b909;
    u8 b42713b;
    i16 w3b8c84;
    // Result 4 comes from the last row, where the four fields are 0, 1, 0 and 2. With 3 here and
    // the other three unchanged the result is 2.
    i8 b8f6;
    u8 want_result;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {3, 508, 6, 0, 0, 0, 0, 0x5A},  // 511: not yet
      {3, 509, 6, 0, 0, 0, 0, 6},     // 512
      {4, 896, 0, 0, 1, 0, 0, 0x5A},  // 899
      {4, 897, 0, 1, 1, 0, 0, 2},
      {4, 897, 0, 0, 0, 0, 0, 2},
      {4, 897, 0, 0, 1, -1, 0, 2},
      {4, 897, 0, 0, 1, 0, 3, 2},
      {4, 897, 0, 0, 1, 0, 2, 4},
  };
  // clang-format on
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(k.mode) << ", level " << k.level);
    Scene s;
    Put8(game::kFadeState, static_cast<u8>(k.mode));
    Put16(game::kFadeValue, k.level);
    // The marker 0x5A is none of the results, so it shows that nothing was written yet.
    Put8(game::kLeaveFlag, 0x5A);
    Put8(game::kResultCode, k.code);
    Put8(game::kModeByte09, static_cast<u8>(k.b909));
    Put8(game::kEndFlagA, k.b42713b);
    Put16(game::kListAll, static_cast<u16>(k.w3b8c84));
    Put8(game::kOutcome, static_cast<u8>(k.b8f6));
    s.Run(1);
    EXPECT_EQ(Get8(game::kLeaveFlag), k.want_result);
  }
}

// Runs one frame of mode 5, which counts its level up by one. The result element appears on
// reaching 150, or 300 in versus; ending is possible from 300, or 600 in versus. An ending sets
// the level to 0 and the fade mode to 3, so the closing fade takes over from there.
TEST(SceneRender, TheResultDisplayResetsMachinesShowsItsElementAndEnds) {
  struct Case {
    const char* what;
    i8 g;
    u16 level;
    // Compared with viewed below: equal values show element 30, different ones 29, and 2 shows 31.
    // Versus shows 30 and then 29.
    u8 w;         // 0x2b6900
    u32 viewed;   // 0x440728
    // At the end time, b8f8 set to 1 ends the display without waiting for a button, and b907 then
    // decides between codes 1 and 3. With b90b set, the 0x4000 press gives code 8 and resets the
    // messages.
    i8 b907, b8f8, b90b;
    // Bit 0x0001 alone gives code 1 with flag 1. With 0x4000 also held, 0x4001 gives flag 0, so
    // 0x4000 is looked at first. In mode 0 the display ends on 0x2000 and ignores 0x0001.
    u32 pad;
    std::vector<u64> shown;  // HUD elements shown
    // While the display waits for a button the level stays at 300 and does not count on, so the
    // same check is repeated on the next frame.
    u16 want_level;
    i8 want_mode;
    u8 want_code, want_flag;
    size_t hud_resets, message_resets;
  };
  const std::vector<Case> cases = {
      {"show time, own win", 1, 149, 1, 1, 0, 0, 0, 0, {30}, 150, 5, 0xAA, 0xBB, 0, 0},
      {"show time, other win", 2, 149, 0, 1, 0, 0, 0, 0, {29}, 150, 5, 0xAA, 0xBB, 0, 0},
      {"show time, draw", 1, 149, 2, 0, 0, 0, 0, 0, {31}, 150, 5, 0xAA, 0xBB, 0, 0},
      {"show time, versus", 3, 299, 1, 0, 0, 0, 0, 0, {30, 29}, 300, 5, 0xAA, 0xBB, 0, 0},
      {"versus show time only at 300", 3, 149, 1, 0, 0, 0, 0, 0, {}, 150, 5, 0xAA, 0xBB, 0, 0},
      {"end time, mode 0, button", 0, 300, 0, 0, 0, 0, 0, 0x2000, {}, 0, 3, 3, 0, 0, 0},
      {"end time, mode 0, no button", 0, 300, 0, 0, 0, 0, 0, 0x0001, {}, 300, 5, 0xAA, 0xBB, 0, 0},
      {"end time, waiting", 1, 300, 0, 0, 0, 0, 0, 0, {26}, 300, 5, 0xAA, 0xBB, 1, 0},
      {"end time, circle", 1, 300, 0, 0, 0, 0, 0, 0x0001, {26}, 0, 3, 1, 1, 1, 0},
      {"end time, cross first", 1, 300, 0, 0, 0, 0, 0, 0x4001, {26}, 0, 3, 1, 0, 1, 0},
      {"end time, code 8", 1, 300, 0, 0, 0, 0, 1, 0x4000, {}, 0, 3, 8, 0, 1, 1},
      {"end at once", 2, 300, 0, 0, 0, 1, 0, 0x4000, {}, 0, 3, 1, 1, 1, 0},
      {"end at once, other code", 2, 300, 0, 0, 1, 1, 0, 0, {}, 0, 3, 3, 0, 1, 0},
      {"versus end time", 3, 600, 0, 0, 0, 0, 0, 0x2000, {26}, 0, 3, 3, 0, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    Put8(game::kFadeState, 5);
    Put16(game::kFadeValue, k.level);
    Put8(game::kGameMode, static_cast<u8>(k.g));
    Put8(game::kMatchResult, k.w);
    Put32(game::kCurrentPlayer, k.viewed);
    Put8(game::kEndMarker, static_cast<u8>(k.b907));
    Put8(game::kMode2Flag, static_cast<u8>(k.b8f8));
    Put8(0x002B690B, static_cast<u8>(k.b90b));
    Put32(game::kCombined, k.pad);
    // The markers 0xAA and 0xBB must still be there whenever the display goes on.
    Put8(game::kResultCode, 0xAA);
    Put8(game::kReplayByte, 0xBB);
    Put8(game::kHudHide, 0x77);
    s.Run(1);
    std::vector<u64> shown;
    for (const RecordedCall& c : s.stand_ins.Calls(game::kHudShow)) shown.push_back(c.Arg(0));
    EXPECT_EQ(shown, k.shown);
    EXPECT_EQ(Get16(game::kFadeValue), k.want_level);
    EXPECT_EQ(static_cast<i8>(Get8(game::kFadeState)), k.want_mode);
    EXPECT_EQ(Get8(game::kResultCode), k.want_code);
    EXPECT_EQ(Get8(game::kReplayByte), k.want_flag);
    EXPECT_EQ(s.stand_ins.Calls(game::kHudReset).size(), k.hud_resets);
    EXPECT_EQ(s.stand_ins.Calls(game::kMessageStateReset).size(), k.message_resets);
    // Showing element 26 also clears the hide byte, which started at 0x77.
    if (std::find(k.shown.begin(), k.shown.end(), 26u) != k.shown.end()) { EXPECT_EQ(Get8(game::kHudHide), 0u); }
  }
}

// Level 0 marks the first frame. The frame leaves the level at 1, so the reset condition does not
// hold again on the next one.
TEST(SceneRender, TheResultDisplayResetsTheIdleMachinesOnItsFirstFrame) {
  Scene s;
  Put8(game::kFadeState, 5);
  Put16(game::kFadeValue, 0);
  Put32(game::kMachineCount, 3);
  // A zero at offset 30 marks a machine as idle. The busy one sits between two idle ones, so the
  // loop must skip it and still go on to the third.
  Put8(game::kMachine0 + 30, 0);
  Put8(game::kMachine0 + 14560 + 30, 1);
  Put8(game::kMachine0 + 2 * 14560 + 30, 0);
  // The draw flag is 0 here, so the reset does not depend on drawing.
  s.Run(0);
  const auto& resets = s.stand_ins.Calls(game::kActionReset);
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(s.Args(game::kActionReset, 0, 2), (std::vector<u64>{0x002BB8F0, 0}));
  // The third machine starts at 0x002BB8F0 + 29120 = 0x002C2AB0; the skipped one must not shift
  // this address.
  EXPECT_EQ(s.Args(game::kActionReset, 1, 2), (std::vector<u64>{0x002BB8F0 + 2 * 14560, 0}));
  EXPECT_EQ(resets[0].Ra(), 0x0012BA20u);
  EXPECT_EQ(Get16(game::kFadeValue), 1u);
}

}  // namespace
