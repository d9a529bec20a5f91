// date_vert: one triangle over the whole target, for the destination alpha test (and the depth
// loads that draw the whole depth buffer).
#version 450

void main() {
  vec2 corner = vec2((gl_VertexIndex * 2) & 2, gl_VertexIndex & 2);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
