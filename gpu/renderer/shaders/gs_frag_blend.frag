// gs_frag_blend: the GS draw fragment shader of shader-blended batches: the whole GS blend is
// done here against a copy of the target's pixels.
#version 450
#extension GL_GOOGLE_include_directive : require

#define GS_BLEND
#include "gs_params.glsl"
#include "gs_sampling.glsl"
#include "gs_pixel.glsl"
