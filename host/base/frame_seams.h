// Operations of neighbouring areas that the frame end, the vertical-blank timer, the pacing and
// the profile call, declared here until the areas that own them are built: the window and the
// pad, the GPU bridge and renderer, the displays, the VU snapshots, the music player and the
// native video.
//
// frame_seams.cpp defines each one weakly, with what the runtime does while the owner does not
// exist (no window, no GPU: nothing to present, nothing counted; a capture's screen pictures say
// they are not built). An owner's own definition replaces the weak one when it is linked; its
// declaration then moves to the owner's header and leaves this one.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu {

// The window display (gpu/display.h).
class Display;

// The function the GPU renderer thread calls first when it starts (null: none). The GPU layer
// defines it (gpu/gpu.h); it is declared here too because host/base includes only host/abi and
// host/base.
void SetRendererThreadStart(void (*start)());

}  // namespace ps2gpu

namespace zo2zori {

// ---- the window and the pad ----
// The window layer's current display; null when there is none.
extern std::atomic<ps2gpu::Display*> g_display;
// Services the window for this frame; false once it has been closed.
bool PumpWindow();
// Presents the frame when the GS side does not (loading screen, native video, the GS picture).
void PresentFrame();
// The per-frame pad update.
void DbcFrame();
// True while a loading screen shows, with its 640 x 448 picture in BGRA words.
bool LoadingScreen(std::vector<u32>* pixels);

// ---- the GPU bridge ----
// The bridge exists and is active (a capture needs it).
bool GpuBridgeActive();
// Pass pictures of frames first to last go into folder.
void SetGpuPassDumps(const std::string& folder, u64 first, u64 last);
// Writes screen.bmp and screen_1x.bmp into folder; a one-line description of the picture.
std::string GpuCaptureScreen(const std::string& folder);
// The per-frame comparison of the GPU's pictures with the software GS's (no pictures: empty).
void GpuShadowFrame(u64 frame, const std::string& folder);
// The GS object's memory sync hook, installed by the bridge: brings GS local memory from block
// first over count blocks up to date from the GPU. Empty while no bridge installs it.
std::function<void(u32 first_block, u32 count, bool write)>& GsMemorySyncHook();

// ---- VU snapshots ----
struct VuSnapshotState {
  std::atomic<u64> from{0};    // the first frame to snapshot
  std::atomic<u32> wanted{0};  // snapshots still wanted
  std::atomic<bool> on{false}; // snapshotting switched on
  std::atomic<u32> written{0};
};
VuSnapshotState& VuSnapshots();

// ---- sound and movies ----
// The test music player's per-frame tick.
void MusicBlank();
// The native video frame on screen, BGRA words with its size; false when none shows.
bool NativeVideoBgra(std::vector<u32>* pixels, u32* width, u32* height);

}  // namespace zo2zori
