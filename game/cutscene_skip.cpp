// The cutscene skip's thirteen overrides, the cutscene test and the dialogue stop (see
// cutscene_skip.h).
#include "game/cutscene_skip.h"

#include "game/guest_calls.h"
#include "game/high_fps.h"
#include "game/widescreen.h"
#include "host/base/reset.h"
#include "host/kernel/threads.h"
#include "host/window/pc_menu.h"
#include "host/window/window.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace kv2 {

namespace {

namespace g = guest;

// The game's mode bytes (GameModeFlags) and the dialogue's voice word.
constexpr u32 kSceneFlag = 0x2b68ec;  // nonzero in a scripted scene
constexpr u32 kFadeKind = 0x2b68ed;   // 3, 4 and 5 are never a cutscene
constexpr u32 kFadeLevel = 0x2b68ee;  // u16, at most 255
constexpr u32 kFadeStep = 0x2b68f0;   // s8, added per frame
constexpr u32 kModeByte2 = 0x2b68f2;
constexpr u32 kModeByte6 = 0x2b68f6;
constexpr u32 kPlayMode = 0x2b6902;
constexpr u32 kSceneByte = 0x3c3160;
constexpr u32 kDialogueVoice = 0x3e8d8c;  // s32: the playing dialogue voice's slot + 1
constexpr u32 kTerrainChain = 19844;      // gp offset of the terrain build's chain word

constexpr u32 kStartButton = 0x0008;
constexpr u32 kMaxSkipFrames = 12000;
constexpr u32 kNoVoice = 82;  // what the voice routine answers when it starts none

// Return addresses in the mission frame loop.
constexpr u32 kSwapCall = 0x108458;
constexpr u32 kGsSetupCall = 0x108480;
constexpr u32 kTerrainBuildCall = 0x108494;
constexpr u32 kPadPollCall = 0x1084dc;
constexpr u32 kPauseCheckCall = 0x10883c;
constexpr u32 kSoundTickCall = 0x108acc;
constexpr u32 kMusicPollCall = 0x108ad4;
constexpr u32 kSceneRenderCall = 0x108b04;
constexpr u32 kHudRenderCall = 0x108b6c;
constexpr u32 kMessageRenderCall = 0x108ba8;

bool g_skip_requested = false;
bool g_skipping = false;
u32 g_skip_frames = 0;
bool g_suppress_start = false;

u32 Lo(const lifted::Context& ctx, unsigned reg) { return static_cast<u32>(ctx.gpr[reg]); }
u32 Ra(const lifted::Context& ctx) { return Lo(ctx, lifted::kRa); }
u32 Read(u32 address, u32 width) { return static_cast<u32>(zo2zori::GuestMemory().Read(address, width)); }
void Write(u32 address, u32 value, u32 width) { zo2zori::GuestMemory().Write(address, value, width); }

bool IsCutsceneActive(zo2zori::Memory& memory) {
  if (memory.Read(kPlayMode, 1) != 0) return false;
  if (memory.Read(kModeByte2, 1) != 0) return false;
  if (memory.Read(kModeByte6, 1) != 0) return false;
  const u64 kind = memory.Read(kFadeKind, 1);
  if (kind == 3 || kind == 4 || kind == 5) return false;
  if (memory.Read(kSceneFlag, 1) == 0) return false;
  return memory.Read(kSceneByte, 1) == 0;
}

bool CutsceneActive() { return IsCutsceneActive(zo2zori::GuestMemory()); }

// The dialogue voice stopped at once and the dialogue box reset, each on a copy of the caller's
// context.
void StopActiveDialogueMessage(lifted::Context& ctx) {
  const i32 voice = static_cast<i32>(Read(kDialogueVoice, 4));
  if (voice > 0) {
    lifted::Context copy = ctx;
    copy.gpr[lifted::kA0] = static_cast<u64>(voice - 1);
    copy.gpr[lifted::kA1] = 0;
    g::F_00198708(copy);
  }
  lifted::Context copy = ctx;
  g::F_00199AA8(copy);
}

bool SkippingOrBetween() { return g_skipping || HighFpsShouldSkipStep(); }

// ---- the frame boundary ----

void VsyncSwapOverride(lifted::Context& ctx) {
  if (Ra(ctx) != kSwapCall) {
    HighFpsOnVsyncSwap(ctx, false, false);
    g_skip_requested = false;
    g_skipping = false;
    g_suppress_start = false;
    g_skip_frames = 0;
    WidescreenOnFrame();
    g::F_0010A8B8(ctx);
    return;
  }
  if (g_skip_requested) {
    g_skip_requested = false;
    if (CutsceneActive()) {
      HighFpsOnCutsceneSkipStart();
      g_skipping = true;
      g_skip_frames = 0;
    }
  }
  if (g_skipping) {
    if (CutsceneActive() && g_skip_frames < kMaxSkipFrames && (zo2zori::StopRequested()->load() & 1) == 0 &&
        !zo2zori::WindowClosed()) {
      ++g_skip_frames;
      return;
    }
    g_skipping = false;
    g_skip_frames = 0;
  }
  HighFpsOnVsyncSwap(ctx, true, false);
  WidescreenOnFrame();
  g::F_0010A8B8(ctx);
  HighFpsAfterVsyncSwap(ctx, true, false);
}

// ---- the mission loop's routines ----

void GsSetupOverride(lifted::Context& ctx) {
  if (Ra(ctx) == kGsSetupCall && g_skipping) return;
  g::F_001102F8(ctx);
}

void TerrainBuildOverride(lifted::Context& ctx) {
  if (Ra(ctx) == kTerrainBuildCall && g_skipping) {
    Write(Lo(ctx, lifted::kGp) - kTerrainChain, 0, 4);
    return;
  }
  g::F_0012CA78(ctx);
}

void PadUpdateOverride(lifted::Context& ctx) {
  if (Ra(ctx) == kPadPollCall && SkippingOrBetween()) return;
  g::F_00277438(ctx);
}

// Start in both pad words during a cutscene requests a skip; Start stays hidden from the pause
// check until the player lets go of it.
void PauseCheckOverride(lifted::Context& ctx) {
  if (Ra(ctx) != kPauseCheckCall) {
    g::F_00108C88(ctx);
    return;
  }
  if (SkippingOrBetween()) {
    ctx.gpr[lifted::kV0] = 0;
    return;
  }
  const u32 held_at = Lo(ctx, lifted::kA0);
  const u32 held = Read(held_at, 4);
  const u32 other = Read(Lo(ctx, lifted::kA1), 4);
  bool masked = false;
  if (!g_skip_requested && !zo2zori::PcMenuOpen() && CutsceneActive() && (held & kStartButton) != 0 &&
      (other & kStartButton) != 0) {
    StopActiveDialogueMessage(ctx);
    g_skip_requested = true;
    g_suppress_start = true;
    masked = true;
  } else if (g_suppress_start) {
    if ((held & kStartButton) != 0) {
      masked = true;
    } else {
      g_suppress_start = false;
    }
  }
  if (!masked) {
    g::F_00108C88(ctx);
    return;
  }
  Write(held_at, held & ~kStartButton, 4);
  g::F_00108C88(ctx);
  Write(held_at, held, 4);
}

void SoundTickOverride(lifted::Context& ctx) {
  if (Ra(ctx) == kSoundTickCall && SkippingOrBetween()) return;
  g::F_00196F38(ctx);
}

void BgmPollOverride(lifted::Context& ctx) {
  if (Ra(ctx) == kMusicPollCall && SkippingOrBetween()) return;
  g::F_00197748(ctx);
}

// While skipping the fades go on one step a frame with the scene not drawn.
void SceneRenderOverride(lifted::Context& ctx) {
  if (Ra(ctx) != kSceneRenderCall) {
    g::F_0012B600(ctx);
    return;
  }
  if (!g_skipping) {
    if (!HighFpsOnSceneRender(ctx)) g::F_0012B600(ctx);
    return;
  }
  const u32 kind = Read(kFadeKind, 1);
  if (kind == 0) {
    Write(kFadeLevel, 0, 2);
    return;
  }
  if (kind != 1 && kind != 2 && kind != 6) {
    g::F_0012B600(ctx);
    return;
  }
  i32 level = static_cast<i16>(Read(kFadeLevel, 2) + static_cast<u32>(static_cast<i8>(Read(kFadeStep, 1))));
  if (level > 254) {
    if (kind == 1) Write(kFadeKind, 0, 1);
    level = 255;
  }
  Write(kFadeLevel, static_cast<u32>(level), 2);
}

void HudRenderOverride(lifted::Context& ctx) {
  if (Ra(ctx) != kHudRenderCall) {
    g::F_00115078(ctx);
    return;
  }
  if (g_skipping) return;
  if (!HighFpsOnHudRender(ctx)) g::F_00115078(ctx);
}

void MsgRenderOverride(lifted::Context& ctx) {
  if (Ra(ctx) != kMessageRenderCall) {
    g::F_00199AF8(ctx);
    return;
  }
  if (g_skipping) return;
  if (!HighFpsOnMsgRender(ctx)) g::F_00199AF8(ctx);
}

// ---- every caller ----

void QueueDialogMsgOverride(lifted::Context& ctx) {
  if (g_skipping || g_skip_requested) return;
  g::F_00199780(ctx);
}

void AllocSfxVoiceOverride(lifted::Context& ctx) {
  if (g_skipping) {
    ctx.gpr[lifted::kV0] = kNoVoice;
    return;
  }
  g::F_00197EF8(ctx);
}

// The script's music fade-out keeps its timing while skipping, without a volume command a frame:
// the 60th call stops the music and ends the operation.
void OpBgmFadeOutOverride(lifted::Context& ctx) {
  if (!g_skipping) {
    g::F_001AB248(ctx);
    return;
  }
  const u32 op = Lo(ctx, lifted::kA0);
  if (Read(op + 0x84, 4) == 0) {
    Write(op + 0x84, 1, 4);
    Write(op + 0x8c, 0, 4);
  }
  const i32 calls = static_cast<i32>(Read(op + 0x8c, 4));
  Write(op + 0x8c, static_cast<u32>(calls + 1), 4);
  if (calls < 59) return;
  lifted::Context copy = ctx;
  g::F_001978D0(copy);
  Write(op, 0, 4);
}

struct OverrideRow {
  u32 address;
  zo2zori::HostFunction function;
  const char* name;
};

constexpr OverrideRow kOverrides[] = {
    {0x10a8b8, VsyncSwapOverride, "KV2 cutscene skip: frame boundary and fast-forward"},
    {0x1102f8, GsSetupOverride, "KV2 cutscene skip: omit GS setup while skipping"},
    {0x12ca78, TerrainBuildOverride, "KV2 cutscene skip: omit terrain VIF1 build while skipping"},
    {0x277438, PadUpdateOverride, "KV2 cutscene skip: omit pad poll while skipping"},
    {0x108c88, PauseCheckOverride, "KV2 cutscene skip: Start trigger and pause suppression"},
    {0x196f38, SoundTickOverride, "KV2 cutscene skip: omit sound tick while skipping"},
    {0x197748, BgmPollOverride, "KV2 cutscene skip: omit BGM poll while skipping"},
    {0x12b600, SceneRenderOverride, "KV2 cutscene skip: advance fades without 3D render"},
    {0x115078, HudRenderOverride, "KV2 cutscene skip: omit HUD render while skipping"},
    {0x199af8, MsgRenderOverride, "KV2 cutscene skip: omit dialogue box while skipping"},
    {0x199780, QueueDialogMsgOverride, "KV2 cutscene skip: suppress cutscene dialogue messages"},
    {0x197ef8, AllocSfxVoiceOverride, "KV2 cutscene skip: suppress cutscene SFX while skipping"},
    {0x1ab248, OpBgmFadeOutOverride, "KV2 cutscene skip: fast BGM fade-out without RPC spam"},
};

void ResetSkip() {
  g_skip_requested = false;
  g_skipping = false;
  g_skip_frames = 0;
  g_suppress_start = false;
}

const zo2zori::testing::ResetHook kReset("kv2 cutscene skip", 47, ResetSkip);

}  // namespace

void RegisterCutsceneSkipOverrides() {
  for (const OverrideRow& row : kOverrides) zo2zori::Override(row.address, row.function, row.name);
}

namespace testing {

CutsceneSkipView CutsceneSkip() { return {g_skip_requested, g_skipping, g_suppress_start, g_skip_frames}; }

}  // namespace testing

}  // namespace kv2
