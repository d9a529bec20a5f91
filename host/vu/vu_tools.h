// The VU's diagnostic recorders and its profile, as the run entry and the host report use them:
//  - snapshots (--vu-snapshot FILE FROM COUNT, host/vu/vu_record.cpp): from the first frame end at
//    or after FROM, the starting state of each emulated VU1 run goes to FILE as one run record of
//    kSnapshotRecordBytes (no header, no padding, little-endian): a 684-byte state block (start
//    address, MAC, STATUS, CLIP, P, TOP, ITOP, then 656 bytes of registers: VF00-VF31, the 32
//    control words, ACC), the 16 KiB of micro memory and the 16 KiB of data memory. After COUNT
//    records the file is closed. Each record is flushed; the first failed write is reported.
//  - program records (--vu-record FILE): one text line per distinct microprogram a run reaches,
//    "vu<unit> <entry> <addr>:<lower>,<upper>,<lower>,<upper>;<addr>:..." (upper-case hexadecimal),
//    every pair reachable from the entry in ascending order; each line once per process.
//  - the VU1 per-program profile (ZO2ZORI_VU_PROFILE, from the frame ZO2ZORI_VU_PROFILE_FROM on,
//    host/vu/vu_profile.cpp) and its report.
//
// Threads: VU1 runs on the EE thread or the VIF1 worker, VU0 on the EE thread; the frame hook on
// the EE thread. The program recorder and the profile are locked; the snapshot file belongs to
// the thread that runs VU1, its handle and counters are atomics.
#pragma once

#include <atomic>
#include <cstdio>
#include <string>
#include <map>
#include <unordered_map>
#include <vector>

#include "zo2zori/types.h"
#include "zo2zori/vu.h"

namespace zo2zori {

constexpr u64 kSnapshotStateBytes = 684;
constexpr u64 kSnapshotRecordBytes = kSnapshotStateBytes + 0x4000 + 0x4000;  // 33452

extern std::atomic<std::FILE*> g_record;
extern std::atomic<bool> g_snapshotting;
extern std::atomic<u32> g_snapshots_left;

// Whether program records are written: one test of the handle.
inline bool VuRecordingPrograms() { return g_record.load(std::memory_order_relaxed) != nullptr; }
// Whether the next VU1 run is snapshotted.
inline bool VuSnapshotting() {
  return g_snapshotting.load(std::memory_order_relaxed) && g_snapshots_left.load(std::memory_order_relaxed) != 0;
}

// The program record line (without its line feed) for the code reachable from entry.
std::string ProgramLine(Vu::Span micro, int unit, u32 entry);
// Writes the line for entry when this process has not written it yet (and flushes the file).
void RecordProgram(Vu::Span micro, int unit, u32 entry);
// Writes one run record of vu (VU1) starting at pc.
void SnapshotRun(const Vu& vu, u32 pc);
// The frame number the frame end last handed to Vu::SnapshotFrame (0 before the first).
u64 VuFrameNumber();

// ---- the VU1 per-program profile ----
struct ProgramTimes;
// The profile store, or null when ZO2ZORI_VU_PROFILE is unset, empty or begins with '0'.
ProgramTimes* VuProfile();
// ZO2ZORI_VU_PROFILE_FROM (unsigned decimal; 0 when unset), read once.
u64 VuProfileFrom();
// The steady clock in nanoseconds (tests may replace it).
u64 VuProfileNow();
// The hash of the 64 words of micro memory from start (aligned down to a pair, wrapping).
u64 VuCodeHash(const Vu& vu, u32 start);
// Accounts one run: under the store's mutex, to the key of hash and words.
void VuProfileAdd(ProgramTimes* times, u32 address, u32 words, u64 hash, u64 nanoseconds, u64 pairs,
                  u64 interpreted);
// "[vu profile]" lines to standard error: the total and the 40 programs with the most time.
void VuProfileReport();

// ---- the bench's hooks into the run paths (host/vu/vu_bench.cpp) ----
// The perturbation experiment: at each arrival at pc the interpreter samples VI[vi]; at arrival
// target it changes VF[vf] lane (x 1.25, or 1.0 for zero) before the pair runs.
struct VuPerturb {
  u32 pc = 0;
  u64 target = 0;  // 0: never
  u64 arrivals = 0;
  i32 vf = 0, lane = 0, vi = 0;
  std::vector<u32> samples;
};
// One translated block function's time.
struct BlockTime {
  u64 time = 0;  // nanoseconds
  u64 entries = 0;
  u64 pairs = 0;
  u32 program = 0;
  u32 block = 0;
};
extern VuPerturb* g_perturb;
extern u64* g_pc_counts;  // 2048 counters, one per pair of VU1 micro memory
extern std::unordered_map<VuBlock, BlockTime>* g_block_times;
// Set while g_perturb or g_pc_counts is: runs go straight to the interpreter (one test a pair).
extern bool g_bench_hooks;
// What the interpreter does for the hooks before a pair at pc runs.
void BenchPair(Vu& vu, u32 pc);
// A translated block call timed for g_block_times.
void TimedBlock(VuBlock block, Vu& vu, VuRunState& rs, u64 limit, u32 program);

// ---- snapshot files, as the offline tools read them ----
struct SnapshotRecord {
  u8 state[kSnapshotStateBytes];
  std::vector<u8> micro;  // 16 KiB
  std::vector<u8> data;   // 16 KiB
  u32 Start() const;
  u32 Word(size_t offset) const;
};
// Reads the complete records of path (a partial last one is dropped); false with
// "vu: cannot read <path>" when it cannot be opened. A record's VF0 is read as (0, 0, 0, 1)
// whatever it holds, with one line on standard error when any held something else.
bool ReadSnapshots(const char* path, std::vector<SnapshotRecord>* runs);
// Nothing in flight: cycle and the ready cycles 0, no Q, P or flag update pending, the discarded
// result 0 (a replay's start).
void ClearTiming(Vu& vu);
// FNV-1a (32 bits, byte by byte) of a micro image: the program key's upper half.
u32 MicroHash(const std::vector<u8>& micro);
// The speculation analysis' live-in file: per program key (micro hash << 32 | start pc) the
// register fields its runs depend on. False when it cannot be opened.
bool ReadLiveIns(const char* path, std::map<u64, std::vector<int>>* live_ins);

// The pairs one run of a snapshot may take in the offline tools: 16777216 unless a test set
// less.
u64 ToolRunBudget();

namespace testing {
// Replaces the profile's clock (null: the steady clock).
void SetVuProfileClock(u64 (*now)());
// The offline tools' budget of one run (0: 16777216 again), for a test that runs many snapshots
// whose programs may loop.
void SetToolRunBudget(u64 pairs);
}  // namespace testing

}  // namespace zo2zori
