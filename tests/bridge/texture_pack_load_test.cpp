// Texture-pack files as images: PNGs made by ImageMagick, beside PIL's reading, with their alpha
// and mip levels; DXT1 and
// DXT5 DDS files made by ImageMagick decoded beside PIL and libsquish; hand-built BC1-BC3 blocks
// against the block formulas; random BC7 blocks in DX10 files beside Pillow; the level walk and
// the formats of the DDS parser; the BC encoder's edge cases bit for bit and its PSNR on gradients
// and noise through PIL and libsquish; halving and the chain's completion.
#include <gtest/gtest.h>
#include <squish.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/bridge/texture_pack.h"
#include "host/bridge/texture_pack_images.h"
#include "tests/fixtures/fixture.h"
#include "tests/bridge/texture_pack_kit.h"
#include "tests/bridge/texture_pack_png.h"
#include "tests/support/capture.h"
#include "tests/support/folders.h"

namespace zo2zori {
namespace {

namespace tp = texture_pack;
namespace kit = testing::pack_kit;
namespace png = testing::pack_png;

// The references we did not write: PIL's decode of a file (tests/bridge/texture_pack_pil.py, run under
// Debian's interpreter with python3-pil) and libsquish's decode of BC1-BC3 blocks.

// PIL's RGBA texels of the file's first level; empty when PIL could not read it (its message in
// *why).
std::vector<u32> Pil(const std::filesystem::path& file, u32* width, u32* height, std::string* why = nullptr) {
  const std::filesystem::path out = file.string() + ".pil";
  int status = 0;
  const std::string text = testing::CommandOutput(std::string(ZO2ZORI_DEBIAN_PYTHON) + " " + ZO2ZORI_PACK_PIL + " '" +
                                             file.string() + "' '" + out.string() + "' 2>&1",
                                         &status);
  std::vector<u32> texels;
  unsigned w = 0, h = 0;
  if (status != 0 || std::sscanf(text.c_str(), "%u %u", &w, &h) != 2) {
    if (why != nullptr) *why = text;
    return texels;
  }
  const std::string bytes = kit::ReadFile(out);
  if (bytes.size() != static_cast<std::size_t>(w) * h * 4) return texels;
  texels.resize(static_cast<std::size_t>(w) * h);
  std::memcpy(texels.data(), bytes.data(), bytes.size());
  *width = w;
  *height = h;
  return texels;
}

// libsquish's texels of one BC1 (1), BC2 (2) or BC3 (3) level.
std::vector<u32> Squish(const u8* data, u32 width, u32 height, u32 format) {
  const int flags = format == 1 ? squish::kDxt1 : format == 2 ? squish::kDxt3 : squish::kDxt5;
  const u32 across = (width + 3) / 4, down = (height + 3) / 4, step = format == 1 ? 8 : 16;
  std::vector<u32> out(static_cast<std::size_t>(width) * height);
  for (u32 by = 0; by < down; ++by) {
    for (u32 bx = 0; bx < across; ++bx) {
      u32 texels[16];
      squish::Decompress(reinterpret_cast<squish::u8*>(texels), data + (by * across + bx) * step, flags);
      for (u32 j = 0; j < 4 && by * 4 + j < height; ++j) {
        for (u32 i = 0; i < 4 && bx * 4 + i < width; ++i) out[(by * 4 + j) * width + bx * 4 + i] = texels[4 * j + i];
      }
    }
  }
  return out;
}

// The largest difference of one channel between two equally long texel runs.
int MaxChannelDifference(const u32* a, const u32* b, std::size_t count) {
  int worst = 0;
  for (std::size_t i = 0; i < count; ++i) {
    for (int s = 0; s < 32; s += 8)
      worst = std::max(worst, std::abs(static_cast<int>((a[i] >> s) & 0xFF) - static_cast<int>((b[i] >> s) & 0xFF)));
  }
  return worst;
}


class PackLoad : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = testing::FreshTestFolder("pack_load"); }
  void TearDown() override { testing::RemoveTestFolder(folder_); }

  std::string Convert() { return testing::RequireTool("convert", "imagemagick"); }
  // Runs ImageMagick's convert with arguments; the file it wrote.
  std::filesystem::path Make(const std::string& convert, const std::string& arguments, const std::string& file) {
    int status = 0;
    const std::filesystem::path out = folder_ / file;
    const std::string text =
        testing::CommandOutput(convert + " " + arguments + " '" + out.string() + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << text;
    return out;
  }
  std::filesystem::path Write(const std::string& file, const std::string& bytes) {
    kit::WriteFile(folder_ / file, bytes);
    return folder_ / file;
  }

  std::filesystem::path folder_;
};

// The texels of level i of an RGBA8 image.
const u32* LevelTexels(const tp::Image& image, u32 level) {
  std::size_t at = 0;
  for (u32 i = 0; i < level; ++i) {
    at += static_cast<std::size_t>(std::max<u32>(1, image.width >> i)) * std::max<u32>(1, image.height >> i) * 4;
  }
  return reinterpret_cast<const u32*>(image.data.data() + at);
}

std::string Bytes(const std::vector<u8>& v) { return std::string(v.begin(), v.end()); }

// ---- PNG ----

TEST_F(PackLoad, PngsFromImageMagickKeepTheirAlphaOrGet0x80AndTheirLevels) {
  const std::string convert = Convert();
  if (convert.empty()) return;
  struct Case {
    const char* what;
    const char* arguments;  // before the output file
    const char* prefix;
    u32 width, height, levels;
    bool alpha;
  };
  const Case cases[] = {
      {"RGBA", "-size 256x128 gradient:'rgba(255,0,0,0.2)'-'rgba(0,0,255,0.9)'", "PNG32:", 256, 128, 8, true},
      {"RGB", "-size 256x128 plasma:fractal -seed 3", "PNG24:", 256, 128, 8, false},
      {"grey", "-size 4x4 gradient: -colorspace Gray -type Grayscale", "", 4, 4, 3, false},
      {"1x1", "-size 1x1 xc:'rgba(10,20,30,0.5)'", "PNG32:", 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path png = Make(convert, c.arguments, std::string(c.prefix) + c.what + ".png");
    u32 pw = 0, ph = 0;
    std::string why;
    const std::vector<u32> pil = Pil(png, &pw, &ph, &why);
    const std::string reference(reinterpret_cast<const char*>(pil.data()), pil.size() * 4);
    const std::shared_ptr<tp::Image> image = tp::Load(png.string());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format, tp::kRgba8);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    EXPECT_EQ(image->levels, c.levels);
    ASSERT_EQ(reference.size(), c.width * c.height * 4u) << why;
    std::string level0(reinterpret_cast<const char*>(image->data.data()), reference.size());
    std::string expected = reference;
    if (!c.alpha) {
      for (std::size_t i = 3; i < expected.size(); i += 4) expected[i] = static_cast<char>(0x80);
    }
    EXPECT_EQ(level0, expected);
    if (c.alpha) {
      EXPECT_NE(reference[3], static_cast<char>(0xFF));
    }
  }
}

TEST_F(PackLoad, HalvingRoundsAndTheChainIsCompletedOrCut) {
  // 3 x 3 to 1 x 1 from columns 0-1 of rows 0-1: (1 + 2 + 4 + 6 + 2) >> 2 = 3 in every channel.
  const std::vector<u32> three = {0x01010101, 0x02020202, 0xFFFFFFFF, 0x04040404, 0x06060606, 0xFFFFFFFF,
                                  0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
  std::vector<u32> half;
  u32 w = 0, h = 0;
  tp::Halve(three, 3, 3, &half, &w, &h);
  EXPECT_EQ(w, 1u);
  EXPECT_EQ(h, 1u);
  EXPECT_EQ(half, std::vector<u32>{0x03030303});
  // One row: each texel used twice for the missing row.
  tp::Halve({0x000000FF, 0x00000001}, 2, 1, &half, &w, &h);
  EXPECT_EQ(half, std::vector<u32>{0x00000080});
  // 256 x 128 given with 10 levels is cut to 8; 16 x 2 given with 2 levels is completed to 5.
  std::vector<std::vector<u32>> many;
  for (u32 i = 0; i < 10; ++i)
    many.emplace_back(static_cast<std::size_t>(std::max(1u, 256u >> i)) * std::max(1u, 128u >> i), i);
  const auto cut = tp::Rgba(many, 256, 128);
  EXPECT_EQ(cut->levels, 8u);
  EXPECT_EQ(cut->data.size(), (256 * 128 + 128 * 64 + 64 * 32 + 32 * 16 + 16 * 8 + 8 * 4 + 4 * 2 + 2 * 1) * 4u);
  const auto completed = tp::Rgba({std::vector<u32>(32, 0x10203040), std::vector<u32>(8, 0x50607080)}, 16, 2);
  EXPECT_EQ(completed->levels, 5u);  // 16x2, 8x1, 4x1, 2x1, 1x1
  EXPECT_EQ(*LevelTexels(*completed, 4), 0x50607080u);
}

// ---- BC1-BC3 ----

TEST_F(PackLoad, DxtFilesFromImageMagickDecodeAsPilAndLibsquishDo) {
  const std::string convert = Convert();
  if (convert.empty()) return;
  struct Case {
    const char* file;
    const char* arguments;
    u32 format, levels;
  };
  const char* picture =
      "-size 64x32 plasma:fractal -seed 7 \\( -size 64x32 gradient: \\) -alpha off -compose copy-opacity -composite";
  const Case cases[] = {
      {"dxt1.dds", "-size 64x32 plasma:fractal -seed 5 -define dds:compression=dxt1 -define dds:mipmaps=0", 1, 1},
      {"dxt1_mips.dds", "-size 64x32 plasma:fractal -seed 6 -define dds:compression=dxt1", 1, 7},
      {"dxt5.dds", "-define dds:compression=dxt5 -define dds:mipmaps=0", 3, 1},
      {"dxt5_mips.dds", "-define dds:compression=dxt5", 3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string arguments = c.format == 3 ? std::string(picture) + " " + c.arguments : c.arguments;
    const std::filesystem::path dds = Make(convert, arguments, c.file);
    const std::string bytes = kit::ReadFile(dds);
    ASSERT_GT(bytes.size(), 128u);
    ASSERT_EQ(bytes.substr(84, 4), c.format == 1 ? "DXT1" : "DXT5");
    // Compressed images taken: the file's own blocks, extended to 7 levels (64 x 32 down to 1 x 1).
    tp::SetBlockCompression(true);
    const std::shared_ptr<tp::Image> held = tp::Load(dds.string());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->format, c.format);
    EXPECT_EQ(held->levels, 7u);
    const std::size_t own = bytes.size() - 128;
    ASSERT_GE(held->data.size(), own);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(held->data.data()), own), bytes.substr(128));
    // Not taken: RGBA8 levels beside libsquish's decode of every level and PIL's of the first.
    tp::SetBlockCompression(false);
    const std::shared_ptr<tp::Image> image = tp::Load(dds.string());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format, tp::kRgba8);
    EXPECT_EQ(image->levels, 7u);
    std::size_t at = 128;
    for (u32 level = 0; level < c.levels; ++level) {
      const u32 w = std::max(1u, 64u >> level), h = std::max(1u, 32u >> level);
      const std::vector<u32> ours = tp::DecodeLevel(reinterpret_cast<const u8*>(bytes.data()) + at, w, h, c.format);
      const std::vector<u32> squish = Squish(reinterpret_cast<const u8*>(bytes.data()) + at, w, h, c.format);
      EXPECT_LE(MaxChannelDifference(ours.data(), squish.data(), ours.size()), 2) << "level " << level;
      EXPECT_EQ(std::memcmp(ours.data(), LevelTexels(*image, level), ours.size() * 4), 0) << "level " << level;
      at += ((w + 3) / 4) * ((h + 3) / 4) * (c.format == 1 ? 8 : 16);
    }
    u32 pw = 0, ph = 0;
    std::string why;
    const std::vector<u32> pil = Pil(dds, &pw, &ph, &why);
    ASSERT_EQ(pil.size(), 64u * 32) << why;
    EXPECT_LE(MaxChannelDifference(pil.data(), LevelTexels(*image, 0), pil.size()), 2);
  }
}

// Block bytes: colour0, colour1 (RGB565, little-endian), then four index bytes.
std::string ColourBlock(u16 c0, u16 c1, u8 indices) {
  return std::string{static_cast<char>(c0),      static_cast<char>(c0 >> 8), static_cast<char>(c1),
                     static_cast<char>(c1 >> 8), static_cast<char>(indices), static_cast<char>(indices),
                     static_cast<char>(indices), static_cast<char>(indices)};
}

std::vector<u32> DecodeOne(const std::string& block, u32 format) {
  return tp::DecodeLevel(reinterpret_cast<const u8*>(block.data()), 4, 4, format);
}

TEST_F(PackLoad, HandBuiltBlocksDecodeByTheBlockFormulas) {
  // BC1 with colour0 (blue) <= colour1 (red): three colours, the midpoint, index 3 transparent black.
  const std::string three = ColourBlock(0x001F, 0xF800, 0xE4);  // texel i takes index i % 4
  std::vector<u32> t = DecodeOne(three, 1);
  for (u32 i = 0; i < 16; i += 4) {
    EXPECT_EQ(t[i], 0xFFFF0000u);
    EXPECT_EQ(t[i + 1], 0xFF0000FFu);
    EXPECT_EQ(t[i + 2], 0xFF800080u);  // ((0 + 31) * 1053 + 125) >> 8 = 128
    EXPECT_EQ(t[i + 3], 0u);
  }
  // The same bytes as a BC3 colour half: four colours, index 3 opaque.
  t = DecodeOne(std::string{'\xFF', '\xFF', 0, 0, 0, 0, 0, 0} + three, 3);
  for (u32 i = 0; i < 16; i += 4) {
    EXPECT_EQ(t[i + 2], 0xFFAA0055u);  // ((2 * 0 + 31) * 351 + 61) >> 7 = 85, ((2 * 31 + 0) * 351 + 61) >> 7 = 170
    EXPECT_EQ(t[i + 3], 0xFF5500AAu);
  }
  // The 6-bit channel: green 63 and 1 give 255 and 4, their thirds 171 and 88.
  t = DecodeOne(ColourBlock(0x07E0, 0x0020, 0xEE), 1);
  for (u32 i = 0; i < 16; i += 2) {
    EXPECT_EQ(t[i], 0xFF00AB00u);
    EXPECT_EQ(t[i + 1], 0xFF005800u);
  }
  const std::vector<u32> ends = DecodeOne(ColourBlock(0x07E0, 0x0020, 0x44), 1);  // indices 0, 1, 0, 1
  EXPECT_EQ(ends[0], 0xFF00FF00u);
  EXPECT_EQ(ends[1], 0xFF000400u);
  // BC2: sixteen alpha nibbles, low nibble first, times 17.
  t = DecodeOne(std::string("\x10\x32\x54\x76\x98\xBA\xDC\xFE", 8) + ColourBlock(0xFFFF, 0, 0), 2);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(t[i], 0x00FFFFFFu | (i * 17) << 24) << i;
  // BC3: eight alpha values when alpha0 > alpha1, six and 0 and 255 otherwise; texel i takes i % 8.
  struct Alpha {
    u8 a0, a1;
    u32 values[8];
  };
  const Alpha alphas[] = {{200, 10, {200, 10, 172, 145, 118, 91, 64, 37}},
                          {10, 200, {10, 200, 48, 86, 124, 162, 0, 255}}};
  for (const Alpha& a : alphas) {
    u64 bits = 0;
    for (u32 i = 0; i < 16; ++i) bits |= static_cast<u64>(i % 8) << (3 * i);
    std::string block{static_cast<char>(a.a0), static_cast<char>(a.a1)};
    for (u32 i = 0; i < 6; ++i) block += static_cast<char>(bits >> (8 * i));
    t = DecodeOne(block + ColourBlock(0xFFFF, 0, 0), 3);
    for (u32 i = 0; i < 16; ++i) EXPECT_EQ(t[i] >> 24, a.values[i % 8]) << int(a.a0) << " texel " << i;
  }
  // A level of 6 x 5 texels keeps what falls inside it.
  std::string level;
  for (u32 i = 0; i < 4; ++i) level += ColourBlock(static_cast<u16>(0x0800 * (i + 1)), 0, 0);
  const std::vector<u32> cut = tp::DecodeLevel(reinterpret_cast<const u8*>(level.data()), 6, 5, 1);
  ASSERT_EQ(cut.size(), 30u);
  EXPECT_EQ(cut[5] & 0xFF, (2u * 527 + 23) >> 6);       // row 0, column 5: the second block
  EXPECT_EQ(cut[4 * 6] & 0xFF, (3u * 527 + 23) >> 6);   // row 4: the third block
  EXPECT_EQ(cut[29] & 0xFF, (4u * 527 + 23) >> 6);
}

// ---- BC7 ----

TEST_F(PackLoad, Bc7BlocksInDx10FilesDecodeExactlyAsPillowDoes) {
  // 64 x 32 texels: 128 random blocks, each mode 16 times, in a DX10 file (DXGI 98).
  std::mt19937 random(1234);
  std::string blocks;
  for (u32 b = 0; b < 128; ++b) {
    const u32 mode = b % 8;
    std::string block(16, '\0');
    for (char& c : block) c = static_cast<char>(random());
    block[0] = static_cast<char>(((static_cast<u8>(block[0]) << (mode + 1)) | (1u << mode)) & 0xFF);
    blocks += block;
  }
  const std::filesystem::path dds = Write("bc7.dds", kit::Dds(64, 32, 1, "DX10", 98, blocks));
  u32 w = 0, h = 0;
  std::string why;
  const std::vector<u32> pil = Pil(dds, &w, &h, &why);
  ASSERT_EQ(pil.size(), 64u * 32) << "Pillow does not read DX10 BC7 files: " << why;
  tp::SetBlockCompression(false);
  const std::shared_ptr<tp::Image> image = tp::Load(dds.string());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->format, tp::kRgba8);
  EXPECT_EQ(image->levels, 7u);
  const u32* ours = LevelTexels(*image, 0);
  int wrong = 0;
  for (u32 i = 0; i < 64 * 32 && wrong < 8; ++i) {
    if (ours[i] == pil[i]) continue;
    ++wrong;
    const u32 block = (i / 64 / 4) * 16 + (i % 64) / 4;
    ADD_FAILURE() << "texel " << i << " (block " << block << ", mode " << block % 8 << "): ours " << std::hex << ours[i]
                  << ", Pillow's " << pil[i];
  }
  // No mode bit in the first byte: zeros.
  u8 none[16];
  for (u8& c : none) c = 0xAB;
  none[0] = 0;
  u32 texels[16];
  tp::DecodeBc7Block(none, texels);
  for (u32 texel : texels) EXPECT_EQ(texel, 0u);
}

// ---- the DDS parser ----

TEST_F(PackLoad, DdsLevelsFormatsAndCompressedChains) {
  const std::string bc1_64(8 * 16 * 16, '\x5A');
  struct Case {
    const char* what;
    std::string file;
    bool compressed;
    u32 format, levels;
    std::size_t bytes;  // of data; 0: not checked
  };
  std::string bc1_4096_levels;
  for (u32 s = 4096; s >= 1; s /= 2)
    bc1_4096_levels += std::string(static_cast<std::size_t>((s + 3) / 4) * ((s + 3) / 4) * 8, '\x11');
  const std::string bc7_block = "\x40" + std::string(15, '\x37');
  std::string bc7_64;
  for (u32 i = 0; i < 256; ++i) bc7_64 += bc7_block;
  const u32 rgba_levels = 16 * 16 + 8 * 8 + 4 * 4;
  // clang-format off
  const Case cases[] = {
      {"BC1 64x64, 1 level, taken compressed: 7 levels", kit::Dds(64, 64, 1, "DXT1", 0, bc1_64), true, 1, 7,
       8 * (256 + 64 + 16 + 4 + 1 + 1 + 1)},
      {"BC1 4096x4096 with 13 levels keeps all 13", kit::Dds(4096, 4096, 13, "DXT1", 0, bc1_4096_levels), true, 1, 13,
       bc1_4096_levels.size()},
      {"BC7 64x64, 1 level, taken compressed: stays 1", kit::Dds(64, 64, 1, "DX10", 98, bc7_64), true, 4, 1,
       bc7_64.size()},
      {"BC7 64x64, 1 level, not taken: RGBA8 with 7 levels", kit::Dds(64, 64, 1, "DX10", 98, bc7_64), false, 0, 7, 0},
      {"mip count 10, data of 3 levels: 3, then completed",
       kit::Dds(16, 16, 10, nullptr, 0, std::string(rgba_levels * 4, '\x20')),
       false, 0, 5, (rgba_levels + 2 * 2 + 1) * 4},
      {"mip count 30, data of 1 level", kit::Dds(4, 4, 30, "DXT5", 0, std::string(16, '\x01')), false, 0, 3, 0},
      {"no mip count flag: 1 level", kit::Dds(8, 8, 0, "DXT3", 0, std::string(64 + 16, '\x02')), true, 2, 4, 0},
      {"width 1, height 8192", kit::Dds(1, 8192, 1, nullptr, 0, std::string(8192 * 4, '\x7F')), false, 0, 8, 0},
      {"a cut level after the first: the levels that fit", kit::Dds(8, 8, 4, "DXT1", 0, std::string(32 + 7, '\x03')),
       true,
       1, 4, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tp::SetBlockCompression(c.compressed);
    const std::shared_ptr<tp::Image> image =
        tp::LoadBytes(reinterpret_cast<const u8*>(c.file.data()), c.file.size(), true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->format, c.format);
    EXPECT_EQ(image->levels, c.levels);
    if (c.bytes != 0) {
      EXPECT_EQ(image->data.size(), c.bytes);
    }
  }
  // BGRA8 (DXGI 87 and the RGB layout with a red mask of 0x00FF0000) comes out in RGBA order.
  tp::SetBlockCompression(false);
  std::string texel = "\x10\x20\x30\x40";  // blue, green, red, alpha
  std::string data;
  for (int i = 0; i < 4; ++i) data += texel;
  for (const std::string& file :
       {kit::Dds(2, 2, 1, "DX10", 87, data), kit::Dds(2, 2, 1, nullptr, 0, data, 0x00FF0000)}) {
    const std::shared_ptr<tp::Image> image = tp::LoadBytes(reinterpret_cast<const u8*>(file.data()), file.size(), true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(*LevelTexels(*image, 0), 0x40102030u);
  }
  const std::string rgba = kit::Dds(2, 2, 1, "DX10", 28, data);
  EXPECT_EQ(*LevelTexels(*tp::LoadBytes(reinterpret_cast<const u8*>(rgba.data()), rgba.size(), true), 0), 0x40302010u);
}

TEST_F(PackLoad, DamagedFilesGiveNoImage) {
  const std::string level(16 * 8, '\0');  // one 16 x 16 BC1 level: 4 x 4 blocks of 8 bytes
  struct Case {
    const char* what;
    std::string bytes;
    bool dds;
  };
  std::string bad_magic = kit::Dds(16, 16, 1, "DXT1", 0, level);
  bad_magic[3] = 'X';
  std::string unknown_format = kit::Dds(16, 16, 1, "DXT2", 0, level);
  std::string no_pixel_format = kit::Dds(16, 16, 1, "DXT1", 0, level);
  kit::Put32(&no_pixel_format, 80, 0);
  std::string rgb24 = kit::Dds(4, 4, 1, nullptr, 0, std::string(64, '\0'));
  kit::Put32(&rgb24, 88, 24);
  const Case cases[] = {
      {"empty", "", true},
      {"shorter than 128 bytes", kit::Dds(16, 16, 1, "DXT1", 0, "").substr(0, 127), true},
      {"bad magic", bad_magic, true},
      {"DX10 shorter than 148 bytes", kit::Dds(16, 16, 1, "DX10", 71, "").substr(0, 147), true},
      {"DX10 of an unknown DXGI format", kit::Dds(4, 4, 1, "DX10", 2, std::string(256, '\0')), true},
      {"an unknown four-character code", unknown_format, true},
      {"no pixel format", no_pixel_format, true},
      {"24-bit RGB", rgb24, true},
      {"width 8193", kit::Dds(8193, 1, 1, nullptr, 0, std::string(8193 * 4, '\0')), true},
      {"height 0", kit::Dds(4, 0, 1, "DXT1", 0, std::string(8, '\0')), true},
      {"a huge size claimed", kit::Dds(0xFFFFFFFF, 0xFFFFFFFF, 1, "DXT1", 0, level), true},
      {"first level truncated", kit::Dds(16, 16, 1, "DXT1", 0, level.substr(0, level.size() / 2 - 1)), true},
      {"not a picture", std::string(300, 'x'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tp::LoadBytes(reinterpret_cast<const u8*>(c.bytes.data()), c.bytes.size(), c.dds), nullptr);
  }
  EXPECT_EQ(tp::Load((folder_ / "missing.png").string()), nullptr);
  EXPECT_EQ(tp::Load(folder_.string()), nullptr);  // a folder cannot be read as a file
}

// Only whole, undamaged PNG files reach the decoder. Every other format the library's decoder
// also reads is refused under a .png name: a 16-bit PGM among them, which overflows a heap buffer
// in Debian's stb_image 2.27 (the old loader died of SIGSEGV on it).
TEST_F(PackLoad, OnlyWholeUndamagedPngFilesAreDecoded) {
  std::vector<u8> texels(16 * 8 * 4);
  for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<u8>(i * 7);
  const std::string whole = png::Png(texels, 16, 8, 4);
  const std::string ihdr = png::Chunk("IHDR", png::Header(16, 8, 4));
  const std::string idat = png::Chunk("IDAT", png::ImageData(texels, 16, 8, 4));
  const std::string iend = png::Chunk("IEND", "");
  const auto damaged = [](std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return bytes;
  };
  const std::size_t idat_at = 8 + ihdr.size();
  // 16-bit greys, 256 x 256, after the PGM header: the reproducer.
  std::string pgm = "P5\n256 256\n65535\n";
  for (u32 i = 0; i < 256 * 256 * 2; ++i) pgm.push_back(static_cast<char>((i * 2654435761u) >> 24));
  // A header claiming 8192 x 8192 RGB texels over the image data of one row.
  const std::string claims = png::Signature() + png::Chunk("IHDR", png::Header(8192, 8192, 3)) +
                             png::Chunk("IDAT", png::ImageData(std::vector<u8>(8192 * 3, 9), 8192, 1, 3)) + iend;
  std::string too_long = whole;
  too_long[idat_at + 0] = 0x7F;  // IDAT's length beyond the file
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"a 16-bit PGM", pgm},
      {"the signature alone", whole.substr(0, 8)},
      {"cut in IHDR", whole.substr(0, 20)},
      {"cut in IDAT", whole.substr(0, idat_at + idat.size() / 2)},
      {"without IEND", whole.substr(0, whole.size() - iend.size())},
      {"IEND cut short", whole.substr(0, whole.size() - 1)},
      {"a wrong CRC in IHDR", damaged(whole, 8 + ihdr.size() - 1)},
      {"a wrong CRC in IDAT", damaged(whole, idat_at + idat.size() - 2)},
      {"a wrong CRC in IEND", damaged(whole, whole.size() - 1)},
      {"a damaged byte of image data", damaged(whole, idat_at + 20)},
      {"a wrong CRC in an ancillary chunk",
       png::Signature() + ihdr + damaged(png::Chunk("tEXt", std::string("Comment\0hello", 13)), 20) + idat + iend},
      {"a chunk longer than the file", too_long},
      {"no image data", png::Signature() + ihdr + iend},
      {"IDAT before IHDR", png::Signature() + idat + ihdr + iend},
      {"a claim of 8192 x 8192 texels", claims},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tp::Load(Write("damaged.png", c.bytes).string()), nullptr);
  }
  // Other formats, named .png: each would have loaded before.
  const std::string convert = Convert();
  if (!convert.empty()) {
    for (const char* format : {"BMP", "JPEG", "GIF", "TGA", "PSD", "PPM", "PGM", "HDR"}) {
      SCOPED_TRACE(format);
      const std::filesystem::path file = folder_ / (std::string(format) + ".png");
      int status = 0;
      const std::string text =
          testing::CommandOutput(convert + " -size 8x8 xc:red '" + format + ":" + file.string() + "' 2>&1", &status);
      ASSERT_EQ(status, 0) << text;
      ASSERT_NE(kit::ReadFile(file).substr(1, 3), "PNG");
      EXPECT_EQ(tp::Load(file.string()), nullptr);
    }
  }
  // The file whole loads, texel for texel.
  const std::shared_ptr<tp::Image> image = tp::Load(Write("whole.png", whole).string());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::memcmp(image->data.data(), texels.data(), texels.size()), 0);
}

// Halving written out as it is defined, one channel at a time: the reference for the chains.
std::vector<u32> ReferenceHalf(const std::vector<u32>& level, u32 w, u32 h) {
  const u32 hw = std::max(1u, w / 2), hh = std::max(1u, h / 2);
  std::vector<u32> half(static_cast<std::size_t>(hw) * hh);
  for (u32 y = 0; y < hh; ++y) {
    for (u32 x = 0; x < hw; ++x) {
      const u32 x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
      const u32 y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
      u32 texel = 0;
      for (u32 s = 0; s < 32; s += 8) {
        const u32 sum = (level[y0 * w + x0] >> s & 0xFF) + (level[y0 * w + x1] >> s & 0xFF) +
                        (level[y1 * w + x0] >> s & 0xFF) + (level[y1 * w + x1] >> s & 0xFF) + 2;
        texel |= (sum >> 2) << s;
      }
      half[y * hw + x] = texel;
    }
  }
  return half;
}

// PNGs of every channel count at even, odd and one-texel sizes: the first level is the texels
// written (alpha 0x80 without an alpha channel) and every further one the halving of the one
// before, as defined.
TEST_F(PackLoad, PngChainsHoldThePictureAndItsHalvings) {
  struct Size {
    u32 w, h;
  };
  const Size sizes[] = {{1, 1}, {1, 7}, {7, 1}, {5, 3}, {2, 9}, {33, 17}, {64, 64}, {300, 2}};
  std::mt19937 random(12);
  for (u32 channels = 1; channels <= 4; ++channels) {
    for (const Size& size : sizes) {
      SCOPED_TRACE(::testing::Message() << channels << " channels, " << size.w << " x " << size.h);
      std::vector<u8> texels(static_cast<std::size_t>(size.w) * size.h * channels);
      for (u8& t : texels) t = static_cast<u8>(random());
      const std::string file = png::Png(texels, size.w, size.h, channels);
      const std::shared_ptr<tp::Image> image =
          tp::LoadBytes(reinterpret_cast<const u8*>(file.data()), file.size(), false);
      ASSERT_NE(image, nullptr);
      std::vector<u32> level(static_cast<std::size_t>(size.w) * size.h);
      for (std::size_t i = 0; i < level.size(); ++i) {
        const u8* t = texels.data() + i * channels;
        const u32 grey = t[0];
        level[i] = channels == 1   ? grey | grey << 8 | grey << 16 | 0x80000000u
                   : channels == 2 ? grey | grey << 8 | grey << 16 | static_cast<u32>(t[1]) << 24
                   : channels == 3 ? t[0] | t[1] << 8 | t[2] << 16 | 0x80000000u
                                   : t[0] | t[1] << 8 | t[2] << 16 | static_cast<u32>(t[3]) << 24;
      }
      u32 w = size.w, h = size.h, levels = 0;
      std::size_t at = 0;
      for (;;) {
        ASSERT_LE(at + level.size() * 4, image->data.size()) << "level " << levels;
        EXPECT_EQ(std::memcmp(image->data.data() + at, level.data(), level.size() * 4), 0) << "level " << levels;
        at += level.size() * 4;
        ++levels;
        if (levels == 8 || (w == 1 && h == 1)) break;
        level = ReferenceHalf(level, w, h);
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
      }
      EXPECT_EQ(image->levels, levels);
      EXPECT_EQ(image->data.size(), at);
    }
  }
}

// A zlib stream of count zero bytes, made a piece at a time (the zeros are never held whole).
std::string DeflatedZeros(u64 count) {
  z_stream z{};
  EXPECT_EQ(deflateInit(&z, 9), Z_OK);
  const std::vector<u8> zeros(1 << 20, 0);
  std::string out;
  std::vector<u8> buffer(1 << 16);
  for (u64 left = count;;) {
    const u64 piece = std::min<u64>(left, zeros.size());
    z.next_in = const_cast<u8*>(zeros.data());
    z.avail_in = static_cast<uInt>(piece);
    left -= piece;
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int result = Z_OK;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      result = deflate(&z, flush);
      out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    } while (z.avail_out == 0);
    if (result == Z_STREAM_END) break;
  }
  deflateEnd(&z);
  return out;
}

// Image data that inflates to far more than the header's rows (here 256 MiB for 64 x 64 texels,
// from a file of some 250 KB) is refused while the decoder's buffer grows, long before it holds
// what the data inflates to.
TEST_F(PackLoad, ImageDataInflatingPastItsRowsIsRefusedEarly) {
  const std::string bomb = png::Signature() + png::Chunk("IHDR", png::Header(64, 64, 4)) +
                           png::Chunk("IDAT", DeflatedZeros(256ull << 20)) + png::Chunk("IEND", "");
  ASSERT_LT(bomb.size(), 1u << 20);
  rusage before {};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &before), 0);
  EXPECT_EQ(tp::LoadBytes(reinterpret_cast<const u8*>(bomb.data()), bomb.size(), false), nullptr);
  rusage after {};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &after), 0);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 << 10) << "KiB more at the peak";
  // The same header over exactly its rows loads.
  const std::string rows = png::Signature() + png::Chunk("IHDR", png::Header(64, 64, 4)) +
                           png::Chunk("IDAT", DeflatedZeros(64 * (1 + 64 * 4))) + png::Chunk("IEND", "");
  EXPECT_NE(tp::LoadBytes(reinterpret_cast<const u8*>(rows.data()), rows.size(), false), nullptr);
}

TEST_F(PackLoad, APngBeyond8192TexelsIsRefusedBeforeItIsDecoded) {
  const std::string convert = Convert();
  if (convert.empty()) return;
  const std::filesystem::path wide = Make(convert, "-size 9000x1 xc:red", "PNG24:wide.png");
  const std::filesystem::path edge = Make(convert, "-size 8192x1 xc:red", "PNG24:edge.png");
  EXPECT_EQ(tp::Load(wide.string()), nullptr);
  const std::shared_ptr<tp::Image> image = tp::Load(edge.string());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 8192u);
  EXPECT_EQ(*LevelTexels(*image, 0), 0x800000FFu);
}

// ---- the encoder ----

TEST_F(PackLoad, EncoderEdgeCasesBitForBit) {
  u8 block[16];
  // One colour: both endpoints that colour, every index 0.
  u32 one[16];
  std::fill(one, one + 16, 0xFFC89664u);  // red 100, green 150, blue 200
  tp::EncodeColour(one, block, false);
  // R5 = (100 * 31 + 127) / 255 = 12, G6 = (150 * 63 + 127) / 255 = 37, B5 = (200 * 31 + 127) / 255 = 24
  EXPECT_EQ(Bytes(std::vector<u8>(block, block + 8)), std::string("\xB8\x64\xB8\x64\0\0\0\0", 8));
  // Every texel transparent in a level that allows it: endpoints 0, every index 3.
  u32 clear[16];
  std::fill(clear, clear + 16, 0x7FFFFFFFu);
  tp::EncodeColour(clear, block, true);
  EXPECT_EQ(Bytes(std::vector<u8>(block, block + 8)), std::string("\0\0\0\0\xFF\xFF\xFF\xFF", 8));
  // A single texel below alpha 128 anywhere in a BC1 level: every block in three-colour mode.
  std::vector<u32> level(8 * 4);
  for (u32 i = 0; i < level.size(); ++i) level[i] = 0xFF000000u | (i * 8) << 16 | (255 - i * 8) << 8 | (i * 5);
  std::vector<u8> out;
  tp::EncodeLevel(level.data(), 8, 4, 1, &out);
  ASSERT_EQ(out.size(), 16u);
  EXPECT_GT(out[8] | out[9] << 8, out[10] | out[11] << 8);  // opaque: colour0 > colour1
  level[0] &= 0x00FFFFFF;
  out.clear();
  tp::EncodeLevel(level.data(), 8, 4, 1, &out);
  EXPECT_LE(out[0] | out[1] << 8, out[2] | out[3] << 8);
  EXPECT_LE(out[8] | out[9] << 8, out[10] | out[11] << 8);
  EXPECT_EQ(out[4] & 3, 3);  // the transparent texel
  // BC3 alpha: uniform 200; 0 and 255 alternating.
  std::vector<u32> alpha(16, 0xC8FFFFFFu);
  out.clear();
  tp::EncodeLevel(alpha.data(), 4, 4, 3, &out);
  EXPECT_EQ(Bytes(std::vector<u8>(out.begin(), out.begin() + 8)), std::string("\xC8\xC8\0\0\0\0\0\0", 8));
  for (u32 i = 0; i < 16; ++i) alpha[i] = (i & 1) ? 0xFFFFFFFFu : 0x00FFFFFFu;
  out.clear();
  tp::EncodeLevel(alpha.data(), 4, 4, 3, &out);
  EXPECT_EQ(Bytes(std::vector<u8>(out.begin(), out.begin() + 8)), std::string("\xFF\x00\x41\x10\x04\x41\x10\x04", 8));
  // BC2: alpha 0x8F is stored as the nibble 8.
  std::vector<u32> bc2(16, 0x8F000000u);
  bc2[1] = 0x3C000000u;
  out.clear();
  tp::EncodeLevel(bc2.data(), 4, 4, 2, &out);
  EXPECT_EQ(out[0], 0x38);
  EXPECT_EQ(out[1], 0x88);
  // 5 x 3 texels: 2 x 1 blocks; the second repeats column 4, every block repeats row 2.
  std::vector<u32> small(5 * 3);
  for (u32 y = 0; y < 3; ++y) {
    for (u32 x = 0; x < 5; ++x) small[y * 5 + x] = x == 4 ? 0xFF0000FFu : 0xFF000000u | (y * 100) << 8 | x * 60;
  }
  out.clear();
  tp::EncodeLevel(small.data(), 5, 3, 1, &out);
  ASSERT_EQ(out.size(), 16u);
  EXPECT_EQ(out[8] | out[9] << 8, out[10] | out[11] << 8);  // one colour: column 4's
  EXPECT_EQ(out[8] | out[9] << 8, 31 << 11);
  EXPECT_EQ(out[7], out[6]);  // row 3 has row 2's indices
  out.clear();
  tp::EncodeLevel(small.data(), 0, 3, 1, &out);
  EXPECT_TRUE(out.empty());
}

double Psnr(const std::vector<u32>& a, const u32* b, bool alpha) {
  double sum = 0;
  const int channels = alpha ? 4 : 3;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int c = 0; c < channels; ++c) {
      const double d = static_cast<double>((a[i] >> (8 * c)) & 0xFF) - static_cast<double>((b[i] >> (8 * c)) & 0xFF);
      sum += d * d;
    }
  }
  const double mse = sum / (static_cast<double>(a.size()) * channels);
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

TEST_F(PackLoad, EncodedGradientsAndNoiseDecodeCloseToTheOriginalInPilAndLibsquish) {
  const u32 w = 64, h = 64;
  std::vector<u32> gradient(w * h), noise(w * h);
  std::mt19937 random(99);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      gradient[y * w + x] = (x * 4) | (y * 4) << 8 | ((x + y) * 2) << 16 | (255 - y * 2) << 24;
      noise[y * w + x] = static_cast<u32>(random());
    }
  }
  struct Case {
    const char* what;
    const std::vector<u32>* texels;
    u32 format;
    double bound;
  };
  const Case cases[] = {
      {"BC1 gradient", &gradient, 1, 32}, {"BC2 gradient", &gradient, 2, 32}, {"BC3 gradient", &gradient, 3, 32},
      {"BC1 noise", &noise, 1, 11},       {"BC3 noise", &noise, 3, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u32> texels = *c.texels;
    if (c.format == 1) {
      for (u32& t : texels) t |= 0xFF000000u;  // opaque: four-colour blocks
    }
    std::vector<u8> blocks;
    tp::EncodeLevel(texels.data(), w, h, c.format, &blocks);
    const std::filesystem::path dds = Write(std::string(c.what) + ".dds", kit::Dds(w, h, 1,
                                                                                   c.format == 1   ? "DXT1"
                                                                                   : c.format == 2 ? "DXT3"
                                                                                                   : "DXT5",
                                                                                   0, Bytes(blocks)));
    const std::vector<u32> squish = Squish(blocks.data(), w, h, c.format);
    const double by_squish = Psnr(texels, squish.data(), c.format != 1);
    EXPECT_GE(by_squish, c.bound);
    u32 pw = 0, ph = 0;
    std::string why;
    const std::vector<u32> pil = Pil(dds, &pw, &ph, &why);
    ASSERT_EQ(pil.size(), texels.size()) << why;
    EXPECT_GE(Psnr(texels, pil.data(), c.format != 1), c.bound);
    std::printf("%s: %.1f dB\n", c.what, by_squish);
  }
}

}  // namespace
}  // namespace zo2zori
