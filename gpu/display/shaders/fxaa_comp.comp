// FXAA of the Vulkan display's finishing: one invocation per pixel of the picture, which it reads
// through the linear sampler and writes smoothed along the edges it finds. Pixels whose
// neighbourhood has too little contrast are copied.
#version 450

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 0) uniform sampler2D picture;
layout(set = 0, binding = 1, rgba8) uniform writeonly image2D smoothed;

layout(push_constant) uniform Size {
  vec2 texel;  // 1 / picture size
  ivec2 size;  // output size
};

vec3 At(vec2 q) { return textureLod(picture, q, 0.0).rgb; }
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float LumaAt(vec2 q) { return Luma(At(q)); }

void main() {
  ivec2 p = ivec2(gl_GlobalInvocationID.xy);
  if (p.x >= size.x || p.y >= size.y) return;
  vec2 t = texel;
  vec2 uv = (vec2(p) + 0.5) * t;

  // The pixel and its four neighbours; too little contrast: copied.
  vec3 centre = At(uv);
  float m = Luma(centre);
  float n = LumaAt(uv + vec2(0.0, -t.y));
  float s = LumaAt(uv + vec2(0.0, t.y));
  float w = LumaAt(uv + vec2(-t.x, 0.0));
  float e = LumaAt(uv + vec2(t.x, 0.0));
  float lo = min(m, min(min(n, s), min(w, e)));
  float hi = max(m, max(max(n, s), max(w, e)));
  float range = hi - lo;
  if (range < max(0.0312, 0.125 * hi)) {
    imageStore(smoothed, p, vec4(centre, 1.0));
    return;
  }

  // The corners, and which way the edge runs.
  float nw = LumaAt(uv + vec2(-t.x, -t.y));
  float ne = LumaAt(uv + vec2(t.x, -t.y));
  float sw = LumaAt(uv + vec2(-t.x, t.y));
  float se = LumaAt(uv + vec2(t.x, t.y));
  float horizontal = abs(nw + sw - 2.0 * w) + 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e);
  float vertical = abs(nw + ne - 2.0 * n) + 2.0 * abs(w + e - 2.0 * m) + abs(sw + se - 2.0 * s);
  bool is_horizontal = horizontal >= vertical;

  // The side of the pixel the edge lies on.
  float before = is_horizontal ? n : w;
  float after = is_horizontal ? s : e;
  float step_length = is_horizontal ? t.y : t.x;
  float gradient_before = abs(before - m);
  float gradient_after = abs(after - m);
  float gradient = 0.25 * max(gradient_before, gradient_after);
  float edge_luma;
  if (gradient_before >= gradient_after) {
    step_length = -step_length;
    edge_luma = (before + m) * 0.5;
  } else {
    edge_luma = (after + m) * 0.5;
  }

  // Along the edge in both directions until its ends.
  vec2 edge = uv;
  if (is_horizontal) {
    edge.y += step_length * 0.5;
  } else {
    edge.x += step_length * 0.5;
  }
  vec2 along = is_horizontal ? vec2(t.x, 0.0) : vec2(0.0, t.y);
  vec2 uv_neg = edge - along;
  vec2 uv_pos = edge + along;
  float end_neg = LumaAt(uv_neg) - edge_luma;
  float end_pos = LumaAt(uv_pos) - edge_luma;
  bool done_neg = abs(end_neg) >= gradient;
  bool done_pos = abs(end_pos) >= gradient;
  const float kSteps[10] = float[](1.0, 1.0, 1.0, 1.0, 1.5, 2.0, 2.0, 2.0, 4.0, 8.0);
  for (int i = 1; i <= 9 && !(done_neg && done_pos); ++i) {
    if (!done_neg) {
      uv_neg -= along * kSteps[i];
      end_neg = LumaAt(uv_neg) - edge_luma;
      done_neg = abs(end_neg) >= gradient;
    }
    if (!done_pos) {
      uv_pos += along * kSteps[i];
      end_pos = LumaAt(uv_pos) - edge_luma;
      done_pos = abs(end_pos) >= gradient;
    }
  }

  // How far across the edge to sample: by the nearer end, at least the sub-pixel term.
  float dist_neg = is_horizontal ? uv.x - uv_neg.x : uv.y - uv_neg.y;
  float dist_pos = is_horizontal ? uv_pos.x - uv.x : uv_pos.y - uv.y;
  float edge_length = dist_neg + dist_pos;
  bool darker = m - edge_luma < 0.0;
  float nearer_end = dist_neg < dist_pos ? end_neg : end_pos;
  float offset = ((nearer_end < 0.0) != darker) ? 0.5 - min(dist_neg, dist_pos) / edge_length : 0.0;
  float average = (2.0 * (n + s + w + e) + nw + ne + sw + se) / 12.0;
  float sub = clamp(abs(average - m) / range, 0.0, 1.0);
  float smoothed_sub = (3.0 - 2.0 * sub) * sub * sub;
  offset = max(offset, 0.75 * smoothed_sub * smoothed_sub);

  vec2 final_uv = uv;
  if (is_horizontal) {
    final_uv.y += offset * step_length;
  } else {
    final_uv.x += offset * step_length;
  }
  imageStore(smoothed, p, vec4(At(final_uv), 1.0));
}
