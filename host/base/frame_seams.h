// Operations of neighbouring areas that the frame end, the vertical-blank timer, the pacing, the
// profile, the window and the settings catalog call, declared here until the areas that own them
// are built: the GPU bridge's memory sync and the native video with its switch.
//
// frame_seams.cpp defines each one weakly, with what the runtime does while the owner does not
// exist (no GPU bridge: no memory sync; no native video, whose switch is then only stored). The
// change that builds an owner's own definition deletes the weak one (the ctest stand_ins_link
// fails on kv2's link while both are there) and moves the declaration to the owner's header.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu {

// The window display (gpu/display/display.h).
class Display;

// The function the GPU renderer thread calls first when it starts (null: none). The GPU layer
// defines it (gpu/device/gpu.h); it is declared here too because host/base includes only host/abi and
// host/base.
void SetRendererThreadStart(void (*start)());

}  // namespace ps2gpu

namespace zo2zori {

// ---- the GPU bridge ----
// The GS object's memory sync hook, installed by the bridge: brings GS local memory from block
// first over count blocks up to date from the GPU. Empty while no bridge installs it.
std::function<void(u32 first_block, u32 count, bool write)>& GsMemorySyncHook();

// ---- sound and movies ----
// The native video frame on screen, BGRA words with its size; false when none shows.
bool NativeVideoBgra(std::vector<u32>* pixels, u32* width, u32* height);
// Shows the native video frame on the display when one is active (due: 0 at once); false when none.
bool PresentNativeVideoFrame(ps2gpu::Display& display, u64 due);
// The native movie path's switch: stores "native_video" as "on" or "off"; off also takes down a
// native video frame on show.
void SetNativeVideoEnabled(bool on);

}  // namespace zo2zori
