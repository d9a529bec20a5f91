// Stand-ins for the bridge's parts that are not built yet: single draws, draw runs, native mesh
// draws, effects, GPU local copies and the texture cache. Each declines or does nothing, and says
// so once; the software GS's own path is taken where there is one (a declined local copy is done
// by the software GS, in step with the bridge through its memory hooks).
#include "host/gs/bridge.h"
#include "host/run/host.h"

namespace zo2zori::bridge {

void OnDraw(const gs::Gs::DrawCall&) {
  if (g_bridge != nullptr && g_bridge->primary) {
    Note("gpu single draws", "GS draws on the GPU are not built yet: nothing is drawn");
  }
}

void OnDrawRun(const gs::Gs::DrawRunCall&) {
  Note("gpu draw runs", "GS draw runs on the GPU are not built yet: nothing is drawn");
}

bool OnNative(const gs::Gs::NativeCall&) {
  Note("gpu native meshes", "native mesh draws are not built yet: the packets are left alone");
  return false;
}

void OnEffect(u64, const u64*) {
  if (g_bridge != nullptr && g_bridge->primary) {
    Note("gpu effects", "GPU post effects are not built yet: effects are not run");
  }
}

bool OnLocalCopy(u64, u64, u64) {
  Note("gpu local copies", "local copies on the GPU are not built yet: the software GS copies");
  return false;
}

void ResetSingleDraws() {}

// No texture cache yet: no texture to forget.
void InvalidateTextures(Bridge&, u32, u32) {}

}  // namespace zo2zori::bridge
