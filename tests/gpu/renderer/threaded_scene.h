// A call sequence for the threaded renderer's comparison with the renderer it wraps: an uploaded
// target, GS-memory blocks, several chunks of small draws in runs and with changing states (some
// depth-tested), frame ends between them and both write-backs; and the check that it leaves the
// same target (at the current scale), GS memory and depth buffer, bit for bit, through the
// wrapper as straight into a renderer of the same kind.
#pragma once

#include <vector>

#include "gpu/renderer/gs_renderer.h"

namespace ps2gpu::testing {

// A GS vertex of the scene's kind: untextured, q 1, no fog.
GsVertex SceneVertex(float x, float y, u32 rgba, u32 z = 0);
// What the scene leaves: the target at the current scale, all of GS memory, the depth buffer.
struct SceneResult {
  std::vector<u32> target;
  u32 width = 0, height = 0;
  std::vector<u8> memory;
  std::vector<u32> depth;
};
// Runs the scene and reads back what it left.
SceneResult ThreadedScene(GsRenderer& r);
// The two results are the same bit for bit.
void ExpectSameScene(const SceneResult& direct, const SceneResult& threaded);

}  // namespace ps2gpu::testing
