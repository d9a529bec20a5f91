// What the runtime does while the owners of these operations are not built (see frame_seams.h).
// Every definition is weak: the owner's own replaces it.
#include "host/base/frame_seams.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "host/base/notes.h"
#include "host/base/settings.h"

#define ZO2ZORI_STAND_IN __attribute__((weak))

namespace zo2zori {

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

// No native video.
ZO2ZORI_STAND_IN bool NativeVideoBgra(std::vector<u32>*, u32*, u32*) { return false; }
ZO2ZORI_STAND_IN bool PresentNativeVideoFrame(ps2gpu::Display&, u64) { return false; }

}  // namespace zo2zori
