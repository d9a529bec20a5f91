// gs_mesh_chars_gen_nofma_vert: the characters mesh's vertex shader with the rigid vertices by the
// translation of the microprogram (VuCharsGenerated), the exact errors without fma.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_GENERATED
#define MESH_NO_FMA
#include "gs_mesh_chars.glsl"
