// The widescreen layer: the game at any picture aspect. The game draws for a 4:3 television and
// the window stretches its picture to the aspect the player chose ("aspect": 4:3, 16:10, 16:9,
// 21:9, 32:9, auto or any W:H); this layer cancels the stretch. Its core is here: the settings
// ("aspect", "hud_layout", "menu_layout"), the aspect scale every part of the layer computes the
// same way, the per-frame hook, the game's view-screen matrices widened or heightened (main view,
// menu view, the cutscene field of view, the submenu preview), the live update of the guest's two
// projections when the aspect changes, the movie pillarbox, the HUD texel fixes around the game's
// HUD primitives, and the registration of the layer: its overrides, its PATH2 filter and its three
// "DISPLAY" rows. The 2D rewrite is widescreen_gif.h, the menu frame layout widescreen_menu.h, the
// HUD's description widescreen_hud.h, the draw scopes of the HUD, reticles and 2D screens
// widescreen_scopes.h.
//
// Everything runs on the EE thread (the overrides inside the calling guest thread, the option
// rows from the PC menu's update), except the PATH2 filter and its predicate, which the device
// model calls where VIF1 runs; the settings store locks itself.
#pragma once

#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace kv2 {

// The factors that cancel the window's stretch: x for horizontal distances (1 when the picture is
// 4:3 or taller), y for vertical ones (1 when 4:3 or wider); inactive when the picture is 4:3.
struct AspectScale {
  float x = 1.0f;
  float y = 1.0f;
  bool active = false;
};

// The scale for a picture aspect (width / height): 0, negative or not a number counts as 4:3,
// the rest is held to [0.5, 5]; within a relative 0.0001 of 4:3 it is inactive.
AspectScale AspectScaleFor(float picture_aspect);
// The scale in force now, from the window's picture aspect; computed anew at every use.
AspectScale CurrentAspectScale();

// The values written to "aspect" and the labels shown for them.
extern const std::vector<std::string> kAspectValues;
extern const std::vector<std::string> kAspectLabels;
// The index of "aspect" in kAspectValues; 5 (auto) for any other text.
int CurrentAspectIndex();
// "hud_layout" is not "centered" / "menu_layout" is not "centered"; read on every call.
bool HudCornersEnabled();
bool MenuExtendedEnabled();

// The per-frame hook: the HUD layout again when "hud_layout" changed, the layout editor's input,
// the live projections. Called before the game's buffer swap of each game frame and at the start
// of each menu frame.
void WidescreenOnFrame();
// Brings the guest's main and menu projections up to the scale (only what changed is written).
void ApplyLiveMainProjection(const AspectScale& scale);
// The menu's screen centre x for an x factor: left of the middle it keeps its distance to the
// left edge, right of it to the right edge ("extended" menus on a wider picture), else it moves
// towards the middle.
float MenuCentreX(float centre_x, float scale_x);

// Installs the layer (once, from RegisterGameOverrides).
void RegisterWidescreenOverrides();

// ---- projection state ----
// The main view matrix (0x2b5880) as the game computed it, and the scale now in the guest's copy.
extern bool g_proj_valid;
extern float g_proj_base_m00, g_proj_base_m11;
extern float g_proj_applied_sx, g_proj_applied_sy;
// The menu 3D view matrix (0x3efd00) likewise, with its screen centre.
extern bool g_menu_proj_valid;
extern float g_menu_proj_base_m00, g_menu_proj_base_m11;
extern float g_menu_proj_base_cx, g_menu_proj_base_cy;
extern float g_menu_proj_applied_sx, g_menu_proj_applied_sy;
extern bool g_last_menu_extended;
// Above 0 while the submenu's machine preview is drawn or submitted.
extern i32 g_submenu_3d_depth;

}  // namespace kv2
