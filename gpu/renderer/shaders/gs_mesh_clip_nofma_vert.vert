// gs_mesh_clip_nofma_vert: the room mesh's vertex shader with the guard band as clip distances and
// the exact errors without fma, for devices whose fma is not fused.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_CLIP
#define MESH_NO_FMA
#include "gs_mesh_room.glsl"
