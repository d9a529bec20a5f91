// What the program does while the owners of these operations are not built (see layer_seams.h).
// Every definition is weak: the owner's own replaces it.
#include "game/layer_seams.h"

#define KV2_STAND_IN __attribute__((weak))

namespace kv2 {

// No button prompts: the game's own art stays.
KV2_STAND_IN void NotifyControllerActivity(const zo2zori::HostPadState&) {}
KV2_STAND_IN void NotifyKeyboardMouseActivity() {}
KV2_STAND_IN void UpdateButtonPrompts(const zo2zori::bindings::Table&) {}
KV2_STAND_IN void NotifyMenuKeysChanged(const zo2zori::bindings::Table&) {}

// Features not built: nothing to register.
KV2_STAND_IN void RegisterPromptOverrides() {}
KV2_STAND_IN void RegisterCutsceneSkipOverrides() {}
KV2_STAND_IN void RegisterHighFpsOverrides() {}
KV2_STAND_IN void RegisterWidescreenOverrides() {}
KV2_STAND_IN void RegisterSettingsPanel() {}

}  // namespace kv2
