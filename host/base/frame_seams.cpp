// What the runtime does while the owners of these operations are not built (see frame_seams.h).
// Every definition is weak: the owner's own replaces it.
#include "host/base/frame_seams.h"

#include "host/base/settings.h"

#define ZO2ZORI_STAND_IN __attribute__((weak))

namespace zo2zori {

// No GPU bridge: no memory sync.
ZO2ZORI_STAND_IN std::function<void(u32, u32, bool)>& GsMemorySyncHook() {
  static std::function<void(u32, u32, bool)> hook;
  return hook;
}

// No native video.
ZO2ZORI_STAND_IN bool NativeVideoBgra(std::vector<u32>*, u32*, u32*) { return false; }
ZO2ZORI_STAND_IN bool PresentNativeVideoFrame(ps2gpu::Display&, u64) { return false; }
// No native video frame is ever on show: the switch is only stored.
ZO2ZORI_STAND_IN void SetNativeVideoEnabled(bool on) { SetSettingOn("native_video", on); }

}  // namespace zo2zori
