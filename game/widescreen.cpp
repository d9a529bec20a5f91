// The widescreen layer's core, its overrides and its registration (see widescreen.h).
#include "game/widescreen.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "game/guest_calls.h"
#include "game/widescreen_gif.h"
#include "game/widescreen_hud.h"
#include "game/widescreen_memory.h"
#include "game/widescreen_menu.h"
#include "game/widescreen_scopes.h"
#include "host/base/reset.h"
#include "host/base/settings.h"
#include "host/kernel/devices.h"
#include "host/movie/sce_mpeg.h"
#include "host/window/hud.h"
#include "host/window/pc_menu.h"
#include "host/window/window.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace kv2 {

const std::vector<std::string> kAspectValues = {"4:3", "16:10", "16:9", "21:9", "32:9", "auto"};
const std::vector<std::string> kAspectLabels = {"4:3", "16:10", "16:9", "21:9", "32:9", "AUTO (FILL)"};

bool g_proj_valid = false;
float g_proj_base_m00 = 0, g_proj_base_m11 = 0;
float g_proj_applied_sx = 1.0f, g_proj_applied_sy = 1.0f;
bool g_menu_proj_valid = false;
float g_menu_proj_base_m00 = 0, g_menu_proj_base_m11 = 0;
float g_menu_proj_base_cx = 2048.0f, g_menu_proj_base_cy = 2048.0f;
float g_menu_proj_applied_sx = 1.0f, g_menu_proj_applied_sy = 1.0f;
bool g_last_menu_extended = true;
i32 g_submenu_3d_depth = 0;

namespace {

namespace g = guest;

constexpr float kFourThirds = 1.3333334f;

// The game's view-screen matrices: the main view, the second one the main matrix routine builds,
// and the menu's 3D view; the words of their scale entries and the menu's centre.
constexpr u32 kMainView = 0x2b5880;
constexpr u32 kSecondView = 0x2b5900;
constexpr u32 kMenuView = 0x3efd00;
constexpr u32 kM00 = 0x00, kM11 = 0x14, kCentreX = 0x20, kCentreY = 0x24;

// The HUD primitives' packet write pointer; the menu send's packet table and its index.
constexpr u32 kHudPacketPointer = 0x44134c;
constexpr u32 kMenuPacketTable = 0x440db0;
constexpr u32 kMenuPacketIndex = 0x4415fc;
constexpr u32 kMenuSend = 0x232688;
constexpr u32 kMaxQuadwords = 4096;

u32 Lo(const lifted::Context& ctx, unsigned reg) { return static_cast<u32>(ctx.gpr[reg]); }
float FloatArg(const lifted::Context& ctx, int n) { return std::bit_cast<float>(ctx.fpr[12 + n]); }
void SetFloatArg(lifted::Context& ctx, int n, float value) { ctx.fpr[12 + n] = std::bit_cast<u32>(value); }
void WriteFloat(u32 address, float value) { zo2zori::GuestMemory().Write(address, std::bit_cast<u32>(value), 4); }

// Keeps f12-f16 of a call and gives them back when the routine has returned.
class KeptFloatArgs {
 public:
  explicit KeptFloatArgs(lifted::Context& ctx) : ctx_(ctx) { std::copy(ctx.fpr + 12, ctx.fpr + 17, kept_); }
  ~KeptFloatArgs() { std::copy(kept_, kept_ + 5, ctx_.fpr + 12); }
  KeptFloatArgs(const KeptFloatArgs&) = delete;
  KeptFloatArgs& operator=(const KeptFloatArgs&) = delete;

 private:
  lifted::Context& ctx_;
  u32 kept_[5];
};

// One level of a depth counter for its lifetime.
class Nested {
 public:
  explicit Nested(i32& depth) : depth_(depth) { ++depth_; }
  ~Nested() { --depth_; }
  Nested(const Nested&) = delete;
  Nested& operator=(const Nested&) = delete;

 private:
  i32& depth_;
};

float Centred(float value, float scale) { return (value - 2048.0f) * scale + 2048.0f; }

// ---- projections ----

// Guest 0x28ad48 builds a view-screen matrix at a0 from f12 (screen distance), f13 and f14 (x and
// y scales) and f15, f16 (the screen centre).
void ViewScreenMatrixOverride(lifted::Context& ctx) {
  const u32 matrix = Lo(ctx, lifted::kA0);
  if (matrix == kSecondView) {
    g::F_0028AD48(ctx);
    return;
  }
  const float distance = FloatArg(ctx, 0), ax = FloatArg(ctx, 1), ay = FloatArg(ctx, 2);
  const float cx = FloatArg(ctx, 3), cy = FloatArg(ctx, 4);
  const AspectScale s = CurrentAspectScale();
  if (matrix == kMainView) {
    g_proj_base_m00 = distance * ax;
    g_proj_base_m11 = distance * ay;
    g_proj_valid = true;
    g_proj_applied_sx = s.x;
    g_proj_applied_sy = s.y;
  }
  if (!s.active) {
    g::F_0028AD48(ctx);
    return;
  }
  const KeptFloatArgs kept(ctx);
  SetFloatArg(ctx, 1, ax * s.x);
  SetFloatArg(ctx, 2, ay * s.y);
  if (g_submenu_3d_depth > 0) {
    // The preview's own viewport, centred at 1536 + 320 by 1984 + 112.
    SetFloatArg(ctx, 3, (cx - 1856.0f) * s.x + 1856.0f);
    SetFloatArg(ctx, 4, (cy - 2096.0f) * s.y + 2096.0f);
  } else if (matrix != kMainView) {
    if (std::fabs(cx - 2048.0f) > 0.5f) SetFloatArg(ctx, 3, Centred(cx, s.x));
    if (std::fabs(cy - 2048.0f) > 0.5f) SetFloatArg(ctx, 4, Centred(cy, s.y));
  }
  g::F_0028AD48(ctx);
}

// Guest 0x1b3d90 builds the menu 3D view-screen matrix at a0, as 0x28ad48 does.
void MenuViewScreenMatrixOverride(lifted::Context& ctx) {
  const u32 ra = Lo(ctx, lifted::kRa);
  // Calls from the menu routines that draw 3D machine previews in panels.
  if (ra - 0x216948u < 0x318u || ra - 0x1c53b0u < 0x350u || ra - 0x1d9da0u <= 0x95fu) SetMenuGarage();
  const float distance = FloatArg(ctx, 0), ax = FloatArg(ctx, 1), ay = FloatArg(ctx, 2);
  const float cx = FloatArg(ctx, 3), cy = FloatArg(ctx, 4);
  const AspectScale s = CurrentAspectScale();
  if (Lo(ctx, lifted::kA0) == kMenuView) {
    g_menu_proj_base_m00 = distance * ax;
    g_menu_proj_base_m11 = distance * ay;
    g_menu_proj_base_cx = cx;
    g_menu_proj_base_cy = cy;
    g_menu_proj_valid = true;
    g_menu_proj_applied_sx = s.x;
    g_menu_proj_applied_sy = s.y;
    g_last_menu_extended = MenuExtendedEnabled();
  }
  if (!s.active) {
    g::F_001B3D90(ctx);
    return;
  }
  const KeptFloatArgs kept(ctx);
  SetFloatArg(ctx, 1, ax * s.x);
  SetFloatArg(ctx, 2, ay * s.y);
  if (std::fabs(cx - 2048.0f) > 0.5f) SetFloatArg(ctx, 3, MenuCentreX(cx, s.x));
  if (std::fabs(cy - 2048.0f) > 0.5f) SetFloatArg(ctx, 4, Centred(cy, s.y));
  g::F_001B3D90(ctx);
}

// Guest 0x1ab6e0, the event-script opcode that sets the camera's field of view: m00 of the main
// view from the f32 at a0 + 8, m11 from half of it, both unscaled.
void OpCameraFovOverride(lifted::Context& ctx) {
  float fov = 0;
  if (!PeekFloat(Lo(ctx, lifted::kA0) + 8, &fov)) {
    g::F_001AB6E0(ctx);
    return;
  }
  g::F_001AB6E0(ctx);
  g_proj_base_m00 = fov;
  g_proj_base_m11 = fov * 0.5f;
  g_proj_valid = true;
  g_proj_applied_sx = 1.0f;
  g_proj_applied_sy = 1.0f;
  ApplyLiveMainProjection(CurrentAspectScale());
}

// Guest 0x2425b0 draws the submenu's machine preview (its matrix through 0x28ad48).
void SubMenu3DDrawOverride(lifted::Context& ctx) {
  const Nested nested(g_submenu_3d_depth);
  g::F_002425B0(ctx);
}

// Guest 0x242ed8 sends the preview's 3D packets: they are no 2D drawing.
void SubMenu3DSubmitOverride(lifted::Context& ctx) {
  const Nested nested(g_submenu_3d_depth);
  const ScopedDrawScope scope{DrawScope{}};
  g::F_00242ED8(ctx);
}

// Guest 0x269500 plays one movie to its end: at 4:3 in the window, so it is pillarboxed.
void FmvPlayOverride(lifted::Context& ctx) {
  const std::string aspect = zo2zori::Setting("aspect", "4:3");
  const bool changed = aspect != "4:3";
  if (changed) zo2zori::RunWindowAspect("4:3");
  g::F_00269500(ctx);
  zo2zori::OnFmvPlaybackEnd();
  // A choice the player made while the movie played stays.
  if (changed && zo2zori::Setting("aspect", "4:3") == "4:3") zo2zori::RunWindowAspect(aspect);
}

// ---- HUD texel fixes ----

bool SheetSize(u32 log2_size) { return log2_size >= 4 && log2_size <= 10; }

// Puts the four coordinates of a HUD sprite back when the routine has returned.
class KeptCoordinates {
 public:
  KeptCoordinates(u32 address, const float (&st)[4]) : address_(address) { std::copy(st, st + 4, st_); }
  ~KeptCoordinates() {
    for (u32 k = 0; k < 4; ++k) PokeFloat(address_ + 4 * k, st_[k]);
  }
  KeptCoordinates(const KeptCoordinates&) = delete;
  KeptCoordinates& operator=(const KeptCoordinates&) = delete;

 private:
  u32 address_;
  float st_[4];
};

// Guest 0x1144a0: a HUD sprite of the texture word a2 with the normalised coordinates at a3.
void HudSprite44A0Override(lifted::Context& ctx) {
  const u64 texture = ctx.gpr[lifted::kA2];
  const u32 tw = texture >> 26 & 0xf, th = texture >> 30 & 0xf;
  const u32 coordinates = Lo(ctx, lifted::kA3);
  float st[4];
  bool readable = SheetSize(tw) && SheetSize(th) && coordinates != 0;
  for (u32 k = 0; readable && k < 4; ++k) readable = PeekFloat(coordinates + 4 * k, &st[k]);
  if (!readable) {
    g::F_001144A0(ctx);
    return;
  }
  const bool in_sheet = std::all_of(st, st + 4, [](float v) { return v >= 0.0f && v <= 1.01f; });
  if (!in_sheet) {
    const Nested clamp(g_hud_clamp_depth);
    g::F_001144A0(ctx);
    return;
  }
  const float fw = HudSizeFactor(tw), fh = HudSizeFactor(th);
  const KeptCoordinates kept(coordinates, st);
  PokeFloat(coordinates + 0, st[0] * fw);
  PokeFloat(coordinates + 4, st[1] * fh);
  PokeFloat(coordinates + 8, st[2] * fw);
  PokeFloat(coordinates + 12, st[3] * fh);
  const Nested clamp(g_hud_clamp_depth);
  g::F_001144A0(ctx);
}

u32 HudPacketPointer() { return static_cast<u32>(zo2zori::GuestMemory().Read(kHudPacketPointer, 4)); }

// Guest 0x1146d8 appends the texture registers of the texture word a0; a REPEAT wrap mode of its
// fourth quadword (CLAMP_1) becomes CLAMP.
void HudTexSetupOverride(lifted::Context& ctx) {
  const u64 texture = ctx.gpr[lifted::kA0];
  const u32 packet = HudPacketPointer();
  g::F_001146D8(ctx);
  if (!SheetSize(texture >> 26 & 0xf) || !SheetSize(texture >> 30 & 0xf)) return;
  u64 reg = 0, value = 0;
  if (PeekU64(packet + 0x38, &reg) && reg == 0x08 && PeekU64(packet + 0x30, &value) && value == 0) {
    PokeU64(packet + 0x30, 5);
  }
}

// Guests 0x114800 and 0x114a98 append a glyph sprite of the texture word t0.
void FixGlyph(lifted::Context& ctx, zo2zori::HostFunction routine) {
  const u64 texture = ctx.gpr[lifted::kT0];
  const u32 packet = HudPacketPointer();
  routine(ctx);
  if ((texture >> 26 & 0xff) == 0x88) FixHudSpriteStPacket(packet);  // a 256 x 256 sheet
}

void HudGlyph4800Override(lifted::Context& ctx) { FixGlyph(ctx, g::F_00114800); }
void HudGlyph4A98Override(lifted::Context& ctx) { FixGlyph(ctx, g::F_00114A98); }

void MenuHeaderTextOverride(lifted::Context& ctx) {
  const Nested header(g_menu_header_text_depth);
  g::F_00232B90(ctx);
}

// ---- the 2D senders ----

// Guest 0x10a980 sends a scratchpad packet over PATH3: a0 the packet, a1 its quadwords.
void GifSprSendOverride(lifted::Context& ctx) {
  const bool clamp = g_hud_clamp_depth > 0;
  const AspectScale s = g_scope.kind != kScopeNone ? CurrentAspectScale() : AspectScale{};
  const bool transform = g_scope.kind != kScopeNone && s.active;
  const u32 quadwords = Lo(ctx, lifted::kA1);
  if ((!clamp && !transform) || quadwords < 1 || quadwords > kMaxQuadwords) {
    g::F_0010A980(ctx);
    return;
  }
  RewriteAndCallGifDma(Lo(ctx, lifted::kA0), quadwords, g_scope, g::F_0010A980, ctx, transform, clamp, false, s);
}

// Guest 0x232688 sends the current menu scratchpad packet of a0 quadwords.
void MenuGifSendOverride(lifted::Context& ctx) {
  const bool header = g_menu_header_text_depth > 0;
  const AspectScale s = CurrentAspectScale();
  const u32 quadwords = Lo(ctx, lifted::kA0);
  u32 index = 0, packet = 0;
  if ((!s.active && !header) || quadwords < 1 || quadwords > kMaxQuadwords || !PeekU32(kMenuPacketIndex, &index) ||
      !PeekU32(kMenuPacketTable + 4 * index, &packet)) {
    g::F_00232688(ctx);
    return;
  }
  DrawScope scope;
  scope.kind = kScopeElement;
  scope.id = zo2zori::hud::ElementId{kMenuSend, Lo(ctx, lifted::kRa), {'?', '?', 0}};
  RewriteAndCallGifDma(packet, quadwords, scope, g::F_00232688, ctx, s.active, false, header, s);
}

// Guest 0x232440 writes the GS register a0 with the 64-bit value a1.
void MenuGifRegOverride(lifted::Context& ctx) {
  const AspectScale s = CurrentAspectScale();
  if (!s.active || (Lo(ctx, lifted::kA0) & ~1u) != 0x40) {
    g::F_00232440(ctx);
    return;
  }
  const u64 value = ctx.gpr[lifted::kA1];
  ctx.gpr[lifted::kA1] = TransformScissorReg(value, s, zo2zori::hud::kCentre);
  struct Kept {
    lifted::Context& ctx;
    u64 value;
    ~Kept() { ctx.gpr[lifted::kA1] = value; }
  } kept{ctx, value};
  g::F_00232440(ctx);
}

// Guest 0x248778 sends the current menu 2D packet through 0x10a980.
void SubMenuGifSendOverride(lifted::Context& ctx) {
  if (g_submenu_3d_depth > 0 || g_scope.kind != kScopeNone) {
    g::F_00248778(ctx);
    return;
  }
  DrawScope scope;
  scope.kind = kScopeElement;
  scope.id = zo2zori::hud::ElementId{kMenuSend, Lo(ctx, lifted::kRa), {'?', '?', 0}};
  const ScopedDrawScope set(scope);
  g::F_00248778(ctx);
}

// ---- the menu frame ----

void MenuFrameStartOverride(lifted::Context& ctx) {
  StartMenuFrame();
  WidescreenOnFrame();
  g::F_001EC3A0(ctx);
}

void MenuWin3SliceOverride(lifted::Context& ctx) { RecordMenuWindowDraw(ctx, g::F_001B57D0); }
void MenuWinBorderOverride(lifted::Context& ctx) { RecordMenuWindowDraw(ctx, g::F_001B6580); }
void MenuWinAltOverride(lifted::Context& ctx) { RecordMenuWindowDraw(ctx, g::F_001B6ED8); }
void MenuVignette1Override(lifted::Context& ctx) { RecordMenuVignetteDraw(ctx, g::F_001FEAE0); }
void MenuVignette2Override(lifted::Context& ctx) { RecordMenuVignetteDraw(ctx, g::F_001FECA0); }

void MenuKvDrawOverride(lifted::Context& ctx) {
  SetMenuGarage();
  g::F_001DFCB0(ctx);
}

// ---- registration ----

struct OverrideRow {
  u32 address;
  zo2zori::HostFunction function;
  const char* name;
};

// The projections come first, then the draw scopes (widescreen_scopes.h), then the rest.
const OverrideRow kProjectionOverrides[] = {
    {0x28ad48, ViewScreenMatrixOverride, "KV2 arbitrary aspect 3D projection"},
    {0x1b3d90, MenuViewScreenMatrixOverride, "KV2 arbitrary aspect menu 3D projection"},
    {0x1ab6e0, OpCameraFovOverride, "KV2 arbitrary aspect cutscene FOV"},
};

const OverrideRow kOverrides[] = {
    {0x269500, FmvPlayOverride, "KV2 native 4:3 pillarboxing during FMV playback"},
    {0x1144a0, HudSprite44A0Override, "KV2 HUD: exact 1/256 ST divisor and CLAMP wrap"},
    {0x1146d8, HudTexSetupOverride, "KV2 HUD: CLAMP wrap on 256x256 HUD sheets"},
    {0x114800, HudGlyph4800Override, "KV2 HUD: exact 1/256 ST divisor for glyph sprites"},
    {0x114a98, HudGlyph4A98Override, "KV2 HUD: exact 1/256 ST divisor for scaled HUD sprites"},
    {0x232b90, MenuHeaderTextOverride, "KV2 menu: fix +1 texel UV bleed on header text"},
    {0x10a980, GifSprSendOverride, "KV2 widescreen HUD/2D GIF PATH3 rewrite"},
    {0x232688, MenuGifSendOverride, "KV2 widescreen menu GIF PATH3 rewrite"},
    {0x232440, MenuGifRegOverride, "KV2 widescreen menu scissor rewrite"},
    {0x2425b0, SubMenu3DDrawOverride, "KV2 widescreen submenu 3D KV projection"},
    {0x242ed8, SubMenu3DSubmitOverride, "KV2 widescreen submenu 3D KV submit"},
    {0x248778, SubMenuGifSendOverride, "KV2 widescreen submenu 2D GIF PATH3 rewrite"},
    {0x1ec3a0, MenuFrameStartOverride, "KV2 widescreen menu frame start"},
    {0x1b57d0, MenuWin3SliceOverride, "KV2 widescreen menu 3-slice window"},
    {0x1b6580, MenuWinBorderOverride, "KV2 widescreen menu bordered window"},
    {0x1b6ed8, MenuWinAltOverride, "KV2 widescreen menu alt window"},
    {0x1feae0, MenuVignette1Override, "KV2 widescreen menu backdrop vignette"},
    {0x1feca0, MenuVignette2Override, "KV2 widescreen menu clipped backdrop vignette"},
    {0x1dfcb0, MenuKvDrawOverride, "KV2 widescreen garage 3D KV detection"},
};

int AspectChoice() { return CurrentAspectIndex(); }
void ChooseAspect(int index) {
  if (index >= 0 && index < static_cast<int>(kAspectValues.size())) zo2zori::SetWindowAspect(kAspectValues[index]);
}
int HudChoice() { return HudCornersEnabled() ? 0 : 1; }
void ChooseHud(int index) {
  zo2zori::SetSetting("hud_layout", index == 1 ? "centered" : "corners");
  ApplyHudLayout();
}
int MenuChoice() { return MenuExtendedEnabled() ? 0 : 1; }
void ChooseMenu(int index) { zo2zori::SetSetting("menu_layout", index == 1 ? "centered" : "extended"); }

bool PictureIsWide() { return CurrentAspectScale().active; }

void ResetWidescreen() {
  g_proj_valid = false;
  g_proj_base_m00 = g_proj_base_m11 = 0;
  g_proj_applied_sx = g_proj_applied_sy = 1.0f;
  g_menu_proj_valid = false;
  g_menu_proj_base_m00 = g_menu_proj_base_m11 = 0;
  g_menu_proj_base_cx = g_menu_proj_base_cy = 2048.0f;
  g_menu_proj_applied_sx = g_menu_proj_applied_sy = 1.0f;
  g_last_menu_extended = true;
  g_submenu_3d_depth = 0;
}

const zo2zori::testing::ResetHook kReset("kv2 widescreen", 44, ResetWidescreen);

}  // namespace

AspectScale AspectScaleFor(float picture_aspect) {
  float r = picture_aspect > 0.0f ? picture_aspect : kFourThirds;  // also for not a number
  r = std::clamp(r, 0.5f, 5.0f);
  const float e = r / kFourThirds;
  if (std::fabs(e - 1.0f) < 0.0001f) return {1.0f, 1.0f, false};
  if (e > 1.0f) return {1.0f / e, 1.0f, true};
  return {1.0f, e, true};
}

AspectScale CurrentAspectScale() {
  // The picture aspect follows the "aspect" text alone unless it reads "auto", and parsing it
  // costs more than the rest of a send: the scale of the text last seen is kept per thread and
  // taken only while the setting still reads that text.
  thread_local std::string t_text;
  thread_local AspectScale t_scale;
  thread_local bool t_known = false;
  const std::string text = zo2zori::Setting("aspect", "4:3");
  if (t_known && text == t_text) return t_scale;
  const AspectScale scale = AspectScaleFor(zo2zori::PictureAspect());
  t_known = text != "auto" && zo2zori::Setting("aspect", "4:3") == text;
  if (t_known) {
    t_text = text;
    t_scale = scale;
  }
  return scale;
}

int CurrentAspectIndex() {
  const std::string aspect = zo2zori::Setting("aspect", "4:3");
  for (size_t i = 0; i < kAspectValues.size(); ++i) {
    if (kAspectValues[i] == aspect) return static_cast<int>(i);
  }
  return static_cast<int>(kAspectValues.size()) - 1;
}

bool HudCornersEnabled() { return zo2zori::Setting("hud_layout", "corners") != "centered"; }
bool MenuExtendedEnabled() { return zo2zori::Setting("menu_layout", "extended") != "centered"; }

void WidescreenOnFrame() {
  if (HudCornersEnabled() != g_last_hud_corners) ApplyHudLayout();
  const bool editing = zo2zori::hud::EditorOn();
  zo2zori::hud::EditorInput();
  if (editing || zo2zori::hud::EditorOn()) ForgetHudAnchors();  // the editor may have moved an element
  ApplyLiveMainProjection(CurrentAspectScale());
}

float MenuCentreX(float centre_x, float scale_x) {
  if (std::fabs(centre_x - 2048.0f) <= 0.5f) return centre_x;
  if (MenuExtendedEnabled() && scale_x < 1.0f) {
    // 1728 and 2368: the 640-pixel screen's edges around 2048.
    if (centre_x < 2040.0f) return (centre_x - 1728.0f) * scale_x + 1728.0f;
    if (centre_x > 2056.0f) return 2368.0f - (2368.0f - centre_x) * scale_x;
  }
  return Centred(centre_x, scale_x);
}

void ApplyLiveMainProjection(const AspectScale& s) {
  if (g_proj_valid && (!(s.x == g_proj_applied_sx) || !(s.y == g_proj_applied_sy))) {
    WriteFloat(kMainView + kM00, g_proj_base_m00 * s.x);
    WriteFloat(kMainView + kM11, g_proj_base_m11 * s.y);
    g_proj_applied_sx = s.x;
    g_proj_applied_sy = s.y;
  }
  if (!g_menu_proj_valid) return;
  const bool extended = MenuExtendedEnabled();
  if (!(s.x == g_menu_proj_applied_sx) || !(s.y == g_menu_proj_applied_sy) || extended != g_last_menu_extended) {
    WriteFloat(kMenuView + kM00, g_menu_proj_base_m00 * s.x);
    WriteFloat(kMenuView + kM11, g_menu_proj_base_m11 * s.y);
    WriteFloat(kMenuView + kCentreX, MenuCentreX(g_menu_proj_base_cx, s.x));
    WriteFloat(kMenuView + kCentreY, Centred(g_menu_proj_base_cy, s.y));
    g_menu_proj_applied_sx = s.x;
    g_menu_proj_applied_sy = s.y;
    g_last_menu_extended = extended;
  }
}

void RegisterWidescreenOverrides() {
  ApplyHudLayout();
  for (const OverrideRow& row : kProjectionOverrides) zo2zori::Override(row.address, row.function, row.name);
  InstallScopeOverrides();
  for (const OverrideRow& row : kOverrides) zo2zori::Override(row.address, row.function, row.name);
  zo2zori::SetPath2Filter(Path2MenuFilter);
  zo2zori::SetPath2FilterActive(PictureIsWide);
  zo2zori::AddPortOptions({
      {"DISPLAY", "ASPECT RATIO",
       "Screen ratio scaling: 4:3, 16:10, 16:9, 21:9, 32:9, or AUTO (fill any window aspect ratio). Any custom W:H "
       "also works in pc_settings.ini.",
       kAspectLabels, AspectChoice, ChooseAspect},
      {"DISPLAY", "HUD LAYOUT",
       "CORNERS pushes outer in-game HUD elements (AP, Energy, Radar, Weapon, Heat) to the screen corners; CENTERED "
       "keeps them in the 4:3 safe area. Press F10 in-game to customize individual elements.",
       {"CORNERS", "CENTERED"}, HudChoice, ChooseHud},
      {"DISPLAY", "MENU LAYOUT",
       "EXTENDED stretches menu header/footer bars across the full width and anchors Garage/Assembly panels to the "
       "edges; CENTERED keeps menu panels in the 4:3 safe area.",
       {"EXTENDED", "CENTERED"}, MenuChoice, ChooseMenu},
  });
}

}  // namespace kv2
