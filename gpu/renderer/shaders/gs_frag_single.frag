// gs_frag_single: the GS draw fragment shader on devices without dual-source blending.
#version 450
#extension GL_GOOGLE_include_directive : require

#include "gs_params.glsl"
#include "gs_sampling.glsl"
#include "gs_pixel.glsl"
