// Stand-ins for the bridge's parts that are not built yet: draw runs, native mesh draws, effects,
// GPU local copies and the frame handler's presentation. Each declines or does nothing, and says
// so once; the software GS's own path is taken where there is one (a declined local copy is done
// by the software GS, in step with the bridge through its memory hooks).
#include <cstdio>

#include "host/gs/bridge.h"
#include "host/run/host.h"

namespace zo2zori::bridge {

NativeDraw* g_native = nullptr;
bool g_present_waits = false;

void OnDrawRun(const gs::Gs::DrawRunCall&) {
  Note("gpu draw runs", "GS draw runs on the GPU are not built yet: nothing is drawn");
}

bool OnNative(const gs::Gs::NativeCall&) {
  Note("gpu native meshes", "native mesh draws are not built yet: the packets are left alone");
  return false;
}

// No native mesh is ever in flight until the native draws exist (g_native stays null).
bool NativeMesh(Bridge&, const ps2gpu::GsDrawState&, u32, u32) {
  Note("gpu native meshes", "native mesh draws are not built yet: the packets are left alone");
  return false;
}

void NoteDeclined(const char* reason, const ps2gpu::GsDrawState& s, const NativeDraw& native) {
  static int told = 0;
  if (told++ > 23) return;
  const u32 flags = native.words != nullptr && native.count != 0 ? native.words[0] : 0;
  const char* family = (flags & 0x400) ? "generic" : (flags & 0x200) ? "rw" : (flags & 0x100) ? "characters" : "room";
  std::fprintf(stderr,
               "[gpu] native draw declined (%s): %s, target %X/%u psm %02X %ux%u, texture %s%X, sprite %d, alpha test %d "
               "(atst %u afail %u), %u words\n",
               reason, family, s.fbp, s.fbw, s.psm, s.width, s.height, s.from_target ? "target " : "memory ",
               s.from_target ? s.source_fbp : 0, s.sprite, s.alpha_test, s.atst, s.afail, native.count);
  std::fflush(stderr);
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

// Nothing waits to be presented until the frame handler exists (g_present_waits stays false).
void PresentWaiting() {
  Note("gpu presentation", "the GPU's frame presentation is not built yet: nothing is presented");
}

}  // namespace zo2zori::bridge
