// A CPU model of the VU's round-toward-zero float arithmetic, of the native mesh programs the
// mesh vertex shaders run (room, characters, RenderWare, generic, with the enhanced shaders'
// lighting outputs) and of the lit fragment shaders' LitShade (in double), written again for the
// tests from the programs' formulas (products exact in double, comparisons by exact error terms),
// so the shaders are checked against an implementation they share no code with.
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
  // The enhanced shaders' lighting outputs.
  Vec4 lit_place;
  float lit_normal[3];
  Vec4 lit_colour;
  float lit_on;
  u32 lit_program;
  float lit_eye[3];
};

// The room program for vertex `index` of the mesh (4 quads a vertex) and its 200-float header,
// on a target of width x height GS pixels; `enhanced` as gs_mesh_enh_vert.
MeshOut RoomVertex(const std::vector<Vec4>& mesh, const float* header, u32 index, float width, float height,
                   bool enhanced = false);
// The characters program (5 quads a vertex) and its header of `header_floats` floats (the bone
// rows after the first 176 floats).
MeshOut CharsVertex(const std::vector<Vec4>& mesh, const float* header, u64 header_floats, u32 index, float width,
                    float height, bool enhanced = false);
// The RenderWare programs (3 u32x4 quads a vertex) by the mode word of the header's first row.
MeshOut RwVertex(const std::vector<u32>& mesh_words, const float* header, u64 header_floats, u32 index, float width,
                 float height);

// What the lit fragment shaders compute for one pixel from its interpolated lighting inputs and
// the draw's constant block `h` (rows of four floats); with `material`, the detail texel and the
// screen derivatives of the lighting position and the texture coordinates.
struct LitInputs {
  float shade[4];
  float place[4];
  float normal[3];
  float colour[4];
  float on;
  u32 program;
  float eye[3];
  bool material;
  float detail[4];
  float dp1[3], dp2[3];
  float duv1[2], duv2[2];
};
Vec4 LitShade(const LitInputs& in, const float* h);
// The generic program (plain float arithmetic; 64-float header).
MeshOut GenericVertex(const std::vector<Vec4>& mesh, const float* header, u32 index, float width, float height);

}  // namespace ps2gpu::testing::vu
