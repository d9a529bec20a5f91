// SDK routines replaced by host code, and the SDK overrides by name.
#include "host/guest/sdk.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "generated/accessors.h"
#include "host/base/notes.h"
#include "host/movie/sce_mpeg.h"

namespace zo2zori {

// Bodies that run on the host in place of guest routines, taking arguments from the guest
// registers in ctx. ApplySdkOverrides binds GsSyncPath to table rows by name; KernelStore and
// TtyWrite are bound by the code patterns instead.
void GsSyncPath(lifted::Context& ctx) { ctx.gpr[lifted::kV0] = 0; }

void KernelStore(lifted::Context& ctx) {
  generated::Write32(static_cast<u32>(ctx.gpr[lifted::kA0]), static_cast<u32>(ctx.gpr[lifted::kA1]));
}

void TtyWrite(lifted::Context& ctx) {
  constexpr u32 kMostBytes = 4096;
  const u32 address = static_cast<u32>(ctx.gpr[lifted::kA0]);
  const u32 length = static_cast<u32>(ctx.gpr[lifted::kA1]);
  const u32 n = length < kMostBytes ? length : kMostBytes;
  std::string text;
  text.reserve(n);
  for (u32 i = 0; i < n; ++i) text += static_cast<char>(generated::ReadU8(address + i));
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  if (!text.empty()) std::fprintf(stderr, "[tty] %s\n", text.c_str());
  // The guest gets its full length back even when the text was cut, so a 5000-byte write prints
  // 4096 bytes and still reports 5000.
  ctx.gpr[lifted::kV0] = length;
}

void ApplySdkOverrides(const FunctionEntry* table, unsigned long count) {
  for (unsigned long i = 0; i < count; ++i) {
    const FunctionEntry& row = table[i];
    // The null test must precede strcmp, since rows may be unnamed. The loop runs on after a
    // match, so several rows with this name are all overridden.
    if (row.name == nullptr || std::strcmp(row.name, "sceGsSyncPath") != 0) continue;
    Override(row.address, GsSyncPath, "sceGsSyncPath");
    Note(std::string("sdk ") + row.name, std::string("SDK routine ") + row.name + " runs on the host");
  }
  InstallSceMpegOverrides(table, count);
}

bool IsCrashReportHelper(int, char**) { return false; }
int CrashReportHelper(int, char**, const ReportGame&) { return 0; }
int ReportStop(int) { return 0; }

}  // namespace zo2zori
