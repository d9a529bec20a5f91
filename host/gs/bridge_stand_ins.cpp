// Stand-ins for the bridge's parts that are not built yet: native mesh draws on the GPU. Each
// declines and says so once.
#include <cstdio>

#include "host/gs/bridge.h"
#include "host/run/host.h"

namespace zo2zori::bridge {

NativeDraw* g_native = nullptr;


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

}  // namespace zo2zori::bridge
