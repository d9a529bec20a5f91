// gs_mesh_gen_clip_vert: the room mesh's vertex shader by the translation of the microprogram
// (VuRoomGenerated), with the guard band as clip distances.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_GENERATED
#define MESH_CLIP
#include "gs_mesh_room.glsl"
