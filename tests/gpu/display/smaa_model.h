// SMAA on the CPU, written from the published algorithm (Jimenez et al., "SMAA: Enhanced
// Subpixel Morphological Antialiasing", and its reference source): luma edge detection with local
// contrast adaptation, blending weights from the edge runs' lengths and crossing edges (the search
// and area tables, diagonal runs, corner rounding), neighbourhood blending, at the settings of
// its high preset unless a test asks for others. Textures are sampled as the display's samplers
// do (bilinear with clamp to the edge; the search table nearest) and the passes' outputs stored
// as 8-bit channels, so the three passes can be held against the display's.
#pragma once

#include <array>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu::testing {

struct SmaaSettings {
  float threshold = 0.1f;
  int max_search_steps = 16;
  int max_search_steps_diag = 8;
  float corner_rounding = 25.0f;
  float local_contrast = 2.0f;
};

using Texel = std::array<float, 4>;

struct SmaaPasses {
  u32 width = 0, height = 0;
  std::vector<Texel> edges;    // (left, top, 0, 0) per pixel
  std::vector<Texel> weights;  // the four blending weights per pixel
  std::vector<Texel> result;   // (rgb, 1) per pixel
};

// The three passes over a picture of width x height 0xAARRGGBB words.
SmaaPasses SmaaModel(const std::vector<u32>& picture, u32 width, u32 height, const SmaaSettings& settings = {});

}  // namespace ps2gpu::testing
