// Movie frames in YUV 4:2:0 converted to RGBA on the GPU by the compute shader video_yuv_comp
// (BT.601 studio range). `ConvertYuv420OnGpu` runs the conversion once on any Vulkan Gpu and
// reads the pixels back; the Vulkan display's own movie path presents the same conversion.
#pragma once

#include <vector>

#include "gpu/gpu.h"
#include "zo2zori/types.h"

namespace ps2gpu {

// The planes of a width x height frame (luma at full size, cb and cr at (width + 1) / 2 x
// (height + 1) / 2; pitches in bytes) as RGBA8 words, R in the low byte, into *out. `nearest`
// fetches one chroma texel per 2 x 2 block instead of sampling between them. False, with *out
// untouched, for a null plane or output, a side below 2, a Gpu that is not Vulkan, or a Vulkan
// failure. The call records on a command pool of its own, so it may run beside the renderer.
bool ConvertYuv420OnGpu(Gpu& gpu, const u8* y, u32 y_pitch, const u8* cb, const u8* cr, u32 c_pitch, u32 width,
                        u32 height, bool nearest, std::vector<u32>* out);

}  // namespace ps2gpu
