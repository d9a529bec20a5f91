// gs_mesh_enh_vert: the room mesh's enhanced vertex shader: the lighting outputs for the lit
// fragment shaders, the vertex in homogeneous form, the guard band as clip distances.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_CLIP
#define MESH_ENHANCED
#include "gs_mesh_room.glsl"
