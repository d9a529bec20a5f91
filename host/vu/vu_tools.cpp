// VU snapshots, recordings, the benchmark and the VU reports. Stand-in until the VU tools are
// built: the files stay empty (and the run says so), the benchmark ends at once with a non-zero
// status, and the reports have nothing to print.
#include "host/vu/vu_tools.h"

#include "host/base/notes.h"

namespace zo2zori {

void SetVuSnapshots(std::FILE*, u64, u32) {
  Note("vu snapshot stand-in", "VU snapshots are not built yet: --vu-snapshot writes nothing");
}

void SetVuRecording(std::FILE*) {
  Note("vu record stand-in", "VU recordings are not built yet: --vu-record writes nothing");
}

int VuBench(const std::string&, int, bool) {
  std::fputs("--vu-bench: the VU benchmark is not built yet: nothing to replay\n", stderr);
  return 2;
}

void VuProfileReport() {}
void VuNativeReport() {}
void VifNativeReport() {}

}  // namespace zo2zori
