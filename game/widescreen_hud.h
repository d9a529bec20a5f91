// The widescreen layer's HUD description for the layout editor (host/window/hud.h): the game's
// mission and versus HUD element routines with their names, cells and sides, the default
// anchorings of the "corners" layout, the element names, and the step that hands all of it to the
// editor. Also the HUD texel fixes' shared pieces: the size factor of a texture sheet, the fix of a
// glyph sprite's ST entries, and the two depth counters the GIF rewrite reads.
//
// Everything here runs on the EE thread.
#pragma once

#include <array>

#include "host/window/hud.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/types.h"

namespace kv2 {

// The game screen as the layout editor sees it: the 640-pixel width of a 224-line field.
inline constexpr float kGameScreenWidth = 640.0f;
inline constexpr float kGameScreenHeight = 224.0f;

// The HUD render routines that elements are keyed under.
inline constexpr u32 kMissionHud = 0x115078;
inline constexpr u32 kVersusHud = 0x115250;

// One element routine of the mission or versus HUD.
struct HudSlot {
  u32 routine;                     // guest address
  zo2zori::HostFunction function;  // its translated function (game/guest_calls.h)
  const char* name;
  const char* cell;  // "TR", "TL", ...
  u32 side;          // in the "corners" layout: 0 centre, 1 left, 2 right
};

extern const std::array<HudSlot, 34> kHudSlots;  // called by the mission HUD render
extern const std::array<HudSlot, 13> kVsSlots;   // called by the versus HUD renders
// "hud.<caller>.<slot>." with the side's anchor, for every slot not at the centre.
extern const std::array<zo2zori::hud::DefaultAnchor, 28> kCornerDefaults;

// The editor's name of an element: by caller for the whole-screen owners ("PAUSE", "TITLE",
// "MESSAGE", "SPLASH", "MENU"), else the slot's row name, else "".
const char* HudElementName(const zo2zori::hud::ElementId& id);

// HudCornersEnabled() when the layout was last handed to the editor.
extern bool g_last_hud_corners;
// Hands the editor the game's HUD description for the current "hud_layout": the corner defaults
// only with "corners", the 640 x 224 screen, the names, no pausing. Every anchoring is looked up
// again afterwards.
void ApplyHudLayout();

// The anchoring of an element as the editor decides it, remembered until ForgetHudAnchors: at
// every frame's editor step while the editor is open (only it moves elements) and at every
// ApplyHudLayout. The rewrite asks it for every batch.
zo2zori::hud::Anchor HudAnchorOf(const zo2zori::hud::ElementId& id);
void ForgetHudAnchors();

// ---- texel fixes ----
// Above 0 while a HUD sprite whose packet gets the CLAMP fix is being drawn / while the menu
// header text routine runs.
extern i32 g_hud_clamp_depth;
extern i32 g_menu_header_text_depth;

// (2^n - 1) / 2^n in single precision: 255/256 for a sheet of 256 texels.
float HudSizeFactor(u32 log2_size);
// Each of the f32 at p + 16, p + 20, p + 64 and p + 68 (the S and T of a glyph sprite's two ST
// entries) within [0, 1.01] is multiplied by 255/256; words out of reach are skipped.
void FixHudSpriteStPacket(u32 packet);

}  // namespace kv2
