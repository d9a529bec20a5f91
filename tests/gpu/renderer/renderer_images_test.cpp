// The renderer's images, memory and retirement on the driver: slot classes and own allocations,
// block freeing, the memory test switches, a steady loop that never reaches the driver's
// allocator, ring padding and rewind, texture reuse and the spare pool's limit, retired images
// destroyed only after their fence, layout barriers, multisampled twins, dropping targets, the
// secondary buffers inside a pass, and a device lost in the middle of a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"
#include "tests/support/capture.h"
#include "tests/support/vulkan_harness.h"

namespace ps2gpu {
namespace {

using testing::GpuGate;
using testing::GpuTest;
using testing::ScopedFunction;
using zo2zori::testing::OutputCapture;

constexpr u64 kMiB = 1ull << 20;

// ---- counting and failing wrappers around the loader's entry points ----

u64 g_allocations = 0;
u64 g_frees = 0;
u64 g_images_made = 0;
bool g_fail_images = false;
PFN_vkAllocateMemory g_real_allocate = nullptr;
PFN_vkFreeMemory g_real_free = nullptr;
PFN_vkCreateImage g_real_create_image = nullptr;
PFN_vkDestroyImage g_real_destroy_image = nullptr;
PFN_vkCmdPipelineBarrier g_real_barrier = nullptr;

VKAPI_ATTR VkResult VKAPI_CALL CountAllocate(VkDevice d, const VkMemoryAllocateInfo* i, const VkAllocationCallbacks* a,
                                             VkDeviceMemory* m) {
  ++g_allocations;
  return g_real_allocate(d, i, a, m);
}
VKAPI_ATTR void VKAPI_CALL CountFree(VkDevice d, VkDeviceMemory m, const VkAllocationCallbacks* a) {
  if (m != VK_NULL_HANDLE) ++g_frees;
  g_real_free(d, m, a);
}
VKAPI_ATTR VkResult VKAPI_CALL CountCreateImage(VkDevice d, const VkImageCreateInfo* i, const VkAllocationCallbacks* a,
                                                VkImage* image) {
  ++g_images_made;
  if (g_fail_images) return VK_ERROR_OUT_OF_DEVICE_MEMORY;
  return g_real_create_image(d, i, a, image);
}

// vkDestroyImage with what the watched fence said at that moment.
struct Destroyed {
  VkImage image;
  VkResult fence;
};
std::vector<Destroyed> g_destroyed;
VkFence g_watched_fence = VK_NULL_HANDLE;
VKAPI_ATTR void VKAPI_CALL WatchDestroyImage(VkDevice d, VkImage image, const VkAllocationCallbacks* a) {
  g_destroyed.push_back({image, g_watched_fence != VK_NULL_HANDLE ? vkGetFenceStatus(d, g_watched_fence) : VK_SUCCESS});
  g_real_destroy_image(d, image, a);
}

struct BarrierSeen {
  u32 src_stages, dst_stages, src_access, dst_access, old_layout, new_layout;
};
std::vector<BarrierSeen> g_barriers_seen;
VKAPI_ATTR void VKAPI_CALL SeeBarrier(VkCommandBuffer cmd, VkPipelineStageFlags src, VkPipelineStageFlags dst,
                                      VkDependencyFlags flags, u32 mc, const VkMemoryBarrier* m, u32 bc,
                                      const VkBufferMemoryBarrier* b, u32 ic, const VkImageMemoryBarrier* im) {
  for (u32 i = 0; i < ic; ++i) {
    g_barriers_seen.push_back({src, dst, im[i].srcAccessMask, im[i].dstAccessMask, static_cast<u32>(im[i].oldLayout),
                               static_cast<u32>(im[i].newLayout)});
  }
  g_real_barrier(cmd, src, dst, flags, mc, m, bc, b, ic, im);
}

// Reads a texture's level 0 back through a buffer the test makes itself.
std::vector<u32> ReadBack(VulkanGsRenderer& r, Texture& tex) {
  const u64 bytes = u64{tex.image.width} * tex.image.height * 4;
  VkBuffer buffer;
  VkDeviceMemory memory;
  void* mapped;
  EXPECT_TRUE(r.Buffer(bytes, VK_BUFFER_USAGE_TRANSFER_DST_BIT, &buffer, &memory, &mapped));
  r.gpu.Record([&](VkCommandBuffer cmd) {
    Transition(cmd, tex.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    copy.imageExtent = {tex.image.width, tex.image.height, 1};
    vkCmdCopyImageToBuffer(cmd, tex.image.image, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, buffer, 1, &copy);
    VkMemoryBarrier barrier{VK_STRUCTURE_TYPE_MEMORY_BARRIER};
    barrier.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
    barrier.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
    vkCmdPipelineBarrier(cmd, VK_PIPELINE_STAGE_TRANSFER_BIT, VK_PIPELINE_STAGE_HOST_BIT, 0, 1, &barrier, 0, nullptr,
                         0, nullptr);
  });
  EXPECT_TRUE(r.gpu.Submit("a texture read-back"));
  std::vector<u32> out(bytes / 4);
  std::memcpy(out.data(), mapped, bytes);
  vkUnmapMemory(r.device, memory);
  vkDestroyBuffer(r.device, buffer, nullptr);
  vkFreeMemory(r.device, memory, nullptr);
  return out;
}

class RendererImagesTest : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    renderer_ = std::make_unique<VulkanGsRenderer>(Gpu());
    local_ = Gpu().FindMemory(0xFFFFFFFFu, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    g_allocations = g_frees = g_images_made = 0;
    g_fail_images = false;
    g_destroyed.clear();
    g_watched_fence = VK_NULL_HANDLE;
    g_barriers_seen.clear();
    g_real_allocate = vkAllocateMemory;
    g_real_free = vkFreeMemory;
    g_real_create_image = vkCreateImage;
    g_real_destroy_image = vkDestroyImage;
    g_real_barrier = vkCmdPipelineBarrier;
  }
  void TearDown() override {
    renderer_.reset();
    GpuTest::TearDown();
  }
  VulkanGsRenderer& R() { return *renderer_; }

  std::unique_ptr<VulkanGsRenderer> renderer_;
  u32 local_ = 0;
};

std::vector<u32> Pattern(u32 width, u32 height, u32 seed) {
  std::vector<u32> pixels(width * height);
  for (u32 i = 0; i < pixels.size(); ++i) pixels[i] = (i * 2654435761u) ^ seed;
  return pixels;
}

// ---- pool memory ----

TEST_F(RendererImagesTest, SlotClassesAndOwnAllocations) {
  VulkanGsRenderer& r = R();
  ScopedFunction allocate(vkAllocateMemory, CountAllocate);
  ScopedFunction release(vkFreeMemory, CountFree);
  const struct {
    u64 size, alignment;
    u32 slot_class;  // 0: its own allocation
  } rows[] = {
      // clang-format off
      {1, 256 * 1024, 18},    {1, 1, 16},          {64 * 1024, 4, 16}, {64 * 1024 + 1, 4, 17},
      {16 * kMiB, 4096, 24},  {16 * kMiB + 1, 4096, 0}, {9 * kMiB, 65536, 24},
      // clang-format on
  };
  std::map<u32, u64> next_offset;  // per class: what the next slot of a fresh key is
  std::map<u32, u32> handed_out;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.size);
    const u64 allocations = g_allocations;
    const u64 frees = g_frees;
    Image img;
    VkMemoryRequirements req{row.size, row.alignment, 1u << local_};
    ASSERT_TRUE(r.TryImageMemory(req, local_, img));
    EXPECT_EQ(img.slot_class, row.slot_class);
    EXPECT_EQ(img.memory_type, local_);
    if (row.slot_class == 0) {
      EXPECT_EQ(img.offset, 0u);
      EXPECT_EQ(g_allocations, allocations + 1);
      EXPECT_EQ(r.block_use.count(img.memory), 0u);
      r.FreeImageMemory(img.memory, img.offset, img.slot_class, img.memory_type);
      EXPECT_EQ(g_frees, frees + 1);  // freed at once
      continue;
    }
    const bool fresh_key = next_offset.count(row.slot_class) == 0;
    EXPECT_EQ(g_allocations, allocations + (fresh_key ? 1 : 0));  // a 64 MiB block per new key
    EXPECT_EQ(img.offset, next_offset[row.slot_class]);
    next_offset[row.slot_class] += 1ull << row.slot_class;
    EXPECT_EQ(r.block_use[img.memory].key, u64{local_} << 32 | row.slot_class);
    EXPECT_EQ(r.block_use[img.memory].users, ++handed_out[row.slot_class]);
  }
  // The second of a key takes the next slot up in the same block.
  Image a, b;
  VkMemoryRequirements req{100, 1, 1u << local_};
  ASSERT_TRUE(r.TryImageMemory(req, local_, a));
  ASSERT_TRUE(r.TryImageMemory(req, local_, b));
  EXPECT_EQ(a.memory, b.memory);
  EXPECT_EQ(b.offset, a.offset + 65536);
  EXPECT_EQ(r.block_use[a.memory].users, handed_out[16] + 2);  // with the rows of class 16 above
  EXPECT_EQ(r.free_slots[u64{local_} << 32 | 16].size(), 1024u - handed_out[16] - 2);
}

TEST_F(RendererImagesTest, AnEmptiedBlockGoesOnlyWhenItsKeyHasAnother) {
  VulkanGsRenderer& r = R();
  ScopedFunction release(vkFreeMemory, CountFree);
  const bool keep = std::getenv("ZO2ZORI_GPU_KEEP_BLOCKS") != nullptr;
  VkMemoryRequirements req{16 * kMiB, 4096, 1u << local_};
  Image slots[5];
  for (Image& img : slots) ASSERT_TRUE(r.TryImageMemory(req, local_, img));
  const u64 key = u64{local_} << 32 | 24;
  EXPECT_EQ(r.block_counts[key], 2u);  // four 16 MiB slots to a block
  EXPECT_NE(slots[4].memory, slots[0].memory);
  EXPECT_EQ(slots[4].offset, 0u);

  // The second block empties: it goes (unless blocks are kept), its slots with it.
  r.FreeImageMemory(slots[4].memory, slots[4].offset, 24, local_);
  EXPECT_EQ(g_frees, keep ? 0u : 1u);
  EXPECT_EQ(r.block_counts[key], keep ? 2u : 1u);
  EXPECT_EQ(r.free_slots[key].size(), keep ? 4u : 0u);
  // The last block of the key stays, empty.
  for (int i = 0; i < 4; ++i) r.FreeImageMemory(slots[i].memory, slots[i].offset, 24, local_);
  EXPECT_EQ(g_frees, keep ? 0u : 1u);
  EXPECT_EQ(r.block_counts[key], keep ? 2u : 1u);
  EXPECT_EQ(r.block_use[slots[0].memory].users, 0u);
  // A block the pool does not know only takes its slot back.
  r.FreeImageMemory(reinterpret_cast<VkDeviceMemory>(uintptr_t{0x1234}), 0, 24, local_);
  r.free_slots[key].pop_back();
}

// Runs as it is, and again with ZO2ZORI_GPU_MEMORY_SHORT=1 and with ZO2ZORI_GPU_MEMORY_NONE=2
// (each read once per process, tests/gpu/CMakeLists.txt).
TEST_F(RendererImagesTest, TheMemorySwitches) {
  VulkanGsRenderer& r = R();
  const char* short_every = std::getenv("ZO2ZORI_GPU_MEMORY_SHORT");
  const char* none_every = std::getenv("ZO2ZORI_GPU_MEMORY_NONE");
  const bool is_short = short_every != nullptr && std::string(short_every) == "1";
  const bool none = none_every != nullptr && std::string(none_every) == "2";

  if (is_short) {
    // A spare texture and its emptied block are let go before the pool is tried again.
    Texture* tex;
    {
      OutputCapture quiet;
      tex = r.TextureImage(1, 4, 4, 1);
    }
    ASSERT_NE(tex, nullptr);
    r.ReleaseTexture(1);
    ASSERT_TRUE(Gpu().Submit("other"));
    ASSERT_EQ(r.spare_count, 1u);
    std::string printed;
    Image img;
    {
      OutputCapture errors;
      EXPECT_TRUE(r.MakeImage(img, 64, 64, VK_IMAGE_USAGE_SAMPLED_BIT, VK_FORMAT_R8G8B8A8_UNORM, 1, 1,
                              VK_SAMPLE_COUNT_1_BIT));
      printed = errors.Text();
    }
    EXPECT_EQ(printed, "[ps2gpu] the GPU's memory short: 1 spare textures let go (0 blocks left)\n");
    EXPECT_EQ(r.spare_count, 0u);
    EXPECT_TRUE(r.spare_textures.begin()->second.empty());
    r.DestroyImage(img);
  }
  std::vector<bool> made;
  std::string printed;
  {
    OutputCapture errors;
    for (int i = 0; i < 6; ++i) {
      Image img;
      made.push_back(r.MakeImage(img, 32, 32, VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT,
                                 VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
      if (made.back()) {
        EXPECT_NE(img.view, VK_NULL_HANDLE);
        EXPECT_NE(img.uint_view, VK_NULL_HANDLE);
      } else {
        EXPECT_EQ(img.image, VK_NULL_HANDLE);  // blank again
        EXPECT_EQ(img.memory, VK_NULL_HANDLE);
      }
      r.DestroyImage(img);
    }
    printed = errors.Text();
  }
  if (none) {
    // Every second call fails outright.
    EXPECT_EQ(std::count(made.begin(), made.end(), true), 3);
    for (size_t i = 1; i < made.size(); ++i) EXPECT_NE(made[i], made[i - 1]) << i;
    EXPECT_EQ(printed, "");
  } else {
    EXPECT_EQ(std::count(made.begin(), made.end(), true), 6);
    if (is_short) {
      // Every call runs the recovery and says so; the block the previous image emptied goes too.
      std::string expected;
      for (int i = 0; i < 6; ++i)
        expected += "[ps2gpu] the GPU's memory short: 0 spare textures let go (0 blocks left)\n";
      EXPECT_EQ(printed, expected);
    } else {
      EXPECT_EQ(printed, "");
    }
  }
}

TEST_F(RendererImagesTest, ASteadyLoopNeverReachesTheDriversAllocator) {
  VulkanGsRenderer& r = R();
  ScopedFunction allocate(vkAllocateMemory, CountAllocate);
  u64 after_warm_up = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // Warm: every ring slot has its chunks, every size its block, spares come back.
    if (frame == 4) after_warm_up = g_allocations;
    // Two textures of a size that keeps coming back, one per frame under a new handle.
    for (u64 k = 0; k < 2; ++k) {
      Texture* tex = r.TextureImage(1000 + frame * 2 + k, 64, 32, 1);
      ASSERT_NE(tex, nullptr);
      const std::vector<u32> pixels = Pattern(64, 32, static_cast<u32>(frame));
      r.Fill(*tex, pixels.data());
    }
    // A target and its depth buffer, made again after every drop.
    Image& target = r.targets[{0, 10, 0}];
    Image& depth = r.depths[{70, 640, 448}];
    if (target.image == VK_NULL_HANDLE) {
      ASSERT_TRUE(r.MakeImage(target, 640, 448,
                              VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                                  VK_IMAGE_USAGE_TRANSFER_SRC_BIT,
                              VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
      ASSERT_TRUE(r.MakeImage(depth, 640, 448,
                              VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                              VK_FORMAT_D32_SFLOAT_S8_UINT, 1, 1, VK_SAMPLE_COUNT_1_BIT));
    }
    VkBuffer buffer;
    u64 offset;
    ASSERT_NE(r.RingAlloc(r.vertex_rings, 0xE0, 3000 * 32, &buffer, &offset), nullptr);
    for (u64 k = 0; k < 2; ++k) r.ReleaseTexture(1000 + frame * 2 + k);
    ASSERT_TRUE(Gpu().Flush());
    if (frame % 4 == 3) r.DropImages();
  }
  r.DropImages();
  EXPECT_EQ(g_allocations, after_warm_up) << "allocations after the warm-up frames";
  EXPECT_LE(r.spare_count, 6u);  // two a frame, each back once its slot has come round
}

// ---- rings ----

TEST_F(RendererImagesTest, RingsPadTheirAllocationsGrowAndRewindWithTheirSlot) {
  VulkanGsRenderer& r = R();
  VulkanGpu& gpu = Gpu();
  const int s = gpu.slot;
  VertexRing& ring = r.vertex_rings[s];
  VkBuffer buffer = VK_NULL_HANDLE, first = VK_NULL_HANDLE;
  u64 offset = 99;
  u8* a = static_cast<u8*>(r.RingAlloc(r.vertex_rings, 0xE0, 100, &first, &offset));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(offset, 0u);
  EXPECT_TRUE(ring.registered);
  EXPECT_EQ(gpu.pending_callbacks.size(), 1u);
  u8* b = static_cast<u8*>(r.RingAlloc(r.vertex_rings, 0xE0, 1, &buffer, &offset));
  EXPECT_EQ(offset, 256u);  // 100 bytes took 256
  EXPECT_EQ(b, a + 256);
  EXPECT_EQ(buffer, first);
  EXPECT_EQ(gpu.pending_callbacks.size(), 1u);  // one rewind per submission
  ASSERT_EQ(ring.chunks.size(), 1u);
  EXPECT_EQ(ring.chunks[0].size, 8 * kMiB);

  // 9 MiB does not fit: a chunk of its own size.
  ASSERT_NE(r.RingAlloc(r.vertex_rings, 0xE0, 9 * kMiB, &buffer, &offset), nullptr);
  ASSERT_EQ(ring.chunks.size(), 2u);
  EXPECT_EQ(ring.chunks[1].size, 9 * kMiB);
  EXPECT_EQ(offset, 0u);
  EXPECT_NE(buffer, first);
  // That chunk is full: the next request moves on to a further chunk.
  ASSERT_NE(r.RingAlloc(r.vertex_rings, 0xE0, 1000, &buffer, &offset), nullptr);
  ASSERT_EQ(ring.chunks.size(), 3u);
  EXPECT_EQ(ring.chunks[2].size, 8 * kMiB);
  EXPECT_EQ(ring.current, 2u);
  // Just above 8 MiB gets a chunk of its own (padded) size.
  ASSERT_NE(r.RingAlloc(r.vertex_rings, 0xE0, 8 * kMiB + 1, &buffer, &offset), nullptr);
  EXPECT_EQ(ring.chunks.back().size, 8 * kMiB + 256);

  // Once the slot's submission has finished, the ring starts again; a big request then skips the
  // chunks too small for it.
  gpu.Record([](VkCommandBuffer) {});
  ASSERT_TRUE(gpu.Submit("other"));
  EXPECT_EQ(ring.current, 0u);
  EXPECT_EQ(ring.used, 0u);
  EXPECT_FALSE(ring.registered);
  ASSERT_EQ(gpu.slot, (s + 1) % 3);
  gpu.slot = s;  // back to the slot of the ring above (nothing is in flight)
  gpu.cmd = gpu.ring[s];
  ASSERT_NE(r.RingAlloc(r.vertex_rings, 0xE0, 9 * kMiB, &buffer, &offset), nullptr);
  EXPECT_EQ(ring.current, 1u);
  EXPECT_EQ(offset, 0u);
  EXPECT_EQ(ring.chunks.size(), 4u);  // nothing new
  ASSERT_TRUE(gpu.Submit("other"));
}

// ---- textures ----

TEST_F(RendererImagesTest, FilledTexelsArriveAsGiven) {
  VulkanGsRenderer& r = R();
  Texture* tex = r.TextureImage(7, 33, 17, 1);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->image.layout, VK_IMAGE_LAYOUT_UNDEFINED);
  const std::vector<u32> pixels = Pattern(33, 17, 0x5A5A5A5A);
  r.Fill(*tex, pixels.data());
  EXPECT_EQ(tex->image.layout, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
  EXPECT_EQ(ReadBack(R(), *tex), pixels);
}

TEST_F(RendererImagesTest, TexturesAreReusedBySizeWithoutTouchingTheGpu) {
  VulkanGsRenderer& r = R();
  ScopedFunction create(vkCreateImage, CountCreateImage);
  Texture* tex = r.TextureImage(1, 16, 16, 1);
  ASSERT_NE(tex, nullptr);
  const std::vector<u32> pixels = Pattern(16, 16, 1);
  r.Fill(*tex, pixels.data());
  tex->replacement = 99;
  const u64 submits = g_submits.load();
  const u64 images = g_images_made;
  // The same size: the same texture, nothing submitted or made.
  EXPECT_EQ(r.TextureImage(1, 16, 16, 1), tex);
  EXPECT_EQ(g_submits.load(), submits);
  EXPECT_EQ(g_images_made, images);
  // A new size: the GPU is done with the old image first; the fields beside the image stay.
  Texture* resized = r.TextureImage(1, 32, 8, 1);
  ASSERT_NE(resized, nullptr);
  EXPECT_EQ(g_submits.load(), submits + 1);
  EXPECT_EQ(resized->image.width, 32u);
  EXPECT_EQ(resized->replacement, 99u);
  EXPECT_EQ(g_images_made, images + 1);

  // A released texture comes back, whole, for the next of its size.
  Texture* other = r.TextureImage(2, 8, 8, 1);
  ASSERT_NE(other, nullptr);
  const VkImageView view = other->image.view;
  r.ReleaseTexture(2);
  r.ReleaseTexture(2);  // unknown now: nothing
  EXPECT_EQ(r.textures.count(2), 0u);
  EXPECT_EQ(r.spare_count, 1u);
  EXPECT_TRUE(r.spare_textures.empty());  // on its way: it arrives when the GPU is done
  ASSERT_TRUE(Gpu().Submit("other"));
  ASSERT_EQ(r.spare_textures[SpareKey(8, 8, 1)].size(), 1u);
  const u64 made = g_images_made;
  Texture* reused = r.TextureImage(3, 8, 8, 1);
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(reused->image.view, view);
  EXPECT_EQ(reused->replacement, 0u);
  EXPECT_EQ(r.spare_count, 0u);
  EXPECT_EQ(g_images_made, made);
  // No image to be had: null, and the entry stays blank.
  g_fail_images = true;
  {
    OutputCapture quiet;
    EXPECT_EQ(r.TextureImage(4, 8, 16, 1), nullptr);
  }
  g_fail_images = false;
  EXPECT_EQ(r.textures[4].image.image, VK_NULL_HANDLE);
}

TEST_F(RendererImagesTest, TheSparePoolKeepsAtMost1024) {
  VulkanGsRenderer& r = R();
  ScopedFunction destroy(vkDestroyImage, WatchDestroyImage);
  Texture* kept = r.TextureImage(1, 4, 4, 1);
  Texture* dropped = r.TextureImage(2, 4, 4, 1);
  ASSERT_TRUE(kept && dropped);
  const VkImage kept_image = kept->image.image;
  const VkImage dropped_image = dropped->image.image;
  r.spare_count = kMaxSpareTextures - 1;  // as if 1023 were pending
  r.ReleaseTexture(1);
  EXPECT_EQ(r.spare_count, kMaxSpareTextures);
  r.ReleaseTexture(2);  // the 1025th
  EXPECT_EQ(r.spare_count, kMaxSpareTextures);
  EXPECT_TRUE(g_destroyed.empty());
  ASSERT_TRUE(Gpu().Submit("other"));
  ASSERT_EQ(g_destroyed.size(), 1u);
  EXPECT_EQ(g_destroyed[0].image, dropped_image);
  EXPECT_EQ(r.spare_textures[SpareKey(4, 4, 1)].size(), 1u);
  EXPECT_EQ(r.spare_textures[SpareKey(4, 4, 1)][0].image.image, kept_image);
  r.spare_count = 1;
}

TEST_F(RendererImagesTest, RetiredImagesAreDestroyedOnlyAfterTheirFence) {
  VulkanGsRenderer& r = R();
  VulkanGpu& gpu = Gpu();
  ScopedFunction destroy(vkDestroyImage, WatchDestroyImage);
  GpuGate gate(gpu);
  Texture* spared = r.TextureImage(1, 64, 64, 1);
  Texture* doomed = r.TextureImage(2, 64, 64, 1);
  ASSERT_TRUE(spared && doomed);
  const VkImage doomed_image = doomed->image.image;
  const std::vector<u32> pixels = Pattern(64, 64, 3);
  gpu.Record([&](VkCommandBuffer cmd) { gate.Hold(cmd); });
  r.Fill(*spared, pixels.data());
  r.Fill(*doomed, pixels.data());
  r.ReleaseTexture(1);                       // to the spare pool
  r.spare_count = kMaxSpareTextures;         // the pool is full: the next one is destroyed
  r.ReleaseTexture(2);
  g_watched_fence = gpu.fences[gpu.slot];
  ASSERT_TRUE(gpu.Flush());
  EXPECT_EQ(vkGetFenceStatus(gpu.device, g_watched_fence), VK_NOT_READY);
  EXPECT_TRUE(g_destroyed.empty());
  EXPECT_TRUE(r.spare_textures.empty());
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    gate.Open();
  });
  EXPECT_TRUE(gpu.Submit("other"));
  opener.join();
  ASSERT_EQ(g_destroyed.size(), 1u);
  EXPECT_EQ(g_destroyed[0].image, doomed_image);
  EXPECT_EQ(g_destroyed[0].fence, VK_SUCCESS) << "destroyed before its fence signalled";
  EXPECT_EQ(r.spare_textures[SpareKey(64, 64, 1)].size(), 1u);
  r.spare_count = 1;
}

// ---- layouts ----

TEST_F(RendererImagesTest, TransitionsPickTheirSourceMasksFromTheOldLayout) {
  VulkanGsRenderer& r = R();
  Image colour, depth;
  ASSERT_TRUE(r.MakeImage(colour, 64, 64,
                          VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                              VK_IMAGE_USAGE_STORAGE_BIT | VK_IMAGE_USAGE_TRANSFER_SRC_BIT |
                              VK_IMAGE_USAGE_TRANSFER_DST_BIT,
                          VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  ASSERT_TRUE(r.MakeImage(depth, 64, 64,
                          VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT |
                              VK_IMAGE_USAGE_TRANSFER_DST_BIT,
                          VK_FORMAT_D32_SFLOAT_S8_UINT, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  EXPECT_EQ(depth.aspect, u32{VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT});
  EXPECT_NE(depth.depth_view, VK_NULL_HANDLE);
  EXPECT_NE(depth.stencil_view, VK_NULL_HANDLE);
  EXPECT_EQ(r.extents[depth.view].width, 64u);

  const u32 kFrag = VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT, kComp = VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT;
  const u32 kXfer = VK_PIPELINE_STAGE_TRANSFER_BIT, kTests = 0x300;
  const struct Step {
    Image* img;
    VkImageLayout to;
    u32 access, stages;
    // the barrier expected
    u32 src_stages, src_access, dst_stages;
  } steps[] = {
      // clang-format off
      {&colour, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_WRITE_BIT | VK_ACCESS_SHADER_READ_BIT, kComp, 1, 0, kComp},
      {&colour, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, 0x180, 0x400, kComp, VK_ACCESS_SHADER_WRITE_BIT, 0x400},
      {&colour, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT, kFrag, 0x400, 0x100, kFrag},
      {&colour, VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL, VK_ACCESS_TRANSFER_READ_BIT, kXfer, kFrag, 0, kXfer},
      {&colour, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, kXfer, kXfer, 0, kXfer},
      {&colour, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_READ_BIT, kComp, kXfer, VK_ACCESS_TRANSFER_WRITE_BIT, kComp},
      {&depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL, 0x600, 0x100, 1, 0, 0x100 | kTests},
      {&depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT, kFrag, kTests, 0x400,
       kFrag},
      {&depth, VK_IMAGE_LAYOUT_DEPTH_ATTACHMENT_STENCIL_READ_ONLY_OPTIMAL, 0x600, kTests, kFrag, 0, kTests},
      {&depth, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT, kXfer, 0x10000, 0x10000, kXfer},
      // clang-format on
  };
  ScopedFunction barrier(vkCmdPipelineBarrier, SeeBarrier);
  const u64 transitions = g_transitions.load();
  Gpu().Record([&](VkCommandBuffer cmd) {
    for (const Step& step : steps) {
      const u32 old_layout = step.img->layout;
      const size_t seen = g_barriers_seen.size();
      Transition(cmd, *step.img, step.to, step.access, step.stages);
      ASSERT_EQ(g_barriers_seen.size(), seen + 1) << step.to;
      const BarrierSeen& b = g_barriers_seen.back();
      EXPECT_EQ(b.old_layout, old_layout);
      EXPECT_EQ(b.new_layout, u32(step.to));
      EXPECT_EQ(b.src_stages, step.src_stages) << old_layout << " -> " << step.to;
      EXPECT_EQ(b.src_access, step.src_access) << old_layout << " -> " << step.to;
      EXPECT_EQ(b.dst_stages, step.dst_stages) << old_layout << " -> " << step.to;
      EXPECT_EQ(b.dst_access, step.access);
      EXPECT_EQ(step.img->layout, u32(step.to));
    }
    // Already there: a read after reads merges into the recorded uses; no barrier is recorded or
    // counted.
    const size_t seen = g_barriers_seen.size();
    const u64 counted = g_transitions.load();
    Transition(cmd, colour, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_READ_BIT, kFrag);
    EXPECT_EQ(g_barriers_seen.size(), seen);
    EXPECT_EQ(g_transitions.load(), counted);
    EXPECT_EQ(colour.stages, kComp | kFrag);
    EXPECT_EQ(colour.access, u32{VK_ACCESS_SHADER_READ_BIT});
    // A write after those reads waits for them, and a use after that write waits for it: each is
    // one barrier that keeps the layout (counted as a barrier, not as a transition).
    const u64 barriers = g_barriers.load();
    Transition(cmd, colour, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_WRITE_BIT, kComp);
    Transition(cmd, colour, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_READ_BIT, kFrag);
    ASSERT_EQ(g_barriers_seen.size(), seen + 2);
    const BarrierSeen& war = g_barriers_seen[seen];
    EXPECT_EQ(war.old_layout, u32{VK_IMAGE_LAYOUT_GENERAL});
    EXPECT_EQ(war.new_layout, u32{VK_IMAGE_LAYOUT_GENERAL});
    EXPECT_EQ(war.src_stages, kComp | kFrag);
    EXPECT_EQ(war.src_access, 0u);
    const BarrierSeen& raw = g_barriers_seen[seen + 1];
    EXPECT_EQ(raw.src_stages, kComp);
    EXPECT_EQ(raw.src_access, u32{VK_ACCESS_SHADER_WRITE_BIT});
    EXPECT_EQ(raw.dst_stages, kFrag);
    EXPECT_EQ(g_transitions.load(), counted);
    EXPECT_EQ(g_barriers.load(), barriers + 2);
  });
  EXPECT_EQ(g_transitions.load(), transitions + std::size(steps));
  ASSERT_TRUE(Gpu().Submit("other"));
  r.DestroyImage(colour);
  r.DestroyImage(depth);
  EXPECT_EQ(r.extents.size(), 0u);
}

// ---- multisampled twins ----

TEST_F(RendererImagesTest, TwinsAreMadeOnceForLargeEnoughTargetsAndNotRetriedAfterAFailure) {
  VulkanGsRenderer& r = R();
  r.msaa_samples = VK_SAMPLE_COUNT_4_BIT;
  ScopedFunction create(vkCreateImage, CountCreateImage);
  const u32 target_usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
  const u32 depth_usage = VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
  Image narrow, target, depth, flat_depth;
  ASSERT_TRUE(r.MakeImage(narrow, 255, 448, target_usage, VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  ASSERT_TRUE(r.MakeImage(target, 320, 192, target_usage, VK_FORMAT_R8G8B8A8_UNORM, 2, 1, VK_SAMPLE_COUNT_1_BIT));
  ASSERT_TRUE(r.MakeImage(depth, 320, 192, depth_usage, VK_FORMAT_D32_SFLOAT_S8_UINT, 2, 1, VK_SAMPLE_COUNT_1_BIT));
  ASSERT_TRUE(r.MakeImage(flat_depth, 320, 192, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT,
                          VK_FORMAT_D32_SFLOAT_S8_UINT, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  const u64 made = g_images_made;
  EXPECT_FALSE(r.Twins(narrow, depth));
  EXPECT_FALSE(r.Twins(target, flat_depth));  // a depth buffer that is not sampled has no depth view
  EXPECT_EQ(g_images_made, made);

  ASSERT_TRUE(r.Twins(target, depth));
  ASSERT_NE(target.twin, nullptr);
  ASSERT_NE(depth.twin, nullptr);
  EXPECT_EQ(g_images_made, made + 2);
  EXPECT_EQ(target.twin->scale, 2u);
  EXPECT_EQ(r.extents[target.twin->view].width, 640u);
  EXPECT_EQ(depth.twin->aspect, u32{VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT});
  EXPECT_TRUE(r.Twins(target, depth));
  EXPECT_EQ(g_images_made, made + 2);
  // A write to the single-sample image makes the twin stale, unless the MSAA code moves it.
  target.twin_stale = 0;
  Gpu().Record([&](VkCommandBuffer cmd) {
    g_msaa_quiet = true;
    Transition(cmd, target, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, 0x180, 0x400);
    g_msaa_quiet = false;
    EXPECT_EQ(target.twin_stale, 0);
    Transition(cmd, target, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT, 0x80);
    EXPECT_EQ(target.twin_stale, 0);
    Transition(cmd, target, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_WRITE_BIT, 0x800);
    EXPECT_EQ(target.twin_stale, 1);
    target.twin_stale = 0;
    Transition(cmd, target, VK_IMAGE_LAYOUT_GENERAL, VK_ACCESS_SHADER_WRITE_BIT, 0x800);  // already there
    EXPECT_EQ(target.twin_stale, 1);
  });
  ASSERT_TRUE(Gpu().Submit("other"));

  // A twin that cannot be made is not asked for again.
  Image other;
  ASSERT_TRUE(r.MakeImage(other, 512, 448, target_usage, VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  g_fail_images = true;
  std::string printed;
  {
    OutputCapture errors;
    EXPECT_FALSE(r.Twins(other, depth));
    printed = errors.Text();
  }
  g_fail_images = false;
  EXPECT_EQ(printed, "[ps2gpu] MSAA: no 512x448 multisampled image\n");
  EXPECT_EQ(other.no_twin, 1);
  EXPECT_EQ(other.twin, nullptr);
  const u64 tried = g_images_made;
  EXPECT_FALSE(r.Twins(other, depth));
  EXPECT_EQ(g_images_made, tried);

  for (Image* img : {&narrow, &target, &depth, &flat_depth, &other}) r.DestroyImage(*img);
  EXPECT_EQ(r.extents.size(), 0u);  // the twins' views went with them
}

TEST_F(RendererImagesTest, DroppingImagesWaitsForTheGpuAndEmptiesTheTargetStores) {
  VulkanGsRenderer& r = R();
  ScopedFunction destroy(vkDestroyImage, WatchDestroyImage);
  const u32 usage = VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_SAMPLED_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT;
  ASSERT_TRUE(
      r.MakeImage(r.targets[{0, 10, 0}], 640, 448, usage, VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  ASSERT_TRUE(r.MakeImage(r.depths[{70, 640, 448}], 640, 448, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT,
                          VK_FORMAT_D32_SFLOAT_S8_UINT, 1, 1, VK_SAMPLE_COUNT_1_BIT));
  ASSERT_TRUE(r.MakeImage(r.feedback_images[{640, 448}], 640, 448, usage, VK_FORMAT_R8G8B8A8_UNORM, 1, 1,
                          VK_SAMPLE_COUNT_1_BIT));
  Texture* tex = r.TextureImage(5, 8, 8, 1);
  ASSERT_NE(tex, nullptr);
  // Work on the target still in flight when the drop comes.
  Image& target = r.targets[{0, 10, 0}];
  g_watched_fence = Gpu().fences[Gpu().slot];
  Gpu().Record([&](VkCommandBuffer cmd) {
    Transition(cmd, target, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkClearColorValue colour{};
    VkImageSubresourceRange range{VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
    vkCmdClearColorImage(cmd, target.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, &colour, 1, &range);
  });
  r.pass_target = &target;
  r.DropImages();
  EXPECT_TRUE(r.targets.empty());
  EXPECT_TRUE(r.depths.empty());
  EXPECT_TRUE(r.feedback_images.empty());
  EXPECT_EQ(r.pass_target, nullptr);
  ASSERT_EQ(g_destroyed.size(), 3u);
  for (const Destroyed& d : g_destroyed) EXPECT_EQ(d.fence, VK_SUCCESS);
  EXPECT_EQ(r.textures.count(5), 1u);  // textures stay
  EXPECT_NE(r.textures[5].image.view, VK_NULL_HANDLE);
}

// ---- secondary command buffers ----

TEST_F(RendererImagesTest, SecondaryBuffersContinueAPassAndArePooledPerSlot) {
  VulkanGsRenderer& r = R();
  VulkanGpu& gpu = Gpu();
  if (g_vk_path == VkPath::Vulkan11Passes) GTEST_SKIP() << "checked on the dynamic-rendering paths";
  Image target, depth;
  ASSERT_TRUE(r.MakeImage(target, 64, 64, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, VK_FORMAT_R8G8B8A8_UNORM, 1, 1,
                          VK_SAMPLE_COUNT_1_BIT));
  ASSERT_TRUE(r.MakeImage(depth, 64, 64, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, VK_FORMAT_D32_SFLOAT_S8_UINT, 1,
                          1, VK_SAMPLE_COUNT_1_BIT));
  std::vector<VkCommandBuffer> first;
  for (int round = 0; round < 4; ++round) {
    const int s = gpu.slot;
    gpu.Record([&](VkCommandBuffer cmd) {
      Transition(cmd, target, VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL, 0x180, 0x400);
      Transition(cmd, depth, VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL, 0x600, 0x100);
      VkCommandBuffer a = gpu.BeginSecondary(VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, VK_NULL_HANDLE);
      VkCommandBuffer b = gpu.BeginSecondary(VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_D32_SFLOAT_S8_UINT, VK_NULL_HANDLE);
      ASSERT_NE(a, VK_NULL_HANDLE);
      ASSERT_NE(b, a);
      EXPECT_EQ(gpu.secondaries_used[s], 2u);
      if (round < 3) {
        first.push_back(a);
      } else {
        EXPECT_EQ(a, first[s]);  // pooled: the slot's buffers come round again
      }
      EXPECT_EQ(gpu.secondaries[s].size(), 2u);
      vkEndCommandBuffer(a);
      vkEndCommandBuffer(b);
      VkRenderingAttachmentInfo colour{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
      colour.imageView = target.view;
      colour.imageLayout = VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL;
      colour.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
      colour.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
      VkRenderingAttachmentInfo ds{VK_STRUCTURE_TYPE_RENDERING_ATTACHMENT_INFO};
      ds.imageView = depth.view;
      ds.imageLayout = VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL;
      ds.loadOp = VK_ATTACHMENT_LOAD_OP_CLEAR;
      ds.storeOp = VK_ATTACHMENT_STORE_OP_STORE;
      VkRenderingInfo info{VK_STRUCTURE_TYPE_RENDERING_INFO};
      info.flags = VK_RENDERING_CONTENTS_SECONDARY_COMMAND_BUFFERS_BIT;
      info.renderArea = {{0, 0}, {64, 64}};
      info.layerCount = 1;
      info.colorAttachmentCount = 1;
      info.pColorAttachments = &colour;
      info.pDepthAttachment = &ds;
      info.pStencilAttachment = &ds;
      vkCmdBeginRendering(cmd, &info);
      VkCommandBuffer both[2] = {a, b};
      vkCmdExecuteCommands(cmd, 2, both);
      vkCmdEndRendering(cmd);
    });
    ASSERT_TRUE(gpu.Flush());
  }
  ASSERT_TRUE(gpu.Submit("other"));
  r.DestroyImage(target);
  r.DestroyImage(depth);
}

// ---- a device lost in the middle of a frame ----

TEST_F(RendererImagesTest, ADeviceLostMidFrameIsTornDownAfterItsWorkAndANewOneDrawsAgain) {
  VulkanGpu& gpu = Gpu();
  VulkanGsRenderer& r = R();
  {
    GpuGate gate(gpu);
    Texture* tex = r.TextureImage(1, 128, 128, 1);
    Texture* other = r.TextureImage(2, 128, 128, 1);
    ASSERT_TRUE(tex && other);
    const std::vector<u32> pixels = Pattern(128, 128, 9);
    gpu.Record([&](VkCommandBuffer cmd) { gate.Hold(cmd); });
    r.Fill(*tex, pixels.data());
    ASSERT_TRUE(gpu.Flush());  // in flight, held at the gate
    r.Fill(*other, pixels.data());
    std::string printed;
    {
      OutputCapture errors;
      LoseDevice();
      printed = errors.Text();
    }
    EXPECT_EQ(printed, "[ps2gpu] the GPU's device taken as lost\n");
    // The frame goes on: work lands on the spare buffer, textures are released and targets
    // dropped; the GPU still runs the held submission when the gate opens.
    r.Fill(*other, pixels.data());
    r.spare_count = kMaxSpareTextures;
    r.ReleaseTexture(1);
    r.ReleaseTexture(2);
    std::thread opener([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      gate.Open();
    });
    ASSERT_TRUE(r.MakeImage(r.targets[{0, 10, 0}], 640, 448, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT,
                            VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT));
    r.DropImages();
    opener.join();
    r.spare_count = 0;
    renderer_.reset();
  }
  EXPECT_TRUE(DeviceLost());
  DropGpu();

  // The bridge's way back: the mark cleared, a new device and renderer, drawing again.
  EXPECT_TRUE(DeviceMadeAgain());
  std::unique_ptr<VulkanGpu> again = MakeGpu();
  ASSERT_NE(again, nullptr);
  renderer_ = std::make_unique<VulkanGsRenderer>(*again);
  Texture* tex = renderer_->TextureImage(1, 20, 10, 1);
  ASSERT_NE(tex, nullptr);
  const std::vector<u32> pixels = Pattern(20, 10, 11);
  renderer_->Fill(*tex, pixels.data());
  EXPECT_EQ(ReadBack(*renderer_, *tex), pixels);
  renderer_.reset();
  again.reset();
}

}  // namespace
}  // namespace ps2gpu
