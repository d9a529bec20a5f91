// Renderer creation: CreateGsRenderer, Init's steps in their order (the pipeline cache, the
// render passes of the render-pass path, the draw shaders, descriptor-set layouts and pools, the
// samplers, the draw pipeline layout, the first pipeline, the destination-alpha-test pipeline,
// the blank texture and the device hook), and the teardown of what Init made. The steps of the
// GS-memory mirror, the depth transfers, the memory patch, the texture decode, the local copy,
// the effects, the upscaler, the native meshes and the compile workers' warm-up are made by their
// own parts of the renderer; until those exist the steps leave their objects null, and what
// needs them says it is not built.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "gpu/device/gpu.h"
#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

bool g_dual_source_blend = false;
bool g_masks_in_shader = false;

namespace {

std::mutex g_cache_dir_lock;
std::string g_pipeline_cache_dir;

bool Fail(std::string* error, const char* message) {
  if (error != nullptr) *error = message;
  return false;
}

// The bytes of the cache file when they may reach the driver; otherwise none.
std::vector<u8> ReadPipelineCache(const std::string& path, const VkPhysicalDeviceProperties& properties) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size < 32 || size > kPipelineCacheMaxBytes) return {};
  std::ifstream in(path, std::ios::binary);
  std::vector<u8> data(size);
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size))) return {};
  if (!PipelineCacheDataFits(data, properties)) return {};
  return data;
}

VkSampler MakeSampler(VkDevice device, const VkSamplerCreateInfo& info) {
  VkSampler sampler = VK_NULL_HANDLE;
  if (vkCreateSampler(device, &info, nullptr, &sampler) != VK_SUCCESS) return VK_NULL_HANDLE;
  return sampler;
}


}  // namespace

VkDescriptorSetLayout MakeSetLayout(VkDevice device, const std::vector<VkDescriptorSetLayoutBinding>& bindings) {
  VkDescriptorSetLayoutCreateInfo info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
  info.bindingCount = static_cast<u32>(bindings.size());
  info.pBindings = bindings.data();
  VkDescriptorSetLayout layout = VK_NULL_HANDLE;
  if (vkCreateDescriptorSetLayout(device, &info, nullptr, &layout) != VK_SUCCESS) return VK_NULL_HANDLE;
  return layout;
}

void SetPipelineCacheDir(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_cache_dir_lock);
  g_pipeline_cache_dir = folder;
}

std::string PipelineCacheDir() {
  std::lock_guard<std::mutex> lock(g_cache_dir_lock);
  return g_pipeline_cache_dir;
}

bool PipelineCacheDataFits(const std::vector<u8>& data, const VkPhysicalDeviceProperties& properties) {
  if (data.size() < 32 || data.size() > kPipelineCacheMaxBytes) return false;
  u32 header[4];
  std::memcpy(header, data.data(), sizeof header);
  return header[0] == 32 && header[1] == VK_PIPELINE_CACHE_HEADER_VERSION_ONE && header[2] == properties.vendorID &&
         header[3] == properties.deviceID &&
         std::memcmp(data.data() + 16, properties.pipelineCacheUUID, VK_UUID_SIZE) == 0;
}

std::unique_ptr<GsRenderer> CreateGsRenderer(Gpu& gpu, std::string* error) {
  if (gpu.api() == kGpuD3D11) return CreateD3D11GsRenderer(gpu, error);
  auto* vulkan = dynamic_cast<VulkanGpu*>(&gpu);
  if (vulkan == nullptr) {
    if (error != nullptr) *error = "the GPU device is not a Vulkan device";
    return nullptr;
  }
  auto renderer = std::make_unique<VulkanGsRenderer>(*vulkan);
  if (!renderer->Init(error)) return nullptr;
  return renderer;
}

bool VulkanGsRenderer::Init(std::string* error) {
  // 1. Deferred passes.
  if (const char* defer = std::getenv("ZO2ZORI_GPU_DEFER_PASSES")) defer_passes = defer[0] == '1';

  // 2. The pipeline cache, from the cache file when it belongs to this device.
  const std::string folder = PipelineCacheDir();
  {
    VkPhysicalDeviceProperties properties{};
    vkGetPhysicalDeviceProperties(gpu.physical_device, &properties);
    clip_span_limit = ClipSpanLimit(properties.limits);
    std::vector<u8> data;
    if (!folder.empty()) data = ReadPipelineCache(folder + "/gpu_pipeline_cache.bin", properties);
    VkPipelineCacheCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_CACHE_CREATE_INFO};
    info.initialDataSize = data.size();
    info.pInitialData = data.empty() ? nullptr : data.data();
    if (vkCreatePipelineCache(device, &info, nullptr, &pipeline_cache) != VK_SUCCESS) {
      info.initialDataSize = 0;
      info.pInitialData = nullptr;
      if (vkCreatePipelineCache(device, &info, nullptr, &pipeline_cache) != VK_SUCCESS) pipeline_cache = VK_NULL_HANDLE;
    }
    last_cache_save_ns = SteadyNs();
  }

  // 3. The render passes of the render-pass path.
  if (g_vk_path == VkPath::Vulkan11Passes) {
    depth_pass = RenderPass(false, 0);
    colour_depth_pass = RenderPass(true, 0);
    std::fputs("[ps2gpu] drawing with render passes (Vulkan 1.2 without dynamic rendering)\n", stderr);
    if (depth_pass == VK_NULL_HANDLE || colour_depth_pass == VK_NULL_HANDLE)
      return Fail(error, "vkCreateRenderPass failed");
  }

  // 4. The GS vertex shader. (5-7: the native mesh modules come after the DATE pipeline, below.)
  gs_vert_module = ShaderModule(device, "gs_vert");

  // 8. The GS fragment shaders and the process-wide flags they decide.
  gs_frag_module = ShaderModule(device, gpu.dual_source_blend ? "gs_frag" : "gs_frag_single");
  g_dual_source_blend = gpu.dual_source_blend;
  g_masks_in_shader = !gpu.logic_op || std::getenv("ZO2ZORI_GPU_NO_LOGIC_OP") != nullptr;
  gs_frag_blend_module = ShaderModule(device, "gs_frag_blend");
  if (gs_vert_module == VK_NULL_HANDLE || gs_frag_module == VK_NULL_HANDLE || gs_frag_blend_module == VK_NULL_HANDLE) {
    return Fail(error, "the GS shaders did not load");
  }

  // 9. Set layouts, the texture pool and the samplers (failures show later, as absent objects).
  texture_set_layout =
      MakeSetLayout(device, {{0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr},
                             {1, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr}});
  clut_set_layout =
      MakeSetLayout(device, {{0, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, VK_SHADER_STAGE_FRAGMENT_BIT, nullptr}});
  texture_pool = MakeTexturePool();
  VkSamplerCreateInfo sampler{VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
  sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
  sampler.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
  for (u32 i = 0; i < 8; ++i) {
    const VkFilter filter = (i & 4) ? VK_FILTER_LINEAR : VK_FILTER_NEAREST;
    sampler.magFilter = sampler.minFilter = filter;
    sampler.addressModeU = (i & 2) ? VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE : VK_SAMPLER_ADDRESS_MODE_REPEAT;
    sampler.addressModeV = (i & 1) ? VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE : VK_SAMPLER_ADDRESS_MODE_REPEAT;
    samplers[i] = MakeSampler(device, sampler);
  }
  sampler.magFilter = sampler.minFilter = VK_FILTER_LINEAR;
  sampler.mipmapMode = VK_SAMPLER_MIPMAP_MODE_LINEAR;
  sampler.maxLod = 16.0f;
  for (u32 wrap = 0; wrap < 4; ++wrap) {
    for (u32 level = 0; level < 5; ++level) {
      sampler.addressModeU = (wrap & 2) ? VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE : VK_SAMPLER_ADDRESS_MODE_REPEAT;
      sampler.addressModeV = (wrap & 1) ? VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE : VK_SAMPLER_ADDRESS_MODE_REPEAT;
      const bool anisotropic = level > 0 && gpu.max_anisotropy > 1.0f;
      sampler.anisotropyEnable = anisotropic ? VK_TRUE : VK_FALSE;
      sampler.maxAnisotropy = anisotropic ? std::min(gpu.max_anisotropy, static_cast<float>(1u << level)) : 1.0f;
      mip_samplers[5 * wrap + level] = MakeSampler(device, sampler);
    }
  }
  mesh_set_layout =
      MakeSetLayout(device, {{0, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER, 1, VK_SHADER_STAGE_VERTEX_BIT, nullptr},
                             {1, VK_DESCRIPTOR_TYPE_STORAGE_BUFFER_DYNAMIC, 1,
                              VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, nullptr}});

  // 10. The draw pipeline layout.
  if (texture_set_layout != VK_NULL_HANDLE && clut_set_layout != VK_NULL_HANDLE && mesh_set_layout != VK_NULL_HANDLE) {
    const VkDescriptorSetLayout sets[4] = {texture_set_layout, clut_set_layout, texture_set_layout, mesh_set_layout};
    const VkPushConstantRange ranges[2] = {{VK_SHADER_STAGE_VERTEX_BIT, 0, 16},
                                           {VK_SHADER_STAGE_FRAGMENT_BIT, 16, 108}};
    VkPipelineLayoutCreateInfo info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    info.setLayoutCount = 4;
    info.pSetLayouts = sets;
    info.pushConstantRangeCount = 2;
    info.pPushConstantRanges = ranges;
    if (vkCreatePipelineLayout(device, &info, nullptr, &draw_layout) != VK_SUCCESS) draw_layout = VK_NULL_HANDLE;
  }

  // 11. The warm-up of earlier runs' pipelines and the hints, on the compile workers.
  WarmPipelines();

  // 12. The start-up log.
  const auto start = std::chrono::steady_clock::now();
  const bool init_log = std::getenv("ZO2ZORI_PIPELINE_LOG") != nullptr;
  const auto log = [&](const char* stage) {
    if (!init_log) return;
    std::fprintf(stderr, "[gpu] start: %s after %.0f ms\n", stage,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  };

  // 13. The first pipeline.
  if ((g_vk_baked_states ? BakedPipelineFor(0, 0) : PipelineFor(0)) == VK_NULL_HANDLE) {
    return Fail(error, "vkCreateGraphicsPipelines failed");
  }
  log("the first pipeline");

  // 14. The destination-alpha-test pipeline: it marks stencil bit 0 where DATM matches.
  {
    VkShaderModule vertex = ShaderModule(device, "date_vert");
    VkShaderModule fragment = ShaderModule(device, "date_frag");
    if (vertex != VK_NULL_HANDLE && fragment != VK_NULL_HANDLE && draw_layout != VK_NULL_HANDLE) {
      VkPipelineDepthStencilStateCreateInfo depth{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
      depth.stencilTestEnable = VK_TRUE;
      depth.front = {VK_STENCIL_OP_KEEP, VK_STENCIL_OP_REPLACE, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 1, 1, 1};
      depth.back = depth.front;
      date_pipeline = MakeWholeTargetPipeline(vertex, fragment, depth, draw_layout);
      // The marks of an earlier set-up are cleared first (stencil bit 0 only), or pixels whose
      // alpha no longer passes would keep theirs.
      depth.front = {VK_STENCIL_OP_KEEP, VK_STENCIL_OP_REPLACE, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 0, 1, 0};
      depth.back = depth.front;
      if (date_pipeline != VK_NULL_HANDLE) {
        date_clear_pipeline = MakeWholeTargetPipeline(vertex, VK_NULL_HANDLE, depth, draw_layout);
      }
    }
    if (vertex != VK_NULL_HANDLE) vkDestroyShaderModule(device, vertex, nullptr);
    if (fragment != VK_NULL_HANDLE) vkDestroyShaderModule(device, fragment, nullptr);
    if (date_pipeline == VK_NULL_HANDLE || date_clear_pipeline == VK_NULL_HANDLE) {
      return Fail(error, "vkCreateGraphicsPipelines failed");
    }
  }

  // 5-7, the generic slot of 8 and the first mesh pool of 9: the native mesh modules by the
  // device's distances, its fma check and the options. They come here, once everything Init can
  // fail on before has been made, because the fma check records and waits for work of its own.
  MakeMeshModules();
  if (room_module != VK_NULL_HANDLE || generic_module != VK_NULL_HANDLE) {
    if (const VkDescriptorPool pool = MakeMeshPool(); pool != VK_NULL_HANDLE) mesh_pools.push_back(pool);
  }
  // 15. The mesh pipeline test line.
  MeshPipelineTest();

  // 16. The blank texture.
  if (!MakeImage(blank.image, 1, 1, VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT,
                 VK_FORMAT_R8G8B8A8_UNORM, 1, 1, VK_SAMPLE_COUNT_1_BIT)) {
    return Fail(error, "no image for the blank texture");
  }
  const u32 white = 0xFFFFFFFFu;
  Fill(blank, &white);

  // 17. The device's hook: other work ends the open pass first.
  gpu.hook = [this](VkCommandBuffer cmd) { EndPass(cmd, 5); };
  log("DATE's");

  // 18. The device buffers: GS local memory, linear scratch, CLUT, layout tables.
  if (!DeviceBuffer(0x400000, 0, &mirror_buffer, &mirror_memory) ||
      !DeviceBuffer(0x800000, 0, &linear_buffer, &linear_memory) ||
      !DeviceBuffer(1024, 0, &clut_buffer, &clut_memory) || !DeviceBuffer(4096, 0, &tables_buffer, &tables_memory)) {
    return Fail(error, "no GPU memory for GS local memory");
  }

  // 19. The CLUT set, from the texture pool.
  {
    VkDescriptorSetAllocateInfo alloc{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    alloc.descriptorPool = texture_pool;
    alloc.descriptorSetCount = 1;
    alloc.pSetLayouts = &clut_set_layout;
    if (texture_pool == VK_NULL_HANDLE || clut_set_layout == VK_NULL_HANDLE ||
        vkAllocateDescriptorSets(device, &alloc, &clut_set) != VK_SUCCESS) {
      clut_set = VK_NULL_HANDLE;
      return Fail(error, "no descriptor set for the CLUT");
    }
    const VkDescriptorBufferInfo buffer{clut_buffer, 0, VK_WHOLE_SIZE};
    VkWriteDescriptorSet write{VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
    write.dstSet = clut_set;
    write.descriptorCount = 1;
    write.descriptorType = VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
    write.pBufferInfo = &buffer;
    vkUpdateDescriptorSets(device, 1, &write, 0, nullptr);
  }

  // 20-21. The GS-memory set, the memory and image layouts, the swizzle pipelines.
  if (!MakeMemoryPipelines(error)) return false;

  // 22. The depth pipelines.
  if (!MakeDepthPipelines()) return Fail(error, "the depth buffer shaders did not load");

  // 23. The shuffle pipeline and the effects; their failures only make them unavailable.
  MakeShufflePipeline();
  MakeEffects();

  // 24-25, 27. The memory patch, the texture decoders and mip generation.
  if (!MakeDecodePipelines(error)) return false;

  // 28. The mirror cleared and the layout tables filled, recorded ahead of everything else.
  InitMemory();

  // 26. The local copy; 29. the upscaler (both optional).
  MakeLocalCopyPipeline();
  MakeUpscaler();

  // 30.
  log("the memory's (compute)");
  return true;
}

void VulkanGsRenderer::DestroyMade() {
  effects.reset();
  for (auto& [key, pipeline] : made_pipelines) vkDestroyPipeline(device, pipeline, nullptr);
  for (auto& [key, pipeline] : baked_pipelines) vkDestroyPipeline(device, pipeline, nullptr);
  made_pipelines.clear();
  baked_pipelines.clear();
  last_pipeline = last_baked_pipeline = VK_NULL_HANDLE;
  for (VkPipeline pipeline : {date_pipeline, date_clear_pipeline, expand_pipelines[0], expand_pipelines[1],
                              expand_pipelines[2]}) {
    if (pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, pipeline, nullptr);
  }
  if (expand_layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, expand_layout, nullptr);
  if (expand_sampler != VK_NULL_HANDLE) vkDestroySampler(device, expand_sampler, nullptr);
  if (expand_pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, expand_pool, nullptr);
  if (expand_set_layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, expand_set_layout, nullptr);
  for (auto [buffer, memory] : {std::pair{mirror_buffer, mirror_memory}, std::pair{linear_buffer, linear_memory},
                                std::pair{clut_buffer, clut_memory}, std::pair{tables_buffer, tables_memory},
                                std::pair{no_range, no_range_memory}}) {
    if (buffer != VK_NULL_HANDLE) vkDestroyBuffer(device, buffer, nullptr);
    if (memory != VK_NULL_HANDLE) vkFreeMemory(device, memory, nullptr);
  }
  for (auto& [key, framebuffer] : framebuffers) vkDestroyFramebuffer(device, framebuffer, nullptr);
  framebuffers.clear();
  for (auto& [key, pass] : render_passes) vkDestroyRenderPass(device, pass, nullptr);
  render_passes.clear();
  for (VkSampler s : samplers) {
    if (s != VK_NULL_HANDLE) vkDestroySampler(device, s, nullptr);
  }
  for (VkSampler s : mip_samplers) {
    if (s != VK_NULL_HANDLE) vkDestroySampler(device, s, nullptr);
  }
  if (texture_pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, texture_pool, nullptr);
  for (VkDescriptorPool pool : more_texture_pools) vkDestroyDescriptorPool(device, pool, nullptr);
  more_texture_pools.clear();
  set_pools.clear();
  for (VkDescriptorSetLayout layout : {texture_set_layout, clut_set_layout, mesh_set_layout}) {
    if (layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, layout, nullptr);
  }
  DestroyMeshes();
  if (draw_layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, draw_layout, nullptr);
  for (VkShaderModule module : {gs_vert_module, gs_frag_module, gs_frag_blend_module, lit_frag_module,
                                lit_frag_blend_module, room_module, chars_module, rw_module, generic_module,
                                room_enhanced_module, chars_enhanced_module}) {
    if (module != VK_NULL_HANDLE) vkDestroyShaderModule(device, module, nullptr);
  }
  for (VkPipeline pipeline : {depth_swizzle_pipeline, depth_load_pipeline}) {
    if (pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, pipeline, nullptr);
  }
  for (VkPipelineLayout layout : {depth_swizzle_layout, depth_load_layout}) {
    if (layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, layout, nullptr);
  }
  for (VkShaderModule module : {depth_swizzle_module, depth_vert_module, depth_load_module}) {
    if (module != VK_NULL_HANDLE) vkDestroyShaderModule(device, module, nullptr);
  }
  if (depth_read_layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, depth_read_layout, nullptr);
  if (readback_buffer != VK_NULL_HANDLE) {
    vkUnmapMemory(device, readback_memory);
    vkDestroyBuffer(device, readback_buffer, nullptr);
    vkFreeMemory(device, readback_memory, nullptr);
  }
  for (VkPipeline pipeline : specialised_swizzles) {
    if (pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, pipeline, nullptr);
  }
  for (VkPipeline pipeline : {swizzle_pipeline, swizzle_image_pipeline, patch_pipeline, decode_pipeline,
                              decode_image_pipeline, mipgen_pipeline}) {
    if (pipeline != VK_NULL_HANDLE) vkDestroyPipeline(device, pipeline, nullptr);
  }
  for (VkPipelineLayout layout : {memory_layout, image_layout, patch_layout}) {
    if (layout != VK_NULL_HANDLE) vkDestroyPipelineLayout(device, layout, nullptr);
  }
  for (VkShaderModule module : {swizzle_module, swizzle_image_module, patch_module, decode_module, decode_image_module,
                                mipgen_module}) {
    if (module != VK_NULL_HANDLE) vkDestroyShaderModule(device, module, nullptr);
  }
  for (VkDescriptorPool pool : {memory_pool, storage_set_pool, decode_set_pool}) {
    if (pool != VK_NULL_HANDLE) vkDestroyDescriptorPool(device, pool, nullptr);
  }
  for (VkDescriptorSetLayout layout : {memory_set_layout, image_set_layout}) {
    if (layout != VK_NULL_HANDLE) vkDestroyDescriptorSetLayout(device, layout, nullptr);
  }
  DestroyUpscalerAndCopies();
  if (pipeline_cache != VK_NULL_HANDLE) vkDestroyPipelineCache(device, pipeline_cache, nullptr);
}

}  // namespace ps2gpu
