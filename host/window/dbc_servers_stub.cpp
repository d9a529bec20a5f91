// Stand-in for the controller and pad RPC servers until the pad is built: the servers are there
// to bind to, and a call to one stops the run and says so.
#include <cstdio>
#include <string>
#include <vector>

#include "host/iop/iop.h"
#include "host/window/dbc.h"
#include "zo2zori/errors.h"

namespace zo2zori {

void InstallDbc() {
  for (const u32 id : {0x80001300u, 0x8000131Bu, 0x8000131Cu, 0x80000100u, 0x80000101u}) {
    RegisterRpcServer(id, [id](u32 procedure, const std::vector<u8>&) -> std::vector<u8> {
      char text[120];
      std::snprintf(text, sizeof text, "the pad server 0x%08X (procedure %u) is not built yet", id, procedure);
      throw Unimplemented{text};
    });
  }
}

}  // namespace zo2zori
