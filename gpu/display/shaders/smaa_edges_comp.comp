// SMAA's first pass: luma edge detection with local contrast adaptation. Writes (left, top, 0, 0)
// edge flags for every pixel of the picture.
#version 450
#extension GL_GOOGLE_include_directive : require

#include "smaa.glsl"

layout(set = 0, binding = 0) uniform sampler2D colorTex;
layout(set = 0, binding = 3, rgba8) uniform writeonly image2D edges;

float Luma(vec2 q) { return dot(textureLod(colorTex, q, 0.0).rgb, vec3(0.2126, 0.7152, 0.0722)); }

void main() {
  ivec2 p;
  vec2 texcoord;
  if (!SmaaPixel(p, texcoord)) return;
  vec4 offset0 = rt.xyxy * vec4(-1.0, 0.0, 0.0, -1.0) + texcoord.xyxy;
  vec4 offset1 = rt.xyxy * vec4(1.0, 0.0, 0.0, 1.0) + texcoord.xyxy;
  vec4 offset2 = rt.xyxy * vec4(-2.0, 0.0, 0.0, -2.0) + texcoord.xyxy;

  float L = Luma(texcoord);
  float Lleft = Luma(offset0.xy);
  float Ltop = Luma(offset0.zw);
  vec4 delta;
  delta.xy = abs(L - vec2(Lleft, Ltop));
  vec2 e = step(vec2(kThreshold), delta.xy);
  if (dot(e, vec2(1.0)) == 0.0) {
    imageStore(edges, p, vec4(0.0));
    return;
  }
  float Lright = Luma(offset1.xy);
  float Lbottom = Luma(offset1.zw);
  delta.zw = abs(L - vec2(Lright, Lbottom));
  vec2 max_delta = max(delta.xy, delta.zw);
  float Lleftleft = Luma(offset2.xy);
  float Ltoptop = Luma(offset2.zw);
  delta.zw = abs(vec2(Lleft, Ltop) - vec2(Lleftleft, Ltoptop));
  max_delta = max(max_delta.xy, delta.zw);
  float final_delta = max(max_delta.x, max_delta.y);
  e *= step(final_delta, kLocalContrastFactor * delta.xy);
  imageStore(edges, p, vec4(e, 0.0, 0.0));
}
