// The VU JIT: the entry the run paths call between the translated blocks and the interpreter,
// and the process-wide cache of compiled programs.
//
// VuJitRun finds compiled code for the run state's pc (one per-pair table read while micro
// memory is unchanged, else a key hashed from the code reachable from there, checked word for
// word against the program's signature), compiles it when no cached program fits, and runs it
// until the run ends, reaches its limit or makes no progress. Compiled code keeps the translated
// block contract of host/abi/zo2zori/vu.h (registers, cycle, ready, the Q and P fields, the flag ring and
// the run state), so the interpreter can take over at any pair.
//
// A program is compiled on its third run: the first two (counted by its key, whatever the code
// generation) are left to the interpreter, so that code run once or twice (a one-off upload, a
// test, a fuzz input) never pays for a compile.
//
// The cache is bounded: its arena's chunks may hold kJitCodeBytes and its programs' records
// (signatures, map) kJitRecordBytes, which the program's start states in the log (JitBoundLine).
// When a new program does not fit, the cache starts afresh:
// its programs and chunks are set aside and a new epoch begins (per-pair entries of an earlier
// epoch are stale); what was set aside is freed once no other thread that may still run it is
// inside VuJitRun, and until then counts against the bound (a compile that does not fit then is
// declined and the interpreter runs).
//
// Threads: a unit runs on one thread at a time (VU0 on the EE thread, VU1 on the VIF1 worker or
// the EE thread); the cache's map and arena are touched only under its mutex, compiled code runs
// without it. Every thread marks its time inside VuJitRun in a record of its own (one store
// that orders, at entry), which is how a fresh start knows when set-aside code is no longer run.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/vu/vu_jit_asm.h"
#include "zo2zori/vu.h"

namespace zo2zori {

// One compiled program.
struct JitProgram {
  using Entry = void (*)(Vu& vu, VuRunState& run, u64 limit);
  // Code words compared against micro memory: from byte address start on, lower and upper word
  // of each pair.
  struct Segment {
    u32 start;
    std::vector<u32> words;
  };

  Entry entry = nullptr;
  u64 hash = 0;
  std::vector<Segment> segments;
};

using JitPrograms = std::unordered_map<u64, std::vector<std::unique_ptr<JitProgram>>>;  // by hash

// The cache's bound: code (its arena's chunks) and the programs' records.
inline constexpr u64 kJitCodeBytes = u64{24} << 20;
inline constexpr u64 kJitRecordBytes = u64{8} << 20;
// Runs of a program not compiled yet that are left to the interpreter.
inline constexpr u32 kJitInterpretedRuns = 2;

struct SharedJitCache {
  // Runs seen of keys not compiled yet: a fixed table, a key shares its entry with others.
  struct Seen {
    u64 key;
    u32 runs;
  };
  static constexpr u32 kSeenEntries = 4096;
  // What a fresh start set aside, and the threads that were inside VuJitRun then (their record
  // and the count it held): freed once each of them has moved on.
  struct Retired {
    JitPrograms programs;
    std::vector<ExecArena::Chunk> chunks;
    u64 code_bytes = 0, record_bytes = 0;
    struct Inside {
      u64 serial;
      u64 visits;
    };
    std::vector<Inside> inside;
  };

  std::mutex mutex;
  ExecArena arena;
  JitPrograms programs;
  u64 record_bytes = 0;  // of the programs in the map (estimated with the allocator's overhead)
  u64 code_limit = kJitCodeBytes, record_limit = kJitRecordBytes;
  u64 fresh_starts = 0;
  std::unique_ptr<Retired> retired;
  std::array<Seen, kSeenEntries> seen{};

  SharedJitCache() {
    programs.max_load_factor(1.0f);
    arena.set_limit(code_limit);
  }
  // At exit the records go and every mapping stays (code may still run on another thread).
};

// The process's cache, made on first use.
SharedJitCache& Cache();

// What the cache holds now (under its mutex), set-aside memory included.
struct JitCacheUse {
  u64 code_bytes;    // mapped chunks, the current and the set-aside ones
  u64 record_bytes;  // records of the current and the set-aside programs
  u64 programs;      // in the current epoch
  u64 fresh_starts;
  bool retired_waiting;
};
JitCacheUse JitCacheUsage();
// Sets the bound (tests use small ones; the next compile that does not fit starts afresh) and
// returns the one before.
struct JitCacheLimits {
  u64 code_bytes, record_bytes;
};
JitCacheLimits SetJitCacheLimits(JitCacheLimits limits);
// The line that states the bound in the log (the program's start prints it):
// "[vu] the JIT keeps compiled programs in at most 32 MiB (24 MiB of code, 8 MiB of records);
// when that is full it starts afresh".
std::string JitBoundLine();
// Sets how many runs of a program not compiled yet the interpreter takes (0: every program is
// compiled before its first run, as the JIT's tests want) and returns the count before.
u32 SetJitInterpretedRuns(u32 runs);

// Runs compiled code from run.pc until the program stops, run.cycles reaches limit, or the code
// makes no progress; true when compiled code ran and advanced run.cycles. False (the interpreter
// goes on) when the unit may not run compiled code, the JIT is switched off, the run has stopped
// or reached its limit, or no program could be made. An exception a runtime routine kept while
// compiled code ran is rethrown here.
bool VuJitRun(Vu& vu, VuRunState& run, u64 limit);

// Whether this process may use the JIT: ZO2ZORI_VU_JIT, read once; "0" and "off" switch it off,
// anything else (or nothing) leaves it on.
bool JitEnabled();

// Byte addresses of the instruction pairs reachable from start (masked to the pair), ascending.
// Jumps through registers (JR, JALR) are not followed; an E bit ends a path after its delay slot;
// a branch in a branch's delay slot is followed to its target.
std::vector<u32> ReachableFrom(Vu::Span code, u32 start);

// The cache key of the program at start over its reachable pairs.
u64 JitKey(Vu::Span code, int vu1, u32 start, bool fast, const std::vector<u32>& reachable);
// The program's signature: runs of contiguous reachable pairs with their words.
std::vector<JitProgram::Segment> JitSignature(Vu::Span code, const std::vector<u32>& reachable);
// Whether every segment lies in micro memory and equals it.
bool SignatureMatches(Vu::Span code, const JitProgram& program);

// Compiles the program reachable from start (a pair address) of the VU's micro memory into the
// arena: null when nothing is reachable or the arena cannot map memory. Called with the cache's
// mutex held; reads only the micro memory. fast: VU1 fast mode (flags nothing reads are dropped).
std::unique_ptr<JitProgram> CompileProgram(Vu::Span code, int vu1, u32 start, bool fast, ExecArena& arena);

// What makes a program (under the cache's mutex): null when nothing could be compiled.
using JitCompiler = std::unique_ptr<JitProgram> (*)(Vu::Span code, int vu1, u32 start, bool fast, ExecArena& arena);
// Puts the compiler VuJitRun uses (CompileProgram from the start; null: none, VuJitRun then
// declines at once) and returns the one before. Tests put stand-ins.
JitCompiler SetJitCompiler(JitCompiler compiler);

}  // namespace zo2zori
