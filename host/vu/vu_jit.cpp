// The VU JIT's entry and cache (vu_jit.h): VuJitRun, the process-wide cache of compiled programs
// with its key, signature and epochs, the threads inside VuJitRun, and the bound on the cache's
// size with the fresh start that sets its programs aside.
#include "host/vu/vu_jit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

namespace zo2zori {
namespace {

constexpr u64 kHashPrime = 0x100000001B3ull;
constexpr u64 kHashBasis = 0x14650FB0739D0383ull;
// Fresh starts reported in the log; later ones are counted only.
constexpr u64 kFreshStartsTold = 10;

std::atomic<JitCompiler> g_compiler{&CompileProgram};
std::atomic<u32> g_interpreted_runs{kJitInterpretedRuns};
// The cache's epoch: per-pair entries are valid in the epoch they were filled in, and a fresh
// start begins the next. With the flag that set-aside code waits to be freed, read by every
// VuJitRun without the cache's mutex (and kept out of the cache, which is made on first use).
std::atomic<u32> g_epoch{1};
std::atomic<bool> g_retired_waiting{false};

inline u32 Word(Vu::Span code, u32 address) {
  u32 w;
  std::memcpy(&w, code.bytes + address, 4);
  return w;
}

// ---- the threads inside VuJitRun ----

// One per thread that has run VuJitRun: visits is odd while the thread is inside. Records are
// registered for the thread's life; serial tells a record from a later one at the same address.
struct Visitor {
  std::atomic<u64> visits{0};
  u64 serial = 0;
  u32 depth = 0;  // VuJitRun within VuJitRun counts once (only the outermost entry marks it)
};

struct Visitors {
  std::mutex mutex;
  std::vector<Visitor*> list;
  u64 serials = 0;
};

Visitors& AllVisitors() {
  static Visitors* visitors = new Visitors;  // outlives every thread's record
  return *visitors;
}

struct ThreadVisitor {
  Visitor v;
  ThreadVisitor() {
    Visitors& all = AllVisitors();
    const std::lock_guard lock(all.mutex);
    v.serial = ++all.serials;
    all.list.push_back(&v);
  }
  ~ThreadVisitor() {
    Visitors& all = AllVisitors();
    const std::lock_guard lock(all.mutex);
    std::erase(all.list, &v);
  }
};

thread_local Visitor* t_visitor = nullptr;  // a plain pointer: read on every VuJitRun

Visitor& ThisThread() {
  if (t_visitor == nullptr) [[unlikely]] {
    thread_local ThreadVisitor visitor;  // registered once, gone with the thread
    t_visitor = &visitor.v;
  }
  return *t_visitor;
}

// The time of one VuJitRun on this thread. The entry's store is ordered before every read of the
// epoch and the per-pair entries, against a fresh start that moves the epoch and then reads the
// records: either the fresh start sees this thread inside, or this thread sees the new epoch.
class Visit {
 public:
  explicit Visit(Visitor& v) : v_(v) {
    if (v_.depth++ == 0) v_.visits.store(v_.visits.load(std::memory_order_relaxed) + 1, std::memory_order_seq_cst);
  }
  ~Visit() {
    if (--v_.depth == 0) v_.visits.store(v_.visits.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  }
  Visit(const Visit&) = delete;
  Visit& operator=(const Visit&) = delete;

 private:
  Visitor& v_;
};

// ---- the bound ----

// What one program's record takes: the program, its signature and its place in the map, each
// allocation with the allocator's 16 bytes.
u64 RecordBytes(const JitProgram& p) {
  u64 bytes = sizeof(JitProgram) + 16 + 64 + 16;  // the program; its map node and list slot
  bytes += p.segments.capacity() * sizeof(JitProgram::Segment) + 16;
  for (const JitProgram::Segment& s : p.segments) bytes += s.words.capacity() * sizeof(u32) + 16;
  return bytes;
}

// "24 MiB", or "640 KiB" for what is not a whole number of MiB.
std::string Size(u64 bytes) {
  return (bytes & 0xFFFFF) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes >> 10) + " KiB";
}

// The arena's limit: the code bound less what set-aside chunks still hold.
void LimitArena(SharedJitCache& cache) {
  const u64 held = cache.retired != nullptr ? cache.retired->code_bytes : 0;
  cache.arena.set_limit(cache.code_limit > held ? cache.code_limit - held : 0);
}

// Frees what a fresh start set aside once every thread that was inside VuJitRun then has left
// (or ended). Under the cache's mutex.
void FreeRetired(SharedJitCache& cache) {
  if (cache.retired == nullptr) return;
  {
    Visitors& all = AllVisitors();
    const std::lock_guard lock(all.mutex);
    for (const SharedJitCache::Retired::Inside& in : cache.retired->inside) {
      for (const Visitor* v : all.list) {
        if (v->serial == in.serial && v->visits.load(std::memory_order_seq_cst) == in.visits) return;
      }
    }
  }
  cache.arena.Unmap(cache.retired->chunks);
  cache.retired.reset();
  g_retired_waiting.store(false, std::memory_order_relaxed);
  LimitArena(cache);
}

// Sets the current programs and chunks aside and begins a new epoch; false when an earlier set
// still waits (the bound has no room for a third). Under the cache's mutex.
bool StartAfresh(SharedJitCache& cache, Visitor& self) {
  FreeRetired(cache);
  if (cache.retired != nullptr) return false;
  u64 programs = 0;
  for (const auto& [key, list] : cache.programs) programs += list.size();
  auto retired = std::make_unique<SharedJitCache::Retired>();
  retired->code_bytes = cache.arena.mapped();
  retired->record_bytes = cache.record_bytes;
  // The new epoch first, then the records: a thread not seen inside here reads the new epoch
  // when it enters. This thread runs no program of the old epoch after this (it reads the epoch
  // again before every per-pair entry), so it need not be waited for.
  g_epoch.fetch_add(1, std::memory_order_seq_cst);
  {
    Visitors& all = AllVisitors();
    const std::lock_guard lock(all.mutex);
    for (const Visitor* v : all.list) {
      const u64 visits = v->visits.load(std::memory_order_seq_cst);
      if (v != &self && (visits & 1) != 0) retired->inside.push_back({v->serial, visits});
    }
  }
  retired->programs = std::move(cache.programs);
  cache.programs = JitPrograms{};
  cache.programs.max_load_factor(1.0f);
  retired->chunks = cache.arena.TakeChunks();
  cache.record_bytes = 0;
  ++cache.fresh_starts;
  if (cache.fresh_starts <= kFreshStartsTold) {
    std::fprintf(stderr,
                 "[vu] the JIT's %s are full (%llu programs, %llu KiB of code, %llu KiB of records): it starts "
                 "afresh%s\n",
                 Size(cache.code_limit + cache.record_limit).c_str(), static_cast<unsigned long long>(programs),
                 static_cast<unsigned long long>(retired->code_bytes >> 10),
                 static_cast<unsigned long long>(retired->record_bytes >> 10),
                 cache.fresh_starts == kFreshStartsTold ? " (later fresh starts are not reported)" : "");
  }
  cache.retired = std::move(retired);
  g_retired_waiting.store(true, std::memory_order_relaxed);
  FreeRetired(cache);
  LimitArena(cache);
  return true;
}

// Whether a record of about bytes fits beside the others and what waits to be freed.
bool RecordFits(const SharedJitCache& cache, u64 bytes) {
  const u64 held = cache.record_bytes + (cache.retired != nullptr ? cache.retired->record_bytes : 0);
  return held + bytes <= cache.record_limit;
}

// The program for start: a cached one whose signature still matches, else a new compile once
// the program has had its interpreted runs; null when there is none (the interpreter runs).
// *epoch: the epoch the program belongs to.
const JitProgram* FindOrCompile(Vu& vu, u32 start, int vu1, Visitor& self, u32* epoch) {
  const JitCompiler compile = g_compiler.load(std::memory_order_acquire);
  if (compile == nullptr) return nullptr;
  const std::vector<u32> reachable = ReachableFrom(vu.micro, start);
  if (reachable.empty()) return nullptr;
  const bool fast = vu.fast != 0;
  const u64 key = JitKey(vu.micro, vu1, start, fast, reachable);
  SharedJitCache& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  if (cache.retired != nullptr) FreeRetired(cache);
  *epoch = g_epoch.load(std::memory_order_relaxed);
  if (const auto it = cache.programs.find(key); it != cache.programs.end()) {
    for (const std::unique_ptr<JitProgram>& program : it->second) {
      if (SignatureMatches(vu.micro, *program)) return program.get();
    }
  }
  SharedJitCache::Seen& seen = cache.seen[key % SharedJitCache::kSeenEntries];
  if (seen.key != key) seen = {key, 0};
  if (seen.runs < g_interpreted_runs.load(std::memory_order_relaxed)) {
    ++seen.runs;
    return nullptr;
  }
  const auto holds_anything = [&] { return cache.arena.mapped() != 0 || !cache.programs.empty(); };
  // The record (the signature's words and the rest) must fit before anything is compiled.
  const u64 record = 8 * reachable.size() + 1024;
  if (!RecordFits(cache, record) && holds_anything() && !StartAfresh(cache, self)) return nullptr;
  if (!RecordFits(cache, record)) return nullptr;
  std::unique_ptr<JitProgram> program = compile(vu.micro, vu1, start, fast, cache.arena);
  if (program == nullptr && cache.arena.limited() && holds_anything()) {
    // The code does not fit in what the arena has left: once more, in a fresh one.
    if (!StartAfresh(cache, self)) return nullptr;
    program = compile(vu.micro, vu1, start, fast, cache.arena);
  }
  if (program == nullptr) return nullptr;
  *epoch = g_epoch.load(std::memory_order_relaxed);
  cache.record_bytes += RecordBytes(*program);
  std::vector<std::unique_ptr<JitProgram>>& list = cache.programs[key];
  list.push_back(std::move(program));
  return list.back().get();
}

}  // namespace

SharedJitCache& Cache() {
  static SharedJitCache cache;
  return cache;
}

JitCacheUse JitCacheUsage() {
  SharedJitCache& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  JitCacheUse use{cache.arena.mapped(), cache.record_bytes, 0, cache.fresh_starts, cache.retired != nullptr};
  for (const auto& [key, list] : cache.programs) use.programs += list.size();
  if (cache.retired != nullptr) {
    use.code_bytes += cache.retired->code_bytes;
    use.record_bytes += cache.retired->record_bytes;
  }
  return use;
}

JitCacheLimits SetJitCacheLimits(JitCacheLimits limits) {
  SharedJitCache& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  const JitCacheLimits before{cache.code_limit, cache.record_limit};
  cache.code_limit = limits.code_bytes;
  cache.record_limit = limits.record_bytes;
  LimitArena(cache);
  return before;
}

std::string JitBoundLine() {
  SharedJitCache& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  return "[vu] the JIT keeps compiled programs in at most " + Size(cache.code_limit + cache.record_limit) + " (" +
         Size(cache.code_limit) + " of code, " + Size(cache.record_limit) +
         " of records); when that is full it starts afresh";
}

u32 SetJitInterpretedRuns(u32 runs) { return g_interpreted_runs.exchange(runs, std::memory_order_relaxed); }

JitCompiler SetJitCompiler(JitCompiler compiler) { return g_compiler.exchange(compiler, std::memory_order_acq_rel); }

bool JitEnabled() {
  static const bool enabled = [] {
    const char* value = std::getenv("ZO2ZORI_VU_JIT");
    if (value == nullptr) return true;
    const std::string_view v(value);
    return v != "0" && v != "off";
  }();
  return enabled;
}

namespace {

inline bool IsBranch(u32 lower) {
  return (lower & 0xFC000000u) == 0x40000000u || (lower & 0xFC000000u) == 0x48000000u ||
         (lower & 0xFC000000u) == 0x50000000u || (lower & 0xF8000000u) == 0x58000000u;
}
inline bool ThroughRegister(u32 lower) { return (lower & 0xFC000000u) == 0x48000000u; }
inline u32 BranchTarget(u32 a, u32 lower, u32 mask) {
  const i32 imm = static_cast<i32>(lower << 21) >> 21;
  return (a + 8 + static_cast<u32>(imm) * 8) & mask;
}

}  // namespace

std::vector<u32> ReachableFrom(Vu::Span code, u32 start) {
  const u32 mask = static_cast<u32>(code.size - 1);
  // Per pair: bit 0 reached and followed, bit 1 reached as the last pair of a path only.
  std::vector<u8> state((code.size / 8 + 7) & ~u64{7}, 0);  // whole words of eight for the scan below
  enum Kind : u8 {
    kFollow,
    kLast,  // the pair after an end: it runs, then the program stops
    kSlot,  // a branch's delay slot: it runs, then the branch goes elsewhere
  };
  struct Item {
    u32 address;
    Kind kind;
  };
  std::vector<Item> stack;
  stack.reserve(64);
  stack.push_back({start & mask & ~7u, kFollow});
  while (!stack.empty()) {
    const Item item = stack.back();
    stack.pop_back();
    u8& s = state[item.address / 8];  // bit 2: looked at as a delay slot
    if ((s & 1) != 0 || (item.kind == kLast && s != 0) || (item.kind == kSlot && (s & 4) != 0)) continue;
    const u32 a = item.address;
    const u32 next = (a + 8) & mask;
    const u32 lower = Word(code, a);
    const u32 upper = Word(code, a + 4);
    const bool i_bit = (upper >> 31) != 0;
    const bool e_bit = ((upper >> 30) & 1) != 0;
    if (item.kind != kFollow) {
      s |= item.kind == kSlot ? 6 : 2;
      // A branch in a delay slot still takes its own target, one pair after the first branch's.
      if (item.kind == kSlot && !i_bit && !e_bit && IsBranch(lower) && !ThroughRegister(lower)) {
        stack.push_back({BranchTarget(a, lower, mask), kFollow});
      }
      continue;
    }
    s |= 1;
    if (i_bit) {  // the lower word is I's immediate
      stack.push_back({next, e_bit ? kLast : kFollow});
    } else if (e_bit) {  // the delay slot runs, then the program stops
      stack.push_back({next, kLast});
    } else if (IsBranch(lower)) {
      stack.push_back({next, kSlot});
      if (!ThroughRegister(lower)) stack.push_back({BranchTarget(a, lower, mask), kFollow});
      const bool conditional = (lower & 0xFC000000u) == 0x50000000u || (lower & 0xF8000000u) == 0x58000000u;
      if (conditional) stack.push_back({(a + 16) & mask, kFollow});
    } else {
      stack.push_back({next, kFollow});
    }
  }
  // The pairs reached, eight state bytes at a time (most of micro memory is not).
  std::vector<u32> reachable;
  reachable.reserve(64);
  for (u32 i = 0; i < state.size(); i += 8) {
    u64 eight;
    std::memcpy(&eight, state.data() + i, 8);
    if (eight == 0) continue;
    for (u32 k = i; k < i + 8; ++k) {
      if (state[k] != 0) reachable.push_back(k * 8);
    }
  }
  return reachable;
}

u64 JitKey(Vu::Span code, int vu1, u32 start, bool fast, const std::vector<u32>& reachable) {
  u64 key = ((static_cast<u64>(fast ? 1 : 0) << 55) | (static_cast<u64>(vu1 != 0 ? 1 : 0) << 56) | start) ^ kHashBasis;
  for (const u32 s : reachable) {
    key = (key ^ s) * kHashPrime;
    key = (key ^ Word(code, s)) * kHashPrime;
    key = (key ^ Word(code, s + 4)) * kHashPrime;
  }
  return key;
}

std::vector<JitProgram::Segment> JitSignature(Vu::Span code, const std::vector<u32>& reachable) {
  std::vector<JitProgram::Segment> segments;
  for (const u32 s : reachable) {
    if (segments.empty() || segments.back().start + 4 * segments.back().words.size() != s) {
      segments.push_back({s, {}});
    }
    segments.back().words.push_back(Word(code, s));
    segments.back().words.push_back(Word(code, s + 4));
  }
  return segments;
}

bool SignatureMatches(Vu::Span code, const JitProgram& program) {
  for (const JitProgram::Segment& segment : program.segments) {
    const u64 bytes = 4 * static_cast<u64>(segment.words.size());
    if (segment.start + bytes > code.size) return false;
    if (std::memcmp(code.bytes + segment.start, segment.words.data(), bytes) != 0) return false;
  }
  return true;
}

bool VuJitRun(Vu& vu, VuRunState& run, u64 limit) {
  if (vu.translated_on != 1 || vu.jit_on != 1 || !JitEnabled() || run.stop || run.cycles >= limit) return false;
  if (g_compiler.load(std::memory_order_relaxed) == nullptr) return false;
  const int vu1 = vu.data_mask == 1023 ? 1 : 0;
  // Micro memory does not change while this unit runs: the generation now is that of every
  // entry filled below.
  const u64 generation = vu.code_generation;
  const u32 mask = static_cast<u32>(vu.micro.size - 1);
  Visitor& self = ThisThread();
  bool ran = false;
  {
    const Visit visit(self);
    for (;;) {
      const u32 start = run.pc & mask & ~7u;
      Vu::JitSlot& slot = vu.jit_slots[start / 8];
      const u32 epoch = g_epoch.load(std::memory_order_seq_cst);
      if (slot.program == nullptr || slot.generation != generation || slot.fast != vu.fast || slot.epoch != epoch)
          [[unlikely]] {
        u32 found_in = 0;
        const JitProgram* program = FindOrCompile(vu, start, vu1, self, &found_in);
        if (program == nullptr) break;
        slot = {program, generation, vu.fast, found_in};
      }
      const u64 before = run.cycles;
      slot.program->entry(vu, run, limit);
      const u64 advanced = run.cycles - before;
      if (advanced != 0) {
        vu.jit_pairs += advanced;
        ++vu.jit_entries;
        ran = true;
      }
      if (vu.jit_fault != 0) [[unlikely]] {
        vu.jit_fault = 0;
        std::exception_ptr error = std::move(vu.jit_error);
        vu.jit_error = nullptr;
        std::rethrow_exception(error);
      }
      if (advanced == 0 || run.cycles >= limit || run.stop) break;
    }
  }
  // Set-aside code this thread may have been keeping alive can go now.
  if (g_retired_waiting.load(std::memory_order_relaxed)) [[unlikely]] {
    SharedJitCache& cache = Cache();
    const std::lock_guard lock(cache.mutex);
    FreeRetired(cache);
  }
  return ran;
}

}  // namespace zo2zori
