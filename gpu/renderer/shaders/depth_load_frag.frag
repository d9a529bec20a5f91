// depth_load_frag: a depth image's pixels loaded from GS memory: each fragment takes the GS Z of
// its GS pixel in the buffer's Z format as its depth (rows row0 to row0 + rows - 1, columns
// below cols; the others are discarded).
#version 450
#extension GL_GOOGLE_include_directive : require
#define MEMORY_READ_ONLY
#include "gs_memory.glsl"

layout(origin_upper_left) in vec4 gl_FragCoord;
layout(depth_any) out float gl_FragDepth;

layout(push_constant) uniform Params {
  uint bp;
  uint bw;
  uint psm;
  uint cols;
  uint rows;
  uint stride;
  uint to_memory;
  uint depth;
  uint row0;
  uint scale;
} p;

void main() {
  const uint k = max(p.scale, 1u);
  const uvec2 at = uvec2(gl_FragCoord.xy) / k;
  if (at.x >= p.cols || at.y < p.row0 || at.y >= p.row0 + p.rows) discard;
  const uint a = Address(p.bp, p.bw, p.psm, at.x, at.y);
  uint v;
  if (Sixteen(p.psm)) {
    v = (mem[a >> 2] >> ((a & 2u) * 8u)) & 0xFFFFu;
  } else if (TwentyFour(p.psm)) {
    v = mem[a >> 2] & 0xFFFFFFu;
  } else {
    v = mem[a >> 2];
  }
  gl_FragDepth = DepthOfZ(v);
}
