// gs_mesh_gen_clip_nofma_vert: the room mesh's vertex shader by the translation of the microprogram
// (VuRoomGenerated) with the guard band as clip distances and the exact errors without fma, for
// devices whose fma is not fused.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_GENERATED
#define MESH_CLIP
#define MESH_NO_FMA
#include "gs_mesh_room.glsl"
