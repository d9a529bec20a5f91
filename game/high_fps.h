// The game layer's part of the high frame rates: hooks at the mission frame boundary and in the
// scene, HUD and message renders that make every pass of the game's mission frame loop one
// picture. A step picture advances the game as usual; an in-between picture runs the same pass
// with the game held still (its freeze word set, its input, pause, sound and music work left out,
// its frame counter, fades, HUD and dialogue state kept) and with the camera and the moving things
// placed between the last two game steps (game/high_fps_scene.h). Every other loop of the game
// leaves the mode. The host's stepper (host/gs/high_fps.h) decides which picture is which and
// paces them.
//
// The frame boundary and the renders reach these hooks through the cutscene skip's overrides
// (game/cutscene_skip.h); the registration here adds four overrides of its own. EE thread only.
#pragma once

#include "lifted/context.h"

namespace kv2 {

// Configures the host's stepper, marks the game's two vertical-blank polls as idle loops and
// installs the pad edge, VIF1 kick, object build and blank wait overrides. Once, from
// RegisterGameOverrides.
void RegisterHighFpsOverrides();

// Before and after the game's buffer swap: mission says the call comes from the mission frame
// loop, skip that a cutscene skip is starting. The first puts the scene back, gives the freeze
// word and frame counter their saved values back and enters (or leaves) the mission state; the
// second decides whether the coming pass is an in-between picture and freezes the game for it.
void HighFpsOnVsyncSwap(lifted::Context& ctx, bool mission, bool skip);
void HighFpsAfterVsyncSwap(lifted::Context& ctx, bool mission, bool skip);
// The current picture is an in-between picture.
bool HighFpsShouldSkipStep();
// A cutscene skip starts: the mode is left with the reason "cutscene skip" when in use.
void HighFpsOnCutsceneSkipStart();
// At the mission loop's scene, HUD and message render: true when the hook did the routine's work
// (the override then runs nothing more).
bool HighFpsOnSceneRender(lifted::Context& ctx);
bool HighFpsOnHudRender(lifted::Context& ctx);
bool HighFpsOnMsgRender(lifted::Context& ctx);

namespace testing {

// The hooks' state as tests read it.
struct HighFpsHooksView {
  bool in_mission = false;
  bool skip_step = false;
  u32 step_count = 0;
  bool saved_freeze_valid = false, saved_frame_counter_valid = false;
  u32 saved_freeze = 0, saved_frame_counter = 0;
  bool has_deferred_terrain = false, has_deferred_dynobj = false;
  u32 deferred_terrain_ptr = 0;
};
HighFpsHooksView HighFpsHooks();

}  // namespace testing

}  // namespace kv2
