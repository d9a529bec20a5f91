// The shader modules built into the program: gpu/shaders/<name>.{vert,frag,comp} compiled by
// glslc (--target-env=vulkan1.1) at build time and embedded as SPIR-V words.
#pragma once

#include <volk.h>

#include <string_view>

#include "zo2zori/types.h"

namespace ps2gpu {

struct ShaderCode {
  const char* name;  // the module's name (its source's stem)
  const u32* words;
  u64 bytes;
};

// The module of that name, or null when the program has none.
const ShaderCode* FindShader(std::string_view name);

// A module of the shaders built into the program; null when there is none or it cannot be made
// (with vkCreateShaderModule's result through `result` when given; VK_ERROR_UNKNOWN for a name
// the program has no module of).
VkShaderModule ShaderModule(VkDevice device, const char* name, VkResult* result = nullptr);

}  // namespace ps2gpu
