// Pipeline keys and pipeline making: a key's blend, write mask, logic operation, shader variant,
// vertex kind, multisampling and (baked) depth-stencil state made into a graphics pipeline; one
// member of a group compiling at a time; the tables with their one-entry caches on the draw
// path; the two depth-buffer pipelines.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "gpu/shaders.h"
#include "gpu/device/vk_device.h"
#include "gpu/renderer/vulkan_gs_renderer.h"

namespace ps2gpu {

// Whether the variable is present decides, not its value. The static is filled once, on the first
// call, even if several threads arrive together, so a later change of the environment has no
// effect.
bool PipelineLog() {
  static const bool on = std::getenv("ZO2ZORI_PIPELINE_LOG") != nullptr;
  return on;
}

namespace {

// Indexed by bits 2 and 3 of the baked depth-stencil states, so the order of the entries is part
// of the encoding. States 0x0B gives (0x0B >> 2) & 3 = 2, a greater-or-equal test, with test and
// write both on.
constexpr VkCompareOp kCompare[4] = {VK_COMPARE_OP_NEVER, VK_COMPARE_OP_ALWAYS, VK_COMPARE_OP_GREATER_OR_EQUAL,
                                     VK_COMPARE_OP_GREATER};

// The steady clock cannot run backwards, so the result is not negative. KeepPipeline relies on
// that, since it reads a negative time as "made by the worker".
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One term's factor of the GS blend: n = [X is this side] - [Y is this side] with D's side.
struct Factor {
  // The size of the coefficient; its sign is kept apart, because Vulkan has no negative blend
  // factors.
  VkBlendFactor factor;
  // Set when the term has to be subtracted. BlendAttachment turns it into a subtracting blend
  // operation.
  bool negative;
};
// Gives the coefficient of one side in (A - B) * C + D, where n is what A - B contributes to that
// side and D adds one more. With n = -1 and D here the sum is 1 - alpha, a plain positive factor;
// without D it is -alpha, returned as alpha with the negative flag. With n = 1 and D here the sum
// 1 + alpha is beyond any Vulkan factor, and ONE is returned.
Factor TermFactor(int n, bool d_here, VkBlendFactor alpha, VkBlendFactor one_minus) {
  if (n == 1) return {d_here ? VK_BLEND_FACTOR_ONE : alpha, false};
  if (n == -1) return d_here ? Factor{one_minus, false} : Factor{alpha, true};
  return {d_here ? VK_BLEND_FACTOR_ONE : VK_BLEND_FACTOR_ZERO, false};
}

}  // namespace

// Looks the code up by name and makes a module that the caller then owns: MakeExpansion destroys
// its modules after use, MakeDepthPipelines keeps them in members. The result pointer may be null;
// an unknown name reports VK_ERROR_UNKNOWN through it without calling Vulkan.
VkShaderModule ShaderModule(VkDevice device, const char* name, VkResult* result) {
  const ShaderCode* code = FindShader(name);
  if (code == nullptr) {
    if (result != nullptr) *result = VK_ERROR_UNKNOWN;
    return VK_NULL_HANDLE;
  }
  VkShaderModuleCreateInfo info{VK_STRUCTURE_TYPE_SHADER_MODULE_CREATE_INFO};
  // Vulkan takes this size in bytes, although pCode points to 32-bit words.
  info.codeSize = code->bytes;
  info.pCode = code->words;
  VkShaderModule module = VK_NULL_HANDLE;
  const VkResult made = vkCreateShaderModule(device, &info, nullptr, &module);
  if (result != nullptr) *result = made;
  return made == VK_SUCCESS ? module : VK_NULL_HANDLE;
}

// Reads the low part of the key: bit 0 asks for blending, bits 1-2, 3-4, 5-6 and 7-8 select A, B,
// C and D, and bits 9-12 block channels. Key 0x89 has A = 0, B = 1, C = 0, D = 1: the source gets
// n = 1 and so alpha, the destination n = -1 with D and so one minus alpha, which is the usual
// source-over blend.
VkPipelineColorBlendAttachmentState BlendAttachment(u32 key, bool dual_source) {
  VkPipelineColorBlendAttachmentState blend{};
  // The key stores blocked channels, so the bits are inverted and a zero field writes all four.
  // Key 0x1000 gives 8 after the shift, hence mask 7: red, green and blue are written and alpha is
  // kept.
  blend.colorWriteMask = ~(key >> 9) & 0xFu;
  // Fixed-function blending needs bit 0 set and bits 13 to 15 all clear. Bits 13 and 14 are the
  // logic operation; bit 15 turns blending off in the same way.
  blend.blendEnable = (key & 0xE001u) == 1 ? VK_TRUE : VK_FALSE;
  const u32 a = (key >> 1) & 3, b = (key >> 3) & 3, c = (key >> 5) & 3, d = (key >> 7) & 3;
  // With dual-source blending the weight comes from the alpha of the fragment shader's second
  // output, so it can differ from the alpha that the first output writes to the target. Without it
  // one alpha has to serve both.
  VkBlendFactor alpha = dual_source ? VK_BLEND_FACTOR_SRC1_ALPHA : VK_BLEND_FACTOR_SRC_ALPHA;
  VkBlendFactor one_minus = dual_source ? VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA : VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
  // Selector 1 weighs by the alpha already in the target. The other values of C use the shader's
  // alpha, so the shader has to supply the right weight for them.
  if (c == 1) {
    alpha = VK_BLEND_FACTOR_DST_ALPHA;
    one_minus = VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA;
  }
  // For A, B and D, 0 means the source colour and 1 the destination colour. Values 2 and 3 match
  // neither side and so add nothing to either coefficient.
  const Factor source = TermFactor(int(a == 0) - int(b == 0), d == 0, alpha, one_minus);
  const Factor dest = TermFactor(int(a == 1) - int(b == 1), d == 1, alpha, one_minus);
  blend.srcColorBlendFactor = source.factor;
  blend.dstColorBlendFactor = dest.factor;
  blend.colorBlendOp = VK_BLEND_OP_ADD;
  if (source.negative && dest.negative) {
    blend.srcColorBlendFactor = VK_BLEND_FACTOR_ZERO;
    blend.dstColorBlendFactor = VK_BLEND_FACTOR_ZERO;
  } else if (source.negative) {
    // Reverse subtract computes destination minus source. Key 0x85 (A = 2, B = 0, C = 0, D = 1)
    // gives the source a negative alpha and the destination ONE, so the result is Cd - Cs * alpha.
    blend.colorBlendOp = VK_BLEND_OP_REVERSE_SUBTRACT;
  } else if (dest.negative) {
    // The mirrored case: with A = 2, B = 1 and D = 0 the result is Cs - Cd * alpha.
    blend.colorBlendOp = VK_BLEND_OP_SUBTRACT;
  }
  // Alpha is not blended: the first output's alpha replaces the one in the target, whatever the
  // colour equation does.
  blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
  blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ZERO;
  blend.alphaBlendOp = VK_BLEND_OP_ADD;
  return blend;
}

// Turns a key and its depth-stencil states into a pipeline, or returns null. When states equals
// kDynamicStates the depth and stencil settings are left to the command buffer, otherwise they are
// baked in. It takes pipeline_mutex itself for multisampled keys, so it must not be called with
// that mutex held.
VkPipeline VulkanGsRenderer::MakePipeline(u32 key, u32 states, VkSampleCountFlagBits* made_for) {
  // No layout, or a logic operation the device cannot do: no pipeline (nothing null reaches Vulkan).
  if (draw_layout == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  // Bits 13 and 14 hold the logic operation, and enabling one needs the device's logicOp feature.
  if ((key & 0x6000u) != 0 && !gpu.logic_op) return VK_NULL_HANDLE;
  // Bits 28 to 30 are read in two ways: as a number, where 7 stands for the generic vertex shader,
  // and as separate flags, where bit 30 means lit. That is why lit excludes 7, which would
  // otherwise pick a lit fragment shader.
  const u32 kind = (key >> 28) & 7;
  const bool lit = (key & (1u << 30)) != 0 && kind != 7;
  // True for kinds with bit 28 or 29 set, 7 included. These take no vertex-buffer input, which
  // changes both the vertex input state and the list of dynamic states below.
  const bool mesh = (key & (3u << 28)) != 0;
  VkShaderModule vertex;
  // The order of these tests matters. Kind 7 has bits 28 and 29 set too and must be caught first,
  // and kind 3 has both bits and must reach the bit 29 branch before the bit 28 one.
  if (kind == 7) {
    vertex = generic_module;
  } else if (key & (1u << 29)) {
    vertex = kind == 3 ? rw_module : (lit ? chars_enhanced_module : chars_module);
  } else if (key & (1u << 28)) {
    vertex = lit ? room_enhanced_module : room_module;
  } else if (lit) {
    // GS vertices have no lighting outputs for the lit fragment shaders to read: no pipeline.
    vertex = VK_NULL_HANDLE;
  } else {
    vertex = gs_vert_module;
  }
  const bool blend_shader = (key & kKeyShaderBlend) != 0;
  VkShaderModule fragment = lit ? (blend_shader ? lit_frag_blend_module : lit_frag_module)
                                : (blend_shader ? gs_frag_blend_module : gs_frag_module);
  // Catches the unlit-vertex case above as well as any module that is still null.
  if (vertex == VK_NULL_HANDLE || fragment == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  VkSampleCountFlagBits samples = VK_SAMPLE_COUNT_1_BIT;
  if (key & kKeyMultisampled) {
    // The kick changes the count under the mutex while workers compile.
    {
      std::lock_guard<std::mutex> lock(pipeline_mutex);
      samples = msaa_samples;
    }
    // A multisampled key makes sense only while a count of two or more is set. Vulkan needs the
    // pipeline's count to match the attachments, so a one-sample pipeline must not be stored under
    // such a key.
    if (samples < 2) return VK_NULL_HANDLE;
  }
  // Reports the count that was really used, since msaa_samples may have changed by the time the
  // caller looks. The early returns above leave the variable untouched.
  if (made_for != nullptr) *made_for = samples;

  // The key's feature bits reach the fragment shader as specialisation constant 0, so one module
  // serves many keys and each feature set is compiled separately. The vertex stage gets no
  // constants.
  const u32 features = KeyFeatures(key);
  const VkSpecializationMapEntry entry{0, 0, 4};
  const VkSpecializationInfo specialisation{1, &entry, 4, &features};
  VkPipelineShaderStageCreateInfo stages[2] = {{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO},
                                               {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO}};
  stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
  stages[0].module = vertex;
  stages[0].pName = "main";
  stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
  stages[1].module = fragment;
  stages[1].pName = "main";
  stages[1].pSpecializationInfo = &specialisation;

  const bool dynamic = states == kDynamicStates;
  // Binding 0 is a 32-byte vertex whose attributes end at byte 30. Binding 1 holds one vec4:
  // states bit 0x40 steps it 16 bytes per vertex, while a stride of 0 makes every vertex read the
  // same value. With dynamic states this stride is ignored and the command buffer sets it.
  const VkVertexInputBindingDescription bindings[2] = {
      {0, 32, VK_VERTEX_INPUT_RATE_VERTEX},
      {1, !dynamic && (states & 0x40) ? 16u : 0u, VK_VERTEX_INPUT_RATE_VERTEX},
  };
  // clang-format off
  const VkVertexInputAttributeDescription attributes[6] = {
      {0, 0, VK_FORMAT_R32G32_SFLOAT, 0},      {1, 0, VK_FORMAT_R8G8B8A8_UNORM, 8},
      {2, 0, VK_FORMAT_R32G32B32_SFLOAT, 12},  {3, 0, VK_FORMAT_R32_UINT, 24},
      {4, 0, VK_FORMAT_R8G8_UNORM, 28},        {5, 1, VK_FORMAT_R32G32B32A32_SFLOAT, 0},
  };
  // clang-format on
  VkPipelineVertexInputStateCreateInfo input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
  // Mesh kinds keep an empty input state, so their vertex shaders cannot declare input attributes
  // and must get their data another way.
  if (!mesh) {
    input.vertexBindingDescriptionCount = 2;
    input.pVertexBindingDescriptions = bindings;
    input.vertexAttributeDescriptionCount = 6;
    input.pVertexAttributeDescriptions = attributes;
  }
  VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
  assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
  VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
  viewport.viewportCount = 1;
  viewport.scissorCount = 1;
  VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
  raster.polygonMode = VK_POLYGON_MODE_FILL;
  // Nothing is culled, so the winding of a triangle does not decide whether it is drawn.
  raster.cullMode = VK_CULL_MODE_NONE;
  raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
  raster.lineWidth = 1.0f;
  VkPipelineMultisampleStateCreateInfo multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
  multisample.rasterizationSamples = samples;

  VkPipelineColorBlendAttachmentState attachment = BlendAttachment(key, gpu.dual_source_blend);
  VkPipelineColorBlendStateCreateInfo blend{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
  const u32 logic = (key >> 13) & 3;
  blend.logicOpEnable = logic != 0 ? VK_TRUE : VK_FALSE;
  // Value 1 is AND; 2 and 3 are both OR. For 0 the operation is disabled and this choice is
  // ignored.
  blend.logicOp = logic == 1 ? VK_LOGIC_OP_AND : VK_LOGIC_OP_OR;
  blend.attachmentCount = 1;
  blend.pAttachments = &attachment;

  VkPipelineDepthStencilStateCreateInfo depth{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
  // Layout of the baked states: bit 0 depth test, bit 1 depth write, bits 2-3 compare, bits 4-5
  // stencil mode, bit 6 the second stride. For example 0x1B tests and writes with greater-or-equal
  // and uses stencil mode 1. Vulkan writes depth only while the test is enabled, so bit 1 has no
  // effect without bit 0.
  if (!dynamic) {
    depth.depthTestEnable = (states & 1) ? VK_TRUE : VK_FALSE;
    depth.depthWriteEnable = (states & 2) ? VK_TRUE : VK_FALSE;
    depth.depthCompareOp = kCompare[(states >> 2) & 3];
    const u32 stencil = (states >> 4) & 3;
    depth.stencilTestEnable = stencil != 0 ? VK_TRUE : VK_FALSE;
    VkStencilOpState op{VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_STENCIL_OP_KEEP, VK_COMPARE_OP_ALWAYS, 0, 0, 0};
    // Mode 1 draws only where stencil bit 0 is set, the mark that DateSetup leaves, and changes no
    // stencil bits.
    if (stencil == 1) {
      op.compareOp = VK_COMPARE_OP_EQUAL;
      op.compareMask = 1;
      op.reference = 1;
    } else if (stencil >= 2) {
      // Modes 2 and 3 set or clear stencil bit 1 wherever a pixel passes. The write mask of 2 is
      // what keeps the mark in bit 0 intact.
      op.passOp = VK_STENCIL_OP_REPLACE;
      op.writeMask = 2;
      op.reference = stencil == 2 ? 2 : 0;
    }
    // Both faces need the same operations because neither is culled.
    depth.front = op;
    depth.back = op;
  }
  std::vector<VkDynamicState> dynamics = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
  // Each state listed here must be set in the command buffer before a draw with this pipeline,
  // since its baked value is ignored.
  if (dynamic) {
    dynamics.insert(dynamics.end(), {VK_DYNAMIC_STATE_DEPTH_TEST_ENABLE, VK_DYNAMIC_STATE_DEPTH_WRITE_ENABLE,
                                     VK_DYNAMIC_STATE_DEPTH_COMPARE_OP, VK_DYNAMIC_STATE_STENCIL_TEST_ENABLE});
    // A mesh pipeline has no vertex bindings, so the binding stride is the one state left out.
    if (mesh) {
      dynamics.insert(dynamics.end(), {VK_DYNAMIC_STATE_STENCIL_REFERENCE, VK_DYNAMIC_STATE_STENCIL_OP,
                                       VK_DYNAMIC_STATE_STENCIL_COMPARE_MASK, VK_DYNAMIC_STATE_STENCIL_WRITE_MASK});
    } else {
      dynamics.insert(dynamics.end(), {VK_DYNAMIC_STATE_VERTEX_INPUT_BINDING_STRIDE, VK_DYNAMIC_STATE_STENCIL_OP,
                                       VK_DYNAMIC_STATE_STENCIL_COMPARE_MASK, VK_DYNAMIC_STATE_STENCIL_WRITE_MASK,
                                       VK_DYNAMIC_STATE_STENCIL_REFERENCE});
    }
  }
  VkPipelineDynamicStateCreateInfo dynamic_info{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
  dynamic_info.dynamicStateCount = static_cast<u32>(dynamics.size());
  dynamic_info.pDynamicStates = dynamics.data();

  const VkFormat colour_format = VK_FORMAT_R8G8B8A8_UNORM;
  VkPipelineRenderingCreateInfo rendering{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
  rendering.colorAttachmentCount = 1;
  rendering.pColorAttachmentFormats = &colour_format;
  rendering.depthAttachmentFormat = VK_FORMAT_D32_SFLOAT_S8_UINT;
  rendering.stencilAttachmentFormat = VK_FORMAT_D32_SFLOAT_S8_UINT;
  VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
  // The pipeline is made against one representative render pass. RenderPass makes passes that
  // differ from it only in load and store operations, which Vulkan counts as compatible, so one
  // pipeline serves them all.
  if (g_vk_path == VkPath::Vulkan11Passes && colour_depth_pass != VK_NULL_HANDLE) {
    info.renderPass = colour_depth_pass;
    info.subpass = 0;
  } else {
    info.pNext = &rendering;
  }
  info.stageCount = 2;
  info.pStages = stages;
  info.pVertexInputState = &input;
  info.pInputAssemblyState = &assembly;
  info.pViewportState = &viewport;
  info.pRasterizationState = &raster;
  info.pMultisampleState = &multisample;
  info.pDepthStencilState = &depth;
  info.pColorBlendState = &blend;
  info.pDynamicState = &dynamic_info;
  info.layout = draw_layout;
  VkPipeline pipeline = VK_NULL_HANDLE;
  if (vkCreateGraphicsPipelines(device, pipeline_cache, 1, &info, nullptr, &pipeline) != VK_SUCCESS) {
    return VK_NULL_HANDLE;
  }
  return pipeline;
}

// The low half of the key is the pipeline key and the high half is the states plus one. A plain
// 32-bit key has a high half of 0, which wraps to 0xFFFFFFFF; a high half of 0x1C gives states
// 0x1B. Keys that agree under kGroupMask compile one after another, other groups side by side.
VkPipeline VulkanGsRenderer::MakeGrouped(u64 key) {
  const u32 group = static_cast<u32>(key) & kGroupMask;
  {
    std::unique_lock<std::mutex> lock(pipeline_mutex);
    pipeline_cv.wait(lock, [&] { return groups_in_progress.count(group) == 0; });
    groups_in_progress.insert(group);
  }
  // Compiled with the mutex released: MakePipeline locks it for multisampled keys and would
  // deadlock, and other threads would stall for the whole compile.
  const VkPipeline pipeline = MakePipeline(static_cast<u32>(key), static_cast<u32>((key >> 32) - 1));
  {
    std::lock_guard<std::mutex> lock(pipeline_mutex);
    // Done for a null result as well, otherwise waiters of this group would sleep forever.
    groups_in_progress.erase(group);
  }
  // All waiters are woken, because a single wake-up could go to one that waits for a different
  // group.
  pipeline_cv.notify_all();
  return pipeline;
}

// Stores a finished pipeline in the table. A negative time marks one that the worker made and
// changes only the log line.
void VulkanGsRenderer::KeepPipeline(u32 key, VkPipeline pipeline, double milliseconds) {
  made_pipelines[key] = pipeline;
  if (PipelineLog()) {
    if (milliseconds >= 0) {
      std::fprintf(stderr, "[gpu] pipeline %08X made in %.2f ms (%zu)\n", key, milliseconds, made_pipelines.size());
    } else {
      std::fprintf(stderr, "[gpu] pipeline %08X made by the worker (%zu)\n", key, made_pipelines.size());
    }
  }
  // The set is marked as changed only for a key not known before, so remaking a known pipeline
  // leaves pipelines_dirty alone.
  if (known_keys.insert(key).second) pipelines_dirty = true;
}

void VulkanGsRenderer::KeepBaked(u64 key, VkPipeline pipeline) {
  baked_pipelines[key] = pipeline;
  if (known_baked_keys.insert(key).second) pipelines_dirty = true;
}

VkPipeline VulkanGsRenderer::PipelineFor(u32 key) {
  // The null check keeps the initial value of last_key from matching before anything has been
  // cached.
  if (key == last_key && last_pipeline != VK_NULL_HANDLE) return last_pipeline;
  // The flag spares the draw path the collecting when nothing is ready. It comes before the lookup
  // so that a pipeline the worker has just finished is found in this same call.
  if (made_waiting.load()) TakeMadePipelines();
  if (auto found = made_pipelines.find(key); found != made_pipelines.end()) {
    last_key = key;
    last_pipeline = found->second;
    return found->second;
  }
  if ((key & kKeyFeaturesOff) != 0 && asynchronous) {
    const VkPipeline fallback = PipelineFor(key & ~kKeyFeaturesOff);
    if (fallback != VK_NULL_HANDLE) {
      // The asked set lets only the first request for a key reach the worker.
      if (asked.insert(key).second) AskWorker(key, true);
      return fallback;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const VkPipeline pipeline = MakeGrouped(key);
  // A failure is not stored, so the next draw with this key tries again.
  if (pipeline == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  KeepPipeline(key, pipeline, MillisecondsSince(start));
  return pipeline;
}

// Works like PipelineFor, with the depth-stencil states as part of the key. Both share the asked
// set; MakeGrouped's decoding expects states plus one in the upper half of a baked key, which
// keeps it apart from a plain key.
VkPipeline VulkanGsRenderer::BakedPipelineFor(u32 key, u32 states) {
  const u64 g = BakedKey(key, states);
  if (g == last_baked_key && last_baked_pipeline != VK_NULL_HANDLE) return last_baked_pipeline;
  if (made_waiting.load()) TakeMadePipelines();
  if (auto found = baked_pipelines.find(g); found != baked_pipelines.end()) {
    last_baked_key = g;
    last_baked_pipeline = found->second;
    return found->second;
  }
  if ((key & kKeyFeaturesOff) != 0 && asynchronous) {
    const VkPipeline fallback = BakedPipelineFor(key & ~kKeyFeaturesOff, states);
    if (fallback != VK_NULL_HANDLE) {
      if (asked.insert(g).second) AskWorker(g, true);
      return fallback;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  const VkPipeline pipeline = MakeGrouped(g);
  if (pipeline == VK_NULL_HANDLE) return VK_NULL_HANDLE;
  KeepBaked(g, pipeline);
  if (PipelineLog()) {
    std::fprintf(stderr, "[gpu] pipeline %08X, states %02X, made in %.1f ms\n", key, states,
                 MillisecondsSince(start));
  }
  last_baked_key = g;
  last_baked_pipeline = pipeline;
  return pipeline;
}

// Makes the compute pipeline that reads depth through a sampler and the graphics pipeline that
// DepthIn draws with. It needs memory_set_layout first and stops at the first failure, leaving
// what was already made in the members.
bool VulkanGsRenderer::MakeDepthPipelines() {
  if (memory_set_layout == VK_NULL_HANDLE) return false;
  depth_swizzle_module = ShaderModule(device, "swizzle_depth_comp");
  depth_vert_module = ShaderModule(device, "date_vert");
  depth_load_module = ShaderModule(device, "depth_load_frag");
  if (depth_swizzle_module == VK_NULL_HANDLE || depth_vert_module == VK_NULL_HANDLE ||
      depth_load_module == VK_NULL_HANDLE) {
    return false;
  }
  VkDescriptorSetLayoutBinding binding{0, VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, 1, VK_SHADER_STAGE_COMPUTE_BIT,
                                       nullptr};
  VkDescriptorSetLayoutCreateInfo set_info{VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
  set_info.bindingCount = 1;
  set_info.pBindings = &binding;
  if (vkCreateDescriptorSetLayout(device, &set_info, nullptr, &depth_read_layout) != VK_SUCCESS) {
    // Vulkan leaves the output handle undefined on failure, so it is set back to null for later
    // checks.
    depth_read_layout = VK_NULL_HANDLE;
    return false;
  }
  // The order fixes the set numbers in the shader: 0 is GS memory, 1 the depth image.
  const VkDescriptorSetLayout compute_sets[2] = {memory_set_layout, depth_read_layout};
  VkPushConstantRange compute_range{VK_SHADER_STAGE_COMPUTE_BIT, 0, 64};
  VkPipelineLayoutCreateInfo layout_info{VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
  layout_info.setLayoutCount = 2;
  layout_info.pSetLayouts = compute_sets;
  layout_info.pushConstantRangeCount = 1;
  layout_info.pPushConstantRanges = &compute_range;
  if (vkCreatePipelineLayout(device, &layout_info, nullptr, &depth_swizzle_layout) != VK_SUCCESS) {
    depth_swizzle_layout = VK_NULL_HANDLE;
    return false;
  }
  VkComputePipelineCreateInfo compute{VK_STRUCTURE_TYPE_COMPUTE_PIPELINE_CREATE_INFO};
  compute.stage = {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO};
  compute.stage.stage = VK_SHADER_STAGE_COMPUTE_BIT;
  compute.stage.module = depth_swizzle_module;
  compute.stage.pName = "main";
  compute.layout = depth_swizzle_layout;
  if (vkCreateComputePipelines(device, pipeline_cache, 1, &compute, nullptr, &depth_swizzle_pipeline) != VK_SUCCESS) {
    depth_swizzle_pipeline = VK_NULL_HANDLE;
    return false;
  }
  // DepthIn pushes a whole SwizzleParams from offset 0 through this layout, so that struct must
  // fit in 48 bytes. The create info is reused with only the sets and the range exchanged.
  VkPushConstantRange load_range{VK_SHADER_STAGE_FRAGMENT_BIT, 0, 48};
  layout_info.setLayoutCount = 1;
  layout_info.pSetLayouts = &memory_set_layout;
  layout_info.pPushConstantRanges = &load_range;
  if (vkCreatePipelineLayout(device, &layout_info, nullptr, &depth_load_layout) != VK_SUCCESS) {
    depth_load_layout = VK_NULL_HANDLE;
    return false;
  }
  VkPipelineDepthStencilStateCreateInfo depth{VK_STRUCTURE_TYPE_PIPELINE_DEPTH_STENCIL_STATE_CREATE_INFO};
  // The test has to be on for depth to be written at all; comparing with ALWAYS then lets every
  // pixel through.
  depth.depthTestEnable = VK_TRUE;
  depth.depthWriteEnable = VK_TRUE;
  depth.depthCompareOp = VK_COMPARE_OP_ALWAYS;
  depth_load_pipeline = MakeWholeTargetPipeline(depth_vert_module, depth_load_module, depth, depth_load_layout);
  return depth_load_pipeline != VK_NULL_HANDLE;
}

// Makes pipelines for draws that cover a target with a single triangle: no vertex buffers, fixed
// depth-stencil state, and only viewport and scissor dynamic. A null colour means no colour
// attachment, and the formats and the render pass below follow from that.
VkPipeline VulkanGsRenderer::MakeWholeTargetPipeline(VkShaderModule vertex, VkShaderModule fragment,
                                                     const VkPipelineDepthStencilStateCreateInfo& depth,
                                                     VkPipelineLayout layout, VkSampleCountFlagBits samples,
                                                     const VkPipelineColorBlendAttachmentState* colour) {
  VkPipelineShaderStageCreateInfo stages[2] = {{VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO},
                                               {VK_STRUCTURE_TYPE_PIPELINE_SHADER_STAGE_CREATE_INFO}};
  stages[0].stage = VK_SHADER_STAGE_VERTEX_BIT;
  stages[0].module = vertex;
  stages[0].pName = "main";
  stages[1].stage = VK_SHADER_STAGE_FRAGMENT_BIT;
  stages[1].module = fragment;
  stages[1].pName = "main";
  VkPipelineVertexInputStateCreateInfo input{VK_STRUCTURE_TYPE_PIPELINE_VERTEX_INPUT_STATE_CREATE_INFO};
  VkPipelineInputAssemblyStateCreateInfo assembly{VK_STRUCTURE_TYPE_PIPELINE_INPUT_ASSEMBLY_STATE_CREATE_INFO};
  assembly.topology = VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST;
  VkPipelineViewportStateCreateInfo viewport{VK_STRUCTURE_TYPE_PIPELINE_VIEWPORT_STATE_CREATE_INFO};
  viewport.viewportCount = 1;
  viewport.scissorCount = 1;
  VkPipelineRasterizationStateCreateInfo raster{VK_STRUCTURE_TYPE_PIPELINE_RASTERIZATION_STATE_CREATE_INFO};
  raster.polygonMode = VK_POLYGON_MODE_FILL;
  raster.cullMode = VK_CULL_MODE_NONE;
  raster.lineWidth = 1.0f;
  VkPipelineMultisampleStateCreateInfo multisample{VK_STRUCTURE_TYPE_PIPELINE_MULTISAMPLE_STATE_CREATE_INFO};
  multisample.rasterizationSamples = samples;
  VkPipelineColorBlendStateCreateInfo blend{VK_STRUCTURE_TYPE_PIPELINE_COLOR_BLEND_STATE_CREATE_INFO};
  blend.attachmentCount = colour != nullptr ? 1 : 0;
  blend.pAttachments = colour;
  const VkDynamicState dynamics[2] = {VK_DYNAMIC_STATE_VIEWPORT, VK_DYNAMIC_STATE_SCISSOR};
  // Without a fragment stage the triangle only runs the depth and stencil operations.
  VkPipelineDynamicStateCreateInfo dynamic_info{VK_STRUCTURE_TYPE_PIPELINE_DYNAMIC_STATE_CREATE_INFO};
  dynamic_info.dynamicStateCount = 2;
  dynamic_info.pDynamicStates = dynamics;
  const VkFormat colour_format = VK_FORMAT_R8G8B8A8_UNORM;
  VkPipelineRenderingCreateInfo rendering{VK_STRUCTURE_TYPE_PIPELINE_RENDERING_CREATE_INFO};
  rendering.colorAttachmentCount = colour != nullptr ? 1 : 0;
  rendering.pColorAttachmentFormats = colour != nullptr ? &colour_format : nullptr;
  rendering.depthAttachmentFormat = VK_FORMAT_D32_SFLOAT_S8_UINT;
  rendering.stencilAttachmentFormat = VK_FORMAT_D32_SFLOAT_S8_UINT;
  VkGraphicsPipelineCreateInfo info{VK_STRUCTURE_TYPE_GRAPHICS_PIPELINE_CREATE_INFO};
  // Only pipelines without colour are tied to depth_pass, matching the depth-only passes that
  // BeginRendering begins.
  if (g_vk_path == VkPath::Vulkan11Passes && depth_pass != VK_NULL_HANDLE && colour == nullptr) {
    info.renderPass = depth_pass;
  } else {
    info.pNext = &rendering;
  }
  // With a null fragment module the second entry of stages is filled but not read.
  info.stageCount = fragment != VK_NULL_HANDLE ? 2 : 1;
  info.pStages = stages;
  info.pVertexInputState = &input;
  info.pInputAssemblyState = &assembly;
  info.pViewportState = &viewport;
  info.pRasterizationState = &raster;
  info.pMultisampleState = &multisample;
  info.pDepthStencilState = &depth;
  info.pColorBlendState = &blend;
  info.pDynamicState = &dynamic_info;
  info.layout = layout;
  VkPipeline pipeline = VK_NULL_HANDLE;
  if (vkCreateGraphicsPipelines(device, pipeline_cache, 1, &info, nullptr, &pipeline) != VK_SUCCESS) {
    return VK_NULL_HANDLE;
  }
  return pipeline;
}

}  // namespace ps2gpu
