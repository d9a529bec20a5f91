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
// Threads: a unit runs on one thread at a time (VU0 on the EE thread, VU1 on the VIF1 worker or
// the EE thread); the cache's map and arena are touched only under its mutex, compiled code runs
// without it, and programs are never freed while the process runs.
#pragma once

#include <memory>
#include <mutex>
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

struct SharedJitCache {
  std::mutex mutex;
  ExecArena arena;
  std::unordered_map<u64, std::vector<std::unique_ptr<JitProgram>>> programs;  // by hash

  SharedJitCache() { programs.max_load_factor(1.0f); }
};

// The process's cache, made on first use.
SharedJitCache& Cache();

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
