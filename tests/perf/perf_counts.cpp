// Deterministic cost figures of the runtime's hot paths, counted by callgrind. Each scenario sets
// itself up, warms up, and turns callgrind's collection on around exactly the measured loop
// (run it with --collect-atstart=no; tests/perf/check_counts.py does). It prints one line:
//
//   <scenario> operations <n> allocations <operator new calls inside the loop>
//
// Scenarios:
//   dispatch     an empty translated function called through zo2zori::Dispatch (call cache hit)
//   direct       the same function called through a function pointer
//   read-u32     32 MiB of guest RAM summed word by word through generated::ReadU32
//   read-raw     the same bytes summed through a host pointer
//   device-read  zo2zori::Memory::Read of a 32-bit device register without a handler
//
// Compiled without auto-vectorisation (see tests/perf/perf.cmake): translated code makes one
// access per guest load, and both loops of a pair must have the same shape.
#include <valgrind/callgrind.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <string>

#include "generated/accessors.h"
#include "tests/support/allocations.h"
#include "host/dispatch.h"
#include "lifted/context.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/memory.h"

namespace {

constexpr u32 kEntry = 0x00100008;
constexpr long kCalls = 1000000;
constexpr u32 kDeviceRegister = 0x1000F010;  // INTC_MASK: plain register memory here

[[gnu::noinline]] void F_00100008(lifted::Context&) { asm volatile(""); }

const zo2zori::FunctionEntry kTable[] = {{kEntry, F_00100008, "empty", 8}};

// Opaque to the optimiser: the loops must not be folded into their results.
volatile u32 g_ram_start = 0;
volatile u32 g_ram_bytes = zo2zori::Memory::kRamSize;
lifted::Function volatile g_function = F_00100008;
volatile u64 g_sink = 0;

struct Measured {
  long operations;
  unsigned long allocations;
};

template <typename Loop>
Measured Measure(long operations, Loop loop) {
  const unsigned long before = zo2zori::testing::Allocations();
  CALLGRIND_TOGGLE_COLLECT;
  loop();
  CALLGRIND_TOGGLE_COLLECT;
  return {operations, zo2zori::testing::Allocations() - before};
}

Measured Dispatch() {
  zo2zori::RegisterFunctions(kTable, 1);
  lifted::Context ctx{};
  for (int i = 0; i < 1000; ++i) zo2zori::Dispatch(ctx, kEntry);  // fills the call cache
  return Measure(kCalls, [&] {
    for (long i = 0; i < kCalls; ++i) zo2zori::Dispatch(ctx, kEntry);
  });
}

Measured Direct() {
  lifted::Context ctx{};
  for (int i = 0; i < 1000; ++i) g_function(ctx);
  return Measure(kCalls, [&] {
    for (long i = 0; i < kCalls; ++i) g_function(ctx);
  });
}

void FillRam() {
  const std::span<u8> ram = zo2zori::GuestMemory().ram;
  for (size_t i = 0; i < ram.size(); ++i) ram[i] = static_cast<u8>(i * 131 + 7);
}

Measured ReadU32() {
  FillRam();
  const u32 start = g_ram_start;
  const u32 end = start + g_ram_bytes;
  return Measure(g_ram_bytes / 4, [&] {
    u64 sum = 0;
    for (u32 a = start; a != end; a += 4) sum += generated::ReadU32(a);
    g_sink = sum;
  });
}

Measured ReadRaw() {
  FillRam();
  const u8* const base = zo2zori::GuestMemory().ram.data();
  const u32 start = g_ram_start;
  const u32 end = start + g_ram_bytes;
  return Measure(g_ram_bytes / 4, [&] {
    u64 sum = 0;
    for (u32 a = start; a != end; a += 4) {
      u32 v;
      std::memcpy(&v, base + a, 4);
      sum += v;
    }
    g_sink = sum;
  });
}

Measured DeviceRead() {
  zo2zori::Memory& memory = zo2zori::GuestMemory();
  memory.Write(kDeviceRegister, 0x1234, 4);
  for (int i = 0; i < 1000; ++i) g_sink = memory.Read(kDeviceRegister, 4);
  return Measure(kCalls, [&] {
    for (long i = 0; i < kCalls; ++i) g_sink = memory.Read(kDeviceRegister, 4);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const std::string scenario = argc == 2 ? argv[1] : "";
  Measured m{};
  if (scenario == "dispatch") {
    m = Dispatch();
  } else if (scenario == "direct") {
    m = Direct();
  } else if (scenario == "read-u32") {
    m = ReadU32();
  } else if (scenario == "read-raw") {
    m = ReadRaw();
  } else if (scenario == "device-read") {
    m = DeviceRead();
  } else {
    std::fprintf(stderr, "usage: %s dispatch|direct|read-u32|read-raw|device-read\n", argv[0]);
    return 2;
  }
  std::printf("%s operations %ld allocations %lu\n", scenario.c_str(), m.operations, m.allocations);
  return 0;
}
