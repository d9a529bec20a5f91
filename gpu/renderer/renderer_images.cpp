// The renderer's GPU images and what lies under them: image creation and destruction, layout
// tracking with barriers, pooled device memory with its shortage recovery, host-visible and
// device-local buffers, the per-slot rings, texture lookup, filling and retirement with the
// spare-texture pool, multisampled twins, and the wholesale drop of targets.
//
// Images share 64 MiB blocks in power-of-two slots, so that the steady making and destroying of
// targets and textures never reaches the driver's allocator; the last block of each key stays.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gpu/device/gpu_reports.h"
#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

// Gives each image its handle, memory and views in MakeImage and takes them back in DestroyImage,
// while the image's own fields hold the layout, stages and accesses that Transition needs for the
// next barrier. Memory comes through ImageMemory and TryImageMemory and goes back through
// FreeImageMemory; free_slots, blocks, block_use and block_counts describe the same blocks and
// must change together. DestroyImage and FreeTextureSets act at once, whereas retired textures and
// ring rewinds wait in gpu.pending_callbacks. TextureImage finds or makes a texture, Fill copies
// pixels into it through an upload ring, and ReleaseTexture hands it on to the spare pool or to
// destruction.
bool g_msaa_quiet = false;

namespace {

// Transition treats an access bit that is not in this mask as a read, so a new kind of write must
// be added here or its barrier will be missed.
constexpr u32 kWriteAccess = VK_ACCESS_SHADER_WRITE_BIT | VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT |
                             VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT | VK_ACCESS_TRANSFER_WRITE_BIT;

// A decimal switch of the environment, read once by the caller; 0 when unset or not a number.
u64 EnvNumber(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return 0;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(value, &end, 10);
  // The whole string must be digits to count: "12" gives 12, while "12x" gives 0 because end stops
  // at the x.
  return end != value && *end == '\0' ? n : 0;
}

// Every format not named here counts as colour, so another depth format needs its own line before
// MakeImage can use it.
u32 AspectOf(VkFormat format) {
  if (format == VK_FORMAT_D32_SFLOAT_S8_UINT) return VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT;
  if (format == VK_FORMAT_D32_SFLOAT) return VK_IMAGE_ASPECT_DEPTH_BIT;
  return VK_IMAGE_ASPECT_COLOR_BIT;
}

// The view covers one layer and the levels from 0 up. The Vulkan result goes out through the
// pointer so that MakeImage can chain several views and test for failure once.
VkImageView MakeView(VkDevice device, VkImage image, VkFormat format, u32 aspect, u32 levels, VkResult* result) {
  VkImageViewCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_VIEW_CREATE_INFO};
  info.image = image;
  info.viewType = VK_IMAGE_VIEW_TYPE_2D;
  info.format = format;
  info.subresourceRange = {aspect, 0, levels, 0, 1};
  VkImageView view = VK_NULL_HANDLE;
  *result = vkCreateImageView(device, &info, nullptr, &view);
  return *result == VK_SUCCESS ? view : VK_NULL_HANDLE;
}

}  // namespace

// Records the barrier that brings the image into the layout for the coming use, judged by what img
// says of its last use. The fields are updated as the command is recorded, so calls must come in
// the order in which the commands will run. The barrier covers every mip level.
void Transition(VkCommandBuffer cmd, Image& img, VkImageLayout layout, u32 access, u32 stages) {
  // These are the layouts in which the single-sampled image may be written, after which its
  // multisampled twin no longer matches. While g_msaa_quiet is set, a transition leaves the mark
  // alone.
  if (img.twin != nullptr && !g_msaa_quiet &&
      (layout == VK_IMAGE_LAYOUT_GENERAL || layout == VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL ||
       layout == VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL || layout == VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL)) {
    img.twin_stale = 1;
  }
  // Depth and stencil are read and written in both test stages, so the two are added whatever the
  // caller passed. This comes before the layout comparison so that the same-layout path waits on
  // them too.
  if (layout == VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL) {
    stages |= VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
  }
  if (static_cast<u32>(layout) == img.layout) {
    // Reads after reads only merge. A use after a write, or a write after reads, still needs its
    // dependency: one barrier that keeps the layout.
    const u32 written = img.access & kWriteAccess;
    // The stages add up, so that a later write waits for every reader: a fragment read followed by
    // a compute read leaves both stages in the mask.
    if (written == 0 && (access & kWriteAccess) == 0) {
      img.stages |= stages;
      img.access |= access;
      return;
    }
    VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
    // After reads alone this is 0: a write needs only to wait for them, with no data to make
    // available.
    barrier.srcAccessMask = written;
    barrier.dstAccessMask = access;
    barrier.oldLayout = layout;
    barrier.newLayout = layout;
    barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
    barrier.image = img.image;
    barrier.subresourceRange = {img.aspect, 0, img.levels, 0, 1};
    // Without the synchronization2 feature a source stage mask of 0 is not valid, so top of pipe
    // takes its place when no earlier stage is on record.
    vkCmdPipelineBarrier(cmd, img.stages != 0 ? img.stages : u32{VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT}, stages, 0, 0,
                         nullptr, 0, nullptr, 1, &barrier);
    Count(g_barriers);
    // The new use replaces the old one instead of merging, since the barrier has already ordered
    // everything before it.
    img.stages = stages;
    img.access = access;
    return;
  }
  Count(g_transitions);
  u32 src_stages;
  u32 src_access;
  switch (img.layout) {
    // Nothing has to be waited for, and the driver may discard what the image held.
    case VK_IMAGE_LAYOUT_UNDEFINED:
      src_stages = VK_PIPELINE_STAGE_TOP_OF_PIPE_BIT;
      src_access = 0;
      break;
    case VK_IMAGE_LAYOUT_GENERAL:
      // GENERAL serves several kinds of use, so the tracked stages decide what to wait for. Only
      // the write bits go into the source access, because reads have nothing to flush.
      src_stages = img.stages != 0 ? img.stages : u32{VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT};
      src_access = img.access & kWriteAccess;
      break;
    case VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL:
      src_stages = VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
      src_access = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
      break;
    case VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL:
      src_stages = VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
      src_access = VK_ACCESS_DEPTH_STENCIL_ATTACHMENT_WRITE_BIT;
      break;
    case VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL:
    case VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL:
      // Earlier reads need only an execution dependency, hence the access of 0. With no stages on
      // record, both shader stages that could have read are waited for.
      src_stages = img.stages != 0 ? img.stages
                                   : u32{VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT | VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT};
      src_access = 0;
      break;
    case VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL:
      src_stages = VK_PIPELINE_STAGE_TRANSFER_BIT;
      src_access = 0;
      break;
    case VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL:
      src_stages = VK_PIPELINE_STAGE_TRANSFER_BIT;
      src_access = VK_ACCESS_TRANSFER_WRITE_BIT;
      break;
    default:
      // An unlisted layout gets the widest wait, which is slower but needs no knowledge of its
      // use.
      src_stages = VK_PIPELINE_STAGE_ALL_COMMANDS_BIT;
      src_access = VK_ACCESS_MEMORY_WRITE_BIT;
      break;
  }
  VkImageMemoryBarrier barrier{VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER};
  barrier.srcAccessMask = src_access;
  barrier.dstAccessMask = access;
  barrier.oldLayout = static_cast<VkImageLayout>(img.layout);
  barrier.newLayout = layout;
  barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
  barrier.image = img.image;
  barrier.subresourceRange = {img.aspect, 0, img.levels, 0, 1};
  vkCmdPipelineBarrier(cmd, src_stages, stages, 0, 0, nullptr, 0, nullptr, 1, &barrier);
  img.layout = static_cast<u32>(layout);
  img.stages = stages;
  img.access = access;
}

// Fills img with an image, its memory and its views, or returns false with img reset by
// DestroyImage. The caller passes an img that owns nothing, as its handles are overwritten. Width
// and height are kept unscaled and only the Vulkan extent is multiplied: 640 by 448 at scale 2
// makes 1280 by 896 pixels.
bool VulkanGsRenderer::MakeImage(Image& img, u32 width, u32 height, u32 usage, VkFormat format, u32 image_scale,
                                 u32 levels, VkSampleCountFlagBits samples) {
  img.width = width;
  img.height = height;
  img.scale = image_scale == 0 ? 1 : image_scale;
  img.levels = levels == 0 ? 1 : levels;
  img.usage = usage;
  img.aspect = AspectOf(format);

  // Sampled RGBA8 images also get a view that reads each pixel as one 32-bit integer, which Vulkan
  // allows only with the mutable-format flag.
  const bool mutable_rgba = format == VK_FORMAT_R8G8B8A8_UNORM && (usage & VK_IMAGE_USAGE_SAMPLED_BIT) != 0;
  const VkFormat view_formats[2] = {VK_FORMAT_R8G8B8A8_UNORM, VK_FORMAT_R32_UINT};
  VkImageFormatListCreateInfo format_list{VK_STRUCTURE_TYPE_IMAGE_FORMAT_LIST_CREATE_INFO};
  format_list.viewFormatCount = 2;
  format_list.pViewFormats = view_formats;
  VkImageCreateInfo info{VK_STRUCTURE_TYPE_IMAGE_CREATE_INFO};
  if (mutable_rgba) {
    info.flags = VK_IMAGE_CREATE_MUTABLE_FORMAT_BIT;
    // The list promises the driver that only these two formats will be used for views, so it need
    // not prepare for others. A further view format must be added to the list as well.
    if (g_image_format_list) info.pNext = &format_list;
  }
  info.imageType = VK_IMAGE_TYPE_2D;
  info.format = format;
  info.extent = {width * img.scale, height * img.scale, 1};
  info.mipLevels = img.levels;
  info.arrayLayers = 1;
  info.samples = samples;
  info.tiling = VK_IMAGE_TILING_OPTIMAL;
  info.usage = usage;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  info.initialLayout = VK_IMAGE_LAYOUT_UNDEFINED;
  // A zero size is turned away before the call, since Vulkan does not allow an empty extent. The
  // handle is set to null so that DestroyImage does not try to destroy it.
  if (width == 0 || height == 0 || vkCreateImage(device, &info, nullptr, &img.image) != VK_SUCCESS) {
    img.image = VK_NULL_HANDLE;
    DestroyImage(img);
    return false;
  }

  VkMemoryRequirements req{};
  vkGetImageMemoryRequirements(device, img.image, &req);
  const u32 memory_type = gpu.FindMemory(req.memoryTypeBits, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
  if (memory_type == 0xFFFFFFFFu || !ImageMemory(req, memory_type, img)) {
    DestroyImage(img);
    return false;
  }
  // From here r carries the first failure: each later step runs only while it is still VK_SUCCESS,
  // and one test at the end undoes everything.
  VkResult r = vkBindImageMemory(device, img.image, img.memory, img.offset);
  if (r == VK_SUCCESS) img.view = MakeView(device, img.image, format, img.aspect, img.levels, &r);
  if (r == VK_SUCCESS &&
      (usage & (VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT))) {
    // Attachment views have their real pixel size kept under the view handle. DestroyImage removes
    // the entry with the view.
    extents[img.view] = VkExtent2D{width * img.scale, height * img.scale};
  }
  if (r == VK_SUCCESS && mutable_rgba) {
    img.uint_view = MakeView(device, img.image, VK_FORMAT_R32_UINT, img.aspect, img.levels, &r);
  } else if (r == VK_SUCCESS && format == VK_FORMAT_D32_SFLOAT_S8_UINT && (usage & VK_IMAGE_USAGE_SAMPLED_BIT)) {
    // A shader can sample only one aspect through a view, so depth and stencil get one each beside
    // the combined view used as the attachment.
    img.depth_view = MakeView(device, img.image, format, VK_IMAGE_ASPECT_DEPTH_BIT, 1, &r);
    if (r == VK_SUCCESS) img.stencil_view = MakeView(device, img.image, format, VK_IMAGE_ASPECT_STENCIL_BIT, 1, &r);
  }
  if (r != VK_SUCCESS) {
    DestroyImage(img);
    return false;
  }
  return true;
}

// Finds memory for an image, and when the first attempt fails gives back what is held in reserve
// before trying once more. The two environment numbers force shortages: with
// ZO2ZORI_GPU_MEMORY_SHORT at 3, tries 3, 6 and 9 skip the first attempt and go straight to the
// recovery; with ZO2ZORI_GPU_MEMORY_NONE at 3, every third request fails outright.
bool VulkanGsRenderer::ImageMemory(const VkMemoryRequirements& req, u32 memory_type, Image& img) {
  static const u64 short_every = EnvNumber("ZO2ZORI_GPU_MEMORY_SHORT");
  static const u64 none_every = EnvNumber("ZO2ZORI_GPU_MEMORY_NONE");
  static u64 tries = 0;
  static u64 asked = 0;
  static int told = 0;
  ++asked;
  if (none_every > 0 && asked % none_every == 0) return false;
  ++tries;
  const bool pretend_full = short_every > 0 && tries % short_every == 0;
  if (!pretend_full && TryImageMemory(req, memory_type, img)) return true;

  // Short of memory: let every spare texture go, then every empty block.
  size_t let_go = 0;
  // The spares go first because their slots may be what keeps a block in use. DestroyImage returns
  // each slot through FreeImageMemory, which can already free a block when its key has another.
  for (auto& [key, spares] : spare_textures) {
    for (Texture& tex : spares) {
      FreeTextureSets(tex);
      DestroyImage(tex.image);
      ++let_go;
    }
    spares.clear();
  }
  // spare_count also includes textures still waiting in a pending callback, so only those let go
  // are subtracted: 10 counted with 7 in the pool leaves 3.
  spare_count = spare_count > let_go ? spare_count - let_go : 0;
  // Unlike FreeImageMemory, this frees even the last empty block of a key, since the memory may be
  // needed for another size or type. Walking backwards keeps the remaining indices valid after an
  // erase.
  for (size_t i = blocks.size(); i-- > 0;) {
    VkDeviceMemory block = blocks[i];
    auto use = block_use.find(block);
    if (use == block_use.end() || use->second.users != 0) continue;
    // The block's slots must leave the free list before its memory is freed, or a later image
    // would be bound to memory that is gone.
    auto& slots = free_slots[use->second.key];
    slots.erase(std::remove_if(slots.begin(), slots.end(), [block](const auto& s) { return s.first == block; }),
                slots.end());
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(i));
    if (u32& count = block_counts[use->second.key]; count > 0) --count;
    vkFreeMemory(device, block, nullptr);
    block_use.erase(use);
  }
  std::fprintf(stderr, "[ps2gpu] the GPU's memory short: %zu spare textures let go (%zu blocks left)\n", let_go,
               blocks.size());
  if (TryImageMemory(req, memory_type, img)) return true;
  if (told < 5) {
    ++told;
    std::fprintf(stderr, "[ps2gpu] no GPU memory for an image of %llu KB (%zu textures, %zu blocks)\n",
                 static_cast<unsigned long long>(req.size / 1024), textures.size(), blocks.size());
  }
  return false;
}

// Makes a single attempt with no recovery, from a shared block or, for a large image, an
// allocation of its own. It records in img what FreeImageMemory later needs: memory, offset,
// slot_class and memory_type.
bool VulkanGsRenderer::TryImageMemory(const VkMemoryRequirements& req, u32 memory_type, Image& img) {
  // A slot lies at a multiple of its own power-of-two size, so making it at least as large as the
  // alignment is enough to align the offset. For example, a need of 5 MiB ends at class 23, which
  // is 8 MiB, if the smallest class is not already larger.
  const u64 need = std::max<u64>(req.size, req.alignment);
  u32 slot_class = kSmallestSlotClass;
  while (slot_class < 63 && (1ull << slot_class) < need) ++slot_class;
  img.memory_type = memory_type;
  if (slot_class > kLargestSlotClass) {
    VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    alloc.allocationSize = req.size;
    alloc.memoryTypeIndex = memory_type;
    if (vkAllocateMemory(device, &alloc, nullptr, &img.memory) != VK_SUCCESS) {
      img.memory = VK_NULL_HANDLE;
      return false;
    }
    img.offset = 0;
    // Class 0 marks memory that belongs to this image alone, and FreeImageMemory frees it
    // directly. A pooled class must therefore never be 0.
    img.slot_class = 0;
    return true;
  }
  // The memory type sits in the high 32 bits and the class in the low ones: type 1 with class 23
  // gives 0x100000017. Each block is cut into slots of one class only.
  const u64 key = static_cast<u64>(memory_type) << 32 | slot_class;
  auto& slots = free_slots[key];
  if (slots.empty()) {
    VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    alloc.allocationSize = kPoolBlockBytes;
    alloc.memoryTypeIndex = memory_type;
    VkDeviceMemory block = VK_NULL_HANDLE;
    if (vkAllocateMemory(device, &alloc, nullptr, &block) != VK_SUCCESS) return false;
    blocks.push_back(block);
    block_use[block] = BlockUse{key, 0};
    ++block_counts[key];
    const u64 size = 1ull << slot_class;
    // Offsets are pushed from the highest down, so taking from the back hands out the start of the
    // block first. A 64 MiB block of 8 MiB slots gives eight, from 56 MiB down to 0.
    for (u64 offset = kPoolBlockBytes; offset >= size; offset -= size) slots.emplace_back(block, offset - size);
  }
  img.memory = slots.back().first;
  img.offset = slots.back().second;
  slots.pop_back();
  img.slot_class = slot_class;
  ++block_use[img.memory].users;
  return true;
}

// Takes back a slot or a dedicated allocation at once, so the image bound to it must already be
// destroyed. The class and memory type must be those TryImageMemory recorded, as they rebuild the
// key of the free list.
void VulkanGsRenderer::FreeImageMemory(VkDeviceMemory memory, u64 offset, u32 slot_class, u32 memory_type) {
  if (slot_class == 0) {
    vkFreeMemory(device, memory, nullptr);
    return;
  }
  // Setting the variable at all, whatever its value, keeps empty blocks here; the recovery in
  // ImageMemory still frees them.
  static const bool keep_blocks = std::getenv("ZO2ZORI_GPU_KEEP_BLOCKS") != nullptr;
  const u64 key = static_cast<u64>(memory_type) << 32 | slot_class;
  auto& slots = free_slots[key];
  slots.emplace_back(memory, offset);
  auto use = block_use.find(memory);
  if (use == block_use.end()) return;
  if (use->second.users > 0) --use->second.users;
  // A block goes only when it is empty and its key has another. Otherwise an image made and
  // destroyed over and over at the edge of a block would allocate and free 64 MiB each time.
  if (use->second.users != 0 || block_counts[key] < 2 || keep_blocks) return;
  slots.erase(std::remove_if(slots.begin(), slots.end(), [memory](const auto& s) { return s.first == memory; }),
              slots.end());
  blocks.erase(std::remove(blocks.begin(), blocks.end(), memory), blocks.end());
  block_use.erase(use);
  --block_counts[key];
  vkFreeMemory(device, memory, nullptr);
}

namespace {

// A buffer of size and usage in memory with those property flags, bound at 0. On failure the
// outputs keep what was made (null for the rest).
bool MakeBuffer(VulkanGpu& gpu, u64 size, u32 usage, u32 flags, VkBuffer* buffer, VkDeviceMemory* memory) {
  *buffer = VK_NULL_HANDLE;
  *memory = VK_NULL_HANDLE;
  VkBufferCreateInfo info{VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
  info.size = size;
  info.usage = usage;
  info.sharingMode = VK_SHARING_MODE_EXCLUSIVE;
  if (vkCreateBuffer(gpu.device, &info, nullptr, buffer) != VK_SUCCESS) {
    *buffer = VK_NULL_HANDLE;
    return false;
  }
  VkMemoryRequirements req{};
  vkGetBufferMemoryRequirements(gpu.device, *buffer, &req);
  VkMemoryAllocateInfo alloc{VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
  alloc.allocationSize = req.size;
  alloc.memoryTypeIndex = gpu.FindMemory(req.memoryTypeBits, flags);
  if (alloc.memoryTypeIndex == 0xFFFFFFFFu || vkAllocateMemory(gpu.device, &alloc, nullptr, memory) != VK_SUCCESS) {
    *memory = VK_NULL_HANDLE;
    return false;
  }
  return vkBindBufferMemory(gpu.device, *buffer, *memory, 0) == VK_SUCCESS;
}

}  // namespace

// Makes a buffer that stays mapped for its whole life. The memory is coherent, so writes through
// the pointer need no explicit flush. It is all or nothing: a failure at any step, mapping
// included, destroys what was made and nulls the three outputs.
bool VulkanGsRenderer::Buffer(u64 size, u32 usage, VkBuffer* buffer, VkDeviceMemory* memory, void** mapped) {
  *mapped = nullptr;
  const bool ok = MakeBuffer(gpu, size, usage,
                             VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT, buffer,
                             memory) &&
                  vkMapMemory(device, *memory, 0, size, 0, mapped) == VK_SUCCESS;
  if (!ok) {
    if (*buffer != VK_NULL_HANDLE) vkDestroyBuffer(device, *buffer, nullptr);
    if (*memory != VK_NULL_HANDLE) vkFreeMemory(device, *memory, nullptr);
    *buffer = VK_NULL_HANDLE;
    *memory = VK_NULL_HANDLE;
    *mapped = nullptr;
  }
  return ok;
}

// Every buffer made here can be copied from, copied to and bound as storage. After a failure the
// outputs may still hold a buffer or memory, which stay with the caller; DestroyMade checks and
// frees the two separately.
bool VulkanGsRenderer::DeviceBuffer(u64 size, u32, VkBuffer* buffer, VkDeviceMemory* memory) {
  return MakeBuffer(gpu, size,
                    VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT |
                        VK_BUFFER_USAGE_STORAGE_BUFFER_BIT,
                    VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT, buffer, memory);
}

// Hands out mapped space from the current slot's ring, along with the buffer and offset for the
// command that uses it. The space stays the caller's until the ring's callback rewinds it, and
// nothing is freed singly. It returns null when a new chunk cannot be made, leaving buffer and
// offset unset; the next call tries again.
void* VulkanGsRenderer::RingAlloc(VertexRing* rings, u32 usage, u64 bytes, VkBuffer* buffer, u64* offset) {
  VertexRing& ring = rings[gpu.slot];
  // The first allocation since the last rewind registers the callback, and the flag keeps later
  // ones from adding more. The callback holds a reference to the ring, so the rings must not move
  // or go away while it waits.
  if (!ring.registered) {
    ring.registered = 1;
    gpu.pending_callbacks.push_back([&ring] {
      ring.current = 0;
      ring.used = 0;
      ring.registered = 0;
    });
  }
  // Rounding the size up keeps ring.used, and so each offset, a multiple of kRingAlign. With an
  // alignment of 256, a request for 100 bytes would take 256.
  bytes = (bytes + kRingAlign - 1) / kRingAlign * kRingAlign;
  // A request that does not fit moves on to the next chunk large enough; the tail of the old chunk
  // and any smaller chunks passed over stay idle until the rewind.
  while (ring.current < ring.chunks.size() && ring.used + bytes > ring.chunks[ring.current].size) {
    ++ring.current;
    ring.used = 0;
    while (ring.current < ring.chunks.size() && ring.chunks[ring.current].size < bytes) ++ring.current;
  }
  if (ring.current >= ring.chunks.size()) {
    VertexRing::Chunk chunk;
    // A request larger than the usual chunk gets a chunk of its own size, which stays in the ring
    // for later use.
    chunk.size = std::max(bytes, kRingChunkBytes);
    if (!Buffer(chunk.size, usage, &chunk.buffer, &chunk.memory, &chunk.mapped)) return nullptr;
    ring.chunks.push_back(chunk);
    ring.current = ring.chunks.size() - 1;
    ring.used = 0;
  }
  VertexRing::Chunk& chunk = ring.chunks[ring.current];
  *buffer = chunk.buffer;
  *offset = ring.used;
  void* at = static_cast<u8*>(chunk.mapped) + ring.used;
  ring.used += bytes;
  return at;
}

VkDescriptorPool VulkanGsRenderer::MakeTexturePool() {
  // A texture set takes two samplers, so 16384 of them serve 8192 sets. With 4 storage-buffer
  // sets, such as the CLUT's, that makes the 8196 sets below.
  const VkDescriptorPoolSize sizes[2] = {{VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 16384},
                                         {VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 4}};
  VkDescriptorPoolCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
  // FreeTextureSet returns sets one at a time, which Vulkan allows only for pools made with this
  // flag.
  info.flags = VK_DESCRIPTOR_POOL_CREATE_FREE_DESCRIPTOR_SET_BIT;
  info.maxSets = 8196;
  info.poolSizeCount = 2;
  info.pPoolSizes = sizes;
  VkDescriptorPool pool = VK_NULL_HANDLE;
  return vkCreateDescriptorPool(device, &info, nullptr, &pool) == VK_SUCCESS ? pool : VK_NULL_HANDLE;
}

// Tries the first pool, then the extra ones from newest to oldest, and makes another only when all
// refuse. Null means that no layout or first pool exists, or that the new pool could not be made
// or used.
VkDescriptorSet VulkanGsRenderer::AllocateTextureSet(VkDescriptorSetLayout layout) {
  if (layout == VK_NULL_HANDLE || texture_pool == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
  alloc.descriptorSetCount = 1;
  alloc.pSetLayouts = &layout;
  VkDescriptorSet set = VK_NULL_HANDLE;
  alloc.descriptorPool = texture_pool;
  if (vkAllocateDescriptorSets(device, &alloc, &set) == VK_SUCCESS) return set;
  for (size_t i = more_texture_pools.size(); i-- > 0;) {
    alloc.descriptorPool = more_texture_pools[i];
    if (vkAllocateDescriptorSets(device, &alloc, &set) == VK_SUCCESS) {
      // Only sets from extra pools are recorded; FreeTextureSet takes a set without an entry to be
      // from texture_pool.
      set_pools[set] = more_texture_pools[i];
      return set;
    }
  }
  // Every pool is full: one more of the texture pool's size.
  const VkDescriptorPool pool = MakeTexturePool();
  if (pool == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  more_texture_pools.push_back(pool);
  alloc.descriptorPool = pool;
  if (vkAllocateDescriptorSets(device, &alloc, &set) != VK_SUCCESS) return VK_NULL_HANDLE;
  set_pools[set] = pool;
  return set;
}

void VulkanGsRenderer::FreeTextureSet(VkDescriptorSet set) {
  if (set == VK_NULL_HANDLE) return;
  VkDescriptorPool pool = texture_pool;
  if (auto found = set_pools.find(set); found != set_pools.end()) {
    pool = found->second;
    // The entry must go with the set: the driver may reuse the handle for a set from texture_pool,
    // which would then be freed to the wrong pool.
    set_pools.erase(found);
  }
  vkFreeDescriptorSets(device, pool, 1, &set);
}

void VulkanGsRenderer::FreeTextureSets(Texture& tex) {
  for (VkDescriptorSet& set : tex.sets) {
    FreeTextureSet(set);
    set = VK_NULL_HANDLE;
  }
  // A texture's storage set comes from decode_set_pool, unlike that of a target, which DropImages
  // returns to storage_set_pool.
  if (tex.image.storage_set != VK_NULL_HANDLE) vkFreeDescriptorSets(device, decode_set_pool, 1, &tex.image.storage_set);
  tex.image.storage_set = VK_NULL_HANDLE;
}

// Returns the texture under key with the wanted size and levels. A match keeps its pixels; a
// reused spare still holds those of its former life and a new image holds nothing defined, so the
// caller must fill it. On failure it returns null but leaves an empty entry, which the next call
// tries to make again.
Texture* VulkanGsRenderer::TextureImage(u64 key, u32 width, u32 height, u32 levels) {
  Texture& tex = textures[key];
  if (tex.image.width == width && tex.image.height == height && tex.image.levels == levels &&
      tex.image.view != VK_NULL_HANDLE) {
    return &tex;
  }
  // The old sets and image are destroyed right below and not through a pending callback, so the
  // work recorded so far is submitted first.
  if (tex.image.image != VK_NULL_HANDLE) gpu.Submit("a texture resized");
  FreeTextureSets(tex);
  DestroyImage(tex.image);
  auto spares = spare_textures.find(SpareKey(width, height, levels));
  if (spares != spare_textures.end() && !spares->second.empty()) {
    // The whole record is taken over, including the tracked layout and stages and the descriptor
    // sets that already name this image.
    tex = spares->second.back();
    spares->second.pop_back();
    if (spare_count > 0) --spare_count;
    return &tex;
  }
  u32 usage = VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
  if (levels == 1 && decode_image_pipeline != VK_NULL_HANDLE) usage |= VK_IMAGE_USAGE_STORAGE_BIT;
  if (!MakeImage(tex.image, width, height, usage, VK_FORMAT_R8G8B8A8_UNORM, 1, levels, VK_SAMPLE_COUNT_1_BIT)) {
    return nullptr;
  }
  return &tex;
}

// Uploads level 0 and leaves the image ready for sampling. The caller supplies width times height
// pixels of 4 bytes, so 256 by 256 reads 262144 bytes. Further levels get no data, though the
// transitions cover them too. Without ring space the texture stays as it was.
void VulkanGsRenderer::Fill(Texture& tex, const u32* pixels) {
  const u64 bytes = static_cast<u64>(tex.image.width) * tex.image.height * 4;
  VkBuffer buffer = VK_NULL_HANDLE;
  u64 offset = 0;
  void* at = RingAlloc(upload_rings, VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT, bytes,
                       &buffer, &offset);
  if (at == nullptr) return;
  std::memcpy(at, pixels, bytes);
  gpu.Record([&](VkCommandBuffer cmd) {
    Transition(cmd, tex.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, VK_ACCESS_TRANSFER_WRITE_BIT,
               VK_PIPELINE_STAGE_TRANSFER_BIT);
    VkBufferImageCopy copy{};
    copy.bufferOffset = offset;
    copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
    // The unscaled size is the full extent because textures are made with scale 1.
    copy.imageExtent = {tex.image.width, tex.image.height, 1};
    vkCmdCopyBufferToImage(cmd, buffer, tex.image.image, VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL, 1, &copy);
    gpu.Mark(cmd, 7);
    Transition(cmd, tex.image, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL, VK_ACCESS_SHADER_READ_BIT,
               VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT);
  });
}

void VulkanGsRenderer::ReleaseTexture(u64 key) {
  auto found = textures.find(key);
  if (found == textures.end()) return;
  // Draws not yet flushed may still use the texture. Flush runs other renderer code that may
  // change the map, so the old iterator is dropped and the key looked up again.
  Flush();
  found = textures.find(key);
  if (found == textures.end()) return;
  // The copy takes over the handles, and erasing the entry destroys nothing; RetireTexture decides
  // what becomes of them.
  Texture tex = found->second;
  textures.erase(found);
  RetireTexture(tex);
}

// Keeps the texture for reuse if there is room, or else has it destroyed. The two cleared fields
// would otherwise pass to whichever texture TextureImage next gives this image to.
void VulkanGsRenderer::RetireTexture(Texture tex) {
  tex.replacement = 0;
  tex.mip_info = 0;
  if (tex.image.image != VK_NULL_HANDLE && spare_count < kMaxSpareTextures) {
    // Counted now though it joins the pool only in the callback, so that textures still waiting
    // cannot push the pool past its limit. Until then TextureImage cannot find it and give it new
    // pixels.
    ++spare_count;
    gpu.pending_callbacks.push_back([this, tex] {
      spare_textures[SpareKey(tex.image.width, tex.image.height, tex.image.levels)].push_back(tex);
    });
    return;
  }
  DestroyTexture(tex);
}

void VulkanGsRenderer::DestroyTexture(Texture tex) {
  // The lambda owns a copy of the handles, and is mutable because FreeTextureSets clears the sets
  // in it. The caller must not use or free its own copy afterwards.
  gpu.pending_callbacks.push_back([this, tex]() mutable {
    FreeTextureSets(tex);
    if (tex.image.view != VK_NULL_HANDLE) vkDestroyImageView(device, tex.image.view, nullptr);
    if (tex.image.uint_view != VK_NULL_HANDLE) vkDestroyImageView(device, tex.image.uint_view, nullptr);
    if (tex.image.image != VK_NULL_HANDLE) vkDestroyImage(device, tex.image.image, nullptr);
    if (tex.image.memory != VK_NULL_HANDLE) {
      FreeImageMemory(tex.image.memory, tex.image.offset, tex.image.slot_class, tex.image.memory_type);
    }
  });
}

// Destroys the image with its twin and all cached objects made from its views, at once, so the GPU
// must be finished with it. It does not free the image's own descriptor sets; the caller does that
// first, since the reset at the end loses their handles.
void VulkanGsRenderer::DestroyImage(Image& img) {
  if (Image* twin = img.twin; twin != nullptr) {
    img.twin = nullptr;
    // The expand sets name the view of this image and go while that handle is still known. Left
    // behind, an entry could match a later view that was given the same handle.
    for (auto it = expand_sets.begin(); it != expand_sets.end();) {
      if (it->first.first == img.view || it->first.second == img.view) {
        if (it->second != VK_NULL_HANDLE) vkFreeDescriptorSets(device, expand_pool, 1, &it->second);
        it = expand_sets.erase(it);
      } else {
        ++it;
      }
    }
    DestroyImage(*twin);
    delete twin;
  }
  if (img.view != VK_NULL_HANDLE) {
    // A framebuffer refers to its views, so those with this one as colour or depth go before it,
    // for the same reason of reused handles.
    for (auto it = framebuffers.begin(); it != framebuffers.end();) {
      if (it->first.colour == img.view || it->first.depth == img.view) {
        vkDestroyFramebuffer(device, it->second, nullptr);
        it = framebuffers.erase(it);
      } else {
        ++it;
      }
    }
    ForgetEffectView(img.view);
    extents.erase(img.view);
    vkDestroyImageView(device, img.view, nullptr);
  }
  if (img.uint_view != VK_NULL_HANDLE) vkDestroyImageView(device, img.uint_view, nullptr);
  if (img.depth_view != VK_NULL_HANDLE) vkDestroyImageView(device, img.depth_view, nullptr);
  if (img.stencil_view != VK_NULL_HANDLE) {
    ForgetEffectView(img.stencil_view);
    vkDestroyImageView(device, img.stencil_view, nullptr);
  }
  if (img.image != VK_NULL_HANDLE) vkDestroyImage(device, img.image, nullptr);
  if (img.memory != VK_NULL_HANDLE) FreeImageMemory(img.memory, img.offset, img.slot_class, img.memory_type);
  // With every handle null a second call does nothing, which Twins relies on when MakeImage has
  // already cleaned up. The reset also clears no_twin, so an image remade here may try for a twin
  // again.
  img = Image{};
}

// Gives colour and depth a multisampled twin each and returns true only when both exist. Targets
// under 256 by 192, measured before scaling, are passed over, as is a depth image without a
// depth-only view.
bool VulkanGsRenderer::Twins(Image& target, Image& depth) {
  static int told = 0;
  if (target.width < 256 || target.height < 192 || depth.depth_view == VK_NULL_HANDLE || target.no_twin ||
      depth.no_twin) {
    return false;
  }
  const auto make = [&](Image& owner, u32 usage, VkFormat format) {
    if (owner.twin != nullptr) return true;
    Image* twin = new Image;
    if (MakeImage(*twin, owner.width, owner.height, usage, format, owner.scale, 1, msaa_samples)) {
      owner.twin = twin;
      // A new twin holds no picture yet, so it starts out stale.
      owner.twin_stale = 1;
      return true;
    }
    DestroyImage(*twin);
    delete twin;
    // The failure is remembered on the image so that later calls do not repeat a costly attempt.
    // If only the depth twin fails, the target keeps its own until it is destroyed.
    owner.no_twin = 1;
    if (told < 3) {
      ++told;
      std::fprintf(stderr, "[ps2gpu] MSAA: no %ux%u multisampled image\n", owner.width * owner.scale,
                   owner.height * owner.scale);
    }
    return false;
  };
  if (!make(target, VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT, VK_FORMAT_R8G8B8A8_UNORM)) return false;
  return make(depth, VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT, VK_FORMAT_D32_SFLOAT_S8_UINT);
}

// Destroys all targets, depths and feedback images. The order matters: pending draws are flushed,
// submitted and drained first, because DestroyImage does not wait.
void VulkanGsRenderer::DropImages() {
  Flush();
  gpu.Submit("other");
  gpu.Drain();
  ResetBoundState();
  // These point at images about to be destroyed and would dangle once the maps are cleared.
  feedback_image = nullptr;
  pass_target = nullptr;
  pass_depth = nullptr;
  const auto drop = [this](Image& img) {
    // The sets go before DestroyImage, which resets the handles, and each returns to the pool it
    // came from.
    FreeTextureSet(img.sampled_set);
    FreeTextureSet(img.read_set);
    if (img.storage_set != VK_NULL_HANDLE) vkFreeDescriptorSets(device, storage_set_pool, 1, &img.storage_set);
    img.sampled_set = img.read_set = img.storage_set = VK_NULL_HANDLE;
    DestroyImage(img);
  };
  for (auto& [key, img] : targets) drop(img);
  for (auto& [key, img] : depths) drop(img);
  for (auto& [key, img] : feedback_images) drop(img);
  targets.clear();
  depths.clear();
  feedback_images.clear();
  ForgetEffects();
}

}  // namespace ps2gpu
