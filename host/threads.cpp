#include "host/threads.h"

#include "host/reset.h"

namespace zo2zori {
namespace {

// The scheduler's own call stack, used while no guest thread is current.
std::vector<u32> g_scheduler_calls;
const std::vector<u32> kNoCalls;

void ResetCalls() {
  g_scheduler_calls.clear();
  g_scheduler_calls.reserve(1024);
  g_current_calls = &g_scheduler_calls;
}

const testing::ResetHook kReset("threads", 10, ResetCalls);

struct Reserve {
  Reserve() { g_scheduler_calls.reserve(1024); }
} const kReserve;

}  // namespace

std::vector<u32>* g_current_calls = &g_scheduler_calls;

const std::vector<u32>& InterruptedCalls() { return kNoCalls; }

}  // namespace zo2zori
