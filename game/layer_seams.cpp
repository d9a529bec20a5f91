// What the program does while the owners of these operations are not built (see layer_seams.h).
// Every definition is weak: the owner's own replaces it.
#include "game/layer_seams.h"

#define KV2_STAND_IN __attribute__((weak))

namespace kv2 {

// Features not built: nothing to register.
KV2_STAND_IN void RegisterSettingsPanel() {}

}  // namespace kv2
