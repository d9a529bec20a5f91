// gs_mesh_nofma_vert: the room mesh's vertex shader, the exact errors without fma.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_NO_FMA
#include "gs_mesh_room.glsl"
