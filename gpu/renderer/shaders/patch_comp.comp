// patch_comp: up to eight single words of GS memory patched under their masks (an entry with
// mask 0 is skipped).
#version 450
#extension GL_GOOGLE_include_directive : require
layout(local_size_x = 8, local_size_y = 1, local_size_z = 1) in;

#include "gs_memory.glsl"

layout(push_constant) uniform Patch { uvec4 words[8]; } patch_block;

void main() {
  const uvec4 e = patch_block.words[gl_LocalInvocationID.x];
  if (e.z == 0u) return;
  mem[e.x] = (mem[e.x] & ~e.z) | (e.y & e.z);
}
