// gs_mesh_rw_gen_nofma_vert: the RenderWare mesh's vertex shader by the translations of the
// microprograms (VuRwWorldGenerated, VuRwInstancedGenerated, VuRwCarsGenerated), the exact errors
// without fma.
#version 450
#extension GL_GOOGLE_include_directive : require

#define MESH_GENERATED
#define MESH_NO_FMA
#include "gs_mesh_rw.glsl"
