// PNG files as 8-bit RGBA pictures (see png_decode.h): the file's structure checked by hand, then
// stb_image's PNG decoder, compiled into this file alone with the library's other formats, its
// file functions and its float output left out, and its functions kept local to this file; its
// allocations are held to what the header says decoding needs.
#include "host/base/png_decode.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// The failure texts are written into one static buffer, unsafe with several decoding threads; a
// refusal needs no text here.
#define STBI_NO_FAILURE_STRINGS
#define STBI_MAX_DIMENSIONS 8192
// Every buffer the decoder takes goes through the allocation budget below.
#define STBI_MALLOC(size) zo2zori::png::BudgetMalloc(size)
#define STBI_REALLOC(block, size) zo2zori::png::BudgetRealloc(block, size)
#define STBI_FREE(block) zo2zori::png::BudgetFree(block)

namespace zo2zori::png {
namespace {

// A decode's allocation budget: what the decoder holds at once stays within what the file's
// header says decoding needs (DecodeBytes), so image data that inflates to more than its rows
// fails as soon as the decoder's buffer would grow past it, whatever the compressed size. Each
// block carries its size and the serial number of the decode that took it in a header of its
// own; a block freed outside its decode (the picture, freed by its holder) counts against nothing.
struct Budget {
  u64 serial = 0;
  u64 limit = 0;
  u64 used = 0;
};

thread_local Budget* t_budget = nullptr;

struct alignas(16) BlockHeader {
  u64 size;
  u64 serial;
};

bool Counted(const BlockHeader* header) { return t_budget != nullptr && header->serial == t_budget->serial; }

void* BudgetMalloc(std::size_t size) {
  if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  Budget* budget = t_budget;
  if (budget != nullptr && (size > budget->limit || budget->used > budget->limit - size)) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (header == nullptr) return nullptr;
  header->size = size;
  header->serial = budget != nullptr ? budget->serial : 0;
  if (budget != nullptr) budget->used += size;
  return header + 1;
}

void BudgetFree(void* block) {
  if (block == nullptr) return;
  BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
  if (Counted(header)) t_budget->used -= header->size;
  std::free(header);
}

void* BudgetRealloc(void* block, std::size_t size) {
  if (block == nullptr) return BudgetMalloc(size);
  if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
  const bool counted = Counted(header);
  if (counted) {
    const u64 others = t_budget->used - header->size;
    if (size > t_budget->limit || others > t_budget->limit - size) return nullptr;
  }
  const u64 old_size = header->size;
  auto* grown = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
  if (grown == nullptr) return nullptr;
  grown->size = size;
  if (counted) t_budget->used = t_budget->used - old_size + size;
  return grown + 1;
}

}  // namespace
}  // namespace zo2zori::png

#include <stb/stb_image.h>

namespace zo2zori::png {

static_assert(STBI_MAX_DIMENSIONS == kMaxSide);

namespace {

std::atomic<u64> g_decode_serial{0};

// The budget in force on this thread while the object lives.
class BudgetScope {
 public:
  explicit BudgetScope(u64 limit) : previous_(t_budget) {
    budget_.serial = g_decode_serial.fetch_add(1) + 1;
    budget_.limit = limit;
    t_budget = &budget_;
  }
  ~BudgetScope() { t_budget = previous_; }
  BudgetScope(const BudgetScope&) = delete;
  BudgetScope& operator=(const BudgetScope&) = delete;

 private:
  Budget budget_;
  Budget* previous_;
};

constexpr u8 kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

u32 Big32(const u8* p) { return static_cast<u32>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

bool ValidDepth(u32 colour_type, u32 depth) {
  switch (colour_type) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: case 4: case 6: return depth == 8 || depth == 16;
    default: return false;
  }
}

bool ChunkType(const u8* type) {
  for (int i = 0; i < 4; ++i) {
    const u8 c = type[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  }
  return true;
}

// The chunk at data + at: its length within the file and its CRC right. *length: its data's bytes.
bool WholeChunk(const u8* data, std::size_t size, std::size_t at, u32* length) {
  if (size - at < 12) return false;
  const u32 n = Big32(data + at);
  if (n > 0x7FFFFFFFu || size - at - 12 < n || !ChunkType(data + at + 4)) return false;
  const uLong crc = crc32(0, data + at + 4, 4 + n);
  if (Big32(data + at + 8 + n) != static_cast<u32>(crc)) return false;
  *length = n;
  return true;
}

}  // namespace

bool ReadHeader(const u8* data, std::size_t size, Header* header) {
  u32 length = 0;
  if (data == nullptr || size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  if (!WholeChunk(data, size, 8, &length) || length != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  const u8* ihdr = data + 16;
  Header h;
  h.width = Big32(ihdr);
  h.height = Big32(ihdr + 4);
  h.bit_depth = ihdr[8];
  h.colour_type = ihdr[9];
  if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu) return false;
  if (!ValidDepth(h.colour_type, h.bit_depth) || ihdr[10] != 0 || ihdr[11] != 0 || ihdr[12] > 1) return false;
  h.interlaced = ihdr[12] == 1;
  *header = h;
  return true;
}

u64 DecodeBytes(const Header& header, std::size_t file_size) {
  const u64 w = header.width, h = header.height, pixels = w * h;
  const u64 depth = header.bit_depth, wide = depth == 16 ? 2 : 1;
  const u32 type = header.colour_type;
  const u64 stored = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;  // samples a texel in the file
  // The inflated rows, a filter byte each; the seven passes of an interlaced file take a few rows
  // and bytes more, and the decoder's buffer for them may grow to twice their size.
  u64 raw = h * (1 + (w * stored * depth + 7) / 8);
  if (header.interlaced) raw = 2 * (raw + 2 * (h + 8) + (stored * wide) * (16 * (w + h) + 64));
  // The decoder's first picture: a texel's samples as stored, RGB with its alpha added, grey with
  // room for a transparent colour, palette indices as one byte.
  const u64 first_samples = type == 3 ? 1 : type == 2 ? 4 : type == 0 ? 2 : stored;
  const u64 first = pixels * first_samples * wide;
  // The image data gathered from its chunks (grown by doubling) beside the rows inflated from it;
  // then the rows unfiltered into the picture.
  u64 peak = 2 * static_cast<u64>(file_size) + raw;
  peak = std::max(peak, raw + first + (header.interlaced ? first : 0));
  if (type == 3) peak = std::max(peak, raw + first + pixels * 4);   // palette expanded to RGBA
  if (first_samples != 4) peak = std::max(peak, first + pixels * 4 * wide);  // grey to RGBA
  if (wide == 2) peak = std::max(peak, pixels * 8 + pixels * 4);    // 16 bits to 8
  return peak + (64 << 10);  // and the decoder's small tables
}

void FreePixels::operator()(u8* pixels) const { stbi_image_free(pixels); }

bool Decode(const u8* data, std::size_t size, u32 max_side, Picture* out) {
  Header header;
  if (!ReadHeader(data, size, &header)) return false;
  if (header.width > std::min(max_side, kMaxSide) || header.height > std::min(max_side, kMaxSide)) return false;
  if (size > static_cast<std::size_t>(INT_MAX)) return false;
  // Every chunk whole with its CRC right, to IEND, with image data before it.
  bool image_data = false;
  for (std::size_t at = 8;;) {
    u32 length = 0;
    if (!WholeChunk(data, size, at, &length)) return false;
    const u8* type = data + at + 4;
    if (std::memcmp(type, "IDAT", 4) == 0) image_data = true;
    if (std::memcmp(type, "IEND", 4) == 0) {
      if (!image_data) return false;
      break;
    }
    at += 12 + static_cast<std::size_t>(length);
  }
  int width = 0, height = 0, channels = 0;
  stbi_uc* rgba = nullptr;
  {
    BudgetScope budget(DecodeBytes(header, size));
    rgba = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
  }
  if (rgba == nullptr) return false;
  out->rgba.reset(rgba);
  if (static_cast<u32>(width) != header.width || static_cast<u32>(height) != header.height || channels < 1 ||
      channels > 4) {
    out->rgba.reset();
    return false;
  }
  out->width = header.width;
  out->height = header.height;
  out->channels = static_cast<u32>(channels);
  return true;
}

}  // namespace zo2zori::png
