// The shader modules built into the program: gpu/shaders/<name>.{vert,frag,comp} compiled by
// glslc (--target-env=vulkan1.1) at build time and embedded as SPIR-V words.
#pragma once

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

}  // namespace ps2gpu
