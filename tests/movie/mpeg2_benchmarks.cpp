// Speed of the MPEG-2 decoder on one thread: 640x448 streams at about 6 and 15 Mbit/s, decoded
// whole with every picture exported, against ffmpeg -threads 1 on the same stream in the same
// run. Counters: pictures a second, the 99th percentile of one picture's time (the calls that
// make it, ExportTo included) in ms, ffmpeg's pictures a second and the time ratio to it.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/fixtures/fixture.h"
#include "tests/movie/movie_kit.h"

namespace {

using zo2zori::Mpeg2Decoder;
using zo2zori::Yuv420Frame;

// ffmpeg's own real time for decoding the stream (its -benchmark line), in seconds; 0 without it.
double FfmpegSeconds(const std::string& path) {
  const std::string command = "ffmpeg -hide_banner -nostdin -benchmark -threads 1 -i '" + path + "' -f null - 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return 0;
  char line[512];
  double seconds = 0;
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    const char* at = std::strstr(line, "rtime=");
    if (at != nullptr) seconds = std::atof(at + 6);
  }
  pclose(pipe);
  return seconds;
}

void DecodeStream(benchmark::State& state, const char* name) {
  const std::string path = zo2zori::testing::FixturePath(name);
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    state.SkipWithError(("fixture " + path + " is not built (ffmpeg)").c_str());
    return;
  }
  const std::vector<u8> stream = zo2zori::testing::ReadBytes(path);
  std::vector<double> picture_ms;
  std::size_t pictures = 0;
  double seconds = 0;
  Yuv420Frame frame;
  // Fed as the movie path feeds it, a packet of 2048 bytes at a time; a picture's time is the
  // time of the calls since the previous picture came out.
  constexpr std::size_t kPacket = 2048;
  for (auto _ : state) {
    Mpeg2Decoder decoder;
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    const auto picture_done = [&] {
      const auto now = std::chrono::steady_clock::now();
      picture_ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
      ++pictures;
      benchmark::DoNotOptimize(frame.y.data());
    };
    for (std::size_t at = 0; at < stream.size(); at += kPacket) {
      decoder.Feed(stream.data() + at, std::min(kPacket, stream.size() - at), 0, false);
      while (decoder.DecodeNextFrame(&frame)) picture_done();
    }
    while (decoder.Flush(&frame)) picture_done();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  std::sort(picture_ms.begin(), picture_ms.end());
  const double fps = pictures / seconds;
  state.counters["pictures_per_s"] = fps;
  state.counters["p99_ms"] = picture_ms.empty() ? 0 : picture_ms[picture_ms.size() * 99 / 100];
  const double ffmpeg = FfmpegSeconds(path);
  if (ffmpeg > 0 && state.iterations() > 0) {
    const double per_stream = pictures / static_cast<double>(state.iterations());
    state.counters["ffmpeg_pictures_per_s"] = per_stream / ffmpeg;
    state.counters["time_ratio_to_ffmpeg"] = (seconds / state.iterations()) / ffmpeg;
  }
}

void BM_Decode640x448At6Mbits(benchmark::State& state) { DecodeStream(state, "movie/bench_6m.m2v"); }
void BM_Decode640x448At15Mbits(benchmark::State& state) { DecodeStream(state, "movie/bench_15m.m2v"); }

// By hand: build/tests/mpeg2_benchmarks --benchmark_min_time=2
BENCHMARK(BM_Decode640x448At6Mbits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode640x448At15Mbits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
