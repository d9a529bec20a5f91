// msaa_expand_vert: one triangle over the whole attachment, from the vertex index alone, for the
// draw that refreshes a target's multisampled twins from its single-sample images.
#version 450

void main() {
  const int i = gl_VertexIndex;
  gl_Position = vec4(float((i << 1) & 2) * 2.0 - 1.0, float(i & 2) * 2.0 - 1.0, 0.0, 1.0);
}
