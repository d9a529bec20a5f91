// libFuzzer target: any bytes as the records of a GS stream record ("GSRP1", then 4 MiB of GS
// memory, which the harness puts before them), played back by --gs-replay's own code, inline
// for inputs of even length and in split mode (GS decode and GS threads) for odd ones. Every
// outcome is fine (pictures, or exit status 65 after a bad record) except a crash, a leak or a
// sanitizer report. The GS keeps its state from one input to the next, as from one frame of a
// stream to the next.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/gs/gs_record.h"
#include "host/gs/gs_thread.h"
#include "tests/support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    // The tool's own lines on standard output would drown the fuzzer's.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    return zo2zori::testing::MakeFuzzFolder("zo2zori-gsrp-fuzz");
  }();
  zo2zori::testing::SetGsSplit(size & 1);
  std::vector<u8> stream(zo2zori::gs::kRecordHeaderBytes + size, 0);
  std::memcpy(stream.data(), "GSRP1", 5);
  if (size != 0) std::memcpy(stream.data() + zo2zori::gs::kRecordHeaderBytes, data, size);
  zo2zori::GsReplayStream(stream, folder);
  return 0;
}
