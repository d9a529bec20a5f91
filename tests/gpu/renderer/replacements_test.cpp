// Replacement pictures and the texture upscaler on the driver: the level arithmetic of RGBA8 and
// block-compressed uploads, BC1 and BC7 blocks encoded by hand and sampled as their colours,
// replacing under one key, the known keys (also asked from another thread), the budget eviction
// that spares the last two frames, the refused uploads (bad arguments, sides and sizes from a
// texture pack the device cannot take), the capability queries; the upscaler's size and level
// table, a flat colour kept exactly, transparent texels lending no colour, every output within
// its neighbourhood, the doubling against a model of its filter, and the mip chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "gpu/renderer/vulkan_gs_renderer.h"
#include "host/gs/gs_memory.h"
#include "tests/gpu/renderer/memory_kit.h"
#include "tests/gpu/renderer/renderer_kit.h"

namespace ps2gpu {
namespace {

using testing::SpriteVertices;
using testing::TargetState;

class ReplacementsTest : public testing::RendererTest {
 protected:
  // Draws a 16 x 16 sprite at the origin of target 0 sampling texture 1 as its replacement shows
  // it, and hands back the pixel at (8, 8).
  u32 SampleReplacement(u64 key) {
    VulkanGsRenderer& r = R();
    r.UseReplacement(1, key);
    GsDrawState s = TargetState(0, 4);
    s.textured = 1, s.texture = 1, s.tfx = 1, s.tcc = 1, s.tw = 16, s.th = 16, s.tex_format = 3, s.sprite = 1;
    const std::vector<GsVertex> v = SpriteVertices(0, 0, 16, 16, 0x80808080u, 0, 0, 1, 1);
    r.DrawTriangles(s, v.data(), v.size());
    std::vector<u32> pixels;
    u32 w = 0, h = 0;
    EXPECT_TRUE(r.ReadTarget(0, 4, 0, &pixels, &w, &h));
    return pixels.empty() ? 0 : pixels[8 * w + 8];
  }
};

TEST(ReplacementLevels, CountWholeLevelsBackToBack) {
  std::vector<ReplacementLevel> levels;
  u64 total = 0;
  // 256 x 256 BC1 with 8 levels: 32768 + 8192 + 2048 + 512 + 128 + 32 + 8 + 8.
  ASSERT_TRUE(ReplacementLevels(1, 256, 256, 8, 43696, &levels, &total));
  EXPECT_EQ(levels.size(), 8u);
  EXPECT_EQ(total, 43696u);
  EXPECT_EQ(levels[7].offset, 43688u);
  EXPECT_EQ(levels[7].width, 2u);
  ASSERT_TRUE(ReplacementLevels(1, 256, 256, 8, 43690, &levels, &total));
  EXPECT_EQ(levels.size(), 7u);
  EXPECT_EQ(total, 43688u);
  // RGBA8 4 x 4, levels 0: one level of 64 bytes; more than 8 levels asked: 8.
  ASSERT_TRUE(ReplacementLevels(0, 4, 4, 0, 1000, &levels, &total));
  EXPECT_EQ(levels.size(), 1u);
  EXPECT_EQ(total, 64u);
  ASSERT_TRUE(ReplacementLevels(4, 1024, 1024, 12, ~0ull, &levels, &total));
  EXPECT_EQ(levels.size(), 8u);
  // Non-square, non-multiple-of-4 sides: BC2 of 10 x 3 is 3 x 1 blocks, then 2 x 1, then 1 x 1.
  ASSERT_TRUE(ReplacementLevels(2, 10, 3, 3, 1000, &levels, &total));
  EXPECT_EQ(total, 48u + 32u + 16u);
  EXPECT_EQ(levels[2].width, 2u);
  EXPECT_EQ(levels[2].height, 1u);
  // Refused: format above 4, a side of 0, not even level 0, sizes beyond 64 bits.
  EXPECT_FALSE(ReplacementLevels(5, 4, 4, 1, 1000, &levels, &total));
  EXPECT_FALSE(ReplacementLevels(0, 0, 4, 1, 1000, &levels, &total));
  EXPECT_FALSE(ReplacementLevels(0, 4, 0, 1, 1000, &levels, &total));
  EXPECT_FALSE(ReplacementLevels(0, 4, 4, 1, 63, &levels, &total));
  EXPECT_FALSE(ReplacementLevels(0, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, ~0ull, &levels, &total));
  EXPECT_TRUE(levels.empty());
}

// A BC7 mode 6 block of one colour: both endpoints the colour's top 7 bits with its low bit as
// the shared P bit (every channel's low bit must then agree), every index 0.
std::vector<u8> Bc7Solid(u32 r, u32 g, u32 b, u32 a) {
  std::vector<u8> block(16, 0);
  u32 at = 0;
  const auto put = [&](u32 value, u32 bits) {
    for (u32 i = 0; i < bits; ++i, ++at) block[at / 8] |= ((value >> i) & 1) << (at % 8);
  };
  put(1u << 6, 7);  // mode 6
  for (u32 c : {r, g, b, a}) {
    put(c >> 1, 7);
    put(c >> 1, 7);
  }
  put(r & 1, 1);
  put(r & 1, 1);
  return block;
}

TEST_F(ReplacementsTest, BlockCompressedBlocksSampleAsTheirColours) {
  VulkanGsRenderer& r = R();
  ASSERT_TRUE(r.BlockCompression());
  // BC1: colour0 = (20, 40, 10) in 5:6:5 above colour1 (four-colour mode), every index 0: the
  // colour expands to (20 << 3 | 20 >> 2, 40 << 2 | 40 >> 4, 10 << 3 | 10 >> 2) = (165, 162, 82).
  const u16 c0 = 20 << 11 | 40 << 5 | 10;
  std::vector<u8> bc1;
  for (int i = 0; i < 16; ++i) {  // 4 x 4 blocks of a 16 x 16 picture
    const u8 block[8] = {static_cast<u8>(c0), static_cast<u8>(c0 >> 8), 0, 0, 0, 0, 0, 0};
    bc1.insert(bc1.end(), block, block + 8);
  }
  ASSERT_TRUE(r.UploadReplacement(10, 1, 16, 16, 1, bc1.data(), bc1.size()));
  EXPECT_EQ(SampleReplacement(10), 0xFF52A2A5u);
  std::vector<u8> bc7;
  for (int i = 0; i < 16; ++i) {
    const std::vector<u8> block = Bc7Solid(0x81, 0x43, 0x27, 0xFF);
    bc7.insert(bc7.end(), block.begin(), block.end());
  }
  ASSERT_TRUE(r.UploadReplacement(11, 4, 16, 16, 1, bc7.data(), bc7.size()));
  EXPECT_EQ(SampleReplacement(11), 0xFF274381u);
  // RGBA8 rows, and a 4 x 4 picture with levels 0 keeps one level of 64 bytes.
  const std::vector<u32> rgba(16 * 16, 0x80112233u);
  ASSERT_TRUE(r.UploadReplacement(12, 0, 16, 16, 1, reinterpret_cast<const u8*>(rgba.data()), rgba.size() * 4));
  EXPECT_EQ(SampleReplacement(12), 0x80112233u);
  ASSERT_TRUE(r.UploadReplacement(13, 0, 4, 4, 0, reinterpret_cast<const u8*>(rgba.data()), 100));
  EXPECT_EQ(r.replacements.at(13).image.levels, 1u);
  EXPECT_EQ(r.replacements.at(13).bytes, 64u);
  // 256 x 256 BC1 with 43690 bytes keeps 7 levels.
  const std::vector<u8> big(43690, 0);
  ASSERT_TRUE(r.UploadReplacement(14, 1, 256, 256, 8, big.data(), big.size()));
  EXPECT_EQ(r.replacements.at(14).image.levels, 7u);
  EXPECT_EQ(r.replacements.at(14).mip_info, 7u * 512 - 256);
  EXPECT_EQ(r.replacements.at(14).bytes, 43688u);
}

TEST_F(ReplacementsTest, OneKeyHoldsOnePictureAndTheKnownKeysFollow) {
  VulkanGsRenderer& r = R();
  const std::vector<u32> rgba(64 * 64, 0xFF00FF00u);
  const u8* data = reinterpret_cast<const u8*>(rgba.data());
  EXPECT_FALSE(r.HasReplacement(5));
  ASSERT_TRUE(r.UploadReplacement(5, 0, 64, 64, 1, data, rgba.size() * 4));
  EXPECT_TRUE(r.HasReplacement(5));
  const u64 first = r.replacement_bytes;
  EXPECT_EQ(first, 64u * 64 * 4);
  // A second upload under the key replaces the first: the bytes change by the difference.
  ASSERT_TRUE(r.UploadReplacement(5, 0, 32, 32, 1, data, rgba.size() * 4));
  EXPECT_EQ(r.replacement_bytes, 32u * 32 * 4);
  EXPECT_EQ(r.replacements.size(), 1u);
  EXPECT_EQ(r.replacements.at(5).image.width, 32u);
  EXPECT_EQ(SampleReplacement(5), 0xFF00FF00u);
  // Key 0 ends the link: the texture's own (here none, so the blank texture) is sampled again.
  r.UseReplacement(1, 0);
  EXPECT_EQ(r.textures.at(1).replacement, 0u);
  // Materials.
  r.UseMaterial(5, 9);
  EXPECT_EQ(r.materials.at(5), 9u);
  r.UseMaterial(5, 0);
  EXPECT_EQ(r.materials.count(5), 0u);
}

TEST_F(ReplacementsTest, TheBudgetEvictsTheOldestAndSparesTheLastTwoFrames) {
  VulkanGsRenderer& r = R();
  const std::vector<u32> rgba(16, 0xFFFFFFFFu);
  for (u64 key : {1, 2, 3})
    ASSERT_TRUE(r.UploadReplacement(key, 0, 4, 4, 1, reinterpret_cast<const u8*>(rgba.data()), 64));
  const auto set = [&](u64 key, u64 bytes, u64 stamp) {
    r.replacement_bytes += bytes - r.replacements.at(key).bytes;
    r.replacements.at(key).bytes = bytes;
    r.replacements.at(key).stamp = stamp;
  };
  r.Kick();
  r.Kick();
  r.Kick();
  const u64 now = r.frame_stamp;
  // Exactly 0x60000000 bytes: nothing goes.
  set(1, 0x20000000, 0), set(2, 0x20000000, 1), set(3, 0x20000000, now);
  r.Kick();
  EXPECT_EQ(r.replacements.size(), 3u);
  // One byte more: the oldest goes, and eviction stops at 0x48000000 (keys 2 and 3 stay).
  set(3, 0x20000001, r.frame_stamp);
  r.Kick();
  EXPECT_FALSE(r.HasReplacement(1));
  EXPECT_TRUE(r.HasReplacement(2));
  EXPECT_TRUE(r.HasReplacement(3));
  EXPECT_EQ(r.replacement_bytes, 0x40000001u);
  // Used in the last two frames: nothing goes however far above the budget.
  ASSERT_TRUE(r.UploadReplacement(1, 0, 4, 4, 1, reinterpret_cast<const u8*>(rgba.data()), 64));
  set(1, 0x40000000, r.frame_stamp), set(2, 0x20000000, r.frame_stamp), set(3, 0x20000000, r.frame_stamp);
  r.Kick();
  EXPECT_EQ(r.replacements.size(), 3u);
  // A draw renews the stamp of the replacement it samples: two frames on, the unused key 1 goes
  // (and with it the bytes fall below the low mark), the sampled key 2 stays.
  set(2, 0x20000000, 0);
  SampleReplacement(2);
  EXPECT_EQ(r.replacements.at(2).stamp, r.frame_stamp);
  r.Kick();
  EXPECT_FALSE(r.HasReplacement(1));
  EXPECT_TRUE(r.HasReplacement(2));
  EXPECT_TRUE(r.HasReplacement(3));
}

TEST_F(ReplacementsTest, TheKnownKeysCanBeAskedFromAnotherThread) {
  VulkanGsRenderer& r = R();
  const std::vector<u32> rgba(16, 0xFFFFFFFFu);
  std::atomic<bool> stop{false};
  std::atomic<u64> seen{0};
  std::thread asker([&] {
    while (!stop.load()) {
      for (u64 key = 1; key <= 4; ++key) seen += r.HasReplacement(key) ? 1 : 0;
    }
  });
  for (int round = 0; round < 20; ++round) {
    for (u64 key = 1; key <= 4; ++key) {
      ASSERT_TRUE(r.UploadReplacement(key, 0, 4, 4, 1, reinterpret_cast<const u8*>(rgba.data()), 64));
    }
    // Everything far above the budget and old: the kick evicts down to the low mark.
    for (auto& [key, tex] : r.replacements) {
      r.replacement_bytes += 0x20000000 - tex.bytes;
      tex.bytes = 0x20000000, tex.stamp = 0;
    }
    r.Kick();
    r.Kick();
    r.Kick();
  }
  stop = true;
  asker.join();
  EXPECT_LE(r.replacement_bytes, 0x48000000u);
  for (u64 key = 1; key <= 4; ++key) EXPECT_EQ(r.HasReplacement(key), r.replacements.count(key) == 1);
}

VkResult VKAPI_CALL RefuseFormat(VkPhysicalDevice, VkFormat, VkImageType, VkImageTiling, VkImageUsageFlags,
                                 VkImageCreateFlags, VkImageFormatProperties*) {
  return VK_ERROR_FORMAT_NOT_SUPPORTED;
}

TEST_F(ReplacementsTest, RefusedUploadsStoreNothing) {
  VulkanGsRenderer& r = R();
  VkPhysicalDeviceProperties properties{};
  vkGetPhysicalDeviceProperties(r.gpu.physical_device, &properties);
  const u32 limit = properties.limits.maxImageDimension2D;
  const std::vector<u8> data(u64{limit + 1} * 4 * 2, 0);
  struct Row {
    const char* what;
    u32 format, width, height, levels;
    u64 size;
  };
  const Row rows[] = {
      {"format above 4", 5, 4, 4, 1, 64},
      {"a side of 0", 0, 0, 4, 1, 64},
      {"the other side of 0", 1, 4, 0, 1, 64},
      {"too short for one level", 0, 4, 4, 1, 63},
      {"too short for one BC3 block", 3, 4, 4, 1, 15},
      {"wider than the device makes images", 0, limit + 1, 1, 1, data.size()},
      {"higher than the device makes images", 4, 4, limit + 1, 1, data.size()},
      {"a level size beyond 64 bits", 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, ~0ull},
  };
  for (const Row& row : rows) {
    EXPECT_FALSE(r.UploadReplacement(7, row.format, row.width, row.height, row.levels, data.data(), row.size))
        << row.what;
    EXPECT_FALSE(r.HasReplacement(7)) << row.what;
  }
  // A compressed format on a device that does not sample them.
  r.gpu.bc_textures = false;
  EXPECT_FALSE(r.UploadReplacement(7, 2, 4, 4, 1, data.data(), 16));
  r.gpu.bc_textures = true;
  // A format and size the device's format properties refuse.
  {
    testing::ScopedFunction<PFN_vkGetPhysicalDeviceImageFormatProperties> refuse(
        vkGetPhysicalDeviceImageFormatProperties, RefuseFormat);
    EXPECT_FALSE(r.UploadReplacement(7, 0, 4, 4, 1, data.data(), 64));
  }
  EXPECT_TRUE(r.replacements.empty());
  EXPECT_EQ(r.replacement_bytes, 0u);
  EXPECT_TRUE(r.UploadReplacement(7, 0, 4, 4, 1, data.data(), 64));
}

TEST_F(ReplacementsTest, CapabilitiesAndTheBudget) {
  VulkanGsRenderer& r = R();
  EXPECT_TRUE(r.MakesTextureLevels());
  EXPECT_TRUE(r.CanUpscaleTextures());
  EXPECT_TRUE(r.CanShuffle());
  EXPECT_TRUE(r.CanLocalCopy());
  u64 largest = 0;
  for (u32 i = 0; i < r.gpu.memory_properties.memoryHeapCount; ++i) {
    if (r.gpu.memory_properties.memoryHeaps[i].flags & VK_MEMORY_HEAP_DEVICE_LOCAL_BIT) {
      largest = std::max<u64>(largest, r.gpu.memory_properties.memoryHeaps[i].size);
    }
  }
  const char* variable = std::getenv("ZO2ZORI_TEXTURE_BUDGET_MB");
  if (variable != nullptr) {
    EXPECT_EQ(r.TextureBudget(), std::strtoull(variable, nullptr, 10) * 1048576);
  } else {
    // lavapipe: one 2 GiB heap gives 512 MiB.
    EXPECT_EQ(r.TextureBudget(), std::clamp<u64>(largest / 4, 256ull << 20, 2048ull << 20));
  }
  // Without mip generation or the upscaler's pipelines the answers follow.
  const VkPipeline mipgen = r.mipgen_pipeline, upscale = r.upscale_pipeline;
  r.mipgen_pipeline = VK_NULL_HANDLE;
  r.upscale_pipeline = VK_NULL_HANDLE;
  EXPECT_FALSE(r.MakesTextureLevels());
  EXPECT_FALSE(r.CanUpscaleTextures());
  r.mipgen_pipeline = mipgen;
  r.upscale_pipeline = upscale;
}

// ---- the upscaler ----

class UpscalerTest : public testing::RendererTest {
 protected:
  // A CT32 texture of w x h texels at block 0 (buffer width w / 64, at least 1) in the mirror.
  void PutTexture(const std::vector<u32>& texels, u32 w, u32 h) {
    std::vector<u8> memory(zo2zori::gs::kMemoryBytes, 0);
    zo2zori::gs::Memory m;
    for (u32 y = 0; y < h; ++y) {
      for (u32 x = 0; x < w; ++x) m.Write(0, std::max(w / 64, 1u), x, y, 0, texels[u64{y} * w + x]);
    }
    R().MemoryWrite(0, zo2zori::gs::kBlocks, m.Data());
  }
  GsTextureDecode Request(u32 w, u32 h, u32 upscale, u32 wrap = 0) {
    GsTextureDecode d;
    d.tbp = 0, d.tbw = std::max(w / 64, 1u), d.psm = 0, d.tw = w, d.th = h, d.upscale = upscale;
    d.wms = d.wmt = wrap;
    return d;
  }
  std::vector<u32> Result(u64 texture, u32* w, u32* h) {
    std::vector<u32> out;
    EXPECT_TRUE(R().ReadTexture(texture, &out, w, h));
    return out;
  }
};

TEST_F(UpscalerTest, SizesAndLevelsFollowTheRequest) {
  VulkanGsRenderer& r = R();
  PutTexture(std::vector<u32>(64 * 64, 0xFF336699u), 64, 64);
  struct Row {
    u32 tw, th, upscale, width, height, levels;
  };
  // clang-format off
  const Row rows[] = {
      {256, 128, 4, 1024, 512, 8}, {256, 128, 2, 512, 256, 8}, {256, 128, 3, 512, 256, 8},
      {600, 64, 4, 1200, 128, 8},  {16, 16, 2, 32, 32, 6},     {8, 8, 4, 32, 32, 6},
      {8, 8, 2, 16, 16, 5},        {2048, 64, 4, 2048, 64, 1}, {4, 64, 4, 4, 64, 1},
      {64, 64, 1, 64, 64, 1},
  };
  // clang-format on
  u64 handle = 1;
  for (const Row& row : rows) {
    r.TextureFromMemory(handle, Request(row.tw, row.th, row.upscale));
    const Texture& tex = r.textures.at(handle);
    EXPECT_EQ(tex.image.width, row.width) << row.tw << "x" << row.th << " upscale " << row.upscale;
    EXPECT_EQ(tex.image.height, row.height) << row.tw << "x" << row.th << " upscale " << row.upscale;
    EXPECT_EQ(tex.image.levels, row.levels) << row.tw << "x" << row.th << " upscale " << row.upscale;
    EXPECT_EQ(tex.upscaled, row.levels > 1 ? 1 : 0);
    EXPECT_EQ(tex.mip_info, row.levels > 1 ? row.levels * 512 - 256 : 0u);
    ++handle;
  }
  // The scratch images grew to the largest result and no further.
  EXPECT_EQ(r.upscale_a.width, 1200u);
  EXPECT_EQ(r.upscale_a.height, 512u);
}

TEST_F(UpscalerTest, AFlatColourStaysExact) {
  const u32 colour = 0xC8326496u;
  PutTexture(std::vector<u32>(64 * 64, colour), 64, 64);
  for (u32 upscale : {2u, 4u}) {
    R().TextureFromMemory(upscale, Request(64, 64, upscale));
    u32 w = 0, h = 0;
    const std::vector<u32> out = Result(upscale, &w, &h);
    EXPECT_EQ(w, 64 * upscale);
    EXPECT_EQ(out, std::vector<u32>(u64{w} * h, colour)) << upscale << "x";
  }
}

TEST_F(UpscalerTest, TransparentTexelsLendNoColourAndKeepTheirOwn) {
  // Columns 0-15 transparent red, 16-31 opaque green of nearly the same luma (no detail).
  std::vector<u32> texels(32 * 32);
  for (u32 y = 0; y < 32; ++y) {
    for (u32 x = 0; x < 32; ++x) texels[y * 32 + x] = x < 16 ? 0x000000C8u : 0xFF006600u;
  }
  PutTexture(texels, 32, 32);
  R().TextureFromMemory(1, Request(32, 32, 2, 1));
  u32 w = 0, h = 0;
  const std::vector<u32> out = Result(1, &w, &h);
  ASSERT_EQ(w, 64u);
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < 60; ++x) {
      const u32 c = out[y * w + x];
      if (x <= 30) {
        // All four nearest texels transparent: their colour exactly.
        ASSERT_EQ(c, 0x000000C8u) << x << "," << y;
      } else {
        // An opaque texel among them: the transparent red lends (almost) nothing.
        ASSERT_LE(c & 0xFF, 2u) << x << "," << y;
      }
    }
  }
}

TEST_F(UpscalerTest, EveryOutputLiesWithinItsNeighbourhood) {
  // Random texels, many of them transparent, clamped at the edges.
  std::mt19937 rng(7);
  std::vector<u32> texels(32 * 16);
  for (u32& t : texels) t = rng() & (rng() % 3 == 0 ? 0x00FFFFFFu : 0xFFFFFFFFu);
  PutTexture(texels, 32, 16);
  R().TextureFromMemory(1, Request(32, 16, 2, 1));
  u32 w = 0, h = 0;
  const std::vector<u32> out = Result(1, &w, &h);
  ASSERT_EQ(w, 64u);
  ASSERT_EQ(h, 32u);
  const auto at = [&](i32 x, i32 y) {
    return texels[std::clamp(y, 0, 15) * 32 + std::clamp(x, 0, 31)];
  };
  for (u32 y = 0; y < h; ++y) {
    for (u32 x = 0; x < w; ++x) {
      const u32 c = out[y * w + x];
      // Colour within the 3 x 3 texels around (x / 2, y / 2); alpha within the four nearest.
      for (u32 k = 0; k < 4; ++k) {
        u32 lo = 255, hi = 0;
        if (k < 3) {
          for (i32 dy = -1; dy <= 1; ++dy) {
            for (i32 dx = -1; dx <= 1; ++dx) {
              const u32 v = at(static_cast<i32>(x / 2) + dx, static_cast<i32>(y / 2) + dy) >> (8 * k) & 255;
              lo = std::min(lo, v), hi = std::max(hi, v);
            }
          }
        } else {
          const i32 fx = static_cast<i32>(std::floor((x + 0.5) * 0.5 - 0.5));
          const i32 fy = static_cast<i32>(std::floor((y + 0.5) * 0.5 - 0.5));
          for (i32 dy = 0; dy <= 1; ++dy) {
            for (i32 dx = 0; dx <= 1; ++dx) {
              const u32 v = at(fx + dx, fy + dy) >> 24;
              lo = std::min(lo, v), hi = std::max(hi, v);
            }
          }
        }
        const u32 v = c >> (8 * k) & 255;
        ASSERT_GE(v, lo) << x << "," << y << " channel " << k;
        ASSERT_LE(v, hi) << x << "," << y << " channel " << k;
      }
    }
  }
}


// Level `level` of a texture's image, read back through a host buffer.
std::vector<u32> ReadLevel(VulkanGsRenderer& r, Texture& tex, u32 level) {
  const u32 w = std::max(tex.image.width >> level, 1u), h = std::max(tex.image.height >> level, 1u);
  VkBuffer buffer = VK_NULL_HANDLE;
  VkDeviceMemory memory = VK_NULL_HANDLE;
  void* mapped = nullptr;
  if (!r.Buffer(u64{w} * h * 4, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &buffer, &memory, &mapped)) return {};
  r.Flush();
  r.gpu.Record([&](VkCommandBuffer cmd) {
    Transition(cmd, tex.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, level, 0, 1};
    copy.imageExtent = {w, h, 1};
    vkCmdCopyImageToBuffer(cmd, tex.image.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer, 1, &copy);
    VkMemoryBarrier host{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
    host.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    host.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &host, 0, nullptr, 0,
                         nullptr);
    Transition(cmd, tex.image, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  });
  r.gpu.Submit("test");
  std::vector<u32> out(u64{w} * h);
  std::memcpy(out.data(), mapped, out.size() * 4);
  vkUnmapMemory(r.device, memory);
  vkDestroyBuffer(r.device, buffer, nullptr);
  vkFreeMemory(r.device, memory, nullptr);
  return out;
}

// The 2x enlargement written out here on its own, apart from the shader, in single precision: the
// twelve-tap edge-adaptive filter with alpha in the edge signal and the weights, the clamps, and
// the detail network with its weights table (each decimal weight to the nearest float).
struct Rgba4 {
  float c[4];
};
std::vector<u32> ModelDoubling(const std::vector<u32>& src, i32 sw, i32 sh, bool wrap, float gain) {
  static const float kW1a[12][4] = {
      // clang-format off
      {0.06623f, 0.11355f, 0.11102f, 0.24264f},   {0.18126f, 0.11511f, -0.00990f, 0.00431f},
      {-0.04239f, -0.20581f, 0.07097f, -0.18588f}, {0.16837f, 0.04007f, -0.14945f, 0.05457f},
      {-0.32901f, -0.20067f, -0.10840f, -0.16078f}, {-0.06343f, 0.07950f, -0.08611f, -0.11315f},
      {-0.09172f, 0.10873f, 0.05116f, 0.12298f},  {-0.00073f, -0.12675f, -0.05451f, 0.24366f},
      {-0.07200f, 0.08983f, -0.08699f, 0.08504f}, {-0.08329f, -0.14659f, -0.26609f, 0.06392f},
      {0.01358f, -0.19941f, 0.06751f, 0.09241f},  {-0.02583f, 0.01877f, 0.08495f, 0.02650f}};
      // clang-format on
  static const float kW1b[12][4] = {
      // clang-format off
      {0.20841f, -0.02478f, -0.13905f, -0.03977f}, {-0.07558f, -0.14471f, 0.15605f, 0.00019f},
      {-0.06838f, 0.03124f, -0.17528f, 0.03823f},  {0.12727f, -0.03152f, 0.01199f, 0.05010f},
      {0.09076f, -0.06809f, 0.09693f, -0.08224f},  {0.10696f, -0.31067f, -0.21909f, -0.10843f},
      {0.27276f, 0.00782f, 0.14500f, 0.00941f},    {0.16404f, 0.03642f, 0.10906f, 0.12122f},
      {-0.13726f, -0.09853f, -0.16598f, -0.28930f}, {-0.17937f, -0.07657f, 0.11380f, -0.12895f},
      {-0.01423f, 0.04238f, -0.11156f, -0.13998f}, {0.13468f, 0.14602f, 0.07971f, -0.16753f}};
      // clang-format on
  static const float kSlope[12] = {-0.51391f, -1.91932f, 1.98172f,  -1.89258f, -0.76997f, -0.59762f,
                                   1.56479f,  -0.77487f, -0.93371f, -0.72404f, -1.62645f, -1.59404f};
  static const float kW2[12][4] = {
      // clang-format off
      {0.20464f, 0.16671f, -0.21069f, -0.18857f},  {0.05153f, -0.15385f, 0.24400f, -0.06974f},
      {0.07527f, 0.21818f, 0.08637f, 0.25516f},    {-0.02345f, 0.23282f, -0.05421f, -0.11297f},
      {-0.23552f, -0.02720f, -0.05169f, 0.38823f}, {0.06272f, 0.34536f, -0.24366f, -0.10189f},
      {-0.26631f, -0.12398f, -0.20188f, -0.05353f}, {-0.22382f, -0.13358f, 0.18819f, 0.16023f},
      {0.31502f, -0.09818f, -0.04747f, -0.23150f}, {-0.06198f, -0.24525f, 0.31317f, -0.06362f},
      {-0.14671f, 0.20061f, -0.11645f, 0.06970f},  {-0.04034f, -0.14528f, -0.05928f, 0.22784f}};
      // clang-format on
  const auto coord = [&](i32 c, i32 size) {
    return wrap ? ((c % size) + size) % size : std::clamp(c, 0, size - 1);
  };
  const auto fetch = [&](i32 x, i32 y) {
    const u32 v = src[coord(y, sh) * sw + coord(x, sw)];
    Rgba4 t;
    for (int k = 0; k < 4; ++k) t.c[k] = static_cast<float>(v >> (8 * k) & 255) / 255.0f;
    return t;
  };
  const auto luma = [](const Rgba4& t) { return t.c[0] * 0.299f + t.c[1] * 0.587f + t.c[2] * 0.114f; };
  const auto edge = [&](const Rgba4& t) { return 0.8f * luma(t) + 0.2f * t.c[3]; };
  const i32 ox[12] = {0, 1, -1, 0, 1, 2, -1, 0, 1, 2, 0, 1}, oy[12] = {-1, -1, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2};
  std::vector<u32> out(u64(4) * sw * sh);
  for (i32 py = 0; py < 2 * sh; ++py) {
    for (i32 px = 0; px < 2 * sw; ++px) {
      const float posx = (px + 0.5f) * 0.5f - 0.5f, posy = (py + 0.5f) * 0.5f - 0.5f;
      const float ipx = std::floor(posx), ipy = std::floor(posy), fx = posx - ipx, fy = posy - ipy;
      Rgba4 t[12];
      float s[12];
      for (int i = 0; i < 12; ++i) {
        t[i] = fetch(static_cast<i32>(ipx) + ox[i], static_cast<i32>(ipy) + oy[i]);
        s[i] = edge(t[i]);
      }
      float dirx = 0, diry = 0, len = 0;
      const auto accum = [&](float w, float tb, float td, float te, float tf, float th) {
        const float dx = tf - td, dy = th - tb;
        float lx = std::max(std::fabs(tf - te), std::fabs(te - td));
        lx = lx > 0.00001f ? std::clamp(std::fabs(dx) / lx, 0.0f, 1.0f) : 0.0f;
        float ly = std::max(std::fabs(th - te), std::fabs(te - tb));
        ly = ly > 0.00001f ? std::clamp(std::fabs(dy) / ly, 0.0f, 1.0f) : 0.0f;
        dirx += dx * w, diry += dy * w;
        len += (lx * lx + ly * ly) * w;
      };
      accum((1 - fx) * (1 - fy), s[0], s[2], s[3], s[4], s[7]);
      accum(fx * (1 - fy), s[1], s[3], s[4], s[5], s[8]);
      accum((1 - fx) * fy, s[3], s[6], s[7], s[8], s[10]);
      accum(fx * fy, s[4], s[7], s[8], s[9], s[11]);
      const float r = dirx * dirx + diry * diry;
      if (r < 3.0517578125e-05f) {
        dirx = 1, diry = 0;
      } else {
        const float n = std::sqrt(r);
        dirx /= n, diry /= n;
      }
      len = (len * 0.5f) * (len * 0.5f);
      const float stretch = (dirx * dirx + diry * diry) / std::max(std::fabs(dirx), std::fabs(diry));
      const float l2x = 1 + (stretch - 1) * len, l2y = 1 - 0.5f * len;
      const float lob = 0.5f - 0.29f * len, clp = 1 / lob;
      const bool all_a_zero = t[3].c[3] + t[4].c[3] + t[7].c[3] + t[8].c[3] < 0.0001f;
      float rgb_sum[3] = {}, rgb_w = 0, a_sum = 0, a_w = 0;
      for (int i = 0; i < 12; ++i) {
        const float vx = ox[i] - fx, vy = oy[i] - fy;
        const float ax = (vx * dirx + vy * diry) * l2x, ay = (-vx * diry + vy * dirx) * l2y;
        const float d2 = std::min(ax * ax + ay * ay, clp);
        float wb = 0.4f * d2 - 1, wa = lob * d2 - 1;
        wb *= wb, wa *= wa;
        wb = 1.5625f * wb - 0.5625f;
        const float w = wb * wa, aw = all_a_zero ? 1.0f : std::max(t[i].c[3], 0.001f);
        for (int k = 0; k < 3; ++k) rgb_sum[k] += t[i].c[k] * w * aw;
        rgb_w += w * aw, a_sum += t[i].c[3] * w, a_w += w;
      }
      float c[4];
      for (int k = 0; k < 4; ++k) {
        const float lo = std::min({t[3].c[k], t[4].c[k], t[7].c[k], t[8].c[k]});
        const float hi = std::max({t[3].c[k], t[4].c[k], t[7].c[k], t[8].c[k]});
        const float v = k < 3 ? (std::fabs(rgb_w) > 1e-6f ? rgb_sum[k] / rgb_w : t[3].c[k])
                              : (std::fabs(a_w) > 1e-6f ? a_sum / a_w : t[3].c[3]);
        c[k] = std::clamp(v, lo, hi);
      }
      if (gain > 0) {
        float y[9], lo[3] = {9, 9, 9}, hi[3] = {-9, -9, -9};
        for (int dy = 0; dy < 3; ++dy) {
          for (int dx = 0; dx < 3; ++dx) {
            const Rgba4 n = fetch((px >> 1) + dx - 1, (py >> 1) + dy - 1);
            y[dy * 3 + dx] = luma(n);
            for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], n.c[k]), hi[k] = std::max(hi[k], n.c[k]);
          }
        }
        const float range = *std::max_element(y, y + 9) - *std::min_element(y, y + 9);
        const float e = std::clamp((range - 0.04f) / (0.16f - 0.04f), 0.0f, 1.0f);
        const float gate = e * e * (3 - 2 * e);
        if (gate > 0) {
          const float pa[4] = {y[0] - y[4], y[1] - y[4], y[2] - y[4], y[3] - y[4]};
          const float pb[4] = {y[5] - y[4], y[6] - y[4], y[7] - y[4], y[8] - y[4]};
          const int q = (px & 1) | (py & 1) << 1;
          float res = 0;
          for (int m = 0; m < 12; ++m) {
            float z = 0;
            for (int k = 0; k < 4; ++k) z += pa[k] * kW1a[m][k] + pb[k] * kW1b[m][k];
            res += (z > 0 ? z : kSlope[m] * z) * kW2[m][q];
          }
          for (int k = 0; k < 3; ++k) c[k] = std::clamp(c[k] + res * gain * gate, lo[k], hi[k]);
        }
      }
      u32 v = 0;
      for (int k = 0; k < 4; ++k) v |= static_cast<u32>(std::lround(c[k] * 255.0f)) << (8 * k);
      out[u64(py) * 2 * sw + px] = v;
    }
  }
  return out;
}

TEST_F(UpscalerTest, TheDoublingFollowsTheFilterAndItsLearnedDetail) {
  // Soft gradients, hard edges and transparent patches; wrapped on both axes.
  std::mt19937 rng(3);
  std::vector<u32> texels(32 * 32);
  for (u32 y = 0; y < 32; ++y) {
    for (u32 x = 0; x < 32; ++x) {
      const u32 base = ((x * 7 + y * 3) & 255) | ((x * y) & 255) << 8 | (x < 12 ? 40u : 210u) << 16;
      const u32 alpha = (x / 8 + y / 8) % 3 == 0 ? 0 : 255;
      texels[y * 32 + x] = (rng() % 5 == 0 ? rng() & 0xFFFFFF : base) | alpha << 24;
    }
  }
  PutTexture(texels, 32, 32);
  R().TextureFromMemory(1, Request(32, 32, 2, 0));
  const std::vector<u32> got = ReadLevel(R(), R().textures.at(1), 0);
  const std::vector<u32> want = ModelDoubling(texels, 32, 32, true, 1.0f);
  const std::vector<u32> plain = ModelDoubling(texels, 32, 32, true, 0.0f);
  ASSERT_EQ(got.size(), want.size());
  u64 off = 0, detailed = 0;
  for (u64 i = 0; i < got.size(); ++i) {
    for (u32 k = 0; k < 4; ++k) {
      const i32 d = static_cast<i32>(got[i] >> (8 * k) & 255) - static_cast<i32>(want[i] >> (8 * k) & 255);
      if (std::abs(d) > 1) ++off;
    }
    if (want[i] != plain[i]) ++detailed;
  }
  EXPECT_EQ(off, 0u);
  // The detail term changes a fair share of the picture, so the comparison sees it.
  EXPECT_GT(detailed, got.size() / 10);
}

TEST_F(UpscalerTest, TheMipChainAveragesByAlphaDownToOneTexel) {
  std::mt19937 rng(9);
  std::vector<u32> texels(16 * 16);
  for (u32& t : texels) t = rng() & (rng() % 2 ? 0xFFFFFFFFu : 0x00FFFFFFu);
  PutTexture(texels, 16, 16);
  R().TextureFromMemory(1, Request(16, 16, 2, 1));
  Texture& tex = R().textures.at(1);
  ASSERT_EQ(tex.image.levels, 6u);
  std::vector<u32> above = ReadLevel(R(), tex, 0);
  for (u32 level = 1; level < 6; ++level) {
    const u32 w = 32 >> level, pw = w * 2;
    const std::vector<u32> got = ReadLevel(R(), tex, level);
    ASSERT_EQ(got.size(), u64{w} * w);
    for (u32 y = 0; y < w; ++y) {
      for (u32 x = 0; x < w; ++x) {
        const auto at = [&](u32 dx, u32 dy) { return above[(2 * y + dy) * pw + 2 * x + dx]; };
        const u32 box[4] = {at(0, 0), at(1, 0), at(0, 1), at(1, 1)};
        ASSERT_EQ(got[y * w + x], testing::AlphaWeightedBox(box)) << "level " << level << " at " << x << "," << y;
      }
    }
    above = got;
  }
}

}  // namespace
}  // namespace ps2gpu
