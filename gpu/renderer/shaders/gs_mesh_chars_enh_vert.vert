// gs_mesh_chars_enh_vert: the characters mesh's enhanced vertex shader: the lighting outputs for
// the lit fragment shaders, the vertex in homogeneous form.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_ENHANCED
#include "gs_mesh_chars.glsl"
