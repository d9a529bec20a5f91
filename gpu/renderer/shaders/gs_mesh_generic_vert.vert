// gs_mesh_generic_vert: the generic mesh's vertex shader.
#version 450
#extension GL_GOOGLE_include_directive : require

#include "gs_mesh_generic.glsl"
