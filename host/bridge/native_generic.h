// The CPU's evaluation of generic native meshes (variable header layout, flags 0x400): each
// vertex of the CPU's copy transformed, coloured, textured and fogged as the generic mesh shader
// does, in plain round-to-nearest arithmetic. Used by the native packet handling
// (host/bridge/bridge_native.cpp); reads the native mesh store of host/bridge/bridge.h.
#pragma once

#include <vector>

#include "host/gs/gs.h"
#include "zo2zori/types.h"

namespace zo2zori::generic_native {

// Header flags (header float 2 read as a word).
constexpr u32 kLit = 0x1;          // colour lit by three directional lights
constexpr u32 kFogFromDepth = 0x2; // fog from 1/w, else the vertex's fog word
constexpr u32 kPerspective = 0x4;  // s, t and q divided by w
constexpr u32 kScreenSpace = 0x8;  // the vertex is already a GS position, depth and q
constexpr u32 kDropBehind = 0x10;  // a vertex with w <= 0 rejects its triangle

// One vertex (16 floats: position and q, normal and fog, texture, colour) under the header
// (its floats from packet word 7 on, at least 64) as a GS vertex at window coordinates. False when
// the vertex is rejected (kDropBehind with w <= 0). Every product and sum is rounded on its own,
// in the order written, in the caller's rounding mode.
bool EvaluateVertex(const float* header, const float* vertex, u32 offset_x, u32 offset_y, gs::Vertex* out);

// The packet's triangles (three vertices each) in *out, from the store's copy of its mesh and the
// packet's index triples: none without a copy, with a header of 15 vectors or fewer, or when the
// header and index words do not fit the packet. A triple naming a vertex beyond the copy, or with a
// rejected vertex, gives no triangle. Runs in round-to-nearest, restoring the caller's mode after.
void GenericTriangles(const u32* words, u32 count, u32 offset_x, u32 offset_y, std::vector<gs::Vertex>* out);

}  // namespace zo2zori::generic_native
