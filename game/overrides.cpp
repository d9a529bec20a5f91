// The game layer's registration. It installs only the native sound drivers so far; the rest of
// the game layer (its overrides, the sound modules run in the IOP model under KV2_SOUND_VM, the
// launcher and settings hooks) is not built yet.
#include "game/overrides.h"

#include <cstdlib>

#include "game/sound/tq.h"

void RegisterGameOverrides() {
  if (std::getenv("KV2_SOUND_VM") == nullptr) kv2::sound::RegisterNativeSound();
}
