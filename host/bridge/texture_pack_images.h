// Inside the texture pack: turning one pack file into an Image (PNG through stb_image, DDS with
// our own parser), the block decoders (BC1-BC3, BC7), the mip chain's halving, and the single-pass
// BC1-BC3 encoder that extends short compressed chains. Only the pack itself and its tests use
// these; the rest of the runtime sees texture_pack.h.
//
// Pixels here are 32-bit words with red in the low byte (bytes red, green, blue, alpha).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/bridge/texture_pack.h"
#include "zo2zori/types.h"

namespace zo2zori::texture_pack {

// Image formats.
inline constexpr u32 kRgba8 = 0, kBc1 = 1, kBc2 = 2, kBc3 = 3, kBc7 = 4;
// Images hold at most this many RGBA8 levels; compressed images keep up to kMaxFileLevels.
inline constexpr u32 kMaxLevels = 8;
inline constexpr u32 kMaxFileLevels = 14;
// The largest width and height a pack file may have.
inline constexpr u32 kMaxSide = 8192;

// One file as an image (id 0), or none for any defect. Never prints. BC data is held compressed
// while the renderer takes block-compressed images (SetBlockCompression).
std::shared_ptr<Image> Load(const std::string& path);
// The same from bytes already in memory; dds chooses the DDS parser over stb_image.
std::shared_ptr<Image> LoadBytes(const u8* data, std::size_t size, bool dds);

// RGBA8 levels (level 0 of width x height, optionally further levels) as an RGBA8 image whose
// chain is completed by halving or cut to kMaxLevels.
std::shared_ptr<Image> Rgba(std::vector<std::vector<u32>> levels, u32 width, u32 height);
// The next mip level: each channel of four texels averaged, rounding to nearest.
void Halve(const std::vector<u32>& pixels, u32 width, u32 height, std::vector<u32>* out, u32* out_width,
           u32* out_height);
// One BC1, BC2 or BC3 level (ceil(width/4) x ceil(height/4) blocks) as width x height texels.
std::vector<u32> DecodeLevel(const u8* data, u32 width, u32 height, u32 format);
// One BC7 block as its 16 texels (4 rows of 4); a block without a valid mode gives zeros.
void DecodeBc7Block(const u8* block, u32* texels);

// One level as BC1 (1), BC2 (2) or BC3 (3) blocks appended to out.
void EncodeLevel(const u32* pixels, u32 width, u32 height, u32 format, std::vector<u8>* out);
// 16 texels (4 rows of 4) as one 8-byte colour block.
void EncodeColour(const u32* texels, u8* out, bool allow_transparent);

// Whether compressed images are taken (the switch SetBlockCompression sets).
bool BlockCompression();

// ---- seams for the pack's tests ----
namespace testing {
// The bytes of loaded images the pack holds before it drops the least recently used (1.5 GiB);
// returns the limit before.
u64 SetKeptLimit(u64 bytes);
// Called on the loader thread with the texture file's path before each load (null: none).
void SetLoadObserver(std::function<void(const std::string& path)> observer);
// Waits until no name is queued and no loader is loading.
void WaitForLoaders();
// Loader threads the pack runs for a machine of that many hardware threads, and the number
// running now.
unsigned LoaderThreadsFor(unsigned hardware_threads);
unsigned LoaderThreads();
// Bytes of the images held now.
u64 KeptBytes();
}  // namespace testing

}  // namespace zo2zori::texture_pack
