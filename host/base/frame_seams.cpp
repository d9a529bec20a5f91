// What the runtime does while the owners of these operations are not built (see frame_seams.h).
// Every definition is weak: the owner's own replaces it.
#include "host/base/frame_seams.h"

#include "gpu/gpu.h"
#include "gpu/gs_renderer.h"
#include "host/base/settings.h"
#include "host/run/host.h"

#include <chrono>
#include <mutex>
#include <thread>

#define ZO2ZORI_STAND_IN __attribute__((weak))

namespace ps2gpu {

// No GPU renderer: no busy time, and no renderer thread to call a start hook.
ZO2ZORI_STAND_IN u64 GpuBusyNanoseconds() { return 0; }
ZO2ZORI_STAND_IN void (*g_renderer_thread_start)() = nullptr;
ZO2ZORI_STAND_IN void SetRendererThreadStart(void (*start)()) { g_renderer_thread_start = start; }

// No Vulkan device and no Vulkan renderer yet: both factories say so. The Direct3D 11 factories
// always fail in this build.
ZO2ZORI_STAND_IN std::unique_ptr<Gpu> CreateGpu(std::string* why) {
  if (why != nullptr) *why = "the GPU renderer is not built yet";
  return nullptr;
}
ZO2ZORI_STAND_IN std::unique_ptr<Gpu> CreateD3D11Gpu(std::string* why) {
  if (why != nullptr) *why = "no Direct3D 11 in this build";
  return nullptr;
}
ZO2ZORI_STAND_IN std::unique_ptr<GsRenderer> CreateD3D11GsRenderer(Gpu&, std::string* why) {
  if (why != nullptr) *why = "no Direct3D 11 GS renderer in this build";
  return nullptr;
}
ZO2ZORI_STAND_IN std::unique_ptr<GsRenderer> CreateGsRenderer(Gpu& gpu, std::string* why) {
  if (gpu.api() == kGpuD3D11) return CreateD3D11GsRenderer(gpu, why);
  if (why != nullptr) *why = "the GPU renderer is not built yet";
  return nullptr;
}

// The settings the bridge hands the GPU layer, kept for whoever reads them.
namespace {
std::mutex g_stand_in_mutex;
std::string g_pipeline_cache_dir;
std::atomic<u32> g_mesh_enhancements{0};
std::atomic<u32> g_msaa{1};
std::atomic<bool> g_edge_reach{true};
}  // namespace
ZO2ZORI_STAND_IN void SetPipelineHints(const u32*, std::size_t) {}
ZO2ZORI_STAND_IN void SetPipelineCacheDir(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_stand_in_mutex);
  g_pipeline_cache_dir = folder;
}
ZO2ZORI_STAND_IN std::string PipelineCacheDir() {
  std::lock_guard<std::mutex> lock(g_stand_in_mutex);
  return g_pipeline_cache_dir;
}
ZO2ZORI_STAND_IN GpuWaitObserver g_wait_observer = nullptr;
ZO2ZORI_STAND_IN void SetGpuWaitObserver(GpuWaitObserver observer) { g_wait_observer = observer; }
ZO2ZORI_STAND_IN void SetMeshEnhancements(u32 bits) { g_mesh_enhancements = bits; }
ZO2ZORI_STAND_IN u32 MeshEnhancements() { return g_mesh_enhancements; }
ZO2ZORI_STAND_IN void SetGpuMsaa(u32 samples) { g_msaa = samples == 0 ? 1 : samples; }
ZO2ZORI_STAND_IN u32 GpuMsaa() { return g_msaa; }
ZO2ZORI_STAND_IN void SetGpuEdgeReach(bool on) { g_edge_reach = on; }
ZO2ZORI_STAND_IN bool GpuEdgeReach() { return g_edge_reach; }

}  // namespace ps2gpu

namespace zo2zori {

// No window: no display, nothing to pump, present or show, and no pad to update.
ZO2ZORI_STAND_IN std::atomic<ps2gpu::Display*> g_display{nullptr};
ZO2ZORI_STAND_IN bool PumpWindow() { return true; }
ZO2ZORI_STAND_IN void PresentFrame() {}
ZO2ZORI_STAND_IN void DbcFrame() {}
ZO2ZORI_STAND_IN bool LoadingScreen(std::vector<u32>*) { return false; }
ZO2ZORI_STAND_IN u32 SupersamplingFactor() {
  const std::string mode = Setting("antialiasing", "");
  return mode == "ssaa2" ? 2 : mode == "ssaa4" ? 4 : 1;
}
// No window, so no preparation screen: waits for the renderer to be made.
ZO2ZORI_STAND_IN void WaitForGpuPipelines(const std::atomic<bool>* making) {
  while (making != nullptr && making->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
namespace {
std::mutex g_picture_mutex;
PictureSourceFunction g_picture_source;
}  // namespace
ZO2ZORI_STAND_IN void SetPictureSource(PictureSourceFunction source) {
  std::lock_guard<std::mutex> lock(g_picture_mutex);
  g_picture_source = std::move(source);
}
ZO2ZORI_STAND_IN PictureSourceFunction PictureSource() {
  std::lock_guard<std::mutex> lock(g_picture_mutex);
  return g_picture_source;
}

// No GPU bridge: it is never active, so no capture starts and nothing is compared.
ZO2ZORI_STAND_IN bool GpuBridgeActive() { return false; }
ZO2ZORI_STAND_IN void SetGpuPassDumps(const std::string&, u64, u64) {}
ZO2ZORI_STAND_IN std::string GpuCaptureScreen(const std::string&) {
  Note("gpu capture stand-in", "the GPU bridge is not built yet: a capture writes no screen pictures");
  return "no picture (the GPU bridge is not built yet)";
}
ZO2ZORI_STAND_IN void GpuShadowFrame(u64, const std::string&) {}
ZO2ZORI_STAND_IN std::function<void(u32, u32, bool)>& GsMemorySyncHook() {
  static std::function<void(u32, u32, bool)> hook;
  return hook;
}

// No VU snapshots are ever wanted (--vu-snapshot says it is not built).
ZO2ZORI_STAND_IN VuSnapshotState& VuSnapshots() {
  static VuSnapshotState state;
  return state;
}

// No music player and no native video.
ZO2ZORI_STAND_IN void MusicBlank() {}
ZO2ZORI_STAND_IN bool NativeVideoBgra(std::vector<u32>*, u32*, u32*) { return false; }

}  // namespace zo2zori
