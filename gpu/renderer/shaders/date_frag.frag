// date_frag: the destination alpha test. A fragment survives when the top bit of the target's
// alpha at its pixel equals DATM; the pipeline marks the survivors in stencil bit 0.
#version 450

layout(set = 0, binding = 0) uniform sampler2D target;

layout(push_constant) uniform Date {
  layout(offset = 16) uint datm;
} date;

void main() {
  float alpha = texelFetch(target, ivec2(gl_FragCoord.xy), 0).a * 255.0;
  uint bit = alpha >= 127.5 ? 1u : 0u;
  if (bit != date.datm) discard;
}
