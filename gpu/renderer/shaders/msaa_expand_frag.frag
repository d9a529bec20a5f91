// msaa_expand_frag: every sample of a twin takes its pixel of the single-sample images: the colour
// and the depth (the depth image's red channel as the fragment's depth).
#version 450

layout(set = 0, binding = 0) uniform sampler2D single_colour;
layout(set = 0, binding = 1) uniform sampler2D single_depth;

layout(location = 0) out vec4 colour;

void main() {
  const ivec2 at = ivec2(gl_FragCoord.xy);
  colour = texelFetch(single_colour, at, 0);
  gl_FragDepth = texelFetch(single_depth, at, 0).r;
}
