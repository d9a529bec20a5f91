// A test build of the VU arithmetic as a compute shader: entry i holds an operation and two
// operands (as bits) and gets the result's bits back. Operation 100 is the device's fma check:
// fma(a, b, -a * b) with the product rounded first.
#version 450
#extension GL_GOOGLE_include_directive : require

layout(local_size_x = 1) in;
#include "vu_arith.glsl"

struct Case {
  uint op;
  uint a;
  uint b;
  uint result;
};
layout(set = 0, binding = 0) buffer Cases {
  Case c[];
} cases;

void main() {
  const uint i = gl_GlobalInvocationID.x;
  const float a = uintBitsToFloat(cases.c[i].a), b = uintBitsToFloat(cases.c[i].b);
  uint r = 0u;
  switch (cases.c[i].op) {
    case 0u: r = floatBitsToUint(Mul(a, b)); break;
    case 1u: r = floatBitsToUint(Add(a, b)); break;
    case 2u: r = floatBitsToUint(Recip(a)); break;
    case 3u: r = floatBitsToUint(Rsqrt(a)); break;
    case 4u: r = uint(Ftoi(a)); break;
    case 5u: r = floatBitsToUint(ItofTZ(int(cases.c[i].a))); break;
    case 6u: r = floatBitsToUint(SqrtTZ(a)); break;
    case 7u: r = floatBitsToUint(VuMax(a, b)); break;
    case 8u: r = floatBitsToUint(VuMin(a, b)); break;
    case 100u: {
      precise float p = a * b;
      precise float e = fma(a, b, -p);
      r = floatBitsToUint(e);
      break;
    }
  }
  cases.c[i].result = r;
}
