// LitShade: the per-pixel lighting of the lit fragment shaders (gs_frag_lit, gs_frag_single_lit,
// gs_frag_blend_lit), which replaces the vertex colour of a native mesh drawn by an enhanced mesh
// vertex shader: the room's point light or the characters' directional and two point lights,
// with an optional material picture's detail normal and shine. Plain float arithmetic. The rows
// H(i) are the draw's constant block (set 3 binding 1; LIT_SET and LIT_BINDING in a test build).
#ifndef LIT_SET
#define LIT_SET 3
#define LIT_BINDING 1
#endif

layout(set = LIT_SET, binding = LIT_BINDING) readonly buffer MeshHeader {
  vec4 h[];
} mesh_header;

vec4 H(int i) { return mesh_header.h[i]; }

// The lit colour of one pixel from the interpolated lighting inputs; `material` with the detail
// texel and the screen derivatives of the position and of the texture coordinates when a material
// picture is bound.
vec4 LitShadeOf(vec4 vertex_shade, vec4 place, vec3 normal, vec4 colour, float on, uint program, vec3 eye,
                bool material, vec4 detail, vec3 dp1, vec3 dp2, vec2 duv1, vec2 duv2) {
  // 1.
  if (on < 0.999) return vertex_shade;
  const vec3 pos = place.xyz;
  // 2. The normal at the light's length, bent by the detail normal.
  vec3 n = normal;
  const float len = length(n);
  if (len > 0.0) n = n / len * place.w;
  float shine = 0.0;
  if (material && len > 0.0) {
    const vec3 un = n / max(place.w, 0.000001);
    const vec3 q1 = cross(dp2, un), q2 = cross(un, dp1);
    const vec3 T = q1 * duv1.x + q2 * duv2.x;
    const vec3 B = q1 * duv1.y + q2 * duv2.y;
    const float k = inversesqrt(max(max(dot(T, T), dot(B, B)), 1e-30));
    const vec3 d = detail.rgb * 2.0 - 1.0;
    n = normalize(T * k * d.x + B * k * d.y + un * d.z) * place.w;
    shine = detail.a;
  }
  // 3.
  const vec3 view = normalize(eye - pos);
  vec3 c;
  if (program == 0u) {
    // 4. The room: one point light.
    const vec3 l = vec3(H(28).x - pos.x, H(29).x - pos.y, H(30).x - pos.z);
    const float rs = inversesqrt(max(dot(l, l), 1e-30));
    const float attenuation = min(H(25).x * rs, 1.0);
    const float lambert = max(dot(l * rs, n), 0.0);
    const vec3 col = colour.rgb;
    c = (H(26).rgb * lambert + H(27).rgb * col) * attenuation + H(0).rgb * col;
    if (shine > 0.0) {
      c += H(26).rgb * shine * pow(max(dot(normalize(n), normalize(l * rs + view)), 0.0), 8.0 + 56.0 * shine) *
           attenuation;
    }
    c = min(c, vec3(128.0)) * H(1).rgb;
  } else {
    // 5. The characters: a directional light and two point lights.
    vec3 L[3];
    float weight[3];
    L[0] = vec3(H(11).x, H(12).x, H(13).x);
    weight[0] = 1.0;
    for (int k = 1; k < 3; ++k) {
      L[k] = vec3(H(11)[k] - pos.x, H(12)[k] - pos.y, H(13)[k] - pos.z);
      const float r = inversesqrt(max(dot(L[k], L[k]), 1e-30));
      L[k] = L[k] * r;
      weight[k] = min(H(14)[k] * r, 1.0);
    }
    float d[3];
    for (int k = 0; k < 3; ++k) d[k] = max(dot(L[k], n), 0.0) * weight[k];
    c = H(15).rgb * d[0] + H(16).rgb * d[1] + H(17).rgb * d[2] + H(18).rgb + H(19).rgb * weight[1] +
        H(20).rgb * weight[2] + H(21).rgb;
    if (shine > 0.0) {
      for (int k = 0; k < 3; ++k) {
        c += H(15 + k).rgb * shine *
             pow(max(dot(normalize(n), normalize(normalize(L[k]) + view)), 0.0), 8.0 + 56.0 * shine) * weight[k];
      }
    }
    c = min(c, vec3(128.0)) * H(9).rgb;
  }
  // 6.
  return vec4(clamp(floor(c), 0.0, 255.0) / 255.0, vertex_shade.a);
}
