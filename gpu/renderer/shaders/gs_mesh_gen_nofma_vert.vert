// gs_mesh_gen_nofma_vert: the room mesh's vertex shader by the translation of the microprogram
// (VuRoomGenerated), the exact errors without fma.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_GENERATED
#define MESH_NO_FMA
#include "gs_mesh_room.glsl"
