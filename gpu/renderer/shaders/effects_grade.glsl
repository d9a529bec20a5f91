// The colour grade of BloomGrade (effects_9, with BLOOM defined: the bloom image `src_a` added)
// and Grade (effects_10), over the rectangle at full size: smoothing (p18, p19), sharpening (p17),
// the shoulder (p12), saturation (p14), contrast (p13), warmth (p16) and the vignette (p15), in
// the white level p9, dithered back into eight bits. With smoothing or sharpening the result goes
// to `dst` at the invocation (Composite brings it back), else straight to the target.
#include "effects_common.glsl"

vec3 Load(ivec2 at) { return imageLoad(target, clamp(at, pc.rect.xy, pc.rect.zw - 1)).rgb; }

void main() {
  ivec2 q;
  if (!FullPixel(q)) return;
  const vec4 c = imageLoad(target, q);
  const float white = pc.p[9] > 0.0 ? 1.0 / pc.p[9] : 1.0;
  vec3 colour = c.rgb * white;
  const vec2 qf = vec2(q);

  // 1. Smoothing: four neighbours on a turned cross; averaged in when all are close.
  if (pc.p[18] > 0.0) {
    const float turn = StillNoise(qf) * 2.0 * kPi;
    const float reach = max(pc.p[19], 1.0) * (0.5 + 0.5 * StillNoise(qf + vec2(17.0, 5.0)));
    const float tolerance = pc.p[18] / 255.0;
    vec3 sum = vec3(0.0);
    bool close = true;
    for (int k = 0; k < 4; ++k) {
      const float a = turn + float(k) * kPi / 2.0;
      const ivec2 offset = ivec2(floor(vec2(cos(a), sin(a)) * reach + 0.5));
      const vec3 nb = Load(q + offset) * white;
      close = close && all(lessThanEqual(abs(nb - colour), vec3(tolerance)));
      sum += nb;
    }
    if (close) colour = (colour + sum) * 0.2;
  }

  // 2. Sharpening, adaptive to the local contrast.
  if (pc.p[17] > 0.0) {
    const vec3 up = min(Load(q + ivec2(0, -1)) * white, 1.0), left = min(Load(q + ivec2(-1, 0)) * white, 1.0);
    const vec3 right = min(Load(q + ivec2(1, 0)) * white, 1.0), down = min(Load(q + ivec2(0, 1)) * white, 1.0);
    const vec3 mid = min(colour, 1.0);
    const vec3 lo = min(min(min(up, left), min(right, down)), mid);
    const vec3 hi = max(max(max(up, left), max(right, down)), mid);
    const vec3 amount = sqrt(clamp(min(lo, 1.0 - hi) / max(hi, 0.0001), 0.0, 1.0));
    const vec3 lobe = amount * (-1.0 / mix(8.0, 5.0, clamp(pc.p[17], 0.0, 1.0)));
    const vec3 sharp = (mid + lobe * (up + left + right + down)) / (1.0 + 4.0 * lobe);
    colour = max(colour - mid + sharp, 0.0);
  }

  // 3.
  const vec2 uv = (vec2(Invocation()) + 0.5) / RectSize();
#ifdef BLOOM
  // 4.
  colour += texture(src_a, uv).rgb * pc.p[1];
#endif
  // 5. The shoulder.
  if (pc.p[12] > 0.0) {
    const vec3 over = max(colour - 0.6, 0.0);
    const vec3 soft = 0.6 + (1.0 - exp(-over / 0.4)) * 0.4;
    const vec3 shaped = mix(soft, colour, lessThan(colour, vec3(0.6)));
    colour = mix(colour, shaped, pc.p[12]);
  }
  // 6. Saturation, contrast, warmth.
  colour = mix(vec3(dot(colour, kLuma3)), colour, pc.p[14]);
  colour = (colour - 0.45) * pc.p[13] + 0.45;
  colour *= vec3(1.0 + pc.p[16], 1.0, 1.0 - pc.p[16]);
  // 7. The vignette.
  const vec2 d = (uv - 0.5) * vec2(1.0, RectSize().y / RectSize().x);
  colour *= 1.0 - pc.p[15] * smoothstep(0.25, 0.75, dot(d, d) * 2.2);
  // 8.
  const vec3 stored = clamp(colour / white + (StillNoise(qf) - 0.5) / 255.0, 0.0, 1.0);
  if (pc.p[17] > 0.0 || pc.p[18] > 0.0) {
    imageStore(dst, Invocation(), vec4(stored, c.a));
  } else {
    imageStore(target, q, vec4(stored, c.a));
  }
}
