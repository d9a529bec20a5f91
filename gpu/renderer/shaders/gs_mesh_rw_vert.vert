// gs_mesh_rw_vert: the RenderWare mesh's vertex shader, hand-written, with fma for the exact errors.
#version 450
#extension GL_GOOGLE_include_directive : require

#include "gs_mesh_rw.glsl"
