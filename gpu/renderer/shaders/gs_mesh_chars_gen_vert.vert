// gs_mesh_chars_gen_vert: the characters mesh's vertex shader with the rigid vertices by the
// translation of the microprogram (VuCharsGenerated), with fma for the exact errors.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_GENERATED
#include "gs_mesh_chars.glsl"
