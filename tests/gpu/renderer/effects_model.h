// A CPU transcription of the compute effects' formulas, written by the tester apart from the
// shaders: the per-pixel arithmetic of every pass on images held as floats, read in the order
// the effect's passes read them. It shares the reading of the
// formulas with the shaders, not their code, so the checks against it are partly independent.
#pragma once

#include <array>
#include <vector>

#include "zo2zori/types.h"

namespace ps2gpu::testing::fx {

struct V2 {
  float x = 0, y = 0;
};
struct V3 {
  float x = 0, y = 0, z = 0;
};
using V4 = std::array<float, 4>;

// An RGBA float image.
struct Picture {
  u32 w = 0, h = 0;
  std::vector<float> texels;  // 4 per texel
  V4 At(i32 x, i32 y) const;  // clamped to the image
  V4 Linear(float u, float v) const;  // bilinear, clamp to edge, normalised coordinates
};
Picture FromPixels(const std::vector<u32>& pixels, u32 w, u32 h);

struct Model {
  i32 rect[4] = {};
  i32 size[4] = {};
  float p[22] = {};
  std::vector<float> depth;  // float depth per target pixel
  u32 tw = 0, th = 0;
  Picture target;            // the target before the pass
  Picture a, b;              // src_a, src_b
  std::vector<u8> stencil;   // per target pixel

  float ViewZ(float d) const;
  float DepthAt(float x, float y) const;
  V3 ViewPos(V2 pixel, float z) const;
  V2 ToPixel(V3 v) const;
  V3 Normal(V2 pixel, V3 c, float step) const;
  bool InRect(V2 pixel) const;

  // The passes, at one invocation (ix, iy); each returns what the pass writes there.
  V4 DepthDown(i32 ix, i32 iy) const;
  V4 AmbientOcclusion(i32 ix, i32 iy) const;
  V4 AoBlur(i32 ix, i32 iy, bool along_y) const;
  V4 AoApply(i32 ix, i32 iy) const;
  V4 MotionBlur(i32 ix, i32 iy) const;
  V4 BloomDown(i32 ix, i32 iy) const;
  V4 BloomUp(i32 ix, i32 iy) const;
  V4 Grade(i32 ix, i32 iy, bool bloom) const;
  V4 SceneDepth(i32 qx, i32 qy) const;
  V4 DepthOfField(i32 ix, i32 iy) const;
  V4 ReflectTrace(i32 ix, i32 iy) const;
  // The target's new colour at q, or the old one when the pass leaves it.
  V4 ReflectApply(i32 ix, i32 iy) const;
};

float ZOfDepthF(float d);
float StillNoise(float x, float y);

}  // namespace ps2gpu::testing::fx
