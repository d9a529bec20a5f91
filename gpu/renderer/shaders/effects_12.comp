// effects_12, DepthOfField (full size, into `dst` at the invocation): a blur radius from each
// pixel's distance to the focus (p6, or found at the rectangle's centre when 0 or less), scale p4
// and largest radius p5 of the rectangle height, gathered over 24 taps on a golden-angle spiral
// that keep sharp foreground over a blurred background. Sharp pixels get alpha -1.
#version 450
#include "effects_common.glsl"

float g_focus, g_largest;

float BlurAt(float z) {
  const float zc = min(z, 10000.0);
  return g_largest * clamp(pc.p[4] * abs(zc - g_focus) / max(zc, 0.3), 0.0, 1.0);
}

void main() {
  ivec2 q;
  if (!FullPixel(q)) return;
  const float height = RectSize().y;
  g_focus = pc.p[6];
  if (g_focus <= 0.0) {
    const vec2 centre = (RectMin() + vec2(pc.rect.zw)) * 0.5;
    const float o = 0.06 * height;
    g_focus = min(DepthAt(centre), min(min(DepthAt(centre + vec2(o, 0.0)), DepthAt(centre - vec2(o, 0.0))),
                                       min(DepthAt(centre + vec2(0.0, o)), DepthAt(centre - vec2(0.0, o)))));
    g_focus = clamp(g_focus, 1.0, 200.0);
  }
  g_largest = pc.p[5] * height;
  const vec2 pixel = vec2(q) + 0.5;
  const vec2 texel = 1.0 / vec2(textureSize(target_tex, 0));
  const float z = DepthAt(pixel);
  const float blur = BlurAt(z);
  const vec4 here = texelFetch(target_tex, q, 0);
  if (blur < 0.6) {
    imageStore(dst, Invocation(), vec4(here.rgb, -1.0));
    return;
  }
  const float turn = StillNoise(pixel) * 2.0 * kPi;
  vec3 sum = here.rgb;
  float weights = 1.0;
  for (int i = 0; i < 24; ++i) {
    const float r = sqrt((float(i) + 0.5) / 24.0);
    const float angle = float(i) * 2.399963140487671 + turn;
    const vec2 at = clamp(pixel + vec2(cos(angle), sin(angle)) * r * blur, RectMin() + 0.5, vec2(pc.rect.zw) - 0.5);
    const float tz = DepthAt(at);
    const float w = clamp(max(BlurAt(tz), tz < z ? blur : 0.0) - r * blur + 1.0, 0.0, 1.0);
    sum += texture(target_tex, at * texel).rgb * w;
    weights += w;
  }
  imageStore(dst, Invocation(), vec4(sum / weights, here.a));
}
