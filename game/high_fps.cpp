// The high frame rates' game hooks: the mission frame boundary, the held terrain kick and object
// build, the scene, HUD and message renders of in-between pictures, leaving the mission, and the
// registration with its four overrides (see high_fps.h).
#include "game/high_fps.h"

#include <array>

#include "game/guest_calls.h"
#include "game/high_fps_scene.h"
#include "host/base/reset.h"
#include "host/gs/high_fps.h"
#include "host/kernel/threads.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace kv2 {

namespace {

namespace g = guest;
namespace hf = high_fps;

// Guest state (gp offsets for the gp-relative words).
constexpr u32 kFreezeWord = 19948;  // nonzero holds the mission's simulation
constexpr u32 kFrameCounter = 0x2b68fc;
constexpr u32 kPlayMode = 0x2b6902;  // 1: link play
constexpr u32 kFade = 0x2b68ed;      // fade kind, level (two bytes), step
constexpr u32 kHudFlags0 = 0x2bb900, kHudFlags1 = 0x2bf1e0;  // +0x10 of the two machines
constexpr u32 kMessageHidden = 0x2b6905, kMessageShown = 0x3b8e83;
constexpr u32 kDialogueState = 0x3e8d78, kDialogueCount = 0x3e8d7c, kDialogueBox = 0x3e8c80;
constexpr u32 kDialogueFrame = 0x199098, kDialogueText = 0x198d80;  // the box's frame and its text
constexpr u32 kGameGpLow = 0x100000;

// Return addresses in the mission frame loop.
constexpr u32 kPadEdgeCall = 0x1084e8;
constexpr u32 kTerrainKickCall = 0x1084a8;
constexpr u32 kObjectBuildCall = 0x108adc;

// What one HUD render changes: the 34 element records (first), the HUD flag words of both
// machines, the event-0 counters with the area-warning and energy-warning words and the per-frame
// words, the mission timer, and the result statistics with the indicator display counters and
// the radar blip records. An in-between picture's HUD render leaves them as the step left them
// (game/README.md says why these and not only the element records).
struct GuestRange {
  u32 address;
  u32 length;
};
constexpr GuestRange kHudState[] = {
    {0x3c2aa0, 2176}, {kHudFlags0, 2}, {kHudFlags1, 2}, {0x441318, 48}, {0x440814, 4}, {0x1c7db80, 184},
};
constexpr u32 HudStateBytes() {
  u32 n = 0;
  for (const GuestRange& r : kHudState) n += r.length;
  return n;
}

bool g_in_mission = false;
u32 g_gp = 0;
bool g_skip_step = false;
u32 g_saved_freeze = 0;
bool g_saved_freeze_valid = false;
u32 g_saved_frame_counter = 0;
bool g_saved_frame_counter_valid = false;
u32 g_step_count = 0;
bool g_has_deferred_terrain = false;
u32 g_deferred_terrain_ptr = 0;
bool g_has_deferred_dynobj = false;
std::array<u8, HudStateBytes()> g_hud_saved;
std::array<bool, std::size(kHudState)> g_hud_range_saved;

u32 Lo(const lifted::Context& ctx, unsigned reg) { return static_cast<u32>(ctx.gpr[reg]); }
u32 Read32(u32 address) { return static_cast<u32>(zo2zori::GuestMemory().Read(address, 4)); }
void Write32(u32 address, u32 value) { zo2zori::GuestMemory().Write(address, value, 4); }
u32 Read8(u32 address) { return static_cast<u32>(zo2zori::GuestMemory().Read(address, 1)); }

bool InUse() { return g_in_mission || zo2zori::HighFpsActive(); }

// The freeze word and the frame counter as they were before the in-between picture.
void RestoreFrozen() {
  if (g_saved_freeze_valid && g_gp >= kGameGpLow) {
    Write32(g_gp - kFreezeWord, g_saved_freeze);
    g_saved_freeze_valid = false;
  }
  if (g_saved_frame_counter_valid) {
    Write32(kFrameCounter, g_saved_frame_counter);
    g_saved_frame_counter_valid = false;
  }
}

void ClearHeld() {
  g_has_deferred_terrain = false;
  g_deferred_terrain_ptr = 0;
  g_has_deferred_dynobj = false;
}

void LeaveMission(const char* why) {
  hf::PutBackScene();
  if (g_saved_freeze_valid || g_saved_frame_counter_valid) RestoreFrozen();
  g_in_mission = false;
  g_skip_step = false;
  ClearHeld();
  hf::ForgetScene();
  zo2zori::HighFpsLeave(why);
}

// Runs routine on ctx with the registers of regs as they were afterwards.
template <size_t N>
void RunKeeping(lifted::Context& ctx, const unsigned (&regs)[N], void (*routine)(lifted::Context&)) {
  u64 saved[N];
  for (size_t i = 0; i < N; ++i) saved[i] = ctx.gpr[regs[i]];
  routine(ctx);
  for (size_t i = 0; i < N; ++i) ctx.gpr[regs[i]] = saved[i];
}

// ---- the four overrides ----

// The game's copy of the pad state keeps the last step's buttons and edges on in-between pictures.
void PadEdgeOverride(lifted::Context& ctx) {
  if (Lo(ctx, lifted::kRa) == kPadEdgeCall && g_skip_step) return;
  g::F_00101F10(ctx);
}

// The terrain kick is held for the scene render, where it sees the placed camera.
void KickVif1Override(lifted::Context& ctx) {
  if (Lo(ctx, lifted::kRa) == kTerrainKickCall && g_in_mission && zo2zori::HighFpsActive()) {
    g_has_deferred_terrain = true;
    g_deferred_terrain_ptr = Lo(ctx, lifted::kA0);
    return;
  }
  g::F_0010E1B0(ctx);
}

// The object list build is held for the scene render, where it sees the placed matrices.
void DynObjBuildOverride(lifted::Context& ctx) {
  if (Lo(ctx, lifted::kRa) == kObjectBuildCall && g_in_mission && zo2zori::HighFpsActive()) {
    g_has_deferred_dynobj = true;
    return;
  }
  g::F_0012B5D0(ctx);
}

// Every wait for the vertical blank feeds the game-frame watchdog and waits as an interrupt wait.
void GsSyncVOverride(lifted::Context& ctx) {
  zo2zori::HighFpsBlank();
  const zo2zori::InterruptWait wait;
  g::F_00281BA0(ctx);
}

void ResetHooks() {
  g_in_mission = false;
  g_gp = 0;
  g_skip_step = false;
  g_saved_freeze = 0;
  g_saved_freeze_valid = false;
  g_saved_frame_counter = 0;
  g_saved_frame_counter_valid = false;
  g_step_count = 0;
  ClearHeld();
}

const zo2zori::testing::ResetHook kReset("kv2 high fps hooks", 47, ResetHooks);

}  // namespace

void RegisterHighFpsOverrides() {
  zo2zori::HighFpsGame game;
  game.steps_per_blank = 1.0;
  game.default_frame_rate = "60";
  game.max_move = 50.0f;
  game.still_limit = 8;
  game.switch_pictures = 16;
  game.stall_blanks = 30;
  game.adaptive = false;
  game.clock_steps = true;
  zo2zori::HighFpsConfigure(game);
  zo2zori::AddIdleLoop(0x2835a0);
  zo2zori::AddIdleLoop(0x2835f0);
  zo2zori::Override(0x101f10, PadEdgeOverride, "KV2 high fps: skip pad edge update on non-step pictures");
  zo2zori::Override(0x10e1b0, KickVif1Override, "KV2 high fps: defer terrain VIF1 kick until interpolated");
  zo2zori::Override(0x12b5d0, DynObjBuildOverride, "KV2 high fps: defer dynamic object list build until interpolated");
  zo2zori::Override(0x281ba0, GsSyncVOverride, "KV2 high fps: blank watchdog and idle wait");
}

void HighFpsOnVsyncSwap(lifted::Context& ctx, bool mission, bool skip) {
  hf::PutBackScene();
  g_gp = Lo(ctx, lifted::kGp);
  if (!mission || skip) {
    if (InUse()) LeaveMission(skip ? "cutscene skip" : "left mission loop");
    return;
  }
  if (Read8(kPlayMode) == 1) {
    if (InUse()) LeaveMission("iLink mode");
    return;
  }
  RestoreFrozen();
  ClearHeld();
  g_in_mission = true;
}

void HighFpsAfterVsyncSwap(lifted::Context& ctx, bool mission, bool skip) {
  if (mission && !skip && g_in_mission && zo2zori::HighFpsSteps(1, 1) == 0) {
    g_skip_step = true;
    const u32 freeze = Lo(ctx, lifted::kGp) - kFreezeWord;
    g_saved_freeze = Read32(freeze);
    g_saved_freeze_valid = true;
    Write32(freeze, 1);
    g_saved_frame_counter = Read32(kFrameCounter);
    g_saved_frame_counter_valid = true;
    return;
  }
  g_skip_step = false;
}

bool HighFpsShouldSkipStep() { return g_skip_step; }

void HighFpsOnCutsceneSkipStart() {
  if (InUse()) LeaveMission("cutscene skip");
}

bool HighFpsOnSceneRender(lifted::Context& ctx) {
  if (!g_in_mission) return false;
  if (g_skip_step) {
    zo2zori::HighFpsFrameSteps(g_step_count, 1);
  } else {
    ++g_step_count;
    zo2zori::HighFpsFrameSteps(g_step_count, 1);
    hf::CaptureStep(Lo(ctx, lifted::kGp));
    zo2zori::HighFpsStepped();
  }
  zo2zori::HighFpsPicture();
  if (zo2zori::HighFpsActive()) hf::PlaceScene(zo2zori::HighFpsPictureTime());

  // The held work runs on the scene render's own context: the registers the scene render may
  // find (v0, v1, a0, a1, ra) are given back as the loop left them.
  if (g_has_deferred_terrain) {
    g_has_deferred_terrain = false;
    if (g_deferred_terrain_ptr != 0) {
      const u64 a0 = ctx.gpr[lifted::kA0];
      ctx.gpr[lifted::kA0] = g_deferred_terrain_ptr;
      RunKeeping(ctx, {lifted::kV0, lifted::kV1, lifted::kA1, lifted::kRa}, g::F_0010E1B0);
      ctx.gpr[lifted::kA0] = a0;
    }
  }
  g_deferred_terrain_ptr = 0;
  if (g_has_deferred_dynobj) {
    g_has_deferred_dynobj = false;
    RunKeeping(ctx, {lifted::kV0, lifted::kV1, lifted::kA0, lifted::kA1, lifted::kRa}, g::F_0012B5D0);
  }

  if (!g_skip_step) {
    g::F_0012B600(ctx);
  } else {
    u8 fade[4];
    zo2zori::Memory& memory = zo2zori::GuestMemory();
    for (u32 i = 0; i < 4; ++i) fade[i] = static_cast<u8>(memory.Read(kFade + i, 1));
    const u64 a0 = ctx.gpr[lifted::kA0];
    if (g_saved_freeze == 0) ctx.gpr[lifted::kA0] = 1;  // the full render of a running frame
    g::F_0012B600(ctx);
    ctx.gpr[lifted::kA0] = a0;
    for (u32 i = 0; i < 4; ++i) memory.Write(kFade + i, fade[i], 1);
  }
  hf::PutBackScene();
  return true;
}

bool HighFpsOnHudRender(lifted::Context& ctx) {
  if (!g_skip_step) return false;
  u8* at = g_hud_saved.data();
  for (size_t i = 0; i < std::size(kHudState); ++i) {
    g_hud_range_saved[i] = hf::CopyFromGuest(kHudState[i].address, at, kHudState[i].length);
    at += kHudState[i].length;
  }
  g::F_00115078(ctx);
  at = g_hud_saved.data();
  for (size_t i = 0; i < std::size(kHudState); ++i) {
    if (g_hud_range_saved[i]) hf::CopyToGuest(kHudState[i].address, at, kHudState[i].length);
    at += kHudState[i].length;
  }
  return true;
}

bool HighFpsOnMsgRender(lifted::Context& ctx) {
  if (!g_skip_step) return false;
  if (Read8(kMessageHidden) != 0 || Read8(kMessageShown) == 0) return true;
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  const u32 state = static_cast<u32>(memory.Read(kDialogueState, 2));
  const i32 shown = static_cast<i32>(Read32(kDialogueCount));
  const unsigned regs[] = {lifted::kV0, lifted::kV1, lifted::kA0, lifted::kA1, lifted::kA2, lifted::kA3, lifted::kRa};
  u64 saved[std::size(regs)];
  for (size_t i = 0; i < std::size(regs); ++i) saved[i] = ctx.gpr[regs[i]];
  // The drawing calls go through the dispatcher, as the game's own render makes them, so that the
  // widescreen layer places the box on in-between pictures as on step pictures.
  if (state == 1 || state == 3) {
    ctx.gpr[lifted::kA0] = static_cast<u64>(static_cast<i64>(shown));
    zo2zori::Dispatch(ctx, kDialogueFrame);
  } else if (state == 2) {
    ctx.gpr[lifted::kA0] = 999;
    zo2zori::Dispatch(ctx, kDialogueFrame);
    ctx.gpr[lifted::kA0] = 170;
    ctx.gpr[lifted::kA1] = 167;
    ctx.gpr[lifted::kA2] = kDialogueBox;
    ctx.gpr[lifted::kA3] = static_cast<u64>(static_cast<i64>(shown));
    zo2zori::Dispatch(ctx, kDialogueText);
  }
  for (size_t i = 0; i < std::size(regs); ++i) ctx.gpr[regs[i]] = saved[i];
  return true;
}

namespace testing {

HighFpsHooksView HighFpsHooks() {
  HighFpsHooksView v;
  v.in_mission = g_in_mission;
  v.skip_step = g_skip_step;
  v.step_count = g_step_count;
  v.saved_freeze_valid = g_saved_freeze_valid;
  v.saved_frame_counter_valid = g_saved_frame_counter_valid;
  v.saved_freeze = g_saved_freeze;
  v.saved_frame_counter = g_saved_frame_counter;
  v.has_deferred_terrain = g_has_deferred_terrain;
  v.has_deferred_dynobj = g_has_deferred_dynobj;
  v.deferred_terrain_ptr = g_deferred_terrain_ptr;
  return v;
}

}  // namespace testing

}  // namespace kv2
