// The HDR composition into an A2B10G10R10 image: PQ codes stored in 10 bits (hdr_compose.glsl).
#version 450
#define HDR_OUT_FORMAT rgb10_a2
#include "hdr_compose.glsl"
