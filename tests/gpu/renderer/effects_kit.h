// What the compute effects' tests share: a renderer test with a target and a depth buffer made
// through the renderer's uploads, requests built from the same keys, the passes one request
// records (the compute pipelines bound at its dispatches, as pass numbers), single passes recorded
// by hand on the target and depth buffer, and scratch images read back as floats.
#pragma once

#include <vector>

#include "gpu/renderer/effects.h"
#include "tests/gpu/renderer/renderer_kit.h"

namespace ps2gpu::testing {

class EffectsTest : public RendererTest {
 protected:
  static constexpr u32 kFbp = 0, kZbp = 0x100;
  // The target (kFbp, width / 64 rounded up, PSMCT32) with those pixels, and a depth buffer of the
  // same size with those GS depths (none when z is empty).
  void MakeTarget(u32 width, u32 height, const std::vector<u32>& pixels, const std::vector<u32>& z);
  // A request on that target (and its depth buffer when `depth`) over the rectangle.
  GsEffect Request(u32 type, i32 x0, i32 y0, i32 x1, i32 y1, bool depth = true) const;
  // Runs the request and gives the pass numbers of its dispatches, in order.
  std::vector<u32> Passes(const GsEffect& effect, Recorded* seen = nullptr);
  // One pass recorded by hand as RunEffect records its passes (target in GENERAL, the depth buffer
  // read-only), over w x h invocations.
  void RunPass(GsEffects::Pass pass, const GsEffects::Push& push, const GsEffects::Scratch* dst,
               const GsEffects::Scratch* a, const GsEffects::Scratch* b, u32 w, u32 h);
  // A colour scratch image's texels as RGBA floats (the GPU idle after it).
  std::vector<float> ReadScratch(const GsEffects::Scratch& scratch);
  // The target's pixels.
  std::vector<u32> ReadPixels();
  // Stencil value everywhere in the depth buffer (its depth kept).
  void FillStencil(u32 value);
  GsEffects& Fx() { return *R().effects; }

  u32 width_ = 0, height_ = 0;
  bool has_depth_ = false;
};

// IEEE 754 half to float.
float HalfToFloat(u16 h);

}  // namespace ps2gpu::testing
