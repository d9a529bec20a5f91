// Google Benchmark programs of the runtime's hot paths, for looking at timings by hand:
//   zo2zori_benchmarks [--benchmark_filter=REGEX]
// The checked figures are the instruction counts of perf_counts.cpp; timings are never checked.
#include <benchmark/benchmark.h>

#include <cstring>
#include <span>

#include "generated/accessors.h"
#include "host/dispatch.h"
#include "host/fiber.h"
#include "host/reset.h"
#include "host/threads.h"
#include "lifted/context.h"
#include "zo2zori/errors.h"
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


// ---- fibers and guest threads ----

zo2zori::Fiber* g_home = nullptr;

[[noreturn]] void Bounce(void*) {
  for (;;) zo2zori::SwitchToFiber(g_home);
}

// One iteration: a switch to another fiber and back.
void FiberRoundTrip(benchmark::State& state) {
  g_home = zo2zori::ConvertThreadToFiber();
  zo2zori::Fiber* other = zo2zori::CreateFiber(0x100000, Bounce, nullptr);
  for (auto _ : state) zo2zori::SwitchToFiber(other);
  zo2zori::DeleteFiber(other);
  zo2zori::DeleteFiber(g_home);
}
BENCHMARK(FiberRoundTrip);

u64 S32(u32 v) { return static_cast<u64>(static_cast<i64>(static_cast<i32>(v))); }

u32 Sys(lifted::Context& c, u32 number, u32 a0, u32 a1 = 0) {
  c.gpr[lifted::kA0] = S32(a0);
  c.gpr[lifted::kA1] = S32(a1);
  c.gpr[lifted::kV1] = S32(number);
  lifted::Syscall(c);
  return static_cast<u32>(c.gpr[lifted::kV0]);
}

benchmark::State* g_state = nullptr;

// 0x00100100 partner(a0 = ping): waits for ping, signals ping + 1, for ever.
void F_00100100(lifted::Context& c) {
  const u32 ping = static_cast<u32>(c.gpr[lifted::kA0]);
  for (;;) {
    Sys(c, 68, ping);
    Sys(c, 66, ping + 1);
  }
}

// 0x00100200 main: one benchmark iteration is one round, SignalSema(ping) and WaitSema(pong):
// two guest thread switches, each of two fiber switches through the scheduler.
void F_00100200(lifted::Context& c) {
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  memory.Write(0x00080004, 1, 4);
  const u32 ping = Sys(c, 64, 0x00080000);
  Sys(c, 64, 0x00080000);
  memory.Write(0x00080044, 0x00100100, 4);
  memory.Write(0x00080048, 0x00180000, 4);
  memory.Write(0x0008004C, 0x4000, 4);
  Sys(c, 34, Sys(c, 32, 0x00080040), ping);
  for (auto _ : *g_state) {
    Sys(c, 66, ping);
    Sys(c, 68, ping + 1);
  }
  Sys(c, 4, 0);  // Exit
}

const zo2zori::FunctionEntry kThreadTable[] = {
    {0x00100100, F_00100100, "partner", 0},
    {0x00100200, F_00100200, "main", 0},
};

void GuestThreadSwitchPair(benchmark::State& state) {
  zo2zori::testing::ResetRuntime();
  zo2zori::RegisterFunctions(kThreadTable, 2);
  g_state = &state;
  lifted::Context ctx{};
  ctx.gpr[lifted::kSp] = S32(0x01FFFFF0);
  try {
    zo2zori::RunThreads(ctx, 0x00100200, 1000000);
  } catch (const zo2zori::GuestExit&) {
  }
  state.counters["switches"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(GuestThreadSwitchPair);
}  // namespace

BENCHMARK_MAIN();
