// decode_image_comp: a texture level decoded from GS memory straight into the texture image, at
// rows row0 on (the levels stacked below each other).
#version 450
#extension GL_GOOGLE_include_directive : require
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

#include "gs_memory.glsl"
#include "decode.glsl"

layout(set = 1, binding = 0, rgba8) uniform writeonly image2D dst;

void Output(uint u, uint v, uint c) { imageStore(dst, ivec2(u, d.row0 + v), unpackUnorm4x8(c)); }

void main() { Decode(); }
