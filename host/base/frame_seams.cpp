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

}  // namespace zo2zori
