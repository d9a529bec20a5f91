// SDK routines replaced by host code.
#include "host/sdk.h"

#include <cstring>
#include <string>

#include "host/host.h"
#include "host/sce_mpeg.h"

namespace zo2zori {
namespace {

// The GS paths have nothing to wait for on the host.
void GsSyncPath(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 0; }

}  // namespace

void ApplySdkOverrides(const FunctionEntry* table, unsigned long count) {
  for (unsigned long i = 0; i < count; ++i) {
    const FunctionEntry& row = table[i];
    if (row.name == nullptr || std::strcmp(row.name, "sceGsSyncPath") != 0) continue;
    Override(row.address, GsSyncPath, "sceGsSyncPath");
    Note(std::string("sdk ") + row.name, std::string("SDK routine ") + row.name + " runs on the host");
  }
  InstallSceMpegOverrides(table, count);
}

}  // namespace zo2zori
