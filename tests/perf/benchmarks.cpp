// Google Benchmark programs of the runtime's hot paths, for looking at timings by hand:
//   zo2zori_benchmarks [--benchmark_filter=REGEX]
// The checked figures are the instruction counts of perf_counts.cpp; timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>

#include "generated/accessors.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/kernel/fiber.h"
#include "lifted/context.h"
#include "tests/perf/scenarios.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace {

using namespace zo2zori::testing::perf;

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


// ---- fibers and guest threads ----

// One iteration: a switch to another fiber and back.
void FiberRoundTrip(benchmark::State& state) {
  g_home = zo2zori::ConvertThreadToFiber();
  zo2zori::Fiber* other = zo2zori::CreateFiber(0x100000, Bounce, nullptr);
  for (auto _ : state) zo2zori::SwitchToFiber(other);
  zo2zori::DeleteFiber(other);
  zo2zori::DeleteFiber(g_home);
}
BENCHMARK(FiberRoundTrip);

benchmark::State* g_state = nullptr;

// 0x00100200 main: one benchmark iteration is one round, SignalSema(ping) and WaitSema(pong):
// two guest thread switches, each of two fiber switches through the scheduler.
void F_00100200(lifted::Context& c) {
  const u32 ping = StartPartner(c);
  for (auto _ : *g_state) {
    Sys(c, 66, ping);
    Sys(c, 68, ping + 1);
  }
  Sys(c, 4, 0);  // Exit
}

const zo2zori::FunctionEntry kThreadTable[] = {
    {kPartnerEntry, F_00100100, "partner", 0},
    {kMainEntry, F_00100200, "main", 0},
};

void GuestThreadSwitchPair(benchmark::State& state) {
  zo2zori::testing::ResetRuntime();
  g_state = &state;
  RunMain(kThreadTable);
  state.counters["switches"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(GuestThreadSwitchPair);
}  // namespace

BENCHMARK_MAIN();
