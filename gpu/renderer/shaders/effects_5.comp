// effects_5, MotionBlur (full size, into `dst` at the invocation): each pixel's motion since the
// previous frame from its view position and the 3 x 4 reprojection matrix p4-p15, scaled by p16,
// kept off the protected point, cut to p17 of the rectangle height, then blurred along it over 8
// to 20 taps that skip nearer geometry. Pixels that barely move get alpha -1 (Composite skips them).
#version 450
#include "effects_common.glsl"

void main() {
  ivec2 q;
  if (!FullPixel(q)) return;
  const ivec2 inv = Invocation();
  const vec2 pixel = vec2(q) + 0.5;
  const vec2 texel = 1.0 / vec2(textureSize(target_tex, 0));
  const float z = min(DepthAt(pixel), 2000.0);
  const vec3 v = ViewPos(pixel, z);
  const vec4 v1 = vec4(v, 1.0);
  const vec3 previous = vec3(dot(vec4(pc.p[4], pc.p[5], pc.p[6], pc.p[7]), v1),
                             dot(vec4(pc.p[8], pc.p[9], pc.p[10], pc.p[11]), v1),
                             dot(vec4(pc.p[12], pc.p[13], pc.p[14], pc.p[15]), v1));
  vec2 motion = previous.z > 0.1 ? pixel - ToPixel(previous) : vec2(0.0);
  const float w = Protected(v, vec3(pc.p[18], pc.p[19], pc.p[20]), pc.p[21], 2.2);
  motion *= pc.p[16] * (1.0 - w);
  float len = length(motion);
  const float longest = pc.p[17] * RectSize().y;
  if (len > longest) {
    motion *= longest / len;
    len = longest;
  }
  const vec4 here = texelFetch(target_tex, q, 0);
  if (len * pc.p[16] < 0.75) {
    imageStore(dst, inv, vec4(here.rgb, -1.0));
    return;
  }
  const int taps = clamp(int(len / 3.0), 8, 20);
  const float jitter = Noise(pixel) - 0.5;
  vec3 sum = here.rgb;
  float weights = 1.0;
  for (int i = 0; i < taps; ++i) {
    const float t = (float(i) + 0.5 + jitter) / float(taps) - 0.5;
    const vec2 at = clamp(pixel + motion * t, RectMin() + 0.5, vec2(pc.rect.zw) - 0.5);
    const float weight = DepthAt(at) < 0.9 * z ? 0.0 : 1.0;
    sum += texture(target_tex, at * texel).rgb * weight;
    weights += weight;
  }
  imageStore(dst, inv, vec4(sum / weights, here.a));
}
