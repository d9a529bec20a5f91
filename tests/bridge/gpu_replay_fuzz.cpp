// libFuzzer target: any bytes as the records of a GS stream record ("GSRP1", then 4 MiB of GS
// memory, which the harness puts before them) replayed through the GPU bridge as --gs-replay
// does with ZO2ZORI_REPLAY_GPU: 'M' records make native meshes again, 'N' records are native
// packets the bridge draws with them, on Mesa's lavapipe (the test's VK_ICD_FILENAMES). The
// bridge and its renderer start once and live on from input to input, as through the frames of
// one stream. Every outcome is fine (pictures, or exit status 65 after a bad record) except a
// crash, a hang, a leak or a sanitizer report.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/base/reset.h"
#include "host/bridge/gpu_bridge.h"
#include "host/gs/gs_record.h"
#include "tests/support/fuzz_folder.h"

namespace {

bool g_started = false;

bool StartOnce(std::string* why) {
  if (!g_started) g_started = zo2zori::StartGpuRenderer(why, zo2zori::kGpuPrimary, false);
  return g_started;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    // The tool's own lines on standard output would drown the fuzzer's.
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
    setenv("ZO2ZORI_REPLAY_GPU", "1", 1);
    zo2zori::TheReplayGpuCalls() = zo2zori::ReplayGpuCalls{StartOnce, zo2zori::GpuSetScale, zo2zori::GpuReplayMesh,
                                                           zo2zori::GpuShadowFrame, zo2zori::GpuCaptureScreen};
    return zo2zori::testing::MakeFuzzFolder("zo2zori-gpu-replay-fuzz");
  }();
  std::vector<u8> stream(zo2zori::gs::kRecordHeaderBytes + size, 0);
  std::memcpy(stream.data(), "GSRP1", 5);
  if (size != 0) std::memcpy(stream.data() + zo2zori::gs::kRecordHeaderBytes, data, size);
  if (zo2zori::GsReplayStream(stream, folder) == 69) {
    std::fprintf(stderr, "gpu-replay-fuzz: the GPU bridge did not start\n");
    std::abort();
  }
  return 0;
}
