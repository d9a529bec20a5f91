// gs_frag: the GS draw fragment shader on devices with dual-source blending (the blend factor
// is its second output).
#version 450
#extension GL_GOOGLE_include_directive : require

#define GS_DUAL
#include "gs_params.glsl"
#include "gs_sampling.glsl"
#include "gs_pixel.glsl"
