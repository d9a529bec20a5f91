// Google Benchmark programs of the runtime's hot paths, for looking at timings by hand:
//   zo2zori_benchmarks [--benchmark_filter=REGEX]
// The checked figures are the instruction counts of perf_counts.cpp; timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>
#include <span>

#include "generated/accessors.h"
#include "host/dispatch.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace {

constexpr u32 kEntry = 0x00100008;

[[gnu::noinline]] void F_00100008(lifted::Context&) { asm volatile(""); }

const zo2zori::FunctionEntry kTable[] = {{kEntry, F_00100008, "empty", 8}};

void DispatchEmpty(benchmark::State& state) {
  zo2zori::RegisterFunctions(kTable, 1);
  lifted::Context ctx{};
  zo2zori::Dispatch(ctx, kEntry);  // fills the call cache
  for (auto _ : state) zo2zori::Dispatch(ctx, kEntry);
}
BENCHMARK(DispatchEmpty);

void DirectCallEmpty(benchmark::State& state) {
  lifted::Function function = F_00100008;
  lifted::Context ctx{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(function);
    function(ctx);
  }
}
BENCHMARK(DirectCallEmpty);

void FillRam() {
  const std::span<u8> ram = zo2zori::GuestMemory().ram;
  for (size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<u8>(i * 131 + 7);
}

void SumRamReadU32(benchmark::State& state) {
  FillRam();
  u32 end = zo2zori::Memory::kRamSize;
  for (auto _ : state) {
    benchmark::DoNotOptimize(end);
    u64 sum = 0;
    for (u32 a = 0; a != end; a += 4) sum += generated::ReadU32(a);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * zo2zori::Memory::kRamSize);
}
BENCHMARK(SumRamReadU32)->Unit(benchmark::kMillisecond);

void SumRamRawPointer(benchmark::State& state) {
  FillRam();
  const u8* base = zo2zori::GuestMemory().ram.data();
  u32 end = zo2zori::Memory::kRamSize;
  for (auto _ : state) {
    benchmark::DoNotOptimize(end);
    u64 sum = 0;
    for (u32 a = 0; a != end; a += 4) {
      u32 v;
      std::memcpy(&v, base + a, 4);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * zo2zori::Memory::kRamSize);
}
BENCHMARK(SumRamRawPointer)->Unit(benchmark::kMillisecond);

void DeviceReadWithHandler(benchmark::State& state) {
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  constexpr u32 kRegister = 0x1000F010;
  memory.OnRead(kRegister, [](u32, u64 value) { return value + 1; });
  for (auto _ : state) benchmark::DoNotOptimize(memory.Read(kRegister, 4));
  memory.OnRead(kRegister, {});
}
BENCHMARK(DeviceReadWithHandler);

}  // namespace

BENCHMARK_MAIN();
