// SDK routines that run better as host code: found by name in the function table when it is
// registered, and by code pattern in the boot executable once it is loaded (sdk_patterns.h). Also
// the program's crash-report hooks, which are empty: this program does no crash reporting.
#pragma once

#include <string>

#include "lifted/context.h"
#include "zo2zori/dispatch.h"

namespace zo2zori {

// Installs host replacements for SDK routines named in the table, then hands the table to the
// native movie path.
void ApplySdkOverrides(const FunctionEntry* table, unsigned long count);

// The host routines. Arguments in a0 and a1, the result in v0 (low 64 bits).
// Waiting for the GS paths: nothing to wait for on the host; v0 = 0.
void GsSyncPath(lifted::Context& ctx);
// The kernel-mode store: the low 32 bits of a1 to the word at a0, as translated code stores it.
void KernelStore(lifted::Context& ctx);
// Debug-console text at a0 of a1 bytes: at most 4096 of them printed as "[tty] ..." without the
// trailing line breaks; v0 = a1's low 32 bits whatever was printed.
void TtyWrite(lifted::Context& ctx);

// The game as a crash report would name it.
struct ReportGame {
  std::string title;
  std::string version;
  std::string short_name;
  std::string repository;
};
bool IsCrashReportHelper(int argc, char** argv);                            // false
int CrashReportHelper(int argc, char** argv, const ReportGame& game);       // 0
int ReportStop(int status);                                                 // 0

}  // namespace zo2zori
