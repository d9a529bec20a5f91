// The supersampling downsample of the Vulkan display's finishing: each output pixel is the mean of
// an evenly spaced grid of bilinear samples of the larger picture, n x n per axis with n the
// reduction rounded up (1 to 8; an axis that is not reduced takes one sample).
#version 450

layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

layout(set = 0, binding = 0) uniform sampler2D picture;
layout(set = 0, binding = 1, rgba8) uniform writeonly image2D shown;

layout(push_constant) uniform Size {
  vec2 texel;  // unused here
  ivec2 size;  // output size
};

void main() {
  ivec2 p = ivec2(gl_GlobalInvocationID.xy);
  if (p.x >= size.x || p.y >= size.y) return;
  vec2 ratio = vec2(textureSize(picture, 0)) / vec2(size);
  ivec2 n = clamp(ivec2(ceil(ratio - 0.001)), ivec2(1), ivec2(8));
  vec3 sum = vec3(0.0);
  for (int j = 0; j < n.y; ++j) {
    for (int i = 0; i < n.x; ++i) {
      vec2 at = (vec2(p) + vec2((float(i) + 0.5) / float(n.x), (float(j) + 0.5) / float(n.y))) / vec2(size);
      sum += textureLod(picture, at, 0.0).rgb;
    }
  }
  imageStore(shown, p, vec4(sum / float(n.x * n.y), 1.0));
}
