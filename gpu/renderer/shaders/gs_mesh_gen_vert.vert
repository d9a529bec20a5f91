// gs_mesh_gen_vert: the room mesh's vertex shader by the translation of the microprogram
// (VuRoomGenerated), with fma for the exact errors and the guard band as cull distances.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_GENERATED
#include "gs_mesh_room.glsl"
