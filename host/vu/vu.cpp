// The two vector units (zo2zori/vu.h): the registry of translated VU programs and their block
// tables, the units' state and its reset, and the run paths: a native replacement, the translated
// blocks, the JIT and the interpreter, under the VU's float rounding in MXCSR.
#include "host/guest/memory_hooks.h"
#include "zo2zori/vu.h"

#include <xmmintrin.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "host/base/notes.h"
#include "host/base/profile.h"
#include "host/base/reset.h"
#include "host/vu/vif.h"
#include "host/vu/vu_jit.h"
#include "host/vu/vu_native.h"
#include "host/vu/vu_tools.h"
#include "zo2zori/errors.h"
#include "zo2zori/memory.h"

namespace zo2zori {
namespace {

constexpr u32 kNoBranch = 0xFFFFFFFFu;

// Long-run messages printed so far ("[vu] ... pairs"); at most 20 are.
std::atomic<u32> g_long_runs_said{0};

// ---- the registry ----
//
// Both maps are function-local statics, so rows registered from static initialisers land
// whatever order those run in. Keys are (unit << 32) | micro byte address.

using RowList = std::vector<const VuCompiled*>;

struct Registry {
  std::unordered_map<u64, RowList> programs;  // by entry
  std::unordered_map<u64, RowList> blocks;    // by block start, each row at most once
  RowList rows;                               // every registration, in order
  size_t before_main = ~size_t{0};            // rows registered before the first runtime reset
};

// Rows registered: read on every run without touching the registry's static.
constinit u64 g_rows = 0;

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

inline u64 Key(u32 unit, u32 address) { return (static_cast<u64>(unit) << 32) | address; }

void AddRow(Registry& r, const VuCompiled* row) {
  r.programs[Key(row->vu, row->entry)].push_back(row);
  for (u64 i = 0; i < row->block_count; ++i) {
    RowList& list = r.blocks[Key(row->vu, row->starts[i])];
    if (std::find(list.begin(), list.end(), row) == list.end()) list.push_back(row);
  }
}

const RowList* Find(const std::unordered_map<u64, RowList>& map, u64 key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// ---- block tables ----
//
// A row's arrays expanded into per-pair tables (one slot per instruction pair of micro memory,
// null where no block starts). They never change once built, and they are the process's: VU1
// moves between the EE thread and the VIF1 worker and its caches keep pointers into them, so
// they outlive every thread. Built under a mutex, on the slow path of a cache miss only.

struct Tables {
  std::unordered_map<const VuCompiled*, std::vector<VuBlock>> plain, fast, safe, fast_safe;
};

std::mutex g_tables_mutex;

Tables& TheTables() {
  static Tables tables;
  return tables;
}

const VuBlock* Expand(std::unordered_map<const VuCompiled*, std::vector<VuBlock>>& cache, const VuCompiled* row,
                      const VuBlock* functions, u64 slots) {
  const std::lock_guard lock(g_tables_mutex);
  std::vector<VuBlock>& table = cache[row];
  if (table.empty()) {
    table.assign(slots, nullptr);
    for (u64 i = 0; i < row->block_count; ++i) {
      const u64 slot = row->starts[i] / 8;
      if (slot < slots) table[slot] = functions[i];
    }
  }
  return table.data();
}

// The row's Fast forms when fast is set and it has them, else its plain forms.
const VuBlock* BlockTable(const VuCompiled* row, u64 slots, bool fast) {
  if (fast && row->fast_blocks != nullptr) return Expand(TheTables().fast, row, row->fast_blocks, slots);
  return Expand(TheTables().plain, row, row->blocks, slots);
}

// The same from the FastSafe array (fast set and the row has Fast forms) or the Safe array.
const VuBlock* SafeBlockTable(const VuCompiled* row, u64 slots, bool fast) {
  if (fast) return Expand(TheTables().fast_safe, row, row->fast_safe_blocks, slots);
  return Expand(TheTables().safe, row, row->safe_blocks, slots);
}

// The Safe array that the unit's fast flag selects for row (may be null).
inline const VuBlock* SafeArray(const VuCompiled* row, u8 fast) {
  return fast == 1 && row->fast_blocks != nullptr ? row->fast_safe_blocks : row->safe_blocks;
}

// ---- the unit ----

void ClearState(Vu& vu) {
  std::memset(&vu.regs, 0, sizeof vu.regs);
  vu.regs.vf[0].f[3] = 1.0f;
  vu.mac = vu.status = vu.clip = vu.p = vu.top = vu.itop = vu.tpc = 0;
  vu.qword_sink = nullptr;
  vu.packet_sink = nullptr;
  vu.translated_on = vu.blocks_on = vu.jit_on = 1;
  vu.fast = 0;
  vu.accesses = nullptr;
  vu.pairs = vu.kicks = vu.aot_pairs = vu.jit_pairs = vu.jit_entries = 0;
  vu.entered = vu.stale = vu.bytes_compared = 0;
  std::fill(vu.start_counts.begin(), vu.start_counts.end(), 0);
  vu.native_index = -1;
  vu.native_generation = 0;
  vu.verified.clear();
  std::fill(vu.block_cache.begin(), vu.block_cache.end(), Vu::CacheEntry{});
  std::fill(vu.jit_slots.begin(), vu.jit_slots.end(), Vu::JitSlot{});
  vu.last_row = nullptr;
  vu.last_plain = vu.last_safe = nullptr;
  vu.last_generation = 0;
  vu.last_fast = 0;
  std::memset(vu.flag_result, 0, sizeof vu.flag_result);
  vu.cycle = 0;
  std::memset(vu.ready, 0, sizeof vu.ready);
  vu.q_next = vu.p_next = 0;
  vu.q_due = vu.p_due = 0;
  vu.q_pending = vu.p_pending = 0;
  vu.next_landing = ~u64{0};
  vu.mac_next = vu.status_next = vu.clip_next = 0;
  std::memset(vu.flag_ring, 0, sizeof vu.flag_ring);
  vu.ring_head = vu.ring_count = 0;
  vu.jit_fault = 0;
  vu.jit_error = nullptr;
  // The code generation only grows: whatever was cached under an older one stays invalid.
  ++vu.code_generation;
}

// Back to the rows registered before main: rows that tests register go away with their test.
void ResetRegistry() {
  Registry& r = TheRegistry();
  if (r.before_main == ~size_t{0}) r.before_main = r.rows.size();
  r.rows.resize(r.before_main);
  g_rows = r.rows.size();
  r.programs.clear();
  r.blocks.clear();
  for (const VuCompiled* row : r.rows) AddRow(r, row);
  const std::lock_guard lock(g_tables_mutex);
  TheTables() = Tables{};
}

// Points the unit's views at guest memory.
bool Attach(Vu& vu, u32 micro_address, u32 data_address) {
  Memory& memory = GuestMemory();
  if (u8* micro = memory.Translate(micro_address, static_cast<u32>(vu.micro.size))) {
    vu.micro.bytes = micro;
    ++vu.code_generation;
  }
  if (u8* data = memory.Translate(data_address, static_cast<u32>(vu.data.size))) vu.data.bytes = data;
  return true;
}

void ResetUnits() {
  ResetRegistry();
  g_long_runs_said = 0;
  ClearState(Vu0());
  ClearState(Vu1());
}

const testing::ResetHook kReset("vu", 20, ResetUnits);

// A store into micro memory from the EE side raises that unit's code generation.
const bool kMemoryHooked = (
    TheMemoryHooks().code_written = [](u32 unit) { ++(unit == 0 ? Vu0() : Vu1()).code_generation; }, true);

// Whether row's signature is in micro memory; each comparison counts in bytes_compared.
bool Matches(Vu& vu, const VuCompiled* row) {
  u64& generation = vu.verified[row];
  if (generation == vu.code_generation) return true;
  const u32* code = row->code;
  const u32 segments = code[0];
  vu.bytes_compared += 8 + (segments != 0 ? 4 * static_cast<u64>(code[2]) : 0);
  const u32* segment = code + 1;
  for (u32 s = 0; s < segments; ++s) {
    const u32 address = segment[0];
    const u32 count = segment[1];
    const u64 bytes = 4 * static_cast<u64>(count);
    if (address + bytes > vu.micro.size) return false;
    if (std::memcmp(vu.micro.bytes + address, segment + 2, bytes) != 0) return false;
    segment += 2 + count;
  }
  generation = vu.code_generation;
  return true;
}

}  // namespace

void RegisterVuProgram(const VuCompiled* row) {
  Registry& r = TheRegistry();
  r.rows.push_back(row);
  ++g_rows;
  AddRow(r, row);
}

bool KnowsAt(const VuCompiled* row, u32 pc) {
  if (row->knows == nullptr) return false;
  const u32* end = row->starts + row->block_count;
  const u32* at = std::lower_bound(row->starts, end, pc);
  return at != end && *at == pc && row->knows[at - row->starts] != 0;
}

Vu::Vu(int unit)
    : regs{},
      own_micro(unit == 1 ? 0x4000 : 0x1000),
      own_data(unit == 1 ? 0x4000 : 0x1000),
      data_mask(unit == 1 ? 1023 : 255),
      start_counts(own_micro.size() / 8),
      block_cache(own_micro.size() / 8),
      jit_slots(own_micro.size() / 8) {
  micro = {own_micro.data(), own_micro.size()};
  data = {own_data.data(), own_data.size()};
  regs.vf[0].f[3] = 1.0f;
}

namespace {

// The VU's arithmetic for the length of a run: rounding toward zero (0x6000), flush-to-zero
// (0x8000) and denormals-are-zero (0x0040) ORed into MXCSR. The saved word comes back on every
// exit, exceptions included.
class VuFloatMode {
 public:
  VuFloatMode() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0xE040u); }
  ~VuFloatMode() { _mm_setcsr(saved_); }
  VuFloatMode(const VuFloatMode&) = delete;
  VuFloatMode& operator=(const VuFloatMode&) = delete;

 private:
  u32 saved_;
};

// Pairs the calling thread's last emulated run interpreted (its pairs less those of translated
// blocks and the JIT).
thread_local u64 t_interpreted = 0;

constexpr u64 kLongRun = 0x200000;

}  // namespace

u64 Vu::Run(u32 start, u64 limit) {
  if (data_mask != 1023) return RunTimed(start, limit);
  ProgramTimes* const times = VuProfile();
  if (times == nullptr || VuFrameNumber() < VuProfileFrom()) [[likely]] return RunTimed(start, limit);
  const u64 t0 = VuProfileNow();
  const u32 kind = g_vu_thing_kind;
  const u64 hash = VuCodeHash(*this, start);
  const u64 run = RunTimed(start, limit);
  const u64 t1 = VuProfileNow();
  VuProfileAdd(times, start & ~7u & static_cast<u32>(micro.size - 1), kind, hash, t1 - t0, run, t_interpreted);
  return run;
}

// A native replacement when one takes the run (none is registered in this system: one test),
// else the emulated paths.
u64 Vu::RunTimed(u32 start, u64 limit) {
  if (!VuNativeAny()) [[likely]] return RunEmulated(start, limit);
  u64 cycles = 0;
  bool taken;
  {
    const Timed timed(data_mask == 1023 ? Section::kVu1 : Section::kVu0);
    const VuFloatMode mode;
    taken = VuNativeRun(*this, data_mask == 1023 ? 1 : 0, start & static_cast<u32>(micro.size - 1) & ~7u, limit,
                        &cycles, code_generation, &native_index, &native_generation);
  }
  if (!taken) return RunEmulated(start, limit);
  t_interpreted = 0;
  return cycles;
}

u64 Vu::RunEmulated(u32 start, u64 limit) {
  const Timed timed(data_mask == 1023 ? Section::kVu1 : Section::kVu0);
  const VuFloatMode mode;
  const u32 mask = static_cast<u32>(micro.size - 1);
  const u32 pc = start & mask & ~7u;
  ++start_counts[pc / 8];
  if (VuRecordingPrograms()) [[unlikely]] RecordProgram(micro, data_mask == 1023 ? 1 : 0, pc);
  if (data_mask == 1023 && VuSnapshotting()) [[unlikely]] SnapshotRun(*this, pc);
  VuRunState rs;
  rs.pc = pc;
  const u64 aot_before = aot_pairs;
  const u64 jit_before = jit_pairs;
  if (accesses == nullptr && translated_on == 1 && !g_bench_hooks) {
    RunCompiled(rs, limit);
    // The JIT goes on from where the blocks left the run. Whether it ran (true) or declined
    // (false), the interpreter below runs whatever is left from the run state.
    if (rs.cycles < limit && !rs.stop) static_cast<void>(VuJitRun(*this, rs, limit));
  }
  if (!rs.stop) Interpret(rs, limit);
  const u64 run = rs.cycles;
  const u64 interpreted = run - (aot_pairs - aot_before) - (jit_pairs - jit_before);
  t_interpreted = interpreted;
  // Nothing of this run is in flight when the next one starts.
  cycle += 64;
  LandNow();
  tpc = rs.pc & mask;
  pairs += run;
  if (run >= kLongRun && g_long_runs_said.fetch_add(1, std::memory_order_relaxed) < 20) {
    std::fprintf(stderr, "[vu] VU%d run from 0x%X: %llu pairs (%llu interpreted), ended at 0x%X%s\n",
                 data_mask == 1023 ? 1 : 0, pc, static_cast<unsigned long long>(run),
                 static_cast<unsigned long long>(interpreted), tpc, run >= limit ? " - its limit" : "");
  }
  return run;
}

std::map<u32, u64> Vu::starts() const {
  std::map<u32, u64> started;
  for (size_t i = 0; i < start_counts.size(); ++i) {
    if (start_counts[i] != 0) started.emplace(static_cast<u32>(i * 8), start_counts[i]);
  }
  return started;
}

void Vu::Kick(u32 a) {
  ++kicks;
  const u32 mask = data_mask;
  a &= mask;
  for (int tag = 0; tag < 4096; ++tag) {
    const u32* q = Quad(a);
    const u64 low = q[0] | static_cast<u64>(q[1]) << 32;
    const u64 high = q[2] | static_cast<u64>(q[3]) << 32;
    const u64 nloop = low & 0x7FFF;
    const u32 flg = static_cast<u32>(low >> 58) & 3;
    u64 nreg = (low >> 60) & 15;
    if (nreg == 0) nreg = 16;
    const u64 n = flg == 0 ? nloop * nreg : flg == 1 ? (nloop * nreg + 1) / 2 : nloop;
    if (accesses != nullptr) {
      for (u64 i = 0; i <= n; ++i) accesses->Read(static_cast<u32>((a + i) & mask), 15);
    }
    if (packet_sink) {
      u64 remaining = n + 1;
      while (remaining != 0) {
        const u64 length = std::min<u64>(mask - a + 1, remaining);
        packet_sink(Quad(a), static_cast<u32>(4 * length));
        a = static_cast<u32>((a + length) & mask);
        remaining -= length;
      }
    } else if (qword_sink) {
      qword_sink(low, high);
      a = (a + 1) & mask;
      for (u64 i = 0; i < n; ++i) {
        const u32* d = Quad(a);
        qword_sink(d[0] | static_cast<u64>(d[1]) << 32, d[2] | static_cast<u64>(d[3]) << 32);
        a = (a + 1) & mask;
      }
    } else {
      a = static_cast<u32>((a + n + 1) & mask);
    }
    if ((low >> 15) & 1) return;
  }
}

namespace {

// The choice for a pc beyond micro memory, which the per-pc cache does not hold.
thread_local Vu::CacheEntry t_beyond;

// A program for pc when the per-pc cache has none: the rows registered at pc as their entry, the
// program entered last when pc is one of its blocks, the rows with a block at pc. Returns the
// filled cache entry (t_beyond for a pc beyond micro memory), or null when nothing matches.
[[gnu::noinline]] const Vu::CacheEntry* FindProgram(Vu& vu, u32 pc) {
  const Registry& registry = TheRegistry();
  const u32 unit = vu.data_mask == 1023 ? 1 : 0;
  const u64 size = vu.micro.size;
  const u64 slots = size / 8;
  Vu::CacheEntry c{};
  bool build_tables = false;
  const RowList* at_entry = Find(registry.programs, Key(unit, pc));
  if (at_entry != nullptr) {
    for (const VuCompiled* candidate : *at_entry) {
      if (Matches(vu, candidate)) {
        c.row = candidate;
        build_tables = true;
        break;
      }
    }
  }
  if (c.row == nullptr && vu.last_row != nullptr && vu.last_generation == vu.code_generation &&
      vu.last_fast == vu.fast && pc < size && vu.last_plain[pc / 8] != nullptr) {
    const bool knows = KnowsAt(vu.last_row, pc);
    if (!knows || (vu.last_safe != nullptr && vu.last_safe[pc / 8] != nullptr)) {
      c.row = vu.last_row;
      c.plain = vu.last_plain;
      c.safe = vu.last_safe;
      c.safe_entry = knows ? 1 : 0;
    }
  }
  if (c.row == nullptr) {
    if (const RowList* at_block = Find(registry.blocks, Key(unit, pc))) {
      for (const VuCompiled* candidate : *at_block) {
        const bool knows = KnowsAt(candidate, pc);
        if (knows && SafeArray(candidate, vu.fast) == nullptr) continue;
        if (Matches(vu, candidate)) {
          c.row = candidate;
          c.safe_entry = knows ? 1 : 0;
          build_tables = true;
          break;
        }
      }
    }
  }
  if (c.row == nullptr) {
    // Programs registered at pc whose code is gone: the upload replaced them.
    if (at_entry != nullptr) ++vu.stale;
    return nullptr;
  }
  if (build_tables) {
    const VuCompiled* row = c.row;
    c.plain = BlockTable(row, slots, vu.fast == 1);
    c.safe = SafeArray(row, vu.fast) != nullptr
                 ? SafeBlockTable(row, slots, vu.fast == 1 && row->fast_blocks != nullptr)
                 : c.plain;
  }
  c.generation = vu.code_generation;
  c.fast = vu.fast;
  Vu::CacheEntry& entry = pc < size ? vu.block_cache[pc / 8] : t_beyond;
  entry = c;
  return &entry;
}

// The first block after an unplanned entry: its Safe form where it relies on its predecessors,
// null when that form is missing (the run is declined); plain elsewhere.
[[gnu::noinline]] VuBlock SafeEntryBlock(const Vu& vu, const Vu::CacheEntry& c, u32 slot, VuRunState& rs) {
  if (KnowsAt(c.row, slot)) {
    if (SafeArray(c.row, vu.fast) == nullptr) {
      rs.leave_compiled = 1;
      return nullptr;
    }
    if (VuBlock safe = c.safe[slot / 8]) return safe;
  }
  return c.plain[slot / 8];
}

}  // namespace

bool Vu::RunCompiled(VuRunState& rs, u64 limit) {
  if (translated_on != 1 || blocks_on != 1 || g_rows == 0) return false;
  bool result = false;
  while (!rs.stop && !rs.leave_compiled && rs.cycles < limit && rs.branch_target == kNoBranch && !rs.end_pending) {
    const u32 pc = rs.pc;
    // Entries of no generation (0) never match: code_generation starts at 1.
    const CacheEntry* c = pc < micro.size ? &block_cache[pc / 8] : nullptr;
    if (c == nullptr || c->generation != code_generation || c->fast != fast) [[unlikely]] {
      c = FindProgram(*this, pc);
      if (c == nullptr) {
        // Translated code ran and left for code no translation knows: its own program.
        if (result && VuRecordingPrograms()) [[unlikely]] RecordProgram(micro, data_mask == 1023 ? 1 : 0, pc);
        return result;
      }
    }
    ++entered;
    const VuBlock* plain = c->plain;
    last_row = c->row;
    last_plain = plain;
    last_safe = c->safe;
    last_generation = code_generation;
    last_fast = fast;
    result = true;
    const u64 c0 = rs.cycles;
    if (c->safe_entry) rs.enter_safe = 1;
    const u32 mask = static_cast<u32>(micro.size - 1);
    while (!rs.stop && !rs.leave_compiled && rs.cycles < limit) {
      const u32 slot = rs.pc & mask;
      VuBlock block;
      if (rs.enter_safe) [[unlikely]] {
        rs.enter_safe = 0;
        block = SafeEntryBlock(*this, *c, slot, rs);
      } else {
        block = plain[slot / 8];
      }
      if (block == nullptr) break;
      const u64 before = rs.cycles;
      if (g_block_times != nullptr) [[unlikely]] {
        TimedBlock(block, *this, rs, limit, c->row->entry);
      } else {
        block(*this, rs, limit);
      }
      if (rs.cycles == before) break;
    }
    aot_pairs += rs.cycles - c0;
    if (rs.pc == pc && rs.cycles == c0) return true;
  }
  return result;
}

Vu& Vu0() {
  static Vu vu(0);
  static const bool attached = Attach(vu, 0x11000000, 0x11004000);
  (void)attached;
  return vu;
}

Vu& Vu1() {
  static Vu vu(1);
  static const bool attached = Attach(vu, 0x11008000, 0x1100C000);
  (void)attached;
  return vu;
}

}  // namespace zo2zori
