// gs_mesh_clip_vert: the room mesh's vertex shader, with the guard band as clip distances.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_CLIP
#include "gs_mesh_room.glsl"
