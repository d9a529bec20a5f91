// The GS-to-GPU bridge, as the run uses it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "zo2zori/types.h"

namespace ps2gpu {
class Gpu;
class GsRenderer;
}  // namespace ps2gpu

namespace zo2zori {

enum GpuMode : int {
  kGpuShadow = 0,         // beside the software GS
  kGpuShadowTargets = 1,  // the same, with render targets as textures
  kGpuPrimary = 2,        // the full GPU renderer
};

// Starts the GPU renderer; on false, error (may be null) says why and the run goes on with the
// software GS. show: the GPU's picture is the window's even in a shadow mode (--gpu-show).
bool StartGpuRenderer(std::string* error, GpuMode mode, bool show);
// The bridge runs and the GPU draws instead of the software GS.
bool GpuPrimary();
// A new internal resolution factor when it differs from the renderer's.
void GpuSetScale(u32 factor);
// The native-drawing setting ("native_renderer"); at start-up and from the PC menu.
void ApplyNativeRendererSetting();
// The mesh enhancements (ZO2ZORI_ENHANCE) and MSAA ("msaa", ZO2ZORI_MSAA) handed to the GPU
// layer; at start-up and from the settings screens.
void ApplyGraphicsEnhancements();
// The GPU's busy time so far.
u64 GpuBusyMicroseconds();
// Makes a native mesh again from its recorded words (the replay of a GS stream record): the
// renderer holds it under key and the native mesh store keeps its words.
void GpuReplayMesh(u64 key, const u32* words, u32 count);
// The bridge exists and has a renderer (a capture needs it).
bool GpuBridgeActive();
// Pass pictures of frames first to last go into folder.
void SetGpuPassDumps(const std::string& folder, u64 first, u64 last);
// Pass pictures of frame and of the next into folder (a capture in primary mode).
void GpuCaptureBegin(u64 frame, const std::string& folder);
// Once per frame: in primary mode the frame's GPU work closed (pass dump, Kick, periodic
// counters); in the shadow modes every buffer drawn this frame compared with GS memory, its
// pictures written into folder when one is given.
void GpuShadowFrame(u64 frame, const std::string& folder);
// Writes screen.bmp (at the internal resolution) and screen_1x.bmp into folder; a one-line
// summary of the shown buffer, "no GPU" without the bridge.
std::string GpuCaptureScreen(const std::string& folder);
// The GPU and shadow-comparison lines of the host report; empty when there is nothing to say.
std::string GpuShadowSummary();

namespace testing {

// The test seam of StartGpuRenderer: while a member is set, the bridge makes its GPU device or
// its renderer with it instead of the GPU layer's factories (ps2gpu::CreateGpu,
// ps2gpu::CreateGsRenderer). Only the test support sets them (tests/support/gpu_doubles.h); the
// runtime's reset empties them.
struct GpuFactories {
  std::function<std::unique_ptr<ps2gpu::Gpu>(std::string* why)> gpu;
  std::function<std::unique_ptr<ps2gpu::GsRenderer>(ps2gpu::Gpu& gpu, std::string* why)> renderer;
};
GpuFactories& GpuFactoriesInUse();

}  // namespace testing
}  // namespace zo2zori
