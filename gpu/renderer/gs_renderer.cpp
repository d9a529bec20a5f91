// The Vulkan GS renderer's object: construction on a GPU device and teardown (what the GPU may
// still use goes first, after the device is idle; then what Init made).
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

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
  destroy(upscale_a);
  destroy(upscale_b);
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

}  // namespace ps2gpu

