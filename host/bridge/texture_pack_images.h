// Inside the texture pack: turning one pack file into an Image (PNG through host/base/png_decode.h,
// PNG alone; DDS with our own parser), what that needs of memory, the block decoders (BC1-BC3,
// BC7), the mip chain's halving, and the single-pass BC1-BC3 encoder that extends short compressed
// chains. Only the pack itself and its tests use these; the rest of the runtime sees
// texture_pack.h.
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

// One file as an image (id 0), or none for any defect (memory running out among them). Never
// prints. BC data is held compressed while the renderer takes block-compressed images
// (SetBlockCompression).
std::shared_ptr<Image> Load(const std::string& path);
// The same from bytes already in memory; dds chooses the DDS parser over the PNG decoder.
std::shared_ptr<Image> LoadBytes(const u8* data, std::size_t size, bool dds);
// The most memory LoadBytes holds at once for a file of size bytes, beside the bytes themselves,
// from its first head_size bytes alone (at least the first 148, or the whole file); 0 when the
// header refuses the file already.
u64 LoadBytesNeeded(const u8* head, std::size_t head_size, std::size_t size, bool dds);

// One pack file on its way to an image: opened (a regular file that is not empty) and its header
// read, so that what its load needs of memory is known before it is read whole. A ".dds" file (in
// any case) is read as DDS, anything else as PNG.
class PackFile {
 public:
  explicit PackFile(const std::string& path);
  ~PackFile();
  PackFile(const PackFile&) = delete;
  PackFile& operator=(const PackFile&) = delete;

  // The most memory its load holds at once, its own bytes included; 0 when it cannot be opened or
  // its header refuses it (its load then fails at once).
  u64 Needed() const { return needed_; }
  // Read whole (as large as it was when opened) and loaded, as Load does.
  std::shared_ptr<Image> Load();

 private:
  static constexpr std::size_t kHeadBytes = 256;
  bool ReadAt(std::size_t offset, u8* out, std::size_t count) const;
  int fd_ = -1;
  std::size_t size_ = 0;
  bool dds_ = false;
  u64 needed_ = 0;
};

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
// The bytes of loaded images the pack holds before it drops the least recently used (1.5 GiB, an
// eighth of the machine's memory when that is less); returns the limit before.
u64 SetKeptLimit(u64 bytes);
// The bytes the loads under way may need at once (the same amount by default); returns the limit
// before.
u64 SetDecodeLimit(u64 bytes);
// The most bytes the loads under way needed at once since the last reset.
u64 DecodingPeak();
// Called on the loader thread with the texture file's path before each load, once its memory is
// reserved (null: none).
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
