// Texture packs: stand-in switches until the packs are built (see texture_pack.h).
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

const testing::ResetHook kReset("texture pack", 32, [] {
  g_upscale = false;
  g_upscale_scale = 4;
  g_enabled = true;
  g_block_compression = false;
});

}  // namespace

void SetUpscaleEnabled(bool on) { g_upscale = on; }
bool UpscaleEnabled() { return g_upscale; }
void SetUpscaleScale(u32 factor) { g_upscale_scale = factor; }
u32 UpscaleScale() { return g_upscale_scale; }
bool UpscaleAvailable() { return false; }
void SetEnabled(bool on) { g_enabled = on; }
bool Enabled() { return g_enabled; }
void SetBlockCompression(bool on) { g_block_compression = on; }

std::size_t Open(const std::string& folder) {
  Note("texture packs", "texture packs are not built yet: " + folder + " is not read");
  return 0;
}

std::size_t Count() { return 0; }

}  // namespace zo2zori::texture_pack
