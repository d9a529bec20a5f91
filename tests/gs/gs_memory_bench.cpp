// Throughput of GS local memory beside memcpy of the same bytes (figures, not limits): on a whole
// 640x448 frame, swizzled writes (WriteRun) and reads (Read pixel by pixel, as the rasteriser
// reads; ReadRun), host-to-local uploads and local-to-host reads in each pixel size, and the
// picture read-out; and uploads of the same bytes in rows of many widths.
//
// The yardstick rows BM_Memcpy/<bits> copy a frame's bytes at that pixel size between
// page-aligned buffers. Every other benchmark times its operation in turn with such a copy of its
// own byte count and prints the median ratio of the pairs as x_memcpy (the operation's bytes a
// second over memcpy's); the width sweeps print that ratio per width and worst/best, the slowest
// width's bytes a second over the fastest one's (the rows from an odd x, x_odd, not counted).
// The buffers the measured operations copy from and into are page-aligned as well (the picture's
// vector and GS memory itself are where their owners put them).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/gs/gs_memory.h"
#include "tests/gs/bench_kit.h"

namespace zo2zori::gs {
namespace {

using testing::bench_kit::PageBuffer;
using testing::bench_kit::Ratios;
using testing::bench_kit::Seconds;
using testing::bench_kit::Yardstick;

constexpr u32 kWidth = 640, kHeight = 448, kFbw = 10;
constexpr u64 kPixels = u64{kWidth} * kHeight;
constexpr u64 kFrameBytes = kPixels * 4;

u32 BitsOf(u32 psm) {
  switch (psm) {
    case kPsmCt32:
    case kPsmZ32:
      return 32;
    case kPsmCt24:
    case kPsmZ24:
      return 24;
    case kPsmCt16:
    case kPsmCt16S:
    case kPsmZ16:
    case kPsmZ16S:
      return 16;
    case kPsmT8:
    case kPsmT8H:
      return 8;
    default:
      return 4;
  }
}

// Page-aligned words of a pattern.
void Fill(PageBuffer& b) {
  for (u64 i = 0; i + 4 <= b.size(); i += 4) {
    const u32 v = static_cast<u32>((i / 4) * 2654435761u);
    std::memcpy(b.data() + i, &v, 4);
  }
}

void FillMemory(Memory& m) {
  for (u32 i = 0; i < kMemoryBytes; i += 4) {
    const u32 v = static_cast<u32>((i / 4 + 17) * 2246822519u);
    std::memcpy(m.Data() + i, &v, 4);
  }
}

// Times op in turn with memcpy of `bytes`; the iteration time is op's.
template <typename Op>
void Paired(benchmark::State& state, u64 bytes, Op op) {
  Yardstick yardstick(bytes);
  Ratios ratios;
  for (auto _ : state) {
    const double t = Seconds(op);
    ratios.Add(t, yardstick.Time(bytes));
    state.SetIterationTime(t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  ratios.Report(state, "x_memcpy");
}

// memcpy of the bytes of a 640x448 frame of state.range(0) bits a pixel, page-aligned.
void BM_Memcpy(benchmark::State& state) {
  const u64 bytes = kPixels * static_cast<u64>(state.range(0)) / 8;
  Yardstick yardstick(bytes);
  for (auto _ : state) state.SetIterationTime(yardstick.Time(bytes));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Memcpy)->Arg(32)->Arg(24)->Arg(16)->Arg(8)->Arg(4)->UseManualTime();

void BM_WriteRunFrame(benchmark::State& state) {
  PageBuffer src(kFrameBytes);
  Fill(src);
  const u32* words = reinterpret_cast<const u32*>(src.data());
  Memory memory;
  Paired(state, kFrameBytes, [&] {
    for (u32 y = 0; y < kHeight; ++y) memory.WriteRun(0, kFbw, 0, y, kPsmCt32, words + y * kWidth, kWidth);
  });
}
BENCHMARK(BM_WriteRunFrame)->UseManualTime();

void BM_ReadFrame(benchmark::State& state) {
  PageBuffer dst(kFrameBytes);
  Memory memory;
  FillMemory(memory);
  Paired(state, kFrameBytes, [&] {
    u32* out = reinterpret_cast<u32*>(dst.data());
    for (u32 y = 0; y < kHeight; ++y)
      for (u32 x = 0; x < kWidth; ++x) *out++ = memory.Read(0, kFbw, x, y, kPsmCt32);
    benchmark::DoNotOptimize(dst.data());
  });
}
BENCHMARK(BM_ReadFrame)->UseManualTime();

void BM_ReadRunFrame(benchmark::State& state) {
  PageBuffer dst(kFrameBytes);
  Memory memory;
  FillMemory(memory);
  u32* out = reinterpret_cast<u32*>(dst.data());
  Paired(state, kFrameBytes, [&] {
    for (u32 y = 0; y < kHeight; ++y) memory.ReadRun(0, kFbw, 0, y, kPsmCt32, out + y * kWidth, kWidth);
    benchmark::DoNotOptimize(dst.data());
  });
}
BENCHMARK(BM_ReadRunFrame)->UseManualTime();

// A host-to-local transfer of w x h pixels in psm, in one piece of IMAGE data, into a buffer
// of width bw at (x, 0).
struct Upload {
  u32 psm, bw, x, w, h;
  u64 Bytes() const { return (u64{w} * h * BitsOf(psm) + 7) / 8; }
  void Run(Memory& memory, const u8* data) const {
    const TransferRect r = TransferRect::From(u64{bw} << 48 | u64{psm} << 56, u64{x} << 32, w | u64{h} << 32);
    HostToLocal t;
    StartTransfer(t, 0);
    benchmark::DoNotOptimize(TransferData(memory, t, r, data, (Bytes() + 15) & ~u64{15}));
  }
};

// An upload of 640x448 pixels in format state.range(0), into a buffer as wide as the picture.
void BM_Upload(benchmark::State& state) {
  const Upload upload{static_cast<u32>(state.range(0)), kFbw, 0, kWidth, kHeight};
  PageBuffer src(kFrameBytes);
  Fill(src);
  Memory memory;
  Paired(state, upload.Bytes(), [&] { upload.Run(memory, src.data()); });
}
BENCHMARK(BM_Upload)
    ->Arg(kPsmCt32)
    ->Arg(kPsmCt24)
    ->Arg(kPsmCt16)
    ->Arg(kPsmT8)
    ->Arg(kPsmT4)
    ->Arg(kPsmT8H)
    ->Arg(kPsmT4HH)
    ->UseManualTime();

// The bytes of 640x448 pixels of format state.range(0) uploaded in rows of several widths, each
// in a buffer as wide as the row (2048 pixels for the rows that wrap past x 2047), at x 0; one
// width with its rows starting at an odd x (x_memcpy of that one as "x_odd").
void BM_UploadWidths(benchmark::State& state) {
  const u32 psm = static_cast<u32>(state.range(0));
  const bool packed = BitsOf(psm) < 32;
  const u32 widths[] = {64, 256, 640, 999, 1280, 2048, 2560, 4000};
  std::vector<Upload> uploads;
  for (u32 w : widths) {
    const u32 span = std::min<u32>(w, 2048);
    u32 bw = (span + 63) / 64;
    if (packed) bw = (bw + 1) & ~1u;  // T8 and T4 pages are two width units wide
    uploads.push_back(Upload{psm, bw, 0, w, std::min<u32>(static_cast<u32>((kPixels + w - 1) / w), 2048)});
  }
  uploads.push_back(Upload{psm, 12, 33, 640, kHeight});
  u64 most = 0;
  for (const Upload& u : uploads) most = std::max(most, (u.Bytes() + 15) & ~u64{15});
  PageBuffer src(most);
  Fill(src);
  Memory memory;
  Yardstick yardstick(most);
  std::vector<Ratios> ratios(uploads.size());
  std::vector<std::vector<double>> speeds(uploads.size());
  for (auto _ : state) {
    double total = 0.0;
    for (size_t i = 0; i < uploads.size(); ++i) {
      const double t = Seconds([&] { uploads[i].Run(memory, src.data()); });
      ratios[i].Add(t, yardstick.Time(uploads[i].Bytes()));
      speeds[i].push_back(static_cast<double>(uploads[i].Bytes()) / t);
      total += t;
    }
    state.SetIterationTime(total);
  }
  double best = 0.0, worst = 1e300;
  for (size_t i = 0; i < uploads.size(); ++i) {
    const bool width = i < std::size(widths);
    if (width) {
      const double speed = testing::bench_kit::Median(speeds[i]);
      best = std::max(best, speed);
      worst = std::min(worst, speed);
    }
    ratios[i].Report(state, width ? "w" + std::to_string(widths[i]) : "x_odd");
  }
  u64 bytes = 0;
  for (const Upload& u : uploads) bytes += u.Bytes();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["worst/best"] = best > 0.0 ? worst / best : 0.0;
}
BENCHMARK(BM_UploadWidths)->Arg(kPsmT4)->Arg(kPsmT8)->Arg(kPsmCt32)->UseManualTime();

// A local-to-host transfer of 640x448 pixels of format state.range(0).
void BM_LocalToHost(benchmark::State& state) {
  const u32 psm = static_cast<u32>(state.range(0));
  Memory memory;
  FillMemory(memory);
  const TransferRect r = TransferRect::From(u64{kFbw} << 16 | u64{psm} << 24, 0, kWidth | u64{kHeight} << 32);
  HostReadback out;
  Paired(state, kPixels * BitsOf(psm) / 8, [&] {
    LocalToHost(memory, r, out);
    benchmark::DoNotOptimize(out.bytes.data());
  });
}
BENCHMARK(BM_LocalToHost)
    ->Arg(kPsmCt32)
    ->Arg(kPsmCt24)
    ->Arg(kPsmCt16)
    ->Arg(kPsmT8)
    ->Arg(kPsmT4)
    ->Arg(kPsmT8H)
    ->Arg(kPsmT4HH)
    ->UseManualTime();

// The picture read-out of a 640x448 frame of format state.range(0): 4 bytes of picture a pixel.
void BM_PictureFrame(benchmark::State& state) {
  Memory memory;
  FillMemory(memory);
  const PictureSource source{0, kFbw, static_cast<u32>(state.range(0)), 0, 0, kWidth, kHeight, kHeight};
  std::vector<u32> out;
  Paired(state, kFrameBytes, [&] {
    ReadPicture(memory, source, &out);
    benchmark::DoNotOptimize(out.data());
  });
}
BENCHMARK(BM_PictureFrame)->Arg(kPsmCt32)->Arg(kPsmCt16)->UseManualTime();

}  // namespace
}  // namespace zo2zori::gs

BENCHMARK_MAIN();
