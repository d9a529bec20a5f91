// The draw scopes of the game's 2D drawing, which tell the GIF rewrite (widescreen_gif.h) what a
// batch of vertices belongs to: one override around each element routine of the mission and versus
// HUDs (the element's id under its HUD render and the half width of its screen area), around the
// radar blips, the message box's text and frame, the pause menu, the title screen and its menu and
// the splash and loading pictures, and around the lock-on reticles, whose pivot is the point the
// game's 3D-to-2D projection last put on the screen inside the reticle. On a picture that is not
// 4:3 the HUD elements, the message box and the pause menu are reported to the layout editor
// (host/window/hud.h) as drawn, and the element the editor has selected is left out in every other
// quarter second, so it blinks.
//
// Each scope lasts as long as the routine it wraps and the previous one comes back afterwards, also
// when an exception passes. Everything runs on the EE thread, inside the guest thread that draws.
#pragma once

#include "zo2zori/types.h"

namespace kv2 {

// How deep the split-screen versus HUD render (guest 0x115250) is nested; while above 0 the HUD
// element scopes are keyed under the versus HUD and cover half the screen.
extern i32 g_vs_split_depth;

// Installs the HUD element, versus HUD, radar, projection, reticle, message, pause, title and
// splash overrides, in their order of the layer's registration (after the projections, before
// the movie pillarbox).
void InstallScopeOverrides();

}  // namespace kv2
