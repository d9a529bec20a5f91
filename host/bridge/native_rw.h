// The CPU's evaluation of rw native meshes (variable header layout, flags 0x200): the rw mesh
// shader's three programs on the CPU's copy of the mesh, in the VU's arithmetic (every product and
// sum rounded toward zero on its own, in the shader's order). Used by the native packet handling
// (host/bridge/bridge_native.cpp); reads the native mesh store of host/bridge/bridge.h.
#pragma once

#include <vector>

#include "host/gs/gs.h"
#include "zo2zori/types.h"

namespace zo2zori::rw_native {

// Programs and mode bits of the header's mode word (header float 2 read as a word).
constexpr u32 kStrips = 0x200;     // triangle strips: strip vertex t + i mod 3 for index i, t = i / 3
constexpr u32 kInstanced = 0x100;  // instanced meshes (neither bit: skinned and reflecting meshes)
constexpr u32 kStripCull = 0x1;    // strips: face culling by the screen winding
constexpr u32 kStripClip = 0x2;    // strips: a triangle not wholly inside the clip volume is dropped
constexpr u32 kStripSpecular = 0x4;
constexpr u32 kStripNoAlpha = 0x8;
constexpr u32 kStripFog = 0x10;

// The packet's triangles (three vertices each) in *out, from the store's copy of its mesh and the
// packet's index triples: none without a copy or when the header and index words do not fit the
// packet. A triangle that reads a record beyond the copy or a header row beyond the packet's
// header is skipped. Runs with the rounding mode toward zero (the VU's), restoring the caller's.
void RwTriangles(const u32* words, u32 count, u32 offset_x, u32 offset_y, std::vector<gs::Vertex>* out);

}  // namespace zo2zori::rw_native
