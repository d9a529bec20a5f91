// libFuzzer target: any bytes as the records of a GS stream record replayed with the blend step
// (ZO2ZORI_REPLAY_BLEND): the records cut into pictures at their frame ends, a picture blended
// between each two (packets matched, vertices blended, snapped, carried and added), and the
// stream with the blended pictures played back. The first byte picks the blend's weight (an empty
// value, numbers inside and outside 0..1, a value that is no number), the rest are the records
// after the header (the harness puts "GSRP1" and 4 MiB of GS memory before them). Every outcome
// is fine (pictures, exit status 65 after a bad record or 64 for a weight that is no number)
// except a crash, a leak or a sanitizer report.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/gs/gs_record.h"
#include "host/gs/gs_thread.h"
#include "tests/support/fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    // The tool's own lines on standard output would drown the fuzzer's.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    return zo2zori::testing::MakeFuzzFolder("zo2zori-gs-blend-fuzz");
  }();
  if (size == 0) return 0;
  static const char* const kWeights[] = {"", "0.5", "0.25", "0", "1", "-2.5", "3", "1e-30", "0.999", "half"};
  setenv("ZO2ZORI_REPLAY_BLEND", kWeights[data[0] % (sizeof kWeights / sizeof kWeights[0])], 1);
  zo2zori::testing::SetGsSplit(data[0] >> 7);
  std::vector<u8> stream(zo2zori::gs::kRecordHeaderBytes + size - 1, 0);
  std::memcpy(stream.data(), "GSRP1", 5);
  if (size > 1) std::memcpy(stream.data() + zo2zori::gs::kRecordHeaderBytes, data + 1, size - 1);
  zo2zori::GsReplayStream(stream, folder);
  unsetenv("ZO2ZORI_REPLAY_BLEND");
  return 0;
}
