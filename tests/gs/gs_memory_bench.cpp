// Throughput of GS local memory on a whole 640x448 32-bit frame, beside memcpy of the same
// bytes: swizzled writes (WriteRun, the path of every upload) and reads (ReadRun, the path of the
// read-outs; and Read pixel by pixel, as the rasteriser reads), an upload through the transfer,
// and the picture read-out. Compare the bytes per second by hand; nothing here is a limit.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "host/gs/gs_memory.h"

namespace zo2zori::gs {
namespace {

constexpr u32 kWidth = 640, kHeight = 448, kFbw = 10;
constexpr u64 kFrameBytes = u64{kWidth} * kHeight * 4;

std::vector<u32> Frame() {
  std::vector<u32> pixels(u64{kWidth} * kHeight);
  for (u64 i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<u32>(i * 2654435761u);
  return pixels;
}

void BM_Memcpy(benchmark::State& state) {
  std::vector<u32> src = Frame();
  std::vector<u32> dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), kFrameBytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_Memcpy);

void BM_WriteRunFrame(benchmark::State& state) {
  std::vector<u32> src = Frame();
  Memory memory;
  for (auto _ : state) {
    for (u32 y = 0; y < kHeight; ++y) memory.WriteRun(0, kFbw, 0, y, kPsmCt32, src.data() + y * kWidth, kWidth);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_WriteRunFrame);

void BM_ReadFrame(benchmark::State& state) {
  std::vector<u32> dst(u64{kWidth} * kHeight);
  Memory memory;
  for (auto _ : state) {
    u32* out = dst.data();
    for (u32 y = 0; y < kHeight; ++y)
      for (u32 x = 0; x < kWidth; ++x) *out++ = memory.Read(0, kFbw, x, y, kPsmCt32);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_ReadFrame);

void BM_ReadRunFrame(benchmark::State& state) {
  std::vector<u32> dst(u64{kWidth} * kHeight);
  Memory memory;
  for (auto _ : state) {
    for (u32 y = 0; y < kHeight; ++y) memory.ReadRun(0, kFbw, 0, y, kPsmCt32, dst.data() + y * kWidth, kWidth);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_ReadRunFrame);

void BM_UploadFrame(benchmark::State& state) {
  std::vector<u32> src = Frame();
  Memory memory;
  TransferRect r = TransferRect::From(u64{kFbw} << 48, 0, kWidth | u64{kHeight} << 32);
  for (auto _ : state) {
    HostToLocal t;
    StartTransfer(t, 0);
    benchmark::DoNotOptimize(TransferData(memory, t, r, reinterpret_cast<const u8*>(src.data()), kFrameBytes));
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_UploadFrame);

void BM_PictureFrame(benchmark::State& state) {
  Memory memory;
  PictureSource source{0, kFbw, kPsmCt32, 0, 0, kWidth, kHeight, kHeight};
  std::vector<u32> out;
  for (auto _ : state) {
    ReadPicture(memory, source, &out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_PictureFrame);

}  // namespace
}  // namespace zo2zori::gs

BENCHMARK_MAIN();
