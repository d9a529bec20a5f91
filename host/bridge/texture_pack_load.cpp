// Texture-pack files as images: PNG (and whatever else stb_image reads) and DDS (DXT1/3/5, DX10
// BC1-BC3/BC7/RGBA8/BGRA8, uncompressed 32-bit RGB), the BC1-BC3 block decoder, halving and the
// completion of mip chains. Every defect gives no image; the loader reports it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include <stb/stb_image.h>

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
    colours[2] = pack(((r0 + r1) * 1053 + 125) >> 8, ((g0 + g1) * 4145 + 1019) >> 11, ((b0 + b1) * 1053 + 125) >> 8, 255);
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

// Level i of a BC level decoded into 32-bit texels, any BC format (BC7 block by block).
std::vector<u32> DecodeAny(const u8* data, u32 width, u32 height, u32 format) {
  if (format != kBc7) return DecodeLevel(data, width, height, format);
  std::vector<u32> out(static_cast<std::size_t>(width) * height, 0);
  const u32 across = Blocks(width), down = Blocks(height);
  u32 texels[16];
  for (u32 by = 0; by < down; ++by) {
    for (u32 bx = 0; bx < across; ++bx) {
      DecodeBc7Block(data + (static_cast<std::size_t>(by) * across + bx) * 16, texels);
      for (u32 j = 0; j < 4 && by * 4 + j < height; ++j) {
        for (u32 i = 0; i < 4 && bx * 4 + i < width; ++i) {
          out[static_cast<std::size_t>(by * 4 + j) * width + bx * 4 + i] = texels[4 * j + i];
        }
      }
    }
  }
  return out;
}

constexpr u32 kBgra8 = 5;  // a DDS layout only: converted to RGBA8 on loading

struct LevelSpan {
  std::size_t offset, size;
};

std::shared_ptr<Image> LoadDds(const u8* data, std::size_t size) {
  if (size < 128 || std::memcmp(data, "DDS ", 4) != 0) return nullptr;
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
      if (size < 148) return nullptr;
      offset = 148;
      switch (Read32(data + 128)) {
        case 71: case 72: format = kBc1; break;
        case 74: case 75: format = kBc2; break;
        case 77: case 78: format = kBc3; break;
        case 98: case 99: format = kBc7; break;
        case 28: case 29: format = kRgba8; break;
        case 87: case 91: format = kBgra8; break;
        default: return nullptr;
      }
    } else {
      return nullptr;
    }
  } else if ((pixel_flags & 0x40) && Read32(data + 88) == 32) {
    format = Read32(data + 92) == 0x00FF0000 ? kBgra8 : kRgba8;
  } else {
    return nullptr;
  }
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) return nullptr;

  const bool blocks = format >= kBc1 && format <= kBc7;
  std::vector<LevelSpan> spans;
  for (u32 i = 0, w = width, h = height; i < count; ++i) {
    const std::size_t bytes = blocks ? static_cast<std::size_t>(Blocks(w)) * Blocks(h) * BlockBytes(format)
                                     : static_cast<std::size_t>(w) * h * 4;
    if (offset + bytes > size) break;
    spans.push_back({offset, bytes});
    offset += bytes;
    if (w == 1 && h == 1) break;
    w = std::max<u32>(1, w / 2);
    h = std::max<u32>(1, h / 2);
  }
  if (spans.empty()) return nullptr;

  if (blocks && BlockCompression()) {
    auto image = std::make_shared<Image>();
    image->format = format;
    image->width = width;
    image->height = height;
    image->levels = static_cast<u32>(spans.size());
    image->data.assign(data + spans.front().offset, data + spans.back().offset + spans.back().size);
    if (format != kBc7 && image->levels < kMaxLevels) {
      u32 w = Level(width, image->levels - 1), h = Level(height, image->levels - 1);
      if (w > 1 || h > 1) {
        std::vector<u32> pixels = DecodeLevel(data + spans.back().offset, w, h, format);
        while (image->levels < kMaxLevels && (w > 1 || h > 1)) {
          std::vector<u32> half;
          Halve(pixels, w, h, &half, &w, &h);
          pixels.swap(half);
          EncodeLevel(pixels.data(), w, h, format, &image->data);
          ++image->levels;
        }
      }
    }
    return image;
  }

  std::vector<std::vector<u32>> levels;
  levels.reserve(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const u32 w = Level(width, static_cast<u32>(i)), h = Level(height, static_cast<u32>(i));
    const u8* at = data + spans[i].offset;
    if (blocks) {
      levels.push_back(DecodeAny(at, w, h, format));
      continue;
    }
    std::vector<u32> pixels(static_cast<std::size_t>(w) * h);
    std::memcpy(pixels.data(), at, pixels.size() * 4);
    if (format == kBgra8) {
      for (u32& p : pixels) p = (p & 0xFF00FF00) | (p >> 16 & 0xFF) | (p & 0xFF) << 16;
    }
    levels.push_back(std::move(pixels));
  }
  return Rgba(std::move(levels), width, height);
}

std::shared_ptr<Image> LoadPicture(const u8* data, std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX)) return nullptr;
  const int length = static_cast<int>(size);
  int w = 0, h = 0, channels = 0;
  // The size first: a picture beyond the limit is refused before anything is allocated for it.
  if (stbi_info_from_memory(data, length, &w, &h, &channels) == 0) return nullptr;
  if (w < 1 || h < 1 || w > static_cast<int>(kMaxSide) || h > static_cast<int>(kMaxSide)) return nullptr;
  stbi_uc* texels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
  if (texels == nullptr) return nullptr;
  std::vector<u32> pixels(static_cast<std::size_t>(w) * h);
  std::memcpy(pixels.data(), texels, pixels.size() * 4);
  stbi_image_free(texels);
  if (channels == 1 || channels == 3) {
    for (u32& p : pixels) p = (p & 0xFFFFFF) | 0x80u << 24;
  }
  std::vector<std::vector<u32>> levels;
  levels.push_back(std::move(pixels));
  return Rgba(std::move(levels), static_cast<u32>(w), static_cast<u32>(h));
}

}  // namespace

std::shared_ptr<Image> LoadBytes(const u8* data, std::size_t size, bool dds) {
  if (data == nullptr || size == 0) return nullptr;
  return dds ? LoadDds(data, size) : LoadPicture(data, size);
}

std::shared_ptr<Image> Load(const std::string& path) {
  // A regular file only, read whole: its size from the open file itself.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::vector<u8> bytes;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done != bytes.size()) bytes.clear();
  }
  ::close(fd);
  if (bytes.empty()) return nullptr;
  std::string extension = std::filesystem::path(path).extension().string();
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return LoadBytes(bytes.data(), bytes.size(), extension == ".dds");
}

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
  out->assign(static_cast<std::size_t>(w) * h, 0);
  for (u32 y = 0; y < h; ++y) {
    const u32* r0 = pixels.data() + static_cast<std::size_t>(std::min(2 * y, height - 1)) * width;
    const u32* r1 = pixels.data() + static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * width;
    for (u32 x = 0; x < w; ++x) {
      const u32 x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      const u32 a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
      u32 texel = 0;
      for (u32 s = 0; s < 32; s += 8) {
        const u32 sum = (a >> s & 0xFF) + (b >> s & 0xFF) + (c >> s & 0xFF) + (d >> s & 0xFF) + 2;
        texel |= (sum >> 2) << s;
      }
      (*out)[static_cast<std::size_t>(y) * w + x] = texel;
    }
  }
  *out_width = w;
  *out_height = h;
}

std::shared_ptr<Image> Rgba(std::vector<std::vector<u32>> levels, u32 width, u32 height) {
  u32 w = width, h = height;
  for (std::size_t i = 1; i < levels.size(); ++i) {
    w = std::max<u32>(1, w / 2);
    h = std::max<u32>(1, h / 2);
  }
  while (!levels.empty() && levels.size() < kMaxLevels && (w > 1 || h > 1)) {
    std::vector<u32> half;
    Halve(levels.back(), w, h, &half, &w, &h);
    levels.push_back(std::move(half));
  }
  if (levels.size() > kMaxLevels) levels.resize(kMaxLevels);
  auto image = std::make_shared<Image>();
  image->format = kRgba8;
  image->width = width;
  image->height = height;
  image->levels = static_cast<u32>(levels.size());
  std::size_t bytes = 0;
  for (const std::vector<u32>& l : levels) bytes += l.size() * 4;
  image->data.resize(bytes);
  u8* at = image->data.data();
  for (const std::vector<u32>& l : levels) {
    if (!l.empty()) std::memcpy(at, l.data(), l.size() * 4);
    at += l.size() * 4;
  }
  return image;
}

}  // namespace zo2zori::texture_pack
