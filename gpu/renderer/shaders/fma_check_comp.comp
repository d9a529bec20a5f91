// fma_check_comp: the device's fma check. Entry i holds two floats and gets fma(a, b, -a * b) with
// the product rounded first; a device whose fma is fused returns the product's exact error.
#version 450

layout(local_size_x = 1) in;
layout(set = 0, binding = 0) buffer Cases {
  vec4 c[];
} cases;

void main() {
  const uint i = gl_GlobalInvocationID.x;
  const float a = cases.c[i].x, b = cases.c[i].y;
  precise float p = a * b;
  precise float e = fma(a, b, -p);
  cases.c[i].z = e;
}
