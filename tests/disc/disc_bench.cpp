// Google Benchmark programs of the disc paths, for timings by hand:
//   disc_benchmarks [--benchmark_filter=REGEX]
// SHA-256 in MB/s on both block functions, and a sequential read of every sector of the disc
// fixtures in each image form. Timings are never checked.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/base/sha256.h"
#include "host/disc/disc.h"

namespace {

void Sha256Throughput(benchmark::State& state) {
  const bool portable = state.range(0) != 0;
  const bool extensions = zo2zori::Sha256::UsePortable(portable);
  if (!portable && !extensions) state.SetLabel("no SHA extensions: portable");
  std::vector<u8> bytes(16u << 20);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<u8>(i * 131 + 7);
  for (auto _ : state) benchmark::DoNotOptimize(zo2zori::Sha256Hex(bytes.data(), bytes.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  zo2zori::Sha256::UsePortable(false);
}
BENCHMARK(Sha256Throughput)->Arg(0)->Arg(1)->ArgNames({"portable"})->Unit(benchmark::kMillisecond);

// Every sector of one image, 64 at a time, as a fresh disc reads it.
void SequentialRead(benchmark::State& state, const char* image) {
  const std::string path = std::string(ZO2ZORI_FIXTURE_DIR) + "/disc/" + image;
  u64 bytes = 0;
  std::vector<u8> buffer(64 * 2048);
  for (auto _ : state) {
    zo2zori::Disc disc;
    if (!disc.Open(path)) {
      state.SkipWithError(("cannot open " + path + " (build the target zo2zori_fixtures)").c_str());
      return;
    }
    for (u32 sector = 0;; sector += 64) {
      if (disc.Read(sector, 64, buffer.data())) {
        bytes += buffer.size();
        continue;
      }
      for (u32 s = sector; disc.Read(s, 1, buffer.data()); ++s) bytes += 2048;
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK_CAPTURE(SequentialRead, iso, "test.iso")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SequentialRead, raw_bin, "raw2.bin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SequentialRead, cd_chd_cdlz, "raw2_cdlz.chd")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SequentialRead, cd_chd_cdfl, "raw2_cdfl.chd")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SequentialRead, cd_chd_2048, "cd2048.chd")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SequentialRead, dvd_chd_lzma, "dvd_lzma.chd")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
