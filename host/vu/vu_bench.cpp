// The VU bench (--vu-bench FILE): replays the runs of a snapshot file on a private VU1. The
// timing bench times the run paths over several passes and prints a state hash by which two
// builds, or translated code and the interpreter, are compared; on request per program, per
// translated block and per instruction pair. Three experiments on single runs: a perturbation
// of one register lane (ZO2ZORI_VU_PERTURB), the search for the run and pair that store a
// quadword (ZO2ZORI_VU_FIND), a step trace (ZO2ZORI_VU_STEPS). ZO2ZORI_VU_DEPS and
// ZO2ZORI_VU_SPECULATION hand the call to the dependency and the speculation analyses.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "host/vu/vu_tools.h"

namespace zo2zori {

// Null means off for these three pointers. The bench functions below aim them at their own locals
// and reset them to null before returning, since the locals die with the call.
VuPerturb* g_perturb = nullptr;
u64* g_pc_counts = nullptr;
std::unordered_map<VuBlock, BlockTime>* g_block_times = nullptr;
// Sums up g_perturb and g_pc_counts in one flag; g_block_times is not part of it. It goes stale
// unless SetHooks follows each change of either pointer.
bool g_bench_hooks = false;

namespace {

// Both state hashes start here, so a changed seed makes new hashes incomparable with ones printed
// before.
constexpr u64 kSeed = 0x14650FB0739D0383ull;
u64 g_tool_budget = 0;  // testing::SetToolRunBudget; 0 for kToolBudget
constexpr u64 kToolBudget = 16777216;

// The steady clock does not step back when the system time is set, so the difference of two
// readings, taken unsigned, cannot wrap.
u64 NowNs() {
  return static_cast<u64>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

// Depends on order. For a fixed w the step is one to one in h (an xor, then a product with an odd
// number), so two hashes that have parted stay apart unless a later word differs too.
inline u64 Fold(u64 h, u64 w) { return (h ^ w) * 0x100000001B3ull; }

void SetHooks() { g_bench_hooks = g_perturb != nullptr || g_pc_counts != nullptr; }

// The VU's state from a run's record; the micro image only when copy_micro.
void Load(Vu& vu, const SnapshotRecord& run, bool copy_micro) {
  if (copy_micro) {
    std::memcpy(vu.micro.bytes, run.micro.data(), vu.micro.size);
    // Raised with each copy of an image, so that whatever was derived from the previous code can
    // be told from the new.
    ++vu.code_generation;
  }
  std::memcpy(vu.data.bytes, run.data.data(), vu.data.size);
  // One block copy from vf onwards: 512 bytes are the 32 VF registers, the other 144 the fields
  // behind them. The record and lifted::Context must therefore agree in layout. The words before
  // byte 28 are taken one by one below.
  std::memcpy(reinterpret_cast<u8*>(&vu.regs) + offsetof(lifted::Context, vf), run.state + 28, 656);
  vu.mac = run.Word(4);
  vu.status = run.Word(8);
  vu.clip = run.Word(12);
  vu.p = run.Word(16);
  vu.top = run.Word(20);
  vu.itop = run.Word(24);
}

struct Bench {
  std::vector<SnapshotRecord> runs;
  std::vector<u32> hashes;
  std::unique_ptr<Vu> vu = std::make_unique<Vu>(1);

  // The sinks swallow what the runs send out, so a replay leaves its mark in the VU's own state
  // alone.
  Bench() {
    vu->qword_sink = [](u64, u64) {};
    vu->packet_sink = [](const u32*, u32) {};
  }
  // Program hash in the upper half, start address in the lower: runs of one program from one start
  // share a key, and the reports split it again as %08X:%04X. Needs hashes filled in step with
  // runs.
  u64 Key(size_t i) const { return static_cast<u64>(hashes[i]) << 32 | runs[i].Start(); }
  u64 Run(size_t i, u64 budget) { return vu->Run(runs[i].Start(), budget); }
  void Load(size_t i) { zo2zori::Load(*vu, runs[i], true); }
};

// Each pass replays all runs in file order and starts both hashes afresh, so the hashes printed
// are those of the last pass while the time is that of the fastest. h2 leaves out MAC and STATUS:
// if two builds agree in h2 but not in h1, the difference lies in those flags.
int TimingBench(Bench& b, int passes) {
  Vu& vu = *b.vu;
  static const bool by_program = std::getenv("ZO2ZORI_VU_BY_PROGRAM") != nullptr;
  const bool by_block = std::getenv("ZO2ZORI_VU_BY_BLOCK") != nullptr;
  const char* pc_counts_path = std::getenv("ZO2ZORI_VU_PC_COUNTS");
  std::unordered_map<VuBlock, BlockTime> block_times;
  if (by_block) g_block_times = &block_times;
  // Counts are wanted per executed pair, so translated code is switched off, and a single pass
  // keeps them from being multiplied by the number of passes.
  if (pc_counts_path != nullptr) {
    vu.translated_on = 0;
    passes = 1;
  }
  std::map<u64, u64> run_counts;
  std::map<u64, std::vector<u64>> counters;
  std::map<u64, std::pair<double, u64>> pass_map, best_map;
  double best = 0;
  u64 pairs = 0;
  u64 h1 = kSeed, h2 = kSeed;
  for (int p = 0; p < passes; ++p) {
    pass_map.clear();
    h1 = h2 = kSeed;
    pairs = 0;
    double seconds = 0;
    const std::vector<u8>* loaded = nullptr;
    for (size_t i = 0; i < b.runs.size(); ++i) {
      const SnapshotRecord& run = b.runs[i];
      // Neighbouring runs often can share a program; skipping the copy then leaves code_generation
      // alone. The null pointer at the start of a pass forces a copy, since the VU still holds the
      // program of the last run.
      const bool copy = loaded == nullptr || std::memcmp(loaded->data(), run.micro.data(), run.micro.size()) != 0;
      Load(vu, run, copy);
      loaded = &run.micro;
      if (pc_counts_path != nullptr) {
        // One counter for each 8-byte pair of the 16 KB image: 16384 / 8 = 2048. The raw pointer
        // handed to BenchPair stays good because map nodes do not move and the list is not resized
        // after its first use.
        std::vector<u64>& list = counters[b.Key(i)];
        if (list.empty()) list.assign(2048, 0);
        g_pc_counts = list.data();
        SetHooks();
      }
      // The two clock readings enclose nothing but the run; loading before and hashing after stay
      // out of the time.
      const u64 t0 = NowNs();
      const u64 n = vu.Run(run.Start(), ToolRunBudget());
      const u64 t1 = NowNs();
      const double s = static_cast<double>(t1 - t0) / 1e9;
      if (by_program) {
        auto& entry = pass_map[b.Key(i)];
        entry.first += s;
        entry.second += n;
        // Counted in the first pass alone, so that the number matches the times and pairs of
        // best_map, which also cover one pass.
        if (p == 0) ++run_counts[b.Key(i)];
      }
      pairs += n;
      seconds += s;
      for (int r = 0; r < 32; ++r) {
        const u32* v = vu.regs.vf[r].u;
        for (const u64 w : {v[0] | static_cast<u64>(v[1]) << 32, v[2] | static_cast<u64>(v[3]) << 32}) {
          h1 = Fold(h1, w);
          h2 = Fold(h2, w);
        }
      }
      for (int k = 0; k < 16; ++k) {
        const u64 w = vu.regs.vi[2 * k] | static_cast<u64>(vu.regs.vi[2 * k + 1]) << 32;
        h1 = Fold(h1, w);
        h2 = Fold(h2, w);
      }
      const u32* acc = vu.regs.acc.u;
      for (const u64 w : {acc[0] | static_cast<u64>(acc[1]) << 32, acc[2] | static_cast<u64>(acc[3]) << 32}) {
        h1 = Fold(h1, w);
        h2 = Fold(h2, w);
      }
      // MAC and STATUS enter h1 only; CLIP and P go into both hashes.
      h1 = Fold(h1, vu.mac | static_cast<u64>(vu.status) << 32);
      const u64 clip_p = vu.clip | static_cast<u64>(vu.p) << 32;
      h1 = Fold(h1, clip_p);
      h2 = Fold(h2, clip_p);
      for (u64 q = 0; q < vu.data.size / 8; ++q) {
        u64 w;
        std::memcpy(&w, vu.data.bytes + 8 * q, 8);
        h1 = Fold(h1, w);
        h2 = Fold(h2, w);
      }
    }
    g_pc_counts = nullptr;
    SetHooks();
    // The first pass has to be taken regardless, because best starts at 0 and no time would be
    // below it. The per-program map is kept from the same pass, so its shares relate to the
    // printed total.
    if (p == 0 || seconds < best) {
      best = seconds;
      best_map = pass_map;
    }
  }
  if (by_program) {
    std::vector<std::pair<u64, std::pair<double, u64>>> list(best_map.begin(), best_map.end());
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      // Slowest first; equal times are ordered by key, which keeps the list well defined.
      return a.second.first != b.second.first ? a.second.first > b.second.first : a.first > b.first;
    });
    double so_far = 0;
    for (const auto& [key, entry] : list) {
      const double share = best > 0 ? entry.first * 100 / best : 0;
      so_far += share;
      std::printf("  program %08X:%04X: %.2f ms (%.1f%%, %.1f%% so far), %llu runs, %llu pairs, %.2f ns a pair\n",
                  static_cast<u32>(key >> 32), static_cast<u32>(key), entry.first * 1000, share, so_far,
                  static_cast<unsigned long long>(run_counts[key]), static_cast<unsigned long long>(entry.second),
                  entry.second != 0 ? entry.first * 1e9 / static_cast<double>(entry.second) : 0.0);
    }
  }
  if (pc_counts_path != nullptr) {
    if (std::FILE* f = std::fopen(pc_counts_path, "w")) {
      for (const auto& [key, list] : counters) {
        for (u32 i = 0; i < 2048; ++i) {
          if (list[i] == 0) continue;
          // The index is turned back into a byte address: counter 3 is printed as 0018. Pairs that
          // were not executed are left out.
          std::fprintf(f, "%08X %04X %04X %llu\n", static_cast<u32>(key >> 32), static_cast<u32>(key), i * 8,
                       static_cast<unsigned long long>(list[i]));
        }
      }
      std::fclose(f);
    }
  }
  if (by_block) {
    std::vector<BlockTime> list;
    // block_times is not cleared between passes, so these sums span all of them; that is why the
    // entries are divided by passes in the summary line, with max guarding against a division by
    // zero.
    u64 total = 0, entries = 0, block_pairs = 0;
    for (const auto& [fn, t] : block_times) {
      list.push_back(t);
      total += t.time;
      entries += t.entries;
      block_pairs += t.pairs;
    }
    std::sort(list.begin(), list.end(), [](const BlockTime& a, const BlockTime& b) { return a.time > b.time; });
    double so_far = 0;
    // At most 40 blocks are listed, but the shares are taken of the total over all blocks, so the
    // last "so far" figure may stay below 100%.
    for (size_t i = 0; i < list.size() && i < 40; ++i) {
      const BlockTime& t = list[i];
      const double share = total != 0 ? static_cast<double>(t.time) * 100 / static_cast<double>(total) : 0;
      so_far += share;
      std::printf("  block %04X:%04X %.1f%% (%.1f%% so far), %llu entries, %.1f pairs an entry, %.2f ns a pair\n",
                  t.program, t.block, share, so_far, static_cast<unsigned long long>(t.entries),
                  t.entries != 0 ? static_cast<double>(t.pairs) / static_cast<double>(t.entries) : 0.0,
                  t.pairs != 0 ? static_cast<double>(t.time) / static_cast<double>(t.pairs) : 0.0);
    }
    std::printf("  %zu blocks, %llu entries a pass, %.1f pairs an entry\n", block_times.size(),
                static_cast<unsigned long long>(entries / static_cast<u64>(std::max(passes, 1))),
                entries != 0 ? static_cast<double>(block_pairs) / static_cast<double>(entries) : 0.0);
  }
  g_block_times = nullptr;
  std::printf("vu-bench: %zu runs, %llu pairs, best pass %.1f ms, %.2f ns a pair; state hash %016llX (but MAC and "
              "STATUS: %016llX)\n",
              b.runs.size(), static_cast<unsigned long long>(pairs), best * 1000,
              pairs != 0 ? best * 1e9 / static_cast<double>(pairs) : 0.0, static_cast<unsigned long long>(h1),
              static_cast<unsigned long long>(h2));
  return 0;
}

// Replays a run twice, first untouched and then with one lane changed at the given arrival at pc,
// and prints which quadwords of data memory end up different. Six fields are required, the seventh
// (skip) is optional; malformed text returns 64, and 1 means that no run qualified.
int Perturb(Bench& b, const char* text) {
  u32 from = 0, pc = 0, skip = 0;
  unsigned long long arrival = 0;
  int vf = 0, lane = 0, vi = 0;
  if (std::sscanf(text, "%x,%x,%llu,%d,%d,%d,%u", &from, &pc, &arrival, &vf, &lane, &vi, &skip) < 6) return 64;
  // The fields index the registers: out of range is malformed.
  if (vf < 0 || vf > 31 || lane < 0 || lane > 3 || vi < 0 || vi > 15) return 64;
  Vu& vu = *b.vu;
  vu.translated_on = 0;
  VuPerturb record;
  record.pc = pc;
  record.vf = vf;
  record.lane = lane;
  record.vi = vi;
  g_perturb = &record;
  SetHooks();
  for (size_t i = 0; i < b.runs.size(); ++i) {
    if (b.runs[i].Start() != from) continue;
    b.Load(i);
    // Target 0 makes this a pure sampling replay: BenchPair raises arrivals before comparing, so
    // the first arrival already counts as 1 and nothing is changed.
    record.arrivals = record.target = 0;
    record.samples.clear();
    b.Run(i, ToolRunBudget());
    // The run must go on for eight arrivals past the changed one: for arrival 5 it needs at least
    // 13.
    if (record.arrivals < arrival + 8) continue;
    // Counts qualifying runs only, so skip 2 selects the third run that reaches pc often enough.
    if (skip != 0) {
      --skip;
      continue;
    }
    // Both copies are needed before the second replay: Load overwrites data memory, and BenchPair
    // appends further samples to the same record.
    const std::vector<u8> kept(vu.data.bytes, vu.data.bytes + vu.data.size);
    const std::vector<u32> samples = record.samples;
    b.Load(i);
    record.target = arrival;
    record.arrivals = 0;
    b.Run(i, ToolRunBudget());
    g_perturb = nullptr;
    SetHooks();
    std::printf("run %zu: %zu arrivals at %04X, vf%d lane %d changed at arrival %llu\n", i, samples.size(), pc, vf,
                lane, arrival);
    std::printf("vi%d at arrivals:", vi);
    for (const u32 s : samples) std::printf(" %X", s);
    std::printf("\nquadwords that differ:");
    int differ = 0;
    for (u32 q = 0; q < 1024; ++q) {
      if (std::memcmp(kept.data() + 16 * q, vu.data.bytes + 16 * q, 16) != 0) {
        std::printf(" %X", q);
        ++differ;
      }
    }
    std::printf("\n%d quadwords differ\n", differ);
    return 0;
  }
  std::printf("no run from %04X reaches %04X %llu times\n", from, pc, arrival + 8);
  g_perturb = nullptr;
  SetHooks();
  return 1;
}

// The first quadword holding the pattern, or -1.
int Find(const Vu& vu, const u32 pattern[4]) {
  const u32* words = reinterpret_cast<const u32*>(vu.data.bytes);
  for (int q = 0; q < 1024; ++q) {
    const u32* w = words + 4 * q;
    // FFFFFFFF as second value selects a search for one whole 32-bit word in any lane. Otherwise
    // the low byte of each lane is compared with its value: 10,20,30,40 matches 00000110 00000020
    // 00000030 00000040, and a value above FF matches nothing.
    if (pattern[1] == 0xFFFFFFFFu) {
      if (w[0] == pattern[0] || w[1] == pattern[0] || w[2] == pattern[0] || w[3] == pattern[0]) return q;
    } else if ((w[0] & 0xFF) == pattern[0] && (w[1] & 0xFF) == pattern[1] && (w[2] & 0xFF) == pattern[2] &&
               (w[3] & 0xFF) == pattern[3]) {
      return q;
    }
  }
  return -1;
}

void Dump(const Vu& vu, const char* label) {
  std::printf("  %s (pc %04X):\n", label, vu.tpc);
  for (int r = 0; r < 32; ++r) {
    const lifted::Vector& v = vu.regs.vf[r];
    std::printf("    vf%02d %12g %12g %12g %12g   [%08X %08X %08X %08X]\n", r, v.f[0], v.f[1], v.f[2], v.f[3], v.u[0],
                v.u[1], v.u[2], v.u[3]);
  }
  std::printf("    vi:");
  for (int r = 0; r < 16; ++r) std::printf(" %X", vu.regs.vi[r] & 0xFFFF);
  float q;
  // Q sits in the integer file as raw bits; the copy reads them as a float without converting the
  // number.
  std::memcpy(&q, &vu.regs.vi[lifted::kVuQ], 4);
  const lifted::Vector& acc = vu.regs.acc;
  std::printf("\n    Q %g  I %08X  ACC %g %g %g %g\n", q, vu.regs.vi[lifted::kVuI], acc.f[0], acc.f[1], acc.f[2],
              acc.f[3]);
}

// Looks for the first run that ends with the pattern in memory without having started with it,
// then narrows the store down to one pair by replaying ever closer prefixes of the run. Returns 1
// when no run stores it.
int FindStore(Bench& b, const u32 pattern[4]) {
  Vu& vu = *b.vu;
  vu.translated_on = 0;
  for (size_t i = 0; i < b.runs.size(); ++i) {
    b.Load(i);
    // A run that starts with the pattern says nothing about who stored it, and the search below
    // needs it absent after 0 pairs.
    if (Find(vu, pattern) >= 0) continue;
    const u64 pairs = b.Run(i, ToolRunBudget());
    const int q = Find(vu, pattern);
    if (q < 0) continue;
    std::printf("run %zu (pc %04X, %llu pairs) stores it at quadword %d\n", i, b.runs[i].Start(),
                static_cast<unsigned long long>(pairs), q);
    u64 lo = 0, hi = pairs;
    // Bisection: after lo pairs the pattern is absent, after hi pairs present. A run cannot be
    // stepped back, so each probe reloads and replays from the start; 8 pairs take three probes.
    // Should the pattern come and go, one of its appearances is found.
    while (hi - lo > 1) {
      const u64 mid = (lo + hi) / 2;
      b.Load(i);
      b.Run(i, mid);
      (Find(vu, pattern) >= 0 ? hi : lo) = mid;
    }
    b.Load(i);
    b.Run(i, lo);
    std::printf("  the storing pair: after %llu pairs\n", static_cast<unsigned long long>(lo));
    Dump(vu, "before the storing pair");
    b.Load(i);
    b.Run(i, hi);
    Dump(vu, "after it");
    return 0;
  }
  std::printf("no run stores it\n");
  return 1;
}

// The text is run,first,last with both ends included: 5,10,12 prints the state of run 5 after 10,
// 11 and 12 pairs. Each line replays the run from its start, so late ranges cost more. Fields not
// given stay 0, and a run beyond the file prints nothing.
int Steps(Bench& b, const char* text) {
  unsigned run = 0;
  unsigned long long first = 0, last = 0;
  std::sscanf(text, "%u,%llu,%llu", &run, &first, &last);
  Vu& vu = *b.vu;
  vu.translated_on = 0;
  for (unsigned long long n = first; n <= last && run < b.runs.size(); ++n) {
    b.Load(run);
    b.Run(run, n);
    const lifted::Vector& acc = vu.regs.acc;
    std::printf("%llu pc %04X ACC %g %g %g %g", n, vu.tpc, acc.f[0], acc.f[1], acc.f[2], acc.f[3]);
    for (int r : {18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}) {
      const lifted::Vector& v = vu.regs.vf[r];
      std::printf(" | vf%d %g %g %g %g", r, v.f[0], v.f[1], v.f[2], v.f[3]);
    }
    std::printf("\n");
  }
  return 0;
}

}  // namespace

// The offset is in bytes and must leave four bytes inside state; the copy avoids any demand on
// alignment.
u32 SnapshotRecord::Word(size_t offset) const {
  u32 w;
  std::memcpy(&w, state + offset, 4);
  return w;
}

u32 SnapshotRecord::Start() const { return Word(0); }

// Appends to runs and returns false only if the file cannot be opened; an empty file gives true
// and no runs, so callers that need one must check.
bool ReadSnapshots(const char* path, std::vector<SnapshotRecord>* runs) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "vu: cannot read %s\n", path);
    return false;
  }
  // VF0 is (0, 0, 0, 1) on the unit and no path writes it: a record that holds anything else
  // (a damaged or a made-up file) starts from (0, 0, 0, 1) as well, so that every run path sees
  // the same register.
  static const u32 kVf0[4] = {0, 0, 0, 0x3F800000};
  size_t odd = 0, read = 0;
  for (;;) {
    SnapshotRecord run;
    run.micro.resize(0x4000);
    run.data.resize(0x4000);
    // A record is state, micro image and data memory, in this order. A short read at any of the
    // three ends the loop, and an incomplete last record is dropped.
    if (std::fread(run.state, 1, sizeof run.state, f) != sizeof run.state) break;
    if (std::fread(run.micro.data(), 1, run.micro.size(), f) != run.micro.size()) break;
    if (std::fread(run.data.data(), 1, run.data.size(), f) != run.data.size()) break;
    ++read;
    if (std::memcmp(run.state + 28, kVf0, sizeof kVf0) != 0) {
      std::memcpy(run.state + 28, kVf0, sizeof kVf0);
      ++odd;
    }
    runs->push_back(std::move(run));
  }
  std::fclose(f);
  if (odd != 0) {
    std::fprintf(stderr, "vu: %s: %zu of %zu runs hold a VF0 other than (0, 0, 0, 1); they start from (0, 0, 0, 1)\n",
                 path, odd, read);
  }
  return true;
}

// Due times are measured against cycle, so they have to be cleared together with it: one left from
// an earlier replay would refer to a clock that has started again at 0. With nothing pending,
// next_landing is the largest value.
void ClearTiming(Vu& v) {
  v.cycle = 0;
  std::memset(v.ready, 0, sizeof v.ready);
  v.q_due = v.p_due = 0;
  v.q_pending = v.p_pending = 0;
  v.next_landing = ~u64{0};
  v.ring_head = v.ring_count = 0;
  std::memset(v.flag_result, 0, sizeof v.flag_result);
}

u64 ToolRunBudget() { return g_tool_budget != 0 ? g_tool_budget : kToolBudget; }

namespace testing {
void SetToolRunBudget(u64 pairs) { g_tool_budget = pairs; }
}  // namespace testing

// FNV-1a in 32 bits, over the whole image including unused space, so images that differ in any
// single byte get different hashes.
u32 MicroHash(const std::vector<u8>& micro) {
  u32 h = 0x811C9DC5u;
  for (const u8 b : micro) h = (h ^ b) * 0x01000193u;
  return h;
}

// The index wraps at the 2048 counters: pc 4008 falls on counter 1. The sample is taken before the
// lane changes, so it does not show the change even if it comes from the same arrival.
void BenchPair(Vu& vu, u32 pc) {
  if (g_pc_counts != nullptr) ++g_pc_counts[(pc / 8) & 2047];
  VuPerturb* p = g_perturb;
  if (p == nullptr || pc != p->pc) return;
  p->samples.push_back(vu.regs.vi[p->vi] & 0xFFFF);
  if (++p->arrivals == p->target) {
    float& lane = vu.regs.vf[p->vf].f[p->lane];
    // Scaling would leave a zero as it is, so zero becomes 1 instead; 2.0 becomes 2.5.
    lane = lane != 0.0f ? lane * 1.25f : 1.0f;
  }
}

void TimedBlock(VuBlock block, Vu& vu, VuRunState& rs, u64 limit, u32 program) {
  // Taken before the call because the block works on the same rs; the growth of rs.cycles across
  // the call is booked as the number of pairs. g_block_times must be set, and its lookup happens
  // after the second clock reading.
  const u32 pc = rs.pc;
  const u64 before = rs.cycles;
  const u64 t0 = NowNs();
  block(vu, rs, limit);
  const u64 t1 = NowNs();
  BlockTime& t = (*g_block_times)[block];
  t.time += t1 - t0;
  t.entries += 1;
  t.pairs += rs.cycles - before;
  t.program = program;
  t.block = pc;
}

// The two analyses come first as they read the file themselves. The hashes are filled before any
// mode runs because Key relies on them. ZO2ZORI_VU_STEPS is looked at only once ZO2ZORI_VU_FIND
// holds four readable values. Returns 1 for an unreadable file, 64 for a malformed setting.
int Vu::Bench(const char* path, int passes, bool fast) {
  if (std::getenv("ZO2ZORI_VU_DEPS") != nullptr) return Dependencies(path);
  if (const char* setting = std::getenv("ZO2ZORI_VU_SPECULATION")) return Speculate(path, setting);
  zo2zori::Bench b;
  if (!ReadSnapshots(path, &b.runs)) return 1;
  for (const SnapshotRecord& run : b.runs) b.hashes.push_back(MicroHash(run.micro));
  b.vu->fast = fast ? 1 : 0;
  if (const char* perturb = std::getenv("ZO2ZORI_VU_PERTURB")) return Perturb(b, perturb);
  if (const char* find = std::getenv("ZO2ZORI_VU_FIND")) {
    u32 pattern[4];
    if (std::sscanf(find, "%x,%x,%x,%x", &pattern[0], &pattern[1], &pattern[2], &pattern[3]) != 4) return 64;
    if (const char* steps = std::getenv("ZO2ZORI_VU_STEPS")) return Steps(b, steps);
    return FindStore(b, pattern);
  }
  return TimingBench(b, passes);
}

}  // namespace zo2zori
