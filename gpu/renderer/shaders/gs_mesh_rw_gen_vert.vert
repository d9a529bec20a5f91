// gs_mesh_rw_gen_vert: the RenderWare mesh's vertex shader by the translations of the
// microprograms (VuRwWorldGenerated, VuRwInstancedGenerated, VuRwCarsGenerated), with fma for the
// exact errors.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_GENERATED
#include "gs_mesh_rw.glsl"
