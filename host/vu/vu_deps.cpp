// The dependency analysis of a VU1 snapshot file (ZO2ZORI_VU_DEPS with --vu-bench): every run is
// replayed on a private VU1 with its data-memory accesses tracked and once more for each register
// with that register perturbed; a run's inputs that an earlier run wrote are the edges of a graph,
// predicted where the program's previous starts (or their step) give the same value. The report
// prints the chains and simulated workers with every edge and with the predicted ones gone, and
// ZO2ZORI_VU_DEPS_OUT receives the edges run by run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/vu/vu_tools.h"

namespace zo2zori {
namespace {

// Numbering used throughout: 0 to 31 are VF, 32 to 47 VI, 48 to 55 the eight registers named in
// SlotName. SlotName, ReadSlots and Perturb each spell it out and must change together.
constexpr int kSlots = 56;
constexpr u64 kSeed = 0x14650FB0739D0383ull;
constexpr u64 kGolden = 0x9E3779B97F4A7C15ull;

// A scalar register uses w[0] and leaves the other words zero, so the plain comparison works for
// every kind of slot.
struct Slot {
  u32 w[4] = {};
  bool operator==(const Slot&) const = default;
};

// What one replay is judged by: the hash of its packets, its pair count, data memory and
// registers. It also holds start states, for which kick and pairs are mere fillers.
struct ReplayState {
  u64 kick = kSeed;
  u64 pairs = 0;
  std::vector<u8> data;
  Slot slots[kSlots];
};

std::string SlotName(int s) {
  char text[16];
  if (s < 32) {
    std::snprintf(text, sizeof text, "VF%02d", s);
    return text;
  }
  if (s < 48) {
    std::snprintf(text, sizeof text, "VI%02d", s - 32);
    return text;
  }
  static const char* const kNames[] = {"ACC", "R", "I", "Q", "MAC", "STATUS", "CLIP", "P"};
  return kNames[s - 48];
}

// Sorts a run's memory accesses by 32-bit lane. Reads lists the lanes read before the run wrote
// them, its true inputs; writes lists each written lane once. A lane is numbered quadword * 4 + i,
// with mask bit 8 for i = 0: quadword 5 with mask 4 is lane 21.
struct Tracker final : Vu::Accesses {
  u8 written[1024] = {};
  u8 read[1024] = {};
  std::vector<u32> reads, writes;

  void Reset() {
    std::memset(written, 0, sizeof written);
    std::memset(read, 0, sizeof read);
    reads.clear();
    writes.clear();
  }
  void Read(u32 q, u32 lanes) override {
    for (u32 i = 0; i < 4; ++i) {
      const u8 bit = static_cast<u8>(8 >> i);
      // A lane the run has already written holds its own value and is no input; one already listed
      // is not listed twice.
      if ((lanes & bit) == 0 || (written[q] & bit) != 0 || (read[q] & bit) != 0) continue;
      read[q] |= bit;
      reads.push_back(q * 4 + i);
    }
  }
  void Write(u32 q, u32 lanes) override {
    for (u32 i = 0; i < 4; ++i) {
      const u8 bit = static_cast<u8>(8 >> i);
      if ((lanes & bit) == 0 || (written[q] & bit) != 0) continue;
      written[q] |= bit;
      writes.push_back(q * 4 + i);
    }
  }
};

// splitmix64 with its state advanced four outputs a trial.
struct Random {
  // A fixed start gives the same draws in each analysis, so reports on one file can be compared.
  u64 state = kGolden;
  // Output k is computed from state + k * kGolden, and the state moves on by four steps
  // afterwards, so the next call continues the sequence without overlap.
  void Draw(u32 out[4]) {
    for (u64 k = 1; k <= 4; ++k) {
      u64 z = state + k * kGolden;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      out[k - 1] = static_cast<u32>(z ^ (z >> 31));
    }
    state += 4 * kGolden;
  }
};

struct Analysis {
  std::vector<SnapshotRecord> runs;
  std::unique_ptr<Vu> vu = std::make_unique<Vu>(1);
  u64 kick = kSeed;
  const SnapshotRecord* loaded = nullptr;

  Analysis() {
    vu->qword_sink = [](u64, u64) {};
    // The extra word folded in after each packet marks its end, so one packet of two words and two
    // packets of one word hash differently. The sink keeps this pointer, so an Analysis must stay
    // where it was built.
    vu->packet_sink = [this](const u32* words, u32 count) {
      for (u32 i = 0; i < count; ++i) kick = (kick ^ words[i]) * 0x100000001B3ull;
      kick = (kick ^ 0xFFFFFFFFull) * 0x100000001B3ull;
    };
  }

  // Puts the VU at the start of a run, wiping all traces of the replay before it. Trials are
  // compared with each other, so each has to begin here.
  void Restore(const SnapshotRecord& run) {
    Vu& v = *vu;
    // Many replays of one run follow each other; the pointer test spares them the comparison of
    // whole images. loaded points into runs, which must not grow once replays have begun.
    if (loaded != &run && (loaded == nullptr || loaded->micro != run.micro)) {
      std::memcpy(v.micro.bytes, run.micro.data(), v.micro.size);
      ++v.code_generation;
    }
    loaded = &run;
    std::memcpy(v.data.bytes, run.data.data(), v.data.size);
    std::memcpy(reinterpret_cast<u8*>(&v.regs) + offsetof(lifted::Context, vf), run.state + 28, 656);
    // The flags exist as a current and a next value; both are set, so no next value from the
    // previous replay survives.
    v.mac = v.mac_next = run.Word(4);
    v.status = v.status_next = run.Word(8);
    v.clip = v.clip_next = run.Word(12);
    v.p = run.Word(16);
    v.top = run.Word(20);
    v.itop = run.Word(24);
    ClearTiming(v);
    kick = kSeed;
  }

  void ReadSlots(Slot slots[kSlots]) const {
    const Vu& v = *vu;
    for (int s = 0; s < kSlots; ++s) slots[s] = Slot{};
    for (int s = 0; s < 32; ++s) std::memcpy(slots[s].w, v.regs.vf[s].u, 16);
    for (int s = 0; s < 16; ++s) slots[32 + s].w[0] = v.regs.vi[s];
    std::memcpy(slots[48].w, v.regs.acc.u, 16);
    slots[49].w[0] = v.regs.vi[lifted::kVuR];
    slots[50].w[0] = v.regs.vi[lifted::kVuI];
    slots[51].w[0] = v.regs.vi[lifted::kVuQ];
    slots[52].w[0] = v.mac;
    slots[53].w[0] = v.status;
    slots[54].w[0] = v.clip;
    slots[55].w[0] = v.p;
  }

  // To be called between Restore and Run, since Restore would undo it. The masks keep a draw
  // within the register: 16 bits for VI and MAC, 12 for STATUS, 24 for CLIP. VF and ACC take the
  // raw bits, whatever float they make.
  void Perturb(int s, const u32 r[4]) {
    Vu& v = *vu;
    if (s < 32) {
      std::memcpy(v.regs.vf[s].u, r, 16);
    } else if (s < 48) {
      v.regs.vi[s - 32] = r[0] & 0xFFFF;
    } else if (s == 48) {
      std::memcpy(v.regs.acc.u, r, 16);
    } else if (s == 49) {
      v.regs.vi[lifted::kVuR] = r[0];
    } else if (s == 50) {
      v.regs.vi[lifted::kVuI] = r[0];
    } else if (s == 51) {
      v.regs.vi[lifted::kVuQ] = r[0];
    } else if (s == 52) {
      v.mac = v.mac_next = r[0] & 0xFFFF;
    } else if (s == 53) {
      v.status = v.status_next = r[0] & 0xFFF;
    } else if (s == 54) {
      v.clip = v.clip_next = r[0] & 0xFFFFFF;
    } else {
      v.p = r[0];
    }
  }

  void End(ReplayState& state, u64 pairs) {
    state.kick = kick;
    state.pairs = pairs;
    state.data.assign(vu->data.bytes, vu->data.bytes + vu->data.size);
    ReadSlots(state.slots);
  }
};

u32 Lane(const std::vector<u8>& data, u32 lane) {
  u32 w;
  std::memcpy(&w, data.data() + 4 * static_cast<size_t>(lane), 4);
  return w;
}

// One entry per run in file order. The lists hold indices of earlier runs, and unpredicted is a
// subset of all.
struct Graph {
  std::vector<u64> weight;
  std::vector<std::vector<int>> all, unpredicted;
};

// Sources point backwards, so one forward pass settles each chain: a run's own pairs plus the
// longest chain among its sources. With weights 10, 20, 30 and run 2 depending on run 0 the chains
// are 10, 20 and 40, and 60 / 40 gives at most 1.50x.
void Summary(const Graph& g, const std::vector<std::vector<int>>& sources) {
  const size_t n = g.weight.size();
  std::vector<u64> chain(n, 0);
  u64 total = 0, free_runs = 0, free_pairs = 0, longest = 0;
  for (size_t i = 0; i < n; ++i) {
    u64 best = 0;
    for (const int w : sources[i]) best = std::max(best, chain[static_cast<size_t>(w)]);
    chain[i] = g.weight[i] + best;
    total += g.weight[i];
    if (sources[i].empty()) {
      ++free_runs;
      free_pairs += g.weight[i];
    }
    longest = std::max(longest, chain[i]);
  }
  const double w = static_cast<double>(total);
  std::printf("vu-deps: %zu runs, %llu pairs; %llu runs (%.1f%% of the pairs) depend on no earlier run\n", n,
              static_cast<unsigned long long>(total), static_cast<unsigned long long>(free_runs),
              total != 0 ? static_cast<double>(free_pairs) * 100 / w : 0.0);
  std::printf("vu-deps: the longest chain %llu pairs: at most %.2fx side by side\n",
              static_cast<unsigned long long>(longest), longest != 0 ? w / static_cast<double>(longest) : 0.0);
  // Runs are handed out in file order to the worker that is free first, which then waits until the
  // sources are finished. In the example above two workers end at 40 as well, again 1.50x.
  for (const int k : {2, 3, 4, 6, 8}) {
    std::vector<u64> free_at(static_cast<size_t>(k), 0);
    std::vector<u64> finish(n, 0);
    u64 makespan = 0;
    for (size_t i = 0; i < n; ++i) {
      u64 ready = 0;
      for (const int s : sources[i]) ready = std::max(ready, finish[static_cast<size_t>(s)]);
      const size_t worker = static_cast<size_t>(std::min_element(free_at.begin(), free_at.end()) - free_at.begin());
      finish[i] = std::max(free_at[worker], ready) + g.weight[i];
      free_at[worker] = finish[i];
      makespan = std::max(makespan, finish[i]);
    }
    std::printf("vu-deps: %d workers: %.2fx\n", k, makespan != 0 ? w / static_cast<double>(makespan) : 0.0);
  }
}

}  // namespace

// For each run: a tracked replay for memory inputs and the reference result, perturbed replays for
// register inputs, then edges to the last writers, and only after that the update of history and
// writers. Returns 1 if the file is unreadable or has no runs.
int Vu::Dependencies(const char* path) {
  Analysis a;
  if (!ReadSnapshots(path, &a.runs)) return 1;
  if (a.runs.empty()) return 1;
  const char* deps = std::getenv("ZO2ZORI_VU_DEPS");
  // A setting that begins with 2 announces each replay on stderr and flushes it first, so the last
  // line names the replay in progress if the program stops.
  const bool trace = deps != nullptr && deps[0] == '2';
  const bool flags = std::getenv("ZO2ZORI_VU_DEPS_FLAGS") != nullptr;
  const size_t n = a.runs.size();
  Vu& vu = *a.vu;
  Tracker tracker;
  Random random;
  // Index of the last run that wrote each lane, and below each register; -1 where no earlier run
  // did, or where the value was changed between runs.
  std::vector<int> lane_writer(4096, -1);
  std::vector<int> slot_writer(kSlots, -1);
  Graph g;
  g.weight.resize(n);
  g.all.resize(n);
  g.unpredicted.resize(n);
  std::vector<std::map<int, std::string>> labels(n);
  std::map<std::string, u64> changed_tally, predicted_tally, edge_tally;
  u64 edges_before = 0, registers_changed = 0, at_limit = 0;
  struct Start {
    ReplayState prev, prev2;
    u64 count = 0;
  };
  // Start states of the two latest runs from each address, the basis for prediction. prev counts
  // from count 1 on, prev2 from count 2.
  std::map<u32, Start> starts;
  const auto began = std::chrono::steady_clock::now();
  ReplayState end, start, trial;
  for (size_t i = 0; i < n; ++i) {
    const SnapshotRecord& run = a.runs[i];
    const u32 pc = run.Start();
    if (trace) {
      std::fprintf(stderr, "run %zu pc %X\n", i, pc);
      std::fflush(stderr);
    }
    tracker.Reset();
    a.Restore(run);
    vu.accesses = &tracker;
    const u64 pairs = vu.Run(pc, ToolRunBudget());
    vu.accesses = nullptr;
    a.End(end, pairs);
    // A run of no pairs still weighs 1, so it takes part in chains and schedules.
    g.weight[i] = std::max<u64>(pairs, 1);
    // The run has altered the VU, so the start state is loaded again and read back in the same
    // form as the end states it is compared with.
    a.Restore(run);
    start.kick = kSeed;
    start.pairs = 0;
    start.data.assign(vu.data.bytes, vu.data.bytes + vu.data.size);
    a.ReadSlots(start.slots);
    bool changed[kSlots] = {};
    // A register counts as written if its value differs at the end; rewriting the same value does
    // not show. VF00 and VI00 (slots 0 and 32) are left out here and in the trials.
    for (int s = 0; s < kSlots; ++s) changed[s] = s != 0 && s != 32 && !(end.slots[s] == start.slots[s]);
    // A perturbed register may send a loop round far longer than before, so trials are cut off at
    // four times the run's pairs, but not below 4096: 500 pairs give 4096, 3000 give 12000.
    const u64 budget = 4 * pairs > 4096 ? 4 * pairs : 4096;
    std::vector<int> read_slots;
    for (int s = 1; s < kSlots; ++s) {
      if (s == 32) continue;
      // One draw may happen to leave the result as it was, so a second is tried before the
      // register is taken as not read. A visible effect ends the trials at once.
      for (int t = 0; t < 2; ++t) {
        if (trace) {
          std::fprintf(stderr, "  %s %d\n", SlotName(s).c_str(), t);
          std::fflush(stderr);
        }
        a.Restore(run);
        u32 r[4];
        random.Draw(r);
        a.Perturb(s, r);
        const u64 got = vu.Run(pc, budget);
        if (got >= budget) ++at_limit;
        a.End(trial, got);
        bool read = trial.kick != end.kick || trial.data != end.data;
        for (int u = 1; u < kSlots && !read; ++u) {
          if (u == 32) continue;
          // If the run leaves s alone, its end value is simply the value put in, which proves no
          // read. If the run does change s, a different end value counts.
          if (u == s && !changed[s]) continue;
          // Without ZO2ZORI_VU_DEPS_FLAGS a difference that appears only in the final MAC or
          // STATUS is not taken as a sign of a read.
          if ((u == 52 || u == 53) && !flags) continue;
          read = !(trial.slots[u] == end.slots[u]);
        }
        if (read) {
          read_slots.push_back(s);
          break;
        }
      }
    }
    Start& history = starts[pc];
    const u64 c = history.count;
    std::map<int, std::set<std::string>> reasons;
    std::map<int, u64> lanes, predicted_lanes;
    std::set<int> unpredicted;
    for (const u32 lane : tracker.reads) {
      const int w = lane_writer[lane];
      if (w < 0) continue;
      reasons[w].insert("memory");
      ++lanes[w];
      const u32 value = Lane(start.data, lane);
      // Predicted if the lane holds what it held at either of the last two starts from this
      // address.
      if ((c >= 1 && value == Lane(history.prev.data, lane)) || (c >= 2 && value == Lane(history.prev2.data, lane))) {
        ++predicted_lanes[w];
      }
    }
    for (const auto& [w, count] : lanes) {
      // One lane that was not predicted keeps the whole edge: with 3 of 4 lanes predicted the run
      // still has to wait for w.
      if (predicted_lanes[w] < count) unpredicted.insert(w);
    }
    for (const int s : read_slots) {
      const int w = slot_writer[static_cast<size_t>(s)];
      if (w < 0) continue;
      const std::string name = SlotName(s);
      reasons[w].insert(name);
      const Slot& value = start.slots[s];
      bool predicted = (c >= 1 && value == history.prev.slots[s]) || (c >= 2 && value == history.prev2.slots[s]);
      if (!predicted && s >= 32 && s < 48 && c >= 2) {
        Slot step;
        // Integer registers may also move by a constant step: after 100 and 120 (hex) the guess is
        // 140. The mask makes it wrap at 16 bits, so FFE0 and FFF0 lead to 0.
        step.w[0] = (2 * history.prev.slots[s].w[0] - history.prev2.slots[s].w[0]) & 0xFFFF;
        predicted = value == step;
      }
      if (predicted) {
        ++predicted_tally[name];
      } else {
        // A single unpredicted register is enough to keep the edge, even if the memory it carries
        // was predicted.
        unpredicted.insert(w);
      }
    }
    // Several reasons for one source make one edge. The label joins them in the set's order, for
    // example VI02+memory, while edge_tally counts each reason separately.
    for (const auto& [w, why] : reasons) {
      g.all[i].push_back(w);
      if (unpredicted.count(w) != 0) g.unpredicted[i].push_back(w);
      if (static_cast<size_t>(w) + 1 == i) ++edges_before;
      std::string label;
      for (const std::string& reason : why) {
        ++edge_tally[reason];
        label += (label.empty() ? "" : "+") + reason;
      }
      labels[i][w] = label;
    }
    for (const auto& [w, count] : lanes) {
      // Memory is counted once per edge, not per lane, to be comparable with edge_tally in the
      // report.
      if (predicted_lanes[w] == count) ++predicted_tally["memory"];
    }
    // The order matters: prev moves down before the new start replaces it. start is copied because
    // its buffers serve the next run again.
    history.prev2 = std::move(history.prev);
    history.prev = start;
    ++history.count;
    // Entered only now that the edges are found; earlier, the run would have appeared as its own
    // source.
    for (const u32 lane : tracker.writes) lane_writer[lane] = static_cast<int>(i);
    for (int s = 0; s < kSlots; ++s) {
      if (changed[s]) slot_writer[static_cast<size_t>(s)] = static_cast<int>(i);
    }
    // Where the next record does not start with what this run left, something other than a
    // replayed run set the value. Its writer is forgotten, so no edge is drawn to a run whose
    // result was replaced.
    if (i + 1 < n) {
      const SnapshotRecord& next = a.runs[i + 1];
      for (u32 lane = 0; lane < 4096; ++lane) {
        if (Lane(end.data, lane) != Lane(next.data, lane)) lane_writer[lane] = -1;
      }
      // Loads the next run just to read its registers in slot form; the next round restores it
      // again anyway.
      a.Restore(next);
      Slot slots[kSlots];
      a.ReadSlots(slots);
      for (int s = 1; s < kSlots; ++s) {
        if (s == 32 || slots[s] == end.slots[s]) continue;
        ++changed_tally[SlotName(s)];
        ++registers_changed;
        slot_writer[static_cast<size_t>(s)] = -1;
      }
    }
    if (i % 2000 == 1999) {
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      std::fprintf(stderr, "vu-deps: %zu of %zu runs (%.0f s)\n", i + 1, n, seconds);
    }
  }

  if (const char* out = std::getenv("ZO2ZORI_VU_DEPS_OUT")) {
    if (std::FILE* f = std::fopen(out, "w")) {
      for (size_t i = 0; i < n; ++i) {
        // One line per run: index, start address, weight, then its sources with their labels. An
        // exclamation mark stands before an edge that was not predicted, as in 12 1A0 350
        // !11:VI02+memory.
        std::fprintf(f, "%zu %X %llu", i, a.runs[i].Start(), static_cast<unsigned long long>(g.weight[i]));
        for (const int w : g.all[i]) {
          const bool mark = std::find(g.unpredicted[i].begin(), g.unpredicted[i].end(), w) != g.unpredicted[i].end();
          std::fprintf(f, " %s%d:%s", mark ? "!" : "", w, labels[i][w].c_str());
        }
        std::fputc('\n', f);
      }
      std::fclose(f);
    }
  }
  std::printf("vu-deps: registers changed between runs, by register:");
  for (const auto& [name, count] : changed_tally)
    std::printf(" %s %llu", name.c_str(), static_cast<unsigned long long>(count));
  std::printf("\nvu-deps: edges predicted (the program's previous start, or its step):");
  for (const auto& [name, count] : predicted_tally) {
    std::printf(" %s %llu/%llu", name.c_str(), static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(edge_tally[name]));
  }
  std::printf("\n");
  // Same runs and weights twice, first with all edges and then with the unpredicted ones alone;
  // the gap between the two is what prediction could gain.
  Summary(g, g.all);
  std::printf("vu-deps: --- with the predicted edges gone ---\n");
  Summary(g, g.unpredicted);
  std::printf("vu-deps: edges to the run just before: %llu; registers changed between runs: %llu; replays at their "
              "limit: %llu\n",
              static_cast<unsigned long long>(edges_before), static_cast<unsigned long long>(registers_changed),
              static_cast<unsigned long long>(at_limit));
  // The map is ordered by name, so it is copied to be sorted by count, with equal counts in order
  // of name; the 16 largest are printed.
  std::vector<std::pair<std::string, u64>> by_count(edge_tally.begin(), edge_tally.end());
  std::sort(by_count.begin(), by_count.end(), [](const auto& x, const auto& y) {
    return x.second != y.second ? x.second > y.second : x.first > y.first;
  });
  std::printf("vu-deps: edges by what was read:");
  for (size_t k = 0; k < by_count.size() && k < 16; ++k) {
    std::printf(" %s %llu", by_count[k].first.c_str(), static_cast<unsigned long long>(by_count[k].second));
  }
  std::printf("\n");
  return 0;
}

}  // namespace zo2zori
