// The CPU's evaluation of native meshes in the VU's arithmetic: the fixed-layout ("room")
// triangles a mesh's microprogram would have produced from the CPU's copy of the mesh and the
// packet's constants, and the shader's reciprocal square root that the GPU path uses in place of
// the VU's. Used by the native packet handling (host/bridge/bridge_native.cpp); reads the native mesh
// store of host/bridge/bridge.h.
#pragma once

#include <vector>

#include "host/gs/gs.h"
#include "host/bridge/rounding_mode.h"
#include "zo2zori/types.h"

namespace zo2zori::bridge {

// A GS X or Y in 12.4 fixed point (its low 16 bits) as a window coordinate.
float WindowCoordinate(u32 fixed, u32 offset);

// A vertex kept from the previous batch, 12 words in GIF PACKED order (S, T, Q, -; R, G, B, A;
// X, Y, Z, F), as a GS vertex in window coordinates.
gs::Vertex KeptVertex(const u32* k, u32 offset_x, u32 offset_y);

// Fixed-layout triangles (three vertices each) of the packet's mesh in *out. Keeps the store as
// the packet asks first: a release drops the copies of its own family, data replace the key's
// copy. *found tells whether the store holds the key. Triangles naming a vertex beyond the copy
// are skipped. Runs with the rounding mode toward zero (the VU's), restoring the caller's after.
// With ZO2ZORI_NATIVE_VERIFY=shader (read once) the lighting uses ShaderRsqrt in place of the
// VU's reciprocal square root and the first five differences go to standard error.
void MeshTriangles(const u32* words, u32 count, u32 offset_x, u32 offset_y, std::vector<gs::Vertex>* out,
                   bool* found);

// Drops the store's copies of one family: the variable layout's (keys with bit 63 set) or the
// fixed layout's.
void DropCopies(bool variable);

// The CPU's copy of a fixed-layout packet's mesh: [L, M, vertex words, index words] when the
// packet carries data that fit (flags bit 0x001): words [*first, *last); else false. Bounds computed in 64 bits.
bool FixedMeshWords(const u32* words, u64 count, u64* first, u64* last);

// A fixed-layout packet's subset list (flags bit 0x008): its Q index words at *list, Q in *listed;
// false when the list does not fit in the packet. Bounds computed in 64 bits.
bool SubsetList(const u32* words, u64 count, const u32** list, u64* listed);

// The shader's reciprocal square root of x > 0: the largest float y with x * y * y <= 1 (exactly);
// as the shader has it, the largest finite float for 0, 0 for infinity, and |x| for x < 0.
// One Newton step after 1 / sqrtf(x) when newton is set. Runs in round-to-nearest.
float ShaderRsqrt(float x, bool newton);

// Truncating float to s32 conversion of the VU: 0x7FFFFFFF at or above 2^31, 0x80000000 below
// -2^31 (and for NaN).
i32 Ftoi(float f);

}  // namespace zo2zori::bridge
