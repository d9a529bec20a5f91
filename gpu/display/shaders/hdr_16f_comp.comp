// The HDR composition into an RGBA16F image: scRGB, or PQ codes as half floats (hdr_compose.glsl).
#version 450
#define HDR_OUT_FORMAT rgba16f
#include "hdr_compose.glsl"
