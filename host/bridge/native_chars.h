// The CPU's evaluation of characters native meshes in the VU's arithmetic: one vertex through its
// joint matrices (rigid or skinned), projected, lit by one directional and two point lights and
// fogged (`native_chars::MakeWith`), the VU's reciprocal square root (`native_chars::Rsqrt`,
// checked against the shader's with ZO2ZORI_NATIVE_RSQRT_CHECK), and a packet's triangles from the
// CPU's copy of its mesh. Used by the native packet handling (host/bridge/bridge_native.cpp); reads the
// native mesh store of host/bridge/bridge.h and the shared pieces of host/bridge/native_eval.h.
#pragma once

#include <vector>

#include "host/gs/gs.h"
#include "zo2zori/types.h"

namespace zo2zori::native_chars {

// One evaluated vertex: x, y in 12.4 fixed point, z the depth shifted left by 4, f the fog shifted
// left by 4, r, g, b before their low bytes are taken.
struct Vertex {
  float s = 0, t = 0, q = 0;
  i32 r = 0, g = 0, b = 0;
  i32 x = 0, y = 0, z = 0, f = 0;
};

// Evaluates one vertex with the header's vectors (header + 4 k is vector k): the position through
// the four rows of `rows`, the normal through the first three rows of `normal_rows` (made unit
// length when `normalise` is set), the texture through vectors 22-24. Every product and sum is a
// single-precision operation of its own, in the order written, in the current rounding mode (the
// caller sets the VU's, toward zero).
void MakeWith(const float* header, const float* position, const float* normal, const float* texture,
              const float (*rows)[4], const float (*normal_rows)[4], bool normalise, Vertex* out);

// The VU's reciprocal square root: 1 / sqrt(|x|) in double precision rounded to single precision
// in the current rounding mode; the largest finite float when the root is 0. With
// ZO2ZORI_NATIVE_RSQRT_CHECK set, every positive argument also takes the shader's value, and
// differences are counted and noted; the VU's value is returned all the same.
float Rsqrt(float x);

}  // namespace zo2zori::native_chars

namespace zo2zori::bridge {

// The triangles (three vertices each, in window coordinates) of a characters packet (the variable
// header layout) from the store's copy of its mesh, in *out (emptied first); none without a copy
// or when the header's counts do not fit the packet. An index of 0 or 1 takes the header's kept
// vertex of that number with its own alpha; a triangle naming a vertex beyond the copy, or a joint
// whose matrix rows lie outside the header, is skipped. Runs with the rounding mode toward zero,
// restoring the caller's after.
void CharactersTriangles(const u32* words, u64 count, u32 offset_x, u32 offset_y, std::vector<gs::Vertex>* out);

}  // namespace zo2zori::bridge
