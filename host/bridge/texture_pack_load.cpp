// Texture-pack files as images: PNG (host/base/png_decode.h, PNG alone) and DDS (DXT1/3/5, DX10
// BC1-BC3/BC7/RGBA8/BGRA8, uncompressed 32-bit RGB), the BC1-BC3 block decoder, halving and the
// completion of mip chains, and what a load needs of memory at most. Every defect gives no image;
// the loader reports it. An RGBA8 image's data is allocated once, at its final size, and every
// level is written straight into it; a PNG's first level is copied out of the decoder's picture in
// the same pass that halves it into the second.
#include <emmintrin.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>

#include "host/base/png_decode.h"
#include "host/bridge/texture_pack_images.h"

namespace zo2zori::texture_pack {

namespace {

u32 Read32(const u8* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<u32>(p[3]) << 24; }
u32 Read16(const u8* p) { return p[0] | p[1] << 8; }

u32 Blocks(u32 side) { return (side + 3) / 4; }
u32 BlockBytes(u32 format) { return format == kBc1 ? 8 : 16; }
u32 Level(u32 side, u32 level) { return std::max<u32>(1, side >> level); }

// A colour block's four colours (the published BC1 layout); three: BC1's three-colour mode when
// colour0 <= colour1 is allowed.
void Palette(const u8* block, bool three, u32* colours) {
  const u32 c0 = Read16(block), c1 = Read16(block + 2);
  const u32 r0 = c0 >> 11, g0 = (c0 >> 5) & 63, b0 = c0 & 31;
  const u32 r1 = c1 >> 11, g1 = (c1 >> 5) & 63, b1 = c1 & 31;
  auto pack = [](u32 r, u32 g, u32 b, u32 a) { return r | g << 8 | b << 16 | a << 24; };
  colours[0] = pack((r0 * 527 + 23) >> 6, (g0 * 259 + 33) >> 6, (b0 * 527 + 23) >> 6, 255);
  colours[1] = pack((r1 * 527 + 23) >> 6, (g1 * 259 + 33) >> 6, (b1 * 527 + 23) >> 6, 255);
  if (!three || c0 > c1) {
    auto five = [](u32 a, u32 b) { return ((2 * a + b) * 351 + 61) >> 7; };
    auto six = [](u32 a, u32 b) { return ((2 * a + b) * 2763 + 1039) >> 11; };
    colours[2] = pack(five(r0, r1), six(g0, g1), five(b0, b1), 255);
    colours[3] = pack(five(r1, r0), six(g1, g0), five(b1, b0), 255);
  } else {
    colours[2] =
        pack(((r0 + r1) * 1053 + 125) >> 8, ((g0 + g1) * 4145 + 1019) >> 11, ((b0 + b1) * 1053 + 125) >> 8, 255);
    colours[3] = 0;
  }
}

// The 16 texels of one BC1, BC2 or BC3 block.
template <u32 format>
void DecodeBlock(const u8* block, u32* texels) {
  const u8* colour = format == kBc1 ? block : block + 8;
  u32 palette[4];
  Palette(colour, format == kBc1, palette);
  const u32 indices = Read32(colour + 4);
  for (u32 i = 0; i < 16; ++i) texels[i] = palette[(indices >> (2 * i)) & 3];
  if constexpr (format == kBc2) {
    for (u32 i = 0; i < 16; ++i) {
      const u32 a = ((block[i / 2] >> (4 * (i & 1))) & 15) * 17;
      texels[i] = (texels[i] & 0xFFFFFF) | a << 24;
    }
  } else if constexpr (format == kBc3) {
    const u32 a0 = block[0], a1 = block[1];
    u32 alpha[8] = {a0, a1};
    if (a0 > a1) {
      for (u32 k = 2; k < 8; ++k) alpha[k] = ((8 - k) * a0 + (k - 1) * a1) / 7;
    } else {
      for (u32 k = 2; k < 6; ++k) alpha[k] = ((6 - k) * a0 + (k - 1) * a1) / 5;
      alpha[6] = 0;
      alpha[7] = 255;
    }
    u64 bits = 0;
    for (u32 i = 0; i < 6; ++i) bits |= static_cast<u64>(block[2 + i]) << (8 * i);
    for (u32 i = 0; i < 16; ++i) texels[i] = (texels[i] & 0xFFFFFF) | alpha[(bits >> (3 * i)) & 7] << 24;
  }
}

template <u32 format>
void DecodeBlocks(const u8* data, u32 width, u32 height, u32* out);

// One BC7 level decoded block by block into width x height texels.
void DecodeBc7(const u8* data, u32 width, u32 height, u32* out) {
  const u32 across = Blocks(width), down = Blocks(height);
  u32 texels[16];
  for (u32 by = 0; by < down; ++by) {
    const u32 rows = std::min<u32>(4, height - by * 4);
    for (u32 bx = 0; bx < across; ++bx, data += 16) {
      DecodeBc7Block(data, texels);
      u32* at = out + static_cast<std::size_t>(by * 4) * width + bx * 4;
      const u32 columns = std::min<u32>(4, width - bx * 4);
      for (u32 j = 0; j < rows; ++j) std::memcpy(at + static_cast<std::size_t>(j) * width, texels + 4 * j, columns * 4);
    }
  }
}

// One level of any BC format decoded into width x height texels.
void DecodeInto(const u8* data, u32 width, u32 height, u32 format, u32* out) {
  switch (format) {
    case kBc1: DecodeBlocks<kBc1>(data, width, height, out); break;
    case kBc2: DecodeBlocks<kBc2>(data, width, height, out); break;
    case kBc3: DecodeBlocks<kBc3>(data, width, height, out); break;
    case kBc7: DecodeBc7(data, width, height, out); break;
    default: break;
  }
}

// The levels an RGBA8 image of that size holds (its whole chain, cut at kMaxLevels), their bytes,
// and where level i starts.
u32 ChainLevels(u32 width, u32 height) {
  u32 levels = 1;
  while (levels < kMaxLevels && (Level(width, levels - 1) > 1 || Level(height, levels - 1) > 1)) ++levels;
  return levels;
}
std::size_t LevelOffset(u32 width, u32 height, u32 level) {
  std::size_t at = 0;
  for (u32 i = 0; i < level; ++i) at += static_cast<std::size_t>(Level(width, i)) * Level(height, i) * 4;
  return at;
}
u32* LevelTexels(Image& image, u32 level) {
  return reinterpret_cast<u32*>(image.data.data() + LevelOffset(image.width, image.height, level));
}

// An RGBA8 image of that size with room for its whole chain's levels, which the caller writes.
std::shared_ptr<Image> ChainImage(u32 width, u32 height) {
  auto image = std::make_shared<Image>();
  image->format = kRgba8;
  image->width = width;
  image->height = height;
  image->levels = ChainLevels(width, height);
  image->data.resize(LevelOffset(width, height, image->levels));
  return image;
}

u32 Average(u32 a, u32 b, u32 c, u32 d) {
  u32 texel = 0;
  for (u32 s = 0; s < 32; s += 8) {
    const u32 sum = (a >> s & 0xFF) + (b >> s & 0xFF) + (c >> s & 0xFF) + (d >> s & 0xFF) + 2;
    texel |= (sum >> 2) << s;
  }
  return texel;
}

// Alpha 0x80 for texels of a picture without alpha.
u32 Opaque(u32 texel) { return (texel & 0xFFFFFF) | 0x80000000u; }

// One row of the next level from two rows of width texels (the same row twice for a level one
// texel high): max(1, width / 2) texels, each channel the rounded mean of a 2 x 2 square. With
// kTake the two rows come from the decoder's picture and are stored into the image's first level
// (d0, d1) in the same pass, with alpha 0x80 when kOpaque.
template <bool kTake, bool kOpaque>
void HalveRow(const u32* r0, const u32* r1, u32 width, u32* out, u32* d0 = nullptr, u32* d1 = nullptr) {
  const auto take = [](u32 texel) { return kOpaque ? Opaque(texel) : texel; };
  if (width == 1) {
    const u32 a = take(r0[0]), b = take(r1[0]);
    if constexpr (kTake) d0[0] = a, d1[0] = b;
    out[0] = Average(a, a, b, b);
    return;
  }
  const u32 half = width / 2;
  if (kTake && (width & 1)) d0[width - 1] = take(r0[width - 1]), d1[width - 1] = take(r1[width - 1]);
  u32 x = 0;
  const __m128i zero = _mm_setzero_si128(), two = _mm_set1_epi16(2);
  const __m128i colour = _mm_set1_epi32(0xFFFFFF), alpha = _mm_set1_epi32(static_cast<int>(0x80000000u));
  for (; x + 4 <= half; x += 4) {
    __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 2 * x));
    __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + 2 * x + 4));
    __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 2 * x));
    __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + 2 * x + 4));
    if constexpr (kOpaque) {
      a0 = _mm_or_si128(_mm_and_si128(a0, colour), alpha);
      a1 = _mm_or_si128(_mm_and_si128(a1, colour), alpha);
      b0 = _mm_or_si128(_mm_and_si128(b0, colour), alpha);
      b1 = _mm_or_si128(_mm_and_si128(b1, colour), alpha);
    }
    if constexpr (kTake) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + 2 * x), a0);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d0 + 2 * x + 4), a1);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + 2 * x), b0);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d1 + 2 * x + 4), b1);
    }
    // Column sums of texel pairs, 16 bits a channel: s0 texels 0-1, s1 2-3, s2 4-5, s3 6-7.
    const __m128i s0 = _mm_add_epi16(_mm_unpacklo_epi8(a0, zero), _mm_unpacklo_epi8(b0, zero));
    const __m128i s1 = _mm_add_epi16(_mm_unpackhi_epi8(a0, zero), _mm_unpackhi_epi8(b0, zero));
    const __m128i s2 = _mm_add_epi16(_mm_unpacklo_epi8(a1, zero), _mm_unpacklo_epi8(b1, zero));
    const __m128i s3 = _mm_add_epi16(_mm_unpackhi_epi8(a1, zero), _mm_unpackhi_epi8(b1, zero));
    // Each texel pair added: outputs 0-1 and 2-3.
    __m128i t0 = _mm_add_epi16(_mm_unpacklo_epi64(s0, s1), _mm_unpackhi_epi64(s0, s1));
    __m128i t1 = _mm_add_epi16(_mm_unpacklo_epi64(s2, s3), _mm_unpackhi_epi64(s2, s3));
    t0 = _mm_srli_epi16(_mm_add_epi16(t0, two), 2);
    t1 = _mm_srli_epi16(_mm_add_epi16(t1, two), 2);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(t0, t1));
  }
  for (; x < half; ++x) {
    const u32 a = take(r0[2 * x]), b = take(r0[2 * x + 1]), c = take(r1[2 * x]), d = take(r1[2 * x + 1]);
    if constexpr (kTake) d0[2 * x] = a, d0[2 * x + 1] = b, d1[2 * x] = c, d1[2 * x + 1] = d;
    out[x] = Average(a, b, c, d);
  }
}

// The next level of width x height texels into out.
void HalveInto(const u32* pixels, u32 width, u32 height, u32* out) {
  const u32 w = std::max<u32>(1, width / 2), h = std::max<u32>(1, height / 2);
  for (u32 y = 0; y < h; ++y) {
    const u32* r0 = pixels + static_cast<std::size_t>(std::min(2 * y, height - 1)) * width;
    const u32* r1 = pixels + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * width;
    HalveRow<false, false>(r0, r1, width, out + static_cast<std::size_t>(y) * w);
  }
}

// The levels from `given` on, each halved from the one before.
void CompleteChain(Image& image, u32 given) {
  for (u32 i = std::max<u32>(given, 1); i < image.levels; ++i) {
    HalveInto(LevelTexels(image, i - 1), Level(image.width, i - 1), Level(image.height, i - 1), LevelTexels(image, i));
  }
}

constexpr u32 kBgra8 = 5;  // a DDS layout only: converted to RGBA8 on loading

struct LevelSpan {
  std::size_t offset, size;
};

// What a DDS header says: the format, the size, and where each level that fits lies.
struct DdsLayout {
  u32 format = 0, width = 0, height = 0;
  std::vector<LevelSpan> spans;
};

bool ReadDds(const u8* data, std::size_t size, DdsLayout* layout) {
  if (size < 128 || std::memcmp(data, "DDS ", 4) != 0) return false;
  const u32 flags = Read32(data + 8), height = Read32(data + 12), width = Read32(data + 16);
  u32 count = (flags & 0x20000) ? std::max<u32>(Read32(data + 28), 1) : 1;
  count = std::min(count, kMaxFileLevels);
  const u32 pixel_flags = Read32(data + 80);
  u32 format = 0;
  std::size_t offset = 128;
  if (pixel_flags & 0x4) {
    if (std::memcmp(data + 84, "DXT1", 4) == 0) {
      format = kBc1;
    } else if (std::memcmp(data + 84, "DXT3", 4) == 0) {
      format = kBc2;
    } else if (std::memcmp(data + 84, "DXT5", 4) == 0) {
      format = kBc3;
    } else if (std::memcmp(data + 84, "DX10", 4) == 0) {
      if (size < 148) return false;
      offset = 148;
      switch (Read32(data + 128)) {
        case 71: case 72: format = kBc1; break;
        case 74: case 75: format = kBc2; break;
        case 77: case 78: format = kBc3; break;
        case 98: case 99: format = kBc7; break;
        case 28: case 29: format = kRgba8; break;
        case 87: case 91: format = kBgra8; break;
        default: return false;
      }
    } else {
      return false;
    }
  } else if ((pixel_flags & 0x40) && Read32(data + 88) == 32) {
    format = Read32(data + 92) == 0x00FF0000 ? kBgra8 : kRgba8;
  } else {
    return false;
  }
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) return false;

  const bool blocks = format >= kBc1 && format <= kBc7;
  layout->spans.clear();
  for (u32 i = 0, w = width, h = height; i < count; ++i) {
    const std::size_t bytes = blocks ? static_cast<std::size_t>(Blocks(w)) * Blocks(h) * BlockBytes(format)
                                     : static_cast<std::size_t>(w) * h * 4;
    if (offset + bytes > size) break;
    layout->spans.push_back({offset, bytes});
    offset += bytes;
    if (w == 1 && h == 1) break;
    w = std::max<u32>(1, w / 2);
    h = std::max<u32>(1, h / 2);
  }
  if (layout->spans.empty()) return false;
  layout->format = format;
  layout->width = width;
  layout->height = height;
  return true;
}

std::shared_ptr<Image> LoadDds(const u8* data, std::size_t size) {
  DdsLayout layout;
  if (!ReadDds(data, size, &layout)) return nullptr;
  const u32 format = layout.format, width = layout.width, height = layout.height;
  const std::vector<LevelSpan>& spans = layout.spans;
  const bool blocks = format >= kBc1 && format <= kBc7;

  if (blocks && BlockCompression()) {
    auto image = std::make_shared<Image>();
    image->format = format;
    image->width = width;
    image->height = height;
    image->levels = static_cast<u32>(spans.size());
    const std::size_t kept = spans.back().offset + spans.back().size - spans.front().offset;
    std::vector<u8> made;  // the levels the file lacks
    if (format != kBc7 && image->levels < kMaxLevels) {
      u32 w = Level(width, image->levels - 1), h = Level(height, image->levels - 1);
      if (w > 1 || h > 1) {
        std::vector<u32> pixels = DecodeLevel(data + spans.back().offset, w, h, format);
        while (image->levels < kMaxLevels && (w > 1 || h > 1)) {
          std::vector<u32> half;
          Halve(pixels, w, h, &half, &w, &h);
          pixels.swap(half);
          EncodeLevel(pixels.data(), w, h, format, &made);
          ++image->levels;
        }
      }
    }
    image->data.resize(kept + made.size());
    std::memcpy(image->data.data(), data + spans.front().offset, kept);
    if (!made.empty()) std::memcpy(image->data.data() + kept, made.data(), made.size());
    return image;
  }

  std::shared_ptr<Image> image = ChainImage(width, height);
  const u32 given = std::min(static_cast<u32>(spans.size()), image->levels);
  for (u32 i = 0; i < given; ++i) {
    const u32 w = Level(width, i), h = Level(height, i);
    const u8* at = data + spans[i].offset;
    u32* out = LevelTexels(*image, i);
    if (blocks) {
      DecodeInto(at, w, h, format, out);
      continue;
    }
    std::memcpy(out, at, static_cast<std::size_t>(w) * h * 4);
    if (format == kBgra8) {
      for (u32* p = out; p < out + static_cast<std::size_t>(w) * h; ++p) {
        *p = (*p & 0xFF00FF00) | (*p >> 16 & 0xFF) | (*p & 0xFF) << 16;
      }
    }
  }
  CompleteChain(*image, given);
  return image;
}

// The decoder's picture into the image's first level, two rows at a time, each pair halved into
// the second level in the same pass (a picture without alpha gets alpha 0x80 on the way); then the
// rest of the chain. The rows are copied by hand: a block copy between two heap buffers that the
// allocator put nearly a multiple of 4 KiB apart runs many times slower on some processors.
template <bool kOpaque>
void TakePicture(const png::Picture& picture, Image& image) {
  const u32 w = picture.width, h = picture.height;
  const u32* from = reinterpret_cast<const u32*>(picture.rgba.get());
  u32* level0 = LevelTexels(image, 0);
  if (image.levels == 1) {  // 1 x 1
    level0[0] = kOpaque ? Opaque(from[0]) : from[0];
    return;
  }
  u32* level1 = LevelTexels(image, 1);
  const u32 w1 = Level(w, 1), h1 = Level(h, 1);
  for (u32 y = 0; y < h1; ++y) {
    const std::size_t r0 = static_cast<std::size_t>(std::min(2 * y, h - 1)) * w;
    const std::size_t r1 = static_cast<std::size_t>(std::min(2 * y + 1, h - 1)) * w;
    HalveRow<true, kOpaque>(from + r0, from + r1, w, level1 + static_cast<std::size_t>(y) * w1, level0 + r0,
                            level0 + r1);
  }
  if (h > 1 && (h & 1)) {  // the last row of an odd height, which no pair takes
    const std::size_t last = static_cast<std::size_t>(h - 1) * w;
    for (u32 x = 0; x < w; ++x) level0[last + x] = kOpaque ? Opaque(from[last + x]) : from[last + x];
  }
  CompleteChain(image, 2);
}

std::shared_ptr<Image> LoadPicture(const u8* data, std::size_t size) {
  png::Picture picture;
  if (!png::Decode(data, size, kMaxSide, &picture)) return nullptr;
  std::shared_ptr<Image> image = ChainImage(picture.width, picture.height);
  if (picture.channels == 1 || picture.channels == 3) {
    TakePicture<true>(picture, *image);
  } else {
    TakePicture<false>(picture, *image);
  }
  return image;
}

}  // namespace

std::shared_ptr<Image> LoadBytes(const u8* data, std::size_t size, bool dds) {
  if (data == nullptr || size == 0) return nullptr;
  try {
    return dds ? LoadDds(data, size) : LoadPicture(data, size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

u64 LoadBytesNeeded(const u8* head, std::size_t head_size, std::size_t size, bool dds) {
  if (head == nullptr || head_size == 0 || size == 0) return 0;
  u32 width = 0, height = 0;
  u64 decoder = 0;
  if (dds) {
    // The header's fields lie within its first 148 bytes; the levels that fit follow from the size.
    DdsLayout layout;
    if (head_size < std::min<std::size_t>(size, 148) || !ReadDds(head, size, &layout)) return 0;
    width = layout.width;
    height = layout.height;
    // Compressed data kept is at most the file's; a compressed chain's extension decodes one
    // level at most as large as the first.
    decoder = size + static_cast<u64>(width) * height * 4;
  } else {
    png::Header header;
    if (!png::ReadHeader(head, head_size, &header) || header.width > kMaxSide || header.height > kMaxSide) return 0;
    width = header.width;
    height = header.height;
    decoder = png::DecodeBytes(header, size);
  }
  // Then the decoder's picture (or a decoded level) beside the image's whole chain.
  return std::max<u64>(decoder, LevelOffset(width, height, ChainLevels(width, height)) +
                                    static_cast<u64>(width) * height * 4);
}

PackFile::PackFile(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  dds_ = extension == ".dds";
  // A regular file only, its size from the open file itself.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat status {};
  if (fd_ < 0 || ::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return;
  size_ = static_cast<std::size_t>(status.st_size);
  u8 head[kHeadBytes];
  const std::size_t head_size = std::min(size_, kHeadBytes);
  if (!ReadAt(0, head, head_size)) return;
  needed_ = size_ + LoadBytesNeeded(head, head_size, size_, dds_);
}

PackFile::~PackFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool PackFile::ReadAt(std::size_t offset, u8* out, std::size_t count) const {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::shared_ptr<Image> PackFile::Load() {
  if (size_ == 0) return nullptr;
  try {
    // The size taken at the opening is the one read, however the file changed since.
    std::vector<u8> bytes(size_);
    if (!ReadAt(0, bytes.data(), size_)) return nullptr;
    return LoadBytes(bytes.data(), bytes.size(), dds_);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<Image> Load(const std::string& path) { return PackFile(path).Load(); }

namespace {

template <u32 format>
void DecodeBlocks(const u8* data, u32 width, u32 height, u32* out) {
  const u32 across = Blocks(width), down = Blocks(height);
  u32 texels[16];
  for (u32 by = 0; by < down; ++by) {
    const u32 rows = std::min<u32>(4, height - by * 4);
    for (u32 bx = 0; bx < across; ++bx, data += BlockBytes(format)) {
      DecodeBlock<format>(data, texels);
      u32* at = out + static_cast<std::size_t>(by * 4) * width + bx * 4;
      const u32 columns = std::min<u32>(4, width - bx * 4);
      for (u32 j = 0; j < rows; ++j) std::memcpy(at + static_cast<std::size_t>(j) * width, texels + 4 * j, columns * 4);
    }
  }
}

}  // namespace

std::vector<u32> DecodeLevel(const u8* data, u32 width, u32 height, u32 format) {
  std::vector<u32> out(static_cast<std::size_t>(width) * height, 0);
  if (format == kBc1) DecodeBlocks<kBc1>(data, width, height, out.data());
  if (format == kBc2) DecodeBlocks<kBc2>(data, width, height, out.data());
  if (format == kBc3) DecodeBlocks<kBc3>(data, width, height, out.data());
  return out;
}

void Halve(const std::vector<u32>& pixels, u32 width, u32 height, std::vector<u32>* out, u32* out_width,
           u32* out_height) {
  const u32 w = std::max<u32>(1, width / 2), h = std::max<u32>(1, height / 2);
  out->resize(static_cast<std::size_t>(w) * h);
  HalveInto(pixels.data(), width, height, out->data());
  *out_width = w;
  *out_height = h;
}

std::shared_ptr<Image> Rgba(std::vector<std::vector<u32>> levels, u32 width, u32 height) {
  std::shared_ptr<Image> image = ChainImage(width, height);
  const u32 given = std::min(static_cast<u32>(levels.size()), image->levels);
  for (u32 i = 0; i < given; ++i) {
    const std::size_t texels = static_cast<std::size_t>(Level(width, i)) * Level(height, i);
    const std::size_t copied = std::min(texels, levels[i].size());
    u32* level = LevelTexels(*image, i);
    std::memcpy(level, levels[i].data(), copied * 4);
    std::fill(level + copied, level + texels, 0u);
  }
  CompleteChain(*image, given);
  return image;
}

}  // namespace zo2zori::texture_pack
