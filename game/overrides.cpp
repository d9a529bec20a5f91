// The game layer's registration. It installs the native sound drivers and, last, the launcher; the
// rest of the game layer (its overrides, the sound modules run in the IOP model under
// KV2_SOUND_VM, the settings panel's hooks) is not built yet.
#include "game/overrides.h"

#include <cstdlib>

#include "game/launcher/launcher.h"
#include "game/sound/tq.h"

void RegisterGameOverrides() {
  if (std::getenv("KV2_SOUND_VM") == nullptr) kv2::sound::RegisterNativeSound();
  // The custom launcher comes last until the rest of the registrations lands before it.
  kv2::RegisterLauncher();
}
