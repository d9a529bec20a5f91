// The Vulkan GS renderer's object: construction on a GPU device, teardown (what the GPU may still
// use goes first, after the device is idle; then what Init made), and the contract's operations
// whose machinery is not built yet: each says so once on standard error ("[gpu] <operation>: not
// built yet") and returns its failure value (false, nothing made, its output unchanged), never
// success.
#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "gpu/vulkan_gs_renderer.h"

namespace ps2gpu {

namespace {

// Says once per operation that it is not built yet.
void NotBuilt(const char* operation) {
  static std::mutex lock;
  static std::set<std::string> said;
  std::lock_guard<std::mutex> hold(lock);
  if (said.insert(operation).second) std::fprintf(stderr, "[gpu] %s: not built yet\n", operation);
}

}  // namespace

VulkanGsRenderer::VulkanGsRenderer(VulkanGpu& device_gpu) : gpu(device_gpu), device(device_gpu.device) {}

VulkanGsRenderer::~VulkanGsRenderer() {
  // The compile workers stop before anything else, and a running cache save finishes.
  StopPipelineWorkers();
  // Everything recorded reaches the GPU and every callback runs (retired textures reach the spare
  // pool or are destroyed) before the GPU is waited for and the images go.
  gpu.Submit("other");
  gpu.Drain();
  gpu.hook = nullptr;
  const auto destroy = [this](Image& img) { DestroyImage(img); };
  for (auto& [key, img] : targets) destroy(img);
  for (auto& [key, img] : depths) destroy(img);
  for (auto& [key, img] : feedback_images) destroy(img);
  for (auto& [key, tex] : textures) {
    FreeTextureSets(tex);
    destroy(tex.image);
  }
  for (auto& [key, tex] : replacements) {
    FreeTextureSets(tex);
    destroy(tex.image);
  }
  for (auto& [key, spares] : spare_textures) {
    for (Texture& tex : spares) {
      FreeTextureSets(tex);
      destroy(tex.image);
    }
  }
  FreeTextureSets(blank);
  destroy(blank.image);
  targets.clear();
  depths.clear();
  feedback_images.clear();
  textures.clear();
  replacements.clear();
  spare_textures.clear();
  spare_count = 0;
  for (VkDeviceMemory block : blocks) vkFreeMemory(device, block, nullptr);
  blocks.clear();
  block_use.clear();
  block_counts.clear();
  free_slots.clear();
  for (VertexRing* rings : {vertex_rings, upload_rings}) {
    for (int s = 0; s < 3; ++s) {
      for (VertexRing::Chunk& chunk : rings[s].chunks) {
        vkUnmapMemory(device, chunk.memory);
        vkDestroyBuffer(device, chunk.buffer, nullptr);
        vkFreeMemory(device, chunk.memory, nullptr);
      }
      rings[s] = VertexRing{};
    }
  }
  DestroyMade();
}

bool VulkanGsRenderer::UploadReplacement(u64 key, u32 format, u32 width, u32 height, u32 levels, const u8* data, u64 size) {
  NotBuilt("UploadReplacement");
  return false;
}

bool VulkanGsRenderer::HasReplacement(u64 key) const {
  NotBuilt("HasReplacement");
  return false;
}

void VulkanGsRenderer::UseReplacement(u64 texture, u64 key) {
  NotBuilt("UseReplacement");
}

void VulkanGsRenderer::UseMaterial(u64 picture, u64 material) {
  NotBuilt("UseMaterial");
}

bool VulkanGsRenderer::BlockCompression() const {
  NotBuilt("BlockCompression");
  return false;
}


bool VulkanGsRenderer::MakesTextureLevels() const {
  NotBuilt("MakesTextureLevels");
  return false;
}

bool VulkanGsRenderer::CanUpscaleTextures() const {
  NotBuilt("CanUpscaleTextures");
  return false;
}

u64 VulkanGsRenderer::TextureBudget() const {
  NotBuilt("TextureBudget");
  return 0;
}

















bool VulkanGsRenderer::CanShuffle() const {
  NotBuilt("CanShuffle");
  return false;
}

void VulkanGsRenderer::ChannelShuffle(const GsShuffle& shuffle) {
  NotBuilt("ChannelShuffle");
}

bool VulkanGsRenderer::CanLocalCopy() const {
  NotBuilt("CanLocalCopy");
  return false;
}

void VulkanGsRenderer::LocalCopy(const GsLocalCopy& copy) {
  NotBuilt("LocalCopy");
}




}  // namespace ps2gpu
