// What the runtime does while the owners of these operations are not built (see frame_seams.h).
// Every definition is weak: the owner's own replaces it.
#include "host/base/frame_seams.h"

#include "host/base/notes.h"

#define ZO2ZORI_STAND_IN __attribute__((weak))

namespace zo2zori {

// No window: no display, nothing to pump, present or show, and no pad to update.
ZO2ZORI_STAND_IN std::atomic<ps2gpu::Display*> g_display{nullptr};
ZO2ZORI_STAND_IN bool PumpWindow() { return true; }
ZO2ZORI_STAND_IN void PresentFrame() {}
ZO2ZORI_STAND_IN void DbcFrame() {}
ZO2ZORI_STAND_IN bool LoadingScreen(std::vector<u32>*) { return false; }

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
