// decode_comp: a texture level decoded from GS memory into the linear buffer (one RGBA8 word a
// texel, rows tw words apart); also loads the CLUT buffer (mode 1) and fills the layout tables
// (mode 2).
#version 450
#extension GL_GOOGLE_include_directive : require
layout(local_size_x = 8, local_size_y = 8, local_size_z = 1) in;

#include "gs_memory.glsl"
#include "decode.glsl"

void Output(uint u, uint v, uint c) { lin[v * d.tw + u] = c; }

void main() { Decode(); }
