// effects_13, ReflectTrace (into `dst`, at the trace image's size): for pixels whose stencil has
// bit 1 (reflective surfaces drawn with stencil marks), a ray along the reflected view vector
// marched through the depth buffer (24 steps at reduced size, 40 at full, up to p10 view units),
// refined by halving; writes the colour where it hits and its weight (Fresnel with reflectance
// p12, fades at the rectangle's edges, the ray's end and the far limit p6, strength p11), else 0.
#version 450
#include "effects_common.glsl"

void main() {
  const float div = float(max(pc.size.w, 1));
  vec2 pixel;
  if (!ReducedPixel(div, pixel)) return;
  const ivec2 inv = Invocation();
  const ivec2 at = clamp(ivec2(floor(pixel)), pc.rect.xy, pc.rect.zw - 1);
  if ((texelFetch(stencil_tex, at, 0).x & 2u) == 0u) {
    imageStore(dst, inv, vec4(0.0));
    return;
  }
  const float z = DepthAt(pixel);
  if (z > pc.p[6]) {
    imageStore(dst, inv, vec4(0.0));
    return;
  }
  const vec3 c = ViewPos(pixel, z);
  const vec3 n = NormalAt(pixel, c, max(pc.p[13] * max(pc.p[15], 1.0), 1.0));
  const vec3 v = normalize(c);
  const vec3 r = reflect(v, n);
  const float fresnel = pc.p[12] + (1.0 - pc.p[12]) * pow(1.0 - clamp(dot(-v, n), 0.0, 1.0), 5.0);
  if (pc.p[14] > 2.5) {
    imageStore(dst, inv, vec4(n * 0.5 + 0.5, 1.0));
    return;
  }
  const float away = smoothstep(0.0, 0.2, r.z);
  if (away == 0.0) {
    imageStore(dst, inv, vec4(0.0));
    return;
  }
  const int steps = div > 1.0 ? 24 : 40;
  const float jitter = StillNoise(vec2(inv));
  float previous = 0.15;
  bool hit = false;
  float t = 0.15;
  for (int i = 1; i <= steps; ++i) {
    const float f = (float(i) - 0.5 + jitter) / float(steps);
    t = 0.15 + pc.p[10] * f * f;
    const vec3 point = c + r * t;
    if (point.z < 0.2) break;
    const vec2 pp = ToPixel(point);
    if (!InRect(pp)) break;
    const float behind = point.z - DepthAt(pp);
    if (behind > 0.0 && behind < max(0.3, 0.06 * point.z + (t - previous))) {
      float lo = previous, hi = t;
      for (int k = 0; k < 7; ++k) {
        const float mid = (lo + hi) * 0.5;
        const vec3 pm = c + r * mid;
        if (pm.z - DepthAt(ToPixel(pm)) > 0.0) {
          hi = mid;
        } else {
          lo = mid;
        }
      }
      t = hi;
      hit = true;
      break;
    }
    previous = t;
  }
  if (!hit) {
    imageStore(dst, inv, vec4(0.0));
    return;
  }
  const vec2 hp = ToPixel(c + r * t);
  const vec2 size = RectSize();
  const float side = min(min((hp.x - RectMin().x) / size.x, (float(pc.rect.z) - hp.x) / size.x),
                         min((hp.y - RectMin().y) / size.y, (float(pc.rect.w) - hp.y) / size.y));
  const float edges = smoothstep(0.0, 0.08, side);
  const float reach = 1.0 - smoothstep(0.6 * pc.p[10], pc.p[10], t);
  const float far_fade = 1.0 - smoothstep(0.6 * pc.p[6], pc.p[6], z);
  const vec3 colour = texture(target_tex, hp / vec2(textureSize(target_tex, 0))).rgb;
  imageStore(dst, inv, vec4(colour, away * fresnel * edges * reach * far_fade * pc.p[11]));
}
