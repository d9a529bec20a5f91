// Timings of the IOP model's hot paths by hand (Google Benchmark). No test is timed: the limits
// are checked as instruction counts (tests/iop/iop_perf_check.py). Run with
// build/tests/iop_benchmarks; items per second of BM_IopInterpret are IOP instructions a second,
// and its counter of_qemu is that rate over qemu-mipsel's on the same loop, measured in the same
// run (the fixture iop/r3000/loop; qemu/s is qemu's rate).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/iop/iop_vm.h"
#include "host/kernel/timers.h"
#include "tests/fixtures/fixture.h"
#include "tests/iop/iop_perf_scenarios.h"

extern char** environ;

namespace {

using zo2zori::iop::Thread;
using zo2zori::iop::Vm;
using zo2zori::testing::iop_perf::AddThread;
using zo2zori::testing::iop_perf::kLoopBody;
using zo2zori::testing::iop_perf::StartInterpretLoop;

// Instructions of one pass of the loop program: 4,096 rounds of the body and three more.
constexpr double kPassInstructions = 4096.0 * (sizeof kLoopBody / 4) + 3;

// Seconds that qemu-mipsel takes to run the program with this many passes; negative when it
// could not be run or did not exit with 0.
double QemuSeconds(const std::string& program, u64 passes) {
  const std::string count = std::to_string(passes);
  char* argv[] = {const_cast<char*>("qemu-mipsel"), const_cast<char*>(program.c_str()),
                  const_cast<char*>(count.c_str()), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t child;
  if (posix_spawnp(&child, "qemu-mipsel", nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// qemu-mipsel's instructions a second on the loop: the time of many passes less the time of a
// few, so that its start-up and translation drop out; the median of three. 0 with the reason in
// *why when it cannot be measured.
double MeasureQemu(std::string* why) {
  const std::string program = zo2zori::testing::FixturePath("iop/r3000/loop");
  std::FILE* f = std::fopen(program.c_str(), "rb");
  if (f == nullptr) {
    *why = "the fixture iop/r3000/loop was not built (it needs mipsel-linux-gnu-gcc)";
    return 0;
  }
  std::string bytes;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
  std::fclose(f);
  // The reference is only one when it runs the benchmark's own words.
  if (bytes.find(std::string(reinterpret_cast<const char*>(kLoopBody), sizeof kLoopBody)) == std::string::npos) {
    *why = program + " does not hold the benchmark's loop";
    return 0;
  }
  constexpr u64 kFew = 10, kMany = 10000;
  std::vector<double> seconds;
  for (int i = 0; i < 3; ++i) {
    const double few = QemuSeconds(program, kFew);
    const double many = QemuSeconds(program, kMany);
    if (few < 0 || many < 0) {
      *why = "qemu-mipsel could not run " + program + " (apt-get install qemu-user)";
      return 0;
    }
    seconds.push_back(many - few);
  }
  std::sort(seconds.begin(), seconds.end());
  return static_cast<double>(kMany - kFew) * kPassInstructions / std::max(seconds[1], 1e-6);
}

// Set when the reference is required (CI=true or ZO2ZORI_REQUIRE_FIXTURES=1) but missing: the
// run then fails.
bool g_reference_missing = false;

// The reference, measured once per run.
double QemuRate(std::string* why) {
  static std::string reason;
  static const double rate = MeasureQemu(&reason);
  *why = reason;
  return rate;
}

// The loop of the iop-interpret count: loads, stores, ALU work and branches.
void BM_IopInterpret(benchmark::State& state) {
  zo2zori::iop::TheVm() = Vm();
  Vm& vm = zo2zori::iop::TheVm();  // fills in the RAM view again
  StartInterpretLoop(vm);
  u64 total = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const u64 before = vm.instructions;
    zo2zori::iop::Run(1000000);
    total += vm.instructions - before;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.SetItemsProcessed(static_cast<int64_t>(total));
  std::string why;
  const double qemu = QemuRate(&why);
  if (qemu > 0) {
    state.counters["qemu/s"] = qemu;
    state.counters["of_qemu"] = static_cast<double>(total) / seconds / qemu;
  } else if (zo2zori::testing::FixturesRequired()) {
    g_reference_missing = true;
    state.SkipWithError(("no qemu-mipsel reference: " + why).c_str());
  } else {
    static bool told = false;
    if (!told) std::fprintf(stderr, "[iop bench] no qemu-mipsel reference: %s\n", why.c_str());
    told = true;
  }
}
BENCHMARK(BM_IopInterpret);

void BM_IopQuietRun(benchmark::State& state) {
  zo2zori::iop::TheVm() = Vm();
  for (auto _ : state) zo2zori::iop::Run(50000);
}
BENCHMARK(BM_IopQuietRun);

void BM_IopIdlePass(benchmark::State& state) {
  zo2zori::iop::TheVm() = Vm();
  Vm& vm = zo2zori::iop::TheVm();  // fills in the RAM view again
  Thread& t = AddThread(vm, 0x100000);
  t.ready = false;
  t.wait = zo2zori::iop::Wait::Dormant;
  for (auto _ : state) zo2zori::iop::Run(50000);
}
BENCHMARK(BM_IopIdlePass);

}  // namespace

int main(int argc, char** argv) {
  zo2zori::SetVirtualClock(true);  // a still clock, as for the instruction counts
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_reference_missing ? 1 : 0;
}
