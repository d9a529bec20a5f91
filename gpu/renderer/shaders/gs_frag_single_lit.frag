// gs_frag_single_lit: gs_frag_single with the native meshes' per-pixel lighting (LitShade) in place
// of the vertex colour.
#version 450
#extension GL_GOOGLE_include_directive : require

#define GS_LIT
#include "gs_params.glsl"
#include "gs_sampling.glsl"
#include "gs_lit.glsl"
#include "gs_pixel.glsl"
