// The versus (split-screen) mode's scene finish (guest 0x130320-0x130940), translated: the scene
// render called after each screen half's 3D build, with its register presets, the dynamic-object
// chain kick, the reticles, the fade and result-screen state machine and the letterbox bands; the
// split-screen model draw; and the draw-list matrix pass run with player 0's view.
//
// How these functions are written:
//  - What the routines keep across a call (the stage-pass flag, the machine index) is a host local.
//    The game-mode bytes, the fade counter and the other words are read again from guest memory
//    after every call.
//  - The scene render opens its 240-byte frame; the word at its base is the ninth argument of the
//    pixel-test preset, stored before each of those calls.
//  - No other loop (the machines of the result wait) charges.
//  - The fade counter is stepped as a 16-bit value read unsigned and compared and drawn as a
//    signed 16-bit value, as the game does.
#include "generated/accessors.h"
#include "generated/guest/names.h"
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kD1Chcr = 0x10009000;
constexpr u32 kMachineSize = 14560;

// ViewMatrixSet slots.
constexpr u32 kP1View0 = 0x002B5B80, kP1View1 = 0x002B5D00, kP1View2 = 0x002B5E80;

i32 Counter() { return RS16(game::kFadeValue); }
void StepCounter(u32 by) { W16(game::kFadeValue, R16(game::kFadeValue) + by); }

void WaitVif1(Context& c, u32 entry) {
  for (bool first = true;; first = false) {
    if (!first) lifted::LoopHead(c, entry);
    if ((R32(kD1Chcr) & 0x100) == 0) return;
  }
}

}  // namespace

// The versus scene render: a0 = stage-pass flag; v0 = 0 without bands, else what the band
// routine left.
void F_00130320(lifted::Context& c) {
  const bool stage_passes = Lo(c, kA0) != 0;
  Frame frame(c, 240);
  CallSites sites(game::kVersusSceneRender + 8);
  auto test_preset = [&](u32 site, std::initializer_list<u32> args, u32 which) {
    W32(frame.Sp(), which);
    CallArgs(c, site, game::kSetPixelTest, args);
  };
  WaitVif1(c, game::kVersusSceneRender);
  CallArgs(c, sites.Next(), game::kSync, {0, 0});
  CallArgs(c, sites.Next(), game::kAlphaPreset, {0, 1, 0, 1, 0, 1});
  test_preset(sites.Next(), {1, 0, 0, 1, 0, 0, 1, 2}, 1);
  CallArgs(c, sites.Next(), game::kSync, {0, 0});
  const u32 kick_site = sites.Next();
  if (R32(game::kDynamicHead) != 0) CallArgs(c, kick_site, game::kKick, {R32(game::kDynamicHead)});
  const u32 pass_a_site = sites.Next();
  if (stage_passes) CallFrom(c, pass_a_site, game::kStagePassA);
  WaitVif1(c, game::kVersusSceneRender);
  CallArgs(c, sites.Next(), game::kSync, {0, 0});
  const u32 pass_b_site = sites.Next();
  if (stage_passes) CallFrom(c, pass_b_site, game::kShadowPass);
  const u32 reticle_site = sites.Next();
  if (RS8(game::kFadeState) == 0 && RS8(game::kReticleBlock) == 0 && RS32(game::kViewMode) != 2)
    CallFrom(c, reticle_site, game::kReticles);
  test_preset(sites.Next(), {1, 2, 255, 1, 0, 0, 1, 1}, 1);
  test_preset(sites.Next(), {0, 0, 255, 1, 0, 0, 1, 1}, 2);

  const u32 dark_site = sites.Next(), bright_site = sites.Next(), fade_site = sites.Next(), sync_site = sites.Next(),
            hud_reset_site = sites.Next(), action_site = sites.Next(), hud_site = sites.Next(),
            show31_site = sites.Next(), show30_site = sites.Next(), show29_site = sites.Next();
  // Each of these is one call the fade cases share, at one site whichever case makes it.
  auto dark = [&] { CallArgs(c, dark_site, game::kAlphaPreset, {2, 0, 0, 1, 0x80, 2}); };
  auto bright = [&] { CallArgs(c, bright_site, game::kAlphaPreset, {0, 2, 0, 1, 0x80, 2}); };
  auto fade = [&](i32 v) {
    const u32 u = static_cast<u32>(v);
    CallArgs(c, fade_site, game::kFadeSprite, {u, u, u, 0x80});
  };
  auto sync = [&] { CallArgs(c, sync_site, game::kSync, {0, 0}); };
  auto clamp_255 = [] {
    if (Counter() >= 255) W16(game::kFadeValue, 255);
  };
  switch (RS8(game::kFadeState)) {
    case 0:
      W16(game::kFadeValue, 0);
      break;
    case 1:
      dark();
      StepCounter(static_cast<u32>(RS8(game::kFadeStep)));
      clamp_255();
      fade(Counter());
      sync();
      break;
    case 2:
      dark();
      StepCounter(static_cast<u32>(RS8(game::kFadeStep)));
      if (Counter() >= 255) {
        W16(game::kFadeValue, 255);
        W8(game::kFadeState, 0);
      }
      fade(255 - Counter());
      sync();
      break;
    case 3:
      CallFrom(c, hud_reset_site, game::kHudReset);
      dark();
      StepCounter(1);
      if (Counter() >= 161) StepCounter(2);
      fade(Counter() < 255 ? Counter() : 255);
      sync();
      if (Counter() >= 512) W8(game::kLeaveFlag, R8(game::kResultCode));
      break;
    case 4: {
      dark();
      StepCounter(1);
      if (Counter() >= 401) StepCounter(2);
      const i32 n = Counter();
      fade(n < 500 ? 0 : n < 750 ? n - 500 : 250);
      sync();
      if (Counter() >= 900) {
        const bool two = RS8(game::kModeByte09) == 1 || R8(game::kEndFlagA) == 0 || RS16(game::kListAll) != 0 ||
                         RS8(game::kOutcome) == 3;
        W8(game::kLeaveFlag, two ? 2 : 4);
      }
      break;
    }
    case 5:
      if (Counter() == 0) {
        for (i32 i = 0; i < RS32(game::kMachineCount); ++i) {
          const u32 machine = game::kMachine0 + kMachineSize * static_cast<u32>(i);
          if (R8(machine + 0x1E) == 0) CallArgs(c, action_site, game::kActionReset, {machine, 0});
        }
      }
      StepCounter(1);
      if (Counter() >= 601) {
        W16(game::kFadeValue, 600);
        CallFrom(c, hud_reset_site, game::kHudReset);
        W8(game::kHudHide, 0);
        CallArgs(c, hud_site, game::kHudShow, {26});
        const u32 w = R32(game::kCombined);
        u32 choice = 0, second = 0;
        if ((w & 0x4000) != 0) {
          choice = 1;
        } else if ((w & 0x2000) != 0) {
          choice = 3;
        } else if ((w & 0x0001) != 0) {
          choice = 1;
          second = 1;
        }
        if (choice != 0) {
          W8(game::kFadeState, 3);
          W8(game::kResultCode, choice);
          W8(game::kReplayByte, second);
          W16(game::kFadeValue, 0);
        }
      } else if (Counter() == 300 && RS8(game::kEndMarker) == 0) {
        if (R8(game::kMatchResult) == 2) {
          CallArgs(c, show31_site, game::kHudShow, {31});
        } else {
          CallArgs(c, show30_site, game::kHudShow, {30});
          CallArgs(c, show29_site, game::kHudShow, {29});
        }
      }
      break;
    case 6:
      bright();
      StepCounter(static_cast<u32>(RS8(game::kFadeStep)));
      clamp_255();
      fade(Counter());
      sync();
      break;
    default:
      break;
  }
  const u32 band_site = sites.Next();
  if (RS8(game::kBandFlag) != 0) {
    CallArgs(c, band_site, game::kBands, {R8(game::kTopBand), R8(game::kBottomBand)});
    return;
  }
  Set(c, lifted::kV0, 0);
}

// The split-screen model draw: the left half with player 0's view, then the right half with
// player 1's, and the kept picture blocks back into GS memory.
void F_001308B8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x001308B8 + 8);
  CallArgs(c, sites.Next(), game::kHalfPreset, {0});
  CallArgs(c, sites.Next(), game::kBlockBack, {0});
  CallArgs(c, sites.Next(), game::kBlockBack, {1});
  CallFrom(c, sites.Next(), game::kSort);
  CallFrom(c, sites.Next(), game::kRenderList);
  CallArgs(c, sites.Next(), game::kHalfPreset, {1});
  CallArgs(c, sites.Next(), game::kMatrixCopy, {game::kInverseView, kP1View0});
  CallFrom(c, sites.Next(), game::kMatrixPass);
  CallFrom(c, sites.Next(), game::kSort);
  CallFrom(c, sites.Next(), game::kRenderList);
  CallArgs(c, sites.Next(), game::kBlockBack, {2});
  CallArgs(c, sites.Next(), game::kBlockBack, {3});
}

// The split-screen draw-list matrices: the matrix pass with player 0's view, then player 1's
// matrices back (all but the first, which the model draw puts back).
void F_00130940(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00130940 + 8);
  for (const auto& [to, from] :
       {std::pair{kP1View1, game::kViewProjectionMatrix}, std::pair{kP1View2, game::kFrameWorldToScreen},
        std::pair{kP1View0, game::kInverseView}, std::pair{game::kFrameWorldToScreen, game::kP0View2},
        std::pair{game::kViewProjectionMatrix, game::kP0View1}, std::pair{game::kInverseView, game::kP0View0}}) {
    CallArgs(c, sites.At(0), game::kMatrixCopy, {to, from});
  }
  CallFrom(c, sites.At(1), game::kMatrixPass);
  CallArgs(c, sites.At(2), game::kMatrixCopy, {game::kViewProjectionMatrix, kP1View1});
  CallArgs(c, sites.At(3), game::kMatrixCopy, {game::kFrameWorldToScreen, kP1View2});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00130320, F_00130320, nullptr, 1432},
    {0x001308B8, F_001308B8, nullptr, 136},
    {0x00130940, F_00130940, nullptr, 216},
};
