// The GS vertices the CPU's native mesh evaluations make, as the renderer's vertices, so a test can
// draw them with DrawTriangles beside the mesh shader's picture of the same mesh.
#pragma once

#include <vector>

#include "gpu/renderer/gs_renderer.h"
#include "host/gs/gs.h"

namespace ps2gpu::testing {

inline std::vector<GsVertex> AsRendererVertices(const std::vector<zo2zori::gs::Vertex>& made) {
  std::vector<GsVertex> out;
  out.reserve(made.size());
  for (const zo2zori::gs::Vertex& v : made) {
    GsVertex g;
    g.x = v.x, g.y = v.y, g.z = v.z;
    g.rgba = v.r | v.g << 8 | v.b << 16 | static_cast<u32>(v.a) << 24;
    g.s = v.s, g.t = v.t, g.q = v.q, g.fog = v.fog;
    out.push_back(g);
  }
  return out;
}

}  // namespace ps2gpu::testing
