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
#include "lifted/context.h"
#include "lifted/primitives.h"
#include "lifted/slice_helpers.h"
#include "zo2zori/dispatch.h"

namespace {

using namespace lifted::slice;

constexpr u32 kD1Chcr = 0x10009000;
constexpr u32 kDynamicObjectChain = 0x004406F0;
constexpr u32 kFramePadButtons = 0x00440668;
constexpr u32 kMachineCount = 0x00440724;
constexpr u32 kMachines = 0x002BB8F0, kMachineSize = 14560;
constexpr u32 kEndFlagA = 0x0042713B, kEndFlagB = 0x003B8C84;

// GameModeFlags.
constexpr u32 kFadeState = 0x002B68ED, kFadeCounter = 0x002B68EE, kFadeStep = 0x002B68F0,
              kExitRequest = 0x002B68F2, kBandFlag = 0x002B68F3, kTopBand = 0x002B68F4, kBottomBand = 0x002B68F5,
              kModeByteF6 = 0x002B68F6, kResultKind = 0x002B6900, kResultByte01 = 0x002B6901,
              kChoice = 0x002B6903, kSecondChoice = 0x002B6904, kReticleBlock = 0x002B6905,
              kResultBlock = 0x002B6907, kModeByte09 = 0x002B6909, kModeWord = 0x002B6914;

// ViewMatrixSet slots.
constexpr u32 kView0 = 0x002B5A80, kView1 = 0x002B5C00, kView2 = 0x002B5D80;
constexpr u32 kP0View0 = 0x002B5B00, kP0View1 = 0x002B5C80, kP0View2 = 0x002B5E00;
constexpr u32 kP1View0 = 0x002B5B80, kP1View1 = 0x002B5D00, kP1View2 = 0x002B5E80;

constexpr u32 kGsSync = 0x00281C38, kAlphaPreset = 0x001104A0, kTestPreset = 0x00110550, kKickChain = 0x0010E1B0,
              kStagePassA = 0x0012E668, kStagePassB = 0x0012C628, kReticles = 0x00158F50, kFadeSprite = 0x00111D00,
              kBands = 0x00111EB0, kHudReset = 0x00115758, kHudShow = 0x00114C00, kActionReset = 0x001407A8,
              kHalfPreset = 0x00110978, kBlockBack = 0x00126478, kMatrixPass = 0x00111FF0, kSortList = 0x00112250,
              kRenderList = 0x001120F0, kMatrixCopy = 0x0028A7F8;

i32 Counter() { return RS16(kFadeCounter); }
void StepCounter(u32 by) { W16(kFadeCounter, R16(kFadeCounter) + by); }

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
  constexpr u32 kEntry = 0x00130320;
  const bool stage_passes = Lo(c, kA0) != 0;
  Frame frame(c, 240);
  CallSites sites(kEntry + 8);
  auto test_preset = [&](std::initializer_list<u32> args, u32 which) {
    W32(frame.Sp(), which);
    CallArgs(c, sites.Next(), kTestPreset, args);
  };
  WaitVif1(c, kEntry);
  CallArgs(c, sites.Next(), kGsSync, {0, 0});
  CallArgs(c, sites.Next(), kAlphaPreset, {0, 1, 0, 1, 0, 1});
  test_preset({1, 0, 0, 1, 0, 0, 1, 2}, 1);
  CallArgs(c, sites.Next(), kGsSync, {0, 0});
  const u32 kick_site = sites.Next();
  if (R32(kDynamicObjectChain) != 0) CallArgs(c, kick_site, kKickChain, {R32(kDynamicObjectChain)});
  const u32 pass_a_site = sites.Next();
  if (stage_passes) CallFrom(c, pass_a_site, kStagePassA);
  WaitVif1(c, kEntry);
  CallArgs(c, sites.Next(), kGsSync, {0, 0});
  const u32 pass_b_site = sites.Next();
  if (stage_passes) CallFrom(c, pass_b_site, kStagePassB);
  const u32 reticle_site = sites.Next();
  if (RS8(kFadeState) == 0 && RS8(kReticleBlock) == 0 && RS32(kModeWord) != 2) CallFrom(c, reticle_site, kReticles);
  test_preset({1, 2, 255, 1, 0, 0, 1, 1}, 1);
  test_preset({0, 0, 255, 1, 0, 0, 1, 1}, 2);

  const u32 dark_site = sites.Next(), bright_site = sites.Next(), fade_site = sites.Next(), sync_site = sites.Next(),
            hud_reset_site = sites.Next(), action_site = sites.Next(), hud_site = sites.Next();
  auto dark = [&] { CallArgs(c, dark_site, kAlphaPreset, {2, 0, 0, 1, 0x80, 2}); };
  auto bright = [&] { CallArgs(c, bright_site, kAlphaPreset, {0, 2, 0, 1, 0x80, 2}); };
  auto fade = [&](i32 v) {
    const u32 u = static_cast<u32>(v);
    CallArgs(c, fade_site, kFadeSprite, {u, u, u, 0x80});
  };
  auto sync = [&] { CallArgs(c, sync_site, kGsSync, {0, 0}); };
  auto clamp_255 = [] {
    if (Counter() >= 255) W16(kFadeCounter, 255);
  };
  switch (RS8(kFadeState)) {
    case 0:
      W16(kFadeCounter, 0);
      break;
    case 1:
      dark();
      StepCounter(static_cast<u32>(RS8(kFadeStep)));
      clamp_255();
      fade(Counter());
      sync();
      break;
    case 2:
      dark();
      StepCounter(static_cast<u32>(RS8(kFadeStep)));
      if (Counter() >= 255) {
        W16(kFadeCounter, 255);
        W8(kFadeState, 0);
      }
      fade(255 - Counter());
      sync();
      break;
    case 3:
      CallFrom(c, hud_reset_site, kHudReset);
      dark();
      StepCounter(1);
      if (Counter() >= 161) StepCounter(2);
      fade(Counter() < 255 ? Counter() : 255);
      sync();
      if (Counter() >= 512) W8(kExitRequest, R8(kChoice));
      break;
    case 4: {
      dark();
      StepCounter(1);
      if (Counter() >= 401) StepCounter(2);
      const i32 n = Counter();
      fade(n < 500 ? 0 : n < 750 ? n - 500 : 250);
      sync();
      if (Counter() >= 900) {
        const bool two = RS8(kModeByte09) == 1 || R8(kEndFlagA) == 0 || RS16(kEndFlagB) != 0 || RS8(kModeByteF6) == 3;
        W8(kExitRequest, two ? 2 : 4);
      }
      break;
    }
    case 5:
      if (Counter() == 0) {
        for (i32 i = 0; i < RS32(kMachineCount); ++i) {
          const u32 machine = kMachines + kMachineSize * static_cast<u32>(i);
          if (R8(machine + 0x1E) == 0) CallArgs(c, action_site, kActionReset, {machine, 0});
        }
      }
      StepCounter(1);
      if (Counter() >= 601) {
        W16(kFadeCounter, 600);
        CallFrom(c, hud_reset_site, kHudReset);
        W8(kResultByte01, 0);
        CallArgs(c, hud_site, kHudShow, {26});
        const u32 w = R32(kFramePadButtons);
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
          W8(kFadeState, 3);
          W8(kChoice, choice);
          W8(kSecondChoice, second);
          W16(kFadeCounter, 0);
        }
      } else if (Counter() == 300 && RS8(kResultBlock) == 0) {
        if (R8(kResultKind) == 2) {
          CallArgs(c, hud_site, kHudShow, {31});
        } else {
          CallArgs(c, hud_site, kHudShow, {30});
          CallArgs(c, hud_site, kHudShow, {29});
        }
      }
      break;
    case 6:
      bright();
      StepCounter(static_cast<u32>(RS8(kFadeStep)));
      clamp_255();
      fade(Counter());
      sync();
      break;
    default:
      break;
  }
  const u32 band_site = sites.Next();
  if (RS8(kBandFlag) != 0) {
    CallArgs(c, band_site, kBands, {R8(kTopBand), R8(kBottomBand)});
    return;
  }
  Set(c, lifted::kV0, 0);
}

// The split-screen model draw: the left half with player 0's view, then the right half with
// player 1's, and the kept picture blocks back into GS memory.
void F_001308B8(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x001308B8 + 8);
  CallArgs(c, sites.Next(), kHalfPreset, {0});
  CallArgs(c, sites.Next(), kBlockBack, {0});
  CallArgs(c, sites.Next(), kBlockBack, {1});
  CallFrom(c, sites.Next(), kSortList);
  CallFrom(c, sites.Next(), kRenderList);
  CallArgs(c, sites.Next(), kHalfPreset, {1});
  CallArgs(c, sites.Next(), kMatrixCopy, {kView0, kP1View0});
  CallFrom(c, sites.Next(), kMatrixPass);
  CallFrom(c, sites.Next(), kSortList);
  CallFrom(c, sites.Next(), kRenderList);
  CallArgs(c, sites.Next(), kBlockBack, {2});
  CallArgs(c, sites.Next(), kBlockBack, {3});
}

// The split-screen draw-list matrices: the matrix pass with player 0's view, then player 1's
// matrices back (all but the first, which the model draw puts back).
void F_00130940(lifted::Context& c) {
  Frame frame(c, 16);
  CallSites sites(0x00130940 + 8);
  for (const auto& [to, from] : {std::pair{kP1View1, kView1}, std::pair{kP1View2, kView2}, std::pair{kP1View0, kView0},
                                 std::pair{kView2, kP0View2}, std::pair{kView1, kP0View1}, std::pair{kView0, kP0View0}}) {
    CallArgs(c, sites.Next(), kMatrixCopy, {to, from});
  }
  CallFrom(c, sites.Next(), kMatrixPass);
  CallArgs(c, sites.Next(), kMatrixCopy, {kView1, kP1View1});
  CallArgs(c, sites.Next(), kMatrixCopy, {kView2, kP1View2});
}

[[maybe_unused]] constexpr bool kSliceFinished = true;
[[maybe_unused]] constexpr zo2zori::FunctionEntry kSliceRows[] = {
    {0x00130320, F_00130320, nullptr, 1432},
    {0x001308B8, F_001308B8, nullptr, 136},
    {0x00130940, F_00130940, nullptr, 216},
};
