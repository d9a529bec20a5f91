// Stand-in until the IPU model is built: its registers behave as memory, and a guest that starts
// one of its DMA channels ends the run with a plain text.
#include "host/movie/ipu.h"

#include <string>

#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {

void InstallIpu() {
  Memory& memory = GuestMemory();
  for (const char* name : {"IPU_FROM", "IPU_TO"}) {
    const u32 chcr = name[4] == 'F' ? 0x1000B000u : 0x1000B400u;
    memory.OnWrite(chcr, [name](u32, u64 value) {
      if ((value & 0x100) == 0) return;
      throw Unimplemented{std::string("IPU: the guest started DMA channel ") + name +
                          ", but the IPU model is not built yet"};
    });
  }
}

}  // namespace zo2zori
