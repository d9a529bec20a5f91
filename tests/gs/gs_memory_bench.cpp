// Throughput of GS local memory on a whole 640x448 32-bit frame, beside memcpy of the same
// bytes: swizzled writes (WriteRun) and reads (ReadRun, the path of the read-outs; and Read pixel
// by pixel, as the rasteriser reads) and the picture read-out; and host-to-local uploads through
// the transfer of 640x448 pixels in each pixel size (CT32, CT24, CT16, T8, T4, T8H, T4HH), each
// beside memcpy of its own byte count (BM_Memcpy/bits). Compare the bytes per second by hand
// (upload / memcpy of the same bits); nothing here is a limit.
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

// The bytes of 640x448 pixels of `bits` bits.
u64 FrameBytes(u32 bits) { return u64{kWidth} * kHeight * bits / 8; }

// memcpy of the bytes of a 640x448 frame of state.range(0) bits a pixel.
void BM_Memcpy(benchmark::State& state) {
  const u64 bytes = FrameBytes(static_cast<u32>(state.range(0)));
  std::vector<u32> src = Frame();
  std::vector<u32> dst(src.size());
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Memcpy)->Arg(32)->Arg(24)->Arg(16)->Arg(8)->Arg(4);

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

// An upload of 640x448 pixels in format state.range(0) in one piece of IMAGE data, into a
// buffer as wide as the picture.
void BM_Upload(benchmark::State& state) {
  const u32 psm = static_cast<u32>(state.range(0));
  const u32 bits = psm == kPsmCt32 ? 32 : psm == kPsmCt24 ? 24 : psm == kPsmCt16 ? 16 : psm == kPsmT8 || psm == kPsmT8H ? 8 : 4;
  const u64 bytes = FrameBytes(bits);
  std::vector<u32> src = Frame();
  Memory memory;
  TransferRect r = TransferRect::From(u64{kFbw} << 48 | u64{psm} << 56, 0, kWidth | u64{kHeight} << 32);
  for (auto _ : state) {
    HostToLocal t;
    StartTransfer(t, 0);
    benchmark::DoNotOptimize(TransferData(memory, t, r, reinterpret_cast<const u8*>(src.data()), bytes));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Upload)
    ->Arg(kPsmCt32)
    ->Arg(kPsmCt24)
    ->Arg(kPsmCt16)
    ->Arg(kPsmT8)
    ->Arg(kPsmT4)
    ->Arg(kPsmT8H)
    ->Arg(kPsmT4HH);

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
