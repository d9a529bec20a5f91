// gs_mesh_vert: the room mesh's vertex shader, hand-written, with fma for the exact errors and the
// guard band as cull distances.
#version 450
#extension GL_GOOGLE_include_directive : require

#include "gs_mesh_room.glsl"
