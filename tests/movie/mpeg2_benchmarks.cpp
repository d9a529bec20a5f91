// Speed of the MPEG-2 decoder on one thread: 640x448 streams at about 6 and 15 Mbit/s, and
// 720x480 and 1280x720 streams that ffmpeg makes when the benchmark runs (I, P and B pictures),
// decoded whole with every picture exported, against ffmpeg -threads 1 decoding the same stream
// after each of our runs (pairs on a machine whose speed drifts). Counters: pictures a second,
// the 99th percentile of one picture's time (the calls that make it, its handing over included)
// in ms, ffmpeg's pictures a second, and our time over ffmpeg's: wall time
// (time_ratio_to_ffmpeg) and processor time (cpu_ratio_to_ffmpeg, the better figure on a loaded
// machine), ffmpeg's without its start-up.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/fixtures/fixture.h"
#include "tests/movie/movie_bench_kit.h"
#include "tests/movie/movie_kit.h"

namespace {

using zo2zori::Mpeg2Decoder;
using zo2zori::Yuv420Frame;

void DecodeStream(benchmark::State& state, const std::string& path) {
  const std::vector<u8> stream = zo2zori::testing::ReadBytes(path);
  std::vector<double> picture_ms;
  std::size_t pictures = 0;
  double seconds = 0, cpu_seconds = 0;
  zo2zori::testing::FfmpegTimes ffmpeg;
  Yuv420Frame frame;
  // Fed as the movie path feeds it, a packet of 2048 bytes at a time; a picture's time is the
  // time of the calls since the previous picture came out.
  constexpr std::size_t kPacket = 2048;
  for (auto _ : state) {
    const std::size_t pictures_before = pictures;
    Mpeg2Decoder decoder;
    const double cpu_start = zo2zori::testing::ThreadSeconds();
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
    cpu_seconds += zo2zori::testing::ThreadSeconds() - cpu_start;
    state.PauseTiming();
    const zo2zori::testing::FfmpegTimes times = zo2zori::testing::FfmpegDecodeTimes(path, pictures - pictures_before);
    ffmpeg.real += times.real;
    ffmpeg.cpu += times.cpu;
    state.ResumeTiming();
  }
  std::sort(picture_ms.begin(), picture_ms.end());
  const double fps = pictures / seconds;
  state.counters["pictures_per_s"] = fps;
  state.counters["p99_ms"] = picture_ms.empty() ? 0 : picture_ms[picture_ms.size() * 99 / 100];
  if (ffmpeg.real > 0 && ffmpeg.cpu > 0) {
    state.counters["ffmpeg_pictures_per_s"] = pictures / ffmpeg.real;
    state.counters["time_ratio_to_ffmpeg"] = seconds / ffmpeg.real;
    state.counters["cpu_ratio_to_ffmpeg"] = cpu_seconds / ffmpeg.cpu;
  }
}

void DecodeFixture(benchmark::State& state, const char* name) {
  const std::string path = zo2zori::testing::FixturePath(name);
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    state.SkipWithError(("fixture " + path + " is not built (ffmpeg)").c_str());
    return;
  }
  DecodeStream(state, path);
}

// 150 pictures (five seconds) of I, P and B pictures, as the fixtures are made.
void DecodeMade(benchmark::State& state, int width, int height, const char* rate) {
  const std::string name = "bench_" + std::to_string(width) + "x" + std::to_string(height) + ".m2v";
  std::string error;
  const std::string path = zo2zori::testing::BenchmarkStream(
      name, zo2zori::testing::TestCardSource(width, height),
      std::string("-frames:v 150 -c:v mpeg2video -bf 2 -g 15 -b:v ") + rate + " -maxrate " + rate + " -bufsize 1835k",
      &error);
  if (path.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  DecodeStream(state, path);
}

void BM_Decode640x448At6Mbits(benchmark::State& state) { DecodeFixture(state, "movie/bench_6m.m2v"); }
void BM_Decode640x448At15Mbits(benchmark::State& state) { DecodeFixture(state, "movie/bench_15m.m2v"); }
void BM_Decode720x480At8Mbits(benchmark::State& state) { DecodeMade(state, 720, 480, "8M"); }
void BM_Decode1280x720At15Mbits(benchmark::State& state) { DecodeMade(state, 1280, 720, "15M"); }

// By hand: build/tests/mpeg2_benchmarks --benchmark_min_time=2
BENCHMARK(BM_Decode640x448At6Mbits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode640x448At15Mbits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode720x480At8Mbits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode1280x720At15Mbits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
