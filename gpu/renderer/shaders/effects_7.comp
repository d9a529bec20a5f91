// effects_7, BloomDown (into `dst`): one level of the bloom chain, thirteen taps around the texel.
// The first level (p10 above 0.5) reads the target's rectangle scaled by the white level,
// averages five groups weighted against fireflies and keeps what lies above the soft threshold
// (p0, knee p2); later levels read the level above (`src_a`) with fixed weights.
#version 450
#include "effects_common.glsl"

vec2 g_uv, g_texel;
float g_white;
bool g_first;

vec3 Tap(vec2 offset) {
  const vec2 at = g_uv + offset * g_texel;
  return g_first ? texture(target_tex, at).rgb * g_white : texture(src_a, at).rgb;
}

void main() {
  const ivec2 inv = Invocation();
  if (inv.x >= pc.size.x || inv.y >= pc.size.y) return;
  const vec2 uv = (vec2(inv) + 0.5) / vec2(pc.size.xy);
  g_first = pc.p[10] > 0.5;
  if (g_first) {
    const vec2 size = vec2(textureSize(target_tex, 0));
    g_texel = 1.0 / size;
    g_uv = (RectMin() + uv * RectSize()) * g_texel;
    g_white = pc.p[9] > 0.0 ? 1.0 / pc.p[9] : 1.0;
  } else {
    g_texel = 1.0 / vec2(textureSize(src_a, 0));
    g_uv = uv;
    g_white = 1.0;
  }
  const vec3 a = Tap(vec2(-2, -2)), b = Tap(vec2(0, -2)), c = Tap(vec2(2, -2));
  const vec3 d = Tap(vec2(-1, -1)), e = Tap(vec2(1, -1));
  const vec3 f = Tap(vec2(-2, 0)), g = Tap(vec2(0, 0)), h = Tap(vec2(2, 0));
  const vec3 i = Tap(vec2(-1, 1)), j = Tap(vec2(1, 1));
  const vec3 k = Tap(vec2(-2, 2)), l = Tap(vec2(0, 2)), m = Tap(vec2(2, 2));
  vec3 colour;
  if (g_first) {
    const vec3 groups[5] = vec3[5]((d + e + i + j) / 4.0, (a + b + f + g) / 4.0, (b + c + g + h) / 4.0,
                                   (f + g + k + l) / 4.0, (g + h + l + m) / 4.0);
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int n = 0; n < 5; ++n) {
      const float w = (n == 0 ? 0.5 : 0.125) / (1.0 + dot(groups[n], kLuma3));
      sum += groups[n] * w;
      weights += w;
    }
    colour = sum / weights;
    const float bright = max(colour.r, max(colour.g, colour.b));
    const float knee = max(pc.p[2], 0.0001);
    const float soft0 = clamp(bright - pc.p[0] + knee, 0.0, 2.0 * knee);
    const float soft = soft0 * soft0 / (4.0 * knee);
    colour *= max(soft, bright - pc.p[0]) / max(bright, 0.0001);
  } else {
    colour = (d + e + i + j) * 0.125 + (a + c + k + m) * 0.03125 + (b + f + h + l) * 0.0625 + g * 0.125;
  }
  imageStore(dst, inv, vec4(colour, 1.0));
}
