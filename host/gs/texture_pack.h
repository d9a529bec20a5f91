// Texture packs and the built-in texture upscaler, as the bridge's start-up switches them.
// Stand-in until texture packs are built: no pack is ever found and the upscaler is never
// available; the switches keep what they are told.
#pragma once

#include <cstddef>
#include <string>

#include "zo2zori/types.h"

namespace zo2zori::texture_pack {

// The upscaler: its switch, its factor (2 or 4), and whether the game layer offers it.
void SetUpscaleEnabled(bool on);
bool UpscaleEnabled();
void SetUpscaleScale(u32 factor);
u32 UpscaleScale();
bool UpscaleAvailable();
// The pack: its switch, whether the renderer takes block-compressed pictures, and opening a
// folder (the number of textures found).
void SetEnabled(bool on);
bool Enabled();
void SetBlockCompression(bool on);
std::size_t Open(const std::string& folder);
std::size_t Count();

}  // namespace zo2zori::texture_pack
