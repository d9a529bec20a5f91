// The HDR composition of a finished picture (hdr_pq_comp, hdr_16f_comp): the 8-bit sRGB picture
// scaled into its rectangle through the linear sampler, decoded to linear light, its highlights
// lifted towards the display's peak, diffuse white placed at paper white, then written as scRGB
// (1.0 = 80 nits) or as SMPTE ST 2084 PQ codes of BT.2020 light, dithered by a triangular noise of
// one 10-bit code where the store quantises. Pixels outside the rectangle are black. The
// including module declares HDR_OUT_FORMAT, the storage format of `hdr_out`.
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 0) uniform sampler2D picture;
layout(set = 0, binding = 1, HDR_OUT_FORMAT) uniform writeonly image2D hdr_out;

layout(push_constant) uniform Params {
  ivec2 out_size;
  ivec2 rect_origin;
  ivec2 rect_size;
  float peak_nits;
  float paper_white;
  uint flags;  // bit 0: scRGB output; bit 1: dither
};

vec3 SrgbToLinear(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  vec3 low = c / 12.92;
  vec3 high = pow((c + 0.055) / 1.055, vec3(2.4));
  return mix(high, low, lessThanEqual(c, vec3(0.04045)));
}

// No light is code 0 (the curve itself gives c1^m2, about 7e-7, which the dither would lift to a
// code of 1), as in the CPU conversion.
vec3 LinearToPq(vec3 x) {
  const float m1 = 0.1593017578125, m2 = 78.84375;
  const float c1 = 0.8359375, c2 = 18.8515625, c3 = 18.6875;
  vec3 p = pow(clamp(x, 0.0, 1.0), vec3(m1));
  vec3 pq = clamp(pow((c1 + c2 * p) / (1.0 + c3 * p), vec3(m2)), 0.0, 1.0);
  return mix(pq, vec3(0.0), lessThanEqual(x, vec3(0.0)));
}

float InterleavedGradientNoise(vec2 q) { return fract(52.9829189 * fract(0.06711056 * q.x + 0.00583715 * q.y)); }

void main() {
  ivec2 p = ivec2(gl_GlobalInvocationID.xy);
  if (p.x >= out_size.x || p.y >= out_size.y) return;
  ivec2 rel = p - rect_origin;
  if (rel.x < 0 || rel.y < 0 || rel.x >= rect_size.x || rel.y >= rect_size.y) {
    imageStore(hdr_out, p, vec4(0.0, 0.0, 0.0, 1.0));
    return;
  }
  vec2 uv = (vec2(rel) + 0.5) / vec2(rect_size);
  vec3 lin = SrgbToLinear(textureLod(picture, uv, 0.0).rgb);

  float peak = clamp(peak_nits, 200.0, 10000.0);
  float white = min(clamp(paper_white, 80.0, 1000.0), peak);
  float headroom = max(peak / max(white, 1.0), 1.0);
  float y = dot(lin, vec3(0.2126, 0.7152, 0.0722));
  float m = max(lin.r, max(lin.g, lin.b));
  float energy = clamp(0.45 * y + 0.55 * m, 0.0, 1.0);
  float t = energy > 0.0 ? pow(energy, 2.6) : 0.0;
  float gain = 1.0 + (headroom - 1.0) * t;
  float sat = headroom > 1.0 ? 1.0 + 0.08 * t : 1.0;
  vec3 boosted = max(vec3(y) + (lin - vec3(y)) * sat, vec3(0.0));
  vec3 nits = clamp(boosted * gain * white, vec3(0.0), vec3(peak));

  if ((flags & 1u) != 0u) {
    imageStore(hdr_out, p, vec4(nits / 80.0, 1.0));
    return;
  }
  // BT.709 to BT.2020 (ITU-R BT.2087), rows as written; GLSL matrices take columns.
  const mat3 to2020 = mat3(0.627404, 0.069097, 0.0163916, 0.329282, 0.91954, 0.0880132, 0.0433136, 0.0113612, 0.895595);
  vec3 pq = LinearToPq(max(to2020 * nits, vec3(0.0)) / 10000.0);
  if ((flags & 2u) != 0u) {
    float g = InterleavedGradientNoise(vec2(p));
    float h = InterleavedGradientNoise(vec2(p) + vec2(17.0, 31.0));
    float d = (g + h - 1.0) / 1023.0;
    // Black stays exactly black.
    pq = mix(vec3(0.0), clamp(pq + d, 0.0, 1.0), greaterThan(pq, vec3(0.0)));
  }
  imageStore(hdr_out, p, vec4(pq, 1.0));
}
