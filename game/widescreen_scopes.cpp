// The draw scopes around the game's HUD, reticle and 2D screen routines (see widescreen_scopes.h).
#include "game/widescreen_scopes.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "game/guest_calls.h"
#include "game/widescreen.h"
#include "game/widescreen_gif.h"
#include "game/widescreen_hud.h"
#include "game/widescreen_memory.h"
#include "host/base/reset.h"
#include "host/window/hud.h"
#include "zo2zori/dispatch.h"

namespace kv2 {

i32 g_vs_split_depth = 0;

namespace {

namespace g = guest;

// The half width of an element's screen area in GS units: the whole 640-pixel screen, or one
// player's half of it in split screen.
constexpr i32 kFullHalfWidth = 0x1400;
constexpr i32 kSplitHalfWidth = 0xa00;

// The owners of the whole-screen scopes.
constexpr u32 kMessageRender = 0x199af8;
constexpr u32 kMessageFrame = 0x199098;
constexpr u32 kPauseMenu = 0x1030a0;
constexpr u32 kPauseDraw = 0x1036e0;
constexpr u32 kTitleLoop = 0x107410;
constexpr u32 kTitleMenu = 0x106b40;
constexpr u32 kSplash = 0x19ede0;
constexpr u32 kVsRadar = 0x11f8e8;
constexpr u32 kRadar = 0x115ca8;

// What a scope reports to the layout editor on a picture that is not 4:3.
enum EditorStep {
  kNoEditor,      // nothing
  kHiddenOnly,    // skipped while it blinks, never listed itself (it follows another element)
  kSeenAndHidden  // listed as drawn, and skipped while it blinks
};

bool Split() { return g_vs_split_depth > 0; }
i32 HalfWidth() { return Split() ? kSplitHalfWidth : kFullHalfWidth; }

DrawScope ElementScope(u32 caller, u32 slot, const char* cell, i32 half_width) {
  DrawScope scope;
  scope.kind = kScopeElement;
  scope.id.caller = caller;
  scope.id.slot = slot;
  std::memcpy(scope.id.cell, cell, 2);
  scope.half_width = half_width;
  return scope;
}

DrawScope ReticleScope() {
  DrawScope scope;
  scope.kind = kScopeReticle;
  return scope;
}

// Runs the game's routine inside the scope, unless the editor has the element blinking.
void RunScoped(lifted::Context& ctx, zo2zori::HostFunction routine, const DrawScope& scope, EditorStep step) {
  if (step != kNoEditor && CurrentAspectScale().active) {
    if (step == kSeenAndHidden) zo2zori::hud::Seen(scope.id);
    if (zo2zori::hud::Hidden(scope.id)) return;
  }
  const ScopedDrawScope set(scope);
  routine(ctx);
}

// ---- the HUD element routines ----

// Row N of the mission HUD's elements; inside the versus HUD render it belongs to that render.
template <size_t N>
void HudSlotOverride(lifted::Context& ctx) {
  const HudSlot& row = kHudSlots[N];
  RunScoped(ctx, row.function, ElementScope(Split() ? kVersusHud : kMissionHud, row.routine, row.cell, HalfWidth()),
            kSeenAndHidden);
}

// Row N of the versus HUD's elements: always the versus HUD's, half the screen while a player's
// half is drawn.
template <size_t N>
void VsSlotOverride(lifted::Context& ctx) {
  const HudSlot& row = kVsSlots[N];
  RunScoped(ctx, row.function, ElementScope(kVersusHud, row.routine, row.cell, HalfWidth()), kSeenAndHidden);
}

template <size_t... I>
constexpr std::array<zo2zori::HostFunction, sizeof...(I)> HudSlotOverrides(std::index_sequence<I...>) {
  return {&HudSlotOverride<I>...};
}

template <size_t... I>
constexpr std::array<zo2zori::HostFunction, sizeof...(I)> VsSlotOverrides(std::index_sequence<I...>) {
  return {&VsSlotOverride<I>...};
}

constexpr auto kHudSlotOverrides = HudSlotOverrides(std::make_index_sequence<34>());
constexpr auto kVsSlotOverrides = VsSlotOverrides(std::make_index_sequence<13>());
static_assert(kHudSlotOverrides.size() == std::tuple_size_v<decltype(kHudSlots)>);
static_assert(kVsSlotOverrides.size() == std::tuple_size_v<decltype(kVsSlots)>);

// The radar's blips and area bounds move with the radar.
void RadarBlipsOverride(lifted::Context& ctx) {
  const DrawScope scope = Split() ? ElementScope(kVersusHud, kVsRadar, "TR", HalfWidth())
                                  : ElementScope(kMissionHud, kRadar, "TR", HalfWidth());
  RunScoped(ctx, g::F_0011EA18, scope, kHiddenOnly);
}

// The versus HUD render draws each player's half: the elements it calls are the versus HUD's.
void HudVsOverride(lifted::Context& ctx) {
  ++g_vs_split_depth;
  struct Leave {
    ~Leave() { --g_vs_split_depth; }
  } leave;
  g::F_00115250(ctx);
}

// The shared versus parts and the replay HUD: their elements are scoped by the slot overrides.
void HudVsSharedOverride(lifted::Context& ctx) { g::F_001153F0(ctx); }
void HudReplayOverride(lifted::Context& ctx) { g::F_00115460(ctx); }

// ---- reticles ----

// Guest 0x123cc8 projects a point and writes its screen position (two s32, GS 12.4) at a1. Inside
// a reticle the last position that lands on the screen is the pivot its sprites keep their shape
// about (whole pixels).
void Project3DOverride(lifted::Context& ctx) {
  const u32 out = static_cast<u32>(ctx.gpr[lifted::kA1]);
  g::F_00123CC8(ctx);
  if (g_scope.kind != kScopeReticle || out == 0) return;
  u32 x = 0, y = 0;
  if (!PeekU32(out, &x) || !PeekU32(out + 4, &y)) return;
  if (static_cast<i32>(x) < 0 || static_cast<i32>(y) < 0) return;
  x &= ~0xfu;
  y &= ~0xfu;
  if (x > 0xffff || y > 0xffff) return;
  g_scope.pivot_x = static_cast<i32>(x);
  g_scope.pivot_y = static_cast<i32>(y);
  g_scope.pivot_valid = true;
}

void LockReticleMainOverride(lifted::Context& ctx) { RunScoped(ctx, g::F_00159080, ReticleScope(), kNoEditor); }
void LockReticleSubOverride(lifted::Context& ctx) { RunScoped(ctx, g::F_001595D0, ReticleScope(), kNoEditor); }

// The reticle sprite send inside a reticle keeps that reticle's scope (and its pivot).
void LockReticleSendOverride(lifted::Context& ctx) {
  if (g_scope.kind == kScopeReticle) {
    g::F_00159C30(ctx);
    return;
  }
  RunScoped(ctx, g::F_00159C30, ReticleScope(), kNoEditor);
}

// ---- message box, pause, title, splash ----

// The message box's text and frame share one id, so the box moves as one element.
void MsgTextDrawOverride(lifted::Context& ctx) {
  RunScoped(ctx, g::F_00198D80, ElementScope(kMessageRender, kMessageFrame, "BC", kFullHalfWidth), kSeenAndHidden);
}
void MsgBoxDrawOverride(lifted::Context& ctx) {
  RunScoped(ctx, g::F_00199098, ElementScope(kMessageRender, kMessageFrame, "BC", kFullHalfWidth), kSeenAndHidden);
}

void PauseDrawOverride(lifted::Context& ctx) {
  RunScoped(ctx, g::F_001036E0, ElementScope(kPauseMenu, kPauseDraw, "MC", kFullHalfWidth), kSeenAndHidden);
}

// The title menu runs inside the title loop; its scope nests inside the loop's.
void TitleLoopOverride(lifted::Context& ctx) {
  RunScoped(ctx, g::F_00107410, ElementScope(kTitleLoop, kTitleLoop, "MC", kFullHalfWidth), kNoEditor);
}
void TitleMenuOverride(lifted::Context& ctx) {
  RunScoped(ctx, g::F_00106B40, ElementScope(kTitleLoop, kTitleMenu, "BC", kFullHalfWidth), kNoEditor);
}

void SplashBlitOverride(lifted::Context& ctx) {
  RunScoped(ctx, g::F_0019EDE0, ElementScope(kSplash, kSplash, "MC", kFullHalfWidth), kNoEditor);
}

struct ScopeRow {
  u32 address;
  zo2zori::HostFunction function;
  const char* name;
};

const ScopeRow kScopeRows[] = {
    {0x11ea18, RadarBlipsOverride, "KV2 widescreen radar blips and area bounds"},
    {0x115250, HudVsOverride, "KV2 widescreen VS split-screen HUD"},
    {0x1153f0, HudVsSharedOverride, "KV2 widescreen VS shared HUD"},
    {0x115460, HudReplayOverride, "KV2 widescreen replay HUD"},
    {0x123cc8, Project3DOverride, "KV2 widescreen 3D-to-2D reticle pivot capture"},
    {0x159080, LockReticleMainOverride, "KV2 widescreen target lock-on reticles"},
    {0x1595d0, LockReticleSubOverride, "KV2 widescreen secondary lock reticles"},
    {0x159c30, LockReticleSendOverride, "KV2 widescreen 3D lock-on reticle sprites"},
    {0x198d80, MsgTextDrawOverride, "KV2 widescreen message box text"},
    {0x199098, MsgBoxDrawOverride, "KV2 widescreen message box frame"},
    {0x1036e0, PauseDrawOverride, "KV2 widescreen pause menu"},
    {0x107410, TitleLoopOverride, "KV2 widescreen title screen"},
    {0x106b40, TitleMenuOverride, "KV2 widescreen title menu"},
    {0x19ede0, SplashBlitOverride, "KV2 widescreen splash and loading screens"},
};

const zo2zori::testing::ResetHook kReset("kv2 widescreen scopes", 43, [] { g_vs_split_depth = 0; });

}  // namespace

void InstallScopeOverrides() {
  for (size_t i = 0; i < kHudSlots.size(); ++i) {
    zo2zori::Override(kHudSlots[i].routine, kHudSlotOverrides[i], "KV2 widescreen HUD slot");
  }
  for (size_t i = 0; i < kVsSlots.size(); ++i) {
    zo2zori::Override(kVsSlots[i].routine, kVsSlotOverrides[i], "KV2 widescreen VS HUD slot");
  }
  for (const ScopeRow& row : kScopeRows) zo2zori::Override(row.address, row.function, row.name);
}

}  // namespace kv2
