// The bridge's diagnostic pictures: its BMP writer (pass dumps, texture dumps) and the dump of a
// render target as a pass left it.
#include <algorithm>
#include <cstdio>

#include "host/gs/bridge.h"
#include "host/gs/gs_memory.h"

namespace zo2zori::bridge {

bool WriteBmp(const std::string& path, const std::vector<u32>& pixels, u32 stride, u32 width, u32 height,
              bool keep_alpha) {
  // What there is to read: whole rows of stride, a last row of at least width.
  if (width != 0 && height != 0 && (stride < width || pixels.size() < u64{stride} * (height - 1) + width)) {
    std::fprintf(stderr, "bmp: %s not written: %ux%u pixels asked of %zu\n", path.c_str(), width, height, pixels.size());
    return false;
  }
  std::vector<u32> bgra(u64{width} * height);
  for (u32 y = 0; y < height; ++y) {
    const u32* row = pixels.data() + u64{y} * stride;
    u32* out = bgra.data() + u64{y} * width;
    for (u32 x = 0; x < width; ++x) {
      const u32 p = row[x];
      out[x] = ((p >> 16) & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16 | (keep_alpha ? p & 0xFF000000u : 0xFF000000u);
    }
  }
  return gs::WriteBmpFile(path, bgra.data(), width, height);
}

void DumpPass(Bridge& b, const std::tuple<u32, u32, u32>& target) {
  const auto [bp, bw, psm] = target;
  std::vector<u32> pixels;
  u32 width = 0, rows = 0;
  if (!b.renderer->ReadTarget(bp, bw, psm, &pixels, &width, &rows)) return;
  char name[64];
  std::snprintf(name, sizeof name, "/pass_%03u_%X_%u_%02X.bmp", b.pass_number, bp, bw, psm);
  WriteBmp(b.dump_dir + name, pixels, width, std::min<u32>(width, 640), std::min<u32>(rows, 512), false);
}

}  // namespace zo2zori::bridge
