// gs_mesh_chars_vert: the characters mesh's vertex shader, hand-written, with fma for the exact errors.
#version 450
#extension GL_GOOGLE_include_directive : require

#include "gs_mesh_chars.glsl"
