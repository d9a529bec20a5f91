// Speed of the IPU model: one 640x448 intra picture of ffmpeg's (1120 macroblocks) through the
// test driver, BDEC with its double-precision inverse DCT and then CSC to RGB32 (counters: ms per
// picture for each and both); the IPU path over an intra-only 640x448 stream that ffmpeg makes
// when the benchmark runs, every picture decoded and converted to RGB32 in turn, against ffmpeg
// -threads 1 decoding and converting the same stream to RGBA after each of our runs (counters:
// pictures a second, and our time over ffmpeg's, wall and processor time; the test driver's own
// clamping of the decoded samples into CSC input, and its placing of that input in guest RAM, are
// not counted; CSC's output stays in guest RAM, as the game's does); and a poll of IPU_CTRL while
// a BDEC is starved (ns per poll).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/movie/ipu.h"
#include "tests/fixtures/fixture.h"
#include "tests/movie/ipu_driver.h"
#include "tests/movie/movie_bench_kit.h"

namespace {

using zo2zori::testing::IpuDriver;

constexpr u8 kSequenceHeader[4] = {0, 0, 1, 0xB3};

// The stream's first picture with its headers: up to the second sequence header.
std::vector<u8> FirstPicture(const std::vector<u8>& stream) {
  const auto second = std::search(stream.begin() + 4, stream.end(), kSequenceHeader, kSequenceHeader + 4);
  return std::vector<u8>(stream.begin(), second);
}

// The stream cut before each sequence header after the first: an intra-only stream with a
// sequence header before every picture gives its pictures one by one.
std::vector<std::vector<u8>> SequencePieces(const std::vector<u8>& stream) {
  std::vector<std::vector<u8>> pieces;
  auto from = stream.begin();
  while (from != stream.end()) {
    const auto next = std::search(from + std::min<std::ptrdiff_t>(4, stream.end() - from), stream.end(),
                                  kSequenceHeader, kSequenceHeader + 4);
    pieces.emplace_back(from, next);
    from = next;
  }
  return pieces;
}

// The picture's samples clamped into CSC input and placed in guest RAM where the driver's CSC
// reads them (the game's own preparation of the input, not the IPU's work, so not counted): the
// number of macroblocks.
u32 PlaceCscInput(const IpuDriver::Picture& picture) {
  const std::vector<u8> input = zo2zori::testing::CscInput(picture);
  if (IpuDriver::kCscInput + input.size() > IpuDriver::kCscInputLimit)
    throw std::runtime_error("the picture is too large");
  zo2zori::testing::GuestPoke(IpuDriver::kCscInput, input.data(), input.size());
  return static_cast<u32>(input.size() / 384);
}

void IntraPicture(benchmark::State& state) {
  const std::string path = zo2zori::testing::FixturePath("movie/ipu_m2v_640x448.m2v");
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    state.SkipWithError(("fixture " + path + " is not built (ffmpeg)").c_str());
    return;
  }
  const std::vector<u8> picture = FirstPicture(zo2zori::testing::ReadBytes(path));
  // The driver's picture buffers stay in the heap between iterations rather than coming back as
  // new pages each time: the figures are the IPU's and the driver's, not the kernel's.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  zo2zori::InstallIpu();
  IpuDriver driver(IpuDriver::Feed::kDma);
  double bdec_seconds = 0, csc_seconds = 0;
  std::size_t macroblocks = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<IpuDriver::Picture> pictures = driver.Decode(picture);
    const auto decoded = std::chrono::steady_clock::now();
    const u32 count = PlaceCscInput(pictures.at(0));
    const auto converting = std::chrono::steady_clock::now();
    driver.CscInGuest(IpuDriver::kCscInput, count, false, false, IpuDriver::kCscOutput);
    const auto converted = std::chrono::steady_clock::now();
    bdec_seconds += std::chrono::duration<double>(decoded - start).count();
    csc_seconds += std::chrono::duration<double>(converted - converting).count();
    macroblocks = count;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["macroblocks"] = static_cast<double>(macroblocks);
  state.counters["bdec_ms"] = 1e3 * bdec_seconds / n;
  state.counters["csc_ms"] = 1e3 * csc_seconds / n;
  state.counters["picture_ms"] = 1e3 * (bdec_seconds + csc_seconds) / n;
}
BENCHMARK(IntraPicture)->Unit(benchmark::kMillisecond);

void IntraStream(benchmark::State& state) {
  std::string error;
  const std::string path = zo2zori::testing::BenchmarkStream(
      "ipu_intra_640x448.m2v", zo2zori::testing::TestCardSource(640, 448),
      "-frames:v 60 -c:v mpeg2video -g 1 -bf 0 -q:v 3", &error);
  if (path.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Picture by picture, as the game decodes and converts one picture before the next: each
  // sequence with its picture decoded (the IPU reset and its matrices loaded each time), then
  // converted, rather than the whole stream's pictures held at once (60 of them, 52 MB of samples
  // that leave every cache).
  const std::vector<std::vector<u8>> pieces = SequencePieces(zo2zori::testing::ReadBytes(path));
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  zo2zori::InstallIpu();
  IpuDriver driver(IpuDriver::Feed::kDma);
  double seconds = 0, cpu_seconds = 0;
  zo2zori::testing::FfmpegTimes ffmpeg;
  std::size_t pictures = 0;
  for (auto _ : state) {
    double run = 0, cpu_run = 0;
    std::size_t decoded = 0;
    for (const std::vector<u8>& piece : pieces) {
      double cpu_start = zo2zori::testing::ThreadSeconds();
      auto start = std::chrono::steady_clock::now();
      const std::vector<IpuDriver::Picture> got = driver.Decode(piece);
      run += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      cpu_run += zo2zori::testing::ThreadSeconds() - cpu_start;
      for (const IpuDriver::Picture& picture : got) {
        const u32 count = PlaceCscInput(picture);
        cpu_start = zo2zori::testing::ThreadSeconds();
        start = std::chrono::steady_clock::now();
        driver.CscInGuest(IpuDriver::kCscInput, count, false, false, IpuDriver::kCscOutput);
        run += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu_run += zo2zori::testing::ThreadSeconds() - cpu_start;
      }
      decoded += got.size();
    }
    seconds += run;
    cpu_seconds += cpu_run;
    pictures += decoded;
    state.PauseTiming();
    const zo2zori::testing::FfmpegTimes times = zo2zori::testing::FfmpegDecodeTimes(path, decoded, "-pix_fmt rgba");
    ffmpeg.real += times.real;
    ffmpeg.cpu += times.cpu;
    state.ResumeTiming();
  }
  state.counters["pictures_per_s"] = seconds > 0 ? pictures / seconds : 0;
  if (ffmpeg.real > 0 && ffmpeg.cpu > 0) {
    state.counters["ffmpeg_pictures_per_s"] = pictures / ffmpeg.real;
    state.counters["time_ratio_to_ffmpeg"] = seconds / ffmpeg.real;
    state.counters["cpu_ratio_to_ffmpeg"] = cpu_seconds / ffmpeg.cpu;
  }
}
BENCHMARK(IntraStream)->Unit(benchmark::kMillisecond);

void StarvedPoll(benchmark::State& state) {
  zo2zori::InstallIpu();
  zo2zori::IpuResetState();
  zo2zori::testing::IpuPut(0x10002010, 0);
  zo2zori::testing::PushFifo(std::vector<u8>(32, 0));
  zo2zori::testing::IpuPut(0x10002000, 0x2C000000);  // an intra BDEC that needs more data
  for (auto _ : state) benchmark::DoNotOptimize(zo2zori::testing::IpuGet(0x10002010));
  if ((zo2zori::testing::IpuGet(0x10002010) & 0x80000000u) == 0) state.SkipWithError("the BDEC did not wait");
  zo2zori::IpuResetState();
}
BENCHMARK(StarvedPoll)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
