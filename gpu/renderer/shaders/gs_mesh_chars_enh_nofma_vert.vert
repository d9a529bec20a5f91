// gs_mesh_chars_enh_nofma_vert: gs_mesh_chars_enh_vert with the exact errors without fma, for
// devices whose fma is not fused.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_ENHANCED
#define MESH_NO_FMA
#include "gs_mesh_chars.glsl"
