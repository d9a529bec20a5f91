// The cutscene skip: Start pressed in one of the game's scripted scenes runs the game ahead, frame
// by frame, as fast as the host allows, without waiting for the vertical blank, with the 3D scene,
// the HUD and the dialogue box not drawn, no pad read, no dialogue queued and no sound effects
// started, until the game itself reports the scene over; then normal play resumes. The scene's
// logic (its script, camera, units and mission status) runs every frame as usual.
//
// Its thirteen overrides also carry the high frame rates' hooks (game/high_fps.h): the frame
// boundary and the scene, HUD and message renders call them when no skip runs, and the pad,
// pause, sound-tick and music-poll overrides also act on the in-between pictures of that mode.
// The frame boundary runs the widescreen layer's per-frame hook. EE thread only.
#pragma once

namespace kv2 {

// Installs the thirteen overrides. Once, from RegisterGameOverrides.
void RegisterCutsceneSkipOverrides();

namespace testing {

// The skip's state as tests read it.
struct CutsceneSkipView {
  bool requested = false, skipping = false, suppress_start = false;
  unsigned frames = 0;
};
CutsceneSkipView CutsceneSkip();

}  // namespace testing

}  // namespace kv2
