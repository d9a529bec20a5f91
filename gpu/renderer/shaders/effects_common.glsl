// What every compute effect shader shares: 8 x 8 invocations per group, the push block `Params`
// (the effect rectangle in device pixels, the written image's size with the effect counter and
// the scale or reduction divisor, the request's 22 parameters), descriptor set 0 (the target in
// place and sampled, the pass's output, the depth buffer's float depth and stencil, two earlier
// outputs) and the helpers the passes use: GS depth and view depth of a float depth, view
// positions, the two noises and the normal estimate from depth.
//
// Storage images that are read declare their format: rgba8 for targets, rgba16f for scratch.
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(push_constant) uniform Params {
  ivec4 rect;  // x0, y0, x1, y1 (x1, y1 exclusive)
  ivec4 size;  // written image's width, height; the effect counter; the scale or divisor
  float p[22];
} pc;

layout(set = 0, binding = 0, rgba8) uniform image2D target;
layout(set = 0, binding = 1, rgba16f) uniform writeonly image2D dst;
layout(set = 0, binding = 2) uniform sampler2D target_tex;
layout(set = 0, binding = 3) uniform sampler2D depth_tex;
layout(set = 0, binding = 4) uniform sampler2D src_a;
layout(set = 0, binding = 5) uniform sampler2D src_b;
layout(set = 0, binding = 6) uniform usampler2D stencil_tex;

const float kPi = 3.14159265358979;
const vec3 kLuma3 = vec3(0.2126, 0.7152, 0.0722);

ivec2 Invocation() { return ivec2(gl_GlobalInvocationID.xy); }
vec2 RectMin() { return vec2(pc.rect.xy); }
vec2 RectSize() { return vec2(pc.rect.zw - pc.rect.xy); }

// The GS depth of a float depth (the inverse of the draw path's depth mapping).
float ZOfDepthF(float d) {
  return d < 0.4990234375 ? d * 8589934592.0 : 4286578688.0 + (d - 0.4990234375) * 16777216.0;
}

// View depth from a float depth through the depth-to-view constants p0, p1; 1e9 at and past p1.
float ViewZ(float d) {
  const float z = ZOfDepthF(d);
  return z > pc.p[1] + 0.5 ? pc.p[0] / (z - pc.p[1]) : 1e9;
}

// View depth at a pixel, clamped into the rectangle.
float DepthAt(vec2 pixel) {
  const ivec2 at = clamp(ivec2(floor(pixel)), pc.rect.xy, pc.rect.zw - 1);
  return ViewZ(texelFetch(depth_tex, at, 0).x);
}

vec3 ViewPos(vec2 pixel, float z) {
  const vec2 ndc = (pixel - RectMin()) / RectSize() * 2.0 - 1.0;
  return vec3(ndc.x * pc.p[2] * z, -ndc.y * pc.p[3] * z, z);
}

vec2 ToPixel(vec3 v) {
  const vec2 ndc = vec2(v.x / (pc.p[2] * v.z), -v.y / (pc.p[3] * v.z));
  return RectMin() + (ndc * 0.5 + 0.5) * RectSize();
}

bool InRect(vec2 pixel) {
  return pixel.x >= float(pc.rect.x) && pixel.y >= float(pc.rect.y) && pixel.x < float(pc.rect.z) &&
         pixel.y < float(pc.rect.w);
}

float StillNoise(vec2 pixel) {
  return fract(52.98291778564453 * fract(0.0671105608344078 * pixel.x + 0.005837149918079376 * pixel.y));
}

float Noise(vec2 pixel) { return StillNoise(pixel + 5.588237762451172 * float(pc.size.z & 63)); }

// The view-space normal at c (the view position of pixel) from the depth one step away on each
// side: of each axis's two differences the one with the smaller depth change, facing the eye.
vec3 NormalAt(vec2 pixel, vec3 c, float s) {
  const vec2 rx = pixel + vec2(s, 0.0), lx = pixel - vec2(s, 0.0);
  const vec2 dy = pixel + vec2(0.0, s), uy = pixel - vec2(0.0, s);
  const vec3 r = ViewPos(rx, DepthAt(rx)), l = ViewPos(lx, DepthAt(lx));
  const vec3 d = ViewPos(dy, DepthAt(dy)), u = ViewPos(uy, DepthAt(uy));
  const vec3 h1 = r - c, h2 = c - l, v1 = d - c, v2 = c - u;
  const vec3 horizontal = abs(h1.z) <= abs(h2.z) ? h1 : h2;
  const vec3 vertical = abs(v1.z) <= abs(v2.z) ? v1 : v2;
  vec3 n = normalize(cross(vertical, horizontal));
  if (dot(n, c) > 0.0) n = -n;
  return n;
}

// Full-size passes: the target pixel of this invocation; false past the rectangle.
bool FullPixel(out ivec2 q) {
  q = pc.rect.xy + Invocation();
  return q.x < pc.rect.z && q.y < pc.rect.w;
}

// Reduced passes: the pixel centre this invocation stands for; false past the written image.
bool ReducedPixel(float div, out vec2 pixel) {
  const ivec2 inv = Invocation();
  pixel = RectMin() + (vec2(inv) + 0.5) * div;
  return inv.x < pc.size.x && inv.y < pc.size.y;
}

// The protected point's weight: 1 inside its radius, fading out from 0.7 of it; 0 without one.
float Protected(vec3 c, vec3 point, float radius, float y_scale) {
  if (radius <= 0.0) return 0.0;
  return 1.0 - smoothstep(0.7 * radius, radius, length((c - point) * vec3(1.0, y_scale, 1.0)));
}
