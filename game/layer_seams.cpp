// What the program does while the owners of these operations are not built (see layer_seams.h).
// Every definition is weak: the owner's own replaces it.
#include "game/layer_seams.h"

#define KV2_STAND_IN __attribute__((weak))

namespace zo2zori {

// No native movie path: nothing is installed, no movie is shown natively, and the end of a movie
// stops nothing.
KV2_STAND_IN bool RegisterSceMpegFunction(const char*, u32) { return false; }
KV2_STAND_IN bool SceMpegNativeActive() { return false; }
KV2_STAND_IN void OnFmvPlaybackEnd() {}

}  // namespace zo2zori

namespace kv2 {

// Features not built: nothing to register.
KV2_STAND_IN void RegisterSettingsPanel() {}

}  // namespace kv2
