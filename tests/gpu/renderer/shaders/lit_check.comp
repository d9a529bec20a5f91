// A test build of LitShade (gs_lit.glsl) as a compute shader: entry i holds one pixel's lighting
// inputs and gets the lit colour back. The draw's constant block is set 0 binding 0.
#version 450
#extension GL_GOOGLE_include_directive : require

#define LIT_SET 0
#define LIT_BINDING 0
layout(local_size_x = 1) in;
#include "gs_lit.glsl"

struct Case {
  vec4 shade;
  vec4 place;
  vec4 normal;      // xyz; w lit_on
  vec4 colour;
  vec4 eye;         // xyz; w the program's bits
  vec4 detail;
  vec4 dp1;         // xyz; w non-zero: a material picture
  vec4 dp2;
  vec4 duv;         // duv1 in xy, duv2 in zw
  vec4 result;
};
layout(set = 0, binding = 1) buffer Cases {
  Case c[];
} cases;

void main() {
  const uint i = gl_GlobalInvocationID.x;
  const Case k = cases.c[i];
  cases.c[i].result = LitShadeOf(k.shade, k.place, k.normal.xyz, k.colour, k.normal.w, floatBitsToUint(k.eye.w),
                                 k.eye.xyz, k.dp1.w != 0.0, k.detail, k.dp1.xyz, k.dp2.xyz, k.duv.xy, k.duv.zw);
}
