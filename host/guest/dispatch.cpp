// The function table, overrides and the dispatcher's call path.
#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "host/base/notes.h"
#include "host/base/reset.h"
#include "host/guest/dispatch.h"
#include "host/guest/dispatch_internal.h"
#include "host/guest/sdk.h"
#include "host/kernel/threads.h"
#include "zo2zori/dispatch.h"
#include "zo2zori/errors.h"

namespace zo2zori {

// Sends a call to a guest address to the host function that stands for it. Dispatch looks in a
// direct-mapped cache first; a miss is resolved by Find and, failing that, by a search for copied
// guest code. The address stays on the current guest thread's call stack while the host function
// runs, which is what fault statistics and tracing of callers rely on. A cache hit consults none
// of the lookup tables, so a change to what an address resolves to has to empty the cache too.
u32 g_image_start = 0;
u32 g_image_end = 0;

namespace {

struct CachedCall {
  u32 address;          // 0 when empty
  HostFunction function;
  // Points into a node of Stats::calls. Map nodes do not move when others are added, so the
  // pointer holds until the statistics are replaced.
  u64* counter;         // the address's entry in the call statistics
};

// Must be a power of two, since the index is made with a mask. Addresses 64 KiB apart share a
// slot: 0x00100000 and 0x00110000 both fall in slot 0 and evict each other.
constexpr u32 kCacheEntries = 16384;

alignas(64) CachedCall g_call_cache[kCacheEntries];

const FunctionEntry* g_table = nullptr;
u64 g_count = 0;
std::unordered_map<u32, FunctionEntry> g_overrides;
std::vector<u32> g_watch;
bool g_watching = false;
bool g_count_calls = false;
void (*g_override_observer)(u32, const char*) = nullptr;

const FunctionEntry* FindInTable(u32 a) {
  if (g_table == nullptr) return nullptr;
  const FunctionEntry* end = g_table + g_count;
  const FunctionEntry* row =
      std::lower_bound(g_table, end, a, [](const FunctionEntry& e, u32 value) { return e.address < value; });
  // lower_bound gives the first row not below a, which may belong to a later function, so the
  // address must match exactly.
  return row != end && row->address == a ? row : nullptr;
}

// Override, then overlays, then the table.
const FunctionEntry* Find(u32 a) {
  if (!g_overrides.empty()) {
    const auto it = g_overrides.find(a);
    if (it != g_overrides.end()) return &it->second;
  }
  bool covered = false;
  if (const FunctionEntry* row = dispatch::FindInOverlays(a, &covered)) return row;
  // Inside an overlay's range a table row would describe other code at the same address, so a
  // failed overlay match ends the lookup here.
  if (covered) return nullptr;
  return FindInTable(a);
}

bool Watched(u32 a) { return std::find(g_watch.begin(), g_watch.end(), a) != g_watch.end(); }

// Keeps the stack of the first fault only. As an exception unwinds through nested calls, the
// innermost one arrives here first, with the stack still complete; the outer ones find it already
// filled.
[[gnu::cold, gnu::noinline]] void RecordFault() {
  Stats& stats = RunStats();
  if (stats.fault_calls.empty()) {
    stats.fault_calls = *CurrentCalls();
    stats.interrupted_calls = InterruptedCalls();
  }
}

[[gnu::cold, gnu::noinline]] void TraceCall(u32 a) { std::fprintf(stderr, "[call] %s\n", Describe(a).c_str()); }

[[gnu::cold, gnu::noinline]] void LeaveCallByException() {
  // Must come before the removal, or the failing function would be absent from the recorded stack.
  RecordFault();
  CurrentCalls()->pop_back();
}

// Runs the host function with the address on the current call stack. The stack is fetched
// again after the call: the host function may have switched guest threads and come back.
[[gnu::always_inline]] inline void RunHostOn(lifted::Context& ctx, u32 a, HostFunction function,
                                             std::vector<u32>& calls) {
  calls.push_back(a);
  try {
    function(ctx);
  } catch (...) {
    LeaveCallByException();
    throw;
  }
  CurrentCalls()->pop_back();
}

// The same when the call stack must grow first, out of line.
[[gnu::cold, gnu::noinline]] void RunHostGrowing(lifted::Context& ctx, u32 a, HostFunction function) {
  RunHostOn(ctx, a, function, *CurrentCalls());
}

// Only the append, the call and the removal are inline.
[[gnu::always_inline]] inline void RunHost(lifted::Context& ctx, u32 a, HostFunction function) {
  std::vector<u32>& calls = *CurrentCalls();
  if (calls.size() == calls.capacity()) [[unlikely]] {
    RunHostGrowing(ctx, a, function);
    return;
  }
  RunHostOn(ctx, a, function, calls);
}

[[gnu::noinline]] void DispatchSlow(lifted::Context& ctx, u32 a, CachedCall& entry) {
  const FunctionEntry* found = Find(a);
  HostFunction function = found != nullptr ? found->function : nullptr;
  // A function found through FindCopy is not cached: it depends on the guest bytes now at the
  // address, and CodeChanged empties the cache only when overlays are registered.
  const bool from_lookup = function != nullptr;
  // Also reached when an entry was found but has no host function.
  if (function == nullptr) {
    if (const FunctionEntry* copy = dispatch::FindCopy(a)) function = copy->function;
  }
  if (function == nullptr) dispatch::NoHostCode(a);

  u64& count = RunStats().calls.try_emplace(a, 0).first->second;
  // The old count is 0 on an address's first call, so that call is traced even without g_trace.
  // The count rises here regardless of g_count_calls, while cache hits add to it only when that
  // switch is on.
  if (count++ == 0 || g_trace) TraceCall(a);
  if (from_lookup) entry = {a, function, &count};

  const bool watched = g_watching && Watched(a);
  if (watched) {
    const u64* r = ctx.gpr;
    std::fprintf(stderr,
                 "[watch] %s a0=%016llX a1=%016llX a2=%016llX a3=%016llX f12=%08X f13=%08X ra=%08X s0=%08X "
                 "s1=%08X sp=%08X gp=%08X t0=%08X\n",
                 Describe(a).c_str(), static_cast<unsigned long long>(r[lifted::kA0]),
                 static_cast<unsigned long long>(r[lifted::kA1]), static_cast<unsigned long long>(r[lifted::kA2]),
                 static_cast<unsigned long long>(r[lifted::kA3]), ctx.fpr[12], ctx.fpr[13],
                 static_cast<u32>(r[lifted::kRa]), static_cast<u32>(r[lifted::kS0]), static_cast<u32>(r[lifted::kS1]),
                 static_cast<u32>(r[lifted::kSp]), static_cast<u32>(r[lifted::kGp]), static_cast<u32>(r[lifted::kT0]));
  }
  RunHost(ctx, a, function);
  if (watched) {
    std::fprintf(stderr, "[watch] %s returned v0=%016llX f0=%08X s0=%08X s1=%08X sp=%08X\n", Describe(a).c_str(),
                 static_cast<unsigned long long>(ctx.gpr[lifted::kV0]), ctx.fpr[0],
                 static_cast<u32>(ctx.gpr[lifted::kS0]), static_cast<u32>(ctx.gpr[lifted::kS1]),
                 static_cast<u32>(ctx.gpr[lifted::kSp]));
  }
}

// Everything but a plain cache hit: a hit under --trace, else the slow path.
[[gnu::noinline]] void DispatchUncommon(lifted::Context& ctx, u32 a, CachedCall& entry) {
  // With a watch set even a hit takes the slow path, because the watch lines are printed there.
  if (entry.address == a && entry.function != nullptr && !g_watching) {
    if (g_count_calls) ++*entry.counter;
    TraceCall(a);
    RunHost(ctx, a, entry.function);
    return;
  }
  DispatchSlow(ctx, a, entry);
}

void ResetDispatcher() {
  // The cached counters point into the statistics that the last step replaces, so the cache has to
  // be emptied with them.
  dispatch::EmptyCallCache();
  g_table = nullptr;
  g_count = 0;
  g_overrides.clear();
  g_watch.clear();
  g_watching = false;
  g_count_calls = false;
  g_override_observer = nullptr;
  g_image_start = 0;
  g_image_end = 0;
  RunStats() = Stats{};
}

const testing::ResetHook kReset("dispatch", 10, ResetDispatcher);

// Every printed note is kept in the run statistics as well.
const bool kNotesKept = (SetNoteSink([](const std::string& text) { RunStats().notes.push_back(text); }), true);

}  // namespace

namespace dispatch {

const FunctionEntry* Table() { return g_table; }
u64 TableCount() { return g_count; }

void EmptyCallCache() {
  for (CachedCall& e : g_call_cache) e = {0, nullptr, nullptr};
}

}  // namespace dispatch

void Dispatch(lifted::Context& ctx, u32 a) {
  CachedCall& entry = g_call_cache[(a >> 2) & (kCacheEntries - 1)];
  // An empty slot holds address 0 and would match a call to address 0, hence the separate test of
  // the function.
  if (entry.address != a || entry.function == nullptr || g_watching || g_trace) [[unlikely]] {
    DispatchUncommon(ctx, a, entry);
    return;
  }
  if (g_count_calls) ++*entry.counter;
  RunHost(ctx, a, entry.function);
}

// Keeps the pointer, not a copy, so the table must outlive its use.
void RegisterFunctions(const FunctionEntry* table, u64 count) {
  g_table = table;
  g_count = count;
  dispatch::EmptyCallCache();
  ApplySdkOverrides(table, count);
}

void CallTableRow(lifted::Context& ctx, u32 address, HostFunction self) {
  const FunctionEntry* row = FindInTable(address);
  if (row == nullptr || row->function == nullptr) dispatch::NoHostCode(address);
  if (row->function == self) throw Unimplemented{"a call to " + Hex(address) + ", which has no translated function"};
  // Called directly, not through RunHost: nothing is pushed on the call stack, counted or cached
  // for this step.
  row->function(ctx);
}

// Replaces an earlier override of the same address. The name is kept as a pointer, so its text
// must stay alive.
void Override(u32 address, HostFunction function, const char* name) {
  g_overrides.insert_or_assign(address, FunctionEntry{address, function, name, 0});
  dispatch::EmptyCallCache();
  if (g_override_observer != nullptr) g_override_observer(address, name);
}

bool Overridden(u32 address) { return g_overrides.count(address) != 0; }

// Null for an unknown address and for an entry without a name. Copied code is not searched for, so
// it has no name here.
const char* FunctionName(u32 address) {
  const FunctionEntry* e = Find(address);
  return e != nullptr ? e->name : nullptr;
}

Stats& RunStats() {
  static Stats stats;
  return stats;
}

std::string Hex(u32 address) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", address);
  return text;
}

std::string Describe(u32 address) {
  std::string text = Hex(address);
  const FunctionEntry* e = Find(address);
  if (e != nullptr && e->name != nullptr) {
    text += ' ';
    text += e->name;
  }
  return text;
}

// An empty list turns watching off. The cache can stay as it is, since Dispatch tests g_watching
// before it uses a hit.
void SetCallWatch(const std::vector<u32>& addresses) {
  g_watch = addresses;
  g_watching = !g_watch.empty();
}

void SetCallCounting(bool on) { g_count_calls = on; }

void testing::SetOverrideObserver(void (*observer)(u32, const char*)) { g_override_observer = observer; }

}  // namespace zo2zori
