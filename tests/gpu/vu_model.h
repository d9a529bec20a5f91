// A CPU model of the VU's round-toward-zero float arithmetic and of the native mesh programs the
// mesh vertex shaders run, written again for the tests from the programs' formulas (products
// exact in double, comparisons by exact error terms), so the shaders are checked against an
// implementation they share no code with.
#pragma once

#include <array>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu::testing::vu {

float Mul(float a, float b);
float Add(float a, float b);
inline float Sub(float a, float b) { return Add(a, -b); }
float Recip(float x);
float Rsqrt(float x);
i32 Ftoi(float y);
float ItofTZ(i32 i);
float SqrtTZ(float x);
float VuMax(float a, float b);
float VuMin(float a, float b);
// The byte as c / 255, rounded to nearest.
float Unorm8(u32 c);

struct Vec4 {
  float v[4];
  float& operator[](int i) { return v[i]; }
  float operator[](int i) const { return v[i]; }
};

// What a mesh vertex shader hands on for one vertex.
struct MeshOut {
  Vec4 position;  // the clip position
  Vec4 shade;
  float coordinate[3];
  float fog;
  Vec4 range;
  float distance[6];
};

// The room program for vertex `index` of the mesh (4 quads a vertex) and its 200-float header,
// on a target of width x height GS pixels.
MeshOut RoomVertex(const std::vector<Vec4>& mesh, const float* header, u32 index, float width, float height);
// The generic program (plain float arithmetic; 64-float header).
MeshOut GenericVertex(const std::vector<Vec4>& mesh, const float* header, u32 index, float width, float height);

}  // namespace ps2gpu::testing::vu
