// Texture packs: the switches, the generation they raise, and stand-ins for the pack index until
// it is built (see texture_pack.h).
#include "host/gs/texture_pack.h"

#include <atomic>

#include "host/base/reset.h"
#include "host/run/host.h"

namespace zo2zori::texture_pack {

namespace {

std::atomic<bool> g_upscale{false};
std::atomic<u32> g_upscale_scale{4};
std::atomic<bool> g_enabled{true};
std::atomic<bool> g_block_compression{false};
std::atomic<u64> g_generation{0};

const testing::ResetHook kReset("texture pack", 32, [] {
  g_upscale = false;
  g_upscale_scale = 4;
  g_enabled = true;
  g_block_compression = false;
  g_generation = 0;
});

}  // namespace

void SetUpscaleEnabled(bool on) {
  if (g_upscale.exchange(on) != on) ++g_generation;
}
bool UpscaleEnabled() { return g_upscale; }
void SetUpscaleScale(u32 factor) {
  if (g_upscale_scale.exchange(factor) != factor && g_upscale) ++g_generation;
}
u32 UpscaleScale() { return g_upscale_scale; }
bool UpscaleAvailable() { return false; }
void SetEnabled(bool on) {
  if (g_enabled.exchange(on) != on) ++g_generation;
}
bool Enabled() { return g_enabled; }
void SetBlockCompression(bool on) { g_block_compression = on; }
u64 Generation() { return g_generation; }
u32 ActiveUpscale() { return g_upscale ? g_upscale_scale.load() : 1; }

std::size_t Open(const std::string& folder) {
  ++g_generation;
  Note("texture packs", "texture packs are not built yet: " + folder + " is not read");
  return 0;
}

std::size_t Count() { return 0; }

// No pack index and no overrides yet: nothing can be replaced.
bool Wanted(u32) { return false; }

std::shared_ptr<const Image> Find(const Name&, bool* found) {
  if (found != nullptr) *found = false;
  return nullptr;
}

}  // namespace zo2zori::texture_pack
