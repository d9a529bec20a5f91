// libFuzzer target: any bytes as the offline VU tools' inputs: a VU snapshot file (run records,
// host/vu/vu_tools.h) and the speculation analysis' live-in file, read and run as --vu-bench
// runs them. Input: one byte choosing the tool (0 the timing bench, 1 the same on the fast forms,
// 2 the dependency analysis, 3 the speculation model with the live-in file), the live-in file's
// text up to the first NUL, then the snapshot bytes, padded with zeros to whole records. Every
// outcome is fine (a report, or a refusal) except a crash, a hang, a leak or a sanitizer report.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/vu/vu_tools.h"
#include "tests/support/fuzz_folder.h"
#include "zo2zori/vu.h"

namespace {

void WriteFile(const std::string& path, const uint8_t* data, size_t size, size_t padded) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  for (size_t i = size; i < padded; ++i) std::fputc(0, f);
  std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    // The tools' reports on standard output would drown the fuzzer's lines.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    zo2zori::testing::ResetRuntime();
    // A looping program ends its run after 20,000 pairs, not 16 million.
    zo2zori::testing::SetToolRunBudget(20000);
    return zo2zori::testing::MakeFuzzFolder("zo2zori-vu-snapshot-fuzz");
  }();
  if (size == 0) return 0;
  const u8 tool = data[0] & 3;
  size_t end = 1;
  while (end < size && end < 4097 && data[end] != 0) ++end;
  const std::string live_ins = folder + "/live_ins.txt";
  const std::string snapshots = folder + "/runs.bin";
  WriteFile(live_ins, data + 1, end - 1, end - 1);
  const uint8_t* runs = data + (end < size ? end + 1 : end);
  const size_t bytes = static_cast<size_t>(data + size - runs);
  const size_t records = (bytes + zo2zori::kSnapshotRecordBytes - 1) / zo2zori::kSnapshotRecordBytes;
  WriteFile(snapshots, runs, bytes, records * zo2zori::kSnapshotRecordBytes);
  unsetenv("ZO2ZORI_VU_DEPS");
  unsetenv("ZO2ZORI_VU_SPECULATION");
  if (tool == 2) setenv("ZO2ZORI_VU_DEPS", "1", 1);
  if (tool == 3) setenv("ZO2ZORI_VU_SPECULATION", (live_ins + ",2,16,400").c_str(), 1);
  zo2zori::Vu::Bench(snapshots.c_str(), 1, tool == 1);
  return 0;
}
