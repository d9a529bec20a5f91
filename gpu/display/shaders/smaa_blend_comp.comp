// SMAA's last pass: neighbourhood blending. Each pixel mixes with the neighbour its strongest
// blending weight points to (through the linear sampler); pixels without weights keep their
// colour. Alpha is 1.
#version 450
#extension GL_GOOGLE_include_directive : require

#include "smaa.glsl"

layout(set = 0, binding = 0) uniform sampler2D colorTex;
layout(set = 0, binding = 1) uniform sampler2D blendTex;
layout(set = 0, binding = 3, rgba8) uniform writeonly image2D smoothed;

void main() {
  ivec2 p;
  vec2 texcoord;
  if (!SmaaPixel(p, texcoord)) return;
  vec4 offset = rt.xyxy * vec4(1.0, 0.0, 0.0, 1.0) + texcoord.xyxy;

  vec4 a;
  a.x = textureLod(blendTex, offset.xy, 0.0).a;  // right
  a.y = textureLod(blendTex, offset.zw, 0.0).g;  // below
  a.wz = textureLod(blendTex, texcoord, 0.0).xz;  // above / left
  vec3 color;
  if (dot(a, vec4(1.0)) < 1e-5) {
    color = textureLod(colorTex, texcoord, 0.0).rgb;
  } else {
    bool h = max(a.x, a.z) > max(a.y, a.w);  // horizontal over vertical
    vec4 blending_offset = h ? vec4(a.x, 0.0, a.z, 0.0) : vec4(0.0, a.y, 0.0, a.w);
    vec2 blending_weight = h ? a.xz : a.yw;
    blending_weight /= dot(blending_weight, vec2(1.0));
    vec4 blending_coord = blending_offset * vec4(rt.xy, -rt.xy) + texcoord.xyxy;
    color = blending_weight.x * textureLod(colorTex, blending_coord.xy, 0.0).rgb;
    color += blending_weight.y * textureLod(colorTex, blending_coord.zw, 0.0).rgb;
  }
  imageStore(smoothed, p, vec4(color, 1.0));
}
