#include "host/vu/vu_jit.h"

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>

namespace zo2zori {
namespace {

constexpr u64 kHashPrime = 0x100000001B3ull;
constexpr u64 kHashBasis = 0x14650FB0739D0383ull;

std::atomic<JitCompiler> g_compiler{&CompileProgram};

inline u32 Word(Vu::Span code, u32 address) {
  u32 w;
  std::memcpy(&w, code.bytes + address, 4);
  return w;
}

// The program for start: a cached one whose signature still matches, else a new compile.
const JitProgram* FindOrCompile(Vu& vu, u32 start, int vu1) {
  const JitCompiler compile = g_compiler.load(std::memory_order_acquire);
  if (compile == nullptr) return nullptr;
  const std::vector<u32> reachable = ReachableFrom(vu.micro, start);
  if (reachable.empty()) return nullptr;
  const bool fast = vu.fast != 0;
  const u64 key = JitKey(vu.micro, vu1, start, fast, reachable);
  SharedJitCache& cache = Cache();
  const std::lock_guard lock(cache.mutex);
  std::vector<std::unique_ptr<JitProgram>>& list = cache.programs[key];
  for (const std::unique_ptr<JitProgram>& program : list) {
    if (SignatureMatches(vu.micro, *program)) return program.get();
  }
  std::unique_ptr<JitProgram> program = compile(vu.micro, vu1, start, fast, cache.arena);
  if (program == nullptr) return nullptr;
  list.push_back(std::move(program));
  return list.back().get();
}

}  // namespace

SharedJitCache& Cache() {
  static SharedJitCache cache;
  return cache;
}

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
  std::vector<u8> state(code.size / 8, 0);
  enum Kind : u8 {
    kFollow,
    kLast,  // the pair after an end: it runs, then the program stops
    kSlot,  // a branch's delay slot: it runs, then the branch goes elsewhere
  };
  struct Item {
    u32 address;
    Kind kind;
  };
  std::vector<Item> stack{{start & mask & ~7u, kFollow}};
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
  std::vector<u32> reachable;
  for (u32 i = 0; i < state.size(); ++i) {
    if (state[i] != 0) reachable.push_back(i * 8);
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
  bool ran = false;
  for (;;) {
    const u32 start = run.pc & mask & ~7u;
    Vu::JitSlot& slot = vu.jit_slots[start / 8];
    if (slot.program == nullptr || slot.generation != generation || slot.fast != vu.fast) [[unlikely]] {
      const JitProgram* program = FindOrCompile(vu, start, vu1);
      if (program == nullptr) return ran;
      slot = {program, generation, vu.fast};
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
    if (advanced == 0) return ran;
    if (run.cycles >= limit || run.stop) return true;
  }
}

}  // namespace zo2zori
