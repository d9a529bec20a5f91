// effects_1, AmbientOcclusion (reduced size): occlusion of each cell from the reduced depth
// (`src_a`, the DepthDown output), by the horizon-based method (p18 above 0.5) or the sampled
// one, with the wide term, the far fade, the protected point and the contact shadow towards the
// sun; p20/p21 select the debug views. Writes (ao, view depth).
#version 450
#include "effects_common.glsl"

float g_div;

// The view position of the reduced cell under a pixel, at the cell's centre and its depth.
vec3 AoPos(vec2 pixel) {
  const ivec2 cell = clamp(ivec2(floor((pixel - RectMin()) / g_div)), ivec2(0), pc.size.xy - 1);
  const vec2 d = texelFetch(src_a, cell, 0).xy;
  return ViewPos(RectMin() + (vec2(cell) + 0.5) * g_div, d.x + d.y);
}

float CellDepth(vec2 pixel) {
  const ivec2 cell = clamp(ivec2(floor((pixel - RectMin()) / g_div)), ivec2(0), pc.size.xy - 1);
  const vec2 d = texelFetch(src_a, cell, 0).xy;
  return d.x + d.y;
}

void main() {
  g_div = float(max(pc.size.w, 2));
  vec2 pixel;
  if (!ReducedPixel(g_div, pixel)) return;
  const ivec2 inv = Invocation();
  const vec2 invf = vec2(inv);
  const float p4 = pc.p[4], p6 = pc.p[6];
  const float height = RectSize().y;

  // 1. Depth, the far limit, the normal.
  const float z = DepthAt(pixel);
  if (z > p6) {
    imageStore(dst, inv, vec4(1.0, z, 0.0, 1.0));
    return;
  }
  const vec3 c = ViewPos(pixel, z);
  const vec3 n = NormalAt(pixel, c, g_div);

  // 2. The radius on screen.
  const float screen_radius = p4 / (pc.p[3] * z) * 0.5 * height;
  if (screen_radius < 1.0) {
    imageStore(dst, inv, vec4(1.0, z, 0.0, 1.0));
    return;
  }
  const float spin = StillNoise(invf) * 2.0 * kPi;

  float ao;
  if (pc.p[18] > 0.5) {
    // 3. Horizon-based: three slices, six steps to each side.
    const vec3 v = normalize(-c);
    const float reach = min(screen_radius, 160.0);
    const float jitter = StillNoise(invf + vec2(7.0, 3.0));
    float sum = 0.0;
    for (int i = 0; i < 3; ++i) {
      const float phi = (float(i) + spin / (2.0 * kPi)) * kPi / 3.0;
      const vec2 d = vec2(cos(phi), sin(phi));
      vec3 slice = ViewPos(pixel + d * g_div, z) - c;
      slice = normalize(slice - v * dot(slice, v));
      const vec3 axis = normalize(cross(slice, v));
      const vec3 pn = n - axis * dot(n, axis);
      const float pl = length(pn);
      if (pl < 0.0001) {
        sum += 1.0;
        continue;
      }
      const float gamma = sign(dot(pn, slice)) * acos(clamp(dot(pn, v) / pl, -1.0, 1.0));
      float horizon[2];
      for (int side = 0; side < 2; ++side) {
        const float sgn = side == 0 ? 1.0 : -1.0;
        float best = -1.0;
        for (int k = 0; k < 6; ++k) {
          const float t = (float(k) + jitter) / 6.0;
          const vec3 dv = AoPos(pixel + d * sgn * t * reach) - c;
          const float len = length(dv);
          if (len < 0.0001) continue;
          const float fade = clamp(1.0 - dot(dv, dv) / (p4 * p4), 0.0, 1.0);
          best = max(best, mix(-1.0, dot(dv / len, v) - 0.08, fade));
        }
        horizon[side] = acos(clamp(best, -1.0, 1.0));
      }
      const float h1 = gamma + min(horizon[0] - gamma, kPi / 2.0);
      const float h0 = gamma + max(-horizon[1] - gamma, -kPi / 2.0);
      const float cg = cos(gamma), sg = sin(gamma);
      sum += pl * 0.25 *
             ((-cos(2.0 * h0 - gamma) + cg + 2.0 * h0 * sg) + (-cos(2.0 * h1 - gamma) + cg + 2.0 * h1 * sg));
    }
    ao = pow(clamp(sum / 3.0, 0.0, 1.0), max(pc.p[19], 0.1));
  } else {
    // 4. Sampled: twelve samples on a spiral.
    float sum = 0.0;
    const float r2 = p4 * p4;
    for (int i = 0; i < 12; ++i) {
      const float a = (float(i) + 0.5) / 12.0;
      const float angle = a * 7.0 * 2.0 * kPi + spin;
      const vec2 offset = vec2(cos(angle), sin(angle)) * a * min(screen_radius, 160.0);
      const vec3 vv = AoPos(pixel + offset) - c;
      const float f = max(r2 - dot(vv, vv), 0.0);
      sum += f * f * f * max((dot(vv, n) - 0.002 * z) / (dot(vv, vv) + 0.01 * r2), 0.0);
    }
    ao = max(0.0, 1.0 - sum * pc.p[5] * 5.0 / (r2 * r2 * r2 * 12.0));
  }

  // 5. Wide occlusion.
  const float p17 = pc.p[17];
  if (pc.p[16] > 0.0 && p17 > p4) {
    const float wide_radius = min(p17 / (pc.p[3] * z) * 0.5 * height, 320.0);
    const float r2 = p17 * p17;
    float sum = 0.0;
    for (int i = 0; i < 8; ++i) {
      const float a = (float(i) + 0.5) / 8.0;
      const float angle = a * 3.0 * 2.0 * kPi + spin + 1.3;
      const vec2 offset = vec2(cos(angle), sin(angle)) * a * wide_radius;
      const vec3 vv = AoPos(pixel + offset) - c;
      const float f = max(r2 - dot(vv, vv), 0.0);
      sum += f * max((dot(vv, n) - 0.004 * z) / (dot(vv, vv) + 0.01 * r2), 0.0);
    }
    ao *= max(0.0, 1.0 - sum * pc.p[16] * 2.5 / (r2 * r2 * 8.0));
  }

  // 6. The far fade and the protected point.
  ao = mix(ao, 1.0, smoothstep(0.6 * p6, p6, z));
  const float on_car = Protected(c, vec3(pc.p[12], pc.p[13], pc.p[14]), pc.p[15], 3.5);
  ao = mix(ao, 1.0 - (1.0 - ao) * 0.35, on_car);

  // 7. Contact shadow towards the sun.
  const vec3 sun = vec3(pc.p[7], pc.p[8], pc.p[9]);
  const float lit = dot(n, sun);
  if (pc.p[10] > 0.0 && lit > 0.0 && on_car < 0.99) {
    const vec3 start = c + n * (0.02 + 0.002 * z);
    float t = 0.06;
    const float growth = pow(pc.p[11] / 0.06, 0.05);
    float shadowed = 0.0;
    for (int i = 0; i < 20; ++i) {
      const vec3 point = start + sun * t * (1.0 + 0.25 * StillNoise(invf + float(i)));
      t *= growth;
      if (point.z < 0.3) break;
      const vec2 at = ToPixel(point);
      if (!InRect(at)) break;
      const float scene = CellDepth(at);
      if (scene < point.z - 0.02 * point.z - 0.02 && scene > point.z - (0.6 + 0.08 * point.z)) {
        shadowed = 1.0;
        break;
      }
    }
    ao *= 1.0 - pc.p[10] * shadowed * smoothstep(0.0, 0.25, lit) * (1.0 - smoothstep(0.5 * p6, p6, z)) * (1.0 - on_car);
  }

  // 8. The debug views.
  if (pc.p[20] > 4.5) {
    ao = n.y * 0.5 + 0.5;
  } else if (pc.p[20] > 3.5) {
    ao = n.x * 0.5 + 0.5;
  } else if (pc.p[20] > 2.5) {
    ao = pc.p[21] > 0.5 ? z / 200.0 : screen_radius / 100.0;
  }
  imageStore(dst, inv, vec4(ao, z, 0.0, 1.0));
}
